#include "CsvFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Fields = std::vector<std::string>;

TEST(CsvFieldsTest, SplitRecord)
{
    struct Case
    {
        std::string record;
        char separator;
        Fields expected;
    };
    const Case cases[] = {
        {"a,b,c", ',', {"a", "b", "c"}},
        {" a , \"b\" ,\tc ", ',', {"a", "b", "c"}},
        {"\"x, y\",2", ',', {"x, y", "2"}},
        {"\"say \"\"hi\"\"\",1", ',', {"say \"hi\"", "1"}},
        {"\"  padded  \",1", ',', {"  padded  ", "1"}},
        {",,", ',', {"", "", ""}},
        {"", ',', {""}},
        {"\"\"", ',', {""}},
        {"\"two\nlines\",3", ',', {"two\nlines", "3"}},
        // Quotes older writers left in text.
        {"12\" brick,0.5", ',', {"12\" brick", "0.5"}},
        {"\"Special\" brick,1", ',', {"Special\" brick", "1"}},
        {"\"unterminated,1", ',', {"unterminated", "1"}},
        {"\"\"\"\"a\",1", ',', {"a", "1"}},
        // Semicolon form.
        {"\"a;b\";0,5;x", ';', {"a;b", "0,5", "x"}},
        {"Ziegel, voll;0,5", ';', {"Ziegel, voll", "0,5"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ci::csv::splitRecord(c.record, c.separator), c.expected) << c.record;
}

TEST(CsvFieldsTest, DetectSeparator)
{
    const std::pair<std::string, char> cases[] = {
        {"a,b", ','},           {"a;b", ';'},       {"a,b;c", ';'},
        {"\"a;b\",c", ','},     {"x,\"a;b\"", ','}, {"12\" brick;0,5", ';'},
        {"\"a\"\";b\",c", ','}, {"", ','},
    };
    for (const auto& [record, separator] : cases)
        EXPECT_EQ(ci::csv::detectSeparator(record), separator) << record;
}

TEST(CsvFieldsTest, ReadRecord)
{
    // One line is one record: a quote left open at the end of a line is text
    // of that line and does not take the next line with it.
    std::istringstream in("first,1\r\n\"multi\nline, \"\"quoted\"\"\",2\n\"open;1\nlast,3");
    std::string record;
    ASSERT_TRUE(ci::csv::readRecord(in, record));
    EXPECT_EQ(record, "first,1");
    ASSERT_TRUE(ci::csv::readRecord(in, record));
    EXPECT_EQ(record, "\"multi");
    EXPECT_EQ(ci::csv::splitRecord(record, ','), (Fields{"multi"}));
    ASSERT_TRUE(ci::csv::readRecord(in, record));
    EXPECT_EQ(record, "line, \"\"quoted\"\"\",2");
    ASSERT_TRUE(ci::csv::readRecord(in, record));
    EXPECT_EQ(record, "\"open;1");
    EXPECT_EQ(ci::csv::detectSeparator(record), ';');
    EXPECT_EQ(ci::csv::splitRecord(record, ';'), (Fields{"open", "1"}));
    ASSERT_TRUE(ci::csv::readRecord(in, record));
    EXPECT_EQ(record, "last,3");
    EXPECT_FALSE(ci::csv::readRecord(in, record));
    EXPECT_EQ(record, "last,3");

    std::istringstream empty("");
    EXPECT_FALSE(ci::csv::readRecord(empty, record));
    EXPECT_EQ(record, "last,3");

    // A blank line is a record.
    std::istringstream blank("\nx");
    ASSERT_TRUE(ci::csv::readRecord(blank, record));
    EXPECT_EQ(record, "");
}

TEST(CsvFieldsTest, AppendTextQuotesWhenNeeded)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"a;b", "\"a;b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {" lead", "\" lead\""},
        {"trail\t", "\"trail\t\""},
        {"\xc3\xa4\xe4\xb8\xad", "\xc3\xa4\xe4\xb8\xad"},
    };
    for (const auto& [text, expected] : cases)
    {
        std::string line;
        ci::csv::appendText(line, text, true);
        EXPECT_EQ(line, expected) << text;
        // What is written reads back as it was.
        std::string record = "x";
        ci::csv::appendText(record, text);
        EXPECT_EQ(ci::csv::splitRecord(record, ','), (Fields{"x", text})) << text;
    }

    // A record is one line: line breaks are written as blanks.
    const std::pair<std::string, std::string> breaks[] = {
        {"two\nlines", "two lines"},
        {"dos\r\nline", "dos line"},
        {"old mac\rline", "old mac line"},
        {"a,\nb", "\"a, b\""},
        {"\n", "\" \""},
    };
    for (const auto& [text, expected] : breaks)
    {
        std::string line;
        ci::csv::appendText(line, text, true);
        EXPECT_EQ(line, expected) << text;
    }
}

// Number fields read strictly, with decimal commas; an empty field is 0.
TEST(CsvFieldsTest, ReadNumbers)
{
    const std::pair<const char*, double> numbers[] = {
        {"0.5", 0.5}, {"0,5", 0.5}, {"+1.5e3", 1500.0}, {"-.25", -0.25}, {"3.", 3.0}, {"", 0.0}, {"  ", 0.0},
    };
    for (const auto& [text, expected] : numbers)
    {
        std::string reason;
        EXPECT_EQ(ci::csv::readNumber(text, reason), expected) << text << ": " << reason;
    }
    for (const char* text :
         {"abc", "12abc", "1e", ".", "-", "inf", "-nan", "1e999", "0x10", "7 m", "1.234,5"})
    {
        std::string reason;
        EXPECT_FALSE(ci::csv::readNumber(text, reason).has_value()) << text;
        EXPECT_NE(reason.find(std::string("\"") + text + "\""), std::string::npos) << reason;
    }

    const std::pair<const char*, int> integers[] = {{"42", 42}, {"-7", -7}, {"+3", 3}, {"", 0}};
    for (const auto& [text, expected] : integers)
    {
        std::string reason;
        EXPECT_EQ(ci::csv::readInteger(text, reason), expected) << text;
    }
    for (const char* text : {"5.9", "x", "99999999999"})
    {
        std::string reason;
        EXPECT_FALSE(ci::csv::readInteger(text, reason).has_value()) << text;
    }
}

TEST(CsvFieldsTest, NumbersRoundTripExactly)
{
    EXPECT_EQ(ci::csv::formatNumber(0.1), "0.1");
    EXPECT_EQ(ci::csv::formatNumber(0.8f), "0.8");
    EXPECT_EQ(ci::csv::formatNumber(1000.0), "1000");
    EXPECT_EQ(ci::csv::formatNumber(-2.5e-20), "-2.5e-20");

    const auto read = [](const std::string& text)
    {
        std::string reason;
        return ci::csv::readNumber(text, reason).value_or(-1.0);
    };
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    for (int i = 0; i < 2000; ++i)
    {
        const double v = std::ldexp(mantissa(random), exponent(random));
        EXPECT_EQ(read(ci::csv::formatNumber(v)), v);
        const float f = static_cast<float>(mantissa(random));
        EXPECT_EQ(static_cast<float>(read(ci::csv::formatNumber(f))), f);
    }
    EXPECT_EQ(read(ci::csv::formatNumber(std::numeric_limits<double>::max())),
              std::numeric_limits<double>::max());
    EXPECT_EQ(read(ci::csv::formatNumber(std::numeric_limits<double>::denorm_min())),
              std::numeric_limits<double>::denorm_min());
}

} // namespace
