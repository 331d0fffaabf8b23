#pragma once

// The construction lines of a first-generation project: the drawn lines and
// the end points they share, with a quadtree over the points. Not the lines
// graph of the current model.

#include "geometry/graph2D/Segment2D.h"
#include "geometry/quadtree_def/Quadtree.h"

#include <atomic>
#include <list>
#include <vector>

namespace ci::heat_conduction_2d::first_generation
{

template <class T, class V, class F, class C> class ConstructionLines
{
public:
    struct Vertex
    {
        V position{};
        // A second copy of the point, set with it and carried unchanged.
        V referencePosition{};
        bool selected = false;
        std::vector<int> lineIds;

        // Half-open: a point on an upper edge belongs to the next cell.
        friend bool quadtreeContains(const Vertex& vertex, const V& boxMin, const V& boxMax)
        {
            return boxMin.x <= vertex.position.x && vertex.position.x < boxMax.x &&
                   boxMin.y <= vertex.position.y && vertex.position.y < boxMax.y;
        }
    };

    class Line : public ci::geometry::Segment2D<T, V>
    {
    public:
        int vertex1 = -1;
        int vertex2 = -1;

        friend bool quadtreeContains(const Line& line, const V& boxMin, const V& boxMax)
        {
            return inClosedBox(line.v1, boxMin, boxMax) && inClosedBox(line.v2, boxMin, boxMax);
        }

    private:
        static bool inClosedBox(const V& p, const V& boxMin, const V& boxMax)
        {
            return boxMin.x <= p.x && p.x <= boxMax.x && boxMin.y <= p.y && p.y <= boxMax.y;
        }
    };

    using VertexTree = ci::geometry::Quadtree<T, V, Vertex>;
    using LineTree = ci::geometry::Quadtree<T, V, Line>;
    using Vertices = std::vector<Vertex>;
    using Lines = std::vector<Line>;

    // Identities handed out after this value restart at 1.
    static constexpr int optimizationIDWrap = 1000000;

    // Distance within which addLine reuses a stored vertex (1 µm), the vertex
    // tree's epsilon.
    static constexpr T vertexEpsilon = T(1e-6);
    // Weld tolerance of the optimisation: the distance threshold of the
    // current clean-up step (0.05 mm).
    static constexpr T defaultWeldTolerance = T(5e-5);
    // The vertex tree's cells are at least its larger side over this.
    static constexpr T vertexTreeDivisions = T(64);

    ConstructionLines();

    // Adds the line between two points, reusing stored vertices within
    // vertexEpsilon: 1; 0 when a point lies outside the vertex tree's cells;
    // 175 when both ends are one vertex or one point. The selection is
    // cleared in every case.
    int addLine(T x1, T y1, T x2, T y2);

    // A new vertex tree over the given box, filled with the vertices:
    // 1, or 175 when a vertex lies outside it.
    int initVertexTree(const V& boxMin, const V& boxMax);
    // A new vertex tree over the extents of the vertices (grown so that no
    // vertex lies on an upper edge), filled with them; the tree of an empty
    // document covers the default box.
    int initVertexTree();

    // Joins segments (node pairs in segmentNodes, indices into nodes) into
    // strips of node indices and appends them; a segment with a node past
    // the node list is left out.
    static void generateLineStrips(const std::vector<int>& segmentNodes, const std::vector<V>& nodes,
                                   std::vector<std::vector<int>>& strips);
    // The node sequence of one ordered chain of segment indices, appended to
    // strip: n segments give n + 1 nodes.
    static void generateLineStrip(const std::vector<int>& segmentNodes, const std::list<int>& chain,
                                  std::vector<int>& strip);

    // Writes the optimised copy of these lines into target (and marks this
    // document modified with the new identity): end points closer
    // than weldTolerance welded, overlapping collinear lines merged, crossings
    // split, zero-length, duplicate and dangling lines removed. regenerated is
    // true only when target was rewritten (not when it was up to date). 1; 175
    // when weldTolerance is not finite and positive or an index of a line or
    // vertex lies outside its list (target untouched).
    int generateOptimizedForAreas(ConstructionLines& target, bool& regenerated);

    // The passes of the optimisation; each returns 1 and leaves every line's
    // vertex indices and every vertex's line list consistent.
    static int weldVertices(const Vertices& inVertices, const Lines& inLines, Vertices& outVertices,
                            Lines& outLines, const VertexTree& tree, T tolerance);
    static int weldLines(const Vertices& inVertices, const Lines& inLines, Vertices& outVertices,
                         Lines& outLines, LineTree& tree, T tolerance, bool& unchanged);
    // The inputs may be the outputs.
    static int intersectLines(const Vertices& inVertices, const Lines& inLines, Lines& outLines,
                              Vertices& outVertices, const LineTree& tree, T tolerance, bool& unchanged);
    static int regenerateLinesAndVertices(const Vertices& inVertices, const Lines& inLines,
                                          Vertices& outVertices, Lines& outLines, bool removeDanglingLines);

    // True when every line's vertex indices and every vertex's line ids lie
    // within their lists.
    bool indicesValid() const;

    // The last optimisation identity handed out, shared by all documents;
    // atomic because import tasks optimise documents on several threads.
    static inline std::atomic<int> m_iLastOptimizationID{0};

    std::vector<Line> lines;
    std::vector<Vertex> vertices;
    VertexTree vertexTree;
    std::vector<int> selectedLines;
    T weldTolerance = defaultWeldTolerance;
    bool modified = false;
    // The last optimisation this document took part in; -1: none or outdated.
    int optimizationID = -1;
};

// What undo restores of a construction-lines document.
template <class T, class V, class F, class C> class ConstructionLinesSimpleVersion
{
public:
    using Document = ConstructionLines<T, V, F, C>;

    int fromFullVersion(const Document& document);
    // Restores the lists, rebuilds the vertex tree and marks the document
    // modified and its optimised copy outdated; the tree's status.
    int toFullVersion(Document& document) const;

    std::vector<typename Document::Line> lines;
    std::vector<typename Document::Vertex> vertices;
    std::vector<int> selectedLines;
};

} // namespace ci::heat_conduction_2d::first_generation
