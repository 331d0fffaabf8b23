// The property solvers: their formulas, their edge cases and the space factors.

#include "heat_conduction_2d/simulation_data_2/BoundaryCurvePropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryFuncPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryHousesTPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryIntExtPropPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryMaritimeHPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryPropPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryPvPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryTisMinDewPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryTisMinMoldPropertySolver.h"

#include "BoundarySolverTestCurves.h"

#include <boost/make_shared.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace boundary_property_solvers_test
{
using namespace boundary_solver_test;
namespace
{

namespace hc = ci::heat_conduction_2d;
using P2 = hc::BoundaryPropertySolver::Point2;
using P3 = hc::BoundaryPropertySolver::Point3;
using Ptr = hc::BoundaryPropertySolver::Ptr;

// Solver times are in seconds, so the tests multiply day numbers by this to reach a given month.
constexpr double day = 86400.0;
constexpr double largest = std::numeric_limits<double>::max();
// lowest() and not min(): for a double, min() is the smallest positive value, while this limit has
// to lie below every real temperature.
constexpr double lowest = std::numeric_limits<double>::lowest();

// A curve solver over its own precomputation; the precomputation is kept
// alive by `keep`.
struct CurveSolver
{
    // The solver does not keep this alive: once it is reset, solve() and spaceInvariant() throw
    // bad_weak_ptr. Hold the whole struct for as long as its solver is used, also when the solver
    // is an inner one of another solver.
    boost::shared_ptr<PropertyPrecomputation> pc;
    boost::shared_ptr<hc::BoundaryCurvePropertySolver> solver;
};

CurveSolver curveSolver(const Builder& spline)
{
    // The solver is built from the precomputation, so the pointer starts null and is filled in the
    // next step.
    CurveSolver s{precomputationWith(spline), nullptr};
    s.solver = boost::make_shared<hc::BoundaryCurvePropertySolver>(s.pc);
    return s;
}

TEST(BoundaryPropertySolversTest, CurveSolverSamplesItsCurveAndItsMonthlyAverages)
{
    // A curve without keys is no error; it is sampled as 0.
    CurveSolver empty = curveSolver(Builder());
    EXPECT_EQ(empty.solver->solve(5.0), 0.0);

    CurveSolver s = curveSolver(linearCurve({{0.0, 0.0}, {10.0, 20.0}}));
    EXPECT_DOUBLE_EQ(s.solver->solve(5.0), 10.0);
    // use_av alone is not enough: solveAv() gives 3 further down only when the flag is set and
    // average keys exist. In the other combinations it samples the main curve, which is 20 * 5 /
    // 10 = 10 at t = 5.
    s.solver->use_av = true;
    EXPECT_DOUBLE_EQ(s.solver->solveAv(5.0), 10.0) << "no average keys: the curve itself";

    s.pc->av_spline_builder = constantCurve(3.0);
    // Keys put in a builder take effect through buildCurves(). The existing solver then sees the
    // new curve, because it reads the precomputation at each call and keeps no copy of the curve.
    s.pc->buildCurves();
    EXPECT_DOUBLE_EQ(s.solver->solveAv(5.0), 3.0);
    s.solver->use_av = false;
    EXPECT_DOUBLE_EQ(s.solver->solveAv(5.0), 10.0);

    // The base class has no formula of its own and answers 0 with or without a point; a derived
    // solver has to supply the value.
    const hc::BoundaryPropertySolver base(s.pc);
    EXPECT_EQ(base.solve(5.0), 0.0);
    EXPECT_EQ(base.solve(5.0, P3{1.0, 2.0, 3.0}), 0.0);
}

// A value at a point is the time value times a factor for x, one for y and, for 3D points, one for
// z. A missing factor curve counts as 1, so the constant 10 makes the product of the factors easy
// to read off.
TEST(BoundaryPropertySolversTest, SpaceFactors)
{
    CurveSolver s = curveSolver(constantCurve(10.0));
    EXPECT_TRUE(s.solver->spaceInvariant());
    for (const P3& p : {P3{0.0, 0.0, 0.0}, P3{3.0, -2.0, 7.0}})
        EXPECT_DOUBLE_EQ(s.solver->solve(0.0, p), 10.0);

    // The z factor is 1 + 2z, so z = 0.5 doubles the value to 20. spaceInvariant() still answers
    // true, so a caller that relies on it must treat z separately.
    s.pc->pos_fz_spline_builder = linearCurve({{0.0, 1.0}, {1.0, 3.0}});
    s.pc->buildCurves();
    EXPECT_TRUE(s.solver->spaceInvariant()) << "z is not consulted";
    EXPECT_DOUBLE_EQ(s.solver->solve(0.0, P3{0.0, 0.0, 0.5}), 20.0);
    EXPECT_DOUBLE_EQ(s.solver->solve(0.0, P2{0.0, 0.0}), 10.0) << "a 2D point has no z factor";

    // first is sampled at x and second at y. At x = 1 the factors are 1.5 and 0.5, giving 0.75; z
    // = 1 adds a factor of 3, giving 2.25. At z = 0 the z factor is 1, so the 3D solveAv() below
    // equals the 2D value 10 * 0.75 = 7.5.
    s.pc->pos_f_spline_builders.first = linearCurve({{0.0, 1.0}, {2.0, 2.0}});
    s.pc->pos_f_spline_builders.second = constantCurve(0.5);
    s.pc->buildCurves();
    EXPECT_FALSE(s.solver->spaceInvariant());
    EXPECT_DOUBLE_EQ(s.solver->getXYFactor(P2{1.0, 9.0}), 0.75);
    EXPECT_DOUBLE_EQ(s.solver->getXYZFactor(P3{1.0, 9.0, 1.0}), 2.25);
    EXPECT_DOUBLE_EQ(s.solver->solve(0.0, P2{1.0, 9.0}), 7.5);
    EXPECT_DOUBLE_EQ(s.solver->solveAv(0.0, P3{1.0, 9.0, 0.0}), 7.5);
}

TEST(BoundaryPropertySolversTest, CombiningSolvers)
{
    CurveSolver inner = curveSolver(constantCurve(10.0));
    CurveSolver outer = curveSolver(constantCurve(-4.0));
    // The first argument, the solver's own time curve, stays empty: the values of these solvers
    // come from the inner solvers and the factor curve f passed second.
    const auto factor = [](const Builder& f) { return precomputationWith(Builder(), f); };

    struct Case
    {
        const char* name;
        // Construction is deferred because the solver needs the precomputation, which the loop
        // builds from the factor of the same case.
        std::function<Ptr(const boost::shared_ptr<PropertyPrecomputation>&)> make;
        Builder factor;
        double expected;
    };
    // With inner value 10 and outer value -4, the function solver returns f(10) = 20 and the
    // proportional one 10 * f(10) = 10 * 2 = 20. The int/ext solver returns i - (i - e) * f(e):
    // f(-4) is 0.6 on the line from -10 to 0, so 10 - 14 * 0.6 = 1.6. A missing factor curve
    // counts as f = 0, which leaves 0, 0 and the internal value 10.
    const std::vector<Case> cases = {
        {"function, no factor curve",
         [&](auto pc) { return boost::make_shared<hc::BoundaryFuncPropertySolver>(pc, inner.solver, false); },
         Builder(), 0.0},
        {"function maps the value",
         [&](auto pc) { return boost::make_shared<hc::BoundaryFuncPropertySolver>(pc, inner.solver, false); },
         linearCurve({{0.0, 0.0}, {100.0, 200.0}}), 20.0},
        {"int/ext, no factor curve gives the internal value",
         [&](auto pc)
         { return boost::make_shared<hc::BoundaryIntExtPropPropertySolver>(pc, inner.solver, outer.solver); },
         Builder(), 10.0},
        {"int/ext, factor sampled at the external value",
         [&](auto pc)
         { return boost::make_shared<hc::BoundaryIntExtPropPropertySolver>(pc, inner.solver, outer.solver); },
         linearCurve({{-10.0, 0.0}, {0.0, 1.0}}), 10.0 - 14.0 * 0.6},
        {"proportional, no factor curve",
         [&](auto pc) { return boost::make_shared<hc::BoundaryPropPropertySolver>(pc, inner.solver); },
         Builder(), 0.0},
        {"proportional, factor of its own value",
         [&](auto pc) { return boost::make_shared<hc::BoundaryPropPropertySolver>(pc, inner.solver); },
         linearCurve({{0.0, 1.0}, {20.0, 3.0}}), 10.0 * 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Kept in a local through all calls below, since a solver whose precomputation has expired
        // may throw, as the curve solver does.
        const auto pc = factor(c.factor);
        const Ptr solver = c.make(pc);
        // The three forms agree here only because neither the inner solvers nor this
        // precomputation have space factors or average keys.
        EXPECT_NEAR(solver->solve(0.0), c.expected, 1e-12);
        EXPECT_NEAR(solver->solveAv(0.0), c.expected, 1e-12);
        EXPECT_NEAR(solver->solve(0.0, P3{1.0, 2.0, 0.0}), c.expected, 1e-12);
    }
}

TEST(BoundaryPropertySolversTest, FunctionSolverReadsTheAverageWhenAsked)
{
    CurveSolver inner = curveSolver(constantCurve(10.0));
    inner.pc->av_spline_builder = constantCurve(4.0);
    inner.pc->buildCurves();
    // The flag affects solveAv() of the inner solver, not solve(): with it still set, the last
    // check reads 10 from the main curve.
    inner.solver->use_av = true;
    // The factor curve is the identity, so the result shows directly which inner value was read:
    // the average 4 or the curve's 10.
    const auto pc = precomputationWith(Builder(), linearCurve({{0.0, 0.0}, {100.0, 100.0}}));
    EXPECT_DOUBLE_EQ(hc::BoundaryFuncPropertySolver(pc, inner.solver, true).solve(0.0), 4.0);
    EXPECT_DOUBLE_EQ(hc::BoundaryFuncPropertySolver(pc, inner.solver, false).solve(0.0), 10.0);
}

// solve(t, p) passes the point down to the inner solvers; solveAv(t, p) scales
// the time-only value by the solver's own factor only.
TEST(BoundaryPropertySolversTest, PointFormsDifferWhenAnInnerSolverHasSpaceFactors)
{
    CurveSolver inner = curveSolver(constantCurve(10.0));
    // The factor 1 + x belongs to the inner solver and is 2 at x = 1. The outer precomputation has
    // no factors, so solve() returns 10 * 2 = 20, while solveAv() scales the plain 10 by 1.
    inner.pc->pos_f_spline_builders.first = linearCurve({{0.0, 1.0}, {1.0, 2.0}});
    inner.pc->buildCurves();
    CurveSolver outer = curveSolver(constantCurve(0.0));
    const auto pc = precomputationWith();
    const hc::BoundaryIntExtPropPropertySolver solver(pc, inner.solver, outer.solver);
    const P3 p{1.0, 0.0, 0.0};
    EXPECT_DOUBLE_EQ(solver.solve(0.0, p), 20.0);
    EXPECT_DOUBLE_EQ(solver.solveAv(0.0, p), 10.0);
    EXPECT_DOUBLE_EQ(solver.solve(0.0, P2{1.0, 0.0}), 20.0);
}

TEST(BoundaryPropertySolversTest, HousesTemperature)
{
    CurveSolver external = curveSolver(constantCurve(5.0));
    const auto pc = precomputationWith();
    // One entry per month, January at index 0; a non-zero entry marks a heated month.
    std::vector<int> heating(12, 0);
    heating[1] = 1; // February
    const hc::BoundaryHousesTPropertySolver solver(pc, heating, 18.0, external.solver);

    struct MonthCase
    {
        double t;
        int month;
    };
    // Time wraps over a year of 365 days in both directions: -1 s falls in December, and day 770
    // is day 40 of the third year, in February. A month starts exactly at its bound, so day 31.0
    // is already February while 30.9 is still January.
    for (const MonthCase& c : std::vector<MonthCase>{{0.0, 0},
                                                     {365.0 * day, 0},
                                                     {-1.0, 11},
                                                     {30.9 * day, 0},
                                                     {31.0 * day, 1},
                                                     {364.5 * day, 11},
                                                     {2.0 * 365.0 * day + 40.0 * day, 1}})
    {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(solver.getMonth(c.t), c.month);
    }
    // Day 40 lies in heated February and gives 20. Day 100 lies in unheated April and gives the 18
    // passed to the constructor, as the external 5 is lower.
    EXPECT_EQ(solver.solve(40.0 * day), 20.0);
    EXPECT_EQ(solver.solve(100.0 * day), 18.0);
    // This overload takes the external temperature first and the time second; both are doubles, so
    // swapping them compiles. An external 25 above the 18 is returned as it is in an unheated
    // month.
    EXPECT_EQ(solver.solve(25.0, 100.0 * day), 25.0);
    EXPECT_EQ(solver.solve(-30.0, 40.0 * day), 20.0);
    EXPECT_EQ(solver.solve(100.0 * day, P3{0.0, 0.0, 0.0}), 18.0);

    // A list shorter than twelve months counts the missing months as unheated;
    // one longer is read for twelve months only.
    const hc::BoundaryHousesTPropertySolver shortList(pc, {0, 1}, 18.0, external.solver);
    EXPECT_EQ(shortList.solve(40.0 * day), 20.0);
    EXPECT_EQ(shortList.solve(340.0 * day), 18.0);
    const hc::BoundaryHousesTPropertySolver longList(pc, std::vector<int>(20, 1), 18.0, external.solver);
    EXPECT_EQ(longList.solve(340.0 * day), 20.0);
    // A default-constructed solver already has its month bounds, one more than there are months,
    // though it was given no heating list or inner solver.
    const hc::BoundaryHousesTPropertySolver fromArchive;
    EXPECT_EQ(fromArchive.month_ends.size(), 13u);
}

TEST(BoundaryPropertySolversTest, MoistureExcessOfTheHumidityClasses)
{
    struct Case
    {
        const char* type;
        double te;
        double dp;
    };
    // The excess is constant up to 0 degC and from 20 degC on, and linear between: storages at 10
    // give 270 - 170 * 10 / 20 = 185, low_populated_houses at 5 give 810 - 710 * 5 / 20 = 632.5.
    // Most classes end at 100, special_buildings at 200. Type names are case-sensitive, and an
    // unknown one gives 0 without an error.
    const std::vector<Case> cases = {
        {"storages", -5.0, 270.0},
        {"storages", 0.0, 270.0},
        {"storages", 10.0, 185.0},
        {"storages", 20.0, 100.0},
        {"storages", 30.0, 100.0},
        {"stores_offices", -1.0, 540.0},
        {"low_populated_houses", 5.0, 632.5},
        {"highly_populated_houses", 25.0, 100.0},
        {"special_buildings", -1.0, 1360.0},
        {"special_buildings", 10.0, 780.0},
        {"special_buildings", 21.0, 200.0},
        {"", 0.0, 0.0},
        {"Storages", 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.te));
        // Starts at a value no case expects, so that an expected 0 proves the function wrote its
        // output.
        double dp = -1.0;
        hc::BoundaryMaritimeHPropertySolver::deltaHumidity(c.type, c.te, dp);
        EXPECT_DOUBLE_EQ(dp, c.dp);
    }
}

TEST(BoundaryPropertySolversTest, MaritimeHumidityAndVapourPressure)
{
    const auto pc = precomputationWith();
    CurveSolver te = curveSolver(constantCurve(0.0));
    CurveSolver phie = curveSolver(constantCurve(0.9));
    CurveSolver ti = curveSolver(constantCurve(20.0));
    const hc::BoundaryMaritimeHPropertySolver houses(pc, te.solver, phie.solver, ti.solver,
                                                     "low_populated_houses");
    // (0.9 * 610.5 + 810) / psat(20 degC) = 1359.45 / 2336.95
    EXPECT_NEAR(houses.solve(0.0), 0.5817, 5e-5);
    EXPECT_NEAR(houses.solve(0.0, P3{1.0, 1.0, 0.0}), 0.5817, 5e-5);
    // The arguments are external temperature, external humidity and internal temperature. (610.5 +
    // 810) Pa is far above the saturation pressure at -20 degC, so the ratio has to be cut to 1.
    EXPECT_EQ(houses.solve(0.0, 1.0, -20.0), 1.0) << "capped at 1";
    // An unknown class adds no moisture excess, which leaves the external vapour pressure 549.45
    // Pa over pSat(20), about 0.235.
    const hc::BoundaryMaritimeHPropertySolver unknown(pc, te.solver, phie.solver, ti.solver, "sauna");
    EXPECT_NEAR(unknown.solve(0.0), 0.9 * 610.5 / hc::pSat(20.0), 1e-12);

    CurveSolver h = curveSolver(constantCurve(0.65));
    const hc::BoundaryPvPropertySolver pv(pc, ti.solver, h.solver);
    EXPECT_NEAR(pv.solve(0.0), 1519.0, 0.05);
}

TEST(BoundaryPropertySolversTest, MinimumSurfaceTemperatures)
{
    const auto pc = precomputationWith();
    CurveSolver t = curveSolver(constantCurve(20.0));
    CurveSolver h = curveSolver(constantCurve(0.65));
    CurveSolver dry = curveSolver(constantCurve(0.0));
    // About 1519 Pa. The dew variant takes the temperature at which this pressure saturates; the
    // mould variant first divides it by phi_sat, and 1519 / 0.8 = 1899 Pa gives a higher
    // temperature.
    const double pv = 0.65 * hc::pSat(20.0);

    struct Case
    {
        const char* name;
        Ptr solver;
        double expected;
    };
    // Two limits stand in for a temperature. lowest means the effect is ruled out, so no surface
    // is too cold; largest means no temperature could be computed, from zero vapour pressure or a
    // null inner solver. A null inner solver is therefore accepted and does not throw. A phi_sat
    // of 0 or below epsilon is replaced by 1 before the division, which gives the dew result.
    const std::vector<Case> cases = {
        {"dew", boost::make_shared<hc::BoundaryTisMinDewPropertySolver>(pc, t.solver, h.solver, true),
         hc::tSat(pv)},
        {"dew, no condensation possible",
         boost::make_shared<hc::BoundaryTisMinDewPropertySolver>(pc, t.solver, h.solver, false), lowest},
        {"dew, dry air",
         boost::make_shared<hc::BoundaryTisMinDewPropertySolver>(pc, t.solver, dry.solver, true), largest},
        {"dew, missing inner solver",
         boost::make_shared<hc::BoundaryTisMinDewPropertySolver>(pc, t.solver, nullptr, true), largest},
        {"mould 0.8",
         boost::make_shared<hc::BoundaryTisMinMoldPropertySolver>(pc, t.solver, h.solver, true, 0.8),
         hc::tSat(pv / 0.8)},
        {"mould, phi_sat 0 counts as 1",
         boost::make_shared<hc::BoundaryTisMinMoldPropertySolver>(pc, t.solver, h.solver, true, 0.0),
         hc::tSat(pv)},
        {"mould, phi_sat below epsilon",
         boost::make_shared<hc::BoundaryTisMinMoldPropertySolver>(pc, t.solver, h.solver, true, 1e-17),
         hc::tSat(pv)},
        {"mould, no mould possible",
         boost::make_shared<hc::BoundaryTisMinMoldPropertySolver>(pc, t.solver, h.solver, false, 0.8),
         lowest},
        {"mould, dry air",
         boost::make_shared<hc::BoundaryTisMinMoldPropertySolver>(pc, t.solver, dry.solver, true, 0.8),
         largest},
        {"mould, missing inner solver",
         boost::make_shared<hc::BoundaryTisMinMoldPropertySolver>(pc, nullptr, h.solver, true, 0.8), largest},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.solver->solve(0.0), c.expected);
        EXPECT_DOUBLE_EQ(c.solver->solve(0.0, P2{1.0, 2.0}), c.expected);
        EXPECT_DOUBLE_EQ(c.solver->solve(0.0, P3{1.0, 2.0, 3.0}), c.expected);
    }
}

TEST(BoundaryPropertySolversTest, ExpiredPrecomputationIsReported)
{
    CurveSolver s = curveSolver(constantCurve(1.0));
    // Drops the owning pointer while the solver lives on. Even spaceInvariant() needs the
    // precomputation, as it looks for the factor curves there.
    s.pc.reset();
    EXPECT_THROW(s.solver->solve(0.0), boost::bad_weak_ptr);
    EXPECT_THROW(s.solver->spaceInvariant(), boost::bad_weak_ptr);
}

} // namespace
} // namespace boundary_property_solvers_test

namespace boundary_coupling_formulas_test
{
namespace
{

namespace bs = ci::heat_conduction_2d::boundary_solver;

TEST(BoundaryCouplingFormulasTest, MinimumSurfaceTemperatureAndFactorEdgeCases)
{
    const double pvi = 1519.0;
    EXPECT_EQ(bs::minimumInternalSurfaceTemperature(pvi, 0.0),
              bs::minimumInternalSurfaceTemperature(pvi, 1.0))
        << "phi_sat 0 counts as 1, never as the pressure itself";
    EXPECT_EQ(bs::minimumInternalSurfaceTemperature(pvi, 1e-17),
              bs::minimumInternalSurfaceTemperature(pvi, 1.0));
    // Zero vapour pressure gives 0 here, unlike the property solvers, which return the largest
    // double for dry air.
    EXPECT_EQ(bs::minimumInternalSurfaceTemperature(0.0, 0.8), 0.0);
    EXPECT_DOUBLE_EQ(bs::minimumInternalSurfaceTemperature(pvi, 0.8),
                     ci::heat_conduction_2d::tSat(pvi / 0.8));

    struct Case
    {
        double ti, te, tiMin, f;
    };
    // For ti above te the factor is (tiMin - te) / (ti - te), cut at 1 but not at 0: tiMin 30
    // would give 1.5 and yields 1, while -5 yields -0.25. For equal temperatures the quotient
    // would divide by zero; the result is 1 for tiMin 12 above them and 0 for tiMin 10. With ti
    // below te the last case yields 0, although the quotient would be 1.4.
    for (const Case& c : std::vector<Case>{{20, 0, 10, 0.5},
                                           {20, 0, 30, 1.0},
                                           {20, 0, -5, -0.25},
                                           {10, 10, 12, 1.0},
                                           {10, 10, 10, 0.0},
                                           {5, 10, 3, 0.0}})
    {
        SCOPED_TRACE(c.tiMin);
        EXPECT_DOUBLE_EQ(bs::minimumTemperatureFactor(c.ti, c.te, c.tiMin), c.f);
    }
}

} // namespace
} // namespace boundary_coupling_formulas_test
