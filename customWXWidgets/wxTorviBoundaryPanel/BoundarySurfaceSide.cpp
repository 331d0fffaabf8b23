#include "wxTorviBoundaryPanel/BoundarySurfaceSide.h"

#include "heat_conduction_2d/MainCouple.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

#include <optional>
#include <string>
#include <utility>

namespace TorviKastelworksWidgets::boundary_dialogs
{

namespace
{

int idOf(const ci::ParameterMap& boundary, int position)
{
    int id = position;
    ci::get_param("id", boundary, id);
    return id;
}

// The temperature the results rank a condition by; none for an adiabatic one
// or one without a number there.
std::optional<double> rankingTemperature(const ci::ParameterMap& boundary)
{
    std::string type = "environment_air";
    ci::get_param("type", boundary, type);
    if (type == "adiabatic")
        return std::nullopt;
    std::string key;
    ci::heat_conduction_2d::BoundarySolver::getTemperaturePrefix(boundary, key);
    const ci::ParameterMap* flows = ci::pparam("flows", boundary);
    double temperature = 0.0;
    if ((flows != nullptr && ci::get_param(key.c_str(), *flows, temperature)) ||
        ci::get_param(key.c_str(), boundary, temperature))
        return temperature;
    return std::nullopt;
}

SurfaceSide sideInCouples(int id, const ci::ParameterMap& coupling)
{
    if (const auto named = ci::heat_conduction_2d::namedMainCouple(coupling))
    {
        if (named->internal == id)
            return SurfaceSide::internal;
        if (named->external == id)
            return SurfaceSide::external;
    }
    bool inside = false;
    bool outside = false;
    const ci::ParameterMapVector couples("couples", coupling);
    for (int i = 0; i < couples.size(); ++i)
    {
        inside = inside || ci::iparam("internal_id", couples[i]) == id;
        outside = outside || ci::iparam("external_id", couples[i]) == id;
    }
    if (inside != outside)
        return inside ? SurfaceSide::internal : SurfaceSide::external;
    return SurfaceSide::unknown;
}

} // namespace

SurfaceSide surfaceSide(int id, const ci::ParameterMap& coupling,
                        const std::vector<ci::ParameterMap>& boundaries)
{
    if (const SurfaceSide side = sideInCouples(id, coupling); side != SurfaceSide::unknown)
        return side;
    std::vector<std::pair<int, double>> temperatures;
    std::optional<double> own;
    for (std::size_t i = 0; i < boundaries.size(); ++i)
        if (const std::optional<double> t = rankingTemperature(boundaries[i]))
        {
            const int boundaryId = idOf(boundaries[i], static_cast<int>(i));
            temperatures.emplace_back(boundaryId, *t);
            if (boundaryId == id)
                own = t;
        }
    if (!own)
        return SurfaceSide::unknown;
    const ci::heat_conduction_2d::MainCouple ranked = ci::heat_conduction_2d::hottestAndColdest(temperatures);
    const auto temperatureOf = [&temperatures](int boundaryId)
    {
        for (const auto& [key, t] : temperatures)
            if (key == boundaryId)
                return t;
        return 0.0;
    };
    const double hottest = temperatureOf(ranked.internal);
    const double coldest = temperatureOf(ranked.external);
    // All alike: the ranking's pairing is a guess, not a side.
    if (!(hottest > coldest))
        return SurfaceSide::unknown;
    if (*own == hottest)
        return SurfaceSide::internal;
    if (*own == coldest)
        return SurfaceSide::external;
    return SurfaceSide::unknown;
}

} // namespace TorviKastelworksWidgets::boundary_dialogs
