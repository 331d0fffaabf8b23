#pragma once

// Periodic results built in code for the chart tests: hourly samples over a
// day of cosine curves with known extremes.

#include "heat_conduction_2d/DynamicLagResults.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <vector>

namespace dynamic_lag_test
{

namespace hc = ci::heat_conduction_2d;

// n samples of mean + amplitude · cos(2π(k/(n − 1) − phase)).
inline std::vector<double> wave(std::size_t n, double mean, double amplitude, double phase = 0.0)
{
    std::vector<double> out(n);
    for (std::size_t k = 0; k < n; ++k)
        out[k] = mean + amplitude * std::cos(2.0 * M_PI * (double(k) / double(n - 1) - phase));
    return out;
}

// External temperature from −5 to +20 °C (peak at 0 h), internal surface
// temperature 12-18 °C (peak at 3 h), internal heat flow rate from −3 to +9 W/m (peak at
// 6 h), external heat flow rate from −12 to +4 W/m (lowest at 12 h).
inline hc::DynamicLagSubResults subResult(std::size_t n = 25)
{
    hc::DynamicLagSubResults sub;
    sub.ex_t_samples = wave(n, 7.5, 12.5);
    sub.in_t_samples = wave(n, 15.0, 3.0, 0.125);
    sub.in_qr_samples = wave(n, 3.0, 6.0, 0.25);
    sub.ex_qr_samples = wave(n, -4.0, 8.0, 0.0);
    sub.ex_t_max = 20.0;
    sub.ex_t_max_time = 0.0;
    sub.in_t_max = 18.0;
    sub.in_t_max_time = 3.0 * 3600.0;
    sub.in_qr_max = 9.0;
    sub.in_qr_max_time = 6.0 * 3600.0;
    sub.ex_qr_min = -12.0;
    sub.ex_qr_min_time = 12.0 * 3600.0;
    return sub;
}

inline boost::shared_ptr<hc::DynamicLagResults> results(double period = 86400.0, std::size_t n = 25)
{
    auto out = boost::make_shared<hc::DynamicLagResults>();
    out->period_length = period;
    out->dynamic_u_modulus = 0.123456;
    out->sub_results.assign(4, subResult(n));
    return out;
}

} // namespace dynamic_lag_test
