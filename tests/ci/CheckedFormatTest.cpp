#include "CheckedFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{

using ci::FormatArgument;
using ci::formatChecked;
using ci::isCheckedFormat;

std::wstring wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

struct FormatCase
{
    const char* format;
    bool forInt;
    bool forFloating;
};

// Which formats are used as they stand, for each kind of argument.
const std::vector<FormatCase> formatCases = {
    {"%.2f", false, true},
    {"%i", true, false},
    {"%d", true, false},
    {"T = %.1f K", false, true},
    {"%%%.0f", false, true},
    {"%.0f%%", false, true},
    {"%1$.2f", false, true},
    {"%1$i", true, false},
    {"%lf", false, true},
    {"%8.2e", false, true},
    {"%E", false, true},
    {"%F", false, true},
    {"%g", false, true},
    {"%#G", false, true},
    {"%-+ 08.3f", false, true},
    {"%05d", true, false},
    {"%+d", true, false},
    {"%#d", true, false},
    {"%99.99f", false, true},
    {"%.f", false, true},
    {"%.i", true, false},
    {"[%i]", true, false},
    // Refused for both kinds.
    {"%.200f", false, false},
    {"%100f", false, false},
    {"%", false, false},
    {"", false, false},
    {"no conversion", false, false},
    {"%%", false, false},
    {"100%", false, false},
    {"%s", false, false},
    {"%n", false, false},
    {"%ls", false, false},
    {"%p", false, false},
    {"%x", false, false},
    {"%c", false, false},
    {"%a", false, false},
    {"%*d", false, false},
    {"%.*f", false, false},
    {"%*.2f", false, false},
    {"%i %i", false, false},
    {"%.2f / %.2f", false, false},
    {"%.2f%s", false, false},
    {"%2$.2f", false, false},
    {"%0$d", false, false},
    {"%12$d", false, false},
    {"%Lf", false, false},
    {"%llf", false, false},
    {"%hd", false, false},
    {"%ld", false, false},
    {"%lld", false, false},
    {"%zd", false, false},
    {"%'d", false, false},
    {"%.2", false, false},
    {"%1$", false, false},
    {"%-", false, false},
};

TEST(CheckedFormatTest, UsesOnlyOneConversionOfTheArgumentsKind)
{
    for (const FormatCase& c : formatCases)
    {
        EXPECT_EQ(isCheckedFormat(std::string(c.format), FormatArgument::integer), c.forInt) << c.format;
        EXPECT_EQ(isCheckedFormat(std::string(c.format), FormatArgument::floating), c.forFloating) << c.format;
        EXPECT_EQ(isCheckedFormat(wide(c.format), FormatArgument::integer), c.forInt) << c.format;
        EXPECT_EQ(isCheckedFormat(wide(c.format), FormatArgument::floating), c.forFloating) << c.format;
    }
}

TEST(CheckedFormatTest, WritesTheValueAsPrintfWouldOrFallsBack)
{
    struct Case
    {
        const char* format;
        double value;
        const char* expected;
    };
    const std::vector<Case> floating = {
        {"%.3f", 2.0, "2.000"},
        {"T = %.1f K", 293.15, "T = 293.1 K"},
        {"%%%.0f", 42.4, "%42"},
        {"%1$.2f", 3.14159, "3.14"},
        {"%lf", 1.5, "1.500000"},
        {"%8.2e", 12345.0, "1.23e+04"},
        {"%-8.1f|", 2.25, "2.2     |"},
        {"%+08.2f", -1.5, "-0001.50"},
        {"%.99f", 1.0, nullptr},
        // Refused: the fallback applies.
        {"%.200f", 2.0, "2.00"},
        {"%s", 2.0, "2.00"},
        {"%n", 2.0, "2.00"},
        {"%i", 2.0, "2.00"},
        {"%.2f %.2f", 2.0, "2.00"},
        {"", 2.0, "2.00"},
        {"%", 2.0, "2.00"},
    };
    for (const Case& c : floating)
    {
        const std::string narrow = formatChecked(std::string(c.format), c.value, std::string("%.2f"));
        if (c.expected != nullptr)
            EXPECT_EQ(narrow, c.expected) << c.format;
        else
            EXPECT_EQ(narrow, "1." + std::string(99, '0')) << c.format;
        EXPECT_EQ(formatChecked(wide(c.format), c.value, std::wstring(L"%.2f")), wide(narrow)) << c.format;
    }

    struct IntCase
    {
        const char* format;
        int value;
        const char* expected;
    };
    const std::vector<IntCase> integers = {
        {"%i", -2147483647 - 1, "-2147483648"},
        {"%05d", 42, "00042"},
        {"[%1$i]", 7, "[7]"},
        {"%#d", 7, "7"},
        {"%.2f", 7, "7"},
        {"%*d", 7, "7"},
        {"%d%n", 7, "7"},
        {"%ld", 7, "7"},
    };
    for (const IntCase& c : integers)
    {
        EXPECT_EQ(formatChecked(std::string(c.format), c.value, std::string("%i")), c.expected) << c.format;
        EXPECT_EQ(formatChecked(wide(c.format), c.value, std::wstring(L"%i")), wide(c.expected)) << c.format;
    }
}

// A value that the format rounds to zero shows no sign: the read-outs and
// fields print what the number is in the precision shown, and "-0.00 mm"
// would call a position on the axis negative. A sign flag still writes "+".
TEST(CheckedFormatTest, AZeroInTheShownPrecisionHasNoMinusSign)
{
    struct Case
    {
        const char* format;
        double value;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"%.2f", -0.0, "0.00"},
        {"%.2f", -0.004, "0.00"},
        {"%.2f", -0.005001, "-0.01"},
        {"%.2f", 0.004, "0.00"},
        {"%.0f", -0.4, "0"},
        {"%.2f mm", -1e-300, "0.00 mm"},
        {"x = -%.1f", -0.01, "x = -0.0"}, // the literal text is the caller's
        {"%+.2f", -0.001, "+0.00"},
        {"%6.2f|", -0.001, "  0.00|"},
        {"%08.3f", -0.0001, "0000.000"},
        {"%.2e", -0.0, "0.00e+00"},
        {"%.2e", -1e-300, "-1.00e-300"},
        {"%g", -0.0, "0"},
        {"%g", -1e-9, "-1e-09"},
        {"%.3G", -0.0, "0"},
        {"%.2f", -std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(formatChecked(std::string(c.format), c.value, std::string("%.2f")), c.expected) << c.format;
        EXPECT_EQ(formatChecked(wide(c.format), c.value, std::wstring(L"%.2f")), wide(c.expected))
            << c.format;
    }
}

TEST(CheckedFormatTest, RefusedFallbackUsesTheBuiltInDefault)
{
    EXPECT_EQ(formatChecked(std::string("%s"), 1.0, std::string("%s")), "1.00");
    EXPECT_EQ(formatChecked(std::wstring(L"%s"), 12, std::wstring(L"%.2f")), L"12");
}

TEST(CheckedFormatTest, LongestResultIsComplete)
{
    const std::string largest = formatChecked(std::string("%99.99f"), -1.7976931348623157e308, std::string());
    // A sign, 309 integer digits, the separator and 99 decimals.
    EXPECT_EQ(largest.size(), 1u + 309u + 1u + 99u);
    EXPECT_EQ(largest.substr(0, 5), "-1797");
    const std::wstring wideLargest =
        formatChecked(std::wstring(L"x%99.99fy"), 1.7976931348623157e308, std::wstring());
    EXPECT_EQ(wideLargest.size(), 1u + 309u + 1u + 99u + 1u);
    EXPECT_EQ(wideLargest.back(), L'y');
}

// Random texts from the characters that matter to printf: whatever they are,
// an accepted one gives exactly what printf gives for it with the one
// argument, and a refused one gives the fallback's result. Run under the
// sanitizers, this also shows that no refused text reaches printf.
TEST(CheckedFormatTest, RandomFormatsNeverReachPrintfUnchecked)
{
    const std::string alphabet = "%%%%%%1234567890$.-+ #0lLhzjtdifFeEgGsnpxXcaA*'K =";
    std::mt19937 random(20261218);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 12);
    int acceptedInt = 0;
    int acceptedFloating = 0;
    for (int i = 0; i < 5000; ++i)
    {
        std::string format;
        const int n = length(random);
        for (int k = 0; k < n; ++k)
            format.push_back(alphabet[pick(random)]);

        const double value = -1234.5678;
        const std::string floating = formatChecked(format, value, std::string("<%.2f>"));
        if (isCheckedFormat(format, FormatArgument::floating))
        {
            ++acceptedFloating;
            char expected[1024];
            std::snprintf(expected, sizeof expected, format.c_str(), value);
            EXPECT_EQ(floating, expected) << format;
            wchar_t expectedWide[1024];
            std::swprintf(expectedWide, 1024, wide(format).c_str(), value);
            EXPECT_EQ(formatChecked(wide(format), value, std::wstring(L"<%.2f>")), expectedWide) << format;
        }
        else
        {
            EXPECT_EQ(floating, "<-1234.57>") << format;
        }

        const std::string integer = formatChecked(format, -4321, std::string("<%i>"));
        if (isCheckedFormat(format, FormatArgument::integer))
        {
            ++acceptedInt;
            char expected[1024];
            std::snprintf(expected, sizeof expected, format.c_str(), -4321);
            EXPECT_EQ(integer, expected) << format;
        }
        else
        {
            EXPECT_EQ(integer, "<-4321>") << format;
        }
    }
    // The alphabet makes accepted texts common enough for the comparison with
    // printf to mean something.
    EXPECT_GT(acceptedFloating, 50);
    EXPECT_GT(acceptedInt, 50);
}

} // namespace
