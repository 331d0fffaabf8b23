#include "ClimaticTestData.h"

#include "heat_conduction_2d/Climatic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

namespace
{

namespace data = ci::test::climatic;
using ci::heat_conduction_2d::ClimaticCity;
using ci::heat_conduction_2d::ClimaticCountry;
using ci::heat_conduction_2d::ClimaticTown;

ClimaticCountry testland()
{
    ClimaticCountry country(L"Testland", L"TL");
    country.m_cities = data::expectedCities();
    country.m_towns = data::expectedTowns();
    country.initMaps();
    return country;
}

TEST(ClimaticCacheTest, StreamFormsWriteAndReadTheLayout)
{
    std::ostringstream cities;
    std::ostringstream towns;
    ASSERT_TRUE(testland().saveBinary(cities, towns));
    EXPECT_EQ(cities.str(), data::citiesCacheBytes(data::expectedCities(), 5));
    EXPECT_EQ(towns.str(), data::townsCacheBytes(data::expectedTowns()));

    std::istringstream cityStream(cities.str());
    std::istringstream townStream(towns.str());
    ClimaticCountry loaded(L"Testland", L"TL");
    ASSERT_TRUE(loaded.loadBinary(cityStream, townStream));
    EXPECT_TRUE(data::sameRecords(loaded, data::expectedCities(), data::expectedTowns()));
    EXPECT_EQ(loaded.getClimaticTown(1005), 4);
}

TEST(ClimaticCacheTest, RecordsReadOneAtATimeAndOlderVersionsKeepDefaults)
{
    std::ostringstream out;
    for (const ClimaticTown& town : data::expectedTowns())
        town.saveBinary(out);
    std::istringstream in(out.str());
    for (const ClimaticTown& expected : data::expectedTowns())
    {
        ClimaticTown town;
        ASSERT_TRUE(town.loadBinary(in));
        ClimaticTown withId = town;
        withId.m_iID = expected.m_iID;
        EXPECT_TRUE(data::sameTown(withId, expected));
    }
    ClimaticTown past;
    EXPECT_FALSE(past.loadBinary(in)) << "nothing left";

    // A version 0 city record stops after the vapour pressures.
    std::string record;
    data::appendInt(record, 0);
    data::appendString(record, L"Old");
    data::appendString(record, L"OL");
    data::appendInt(record, 3);
    data::appendFloat(record, 12.5f);
    for (int i = 0; i < 24; ++i)
        data::appendFloat(record, static_cast<float>(i));
    data::appendInt(record, 2); // the next record's version
    std::istringstream oldIn(record);
    ClimaticCity city;
    city.m_fGradient = 9.0f;
    ASSERT_TRUE(city.loadBinary(oldIn));
    EXPECT_EQ(city.m_strName, L"Old");
    EXPECT_EQ(city.m_fAltitude, 12.5f);
    EXPECT_EQ(city.m_fPv[11], 23.0f);
    EXPECT_EQ(city.m_fGradient, 0.0f);
    EXPECT_FALSE(city.validWinterProjectT());
    EXPECT_EQ(oldIn.tellg(), static_cast<std::streamoff>(record.size() - 4));

    std::istringstream cut(record.substr(0, 40));
    ClimaticCity untouched;
    untouched.m_strName = L"kept";
    EXPECT_FALSE(untouched.loadBinary(cut));
    EXPECT_EQ(untouched.m_strName, L"kept");
}

// Random damage with a fixed seed: a cache is either refused, leaving the
// country as it was, or accepted with consistent records and maps.
TEST(ClimaticCacheTest, RandomDamageNeverLoadsABrokenCountry)
{
    const std::string goodCities = data::citiesCacheBytes(data::expectedCities(), 5);
    const std::string goodTowns = data::townsCacheBytes(data::expectedTowns());
    std::mt19937 random(18);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round)
    {
        std::string cities = goodCities;
        std::string towns = goodTowns;
        std::string& target = (round % 2) ? cities : towns;
        switch (random() % 3)
        {
        case 0:
            target[random() % target.size()] ^= static_cast<char>(1u << (random() % 8));
            break;
        case 1:
            target.resize(random() % target.size());
            break;
        default:
        {
            const std::size_t at = (random() % (target.size() / 4)) * 4;
            const std::uint32_t word = random();
            for (int i = 0; i < 4 && at + static_cast<std::size_t>(i) < target.size(); ++i)
                target[at + static_cast<std::size_t>(i)] = static_cast<char>((word >> (8 * i)) & 0xFF);
        }
        }

        ClimaticCountry country = testland();
        country.m_strName = L"before";
        if (!country.loadBinary(cities, towns))
        {
            EXPECT_TRUE(data::sameRecords(country, data::expectedCities(), data::expectedTowns())) << round;
            continue;
        }
        ++accepted;
        ASSERT_EQ(country.m_cities.size(), 4u) << round;
        ASSERT_EQ(country.m_towns.size(), 5u) << round;
        for (int k = 0; k < 5; ++k)
        {
            EXPECT_EQ(country.m_towns[static_cast<std::size_t>(k)].m_iID, k) << round;
            EXPECT_EQ(country.getTownIdx(k), k) << round;
        }
        for (std::size_t i = 0; i < country.m_cities.size(); ++i)
            EXPECT_GE(country.getCityIdx(country.m_cities[i].m_strID), static_cast<int>(i)) << round;
        // A flipped bit may change a value, never into one that is not finite.
        for (const auto& city : country.m_cities)
        {
            bool finite = std::isfinite(city.m_fAltitude) && std::isfinite(city.m_fGradient) &&
                          std::isfinite(city.m_fWinterProjectT);
            for (std::size_t m = 0; m < 12; ++m)
                finite = finite && std::isfinite(city.m_fT[m]) && std::isfinite(city.m_fPv[m]);
            EXPECT_TRUE(finite) << round;
        }
        for (const auto& town : country.m_towns)
            EXPECT_TRUE(std::isfinite(town.m_fAltitude) && std::isfinite(town.m_fColumn5)) << round;
    }
    EXPECT_GT(accepted, 0) << "flips inside numbers and texts are not structural";
}

} // namespace
