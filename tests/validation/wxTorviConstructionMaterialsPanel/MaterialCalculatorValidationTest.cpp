// Sources, each expected value evaluated by hand from the relation quoted:
// - Thermal resistance of a homogeneous layer, EN ISO 6946:2017, 6.7.1:
//   R = d / λ, so λ = d / R: 0.1 m over 0.25 m²K/W is 0.4 W/mK; the
//   calculator opens on d = 1 m and R = 1 / λ (2 m²K/W for 0.5 W/mK).
// - Equivalent conductivity of a row of screws (EN ISO 12631:2017, the screw
//   connections of curtain walling): λeq,s = λs · (π Ds / 4) / ls, the screw's
//   cross-section per unit of spacing: λs 50 W/mK, Ds 5 mm, ls 200 mm give
//   50 · 0.005 π / 0.8 = 0.98175 W/mK (π to single precision changes the
//   sixth digit only).
// - Water vapour diffusion, EN ISO 10456:2007, 3.1: sd = μ d, so μ = sd / d
//   (2 m over 0.2 m is 10), and μ = δ0 / δ with the permeability of still air
//   δ0 taken as 193 · 10⁻¹² kg/(m·s·Pa): δ 19.3 · 10⁻¹² gives μ 10.

#include "wxTorviConstructionMaterialsPanel/MaterialCalculatorRules.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace
{

using namespace TorviKastelworksWidgets;

TEST(MaterialCalculatorValidationTest, FormulasGiveTheStandardsValues)
{
    const struct
    {
        MaterialCalculator calculator;
        std::vector<double> inputs;
        double expected;
        const char* why;
    } cases[] = {
        {MaterialCalculator::resistance, {0.25, 0.1}, 0.4, "lambda = d / R"},
        {MaterialCalculator::resistance, {2.0, 0.3}, 0.15, "lambda = d / R"},
        {MaterialCalculator::screw, {50.0, 0.005, 0.2}, 0.98175, "EN ISO 12631 screw row"},
        {MaterialCalculator::screw, {17.0, 0.0048, 0.3}, 17.0 * 0.0048 * 3.14159265 / 1.2, "stainless screw"},
        {MaterialCalculator::sd, {2.0, 0.2}, 10.0, "mu = sd / d"},
        {MaterialCalculator::delta, {19.3}, 10.0, "mu = delta0 / delta"},
        {MaterialCalculator::delta, {0.193}, 1000.0, "mu = delta0 / delta"},
        {MaterialCalculator::emissivity, {0.15}, 0.168, "EN 12898 ratio 1.12"},
    };
    for (const auto& c : cases)
    {
        const CalculatorResult result = computeMaterialCalculator(c.calculator, c.inputs);
        ASSERT_TRUE(result.value) << c.why;
        EXPECT_NEAR(*result.value, c.expected, 5e-6) << c.why;
        EXPECT_EQ(result.refusal, nullptr) << c.why;
    }
}

TEST(MaterialCalculatorValidationTest, ADivisorThatIsNotAboveZeroIsRefusedWithItsName)
{
    const struct
    {
        MaterialCalculator calculator;
        std::vector<double> inputs;
        std::string refusal;
    } cases[] = {
        {MaterialCalculator::resistance, {0.0, 0.1}, "The resistance must be greater than zero."},
        {MaterialCalculator::resistance, {-0.5, 0.1}, "The resistance must be greater than zero."},
        {MaterialCalculator::resistance,
         {2.220446049250313e-16, 0.1},
         "The resistance must be greater than zero."},
        {MaterialCalculator::screw, {50.0, 0.005, 0.0}, "The screws distance must be greater than zero."},
        {MaterialCalculator::sd, {2.0, 0.0}, "The thickness must be greater than zero."},
        {MaterialCalculator::delta, {0.0}, "The vapour permeability must be greater than zero."},
    };
    for (const auto& c : cases)
    {
        const CalculatorResult result = computeMaterialCalculator(c.calculator, c.inputs);
        EXPECT_FALSE(result.value) << c.refusal;
        ASSERT_NE(result.refusal, nullptr) << c.refusal;
        EXPECT_EQ(result.refusal, c.refusal);
    }
    // Just above the floor the division goes ahead.
    EXPECT_TRUE(computeMaterialCalculator(MaterialCalculator::resistance, {4.5e-16, 0.1}).value);
}

TEST(MaterialCalculatorValidationTest, DialogsAskInTheirUnitsAndAnswersNeedEveryValue)
{
    const auto unitOf = [](MaterialCalculator calculator, std::size_t i)
    {
        std::wstring unit;
        ci::get_param("unit", materialCalculatorDescriptors(calculator).at(i), unit);
        return unit;
    };
    EXPECT_EQ(unitOf(MaterialCalculator::resistance, 1), L"cm");
    EXPECT_EQ(unitOf(MaterialCalculator::screw, 1), L"mm");
    EXPECT_EQ(unitOf(MaterialCalculator::sd, 0), L"m");
    EXPECT_EQ(unitOf(MaterialCalculator::delta, 0), L"E-12 kg/msPa");
    EXPECT_EQ(ci::dparam("default", materialCalculatorDescriptors(MaterialCalculator::resistance)[1]), 1.0)
        << "one metre, shown as 100 cm";
    EXPECT_EQ(materialCalculatorBinds(MaterialCalculator::screw),
              (std::vector<std::string>{"lambda", "ds", "ls"}));

    const ci::ParameterMap full{{"r", 0.25}, {"s", 0.1}};
    const auto inputs = calculatorInputs(full, materialCalculatorBinds(MaterialCalculator::resistance));
    ASSERT_TRUE(inputs);
    EXPECT_EQ(*inputs, (std::vector<double>{0.25, 0.1}));
    EXPECT_FALSE(calculatorInputs({{"r", 0.25}}, materialCalculatorBinds(MaterialCalculator::resistance)));
    EXPECT_FALSE(calculatorInputs({{"r", 0.25}, {"s", std::wstring(L"x")}},
                                  materialCalculatorBinds(MaterialCalculator::resistance)));
}

TEST(MaterialCalculatorValidationTest, TheResistanceCalculatorOpensOnTheRowsConductivityOverOneMetre)
{
    // R = d / λ over d = 1 m: 0.5 W/mK is 2 m²K/W, 0.04 W/mK 25 m²K/W, 2.5 W/mK 0.4 m²K/W.
    const auto binds = materialCalculatorBinds(MaterialCalculator::resistance);
    const std::pair<double, double> cases[] = {{0.5, 2.0}, {0.04, 25.0}, {2.5, 0.4}, {0.037, 1.0 / 0.037}};
    for (const auto& [lambda, r] : cases)
    {
        const ci::ParameterMap start = resistanceCalculatorStart(lambda);
        EXPECT_DOUBLE_EQ(ci::dparam("r", start), r) << lambda;
        EXPECT_EQ(ci::dparam("s", start), 1.0) << lambda;
        // The opening values give the conductivity back, and OK on them is no edit.
        const auto inputs = calculatorInputs(start, binds);
        ASSERT_TRUE(inputs) << lambda;
        EXPECT_DOUBLE_EQ(*computeMaterialCalculator(MaterialCalculator::resistance, *inputs).value, lambda);
        EXPECT_TRUE(calculatorInputsUnchanged(*inputs, start, binds)) << lambda;
        EXPECT_FALSE(calculatorInputsUnchanged({r, 0.5}, start, binds)) << "another thickness is an edit";
        EXPECT_FALSE(calculatorInputsUnchanged({r * 2.0, 1.0}, start, binds))
            << "another resistance is an edit";
    }
    // A conductivity that gives no resistance opens on the dialog's own defaults.
    for (const double lambda : {0.0, -0.5, std::nan(""), std::numeric_limits<double>::infinity(), 1e300})
        EXPECT_TRUE(resistanceCalculatorStart(lambda).empty()) << lambda;
    // Without opening values nothing counts as unchanged, so the defaults' OK still computes.
    EXPECT_FALSE(calculatorInputsUnchanged({1.0, 1.0}, ci::ParameterMap(), binds));
}

TEST(MaterialCalculatorValidationTest, OnlyPropertiesThatMustBePositiveRefuseZero)
{
    for (const char* key : {"conductivity_x", "conductivity_y", "conductivity_z", "screw_eq_conductivity",
                            "gas_conductivity", "volumetric_mass", "specific_thermal_capacity"})
        EXPECT_TRUE(isPositiveProperty(key)) << key;
    for (const char* key : {"thickness", "opacity", "dynamic_viscosity", "emissivity", "layer_thickness"})
        EXPECT_FALSE(isPositiveProperty(key)) << key;
}

} // namespace
