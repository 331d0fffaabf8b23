// Curve keys from text files written here: the cells a file gives, the rows
// and columns chosen, the formats with their times, the row errors, and the
// curve built from the pairs.

#include "wxTorviBoundaryPanel/CurveFileImport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace curve_file_import_test
{

using namespace TorviKastelworksWidgets::curve_import;

constexpr double day = 86400.0;

// Gives 13 times in seconds for a year of 365 days: 0, 31 days, 59 days and so on up to 365 days.
// The last entry is the length of the year, which lets monthly rows run on into a second one.
std::vector<double> monthStarts()
{
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<double> starts{0.0};
    for (const int days : lengths)
        starts.push_back(starts.back() + days * day);
    return starts;
}

// The table of a file with these bytes, written to and read from disk.
Table tableOfFile(const std::string& bytes)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("curve-import-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".csv");
    {
        // The inner block closes the writer, so everything is flushed before the file is read
        // back.
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    std::ifstream in(path, std::ios::binary);
    Table table = readTable(in);
    // Closed before removal, because some platforms refuse to delete an open file.
    in.close();
    std::filesystem::remove(path);
    return table;
}

// What numbers() gives for a cell that refuses the import.
constexpr double kRefused = -9999.0;

// Reads each cell by importing it alone: the row becomes a one-row table and column `c` the value
// column, with the other settings at their defaults. A refused cell yields kRefused, so a row can
// mix numbers and refusals, as in "abc,1".
std::vector<double> numbers(const std::vector<std::string>& cells)
{
    std::vector<double> values;
    for (std::size_t c = 0; c < cells.size(); ++c)
    {
        Table one;
        one.rows.push_back(cells);
        Request request;
        request.valueColumn = static_cast<int>(c);
        Pairs pairs;
        values.push_back(buildPairs(one, request, monthStarts(), pairs) == Outcome::done ? pairs.at(0).second
                                                                                         : kRefused);
    }
    return values;
}

TEST(CurveFileImportTest, CellsAndNumbersOfAFile)
{
    // A semicolon outside quotes makes it the separator and frees the comma for decimals:
    // "1;2,5;-3" gives 1, 2.5 and -3. Without one the comma separates, so "a;b" in quotes stays a
    // single text cell.
    const struct
    {
        const char* name;
        std::string bytes;
        std::size_t rows;
        // The width is that of the widest row, not of the first: "1,2," has two cells, but the
        // next row makes the width 3.
        std::size_t width;
        std::vector<double> firstRow;
    } cases[] = {
        {"semicolons with decimal commas", "1;2,5;-3\n4;5;6\n", 2, 3, {1, 2.5, -3}},
        {"commas", "1,2.5,3\n", 1, 3, {1, 2.5, 3}},
        // A quoted decimal comma in a comma line stays one cell.
        {"quoted comma", "\"1,5\",2\n", 1, 2, {1.5, 2}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "4,5\n6,7\n",
         2,
         2,
         {4, 5}},
        // CR LF ends, blank lines not counted as rows.
        {"CR LF and blank lines", "1,2\r\n\r\n\r\n3,4\r\n", 2, 2, {1, 2}},
        {"empty lines", "\n\n7\n\n8\n", 2, 1, {7}},
        // A text cell refuses the import when it is chosen.
        {"text cell", "abc,1\n", 1, 2, {kRefused, 1}},
        {"blanks and quotes trimmed", "  \"12\" ;  3 \n", 1, 2, {12, 3}},
        // A trailing separator adds no empty cell; a short row leaves the width.
        {"trailing separator", "1,2,\n3,4,5\n", 2, 3, {1, 2}},
        {"a semicolon in quotes only", "\"a;b\",2\n", 1, 2, {kRefused, 2}},
        {"no final line end", "9;8", 1, 2, {9, 8}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Table table = tableOfFile(c.bytes);
        ASSERT_EQ(table.rows.size(), c.rows);
        EXPECT_EQ(table.width, c.width);
        EXPECT_EQ(numbers(table.rows[0]), c.firstRow);
    }
    // An empty file and one with nothing but line ends are both tables without rows.
    EXPECT_TRUE(tableOfFile("").rows.empty());
    EXPECT_TRUE(tableOfFile("\n\r\n\n").rows.empty());
}

// Numbers do not depend on the process locale.
TEST(CurveFileImportTest, NumbersReadTheSameInADecimalCommaLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because the next setlocale() call may overwrite the text behind the
    // returned pointer.
    const std::string saved = previous ? previous : "C";
    // The second name is tried only when the first is not installed. A failed call leaves the
    // locale as it was, so nothing needs restoring before the skip.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "it_IT.UTF-8"))
        GTEST_SKIP() << "no decimal-comma locale installed";
    // Both decimal signs are read in the same row, although the locale now in force expects a
    // comma.
    const Table table = tableOfFile("1.5;2,5\n");
    EXPECT_EQ(numbers(table.rows[0]), (std::vector<double>{1.5, 2.5}));
    EXPECT_DOUBLE_EQ(fieldNumber("0.5", 1), 0.5);
    // The locale belongs to the whole process, so later tests would inherit the changed one.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(CurveFileImportTest, FieldTextsReadTheirLeadingNumberOrKeepTheirPreset)
{
    // The second argument is the preset. It is returned when no number leads the text, and also
    // when the number does not fit the type, as with 1e999 here or the twenty digits below. Text
    // after a leading number is ignored, so "  3x" is 3.
    EXPECT_DOUBLE_EQ(fieldNumber("2.5", 1), 2.5);
    EXPECT_DOUBLE_EQ(fieldNumber("2,5", 1), 2.5);
    EXPECT_DOUBLE_EQ(fieldNumber("  3x", 1), 3);
    EXPECT_DOUBLE_EQ(fieldNumber("+4", 1), 4);
    EXPECT_DOUBLE_EQ(fieldNumber("abc", 1), 1);
    EXPECT_DOUBLE_EQ(fieldNumber("", 1), 1);
    EXPECT_DOUBLE_EQ(fieldNumber("1e999", 1), 1);
    EXPECT_EQ(fieldInteger("12", 1), 12);
    EXPECT_EQ(fieldInteger(" 7rows", 1), 7);
    EXPECT_EQ(fieldInteger("-2", 1), -2);
    EXPECT_EQ(fieldInteger("x", 0), 0);
    EXPECT_EQ(fieldInteger("99999999999999999999", 1), 1);
}

// Row r, counted from 0, holds 10 * r and r + 1. Five rows thus give times 0 to 40 and values 1 to
// 5, and each value equals its row number as the user counts it.
Table rowsOf(int count)
{
    Table table;
    for (int r = 0; r < count; ++r)
        table.rows.push_back({std::to_string(10 * r), std::to_string(r + 1)});
    table.width = 2;
    return table;
}

TEST(CurveFileImportTest, TheChosenRowsAndTheRowErrors)
{
    // Rows count from 1 and both ends are included; an end row of 0 means the last row. With five
    // rows, 2 to 4 gives three pairs starting at value 2. Start rows 0, 6 and -1 are refused, as
    // is an end before the start or beyond the table.
    const struct
    {
        const char* start;
        const char* end;
        Outcome outcome;
        std::size_t count;
        double firstValue;
    } cases[] = {
        {"1", "0", Outcome::done, 5, 1},                                         // everything
        {"abc", "x", Outcome::done, 5, 1},                                       // not numbers: 1 and 0
        {"2", "4", Outcome::done, 3, 2},        {"3", "3", Outcome::done, 1, 3}, // equal rows: one
        {"5", "0", Outcome::done, 1, 5},        {"0", "0", Outcome::badStartRow, 0, 0},
        {"6", "0", Outcome::badStartRow, 0, 0}, {"-1", "0", Outcome::badStartRow, 0, 0},
        {"3", "2", Outcome::badEndRow, 0, 0},   {"1", "6", Outcome::badEndRow, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.start) + " to " + c.end);
        Request request;
        request.valueColumn = 1;
        request.startRow = c.start;
        request.endRow = c.end;
        // Starts with a leftover pair, so a count of 0 after a refusal shows that buildPairs()
        // empties its output even when it fails.
        Pairs pairs{{1, 1}};
        EXPECT_EQ(buildPairs(rowsOf(5), request, monthStarts(), pairs), c.outcome);
        ASSERT_EQ(pairs.size(), c.count);
        if (c.count > 0)
        {
            // Times count from the first chosen row, not from the top of the table, so the first
            // one is 0 for every start row.
            EXPECT_DOUBLE_EQ(pairs[0].first, 0.0);
            EXPECT_DOUBLE_EQ(pairs[0].second, c.firstValue);
        }
    }
    EXPECT_STREQ(outcomeMessage(Outcome::badStartRow), "Incorrect start row. Operation aborted.");
    EXPECT_STREQ(outcomeMessage(Outcome::badEndRow), "Incorrect end row. Operation aborted.");
}

TEST(CurveFileImportTest, TheFormatsGiveTheirTimesAndTheScaleOnlyTheValues)
{
    std::vector<double> hours, days;
    for (int r = 0; r < 5; ++r)
    {
        hours.push_back(3600.0 * r);
        days.push_back(day * r);
    }
    // Only timeAndValue uses the time column and the factor: 10 * 60 = 600 for the second row. A
    // factor that is no number counts as 1 and leaves 0 to 40. The unknown format 99 is treated as
    // hourly.
    const struct
    {
        int format;
        const char* timeFactor;
        std::vector<double> times;
    } cases[] = {
        {hourly, "60", hours},
        {daily, "60", days},
        {timeAndValue, "60", {0, 600, 1200, 1800, 2400}},
        {timeAndValue, "abc", {0, 10, 20, 30, 40}},
        {99, "60", hours},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        Request request;
        request.format = c.format;
        request.timeColumn = 0;
        request.valueColumn = 1;
        // The scale of 2 turns the values 1 to 5 into 2 to 10, while the expected times stay
        // unscaled.
        request.valueScale = "2";
        request.timeFactor = c.timeFactor;
        Pairs pairs;
        ASSERT_EQ(buildPairs(rowsOf(5), request, monthStarts(), pairs), Outcome::done);
        ASSERT_EQ(pairs.size(), 5u);
        for (std::size_t k = 0; k < 5; ++k)
        {
            EXPECT_DOUBLE_EQ(pairs[k].first, c.times[k]);
            EXPECT_DOUBLE_EQ(pairs[k].second, 2.0 * double(k + 1));
        }
    }
}

TEST(CurveFileImportTest, MonthlyRowsFallOnMonthStartsFromJanuaryWhateverTheStartRow)
{
    Request request;
    request.format = monthly;
    request.startRow = "2";
    request.valueColumn = 1;
    Pairs pairs;
    // Of 16 rows, starting at row 2 leaves 15. The first chosen row still falls on 1 January, and
    // the twelfth on 1 December, 365 - 31 = 334 days in.
    ASSERT_EQ(buildPairs(rowsOf(16), request, monthStarts(), pairs), Outcome::done);
    ASSERT_EQ(pairs.size(), 15u);
    EXPECT_DOUBLE_EQ(pairs[0].first, 0.0);
    EXPECT_DOUBLE_EQ(pairs[1].first, 31 * day);
    EXPECT_DOUBLE_EQ(pairs[11].first, 334 * day);
    // The thirteenth chosen row: 1 January of the second year.
    EXPECT_DOUBLE_EQ(pairs[12].first, 365 * day);
    // The second year goes on with the same month lengths, 365 + 31 = 396. The pair before it
    // comes from table row 14 and so has the value 14.
    EXPECT_DOUBLE_EQ(pairs[13].first, 396 * day);
    EXPECT_DOUBLE_EQ(pairs[12].second, 14.0);
}

// A chosen cell with text that is not a number: no keys, and the refusal
// names the row and the column as the grid labels them, and the text.
TEST(CurveFileImportTest, ACellThatIsNoNumberRefusesTheImportNamingTheCell)
{
    // Besides plain text, "nan" and a number too large for a double are refused, although number
    // parsers commonly recognise both.
    for (const char* damage : {"abc", "nan", "1e999"})
    {
        SCOPED_TRACE(damage);
        Table table;
        table.rows = {{"0", "1"}, {"3600", "2"}, {"7200", damage}};
        table.width = 2;
        Request request;
        request.format = timeAndValue;
        request.timeColumn = 0;
        request.valueColumn = 1;
        Pairs pairs;
        std::string refusal;
        EXPECT_EQ(buildPairs(table, request, monthStarts(), pairs, &refusal), Outcome::badNumber);
        EXPECT_TRUE(pairs.empty());
        // rfind() with position 0 tests for a prefix, so only the start of the refusal is fixed
        // here and its ending may vary.
        EXPECT_EQ(refusal.rfind(std::string("row 3, column B: \"") + damage + "\" is not a", 0), 0u)
            << refusal;
    }
    EXPECT_STREQ(outcomeMessage(Outcome::badNumber), "Cannot open file; operation aborted.");
    Table wide;
    // 28 columns reach past Z: index 25 is Z, 26 is AA and 27 is AB, which checks the two-letter
    // label.
    wide.rows = {std::vector<std::string>(28, "1")};
    wide.rows[0][27] = "x";
    Request request;
    request.valueColumn = 27;
    Pairs pairs;
    std::string refusal;
    EXPECT_EQ(buildPairs(wide, request, monthStarts(), pairs, &refusal), Outcome::badNumber);
    EXPECT_EQ(refusal, "row 1, column AB: \"x\" is not a number");
}

TEST(CurveFileImportTest, AMissingCellGivesZero)
{
    // The second row is one cell short. An absent cell counts as 0, unlike a cell with text that
    // is no number, which refuses the import.
    Table table;
    table.rows = {{"1", "2"}, {"3"}};
    table.width = 2;
    Request request;
    request.format = timeAndValue;
    request.timeColumn = 0;
    request.valueColumn = 1;
    Pairs pairs;
    ASSERT_EQ(buildPairs(table, request, monthStarts(), pairs), Outcome::done);
    EXPECT_EQ(pairs, (Pairs{{1, 2}, {3, 0}}));
}

TEST(CurveFileImportTest, KeysAreSortedWithTheFirstOfARepeatedTimeAndWeightsFromTheirNeighbours)
{
    using Builder = ci::numeric::InterpolationCurveBuilder<double>;
    // The pairs come unsorted and 3600 appears twice. The first one given, with value 3, is kept
    // and the 9 is dropped, leaving four keys.
    const Builder curve = curveFromPairs({{7200, 1}, {0, 2}, {3600, 3}, {3600, 9}, {16200, 4}});
    ASSERT_EQ(curve.keys.size(), 4u);
    const double times[] = {0, 3600, 7200, 16200};
    const double values[] = {2, 3, 1, 4};
    // A weight is a third of the gap to the neighbour on that side: 3600 / 3 = 1200 and (16200 -
    // 7200) / 3 = 3000. The first key has no earlier neighbour and the last no later one, so each
    // uses its only gap for both sides.
    const double in[] = {1200, 1200, 1200, 3000};
    const double out[] = {1200, 1200, 3000, 3000};
    for (std::size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const Builder::key_t& key = curve.keys[i];
        EXPECT_DOUBLE_EQ(key.time, times[i]);
        EXPECT_DOUBLE_EQ(key.value, values[i]);
        EXPECT_DOUBLE_EQ(key.in_weight, in[i]);
        EXPECT_DOUBLE_EQ(key.out_weight, out[i]);
        EXPECT_EQ(key.in_tangent_type, Builder::TangentSmooth);
        EXPECT_EQ(key.out_tangent_type, Builder::TangentSmooth);
        EXPECT_EQ(key.in_angle, 0.0);
        EXPECT_EQ(key.out_angle, 0.0);
    }
    EXPECT_FALSE(curve.weighted);
    EXPECT_EQ(curve.pre_infinity, Builder::InfinityConstant);
    EXPECT_EQ(curve.post_infinity, Builder::InfinityConstant);

    // A lone key has no gap to derive a weight from and gets 0.2 on both sides. No pairs at all
    // give a curve without keys.
    const Builder single = curveFromPairs({{5, 7}});
    ASSERT_EQ(single.keys.size(), 1u);
    EXPECT_DOUBLE_EQ(single.keys[0].in_weight, 0.2);
    EXPECT_DOUBLE_EQ(single.keys[0].out_weight, 0.2);
    EXPECT_TRUE(curveFromPairs({}).keys.empty());
}

} // namespace curve_file_import_test
