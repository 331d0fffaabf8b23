// The default simulation script when a condensation or mould run cannot be prepared for the
// project's conditions: Simulator.simulate raises Veltrin.AnalysisUnavailable (a RuntimeError),
// the script leaves that run out, lists it with the driver's reason under "left_out_analyses" and
// keeps the flows run; any other failure of a condensation run still fails the task with the
// driver's text. The driver here is a stand-in with a two-environment section.

#include "DefaultScriptsTestSupport.h"
#include "PythonTaskTestSupport.h"
#include "PythonTestSupport.h"

#include "heat_conduction_2d/LeftOutAnalysis.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

using ci::ParameterMap;

// Simulates the flows of an internal and an external environment; a run of a variant listed in
// `unprepared` fails as one its conditions cannot prepare, one listed in `failing` as any other
// failure.
class CondensationDriver : public EmptyDriver
{
public:
    bool simulate(int, int, int, const std::vector<int>&, const std::vector<ParameterMap>&,
                  const ParameterMap& input, ParameterMap& output, ci::DescriptorList&,
                  ci::heat_conduction_2d::SimulatorProgressFunction) override
    {
        std::string variant = "flows";
        ci::get_param("boundary_variant", input, variant);
        ++calls[variant];
        m_lastError.clear();
        m_unprepared.clear();
        if (const auto reason = unprepared.find(variant); reason != unprepared.end())
        {
            m_lastError = "Humidity of boundary condition \"Room\" must be coupled (test driver)";
            m_unprepared = reason->second;
            return false;
        }
        if (const auto reason = failing.find(variant); reason != failing.end())
        {
            m_lastError = reason->second;
            return false;
        }
        const ParameterMap results =
            twoEnvironmentResults({ParameterMap{{"Q", 10.0},
                                                {"length", 1.0},
                                                {"min_t", 17.0},
                                                {"min_t_pos", std::vector<boost::any>{0.0, 0.5}}},
                                   ParameterMap{{"Q", -10.0},
                                                {"length", 1.0},
                                                {"min_t", 0.5},
                                                {"min_t_pos", std::vector<boost::any>{0.4, 0.5}}}});
        output = ParameterMap{{"boundary_variant", variant},
                              {"u", 0.5},
                              {"advanced_results", ParameterMap{{"boundary", results}}}};
        return true;
    }

    const std::string& getLastErrorString() const override { return m_lastError; }
    const std::string& getLastUnpreparedAnalysis() const override { return m_unprepared; }

    std::map<std::string, std::string> unprepared;
    std::map<std::string, std::string> failing;
    std::map<std::string, int> calls;

private:
    std::string m_lastError;
    std::string m_unprepared;
};

bool runTheDefaultScript(const boost::shared_ptr<CondensationDriver>& driver, ParameterMap& output,
                         RecordingSink& messages)
{
    const std::string source = defaultSimulationScript();
    EXPECT_FALSE(source.empty());
    return runSimulationScript(driver, source, output, &messages);
}

std::vector<std::string> runKeys(const ParameterMap& output)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : output)
        if (key.rfind("simulation_", 0) == 0)
            keys.push_back(key);
    return keys;
}

TEST(DefaultScriptsLeftOutAnalysesTest, RunsTheConditionsCannotPrepareAreLeftOutAndTheFlowsStay)
{
    ensurePythonStarted();
    const struct
    {
        const char* what;
        std::map<std::string, std::string> unprepared;
        std::vector<std::string> runs;
        std::vector<std::pair<std::string, std::string>> leftOut;
    } cases[] = {
        {"both",
         {{"dew", "no partner for dew \xc3\xa9"}, {"mold", "no partner for mould"}},
         {"simulation_1"},
         {{"dew", "no partner for dew \xc3\xa9"}, {"mold", "no partner for mould"}}},
        {"the mould run alone",
         {{"mold", "houses without external"}},
         {"simulation_1", "simulation_2"},
         {{"mold", "houses without external"}}},
        {"neither", {}, {"simulation_1", "simulation_2", "simulation_3"}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto driver = boost::make_shared<CondensationDriver>();
        driver->unprepared = c.unprepared;
        RecordingSink messages;
        ParameterMap output;
        ASSERT_TRUE(runTheDefaultScript(driver, output, messages)) << messages.text();
        EXPECT_EQ(messages.text(), "") << "a run left out prints nothing";
        EXPECT_EQ(runKeys(output), c.runs);
        EXPECT_EQ(driver->calls["dew"], 1);
        EXPECT_EQ(driver->calls["mold"], 1) << "the mould run is tried after the condensation run left out";

        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& analysis : ci::heat_conduction_2d::leftOutAnalyses(output))
            found.emplace_back(analysis.analysis, analysis.reason);
        EXPECT_EQ(found, c.leftOut);
        EXPECT_EQ(output.count(ci::heat_conduction_2d::leftOutAnalysesKey), c.leftOut.empty() ? 0u : 1u);
    }
}

TEST(DefaultScriptsLeftOutAnalysesTest, AnyOtherFailureOfACondensationRunStillFailsTheTask)
{
    ensurePythonStarted();
    const auto driver = boost::make_shared<CondensationDriver>();
    driver->failing = {{"dew", "The step simulator found no solution (test driver)"}};
    RecordingSink messages;
    ParameterMap output;
    EXPECT_FALSE(runTheDefaultScript(driver, output, messages));
    const std::string text = messages.text();
    EXPECT_NE(text.find("The dew simulation of section 0 failed: The step simulator found no solution (test "
                        "driver)"),
              std::string::npos)
        << text;
    EXPECT_EQ(driver->calls["mold"], 0);
}

} // namespace
} // namespace Veltrin::test
