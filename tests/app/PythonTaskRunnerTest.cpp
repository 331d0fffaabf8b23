// The headless project runner: what it answers when it cannot load or run a
// project, and that the scripts stored in a project file never run.

#include "PlaneWallDocument.h"
#include "ProjectData3DTestSupport.h"

#include "../ci/support/ScratchFolder.h"

#include "ProjectRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

using runner::RunnerExit;

TEST(PythonTaskRunnerArgumentsTest, ReadsThreePathsAndAnOptionalSavedCopy)
{
    runner::RunnerOptions options;
    std::string error;
    const char* full[] = {"runner", "res", "wall.plq", "out.json", "--save", "copy.plq"};
    ASSERT_TRUE(runner::parseRunnerArguments(6, full, options, error)) << error;
    EXPECT_EQ(options.resources, "res");
    EXPECT_EQ(options.project, "wall.plq");
    EXPECT_EQ(options.output, "out.json");
    EXPECT_EQ(options.savedProject, "copy.plq");

    struct Refused
    {
        std::vector<const char*> argv;
        const char* reason;
    };
    for (const Refused& refused :
         std::vector<Refused>{{{"runner"}, "expected 3 arguments, got 0"},
                              {{"runner", "a", "b"}, "expected 3 arguments, got 2"},
                              {{"runner", "a", "b", "c", "d"}, "expected 3 arguments, got 4"},
                              {{"runner", "a", "b", "c", "--save"}, "--save needs"},
                              {{"runner", "a", "b", "c", "--fast"}, "unknown option --fast"}})
    {
        runner::RunnerOptions ignored;
        error.clear();
        EXPECT_FALSE(runner::parseRunnerArguments(static_cast<int>(refused.argv.size()), refused.argv.data(),
                                                  ignored, error));
        EXPECT_NE(error.find(refused.reason), std::string::npos) << error;
    }
}

class PythonTaskRunnerTest : public ::testing::Test
{
protected:
    ci::test::ScratchFolder scratch;
};

// Each row: the runner's arguments, its exit code and a piece of its reason.
TEST_F(PythonTaskRunnerTest, FailuresGiveTheirExitCodeAndReason)
{
    ci::test::writeFileBytes(scratch / "notes.plq", "these are notes, not a project");
    ci::test::writeFileBytes(scratch / "notes.txt", "these are notes, not a project");
    ci::test::writeFileBytes(scratch / "empty.plz", "");
    // A 3D project cut in the middle, as an interrupted copy leaves it.
    {
        const auto project3D = project_3d_test::newDocument3D(2);
        const auto whole = scratch / "whole.plz";
        ASSERT_TRUE(project3D->save(whole.wstring(), 0));
        const std::string bytes = ci::test::readFileBytes(whole);
        ASSERT_GT(bytes.size(), 200u);
        ci::test::writeFileBytes(scratch / "cut.plz", bytes.substr(0, bytes.size() / 2));
    }
    std::filesystem::create_directories(scratch / "empty" / "ScriptEditor");
    // Default scripts of which the simulation script fails.
    std::filesystem::create_directories(scratch / "failing" / "ScriptEditor");
    ci::test::writeFileBytes(scratch / "failing" / "ScriptEditor" / "dynamicSimulation.py",
                             "raise RuntimeError('the test script fails')\n");
    ci::test::writeFileBytes(scratch / "failing" / "ScriptEditor" / "results.py", "Output = Input\n");
    // A project with one empty section whose simulation is due.
    const auto empty = newRunnerDocument();
    empty->getValidatorGraph()->getSimulatorValidator()->invalidate();
    ASSERT_TRUE(empty->save((scratch / "empty.plq").wstring(), 0));

    const std::string resources = runnerResources().string();
    const std::string out = (scratch / "out.json").string();
    struct Row
    {
        std::vector<std::string> arguments;
        int exitCode;
        const char* reason;
    };
    const std::vector<Row> rows{
        {{}, RunnerExit::RUNNER_USAGE, "usage: veltrin_project_runner"},
        {{resources, (scratch / "missing.plq").string(), out},
         RunnerExit::RUNNER_LOAD_FAILED,
         "missing.plq\" cannot be opened: it does not exist or cannot be read"},
        // Files of the kinds the runner takes that do not load are damaged, not of another format.
        {{resources, (scratch / "cut.plz").string(), out},
         RunnerExit::RUNNER_LOAD_FAILED,
         "cut.plz\" is damaged or not a project file"},
        {{resources, (scratch / "empty.plz").string(), out},
         RunnerExit::RUNNER_LOAD_FAILED,
         "empty.plz\" is damaged or not a project file"},
        {{resources, (scratch / "notes.plq").string(), out},
         RunnerExit::RUNNER_LOAD_FAILED,
         "notes.plq\" is damaged or not a project file"},
        // Only another kind of file is an unsupported format, with the kinds the runner takes.
        {{resources, (scratch / "notes.txt").string(), out},
         RunnerExit::RUNNER_LOAD_FAILED,
         "Unsupported file format: \""},
        {{resources, (scratch / "notes.txt").string(), out},
         RunnerExit::RUNNER_LOAD_FAILED,
         "notes.txt\" is not a project file; the runner takes 2D project files (\".plq\") and 3D project "
         "files (\".plz\")"},
        {{(scratch / "empty").string(), (scratch / "empty.plq").string(), out},
         RunnerExit::RUNNER_LOAD_FAILED,
         "has no ScriptEditor/dynamicSimulation.py"},
        {{(scratch / "failing").string(), (scratch / "empty.plq").string(), out},
         RunnerExit::RUNNER_RUN_FAILED,
         "RuntimeError: the test script fails"},
        // After the traceback, the reason the script gave, as the window shows it.
        {{(scratch / "failing").string(), (scratch / "empty.plq").string(), out},
         RunnerExit::RUNNER_RUN_FAILED,
         "empty.plq\" failed: the test script fails\n"},
    };
    for (const Row& row : rows)
    {
        const RunnerProcess process = runRunner(row.arguments);
        EXPECT_EQ(process.exitCode, row.exitCode) << process.standardError;
        EXPECT_NE(process.standardError.find(row.reason), std::string::npos) << process.standardError;
        if (row.arguments.size() > 1 && std::filesystem::path(row.arguments[1]).extension() != ".txt")
        {
            EXPECT_EQ(process.standardError.find("Unsupported file format"), std::string::npos)
                << process.standardError;
            EXPECT_EQ(process.standardError.find("the runner takes"), std::string::npos)
                << "a kind it takes is not listed as if it were another: " << process.standardError;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(out)) << "a failed run writes no results";
}

// A project saved with scripts of its own opens with the default scripts:
// neither the runner nor the document ever runs what the file carries.
TEST_F(PythonTaskRunnerTest, ScriptsStoredInAProjectFileNeverRun)
{
    const auto marker = scratch / "marker.txt";
    const std::string writesMarker = "open(r'" + marker.string() + "', 'w').write('ran')\n";
    const auto document = newRunnerDocument();
    driver_project::PlaneWall wall;
    buildPlaneWall(*document, wall);
    // The script editor holds the marker-writing text; saving takes it into the file.
    document->setScriptSourceFunction([&writesMarker](const std::string&, std::string& text)
                                      { text = writesMarker; });
    const auto file = scratch / "wall.plq";
    ASSERT_TRUE(document->save(file.wstring(), 0));
    ASSERT_NE(ci::test::readFileBytes(file).find(writesMarker), std::string::npos) << "the script was saved";

    const auto reopened = newRunnerDocument();
    int projectType = -1;
    reopened->getProjectType(file.wstring(), projectType);
    reopened->load(file.wstring(), projectType, 0);
    const ProjectData::Scripts defaults{
        {"simulation.py",
         ci::test::readFileBytes(runnerResources() / "ScriptEditor" / "dynamicSimulation.py")},
        {"results.py", ci::test::readFileBytes(runnerResources() / "ScriptEditor" / "results.py")}};
    EXPECT_EQ(reopened->getScripts(), defaults);

    const RunnerProcess process =
        runRunner({runnerResources().string(), file.string(), (scratch / "out.json").string()});
    ASSERT_EQ(process.exitCode, 0) << process.standardError;
    EXPECT_FALSE(std::filesystem::exists(marker));
    // The default scripts ran in its place.
    EXPECT_TRUE(readJson(scratch / "out.json").get_child_optional("simulation_1"));
}

// The runner lays the program out as the program does at start-up: a script sees the cavity
// detection choices of the complete edition, the two radiosity alternatives of the 2017 revision
// among them, and only those two still offer the cavity material thickness.
TEST_F(PythonTaskRunnerTest, ScriptsSeeTheStartUpLayoutsOfTheProgram)
{
    const auto listing = scratch / "choices.txt";
    std::filesystem::create_directories(scratch / "layouts" / "ScriptEditor");
    ci::test::writeFileBytes(
        scratch / "layouts" / "ScriptEditor" / "dynamicSimulation.py",
        "table = Simulator.getSettings(0, 0, 0, 'pslg_boundary_descriptors')['descriptors']\n"
        "lines = []\n"
        "for d in table:\n"
        "    if d.get('bind') == 'cavity_detection':\n"
        "        subs = [s.get('bind') for s in d.get('parameter_map', [])]\n"
        "        lines.append(d['__descriptor_name__'] + (' thickness' if 'cavity_material_thickness' in "
        "subs else ''))\n"
        "    else:\n"
        "        lines.append(d.get('bind'))\n"
        "open(r'" + listing.string() + "', 'w').write('\\n'.join(lines))\n"
        "Output = {}\n"
        "OutputDescriptors = []\n");
    ci::test::writeFileBytes(scratch / "layouts" / "ScriptEditor" / "results.py", "Output = Input\n");
    const auto empty = newRunnerDocument();
    empty->getValidatorGraph()->getSimulatorValidator()->invalidate();
    ASSERT_TRUE(empty->save((scratch / "empty.plq").wstring(), 0));

    const RunnerProcess process = runRunner(
        {(scratch / "layouts").string(), (scratch / "empty.plq").string(), (scratch / "out.json").string()});
    ASSERT_EQ(process.exitCode, 0) << process.standardError;
    EXPECT_EQ(ci::test::readFileBytes(listing),
              "none\n"
              "iso_15099\n"
              "uni_en_10077_2_unventilated_2012 thickness\n"
              "uni_en_10077_2_2012 thickness\n"
              "uni_en_10077_2_unventilated\n"
              "uni_en_10077_2_ox1\n"
              "uni_en_10077_2\n"
              "en_iso_6946\n"
              "anisotropic_gas");
}

} // namespace
} // namespace Veltrin::test
