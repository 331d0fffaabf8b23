#pragma once

// The 2D step simulators over the boundary graph G: one steady step of an adaptive simulation or one
// time step of a transient one, on a simulation mesh. The member templates exist once per model
// order (solver traits); LinearStepSimulator and QuadraticStepSimulator pick one.
//
// Definitions: StepSimulatorModel.h (model assembly and the property functions of the elements),
// StepSimulatorCavity.h (radiation-only cavities), StepSimulatorImpl.h (the step); instantiated over
// the boundary graph in lib_core (StepSimulatorsInst).
//
// The elements of a step call back into the simulator through their property functions: they must
// not outlive it, and the kept domain groups and transient solver belong to the mesh of the last
// steady step, on which every following time step must run.

#include "heat_conduction_2d/simulation_data_2/SimulationData.h"
#include "heat_conduction_2d/simulation_result/SimulationResult.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/MiddleNodes.h"
#include "heat_conduction_2d/step_simulator/StepSimulatorBase.h"
#include "heat_conduction_2d/step_simulator/StepSimulatorSolver.h"
#include "heat_conduction_2d/step_simulator/StepSimulatorStopFunction.h"
#include "math/vec2.h"

#include <boost/shared_ptr.hpp>

#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

namespace step_simulator_detail
{
class StageClock;
} // namespace step_simulator_detail

template <class G> class StepSimulator : public StepSimulatorBase<double>
{
public:
    using mesh_t = SimulationData<G>;
    using result_t = SimulationResult<double>;
    using vec2_t = ci::math::vec2<double>;
    // The solver node of each mesh node (result numbering), -1 for a mesh node that is not solved.
    using node_map_t = std::vector<int>;
    // Positions of the solver nodes, by solver node number.
    using point_list_t = std::vector<vec2_t>;
    using edge_map_t = MiddleNodeEdgeMap;
    // The three middle nodes of each triangle, by triangle id (quadratic model only).
    using extra_nodes_t = std::vector<std::vector<unsigned>>;
    // (group, element) of each triangle's domain element; (-1, -1) for a triangle without one.
    using element_map_t = std::vector<std::pair<int, int>>;
    using fixed_displacements_t = std::vector<std::pair<unsigned, double>>;

    // Texts of the failures a step reports by exception.
    static constexpr const char* kNoSteadySolution =
        "No boundary condition imposes a temperature: the model has no steady solution.";

    // Wall-clock seconds of the stages of the last step, for the calculation log and benchmarks.
    struct Timings
    {
        double model = 0;    // solver nodes, middle nodes, elements and boundary conditions
        double solve = 0;    // steady solve, or transient solver construction and every sub-step
        double cavities = 0; // the fill of radiation-only cavities
        double result = 0;
        double analysis = 0;
        double estimate = 0;
    };
    const Timings& getTimings() const { return m_timings; }

    using StepSimulatorBase<double>::simulate;
    // The step (StepSimulatorImpl.h), with the traits of one model order and its element order.
    template <class Traits, int Order> bool simulate(const input_t& input, output_t& output);

    // --- model assembly (StepSimulatorModel.h) ---
    // Makes solver nodes of the corners of the cycle's triangles, numbered in first-seen order.
    void addCycle(const SimulationDataCycle& cycle, const boost::shared_ptr<mesh_t>& mesh,
                  point_list_t& points, node_map_t& nodeMap) const;
    // Appends the conduction element of triangle t.
    template <class Traits>
    void addTriangleDomain(unsigned t, const boost::shared_ptr<mesh_t>& mesh, bool continueSimulation,
                           const point_list_t& points, const node_map_t& nodeMap,
                           const extra_nodes_t& extraNodes,
                           std::vector<typename Traits::domain_element1_t>& elements);
    // The solver nodes of a segment (ends, then the middle in the quadratic model). False when an end
    // is not a solver node or, in the quadratic model, the edge has no middle node.
    bool getSegmentIndices(const SimulationDataSegment& segment, const node_map_t& nodeMap,
                           const edge_map_t& edgeMap, std::vector<unsigned>& out) const;

    // --- property functions of the elements ---
    template <class Traits>
    typename Traits::lambda_t
    getTriangleConductivity(int t, int b, const typename Traits::conduction_function_t::domain_type& l);
    template <class Traits>
    typename Traits::float_t getTriangleStorage(int t, int b,
                                                const typename Traits::storage_function_t::domain_type& l);
    // The previous step's temperature at area coordinates l of triangle b of the previous mesh; 10 °C
    // without a usable previous step.
    template <class Traits>
    double getTemperature(int b, const typename Traits::triangle_shape_t::domain_type& l);
    // The previous step's temperature at p, from triangle b of the previous mesh.
    double getTemperature(int b, const vec2_t& p);
    template <class Traits>
    typename Traits::float_t getBoundaryH(int u, const typename Traits::h_function_t::domain_type& xi);
    template <class Traits>
    typename Traits::float_t getBoundaryTa(int u, const typename Traits::Ta_function_t::domain_type& xi);
    // Surface resistance of segment u at p (m²K/W).
    double getBoundaryResistance(int u, const vec2_t& p);
    // Temperature of `result` at p: 0 outside the mesh.
    static double sampleTemperature(const vec2_t& p, const boost::shared_ptr<mesh_t>& mesh,
                                    const boost::shared_ptr<result_t>& result);

    // --- radiation-only cavities (StepSimulatorCavity.h) ---
    // Fills the temperatures still unknown inside one cavity cycle by a conduction solve over its own
    // triangles with its known vertex temperatures held.
    template <class Traits>
    void solveCavity(int degree, const input_t& input, const SimulationDataCycle& cycle,
                     const boost::shared_ptr<mesh_t>& mesh, const extra_nodes_t& stepMiddleNodes,
                     unsigned long firstCavityMiddleNode, std::vector<double>& temperatures);

protected:
    // The model of one step (StepSimulatorModel.h).
    template <class Traits> struct Model;
    template <class Traits> void buildModel(const input_t& input, Model<Traits>& model);
    template <class Traits> void buildBoundary(Model<Traits>& model);
    // The cavity pass of a solved step: middle-node numbers of the cavity triangles, then one fill
    // per cavity cycle.
    template <class Traits, int Order>
    void fillCavities(const input_t& input, Model<Traits>& model, std::vector<double>& temperatures);
    // Numbers the middle nodes of the cavity triangles, which the model left without, after every
    // other node (as the result does); returns the node count then.
    template <class Traits, int Order> std::size_t numberCavityMiddleNodes(Model<Traits>& model) const;
    // The stages of a step (StepSimulatorImpl.h): the steady solve with the cavity fill, the time step
    // the steady result suggests, one implicit time step in sub-steps with the cavity fill, and the
    // error estimate with the refinement areas it asks for. The solves lap `clock` into m_timings.
    template <class Traits, int Order, class Stop>
    void solveSteady(const input_t& input, Model<Traits>& model, const Stop& stop,
                     step_simulator_detail::StageClock& clock, std::vector<double>& temperatures);
    template <class Traits> double suggestedTimeStep(const Model<Traits>& model) const;
    template <class Traits, int Order, class Stop>
    void solveTimeStep(const input_t& input, double timeStep, Model<Traits>& model, const Stop& stop,
                       step_simulator_detail::StageClock& clock, std::vector<double>& temperatures);
    template <class Traits, int Order>
    void estimateStepError(const input_t& input, Model<Traits>& model, result_t& result, output_t& output) const;
    // Warning 2 and one error-log line, once per step.
    void noteNotConverged(const char* where);
    bool isCavityCycle(const SimulationDataCycle& cycle) const;
    // The triangle of the previous mesh whose temperatures triangle t samples: its parent b, or t itself
    // when the previous mesh is this step's own (time steps, whose elements were made by the steady
    // step with the parents of that step's mesh).
    int sampledTriangle(int t, int b) const { return m_pPreviousMesh == m_pMesh ? t : b; }

    // The typed meshes and result of the step, refreshed at every step from the base's pointers.
    mesh_t* m_pMesh = nullptr;
    mesh_t* m_pPreviousMesh = nullptr;
    result_t* m_pPreviousResult = nullptr;
    // Whether the last steady step left the cavities out of its model (its time steps do the same).
    bool m_bCavityMode = false;
    // Conductivity at 10 °C of the cycles of constant conductivity, by cycle; NaN for the others.
    std::vector<vec2_t> m_constantConductivity;
    Timings m_timings;
};

template <class G> class LinearStepSimulator : public StepSimulator<G>
{
public:
    bool simulate(const typename StepSimulator<G>::input_t& input,
                  typename StepSimulator<G>::output_t& output) override;
};

template <class G> class QuadraticStepSimulator : public StepSimulator<G>
{
public:
    bool simulate(const typename StepSimulator<G>::input_t& input,
                  typename StepSimulator<G>::output_t& output) override;
};

} // namespace ci::heat_conduction_2d
