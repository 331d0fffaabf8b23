// Closed square cavity of four grey walls at fixed temperatures.
//
// Source: the net-radiation method for an enclosure of grey diffuse surfaces (Siegel & Howell,
// "Thermal Radiation Heat Transfer", enclosure theory; Modest, "Radiative Heat Transfer", ch. 5):
//   Σ_j [δ_ij/ε_j − F_ij·(1 − ε_j)/ε_j]·q_j = Σ_j F_ij·σ·(T_i⁴ − T_j⁴),
// with q_j the net flux density leaving wall j, and the analytic view factors of a square of side a
// (crossed strings): adjacent walls (2a − a√2)/(2a) = 1 − √2/2, opposite walls √2 − 1. This system is
// solved here by plain Gaussian elimination and compared with the radiosity solver, whose equations are
// written in radiosities rather than net fluxes. In a closed enclosure the net flows sum to zero.

#include "rad/solver.h"

#include "math/vec2.h"
#include "torviMKL.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{

using Vec = ci::math::vec2<double>;

// Every wall sees every other wall; nothing sees the surroundings (a closed system).
struct ClosedCavityVisibility
{
    int environment = 4;
    double operator()(int b, int a) const { return a == environment || b == environment ? 0.0 : 1.0; }
};

std::array<double, 4> netRadiationReference(const std::array<double, 4>& e, const std::array<double, 4>& T,
                                            double a)
{
    const double sigma = 5.670373e-8;
    const double adjacent = 1 - std::sqrt(2.0) / 2, opposite = std::sqrt(2.0) - 1;
    const auto F = [&](int i, int j) { return i == j ? 0.0 : ((i + 2) % 4 == j ? opposite : adjacent); };
    double m[4][5] = {};
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            m[i][j] = (i == j ? 1 / e[std::size_t(j)] : 0.0) -
                      F(i, j) * (1 - e[std::size_t(j)]) / e[std::size_t(j)];
            m[i][4] += F(i, j) * sigma * (std::pow(T[std::size_t(i)], 4) - std::pow(T[std::size_t(j)], 4));
        }
    }
    for (int k = 0; k < 4; ++k)
    {
        int pivot = k;
        for (int i = k + 1; i < 4; ++i)
            if (std::fabs(m[i][k]) > std::fabs(m[pivot][k]))
                pivot = i;
        for (int j = 0; j < 5; ++j)
            std::swap(m[k][j], m[pivot][j]);
        for (int i = k + 1; i < 4; ++i)
        {
            const double f = m[i][k] / m[k][k];
            for (int j = k; j < 5; ++j)
                m[i][j] -= f * m[k][j];
        }
    }
    std::array<double, 4> q{};
    for (int i = 3; i >= 0; --i)
    {
        double r = m[i][4];
        for (int j = i + 1; j < 4; ++j)
            r -= m[i][j] * q[std::size_t(j)];
        q[std::size_t(i)] = r / m[i][i];
    }
    for (double& v : q)
        v *= a; // flux density times the wall length
    return q;
}

TEST(RadiosityCavityValidationTest, ClosedSquareOfGreyWallsMatchesTheNetRadiationMethod)
{
    torviMKLLoad();
    using Solver = sim::rad::solver<double, Vec, ClosedCavityVisibility>;
    struct Case
    {
        double side;
        std::array<double, 4> emissivity;
        std::array<double, 4> temperature;
    };
    const Case cases[] = {
        {1.0, {0.9, 0.9, 0.9, 0.9}, {300, 280, 290, 310}},
        {0.02, {0.9, 0.2, 0.05, 0.7}, {293.15, 273.15, 283.15, 263.15}},
        {0.05, {0.5, 0.85, 0.3, 0.95}, {320, 250, 300, 260}},
    };
    for (const Case& c : cases)
    {
        const double a = c.side, h = a / 2;
        // Bottom, right, top, left; normals into the cavity.
        std::vector<Solver::surface_t> s = {
            {Vec(h, 0), Vec(0, 1), a, c.emissivity[0]},
            {Vec(a, h), Vec(-1, 0), a, c.emissivity[1]},
            {Vec(h, a), Vec(0, -1), a, c.emissivity[2]},
            {Vec(0, h), Vec(1, 0), a, c.emissivity[3]},
            {Vec(0, 0), Vec(0, 0), 0.0, 1.0},
        };
        const std::vector<double> T = {c.temperature[0], c.temperature[1], c.temperature[2], c.temperature[3],
                                       400.0};
        std::vector<double> q;
        ASSERT_TRUE(Solver().solve(s, T, ClosedCavityVisibility(), q));
        const auto reference = netRadiationReference(c.emissivity, c.temperature, a);
        double sum = 0;
        for (std::size_t i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(q[i], reference[i], 1e-9) << "wall " << i << ", side " << a;
            sum += q[i];
        }
        EXPECT_NEAR(sum, 0.0, 1e-9);
        EXPECT_EQ(q[4], 0.0) << "the surroundings take no part in a closed cavity";
    }
}

} // namespace
