/*
 * Works on a glazing system's parallel lists and on plain values, with no window involved. For n
 * panes the thickness list alternates pane and gap, panes at even and gaps at odd indices, 2n − 1
 * in all. Emissivities come two to a pane, and the other lists have one entry per pane or per gap.
 * resizeGlazingLayers sets up these lengths and isWellFormed checks them.
 */
#include "wxTorviISO15099GlazingSystem/GlazingSystemRules.h"

#include "wxTorviTreeLibrary/TreeLibraryText.h"

#include "heat_conduction_2d/ISO15099GlazingSystem.h"

#include <algorithm>
#include <cstddef>

namespace TorviKastelworksWidgets
{

namespace glazing_rules
{

using ci::heat_conduction_2d::GasAir;
using ci::heat_conduction_2d::GasMixtureComponents;
using ci::heat_conduction_2d::ISO15099GlazingSystem;

const char* const kWinterKey = "nfrc_100_2010_winter";
const char* const kSummerKey = "nfrc_100_2010_summer";

namespace
{

struct EnvironmentPreset
{
    double tIn;
    double tEx;
    double hExC;
};

// The values stand in field order: tIn, tEx, hExC.
constexpr EnvironmentPreset kWinter{21.0, -18.0, 26.0};
constexpr EnvironmentPreset kSummer{24.0, 32.0, 15.2};

template <class T> void resizeWith(std::vector<T>& list, std::size_t size, const T& value)
{
    list.resize(size, value);
}

} // namespace

double tiltToDegrees(double radians)
{
    return radians / kTiltPi * 180.0;
}

double degreesToTilt(double degrees)
{
    return degrees / 180.0 * kTiltPi;
}

void glazingToEnvironment(const ISO15099GlazingSystem& system, std::string& key)
{
    // All three values must match: a summer system whose t_ex is edited from 32 to 31 is reported
    // as winter.
    const bool summer =
        system.t_in == kSummer.tIn && system.t_ex == kSummer.tEx && system.h_ex_c == kSummer.hExC;
    key = summer ? kSummerKey : kWinterKey;
}

void environmentToGlazing(const std::string& key, ISO15099GlazingSystem& system)
{
    const EnvironmentPreset& preset = key == kSummerKey ? kSummer : kWinter;
    system.t_in = preset.tIn;
    system.t_ex = preset.tEx;
    system.h_ex_c = preset.hExC;
}

void resizeGlazingLayers(ISO15099GlazingSystem& system, int panes, const std::string& newPaneName)
{
    // The clamp comes before the cast, because a negative count would turn into a huge unsigned
    // size. Three panes give 5 layers, 6 emissivities and 2 gaps.
    const std::size_t n = static_cast<std::size_t>(std::max(panes, 1));
    const std::size_t layers = 2 * n - 1;
    if (system.thickness.size() > layers)
        system.thickness.resize(layers);
    // A new layer after a pane is a 12 mm gap, after a gap a 4 mm pane.
    for (bool gap = true; system.thickness.size() < layers; gap = !gap)
        system.thickness.push_back(gap ? 0.012 : 0.004);
    resizeWith(system.e, 2 * n, 0.84);
    resizeWith(system.ta, n, 0.0);
    resizeWith(system.glass_conductivity, n, 1.0);
    resizeWith(system.glass_name, n, newPaneName);
    system.glass_flip.resize(n, false);
    resizeWith(system.gas_type, n - 1, GasAir);
    resizeWith(system.gas_mixture, n - 1, GasMixtureComponents{{GasAir, 1.0}});
}

int paneCountOf(const ISO15099GlazingSystem& system)
{
    // Five layers give (5 + 1) / 2 = 3 panes; an empty list gives 0, which is raised to 2.
    const std::size_t panes = (system.thickness.size() + 1) / 2;
    return static_cast<int>(std::max<std::size_t>(panes, 2));
}

bool isWellFormed(const ISO15099GlazingSystem& system)
{
    const std::size_t layers = system.thickness.size();
    // An even count would end on a gap with no pane behind it, and a single layer has no gap at
    // all.
    if (layers < 3 || layers % 2 == 0)
        return false;
    const std::size_t n = (layers + 1) / 2;
    return system.e.size() == 2 * n && system.ta.size() == n && system.glass_conductivity.size() == n &&
           system.glass_name.size() == n && system.glass_flip.size() == n &&
           system.gas_type.size() == n - 1 && system.gas_mixture.size() == n - 1;
}

std::vector<int> shareSpareWidth(const std::vector<int>& widths, int spare)
{
    std::vector<int> shared = widths;
    if (spare <= 0)
        return shared;
    long sum = 0;
    for (int w : widths)
        sum += w;
    // Also covers an empty list, and keeps the division below from having a zero divisor.
    if (sum <= 0)
        return shared;
    int left = spare;
    for (std::size_t i = 0; i < widths.size(); ++i)
    {
        const float fraction = static_cast<float>(widths[i]) / static_cast<float>(sum);
        // The cast rounds down, so a few pixels may stay unassigned: widths 100, 50, 50 with 10
        // spare get 5, 2 and 2, leaving 1. The cap by what is left keeps float rounding from
        // handing out more than the spare width.
        const int share = std::min(static_cast<int>(fraction * static_cast<float>(spare)), left);
        shared[i] += share;
        left -= share;
    }
    return shared;
}

int firstLabelStartingWith(const std::vector<std::wstring>& labels, const std::wstring& search)
{
    // The search text is folded once, before the loop, as it is the same for every label.
    const std::wstring folded = foldCase(search);
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (startsWithFolded(labels[i], folded))
            return static_cast<int>(i);
    return -1;
}

} // namespace glazing_rules

} // namespace TorviKastelworksWidgets
