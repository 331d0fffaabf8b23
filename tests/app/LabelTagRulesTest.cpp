// The label tool's tag rules without windows: the brackets around a caret,
// the field a tag goes to, the rewrite of a tag's options and the enabling
// of the tag tool.

#include "LabelTagRules.h"

#include "ReportTagTestSupport.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

using Veltrin::TagBrackets;

// The opening bracket is looked for at the caret or to its left and the closing one at the caret
// or to its right, both on the caret's line. In "<a> x <b>" with the caret at 4 this pairs the "<"
// at 0 with the ">" at 8, across two tags.
TEST(LabelTagRulesTest, BracketsAroundTheCaret)
{
    const struct
    {
        const char* name;
        const wchar_t* text;
        long caret;
        long open; // -1: not found
        // Both positions are indexes of the bracket characters themselves: "<u>" gives 0 and 2.
        long close;
    } cases[] = {
        {"caret at the end after \">\" reads nothing", L"U = <u>", 7, -1, -1},
        {"caret just before \"<\"", L"U = <u>", 4, 4, 6},
        {"caret on the closing bracket", L"<u>", 2, 0, 2},
        {"caret inside", L"a <u?f=2> b", 5, 2, 8},
        {"between two tags: first \"<\", second \">\"", L"<a> x <b>", 4, 0, 8},
        {"right after the first tag, at the second", L"<a><b>", 3, 3, 5},
        {"no opening bracket", L"u> b", 1, -1, -1},
        {"no closing bracket", L"<u b", 2, -1, -1},
        {"pair split by a line feed", L"<u\nv>", 3, -1, -1},
        {"pair split by a carriage return", L"<u\rv>", 1, -1, -1},
        {"tag on the caret's line", L"x\n<u>\ny", 3, 2, 4},
        {"empty text", L"", 0, -1, -1},
        {"caret before the start", L"<u>", -1, -1, -1},
        {"caret past the end", L"<u>", 9, -1, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::optional<TagBrackets> found = Veltrin::findTagBrackets(c.text, c.caret);
        // An open of -1 stands for no pair. A mismatch ends the test here, so the positions below
        // are read from a pair that was expected.
        ASSERT_EQ(found.has_value(), c.open >= 0);
        if (found)
        {
            EXPECT_EQ(found->open, c.open);
            EXPECT_EQ(found->close, c.close);
        }
    }
    // The pair names the brackets, which stay: with {2, 6} the characters 3 to 5, "old", are
    // exchanged.
    EXPECT_EQ(Veltrin::replaceBetweenBrackets(L"a <old> b", {2, 6}, L"new?x=1"), L"a <new?x=1> b");
}

TEST(LabelTagRulesTest, TargetParameter)
{
    // All three hold 0, so just their addresses can tell the fields apart.
    const int text = 0;
    const int image = 0;
    const int other = 0;
    const std::vector<std::string> binds{"text", "background_image"};
    const std::map<std::string, const void*> fields{{"text", &text}, {"background_image", &image}};
    const auto fieldOf = [&fields](const std::string& bind) -> const void*
    {
        const auto it = fields.find(bind);
        return it == fields.end() ? nullptr : it->second;
    };
    // With this lookup each bind gives null, which equals a null remembered field. The answer must
    // still be no target, not the first bind.
    const auto none = [](const std::string&) -> const void* { return nullptr; };
    EXPECT_EQ(Veltrin::taggableTarget(binds, fieldOf, &text), "text");
    EXPECT_EQ(Veltrin::taggableTarget(binds, fieldOf, &image), "background_image");
    EXPECT_EQ(Veltrin::taggableTarget(binds, fieldOf, &other), std::nullopt) << "a field of another panel";
    EXPECT_EQ(Veltrin::taggableTarget(binds, fieldOf, nullptr), std::nullopt) << "nothing remembered";
    EXPECT_EQ(Veltrin::taggableTarget(binds, none, nullptr), std::nullopt) << "no field matches a null";
}

TEST(LabelTagRulesTest, OptionRewrite)
{
    ci::ParameterMap figures = report_tag_test::option("f", "double");
    figures["default"] = 2.0;
    ci::ParameterMap flag = report_tag_test::option("shown", "bool");
    flag["default"] = true;
    const ci::DescriptorList numberOptions{figures};
    report_tag_test::OptionsTag number(numberOptions);
    // The tag is set up under its full name and then read through its alias, so the rewrite
    // further down shows which of the two names is written.
    number.initTag(L"delta_t", {}); // also known as "in_ex_dt"
    report_tag_test::OptionsTag flagged(ci::DescriptorList{flag});
    flagged.initTag(L"table", {});

    const ci::ParameterMap start = Veltrin::tagOptionValues(number, numberOptions, L"in_ex_dt?f=1.5");
    EXPECT_EQ(ci::dparam("f", start), 1.5) << "the options over the defaults";
    EXPECT_EQ(ci::dparam("f", Veltrin::tagOptionValues(number, numberOptions, L"in_ex_dt")), 2.0);

    // Start and accepted are equal here. The rewrite compares them and answers nullopt, which
    // keeps the user's own spelling, alias included.
    ci::ParameterMap accepted = start;
    EXPECT_EQ(Veltrin::rewrittenTagText(number, numberOptions, start, accepted), std::nullopt)
        << "unchanged values rewrite nothing";
    accepted["f"] = 1.25;
    EXPECT_EQ(Veltrin::rewrittenTagText(number, numberOptions, start, accepted), L"delta_t?f=1.25")
        << "an alias is rewritten under the full name, in the C locale";

    const ci::DescriptorList flagOptions{flag};
    const ci::ParameterMap flagStart = Veltrin::tagOptionValues(flagged, flagOptions, L"table");
    ci::ParameterMap off = flagStart;
    off["shown"] = false;
    // Here the changed flag is false and adds no option, yet the text still changes from "table"
    // to "table?".
    EXPECT_EQ(Veltrin::rewrittenTagText(flagged, flagOptions, flagStart, off), L"table?")
        << "empty options leave a bare \"?\"";
}

TEST(LabelTagRulesTest, ToolEnablingAndPicks)
{
    // Two conditions must hold together: exactly one selected label, and a screen, world or
    // directed kind. Two world labels therefore leave the tool off.
    const struct
    {
        std::size_t selected;
        const char* kind;
        bool enabled;
    } cases[] = {
        {1, "__screen__", true},          {1, "__world__", true},         {1, "__world_directed__", true},
        {1, "__world_dimension__", false}, {1, "__world_sample__", false}, {0, "", false},
        {2, "__world__", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.selected) + " " + c.kind);
        EXPECT_EQ(Veltrin::tagToolEnabled(c.selected, c.kind), c.enabled);
    }

    // The arguments after the bind are the current text, the current name, then the picked tag and
    // its description. An empty name takes the description.
    const Veltrin::PickedTag first = Veltrin::pickedTag("text", L"", L"", L"u_value", L"U value");
    EXPECT_EQ(first.value, L"<u_value>");
    EXPECT_EQ(first.name, L"U value");
    const Veltrin::PickedTag second = Veltrin::pickedTag("text", L"<u_value>", L"U value", L"date", L"Date");
    // A further pick is appended to the text already there, and a name of nullopt means the label
    // keeps the one it has.
    EXPECT_EQ(second.value, L"<u_value><date>");
    EXPECT_EQ(second.name, std::nullopt);
    EXPECT_EQ(Veltrin::pickedTag("background_image", L"", L"", L"view", L"View").name, std::nullopt)
        << "only a text pick names the label";
    // The text is empty but the name is not: the existing name alone is enough to stop the pick
    // from naming the label.
    EXPECT_EQ(Veltrin::pickedTag("text", L"", L"Kept", L"u", L"U").name, std::nullopt);
}

} // namespace
