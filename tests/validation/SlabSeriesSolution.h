#pragma once

// The classical series solution of a plane wall of thickness 2L with
// convection on both faces after a step of the air temperature (Carslaw and
// Jaeger, Conduction of Heat in Solids, §3.11; Incropera, Fundamentals of Heat
// and Mass Transfer, eq. 5.42):
//   θ/θi = Σ Cn exp(−ζn² Fo) cos(ζn x/L), ζn tan ζn = Bi, Cn = 4 sin ζn / (2 ζn + sin 2 ζn).

#include <cmath>

namespace slab_series_solution
{

// The n-th positive root of ζ tan ζ = Bi, in ((n − 1)π, (n − 1)π + π/2).
inline double eigenvalue(int n, double bi)
{
    const double pi = std::acos(-1.0);
    double lo = (n - 1) * pi + 1e-12, hi = (n - 1) * pi + pi / 2 - 1e-12;
    for (int i = 0; i < 200; ++i)
    {
        const double mid = 0.5 * (lo + hi);
        (mid * std::tan(mid) - bi < 0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// θ/θi at x* = x / L from the mid-plane.
inline double seriesRatio(double xStar, double fo, double bi)
{
    double sum = 0.0;
    for (int n = 1; n <= 200; ++n)
    {
        const double z = eigenvalue(n, bi);
        sum += 4 * std::sin(z) / (2 * z + std::sin(2 * z)) * std::exp(-z * z * fo) * std::cos(z * xStar);
    }
    return sum;
}

} // namespace slab_series_solution
