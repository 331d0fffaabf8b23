// The cursor of a flat view and of a report page, snapped through a real camera and an editor
// double: what the editor is asked, and the grid and axes rules when it does not snap.

#include "Camera2DGUIManager.h"
#include "GLCanvasSnapping.h"
#include "GLCanvasUtil.h"
#include "GraphExtrusionStack.h"
#include "NullEditor.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace gl_canvas_cursor_snap_test
{
namespace
{

namespace canvas = Veltrin::canvas;
using Vec2 = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;

// Records what the canvas asks and, when told to, snaps onto (7, 8) with its mark at (7.5, 8.5)
// and a perpendicular foot.
class RecordingEditor : public gui_manager_test::NullEditor
{
public:
    // Off by default, so the grid and axes rules apply unless a test turns the editor's snap on.
    bool snaps = false;
    // The recorded values are mutable because the overridden method that fills them is const.
    mutable int calls = 0;
    mutable Vec2 gridPosition;
    mutable double tolerance = 0.0;
    mutable double maxAngle = 0.0;
    mutable bool grid = false;

    bool computeSnappedPosition(const vec2_t&, const vec2_t& gridPos, vec2_t& snapped, vec2_t& marker,
                                double tol, double angle, bool gridOn, bool, bool, bool, bool,
                                bool* perpendicular) const override
    {
        // The arguments are recorded before the decision, so a test can inspect the request even
        // when the editor declines it.
        ++calls;
        gridPosition = gridPos;
        tolerance = tol;
        maxAngle = angle;
        grid = gridOn;
        if (!snaps)
            return false;
        // The position and the mark differ from each other and from the cursor positions used in
        // the tests, so a mix-up of the two outputs shows in the result.
        snapped = vec2_t(7, 8);
        marker = vec2_t(7.5, 8.5);
        *perpendicular = true;
        return true;
    }
};

// Each test gets its own camera and editor, so no recorded call carries over from one test to
// another.
class CursorSnapTest : public ::testing::Test
{
protected:
    CursorSnapTest() : camera(canvas::makeCanvasCamera())
    {
        camera->setViewportSize({800, 600});
        // A frame's set-up without GL: the conversions use the view it settles.
        camera->prepareFrame(1.0, Vec3(0, 0, 0), Vec3(-10, -10, 0), Vec3(10, 10, 0), false);
    }

    // The cursor over a world point, snapped. Pixel and world conversions agree to a small part of
    // a pixel (0.0125 world units here), so unsnapped values are compared within 1e-3.
    canvas::CursorSnap snapAt(const Vec2& world, const canvas::SnapSettings& settings, bool spaceNotHeld,
                              const canvas::ReportGrid* report = nullptr)
    {
        // The pixel is derived from the same world point, so the two positions handed to
        // snapFlatCursor describe one cursor.
        Vec2 pixel;
        camera->worldToScreen(world, pixel);
        canvas::CursorSnap snap;
        // Both outputs start on the raw point. Where nothing snaps, the result is therefore the
        // cursor's own position.
        snap.mouse = snap.mark = Vec3(world.x, world.y, 0.0);
        canvas::snapFlatCursor(*camera, &editor, pixel, world, settings, spaceNotHeld, report, false, snap);
        return snap;
    }

    boost::shared_ptr<Veltrin::Camera2DGUIManager> camera;
    RecordingEditor editor;
};

// Vertices and lines are switched on in every case; the tests vary the grid, the axes and the grid
// step.
canvas::SnapSettings snapping(bool grid, bool axes, double gridSize = 1.0)
{
    canvas::SnapSettings s;
    s.grid = grid;
    s.axes = axes;
    s.vertices = s.lines = true;
    s.gridSize = gridSize;
    return s;
}

TEST_F(CursorSnapTest, TheEditorSnapsWithEightPixelsAndThePerpendicularAngle)
{
    editor.snaps = true;
    const canvas::CursorSnap snap = snapAt({2.29, 5.5}, snapping(true, true), true);
    EXPECT_EQ(editor.calls, 1);
    // At 0.0125 world units a pixel, eight pixels come to about 0.1 world units.
    EXPECT_DOUBLE_EQ(editor.tolerance, camera->screenToWorld(8.0));
    // This is the exact double value of the float 0.2f. A comparison with the double 0.2 would
    // fail.
    EXPECT_EQ(editor.maxAngle, 0.20000000298023224);
    EXPECT_TRUE(editor.grid);
    // The grid candidate is the camera's grid at step 1.
    EXPECT_NEAR(editor.gridPosition.x, 2.0, 1e-12);
    EXPECT_NEAR(editor.gridPosition.y, 5.5, 1e-3);
    EXPECT_TRUE(snap.editorSnapped);
    // The two flags do not exclude each other: this one is set although the final position is the
    // editor's.
    EXPECT_TRUE(snap.gridSnapped);
    EXPECT_EQ(snap.mouse.x, 7.0);
    EXPECT_EQ(snap.mouse.y, 8.0);
    EXPECT_EQ(snap.mark.x, 7.5);
    EXPECT_EQ(snap.mark.y, 8.5);
}

TEST_F(CursorSnapTest, GridAndAxesWhenTheEditorDoesNotSnap)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // A coordinate snaps on its own, by its distance in grid steps: 0.29 steps move, 0.31 do not.
    // With step 2, 5.5 is 2.75 steps, a quarter of a step from 6, so it moves by half a world
    // unit. A grid size that is zero, negative or not finite turns off the axes as well: y = 0.25
    // stays, though it goes to 0 when only the grid is off.
    const struct
    {
        const char* name;
        canvas::SnapSettings settings;
        bool spaceNotHeld;
        Vec2 world, mouse;
    } rows[] = {
        {"grid snaps x", snapping(true, true), true, {2.29, 5.5}, {2.0, 5.5}},
        {"0.31 steps stay", snapping(true, true), true, {2.31, 5.5}, {2.31, 5.5}},
        {"axes only when the grid did not snap", snapping(true, true), true, {2.29, 0.25}, {2.0, 0.0}},
        {"axes with the grid off", snapping(false, true), true, {2.31, 0.25}, {2.31, 0.0}},
        {"the grid step follows grid_size", snapping(true, false, 2.0), true, {4.3, 5.5}, {4.0, 6.0}},
        {"space bar held", snapping(true, true), false, {2.29, 0.25}, {2.29, 0.25}},
        {"grid size 0 snaps nothing", snapping(true, true, 0.0), true, {2.29, 0.25}, {2.29, 0.25}},
        {"negative grid size", snapping(true, true, -1.0), true, {2.29, 0.25}, {2.29, 0.25}},
        {"infinite grid size", snapping(true, true, inf), true, {2.29, 0.25}, {2.29, 0.25}},
        {"grid size not a number", snapping(true, true, nan), true, {2.29, 0.25}, {2.29, 0.25}},
    };
    for (const auto& r : rows)
    {
        // The editor serves all the rows, so the count starts again for each one.
        editor.calls = 0;
        const canvas::CursorSnap snap = snapAt(r.world, r.settings, r.spaceNotHeld);
        // With the space bar held the editor is not even asked; otherwise it is asked once and
        // declines.
        EXPECT_EQ(editor.calls, r.spaceNotHeld ? 1 : 0) << r.name;
        EXPECT_FALSE(snap.editorSnapped) << r.name;
        EXPECT_NEAR(snap.mouse.x, r.mouse.x, 1e-3) << r.name;
        EXPECT_NEAR(snap.mouse.y, r.mouse.y, 1e-3) << r.name;
        // The mark follows the cursor when the editor does not snap, so both are held to the same
        // expected point.
        EXPECT_NEAR(snap.mark.x, r.mouse.x, 1e-3) << r.name;
        EXPECT_NEAR(snap.mark.y, r.mouse.y, 1e-3) << r.name;
    }
}

TEST_F(CursorSnapTest, ReportPageUsesItsOwnGrid)
{
    // The page runs from 0 to 40 in 40 steps, so its grid lines lie one unit apart.
    const canvas::ReportGrid page{{0, 0}, {40, 40}, 40};
    // Both corners coincide, so there is no grid step to snap to and the position must come
    // through unchanged.
    const canvas::ReportGrid flat{{3, 3}, {3, 3}, 40};
    const struct
    {
        const char* name;
        const canvas::ReportGrid* report;
        bool grid, spaceNotHeld;
        Vec2 world, mouse;
    } rows[] = {
        {"page grid", &page, true, true, {2.29, 7.5}, {2.0, 7.5}},
        {"no axes on a page", &page, true, true, {7.5, 0.5}, {7.5, 0.5}},
        {"grid off", &page, false, true, {2.29, 7.5}, {2.29, 7.5}},
        {"space bar held", &page, true, false, {2.29, 7.5}, {2.29, 7.5}},
        {"zero-size page", &flat, true, true, {2.29, 7.5}, {2.29, 7.5}},
    };
    for (const auto& r : rows)
    {
        // The axes setting is on in each row, which shows that a page ignores it.
        const canvas::CursorSnap snap = snapAt(r.world, snapping(r.grid, true), r.spaceNotHeld, r.report);
        // With the space bar held the editor gets no call, and its recorded grid position would
        // still be that of an earlier row.
        if (r.spaceNotHeld)
        {
            EXPECT_DOUBLE_EQ(editor.gridPosition.x, r.mouse.x) << r.name;
            EXPECT_DOUBLE_EQ(editor.gridPosition.y, r.mouse.y) << r.name;
        }
        // No allowance of 1e-3 is needed here: an unsnapped coordinate on a page is the world
        // point as passed in, without a trip through pixels.
        EXPECT_DOUBLE_EQ(snap.mouse.x, r.mouse.x) << r.name;
        EXPECT_DOUBLE_EQ(snap.mouse.y, r.mouse.y) << r.name;
        EXPECT_FALSE(snap.editorSnapped) << r.name;
    }
}

// The 3D editors snap the raw 3D position with the same 8-pixel tolerance; the space bar keeps
// the position.
class Recording3DEditor : public ci::geometry::GraphExtrusionGUIManager
{
public:
    // The stack only feeds the base class; the recording itself does not depend on its shape.
    explicit Recording3DEditor(const extrusion_test::Stack& stack = extrusion_test::squareStack(1))
        : ci::geometry::GraphExtrusionGUIManager(nullptr, stack.input, stack.step, 40)
    {
    }

    mutable int calls = 0;
    mutable double tolerance = 0.0;
    mutable bool vertices = false;
    mutable bool lines = false;

    bool computeSnappedPosition(const vec3_t& position, double tol, bool onVertices, bool onLines,
                                vec3_t& snapped, vec3_t& marker) const override
    {
        ++calls;
        tolerance = tol;
        vertices = onVertices;
        lines = onLines;
        // The position moves along x and the mark along y, so swapped outputs would be noticed.
        snapped = position + vec3_t(1, 0, 0);
        marker = position + vec3_t(0, 1, 0);
        return true;
    }
};

TEST_F(CursorSnapTest, The3DEditorsSnapTheRawPosition)
{
    Recording3DEditor editor3D;
    canvas::SnapSettings settings = snapping(true, true);
    // With lines off and vertices on, the two flags differ, and passing them in the wrong order
    // would fail the checks below.
    settings.lines = false;
    const Vec3 raw(1, 2, 3);
    canvas::CursorSnap snap;
    snap.mouse = snap.mark = raw;
    canvas::snap3DEditorCursor(*camera, &editor3D, raw, settings, true, snap);
    EXPECT_EQ(editor3D.calls, 1);
    EXPECT_DOUBLE_EQ(editor3D.tolerance, camera->screenToWorld(8.0));
    EXPECT_TRUE(editor3D.vertices);
    EXPECT_FALSE(editor3D.lines);
    EXPECT_TRUE(snap.editorSnapped);
    // The raw point (1, 2, 3) plus one along x for the cursor, and plus one along y for the mark.
    EXPECT_EQ(snap.mouse, Vec3(2, 2, 3));
    EXPECT_EQ(snap.mark, Vec3(1, 3, 3));

    canvas::CursorSnap held;
    held.mouse = held.mark = raw;
    canvas::snap3DEditorCursor(*camera, &editor3D, raw, settings, false, held);
    // The count is still 1 from the first call, so the held space bar kept the editor from being
    // asked.
    EXPECT_EQ(editor3D.calls, 1);
    EXPECT_FALSE(held.editorSnapped);
    EXPECT_EQ(held.mouse, raw);
    // A missing editor is accepted and changes nothing, even though snapping is allowed in this
    // call.
    canvas::snap3DEditorCursor(*camera, nullptr, raw, settings, true, held);
    EXPECT_EQ(held.mouse, raw);
}

} // namespace
} // namespace gl_canvas_cursor_snap_test
