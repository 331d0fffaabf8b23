// Batch scripts as users run them: the `veltrin` program started on a
// virtual display with a ".py" file (a parameter study of the example wall
// that ends with an exit code of its own, a script that raises, a simulation
// of a wholly invalid pipeline, and "x.PY", which is a project name), and
// File > "Run batch script..." with the console's command line in the real
// application. The U values expected come from 1/(Rsi + Σd/λ + Rse) of
// EN ISO 6946 for the example's layers (0.25 m at 0.8, 0.1 m at 0.04, 0.02 m
// at 0.9 W/(m K); Rsi 0.13, Rse 0.04 m²K/W), not from the program.

#include "ApplicationTestSupport.h"

#include "BoundaryPanel.h"
#include "ChildProcess.h"
#include "Graph2DBoundaryGUIManagerInst.h"
#include "MainFrame.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ProjectData.h"
#include "PythonConsoleFrame.h"
#include "Settings.h"
#include "ValidatorGraphInst.h"
#include "VeltrinApp.h"

#include "AnySerializationTypes.h"
#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "heat_conduction_2d/Climatic.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <regex>

namespace veltrin_batch_script_test
{
using namespace veltrin_app_test;
namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ci::test::ChildProcess;

const char* const title = "Veltrin";

// Only the insulation conductivity varies; the other resistances are fixed. For 0.04 the sum is
// 0.13 + 0.3125 + 2.5 + 0.0222 + 0.04 = 3.0047, so U is about 0.3328; for 0.02 the insulation term
// doubles to 5 and U falls to about 0.1817.
double wallU(double insulation)
{
    return 1.0 / (0.13 + 0.25 / 0.8 + 0.1 / insulation + 0.02 / 0.9 + 0.04);
}

std::vector<std::string> userEnvironment(const ScratchUser& user)
{
    // HOME and both XDG folders point into the scratch home, so the child reads and writes there
    // and not in the account of whoever runs the tests. NO_AT_BRIDGE keeps GTK from starting its
    // accessibility bridge.
    return {"HOME=" + user.home().string(), "XDG_CONFIG_HOME=" + (user.home() / ".config").string(),
            "XDG_DATA_HOME=" + (user.home() / ".local/share").string(), "NO_AT_BRIDGE=1"};
}

// Must run before the program is started: the chooser is modal, and nothing in this process could
// answer it in a child. The ASSERT below leaves only this helper, so the calling test goes on even
// when it fails.
void withoutTemplateChooser(const ScratchUser& user)
{
    const auto file = user.configFolder("veltrin") / "settings.bin";
    // The settings folder may not exist yet for a new scratch user, so it is made before the save.
    fs::create_directories(file.parent_path());
    Veltrin::Settings settings;
    (*ci::pparam("gui", settings.m_parameters))["startup_template_selection"] = false;
    ASSERT_EQ(settings.save(file.wstring()), 1);
}

boost::shared_ptr<Veltrin::ProjectData> newDocument()
{
    // The serialization types and the resource folder are set for the whole process, before the
    // document that depends on them is built.
    Veltrin::addAnySerializationTypes();
    Veltrin::ProjectData::setResourceFolder(buildResources());
    return boost::make_shared<Veltrin::ProjectData>(
        boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>(), Veltrin::Settings(),
        Veltrin::ProjectDataSettings());
}

bool open(Veltrin::ProjectData& document, const fs::path& path)
{
    int type = 0;
    // The project type is worked out from the path first, because load takes it as an argument.
    // Success is then judged by what the document holds, at least one section of construction
    // lines, and not by a result of load.
    document.getProjectType(path.wstring(), type);
    document.load(path.wstring(), type, 0);
    return document.getValidatorGraph() && document.getValidatorGraph()->getNumConstructionLinesValidators() > 0;
}

// The example wall saved again with a stored simulation script that would
// leave `marker` behind if a project's scripts ever ran.
void saveWallWithStoredScript(const fs::path& target, const fs::path& marker)
{
    const auto document = newDocument();
    ASSERT_TRUE(open(*document, VELTRIN_EXAMPLE_PROJECT));
    const std::string planted = "open(r'" + marker.string() + "', 'w').write('ran')\n";
    // The function answers every request with the planted text, whatever script is asked for. It
    // has to be in place when refreshScripts runs, and is cleared afterwards because the lambda
    // refers to a local string.
    document->setScriptSourceFunction([&planted](const std::string&, std::string& text) { text = planted; });
    document->refreshScripts();
    document->setScriptSourceFunction({});
    ASSERT_TRUE(document->save(target.wstring(), 0));
}

double jsonNumber(const std::string& json, const std::string& key)
{
    // The key goes into the pattern unescaped, so it has to be free of regex characters. The form
    // matched is what Python's json.dump writes, such as "u1": 0.3328.
    const std::regex pattern("\"" + key + "\": *([-0-9.eE+]+)");
    std::smatch match;
    if (!std::regex_search(json, match, pattern))
        return std::nan("");
    return std::stod(match[1].str());
}

// The script leaves its evidence in three places: the exit code from close(3), the printed line,
// and files in its own folder. The test reads them only after the program has ended, when they are
// complete.
TEST(VeltrinBatchScriptTest, AParameterStudyRunsHeadlessAndEndsWithItsOwnExitCode)
{
    ScratchUser user;
    withoutTemplateChooser(user);
    const fs::path study = user.home() / "study";
    fs::create_directories(study);
    const fs::path marker = user.home() / "marker.txt";
    saveWallWithStoredScript(study / "wall.plq", marker);
    // The relative project names stand for files beside the script. u1 and t are both read before
    // the material changes, so t belongs to the first U; the second simulate is what makes u2
    // differ. The sample at 0.30 is 0.25 plus half of the 0.1 m insulation.
    ci::test::writeText(study / "study.py",
                        "import json, os\n"
                        "assert MainFrame.loadProject('wall.plq')\n"
                        "MainFrame.simulate()\n"
                        "u1 = MainFrame.getResults()['simulation_1']['u']\n"
                        "t = MainFrame.sampleTemperature(0.30, 0.5)\n"
                        "MainFrame.setMaterialByName({'name': 'insulation', 'conductivity_x': 0.02,"
                        " 'conductivity_y': 0.02, 'conductivity_z': 0.02})\n"
                        "MainFrame.simulate()\n"
                        "u2 = MainFrame.getResults()['simulation_1']['u']\n"
                        "print('u', u1, u2)\n"
                        "folder = MainFrame.getScriptFolder()\n"
                        "json.dump({'u1': u1, 'u2': u2, 't': t}, open(os.path.join(folder, 'numbers.json'), 'w'))\n"
                        "MainFrame.saveProjectAs('saved.plq')\n"
                        "MainFrame.close(3)\n");
    ChildProcess program({VELTRIN_EXECUTABLE, (study / "study.py").string()}, userEnvironment(user));
    const std::optional<int> code = program.wait(180s);
    // An end without an exit code gives an empty optional, which also differs from 3.
    ASSERT_EQ(code, std::optional<int>(3)) << program.standardError() << program.standardOutput();
    EXPECT_NE(program.standardOutput().find("u 0.3"), std::string::npos) << program.standardOutput();
    EXPECT_EQ(program.standardError().find("Traceback"), std::string::npos) << program.standardError();

    const std::string numbers = ci::test::readText(study / "numbers.json");
    // The tolerance is a thousandth of the expected U, about 0.0003 here. The two expected values
    // lie 0.15 apart, so a second result left over from the first run would fail.
    EXPECT_NEAR(jsonNumber(numbers, "u1"), wallU(0.04), 1e-3 * wallU(0.04)) << numbers;
    EXPECT_NEAR(jsonNumber(numbers, "u2"), wallU(0.02), 1e-3 * wallU(0.02)) << numbers;
    // Mid-insulation lies between the two surface temperatures.
    const double q = wallU(0.04) * 25.0;
    // The heat flow is 0.3328 times the 25 K between 20 and -5, about 8.32 W/m². The inner surface
    // is then 20 - 8.32 * 0.13 = 18.9 and the outer one -5 + 8.32 * 0.04 = -4.7.
    EXPECT_LT(jsonNumber(numbers, "t"), 20.0 - q * 0.13);
    EXPECT_GT(jsonNumber(numbers, "t"), -5.0 + q * 0.04);

    // The set-up wrote only settings.bin into this folder, so the recent-files list comes from the
    // run, although a script ended it.
    EXPECT_TRUE(fs::exists(user.configFolder("veltrin") / "fileHistory.bin"));
    EXPECT_FALSE(fs::exists(marker)) << "a script stored in the project ran";
    // The saved project loads again, with the last results in it.
    const auto saved = newDocument();
    ASSERT_TRUE(open(*saved, study / "saved.plq"));
}

TEST(VeltrinBatchScriptTest, AScriptThatRaisesEndsTheProgramWithOneAndItsTraceback)
{
    ScratchUser user;
    withoutTemplateChooser(user);
    // The print comes before the raise to show that output made ahead of the failure still reaches
    // standard output.
    ci::test::writeText(user.home() / "fails.py", "print('before')\nraise ValueError('study broke')\n");
    ChildProcess program({VELTRIN_EXECUTABLE, (user.home() / "fails.py").string()}, userEnvironment(user));
    const std::optional<int> code = program.wait(120s);
    ASSERT_EQ(code, std::optional<int>(1)) << program.standardError();
    EXPECT_NE(program.standardError().find("ValueError: study broke"), std::string::npos) << program.standardError();
    EXPECT_NE(program.standardOutput().find("before"), std::string::npos) << program.standardOutput();
}

TEST(VeltrinBatchScriptTest, SimulatingAWhollyInvalidPipelineReturns)
{
    ScratchUser user;
    withoutTemplateChooser(user);
    const fs::path wall = user.home() / "wall.plq";
    fs::copy_file(VELTRIN_EXAMPLE_PROJECT, wall);
    // Invalidating right after the load leaves no stored result to reuse. The exit code 5 is
    // reached only if simulate returns and the results can be read; a hang or an exception ends in
    // another outcome.
    ci::test::writeText(user.home() / "again.py",
                        "MainFrame.loadProject('wall.plq')\n"
                        "MainFrame.invalidateProject()\n"
                        "MainFrame.simulate()\n"
                        "print('u', MainFrame.getResults()['simulation_1']['u'])\n"
                        "MainFrame.close(5)\n");
    ChildProcess program({VELTRIN_EXECUTABLE, (user.home() / "again.py").string()}, userEnvironment(user));
    EXPECT_EQ(program.wait(180s), std::optional<int>(5)) << program.standardError();
    EXPECT_NE(program.standardOutput().find("u 0.33"), std::string::npos) << program.standardOutput();
}

TEST(VeltrinBatchScriptTest, AnUpperCaseEndingOpensAsAProjectWithTheUsualBoxes)
{
    ScratchUser user;
    withoutTemplateChooser(user);
    // Run as Python, this text would create a file, so the absence of that file shows that the
    // ending is compared with its case.
    ci::test::writeText(user.home() / "x.PY", "open('should-not-run', 'w')\n");
    ChildProcess program({VELTRIN_EXECUTABLE, (user.home() / "x.PY").string()}, userEnvironment(user));
    // Not a project: the error box of a failed open comes up over the window.
    const unsigned long box = waitForTopLevelWindow(program.pid(), "Error", 60s);
    EXPECT_NE(box, 0u) << program.standardError();
    EXPECT_FALSE(fs::exists(user.home() / "should-not-run"));
}

// --- the road test ---

wxTextCtrl* consoleField(Veltrin::PythonConsoleFrame& console, bool multiLine)
{
    // The console's two text fields are told apart by kind: the multi-line one is the output, the
    // single-line one the command line. The callers check the result for null.
    return Veltrin::test::findIn<wxTextCtrl>(&console, [multiLine](wxTextCtrl& field)
                                             { return field.IsMultiLine() == multiLine; });
}

TEST(VeltrinAppBatchScriptTest, RunBatchScriptShowsTheConsoleAndItsCommandLineAnswers)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    const fs::path project = user.home() / "plane-wall.plq";
    fs::copy_file(VELTRIN_EXAMPLE_PROJECT, project);
    const fs::path script = user.home() / "u.py";
    ci::test::writeText(script, "MainFrame.simulate()\nprint('U =', MainFrame.getResults()['simulation_1']['u'])\n");
    ci::test::ModalDialogAnswers dialogs;
    // A start with a project file brings up no template chooser, so no answer is queued for one.
    Veltrin::VeltrinApp* app = startApplication({project.string()});
    ASSERT_NE(app, nullptr);
    const int result = runApplication(
        *app,
        [&](Veltrin::VeltrinApp& running)
        {
            Veltrin::MainFrame& frame = *running.mainFrame();
            Veltrin::test::settleTasks(frame);
            Veltrin::PythonConsoleFrame* console = frame.getPythonConsole();
            ASSERT_NE(console, nullptr);
            // Hidden at first, so that being shown later is the work of the menu command.
            ASSERT_FALSE(console->IsShown());

            // File > "Run batch script...", answered with the script.
            dialogs.chooseFile(wxString(script.wstring()));
            // The item is looked up by its labels, as the user reads them. The event is handled
            // before ProcessWindowEvent returns, which is why the file dialog's answer is queued
            // beforehand.
            const int id = frame.GetMenuBar()->FindMenuItem(wxT("File"), wxT("Run batch script..."));
            ASSERT_NE(id, wxNOT_FOUND);
            wxCommandEvent menu(wxEVT_MENU, id);
            menu.SetEventObject(&frame);
            frame.ProcessWindowEvent(menu);
            ci::test::processPendingEvents();
            EXPECT_TRUE(console->IsShown());
            EXPECT_TRUE(frame.IsEnabled());
            wxTextCtrl* output = consoleField(*console, true);
            ASSERT_NE(output, nullptr);
            const std::string shown = output->GetValue().utf8_string();
            // The match holds iterators into the searched string, so it stays usable only because
            // that string is a named local that outlives it.
            const std::smatch found = [&shown] {
                std::smatch m;
                std::regex_search(shown, m, std::regex("U = ([0-9.]+)"));
                return m;
            }();
            // A match has two entries, the whole text and the number; a failed search has none.
            ASSERT_EQ(found.size(), 2u) << shown;
            EXPECT_NEAR(std::stod(found[1].str()), 0.333, 0.333e-3) << shown;

            // The command line, typed with Enter: each command echoed before its answer, and a
            // boundary condition that does not exist refused with the reason.
            wxTextCtrl* command = consoleField(*console, false);
            ASSERT_NE(command, nullptr);
            const auto boundaries = boost::dynamic_pointer_cast<ci::geometry::BoundaryGUIManager>(
                frame.getCurrentBoundaryManager());
            ASSERT_TRUE(boundaries);
            // The count is taken from the window's own boundary manager, which gives a value
            // independent of the console to compare with.
            const int count = boundaries->getNumBoundaries();
            // The output is emptied before each command so that the whole text can be compared
            // exactly, echo included.
            output->Clear();
            ci::test::typeInto(*command, "print(MainFrame.getNumBoundaries())\r");
            ci::test::processPendingEvents();
            EXPECT_EQ(output->GetValue().utf8_string(),
                      ">>> print(MainFrame.getNumBoundaries())\n" + std::to_string(count) + "\n");
            output->Clear();
            // Index 99 lies beyond the wall's boundaries. The reason is printed by the call
            // itself, with count - 1 as the last valid number, and the closing False is its return
            // value, shown by print.
            ci::test::typeInto(*command, "print(MainFrame.getBoundary(99))\r");
            ci::test::processPendingEvents();
            EXPECT_EQ(output->GetValue().utf8_string(),
                      ">>> print(MainFrame.getBoundary(99))\ngetBoundary: there is no boundary condition 99: they are "
                      "numbered 0 to " +
                          std::to_string(count - 1) + ".\nFalse\n");

            // A forced close cannot be vetoed, and no answer is queued for a question about
            // saving.
            frame.Close(true);
        });
    EXPECT_EQ(result, 0);
    // Nothing left over means that the queued script choice was really used by a file dialog.
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
} // namespace veltrin_batch_script_test
