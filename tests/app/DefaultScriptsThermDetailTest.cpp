// A THERM detail imported as File > Import does it (a new untitled project with its default
// conditions, then the THERM-XML step into its section) and simulated by the headless runner with
// the default scripts: CS03, a cellular shade saved by THERM 7.5. THERM knows no humidity: its
// conditions keep a fixed one, and the detail's two environments are paired by the two-group rule.
// The new project's own internal preset, whose humidity follows a class and whose mould air
// temperature follows the external one, lies on no boundary of the detail and nothing couples it:
// the runner still exits 0 with the flows run and its U-factors, and its JSON lists the surface
// condensation and mould analyses as left out, each with a reason that names that condition.

#include "DefaultScriptsTestSupport.h"

#include "heat_conduction_2d/LeftOutAnalysis.h"

#include <boost/property_tree/ptree.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Veltrin::test
{
namespace
{

namespace fs = std::filesystem;

TEST(DefaultScriptsThermDetailTest, CS03SimulatesItsUFactorsAndTellsWhichAnalysesWereLeftOutAndWhy)
{
    const auto document = newDefaultScriptsDocument();
    document->clear(true, true, std::string());
    ASSERT_TRUE(importTherm(*document, fs::path(VELTRIN_TEST_DATA_DIR) / "therm" / "CS03.thmx"));

    const DefaultScriptsRun run = runDefaultScripts(*document);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    // The flows run with the U-factor of THERM's "Edge" surface, the only run kept.
    const auto edge = run.json.get_optional<double>("simulation_1.u_factors.u_factor_0.factor");
    ASSERT_TRUE(edge);
    EXPECT_GT(*edge, 0.0);
    EXPECT_LT(*edge, 20.0);
    EXPECT_FALSE(run.json.get_child_optional("simulation_2")) << "no condensation run";

    // What was left out, and why, in the JSON and in the project the runner saved.
    const auto leftOut = run.json.get_child_optional(ci::heat_conduction_2d::leftOutAnalysesKey);
    ASSERT_TRUE(leftOut);
    std::vector<std::string> analyses;
    for (const auto& [key, entry] : *leftOut)
    {
        analyses.push_back(entry.get<std::string>("analysis"));
        const std::string reason = entry.get<std::string>("reason");
        EXPECT_NE(reason.find("of boundary condition \"Internal Environment\""), std::string::npos) << reason;
        EXPECT_NE(reason.find("lies on no boundary of the section"), std::string::npos) << reason;
        EXPECT_NE(reason.find("the page \"Coupling\""), std::string::npos) << reason;
    }
    EXPECT_EQ(analyses, (std::vector<std::string>{"dew", "mold"}));
    EXPECT_EQ(ci::heat_conduction_2d::leftOutAnalyses(run.outputs).size(), 2u);
}

} // namespace
} // namespace Veltrin::test
