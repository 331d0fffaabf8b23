#pragma once

// When the radiation of a steady run has settled. The radiative pass under-relaxes the radiation
// temperatures from one solve to the next (a tenth of the new surface temperature in open systems),
// so a run's adaptive steps alone can end with much of the radiation still belonging to the first
// solve. After the last adaptive step the driver goes on with passes on the final mesh until two
// passes agree on every radiation temperature and on the total radiative flow.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace ci::heat_conduction_2d::radiation_settling
{

// The largest change of a radiation temperature between two passes that counts as settled (K).
constexpr double kTemperatureTolerance = 0.01;
// The relative change of the total radiative flow between two passes that counts as settled.
constexpr double kFlowTolerance = 0.001;
// Passes on the final mesh before the run gives up and says so.
constexpr int kMaxPasses = 200;

// What one pass changed against the pass before it.
struct PassChange
{
    // Largest change of a radiation temperature (K).
    double temperature = 0.0;
    // Relative change of the total radiative flow.
    double flow = 0.0;
};

inline bool settled(const PassChange& change)
{
    return change.temperature < kTemperatureTolerance && change.flow < kFlowTolerance;
}

// Largest |after[i] - before[i]|; a list longer than the other counts its extra entries as changed
// from 0, so that records that appear between two passes are never taken as settled.
inline double largestChange(const std::vector<double>& before, const std::vector<double>& after)
{
    double largest = 0.0;
    const std::size_t n = std::max(before.size(), after.size());
    for (std::size_t i = 0; i < n; ++i)
    {
        const double a = i < before.size() ? before[i] : 0.0;
        const double b = i < after.size() ? after[i] : 0.0;
        const double change = std::fabs(b - a);
        // A temperature that is not a number never counts as settled.
        if (std::isnan(change))
            return change;
        largest = std::max(largest, change);
    }
    return largest;
}

// |after - before| / max(|before|, |after|); 0 when both are 0 (no radiative flow at all).
inline double relativeChange(double before, double after)
{
    const double scale = std::max(std::fabs(before), std::fabs(after));
    if (!(scale > DBL_EPSILON))
        return std::isnan(scale) ? scale : 0.0;
    return std::fabs(after - before) / scale;
}

// The run's warning when its radiation had not settled after the last pass.
inline std::string notSettledText(const PassChange& change, int passes)
{
    char text[320];
    std::snprintf(text, sizeof text,
                  "The radiation exchange did not settle in %d passes on the final mesh: between the last two "
                  "passes a radiation temperature still changed by %.3g K and the total radiative flow by "
                  "%.3g %%. The heat flows and U-factors may be inaccurate.",
                  passes, change.temperature, change.flow * 100.0);
    return text;
}

} // namespace ci::heat_conduction_2d::radiation_settling
