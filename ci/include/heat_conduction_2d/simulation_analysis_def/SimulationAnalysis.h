#pragma once

// The analysis of one solved step of a 2D section: one statistics record per mesh triangle, segment
// and region, per boundary condition, per boundary and material mask, for the adiabatic edges and for
// the whole section. The step constructor runs the analysis pass at once; the driver then reads the
// records, corrects the boundary flows (fixQ) and hands segment records to a refined mesh.
//
// Definitions: SimulationAnalysisImpl.h (element analysers and the pass) and
// SimulationAnalysisSerialization.h (archive); instantiated over the boundary graph in lib_core.

#include "heat_conduction_2d/GravityDirection.h"
#include "heat_conduction_2d/primitive_analysis_def/PrimitiveAnalysis.h"
#include "heat_conduction_2d/simulation_analysis_base_def/SimulationAnalysisBase.h"
#include "heat_conduction_2d/simulation_data_2/SimulationData.h"
#include "heat_conduction_2d/simulation_result/SimulationResult.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace boost::serialization
{
class access;
} // namespace boost::serialization

namespace ci::heat_conduction_2d
{

template <class G> class SimulationAnalysis : public SimulationAnalysisBase<double>
{
public:
    using graph_t = G;
    using mesh_t = SimulationData<G>;
    using result_t = SimulationResult<double>;
    using base_t = SimulationAnalysisBase<double>;
    using vec2_t = ci::math::vec2<double>;
    using masked_map_t = std::map<unsigned, PrimitiveAnalysis>;

    // Every record initial, direction (0, 0), not inited (the form an archive loads into).
    SimulationAnalysis() = default;
    SimulationAnalysis(const SimulationAnalysis&) = default;
    SimulationAnalysis& operator=(const SimulationAnalysis&) = default;
    ~SimulationAnalysis() override = default;
    // The empty first analysis of a run, with the flow direction assumed before any result exists.
    explicit SimulationAnalysis(const vec2_t& defaultFlowDirection) : default_flow_direction(defaultFlowDirection) {}
    // Analyses a solved step. `previous` must not be empty: its flow direction is taken over.
    SimulationAnalysis(const boost::shared_ptr<SimulationDataBase<double>>& mesh,
                       const boost::shared_ptr<SimulationResultBase<double>>& result,
                       const boost::shared_ptr<base_t>& previous, bool radiativeCavities, int step, int maxSteps);

    // --- lifecycle ---
    void clear() override;
    void makeMinimal() override;
    // The analysis pass. Does nothing when already inited or when the mesh has no triangles.
    void init(const boost::shared_ptr<SimulationDataBase<double>>& mesh,
              const boost::shared_ptr<SimulationResultBase<double>>& result,
              const boost::shared_ptr<base_t>& previous) override;
    // The pass over a concrete mesh and result.
    void analyse(const mesh_t& mesh, const result_t& result, const base_t* previous);

    // --- records ---
    std::size_t computeUsedMemory() const override;
    int getNumBoundaryAnalysis() const override { return static_cast<int>(boundary_analysis.size()); }
    const PrimitiveAnalysisBase<double>& getGlobalAnalysisBase() const override { return global_analysis; }
    const PrimitiveAnalysisBase<double>& getBoundaryAnalysisBase(int b) const override { return boundary_analysis[b]; }
    const PrimitiveAnalysisBase<double>& getMaskedBoundaryAnalysisBase(int b, unsigned mask) const override;
    void getMaskedBoundaryAnalysisMasks(int b, std::vector<unsigned>& out) const override;
    const PrimitiveAnalysisBase<double>& getAdiabaticAnalysisBase() const override { return adiabatic_analysis; }
    double computeRadiativeRMS() const override;

    const PrimitiveAnalysis& getGlobalAnalysis() const { return global_analysis; }
    const std::vector<PrimitiveAnalysis>& getTriangleAnalysis() const { return triangle_analysis; }
    const std::vector<PrimitiveAnalysis>& getSegmentAnalysis() const { return segment_analysis; }
    const std::vector<PrimitiveAnalysis>& getBoundaryAnalysis() const { return boundary_analysis; }
    const std::vector<PrimitiveAnalysis>& getCycleAnalysis() const { return per_cycle_analysis; }
    const std::vector<masked_map_t>& getMaskedBoundaryAnalysis() const { return masked_boundary_analysis; }
    const PrimitiveAnalysis& getAdiabaticAnalysis() const { return adiabatic_analysis; }
    int getFlowDirection(Material::FlowDirection d) const { return static_cast<int>(d) - 1; }
    bool isBoundaryCavityOrGas(const Material& m) const;

    // --- element analysers ---
    static double computeTriangleArea(const vec2_t& p0, const vec2_t& p1, const vec2_t& p2);
    static double computeSegmentLength(const vec2_t& p0, const vec2_t& p1);
    void analyseTriangleT(unsigned t, const mesh_t& mesh, const result_t& result, double& min, double& max,
                          double& average) const;
    void analyseTriangleFlow(const Material& m, unsigned t, const mesh_t& mesh, const result_t& result, double& min,
                             double& max, double& average, vec2_t& flow) const;
    void analyseSegment(const SimulationDataCycle& cycle, unsigned s, const mesh_t& mesh, const result_t& result,
                        const base_t* previous);
    void analyseSegmentT(const SimulationDataSegment& s, const mesh_t& mesh, const result_t& result,
                         PrimitiveAnalysis& record) const;
    void analyseSegmentFlow(const Material& m, const SimulationDataSegment& s, const mesh_t& mesh,
                            const result_t& result, const base_t* previous, PrimitiveAnalysis& record) const;
    void analyseCycleT(const SimulationDataCycle& cycle, const mesh_t& mesh, double& min, double& max,
                       double& average) const;
    void analyseCycleFlow(const SimulationDataCycle& cycle, const mesh_t& mesh, vec2_t& direction) const;

    // --- corrections and hand-overs ---
    // Spreads a correction of the positive and negative boundary flows over the boundary segments in
    // proportion to their own flows of that sign and rebuilds the boundary and global flows. A sign
    // whose total is 0 is left unchanged.
    void fixQ(double dPositive, double dNegative, const boost::shared_ptr<mesh_t>& mesh);
    // Re-indexes the segment records onto a refined mesh: old id -> (new id, new length) pairs.
    void subdivideSegmentAnalysis(const std::vector<std::vector<std::pair<int, double>>>& map);
    void transferRadiativeAnalysis(const boost::shared_ptr<SimulationAnalysis>& target) const;
    // Model checks before a run: regions of zero conductivity, arches of zero emissivity.
    bool getZeroConductivityCycles(const G& graph, std::set<int>& ids) const;
    bool getZeroEmissivityArches(const G& graph, std::set<int>& ids) const;
    // Piece length (m) of the condensation scan.
    static double getCondensationSegmentation() { return 0.0005; }

    // --- cavity equivalent properties (SimulationAnalysisCavities.h) ---
    using graph_cycle_t = typename G::cycle_t;
    using arch_iterator = typename G::arch_list_t::const_iterator;
    // Stores the two defaults, then gives every cavity and gas region of the graph and the mesh the
    // equivalent conductivity of its correlation, from this analysis's temperatures (5, 15 and 10 °C
    // and the default flow direction without region records).
    void computeParameters(const result_t& result, double defaultEmissivity, GravityDirection gravity,
                           Material::CavityHeatTransmission cavityDefault, Material::CavityHeatTransmission gasDefault,
                           mesh_t& mesh, G& graph);
    // Width, thickness and wall emissivities of an outline for flow along d; a degenerate outline
    // leaves width and thickness as they were and gives the raw emissivity sums.
    void computePathProperties(arch_iterator begin, arch_iterator end, const G& graph, const vec2_t& d, double area,
                               double defaultEmissivity, double& width, double& thickness, double& e1, double& e2,
                               double& perimeter) const;
    // Hot, cold and mean wall temperatures and the hot and cold emissivities of an ISO 15099 cavity
    // from the analysed segments; resolves an automatic flow direction.
    void computePathPropertiesISO15099(arch_iterator begin, arch_iterator end, const G& graph,
                                       const std::vector<std::vector<int>>& archSegments, Material::FlowDirection& fd,
                                       double defaultEmissivity, double& hot, double& cold, double& mean,
                                       double& eHot, double& eCold) const;
    void getCavityConductivityAxis(const graph_cycle_t& cycle, const mesh_t& mesh, const result_t& result,
                                   Material::CavityHeatTransmission mode, std::vector<vec2_t>& out) const;
    double computeCycleArea(const graph_cycle_t& cycle, const mesh_t& mesh) const;
    void computeCycleProperties(const graph_cycle_t& cycle, const G& graph, const mesh_t& mesh, const vec2_t& d,
                                double defaultEmissivity, double& width, double& thickness, double& e1, double& e2,
                                double& perimeter) const;
    // Emissivity of a wall: what lies beside the region on the arch.
    double getArchEmissivity(const typename G::arch_t* arch, const G& graph, double defaultEmissivity) const;

    // Archive (SimulationAnalysisSerialization.h).
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    PrimitiveAnalysis global_analysis;
    std::vector<PrimitiveAnalysis> triangle_analysis;
    std::vector<PrimitiveAnalysis> segment_analysis;
    std::vector<PrimitiveAnalysis> boundary_analysis;
    std::vector<masked_map_t> masked_boundary_analysis;
    PrimitiveAnalysis adiabatic_analysis;
    std::vector<PrimitiveAnalysis> per_cycle_analysis;
    PrimitiveAnalysis empty_analysis;
    vec2_t default_flow_direction{0.0, 0.0};
    bool radiative_cavities = false;
    int step = 0;
    int max_steps = 0;

private:
    friend class boost::serialization::access;

    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    // Merges the boundary segments' records into the boundary and masked records.
    void mergeBoundarySegment(const mesh_t& mesh, const SimulationDataSegment& s, const PrimitiveAnalysis& r);
};

// The statistics of a quadratic triangle: node temperatures and stationary point for the extremes,
// the mean of seven values for the average.
template <class T, class V>
void analyseQuadraticTriangleT(T t0, T t1, T t2, const V& p0, const V& p1, const V& p2, const T* c, const T* dx,
                               const T* dy, const V& offset, T& min, V& minPoint, T& max, V& maxPoint, T& average);

} // namespace ci::heat_conduction_2d
