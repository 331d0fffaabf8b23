// Work is kept and nothing changes behind the user's back, in the real
// application: a template simulated and saved as a 2D project file
// (".plq") opens in the next run with its results and no run; a THERM detail
// imported over a template is a new untitled project of the detail alone, and
// closing the template chooser loads no template; opening a project, visiting
// every tab, showing the report and simulating again leave it unmodified, an
// edit modifies it and undoing the edit makes it as saved again, so that
// Ctrl+Q quits without a question.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "ChildProcess.h"
#include "FrameIds.h"
#include "GLCanvas.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "NativeWindowInput.h"
#include "ProjectData.h"
#include "RichTextReportFrame.h"
#include "SimulationPanel.h"
#include "TemplateDlg.h"
#include "ValidatorGraphInst.h"
#include "VeltrinApp.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "../../ci/support/ScratchFolder.h"
#include "GuiTestEnvironment.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/scrolwin.h>
#include <wx/weakref.h>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <string>

namespace veltrin_app_work_kept_test
{
using namespace veltrin_app_test;
namespace
{

namespace fs = std::filesystem;

const char* const kPhase = "VELTRIN_WORK_KEPT_PHASE";
const char* const kFolder = "VELTRIN_WORK_KEPT_FOLDER";
const fs::path kTherm = fs::path(VELTRIN_TEST_DATA_DIR) / "therm" / "CS03.thmx";

// Clicks the template preview `index` of the chooser that is shown.
void clickTemplate(ci::test::ModalDialogAnswers& dialogs, int index)
{
    dialogs.whileShown(
        [index](wxDialog& dialog)
        {
            auto& chooser = dynamic_cast<Veltrin::TemplateDlg&>(dialog);
            wxWindow* preview = chooser.previewWindow()->FindWindow(Veltrin::kTemplatePreviewId + index);
            ASSERT_NE(preview, nullptr);
            ci::test::sendMouse(*preview, wxEVT_LEFT_DOWN, wxPoint(10, 10));
        });
}

std::size_t linesCount(Veltrin::MainFrame& frame)
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        frame.getProject()->getValidatorGraph()->getConstructionLinesValidator(0));
    const auto lines = boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(holder->getGraph());
    return lines ? lines->getArches().size() : 0;
}

// The U of the run the Simulation tab shows, and the same value in its results panel.
double shownU(Veltrin::MainFrame& frame)
{
    const auto* run = ci::pparam("simulation_1", frame.getCurrentSimulatorValidator()->getParameterMap());
    double u = 0.0;
    EXPECT_TRUE(run != nullptr && findNumber(*run, "u", u)) << "no stored run";
    return u;
}

// The next dialog, a file dialog, starts in `folder`; it is cancelled.
void startsIn(ci::test::ModalDialogAnswers& dialogs, const fs::path& folder, const char* what)
{
    dialogs.answer(
        [folder, what](wxDialog& dialog)
        {
            const auto* files = dynamic_cast<wxFileDialog*>(&dialog);
            EXPECT_TRUE(files != nullptr) << what << ": no file dialog";
            if (files)
            {
                EXPECT_EQ(fs::path(files->GetDirectory().ToStdWstring()), folder) << what;
            }
            return static_cast<int>(wxID_CANCEL);
        });
}

// The U the headless runner finds for `project`.
double runnerU(const fs::path& project, const fs::path& json)
{
    ci::test::ChildProcess runner({VELTRIN_PROJECT_RUNNER, VELTRIN_RESOURCE_DIR, project.string(), json.string()});
    const auto exit = runner.wait(std::chrono::minutes(3));
    EXPECT_TRUE(exit && *exit == 0) << project.filename() << ": " << runner.standardError();
    if (!exit || *exit != 0)
        return 0.0;
    boost::property_tree::ptree results;
    boost::property_tree::read_json(json.string(), results);
    return results.get<double>("simulation_1.u", 0.0);
}

// Ctrl+Q, and no question: nothing to save.
void quitsWithoutAQuestion(Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
{
    const std::size_t asked = dialogs.messages().size();
    const wxWeakRef<wxWindow> window(&frame);
    ci::test::pressLetter(frame, 'q', wxMOD_CONTROL);
    ci::test::processPendingEvents();
    EXPECT_EQ(dialogs.messages().size(), asked)
        << "a question on quitting: " << dialogs.messages().back().utf8_str().data();
    if (window && !window->IsBeingDeleted())
    {
        ADD_FAILURE() << "Ctrl+Q did not quit";
        window->Destroy();
    }
}

void saveRun(const fs::path& folder)
{
    ci::test::ModalDialogAnswers dialogs;
    clickTemplate(dialogs, 0);
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    const fs::path file = folder / "x.plq";
    const int result = runApplication(
        *app,
        [&](Veltrin::VeltrinApp& running)
        {
            Veltrin::MainFrame& frame = *running.mainFrame();
            Veltrin::test::settleTasks(frame);
            ASSERT_GT(linesCount(frame), 4u) << "the template's wall";
            pressSimulate(frame);
            ASSERT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
            std::ofstream(folder / "u.txt") << std::hexfloat << shownU(frame) << '\n';

            // File > "Save as...", a ".plq" name, Yes to saving the current component only.
            dialogs.chooseFile(wxString(file.wstring()));
            dialogs.answer(wxID_YES);
            command(frame, Veltrin::ID_SAVE_PROJECT_AS);
            ASSERT_TRUE(fs::exists(file));
            EXPECT_EQ(
                dialogs.messages().back(),
                "Saving with this file format will save just current component. Do you want to continue?");
            quitsWithoutAQuestion(frame, dialogs);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

void openRun(const fs::path& folder)
{
    ci::test::ModalDialogAnswers dialogs;
    double saved = 0.0;
    {
        std::ifstream in(folder / "u.txt");
        std::string word;
        in >> word;
        saved = std::strtod(word.c_str(), nullptr);
    }
    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            dialogs.chooseFile(wxString((folder / "x.plq").wstring()));
            command(frame, Veltrin::ID_OPEN_PROJECT);
            ASSERT_GT(linesCount(frame), 4u);
            const auto simulator = frame.getCurrentSimulatorValidator();
            ASSERT_TRUE(simulator->isHierarichyValid()) << "the results are current as saved";
            simulator->justValidated();
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            Veltrin::test::settleTasks(frame);
            EXPECT_FALSE(frame.getCurrentSimulatorValidator()->justValidated()) << "no run";
            EXPECT_EQ(shownU(frame), saved) << "bit for bit";
            const ci::ParameterMap shown =
                frame.getSimulationPanel()->getResultsParamsPanel()->getParameters(false);
            const auto* run = ci::pparam("simulation_1", shown);
            double panelU = 0.0;
            EXPECT_TRUE(run != nullptr && findNumber(*run, "u", panelU))
                << "the Results panel shows U";
            EXPECT_EQ(panelU, saved);
            EXPECT_FALSE(frame.getProject()->isDirty());
            quitsWithoutAQuestion(frame, dialogs);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST(VeltrinAppWorkKeptTest, APlqSavedFromTheWindowOpensInTheNextRunWithItsResults)
{
    runInPhases(kPhase, kFolder, {{"save", saveRun}, {"open", openRun}});
}

TEST(VeltrinAppWorkKeptTest, AThermImportIsANewUntitledProjectOfTheDetailAlone)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    // The chooser of the start closed without a choice: the settings name no template file.
    dialogs.answer(wxID_CANCEL);
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    const int result = runApplication(*app,
                                      [&](Veltrin::VeltrinApp& running)
                                      {
                                          Veltrin::MainFrame& frame = *running.mainFrame();
                                          Veltrin::test::settleTasks(frame);
                                          EXPECT_EQ(linesCount(frame), 0u)
                                              << "closing the chooser loads no template";
                                          const wxString baseTitle = frame.GetTitle();

                                          // CS03 from this fresh start.
                                          dialogs.chooseFile(wxString(kTherm.wstring()));
                                          command(frame, Veltrin::ID_IMPORT);
                                          Veltrin::test::settleTasks(frame);
                                          const std::size_t detail = linesCount(frame);
                                          ASSERT_GT(detail, 20u);

                                          // A template, then CS03 again: only the detail stays, untitled.
                                          dialogs.answer(wxID_NO); // the imported detail is not saved
                                          clickTemplate(dialogs, 0);
                                          command(frame, Veltrin::ID_NEW_PROJECT);
                                          Veltrin::test::settleTasks(frame);
                                          ASSERT_GT(linesCount(frame), 4u);
                                          ASSERT_NE(frame.GetTitle(), baseTitle) << "the template's title";
                                          dialogs.chooseFile(wxString(kTherm.wstring()));
                                          command(frame, Veltrin::ID_IMPORT);
                                          Veltrin::test::settleTasks(frame);
                                          EXPECT_EQ(linesCount(frame), detail)
                                              << "the detail alone, none of the template's lines";
                                          EXPECT_EQ(frame.GetTitle(), baseTitle) << "an untitled project";
                                          EXPECT_TRUE(frame.getProjectFile().empty());
                                          dialogs.answer(wxID_NO);
                                          ci::test::requestClose(frame);
                                      });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// The modified mark as the user meets it: for each action, whether the
// project differs from the file it was opened from.
TEST(VeltrinAppWorkKeptTest, OnlyAnEditThatStaysMarksTheProjectModified)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ScratchFolder files;
    ci::test::ModalDialogAnswers dialogs;
    const fs::path plz = files / "wall.plz";
    const fs::path plq = files / "wall.plq";
    double windowU = 0.0;
    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
        {
            ASSERT_TRUE(simulateDefaultWall(running));
            windowU = shownU(frame);
            dialogs.chooseFile(wxString(plz.wstring()));
            command(frame, Veltrin::ID_SAVE_PROJECT_AS);
            dialogs.chooseFile(wxString(plq.wstring()));
            dialogs.answer(wxID_YES);
            command(frame, Veltrin::ID_SAVE_PROJECT_AS);
            ASSERT_TRUE(fs::exists(plz) && fs::exists(plq));

            const auto modified = [&frame] { return frame.getProject()->isDirty(); };
            for (const fs::path& file : {plz, plq})
            {
                dialogs.chooseFile(wxString(file.wstring()));
                command(frame, Veltrin::ID_OPEN_PROJECT);
                Veltrin::test::settleTasks(frame);
                EXPECT_FALSE(modified()) << "opened " << file.filename();
            }
            // The file dialogs start in the open project's folder.
            startsIn(dialogs, files.path(), "Open");
            command(frame, Veltrin::ID_OPEN_PROJECT);
            startsIn(dialogs, files.path(), "Save as");
            command(frame, Veltrin::ID_SAVE_PROJECT_AS);
            EXPECT_FALSE(modified()) << "dialogs cancelled";
            dialogs.chooseFile(wxString(plz.wstring()));
            command(frame, Veltrin::ID_OPEN_PROJECT);
            Veltrin::test::settleTasks(frame);
            for (const int page : {Veltrin::ID_ELEMENTS_PANEL, Veltrin::ID_AREAS_PANEL,
                                   Veltrin::ID_3D_STRUCTURE_PANEL, Veltrin::ID_BOUNDARY_PANEL,
                                   Veltrin::ID_SIMULATION_PANEL, Veltrin::ID_LINES_PANEL,
                                   Veltrin::ID_SIMULATION_PANEL})
            {
                selectPage(frame, page);
                Veltrin::test::settleTasks(frame);
                EXPECT_FALSE(modified()) << "tab " << page;
            }
            // The results viewed: the report shown and closed again.
            printCommand(frame, wxT("Report..."));
            Veltrin::RichTextReportFrame& report = *frame.getReportFrame();
            for (int i = 0; i < 50 && !report.IsShown(); ++i)
                ci::test::processPendingEvents();
            ASSERT_TRUE(report.IsShown());
            // Its export starts in the project's folder too.
            startsIn(dialogs, files.path(), "Save report as");
            wxCommandEvent saveReportAs(wxEVT_MENU, Veltrin::ID_REPORT_SAVE_REPORT_AS);
            report.ProcessWindowEvent(saveReportAs);
            report.Close();
            for (int i = 0; i < 50 && !frame.IsEnabled(); ++i)
                ci::test::processPendingEvents();
            ASSERT_TRUE(frame.IsEnabled());
            EXPECT_FALSE(modified()) << "the report shown";
            // Simulated again over the same inputs.
            pressSimulate(frame);
            EXPECT_FALSE(modified()) << "simulated again";

            // A line drawn is an edit; undone, the project is as saved.
            selectPage(frame, Veltrin::ID_LINES_PANEL);
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            auto* palette = frame.getLinesPanel()->getGraph2DPrimitivesPanel();
            click(*palette->toolButton(TorviKastelworksWidgets::palette::Tool::createLine));
            drag(canvas, {0.05, 0.3}, {0.15, 0.3});
            EXPECT_TRUE(modified()) << "a line drawn";
            command(frame, Veltrin::ID_UNDO);
            ci::test::processPendingEvents();
            EXPECT_FALSE(modified()) << "the line undone";
            // The results shown again over the drawing as saved.
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            Veltrin::test::settleTasks(frame);
            EXPECT_FALSE(modified()) << "the line undone, then the Simulation tab";
            // Off the drawing, where a held Q turns the camera.
            frame.getLinesPanel()->SetFocus();

            quitsWithoutAQuestion(frame, dialogs);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);

    // The headless runner simulates both files the window wrote to the window's U.
    ASSERT_GT(windowU, 0.0);
    for (const fs::path& file : {plz, plq})
        EXPECT_NEAR(runnerU(file, files / "runner.json"), windowU, 1e-9 * windowU) << file.filename();
}

} // namespace
} // namespace veltrin_app_work_kept_test
