#pragma once

// Climatic cities with monthly values built in code, the saturation pressure
// written out independently of the program's, and the boundary maps of the
// import tests.

#include "heat_conduction_2d/Climatic.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <string>

namespace monthly_values_test
{

// The saturation vapour pressure of EN ISO 13788:2012, Annex D (D.7, D.8):
// 610.5 exp(17.269 T / (237.3 + T)) from 0 °C up, 610.5 exp(21.875 T /
// (265.5 + T)) below.
double isoSaturationPressure(double t);

ci::heat_conduction_2d::ClimaticCity
monthlyCity(const std::wstring& id, const std::wstring& name, float altitude,
            const std::array<float, 12>& temperatures, const std::array<float, 12>& pressures,
            float winterProjectT = ci::heat_conduction_2d::ClimaticCity::noWinterProjectT);

// One country "Monthland" with three cities, each of gradient class 1 and
// gradient 0:
//   0 "M1" Mona, 100 m: temperatures 0, 1, ... 11 °C, vapour pressure 500 Pa;
//   1 "M2" Wet, 100 m, winter design temperature -5 °C: 10 °C every month but
//     February at -265.5 °C (where the saturation pressure is 0), 5000 Pa in
//     January (above saturation) and 600 Pa in the other months;
//   2 "M3" Flat, 300 m: 5 °C, 400 Pa.
boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList> monthlyCountries();

// A boundary whose "flows" map names city `cityId` of country 0 under the
// prefix "air_temperature" at `altitude`, with a fixed air temperature.
ci::ParameterMap climaticBoundary(int id, const std::wstring& name, const std::wstring& cityId,
                                  float altitude, double airTemperature);

} // namespace monthly_values_test
