/*
 * Prepares tables of running length and turn for one path, then lets HolesSolver workers read them
 * while each gathers closures in a list of its own. For each pair of arches evaluatePair decides
 * from which one the pocket starts, addCandidateClosure builds up to six segments, and
 * finishCandidate settles their ends, tests crossings and pocket shape and picks the type. Cheap
 * box and length tests come before the graph query, and that before the walk along the pocket. The
 * graph and the path must not change during a search, since workers read them without a lock. The
 * sort must precede the two removal steps.
 */
#pragma once

// The closure search along one closed boundary path. Every pair of path
// arches whose boxes lie close enough is tried for the segments that close
// the pocket between them; a candidate that crosses no opaque region and
// encloses a deep enough pocket is typed by the cavity rule. The result is
// peeled and nested (PathClosure.h).
//
// The pair scan is quadratic, so long paths are shared out among worker
// threads that claim start arches one at a time. The result does not depend
// on the number of workers: closures are sorted by position and then by the
// place of the scan that found them.

#include "ProcessLog.h"
#include "geometry/graph2D/Segment2D.h"
#include "geometry/graph2D/algorithm/PathClosure.h"
#include "heat_conduction_2d/Material.h"
#include "torvi/ProcessorCount.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <vector>

namespace ci::geometry
{

namespace closure_search_detail
{

inline constexpr double kTurnTest = 0.01;
inline constexpr double kEpsilon = 2.220446049250313e-16;
inline constexpr double kUnlimited = std::numeric_limits<double>::max();
// Paths shorter than this are searched on the calling thread.
inline constexpr int kMinArchesForWorkers = 20;

template <class Vec> double cross(const Vec& u, const Vec& v) { return u.x * v.y - u.y * v.x; }
template <class Vec> Vec leftNormal(const Vec& d) { return Vec(-d.y, d.x); }

} // namespace closure_search_detail

// Directions around one arch of a candidate pair.
template <class G> struct ArchDirections
{
    using vec2_t = typename G::vec2_t;
    // The three normals point to the left of their arches. A segment that leaves this arch on its
    // right therefore has a negative dot product with normal, and one that reaches it from its
    // right a positive one.
    vec2_t normal;
    vec2_t prevNormal;
    vec2_t nextNormal;
    // The two turns have opposite signs for the same bend, because the arch's own direction comes
    // first in both products. With a path going (1,0) and then (0,1), a left turn, the first arch
    // has turnOut = 1 and the second has turnIn = -1. Hence the tests for a left turn read turnIn
    // < -k but turnOut > k.
    double turnIn = 0;
    double turnOut = 0;
    const typename G::arch_t* arch = nullptr;
    int index = 0;
};

// What every worker of one search reads.
template <class G> struct HolesSolverShared
{
    const G* graph = nullptr;
    const std::vector<typename G::arch_t*>* path = nullptr;
    bool holePath = false;
    // Entry k is the signed turn in radians from arch 0 to arch k, left turns positive; a square
    // walked counterclockwise gives 0, π/2, π, 3π/2. The bend from the last arch back to the first
    // is not contained.
    std::vector<double> cumulativeTurn;
    // cumulativeLength[k]: length of the path arches before arch k (k = 0 … n).
    std::vector<double> cumulativeLength;
    // Next start index to hand out; guarded by mutex when several workers run.
    int nextStart = 0;
    // Null in a search with a single worker, which claimNextStart takes as leave to count without
    // locking. It must exist before the first thread starts.
    std::unique_ptr<std::mutex> mutex;
    // Limits the plain length of a candidate and serves as the margin of the box test in
    // evaluatePair, so both have to use the same value.
    double maxLength = 0;
    CyclicHolesISOAlgorithm algorithm = CyclicHolesISOAlgorithm::None;
    // The gap limits stay at the largest double for algorithms that set none, so comparisons
    // against them reject nothing there.
    double unventilatedGap = closure_search_detail::kUnlimited;
    double slightlyVentilatedGap = closure_search_detail::kUnlimited;
    double rsbLength = closure_search_detail::kUnlimited;
    double tolerance = 0;
    // Gaps from this length on get no type (r.s.b. closures aside).
    double untypedLength = closure_search_detail::kUnlimited;
};

// The own cycle of an arch: the first entry of its edge that lists it.
template <class G> const typename G::cycle_t* ownCycleOf(const G& graph, const typename G::arch_t* arch)
{
    // Null means that no region owns the arch: checkIntersections then treats it as a barrier,
    // while computeCrossable passes over it.
    const auto& adjacency = graph.getArchAdjacencyMap();
    const auto found = adjacency.find(arch->getID());
    if (found == adjacency.end() || found->second == nullptr)
        return nullptr;
    for (const auto& entry : *found->second)
        if (entry.second == arch)
            return entry.first;
    return nullptr;
}

// Builds the direction record of path arch `index`.
template <class G>
ArchDirections<G> makeArchDirections(const std::vector<typename G::arch_t*>& path, int index)
{
    using closure_search_detail::cross;
    using closure_search_detail::leftNormal;
    const int n = static_cast<int>(path.size());
    const auto* arch = path[static_cast<std::size_t>(index)];
    // The path is cyclic, so the first arch has the last one before it and the last has the first
    // one after it.
    const auto* prev = path[static_cast<std::size_t>(index > 0 ? index - 1 : n - 1)];
    const auto* next = path[static_cast<std::size_t>(index + 1 < n ? index + 1 : 0)];
    ArchDirections<G> d;
    d.normal = leftNormal(arch->dir);
    d.prevNormal = leftNormal(prev->dir);
    d.nextNormal = leftNormal(next->dir);
    d.turnIn = cross(arch->dir, prev->dir);
    d.turnOut = cross(arch->dir, next->dir);
    d.arch = arch;
    d.index = index;
    return d;
}

// Builds the candidate of one kind (0 to 7) between the arches of a and b and
// appends it; false when the kind's tests fail.
template <class G>
bool addCandidateClosure(const ArchDirections<G>& a, const ArchDirections<G>& b, int kind,
                         std::vector<PathClosure<typename G::node_t>>& candidates, double tolerance)
{
    using vec2_t = typename G::vec2_t;
    const auto* A = a.arch;
    const auto* B = b.arch;
    const auto side = [](const typename G::arch_t* x, const vec2_t& p) { return x->a * p.x + x->b * p.y + x->c; };
    const auto proj = [](const typename G::arch_t* x, const vec2_t& p) { return x->dir.dot(p - x->v1); };
    // The foot of p on x, when p lies on the right of x and projects well inside it.
    const auto foot = [&](const typename G::arch_t* x, const vec2_t& p, double& t, double& dist, vec2_t& f)
    {
        // The product is positive when p projects beyond either end of x, since both factors then
        // have the same sign. Feet closer than the tolerance to an end are refused further down,
        // because kinds 4 and 6 join the ends themselves.
        t = proj(x, p);
        if (t * x->dir.dot(p - x->v2) > 0)
            return false;
        dist = side(x, p);
        // Written as a negated comparison so that a NaN distance is refused as well.
        if (!(dist >= 0) || t < tolerance || t > x->length - tolerance)
            return false;
        f = x->v1 + x->dir * t;
        return true;
    };
    const auto unit = [](const vec2_t& from, const vec2_t& to, double& len)
    {
        const vec2_t d = to - from;
        len = std::sqrt(d.dot(d));
        // Coinciding points give the zero vector, whose dot products are 0; every kind requires
        // one beyond k in size, so such a candidate fails.
        return len > 0 ? d / len : vec2_t(0, 0);
    };
    constexpr double k = closure_search_detail::kTurnTest;

    PathClosure<typename G::node_t> c;
    c.startArch = a.index;
    c.endArch = b.index;
    c.scanKind = kind;
    double distance = 0;
    vec2_t u;
    double t = 0;
    vec2_t f;
    double ignored = 0;
    // Kinds 0 and 1 drop a perpendicular from the first or second end of B onto A, kinds 2 and 3
    // from the first or second end of A onto B. Kind 4 joins the first end of A to the second of
    // B, kind 6 the second end of A to the first of B; 5 and 7 build nothing. In each case u runs
    // from A to B and must leave or reach the tested arch on its right, and a corner test on the
    // neighbouring arch follows.
    switch (kind)
    {
    case 0:
        if (!foot(A, B->v1, t, distance, f))
            return false;
        u = unit(f, B->v1, ignored);
        if (!(u.dot(b.normal) > k) || (!(b.turnIn < -k) && !(u.dot(b.prevNormal) < -k)))
            return false;
        c.startPosition = t;
        c.endPosition = 0;
        break;
    case 1:
        if (!foot(A, B->v2, t, distance, f))
            return false;
        u = unit(f, B->v2, ignored);
        if (!(u.dot(b.normal) > k) || (!(b.turnOut > k) && !(u.dot(b.nextNormal) > k)))
            return false;
        c.startPosition = t;
        c.endPosition = B->length;
        break;
    case 2:
        if (!foot(B, A->v1, t, distance, f))
            return false;
        u = unit(A->v1, f, ignored);
        if (!(u.dot(a.normal) < -k) || (!(a.turnIn < -k) && !(u.dot(a.prevNormal) < -k)))
            return false;
        c.startPosition = 0;
        c.endPosition = t;
        break;
    case 3:
        if (!foot(B, A->v2, t, distance, f))
            return false;
        u = unit(A->v2, f, ignored);
        if (!(u.dot(a.normal) < -k) || (!(a.turnOut > k) && !(u.dot(a.nextNormal) > k)))
            return false;
        c.startPosition = A->length;
        c.endPosition = t;
        break;
    case 4:
        u = unit(A->v1, B->v2, distance);
        if (!(u.dot(a.normal) < -k) || !(u.dot(b.normal) > k) || (!(a.turnIn < -k) && !(u.dot(a.prevNormal) < -k)) ||
            (!(b.turnOut > k) && !(u.dot(b.nextNormal) > k)))
            return false;
        c.startPosition = 0;
        c.endPosition = B->length;
        break;
    case 6:
        u = unit(A->v2, B->v1, distance);
        if (!(u.dot(a.normal) < -k) || !(u.dot(b.normal) > k) ||
            (!(a.turnOut > k) && !(u.dot(a.nextNormal) < -k)) || (!(b.turnIn < -k) && !(u.dot(b.prevNormal) > k)))
            return false;
        c.startPosition = A->length;
        c.endPosition = 0;
        break;
    default:
        return false;
    }
    // Both lengths start out equal; finishCandidate later takes the stretch inside transparent
    // regions off effectiveLength and leaves length as the geometric distance.
    c.length = c.effectiveLength = distance;
    candidates.push_back(c);
    return true;
}

// Adds to the set the path arches next to closure ends that lie on arch ends.
template <class G>
void getClosureNeighbourArches(const PathClosure<typename G::node_t>& closure,
                               const std::vector<typename G::arch_t*>& path,
                               std::unordered_set<const typename G::arch_t*>& neighbours)
{
    // Such a small margin is enough because ends on a node are set to exactly 0 or to the arch
    // length, while perpendicular feet lie at least the tolerance inside their arch.
    constexpr double eps = closure_search_detail::kEpsilon;
    const int n = static_cast<int>(path.size());
    const auto at = [&path](int i) { return path[static_cast<std::size_t>(i)]; };
    const auto prev = [n](int i) { return i > 0 ? i - 1 : n - 1; };
    const auto next = [n](int i) { return i + 1 < n ? i + 1 : 0; };
    if (closure.startPosition <= eps)
        neighbours.insert(at(prev(closure.startArch)));
    if (closure.startPosition >= at(closure.startArch)->length - eps)
        neighbours.insert(at(next(closure.startArch)));
    if (closure.endPosition <= eps)
        neighbours.insert(at(prev(closure.endArch)));
    if (closure.endPosition >= at(closure.endArch)->length - eps)
        neighbours.insert(at(next(closure.endArch)));
}

// False when the closure segment meets an arch of a region it may not cross;
// otherwise `crossing` receives the length of the segment inside transparent
// regions. An arch that no region owns may not be crossed.
template <class G, class Segment>
bool checkIntersections(const G& graph, const Segment& segment, double tolerance,
                        const std::unordered_set<const typename G::cycle_t*>& crossable,
                        std::unordered_set<const typename G::arch_t*> neighbours, double& crossing)
{
    using vec2_t = typename G::vec2_t;
    using cycle_t = typename G::cycle_t;
    crossing = 0;
    // The box is grown by the tolerance so that a horizontal or vertical segment has a box with
    // some width and arches just touching it are found.
    const vec2_t lo(std::min(segment.v1.x, segment.v2.x) - tolerance, std::min(segment.v1.y, segment.v2.y) - tolerance);
    const vec2_t hi(std::max(segment.v1.x, segment.v2.x) + tolerance, std::max(segment.v1.y, segment.v2.y) + tolerance);
    typename G::arch_list_t found;
    graph.findArches(lo, hi, found, true);

    struct Interval
    {
        double lo;
        double hi;
    };
    // Keyed by creation number, so the intervals never follow memory order.
    std::map<std::uint64_t, Interval> intervals;
    for (const auto* e : found)
    {
        // The closure begins and ends on these arches, so meeting them is no obstacle; without the
        // skip every candidate would be blocked by its own ends.
        if (neighbours.count(e) != 0)
            continue;
        vec2_t point;
        double te = 0;
        double s = 0;
        if (!Segment2D<double, vec2_t>::intersect(*e, segment, point, te, s, tolerance))
            continue;
        const cycle_t* c = ownCycleOf(graph, e);
        // This test precedes the one for a parent, so a nested region blocks the closure too when
        // it is not crossable.
        if (c == nullptr || crossable.count(c) == 0)
            return false;
        // A crossable region inside a parent adds no length of its own.
        if (c->getParent() != nullptr)
            continue;
        // s is the position along the closure. A region met at 0.003 and 0.009 yields the interval
        // 0.003 to 0.009 and adds 0.006 to the crossing; a region met at one point adds 0.
        const auto inserted = intervals.emplace(c->getSerial(), Interval{s, s});
        if (!inserted.second)
        {
            inserted.first->second.lo = std::min(inserted.first->second.lo, s);
            inserted.first->second.hi = std::max(inserted.first->second.hi, s);
        }
    }
    std::vector<Interval> list;
    for (const auto& entry : intervals)
        list.push_back(entry.second);
    for (bool removed = true; removed;)
    {
        removed = false;
        for (std::size_t i = 0; i < list.size() && !removed; ++i)
            for (std::size_t j = 0; j < list.size() && !removed; ++j)
            {
                if (i == j)
                    continue;
                const Interval& I = list[i];
                const Interval& J = list[j];
                if ((std::abs(I.lo - J.lo) < tolerance && std::abs(I.hi - J.hi) < tolerance) ||
                    (std::abs(I.hi - J.lo) < tolerance && std::abs(I.lo - J.hi) < tolerance) ||
                    (I.lo > J.lo && I.hi < J.hi))
                {
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    removed = true;
                }
            }
    }
    for (const Interval& interval : list)
        crossing += interval.hi - interval.lo;
    return true;
}

namespace closure_search_detail
{
template <class G> bool isRsbArch(const typename G::arch_t* arch)
{
    // An arch without a material is not a box segment, and the null test has to come first.
    return arch->material != nullptr && arch->material->m_type == heat_conduction_2d::Material::RsbSegment10077;
}

template <class G> bool nodeTouchesRsb(const typename G::node_t* node)
{
    for (const auto* arch : node->getInArches())
        if (isRsbArch<G>(arch))
            return true;
    for (const auto* arch : node->getOutArches())
        if (isRsbArch<G>(arch))
            return true;
    return false;
}

template <class G> bool endOnRsb(const typename G::arch_t* arch, double position, double tolerance)
{
    if (isRsbArch<G>(arch))
        return true;
    // An end at a node counts when any arch at that node, on the path or not, is a box segment.
    if (position < tolerance && nodeTouchesRsb<G>(arch->getNode1()))
        return true;
    return position > arch->length - tolerance && nodeTouchesRsb<G>(arch->getNode2());
}
} // namespace closure_search_detail

// True when both ends of the closure lie on roller-shutter-box segments.
template <class G>
bool isClosureRSB(const PathClosure<typename G::node_t>& closure, const typename G::arch_t* startArch,
                  const typename G::arch_t* endArch, double tolerance)
{
    return closure_search_detail::endOnRsb<G>(startArch, closure.startPosition, tolerance) &&
           closure_search_detail::endOnRsb<G>(endArch, closure.endPosition, tolerance);
}

// True when the pocket behind the closure (from its start forward to its
// end) is deep enough to be closed.
template <class G, class Segment>
bool checkHoleShape(const PathClosure<typename G::node_t>& closure, const Segment& segment,
                    const std::vector<typename G::arch_t*>& path, bool /*holePath*/, double tolerance)
{
    using vec2_t = typename G::vec2_t;
    using closure_search_detail::cross;
    const int n = static_cast<int>(path.size());
    const auto at = [&path](int i) { return path[static_cast<std::size_t>(i)]; };
    // The depth is measured against the effective length, while P, Q and e describe the full
    // segment.
    const double d = closure.effectiveLength;
    const double L = closure.pathLength;
    const vec2_t P = segment.v1;
    const vec2_t Q = segment.v2;
    const vec2_t e = segment.dir;
    const double lowest = std::numeric_limits<double>::lowest();
    // Both start at the lowest double, so a path that never gets past half the gap length leaves b
    // there and fails the test against d / 3.
    double b = lowest;
    double c = lowest;
    bool front = false;
    bool back = false;
    bool deep = false;
    bool stopped = false;
    double s = 0;
    std::vector<vec2_t> polygon{P};
    // Visits the far node of each arch from the start arch up to, but not including, the end arch.
    // The end arch contributes its part through Q, which closes the polygon.
    for (int k = closure.startArch; k != closure.endArch; k = k + 1 < n ? k + 1 : 0)
    {
        const auto* arch = at(k);
        const vec2_t N = arch->v2;
        polygon.push_back(N);
        if (stopped)
            continue;
        s += k == closure.startArch ? arch->length - closure.startPosition : arch->length;
        // The distance of the node from the closure line, regardless of side.
        const double u = std::abs(cross(e, N - P));
        const double D = std::max(u, c);
        // Taken once, at the first node more than d / 2 along the path: b is the larger of the
        // greatest depth so far and how far the pocket reaches back beyond P along the line.
        if (!front && s > d / 2)
        {
            front = true;
            b = std::max((P - N).dot(e), D);
        }
        const auto* following = at(k + 1 < n ? k + 1 : 0);
        // Taken once, when less than d / 2 of the path remains after the following arch: the
        // counterpart at the end, measured beyond Q. Before and after that, c simply carries the
        // greatest depth so far.
        if (!back && L - (s + following->length) < d / 2)
        {
            back = true;
            c = std::max((arch->v1 - Q).dot(e), D);
        }
        else
            c = D;
        if (u > d - tolerance)
        {
            deep = true;
            // The measures are settled, but the loop goes on to collect nodes, because the area
            // needs the whole polygon.
            if (front && back)
                stopped = true;
        }
    }
    polygon.push_back(Q);
    // The pocket must be at least a third of the gap deep, or widen by that much, near both ends.
    if (b < d / 3 || c < d / 3)
        return false;
    double twiceArea = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        const vec2_t& p0 = polygon[i];
        const vec2_t& p1 = polygon[(i + 1) % polygon.size()];
        twiceArea += p0.x * p1.y - p1.x * p0.y;
    }
    // Shoelace area, with the absolute value so that the walking direction does not matter. A
    // square pocket of side 0.002 has 4e-6 and is refused below; one of side 0.003 has 9e-6 and
    // passes, being as deep as its gap is wide.
    const double area = std::abs(twiceArea) / 2;
    if (area <= 4.1e-6)
        return false;
    // A pocket with no node deep enough still passes if its mean depth, area over gap, reaches the
    // gap length within the tolerance.
    return deep || area / d >= d - tolerance;
}

// One worker of the search.
template <class G> class HolesSolver
{
public:
    using node_t = typename G::node_t;
    using arch_t = typename G::arch_t;
    using cycle_t = typename G::cycle_t;
    using closure_t = PathClosure<node_t>;

    HolesSolver(HolesSolverShared<G>& shared_, int index_) : shared(shared_), index(index_) {}

    void solve();

    // Read-only while workers run, but for the start index handed out under the mutex.
    HolesSolverShared<G>& shared;
    int index;
    std::list<closure_t> closures;

private:
    int claimNextStart();
    void computeCrossable();
    void evaluatePair(int j, int i);
    void finishCandidate(closure_t c);

    std::unordered_set<const cycle_t*> crossable;
};

template <class G> int HolesSolver<G>::claimNextStart()
{
    // The value handed out may lie past the last start arch; solve stops on it, so the counter
    // needs no upper limit here.
    if (!shared.mutex)
        return shared.nextStart++;
    std::lock_guard<std::mutex> lock(*shared.mutex);
    return shared.nextStart++;
}

template <class G> void HolesSolver<G>::computeCrossable()
{
    for (const cycle_t* cycle : shared.graph->getCycles())
    {
        // A nested region takes the type of its parent, so regions inside a transparent one are
        // crossable with it.
        const cycle_t* effective = cycle->getParent() != nullptr ? cycle->getParent() : cycle;
        if (effective->m_type == heat_conduction_2d::Material::Transparent)
            crossable.insert(cycle);
    }
    // The regions that own the path's arches are taken out again, so a closure cannot cut through
    // the region it runs along.
    for (const arch_t* arch : *shared.path)
        if (const cycle_t* own = ownCycleOf(*shared.graph, arch))
            crossable.erase(own);
}

template <class G> void HolesSolver<G>::solve()
{
    computeCrossable();
    const int n = static_cast<int>(shared.path->size());
    // The last arch has no later partner, and an empty path makes n - 1 negative, so the loop ends
    // at once. Early starts have more partners than late ones (arch 0 has n - 1, arch n - 2 has
    // one), which is why arches are claimed singly instead of in fixed shares.
    for (int j = claimNextStart(); j < n - 1; j = claimNextStart())
        for (int i = j + 1; i < n; ++i)
            evaluatePair(j, i);
}

template <class G> void HolesSolver<G>::evaluatePair(int j, int i)
{
    const auto& path = *shared.path;
    // The pocket lies to the right of the path, so a net right turn from j to i, such as -π
    // between two facing walls, means that it runs forward from j to i. After a net left turn,
    // such as +π, it runs forward from i over the end of the list to j, and i becomes A.
    const bool jIsA = shared.cumulativeTurn[static_cast<std::size_t>(i)] -
                          shared.cumulativeTurn[static_cast<std::size_t>(j)] <
                      closure_search_detail::kTurnTest;
    const int ai = jIsA ? j : i;
    const int bi = jIsA ? i : j;
    const arch_t* A = path[static_cast<std::size_t>(ai)];
    const arch_t* B = path[static_cast<std::size_t>(bi)];
    const double m = shared.maxLength;
    // Arches whose boxes are more than m apart in x or y cannot be joined by a segment of length m
    // or less.
    if (std::min(A->v1.x, A->v2.x) - m > std::max(B->v1.x, B->v2.x) ||
        std::min(B->v1.x, B->v2.x) - m > std::max(A->v1.x, A->v2.x) ||
        std::min(A->v1.y, A->v2.y) - m > std::max(B->v1.y, B->v2.y) ||
        std::min(B->v1.y, B->v2.y) - m > std::max(A->v1.y, A->v2.y))
        return;
    const ArchDirections<G> da = makeArchDirections<G>(path, ai);
    const ArchDirections<G> db = makeArchDirections<G>(path, bi);
    std::vector<closure_t> candidates;
    for (int kind = 0; kind < 8; ++kind)
        addCandidateClosure<G>(da, db, kind, candidates, shared.tolerance);
    for (closure_t& c : candidates)
    {
        // Recorded before the ends are moved, so that the sort can tell equal closures apart by
        // where they were found, whichever worker found them.
        c.scanStart = j;
        c.scanPartner = i;
        finishCandidate(c);
    }
}

template <class G> void HolesSolver<G>::finishCandidate(closure_t c)
{
    using vec2_t = typename G::vec2_t;
    using segment_t = Segment2D<double, vec2_t>;
    const auto& path = *shared.path;
    const int n = static_cast<int>(path.size());
    const auto at = [&path](int k) { return path[static_cast<std::size_t>(k)]; };
    const double tol = shared.tolerance;
    const double T1 = shared.unventilatedGap + tol;
    const double T2 = shared.slightlyVentilatedGap + tol;
    const int rule = static_cast<int>(shared.algorithm);
    const bool rsbRule = rule == 1 || rule == 2 || rule == 3 || rule == 8 || rule == 9;

    if (c.effectiveLength < tol || c.effectiveLength > shared.maxLength ||
        (shared.holePath && c.effectiveLength >= T2))
        return;
    const double L0 = at(c.startArch)->length - tol;
    // A node belongs to two arches. An end at the start of an arch is rewritten as the end of the
    // arch before it, so with 8 arches position 0 on arch 0 becomes the full length of arch 7. The
    // walk in checkHoleShape then has no last arch of zero share.
    if (c.endPosition < tol && c.endPosition <= L0)
    {
        c.endArch = c.endArch > 0 ? c.endArch - 1 : n - 1;
        c.endPosition = at(c.endArch)->length;
    }
    // The mirror step for the start: a start at the end of an arch moves to position 0 of the next
    // one.
    if (c.startPosition >= tol && c.startPosition > L0)
    {
        c.startArch = c.startArch + 1 < n ? c.startArch + 1 : 0;
        c.startPosition = 0;
    }
    // Ends that come to lie on one arch after these moves enclose no pocket.
    if (c.startArch == c.endArch)
        return;
    const arch_t* startArch = at(c.startArch);
    const arch_t* endArch = at(c.endArch);
    const vec2_t P = startArch->v1 + startArch->dir * c.startPosition;
    const vec2_t Q = endArch->v1 + endArch->dir * c.endPosition;
    const segment_t segment(P, Q);
    if (segment.length < tol)
        return;

    // With no crossable region on the way the gap is the length: a closure
    // that no type would take is left before the costly intersection test.
    if (crossable.empty() && c.length >= shared.untypedLength &&
        !(rsbRule && !shared.holePath && isClosureRSB<G>(c, startArch, endArch, tol)))
        return;

    std::unordered_set<const arch_t*> neighbours{startArch, endArch};
    getClosureNeighbourArches<G>(c, path, neighbours);
    double crossing = 0;
    if (!checkIntersections(*shared.graph, segment, tol, crossable, neighbours, crossing))
        return;
    c.effectiveLength = c.length - crossing;

    if (shared.holePath && c.effectiveLength >= T2)
        return;
    // Box closures are typed without the pocket test, and pathLength is not computed for them. The
    // first limit looks at the effective length, the second at the plain one: under rule 1 an
    // effective 0.005 with length 0.012 is slightly ventilated, while with length 0.05 it is an
    // opening.
    if (rsbRule && !shared.holePath && isClosureRSB<G>(c, startArch, endArch, tol))
    {
        if (c.effectiveLength < T1)
            c.type = rule == 3 ? closure_t::RadiosityUnventilatedCavity : closure_t::UnventilatedCavity;
        else if (c.length < shared.rsbLength + tol)
            c.type = (rule == 3 || rule == 8 || rule == 9) ? closure_t::RsbSlightlyVentilatedOpening
                                                           : closure_t::SlightlyVentilatedCavity;
        else
            c.type = closure_t::RsbOpening;
        closures.push_back(c);
        return;
    }

    if (rsbRule && !shared.holePath && c.effectiveLength >= T2)
        return;
    // The arches strictly between the two ends, going forward (cyclic).
    const auto& before = shared.cumulativeLength;
    const auto index = [](int k) { return static_cast<std::size_t>(k); };
    // A difference of running sums, which is negative when the walk passes the end of the list;
    // adding the total mends that. With five arches of length 1, start 3 and end 1, it gives 1 - 4
    // + 5 = 2, arches 4 and 0. The index startArch + 1 may equal n, hence the extra entry in the
    // table.
    double archesBetween = before[index(c.endArch)] - before[index(c.startArch + 1)];
    if (c.endArch <= c.startArch)
        archesBetween += before[index(n)];
    c.pathLength = (startArch->length - c.startPosition) + c.endPosition + archesBetween;
    if (!checkHoleShape<G>(c, segment, path, shared.holePath, tol))
        return;
    if (shared.holePath)
    {
        // On a hole path the part on the other side of the segment must pass as a pocket too, so
        // the ends and the segment are reversed together.
        closure_t swapped = c;
        std::swap(swapped.startArch, swapped.endArch);
        std::swap(swapped.startPosition, swapped.endPosition);
        if (!checkHoleShape<G>(swapped, segment_t(Q, P), path, shared.holePath, tol))
            return;
    }

    const double e = c.effectiveLength;
    const bool small = e < T1;
    // False on a hole path, so closures there get an unventilated type or none.
    const bool between = !small && e < T2 && !shared.holePath;
    int type = -1;
    switch (rule)
    {
    case 1:
    case 2:
    case 8:
    case 9:
        type = small ? closure_t::UnventilatedCavity : between ? closure_t::SlightlyVentilatedCavity : -1;
        break;
    case 3:
        type = small ? closure_t::RadiosityUnventilatedCavity : between ? closure_t::SlightlyVentilatedOpening : -1;
        break;
    case 4:
        type = small ? closure_t::UnventilatedCavity : -1;
        break;
    case 5:
        type = small ? closure_t::RadiosityUnventilatedCavity : -1;
        break;
    case 6:
        type = small ? closure_t::AirLayer6946 : -1;
        break;
    case 7:
        type = small ? closure_t::UnventilatedCavity15099 : between ? closure_t::SlightlyVentilatedCavity15099 : -1;
        break;
    default:
        // Without a cavity rule the candidate keeps the type it was created with, and a negative
        // one drops it.
        type = c.type;
        break;
    }
    if (type < 0)
        return;
    c.type = type;
    closures.push_back(c);
}

// How many workers a search starts when the caller does not say: the
// hardware's thread count.
inline int defaultClosureSearchWorkers()
{
    return static_cast<int>(torvi::usableProcessors());
}

// The number of workers a search of a path of `arches` arches runs on when
// `requested` are asked for (0: the default).
inline int closureSearchWorkers(int arches, int requested)
{
    // Short paths stay on one thread whatever was requested: 12 arches with 8 workers requested
    // still give 1.
    if (arches < closure_search_detail::kMinArchesForWorkers)
        return 1;
    return requested > 0 ? requested : defaultClosureSearchWorkers();
}

// Fills the empty list `closures` with the sorted, peeled and nested closures
// of one path. `workers` 0 means one per hardware thread; paths of fewer than
// 20 arches always run on the calling thread. Throws std::system_error when a
// worker cannot be started (after joining those already running).
template <class G>
void getPathClosures(const G& graph, const std::vector<typename G::arch_t*>& path, bool holePath,
                     std::list<PathClosure<typename G::node_t>>& closures, double maxLength,
                     CyclicHolesISOAlgorithm algorithm, double tolerance, int workers = 0)
{
    using closure_t = PathClosure<typename G::node_t>;
    using clock = std::chrono::steady_clock;
    const int n = static_cast<int>(path.size());

    HolesSolverShared<G> shared;
    shared.graph = &graph;
    shared.path = &path;
    shared.holePath = holePath;
    shared.maxLength = maxLength;
    shared.algorithm = algorithm;
    shared.tolerance = tolerance;
    switch (static_cast<int>(algorithm))
    {
    case 1:
    case 2:
    case 3:
    case 7:
    case 8:
    case 9:
        shared.unventilatedGap = 0.002;
        shared.slightlyVentilatedGap = 0.01;
        shared.rsbLength = 0.035;
        break;
    case 4:
    case 5:
    case 6:
        shared.unventilatedGap = 0.002;
        break;
    default:
        break;
    }
    if (algorithm != CyclicHolesISOAlgorithm::None)
    {
        const bool unventilatedOnly = holePath || algorithm == CyclicHolesISOAlgorithm::ISO10077_2Unventilated ||
                                      algorithm == CyclicHolesISOAlgorithm::ISO10077_2RadiosityUnventilated ||
                                      algorithm == CyclicHolesISOAlgorithm::ISO6946;
        // Must match the limits finishCandidate applies when it picks a type; a smaller value here
        // would drop closures that still have one.
        shared.untypedLength = (unventilatedOnly ? shared.unventilatedGap : shared.slightlyVentilatedGap) + tolerance;
    }
    shared.cumulativeLength.assign(static_cast<std::size_t>(n) + 1, 0.0);
    for (int k = 0; k < n; ++k)
        shared.cumulativeLength[static_cast<std::size_t>(k + 1)] =
            shared.cumulativeLength[static_cast<std::size_t>(k)] + path[static_cast<std::size_t>(k)]->length;
    shared.cumulativeTurn.assign(static_cast<std::size_t>(n), 0.0);
    for (int k = 1; k < n; ++k)
    {
        const auto& d0 = path[static_cast<std::size_t>(k - 1)]->dir;
        const auto& d1 = path[static_cast<std::size_t>(k)]->dir;
        // Rounding can push the dot product of two unit vectors slightly beyond 1, for which acos
        // returns NaN and would spoil all later sums.
        double theta = std::acos(std::clamp(d0.dot(d1), -1.0, 1.0));
        if (closure_search_detail::cross(d0, d1) < 0)
            theta = -theta;
        shared.cumulativeTurn[static_cast<std::size_t>(k)] = shared.cumulativeTurn[static_cast<std::size_t>(k - 1)] + theta;
    }

    const int count = closureSearchWorkers(n, workers);

    const auto start = clock::now();
    if (count == 1)
    {
        HolesSolver<G> solver(shared, 0);
        solver.solve();
        closures.splice(closures.end(), solver.closures);
    }
    else
    {
        shared.mutex = std::make_unique<std::mutex>();
        // Solvers are held by pointer, so the address passed to each thread stays valid while the
        // vector grows.
        std::vector<std::unique_ptr<HolesSolver<G>>> solvers;
        std::vector<std::thread> threads;
        solvers.reserve(static_cast<std::size_t>(count));
        threads.reserve(static_cast<std::size_t>(count));
        try
        {
            for (int k = 0; k < count; ++k)
            {
                solvers.push_back(std::make_unique<HolesSolver<G>>(shared, k));
                threads.emplace_back(&HolesSolver<G>::solve, solvers.back().get());
            }
        }
        catch (...)
        {
            // Destroying a joinable thread ends the program, so those already started are joined
            // before the exception goes on. They first work through the remaining start arches.
            for (std::thread& thread : threads)
                thread.join();
            throw;
        }
        for (std::size_t k = 0; k < threads.size(); ++k)
        {
            // A worker's list may be touched once its thread has ended; splice then moves the
            // nodes without copying.
            threads[k].join();
            closures.splice(closures.end(), solvers[k]->closures);
        }
    }
    const auto solved = clock::now();
    calculationLog() << "solve time: "
                     << std::chrono::duration_cast<std::chrono::milliseconds>(solved - start).count() << "\n";

    // Which worker found which closure depends on timing, so the joined list has no fixed order
    // until this sort.
    closures.sort(&closure_t::lessWithOrigin);
    removeInvalidClosures(closures, path, algorithm, tolerance, 0.002);
    removeUnnecessaryClosures(closures, path, tolerance);
    calculationLog() << "peeling time: "
                     << std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - solved).count()
                     << "\n";
}

} // namespace ci::geometry
