/*
 * Takes one simulation call from the script's input to the published output, and replaces the kept
 * state after the run has succeeded. simulate collects the model's nodes and options, has the base
 * build the boundary solver, runs initSimulationSteps and doSimulation, post-processes the last
 * mesh, result and analysis, and then keeps these with the solver. Point sampling reads the kept
 * mesh and result, and a dynamic call continues from them, so a steady run must come first. A run
 * that fails after its steps have begun goes through runFailed, which drops the run's own objects
 * and gives the kept mesh its solver back.
 */
#pragma once

// The 3D driver's run: construction, the script queries, simulate with its
// failure handling, sampling of the kept result and clear.

#include "heat_conduction_3d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

#include "StringUtils.h"
#include "Translation.h"
#include "algorithm_validator/AlgorithmValidatorIterator.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopyGraphExtrusionValidator.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraphTypes.h"
#include "heat_conduction_3d/SimulationAnalysis.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "heat_conduction_3d/SimulationResultPointSampling.h"
#include "heat_conduction_3d/step_simulator/StepSimulator.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"
#include "parameter/ParameterTraversal.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include <new>
#include <stdexcept>

namespace ci::heat_conduction_3d
{

// One step simulator of each type is made here and lives as long as the driver. A time step
// continues from what its simulator holds after the steady run, so the simulators can't be made
// anew for each call.
template <class T>
ValidatorGraphSimulator<T>::ValidatorGraphSimulator(
    const boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList>& countries)
    : Base(countries), linearStepSimulator3D(boost::make_shared<LinearStepSimulator>()),
      quadraticStepSimulator3D(boost::make_shared<QuadraticStepSimulator>())
{
}

template <class T> ValidatorGraphSimulator<T>::~ValidatorGraphSimulator() = default;

// Hands out the driver's own shared simulator, not a new one, so two calls with the same type get
// the same object and its state. An unknown type gives an empty pointer, which simulate uses to
// refuse the run before it builds anything.
template <class T>
boost::shared_ptr<ci::heat_conduction_2d::StepSimulatorBase<T>>
ValidatorGraphSimulator<T>::createStepSimulator(const std::string& type) const
{
    if (type == "linear")
        return linearStepSimulator3D;
    if (type == "quadratic")
        return quadraticStepSimulator3D;
    return boost::shared_ptr<ci::heat_conduction_2d::StepSimulatorBase<T>>();
}

template <class T> const DescriptorList& ValidatorGraphSimulator<T>::getBoundaryAnalysisDescriptors() const
{
    return PrimitiveAnalysis::getBoundaryParameterDescriptors();
}

// ---- script queries ----

template <class T> void ValidatorGraphSimulator<T>::getSpecialElementsInfo(int, ParameterMapList& out) const
{
    // Cleared before the graph is looked up, so a project that is gone or not 3D answers an empty
    // list instead of the caller's old entries.
    out.clear();
    const auto graph = boost::dynamic_pointer_cast<Graph3D>(this->lockValidatorGraph());
    if (!graph)
        return;
    // Groups whose node is not a parameter map are skipped, so a position in the list need not
    // equal the group's index in the graph.
    for (int i = 0; i < graph->getNum3DElementsGroupValidators(); ++i)
        if (const auto group = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(
                graph->get3DElementsGroupValidator(i)))
            out.push_back(group->getParameterMap());
}

template <class T>
void ValidatorGraphSimulator<T>::getSettings(int section, int fill, int boundary, const std::string& name,
                                             ParameterMap& out) const
{
    const auto graph = boost::dynamic_pointer_cast<Graph3D>(this->lockValidatorGraph());
    out.clear();
    if (!graph)
        return;
    if (name == "pslg_boundary_descriptors")
    {
        // The indices come from a script: a bad one answers empty.
        if (this->checkIndices(*graph, section, fill, boundary).empty())
            out["descriptors"] =
                ci::heat_conduction_2d::ValidatorGraphTypes<T>::PSLGBoundary::getParameterDescriptors();
        return;
    }
    // A missing dictionary or simulation node leaves the output empty, as cleared above; the
    // caller gets no error.
    const auto dictionary = graph->get3DDictionaryValidator();
    const auto node = dictionary ? boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(
                                       dictionary->getValidator("algorithm_parameters", "simulation").lock())
                                 : boost::shared_ptr<ParameterMapAlgorithmValidator>();
    if (node)
        out = node->getParameterMap();
}

template <class T>
void ValidatorGraphSimulator<T>::getGlobalParameters(const ParameterMap& input, ParameterMap& out) const
{
    // The input's values go in first and serve as defaults: without a 3D graph or a flagged
    // section they are the whole answer.
    ci::get_param("global_parameters", input, out);
    const auto graph = boost::dynamic_pointer_cast<Graph3D>(this->lockValidatorGraph());
    if (!graph)
        return;
    for (int s = 0; s < graph->getNumGlobalParametersValidators(); ++s)
    {
        const auto node = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(
            graph->getGlobalParametersValidator(s));
        bool leads = false;
        if (node && ci::get_param("use_default_directions_for_3d", node->getParameterMap(), leads) && leads)
        {
            // Keys that the section lacks keep the input's value. The first flagged section ends
            // the search: with sections 1 and 2 both flagged, section 1 is copied and section 2 is
            // never read.
            ci::insertOverwrite(node->getParameterMap(), out);
            return;
        }
    }
}

// ---- the run ----

template <class T> bool ValidatorGraphSimulator<T>::report(int units)
{
    // The units are what the finished piece of work is worth on the bar; a false answer from the
    // callback is the request to stop.
    if (this->progressFunction(-1, units, std::wstring()))
        return true;
    this->lastError = 3;
    return false;
}

template <class T> void ValidatorGraphSimulator<T>::failWithText(const char* what, const std::string& detail)
{
    this->lastError = 6;
    // The translation is a wide string, while the error text is UTF-8. Only the fixed sentence is
    // translated; the detail, such as "out of memory", is appended as it is.
    ci::WStringToUTF8(ci::Translation::getTranslation(what), this->lastErrorString);
    if (!detail.empty())
        this->lastErrorString += " " + detail;
}

// Called for steps that failed and for outputs that failed after good steps. The lists may be
// empty or partly filled, depending on where the run ended, so each is tested before its last
// entry is cleared.
template <class T> void ValidatorGraphSimulator<T>::runFailed(StepsOutput& output)
{
    // A dynamic run works on copies of the kept result and analysis; the kept mesh itself is
    // shared and stays as it is.
    if (!output.meshes.empty() && output.meshes.back() && output.meshes.back() != keptData)
        output.meshes.back()->clear();
    if (!output.results.empty() && output.results.back())
        output.results.back()->clear();
    if (!output.analyses.empty() && output.analyses.back())
        output.analyses.back()->clear();
    if (keptData)
    {
        // The failed run pointed the kept mesh at its own solver.
        if (this->cachedBoundarySolver)
            keptData->setBoundarySolver(this->cachedBoundarySolver);
        // simulate builds this octree for a mesh before keeping it; it is built again here so that
        // sampling can go on with the kept mesh after the failure.
        keptData->generateTetOctree();
    }
}

template <class T>
bool ValidatorGraphSimulator<T>::simulate(int section, int, int, const std::vector<int>& groupModes,
                                          const ParameterMapList& boundaryConditions,
                                          const ParameterMap& input, ParameterMap& output,
                                          DescriptorList& outputDescriptors, ProgressFunction progress)
{
    this->preSimulate(output, progress);
    // Always returns false, so that a refusal can be written as a single return statement. It is
    // used before the steps begin, when there is nothing to undo.
    const auto fail = [this](std::string why)
    {
        this->lastError = 5;
        this->lastErrorString = std::move(why);
        return false;
    };

    const auto graph = boost::dynamic_pointer_cast<Graph3D>(this->lockValidatorGraph());
    if (!graph)
        return fail("The project is not a 3D project: the 3D simulation needs the 3D model.");
    const auto dictionary = graph->get3DDictionaryValidator();
    const auto copyNode = boost::dynamic_pointer_cast<ci::geometry::BoundaryCopyGraphExtrusionValidator>(
        graph->getBoundaryCopyExtrusionValidator());
    const auto pslgBoundary = graph->getPSLGBoundaryValidator(0, 0, 0);
    if (!dictionary || !copyNode || !copyNode->mesh || !pslgBoundary)
        boost::throw_exception(boost::bad_weak_ptr());
    // This shared pointer is captured by value in the two tests below, so the mesh lives as long
    // as the solver that holds them, even if the copy step replaces its own mesh later.
    const BoundaryMeshPtr boundaryMesh = copyNode->mesh;
    const auto parameterNode = ci::getParentValidator(pslgBoundary, "parameters");

    // Merged before the solver is built, because the section that leads the model's directions
    // overrides the script's values.
    ParameterMap globalParameters;
    getGlobalParameters(input, globalParameters);
    Options options;
    options.init(this->shared_from_this(), input, dictionary, parameterNode);

    if (!createStepSimulator(options.simulatorType))
        return fail("Unknown simulator type \"" + options.simulatorType +
                    "\": the simulation settings must name \"linear\" or \"quadratic\".");
    if (options.dynamic && (!keptData || !keptResult || !keptAnalysis))
        return fail("A dynamic simulation step needs the state of a successful steady simulation: run the "
                    "steady simulation (with \"static_for_dynamic\") first.");

    // The solver keeps the tests for its life and this driver keeps the solver: a raw `this`
    // avoids a cycle.
    const typename Base::ConnectedTest connected = [this, boundaryMesh](int a, int b)
    { return connectedBoundaries(boundaryMesh, a, b); };
    const typename Base::UsedTest used = [this, boundaryMesh](int id)
    { return usedBoundary(boundaryMesh, id); };
    const auto solver =
        this->createBoundarySolver(input, options.dynamic, dictionary, connected, used, globalParameters,
                                   boundaryConditions, options.boundaryVariant);
    // The steps have not begun, so the kept mesh still has its own solver and runFailed is not
    // needed.
    if (!solver)
        return false;

    // Holds references to the options, the group modes and the boundary mesh pointer, so it must
    // not outlive this call.
    SpecialElementsAnalysisInput specialInput(options, groupModes, section, solver, boundaryMesh);
    preApplySpecialElementsConfiguration(specialInput);

    // The input map and the options are passed as raw pointers to objects of this call; the steps
    // may use them only until simulate returns.
    StepsInput stepsInput;
    stepsInput.inputMap = &input;
    stepsInput.boundarySolver = solver;
    stepsInput.options = &options;
    stepsInput.boundaryMesh = boundaryMesh;
    StepsOutput stepsOutput;
    bool succeeded = false;
    try
    {
        succeeded = initSimulationSteps(stepsInput, stepsOutput);
        this->initProgressBar(input, options.dynamic, options.steps, progress);
        if (succeeded)
            succeeded = doSimulation(stepsInput, stepsOutput);
        if (succeeded &&
            (stepsOutput.meshes.empty() || stepsOutput.results.empty() || stepsOutput.analyses.empty()))
        {
            // The code below takes the last entry of each list, which is undefined on an empty
            // vector, so a run that claims success without them counts as failed.
            this->lastError = 5;
            succeeded = false;
        }
    }
    catch (const std::bad_alloc&)
    {
        failWithText(kSimulateFailedText, "out of memory");
        succeeded = false;
    }
    catch (const std::runtime_error& error)
    {
        // A model in which a flow is imposed but no temperature has no steady field: the step
        // says so before it writes anything.
        if (std::string(error.what()) == StepSimulator::kNoSteadySolution)
        {
            // This text already says what is wrong with the model, so it is passed on alone under
            // code 5, without the advice to simplify the geometry that code 6 carries.
            this->lastError = 5;
            this->lastErrorString = error.what();
        }
        else
            failWithText(kSimulateFailedText, error.what());
        succeeded = false;
    }
    // Comes after the try block so that one call covers both a false return and a caught
    // exception.
    if (!succeeded)
        runFailed(stepsOutput);
    // The descriptors are produced for a failed run as well, which is why this stands before the
    // return.
    generateOutputDescriptors(outputDescriptors, options);
    if (!succeeded)
        return false;

    try
    {
        // The static casts rely on the 3D steps having put only 3D types into these lists; nothing
        // is checked here.
        const auto lastMesh = boost::static_pointer_cast<SimulationData>(stepsOutput.meshes.back());
        const auto lastResult = boost::static_pointer_cast<SimulationResult>(stepsOutput.results.back());
        const auto lastAnalysis = boost::static_pointer_cast<SimulationAnalysis>(stepsOutput.analyses.back());
        lastMesh->generateTetOctree();
        ParameterMap specialResults;
        performPostSimulationAnalysisConfiguration(specialInput, stepsOutput, specialResults,
                                                   outputDescriptors);

        // Kept aside before the outputs reduce a transient run's published objects.
        const auto analysisCopy = boost::make_shared<SimulationAnalysis>(*lastAnalysis);
        // The next time step reads this analysis, never the one before it: without the link back a
        // dynamic series holds two analyses instead of one per step since its start.
        analysisCopy->prev_analysis.reset();
        const auto resultCopy = boost::make_shared<SimulationResult>(*lastResult);
        // Output generation can still throw. It therefore runs before the kept members change, and
        // a failure here leaves the previous run's state in place.
        generateOutput(options, boundaryMesh, dictionary, solver, stepsOutput, specialResults, output,
                       outputDescriptors);
        // The four assignments belong together: sampling pairs the mesh with the result, the next
        // time step needs all three objects, and runFailed expects the cached solver to be the
        // kept mesh's own.
        keptAnalysis = analysisCopy;
        keptResult = resultCopy;
        keptData = lastMesh;
        this->cachedBoundarySolver = solver;
        return true;
    }
    catch (const std::bad_alloc&)
    {
        failWithText(kSimulateFailedText, "out of memory");
    }
    catch (const std::runtime_error& error)
    {
        failWithText(kSimulateFailedText, error.what());
    }
    // The outputs may be half filled when the exception arrives, and a failed run must not hand
    // them to the script.
    output.clear();
    runFailed(stepsOutput);
    return false;
}

template <class T>
int ValidatorGraphSimulator<T>::countEnvironments(int, int, int, const ParameterMapList& boundaryConditions,
                                                  const ParameterMap& input)
{
    const auto graph = boost::dynamic_pointer_cast<Graph3D>(this->validatorGraph.lock());
    if (!graph)
        return -1;
    const auto dictionary = graph->get3DDictionaryValidator();
    const auto copyNode = boost::dynamic_pointer_cast<ci::geometry::BoundaryCopyGraphExtrusionValidator>(
        graph->getBoundaryCopyExtrusionValidator());
    // A mesh the copy step has not made for the current model counts nothing.
    if (!dictionary || !copyNode || !copyNode->mesh || !copyNode->isHierarichyValid() ||
        copyNode->mesh->triangles.empty())
        return -1;
    const BoundaryMeshPtr boundaryMesh = copyNode->mesh;
    // The global parameters the run takes: those of the section that leads the model's directions.
    ParameterMap run = input;
    ParameterMap globalParameters;
    getGlobalParameters(input, globalParameters);
    // Written into a copy of the input, so the caller's map stays as it was while the solver sees
    // the same merged parameters as in simulate.
    run["global_parameters"] = globalParameters;
    // The same two tests as in simulate, since the groups depend on which boundaries are connected
    // and used; different tests here could give a count that the run does not match.
    const typename Base::ConnectedTest connected = [this, boundaryMesh](int a, int b)
    { return connectedBoundaries(boundaryMesh, a, b); };
    const typename Base::UsedTest used = [this, boundaryMesh](int id)
    { return usedBoundary(boundaryMesh, id); };
    return this->countSolverEnvironments(dictionary, connected, used, run, boundaryConditions);
}

// ---- sampling and state ----

template <class T> double ValidatorGraphSimulator<T>::sampleTemperature(double, double) const
{
    return 0.0;
}

template <class T> double ValidatorGraphSimulator<T>::sampleFlow(double, double) const
{
    return 0.0;
}

template <class T> double ValidatorGraphSimulator<T>::sampleTemperature(double x, double y, double z) const
{
    // Zero is also the answer when no run is kept, so a caller can't tell "no result" from a
    // sampled zero.
    if (!keptData || !keptResult)
        return 0.0;
    return sampleResultTemperature(ci::math::vec3<double>(x, y, z), 0.0, keptData, keptResult);
}

template <class T> double ValidatorGraphSimulator<T>::sampleFlow(double x, double y, double z) const
{
    if (!keptData || !keptResult)
        return 0.0;
    return sampleResultFlow(ci::math::vec3<double>(x, y, z), 0.0, keptData, keptResult);
}

// With the kept objects gone, simulate refuses a dynamic step until a steady run has succeeded
// again. The two step simulators themselves are not replaced.
template <class T> void ValidatorGraphSimulator<T>::clear()
{
    Base::clear();
    keptData.reset();
    keptResult.reset();
    keptAnalysis.reset();
}

} // namespace ci::heat_conduction_3d
