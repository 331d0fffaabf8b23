#include "heat_conduction_2d/Climatic.h"

#include "units_manager/UnitsManager.h"

#include <gtest/gtest.h>

namespace
{

using ci::ParameterMap;
using ci::heat_conduction_2d::ClimaticCity;
using ci::heat_conduction_2d::ClimaticCountry;
using ci::heat_conduction_2d::ClimaticCountryList;
using ci::heat_conduction_2d::ClimaticTown;

ClimaticCountry keysCountry(const wchar_t* name, const wchar_t* code,
                            std::initializer_list<std::tuple<const wchar_t*, const wchar_t*, float>> cities,
                            int towns)
{
    ClimaticCountry result(name, code);
    for (const auto& [id, cityName, altitude] : cities)
    {
        ClimaticCity city;
        city.m_strID = id;
        city.m_strName = cityName;
        city.m_fAltitude = altitude;
        result.m_cities.push_back(city);
    }
    for (int i = 0; i < towns; ++i)
    {
        ClimaticTown town;
        town.m_strName = L"Town" + std::to_wstring(i);
        town.m_strCityID = L"MI";
        result.m_towns.push_back(town);
    }
    result.initMaps();
    return result;
}

boost::shared_ptr<const ClimaticCountryList> keysCountries()
{
    boost::shared_ptr<ClimaticCountryList> list(new ClimaticCountryList);
    list->push_back(keysCountry(L"Italia (UNI 10349:1994)", L"IT", {{L"AG", L"Agrigento", 230.0f}}, 0));
    list->push_back(
        keysCountry(L"España", L"ES", {{L"M", L"Madrid", 667.0f}, {L"B", L"Barcelona", 12.0f}}, 5));
    list->push_back(keysCountry(
        L"Italia (UNI 10349:2016)", L"IT",
        {{L"MI", L"Milano", 122.6f}, {L"AG", L"Agrigento", 230.0f}, {L"TO", L"Torino", 239.0f}}, 6));
    return list;
}

TEST(ClimaticKeysTest, CityAndTownOfAMap)
{
    const auto list = keysCountries();
    const ClimaticCountry& italy = (*list)[2];
    const ClimaticCountry& spain = (*list)[1];
    struct Case
    {
        const char* what;
        const ClimaticCountry* country;
        ParameterMap map;
        int city;
        int town;
    };
    const Case cases[] = {
        {"city id", &italy, {{"humidity_climatic_city_id", std::wstring(L"TO")}}, 2, -1},
        {"narrow city id", &italy, {{"humidity_climatic_city_id", std::string("TO")}}, 2, -1},
        {"unknown id with a valid old index",
         &italy,
         {{"humidity_climatic_city_id", std::wstring(L"XX")}, {"humidity_climatic_city", 0}},
         -1,
         -1},
        {"no city key on IT", &italy, {}, 1, -1},
        {"no city key on ES", &spain, {}, 0, -1},
        {"old index on ES, not range-checked", &spain, {{"humidity_climatic_city", 7}}, 7, -1},
        {"id of another type reads the old index", &italy, {{"humidity_climatic_city_id", 5}}, 1, -1},
        {"town id 5 with six towns", &italy, {{"humidity_climatic_town_id", 5}}, 1, 5},
        {"town id 5 with five towns", &spain, {{"humidity_climatic_town_id", 5}}, 0, -1},
        {"legacy town", &italy, {{"humidity_climatic_town", 3}}, 1, 3},
        {"town id -1 wins over legacy",
         &italy,
         {{"humidity_climatic_town_id", -1}, {"humidity_climatic_town", 3}},
         1,
         -1},
        {"town id stored as double", &italy, {{"humidity_climatic_town_id", 2.0}}, 1, 2},
        {"other prefix", &italy, {{"air_temperature_climatic_city_id", std::wstring(L"TO")}}, 1, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.country->getClimaticCity(c.map, "humidity"), c.city) << c.what;
        EXPECT_EQ(c.country->getClimaticTown(c.map, "humidity"), c.town) << c.what;
    }
}

TEST(ClimaticKeysTest, ClimaticString)
{
    const auto list = keysCountries();
    const auto si = boost::shared_ptr<ci::UnitsManager>(new ci::UnitsManager);
    si->setCurrentUnitsSet(L"SI");
    const auto us = boost::shared_ptr<ci::UnitsManager>(new ci::UnitsManager);
    us->setCurrentUnitsSet(L"US");
    const std::string p = "air_temperature";
    struct Case
    {
        const char* what;
        ParameterMap map;
        boost::shared_ptr<ci::UnitsManager> units;
        std::wstring text;
    };
    const Case cases[] = {
        {"city altitude for site altitude 0",
         {{p + "_climatic_country", 2}, {p + "_climatic_city_id", std::wstring(L"MI")}},
         si,
         L"Milano (123 m), Italia (UNI 10349:2016)"},
        {"site altitude",
         {{p + "_climatic_city_id", std::wstring(L"TO")}, {p + "_climatic_altitude", 250.0f}},
         si,
         L"Torino (250 m), Italia (UNI 10349:2016)"},
        // 250 m / 0.3048 m per foot = 820.2 ft.
        {"feet in the US set",
         {{p + "_climatic_city_id", std::wstring(L"TO")}, {p + "_climatic_altitude", 250.0f}},
         us,
         L"Torino (820 ft), Italia (UNI 10349:2016)"},
        {"with a town",
         {{p + "_climatic_city_id", std::wstring(L"TO")}, {p + "_climatic_town_id", 4}},
         si,
         L"Town4, Torino (239 m), Italia (UNI 10349:2016)"},
        {"town outside the list",
         {{p + "_climatic_city_id", std::wstring(L"TO")}, {p + "_climatic_town_id", 6}},
         si,
         L"Torino (239 m), Italia (UNI 10349:2016)"},
        {"old index on the 1994 data",
         {{p + "_climatic_country", 0}},
         si,
         L"Agrigento (230 m), Italia (UNI 10349:1994)"},
        {"country outside the list", {{p + "_climatic_country", 7}}, si, L""},
        {"negative country", {{p + "_climatic_country", -1}}, si, L""},
        {"unknown city", {{p + "_climatic_city_id", std::wstring(L"XX")}}, si, L""},
        {"old index outside the ES list", {{p + "_climatic_country", 1}, {p + "_climatic_city", 9}}, si, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ci::heat_conduction_2d::generateClimaticString(list, p, c.map, c.units), c.text) << c.what;
    EXPECT_EQ(ci::heat_conduction_2d::generateClimaticString(nullptr, p, cases[0].map, si), L"");
}

} // namespace
