#pragma once

// What a THERM import must leave behind, for the mutation test and the fuzz
// target: a refused file leaves the section as it was; an imported one leaves
// finite positions and materials, arches that name existing conditions and
// finite, positive surface resistances.

#include "ImportSection.h"

#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <cmath>
#include <string>

namespace import_section
{

template <class Graph> bool finitePositions(const Graph& graph)
{
    for (const auto* node : graph.getNodes())
        if (!std::isfinite(node->position.x) || !std::isfinite(node->position.y))
            return false;
    return true;
}

// The first broken property of an imported section, or an empty text.
inline std::string brokenThermImport(const Section& section)
{
    if (!finitePositions(section.lines()) || !finitePositions(section.areas()) ||
        !finitePositions(section.boundary()))
        return "a position that is not finite";
    const auto boundaries = validator_graph_test::dictionaryOf(*section.graph)->getValidators("boundaries");
    for (const auto* arch : section.boundary().getArches())
        if (arch->boundaryID < -1 || arch->boundaryID >= static_cast<int>(boundaries.size()))
            return "an arch names no condition: " + std::to_string(arch->boundaryID);
    for (const auto* cycle : section.areas().getCycles())
        if (!std::isfinite(cycle->m_conductivity.x) || !std::isfinite(cycle->m_dEmissivity))
            return "a region's material holds a number that is not finite";
    for (const auto& entry : boundaries)
    {
        const auto node =
            boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(entry.second.lock());
        ci::ParameterMap flows;
        double rs = 0;
        if (node && ci::get_param("flows", node->getParameterMap(), flows) &&
            ci::get_param("surface_resistance", flows, rs) && !(std::isfinite(rs) && rs > 0))
            return "a surface resistance that is not finite and positive";
    }
    return "";
}

} // namespace import_section
