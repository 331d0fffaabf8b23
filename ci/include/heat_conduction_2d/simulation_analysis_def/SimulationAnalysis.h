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
#include "heat_conduction_2d/primitive_analysis_def/TriangleAnalysis.h"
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
    const std::vector<TriangleAnalysis>& getTriangleAnalysis() const { return triangle_analysis; }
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

    // --- radiation between steps (SimulationAnalysisRadiosity.h, SimulationAnalysisRadiative.h) ---
    using graph_arch_t = typename G::arch_t;
    // A closed chain of mesh segments and its flag (a negative turning sum or a run on isolated solids).
    using cavity_path_t = std::pair<std::vector<unsigned>, bool>;
    using cavity_path_list_t = std::vector<cavity_path_t>;
    using previous_t = boost::shared_ptr<const SimulationAnalysis>;

    // Warning of the driver when some radiosity system of the pass could not be solved.
    static constexpr int radiosityUnsolvedWarningCode = 3;
    static const char* radiosityUnsolvedWarningText()
    {
        return "The radiation exchange of a cavity or boundary group could not be solved; its radiative flows were "
               "set to zero.";
    }

    // The radiative pass after a steady step: radiosity in radiative cavities and on boundaries with
    // detailed radiation or radiant enclosures, blackbody flows, and the enclosures' convection. Writes
    // the segment, region and global records and the next step's mesh segments and enclosure list.
    // False for an analysis of order 0 (nothing changed); otherwise true when a boundary set is not
    // empty or some radiative cavity was processed.
    bool computeRadiativeParameters(double defaultEmissivity, GravityDirection gravity, mesh_t& mesh, G& graph,
                                    bool cavities, const std::set<int>& detailed, const std::set<int>& blackbody,
                                    const std::vector<double>& boundaryTemperatures, const previous_t& previous);
    // Radiosity systems of the last pass whose dense solve failed (their flows were set to 0).
    int unsolvedRadiositySystems() const { return unsolved_radiosity_systems; }

    // Gathers the radiative cavity of region `start` (type-7 cavities sharing arches form one) and
    // orders its surface segments into closed paths.
    void getRadiativeCavitiesSegments(const mesh_t& mesh, const G& graph, unsigned start,
                                      const std::vector<bool>& isolatedSegments, std::vector<bool>& visited,
                                      std::set<unsigned>& cavityRegions, cavity_path_list_t& paths) const;
    // Radiation of the boundary segments of one boundary path.
    void computePathRadiativeParameters(double defaultEmissivity, GravityDirection gravity, mesh_t& mesh,
                                        const G& graph, const std::vector<unsigned>& pathSegments,
                                        const std::set<int>& detailed, const std::set<int>& blackbody,
                                        const std::vector<double>& boundaryTemperatures, const previous_t& previous,
                                        const std::vector<std::set<int>>& boundaryAdjacency,
                                        const std::vector<std::vector<int>>& archSegments);
    // Exchange of the segments with a black environment at `environment` (°C).
    void analyseBlackbodyRadiativeFlow(const std::vector<unsigned>& segments, mesh_t& mesh, const G& graph,
                                       double defaultEmissivity, const previous_t& previous, double environment);
    // One radiosity system: surfaces of the paths plus the environment at `environment` (°C). A closed
    // system sees no environment and balances each path. False when its dense solve failed.
    bool solveRadiosity(const cavity_path_list_t& paths, mesh_t& mesh, const G& graph, double defaultEmissivity,
                        double environment, const previous_t& previous, bool closed, bool keepTemperatures,
                        const std::vector<bool>& isolatedSegments, const graph_cycle_t* ownRegion);
    // Appends one radiosity surface per mesh segment that stands for a segment of the list, with its
    // mesh segment, its (arch, centre) pair and its radiation temperature (K).
    template <class Surface>
    void generateRadiositySurfaces(const std::vector<unsigned>& segments, const mesh_t& mesh, const G& graph,
                                   double defaultEmissivity, const previous_t& previous, bool keepTemperatures,
                                   const graph_cycle_t* ownRegion, bool closed, std::vector<Surface>& surfaces,
                                   std::vector<unsigned>& meshSegments,
                                   std::vector<std::pair<const graph_arch_t*, vec2_t>>& visibilitySurfaces,
                                   std::vector<double>& temperatures);
    // Share of a boundary segment's flow rate it absorbs: the outside material's value on the outer
    // boundary, else 1.
    double getArchRadiativeAbsorption(const G& graph, const graph_arch_t* arch) const;
    // The under-relaxed radiation temperature of a segment (stored back unless kept): weight 0.6 on the
    // current surface temperature in a closed system, 0.1 otherwise.
    void computeRadiationTemperatures(double environment, const mesh_t& mesh, const previous_t& previous,
                                      unsigned segment, bool keepTemperatures, bool closed, double& environmentK,
                                      double& temperature, double& temperature4, double& earlier);
    // The flux of a closed system ramped in over the first steps.
    double smoothRadiativeFlow(double flux, bool allowFive, bool enable) const;

    // Archive (SimulationAnalysisSerialization.h).
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    PrimitiveAnalysis global_analysis;
    // Slim records: see TriangleAnalysis.
    std::vector<TriangleAnalysis> triangle_analysis;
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
    // Radiosity systems of the last radiative pass left unsolved; not stored.
    int unsolved_radiosity_systems = 0;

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
