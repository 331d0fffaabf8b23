#pragma once

// A curve of straight segments through given (time, value) points, for the tests of what holds a
// curve (materials, boundary properties).

#include "numeric/InterpolationCurveBuilder.h"

#include <initializer_list>
#include <utility>

namespace ci::test
{

inline ci::numeric::InterpolationCurveBuilder<double>
linearCurve(std::initializer_list<std::pair<double, double>> points)
{
    using Builder = ci::numeric::InterpolationCurveBuilder<double>;
    Builder builder;
    for (const auto& [time, value] : points)
    {
        Builder::key_t key;
        key.time = time;
        key.value = value;
        key.in_tangent_type = Builder::TangentLinear;
        key.out_tangent_type = Builder::TangentLinear;
        builder.addKey(key);
    }
    return builder;
}

} // namespace ci::test
