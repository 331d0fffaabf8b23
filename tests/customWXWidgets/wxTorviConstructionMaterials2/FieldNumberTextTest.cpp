#include "wxTorviConstructionMaterials2/FieldNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{

using TorviKastelworksWidgets::formatFieldNumber;
using TorviKastelworksWidgets::parseFieldNumber;

struct ParseCase
{
    const char* text;
    std::optional<double> expected;
};

TEST(FieldNumberTextTest, ReadsTheLeadingDecimalNumberOnly)
{
    const ParseCase cases[] = {
        {"12abc", 12.0},     {" 3.5", 3.5},     {"\t-0.25 m", -0.25}, {"+7", 7.0},     {".5", 0.5},
        {"5.", 5.0},         {"-1e3", -1000.0}, {"2E-2x", 0.02},      {"1e", 1.0},     {"1e+", 1.0},
        {"70", 70.0},        {"0x10", 0.0},     {"1,5", 1.0},         {"abc", std::nullopt},
        {"", std::nullopt},  {"  ", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"e5", std::nullopt}, {"1e999", std::nullopt},
        {"-1e999", std::nullopt},
    };
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::optional<double> read = parseFieldNumber(c.text);
        ASSERT_EQ(read.has_value(), c.expected.has_value());
        if (read)
        {
            EXPECT_DOUBLE_EQ(*read, *c.expected);
        }
    }
}

TEST(FieldNumberTextTest, FormatsWithOneFloatingConversionAndRefusesOtherFormats)
{
    EXPECT_EQ(formatFieldNumber("%.3f", 65.0), "65.000");
    EXPECT_EQ(formatFieldNumber("%.1f", 0.26), "0.3");
    EXPECT_EQ(formatFieldNumber("%.4G", 1234567.0), "1.235E+06");
    // A format from outside that printf must not see falls back to three decimals.
    EXPECT_EQ(formatFieldNumber("%s", 2.0), "2.000");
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
        EXPECT_NEAR(*read, value, 0.0005 + 1e-12);
    }
}

} // namespace
