// The clean-up operations on drawings large enough for their searches to run
// on several threads, against plain versions written here with every arch
// compared to every other: the results must agree bit for bit, operation by
// operation, through the passes of the clean-up step. The plain versions
// follow the operations' rules directly: node boxes from the graph's node
// index, arch candidates in id order among the arches marked or not so far,
// cuts in ordered maps.

#include "Graph2DInst.h"
#include "geometry/graph2D/algorithm/PlanarCleanup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <vector>

// Named, as the test sources are compiled together in unity builds.
namespace planar_cleanup_large_drawing
{

using Graph = ci::geometry::LinesGraph2D;
using Vec = Graph::vec2_t;
using Node = Graph::node_t;
using Arch = Graph::arch_t;
using Segment = Graph::segment_type;

// The sums come from the library's own helper, so the plain versions rank keepers by the same
// rounded values.
double incidentLength(const Node* node)
{
    return ci::geometry::planar_cleanup_detail::incidentLength(node);
}

// Returns a vector of its own, so a loop over it stays valid while reconnectArch changes the
// node's arch sets.
template <class Set> std::vector<Arch*> byID(const Set& set)
{
    return ci::geometry::planar_cleanup_detail::sortedByID(set);
}

// Visits the nodes in id order and merges the unvisited ones in the square around each into the
// one with the greatest incident length. The keeper stays where it is and, like the absorbed
// nodes, joins no later group. The square is centred on the visited node rather than on the
// keeper, so an absorbed node may lie up to twice tol from its keeper along an axis. Ids index
// visited, so they must run from 0 to one below the node count.
int plainWeldNodes(Graph& graph, double tol)
{
    const std::vector<Node*> order = graph.getNodes();
    std::vector<char> visited(order.size(), 0);
    // Absorbed nodes stay in the graph until the loop is over, which keeps the pointers in order
    // usable. Later searches can still find them, and the visited marks are what filters them out.
    Graph::node_list_t toErase;
    for (Node* n : order)
    {
        if (visited[static_cast<std::size_t>(n->getID())] != 0)
            continue;
        Graph::node_list_t box;
        graph.findNodes(Vec(n->position.x - tol, n->position.y - tol),
                        Vec(n->position.x + tol, n->position.y + tol), box, false);
        // With the box in id order and a strict comparison below, nodes of equal incident length
        // resolve to the lowest id.
        box.sort([](const Node* x, const Node* y) { return x->getID() < y->getID(); });
        Node* keeper = n;
        if (box.size() > 1)
        {
            // Starting below zero lets a node without arches, whose length is 0, be chosen too.
            double best = -1;
            for (Node* m : box)
                if (visited[static_cast<std::size_t>(m->getID())] == 0 && incidentLength(m) > best)
                {
                    best = incidentLength(m);
                    keeper = m;
                }
        }
        for (Node* m : box)
        {
            if (visited[static_cast<std::size_t>(m->getID())] != 0)
                continue;
            visited[static_cast<std::size_t>(m->getID())] = 1;
            if (m == keeper)
                continue;
            // An arch between m and the keeper would become a loop, so it is erased instead of
            // reconnected. A loop on m itself is caught in two steps: the first walk turns it into
            // an arch from m to the keeper, and the second finds it among m's out arches and sets
            // it aside.
            Graph::arch_list_t aside;
            for (Arch* arch : byID(m->getInArches()))
                if (arch->getNode1() == keeper)
                    aside.push_back(arch);
                else
                    graph.reconnectArch(arch, arch->getNode1(), keeper, false, nullptr);
            for (Arch* arch : byID(m->getOutArches()))
                if (arch->getNode2() == keeper)
                    aside.push_back(arch);
                else
                    graph.reconnectArch(arch, keeper, arch->getNode2(), false, nullptr);
            if (!aside.empty())
                graph.eraseArches(aside, false, nullptr);
            toErase.push_back(m);
        }
    }
    graph.eraseNodes(toErase, false, nullptr);
    return static_cast<int>(toErase.size());
}

// Lower corner of the arch's bounding box, grown by tol so that arches running just beside it are
// found as well. An exactly horizontal arch still gets a box 2 * tol high.
Vec boxMin(const Arch* arch, double tol)
{
    return Vec(std::min(arch->v1.x, arch->v2.x) - tol, std::min(arch->v1.y, arch->v2.y) - tol);
}

Vec boxMax(const Arch* arch, double tol)
{
    return Vec(std::max(arch->v1.x, arch->v2.x) + tol, std::max(arch->v1.y, arch->v2.y) + tol);
}

const Node* sharedNode(const Arch* a, const Arch* b)
{
    return ci::geometry::planar_cleanup_detail::sharedNode(a, b);
}

// Unit direction of the arch as it arrives at the node, which must be one of its two ends. For two
// arches meeting there, a negative dot product means they arrive from opposite sides. For
// (0,0)-(1,0) and (1,0)-(2,0) at (1,0) the directions are (1,0) and (-1,0), the product is -1, and
// one merely continues the other.
Vec towards(const Arch* arch, const Node* node)
{
    return arch->getNode2() == node ? arch->dir : arch->dir * -1.0;
}

// Takes each unmarked arch in id order and welds it with near-parallel neighbours. The losing arch
// of a pair is only marked, while its nodes are moved at once, so later arches see the changed
// geometry. The marked arches are erased together at the end, and their number is the result.
int plainWeldArches(Graph& graph, double tol, double angTol)
{
    const std::vector<Arch*> order = graph.getArches();
    std::vector<char> marks(order.size(), 0);
    const auto marked = [&marks](const Arch* arch)
    { return marks[static_cast<std::size_t>(arch->getID())] != 0; };
    const auto mark = [&marks](const Arch* arch) { marks[static_cast<std::size_t>(arch->getID())] = 1; };
    // Distance to the endless line through the arch, with (a, b) as a unit normal. It says nothing
    // about lying beyond the arch's ends, which the test of s1 and s2 covers.
    const auto distance = [](const Arch* arch, const Vec& p)
    { return std::abs(arch->a * p.x + arch->b * p.y + arch->c); };
    // Signed position along the arch, measured from its start: 0 at v1, the arch's length at v2,
    // negative before v1.
    const auto along = [](const Arch* arch, const Vec& p) { return (p - arch->v1).dot(arch->dir); };
    for (Arch* a : order)
    {
        if (marked(a))
            continue;
        // The length is read when the arch's turn comes, since earlier welds may have moved its
        // nodes. An arch shorter than tol is dropped without being welded to anything.
        if (a->length < tol)
        {
            mark(a);
            continue;
        }
        // The list is fixed before the first weld of this arch. Arches with lower ids belong in it
        // too, as they may have survived their own turn and be within reach only now. Marks are
        // tested later, because they can change while the list is walked.
        std::vector<Arch*> candidates;
        for (Arch* c : order)
            if (c->semiContained(boxMin(a, tol), boxMax(a, tol)))
                candidates.push_back(c);
        for (Arch* c : candidates)
        {
            if (c == a || marked(c))
                continue;
            // A pair goes on if both ends of either arch are within tol of the other's line. One
            // direction is enough: with tol 0.001, a piece from (4,0) to (5,0.0009) fits the arch
            // (0,0)-(10,0), although that arch's start is 0.0036 off the piece's own line.
            if ((distance(c, a->v1) > tol || distance(c, a->v2) > tol) &&
                (distance(a, c->v1) > tol || distance(a, c->v2) > tol))
                continue;
            // Directions are compared only when the candidate is longer than 100 * tol, since a
            // shift of tol at an end turns a short arch noticeably. The absolute value treats
            // opposite directions as equal. With angTol 1e-4 the limit is about 0.014 radians, or
            // 0.8 degrees.
            if (c->length > 100 * tol && std::abs(a->dir.dot(c->dir)) < 1 - angTol)
                continue;
            const bool same = (a->getNode1() == c->getNode1() && a->getNode2() == c->getNode2()) ||
                              (a->getNode1() == c->getNode2() && a->getNode2() == c->getNode1());
            // Arches that meet at one node and lead away from it to opposite sides do not overlap,
            // so they are left alone. Pairs with both ends in common need no such test.
            if (!same)
                if (const Node* shared = sharedNode(a, c))
                    if (towards(a, shared).dot(towards(c, shared)) < 0)
                        continue;
            // An arch more than four times as long as the other is kept outright: 10 against 2
            // wins, 10 against 3 does not. Otherwise the greater incident length at the ends
            // decides, and a tie goes to c.
            Arch* keeper = a->length > 4 * c->length   ? a
                           : c->length > 4 * a->length ? c
                           : incidentLength(a->getNode1()) + incidentLength(a->getNode2()) >
                                   incidentLength(c->getNode1()) + incidentLength(c->getNode2())
                               ? a
                               : c;
            Arch* moved = keeper == a ? c : a;
            // At least one end of the moved arch has to project onto the keeper, widened by tol at
            // both ends. This rejects arches on the same line but further along.
            const double s1 = along(keeper, moved->v1);
            const double s2 = along(keeper, moved->v2);
            if (!(-tol < s1 && s1 < keeper->length + tol) && !(-tol < s2 && s2 < keeper->length + tol))
                continue;
            Node* m1 = moved->getNode1();
            Node* m2 = moved->getNode2();
            // Copies are needed here: the two arches may share a node, and moving it changes the
            // keeper's own start and direction.
            const Vec origin = keeper->v1;
            const Vec direction = keeper->dir;
            m1->position = origin + direction * s1;
            m2->position = origin + direction * s2;
            graph.relocateNodes(std::vector<Node*>{m1, m2});
            // Measured again after the move, as the keeper may have changed with a shared node and
            // s1 and s2 would then be out of date.
            const double u1 = along(keeper, m1->position);
            const double u2 = along(keeper, m2->position);
            // Work out the ends of the combined stretch. For a keeper of length 10 with u1 = -1
            // and u2 = 4, the stretch runs from m1 to the keeper's second node; with 12 and 3 it
            // runs from the first node to m1. Ends inside the keeper leave it as it is.
            Node* first = keeper->getNode1();
            Node* second = keeper->getNode2();
            if (u1 < 0 || u2 < 0)
                first = u1 < u2 ? m1 : m2;
            if (u1 > keeper->length || u2 > keeper->length)
                second = u1 > u2 ? m1 : m2;
            // Look for an arch that already joins these two nodes, in either direction, so that
            // stretching the keeper does not create a duplicate. The lowest id among first's out
            // arches has precedence over those of second.
            Arch* existing = nullptr;
            if (first != second)
            {
                for (Arch* arch : byID(first->getOutArches()))
                    if (existing == nullptr && arch->getNode2() == second)
                        existing = arch;
                for (Arch* arch : byID(second->getOutArches()))
                    if (existing == nullptr && arch->getNode2() == first)
                        existing = arch;
            }
            // The keeper already covers the stretch, or the stretch would shrink to a single node;
            // in both cases the keeper's ends stay.
            if ((first == keeper->getNode1() && second == keeper->getNode2()) || first == second)
                mark(moved);
            else if (existing != nullptr)
            {
                // The existing arch replaces the pair. If it is the moved arch itself, only the
                // keeper goes.
                if (existing != keeper)
                    mark(keeper);
                if (existing != moved)
                    mark(moved);
            }
            else
            {
                // Stretching the keeper rather than adding an arch keeps its id, on which marks
                // and the visiting order depend.
                graph.reconnectArch(keeper, first, second, false, nullptr);
                mark(moved);
            }
            // Once a has lost, its turn is over. If it was kept, it meets the remaining candidates
            // with its new geometry.
            if (marked(a))
                break;
        }
    }
    Graph::arch_list_t erase;
    for (Arch* arch : graph.getArches())
        if (marked(arch))
            erase.push_back(arch);
    graph.eraseArches(erase, true, nullptr);
    return static_cast<int>(erase.size());
}

// Collects cuts for each pair of arches first and splits the arches only afterwards, so each
// intersection is computed on unsplit geometry. The result counts cuts, not crossings: a crossing
// that cuts both arches counts twice.
int plainIntersectArches(Graph& graph, double tol)
{
    const double m = 0.5 * tol;
    const std::vector<Arch*> order = graph.getArches();
    std::vector<std::map<double, Node*>> cuts(order.size());
    // A cut is refused within m of an end or of an earlier cut, which avoids tiny pieces. With tol
    // 0.001 and a cut at 5.0, a new one at 5.0004 is refused: the search starts at 4.9999, finds
    // 5.0, and that is not beyond 5.0009. Positions are lengths along the arch, not fractions.
    const auto cuttable = [&](const Arch* arch, double t)
    {
        const auto& map = cuts[static_cast<std::size_t>(arch->getID())];
        const auto next = map.lower_bound(t - m);
        return m < t && t < arch->length - m && (next == map.end() || next->first > t + m);
    };
    // The two ends must go in before the first cut, since a map that already holds a cut is no
    // longer empty and would never get them.
    const auto touch = [&](Arch* arch)
    {
        auto& map = cuts[static_cast<std::size_t>(arch->getID())];
        if (map.empty())
        {
            map.try_emplace(0.0, arch->getNode1());
            map.try_emplace(arch->length, arch->getNode2());
        }
    };
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        Arch* p = order[i];
        for (std::size_t j = i + 1; j < order.size(); ++j)
        {
            Arch* q = order[j];
            if (!q->semiContained(boxMin(p, tol), boxMax(p, tol)))
                continue;
            if (const Node* shared = sharedNode(p, q))
                if (towards(p, shared).dot(towards(q, shared)) < 0)
                    continue;
            Vec x;
            double u = 0;
            double v = 0;
            if (!Segment::intersect(static_cast<const Segment&>(*p), static_cast<const Segment&>(*q), x, u, v,
                                    tol))
                continue;
            touch(p);
            touch(q);
            // Both answers are needed before a node is made, so that a refused crossing leaves no
            // stray node. When both arches are cut they share the one node, which is what connects
            // them.
            const bool cutP = cuttable(p, u);
            const bool cutQ = cuttable(q, v);
            if (!cutP && !cutQ)
                continue;
            Node* node = graph.addNode(x, false, 0);
            if (cutP)
                cuts[i][u] = node;
            if (cutQ)
                cuts[j][v] = node;
        }
    }
    int result = 0;
    Graph::arch_list_t erase;
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        // Two entries are just the ends, and an empty map means no intersection; either way the
        // arch stays whole.
        if (cuts[i].size() <= 2)
            continue;
        // Neighbouring entries bound one piece each. Three cuts make five entries, hence four new
        // arches and 3 added to the result.
        for (auto it = std::next(cuts[i].begin()); it != cuts[i].end(); ++it)
            graph.addArch(std::prev(it)->second, it->second);
        erase.push_back(order[i]);
        result += static_cast<int>(cuts[i].size()) - 2;
    }
    graph.eraseArches(erase, false, nullptr);
    return result;
}

// The whole graph as the later steps see it: positions, ends, and the order
// in which each node's arch sets are walked.
void expectSameGraph(const Graph& fast, const Graph& plain, const char* after, int pass)
{
    // The sizes come first because the loops index both graphs by the same number. A fatal failure
    // here leaves only this function, not the calling test.
    ASSERT_EQ(fast.getNodes().size(), plain.getNodes().size()) << after << ", pass " << pass;
    ASSERT_EQ(fast.getArches().size(), plain.getArches().size()) << after << ", pass " << pass;
    for (std::size_t i = 0; i < fast.getNodes().size(); ++i)
    {
        const Node* f = fast.getNodes()[i];
        const Node* p = plain.getNodes()[i];
        ASSERT_EQ(f->position.x, p->position.x) << after << ", pass " << pass << ", node " << i;
        ASSERT_EQ(f->position.y, p->position.y) << after << ", pass " << pass << ", node " << i;
        // Ids are recorded in walking order, unsorted, so equal sets walked differently fail. Out
        // arches are stored as -1 - id, which keeps arch 0 going out (-1) apart from arch 0 coming
        // in (0).
        std::vector<int> walkF;
        std::vector<int> walkP;
        for (const Arch* arch : f->getInArches())
            walkF.push_back(arch->getID());
        for (const Arch* arch : f->getOutArches())
            walkF.push_back(-1 - arch->getID());
        for (const Arch* arch : p->getInArches())
            walkP.push_back(arch->getID());
        for (const Arch* arch : p->getOutArches())
            walkP.push_back(-1 - arch->getID());
        ASSERT_EQ(walkF, walkP) << after << ", pass " << pass << ", node " << i;
    }
    for (std::size_t i = 0; i < fast.getArches().size(); ++i)
    {
        ASSERT_EQ(fast.getArches()[i]->getNode1()->getID(), plain.getArches()[i]->getNode1()->getID());
        ASSERT_EQ(fast.getArches()[i]->getNode2()->getID(), plain.getArches()[i]->getNode2()->getID());
    }
}

// A jittered grid of short edges with random strokes across it and
// overlapping copies of grid edges, as imported details often are: enough
// arches for several blocks of the parallel searches, and welds that move
// arches into the way of later ones.
void drawDetail(Graph& graph, std::mt19937& random, int side, double tol)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Two jittered copies of one point differ by at most 0.8 * tol along each axis.
    std::uniform_real_distribution<double> jitter(-0.4 * tol, 0.4 * tol);
    const double cell = 100 * tol;
    const auto point = [&](int i, int j)
    { return Vec(i * cell + jitter(random), j * cell + jitter(random)); };
    const auto line = [&graph](const Vec& a, const Vec& b)
    { graph.addArch(graph.addNode(a, false, 0), graph.addNode(b, false, 0)); };
    // Each edge draws its own ends, so a grid point where four edges meet starts out as four
    // separate nodes.
    std::vector<std::pair<Vec, Vec>> edges;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
        {
            edges.emplace_back(point(i, j), point(i + 1, j));
            edges.emplace_back(point(i, j), point(i, j + 1));
        }
    for (const auto& [a, b] : edges)
        line(a, b);
    const double extent = side * cell;
    // Runs of short pieces along one line, each off it by up to the
    // tolerance and overlapping the next: welding them one after the other
    // moves ends into the reach of pieces further on.
    for (int run = 0; run < side; ++run)
    {
        const Vec start(unit(random) * extent, unit(random) * extent);
        const double angle = unit(random) * 6.283185307179586;
        const Vec along(std::cos(angle), std::sin(angle));
        const Vec across(-along.y, along.x);
        double at = 0;
        for (int piece = 0; piece < 12; ++piece)
        {
            // Pieces are drawn 5 to 55 tol long, short enough to escape the direction test of the
            // first arch weld, whose bound is 75 tol.
            const double length = cell * (0.05 + 0.5 * unit(random));
            const Vec a = start + along * at + across * (2 * jitter(random));
            const Vec b = start + along * (at + length) + across * (2 * jitter(random));
            line(a, b);
            // A factor below 1 makes the next piece overlap this one; above 1 it leaves a gap of
            // up to a fifth of the length.
            at += length * (0.3 + 0.9 * unit(random));
        }
    }
    for (std::size_t k = 0; k < edges.size() / 4; ++k)
    {
        if (k % 2 == 0)
        {
            const Vec a(unit(random) * extent, unit(random) * extent);
            const double angle = unit(random) * 6.283185307179586;
            const double length = cell * (0.5 + 3 * unit(random));
            line(a, a + Vec(length * std::cos(angle), length * std::sin(angle)));
        }
        else
        {
            const auto& [a, b] = edges[random() % edges.size()];
            // The copy starts between 0.2 and 0.8 of the edge, so one of factor 0.1 ends inside
            // it, at 0.9 at the latest.
            const double t = 0.2 + 0.6 * unit(random);
            const Vec start = a + (b - a) * t + Vec(jitter(random), jitter(random));
            // Some copies run on past the edge's end, some stop short of it.
            line(start, start + (b - a) * (k % 3 == 0 ? 0.1 : 0.5 + unit(random)));
        }
    }
}

TEST(PlanarCleanupLargeDrawingTest, OperationsEqualPlainAllPairsVersions)
{
    std::mt19937 random(20261218);
    const double threshold = 1e-3;
    Graph drawn(Vec(1, 1), true, true);
    drawDetail(drawn, random, 32, threshold);
    // With side 32 the drawing has 2048 grid edges, 384 run pieces and 512 further strokes, 2944
    // in all.
    ASSERT_GT(drawn.getArches().size(), 4 * ci::geometry::planar_cleanup_detail::kParallelBlock);
    Graph fast;
    Graph plain;
    fast = drawn;
    plain = drawn;

    // Each side of the comparison changes its own graph as it is evaluated, so both operations
    // have run once after this line.
    ASSERT_EQ(ci::geometry::weldNodes(fast, 0.1 * threshold), plainWeldNodes(plain, 0.1 * threshold));
    expectSameGraph(fast, plain, "first node weld", 0);
    // The tolerances shrink with each pass: t goes from 1e-3 to 2.5e-4, 6.25e-5 and 1.5625e-5,
    // while a is halved. Graphs are compared after each operation, so a difference shows up before
    // the next one builds on it.
    double t = threshold;
    double a = 1e-4;
    int changes = 0;
    for (int pass = 1; pass <= 4; ++pass)
    {
        const int archWelds = ci::geometry::weldArches(fast, 0.75 * t, a, false);
        ASSERT_EQ(archWelds, plainWeldArches(plain, 0.75 * t, a)) << "pass " << pass;
        expectSameGraph(fast, plain, "arch weld", pass);
        const int cuts = ci::geometry::intersectArches(fast, t);
        ASSERT_EQ(cuts, plainIntersectArches(plain, t)) << "pass " << pass;
        expectSameGraph(fast, plain, "crossings", pass);
        const int nodeWelds = ci::geometry::weldNodes(fast, 1.25 * t);
        ASSERT_EQ(nodeWelds, plainWeldNodes(plain, 1.25 * t)) << "pass " << pass;
        expectSameGraph(fast, plain, "node weld", pass);
        // These two steps have no plain version here; both graphs go through the library's.
        ci::geometry::removeIsolatedNodes(fast);
        ci::geometry::removeIsolatedNodes(plain);
        ci::geometry::removeOpenPaths<Graph>(fast, nullptr);
        ci::geometry::removeOpenPaths<Graph>(plain, nullptr);
        if (pass == 1)
            changes = archWelds + cuts + nodeWelds;
        t *= 0.25;
        a *= 0.5;
    }
    // The drawing exercised every operation.
    EXPECT_GT(changes, 1000);
}

// Welding the short arch into the long one moves the foot of the upright
// that hangs on it down onto the long arch, and only there does the upright
// reach the short arch below it: found by neither before the first weld, the
// pair must still be welded.
TEST(PlanarCleanupLargeDrawingTest, AWeldBringsAnArchWithinReachOfALaterOne)
{
    const double tol = 1e-3;
    Graph graph(Vec(1, 1), true, true);
    const auto line = [&graph](const Vec& a, const Vec& b)
    { return graph.addArch(graph.addNode(a, false, 0), graph.addNode(b, false, 0)); };
    line(Vec(0, 0), Vec(10, 0));
    Arch* moved = line(Vec(2, 0.0009), Vec(4, 0.0009));
    // The upright starts at the short arch's own node, so it follows when that node is moved from
    // y = 0.0009 to 0. The gap to the arch below then falls from 0.0014, more than tol, to 0.0005.
    Arch* upright = graph.addArch(moved->getNode1(), graph.addNode(Vec(2, 5), false, 0));
    Arch* below = line(Vec(2, -0.5), Vec(2, -0.0005));
    // Taken before the weld, which erases the lower arch. Its bottom node lives on as the new
    // start of the upright, which at length 5 against about 0.5 is the keeper.
    Node* top = upright->getNode2();
    Node* bottom = below->getNode1();
    Graph plain;
    plain = graph;

    EXPECT_EQ(ci::geometry::weldArches(graph, tol, 1e-4, false), 2);
    ASSERT_EQ(graph.getArches().size(), 2u);
    EXPECT_EQ(graph.getArches()[1]->getNode1(), bottom);
    EXPECT_EQ(graph.getArches()[1]->getNode2(), top);
    EXPECT_EQ(plainWeldArches(plain, tol, 1e-4), 2);
    expectSameGraph(graph, plain, "arch weld", 1);
}

} // namespace planar_cleanup_large_drawing
