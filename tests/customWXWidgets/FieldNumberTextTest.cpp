/*
 * Checks how numbers pass between a text field and a double, using plain function calls and no
 * window. Tables of texts go through the reader of a leading number and the stricter reader of a
 * whole text, and expectRead compares the outcomes, with "no number" counting as a result of its
 * own. The formatter is checked for its refusal of unsuitable formats, and the last test joins
 * both directions by formatting a value, reading it back and formatting it again.
 */
#include "wxTorviFieldNotice/FieldNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{

using TorviKastelworksWidgets::formatFieldNumber;
using TorviKastelworksWidgets::afterFieldNumber;
using TorviKastelworksWidgets::parseFieldNumber;
using TorviKastelworksWidgets::parseWholeFieldNumber;

struct ParseCase
{
    const char* text;
    std::optional<double> expected;
};

// `read` is `expected`: both nothing, or numbers equal within a few units in
// the last place.
void expectRead(const std::optional<double>& read, const std::optional<double>& expected)
{
    // The fatal check leaves this helper but not the calling loop, so later rows still run. It has
    // to come first: past it, a number in `read` means that `expected` can be dereferenced too.
    ASSERT_EQ(read.has_value(), expected.has_value());
    if (read)
    {
        EXPECT_DOUBLE_EQ(*read, *expected);
    }
}

TEST(FieldNumberTextTest, ReadsTheLeadingDecimalNumberOnly)
{
    // An exponent without digits is left out of the number, so "1e+" gives 1. "0x10" stops at the
    // x and gives 0, and an overflowing "1e999" gives nothing instead of infinity.
    const ParseCase cases[] = {
        {"12abc", 12.0},     {" 3.5", 3.5},     {"\t-0.25 m", -0.25}, {"+7", 7.0},     {".5", 0.5},
        {"5.", 5.0},         {"-1e3", -1000.0}, {"2E-2x", 0.02},      {"1e", 1.0},     {"1e+", 1.0},
        {"70", 70.0},        {"0x10", 0.0},     {"abc", std::nullopt},
        {"", std::nullopt},  {"  ", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"e5", std::nullopt}, {"1e999", std::nullopt},
        {"-1e999", std::nullopt},
    };
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        expectRead(parseFieldNumber(c.text), c.expected);
    }
}

// A comma between two digits is the decimal separator as the point is; a
// comma anywhere else ends the number.
TEST(FieldNumberTextTest, ReadsACommaBetweenDigitsAsTheDecimalSeparator)
{
    // `rest` is the text after the leading number, or the full text when there is none. In "
    // -2,5e1 " the number ends after the exponent, and the one blank left over does not spoil the
    // whole reading. "1,000" is one, not a thousand.
    const struct
    {
        const char* text;
        std::optional<double> leading;
        const char* rest;
        std::optional<double> whole;
    } cases[] = {
        {"0,035", 0.035, "", 0.035},
        {"1,5", 1.5, "", 1.5},
        {" -2,5e1 ", -25.0, " ", -25.0},
        {"1,5 W/mK", 1.5, " W/mK", std::nullopt},
        {"1,", 1.0, ",", std::nullopt},
        {",5", std::nullopt, ",5", std::nullopt},
        {"1 ,5", 1.0, " ,5", std::nullopt},
        {"1,5,3", 1.5, ",3", std::nullopt},
        {"1.5,3", 1.5, ",3", std::nullopt},
        {"1,000", 1.0, "", 1.0},
        {"-,5", std::nullopt, "-,5", std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        expectRead(parseFieldNumber(c.text), c.leading);
        EXPECT_EQ(afterFieldNumber(c.text), c.rest);
        expectRead(parseWholeFieldNumber(c.text), c.whole);
    }
}

TEST(FieldNumberTextTest, AWholeNumberAllowsBlanksAroundItAndNothingElse)
{
    // "5." counts as complete, while "0x10", which the leading reader takes as 0, is refused here
    // because "x10" is left over.
    const ParseCase cases[] = {
        {" 3.5\t", 3.5}, {"-1e3", -1000.0}, {"12abc", std::nullopt}, {"", std::nullopt},
        {"  ", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e999", std::nullopt},
        {"0x10", std::nullopt}, {"5.", 5.0}, {"- 5", std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        expectRead(parseWholeFieldNumber(c.text), c.expected);
    }
}

TEST(FieldNumberTextTest, FormatsWithOneFloatingConversionAndRefusesOtherFormats)
{
    EXPECT_EQ(formatFieldNumber("%.3f", 65.0), "65.000");
    EXPECT_EQ(formatFieldNumber("%.1f", 0.26), "0.3");
    EXPECT_EQ(formatFieldNumber("%.4G", 1234567.0), "1.235E+06");
    // A format from outside that printf must not see falls back to three decimals.
    EXPECT_EQ(formatFieldNumber("%s", 2.0), "2.000");
    // A second conversion would make printf fetch an argument that was never passed.
    EXPECT_EQ(formatFieldNumber("%.3f %.3f", 2.0), "2.000");
}

TEST(FieldNumberTextTest, AValueReadsBackAsItIsShown)
{
    for (const double value : {0.0, 0.65, -17.7777777, 1234.56789, 1e-7, 0.0005, -0.0004})
    {
        SCOPED_TRACE(value);
        const wxString shown = formatFieldNumber("%.3f", value);
        const std::optional<double> read = parseFieldNumber(shown);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(formatFieldNumber("%.3f", *read), shown);
        // Three decimals move a value by at most half of 0.001: -17.7777777 is shown as -17.778.
        // The extra 1e-12 leaves room for binary rounding when a value such as 0.0005 lies right
        // at that limit.
        EXPECT_NEAR(*read, value, 0.0005 + 1e-12);
    }
}

} // namespace
