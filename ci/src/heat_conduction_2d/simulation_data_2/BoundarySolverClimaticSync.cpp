// Alignment of the nine climatic zones (three variants, three key prefixes) of
// one boundary map after the user has edited one of them.

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include "parameter/Parameters.h"

#include <array>
#include <optional>
#include <utility>

namespace ci::heat_conduction_2d
{

const std::vector<std::string> BoundarySolver::m_13788DefaultVariants{"flows", "dew", "mold"};
const std::vector<std::string> BoundarySolver::m_climaticPrefixes{"air_temperature", "temperature",
                                                                  "humidity"};

namespace
{

// One zone as the comparison sees it: indexes into the country list, not ids.
struct ClimaticZone
{
    bool hasKeys = false;
    int country = 0;
    int city = 0;
    int town = -1;
    float altitude = 0.0f;
};

using ClimaticZoneTable = std::array<std::array<ClimaticZone, 3>, 3>;

bool holdsZoneKey(const ParameterMap& map, const std::string& prefix)
{
    // The legacy city and town keys of older maps name a zone as well.
    for (const char* suffix : {"_climatic_country", "_climatic_city_id", "_climatic_town_id",
                               "_climatic_altitude", "_climatic_city", "_climatic_town"})
        if (map.count(prefix + suffix))
            return true;
    return false;
}

ClimaticZone collectZone(const ParameterMap& map, const std::string& prefix,
                         const ClimaticCountryList& countries)
{
    ClimaticZone zone;
    zone.hasKeys = holdsZoneKey(map, prefix);
    get_param((prefix + "_climatic_country").c_str(), map, zone.country);
    if (zone.country >= 0 && zone.country < static_cast<int>(countries.size()))
    {
        const ClimaticCountry& country = countries[static_cast<std::size_t>(zone.country)];
        zone.city = country.getClimaticCity(map, prefix);
        zone.town = country.getClimaticTown(map, prefix);
    }
    get_param((prefix + "_climatic_altitude").c_str(), map, zone.altitude);
    return zone;
}

// Per table: country, city, town, altitude (a NaN altitude differs from everything).
bool differsIn(const ClimaticZone& a, const ClimaticZone& b, int table)
{
    switch (table)
    {
    case 0:
        return a.country != b.country;
    case 1:
        return a.city != b.city;
    case 2:
        return a.town != b.town;
    default:
        return !(a.altitude == b.altitude);
    }
}

bool sameZone(const ClimaticZone& a, const ClimaticZone& b)
{
    for (int table = 0; table < 4; ++table)
        if (differsIn(a, b, table))
            return false;
    return true;
}

// A zone is odd when, in one table, it differs from both other prefixes of its
// variant. Only zones that hold keys take part: a zone without keys is never
// odd and never makes another zone odd.
bool isOddZone(const std::array<ClimaticZone, 3>& variant, int j)
{
    const ClimaticZone& zone = variant[static_cast<std::size_t>(j)];
    const ClimaticZone& previous = variant[static_cast<std::size_t>((j + 2) % 3)];
    const ClimaticZone& next = variant[static_cast<std::size_t>((j + 1) % 3)];
    if (!zone.hasKeys || !previous.hasKeys || !next.hasKeys)
        return false;
    for (int table = 0; table < 4; ++table)
        if (differsIn(zone, previous, table) && differsIn(zone, next, table))
            return true;
    return false;
}

// The edited zone: the first odd prefix of the last variant that has one.
std::optional<std::pair<int, int>> findEditedZone(const ClimaticZoneTable& zones)
{
    std::optional<std::pair<int, int>> source;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (isOddZone(zones[static_cast<std::size_t>(i)], j))
            {
                source = std::make_pair(i, j);
                break;
            }
    return source;
}

// When no zone is odd and every zone holding keys agrees, that zone is the
// source for the zones without keys.
std::optional<std::pair<int, int>> findAgreedZone(const ClimaticZoneTable& zones)
{
    std::optional<std::pair<int, int>> first;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            const ClimaticZone& zone = zones[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            if (!zone.hasKeys)
                continue;
            if (!first)
                first = std::make_pair(i, j);
            else if (!sameZone(zone, zones[static_cast<std::size_t>(first->first)]
                                          [static_cast<std::size_t>(first->second)]))
                return std::nullopt;
        }
    return first;
}

template <class T> bool holdsZoneNumber(const ParameterMap& map, const std::string& key, T value)
{
    T stored{};
    return get_param(key.c_str(), map, stored) && stored == value;
}

// Writes the source zone under one prefix; true when a key was added or changed.
bool writeZone(ParameterMap& map, const std::string& prefix, const ClimaticZone& source,
               const ClimaticCountryList& countries)
{
    bool changed = false;
    const std::string countryKey = prefix + "_climatic_country";
    if (!holdsZoneNumber(map, countryKey, source.country))
    {
        set_param(countryKey, map, source.country);
        changed = true;
    }
    if (source.country >= 0 && source.country < static_cast<int>(countries.size()))
    {
        const ClimaticCountry& country = countries[static_cast<std::size_t>(source.country)];
        if (source.city >= 0 && source.city < static_cast<int>(country.m_cities.size()))
        {
            const std::wstring& id = country.m_cities[static_cast<std::size_t>(source.city)].m_strID;
            const std::string cityKey = prefix + "_climatic_city_id";
            const auto it = map.find(cityKey);
            const std::wstring* stored =
                it == map.end() ? nullptr : boost::any_cast<std::wstring>(&it->second);
            if (!stored || *stored != id)
            {
                set_param(cityKey, map, id);
                changed = true;
            }
        }
        const bool validTown = source.town >= 0 && source.town < static_cast<int>(country.m_towns.size());
        const int town = validTown ? country.m_towns[static_cast<std::size_t>(source.town)].m_iID : -1;
        const std::string townKey = prefix + "_climatic_town_id";
        if (!holdsZoneNumber(map, townKey, town))
        {
            set_param(townKey, map, town);
            changed = true;
        }
    }
    const std::string altitudeKey = prefix + "_climatic_altitude";
    if (!holdsZoneNumber(map, altitudeKey, source.altitude))
    {
        set_param(altitudeKey, map, source.altitude);
        changed = true;
    }
    return changed;
}

} // namespace

bool BoundarySolver::syncClimaticData(boost::shared_ptr<const ClimaticCountryList> countries,
                                      ParameterMap& boundary)
{
    const ClimaticCountryList noCountries;
    const ClimaticCountryList& list = countries ? *countries : noCountries;

    ClimaticZoneTable zones;
    std::array<ParameterMap, 3> variants;
    for (std::size_t i = 0; i < 3; ++i)
    {
        if (const ParameterMap* stored = pparam(m_13788DefaultVariants[i].c_str(), boundary))
            variants[i] = *stored;
        for (std::size_t j = 0; j < 3; ++j)
            zones[i][j] = collectZone(variants[i], m_climaticPrefixes[j], list);
    }

    std::optional<std::pair<int, int>> source = findEditedZone(zones);
    const bool onlyZonesWithoutKeys = !source;
    if (!source)
        source = findAgreedZone(zones);
    if (!source)
        return false;
    const ClimaticZone zone =
        zones[static_cast<std::size_t>(source->first)][static_cast<std::size_t>(source->second)];

    bool changed = false;
    for (std::size_t i = 0; i < 3; ++i)
    {
        bool variantChanged = false;
        for (std::size_t j = 0; j < 3; ++j)
        {
            if (onlyZonesWithoutKeys && zones[i][j].hasKeys)
                continue;
            variantChanged = writeZone(variants[i], m_climaticPrefixes[j], zone, list) || variantChanged;
        }
        if (variantChanged)
        {
            set_param(m_13788DefaultVariants[i].c_str(), boundary, variants[i]);
            changed = true;
        }
    }
    return changed;
}

} // namespace ci::heat_conduction_2d
