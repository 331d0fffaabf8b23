#pragma once

// The signed area of a cycle of a cyclic graph, from each arch's own start
// and end point (not turned along the cycle), less the area of each hole.

#include <cmath>

namespace ci::geometry
{

template <class Cycle> double getCycleArea(const Cycle& cycle)
{
    double area = 0;
    for (const auto* arch : cycle.getArches())
        area += arch->v1.x * arch->v2.y - arch->v2.x * arch->v1.y;
    area *= 0.5;
    for (const auto* hole : cycle.getSubcycles())
        area -= std::abs(getCycleArea(*hole));
    return area;
}

} // namespace ci::geometry
