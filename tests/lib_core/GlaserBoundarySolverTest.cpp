// The monthly driver on a boundary solver built from two conditions: a heated
// room (20 °C, 50 %) and outside air with monthly temperatures at 85 %. The
// month-start values the solver must give are computed here (vapour pressure
// = relative humidity x saturation pressure of EN ISO 13788), and the driver's
// results are compared with the same balance run on that month table.

#include "GlaserTestSupport.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace glaser_boundary_solver_test
{
using namespace glaser_test;
using ci::ParameterMap;
using BS = hc::BoundarySolver;

const std::array<double, 12> kOutside{-2, 0, 4, 9, 14, 18, 21, 20, 16, 11, 5, 0};

boost::shared_ptr<BS> twoConditions()
{
    ParameterMap inside{{"id", 0},
                        {"name", std::wstring(L"Room")},
                        {"type", std::string("environment_air")},
                        {"air_temperature", 20.0},
                        {"humidity", 0.5}};
    std::vector<float> monthly(kOutside.begin(), kOutside.end());
    ParameterMap outside{{"id", 1},
                         {"name", std::wstring(L"Outside")},
                         {"type", std::string("environment_air")},
                         {"air_temperature", 0.0},
                         {"air_temperature_type", std::string("per_month")},
                         {"air_temperature_per_month", monthly},
                         {"humidity", 0.85}};
    return boost::make_shared<BS>(ParameterMap{}, std::vector<ParameterMap>{inside, outside}, ParameterMap{},
                                  ParameterMap{}, ParameterMap{}, nullptr, BS::ConnectedTest(), BS::UsedTest(),
                                  "dew", L"", true);
}

TEST(GlaserBoundarySolverTest, MonthlyDriverReadsTheSolversMonthStarts)
{
    const auto solver = twoConditions();
    const MonthTable expected = climateOf(20.0, 0.5, kOutside, 0.85);
    for (int m = 0; m < 12; ++m)
    {
        const auto i = static_cast<std::size_t>(m);
        ASSERT_NEAR(solver->getProperty(1, BS::Temperature, m, ci::math::vec2<double>(0.12, 0.0)), expected.te[i],
                    1e-9)
            << m;
        ASSERT_NEAR(solver->getProperty(0, BS::VapourPressure, m, ci::math::vec2<double>(0.0, 0.0)), expected.pi[i],
                    1e-6 * expected.pi[i])
            << m;
        ASSERT_NEAR(solver->getProperty(1, BS::VapourPressure, m, ci::math::vec2<double>(0.12, 0.0)), expected.pe[i],
                    1e-6 * expected.pe[i])
            << m;
    }

    auto fromSolver = recordOf(twoLayerWall());
    auto fromTable = recordOf(twoLayerWall());
    const int code = hc::glaserMontly13788(solver, fromSolver, -1, -1);
    EXPECT_EQ(code, hc::glaserMontly13788(expected.climate(), fromTable, -1, -1));
    EXPECT_EQ(code, 2);
    EXPECT_EQ(fromSolver.start_month, 10);
    EXPECT_EQ(fromSolver.evaporation_month, 5);
    EXPECT_EQ(fromSolver.result, fromTable.result);
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_NEAR(fromSolver.humidity_content[m][2], fromTable.humidity_content[m][2],
                    1e-6 * std::max(1e-3, fromTable.humidity_content[m][2]))
            << m;
}

} // namespace glaser_boundary_solver_test
