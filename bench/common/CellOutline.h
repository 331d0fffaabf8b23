#pragma once

// The outline of one square cell of the benchmarks' grid details: `perSide`
// points per side, counter-clockwise from the lower-left corner, so that
// neighbouring cells share their points exactly.

#include "math/vec2.h"

#include <list>

namespace bench_grid
{

inline std::list<ci::math::vec2<double>> cellOutline(double x0, double y0, double size, int perSide)
{
    std::list<ci::math::vec2<double>> points;
    for (int k = 0; k < perSide; ++k)
        points.emplace_back(x0 + size * k / perSide, y0);
    for (int k = 0; k < perSide; ++k)
        points.emplace_back(x0 + size, y0 + size * k / perSide);
    for (int k = 0; k < perSide; ++k)
        points.emplace_back(x0 + size - size * k / perSide, y0 + size);
    for (int k = 0; k < perSide; ++k)
        points.emplace_back(x0, y0 + size - size * k / perSide);
    return points;
}

} // namespace bench_grid
