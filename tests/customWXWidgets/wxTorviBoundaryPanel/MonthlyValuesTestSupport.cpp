/*
 * Builds the fixed climatic data and boundary maps that the monthly-value tests import from.
 * monthlyCountries() assembles its cities through monthlyCity(), and climaticBoundary() refers to
 * one of them by its id and by country index 0. isoSaturationPressure() gives the tests an
 * expected value to compare imported humidities with.
 */
#include "MonthlyValuesTestSupport.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace monthly_values_test
{

using ci::heat_conduction_2d::ClimaticCity;
using ci::heat_conduction_2d::ClimaticCountry;
using ci::heat_conduction_2d::ClimaticCountryList;

// Both branches give 610.5 Pa at 0 °C, so the curve has no step there. At -265.5 °C the divisor is
// 0, the exponent becomes minus infinity and the result is 0.
double isoSaturationPressure(double t)
{
    if (t >= 0.0)
        return 610.5 * std::exp(17.269 * t / (237.3 + t));
    return 610.5 * std::exp(21.875 * t / (265.5 + t));
}

ClimaticCity monthlyCity(const std::wstring& id, const std::wstring& name, float altitude,
                         const std::array<float, 12>& temperatures, const std::array<float, 12>& pressures,
                         float winterProjectT)
{
    ClimaticCity city;
    city.m_strID = id;
    city.m_strName = name;
    city.m_iGradientZone = 1;
    city.m_fGradient = 0.0f;
    city.m_fAltitude = altitude;
    city.m_fT = temperatures;
    city.m_fPv = pressures;
    city.m_fWinterProjectT = winterProjectT;
    return city;
}

boost::shared_ptr<const ClimaticCountryList> monthlyCountries()
{
    auto countries = boost::make_shared<ClimaticCountryList>();
    ClimaticCountry& country = countries->emplace_back(L"Monthland", L"MO");
    std::array<float, 12> rising{};
    for (int i = 0; i < 12; ++i)
        rising[static_cast<std::size_t>(i)] = static_cast<float>(i);
    std::array<float, 12> wetT{};
    wetT.fill(10.0f);
    // -265.5 is exact in a float, so 265.5 + T is exactly 0 and not merely close to it.
    wetT[1] = -265.5f;
    std::array<float, 12> wetP{};
    wetP.fill(600.0f);
    wetP[0] = 5000.0f;
    std::array<float, 12> flatT{};
    flatT.fill(5.0f);
    std::array<float, 12> flatP{};
    flatP.fill(400.0f);
    std::array<float, 12> monaP{};
    monaP.fill(500.0f);
    country.m_cities = {monthlyCity(L"M1", L"Mona", 100.0f, rising, monaP),
                        monthlyCity(L"M2", L"Wet", 100.0f, wetT, wetP, -5.0f),
                        monthlyCity(L"M3", L"Flat", 300.0f, flatT, flatP)};
    // Comes after the cities have been assigned, since it works on the finished country.
    country.initMaps();
    return countries;
}

ci::ParameterMap climaticBoundary(int id, const std::wstring& name, const std::wstring& cityId,
                                  float altitude, double airTemperature)
{
    // The fixed air temperature is separate from the city's monthly values: an import test passes
    // 20 here and still expects the 0 to 11 °C of the city.
    ci::ParameterMap flows{{"air_temperature", airTemperature},
                           {"air_temperature_type", std::string("fixed")},
                           {"air_temperature_climatic_country", 0},
                           {"air_temperature_climatic_city_id", cityId},
                           {"air_temperature_climatic_altitude", altitude}};
    return ci::ParameterMap{
        {"id", id}, {"name", name}, {"type", std::string("environment_air")}, {"flows", flows}};
}

} // namespace monthly_values_test
