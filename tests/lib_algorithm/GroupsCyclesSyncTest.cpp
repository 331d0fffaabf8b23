#include "Graph2DExportKeys.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "geometry/graph2D/Graph2DGroupsManager.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "math/vec2_serialization.h"
#include "serialization/CheckedBinaryIArchive.h"

#include "../ci/algorithm_validator/TestArchive.h"
#include "../lib_core/BoostLeakPause.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/list.hpp>
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <list>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace groups_cycles_sync_test
{

using ci::AlgorithmValidator;
using ci::geometry::AreasGraph2D;
using ci::geometry::LinesGraph2D;
using Sync = ci::geometry::AreasGroupsCyclesSyncValidator;
using ElementsSync = ci::geometry::ElementsGroupsCyclesSyncValidator;
using Bind = ci::geometry::AreasGroupCycleBind;
using Holder = ci::geometry::Graph2DAlgorithmValidator;
using Vec = ci::math::vec2<double>;

std::list<Vec> rectangle(double x0, double y0, double x1, double y1, bool counterClockwise = true)
{
    if (counterClockwise)
        return {Vec(x0, y0), Vec(x1, y0), Vec(x1, y1), Vec(x0, y1)};
    return {Vec(x0, y0), Vec(x0, y1), Vec(x1, y1), Vec(x1, y0)};
}

// construction_lines -> groups_cycles_sync -> pslg_fill -> areas, the fill
// standing in as a plain graph-holding node.
struct Pipeline
{
    boost::shared_ptr<LinesGraph2D> lines = boost::make_shared<LinesGraph2D>(Vec(1, 1), true, true);
    boost::shared_ptr<AreasGraph2D> areas = boost::make_shared<AreasGraph2D>(Vec(1, 1), true);
    boost::shared_ptr<Holder> linesNode = boost::make_shared<Holder>("construction_lines", lines);
    boost::shared_ptr<Sync> sync = boost::make_shared<Sync>("groups_cycles_sync");
    boost::shared_ptr<Holder> fill = boost::make_shared<Holder>("pslg_fill", areas);
    boost::shared_ptr<Holder> areasNode = boost::make_shared<Holder>("areas", areas);

    Pipeline()
    {
        AlgorithmValidator::connect(linesNode, sync, "lines", "groups_cycles_sync");
        AlgorithmValidator::connect(sync, fill, "groups_cycles_sync", "pslg_fill");
        AlgorithmValidator::connect(fill, areasNode, "pslg_fill", "areas");
    }

    // A group of two construction nodes at the corners, made inside `parent`
    // (-1: the root); its extents are the box of its nodes.
    int group(const Vec& min, const Vec& max, int parent = -1)
    {
        auto& manager = *lines->getGroupsManager();
        manager.makeGroupCurrent(parent);
        const auto* a = lines->addNode(min, false, 0);
        const auto* b = lines->addNode(max, false, 0);
        int id = -1;
        EXPECT_TRUE(manager.group({a->getID(), b->getID()}, min, max, id));
        manager.makeGroupCurrent(-1);
        return id;
    }

    // Moves every construction node of the group's tree and updates extents.
    void moveGroup(int id, const Vec& d)
    {
        auto& manager = *lines->getGroupsManager();
        std::vector<int> ids;
        manager.getGroup(id)->getTreeNodes(ids);
        LinesGraph2D::node_list_t moved;
        for (const int n : ids)
        {
            auto* node = lines->getNodes()[n];
            node->position = Vec(node->position.x + d.x, node->position.y + d.y);
            moved.push_back(node);
            manager.invalidateExtents(n);
        }
        ASSERT_TRUE(lines->relocateNodes(moved));
        const auto& nodes = lines->getNodes();
        manager.validateExtents([&nodes](int n, Vec& out) { out = nodes[n]->position; });
    }

    AreasGraph2D::Cycle* region(const std::list<Vec>& points)
    {
        auto* cycle = areas->addCycle(points, nullptr);
        EXPECT_NE(cycle, nullptr);
        return cycle;
    }

    // A region bound through newCycle with the smallest enclosing group.
    AreasGraph2D::Cycle* boundRegion(const std::list<Vec>& points, int group = -1)
    {
        auto* cycle = region(points);
        sync->newCycle(cycle->getID(), cycle->getUniqueID(), group, true);
        return cycle;
    }

    int groupOf(const AreasGraph2D::Cycle* cycle) const
    {
        Bind bind;
        return sync->getBindByCycle(cycle->getUniqueID(), bind) ? bind.group_id : -2;
    }
};

TEST(GroupsCyclesSyncTest, NewCycleBindsToTheSmallestGroupContainingItsShrunkBox)
{
    Pipeline p;
    const int outer = p.group(Vec(0, 0), Vec(10, 10));
    const int inner = p.group(Vec(1, 1), Vec(4, 4), outer);
    const auto* exact = p.boundRegion(rectangle(1, 1, 4, 4));
    const auto* wide = p.boundRegion(rectangle(5, 5, 9, 9));
    const auto* outside = p.boundRegion(rectangle(20, 20, 21, 21));
    EXPECT_EQ(p.groupOf(exact), inner) << "a box equal to the extents is inside once shrunk";
    EXPECT_EQ(p.groupOf(wide), outer);
    EXPECT_EQ(p.groupOf(outside), -1) << "outside every drawn group: the root, whose extents cover the plane";

    Bind bind;
    ASSERT_TRUE(p.sync->getBindByCycle(exact->getUniqueID(), bind));
    EXPECT_EQ(bind.min, Vec(1, 1)) << "a bind keeps the group's extents, not the region's box";
    EXPECT_EQ(bind.max, Vec(4, 4));

    // A given group that does not contain the box: no search elsewhere.
    const auto* given = p.boundRegion(rectangle(6, 6, 7, 7), inner);
    EXPECT_EQ(p.groupOf(given), -2);
    EXPECT_TRUE(p.sync->checkConsistency());
}

TEST(GroupsCyclesSyncTest, SlotsAreStableAndReusedLastFreedFirst)
{
    Pipeline p;
    const int g = p.group(Vec(0, 0), Vec(10, 10));
    const auto* a = p.boundRegion(rectangle(1, 1, 2, 2));
    const auto* b = p.boundRegion(rectangle(3, 3, 4, 4));
    const auto* c = p.boundRegion(rectangle(5, 5, 6, 6));
    EXPECT_EQ(p.sync->getCycleToBindMap().at(b->getUniqueID()), 1);

    EXPECT_EQ(p.sync->eraseCycle(b->getID(), b->getUniqueID(), true), g);
    EXPECT_EQ(p.sync->getAvailableBindSlots().back(), 1);
    EXPECT_EQ(p.sync->eraseCycle(b->getID(), b->getUniqueID(), true), -1) << "no longer bound";
    const auto* d = p.boundRegion(rectangle(7, 7, 8, 8));
    EXPECT_EQ(p.sync->getCycleToBindMap().at(d->getUniqueID()), 1) << "the freed slot is the next one used";
    EXPECT_EQ(p.sync->getBinds().size(), 3u);

    p.sync->eraseCycle(a->getID(), a->getUniqueID(), true);
    p.sync->eraseCycle(c->getID(), c->getUniqueID(), true);
    EXPECT_TRUE(p.sync->isGroupBinded(g));
    p.sync->eraseCycle(d->getID(), d->getUniqueID(), true);
    EXPECT_FALSE(p.sync->isGroupBinded(g)) << "the group's last cycle took its entry with it";
    EXPECT_EQ(p.sync->getBinds().size(), 3u) << "the table never shrinks";
    EXPECT_TRUE(p.sync->checkConsistency());
}

TEST(GroupsCyclesSyncTest, HidingShowingAndVisibility)
{
    Pipeline p;
    const int g = p.group(Vec(0, 0), Vec(10, 10));
    const auto* a = p.boundRegion(rectangle(1, 1, 2, 2));
    const auto* b = p.boundRegion(rectangle(3, 3, 4, 4));
    ci::heat_conduction_2d::Material material;
    std::vector<Bind::segment_t> arches(2);
    const std::list<Vec> seeds{Vec(1.5, 1.5)};
    p.sync->hideGroup(g, {{a->getUniqueID(), seeds}, {b->getUniqueID(), seeds}},
                      {{a->getUniqueID(), material}, {b->getUniqueID(), material}},
                      {{a->getUniqueID(), arches}}); // b lacks arches: left visible
    EXPECT_TRUE(p.sync->isGroupVisible(g));
    p.sync->hideCycle(b->getUniqueID(), seeds, material, arches);
    EXPECT_FALSE(p.sync->isGroupVisible(g)) << "every bind hidden";
    EXPECT_TRUE(p.sync->isGroupBinded(g));

    // Showing through newCycle only clears the hidden points.
    const std::size_t slots = p.sync->getBinds().size();
    const int slot = p.sync->getCycleToBindMap().at(a->getUniqueID());
    p.sync->newCycle(a->getID(), a->getUniqueID(), -1, true);
    EXPECT_TRUE(p.sync->isGroupVisible(g));
    EXPECT_EQ(p.sync->getBinds().size(), slots);
    EXPECT_EQ(p.sync->getCycleToBindMap().at(a->getUniqueID()), slot);
    Bind bind;
    ASSERT_TRUE(p.sync->getBindByCycle(a->getUniqueID(), bind));
    EXPECT_EQ(bind.arches.size(), 2u) << "the kept arches stay in the bind";

    p.sync->unhideGroup(g);
    ASSERT_TRUE(p.sync->getBindByCycle(b->getUniqueID(), bind));
    EXPECT_FALSE(bind.isHidden());
    EXPECT_FALSE(p.sync->isGroupVisible(12345));

    std::list<int> ids{-7};
    p.sync->getBindedCycles(g, ids);
    p.sync->getBindedCycles(999, ids);
    EXPECT_EQ(ids, (std::list<int>{-7, a->getUniqueID(), b->getUniqueID()})) << "appended in ascending order";
}

TEST(GroupsCyclesSyncTest, NewGroupTakesEnclosedTopLevelCycles)
{
    Pipeline p;
    const int outer = p.group(Vec(0, 0), Vec(10, 10));
    auto* ring = p.boundRegion(rectangle(1, 1, 4, 4));
    auto* hole = p.region(rectangle(2, 2, 3, 3, false));
    p.areas->addSubcycles(ring, {hole});
    const auto* far = p.boundRegion(rectangle(6, 6, 9, 9));
    ASSERT_EQ(p.groupOf(ring), outer);

    // A subgroup drawn inside: the ring moves, the hole is skipped, the far region stays.
    const int sub = p.group(Vec(0.5, 0.5), Vec(4.5, 4.5), outer);
    p.sync->newGroup(sub);
    EXPECT_EQ(p.groupOf(ring), sub);
    EXPECT_EQ(p.groupOf(hole), -2);
    EXPECT_EQ(p.groupOf(far), outer);
    Bind bind;
    ASSERT_TRUE(p.sync->getBindByCycle(ring->getUniqueID(), bind));
    EXPECT_EQ(bind.min, Vec(0.5, 0.5));

    // A group equal to the bound group within 1e-5 takes nothing.
    const int twin = p.group(Vec(0.5, 0.5 - 5e-6), Vec(4.5, 4.5), sub);
    p.sync->newGroup(twin);
    EXPECT_EQ(p.groupOf(ring), sub);

    // A group drawn around everything binds only the unbound top-level cycles.
    const auto* loose = p.region(rectangle(12, 12, 13, 13));
    const int around = p.group(Vec(-1, -1), Vec(20, 20));
    p.sync->newGroup(around);
    EXPECT_EQ(p.groupOf(loose), around);
    EXPECT_EQ(p.groupOf(far), outer);
    EXPECT_EQ(p.groupOf(ring), sub);
    EXPECT_TRUE(p.sync->checkConsistency());

    // An id the group tree does not hold changes nothing.
    const Sync before(*p.sync);
    p.sync->newGroup(4242);
    EXPECT_EQ(p.sync->getGroupToBindMap(), before.getGroupToBindMap());
    EXPECT_EQ(p.sync->getCycleToBindMap(), before.getCycleToBindMap());
}

TEST(GroupsCyclesSyncTest, MovedGroupGivesItsShiftOnce)
{
    Pipeline p;
    const int g = p.group(Vec(0, 0), Vec(10, 10));
    const auto* a = p.boundRegion(rectangle(1, 1, 2, 2));
    const auto* loose = p.region(rectangle(20, 20, 21, 21));
    ASSERT_TRUE(p.sync->validate());
    p.moveGroup(g, Vec(1.5, 0));
    p.sync->invalidate();
    ASSERT_TRUE(p.sync->validate());
    ASSERT_EQ(p.sync->getCyclesShift().size(), p.areas->getCycles().size());
    EXPECT_EQ(p.sync->getCyclesShift()[a->getID()], Vec(1.5, 0));
    EXPECT_EQ(p.sync->getCyclesShift()[loose->getID()], Vec(0, 0));
    Bind bind;
    ASSERT_TRUE(p.sync->getBindByCycle(a->getUniqueID(), bind));
    EXPECT_EQ(bind.min, Vec(1.5, 0));
    EXPECT_EQ(bind.max, Vec(11.5, 10));
    p.sync->invalidate();
    ASSERT_TRUE(p.sync->validate());
    EXPECT_EQ(p.sync->getCyclesShift()[a->getID()], Vec(0, 0));
    EXPECT_EQ(p.sync->getRequiredSteps(), 0);
}

TEST(GroupsCyclesSyncTest, SubgroupMadeAfterAPendingParentMove)
{
    Pipeline p;
    const int parent = p.group(Vec(0, 0), Vec(10, 10));
    const auto* a = p.boundRegion(rectangle(1, 1, 2, 2));
    const auto* b = p.boundRegion(rectangle(6, 6, 9, 9));
    p.moveGroup(parent, Vec(1.5, 0)); // not yet synchronised
    // Drawn around where region a now is after the move.
    const int sub = p.group(Vec(2, 0.5), Vec(4, 3), parent);
    p.sync->newGroup(sub);
    EXPECT_EQ(p.groupOf(a), sub);
    EXPECT_EQ(p.groupOf(b), parent);
    Bind bind;
    ASSERT_TRUE(p.sync->getBindByCycle(a->getUniqueID(), bind));
    EXPECT_EQ(bind.min, Vec(0.5, 0.5)) << "the subgroup's box moved back by the pending displacement";
    EXPECT_EQ(bind.max, Vec(2.5, 3));
    p.sync->invalidate();
    ASSERT_TRUE(p.sync->validate());
    EXPECT_EQ(p.sync->getCyclesShift()[a->getID()], Vec(1.5, 0));
    EXPECT_EQ(p.sync->getCyclesShift()[b->getID()], Vec(1.5, 0));
}

TEST(GroupsCyclesSyncTest, RebindingReplacesTheEarlierBind)
{
    Pipeline p;
    const int g = p.group(Vec(0, 0), Vec(10, 10));
    const int h = p.group(Vec(20, 20), Vec(30, 30));
    const auto* a = p.boundRegion(rectangle(1, 1, 2, 2));
    p.sync->newCycle(a->getID(), a->getUniqueID(), -1, false);
    EXPECT_TRUE(p.sync->checkConsistency()) << "newCycle on a visible bind replaces it";
    EXPECT_EQ(p.sync->getBinds().size(), 1u);

    Bind moved;
    moved.group_id = h;
    moved.cycle_id = a->getUniqueID();
    p.sync->addBind(moved);
    EXPECT_TRUE(p.sync->checkConsistency()) << "addBind of a bound cycle replaces its bind";
    EXPECT_FALSE(p.sync->isGroupBinded(g));
    EXPECT_EQ(p.groupOf(a), h);

    p.sync->shiftBindByGroup(h, Vec(1, 2));
    std::vector<Sync::box_t> extents{{Vec(7, 7), Vec(8, 8)}};
    p.sync->getBindExtentsByGroup(extents);
    ASSERT_EQ(extents.size(), static_cast<std::size_t>(h) + 1);
    EXPECT_EQ(extents[h].first, Vec(DBL_MAX, DBL_MAX) + Vec(1, 2));
    for (int id = 0; id < h; ++id)
    {
        EXPECT_EQ(extents[id].first, Vec(DBL_MAX, DBL_MAX)) << "an empty box for group " << id;
        EXPECT_EQ(extents[id].second, Vec(-DBL_MAX, -DBL_MAX));
    }
}

TEST(GroupsCyclesSyncTest, CallbackRunsForEditsOnly)
{
    Pipeline p;
    const int g = p.group(Vec(0, 0), Vec(10, 10));
    int calls = 0;
    p.sync->setOperationStartingCallback([&calls] { ++calls; });
    const auto* a = p.boundRegion(rectangle(1, 1, 2, 2));
    EXPECT_EQ(calls, 1);
    p.sync->newCycle(a->getID(), a->getUniqueID(), -1, false);
    p.sync->eraseCycle(a->getID(), 999, false);
    p.sync->addBind(Bind());
    EXPECT_EQ(calls, 1);
    p.sync->eraseGroup(777);
    p.sync->shiftBindByGroup(g, Vec(0, 0));
    p.sync->unhideCycle(999);
    EXPECT_EQ(calls, 4) << "called even when nothing is found";
    ASSERT_TRUE(p.sync->validate());
    std::vector<Sync::box_t> extents;
    p.sync->getBindExtentsByGroup(extents);
    p.sync->clear();
    EXPECT_EQ(calls, 4);
}

TEST(GroupsCyclesSyncTest, CopyThenAssignmentRestoresBindsOnly)
{
    Pipeline p;
    const int g = p.group(Vec(0, 0), Vec(10, 10));
    const auto* a = p.boundRegion(rectangle(1, 1, 2, 2));
    const auto* b = p.boundRegion(rectangle(3, 3, 4, 4));
    p.moveGroup(g, Vec(1, 0));
    ASSERT_TRUE(p.sync->validate());
    int calls = 0;
    p.sync->setOperationStartingCallback([&calls] { ++calls; });
    p.sync->eraseCycle(a->getID(), a->getUniqueID(), false);

    const Sync snapshot(*p.sync);
    EXPECT_EQ(snapshot.getName(), "groups_cycles_sync") << "the copy constructor copies the base part";
    const_cast<Sync&>(snapshot).eraseGroup(123);
    EXPECT_EQ(calls, 1) << "and the callback";

    p.sync->eraseCycle(b->getID(), b->getUniqueID(), false);
    p.sync->invalidate();

    Sync other("other");
    other = snapshot;
    EXPECT_EQ(other.getName(), "other");
    other.eraseGroup(5);
    EXPECT_EQ(calls, 1) << "assignment copies no callback";

    *p.sync = snapshot;
    EXPECT_EQ(p.sync->getName(), "groups_cycles_sync");
    EXPECT_FALSE(p.sync->isValid()) << "the flags stay";
    EXPECT_EQ(p.sync->getInValidators().size(), 1u) << "the connections stay";
    EXPECT_EQ(p.sync->getCycleToBindMap(), snapshot.getCycleToBindMap());
    EXPECT_EQ(p.sync->getGroupToBindMap(), snapshot.getGroupToBindMap());
    EXPECT_EQ(p.sync->getAvailableBindSlots(), std::list<int>{0});
    EXPECT_EQ(p.sync->getCyclesShift(), snapshot.getCyclesShift());
    EXPECT_EQ(p.sync->getCyclesShift()[b->getID()], Vec(1, 0));
    p.sync->eraseGroup(5);
    EXPECT_EQ(calls, 2) << "the target keeps its own callback";
}

// Random edits on a small drawing; the indexes must describe the slot table
// after every call.
TEST(GroupsCyclesSyncTest, RandomEditsKeepTheIndexesConsistent)
{
    Pipeline p;
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> pick(0, 99);
    std::vector<int> groups{p.group(Vec(0, 0), Vec(16, 16))};
    std::vector<AreasGraph2D::Cycle*> cycles;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            cycles.push_back(p.region(rectangle(4 * i + 1, 4 * j + 1, 4 * i + 3, 4 * j + 3)));
    const auto anyCycle = [&] { return cycles[random() % cycles.size()]; };
    const auto anyGroup = [&] { return groups.empty() ? -1 : groups[random() % groups.size()]; };
    for (int step = 0; step < 4000; ++step)
    {
        const int op = pick(random);
        if (op < 8 && groups.size() < 12)
        {
            const double x = random() % 14, y = random() % 14, w = 1 + random() % 6, h = 1 + random() % 6;
            const int parent = groups.empty() ? -1 : groups[random() % groups.size()];
            auto& manager = *p.lines->getGroupsManager();
            const auto pg = manager.getGroup(parent);
            const int id = p.group(Vec(x, y), Vec(x + w, y + h), pg ? parent : -1);
            if (id >= 0)
            {
                groups.push_back(id);
                p.sync->newGroup(id);
            }
        }
        else if (op < 40)
        {
            const auto* c = anyCycle();
            p.sync->newCycle(c->getID(), c->getUniqueID(), pick(random) < 70 ? -1 : anyGroup(), true);
        }
        else if (op < 60)
        {
            const auto* c = anyCycle();
            p.sync->eraseCycle(c->getID(), c->getUniqueID(), true);
        }
        else if (op < 65)
            p.sync->eraseGroup(anyGroup());
        else if (op < 75)
            p.sync->shiftBindByGroup(anyGroup(), Vec(pick(random) / 50.0 - 1, pick(random) / 50.0 - 1));
        else if (op < 82)
        {
            const auto* c = anyCycle();
            p.sync->hideCycle(c->getUniqueID(), {Vec(1, 1)}, {}, {});
        }
        else if (op < 88)
            p.sync->unhideGroup(anyGroup());
        else if (op < 92)
        {
            if (!groups.empty())
                p.moveGroup(groups[random() % groups.size()], Vec(0.25, -0.5));
        }
        else
        {
            p.sync->invalidate();
            ASSERT_TRUE(p.sync->validate());
            ASSERT_EQ(p.sync->getCyclesShift().size(), p.areas->getCycles().size()) << "step " << step;
        }
        ASSERT_TRUE(p.sync->checkConsistency()) << "step " << step << ", operation " << op;
    }
    EXPECT_GT(p.sync->getCycleToBindMap().size(), 0u);
    EXPECT_GT(p.sync->getGroupToBindMap().size(), 1u) << "cycles reached drawn groups, not only the root";
}

// ---------------------------------------------------------------------------
// Archives

// Through a base pointer, on an unconnected copy (a connected node would take
// the whole pipeline into the archive).
template <class Node> void expectIdenticalRoundTrip(const boost::shared_ptr<Node>& node)
{
    const boost::shared_ptr<AlgorithmValidator> base = boost::make_shared<Node>(*node);
    const std::string bytes = ci::test::saveToBytes(base);
    boost::shared_ptr<AlgorithmValidator> loaded;
    ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded);
    ASSERT_TRUE(boost::dynamic_pointer_cast<Node>(loaded));
    EXPECT_EQ(ci::test::saveToBytes(loaded), bytes);
    boost::shared_ptr<AlgorithmValidator> plain;
    ci::test::loadFromBytes(bytes, plain);
    EXPECT_EQ(ci::test::saveToBytes(plain), bytes);
}

boost::shared_ptr<Sync> populatedNode(Pipeline& p)
{
    const int g = p.group(Vec(0, 0), Vec(10, 10));
    const auto* a = p.boundRegion(rectangle(1, 1, 2, 2));
    const auto* b = p.boundRegion(rectangle(3, 3, 4, 4));
    p.boundRegion(rectangle(5, 5, 6, 6));
    std::vector<Bind::segment_t> arches(1);
    p.sync->hideCycle(b->getUniqueID(), {Vec(3.5, 3.5), Vec(3.6, 3.6)}, {}, arches);
    p.sync->eraseCycle(a->getID(), a->getUniqueID(), false);
    p.moveGroup(g, Vec(0.5, 0));
    EXPECT_TRUE(p.sync->validate());
    return p.sync;
}

TEST(GroupsCyclesSyncArchiveTest, BothInstantiationsRoundTripToIdenticalBytes)
{
    Pipeline p;
    const auto node = populatedNode(p);
    const boost::shared_ptr<AlgorithmValidator> base = boost::make_shared<Sync>(*node);
    const std::string bytes = ci::test::saveToBytes(base);
    EXPECT_NE(bytes.find("graph2D_cyclic_groups_cycles_sync_validator_t"), std::string::npos);
    boost::shared_ptr<AlgorithmValidator> loaded;
    ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded);
    const auto sync = boost::dynamic_pointer_cast<Sync>(loaded);
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->getCycleToBindMap(), node->getCycleToBindMap());
    EXPECT_EQ(sync->getAvailableBindSlots(), node->getAvailableBindSlots());
    EXPECT_EQ(sync->getCyclesShift(), node->getCyclesShift());
    EXPECT_EQ(ci::test::saveToBytes(loaded), bytes);
    expectIdenticalRoundTrip(node);

    const auto elements = boost::make_shared<ElementsSync>("groups_cycles_sync");
    ci::geometry::ElementsGroupCycleBind bind;
    bind.group_id = 3;
    bind.cycle_id = 8;
    bind.hide({Vec(1, 2)}, {}, std::vector<ci::geometry::ElementsGroupCycleBind::segment_t>(2));
    elements->addBind(bind);
    const std::string elementBytes = ci::test::saveToBytes(boost::shared_ptr<AlgorithmValidator>(elements));
    EXPECT_NE(elementBytes.find("graph2D_elements_groups_cycles_sync_validator_t"), std::string::npos);
    expectIdenticalRoundTrip(elements);
}

// Binds as older versions wrote them.
struct BindV1
{
    int group_id = 4;
    int cycle_id = 9;
    Vec min{1, 2}, max{3, 4};
    std::list<Vec> hidden_contained_points;
    BindV1() { hidden_contained_points.push_back(Vec(1.5, 2.5)); }
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& group_id& cycle_id& min& max& hidden_contained_points;
    }
};
struct BindV2 : BindV1
{
    ci::heat_conduction_2d::Material material;
    template <class Archive> void serialize(Archive& ar, unsigned int version)
    {
        BindV1::serialize(ar, version);
        ar& material;
    }
};

} // namespace groups_cycles_sync_test

BOOST_CLASS_VERSION(groups_cycles_sync_test::BindV1, 1)
BOOST_CLASS_VERSION(groups_cycles_sync_test::BindV2, 2)

namespace groups_cycles_sync_test
{

TEST(GroupsCyclesSyncArchiveTest, OlderBindsLoadWithDefaultsAndNewerOnesAreRefused)
{
    for (const std::string& bytes : {ci::test::saveToBytes(BindV1()), ci::test::saveToBytes(BindV2())})
    {
        Bind bind;
        bind.arches.resize(3);
        ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, bind);
        EXPECT_EQ(bind.group_id, 4);
        EXPECT_EQ(bind.cycle_id, 9);
        EXPECT_EQ(bind.max, Vec(3, 4));
        EXPECT_EQ(bind.hidden_contained_points.size(), 1u);
        EXPECT_TRUE(bind.arches.empty());
        EXPECT_TRUE(bind.cycle_properties == ci::heat_conduction_2d::Material());
    }

    Bind current;
    std::string bytes = ci::test::saveToBytes(current, boost::archive::no_header);
    // Tracking byte, then the class version.
    ASSERT_EQ(bytes.at(1), 3);
    bytes.at(1) = 4;
    Bind loaded;
    try
    {
        ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded, boost::archive::no_header);
        FAIL() << "a newer bind must be refused";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
    }
}

TEST(GroupsCyclesSyncArchiveTest, NewerNodeIsRefused)
{
    const boost::shared_ptr<AlgorithmValidator> base = boost::make_shared<Sync>("s");
    const std::string bytes = ci::test::saveToBytes(base, boost::archive::no_header);
    const std::string key = "graph2D_cyclic_groups_cycles_sync_validator_t";
    ASSERT_EQ(ci::test::withVersionAt(bytes, key, 1, 1), bytes);
    boost::shared_ptr<AlgorithmValidator> loaded;
    const graph2d_test::BoostLeakPause pause;
    try
    {
        ci::test::loadFromBytes(ci::test::withVersionAt(bytes, key, 1, 2), loaded, boost::archive::no_header);
        FAIL() << "a newer node must be refused";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
    }
}

// Replaces the 4-byte value that follows the last occurrence of `key` (a
// cycle unique id written as a map key) with `slot`.
std::string withSlotAfterLast(std::string bytes, int key, int slot)
{
    char pattern[4];
    std::memcpy(pattern, &key, 4);
    const std::size_t at = bytes.rfind(std::string(pattern, 4));
    if (at == std::string::npos)
        return std::string();
    std::memcpy(&bytes[at + 4], &slot, 4);
    return bytes;
}

TEST(GroupsCyclesSyncArchiveTest, DamagedArchivesFailAndLeaveTheTargetAsItWas)
{
    Pipeline p;
    const auto node = populatedNode(p);
    const std::string bytes = ci::test::saveToBytes(*node);

    const auto expectRefused = [&](const std::string& damaged, bool mustFail, const char* what) {
        Pipeline q;
        populatedNode(q);
        const Sync before(*q.sync);
        const graph2d_test::BoostLeakPause pause;
        bool failed = false;
        try
        {
            ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(damaged, *q.sync);
        }
        catch (const std::runtime_error& e)
        {
            failed = true;
            const std::string text = e.what();
            EXPECT_TRUE(text == "Unsupported file format" || text == "Obsolete software") << what << ": " << text;
        }
        catch (const boost::archive::archive_exception&)
        {
            failed = true;
        }
        if (mustFail)
        {
            EXPECT_TRUE(failed) << what;
        }
        EXPECT_TRUE(q.sync->checkConsistency()) << what;
        if (failed)
        {
            EXPECT_EQ(q.sync->getCycleToBindMap(), before.getCycleToBindMap()) << what;
            EXPECT_EQ(q.sync->getGroupToBindMap(), before.getGroupToBindMap()) << what;
            EXPECT_EQ(q.sync->getAvailableBindSlots(), before.getAvailableBindSlots()) << what;
        }
    };

    // A slot outside the table, a slot the index names under another unique
    // id, and a free slot named by an index.
    const int live = node->getCycleToBindMap().rbegin()->first;
    expectRefused(withSlotAfterLast(bytes, live, 99), true, "slot outside the table");
    expectRefused(withSlotAfterLast(bytes, live, -1), true, "negative slot");
    expectRefused(withSlotAfterLast(bytes, live, node->getAvailableBindSlots().back()), true, "free slot named");
    {
        Pipeline q;
        const auto other = populatedNode(q);
        Bind stranger;
        stranger.cycle_id = 31337;
        ASSERT_TRUE(other->setBindByCycle(live, stranger));
        expectRefused(ci::test::saveToBytes(*other), true, "index under another unique id");
    }

    for (std::size_t length = 0; length < bytes.size(); length += 3)
        expectRefused(bytes.substr(0, length), true, "truncated");
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i)
    {
        std::string damaged = bytes;
        damaged[random() % damaged.size()] ^= static_cast<char>(1u << (random() % 8));
        expectRefused(damaged, false, "bit flip");
    }
}

} // namespace groups_cycles_sync_test
