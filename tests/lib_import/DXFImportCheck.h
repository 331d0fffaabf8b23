#pragma once

// What a DXF import must leave behind, for the mutation test and the fuzz
// target: every node finite and within the graph's range, every arch between
// two distinct nodes and listed at both, finite fills, no more segments than
// one import takes.

#include "DXFImportInst.h"

#include "geometry/graph2D/DXFImportOutputPolicy.h"

#include <cmath>
#include <string>
#include <vector>

namespace dxf_test
{

// The first broken property of an imported graph, or an empty text.
inline std::string brokenDXFImport(const ci::geometry::LinesGraph2D& graph,
                                   const std::vector<ci::geometry::DXFFill2D>& fills)
{
    const double limit = ci::geometry::LinesGraph2D::kMaxCoordinate;
    for (const auto* node : graph.getNodes())
        if (!(std::abs(node->position.x) <= limit && std::abs(node->position.y) <= limit))
            return "a node outside the range of the graph";
    for (const auto* arch : graph.getArches())
    {
        const auto* from = arch->getNode1();
        const auto* to = arch->getNode2();
        if (from == nullptr || to == nullptr || from == to)
            return "an arch without two distinct nodes";
        if (!graph.hasNode(from) || !graph.hasNode(to))
            return "an arch to a node outside the graph";
        auto* self = const_cast<ci::geometry::LinesGraph2D::Arch*>(arch);
        if (from->getOutArches().count(self) == 0 || to->getInArches().count(self) == 0)
            return "an arch missing from the arch sets of its nodes";
    }
    if (graph.getArches().size() > ci::geometry::importDXF_detail::kMaxSegments)
        return "more arches than one import takes";
    for (const auto& fill : fills)
        if (!std::isfinite(fill.first.x) || !std::isfinite(fill.first.y))
            return "a fill seed that is not finite";
    return "";
}

} // namespace dxf_test
