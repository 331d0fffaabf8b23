#pragma once

// How twelve monthly temperatures are derived from a climatic city for a
// boundary value, as plain functions: directly or mixed with another
// boundary's temperature Tx by a factor, by the ground rule or the simplified
// roof rule of ISO 13788:2012; and where the import dialog starts.

#include "wxTorviBoundaryPanel/CurveImports.h"

#include "heat_conduction_2d/Climatic.h"
#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/string.h>

#include <string>
#include <vector>

namespace TorviKastelworksWidgets::temperature_import
{

enum Rule
{
    none = 0,
    ground = 1,
    roof = 2
};

// The choices of the import that do not come from the boundaries.
struct Settings
{
    curve_imports::CitySite site;
    int rule = none;
    // T = Tx - (Tx - Te) * deltaTf with the rule "None"; used as given.
    double deltaTf = 1.0;
};

// The city's temperatures Te of the 12 months under `settings` into `out`,
// resized to 12. `tx` gives Tx of a month (0 to 11); empty for no Tx.
void monthlyTemperatures(const ci::heat_conduction_2d::ClimaticCity& city, const Settings& settings,
                         const boost::function<double(int)>& tx, std::vector<float>& out);

// What the boundary solver of an import is built from.
struct BoundaryContext
{
    std::string variant;
    boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList> countries;
    std::vector<ci::ParameterMap> boundaries;
    ci::ParameterMap coupling;
    ci::ParameterMap grouping;
    boost::function<bool(int, int)> connected;
    boost::function<bool(int)> used;
};

// monthlyTemperatures with Tx the temperature of boundary `txBoundary` (-1:
// none) in each month, as the boundary solver computes it over `context`;
// throws whatever building or running the solver throws, with `out` as it
// was.
void monthlyTemperaturesWithBoundaries(const ci::heat_conduction_2d::ClimaticCity& city,
                                       const Settings& settings, const BoundaryContext& context,
                                       int txBoundary, std::vector<float>& out);

// The zone the dialog starts from: the first boundary, in list order, whose
// variant maps name a country and a city under a climatic prefix.
struct StartZone
{
    int country = -1;
    int city = -1;
    int town = -1;
    float altitude = 0.0f;
};
StartZone startZone(const std::vector<ci::ParameterMap>& boundaries,
                    const ci::heat_conduction_2d::ClimaticCountryList* countries);

// "City (250 m a.s.l.)"; empty when the indexes name no city.
wxString zoneText(const ci::heat_conduction_2d::ClimaticCountryList* countries, int country, int city,
                  float altitude);

} // namespace TorviKastelworksWidgets::temperature_import
