// Editing the report template as a user does in the real program: the wall
// simulated, File > Print > "Report...", on the Template page Insert >
// "Tag..." with the U value's figures set to 3, Insert > "Table..." with a
// refused number of rows, and File > "Print..." into a PostScript file.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "MainFrame.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "Printing.h"
#include "RichTextReportFrame.h"
#include "VeltrinApp.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "support/ScratchFolder.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

#include <wx/aui/auibook.h>
#include <wx/cmndata.h>
#include <wx/menu.h>
#include <wx/prntbase.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextprint.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>

namespace veltrin_app_test
{
namespace
{

int menuId(Veltrin::RichTextReportFrame& report, const char* menu, const char* item)
{
    return report.GetMenuBar()->FindMenuItem(wxString(menu), wxString(item));
}

TEST(VeltrinAppReportEditingTest, ATagFromTheBrowserATableRefusedAndThePrintout)
{
    roadTestFromAnEmptyStart(
        [](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::ScratchFolder files;
            const std::optional<double> simulatedU = simulateDefaultWall(running);
            ASSERT_TRUE(simulatedU);
            const double u = *simulatedU;
            const wxString threeDecimals = wxString::Format("%.3f", u);
            const wxString sixDecimals = wxString::Format("%.6f", u);

            Veltrin::RichTextReportFrame& report = *frame.getReportFrame();
            printCommand(frame, wxT("Report..."));
            ASSERT_TRUE(report.IsShown());
            report.getMainNotebook()->SetSelection(0);
            ci::test::processPendingEvents();
            wxRichTextCtrl& templ = *report.getTemplateCtrl();

            // An empty template, then Insert > "Tag...": the U value with
            // three figures.
            sendCommand(report, menuId(report, "File", "Clear template"));
            EXPECT_TRUE(templ.IsEmpty());
            insertTag(report, dialogs, wxT("flow_s|u"), tagOptionSet("f", "3"));
            const wxString written = templ.GetValue();
            EXPECT_TRUE(written.StartsWith(wxT("<flow_s|u?"))) << written;
            EXPECT_TRUE(written.EndsWith(wxT("f=3>"))) << written;

            report.getMainNotebook()->SetSelection(1);
            ci::test::processPendingEvents();
            const wxString shown = report.getReportCtrl()->GetValue();
            EXPECT_NE(shown.Find(threeDecimals), wxNOT_FOUND) << shown << " lacks " << threeDecimals;
            EXPECT_EQ(shown.Find(sixDecimals), wxNOT_FOUND) << shown;

            // Insert > "Table..." with 0 rows typed: refused, nothing written.
            report.getMainNotebook()->SetSelection(0);
            ci::test::processPendingEvents();
            const int tableId = menuId(report, "Insert", "Table...");
            ASSERT_NE(tableId, wxNOT_FOUND);
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    wxTextCtrl* rows =
                        Veltrin::test::findIn<wxTextCtrl>(&dialog, [](wxTextCtrl&) { return true; });
                    ASSERT_NE(rows, nullptr);
                    rows->SetFocus();
                    rows->SelectAll();
                    rows->WriteText(wxT("0"));
                    wxWindow* ok = dialog.FindWindow(wxID_OK);
                    ASSERT_NE(ok, nullptr);
                    click(*ok);
                    EXPECT_TRUE(dialog.IsModal());
                    dialog.EndModal(wxID_CANCEL);
                });
            dialogs.answer(wxID_OK);
            sendCommand(report, tableId);
            ASSERT_FALSE(dialogs.messages().empty());
            EXPECT_EQ(dialogs.messages().back(), wxT("Rows must be between 1 and 200."));
            EXPECT_EQ(templ.GetValue(), written);

            // File > "Print..." on the Report page, into a PostScript file.
            report.getMainNotebook()->SetSelection(1);
            ci::test::processPendingEvents();
            wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
            const std::filesystem::path printed = files.path() / "report.ps";
            wxPrintData& printData = *report.getPrinting()->GetPrintData();
            printData.SetPrintMode(wxPRINT_MODE_FILE);
            printData.SetFilename(wxString(printed.string()));
            // The print dialog confirmed with "All" pages, as its OK button
            // takes them (the button would also ask for the file's name).
            dialogs.answer(ci::test::printAllPages());
            sendCommand(report, menuId(report, "File", "Print..."));
            ASSERT_TRUE(std::filesystem::exists(printed));
            const std::string postScript = ci::test::readFileBytes(printed);
            EXPECT_NE(postScript.find(threeDecimals.ToStdString()), std::string::npos);
            EXPECT_NE(postScript.find("Page 1"), std::string::npos);

            report.Close();
            ci::test::processPendingEvents();
        });
}

} // namespace
} // namespace veltrin_app_test
