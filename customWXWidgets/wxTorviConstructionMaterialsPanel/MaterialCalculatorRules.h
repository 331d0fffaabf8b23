#pragma once

// The calculators behind the material panel's row buttons as plain
// functions: their dialogs' descriptor lists, the formulas that turn what a
// designer has at hand into a property, and what a refusal says.

#include "parameter/ParameterMap.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include <optional>
#include <string>
#include <vector>

namespace TorviKastelworksWidgets
{

enum class MaterialCalculator
{
    resistance,
    screw,
    emissivity,
    sd,
    delta
};

// A divisor must exceed this (the machine epsilon of doubles) for a
// calculator to give a value.
constexpr double kCalculatorDivisorFloor = 2.220446049250313e-16;
// The screw formula and the layer rotation keep π in single precision.
constexpr double kSinglePrecisionPi = 3.1415927410125732;

// The layout of the panel's parameter dialogs (calculators and U-factor
// surfaces): one column, centred, with 5-pixel borders.
ParamDescriptorGUIStyle materialDialogStyle();

// The descriptor list of a calculator's dialog, names translated.
std::vector<ci::ParameterMap> materialCalculatorDescriptors(MaterialCalculator calculator);
// The English title of a calculator's dialog.
const char* materialCalculatorTitle(MaterialCalculator calculator);
// The binds a calculator reads from its dialog's answer, in formula order.
std::vector<std::string> materialCalculatorBinds(MaterialCalculator calculator);
// The bound doubles of `answer` in the order of `binds`; nothing when one is
// missing or is not a double.
std::optional<std::vector<double>> calculatorInputs(const ci::ParameterMap& answer,
                                                    const std::vector<std::string>& binds);

// What the resistance calculator opens with for a row that holds
// `conductivity`: a thickness of one metre (shown as 100 cm) and R = 1 / λ,
// the values that give the row's conductivity back. Empty (the dialog's own
// defaults) when the conductivity is not a finite number above zero, or when
// its resistance would not be one.
ci::ParameterMap resistanceCalculatorStart(double conductivity);
// Whether `inputs` (in the order of `binds`) are the values `start` opened
// the dialog with: OK on them is no edit. An empty start never matches.
bool calculatorInputsUnchanged(const std::vector<double>& inputs, const ci::ParameterMap& start,
                               const std::vector<std::string>& binds);

// The outcome of a calculator: the value, or the English message naming the
// input that must be greater than zero.
struct CalculatorResult
{
    std::optional<double> value;
    const char* refusal = nullptr;
};

// λ = s / r (r in m²K/W, s in m).
CalculatorResult conductivityFromResistance(double resistance, double thickness);
// The equivalent conductivity of a row of screws (EN ISO 12631):
// λeq = Ds·π / (ls·4) · λs, lengths in m.
CalculatorResult screwEquivalentConductivity(double screwConductivity, double diameter, double distance);
// μ = Sd / s, both in m.
CalculatorResult vapourResistanceFromSd(double sd, double thickness);
// μ = 193 / δ, δ in 10⁻¹² kg/(m·s·Pa).
CalculatorResult vapourResistanceFromPermeability(double permeability);
// The result of a calculator over the inputs read in the order of its binds;
// the emissivity correction never refuses.
CalculatorResult computeMaterialCalculator(MaterialCalculator calculator, const std::vector<double>& inputs);

// Whether the property row takes only values above zero (a conductivity,
// the volumetric mass, the specific heat): its field refuses the others.
bool isPositiveProperty(const std::string& rowKey);

} // namespace TorviKastelworksWidgets
