#include "ClimaticTestData.h"

#include "heat_conduction_2d/Climatic.h"

#include <gtest/gtest.h>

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

} // namespace
