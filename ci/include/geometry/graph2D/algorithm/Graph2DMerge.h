#pragma once

// Appending one planar graph to another, side by side: every node becomes a
// new node of the output (nothing is looked up or reused) and every arch a
// plain line with the source arch's segment geometry. The data an arch or a
// cycle carries beyond its geometry (element data, materials) is not copied.

#include "geometry/graph2D/Segment2D.h"
#include "math/vec2.h"

#include <vector>

namespace ci::geometry
{

template <class GIn, class GOut> void merge(const GIn& in, GOut& out)
{
    using Geometry = Segment2D<double, ci::math::vec2<double>>;
    // Images of the input nodes by node id; the input is only read.
    std::vector<typename GOut::Node*> images;
    images.reserve(in.getNodes().size());
    for (const auto* node : in.getNodes())
        images.push_back(out.addNode(node->position, false, 0));
    for (const auto* arch : in.getArches())
    {
        auto* from = images[static_cast<std::size_t>(arch->getNode1()->getID())];
        auto* to = images[static_cast<std::size_t>(arch->getNode2()->getID())];
        if (from == nullptr || to == nullptr)
            continue;
        if (auto* copy = out.addArch(from, to))
            static_cast<Geometry&>(*copy) = static_cast<const Geometry&>(*arch);
    }
}

} // namespace ci::geometry
