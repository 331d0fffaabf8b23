/*
 * Runs a step from input to output: simulate checks the data, builds the model, solves it, and
 * wraps the temperatures in a result that the analysis and the error estimate then read. Steady
 * steps leave domain elements behind in the simulator, and time steps reuse them together with a
 * transient solver that is also kept between calls. The solver works in its own node numbers, so
 * in cavity mode the solution is spread back to mesh numbers before the cavities are filled.
 * Convergence trouble is recorded as a warning and the step goes on; a problem without a steady
 * solution or without the kept state throws.
 */
#pragma once

// One step of a 2D simulation: model, solve (steady, or one implicit time step in sub-steps), cavity
// fill, result, analysis and error estimate. Included by the instantiation unit in lib_core.

#include "ProcessLog.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysis.h"
#include "heat_conduction_2d/step_simulator/ErrorEstimate.h"
#include "heat_conduction_2d/step_simulator/StepSimulatorCavity.h"
#include "heat_conduction_2d/step_simulator/StepSimulatorModel.h"
#include "heat_conduction_2d/step_simulator/StepSimulatorStopFunction.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace ci::heat_conduction_2d
{

namespace step_simulator_detail
{
inline constexpr double kTheta = 0.6666666666666666;
// Lower bound on the suggested time step, which a zero heat capacity would otherwise bring down to
// 0.
inline constexpr double kTimeStepFloor = 0.001;

// Seconds since the last call (or construction).
class StageClock
{
public:
    // Each lap starts where the previous one ended, so calling it and ignoring the answer drops
    // the time passed. The steady clock does not jump when the system time is changed.
    double lap()
    {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - m_last).count();
        m_last = now;
        return seconds;
    }

private:
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};
} // namespace step_simulator_detail

// Warns and logs once as long as the warning stays in m_warnings: if the steady solve and a cavity
// fill both fail, the log names the steady solve alone.
template <class G> void StepSimulator<G>::noteNotConverged(const char* where)
{
    for (const Warning& w : m_warnings)
        if (w.code == Warning::kNotConverged)
            return;
    addWarning(Warning::kNotConverged);
    errorLog() << "Step simulator (" << where << "): " << getWarningText(Warning::kNotConverged) << std::endl;
}

// Gives middle nodes to triangles that have none yet, numbering on from the end of nodeMap, and
// returns the resulting node count. With 100 entries in nodeMap and calls that return 3 and 2, the
// answer is 105. Linear models get nodeMap.size() back. The simulator is untouched, but the
// model's extraNodes and edgeMap are passed on to be filled.
template <class G>
template <class Traits, int Order>
std::size_t StepSimulator<G>::numberCavityMiddleNodes(Model<Traits>& model) const
{
    const auto& triangles = m_pMesh->getTriangles();
    std::size_t next = model.nodeMap.size();
    model.extraNodes.resize(triangles.size());
    if (Order == 2)
        for (const auto& triangle : triangles)
            if (model.extraNodes[triangle.id].empty())
                next += generateMiddleNodesIndices(2, triangle, model.edgeMap, next, model.extraNodes);
    return next;
}

// Needs temperatures already in mesh numbering, with unknown marking what the main solve left out.
// Middle nodes are numbered first because solveCavity writes its values under those numbers.
template <class G>
template <class Traits, int Order>
void StepSimulator<G>::fillCavities(const input_t& input, Model<Traits>& model,
                                    std::vector<double>& temperatures)
{
    const boost::shared_ptr<mesh_t> mesh = boost::static_pointer_cast<mesh_t>(m_simulationData);
    const std::size_t firstCavityMiddleNode = model.nodeMap.size();
    numberCavityMiddleNodes<Traits, Order>(model);
    for (const auto& cycle : mesh->getCycles())
        if (isCavityCycle(cycle))
            solveCavity<Traits>(Order, input, cycle, mesh, model.extraNodes, firstCavityMiddleNode,
                                temperatures);
}

// Takes one of three ways: a uniform temperature is written straight out, a problem with no unique
// answer throws, and anything else is solved and mapped back to mesh numbers.
template <class G>
template <class Traits, int Order, class Stop>
void StepSimulator<G>::solveSteady(const input_t& input, Model<Traits>& model, const Stop& stop,
                                   step_simulator_detail::StageClock& clock,
                                   std::vector<double>& temperatures)
{
    constexpr double unknown = SimulationResultBase<double>::kUnknownTemperature;
    const auto n = static_cast<unsigned>(model.points.size());
    const std::size_t resultNodes = model.nodeMap.size();
    // Two boundaries at 20 and no flow give 20 everywhere. A mesh where no temperature was met
    // also counts as uniform and gets the initial lastTemperature, 0.0. This way returns before
    // the clock is read, so the solve and cavity timings keep their reset values.
    if (model.uniform && !model.flowImposed)
    {
        // No temperature difference and no imposed flow: nothing flows, nothing to solve.
        addWarning(Warning::kUniformTemperature);
        // The middle nodes of left-out cavities, which the result numbers last, share the value.
        const std::size_t nodes =
            model.cavityMode ? numberCavityMiddleNodes<Traits, Order>(model) : resultNodes;
        temperatures.assign(nodes, model.lastTemperature);
        return;
    }
    // With flows alone, temperatures are determined only up to an added constant: nothing ties the
    // solution to a level, and the system is singular.
    if (model.flowImposed && model.fixed.empty() && model.convectionCount == 0 &&
        !m_pMesh->getTriangles().empty())
        throw std::runtime_error(kNoSteadySolution);
    std::vector<double> solution(n, 0.0);
    const int status =
        steady_solver_t<Traits>().solve(n, *model.domainGroups, model.boundaryGroups, model.fixed, solution,
                                        input.maxIterations, stop, false);
    bool notANumber = false;
    for (double& value : solution)
        if (std::isnan(value))
        {
            // Replaced so that the result and the analysis get numbers; the warning below still
            // reports the failure.
            value = 0.0;
            notANumber = true;
        }
    if (status != 0 || notANumber)
        noteNotConverged("steady solve");
    temperatures.resize(resultNodes);
    for (std::size_t i = 0; i < resultNodes; ++i)
        temperatures[i] =
            model.nodeMap[i] < 0 ? unknown : solution[static_cast<std::size_t>(model.nodeMap[i])];
    m_timings.solve = clock.lap();
    if (model.cavityMode)
        fillCavities<Traits, Order>(input, model, temperatures);
    m_timings.cavities = clock.lap();
}

// Suggested time step: the capacity alone enters (no density), as the driver has always had it.
template <class G>
template <class Traits>
double StepSimulator<G>::suggestedTimeStep(const Model<Traits>& model) const
{
    // Stays at this huge value when no triangle gives a smaller candidate, for instance on an
    // empty mesh.
    double timeStep = std::numeric_limits<double>::max();
    const auto& positions = m_pMesh->getPositions();
    // Vertices without a solver node are read from the mesh instead, so that a node number of -1
    // is never used as an index.
    const auto pointOf = [&](std::uint32_t v) -> const vec2_t& {
        return model.nodeMap[v] >= 0 ? model.points[static_cast<std::size_t>(model.nodeMap[v])]
                                     : positions[v];
    };
    for (const auto& cycle : m_pMesh->getCycles())
    {
        if (model.cavityMode && isCavityCycle(cycle))
            continue;
        vec2_t lambda;
        cycle.getConductivity(lambda, step_simulator_detail::kReferenceTemperature);
        const double c = cycle.m_dSpecificThermalCapacity;
        for (const unsigned t : cycle.triangle_indices)
        {
            const auto& triangle = m_pMesh->getTriangles()[t];
            const vec2_t& p0 = pointOf(triangle.index_0);
            const vec2_t& p1 = pointOf(triangle.index_1);
            const vec2_t& p2 = pointOf(triangle.index_2);
            // Mean size of the triangle: the horizontal and vertical extents of its three edges,
            // summed and divided by six. Corners (0,0), (0.03,0) and (0,0.03) give (0.03 + 0.06 +
            // 0.03) / 6 = 0.02.
            const double h = (std::fabs(p0.x - p1.x) + std::fabs(p0.y - p1.y) + std::fabs(p1.x - p2.x) +
                              std::fabs(p1.y - p2.y) + std::fabs(p2.x - p0.x) + std::fabs(p2.y - p0.y)) /
                             6.0;
            // With c = 1000, h = 0.02 and both conductivities 1, this is 2000 * 0.0004 / 3, about
            // 0.27. The size enters squared, so halving a triangle quarters its candidate, and the
            // smallest triangles tend to decide.
            const double candidate = (c + c) * h * h / ((lambda.x + lambda.y) * 0.5 * 3.0);
            if (candidate < timeStep)
                timeStep = candidate;
        }
    }
    if (!(timeStep > step_simulator_detail::kTimeStepFloor))
        timeStep = step_simulator_detail::kTimeStepFloor;
    return timeStep;
}

// Advances the previous temperatures by timeStep. It relies on a steady step of the same Traits
// having left its domain groups, and on m_solverState holding a pointer of this solver type.
template <class G>
template <class Traits, int Order, class Stop>
void StepSimulator<G>::solveTimeStep(const input_t& input, double timeStep, Model<Traits>& model,
                                     const Stop& stop, step_simulator_detail::StageClock& clock,
                                     std::vector<double>& temperatures)
{
    using transient_t = transient_solver_t<Traits>;
    constexpr double unknown = SimulationResultBase<double>::kUnknownTemperature;
    const auto n = static_cast<unsigned>(model.points.size());
    const std::size_t resultNodes = model.nodeMap.size();
    // The pointer form of any_cast answers null when another type is stored, which the check below
    // turns into an exception. A stored but empty pointer is the normal case before the first time
    // step.
    auto* kept = boost::any_cast<boost::shared_ptr<transient_t>>(&m_solverState);
    if (kept == nullptr)
        throw std::logic_error("A time step found no transient solver state.");
    if (!*kept)
        *kept = boost::make_shared<transient_t>(n, *model.domainGroups, model.boundaryGroups, 0.0);
    transient_t& solver = **kept;

    // The previous result is numbered like the mesh: gather its values onto the solver nodes.
    std::vector<double> start(n, 0.0);
    // Without a previous result the step starts from 0.0 at each node, as do nodes beyond the end
    // of the previous temperatures.
    if (m_pPreviousResult != nullptr)
    {
        const auto& previous = m_pPreviousResult->temperatures;
        for (std::size_t i = 0; i < resultNodes && i < previous.size(); ++i)
            if (model.nodeMap[i] >= 0)
                start[static_cast<std::size_t>(model.nodeMap[i])] = previous[i];
    }
    std::vector<double> solution(n, 0.0);
    // A step of 10 s with 4 sub-steps is solved as four steps of 2.5 s.
    const int subSteps = std::max(1, input.subSteps);
    const double dt = timeStep / subSteps;
    bool failed = false;
    for (int k = 0; k < subSteps; ++k)
    {
        if (solver.time_step(dt, *model.domainGroups, model.boundaryGroups, start, model.fixed, solution,
                             step_simulator_detail::kTheta, input.maxIterations, stop) != 0)
            failed = true;
        // The solution becomes the start of the next sub-step. The last one is not swapped, so
        // solution holds the final temperatures after the loop.
        if (k < subSteps - 1)
            start.swap(solution);
    }
    if (failed || std::any_of(solution.begin(), solution.end(), [](double v) { return std::isnan(v); }))
        noteNotConverged("time step");
    m_timings.solve = clock.lap();
    // Without left-out cavities the solver numbers mesh vertices as the mesh does, so the solution
    // can be handed over as it is.
    if (!model.cavityMode)
    {
        temperatures.swap(solution);
    }
    else
    {
        temperatures.resize(resultNodes);
        for (std::size_t i = 0; i < resultNodes; ++i)
            temperatures[i] =
                model.nodeMap[i] < 0 ? unknown : solution[static_cast<std::size_t>(model.nodeMap[i])];
        fillCavities<Traits, Order>(input, model, temperatures);
    }
    m_timings.cavities = clock.lap();
}

// Needs the finished result, whose gradient coefficients it reads, and the element map of a model
// that built its own domain elements. It fills output.requiredAreas and the errors stored in the
// result.
template <class G>
template <class Traits, int Order>
void StepSimulator<G>::estimateStepError(const input_t& input, Model<Traits>& model, result_t& result,
                                         output_t& output) const
{
    std::vector<double> errors;
    estimateError<G, Traits>(*m_pMesh, result.dx_coefficients, result.dy_coefficients, *model.domainGroups,
                             model.elementMap, 0.0, errors, output.requiredAreas, input.maxTriangleError,
                             errorEstimateAreaRatioLimit(input.previousFlowError, input.step),
                             input.maxElements, Order == 2 ? result.coefficients_offset : vec2_t(0.0, 0.0));
    // The cavities left out of the model are never refined for their own sake.
    if (model.cavityMode)
        for (const auto& cycle : m_pMesh->getCycles())
            if (isCavityCycle(cycle))
                for (const unsigned t : cycle.triangle_indices)
                {
                    // Done after the estimate, which would otherwise write over these values; both
                    // vectors are indexed by mesh triangle.
                    output.requiredAreas[t] = kUnlimitedRequiredArea;
                    errors[t] = 0.0;
                }
    result.errors = std::move(errors);
}

template <class G>
template <class Traits, int Order>
bool StepSimulator<G>::simulate(const input_t& input, output_t& output)
{
    using transient_t = transient_solver_t<Traits>;

    State callState = StateNone;
    // A refusal here ends the step before any of the output is written.
    if (!initSimulation<transient_t>(input, callState))
        return false;

    const boost::shared_ptr<mesh_t> mesh = boost::dynamic_pointer_cast<mesh_t>(m_simulationData);
    if (!mesh)
        throw std::invalid_argument("The step simulator was given no 2D simulation mesh.");
    const boost::shared_ptr<mesh_t> previousMesh =
        boost::dynamic_pointer_cast<mesh_t>(m_previousSimulationData);
    const boost::shared_ptr<result_t> previousResult =
        boost::dynamic_pointer_cast<result_t>(m_previousResult);
    // The raw pointers are set before buildModel because buildBoundary and the property functions
    // read them. The local shared pointers keep the objects alive during the call. The previous
    // mesh and result may be null, and the property functions then fall back to a reference
    // temperature.
    m_pMesh = mesh.get();
    m_pPreviousMesh = previousMesh.get();
    m_pPreviousResult = previousResult.get();

    m_timings = Timings();
    step_simulator_detail::StageClock clock;
    Model<Traits> model;
    buildModel<Traits>(input, model);
    m_timings.model = clock.lap();
    const StepSimulatorStopFunction<Traits, StepSimulator> stop(input.maxError, this);
    std::vector<double> temperatures;
    if (!input.continueSimulation)
    {
        solveSteady<Traits, Order>(input, model, stop, clock, temperatures);
        // Steady steps write output.timeStep, while the other branch reads it as the length to
        // advance.
        output.timeStep = suggestedTimeStep<Traits>(model);
    }
    else
        solveTimeStep<Traits, Order>(input, output.timeStep, model, stop, clock, temperatures);

    // Drops the time since the last lap, so that the result timing does not include the suggested
    // time step or a uniform solve that returned early.
    clock.lap();
    auto result = boost::make_shared<result_t>(Order, input.time, temperatures, model.cavityMode);
    output.result = result;
    // The bound function holds its own shared pointers to the previous mesh and result, so it can
    // sample them without the simulator's members.
    result->init(mesh->getPositions(), mesh->getTriangles(), mesh->getCycles(),
                 boost::bind(&StepSimulator::sampleTemperature, boost::placeholders::_1, previousMesh,
                             previousResult));
    m_timings.result = clock.lap();

    output.analysis = boost::make_shared<SimulationAnalysis<G>>(m_simulationData, result, m_previousAnalysis,
                                                                model.cavityMode, input.step, input.steps);
    m_timings.analysis = clock.lap();

    if (shouldEstimateError(input.maxElements, input.lastStep))
    {
        estimateStepError<Traits, Order>(input, model, *result, output);
        m_timings.estimate = clock.lap();
    }

    // Reached only when the whole step succeeded; an exception on the way skips it.
    m_state = callState;
    return true;
}

// Traits and order have to agree: buildModel decides on middle nodes from the node count in
// Traits, while the cavity fill, the result and the error estimate go by the order.
template <class G>
bool LinearStepSimulator<G>::simulate(const typename StepSimulator<G>::input_t& input,
                                      typename StepSimulator<G>::output_t& output)
{
    return StepSimulator<G>::template simulate<LinearStepSimulatorSolver<double>, 1>(input, output);
}

template <class G>
bool QuadraticStepSimulator<G>::simulate(const typename StepSimulator<G>::input_t& input,
                                         typename StepSimulator<G>::output_t& output)
{
    return StepSimulator<G>::template simulate<QuadraticStepSimulatorSolver<double>, 2>(input, output);
}

} // namespace ci::heat_conduction_2d
