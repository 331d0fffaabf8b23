// The runner's JSON for what a run did not measure: the slab on an outer wall ("Ceiling 1") with its
// default input, installed into a project as the generator's command installs it, saved and run
// headless through the runner's test scripts. Its record of the edges without a boundary condition
// ("adiabatic_tf_analysis") measures nothing, as the detail has none; its extremes used to reach the
// JSON as -1.7976931348623157e+308 (the record's starting values) and its averages as 0. Now they
// are null and it names no points, while the saved project keeps the mark of no value that the
// panels show as "-", and every measured boundary record keeps its numbers to the last digit: those
// the project saved after the run holds, read back from the file.

#include "DefaultScriptsTestSupport.h"
#include "PlaneWallDocument.h"

#include "BridgeGeneratorTestSupport.h"
#include "BridgeInstallation.h"

#include "parameter/NoValue.h"
#include "parameter/Parameters.h"

#include <boost/property_tree/ptree.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

using boost::property_tree::ptree;

// The JSON's text of a number, read back as the double it spells.
double jsonNumber(const ptree& record, const char* key)
{
    const std::string text = record.get<std::string>(key);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    EXPECT_EQ(end, text.c_str() + text.size()) << key << ": " << text;
    return value;
}

TEST(ProjectRunnerUnmeasuredTest, ARecordWithNoLengthIsNullAndEveryMeasuredNumberStaysToTheLastDigit)
{
    const auto document = newRunnerDocument();
    BridgeGeneratorInput input = defaultInput("__ceiling1__");
    BridgeGeneratorOutput detail;
    BridgeGenerator::generate(input, {}, detail);
    ASSERT_TRUE(detail.inputError.empty());
    const auto installer = bridge_installation::installer(*document->getValidatorGraph(), detail);
    ASSERT_TRUE(installer->validate());
    const DefaultScriptsRun run = runDefaultScripts(*document, runnerResources(), {});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    ASSERT_NE(run.simulation(1), nullptr);
    const ci::ParameterMap& stored = boundaryResultsOf(*run.simulation(1));
    const ptree& boundary = run.json.get_child("simulation_1.advanced_results.boundary");

    // The edges without a condition: nothing measured, nothing made up.
    {
        SCOPED_TRACE("adiabatic_tf_analysis");
        const ptree& record = boundary.get_child("adiabatic_tf_analysis");
        EXPECT_EQ(jsonNumber(record, "length"), 0.0);
        for (const char* key : {"min_t", "max_t", "av_t", "min_flux", "max_flux", "av_flux"})
            EXPECT_EQ(record.get<std::string>(key), "null") << key;
        EXPECT_FALSE(record.get_child_optional("min_t_pos"));
        EXPECT_FALSE(record.get_child_optional("max_t_pos"));
        for (const char* key : {"Q", "Q+", "Q-"})
            EXPECT_EQ(jsonNumber(record, key), 0.0) << key;
        // The project keeps the mark, which its Results panel shows as "-".
        const ci::ParameterMap* kept = nullptr;
        ASSERT_TRUE(ci::get_param("adiabatic_tf_analysis", stored, kept) && kept);
        for (const char* key : {"min_t", "max_t", "max_flux"})
            EXPECT_TRUE(ci::isNoValue(ci::dparam(key, *kept))) << key;
    }

    // Every boundary condition of the detail is measured: every number as the run left it, to the
    // last bit, and both points of its extremes.
    const std::vector<ci::ParameterMap> kept = mapsOf(stored, "tf_analysis");
    const ptree& records = boundary.get_child("tf_analysis");
    ASSERT_EQ(records.size(), kept.size());
    ASSERT_GE(kept.size(), 3u) << "internal, external and adiabatic";
    std::size_t index = 0;
    for (const auto& [unused, record] : records)
    {
        SCOPED_TRACE(testing::Message() << "boundary record " << index);
        const ci::ParameterMap& held = kept[index++];
        EXPECT_GT(jsonNumber(record, "length"), 0.0);
        for (const char* key : {"length", "min_t", "max_t", "av_t", "min_flux", "max_flux", "av_flux", "Q"})
            EXPECT_EQ(jsonNumber(record, key), ci::dparam(key, held)) << key;
        EXPECT_LE(jsonNumber(record, "min_t"), jsonNumber(record, "av_t"));
        EXPECT_LE(jsonNumber(record, "av_t"), jsonNumber(record, "max_t"));
        for (const char* point : {"min_t_pos", "max_t_pos"})
        {
            ASSERT_TRUE(record.get_child_optional(point)) << point;
            EXPECT_EQ(record.get_child(point).size(), 2u) << point;
        }
    }
}

} // namespace
} // namespace Veltrin::test
