// The curve-building steps of the boundary solver: fixed, per-month and user
// curves, function solvers, position factors and monthly averages.

#include "heat_conduction_2d/simulation_data_2/BoundaryCurvePropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include "BoundarySolverTestCurves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace boundary_curve_building_test
{
using namespace boundary_solver_test;
namespace
{

namespace hc = ci::heat_conduction_2d;
using BS = hc::BoundarySolver;
using Ptr = hc::BoundaryPropertySolver::Ptr;
using P3 = hc::BoundaryPropertySolver::Point3;
// Times are in seconds. The year has 365 days, without a leap day, which is also the last entry of
// the months table.
constexpr double day = 86400.0;
constexpr double year = 365.0 * day;

// The precomputation must exist before a build step gets it, since the step takes the shared
// pointer by value and can only fill the object behind it. The solver starts null and is set by
// the step through a reference.
struct Entry
{
    boost::shared_ptr<PropertyPrecomputation> pc = boost::make_shared<PropertyPrecomputation>();
    Ptr solver;
};

using Init = void (*)(const ci::ParameterMap&, const std::string&, BS::PropertyPrecomputationPtr, Ptr&);

// Runs the two steps in their required order: init chooses the solver for the property, then
// endBuildingPrecomputation completes the entry with the same name. The result keeps solver and
// precomputation together, so tests can look at both.
Entry built(Init init, const ci::ParameterMap& boundary, const std::string& name)
{
    Entry e;
    init(boundary, name, e.pc, e.solver);
    BS::endBuildingPrecomputation(boundary, name, e.pc, e.solver);
    return e;
}

TEST(BoundaryCurveBuildingTest, MonthsTable)
{
    // The leading -1 shows that the call appends and does not clear. The 13 entries after it are
    // the starts of the twelve months and the end of the year: 31 days give 2678400, 59 days give
    // 5097600.
    std::vector<double> seconds{-1.0};
    BS::getMonthsSeconds(seconds);
    const std::vector<double> expected = {-1.0,       0.0,        2678400.0,  5097600.0,  7776000.0,
                                          10368000.0, 13046400.0, 15638400.0, 18316800.0, 20995200.0,
                                          23587200.0, 26265600.0, 28857600.0, 31536000.0};
    EXPECT_EQ(seconds, expected);
    std::vector<std::wstring> names;
    BS::getMonthsName(names);
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names.front(), L"January");
    EXPECT_EQ(names.back(), L"December");
}

TEST(BoundaryCurveBuildingTest, FixedValue)
{
    // A missing key reads as 0 at each tested time. In the other entry the value is stored as an
    // int and still has to be read as 20.
    const Entry absent = built(&BS::initFixedPropertyPrecomputation, {}, "air_temperature");
    const Entry fixed =
        built(&BS::initFixedPropertyPrecomputation, {{"air_temperature", 20}}, "air_temperature");
    for (const double t : {-day, 0.0, 100.0 * day, 2.0 * year})
    {
        EXPECT_EQ(absent.solver->solve(t), 0.0);
        EXPECT_EQ(fixed.solver->solve(t), 20.0);
    }
}

TEST(BoundaryCurveBuildingTest, PerMonthValues)
{
    std::vector<float> months;
    // Gives -5, -3 and so on up to 17. The values differ from month to month and are whole numbers
    // that float holds exactly, so the comparisons below need no tolerance.
    for (int i = 0; i < 12; ++i)
        months.push_back(static_cast<float>(i * 2 - 5));
    const Entry e =
        built(&BS::initPerMonthPropertyPrecomputation, {{"temperature_per_month", months}}, "temperature");
    const std::vector<double>& table = BS::monthsTime();
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(e.solver->solve(table[i]), months[i]) << i;
    // One year after the start the curve is back at January's value, not at an extension of
    // December's.
    EXPECT_EQ(e.solver->solve(year), months[0]);
    // Shifting by a year in either direction gives the same value, so times before 0 are valid as
    // well. The tolerance covers rounding in the shifted time.
    for (const double t : {10.0 * day, 200.5 * day, 364.0 * day})
    {
        EXPECT_NEAR(e.solver->solve(t + year), e.solver->solve(t), 1e-9);
        EXPECT_NEAR(e.solver->solve(t - year), e.solver->solve(t), 1e-9);
    }

    const Entry doubles = built(&BS::initPerMonthPropertyPrecomputation,
                                {{"temperature_per_month", std::vector<double>(12, 4.0)}}, "temperature");
    EXPECT_EQ(doubles.solver->solve(40.0 * day), 0.0) << "only floats are read";
    // Two entries only: the start of February reads 6, and the start of June, which has no entry,
    // reads 0 and does not repeat the last value.
    const Entry shortTable =
        built(&BS::initPerMonthPropertyPrecomputation,
              {{"temperature_per_month", std::vector<float>{3.0f, 6.0f}}}, "temperature");
    EXPECT_EQ(shortTable.solver->solve(table[1]), 6.0);
    EXPECT_EQ(shortTable.solver->solve(table[5]), 0.0) << "missing months read 0";
}

TEST(BoundaryCurveBuildingTest, UserCurveWithMonthlyAverages)
{
    // Rises by one per day from 10 on day 5 to 30 on day 25, so day 15 reads 20. Outside these
    // days the curve keeps its end values, which the averages below depend on.
    Builder january = linearCurve({{5.0 * day, 10.0}, {25.0 * day, 30.0}});
    const ci::ParameterMap boundary{{"flow_rate_curve", january}, {"flow_rate_curve_use_av", 1}};
    const Entry e = built(&BS::initCurvePropertyPrecomputation, boundary, "flow_rate");
    const auto curve = boost::dynamic_pointer_cast<hc::BoundaryCurvePropertySolver>(e.solver);
    ASSERT_TRUE(curve);
    EXPECT_TRUE(curve->use_av);
    EXPECT_NEAR(e.solver->solve(15.0 * day), 20.0, 1e-6);
    ASSERT_EQ(e.pc->av_spline_builder.keys.size(), 13u);
    // Around day 0 the constant pre-infinity holds 10 for the 15 days before:
    // 60 samples of 10, then 20 samples of 10 (days 0 to 5) and 40 samples
    // rising from 10 to 20 (days 5 to 15, one every 6 hours).
    double rising = 0.0;
    // The 40 samples sum to 595, so the first average is (800 + 595) / 120 = 11.625.
    for (int s = 0; s < 40; ++s)
        rising += 10.0 + s * 0.25;
    EXPECT_NEAR(e.pc->av_spline_builder.keys[0].value, (80 * 10.0 + rising) / 120.0, 1e-6);
    // The last average belongs to the end of the year, long after day 25, where the curve stays at
    // 30.
    EXPECT_NEAR(e.pc->av_spline_builder.keys[12].value, 30.0, 1e-12);
    EXPECT_NEAR(e.solver->solveAv(0.0), e.pc->av_spline_builder.keys[0].value, 1e-12);

    const Entry noAverages =
        built(&BS::initCurvePropertyPrecomputation, {{"flow_rate_curve", january}}, "flow_rate");
    EXPECT_TRUE(noAverages.pc->av_spline_builder.keys.empty());
    // A number where a curve is expected gives a solver that reads 0, not an error and not the
    // number.
    const Entry missing =
        built(&BS::initCurvePropertyPrecomputation, {{"flow_rate_curve", 3.0}}, "flow_rate");
    EXPECT_EQ(missing.solver->solve(15.0 * day), 0.0);
}

TEST(BoundaryCurveBuildingTest, FunctionOfAnotherProperty)
{
    Entry inner;
    // A source that is 0 at all times, so the function's result depends on its own points alone.
    const Entry source = built(&BS::initFixedPropertyPrecomputation, {{"t", 0.0}}, "t");
    Entry f;
    BS::createFuncPropertySolver(f.pc, source.solver,
                                 {{-20.0, 20.0}, {10.0, 20.0}, {20.0, 25.0}, {30.0, 25.0}}, f.solver, false);
    BS::endBuildingPrecomputation({}, "t", f.pc, f.solver);
    // Sampled directly to check the shape: linear between the points, so 15 gives 22.5, and
    // constant beyond the first and last point.
    const auto& factor = f.pc->factor_spline;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{-50.0, 20.0},
                                                                     {0.0, 20.0},
                                                                     {10.0, 20.0},
                                                                     {15.0, 22.5},
                                                                     {20.0, 25.0},
                                                                     {25.0, 25.0},
                                                                     {100.0, 25.0}})
        EXPECT_DOUBLE_EQ(factor.sample(x), y) << x;
    // The time goes to the source, and its answer, 0, is then looked up in the curve, which gives
    // 20.
    EXPECT_DOUBLE_EQ(f.solver->solve(0.0), 20.0);
}

TEST(BoundaryCurveBuildingTest, PositionFactorsFollowThePropertyName)
{
    ci::ParameterMap boundary{{"air_temperature", 10.0},
                              {"temperature_x_factor", linearCurve({{0.0, 1.0}, {1.0, 2.0}})},
                              {"temperature_y_factor", 3.0}};
    Entry e;
    // The two steps get different names here, which is why the helper above is not used: the value
    // is read under "air_temperature", the factors under "temperature".
    BS::initFixedPropertyPrecomputation(boundary, "air_temperature", e.pc, e.solver);
    BS::endBuildingPrecomputation(boundary, "temperature", e.pc, e.solver);
    // The x factor at 0.5 is 1.5, so 10 becomes 15. The y position of 7 has no effect, since no
    // curve stands behind the y factor.
    EXPECT_DOUBLE_EQ(e.solver->solve(0.0, P3{0.5, 7.0, 0.0}), 15.0);
    EXPECT_TRUE(e.pc->pos_f_spline_builders.second.keys.empty()) << "a plain number is no factor";
    // One position factor is enough to make the solver depend on the place, so a caller may not
    // reuse one value for the whole boundary.
    EXPECT_FALSE(e.solver->spaceInvariant());
}

} // namespace
} // namespace boundary_curve_building_test
