#pragma once

// The simulation steps of a run: the initial mesh and analysis, the adaptive steady steps with their
// analysis, flow checks, cavity and radiative passes and refinement, or the one time step of a
// dynamic call; and the heat-flow checks of each step (SimulationStepChecks.h).
//
// The reported flow error is the measured imbalance of the last step: no correction rewrites the
// boundary flows of an unconverged step.

#include "ProcessLog.h"
#include "heat_conduction_2d/validator_graph_simulator_def/RadiationSettling.h"
#include "heat_conduction_2d/validator_graph_simulator_def/SimulationStepChecks.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysis.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/MeshingError.h"
#include "heat_conduction_2d/simulation_data_2/SimulationData.h"
#include "heat_conduction_2d/simulation_result/SimulationResult.h"
#include "heat_conduction_2d/step_simulator/StepSimulator.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{

namespace simulation_steps_detail
{
// The code of a failed step, a dynamic step without its steady start among them.
constexpr int kStepFailed = 5;

// The settings keep the limit as a 64-bit count; the solvers take an unsigned int.
inline unsigned int iterationLimit(std::int64_t maxIterations)
{
    return static_cast<unsigned int>(
        std::clamp<std::int64_t>(maxIterations, 0, std::numeric_limits<unsigned int>::max()));
}

inline const char* noSteadyStateText()
{
    return "A dynamic simulation step needs the state of a successful steady simulation with the same "
           "simulator type: run the steady simulation (with \"static_for_dynamic\") first.";
}
} // namespace simulation_steps_detail

template <class T>
bool ValidatorGraphSimulator<T>::initSimulationSteps(const StepsInput& input, StepsOutput& output)
{
    const OptionsBase& options = *input.options;
    if (options.dynamic)
    {
        if (!cachedMesh || !cachedResult || !cachedAnalysis)
            return failStep(simulation_steps_detail::noSteadyStateText());
        // The cached mesh evaluates the boundary conditions of this call.
        cachedMesh->setBoundarySolver(input.boundarySolver);
        output.meshes.push_back(cachedMesh);
        output.results.push_back(cachedResult);
        output.analyses.push_back(cachedAnalysis);
        return true;
    }

    boost::shared_ptr<Mesh> mesh;
    try
    {
        mesh = boost::make_shared<Mesh>(
            input.boundaryGraph, input.boundarySolver,
            static_cast<Material::FlowDirection>(options.cavitiesDefaultFlowDirection),
            static_cast<Material::CavityHeatTransmission>(options.meshDefaultHt), false);
    }
    catch (const MeshingError& error)
    {
        return failStep(error.what());
    }
    // No filled area (nothing drawn, or lines only) meshes to no triangle: there is no field to solve.
    if (mesh->getTriangles().empty())
        return failStep(kNothingToSimulateText);
    output.meshes.push_back(mesh);
    const auto result = boost::make_shared<SimulationResult<T>>();
    output.results.push_back(result);
    const auto analysis = boost::make_shared<Analysis>(options.flowDirection);
    output.analyses.push_back(analysis);
    output.meshQuality.add(mesh->getMeshQuality());

    // The cavities and gas layers get their first equivalent properties from assumed temperatures.
    analysis->computeParameters(*result, options.defaultEmissivity, options.gravityDirection,
                                static_cast<Material::CavityHeatTransmission>(options.analysisDefaultHt),
                                static_cast<Material::CavityHeatTransmission>(options.gasHt), *mesh,
                                *input.boundaryGraph);
    if (analysis->getZeroConductivityCycles(*input.boundaryGraph, zeroConductivityElements))
    {
        lastError = 1;
        return false;
    }
    if (analysis->getZeroEmissivityArches(*input.boundaryGraph, zeroEmissivityArches))
    {
        lastError = 2;
        return false;
    }
    return true;
}

template <class T> bool ValidatorGraphSimulator<T>::doSimulation(const StepsInput& input, StepsOutput& output)
{
    const OptionsBase& options = *input.options;
    const auto simulator = createStepSimulator(options.simulatorType);
    if (!simulator)
        return failStep("Unknown simulator type \"" + options.simulatorType +
                        "\": the simulation settings must name \"linear\" or \"quadratic\".");

    StepsSetUp setUp;
    setUp.simulator = simulator.get();
    setUp.simulationTime = getSimulationTime(*input.inputMap, input.boundarySolver, options.dynamic);
    getDynamicStep(*input.inputMap, output.dynamicTimeStep, setUp.subSteps);
    output.flowError = T(1);

    if (options.dynamic)
        return runTimeStep(input, output, setUp);
    for (int i = 0; i < options.steps; ++i)
    {
        if (!runSteadyStep(input, output, setUp, i))
            return false;
        if (!progressFunction(-1, 25, std::wstring()))
        {
            lastError = 3;
            return false;
        }
    }
    if (options.steps > 0 && hasRadiatingBoundary(input, output))
        return settleRadiation(input, output, setUp);
    return true;
}

template <class T>
bool ValidatorGraphSimulator<T>::runSteadyStep(const StepsInput& input, StepsOutput& output,
                                               const StepsSetUp& setUp, int i)
{
    const OptionsBase& options = *input.options;
    const auto mesh = output.meshes.back();
    const int cap = getMaxElements(mesh, output.analyses.back(), i, options);
    std::vector<T> requiredAreas;
    if (!solveSteadyStep(input, output, setUp, i, cap, requiredAreas))
        return false;
    if (i + 1 == options.steps)
        return true;
    return prepareNextStep(input, output, i + 1 < options.refSteps, cap, requiredAreas);
}

template <class T>
bool ValidatorGraphSimulator<T>::solveSteadyStep(const StepsInput& input, StepsOutput& output,
                                                 const StepsSetUp& setUp, int i, int cap,
                                                 std::vector<T>& requiredAreas)
{
    const OptionsBase& options = *input.options;
    const auto mesh = output.meshes.back();
    const auto previousAnalysis = output.analyses.back();
    const auto previousResult = output.results.back();
    const auto previousMesh = i == 0 ? output.meshes.front() : output.meshes[output.meshes.size() - 2];

    // The passes that settle the radiation after the last adaptive step solve as last steps: no error
    // estimate, no element cap. The progress bar holds the adaptive steps only, so their solves do not
    // advance it; a stop is seen between passes.
    const bool settling = i >= options.steps;
    lastSolverPercent = settling ? std::numeric_limits<int>::max() : -1;
    StepSimulatorInput<T> step;
    step.continueSimulation = false;
    step.staticForDynamic = options.staticForDynamic;
    step.simulationData = mesh;
    step.previousSimulationData = previousMesh;
    step.previousResult = previousResult;
    step.previousAnalysis = previousAnalysis;
    step.step = i;
    step.steps = options.steps;
    step.time = setUp.simulationTime;
    step.subSteps = setUp.subSteps;
    step.maxIterations = simulation_steps_detail::iterationLimit(options.maxIterations);
    step.maxError = options.maxError;
    step.maxTriangleError = options.maxTriangleError;
    step.previousFlowError = output.flowError;
    step.maxElements = settling ? 0 : cap;
    step.progressCallback = [this](int percentage) { return simulationProgress(percentage); };
    step.lastStep = settling || i == options.steps - 1;

    boost::shared_ptr<SimulationResultBase<T>> result;
    boost::shared_ptr<SimulationAnalysisBase<T>> analysis;
    StepSimulatorOutput<T> stepOutput(result, analysis, requiredAreas, output.dynamicTimeStep);
    if (!setUp.simulator->simulate(step, stepOutput))
    {
        lastError = simulation_steps_detail::kStepFailed;
        return false;
    }
    takeOverStepWarnings(*setUp.simulator, true, options.staticForDynamic);

    output.results.push_back(result);
    output.analyses.push_back(analysis);
    output.flowError = getFlowError(analysis, input.boundarySolver);
    output.totalFlows.push_back(getFlow10211C2(analysis, input.boundarySolver));

    const auto typedPrevious = boost::static_pointer_cast<Analysis>(previousAnalysis);
    const auto typedAnalysis = boost::static_pointer_cast<Analysis>(analysis);
    typedPrevious->transferRadiativeAnalysis(typedAnalysis);
    return true;
}

template <class T>
bool ValidatorGraphSimulator<T>::prepareNextStep(const StepsInput& input, StepsOutput& output, bool refine,
                                                 int cap, const std::vector<T>& requiredAreas)
{
    const OptionsBase& options = *input.options;
    const auto mesh = output.meshes.back();
    const auto typedAnalysis = boost::static_pointer_cast<Analysis>(output.analyses.back());
    const auto typedPrevious = boost::static_pointer_cast<Analysis>(output.analyses[output.analyses.size() - 2]);
    std::set<int> detailed;
    std::set<int> blackbody;
    std::vector<T> temperatures;
    getRadiationBoundaries(input.boundarySolver, detailed, blackbody, temperatures);

    // The next step solves on a copy, so that every step's result stays paired with its own mesh.
    const auto next = boost::make_shared<Mesh>(static_cast<const Mesh&>(*mesh), false);
    typedAnalysis->computeParameters(
        static_cast<const SimulationResult<T>&>(*output.results.back()), options.defaultEmissivity,
        options.gravityDirection, static_cast<Material::CavityHeatTransmission>(options.analysisDefaultHt),
        static_cast<Material::CavityHeatTransmission>(options.gasHt), *next, *input.boundaryGraph);
    if (typedAnalysis->getZeroConductivityCycles(*input.boundaryGraph, zeroConductivityElements))
    {
        lastError = 1;
        return false;
    }
    output.radiative = typedAnalysis->computeRadiativeParameters(
        options.defaultEmissivity, options.gravityDirection, *next, *input.boundaryGraph, true, detailed,
        blackbody, temperatures, typedPrevious);
    if (output.radiative)
        output.radiativeError = simulation_step_checks::radiativeChange(typedAnalysis->computeRadiativeRMS(),
                                                                        typedPrevious->computeRadiativeRMS());
    if (typedAnalysis->unsolvedRadiositySystems() > 0)
        addWarning(SimulatorWarningRadiosityUnsolved, Analysis::radiosityUnsolvedWarningText());

    if (refine)
    {
        try
        {
            next->refine(requiredAreas, *typedAnalysis, cap);
        }
        catch (const MeshingError& error)
        {
            return failStep(error.what());
        }
        output.meshQuality.add(next->getMeshQuality());
    }
    output.meshes.push_back(next);
    return true;
}

template <class T>
bool ValidatorGraphSimulator<T>::hasRadiatingBoundary(const StepsInput& input, const StepsOutput& output) const
{
    std::set<int> detailed;
    std::set<int> blackbody;
    std::vector<T> temperatures;
    getRadiationBoundaries(input.boundarySolver, detailed, blackbody, temperatures);
    if (detailed.empty() && blackbody.empty())
        return false;
    const auto& segments = static_cast<const Mesh&>(*output.meshes.back()).getSegments();
    return std::any_of(segments.begin(), segments.end(),
                       [&](const SimulationDataSegment& s)
                       { return detailed.count(s.boundary_id) != 0 || blackbody.count(s.boundary_id) != 0; });
}

template <class T>
bool ValidatorGraphSimulator<T>::settleRadiation(const StepsInput& input, StepsOutput& output,
                                                 const StepsSetUp& setUp)
{
    namespace settling = radiation_settling;
    const OptionsBase& options = *input.options;
    const auto radiationTemperatures = [](const Analysis& analysis)
    {
        std::vector<T> temperatures;
        temperatures.reserve(analysis.getSegmentAnalysis().size());
        for (const auto& record : analysis.getSegmentAnalysis())
            temperatures.push_back(record.radiation_t);
        return temperatures;
    };
    // Σ |q_rad|·L over the segments of a mesh: the radiation its solve applies (W/m).
    const auto radiativeFlow = [](const Mesh& mesh, const Analysis& analysis)
    {
        const auto& records = analysis.getSegmentAnalysis();
        const auto& segments = mesh.getSegments();
        T total = T(0);
        for (std::size_t s = 0; s < segments.size() && s < records.size(); ++s)
            total += std::fabs(segments[s].rad_flow) * records[s].dimension;
        return total;
    };

    settling::PassChange change;
    for (int pass = 1; pass <= settling::kMaxPasses; ++pass)
    {
        const auto& solved = static_cast<const Analysis&>(*output.analyses.back());
        const std::vector<T> before = radiationTemperatures(solved);
        const T flowBefore = radiativeFlow(static_cast<const Mesh&>(*output.meshes.back()), solved);
        if (!prepareNextStep(input, output, false, 0, std::vector<T>()))
            return false;
        change.temperature = settling::largestChange(before, radiationTemperatures(solved));
        change.flow = settling::relativeChange(
            flowBefore, radiativeFlow(static_cast<const Mesh&>(*output.meshes.back()), solved));
        if (settling::settled(change))
        {
            // The last solve already had this pass's radiation: its mesh stands, the copy goes.
            output.meshes.pop_back();
            calculationLog() << "Radiation settled after " << pass - 1 << " solve(s) on the final mesh (last pass: "
                             << change.temperature << " K, " << change.flow * 100.0 << " % of the radiative flow).\n";
            return true;
        }
        std::vector<T> requiredAreas;
        if (!solveSteadyStep(input, output, setUp, options.steps - 1 + pass, 0, requiredAreas))
            return false;
        releaseSettlingPass(output, options.steps);
        if (!progressFunction(-1, 0, std::wstring()))
        {
            lastError = 3;
            return false;
        }
    }
    addWarning(SimulatorWarningRadiationNotSettled, settling::notSettledText(change, settling::kMaxPasses).c_str());
    return true;
}

template <class T> void ValidatorGraphSimulator<T>::releaseSettlingPass(StepsOutput& output, int steps) const
{
    // Entry steps + 1 of the results and analyses is the first pass after the adaptive steps; the
    // passes before the last two are released, so that a long settling keeps two solutions in memory.
    // The meshes run one behind: mesh k holds the solution k + 1.
    const auto firstPass = static_cast<std::size_t>(steps) + 1;
    if (output.results.size() < firstPass + 2)
        return;
    const std::size_t stale = output.results.size() - 3;
    if (stale < firstPass)
        return;
    output.results.erase(output.results.begin() + static_cast<std::ptrdiff_t>(stale));
    output.analyses.erase(output.analyses.begin() + static_cast<std::ptrdiff_t>(stale));
    output.meshes.erase(output.meshes.begin() + static_cast<std::ptrdiff_t>(stale - 1));
    // The newest analysis reads the one before it; that one's own link back is no longer needed.
    output.analyses[output.analyses.size() - 2]->prev_analysis.reset();
}

template <class T>
bool ValidatorGraphSimulator<T>::runTimeStep(const StepsInput& input, StepsOutput& output,
                                             const StepsSetUp& setUp)
{
    const OptionsBase& options = *input.options;
    lastSolverPercent = -1;
    StepSimulatorInput<T> step;
    step.continueSimulation = true;
    step.staticForDynamic = options.staticForDynamic;
    step.simulationData = output.meshes.back();
    step.previousSimulationData = output.meshes.back();
    step.previousResult = output.results.back();
    step.previousAnalysis = output.analyses.back();
    step.step = 0;
    step.steps = 1;
    step.time = setUp.simulationTime;
    step.subSteps = setUp.subSteps;
    step.maxIterations = simulation_steps_detail::iterationLimit(options.maxIterations);
    step.maxError = options.maxError;
    step.maxTriangleError = T(0);
    step.previousFlowError = T(0);
    step.maxElements = 0;
    step.progressCallback = [this](int percentage) { return simulationProgress(percentage); };
    step.lastStep = true;

    // The kept transient state belongs to the mesh of the simulator's last steady step: a time step
    // on another mesh (the cached state came from the other simulator, or from a run of 0 steps)
    // would pair the kept elements with the wrong nodes.
    if (setUp.simulator->getSimulationData() != step.simulationData)
        return failStep(simulation_steps_detail::noSteadyStateText());

    boost::shared_ptr<SimulationResultBase<T>> result;
    boost::shared_ptr<SimulationAnalysisBase<T>> analysis;
    std::vector<T> requiredAreas;
    StepSimulatorOutput<T> stepOutput(result, analysis, requiredAreas, output.dynamicTimeStep);
    if (!setUp.simulator->simulate(step, stepOutput))
        return failStep(simulation_steps_detail::noSteadyStateText());
    takeOverStepWarnings(*setUp.simulator, false, options.staticForDynamic);

    output.results.push_back(result);
    output.analyses.push_back(analysis);
    output.flowError = getFlowError(analysis, input.boundarySolver);
    output.totalFlows.push_back(getFlow10211C2(analysis, input.boundarySolver));
    if (!progressFunction(-1, 25, std::wstring()))
    {
        lastError = 3;
        return false;
    }
    return true;
}

template <class T>
void ValidatorGraphSimulator<T>::takeOverStepWarnings(const StepSimulatorBase<T>& simulator, bool steady,
                                                      bool staticForDynamic)
{
    for (const auto& warning : simulator.getWarnings())
    {
        if (warning.code == StepSimulatorBase<T>::Warning::kUniformTemperature)
        {
            // The start of a dynamic series may well have equal temperatures: they change later.
            if (steady && !staticForDynamic)
                addWarning(SimulatorWarningUniformTemperature, nullptr);
        }
        else if (warning.code == StepSimulatorBase<T>::Warning::kNotConverged)
            addWarning(SimulatorWarningNotConverged, StepSimulatorBase<T>::getWarningText(warning.code));
    }
}

template <class T> void ValidatorGraphSimulator<T>::addWarning(SimulatorWarning code, const char* text)
{
    if (std::find(lastWarnings.begin(), lastWarnings.end(), code) != lastWarnings.end())
        return;
    lastWarnings.push_back(code);
    if (text == nullptr)
        return;
    if (!lastWarningsString.empty())
        lastWarningsString += '\n';
    lastWarningsString += text;
}

template <class T> bool ValidatorGraphSimulator<T>::failStep(const std::string& why)
{
    lastError = simulation_steps_detail::kStepFailed;
    lastErrorString = why;
    return false;
}

template <class T>
int ValidatorGraphSimulator<T>::getMaxElements(
    const boost::shared_ptr<SimulationDataBase<T>>& mesh,
    const boost::shared_ptr<SimulationAnalysisBase<T>>& previousAnalysis, int step,
    const OptionsBase& options) const
{
    const std::size_t triangles = mesh ? static_cast<const Mesh&>(*mesh).getTriangles().size() : 0;
    const int order = previousAnalysis ? previousAnalysis->getOrder() : 0;
    return simulation_step_checks::maxElements(order, triangles, step, options.steps, options.refSteps);
}

template <class T>
boost::shared_ptr<StepSimulatorBase<T>>
ValidatorGraphSimulator<T>::createStepSimulator(const std::string& type) const
{
    if (type == "linear")
        return linearStepSimulator;
    if (type == "quadratic")
        return quadraticStepSimulator;
    return boost::shared_ptr<StepSimulatorBase<T>>();
}

template <class T>
void ValidatorGraphSimulator<T>::getRadiationBoundaries(const boost::shared_ptr<BoundarySolver>& solver,
                                                        std::set<int>& detailed, std::set<int>& blackbody,
                                                        std::vector<T>& temperatures) const
{
    if (solver)
        simulation_step_checks::radiationBoundaries(*solver, detailed, blackbody, temperatures);
}

template <class T>
T ValidatorGraphSimulator<T>::getSimulationTime(const ParameterMap& input,
                                                const boost::shared_ptr<BoundarySolver>& solver,
                                                bool dynamic) const
{
    T time = T(0);
    const bool hasTime = ci::get_param("time", input, time);
    if (!solver)
        return time;
    if (hasTime)
        solver->setCustomSimulationTime(time);
    solver->compute(dynamic);
    T simulationTime = time;
    ci::get_param("simulation_time", solver->getResults(), simulationTime);
    return simulationTime;
}

template <class T>
void ValidatorGraphSimulator<T>::getDynamicStep(const ParameterMap& input, T& timeStep, int& subSteps) const
{
    timeStep = T(0);
    subSteps = 1;
    ci::get_param("dynamic_time_step", input, timeStep);
    ci::get_param("dynamic_sub_steps", input, subSteps);
}

template <class T>
T ValidatorGraphSimulator<T>::getFlowError(const boost::shared_ptr<SimulationAnalysisBase<T>>& analysis,
                                           const boost::shared_ptr<BoundarySolver>& solver) const
{
    return simulation_step_checks::flowError(analysis.get(), solver.get());
}

template <class T>
T ValidatorGraphSimulator<T>::getFlow10211C2(const boost::shared_ptr<SimulationAnalysisBase<T>>& analysis,
                                             const boost::shared_ptr<BoundarySolver>& solver) const
{
    return simulation_step_checks::totalFlow(analysis.get(), solver.get());
}

template <class T> T ValidatorGraphSimulator<T>::getFlowError10211C2(const std::vector<T>& totals) const
{
    return simulation_step_checks::totalFlowChange(totals);
}

template <class T>
T ValidatorGraphSimulator<T>::getRadiativeError15099(
    const boost::shared_ptr<SimulationAnalysisBase<T>>& current,
    const boost::shared_ptr<SimulationAnalysisBase<T>>& previous) const
{
    return simulation_step_checks::radiativeError(current.get(), previous.get());
}

} // namespace ci::heat_conduction_2d
