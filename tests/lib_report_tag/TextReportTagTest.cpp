// What every value of a report prints as. Expected texts are worked out by
// hand: the ISO 10077-2 figures (EN ISO 10077-2, values from 1 with one
// decimal, from 0.1 with two, below with three), the US units from their
// definitions (1 ft = 0.3048 m, so 0.9 m = 2.95 ft; t(°F) = 1.8 t(°C) + 32;
// 1 W/(m·K) = 0.5778 Btu·ft/(h·ft²·°F)), printf's C-locale output.

#include "ReportTagTestSupport.h"

#include "DateReportTag.h"
#include "TextReportTag.h"

#include "math/vec2.h"
#include "math/vec3.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <wx/datetime.h>
#include <wx/string.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

using report_tag_test::descriptor;
using Options = Veltrin::ReportTagOptions;

// Checks the text that tags print for a value, given its descriptor, the options and the current
// units set, and which options the tags offer for editing. The main table drives TextReportTag
// twice per row: through the getText overload that takes value and descriptor and reports failure,
// and through the tag's own text, which shows a dash instead. The later tests cover names, the
// default number of figures and the date tag. The date tests share one clock set on the class, so
// their fixture installs a fixed time before each test and removes it afterwards.
const double dblMax = std::numeric_limits<double>::max();
const float fltMax = std::numeric_limits<float>::max();
// The largest value of a type and its negative stand for "no value" and print as "-". For int the
// negative is -2147483647, so the smallest int, one below it, is still an ordinary number and
// prints.
const int intMax = std::numeric_limits<int>::max();

// Takes the descriptor by value and returns the changed copy, so one base descriptor can serve
// many rows. The rows with limits use it: 5.0 with a min of 10 prints as 10.00, and 50 with a max
// of 10 prints as 10.
ci::ParameterMap with(ci::ParameterMap d, const std::string& key, const boost::any& value)
{
    d[key] = value;
    return d;
}

ci::ParameterMap choiceDescriptor()
{
    ci::ParameterMap d = descriptor("choice");
    // Each pair is the label shown and the key stored. Two labels share the key "v" on purpose:
    // the first match is printed, so "v" gives "Vertical". A key that is not in the list prints as
    // "-" and still counts as success, while a key held as a wide string is a failure.
    d["choices"] = ci::ChoiceList{{L"Horizontal", "h"}, {L"Vertical", "v"}, {L"Second vertical", "v"}};
    return d;
}

struct ValueCase
{
    const char* what;
    const wchar_t* unitSet; // empty: no units manager
    boost::any value;
    ci::ParameterMap descriptor;
    Options options;
    // Passed on to getText. The tag's own text is compared only in rows where this is true,
    // because it carries the unit.
    bool withUnit;
    // What getText must return. A dash for a missing value is a success; false means that type and
    // value cannot be printed together.
    bool result;
    // The text after the call. Rows that fail have "?" here, the marker set before the call, which
    // must be left untouched.
    const wchar_t* text;
};

TEST(TextReportTagValueTest, ValueToText)
{
    // Options are an ordered list that may repeat a name, and the last usable "f" decides.
    // Rounding picks the decimals from the stored value: 1.234 has one and gives 1.2, while
    // 0.04567 has three and gives 0.046. Negative values fall in the three-decimal group, so -2.5
    // prints as -2.500, but zero gets two.
    const Options rounded{{L"f", L"10077_rounded"}};
    // Cuts instead of rounding, so 0.04567 gives 0.045 and 1.99 gives 1.9. A later numeric "f"
    // changes the number of decimals but keeps the cut: 12.75 with "0" prints as 12, where
    // rounding would give 13.
    const Options truncated{{L"f", L"10077_truncated"}};
    // With neither unit nor format a double prints with two decimals, as 1.5 does in "1.50". The
    // same default replaces formats that do not hold exactly one conversion fit for the value,
    // such as %s, %n or two conversions.
    const ci::ParameterMap plain = descriptor("double");
    // Under the US set 1.0 prints as 1 / 0.3048 = 3.28 ft. A "unit" option replaces the unit the
    // value is taken to be in, so 1.0 with °C gives 1.8 + 32 = 33.80 °F; an empty one is ignored.
    // Only floating values are converted: an int 5 under an int descriptor stays "5 m".
    const ci::ParameterMap metres = descriptor("double", L"v", L"m");
    // Lets the rows tell when "f" overrides the format. The figures are held between 0 and 16, so
    // 25 prints sixteen decimals and -4 none. A text that is not wholly a number, or that
    // overflows, leaves one decimal in force.
    const ci::ParameterMap oneDecimal = descriptor("double", L"v", L"", L"%.1f");
    // Its US label contains line feeds, which must not reach the printed text.
    const ci::ParameterMap conductivity = descriptor("double", L"v", L"W/mK");

    // The descriptor's type decides how a value is read, and numbers cross over freely: 7.9 under
    // an int descriptor is cut to 7, and 2 under a bool descriptor is "yes". Text under a numeric
    // type, a vec2 under a vec3, or an empty value fails. The missing-value check comes before any
    // conversion or cast, so NaN under an int descriptor prints as "-".
    const std::vector<ValueCase> cases = {
        // EN ISO 10077-2 figures, chosen from the value as stored.
        {"rounded 0.95", L"SI", 0.95, plain, rounded, true, true, L"0.95"},
        {"rounded 1.234", L"SI", 1.234, plain, rounded, true, true, L"1.2"},
        {"rounded 0.04567", L"SI", 0.04567, plain, rounded, true, true, L"0.046"},
        {"rounded -2.5", L"SI", -2.5, plain, rounded, true, true, L"-2.500"},
        {"truncated 0.04567", L"SI", 0.04567, plain, truncated, true, true, L"0.045"},
        {"truncated 1.99", L"SI", 1.99, plain, truncated, true, true, L"1.9"},
        {"truncated -1.99", L"SI", -1.99, plain, truncated, true, true, L"-1.990"},
        {"0.9 m shown in ft keeps the two decimals of 0.9", L"US", 0.9, metres, rounded, true, true,
         L"2.95 ft"},
        {"truncated then f=0 drops the point",
         L"SI",
         12.75,
         plain,
         {{L"f", L"10077_truncated"}, {L"f", L"0"}},
         true,
         true,
         L"12"},
        // Figures.
        {"f=3 over %.1f", L"SI", 1.23456, oneDecimal, {{L"f", L"3"}}, true, true, L"1.235"},
        {"f=25 limited to 16", L"SI", 0.5, oneDecimal, {{L"f", L"25"}}, true, true, L"0.5000000000000000"},
        {"f=-4 limited to 0", L"SI", 2.7, oneDecimal, {{L"f", L"-4"}}, true, true, L"3"},
        {"f=+2", L"SI", 2.7, oneDecimal, {{L"f", L"+2"}}, true, true, L"2.70"},
        {"f=x keeps the format", L"SI", 1.26, oneDecimal, {{L"f", L"x"}}, true, true, L"1.3"},
        {"f=3x keeps the format", L"SI", 1.26, oneDecimal, {{L"f", L"3x"}}, true, true, L"1.3"},
        {"f of 99999999999 keeps the format",
         L"SI",
         1.26,
         oneDecimal,
         {{L"f", L"99999999999"}},
         true,
         true,
         L"1.3"},
        {"a later f wins", L"SI", 1.26, oneDecimal, {{L"f", L"3"}, {L"f", L"0"}}, true, true, L"1"},
        {"F is not f", L"SI", 1.26, oneDecimal, {{L"F", L"3"}}, true, true, L"1.3"},
        // No value.
        {"NaN", L"SI", std::nan(""), metres, {}, true, true, L"-"},
        {"largest double", L"SI", dblMax, metres, rounded, true, true, L"-"},
        {"minus largest double", L"SI", -dblMax, metres, {}, true, true, L"-"},
        {"largest float", L"SI", fltMax, descriptor("float", L"v", L"m"), {}, true, true, L"-"},
        {"largest int", L"SI", intMax, descriptor("int"), {}, true, true, L"-"},
        {"minus largest int", L"SI", -intMax, descriptor("int"), {}, true, true, L"-"},
        {"smallest int prints",
         L"SI",
         std::numeric_limits<int>::min(),
         descriptor("int"),
         {},
         true,
         true,
         L"-2147483648"},
        {"infinity prints as the C library does",
         L"SI",
         std::numeric_limits<double>::infinity(),
         plain,
         {},
         true,
         true,
         L"inf"},
        {"minus infinity", L"SI", -std::numeric_limits<double>::infinity(), plain, {}, true, true, L"-inf"},
        // Limits, units, formats.
        {"below min prints min", L"SI", 5.0, with(plain, "min", 10), {}, true, true, L"10.00"},
        {"above max prints max", L"SI", 50, with(descriptor("int"), "max", 10), {}, true, true, L"10"},
        {"unit override", L"US", 1.0, metres, {{L"unit", L"\u00b0C"}}, true, true, L"33.80 \u00b0F"},
        {"empty unit override ignored", L"US", 1.0, metres, {{L"unit", L""}}, true, true, L"3.28 ft"},
        {"without unit", L"US", 1.0, metres, {}, false, true, L"3.28"},
        {"line feeds of a unit label removed",
         L"US",
         1.0,
         conductivity,
         {},
         true,
         true,
         L"0.58 Btu*ft/(h*ft\u00b2*\u00b0F)"},
        {"no units manager: SI value and unit as written", L"", 2.0, metres, {}, true, true, L"2.00 m"},
        {"format %s prints with the default",
         L"SI",
         1.5,
         with(plain, "format", std::wstring(L"%s")),
         {},
         true,
         true,
         L"1.50"},
        {"format %n prints with the default",
         L"SI",
         1.5,
         with(plain, "format", std::wstring(L"%n")),
         {},
         true,
         true,
         L"1.50"},
        {"two conversions print with the default",
         L"SI",
         1.5,
         with(plain, "format", std::wstring(L"%.1f %.1f")),
         {},
         true,
         true,
         L"1.50"},
        {"int format %.2f prints with %i",
         L"SI",
         7,
         with(descriptor("int"), "format", std::wstring(L"%.2f")),
         {},
         true,
         true,
         L"7"},
        {"int with figures prints as a decimal",
         L"SI",
         5,
         descriptor("int", L"v", L"m"),
         {{L"f", L"2"}},
         true,
         true,
         L"5.00 m"},
        {"int is never converted, nor its unit",
         L"US",
         5,
         descriptor("int", L"v", L"m"),
         {},
         true,
         true,
         L"5 m"},
        {"int rounded: 0 gives two decimals", L"SI", 0, descriptor("int"), rounded, true, true, L"0.00"},
        {"int rounded: negative gives three", L"SI", -5, descriptor("int"), rounded, true, true, L"-5.000"},
        // Mixed types.
        {"int value under a float descriptor",
         L"US",
         1,
         descriptor("float", L"v", L"m"),
         {},
         true,
         true,
         L"3.28 ft"},
        {"double value under an int descriptor", L"SI", 7.9, descriptor("int"), {}, true, true, L"7"},
        {"NaN under an int descriptor", L"SI", std::nan(""), descriptor("int"), {}, true, true, L"-"},
        {"largest double under a float descriptor", L"SI", dblMax, descriptor("float"), {}, true, true, L"-"},
        {"text under a double descriptor", L"SI", std::wstring(L"1.5"), plain, {}, true, false, L"?"},
        {"bool holding 2", L"SI", 2, descriptor("bool"), {}, true, true, L"yes"},
        {"bool holding false", L"SI", false, descriptor("bool"), {}, true, true, L"no"},
        {"bool holding 0.0", L"SI", 0.0, descriptor("bool"), {}, true, true, L"no"},
        {"bool holding NaN", L"SI", std::nan(""), descriptor("bool"), {}, true, true, L"-"},
        {"bool holding a text", L"SI", std::string("yes"), descriptor("bool"), {}, true, false, L"?"},
        // Vectors.
        {"vec3 in m",
         L"SI",
         ci::math::vec3<float>(1, 2, 3),
         descriptor("vec3", L"v", L"m"),
         {},
         true,
         true,
         L"1.00 m; 2.00 m; 3.00 m"},
        {"vec2 in ft with figures",
         L"US",
         ci::math::vec2<float>(1, 0.5f),
         descriptor("vec2", L"v", L"m"),
         {{L"f", L"1"}},
         false,
         true,
         L"3.3; 1.6"},
        {"vec3 holding a vec2",
         L"SI",
         ci::math::vec2<float>(1, 2),
         descriptor("vec3"),
         {},
         true,
         false,
         L"?"},
        // Texts and choices.
        {"wide string",
         L"SI",
         std::wstring(L"Wall\nsection"),
         descriptor("string"),
         {},
         true,
         true,
         L"Wall\nsection"},
        {"UTF-8 string",
         L"SI",
         std::string("\xc2\xb0"
                     "C"),
         descriptor("file"),
         {},
         true,
         true,
         L"\u00b0C"},
        {"string holding a number", L"SI", 3, descriptor("string"), {}, true, false, L"?"},
        {"choice", L"SI", std::string("v"), choiceDescriptor(), {}, true, true, L"Vertical"},
        {"choice key not among the choices",
         L"SI",
         std::string("x"),
         choiceDescriptor(),
         {},
         true,
         true,
         L"-"},
        {"choice without choices", L"SI", std::string("v"), descriptor("choice"), {}, true, true, L"-"},
        {"choice holding a wide key", L"SI", std::wstring(L"v"), choiceDescriptor(), {}, true, false, L"?"},
        // Failures.
        {"unknown type", L"SI", ci::ParameterMap(), descriptor("parameter_map"), {}, true, false, L"?"},
        {"no type", L"SI", 1.0, ci::ParameterMap(), {}, true, false, L"?"},
        {"empty value", L"SI", boost::any(), plain, {}, true, false, L"?"},
    };

    for (const ValueCase& c : cases)
    {
        // Stays null for rows with an empty units set; the value and its unit then print as
        // stored, as in "2.00 m".
        boost::shared_ptr<ci::UnitsManager> units;
        if (std::wstring(c.unitSet).size() > 0)
        {
            // A new manager for each row, so no units set carries over from the row before.
            units = boost::make_shared<ci::UnitsManager>();
            units->setCurrentUnitsSet(c.unitSet);
        }
        const Veltrin::TextReportTag tag(L"", {}, units, c.value, c.descriptor);
        // A marker that no successful row expects. It shows whether a failing getText wrote to its
        // output.
        wxString text = wxS("?");
        EXPECT_EQ(tag.getText(c.value, c.descriptor, c.options, text, c.withUnit), c.result) << c.what;
        EXPECT_EQ(text.ToStdWstring(), std::wstring(c.text)) << c.what;

        // The tag's own text shows "-" for what cannot be printed.
        wxString own;
        tag.getText(own, c.options);
        // Rows that succeed without a unit are left out, since the tag's own text would read "3.28
        // ft" where the row expects "3.28".
        if (c.result && c.withUnit)
        {
            EXPECT_EQ(own.ToStdWstring(), std::wstring(c.text)) << c.what;
        }
        else if (!c.result)
        {
            // The same failure that left "?" above is turned into a dash in the tag's own text.
            EXPECT_EQ(own, wxS("-")) << c.what;
        }
    }
}

TEST(TextReportTagValueTest, EmptyTextShowsAsDash)
{
    // An empty string is a valid value, unlike the failures above, yet the tag's own text still
    // shows a dash, so the place in the report does not look blank.
    const Veltrin::TextReportTag tag(L"", {}, nullptr, std::wstring(), descriptor("string", L"project_name"));
    wxString text;
    tag.getText(text, {});
    EXPECT_EQ(text, wxS("-"));
}

TEST(TextReportTagValueTest, NamesAndKind)
{
    const Veltrin::TextReportTag tag(L"", {}, nullptr, 1.0, descriptor("double", L"u_value"));
    std::wstring name;
    tag.getName(name);
    // The shown name comes from the descriptor's "name" entry, which the test helper sets to
    // "Value"; the tag name comes from "__tag__".
    EXPECT_EQ(name, L"Value");
    EXPECT_EQ(tag.getTag(), L"u_value");
    EXPECT_TRUE(tag.renderable());
    EXPECT_TRUE(tag.replaceTextOnRender());

    // An empty tag under a parent keeps the separator, so the full name ends in '|'.
    const Veltrin::TextReportTag untagged(L"P", {}, nullptr, 1.0, descriptor("double", L""));
    EXPECT_EQ(untagged.getTag(), L"P|");
}

TEST(TextReportTagOptionsTest, UnitAndFiguresForFloatingValuesOnly)
{
    struct Case
    {
        std::string type;
        const wchar_t* format;
        // The expected default of the "f" option, as a choice key.
        const char* figures; // nullptr: no options
    };
    // The default figures follow a single digit from 1 to 9 that comes right after "%.". So %.3f
    // gives 3 and %.12f gives 1, while 0, a width before the point, a letter or no format at all
    // gives 2. A vec3 is offered no options, although the value table shows that "f" does work on
    // vectors.
    const std::vector<Case> cases = {
        {"double", L"%.3f", "3"},  {"double", L"%.12f", "1"}, {"double", L"%.0f", "2"},
        {"float", L"", "2"},       {"double", L"%5.3f", "2"}, {"double", L"%.xf", "2"},
        {"int", L"%.3f", nullptr}, {"string", L"", nullptr},  {"vec3", L"", nullptr},
    };
    for (const Case& c : cases)
    {
        // An empty format is left out of the descriptor altogether, so that row tests a missing
        // entry.
        const ci::ParameterMap d = descriptor(c.type, L"v", L"W/m\u00b2K", c.format);
        const Veltrin::TextReportTag tag(L"", {}, nullptr, 1.0, d);
        // The entry put in beforehand tells two outcomes apart: floating types replace the list,
        // other types leave it as it is.
        ci::DescriptorList options{report_tag_test::option("kept", "int")};
        tag.getOptionsParamDescriptors(options, true);
        if (c.figures == nullptr)
        {
            ASSERT_EQ(options.size(), 1u) << c.type;
            EXPECT_EQ(ci::descriptorText(options[0], "bind"), "kept");
            continue;
        }
        ASSERT_EQ(options.size(), 2u) << c.type << " " << c.figures;
        EXPECT_EQ(ci::descriptorText(options[0], "bind"), "unit");
        EXPECT_EQ(ci::descriptorText(options[0], "type"), "string");
        // The unit default is a wide string while the figures default below is a narrow one.
        // any_cast needs the exact type, so changing either breaks the matching line.
        EXPECT_EQ(boost::any_cast<std::wstring>(options[0]["default"]), L"W/m\u00b2K");
        EXPECT_EQ(ci::descriptorText(options[1], "bind"), "f");
        EXPECT_EQ(ci::descriptorText(options[1], "type"), "choice");
        EXPECT_EQ(boost::any_cast<std::string>(options[1]["default"]), c.figures) << c.format;
        ci::ChoiceList choices;
        ci::getDescriptorChoices(options[1], choices);
        // Ten plain numbers and the two 10077 modes.
        ASSERT_EQ(choices.size(), 12u);
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's arguments.
        EXPECT_EQ(choices[0], (std::pair<std::wstring, std::string>(L"1", "1")));
        EXPECT_EQ(choices[9], (std::pair<std::wstring, std::string>(L"10", "10")));
        EXPECT_EQ(choices[10].second, "10077_rounded");
        EXPECT_EQ(choices[11].second, "10077_truncated");
    }
}

TEST(TextReportTagOptionsTest, FiguresOptionStringReadsBackIntoTheText)
{
    // The option editor writes the choice key; the text tag reads it as "f".
    const ci::ParameterMap d = descriptor("double", L"v", L"", L"%.3f");
    const Veltrin::TextReportTag tag(L"", {}, nullptr, 0.04567, d);
    std::string options;
    tag.optionsParamsToString({{"f", std::string("10077_truncated")}, {"unit", std::string("")}}, true,
                              options);
    // The parts follow the tag's descriptors, unit before f, not the order of the map above. An
    // empty string still writes its name and '='; it is not dropped like a false bool.
    EXPECT_EQ(options, "unit=:f=10077_truncated");
    wxString text;
    tag.getText(text, {{L"unit", L""}, {L"f", L"10077_truncated"}});
    // The format %.3f alone would round to 0.046, so 0.045 shows that the option took over.
    EXPECT_EQ(text, wxS("0.045"));
}

// The date tag with the clock at 5 March 2024, 14:30:15 local time.
class DateReportTagTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock belongs to the class and not to a tag, so tags made later in the test see it
        // too. Day 5 and month 3 differ, which makes swapped fields visible.
        Veltrin::DateReportTag::setClock([] { return wxDateTime(5, wxDateTime::Mar, 2024, 14, 30, 15); });
    }
    // Puts an empty function in place of the fixed clock, so that it does not outlast the test.
    void TearDown() override { Veltrin::DateReportTag::setClock({}); }

    static std::wstring text(const Options& options)
    {
        const Veltrin::DateReportTag tag(L"", {}, nullptr);
        wxString out;
        tag.getText(out, options);
        return out.ToStdWstring();
    }
};

TEST_F(DateReportTagTest, Formats)
{
    EXPECT_EQ(text({}), L"05/03/2024");
    EXPECT_EQ(text({{L"format", L"%m/%d/%Y"}}), L"03/05/2024");
    // The last "format" wins, and options with other names are skipped.
    EXPECT_EQ(text({{L"format", L"%m/%d/%Y"}, {L"f", L"3"}, {L"format", L"%Y-%m-%d %H:%M"}}),
              L"2024-03-05 14:30");
    // Option names are case-sensitive, and a pair whose value happens to be "format" does not
    // count, so the default format remains.
    EXPECT_EQ(text({{L"", L"format"}, {L"Format", L"%Y"}}), L"05/03/2024");
    // An empty format is not replaced by the default; it prints nothing, and that shows as a dash.
    EXPECT_EQ(text({{L"format", L""}}), L"-");
}

TEST_F(DateReportTagTest, NameAndOptions)
{
    const Veltrin::DateReportTag tag(L"", {}, nullptr);
    EXPECT_EQ(tag.getTag(), L"date");
    EXPECT_TRUE(tag.getVariants().empty());
    std::wstring name;
    tag.getName(name);
    EXPECT_EQ(name, L"Date");

    for (const bool forReport : {true, false})
    {
        // The date tag replaces the list it is handed, for both values of the flag.
        ci::DescriptorList options{report_tag_test::option("dropped", "int")};
        tag.getOptionsParamDescriptors(options, forReport);
        ASSERT_EQ(options.size(), 1u);
        EXPECT_EQ(ci::descriptorText(options[0], "bind"), "format");
        EXPECT_EQ(ci::descriptorText(options[0], "type"), "choice");
        EXPECT_EQ(boost::any_cast<std::string>(options[0]["default"]), "%d/%m/%Y");
        ci::ChoiceList choices;
        ci::getDescriptorChoices(options[0], choices);
        // Compared in order, since this is the order of the choices. The texts of %X and %c depend
        // on the locale, so only their keys are checked.
        const ci::ChoiceList expected{{L"Date (dd/mm/yyyy)", "%d/%m/%Y"},
                                      {L"Date (mm/dd/yyyy)", "%m/%d/%Y"},
                                      {L"Time (h:m:s)", "%X"},
                                      {L"Date and time", "%c"}};
        EXPECT_EQ(choices, expected);
    }

    // A copy is a date tag too.
    const boost::shared_ptr<Veltrin::ReportTag> copy = tag.clone();
    // A clone made by the base class would be a plain TextReportTag and fail this cast.
    ASSERT_TRUE(boost::dynamic_pointer_cast<Veltrin::DateReportTag>(copy));
    wxString copied;
    // Even when called through the base type, the copy must print the date from the test clock.
    static_cast<const Veltrin::TextReportTag&>(*copy).getText(copied, {});
    EXPECT_EQ(copied, wxS("05/03/2024"));
}

} // namespace
