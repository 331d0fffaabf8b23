/*
 * Keeps a drawing as lines that refer to shared vertices by index, with a quadtree that finds a
 * stored vertex near a new end point. Lines, vertices and tree must agree: addLine() updates all
 * three, while replacing the vertex list calls for initVertexTree(), because the tree holds
 * indices into that list. The strip functions are static and need no document:
 * generateLineStrips() orders loose segments into chains, and generateLineStrip() turns each chain
 * into a node sequence. The undo snapshot stores the lists and has the tree rebuilt.
 */
#pragma once

#include "heat_conduction_2d/construction_lines_def/ConstructionLines.h"

#include "ErrorReport.h"
#include "geometry/quadtree_def/PointExtents.h"
#include "geometry/quadtree_def/QuadtreeImpl.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace ci::heat_conduction_2d::first_generation
{

namespace construction_lines_detail
{
// The box of a document without vertices (metres).
constexpr double defaultHalfSide = 50.0;
// Grows the extents of the vertices on every side: at least this, and at
// least a tenth of the larger side, so no vertex lies on an upper edge.
constexpr double minimumMargin = 1.0;

// The cell size follows the larger side: the default box, 100 wide, with 64 divisions gives 100 /
// 64 = 1.5625.
template <class T, class V, class E>
ci::geometry::Quadtree<T, V, E> vertexTreeOver(const V& boxMin, const V& boxMax, T divisions, T epsilon)
{
    const T side = std::max(boxMax.x - boxMin.x, boxMax.y - boxMin.y);
    return ci::geometry::Quadtree<T, V, E>(boxMin, boxMax, side / divisions, epsilon);
}

// An empty tree over the extents of the vertices, or over the default box
// when there are none.
template <class T, class V, class E>
ci::geometry::Quadtree<T, V, E> vertexTreeAround(const std::vector<E>& vertices, T divisions, T epsilon)
{
    V lo{};
    V hi{};
    // False means there are no vertices, so lo and hi hold no extents and the default box is used.
    if (!ci::geometry::pointExtents(
            vertices.begin(), vertices.end(), [](const E& v) -> const V& { return v.position; }, lo, hi))
        return vertexTreeOver<T, V, E>(V{T(-defaultHalfSide), T(-defaultHalfSide)},
                                       V{T(defaultHalfSide), T(defaultHalfSide)}, divisions, epsilon);
    // Vertices spread over 30 by 4 get a margin of 30 / 10 = 3, so the box is 36 by 10. A single
    // vertex has extents of size zero; the minimum margin of 1 still gives it a 2 by 2 box, and so
    // a cell size above zero.
    const T margin = std::max(T(minimumMargin), std::max(hi.x - lo.x, hi.y - lo.y) / 10);
    return vertexTreeOver<T, V, E>(V{lo.x - margin, lo.y - margin}, V{hi.x + margin, hi.y + margin},
                                   divisions, epsilon);
}
} // namespace construction_lines_detail

// Relies on vertices being declared before vertexTree, so that the list exists, still empty, when
// the initialiser reads it.
template <class T, class V, class F, class C>
ConstructionLines<T, V, F, C>::ConstructionLines()
    : vertexTree(construction_lines_detail::vertexTreeAround<T, V, Vertex>(vertices, vertexTreeDivisions,
                                                                           vertexEpsilon))
{
}

template <class T, class V, class F, class C>
int ConstructionLines<T, V, F, C>::initVertexTree(const V& boxMin, const V& boxMax)
{
    // The box is taken as given, without a margin. Cells are half-open, so a vertex exactly on the
    // upper edge of boxMax counts as outside.
    vertexTree = construction_lines_detail::vertexTreeOver<T, V, Vertex>(boxMin, boxMax, vertexTreeDivisions,
                                                                         vertexEpsilon);
    return vertexTree.init(vertices);
}

template <class T, class V, class F, class C> int ConstructionLines<T, V, F, C>::initVertexTree()
{
    vertexTree = construction_lines_detail::vertexTreeAround<T, V, Vertex>(vertices, vertexTreeDivisions,
                                                                           vertexEpsilon);
    return vertexTree.init(vertices);
}

template <class T, class V, class F, class C>
int ConstructionLines<T, V, F, C>::addLine(T x1, T y1, T x2, T y2)
{
    selectedLines.clear();
    for (Vertex& vertex : vertices)
        vertex.selected = false;

    int found1 = -1;
    int found2 = -1;
    VertexTree* leaf1 = nullptr;
    VertexTree* leaf2 = nullptr;
    // Both ends are looked up before anything is added, so a refused line leaves no stray vertex
    // behind. An index that stays at -1 means no stored vertex is near; a leaf that stays null
    // means the point is outside the tree.
    vertexTree.findElementOnLeaf(x1, y1, found1, vertices, &leaf1);
    vertexTree.findElementOnLeaf(x2, y2, found2, vertices, &leaf2);
    if (!leaf1 || !leaf2)
        return ci::errorReport(0);
    constexpr T tiny = std::numeric_limits<T>::epsilon();
    // The first test catches two ends that meet in one stored vertex, the second two ends with the
    // same coordinates where no vertex is stored yet.
    if ((found1 >= 0 && found1 == found2) || (std::abs(x1 - x2) < tiny && std::abs(y1 - y2) < tiny))
        return ci::errorReport(175);

    // Appends the vertex and enters its index in the leaf that the lookup found, so the tree need
    // not be rebuilt. It returns an index, not a reference, because a later push_back may move the
    // vertices.
    const auto addVertex = [this](T x, T y, VertexTree* leaf)
    {
        Vertex vertex;
        vertex.position = V{x, y};
        vertex.referencePosition = vertex.position;
        vertices.push_back(vertex);
        const int index = static_cast<int>(vertices.size()) - 1;
        if (std::find(leaf->elements.begin(), leaf->elements.end(), index) == leaf->elements.end())
            leaf->elements.push_back(index);
        return index;
    };
    if (found1 < 0)
        found1 = addVertex(x1, y1, leaf1);
    if (found2 < 0)
        found2 = addVertex(x2, y2, leaf2);

    // The index the line will have once it is appended below. Both end vertices record it, which
    // keeps their line lists in step with lines.
    const int lineIndex = static_cast<int>(lines.size());
    vertices[static_cast<std::size_t>(found1)].lineIds.push_back(lineIndex);
    vertices[static_cast<std::size_t>(found2)].lineIds.push_back(lineIndex);
    Line line;
    line.vertex1 = found1;
    line.vertex2 = found2;
    // Uses the stored positions, not the arguments, so lines that share a vertex meet exactly: an
    // end given at x = 1.0000004 that reuses a vertex at x = 1 starts at 1.
    line.init(vertices[static_cast<std::size_t>(found1)].position,
              vertices[static_cast<std::size_t>(found2)].position);
    lines.push_back(line);
    modified = true;
    // Any optimised copy made earlier no longer matches these lines.
    optimizationID = -1;
    return 1;
}

template <class T, class V, class F, class C>
void ConstructionLines<T, V, F, C>::generateLineStrips(const std::vector<int>& segmentNodes,
                                                       const std::vector<V>& nodes,
                                                       std::vector<std::vector<int>>& strips)
{
    if (segmentNodes.size() < 2)
        return;
    // Integer division drops an unpaired last index: five indices give two segments.
    const std::size_t segmentCount = segmentNodes.size() / 2;
    const auto valid = [&](std::size_t k)
    {
        const int a = segmentNodes[2 * k];
        const int b = segmentNodes[2 * k + 1];
        return a >= 0 && b >= 0 && static_cast<std::size_t>(a) < nodes.size() &&
               static_cast<std::size_t>(b) < nodes.size();
    };
    // The segments at each node, in increasing order: each is listed at its
    // first node and at its second.
    std::vector<std::vector<int>> touching(nodes.size());
    // Marks segments already placed in a strip, and also the invalid ones, so that no later loop
    // picks them up.
    std::vector<bool> used(segmentCount, false);
    for (std::size_t k = 0; k < segmentCount; ++k)
    {
        if (!valid(k))
        {
            used[k] = true;
            continue;
        }
        touching[static_cast<std::size_t>(segmentNodes[2 * k])].push_back(static_cast<int>(k));
        touching[static_cast<std::size_t>(segmentNodes[2 * k + 1])].push_back(static_cast<int>(k));
    }
    // From node, take the first free segment there; its far side, or -1.
    const auto step = [&](int node, int& taken)
    {
        for (const int k : touching[static_cast<std::size_t>(node)])
        {
            if (used[static_cast<std::size_t>(k)])
                continue;
            used[static_cast<std::size_t>(k)] = true;
            taken = k;
            const int first = segmentNodes[2 * static_cast<std::size_t>(k)];
            return first == node ? segmentNodes[2 * static_cast<std::size_t>(k) + 1] : first;
        }
        return -1;
    };
    // Each segment still free starts a chain that grows from its second node at the back, then
    // from its first node at the front. With (1,2), (2,3), (0,1), segment 0 takes segment 1 at
    // node 2 and segment 2 at node 1; the chain 2, 0, 1 gives the nodes 0, 1, 2, 3.
    for (std::size_t j = 0; j < segmentCount; ++j)
    {
        if (used[j])
            continue;
        used[j] = true;
        std::list<int> chain{static_cast<int>(j)};
        int taken = -1;
        // Every step uses up a segment, so the walk ends even on a closed ring: (0,1), (1,2),
        // (2,0) gives 0, 1, 2, 0. Where several segments meet, the lowest free index is taken and
        // the others are left for later steps or strips.
        for (int node = segmentNodes[2 * j + 1]; (node = step(node, taken)) >= 0;)
            chain.push_back(taken);
        for (int node = segmentNodes[2 * j]; (node = step(node, taken)) >= 0;)
            chain.push_front(taken);
        strips.emplace_back();
        generateLineStrip(segmentNodes, chain, strips.back());
    }
}

template <class T, class V, class F, class C>
void ConstructionLines<T, V, F, C>::generateLineStrip(const std::vector<int>& segmentNodes,
                                                      const std::list<int>& chain, std::vector<int>& strip)
{
    if (chain.empty())
        return;
    const auto firstOf = [&](int k) { return segmentNodes[2 * static_cast<std::size_t>(k)]; };
    const auto secondOf = [&](int k) { return segmentNodes[2 * static_cast<std::size_t>(k) + 1]; };
    const int head = chain.front();
    // A lone segment has no neighbour to orient it, so its stored direction is kept.
    if (chain.size() == 1)
    {
        strip.push_back(firstOf(head));
        strip.push_back(secondOf(head));
        return;
    }
    const int next = *std::next(chain.begin());
    // The strip must leave the head through the node it shares with the next segment. If that is
    // the head's first node, the strip starts at its second: (1,0), (1,2) starts at 0 and gives 0,
    // 1, 2.
    const bool reversed = firstOf(head) == firstOf(next) || firstOf(head) == secondOf(next);
    strip.push_back(reversed ? secondOf(head) : firstOf(head));
    // Adds the end of each segment that is not yet the strip's tail. This needs neighbours in the
    // chain to share a node, as the chains from generateLineStrips() do.
    for (const int k : chain)
        strip.push_back(strip.back() == firstOf(k) ? secondOf(k) : firstOf(k));
}

template <class T, class V, class F, class C>
int ConstructionLinesSimpleVersion<T, V, F, C>::fromFullVersion(const Document& document)
{
    // The tree is left out because it can be rebuilt from the vertices.
    lines = document.lines;
    vertices = document.vertices;
    selectedLines = document.selectedLines;
    return 1;
}

template <class T, class V, class F, class C>
int ConstructionLinesSimpleVersion<T, V, F, C>::toFullVersion(Document& document) const
{
    document.lines.clear();
    document.vertices.clear();
    document.selectedLines.clear();
    document.vertexTree.clear();
    document.modified = false;
    document.optimizationID = -1;
    document.lines = lines;
    document.vertices = vertices;
    document.selectedLines = selectedLines;
    // Must follow the assignment of vertices, whose extents set the tree's box and whose indices
    // fill it.
    const int status = document.initVertexTree();
    // On failure the lists are already restored, but modified stays false.
    if (status != 1)
        return status;
    document.modified = true;
    return 1;
}

} // namespace ci::heat_conduction_2d::first_generation
