// Where the label tool's cursor lands: nodes, perpendicular feet and lines of
// a small boundary graph handed over by the results-view stand-in, the axis
// constraint from the anchor of the last press or from a leader's other
// point, and the snap points of labels. Expected points are worked out by
// hand from the geometry of each case.

#include "LabelEditorSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

using namespace label_editor_test;

constexpr double t = 0.05;
constexpr double angle = 0.20000000298023224;

struct SnapResult
{
    bool snapped = false;
    Vec2d position;
    Vec2d marker;
    bool perpendicular = false;
};

class LabelSnapTest : public ::testing::Test, public LabelEditorFixture
{
protected:
    LabelSnapTest() { editor->snapGraph = graph; }

    Graph::arch_t* addLine(const Vec2d& a, const Vec2d& b)
    {
        return graph->addArch(graph->addNode(a, false, 0), graph->addNode(b, false, 0));
    }
    // Every snap kind switched on but the grid.
    SnapResult snapAt(const Vec2d& cursor, bool grid = false, const Vec2d& gridPosition = Vec2d(0, 0),
                      bool perpendicularBefore = false) const
    {
        SnapResult r;
        r.perpendicular = perpendicularBefore;
        r.snapped = editor->computeSnappedPosition(cursor, gridPosition, r.position, r.marker, t, angle, grid,
                                                   true, true, true, true, &r.perpendicular);
        return r;
    }
    // A click on a label far from the geometry: its press point becomes the anchor reference.
    Vec2d anchorAt(const Vec3f& labelAt)
    {
        const LabelPtr label = makeLabel("__world__", labelAt);
        const Vec3d grab = world(boxOf(label).centre());
        EXPECT_TRUE(press(grab));
        EXPECT_TRUE(release(grab, 10));
        // Kept in single precision, as the label's hit test gives it.
        const auto& anchor = editor->dragAnchor();
        EXPECT_EQ(anchor.size(), 1u);
        return anchor.empty() ? Vec2d(grab.x, grab.y) : Vec2d(anchor[0].x, anchor[0].y);
    }

    boost::shared_ptr<Graph> graph = boost::make_shared<Graph>(Vec2d(8, 8), true);
};

#define EXPECT_VEC_NEAR(actual, expected)                                                                    \
    do                                                                                                       \
    {                                                                                                        \
        EXPECT_NEAR((actual).x, (expected).x, 1e-9);                                                         \
        EXPECT_NEAR((actual).y, (expected).y, 1e-9);                                                         \
    } while (false)

TEST_F(LabelSnapTest, ANodeWithinTheToleranceTakesTheCursorFreeOrOnTheAxisThroughTheAnchor)
{
    addLine(Vec2d(1.0, 1.0), Vec2d(1.0, -1.0));
    const SnapResult free = snapAt(Vec2d(1.02, 0.99));
    EXPECT_TRUE(free.snapped);
    EXPECT_VEC_NEAR(free.position, Vec2d(1.0, 1.0));
    EXPECT_VEC_NEAR(free.marker, Vec2d(1.0, 1.0));

    // Axis mode 1 holds the point on the horizontal through the anchor; a node near the
    // constrained position gives its foot on that line.
    const Vec2d r = anchorAt(Vec3f(-3.0f, 2.5f, 0.0f));
    addLine(Vec2d(2.0, r.y + 0.03), Vec2d(2.5, r.y + 1.0));
    editor->setAxisMode(LabelGUIManager::AxisX);
    const SnapResult held = snapAt(Vec2d(2.01, r.y + 0.4));
    EXPECT_TRUE(held.snapped);
    EXPECT_VEC_NEAR(held.position, Vec2d(2.0, r.y));
    EXPECT_VEC_NEAR(held.marker, Vec2d(2.0, r.y));
}

TEST_F(LabelSnapTest, TheFootOfThePerpendicularFromTheAnchorSetsThePerpendicularFlag)
{
    const Vec2d r = anchorAt(Vec3f(-3.0f, 2.5f, 0.0f));
    // A horizontal line well below the anchor; the cursor nearly straight below it.
    addLine(Vec2d(r.x - 2.0, 0.0), Vec2d(r.x + 2.0, 0.0));
    const SnapResult foot = snapAt(Vec2d(r.x + 0.02, 0.03));
    EXPECT_TRUE(foot.snapped);
    EXPECT_TRUE(foot.perpendicular);
    EXPECT_VEC_NEAR(foot.position, Vec2d(r.x, 0.0));
    EXPECT_VEC_NEAR(foot.marker, Vec2d(r.x, 0.0));

    // Far from perpendicular (about 0.4 rad off): the line itself, the flag cleared.
    const double off = 2.5 * std::tan(0.4);
    const SnapResult line = snapAt(Vec2d(r.x + off, 0.03), false, Vec2d(0, 0), true);
    EXPECT_TRUE(line.snapped);
    EXPECT_FALSE(line.perpendicular);
    EXPECT_VEC_NEAR(line.position, Vec2d(r.x + off, 0.0));
}

TEST_F(LabelSnapTest, OnTheReportPageOrWithoutA2DResultsViewOnlyLabelPointsAttract)
{
    addLine(Vec2d(1.0, 1.0), Vec2d(1.0, -1.0));
    const LabelPtr label = makeDirected(Vec3f(-2.0f, 2.0f, 0.0f), Vec3f(1.5f, 1.0f, 0.0f));
    boxOf(label); // laid out: its snap points are known

    struct Case
    {
        const char* what;
        bool report;
        bool withGraph;
    };
    const Case cases[] = {{"the report page", true, true}, {"no 2D results view", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.report)
            showReportPage();
        else
            showDrawing();
        editor->snapGraph = c.withGraph ? graph : nullptr;
        const SnapResult onNode = snapAt(Vec2d(1.01, 1.0), false, Vec2d(0, 0), true);
        EXPECT_FALSE(onNode.snapped);
        EXPECT_VEC_NEAR(onNode.position, Vec2d(1.01, 1.0));
        EXPECT_TRUE(onNode.perpendicular) << "left as it was";
        const SnapResult onPoint = snapAt(Vec2d(1.52, 0.98));
        EXPECT_TRUE(onPoint.snapped);
        EXPECT_NEAR(onPoint.position.x, 1.5, 1e-6);
        EXPECT_NEAR(onPoint.position.y, 1.0, 1e-6);
        EXPECT_EQ(onPoint.marker, onPoint.position);
    }
}

TEST_F(LabelSnapTest, OfThreeArchesTheFirstTwoListedAreTakenNearestFirst)
{
    const Vec2d p(1.0, 0.0);
    const double tolerance = 0.5;
    const auto draw = [](Graph& g, const std::vector<double>& ys)
    {
        for (double y : ys)
            g.addArch(g.addNode(Vec2d(0.0, y), false, 0), g.addNode(Vec2d(2.0, y), false, 0));
    };
    const auto listed = [&](const Graph& g)
    {
        Graph::arch_list_t arches;
        g.findArches(Vec2d(p.x - tolerance, p.y - tolerance), Vec2d(p.x + tolerance, p.y + tolerance), arches,
                     true);
        return std::vector<Graph::arch_t*>(arches.begin(), arches.end());
    };
    // The graph lists a drawing in an order of its own: learn it, then draw the
    // distances so that they are listed as 0.3, 0.1, 0.2.
    const std::vector<double> wanted = {0.3, 0.1, 0.2};
    Graph probeNear(Vec2d(8, 8), true);
    draw(probeNear, {0.01, 0.02, 0.03});
    const std::vector<Graph::arch_t*> nearOrder = listed(probeNear);
    ASSERT_EQ(nearOrder.size(), 3u);
    std::vector<double> ys(3);
    for (std::size_t i = 0; i < 3; ++i)
    {
        const auto drawn = static_cast<std::size_t>(std::lround(nearOrder[i]->v1.y * 100.0)) - 1;
        ys[drawn] = wanted[i];
    }
    Graph three(Vec2d(8, 8), true);
    draw(three, ys);
    const std::vector<Graph::arch_t*> threeListed = listed(three);
    ASSERT_EQ(threeListed.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_NEAR(threeListed[i]->v1.y, wanted[i], 1e-12) << "listed as drawn";

    std::vector<Graph::arch_t*> arches;
    ci::geometry::getClosestArches(three, p, arches, 2, tolerance);
    ASSERT_EQ(arches.size(), 2u);
    EXPECT_NEAR(arches[0]->v1.y, 0.1, 1e-12);
    EXPECT_NEAR(arches[1]->v1.y, 0.3, 1e-12) << "not the nearer 0.2, listed third";
}

TEST_F(LabelSnapTest, ALeaderReferenceInTheDominantAxisModeHoldsThePointOnTheLeader)
{
    const LabelPtr dimension = makeLabel("__world_dimension__", Vec3f(-3.0f, 2.5f, 0.0f));
    dimension->setLabelParam("point_position_0", Vec3f(0.0f, 0.0f, 0.0f));
    dimension->setLabelParam("point_position_1", Vec3f(2.0f, 1.0f, 0.0f));
    dimension->validate();
    ASSERT_TRUE(press(Vec3d(2.0, 1.0, 0.0)));
    ASSERT_EQ(editor->subSelection(), 1);
    editor->setAxisMode(LabelGUIManager::AxisDominant);
    // (2.5, 0.5) projected on the direction (2, 1) / sqrt(5) from point 0: (2.2, 1.1).
    const SnapResult held = snapAt(Vec2d(2.5, 0.5));
    EXPECT_TRUE(held.snapped) << "nothing to snap to, but constrained";
    EXPECT_VEC_NEAR(held.position, Vec2d(2.2, 1.1));
    EXPECT_VEC_NEAR(held.marker, Vec2d(2.5, 0.5));
    // Without a graph to snap to: the constrained base position, and nothing snapped.
    editor->snapGraph = nullptr;
    const SnapResult bare = snapAt(Vec2d(2.5, 0.5));
    EXPECT_FALSE(bare.snapped);
    EXPECT_VEC_NEAR(bare.position, Vec2d(2.2, 1.1));
    EXPECT_VEC_NEAR(bare.marker, Vec2d(2.2, 1.1));

    // The same call in another axis mode: the base rule, dominant x from point 0.
    editor->setAxisMode(LabelGUIManager::AxisX);
    const SnapResult base = snapAt(Vec2d(2.5, 0.5));
    EXPECT_VEC_NEAR(base.position, Vec2d(2.5, 0.0));

    Vec2d v(2.5, 0.5);
    Vec2d e(2.0 / std::sqrt(5.0), 1.0 / std::sqrt(5.0));
    editor->setAxisMode(LabelGUIManager::AxisDominant);
    EXPECT_TRUE(editor->applyAxisMode(v, e));
    EXPECT_VEC_NEAR(v, Vec2d(2.2, 1.1));
    editor->setAxisMode(LabelGUIManager::AxisFree);
    v = Vec2d(2.5, 0.5);
    EXPECT_FALSE(editor->applyAxisMode(v, e));
    EXPECT_VEC_NEAR(v, Vec2d(2.5, 0.5));
}

TEST_F(LabelSnapTest, AFailedConstrainedSnapIsRetriedFromTheCursorAndCarriedOntoTheConstraint)
{
    const Vec2d r = anchorAt(Vec3f(-3.0f, 2.5f, 0.0f));
    // A node 0.3 below the horizontal through the anchor, under the cursor.
    addLine(Vec2d(1.0, r.y - 0.3), Vec2d(1.0, r.y - 2.0));
    editor->setAxisMode(LabelGUIManager::AxisX);
    const SnapResult retried = snapAt(Vec2d(1.01, r.y - 0.29));
    EXPECT_TRUE(retried.snapped);
    EXPECT_VEC_NEAR(retried.marker, Vec2d(1.0, r.y - 0.3));
    EXPECT_VEC_NEAR(retried.position, Vec2d(1.0, r.y));

    // Nothing near the cursor either: still constrained, and the result says so.
    const SnapResult held = snapAt(Vec2d(3.0, r.y - 1.0));
    EXPECT_TRUE(held.snapped);
    EXPECT_VEC_NEAR(held.position, Vec2d(3.0, r.y));
}

TEST_F(LabelSnapTest, ALabelPointIsCarriedOntoTheConstraintAndNothingFoundGivesTheBasePosition)
{
    const Vec2d r = anchorAt(Vec3f(-3.0f, 2.5f, 0.0f));
    boxOf(makeDirected(Vec3f(2.0f, 2.5f, 0.0f), Vec3f(1.0f, -1.0f, 0.0f))); // laid out
    // Axis mode 2 keeps the vertical through the anchor.
    editor->setAxisMode(LabelGUIManager::AxisY);
    editor->snapGraph = nullptr;
    const SnapResult carried = snapAt(Vec2d(1.02, -1.01));
    EXPECT_TRUE(carried.snapped);
    EXPECT_NEAR(carried.marker.x, 1.0, 1e-6);
    EXPECT_NEAR(carried.marker.y, -1.0, 1e-6);
    EXPECT_NEAR(carried.position.x, r.x, 1e-9);
    EXPECT_NEAR(carried.position.y, -1.0, 1e-6);

    // Without a reference (a fresh editor's state) and nothing near: the grid position.
    editor->stopOperations();
    editor->setAxisMode(LabelGUIManager::AxisFree);
    const SnapResult none = snapAt(Vec2d(0.43, 0.61), true, Vec2d(0.5, 0.5));
    EXPECT_FALSE(none.snapped);
    EXPECT_VEC_NEAR(none.position, Vec2d(0.5, 0.5));
    EXPECT_VEC_NEAR(none.marker, Vec2d(0.5, 0.5));
}

// The canvas keeps the labels' snap points once it has drawn them: until the
// next frame the cursor snaps to what that frame showed, a label moved behind
// the editor's back included; the next frame's settings, or an edit of the
// editor, give the labels' own points again.
TEST_F(LabelSnapTest, TheSnapPointsOfTheLastFrameAttractUntilTheNextFrameOrAnEdit)
{
    editor->snapGraph = nullptr;
    const LabelPtr label = makeDirected(Vec3f(-2.0f, 2.0f, 0.0f), Vec3f(1.5f, 1.0f, 0.0f));
    boxOf(label); // drawn: laid out
    editor->keepFrameSnapPoints();
    ASSERT_TRUE(editor->hasFrameSnapPoints());
    label->setLabelParam("point_position_0", Vec3f(-1.0f, -1.0f, 0.0f));
    label->validate();
    boxOf(label);
    EXPECT_TRUE(snapAt(Vec2d(1.52, 0.98)).snapped) << "the point the frame showed";
    EXPECT_FALSE(snapAt(Vec2d(-1.02, -0.99)).snapped) << "not yet drawn there";

    showDrawing(); // the next frame
    EXPECT_FALSE(editor->hasFrameSnapPoints());
    EXPECT_FALSE(snapAt(Vec2d(1.52, 0.98)).snapped);
    EXPECT_TRUE(snapAt(Vec2d(-1.02, -0.99)).snapped);

    // An edit of the editor drops them as well.
    editor->keepFrameSnapPoints();
    ci::ParameterMap params = label->getParameterMap();
    params["point_position_0"] = Vec3f(1.5f, 1.0f, 0.0f);
    editor->setLabelParams(label, params, true);
    EXPECT_FALSE(editor->hasFrameSnapPoints());
}

} // namespace
