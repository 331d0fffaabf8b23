#pragma once

// The rules of the climatic zone dialog and of the town picker, kept out of
// the windows: how a zone is read from a boundary's map under a key prefix,
// how the indexes it names are brought into the country list, how it is
// written back, when the winter design temperature is offered, and how towns
// are listed and filtered. No function here indexes a list with an index it
// has not checked.

#include "parameter/ParameterMap.h"

#include <wx/string.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{
class ClimaticCity;
class ClimaticCountry;
class ClimaticTown;
using ClimaticCountryList = std::vector<ClimaticCountry>;
} // namespace ci::heat_conduction_2d

namespace TorviKastelworksWidgets::climatic_zone
{

// A climatic zone as the dialog edits it. -1 means no country, no city or no
// town.
struct ZoneChoice
{
    int country = 2;
    int city = 0;
    int town = -1;
    float altitude = 0.0f;
    bool affectedByAltitude = true;
    bool useWinterProjectT = false;
};

// The zone brought into `countries` (null counts as an empty list): no
// country or city (-1, or any index below it) becomes the first entry, an
// index past the end the last one; a country without cities has city -1; an
// empty list has country and city -1. A town that the country does not have
// becomes -1. An altitude of exactly 0 stands for the city's altitude and
// takes it when there is a city.
ZoneChoice clampedChoice(const ci::heat_conduction_2d::ClimaticCountryList* countries, ZoneChoice choice);

// The zone that `params` names under `prefix`, before clamping: the country
// index (2 when missing, -1 for any index below it); the city and town looked
// up in that country only when the index is in the list (city 0 and town -1
// otherwise); the altitude (0), the altitude flag (true) and the winter flag
// (true for the variant "dew" with a temperature prefix, false otherwise).
ZoneChoice readChoice(const ci::ParameterMap& params,
                      const ci::heat_conduction_2d::ClimaticCountryList* countries,
                      const std::string& variant, const std::string& prefix);

// Writes the six keys of `choice` under `prefix`, in their order: the country
// (int), the city id (wide string, only when a city is chosen: an earlier id
// stays otherwise), the town id (int, -1 without a town), the altitude
// (float), the altitude flag and the winter flag (bool).
void writeChoice(const ZoneChoice& choice, const ci::heat_conduction_2d::ClimaticCountryList* countries,
                 const std::string& prefix, ci::ParameterMap& params);

// The chosen country and city; null when there is none or an index is out of
// the lists.
const ci::heat_conduction_2d::ClimaticCountry*
countryOf(const ci::heat_conduction_2d::ClimaticCountryList* countries, int country);
const ci::heat_conduction_2d::ClimaticCity*
cityOf(const ci::heat_conduction_2d::ClimaticCountryList* countries, int country, int city);

// Whether the "Use winter project T:" row is shown: always while the flag is
// set; otherwise only outside the humidity layout, for the variant that
// allows it, when the chosen city has a winter design temperature.
bool winterRowShown(const ci::heat_conduction_2d::ClimaticCountryList* countries, const ZoneChoice& choice,
                    bool humidityLayout, bool winterAllowed);

// An altitude as its field shows it ("%.0f"), and the altitude typed into it:
// the leading number, nothing when there is none or it is no finite float.
wxString altitudeText(float altitude);
std::optional<float> typedAltitude(const wxString& text);

// A city's entry in the city box: "name (250 m a.s.l.)".
wxString cityEntry(const ci::heat_conduction_2d::ClimaticCity& city);

// A town's line in the town list: first field, ", ", third field, ", 250 m a.s.l.".
std::wstring townLine(const ci::heat_conduction_2d::ClimaticTown& town);

// The lines of the town list folded for the filter (foldCase: every
// character, whatever the process locale), and the towns whose folded line
// contains the folded `filter`, in list order. Callers list every town for an
// empty filter.
std::wstring foldedTownLine(const std::wstring& line);
std::vector<std::size_t> matchingTowns(const std::vector<std::wstring>& foldedLines,
                                       const std::wstring& filter);

} // namespace TorviKastelworksWidgets::climatic_zone
