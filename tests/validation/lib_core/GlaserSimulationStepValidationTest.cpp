// Source: EN ISO 13788:2012, clause 7 (interstitial condensation by the Glaser method) and its annex
// on the saturation vapour pressure. Hand computation of one period for a timber-frame wall with a
// vapour-tight sheathing on the cold side.
//
// Wall, inside to outside: Rsi 0.13 m²K/W; gypsum board 12.5 mm (λ 0.25 W/(m·K), μ 10); mineral
// wool 100 mm (λ 0.04, μ 1); OSB 15 mm (λ 0.13, μ 200); Rse 0.04 m²K/W. Inside 20 °C, outside −5 °C
// and 320 Pa. The steady temperatures are linear in each layer: θ(x) = θi − q·R(x) with
// q = (θi − θe)/R_T. The run samples each layer at evenly spaced points (here 3, 6 and 4 points),
// and the balance works on one sub-layer per sample interval, each with the equivalent air-layer
// thickness s_d = μ·d of its share of the layer, between zero-thickness surface layers.
//
// The standard's method: the vapour pressure is a straight line over s_d from the inside to the
// outside air; where it would exceed p_sat(θ) at an interface, the line is redrawn through p_sat of
// that interface and condensate accumulates there at
//   g_c = δ0·[(p_e − p_sat,c)/(s_T − s_c) − (p_sat,c − p_i)/s_c],  δ0 = 2·10⁻¹⁰ kg/(m·s·Pa),
// over the period t: M_c = g_c·t. With p_i = 400 Pa the straight line stays below saturation
// everywhere (no condensate). With p_i = 600 Pa it exceeds saturation at the wool/OSB interface
// (s_c = 0.225 m of s_T = 3.225 m), and the two redrawn lines touch the saturation curve nowhere
// else (checked below against the hand values), so all condensate of the month forms there.

#include "GlaserSimulationStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace glaser_step_validation
{

namespace hc = ci::heat_conduction_2d;

// p_sat (Pa) of θ (°C) over water from 0 °C up and over ice below.
double saturation(double theta)
{
    return theta >= 0.0 ? 610.5 * std::exp(17.269 * theta / (237.3 + theta))
                        : 610.5 * std::exp(21.875 * theta / (265.5 + theta));
}

struct Layer
{
    double d, lambda, mu;
    int intervals;
};

const Layer kLayers[] = {{0.0125, 0.25, 10.0, 2}, {0.10, 0.04, 1.0, 5}, {0.015, 0.13, 200.0, 3}};
constexpr double kRsi = 0.13, kRse = 0.04, kInside = 20.0, kOutside = -5.0, kOutsidePressure = 320.0;
constexpr double kMonth = 30.0 * 86400.0;
constexpr double kDelta0 = 2e-10;

struct Hand
{
    std::vector<std::vector<double>> samples; // per record layer
    std::vector<double> profile;              // per point: θ
    std::vector<double> sd;                   // per point: cumulative s_d
};

Hand handProfile()
{
    double resistance = kRsi + kRse;
    for (const Layer& l : kLayers)
        resistance += l.d / l.lambda;
    const double q = (kInside - kOutside) / resistance;

    Hand h;
    h.samples.emplace_back();
    h.profile = {kInside};
    h.sd = {0.0, 0.0};
    double theta = kInside - q * kRsi;
    for (std::size_t j = 0; j < 3; ++j)
    {
        const Layer& l = kLayers[j];
        std::vector<double> points;
        for (int i = 0; i <= l.intervals; ++i)
            points.push_back(theta - q * (l.d / l.lambda) * i / l.intervals);
        h.profile.insert(h.profile.end(), points.begin(), j < 2 ? points.end() - 1 : points.end());
        for (int i = 0; i < l.intervals; ++i)
            h.sd.push_back(h.sd.back() + l.mu * l.d / l.intervals);
        theta = points.back();
        h.samples.push_back(points);
    }
    h.samples.emplace_back();
    h.profile.push_back(kOutside);
    h.sd.push_back(h.sd.back());
    return h;
}

hc::SectionElementResultsInputGlaserSimulation wallRecord()
{
    hc::SectionElementResultsInputGlaserSimulation r;
    r.start_boundary = 0;
    r.end_boundary = 1;
    r.thicknesses = {0.0, 0.0125, 0.10, 0.015, 0.0};
    r.original_thicknesses = r.thicknesses;
    r.vapour_diffusions = {0.0, 10.0, 1.0, 200.0, 0.0};
    r.materials.assign(5, hc::Material());
    r.materials_params.assign(5, ci::ParameterMap());
    r.start_time = 0.0;
    r.end_time = kMonth;
    return r;
}

hc::SectionElementResultsInputGlaserSimulation oneMonth(const Hand& h, double insidePressure)
{
    hc::SectionElementResultsInputGlaserSimulation r = wallRecord();
    hc::GlaserStepClimate climate;
    climate.insideTemperature = kInside;
    climate.outsideTemperature = kOutside;
    climate.insidePressure = insidePressure;
    climate.outsidePressure = kOutsidePressure;
    hc::advanceGlaserSimulation(r, h.samples, climate, false, 0.0);
    return r;
}

void expectRelative(double actual, double expected, double tolerance, const char* what, std::size_t i)
{
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected) + 1e-12) << what << " at point " << i;
}

TEST(GlaserSimulationStepValidationTest, TheRebuiltProfileMatchesTheHandTemperaturesAndAirLayers)
{
    const Hand h = handProfile();
    ASSERT_EQ(h.profile.size(), 13u);
    const auto r = oneMonth(h, 400.0);
    ASSERT_EQ(r.temperatures.size(), 1u);
    ASSERT_EQ(r.temperatures[0].size(), h.profile.size());
    ASSERT_EQ(r.widths.size(), h.sd.size());
    for (std::size_t i = 0; i < h.profile.size(); ++i)
    {
        expectRelative(r.temperatures[0][i], h.profile[i], 1e-12, "temperature", i);
        expectRelative(r.pressures[0][i], saturation(h.profile[i]), 1e-12, "saturation pressure", i);
        expectRelative(r.widths[i], h.sd[i], 1e-12, "s_d", i);
    }
    EXPECT_NEAR(r.widths.back(), 0.0125 * 10 + 0.1 * 1 + 0.015 * 200, 1e-12);
}

TEST(GlaserSimulationStepValidationTest, DryInsideAirGivesTheStraightPressureLineAndNoCondensate)
{
    const Hand h = handProfile();
    const double pi = 400.0;
    const double total = h.sd.back();
    // Precondition of the hand case: the straight line stays below saturation everywhere.
    for (std::size_t i = 1; i + 1 < h.profile.size(); ++i)
        ASSERT_LT(pi + (kOutsidePressure - pi) * h.sd[i] / total, saturation(h.profile[i])) << i;

    const auto r = oneMonth(h, pi);
    for (std::size_t i = 0; i < h.profile.size(); ++i)
    {
        expectRelative(r.intersected_pressures[0][i], pi + (kOutsidePressure - pi) * h.sd[i] / total, 1e-12,
                       "vapour pressure", i);
        EXPECT_EQ(r.humidity_content[0][i], 0.0) << i;
    }
    EXPECT_EQ(r.total_condensation, 0.0);
    EXPECT_EQ(r.result_type, "no_condensation");
    EXPECT_DOUBLE_EQ(r.end_time, kMonth);
}

TEST(GlaserSimulationStepValidationTest, MoistInsideAirCondensesAtTheSheathingAsTheStandardComputes)
{
    const Hand h = handProfile();
    const double pi = 600.0;
    const std::size_t c = 8; // the wool/OSB interface
    const double total = h.sd.back();
    const double sc = h.sd[c];
    const double psc = saturation(h.profile[c]);
    ASSERT_NEAR(sc, 0.225, 1e-12);
    // Preconditions of the hand case: the straight line exceeds saturation at c, and the redrawn
    // lines through p_sat,c stay below saturation everywhere else.
    ASSERT_GT(pi + (kOutsidePressure - pi) * sc / total, psc);
    std::vector<double> line(h.profile.size());
    for (std::size_t i = 0; i < h.profile.size(); ++i)
    {
        line[i] = i <= c ? pi + (psc - pi) * h.sd[i] / sc
                         : psc + (kOutsidePressure - psc) * (h.sd[i] - sc) / (total - sc);
        if (i > 0 && i + 1 < h.profile.size() && i != c)
        {
            ASSERT_LT(line[i], saturation(h.profile[i])) << i;
        }
    }
    const double rate = kDelta0 * ((kOutsidePressure - psc) / (total - sc) - (psc - pi) / sc);
    const double condensate = rate * kMonth;
    ASSERT_GT(condensate, 0.3); // about 0.32 kg/m² in the month

    const auto r = oneMonth(h, pi);
    for (std::size_t i = 0; i < h.profile.size(); ++i)
    {
        expectRelative(r.intersected_pressures[0][i], line[i], 1e-12, "vapour pressure", i);
        expectRelative(r.humidity_content[0][i], i == c ? condensate : 0.0, 1e-12, "condensate", i);
        expectRelative(r.humidity_produced[0][i], i == c ? condensate : 0.0, 1e-12, "condensed", i);
    }
    expectRelative(r.total_condensation, condensate, 1e-12, "total", c);
    expectRelative(r.maximum_condensation, condensate, 1e-12, "maximum", c);
    expectRelative(r.per_step_humidity_content_positive[0], condensate, 1e-12, "produced in the step", c);
    EXPECT_EQ(r.per_step_humidity_content_negative[0], 0.0);
    EXPECT_EQ(r.result_type, "condensation");
    EXPECT_EQ(r.result, L"Structure with residual interstitial condensation: test not passed.");
}

} // namespace glaser_step_validation
