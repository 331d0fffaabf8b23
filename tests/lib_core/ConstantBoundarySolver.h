#pragma once

// Boundary solvers whose boundaries have the same properties everywhere and at
// every time, for the analysis tests of the 2D and 3D models.

#include "heat_conduction_2d/simulation_data_2/BoundaryPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace constant_boundary_solver
{

// A property that has the same value everywhere and at every time.
class ConstantProperty : public ci::heat_conduction_2d::BoundaryPropertySolver
{
public:
    explicit ConstantProperty(double v) : value(v) {}
    double solve(double) const override { return value; }
    double solve(double, const Point2&) const override { return value; }
    double solve(double, const Point3&) const override { return value; }
    double value;
};

struct BoundarySetting
{
    std::string type = "environment_air";
    double surfaceResistance = 0.25;
    double air = 20.0;
    double flow = 0.0;
    double dew = -100.0;
    double mould = -100.0;
    // Further keys of the boundary's "flows" map; they replace the ones above.
    ci::ParameterMap flows{};
};

// `globals`: the run's global parameters ("gravity_direction" absent: gravity along -x).
inline boost::shared_ptr<ci::heat_conduction_2d::BoundarySolver>
makeSolver(const std::vector<BoundarySetting>& settings, const ci::ParameterMap& globals = {})
{
    using Solver = ci::heat_conduction_2d::BoundarySolver;
    std::vector<ci::ParameterMap> boundaries;
    for (std::size_t i = 0; i < settings.size(); ++i)
    {
        ci::ParameterMap flows{{"surface_resistance", settings[i].surfaceResistance},
                               {"air_temperature", settings[i].air},
                               {"surface_resistance_type", std::string("fixed")}};
        for (const auto& [key, value] : settings[i].flows)
            flows[key] = value;
        boundaries.push_back(ci::ParameterMap{{"id", int(i)},
                                              {"name", std::wstring(L"b") + std::to_wstring(i)},
                                              {"type", settings[i].type},
                                              {"flows", flows}});
    }
    // Three groups or more need a main couple; 0 with no couple list chooses none.
    auto solver = boost::make_shared<Solver>(globals, boundaries, ci::ParameterMap{{"int_ext_couple", 0}},
                                             ci::ParameterMap{}, ci::ParameterMap{}, nullptr,
                                             Solver::ConnectedTest(), Solver::UsedTest(), "flows", L"", true);
    for (std::size_t i = 0; i < settings.size(); ++i)
    {
        const auto record = boost::const_pointer_cast<ci::heat_conduction_2d::BoundarySolverPrecomputation>(
            solver->getPrecomputation(int(i)));
        const double values[] = {settings[i].air, settings[i].flow, 0, 0, 0,
                                 settings[i].dew, settings[i].mould};
        for (int k = 0; k < 7; ++k)
        {
            auto& entry = record->properties_precomputation[std::size_t(k)];
            auto property = boost::make_shared<ConstantProperty>(values[k]);
            if (!entry.first)
                entry.first =
                    boost::make_shared<ci::heat_conduction_2d::BoundarySolverPropertyPrecomputation>();
            property->precomputation = entry.first;
            entry.second = property;
        }
    }
    return solver;
}

} // namespace constant_boundary_solver
