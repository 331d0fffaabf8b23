#pragma once

// The elements groups' part of a run after the steps: each group evaluates the result and hands back
// its section-element result records, which the driver then completes (samples along the section or
// a border, one Glaser step per run). The part before meshing is in ValidatorGraphSimulatorPreApply.h.
//
// The records live from one steady run to the next: the dynamic runs of a series add their Glaser
// steps to the records of the series' steady start.

#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulatorSampling.h"

#include "GlaserSimulationStep.h"
#include "SimulationOutputDescriptors.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "heat_conduction_2d/special_elements/PostApplySpecialElements.h"
#include "heat_conduction_2d/special_elements/PreApplySpecialElements.h"

#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"

#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "parameter/Parameters.h"

#include <boost/pointer_cast.hpp>

#include <string>

namespace ci::heat_conduction_2d
{

namespace special_elements_output
{

// The elements groups' descriptors go into the advanced results, after its first entry when it
// has two or more, else at its end; without advanced results they are not shown.
inline void insertElementsGroupDescriptors(DescriptorList& outputDescriptors,
                                           const DescriptorList& groupDescriptors)
{
    if (groupDescriptors.empty())
        return;
    DescriptorList* advanced = getAdvancedResultsDescriptors(outputDescriptors);
    if (advanced == nullptr)
        return;
    const auto at = advanced->size() > 1 ? advanced->begin() + 1 : advanced->end();
    advanced->insert(at, groupDescriptors.begin(), groupDescriptors.end());
}

// The groups publish a Glaser simulation's verdict text beside its record before the driver has made
// the run's step: copies the verdict the step gave into every such entry of the output map.
inline void refreshGlaserSimulationResults(ParameterMap& output)
{
    using Record = boost::shared_ptr<SectionElementResultsInputGlaserSimulation>;
    const auto record = output.find("show_results");
    const auto result = output.find("result");
    if (record != output.end() && result != output.end())
        if (const Record* glaser = boost::any_cast<Record>(&record->second); glaser != nullptr && *glaser)
            result->second = (*glaser)->result;
    for (auto& [key, value] : output)
        if (auto* nested = boost::any_cast<ParameterMap>(&value))
            refreshGlaserSimulationResults(*nested);
}

} // namespace special_elements_output

template <class T>
bool ValidatorGraphSimulator<T>::performPostSimulationAnalysisConfiguration(
    const SpecialElementsAnalysisInputBase<T>& base, const StepsOutput& stepsOutput, const Options& options,
    ParameterMap& output, DescriptorList& outputDescriptors)
{
    using ElementsGraph = typename ValidatorGraphTypes<T>::ElementsGraph;
    const auto& input = static_cast<const SpecialElementsAnalysisInput&>(base);
    if (stepsOutput.meshes.empty() || stepsOutput.results.empty() || stepsOutput.analyses.empty())
    {
        lastError = 5;
        lastErrorString = "The simulation steps left no result to evaluate the elements groups on.";
        return false;
    }
    const auto mesh = boost::static_pointer_cast<Mesh>(stepsOutput.meshes.back());
    const auto result = boost::static_pointer_cast<SimulationResult<T>>(stepsOutput.results.back());
    const auto analysis = boost::static_pointer_cast<Analysis>(stepsOutput.analyses.back());

    DescriptorList groupDescriptors;
    // A dynamic step keeps the records of its series' steady run and only adds a Glaser step to them.
    if (!options.dynamic)
    {
        const auto graph = lockValidatorGraph();
        sectionResults.clear();
        const int groups = graph->getNumElementsGroupValidators(input.section);
        const std::vector<int>& modes = *input.groupModes;
        for (std::size_t i = 0; i < modes.size(); ++i)
        {
            if (static_cast<int>(i) >= groups)
            {
                lastError = 5;
                lastErrorString = elementsGroupModesMismatchText(modes.size(), groups);
                return false;
            }
            const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
                graph->getElementsGroupValidator(input.section, static_cast<int>(i)));
            const auto elements = node ? boost::dynamic_pointer_cast<ElementsGraph>(node->getGraph())
                                       : boost::shared_ptr<ElementsGraph>();
            // A group without an elements graph has nothing to evaluate.
            if (!elements)
                continue;
            if (!postApplySpecialElements<ValidatorGraph<T>, Mesh, Analysis>(
                    mesh, analysis, input.boundaryGraph, elements, modes[i], options.boundaryVariant,
                    static_cast<int>(i), static_cast<int>(modes.size()), input.boundarySolver, imageLibrary,
                    options.flowDirectionHint,
                    static_cast<Material::FlowDirection>(options.cavitiesDefaultFlowDirection), output,
                    groupDescriptors, sectionResults))
                return false;
        }
    }

    for (const auto& record : sectionResults)
        performPostSimulationAnalysis(mesh, result, analysis, input.boundaryGraph, input.boundarySolver,
                                      record, options.dynamic, options.staticForDynamic,
                                      options.offsetSimulation, stepsOutput.dynamicTimeStep);

    if (!options.dynamic)
    {
        special_elements_output::refreshGlaserSimulationResults(output);
        special_elements_output::insertElementsGroupDescriptors(outputDescriptors, groupDescriptors);
    }
    return true;
}

template <class T>
void ValidatorGraphSimulator<T>::performPostSimulationAnalysis(
    const boost::shared_ptr<Mesh>& mesh, const boost::shared_ptr<SimulationResult<T>>& result,
    const boost::shared_ptr<Analysis>& analysis, const BoundaryGraphPtr& graph,
    const boost::shared_ptr<BoundarySolver>& solver,
    const boost::shared_ptr<SectionElementResultsInput>& record, bool dynamic, bool staticForDynamic,
    bool offsetSimulation, T timeStep)
{
    if (!record || record->start_boundary == -1 || record->end_boundary == -1)
        return;
    const int count = getSampleCount(record->precision);

    SectionElementResultsInputSample* sample = nullptr;
    if (!dynamic && record->query_interface(iid_seri_sample, &sample))
        sampleResultsInput(mesh, result, analysis, graph, solver, record,
                           record->result_type == "temperature" ? SampledTemperature : SampledHeatFlux, count,
                           sample->samples);

    SectionElementResultsInputGlaserSimulation* glaser = nullptr;
    if (offsetSimulation || !record->query_interface(iid_seri_glaser_simulation, &glaser) || !mesh ||
        !result || !solver)
        return;
    // The condensation balance runs across the section's layers whatever the record's projection.
    std::vector<std::vector<double>> temperatures;
    sampleAlongSection(*record, *mesh, *result, SampledTemperature, count, temperatures);
    SectionElementResultsInput::Point p = record->start;
    record->getIntersectionStart(p);
    GlaserStepClimate climate;
    climate.insideTemperature = solver->getProperty(record->start_boundary, BoundarySolver::Temperature, p);
    climate.insidePressure = solver->getProperty(record->start_boundary, BoundarySolver::VapourPressure, p);
    climate.outsideTemperature = solver->getProperty(record->end_boundary, BoundarySolver::Temperature, p);
    climate.outsidePressure = solver->getProperty(record->end_boundary, BoundarySolver::VapourPressure, p);
    advanceGlaserSimulation(*glaser, temperatures, climate, dynamic || staticForDynamic,
                            static_cast<double>(timeStep));
}

} // namespace ci::heat_conduction_2d
