/*
 * Converts between temperature and saturation vapour pressure, and derives from that the minimum
 * surface temperatures and the temperature factor. The three helpers take their results from pSat
 * and tSat or from temperatures found that way, and test for vanishing pressures and differences
 * before any logarithm or division.
 */
#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ci::heat_conduction_2d
{

namespace
{
// Both branches give exactly p0 at 0 degC, so the tests t >= 0 and p >= p0 choose matching
// constants.
constexpr double p0 = 610.5;
constexpr double aWater = 17.269;
constexpr double bWater = 237.3;
constexpr double aIce = 21.875;
constexpr double bIce = 265.5;
} // namespace

double pSat(double t)
{
    const bool overWater = t >= 0.0;
    const double a = overWater ? aWater : aIce;
    const double b = overWater ? bWater : bIce;
    return p0 * std::exp(a * t / (b + t));
}

double tSat(double p)
{
    const bool overWater = p >= p0;
    const double a = overWater ? aWater : aIce;
    const double b = overWater ? bWater : bIce;
    const double l = std::log(p / p0);
    return b * l / (a - l);
}

namespace boundary_solver
{
double minimumSurfaceTemperature(double temperature, double humidity, bool canHaveMold, double phiSat)
{
    if (!canHaveMold)
        return std::numeric_limits<double>::lowest();
    // Example: 20 degC and humidity 0.5 give about 1168 Pa; with phiSat 0.8, tSat(1461) is about
    // 12.6 degC.
    const double pv = humidity * pSat(temperature);
    // The negated comparison also catches a NaN.
    if (!(std::abs(pv) > machineEpsilon))
        return std::numeric_limits<double>::max();
    const double s = phiSat >= machineEpsilon ? phiSat : 1.0;
    return tSat(pv / s);
}

double minimumInternalSurfaceTemperature(double pvi, double phiSat)
{
    if (!(std::abs(pvi) > machineEpsilon))
        return std::abs(pvi);
    const double s = std::abs(phiSat) > machineEpsilon ? phiSat : 1.0;
    return tSat(pvi / s);
}

double minimumTemperatureFactor(double thetaI, double thetaE, double thetaIMin)
{
    if (thetaI - thetaE > machineEpsilon)
        return std::min((thetaIMin - thetaE) / (thetaI - thetaE), 1.0);
    return thetaIMin - thetaE > machineEpsilon ? 1.0 : 0.0;
}
} // namespace boundary_solver

} // namespace ci::heat_conduction_2d
