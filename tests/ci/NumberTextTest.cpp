#include "NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{

TEST(NumberTextTest, ReadsWholeDecimalNumbers)
{
    struct Case
    {
        const char* text;
        double expected;
        bool decimalComma;
    };
    const Case cases[] = {
        {"0.5", 0.5, false},
        {"250.000000", 250.0, false},
        {"-3", -3.0, false},
        {"+1.5e3", 1500.0, false},
        {"-.25", -0.25, false},
        {"3.", 3.0, false},
        {"1E-3", 0.001, false},
        {"2e+2", 200.0, false},
        {"  7\t", 7.0, false},
        {"12\r", 12.0, false},
        {"0,5", 0.5, true},
        {"-1,25e1", -12.5, true},
        {"0.5", 0.5, true},
        {"1e-400", 0.0, false},
        {"1.7976931348623157e308", std::numeric_limits<double>::max(), false},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min(), false},
    };
    for (const Case& c : cases)
    {
        std::string reason;
        const auto value = ci::parseNumberText(c.text, reason, {c.decimalComma});
        ASSERT_TRUE(value.has_value()) << c.text << ": " << reason;
        EXPECT_EQ(*value, c.expected) << c.text;
    }
    EXPECT_TRUE(std::signbit(ci::readNumberText("-1e-400")));
}

TEST(NumberTextTest, RefusesWhatIsNotAFiniteNumberAndSaysWhy)
{
    struct Case
    {
        const char* text;
        const char* reason;
        bool decimalComma;
    };
    const Case cases[] = {
        {"abc", "\"abc\" is not a number", false},
        {"12abc", "\"12abc\" is not a number", false},
        {"7 m", "\"7 m\" is not a number", false},
        {"1e", "\"1e\" is not a number", false},
        {".", "\".\" is not a number", false},
        {"-", "\"-\" is not a number", false},
        {"+-1", "\"+-1\" is not a number", false},
        {"0x10", "\"0x10\" is not a number", false},
        {"1.2.3", "\"1.2.3\" is not a number", false},
        {"0,5", "\"0,5\" is not a number", false},
        {"1.234,5", "\"1.234,5\" is not a number", true},
        {"1 000", "\"1 000\" is not a number", false},
        {"nan", "\"nan\" is not a finite number", false},
        {"-NaN", "\"-NaN\" is not a finite number", false},
        {"inf", "\"inf\" is not a finite number", false},
        {"-Infinity", "\"-Infinity\" is not a finite number", false},
        {"1e999", "\"1e999\" is not a finite number (too large)", false},
        {"-1e99999999999999999999", "\"-1e99999999999999999999\" is not a finite number (too large)", false},
        {"", "the field is empty where a number is required", false},
        {"  \t", "the field is empty where a number is required", false},
    };
    for (const Case& c : cases)
    {
        std::string reason;
        EXPECT_FALSE(ci::parseNumberText(c.text, reason, {c.decimalComma}).has_value()) << c.text;
        EXPECT_EQ(reason, c.reason) << c.text;
    }
    EXPECT_THROW(ci::readNumberText("abc"), ci::NumberTextError);
    try
    {
        ci::readNumberText("nan");
    }
    catch (const ci::NumberTextError& error)
    {
        EXPECT_STREQ(error.what(), "\"nan\" is not a finite number");
    }
}

TEST(NumberTextTest, WholeNumbersInTheirRange)
{
    std::string reason;
    EXPECT_EQ(ci::parseIntegerText(" 42 ", reason), 42);
    EXPECT_EQ(ci::parseIntegerText("+3", reason), 3);
    EXPECT_EQ(ci::parseIntegerText("-7", reason), -7);
    EXPECT_EQ(ci::parseIntegerText("2147483647", reason), 2147483647);

    const std::pair<const char*, const char*> refused[] = {
        {"2.5", "\"2.5\" is not a whole number"},
        {"1e3", "\"1e3\" is not a whole number"},
        {"abc", "\"abc\" is not a number"},
        {"12abc", "\"12abc\" is not a number"},
        {"nan", "\"nan\" is not a number"},
        {"", "the field is empty where a whole number is required"},
        {"2147483648", "\"2147483648\" is out of range (-2147483648 to 2147483647)"},
        {"99999999999999999999999",
         "\"99999999999999999999999\" is out of range (-2147483648 to 2147483647)"},
    };
    for (const auto& [text, expected] : refused)
    {
        EXPECT_FALSE(ci::parseIntegerText(text, reason).has_value()) << text;
        EXPECT_EQ(reason, expected) << text;
    }
    EXPECT_EQ(ci::parseIntegerText("70", reason, 0, 65535), 70);
    EXPECT_FALSE(ci::parseIntegerText("70000", reason, 0, 65535).has_value());
    EXPECT_EQ(reason, "\"70000\" is out of range (0 to 65535)");
    EXPECT_THROW(ci::readIntegerText("x"), ci::NumberTextError);
}

TEST(NumberTextTest, ARefusalQuotesLongOrControlTextShortAndOnOneLine)
{
    EXPECT_EQ(ci::quotedNumberText("a\nb"), "\"a b\"");
    const std::string line(100, '7');
    EXPECT_EQ(ci::quotedNumberText(line + "x"), "\"" + std::string(40, '7') + "...\"");
    // Not cut inside the two bytes of "é" (the 40th and 41st bytes).
    EXPECT_EQ(ci::quotedNumberText(std::string(39, 'a') + "\xC3\xA9" + "zzzz"),
              "\"" + std::string(39, 'a') + "...\"");
    EXPECT_TRUE(ci::isBlankText(" \t\r\n"));
    EXPECT_FALSE(ci::isBlankText(" 0 "));
}

} // namespace
