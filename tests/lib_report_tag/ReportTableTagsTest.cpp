// The table, list and picture tags without a display: grid options and
// columns, cell texts, the geometry with a measure of the test's own, list
// labels and titles, picture sizes and option descriptors.

#include "DynamicLagReportTag.h"
#include "GridReportTag.h"
#include "ParameterMapReportTag.h"
#include "ParameterVectorReportTag.h"
#include "PlotReportTag.h"
#include "ReportTagTestSupport.h"

#include "math/vec4.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using Veltrin::GridReportTag;
using Veltrin::ReportTagOptions;

// Builds one column descriptor. The unit key is left out, not stored empty, when there is no unit,
// and a format is set for doubles alone: with one decimal 0.5 prints as "0.5" and 1.0 as "1.0",
// which the cell tests rely on.
ci::ParameterMap column(const std::string& bind, const std::wstring& name, const std::string& type,
                        const std::wstring& unit = L"")
{
    ci::ParameterMap c;
    c["bind"] = bind;
    c["name"] = name;
    c["type"] = type;
    if (!unit.empty())
        c["unit"] = unit;
    if (type == "double")
        c["format"] = std::wstring(L"%.1f");
    return c;
}

// Describes three columns that differ in what they show: plain text, a number with a unit, and a
// colour that yields no text. The layout is normal unless control_type is present.
ci::ParameterMap gridDescriptor(bool inverted = false)
{
    ci::ParameterMap d;
    d["type"] = std::string("grid");
    d["__tag__"] = std::wstring(L"g");
    d["grid_cols"] = ci::DescriptorList{column("name", L"Name", "string"),
                                        column("t", L"Temperature", "double", L"\u00b0C"),
                                        column("c", L"Colour", "color")};
    if (inverted)
        d["control_type"] = std::string("inverted_grid");
    return d;
}

// Rows are numbered from 1 and carry their number in the name, so a test can tell which rows it
// got: the third row is R3 with t = 1.5.
std::vector<ci::ParameterMap> rows(int n)
{
    std::vector<ci::ParameterMap> list;
    for (int i = 1; i <= n; ++i)
        list.push_back({{"name", std::wstring(L"R") + std::to_wstring(i)},
                        {"t", 0.5 * i},
                        {"c", ci::math::vec4<float>(1.0f, 0.5f, 0.0f, 1.0f)}});
    return list;
}

// The unit set is chosen explicitly, because the tests expect temperatures in degrees Celsius with
// their values unconverted.
boost::shared_ptr<ci::UnitsManager> siUnits()
{
    auto units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(L"SI");
    return units;
}

GridReportTag grid(int n, bool inverted = false)
{
    return GridReportTag(L"", {}, siUnits(), rows(n), gridDescriptor(inverted));
}

// Keeps order and duplicates, so comparing the result checks the order of the columns as well as
// their choice.
std::vector<std::string> bindsOf(const std::vector<ci::ParameterMap>& columns)
{
    std::vector<std::string> binds;
    for (const auto& c : columns)
        binds.push_back(ci::descriptorText(c, "bind"));
    return binds;
}

TEST(GridReportTagTest, OptionsChooseColumnsAndLimits)
{
    using Binds = std::vector<std::string>;
    // The cases are filled by position, so the order of these members must match the order of the
    // values in the table below.
    struct Case
    {
        ReportTagOptions options;
        Binds columns;
        int border, minWidth, startRow, endRow;
    };
    const Binds all{"name", "t", "c"};
    // Without options the result is all columns, border 1, minimum width -1 for none, and rows 0
    // to 10000. Numbers out of range are moved to the nearest limit: border 25 becomes 10 and -3
    // becomes 0. Text that is no number, is empty or overflows leaves the value as it was, so "+4"
    // followed by "4x" stays 4. Option names are case sensitive, as "Border" shows.
    const Case cases[] = {
        {{}, all, 1, -1, 0, 10000},
        // Bare column options in their own order; a column named twice shows twice.
        {{{L"", L"t"}, {L"", L"name"}}, {"t", "name"}, 1, -1, 0, 10000},
        {{{L"", L"t"}, {L"", L"t"}}, {"t", "t"}, 1, -1, 0, 10000},
        // An unknown option selects nothing: all columns.
        {{{L"", L"nothing"}}, all, 1, -1, 0, 10000},
        // A named option is matched by its value, not its name.
        {{{L"t", L"1"}}, all, 1, -1, 0, 10000},
        {{{L"x", L"c"}}, {"c"}, 1, -1, 0, 10000},
        {{{L"border", L"0"}}, all, 0, -1, 0, 10000},
        {{{L"border", L"25"}}, all, 10, -1, 0, 10000},
        {{{L"border", L"-3"}}, all, 0, -1, 0, 10000},
        {{{L"border", L"x"}}, all, 1, -1, 0, 10000},
        {{{L"border", L""}}, all, 1, -1, 0, 10000},
        {{{L"border", L"99999999999"}}, all, 1, -1, 0, 10000},
        {{{L"border", L"+4"}, {L"border", L"4x"}}, all, 4, -1, 0, 10000},
        {{{L"Border", L"4"}}, all, 1, -1, 0, 10000},
        {{{L"min_width", L"500"}}, all, 1, 500, 0, 10000},
        {{{L"min_width", L"-5"}}, all, 1, 1, 0, 10000},
        {{{L"start_r", L"3"}, {L"end_r", L"4"}}, all, 1, -1, 3, 4},
        {{{L"start_r", L"0"}, {L"end_r", L"0"}}, all, 1, -1, 1, 1},
    };
    const GridReportTag tag = grid(3);
    for (const Case& c : cases)
    {
        // A fresh info for each case keeps one case's results from hiding a value the next call
        // fails to set.
        Veltrin::GridInfo info;
        tag.getGridInfo(c.options, info);
        // The failure message names the first option alone. Narrowing it character by character is
        // enough, as the options in the table are plain ASCII.
        const std::wstring text = c.options.empty() ? L"" : c.options.front().first + L"=" + c.options.front().second;
        EXPECT_EQ(bindsOf(info.columns), c.columns) << std::string(text.begin(), text.end());
        EXPECT_EQ(info.border, c.border) << std::string(text.begin(), text.end());
        EXPECT_EQ(info.minWidth, c.minWidth) << std::string(text.begin(), text.end());
        EXPECT_EQ(info.startRow, c.startRow) << std::string(text.begin(), text.end());
        EXPECT_EQ(info.endRow, c.endRow) << std::string(text.begin(), text.end());
    }
}

TEST(GridReportTagTest, RowRanges)
{
    const GridReportTag tag = grid(6);
    struct Case
    {
        // first is the number expected in the name of the first returned row; it is not looked at
        // when count is 0.
        int start, end, count, first;
    };
    // Rows s to e counted from 1; 0 counts as 1 through the option limit.
    for (const Case& c : {Case{3, 4, 2, 3}, Case{5, 2, 0, 0}, Case{1, 1, 1, 1}, Case{4, 4, 1, 4},
                          Case{0, 10000, 6, 1}, Case{5, 10000, 2, 5}, Case{7, 9, 0, 0}})
    {
        // Both ends are inclusive and are cut to the rows that exist: of six rows, 5 to 10000
        // gives R5 and R6. A reversed range such as 5 to 2, or one past the end such as 7 to 9, is
        // empty.
        const ci::ParameterMapVector range = tag.rowsInRange(c.start, c.end);
        // This has to stop the test on a mismatch, because the first element is read next.
        ASSERT_EQ(range.size(), c.count) << c.start << ".." << c.end;
        if (c.count > 0)
        {
            std::wstring name;
            ci::get_param("name", range[0], name);
            EXPECT_EQ(name, L"R" + std::to_wstring(c.first));
        }
    }
}

TEST(GridReportTagTest, CellTextsInBothLayouts)
{
    const GridReportTag normal = grid(2);
    Veltrin::GridInfo info;
    // The columns chosen here are used again for the inverted tag and for the special cases below,
    // so that the layouts differ by the tag alone.
    normal.getGridInfo({}, info);
    Veltrin::GridCells cells;
    normal.generateStringGrid(info.columns, ci::ParameterMapVector(normal.getValue()), cells);
    const Veltrin::GridCells expected{{wxS("Name"), wxString(L"Temperature [\u00b0C]"), wxS("Colour")},
                                      {wxS("R1"), wxS("0.5"), wxS("")},
                                      {wxS("R2"), wxS("1.0"), wxS("")}};
    EXPECT_EQ(cells, expected) << "cells carry no unit; colours no text";

    const GridReportTag inverted = grid(2, true);
    // cells still holds the normal grid, so this also checks that the call replaces the old
    // content. The inverted grid has one line per column, its heading first and then one cell per
    // row: three lines of three cells.
    inverted.generateStringGrid(info.columns, ci::ParameterMapVector(inverted.getValue()), cells);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0], (std::vector<wxString>{wxS("Name"), wxS("R1"), wxS("R2")}));
    EXPECT_EQ(cells[1][0], wxString(L"Temperature [\u00b0C]"));

    // No rows: not even a header. A row without a value gives an empty cell.
    normal.generateStringGrid(info.columns, ci::ParameterMapVector(), cells);
    EXPECT_TRUE(cells.empty());
    const std::vector<ci::ParameterMap> partial{{{"name", std::wstring(L"only")}}};
    normal.generateStringGrid(info.columns, ci::ParameterMapVector(partial), cells);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1], (std::vector<wxString>{wxS("only"), wxS(""), wxS("")}));
    // The grid has no one-line text.
    wxString text = wxS("x");
    // The text starts as "x", so an empty result proves that getText cleared it and did not merely
    // leave it alone.
    normal.getText(text, {});
    EXPECT_TRUE(text.empty());
}

TEST(GridReportTagTest, ColourComponentsAreClampedToBytes)
{
    struct Case
    {
        float component;
        int byte;
    };
    // The scaled value is cut, not rounded: 0.5 * 255 = 127.5 gives 127. NaN has its own case
    // because every ordered comparison with it is false, so a plain range check may let it
    // through; here it must give 0, while infinity gives 255.
    for (const Case& c : {Case{1.0f, 255}, Case{0.5f, 127}, Case{0.0f, 0}, Case{2.0f, 255}, Case{-1.0f, 0},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0},
                          Case{std::numeric_limits<float>::infinity(), 255}})
        EXPECT_EQ(static_cast<int>(Veltrin::reportColourByte(c.component)), c.byte) << c.component;
}

// Every character 10 pixels wide and 12 high.
void fakeMeasure(const wxString& text, float& w, float& h)
{
    // The width is that of the longest line, and a line break starts the count again: "a\nb" is 10
    // wide, not 30. The height stays 12 whatever the number of lines, so a row of double height
    // below is the work of getGridGeometry.
    std::size_t longest = 0;
    std::size_t line = 0;
    for (const wxUniChar c : text)
    {
        line = c == '\n' ? 0 : line + 1;
        longest = std::max(longest, line);
    }
    w = 10.0f * static_cast<float>(longest);
    h = 12.0f;
}

TEST(GridReportTagTest, GeometryAndItsStretch)
{
    const Veltrin::GridCells cells{{wxS("ab"), wxS("abcd")}, {wxS("a\nb"), wxS("")}};
    Veltrin::GridGeometry g;
    // Padding 0: a tenth more than the widest text. Two lines count twice.
    Veltrin::GridReportTag::getGridGeometry(cells, -1.0f, -1.0f, fakeMeasure, 0.0f, g);
    // The widest texts are "ab" with 20 and "abcd" with 40, and a tenth more gives 22 and 44. The
    // second row is 2 * 12 = 24 high because of its line break.
    EXPECT_EQ(g.columnWidths, (std::vector<float>{22.0f, 44.0f}));
    EXPECT_EQ(g.rowHeights, (std::vector<float>{12.0f, 24.0f}));
    // Padding 2: the larger of a tenth and twice the padding.
    Veltrin::GridReportTag::getGridGeometry(cells, -1.0f, -1.0f, fakeMeasure, 2.0f, g);
    // Twice the padding is 4. For the first column this beats a tenth of 20, so 20 + 4 = 24; for
    // the second a tenth of 40 is also 4, so it stays at 44.
    EXPECT_EQ(g.columnWidths, (std::vector<float>{24.0f, 44.0f}));

    // A minimum width stretches in proportion and totals exactly.
    Veltrin::GridReportTag::getGridGeometry(cells, 500.0f, -1.0f, fakeMeasure, 0.0f, g);
    // The natural total is 22 + 44 = 66, so both columns grow by 500 / 66 to about 166.7 and
    // 333.3. The ratio of 2 between them is kept.
    EXPECT_FLOAT_EQ(g.columnWidths[0] + g.columnWidths[1], 500.0f);
    EXPECT_NEAR(g.columnWidths[1] / g.columnWidths[0], 2.0f, 1e-4f);
    // A wider table keeps its widths.
    Veltrin::GridReportTag::getGridGeometry(cells, 60.0f, -1.0f, fakeMeasure, 0.0f, g);
    // The natural total of 66 already exceeds the minimum of 60, and a minimum does not shrink
    // anything.
    EXPECT_EQ(g.columnWidths, (std::vector<float>{22.0f, 44.0f}));
    // A minimum height moves each text down by half of its row's share.
    Veltrin::GridReportTag::getGridGeometry(cells, -1.0f, 72.0f, fakeMeasure, 0.0f, g);
    // The natural height is 12 + 24 = 36, so 72 doubles both rows. The rows gain 12 and 24, and
    // half of that, 6 and 12, is the offset that centres the text.
    EXPECT_EQ(g.rowHeights, (std::vector<float>{24.0f, 48.0f}));
    EXPECT_EQ(g.rowOffsets, (std::vector<float>{6.0f, 12.0f}));
    // Nothing to stretch without widths.
    Veltrin::GridReportTag::getGridGeometry({{wxS(""), wxS("")}}, 100.0f, -1.0f, fakeMeasure, 0.0f, g);
    // The natural total is 0 here, so a stretch factor of 100 / 0 must not reach the widths.
    EXPECT_EQ(g.columnWidths, (std::vector<float>{0.0f, 0.0f}));
}

TEST(GridReportTagTest, OptionDescriptors)
{
    ci::DescriptorList options;
    grid(1).getOptionsParamDescriptors(options, true);
    // The list is start_r, end_r and then one switch per column, so 2 + 3 = 5; index 3 is the
    // column t and index 4 the column c.
    ASSERT_EQ(options.size(), 5u);
    EXPECT_EQ(ci::descriptorText(options[0], "bind"), "start_r");
    // The same limit as the endRow a grid gets without options.
    EXPECT_EQ(boost::any_cast<int>(options[1].at("default")), 10000);
    EXPECT_EQ(ci::descriptorText(options[3], "bind"), "t");
    EXPECT_EQ(boost::any_cast<std::wstring>(options[3].at("name")), L"Temperature");
    EXPECT_TRUE(boost::any_cast<bool>(options[4].at("default")));
}

TEST(ParameterMapReportTagTest, Labels)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* label;
    };
    // A colon is added unless the name already ends in one, and four spaces follow in both cases.
    // Without a name the label is empty, with neither colon nor spaces.
    for (const Case& c : {Case{L"Temperature", L"Temperature:    "}, Case{L"Temperature:", L"Temperature:    "},
                          Case{L"", L""}})
    {
        ci::ParameterMap d;
        // For the empty case the key is left out altogether, so the lookup of a missing name is
        // what gets tested.
        if (*c.name != L'\0')
            d["name"] = std::wstring(c.name);
        std::wstring label;
        Veltrin::ParameterMapReportTag::getSubDescriptorName(d, label);
        EXPECT_EQ(label, c.label) << c.name;
    }
}

TEST(ParameterVectorReportTagTest, Titles)
{
    ci::ParameterMap d;
    d["type"] = std::string("parameter_vector");
    d["name"] = std::wstring(L"Layers");
    const Veltrin::ParameterVectorReportTag named(L"", {}, nullptr, boost::any(), d);
    // The title joins the list's own name and the element's name. An element without a name still
    // gets the separator, whereas a list without a name drops it.
    EXPECT_EQ(named.elementTitle({{"name", std::wstring(L"Inner")}}), L"Layers - Inner");
    EXPECT_EQ(named.elementTitle({}), L"Layers - ");
    d.erase("name");
    const Veltrin::ParameterVectorReportTag anonymous(L"", {}, nullptr, boost::any(), d);
    EXPECT_EQ(anonymous.elementTitle({{"name", std::wstring(L"Inner")}}), L"Inner");
}

TEST(PlotReportTagTest, PictureSizes)
{
    const Veltrin::PlotReportTag tag(L"", {}, nullptr, boost::any(), report_tag_test::descriptor("plot", L"p"));
    struct Case
    {
        ReportTagOptions options;
        float width, height;
    };
    // The defaults are 500 by 350 and the limits 64 to 2048 for the cases shown. Unreadable
    // numbers are skipped: " 700" with its leading blank does not count, so the 600 before it
    // stands.
    for (const Case& c : {Case{{}, 500, 350}, Case{{{L"width", L"10"}}, 64, 350},
                          Case{{{L"height", L"5000"}}, 500, 2048}, Case{{{L"width", L"abc"}}, 500, 350},
                          Case{{{L"width", L"600"}, {L"width", L" 700"}}, 600, 350},
                          Case{{{L"Width", L"600"}}, 500, 350}})
    {
        // Starting from 1 makes a size that was not written show up as a mismatch.
        float w = 1.0f;
        float h = 1.0f;
        tag.getRenderSize(c.options, Veltrin::ReportTagFont(), 1.0, 0.0f, 0.0f, w, h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        // The scale is applied after the limits: a width of 10 is first raised to 64 and then
        // doubled to 128. Scaling first would give 20 and end at 64.
        tag.getRenderSize(c.options, Veltrin::ReportTagFont(), 2.0, 0.0f, 0.0f, w, h);
        EXPECT_EQ(w, 2 * c.width);
    }
}

TEST(DynamicLagReportTagTest, OptionsAndTheResultsDescriptor)
{
    const Veltrin::DynamicLagReportTag tag(L"", {}, nullptr, boost::any(),
                                           report_tag_test::descriptor("hc2d_dynamic_lag_result_dlg", L"lag"));
    ci::DescriptorList options;
    tag.getOptionsParamDescriptors(options, false);
    ASSERT_EQ(options.size(), 6u);
    // The options from index 2 on are switches whose default is the text "no", not a bool, hence
    // descriptorText in place of any_cast.
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(ci::descriptorText(options[static_cast<std::size_t>(i)], "default"), "no");
    EXPECT_EQ(boost::any_cast<int>(options[0].at("max")), 1000);
    const ci::ParameterMap results = Veltrin::DynamicLagReportTag::getResultsDescriptor();
    EXPECT_EQ(ci::descriptorText(results, "type"), "parameter_map");
    // Without results there is no table to draw.
    EXPECT_FALSE(tag.initCache());
    // The odd starting values show that getRenderSize leaves its outputs untouched when the tag
    // holds no results.
    float w = 7.0f;
    float h = 8.0f;
    tag.getRenderSize({}, Veltrin::ReportTagFont(), 1.0, 0.0f, 0.0f, w, h);
    EXPECT_EQ(w, 7.0f);
    EXPECT_EQ(h, 8.0f);
}

} // namespace
