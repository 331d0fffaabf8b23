/*
 * Holds the gas property lookups and the grid sizing used around the gas mixture dialogs. The
 * lookups choose between the ISO 15099 and EN 673 functions and gather their four results in one
 * array. The sizing measures the columns first and then shares out what the window has left, so
 * nothing here keeps state between calls.
 */
#include "wxTorviISOGasMixture/GasMixtureRules.h"

#include "heat_conduction_2d/GasProperties.h"

#include <wx/grid.h>

#include <algorithm>
#include <numeric>

namespace TorviKastelworksWidgets::gas_mixture
{

using ci::heat_conduction_2d::GasType;

// The comparison is exact, with no rounding or interpolation: -10.0 gives 0 and 20.0 gives 3,
// while 5.0 gives -1.
int en673TemperatureIndex(double temperature)
{
    for (size_t i = 0; i < en673Temperatures.size(); ++i)
        if (temperature == en673Temperatures[i])
            return static_cast<int>(i);
    return -1;
}

double heldPercentage(double typed)
{
    return std::clamp(typed, 0.0, 100.0);
}

std::optional<GasProperties> pureGasProperties(GasType type, Algorithm algorithm, double temperature)
{
    // The range test relies on the enumeration placing the pure gases between air and xenon; a new
    // gas outside that span would be turned away here.
    if (type < ci::heat_conduction_2d::GasAir || type > ci::heat_conduction_2d::GasXenon)
        return std::nullopt;
    GasProperties p{0.0, 0.0, 0.0, 0.0};
    if (algorithm == ci::heat_conduction_2d::Material::GasMixtureISO15099)
        ci::heat_conduction_2d::getGasPropertiesISO15099(type, temperature, p[0], p[1], p[2], p[3]);
    else
        ci::heat_conduction_2d::getGasPropertiesEN673(type, temperature, p[0], p[1], p[2], p[3]);
    return p;
}

GasProperties mixtureProperties(const ci::heat_conduction_2d::GasMixtureComponents& mixture,
                                Algorithm algorithm, double temperature)
{
    // Starting from 0 every time: the ISO 15099 rule leaves the specific heat
    // of an empty mixture untouched, which must not show a previous result.
    GasProperties p{0.0, 0.0, 0.0, 0.0};
    if (algorithm == ci::heat_conduction_2d::Material::GasMixtureISO15099)
        ci::heat_conduction_2d::getGasPropertiesISO15099(mixture, temperature, p[0], p[1], p[2], p[3]);
    else
        ci::heat_conduction_2d::getGasPropertiesEN673(mixture, temperature, p[0], p[1], p[2], p[3]);
    return p;
}

std::vector<int> shareSpareWidth(const std::vector<int>& widths, int spare)
{
    std::vector<int> result = widths;
    const long sum = std::accumulate(widths.begin(), widths.end(), 0L);
    if (spare <= 0 || sum <= 0)
        return result;
    int left = spare;
    for (size_t i = 0; i < widths.size(); ++i)
    {
        // Widths of 100 and 50 with 31 spare get 20 (from 20.67) and 10 (from 10.33), so they
        // become 120 and 60. The pixel left over is given to no column.
        const float share =
            static_cast<float>(widths[i]) / static_cast<float>(sum) * static_cast<float>(spare);
        // Limiting the share to what is left keeps float rounding from handing out more than the
        // spare width.
        const int given = std::min(static_cast<int>(share), left);
        result[i] += given;
        left -= given;
    }
    return result;
}

void fitGridColumns(wxGrid& grid, int clientWidth)
{
    grid.AutoSizeColumns(true);
    std::vector<int> widths;
    for (int col = 0; col < grid.GetNumberCols(); ++col)
        widths.push_back(grid.GetColSize(col));
    // Negative when the content is wider than the window; the columns then keep their automatic
    // widths.
    const int spare =
        clientWidth - 10 - grid.GetRowLabelSize() - std::accumulate(widths.begin(), widths.end(), 0);
    const std::vector<int> fitted = shareSpareWidth(widths, spare);
    for (int col = 0; col < grid.GetNumberCols(); ++col)
        grid.SetColSize(col, fitted[static_cast<size_t>(col)]);
    // Rows come last, since the height of wrapped text depends on the final column widths.
    grid.AutoSizeRows(true);
}

} // namespace TorviKastelworksWidgets::gas_mixture
