#pragma once

// The clean-up operations that turn drawn lines into a planar straight-line
// graph, each working in place on one graph and returning how much it changed:
//   weldNodes            nodes within a tolerance become one node;
//   weldArches           arches lying on or along one another become one arch;
//   intersectArches      arches are split where they cross or touch;
//   removeIsolatedNodes  nodes without arches go;
//   removeOpenPaths      chains ending in a node of degree 1 go, copied into
//                        a residual graph.
// Neighbours are found with box queries: nodes on the graph's node index,
// arches on a bucket grid built per operation (ArchGrid.h, which explains why
// the graph's arch index is not used), candidates in arch-id order; and
// erasures are applied once per operation (per pass in removeOpenPaths) so
// that the node and arch orders the loops walk stay stable. Working marks live
// in side tables rather than in the elements' scratch pointers, which other
// parts use for rendering caches. Wherever a node's hashed arch sets are
// walked they are walked in arch-id order, so that results depend neither on
// memory addresses nor on hash order.

#include "geometry/graph2D/algorithm/ArchGrid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ci::geometry
{

namespace planar_cleanup_detail
{

template <class Set> auto sortedByID(const Set& set)
{
    std::vector<typename Set::value_type> result(set.begin(), set.end());
    std::sort(result.begin(), result.end(), [](const auto* x, const auto* y) { return x->getID() < y->getID(); });
    return result;
}

template <class Node> double incidentLength(const Node* node)
{
    double sum = 0;
    // Summed in arch-id order so that the rounding is the same in every run.
    for (const auto* arch : sortedByID(node->getInArches()))
        sum += arch->length;
    for (const auto* arch : sortedByID(node->getOutArches()))
        sum += arch->length;
    return sum;
}

template <class Node> std::size_t degree(const Node* node)
{
    return node->getInArches().size() + node->getOutArches().size();
}

// The arch's direction pointing towards `node`, one of its end nodes.
template <class Arch, class Node> auto directionTowards(const Arch* arch, const Node* node)
{
    return arch->getNode2() == node ? arch->dir : arch->dir * -1.0;
}

// The first end node the two arches share, tried in the order: first nodes,
// second nodes, a's first with b's second, a's second with b's first.
template <class Arch> auto sharedNode(const Arch* a, const Arch* b) -> decltype(a->getNode1())
{
    if (a->getNode1() == b->getNode1())
        return a->getNode1();
    if (a->getNode2() == b->getNode2())
        return a->getNode2();
    if (a->getNode1() == b->getNode2())
        return a->getNode1();
    if (a->getNode2() == b->getNode1())
        return a->getNode2();
    return nullptr;
}

template <class Arch> bool sameNodes(const Arch* a, const Arch* b)
{
    return (a->getNode1() == b->getNode1() && a->getNode2() == b->getNode2()) ||
           (a->getNode1() == b->getNode2() && a->getNode2() == b->getNode1());
}

// Distance from the arch's line with the stored normalised coefficients (0 for
// a degenerate arch, whose coefficients are all 0).
template <class Arch, class V> double lineDistance(const Arch* arch, const V& p)
{
    return std::abs(arch->a * p.x + arch->b * p.y + arch->c);
}

template <class Arch, class V> double positionAlong(const Arch* arch, const V& p)
{
    return (p - arch->v1).dot(arch->dir);
}

// The arches whose segment meets the arch's box grown by tol.
template <class Graph>
void archBoxQuery(ArchGrid<Graph>& grid, const typename Graph::Arch* arch, double tol,
                  std::vector<typename Graph::Arch*>& result)
{
    using vec2_t = typename Graph::vec2_t;
    const vec2_t min{std::min(arch->v1.x, arch->v2.x) - tol, std::min(arch->v1.y, arch->v2.y) - tol};
    const vec2_t max{std::max(arch->v1.x, arch->v2.x) + tol, std::max(arch->v1.y, arch->v2.y) + tol};
    grid.find(min, max, result);
}

template <class Graph> typename Graph::Arch* archJoining(typename Graph::Node* from, typename Graph::Node* to)
{
    for (auto* arch : sortedByID(from->getOutArches()))
        if (arch->getNode2() == to)
            return arch;
    return nullptr;
}

} // namespace planar_cleanup_detail

// Merges nodes lying within `tol` of one another, in x and in y, into one of
// them: each unvisited node in node order gathers the unvisited nodes of its
// box; the keeper is the first of them with the greatest incident length and
// keeps its position. Arches between two nodes of one cluster disappear.
// Returns the number of nodes removed.
template <class Graph> int weldNodes(Graph& graph, double tol)
{
    using namespace planar_cleanup_detail;
    using Node = typename Graph::Node;
    using Arch = typename Graph::Arch;
    using vec2_t = typename Graph::vec2_t;

    std::unordered_set<Node*, typename Graph::ElementHash> visited;
    typename Graph::node_list_t toErase;
    const std::vector<Node*> order = graph.getNodes();
    for (Node* n : order)
    {
        if (visited.count(n) != 0)
            continue;
        typename Graph::node_list_t box;
        graph.findNodes(vec2_t{n->position.x - tol, n->position.y - tol},
                        vec2_t{n->position.x + tol, n->position.y + tol}, box, false);
        Node* keeper = n;
        if (box.size() > 1)
        {
            double best = -1;
            for (Node* m : box)
            {
                if (visited.count(m) != 0)
                    continue;
                const double length = incidentLength(m);
                if (length > best)
                {
                    best = length;
                    keeper = m;
                }
            }
        }
        for (Node* m : box)
        {
            if (!visited.insert(m).second || m == keeper)
                continue;
            typename Graph::arch_list_t aside;
            for (Arch* arch : sortedByID(m->getInArches()))
            {
                if (arch->getNode1() == keeper)
                    aside.push_back(arch);
                else
                    graph.reconnectArch(arch, arch->getNode1(), keeper, false, nullptr);
            }
            for (Arch* arch : sortedByID(m->getOutArches()))
            {
                if (arch->getNode2() == keeper)
                    aside.push_back(arch);
                else
                    graph.reconnectArch(arch, keeper, arch->getNode2(), false, nullptr);
            }
            if (!aside.empty())
                graph.eraseArches(aside, false, nullptr);
            toErase.push_back(m);
        }
    }
    if (!toErase.empty())
        graph.eraseNodes(toErase, false, nullptr);
    return static_cast<int>(toErase.size());
}

// Folds arches that lie on or along one another into one. `tol` is the
// distance tolerance, `angTol` the parallelism tolerance (|cos| >= 1 − angTol),
// and with `preserve` arches sharing one end node are never welded. Arches
// shorter than `tol` are erased. Returns the number of arches removed.
template <class Graph> int weldArches(Graph& graph, double tol, double angTol, bool preserve)
{
    using namespace planar_cleanup_detail;
    using Node = typename Graph::Node;
    using Arch = typename Graph::Arch;

    std::unordered_set<Arch*, typename Graph::ElementHash> marked;
    const std::vector<Arch*> order = graph.getArches();
    ArchGrid<Graph> grid(graph, tol);
    std::vector<Arch*> candidates;
    for (Arch* a : order)
    {
        if (marked.count(a) != 0)
            continue;
        if (a->length < tol)
        {
            marked.insert(a);
            continue;
        }
        archBoxQuery(grid, a, tol, candidates);
        for (Arch* c : candidates)
        {
            if (c == a || marked.count(c) != 0)
                continue;
            const bool aNearC = lineDistance(c, a->v1) <= tol && lineDistance(c, a->v2) <= tol;
            const bool cNearA = lineDistance(a, c->v1) <= tol && lineDistance(a, c->v2) <= tol;
            if (!aNearC && !cNearA)
                continue;
            if (c->length > 100 * tol && std::abs(a->dir.dot(c->dir)) < 1 - angTol)
                continue;
            if (!sameNodes(a, c))
            {
                if (const Node* shared = sharedNode(a, c))
                {
                    if (directionTowards(a, shared).dot(directionTowards(c, shared)) < 0 || preserve)
                        continue;
                }
            }

            Arch* keeper = nullptr;
            if (a->length > 4 * c->length)
                keeper = a;
            else if (c->length > 4 * a->length)
                keeper = c;
            else
                keeper = incidentLength(a->getNode1()) + incidentLength(a->getNode2()) >
                                 incidentLength(c->getNode1()) + incidentLength(c->getNode2())
                             ? a
                             : c;
            Arch* moved = keeper == a ? c : a;

            const double s1 = positionAlong(keeper, moved->v1);
            const double s2 = positionAlong(keeper, moved->v2);
            const auto inside = [&](double s) { return -tol < s && s < keeper->length + tol; };
            if (!inside(s1) && !inside(s2))
                continue;

            Node* m1 = moved->getNode1();
            Node* m2 = moved->getNode2();
            const auto origin = keeper->v1;
            const auto direction = keeper->dir;
            m1->position = origin + direction * s1;
            m2->position = origin + direction * s2;
            graph.relocateNodes(std::vector<Node*>{m1, m2});
            for (Node* moved_node : {m1, m2})
            {
                for (Arch* at : moved_node->getInArches())
                    grid.refile(at);
                for (Arch* at : moved_node->getOutArches())
                    grid.refile(at);
            }

            const double u1 = positionAlong(keeper, m1->position);
            const double u2 = positionAlong(keeper, m2->position);
            const double length = keeper->length;
            Node* first = keeper->getNode1();
            Node* second = keeper->getNode2();
            if (u1 < 0 || u2 < 0)
                first = u1 < u2 ? m1 : m2;
            if (u1 > length || u2 > length)
                second = u1 > u2 ? m1 : m2;

            Arch* existing = nullptr;
            if (first != second)
            {
                existing = archJoining<Graph>(first, second);
                if (existing == nullptr)
                    existing = archJoining<Graph>(second, first);
            }
            if ((first == keeper->getNode1() && second == keeper->getNode2()) || first == second)
            {
                // The moved arch lies within the keeper.
                marked.insert(moved);
            }
            else if (existing != nullptr)
            {
                if (existing != keeper)
                    marked.insert(keeper);
                if (existing != moved)
                    marked.insert(moved);
            }
            else
            {
                graph.reconnectArch(keeper, first, second, false, nullptr);
                grid.refile(keeper);
                marked.insert(moved);
            }
            if (marked.count(a) != 0)
                break;
        }
    }
    typename Graph::arch_list_t erase;
    for (Arch* arch : graph.getArches())
        if (marked.count(arch) != 0)
            erase.push_back(arch);
    if (!erase.empty())
        graph.eraseArches(erase, true, nullptr);
    return static_cast<int>(erase.size());
}

// Splits arches where they cross or touch (an end point within `tol` of the
// other arch). Each pair is intersected once; a meeting point near an arch's
// end or near an earlier cut of that arch cuts only the other arch. Returns
// the number of cut points made.
template <class Graph> int intersectArches(Graph& graph, double tol)
{
    using namespace planar_cleanup_detail;
    using Node = typename Graph::Node;
    using Arch = typename Graph::Arch;
    using vec2_t = typename Graph::vec2_t;
    using Segment = typename Graph::segment_type;
    using Cuts = std::map<double, Node*>;

    const double m = 0.5 * tol;
    std::unordered_set<Arch*, typename Graph::ElementHash> done;
    std::unordered_map<Arch*, Cuts, typename Graph::ElementHash> cuts;
    const auto cutsOf = [&](Arch* arch) -> Cuts& {
        Cuts& c = cuts[arch];
        if (c.empty())
        {
            c.emplace(0.0, arch->getNode1());
            c.emplace(arch->length, arch->getNode2());
        }
        return c;
    };
    const auto cuttable = [m](const Cuts& c, double t, double length) {
        if (!(m < t && t < length - m))
            return false;
        const auto it = c.lower_bound(t - m);
        return it == c.end() || it->first > t + m;
    };

    const std::vector<Arch*> order = graph.getArches();
    ArchGrid<Graph> grid(graph, tol);
    std::vector<Arch*> candidates;
    for (Arch* p : order)
    {
        archBoxQuery(grid, p, tol, candidates);
        for (Arch* q : candidates)
        {
            if (q == p || done.count(q) != 0)
                continue;
            if (const Node* shared = sharedNode(p, q))
                if (directionTowards(p, shared).dot(directionTowards(q, shared)) < 0)
                    continue;
            vec2_t x;
            double u = 0;
            double v = 0;
            if (!Segment::intersect(static_cast<const Segment&>(*p), static_cast<const Segment&>(*q), x, u, v, tol))
                continue;
            Cuts& pc = cutsOf(p);
            Cuts& qc = cutsOf(q);
            const bool cutP = cuttable(pc, u, p->length);
            const bool cutQ = cuttable(qc, v, q->length);
            if (!cutP && !cutQ)
                continue;
            Node* node = graph.addNode(x, false, 0);
            if (node == nullptr)
                continue;
            if (cutP)
                pc.emplace(u, node);
            if (cutQ)
                qc.emplace(v, node);
        }
        done.insert(p);
    }

    int result = 0;
    typename Graph::arch_list_t erase;
    for (Arch* arch : order)
    {
        const auto it = cuts.find(arch);
        if (it == cuts.end() || it->second.size() <= 2)
            continue;
        const Cuts& c = it->second;
        for (auto lower = c.begin(), upper = std::next(c.begin()); upper != c.end(); ++lower, ++upper)
            graph.addArch(lower->second, upper->second);
        erase.push_back(arch);
        result += static_cast<int>(c.size()) - 2;
    }
    if (!erase.empty())
        graph.eraseArches(erase, false, nullptr);
    return result;
}

// Erases every node without arches; returns their number.
template <class Graph> int removeIsolatedNodes(Graph& graph)
{
    typename Graph::node_list_t erase;
    for (auto* node : graph.getNodes())
        if (node->isolated())
            erase.push_back(node);
    if (!erase.empty())
        graph.eraseNodes(erase, false, nullptr);
    return static_cast<int>(erase.size());
}

// Removes, pass after pass, every chain of arches that ends in a node of
// degree 1, and copies each removed chain into `residual` (when given) as a
// polyline running from its free end. Closed cycles and everything between
// junctions stay. Returns the number of arches removed.
template <class Graph> int removeOpenPaths(Graph& graph, Graph* residual)
{
    using namespace planar_cleanup_detail;
    using Node = typename Graph::Node;
    using Arch = typename Graph::Arch;

    int result = 0;
    for (;;)
    {
        typename Graph::arch_list_t erase;
        std::unordered_set<Node*, typename Graph::ElementHash> handled;
        const std::size_t archCount = graph.getArches().size();
        for (Node* d : graph.getNodes())
        {
            if (degree(d) != 1 || handled.count(d) != 0)
                continue;
            handled.insert(d);
            std::vector<Node*> path;
            Node* current = d;
            Arch* arch = d->getInArches().empty() ? *d->getOutArches().begin() : *d->getInArches().begin();
            for (std::size_t steps = 0;; ++steps)
            {
                path.push_back(current);
                erase.push_back(arch);
                Node* next = arch->getNode1() == current ? arch->getNode2() : arch->getNode1();
                current = next;
                if (degree(next) != 2 || steps > archCount)
                    break;
                Arch* other = nullptr;
                for (Arch* candidate : sortedByID(next->getInArches()))
                    if (candidate != arch && other == nullptr)
                        other = candidate;
                if (other == nullptr)
                    for (Arch* candidate : sortedByID(next->getOutArches()))
                        if (candidate != arch && other == nullptr)
                            other = candidate;
                if (other == nullptr)
                    break;
                arch = other;
            }
            if (degree(current) == 1)
                handled.insert(current);
            path.push_back(current);
            if (residual != nullptr && residual->isInited())
            {
                Node* previous = nullptr;
                for (Node* node : path)
                {
                    Node* copy = residual->addNode(node->position, false, 0);
                    if (previous != nullptr && copy != nullptr)
                        residual->addArch(previous, copy);
                    previous = copy;
                }
            }
        }
        if (erase.empty())
            break;
        graph.eraseArches(erase, true, nullptr);
        result += static_cast<int>(erase.size());
    }
    return result;
}

} // namespace ci::geometry
