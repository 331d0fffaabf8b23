// Grids, maps, vectors, plots and periodic results written into a real
// rich-text control, saved as XML and read back with tinyxml2; pictures are
// decoded as PNG.

#include "DynamicLagReportTag.h"
#include "GridReportTag.h"
#include "ParameterMapReportTag.h"
#include "ParameterVectorReportTag.h"
#include "PlotReportTag.h"
#include "ReportTagFactory.h"

#include "GuiTestEnvironment.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"
#include "support/ScratchFolder.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>

#include <algorithm>
#include <cmath>

namespace
{

using Veltrin::ReportTagOptions;

// "bind" is the key under which a row or map holds the value, and "name" is the heading or label
// shown for it. "unit" and "format" are left out when they do not apply, so the tags also meet
// descriptors without these keys.
ci::ParameterMap column(const std::string& bind, const std::wstring& name, const std::string& type,
                        const std::wstring& unit = L"")
{
    ci::ParameterMap c{{"bind", bind}, {"name", name}, {"type", type}};
    if (!unit.empty())
        c["unit"] = unit;
    // One decimal is enough for the temperatures, which grow in steps of 0.5. It also turns the
    // thickness 0.25 into "0.2", because the exact half is rounded to the even digit.
    if (type == "double")
        c["format"] = std::wstring(L"%.1f");
    return c;
}

// A point of a plot curve: a list of two values.
std::vector<boost::any> plotPoint(double x, double y)
{
    return {boost::any(x), boost::any(y)};
}

// The bind names "name", "t" and "c" have to match the keys written by gridRows, as the cells are
// looked up by them.
ci::ParameterMap gridDescriptor()
{
    return {{"type", std::string("grid")},
            {"name", std::wstring(L"Rows")},
            {"__tag__", std::wstring(L"g")},
            {"grid_cols", ci::DescriptorList{column("name", L"Name", "string"),
                                             column("t", L"Temperature", "double", L"\u00b0C"),
                                             column("c", L"Colour", "color")}}};
}

// Row i is called "R" plus i and holds the temperature 0.5 * i, so a cell tells which row it came
// from: R5 has 2.5 and R12 has 6.0. The default colour is saved as #FF7F00, its green 0.5 x 255 =
// 127.5 cut to 127.
std::vector<ci::ParameterMap> gridRows(int n, const ci::math::vec4<float>& colour = {1.0f, 0.5f, 0.0f, 1.0f})
{
    std::vector<ci::ParameterMap> list;
    for (int i = 1; i <= n; ++i)
        list.push_back({{"name", std::wstring(L"R") + std::to_wstring(i)}, {"t", 0.5 * i}, {"c", colour}});
    return list;
}

// Refuses every table after the first `allowed`.
class RefusingControl : public wxRichTextCtrl
{
public:
    RefusingControl(wxWindow* parent, int allowed)
        : wxRichTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(480, 380)), m_allowed(allowed)
    {
    }
    wxRichTextTable* WriteTable(int rows, int cols, const wxRichTextAttr& tableAttr,
                                const wxRichTextAttr& cellAttr) override
    {
        // The old value is compared before it is lowered. With 1 allowed, the first call sees 1
        // and passes, the second sees 0 and returns null, and later calls see negative numbers and
        // are refused too.
        if (m_allowed-- <= 0)
            return nullptr;
        return wxRichTextCtrl::WriteTable(rows, cols, tableAttr, cellAttr);
    }

private:
    int m_allowed;
};

// Both lists are indexed by row and then by column and have the same shape. A cell without a fill
// has an empty string in "backgrounds".
struct Table
{
    int rows = 0;
    int columns = 0;
    std::vector<std::vector<std::string>> texts;
    std::vector<std::vector<std::string>> backgrounds;
};

struct Picture
{
    int width = 0;
    int height = 0;
    wxImage image;
};

// The top-level paragraphs of a saved XML report: their texts, tables and
// pictures in order.
struct SavedReport
{
    // There is one entry for each top-level paragraph, and a paragraph holding only a table or a
    // picture gives an empty one. "all" joins the same lines with a line feed after each, so a
    // search can include the end of a line.
    std::vector<std::string> texts;
    std::vector<Table> tables;
    std::vector<Picture> pictures;
    std::string all;
};

// The runs and paragraphs of a cell are joined without a separator, so a heading written on
// several lines is compared as one string.
std::string cellText(const tinyxml2::XMLElement* cell)
{
    std::string text;
    for (const auto* p = cell->FirstChildElement("paragraph"); p; p = p->NextSiblingElement("paragraph"))
        for (const auto* t = p->FirstChildElement("text"); t; t = t->NextSiblingElement("text"))
            text += t->GetText() ? t->GetText() : "";
    // The saved text is quoted when it has blanks at either end, and these quotes are not content.
    // The size check keeps a single quote character, which is both front and back, from being
    // taken for a pair.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

SavedReport readBack(const std::string& path)
{
    SavedReport report;
    tinyxml2::XMLDocument document;
    EXPECT_EQ(document.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
    const auto* layout = document.RootElement()->FirstChildElement("paragraphlayout");
    // The loop visits only direct children of the layout. Paragraphs inside table cells are not
    // among them and reach the report through cellText alone.
    for (const auto* p = layout->FirstChildElement("paragraph"); p; p = p->NextSiblingElement("paragraph"))
    {
        std::string line;
        // A paragraph can mix text runs, tables and pictures. The text runs add up to one line,
        // while tables and pictures go into lists of their own, in document order.
        for (const auto* child = p->FirstChildElement(); child; child = child->NextSiblingElement())
        {
            const std::string name = child->Name();
            if (name == "text")
            {
                // The writer quotes texts with blanks at either end.
                std::string run = child->GetText() ? child->GetText() : "";
                if (run.size() >= 2 && run.front() == '"' && run.back() == '"')
                    run = run.substr(1, run.size() - 2);
                line += run;
            }
            else if (name == "table")
            {
                Table table;
                table.rows = child->IntAttribute("rows");
                table.columns = child->IntAttribute("cols");
                int k = 0;
                // The cells follow each other without row elements, row by row, so the row is
                // found by counting. With three columns, cells 0, 3 and 6 each start a new one.
                for (const auto* cell = child->FirstChildElement("cell"); cell;
                     cell = cell->NextSiblingElement("cell"), ++k)
                {
                    if (k % table.columns == 0)
                    {
                        table.texts.emplace_back();
                        table.backgrounds.emplace_back();
                    }
                    table.texts.back().push_back(cellText(cell));
                    const char* bg = cell->Attribute("bgcolor");
                    table.backgrounds.back().push_back(bg ? bg : "");
                }
                report.tables.push_back(table);
            }
            else if (name == "image")
            {
                const auto* data = child->FirstChildElement("data");
                const std::string hex = data && data->GetText() ? data->GetText() : "";
                std::vector<unsigned char> bytes;
                // The picture data is text with two hexadecimal digits for a byte, so "50" becomes
                // 80, the letter P. The bound i + 1 leaves out a last digit without a partner.
                for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
                    bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
                Picture picture;
                EXPECT_GT(bytes.size(), 8u);
                EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "\x89PNG");
                // The stream reads straight from "bytes" without copying, so the vector has to
                // live until LoadFile has decoded the picture.
                wxMemoryInputStream stream(bytes.data(), bytes.size());
                EXPECT_TRUE(picture.image.LoadFile(stream, wxBITMAP_TYPE_PNG));
                picture.width = picture.image.GetWidth();
                picture.height = picture.image.GetHeight();
                report.pictures.push_back(picture);
            }
        }
        // Empty lines are kept as well, because some tests count the paragraphs between two
        // entries or compare the whole list.
        report.texts.push_back(line);
        report.all += line + "\n";
    }
    return report;
}

// This looks at the outermost pixel on all four sides and requires the exact grey 50, 50, 50. The
// inside is not examined, and an image without pixels would pass, so callers compare the size as
// well.
bool framed(const wxImage& image)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const auto grey = [&image](int x, int y)
    { return image.GetRed(x, y) == 50 && image.GetGreen(x, y) == 50 && image.GetBlue(x, y) == 50; };
    for (int x = 0; x < w; ++x)
        if (!grey(x, 0) || !grey(x, h - 1))
            return false;
    for (int y = 0; y < h; ++y)
        if (!grey(0, y) || !grey(w - 1, y))
            return false;
    return true;
}

class ReportTableTagsRichTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler list belongs to the wxRichTextBuffer class and outlives a single test, while
        // SetUp runs before each one. The check keeps a second XML handler from being added, and
        // the list owns the one that is.
        if (wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML) == nullptr)
            wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler);
        m_frame = new wxFrame(nullptr, wxID_ANY, "Report", wxDefaultPosition, wxSize(500, 400));
        m_control = new wxRichTextCtrl(m_frame, wxID_ANY, wxString(), wxDefaultPosition, wxSize(480, 380));
        m_frame->Show();
        // Showing the window only queues events. They are handled here so that the control has its
        // real size before a tag measures it.
        ci::test::processPendingEvents();
        // The units manager is created anew with each fixture, so a test that switches to another
        // set does not affect the next one.
        m_units->setCurrentUnitsSet(L"SI");
    }
    void TearDown() override
    {
        // Destroy only schedules a top-level window for deletion. Processing the events afterwards
        // removes it, together with its child controls, before the next test opens its own.
        m_frame->Destroy();
        ci::test::processPendingEvents();
    }

    // Writes "<tag>" into its own paragraph, selects it and lets `tag` write.
    void expand(wxRichTextCtrl& control, const Veltrin::ReportTag& tag, const ReportTagOptions& options = {})
    {
        control.SetInsertionPointEnd();
        // The line break is needed only when something is already there. In an empty control it
        // would put a blank paragraph before the first tag and shift the paragraphs read back
        // later.
        if (control.GetLastPosition() > 0)
            control.Newline();
        const long at = control.GetInsertionPoint();
        control.WriteText(wxS("<tag>"));
        // The selection covers exactly the five characters of "<tag>", since the tag replaces what
        // is selected. A wrong length would leave part of the text behind or remove a neighbour.
        control.SetSelection(at, at + 5);
        tag.toRichText(&control, options);
        control.SelectNone();
    }

    // The report goes through a file, so the tests see what is actually saved and not the
    // control's objects. Tests that save twice pass different names, because the files share the
    // scratch folder.
    SavedReport save(wxRichTextCtrl& control, const char* name)
    {
        const std::string path = (m_files.path() / name).string();
        EXPECT_TRUE(control.GetBuffer().SaveFile(wxString(path), wxRICHTEXT_TYPE_XML));
        return readBack(path);
    }

    // The tag receives the fixture's own units manager, so the unit set chosen there applies to
    // its headings and values.
    Veltrin::GridReportTag grid(int n) const
    {
        return Veltrin::GridReportTag(L"", {}, m_units, gridRows(n), gridDescriptor());
    }

    wxFrame* m_frame = nullptr;
    wxRichTextCtrl* m_control = nullptr;
    boost::shared_ptr<ci::UnitsManager> m_units = boost::make_shared<ci::UnitsManager>();
    ci::test::ScratchFolder m_files;
};

TEST_F(ReportTableTagsRichTextTest, TwelveRowsMakeThreeTablesWithTheHeaderInTheFirst)
{
    // Twelve rows and the header make 13 lines, split after every fifth: the header with R1 to R4,
    // then R5 to R9, then R10 to R12. The header is not repeated, so the second table begins with
    // data.
    expand(*m_control, grid(12));
    const SavedReport report = save(*m_control, "grid.xml");
    ASSERT_EQ(report.tables.size(), 3u);
    EXPECT_EQ(report.tables[0].rows, 5);
    EXPECT_EQ(report.tables[1].rows, 5);
    EXPECT_EQ(report.tables[2].rows, 3);
    EXPECT_EQ(report.tables[0].texts[0], (std::vector<std::string>{"Name", "Temperature [\u00b0C]", "Colour"}));
    EXPECT_EQ(report.tables[0].backgrounds[0][0], "#C0C0C0");
    EXPECT_EQ(report.tables[1].texts[0], (std::vector<std::string>{"R5", "2.5", ""}));
    EXPECT_EQ(report.tables[2].texts[2], (std::vector<std::string>{"R12", "6.0", ""}));
    // Colour cells: the row's colour, no text; other data cells no fill.
    EXPECT_EQ(report.tables[1].backgrounds[0][2], "#FF7F00");
    EXPECT_EQ(report.tables[1].backgrounds[0][0], "");
    EXPECT_EQ(report.all.find("<tag>"), std::string::npos);
}

TEST_F(ReportTableTagsRichTextTest, RowRangesBordersWidthsAndIndent)
{
    // "firstTableRows" includes the header line. "border" is the width expected in pixels, where 0
    // also stands for a border that is not set at all.
    struct Case
    {
        ReportTagOptions options;
        std::size_t tables;
        int firstTableRows;
        int border;
    };
    // The grid has six rows. Rows 3 to 4 plus the header make 3 lines, 5 to 2 is an empty range,
    // and a start of 0 counts as 1. Without a range, 7 lines split into 5 and 2. Border widths are
    // kept between 0 and 10, so 25 becomes 10 and -3 becomes 0, while text that is no number falls
    // back to 1.
    const Case cases[] = {
        {{{L"start_r", L"3"}, {L"end_r", L"4"}}, 1, 3, 1},
        {{{L"start_r", L"5"}, {L"end_r", L"2"}}, 0, 0, 0},
        {{{L"start_r", L"4"}, {L"end_r", L"4"}}, 1, 2, 1},
        {{{L"start_r", L"0"}, {L"end_r", L"1"}}, 1, 2, 1},
        {{{L"border", L"0"}}, 2, 5, 0},
        {{{L"border", L"25"}}, 2, 5, 10},
        {{{L"border", L"-3"}}, 2, 5, 0},
        {{{L"border", L"x"}}, 2, 5, 1},
    };
    for (const Case& c : cases)
    {
        m_control->Clear();
        // The tag text takes positions 2 to 7 in the middle of a line, so the words around it show
        // whether only the tag was replaced.
        m_control->WriteText(wxS("A <tag> B"));
        m_control->SetSelection(2, 7);
        grid(6).toRichText(m_control, c.options);
        if (c.tables == 0)
        {
            // Nothing written; the next text goes where the tag was.
            EXPECT_EQ(m_control->GetInsertionPoint(), 2);
            m_control->WriteText(wxS("x"));
            EXPECT_EQ(m_control->GetValue(), wxS("A x B"));
        }
        std::vector<wxRichTextTable*> tables;
        // The buffer's children are its paragraphs, and the tables are objects inside them, so two
        // levels have to be walked. The pointers belong to the buffer and end with the next Clear,
        // which is why they are collected anew for each case.
        for (wxRichTextObject* paragraph : m_control->GetBuffer().GetChildren())
            for (wxRichTextObject* child : static_cast<wxRichTextCompositeObject*>(paragraph)->GetChildren())
                if (auto* table = dynamic_cast<wxRichTextTable*>(child))
                    tables.push_back(table);
        ASSERT_EQ(tables.size(), c.tables) << c.options.front().first << "=" << c.options.front().second;
        if (c.tables == 0)
            continue;
        EXPECT_EQ(tables[0]->GetRowCount(), c.firstTableRows);
        const wxTextAttrBorder& border = tables[0]->GetCell(0, 0)->GetAttributes().GetTextBoxAttr().GetBorder().GetLeft();
        // A border that was never set has no valid width to read, so it is counted as 0 before the
        // comparison.
        EXPECT_EQ(border.IsValid() ? border.GetWidth().GetValue() : 0, c.border)
            << c.options.front().first << "=" << c.options.front().second;
    }

    // "min_width": a narrow table grows to the width, a wide one keeps its own.
    const auto widths = [this](const ReportTagOptions& options)
    {
        m_control->Clear();
        m_control->WriteText(wxS("<tag>"));
        m_control->SetSelection(0, 5);
        grid(2).toRichText(m_control, options);
        auto* paragraph = static_cast<wxRichTextCompositeObject*>(m_control->GetBuffer().GetChildren().GetFirst()->GetData());
        wxRichTextTable* table = nullptr;
        for (wxRichTextObject* child : paragraph->GetChildren())
            if (!table)
                table = dynamic_cast<wxRichTextTable*>(child);
        // The widths are read from the first row, one for each column. Without a table the list
        // stays empty, and the size check on the natural widths catches that before they are
        // indexed.
        std::vector<int> w;
        if (table != nullptr)
            for (int j = 0; j < table->GetColumnCount(); ++j)
                w.push_back(table->GetCell(0, j)->GetAttributes().GetTextBoxAttr().GetWidth().GetValue());
        return w;
    };
    const std::vector<int> natural = widths({});
    ASSERT_EQ(natural.size(), 3u);
    const int naturalTotal = natural[0] + natural[1] + natural[2];
    // If the natural width already reached 500, "min_width" would have nothing to stretch and the
    // checks below would prove nothing.
    ASSERT_LT(naturalTotal, 500);
    const std::vector<int> stretched = widths({{L"min_width", L"500"}});
    // Each of the three column widths is a whole number, so the sum may miss 500 by a pixel for
    // each column.
    EXPECT_NEAR(stretched[0] + stretched[1] + stretched[2], 500, 3);
    EXPECT_GT(stretched[1], natural[1]);
    // Half the natural width is a minimum the table already exceeds, so the widths must come back
    // unchanged and not be scaled down.
    EXPECT_EQ(widths({{L"min_width", std::to_wstring(naturalTotal / 2)}}), natural);

    // The indent text moves the table by its width in the tag's font.
    Veltrin::GridReportTag indented = grid(2);
    indented.setIndent(L"    ");
    m_control->Clear();
    m_control->WriteText(wxS("<tag>"));
    m_control->SetSelection(0, 5);
    wxRichTextAttr style;
    // The style is read while the tag text still stands at position 0. Afterwards that text is
    // gone, and with it the font in which the indent has to be measured.
    m_control->GetStyle(0, style);
    indented.toRichText(m_control, {});
    int blanks = 0;
    int h = 0;
    const wxFont font = style.GetFont();
    m_control->GetTextExtent(wxS("    "), &blanks, &h, nullptr, nullptr, &font);
    // With a width of 0, a table without any indent would pass the comparison below.
    ASSERT_GT(blanks, 0);
    auto* paragraph = static_cast<wxRichTextCompositeObject*>(m_control->GetBuffer().GetChildren().GetFirst()->GetData());
    auto* table = dynamic_cast<wxRichTextTable*>(paragraph->GetChildren().GetFirst()->GetData());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetAttributes().GetTextBoxAttr().GetMargins().GetLeft().GetValue(), blanks);
}

TEST_F(ReportTableTagsRichTextTest, NoColumnsOrARefusedTableWriteWhatTheyCan)
{
    // A grid without columns and one with rows but no columns write nothing.
    ci::ParameterMap noColumns = gridDescriptor();
    noColumns.erase("grid_cols");
    // The first value is empty and the second has three rows, but neither has a column to show.
    // Both must still remove the tag text, which leaves the two blanks that stood around it.
    for (const boost::any& value : {boost::any(), boost::any(gridRows(3))})
    {
        m_control->Clear();
        m_control->WriteText(wxS("A <tag> B"));
        m_control->SetSelection(2, 7);
        Veltrin::GridReportTag(L"", {}, m_units, value, noColumns).toRichText(m_control, {});
        EXPECT_EQ(m_control->GetValue(), wxS("A  B"));
    }

    // The control takes the first table of three and refuses the second: the
    // first stays, without the separating line feed, and nothing dangles.
    auto* refusing = new RefusingControl(m_frame, 1);
    expand(*refusing, grid(12));
    const SavedReport report = save(*refusing, "refused.xml");
    ASSERT_EQ(report.tables.size(), 1u);
    EXPECT_EQ(report.tables[0].rows, 5);
    // The same paragraphs as a grid that fits one table.
    auto* taking = new RefusingControl(m_frame, 5);
    // Four rows and the header fill exactly one table of five lines, well within the five tables
    // allowed. This gives the paragraphs of a grid that was never split, to compare with the
    // refused one.
    expand(*taking, grid(4));
    const SavedReport whole = save(*taking, "whole.xml");
    ASSERT_EQ(whole.tables.size(), 1u);
    EXPECT_EQ(report.texts, whole.texts) << report.all;
    refusing->Destroy();
    taking->Destroy();
}

TEST_F(ReportTableTagsRichTextTest, OneTemplateWithEveryKindOfTag)
{
    // A described map: a 12-row grid, a nested map with a colour entry, a
    // vector of three layers, a plot of two curves and periodic results.
    ci::ParameterMap nestedDescriptor{
        {"bind", std::string("nested")},
        {"name", std::wstring(L"Nested:")},
        {"type", std::string("parameter_map")},
        {"parameter_map", ci::DescriptorList{column("thickness", L"Thickness", "double", L"m"),
                                             column("colour", L"Colour", "color"),
                                             column("label", L"Label", "string")}}};
    ci::ParameterMap mapDescriptor{{"type", std::string("parameter_map")},
                                   {"__tag__", std::wstring(L"m")},
                                   {"parameter_map", ci::DescriptorList{nestedDescriptor}}};
    // "stray" has no entry in the descriptor. The descriptor decides what is written, so this
    // value must not appear in the report.
    ci::ParameterMap nested{{"thickness", 0.25},
                            {"colour", ci::math::vec4<float>(1.0f, 0.0f, 0.0f, 1.0f)},
                            {"label", std::wstring(L"brick")},
                            {"stray", 1.0}};
    const Veltrin::ParameterMapReportTag map(L"", {}, m_units, ci::ParameterMap{{"nested", nested}}, mapDescriptor);

    ci::ParameterMap layerDescriptor{{"type", std::string("parameter_map")},
                                     {"parameter_map", ci::DescriptorList{column("d", L"Thickness", "double", L"m")}}};
    ci::ParameterMap vectorDescriptor{{"type", std::string("parameter_vector")},
                                      {"name", std::wstring(L"Layers")},
                                      {"__tag__", std::wstring(L"v")},
                                      {"parameter_map", layerDescriptor}};
    std::vector<ci::ParameterMap> layers;
    for (const wchar_t* name : {L"Inner", L"Core", L"Outer"})
        layers.push_back({{"name", std::wstring(name)}, {"value", ci::ParameterMap{{"d", 0.1}}}});
    // An element without a name and without a value.
    layers.push_back({});
    const Veltrin::ParameterVectorReportTag vector(L"", {}, m_units, layers, vectorDescriptor);

    const ci::ParameterMap plotValue{
        {"title", std::wstring(L"Curves")},
        {"curves", std::vector<boost::any>{
                       ci::ParameterMap{{"points", std::vector<boost::any>{plotPoint(0, 0), plotPoint(1, 1)}},
                                        {"color", std::string("red")}},
                       ci::ParameterMap{{"points", std::vector<boost::any>{plotPoint(0, 1), plotPoint(1, 0)}},
                                        {"color", std::string("blue")}}}}};
    const Veltrin::PlotReportTag plot(L"", {}, m_units, plotValue, {{"type", std::string("plot")}});
    // A plain number is not a plot description. The tag is still expected to write a framed
    // picture, only without curves.
    const Veltrin::PlotReportTag emptyPlot(L"", {}, m_units, 3.0, {{"type", std::string("plot")}});

    auto results = boost::make_shared<ci::heat_conduction_2d::DynamicLagResults>();
    // The values have more decimals than are shown, so the rounding can be checked: 0.123456
    // becomes 0.1235, 0.54321 becomes 0.5432 and 4.56789 becomes 4.5679.
    results->dynamic_u_modulus = 0.123456;
    results->dynamic_u_attenuation = 0.54321;
    results->y_11_modulus = 4.56789;
    results->period_length = 86400.0;
    // The four result sets stand for the graphs Z11, Z12, Z21 and Z22 in this order, so Z22 needs
    // the fourth.
    for (int k = 0; k < 4; ++k)
    {
        ci::heat_conduction_2d::DynamicLagSubResults sub;
        // The 25 samples include both ends of the period. The last phase is a full turn, so each
        // curve ends at the value where it began.
        for (int i = 0; i <= 24; ++i)
        {
            const double phase = 2.0 * M_PI * i / 24.0;
            sub.in_t_samples.push_back(std::sin(phase));
            sub.ex_t_samples.push_back(std::cos(phase));
            sub.in_qr_samples.push_back(0.5 * std::sin(phase));
            sub.ex_qr_samples.push_back(0.5 * std::cos(phase));
        }
        results->sub_results.push_back(sub);
    }
    const Veltrin::DynamicLagReportTag lag(L"", {}, m_units, results,
                                           {{"type", std::string("hc2d_dynamic_lag_result_dlg")}});

    // The order of these calls fixes the order of the pictures and tables read back, and the
    // indexes used further down depend on it.
    expand(*m_control, grid(12));
    expand(*m_control, map);
    expand(*m_control, vector);
    expand(*m_control, plot);
    expand(*m_control, emptyPlot, {{L"width", L"10"}, {L"height", L"5000"}});
    expand(*m_control, lag);
    expand(*m_control, lag, {{L"width", L"600"}});
    // Z11 is drawn unless it is switched off, and the other graphs only on request. "Yes" with a
    // capital letter does not count as "yes", so Z21 stays out and this call adds two pictures.
    expand(*m_control, lag, {{L"z11_graph", L"no"}, {L"z12_graph", L"yes"}, {L"z21_graph", L"Yes"},
                             {L"z22_graph", L"yes"}});
    // Indexes past the result sets draw white framed pictures.
    const auto few = boost::make_shared<ci::heat_conduction_2d::DynamicLagResults>(*results);
    // "few" is a copy of the results, so shortening it leaves the four sets used by "lag"
    // untouched. With one set left, Z11 has data and Z22 has none.
    few->sub_results.resize(1);
    expand(*m_control, Veltrin::DynamicLagReportTag(L"", {}, m_units, few, {}), {{L"z22_graph", L"yes"}});
    // Not periodic results: nothing, and the tag text is gone.
    expand(*m_control, Veltrin::DynamicLagReportTag(L"", {}, m_units, 1.0, {}));
    expand(*m_control, Veltrin::ParameterMapReportTag(L"", {}, m_units, 1.0, mapDescriptor));

    const SavedReport report = save(*m_control, "all.xml");
    EXPECT_EQ(report.all.find("<tag>"), std::string::npos) << report.all;
    ASSERT_EQ(report.tables.size(), 3u) << "the grid; the lists are no tables";
    // An entry's name is followed by one colon and four blanks, even where the name in the
    // descriptor already ends with a colon, as "Nested:" does. The line feed shows that the nested
    // map's entries start on a new line.
    EXPECT_NE(report.all.find("Nested:    \n"), std::string::npos) << report.all;
    EXPECT_EQ(report.all.find("Nested::"), std::string::npos) << "one \":\" only";
    EXPECT_NE(report.all.find("Thickness:    0.2 m\n"), std::string::npos) << report.all;
    EXPECT_NE(report.all.find("Label:    brick\n"), std::string::npos);
    EXPECT_EQ(report.all.find("Colour:"), std::string::npos) << "colour entries are hidden";
    EXPECT_EQ(report.all.find("stray"), std::string::npos);
    // The last title belongs to the layer without a name and value: the vector's name and the dash
    // are written even though nothing follows them.
    for (const char* title : {"Layers - Inner\n", "Layers - Core\n", "Layers - Outer\n", "Layers - \n"})
        EXPECT_NE(report.all.find(title), std::string::npos) << title;
    EXPECT_NE(report.all.find("Layers - Inner\nThickness:    0.1 m\n"), std::string::npos) << report.all;

    // Plot 500 x 350, the empty plot limited to 64 x 2048; lag Z11 500 x 350
    // and 600 x 350; then Z12 and Z22 only; then Z11 (on by default) and a
    // white Z22.
    const std::vector<std::pair<int, int>> sizes{{500, 350}, {64, 2048}, {500, 350}, {600, 350},
                                                 {500, 350}, {500, 350}, {500, 350}, {500, 350}};
    // The number is checked first because the loop and the checks below index the pictures. It
    // also shows that the tags with values of the wrong type added none.
    ASSERT_EQ(report.pictures.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i)
    {
        EXPECT_EQ(std::make_pair(report.pictures[i].width, report.pictures[i].height), sizes[i]) << i;
        EXPECT_TRUE(framed(report.pictures[i].image)) << i;
    }
    const auto whiteInside = [](const wxImage& image)
    {
        // Starting at 1 leaves out the frame, and only every seventh pixel in each direction is
        // looked at. That is enough to meet curves running across the picture, but a small
        // isolated mark could be missed.
        for (int y = 1; y + 1 < image.GetHeight(); y += 7)
            for (int x = 1; x + 1 < image.GetWidth(); x += 7)
                if (image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 || image.GetBlue(x, y) != 255)
                    return false;
        return true;
    };
    EXPECT_FALSE(whiteInside(report.pictures[0].image)) << "the plot draws its curves";
    // The curves' colours, the lines' edges blended with the white page.
    const auto hasPixel = [](const wxImage& image, int channel)
    {
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
            {
                const int c[3] = {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
                // The wanted channel must be strong and the other two weak. White fails because
                // its other channels are 255, and the grey frame fails because 50 is too dark. For
                // channel 2 the other two are 0 and 1.
                if (c[channel] > 200 && c[(channel + 1) % 3] < 100 && c[(channel + 2) % 3] < 100)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(hasPixel(report.pictures[0].image, 0)) << "the red curve";
    EXPECT_TRUE(hasPixel(report.pictures[0].image, 2)) << "the blue curve";
    // Index 2 is the first periodic chart, 6 is Z11 of the shortened results and 7 is their Z22.
    EXPECT_FALSE(whiteInside(report.pictures[2].image)) << "the chart draws its curves";
    EXPECT_FALSE(whiteInside(report.pictures[6].image));
    EXPECT_TRUE(whiteInside(report.pictures[7].image)) << "no fourth result set";

    // The periodic table follows the pictures with the values at "%.4f".
    const std::size_t table = report.all.find("0.1235");
    ASSERT_NE(table, std::string::npos) << report.all;
    EXPECT_NE(report.all.find("0.5432"), std::string::npos);
    EXPECT_NE(report.all.find("4.5679"), std::string::npos);
}

TEST_F(ReportTableTagsRichTextTest, HeadersAndValuesInTheUSUnitSet)
{
    // Headers name the unit of the current set, cells hold the converted
    // values: 0.5 and 1 degC are 32.9 and 33.8 F; 1.5 W/mK is 0.867
    // Btu ft/(h ft2 F) (1 W/mK = 0.5778). The US conductivity unit is written
    // on two lines.
    m_units->setCurrentUnitsSet(L"US");
    ci::ParameterMap conductivity = column("l", L"Conductivity", "double", L"W/mK");
    // The default format with one decimal would show 0.9 for 1.5 x 0.5778 = 0.8667. Three decimals
    // give 0.867, which shows that the value was really converted.
    conductivity["format"] = std::wstring(L"%.3f");
    ci::ParameterMap descriptor = gridDescriptor();
    descriptor["grid_cols"] = ci::DescriptorList{column("name", L"Name", "string"),
                                                 column("t", L"Temperature", "double", L"\u00b0C"), conductivity};
    std::vector<ci::ParameterMap> rows = gridRows(2);
    // gridRows does not know the column "l", so its value is added to each row before the tag is
    // built.
    for (ci::ParameterMap& row : rows)
        row["l"] = 1.5;
    expand(*m_control, Veltrin::GridReportTag(L"", {}, m_units, rows, descriptor));
    const SavedReport report = save(*m_control, "us.xml");
    ASSERT_EQ(report.tables.size(), 1u);
    const Table& table = report.tables[0];
    ASSERT_EQ(table.rows, 3);
    // The conductivity heading is compared as one string although it is written on two lines,
    // because cellText joins the parts.
    EXPECT_EQ(table.texts[0],
              (std::vector<std::string>{"Name", "Temperature [\u00b0F]", "Conductivity [Btu*ft/(h*ft\u00b2*\u00b0F)]"}));
    // The temperatures are converted with their offset: 0.5 x 1.8 + 32 = 32.9, and 1 x 1.8 + 32 =
    // 33.8 in the next row.
    EXPECT_EQ(table.texts[1], (std::vector<std::string>{"R1", "32.9", "0.867"}));
    EXPECT_EQ(table.texts[2], (std::vector<std::string>{"R2", "33.8", "0.867"}));
}

TEST_F(ReportTableTagsRichTextTest, AGridTwoMapsDeepIsIndentedByFourBlanks)
{
    // The tag's map holds "Wall", a map that holds the grid "Layers"; an
    // entry after "Wall" follows on its own line.
    ci::ParameterMap layers = gridDescriptor();
    layers["bind"] = std::string("layers");
    layers["name"] = std::wstring(L"Layers");
    ci::ParameterMap wall{{"bind", std::string("wall")},
                          {"name", std::wstring(L"Wall")},
                          {"type", std::string("parameter_map")},
                          {"parameter_map", ci::DescriptorList{layers}}};
    const ci::ParameterMap descriptor{
        {"type", std::string("parameter_map")},
        {"parameter_map", ci::DescriptorList{wall, column("note", L"Note", "string")}}};
    // The value mirrors the descriptor level by level. Each bind name is looked up in the map of
    // its own level, so "layers" has to lie inside "wall" while "note" lies beside it.
    const ci::ParameterMap value{{"wall", ci::ParameterMap{{"layers", gridRows(2)}}},
                                 {"note", std::wstring(L"after")}};
    m_control->Clear();
    m_control->WriteText(wxS("<tag>"));
    // The steps of expand are written out here because the style has to be read between selecting
    // the tag text and replacing it.
    m_control->SetSelection(0, 5);
    wxRichTextAttr style;
    m_control->GetStyle(0, style);
    Veltrin::ParameterMapReportTag(L"", {}, m_units, value, descriptor).toRichText(m_control, {});

    int blanks = 0;
    int h = 0;
    const wxFont font = style.GetFont();
    m_control->GetTextExtent(wxS("    "), &blanks, &h, nullptr, nullptr, &font);
    ASSERT_GT(blanks, 0);
    std::vector<wxRichTextTable*> tables;
    for (wxRichTextObject* paragraph : m_control->GetBuffer().GetChildren())
        for (wxRichTextObject* child : static_cast<wxRichTextCompositeObject*>(paragraph)->GetChildren())
            if (auto* table = dynamic_cast<wxRichTextTable*>(child))
                tables.push_back(table);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->GetRowCount(), 3);
    // The grid lies two levels down, in "Wall" and there in "Layers", and 2 x 2 blanks give the
    // width of the four measured above.
    EXPECT_EQ(tables[0]->GetAttributes().GetTextBoxAttr().GetMargins().GetLeft().GetValue(), blanks)
        << "two blanks for each level";

    // The names stay at the margin; the grid is followed by an empty line.
    const SavedReport report = save(*m_control, "nested.xml");
    ASSERT_EQ(report.tables.size(), 1u);
    EXPECT_EQ(report.tables[0].texts[1], (std::vector<std::string>{"R1", "0.5", ""}));
    // Five is the least possible: "Wall", "Layers", the table's paragraph, one empty line and the
    // note.
    ASSERT_GE(report.texts.size(), 5u) << report.all;
    EXPECT_EQ(report.texts[0], "Wall:    ");
    EXPECT_EQ(report.texts[1], "Layers:    ");
    // The table's paragraph, at least one empty line, then the next entry.
    const auto note = std::find(report.texts.begin(), report.texts.end(), "Note:    after");
    // The iterator has to point at an entry before it is used for the distance and as the end of
    // the range below.
    ASSERT_NE(note, report.texts.end()) << report.all;
    EXPECT_GE(note - report.texts.begin(), 4);
    // The range starts after the two names. The table's paragraph counts as empty here because its
    // cells are kept in "tables" and add nothing to the line.
    EXPECT_TRUE(std::all_of(report.texts.begin() + 2, note, [](const std::string& t) { return t.empty(); }))
        << report.all;
}

TEST_F(ReportTableTagsRichTextTest, ListsStartWhereTheTagTextWas)
{
    // A map and a vector replacing a tag in the middle of a line: the text
    // before the tag stays as it was, the list follows it.
    const ci::ParameterMap mapDescriptor{{"type", std::string("parameter_map")},
                                         {"parameter_map", ci::DescriptorList{column("note", L"Note", "string")}}};
    const Veltrin::ParameterMapReportTag map(L"", {}, m_units, ci::ParameterMap{{"note", std::wstring(L"n")}},
                                             mapDescriptor);
    const ci::ParameterMap vectorDescriptor{
        {"type", std::string("parameter_vector")},
        {"name", std::wstring(L"Layers")},
        {"parameter_map", ci::ParameterMap{{"type", std::string("parameter_map")},
                                           {"parameter_map", ci::DescriptorList{column("note", L"Note", "string")}}}}};
    const Veltrin::ParameterVectorReportTag vector(
        L"", {}, m_units,
        std::vector<ci::ParameterMap>{{{"name", std::wstring(L"Inner")},
                                       {"value", ci::ParameterMap{{"note", std::wstring(L"v")}}}}},
        vectorDescriptor);
    // The case only points to its tag. Both tags are local to the test and outlive the loop.
    struct Case
    {
        const Veltrin::ReportTag* tag;
        const wchar_t* written;
    };
    // The map writes a single line and ends it. The vector writes its title, puts the entries on
    // the lines below and closes the element with an empty line, hence the two line feeds at its
    // end.
    for (const Case& c : {Case{&map, L"x Note:    n\n"}, Case{&vector, L"x Layers - Inner\nNote:    v\n\n"}})
    {
        m_control->Clear();
        m_control->WriteText(wxS("x <tag>"));
        // Positions 2 to 7 hold the tag text. The "x " before it must still begin the line, so a
        // list that opened a new paragraph first would fail the comparison.
        m_control->SetSelection(2, 7);
        c.tag->toRichText(m_control, {});
        EXPECT_EQ(m_control->GetValue().ToStdWstring(), std::wstring(c.written));
    }
}

} // namespace
