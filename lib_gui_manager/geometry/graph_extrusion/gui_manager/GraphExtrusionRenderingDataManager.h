#pragma once

// The drawing data of a section stack: every section's graph placed in space
// by the two matrices of its level and triangulated into filled caps and side
// walls, plus two octrees over the result (every vertex, every triangle side)
// that snap the mouse to the drawn model in the 3D view.
//
// Two variants: over the sections' areas graphs (the section stack editor) or
// over their boundary graphs (the 3D results editor). Built lazily: the owner
// marks the data dirty after each edit and the next `generate` (the canvas
// calls it every frame) releases and rebuilds everything once.
//
// Level entry i always belongs to section i; a section whose graph is
// missing, empty or of the other type gets an entry without data, so that the
// canvas's visibility test and the stack editor's current section stay paired
// with their entries.
//
// Not polymorphic; the const operations rebuild the cached members. GUI thread
// only. Built into lib_gui_manager (it derives from the cyclic rendering data).

#include "CyclicRenderingDataManagerInst.h"
#include "geometry/graph_extrusion/GraphExtrusion.h"

#include "math/Vec3KDTreeWrapper.h"
#include "math/matrix4x4.h"
#include "math/vec3.h"

#include "geometry/KDTree.h"

#include <boost/function.hpp>
#include <boost/pool/poolfwd.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <utility>
#include <vector>

namespace ci::geometry
{

class Graph2DBase;
class GraphExtrusionInput;

// One side of a drawn triangle, in world coordinates.
class GraphExtrusionRenderingDataSegment3D
{
public:
    using vec3_t = ci::math::vec3<double>;

    GraphExtrusionRenderingDataSegment3D() = default;
    GraphExtrusionRenderingDataSegment3D(const vec3_t& start, const vec3_t& end) : a(start), b(end) {}
    virtual ~GraphExtrusionRenderingDataSegment3D() = default;

    // Whether p lies within the tolerance of the segment: inside its box
    // widened by the tolerance, not beyond either end, and at most the
    // tolerance from its line. A zero-length segment hits every point of its
    // box.
    bool hitTest(const vec3_t& p, double tolerance) const;
    // The distance from p to the segment's line (NaN for a zero-length one).
    double lineDistance(const vec3_t& p) const;

    vec3_t a;
    vec3_t b;
};

// Octree placement of a segment: it lies in a closed box when both ends do.
bool kdtreeContained(const GraphExtrusionRenderingDataSegment3D& s, const ci::math::vec3<double>& min,
                     const ci::math::vec3<double>& max);
// One end inside; the first end stands for the segment.
bool kdtreeSemiContained(const GraphExtrusionRenderingDataSegment3D& s, const ci::math::vec3<double>& min,
                         const ci::math::vec3<double>& max);
const ci::math::vec3<double>& kdtreePoint(const GraphExtrusionRenderingDataSegment3D& s);
void kdtreeBounds(const GraphExtrusionRenderingDataSegment3D& s, ci::math::vec3<double>& min,
                  ci::math::vec3<double>& max);

// The cyclic rendering data of one placed level: positions pass through the
// level's bottom matrix (bottom face) or top matrix (top face), normals
// through their linear part without renormalising, and walls are not
// smoothed.
template <class G> class GECyclicRenderingDataManager : public CyclicRenderingDataManager<G>
{
public:
    using matrix_t = ci::math::matrix4x4<double>;
    using vec3_t = ci::math::vec3<double>;

    GECyclicRenderingDataManager(const boost::shared_ptr<G>& graph, const matrix_t& first,
                                 const matrix_t& second);

    // `bottom` picks the first (bottom) matrix; the height is not used: the
    // top face takes its place from the second matrix.
    void transformPosition(bool bottom, double height, vec3_t& position) const override;
    void transformNormal(bool bottom, vec3_t& normal) const override;
    bool smoothNormals() const override;

    const matrix_t& getFirstMatrix() const { return m_first; }
    const matrix_t& getSecondMatrix() const { return m_second; }

private:
    matrix_t m_first;
    matrix_t m_second;
};

extern template class GECyclicRenderingDataManager<AreasGraph2D>;
extern template class GECyclicRenderingDataManager<BoundaryGraph2D>;

// The level entry the canvas draws: the data of the level's graph in the
// variant's graph type; both empty for a level without data.
struct GraphExtrusionLevelRenderingData
{
    boost::shared_ptr<CyclicRenderingDataManager<AreasGraph2D>> areas;
    boost::shared_ptr<CyclicRenderingDataManager<BoundaryGraph2D>> boundary;

    bool hasData() const { return areas || boundary; }
};

class GraphExtrusionRenderingDataManager
{
public:
    using vec3_t = ci::math::vec3<double>;
    using graphs_t = std::vector<boost::shared_ptr<Graph2DBase>>;
    using get_graphs_t = boost::function<void(graphs_t&)>;
    using layer_t = GraphExtrusionLevelRenderingData;
    using layers_t = std::vector<layer_t>;
    using point_t = ci::math::Vec3KDTreeWrapper<double>;
    using segment_t = GraphExtrusionRenderingDataSegment3D;
    using point_tree_t = KDTree<point_t, vec3_t, 3>;
    using segment_tree_t = KDTree<segment_t, vec3_t, 3>;
    using point_pool_t = boost::object_pool<point_t>;
    using segment_pool_t = boost::object_pool<segment_t>;

    // `getGraphs` appends the section graphs indexed by graph id; with
    // `boundaryGraphs` the sections are boundary graphs, else areas graphs.
    GraphExtrusionRenderingDataManager(const get_graphs_t& getGraphs,
                                       const boost::shared_ptr<GraphExtrusionInput>& input,
                                       bool boundaryGraphs);
    GraphExtrusionRenderingDataManager(const GraphExtrusionRenderingDataManager&) = delete;
    GraphExtrusionRenderingDataManager& operator=(const GraphExtrusionRenderingDataManager&) = delete;
    ~GraphExtrusionRenderingDataManager();

    // Rebuilds everything when dirty; nothing otherwise. An empty get-graphs
    // callback throws boost::bad_function_call after the old data are gone.
    void generate() const;
    // Releases the entries and both octrees and marks the data dirty; the
    // extents keep their values.
    void clear();
    // Marks the data dirty without releasing anything.
    void setDirty() const { m_bDirty = true; }
    bool isDirty() const { return m_bDirty; }

    // Entry i belongs to section i (after generate).
    const layers_t& getLayers() const { return m_levels; }
    // The "visible" flag of the section, true when absent or outside the stack.
    bool isRenderingDataVisible(int section) const;
    // Regenerates when dirty, then the box of all drawn vertices; an empty
    // stack gives the empty box (min at +max, max at -max).
    void getExtents(vec3_t& min, vec3_t& max) const;

    // Snapping on the data as last generated (no regeneration): the nearest
    // vertex within the tolerance cube around p, or the foot of the
    // perpendicular on the nearest triangle side within the tolerance.
    bool findVertex(const vec3_t& p, double tolerance, vec3_t& result) const;
    bool findSegment(const vec3_t& p, double tolerance, vec3_t& result) const;

    // The placement record of the last generation: graph and bottom (2i) and
    // top (2i + 1) matrices of every section.
    const boost::shared_ptr<GraphExtrusion>& getGraphExtrusion() const { return m_extrusion; }
    const boost::shared_ptr<GraphExtrusionInput>& getGraphExtrusionInput() const { return m_input; }
    bool usesBoundaryGraphs() const { return m_bBoundaryGraphs; }

    // Record counts of the octrees (tests and benchmarks).
    std::size_t getPointCount() const;
    std::size_t getSegmentCount() const;

private:
    void release() const;
    // Appends the entry of level i and collects its vertices and triangle
    // sides.
    template <class G>
    void generateGraphLevel(const GraphExtrusion& extrusion, int level, std::vector<vec3_t>& points,
                            std::vector<std::pair<vec3_t, vec3_t>>& sides) const;
    void buildOctrees(const std::vector<vec3_t>& points,
                      const std::vector<std::pair<vec3_t, vec3_t>>& sides) const;

    get_graphs_t m_getGraphs;
    boost::shared_ptr<GraphExtrusionInput> m_input;
    boost::shared_ptr<GraphExtrusion> m_extrusion;
    mutable layers_t m_levels;
    mutable bool m_bDirty = true;
    mutable vec3_t m_extentsMin;
    mutable vec3_t m_extentsMax;
    mutable boost::shared_ptr<point_tree_t> m_pointTree;
    mutable boost::shared_ptr<point_pool_t> m_pointPool;
    mutable boost::shared_ptr<segment_tree_t> m_segmentTree;
    mutable boost::shared_ptr<segment_pool_t> m_segmentPool;
    bool m_bBoundaryGraphs;
};

} // namespace ci::geometry
