// What the headless runner writes, kept value for value as the build of the stored files wrote it:
// the example wall, the two THERM details imported as File > Import does, and the default detail
// of every node type of the bridge generator installed as "Generate bridge..." does, each run with
// the program's default scripts. Every value of the JSON is compared as its text (so a number
// must come out to the last digit the writer prints); the runner's JSON holds no time stamp. A
// change meant to keep the results (a function told in steps, a shared helper) must leave them all;
// after a deliberate change of results, store them anew with VELTRIN_STORE_NUMBERS=1 and say why
// in the commit.

#include "DefaultScriptsTestSupport.h"

#include "../ci/support/StoredNumbers.h"

#include "BridgeGeneratorTestSupport.h"
#include "BridgeInstallation.h"

#include <boost/property_tree/ptree.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace Veltrin::test
{
namespace
{

namespace fs = std::filesystem;
using boost::property_tree::ptree;

// Every leaf of the JSON under its path, list entries by their place.
void addJson(stored_numbers::Record& record, const std::string& path, const ptree& node)
{
    if (node.empty())
    {
        record.add(path, node.data());
        return;
    }
    std::size_t index = 0;
    for (const auto& [key, child] : node)
    {
        addJson(record, path + "/" + (key.empty() ? std::to_string(index) : key), child);
        ++index;
    }
}

void loadExample(ProjectData& document)
{
    const std::wstring file =
        (fs::path(VELTRIN_TEST_DATA_DIR).parent_path().parent_path() / "examples" / "plane-wall.plq").wstring();
    int projectType = -1;
    document.getProjectType(file, projectType);
    document.load(file, projectType, 0);
}

void importThermDetail(ProjectData& document, const char* name)
{
    document.clear(true, true, std::string());
    ASSERT_TRUE(importTherm(document, fs::path(VELTRIN_TEST_DATA_DIR) / "therm" / name));
}

void generateDetail(ProjectData& document, const char* nodeType)
{
    BridgeGeneratorOutput detail;
    BridgeGenerator::generate(defaultInput(nodeType), {}, detail);
    ASSERT_TRUE(detail.inputError.empty()) << nodeType;
    ASSERT_TRUE(bridge_installation::installer(*document.getValidatorGraph(), detail)->validate()) << nodeType;
}

struct Project
{
    const char* name;  // the stored file is runner_<name>.txt
    std::function<void(ProjectData&)> make;
};

std::string caseName(const testing::TestParamInfo<Project>& info)
{
    return info.param.name;
}

class RunnerStoredResultsTest : public testing::TestWithParam<Project>
{
};

TEST_P(RunnerStoredResultsTest, WritesEveryValueAsBefore)
{
    const auto document = newDefaultScriptsDocument();
    GetParam().make(*document);
    if (HasFatalFailure())
        return;
    const DefaultScriptsRun run = runDefaultScripts(*document);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    stored_numbers::Record record;
    addJson(record, "", run.json);
    stored_numbers::expectStored(record, std::string("runner_") + GetParam().name + ".txt");
}

INSTANTIATE_TEST_SUITE_P(
    Projects, RunnerStoredResultsTest,
    testing::Values(Project{"plane_wall", loadExample},
                    Project{"therm_CS03", [](ProjectData& d) { importThermDetail(d, "CS03.thmx"); }},
                    Project{"therm_cma_example", [](ProjectData& d) { importThermDetail(d, "cma_example.thmx"); }},
                    Project{"wall1", [](ProjectData& d) { generateDetail(d, "__wall1__"); }},
                    Project{"t1", [](ProjectData& d) { generateDetail(d, "__t1__"); }},
                    Project{"l1", [](ProjectData& d) { generateDetail(d, "__l1__"); }},
                    Project{"ceiling1", [](ProjectData& d) { generateDetail(d, "__ceiling1__"); }},
                    Project{"ceiling2", [](ProjectData& d) { generateDetail(d, "__ceiling2__"); }}),
    caseName);

} // namespace
} // namespace Veltrin::test
