// The region fill reads only the part of the drawing near its point: the
// walks' start arches come ring by ring from the spatial indices, the hole
// search looks only at nodes in the outline's box, and the replaced areas are
// looked for along a ray. On random planar drawings with nested rings, trees
// and free parts inside and outside the regions, the results must equal, bit
// for bit, those of a plain scan over the whole graph.

#include "LinesDrawing.h"
#include "PSLGFillAlgorithmValidatorInst.h"
#include "RegionSearchInst.h"
#include "RegionShapes.h"

#include <gtest/gtest.h>

#include <boost/function.hpp>

#include <cmath>
#include <limits>
#include <list>
#include <random>
#include <string>
#include <vector>

namespace flood_fill_nearby_test
{

using region_search_test::Arch;
using region_search_test::describe;
using region_search_test::Graph;
using region_search_test::LinesDrawing;
using region_search_test::Node;
using region_search_test::Outline;
using region_search_test::Vec;
using Holes = std::list<Outline>;
using Areas = ci::geometry::AreasGraph2D;
namespace detail = ci::geometry::graph_algorithm_detail;

// The holes of a walk's outline, every node of the graph a candidate.
void scanHoles(const Graph& graph, const std::vector<ci::geometry::WalkedArch<Graph>>& outline,
               const std::vector<std::vector<ci::geometry::WalkedArch<Graph>>>& loops, int outer,
               const std::vector<const Node*>& walkNodes, Holes& holes)
{
    using Segment = Graph::segment_type;
    // Indexed by node ID, so the IDs must run from 0 to the number of nodes less one. A mark keeps
    // a node from starting a free component.
    std::vector<int> marks(graph.getNodes().size(), 0);
    for (const auto& loop : loops)
        for (const auto& step : loop)
        {
            marks[static_cast<std::size_t>(step.getNode1()->getID())] = 1;
            marks[static_cast<std::size_t>(step.getNode2()->getID())] = 1;
        }
    // The walk can pass nodes that end up in no loop, such as those of a tree hanging from the
    // outline. They are marked too, or the tree would be taken for a free part.
    for (const Node* n : walkNodes)
        marks[static_cast<std::size_t>(n->getID())] = 1;

    std::vector<detail::HoleComponent<Graph>> components;
    std::vector<Node*> component;
    for (Node* n : graph.getNodes())
    {
        if (marks[static_cast<std::size_t>(n->getID())] != 0)
            continue;
        detail::collectFreeComponent<Graph>(*n, marks, ci::geometry::ArchPredicate<Graph>(), component);
        // A single node encloses nothing. For larger components one node is enough to test,
        // because the drawing is planar and a free part cannot cross the outline.
        if (component.size() < 2 || !Segment::contains(outline.begin(), outline.end(), n->position, 0, true))
            continue;
        // A part inside another loop of the same walk is cut off from the region by that loop. The
        // outline itself is left out of this test, as the part is known to be inside it.
        bool inOther = false;
        for (std::size_t i = 0; i < loops.size() && !inOther; ++i)
            inOther = static_cast<int>(i) != outer &&
                      Segment::contains(loops[i].begin(), loops[i].end(), n->position, 0, false);
        // A component for which the tracing returns false adds no hole.
        detail::HoleComponent<Graph> traced;
        if (!inOther && detail::traceHoleComponent(graph, component, traced))
            components.push_back(std::move(traced));
    }
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        // Only the outermost free parts bound the region. With rings at insets 1, 3 and 5 in a
        // closed cell, a fill beside the sides has just the ring at 1 as a hole, since the other
        // two lie inside its enclosing loop. All components must be collected before this
        // comparison.
        bool nested = false;
        for (std::size_t j = 0; j < components.size() && !nested; ++j)
            for (const auto& enclosing : components[j].enclosingLoops)
                nested = nested ||
                         (j != i && Segment::contains(enclosing.begin(), enclosing.end(),
                                                      components[i].leaving.front()->position, 0, false));
        if (nested)
            continue;
        for (const std::vector<int>& loop : components[i].loops)
        {
            // Each traced loop becomes a hole of its own, so one component can add several. The
            // loop holds indices into the component's list of left nodes.
            Outline& positions = holes.emplace_back();
            for (int k : loop)
                positions.push_back(components[i].leaving[static_cast<std::size_t>(k)]->position);
        }
    }
}

// The fill with every arch and node of the graph measured up front.
bool scanFill(const Graph& graph, const Vec& point, Outline& loop, Holes& holes)
{
    using Copy = ci::geometry::WalkedArch<Graph>;
    // Both results are filled only on the way to returning true, so a failed fill leaves them
    // empty.
    loop.clear();
    holes.clear();
    detail::FloodFillCandidates<Arch> candidates;
    std::vector<bool> seeded(graph.getArches().size(), false);
    // Numbers the candidates through both passes, arches first and nodes after them, so that
    // candidates at equal distances can still be told apart.
    std::size_t order = 0;
    for (const Arch* a : graph.getArches())
    {
        const double distance = detail::projectedDistance(*a, point);
        // An arch without a projected distance to the point is not stored here. It stays unseeded
        // and is left to the nodes in the second pass.
        if (std::isnan(distance))
            continue;
        candidates.store(distance, order++, a);
        seeded[static_cast<std::size_t>(a->getID())] = true;
    }
    // Each node puts forward at most one of its arches that are still unseeded: the one with the
    // greatest absolute signed distance from the point. With distances of 3 and 1 at a corner, the
    // arch at 3 is taken. It is stored with the distance to the node, not with its own.
    for (const Node* n : graph.getNodes())
    {
        const Arch* picked = nullptr;
        double farthest = std::numeric_limits<double>::lowest();
        int pickedPhase = -1;
        const auto consider = [&](const Arch* a, int phase)
        {
            if (seeded[static_cast<std::size_t>(a->getID())])
                return;
            // Set before the choice is made, so an arch that loses at this node is not considered
            // again at its other end. The outcome therefore depends on the order of the nodes.
            seeded[static_cast<std::size_t>(a->getID())] = true;
            const double distance = std::abs(a->signedDistance(point));
            // On equal distances the lower ID wins within the same phase, while an outgoing arch
            // never replaces an equal incoming one. The first arch is compared with the lowest
            // double, so `picked` is set before its ID is read.
            if (distance > farthest ||
                (distance == farthest && phase == pickedPhase && a->getID() < picked->getID()))
            {
                picked = a;
                farthest = distance;
                pickedPhase = phase;
            }
        };
        for (const Arch* a : n->getInArches())
            consider(a, 0);
        for (const Arch* a : n->getOutArches())
            consider(a, 1);
        const Vec d = point - n->position;
        // A squared distance below epsilon counts as exactly zero, which puts a point on a node at
        // the front of the candidates. A node whose arches were all seeded before adds nothing.
        if (picked != nullptr)
            candidates.store(d.dot(d) < std::numeric_limits<double>::epsilon() ? 0.0 : std::sqrt(d.dot(d)),
                             order++, picked);
    }
    candidates.prepare();

    // Kept over all walks of this fill. An arch that has been walked already is skipped as a
    // start, so the same failed face is not tried again from each of its arches.
    std::vector<int> marks(graph.getArches().size(), detail::kArchUnseen);
    detail::FaceWalk<Graph> walk;
    while (const Arch* first = candidates.takeNearest())
    {
        if (marks[static_cast<std::size_t>(first->getID())] >= detail::kArchWalkedOnce)
            continue;
        // Chooses the direction that has the point on the left. For an arch from (0,0) to (10,0)
        // and the point (5,3) the cross product is positive and the walk starts at node 1; for
        // (5,-3) it starts at node 2 and runs back.
        const Node* start =
            first->dir.cross(point - first->getNode1()->position) > 0 ? first->getNode1() : first->getNode2();
        // With the region kept on the left, a negative turn means the walk went round the outside
        // of a part. The next nearest arch is tried then.
        if (!detail::walkFace<Graph>(first, start, marks, walk) || walk.turn < 0)
            continue;
        std::vector<std::vector<int>> steps;
        ci::geometry::subdividePath(walk.steps.begin(), walk.steps.end(), steps);
        std::vector<std::vector<Copy>> loops;
        std::vector<double> areas;
        int outer = -1;
        for (const std::vector<int>& s : steps)
        {
            std::vector<Copy>& copies = loops.emplace_back();
            for (int k : s)
            {
                const auto i = static_cast<std::size_t>(k);
                // The copy takes its ends in walking order, whatever the direction of the arch.
                // The sign of the area below relies on this.
                copies.emplace_back(*walk.arches[i], walk.leaving[i]->position, walk.reached[i]->position);
            }
            areas.push_back(ci::geometry::signedLoopArea(copies));
            // The loop with the largest positive area is the outline, and the first one wins a
            // tie. Loops with negative area run the other way round and become holes further down;
            // with areas 144 and -16, the second loop is a hole.
            if (areas.back() > 0 && (outer < 0 || areas.back() > areas[static_cast<std::size_t>(outer)]))
                outer = static_cast<int>(areas.size()) - 1;
        }
        if (outer < 0)
            continue;
        const std::vector<Copy>& outline = loops[static_cast<std::size_t>(outer)];
        // A nearby arch can belong to a face that does not hold the point, so the search goes on
        // instead of giving up.
        if (!Graph::segment_type::contains(outline.begin(), outline.end(), point, 0, true))
            continue;
        // Storing the start of each step is enough: its end is the start of the next, and the loop
        // closes without repeating its first point.
        for (const Copy& c : outline)
            loop.push_back(c.v1);
        for (std::size_t i = 0; i < loops.size(); ++i)
            if (static_cast<int>(i) != outer && areas[i] < 0)
            {
                Outline& hole = holes.emplace_back();
                for (const Copy& c : loops[i])
                    hole.push_back(c.v1);
            }
        // The free parts come after the walk's own holes. The order counts, because the test
        // compares the lists of holes element by element.
        scanHoles(graph, outline, loops, outer, walk.leaving, holes);
        ci::geometry::reorderPositionsLR(loop.begin(), loop.end());
        for (Outline& hole : holes)
            ci::geometry::reorderPositionsLR(hole.begin(), hole.end());
        return true;
    }
    return false;
}

// Wide enough for the ring at inset 5, which runs from 5 to 7 around the cell centre at 6.
constexpr double kCell = 12;

// A grid of cells whose sides (two arches each) are drawn at random, and in
// each cell one of: nothing, a ring, a ring in a ring, a ring around a tree,
// a tree hanging from the side, a ring beside a free chain, a ring in a ring
// in a ring. Everything inside a cell keeps a unit off its sides, so the
// drawing stays planar.
struct RandomDrawing
{
    // One generator gives the sides, then the kinds of the cells and later the test points. An
    // extra or reordered draw changes everything after it for the same seed.
    explicit RandomDrawing(unsigned seed, int columns, int rows) : random(seed), columns(columns), rows(rows)
    {
        std::bernoulli_distribution side(0.75);
        const auto edge = [&](const Vec& a, const Vec& b)
        {
            if (side(random))
                d.chain({a, (a + b) * 0.5, b});
        };
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c < columns; ++c)
                edge(Vec(c * kCell, r * kCell), Vec((c + 1) * kCell, r * kCell));
        for (int c = 0; c <= columns; ++c)
            for (int r = 0; r < rows; ++r)
                edge(Vec(c * kCell, r * kCell), Vec(c * kCell, (r + 1) * kCell));
        std::uniform_int_distribution<int> kind(0, 6);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                fillCell(Vec(c * kCell, r * kCell), kind(random));
    }

    // The inset must stay below half a cell. An inset of 2 gives a square from 2 to 10 in the
    // cell's own coordinates.
    void ring(const Vec& corner, double inset)
    {
        const double far = kCell - inset;
        d.polygon({corner + Vec(inset, inset), corner + Vec(far, inset), corner + Vec(far, far),
                   corner + Vec(inset, far)});
    }

    void fillCell(const Vec& corner, int kind)
    {
        switch (kind)
        {
        case 1:
            ring(corner, 2);
            break;
        case 2:
            ring(corner, 1);
            ring(corner, 4);
            break;
        case 3:
            ring(corner, 1);
            d.chain({corner + Vec(5, 5), corner + Vec(7, 5), corner + Vec(7, 7)});
            break;
        case 4:
            // Starts at (6,0), where the two arches of the bottom side meet. If that side was not
            // drawn, the tree hangs from nothing and is a free part.
            d.chain({corner + Vec(6, 0), corner + Vec(6, 4), corner + Vec(8, 4)});
            break;
        case 5:
            ring(corner, 3);
            // An open chain of three points between the cell's corner and the ring, so it encloses
            // no area.
            d.chain({corner + Vec(1, 1), corner + Vec(1, 2), corner + Vec(2, 1.5)});
            break;
        case 6:
            ring(corner, 1);
            ring(corner, 3);
            ring(corner, 5);
            break;
        default:
            break;
        }
    }

    // Points inside and outside the drawing, at cell centres (where many
    // lines lie at equal distances), on lines and on nodes.
    std::vector<Vec> points(int count)
    {
        std::vector<Vec> result;
        std::uniform_real_distribution<double> x(-4, columns * kCell + 4);
        std::uniform_real_distribution<double> y(-4, rows * kCell + 4);
        for (int i = 0; i < count; ++i)
            result.emplace_back(x(random), y(random));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                result.emplace_back((c + 0.5) * kCell, (r + 0.5) * kCell);
        // These two are the middle of the first bottom side and a spot 1.5 inside the corner of
        // the second cell of the second row. In a drawing of one cell the latter, at (13.5, 13.5),
        // lies outside.
        result.emplace_back(kCell * 0.5, 0);
        result.emplace_back(kCell + 1.5, kCell + 1.5);
        // Exact node positions reach the case of a zero distance in the node pass.
        for (std::size_t i = 0; i < d.graph.getNodes().size(); i += 17)
            result.push_back(d.graph.getNodes()[i]->position);
        return result;
    }

    std::mt19937 random;
    int columns;
    int rows;
    LinesDrawing d;
};

TEST(FloodFillNearbyTest, FillsAsAScanOfTheWholeDrawingDoes)
{
    struct Case
    {
        unsigned seed;
        int columns;
        int rows;
    };
    const Case cases[] = {{1, 1, 1}, {2, 2, 1}, {3, 3, 3}, {4, 5, 4}, {5, 8, 6}, {6, 4, 9}, {7, 10, 10}};
    int found = 0;
    int withHoles = 0;
    for (const Case& c : cases)
    {
        RandomDrawing drawing(c.seed, c.columns, c.rows);
        for (const Vec& p : drawing.points(80))
        {
            Outline loop;
            Holes holes;
            Outline expectedLoop;
            Holes expectedHoles;
            const bool filled = ci::geometry::getFloodFill(drawing.d.graph, p, loop, holes);
            const bool expected = scanFill(drawing.d.graph, p, expectedLoop, expectedHoles);
            const std::string where = "seed " + std::to_string(c.seed) + " at " + describe({p});
            // Stops at the first point that differs, with the seed and the point in the message,
            // so that the failing drawing can be built again.
            ASSERT_EQ(expected, filled) << where;
            ASSERT_EQ(expectedLoop, loop) << where << describe(loop);
            ASSERT_EQ(expectedHoles, holes) << where;
            found += filled ? 1 : 0;
            withHoles += holes.empty() ? 0 : 1;
        }
    }
    // The drawings have found and missed regions, and regions with holes.
    EXPECT_GT(found, 100);
    EXPECT_GT(withHoles, 20);
}

// The top-level areas holding the point outside their holes, every area tested.
std::vector<Areas::Cycle*> scanAreasAt(const Areas& areas, const Vec& p)
{
    // Entries of the cycle list can be null. Subcycles are skipped, and a point within a hole does
    // not count for the area around it. The result follows the order of the list, which the
    // comparison below checks too.
    std::vector<Areas::Cycle*> result;
    for (Areas::Cycle* cycle : areas.getCycles())
        if (cycle != nullptr && !cycle->isSubcycle() &&
            cycle->containsCheckSubcycles(p, ci::geometry::kAreaFillTolerance))
            result.push_back(cycle);
    return result;
}

TEST(FloodFillNearbyTest, FindsTheAreasUnderThePointAsAScanDoes)
{
    for (unsigned seed : {11u, 12u, 13u})
    {
        RandomDrawing drawing(seed, 6, 5);
        Areas areas(Vec(16, 16), true);
        const boost::function1<void, Areas::cycle_set_t&> none;
        const std::vector<Vec> points = drawing.points(120);
        // The points are also used for the comparison, so many of them lie in an area that was
        // filled from them.
        for (const Vec& p : points)
            ci::geometry::floodFill(drawing.d.graph, areas, p, Areas::base_cycle_t(), none);
        ASSERT_GT(areas.getCycles().size(), 5u);

        const auto compare = [&](const char* stage)
        {
            for (const Vec& p : points)
                ASSERT_EQ(scanAreasAt(areas, p), ci::geometry::areaFillCyclesAt(areas, p))
                    << stage << ", seed " << seed << " at " << describe({p});
        };
        compare("filled");

        // Moved nodes take their arches along in the indices.
        std::uniform_real_distribution<double> shift(-0.4, 0.4);
        Areas::node_list_t moved;
        for (std::size_t i = 0; i < areas.getNodes().size(); i += 3)
        {
            Areas::node_t* n = areas.getNodes()[i];
            // The positions are changed first and the graph is told once, with the whole list.
            // Each coordinate moves by at most 0.4, so a gap of one unit along an axis shrinks to
            // no less than 0.2.
            n->position = n->position + Vec(shift(drawing.random), shift(drawing.random));
            moved.push_back(n);
        }
        ASSERT_TRUE(areas.relocateNodes(moved));
        compare("moved");
    }
}

// A fill no longer takes an area away that lies wholly beside its point: of
// a self-crossing area, the side test of its nearest edge could say it holds
// a point far outside it.
TEST(FloodFillNearbyTest, ASelfCrossingAreaBesideTheFillStays)
{
    LinesDrawing d;
    // The square spans x from 5 to 7 and the crossing area x from 0 to 2, so the fill at (6, 1) is
    // 4 units away from the latter.
    d.polygon({Vec(5, 0), Vec(7, 0), Vec(7, 2), Vec(5, 2)});
    Areas areas(Vec(16, 16), true);
    Areas::Cycle* bowTie =
        areas.addCycle(std::list<Vec>{Vec(0, 0), Vec(2, 2), Vec(2, 0), Vec(0, 2)}, nullptr);
    ASSERT_NE(nullptr, bowTie);
    // The ID is kept instead of the pointer, which would dangle if the fill took the area away.
    const int bowTieId = bowTie->getUniqueID();

    int erased = 0;
    // The fill hands over the set of areas it takes away; its size is added up and must stay zero.
    const boost::function1<void, Areas::cycle_set_t&> count = [&erased](Areas::cycle_set_t& set)
    { erased += static_cast<int>(set.size()); };
    ASSERT_NE(nullptr, ci::geometry::floodFill(d.graph, areas, Vec(6, 1), Areas::base_cycle_t(), count));
    EXPECT_EQ(0, erased);
    bool kept = false;
    for (const Areas::Cycle* cycle : areas.getCycles())
        kept = kept || (cycle != nullptr && cycle->getUniqueID() == bowTieId);
    EXPECT_TRUE(kept);
}

} // namespace flood_fill_nearby_test
