#include "wxTorviBoundaryPanel/ClimaticZoneRules.h"

#include "wxTorviFieldNotice/FieldNumberText.h"
#include "wxTorviTreeLibrary/TreeLibraryText.h"

#include "heat_conduction_2d/Climatic.h"
#include "parameter/Parameters.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TorviKastelworksWidgets::climatic_zone
{

using ci::heat_conduction_2d::ClimaticCity;
using ci::heat_conduction_2d::ClimaticCountry;
using ci::heat_conduction_2d::ClimaticCountryList;
using ci::heat_conduction_2d::ClimaticTown;

namespace
{

int sizeOf(const ClimaticCountryList* countries)
{
    return countries ? static_cast<int>(countries->size()) : 0;
}

bool inRange(int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

template <class T> T readOr(const ci::ParameterMap& params, const std::string& key, T fallback)
{
    ci::get_param(key.c_str(), params, fallback);
    return fallback;
}

} // namespace

ZoneChoice clampedChoice(const ClimaticCountryList* countries, ZoneChoice choice)
{
    if (choice.country < 0)
        choice.country = 0;
    if (choice.city < 0)
        choice.city = 0;
    const int countryCount = sizeOf(countries);
    if (choice.country >= countryCount)
        choice.country = countryCount - 1;
    if (countryCount == 0)
    {
        choice.city = -1;
        choice.town = -1;
        return choice;
    }
    const ClimaticCountry& country = (*countries)[static_cast<std::size_t>(choice.country)];
    const int cityCount = static_cast<int>(country.m_cities.size());
    if (choice.city >= cityCount)
        choice.city = cityCount - 1;
    if (!inRange(choice.town, country.m_towns.size()))
        choice.town = -1;
    if (choice.altitude == 0.0f && choice.city != -1)
        choice.altitude = country.m_cities[static_cast<std::size_t>(choice.city)].m_fAltitude;
    return choice;
}

ZoneChoice readChoice(const ci::ParameterMap& params, const ClimaticCountryList* countries,
                      const std::string& variant, const std::string& prefix)
{
    ZoneChoice choice;
    choice.country = std::max(readOr(params, prefix + "_climatic_country", 2), -1);
    if (const ClimaticCountry* country = countryOf(countries, choice.country))
    {
        choice.city = country->getClimaticCity(params, prefix);
        choice.town = country->getClimaticTown(params, prefix);
    }
    choice.altitude = readOr(params, prefix + "_climatic_altitude", 0.0f);
    choice.affectedByAltitude = readOr(params, prefix + "_affected_by_altitude", true);
    choice.useWinterProjectT =
        readOr(params, prefix + "_use_winter_project_t", variant == "dew" && prefix != "humidity");
    return choice;
}

void writeChoice(const ZoneChoice& choice, const ClimaticCountryList* countries, const std::string& prefix,
                 ci::ParameterMap& params)
{
    params[prefix + "_climatic_country"] = choice.country;
    if (choice.city != -1)
        if (const ClimaticCity* city = cityOf(countries, choice.country, choice.city))
            params[prefix + "_climatic_city_id"] = city->m_strID;
    int townId = -1;
    if (const ClimaticCountry* country = countryOf(countries, choice.country);
        country && inRange(choice.town, country->m_towns.size()))
        townId = country->m_towns[static_cast<std::size_t>(choice.town)].m_iID;
    params[prefix + "_climatic_town_id"] = townId;
    params[prefix + "_climatic_altitude"] = choice.altitude;
    params[prefix + "_affected_by_altitude"] = choice.affectedByAltitude;
    params[prefix + "_use_winter_project_t"] = choice.useWinterProjectT;
}

const ClimaticCountry* countryOf(const ClimaticCountryList* countries, int country)
{
    if (!countries || !inRange(country, countries->size()))
        return nullptr;
    return &(*countries)[static_cast<std::size_t>(country)];
}

const ClimaticCity* cityOf(const ClimaticCountryList* countries, int country, int city)
{
    const ClimaticCountry* found = countryOf(countries, country);
    if (!found || !inRange(city, found->m_cities.size()))
        return nullptr;
    return &found->m_cities[static_cast<std::size_t>(city)];
}

bool winterRowShown(const ClimaticCountryList* countries, const ZoneChoice& choice, bool humidityLayout,
                    bool winterAllowed)
{
    if (choice.useWinterProjectT)
        return true;
    const ClimaticCity* city = cityOf(countries, choice.country, choice.city);
    return city && city->validWinterProjectT() && !humidityLayout && winterAllowed;
}

wxString altitudeText(float altitude)
{
    return formatFieldNumber("%.0f", static_cast<double>(altitude));
}

std::optional<float> typedAltitude(const wxString& text)
{
    const std::optional<double> typed = parseFieldNumber(text);
    if (!typed || std::fabs(*typed) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*typed);
}

wxString cityEntry(const ClimaticCity& city)
{
    return wxString(city.m_strName) + " (" + altitudeText(city.m_fAltitude) + " m a.s.l.)";
}

std::wstring townLine(const ClimaticTown& town)
{
    return town.m_strLabel + L", " + town.m_strName + L", " + altitudeText(town.m_fAltitude).ToStdWstring() +
           L" m a.s.l.";
}

std::wstring foldedTownLine(const std::wstring& line)
{
    return foldCase(line);
}

std::vector<std::size_t> matchingTowns(const std::vector<std::wstring>& foldedLines,
                                       const std::wstring& filter)
{
    const std::wstring folded = foldCase(filter);
    std::vector<std::size_t> matches;
    for (std::size_t k = 0; k < foldedLines.size(); ++k)
        if (foldedLines[k].find(folded) != std::wstring::npos)
            matches.push_back(k);
    return matches;
}

} // namespace TorviKastelworksWidgets::climatic_zone
