#pragma once

// The elements groups' part of a run: before meshing each group may change the boundary graph, after
// the steps each group evaluates the result.
//
// Until the elements groups take part in runs, a run whose script asks a group for a pass fails with
// code 5 and says so, rather than running as if the group were not there. Mode 0 asks nothing of its
// group.

#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"

#include <string>

namespace ci::heat_conduction_2d
{

template <class T>
bool ValidatorGraphSimulator<T>::preApplySpecialElementsConfiguration(
    SpecialElementsAnalysisInputBase<T>& base)
{
    auto& input = static_cast<SpecialElementsAnalysisInput&>(base);
    // A dynamic step re-uses the mesh of the steady run, whose graph the groups prepared.
    if (input.options->dynamic)
        return true;
    const auto graph = lockValidatorGraph();
    const int groups = graph->getNumElementsGroupValidators(input.section);
    const std::vector<int>& modes = *input.groupModes;
    for (std::size_t i = 0; i < modes.size(); ++i)
    {
        if (static_cast<int>(i) >= groups)
        {
            lastError = 5;
            lastErrorString = "The script passes " + std::to_string(modes.size()) +
                              " elements-group modes, but the section has " + std::to_string(groups) +
                              " elements group(s).";
            return false;
        }
        if (modes[i] != 0)
        {
            lastError = 5;
            lastErrorString =
                "Elements group " + std::to_string(i) + " is asked to take part in the simulation (mode " +
                std::to_string(modes[i]) +
                "), but elements groups cannot take part in simulations yet: pass mode 0 for it.";
            return false;
        }
    }
    return true;
}

template <class T>
bool ValidatorGraphSimulator<T>::performPostSimulationAnalysisConfiguration(
    const SpecialElementsAnalysisInputBase<T>&, const StepsOutput&, const Options& options, ParameterMap&,
    DescriptorList&)
{
    // No group takes part yet (the pre-application let only mode 0 through): a steady run leaves no
    // section-element results; dynamic steps keep those of their steady run.
    if (!options.dynamic)
        sectionResults.clear();
    return true;
}

} // namespace ci::heat_conduction_2d
