#pragma once

// The statistical upper bound of the flow scales: over n >= 1 magnitudes, mean m and population
// deviation s (0 when the variance is not above the double machine epsilon). The flow generators
// show m + s as the top of the scale when the magnitudes spread.

#include <cfloat>
#include <cmath>
#include <cstddef>

namespace ci::heat_conduction_2d::rendering_data_detail
{

struct MeanAndDeviation
{
    double mean = 0.0;
    double deviation = 0.0;
};

template <class It> MeanAndDeviation meanAndDeviation(It begin, It end)
{
    MeanAndDeviation out;
    std::size_t n = 0;
    double sum = 0.0;
    for (It it = begin; it != end; ++it, ++n)
        sum += *it;
    if (n == 0)
        return out;
    out.mean = sum / static_cast<double>(n);
    double squares = 0.0;
    for (It it = begin; it != end; ++it)
        squares += (*it - out.mean) * (*it - out.mean);
    const double variance = squares / static_cast<double>(n);
    out.deviation = variance > DBL_EPSILON ? std::sqrt(variance) : 0.0;
    return out;
}

} // namespace ci::heat_conduction_2d::rendering_data_detail
