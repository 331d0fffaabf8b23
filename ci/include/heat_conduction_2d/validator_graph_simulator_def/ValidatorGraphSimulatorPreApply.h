#pragma once

// The elements groups' part of a run before meshing: each group may change the run's boundary graph.
//
// Until the elements groups take part in runs, a run that asks a group for work fails with code 5 and
// says so, rather than running as if the group were not there. Modes 0 and 4 ask a group for no
// evaluation and, for most kinds, for no change of the graph; an insulation panel that has elements
// marks frame and glazing regions in every mode, and bridge areas without an area are an error in
// every mode, so those two ask for work whatever their mode.

#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"

#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "parameter/Parameters.h"

#include <boost/pointer_cast.hpp>

#include <string>

namespace ci::heat_conduction_2d
{

namespace special_elements_detail
{

// Why group `index` (from 0) of this elements graph (null: none) needs an elements-group pass in
// `mode`; empty when it needs none.
template <class ElementsGraph>
std::string workAsked(std::size_t index, int mode, const ElementsGraph* elements)
{
    const std::string group = "Elements group " + std::to_string(index + 1);
    const std::string unavailable = ", but elements groups cannot take part in simulations yet";
    if (mode != 0 && mode != 4)
        return group + " is asked to take part in the simulation (mode " + std::to_string(mode) + ")" +
               unavailable + ": run it with mode 0.";
    if (!elements)
        return std::string();
    ParameterMap element;
    ci::get_param("element", elements->getParameterMap(), element);
    std::string kind;
    ci::get_param("__descriptor_name__", element, kind);
    const bool hasElements = !elements->getCycles().empty();
    if (kind == "__10077-2_insulation_panel__" && hasElements)
        return group + " is an insulation panel, which marks the frame and glazing regions in every mode" +
               unavailable + ".";
    if (kind == "__bridge_areas__" && !hasElements)
        return group + " holds bridge areas but no area has been defined.";
    return std::string();
}

} // namespace special_elements_detail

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
        const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            graph->getElementsGroupValidator(input.section, static_cast<int>(i)));
        const auto elements = node ? boost::dynamic_pointer_cast<ElementsGraph>(node->getGraph())
                                   : boost::shared_ptr<ElementsGraph>();
        std::string why = special_elements_detail::workAsked(i, modes[i], elements.get());
        if (!why.empty())
        {
            lastError = 5;
            lastErrorString = std::move(why);
            return false;
        }
    }
    return true;
}

} // namespace ci::heat_conduction_2d
