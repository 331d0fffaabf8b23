#pragma once

// A small catalogue for the tests of the catalogue pages: "Fired clay" of
// UNI EN 1745 and the "Concrete" sub-type "Closed structure, packed with
// natural aggregates" of UNI 10351 with their tabulated values, and made-up
// entries that reach each way of keying the use increases and the corners of
// the pages (one density, no moisture data, density 0).

#include "wxTorviConstructionMaterials2/MaterialCatalogues.h"

namespace materials_test
{

using TorviKastelworksWidgets::Catalogue10351;
using TorviKastelworksWidgets::Catalogue1745;

// Indices of the fixture's entries.
enum Fixture10351Type
{
    Concrete = 0,    // uses, no moisture data
    Moist = 1,       // moisture data, no uses
    UsesByDensity = 2 // two uses on every sub-type
};
enum FixtureMoistSubType
{
    ConstantIncrease = 0, // layout 1, u 0.01, coefficient 0.05
    IncreasePerDensity = 1, // layout 3, no moisture correction
    DensityZero = 2,      // the single density 0, δ not available
    DensitiesFromZero = 3 // two densities, the first 0: the page gives none
};
enum FixtureUsesSubType
{
    IncreasePerUseAndDensity = 0, // layout 4
    IncreasesFitNoLayout = 1,     // layout 5: as many increases as uses and densities
    NoUses = 2                    // an empty list of uses
};
enum Fixture1745Type
{
    FiredClay = 0,
    OneDensity = 1,
    NoMoistureData = 2
};

// A sub-type of the last type; `uses` nothing for a type without uses.
inline void addSubType(Catalogue10351& c, const wxString& name, std::optional<std::vector<wxString>> uses,
                       std::optional<std::pair<double, double>> moisture, const std::vector<double>& rho,
                       const std::vector<double>& lambda, const std::vector<double>& m,
                       const std::vector<double>& dry, const std::vector<double>& humid)
{
    c.subTypes10351.back().push_back(name);
    if (uses)
        c.usages10351.back().push_back(*uses);
    if (moisture)
    {
        c.referenceMoisture10351.back().push_back(moisture->first);
        c.moistureIncrements10351.back().push_back(moisture->second);
    }
    c.addConducibilityCurves(rho, lambda, m, dry, humid);
}

inline void fill10351(Catalogue10351& c)
{
    c.addType("Concrete");
    addSubType(c, "Closed structure, packed with natural aggregates",
               std::vector<wxString>{"External or protected internal walls", "External unprotected walls"}, std::nullopt,
               {2000, 2200, 2400}, {1.01, 1.29, 1.66}, {0.15, 0.25}, {1.3}, {1.8});
    c.addType("Moist");
    addSubType(c, "Constant increase", std::nullopt, std::pair(0.01, 0.05), {10, 20}, {0.04, 0.05}, {0.1}, {150}, {100});
    addSubType(c, "Increase per density", std::nullopt, std::pair(0.0, 0.0), {32, 40, 50}, {0.034, 0.033, 0.032},
               {0.4, 0.45, 0.45}, {3, 2, 1, 99}, {2});
    addSubType(c, "Density zero", std::nullopt, std::pair(0.0, 0.0), {0}, {0.6}, {0}, {-1}, {-1});
    addSubType(c, "Densities from zero", std::nullopt, std::pair(0.0, 0.0), {0, 30}, {0.03, 0.025}, {0.1},
               {3}, {3});
    c.addType("Uses by density");
    addSubType(c, "Increase per use and density", std::vector<wxString>{"First", "Second"}, std::nullopt, {100, 200, 300},
               {0.1, 0.2, 0.3}, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6}, {5}, {4});
    addSubType(c, "Increases fit no layout", std::vector<wxString>{"First", "Second"}, std::nullopt, {100, 200}, {0.1, 0.2},
               {0.3, 0.4}, {5}, {4});
    addSubType(c, "No uses", std::vector<wxString>{}, std::nullopt, {100, 200}, {0.1, 0.2}, {0.05}, {5}, {4});
}

inline void fill1745(Catalogue1745& c)
{
    c.addType("Fired clay");
    c.moistureConversion1745.push_back(10);
    c.addConducibilityCurves({1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2100, 2200, 2300, 2400},
                             {0.2, 0.23, 0.26, 0.3, 0.34, 0.37, 0.41, 0.45, 0.49, 0.53, 0.58, 0.62, 0.67, 0.72, 0.77},
                             {0.27, 0.3, 0.33, 0.36, 0.4, 0.43, 0.47, 0.51, 0.55, 0.6, 0.64, 0.69, 0.74, 0.79, 0.84},
                             {5}, {10}, 0.007, 0.012);
    c.addType("One density");
    c.moistureConversion1745.push_back(4);
    c.addConducibilityCurves({1500}, {0.5}, {0.6}, {8}, {12}, 0.01, 0.02);
    c.addType("No moisture data");
    c.moistureConversion1745.push_back(0);
    c.addConducibilityCurves({500, 600}, {0.1, 0.12}, {0.11, 0.13}, {-1}, {-1}, 0, 0);
}

} // namespace materials_test
