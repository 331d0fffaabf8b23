// The report of a simulated wall as a user makes it in the real program:
// File > Print > "Report...", the report window over the disabled main
// window, "Save report as..." to HTML and XML, a favourite whose file is
// gone, the close box, and "Isotherms..." with its built-in template. On the
// example wall: the report window's File > "Close" and the shortcut its menu
// shows close the report window alone, with the keyboard in it, and the
// program goes on with its project; the exit id sent in the label tool, the
// views window or the script console ends nothing either.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "FrameIds.h"
#include "LabelToolFrame.h"
#include "MainFrame.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "ProjectData.h"
#include "PythonConsoleFrame.h"
#include "RichTextReportFrame.h"
#include "Settings.h"
#include "SimulationPanel.h"
#include "VeltrinApp.h"
#include "ViewsFrame.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "support/ScratchFolder.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include <wx/aui/auibook.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace veltrin_app_test
{
namespace
{

TEST(VeltrinAppReportTest, TheReportOfTheSimulatedWallFromThePrintMenu)
{
    roadTestFromAnEmptyStart(
        [](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::ScratchFolder files;
            const std::optional<double> simulatedU = simulateDefaultWall(running);
            ASSERT_TRUE(simulatedU);
            const double u = *simulatedU;
            const wxString uText = wxString::Format("%.6f", u);

            Veltrin::RichTextReportFrame& report = *frame.getReportFrame();
            printCommand(frame, wxT("Report..."));
            ASSERT_TRUE(report.IsShown());
            // Centred over the main window, below its menu bar.
            const wxRect client(frame.ClientToScreen(wxPoint(0, 0)), frame.GetClientSize());
            const wxRect placed = report.GetRect();
            EXPECT_LE(std::abs((placed.x + placed.width / 2) - (client.x + client.width / 2)), 1);
            EXPECT_GE(placed.y, client.y);
            EXPECT_FALSE(frame.IsEnabled());
            EXPECT_EQ(report.getMainNotebook()->GetSelection(), 1);
            const wxString shown = report.getReportCtrl()->GetValue();
            EXPECT_NE(shown.Find(uText), wxNOT_FOUND) << shown << " lacks " << uText;

            for (const char* name : {"report.html", "report.xml"})
            {
                const std::filesystem::path path = files.path() / name;
                dialogs.chooseFile(wxString(path.string()));
                sendCommand(report, Veltrin::ID_REPORT_SAVE_REPORT_AS);
                ASSERT_TRUE(std::filesystem::exists(path)) << name;
                EXPECT_NE(ci::test::readFileBytes(path).find(uText.ToStdString()), std::string::npos) << name;
            }

            // A second request while the window is shown changes nothing.
            printCommand(frame, wxT("Report..."));
            EXPECT_TRUE(report.IsShown());
            EXPECT_FALSE(frame.IsEnabled());

            // A favourite whose file was deleted.
            const std::filesystem::path gone = files.path() / "gone.xml";
            std::ofstream(gone) << "<?xml version=\"1.0\"?>\n";
            std::filesystem::remove(gone);
            (*ci::pparam("print", frame.getSettings()->m_parameters))["favourite_templates"] =
                std::vector<std::string>{gone.string()};
            report.getMainNotebook()->SetSelection(0);
            report.initFavouriteTemplatesList();
            const wxString before = report.getTemplateCtrl()->GetValue();
            wxListBox& favourites = *report.getFavouritesListBox();
            favourites.SetSelection(0);
            dialogs.answer(wxID_OK);
            wxMouseEvent doubleClick(wxEVT_LEFT_DCLICK);
            doubleClick.SetEventObject(&favourites);
            favourites.GetEventHandler()->ProcessEvent(doubleClick);
            ci::test::processPendingEvents();
            ASSERT_FALSE(dialogs.messages().empty());
            EXPECT_EQ(dialogs.messages().back(), wxT("Unable to load template. Operation aborted."));
            EXPECT_EQ(report.getTemplateCtrl()->GetValue(), before);

            // The close box gives the main window back.
            report.Close();
            ci::test::processPendingEvents();
            EXPECT_FALSE(report.IsShown());
            EXPECT_TRUE(frame.IsEnabled());

            printCommand(frame, wxT("Isotherms..."));
            ASSERT_TRUE(report.IsShown());
            EXPECT_TRUE(report.isLocked());
            EXPECT_NE(report.getReportCtrl()->GetValue().Find(wxT("Isotherms")), wxNOT_FOUND);
            EXPECT_NE(report.getReportCtrl()->GetValue().Find(uText), wxNOT_FOUND);
            report.Close();
            ci::test::processPendingEvents();
            EXPECT_EQ(report.getTemplateCtrl()->GetValue(), before) << "the user's template is back";
        });
}

// The report window shown from File > Print > "Report..." with the keyboard in its report.
void showTheReportWithTheKeyboardInIt(Veltrin::MainFrame& frame)
{
    Veltrin::RichTextReportFrame& report = *frame.getReportFrame();
    printCommand(frame, wxT("Report..."));
    ASSERT_TRUE(report.IsShown());
    ASSERT_FALSE(frame.IsEnabled());
    report.getReportCtrl()->SetFocus();
    ci::test::processPendingEvents();
    ASSERT_EQ(wxWindow::FindFocus(), report.getReportCtrl());
}

TEST(VeltrinAppReportTest, FileCloseOfTheReportWindowClosesItAloneAndTheProgramGoesOn)
{
    roadTestOnTheExampleWall(
        [](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            pressSimulate(frame);
            const auto simulator = frame.getCurrentSimulatorValidator();
            ASSERT_TRUE(simulator && simulator->isHierarichyValid());
            double u = 0.0;
            ASSERT_TRUE(findNumber(simulator->getParameterMap(), "u", u));
            const wxString file = frame.getProjectFile();
            const std::size_t lines = arches(frame);
            const bool dirty = frame.getProject()->isDirty();
            Veltrin::RichTextReportFrame& report = *frame.getReportFrame();
            wxMenu* fileMenu = report.GetMenuBar()->GetMenu(0);
            const int close = fileMenu->FindItem(wxT("Close"));
            ASSERT_NE(close, wxNOT_FOUND);

            const auto expectTheProgramGoesOn = [&](const char* how)
            {
                SCOPED_TRACE(how);
                EXPECT_FALSE(report.IsShown()) << "the report window stays open";
                EXPECT_TRUE(frame.IsShown() && !frame.IsBeingDeleted()) << "the main window closed";
                EXPECT_EQ(running.GetTopWindow(), &frame);
                EXPECT_TRUE(frame.IsEnabled()) << "the main window is not given back";
                EXPECT_TRUE(dialogs.titles().empty()) << "a question came up: " << dialogs.messages().back();
                EXPECT_EQ(frame.getProjectFile(), file);
                EXPECT_EQ(arches(frame), lines);
                EXPECT_EQ(frame.getProject()->isDirty(), dirty);
                EXPECT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid()) << "the results went";
            };

            // File > "Close", as a click on the item sends it.
            showTheReportWithTheKeyboardInIt(frame);
            fileMenu->SendEvent(close);
            ci::test::processPendingEvents();
            expectTheProgramGoesOn("File > Close");

            // The shortcut the toolkit gives the item (its standard id's).
            showTheReportWithTheKeyboardInIt(frame);
            ci::test::pressLetter(report, 'q', wxMOD_CONTROL);
            ci::test::processPendingEvents();
            expectTheProgramGoesOn("its shortcut");

            // The other tool windows have no command of that id; one sent in them ends nothing
            // either.
            for (wxWindow* tool : std::initializer_list<wxWindow*>{
                     frame.getLabelToolFrame(), frame.getViewsFrame(), frame.getPythonConsole()})
            {
                ASSERT_NE(tool, nullptr);
                sendCommand(*tool, wxID_EXIT);
                EXPECT_TRUE(frame.IsShown() && !frame.IsBeingDeleted()) << tool->GetLabel();
            }
            EXPECT_TRUE(dialogs.titles().empty());

            // The main window works on: the section is simulated again to the same U.
            pressSimulate(frame);
            double again = 0.0;
            ASSERT_TRUE(findNumber(frame.getCurrentSimulatorValidator()->getParameterMap(), "u", again));
            EXPECT_DOUBLE_EQ(again, u);
        });
}

} // namespace
} // namespace veltrin_app_test
