#include "parameter/Descriptors.h"

#include "DescriptorTestUtil.h"
#include "parameter/Parameters.h"

#include <wx/gdicmn.h>

#include <gtest/gtest.h>

namespace
{

using ci::ParameterMap;
using descriptor_test::describe;
using descriptor_test::describeMap;

std::string nameOf(const ParameterMap& map)
{
    return ci::descriptorText(map, "__descriptor_name__");
}

// Two "parameter_map" alternatives A and B of the bind "p".
std::vector<ParameterMap> alternatives()
{
    return {describeMap("p", "A", {describe("a", "double", 1.0)}),
            describeMap("p", "B", {describe("b", "double", 2.0)})};
}

TEST(DescriptorsTest, LookupByBindAndName)
{
    std::vector<ParameterMap> list = {describe("x", "int"), describe("y", "int")};
    list[0].erase("bind");
    list[1]["__descriptor_name__"] = std::string("Y");
    EXPECT_EQ(ci::getDescriptorByBind("y", list), 1);
    EXPECT_EQ(ci::getDescriptorByBind("z", list), -1);
    EXPECT_EQ(ci::getDescriptorByBind("y", {}), -1);
    EXPECT_EQ(ci::getDescriptorByDID("Y", list), 1);
    EXPECT_EQ(ci::getDescriptorByDID("X", list), -1);
}

TEST(DescriptorsTest, DefaultsFromPlainDescriptors)
{
    const std::vector<ParameterMap> list = {describe("t", "double", 20.0), describe("grid", "grid")};
    ParameterMap map;
    map["t"] = 5.0;
    map["other"] = 1;

    EXPECT_FALSE(ci::makeDefault(map, list, true, true));
    EXPECT_EQ(ci::dparam("t", map), 5.0);
    EXPECT_FALSE(ci::has_param("grid", map)) << "a descriptor without default writes nothing";

    EXPECT_TRUE(ci::makeDefault(map, list, false, true));
    EXPECT_EQ(map.size(), 1u) << "keep false clears the map first";
    EXPECT_EQ(ci::dparam("t", map), 20.0);

    map["t"] = 7.0;
    EXPECT_TRUE(ci::makeDefault(map, list[0], false, {}, true));
    EXPECT_EQ(ci::dparam("t", map), 20.0);
}

TEST(DescriptorsTest, NestedAlternativeMarkedWithAnotherAlternativeIsLeftAlone)
{
    const std::vector<ParameterMap> list = alternatives();
    ParameterMap nested;
    nested["__descriptor_name__"] = std::string("B");
    ParameterMap map;
    map["p"] = nested;

    const std::set<std::string> names = {"A", "B"};
    EXPECT_FALSE(ci::makeDefault(map, list[0], true, names, true));
    EXPECT_EQ(ci::pparam("p", map)->size(), 1u);

    EXPECT_TRUE(ci::makeDefault(map, list[1], true, names, true));
    EXPECT_EQ(ci::dparam("b", *ci::pparam("p", map)), 2.0);
    EXPECT_FALSE(ci::has_param("a", *ci::pparam("p", map)));
    EXPECT_EQ(nameOf(*ci::pparam("p", map)), "B");
}

TEST(DescriptorsTest, NestedMapWithUnknownNameIsTakenOver)
{
    ParameterMap nested;
    nested["__descriptor_name__"] = std::string("C");
    ParameterMap map;
    map["p"] = nested;

    EXPECT_TRUE(ci::makeDefault(map, alternatives(), true, true));
    const ParameterMap& result = *ci::pparam("p", map);
    EXPECT_EQ(nameOf(result), "A");
    EXPECT_EQ(ci::dparam("a", result), 1.0);
    EXPECT_FALSE(ci::has_param("b", result)) << "B leaves a map that names A alone";
}

TEST(DescriptorsTest, DefaultsWithoutKeepingHoldTheFirstAlternative)
{
    ParameterMap map;
    map["p"] = ParameterMap{{"__descriptor_name__", std::string("B")}, {"b", 5.0}};
    EXPECT_TRUE(ci::makeDefault(map, alternatives(), false, true));
    const ParameterMap& result = *ci::pparam("p", map);
    EXPECT_EQ(nameOf(result), "A") << "B leaves the map that A created alone";
    EXPECT_EQ(ci::dparam("a", result), 1.0);
    EXPECT_FALSE(ci::has_param("b", result));

    const std::set<std::string> names = {"A", "B"};
    map["p"] = ParameterMap{{"__descriptor_name__", std::string("A")}, {"a", 5.0}};
    EXPECT_FALSE(ci::makeDefault(map, alternatives()[1], false, names, true)) << "another alternative's map";
    EXPECT_EQ(ci::dparam("a", *ci::pparam("p", map)), 5.0);
    EXPECT_TRUE(ci::makeDefault(map, alternatives()[0], false, names, true)) << "its own map is reset";
    EXPECT_EQ(ci::dparam("a", *ci::pparam("p", map)), 1.0);
}

TEST(DescriptorsTest, DefaultMapOfAFreshMapIsComplete)
{
    std::vector<ParameterMap> list = alternatives();
    list.push_back(describe("n", "int", 3));
    list.push_back(describeMap("m", "", {}, "multi_map"));
    ParameterMap map;
    EXPECT_TRUE(ci::makeDefault(map, list, true, true));
    EXPECT_EQ(nameOf(*ci::pparam("p", map)), "A");
    EXPECT_EQ(ci::iparam("n", map), 3);
    const ParameterMap* multi = ci::pparam("m", map);
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->size(), 1u);
    EXPECT_EQ(nameOf(*multi), "");

    ParameterMap untouched;
    EXPECT_FALSE(ci::makeDefault(untouched, list[0], true, {}, false)) << "map types need recurse";
    EXPECT_TRUE(untouched.empty());
}

TEST(DescriptorsTest, ActiveAlternative)
{
    const std::vector<ParameterMap> list = {describe("v", "double", 0.0),
                                            describe("v", "string", std::string("text")),
                                            describe("w", "int", 1)};
    std::vector<std::vector<int>> groups;
    ci::groupDescriptorsByBind(list, groups);
    ASSERT_EQ(groups, (std::vector<std::vector<int>>{{0, 1}, {2}}));

    ParameterMap map;
    map["v"] = std::string("a");
    EXPECT_EQ(ci::getActiveDescriptorID(list, groups[0], map), 1);
    EXPECT_EQ(ci::getActiveDescriptorID(list, groups[0], ParameterMap()), 0);

    const std::vector<ParameterMap> maps = alternatives();
    ParameterMap nested;
    nested["__descriptor_name__"] = std::string("B");
    ParameterMap holder;
    holder["p"] = nested;
    std::vector<int> active;
    std::vector<std::vector<int>> mapGroups;
    ci::groupDescriptorsByBind(maps, mapGroups);
    ci::getActiveDescriptorIDs(maps, mapGroups, holder, active);
    EXPECT_EQ(active, std::vector<int>{1});
}

TEST(DescriptorsTest, EraseByBindRespectsDescriptorNames)
{
    std::vector<ParameterMap> list = alternatives();
    list.push_back(describe("p", "double"));
    list.push_back(describe("q", "double"));

    std::vector<ParameterMap> byName = list;
    ci::eraseDescriptorByBind("p", byName, "A");
    ASSERT_EQ(byName.size(), 2u) << "A and the unnamed one go, B stays";
    EXPECT_EQ(nameOf(byName[0]), "B");

    std::vector<ParameterMap> all = list;
    ci::eraseDescriptorByBind("p", all, "");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(ci::descriptorText(all[0], "bind"), "q");
}

TEST(DescriptorsTest, PathOperations)
{
    std::vector<ParameterMap> list = {
        describeMap("outer", "", {describeMap("inner", "", {describe("x", "int", 1)}), describe("y", "int", 2)}),
        describeMap("empty", "", {})};

    const ParameterMap* x = ci::getDescriptorByBindPath(list, {"outer", "inner", "x"}, "");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(ci::iparam("default", *x), 1);
    EXPECT_EQ(ci::getDescriptorByBindPath(list, {}, ""), nullptr);
    EXPECT_EQ(ci::getDescriptorByBindPath(list, {"outer", "nothing"}, ""), nullptr);
    EXPECT_EQ(ci::getSubDescriptorsByBindPath(list, {"outer"}, "").size(), 2);
    EXPECT_TRUE(ci::getSubDescriptorsByBindPath(list, {"missing"}, "").empty());

    EXPECT_TRUE(ci::insertDescriptorByBindPath(list, describe("z", "int", 3), {"outer", "inner"}, 0, ""));
    ASSERT_NE(ci::getDescriptorByBindPath(list, {"outer", "inner", "z"}, ""), nullptr);
    EXPECT_EQ(ci::descriptorText(ci::getSubDescriptorsByBindPath(list, {"outer", "inner"}, "")[0], "bind"), "z");
    EXPECT_FALSE(ci::insertDescriptorByBindPath(list, describe("z", "int"), {"empty"}, 0, ""));
    EXPECT_TRUE(ci::getSubDescriptorsByBindPath(list, {"empty"}, "").empty());
    EXPECT_FALSE(ci::insertDescriptorByBindPath(list, describe("z", "int"), {}, 0, ""));

    ci::eraseDescriptorByBindPath(list, {"outer", "inner", "x"}, "");
    EXPECT_EQ(ci::getDescriptorByBindPath(list, {"outer", "inner", "x"}, ""), nullptr);
    EXPECT_NE(ci::getDescriptorByBindPath(list, {"outer", "inner", "z"}, ""), nullptr);
}

TEST(DescriptorsTest, SubDefinitionsPreferReferenceThenParameterMapThenGridColumns)
{
    bool found = true;
    EXPECT_TRUE(ci::getParameterSubDefinitions(describe("a", "int"), &found).empty());
    EXPECT_FALSE(found);

    ParameterMap grid = describe("g", "grid");
    grid["grid_cols"] = std::vector<boost::any>{describe("c1", "int"), describe("c2", "int")};
    EXPECT_EQ(ci::getParameterSubDefinitions(grid, &found).size(), 2);
    EXPECT_TRUE(found);

    ci::addParameterDictionaryEntry({"shared", "layer"}, {describe("d", "double")});
    ParameterMap ref = describeMap("r", "", {describe("x", "int"), describe("y", "int")});
    ref["parameter_map_ref"] = std::make_pair(std::string("shared"), std::string("layer"));
    EXPECT_EQ(ci::getParameterSubDefinitions(ref, &found).size(), 1);
    ref["parameter_map_ref"] = std::make_pair(std::string("shared"), std::string("none"));
    EXPECT_TRUE(ci::getParameterSubDefinitions(ref, &found).empty());
    EXPECT_FALSE(found);
}

TEST(DescriptorsTest, ReadOnlyReachesNestedDescriptors)
{
    ParameterMap vectorDescriptor = describe("v", "parameter_vector");
    vectorDescriptor["parameter_map"] = describe("value", "double");
    std::vector<ParameterMap> list = {describeMap("m", "", {describe("x", "int")}), vectorDescriptor};
    ci::makeReadOnly(ci::ParameterMapVector(list));
    EXPECT_TRUE(ci::bparam("read_only", list[0]));
    EXPECT_TRUE(ci::bparam("read_only", ci::getParameterSubDefinitions(list[0])[0]));
    EXPECT_TRUE(ci::bparam("read_only", *ci::pparam("parameter_map", list[1])));
}

TEST(DescriptorsTest, ChoicesSizesAndDisplayNames)
{
    ParameterMap d = describe("c", "choice");
    d["choices"] = std::vector<std::pair<std::string, std::string>>{{"\xC2\xB0" "C", "c"}, {"K", "k"}};
    ci::ChoiceList choices;
    ci::getDescriptorChoices(d, choices);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0], (std::pair<std::wstring, std::string>(L"\u00B0C", "c")));

    ci::ChoiceList untouched = {{L"keep", "keep"}};
    ci::getDescriptorChoices(describe("c", "choice"), untouched);
    EXPECT_EQ(untouched.size(), 1u);

    EXPECT_EQ(ci::getDescriptorSize(d), ci::math::vec2<int>(-1, -1));
    d["size"] = wxSize(120, 30);
    EXPECT_EQ(ci::getDescriptorSize(d), ci::math::vec2<int>(120, 30));
    d["size"] = ci::math::vec2<int>(5, 6);
    EXPECT_EQ(ci::getDescriptorSize(d), ci::math::vec2<int>(5, 6));

    std::string type = "gained_color";
    ci::getParametersDisplayTypeName(type);
    EXPECT_EQ(type, "Color");
    type = "double";
    ci::getParametersDisplayTypeName(type);
    EXPECT_EQ(type, "double");
}

TEST(DescriptorsTest, AddDescriptorAndParam)
{
    std::vector<ParameterMap> list;
    ParameterMap map;
    ci::addDescriptorAndParam(list, map, L"Temperature", "t", "double", L"\u00B0C", L"%.1f", 20.0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(ci::descriptorText(list[0], "__tag__"), "t");
    EXPECT_EQ(ci::dparam("default", list[0]), 20.0);
    EXPECT_EQ(ci::dparam("t", map), 20.0);
}

} // namespace

namespace
{

TEST(DescriptorsTest, FirstAlternativeSuppliesTheDefaultAlsoWithoutKeep)
{
    std::vector<ParameterMap> list = alternatives();
    list.push_back(describeMap("p", "C", {describe("c", "double", 3.0)}));
    ParameterMap map;
    map["p"] = ParameterMap{{"__descriptor_name__", std::string("B")}, {"b", 9.0}};
    EXPECT_TRUE(ci::makeDefault(map, list, false, true));
    const ParameterMap& result = *ci::pparam("p", map);
    EXPECT_EQ(nameOf(result), "A");
    EXPECT_EQ(ci::dparam("a", result), 1.0);
    EXPECT_EQ(result.size(), 2u) << "later alternatives leave the first one's map alone";
}

} // namespace
