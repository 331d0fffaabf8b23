// The report of a simulated plane wall: the main window fills the tags from
// the simulation, and a template with text tags, a table cell and a text
// box is generated and saved; the U value read back is checked against the
// one-dimensional 1 / (Rsi + Σd/λ + Rse). A section element across the wall
// gives the table of its layers and its temperature chart, which every saved
// form keeps as the Report page shows them.

#include "RichTextHandlers.h"
#include "ReportTagSearch.h"
#include "RichTextPictures.h"
#include "SavedReportReading.h"
#include "SimulatedWallWindow.h"
#include "SpecialElementsProjectFixture.h"

#include "ProjectData.h"
#include "ReportTagFactory.h"
#include "RichTextReportFrame.h"
#include "Settings.h"
#include "parameter/Parameters.h"
#include "support/ScratchFolder.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextxml.h>
#include <wx/textfile.h>

#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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
    // A choice of the output (the first of the tree) prints one of its labels.
    const std::wstring choice =
        firstTag(report.getReportTagFactory()->getTags(), [](const ReportTag& tag) { return tagOfType(tag, "choice"); });
    ASSERT_FALSE(choice.empty());
    const auto choiceTag = report.getReportTagFactory()->findTag(choice, options);
    ASSERT_TRUE(choiceTag);
    const auto* labels = boost::any_cast<ci::ChoiceList>(&choiceTag->getDescriptor().at("choices"));
    ASSERT_TRUE(labels && !labels->empty());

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
    templ.WriteText(wxT("C = [<") + wxString(choice) + wxT(">]"));
    templ.Newline();
    templ.WriteText(wxT("O = <flow_s|u?unit=m>"));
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
    ASSERT_GE(lines.GetLineCount(), 6u);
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
    const wxString chosen = lines.GetLine(4).AfterFirst('[').BeforeLast(']');
    EXPECT_TRUE(std::any_of(labels->begin(), labels->end(),
                            [&](const auto& row) { return chosen == wxString(row.first); }))
        << lines.GetLine(4);
    // The unit given in the options replaces the value's own; the number is
    // the same in the SI unit set.
    const std::string overridden = lines.GetLine(5).ToStdString();
    EXPECT_EQ(numberAfter(overridden, "O"), u) << overridden;
    EXPECT_TRUE(lines.GetLine(5).EndsWith(wxT(" m"))) << overridden;
    // The XML may split a paragraph's text into several runs.
    const std::string joined = std::regex_replace(xml, std::regex("\"?</text>\\s*<text>\"?"), "");
    EXPECT_EQ(numberAfter(joined, "cell"), u) << "the table cell";
    EXPECT_EQ(numberAfter(joined, "box"), u) << "the text box";
    const std::string html = ci::test::readFileBytes(path("wall.html"));
    const std::string printed = lines.GetLine(1).AfterFirst('=').Trim(false).BeforeFirst(' ').ToStdString();
    EXPECT_NE(html.find(printed), std::string::npos) << printed;
}

TEST_F(ReportWallWindowTest, EverySavedFormKeepsTheSectionTableTheChartAtItsHeightAndTheUValue)
{
    // A section element across the middle of the wall, its temperature
    // analysis switched on, as the Elements tab and its dialog make it.
    using namespace special_elements_project;
    DriverProject editors;
    editors.graph = shared.project->getValidatorGraph();
    const double d = wall.thickness();
    const SectionElementPtr element = sectionElement(Vec(d / 2, 0.4), Vec(d / 2, 0.6), d + 0.1);
    element->m_parameterMap["name"] = std::wstring(L"Across");
    boost::any_cast<ci::ParameterMap&>(element->m_parameterMap.at("temperature_analysis"))["active"] = true;
    setGroupKind(editors, kSectionElementsKind);
    setSectionElements(editors, {element});
    frame->generateProjectManagers(true, true);
    simulate();
    frame->updateReportTags();

    RichTextReportFrame& report = *frame->getReportFrame();
    const auto& tags = report.getReportTagFactory()->getTags();
    const std::wstring section = firstTag(tags, isSectionLayersTable);
    const std::wstring chart = firstTag(tags, isSectionChart);
    ASSERT_FALSE(section.empty()) << "no table of the element's layers";
    ASSERT_FALSE(chart.empty()) << "no chart of the element's temperature analysis";

    wxRichTextCtrl& templ = *report.getTemplateCtrl();
    templ.Clear();
    templ.WriteText(wxT("Layers:"));
    templ.Newline();
    templ.WriteText(wxT("<") + wxString(section) + wxT(">"));
    templ.Newline();
    templ.WriteText(wxT("<") + wxString(chart) + wxT("?height=350>"));
    templ.Newline();
    templ.WriteText(wxT("U = <flow_s|u>"));
    report.parse();

    // The Report page: the layers and the two surfaces under the header, in
    // tables of five rows as the grid tag writes them; one chart 350 pixels
    // high; the value of the wall's hand computation.
    wxRichTextCtrl& shown = *report.getReportCtrl();
    const std::vector<Cells> tables = shownTables(shown);
    const Cells rows = rowsOf(tables);
    ASSERT_EQ(tables.size(), 2u);
    ASSERT_EQ(rows.size(), 1u + wall.layers.size() + 2u) << "the header, the two surfaces and the layers";
    EXPECT_EQ(rows.front().front(), "Name");
    const auto rowOf = [&](const std::string& name)
    {
        return std::any_of(rows.begin() + 1, rows.end(),
                           [&](const auto& row) { return !row.empty() && row.front().rfind(name, 0) == 0; });
    };
    EXPECT_TRUE(rowOf("Internal"));
    EXPECT_TRUE(rowOf("External"));
    for (const auto& layer : wall.layers)
        EXPECT_TRUE(rowOf(wxString(layer.name).utf8_string() + " (")) << wxString(layer.name).utf8_string();
    const std::vector<wxImage> pictures = ci::test::picturesIn(shown);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures.front().GetSize(), wxSize(500, 350));
    double r = wall.rsi + wall.rse;
    for (const auto& layer : wall.layers)
        r += layer.thickness / layer.conductivity;
    const std::string shownText = shown.GetValue().utf8_string();
    const double u = numberAfter(shownText, "U");
    EXPECT_NEAR(u, 1.0 / r, 1e-4) << shownText;
    const std::string valueLine = "U = " + shown.GetValue().AfterLast('=').Trim(false).utf8_string();
    EXPECT_EQ(valueLine.compare(valueLine.size() - 7, 7, " W/m\xc2\xb2K"), 0) << valueLine;

    ci::test::ScratchFolder files;
    const auto path = [&](const char* name) { return files.path() / name; };
    ASSERT_TRUE(report.saveReport(wxString(path("wall.html").string())));
    ASSERT_TRUE(report.saveReport(wxString(path("wall.txt").string())));
    ASSERT_TRUE(report.saveReport(wxString(path("wall.xml").string())));

    // HTML: the tables' rows and cells, the picture 350 pixels high in the
    // page and in its own pixels, and the value.
    const std::string html = ci::test::readFileBytes(path("wall.html"));
    tinyxml2::XMLDocument page;
    ASSERT_EQ(page.Parse(html.c_str(), html.size()), tinyxml2::XML_SUCCESS) << page.ErrorStr();
    const tinyxml2::XMLElement* body = page.RootElement()->FirstChildElement("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(htmlTables(*body), tables);
    const auto images = elementsNamed(*body, "img");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images.front()->IntAttribute("width"), 500);
    EXPECT_EQ(images.front()->IntAttribute("height"), 350);
    EXPECT_EQ(inlinePicture(*images.front()).GetSize(), wxSize(500, 350));
    const std::string pageText = textOf(*body);
    EXPECT_NE(pageText.find(valueLine), std::string::npos) << pageText;

    // Text: one line per row with the cells between tabs, and the value.
    std::istringstream text(ci::test::readFileBytes(path("wall.txt")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    for (const auto& row : rows)
    {
        std::string joined;
        for (std::size_t c = 0; c < row.size(); ++c)
            joined += (c > 0 ? "\t" : "") + row[c];
        EXPECT_NE(std::find(lines.begin(), lines.end(), joined), lines.end()) << joined;
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(), valueLine), lines.end()) << valueLine;

    // XML: the rich-text document's own tables.
    tinyxml2::XMLDocument xml;
    ASSERT_EQ(xml.LoadFile(path("wall.xml").string().c_str()), tinyxml2::XML_SUCCESS);
    EXPECT_EQ(xmlTables(*xml.RootElement()), tables);
}

// The tags come from the current simulation, the project's tags and the
// settings; the project name is the file's name without folder and extension.
TEST_F(ReportWallWindowTest, TheReportTagsComeFromTheSimulationTheProjectAndTheSettings)
{
    simulate();
    ci::ParameterMap user = shared.project->getUserParams();
    ci::ParameterMap* projectTags = ci::pparam("project_tags", user);
    ASSERT_TRUE(projectTags);
    (*projectTags)["client_name"] = std::wstring(L"Client \u00c5");
    shared.project->setUserParams(user);
    ci::ParameterMap* customTags = ci::pparam("custom_tags", shared.settings->m_parameters);
    ASSERT_TRUE(customTags);
    (*customTags)["company"] = std::wstring(L"Firm & Partners");
    ci::test::ScratchFolder files;
    const std::filesystem::path folder = files.path() / "projects.d";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(frame->saveProject(wxString((folder / "<b> & Co.plq").string()), 0));

    RichTextReportFrame& report = *frame->getReportFrame();
    const auto generated = [&]
    {
        wxRichTextCtrl& templ = *report.getTemplateCtrl();
        templ.Clear();
        templ.WriteText(wxT("[<project_name>] [<project_tags|c_n>] [<custom_tags|co>] [<flow_s|u>]"));
        report.parse();
        return report.getReportCtrl()->GetValue();
    };

    // The tags of an earlier state stay until the window refreshes them.
    report.getReportTagFactory()->generateTags(ci::ParameterMap{}, {}, nullptr, L"earlier");
    EXPECT_TRUE(generated().StartsWith(wxT("[earlier] [-] [-] [-]"))) << generated();

    frame->updateReportTags();
    const wxString text = generated();
    EXPECT_TRUE(text.StartsWith(wxString::FromUTF8("[<b> & Co] [Client \xc3\x85] [Firm & Partners] ["))) << text;
    EXPECT_EQ(text.Find(wxT("[-]")), wxNOT_FOUND) << text;

    // The name stays text in the saved page.
    const std::filesystem::path html = files.path() / "tags.html";
    ASSERT_TRUE(report.saveReport(wxString(html.string())));
    const std::string page = ci::test::readFileBytes(html);
    EXPECT_NE(page.find("[&lt;b&gt; &amp; Co]"), std::string::npos) << page;
    EXPECT_NE(page.find("Firm &amp; Partners"), std::string::npos) << page;
}

} // namespace
} // namespace Veltrin::test
