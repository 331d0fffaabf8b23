// The report of a simulated plane wall: the main window fills the tags from
// the simulation, and a template with text tags, a table cell and a text
// box is generated and saved; the U value read back is checked against the
// one-dimensional 1 / (Rsi + Σd/λ + Rse).

#include "RichTextHandlers.h"
#include "SimulatedWallWindow.h"

#include "ReportTagFactory.h"
#include "RichTextReportFrame.h"
#include "support/ScratchFolder.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextxml.h>
#include <wx/textfile.h>

#include <tinyxml2.h>

#include <cstdlib>
#include <regex>
#include <string>

namespace Veltrin::test
{
namespace
{

// The application object installs these two; this window runs without it.
class ReportWallWindowTest : public SimulatedWallWindow
{
protected:
    void SetUp() override
    {
        installRichTextHandlers();
        SimulatedWallWindow::SetUp();
    }
};

// The numbers of "name = <number>" in a report's text.
double numberAfter(const std::string& text, const std::string& label)
{
    const std::regex pattern(label + " = ([-0-9.]+)");
    std::smatch match;
    if (!std::regex_search(text, match, pattern))
        return std::nan("");
    return std::strtod(match[1].str().c_str(), nullptr);
}

TEST_F(ReportWallWindowTest, TheReportOfTheSimulatedWallHoldsItsUValue)
{
    simulate();
    frame->updateReportTags();
    RichTextReportFrame& report = *frame->getReportFrame();
    ReportTagOptions options;
    ASSERT_TRUE(report.getReportTagFactory()->findTag(L"flow_s|u", options));

    wxRichTextCtrl& templ = *report.getTemplateCtrl();
    templ.Clear();
    templ.WriteText(wxT("Name [<project_name>] date <date> version <software_version>"));
    templ.Newline();
    templ.WriteText(wxT("U = <flow_s|u> and R = <flow_s|u?f=10077_rounded>"));
    templ.Newline();
    templ.WriteText(wxT("unknown <no_such_tag> and a > alone"));
    templ.Newline();
    templ.WriteText(wxT("an open < alone"));
    templ.Newline();
    wxRichTextTable* table = templ.WriteTable(1, 1);
    templ.SetFocusObject(table->GetCell(0, 0));
    templ.WriteText(wxT("cell = <flow_s|u>"));
    templ.SetFocusObject(nullptr);
    templ.MoveEnd();
    wxRichTextBox* box = templ.WriteTextBox(wxRichTextAttr());
    templ.SetFocusObject(box);
    templ.WriteText(wxT("box = <flow_s|u>"));
    templ.SetFocusObject(nullptr);
    report.parse();

    ci::test::ScratchFolder files;
    const auto path = [&](const char* name) { return files.path() / name; };
    ASSERT_TRUE(report.saveReport(wxString(path("wall.txt").string())));
    ASSERT_TRUE(report.saveReport(wxString(path("wall.html").string())));
    ASSERT_TRUE(report.saveReport(wxString(path("wall.xml").string())));

    wxTextFile lines(wxString(path("wall.txt").string()));
    ASSERT_TRUE(lines.Open());
    ASSERT_GE(lines.GetLineCount(), 4u);
    // Untitled, and without a version text here: both tags print "-".
    EXPECT_TRUE(lines.GetLine(0).StartsWith(wxT("Name [-] date "))) << lines.GetLine(0);
    EXPECT_EQ(lines.GetLine(0).Find(wxT("<")), wxNOT_FOUND) << lines.GetLine(0);
    EXPECT_EQ(lines.GetLine(2), wxT("unknown - and a > alone"));
    EXPECT_EQ(lines.GetLine(3), wxT("an open < alone"));

    const std::string xml = ci::test::readFileBytes(path("wall.xml"));
    EXPECT_EQ(xml.find("&lt;flow_s"), std::string::npos) << "no tag text remains";
    EXPECT_EQ(xml.find("&lt;date"), std::string::npos);
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(xml.c_str(), xml.size()), tinyxml2::XML_SUCCESS);

    // Every U value of the report is the same number, and it is the wall's.
    const double r = wall.rsi + wall.rse +
                     [&]
    {
        double sum = 0.0;
        for (const auto& layer : wall.layers)
            sum += layer.thickness / layer.conductivity;
        return sum;
    }();
    const std::string text = lines.GetLine(1).ToStdString();
    const double u = numberAfter(text, "U");
    EXPECT_NEAR(u, 1.0 / r, 1e-3 / r) << text;
    const double rounded = numberAfter(text, "R");
    EXPECT_NEAR(rounded, 1.0 / r, 0.01) << text;
    // The XML may split a paragraph's text into several runs.
    const std::string joined = std::regex_replace(xml, std::regex("\"?</text>\\s*<text>\"?"), "");
    EXPECT_EQ(numberAfter(joined, "cell"), u) << "the table cell";
    EXPECT_EQ(numberAfter(joined, "box"), u) << "the text box";
    const std::string html = ci::test::readFileBytes(path("wall.html"));
    const std::string printed = lines.GetLine(1).AfterFirst('=').Trim(false).BeforeFirst(' ').ToStdString();
    EXPECT_NE(html.find(printed), std::string::npos) << printed;
}

} // namespace
} // namespace Veltrin::test
