#pragma once

// The outputs of a successful run: output descriptors, U factors and the output maps. The work is
// done by the output builders of lib_core (SimulationOutputDescriptors, SimulationUFactors,
// SimulationOutputMaps), which this header hands the run's state; it is therefore included only by
// the driver's instantiation unit in lib_core.

#include "SimulationAnalisysInst.h"
#include "SimulationOutputDescriptors.h"
#include "SimulationOutputMaps.h"
#include "SimulationResultInst.h"
#include "SimulationUFactors.h"
#include "heat_conduction_2d/SimulationStepStore.h"
#include "heat_conduction_2d/primitive_analysis_def/PrimitiveAnalysis.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

#include <type_traits>

namespace ci::heat_conduction_2d
{

namespace detail
{
template <class T>
SimulationOutputMode simulationOutputMode(const ValidatorGraphSimulatorOptionsBase<T>& options)
{
    SimulationOutputMode mode;
    mode.boundaryVariant = options.boundaryVariant;
    mode.dynamic = options.dynamic;
    mode.staticForDynamic = options.staticForDynamic;
    return mode;
}
} // namespace detail

template <class T>
void ValidatorGraphSimulator<T>::generateOutputDescriptors(DescriptorList& out,
                                                           const OptionsBase& options) const
{
    ci::heat_conduction_2d::generateOutputDescriptors(out, detail::simulationOutputMode(options),
                                                      getBoundaryAnalysisDescriptors());
}

template <class T> const DescriptorList& ValidatorGraphSimulator<T>::getBoundaryAnalysisDescriptors() const
{
    return PrimitiveAnalysis::getBoundaryParameterDescriptors();
}

template <class T>
void ValidatorGraphSimulator<T>::computeUFactors(const BoundaryGraphPtr& graph,
                                                 const boost::shared_ptr<Mesh>& mesh,
                                                 const boost::shared_ptr<Analysis>& analysis,
                                                 const ParameterMap& globalParameters, ParameterMap& output,
                                                 DescriptorList& outputDescriptors) const
{
    if (!graph || !mesh || !analysis)
        return;
    ci::heat_conduction_2d::computeUFactors(*graph, *mesh, *analysis, globalParameters, output,
                                            outputDescriptors);
}

template <class T>
void ValidatorGraphSimulator<T>::generateOutput(
    const Options& options, const BoundaryGraphPtr& graph,
    const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionaryNode,
    const boost::shared_ptr<BoundarySolver>& solver, const StepsOutput& stepsOutput,
    const ParameterMap& specialResults, ParameterMap& output, DescriptorList& outputDescriptors) const
{
    // Held for the whole call: the used test below calls back into the driver. A driver that no
    // shared pointer owns fails here, before anything is written.
    const auto self = boost::const_pointer_cast<ValidatorGraphSimulator<T>>(this->shared_from_this());
    if (stepsOutput.meshes.empty() || stepsOutput.results.empty() || stepsOutput.analyses.empty())
        return;

    SimulationOutputRun run;
    run.mode = detail::simulationOutputMode(options);
    run.autoWidth = options.autoWidth;
    run.defaultWidth = options.defaultWidth;
    run.eqiDefaultWidth = options.eqiDefaultWidth;
    run.eqoDefaultWidth = options.eqoDefaultWidth;
    run.flowDirection = options.flowDirection;
    run.cavitiesDefaultFlowDirection =
        static_cast<Material::FlowDirection>(options.cavitiesDefaultFlowDirection);
    run.graph = graph;
    run.dictionary = dictionaryNode;
    run.solver = solver;
    run.images = imageLibrary;
    // The run's used boundaries, from the cache that the boundary-solver set-up filled.
    run.usedTest = [self, graph](int id) { return self->usedBoundary(graph, id); };
    // The 2D steps store their own mesh, result and analysis kinds in the base vectors.
    run.mesh = boost::static_pointer_cast<Mesh>(stepsOutput.meshes.back());
    run.result = boost::static_pointer_cast<SimulationResult<T>>(stepsOutput.results.back());
    run.analysis = boost::static_pointer_cast<Analysis>(stepsOutput.analyses.back());
    run.flowError = stepsOutput.flowError;
    run.totalFlows.assign(stepsOutput.totalFlows.begin(), stepsOutput.totalFlows.end());
    run.radiativeError = stepsOutput.radiativeError;
    run.dynamicTimeStep = stepsOutput.dynamicTimeStep;
    run.radiative = stepsOutput.radiative;
    generateSimulationOutput(run, specialResults, output, outputDescriptors);
}

template <class T> void ValidatorGraphSimulator<T>::storeKeptStep(SimulationResult<T>& result)
{
    if constexpr (std::is_same_v<T, double>)
    {
        if (!keptStepsInFile || result.hasStoredTemperatures() || !result.coefficients_initialized)
            return;
        auto store = keptStepStore.lock();
        if (!store)
        {
            store = SimulationStepStore::create(keptStepStoreFolder);
            keptStepStore = store;
        }
        result.storeTemperatures(store->write(result.temperatures, result.getTrianglesExtraNodes()));
    }
}

} // namespace ci::heat_conduction_2d
