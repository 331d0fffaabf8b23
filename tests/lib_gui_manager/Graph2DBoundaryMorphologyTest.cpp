// The boundary morphology on boundary graphs built in code: the contact and
// usage counts of a full computation, their incremental update after an
// arch's id changed, and the readers. The incremental tables must always be
// those a full computation gives for the ids the graph carries now.

#include "Graph2DBoundaryGUIManagerInst.h"

#include "heat_conduction_2d/ConnectedBoundaries.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <list>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace gui_manager_test
{
namespace
{

using Graph = ci::geometry::BoundaryGraph2D;
using Morphology = ci::geometry::BoundaryMorphology2D;
using Vec = Graph::vec2_t;

// A unit square region; its four arches are reached by side.
struct Square
{
    boost::shared_ptr<Graph> graph = boost::make_shared<Graph>();

    Square()
    {
        const std::list<Vec> corners{Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)};
        EXPECT_NE(graph->addCycle(corners, nullptr), nullptr);
        EXPECT_EQ(graph->getArches().size(), 4u);
    }

    // The arch index of a side: "bottom", "right", "top", "left".
    int side(const std::string& name) const
    {
        const std::pair<Vec, Vec> ends = name == "bottom"  ? std::make_pair(Vec(0, 0), Vec(1, 0))
                                         : name == "right" ? std::make_pair(Vec(1, 0), Vec(1, 1))
                                         : name == "top"   ? std::make_pair(Vec(1, 1), Vec(0, 1))
                                                           : std::make_pair(Vec(0, 1), Vec(0, 0));
        for (const auto* arch : graph->getArches())
        {
            const Vec a = arch->getNode1()->position, b = arch->getNode2()->position;
            if ((a == ends.first && b == ends.second) || (a == ends.second && b == ends.first))
                return arch->getID();
        }
        ADD_FAILURE() << "no side " << name;
        return -1;
    }

    void set(const std::string& name, int id) { graph->getArches()[side(name)]->boundaryID = id; }

    // Changes the side's id and tells the morphology, as an editor does.
    bool change(Morphology& morphology, const std::string& name, int id)
    {
        const int index = side(name);
        const int old = graph->getArches()[index]->boundaryID;
        graph->getArches()[index]->boundaryID = id;
        return morphology.elementChanged(index, old, id);
    }
};

constexpr int kLargestID = 6;

// The tables of a full computation, read for ids -1 to kLargestID + 1.
struct Answers
{
    std::vector<std::vector<int>> counts;
    std::vector<int> usage;
    std::set<std::pair<int, int>> touching;
    std::set<int> used;

    bool operator==(const Answers& o) const { return counts == o.counts && usage == o.usage; }
};

Answers read(Morphology& morphology)
{
    Answers a;
    for (int i = -1; i <= kLargestID + 1; ++i)
    {
        a.usage.push_back(morphology.getUsageCount(i));
        if (morphology.used(i))
            a.used.insert(i);
        a.counts.emplace_back();
        for (int j = -1; j <= kLargestID + 1; ++j)
        {
            a.counts.back().push_back(morphology.getNeighbourCount(i, j));
            if (morphology.touching(i, j))
                a.touching.emplace(i, j);
        }
    }
    return a;
}

Answers fullComputation(const boost::shared_ptr<Graph>& graph)
{
    Morphology fresh(graph);
    return read(fresh);
}

TEST(Graph2DBoundaryMorphologyTest, TwoConditionsSharingANodeTouchAndAreUsed)
{
    Square s;
    s.set("bottom", 1);
    s.set("right", 2);
    Morphology m(s.graph);
    EXPECT_FALSE(m.isValidated());
    EXPECT_FALSE(m.isChanged());
    EXPECT_TRUE(m.validate());
    EXPECT_FALSE(m.validate());
    // Met from both arches: 2 per contact.
    EXPECT_EQ(m.getNeighbourCount(1, 2), 2);
    EXPECT_EQ(m.getNeighbourCount(2, 1), 2);
    EXPECT_EQ(m.getUsageCount(1), 1);
    EXPECT_EQ(m.getUsageCount(2), 1);
    EXPECT_TRUE(m.touching(1, 2));
    EXPECT_TRUE(m.touching(2, 1));
    EXPECT_TRUE(m.used(1));

    struct Query
    {
        int i, j;
    };
    for (const Query q : {Query{1, 1}, Query{5, 0}, Query{0, 5}, Query{-1, 1}, Query{1, -1}, Query{-1, -1}})
        EXPECT_FALSE(m.touching(q.i, q.j)) << q.i << ", " << q.j;
    for (int id : {-1, 0, 3, 99})
        EXPECT_FALSE(m.used(id)) << id;
}

TEST(Graph2DBoundaryMorphologyTest, EqualIdsChangeNothingEvenBeforeValidation)
{
    Square s;
    s.set("bottom", 2);
    Morphology m(s.graph);
    EXPECT_FALSE(m.elementChanged(s.side("bottom"), 2, 2));
    EXPECT_FALSE(m.isValidated());
    EXPECT_FALSE(m.isChanged());
    EXPECT_TRUE(m.getUsageCounts().empty());
}

TEST(Graph2DBoundaryMorphologyTest, FirstChangeAfterAResetComputesInFull)
{
    Square s;
    s.set("bottom", 1);
    Morphology m(s.graph);
    m.validate();
    m.reset();
    EXPECT_TRUE(m.isChanged());
    EXPECT_FALSE(m.isValidated());
    EXPECT_TRUE(m.getNeighbourCounts().empty());
    m.clearChanged();

    EXPECT_TRUE(s.change(m, "right", 2));
    EXPECT_TRUE(m.isValidated());
    EXPECT_TRUE(m.isChanged());
    // The new id was already in the graph: counted once, not twice.
    EXPECT_EQ(read(m), fullComputation(s.graph));
    EXPECT_EQ(m.getUsageCount(2), 1);
}

// Each row: ids of the four sides, validated, then one side changes.
TEST(Graph2DBoundaryMorphologyTest, IncrementalChangesGiveTheFullComputation)
{
    struct Row
    {
        const char* name;
        int bottom, right, top, left;
        const char* side;
        int newID;
        bool changed;
        std::vector<std::pair<int, int>> touching;
        std::vector<std::pair<int, int>> apart;
    };
    const Row rows[] = {
        // Right's neighbours: bottom (1) at one end, top (none) at the other.
        {"assigning beside 1 and none", 1, -1, -1, -1, "right", 3, true, {{3, 1}, {1, 3}}, {{3, 3}}},
        // A full computation counts each contact twice; moving only one count
        // would leave 1 and 2 touching.
        {"reassigning away from a touching pair", 1, 2, -1, -1, "right", 4, true, {{1, 4}}, {{1, 2}, {2, 4}}},
        {"unassigning one of a touching pair", 1, 2, -1, -1, "right", -1, true, {}, {{1, 2}}},
        // 1 and 2 touch before (right with top) and after (bottom with right),
        // and both stay in use: nothing appeared or disappeared.
        {"a contact moved between the same two conditions", 1, 1, 2, -1, "right", 2, false, {{1, 2}}, {}},
        {"a second contact of a pair that touches already", 1, -1, 2, 1, "right", 1, false, {{1, 2}}, {}},
        {"the last arch of a condition", 1, 3, -1, -1, "right", 1, true, {}, {{1, 3}}},
        {"every side one condition", 1, 1, 1, -1, "left", 1, false, {}, {{1, 1}}},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        Square s;
        s.set("bottom", r.bottom);
        s.set("right", r.right);
        s.set("top", r.top);
        s.set("left", r.left);
        Morphology m(s.graph);
        m.validate();
        m.clearChanged();

        EXPECT_EQ(s.change(m, r.side, r.newID), r.changed);
        EXPECT_EQ(m.isChanged(), r.changed);
        EXPECT_EQ(read(m), fullComputation(s.graph));
        for (const auto& [i, j] : r.touching)
            EXPECT_TRUE(m.touching(i, j)) << i << ", " << j;
        for (const auto& [i, j] : r.apart)
            EXPECT_FALSE(m.touching(i, j)) << i << ", " << j;
        EXPECT_EQ(m.used(r.newID), r.newID >= 0);
    }
}

TEST(Graph2DBoundaryMorphologyTest, NeighbourIDsAtTheTwoEnds)
{
    Square s;
    s.set("bottom", 1);
    s.set("top", 2);
    int atStart = 0, atEnd = 0;
    const int right = s.side("right");
    ci::heat_conduction_2d::getArchNeighboursBoundaryID(*s.graph, right, atStart, atEnd);
    const bool startsAtBottom = s.graph->getArches()[right]->getNode1()->position == Vec(1, 0);
    EXPECT_EQ(atStart, startsAtBottom ? 1 : 2);
    EXPECT_EQ(atEnd, startsAtBottom ? 2 : 1);

    // The left side's ends: top (2) and bottom (1); the bottom's ends: left
    // (none) and right (none).
    s.set("left", -1);
    ci::heat_conduction_2d::getArchNeighboursBoundaryID(*s.graph, s.side("bottom"), atStart, atEnd);
    EXPECT_EQ(atStart, -1);
    EXPECT_EQ(atEnd, -1);
    ci::heat_conduction_2d::getArchNeighboursBoundaryID(*s.graph, 99, atStart, atEnd);
    EXPECT_EQ(atStart, -1);
    EXPECT_EQ(atEnd, -1);
}

// Random lattices with straight and diagonal arches (nodes joining up to
// eight arches), random ids, then random assignments, reassignments and
// unassignments, with an occasional reset as undo and redo do. After every
// change the tables equal those of a fresh full computation, and the result
// says whether a relation or a usage appeared or disappeared.
TEST(Graph2DBoundaryMorphologyTest, RandomEditsMatchAFullComputation)
{
    std::mt19937 rng(20261218);
    const auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };

    for (int trial = 0; trial < 40; ++trial)
    {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const auto graph = boost::make_shared<Graph>();
        const int w = uniform(2, 6), h = uniform(2, 6);
        std::vector<Graph::node_t*> nodes;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                nodes.push_back(graph->addNode(Vec(i, j), false, 0.0));
        const auto at = [&](int i, int j) { return nodes[static_cast<std::size_t>(j * w + i)]; };
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
            {
                if (i + 1 < w && chance(0.8))
                    graph->addArch(at(i, j), at(i + 1, j));
                if (j + 1 < h && chance(0.8))
                    graph->addArch(at(i, j + 1), at(i, j));
                if (i + 1 < w && j + 1 < h && chance(0.4))
                {
                    if (chance(0.5))
                        graph->addArch(at(i, j), at(i + 1, j + 1));
                    else
                        graph->addArch(at(i + 1, j), at(i, j + 1));
                }
            }
        const int arches = static_cast<int>(graph->getArches().size());
        if (arches == 0)
            continue;
        for (auto* arch : graph->getArches())
            arch->boundaryID = chance(0.5) ? -1 : uniform(0, kLargestID);

        Morphology m(graph);
        if (chance(0.5))
            m.validate();
        for (int step = 0; step < 80; ++step)
        {
            if (chance(0.05))
                m.reset();
            const bool fullNext = !m.isValidated();
            const Answers before = fullComputation(graph);
            auto* arch = graph->getArches()[static_cast<std::size_t>(uniform(0, arches - 1))];
            const int old = arch->boundaryID;
            const int id = chance(0.25) ? -1 : uniform(0, kLargestID);
            arch->boundaryID = id;
            m.clearChanged();
            const bool changed = m.elementChanged(arch->getID(), old, id);

            const Answers after = fullComputation(graph);
            const Answers incremental = read(m);
            ASSERT_EQ(incremental, after)
                << "step " << step << ": arch " << arch->getID() << " " << old << " -> " << id;
            EXPECT_EQ(incremental.touching, after.touching);
            EXPECT_EQ(incremental.used, after.used);
            const bool relationsChanged = before.touching != after.touching || before.used != after.used;
            EXPECT_EQ(changed, old != id && (fullNext || relationsChanged)) << "step " << step;
            EXPECT_EQ(m.isChanged(), changed);
        }
    }
}

} // namespace
} // namespace gui_manager_test
