// Every window and dialog of the program opens below the main window's menu bar and inside the
// work area, on a desktop: the real main window with a window manager (openbox), maximised as a
// user has it, on a screen of 1600 x 1000 and on one of 1280 x 800 (each test's run of the program
// has an X display of its own of that size), each window reached as a user reaches it: the
// template chooser and the Open dialog of a start without a file; the windows of the menus
// (settings, project settings, About, the documentation, the used materials, the script console
// and editor, the label tool after "sample label", the views window, the report window with its
// tag browser, the report views selection, File > "Open..."); the thermal-bridge generator for
// every type; the curve editor of the Boundary tab with "Import from file" and its "File to
// import"; the material library and "Advanced Flows" of a run with a section element.

#include "ApplicationTestSupport.h"
#include "SectionElementDriving.h"
#include "WindowDriving.h"

#include "AreasPanel.h"
#include "BridgeGeneratorDlg.h"
#include "BridgeGeneratorDlgDriving.h"
#include "LabelToolFrame.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "FrameIds.h"
#include "PythonConsoleFrame.h"
#include "RichTextReportFrame.h"
#include "ScriptEditorMainFrame.h"
#include "ViewsFrame.h"
#include "VeltrinApp.h"
#include "WindowManager.h"

#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/CurveEditorDlg.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/html/helpfrm.h>
#include <wx/toplevel.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace veltrin_app_every_window_placed_test
{
using namespace veltrin_app_test;
namespace
{

// Every test runs the program on a screen of its parameter's size.
class VeltrinAppEveryWindowPlacedTest : public OnScreenOfParameter
{
};

// The window, with the frame the window manager drew around it, once its placement is done: inside
// the work area and below the main window's menu bar (a file dialog there where the toolkit lets it).
void expectPlaced(Veltrin::MainFrame& frame, const wxTopLevelWindow& window, const std::string& what)
{
    eventsUntil([&] { return window.IsShownOnScreen(); });
    settle();
    const wxRect shown = ci::test::frameOnScreen(window);
    EXPECT_TRUE(window.IsShownOnScreen()) << what << " did not show";
    EXPECT_TRUE(workArea().Contains(shown)) << what << " at " << rectText(shown) << " runs off the work area "
                                            << rectText(workArea()) << " (the toolkit has it at "
                                            << rectText(window.GetRect()) << ")";
    // GTK's file chooser keeps a height of its own, which on a low screen is the screen's whole
    // height: there it can only lie whole on the work area, centred on the main window.
    const wxRect client = mainClient(frame);
    const int room = workArea().y + workArea().height - client.y;
    if (dynamic_cast<const wxFileDialog*>(&window) != nullptr && shown.height > room)
    {
        EXPECT_NEAR(shown.x + shown.width / 2, client.x + client.width / 2, 8)
            << what << " at " << rectText(shown) << " is not centred on the main window";
        return;
    }
    EXPECT_GE(shown.y, client.y) << what << " at " << rectText(shown)
                                 << " covers the menu bar (the client area starts at " << client.y << ")";
}

// The next modal dialog checked while it shows and then cancelled.
void checkThenCancel(Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs, const std::string& what)
{
    dialogs.whileShown(
        [&frame, what](wxDialog& dialog)
        {
            expectPlaced(frame, dialog, what + " (\"" + dialog.GetTitle().utf8_string() + "\")");
            dialog.EndModal(wxID_CANCEL);
        });
}

// The shown help window of Help > "Documentation...", or null.
wxHtmlHelpFrame* shownHelpFrame()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* help = dynamic_cast<wxHtmlHelpFrame*>(window); help != nullptr && help->IsShown())
            return help;
    return nullptr;
}

void menuCommand(Veltrin::MainFrame& frame, const wxString& menu, const wxString& item)
{
    const int id = menuItem(frame, menu, item);
    ASSERT_NE(id, wxNOT_FOUND) << menu.utf8_string() << " > " << item.utf8_string();
    sendCommand(frame, id);
}

TEST_P(VeltrinAppEveryWindowPlacedTest, TheTemplateChooserAndItsOpenDialogAtAStartWithoutAFile)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::WindowManager manager;
    ASSERT_TRUE(manager.running());
    ci::test::ModalDialogAnswers dialogs;
    bool handled = false;
    const auto main = [] { return wxGetApp().mainFrame(); };
    dialogs.whileShown(
        [&](wxDialog& chooser)
        {
            ASSERT_NE(main(), nullptr);
            expectPlaced(*main(), chooser, "the template chooser");
            // "Load project" opens the Open dialog.
            dialogs.whileShown(
                [&](wxDialog& open)
                {
                    EXPECT_NE(dynamic_cast<wxFileDialog*>(&open), nullptr);
                    expectPlaced(*main(), open, "the Open dialog of the template chooser");
                    open.EndModal(wxID_CANCEL);
                    // The program closes only once the Open dialog, which comes after the
                    // chooser has closed, is done.
                    handled = true;
                });
            click(*buttonLabelled(chooser, "Load project"));
        });
    const int result = runAStartWithoutAFileUntil([&] { return handled; });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_TRUE(handled);
}

TEST_P(VeltrinAppEveryWindowPlacedTest, TheWindowsOfTheMenus)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);

            // The modal dialogs of the menus, each cancelled.
            const struct
            {
                const char* menu;
                const char* item;
            } modal[] = {
                {"View", "Settings"},
                {"View", "Project settings"},
                {"File", "Open..."},
                {"Help", "About Veltrin..."},
            };
            for (const auto& item : modal)
            {
                checkThenCancel(frame, dialogs, std::string(item.menu) + " > " + item.item);
                menuCommand(frame, item.menu, item.item);
            }
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            checkThenCancel(frame, dialogs, "View > Used materials");
            command(frame, Veltrin::ID_VIEW_USED_MATERIALS);

            menuCommand(frame, "Help", "Documentation...");
            wxHtmlHelpFrame* help = shownHelpFrame();
            ASSERT_NE(help, nullptr);
            expectPlaced(frame, *help, "the documentation");
            help->Close();
            ci::test::processPendingEvents();

            // The tool windows of the View menu.
            command(frame, Veltrin::ID_VIEW_PYTHON_CONSOLE);
            ASSERT_NE(frame.getPythonConsole(), nullptr);
            expectPlaced(frame, *frame.getPythonConsole(), "the script console");
            frame.getPythonConsole()->Hide();
            command(frame, Veltrin::ID_VIEW_SCRIPT_EDITOR);
            ASSERT_NE(frame.scriptEditor(), nullptr);
            expectPlaced(frame, *frame.scriptEditor(), "the script editor");
            frame.scriptEditor()->Hide();

            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            pressSimulate(frame);
            command(frame, Veltrin::ID_VIEW_LABEL_TOOL);
            Veltrin::LabelToolFrame* tool = frame.getLabelToolFrame();
            ASSERT_TRUE(tool != nullptr && tool->IsShown());
            expectPlaced(frame, *tool, "the label tool");
            sendCommand(*tool, Veltrin::ID_LABEL_CREATE_WORLD);
            ci::test::processPendingEvents();
            expectPlaced(frame, *tool, "the label tool after \"sample label\"");
            tool->Hide();

            command(frame, Veltrin::ID_VIEW_VIEWS);
            ASSERT_NE(frame.getViewsFrame(), nullptr);
            expectPlaced(frame, *frame.getViewsFrame(), "the views window");
            frame.getViewsFrame()->Hide();

            // File > Print: the report views selection, then the report window and its tag browser.
            checkThenCancel(frame, dialogs, "File > Print > Report views...");
            sendCommand(frame, Veltrin::ID_PRINT_REPORT_VIEWS);
            sendCommand(frame, Veltrin::ID_PRINT_REPORT);
            Veltrin::RichTextReportFrame* report = frame.getReportFrame();
            ASSERT_TRUE(report != nullptr && report->IsShown());
            expectPlaced(frame, *report, "the report window");
            const int tag = report->GetMenuBar()->FindMenuItem(wxT("Insert"), wxT("Tag..."));
            ASSERT_NE(tag, wxNOT_FOUND);
            checkThenCancel(frame, dialogs, "the report's Insert > Tag...");
            sendCommand(*report, tag);
            report->Close();
            ci::test::processPendingEvents();
        });
}

TEST_P(VeltrinAppEveryWindowPlacedTest, TheBridgeGeneratorForEveryType)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            bool seen = false;
            openTheBridgeGenerator(
                frame, dialogs,
                [&](Veltrin::BridgeGeneratorDlg& generator)
                {
                    seen = true;
                    for (const char* type : {"__wall1__", "__t1__", "__l1__", "__ceiling1__", "__ceiling2__"})
                    {
                        EXPECT_TRUE(Veltrin::test::bridge_dialog::chooseNodeType(generator, type)) << type;
                        expectPlaced(frame, generator, std::string("the generator for ") + type);
                    }
                    // "Do you really want to exit Bridge Generator Tool?"
                    dialogs.answer(wxID_YES);
                    Veltrin::test::bridge_dialog::press(*generator.getCancelButton());
                });
            EXPECT_TRUE(seen);
        });
}

TEST_P(VeltrinAppEveryWindowPlacedTest, TheCurveEditorAndItsFileImport)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("veltrin-placed-" + std::to_string(::getpid()) + ".csv");
    {
        std::ofstream out(file);
        out << "Hour,Outdoor temperature\n";
        for (int h = 0; h < 24; ++h)
            out << h << "," << (-2.5 + 0.25 * h) << "\n";
    }
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            TorviKastelworksWidgets::BoundaryPropertiesPanel* panel = externalAirTemperatureAs(frame, "Curve");
            ASSERT_NE(panel, nullptr);
            bool tableShown = false;
            dialogs.whileShown(
                [&](wxDialog& editor)
                {
                    expectPlaced(frame, editor, "the curve editor");
                    dialogs.whileShown(
                        [&](wxDialog& import)
                        {
                            expectPlaced(frame, import, "the curve editor's Import from file");
                            dialogs.chooseFile(wxString(file.wstring()));
                            dialogs.whileShown(
                                [&](wxDialog& table)
                                {
                                    tableShown = true;
                                    expectPlaced(frame, table, "File to import");
                                    click(*buttonWithId(table, wxID_CANCEL));
                                });
                            click(*buttonWithId(import, wxID_OK));
                        });
                    click(*buttonLabelled(editor, "Import from file"));
                    click(*buttonWithId(editor, wxID_CANCEL));
                });
            click(*panel->button("air_temperature_type"));
            EXPECT_TRUE(tableShown);
        });
    std::filesystem::remove(file);
}

TEST_P(VeltrinAppEveryWindowPlacedTest, TheMaterialLibraryAndTheAdvancedFlowsOfARun)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            TorviKastelworksWidgets::TorviConstructionMaterialsPanel& editor =
                *frame.getAreasPanel()->getConstructionMaterialsPanel();
            clickInto(*editor.m_pLibraryButton);
            ASSERT_TRUE(editor.m_libraryWindow);
            expectPlaced(frame, *editor.m_libraryWindow, "the material library");
            editor.m_libraryWindow->Hide();

            drawSectionElementAcrossTheExampleWall(
                frame, dialogs, sectionElementSettings(L"Across", {"temperature_analysis", "flow_analysis"}));
            pressSimulate(frame);
            TorviKastelworksWidgets::ParameterMapDescriptorGUI* advanced = openTheAdvancedResults(frame);
            ASSERT_TRUE(advanced && advanced->m_pSubDlg);
            expectPlaced(frame, *advanced->m_pSubDlg.get(), "Advanced Flows");
        });
}

INSTANTIATE_TEST_SUITE_P(Screens, VeltrinAppEveryWindowPlacedTest,
                         ::testing::Values(Screen{1600, 1000}, Screen{1280, 800}), screenName);

} // namespace
} // namespace veltrin_app_every_window_placed_test
