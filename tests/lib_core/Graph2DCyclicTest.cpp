// Regions of the cyclic graph: adding, holes, erasing and re-inserting,
// cutting shared edges, inversion, copies and the geometric tests of cycles.

#include "Graph2DCyclicConsistency.h"
#include "Graph2DCyclicInst.h"

#include <gtest/gtest.h>

#include <boost/function.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <list>
#include <vector>

namespace graph2d_cyclic_test
{

template <class G> std::string graph_test_check(const G& graph)
{
    return graph2d_test::checkCyclicConsistency(graph);
}

using Areas = ci::geometry::AreasGraph2D;
using Elements = ci::geometry::ElementsGraph2D;
using Vec = Areas::vec2_t;
using Cycle = Areas::cycle_t;
using Arch = Areas::arch_t;
using Node = Areas::node_t;
using CycleSet = Areas::cycle_set_t;

// Gives tests access to the unique id counter.
class CounterAreas : public Areas
{
public:
    CounterAreas() : Areas(Vec(10, 10), true) {}
    void setNextUniqueCycleID(int value) { nextUniqueCycleID = value; }
};

std::list<Vec> square(double x0, double y0, double size, bool counterClockwise = true)
{
    if (counterClockwise)
        return {Vec(x0, y0), Vec(x0 + size, y0), Vec(x0 + size, y0 + size), Vec(x0, y0 + size)};
    return {Vec(x0, y0), Vec(x0, y0 + size), Vec(x0 + size, y0 + size), Vec(x0 + size, y0)};
}

std::vector<Vec> loopStarts(const Cycle* cycle)
{
    std::vector<Vec> result;
    for (const Arch* arch : cycle->getArches())
        result.push_back(arch->getNode1()->position);
    return result;
}

std::vector<int> loopIDs(const Cycle* cycle)
{
    std::vector<int> result;
    for (const Arch* arch : cycle->getArches())
        result.push_back(arch->getID());
    return result;
}

template <class C> auto archAt(C* cycle, std::size_t i)
{
    return *std::next(cycle->getArches().begin(), static_cast<long>(i));
}

bool samePoints(const std::vector<Vec>& a, const std::vector<Vec>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}

// An outer unit square with a clockwise hole (0.25, 0.25)-(0.75, 0.75).
struct SquareWithHole
{
    Areas graph{Vec(4, 4), true};
    Cycle* outer = nullptr;
    Cycle* hole = nullptr;

    SquareWithHole()
    {
        outer = graph.addCycle(square(0, 0, 1), nullptr);
        hole = graph.addCycle(square(0.25, 0.25, 0.5, false), nullptr);
        graph.addSubcycles(outer, {hole});
    }
};

TEST(Graph2DCyclicTest, SquareFromPointsMakesOneClosedLoop)
{
    for (const bool repeatFirst : {false, true})
    {
        Areas graph(Vec(4, 4), true);
        std::list<Vec> points = square(0, 0, 1);
        if (repeatFirst)
            points.push_back(Vec(0, 0));
        Cycle* cycle = graph.addCycle(points, nullptr);
        ASSERT_NE(cycle, nullptr);
        EXPECT_EQ(graph.getNodes().size(), 4u) << repeatFirst;
        EXPECT_EQ(graph.getArches().size(), 4u);
        EXPECT_EQ(cycle->getID(), 0);
        EXPECT_EQ(cycle->getUniqueID(), 0);
        EXPECT_EQ(graph.getNextUniqueCycleID(), 1);
        EXPECT_TRUE(samePoints(loopStarts(cycle), {Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}));
        EXPECT_EQ(graph.getArchAdjacencyMap().size(), 4u);
        EXPECT_EQ(graph_test_check(graph), "");
    }
}

TEST(Graph2DCyclicTest, DegenerateLoops)
{
    Areas graph(Vec(4, 4), true);
    EXPECT_EQ(graph.addCycle(std::list<Vec>{}, nullptr), nullptr);
    EXPECT_EQ(graph.addCycle(Areas::node_list_t{}, nullptr), nullptr);
    EXPECT_TRUE(graph.getCycles().empty());

    Cycle* single = graph.addCycle(std::list<Vec>{Vec(2, 2)}, nullptr);
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(single->getArches().empty());
    EXPECT_TRUE(single->contained(Vec(5, 5), Vec(6, 6)));

    Cycle* two = graph.addCycle(std::list<Vec>{Vec(0, 0), Vec(1, 0)}, nullptr);
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->getArches().size(), 2u);
    const Arch* there = two->getArches().front();
    const Arch* back = two->getArches().back();
    EXPECT_EQ(there->getNode1(), back->getNode2());
    EXPECT_EQ(there->getNode2(), back->getNode1());
    EXPECT_EQ(graph.getArchAdjacencyMap().at(there->getID()), graph.getArchAdjacencyMap().at(back->getID()));
}

TEST(Graph2DCyclicTest, NeighboursShareOneAdjacencyListAndOverlapsAreCollected)
{
    Areas graph(Vec(4, 4), true);
    Cycle* first = graph.addCycle(square(0, 0, 1), nullptr);
    CycleSet overlapped;
    // A point within the tolerance of (1, 1) reuses that node.
    Cycle* second = graph.addCycle({Vec(1, 0), Vec(2, 0), Vec(2, 1), Vec(1 + 1e-17, 1)}, &overlapped);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(overlapped.empty());
    EXPECT_EQ(graph.getNodes().size(), 6u);
    EXPECT_EQ(graph.getArches().size(), 8u);

    const Arch* shared1 = archAt(first, 1);
    const Arch* shared2 = *std::next(second->getArches().begin(), 3);
    EXPECT_EQ(shared1->getNode1(), shared2->getNode2());
    EXPECT_EQ(shared1->getNode2(), shared2->getNode1());
    const auto* list = graph.getArchAdjacencyMap().at(shared1->getID());
    EXPECT_EQ(list, graph.getArchAdjacencyMap().at(shared2->getID()));
    EXPECT_EQ(list->size(), 2u);
    EXPECT_EQ(graph_test_check(graph), "");

    Cycle* again = graph.addCycle(square(0, 0, 1), &overlapped);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(overlapped, CycleSet{first});
    for (const Arch* arch : again->getArches())
        EXPECT_GE(graph.getArchAdjacencyMap().at(arch->getID())->size(), 2u);
    EXPECT_EQ(graph_test_check(graph), "");
}

TEST(Graph2DCyclicTest, HolesAreErasedAndReinsertedWithTheirOuterCycle)
{
    SquareWithHole f;
    Areas& graph = f.graph;
    Cycle* other = graph.addCycle(square(5, 5, 1), nullptr);
    const int outerUnique = f.outer->getUniqueID();
    const int holeUnique = f.hole->getUniqueID();

    graph.eraseCycle(f.outer);
    EXPECT_EQ(graph.getCycles().size(), 1u);
    EXPECT_EQ(other->getID(), 0);
    EXPECT_EQ(graph.getNodes().size(), 4u);
    EXPECT_EQ(f.outer->getSubcycles(), Areas::cycle_list_t{f.hole});
    EXPECT_EQ(f.hole->getParent(), f.outer);
    EXPECT_EQ(graph_test_check(graph), "");

    ASSERT_TRUE(graph.addCycle(f.outer));
    EXPECT_FALSE(graph.addCycle(f.outer));
    EXPECT_EQ(graph.getCycles().size(), 3u);
    EXPECT_EQ(f.outer->getID(), 1);
    EXPECT_EQ(f.hole->getID(), 2);
    EXPECT_EQ(f.outer->getUniqueID(), outerUnique);
    EXPECT_EQ(f.hole->getUniqueID(), holeUnique);
    EXPECT_EQ(f.outer->getSubcycles(), Areas::cycle_list_t{f.hole});
    EXPECT_EQ(f.hole->getParent(), f.outer);
    EXPECT_EQ(graph.getNodes().size(), 12u);
    EXPECT_EQ(graph_test_check(graph), "");

    // Erased alone, a hole leaves its parent, and comes back into it.
    graph.eraseCycle(f.hole);
    EXPECT_TRUE(f.outer->getSubcycles().empty());
    EXPECT_EQ(graph_test_check(graph), "");
    ASSERT_TRUE(graph.addCycle(f.hole));
    EXPECT_EQ(f.outer->getSubcycles(), Areas::cycle_list_t{f.hole});

    // Erased together, the hole stays listed by its outer cycle.
    std::vector<Cycle*> both{f.hole, f.outer};
    graph.eraseCycles(both);
    EXPECT_EQ(f.outer->getSubcycles(), Areas::cycle_list_t{f.hole});
    EXPECT_EQ(graph.getCycles().size(), 1u);
    EXPECT_EQ(graph_test_check(graph), "");
}

TEST(Graph2DCyclicTest, ErasingKeepsWhatNeighboursUse)
{
    Areas graph(Vec(4, 4), true);
    Cycle* first = graph.addCycle(square(0, 0, 1), nullptr);
    Cycle* second = graph.addCycle(square(1, 0, 1), nullptr);
    Node* loose = graph.addNode(Vec(9, 9), false, 0);
    graph.eraseCycle(first);
    EXPECT_EQ(graph.getNodes().size(), 5u); // the second square's and the loose node
    EXPECT_EQ(graph.getArches().size(), 4u);
    for (const Arch* arch : second->getArches())
        EXPECT_EQ(graph.getArchAdjacencyMap().at(arch->getID())->size(), 1u);
    EXPECT_EQ(graph_test_check(graph), "");

    graph.addCycle(first);
    graph.eraseAllCycles();
    EXPECT_TRUE(graph.getCycles().empty());
    EXPECT_TRUE(graph.getArches().empty());
    EXPECT_EQ(graph.getNodes(), std::vector<Node*>{loose});
    EXPECT_TRUE(graph.getArchAdjacencyMap().empty());
    EXPECT_EQ(graph_test_check(graph), "");
}

TEST(Graph2DCyclicTest, CuttingASharedEdgeSplitsBothLoops)
{
    Areas graph(Vec(4, 4), true);
    Cycle* first = graph.addCycle(square(0, 0, 1), nullptr);
    Cycle* second = graph.addCycle(square(1, 0, 1), nullptr);
    Arch* shared = archAt(first, 1); // (1, 0) -> (1, 1)

    for (const double t : {0.0, DBL_EPSILON, 1.0, 2.0})
        EXPECT_EQ(graph.cutArch(shared, t, nullptr), nullptr) << t;
    EXPECT_EQ(graph.getNodes().size(), 6u);

    Arch* piece = nullptr;
    Node* middle = graph.cutArch(shared, 0.5, &piece);
    ASSERT_NE(middle, nullptr);
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(middle->position == Vec(1, 0.5));
    EXPECT_EQ(graph.getArches().size(), 10u);
    EXPECT_EQ(first->getArches().size(), 5u);
    EXPECT_EQ(second->getArches().size(), 5u);
    EXPECT_TRUE(samePoints(loopStarts(first), {Vec(0, 0), Vec(1, 0), Vec(1, 0.5), Vec(1, 1), Vec(0, 1)}));
    EXPECT_TRUE(samePoints(loopStarts(second), {Vec(1, 0), Vec(2, 0), Vec(2, 1), Vec(1, 1), Vec(1, 0.5)}));
    // Each half of the edge has a list of its own with one pair per region.
    const auto* lower = graph.getArchAdjacencyMap().at(archAt(first, 1)->getID());
    const auto* upper = graph.getArchAdjacencyMap().at(archAt(first, 2)->getID());
    EXPECT_NE(lower, upper);
    EXPECT_EQ(lower->size(), 2u);
    EXPECT_EQ(upper->size(), 2u);
    EXPECT_EQ(graph_test_check(graph), "");
}

TEST(Graph2DCyclicTest, CuttingAnArchOfNoRegionOnlyAddsTheNode)
{
    Areas graph(Vec(4, 4), true);
    Node* a = graph.addNode(Vec(0, 0), false, 0);
    Node* b = graph.addNode(Vec(2, 0), false, 0);
    Arch* loose = graph.addArch(a, b);
    Node* middle = graph.cutArch(loose, 1, nullptr);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(graph.getNodes().size(), 3u);
    EXPECT_EQ(graph.getArches().size(), 1u);
    EXPECT_TRUE(graph.getArchAdjacencyMap().empty());
}

TEST(Graph2DCyclicTest, InvertingTwiceIsTheIdentity)
{
    SquareWithHole f;
    f.graph.addCycle(square(1, 0, 1), nullptr);
    std::vector<std::vector<int>> ids;
    std::vector<std::vector<Vec>> starts;
    for (const Cycle* cycle : f.graph.getCycles())
    {
        ids.push_back(loopIDs(cycle));
        starts.push_back(loopStarts(cycle));
    }

    f.graph.invertAllCycles();
    EXPECT_TRUE(samePoints(loopStarts(f.outer), {Vec(0, 0), Vec(0, 1), Vec(1, 1), Vec(1, 0)}));
    EXPECT_FALSE(f.outer->contains(Vec(0.1, 0.5), 0));
    EXPECT_EQ(graph_test_check(f.graph), "");

    f.graph.invertAllCycles();
    for (std::size_t i = 0; i < f.graph.getCycles().size(); ++i)
    {
        EXPECT_EQ(loopIDs(f.graph.getCycles()[i]), ids[i]);
        EXPECT_TRUE(samePoints(loopStarts(f.graph.getCycles()[i]), starts[i]));
    }
    EXPECT_EQ(graph_test_check(f.graph), "");
}

TEST(Graph2DCyclicTest, ContainmentOfARegionWithAHole)
{
    SquareWithHole f;
    EXPECT_TRUE(f.outer->contains(Vec(0.5, 0.5), 0));
    EXPECT_TRUE(f.outer->contains(Vec(0.1, 0.5), 0));
    EXPECT_FALSE(f.outer->containsCheckSubcycles(Vec(0.5, 0.5), 0));
    EXPECT_TRUE(f.outer->containsCheckSubcycles(Vec(0.1, 0.5), 0));
    EXPECT_TRUE(f.hole->contains(Vec(0.5, 0.5), 0));

    struct BoxCase
    {
        Vec min;
        Vec max;
        bool touches;
    };
    const BoxCase cases[] = {
        {Vec(0.4, 0.4), Vec(0.6, 0.6), false}, // wholly inside the hole
        {Vec(0.1, 0.1), Vec(0.3, 0.3), true},  // inside the region
        {Vec(-1, 0.5), Vec(2, 0.6), true},     // crossed by the arches
        {Vec(-1, -1), Vec(2, 2), true},        // holds every node
        {Vec(3, 3), Vec(4, 4), false},         // far away
    };
    for (const BoxCase& c : cases)
        EXPECT_EQ(f.outer->semiContained(c.min, c.max), c.touches) << c.min.x << "," << c.min.y;

    Areas::cycle_list_t found;
    f.graph.findCycles(Vec(0.4, 0.4), Vec(0.6, 0.6), found, true);
    EXPECT_EQ(found, Areas::cycle_list_t{f.hole});
    found.clear();
    f.graph.findCycles(Vec(-1, -1), Vec(2, 2), found, false);
    EXPECT_EQ(found.size(), 2u);
}

TEST(Graph2DCyclicTest, FilteredExtents)
{
    SquareWithHole f;
    Vec min;
    Vec max;
    EXPECT_FALSE(f.graph.getFilteredExtents(min, max, [](const Cycle*) { return true; }));
    EXPECT_TRUE(min == Vec(DBL_MAX, DBL_MAX));
    EXPECT_TRUE(max == Vec(-DBL_MAX, -DBL_MAX));
    EXPECT_TRUE(f.graph.getFilteredExtents(min, max, [](const Cycle* c) { return c->isSubcycle(); }));
    EXPECT_TRUE(min == Vec(0, 0));
    EXPECT_TRUE(max == Vec(1, 1));
    EXPECT_THROW(f.graph.getFilteredExtents(min, max, boost::function<bool(const Cycle*)>()),
                 boost::bad_function_call);

    Areas::cycle_list_t found{f.hole};
    Areas empty(Vec(1, 1), true);
    empty.findCycles(Vec(-1, -1), Vec(1, 1), found, true);
    EXPECT_EQ(found.size(), 1u);
}

TEST(Graph2DCyclicTest, UniqueIDsWrapAndSurviveClear)
{
    CounterAreas graph;
    graph.setNextUniqueCycleID(INT_MAX - 1);
    EXPECT_EQ(graph.generateUniqueCycleID(), INT_MAX - 1);
    EXPECT_EQ(graph.generateUniqueCycleID(), 0);
    EXPECT_EQ(graph.getNextUniqueCycleID(), 1);
    graph.setNextUniqueCycleID(INT_MAX);
    EXPECT_EQ(graph.addCycle(square(0, 0, 1), nullptr)->getUniqueID(), 0);
    graph.clear();
    EXPECT_EQ(graph.getNextUniqueCycleID(), 1);
    EXPECT_TRUE(graph.isInited());
    EXPECT_NE(graph.addCycle(square(0, 0, 1), nullptr), nullptr);
}

TEST(Graph2DCyclicTest, CopiesKeepIdsDataHolesAndSharing)
{
    SquareWithHole f;
    Cycle* neighbour = f.graph.addCycle(square(1, 0, 1), nullptr);
    Cycle* gone = f.graph.addCycle(square(7, 7, 1), nullptr);
    f.graph.eraseCycle(gone);
    ci::heat_conduction_2d::Material brick;
    brick.m_strName = L"brick";
    brick.m_conductivity = {0.9, 0.9, 0.9};
    f.graph.updateCycle(neighbour, brick);
    f.outer->setContainedPoints({Vec(0.1, 0.1)});

    for (const bool construct : {true, false})
    {
        Areas copy(false);
        if (construct)
            copy = Areas(f.graph);
        else
            copy = f.graph;
        ASSERT_EQ(copy.getCycles().size(), 3u);
        EXPECT_EQ(graph_test_check(copy), "");
        EXPECT_FALSE(copy.isManagingGroups());
        EXPECT_EQ(copy.getNextUniqueCycleID(), f.graph.getNextUniqueCycleID());
        for (std::size_t i = 0; i < 3; ++i)
        {
            const Cycle* source = f.graph.getCycles()[i];
            const Cycle* target = copy.getCycles()[i];
            EXPECT_EQ(target->getUniqueID(), source->getUniqueID());
            EXPECT_EQ(loopIDs(target), loopIDs(source));
            EXPECT_EQ(target->getName(), source->getName());
            EXPECT_EQ(target->getContainedPoints().size(), source->getContainedPoints().size());
            EXPECT_EQ(target->getSubcycles().size(), source->getSubcycles().size());
        }
        const Cycle* outerCopy = copy.getCycles()[0];
        EXPECT_EQ(outerCopy->getSubcycles().front()->getParent(), outerCopy);
        const Arch* shared = archAt(outerCopy, 1);
        EXPECT_EQ(copy.getArchAdjacencyMap().at(shared->getID())->size(), 2u);
    }
}

TEST(Graph2DCyclicTest, AFailedAddLeavesTheGraphAsItWas)
{
    Areas graph(Vec(4, 4), true);
    graph.addCycle(square(0, 0, 1), nullptr);
    const std::size_t nodes = graph.getNodes().size();
    const std::size_t arches = graph.getArches().size();
    const int counter = graph.getNextUniqueCycleID();

    // A point the graph cannot place.
    EXPECT_EQ(graph.addCycle({Vec(5, 5), Vec(6, 5), Vec(std::nan(""), 6)}, nullptr), nullptr);
    EXPECT_EQ(graph.getNodes().size(), nodes);

    // A node of another graph in the loop.
    Areas other(Vec(4, 4), true);
    Node* foreign = other.addNode(Vec(3, 3), false, 0);
    Areas::node_list_t loop{graph.getNodes()[0], graph.getNodes()[1], foreign};
    EXPECT_EQ(graph.addCycle(loop, nullptr), nullptr);
    EXPECT_EQ(graph.getNodes().size(), nodes);
    EXPECT_EQ(graph.getArches().size(), arches);
    EXPECT_EQ(graph.getCycles().size(), 1u);
    EXPECT_GE(graph.getNextUniqueCycleID(), counter);
    EXPECT_EQ(graph_test_check(graph), "");
}

// An outer cycle whose hole cannot come back (here: it is already back on its
// own) is not added either: the call reports the failure and leaves the graph
// as it found it, the outer cycle detached with its hole still listed.
TEST(Graph2DCyclicTest, AnOuterCycleWhoseHoleCannotReturnIsNotAdded)
{
    SquareWithHole f;
    Areas& graph = f.graph;
    std::vector<Cycle*> both{f.hole, f.outer};
    graph.eraseCycles(both);
    ASSERT_TRUE(graph.addCycle(f.hole));
    const graph2d_test::GraphSnapshot<Areas> before(graph);

    EXPECT_FALSE(graph.addCycle(f.outer));
    EXPECT_FALSE(graph.hasCycle(f.outer));
    EXPECT_EQ(graph.getCycles(), std::vector<Cycle*>{f.hole});
    EXPECT_TRUE(graph2d_test::GraphSnapshot<Areas>(graph) == before);
    EXPECT_EQ(f.outer->getSubcycles(), Areas::cycle_list_t{f.hole});
    EXPECT_EQ(graph_test_check(graph), "hole 0 has a parent that is not a top-level cycle of the graph");

    // Erasing the hole on its own takes it off the outer cycle's list; the
    // outer cycle then comes back alone.
    graph.eraseCycle(f.hole);
    EXPECT_TRUE(f.outer->getSubcycles().empty());
    ASSERT_TRUE(graph.addCycle(f.outer));
    EXPECT_EQ(graph.getCycles(), std::vector<Cycle*>{f.outer});
    EXPECT_EQ(graph_test_check(graph), "");
}

TEST(Graph2DCyclicTest, ElementTypesSurviveCopiesAndReinsertion)
{
    Elements graph(Vec(4, 4), false);
    EXPECT_FALSE(graph.getDynamicQuadtrees());
    Elements::cycle_t* path = graph.addCycle(square(0, 0, 1, false), nullptr);
    EXPECT_EQ(path->type, ci::heat_conduction_2d::Element::DefaultElement);
    ci::heat_conduction_2d::Element special;
    special.type = static_cast<ci::heat_conduction_2d::Element::Type>(77);
    graph.updateCycle(path, special);
    graph.eraseCycle(path);
    ASSERT_TRUE(graph.addCycle(path));
    EXPECT_EQ(path->type, 77);

    const Elements copy(graph);
    EXPECT_TRUE(copy.getDynamicQuadtrees());
    EXPECT_EQ(copy.getCycles()[0]->type, 77);
    EXPECT_EQ(graph_test_check(copy), "");
}

} // namespace graph2d_cyclic_test
