// The report of a simulated wall as a user makes it in the real program:
// File > Print > "Report...", the report window over the disabled main
// window, "Save report as..." to HTML and XML, a favourite whose file is
// gone, the close box, and "Isotherms..." with its built-in template.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "FrameIds.h"
#include "MainFrame.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "RichTextReportFrame.h"
#include "Settings.h"
#include "VeltrinApp.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "support/ScratchFolder.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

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
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    ci::test::ScratchFolder files;

    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
        {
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

            dialogs.answer(wxID_NO);
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
}

} // namespace
} // namespace veltrin_app_test
