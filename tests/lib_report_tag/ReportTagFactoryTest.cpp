// The tag tree of a project and the lookup of tag occurrences in it.

#include "ReportTagTestSupport.h"

#include "DateReportTag.h"
#include "ReportTagFactory.h"
#include "SectionElementResultsReportTag.h"
#include "ReportTagOccurrence.h"
#include "DynamicLagReportTag.h"
#include "GridReportTag.h"
#include "ParameterMapReportTag.h"
#include "ParameterVectorReportTag.h"
#include "PlotReportTag.h"
#include "TextReportTag.h"

#include "heat_conduction_2d/DynamicLagResults.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <wx/string.h>

#include <string>
#include <vector>

namespace
{

using report_tag_test::descriptor;
using Options = Veltrin::ReportTagOptions;
using Strings = std::vector<std::wstring>;

// bind is the key under which the value is looked up in the output map, while tag names the value
// in a report. The display name is derived from the tag, so tests can predict it: flow_s is shown
// as "Name of flow_s".
ci::ParameterMap described(const std::string& bind, const std::string& type, const std::wstring& tag)
{
    ci::ParameterMap d = descriptor(type, tag);
    d["bind"] = bind;
    d["name"] = std::wstring(L"Name of ") + tag;
    return d;
}

// Keeps the order and any duplicates, so one comparison checks content, order and count.
Strings names(const Veltrin::ReportTagFactory::TagList& tags)
{
    Strings out;
    for (const auto& tag : tags)
        out.push_back(tag->getTag());
    return out;
}

// Prints a tag through its text interface. A null pointer or a tag of another class gives a marker
// text, so a wrong class shows up as a readable mismatch and not as a crash.
std::wstring textOf(const boost::shared_ptr<Veltrin::ReportTag>& tag, const Options& options = {})
{
    const auto* text = dynamic_cast<const Veltrin::TextReportTag*>(tag.get());
    if (text == nullptr)
        return L"<not a text tag>";
    wxString out;
    text->getText(out, options);
    return out.ToStdWstring();
}

class ReportTagFactoryTest : public ::testing::Test
{
protected:
    // Must stay above m_factory, whose initializer uses it: members are built in the order of
    // their declaration.
    boost::shared_ptr<ci::UnitsManager> m_units = boost::make_shared<ci::UnitsManager>();
    Veltrin::ReportTagFactory m_factory{m_units};
};

TEST_F(ReportTagFactoryTest, EmptyOutputGivesTheFixedTextRootsInOrder)
{
    m_factory.generateTags({}, {}, nullptr, L"");
    // Stops the test on a mismatch, since the roots are read by index from here on.
    ASSERT_EQ(names(m_factory.getTags()), (Strings{L"project_name", L"date", L"software_version"}));
    EXPECT_EQ(textOf(m_factory.getTags()[0]), L"-") << "a project never saved has no name";
    EXPECT_TRUE(boost::dynamic_pointer_cast<Veltrin::DateReportTag>(m_factory.getTags()[1]));
    EXPECT_EQ(textOf(m_factory.getTags()[2]), L"-") << "no version text before the setter";
    for (const auto& tag : m_factory.getTags())
    {
        EXPECT_TRUE(tag->getVariants().empty());
        EXPECT_EQ(tag->getUnitsManager(), m_units);
    }

    m_factory.setVersionText(L"4.0.5 b831 64bit");
    // This builds the roots anew, so they are fetched again through getTags and not kept from the
    // first call.
    m_factory.generateTags({}, {}, nullptr, L"Wall junction");
    EXPECT_EQ(textOf(m_factory.getTags()[0]), L"Wall junction");
    EXPECT_EQ(textOf(m_factory.getTags()[2]), L"4.0.5 b831 64bit");
    std::wstring display;
    m_factory.getTags()[2]->getName(display);
    EXPECT_EQ(display, L"Software version");
}

// The number in the bind counts from 1 and the result from 0, so simulation_2 gives index 1. An
// absent kind is -1, except that condensation falls back to 0 when neither kind is found: "none"
// gives 0 and -1, while "dew alone" gives -1 and 1.
TEST(CondensationSimulationsTest, PicksTheTaggedSimulations)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, std::wstring>> simulations; // bind, __tag__
        int condensation;
        int dew;
    };
    // The number is read up to the first character that is no digit, so simulation_4b counts as 4
    // and gives 3. A bind without a positive number is skipped, as is one whose text before the
    // number is not exactly "simulation_". If a tag occurs twice, the later entry wins:
    // simulation_3 gives 2.
    const std::vector<Case> cases = {
        {"none", {}, 0, -1},
        {"cond and dew", {{"simulation_1", L"cond_s"}, {"simulation_2", L"dew_s"}}, 0, 1},
        {"dew alone", {{"simulation_2", L"dew_s"}}, -1, 1},
        {"a later one overrides", {{"simulation_1", L"cond_s"}, {"simulation_3", L"cond_s"}}, 2, -1},
        {"no digits and 0 ignored",
         {{"simulation_", L"cond_s"}, {"simulation_0", L"dew_s"}, {"simulation_x", L"dew_s"}},
         0,
         -1},
        {"digits then text", {{"simulation_4b", L"dew_s"}}, -1, 3},
        {"other binds ignored", {{"simulations_1", L"cond_s"}, {"flow_1", L"dew_s"}}, 0, -1},
        {"other tags ignored", {{"simulation_2", L"flow_s"}}, 0, -1},
    };
    for (const Case& c : cases)
    {
        // The descriptors are built in the order of the case, which matters where a later entry
        // overrides an earlier one.
        ci::DescriptorList list;
        for (const auto& [bind, tag] : c.simulations)
            list.push_back(described(bind, "parameter_map", tag));
        const Veltrin::CondensationSimulations found = Veltrin::findCondensationSimulations(list);
        EXPECT_EQ(found.condensation, c.condensation) << c.what;
        EXPECT_EQ(found.dew, c.dew) << c.what;
    }
}

TEST_F(ReportTagFactoryTest, ValuesAndTheirSubtrees)
{
    // u (double, tagged), hidden (no __tag__, a map with a tagged entry),
    // missing (described, no value), map (parameter_map without "name"),
    // named (parameter_map describing its "name"), list (three items).
    ci::DescriptorList entries{described("a", "double", L"a_t")};
    // This map does not describe a "name" entry, so the factory has to add a name child of its
    // own, with the text taken from the descriptor's name.
    ci::ParameterMap mapDescriptor = described("map", "parameter_map", L"flow_s");
    mapDescriptor["parameter_map"] = entries;
    // Here "name" is described and has a tag and a value, so no extra child may be added and the
    // text must come from the value, "Own".
    ci::ParameterMap namedDescriptor = described("named", "parameter_map", L"named_t");
    namedDescriptor["parameter_map"] =
        ci::DescriptorList{described("a", "double", L"a_t"), described("name", "string", L"title")};
    ci::ParameterMap hidden = described("hidden", "parameter_map", L"");
    // Without a tag the map is left out together with everything below it, even though its entry a
    // is tagged and has a value.
    hidden.erase("__tag__");
    hidden["parameter_map"] = entries;
    ci::ParameterMap listDescriptor = described("list", "parameter_vector", L"list_t");
    // For a list the key holds one descriptor shared by all items, not a descriptor list. Its tag
    // must not appear in the result, because the items are named by their number.
    listDescriptor["parameter_map"] = described("value", "double", L"ignored");

    const ci::DescriptorList descriptors{described("u", "double", L"u_value"),
                                         hidden,
                                         described("missing", "double", L"missing_t"),
                                         mapDescriptor,
                                         namedDescriptor,
                                         listDescriptor};
    std::vector<ci::ParameterMap> items;
    for (int k = 1; k <= 3; ++k)
        items.push_back({{"name", std::wstring(L"Item ") + std::to_wstring(k)}, {"value", 0.5 * k}});
    const ci::ParameterMap output{{"u", 1.25},
                                  {"hidden", ci::ParameterMap{{"a", 1.0}}},
                                  {"map", ci::ParameterMap{{"a", 2.0}}},
                                  {"named", ci::ParameterMap{{"a", 3.0}, {"name", std::wstring(L"Own")}}},
                                  {"list", items}};

    m_factory.generateTags(output, descriptors, nullptr, L"p");
    const auto& roots = m_factory.getTags();
    // Three fixed roots come first, then the described values in descriptor order. "hidden" is
    // dropped for want of a tag and "missing" for want of a value.
    ASSERT_EQ(names(roots), (Strings{L"project_name", L"date", L"software_version", L"u_value", L"flow_s",
                                     L"named_t", L"list_t"}));
    EXPECT_EQ(textOf(roots[3]), L"1.25");
    // Maps and lists get their own classes and keep their children.
    EXPECT_TRUE(boost::dynamic_pointer_cast<Veltrin::ParameterMapReportTag>(roots[4]));
    EXPECT_TRUE(boost::dynamic_pointer_cast<Veltrin::ParameterMapReportTag>(roots[5]));
    EXPECT_TRUE(boost::dynamic_pointer_cast<Veltrin::ParameterVectorReportTag>(roots[6]));

    const auto& map = roots[4]->getChildren();
    // A child's tag is the full path from the root, its segments joined by a bar. The added name
    // child comes after the described ones.
    ASSERT_EQ(names(map), (Strings{L"flow_s|a_t", L"flow_s|name"}));
    EXPECT_EQ(map[0]->getVariants(), Strings{L"10077_ip_s|a_t"}) << "the alias of the root";
    EXPECT_EQ(textOf(map[1]), L"Name of flow_s");
    std::wstring display;
    map[1]->getName(display);
    EXPECT_EQ(display, L"Name");

    EXPECT_EQ(names(roots[5]->getChildren()), (Strings{L"named_t|a_t", L"named_t|title"}));
    EXPECT_EQ(textOf(roots[5]->getChildren()[1]), L"Own");

    const auto& list = roots[6]->getChildren();
    // Item k gives two children, its value at index 2 * (k - 1) and its name right after it. So
    // index 2 is the value of item 2, 0.5 * 2 = 1.00, and index 5 is the name of item 3.
    ASSERT_EQ(names(list), (Strings{L"list_t|1", L"list_t|1_name", L"list_t|2", L"list_t|2_name", L"list_t|3",
                                    L"list_t|3_name"}));
    EXPECT_EQ(textOf(list[2]), L"1.00");
    EXPECT_EQ(textOf(list[5]), L"Item 3");
    // The value child is shown under the item's own name, and the name child adds " Name" to it.
    list[2]->getName(display);
    EXPECT_EQ(display, L"Item 2");
    list[3]->getName(display);
    EXPECT_EQ(display, L"Item 2 Name");

    // The descriptors handed in are not changed by the "name" entry.
    EXPECT_EQ(ci::ParameterMapVector("parameter_map", mapDescriptor).size(), 1);
}

// Builds three levels, flow_s, B and C, to check that an alias given to the root also works in the
// paths of tags two levels further down.
TEST_F(ReportTagFactoryTest, AliasesFollowTheTagDownTheTree)
{
    ci::ParameterMap inner = described("c", "double", L"C");
    // A multi_map has no tag class of its own, yet its entries must still become children.
    ci::ParameterMap middle = described("b", "multi_map", L"B");
    middle["parameter_map"] = ci::DescriptorList{inner};
    ci::ParameterMap outer = described("flow", "parameter_map", L"flow_s");
    outer["parameter_map"] = ci::DescriptorList{middle, described("name", "string", L"name")};
    const ci::ParameterMap output{{"flow", ci::ParameterMap{{"b", ci::ParameterMap{{"c", 4.0}}}}}};
    m_factory.generateTags(output, {outer}, nullptr, L"");

    Options options;
    const auto tag = m_factory.findTag(L"flow_s|B|C", options);
    ASSERT_TRUE(tag);
    EXPECT_EQ(textOf(tag), L"4.00");
    // The pointers are compared, not the texts: the alias must lead to the very same tag and not
    // to a copy.
    EXPECT_EQ(m_factory.findTag(L"10077_ip_s|B|C", options), tag);
    EXPECT_EQ(m_factory.findTag(L"10077_ip_s", options), m_factory.findTag(L"flow_s", options));
    // An alias that matches at the start does not help when a later segment is unknown.
    EXPECT_FALSE(m_factory.findTag(L"10077_ip_s|B|X", options));
}

TEST_F(ReportTagFactoryTest, MapTypeValueWithoutAMapGetsNoChildren)
{
    // The descriptor promises a map but the value is a plain number. The tag must still appear as
    // the fourth root, just with nothing below it.
    ci::ParameterMap d = described("m", "parameter_map", L"m_t");
    d["parameter_map"] = ci::DescriptorList{described("a", "double", L"a_t")};
    m_factory.generateTags({{"m", 3.0}}, {d}, nullptr, L"");
    ASSERT_EQ(m_factory.getTags().size(), 4u);
    EXPECT_TRUE(m_factory.getTags()[3]->getChildren().empty());
}

TEST_F(ReportTagFactoryTest, PeriodicResultsGiveTheirChildren)
{
    // The output map holds the results as a shared pointer, not as a map, so the factory must turn
    // them into entries itself.
    auto results = boost::make_shared<ci::heat_conduction_2d::DynamicLagResults>();
    results->dynamic_u_modulus = 0.1234;
    const ci::DescriptorList descriptors{described("lag", "hc2d_dynamic_lag_result_dlg", L"lag_t")};
    m_factory.generateTags({{"lag", results}}, descriptors, nullptr, L"");
    ASSERT_EQ(m_factory.getTags().size(), 4u);
    const auto& children = m_factory.getTags()[3]->getChildren();
    // Guards the comparison below, which would also pass if both lists were empty.
    ASSERT_FALSE(children.empty());

    // Every tagged row of the results' own descriptors is a child, in order.
    ci::ParameterMap map;
    // The expected list is worked out from the results' own rows, not written down here, so the
    // test keeps up when rows are added or reordered. A row counts if it has a tag and its bind
    // has a value in the map.
    results->toParameterMap(map);
    Strings expected;
    const auto& rows = ci::heat_conduction_2d::DynamicLagResults::getParameterDescriptors();
    for (const auto& row : rows)
    {
        std::wstring tag;
        if (ci::get_param("__tag__", row, tag) && map.count(ci::descriptorText(row, "bind")) == 1)
            expected.push_back(L"lag_t|" + tag);
    }
    EXPECT_EQ(names(children), expected);

    // An empty pointer gives the tag without children.
    m_factory.generateTags({{"lag", boost::shared_ptr<ci::heat_conduction_2d::DynamicLagResults>()}},
                           descriptors, nullptr, L"");
    // The null pointer is still a value of the right type, unlike a missing entry, so the root
    // stays and makes four with the three fixed ones.
    ASSERT_EQ(m_factory.getTags().size(), 4u);
    EXPECT_TRUE(m_factory.getTags()[3]->getChildren().empty());
}

TEST_F(ReportTagFactoryTest, AppendedDuplicateComesAfterTheFirst)
{
    m_factory.generateTags({{"u", 1.0}}, {described("u", "double", L"u_value")}, nullptr, L"");
    Options options;
    // Puts "u_value" into the cache, so that the size of 1 below shows that appending did not
    // clear it.
    const auto first = m_factory.findTag(L"u_value", options);
    m_factory.appendTags({{"v", 2.0}}, {described("v", "double", L"u_value")});
    ASSERT_EQ(names(m_factory.getTags()),
              (Strings{L"project_name", L"date", L"software_version", L"u_value", L"u_value"}));
    EXPECT_EQ(m_factory.getCacheSize(), 1u) << "appendTags keeps the cache";
    // The option makes this a new cache key, so the tag is searched for among the roots and not
    // just read back from the cache. With two roots of the same tag the earlier one must win.
    EXPECT_EQ(m_factory.findTag(L"u_value?f=1", options), first);
    // The two values differ, so the text proves which tag was found: the appended one would print
    // 2.00.
    EXPECT_EQ(textOf(first), L"1.00");
}

TEST(ReportTagFactoryCreateTest, TagClassByType)
{
    using Check = bool (*)(const boost::shared_ptr<Veltrin::ReportTag>&);
    struct Case
    {
        const char* type;
        Check isExpected;
    };
    // For the types with a class of their own a successful cast is enough. The plain ones compare
    // typeid, which demands exactly TextReportTag, because a cast would also accept a class
    // derived from it.
    const Case cases[] = {
        {"grid", [](const auto& t) { return bool(boost::dynamic_pointer_cast<Veltrin::GridReportTag>(t)); }},
        {"parameter_map",
         [](const auto& t) { return bool(boost::dynamic_pointer_cast<Veltrin::ParameterMapReportTag>(t)); }},
        {"parameter_vector",
         [](const auto& t) { return bool(boost::dynamic_pointer_cast<Veltrin::ParameterVectorReportTag>(t)); }},
        {"plot", [](const auto& t) { return bool(boost::dynamic_pointer_cast<Veltrin::PlotReportTag>(t)); }},
        {"hc2d_dynamic_lag_result_dlg",
         [](const auto& t) { return bool(boost::dynamic_pointer_cast<Veltrin::DynamicLagReportTag>(t)); }},
        {"section_line_result_dlg",
         [](const auto& t)
         { return bool(boost::dynamic_pointer_cast<Veltrin::SectionElementResultsReportTag>(t)); }},
        // Plain values and the types without a class of their own print as text.
        {"double", [](const auto& t) { return typeid(*t) == typeid(Veltrin::TextReportTag); }},
        {"string", [](const auto& t) { return typeid(*t) == typeid(Veltrin::TextReportTag); }},
        {"multi_map", [](const auto& t) { return typeid(*t) == typeid(Veltrin::TextReportTag); }},
        {"", [](const auto& t) { return typeid(*t) == typeid(Veltrin::TextReportTag); }},
    };
    for (const Case& c : cases)
    {
        boost::shared_ptr<Veltrin::ReportTag> tag;
        // The value is the number 1.0 for all types, even for grids and maps, so the class follows
        // from the type in the descriptor alone and creation does not fail on a value that does
        // not fit.
        EXPECT_TRUE(
            Veltrin::ReportTagFactory::createTag(L"P", {L"Q"}, nullptr, 1.0, descriptor(c.type, L"t"), tag));
        // The checks below dereference the tag, so a null one has to end the test here.
        ASSERT_TRUE(tag) << c.type;
        EXPECT_TRUE(c.isExpected(tag)) << c.type;
        // The first argument is put before the tag's own name, and each entry of the second gives
        // one variant in the same way: P and Q with t become "P|t" and "Q|t".
        EXPECT_EQ(tag->getTag(), L"P|t") << c.type;
        EXPECT_EQ(tag->getVariants(), Strings{L"Q|t"}) << c.type;
        // A clone is of the same class.
        EXPECT_EQ(typeid(*tag->clone()), typeid(*tag)) << c.type;
    }
}

TEST(ReportTagOccurrenceTest, NamesAndOptions)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* name;
        Options options;
    };
    // The last question mark ends the name, so "u?x?f=3" is the tag "u?x" with f = 3. Colons
    // separate options; one at the end adds nothing, but two in a row give an empty option. The
    // first equals sign splits name from value, so "a=b=c" is a with "b=c", and an option without
    // one is stored as a value with an empty name. A text starting with its sole question mark
    // stays whole as the name, yet its options are still read.
    const std::vector<Case> cases = {
        {L"u_value", L"u_value", {}},
        {L"u_value?", L"u_value", {}},
        {L"u_value?f=2:", L"u_value", {{L"f", L"2"}}},
        {L"u_value?f=2::unit=m", L"u_value", {{L"f", L"2"}, {L"", L""}, {L"unit", L"m"}}},
        {L"view?labels", L"view", {{L"", L"labels"}}},
        {L"view?labels:width=5", L"view", {{L"", L"labels"}, {L"width", L"5"}}},
        {L"u?key=", L"u", {{L"key", L""}}},
        {L"u?a=b=c", L"u", {{L"a", L"b=c"}}},
        {L"u?x?f=3", L"u?x", {{L"f", L"3"}}},
        {L"?f=3", L"?f=3", {{L"f", L"3"}}},
        {L"a|b?f=1:f=2", L"a|b", {{L"f", L"1"}, {L"f", L"2"}}},
        {L"", L"", {}},
    };
    for (const Case& c : cases)
    {
        // Name and options are new for each case, so nothing left from the one before can make a
        // check pass.
        std::wstring name;
        Options options;
        Veltrin::parseReportTagOccurrence(c.text, name, options);
        EXPECT_EQ(name, c.name) << c.text;
        EXPECT_EQ(options, c.options) << c.text;
    }
}

TEST_F(ReportTagFactoryTest, LookupCache)
{
    const ci::DescriptorList descriptors{described("dt", "double", L"delta_t")};
    m_factory.generateTags({{"dt", 20.0}}, descriptors, nullptr, L"");

    Options first;
    const auto tag = m_factory.findTag(L"delta_t?f=1", first);
    ASSERT_TRUE(tag);
    Options second;
    // The second lookup of the same text comes from the cache, but it has to fill in the options
    // as well as return the tag.
    EXPECT_EQ(m_factory.findTag(L"delta_t?f=1", second), tag);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second, (Options{{L"f", L"1"}}));
    EXPECT_EQ(m_factory.getCacheSize(), 1u);

    Options other;
    EXPECT_EQ(m_factory.findTag(L"delta_t?f=2", other), tag);
    // The key is the whole text with its options, so f=1 and f=2 take two entries although both
    // lead to the same tag.
    EXPECT_EQ(m_factory.getCacheSize(), 2u);
    EXPECT_EQ(m_factory.findTag(L"in_ex_dt", other), tag) << "the alias is the same object";

    Options missing;
    EXPECT_FALSE(m_factory.findTag(L"nothing?f=3", missing));
    EXPECT_EQ(missing, (Options{{L"f", L"3"}})) << "options are parsed even when nothing is found";
    // The three entries are the texts with f=1 and f=2 and the alias.
    EXPECT_EQ(m_factory.getCacheSize(), 3u) << "failed lookups are not cached";

    // A time other than 0 is set first, so the check below proves that generating the tags resets
    // it.
    m_factory.setCurrentTime(12.0);
    m_factory.generateTags({{"dt", 21.0}}, descriptors, nullptr, L"");
    EXPECT_EQ(m_factory.getCurrentTime(), 0.0);
    // Old entries must go, as they would keep handing out the tag that holds 20.0.
    EXPECT_EQ(m_factory.getCacheSize(), 0u);
    Options again;
    const auto renewed = m_factory.findTag(L"delta_t?f=1", again);
    ASSERT_TRUE(renewed);
    // The test still holds the old tag, so its address cannot be used again for the new one and
    // the comparison of pointers is reliable.
    EXPECT_NE(renewed, tag);
    // The option f=1 asks for one decimal, hence "21.0" where a tag without options prints two.
    EXPECT_EQ(textOf(renewed, again), L"21.0");
}

TEST_F(ReportTagFactoryTest, EarlierRootNameReachesTheTagsBelow)
{
    ci::ParameterMap root = described("sim", "parameter_map", L"flows");
    // The earlier name is stored as a narrow string, unlike the current tag, which is wide.
    root["__tag___old"] = std::string("flows_old");
    root["parameter_map"] =
        ci::DescriptorList{described("u", "double", L"u_value"), described("name", "string", L"name")};
    m_factory.generateTags({{"sim", ci::ParameterMap{{"u", 0.5}, {"name", std::wstring(L"Flows")}}}}, {root},
                           nullptr, L"");

    Options options;
    const auto tag = m_factory.findTag(L"flows_old|u_value", options);
    ASSERT_TRUE(tag);
    // The tag is found through the earlier name but still reports its current path.
    EXPECT_EQ(tag->getTag(), L"flows|u_value");
    EXPECT_FALSE(m_factory.findTag(L"flows_old", options)) << "a root is not found by its earlier name alone";
    // The first segment must match as a whole; sharing its beginning with "flows_old" is not
    // enough.
    EXPECT_FALSE(m_factory.findTag(L"flows_older|u_value", options));
    EXPECT_FALSE(m_factory.findTag(L"x|flows_old|u_value", options)) << "only the first segment is renamed";
}

TEST_F(ReportTagFactoryTest, RenderGLAnswersFalseForNothingToDraw)
{
    m_factory.generateTags({}, {}, nullptr, L"");
    // A null tag must be answered with false and not be dereferenced.
    EXPECT_FALSE(m_factory.renderGL(boost::shared_ptr<Veltrin::ReportTag>(), {}, 0, 0, 0, nullptr, 1.0));
    // This tag exists but has nothing to render, which must give the same answer as having no tag
    // at all.
    const auto notRenderable = boost::make_shared<report_tag_test::OptionsTag>(ci::DescriptorList{});
    EXPECT_FALSE(m_factory.renderGL(notRenderable, {}, 0, 0, 0, nullptr, 1.0));
    // A text tag without a font draws nothing but is drawable.
    EXPECT_TRUE(m_factory.renderGL(m_factory.getTags()[0], {}, 0, 0, 0, nullptr, 1.0));
}

} // namespace
