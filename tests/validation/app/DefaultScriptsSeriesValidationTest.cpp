// Transient series of the default project scripts, through the headless project runner: a plane
// wall of three layers (masonry, insulation, render) whose outside air temperature steps down at a
// known time, with the section's dynamic timing active.
//
// Expected values:
// - Before the step change the wall is in its steady state, whose heat flow is the one-dimensional
//   H·ΔT / (Rsi + Σd/λ + Rse) of EN ISO 6946, clause 6 (surface resistances of its table 7): the
//   static run that starts a series and every step before the change carry that flow.
// - Long after the change the solution of the heat equation relaxes to the new steady state
//   (maximum principle; the wall's slowest time constant, about R·C of the masonry behind the
//   insulation, is under a day), so the last step of a series of many days carries the steady flow
//   at the new outside temperature, again EN ISO 6946, clause 6.
// - The outside surface flow jumps as soon as the air temperature does (the surface resistance
//   has no capacity), so the first step whose outside flow leaves the old steady value is the
//   first step at or after the change: with the change half a step before the step that the time
//   panel's rule start + k/n·(end − start) places at time t_k, that step is k.
// - Step counts follow from the timing alternative by counting: (end − start) units, or the whole
//   months from the start month to the end month.

#include "../../app/DynamicWallDocument.h"

#include "heat_conduction_2d/Boundary.h"

#include "SimulationAnalisysInst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Veltrin::test
{
namespace
{

using ci::ParameterMap;

constexpr double kDay = 86400.0;

std::vector<ParameterMap> stepMaps(const ParameterMap& series)
{
    const std::vector<boost::any>* steps = nullptr;
    if (!ci::get_param("dynamic_steps", series, steps) || !steps)
        throw std::runtime_error("the simulation has no dynamic_steps");
    std::vector<ParameterMap> maps;
    for (const boost::any& step : *steps)
        maps.push_back(boost::any_cast<ParameterMap>(step));
    return maps;
}

// The heat flow from the environment of boundary `id` into the wall in the analysis that `map`
// holds, W/m.
double boundaryFlow(const ParameterMap& map, int id)
{
    boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysis2D> analysis;
    if (!ci::get_param("simulation_analysis", map, analysis) || !analysis)
        throw std::runtime_error("no simulation_analysis");
    return analysis->getBoundaryAnalysis().at(std::size_t(id)).q;
}

double number(const ParameterMap& map, const char* key)
{
    double value = 0.0;
    if (!ci::get_param(key, map, value))
        throw std::runtime_error(std::string("no number ") + key);
    return value;
}

const ParameterMap& subMap(const ParameterMap& map, const char* key)
{
    const ParameterMap* sub = nullptr;
    if (!ci::get_param(key, map, sub) || !sub)
        throw std::runtime_error(std::string("no map ") + key);
    return *sub;
}

std::string text(const ParameterMap& map, const char* key)
{
    std::string value;
    ci::get_param(key, map, value);
    return value;
}

// The nested descriptor list of a descriptor, as the script's lists come back.
std::vector<ParameterMap> descriptorRows(const ParameterMap& descriptor)
{
    if (const ci::DescriptorList* rows = nullptr; ci::get_param("parameter_map", descriptor, rows) && rows)
        return *rows;
    std::vector<ParameterMap> result;
    if (const std::vector<boost::any>* rows = nullptr;
        ci::get_param("parameter_map", descriptor, rows) && rows)
        for (const boost::any& row : *rows)
            if (const auto* map = boost::any_cast<ParameterMap>(&row))
                result.push_back(*map);
    return result;
}

// A document of `wall` with `timing` active and the Dynamic-tab `options`.
boost::shared_ptr<ProjectData>
seriesDocument(DynamicWall& wall, const DynamicTiming& timing,
               const std::vector<std::pair<std::string, boost::any>>& options = {})
{
    auto document = newDynamicDocument();
    buildDynamicWall(*document, wall);
    setDynamicTiming(*document, timing);
    for (const auto& [key, value] : options)
        setDynamicOption(*document, key, value);
    return document;
}

// The curve points of the plot of a series, per environment.
std::vector<std::vector<std::pair<double, double>>> plotCurves(const ParameterMap& series)
{
    const ParameterMap& plot = subMap(series, "heat_flow_plot");
    const std::vector<boost::any>* curves = nullptr;
    if (!ci::get_param("curves", plot, curves) || !curves)
        throw std::runtime_error("the plot has no curves");
    std::vector<std::vector<std::pair<double, double>>> result;
    for (const boost::any& curve : *curves)
    {
        const std::vector<boost::any>* points = nullptr;
        if (!ci::get_param("points", boost::any_cast<const ParameterMap&>(curve), points) || !points)
            throw std::runtime_error("a curve has no points");
        result.emplace_back();
        for (const boost::any& point : *points)
        {
            const auto& xy = boost::any_cast<const std::vector<boost::any>&>(point);
            result.back().emplace_back(boost::any_cast<double>(xy.at(0)), boost::any_cast<double>(xy.at(1)));
        }
    }
    return result;
}

struct StepCountCase
{
    const char* name;
    DynamicTiming timing;
    std::size_t steps;
    double start;      // s
    double end;        // s
    double staticTime; // s of the year
};

TEST(DefaultScriptsSeriesValidationTest, EachTimingAlternativeKeepsOneStepMapPerStepFromStartToEnd)
{
    const StepCountCase cases[] = {
        {"seconds", {TimingUnit::Second, 0.0, 10.0, 0.0}, 10, 0.0, 10.0, 0.0},
        {"minutes with an offset", {TimingUnit::Minute, 10.0, 15.0, 2.0}, 5, 600.0, 900.0, 480.0},
        {"hours with an offset", {TimingUnit::Hour, 2.0, 8.0, 3.0}, 6, 7200.0, 28800.0, 365 * kDay - 3600.0},
        {"days", {TimingUnit::Day, 1.0, 3.0, 1.0}, 2, kDay, 3 * kDay, 0.0},
        {"January and February", {TimingUnit::Month, 1.0, 2.0, 0.0}, 2, 0.0, 59 * kDay, 0.0},
        {"December into January",
         {TimingUnit::Month, 12.0, 13.0, 1.0},
         2,
         334 * kDay,
         396 * kDay,
         304 * kDay},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DynamicWall wall;
        const auto document = seriesDocument(wall, c.timing, {{"precision", std::string("low")}});
        const DefaultScriptsRun run = runDefaultScripts(*document);
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        ASSERT_TRUE(run.simulation(1));
        EXPECT_FALSE(run.simulation(2)) << "only the flows series runs by default";
        const ParameterMap& series = *run.simulation(1);
        EXPECT_EQ(text(*run.descriptor("simulation_1"), "__tag__"), "d_flow_s");
        EXPECT_EQ(number(series, "dynamic_start_time"), c.start);
        EXPECT_EQ(number(series, "dynamic_end_time"), c.end);
        // The static run is at the start minus the offset, in seconds of the year.
        EXPECT_NEAR(number(subMap(subMap(series, "advanced_results"), "boundary"), "simulation_time"),
                    c.staticTime, 1e-6);

        const auto steps = stepMaps(series);
        ASSERT_EQ(steps.size(), c.steps);
        for (const auto& step : steps)
        {
            // A minimal step map: its own result and analysis, the mesh is the series'.
            EXPECT_EQ(step.size(), 2u);
            EXPECT_TRUE(step.count("simulation_result"));
            EXPECT_TRUE(step.count("simulation_analysis"));
            // Nothing changes outside: the wall stays in its steady state.
            EXPECT_NEAR(boundaryFlow(step, wall.inside), wall.expectedFlow(), 1e-3 * wall.expectedFlow());
        }
    }
}

TEST(DefaultScriptsSeriesValidationTest, WarmUpStepsRunButAreNotKept)
{
    // Static run at 7 h, the outside air steps down at 8.5 h, the series starts at 10 h: the calls
    // at 8 h and 9 h warm up, so the first kept step already shows the wall cooling.
    DynamicWall wall;
    wall.outsideSteps = {{8.5 * 3600.0, wall.outsideAir - 10.0}};
    const auto document = seriesDocument(wall, {TimingUnit::Hour, 10.0, 16.0, 3.0});
    const DefaultScriptsRun run = runDefaultScripts(*document);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const ParameterMap& series = *run.simulation(1);
    const auto steps = stepMaps(series);
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(number(series, "dynamic_start_time"), 10 * 3600.0);

    const double before = wall.expectedFlow();
    const double after = wall.expectedFlowAt(wall.outsideAir - 10.0);
    EXPECT_NEAR(boundaryFlow(series, wall.inside), before, 1e-3 * before);
    EXPECT_NEAR(-boundaryFlow(series, wall.outside), before, 1e-3 * before);
    // Outside, the change shows at once and then eases: at the first kept step it is past the new
    // steady flow and moving back, so it cannot be the first step after the change.
    const double first = -boundaryFlow(steps[0], wall.outside);
    const double second = -boundaryFlow(steps[1], wall.outside);
    EXPECT_GT(first, after);
    EXPECT_LT(second, first);
}

TEST(DefaultScriptsSeriesValidationTest, TheLastStepOfALongSeriesCarriesTheSteadyFlowAtTheNewTemperatures)
{
    // Daily steps from day 1 to day 9, the outside air 10 K colder from day 1.5 on: 6.5 days for a
    // wall whose slowest time constant is under a day.
    DynamicWall wall;
    const double colder = wall.outsideAir - 10.0;
    wall.outsideSteps = {{1.5 * kDay, colder}};
    const auto document = seriesDocument(wall, {TimingUnit::Day, 1.0, 9.0, 1.0});
    const DefaultScriptsRun run = runDefaultScripts(*document);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const ParameterMap& series = *run.simulation(1);
    const auto steps = stepMaps(series);
    ASSERT_EQ(steps.size(), 8u);

    const double before = wall.expectedFlow();
    const double after = wall.expectedFlowAt(colder);
    EXPECT_NEAR(boundaryFlow(steps.front(), wall.inside), before, 1e-3 * before);
    EXPECT_NEAR(boundaryFlow(steps.back(), wall.inside), after, 0.01 * after);
    EXPECT_NEAR(-boundaryFlow(steps.back(), wall.outside), after, 0.01 * after);

    // The plot: "automatic" over eight days counts in days from the series start; the first
    // curve is the inside environment (the first group), the flow into the wall.
    const auto curves = plotCurves(series);
    ASSERT_EQ(curves.size(), 2u);
    ASSERT_EQ(curves[0].size(), 8u);
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_NEAR(curves[0][k].first, double(k), 1e-9);
    const double plotted = std::fabs(curves[0].back().second);
    EXPECT_NEAR(plotted, after, 0.01 * after);
}

struct TimeRuleCase
{
    const char* name;
    DynamicTiming timing;
    double start; // s, as the step-count test checks them
    double end;   // s
    int steps;
    int changeStep; // the outside air steps down half a step before this step's time
};

TEST(DefaultScriptsSeriesValidationTest, TheTimePanelRuleGivesTheTimeOfEachStep)
{
    const TimeRuleCase cases[] = {
        {"seconds", {TimingUnit::Second, 0.0, 20.0, 0.0}, 0.0, 20.0, 20, 11},
        {"hours", {TimingUnit::Hour, 0.0, 12.0, 0.0}, 0.0, 12 * 3600.0, 12, 6},
        {"months", {TimingUnit::Month, 1.0, 2.0, 0.0}, 0.0, 59 * kDay, 2, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Where the rule puts the steps: t_k = start + k/n·(end − start).
        const double change = c.start + (c.changeStep - 0.5) / c.steps * (c.end - c.start);
        DynamicWall wall;
        wall.outsideSteps = {{change, wall.outsideAir - 10.0}};
        const auto run =
            runDefaultScripts(*seriesDocument(wall, c.timing, {{"precision", std::string("low")}}));
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        const ParameterMap& series = *run.simulation(1);
        EXPECT_EQ(number(series, "dynamic_start_time"), c.start);
        EXPECT_EQ(number(series, "dynamic_end_time"), c.end);
        const auto steps = stepMaps(series);
        ASSERT_EQ(int(steps.size()), c.steps);
        const double steady = wall.expectedFlow();
        for (int k = 0; k < c.steps; ++k)
        {
            SCOPED_TRACE(k);
            const double outside = -boundaryFlow(steps[std::size_t(k)], wall.outside);
            if (k < c.changeStep)
            {
                EXPECT_NEAR(outside, steady, 1e-3 * steady);
            }
            else if (k == c.changeStep)
            {
                EXPECT_GT(outside, 1.05 * steady);
            }
        }
    }
}

struct FlagsCase
{
    const char* name;
    bool flows;
    bool dew;
    bool mold;
    std::vector<std::pair<std::string, std::string>> series; // (variant, tag) per simulation
};

TEST(DefaultScriptsSeriesValidationTest, TheDynamicTabChoosesTheSeries)
{
    const FlagsCase cases[] = {
        {"flows only", true, false, false, {{"flows", "d_flow_s"}}},
        {"surface condensation only", false, true, false, {{"dew", "d_dew_s"}}},
        {"mould only", false, false, true, {{"mold", "d_cond_s"}}},
        {"all three", true, true, true, {{"flows", "d_flow_s"}, {"dew", "d_dew_s"}, {"mold", "d_cond_s"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DynamicWall wall;
        const auto run = runDefaultScripts(*seriesDocument(
            wall, {TimingUnit::Hour, 0.0, 2.0, 0.0},
            {{"compute_flows", c.flows}, {"compute_dew", c.dew}, {"compute_condensation", c.mold}}));
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        for (std::size_t i = 0; i < c.series.size(); ++i)
        {
            const int n = int(i) + 1;
            SCOPED_TRACE(n);
            ASSERT_TRUE(run.simulation(n));
            EXPECT_EQ(text(*run.simulation(n), "boundary_variant"), c.series[i].first);
            EXPECT_EQ(text(*run.descriptor("simulation_" + std::to_string(n)), "__tag__"),
                      c.series[i].second);
            EXPECT_EQ(stepMaps(*run.simulation(n)).size(), 2u);
        }
        EXPECT_FALSE(run.simulation(int(c.series.size()) + 1));
        EXPECT_FALSE(run.outputs.count("script_data"));
    }

    // An inactive timing leaves the steady runs.
    DynamicWall wall;
    DynamicTiming inactive{TimingUnit::Hour, 0.0, 2.0, 0.0};
    inactive.active = false;
    const auto run = runDefaultScripts(*seriesDocument(wall, inactive));
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    ASSERT_TRUE(run.simulation(1));
    EXPECT_EQ(text(*run.descriptor("simulation_1"), "__tag__"), "flow_s");
    EXPECT_FALSE(run.simulation(1)->count("dynamic_steps"));
}

// A wall that risks mould for a few hours: one masonry layer, room air at 20 °C and 50 %, the
// mould run's inside surface resistance 0.25 m²K/W (EN ISO 13788); the outside air at 10 °C
// drops to −10 °C from 3 h to 9 h. In the steady state the inside surface stays at
// 20 − 0.25·10/(0.25 + 0.25/0.8 + 0.04) = 15.8 °C before, and would fall to 7.5 °C during the
// cold spell, across the 12.6 °C below which the surface humidity exceeds 80 % (the dew point of
// 0.5·2337/0.8 Pa); the masonry lags the spell by hours, so the risk lasts some hours, not days.
TEST(DefaultScriptsSeriesValidationTest, TheMouldDurationReachesOneHourButNotAHundred)
{
    std::vector<double> durations;
    for (const double moldX : {1.0, 100.0})
    {
        SCOPED_TRACE(moldX);
        DynamicWall wall;
        wall.layers = {{0.25, 0.8, L"masonry"}};
        wall.outsideAir = 10.0;
        wall.outsideSteps = {{3 * 3600.0, -10.0}, {9 * 3600.0, 10.0}};
        const auto document = seriesDocument(wall, {TimingUnit::Hour, 0.0, 24.0, 0.0},
                                             {{"compute_flows", false},
                                              {"compute_condensation", true},
                                              {"mold_x", moldX},
                                              {"precision", std::string("low")}});
        // The mould run's own values, not those of the variants it would take them from.
        editDocumentBoundary(*document, wall.inside,
                             {{"base", std::string("none")},
                              {"air_temperature_type", std::string("fixed")},
                              {"air_temperature", wall.insideAir},
                              {"surface_resistance_type", std::string("fixed")},
                              {"surface_resistance", 0.25},
                              {"humidity_type", std::string("fixed")},
                              {"humidity", 0.5}},
                             "mold");
        editDocumentBoundary(*document, wall.outside,
                             {{"base", std::string("none")},
                              {"surface_resistance_type", std::string("fixed")},
                              {"surface_resistance", wall.rse},
                              {"humidity_type", std::string("fixed")},
                              {"humidity", 0.8}},
                             "mold");
        const DefaultScriptsRun run = runDefaultScripts(*document);
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        ASSERT_TRUE(run.simulation(1));
        EXPECT_EQ(text(*run.descriptor("simulation_1"), "__tag__"), "d_cond_s");
        const ParameterMap& boundary = subMap(subMap(*run.simulation(1), "advanced_results"), "boundary");
        std::vector<ParameterMap> rows;
        if (const std::vector<ParameterMap>* table = nullptr;
            ci::get_param("mold_duration", boundary, table) && table)
            rows = *table;
        else if (const std::vector<boost::any>* list = nullptr;
                 ci::get_param("mold_duration", boundary, list) && list)
            for (const boost::any& row : *list)
                rows.push_back(boost::any_cast<ParameterMap>(row));
        ASSERT_EQ(rows.size(), 1u) << "one row: the one boundary of the room";
        const double duration = number(rows[0], "duration");
        bool reached = false;
        ASSERT_TRUE(ci::get_param("reached", rows[0], reached));
        EXPECT_EQ(reached, moldX == 1.0) << duration << " h";
        EXPECT_EQ(number(rows[0], "mold_x"), moldX);
        durations.push_back(duration);
    }
    ASSERT_EQ(durations.size(), 2u);
    EXPECT_EQ(durations[0], durations[1]);
    EXPECT_GE(durations[0], 1.0);
    EXPECT_LT(durations[0], 24.0);
}

struct PlotCase
{
    const char* name;
    std::string unit;
    bool relative;
    double firstX;
    double lastX;
};

TEST(DefaultScriptsSeriesValidationTest, ThePlotTimeAxisFollowsTheUnitAndTheRelativeFlag)
{
    // Hourly steps from 2 h to 8 h: step times 2, 3, ..., 7 h.
    const PlotCase cases[] = {
        {"hours from the start", "hour", true, 0.0, 5.0},
        {"hours of the year", "hour", false, 2.0, 7.0},
        {"minutes from the start", "minute", true, 0.0, 300.0},
        {"automatic: six hours give hours", "automatic", true, 0.0, 5.0},
        {"days of the year", "day", false, 2.0 / 24.0, 7.0 / 24.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DynamicWall wall;
        const auto run = runDefaultScripts(
            *seriesDocument(wall, {TimingUnit::Hour, 2.0, 8.0, 0.0},
                            {{"graphs_time_unit", c.unit}, {"graphs_time_unit_relative", c.relative}}));
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        const auto curves = plotCurves(*run.simulation(1));
        ASSERT_EQ(curves.size(), 2u);
        for (const auto& curve : curves)
        {
            ASSERT_EQ(curve.size(), 6u);
            EXPECT_NEAR(curve.front().first, c.firstX, 1e-9);
            EXPECT_NEAR(curve.back().first, c.lastX, 1e-9);
        }
        // The steady wall: the flow into the wall from inside, out of it to the outside.
        EXPECT_NEAR(curves[0].front().second, wall.expectedFlow(), 1e-3 * wall.expectedFlow());
        EXPECT_NEAR(curves[1].front().second, -wall.expectedFlow(), 1e-3 * wall.expectedFlow());
        const auto* descriptor = run.descriptor("simulation_1");
        ASSERT_TRUE(descriptor);
        bool described = false;
        for (const auto& row : descriptorRows(*descriptor))
            described = described || (text(row, "bind") == "heat_flow_plot" && text(row, "type") == "plot");
        EXPECT_TRUE(described);
    }
}

} // namespace
} // namespace Veltrin::test
