// The tag base: full names and variants, deep copies, and the option strings
// that the tag browser and the label tool edit.

#include "ReportTagTestSupport.h"

#include "parameter/Parameters.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

namespace
{

using report_tag_test::descriptor;
using report_tag_test::option;
using report_tag_test::OptionsTag;
using Strings = std::vector<std::wstring>;

// Checks how report tags build full names and variants from those of their parent, how a copy
// relates to its source, and how option values turn into a string and back. The option tests write
// with optionsParamsToString and read with optionsStringToParams, both working on the descriptors
// an OptionsTag was given. Case tables run in loops that put a label in the messages, so a failed
// row can be found. One test swaps the process-wide numeric locale and restores it before it
// checks anything.
Veltrin::TextReportTag makeTag(const std::wstring& parent, const Strings& parentVariants,
                               const std::wstring& name)
{
    // The name goes in through the descriptor's "__tag__" entry. No units manager is passed, and
    // the value 1.0 has no effect on the names.
    return Veltrin::TextReportTag(parent, parentVariants, nullptr, 1.0, descriptor("double", name));
}

struct NameCase
{
    const wchar_t* parent;
    Strings parentVariants;
    const wchar_t* name;
    const wchar_t* fullName;
    // Compared as a whole vector, so the order of the variants counts as well as their content.
    Strings variants;
};

TEST(ReportTagNamesTest, FullNamesAndVariants)
{
    // Variants come in a fixed order: the other name under each parent variant, the other name
    // under the parent, then the name itself under each parent variant. For parent P, variant Q
    // and flow_s that gives Q|10077_ip_s, P|10077_ip_s, Q|flow_s. Two parent variants give 2 + 1 +
    // 2 = 5 entries. The aliasing runs one way: flow_s lists 10077_ip_s, but 10077_ip_s lists
    // nothing. An empty parent adds no separator, whereas an empty parent variant keeps it, as in
    // "|x".
    const std::vector<NameCase> cases = {
        {L"", {}, L"delta_t", L"delta_t", {L"in_ex_dt"}},
        {L"", {}, L"u_value", L"u_value", {}},
        {L"", {}, L"10077_ip_s", L"10077_ip_s", {}},
        {L"P", {L"Q"}, L"flow_s", L"P|flow_s", {L"Q|10077_ip_s", L"P|10077_ip_s", L"Q|flow_s"}},
        {L"P",
         {L"Q1", L"Q2"},
         L"delta_t",
         L"P|delta_t",
         {L"Q1|in_ex_dt", L"Q2|in_ex_dt", L"P|in_ex_dt", L"Q1|delta_t", L"Q2|delta_t"}},
        {L"P", {L""}, L"x", L"P|x", {L"|x"}},
        {L"P", {L"Q"}, L"x", L"P|x", {L"Q|x"}},
    };
    for (const NameCase& c : cases)
    {
        const Veltrin::TextReportTag tag = makeTag(c.parent, c.parentVariants, c.name);
        EXPECT_EQ(tag.getTag(), c.fullName) << c.name;
        EXPECT_EQ(tag.getVariants(), c.variants) << c.name;
    }
}

TEST(ReportTagNamesTest, SecondInitTagExtendsTheName)
{
    Veltrin::TextReportTag tag = makeTag(L"", {}, L"delta_t");
    // The second call appends to the name already built instead of starting over, but it replaces
    // the variants: in_ex_dt, present after construction, is gone.
    tag.initTag(L"date", {});
    EXPECT_EQ(tag.getTag(), L"delta_t|date");
    EXPECT_TRUE(tag.getVariants().empty());
}

TEST(ReportTagNamesTest, CopyOwnsDistinctChildrenWithEqualNames)
{
    Veltrin::TextReportTag parent = makeTag(L"", {}, L"flow_s");
    // The child takes its prefix from the parent's names at construction. Pushing it into the
    // children below does not rename it, so the parent's names must be final by now.
    const auto child = boost::make_shared<Veltrin::TextReportTag>(
        parent.getTag(), parent.getVariants(), nullptr, 2.0, descriptor("double", L"delta_t"));
    parent.getChildren().push_back(child);
    parent.setIndent(L"  ");
    parent.setGLColors({1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1});

    const boost::shared_ptr<Veltrin::ReportTag> copy = parent.clone();
    ASSERT_EQ(copy->getChildren().size(), 1u);
    const auto& copied = copy->getChildren()[0];
    // Different pointers with equal names show a deep copy; a shared child would let an edit of
    // the copy reach the source.
    EXPECT_NE(copied.get(), child.get());
    EXPECT_EQ(copied->getTag(), L"flow_s|delta_t");
    EXPECT_EQ(copied->getVariants(), child->getVariants());
    EXPECT_EQ(copy->getIndent(), L"  ");
    EXPECT_EQ(copy->getBorderColor(), (ci::math::vec4<float>(0, 0, 1, 1)));
    // The static_cast relies on the copied child still being a TextReportTag, as the source child
    // is. any_cast throws if the value is no longer held as a double.
    EXPECT_EQ(boost::any_cast<double>(static_cast<Veltrin::TextReportTag&>(*copied).getValue()), 2.0);
}

// The options of a picture-like tag: "width" (int), "labels" (bool), "ratio"
// (choice), "zoom_ex" (bool), "zoom" (double), "time" (float), "title" (string).
OptionsTag pictureTag()
{
    // The order of this list fixes the order of the written parts, whatever order the values are
    // given in.
    return OptionsTag({option("width", "int"), option("labels", "bool"), option("ratio", "choice"),
                       option("zoom_ex", "bool"), option("zoom", "double"), option("time", "float"),
                       option("title", "string")});
}

TEST(ReportTagOptionsTest, ValuesToString)
{
    struct Case
    {
        const char* what;
        ci::ParameterMap values;
        // Text already in the output string before the call; the writer appends to it.
        std::string before;
        std::string expected;
    };
    // A true bool is written as its bare name and a false or absent one leaves no part. A ':' goes
    // before a part only if its descriptor is not the first and the text is not empty. With "x"
    // present, width comes first and gives "xwidth=7", while labels alone, being second, gives
    // "x:labels". Numbers are written by the type they hold, so 2.5 under an int option stays 2.5.
    // The literal for the degree sign is split before C because C is a hex digit and would join
    // the escape.
    const std::vector<Case> cases = {
        {"the four kinds",
         {{"width", 500}, {"labels", true}, {"ratio", std::string("report")}, {"zoom_ex", false}},
         "",
         "width=500:labels:ratio=report"},
        {"empty map", {}, "", ""},
        {"a false bool alone", {{"labels", false}}, "", ""},
        {"text already present: first part without ':'",
         {{"width", 7}, {"labels", true}},
         "x",
         "xwidth=7:labels"},
        {"text present, first part empty", {{"labels", true}}, "x", "x:labels"},
        {"negative int, wide string",
         {{"width", -3}, {"title", std::wstring(L"\u00b0C")}},
         "",
         "width=-3:title=\xc2\xb0"
         "C"},
        {"numbers as bools and an int held as long",
         {{"labels", 2}, {"zoom_ex", 0.0}, {"width", 9L}},
         "",
         "width=9:labels"},
        {"doubles and floats keep their decimals",
         {{"zoom", 1.05}, {"time", 0.5f}},
         "",
         "zoom=1.05:time=0.5"},
        {"a double under an int option", {{"width", 2.5}}, "", "width=2.5"},
        {"values are not escaped", {{"ratio", std::string("a:b=c")}}, "", "ratio=a:b=c"},
    };
    const OptionsTag tag = pictureTag();
    for (const Case& c : cases)
    {
        std::string out = c.before;
        tag.optionsParamsToString(c.values, true, out);
        EXPECT_EQ(out, c.expected) << c.what;
    }

    // A false bool placed first leaves nothing for the next part to follow.
    const OptionsTag boolFirst({option("labels", "bool"), option("width", "int")});
    std::string out;
    boolFirst.optionsParamsToString({{"labels", false}, {"width", 12}}, true, out);
    // Width is the second descriptor here, yet the text is still empty when its turn comes, so no
    // ':' is written.
    EXPECT_EQ(out, "width=12");
}

TEST(ReportTagOptionsTest, StringToValues)
{
    struct Case
    {
        const char* what;
        std::string text;
        ci::ParameterMap expected;
    };
    // The bools start as true so that a reset to false can be seen, and the other values differ
    // from anything a parser would make up. There is no "time" or "title", so entries added
    // without cause show up in the size check.
    const ci::ParameterMap start{
        {"width", 100}, {"labels", true}, {"zoom_ex", true}, {"zoom", 2.0}, {"ratio", std::string("old")}};
    // An absent bool reads as false because the writer leaves false bools out; other absent
    // options keep their old value. The text is cut at each ':' first and each part at its first
    // '=', so "ratio=a=b" gives "a=b" but "ratio=a:b" gives "a", the rest being a part that names
    // no option. Numbers are read from the front: "12abc" gives 12, while no digits, or
    // 99999999999, which is beyond int, leave 100 in place.
    const std::vector<Case> cases = {
        {"empty: bools false, the rest kept",
         "",
         {{"width", 100},
          {"labels", false},
          {"zoom_ex", false},
          {"zoom", 2.0},
          {"ratio", std::string("old")}}},
        {"leading part names no option",
         "junk:width=500",
         {{"width", 500},
          {"labels", false},
          {"zoom_ex", false},
          {"zoom", 2.0},
          {"ratio", std::string("old")}}},
        {"two widths: the later wins",
         "width=5:width=6",
         {{"width", 6}, {"labels", false}, {"zoom_ex", false}, {"zoom", 2.0}, {"ratio", std::string("old")}}},
        {"a bool with any value is true",
         "labels=0:zoom_ex=no",
         {{"width", 100}, {"labels", true}, {"zoom_ex", true}, {"zoom", 2.0}, {"ratio", std::string("old")}}},
        {"a value with '=' reads whole",
         "ratio=a=b",
         {{"width", 100},
          {"labels", false},
          {"zoom_ex", false},
          {"zoom", 2.0},
          {"ratio", std::string("a=b")}}},
        {"a value with ':' is cut",
         "ratio=a:b",
         {{"width", 100}, {"labels", false}, {"zoom_ex", false}, {"zoom", 2.0}, {"ratio", std::string("a")}}},
        {"empty segments skipped",
         "::width=3:",
         {{"width", 3}, {"labels", false}, {"zoom_ex", false}, {"zoom", 2.0}, {"ratio", std::string("old")}}},
        {"int with trailing characters",
         "width=12abc",
         {{"width", 12},
          {"labels", false},
          {"zoom_ex", false},
          {"zoom", 2.0},
          {"ratio", std::string("old")}}},
        {"int empty",
         "width=",
         {{"width", 100},
          {"labels", false},
          {"zoom_ex", false},
          {"zoom", 2.0},
          {"ratio", std::string("old")}}},
        {"int without digits",
         "width=abc",
         {{"width", 100},
          {"labels", false},
          {"zoom_ex", false},
          {"zoom", 2.0},
          {"ratio", std::string("old")}}},
        {"int out of range",
         "width=99999999999",
         {{"width", 100},
          {"labels", false},
          {"zoom_ex", false},
          {"zoom", 2.0},
          {"ratio", std::string("old")}}},
        {"int with blanks and sign",
         "width= -42",
         {{"width", -42},
          {"labels", false},
          {"zoom_ex", false},
          {"zoom", 2.0},
          {"ratio", std::string("old")}}},
        {"double with trailing text",
         "zoom=1.05x",
         {{"width", 100},
          {"labels", false},
          {"zoom_ex", false},
          {"zoom", 1.05},
          {"ratio", std::string("old")}}},
        {"double without number",
         "zoom=x",
         {{"width", 100},
          {"labels", false},
          {"zoom_ex", false},
          {"zoom", 2.0},
          {"ratio", std::string("old")}}},
    };
    const OptionsTag tag = pictureTag();
    for (const Case& c : cases)
    {
        // The parser changes the map in place, so each case needs a fresh copy of the start
        // values.
        ci::ParameterMap values = start;
        tag.optionsStringToParams(c.text, true, values);
        for (const auto& [key, expected] : c.expected)
        {
            // Checked first because operator[] on a missing key would insert an empty entry.
            ASSERT_EQ(values.count(key), 1u) << c.what << ": " << key;
            // A wrong type is reported here with the case label; the any_cast below would then
            // throw without saying which case it was.
            EXPECT_EQ(values[key].type(), expected.type()) << c.what << ": " << key;
            if (expected.type() == typeid(int))
                EXPECT_EQ(boost::any_cast<int>(values[key]), boost::any_cast<int>(expected)) << c.what;
            else if (expected.type() == typeid(bool))
                EXPECT_EQ(boost::any_cast<bool>(values[key]), boost::any_cast<bool>(expected))
                    << c.what << key;
            else if (expected.type() == typeid(double))
                EXPECT_EQ(boost::any_cast<double>(values[key]), boost::any_cast<double>(expected)) << c.what;
            else
                EXPECT_EQ(boost::any_cast<std::string>(values[key]), boost::any_cast<std::string>(expected))
                    << c.what;
        }
        // Catches options that the parser added though the text did not mention them.
        EXPECT_EQ(values.size(), c.expected.size()) << c.what;
    }
}

// A numeric punctuation with a decimal comma, as an Italian or German
// locale has; installed as the global C++ locale (and, where the machine
// has one, as the C library's numeric locale).
struct CommaDecimal : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

TEST(ReportTagOptionsTest, FloatingOptionsRoundTripUnderADecimalComma)
{
    // The locale owns the facet and deletes it. A locale combined this way has no name, so
    // installing it leaves the C library's locale alone; that one is set separately below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string because a later setlocale call may overwrite the buffer this returns.
    const std::string previousNumeric = std::setlocale(LC_NUMERIC, nullptr);
    // The first installed name wins. If none is installed the C locale stays as it was and only
    // the C++ locale has the comma.
    for (const char* name : {"it_IT.UTF-8", "de_DE.UTF-8", "it_IT", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr)
            break;

    const OptionsTag tag = pictureTag();
    std::string text;
    tag.optionsParamsToString({{"zoom", 1.05}, {"time", 0.5f}}, true, text);
    ci::ParameterMap values;
    tag.optionsStringToParams(text, true, values);

    // Both locales go back before the first check, since a failing ASSERT leaves the function and
    // would pass the comma on to later tests.
    std::setlocale(LC_NUMERIC, previousNumeric.c_str());
    std::locale::global(previous);

    EXPECT_EQ(text, "zoom=1.05:time=0.5");
    ASSERT_EQ(values["zoom"].type(), typeid(double));
    EXPECT_EQ(boost::any_cast<double>(values["zoom"]), 1.05);
    // The map was empty before reading, so the float type can only come from the option's
    // descriptor.
    ASSERT_EQ(values["time"].type(), typeid(float));
    EXPECT_EQ(boost::any_cast<float>(values["time"]), 0.5f);
}

TEST(ReportTagOptionsTest, WrittenValuesReadBack)
{
    const OptionsTag tag = pictureTag();
    // The value 0.125 is exact in binary, so an equality check after the round trip is fair. The
    // false bool leaves no part in the text.
    const ci::ParameterMap written{{"width", 640},     {"labels", true},
                                   {"zoom_ex", false}, {"ratio", std::string("a4")},
                                   {"zoom", 0.125},    {"title", std::string("U value")}};
    std::string text;
    tag.optionsParamsToString(written, false, text);
    ci::ParameterMap read;
    tag.optionsStringToParams(text, false, read);
    EXPECT_EQ(ci::iparam("width", read), 640);
    EXPECT_TRUE(ci::bparam("labels", read));
    EXPECT_FALSE(ci::bparam("zoom_ex", read));
    EXPECT_EQ(boost::any_cast<std::string>(read["ratio"]), "a4");
    EXPECT_EQ(ci::dparam("zoom", read), 0.125);
    EXPECT_EQ(boost::any_cast<std::string>(read["title"]), "U value");
}

} // namespace
