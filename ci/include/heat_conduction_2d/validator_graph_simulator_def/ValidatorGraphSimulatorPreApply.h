#pragma once

// The elements groups' part of a run before meshing: each group may change the run's boundary graph
// under its mode. A group that changes anything replaces the run's graph pointer by a changed copy;
// the boundary tests of the run's solver were bound to the graph before that, which stays right
// because the groups change materials and masks, never boundary ids.

#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

#include "heat_conduction_2d/special_elements/PreApplySpecialElements.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"

#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ci::heat_conduction_2d
{

template <class T>
bool ValidatorGraphSimulator<T>::preApplySpecialElementsConfiguration(
    SpecialElementsAnalysisInputBase<T>& base)
{
    using ElementsGraph = typename ValidatorGraphTypes<T>::ElementsGraph;
    auto& input = static_cast<SpecialElementsAnalysisInput&>(base);
    // A dynamic step re-uses the mesh of the steady run, whose graph the groups prepared.
    if (input.options->dynamic)
        return true;
    const auto graph = lockValidatorGraph();
    const int groups = graph->getNumElementsGroupValidators(input.section);
    const std::vector<int>& modes = *input.groupModes;
    // The modes come from the project's script: a mode without its group is refused before any group
    // changes the graph.
    if (modes.size() > static_cast<std::size_t>(std::max(groups, 0)))
    {
        lastError = 5;
        lastErrorString = elementsGroupModesMismatchText(modes.size(), groups);
        return false;
    }
    for (std::size_t i = 0; i < modes.size(); ++i)
    {
        const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            graph->getElementsGroupValidator(input.section, static_cast<int>(i)));
        const auto elements = node ? boost::dynamic_pointer_cast<ElementsGraph>(node->getGraph())
                                   : boost::shared_ptr<ElementsGraph>();
        try
        {
            preApplySpecialElements<T>(input.boundaryGraph, elements, modes[i]);
        }
        catch (const std::runtime_error& error)
        {
            lastError = 5;
            lastErrorString = error.what();
            return false;
        }
    }
    return true;
}

} // namespace ci::heat_conduction_2d
