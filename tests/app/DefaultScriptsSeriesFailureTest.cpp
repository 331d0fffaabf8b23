// The default simulation script's series when a dynamic call of the driver fails: the series ends
// at that call and the task fails with the driver's own text; nothing of the series is output.

#include "DefaultScriptsTestSupport.h"
#include "PythonTaskTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

using ci::ParameterMap;

// A section of two environments with an active hourly timing from 0 h to 6 h, whose dynamic calls
// fail from the `failingCall`-th on (1 = the first dynamic call).
class FailingSeriesDriver : public EmptyDriver
{
public:
    // A limit above the six dynamic calls of the default timing, such as 1000, gives a driver that
    // never fails; 1 fails the very first dynamic call.
    explicit FailingSeriesDriver(int failingCall) : m_failingCall(failingCall) {}

    // The three indices are ignored, so whoever asks gets the same timing, read from `timing` at
    // the moment of the call.
    void getBoundaryTiming(int, int, int, ParameterMap& out) const override
    {
        out["dynamic_timing"] = timing;
    }

    bool simulate(int, int, int, const std::vector<int>&, const std::vector<ParameterMap>&,
                  const ParameterMap& input, ParameterMap& output, ci::DescriptorList&,
                  ci::heat_conduction_2d::SimulatorProgressFunction) override
    {
        bool dynamic = false;
        ci::get_param("dynamic", input, dynamic);
        if (!dynamic)
            ++staticCalls;
        // Static calls stop at the first operand and never move the counter. The failing call is
        // counted before it is compared: with a limit of 3 the counter goes 1, 2, 3 and the third
        // call fails, leaving `dynamicCalls` at 3. Because of `>=` later calls fail as well, and a
        // script that carried on would show as a count above 3.
        if (dynamic && ++dynamicCalls >= m_failingCall)
        {
            // The text is stored before the call returns false, so `getLastErrorString` has it
            // ready; `output` stays untouched.
            m_lastError = "The step simulator found no solution (test driver)";
            return false;
        }
        const ParameterMap results =
            twoEnvironmentResults({ParameterMap{{"Q", 10.0}}, ParameterMap{{"Q", -10.0}}});
        // Nests the boundary results under the same two keys that `boundaryResultsOf` follows.
        output = ParameterMap{{"boundary_variant", std::string("flows")},
                              {"simulation_result", 1.0},
                              {"simulation_analysis", 2.0},
                              {"advanced_results", ParameterMap{{"boundary", results}}}};
        return true;
    }

    const std::string& getLastErrorString() const override { return m_lastError; }

    int dynamicCalls = 0;
    int staticCalls = 0;
    // Public so that a test can replace it before the run. As it stands, 0 h to 6 h leads to the
    // six dynamic calls that the first test expects.
    ParameterMap timing{{"__descriptor_name__", std::string("__dynamic_timing_hour__")},
                        {"active", true},
                        {"start_time", 0.0},
                        {"end_time", 6.0},
                        {"static_simulation_offset", 0.0}};

private:
    int m_failingCall;
    std::string m_lastError;
};

TEST(DefaultScriptsSeriesFailureTest, AFailingDynamicCallEndsTheSeriesAndFailsTheTaskWithTheDriversText)
{
    ensurePythonStarted();
    const std::string source = defaultSimulationScript();
    ASSERT_FALSE(source.empty());

    // The whole series runs with a driver that never fails.
    {
        // This run is the control: it shows that the series makes six calls and outputs
        // "simulation_1", so the three calls and the absent key further down can only come from
        // the failure.
        const auto driver = boost::make_shared<FailingSeriesDriver>(1000);
        ParameterMap output;
        ASSERT_TRUE(runSimulationScript(driver, source, output));
        EXPECT_EQ(driver->dynamicCalls, 6);
        EXPECT_TRUE(output.count("simulation_1"));
    }

    const auto driver = boost::make_shared<FailingSeriesDriver>(3);
    RecordingSink messages;
    ParameterMap output;
    EXPECT_FALSE(runSimulationScript(driver, source, output, &messages));
    EXPECT_EQ(driver->dynamicCalls, 3) << "no call after the failed one";
    EXPECT_FALSE(output.count("simulation_1")) << "no half-built series";
    const std::string text = messages.text();
    EXPECT_NE(text.find("The step simulator found no solution (test driver)"), std::string::npos) << text;
    // "simulation.py" is the name `runSimulationScript` gives the task; the message has to name
    // the script besides carrying the driver's text.
    EXPECT_NE(text.find("simulation.py"), std::string::npos) << text;
}

struct BadTimingCase
{
    const char* name;
    ParameterMap timing;
    const char* message;
};

TEST(DefaultScriptsSeriesFailureTest, ATimingWithoutAPeriodFailsTheTaskBeforeAnyRun)
{
    ensurePythonStarted();
    const std::string source = defaultSimulationScript();
    // The times are taken as `boost::any` so that each case keeps its own number type: doubles for
    // seconds, hours and days, ints for months.
    const auto alternative = [](const char* kind, boost::any start, boost::any end, boost::any offset)
    {
        return ParameterMap{{"__descriptor_name__", std::string(kind)},
                            {"active", true},
                            {"start_time", start},
                            {"end_time", end},
                            {"static_simulation_offset", offset}};
    };
    // Each expected fragment holds the offending number as the message prints it, so 5.0 is looked
    // for as "5". The first case has start and end equal, which must be refused just like an end
    // before the start.
    const BadTimingCase cases[] = {
        {"hours ending at the start", alternative("__dynamic_timing_hour__", 5.0, 5.0, 0.0), "ends (5)"},
        {"days ending before the start", alternative("__dynamic_timing_day__", 5.0, 2.0, 0.0), "ends (2)"},
        {"a negative offset", alternative("__dynamic_timing_second__", 0.0, 2.0, -1.0), "offset (-1)"},
        {"months ending before the start", alternative("__dynamic_timing_month__", 6, 5, 0),
         "ends (month 5)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new driver for each case starts both counters at zero, and its limit of 1000 keeps the
        // driver itself from being the cause of the failure.
        const auto driver = boost::make_shared<FailingSeriesDriver>(1000);
        driver->timing = c.timing;
        RecordingSink messages;
        ParameterMap output;
        EXPECT_FALSE(runSimulationScript(driver, source, output, &messages));
        // Neither counter can go below zero, so a sum of 0 proves that no static run came before
        // the refusal either.
        EXPECT_EQ(driver->staticCalls + driver->dynamicCalls, 0);
        EXPECT_NE(messages.text().find(c.message), std::string::npos) << messages.text();
    }
}

} // namespace
} // namespace Veltrin::test
