/*
 * Carries a run from the boundary mesh to a solved mesh, result and analysis, passed along in the
 * lists of the steps' output, whose last entries are the current ones. initSimulationSteps must
 * fill the lists before doSimulation reads them. A steady run then alternates solving and
 * refining, with the analysis of each solve steering the next mesh, while a dynamic call does one
 * time step on the kept mesh. A false return leaves the cleaning up to the caller, and exceptions
 * not caught here pass on to it.
 */
#pragma once

// The steps of a 3D run: the tetrahedral mesh and the initial analysis, the
// adaptive steady steps with their re-analysis and refinement, or the one time
// step of a dynamic call; and the element budget of each steady step.

#include "heat_conduction_3d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/step_simulator/StepSimulatorBase.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulatorSteps.h"
#include "heat_conduction_3d/SimulationAnalysis.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace ci::heat_conduction_3d
{

// The iteration limit and the texts are those of the 2D steps.
namespace steps_detail = ci::heat_conduction_2d::simulation_steps_detail;

// Leaves one mesh, one result and one analysis in the output on success. A steady run starts with
// a result that has not been solved yet, so that the first step has a previous result and analysis
// like the later ones.
template <class T>
bool ValidatorGraphSimulator<T>::initSimulationSteps(const StepsInput& input, StepsOutput& output)
{
    const Options& options = *input.options;
    if (options.dynamic)
    {
        // The time step works on copies: a failed step must leave the kept result and analysis
        // usable for sampling and the next call. The mesh is shared.
        keptData->setBoundarySolver(input.boundarySolver);
        output.meshes.push_back(keptData);
        output.results.push_back(boost::make_shared<SimulationResult>(*keptResult));
        output.analyses.push_back(boost::make_shared<SimulationAnalysis>(*keptAnalysis));
        return true;
    }

    // Any type other than "linear" gets order 2; this relies on simulate having refused unknown
    // types already.
    const int order = options.simulatorType == "linear" ? 1 : 2;
    boost::shared_ptr<SimulationData> mesh;
    try
    {
        // If this throws, the lists are still empty and the caller has nothing to clear. Only
        // runtime errors get the meshing text; running out of memory passes through to simulate.
        mesh = boost::make_shared<SimulationData>(
            order, input.boundaryMesh, input.boundarySolver,
            static_cast<ci::heat_conduction_2d::Material::FlowDirection>(
                options.cavitiesDefaultFlowDirection),
            static_cast<ci::heat_conduction_2d::Material::CavityHeatTransmission>(options.meshDefaultHt),
            options.maxSurfaceSegmentLength, options.mergeVolumesByMaterial);
    }
    catch (const std::runtime_error& error)
    {
        failWithText(kInitMeshFailedText, error.what());
        return false;
    }
    // Stored before the analysis is computed, so that a failure from here on still lets runFailed
    // release the mesh.
    output.meshes.push_back(mesh);
    const auto result = boost::make_shared<SimulationResult>();
    output.results.push_back(result);
    const auto analysis = boost::make_shared<SimulationAnalysis>();
    output.analyses.push_back(analysis);

    // The equivalent conductivities of cavities go into the mesh's own copy of the model, never
    // into the user's.
    analysis->computeParameters(
        result, options.defaultEmissivity,
        static_cast<ci::heat_conduction_2d::GravityDirection>(options.gravityDirection),
        static_cast<ci::heat_conduction_2d::Material::CavityHeatTransmission>(options.analysisDefaultHt),
        static_cast<ci::heat_conduction_2d::Material::CavityHeatTransmission>(options.gasHt), *mesh,
        mesh->getBoundaryMesh(), 0);
    // Asked after computeParameters, so that the analysis already has its conductivities. It is
    // given the user's mesh, not the copy that the parameters were written to.
    if (analysis->getZeroConductivityVolumes(input.boundaryMesh, this->zeroConductivityElements))
    {
        this->lastError = 1;
        return false;
    }
    return true;
}

template <class T> bool ValidatorGraphSimulator<T>::doSimulation(const StepsInput& input, StepsOutput& output)
{
    const Options& options = *input.options;
    const auto simulator = createStepSimulator(options.simulatorType);
    if (!simulator)
        return this->failStep("Unknown simulator type \"" + options.simulatorType +
                              "\": the simulation settings must name \"linear\" or \"quadratic\".");
    // The first step has no earlier mesh, so it gets its own mesh as the previous one;
    // runSteadyStep moves this pointer on after each refinement.
    boost::shared_ptr<SimulationData> previousMesh =
        boost::static_pointer_cast<SimulationData>(output.meshes.back());
    const T time = this->getSimulationTime(*input.inputMap, input.boundarySolver, options.dynamic);
    int subSteps = 1;
    this->getDynamicStep(*input.inputMap, output.dynamicTimeStep, subSteps);
    // The first step receives this as its previous flow error; each solve then overwrites it.
    output.flowError = T(1);

    if (options.dynamic)
        return runTimeStep(input, output, *simulator, time, subSteps);
    for (int i = 0; i < options.steps; ++i)
        if (!runSteadyStep(input, output, *simulator, time, subSteps, i, previousMesh))
            return false;
    return true;
}

template <class T>
bool ValidatorGraphSimulator<T>::runSteadyStep(const StepsInput& input, StepsOutput& output,
                                               ci::heat_conduction_2d::StepSimulatorBase<T>& simulator,
                                               T time, int subSteps, int i,
                                               boost::shared_ptr<SimulationData>& previousMesh)
{
    const Options& options = *input.options;
    const auto mesh = boost::static_pointer_cast<SimulationData>(output.meshes.back());
    // The same budget goes to the solve and to the refinement after it, so it is computed once,
    // from the mesh before refinement.
    const int maxElements = getMaxElements(mesh, output.analyses.back(), i, options);
    this->lastSolverPercent = 0;

    ci::heat_conduction_2d::StepSimulatorInput<T> step;
    step.continueSimulation = false;
    step.staticForDynamic = options.staticForDynamic;
    step.simulationData = mesh;
    step.previousSimulationData = previousMesh;
    step.previousResult = output.results.back();
    step.previousAnalysis = output.analyses.back();
    step.step = i;
    step.steps = options.steps;
    step.time = time;
    step.subSteps = subSteps;
    step.maxIterations = steps_detail::iterationLimit(options.maxIterations);
    step.maxError = options.maxError;
    step.maxTriangleError = options.maxTriangleError;
    step.previousFlowError = output.flowError;
    step.maxElements = maxElements;
    step.progressCallback = [this](int percentage) { return this->simulationProgress(percentage); };
    // With three steps this is true for i = 2, the step after which no refinement follows.
    step.lastStep = i == options.steps - 1;

    // The step output is built on these three variables and the solve fills them, so they must be
    // declared before it and stay alive until the refinement has used the volume limits.
    boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<T>> result;
    boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysisBase<T>> analysis;
    std::vector<T> volumeLimits;
    ci::heat_conduction_2d::StepSimulatorOutput<T> stepOutput(result, analysis, volumeLimits,
                                                              output.dynamicTimeStep);
    if (!simulator.simulate(step, stepOutput))
    {
        this->lastError = 5;
        return false;
    }
    this->takeOverStepWarnings(simulator, true, options.staticForDynamic);
    // One result and one analysis at a time: each step's replaces the one before.
    output.results.push_back(result);
    // The new entry is added before the old one goes, so the list is never empty and its last
    // entry is the current result.
    output.results.erase(output.results.begin());
    output.analyses.push_back(analysis);
    output.analyses.erase(output.analyses.begin());
    output.flowError = this->getFlowError(analysis, input.boundarySolver);
    output.totalFlows.push_back(this->getFlow10211C2(analysis, input.boundarySolver));

    // No refinement after the last solve: the last mesh in the list must be the one that the
    // result belongs to, since sampling uses the two together. The 25 units equal the 10, 10 and 5
    // of a step that refines.
    if (i + 1 >= options.steps)
        return report(25);

    // The next step solves on a refined copy; this step's mesh stays as the previous one.
    const auto next = boost::make_shared<SimulationData>(*mesh);
    auto& typedAnalysis = static_cast<SimulationAnalysis&>(*analysis);
    // Runs on the new copy, so the conductivities that follow from this step's temperatures reach
    // the next solve while the mesh just solved keeps its own.
    typedAnalysis.computeParameters(
        boost::static_pointer_cast<SimulationResult>(result), options.defaultEmissivity,
        static_cast<ci::heat_conduction_2d::GravityDirection>(options.gravityDirection),
        static_cast<ci::heat_conduction_2d::Material::CavityHeatTransmission>(options.analysisDefaultHt),
        static_cast<ci::heat_conduction_2d::Material::CavityHeatTransmission>(options.gasHt), *next,
        next->getBoundaryMesh(), i);
    if (!report(10))
        return false;
    // Asked again because the parameters have just been recomputed from a solved field, unlike at
    // the start of the run.
    if (typedAnalysis.getZeroConductivityVolumes(input.boundaryMesh, this->zeroConductivityElements))
    {
        this->lastError = 1;
        return false;
    }
    try
    {
        next->refine(volumeLimits, typedAnalysis, maxElements);
    }
    catch (...)
    {
        // Whatever refinement throws ends here, memory errors included, and no detail is added.
        // The half-refined copy was never put in the list and is freed on return.
        failWithText(kRefineFailedText, std::string());
        return false;
    }
    if (!report(10))
        return false;
    // Moved on only after the refinement has succeeded. It also keeps the solved mesh alive when
    // the list drops it below.
    previousMesh = mesh;
    output.meshes.push_back(next);
    output.meshes.erase(output.meshes.begin());
    return report(5);
}

template <class T>
bool ValidatorGraphSimulator<T>::runTimeStep(const StepsInput& input, StepsOutput& output,
                                             ci::heat_conduction_2d::StepSimulatorBase<T>& simulator, T time,
                                             int subSteps)
{
    const Options& options = *input.options;
    this->lastSolverPercent = 0;
    ci::heat_conduction_2d::StepSimulatorInput<T> step;
    // Tells the simulator to go on from the state it holds, where a steady step starts afresh.
    step.continueSimulation = true;
    step.staticForDynamic = options.staticForDynamic;
    // Must be the kept mesh itself and not a copy: the check below compares pointers. A dynamic
    // call that names the other simulator type than the steady run did is refused there, because
    // that simulator holds a different mesh.
    step.simulationData = output.meshes.back();
    // The mesh is not refined between time steps, so the previous mesh is the current one.
    step.previousSimulationData = output.meshes.back();
    step.previousResult = output.results.back();
    step.previousAnalysis = output.analyses.back();
    step.step = 0;
    step.steps = 1;
    step.time = time;
    step.subSteps = subSteps;
    step.maxIterations = steps_detail::iterationLimit(options.maxIterations);
    step.maxError = options.maxError;
    step.progressCallback = [this](int percentage) { return this->simulationProgress(percentage); };
    step.lastStep = true;

    // The kept transient state belongs to the mesh this simulator last solved steadily.
    if (simulator.getSimulationData() != step.simulationData)
        return this->failStep(steps_detail::noSteadyStateText());

    boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<T>> result;
    boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysisBase<T>> analysis;
    std::vector<T> volumeLimits;
    ci::heat_conduction_2d::StepSimulatorOutput<T> stepOutput(result, analysis, volumeLimits,
                                                              output.dynamicTimeStep);
    if (!simulator.simulate(step, stepOutput))
        return this->failStep(steps_detail::noSteadyStateText());
    this->takeOverStepWarnings(simulator, false, options.staticForDynamic);
    // Nothing is erased here, unlike in the steady steps: the copies of the kept result and
    // analysis stay in front and the new ones are last, where simulate looks for them.
    output.results.push_back(result);
    output.analyses.push_back(analysis);
    output.flowError = this->getFlowError(analysis, input.boundarySolver);
    output.totalFlows.push_back(this->getFlow10211C2(analysis, input.boundarySolver));
    return report(25);
}

// The budget is three times a limit that grows with the step, held under a cap set by the order.
// Order 2, 50000 tetrahedra and step 2 give the smaller of 120000 and 32000, so 96000 elements, or
// 288000 for a high quality mesh.
int maxElements3D(int order, std::size_t tetrahedra, int step, int steps, int refSteps, bool highQualityMesh)
{
    unsigned base = 8000;
    unsigned cap = 120000;
    if (order == 2)
    {
        base = 16000;
        cap = 500000;
    }
    else if (order == 1)
    {
        base = 32000;
        cap = 800000;
    }
    // A run with a single step has no earlier steps to grow from, so refSteps stands in for the
    // step number: one step with refSteps 3 is budgeted like step 3.
    const int k = steps == 1 && refSteps > 1 ? refSteps : step;
    // Holds for step 0, whatever the mesh size, and leads to a budget of 12000.
    unsigned limit = 4000;
    if (k == 1)
        limit = static_cast<unsigned>(std::min<std::size_t>(2 * tetrahedra, base));
    else if (k >= 2)
    {
        // Single precision, as the budgets were always computed.
        const auto scaled = static_cast<unsigned>(static_cast<float>(tetrahedra) * 2.4f);
        // The base doubles with each step after the first, for order 1 from 64000 at step 2 to
        // 128000 at step 3. The test keeps the shift below 32 bits, where the product still fits
        // in 64 bits; a shift by 64 or more would be undefined.
        const unsigned long long doubling = k - 1 >= 32 ? std::numeric_limits<unsigned long long>::max()
                                                        : static_cast<unsigned long long>(base) << (k - 1);
        limit = static_cast<unsigned>(std::min<unsigned long long>(scaled, doubling));
    }
    // Keeps small meshes from starving the refinement: 1000 tetrahedra at step 1 give 2000, which
    // is raised to 4000.
    limit = std::max(limit, 4000u);
    unsigned result = std::min(3 * limit, cap);
    // Applied after the cap, so a high quality mesh may reach three times the cap, 1500000 for
    // order 2.
    if (highQualityMesh)
        result *= 3;
    return static_cast<int>(result);
}

template <class T>
int ValidatorGraphSimulator<T>::getMaxElements(
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationDataBase<T>>& mesh,
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysisBase<T>>& analysis, int step,
    const ci::heat_conduction_2d::ValidatorGraphSimulatorOptionsBase<T>& options) const
{
    // A mesh of another type, or none, counts as 0 tetrahedra, which the floor in maxElements3D
    // turns into the smallest budget.
    const auto* data = dynamic_cast<const SimulationData*>(mesh.get());
    const std::size_t tetrahedra = data && data->getMesh() ? data->getMesh()->volumes.size() : 0;
    return maxElements3D(analysis ? analysis->getOrder() : 0, tetrahedra, step, options.steps,
                         options.refSteps, options.highQualityMesh);
}

} // namespace ci::heat_conduction_3d
