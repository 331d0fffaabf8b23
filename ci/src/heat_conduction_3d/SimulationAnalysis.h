#pragma once

// The analysis of one solved 3D step: per boundary condition, per boundary
// condition and material mask, for the outer faces without a boundary
// condition and for the whole model surface, the surface temperatures with
// the positions of their extremes, the heat flows through the surface (Q > 0
// entering the model), the conduction flow statistics and the areas at risk
// of surface condensation and mould growth. Before a run and between its
// steps it also gives cavity and gas volumes direction-dependent equivalent
// conductivities from their projections on the coordinate planes.
//
// A face between two source volumes exists once in each tetrahedron beside
// it and is analysed from both sides, so the model-surface record counts it
// twice; faces inside one source volume are skipped.

#include "heat_conduction_2d/GravityDirection.h"
#include "heat_conduction_2d/simulation_analysis_base_def/SimulationAnalysisBase.h"
#include "heat_conduction_3d/MeshTypes.h"
#include "heat_conduction_3d/PrimitiveAnalysis.h"

#include "geometry/graph2D/Segment2D.h"
#include "math/vec2.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace sim::fem
{
struct part_runner;
} // namespace sim::fem

namespace ci::heat_conduction_3d
{

namespace analysis_detail
{
struct FaceWork;
} // namespace analysis_detail

class SimulationData;
class SimulationResult;

class SimulationAnalysis : public ci::heat_conduction_2d::SimulationAnalysisBase<double>
{
public:
    using Base = ci::heat_conduction_2d::SimulationAnalysisBase<double>;
    using vec3_t = ci::math::vec3<double>;
    using vec2_t = ci::math::vec2<double>;
    using segment_t = ci::geometry::Segment2D<double, vec2_t>;
    using Material = ci::heat_conduction_2d::Material;
    using PrimitiveAnalysisBase = ci::heat_conduction_2d::PrimitiveAnalysisBase<double>;

    // What the pass reads of the mesh for one analysed face.
    struct AnalysedFace
    {
        int triangle = -1;
        // The face's boundary id as the mesh has it.
        int boundary = -1;
        // The face's corner nodes, in the face's order.
        int nodes[3] = {-1, -1, -1};
        // The tetrahedron's corner 0 (the first node of its face 0), the
        // origin of its result's polynomials.
        int origin = -1;
        // The tetrahedron is the face's only volume.
        bool outer = false;
        // The tetrahedron's source volume (its original volume id).
        int volume = -1;
        double area = 0.0;
        // The tetrahedron's material, null without one.
        const Material* material = nullptr;
    };
    // What the face pass reads of the mesh alone: the faces to analyse in
    // tetrahedron and face order (tetrahedron, local face), the materials
    // behind outer faces in order of first use, and the tetrahedra of each
    // source volume. The time steps of one mesh find it once.
    struct MeshFaces
    {
        std::vector<std::pair<int, unsigned char>> faces;
        // For each of `faces`, gathered with them: the passes over one mesh
        // read this table in face order instead of the face, tetrahedron and
        // node records scattered over the mesh.
        std::vector<AnalysedFace> analysed;
        std::vector<const Material*> outerMaterials;
        std::vector<std::vector<int>> volumeTets;
    };

    // Empty: order 0, records initial, no boundaries.
    SimulationAnalysis() = default;
    // Keeps `previous` and runs the analysis pass. `data` must be a 3D
    // SimulationData and `result` a 3D SimulationResult whose flows are ready;
    // otherwise throws std::invalid_argument.
    SimulationAnalysis(const boost::shared_ptr<ci::heat_conduction_2d::SimulationDataBase<double>>& data,
                       const boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>>& result,
                       const boost::shared_ptr<Base>& previous);
    // The same, with the mesh part of the face pass run by `runner` (the
    // step's threads); the records are the same on any number of threads.
    SimulationAnalysis(const boost::shared_ptr<ci::heat_conduction_2d::SimulationDataBase<double>>& data,
                       const boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>>& result,
                       const boost::shared_ptr<Base>& previous, const sim::fem::part_runner& runner);
    // The same, with the faces found before in this mesh (findMeshFaces).
    SimulationAnalysis(const boost::shared_ptr<ci::heat_conduction_2d::SimulationDataBase<double>>& data,
                       const boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>>& result,
                       const boost::shared_ptr<Base>& previous, const sim::fem::part_runner& runner,
                       const MeshFaces& faces);

    // The analysis pass; returns at once while the analysis is initialised.
    // The mesh part of each face (area, samples, corner flows, conducted
    // flow) runs on the machine's threads from about 4,000 tetrahedra on, or
    // on `runner`; the boundary solver is asked on the calling thread only,
    // face after face in tetrahedron order, and every sum is taken in that
    // order.
    void init(const boost::shared_ptr<ci::heat_conduction_2d::SimulationDataBase<double>>& data,
              const boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>>& result,
              const boost::shared_ptr<Base>& previous) override;
    void init(const SimulationData& data, const SimulationResult& result);
    void init(const SimulationData& data, const SimulationResult& result,
              const sim::fem::part_runner& runner);
    void initVolumeTets(const SimulationData& data);

    static MeshFaces findMeshFaces(const SimulationData& data, const sim::fem::part_runner& runner);
    // The analysis pass with the faces found before in this mesh; the records
    // are those of init.
    void init(const SimulationData& data, const SimulationResult& result, const sim::fem::part_runner& runner,
              const MeshFaces& faces);

    // Face temperatures, the dew and mould areas (weight area / samples). The
    // record's `dimension` must hold the face area.
    void analyseTriangleT(int tet, int triangle, const SimulationData& data, const SimulationResult& result,
                          PrimitiveAnalysis& record) const;
    // Flow statistics of the face's corners and, for an outer face, its heat
    // flow. `corners` are the face's local corners in the tetrahedron.
    void analyseTriangleFlow(int tet, int triangle, const std::vector<int>& corners, const Material& material,
                             const SimulationData& data, const SimulationResult& result,
                             const SimulationAnalysis& previous, PrimitiveAnalysis& record) const;

    // Equivalent conductivities of the cavity and gas volumes of
    // `boundaryMesh`, written into its volumes' materials and into the
    // material objects of their tetrahedra in `data`. The temperatures are
    // those of this analysis (5, 15 and 10 °C before any step). Pass the
    // simulation data's own boundary mesh, to which `original_volume_id`
    // refers. `result` and the last argument are not used.
    void computeParameters(const boost::shared_ptr<SimulationResult>& result, double defaultEmissivity,
                           ci::heat_conduction_2d::GravityDirection gravity,
                           Material::CavityHeatTransmission cavityHeatTransmission1,
                           Material::CavityHeatTransmission cavityHeatTransmission2, SimulationData& data,
                           const boost::shared_ptr<BoundaryMesh>& boundaryMesh, int step);
    // Adds every boundary-mesh volume whose material conducts no heat; true
    // when there is one.
    bool getZeroConductivityVolumes(const boost::shared_ptr<BoundaryMesh>& boundaryMesh,
                                    std::set<int>& volumes) const;

    // One volume reduced, along the flow axis axes.first, to a rectangle of
    // the hull's area and the bounding box's aspect ratio: its extent across
    // (along axes.second) and its thickness, and the area-weighted
    // emissivities of the neighbours behind its walls facing + and - along
    // the flow axis (the default without such walls). False, extent and
    // thickness unchanged, for a projection without area.
    bool analyseVolumeProjection(const boost::shared_ptr<BoundaryMesh>& boundaryMesh, int volume,
                                 const std::pair<int, int>& axes, double defaultEmissivity,
                                 double& extentAcross, double& thickness, double& emissivityPlus,
                                 double& emissivityMinus) const;
    // Appends the closed convex outline of the volume's nodes projected on
    // (axes.first, axes.second).
    void volumeTo2DSegmentProjection(const boost::shared_ptr<BoundaryMesh>& boundaryMesh, int volume,
                                     const std::pair<int, int>& axes, std::vector<segment_t>& outline) const;

    int getNumBoundaryAnalysis() const override { return static_cast<int>(boundary_analysis.size()); }
    const PrimitiveAnalysisBase& getGlobalAnalysisBase() const override { return global_analysis; }
    const PrimitiveAnalysisBase& getBoundaryAnalysisBase(int boundary) const override;
    // The record of one boundary and mask; a record in its initial state when
    // the boundary has no face of that mask.
    const PrimitiveAnalysisBase& getMaskedBoundaryAnalysisBase(int boundary, unsigned mask) const override;
    // Appends the boundary's masks in ascending order.
    void getMaskedBoundaryAnalysisMasks(int boundary, std::vector<unsigned>& masks) const override;
    const PrimitiveAnalysisBase& getAdiabaticAnalysisBase() const override { return adiabatic_analysis; }
    double computeRadiativeRMS() const override { return 0.0; }
    std::size_t computeUsedMemory() const override;

    // Half the linear function a + bx + cy + dz at the triangle's centroid:
    // times twice the triangle's area, its integral over the triangle.
    static double computeFlowIntegral(double a, double b, double c, double d, const vec3_t& p0,
                                      const vec3_t& p1, const vec3_t& p2);

    // makeMinimal, then the records reset and the boundary lists released.
    void clear() override;
    // Not initialised; the per-volume records released, the stored ones kept.
    void makeMinimal() override;

    PrimitiveAnalysis global_analysis;
    // Indexed by boundary id.
    std::vector<PrimitiveAnalysis> boundary_analysis;
    // Per boundary id: the outer faces by the (non-zero) mask of the material
    // behind them.
    std::vector<std::map<unsigned, PrimitiveAnalysis>> masked_boundary_analysis;
    PrimitiveAnalysis adiabatic_analysis;
    // Per boundary-mesh volume.
    std::vector<PrimitiveAnalysis> volume_analyses;
    PrimitiveAnalysis empty_analysis;
    // Per boundary-mesh volume, its tetrahedra in order.
    std::vector<std::vector<int>> volume_tets;

private:
    // Adds one analysed face to its tetrahedron's record and to the boundary,
    // mask, adiabatic and model-surface records.
    void addFace(const analysis_detail::FaceWork& work, std::set<int>& unknownBoundaries,
                 PrimitiveAnalysis& tetRecord);

    friend class boost::serialization::access;
    // "global_analysis", "boundary_analysis", "adiabatic_analysis",
    // "masked_boundary_analysis". Loaded into a fresh analysis, checked (one
    // mask map per boundary record) and taken over whole.
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::heat_conduction_3d

BOOST_CLASS_VERSION(ci::heat_conduction_3d::SimulationAnalysis, 1)
