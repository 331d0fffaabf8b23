// Lookups in a climatic country and the resolution of a boundary's climatic keys.

#include "heat_conduction_2d/Climatic.h"

#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <array>
#include <cwchar>

namespace ci::heat_conduction_2d
{

namespace
{

// The province codes by which the cities of the Italian data set before
// UNI 10349:2016 were numbered, in the order of their old index. A constant
// table, so readers on any thread find it complete.
constexpr std::array<const wchar_t*, 101> g_pre10349_2016CityConversionMap{
    L"AG", L"AL", L"AN", L"AO", L"AP", L"AQ", L"AR", L"AT", L"AV", L"BA", L"BG", L"BL", L"BN", L"BO", L"BR",
    L"BS", L"BZ", L"CA", L"CB", L"CE", L"CH", L"CL", L"CN", L"CO", L"CR", L"CS", L"CT", L"CZ", L"EN", L"FE",
    L"FG", L"FI", L"FO", L"FR", L"GE", L"GO", L"GR", L"IM", L"IS", L"KR", L"LC", L"LD", L"LE", L"LI", L"LT",
    L"LU", L"MC", L"ME", L"MI", L"MN", L"MO", L"MS", L"MT", L"NA", L"NO", L"NU", L"OR", L"PA", L"PC", L"PD",
    L"PE", L"PG", L"PI", L"PN", L"PO", L"PR", L"PS", L"PT", L"PV", L"PZ", L"RA", L"RC", L"RE", L"RG", L"RI",
    L"RM", L"RN", L"RO", L"SA", L"SI", L"SO", L"SP", L"SR", L"SS", L"SV", L"TA", L"TE", L"TN", L"TO", L"TP",
    L"TR", L"TS", L"TV", L"UD", L"VA", L"VB", L"VC", L"VE", L"VI", L"VR", L"VT"};

int indexIn(const std::map<int, int>& map, int key)
{
    const auto it = map.find(key);
    return it == map.end() ? -1 : it->second;
}

} // namespace

float ClimaticCity::getT(int month, bool winterProjectT) const
{
    if (winterProjectT && validWinterProjectT())
        return m_fWinterProjectT;
    return m_fT[static_cast<std::size_t>(month)];
}

ClimaticCountry::ClimaticCountry(const std::wstring& name, const std::wstring& code)
    : m_strName(name), m_strCode(code)
{
}

void ClimaticCountry::initMaps()
{
    m_cityIdxMap.clear();
    for (std::size_t i = 0; i < m_cities.size(); ++i)
        m_cityIdxMap[m_cities[i].m_strID] = static_cast<int>(i);

    m_townIdxMap.clear();
    m_townCodeIdxMap.clear();
    for (std::size_t i = 0; i < m_towns.size(); ++i)
    {
        ClimaticTown& town = m_towns[i];
        if (town.m_iID == -1)
            town.m_iID = static_cast<int>(i);
        // Sequence ids grow with the position and codes mostly do, so the end is the right hint.
        m_townIdxMap.insert_or_assign(m_townIdxMap.end(), town.m_iID, static_cast<int>(i));
        m_townCodeIdxMap.insert_or_assign(m_townCodeIdxMap.end(), town.m_iCode, static_cast<int>(i));
    }
}

int ClimaticCountry::getCityIdx(const std::wstring& id) const
{
    const auto it = m_cityIdxMap.find(id);
    return it == m_cityIdxMap.end() ? -1 : it->second;
}

int ClimaticCountry::getTownIdx(int sequenceID) const
{
    return indexIn(m_townIdxMap, sequenceID);
}

int ClimaticCountry::getClimaticTown(int code) const
{
    return indexIn(m_townCodeIdxMap, code);
}

int ClimaticCountry::getPre10349_2016CityIdx(int oldIndex) const
{
    if (m_strCode != L"IT")
        return oldIndex;
    if (oldIndex < 0 || oldIndex >= static_cast<int>(g_pre10349_2016CityConversionMap.size()))
        return -1;
    return getCityIdx(g_pre10349_2016CityConversionMap[static_cast<std::size_t>(oldIndex)]);
}

int ClimaticCountry::getClimaticCity(const ParameterMap& map, const std::string& prefix) const
{
    std::wstring id;
    if (get_param((prefix + "_climatic_city_id").c_str(), map, id))
        return getCityIdx(id);
    int oldIndex = 0;
    get_param((prefix + "_climatic_city").c_str(), map, oldIndex);
    return getPre10349_2016CityIdx(oldIndex);
}

int ClimaticCountry::getClimaticTown(const ParameterMap& map, const std::string& prefix) const
{
    int sequenceID = -1;
    if (!get_param((prefix + "_climatic_town_id").c_str(), map, sequenceID))
        get_param((prefix + "_climatic_town").c_str(), map, sequenceID);
    return getTownIdx(sequenceID);
}

std::wstring generateClimaticString(const boost::shared_ptr<const ClimaticCountryList>& countries,
                                    const std::string& prefix, const ParameterMap& map,
                                    const boost::shared_ptr<ci::UnitsManager>& units)
{
    if (!countries)
        return std::wstring();
    int countryIndex = 2;
    get_param((prefix + "_climatic_country").c_str(), map, countryIndex);
    float altitude = 0.0f;
    get_param((prefix + "_climatic_altitude").c_str(), map, altitude);
    if (countryIndex < 0 || countryIndex >= static_cast<int>(countries->size()))
        return std::wstring();

    const ClimaticCountry& country = (*countries)[static_cast<std::size_t>(countryIndex)];
    const int cityIndex = country.getClimaticCity(map, prefix);
    if (cityIndex < 0 || cityIndex >= static_cast<int>(country.m_cities.size()))
        return std::wstring();
    const ClimaticCity& city = country.m_cities[static_cast<std::size_t>(cityIndex)];
    if (altitude == 0.0f)
        altitude = city.m_fAltitude;

    const std::wstring metres = L"m";
    double shown = altitude;
    std::wstring unit = metres;
    if (units)
    {
        shown = units->get<double>(altitude, metres);
        unit = units->getCurrentUnit(metres);
    }
    // swprintf formats in the C locale's way for "%.0f" (no grouping, no decimals).
    wchar_t buffer[64];
    if (std::swprintf(buffer, sizeof(buffer) / sizeof(buffer[0]), L"%.0f ", shown) < 0)
        buffer[0] = L'\0';

    std::wstring text = city.m_strName + L" (" + buffer + unit + L"), " + country.m_strName;
    const int townIndex = country.getClimaticTown(map, prefix);
    if (townIndex >= 0 && townIndex < static_cast<int>(country.m_towns.size()))
        text = country.m_towns[static_cast<std::size_t>(townIndex)].m_strName + L", " + text;
    return text;
}

} // namespace ci::heat_conduction_2d
