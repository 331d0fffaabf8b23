// Periodic thermal characteristics of plane walls through the program's default scripts, headless,
// against the matrix method of EN ISO 13786 (clause 6: layer and surface-resistance transfer
// matrices, periodic penetration depth δ = sqrt(λT/(πρc)); clause 7: Y11 = −Z11/Z12,
// Y22 = −Z22/Z12, |Y12| = 1/|Z12| with the decrement factor f = |Y12|/U and the time shift
// Δt = T/(2π)·arg(Y12), κ1 = T/(2π)·|(Z11 − 1)/Z12|, κ2 = T/(2π)·|(Z22 − 1)/Z12|), computed in
// PlaneLayersPeriodicReference.h from the layer properties stated below (dense concrete and
// expanded polystyrene with the values of EN ISO 10456, table 3) and the surface resistances of
// EN ISO 6946 for horizontal heat flow. For plane layers the standard's method is exact for the
// sinusoidal periodic regime, which the transient runs reach numerically: the characteristics
// must agree within 2 % and the time shift within 0.1 h.

#include "../../app/DefaultScriptsTestSupport.h"
#include "../../app/PeriodicLagRun.h"
#include "../../app/PeriodicWallDocument.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/DynamicLagResults.h"

#include "SimulationDataInst.h"
#include "SimulationResultInst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

using ci::heat_conduction_2d::DynamicLagResults;

constexpr double kPeriodDay = 86400.0;

struct PeriodicCase
{
    const char* name;
    std::vector<PeriodicWall::Layer> layers;
};

std::vector<PeriodicCase> periodicCases()
{
    return {{"concrete 0.2 m", {concreteLayer(0.2)}},
            {"concrete 0.2 m + EPS 0.1 m", {concreteLayer(0.2), insulationLayer(0.1)}}};
}

std::vector<std::string> simulationKeys(const ci::ParameterMap& outputs)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : outputs)
        if (key.rfind("simulation_", 0) == 0)
            keys.push_back(key);
    return keys;
}

void expectWithin(double value, double expected, double relative, const std::string& what)
{
    EXPECT_NEAR(value, expected, relative * std::abs(expected)) << what;
}

// The reference itself, in its analytic limits: a layer many penetration depths thick behaves as a
// semi-infinite solid, whose admittance is (λ/δ)(1 + i) (the surface temperature wave leads the
// flow by an eighth of the period) and through which no wave passes; a layer without heat
// capacity is a plain resistance (f = 1, no time shift, no areal heat capacity); a thin layer
// stores half of its heat capacity ρcd on each side.
TEST(DefaultScriptsPeriodicValidationTest, TheMatrixMethodMeetsItsAnalyticLimits)
{
    const iso13786::Layer thick{3.0, 2.0, 2400.0, 1000.0};
    const auto deep = iso13786::characteristics({thick}, 0.0, 0.0, kPeriodDay);
    const double delta = iso13786::penetrationDepth(thick, kPeriodDay);
    EXPECT_NEAR(std::abs(deep.y11), std::sqrt(2.0) * thick.conductivity / delta, 1e-6 * std::abs(deep.y11));
    EXPECT_NEAR(std::arg(deep.y11), M_PI / 4.0, 1e-6);
    EXPECT_LT(deep.decrement, 1e-3);

    const iso13786::Layer massless{0.1, 0.5, 1e-9, 1.0};
    const auto resistance = iso13786::characteristics({massless}, 0.13, 0.04, kPeriodDay);
    EXPECT_NEAR(resistance.decrement, 1.0, 1e-9);
    EXPECT_NEAR(resistance.timeShift, 0.0, 1e-6);
    EXPECT_NEAR(resistance.kappa1, 0.0, 1e-6);
    EXPECT_NEAR(std::abs(resistance.y12), 1.0 / (0.13 + 0.2 + 0.04), 1e-9);

    const iso13786::Layer thin{0.005, 2.0, 2400.0, 1000.0};
    const auto sheet = iso13786::characteristics({thin}, 0.0, 0.0, kPeriodDay);
    const double half = 0.5 * thin.density * thin.specificHeat * thin.thickness;
    EXPECT_NEAR(sheet.kappa1, half, 1e-3 * half);
    EXPECT_NEAR(sheet.kappa2, half, 1e-3 * half);
}

TEST(DefaultScriptsPeriodicValidationTest, PlaneWallsMatchTheMatrixMethod)
{
    for (const PeriodicCase& c : periodicCases())
    {
        SCOPED_TRACE(c.name);
        PeriodicWall wall;
        wall.layers = c.layers;
        const DefaultScriptsRun run = runLag(wall, {{"lag_precision", std::string("high")}});
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        const auto results = lagResults(run);
        ASSERT_TRUE(results) << "no periodic result";

        const auto expected = iso13786::characteristics(wall.properties(), wall.rsi, wall.rse, kPeriodDay);
        expectWithin(results->dynamic_u_attenuation, expected.decrement, 0.02, "decrement factor");
        expectWithin(results->dynamic_u_modulus, std::abs(expected.y12), 0.02, "|Y12|");
        EXPECT_NEAR(results->dynamic_u_time_shift, expected.timeShift, 0.1 * 3600.0) << "time shift";
        expectWithin(results->y_11_modulus, std::abs(expected.y11), 0.02, "|Y11|");
        expectWithin(results->y_22_modulus, std::abs(expected.y22), 0.02, "|Y22|");
        // The admittances' time shifts, T/(2π)·arg(Y), with the same tolerance as Y12's.
        EXPECT_NEAR(results->y_11_argument * kPeriodDay / (2.0 * M_PI),
                    std::arg(expected.y11) * kPeriodDay / (2.0 * M_PI), 0.1 * 3600.0);
        EXPECT_NEAR(results->y_22_argument * kPeriodDay / (2.0 * M_PI),
                    std::arg(expected.y22) * kPeriodDay / (2.0 * M_PI), 0.1 * 3600.0);
        expectWithin(results->k_1, expected.kappa1, 0.02, "kappa 1");
        expectWithin(results->k_2, expected.kappa2, 0.02, "kappa 2");
        EXPECT_DOUBLE_EQ(results->period_length, kPeriodDay);
        for (int i = 0; i < 4; ++i)
            expectWithin(results->sub_results.at(static_cast<std::size_t>(i)).z_modulus,
                         std::abs(expected.z[static_cast<std::size_t>(i)]), 0.02, "|Z| " + std::to_string(i));

        // Four elements of Z, each with the curves of one period: samples at k·T/(n − 1).
        ASSERT_EQ(results->sub_results.size(), 4u);
        const std::size_t samples = static_cast<std::size_t>(kPeriodDay / 300.0) + 1;
        for (const auto& sub : results->sub_results)
        {
            EXPECT_EQ(sub.in_t_samples.size(), samples);
            EXPECT_EQ(sub.ex_t_samples.size(), samples);
            EXPECT_EQ(sub.in_qr_samples.size(), samples);
            EXPECT_EQ(sub.ex_qr_samples.size(), samples);
            EXPECT_GE(sub.in_t_max_time, 0.0);
            EXPECT_LE(sub.in_t_max_time, kPeriodDay);
        }
        // Z12's curves come from the run that excites the external air: 1 + cos(2πt/T) around
        // its mean, at its maximum at the start and the end of the period.
        const auto& z12 = results->sub_results[1];
        ASSERT_FALSE(z12.ex_t_samples.empty());
        EXPECT_NEAR(z12.ex_t_samples.front(), 2.0, 1e-9);
        EXPECT_NEAR(z12.ex_t_samples[samples / 2], 0.0, 1e-9);
        EXPECT_NEAR(z12.ex_t_max, 2.0, 1e-9);

        const ci::ParameterMap* descriptor = run.descriptor("dynamic_lag");
        ASSERT_TRUE(descriptor);
        std::string type;
        ci::get_param("type", *descriptor, type);
        EXPECT_EQ(type, "hc2d_dynamic_lag_result_dlg");
    }
}

TEST(DefaultScriptsPeriodicValidationTest, InvertingTheMainCoupleSwapsTheAdmittances)
{
    PeriodicWall wall;
    wall.layers = {concreteLayer(0.2), insulationLayer(0.1)};
    const auto expected = iso13786::characteristics(wall.properties(), wall.rsi, wall.rse, kPeriodDay);
    ASSERT_GT(std::abs(expected.y11), 5.0 * std::abs(expected.y22)) << "the wall must tell the sides apart";

    PeriodicWall inverted = wall;
    const DefaultScriptsRun run = runLag(inverted, {{"lag_invert_main_in_ex", true}});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const auto results = lagResults(run);
    ASSERT_TRUE(results);
    expectWithin(results->y_11_modulus, std::abs(expected.y22), 0.02, "|Y11| is the external admittance");
    expectWithin(results->y_22_modulus, std::abs(expected.y11), 0.02, "|Y22| is the internal admittance");
    expectWithin(results->k_1, expected.kappa2, 0.02, "kappa 1 is the external capacity");
    expectWithin(results->k_2, expected.kappa1, 0.02, "kappa 2 is the internal capacity");
    // The periodic transmittance is the same both ways round.
    expectWithin(results->dynamic_u_attenuation, expected.decrement, 0.02, "decrement factor");
}

// Makes the section's boundary timing an active dynamic timing by the hour, as the boundary
// timing panel stores it.
void activateHourTiming(ProjectData& document)
{
    const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        document.getValidatorGraph()->getDictionaryValidator(0, 0, 0));
    ASSERT_TRUE(dictionary);
    const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        dictionary->getValidator("algorithm_parameters", "boundary_timing").lock());
    ASSERT_TRUE(node);
    node->getParameterMap()["dynamic_timing"] =
        ci::ParameterMap{{"__descriptor_name__", std::string("__dynamic_timing_hour__")},
                         {"active", true},
                         {"start_time", 0.0},
                         {"end_time", 2.0},
                         {"static_simulation_offset", 0.0}};
    node->invalidate();
}

TEST(DefaultScriptsPeriodicValidationTest, TheLagRunsAlsoBesideAnActiveTiming)
{
    PeriodicWall wall;
    wall.layers = {concreteLayer(0.2)};
    const auto document = newDefaultScriptsDocument();
    wall.build(*document);
    activateHourTiming(*document);
    // No series asked for: the lag finds the environments by itself.
    setDynamicOption(*document, "compute_flows", false);
    setDynamicOption(*document, "compute_lag", true);
    const DefaultScriptsRun run = runDefaultScripts(*document);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const auto results = lagResults(run);
    ASSERT_TRUE(results);
    const auto expected = iso13786::characteristics(wall.properties(), wall.rsi, wall.rse, kPeriodDay);
    expectWithin(results->y_11_modulus, std::abs(expected.y11), 0.02, "|Y11|");
    expectWithin(results->dynamic_u_attenuation, expected.decrement, 0.02, "decrement factor");
    EXPECT_TRUE(simulationKeys(run.outputs).empty()) << "an active timing runs no steady simulation";
}

struct LagFlagCase
{
    const char* name;
    bool computeLag;
    bool discard;
    bool expectResult;
    bool expectRuns;
};

TEST(DefaultScriptsPeriodicValidationTest, DynamicTabFlagsDecideTheLagRunsAndWhatIsKept)
{
    const std::vector<LagFlagCase> cases{
        {"compute_lag off", false, false, false, false},
        {"compute_lag with discard", true, true, true, false},
        {"compute_lag without discard", true, false, true, true},
    };
    std::vector<std::string> steadyKeys;
    for (const LagFlagCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        PeriodicWall wall;
        wall.layers = {concreteLayer(0.2)};
        const auto document = newDefaultScriptsDocument();
        wall.build(*document);
        setDynamicOption(*document, "compute_lag", c.computeLag);
        setDynamicOption(*document, "discard_lag_simulation", c.discard);
        setDynamicOption(*document, "lag_precision", std::string("low"));
        const DefaultScriptsRun run = runDefaultScripts(*document);
        ASSERT_EQ(run.exitCode, 0) << run.standardError;

        EXPECT_EQ(static_cast<bool>(lagResults(run)), c.expectResult);
        EXPECT_EQ(run.descriptor("dynamic_lag") != nullptr, c.expectResult);
        const std::vector<boost::any>* runs = nullptr;
        const bool hasRuns = ci::get_param("dynamic_lag_runs", run.outputs, runs);
        EXPECT_EQ(hasRuns, c.expectRuns);
        EXPECT_EQ(run.descriptor("dynamic_lag_runs"), nullptr) << "hidden from the panels";
        EXPECT_EQ(run.outputs.count("script_data"), 0u);

        // The lag runs are no simulations of their own: the numbered runs stay those of the
        // steady scripts.
        if (steadyKeys.empty())
            steadyKeys = simulationKeys(run.outputs);
        EXPECT_EQ(simulationKeys(run.outputs), steadyKeys);

        if (!hasRuns || !runs)
            continue;
        ASSERT_EQ(runs->size(), 2u);
        for (const boost::any& value : *runs)
        {
            const auto* series = boost::any_cast<ci::ParameterMap>(&value);
            ASSERT_TRUE(series);
            const std::vector<boost::any>* steps = nullptr;
            ASSERT_TRUE(ci::get_param("dynamic_steps", *series, steps) && steps);
            EXPECT_EQ(steps->size(), 24u) << "one period of hourly steps";
            for (const boost::any& step : *steps)
            {
                const auto* map = boost::any_cast<ci::ParameterMap>(&step);
                ASSERT_TRUE(map);
                EXPECT_TRUE(map->count("simulation_result"));
                EXPECT_TRUE(map->count("simulation_analysis"));
            }
            double start = -1.0, end = -1.0;
            ASSERT_TRUE(ci::get_param("dynamic_start_time", *series, start));
            ASSERT_TRUE(ci::get_param("dynamic_end_time", *series, end));
            EXPECT_DOUBLE_EQ(end - start, kPeriodDay);
            EXPECT_TRUE(series->count("simulation_result")) << "the static start's own result";
        }
    }
}

} // namespace
} // namespace Veltrin::test
