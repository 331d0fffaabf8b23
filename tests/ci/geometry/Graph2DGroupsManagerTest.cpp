#include "geometry/graph2D/Graph2DGroupsManager.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <list>
#include <map>
#include <set>
#include <vector>

namespace
{

using ci::geometry::Graph2DGroup;
using ci::geometry::Graph2DGroupsManager;
using GroupVec = ci::math::vec2<double>;

const GroupVec kNoMin(0, 0);
const GroupVec kNoMax(0, 0);

// A manager whose root holds the node ids 0 .. count-1.
Graph2DGroupsManager managerWithNodes(int count)
{
    Graph2DGroupsManager manager;
    for (int i = 0; i < count; ++i)
        manager.addNode(i);
    return manager;
}

// Groups the nodes 0, 1 and 2 as `outer` and, inside it, 1 and 2 as `inner`;
// `outer` is the current group afterwards.
void groupNested(Graph2DGroupsManager& manager, int& outer, int& inner)
{
    ASSERT_TRUE(manager.group({0, 1, 2}, kNoMin, kNoMax, outer));
    manager.makeGroupCurrent(outer);
    ASSERT_TRUE(manager.group({1, 2}, kNoMin, kNoMax, inner));
}

std::set<int> idsOf(const Graph2DGroup::ptr& group)
{
    return std::set<int>(group->getNodes().begin(), group->getNodes().end());
}

// Every id in at most one group, parent links matching the children lists.
void expectConsistentTree(const Graph2DGroupsManager& manager)
{
    std::vector<Graph2DGroup::ptr> groups;
    manager.getGroups(groups);
    std::map<int, int> holders;
    bool currentInTree = false;
    for (const auto& g : groups)
    {
        currentInTree = currentInTree || g == manager.getCurrentGroup();
        for (int id : g->getNodes())
            EXPECT_EQ(++holders[id], 1) << "node id " << id << " held twice";
        for (const auto& child : g->getChildren())
            EXPECT_EQ(child->getParent(), g);
    }
    EXPECT_TRUE(currentInTree);
    EXPECT_FALSE(manager.getRootGroup()->getParent());
}

TEST(Graph2DGroupsManagerTest, GroupIdsAreTheSmallestFreeOnes)
{
    Graph2DGroupsManager manager = managerWithNodes(6);
    int id = -5;
    EXPECT_FALSE(manager.group({1}, kNoMin, kNoMax, id));
    EXPECT_EQ(id, -5);
    ASSERT_TRUE(manager.group({0, 1}, kNoMin, kNoMax, id));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(idsOf(manager.getGroup(0)), (std::set<int>{0, 1}));
    EXPECT_EQ(idsOf(manager.getRootGroup()), (std::set<int>{2, 3, 4, 5}));
    ASSERT_TRUE(manager.group({2, 3}, kNoMin, kNoMax, id));
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(manager.ungroup(0));
    EXPECT_EQ(idsOf(manager.getRootGroup()), (std::set<int>{0, 1, 4, 5}));
    ASSERT_TRUE(manager.group({4, 5}, kNoMin, kNoMax, id));
    EXPECT_EQ(id, 0);
    expectConsistentTree(manager);
}

TEST(Graph2DGroupsManagerTest, GroupingAllNodesIsRefusedOnlyBelowTheRoot)
{
    Graph2DGroupsManager manager = managerWithNodes(4);
    EXPECT_TRUE(manager.canGroup({0, 1, 2, 3}));
    int id = -1;
    ASSERT_TRUE(manager.group({0, 1, 2}, kNoMin, kNoMax, id));
    manager.makeGroupCurrent(id);
    EXPECT_FALSE(manager.canGroup({0, 1, 2}));
    EXPECT_TRUE(manager.canGroup({0, 1}));
    EXPECT_FALSE(manager.group({0, 1, 2}, kNoMin, kNoMax, id));
}

TEST(Graph2DGroupsManagerTest, GroupingSubgroupsNeedsTwoButNotAll)
{
    // Current group G holds no nodes of its own and three sub-groups.
    Graph2DGroupsManager manager = managerWithNodes(6);
    int id = -1;
    ASSERT_TRUE(manager.group({0, 1, 2, 3, 4, 5}, kNoMin, kNoMax, id));
    const int gId = id;
    manager.makeGroupCurrent(gId);
    ASSERT_TRUE(manager.group({0, 1}, kNoMin, kNoMax, id));
    const int a = id;
    ASSERT_TRUE(manager.group({2, 3}, kNoMin, kNoMax, id));
    const int b = id;
    ASSERT_TRUE(manager.group({4, 5}, kNoMin, kNoMax, id));
    ASSERT_TRUE(manager.getGroup(gId)->getNodes().empty());

    struct Case
    {
        std::list<int> selection;
        bool accepted;
    };
    const Case cases[] = {
        {{0, 1}, false},    // one sub-group only
        {{0}, false},       // one sub-group only
        {{0, 2}, true},     // two sub-groups
        {{0, 2, 4}, false}, // all three: the new group would equal G
        {{99, 0, 2}, true}, // ids held nowhere are ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.canGroup(c.selection), c.accepted);

    ASSERT_TRUE(manager.group({1, 3}, kNoMin, kNoMax, id));
    const auto formed = manager.getGroup(id);
    ASSERT_EQ(formed->getChildren().size(), 2u);
    // The moved sub-groups keep their order.
    EXPECT_EQ(formed->getChildren()[0]->getID(), a);
    EXPECT_EQ(formed->getChildren()[1]->getID(), b);
    EXPECT_EQ(manager.getGroup(gId)->getChildren().size(), 2u);
    EXPECT_EQ(manager.getCurrentGroup()->getID(), gId);
    expectConsistentTree(manager);
}

TEST(Graph2DGroupsManagerTest, RemovingTheLastNodeErasesEmptyAncestors)
{
    Graph2DGroupsManager manager = managerWithNodes(5);
    int outer = -1;
    int inner = -1;
    ASSERT_NO_FATAL_FAILURE(groupNested(manager, outer, inner));
    manager.makeGroupCurrent(inner);
    // The outer group holds 0 directly; after 0 goes, it holds only the inner group.
    manager.makeGroupCurrent(outer);
    manager.removeNode(0);
    ASSERT_TRUE(manager.getGroup(outer));
    manager.makeGroupCurrent(inner);
    manager.removeNode(1);
    EXPECT_TRUE(manager.getGroup(inner));
    manager.removeNode(2);
    // Inner and outer are erased; the root (parent of the last erased) is current.
    EXPECT_FALSE(manager.getGroup(inner));
    EXPECT_FALSE(manager.getGroup(outer));
    EXPECT_EQ(manager.getCurrentGroup(), manager.getRootGroup());
    EXPECT_TRUE(manager.empty());

    // Without auto-erase the emptied group stays.
    Graph2DGroupsManager keep = managerWithNodes(3);
    keep.setAutoEraseEmptyGroups(false);
    int g = -1;
    ASSERT_TRUE(keep.group({0, 1}, kNoMin, kNoMax, g));
    keep.makeGroupCurrent(g);
    keep.removeNode(0);
    keep.removeNode(1);
    EXPECT_TRUE(keep.getGroup(g));
    EXPECT_EQ(keep.getCurrentGroup()->getID(), g);
}

TEST(Graph2DGroupsManagerTest, RemovingANodeOutsideTheCurrentGroupStillRemovesIt)
{
    // A node in another branch of the tree: its id must not linger, or a
    // later renumbering would put one id into two groups.
    Graph2DGroupsManager manager = managerWithNodes(6);
    int a = -1;
    int b = -1;
    ASSERT_TRUE(manager.group({0, 1}, kNoMin, kNoMax, a));
    ASSERT_TRUE(manager.group({2, 3}, kNoMin, kNoMax, b));
    manager.makeGroupCurrent(a);
    manager.removeNode(2);
    EXPECT_EQ(manager.getGroupByNode(2), -1);
    EXPECT_EQ(manager.getCurrentGroup()->getID(), a);
    manager.removeNode(3); // empties b, which is erased; the current group stays
    EXPECT_FALSE(manager.getGroup(b));
    EXPECT_EQ(manager.getCurrentGroup()->getID(), a);
    // Renumbering the last node (5) into the freed id 2.
    manager.changeNodeID(5, 2);
    expectConsistentTree(manager);
}

TEST(Graph2DGroupsManagerTest, EnteringByNodeGoesOneLevelAtATime)
{
    Graph2DGroupsManager manager = managerWithNodes(4);
    int outer = -1;
    int inner = -1;
    ASSERT_NO_FATAL_FAILURE(groupNested(manager, outer, inner));
    manager.makeGroupCurrent(-1);
    ASSERT_EQ(manager.getCurrentGroup(), manager.getRootGroup());

    EXPECT_EQ(manager.makeGroupCurrentByNode(2, false), -1);
    EXPECT_EQ(manager.getCurrentGroup(), manager.getRootGroup());
    EXPECT_EQ(manager.makeGroupCurrentByNode(2, true), outer);
    EXPECT_EQ(manager.makeGroupCurrentByNode(2, true), inner);
    EXPECT_EQ(manager.makeGroupCurrentByNode(2, true), inner);
    // A node in no descendant of the current group: nothing changes.
    EXPECT_EQ(manager.makeGroupCurrentByNode(3, true), -1);
    EXPECT_EQ(manager.getCurrentGroup()->getID(), inner);
    EXPECT_EQ(manager.makeParentGroupCurrent(), outer);
    EXPECT_EQ(manager.makeParentGroupCurrent(), -1);
    EXPECT_EQ(manager.makeParentGroupCurrent(), -1);
}

TEST(Graph2DGroupsManagerTest, FixNodeIDsTrimsEveryGroup)
{
    Graph2DGroupsManager manager = managerWithNodes(10);
    int outer = -1;
    ASSERT_TRUE(manager.group({0, 1, 6, 7}, kNoMin, kNoMax, outer));
    manager.makeGroupCurrent(outer);
    int inner = -1;
    // outer's own ids (0, 1) stay below the limit; inner holds 6 and 7.
    ASSERT_TRUE(manager.group({6, 7}, kNoMin, kNoMax, inner));
    manager.fixNodeIDs(4);
    EXPECT_EQ(idsOf(manager.getGroup(outer)), (std::set<int>{0, 1}));
    EXPECT_TRUE(manager.getGroup(inner)->getNodes().empty());
    EXPECT_EQ(idsOf(manager.getRootGroup()), (std::set<int>{2, 3, 4}));
}

TEST(Graph2DGroupsManagerTest, ExtentsAreRecomputedFromNodePositions)
{
    // Node i lies at (i, 2i).
    const auto position = [](int id, GroupVec& p) { p = GroupVec(id, 2.0 * id); };
    Graph2DGroupsManager manager = managerWithNodes(8);
    int outer = -1;
    ASSERT_TRUE(manager.group({1, 2, 5}, kNoMin, kNoMax, outer));
    manager.makeGroupCurrent(outer);
    int inner = -1;
    ASSERT_TRUE(manager.group({2, 5}, kNoMin, kNoMax, inner));
    manager.makeGroupCurrent(-1);
    manager.getGroup(inner)->invalidateExtents();
    manager.validateExtents(position);

    const auto root = manager.getRootGroup();
    EXPECT_EQ(root->getMin(), GroupVec(-DBL_MAX, -DBL_MAX));
    EXPECT_EQ(root->getMax(), GroupVec(DBL_MAX, DBL_MAX));
    EXPECT_EQ(manager.getGroup(inner)->getMin(), GroupVec(2, 4));
    EXPECT_EQ(manager.getGroup(inner)->getMax(), GroupVec(5, 10));
    // The outer box is its own node (1, 2) joined with the inner box.
    EXPECT_EQ(manager.getGroup(outer)->getMin(), GroupVec(1, 2));
    EXPECT_EQ(manager.getGroup(outer)->getMax(), GroupVec(5, 10));
    EXPECT_FALSE(manager.getGroup(outer)->isExtentsDirty());

    EXPECT_EQ(manager.findSmallestGroupContaining(GroupVec(3, 5), GroupVec(4, 6)), manager.getGroup(inner));
    EXPECT_EQ(manager.findSmallestGroupContaining(GroupVec(1.5, 3), GroupVec(4, 6)), manager.getGroup(outer));
    EXPECT_EQ(manager.findSmallestGroupContaining(GroupVec(-100, 0), GroupVec(0, 1)), root);

    // An empty sub-group adds nothing to its parent's box.
    manager.addChildToGroup(manager.getGroup(outer));
    manager.getGroup(outer)->invalidateExtents();
    manager.validateExtents(position);
    EXPECT_EQ(manager.getGroup(outer)->getMin(), GroupVec(1, 2));
    EXPECT_EQ(manager.getGroup(outer)->getMax(), GroupVec(5, 10));
}

TEST(Graph2DGroupsManagerTest, SwappingIdsExchangesTheirGroups)
{
    Graph2DGroupsManager manager = managerWithNodes(4);
    int g = -1;
    ASSERT_TRUE(manager.group({0, 1}, kNoMin, kNoMax, g));
    manager.validateExtents([](int, GroupVec& p) { p = GroupVec(0, 0); });
    manager.swapNodeIDs(0, 1);
    EXPECT_EQ(idsOf(manager.getGroup(g)), (std::set<int>{0, 1}));
    EXPECT_TRUE(manager.getGroup(g)->isExtentsDirty());
    manager.swapNodeIDs(0, 2);
    EXPECT_EQ(idsOf(manager.getGroup(g)), (std::set<int>{1, 2}));
    EXPECT_EQ(idsOf(manager.getRootGroup()), (std::set<int>{0, 3}));
    manager.swapNodeIDs(0, 42); // 42 is held nowhere: nothing happens
    EXPECT_EQ(idsOf(manager.getRootGroup()), (std::set<int>{0, 3}));
}

TEST(Graph2DGroupsManagerTest, UngroupingKeepsTheCurrentGroupInTheTree)
{
    Graph2DGroupsManager manager = managerWithNodes(6);
    int outer = -1;
    ASSERT_TRUE(manager.group({0, 1, 2, 3}, kNoMin, kNoMax, outer));
    manager.makeGroupCurrent(outer);
    int inner = -1;
    ASSERT_TRUE(manager.group({2, 3}, kNoMin, kNoMax, inner));
    manager.makeGroupCurrent(inner);

    // Ungrouping the current group by id: its parent takes over.
    ASSERT_TRUE(manager.ungroup(inner));
    EXPECT_EQ(manager.getCurrentGroup()->getID(), outer);
    EXPECT_EQ(idsOf(manager.getGroup(outer)), (std::set<int>{0, 1, 2, 3}));
    EXPECT_FALSE(manager.ungroup(-1));
    EXPECT_FALSE(manager.ungroup(77));

    ASSERT_TRUE(manager.ungroup());
    EXPECT_EQ(manager.getCurrentGroup(), manager.getRootGroup());
    EXPECT_FALSE(manager.ungroup());
    EXPECT_EQ(idsOf(manager.getRootGroup()), (std::set<int>{0, 1, 2, 3, 4, 5}));
    expectConsistentTree(manager);
}

TEST(Graph2DGroupsManagerTest, CopiesAreDeepAndKeepTheCurrentGroup)
{
    Graph2DGroupsManager manager = managerWithNodes(6);
    int outer = -1;
    int inner = -1;
    ASSERT_NO_FATAL_FAILURE(groupNested(manager, outer, inner));
    manager.getGroup(inner)->setName("window frame");
    manager.makeGroupCurrent(inner);
    manager.setAutoEraseEmptyGroups(false);

    Graph2DGroupsManager copy(manager);
    EXPECT_EQ(copy.getCurrentGroup()->getID(), inner);
    EXPECT_EQ(copy.getGroup(inner)->getName(), "window frame");
    EXPECT_FALSE(copy.getAutoEraseEmptyGroups());
    EXPECT_NE(copy.getGroup(inner), manager.getGroup(inner));
    expectConsistentTree(copy);

    // Assignment keeps the target's root object.
    Graph2DGroupsManager target;
    const auto targetRoot = target.getRootGroup();
    target = manager;
    EXPECT_EQ(target.getRootGroup(), targetRoot);
    EXPECT_EQ(idsOf(target.getGroup(inner)), (std::set<int>{1, 2}));

    copy.removeNode(1);
    EXPECT_EQ(idsOf(manager.getGroup(inner)), (std::set<int>{1, 2}));

    // Assigning a group from one of its own descendants.
    Graph2DGroupsManager self = managerWithNodes(4);
    int g = -1;
    ASSERT_TRUE(self.group({0, 1}, kNoMin, kNoMax, g));
    const auto child = self.getGroup(g);
    *self.getRootGroup() = *child;
    EXPECT_EQ(idsOf(self.getRootGroup()), (std::set<int>{0, 1}));
    EXPECT_TRUE(self.getRootGroup()->getChildren().empty());
}

TEST(Graph2DGroupsManagerTest, EmptyGroupsAreListedChildrenFirst)
{
    Graph2DGroupsManager manager = managerWithNodes(2);
    const auto a = manager.addChildToCurrentGroup();
    const auto b = manager.addChildToGroup(a);
    EXPECT_EQ(a->getID(), 0);
    EXPECT_EQ(b->getID(), 1);
    std::vector<Graph2DGroup::ptr> empty;
    manager.getEmptyGroups(empty);
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[0], b);
    EXPECT_EQ(empty[1], a);

    Graph2DGroupsManager bare;
    bare.addChildToCurrentGroup();
    empty.clear();
    bare.getEmptyGroups(empty);
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty.back(), bare.getRootGroup());

    std::vector<Graph2DGroup::ptr> all;
    manager.getGroups(all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], manager.getRootGroup());
    EXPECT_EQ(all[2], b);
    std::set<int> used;
    manager.getUsedGroupIDs(used, manager.getRootGroup());
    EXPECT_EQ(used, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(manager.findNewGroupID(), 2);
}

TEST(Graph2DGroupsManagerTest, ClearAndInitResetTheTree)
{
    Graph2DGroupsManager manager = managerWithNodes(3);
    int g = -1;
    ASSERT_TRUE(manager.group({0, 1}, kNoMin, kNoMax, g));
    manager.makeGroupCurrent(g);
    manager.init();
    EXPECT_EQ(manager.getCurrentGroup(), manager.getRootGroup());
    manager.setAutoEraseEmptyGroups(false);
    manager.clear();
    EXPECT_TRUE(manager.empty());
    EXPECT_TRUE(manager.getRootGroup()->getNodes().empty());
    EXPECT_FALSE(manager.getAutoEraseEmptyGroups());
    EXPECT_EQ(manager.computeAllocatedMemory(), 16u);
}

} // namespace
