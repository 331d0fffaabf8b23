// The built-in catalogues without a window: the tables the build wrote and
// the store built from them hold every row of the two standards' tables,
// complete (counts and sums taken over the published tables by hand) and in
// the shapes the pages read.

#include "wxTorviConstructionMaterials2/BuiltInCatalogues.h"
#include "wxTorviConstructionMaterials2/BuiltInCatalogueTables.h"
#include "wxTorviConstructionMaterials2/MaterialCatalogues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace materials_test
{
namespace
{

using namespace TorviKastelworksWidgets;
namespace tables = TorviKastelworksWidgets::catalogue_tables;

struct BuiltIn
{
    BuiltIn()
    {
        addBuiltInCatalogue10351(uni);
        uni.close();
        addBuiltInCatalogue1745(en);
        en.close();
    }
    Catalogue10351 uni;
    Catalogue1745 en;
};

double sum(const tables::Numbers& numbers, bool withoutUnavailable = false)
{
    double total = 0;
    for (const double value : numbers)
        if (!withoutUnavailable || value != -1)
            total += value;
    return total;
}

double keySum(const CatalogueBuilder& builder, bool times)
{
    double total = 0;
    for (const CatalogueBuilder::key_t& key : builder.keys)
        total += times ? key.time : key.value;
    return total;
}

bool onlyValue(const tables::Numbers& numbers, double value)
{
    return numbers.size() == 1 && numbers[0] == value;
}

TEST(BuiltInCataloguesTest, Uni10351IsCompleteInCountsAndSums)
{
    const BuiltIn c;
    ASSERT_EQ(c.uni.types10351.size(), 40u);
    std::vector<std::size_t> perType;
    for (const auto& names : c.uni.subTypes10351)
        perType.push_back(names.size());
    const auto subTypes = [&perType](std::size_t from, std::size_t to)
    { return std::accumulate(perType.begin() + from, perType.begin() + to, std::size_t(0)); };
    // Types 1 to 7, 8 to 14, 15 to 21 and 22 to 40.
    EXPECT_EQ(subTypes(0, 7), 35u);
    EXPECT_EQ(subTypes(7, 14), 45u);
    EXPECT_EQ(subTypes(14, 21), 56u);
    EXPECT_EQ(subTypes(21, 40), 49u);

    std::size_t densityKeys = 0, increases = 0, dry = 0, humid = 0, densityZero = 0, unavailable = 0;
    double rho = 0, lambda = 0, m = 0, deltaDry = 0, deltaHumid = 0;
    for (const tables::Type10351& type : tables::uni10351Types())
        for (const tables::SubType10351& row : type.rows())
        {
            increases += row.increases.size();
            dry += row.dryPermeabilities.size();
            humid += row.humidPermeabilities.size();
            densityZero += onlyValue(row.densities, 0) ? 1 : 0;
            unavailable += onlyValue(row.dryPermeabilities, -1) ? 1 : 0;
            m += sum(row.increases);
            deltaDry += sum(row.dryPermeabilities, true);
            deltaHumid += sum(row.humidPermeabilities, true);
        }
    // Densities and conductivities as the store keyed them: no key was lost.
    for (const auto& builders : c.uni.conducibilityBuilders10351)
        for (const CatalogueBuilder& builder : builders)
        {
            densityKeys += builder.keys.size();
            rho += keySum(builder, true);
            lambda += keySum(builder, false);
        }
    EXPECT_EQ(densityKeys, 328u);
    EXPECT_EQ(increases, 216u);
    EXPECT_EQ(dry, 195u);
    EXPECT_EQ(humid, 195u);
    EXPECT_EQ(densityZero, 21u);
    EXPECT_EQ(unavailable, 76u);
    EXPECT_NEAR(rho, 301863.3, 301863.3 * 1e-9);
    EXPECT_NEAR(lambda, 1871.078, 1871.078 * 1e-9);
    EXPECT_NEAR(m, 31.81, 31.81 * 1e-9);
    EXPECT_NEAR(deltaDry, 4098.8925004, 4098.8925004 * 1e-9);
    EXPECT_NEAR(deltaHumid, 4373.4898004, 4373.4898004 * 1e-9);
}

TEST(BuiltInCataloguesTest, Uni10351UsesAndMoistureDataSitWhereTheStandardGivesThem)
{
    const BuiltIn c;
    const auto typeIndex = [&c](const char* name)
    {
        const auto at = std::find(c.uni.types10351.begin(), c.uni.types10351.end(), wxString::FromUTF8(name));
        return at == c.uni.types10351.end() ? -1 : int(at - c.uni.types10351.begin());
    };
    const int concrete = typeIndex("Concrete");
    const int bricks = typeIndex("Bricks*");
    ASSERT_GE(concrete, 0);
    ASSERT_GE(bricks, 0);
    std::size_t uses = 0;
    for (std::size_t t = 0; t < c.uni.types10351.size(); ++t)
    {
        const bool withUses = int(t) == concrete || int(t) == bricks;
        EXPECT_EQ(c.uni.hasUsages(int(t)), withUses) << c.uni.types10351[t];
        if (withUses)
        {
            // Every sub-type has its list, and as many use curves as uses.
            ASSERT_EQ(c.uni.usages10351[t].size(), c.uni.subTypes10351[t].size());
            for (std::size_t s = 0; s < c.uni.usages10351[t].size(); ++s)
            {
                uses += c.uni.usages10351[t][s].size();
                EXPECT_EQ(c.uni.correctionCurves10351[t][s].size(), c.uni.usages10351[t][s].size());
            }
        }
        else
            for (const auto& curves : c.uni.correctionCurves10351[t])
            {
                EXPECT_EQ(curves.size(), 1u);
            }
    }
    EXPECT_EQ(c.uni.subTypes10351[concrete].size(), 7u);
    EXPECT_EQ(uses, 18u + 2u);

    std::size_t moist = 0;
    for (std::size_t t = 0; t < c.uni.types10351.size(); ++t)
    {
        const wxString& name = c.uni.types10351[t];
        const bool expected =
            name == "Mineral fibers*" || name == "Wood" || name == "Cellular plastic materials*";
        EXPECT_EQ(c.uni.hasMoistureData(int(t)), expected) << name;
        if (!expected)
            continue;
        ASSERT_EQ(c.uni.referenceMoisture10351[t].size(), c.uni.subTypes10351[t].size());
        ASSERT_EQ(c.uni.moistureIncrements10351[t].size(), c.uni.subTypes10351[t].size());
        moist += c.uni.subTypes10351[t].size();
    }
    EXPECT_EQ(moist, 31u);
    // Type 14: the first three sub-types and the last without moisture correction.
    const std::size_t cellular = std::size_t(typeIndex("Cellular plastic materials*"));
    const std::vector<double>& u = c.uni.referenceMoisture10351[cellular];
    const std::vector<double>& dm = c.uni.moistureIncrements10351[cellular];
    ASSERT_EQ(u.size(), 13u);
    for (std::size_t s = 0; s < u.size(); ++s)
    {
        const bool none = s < 3 || s == 12;
        EXPECT_EQ(u[s], none ? 0.0 : 0.01) << s;
        EXPECT_EQ(dm[s], none ? 0.0 : 0.005) << s;
    }
}

TEST(BuiltInCataloguesTest, En1745IsCompleteInCountsAndSums)
{
    const BuiltIn c;
    ASSERT_EQ(c.en.types1745.size(), 11u);
    const std::size_t rows[] = {15, 16, 9, 9, 4, 14, 7, 5, 14, 8, 14};
    double rho = 0, p50 = 0, p90 = 0;
    for (std::size_t t = 0; t < 11; ++t)
    {
        EXPECT_EQ(c.en.conducibilityP50Builders1745[t].keys.size(), rows[t]) << t;
        EXPECT_EQ(c.en.conducibilityP90Builders1745[t].keys.size(), rows[t]) << t;
        rho += keySum(c.en.conducibilityP50Builders1745[t], true);
        p50 += keySum(c.en.conducibilityP50Builders1745[t], false);
        p90 += keySum(c.en.conducibilityP90Builders1745[t], false);
        // A coefficient and both moisture contents for every type.
        EXPECT_NE(c.en.moistureConversion1745[t], 0.0) << t;
        EXPECT_GT(c.en.moisture23_50_1745[t], 0.0) << t;
        EXPECT_GT(c.en.moisture23_80_1745[t], 0.0) << t;
        // μ once for all densities, or once per density.
        for (const CatalogueBuilder* mu : {&c.en.vapourHumidBuilders1745[t], &c.en.vapourDryBuilders1745[t]})
        {
            EXPECT_TRUE(mu->keys.size() == 1 || mu->keys.size() == rows[t]) << t;
        }
    }
    EXPECT_NEAR(rho, 146600, 146600 * 1e-9);
    EXPECT_NEAR(p50, 53.528, 53.528 * 1e-9);
    EXPECT_NEAR(p90, 59.01, 59.01 * 1e-9);
}

TEST(BuiltInCataloguesTest, EveryCurveIsTheLinearCurveOfItsTableAndStaysInItsRange)
{
    const BuiltIn c;
    std::vector<const CatalogueBuilder*> builders;
    std::vector<const CatalogueCurve*> curves;
    for (std::size_t t = 0; t < c.uni.types10351.size(); ++t)
        for (std::size_t s = 0; s < c.uni.subTypes10351[t].size(); ++s)
        {
            for (const auto* list : {&c.uni.conducibilityBuilders10351, &c.uni.vapourDryBuilders10351,
                                     &c.uni.vapourHumidBuilders10351})
                builders.push_back(&(*list)[t][s]);
            for (const auto* list : {&c.uni.conducibilityCurves10351, &c.uni.vapourDryCurves10351,
                                     &c.uni.vapourHumidCurves10351})
                curves.push_back(&(*list)[t][s]);
            for (std::size_t k = 0; k < c.uni.correctionBuilders10351[t][s].size(); ++k)
            {
                builders.push_back(&c.uni.correctionBuilders10351[t][s][k]);
                curves.push_back(&c.uni.correctionCurves10351[t][s][k]);
            }
        }
    for (std::size_t t = 0; t < c.en.types1745.size(); ++t)
        for (std::size_t k = 0; k < 4; ++k)
        {
            const std::vector<CatalogueBuilder>* lists[] = {
                &c.en.conducibilityP50Builders1745, &c.en.conducibilityP90Builders1745,
                &c.en.vapourHumidBuilders1745, &c.en.vapourDryBuilders1745};
            const std::vector<CatalogueCurve>* sampled[] = {
                &c.en.conducibilityP50Curves1745, &c.en.conducibilityP90Curves1745,
                &c.en.vapourHumidCurves1745, &c.en.vapourDryCurves1745};
            builders.push_back(&(*lists[k])[t]);
            curves.push_back(&(*sampled[k])[t]);
        }
    ASSERT_EQ(builders.size(), curves.size());
    for (std::size_t i = 0; i < builders.size(); ++i)
    {
        const CatalogueBuilder& builder = *builders[i];
        ASSERT_FALSE(builder.keys.empty()) << i;
        EXPECT_FALSE(builder.weighted);
        for (std::size_t k = 0; k < builder.keys.size(); ++k)
        {
            const CatalogueBuilder::key_t& key = builder.keys[k];
            EXPECT_EQ(key.in_tangent_type, CatalogueBuilder::TangentLinear);
            EXPECT_EQ(key.out_tangent_type, CatalogueBuilder::TangentLinear);
            EXPECT_EQ(key.in_weight, 0.2);
            EXPECT_EQ(key.out_weight, 0.2);
            if (k > 0)
            {
                EXPECT_LT(builder.keys[k - 1].time, key.time) << i;
            }
            // The curve passes through every key, and halfway between two keys
            // it is their mean: the straight line, never an overshoot.
            EXPECT_NEAR(curves[i]->sample(key.time), key.value, 1e-12 * (1 + std::abs(key.value))) << i;
            if (k > 0)
            {
                const CatalogueBuilder::key_t& left = builder.keys[k - 1];
                EXPECT_NEAR(curves[i]->sample(0.5 * (left.time + key.time)), 0.5 * (left.value + key.value),
                            1e-9 * (1 + std::abs(key.value)))
                    << i;
            }
        }
        // Outside the keys the curve keeps the end values.
        EXPECT_EQ(curves[i]->sample(builder.keys.front().time - 100), builder.keys.front().value) << i;
        EXPECT_EQ(curves[i]->sample(builder.keys.back().time + 100), builder.keys.back().value) << i;
    }
}

TEST(BuiltInCataloguesTest, NamesKeepTheirBytesMisspellingsAndSeparateEntriesIncluded)
{
    const BuiltIn c;
    std::vector<wxString> all(c.uni.types10351.begin(), c.uni.types10351.end());
    for (const auto& names : c.uni.subTypes10351)
        all.insert(all.end(), names.begin(), names.end());
    for (const auto& lists : c.uni.usages10351)
        for (const auto& names : lists)
            all.insert(all.end(), names.begin(), names.end());
    all.insert(all.end(), c.en.types1745.begin(), c.en.types1745.end());
    const auto count = [&all](const char* name)
    { return std::count(all.begin(), all.end(), wxString::FromUTF8(name)); };
    const char* names[] = {
        "Asbestos and derivates",
        "Slabs with high content of amosite (dry)",
        "Rigid expanded polyvinyl chloride slabs",
        "Polyisocyanurate slabs obtained from blocks",
        "Crushed pebbles and stones (2% moisture)",
        "Expanded perlite based slabs, fibers and bituminous binders",
        "Acrylic resins",
        "Schist normal to the exfoliation",
        "Concrete with the predominant aggregate derived from pyroprocessed colliery material",
        "Mortar (masonry mortar and rendering mortar)",
        "Quiet liquid (293 K)",
        "Silicone, polyurethane, polyphenylene, acrylic (1000-1650 kg/m³)",
        "XPS, smooth finish with skin (th ≤ 60mm)",
        "External walls with 1.5% moisture",
    };
    for (const char* name : names)
    {
        EXPECT_EQ(count(name), 1) << name;
    }
    // Entries of the same name stay apart: "Panel" in two types, "Calcium
    // silicate" in both catalogues.
    EXPECT_EQ(count("Panel"), 2);
    EXPECT_EQ(count("Calcium silicate"), 2);
    EXPECT_EQ(c.uni.types10351.back(), "Calcium silicate");
    EXPECT_EQ(c.en.types1745[1], "Calcium silicate");
}

} // namespace
} // namespace materials_test
