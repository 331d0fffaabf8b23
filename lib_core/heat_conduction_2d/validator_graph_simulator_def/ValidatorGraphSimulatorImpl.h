#pragma once

// The driver's run: construction, query_interface, simulate and its stages' bookkeeping, point
// sampling of the last result, clear and the periodic penetration depth.

#include "heat_conduction_2d/special_elements/PreApplySpecialElements.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulatorBoundaries.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulatorOptionsImpl.h"

#include "SimulationMeshQuality.h"
#include "Translation.h"
#include "algorithm_validator/AlgorithmValidatorIterator.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysis.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/SimulationData.h"
#include "heat_conduction_2d/simulation_result/SimulationResult.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/ResultPointSampling.h"
#include "heat_conduction_2d/step_simulator/StepSimulator.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include <cfloat>
#include <cmath>
#include <exception>
#include <new>
#include <vector>

namespace ci::heat_conduction_2d
{

template <class T>
ValidatorGraphSimulator<T>::ValidatorGraphSimulator(
    const boost::shared_ptr<const ClimaticCountryList>& countries)
    : climaticCountries(countries),
      linearStepSimulator(boost::make_shared<LinearStepSimulator<BoundaryGraph>>()),
      quadraticStepSimulator(boost::make_shared<QuadraticStepSimulator<BoundaryGraph>>())
{
}

template <class T> ValidatorGraphSimulator<T>::~ValidatorGraphSimulator() = default;

template <class T> bool ValidatorGraphSimulator<T>::query_interface(const iid_t& iid, void* out)
{
    if (iid != iid_simulator)
        return false;
    *static_cast<boost::shared_ptr<i_simulator_t>*>(out) = this->shared_from_this();
    return true;
}

template <class T>
void ValidatorGraphSimulator<T>::preSimulate(ParameterMap& output, ProgressFunction progress)
{
    output.clear();
    // Scripts may run without a progress bar: an empty function means "go on".
    if (progress.empty())
        progress = [](int, int, const std::wstring&) { return true; };
    progressFunction = progress;
    lastError = 0;
    lastErrorString.clear();
    lastUnpreparedAnalysis.clear();
    lastWarnings.clear();
    lastWarningsString.clear();
    zeroConductivityElements.clear();
    zeroEmissivityArches.clear();
    connectedBoundariesCache.clear();
    usedBoundariesCache.clear();
}

template <class T>
std::string ValidatorGraphSimulator<T>::checkSection(const ValidatorGraph<T>& graph, int section) const
{
    const int sections = graph.getNumConstructionLinesValidators();
    if (section < 0 || section >= sections)
        return "Section " + std::to_string(section) + " does not exist: the project has " +
               std::to_string(sections) + " section(s).";
    return std::string();
}

template <class T>
std::string ValidatorGraphSimulator<T>::checkIndices(const ValidatorGraph<T>& graph, int section, int fill,
                                                     int boundary) const
{
    std::string why = checkSection(graph, section);
    if (!why.empty())
        return why;
    const int fills = graph.getNumAreasValidators(section);
    if (fill < 0 || fill >= fills)
        return "Fill " + std::to_string(fill) + " does not exist: section " + std::to_string(section) +
               " has " + std::to_string(fills) + " fill(s).";
    const int boundaries = graph.getNumBoundaryValidators(section, fill);
    if (boundary < 0 || boundary >= boundaries)
        return "Boundary " + std::to_string(boundary) + " does not exist: fill " + std::to_string(fill) +
               " of section " + std::to_string(section) + " has " + std::to_string(boundaries) +
               " boundary node(s).";
    return std::string();
}

template <class T>
bool ValidatorGraphSimulator<T>::simulate(int section, int fill, int boundary,
                                          const std::vector<int>& groupModes,
                                          const ParameterMapList& boundaryConditions,
                                          const ParameterMap& input, ParameterMap& output,
                                          DescriptorList& outputDescriptors, ProgressFunction progress)
{
    preSimulate(output, progress);
    const auto fail = [this](std::string why)
    {
        lastError = 5;
        lastErrorString = std::move(why);
        return false;
    };

    ParameterMap globalParameters;
    ci::get_param("global_parameters", input, globalParameters);

    const auto graph = lockValidatorGraph();
    // The indices come from the project's script: a bad one must end the run, not the program.
    std::string why = checkIndices(*graph, section, fill, boundary);
    if (!why.empty())
        return fail(why);
    const int groups = graph->getNumElementsGroupValidators(section);
    if (groupModes.size() > static_cast<std::size_t>(groups))
        return fail(elementsGroupModesMismatchText(groupModes.size(), groups));

    const auto dictionaryNode = boost::dynamic_pointer_cast<DictionaryAlgorithmValidator>(
        graph->getDictionaryValidator(section, fill, boundary));
    const auto pslgBoundaryNode = graph->getPSLGBoundaryValidator(section, fill, boundary);
    const auto boundaryNode = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        graph->getIncreasedResistanceBoundaryValidator(section, fill, boundary));
    if (!dictionaryNode || !pslgBoundaryNode || !boundaryNode)
        boost::throw_exception(boost::bad_weak_ptr());
    const auto parameterNode = ci::getParentValidator(pslgBoundaryNode, "parameters");

    Options options;
    options.init(this->shared_from_this(), input, dictionaryNode, parameterNode, boundaryNode);

    if (options.dynamic && (!cachedMesh || !cachedResult || !cachedAnalysis))
        return fail("A dynamic simulation step needs the state of a successful steady simulation: run the "
                    "steady simulation (with \"static_for_dynamic\") first.");
    if (!createStepSimulator(options.simulatorType))
        return fail("Unknown simulator type \"" + options.simulatorType +
                    "\": the simulation settings must name \"linear\" or \"quadratic\".");

    const auto pipelineGraph = boost::dynamic_pointer_cast<BoundaryGraph>(boundaryNode->getGraph());
    if (!pipelineGraph)
        return fail("The section has no boundary graph to simulate: validate the project first.");
    // The elements groups may change the graph they are given: a steady run works on a copy so that
    // the pipeline's graph stays as drawn. Dynamic steps re-use the steady run's mesh and need none.
    BoundaryGraphPtr runGraph =
        options.dynamic ? pipelineGraph : boost::make_shared<BoundaryGraph>(*pipelineGraph);

    // The solver keeps the tests for its life and is kept by this driver: a raw `this` avoids a cycle.
    const ConnectedTest connected = [this, runGraph](int a, int b)
    { return connectedBoundaries(runGraph, a, b); };
    const UsedTest used = [this, runGraph](int id) { return usedBoundary(runGraph, id); };
    const auto solver = createBoundarySolver(input, options.dynamic, dictionaryNode, connected, used,
                                             globalParameters, boundaryConditions, options.boundaryVariant);
    if (!solver)
        return false;

    SpecialElementsAnalysisInput specialInput(&options, &groupModes, section, solver, runGraph);
    if (!preApplySpecialElementsConfiguration(specialInput))
        return false;

    StepsInput stepsInput;
    stepsInput.inputMap = &input;
    stepsInput.boundarySolver = solver;
    stepsInput.boundaryGraph = runGraph;
    stepsInput.options = &options;
    StepsOutput stepsOutput;
    // The section records of the last good run: a steady run's post-analysis rebuilds them.
    std::vector<boost::shared_ptr<SectionElementResultsInput>> goodSectionResults;
    bool sectionResultsSaved = false;
    const auto raised = [&](const char* why)
    {
        simulationFailed(stepsOutput);
        if (sectionResultsSaved)
            sectionResults.swap(goodSectionResults);
        output.clear();
        lastError = 5;
        lastErrorString = why;
        return false;
    };
    // From the start of the steps to the end of the output stage, whatever a step, the mesher, the
    // boundary solver, the radiative pass or the output raises ends the run as a failed step: these
    // calls run on task threads and under scripts, where an escaping exception can end the program.
    // Exceptions that are not std::exception are programming errors and pass.
    try
    {
        if (!runSimulationSteps(stepsInput, stepsOutput, input, options, progress))
            return false;
        generateOutputDescriptors(outputDescriptors, options);
        return finishSuccessfulRun(section, specialInput, stepsOutput, options, runGraph, dictionaryNode, solver,
                                   globalParameters, output, outputDescriptors, goodSectionResults,
                                   sectionResultsSaved);
    }
    catch (const std::bad_alloc&)
    {
        return raised(kOutOfMemoryText);
    }
    catch (const std::exception& error)
    {
        return raised(error.what());
    }
}

template <class T>
bool ValidatorGraphSimulator<T>::runSimulationSteps(const StepsInput& stepsInput, StepsOutput& stepsOutput,
                                                    const ParameterMap& input, const Options& options,
                                                    ProgressFunction progress)
{
    bool succeeded = initSimulationSteps(stepsInput, stepsOutput);
    initProgressBar(input, options.dynamic, options.steps, progress);
    if (succeeded)
        succeeded = doSimulation(stepsInput, stepsOutput);
    if (succeeded && (stepsOutput.meshes.empty() || stepsOutput.results.empty() || stepsOutput.analyses.empty()))
    {
        lastError = 5;
        succeeded = false;
    }
    if (!succeeded)
    {
        simulationFailed(stepsOutput);
        return false;
    }
    return true;
}

template <class T>
bool ValidatorGraphSimulator<T>::finishSuccessfulRun(
    int section, const SpecialElementsAnalysisInputBase<T>& specialInput, const StepsOutput& stepsOutput,
    const Options& options, const BoundaryGraphPtr& runGraph,
    const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionaryNode,
    const boost::shared_ptr<BoundarySolver>& solver, const ParameterMap& globalParameters, ParameterMap& output,
    DescriptorList& outputDescriptors, std::vector<boost::shared_ptr<SectionElementResultsInput>>& goodSectionResults,
    bool& sectionResultsSaved)
{
    const auto lastMesh = boost::static_pointer_cast<Mesh>(stepsOutput.meshes.back());
    const auto lastResult = boost::static_pointer_cast<SimulationResult<T>>(stepsOutput.results.back());
    const auto lastAnalysis = boost::static_pointer_cast<Analysis>(stepsOutput.analyses.back());
    // A dynamic step's mesh is the cached one, indexed when it was kept; building its index again
    // could fail half-way and leave the last good state unable to answer point queries.
    if (lastMesh != cachedMesh)
        lastMesh->generateTriangleQuadtree();

    goodSectionResults = sectionResults;
    sectionResultsSaved = true;
    ParameterMap specialResults;
    if (!performPostSimulationAnalysisConfiguration(specialInput, stepsOutput, options, specialResults,
                                                    outputDescriptors))
        return false;

    // The run's state is made aside and kept only once the output stands, so that a failure in
    // the output stage leaves the cached state of the last good run as it was.
    const auto keptAnalysis = boost::make_shared<Analysis>(*lastAnalysis);
    // The next time step reads this analysis, never the one before it. Dropping the copy's link
    // back keeps a dynamic series to two analyses in memory instead of one per step since the
    // start, which ran long series out of memory.
    keptAnalysis->prev_analysis.reset();
    const auto keptResult = boost::make_shared<SimulationResult<T>>(*lastResult);

    computeUFactors(runGraph, lastMesh, lastAnalysis, globalParameters, output, outputDescriptors);
    generateOutput(options, runGraph, dictionaryNode, solver, stepsOutput, specialResults, output,
                   outputDescriptors);
    // Warm-up steps are dropped by their caller and stay in memory until then.
    if (options.dynamic && !options.discardResults)
        storeKeptStep(*lastResult);
    // A mesh that missed the quality asked for is still usable: the run succeeds and says so.
    reportMeshQuality(section, stepsOutput.meshQuality, output);

    cachedBoundaryGraph = runGraph;
    cachedAnalysis = keptAnalysis;
    cachedResult = keptResult;
    cachedMesh = lastMesh;
    cachedBoundarySolver = solver;
    return true;
}

template <class T>
void ValidatorGraphSimulator<T>::initProgressBar(const ParameterMap& input, bool dynamic, int steps,
                                                 ProgressFunction progress) const
{
    int multiplier = 1;
    ci::get_param("progress_bar_multiplier", input, multiplier);
    if (multiplier == 0 || progress.empty())
        return;
    const int units = dynamic ? multiplier * 125 : multiplier * steps * 125;
    progress(units, 0, ci::Translation::getTranslation(L"Performing simulation..."));
}

template <class T> bool ValidatorGraphSimulator<T>::simulationProgress(int percentage)
{
    const int advance = percentage - lastSolverPercent;
    if (advance < 0)
        return true;
    lastSolverPercent = percentage;
    return progressFunction(-1, advance, std::wstring());
}

template <class T> void ValidatorGraphSimulator<T>::simulationFailed(StepsOutput& output) const
{
    // A dynamic step starts from the cached mesh, result and analysis themselves: they belong to the
    // last good state, which the display and the next step share, and are left alone.
    if (!output.meshes.empty() && output.meshes.back() && output.meshes.back() != cachedMesh)
        output.meshes.back()->clear();
    if (!output.results.empty() && output.results.back() && output.results.back() != cachedResult)
        output.results.back()->clear();
    if (!output.analyses.empty() && output.analyses.back() && output.analyses.back() != cachedAnalysis)
        output.analyses.back()->clear();
    // The failed step pointed the cached mesh at its own boundary solver.
    if (cachedMesh && cachedBoundarySolver)
        cachedMesh->setBoundarySolver(cachedBoundarySolver);
}

template <class T> double ValidatorGraphSimulator<T>::sampleTemperature(double x, double y) const
{
    if (!cachedBoundaryGraph || !cachedMesh || !cachedResult)
        return 0.0;
    return sampleResultTemperature(ci::math::vec2<T>(x, y), *cachedMesh,
                                   static_cast<const SimulationResult<T>&>(*cachedResult), nullptr);
}

template <class T> double ValidatorGraphSimulator<T>::sampleTemperature(double, double, double) const
{
    return 0.0;
}

template <class T> double ValidatorGraphSimulator<T>::sampleFlow(double x, double y) const
{
    if (!cachedBoundaryGraph || !cachedMesh || !cachedResult)
        return 0.0;
    return sampleResultFlow(ci::math::vec2<T>(x, y), *cachedMesh,
                            static_cast<const SimulationResult<T>&>(*cachedResult), nullptr);
}

template <class T> double ValidatorGraphSimulator<T>::sampleFlow(double, double, double) const
{
    return 0.0;
}

template <class T> void ValidatorGraphSimulator<T>::clear()
{
    lastError = 0;
    lastErrorString.clear();
    lastUnpreparedAnalysis.clear();
    lastWarnings.clear();
    lastWarningsString.clear();
    zeroConductivityElements.clear();
    zeroEmissivityArches.clear();
    lastSolverPercent = 0;
    connectedBoundariesCache.clear();
    usedBoundariesCache.clear();
    cachedBoundaryGraph.reset();
    cachedAnalysis.reset();
    cachedMesh.reset();
    cachedResult.reset();
    cachedBoundarySolver.reset();
    sectionResults.clear();
}

template <class T> bool ValidatorGraphSimulator<T>::needMultipleSteps() const
{
    return true;
}

template <class T>
T ValidatorGraphSimulator<T>::computePeriodicPenetration(T conductivity, T period, T density,
                                                         T specificHeat) const
{
    if (density < DBL_EPSILON || specificHeat < DBL_EPSILON || conductivity < DBL_EPSILON)
        return T(0);
    const T seconds = period > T(0) ? period : T(86400);
    if (seconds < DBL_EPSILON)
        return T(0);
    // Published tables were computed with single-precision pi; keep it so the figures match them.
    const T pi = static_cast<T>(static_cast<float>(M_PI));
    return std::sqrt(seconds * conductivity / ((density * pi) * specificHeat));
}

} // namespace ci::heat_conduction_2d
