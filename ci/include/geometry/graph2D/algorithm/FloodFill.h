#pragma once

// The closed region of a planar graph around a point: its outline
// (counter-clockwise) and its holes (clockwise), as position lists.
//
// Candidate arches near the point are tried nearest first; from each, the walk
// that keeps the point on its left runs around the face until it closes. The
// walk is split into simple loops; the largest counter-clockwise loop that
// contains the point is the outline, the clockwise loops are holes that touch
// it, and the free parts of the graph inside it add the other holes.
//
// All working data lives in the call and the graph is only read: several
// threads may fill over one graph at once while none of them changes it.

#include "geometry/graph2D/algorithm/Graph2DPathNode.h"
#include "geometry/graph2D/algorithm/GraphPredicates.h"
#include "geometry/graph2D/algorithm/Holes.h"
#include "geometry/graph2D/algorithm/NextCCWArch.h"
#include "geometry/graph2D/algorithm/ReorderPositions.h"
#include "geometry/graph2D/algorithm/SubdividePath.h"
#include "geometry/graph2D/algorithm/WalkedArch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <list>
#include <vector>

namespace ci::geometry
{

namespace graph_algorithm_detail
{

// Per-arch state of one fill.
enum FloodFillMark : int
{
    kArchUnseen = 0,
    kArchWalkedOnce = 2,
    kArchWalkedTwice = 3
};

// Arches by distance, taken nearest first; of entries of equal distance only
// the one stored last (the greatest order) is taken. Usually only the first
// few are taken, so the entries are kept in a heap rather than sorted. Entries
// come in rings of growing distance: each ring is stored, prepared and taken
// before the next, farther one is stored.
template <class A> class FloodFillCandidates
{
public:
    void store(double distance, std::size_t order, const A* arch)
    {
        entries.push_back(Entry{distance, order, arch});
    }

    // Arranges the entries stored since the last call.
    void prepare() { std::make_heap(entries.begin(), entries.end(), later); }

    // The arch of the nearest distance not yet taken, or null.
    const A* takeNearest()
    {
        while (!entries.empty())
        {
            std::pop_heap(entries.begin(), entries.end(), later);
            const Entry nearest = entries.back();
            entries.pop_back();
            // Earlier entries of a distance were replaced by the last one stored.
            if (taken && nearest.distance == lastDistance)
                continue;
            taken = true;
            lastDistance = nearest.distance;
            return nearest.arch;
        }
        return nullptr;
    }

private:
    struct Entry
    {
        double distance;
        std::size_t order;
        const A* arch;
    };
    // Heap order: nearest on top, and of equal distances the last stored.
    static bool later(const Entry& a, const Entry& b)
    {
        return a.distance > b.distance || (a.distance == b.distance && a.order < b.order);
    }

    std::vector<Entry> entries;
    bool taken = false;
    double lastDistance = 0;
};

// The distance from `point` to the line of an arch it projects onto, or NaN
// when it projects beyond the arch's ends or the arch has no line.
template <class A, class V> double projectedDistance(const A& a, const V& point)
{
    const double t1 = a.dir.dot(point - a.v1);
    const double t2 = a.dir.dot(point - a.v2);
    if (t1 * t2 > 0)
        return std::numeric_limits<double>::quiet_NaN();
    return std::abs(a.signedDistance(point));
}

// The arches to start walks from, by distance from the point: arches the
// point projects onto, by their line distance (ordered by arch id); and, for
// each node (ordered after them by node id), of its arches that the point
// does not project onto and that no node of smaller id has, the one whose
// line lies farthest from the point, by the node's distance.
//
// The entries are found ring by ring through the graph's spatial indices,
// nearest ring first, so that a fill near its point reads only the nearby
// part of the graph; the walks are tried in the same order, with the same
// arches, as if every entry had been stored at once.
template <class G> class FloodFillSeeder
{
public:
    using arch_t = typename G::arch_t;
    using node_t = typename G::node_t;
    using vec2_t = typename G::vec2_t;

    FloodFillSeeder(const G& graph, const vec2_t& point) : graph(graph), point(point)
    {
        const auto* tree = graph.getNodeQuadtree();
        if (tree == nullptr || tree->getRoot() == nullptr)
        {
            complete = true;
            return;
        }
        rootMin = tree->getRoot()->min;
        rootMax = tree->getRoot()->max;
        const double side = std::max(rootMax.x - rootMin.x, rootMax.y - rootMin.y);
        const double count = static_cast<double>(std::max<std::size_t>(graph.getNodes().size(), 1));
        radius = side / std::sqrt(count);
        if (!(radius > 0) || !std::isfinite(radius))
            complete = true;
    }

    // Stores the entries of the next ring; false when every ring was stored.
    bool storeNextRing(FloodFillCandidates<arch_t>& candidates)
    {
        if (done)
            return false;
        const double inner = outer;
        std::vector<const arch_t*> arches;
        std::vector<const node_t*> nodes;
        if (complete)
        {
            arches.assign(graph.getArches().begin(), graph.getArches().end());
            nodes.assign(graph.getNodes().begin(), graph.getNodes().end());
            outer = std::numeric_limits<double>::infinity();
            done = true;
        }
        else
        {
            // The box reaches past the ring by a margin far above rounding.
            const double reach = radius * (1 + 1e-9) + 1e-9 * (std::abs(point.x) + std::abs(point.y) + 1.0);
            const vec2_t low(point.x - reach, point.y - reach);
            const vec2_t high(point.x + reach, point.y + reach);
            typename G::arch_list_t foundArches;
            typename G::node_list_t foundNodes;
            graph.findArches(low, high, foundArches, true);
            graph.findNodes(low, high, foundNodes, false);
            arches.assign(foundArches.begin(), foundArches.end());
            nodes.assign(foundNodes.begin(), foundNodes.end());
            outer = radius;
            // Once the box holds every node (and so every arch), this ring
            // takes all that is left.
            if (low.x <= rootMin.x && low.y <= rootMin.y && rootMax.x <= high.x && rootMax.y <= high.y)
            {
                outer = std::numeric_limits<double>::infinity();
                done = true;
            }
            radius *= 2;
        }
        const auto inRing = [inner, this](double distance) { return inner < distance && distance <= outer; };

        for (const arch_t* a : arches)
        {
            const double distance = projectedDistance(*a, point);
            if (!std::isnan(distance) && inRing(distance))
                candidates.store(distance, static_cast<std::size_t>(a->getID()), a);
        }
        const std::size_t nodeOrder = graph.getArches().size();
        for (const node_t* n : nodes)
        {
            const vec2_t d = point - n->position;
            const double squared = d.dot(d);
            const double distance =
                squared < std::numeric_limits<double>::epsilon() ? 0.0 : std::sqrt(squared);
            if (!inRing(distance))
                continue;
            if (const arch_t* picked = farthestOwnArch(*n))
                candidates.store(distance, nodeOrder + static_cast<std::size_t>(n->getID()), picked);
        }
        candidates.prepare();
        return true;
    }

private:
    // Of the arches of `n` that the point does not project onto and whose
    // other end has a greater id (a loop at `n` counts once, incoming), the
    // one whose line lies farthest from the point; incoming before outgoing,
    // then by id.
    const arch_t* farthestOwnArch(const node_t& n) const
    {
        const arch_t* picked = nullptr;
        double farthest = std::numeric_limits<double>::lowest();
        int pickedPhase = -1;
        const auto consider = [&](const arch_t* a, int phase)
        {
            const node_t* other = phase == 0 ? a->getNode1() : a->getNode2();
            if (other->getID() < n.getID() || (other == &n && phase == 1))
                return;
            if (!std::isnan(projectedDistance(*a, point)))
                return;
            const double distance = std::abs(a->signedDistance(point));
            if (distance > farthest ||
                (distance == farthest && phase == pickedPhase && a->getID() < picked->getID()))
            {
                picked = a;
                farthest = distance;
                pickedPhase = phase;
            }
        };
        for (const arch_t* a : n.getInArches())
            consider(a, 0);
        for (const arch_t* a : n.getOutArches())
            consider(a, 1);
        return picked;
    }

    const G& graph;
    const vec2_t point;
    vec2_t rootMin;
    vec2_t rootMax;
    double radius = 0;
    double outer = -std::numeric_limits<double>::infinity();
    bool complete = false;
    bool done = false;
};

// A closed walk around a face with the arch of each step.
template <class G> struct FaceWalk
{
    std::vector<Graph2DPathNode<typename G::node_t>> steps;
    std::vector<const typename G::node_t*> leaving;
    std::vector<const typename G::node_t*> reached;
    std::vector<const typename G::arch_t*> arches;
    double turn = 0;
};

// Walks from `start` along `first`, always turning most to the left, until the
// walk would leave `start` along `first` again. False when an arch would be
// walked a third time. At a free end the walk turns back along the arch it
// came by, so that an arch sticking into the face is walked on both sides.
template <class G>
bool walkFace(const typename G::arch_t* first, const typename G::node_t* start, std::vector<int>& marks,
              FaceWalk<G>& walk)
{
    using arch_t = typename G::arch_t;
    using node_t = typename G::node_t;
    constexpr double kReversal = 3.14159265358979323846;

    walk.steps.clear();
    walk.leaving.clear();
    walk.reached.clear();
    walk.arches.clear();
    walk.turn = 0;
    const arch_t* current = first;
    const node_t* node = start;
    while (true)
    {
        int& mark = marks[static_cast<std::size_t>(current->getID())];
        mark = mark == kArchWalkedOnce ? kArchWalkedTwice : kArchWalkedOnce;
        arch_t* found = nullptr;
        double angle = 0;
        const node_t* pivot = nullptr;
        getNextCCWArch<G>(current, node, &found, nullptr, &angle, nullptr, &pivot);
        const arch_t* next = found;
        if (next == nullptr)
        {
            next = current;
            angle = kReversal;
        }
        walk.steps.push_back(Graph2DPathNode<node_t>{node, pivot});
        walk.leaving.push_back(node);
        walk.reached.push_back(pivot);
        walk.arches.push_back(current);
        walk.turn += angle;
        if (next == first && pivot == start)
            return true;
        if (marks[static_cast<std::size_t>(next->getID())] == kArchWalkedTwice)
            return false;
        current = next;
        node = pivot;
    }
}

} // namespace graph_algorithm_detail

// True when a closed region around `point` was found: `loop` then holds its
// outline counter-clockwise and `holes` one clockwise position list per hole,
// each list starting at the corner reorderPositionsLR chooses. False, with
// both lists empty, when the point lies in no closed region or on a line.
template <class G>
bool getFloodFill(const G& graph, const typename G::vec2_t& point, std::list<typename G::vec2_t>& loop,
                  std::list<std::list<typename G::vec2_t>>& holes)
{
    using arch_t = typename G::arch_t;
    using copy_t = WalkedArch<G>;
    using segment_t = typename G::segment_type;
    namespace detail = graph_algorithm_detail;

    loop.clear();
    holes.clear();
    if (graph.getArches().empty() || !std::isfinite(point.x) || !std::isfinite(point.y))
        return false;

    std::vector<int> marks(graph.getArches().size(), detail::kArchUnseen);
    detail::FloodFillCandidates<arch_t> candidates;
    detail::FloodFillSeeder<G> seeder(graph, point);

    detail::FaceWalk<G> walk;
    std::vector<std::vector<int>> loopSteps;
    std::vector<std::vector<copy_t>> copies;
    std::vector<double> areas;
    while (seeder.storeNextRing(candidates))
    {
        while (const arch_t* const first = candidates.takeNearest())
        {
            if (marks[static_cast<std::size_t>(first->getID())] >= detail::kArchWalkedOnce)
                continue;
            const auto* start = first->dir.cross(point - first->getNode1()->position) > 0 ? first->getNode1()
                                                                                          : first->getNode2();
            if (!detail::walkFace<G>(first, start, marks, walk) || walk.turn < 0)
                continue;

            loopSteps.clear();
            subdividePath(walk.steps.begin(), walk.steps.end(), loopSteps);
            copies.clear();
            areas.clear();
            int outer = -1;
            for (const std::vector<int>& steps : loopSteps)
            {
                std::vector<copy_t>& loopCopies = copies.emplace_back();
                loopCopies.reserve(steps.size());
                for (int k : steps)
                {
                    const auto i = static_cast<std::size_t>(k);
                    loopCopies.emplace_back(*walk.arches[i], walk.leaving[i]->position,
                                            walk.reached[i]->position);
                }
                areas.push_back(signedLoopArea(loopCopies));
                const int index = static_cast<int>(areas.size()) - 1;
                if (areas.back() > 0 && (outer < 0 || areas.back() > areas[static_cast<std::size_t>(outer)]))
                    outer = index;
            }
            if (outer < 0)
                continue;
            const std::vector<copy_t>& outline = copies[static_cast<std::size_t>(outer)];
            if (!segment_t::contains(outline.begin(), outline.end(), point, 0, true))
                continue;

            for (const copy_t& c : outline)
                loop.push_back(c.v1);
            for (std::size_t i = 0; i < copies.size(); ++i)
            {
                if (static_cast<int>(i) == outer || !(areas[i] < 0))
                    continue;
                std::list<typename G::vec2_t>& hole = holes.emplace_back();
                for (const copy_t& c : copies[i])
                    hole.push_back(c.v1);
            }
            getHoles(graph, outline, copies.cbegin(), copies.cend(), outer, walk.leaving, &holes,
                     static_cast<std::list<typename G::node_list_t>*>(nullptr), ArchPredicate<G>());
            reorderPositionsLR(loop.begin(), loop.end());
            for (std::list<typename G::vec2_t>& hole : holes)
                reorderPositionsLR(hole.begin(), hole.end());
            return true;
        }
    }
    return false;
}

} // namespace ci::geometry
