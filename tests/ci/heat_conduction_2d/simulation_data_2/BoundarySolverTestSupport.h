#pragma once

// Boundaries, couples, country lists and refusal texts shared by the boundary-solver tests.

#include "../ClimaticTestData.h"

#include "heat_conduction_2d/Climatic.h"
#include "parameter/ParameterMap.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace boundary_solver_test
{

// The text of the runtime error `f` throws, or "no error".
inline std::string errorOf(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "no error";
}

// An air environment of constant temperature and relative humidity.
inline ci::ParameterMap air(int id, const std::wstring& name, double t, double phi)
{
    return ci::ParameterMap{{"id", id},
                            {"name", name},
                            {"type", std::string("environment_air")},
                            {"air_temperature", t},
                            {"humidity", phi}};
}

// The couple list of the coupling settings: (internal id, external id) pairs.
inline ci::ParameterMap coupleList(const std::vector<std::pair<int, int>>& pairs)
{
    std::vector<ci::ParameterMap> couples;
    for (const auto& [in, ext] : pairs)
        couples.push_back(ci::ParameterMap{{"internal_id", in}, {"external_id", ext}});
    return ci::ParameterMap{{"couples", couples}};
}

// The couple list with `main` as the position of the main couple (-1: none chosen).
inline ci::ParameterMap coupling(const std::vector<std::pair<int, int>>& pairs, int main = -1)
{
    ci::ParameterMap settings = coupleList(pairs);
    settings["int_ext_couple"] = main;
    return settings;
}

// Two countries without cities, then `testland` at index 2 (the default index), its maps made.
inline boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList>
countriesWith(ci::heat_conduction_2d::ClimaticCountry testland)
{
    namespace hc = ci::heat_conduction_2d;
    testland.initMaps();
    auto list = boost::make_shared<hc::ClimaticCountryList>();
    list->push_back(hc::ClimaticCountry(L"First", L"F1"));
    list->push_back(hc::ClimaticCountry(L"Second", L"F2"));
    list->push_back(testland);
    return list;
}

} // namespace boundary_solver_test
