// The rules of the result tables without a window: what a cell shows, the
// header's lines, the order of a header click, the minimum size of a filled
// table and the stretching table's column widths.

#include "wxTorviParamsPanel/ParamDescriptorGUI/GridRules.h"

#include "math/vec4.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterMap.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <wx/translation.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace grid_rules_test
{

using ci::ParameterMap;
using namespace TorviKastelworksWidgets;

// Checks the free functions behind the result tables without opening a window. Most tests are
// tables of cases run through one function: a cell's text or colour, a header, a row order, a
// minimum size or a set of column widths. The sort gets a second test with a long random column,
// since a comparison that is inconsistent for a few mixed cells can pass short lists. The column
// helper binds to the key "v", so the rows here hold their value under that key.
ParameterMap column(const char* type, ParameterMap extra = {})
{
    // Type and bind are set after the extras are taken over, so a case can add a format, unit,
    // default or choices but can't change these two.
    extra["type"] = std::string(type);
    extra["bind"] = std::string("v");
    return extra;
}

// Each case is one column, one row and the text expected. A value that is missing or of another
// type falls back to the column's default, and a number without a format gives an empty text.
TEST(GridRules, EachColumnTypeShowsItsCellText)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ParameterMap twoDecimals{{"format", std::wstring(L"%.2f")}};
    // Shown text first, stored value second: a row with "out" shows "Outside".
    const ci::ChoiceList choices{{L"Inside", "in"}, {L"Outside", "out"}};
    struct Case
    {
        const char* what;
        ParameterMap column;
        ParameterMap row;
        wxString text;
    };
    // The limits are tested per type: NaN and the largest value show "-" for float and double
    // alike, and for float the lowest value too. A double in a float column is accepted, so 0.5
    // shows as "0.50" and not as the default.
    const std::vector<Case> cases = {
        {"string, wide", column("string"), {{"v", std::wstring(L"Brick")}}, "Brick"},
        {"string, UTF-8", column("string"), {{"v", std::string("\xce\xbb")}}, wxString::FromUTF8("\xce\xbb")},
        {"string missing: the default", column("string", {{"default", std::wstring(L"none")}}), {}, "none"},
        {"int", column("int"), {{"v", 42}}, "42"},
        {"negative int", column("int"), {{"v", -7}}, "-7"},
        {"int of another type: the default", column("int", {{"default", 3}}), {{"v", std::string("x")}}, "3"},
        {"bool true", column("bool"), {{"v", true}}, wxGetTranslation("yes")},
        {"bool false", column("bool"), {{"v", false}}, wxGetTranslation("no")},
        {"choice", column("choice", {{"choices", choices}}), {{"v", std::string("out")}}, "Outside"},
        {"choice without a match", column("choice", {{"choices", choices}}), {{"v", std::string("up")}}, "-"},
        {"choice without choices", column("choice"), {{"v", std::string("in")}}, "-"},
        {"float with format", column("float", twoDecimals), {{"v", 1.256f}}, "1.26"},
        {"float from a double value", column("float", twoDecimals), {{"v", 0.5}}, "0.50"},
        {"float NaN", column("float", twoDecimals), {{"v", std::numeric_limits<float>::quiet_NaN()}}, "-"},
        {"float largest", column("float", twoDecimals), {{"v", std::numeric_limits<float>::max()}}, "-"},
        {"float lowest", column("float", twoDecimals), {{"v", -std::numeric_limits<float>::max()}}, "-"},
        {"float without format", column("float"), {{"v", 1.5f}}, ""},
        {"double with format",
         column("double", {{"format", std::wstring(L"%.3e")}}),
         {{"v", 12346.0}},
         "1.235e+04"},
        {"double NaN", column("double", twoDecimals), {{"v", nan}}, "-"},
        {"double largest", column("double", twoDecimals), {{"v", std::numeric_limits<double>::max()}}, "-"},
        {"double without format", column("double"), {{"v", 2.0}}, ""},
        {"double missing: the default",
         column("double", {{"format", std::wstring(L"%.1f")}, {"default", 7.0}}),
         {},
         "7.0"},
        // A format that reads memory never passed is refused; two decimals instead.
        {"refused format %s", column("double", {{"format", std::wstring(L"%s")}}), {{"v", 2.5}}, "2.50"},
        {"refused format %n", column("double", {{"format", std::wstring(L"x%n")}}), {{"v", 2.5}}, "2.50"},
        {"refused two conversions",
         column("double", {{"format", std::wstring(L"%f %f")}}),
         {{"v", 2.5}},
         "2.50"},
        {"image stays empty", column("image"), {{"v", 1}}, ""},
        {"unknown type", column("matrix"), {{"v", 1}}, ""},
    };
    for (const Case& c : cases)
    {
        // Names the case in a failure message; without it a failing row of the table would be hard
        // to find.
        SCOPED_TRACE(c.what);
        // No units manager here, so the numbers are formatted as stored. Conversion has its own
        // test.
        const GridCell cell = gridCell(c.row, c.column, nullptr);
        EXPECT_EQ(cell.text, c.text);
        // Only colour columns may set a background. The flag tells the caller whether the colour
        // of the cell has any meaning.
        EXPECT_FALSE(cell.hasColour);
    }
}

// The value in the row isn't changed; only the text follows the unit set. The same row and column
// are asked again after each switch, so an answer kept from the earlier set would be noticed.
TEST(GridRules, NumbersWithAUnitShowInTheCurrentUnitSet)
{
    auto units = boost::make_shared<ci::UnitsManager>();
    const ParameterMap conductivity =
        column("double", {{"format", std::wstring(L"%.4f")}, {"unit", std::wstring(L"W/mK")}});
    const ParameterMap row{{"v", 1.0}};
    units->setCurrentUnitsSet(L"SI");
    EXPECT_EQ(gridCell(row, conductivity, units).text, "1.0000");
    // 1 W/(m K) = 0.5779 Btu ft/(h ft2 F).
    units->setCurrentUnitsSet(L"US");
    EXPECT_EQ(gridCell(row, conductivity, units).text, "0.5778");
    // Float columns go through the same conversion as double ones, and at four decimals the lower
    // precision doesn't show.
    const ParameterMap floatColumn =
        column("float", {{"format", std::wstring(L"%.4f")}, {"unit", std::wstring(L"W/mK")}});
    EXPECT_EQ(gridCell(ParameterMap{{"v", 1.0f}}, floatColumn, units).text, "0.5778");
    // Without a units manager the stored value shows.
    EXPECT_EQ(gridCell(row, conductivity, nullptr).text, "1.0000");
}

// A colour cell has a background and no text. The components are scaled by 255 and cut to whole
// numbers, and the alpha of the value is ignored.
TEST(GridRules, ColourCellsGiveTheirBackgroundTruncatedToEightBits)
{
    // The default is blue, a colour no valid case expects, so a wrong fallback can't be mistaken
    // for a right result.
    const ParameterMap colours = column("color", {{"default", ci::math::vec4<float>(0, 0, 1, 1)}});
    struct Case
    {
        const char* what;
        ParameterMap row;
        wxColour colour;
    };
    // 0.999 gives 254.7 and so 254, and 0.1 gives 25.5 and so 25. A component of 2.0 gives 510, of
    // which the low eight bits are 254.
    const std::vector<Case> cases = {
        {"red", {{"v", ci::math::vec4<float>(1, 0, 0, 0.2f)}}, wxColour(255, 0, 0)},
        {"truncated", {{"v", ci::math::vec4<float>(0.5f, 0.999f, 0.1f, 1)}}, wxColour(127, 254, 25)},
        {"above one wraps", {{"v", ci::math::vec4<float>(2.0f, 0, 0, 1)}}, wxColour(254, 0, 0)},
        {"missing: the default", {}, wxColour(0, 0, 255)},
        {"another type: the default", {{"v", 3}}, wxColour(0, 0, 255)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const GridCell cell = gridCell(c.row, colours, nullptr);
        EXPECT_TRUE(cell.hasColour);
        EXPECT_EQ(cell.colour, c.colour);
        // The first case has an alpha of 0.2 and must still come out opaque.
        EXPECT_EQ(cell.colour.Alpha(), wxALPHA_OPAQUE);
        EXPECT_TRUE(cell.text.empty());
    }
}

// The header text and its line count are checked together, because the height of the header row
// follows from the count.
TEST(GridRules, HeaderBreaksAtTheFirstBlankAndAddsTheUnit)
{
    struct Case
    {
        std::wstring name;
        std::wstring unit;
        wxString header;
        int lines;
    };
    // The count is the number of line breaks plus one, so even an empty header has one line. A
    // unit adds a line of its own, also when the name has no blank: "Thickness" with "m" takes
    // two.
    const std::vector<Case> cases = {
        {L"Thermal conductivity", L"W/mK", "Thermal\nconductivity\n[W/mK]", 3},
        {L"Vapour diffusion resistance", L"", "Vapour\ndiffusion resistance", 2},
        {L"ID", L"", "ID", 1},
        {L"Thickness", L"m", "Thickness\n[m]", 2},
        {L"", L"", "", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.header.utf8_str().data());
        const wxString header = gridHeaderText(c.name, c.unit);
        // The unit text passes through as given. Turning it into the current unit set is left to
        // the caller.
        EXPECT_EQ(header, c.header);
        EXPECT_EQ(gridHeaderLines(header), c.lines);
    }
}

std::vector<wxString> texts(std::initializer_list<const char*> items)
{
    std::vector<wxString> out;
    for (const char* item : items)
        out.emplace_back(item);
    return out;
}

// Turns an order into the column as the user sees it: order[k] is the table row shown at place k.
// An order of 2, 0, 1 lists the third cell first.
std::vector<wxString> shown(const std::vector<wxString>& column, const std::vector<int>& order)
{
    std::vector<wxString> out;
    for (int k : order)
        out.push_back(column[static_cast<size_t>(k)]);
    return out;
}

// The expected lists hold table row indices, not ranks. For "10", "9", "100", "-1.5" ascending the
// answer is 3, 1, 0, 2, as -1.5 is in row 3 and 9 in row 1.
TEST(GridRules, RowOrderPutsNumbersFirstAndKeepsEqualRowsInTableOrder)
{
    struct Case
    {
        const char* what;
        std::vector<wxString> column;
        bool ascending;
        std::vector<int> order;
    };
    // Equality follows the comparison, not the spelling: "1" and "1.0" are the same number and
    // stay in table order. Descending isn't the ascending list reversed, as equal cells keep their
    // order there too: "x" in rows 3 and 4 gives 3, 4 in both directions. "nan" goes to the texts
    // because NaN compares false with everything and would break the order, while "-inf" is an
    // ordinary number.
    const std::vector<Case> cases = {
        {"numbers compare as numbers", texts({"10", "9", "100", "-1.5"}), true, {3, 1, 0, 2}},
        {"descending", texts({"10", "9", "100", "-1.5"}), false, {2, 0, 1, 3}},
        {"texts compare as texts", texts({"Brick", "Air", "Concrete"}), true, {1, 0, 2}},
        // The case that made the plain comparison inconsistent: "2" < "10"
        // as numbers, "10" < "1a" and "1a" < "2" as texts.
        {"mixed: numbers first", texts({"1a", "10", "2", "-", "yes"}), true, {2, 1, 3, 0, 4}},
        {"mixed descending: texts first", texts({"1a", "10", "2", "-", "yes"}), false, {4, 0, 3, 1, 2}},
        {"equal keys keep the table order",
         texts({"1", "2", "1", "1.0", "x", "x"}),
         true,
         {0, 2, 3, 1, 4, 5}},
        {"equal keys keep the table order descending",
         texts({"1", "2", "1", "x", "x"}),
         false,
         {3, 4, 1, 0, 2}},
        {"empty cells are texts", texts({"", "3", ""}), true, {1, 0, 2}},
        {"a nan text is a text", texts({"nan", "5", "-inf"}), true, {2, 1, 0}},
        {"no rows", {}, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gridRowOrder(c.column, c.ascending), c.order);
    }
}

// The pairs carry a row index and a cell text, and only the text decides. The indices here rise
// with the expected order, so the checks with swapped arguments matter.
TEST(GridRules, PairComparisonsAreTheCellOrderOnTheTexts)
{
    const std::pair<int, wxString> nine{0, "9"};
    const std::pair<int, wxString> ten{1, "10"};
    const std::pair<int, wxString> word{2, "1a"};
    EXPECT_TRUE(columnSortingFunctionAscending(nine, ten));
    EXPECT_FALSE(columnSortingFunctionAscending(ten, nine));
    EXPECT_TRUE(columnSortingFunctionAscending(ten, word));
    // "1a" is a text and "9" a number, so it can't come before it. As plain texts "1a" would be
    // the smaller one.
    EXPECT_FALSE(columnSortingFunctionAscending(word, nine));
    EXPECT_TRUE(columnSortingFunctionDescending(ten, nine));
    EXPECT_TRUE(columnSortingFunctionDescending(word, ten));
    // A cell is not less than itself in either direction. Descending therefore can't be the
    // negation of ascending; that would be true for equal cells, which std::sort doesn't allow.
    EXPECT_FALSE(columnSortingFunctionAscending(nine, nine));
    EXPECT_FALSE(columnSortingFunctionDescending(nine, nine));
}

// A column as result tables hold them: numbers in several formats, "-" for
// missing values, words, and texts that start like numbers.
std::vector<wxString> randomMixedColumn(std::mt19937& random, size_t rows)
{
    // The words include traps for number parsing: "1a", "2b" and "10 mm" start with digits but
    // aren't numbers as a whole, and "nan" parses but has no place among numbers.
    const std::vector<wxString> words = {"-", "yes", "no", "1a", "2b", "Brick", "", "10 mm", "nan", "x1"};
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> integer(-50, 50);
    std::uniform_real_distribution<double> real(-100.0, 100.0);
    std::uniform_int_distribution<size_t> pick(0, words.size() - 1);
    std::vector<wxString> column;
    column.reserve(rows);
    for (size_t i = 0; i < rows; ++i)
    {
        // The four kinds are equally likely, so about three quarters of the cells are numbers.
        switch (kind(random))
        {
        case 0:
            // Only 101 different integers exist, so a column of thousands of rows holds many equal
            // cells and puts the tie rule to work.
            column.push_back(wxString::Format("%i", integer(random)));
            break;
        case 1:
            column.push_back(wxString::Format("%.2f", real(random)));
            break;
        case 2:
            // The same range in scientific notation with two significant digits, so cells with
            // different spellings can have equal values.
            column.push_back(wxString::Format("%.1e", real(random)));
            break;
        default:
            column.push_back(words[pick(random)]);
            break;
        }
    }
    return column;
}

// Covers gridCellLess in a plain std::sort first, then the full row order in both directions. The
// expected order is worked out here from the shown cells, independently of the function under
// test.
TEST(GridRules, ARandomMixedColumnSortsIntoOneConsistentOrder)
{
    // A fixed seed gives the same column on each run with a given standard library, so a failure
    // can be repeated.
    std::mt19937 random(191);
    const std::vector<wxString> column = randomMixedColumn(random, 10000);

    // The unstable sort demands a strict weak order: with an inconsistent
    // comparison it may run past the range (caught by the sanitizers).
    std::vector<wxString> sorted = column;
    std::sort(sorted.begin(), sorted.end(), &gridCellLess);
    // is_sorted only asks the same comparison about neighbours, so it wouldn't notice a wrong
    // rule. The walk over the view below checks the rule itself.
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), &gridCellLess));
    std::vector<wxString> a = sorted;
    std::vector<wxString> b = column;
    // Both copies are put in plain text order, which doesn't use gridCellLess, and then compared
    // as collections of cells.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << "the sort lost or made up cells";

    for (bool ascending : {true, false})
    {
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        const std::vector<int> order = gridRowOrder(column, ascending);
        ASSERT_EQ(order.size(), column.size());
        // Sorted, the indices must read 0, 1, 2 and so on. A row shown twice or left out would
        // break the sequence at that place.
        std::vector<int> rows = order;
        std::sort(rows.begin(), rows.end());
        for (size_t k = 0; k < rows.size(); ++k)
            ASSERT_EQ(rows[k], static_cast<int>(k)) << "every row is shown once";
        const std::vector<wxString> view = shown(column, order);
        // Ascending: the numbers, non-decreasing, then the texts in text
        // order; descending the reverse.
        bool numbersDone = false;
        // These five values carry the state of the walk from one shown row to the next, and they
        // start afresh for each direction.
        bool haveNumber = false;
        double number = 0;
        double previousNumber = 0;
        // Points into view, which isn't changed during the walk, so the pointer stays valid.
        const wxString* previousText = nullptr;
        for (size_t k = 0; k < view.size(); ++k)
        {
            const bool isNumber = view[k].ToDouble(&number) && !std::isnan(number);
            // The group that has to come first: numbers when ascending, texts when descending. For
            // a text in the descending pass both sides are false, so it belongs to the first
            // group.
            const bool firstGroup = isNumber == ascending;
            ASSERT_FALSE(firstGroup && numbersDone) << "the groups are mixed at " << k;
            // Set once the first group has ended, which in the descending pass is the texts. From
            // then on no cell of the first group may appear.
            numbersDone = numbersDone || !firstGroup;
            if (isNumber)
            {
                if (haveNumber)
                {
                    if (ascending)
                    {
                        // Equal neighbours are allowed, as the column has many duplicates.
                        ASSERT_LE(previousNumber, number) << k;
                    }
                    else
                    {
                        ASSERT_GE(previousNumber, number) << k;
                    }
                }
                // Updated for numbers only, so a number is compared with the last number seen and
                // not with a text.
                previousNumber = number;
                haveNumber = true;
            }
            else
            {
                if (previousText != nullptr)
                {
                    if (ascending)
                    {
                        // Within the texts the plain wxString order applies, by character codes
                        // and with case.
                        ASSERT_LE(*previousText, view[k]) << k;
                    }
                    else
                    {
                        ASSERT_GE(*previousText, view[k]) << k;
                    }
                }
                previousText = &view[k];
            }
            // Equal cells keep the table's order.
            if (k > 0 && view[k] == view[k - 1])
            {
                // Neighbours with the same text must have rising table rows in both directions.
                // Cells of equal value but different spelling aren't compared here; the "1.0" case
                // above covers them.
                ASSERT_LT(order[k - 1], order[k]) << "at " << k;
            }
        }
    }
}

// The first four numbers are the summed column widths, the summed row heights, the height of the
// header row and the width of the row labels. current is the minimum set before, with -1 for none.
TEST(GridRules, MinimumSizeOfAFilledTable)
{
    struct Case
    {
        const char* what;
        int width, height, label, rowLabel;
        wxSize current;
        wxSize expected;
    };
    // With 2800 pixels of rows and 30 of header the height is cut to 500 and the width grows by 28
    // to 328. The old minimum of 900 is cut too, but the width stays 300, as the table itself
    // needs only 130 pixels and doesn't scroll. Without rows or columns the old size comes back
    // unchanged.
    const std::vector<Case> cases = {
        {"fits", 300, 200, 30, 0, wxSize(-1, -1), wxSize(300, 230)},
        {"row labels add their width", 300, 200, 30, 40, wxSize(-1, -1), wxSize(340, 230)},
        {"exactly 500 does not scroll", 300, 470, 30, 0, wxSize(-1, -1), wxSize(300, 500)},
        {"taller than 500 stays 500 and makes room for the scroll bar", 300, 2800, 30, 0, wxSize(-1, -1),
         wxSize(328, 500)},
        {"a larger minimum stays", 300, 100, 30, 0, wxSize(800, 200), wxSize(800, 200)},
        {"a minimum taller than 500 is cut to 500", 300, 100, 30, 0, wxSize(-1, 900), wxSize(300, 500)},
        {"no rows keep the size", 300, 0, 30, 0, wxSize(800, -1), wxSize(800, -1)},
        {"no columns keep the size", 0, 100, 30, 0, wxSize(-1, -1), wxSize(-1, -1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gridMinSize(c.width, c.height, c.label, c.rowLabel, c.current), c.expected);
    }
}

// Each column but the last gets available times its share divided by the sum of shares, cut to
// whole pixels and raised to the minimal width. The last one gets what is left.
TEST(GridRules, TheStretchingTableSharesItsWidthInProportion)
{
    struct Case
    {
        const char* what;
        std::vector<int> shares;
        int available;
        int minimal;
        std::vector<int> widths;
    };
    // For shares 10 and 1000 of 505 pixels the first would get 5 and is raised to 15, which leaves
    // 490. With 10 pixels for two equal columns both end at 15, so the sum of 30 exceeds the width
    // available: the minimal width wins over the fit.
    const std::vector<Case> cases = {
        {"in proportion", {100, 100, 200}, 800, 15, {200, 200, 400}},
        {"the last column takes the rest", {1, 1, 1}, 100, 15, {33, 33, 34}},
        {"never below the minimal width", {10, 1000}, 505, 15, {15, 490}},
        {"one column takes everything", {50}, 640, 15, {640}},
        {"a last column with nothing left keeps the minimal width", {1, 1}, 10, 15, {15, 15}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(flexColumnWidths(c.shares, c.available, c.minimal), c.widths);
    }
}

} // namespace grid_rules_test
