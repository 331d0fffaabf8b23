// The canvas's cursor rules without a window: whether snapping applies, the 3D cursor per view
// mode, the report grid and unusable grid steps, the label under a pixel and the see-through area
// under the cursor.

#include "GLCanvasSnapping.h"
#include "RenderingContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace gl_canvas_snapping_test
{
namespace
{

namespace canvas = Veltrin::canvas;
using Vec2 = ci::math::vec2<double>;
using Vec2i = ci::math::vec2<int>;
using Vec3 = ci::math::vec3<double>;
using Matrix = ci::math::matrix4x4<double>;

// NaN fails every ordered comparison, while infinity passes a plain "greater than zero" test, so
// the two together show that a grid step has to be finite as well as positive.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// All three managers present, nothing running: the state every row starts from.
canvas::SnapState ready(int mode)
{
    // Fields not set here keep the defaults of SnapState, and the rows rely on those meaning idle:
    // ready(4) alone is expected not to snap.
    canvas::SnapState s;
    s.hasLinesEditor = s.hasLabelEditor = s.hasResultsManager = true;
    s.viewMode = mode;
    return s;
}

// Rows are collected first and checked in one loop at the end. They start from ready() and change
// just the fields their rule looks at, so a failing row points at one condition.
TEST(GLCanvasSnappingTest, PerformSnapRules)
{
    struct Row
    {
        const char* name;
        canvas::SnapState state;
        bool snaps;
    };
    std::vector<Row> rows;
    auto add = [&rows](const char* name, canvas::SnapState s, bool snaps) {
        rows.push_back({name, s, snaps});
    };
    // The state is taken by value, so a change edits a copy. The shared ruler state stays as it
    // was and the rows do not depend on their order.
    auto with = [](canvas::SnapState s, auto change)
    {
        change(s);
        return s;
    };
    // 1 and 2: missing managers, animation, printing and camera operations switch it off, even
    // with the ruler on.
    const canvas::SnapState ruler = with(ready(3), [](auto& s) { s.rulerOn = true; });
    // Mode 3 without an operation gives no other reason to snap. The next six rows each break one
    // precondition of this state, so each of them alone must turn the result to false.
    add("ruler alone", ruler, true);
    add("no lines editor", with(ruler, [](auto& s) { s.hasLinesEditor = false; }), false);
    add("no label editor", with(ruler, [](auto& s) { s.hasLabelEditor = false; }), false);
    add("no results manager", with(ruler, [](auto& s) { s.hasResultsManager = false; }), false);
    add("camera animation", with(ruler, [](auto& s) { s.cameraAnimating = true; }), false);
    add("printing", with(ruler, [](auto& s) { s.printing = true; }), false);
    add("camera operation", with(ruler, [](auto& s) { s.cameraOperation = true; }), false);
    // 3: construction-line operations.
    for (const auto& [operation, step, snaps] : std::vector<std::tuple<int, int, bool>>{{0, 0, false},
                                                                                        {1, 3, false},
                                                                                        {2, 0, true},
                                                                                        {12, 0, true},
                                                                                        {13, 1, false},
                                                                                        {14, 0, false},
                                                                                        {14, 1, true},
                                                                                        {15, 0, true}})
        add("lines operation",
            with(ready(0),
                 [&](auto& s)
                 {
                     // Operations 2, 12 and 15 snap at step 0, while 1 and 13 do not snap even at
                     // a later step. Operation 14 depends on the step: 0 gives false, 1 gives
                     // true.
                     s.linesOperation = operation;
                     s.linesStep = step;
                 }),
            snaps);
    // Operation 2 snaps in mode 0, so a value left over from there must be ignored in mode 3.
    add("lines operation in another mode", with(ready(3), [](auto& s) { s.linesOperation = 2; }), false);
    // 4: result modes with a report page or a label operation under way.
    add("report page", with(ready(9), [](auto& s) { s.reportShown = true; }), true);
    add("label second step", with(ready(14), [](auto& s) { s.labelStep = 1; }), true);
    // With neither a report page nor a label step set, a result mode is not enough by itself.
    add("label first step", ready(5), false);
    add("report page in an editing mode", with(ready(3), [](auto& s) { s.reportShown = true; }), false);
    // 5 and 6: the 3D and the 2D elements editors.
    for (const auto& [operation, snaps] :
         std::vector<std::pair<int, bool>>{{0, true}, {2, true}, {3, false}, {5, true}, {6, false}})
        add("3D elements",
            with(ready(2),
                 [&](auto& s)
                 {
                     // The flag decides which rule applies: in mode 2, operation 0 snaps with it
                     // and does not snap without it, as the 2D rows below show.
                     s.elements3D = true;
                     s.elementsOperation = operation;
                 }),
            snaps);
    for (const auto& [mode, operation, step, snaps] :
         std::vector<std::tuple<int, int, int, bool>>{{2, 7, 0, true},
                                                      {5, 8, 0, true},
                                                      {2, 11, 0, true},
                                                      {2, 13, 0, false},
                                                      {5, 13, 2, true},
                                                      {2, 0, 0, false},
                                                      {3, 7, 0, false}})
        add("2D elements",
            with(ready(mode),
                 [&](auto& s)
                 {
                     // Operations 7, 8 and 11 snap at step 0. Operation 13 is refused at step 0 in
                     // mode 2 and accepted at step 2 in mode 5. Mode 3 ignores operation 7.
                     s.elementsOperation = operation;
                     s.elementsStep = step;
                 }),
            snaps);
    // 7: the graph-extrusion editor.
    add("extrusion operation 1", with(ready(1), [](auto& s) { s.extrusionOperation = 1; }), true);
    add("extrusion operation 2", with(ready(1), [](auto& s) { s.extrusionOperation = 2; }), false);
    // 8: the ruler in the other cases.
    add("nothing", ready(4), false);
    add("ruler in mode 4", with(ready(4), [](auto& s) { s.rulerOn = true; }), true);

    // Several rows share a name such as "2D elements", so the message needs the index to tell
    // which one failed.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(canvas::performSnap(rows[i].state), rows[i].snaps) << rows[i].name << " (row " << i << ")";
}

// Mode 1 needs the position whatever the flags say; modes 2, 4, 5 and 14 follow the flag of their
// own editor or of the results. Rows for modes 2, 4 and 5 set the other flags to the opposite of
// the expected answer, so reading the wrong flag fails.
TEST(GLCanvasSnappingTest, Needs3DMousePositionPerModeAndEditor)
{
    const struct
    {
        int mode;
        bool elements3D, boundary3D, results3D, needs;
    } rows[] = {
        {0, true, true, true, false},   {1, false, false, false, true}, {2, false, true, true, false},
        {2, true, false, false, true},  {3, true, true, true, false},   {4, true, false, true, false},
        {4, false, true, false, true},  {5, true, true, false, false},  {5, false, false, true, true},
        {14, false, false, true, true}, {15, true, true, true, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(canvas::needs3DMousePosition(r.mode, r.elements3D, r.boundary3D, r.results3D), r.needs)
            << "mode " << r.mode;
}

// The two axes are snapped separately, but an unusable step on one disables both: in the
// zero-width row y = 2.1 lies 0.1 from a line and still has to stay.
TEST(GLCanvasSnappingTest, ReportGridFromThePageCorners)
{
    const struct
    {
        const char* name;
        Vec2 min, max;
        // The step of an axis is the page size along it divided by this number. From (10, -5) to
        // (50, 15) that is 40 / 40 in x and 20 / 40 in y, so y = -4.4 lies 0.1 from the line at -5
        // + 0.5.
        int divisions;
        Vec2 in, out;
        // True as soon as one coordinate moves: in the first row x goes to 2 while y = 7.5, half a
        // step from its lines, stays.
        bool snapped;
    } rows[] = {
        // Step 1: within 0.3 snaps, 0.31 away stays; the axes are never used.
        {"below a line", {0, 0}, {40, 40}, 40, {2.29, 7.5}, {2, 7.5}, true},
        {"just too far", {0, 0}, {40, 40}, 40, {2.31, 7.5}, {2.31, 7.5}, false},
        {"next line up", {0, 0}, {40, 40}, 40, {7.5, 3.8}, {7.5, 4}, true},
        {"no axes", {0, 0}, {40, 40}, 40, {7.5, 0.5}, {7.5, 0.5}, false},
        // Steps 1 and 0.5 from the lower corner (10, -5).
        {"lower corner origin", {10, -5}, {50, 15}, 40, {12.2, -4.4}, {12, -4.5}, true},
        // Steps that do not snap leave the position alone.
        {"zero-size page", {3, 3}, {3, 3}, 40, {3.1, 3.1}, {3.1, 3.1}, false},
        {"zero width", {3, 0}, {3, 40}, 40, {3.1, 2.1}, {3.1, 2.1}, false},
        {"inverted page", {40, 40}, {0, 0}, 40, {2.1, 2.1}, {2.1, 2.1}, false},
        {"no divisions", {0, 0}, {40, 40}, 0, {2.1, 2.1}, {2.1, 2.1}, false},
        {"page not a number", {0, 0}, {nan, 40}, 40, {2.1, 2.1}, {2.1, 2.1}, false},
        {"infinite page", {0, 0}, {inf, inf}, 40, {2.1, 2.1}, {2.1, 2.1}, false},
    };
    for (const auto& r : rows)
    {
        // The function moves the position in place, so it gets a copy. Comparing the copy
        // afterwards also shows that a refused snap wrote nothing.
        Vec2 p = r.in;
        EXPECT_EQ(canvas::snapToReportGrid(p, r.min, r.max, r.divisions), r.snapped) << r.name;
        EXPECT_DOUBLE_EQ(p.x, r.out.x) << r.name;
        EXPECT_DOUBLE_EQ(p.y, r.out.y) << r.name;
    }
}

// The grid and axes switches pass through independently of each other, but a held space bar or a
// step that is zero, negative, infinite or NaN clears both.
TEST(GLCanvasSnappingTest, CameraGridSnapNeedsAStepAndTheSpaceBarUp)
{
    const struct
    {
        bool grid, axes, spaceNotHeld;
        double step;
        bool snapGrid, snapAxes;
    } rows[] = {
        {true, true, true, 1.0, true, true},   {true, false, true, 0.5, true, false},
        {false, true, true, 2.0, false, true}, {true, true, false, 1.0, false, false},
        {true, true, true, 0.0, false, false}, {true, true, true, -1.0, false, false},
        {true, true, true, inf, false, false}, {true, true, true, nan, false, false},
    };
    for (const auto& r : rows)
    {
        const canvas::GridSnapRequest request =
            canvas::cameraGridSnap(r.grid, r.axes, r.spaceNotHeld, r.step);
        EXPECT_EQ(request.grid, r.snapGrid) << "step " << r.step;
        EXPECT_EQ(request.axes, r.snapAxes) << "step " << r.step;
    }
}

TEST(GLCanvasSnappingTest, LabelUnderAPixel)
{
    // The values are id, x, y, width and height, as the rows bear out: label 7 covers x 10 to 40
    // and y 20 to 30, label 8 covers x 30 to 50 and y 25 to 35.
    const std::vector<Veltrin::LabelScreenInfo> labels = {
        {7, 10, 20, 30, 10}, {8, 30, 25, 20, 10}, // overlaps the first, drawn after it
    };
    const struct
    {
        // Both borders belong to a label: x = 40 still hits label 7 and x = 41 misses. Pixel (40,
        // 30) lies in both labels, and the later one in the list wins.
        Vec2i pixel;
        int id;
    } rows[] = {
        {{10, 20}, 7}, {{40, 22}, 7}, {{40, 30}, 8},  {{15, 25}, 7},  {{35, 27}, 8},
        {{50, 35}, 8}, {{9, 20}, -1}, {{41, 22}, -1}, {{51, 35}, -1}, {{30, 36}, -1},
    };
    for (const auto& r : rows)
        EXPECT_EQ(canvas::labelAtPixel(labels, r.pixel), r.id) << r.pixel.x << ", " << r.pixel.y;
    EXPECT_EQ(canvas::labelAtPixel({}, {0, 0}), -1);
}

// World x and y in [0, 10] fill a 100 x 100 viewport (pixel = (10 x, 100 - 10 y)); a higher z
// lies nearer the eye.
Matrix topView()
{
    Matrix m;
    // World x = 3 becomes 0.2 * 3 - 1 = -0.4, which is pixel (-0.4 + 1) / 2 * 100 = 30. Elements
    // not set here must come from an identity matrix, since w has to be 1.
    m[0] = 0.2;
    m[12] = -1.0;
    m[5] = 0.2;
    m[13] = -1.0;
    m[10] = -0.1;
    return m;
}

TEST(GLCanvasSnappingTest, TransparentHitTest)
{
    // Outlines are closed by repeating the first point. The areas hold pointers to these vectors,
    // so the vectors must outlive the rows.
    const std::vector<Vec2> square = {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {1, 1}};
    const std::vector<Vec2> wide = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}};
    const std::vector<Vec2> point = {{3, 3}};
    const Vec2i viewport(100, 100);
    // This pixel is world (3, 3), inside both the square and the wide outline, whereas pixel (70,
    // 30) is world (7, 7), outside the square.
    const Vec2i overSquare(30, 70);
    const double tolerance = 0.5;

    struct Row
    {
        const char* name;
        // Each area is an outline, an opacity and a height. Opacity 1.0 takes an area out of the
        // search altogether, so it does not hide a see-through one below it.
        std::vector<canvas::SeeThroughArea> areas;
        Vec2i pixel;
        int index; // -1: no hit
    };
    const std::vector<Row> rows = {
        {"opaque", {{&square, 1.0, 0.0}}, overSquare, -1},
        {"half transparent, flat", {{&square, 0.5, 0.0}}, overSquare, 0},
        {"outside", {{&square, 0.5, 0.0}}, {70, 30}, -1},
        {"within the tolerance of an edge", {{&square, 0.5, 0.0}}, {50, 70}, 0},
        {"one point only", {{&point, 0.5, 0.0}}, overSquare, -1},
        {"opaque above a see-through one", {{&wide, 0.5, 1.0}, {&square, 1.0, 3.0}}, overSquare, 0},
        {"the nearer of two stacked", {{&square, 0.5, 1.0}, {&wide, 0.3, 3.0}}, overSquare, 1},
        {"the nearer, listed first", {{&wide, 0.3, 3.0}, {&square, 0.5, 1.0}}, overSquare, 0},
        {"equal depth keeps the later", {{&wide, 0.3, 2.0}, {&square, 0.5, 2.0}}, overSquare, 1},
    };
    for (const Row& r : rows)
    {
        Vec3 position(-1, -1, -1);
        int index = -1;
        const bool hit =
            canvas::transparentHitTest(r.areas, topView(), viewport, r.pixel, tolerance, position, index);
        EXPECT_EQ(hit, r.index >= 0) << r.name;
        // EXPECT_EQ does not stop the test, so a row without a hit has to be skipped here; its
        // index of -1 must not reach the lookup of the area below.
        if (!hit || r.index < 0)
            continue;
        EXPECT_EQ(index, r.index) << r.name;
        // Beside the middle of the first edge, on its inner side.
        const std::vector<Vec2>& outline = *r.areas[static_cast<std::size_t>(r.index)].outline;
        // For the square this is (1 + 5) / 2 = 3 in x and 1 + 0.5 = 1.5 in y. The outlines run
        // counter-clockwise, so the inner side of the first edge is towards larger y.
        EXPECT_DOUBLE_EQ(position.x, (outline[0].x + outline[1].x) / 2.0) << r.name;
        EXPECT_DOUBLE_EQ(position.y, outline[0].y + tolerance) << r.name;
        // The position stays on the base plane even when the area that was hit has a height of 1
        // or more.
        EXPECT_EQ(position.z, 0.0) << r.name;
    }
}

TEST(GLCanvasSnappingTest, TransparentHitTestLeavesOutPointsBehindTheEye)
{
    const std::vector<Vec2> square = {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {1, 1}};
    Vec3 position;
    int index = -1;
    // A perspective with the eye at z = 2: the top of a prism 3 thick lies behind it, the area is
    // found through its bottom face.
    Matrix eyeAt2 = topView();
    // This makes w = 1 - 0.5 z: 1 on the bottom face at z = 0, so that face projects as in
    // topView(), and -0.5 on the top face at z = 3.
    eyeAt2[11] = -0.5;
    EXPECT_TRUE(canvas::transparentHitTest({{&square, 0.5, 3.0}}, eyeAt2, {100, 100}, {30, 70}, 0.5, position,
                                           index));
    EXPECT_EQ(index, 0);
    EXPECT_DOUBLE_EQ(position.x, 3.0);
    EXPECT_DOUBLE_EQ(position.y, 1.5);
    // Everything behind the eye: dividing by the negative w would mirror the square onto (70, 30).
    Matrix behind = topView();
    // Now w is -1 for every point. World (3, 3) would divide to (0.4, 0.4), which is pixel (70,
    // 30).
    behind[15] = -1.0;
    EXPECT_FALSE(canvas::transparentHitTest({{&square, 0.5, 0.0}}, behind, {100, 100}, {70, 30}, 0.5,
                                            position, index));
    // The pixel the square would cover with a positive w must miss too.
    EXPECT_FALSE(canvas::transparentHitTest({{&square, 0.5, 0.0}}, behind, {100, 100}, {30, 70}, 0.5,
                                            position, index));
}

} // namespace
} // namespace gl_canvas_snapping_test
