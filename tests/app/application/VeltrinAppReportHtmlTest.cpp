// Road tests of the HTML report as a user makes it in the real program: the
// example wall with a section element drawn across it on the Elements tab,
// simulated; File > Print > "Report...", on the Template page Insert >
// "Tag..." for the element's table of layers, for its temperature chart with
// the height set to 350 and for the U value; on the Report page File > "Save
// report as..." to an HTML file, which holds the tables' rows and cells, the
// chart 350 pixels high and the value as the Report page shows them. And the
// temperatures view, the isotherms view and the chart inserted with Width 500
// and Height 350 typed into their options: each stands 500 x 350 on the
// Report page and in the saved HTML, the views with the pixels they were
// rendered with for sharpness.

#include "ApplicationTestSupport.h"
#include "SectionElementDriving.h"
#include "WindowDriving.h"

#include "FrameIds.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ReportTagFactory.h"
#include "ReportTagSearch.h"
#include "RichTextPictures.h"
#include "RichTextReportFrame.h"
#include "SavedReportReading.h"
#include "VeltrinApp.h"
#include "parameter/Parameters.h"
#include "support/ScratchFolder.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>

#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace veltrin_app_report_html_test
{
namespace
{

using namespace veltrin_app_test;
using Veltrin::test::Cells;

// File > "Save report as..." with `name` chosen in its dialog; the written page parsed into `page`.
void saveAsHtml(Veltrin::RichTextReportFrame& report, ci::test::ModalDialogAnswers& dialogs, const char* name,
                tinyxml2::XMLDocument& page)
{
    ci::test::ScratchFolder files;
    const std::filesystem::path saved = files.path() / name;
    dialogs.chooseFile(wxString(saved.string()));
    sendCommand(report, Veltrin::ID_REPORT_SAVE_REPORT_AS);
    ASSERT_TRUE(std::filesystem::exists(saved));
    const std::string html = ci::test::readFileBytes(saved);
    ASSERT_EQ(page.Parse(html.c_str(), html.size()), tinyxml2::XML_SUCCESS) << page.ErrorStr();
}

TEST(VeltrinAppReportHtmlTest, TheSavedHtmlReportKeepsTheSectionTableTheChartAtHeight350AndTheUValue)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            // Elements tab: a section line drawn across the wall with Control held; its dialog
            // switches the temperature analysis on.
            drawSectionElementAcrossTheExampleWall(frame, dialogs, sectionElementSettings({}, {"temperature_analysis"}));
            pressSimulate(frame);

            Veltrin::RichTextReportFrame& report = *frame.getReportFrame();
            printCommand(frame, wxT("Report..."));
            ASSERT_TRUE(report.IsShown());
            const auto& tags = report.getReportTagFactory()->getTags();
            const std::wstring section = Veltrin::test::firstTag(tags, Veltrin::test::isSectionLayersTable);
            const std::wstring chart = Veltrin::test::firstTag(tags, Veltrin::test::isSectionChart);
            ASSERT_FALSE(section.empty()) << "no table of the drawn element's layers";
            ASSERT_FALSE(chart.empty()) << "no chart of its temperature analysis";

            choosePage(*report.getMainNotebook(), wxT("Template"));
            wxRichTextCtrl& templ = *report.getTemplateCtrl();
            sendCommand(report, report.GetMenuBar()->FindMenuItem(wxT("File"), wxT("Clear template")));
            insertTag(report, dialogs, wxString(section), [](wxDialog&) { return int(wxID_OK); });
            templ.Newline();
            // The chart's options show the size it has without them; Height becomes 350.
            int heightShown = 0;
            insertTag(report, dialogs, wxString(chart),
                      [&heightShown](wxDialog& shown)
                      {
                          auto* options = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg*>(&shown);
                          if (options == nullptr)
                              return int(wxID_CANCEL);
                          ci::ParameterMap values = options->getParameters();
                          ci::get_param("height", values, heightShown);
                          values["height"] = 350;
                          options->setParameters(values);
                          return int(wxID_OK);
                      });
            EXPECT_EQ(heightShown, 250) << "the element's print size";
            templ.Newline();
            templ.WriteText(wxT("U = "));
            insertTag(report, dialogs, wxT("flow_s|u"), [](wxDialog&) { return int(wxID_OK); });
            const wxString written = templ.GetValue();
            EXPECT_NE(written.Find(wxT("height=350")), wxNOT_FOUND) << written;

            // The Report page: the layers and the two surfaces in tables, the chart 350 high, the value.
            choosePage(*report.getMainNotebook(), wxT("Report"));
            wxRichTextCtrl& shown = *report.getReportCtrl();
            const std::vector<Cells> tables = Veltrin::test::shownTables(shown);
            const Cells rows = Veltrin::test::rowsOf(tables);
            ASSERT_EQ(rows.size(), 6u) << "the header, the two surfaces and the three layers";
            EXPECT_EQ(rows.front().front(), "Name");
            for (const char* name : {"Internal", "External"})
                EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                        [&](const auto& row) { return row.front().rfind(name, 0) == 0; }))
                    << name;
            const std::vector<wxImage> pictures = ci::test::picturesIn(shown);
            ASSERT_EQ(pictures.size(), 1u);
            EXPECT_EQ(pictures.front().GetSize(), wxSize(500, 350));
            const wxString value = shown.GetValue().AfterLast('=').Trim(false);
            EXPECT_TRUE(value.StartsWith(wxT("0.33281"))) << value;

            // File > "Save report as...": HTML, the file chosen in the dialog.
            tinyxml2::XMLDocument page;
            ASSERT_NO_FATAL_FAILURE(saveAsHtml(report, dialogs, "wall report.html", page));
            const tinyxml2::XMLElement* body = page.RootElement()->FirstChildElement("body");
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(Veltrin::test::htmlTables(*body), tables);
            const auto images = Veltrin::test::elementsNamed(*body, "img");
            ASSERT_EQ(images.size(), 1u);
            EXPECT_EQ(images.front()->IntAttribute("height"), 350);
            EXPECT_EQ(images.front()->IntAttribute("width"), 500);
            EXPECT_EQ(Veltrin::test::inlinePicture(*images.front()).GetSize(), wxSize(500, 350));
            const std::string text = Veltrin::test::textOf(*body);
            EXPECT_NE(text.find("U = " + value.utf8_string()), std::string::npos) << text;

            report.Close();
            ci::test::processPendingEvents();
        });
}

TEST(VeltrinAppReportHtmlTest, ViewIsothermAndChartPicturesStandAtTheirTagsSizeOnTheReportPageAndInTheHtml)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            drawSectionElementAcrossTheExampleWall(frame, dialogs,
                                                   sectionElementSettings({}, {"temperature_analysis"}));
            pressSimulate(frame);

            Veltrin::RichTextReportFrame& report = *frame.getReportFrame();
            printCommand(frame, wxT("Report..."));
            ASSERT_TRUE(report.IsShown());
            const std::wstring chart = Veltrin::test::firstTag(report.getReportTagFactory()->getTags(),
                                                               Veltrin::test::isSectionChart);
            ASSERT_FALSE(chart.empty()) << "no chart of the element's temperature analysis";

            choosePage(*report.getMainNotebook(), wxT("Template"));
            wxRichTextCtrl& templ = *report.getTemplateCtrl();
            sendCommand(report, report.GetMenuBar()->FindMenuItem(wxT("File"), wxT("Clear template")));
            const std::map<std::string, wxString> size{{"width", wxT("500")}, {"height", wxT("350")}};
            insertTagTypingOptions(report, dialogs, wxT("Temperatures_view"), size);
            templ.Newline();
            // The isotherms rendered three times as large: more pixels, the same size.
            std::map<std::string, wxString> finer = size;
            finer["super_sampling"] = wxT("3");
            insertTagTypingOptions(report, dialogs, wxT("Isotherms_view"), finer);
            templ.Newline();
            insertTagTypingOptions(report, dialogs, wxString(chart), size);
            const wxString written = templ.GetValue();
            EXPECT_NE(written.Find(wxT("Isotherms_view?")), wxNOT_FOUND) << written;
            EXPECT_NE(written.Find(wxT("super_sampling=3")), wxNOT_FOUND) << written;
            EXPECT_NE(written.Find(wxT("height=350")), wxNOT_FOUND)
                << "the chart's own height was 250: " << written;

            // The Report page: each picture, then the legend of each view, at the size it is shown at.
            choosePage(*report.getMainNotebook(), wxT("Report"));
            wxRichTextCtrl& shown = *report.getReportCtrl();
            const std::vector<wxImage> pictures = ci::test::picturesIn(shown);
            const std::vector<wxSize> sizes = ci::test::pictureSizesShownIn(shown);
            ASSERT_EQ(pictures.size(), 5u) << "three pictures and the two views' legends";
            ASSERT_EQ(sizes.size(), pictures.size());
            const std::vector<std::size_t> tagged{0, 2, 4};
            const std::vector<wxSize> rendered{{1000, 700}, {1500, 1050}, {500, 350}};
            for (std::size_t k = 0; k < tagged.size(); ++k)
            {
                EXPECT_EQ(sizes[tagged[k]], wxSize(500, 350)) << "picture " << k << " on the Report page";
                EXPECT_EQ(pictures[tagged[k]].GetSize(), rendered[k]) << "picture " << k;
            }
            for (const std::size_t legend : {1u, 3u})
                EXPECT_EQ(sizes[legend], pictures[legend].GetSize()) << "a legend at its own size";

            // File > "Save report as...": the HTML gives each picture the same size.
            tinyxml2::XMLDocument page;
            ASSERT_NO_FATAL_FAILURE(saveAsHtml(report, dialogs, "pictures.html", page));
            const auto images =
                Veltrin::test::elementsNamed(*page.RootElement()->FirstChildElement("body"), "img");
            ASSERT_EQ(images.size(), pictures.size());
            for (std::size_t k = 0; k < tagged.size(); ++k)
            {
                const tinyxml2::XMLElement& image = *images[tagged[k]];
                EXPECT_EQ(image.IntAttribute("width"), 500) << "picture " << k << " in the HTML";
                EXPECT_EQ(image.IntAttribute("height"), 350) << "picture " << k << " in the HTML";
                EXPECT_EQ(Veltrin::test::inlinePicture(image).GetSize(), rendered[k]) << "picture " << k;
            }

            report.Close();
            ci::test::processPendingEvents();
        });
}

} // namespace
} // namespace veltrin_app_report_html_test
