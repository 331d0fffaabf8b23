// The catalogue store and the pages' computation without a window: how the
// use increases are keyed, what the add operations build, and the results of
// a page for its inputs.

#include "CatalogueFixture.h"

#include "heat_conduction_2d/Material.h"

#include <gtest/gtest.h>

namespace materials_test
{
namespace
{

using namespace TorviKastelworksWidgets;

struct Catalogues
{
    Catalogues()
    {
        fill10351(uni);
        fill1745(en);
        uni.close();
        en.close();
    }
    Catalogue10351 uni;
    Catalogue1745 en;
};

using Key = std::pair<double, double>;

TEST(MaterialCataloguesTest, UseIncreasesAreKeyedByTheirCountAndAlwaysLinear)
{
    struct Case
    {
        const char* what;
        std::vector<double> densities, increases;
        std::size_t uses;
        int layout;
        std::vector<std::vector<Key>> keys; // per use
    };
    const Case cases[] = {
        {"one value", {2000, 2200}, {0.15}, 2, 1, {{{2000, 0.15}}, {{2000, 0.15}}}},
        {"one per use", {2000, 2200, 2400}, {0.15, 0.25}, 2, 2, {{{2000, 0.15}}, {{2000, 0.25}}}},
        {"one per density", {32, 40, 50}, {0.4, 0.45, 0.45}, 1, 3, {{{32, 0.4}, {40, 0.45}, {50, 0.45}}}},
        {"three values for two densities and two uses",
         {30, 50},
         {0.1, 0.2, 0.3},
         2,
         5,
         {{}, {}}},
        {"one per use and density",
         {100, 200, 300},
         {0.1, 0.2, 0.3, 0.4, 0.5, 0.6},
         2,
         4,
         {{{100, 0.1}, {200, 0.2}, {300, 0.3}}, {{100, 0.4}, {200, 0.5}, {300, 0.6}}}},
        {"as many as uses and densities", {100, 200}, {0.3, 0.4}, 2, 5, {{}, {}}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(usageLayout(c.increases.size(), c.densities.size(), c.uses), c.layout) << c.what;
        for (std::size_t use = 0; use < c.uses; ++use)
        {
            std::vector<Key> got;
            for (const CatalogueBuilder::key_t& key : usageKeys(c.densities, c.increases, c.uses, use))
            {
                got.emplace_back(key.time, key.value);
                EXPECT_EQ(key.in_tangent_type, CatalogueBuilder::TangentLinear) << c.what;
                EXPECT_EQ(key.out_tangent_type, CatalogueBuilder::TangentLinear) << c.what;
                EXPECT_EQ(key.in_weight, 0.2);
                EXPECT_EQ(key.out_weight, 0.2);
            }
            EXPECT_EQ(got, c.keys[use]) << c.what << ", use " << use;
        }
    }
}

TEST(MaterialCataloguesTest, ACurveOverOneValuePerDensityNeverLeavesTheTabulatedRange)
{
    const Catalogues c;
    const CatalogueCurve& curve = c.uni.correctionCurves10351[Moist][IncreasePerDensity][0];
    for (double rho = 30; rho <= 52; rho += 0.25)
    {
        const double m = curve.sample(rho);
        EXPECT_LE(m, 0.45) << rho;
        EXPECT_GE(m, 0.4) << rho;
    }
    EXPECT_DOUBLE_EQ(curve.sample(36), 0.425);
}

TEST(MaterialCataloguesTest, TheAddOperationsBuildOneCurvePerUseAndKeyThePermeabilitiesTheyHave)
{
    const Catalogues c;
    ASSERT_EQ(c.uni.types10351.size(), 3u);
    EXPECT_EQ(c.uni.correctionCurves10351[Concrete][0].size(), 2u);
    EXPECT_EQ(c.uni.correctionCurves10351[Moist][0].size(), 1u);
    EXPECT_EQ(c.uni.correctionCurves10351[UsesByDensity][NoUses].size(), 1u); // an empty list of uses
    // One value holds at every density; values beyond the densities are never used.
    EXPECT_EQ(c.uni.vapourDryBuilders10351[Concrete][0].keys.size(), 1u);
    EXPECT_EQ(c.uni.vapourDryCurves10351[Concrete][0].sample(2400), 1.3);
    EXPECT_EQ(c.uni.vapourDryBuilders10351[Moist][IncreasePerDensity].keys.size(), 3u);
    EXPECT_EQ(c.uni.vapourDryCurves10351[Moist][IncreasePerDensity].sample(60), 1.0);
    // Linear between keys, the end values beyond them.
    const CatalogueCurve& concrete = c.uni.conducibilityCurves10351[Concrete][0];
    EXPECT_DOUBLE_EQ(concrete.sample(2100), 1.15);
    EXPECT_EQ(concrete.sample(1500), 1.01);
    EXPECT_EQ(concrete.sample(3000), 1.66);
    EXPECT_EQ(densityRange(concrete), std::make_pair(2000.0, 2400.0));
    EXPECT_EQ(densityRangeText(concrete), wxString::FromUTF8("(2000.00 - 2400.00 kg/m³)"));
    EXPECT_EQ(densityRangeText(c.en.conducibilityP90Curves1745[OneDensity]), wxString());
    EXPECT_EQ(densityRange(CatalogueCurve()), std::make_pair(0.0, 0.0));
    // A second key at a density is ignored.
    Catalogue10351 twice;
    twice.addType("T");
    twice.subTypes10351.back().push_back("S");
    twice.addConducibilityCurves({10, 10, 20}, {1, 2, 3}, {0.1}, {1}, {1});
    EXPECT_EQ(twice.conducibilityBuilders10351[0][0].keys.size(), 2u);
    EXPECT_EQ(twice.conducibilityBuilders10351[0][0].keys[0].value, 1.0);
    // The EN 1745 moisture contents go with their type.
    EXPECT_EQ(c.en.moisture23_50_1745, (std::vector<double>{0.007, 0.01, 0}));
    EXPECT_EQ(c.en.moisture23_80_1745, (std::vector<double>{0.012, 0.02, 0}));
}

TEST(MaterialCataloguesTest, ThePagesResultsFollowTheirInputs)
{
    const Catalogues c;
    struct Case
    {
        const char* what;
        std::optional<CatalogueResult> result;
        double conductivity, correction, mu;
    };
    const Case cases[] = {
        // The moisture term (u - u_ref) * 100 * coefficient: nothing at u_ref, 0.1 two points above.
        {"at u_ref", compute10351(c.uni, Moist, ConstantIncrease, 0, 15, 0.01, true), 0.045, 0.1,
         vapourPermeabilityToMu / 150},
        {"two points above", compute10351(c.uni, Moist, ConstantIncrease, 0, 15, 0.03, false), 0.045, 0.2,
         vapourPermeabilityToMu / 100},
        {"one per use and density, second use", compute10351(c.uni, UsesByDensity, IncreasePerUseAndDensity, 1,
                                                              250, 0, true),
         0.25, 0.55, vapourPermeabilityToMu / 5},
        {"layout 5", compute10351(c.uni, UsesByDensity, IncreasesFitNoLayout, 1, 150, 0, true), 0.15, 0.0,
         vapourPermeabilityToMu / 5},
        {"density 0, δ not available", compute10351(c.uni, Moist, DensityZero, 0, 0, 0, true), 0.6, 0.0,
         -vapourPermeabilityToMu},
        {"EN 1745 without moisture data", compute1745(c.en, NoMoistureData, false, 550, 0.05, false), 0.11, 0.0,
         -1},
        {"EN 1745 at P = 90 %", compute1745(c.en, FiredClay, true, 1050, 0, false), 0.285, 0.0, 5},
    };
    for (const Case& k : cases)
    {
        ASSERT_TRUE(k.result) << k.what;
        EXPECT_NEAR(k.result->conductivity, k.conductivity, 1e-12) << k.what;
        EXPECT_NEAR(k.result->correction, k.correction, 1e-12) << k.what;
        EXPECT_NEAR(k.result->mu, k.mu, 1e-9) << k.what;
    }
    EXPECT_FALSE(compute10351(c.uni, Concrete, 0, 2, 2100, 0, true)); // no third use
    EXPECT_FALSE(compute10351(c.uni, 3, 0, 0, 2100, 0, true));
    EXPECT_FALSE(compute1745(c.en, -1, false, 1000, 0, true));
}

TEST(MaterialCataloguesTest, TheMaterialCarriesTheValuesAsTheFieldsShowThem)
{
    CatalogueResult result;
    result.name = "Density zero";
    result.conductivity = 0.6;
    result.correction = 0.123456;
    result.emissivity = 0.93;
    result.mu = -187.52;
    const CatalogueFieldTexts texts = catalogueFieldTexts(result, "Unavailable");
    EXPECT_EQ(texts.conductivity, "0.600");
    EXPECT_EQ(texts.correction, "12.346");
    EXPECT_EQ(texts.emissivity, "0.930");
    EXPECT_EQ(texts.vapourDiffusion, "Unavailable");
    ci::heat_conduction_2d::Material m;
    catalogueMaterial(texts, "Unavailable", 0, m);
    EXPECT_EQ(m.m_strName, L"Density zero");
    EXPECT_DOUBLE_EQ(m.m_conductivity.x, 0.6 * 1.12346);
    EXPECT_EQ(m.m_conductivity.y, m.m_conductivity.x);
    EXPECT_EQ(m.m_conductivity.z, m.m_conductivity.x);
    EXPECT_EQ(m.m_dVapourDiffusion, 0.0);
    EXPECT_EQ(m.m_dEmissivity, 0.93);
    EXPECT_EQ(m.m_dVolumetricMass, 0.0);
    EXPECT_EQ(m.m_dThickness, 0.05);
    EXPECT_LT(m.m_color.x, 0.0f);
    EXPECT_LT(m.m_color.w, 0.0f);
    // A permeability of 0 gives no number either.
    result.mu = vapourPermeabilityToMu / 0.0;
    EXPECT_EQ(catalogueFieldTexts(result, "Unavailable").vapourDiffusion, "Unavailable");
    // δ 187.52 of the table shows μ 1.00.
    result.mu = vapourPermeabilityToMu / 187.52;
    EXPECT_EQ(catalogueFieldTexts(result, "Unavailable").vapourDiffusion, "1.00");
}

} // namespace
} // namespace materials_test
