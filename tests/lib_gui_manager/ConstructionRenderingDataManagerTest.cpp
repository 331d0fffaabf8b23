// The line lists the canvas draws from a lines graph: contents and order, the
// split by the active group, the group outlines, and the lazy rebuild.

#include "ConstructionRenderingDataManagerInst.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace rendering_data_test
{

using Lines = ci::geometry::LinesGraph2D;
using Vec = Lines::vec2_t;
using Positions = std::vector<Vec>;
using Manager = ci::geometry::ConstructionRenderingDataManager<Lines>;

// Counts the rebuilds: generate clears the lists (through the virtual slot)
// exactly when it converts the graph again.
class CountingManager : public Manager
{
public:
    using Manager::Manager;
    void clear() override
    {
        ++rebuilds;
        Manager::clear();
    }
    int rebuilds = 0;
};

boost::shared_ptr<Lines> emptyGraph()
{
    return boost::make_shared<Lines>(Vec(16, 16), true, true);
}

Lines::arch_t* line(Lines& graph, const Vec& a, const Vec& b)
{
    return graph.addArch(graph.addNode(a, true, 1e-9), graph.addNode(b, true, 1e-9));
}

// Groups the nodes at the given positions (all in the current group) and returns the new group's id.
int group(Lines& graph, const std::vector<Vec>& at, const Vec& min, const Vec& max)
{
    std::list<int> ids;
    for (const Vec& p : at)
        ids.push_back(graph.findClosestNode(p, 1e-9)->getID());
    int id = -1;
    EXPECT_TRUE(graph.getGroupsManager()->group(ids, min, max, id));
    return id;
}

void expectBox(const Positions& outline, const Vec& lower, const Vec& upper)
{
    ASSERT_EQ(outline.size(), 8u);
    const Vec lowerRight(upper.x, lower.y);
    const Vec upperLeft(lower.x, upper.y);
    const Vec expected[] = {lower, lowerRight, lowerRight, upper, upper, upperLeft, upperLeft, lower};
    for (std::size_t i = 0; i < 8; ++i)
    {
        EXPECT_DOUBLE_EQ(outline[i].x, expected[i].x) << "point " << i;
        EXPECT_DOUBLE_EQ(outline[i].y, expected[i].y) << "point " << i;
    }
}

TEST(ConstructionRenderingDataManagerTest, OneArchGivesItsTwoEndsInAllLinesAndActiveLines)
{
    auto graph = emptyGraph();
    line(*graph, Vec(0, 0), Vec(1, 0));
    Manager manager(graph);
    EXPECT_EQ(manager.getLinesPositions(), (Positions{Vec(0, 0), Vec(1, 0)}));
    EXPECT_EQ(manager.getActiveLinesPositions(), (Positions{Vec(0, 0), Vec(1, 0)}));
    EXPECT_TRUE(manager.getInactiveLinesPositions().empty());
    EXPECT_TRUE(manager.getGroupsPositions().empty());
}

// Inside a group, an arch with one or both ends in it is active, any other
// arch inactive; both lists keep the arch-table order.
TEST(ConstructionRenderingDataManagerTest, ListsSplitByTheActiveGroupAndOutlineItsChildGroups)
{
    auto graph = emptyGraph();
    line(*graph, Vec(0, 0), Vec(10, 4));  // inside the group
    line(*graph, Vec(20, 0), Vec(30, 0)); // outside
    line(*graph, Vec(10, 4), Vec(20, 0)); // from the group's node to an outside one
    const int id = group(*graph, {Vec(0, 0), Vec(10, 4)}, Vec(0, 0), Vec(10, 4));
    CountingManager manager(graph);

    // At the root every node is active; the group is a child of the current group.
    EXPECT_EQ(manager.getActiveLinesPositions(), manager.getLinesPositions());
    EXPECT_TRUE(manager.getInactiveLinesPositions().empty());
    expectBox(manager.getGroupsPositions(), Vec(-0.5, -0.2), Vec(10.5, 4.2));

    graph->getGroupsManager()->makeGroupCurrent(id);
    manager.invalidate();
    EXPECT_EQ(manager.getLinesPositions(),
              (Positions{Vec(0, 0), Vec(10, 4), Vec(20, 0), Vec(30, 0), Vec(10, 4), Vec(20, 0)}));
    EXPECT_EQ(manager.getActiveLinesPositions(), (Positions{Vec(0, 0), Vec(10, 4), Vec(10, 4), Vec(20, 0)}));
    EXPECT_EQ(manager.getInactiveLinesPositions(), (Positions{Vec(20, 0), Vec(30, 0)}));
    EXPECT_TRUE(manager.getGroupsPositions().empty()); // the group has no child groups
    EXPECT_EQ(manager.rebuilds, 2);
}

// The split finds the active nodes without asking the graph node by node;
// it must agree with the graph's own answer wherever the current group is,
// and for a graph whose groups hold no node at all.
TEST(ConstructionRenderingDataManagerTest, SplitAgreesWithTheGraphsActiveGroupTest)
{
    auto graph = emptyGraph();
    for (int i = 0; i < 6; ++i)
        line(*graph, Vec(i, 0), Vec(i, 1));
    line(*graph, Vec(0, 1), Vec(5, 1));
    const int outer =
        group(*graph, {Vec(0, 0), Vec(0, 1), Vec(1, 0), Vec(1, 1), Vec(2, 0)}, Vec(0, 0), Vec(2, 1));
    auto& groups = *graph->getGroupsManager();
    groups.makeGroupCurrent(outer);
    const int inner = group(*graph, {Vec(0, 0), Vec(0, 1)}, Vec(0, 0), Vec(0, 1));
    groups.makeGroupCurrent(-1);

    auto unmanaged = emptyGraph();
    unmanaged->manageGroups(false);
    line(*unmanaged, Vec(0, 0), Vec(1, 0));

    struct Case
    {
        const char* name;
        boost::shared_ptr<Lines> graph;
        int current;
    };
    for (const Case& c : {Case{"root", graph, -1}, Case{"outer group", graph, outer},
                          Case{"inner group", graph, inner}, Case{"no node in any group", unmanaged, -1}})
    {
        SCOPED_TRACE(c.name);
        c.graph->getGroupsManager()->makeGroupCurrent(c.current);
        Positions expectedActive, expectedInactive;
        for (const auto* arch : c.graph->getArches())
        {
            Positions& out = c.graph->isNodeInActiveGroup(arch->getNode1()) ||
                                     c.graph->isNodeInActiveGroup(arch->getNode2())
                                 ? expectedActive
                                 : expectedInactive;
            out.push_back(arch->getNode1()->position);
            out.push_back(arch->getNode2()->position);
        }
        Positions active = {Vec(9, 9)}, inactive = {Vec(9, 9)};
        ci::rendering::getGraph2DLinesPositions(*c.graph, active, inactive);
        EXPECT_EQ(active, expectedActive);
        EXPECT_EQ(inactive, expectedInactive);

        Manager manager(c.graph);
        EXPECT_EQ(manager.getActiveLinesPositions(), expectedActive);
        EXPECT_EQ(manager.getInactiveLinesPositions(), expectedInactive);
        EXPECT_EQ(manager.getLinesPositions().size(), 2 * c.graph->getArches().size());
    }
}

TEST(ConstructionRenderingDataManagerTest, InflateGrowsBoxesByFivePercentAndFlatSidesByATenthOfThat)
{
    struct Case
    {
        const char* name;
        Vec lower, upper, grownLower, grownUpper;
    };
    const Case cases[] = {
        {"box", Vec(0, 0), Vec(10, 4), Vec(-0.5, -0.2), Vec(10.5, 4.2)},
        {"flat box", Vec(0, 0), Vec(10, 0), Vec(-0.5, -0.05), Vec(10.5, 0.05)},
        {"thin box", Vec(2, 0), Vec(2, 20), Vec(1.9, -1), Vec(2.1, 21)},
        {"point", Vec(3, 5), Vec(3, 5), Vec(3, 5), Vec(3, 5)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vec lower = c.lower;
        Vec upper = c.upper;
        Manager::inflate(lower, upper);
        EXPECT_DOUBLE_EQ(lower.x, c.grownLower.x);
        EXPECT_DOUBLE_EQ(lower.y, c.grownLower.y);
        EXPECT_DOUBLE_EQ(upper.x, c.grownUpper.x);
        EXPECT_DOUBLE_EQ(upper.y, c.grownUpper.y);
    }

    // A flat group is outlined as that thin box.
    auto graph = emptyGraph();
    line(*graph, Vec(0, 0), Vec(10, 0));
    group(*graph, {Vec(0, 0), Vec(10, 0)}, Vec(0, 0), Vec(10, 0));
    Manager manager(graph);
    expectBox(manager.getGroupsPositions(), Vec(-0.5, -0.05), Vec(10.5, 0.05));
}

TEST(ConstructionRenderingDataManagerTest, ReadsWithoutInvalidationConvertNothing)
{
    auto graph = emptyGraph();
    line(*graph, Vec(0, 0), Vec(1, 0));
    CountingManager manager(graph);

    manager.getGroupsPositions();
    manager.getGroupsPositions();
    manager.getLinesPositions();
    manager.getActiveLinesPositions();
    manager.getInactiveLinesPositions();
    EXPECT_EQ(manager.rebuilds, 1);

    line(*graph, Vec(5, 5), Vec(6, 5));
    EXPECT_EQ(manager.getLinesPositions().size(), 2u); // not told of the change: still the old lists
    manager.invalidate();
    EXPECT_EQ(manager.getLinesPositions().size(), 4u);
    EXPECT_EQ(manager.rebuilds, 2);
}

TEST(ConstructionRenderingDataManagerTest, SetGraphRebuildsFromTheNewGraphAndNoGraphGivesEmptyLists)
{
    auto first = emptyGraph();
    line(*first, Vec(0, 0), Vec(1, 0));
    auto second = emptyGraph();
    line(*second, Vec(7, 7), Vec(8, 9));
    Manager manager(first);
    manager.getLinesPositions();

    manager.setGraph(second);
    EXPECT_EQ(manager.getGraph(), second);
    EXPECT_EQ(manager.getLinesPositions(), (Positions{Vec(7, 7), Vec(8, 9)}));

    manager.setGraph(boost::shared_ptr<Lines>());
    EXPECT_TRUE(manager.getLinesPositions().empty());
    EXPECT_TRUE(manager.getActiveLinesPositions().empty());
    EXPECT_TRUE(manager.getGroupsPositions().empty());
    EXPECT_FALSE(manager.isDirty());

    Manager unbound;
    EXPECT_TRUE(unbound.isDirty());
    EXPECT_TRUE(unbound.getInactiveLinesPositions().empty());
    EXPECT_FALSE(unbound.isDirty());
}

TEST(ConstructionRenderingDataManagerTest, LinesPositionsAppendOrReplace)
{
    auto graph = emptyGraph();
    line(*graph, Vec(0, 0), Vec(1, 0));
    line(*graph, Vec(1, 0), Vec(1, 1));
    line(*graph, Vec(1, 1), Vec(0, 0));
    const Positions held = {Vec(-1, -1), Vec(-2, -2), Vec(-3, -3), Vec(-4, -4)};

    Positions appended = held;
    ci::rendering::getGraph2DLinesPositions(*graph, appended, false);
    ASSERT_EQ(appended.size(), 10u);
    EXPECT_EQ(Positions(appended.begin(), appended.begin() + 4), held);
    EXPECT_EQ(appended[4], Vec(0, 0));
    EXPECT_EQ(appended[9], Vec(0, 0));

    Positions replaced = held;
    replaced.resize(20, Vec(9, 9));
    ci::rendering::getGraph2DLinesPositions(*graph, replaced, true);
    EXPECT_EQ(replaced, (Positions{Vec(0, 0), Vec(1, 0), Vec(1, 0), Vec(1, 1), Vec(1, 1), Vec(0, 0)}));
}

} // namespace rendering_data_test
