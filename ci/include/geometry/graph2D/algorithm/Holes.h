#pragma once

// The holes that the free parts of a graph make inside a region: the connected
// parts that touch neither the region's loops nor the walk that found it and
// that lie inside the region's outer loop, each traced clockwise around its
// outside.

#include "geometry/graph2D/Segment2D.h"
#include "geometry/graph2D/algorithm/ConnectedNodes.h"
#include "geometry/graph2D/algorithm/Graph2DPathNode.h"
#include "geometry/graph2D/algorithm/GraphPredicates.h"
#include "geometry/graph2D/algorithm/NextCCWArch.h"
#include "geometry/graph2D/algorithm/NodeEnumeration.h"
#include "geometry/graph2D/algorithm/SubdividePath.h"
#include "geometry/graph2D/algorithm/WalkedArch.h"

#include <boost/bind/bind.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <list>
#include <vector>

namespace ci::geometry
{

namespace graph_algorithm_detail
{

// The arches of a loop in order: a loop is a range of arches (or of pointers to
// arches), a region of a cyclic graph (its getArches()), or a pointer to either.
template <class Loop> auto loopBegin(const Loop& loop) -> decltype(std::begin(loop))
{
    return std::begin(loop);
}
template <class Loop> auto loopEnd(const Loop& loop) -> decltype(std::end(loop))
{
    return std::end(loop);
}
template <class Loop> auto loopBegin(const Loop& loop) -> decltype(loop.getArches().begin())
{
    return loop.getArches().begin();
}
template <class Loop> auto loopEnd(const Loop& loop) -> decltype(loop.getArches().end())
{
    return loop.getArches().end();
}
template <class Loop> auto loopBegin(Loop* const& loop) -> decltype(loopBegin(*loop))
{
    return loopBegin(*loop);
}
template <class Loop> auto loopEnd(Loop* const& loop) -> decltype(loopEnd(*loop))
{
    return loopEnd(*loop);
}

// One free part of the graph traced around its outside.
template <class G> struct HoleComponent
{
    using segment_t = Segment2D<typename G::value_type, typename G::vec2_t>;

    // The node each step of the walk leaves, and the node it reaches.
    std::vector<const typename G::node_t*> leaving;
    std::vector<const typename G::node_t*> reached;
    std::vector<std::vector<int>> loops;
    // Segments of the loops that enclose an area (clockwise, negative signed
    // area); loops along a tree enclose none and contain nothing.
    std::vector<std::vector<segment_t>> enclosingLoops;
};

// The free nodes (mark 0) reachable from `start` through arches the predicate
// accepts, the nodes getConnectedNodes would list; each is marked 2 as it is
// reached, which also serves as the set of reached nodes. A single free node
// is left unmarked. The order of the list is not used.
template <class G>
void collectFreeComponent(typename G::node_t& start, std::vector<int>& marks,
                          const ArchPredicate<G>& archPredicate, std::vector<typename G::node_t*>& component)
{
    using node_t = typename G::node_t;
    using arch_t = typename G::arch_t;
    const auto mark = [&marks](const node_t* n) -> int&
    { return marks[static_cast<std::size_t>(n->getID())]; };

    component.clear();
    component.push_back(&start);
    mark(&start) = 2;
    // The component vector doubles as the queue.
    for (std::size_t next = 0; next < component.size(); ++next)
    {
        node_t* const x = component[next];
        const auto visit = [&](arch_t* a)
        {
            if (archPredicate && !archPredicate(a))
                return;
            node_t* const other = a->getNode1() == x ? a->getNode2() : a->getNode1();
            int& otherMark = mark(other);
            if (otherMark != 0)
                return;
            otherMark = 2;
            component.push_back(other);
        };
        for (arch_t* a : x->getInArches())
            visit(a);
        for (arch_t* a : x->getOutArches())
            visit(a);
    }
    if (component.size() < 2)
        mark(&start) = 0;
}

// The nodes of `graph` in the closed box of the loop [first, last), widened by
// a margin far above rounding, in id order: a point outside that box lies
// outside the loop when the loop does not cross itself, as the outlines of a
// planar drawing do not. Without a node index, every node.
template <class G, class It>
void nodesNearLoop(const G& graph, It first, It last, std::vector<typename G::node_t*>& result)
{
    using vec2_t = typename G::vec2_t;
    result.clear();
    if (first == last)
        return;
    vec2_t low = detail::referenceOf(*first).v1;
    vec2_t high = low;
    for (It it = first; it != last; ++it)
        for (const vec2_t& p : {detail::referenceOf(*it).v1, detail::referenceOf(*it).v2})
        {
            low = vec2_t(std::min(low.x, p.x), std::min(low.y, p.y));
            high = vec2_t(std::max(high.x, p.x), std::max(high.y, p.y));
        }
    const auto* tree = graph.getNodeQuadtree();
    if (tree == nullptr || tree->getRoot() == nullptr)
    {
        result.assign(graph.getNodes().begin(), graph.getNodes().end());
        return;
    }
    const double margin =
        1e-9 * (std::max({std::abs(low.x), std::abs(low.y), std::abs(high.x), std::abs(high.y)}) + 1.0);
    typename G::node_list_t found;
    graph.findNodes(vec2_t(low.x - margin, low.y - margin), vec2_t(high.x + margin, high.y + margin), found,
                    false);
    result.assign(found.begin(), found.end());
    std::sort(result.begin(), result.end(),
              [](const typename G::node_t* a, const typename G::node_t* b)
              { return a->getID() < b->getID(); });
}

// The arch of `node` whose direction away from it rises most steeply (rise
// per unit length); incoming arches before outgoing ones, then by id.
template <class G> const typename G::arch_t* steepestRisingArch(const typename G::node_t& node)
{
    using arch_t = typename G::arch_t;
    const arch_t* best = nullptr;
    double bestRise = std::numeric_limits<double>::lowest();
    int bestPhase = -1;
    const auto consider = [&](const arch_t* a, int phase)
    {
        const auto* other = a->getNode1() == &node ? a->getNode2() : a->getNode1();
        const double dx = other->position.x - node.position.x;
        const double dy = other->position.y - node.position.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        const double rise = length != 0 ? dy / length : dy;
        if (rise > bestRise || (rise == bestRise && phase == bestPhase && a->getID() < best->getID()))
        {
            best = a;
            bestRise = rise;
            bestPhase = phase;
        }
    };
    for (const arch_t* a : node.getInArches())
        consider(a, 0);
    for (const arch_t* a : node.getOutArches())
        consider(a, 1);
    return best;
}

// Traces the outside of the part that `start` belongs to, clockwise, starting
// at its leftmost node along its steepest rising arch. False when the walk does
// not come back within the bound a planar graph guarantees (crossing arches).
template <class G>
bool traceHoleComponent(const G& graph, const std::vector<typename G::node_t*>& component,
                        HoleComponent<G>& result)
{
    using node_t = typename G::node_t;
    using arch_t = typename G::arch_t;

    // Of equal x the smaller id, so that the start does not depend on the
    // order in which the part was collected.
    const node_t* leftmost = component.front();
    for (const node_t* n : component)
        if (n->position.x < leftmost->position.x ||
            (n->position.x == leftmost->position.x && n->getID() < leftmost->getID()))
            leftmost = n;
    const arch_t* const startArch = steepestRisingArch<G>(*leftmost);
    if (startArch == nullptr)
        return false;
    const node_t* startNode = leftmost;
    if (std::abs(startArch->getNode1()->position.x - startArch->getNode2()->position.x) <
        std::numeric_limits<double>::epsilon())
        startNode = startArch->getNode2()->position.y > startArch->getNode1()->position.y
                        ? startArch->getNode1()
                        : startArch->getNode2();

    // Every side of every arch is walked at most once around one part.
    const std::size_t maxSteps = 2 * graph.getArches().size() + 2;
    const arch_t* current = startArch;
    const node_t* node = startNode;
    do
    {
        arch_t* next = nullptr;
        const node_t* pivot = nullptr;
        getNextCCWArch<G>(current, node, &next, nullptr, nullptr, nullptr, &pivot);
        result.leaving.push_back(node);
        result.reached.push_back(pivot);
        node = pivot;
        // At a free end the walk turns back along the arch it came by.
        if (next != nullptr)
            current = next;
        if (result.leaving.size() > maxSteps)
            return false;
        // Done when the walk would leave the start node along the start arch
        // again: a start node passed more than once (where parts of the
        // outline meet) does not end the walk early.
    } while (node != startNode || current != startArch);

    std::vector<Graph2DPathNode<node_t>> steps;
    steps.reserve(result.leaving.size());
    for (std::size_t i = 0; i < result.leaving.size(); ++i)
        steps.push_back(Graph2DPathNode<node_t>{result.leaving[i], result.reached[i]});
    subdividePath(steps.begin(), steps.end(), result.loops);

    for (const std::vector<int>& loop : result.loops)
    {
        std::vector<typename HoleComponent<G>::segment_t> segments;
        for (int k : loop)
        {
            const auto i = static_cast<std::size_t>(k);
            segments.emplace_back(result.leaving[i]->position, result.reached[i]->position);
        }
        if (signedLoopArea(segments) < 0)
            result.enclosingLoops.push_back(std::move(segments));
    }
    return true;
}

} // namespace graph_algorithm_detail

// Appends to `holes` (positions) and `holesNodes` (nodes), when given, one
// entry per hole loop, clockwise. A hole is a connected part of the graph
// (through arches the predicate accepts) of at least two nodes that touches
// neither the outer loop, nor any loop of [loopsBegin, loopsEnd), nor a node of
// `walkNodes`; that lies inside the outer loop (counter-clockwise); that lies
// in none of the other loops of the range (clockwise, the holes the walk
// found itself); and that does not lie inside another such part. The loops
// are ordered closed loops of arches (or arch copies along the walk).
template <class G, class Loop, class LoopIt>
void getHoles(const G& graph, const Loop& outerLoop, LoopIt loopsBegin, LoopIt loopsEnd, int outerIndex,
              const std::vector<const typename G::node_t*>& walkNodes,
              std::list<std::list<typename G::vec2_t>>* holes, std::list<typename G::node_list_t>* holesNodes,
              ArchPredicate<G> archPredicate = ArchPredicate<G>())
{
    using node_t = typename G::node_t;
    using segment_t = typename G::segment_type;
    using graph_algorithm_detail::loopBegin;
    using graph_algorithm_detail::loopEnd;

    std::vector<int> marks(graph.getNodes().size(), 0);
    const NodeVisitor<G> markOnWalk =
        boost::bind(&getHolesNodesEnumeration<G>, boost::placeholders::_1, &marks, 1);
    enumerateNodes<G>(loopBegin(outerLoop), loopEnd(outerLoop), markOnWalk);
    for (LoopIt loop = loopsBegin; loop != loopsEnd; ++loop)
        enumerateNodes<G>(loopBegin(*loop), loopEnd(*loop), markOnWalk);
    for (const node_t* n : walkNodes)
        getHolesNodesEnumeration<G>(n, &marks, 1);

    // A part counts by its first node in id order, and only a node near the
    // outer loop can lie inside it: the candidates are the nodes of the loop's
    // box, taken in id order. A part reached from a candidate that holds a
    // node of smaller id is counted by a node outside the box, so it is none.
    std::vector<node_t*> candidates;
    graph_algorithm_detail::nodesNearLoop(graph, loopBegin(outerLoop), loopEnd(outerLoop), candidates);

    std::vector<graph_algorithm_detail::HoleComponent<G>> components;
    std::vector<node_t*> component;
    for (node_t* n : candidates)
    {
        if (marks[static_cast<std::size_t>(n->getID())] != 0)
            continue;
        graph_algorithm_detail::collectFreeComponent<G>(*n, marks, archPredicate, component);
        if (component.size() < 2)
            continue;
        const bool countedElsewhere = std::any_of(component.begin(), component.end(),
                                                  [n](const node_t* m) { return m->getID() < n->getID(); });
        if (countedElsewhere)
            continue;

        if (!segment_t::contains(loopBegin(outerLoop), loopEnd(outerLoop), n->position, 0, true))
            continue;
        bool inOtherLoop = false;
        int index = 0;
        for (LoopIt loop = loopsBegin; loop != loopsEnd && !inOtherLoop; ++loop, ++index)
            inOtherLoop = index != outerIndex &&
                          segment_t::contains(loopBegin(*loop), loopEnd(*loop), n->position, 0, false);
        if (inOtherLoop)
            continue;

        graph_algorithm_detail::HoleComponent<G> traced;
        if (graph_algorithm_detail::traceHoleComponent(graph, component, traced))
            components.push_back(std::move(traced));
    }

    for (std::size_t i = 0; i < components.size(); ++i)
    {
        const auto& c = components[i];
        const auto& start = c.leaving.front()->position;
        bool nested = false;
        for (std::size_t j = 0; j < components.size() && !nested; ++j)
        {
            if (j == i)
                continue;
            for (const auto& enclosing : components[j].enclosingLoops)
                if (segment_t::contains(enclosing.begin(), enclosing.end(), start, 0, false))
                {
                    nested = true;
                    break;
                }
        }
        if (nested)
            continue;
        for (const std::vector<int>& loop : c.loops)
        {
            if (holes != nullptr)
            {
                std::list<typename G::vec2_t>& positions = holes->emplace_back();
                for (int k : loop)
                    positions.push_back(c.leaving[static_cast<std::size_t>(k)]->position);
            }
            if (holesNodes != nullptr)
            {
                typename G::node_list_t& nodes = holesNodes->emplace_back();
                for (int k : loop)
                    nodes.push_back(graph.getNodes()[static_cast<std::size_t>(
                        c.leaving[static_cast<std::size_t>(k)]->getID())]);
            }
        }
    }
}

} // namespace ci::geometry
