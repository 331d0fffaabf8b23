#pragma once

// The triangulated simulation mesh of one 2D section, built region by region from the boundary graph
// G (a Graph2DBoundary) and kept with the boundary solver of the run. Every step solves on it, its
// results are stored per triangle of it, and the display and the analysis query it by point.
//
// Building: one position and node per graph node; the regions (cavities first, so that their
// triangles get the lowest ids) triangulated without added points; one segment per edge that bounds a
// meshed region or carries a boundary condition, shared by the regions on both sides; then nodes
// where parts of the domain touch at a single point are detached (detachSingleConnections).
//
// The mesh takes no lock: one thread at a time uses it (the point queries rewrite caches and build
// the point index lazily).
//
// Member definitions are in SimulationDataImpl.h (building, detaching, queries),
// SimulationDataRefine.h (refinement) and SimulationDataSerialization.h (archive); the mesh over the
// boundary graph is instantiated in lib_core.

#include "geometry/KDTree.h"
#include "heat_conduction_2d/simulation_data_2/MeshQuality.h"
#include "heat_conduction_2d/simulation_data_2/MeshingError.h"
#include "heat_conduction_2d/simulation_data_2/SimulationDataArchiveTraits.h"
#include "heat_conduction_2d/simulation_data_2/SimulationDataBase.h"
#include "heat_conduction_2d/simulation_data_2/SimulationDataRecords.h"
#include "math/vec2.h"

#include <boost/shared_ptr.hpp>

#include <set>
#include <vector>

namespace boost::serialization
{
class access;
} // namespace boost::serialization

namespace ci::heat_conduction_2d
{

template <class G> class SimulationData : public SimulationDataBase<double>
{
public:
    using graph_t = G;
    using vec2_t = ci::math::vec2<double>;
    using triangle_t = SimulationDataTriangle<double>;
    using quadtree_t = ci::geometry::KDTree<triangle_t, vec2_t, 2, SimulationDataTriangleHash<double>>;
    // Materials a loaded mesh's segments point to; shared by the mesh's copies.
    using material_holder_t = std::vector<boost::shared_ptr<const Material>>;

    // Answer of the id queries when nothing is found.
    static constexpr unsigned kNone = static_cast<unsigned>(-1);

    // An empty mesh: no solver, no graph (the form an archive loads into).
    explicit SimulationData(bool buildQuadtree = false);
    // Meshes `graph` (read only, kept for later steps). Throws MeshingError naming the region
    // when the triangulator cannot mesh a region; what it met but not fully is in getMeshQuality.
    SimulationData(const boost::shared_ptr<G>& graph, const boost::shared_ptr<BoundarySolver>& solver,
                   Material::FlowDirection flowDirection, Material::CavityHeatTransmission heatTransmission,
                   bool buildQuadtree);
    // An independent copy with its own point index (built at once only with `buildQuadtree`).
    SimulationData(const SimulationData& other, bool buildQuadtree);
    SimulationData(const SimulationData& other) : SimulationData(other, other.m_bBuildQuadtree) {}
    // Copies everything but the point index and this mesh's own build-quadtree flag.
    SimulationData& operator=(const SimulationData& other);
    ~SimulationData() override = default;

    // Empties positions, regions, triangles, segments and nodes and the point index; the radiant
    // enclosures, the solver and the graph stay.
    void clear() override;
    // Refines the mesh with the triangulator's refinement mode (areas per triangle, minimum angle 25°)
    // and rebuilds every member from its output: new triangles keep their region and the triangle they
    // were cut from, segment pieces keep their parent's data and direction, coupled segments couple all
    // their pieces, detached nodes stay detached. A mesh without triangles or with a radiation-only
    // cavity is left as it is and the analysis is not called. Throws std::invalid_argument when the
    // areas are not one per triangle or the analysis is not this mesh's 2D analysis, and
    // MeshingError with the triangulator's reason when it cannot refine; the mesh and the
    // analysis are then unchanged (SimulationDataRefine.h). After a refinement getMeshQuality tells
    // what the refined mesh misses of the angle and the areas asked for.
    void refine(const std::vector<double>& requiredAreas, SimulationAnalysisBase<double>& analysis,
                int maxElements) override;

    const std::vector<vec2_t>& getPositions() const { return m_positions; }
    const std::vector<SimulationDataCycle>& getCycles() const { return m_cycles; }
    const std::vector<triangle_t>& getTriangles() const { return m_triangles; }
    const std::vector<SimulationDataSegment>& getSegments() const { return m_segments; }
    std::vector<SimulationDataSegment>& getSegments() { return m_segments; }
    const std::vector<SimulationDataNode>& getNodes() const { return m_nodes; }
    const std::vector<SimulationDataRadiantEnclosure>& getRadiantEnclosures() const
    {
        return m_radiantEnclosures;
    }
    std::vector<SimulationDataRadiantEnclosure>& getRadiantEnclosures() { return m_radiantEnclosures; }
    boost::shared_ptr<quadtree_t> getTriangleQuadtree() const { return m_quadtree; }
    const std::vector<std::set<unsigned>>& getSegmentCycleSets() const { return m_segmentCycles; }
    const boost::shared_ptr<G>& getBoundaryGraph() const { return m_graph; }
    bool getBuildQuadtree() const { return m_bBuildQuadtree; }
    // What the triangulator could not meet when it made this mesh's triangles (clean for a mesh
    // loaded from an archive). Copies carry it with the triangles.
    const MeshQuality& getMeshQuality() const { return m_meshQuality; }

    // --- maintenance ---
    // Flow direction 0 of every region becomes `flowDirection`; an unset heat transmission of a cavity
    // becomes `heatTransmission`.
    void bakeMaterials(Material::FlowDirection flowDirection,
                       Material::CavityHeatTransmission heatTransmission);
    // Replaces the material of one region; its lists stay.
    void updateCycleMaterial(int cycle, const Material& material);
    void generateTrianglesNeighbours();
    void computeTrianglesAreas();
    void generateSegmentsTriangles();
    void initSegmentsCycles();
    void generateTriangleQuadtree();
    // Splits nodes where parts of the domain meet at the node only (see SimulationDataImpl.h).
    void detachSingleConnections(const G& graph);

    // --- topology queries ---
    // Every triangle at the node has neighbours across both of its edges at the node.
    bool isNodeSurrounded(unsigned node) const;
    // Appends, per region listing the segment (ascending id), the region's parent or the region.
    void getSegmentCycleIDs(unsigned segment, std::vector<unsigned>& out) const;
    // Which segments stand for `segment` in the simulation (see SimulationDataImpl.h).
    unsigned getUsedSimulationSegmentID(unsigned segment, std::vector<unsigned>& out) const;

    // --- point queries (build the point index when it is missing) ---
    unsigned getTriangleID(const vec2_t& p, double tolerance);
    unsigned getSegmentID(const vec2_t& p, double tolerance);
    void getSegmentIDs(const vec2_t& p, double tolerance, std::vector<int>& out);

    // --- boundary queries of a segment of this mesh ---
    bool isSegmentDirectionCoherent(const SimulationDataSegment& segment, const triangle_t& triangle) const;
    void getSegmentNormal(const SimulationDataSegment& segment, vec2_t& out) const;
    double getSegmentEmissivity(const SimulationDataSegment& segment) const;
    double getBoundaryResistance(const SimulationDataSegment& segment, double surfaceTemperature,
                                 const vec2_t& point) const;
    double getGlaserBoundaryResistance(const SimulationDataSegment& segment, double surfaceTemperature,
                                       const vec2_t& point) const;
    double getBoundaryFlow(const SimulationDataSegment& segment) const;
    double getSegmentRadiativeFlow(const SimulationDataSegment& segment) const;

    // Checks every invariant of a mesh: index ranges, the node, region and segment lists against each
    // other, ids. Returns an empty text when the mesh is sound, else what is wrong.
    std::string checkConsistency() const;

    // Archive (SimulationDataSerialization.h).
    template <class Archive> void serialize(Archive& ar, unsigned int version);
    template <class Archive> void classSerialization(Archive& ar, unsigned int version);

private:
    friend class boost::serialization::access;

    using arch_iterator = typename G::arch_list_t::const_iterator;
    using graph_cycle_t = typename G::Cycle;

    // A root region that is neither transparent nor adiabatic: addCycle triangulates it.
    static bool isMeshedRegion(const graph_cycle_t& cycle);
    // Meshes one root region; `corners` is scratch, reused from region to region. The region's material
    // is already in place. `twoSegmentsJoinOnePair` is set when a segment is made between two nodes
    // that another segment already joins the other way.
    void addCycle(const G& graph, const graph_cycle_t& cycle, unsigned& triangleCounter,
                  std::vector<int>& corners, bool& twoSegmentsJoinOnePair);
    // Each node's triangle list, in triangle order, from the triangles (the lists are empty before).
    void fillNodeTriangleLists();
    void addCycleSegments(const G& graph, const graph_cycle_t& cycle, SimulationDataCycle& meshCycle,
                          bool boundaryOnly, bool& twoSegmentsJoinOnePair);
    // The segment joining a and b in either direction at node a, kNone when there is none.
    unsigned findSegment(unsigned a, unsigned b) const;
    bool isRadiativeOnly(const Material& material) const;
    // Loading: checks a freshly loaded mesh and takes it over (SimulationDataSerialization.h).
    void takeOver(SimulationData& loaded);
    void ensureQuadtree();
    // The tolerant hit test of one triangle, from its point-query record when that holds the tolerance.
    bool hitsTriangle(const triangle_t& t, const vec2_t& p, double tolerance);
    // Asks for the point-query record of `t` ahead of its hit test.
    void prefetchPointQueryRecord(const triangle_t& t) const;
    // Sets the radiation-only flags of the point-query records of `cycle`'s triangles (all triangles
    // for -1) from the regions' materials.
    void refreshPointQueryFlags(int cycle);

    // What a point query reads of one triangle, in one cache line, so that a query touches neither the
    // triangle nor its region: the corners of the hit test for the last tolerance (NaN before the
    // first), the triangle's id, and whether it lies in a radiation-only cavity.
    struct alignas(64) PointQueryRecord
    {
        double tolerance;
        vec2_t corners[3];
        std::uint32_t id;
        bool radiativeOnly;
    };

    std::vector<vec2_t> m_positions;
    std::vector<SimulationDataCycle> m_cycles;
    std::vector<triangle_t> m_triangles;
    std::vector<SimulationDataSegment> m_segments;
    std::vector<SimulationDataNode> m_nodes;
    std::vector<SimulationDataRadiantEnclosure> m_radiantEnclosures;
    boost::shared_ptr<quadtree_t> m_quadtree;
    // One per triangle, by index, made with the point index.
    std::vector<PointQueryRecord> m_pointQueryRecords;
    bool m_bBuildQuadtree = false;
    std::vector<std::set<unsigned>> m_segmentCycles;
    boost::shared_ptr<G> m_graph;
    boost::shared_ptr<const material_holder_t> m_materialHolder;
    MeshQuality m_meshQuality;
};

} // namespace ci::heat_conduction_2d
