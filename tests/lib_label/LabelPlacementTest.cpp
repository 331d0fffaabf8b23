// Placement of the screen, world and directed labels with the label screen
// settings: anchors, drags, world positions, snapping and hit tests, headless
// with laid-out labels (the test font measures without GL).

#include "LabelKindsSupport.h"

#include "ScreenLabelValidator.h"
#include "WorldDirectedLabelValidator.h"
#include "WorldLabelValidator.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace label_kinds_test;
using label_layout_test::testFont;
using Veltrin::LabelScreenSettings;
using Veltrin::LabelValidator;
using Screen = Open<Veltrin::ScreenLabelValidator>;
using World = Open<Veltrin::WorldLabelValidator>;
using Directed = Open<Veltrin::WorldDirectedLabelValidator>;

// Reads back the anchor the label computes for these screen settings. The start value (-1, -1)
// differs from the screen origin, so an anchor that was never written cannot pass for the
// legitimate result (0, 0).
Vec2f anchorOf(const LabelValidator& label, const LabelScreenSettings& screen)
{
    Vec2f a(-1.0f, -1.0f);
    label.getTextScreenPosition(label.getLabelParams(), screen, a);
    return a;
}

// Reads the stored "position" parameter itself, not the anchor derived from it. For a screen label
// this is the viewport fraction, which is what a drag has to keep up to date.
Vec2f screenPosition(const LabelValidator& label)
{
    Vec2f p(-1.0f, -1.0f);
    ci::get_param("position", label.getLabelParams(), p);
    return p;
}

TEST(ScreenLabelTest, AnchorsAtItsViewportFractionWhateverTheCamera)
{
    const auto label = makeLabel<Veltrin::ScreenLabelValidator>("__screen__");
    label->setLabelParam("position", Vec2f(0.5f, 0.5f));
    // The fraction is scaled by the 800 x 600 viewport: 0.5 * 800 = 400 and 0.5 * 600 = 300.
    EXPECT_EQ(anchorOf(*label, settings()), Vec2f(400.0f, 300.0f));
    EXPECT_EQ(anchorOf(*label, settings(camera(3.0, 1.0, -2.0))), Vec2f(400.0f, 300.0f))
        << "zoomed and panned";
    EXPECT_EQ(label->getNumWorldPositions(), 0);
    // Two entries go in beforehand, so the size check below shows that a refused call leaves the
    // caller's vector alone instead of clearing it.
    std::vector<Vec3f> snaps(2);
    EXPECT_FALSE(label->getWorldSnapPositions(snaps, settings()));
    EXPECT_EQ(snaps.size(), 2u);

    // Without a position the anchor is the screen origin.
    label->setLabelParam("position", 7);
    // An integer stored under "position" counts as no position. The result (0, 0), and not the
    // (-1, -1) that anchorOf starts from, shows that the anchor is still written.
    EXPECT_EQ(anchorOf(*label, settings()), Vec2f(0.0f, 0.0f));
}

// The animation key is state on the label: a position set while a key is current is kept for that
// view as well as becoming the label's own. The key must therefore be set before the position it
// belongs to.
TEST(ScreenLabelTest, AnimatedPositionOfTheShownViewOrTheLabelsOwn)
{
    const auto label = makeLabel<Veltrin::ScreenLabelValidator>("__screen__");
    label->setAnimationKey(7);
    label->setLabelParam("position", Vec2f(0.25f, 0.25f));
    label->setAnimationKey(9);
    label->setLabelParam("position", Vec2f(0.75f, 0.75f));
    label->setLabelParam("animated_position", true);
    // View 7 gives 0.25 * 800 = 200 and 0.25 * 600 = 150, view 9 gives 600 and 450. No position
    // was ever set under key 11, so it falls back to the label's own, which is the last one
    // written, (0.75, 0.75).
    const struct
    {
        int key;
        Vec2f anchor;
    } rows[] = {{7, {200.0f, 150.0f}}, {9, {600.0f, 450.0f}}, {11, {600.0f, 450.0f}}};
    for (const auto& row : rows)
    {
        label->setAnimationKey(row.key);
        EXPECT_EQ(anchorOf(*label, settings()), row.anchor) << "view " << row.key;
    }
    // Back to view 7, whose stored position differs from the label's own. With the flag off the
    // two can be told apart: (200, 150) would mean the view's position is still used.
    label->setAnimationKey(7);
    label->setLabelParam("animated_position", false);
    EXPECT_EQ(anchorOf(*label, settings()), Vec2f(600.0f, 450.0f)) << "the flag off: the label's own";
}

// A drag turns the fraction into pixels with the settings' viewport, adds the pixel offset, and
// divides by the viewport the label was last drawn into. Without a recorded viewport the settings'
// one serves for both steps.
TEST(ScreenLabelTest, DragKeepsAViewportFraction)
{
    struct Case
    {
        const char* what;
        int recordedWidth, recordedHeight;
        LabelScreenSettings screen;
        Vec2f position;
        bool invalidated;
    };
    const LabelScreenSettings empty;
    // Same viewport: (400 + 80) / 800 = 0.6 and (300 - 60) / 600 = 0.4. Drawn into 1000 x 500: the
    // same pixel (480, 240) gives 480 / 1000 = 0.48 and 240 / 500 = 0.48. With no viewport at all
    // there is nothing to divide by, so the position stays and the label remains valid.
    const std::vector<Case> cases = {
        {"drawn into 800 x 600", 800, 600, settings(), {0.6f, 0.4f}, true},
        {"never drawn: the settings' viewport", 0, 0, settings(), {0.6f, 0.4f}, true},
        {"drawn into 1000 x 500, moved in 800 x 600", 1000, 500, settings(), {0.48f, 0.48f}, true},
        {"never drawn, empty settings", 0, 0, empty, {0.5f, 0.5f}, false},
    };
    for (const Case& c : cases)
    {
        const auto label = makeLabel<Veltrin::ScreenLabelValidator>("__screen__");
        label->setLabelParam("position", Vec2f(0.5f, 0.5f));
        // A width of 0 marks a label that was never drawn, so nothing is recorded and the fallback
        // is exercised.
        if (c.recordedWidth > 0)
            label->recordViewport(c.recordedWidth, c.recordedHeight);
        // Validated after the setup, so that an invalid label further down can only come from the
        // shift.
        label->validate();
        label->shiftPosition({80.0f, -60.0f}, {}, -1, c.screen);
        const Vec2f p = screenPosition(*label);
        EXPECT_FLOAT_EQ(p.x, c.position.x) << c.what;
        EXPECT_FLOAT_EQ(p.y, c.position.y) << c.what;
        EXPECT_EQ(!label->isValid(), c.invalidated) << c.what;
    }
}

// A world label has a single world position, index 0. Other indexes must neither write the output
// nor change the parameters, which is why p starts with a value unlike the stored one.
TEST(WorldLabelTest, WorldPositionsAndReportCoordinates)
{
    const auto label = makeLabel<Veltrin::WorldLabelValidator>("__world__");
    label->setLabelParam("position", Vec3f(2.0f, 1.0f, 0.5f));
    EXPECT_EQ(label->getNumWorldPositions(), 1);
    Vec3f p(9.0f, 9.0f, 9.0f);
    label->getWorldPosition(1, p, settings());
    EXPECT_EQ(p, Vec3f(9.0f, 9.0f, 9.0f)) << "index 1 does nothing";
    label->setWorldPosition(1, Vec3f(5.0f, 5.0f, 5.0f), settings());
    EXPECT_EQ(vec3(label->getLabelParams(), "position"), Vec3f(2.0f, 1.0f, 0.5f));
    label->getWorldPosition(0, p, settings());
    EXPECT_EQ(p, Vec3f(2.0f, 1.0f, 0.5f));
    // At 100 pixels to a world unit, (2, 1) lands on pixel (200, 100); the depth 0.5 does not move
    // it.
    EXPECT_EQ(anchorOf(*label, settings()), Vec2f(200.0f, 100.0f)) << "the anchor projected";

    // On the shown report page: stored as report coordinates, read as world.
    const LabelScreenSettings page = reportSettings();
    label->setLabelParam("anchor_to_report", true);
    label->setLabelParam("position", Vec3f(0.0f, 0.0f, 0.0f));
    // On this page x converts as world = 2 + 4 * report, so report 0 reads as 2, the page centre.
    // The expectations below follow the same scale.
    label->getWorldPosition(0, p, page);
    EXPECT_FLOAT_EQ(p.x, 2.0f) << "the page centre";
    EXPECT_FLOAT_EQ(p.y, -1.828427f);
    label->validate();
    // The offset is given in world units and added to the world position, 2 + 2 = 4, before
    // converting back: (4 - 2) / 4 = 0.5. Adding it to the stored report value directly would give
    // 2.
    label->shiftPosition({}, Vec3f(2.0f, 0.0f, 0.0f), -1, page);
    const Vec3f stored = vec3(label->getLabelParams(), "position");
    EXPECT_FLOAT_EQ(stored.x, 0.5f) << "a drag to (4, -1.828427, 0)";
    // A tolerance is used because y goes to world coordinates and back. EXPECT_FLOAT_EQ counts in
    // float steps, which are far too fine around zero to absorb a rounding residue.
    EXPECT_NEAR(stored.y, 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(stored.z, 0.0f);
    EXPECT_FALSE(label->isValid());
    // Setting a world position converts in the same way as a drag: (3 - 2) / 4 = 0.25.
    label->setWorldPosition(0, Vec3f(3.0f, -1.828427f, 0.0f), page);
    EXPECT_FLOAT_EQ(vec3(label->getLabelParams(), "position").x, 0.25f);
}

TEST(WorldLabelTest, SnapPointsOfTheLaidOutBox)
{
    const auto font = testFont();
    // The world plane z = 0 lies at depth 0.5: the box corner unprojects to z = -0.5.
    const LabelScreenSettings screen = settings(camera(1.0, 4.0, 3.0, 0.5));
    const auto label = makeLabel<Veltrin::WorldLabelValidator>("__world__");
    label->setLabelParam("position", Vec3f(2.0f, 1.0f, 0.0f));
    label->setLabelParam("text", std::wstring(L"AB"));
    // Too many entries, filled with a value unlike the expected ones: a refused call must keep all
    // 20, a successful one must cut the vector to exactly 9.
    std::vector<Vec3f> snaps(20, Vec3f(7.0f, 7.0f, 7.0f));
    EXPECT_FALSE(label->getWorldSnapPositions(snaps, screen)) << "never laid out";
    EXPECT_EQ(snaps.size(), 20u);
    label->layOut(screen, font);
    ASSERT_TRUE(label->getWorldSnapPositions(snaps, screen));
    ASSERT_EQ(snaps.size(), 9u);
    const Vec2f b = label->layout().boxPosition;
    const Vec2f s = label->layout().boxSize;
    // With an empty box the nine points would fall together and the comparison would prove little.
    ASSERT_GT(s.x, 0.0f);
    // 100 pixels to a world unit, the world origin at pixel (0, 0).
    const float x = b.x / 100.0f;
    const float y = b.y / 100.0f;
    const float w = s.x / 100.0f;
    const float h = s.y / 100.0f;
    // The order is part of the contract: lower left corner, lower right, lower middle, upper left,
    // left middle, upper right, right middle, upper middle, centre. Only the first one carries the
    // unprojected depth; the other eight lie at z = 0.
    const Vec3f expected[9] = {{x, y, -0.5f},         {x + w, y, 0},         {x + w / 2, y, 0},
                               {x, y + h, 0},         {x, y + h / 2, 0},     {x + w, y + h, 0},
                               {x + w, y + h / 2, 0}, {x + w / 2, y + h, 0}, {x + w / 2, y + h / 2, 0}};
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_NEAR(snaps[i].x, expected[i].x, 1e-5) << i;
        EXPECT_NEAR(snaps[i].y, expected[i].y, 1e-5) << i;
        EXPECT_NEAR(snaps[i].z, expected[i].z, 1e-6) << i;
    }
    // A label changed since: not laid out for its parameters.
    label->setLabelParam("text", std::wstring(L"A"));
    // The box still holds the extent of "AB", so the snap points are refused until the label is
    // laid out again.
    EXPECT_FALSE(label->getWorldSnapPositions(snaps, screen));
}

TEST(WorldLabelTest, BodyHitGrabsTheMouseInTwoDAndTheAnchorInThreeD)
{
    const auto fonts = LabelValidator::Fonts{testFont()};
    const auto label = makeLabel<Veltrin::WorldLabelValidator>("__world__");
    label->setLabelParam("position", Vec3f(2.0f, 1.0f, 0.75f));
    label->setLabelParam("text", std::wstring(L"ABAB"));
    for (const bool threeD : {false, true})
    {
        const LabelScreenSettings screen = settings(camera(), 800, 600, threeD);
        // Laid out again in both passes, since the screen settings differ between them.
        label->layOut(screen, fonts.front());
        const Vec2f b = label->layout().boxPosition + label->layout().boxSize * 0.5f;
        // The box centre, in mouse pixels.
        const Vec2d mouse(b.x, 600.0 - b.y);
        // A start value that is no valid answer here, so the -1 for the text box must have been
        // written by the hit test.
        int sub = 5;
        Vec2f grab;
        Vec3f world;
        // The world mouse position passed in, (9, 9, 9), shows up in neither result: in 2D the
        // grabbed point comes from the mouse pixel and the anchor's depth, in 3D it is the anchor
        // itself.
        ASSERT_TRUE(label->hitTest(mouse, {9.0, 9.0, 9.0}, 2.0, fonts, screen, sub, grab, world)) << threeD;
        EXPECT_EQ(sub, -1);
        EXPECT_EQ(grab, Vec2f(static_cast<float>(mouse.x), static_cast<float>(mouse.y)));
        if (threeD)
            EXPECT_EQ(world, Vec3f(2.0f, 1.0f, 0.75f)) << "the anchor";
        else
        {
            EXPECT_NEAR(world.x, b.x / 100.0f, 1e-5) << "the mouse's world x";
            EXPECT_NEAR(world.y, b.y / 100.0f, 1e-5);
            EXPECT_EQ(world.z, 0.75f) << "the anchor's depth";
        }
    }
}

TEST(WorldLabelTest, AnEmptyViewportNeitherSnapsNorHits)
{
    const auto fonts = LabelValidator::Fonts{testFont()};
    const LabelScreenSettings empty;
    for (const std::string kind : {"__screen__", "__world__", "__world_directed__"})
    {
        // The conditional operator needs one common type, so the first arms are cast to the base
        // pointer and the last one converts to it.
        const auto label =
            kind == "__screen__"
                ? boost::shared_ptr<LabelValidator>(makeLabel<Veltrin::ScreenLabelValidator>(kind))
            : kind == "__world__"
                ? boost::shared_ptr<LabelValidator>(makeLabel<Veltrin::WorldLabelValidator>(kind))
                : makeLabel<Veltrin::WorldDirectedLabelValidator>(kind);
        label->setLabelParam("text", std::wstring(L"AB"));
        const ci::ParameterMap& params = label->getLabelParams();
        // The layout cache is brought up to date for the empty settings first, so the refusals
        // below are not merely those of a label nobody tried to lay out.
        label->validateLayoutCache(params, fonts.front(), empty);
        std::vector<Vec3f> snaps;
        EXPECT_FALSE(label->getWorldSnapPositions(snaps, empty)) << kind;
        int sub = 0;
        Vec2f grab(-7.0f, -7.0f);
        Vec3f world(-7.0f, -7.0f, -7.0f);
        // With a tolerance of 1000 pixels these mice are close enough to the origin that distance
        // cannot explain a miss; only the empty viewport can.
        for (const Vec2d mouse : {Vec2d(0, 0), Vec2d(2, -2), Vec2d(0, 300)})
            EXPECT_FALSE(label->hitTest(mouse, {}, 1000.0, fonts, empty, sub, grab, world)) << kind;
        EXPECT_EQ(grab, Vec2f(-7.0f, -7.0f)) << kind << ": nothing grabbed";
        EXPECT_EQ(world, Vec3f(-7.0f, -7.0f, -7.0f)) << kind;
    }
}

// World position 0 is the text and world position 1 is point 0, so the index is one higher here
// than in getPointWorldPosition and getPointScreenPosition.
TEST(DirectedLabelTest, PointsAsWorldPositions)
{
    const auto label = makeLabel<Veltrin::WorldDirectedLabelValidator>("__world_directed__");
    label->setLabelParam("position", Vec3f(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(label->getNumWorldPositions(), 2);
    label->setWorldPosition(1, Vec3f(5.0f, 4.0f, 0.0f), settings());
    EXPECT_EQ(vec3(label->getLabelParams(), "point_position_0"), Vec3f(5.0f, 4.0f, 0.0f));
    label->setWorldPosition(2, Vec3f(6.0f, 6.0f, 6.0f), settings());
    EXPECT_EQ(label->getLabelParams().count("point_position_1"), 0u) << "beyond the world positions";
    Vec3f p;
    label->getWorldPosition(1, p, settings());
    EXPECT_EQ(p, Vec3f(5.0f, 4.0f, 0.0f));
    EXPECT_TRUE(label->getPointWorldPosition(0, p, settings()));
    Vec2f s;
    EXPECT_TRUE(label->getPointScreenPosition(label->getLabelParams(), 0, settings(), s));
    EXPECT_EQ(s, Vec2f(500.0f, 400.0f));

    // On the shown report page the point is read converted and kept in report coordinates.
    label->setLabelParam("anchor_to_report", true);
    label->setLabelParam("point_position_0", Vec3f(0.5f, 0.0f, 0.0f));
    label->getWorldPosition(1, p, reportSettings());
    EXPECT_FLOAT_EQ(p.x, 4.0f);
    EXPECT_FLOAT_EQ(p.y, -1.828427f);
    // Reading converts a copy; the stored report coordinates must stay as they were.
    EXPECT_EQ(vec3(label->getLabelParams(), "point_position_0"), Vec3f(0.5f, 0.0f, 0.0f));
    label->setWorldPosition(1, Vec3f(3.0f, -1.828427f, 0.0f), reportSettings());
    EXPECT_FLOAT_EQ(vec3(label->getLabelParams(), "point_position_0").x, 0.25f);
}

TEST(DirectedLabelTest, DragsMoveTheTextOrThePoint)
{
    // Index -1 moves the text: (2, 1) + (1, -0.5) = (3, 0.5). Index 0 moves the point: (5, 4) +
    // (1, -0.5) = (6, 3.5). Index 3 moves that same point too, although the label has just one.
    // Whichever is dragged, the other stays put.
    const struct
    {
        int index;
        Vec3f position;
        Vec3f point;
    } rows[] = {{-1, {3.0f, 0.5f, 0.0f}, {5.0f, 4.0f, 0.0f}},
                {0, {2.0f, 1.0f, 0.0f}, {6.0f, 3.5f, 0.0f}},
                {3, {2.0f, 1.0f, 0.0f}, {6.0f, 3.5f, 0.0f}}};
    for (const auto& row : rows)
    {
        // A fresh label for each row, because shifts add up in the parameters.
        const auto label = makeLabel<Veltrin::WorldDirectedLabelValidator>("__world_directed__");
        label->setLabelParam("position", Vec3f(2.0f, 1.0f, 0.0f));
        label->setLabelParam("point_position_0", Vec3f(5.0f, 4.0f, 0.0f));
        label->validate();
        label->shiftPosition({100.0f, -50.0f}, Vec3f(1.0f, -0.5f, 0.0f), row.index, settings());
        EXPECT_EQ(vec3(label->getLabelParams(), "position"), row.position) << row.index;
        EXPECT_EQ(vec3(label->getLabelParams(), "point_position_0"), row.point) << row.index;
        EXPECT_FALSE(label->isValid()) << row.index;
    }

    // Without a stored point, a point drag starts from the origin.
    const auto bare = makeLabel<Veltrin::WorldDirectedLabelValidator>("__world_directed__");
    // An integer in place of a vector counts as no stored point, so the result below is the bare
    // offset.
    bare->setLabelParam("point_position_0", 3);
    bare->shiftPosition({}, Vec3f(1.0f, 2.0f, 0.0f), 0, settings());
    EXPECT_EQ(vec3(bare->getLabelParams(), "point_position_0"), Vec3f(1.0f, 2.0f, 0.0f));
}

// Each axis is decided by itself: at or below the box minimum the root takes the minimum, above
// the maximum it takes the maximum, and in between it takes the middle, not the target's own
// coordinate. So (300, 205) gives x = 160 and y = 210.
TEST(DirectedLabelTest, LeaderRootOnTheBox)
{
    const auto label = makeLabel<Veltrin::WorldDirectedLabelValidator>("__world_directed__");
    // The box is written straight into the layout, x from 100 to 160 and y from 200 to 220 with y
    // upward, so the expected roots do not depend on font metrics.
    label->layout().boxPosition = Vec2f(100.0f, 200.0f);
    label->layout().boxSize = Vec2f(60.0f, 20.0f);
    const struct
    {
        const char* what;
        Vec2f target;
        Vec2f root;
    } rows[] = {
        {"inside", {120, 210}, {130, 210}},
        {"left", {50, 210}, {100, 210}},
        {"right", {300, 205}, {160, 210}},
        {"above", {130, 400}, {130, 220}},
        {"below", {130, 10}, {130, 200}},
        {"lower left", {0, 0}, {100, 200}},
        {"lower right", {500, 0}, {160, 200}},
        {"upper left", {0, 500}, {100, 220}},
        {"upper right", {500, 500}, {160, 220}},
        {"on the left edge", {100, 200}, {100, 200}},
        {"on the right edge", {160, 220}, {130, 210}},
    };
    for (const auto& row : rows)
    {
        Vec2f root;
        label->getDirectionRootPoint(row.target, root);
        EXPECT_EQ(root, row.root) << row.what;
    }
}

TEST(DirectedLabelTest, PointsAreHitStrictlyWithinTheToleranceBeforeTheBox)
{
    const auto fonts = LabelValidator::Fonts{testFont()};
    const LabelScreenSettings screen = settings();
    const auto label = makeLabel<Veltrin::WorldDirectedLabelValidator>("__world_directed__");
    label->setLabelParam("position", Vec3f(2.0f, 1.0f, 0.0f));
    label->setLabelParam("text", std::wstring(L"AB"));
    label->recordViewport(800, 600);
    int sub = 7;
    Vec2f grab;
    Vec3f world;

    // Without a point only the box can be hit, and the missing point lies at the origin's projection.
    label->setLabelParam("point_position_0", std::wstring(L"none"));
    Vec2f s;
    EXPECT_FALSE(label->getPointScreenPosition(label->getLabelParams(), 0, screen, s));
    EXPECT_EQ(s, Vec2f(0.0f, 0.0f));
    // Mouse pixel (0, 600) is exactly where the origin projects once y is flipped. A missing point
    // treated as a real one at the origin would be hit here.
    EXPECT_FALSE(label->hitTest({0.0, 600.0}, {}, 3.0, fonts, screen, sub, grab, world));

    // The point at pixel (500, 400), mouse pixel (500, 200).
    label->setLabelParam("point_position_0", Vec3f(5.0f, 4.0f, 0.0f));
    // The distance is measured from (500, 200): 4.99 hits and exactly 5 misses. Measured from the
    // grab row 199 instead, the mouse at (504.99, 200) would be about 5.09 away and miss.
    const struct
    {
        Vec2d mouse;
        bool hit;
    } rows[] = {{{500.0, 200.0}, true},  {{504.99, 200.0}, true}, {{505.0, 200.0}, false},
                {{500.0, 205.0}, false}, {{495.0, 200.0}, false}, {{500.0, 195.01}, true}};
    for (const auto& row : rows)
    {
        const bool hit = label->hitTest(row.mouse, {}, 5.0, fonts, screen, sub, grab, world);
        EXPECT_EQ(hit, row.hit) << row.mouse.x << ", " << row.mouse.y;
        if (hit)
        {
            EXPECT_EQ(sub, 0);
            EXPECT_EQ(grab, Vec2f(500.0f, 199.0f)) << "the point in mouse pixels, one row up";
            EXPECT_EQ(world, Vec3f(5.0f, 4.0f, 0.0f));
        }
    }

    // The box edge at the same distance is still hit (the box test is inclusive).
    label->layOut(screen, fonts.front());
    const Vec2f b = label->layout().boxPosition;
    const Vec2f size = label->layout().boxSize;
    // Exactly 5 pixels left of the box at half its height, with y flipped to mouse pixels. The
    // same distance that misses a point hits the box.
    const Vec2d left(b.x - 5.0, 600.0 - (b.y + size.y / 2.0f));
    ASSERT_TRUE(label->hitTest(left, {}, 5.0, fonts, screen, sub, grab, world));
    EXPECT_EQ(sub, -1);

    // A point on the box wins over the box.
    label->setLabelParam("point_position_0",
                         Vec3f(b.x / 100.0f + 0.01f, (b.y + size.y / 2.0f) / 100.0f, 0.0f));
    // The point sits 0.01 world units, one pixel, inside the left edge, and the mouse is right on
    // it. Both point and box qualify, so the result 0 instead of -1 shows the point is tried
    // first.
    ASSERT_TRUE(label->hitTest({b.x + 1.0, left.y}, {}, 5.0, fonts, screen, sub, grab, world));
    EXPECT_EQ(sub, 0);
}

TEST(DirectedLabelTest, ExtentsAndSnapPointsOfThePoint)
{
    const auto fonts = LabelValidator::Fonts{testFont()};
    const LabelScreenSettings screen = settings();
    const auto label = makeLabel<Veltrin::WorldDirectedLabelValidator>("__world_directed__");
    label->setLabelParam("position", Vec3f(2.0f, 1.0f, 0.0f));
    label->setLabelParam("point_position_0", Vec3f(5.0f, 4.0f, 0.25f));
    Vec2f tp, ts, bp, bs;
    // The last argument selects the part: 0 is the point, which has a position but no size, and -1
    // is the text. Index 1 is refused because there is no second point.
    ASSERT_TRUE(label->getExtents(fonts, screen, tp, ts, bp, bs, true, 0));
    // Here the flip is 600 - 400 = 200, without the extra row that the grab position of a point
    // hit has.
    EXPECT_EQ(tp, Vec2f(500.0f, 200.0f)) << "the point, y downward";
    EXPECT_EQ(bp, tp);
    EXPECT_EQ(ts, Vec2f(0.0f, 0.0f));
    EXPECT_FALSE(label->getExtents(fonts, screen, tp, ts, bp, bs, false, 1));
    // Succeeds before any explicit layout, unlike the snap points, which need the layOut call
    // below.
    EXPECT_TRUE(label->getExtents(fonts, screen, tp, ts, bp, bs, false, -1));

    label->layOut(screen, fonts.front());
    std::vector<Vec3f> snaps;
    ASSERT_TRUE(label->getWorldSnapPositions(snaps, screen));
    // The nine box points come first and the leader's point is appended, so indexes 0 to 8 mean
    // the same as for a world label.
    ASSERT_EQ(snaps.size(), 10u);
    EXPECT_EQ(snaps[9], Vec3f(5.0f, 4.0f, 0.25f));
}

} // namespace
