/*
 * Reworks construction lines towards a network whose lines meet at shared vertices, so that closed
 * areas can be found. generateOptimizedForAreas drives the passes and hands the lists back and
 * forth between its working copies and the target: vertices are welded, overlapping parallel lines
 * merged, crossings split and the result renumbered, under a tolerance that shrinks each round.
 * Lines and vertices refer to each other by index, so a pass that renumbers must rewrite both
 * sides. The quadtrees return indices too, so each must be initialised from the list the next pass
 * reads.
 */
#pragma once

// The optimisation of construction lines into the lines from which closed
// areas are found: welding, merging, splitting and clean-up passes.

#include "heat_conduction_2d/construction_lines_def/ConstructionLines.h"

#include "ErrorReport.h"
#include "geometry/quadtree_def/PointExtents.h"
#include "geometry/quadtree_def/QuadtreeImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace ci::heat_conduction_2d::first_generation
{

namespace optimize_detail
{
// Lines whose directions give at least this dot product count as parallel.
constexpr double parallelDot = 0.999;
// Iteration bounds of the optimisation loop.
constexpr int lastIteration = 9;
// Tolerance factors of the line weld and the re-weld, and the shrink per
// iteration.
constexpr double lineWeldFactor = 0.75;
constexpr double reweldFactor = 1.25;
constexpr double toleranceShrink = 0.25;
// The line tree's cells are at least this many weld tolerances; the vertex
// tree's margin too, or a hundredth of the drawing.
constexpr double cellsPerTolerance = 300.0;
// This is a divisor: a drawing 1000 units wide gets a margin of 10, unless the weld tolerance asks
// for more.
constexpr double marginFraction = 100.0;

// The line merge passes t as a length, which relies on dir being a unit vector.
template <class V> V along(const V& start, const V& dir, double t)
{
    return V{start.x + t * dir.x, start.y + t * dir.y};
}

// Starts a vertex known to one line only; later lines are appended to lineIds by the caller.
// Vertex cannot be deduced from p, so calls must name it.
template <class Vertex> Vertex makeVertex(const decltype(Vertex::position)& p, int lineId)
{
    Vertex vertex;
    vertex.position = p;
    vertex.referencePosition = p;
    vertex.selected = false;
    vertex.lineIds.push_back(lineId);
    return vertex;
}

// The lines semi-contained in the line's box widened by tolerance.
template <class Tree, class Line, class T>
void linesAround(const Tree& tree, const Line& line, T tolerance, const std::vector<Line>& lines,
                 std::vector<int>& out)
{
    using V = decltype(line.v1);
    out.clear();
    // The hits are only a preselection by box and may include the line itself, so callers skip
    // that index and run their own exact tests.
    tree.findSemiContainedElements(
        V{std::min(line.v1.x, line.v2.x) - tolerance, std::min(line.v1.y, line.v2.y) - tolerance},
        V{std::max(line.v1.x, line.v2.x) + tolerance, std::max(line.v1.y, line.v2.y) + tolerance}, out,
        lines);
}

// Gives an end of output line c the output vertex of input vertex end:
// appended at position on first use, else c joins its line list.
template <class Vertex, class V>
void mapEnd(int& end, const V& position, int c, std::vector<int>& newIndex, std::vector<Vertex>& outVertices)
{
    int& mapped = newIndex[static_cast<std::size_t>(end)];
    // A negative entry means the input vertex has no output vertex yet. Only the first caller's
    // position is stored; a later line that shares the vertex adds its index and its own position
    // is ignored.
    if (mapped < 0)
    {
        mapped = static_cast<int>(outVertices.size());
        outVertices.push_back(makeVertex<Vertex>(position, c));
    }
    else
        outVertices[static_cast<std::size_t>(mapped)].lineIds.push_back(c);
    end = mapped;
}

// Points the end(s) of line that referred to vertex `from` (in the input
// lines) at `to`.
template <class Line> void redirectEnds(const Line& inLine, Line& outLine, int from, int to)
{
    // Both ends are tested, without an else, so a line running from a vertex to itself is
    // redirected whole. Testing the input line keeps old and new numbering from being mixed up.
    if (inLine.vertex1 == from)
        outLine.vertex1 = to;
    if (inLine.vertex2 == from)
        outLine.vertex2 = to;
}
} // namespace optimize_detail

// Checks ranges only: it does not check that a line listed by a vertex really ends there. The
// passes index without further tests, so this has to hold before they run. Empty lists are valid.
template <class T, class V, class F, class C> bool ConstructionLines<T, V, F, C>::indicesValid() const
{
    const auto vertexCount = static_cast<int>(vertices.size());
    const auto lineCount = static_cast<int>(lines.size());
    for (const Line& line : lines)
        if (line.vertex1 < 0 || line.vertex1 >= vertexCount || line.vertex2 < 0 ||
            line.vertex2 >= vertexCount)
            return false;
    for (const Vertex& vertex : vertices)
        for (int id : vertex.lineIds)
            if (id < 0 || id >= lineCount)
                return false;
    return true;
}

// Fills target with the optimised lines and returns 1 on success; regenerated tells whether target
// was actually rebuilt. This object's own vertices and lines are only read, but its optimizationID
// and modified flag are updated.
template <class T, class V, class F, class C>
int ConstructionLines<T, V, F, C>::generateOptimizedForAreas(ConstructionLines& target, bool& regenerated)
{
    using namespace optimize_detail;
    regenerated = false;
    // Equal ids mean that target already holds the result for these lines. The value -1 stands for
    // no id, so two objects that both carry it are not taken as matching.
    if (optimizationID != -1 && optimizationID == target.optimizationID)
        return 1;
    T tol = weldTolerance;
    // Zero, negative, infinite and NaN tolerances stop here, as do bad indices, before the lists
    // in target are touched.
    if (!(std::isfinite(tol) && tol > 0) || !indicesValid())
        return ci::errorReport(175);

    V lo{};
    V hi{};
    ci::geometry::pointExtents(
        vertices.begin(), vertices.end(), [](const Vertex& v) -> const V& { return v.position; }, lo, hi);
    // With a tolerance of 0.01 and a drawing 1000 wide this gives max(3, 10) = 10. For a small
    // drawing the tolerance term wins, which keeps the box from collapsing when the extent is
    // zero.
    const T margin =
        std::max(T(cellsPerTolerance) * tol, std::max(hi.x - lo.x, hi.y - lo.y) / T(marginFraction));
    const V boxMin{lo.x - margin, lo.y - margin};
    const V boxMax{hi.x + margin, hi.y + margin};
    constexpr T eps = std::numeric_limits<T>::epsilon();
    VertexTree vertexQuadtree(boxMin, boxMax, margin, eps);
    LineTree lineQuadtree(boxMin, boxMax, T(cellsPerTolerance) * tol, eps);
    vertexQuadtree.init(vertices);

    Vertices workVertices;
    Lines workLines;
    int status = weldVertices(vertices, lines, workVertices, workLines, vertexQuadtree, tol);
    if (status != 1)
        return status;

    // Runs at least two rounds, since the first may not end the loop, and at most ten, k = 0 to 9.
    // Each round goes from the work lists to target and back again.
    for (int k = 0;; ++k)
    {
        const bool first = k == 0;
        lineQuadtree.init(workLines);
        bool weldUnchanged = false;
        status = weldLines(workVertices, workLines, target.vertices, target.lines, lineQuadtree,
                           T(lineWeldFactor) * tol, weldUnchanged);
        if (status != 1)
            return status;
        lineQuadtree.init(target.lines);
        bool intersectUnchanged = false;
        // This pass takes its outputs as lines then vertices, the reverse of the other passes.
        status = intersectLines(target.vertices, target.lines, workLines, workVertices, lineQuadtree, tol,
                                intersectUnchanged);
        if (status != 1)
            return status;
        // When neither pass changed anything, work and target hold the same lines, so target can
        // be finished where it stands.
        if (k == lastIteration || (!first && weldUnchanged && intersectUnchanged))
        {
            // Input and output are the same lists here, which works because the pass copies its
            // inputs first. Dangling lines go only now, so a loose end stays available for joining
            // in earlier rounds.
            status = regenerateLinesAndVertices(target.vertices, target.lines, target.vertices, target.lines,
                                                true);
            if (status != 1)
                return status;
            break;
        }
        // A split leaves each line with two end vertices of its own, so the tree is rebuilt and
        // the weld joins coinciding ends again.
        vertexQuadtree.init(workVertices);
        status = weldVertices(workVertices, workLines, target.vertices, target.lines, vertexQuadtree,
                              T(reweldFactor) * tol);
        if (status != 1)
            return status;
        status = regenerateLinesAndVertices(target.vertices, target.lines, workVertices, workLines, false);
        if (status != 1)
            return status;
        // Starting from 0.01 the rounds use 0.01, 0.0025, 0.000625 and so on, so later rounds move
        // points less and less.
        tol *= T(toleranceShrink);
    }

    target.initVertexTree();
    target.modified = true;
    modified = true;
    int previous = m_iLastOptimizationID.load();
    // A failed exchange reloads previous, so no two callers take the same counter step. At the
    // wrap limit the counter is set to 0 while this call still hands out previous + 1; the next
    // call then gets 1.
    while (!m_iLastOptimizationID.compare_exchange_weak(previous,
                                                        previous >= optimizationIDWrap ? 0 : previous + 1))
    {
    }
    const int handedOut = previous + 1;
    // Both objects get the same id, which is what the early return at the top compares.
    target.optimizationID = handedOut;
    optimizationID = handedOut;
    regenerated = true;
    return 1;
}

// Joins vertices lying within tolerance of each other, in x and y separately, into one. Vertices
// are taken in index order, and each joins exactly one cluster, tracked by done. The tree must
// have been built from inVertices.
template <class T, class V, class F, class C>
int ConstructionLines<T, V, F, C>::weldVertices(const Vertices& inVertices, const Lines& inLines,
                                                Vertices& outVertices, Lines& outLines,
                                                const VertexTree& tree, T tolerance)
{
    outVertices.clear();
    outLines = inLines;
    const std::size_t count = inVertices.size();
    std::vector<bool> done(count, false);
    std::vector<bool> moved(inLines.size(), false);
    std::vector<T> weight(count, T(0));
    std::vector<bool> weighed(count, false);
    // The weight of a vertex is the summed length of its lines, worked out on first use and then
    // cached.
    const auto weightOf = [&](int v)
    {
        const auto i = static_cast<std::size_t>(v);
        if (!weighed[i])
        {
            T sum = 0;
            for (int id : inVertices[i].lineIds)
                sum += inLines[static_cast<std::size_t>(id)].length;
            weight[i] = sum;
            weighed[i] = true;
        }
        return weight[i];
    };
    const auto query = [&](const V& p, T halfWidth, std::vector<int>& out)
    {
        tree.findElements(V{p.x - halfWidth, p.y - halfWidth}, V{p.x + halfWidth, p.y + halfWidth}, out,
                          inVertices);
    };

    std::vector<int> candidates;
    std::vector<int> cluster;
    for (std::size_t l = 0; l < count; ++l)
    {
        if (done[l])
            continue;
        const int li = static_cast<int>(l);
        candidates.clear();
        query(inVertices[l].position, tolerance, candidates);
        const auto newIndex = static_cast<int>(outVertices.size());
        if (candidates.size() <= 1)
        {
            // A vertex outside the tree finds nothing; it stays on its own too.
            outVertices.push_back(inVertices[l]);
            for (int id : inVertices[l].lineIds)
                optimize_detail::redirectEnds(inLines[static_cast<std::size_t>(id)],
                                              outLines[static_cast<std::size_t>(id)], li, newIndex);
            done[l] = true;
            continue;
        }
        int representative = -1;
        T best = 0;
        // The vertex carrying the most line length keeps its place, so long lines are shifted
        // least. Vertices already welded cannot be chosen, and on a tie the first candidate wins.
        for (int c : candidates)
        {
            if (done[static_cast<std::size_t>(c)])
                continue;
            const T w = weightOf(c);
            if (representative < 0 || w > best)
            {
                representative = c;
                best = w;
            }
        }
        if (representative < 0)
            representative = li;
        const std::size_t firstCount = candidates.size();
        // Widens the cluster by one short step. With tolerance 1 and vertices at x = 0, 0.95 and
        // 1.04, the first query finds 0.95 and this one, reaching 0.1, adds 1.04. The fixed
        // firstCount stops the appended hits from being searched in turn, and indexing is needed
        // because candidates may reallocate as it grows.
        for (std::size_t i = 0; i < firstCount; ++i)
        {
            const int c = candidates[i];
            if (c != li)
                query(inVertices[static_cast<std::size_t>(c)].position, tolerance / 10, candidates);
        }
        cluster.clear();
        for (int c : candidates)
            if (!done[static_cast<std::size_t>(c)])
                cluster.push_back(c);
        // Added by hand in case the tree did not return the vertex itself; sorting and unique then
        // remove the repeats that overlapping queries produce.
        cluster.push_back(li);
        std::sort(cluster.begin(), cluster.end());
        cluster.erase(std::unique(cluster.begin(), cluster.end()), cluster.end());

        Vertex merged;
        merged.position = inVertices[static_cast<std::size_t>(representative)].position;
        merged.referencePosition = merged.position;
        merged.selected = false;
        // A line with both ends in the cluster is listed by two of its vertices but must appear
        // once in the merged list.
        for (int v : cluster)
            for (int id : inVertices[static_cast<std::size_t>(v)].lineIds)
                if (std::find(merged.lineIds.begin(), merged.lineIds.end(), id) == merged.lineIds.end())
                    merged.lineIds.push_back(id);
        outVertices.push_back(merged);
        for (int v : cluster)
        {
            done[static_cast<std::size_t>(v)] = true;
            for (int id : inVertices[static_cast<std::size_t>(v)].lineIds)
            {
                const auto line = static_cast<std::size_t>(id);
                // If both ends of a line fall into the cluster, they get the same index. Such a
                // line stays in the list for now; the later passes recognise it by vertex1 ==
                // vertex2 and drop it.
                optimize_detail::redirectEnds(inLines[line], outLines[line], v, newIndex);
                moved[line] = true;
            }
        }
    }
    // Moved lines are set up again only after all clusters are final, since the other end may be
    // welded later. This relies on init leaving vertex1 and vertex2 as they are.
    for (std::size_t i = 0; i < outLines.size(); ++i)
        if (moved[i])
            outLines[i].init(outVertices[static_cast<std::size_t>(outLines[i].vertex1)].position,
                             outVertices[static_cast<std::size_t>(outLines[i].vertex2)].position);
    return 1;
}

// Merges pairs of nearly collinear, overlapping lines: the shorter is removed and the longer
// stretched to cover both. It works on a copy whose indices stay fixed, with removed and merged
// flags, and renumbers at the end. The tree must hold inLines and is updated as lines grow.
template <class T, class V, class F, class C>
int ConstructionLines<T, V, F, C>::weldLines(const Vertices& inVertices, const Lines& inLines,
                                             Vertices& outVertices, Lines& outLines, LineTree& tree,
                                             T tolerance, bool& unchanged)
{
    using optimize_detail::along;
    unchanged = true;
    Lines work = inLines;
    const std::size_t count = work.size();
    std::vector<bool> removed(count, false);
    std::vector<bool> merged(count, false);
    for (std::size_t i = 0; i < count; ++i)
        if (work[i].vertex1 == work[i].vertex2)
        {
            removed[i] = true;
            unchanged = false;
        }

    // Perpendicular distance of p from the infinite line a*x + b*y + c = 0, regardless of where
    // the segment ends.
    const auto offLine = [](const Line& line, const V& p)
    { return std::abs(line.a * p.x + line.b * p.y + line.c) / line.sqrtA2B2; };
    const auto sharesVertex = [](const Line& a, const Line& b, int& shared)
    {
        if (a.vertex1 == b.vertex1 || a.vertex1 == b.vertex2)
            shared = a.vertex1;
        else if (a.vertex2 == b.vertex1 || a.vertex2 == b.vertex2)
            shared = a.vertex2;
        else
            return false;
        return true;
    };

    std::vector<int> candidates;
    for (std::size_t j = 0; j < count; ++j)
    {
        if (removed[j])
            continue;
        optimize_detail::linesAround(tree, work[j], tolerance, work, candidates);
        for (int fi : candidates)
        {
            const auto f = static_cast<std::size_t>(fi);
            if (f == j || f >= count || removed[f])
                continue;
            const Line& lj = work[j];
            const Line& lf = work[f];
            // The absolute value lets lines drawn in opposite directions match. A dot product of
            // 0.999 is an angle of about 2.6 degrees.
            if (std::abs(lj.dir.x * lf.dir.x + lj.dir.y * lf.dir.y) < T(optimize_detail::parallelDot))
                continue;
            int shared = -1;
            // Lines that meet end to end may merge only if no other line uses that vertex;
            // otherwise the junction would be lost inside the merged line.
            if (sharesVertex(lj, lf, shared) &&
                inVertices[static_cast<std::size_t>(shared)].lineIds.size() != 2)
                continue;
            // Written as a negated <= so that a NaN distance also rejects the pair.
            if (!(offLine(lf, lj.v1) <= tolerance && offLine(lf, lj.v2) <= tolerance))
                continue;
            // k is the line that goes and l the one that stays; on equal lengths j goes.
            const std::size_t k = lj.length <= lf.length ? j : f;
            const std::size_t l = k == j ? f : j;
            const Line& lk = work[k];
            const Line& ll = work[l];
            // n and p are the positions of k's two ends along l, measured from l's start. As k is
            // no longer than l, it cannot reach past both ends of l, so finding one end in range
            // is enough to detect an overlap.
            const T n = (lk.v1.x - ll.v1.x) * ll.dir.x + (lk.v1.y - ll.v1.y) * ll.dir.y;
            const T p = (lk.v2.x - ll.v1.x) * ll.dir.x + (lk.v2.y - ll.v1.y) * ll.dir.y;
            if (!((-tolerance < n && n < ll.length + tolerance) ||
                  (-tolerance < p && p < ll.length + tolerance)))
                continue;

            unchanged = false;
            removed[k] = true;
            // Copied because ll refers into work, and reattach below may set up that same line
            // anew when it shares a vertex with k.
            const V start = ll.v1;
            const V dir = ll.dir;
            const T length = ll.length;
            // Unmerged neighbours at k's ends are pulled onto l so that they stay connected. A
            // line that was merged before no longer ends at its original vertices, so there is
            // nothing to pull along.
            if (!merged[k])
            {
                const auto reattach = [&](int vertex, const V& to)
                {
                    for (int id : inVertices[static_cast<std::size_t>(vertex)].lineIds)
                    {
                        Line& neighbour = work[static_cast<std::size_t>(id)];
                        if (removed[static_cast<std::size_t>(id)] || merged[static_cast<std::size_t>(id)])
                            continue;
                        if (neighbour.vertex1 == vertex)
                            neighbour.init(to, neighbour.v2);
                        else if (neighbour.vertex2 == vertex)
                            neighbour.init(neighbour.v1, to);
                    }
                };
                const int k1 = work[k].vertex1;
                const int k2 = work[k].vertex2;
                reattach(k1, along(start, dir, n));
                reattach(k2, along(start, dir, p));
            }
            merged[l] = true;
            // With l from 0 to 10 and k at n = 8, p = 13, this gives s = 0 and e = 13. A k lying
            // wholly inside l leaves its extent as it was.
            const T s = std::min({n, p, T(0)});
            const T e = std::max({n, p, length});
            work[l].init(along(start, dir, s), along(start, dir, e));
            // The stretched line may cover new ground, and later searches must find it there.
            tree.relocateElement(static_cast<int>(l), work);
            // Line j itself is gone, so its remaining candidates no longer matter. If f was
            // removed instead, j goes on with its new extent.
            if (k == j)
                break;
        }
    }

    if (unchanged)
    {
        outVertices = inVertices;
        outLines = inLines;
        return 1;
    }
    outVertices.clear();
    outLines.clear();
    std::vector<int> newIndex(inVertices.size(), -1);
    for (std::size_t i = 0; i < count; ++i)
    {
        if (removed[i])
            continue;
        const int c = static_cast<int>(outLines.size());
        Line line = work[i];
        // A merged line gets two fresh vertices, as its ends may match no input vertex. Its
        // neighbours then touch it by position only, until the next vertex weld joins them.
        if (merged[i])
        {
            line.vertex1 = static_cast<int>(outVertices.size());
            outVertices.push_back(optimize_detail::makeVertex<Vertex>(line.v1, c));
            line.vertex2 = static_cast<int>(outVertices.size());
            outVertices.push_back(optimize_detail::makeVertex<Vertex>(line.v2, c));
        }
        else
        {
            optimize_detail::mapEnd(line.vertex1, line.v1, c, newIndex, outVertices);
            optimize_detail::mapEnd(line.vertex2, line.v2, c, newIndex, outVertices);
        }
        outLines.push_back(line);
    }
    return 1;
}

// Splits lines where they cross or touch. Cuts are first collected for all lines and then applied,
// so indices and lengths stay valid during the search. The tree must have been built from inLines.
template <class T, class V, class F, class C>
int ConstructionLines<T, V, F, C>::intersectLines(const Vertices& inVertices, const Lines& inLines,
                                                  Lines& outLines, Vertices& outVertices,
                                                  const LineTree& tree, T tolerance, bool& unchanged)
{
    constexpr T eps = std::numeric_limits<T>::epsilon();
    unchanged = true;
    const std::size_t count = inLines.size();
    // For each line, the cut points keyed by distance from its start; the map keeps them in order
    // along the line.
    std::vector<std::map<T, V>> splits(count);
    std::vector<int> candidates;
    for (std::size_t e = 0; e < count; ++e)
    {
        const Line& le = inLines[e];
        optimize_detail::linesAround(tree, le, tolerance, inLines, candidates);
        for (int ci : candidates)
        {
            const auto c = static_cast<std::size_t>(ci);
            // Each pair is handled once, from its lower index, and both lines receive their cuts
            // then.
            if (c <= e || c >= count)
                continue;
            const Line& lc = inLines[c];
            if (le.vertex1 == lc.vertex1 || le.vertex1 == lc.vertex2 || le.vertex2 == lc.vertex1 ||
                le.vertex2 == lc.vertex2)
                continue;
            V point{};
            T te = 0;
            T tc = 0;
            if (!Line::intersect(le, lc, point, te, tc, tolerance))
                continue;
            // Only a hit strictly inside a line cuts it. Where one line ends on the middle of
            // another, just the other is split.
            if (eps < te && te < le.length - eps)
            {
                splits[e][te] = point;
                unchanged = false;
            }
            if (eps < tc && tc < lc.length - eps)
            {
                splits[c][tc] = point;
                unchanged = false;
            }
        }
    }
    if (unchanged)
    {
        if (&outVertices != &inVertices)
            outVertices = inVertices;
        if (&outLines != &inLines)
            outLines = inLines;
        return 1;
    }

    Lines result;
    result.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        std::map<T, V>& map = splits[i];
        if (map.empty())
        {
            result.push_back(inLines[i]);
            continue;
        }
        // The ends complete the sequence: cuts at 4 and 7 on a line of length 10 give the keys 0,
        // 4, 7, 10 and thus the pieces 0-4, 4-7 and 7-10.
        map[T(0)] = inLines[i].v1;
        map[inLines[i].length] = inLines[i].v2;
        V pending = map.begin()->second;
        for (const auto& entry : map)
        {
            const V& point = entry.second;
            // Skips points that coincide with the last one, so no piece of zero length arises. The
            // first entry is compared with itself and falls out here too.
            if (!(std::abs(point.x - pending.x) >= eps || std::abs(point.y - pending.y) >= eps))
                continue;
            Line piece;
            piece.init(pending, point);
            result.push_back(piece);
            pending = point;
        }
    }
    outVertices.clear();
    for (std::size_t i = 0; i < result.size(); ++i)
    {
        const int index = static_cast<int>(i);
        // Line i owns vertices 2i and 2i + 1, even if it was not split. All sharing is given up
        // here and must be restored by a vertex weld.
        result[i].vertex1 = 2 * index;
        result[i].vertex2 = 2 * index + 1;
        outVertices.push_back(optimize_detail::makeVertex<Vertex>(result[i].v1, index));
        outVertices.push_back(optimize_detail::makeVertex<Vertex>(result[i].v2, index));
    }
    outLines = std::move(result);
    return 1;
}

// Drops degenerate and duplicate lines, and on request dangling ones, then numbers the remaining
// lines and vertices from zero. Vertices that no remaining line uses disappear as well.
template <class T, class V, class F, class C>
int ConstructionLines<T, V, F, C>::regenerateLinesAndVertices(const Vertices& inVerticesArg,
                                                              const Lines& inLinesArg, Vertices& outVertices,
                                                              Lines& outLines, bool removeDanglingLines)
{
    // Copies, since the outputs may be the inputs.
    const Vertices inVertices = inVerticesArg;
    const Lines inLines = inLinesArg;
    const std::size_t lineCount = inLines.size();
    const std::size_t vertexCount = inVertices.size();
    std::vector<bool> removed(lineCount, false);
    std::vector<int> degree(vertexCount, 0);
    for (std::size_t i = 0; i < lineCount; ++i)
    {
        const Line& line = inLines[i];
        if (line.vertex1 == line.vertex2)
        {
            removed[i] = true;
            continue;
        }
        // Looking at the lines of one end is enough, since a duplicate in either direction shares
        // it. Of several duplicates the last survives: with 0, 1 and 2 alike, 0 yields to 1 and 1
        // to 2, while 2 finds only removed ones.
        for (int id : inVertices[static_cast<std::size_t>(line.vertex1)].lineIds)
        {
            const auto other = static_cast<std::size_t>(id);
            if (other == i || removed[other])
                continue;
            const Line& o = inLines[other];
            if ((o.vertex1 == line.vertex1 && o.vertex2 == line.vertex2) ||
                (o.vertex1 == line.vertex2 && o.vertex2 == line.vertex1))
            {
                removed[i] = true;
                break;
            }
        }
        // degree counts surviving lines only, whereas lineIds still names the removed ones, so the
        // two can differ.
        if (!removed[i])
        {
            ++degree[static_cast<std::size_t>(line.vertex1)];
            ++degree[static_cast<std::size_t>(line.vertex2)];
        }
    }

    std::vector<bool> kept(lineCount, true);
    if (removeDanglingLines)
    {
        std::vector<std::vector<bool>> used(vertexCount);
        for (std::size_t v = 0; v < vertexCount; ++v)
            used[v].assign(inVertices[v].lineIds.size(), false);
        const auto markUsed = [&](std::size_t vertex, int line)
        {
            const std::vector<int>& ids = inVertices[vertex].lineIds;
            for (std::size_t i = 0; i < ids.size(); ++i)
                if (ids[i] == line)
                    used[vertex][i] = true;
        };
        // The next line of a walk: present and not yet taken off.
        const auto walkable = [&](int line)
        { return !removed[static_cast<std::size_t>(line)] && kept[static_cast<std::size_t>(line)]; };
        // Starts at each loose end and takes lines off until a junction is reached. A walk leaves
        // no vertex behind with degree 1: it either passes through, stops where two or more lines
        // remain, or uses up the last line. One sweep is therefore enough.
        for (std::size_t v = 0; v < vertexCount; ++v)
        {
            if (degree[v] != 1 || inVertices[v].lineIds.empty())
                continue;
            int line = -1;
            for (int id : inVertices[v].lineIds)
                if (walkable(id))
                {
                    line = id;
                    break;
                }
            std::size_t at = v;
            while (line >= 0)
            {
                const Line& current = inLines[static_cast<std::size_t>(line)];
                kept[static_cast<std::size_t>(line)] = false;
                const auto end1 = static_cast<std::size_t>(current.vertex1);
                const auto end2 = static_cast<std::size_t>(current.vertex2);
                const std::size_t other = end1 == at ? end2 : end1;
                // Taken before the decrement to tell a junction from a pass-through. For a tail of
                // two lines on a square, the middle vertex has 2 and the walk goes on; the corner
                // has 3, keeps 2 and ends it.
                const int degreeBefore = degree[other];
                --degree[end1];
                --degree[end2];
                markUsed(end1, line);
                markUsed(end2, line);
                if (degreeBefore > 2 || degree[other] == 0)
                    break;
                line = -1;
                const std::vector<int>& ids = inVertices[other].lineIds;
                for (std::size_t i = 0; i < ids.size(); ++i)
                    if (!used[other][i] && walkable(ids[i]))
                    {
                        line = ids[i];
                        break;
                    }
                at = other;
            }
        }
    }

    outVertices.clear();
    outLines.clear();
    std::vector<int> newIndex(vertexCount, -1);
    for (std::size_t i = 0; i < lineCount; ++i)
    {
        if (removed[i] || !kept[i])
            continue;
        const int c = static_cast<int>(outLines.size());
        Line line = inLines[i];
        // The ends are looked up by their input index, which mapEnd then replaces with the output
        // index.
        for (int* end : {&line.vertex1, &line.vertex2})
            optimize_detail::mapEnd(*end, inVertices[static_cast<std::size_t>(*end)].position, c, newIndex,
                                    outVertices);
        outLines.push_back(line);
    }
    return 1;
}

} // namespace ci::heat_conduction_2d::first_generation
