#pragma once

// Curves for the curve-editor tests, built from (time, value) points with the keys' default
// tangent weights of 0.2 either side. In the header: the test executables of the two editors take
// it by their sources.

#include "numeric/InterpolationCurveBuilder.h"

#include <initializer_list>
#include <utility>

namespace curve_keys
{

using Builder = ci::numeric::InterpolationCurveBuilder<double>;

// The key at (time, value).
inline Builder::key_t key(double time, double value)
{
    Builder::key_t k;
    k.time = time;
    k.value = value;
    k.in_weight = k.out_weight = 0.2;
    return k;
}

// The curve through the points, one key each.
inline Builder curveOf(std::initializer_list<std::pair<double, double>> points)
{
    Builder b;
    for (const auto& [t, v] : points)
        b.addKey(key(t, v));
    return b;
}

} // namespace curve_keys
