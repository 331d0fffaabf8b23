#pragma once

// A small synthetic climatic country, written in code: the data of the
// built-in countries does not ship with the project. "Testland" has four
// cities and five towns whose lines cover the forms the CSV reader accepts
// (byte-order mark, CR LF and LF lines, quoted and escaped commas, optional
// city columns 30 and 31, optional town column 7), and the records a correct
// reader makes of them, written out by hand.

#include "heat_conduction_2d/Climatic.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ci::test::climatic
{

// Monthly values of city k (0-based): exact binary fractions, so floats compare exactly.
inline float monthT(int city, int month)
{
    return -2.5f + 1.25f * static_cast<float>(month) + static_cast<float>(city);
}
inline float monthPv(int city, int month)
{
    return 600.0f + 50.5f * static_cast<float>(month) + 10.0f * static_cast<float>(city);
}

// Columns 6 to 29 of city k as CSV text, written the way the data files write them.
inline std::string monthlyColumns(int city)
{
    const char* t[4][12] = {
        {"-2.5", "-1.25", "0", "1.25", "2.5", "3.75", "5", "6.25", "7.5", "8.75", "10", "11.25"},
        {"-1.5", "-0.25", "1", "2.25", "3.5", "4.75", "6", "7.25", "8.5", "9.75", "11", "12.25"},
        {"-0.5", "0.75", "2", "3.25", "4.5", "5.75", "7", "8.25", "9.5", "10.75", "12", "13.25"},
        {"0.5", "1.75", "3", "4.25", "5.5", "6.75", "8", "9.25", "10.5", "11.75", "13", "14.25"}};
    const char* pv[4][12] = {
        {"600", "650.5", "701", "751.5", "802", "852.5", "903", "953.5", "1004", "1054.5", "1105", "1155.5"},
        {"610", "660.5", "711", "761.5", "812", "862.5", "913", "963.5", "1014", "1064.5", "1115", "1165.5"},
        {"620", "670.5", "721", "771.5", "822", "872.5", "923", "973.5", "1024", "1074.5", "1125", "1175.5"},
        {"630", "680.5", "731", "781.5", "832", "882.5", "933", "983.5", "1034", "1084.5", "1135", "1185.5"}};
    std::string text;
    for (const char* value : t[city])
        text += std::string(",") + value;
    for (const char* value : pv[city])
        text += std::string(",") + value;
    return text;
}

inline std::string citiesCsv()
{
    return "\xEF\xBB\xBF"
           "Region,ID,Zone,Name,Altitude,T1,T2,T3,T4,T5,T6,T7,T8,T9,T10,T11,T12,"
           "P1,P2,P3,P4,P5,P6,P7,P8,P9,P10,P11,P12,Gradient,Winter\r\n"
           // 29 columns, CR LF.
           "North,AA,1,Alpha,100" +
           monthlyColumns(0) +
           "\r\n"
           // A quoted comma; columns 30 and 31, the last one ending in CR.
           "North,BB,2,\"Beta, upper\",250.5" +
           monthlyColumns(1) +
           ",1/200,-5.5\r\n"
           // An escaped comma and an empty column 31, LF.
           "South,CC,0,Gamma\\,low,-3.25" +
           monthlyColumns(2) +
           ",1/178,\n"
           // An escaped quote, a non-numeric column 31 and one column more, LF.
           "South,DD,4,Delta\\\"s,1500" +
           monthlyColumns(3) + ",1/50,n/a,ignored\n";
}

inline std::string townsCsv()
{
    return "\xEF\xBB\xBF"
           "Label,City,Name,Altitude,Column5,Column6,Code\r\n"
           "L1,AA,Town A,120,1.5,7,1001\r\n"
           "L2,BB,Town B,260,2.5,8\n"
           "L3,BB,Town B2,270.25,3.5,9,\n"
           "L4,CC,\"Town, C\",300,4.5,10,abc\n"
           "L5,DD,Town D,1510,5.5,11,1005,ignored\n";
}

// The records of Testland, by hand.
inline std::vector<heat_conduction_2d::ClimaticCity> expectedCities()
{
    using heat_conduction_2d::ClimaticCity;
    const struct
    {
        const wchar_t* id;
        int zone;
        const wchar_t* name;
        float altitude;
        float gradient;
        float winter;
    } rows[] = {{L"AA", 1, L"Alpha", 100.0f, 0.0f, ClimaticCity::noWinterProjectT},
                {L"BB", 2, L"Beta, upper", 250.5f, 1.0f / 200.0f, -5.5f},
                {L"CC", 0, L"Gamma,low", -3.25f, 1.0f / 178.0f, ClimaticCity::noWinterProjectT},
                {L"DD", 4, L"Delta\"s", 1500.0f, 1.0f / 50.0f, ClimaticCity::noWinterProjectT}};
    std::vector<ClimaticCity> cities;
    for (int k = 0; k < 4; ++k)
    {
        ClimaticCity city;
        city.m_strID = rows[k].id;
        city.m_iGradientZone = rows[k].zone;
        city.m_strName = rows[k].name;
        city.m_fAltitude = rows[k].altitude;
        for (int m = 0; m < 12; ++m)
        {
            city.m_fT[static_cast<std::size_t>(m)] = monthT(k, m);
            city.m_fPv[static_cast<std::size_t>(m)] = monthPv(k, m);
        }
        city.m_fGradient = rows[k].gradient;
        city.m_fWinterProjectT = rows[k].winter;
        cities.push_back(city);
    }
    return cities;
}

inline std::vector<heat_conduction_2d::ClimaticTown> expectedTowns()
{
    const struct
    {
        const wchar_t* label;
        const wchar_t* city;
        const wchar_t* name;
        float altitude;
        float column5;
        int column6;
        int code;
    } rows[] = {{L"L1", L"AA", L"Town A", 120.0f, 1.5f, 7, 1001},
                {L"L2", L"BB", L"Town B", 260.0f, 2.5f, 8, -1},
                {L"L3", L"BB", L"Town B2", 270.25f, 3.5f, 9, -1},
                {L"L4", L"CC", L"Town, C", 300.0f, 4.5f, 10, -1},
                {L"L5", L"DD", L"Town D", 1510.0f, 5.5f, 11, 1005}};
    std::vector<heat_conduction_2d::ClimaticTown> towns;
    int id = 0;
    for (const auto& row : rows)
    {
        heat_conduction_2d::ClimaticTown town;
        town.m_strLabel = row.label;
        town.m_strCityID = row.city;
        town.m_strName = row.name;
        town.m_fAltitude = row.altitude;
        town.m_fColumn5 = row.column5;
        town.m_iColumn6 = row.column6;
        town.m_iCode = row.code;
        town.m_iID = id++;
        towns.push_back(town);
    }
    return towns;
}

// Field-by-field comparison helpers (floats exactly, by bit pattern for NaN).
inline bool sameFloat(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool sameCity(const heat_conduction_2d::ClimaticCity& a, const heat_conduction_2d::ClimaticCity& b)
{
    bool same = a.m_strName == b.m_strName && a.m_strID == b.m_strID &&
                a.m_iGradientZone == b.m_iGradientZone && sameFloat(a.m_fAltitude, b.m_fAltitude) &&
                sameFloat(a.m_fGradient, b.m_fGradient) &&
                sameFloat(a.m_fWinterProjectT, b.m_fWinterProjectT);
    for (std::size_t m = 0; m < 12; ++m)
        same = same && sameFloat(a.m_fT[m], b.m_fT[m]) && sameFloat(a.m_fPv[m], b.m_fPv[m]);
    return same;
}

inline bool sameTown(const heat_conduction_2d::ClimaticTown& a, const heat_conduction_2d::ClimaticTown& b)
{
    return a.m_strLabel == b.m_strLabel && a.m_strName == b.m_strName && a.m_strCityID == b.m_strCityID &&
           a.m_iColumn6 == b.m_iColumn6 && sameFloat(a.m_fAltitude, b.m_fAltitude) &&
           sameFloat(a.m_fColumn5, b.m_fColumn5) && a.m_iID == b.m_iID && a.m_iCode == b.m_iCode;
}

inline bool sameRecords(const heat_conduction_2d::ClimaticCountry& country,
                        const std::vector<heat_conduction_2d::ClimaticCity>& cities,
                        const std::vector<heat_conduction_2d::ClimaticTown>& towns)
{
    if (country.m_cities.size() != cities.size() || country.m_towns.size() != towns.size())
        return false;
    for (std::size_t i = 0; i < cities.size(); ++i)
        if (!sameCity(country.m_cities[i], cities[i]))
            return false;
    for (std::size_t i = 0; i < towns.size(); ++i)
        if (!sameTown(country.m_towns[i], towns[i]))
            return false;
    return true;
}

// The cache layout, byte by byte.
inline void appendInt(std::string& bytes, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

inline void appendFloat(std::string& bytes, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    appendInt(bytes, static_cast<std::int32_t>(bits));
}

inline void appendString(std::string& bytes, const std::wstring& text)
{
    appendInt(bytes, static_cast<std::int32_t>(text.size() + 1));
    appendInt(bytes, 4);
    for (const wchar_t c : text)
        appendInt(bytes, static_cast<std::int32_t>(c));
    appendInt(bytes, 0);
}

inline std::string citiesCacheBytes(const std::vector<heat_conduction_2d::ClimaticCity>& cities,
                                    int townCount)
{
    std::string bytes;
    appendInt(bytes, 0);
    appendInt(bytes, static_cast<std::int32_t>(cities.size()));
    for (const auto& city : cities)
    {
        appendInt(bytes, 2);
        appendString(bytes, city.m_strName);
        appendString(bytes, city.m_strID);
        appendInt(bytes, city.m_iGradientZone);
        appendFloat(bytes, city.m_fAltitude);
        for (const float t : city.m_fT)
            appendFloat(bytes, t);
        for (const float pv : city.m_fPv)
            appendFloat(bytes, pv);
        appendFloat(bytes, city.m_fGradient);
        appendFloat(bytes, city.m_fWinterProjectT);
    }
    appendInt(bytes, townCount);
    return bytes;
}

inline std::string townsCacheBytes(const std::vector<heat_conduction_2d::ClimaticTown>& towns)
{
    std::string bytes;
    appendInt(bytes, 0);
    for (const auto& town : towns)
    {
        appendInt(bytes, 1);
        appendString(bytes, town.m_strLabel);
        appendString(bytes, town.m_strName);
        appendString(bytes, town.m_strCityID);
        appendInt(bytes, town.m_iColumn6);
        appendFloat(bytes, town.m_fColumn5);
        appendFloat(bytes, town.m_fAltitude);
        appendInt(bytes, town.m_iCode);
    }
    return bytes;
}

// The countries as the application shares them, with `testland` (its maps
// made) third, after two empty countries: boundary conditions name it by
// index 2.
inline boost::shared_ptr<const heat_conduction_2d::ClimaticCountryList>
countriesWith(heat_conduction_2d::ClimaticCountry testland)
{
    testland.initMaps();
    auto list = boost::make_shared<heat_conduction_2d::ClimaticCountryList>();
    list->push_back(heat_conduction_2d::ClimaticCountry(L"First", L"F1"));
    list->push_back(heat_conduction_2d::ClimaticCountry(L"Second", L"F2"));
    list->push_back(testland);
    return list;
}

// The same with Testland of its cities only.
inline boost::shared_ptr<const heat_conduction_2d::ClimaticCountryList> countriesWithTestland()
{
    heat_conduction_2d::ClimaticCountry testland(L"Testland", L"TL");
    testland.m_cities = expectedCities();
    return countriesWith(testland);
}

} // namespace ci::test::climatic
