/*
 * Turns external temperature, external humidity and internal temperature into an internal relative
 * humidity. The time and point forms collect these three numbers from the inner solvers and pass
 * them to the three-argument solve, which adds the moisture excess of the humidity class to the
 * external vapour pressure. All three inner solvers must be set.
 */
#include "heat_conduction_2d/simulation_data_2/BoundaryMaritimeHPropertySolver.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace ci::heat_conduction_2d
{

namespace
{
struct HumidityClass
{
    const char* name;
    double belowZero;   // Pa, external temperature below 0 degC
    double aboveTwenty; // Pa, external temperature above 20 degC
};

// Moisture excesses of the five humidity classes as stored results were made
// with them.
constexpr std::array<HumidityClass, 5> humidityClasses{{{"storages", 270.0, 100.0},
                                                        {"stores_offices", 540.0, 100.0},
                                                        {"low_populated_houses", 810.0, 100.0},
                                                        {"highly_populated_houses", 1080.0, 100.0},
                                                        {"special_buildings", 1360.0, 200.0}}};
} // namespace

BoundaryMaritimeHPropertySolver::BoundaryMaritimeHPropertySolver(
    const boost::shared_ptr<Precomputation>& precomputation_, Ptr ex_t_solver_, Ptr ex_h_solver_,
    Ptr t_solver_, const std::string& humidityType_)
    : BoundaryPropertySolver(precomputation_), ex_t_solver(std::move(ex_t_solver_)),
      ex_h_solver(std::move(ex_h_solver_)), t_solver(std::move(t_solver_)), humidityType(humidityType_)
{
}

// Linear between 0 and 20 degC and continuous at both ends: "stores_offices" at 10 degC gives 540
// - 440 * 10 / 20 = 320 Pa.
void BoundaryMaritimeHPropertySolver::deltaHumidity(const std::string& type, double te, double& dp)
{
    for (const HumidityClass& c : humidityClasses)
    {
        if (type != c.name)
            continue;
        if (te < 0.0)
            dp = c.belowZero;
        else if (te > 20.0)
            dp = c.aboveTwenty;
        else
            dp = c.belowZero - (c.belowZero - c.aboveTwenty) * te / 20.0;
        return;
    }
    dp = 0.0;
}

// Vapour pressure over saturation pressure inside: with phie 0.8, pSat(te) 1200, dp 320 and
// pSat(ti) 2560 the result is (960 + 320) / 2560 = 0.5. A saturation pressure near zero gives 0
// instead of a division; only the upper end is capped.
double BoundaryMaritimeHPropertySolver::solve(double te, double phie, double ti) const
{
    double dp = 0.0;
    deltaHumidity(humidityType, te, dp);
    const double psi = pSat(ti);
    const double phi = std::abs(psi) > boundary_solver::machineEpsilon ? (phie * pSat(te) + dp) / psi : 0.0;
    return std::min(1.0, phi);
}

double BoundaryMaritimeHPropertySolver::solve(double t) const
{
    // The external climate is read through solveAv, the internal temperature through solve; the
    // two differ for a solver that overrides solveAv.
    return solve(ex_t_solver->solveAv(t), ex_h_solver->solveAv(t), t_solver->solve(t));
}

double BoundaryMaritimeHPropertySolver::solve(double t, const Point2& p) const
{
    return solve(ex_t_solver->solveAv(t, p), ex_h_solver->solveAv(t, p), t_solver->solve(t, p));
}

double BoundaryMaritimeHPropertySolver::solve(double t, const Point3& p) const
{
    return solve(ex_t_solver->solveAv(t, p), ex_h_solver->solveAv(t, p), t_solver->solve(t, p));
}

} // namespace ci::heat_conduction_2d
