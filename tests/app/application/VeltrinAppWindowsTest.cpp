// Where the application's windows open and which of them keeps the keyboard,
// on a desktop: the real main window on a copy of examples/plane-wall.plq
// with a window manager (openbox) on the test's display, maximised, as a
// user has it. The results window of a run opens beside the Results panel on
// every page of the runs, also when the page changes under it; the script
// console and the script editor open inside the screen below the main
// window's menu bar; a console command that simulates or changes the tab
// leaves the keyboard in the console, so that the next command typed runs,
// and the script editor above or below the main window as it was; the
// editor's Run leaves the editor above the main window, and one that fails
// leaves the Areas drawing as it was. A console command naming a material no
// area has answers False with the reason, each command echoed before its
// output; Ctrl+Shift+E makes the editor available after a click on a tab's
// title with the drawing holding the keyboard, and in the console. The file dialogs of the curve
// editor's "Import from file" and of the bridge generator start in the
// project's folder (home without one), and after a choice in the folder last
// used for their kind; none starts in the program's resource folder. After
// File > "Save as..." the real dialogs of the import, Open backup and the
// generator's ".brg" save show the project's folder.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "BridgeGeneratorDlg.h"
#include "BridgeGeneratorDlgDriving.h"
#include "GLCanvas.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "NativeWindowInput.h"
#include "PythonConsoleFrame.h"
#include "ScriptEditorMainFrame.h"
#include "SimulationPanel.h"
#include "TaskManager.h"
#include "VeltrinApp.h"
#include "WindowManager.h"
#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/CurveEditorDlg.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "FileChoice.h"
#include "GLCanvas.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "WindowCapture.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <boost/pointer_cast.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace veltrin_app_windows_test
{
using namespace veltrin_app_test;
namespace
{

namespace fs = std::filesystem;
using TorviKastelworksWidgets::ParameterMapDescriptorGUI;
using TorviKastelworksWidgets::TorviParamsPanel;

ParameterMapDescriptorGUI* mapControl(TorviParamsPanel& panel, const std::string& bind)
{
    const auto& controls = panel.getControls();
    const auto it = controls.find(bind);
    return it != controls.end() ? dynamic_cast<ParameterMapDescriptorGUI*>(it->second.get()) : nullptr;
}

// The "Advanced ..." control of the run shown on the Results panel's page `title`.
ParameterMapDescriptorGUI* advancedOfPage(TorviParamsPanel& results, const wxString& title)
{
    wxAuiNotebook* pages = results.getControlsCreator().getSubPanelsNotebook();
    const std::vector<std::string>& binds = results.getControlsCreator().getSubPanelsNotebookBinds();
    for (std::size_t i = 0; pages != nullptr && i < pages->GetPageCount() && i < binds.size(); ++i)
        if (pages->GetPageText(i) == title)
            if (ParameterMapDescriptorGUI* run = mapControl(results, binds[i]); run && run->m_pSubPanel)
                return mapControl(*run->m_pSubPanel, "advanced_results");
    return nullptr;
}

// The window of a run's results lies on the screen, below the main window's
// menu bar and beside the Results panel, over it only as far as its tables
// need where they are wider than the room beside it.
void expectBesideTheResults(Veltrin::MainFrame& frame, const wxTopLevelWindow& window, const char* what)
{
    TorviParamsPanel& results = *frame.getSimulationPanel()->getResultsParamsPanel();
    expectBesideOrWhole(frame, window, results.GetScreenRect(), what);
}

// The user's click on the tab of a notebook's page through the X server, as
// the mouse gives it: the page changes on the press, with the pointer held.
void clickPageTab(wxAuiNotebook& notebook, wxWindow* page)
{
    wxAuiTabCtrl* tabs = nullptr;
    int index = -1;
    ASSERT_TRUE(notebook.FindTab(page, &tabs, &index) && tabs != nullptr);
    const int y = tabs->GetClientSize().y / 2;
    for (int x = 0; x < tabs->GetClientSize().x; x += 2)
    {
        wxWindow* hit = nullptr;
        if (tabs->TabHitTest(x, y, &hit) && hit == page)
        {
            clickAt(tabs->ClientToScreen(wxPoint(x + 10, y)));
            return;
        }
    }
    ADD_FAILURE() << "the tab of " << page->GetName() << " is not on screen";
}

// The same for the page with the tab's title `title`.
void clickTab(wxAuiNotebook& notebook, const wxString& title)
{
    for (std::size_t i = 0; i < notebook.GetPageCount(); ++i)
        if (notebook.GetPageText(i) == title)
        {
            clickPageTab(notebook, notebook.GetPage(i));
            return;
        }
    ADD_FAILURE() << "no page " << title;
}

// A click on the main window's tab of the page with window id `id` (its tabs show pictures only).
void clickWindowTab(Veltrin::MainFrame& frame, int id)
{
    wxAuiNotebook& notebook = *frame.getMainNotebook();
    clickPageTab(notebook, notebook.GetPage(static_cast<std::size_t>(frame.pagePosition(id))));
    Veltrin::test::settleTasks(frame);
    settle();
}

void typeAndEnter(const wxString& typed)
{
    wxUIActionSimulator input;
    input.Text(typed.utf8_str());
    input.Char(WXK_RETURN);
    settle();
}

// Whether the run has ended with results; the simulator's map is the task thread's while it runs.
bool simulated(Veltrin::MainFrame& frame)
{
    if (frame.getTaskManager()->hasRunningTasks())
        return false;
    const auto simulator = frame.getCurrentSimulatorValidator();
    return simulator && simulator->getParameterMap().count("simulation_1") == 1;
}

// The console's output and command line.
std::pair<wxTextCtrl*, wxTextCtrl*> consoleFields(Veltrin::PythonConsoleFrame& console)
{
    wxTextCtrl* output = nullptr;
    wxTextCtrl* line = nullptr;
    for (wxTextCtrl* field : windowsBelow<wxTextCtrl>(console))
        (field->IsMultiLine() ? output : line) = field;
    return {output, line};
}

// A click into the middle of `field`; whether its window took the keyboard.
bool clickInto(wxTextCtrl& field, wxTopLevelWindow& window)
{
    veltrin_app_test::clickInto(field);
    return eventsUntil([&] { return window.IsActive(); });
}

TEST(VeltrinAppWindowsTest, EveryRunsResultsWindowOpensBesideTheResultsPanel)
{
    roadTestOnTheExampleWall(
        [](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            pressSimulate(frame);
            TorviParamsPanel& results = *frame.getSimulationPanel()->getResultsParamsPanel();
            wxAuiNotebook* pages = results.getControlsCreator().getSubPanelsNotebook();
            ASSERT_NE(pages, nullptr);

            // "Advanced Flows" on the first page.
            ParameterMapDescriptorGUI* flows = advancedOfPage(results, "Flows");
            ASSERT_TRUE(flows && flows->m_pEditButton);
            click(*flows->m_pEditButton);
            ASSERT_TRUE(eventsUntil([&] { return flows->hasSubDlgOpen(); }));
            settle();
            expectBesideTheResults(frame, *flows->m_pSubDlg, "Advanced Flows");

            // The Mold page: its own results window takes the place of the first.
            clickTab(*pages, "Mold");
            ParameterMapDescriptorGUI* mold = advancedOfPage(results, "Mold");
            ASSERT_NE(mold, nullptr);
            ASSERT_TRUE(eventsUntil([&] { return mold->hasSubDlgOpen(); })) << "no window on the Mold page";
            settle();
            EXPECT_EQ(mold->m_pSubDlg->GetTitle(), "Advanced Mold");
            EXPECT_FALSE(flows->hasSubDlgOpen());
            expectBesideTheResults(frame, *mold->m_pSubDlg, "Advanced Mold");

            // Opened again from its own button.
            mold->m_pSubDlg->Hide();
            settle();
            click(*mold->m_pEditButton);
            ASSERT_TRUE(eventsUntil([&] { return mold->hasSubDlgOpen(); }));
            settle();
            expectBesideTheResults(frame, *mold->m_pSubDlg, "Advanced Mold opened again");
        });
}

TEST(VeltrinAppWindowsTest, AConsoleCommandThatSimulatesLeavesTheKeyboardInTheConsole)
{
    roadTestOnTheExampleWall(
        [](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            command(frame, Veltrin::ID_VIEW_PYTHON_CONSOLE);
            Veltrin::PythonConsoleFrame& console = *frame.getPythonConsole();
            ASSERT_TRUE(eventsUntil([&] { return console.IsShown(); }));
            settle();
            const wxRect placed = ci::test::frameOnScreen(console);
            EXPECT_TRUE(workArea().Contains(placed)) << "the console at " << rectText(placed);
            EXPECT_GE(placed.y, mainClient(frame).y) << "the console covers the main window's menu bar";

            const auto [output, line] = consoleFields(console);
            ASSERT_TRUE(output && line);

            // The command typed into the console's command line as a user types it.
            ASSERT_TRUE(clickInto(*line, console)) << "the console did not take the click";
            typeAndEnter("MainFrame.simulate()");
            ASSERT_TRUE(eventsUntil([&] { return simulated(frame); }, 60)) << "the command did not simulate";
            settle();
            EXPECT_TRUE(console.IsActive()) << "the main window took the keyboard";
            EXPECT_EQ(wxWindow::FindFocus(), line) << "the keyboard left the command line";

            // The next command typed runs.
            typeAndEnter("print(6*7)");
            EXPECT_TRUE(eventsUntil([&] { return output->GetValue().Contains("42"); }))
                << "the next command was lost; the console shows \"" << output->GetValue().utf8_string()
                << "\"";

            // With the pointer resting on the drawing beside the console, the
            // keys typed into the console still go to its command line.
            const wxRect canvas = frame.getGLCanvas()->GetScreenRect();
            const wxRect over = console.GetScreenRect();
            wxPoint rest(canvas.x + 20, canvas.GetBottom() - 20);
            for (const wxPoint corner : {wxPoint(canvas.x + 20, canvas.y + 20),
                                         wxPoint(canvas.GetRight() - 20, canvas.y + 20),
                                         wxPoint(canvas.GetRight() - 20, canvas.GetBottom() - 20)})
                if (over.Contains(rest) && !over.Contains(corner))
                    rest = corner;
            ASSERT_FALSE(over.Contains(rest)) << "the console covers the whole drawing";
            wxUIActionSimulator().MouseMove(rest);
            settle();
            ASSERT_EQ(wxFindWindowAtPoint(rest), frame.getGLCanvas()) << "the pointer is not on the drawing";
            typeAndEnter("print(6*8)");
            EXPECT_TRUE(eventsUntil([&] { return output->GetValue().Contains("48"); }))
                << "Return went to the drawing under the pointer; the console shows \""
                << output->GetValue().utf8_string() << "\"";
        });
}

TEST(VeltrinAppWindowsTest,
     AConsoleCommandThatChangesTheTabLeavesTheKeyboardInTheConsoleAndTheEditorWhereItWas)
{
    roadTestOnTheExampleWall(
        [](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            selectPage(frame, Veltrin::ID_LINES_PANEL);
            Veltrin::test::settleTasks(frame);

            // The script editor open over the main window, then the console.
            ci::test::pressLetter(frame, 'E', wxMOD_CONTROL | wxMOD_SHIFT);
            ci::test::processPendingEvents();
            command(frame, Veltrin::ID_VIEW_SCRIPT_EDITOR);
            ScriptEditor::ScriptEditorMainFrame& editor = *frame.scriptEditor();
            ASSERT_TRUE(eventsUntil([&] { return editor.IsShown(); }));
            settle();
            command(frame, Veltrin::ID_VIEW_PYTHON_CONSOLE);
            Veltrin::PythonConsoleFrame& console = *frame.getPythonConsole();
            ASSERT_TRUE(eventsUntil([&] { return console.IsShown(); }));
            settle();
            ASSERT_TRUE(ci::test::stackedAbove(editor, frame))
                << "the editor did not open over the main window";

            const auto [output, line] = consoleFields(console);
            ASSERT_TRUE(output && line);
            ASSERT_TRUE(clickInto(*line, console)) << "the console did not take the click";

            // The command shows the Areas tab on its way.
            typeAndEnter(
                "print(MainFrame.setMaterialByName({'name': 'insulation', 'conductivity_x': 0.03}))");
            ASSERT_TRUE(eventsUntil([&] { return output->GetValue().Contains("True"); }, 30))
                << "the command did not answer; the console shows \"" << output->GetValue().utf8_string()
                << "\"";
            Veltrin::test::settleTasks(frame);
            settle();
            EXPECT_EQ(frame.getMainNotebook()->GetSelection(), frame.pagePosition(Veltrin::ID_AREAS_PANEL))
                << "the command did not change the tab";
            EXPECT_TRUE(console.IsActive()) << "the main window took the keyboard";
            EXPECT_EQ(wxWindow::FindFocus(), line) << "the keyboard left the command line";
            EXPECT_TRUE(ci::test::stackedAbove(console, frame))
                << "the main window was raised over the console";
            EXPECT_TRUE(ci::test::stackedAbove(editor, frame))
                << "the main window was raised over the editor";

            // The next command typed runs in the console, not in the drawing.
            typeAndEnter("print(6*7)");
            EXPECT_TRUE(eventsUntil([&] { return output->GetValue().Contains("42"); }))
                << "the next command was lost; the console shows \"" << output->GetValue().utf8_string()
                << "\"";
            EXPECT_TRUE(ci::test::stackedAbove(editor, frame)) << "the editor went behind the main window";

            // The editor put behind the main window stays there through the next such command.
            selectPage(frame, Veltrin::ID_LINES_PANEL);
            Veltrin::test::settleTasks(frame);
            frame.Raise();
            ASSERT_TRUE(eventsUntil([&] { return !ci::test::stackedAbove(editor, frame); }))
                << "the main window did not come over the editor";
            ASSERT_TRUE(clickInto(*line, console)) << "the console did not take the click";
            typeAndEnter(
                "print(MainFrame.setMaterialByName({'name': 'insulation', 'conductivity_x': 0.035}))");
            const auto answers = [&]
            {
                const std::string shown = output->GetValue().utf8_string();
                std::size_t count = 0;
                for (std::size_t at = shown.find("True"); at != std::string::npos;
                     at = shown.find("True", at + 1))
                    ++count;
                return count;
            };
            ASSERT_TRUE(eventsUntil([&] { return answers() == 2; }, 30))
                << "the second command did not answer; the console shows \""
                << output->GetValue().utf8_string() << "\"";
            Veltrin::test::settleTasks(frame);
            settle();
            EXPECT_EQ(frame.getMainNotebook()->GetSelection(), frame.pagePosition(Veltrin::ID_AREAS_PANEL));
            EXPECT_FALSE(ci::test::stackedAbove(editor, frame)) << "the editor came over the main window";
            EXPECT_TRUE(console.IsActive()) << "the main window took the keyboard";
        });
}

TEST(VeltrinAppWindowsTest, TheEditorOpensBelowTheMenuBarAndItsRunLeavesItOnTop)
{
    roadTestOnTheExampleWall(
        [](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            // The window's key combination makes View > "Script editor" available.
            ci::test::pressLetter(frame, 'E', wxMOD_CONTROL | wxMOD_SHIFT);
            ci::test::processPendingEvents();
            command(frame, Veltrin::ID_VIEW_SCRIPT_EDITOR);
            ScriptEditor::ScriptEditorMainFrame& editor = *frame.scriptEditor();
            ASSERT_TRUE(eventsUntil([&] { return editor.IsShown(); }));
            settle();
            const wxRect placed = ci::test::frameOnScreen(editor);
            EXPECT_TRUE(workArea().Contains(placed)) << "the editor at " << rectText(placed);
            EXPECT_GE(placed.y, mainClient(frame).y) << "the editor covers the main window's menu bar";

            const wxRect inside = editor.GetScreenRect();
            clickAt(wxPoint(inside.x + inside.width / 2, inside.y + inside.height / 2));
            ASSERT_TRUE(eventsUntil([&] { return editor.IsActive(); }))
                << "the editor did not take the click";
            sendCommand(editor, ScriptEditor::ID_RUN_SCRIPT);
            ASSERT_TRUE(eventsUntil([&] { return simulated(frame); }, 60)) << "Run did not simulate";
            Veltrin::test::settleTasks(frame);
            settle();
            EXPECT_TRUE(ci::test::stackedAbove(editor, frame))
                << "the main window was raised over the editor";
            EXPECT_TRUE(editor.IsActive()) << "the main window took the keyboard from the editor";
        });
}

TEST(VeltrinAppWindowsTest, FileDialogsStartInTheProjectsFolderThenInTheLastOneOfTheirKind)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    const fs::path projects = user.home() / "projects";
    const fs::path bridges = user.home() / "bridges";
    fs::create_directories(projects);
    fs::create_directories(bridges);
    fs::copy_file(VELTRIN_EXAMPLE_PROJECT, projects / "wall.plq");
    ci::test::ModalDialogAnswers dialogs;
    const int result = driveTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            const std::size_t before = dialogs.startFolders().size();
            dialogs.chooseFile(wxString((projects / "wall.plq").wstring()));
            command(frame, Veltrin::ID_OPEN_PROJECT);
            Veltrin::test::settleTasks(frame);

            // The curve editor's "Import from file" of the "External" condition.
            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            if (!frame.getBoundaryPanel()->isFeatureEnabled(Veltrin::FEATURE_DYNAMIC))
                for (wxBitmapButton* button : windowsBelow<wxBitmapButton>(*frame.getBoundaryPanel()))
                    if (button->GetToolTipText() == "Toggle dynamic features")
                    {
                        wxCommandEvent toggle(wxEVT_BUTTON, button->GetId());
                        toggle.SetEventObject(button);
                        button->ProcessWindowEvent(toggle);
                        ci::test::processPendingEvents();
                    }
            ASSERT_TRUE(frame.getBoundaryPanel()->isFeatureEnabled(Veltrin::FEATURE_DYNAMIC));
            selectCondition(
                *frame.getBoundaryPanel()->getBoundaryParamsPanel()->getBridgeControls().boundaries,
                "External");
            TorviKastelworksWidgets::BoundaryPropertiesPanel* panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            pick(*panel->choice("air_temperature_type"), "Curve");
            panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            dialogs.whileShown(
                [&](wxDialog& editor)
                {
                    dialogs.whileShown(
                        [&](wxDialog& import)
                        {
                            dialogs.answer(wxID_CANCEL);
                            click(*dynamic_cast<wxButton*>(import.FindWindow(wxID_OK)));
                            if (import.IsModal())
                                import.EndModal(wxID_CANCEL);
                        });
                    click(*buttonLabelled(editor, "Import from file"));
                    if (editor.IsModal())
                        editor.EndModal(wxID_CANCEL);
                });
            click(*panel->button("air_temperature_type"));

            // The bridge generator's ".brg" save, twice: the generator shows over the
            // open project, whose folder its dialogs start in.
            if (frame.getProject()->isDirty())
                dialogs.answer(wxID_NO);
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    auto& generator = dynamic_cast<Veltrin::BridgeGeneratorDlg&>(shown);
                    dialogs.chooseFile(wxString((bridges / "detail.brg").wstring()));
                    Veltrin::test::bridge_dialog::press(*generator.getSaveButton());
                    dialogs.answer(wxID_CANCEL);
                    Veltrin::test::bridge_dialog::press(*generator.getSaveButton());
                    // "Do you really want to exit Bridge Generator Tool?"
                    dialogs.answer(wxID_YES);
                    Veltrin::test::bridge_dialog::press(*generator.getCancelButton());
                });
            command(frame, Veltrin::ID_GENERATE_BRIDGE);
            EXPECT_TRUE(fs::exists(bridges / "detail.brg"));

            const std::vector<wxString> started(dialogs.startFolders().begin() + long(before),
                                                dialogs.startFolders().end());
            const std::vector<wxString> expected{wxString(user.home().wstring()),
                                                 wxString(projects.wstring()), wxString(projects.wstring()),
                                                 wxString(bridges.wstring())};
            EXPECT_EQ(started, expected)
                << "Open: home (no project yet); the curve import: the project's "
                   "folder; the first .brg save: the folder of the project the generator "
                   "was opened from; the second: where the first saved";
            for (const wxString& folder : started)
                EXPECT_NE(fs::path(folder.ToStdWstring()), fs::path(VELTRIN_RESOURCE_DIR))
                    << "a file dialog started in the program's resources";
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// The road of a user who saves the project in a folder of their own (not
// home) and then opens the file dialogs of File > "Import...", File > "Open
// backup..." and the bridge generator's ".brg" save from Edit > "Generate
// bridge...": each real GTK dialog shows the project's folder, but Open backup
// the backups' folder while there is one; the generator's save also after the
// command has cleared the project under it.
TEST(VeltrinAppWindowsTest, AfterSaveAsTheImportBackupAndBridgeDialogsShowTheProjectsFolder)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ShellScratch elsewhere;
    const fs::path saved = elsewhere.path() / "my projects";
    fs::create_directories(saved);
    ci::test::ModalDialogAnswers dialogs;
    const int result = driveTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            const int saveAs = menuItem(frame, wxT("File"), wxT("Save as..."));
            const int import = menuItem(frame, wxT("File"), wxT("Import..."));
            const int openBackup = menuItem(frame, wxT("File"), wxT("Open backup..."));
            ASSERT_NE(saveAs, wxNOT_FOUND);
            ASSERT_NE(import, wxNOT_FOUND);
            ASSERT_NE(openBackup, wxNOT_FOUND);
            dialogs.chooseFile(wxString((saved / "wall.plz").wstring()));
            command(frame, saveAs);
            ASSERT_TRUE(fs::exists(saved / "wall.plz"));

            dialogs.cancelOnceShown();
            command(frame, import);
            wxString backups;
            frame.getBackupFolder(backups);
            ASSERT_TRUE(fs::is_directory(fs::path(backups.ToStdWstring())));
            dialogs.cancelOnceShown();
            command(frame, openBackup);
            // The backups' folder gone (no backup written yet in it).
            ASSERT_TRUE(fs::remove(fs::path(backups.ToStdWstring())));
            dialogs.cancelOnceShown();
            command(frame, openBackup);

            openTheBridgeGenerator(frame, dialogs,
                                   [&](Veltrin::BridgeGeneratorDlg& generator)
                                   {
                                       dialogs.cancelOnceShown();
                                       Veltrin::test::bridge_dialog::press(*generator.getSaveButton());
                                       // "Do you really want to exit Bridge Generator Tool?"
                                       dialogs.answer(wxID_YES);
                                       Veltrin::test::bridge_dialog::press(*generator.getCancelButton());
                                   });

            const wxString project(saved.wstring());
            const std::vector<wxString> expected{project, backups, project, project};
            EXPECT_EQ(dialogs.shownFolders(), expected)
                << "Import; Open backup, then without a backups' folder; the generator's .brg save";

            // A backup of the 3D window is a ".plz", which Open backup offers and opens.
            ASSERT_TRUE(frame.backupProject());
            const fs::path backup = fs::path(backups.ToStdWstring()) / "autoback0.plz";
            ASSERT_TRUE(fs::exists(backup));
            if (frame.getProject()->isDirty())
                dialogs.answer(wxID_NO);
            wxString offered;
            const auto chosen = ci::test::fileChoice(wxString(backup.wstring()));
            dialogs.answer(
                [&](wxDialog& dialog)
                {
                    offered = dynamic_cast<wxFileDialog&>(dialog).GetWildcard();
                    return chosen(dialog);
                });
            command(frame, openBackup);
            EXPECT_NE(offered.Find(wxT("*.plz")), wxNOT_FOUND) << offered;
            EXPECT_EQ(frame.getProjectFile(), wxString(backup.wstring()));
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// The area that carries the material `name` in the Areas tab's editor; null without one.
const ci::geometry::AreasGUIManager::cycle_t* areaOf(Veltrin::MainFrame& frame, const std::wstring& name)
{
    const auto editor = boost::dynamic_pointer_cast<ci::geometry::AreasGUIManager>(
        frame.getAreasPanel()->getCurrentAreasManager());
    if (editor)
        for (const auto* cycle : editor->getGraphCyclic()->getCycles())
            if (cycle != nullptr && cycle->m_strName == name)
                return cycle;
    ADD_FAILURE() << "no area of " << wxString(name).utf8_string();
    return nullptr;
}

// The centre of that area's box.
Vec2 areaCentre(Veltrin::MainFrame& frame, const std::wstring& name)
{
    Vec2 low(1e300, 1e300);
    Vec2 high(-1e300, -1e300);
    if (const auto* area = areaOf(frame, name))
        for (const auto* arch : area->getArches())
        {
            const Vec2& p = arch->getNode1()->position;
            low = Vec2(std::min(low.x, p.x), std::min(low.y, p.y));
            high = Vec2(std::max(high.x, p.x), std::max(high.y, p.y));
        }
    return (low + high) * 0.5;
}

double insulationConductivity(Veltrin::MainFrame& frame)
{
    const auto* area = areaOf(frame, L"insulation");
    return area ? area->m_conductivity.x : -1.0;
}

// The colour the screen shows at the world points, once the canvas has drawn, as "#RRGGBB" (empty
// for a point off the drawing), so that a failure prints the colours.
std::vector<std::string> shownColours(Veltrin::GLCanvas& canvas, const std::vector<Vec2>& points)
{
    paint(canvas);
    settle();
    const wxImage shown = ci::test::shownImage(canvas);
    std::vector<std::string> colours;
    for (const Vec2& point : points)
    {
        const wxPoint pixel = pixelOf(canvas, point);
        if (!shown.IsOk() || !wxRect(shown.GetSize()).Contains(pixel))
        {
            ADD_FAILURE() << "the point (" << point.x << ", " << point.y << ") is not on the drawing";
            colours.emplace_back();
            continue;
        }
        const wxColour colour(shown.GetRed(pixel.x, pixel.y), shown.GetGreen(pixel.x, pixel.y),
                              shown.GetBlue(pixel.x, pixel.y));
        colours.push_back(colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string());
    }
    return colours;
}

// View > "Python console" as a user opens it, with a click into its command
// line: its output and command line, both null when it did not open or take the click.
std::pair<wxTextCtrl*, wxTextCtrl*> openTheConsole(Veltrin::MainFrame& frame)
{
    const int item = menuItem(frame, "View", "Python console");
    EXPECT_NE(item, wxNOT_FOUND);
    command(frame, item);
    Veltrin::PythonConsoleFrame& console = *frame.getPythonConsole();
    if (!eventsUntil([&] { return console.IsShown(); }))
        return {};
    settle();
    const auto fields = consoleFields(console);
    if (!fields.first || !fields.second || !clickInto(*fields.second, console))
        return {};
    return fields;
}

TEST(VeltrinAppWindowsTest, AConsoleCommandNamingAnUnknownMaterialAnswersFalseAndEveryCommandIsEchoed)
{
    roadTestOnTheExampleWall(
        [](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            const auto [output, line] = openTheConsole(frame);
            ASSERT_TRUE(output && line) << "the console did not open and take the click";
            const double before = insulationConductivity(frame);

            // A parameter study with a typo in the name: False, and why.
            const wxString typo =
                "print(MainFrame.setMaterialByName({'name': 'nosuchmaterial', 'conductivity_x': 0.035}))";
            typeAndEnter(typo);
            const auto shown = [&] { return output->GetValue().utf8_string(); };
            ASSERT_TRUE(eventsUntil([&] { return shown().find("False") != std::string::npos; }, 30))
                << "the command did not answer; the console shows \"" << shown() << "\"";
            const std::string first = shown();
            const std::size_t echo = first.find(">>> " + typo.utf8_string());
            const std::size_t reason =
                first.find("setMaterialByName: no area has the material \"nosuchmaterial\"; the areas have ");
            ASSERT_NE(echo, std::string::npos) << "the command was not echoed: \"" << first << "\"";
            ASSERT_NE(reason, std::string::npos) << "no reason: \"" << first << "\"";
            EXPECT_LT(echo, reason);
            EXPECT_LT(reason, first.find("False"));
            EXPECT_NE(first.find("\"insulation\""), std::string::npos) << "the areas' names are not offered";

            // The same without "name": the second error is told apart from the first by its echo.
            const wxString unnamed = "print(MainFrame.setMaterialByName({'conductivity_x': 0.035}))";
            typeAndEnter(unnamed);
            ASSERT_TRUE(eventsUntil([&] { return shown().rfind("False") > first.size(); }, 30))
                << "the second command did not answer; the console shows \"" << shown() << "\"";
            const std::string second = shown().substr(first.size());
            const std::size_t secondEcho = second.find(">>> " + unnamed.utf8_string());
            const std::size_t secondReason = second.find("setMaterialByName: the material has no \"name\"");
            ASSERT_NE(secondEcho, std::string::npos)
                << "the next command was not echoed: \"" << second << "\"";
            ASSERT_NE(secondReason, std::string::npos) << second;
            EXPECT_LT(secondEcho, secondReason);
            Veltrin::test::settleTasks(frame);
            EXPECT_EQ(insulationConductivity(frame), before) << "a refused call changed the insulation";

            // The name spelt right: True, and the insulation takes the value.
            typeAndEnter(
                "print(MainFrame.setMaterialByName({'name': 'insulation', 'conductivity_x': 0.035}))");
            ASSERT_TRUE(eventsUntil([&] { return shown().find("True") != std::string::npos; }, 30))
                << shown();
            Veltrin::test::settleTasks(frame);
            EXPECT_DOUBLE_EQ(insulationConductivity(frame), 0.035);
        });
}

TEST(VeltrinAppWindowsTest, CtrlShiftEOpensTheEditorAfterAClickOnATabsTitleIntoTheDrawingOrAConsoleCommand)
{
    roadTestOnTheExampleWall(
        [](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            wxMenuBar& menus = *frame.GetMenuBar();
            const int editorItem = menuItem(frame, "View", "Script editor");
            ASSERT_NE(editorItem, wxNOT_FOUND);
            ASSERT_FALSE(menus.IsEnabled(editorItem)) << "the editor is offered before the keys";
            const auto pressCtrlShiftE = [&]
            {
                // Through the X server as a keyboard types it: Ctrl and Shift go down first, and the
                // keys go to the control with the focus, the pointer resting where it clicked last.
                wxUIActionSimulator().Char('E', wxMOD_CONTROL | wxMOD_SHIFT);
                settle();
            };

            // The Simulation tab's drawing clicked, then the Areas tab's title.
            clickWindowTab(frame, Veltrin::ID_SIMULATION_PANEL);
            ASSERT_EQ(frame.getMainNotebook()->GetSelection(),
                      frame.pagePosition(Veltrin::ID_SIMULATION_PANEL));
            // The drawing with the results on it.
            pressSimulate(frame);
            ASSERT_TRUE(eventsUntil([&] { return simulated(frame); }, 60)) << "Simulate gave no results";
            settle();
            const wxRect drawing = frame.getGLCanvas()->GetScreenRect();
            clickAt(wxPoint(drawing.x + drawing.width / 2, drawing.y + drawing.height / 2));
            settle();
            ASSERT_EQ(wxWindow::FindFocus(), frame.getGLCanvas()) << "the drawing did not take the keyboard";
            pressCtrlShiftE();
            EXPECT_TRUE(menus.IsEnabled(editorItem))
                << "Ctrl+Shift+E after a click into the Simulation drawing";
            menus.Enable(editorItem, false);
            clickWindowTab(frame, Veltrin::ID_AREAS_PANEL);
            ASSERT_EQ(frame.getMainNotebook()->GetSelection(), frame.pagePosition(Veltrin::ID_AREAS_PANEL));
            pressCtrlShiftE();
            EXPECT_TRUE(menus.IsEnabled(editorItem))
                << "Ctrl+Shift+E after a click on the Areas tab's title, "
                   "the keyboard in "
                << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName().utf8_string()
                                          : std::string("nothing"));

            // After a console command the keyboard is in the console.
            menus.Enable(editorItem, false);
            const auto [output, line] = openTheConsole(frame);
            ASSERT_TRUE(output && line) << "the console did not open and take the click";
            typeAndEnter("print(6*7)");
            ASSERT_TRUE(eventsUntil([&] { return output->GetValue().Contains("42"); }));
            pressCtrlShiftE();
            EXPECT_TRUE(menus.IsEnabled(editorItem)) << "Ctrl+Shift+E after a console command";

            // The menu item then opens the editor.
            command(frame, editorItem);
            ASSERT_NE(frame.scriptEditor(), nullptr);
            EXPECT_TRUE(eventsUntil([&] { return frame.scriptEditor()->IsShown(); }))
                << "the editor did not open";
        });
}

TEST(VeltrinAppWindowsTest, AFailedRunOfTheEditorLeavesTheAreasDrawingAsItWas)
{
    roadTestOnTheExampleWall(
        [](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            // A model that cannot be simulated: the insulation without conductivity.
            const auto [output, line] = openTheConsole(frame);
            ASSERT_TRUE(output && line) << "the console did not open and take the click";
            Veltrin::PythonConsoleFrame& console = *frame.getPythonConsole();
            typeAndEnter("print(MainFrame.setMaterialByName({'name': 'insulation', 'conductivity_x': 0.0, "
                         "'conductivity_y': 0.0, 'conductivity_z': 0.0}))");
            ASSERT_TRUE(eventsUntil([&] { return output->GetValue().Contains("True"); }, 30))
                << output->GetValue().utf8_string();
            Veltrin::test::settleTasks(frame);
            ASSERT_EQ(frame.getMainNotebook()->GetSelection(), frame.pagePosition(Veltrin::ID_AREAS_PANEL));
            ci::test::requestClose(console);
            ASSERT_TRUE(eventsUntil([&] { return !console.IsShown(); }));
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            const std::vector<Vec2> layers{areaCentre(frame, L"masonry"), areaCentre(frame, L"insulation")};
            const std::vector<std::string> drawn = shownColours(canvas, layers);
            ASSERT_EQ(drawn.size(), 2u);
            ASSERT_NE(drawn[0], drawn[1]) << "the layers are not drawn in their materials' colours";

            // The editor's Run fails, with its box.
            ci::test::pressLetter(frame, 'e', wxMOD_CONTROL | wxMOD_SHIFT);
            settle();
            command(frame, menuItem(frame, "View", "Script editor"));
            ScriptEditor::ScriptEditorMainFrame& editor = *frame.scriptEditor();
            ASSERT_TRUE(eventsUntil([&] { return editor.IsShown(); }));
            settle();
            dialogs.answer(wxID_OK);
            sendCommand(editor, ScriptEditor::ID_RUN_SCRIPT);
            ASSERT_TRUE(eventsUntil(
                [&] { return dialogs.pending() == 0 && !frame.getTaskManager()->hasRunningTasks(); }, 60))
                << "the run did not end with its box";
            Veltrin::test::settleTasks(frame);
            ASSERT_FALSE(dialogs.messages().empty());
            EXPECT_NE(dialogs.messages().back().Find("zero conductivity"), wxNOT_FOUND)
                << dialogs.messages().back().utf8_string();

            // The Areas tab still shows its drawing: the same colours at the layers.
            ci::test::requestClose(editor);
            ASSERT_TRUE(eventsUntil([&] { return !editor.IsShown(); }));
            settle();
            EXPECT_EQ(frame.getMainNotebook()->GetSelection(), frame.pagePosition(Veltrin::ID_AREAS_PANEL));
            const std::vector<std::string> after = shownColours(canvas, layers);
            ASSERT_EQ(after.size(), 2u);
            EXPECT_EQ(after[0], drawn[0]) << "the masonry is not drawn as before the run";
            EXPECT_EQ(after[1], drawn[1]) << "the insulation is not drawn as before the run";
        });
}

} // namespace
} // namespace veltrin_app_windows_test
