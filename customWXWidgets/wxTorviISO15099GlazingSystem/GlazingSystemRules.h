#pragma once

// The rules of the glazing system window that need no window: the NFRC
// environment presets, the resizing of a system's per-layer lists, the
// degree conversion of the tilt, the grid's share-out of spare width and the
// prefix match of the list dialog's search. Tested headless as tables.

#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{
class ISO15099GlazingSystem;
}

namespace TorviKastelworksWidgets
{

namespace glazing_rules
{

// The angle conversions use π as a float holds it, both ways, so that the
// stored default tilt (π/2 in single precision) shows as exactly 90°.
constexpr double kTiltPi = 3.1415927410125732;

double tiltToDegrees(double radians);
double degreesToTilt(double degrees);

// The preset keys of the "environment" choice.
extern const char* const kWinterKey; // "nfrc_100_2010_winter"
extern const char* const kSummerKey; // "nfrc_100_2010_summer"

// A system whose t_in, t_ex and h_ex_c are exactly the summer values maps to
// the summer key; every other system to the winter key.
void glazingToEnvironment(const ci::heat_conduction_2d::ISO15099GlazingSystem& system, std::string& key);
// The summer key sets the summer values; any other key the winter ones.
void environmentToGlazing(const std::string& key, ci::heat_conduction_2d::ISO15099GlazingSystem& system);

// Every per-layer, per-pane and per-gap list resized to `panes` panes
// (2n − 1 layers, 2n emissivities, n − 1 gaps), keeping the entries that
// stay and dropping surplus ones from the end; added entries take the
// defaults of a new layer (thicknesses alternating 12 and 4 mm from the
// first added one, ε 0.84, τ 0, λ 1.0, the given pane name, no flip, Air
// with a mixture of Air alone). `panes` below 1 counts as 1.
void resizeGlazingLayers(ci::heat_conduction_2d::ISO15099GlazingSystem& system, int panes,
                         const std::string& newPaneName);

// The pane count a stored system is shown with: from its layer count, at
// least two.
int paneCountOf(const ci::heat_conduction_2d::ISO15099GlazingSystem& system);

// True when every list has the length its rows index for the system's layer
// count, and the layer count is odd and at least three.
bool isWellFormed(const ci::heat_conduction_2d::ISO15099GlazingSystem& system);

// The column widths after the spare width of a window has been shared out in
// proportion to the widths (computed in single precision from the widths as
// given); no column gets more than is left. A spare width of 0 or less
// changes nothing.
std::vector<int> shareSpareWidth(const std::vector<int>& widths, int spare);

// The first of `labels` that is at least as long as `search` and starts with
// it, case folded for every character; -1 when none does. An empty search
// matches the first label.
int firstLabelStartingWith(const std::vector<std::wstring>& labels, const std::wstring& search);

} // namespace glazing_rules

} // namespace TorviKastelworksWidgets
