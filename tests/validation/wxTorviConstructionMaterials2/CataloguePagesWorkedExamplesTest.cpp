// Worked examples of the catalogue pages, computed by hand from the
// standards' formulas:
// - UNI EN 1745 with EN ISO 10456:2007, clause 8 (conversion for moisture):
//   the moisture factor Fm = exp(fu · (u2 − u1)), here from the dry state
//   (u1 = 0), so λ = λ_dry · exp(fu · u). "Fired clay" has λ 0.20 W/(m·K) at
//   P = 50 % and 1000 kg/m³ (EN 1745, Annex A), μ 10 dry, fu 10 and
//   u 0.007 at 23 °C / 50 % RH (EN ISO 10456, Table 4).
// - UNI 10351: λ = λ_m · (1 + m) with the increase m of the use, interpolated
//   linearly over density; μ = δ_air / δ with δ_air = 187.52 · 10⁻¹² kg/(m·s·Pa)
//   (the single-precision 187.52 the program holds).

#include "../../customWXWidgets/wxTorviConstructionMaterials2/CatalogueFixture.h"

#include "heat_conduction_2d/Material.h"

#include <gtest/gtest.h>

#include <cmath>

namespace materials_test
{
namespace
{

using namespace TorviKastelworksWidgets;

ci::heat_conduction_2d::Material handedOn(const CatalogueResult& result, double density)
{
    ci::heat_conduction_2d::Material m;
    catalogueMaterial(catalogueFieldTexts(result, "Unavailable"), "Unavailable", density, m);
    return m;
}

TEST(CataloguePagesWorkedExamples, FiredClayAtFiftyPercentWithMoisture)
{
    Catalogue1745 en;
    fill1745(en);
    en.close();
    const std::optional<CatalogueResult> r = compute1745(en, FiredClay, false, 1000, 0.0070, true);
    ASSERT_TRUE(r);
    // Fm − 1 = exp(10 × 0.007) − 1 = 0.0725081...
    EXPECT_NEAR(r->correction, std::exp(0.07) - 1.0, 1e-15);
    const CatalogueFieldTexts texts = catalogueFieldTexts(*r, "Unavailable");
    EXPECT_EQ(texts.conductivity, "0.200");
    EXPECT_EQ(texts.correction, "7.251");
    EXPECT_EQ(texts.vapourDiffusion, "10.00");
    EXPECT_EQ(texts.emissivity, "0.900");
    // From the fields as shown: 0.200 × (1 + 7.251 / 100).
    EXPECT_NEAR(handedOn(*r, 1000).m_conductivity.x, 0.214502, 1e-12);
    EXPECT_EQ(handedOn(*r, 1000).m_dVolumetricMass, 1000.0);
}

TEST(CataloguePagesWorkedExamples, ClosedStructureConcreteInAnExternalUnprotectedWall)
{
    Catalogue10351 uni;
    fill10351(uni);
    uni.close();
    // Halfway between 1.01 at 2000 and 1.29 at 2200 kg/m³; m 0.25 for this use.
    for (const bool dry : {true, false})
    {
        const std::optional<CatalogueResult> r = compute10351(uni, Concrete, 0, 1, 2100, 0, dry);
        ASSERT_TRUE(r);
        const CatalogueFieldTexts texts = catalogueFieldTexts(*r, "Unavailable");
        EXPECT_EQ(texts.conductivity, "1.150");
        EXPECT_EQ(texts.correction, "25.000");
        EXPECT_EQ(texts.emissivity, "0.930");
        // 187.52 / 1.3 = 144.246 dry, 187.52 / 1.8 = 104.178 humid.
        EXPECT_EQ(texts.vapourDiffusion, dry ? "144.25" : "104.18");
        const ci::heat_conduction_2d::Material m = handedOn(*r, 2100);
        EXPECT_NEAR(m.m_conductivity.x, 1.4375, 1e-12);
        EXPECT_EQ(m.m_dVapourDiffusion, dry ? 144.25 : 104.18);
        EXPECT_EQ(m.m_strName, L"Closed structure, packed with natural aggregates");
    }
}

} // namespace
} // namespace materials_test
