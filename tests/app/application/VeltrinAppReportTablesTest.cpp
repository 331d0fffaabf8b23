// The tables of a simulated wall's report as a user gets them: File > Print >
// "Areas..." shows the materials in use, "Save report as..." keeps the table
// in the XML file, and a template opened from a file with odd table options
// gives no table for an empty row range and a default border for a border
// that is not a number, without a message.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "FrameIds.h"
#include "GridReportTag.h"
#include "MainFrame.h"
#include "MainFrameTestSupport.h"
#include "ParameterMapReportTag.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "ReportTagFactory.h"
#include "RichTextReportFrame.h"
#include "VeltrinApp.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "support/ScratchFolder.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <tinyxml2.h>

#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>

#include <filesystem>
#include <functional>
#include <fstream>

namespace veltrin_app_test
{
namespace
{

using Cells = std::vector<std::vector<wxString>>;

// The tables of the report's top level, in document order.
std::vector<wxRichTextTable*> tablesOf(wxRichTextCtrl& control)
{
    // Looks at two levels only, the buffer's children and their children, so a table nested in a
    // cell is not found. The buffer keeps ownership of the tables, so the pointers hold only until
    // the report is built anew.
    std::vector<wxRichTextTable*> tables;
    for (wxRichTextObject* paragraph : control.GetBuffer().GetChildren())
        if (auto* box = dynamic_cast<wxRichTextCompositeObject*>(paragraph))
            for (wxRichTextObject* child : box->GetChildren())
                if (auto* table = dynamic_cast<wxRichTextTable*>(child))
                    tables.push_back(table);
    return tables;
}

// Copies the texts row by row, giving each row GetColumnCount() entries. The copy stays valid when
// the report is rebuilt, which lets the test compare later tables and the saved file with it.
Cells cellsOf(wxRichTextTable& table)
{
    Cells cells(static_cast<std::size_t>(table.GetRowCount()));
    for (int r = 0; r < table.GetRowCount(); ++r)
        for (int c = 0; c < table.GetColumnCount(); ++c)
            cells[static_cast<std::size_t>(r)].push_back(table.GetCell(r, c)->GetText());
    return cells;
}

// The rows of the materials in use with their names and conductivities as
// the report prints them.
struct Expected
{
    wxString name;
    // Text with four decimals, since it is compared with cell texts and not with numbers.
    wxString conductivity;
};

// Reads the expected rows from the value of the tag behind the table, not from the shown text, so
// the test can compare the two. The result is empty when the tag is not found or is not a grid.
std::vector<Expected> usedMaterials(Veltrin::MainFrame& frame)
{
    Veltrin::ReportTagOptions options;
    const auto tag = frame.getReportFrame()->getReportTagFactory()->findTag(L"flow_s|adv|ar|materials_list",
                                                                            options);
    // The cast gives null both for an empty tag and for a tag of another type, so one check covers
    // both cases.
    const auto* grid = dynamic_cast<const Veltrin::GridReportTag*>(tag.get());
    if (grid == nullptr)
        return {};
    std::vector<Expected> rows;
    const ci::ParameterMapVector values(grid->getValue());
    for (int i = 0; i < values.size(); ++i)
    {
        std::wstring name;
        double lambda = 0.0;
        ci::get_param("name", values[i], name);
        ci::get_param("conductivity_x", values[i], lambda);
        // A conductivity of 0.8 becomes "0.8000", the form looked for in the cells.
        rows.push_back({wxString(name), wxString::Format("%.4f", lambda)});
    }
    return rows;
}

// Name and conductivity must stand in the same row, in whichever columns. A name in one row and
// its number in another do not count.
bool holds(const Cells& cells, const Expected& row)
{
    for (const auto& line : cells)
        if (std::find(line.begin(), line.end(), row.name) != line.end() &&
            std::find(line.begin(), line.end(), row.conductivity) != line.end())
            return true;
    return false;
}

// The cell texts of every table of a saved XML report.
std::vector<Cells> tablesOfFile(const std::filesystem::path& path)
{
    // A file that cannot be loaded gives an empty list, which the caller's check for one table
    // then reports.
    std::vector<Cells> tables;
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path.string().c_str()) != tinyxml2::XML_SUCCESS)
        return tables;
    const tinyxml2::XMLElement* layout = document.RootElement()->FirstChildElement("paragraphlayout");
    for (const tinyxml2::XMLElement* p = layout->FirstChildElement("paragraph"); p;
         p = p->NextSiblingElement("paragraph"))
    {
        for (const tinyxml2::XMLElement* t = p->FirstChildElement("table"); t; t = t->NextSiblingElement("table"))
        {
            // The file lists a table's cells one after another without row elements, so the rows
            // are rebuilt from the column count.
            const int columns = t->IntAttribute("cols");
            // Starts with one empty row so that back() is valid for the first cell.
            Cells cells(1);
            for (const tinyxml2::XMLElement* cell = t->FirstChildElement("cell"); cell;
                 cell = cell->NextSiblingElement("cell"))
            {
                // A new row is opened only when another cell arrives and the last row is full.
                // With 3 columns the fourth cell starts row two, and a table of 9 cells ends with
                // 3 rows and no empty one after them.
                if (static_cast<int>(cells.back().size()) == columns)
                    cells.emplace_back();
                // The text runs of all paragraphs in the cell are joined without a separator.
                wxString text;
                for (const tinyxml2::XMLElement* cp = cell->FirstChildElement("paragraph"); cp;
                     cp = cp->NextSiblingElement("paragraph"))
                    for (const tinyxml2::XMLElement* run = cp->FirstChildElement("text"); run;
                         run = run->NextSiblingElement("text"))
                        text += wxString::FromUTF8(run->GetText() ? run->GetText() : "");
                // The writer quotes texts with blanks at either end.
                if (text.size() >= 2 && text.StartsWith(wxS("\"")) && text.EndsWith(wxS("\"")))
                    text = text.Mid(1, text.size() - 2);
                cells.back().push_back(text);
            }
            tables.push_back(cells);
        }
    }
    return tables;
}

// Two uses of the materials table: rows 5 to 2, a range with nothing in it, set between words, and
// a border given as "x". The tags' angle brackets are escaped so that the XML reader takes them as
// text.
const char* const oddTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<richtext version="1.0.0.0" xmlns="http://www.wxwidgets.org">
  <paragraphlayout textcolor="#000000" fontpointsize="12" fontfamily="70" fontstyle="90" fontweight="400" fontunderlined="0" fontface="Arial" alignment="1" parspacingafter="20" parspacingbefore="0" linespacing="10">
    <paragraph>
      <text>"before &lt;flow_s|adv|ar|materials_list?start_r=5:end_r=2&gt; after"</text>
    </paragraph>
    <paragraph>
      <text>&lt;flow_s|adv|ar|materials_list?border=x&gt;</text>
    </paragraph>
  </paragraphlayout>
</richtext>
)";

// The first parameter-map tag of the tree whose list starts with a named
// one-line entry, and that entry's name as the list writes it ("Name:    ").
struct MapTag
{
    // Empty means that no tag was found; the search also uses it as its stop signal.
    std::wstring name;
    std::wstring firstLabel;
};

// Searches the tree depth first, each tag before its children. A tag is taken when its first entry
// that has a value and is not a colour is a double, int, string or bool with a label, so the start
// of the printed list can be predicted.
MapTag firstMapTag(const Veltrin::ReportTagFactory& factory)
{
    MapTag found;
    // A std::function captured by reference, because the lambda has to call itself for the
    // children.
    const std::function<void(const Veltrin::ReportTagFactory::TagList&)> walk =
        [&](const Veltrin::ReportTagFactory::TagList& tags)
    {
        for (const auto& tag : tags)
        {
            // Once a tag is found, every level of the recursion returns here, so a later match
            // cannot overwrite it.
            if (!found.name.empty())
                return;
            const auto* map = dynamic_cast<const Veltrin::ParameterMapReportTag*>(tag.get());
            // The pointer form of any_cast gives null instead of throwing when the tag holds
            // another type of value.
            const auto* value = map ? boost::any_cast<ci::ParameterMap>(&map->getValue()) : nullptr;
            if (value != nullptr)
            {
                const ci::ParameterMapVector entries("parameter_map", map->getDescriptor());
                for (int i = 0; i < entries.size(); ++i)
                {
                    // Entries whose "bind" key is missing from the value are passed over, and the
                    // next entry is tried.
                    if (!value->count(ci::descriptorText(entries[i], "bind")))
                        continue;
                    const std::string type = ci::descriptorText(entries[i], "type");
                    if (type == "color")
                        continue;
                    std::wstring label;
                    Veltrin::ParameterMapReportTag::getSubDescriptorName(entries[i], label);
                    // If this entry has another type or no label, `found` stays empty and the
                    // search goes on with other tags.
                    if ((type == "double" || type == "int" || type == "string" || type == "bool") && !label.empty())
                        found = {tag->getTag(), label};
                    // The first entry that gets this far decides for the tag, whether it was taken
                    // or not; a later entry would not stand at the start of the list.
                    break;
                }
            }
            // For a tag just taken this call returns at once, through the check at the top of the
            // loop.
            walk(tag->getChildren());
        }
    };
    walk(factory.getTags());
    return found;
}

// Builds a template with one paragraph, "x " followed by the tag. The blank before the tag is what
// the test wants to see kept.
std::string mapTemplate(const std::wstring& tagName)
{
    // Converted to UTF-8 to agree with the encoding the template declares.
    const std::string name = wxString(tagName).utf8_string();
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<richtext version="1.0.0.0" xmlns="http://www.wxwidgets.org">
  <paragraphlayout textcolor="#000000" fontpointsize="12" fontfamily="70" fontstyle="90" fontweight="400" fontunderlined="0" fontface="Arial" alignment="1" parspacingafter="20" parspacingbefore="0" linespacing="10">
    <paragraph>
      <text>"x &lt;)" + name + R"(&gt;"</text>
    </paragraph>
  </paragraphlayout>
</richtext>
)";
}

// One simulated wall serves three stages: the built-in areas report and its saved XML, the
// template with odd options, and a template with a parameter map. The cells read in the first
// stage are the reference for the second.
TEST(VeltrinAppReportTablesTest, TheMaterialsInUseOfTheSimulatedWall)
{
    roadTestFromAnEmptyStart(
        [](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::ScratchFolder files;
            ASSERT_TRUE(simulateDefaultWall(running));
            Veltrin::RichTextReportFrame& report = *frame.getReportFrame();

            printCommand(frame, wxT("Areas..."));
            ASSERT_TRUE(report.IsShown());
            const std::vector<Expected> materials = usedMaterials(frame);
            ASSERT_EQ(materials.size(), 2u);
            // Names and conductivities must both differ, or the row of one material could pass for
            // the other's in holds().
            EXPECT_NE(materials[0].name, materials[1].name);
            EXPECT_NE(materials[0].conductivity, materials[1].conductivity);
            const std::vector<wxRichTextTable*> shown = tablesOf(*report.getReportCtrl());
            ASSERT_EQ(shown.size(), 1u) << "two materials and the header fit one table";
            const Cells cells = cellsOf(*shown.front());
            // The header and one row for each of the two materials.
            ASSERT_EQ(cells.size(), 3u);
            EXPECT_EQ(cells[0][0], wxT("Name"));
            for (const Expected& row : materials)
                EXPECT_TRUE(holds(cells, row)) << row.name << " " << row.conductivity;
            EXPECT_NE(std::find(cells[0].begin(), cells[0].end(), wxString(wxT("λx [W/mK]"))), cells[0].end());

            const std::filesystem::path saved = files.path() / "areas.xml";
            // The chooser's answer is set before the command, which opens the dialog and writes
            // the file before returning.
            dialogs.chooseFile(wxString(saved.string()));
            sendCommand(report, Veltrin::ID_REPORT_SAVE_REPORT_AS);
            const std::vector<Cells> read = tablesOfFile(saved);
            ASSERT_EQ(read.size(), 1u);
            ASSERT_EQ(read.front().size(), 3u);
            // Compares every cell, the header included, so a shifted column or a lost unit text
            // fails as well.
            EXPECT_EQ(read.front(), cells);

            // A template of the user's own with odd options, opened in the
            // report window of "Report...".
            report.Close();
            ci::test::processPendingEvents();
            printCommand(frame, wxT("Report..."));
            ASSERT_TRUE(report.IsShown());
            // Messages from the earlier stage are already in the list, so only the growth from
            // here on is checked.
            const std::size_t messagesBefore = dialogs.messages().size();
            const std::filesystem::path odd = files.path() / "odd.xml";
            // The unnamed stream is destroyed at the end of the statement, so the file is written
            // and closed before the report window opens it.
            std::ofstream(odd) << oddTemplate;
            dialogs.chooseFile(wxString(odd.string()));
            sendCommand(report, wxID_OPEN);
            // Page 0 is the template and page 1 the report. Going to 0 first makes the step to 1 a
            // real page change whichever page was open, and the report is read only after it.
            report.getMainNotebook()->SetSelection(0);
            ci::test::processPendingEvents();
            report.getMainNotebook()->SetSelection(1);
            ci::test::processPendingEvents();
            wxRichTextCtrl& control = *report.getReportCtrl();
            // Two blanks in a row: the one before the tag and the one after it both stay, with
            // nothing in between.
            EXPECT_NE(control.GetValue().Find(wxT("before  after")), wxNOT_FOUND)
                << control.GetValue().utf8_string();
            const std::vector<wxRichTextTable*> tables = tablesOf(control);
            // Of the two tags only the one with the odd border gives a table.
            ASSERT_EQ(tables.size(), 1u) << "no table for the empty row range";
            // The unreadable border must not affect the content; the cells equal those of the
            // areas report.
            EXPECT_EQ(cellsOf(*tables.front()), cells);
            const wxTextAttrBorders& border =
                tables.front()->GetCell(1, 0)->GetAttributes().GetTextBoxAttr().GetBorder();
            // Cell (1, 0) is the first one below the header. The border "x" must end as a solid
            // line of width 1.
            EXPECT_EQ(border.GetLeft().GetWidth().GetValue(), 1) << border.GetLeft().GetWidth().GetUnits();
            EXPECT_EQ(border.GetLeft().GetStyle(), wxTEXT_BOX_ATTR_BORDER_SOLID);
            // The file chooser only.
            ASSERT_EQ(dialogs.messages().size(), messagesBefore + 1) << dialogs.messages().back().utf8_string();

            // A parameter map of the simulation's output after "x ": its list
            // follows the text before the tag, which keeps its blank.
            const MapTag map = firstMapTag(*report.getReportTagFactory());
            // Without a tag the template would hold an empty pair of brackets and the check at the
            // end would mean nothing.
            ASSERT_FALSE(map.name.empty()) << "the simulated wall's tags hold a parameter map";
            const std::filesystem::path listed = files.path() / "map.xml";
            std::ofstream(listed) << mapTemplate(map.name);
            dialogs.chooseFile(wxString(listed.string()));
            // Loading another template rebuilds the report, so the table pointers taken above are
            // not used from here on.
            sendCommand(report, wxID_OPEN);
            report.getMainNotebook()->SetSelection(0);
            ci::test::processPendingEvents();
            report.getMainNotebook()->SetSelection(1);
            ci::test::processPendingEvents();
            const wxString listText = control.GetValue();
            // Only the start is compared, as just the first label is known: with "Name:    " the
            // text has to begin "x Name:    ".
            EXPECT_TRUE(listText.StartsWith(wxString(L"x " + map.firstLabel)))
                << wxString(map.name).utf8_string() << ": " << listText.utf8_string();

            report.Close();
            ci::test::processPendingEvents();
        });
}

} // namespace
} // namespace veltrin_app_test
