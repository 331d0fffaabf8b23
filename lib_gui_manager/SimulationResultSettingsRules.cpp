/*
 * Holds the decisions behind the isotherm display as functions without state of their own: each
 * works on its arguments alone and writes its result to a return value or to reference parameters.
 */
#include "SimulationResultSettingsRules.h"

#include <algorithm>
#include <cmath>

namespace ci::heat_conduction_2d::result_settings
{

void applyIsothermQuality(const std::string& quality, double& resolution, int& qualitySize)
{
    struct Row
    {
        const char* name;
        double resolution;
        int size;
    };
    static constexpr Row rows[] = {
        {"low", 150.0, 256}, {"medium", 300.0, 512}, {"high", 600.0, 1024}, {"very_high", 1200.0, 2048}};
    // Set before the search, so that a name without a row keeps it; a matching row then overwrites
    // both outputs.
    resolution = 200.0;
    for (const Row& row : rows)
        if (quality == row.name)
        {
            resolution = row.resolution;
            qualitySize = row.size;
        }
}

std::vector<double> sequenceIsothermTemperatures(int count, double min, double max)
{
    // Clamped before the cast to size_t, where a negative count would become a huge reservation.
    const int n = std::clamp(count, 0, kMaxSequenceIsotherms);
    std::vector<double> temperatures;
    temperatures.reserve(static_cast<std::size_t>(n));
    // Dividing by n + 1 keeps both ends out: n = 3 between 0 and 20 gives 5, 10 and 15.
    for (int k = 1; k <= n; ++k)
        temperatures.push_back(static_cast<double>(k) / static_cast<double>(n + 1) * (max - min) + min);
    return temperatures;
}

void chooseCondensationIsotherms(const CondensationChoice& choice,
                                 const std::vector<BoundaryCondensation>& boundaries, std::vector<int>& dew,
                                 std::vector<int>& mold)
{
    dew.clear();
    mold.clear();
    if (choice.mode == "none")
        return;
    // In this mode the variant picks one kind for all boundaries; a variant other than "dew" or
    // "mold" gives no isotherm at all.
    const bool dependent = choice.mode == "simulation_dependent";
    // Not-a-number fails both comparisons, so it gets no isotherm either.
    const auto displayable = [](double t) { return t >= -10000.0 && t <= 10000.0; };
    for (std::size_t b = 0; b < boundaries.size(); ++b)
    {
        const BoundaryCondensation& boundary = boundaries[b];
        if (choice.mode == "condensation_only" && !boundary.hasDewOrMold)
            continue;
        const double td = boundary.dewTemperature;
        const double tm = boundary.moldTemperature;
        if ((!dependent || choice.boundaryVariant == "dew") && choice.showDew && displayable(td))
            dew.push_back(static_cast<int>(b));
        if ((!dependent || choice.boundaryVariant == "mold") && choice.showMold && displayable(tm) &&
            tm != td)
            mold.push_back(static_cast<int>(b));
    }
}

void takeStepExtremes(const StepExtremes& step, ParameterMap& global)
{
    // Writes both ends of a pair or neither, so the map never mixes a new minimum with an old
    // maximum. Temperatures of 5 and 2 are left out, while a valid flux pair of the same step is
    // still taken.
    const auto take = [&global](const char* lowKey, const char* highKey, double low, double high)
    {
        if (std::isfinite(low) && std::isfinite(high) && low <= high)
        {
            global[lowKey] = low;
            global[highKey] = high;
        }
    };
    take("min_t", "max_t", step.minT, step.maxT);
    take("min_flux", "max_flux", step.minFlux, step.maxFlux);
}

} // namespace ci::heat_conduction_2d::result_settings
