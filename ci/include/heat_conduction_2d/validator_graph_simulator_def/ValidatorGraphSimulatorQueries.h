#pragma once

// The script information queries of the driver: what a project's simulation
// script may learn of the project without seeing the validator graph. Every
// answer is a copy, so a script cannot change the project through it.
//
// Sections, fills and boundary nodes are addressed by the indices of the
// validator graph. The indices come from scripts, which projects carry with
// them: an index that addresses nothing answers an empty list or map, so that
// no project file can make a query read outside the graph.

#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"
#include "parameter/Parameters.h"

#include <boost/pointer_cast.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>

namespace ci::heat_conduction_2d
{

namespace validator_graph_simulator_queries
{

// The parameter map of the graph a graph node holds; null for a node without one.
inline const ParameterMap* graphParameters(const boost::shared_ptr<AlgorithmValidator>& node)
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
    const auto graph = holder ? holder->getGraph() : boost::shared_ptr<ci::geometry::Graph2DBase>();
    return graph ? &graph->getParameterMap() : nullptr;
}

inline void appendGraphParameters(const boost::shared_ptr<AlgorithmValidator>& node,
                                  std::vector<ParameterMap>& out)
{
    const ParameterMap* parameters = graphParameters(node);
    out.push_back(parameters ? *parameters : ParameterMap());
}

// The settings node filed under "algorithm_parameters" and `name`; an entry
// that is missing or has expired raises boost::bad_weak_ptr.
inline boost::shared_ptr<ParameterMapAlgorithmValidator>
settingsNode(const DictionaryAlgorithmValidator& dictionary, const std::string& name)
{
    const boost::shared_ptr<AlgorithmValidator> node(dictionary.getValidator("algorithm_parameters", name));
    return boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(node);
}

} // namespace validator_graph_simulator_queries

template <class T> void ValidatorGraphSimulator<T>::getGeometryInfo(ParameterMapList& out) const
{
    const auto graph = lockValidatorGraph();
    out.clear();
    static const std::string simulatorPrefix = "simulation";
    for (int s = 0; s < graph->getNumConstructionLinesValidators(); ++s)
    {
        validator_graph_simulator_queries::appendGraphParameters(graph->getConstructionLinesValidator(s),
                                                                 out);
        const auto boundary = graph->getIncreasedResistanceBoundaryValidator(s, 0, 0);
        if (!boundary)
            continue;
        // Simulator nodes of their own (one per section in 3D) carry a suffix;
        // the 2D graph's shared node is named exactly "simulation".
        for (const auto& output : boundary->getOutValidators())
        {
            if (!output)
                continue;
            const std::string& name = output->getName();
            if (name != simulatorPrefix && name.compare(0, simulatorPrefix.size(), simulatorPrefix) == 0)
                out.back()["simulator_name"] = name;
        }
    }
}

template <class T>
void ValidatorGraphSimulator<T>::getSpecialElementsInfo(int section, ParameterMapList& out) const
{
    const auto graph = lockValidatorGraph();
    out.clear();
    if (!checkSection(*graph, section).empty())
        return;
    using ElementsGraph = typename ValidatorGraphTypes<T>::ElementsGraph;
    for (int g = 0; g < graph->getNumElementsGroupValidators(section); ++g)
    {
        const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            graph->getElementsGroupValidator(section, g));
        const auto elements = holder ? boost::dynamic_pointer_cast<ElementsGraph>(holder->getGraph())
                                     : boost::shared_ptr<ElementsGraph>();
        ParameterMap info = elements ? elements->getParameterMap() : ParameterMap();
        info["num_cycles"] = elements ? static_cast<int>(elements->getCycles().size()) : 0;
        out.push_back(std::move(info));
    }
}

template <class T> void ValidatorGraphSimulator<T>::getFillInfo(int section, ParameterMapList& out) const
{
    const auto graph = lockValidatorGraph();
    out.clear();
    if (!checkSection(*graph, section).empty())
        return;
    for (int f = 0; f < graph->getNumAreasValidators(section); ++f)
        validator_graph_simulator_queries::appendGraphParameters(graph->getAreasValidator(section, f), out);
}

template <class T>
void ValidatorGraphSimulator<T>::getBoundaryInfo(int section, int fill, ParameterMapList& out) const
{
    const auto graph = lockValidatorGraph();
    out.clear();
    if (!checkSection(*graph, section).empty() || fill < 0 || fill >= graph->getNumAreasValidators(section))
        return;
    for (int b = 0; b < graph->getNumBoundaryValidators(section, fill); ++b)
        validator_graph_simulator_queries::appendGraphParameters(
            graph->getBoundaryValidator(section, fill, b), out);
}

template <class T>
void ValidatorGraphSimulator<T>::getBoundaryConditions(int section, int fill, int boundary,
                                                       ParameterMapList& out) const
{
    const auto graph = lockValidatorGraph();
    if (!checkIndices(*graph, section, fill, boundary).empty())
    {
        out.clear();
        return;
    }
    const auto dictionary = boost::dynamic_pointer_cast<DictionaryAlgorithmValidator>(
        graph->getDictionaryValidator(section, fill, boundary));
    if (!dictionary)
    {
        out.clear();
        return;
    }
    getBoundaryConditions(dictionary, out);
}

template <class T>
void ValidatorGraphSimulator<T>::getBoundaryConditions(
    const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionaryNode, ParameterMapList& out) const
{
    // A copy: reading the nodes must not see the group change under it.
    const DictionaryAlgorithmValidator::SubDictionary group = dictionaryNode->getValidators("boundaries");
    // Entries already in `out` stay where no node of that id exists.
    out.resize(group.size());
    for (const auto& entry : group)
    {
        const boost::shared_ptr<AlgorithmValidator> node(entry.second);
        const auto condition = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(node);
        if (!condition)
            continue;
        int id = 0;
        ci::get_param("id", condition->getParameterMap(), id);
        // The list is indexed by id; an id that no position holds is left out.
        if (id >= 0 && static_cast<std::size_t>(id) < out.size())
            out[static_cast<std::size_t>(id)] = condition->getParameterMap();
    }
}

template <class T>
void ValidatorGraphSimulator<T>::getSimulationSettings(int section, int fill, int boundary,
                                                       ParameterMap& out) const
{
    getSettings(section, fill, boundary, "simulation", out);
}

template <class T>
void ValidatorGraphSimulator<T>::getSettings(int section, int fill, int boundary, const std::string& name,
                                             ParameterMap& out) const
{
    const auto graph = lockValidatorGraph();
    const auto dictionary = checkIndices(*graph, section, fill, boundary).empty()
                                ? boost::dynamic_pointer_cast<DictionaryAlgorithmValidator>(
                                      graph->getDictionaryValidator(section, fill, boundary))
                                : boost::shared_ptr<DictionaryAlgorithmValidator>();
    if (!dictionary)
    {
        out.clear();
        return;
    }
    if (name == "pslg_boundary_descriptors")
    {
        out["descriptors"] = ValidatorGraphTypes<T>::PSLGBoundary::getParameterDescriptors();
        return;
    }
    const auto node = validator_graph_simulator_queries::settingsNode(*dictionary, name);
    out = node ? node->getParameterMap() : ParameterMap();
}

template <class T>
void ValidatorGraphSimulator<T>::getBoundaryTiming(int section, int fill, int boundary,
                                                   ParameterMap& out) const
{
    getSettings(section, fill, boundary, "boundary_timing", out);
}

} // namespace ci::heat_conduction_2d
