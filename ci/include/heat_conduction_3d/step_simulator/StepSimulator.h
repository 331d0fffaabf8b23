#pragma once

// The 3D step simulators: one steady step of a refinement run, or one implicit
// time step of a transient run, on a tetrahedral mesh. The member templates
// exist once per model order (solver traits); LinearStepSimulator and
// QuadraticStepSimulator pick one. Definitions in StepSimulatorImpl.h,
// instantiated in lib_core_3d (StepSimulators3DInst).
//
// The elements of a step call back into the simulator through their property
// functions: they must not outlive it, and the kept domain groups and
// transient solver belong to the mesh of the last steady step, on which every
// following time step must run.

#include "heat_conduction_2d/step_simulator/StepSimulatorBase.h"
#include "math/vec3.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace ci::heat_conduction_3d
{

class SimulationData;
class SimulationResult;

} // namespace ci::heat_conduction_3d

namespace ci::heat_conduction_2d
{
class Material;
}

namespace sim::fem
{
struct part_runner;
}

namespace ci::geometry
{
struct TetOctreeWrapper;
}

namespace ci::heat_conduction_3d
{

class TetHitGrid;

namespace step_simulator_detail
{
struct BoundaryFace;
struct FacePlan;
template <class Traits> struct StepRun;
} // namespace step_simulator_detail

class StepSimulator : public ci::heat_conduction_2d::StepSimulatorBase<double>
{
public:
    using vec3_t = ci::math::vec3<double>;
    // (group, element) of each tetrahedron's domain element.
    using element_map_t = std::vector<std::pair<int, int>>;
    using fixed_temperatures_t = std::vector<std::pair<unsigned, double>>;

    // The failure a steady step reports by exception, before it writes anything.
    static constexpr const char* kNoSteadySolution =
        "No boundary condition imposes a temperature: the model has no steady solution.";
    // Domain elements per element group.
    static constexpr std::size_t kGroupSize = 10000;
    // The iteration cap of the steady steps that only feed the refinement.
    static constexpr unsigned kRefinementIterations = 10000;

    // Wall-clock seconds of the stages of the last step, for the calculation
    // log and benchmarks.
    struct Timings
    {
        double domains = 0;
        double boundary = 0;
        double solve = 0; // steady assembly, reduction and solve, or the transient solver and its sub-steps
        double topology = 0;
        double result = 0;
        double estimate = 0;
        double analysis = 0;
    };
    const Timings& getTimings() const { return m_timings; }

    // What the boundary pass of a step makes.
    template <class Traits> struct Boundary
    {
        fixed_temperatures_t fixed;
        std::vector<typename Traits::boundary_group_variant_t> groups;
        // Every imposed temperature met equals the first one.
        bool uniform = true;
        bool temperatureMet = false;
        double lastTemperature = 0.0;
        // A flow element with |φ| above the double epsilon was made.
        bool flowImposed = false;
        std::size_t convectionCount = 0;
    };

    using StepSimulatorBase<double>::simulate;
    template <class Traits, int Order> bool simulate(const input_t& input, output_t& output);

    // Appends groups of at most kGroupSize domain elements, one per
    // tetrahedron in mesh order, and maps each tetrahedron to its element.
    template <class Traits>
    void generateDomains(std::vector<typename Traits::domain_group_variant_t>& groups, element_map_t& map);
    // The fixed temperatures, flow and convection elements of the outer faces
    // that carry a boundary condition, each face once.
    template <class Traits> void buildBoundary(Boundary<Traits>& boundary);

    // --- property functions of the elements ---
    template <class Traits>
    typename Traits::lambda_t getTetConductivity(int tet,
                                                 const typename Traits::tetrahedron_shape_t::domain_type& l);
    template <class Traits>
    double getTetStorage(int tet, const typename Traits::tetrahedron_shape_t::domain_type& l);
    // The previous step's temperature at barycentric coordinates l of
    // tetrahedron `tet` of the current mesh; 10 °C without a previous result.
    template <class Traits>
    double getTemperature(int tet, const typename Traits::tetrahedron_shape_t::domain_type& l);
    // The previous step's temperature at p: 10 °C without a previous result
    // and outside the previous mesh (1e-5 m).
    double getTemperature(const vec3_t& p) const;
    // Finds, on the team, the previous temperatures that the conductivities
    // of the step's assembly will ask for: at the points of the tetrahedra's
    // rule, for each tetrahedron whose conductivity follows the temperature.
    // The parts of the assembly each take the elements of their own rows, so
    // a region of such tetrahedra made one part's searches the longest;
    // found here in small parts, the searches are shared out evenly, and an
    // element along a cut is searched once. getTemperature answers from
    // them, with the same values, until releaseTemperaturesAhead(). With
    // `grid` (made by the previous data's makeTetGrid while its tree is
    // still being built), the searches take the grid's answers and leave the
    // points it cannot answer alone to the assembly; they hold only once
    // prepareTetGrid has taken that grid.
    template <class Traits> void findTemperaturesAhead(const TetHitGrid* grid = nullptr);
    // getTemperature(p) as the previous data's search gives it once it has
    // taken `grid`; NaN where the grid leaves the answer to the tree.
    double gridTemperature(const TetHitGrid& grid, const vec3_t& p) const;
    // The previous temperature at p in the previous mesh's tetrahedron `tet`,
    // 10 °C for none.
    double temperatureIn(const ci::geometry::TetOctreeWrapper* tet, const vec3_t& p) const;
    void releaseTemperaturesAhead();
    // The point at barycentric coordinates l of tetrahedron `tet` of the
    // current mesh.
    template <class Traits>
    vec3_t tetPoint(std::size_t tet, const typename Traits::tetrahedron_shape_t::domain_type& l) const;
    template <class Traits>
    double getBoundaryH(int tet, int triangle, const typename Traits::triangle_shape_t::domain_type& l);
    template <class Traits>
    double getBoundaryTa(int triangle, const typename Traits::triangle_shape_t::domain_type& l);
    // The same values for a face of boundary `boundary` (its record's id),
    // which the step's boundary elements know: the face's record is not read
    // again, and the air temperature takes the face's corners from the ones
    // kept for convection element `place` of the step when they are the
    // face's.
    template <class Traits>
    double getFaceH(int triangle, int boundary, const typename Traits::triangle_shape_t::domain_type& l);
    template <class Traits>
    double getFaceTa(int triangle, int boundary, std::size_t place,
                     const typename Traits::triangle_shape_t::domain_type& l);
    void getTrianglePosition(int triangle, double a, double b, double c, vec3_t& out) const;
    // Surface resistance (m²K/W) of a face at p, a temperature-dependent one
    // taken at the previous analysis's temperature of its boundary.
    double getBoundaryResistance(int triangle, const vec3_t& p) const;
    // Whether a tetrahedron of the step's mesh has a temperature-dependent
    // conductivity, the only property a steady solve samples the previous
    // field for.
    bool anyConductivityNeedsTemperature() const;
    // Whether tetrahedron `tet`'s conductivity follows the temperature.
    bool conductivityNeedsTemperature(std::size_t tet) const;

    // The parts of the assembly and the estimate of a mesh of `tetrahedra`
    // run on as many threads as the conjugate gradient uses; on the calling
    // thread alone below kParallelTetrahedra, where starting the threads would
    // cost more than they save. The results are the same either way.
    static constexpr std::size_t kParallelTetrahedra = 2000;
    static sim::fem::part_runner partRunner(std::size_t tetrahedra);

    // The previous temperatures at the quadrature points of the tetrahedron a
    // thread last evaluated: its conduction and storage terms ask for them
    // once per matrix entry, and each answer costs a point search in the
    // previous mesh. Holds the identical values; one per thread, reset by
    // every step.
    struct TemperatureCache
    {
        static constexpr std::size_t kPoints = 8;
        int tet = -1;
        std::size_t count = 0;
        std::array<std::array<double, 4>, kPoints> points{};
        std::array<double, kPoints> values{};
    };

    // The progress callback's answer; an empty callback means "go on".
    bool reportProgress(int percent) const { return !m_progressCallback || m_progressCallback(percent); }

protected:
    // Warning 2 and one error-log line, once per step.
    void noteNotConverged(const char* where);
    // The smallest of the tetrahedra's 2·c·L²/(3·λm), with L a sixth of the
    // Manhattan lengths of four edges and λm the mean conductivity at the
    // reference temperature; the largest finite double without tetrahedra.
    double suggestedTimeStep() const;

    // The calling thread's cache for this simulator's current step.
    TemperatureCache& threadTemperatureCache() const;
    // The calling thread's copy of a material whose properties follow curves:
    // a curve keeps the segment it sampled last, so threads sample their own
    // copies (with the same values). Kept for this simulator's current step.
    const ci::heat_conduction_2d::Material&
    threadMaterial(const ci::heat_conduction_2d::Material& material) const;
    // Starts a new step: what the threads keep for the last one (caches and
    // material copies) is no longer used.
    void beginStep();

    // What the conductivity and storage functions read of a material: its
    // values at the reference temperature where they are constants, the
    // material itself (shared with the mesh, so it lives as long as the
    // table) where they follow the temperature.
    struct MaterialValues
    {
        boost::shared_ptr<ci::heat_conduction_2d::Material> material;
        vec3_t conductivity;
        double storage = 0.0;
        bool constantConductivity = false;
        bool constantStorage = false;
    };
    // The materials of the tetrahedra of one mesh, made while its domain
    // groups are built and kept with them for the time steps on it: a table
    // of the distinct materials and each tetrahedron's place in it, 4 bytes a
    // tetrahedron instead of a read of its mesh record. Held by a weak pointer
    // to its mesh, dropped when a step runs on another one; the values are
    // taken from the materials again at every step. Defined in
    // StepSimulatorImpl.h.
    struct TetMaterials;
    std::shared_ptr<TetMaterials> m_tetMaterials;
    // A tetrahedron's entry of the table, none without a table that holds it;
    // its material, from the entry or else from the mesh record.
    const MaterialValues* tableValues(std::size_t tet) const;
    const ci::heat_conduction_2d::Material& tetMaterial(std::size_t tet, const MaterialValues* values) const;
    // The corners of the face of each convection element of the current step,
    // in the elements' order: the air temperature of a face is asked at points
    // of the face, and its corners read here, beside the previous face's, are
    // not read from the mesh again. Made by the boundary pass, released after
    // the solve.
    struct FaceCorners
    {
        int triangle = -1;
        std::array<vec3_t, 3> corners;
    };
    std::vector<FaceCorners> m_faceCorners;
    // The corners of each tetrahedron of the current mesh, kept from the
    // domain groups' generation to the end of the solve when the previous
    // temperatures are sampled: each sample then reads four nodes instead of
    // four faces. Empty otherwise; the mesh is read instead.
    std::vector<std::array<unsigned, 4>> m_tetCorners;
    // The previous temperatures found ahead of a steady assembly, at the
    // m_aheadPoints points of the rule of each tetrahedron in turn; NaN where
    // none was found (a conductivity that does not follow the temperature).
    // Empty outside that assembly.
    std::vector<double> m_aheadTemperatures;
    unsigned m_aheadPoints = 0;
    // What the time steps of one mesh read of the mesh alone, found at the
    // first time step on it and kept for the next ones (a time step runs on
    // the mesh of the kept domain groups): the faces that can carry a
    // boundary condition, the tetrahedra's nodes of the result and the faces
    // of the analysis. Dropped by every steady step. Defined in
    // StepSimulatorImpl.h.
    struct KeptMesh;
    std::shared_ptr<KeptMesh> m_keptMesh;
    // The convection coefficient of each boundary whose surface resistance
    // does not follow the surface temperature (a constant of the boundary),
    // NaN for the others: filled by every boundary pass, read by the faces'
    // h functions of the step.
    std::vector<double> m_boundaryH;
    // The boundary pass's steps: the faces that can carry a condition (kept
    // for the mesh, or found into `found`), the kept h of the boundaries,
    // what each face makes (on this thread, in face order: it asks the
    // boundary solver), and the elements themselves (on the solve's threads).
    const std::vector<step_simulator_detail::BoundaryFace>&
    boundaryFacesOfStep(std::vector<step_simulator_detail::BoundaryFace>& found);
    void keepBoundaryH();
    template <class Traits>
    step_simulator_detail::FacePlan planFaces(const std::vector<step_simulator_detail::BoundaryFace>& faces,
                                              Boundary<Traits>& boundary);
    template <class Traits>
    void makeFaceElements(const step_simulator_detail::FacePlan& plan, Boundary<Traits>& boundary);
    // The steps of simulate: the step's data and what it keeps, the work on
    // threads of their own (the previous mesh's search tree, the topology's
    // release), the domain groups, the solve (steady or a time step), the
    // release of what the solve alone needed, the result with its error
    // estimate, and the analysis.
    template <class Traits> void takeStepData(step_simulator_detail::StepRun<Traits>& run, bool transient);
    template <class Traits> void startSideWork(step_simulator_detail::StepRun<Traits>& run);
    template <class Traits>
    void generateStepDomains(const input_t& input, step_simulator_detail::StepRun<Traits>& run);
    template <class Traits>
    void solveSteady(const input_t& input, output_t& output, step_simulator_detail::StepRun<Traits>& run);
    template <class Traits>
    void solveTimeStep(const input_t& input, output_t& output, step_simulator_detail::StepRun<Traits>& run);
    template <class Traits> void releaseSolveInputs(step_simulator_detail::StepRun<Traits>& run);
    template <class Traits, int Order>
    boost::shared_ptr<SimulationResult> makeStepResult(const input_t& input, output_t& output,
                                                       step_simulator_detail::StepRun<Traits>& run);
    template <class Traits>
    void makeStepAnalysis(step_simulator_detail::StepRun<Traits>& run,
                          const boost::shared_ptr<SimulationResult>& result, output_t& output);
    SimulationData* m_pData = nullptr;
    SimulationData* m_pPreviousData = nullptr;
    SimulationResult* m_pPreviousResult = nullptr;
    Timings m_timings;
    // Names this simulator's current step to the threads' caches; unique over
    // all simulators of the process.
    std::uint64_t m_stepSerial = nextStepSerial();

private:
    static std::uint64_t nextStepSerial();
};

class LinearStepSimulator : public StepSimulator
{
public:
    bool simulate(const input_t& input, output_t& output) override;
};

class QuadraticStepSimulator : public StepSimulator
{
public:
    bool simulate(const input_t& input, output_t& output) override;
};

} // namespace ci::heat_conduction_3d
