#pragma once

// Boundaries, couples and refusal texts shared by the boundary-solver tests.

#include "parameter/ParameterMap.h"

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

} // namespace boundary_solver_test
