#pragma once

// The extents of a section graph as the canvas fits them: the node box of the whole graph, or, for
// the filtered result views, the box of the regions whose material conducts heat into the picture
// (adiabatic, EN ISO 10077-2 insulation panels and transparent regions left out); and the largest
// material thickness, the height of a drawn area. Templates over the cyclic graph types.

#include "heat_conduction_2d/Material.h"
#include "math/vec2.h"

#include <algorithm>
#include <limits>

namespace Veltrin::canvas
{

// Regions a filtered fit leaves out.
inline bool excludedFromFilteredExtents(const ci::heat_conduction_2d::Material& m)
{
    using M = ci::heat_conduction_2d::Material;
    return m.m_type == M::Adiabatic || m.m_type == M::Insulation10077 || m.m_type == M::Transparent;
}

// The box of the arch ends of the regions kept; (+max, -max) when there is none.
template <class G>
void filteredCycleExtents(const G& graph, ci::math::vec2<double>& min, ci::math::vec2<double>& max)
{
    min = ci::math::vec2<double>(std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    max = -min;
    for (const auto* cycle : graph.getCycles())
    {
        if (cycle == nullptr || excludedFromFilteredExtents(*cycle))
            continue;
        for (const auto* arch : cycle->getArches())
            for (const ci::math::vec2<double>& p : {arch->v1, arch->v2})
            {
                min.x = std::min(min.x, p.x);
                min.y = std::min(min.y, p.y);
                max.x = std::max(max.x, p.x);
                max.y = std::max(max.y, p.y);
            }
    }
}

// The largest material thickness over the graph's regions, at least 0.
template <class G> double largestThickness(const G& graph)
{
    double height = 0.0;
    for (const auto* cycle : graph.getCycles())
        if (cycle != nullptr)
            height = std::max(height, cycle->m_dThickness);
    return height;
}

} // namespace Veltrin::canvas
