#pragma once

#include "heat_conduction_2d/GasType.h"
#include "heat_conduction_2d/Material.h"

#include <array>
#include <optional>
#include <vector>

class wxGrid;

namespace TorviKastelworksWidgets::gas_mixture
{

using Algorithm = ci::heat_conduction_2d::Material::GasMixtureAlgorithm;

// Density kg/m³, dynamic viscosity kg/(m·s), conductivity W/(m·K) and
// specific heat J/(kg·K), in the order of the property grid's columns.
using GasProperties = std::array<double, 4>;

// The mean temperatures in °C at which EN 673 tabulates its values, in the
// order of the dialog's temperature list.
constexpr std::array<double, 4> en673Temperatures = {-10.0, 0.0, 10.0, 20.0};

// The entry of `en673Temperatures` equal to `temperature` exactly; -1 for a
// temperature the table does not hold.
int en673TemperatureIndex(double temperature);

// A percentage typed for a gas, held within 0 to 100 %: no gas of a real
// mixture has a negative share or more than the whole.
double heldPercentage(double typed);

// The properties of one pure gas by the algorithm at `temperature` (°C);
// nothing for a mixture entry or any type without tabulated data.
std::optional<GasProperties> pureGasProperties(ci::heat_conduction_2d::GasType type, Algorithm algorithm,
                                               double temperature);

// The properties of the whole mixture by the algorithm's mixing rule.
GasProperties mixtureProperties(const ci::heat_conduction_2d::GasMixtureComponents& mixture,
                                Algorithm algorithm, double temperature);

// The column widths after sharing out `spare` pixels in proportion to the
// widths, left to right, each share truncated and never more than what is
// left; unchanged when nothing is spare.
std::vector<int> shareSpareWidth(const std::vector<int>& widths, int spare);

// Sizes the grid's columns to their content (kept as their minimum), then
// gives them the spare width of a window `clientWidth` pixels wide, and sizes
// the rows to their content.
void fitGridColumns(wxGrid& grid, int clientWidth);

} // namespace TorviKastelworksWidgets::gas_mixture
