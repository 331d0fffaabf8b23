#pragma once

// The clean-up operations that turn drawn lines into a planar straight-line
// graph, each working in place on one graph and returning how much it changed:
//   weldNodes            nodes within a tolerance become one node;
//   weldArches           arches lying on or along one another become one arch;
//   intersectArches      arches are split where they cross or touch;
//   removeIsolatedNodes  nodes without arches go;
//   removeOpenPaths      chains ending in a node of degree 1 go, copied into
//                        a residual graph.
// Neighbours are found with box queries: nodes on the graph's node index
// (behind a bucket grid that answers the common empty box, NodeGrid.h),
// arches on a bucket grid built per operation (ArchGrid.h, which explains why
// the graph's arch index is not used), candidates in arch-id order; and
// erasures are applied once per operation (per pass in removeOpenPaths) so
// that the node and arch orders the loops walk stay stable, and with them the
// ids. Working marks live in side tables indexed by those ids rather than in
// the elements' scratch pointers, which other parts use for rendering caches.
// Wherever a node's hashed arch sets are walked they are walked in arch-id
// order, so that results depend neither on memory addresses nor on hash order.
//
// On a large graph the searches that only read the graph (node boxes, arch
// candidates, where arches meet, which arches have anything to weld with) are
// made first, for blocks of elements on several threads; the edits then follow
// one by one in node or arch order, as they would without them. Results
// therefore depend neither on the number of cores nor on timing.

#include "geometry/graph2D/algorithm/ArchGrid.h"
#include "geometry/graph2D/algorithm/NodeGrid.h"
#include "numeric/ParallelChunks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace ci::geometry
{

namespace planar_cleanup_detail
{

template <class Set> auto sortedByID(const Set& set)
{
    std::vector<typename Set::value_type> result(set.begin(), set.end());
    std::sort(result.begin(), result.end(),
              [](const auto* x, const auto* y) { return x->getID() < y->getID(); });
    return result;
}

// Calls f on the elements of a hashed set in id order. Sets as small as a
// node's arch sets nearly always are sorted on the stack; f may change the
// set, since it walks a copy.
template <class Set, class F> void forEachByID(const Set& set, F&& f)
{
    using Element = typename Set::value_type;
    constexpr std::size_t kOnStack = 16;
    const auto byID = [](const Element x, const Element y) { return x->getID() < y->getID(); };
    if (set.size() > kOnStack)
    {
        for (Element e : sortedByID(set))
            f(e);
        return;
    }
    std::array<Element, kOnStack> copy{};
    const auto end = std::copy(set.begin(), set.end(), copy.begin());
    std::sort(copy.begin(), end, byID);
    for (auto it = copy.begin(); it != end; ++it)
        f(*it);
}

template <class Node> double incidentLength(const Node* node)
{
    double sum = 0;
    // Summed in arch-id order so that the rounding is the same in every run.
    forEachByID(node->getInArches(), [&sum](const auto* arch) { sum += arch->length; });
    forEachByID(node->getOutArches(), [&sum](const auto* arch) { sum += arch->length; });
    return sum;
}

// The element of the set with the lowest id for which pred holds, or null.
template <class Set, class Pred> typename Set::value_type firstByID(const Set& set, Pred&& pred)
{
    typename Set::value_type best = nullptr;
    for (auto e : set)
        if ((best == nullptr || e->getID() < best->getID()) && pred(e))
            best = e;
    return best;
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

// The arch's box grown by tol on every side.
template <class Arch> auto grownBox(const Arch* arch, double tol)
{
    using vec2_t = std::decay_t<decltype(arch->v1)>;
    return std::pair<vec2_t, vec2_t>{
        vec2_t{std::min(arch->v1.x, arch->v2.x) - tol, std::min(arch->v1.y, arch->v2.y) - tol},
        vec2_t{std::max(arch->v1.x, arch->v2.x) + tol, std::max(arch->v1.y, arch->v2.y) + tol}};
}

// The arches whose segment meets the arch's box grown by tol, but for those
// whose id skip(id) accepts.
template <class Graph, class Skip>
void archBoxQuery(ArchGrid<Graph>& grid, const typename Graph::Arch* arch, double tol,
                  std::vector<typename Graph::Arch*>& result, Skip&& skip)
{
    const auto [min, max] = grownBox(arch, tol);
    grid.find(min, max, result, skip);
}

// Below this many arches the box queries of an operation run on the calling
// thread alone; above it, blocks of this many go to the workers.
constexpr std::size_t kParallelBlock = 512;

// A pair of arches found to meet, the first earlier in arch order: the
// meeting point and its positions along each.
template <class Arch, class V> struct Meeting
{
    Arch* p = nullptr;
    Arch* q = nullptr;
    V x{};
    double u = 0;
    double v = 0;
};

// Calls visit(i, p, candidates) for each arch p = order[i], with the arches
// whose segment meets p's box grown by tol, in id order, but for those whose
// id skip(p's id, id) accepts. The arches go in blocks of consecutive ones, on
// several threads for a large graph: `visit` must only read the graph and
// write what belongs to p.
template <class Graph, class Skip, class Visit>
void forEachCandidateList(const std::vector<typename Graph::Arch*>& order, const ArchGrid<Graph>& grid,
                          double tol, const Skip& skip, const Visit& visit)
{
    using Arch = typename Graph::Arch;
    struct Scratch
    {
        std::vector<Arch*> candidates;
        std::vector<std::pair<std::uint32_t, Arch*>> entries;
    };
    std::vector<Scratch> scratch(ci::numeric::chunkWorkers(order.size(), kParallelBlock));
    ci::numeric::forEachChunk(order.size(), kParallelBlock,
                              [&](unsigned worker, std::size_t begin, std::size_t end)
                              {
                                  auto& [candidates, entries] = scratch[worker];
                                  for (std::size_t i = begin; i < end; ++i)
                                  {
                                      Arch* p = order[i];
                                      const auto self = static_cast<std::size_t>(p->getID());
                                      const auto [min, max] = grownBox(p, tol);
                                      grid.findConcurrent(min, max, candidates, entries,
                                                          [&skip, self](std::size_t id)
                                                          { return skip(self, id); });
                                      visit(i, p, candidates);
                                  }
                              });
}

// For each arch p of `order`, the arches q of higher id in its grown box for
// which meets(p, q, meeting) holds, as blocks of consecutive p in arch order,
// each in p order and then in q's id order. The blocks are worked out on
// several threads for a large graph; `meets` must only read the graph.
template <class Graph, class Meets>
std::vector<std::vector<Meeting<typename Graph::Arch, typename Graph::vec2_t>>>
findMeetings(const std::vector<typename Graph::Arch*>& order, const ArchGrid<Graph>& grid, const Meets& meets,
             double tol)
{
    using Arch = typename Graph::Arch;
    using vec2_t = typename Graph::vec2_t;
    std::vector<std::vector<Meeting<Arch, vec2_t>>> result((order.size() + kParallelBlock - 1) /
                                                           kParallelBlock);
    forEachCandidateList(
        order, grid, tol, [](std::size_t self, std::size_t id) { return id <= self; },
        [&](std::size_t i, Arch* p, const std::vector<Arch*>& candidates)
        {
            Meeting<Arch, vec2_t> meeting;
            for (Arch* q : candidates)
                if (meets(p, q, meeting))
                {
                    meeting.p = p;
                    meeting.q = q;
                    result[i / kParallelBlock].push_back(meeting);
                }
        });
    return result;
}

// The cells of a grid layout in which some arch has changed since the start
// of an operation. A box that covers no flagged cell meets no changed arch,
// neither where it lay at the start nor where it lies now, provided each arch
// is flagged before and after every change.
template <class Vec> class ChangedCells
{
public:
    explicit ChangedCells(const GridLayout<Vec>& layout) : layout_(layout), flags_(layout.cellCount(), 0) {}

    template <class Arch> void flag(const Arch* arch)
    {
        const auto [min, max] = grownBox(arch, 0.0);
        layout_.anyCell(min, max,
                        [this](std::size_t cell)
                        {
                            flags_[cell] = 1;
                            return false;
                        });
        any_ = true;
    }

    bool meets(const Vec& min, const Vec& max) const
    {
        return any_ && layout_.anyCell(min, max, [this](std::size_t cell) { return flags_[cell] != 0; });
    }

private:
    const GridLayout<Vec>& layout_;
    std::vector<char> flags_;
    bool any_ = false;
};

// Whether arch welding could weld a with c as the geometry stands, leaving
// aside the marks and the incident lengths (both keepers are tried where the
// lengths would decide): when this holds for no candidate of a, the weld loop
// passes over a while the arches around it keep their geometry.
template <class Arch> bool mayWeld(const Arch* a, const Arch* c, double tol, double angTol, bool preserve)
{
    const bool aNearC = lineDistance(c, a->v1) <= tol && lineDistance(c, a->v2) <= tol;
    const bool cNearA = lineDistance(a, c->v1) <= tol && lineDistance(a, c->v2) <= tol;
    if (!aNearC && !cNearA)
        return false;
    if (c->length > 100 * tol && std::abs(a->dir.dot(c->dir)) < 1 - angTol)
        return false;
    if (!sameNodes(a, c))
        if (const auto* shared = sharedNode(a, c))
            if (directionTowards(a, shared).dot(directionTowards(c, shared)) < 0 || preserve)
                return false;
    const auto overlaps = [tol](const Arch* keeper, const Arch* moved)
    {
        const auto inside = [&](double s) { return -tol < s && s < keeper->length + tol; };
        return inside(positionAlong(keeper, moved->v1)) || inside(positionAlong(keeper, moved->v2));
    };
    if (a->length > 4 * c->length)
        return overlaps(a, c);
    if (c->length > 4 * a->length)
        return overlaps(c, a);
    return overlaps(a, c) || overlaps(c, a);
}

template <class Graph> typename Graph::Arch* archJoining(typename Graph::Node* from, typename Graph::Node* to)
{
    return firstByID(from->getOutArches(), [to](const auto* arch) { return arch->getNode2() == to; });
}

} // namespace planar_cleanup_detail

// Merges nodes lying within `tol` of one another, in x and in y, into one of
// them: each unvisited node in node order gathers the unvisited nodes of its
// box; the keeper is the one of them with the greatest incident length, the
// lowest id on ties, and keeps its position; the others are welded into it in
// id order. Arches between two nodes of one cluster disappear. Returns the
// number of nodes removed.
template <class Graph> int weldNodes(Graph& graph, double tol)
{
    using namespace planar_cleanup_detail;
    using Node = typename Graph::Node;
    using Arch = typename Graph::Arch;
    using vec2_t = typename Graph::vec2_t;

    // Node ids stay fixed until the erasure at the end: marks are indexed by id.
    const std::vector<Node*> order = graph.getNodes();
    std::vector<char> visited(order.size(), 0);
    const auto isVisited = [&visited](const Node* m)
    { return visited[static_cast<std::size_t>(m->getID())] != 0; };
    // A node with no other unvisited node in its box is its own cluster. The
    // graph's index is asked only for boxes the grid finds another node in.
    // Positions and the index stay as they are until the erasure at the end,
    // so the boxes are looked at first, for blocks of nodes at once (on
    // several threads for a large graph).
    const NodeGrid<Graph> grid(order, tol);
    const auto boxOf = [tol](const Node* n)
    {
        return std::pair<vec2_t, vec2_t>{vec2_t{n->position.x - tol, n->position.y - tol},
                                         vec2_t{n->position.x + tol, n->position.y + tol}};
    };
    struct BoxBlock
    {
        // The k-th node of the block finds its box's nodes in `nodes` from
        // first[k] to first[k + 1]; none when it is alone in its box.
        std::vector<std::size_t> first;
        std::vector<Node*> nodes;
    };
    std::vector<BoxBlock> boxes((order.size() + kParallelBlock - 1) / kParallelBlock);
    ci::numeric::forEachChunk(order.size(), kParallelBlock,
                              [&](unsigned, std::size_t begin, std::size_t end)
                              {
                                  BoxBlock& block = boxes[begin / kParallelBlock];
                                  typename Graph::node_list_t found;
                                  for (std::size_t i = begin; i < end; ++i)
                                  {
                                      block.first.push_back(block.nodes.size());
                                      const Node* n = order[i];
                                      const auto [min, max] = boxOf(n);
                                      if (!grid.anyOther(min, max, n, [](const Node*) { return false; }))
                                          continue;
                                      found.clear();
                                      graph.findNodes(min, max, found, false);
                                      block.nodes.insert(block.nodes.end(), found.begin(), found.end());
                                  }
                                  block.first.push_back(block.nodes.size());
                              });
    typename Graph::node_list_t toErase;
    std::vector<Node*> box;
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        Node* n = order[i];
        if (isVisited(n))
            continue;
        const BoxBlock& block = boxes[i / kParallelBlock];
        const std::size_t inBlock = i % kParallelBlock;
        const auto boxFirst = static_cast<std::ptrdiff_t>(block.first[inBlock]);
        const auto boxEnd = static_cast<std::ptrdiff_t>(block.first[inBlock + 1]);
        box.assign(block.nodes.begin() + boxFirst, block.nodes.begin() + boxEnd);
        // In id order, not in the index's: the index lists a cell's nodes in
        // the order of its hash sets, which follows the insertion history, so
        // the keeper on ties and the ids after the weld would depend on how
        // the graph was built. weldSegmentEnds welds by this rule as well.
        std::sort(box.begin(), box.end(),
                  [](const Node* x, const Node* y) { return x->getID() < y->getID(); });
        if (std::none_of(box.begin(), box.end(),
                         [n, &isVisited](const Node* m) { return m != n && !isVisited(m); }))
        {
            visited[static_cast<std::size_t>(n->getID())] = 1;
            continue;
        }
        Node* keeper = n;
        if (box.size() > 1)
        {
            double best = -1;
            for (Node* m : box)
            {
                if (isVisited(m))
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
            if (isVisited(m))
                continue;
            visited[static_cast<std::size_t>(m->getID())] = 1;
            if (m == keeper)
                continue;
            typename Graph::arch_list_t aside;
            forEachByID(m->getInArches(),
                        [&](Arch* arch)
                        {
                            if (arch->getNode1() == keeper)
                                aside.push_back(arch);
                            else
                                graph.reconnectArch(arch, arch->getNode1(), keeper, false, nullptr);
                        });
            forEachByID(m->getOutArches(),
                        [&](Arch* arch)
                        {
                            if (arch->getNode2() == keeper)
                                aside.push_back(arch);
                            else
                                graph.reconnectArch(arch, keeper, arch->getNode2(), false, nullptr);
                        });
            if (!aside.empty())
                graph.eraseArches(aside, false, nullptr);
            toErase.push_back(m);
        }
    }
    if (!toErase.empty())
        graph.eraseNodes(toErase, false, nullptr);
    return static_cast<int>(toErase.size());
}

namespace planar_cleanup_detail
{
// The state weldArches shares between its steps: the arches' marks (indexed
// by id, fixed until the erasure at the end), their grid and the cells a weld
// has changed.
template <class Graph> class ArchWelder
{
public:
    using Node = typename Graph::Node;
    using Arch = typename Graph::Arch;

    ArchWelder(Graph& graph, double tol, double angTol, bool preserve)
        : graph_(graph), tol_(tol), angTol_(angTol), preserve_(preserve), order_(graph.getArches()),
          marks_(order_.size(), 0), grid_(graph, tol), candidatesMayWeld_(order_.size(), 0),
          changed_(grid_.layout())
    {
    }

    // Each arch in turn welded with the arches near it; then the arches
    // marked are erased. Returns their number.
    int run()
    {
        findArchesThatMayWeld();
        for (Arch* a : order_)
        {
            if (marked(a))
                continue;
            if (a->length < tol_)
            {
                mark(a);
                continue;
            }
            if (candidatesMayWeld_[static_cast<std::size_t>(a->getID())] == 0)
            {
                const auto [min, max] = grownBox(a, tol_);
                if (!changed_.meets(min, max))
                    continue;
            }
            weldNear(a);
        }
        return eraseMarked();
    }

private:
    bool marked(const Arch* arch) const { return marks_[static_cast<std::size_t>(arch->getID())] != 0; }
    void mark(const Arch* arch) { marks_[static_cast<std::size_t>(arch->getID())] = 1; }

    template <class F> static void forEachArchAt(Node* node, F&& f)
    {
        for (Arch* at : node->getInArches())
            f(at);
        for (Arch* at : node->getOutArches())
            f(at);
    }

    // Most arches have nothing to weld with. Which ones may have is worked out
    // first, for blocks of arches at once (on several threads for a large
    // graph), on the geometry as it stands; the loop of run then passes over
    // the others as long as no weld has changed an arch near them.
    void findArchesThatMayWeld()
    {
        forEachCandidateList(
            order_, grid_, tol_, [](std::size_t self, std::size_t id) { return id == self; },
            [&](std::size_t, const Arch* a, const std::vector<Arch*>& found)
            {
                candidatesMayWeld_[static_cast<std::size_t>(a->getID())] =
                    !(a->length < tol_) &&
                    std::any_of(found.begin(), found.end(),
                                [&](const Arch* c) { return mayWeld(a, c, tol_, angTol_, preserve_); });
            });
    }

    // Welds arch a with the unmarked arches near it until a is marked.
    void weldNear(Arch* a)
    {
        // The arch itself and the arches marked so far would be passed over
        // below (marks are never taken back): they are left out at once.
        const auto self = static_cast<std::size_t>(a->getID());
        archBoxQuery(grid_, a, tol_, candidates_,
                     [this, self](std::size_t id) { return id == self || marks_[id] != 0; });
        for (Arch* c : candidates_)
        {
            // Marked by an earlier weld of this loop.
            if (marked(c))
                continue;
            if (!liesAlong(a, c))
                continue;
            Arch* keeper = keeperOf(a, c);
            Arch* moved = keeper == a ? c : a;

            const double s1 = positionAlong(keeper, moved->v1);
            const double s2 = positionAlong(keeper, moved->v2);
            const auto inside = [&](double s) { return -tol_ < s && s < keeper->length + tol_; };
            if (!inside(s1) && !inside(s2))
                continue;
            Node* m1 = moved->getNode1();
            Node* m2 = moved->getNode2();
            moveOnto(keeper, m1, m2, s1, s2);
            join(keeper, moved, m1, m2);
            if (marked(a))
                break;
        }
    }

    // Whether a and c lie on or along one another closely enough to be welded.
    bool liesAlong(const Arch* a, const Arch* c) const
    {
        const bool aNearC = lineDistance(c, a->v1) <= tol_ && lineDistance(c, a->v2) <= tol_;
        const bool cNearA = lineDistance(a, c->v1) <= tol_ && lineDistance(a, c->v2) <= tol_;
        if (!aNearC && !cNearA)
            return false;
        if (c->length > 100 * tol_ && std::abs(a->dir.dot(c->dir)) < 1 - angTol_)
            return false;
        if (!sameNodes(a, c))
        {
            if (const Node* shared = sharedNode(a, c))
            {
                if (directionTowards(a, shared).dot(directionTowards(c, shared)) < 0 || preserve_)
                    return false;
            }
        }
        return true;
    }

    // The arch of the two that stays: a much longer one, else the one whose
    // end nodes carry the longer arches.
    static Arch* keeperOf(Arch* a, Arch* c)
    {
        if (a->length > 4 * c->length)
            return a;
        if (c->length > 4 * a->length)
            return c;
        return incidentLength(a->getNode1()) + incidentLength(a->getNode2()) >
                       incidentLength(c->getNode1()) + incidentLength(c->getNode2())
                   ? a
                   : c;
    }

    // The moved arch's end nodes m1 and m2 put at positions s1 and s2 along
    // the keeper, the arches at them flagged before and after and refiled.
    void moveOnto(const Arch* keeper, Node* m1, Node* m2, double s1, double s2)
    {
        for (Node* moved_node : {m1, m2})
            forEachArchAt(moved_node, [this](const Arch* at) { changed_.flag(at); });
        const auto origin = keeper->v1;
        const auto direction = keeper->dir;
        m1->position = origin + direction * s1;
        m2->position = origin + direction * s2;
        movedNodes_.assign({m1, m2});
        graph_.relocateNodes(movedNodes_);
        for (Node* moved_node : {m1, m2})
            forEachArchAt(moved_node,
                          [this](Arch* at)
                          {
                              changed_.flag(at);
                              grid_.refile(at);
                          });
    }

    // The keeper stretched over the moved arch's end nodes beyond its own,
    // unless an arch already joins those ends; the arches it replaces marked.
    void join(Arch* keeper, Arch* moved, Node* m1, Node* m2)
    {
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
            mark(moved);
        }
        else if (existing != nullptr)
        {
            if (existing != keeper)
                mark(keeper);
            if (existing != moved)
                mark(moved);
        }
        else
        {
            changed_.flag(keeper);
            graph_.reconnectArch(keeper, first, second, false, nullptr);
            changed_.flag(keeper);
            grid_.refile(keeper);
            mark(moved);
        }
    }

    int eraseMarked()
    {
        typename Graph::arch_list_t erase;
        for (Arch* arch : graph_.getArches())
            if (marked(arch))
                erase.push_back(arch);
        if (!erase.empty())
            graph_.eraseArches(erase, true, nullptr);
        return static_cast<int>(erase.size());
    }

    Graph& graph_;
    const double tol_;
    const double angTol_;
    const bool preserve_;
    const std::vector<Arch*> order_;
    std::vector<char> marks_;
    ArchGrid<Graph> grid_;
    std::vector<char> candidatesMayWeld_;
    ChangedCells<typename Graph::vec2_t> changed_;
    std::vector<Arch*> candidates_;
    std::vector<Node*> movedNodes_;
};
} // namespace planar_cleanup_detail

// Folds arches that lie on or along one another into one. `tol` is the
// distance tolerance, `angTol` the parallelism tolerance (|cos| >= 1 − angTol),
// and with `preserve` arches sharing one end node are never welded. Arches
// shorter than `tol` are erased. Returns the number of arches removed.
template <class Graph> int weldArches(Graph& graph, double tol, double angTol, bool preserve)
{
    return planar_cleanup_detail::ArchWelder<Graph>(graph, tol, angTol, preserve).run();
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

    const double m = 0.5 * tol;
    // Arch ids stay fixed until the pieces are added at the end, so the arches
    // done are those with a lower id, and the cuts hang off per-id chains in
    // one pool (an arch has few cuts; the chains are sorted only at the end).
    const std::vector<Arch*> order = graph.getArches();
    struct Cut
    {
        double position;
        Node* node;
        std::ptrdiff_t next;
    };
    std::vector<Cut> pool;
    std::vector<std::ptrdiff_t> firstCut(order.size(), -1);
    std::vector<int> cutCount(order.size(), 0);
    const auto addCut = [&](std::size_t arch, double position, Node* node)
    {
        pool.push_back({position, node, firstCut[arch]});
        firstCut[arch] = static_cast<std::ptrdiff_t>(pool.size()) - 1;
        ++cutCount[arch];
    };
    // The end nodes count as cuts at 0 and at the length (one cut for an arch
    // of length 0, as in a map keyed by position).
    const auto touch = [&](Arch* arch)
    {
        const auto id = static_cast<std::size_t>(arch->getID());
        if (cutCount[id] != 0)
            return;
        addCut(id, 0.0, arch->getNode1());
        if (arch->length < 0.0 || 0.0 < arch->length)
            addCut(id, arch->length, arch->getNode2());
    };
    const auto cuttable = [&](const Arch* arch, double t)
    {
        if (!(m < t && t < arch->length - m))
            return false;
        const double low = t - m;
        const double high = t + m;
        for (std::ptrdiff_t i = firstCut[static_cast<std::size_t>(arch->getID())]; i >= 0;
             i = pool[static_cast<std::size_t>(i)].next)
        {
            const double position = pool[static_cast<std::size_t>(i)].position;
            if (low <= position && position <= high)
                return false;
        }
        return true;
    };

    // Where the pairs meet depends only on the geometry, which stays as it is
    // until the end: the meetings are found for blocks of arches at once, on
    // several threads for a large graph. Which of them cut depends on the cuts
    // made before, so they are then taken one by one in arch order.
    const ArchGrid<Graph> grid(graph, tol);
    const std::vector<std::vector<Meeting<Arch, vec2_t>>> meetings = findMeetings<Graph>(
        order, grid,
        [tol](const Arch* p, const Arch* q, Meeting<Arch, vec2_t>& meeting)
        {
            if (const Node* shared = sharedNode(p, q))
                if (directionTowards(p, shared).dot(directionTowards(q, shared)) < 0)
                    return false;
            return Segment::intersect(static_cast<const Segment&>(*p), static_cast<const Segment&>(*q),
                                      meeting.x, meeting.u, meeting.v, tol);
        },
        tol);
    for (const auto& block : meetings)
        for (const auto& [p, q, x, u, v] : block)
        {
            touch(p);
            touch(q);
            const bool cutP = cuttable(p, u);
            const bool cutQ = cuttable(q, v);
            if (!cutP && !cutQ)
                continue;
            Node* node = graph.addNode(x, false, 0);
            if (node == nullptr)
                continue;
            if (cutP)
                addCut(static_cast<std::size_t>(p->getID()), u, node);
            if (cutQ)
                addCut(static_cast<std::size_t>(q->getID()), v, node);
        }

    int result = 0;
    typename Graph::arch_list_t erase;
    std::vector<std::pair<double, Node*>> cuts;
    for (Arch* arch : order)
    {
        const auto id = static_cast<std::size_t>(arch->getID());
        if (cutCount[id] <= 2)
            continue;
        cuts.clear();
        for (std::ptrdiff_t i = firstCut[id]; i >= 0; i = pool[static_cast<std::size_t>(i)].next)
            cuts.emplace_back(pool[static_cast<std::size_t>(i)].position,
                              pool[static_cast<std::size_t>(i)].node);
        // Positions are distinct: a cut keeps more than m from every other.
        std::sort(cuts.begin(), cuts.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (std::size_t i = 1; i < cuts.size(); ++i)
            graph.addArch(cuts[i - 1].second, cuts[i].second);
        erase.push_back(arch);
        result += cutCount[id] - 2;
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
        // Node ids stay fixed until the erasure at the end of the pass.
        std::vector<char> handled(graph.getNodes().size(), 0);
        const auto handle = [&handled](const Node* node)
        { handled[static_cast<std::size_t>(node->getID())] = 1; };
        const std::size_t archCount = graph.getArches().size();
        for (Node* d : graph.getNodes())
        {
            if (degree(d) != 1 || handled[static_cast<std::size_t>(d->getID())] != 0)
                continue;
            handle(d);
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
                const auto notCurrent = [arch](const Arch* candidate) { return candidate != arch; };
                Arch* other = firstByID(next->getInArches(), notCurrent);
                if (other == nullptr)
                    other = firstByID(next->getOutArches(), notCurrent);
                if (other == nullptr)
                    break;
                arch = other;
            }
            if (degree(current) == 1)
                handle(current);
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
