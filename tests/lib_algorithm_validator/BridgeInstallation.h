#pragma once

// The installation step over the first section of a project's validator
// graph, its first elements group, areas and boundary node, as the
// generate-bridge command wires it.

#include "BridgeGeneratorAlgorithmInst.h"
#include "ValidatorGraphInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

#include <boost/make_shared.hpp>

namespace bridge_installation
{

inline boost::shared_ptr<Veltrin::BridgeGeneratorAlgorithmValidator2D>
installer(const ci::heat_conduction_2d::ValidatorGraph2D& graph, const Veltrin::BridgeGeneratorOutput& detail)
{
    const auto holder = [](const boost::shared_ptr<ci::AlgorithmValidator>& node)
    { return boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node); };
    return boost::make_shared<Veltrin::BridgeGeneratorAlgorithmValidator2D>(
        "Bridge Generator", detail, holder(graph.getConstructionLinesValidator(0)),
        holder(graph.getElementsGroupValidator(0, 0)), holder(graph.getPSLGConstructionLinesValidator(0)),
        holder(graph.getAreasValidator(0, 0)), holder(graph.getBoundaryValidator(0, 0, 0)),
        boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            graph.getGlobalParametersValidator(0)),
        boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(graph.getDictionaryValidator(0, 0, 0)));
}

} // namespace bridge_installation
