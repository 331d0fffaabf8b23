#pragma once

// Helpers shared by the boundary solver and its property solvers: the
// saturation functions of EN ISO 13788 and the month boundaries of the
// 365-day simulation year.

#include <array>
#include <cmath>
#include <limits>

namespace ci::heat_conduction_2d
{

// Saturation vapour pressure (Pa) at temperature t (degC): the Magnus form with
// the EN ISO 13788 constants, over water from 0 degC up and over ice below
// (a NaN takes the ice branch).
double pSat(double t);

// Temperature (degC) whose saturation pressure is p (Pa); the exact inverse of
// pSat on both branches. p must be positive.
double tSat(double p);

namespace boundary_solver
{
// The minimum internal surface temperature at which the surface humidity stays
// at most phiSat for air of the given temperature and relative humidity: the
// lowest double when the boundary cannot have condensation or mould, the
// largest when the air holds no vapour. A phiSat within the machine epsilon of
// 0 counts as 1.
double minimumSurfaceTemperature(double temperature, double humidity, bool canHaveMold, double phiSat);

// theta_i,min of the coupling results (EN ISO 13788): the temperature at which
// air of internal vapour pressure pvi (Pa) reaches phiSat at the surface. A
// phiSat within the machine epsilon of 0 counts as 1 (a value of 0 would turn
// the pressure itself into the result); a pvi within it of 0 gives |pvi|.
double minimumInternalSurfaceTemperature(double pvi, double phiSat);

// fRsi,min = (theta_i,min - theta_e) / (theta_i - theta_e), at most 1 and with
// no lower bound; for theta_i not above theta_e: 1 when theta_i,min is above
// theta_e, else 0.
double minimumTemperatureFactor(double thetaI, double thetaE, double thetaIMin);

// Below this magnitude a pressure or a factor counts as zero.
inline constexpr double machineEpsilon = std::numeric_limits<double>::epsilon();

inline constexpr double secondsPerDay = 86400.0;

// The 12 month starts and the year end, in days of the simulation year.
inline constexpr std::array<int, 13> monthBoundaryDays{0,   31,  59,  90,  120, 151, 181,
                                                       212, 243, 273, 304, 334, 365};

inline constexpr double yearSeconds = 365.0 * secondsPerDay;
} // namespace boundary_solver

} // namespace ci::heat_conduction_2d
