/*
 * Builds the small calculator dialogs of the material panel and turns their answers into a
 * property value. One enum value selects a descriptor list, a title and a formula. The binds are
 * read back out of the descriptor list, the answer is read in that order, and the formula receives
 * its inputs by position, so descriptor order and argument order must stay in step. No state is
 * shared between calls, and a result holds a value or a refusal text, not both.
 */
#include "wxTorviConstructionMaterialsPanel/MaterialCalculatorRules.h"

#include "Translation.h"
#include "heat_conduction_2d/EmissivityEN12898.h"
#include "parameter/Parameters.h"

#include <wx/string.h>

#include <cmath>

namespace TorviKastelworksWidgets
{

namespace calculator_rules
{

// A null unit or format and an empty default leave their key out of the map, so a field without a
// default carries no "default" entry at all rather than a zero.
ci::ParameterMap numberDescriptor(const char* name, const char* bind, const char* unit, const char* format,
                                  std::optional<double> byDefault)
{
    ci::ParameterMap d{{"name", ci::Translation::getTranslation(name)},
                       {"bind", std::string(bind)},
                       {"type", std::string("double")}};
    if (unit)
        d["unit"] = wxString::FromUTF8(unit).ToStdWstring();
    if (format)
        d["format"] = wxString::FromUTF8(format).ToStdWstring();
    if (byDefault)
        d["default"] = *byDefault;
    return d;
}

CalculatorResult divided(double numerator, double divisor, const char* refusal)
{
    // Negating the greater-than test refuses a NaN divisor too; testing for less-or-equal would
    // let NaN through to the division.
    if (!(divisor > kCalculatorDivisorFloor))
        return {std::nullopt, refusal};
    return {numerator / divisor, nullptr};
}

} // namespace calculator_rules

ParamDescriptorGUIStyle materialDialogStyle()
{
    ParamDescriptorGUIStyle style;
    style.orientation = 0;
    style.subPanelsMode = 0;
    style.navigationTree = 0;
    style.border = 5;
    style.subPanelsBorder = 5;
    style.centerHorizontal = true;
    style.centerVertical = true;
    style.fixedWidthTabs = true;
    style.resetMapOnTypeChoice = true;
    return style;
}

std::vector<ci::ParameterMap> materialCalculatorDescriptors(MaterialCalculator calculator)
{
    using calculator_rules::numberDescriptor;
    switch (calculator)
    {
    case MaterialCalculator::resistance:
    {
        // The resistance's unit is shown as the catalogue writes it.
        ci::ParameterMap r = numberDescriptor("Resistance (R):", "r", nullptr, "%.4f", 1.0);
        // Set here because numberDescriptor stores its unit text untranslated.
        r["unit"] = ci::Translation::getTranslation("m²K/W");
        return {r, numberDescriptor("Thickness:", "s", "cm", "%.3f", 1.0)};
    }
    case MaterialCalculator::screw:
        return {numberDescriptor("Conductivity (λs):", "lambda", "W/mK", "%.3f", std::nullopt),
                numberDescriptor("Real diameter (Ds):", "ds", "mm", "%.3f", std::nullopt),
                numberDescriptor("Screws distance (ls):", "ls", "mm", "%.3f", std::nullopt)};
    case MaterialCalculator::emissivity:
        return {numberDescriptor("Normal emissivity (εn):", "normal_e", nullptr, "%.3f", std::nullopt)};
    case MaterialCalculator::sd:
        return {numberDescriptor("Eq. thickness (Sd):", "sd", "m", nullptr, std::nullopt),
                numberDescriptor("Thickness:", "s", "cm", nullptr, std::nullopt)};
    case MaterialCalculator::delta:
        return {numberDescriptor("Vapour permeability:", "delta", "E-12 kg/msPa", nullptr, std::nullopt)};
    }
    return {};
}

const char* materialCalculatorTitle(MaterialCalculator calculator)
{
    switch (calculator)
    {
    case MaterialCalculator::resistance:
        return "Conductivity";
    case MaterialCalculator::screw:
        return "Screw Eq. Conductivity";
    case MaterialCalculator::emissivity:
        return "Correct emissivity EN 12898";
    case MaterialCalculator::sd:
    case MaterialCalculator::delta:
        return "Hygroscopic resistance";
    }
    return "";
}

// Taken from the descriptors so that the two lists cannot drift apart; the screw calculator, for
// instance, gives "lambda", "ds", "ls", the argument order of screwEquivalentConductivity.
std::vector<std::string> materialCalculatorBinds(MaterialCalculator calculator)
{
    std::vector<std::string> binds;
    for (const ci::ParameterMap& descriptor : materialCalculatorDescriptors(calculator))
    {
        std::string bind;
        ci::get_param("bind", descriptor, bind);
        binds.push_back(bind);
    }
    return binds;
}

std::optional<std::vector<double>> calculatorInputs(const ci::ParameterMap& answer,
                                                    const std::vector<std::string>& binds)
{
    std::vector<double> inputs;
    for (const std::string& bind : binds)
    {
        double value = 0;
        // One unreadable bind drops the whole answer, since skipping it would shift the later
        // inputs into the wrong formula arguments.
        if (!ci::get_param(bind.c_str(), answer, value))
            return std::nullopt;
        inputs.push_back(value);
    }
    return inputs;
}

// A conductivity of 0.04 gives r = 25 and s = 1, from which conductivityFromResistance computes 1
// / 25 = 0.04 again.
ci::ParameterMap resistanceCalculatorStart(double conductivity)
{
    if (!std::isfinite(conductivity) || !(conductivity > 0.0))
        return {};
    const double thickness = 1.0;
    const double resistance = thickness / conductivity;
    // Both ends can fail: 1e-310 overflows to an infinite resistance, and 1e16 gives 1e-16, which
    // lies under the divisor floor and would be refused on OK.
    if (!std::isfinite(resistance) || !(resistance > kCalculatorDivisorFloor))
        return {};
    return {{"r", resistance}, {"s", thickness}};
}

bool calculatorInputsUnchanged(const std::vector<double>& inputs, const ci::ParameterMap& start,
                               const std::vector<std::string>& binds)
{
    if (start.empty() || inputs.size() != binds.size())
        return false;
    for (std::size_t i = 0; i < binds.size(); ++i)
    {
        double opened = 0;
        // Compared exactly, without a tolerance, so that even the smallest edit counts as one.
        if (!ci::get_param(binds[i].c_str(), start, opened) || inputs[i] != opened)
            return false;
    }
    return true;
}

CalculatorResult conductivityFromResistance(double resistance, double thickness)
{
    return calculator_rules::divided(thickness, resistance, "The resistance must be greater than zero.");
}

CalculatorResult screwEquivalentConductivity(double screwConductivity, double diameter, double distance)
{
    if (!(distance > kCalculatorDivisorFloor))
        return {std::nullopt, "The screws distance must be greater than zero."};
    // For λs = 17, Ds = 0.006 and ls = 0.3: 0.006·π / 1.2 = 0.0157, times 17 gives about 0.267
    // W/mK.
    return {(diameter * kSinglePrecisionPi) / (distance * 4) * screwConductivity, nullptr};
}

CalculatorResult vapourResistanceFromSd(double sd, double thickness)
{
    // An Sd of 2 m over a thickness of 0.01 m gives μ = 200.
    return calculator_rules::divided(sd, thickness, "The thickness must be greater than zero.");
}

CalculatorResult vapourResistanceFromPermeability(double permeability)
{
    // A permeability of 1.93 gives μ = 100.
    return calculator_rules::divided(193.0, permeability,
                                     "The vapour permeability must be greater than zero.");
}

CalculatorResult computeMaterialCalculator(MaterialCalculator calculator, const std::vector<double>& inputs)
{
    // A missing input reads as 0 instead of running past the vector; the calculators that divide
    // by it then answer with their refusal.
    const auto in = [&inputs](std::size_t i) { return i < inputs.size() ? inputs[i] : 0.0; };
    switch (calculator)
    {
    case MaterialCalculator::resistance:
        return conductivityFromResistance(in(0), in(1));
    case MaterialCalculator::screw:
        return screwEquivalentConductivity(in(0), in(1), in(2));
    case MaterialCalculator::emissivity:
        return {ci::heat_conduction_2d::normalToCorrectEmissivity<double>(in(0)), nullptr};
    case MaterialCalculator::sd:
        return vapourResistanceFromSd(in(0), in(1));
    case MaterialCalculator::delta:
        return vapourResistanceFromPermeability(in(0));
    }
    return {};
}

// commitField asks this before it stores a typed number. The dynamic viscosity is not in the list,
// so a value at or below zero passes there.
bool isPositiveProperty(const std::string& rowKey)
{
    return rowKey == "conductivity_x" || rowKey == "conductivity_y" || rowKey == "conductivity_z" ||
           rowKey == "screw_eq_conductivity" || rowKey == "gas_conductivity" || rowKey == "volumetric_mass" ||
           rowKey == "specific_thermal_capacity";
}

} // namespace TorviKastelworksWidgets
