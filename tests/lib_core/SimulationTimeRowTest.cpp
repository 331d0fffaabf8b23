// The "Simulation time" row of a run's boundary page ("Advanced ..."), through the driver's runs of
// the plane wall (tests/validation/lib_core/DriverProjectFixture.h): a steady run of the flows has
// no time, and its row is hidden rather than shown empty (its value stays the solver's "-" for
// the reports and exports that read it); a run at a time of its own, as a dynamic series and its
// steps are, shows that time: the month it falls in past four months of the year, else in days.

#include "../validation/lib_core/DriverProjectFixture.h"

#include "SimulationOutputDescriptors.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <string>

namespace simulation_time_row
{
using namespace driver_project;

// The row bound to `bind` in `rows`; null without one.
const ParameterMap* rowOf(const DescriptorList& rows, const std::string& bind)
{
    for (const ParameterMap& row : rows)
    {
        std::string rowBind;
        if (ci::get_param("bind", row, rowBind) && rowBind == bind)
            return &row;
    }
    return nullptr;
}

struct TimeRow
{
    bool found = false;
    bool visible = true;
    std::wstring value;
};

// The row and the value it shows of the last run.
TimeRow timeRowOf(const ScriptRun& run)
{
    TimeRow shown;
    DescriptorList descriptors = run.outputDescriptors;
    const DescriptorList* pages = ci::heat_conduction_2d::getAdvancedResultsDescriptors(descriptors);
    const ParameterMap* page = pages != nullptr ? rowOf(*pages, "boundary") : nullptr;
    const DescriptorList* rows = nullptr;
    if (page == nullptr || !ci::get_param("parameter_map", *page, rows) || rows == nullptr)
        return shown;
    const ParameterMap* row = rowOf(*rows, "simulation_time_readable");
    if (row == nullptr)
        return shown;
    shown.found = true;
    ci::get_param("visible", *row, shown.visible);
    const ParameterMap* advanced = ci::pparam("advanced_results", run.output);
    const ParameterMap* boundary = advanced != nullptr ? ci::pparam("boundary", *advanced) : nullptr;
    if (boundary != nullptr)
        ci::get_param("simulation_time_readable", *boundary, shown.value);
    return shown;
}

TEST(SimulationTimeRowTest, ASteadyRunHidesTheRowAndARunAtItsOwnTimeShowsTheTime)
{
    constexpr double day = 86400.0;
    const struct
    {
        const char* run;
        ParameterMap keys;
        bool visible;
        const wchar_t* value;
    } rows[] = {
        {"steady", {}, false, L"-"},
        {"on day 35", {{"time", 35.0 * day}}, true, L"35.00 d"},
        // 1 November, the static start of a series from January two months earlier.
        {"on 1 November", {{"time", 304.0 * day}}, true, L"November"},
    };
    DriverProject project;
    PlaneWall wall;
    wall.build(project);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.run);
        ASSERT_TRUE(project.simulate(row.keys)) << project.lastRun().lastErrorString;
        const TimeRow shown = timeRowOf(project.lastRun());
        ASSERT_TRUE(shown.found) << "the boundary page has its simulation time row";
        EXPECT_EQ(shown.visible, row.visible);
        EXPECT_EQ(shown.value, row.value);
    }
}

} // namespace simulation_time_row
