// The radiosity solver: crossed-strings view factors weighted by visibility, the choice between the
// grey and the black net-flow formula, and a dense solve that reports failure.

#include "MathLibrary.h"
#include "rad/solver.h"

#include "math/vec2.h"
#include "torviMKL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using Vec = ci::math::vec2<double>;

// Answers a fixed visibility and counts the queries.
struct CountingVisibility
{
    double value = 1.0;
    mutable int calls = 0;
    double operator()(int, int) const
    {
        ++calls;
        return value;
    }
};

using Solver = sim::rad::solver<double, Vec, CountingVisibility>;
using Surface = Solver::surface_t;

Surface strip(Vec center, Vec normal, double length = 1.0, double emissivity = 0.9)
{
    return Surface{center, normal, length, emissivity};
}

Surface environment()
{
    return Surface{Vec(0, 0), Vec(0, 0), 0.0, 1.0};
}

TEST(RadiositySolverTest, FacingUnitStripsOneMetreApartSeeRootTwoMinusOne)
{
    const std::vector<Surface> s = {strip(Vec(0.5, 0), Vec(0, 1)), strip(Vec(0.5, 1), Vec(0, -1))};
    CountingVisibility vis;
    std::vector<double> F;
    Solver::view_factors(s, vis, F);
    // Column-major: the factor from b to a is F[a·n + b].
    EXPECT_NEAR(F[1 * 2 + 0], std::sqrt(2.0) - 1, 1e-15);
    EXPECT_NEAR(F[0 * 2 + 1], std::sqrt(2.0) - 1, 1e-15);
    EXPECT_EQ(F[0], 0.0);
    EXPECT_EQ(F[3], 0.0);

    vis.value = 0.0; // a blocked line of sight
    Solver::view_factors(s, vis, F);
    EXPECT_EQ(F[1], 0.0);
    EXPECT_EQ(F[2], 0.0);
}

TEST(RadiositySolverTest, SurfacesFacingAwayExchangeNothingWithoutAskingForVisibility)
{
    struct Case
    {
        const char* name;
        Vec normal0, normal1;
    };
    const Case cases[] = {
        {"both away", Vec(0, -1), Vec(0, 1)},
        {"first away", Vec(0, -1), Vec(0, -1)},
        {"second away", Vec(0, 1), Vec(0, 1)},
    };
    for (const Case& c : cases)
    {
        const std::vector<Surface> s = {strip(Vec(0.5, 0), c.normal0), strip(Vec(0.5, 1), c.normal1)};
        CountingVisibility vis;
        std::vector<double> F;
        Solver::view_factors(s, vis, F);
        EXPECT_EQ(F[1], 0.0) << c.name;
        EXPECT_EQ(F[2], 0.0) << c.name;
        EXPECT_EQ(vis.calls, 0) << c.name;
    }
}

TEST(RadiositySolverTest, TheSurroundingsTakeTheVisibilityAsViewFactor)
{
    const std::vector<Surface> s = {strip(Vec(0.5, 0), Vec(0, 1)), environment()};
    CountingVisibility vis;
    vis.value = 0.6;
    std::vector<double> F;
    Solver::view_factors(s, vis, F);
    EXPECT_EQ(F[1 * 2 + 0], 0.6) << "strip to surroundings";
    EXPECT_EQ(F[0 * 2 + 1], 0.6) << "surroundings to strip";
}

// Replaces the math library's dense solve for one test: writes fixed radiosities, or fails.
struct DenseSolveSubstitute
{
    static inline std::vector<double> radiosities;
    static inline int info = 0;
    static inline int calls = 0;
    static void solve(const int* n, const int*, double*, const int*, int*, double* b, const int*, int* out)
    {
        ++calls;
        if (info == 0)
            for (int k = 0; k < *n; ++k)
                b[k] = radiosities[std::size_t(k)];
        *out = info;
    }

    DenseSolveSubstitute(std::vector<double> j, int result)
    {
        sim2_test::load_math_library();
        original = dgesv;
        radiosities = std::move(j);
        info = result;
        calls = 0;
        dgesv = &solve;
    }
    ~DenseSolveSubstitute() { dgesv = original; }
    torvi::DgesvFn* original = nullptr;
};

TEST(RadiositySolverTest, EmissivityOfOneLessTwoUlpsIsStillBlackAndOneUlpMoreIsGrey)
{
    // With the radiosities fixed, the two net-flow formulas give plainly different values:
    // grey (σT⁴ − J)·L·ε/(1 − ε), black L·(ε·σT⁴ − Σ F·ε·J).
    const double T = 300.0, sigmaT4 = sim::rad::stefan_boltzmann * std::pow(T, 4);
    const double J0 = sigmaT4 - 1e-14, J1 = 200.0;
    const double F01 = std::sqrt(2.0) - 1;
    struct Case
    {
        double emissivity;
        bool black;
    };
    const Case cases[] = {{1.0, true}, {0.9999999999999998, true}, {0.9999999999999997, false}};
    for (const Case& c : cases)
    {
        const std::vector<Surface> s = {strip(Vec(0.5, 0), Vec(0, 1), 1.0, c.emissivity),
                                        strip(Vec(0.5, 1), Vec(0, -1), 1.0, 0.5)};
        DenseSolveSubstitute substitute({J0, J1}, 0);
        std::vector<double> q;
        ASSERT_TRUE(Solver().solve(s, {T, 250.0}, CountingVisibility(), q));
        ASSERT_EQ(DenseSolveSubstitute::calls, 1);
        const double e = c.emissivity;
        const double expected = c.black ? 1.0 * (e * sigmaT4 - F01 * e * J1) : (sigmaT4 - J0) * e / (1 - e);
        EXPECT_NEAR(q[0], expected, 1e-9 * std::fabs(expected)) << "emissivity " << e;
    }
}

TEST(RadiositySolverTest, AFailedDenseSolveGivesNoFlowsAndSaysSo)
{
    const std::vector<Surface> s = {strip(Vec(0.5, 0), Vec(0, 1)), strip(Vec(0.5, 1), Vec(0, -1)),
                                    environment()};
    DenseSolveSubstitute substitute({}, 2);
    std::vector<double> q = {7.0};
    testing::internal::CaptureStdout();
    const bool solved = Solver().solve(s, {300.0, 280.0, 290.0}, CountingVisibility(), q);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(solved);
    EXPECT_EQ(out, "Matrix inversion error!\n");
    EXPECT_EQ(q, std::vector<double>(3, 0.0));
}

TEST(RadiositySolverTest, BlackFacingStripsLoseWhatTheyEmitLessWhatTheyReceive)
{
    // Black surfaces have J = σT⁴; with the surroundings closed off each strip loses its emission and
    // absorbs the share F01 = √2 − 1 of the other's: q0 = L·(σT0⁴ − F01·σT1⁴).
    sim2_test::load_math_library();
    struct ClosedVisibility
    {
        double operator()(int b, int a) const { return a == 2 || b == 2 ? 0.0 : 1.0; }
    };
    using BlackSolver = sim::rad::solver<double, Vec, ClosedVisibility>;
    const std::vector<BlackSolver::surface_t> s = {{Vec(0.5, 0), Vec(0, 1), 1.0, 1.0},
                                                   {Vec(0.5, 1), Vec(0, -1), 1.0, 1.0},
                                                   {Vec(0, 0), Vec(0, 0), 0.0, 1.0}};
    std::vector<double> q;
    ASSERT_TRUE(BlackSolver().solve(s, {320.0, 280.0, 300.0}, ClosedVisibility(), q));
    const double sigma = sim::rad::stefan_boltzmann, F01 = std::sqrt(2.0) - 1;
    EXPECT_NEAR(q[0], sigma * std::pow(320.0, 4) - F01 * sigma * std::pow(280.0, 4), 1e-10);
    EXPECT_NEAR(q[1], sigma * std::pow(280.0, 4) - F01 * sigma * std::pow(320.0, 4), 1e-10);
    EXPECT_EQ(q[2], 0.0);
}

// Two grey strips of an open system at right angles, as a frame's face beside a glazing: what
// neither sees of the other nor of the open surroundings (the rays the visibility found blocked by a
// surface outside the exchange) must still exchange with the surroundings.
struct BlockedOpenView
{
    double open = 0.3; // the rays' share to the surroundings
    double operator()(int b, int a) const { return a == 2 || b == 2 ? open : 1.0; }
};
using OpenSolver = sim::rad::solver<double, Vec, BlockedOpenView>;

std::vector<OpenSolver::surface_t> cornerStrips()
{
    // A horizontal strip facing up and a vertical one facing right, meeting at the origin.
    return {{Vec(0.5, 0), Vec(0, 1), 1.0, 0.9}, {Vec(0, 0.5), Vec(1, 0), 1.0, 0.8}, {Vec(0, 0), Vec(0, 0), 0.0, 1.0}};
}

TEST(RadiositySolverTest, AnOpenSystemGivesTheSurroundingsTheRestOfEachView)
{
    const auto s = cornerStrips();
    std::vector<double> F;
    OpenSolver::view_factors(s, BlockedOpenView(), F, false);
    const double between = 1 - std::sqrt(2.0) / 2; // crossed strings of two unit strips at right angles
    EXPECT_NEAR(F[1 * 3 + 0], between, 1e-15);
    EXPECT_EQ(F[2 * 3 + 0], 0.3) << "without the rule the rays' share stands";

    OpenSolver::view_factors(s, BlockedOpenView(), F, true);
    for (int b = 0; b < 2; ++b)
    {
        EXPECT_NEAR(F[0 * 3 + b] + F[1 * 3 + b] + F[2 * 3 + b], 1.0, 1e-15) << "surface " << b;
        EXPECT_NEAR(F[2 * 3 + b], 1 - between, 1e-15) << "surface " << b;
    }

    // A surface whose factors to the others already exceed 1 gives the surroundings nothing.
    const std::vector<OpenSolver::surface_t> near = {{Vec(0.5, 0), Vec(0, 1), 1.0, 0.9},
                                                     {Vec(0.5, 1e-3), Vec(0, -1), 1.0, 0.9},
                                                     {Vec(0.5, 2e-3), Vec(0, -1), 1.0, 0.9},
                                                     {Vec(0, 0), Vec(0, 0), 0.0, 1.0}};
    OpenSolver::view_factors(near, BlockedOpenView(), F, true);
    EXPECT_EQ(F[3 * 4 + 0], 0.0);
}

TEST(RadiositySolverTest, AnOpenSystemConservesEnergyWhateverItsSurfacesCannotSee)
{
    sim2_test::load_math_library();
    const auto s = cornerStrips();
    const double sigma = sim::rad::stefan_boltzmann;

    // Everything at one temperature: no surface may gain or lose anything (before the rule, each strip
    // lost the share of its view blocked by the surface outside the exchange to 0 K).
    std::vector<double> q;
    ASSERT_TRUE(OpenSolver(true).solve(s, {294.15, 294.15, 294.15}, BlockedOpenView(), q));
    const double emitted = 0.9 * sigma * std::pow(294.15, 4);
    for (int i = 0; i < 2; ++i)
        EXPECT_LT(std::fabs(q[std::size_t(i)]), 1e-9 * emitted) << "surface " << i;
    ASSERT_TRUE(OpenSolver(false).solve(s, {294.15, 294.15, 294.15}, BlockedOpenView(), q));
    EXPECT_GT(q[0], 0.1 * emitted) << "the fault this rule mends";

    // Different temperatures: what the strips lose in all is what the surroundings gain. With the
    // radiosity J of each grey strip from its net flow, J = σT⁴ − q(1 − ε)/(εL), the surroundings
    // absorb Σ L·F(i→surroundings)·(J_i − σT_env⁴).
    const std::vector<double> temperatures = {300.0, 280.0, 293.15};
    ASSERT_TRUE(OpenSolver(true).solve(s, temperatures, BlockedOpenView(), q));
    std::vector<double> F;
    OpenSolver::view_factors(s, BlockedOpenView(), F, true);
    const double environment = sigma * std::pow(temperatures[2], 4);
    double lost = 0, gained = 0, absorbed = 0;
    for (std::size_t i = 0; i < 2; ++i)
    {
        const double e = s[i].emissivity, L = s[i].length;
        const double J = sigma * std::pow(temperatures[i], 4) - q[i] * (1 - e) / (e * L);
        lost += q[i];
        gained += L * F[2 * 3 + i] * (J - environment);
        absorbed += L * e * (sigma * std::pow(temperatures[i], 4) - q[i] / (e * L)) ;
    }
    EXPECT_LT(std::fabs(lost - gained), 1e-6 * absorbed);
}

} // namespace
