// Rows of the built-in catalogues against the standards' published values:
// - UNI EN 1745, Annex A, the tabulated dry conductivity of fired clay over
//   its net dry density at the fractile P = 50 %: 0.20 W/(m·K) at 1000 kg/m³
//   rising to 0.77 at 2400, in steps of 100 kg/m³; with the μ of fired clay,
//   5 wet and 10 dry.
// - EN ISO 10456:2007, Table 4 (moisture properties of masonry materials): the
//   moisture contents at 23 °C / 50 % and 23 °C / 80 % relative humidity and
//   the moisture conversion coefficient fu of the eleven masonry materials of
//   UNI EN 1745 (fired clay 0.007 and 0.012 kg/kg, fu 10).
// - UNI 10351, "Concrete", closed structure packed with natural aggregates:
//   1.01, 1.29 and 1.66 W/(m·K) at 2000, 2200 and 2400 kg/m³, the conductivity
//   increases 0.15 (external or protected internal walls) and 0.25 (external
//   unprotected walls), and the vapour permeabilities 1.3 (dry) and 1.8
//   (humid) · 10⁻¹² kg/(m·s·Pa).
// Each value is read from the built store at the tabulated density, where the
// catalogue's curve goes through its key.

#include "wxTorviConstructionMaterials2/BuiltInCatalogues.h"
#include "wxTorviConstructionMaterials2/MaterialCatalogues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace materials_test
{
namespace
{

using namespace TorviKastelworksWidgets;

template <class Names> int indexOf(const Names& names, const char* name)
{
    const auto at = std::find(names.begin(), names.end(), wxString::FromUTF8(name));
    return at == names.end() ? -1 : int(at - names.begin());
}

TEST(BuiltInCataloguesValidation, En1745FiredClayAtTheFiftyPercentFractile)
{
    Catalogue1745 en;
    addBuiltInCatalogue1745(en);
    en.close();
    const int clay = indexOf(en.types1745, "Fired clay");
    ASSERT_EQ(clay, 0);
    const double lambda50[] = {0.20, 0.23, 0.26, 0.30, 0.34, 0.37, 0.41, 0.45,
                               0.49, 0.53, 0.58, 0.62, 0.67, 0.72, 0.77};
    for (int i = 0; i < 15; ++i)
    {
        const double density = 1000.0 + 100.0 * i;
        EXPECT_DOUBLE_EQ(en.conducibilityP50Curves1745[clay].sample(density), lambda50[i]) << density;
        EXPECT_DOUBLE_EQ(en.vapourHumidCurves1745[clay].sample(density), 5.0) << density;
        EXPECT_DOUBLE_EQ(en.vapourDryCurves1745[clay].sample(density), 10.0) << density;
    }
    EXPECT_EQ(densityRange(en.conducibilityP50Curves1745[clay]), std::make_pair(1000.0, 2400.0));
}

TEST(BuiltInCataloguesValidation, En1745MoistureDataOfEnIso10456)
{
    Catalogue1745 en;
    addBuiltInCatalogue1745(en);
    struct Row
    {
        const char* type;
        double at50, at80, fu;
    };
    const Row rows[] = {
        {"Fired clay", 0.007, 0.012, 10},
        {"Calcium silicate", 0.012, 0.024, 10},
        {"Dense aggregate concrete and manufactured stone", 0.025, 0.04, 4},
        {"Concrete with no other aggregate than pumice", 0.02, 0.035, 4},
        {"Concrete with polystyrene aggregates", 0.015, 0.025, 5},
        {"Concrete with expanded clay as predominant aggregate", 0.02, 0.03, 4},
        {"Concrete with more than 70% expanded blast-furnace slag aggregate", 0.02, 0.04, 4},
        {"Concrete with the predominant aggregate derived from pyroprocessed colliery material", 0.02, 0.04,
         4},
        {"Concrete with other lightweight aggregates", 0.03, 0.05, 4},
        {"Autoclaved aerated concrete", 0.026, 0.045, 4},
        {"Mortar (masonry mortar and rendering mortar)", 0.04, 0.06, 4},
    };
    ASSERT_EQ(en.types1745.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i)
    {
        EXPECT_EQ(indexOf(en.types1745, rows[i].type), int(i)) << rows[i].type;
        EXPECT_DOUBLE_EQ(en.moisture23_50_1745[i], rows[i].at50) << rows[i].type;
        EXPECT_DOUBLE_EQ(en.moisture23_80_1745[i], rows[i].at80) << rows[i].type;
        EXPECT_DOUBLE_EQ(en.moistureConversion1745[i], rows[i].fu) << rows[i].type;
    }
}

TEST(BuiltInCataloguesValidation, Uni10351ClosedStructureConcreteWithNaturalAggregates)
{
    Catalogue10351 uni;
    addBuiltInCatalogue10351(uni);
    uni.close();
    const int concrete = indexOf(uni.types10351, "Concrete");
    ASSERT_GE(concrete, 0);
    const int closed =
        indexOf(uni.subTypes10351[concrete], "Closed structure, packed with natural aggregates");
    ASSERT_EQ(closed, 0);
    ASSERT_EQ(uni.usages10351[concrete][closed],
              (std::vector<wxString>{"External or protected internal walls", "External unprotected walls"}));
    const double densities[] = {2000, 2200, 2400};
    const double lambda[] = {1.01, 1.29, 1.66};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_DOUBLE_EQ(uni.conducibilityCurves10351[concrete][closed].sample(densities[i]), lambda[i]);
        EXPECT_DOUBLE_EQ(uni.correctionCurves10351[concrete][closed][0].sample(densities[i]), 0.15);
        EXPECT_DOUBLE_EQ(uni.correctionCurves10351[concrete][closed][1].sample(densities[i]), 0.25);
        EXPECT_DOUBLE_EQ(uni.vapourDryCurves10351[concrete][closed].sample(densities[i]), 1.3);
        EXPECT_DOUBLE_EQ(uni.vapourHumidCurves10351[concrete][closed].sample(densities[i]), 1.8);
    }
}

} // namespace
} // namespace materials_test
