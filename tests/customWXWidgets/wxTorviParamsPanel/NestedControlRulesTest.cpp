// The rules of the nested-map, vector and list-of-maps controls, without windows.

#include "wxTorviParamsPanel/ParamDescriptorGUI/MultiMapRules.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapRules.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterVectorRows.h"

#include "parameter/ParameterMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace nested_control_rules_test
{

using ci::ParameterMap;
using namespace TorviKastelworksWidgets;

// An empty fallback adds no "default" key at all, so the checks see a descriptor without a default
// and not one whose default is empty.
ParameterMap row(const char* bind, const char* type, boost::any fallback = {})
{
    ParameterMap d{{"bind", std::string(bind)}, {"type", std::string(type)}, {"name", std::wstring(L"N")}};
    if (!fallback.empty())
        d["default"] = fallback;
    return d;
}

// The reference points into the given value, which must outlive it and stay unchanged meanwhile. A
// value that is not a map throws, which fails the test at that place.
const ParameterMap& mapOf(const boost::any& value)
{
    return boost::any_cast<const ParameterMap&>(value);
}

// ---- nested map value check ----

struct NestedMapValue : ::testing::Test
{
    // The check writes "__descriptor_name__" from here into the value, so a stored map records
    // which descriptor it was made for.
    ParameterMap descriptor{{"bind", std::string("m")},
                            {"type", std::string("parameter_map")},
                            {"__descriptor_name__", std::string("__steel__")}};
    // Three plain parameters have a default of their own. The nested map has none; its content can
    // come only from the 7.0 of the "x" inside it.
    std::vector<ParameterMap> subDescriptors{
        row("length", "double", 2.5), row("on", "bool", true), row("note", "string", std::string("none")),
        [] {
            ParameterMap inner = row("inner", "parameter_map");
            inner["parameter_map"] = std::vector<ParameterMap>{row("x", "double", 7.0)};
            return inner;
        }()};
};

TEST_F(NestedMapValue, FillingKeepsEveryKeyAndAddsTheMissingDefaults)
{
    // "length" is stored as an int although its descriptor asks for a double, and "extra" has no
    // descriptor. Filling must leave both as they are.
    boost::any value = ParameterMap{{"length", 3}, {"extra", std::string("kept")}};
    checkNestedMapValue(value, descriptor, subDescriptors, false);
    const ParameterMap& map = mapOf(value);
    EXPECT_EQ(boost::any_cast<std::string>(map.at("extra")), "kept");
    EXPECT_EQ(boost::any_cast<int>(map.at("length")), 3) << "a present value is left as stored";
    EXPECT_TRUE(boost::any_cast<bool>(map.at("on")));
    EXPECT_EQ(boost::any_cast<std::string>(map.at("note")), "none");
    EXPECT_EQ(boost::any_cast<std::string>(map.at("__descriptor_name__")), "__steel__");
    EXPECT_EQ(map.count("inner"), 0u) << "nested maps are not filled";
}

TEST_F(NestedMapValue, CompleteCheckRebuildsFromTheSubDescriptors)
{
    // The same kind of map as for filling, but now a descriptor decides what remains: the int 3
    // becomes the double 3.0, the int 0 becomes false, and "extra" goes because no sub-descriptor
    // names it.
    boost::any value = ParameterMap{{"length", 3}, {"on", 0}, {"extra", std::string("dropped")}};
    checkNestedMapValue(value, descriptor, subDescriptors, true);
    const ParameterMap& map = mapOf(value);
    EXPECT_EQ(map.count("extra"), 0u);
    // The stored type is checked first, because any_cast does not convert: an int 3 left in place
    // would throw in the next check.
    EXPECT_EQ(map.at("length").type(), typeid(double)) << "normalised by the double control";
    EXPECT_EQ(boost::any_cast<double>(map.at("length")), 3.0);
    EXPECT_FALSE(boost::any_cast<bool>(map.at("on"))) << "an int 0 read by the check box";
    EXPECT_EQ(boost::any_cast<std::string>(map.at("__descriptor_name__")), "__steel__");
    // A missing nested map is made by its own control, filled from its defaults.
    const ParameterMap& inner = mapOf(map.at("inner"));
    EXPECT_EQ(boost::any_cast<double>(inner.at("x")), 7.0);
}

// When the value is no map, the descriptor's default map takes its place, or an empty map if there
// is none. The sub-descriptors are then applied as for any other map, either by filling or by a
// full rebuild.
TEST_F(NestedMapValue, ANonMapBecomesTheDefaultMap)
{
    struct Case
    {
        const char* what;
        boost::any value;
        bool withDefault;
        bool complete;
    };
    const std::vector<Case> cases{{"empty, no default", boost::any(), false, false},
                                  {"a number, default map", boost::any(4.0), true, false},
                                  {"a text, default map, complete", boost::any(std::string("x")), true, true}};
    for (const Case& c : cases)
    {
        ParameterMap d = descriptor;
        // Without this key the descriptor has no name to pass on, and the check below expects that
        // none is made up.
        d.erase("__descriptor_name__");
        if (c.withDefault)
            d["default"] = ParameterMap{{"length", 9.0}, {"from_default", 1}};
        boost::any value = c.value;
        checkNestedMapValue(value, d, subDescriptors, c.complete);
        const ParameterMap& map = mapOf(value);
        EXPECT_EQ(map.count("__descriptor_name__"), 0u) << c.what << ": no name to write";
        // A default map supplies 9.0 for "length" and wins over the 2.5 of the sub-descriptor,
        // which fills in only where the map has nothing.
        EXPECT_EQ(boost::any_cast<double>(map.at("length")), c.withDefault ? 9.0 : 2.5) << c.what;
        // "from_default" has no sub-descriptor. It survives filling in the second case and is
        // dropped by the complete check in the third; the first case has no default map to bring
        // it.
        EXPECT_EQ(map.count("from_default"), c.withDefault && !c.complete ? 1u : 0u) << c.what;
    }
}

TEST(NestedMapEntryCheck, AlternativesAndUnknownTypes)
{
    // Two alternatives of one bind: the stored map names the second.
    ParameterMap first = row("layer", "parameter_map");
    first["__descriptor_name__"] = std::string("__a__");
    first["parameter_map"] = std::vector<ParameterMap>{row("x", "double", 1.0)};
    ParameterMap second = row("layer", "parameter_map");
    second["__descriptor_name__"] = std::string("__b__");
    second["parameter_map"] = std::vector<ParameterMap>{row("y", "double", 2.0)};
    const std::vector<ParameterMap> subDescriptors{first, second, row("spectrum", "irregular_spectrum")};
    // The stored layer holds nothing but the name "__b__". That is enough to pick the second
    // alternative, whose "y" is then filled with 2.0, while the "x" of the first must not appear.
    boost::any value = ParameterMap{{"layer", ParameterMap{{"__descriptor_name__", std::string("__b__")}}},
                                    {"spectrum", std::string("kept as it is")}};
    checkNestedMapValue(value, {{"type", std::string("parameter_map")}}, subDescriptors, true);
    const ParameterMap& map = mapOf(value);
    const ParameterMap& layer = mapOf(map.at("layer"));
    EXPECT_EQ(boost::any_cast<std::string>(layer.at("__descriptor_name__")), "__b__");
    EXPECT_EQ(boost::any_cast<double>(layer.at("y")), 2.0);
    EXPECT_EQ(layer.count("x"), 0u);
    EXPECT_EQ(boost::any_cast<std::string>(map.at("spectrum")), "kept as it is")
        << "a type without a control keeps its value";
}

// ---- list of maps ----

TEST(MultiMapRules, KeysNamesAndTheNextFreeNumber)
{
    // A key is the bind, a blank and the number. Names follow the same pattern, so an empty name
    // leaves the blank in front.
    EXPECT_EQ(multiMapEntryKey("layer", 3), "layer 3");
    EXPECT_EQ(multiMapNumberedName(L"", 2), L" 2") << "without a name: a blank and the number";

    struct Case
    {
        const char* what;
        std::vector<std::string> taken;
        int expected;
    };
    // The lowest free number wins, so "layer 1" and "layer 3" leave 2. In the last case "layer1"
    // lacks the blank and "other 1" has another bind, so neither takes a number.
    const std::vector<Case> cases{{"empty", {}, 1},
                                  {"a gap", {"layer 1", "layer 3"}, 2},
                                  {"full", {"layer 1", "layer 2"}, 3},
                                  {"another list's keys", {"other 1", "layer1"}, 1}};
    for (const Case& c : cases)
    {
        std::vector<ParameterMap> descriptors;
        for (const std::string& key : c.taken)
            descriptors.push_back({{"bind", key}});
        // The callback sees a candidate before it is known to be free. With "layer 1" and "layer
        // 3" taken it gets "layer 1" and then "layer 2", where the search stops.
        std::vector<std::string> tried;
        EXPECT_EQ(multiMapNewEntryNumber("layer", descriptors,
                                         [&](const std::string& key, int) { tried.push_back(key); }),
                  c.expected)
            << c.what;
        // Counting starts at 1 and goes up in steps of one, so the number of tries equals the
        // number found.
        EXPECT_EQ(tried.size(), static_cast<size_t>(c.expected)) << c.what << ": every candidate, the chosen last";
        EXPECT_EQ(tried.back(), multiMapEntryKey("layer", c.expected)) << c.what;
    }
}

TEST(MultiMapRules, EntriesAreListedByNumber)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> keys;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"ten after nine", {"l 1", "l 10", "l 2", "l 3", "l 4", "l 5", "l 6", "l 7", "l 8", "l 9"},
         {"l 1", "l 2", "l 3", "l 4", "l 5", "l 6", "l 7", "l 8", "l 9", "l 10"}},
        {"a gap", {"l 3", "l 1"}, {"l 1", "l 3"}},
        {"the added entry takes its place", {"l 3", "l 1", "l 2"}, {"l 1", "l 2", "l 3"}},
    };
    for (const Case& c : cases)
    {
        // This value is a number and not a map, so it must not be listed as an entry.
        ParameterMap value{{"not an entry", 1.0}};
        // The map under a key carries that key inside it. The last check can then tell whether the
        // maps were sorted together with their keys.
        for (const std::string& key : c.keys)
            value[key] = ParameterMap{{"k", key}};
        std::vector<ParameterMap> entries;
        std::vector<std::string> keys;
        multiMapEntries(value, entries, keys);
        EXPECT_EQ(keys, c.expected) << c.what;
        ASSERT_EQ(entries.size(), keys.size()) << c.what;
        EXPECT_EQ(boost::any_cast<std::string>(entries.back().at("k")), keys.back()) << c.what;
    }
}

TEST(MultiMapRules, BlocksAndTheirIndicesStayInsideTheList)
{
    const std::vector<ParameterMap> definitions{{{"name", std::wstring(L"Layer")}, {"type", std::string("a")}},
                                                {{"type", std::string("b")}}};
    // Two definitions and two keys give four blocks, grouped by key: indices 0 and 1 belong to "l
    // 3", 2 and 3 to "l 7". The name takes the position of the entry, so "l 7" yields "Layer 2"
    // and, for the definition without a name, " 2".
    const std::vector<ParameterMap> blocks = multiMapEntryBlocks(definitions, {"l 3", "l 7"});
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(boost::any_cast<std::string>(blocks[2].at("bind")), "l 7");
    EXPECT_EQ(boost::any_cast<std::wstring>(blocks[2].at("name")), L"Layer 2") << "named by position";
    EXPECT_EQ(boost::any_cast<std::wstring>(blocks[3].at("name")), L" 2");
    EXPECT_EQ(boost::any_cast<std::string>(blocks[3].at("type")), "b");

    struct Case
    {
        int position, blockSize, count;
        bool found;
        int first;
    };
    // An entry starts at position times block size, and its whole block must fit. Position 1 with
    // blocks of 2 needs indices 2 and 3, so a count of 4 is enough and 3 is not. In the last case
    // 2^30 times 4 is 2^32, which a 32-bit int cannot hold; a product wrapped to 0 would look like
    // a valid start.
    const std::vector<Case> cases{{0, 2, 4, true, 0}, {1, 2, 4, true, 2},  {2, 2, 4, false, 0},
                                  {1, 2, 3, false, 0}, {-1, 2, 4, false, 0}, {0, 0, 4, false, 0},
                                  {0, 1, 0, false, 0}, {1 << 30, 4, 8, false, 0}};
    for (const Case& c : cases)
    {
        int first = -5;
        EXPECT_EQ(multiMapEntryBlock(c.position, c.blockSize, c.count, first), c.found)
            << c.position << " " << c.blockSize << " " << c.count;
        // The start index has a meaning only when a block was found, so nothing is expected of it
        // otherwise.
        if (c.found)
        {
            EXPECT_EQ(first, c.first);
        }
    }

    std::string upper = "untouched";
    std::string lower = "untouched";
    // The position is that of the lower entry, and its partner is the one above it. With blocks of
    // 2, position 1 pairs the keys at indices 0 and 2.
    EXPECT_TRUE(multiMapSwapKeys(blocks, 2, 1, upper, lower));
    EXPECT_EQ(upper, "l 3");
    EXPECT_EQ(lower, "l 7");
    // Position 0 has no entry above it, 2 lies behind the last entry, and -1 is no position. The
    // output strings must stay as they were.
    for (int bad : {0, 2, -1})
    {
        std::string a = "untouched";
        std::string b = "untouched";
        EXPECT_FALSE(multiMapSwapKeys(blocks, 2, bad, a, b)) << bad;
        EXPECT_EQ(a, "untouched") << bad;
    }
    EXPECT_FALSE(multiMapSwapKeys(blocks, 0, 1, upper, lower)) << "no blocks without sub-definitions";
}

// The keys keep their places and the maps under them change over, which is what a move in the list
// does to the stored value.
TEST(MultiMapRules, SwapExchangesContentsUnderTheKeys)
{
    ParameterMap values{{"l 1", ParameterMap{{"t", 1.0}}}, {"l 2", ParameterMap{{"t", 2.0}}}};
    multiMapSwapValues(values, "l 1", "l 2");
    EXPECT_EQ(boost::any_cast<double>(mapOf(values.at("l 1")).at("t")), 2.0);
    EXPECT_EQ(boost::any_cast<double>(mapOf(values.at("l 2")).at("t")), 1.0);
    // After the first swap "l 2" holds 1.0, and "l 9" does not exist. The swap moves the map to "l
    // 9" and removes "l 2" instead of leaving an empty value behind.
    multiMapSwapValues(values, "l 2", "l 9");
    EXPECT_EQ(values.count("l 2"), 0u) << "the missing key's absence moves too";
    EXPECT_EQ(boost::any_cast<double>(mapOf(values.at("l 9")).at("t")), 1.0);
}

TEST(MultiMapRules, ListNamesFirstRuleThatApplies)
{
    int calls = 0;
    // Returning false declines, and the next rule decides the name. The index is the position
    // counted from 0, and the entry arrives as a boost::any that may or may not hold a map.
    const MultiMapListNameCallback byOwner = [&calls](const std::string& key, int index, const boost::any& entry,
                                                      std::wstring& name)
    {
        ++calls;
        if (key != "l 2")
            return false;
        name = L"owner " + std::to_wstring(index) + (boost::any_cast<ParameterMap>(&entry) ? L" map" : L"");
        return true;
    };
    const ParameterMap entry{{"name", std::wstring(L"own")}};
    struct Case
    {
        const char* what;
        ParameterMap descriptor;
        std::string key;
        std::wstring expected;
        bool result;
    };
    // The rules are tried in this order: the owner's callback, the entry's own "name" if
    // "__list_name_from_par__" is set, then the default with its number. Index 1 gives "owner 1"
    // from the callback but "Layer 2" by default, which counts from 1. The result is false when
    // the default was used.
    const std::vector<Case> cases{
        {"default", {{"name", std::wstring(L"Layer")}}, "l 2", L"Layer 2", false},
        {"from the entry", {{"name", std::wstring(L"Layer")}, {"__list_name_from_par__", true}}, "l 2", L"own", true},
        {"owner first", {{"__list_name_callback__", byOwner}, {"__list_name_from_par__", true}}, "l 2",
         L"owner 1 map", true},
        {"owner declines", {{"__list_name_callback__", byOwner}, {"name", std::wstring(L"L")}}, "l 3", L"L 2",
         false},
        {"a callback of another type is not called",
         {{"__list_name_callback__", boost::function<bool(const std::string&)>([&calls](const std::string&)
                                                                                { return ++calls > 0; })}},
         "l 2", L" 2", false},
    };
    for (const Case& c : cases)
    {
        std::wstring name;
        EXPECT_EQ(multiMapListName(c.descriptor, c.key, 1, entry, name), c.result) << c.what;
        EXPECT_EQ(name, c.expected) << c.what;
    }
    // Two of the five cases hold a callback of the right type, and one of them declines but still
    // counts. A call to the wrongly typed one would make it 3.
    EXPECT_EQ(calls, 2) << "the owner was asked twice; the wrongly typed callback never";
}

TEST(MultiMapRules, CheckValueKeepsItsTypeOrTakesTheDefaultOfThatType)
{
    const ParameterMap mapDefault{{"default", ParameterMap{{"a", 1}}}};
    const ParameterMap textDefault{{"default", std::string("l 2")}};
    // A value that already has the right type is kept as it is: "a" from the default is not merged
    // into it.
    boost::any kept = ParameterMap{{"b", 2}};
    checkValue<ParameterMap>(kept, mapDefault, {});
    EXPECT_EQ(mapOf(kept).count("b"), 1u);
    boost::any replaced = 3.0;
    checkValue<ParameterMap>(replaced, mapDefault, {});
    EXPECT_EQ(mapOf(replaced).count("a"), 1u);
    // The default is a text here, as it is for a list that names the entry to select. Neither the
    // number nor the text is a map, so an empty map results.
    boost::any fallback = 3.0;
    checkValue<ParameterMap>(fallback, textDefault, {});
    EXPECT_TRUE(mapOf(fallback).empty()) << "a default of another type is not taken";
}

// ---- vector rows ----

ParameterMap vectorRow(const wchar_t* name, boost::any value = {})
{
    ParameterMap r;
    if (name != nullptr)
        r["name"] = std::wstring(name);
    if (!value.empty())
        r["value"] = value;
    return r;
}

TEST(VectorRows, TheSameRowsAndTheOnesThatDiffer)
{
    const ParameterMap rowDescriptor = row("", "double");
    using Rows = std::vector<boost::any>;
    // The second row has a name but no value, which lets the cases add a value to it.
    const Rows shown{vectorRow(L"a", 1.0), vectorRow(L"b")};
    struct Case
    {
        const char* what;
        Rows given;
        bool same;
    };
    // Names must agree, but values are compared only where both rows have one. So "b" gaining 5.0
    // or "a" losing 1.0 still counts as the same rows, while 1.0 against 2.0 does not.
    const std::vector<Case> cases{
        {"the same", {vectorRow(L"a", 1.0), vectorRow(L"b")}, true},
        {"a row gains a value", {vectorRow(L"a", 1.0), vectorRow(L"b", 5.0)}, true},
        {"a row loses its value", {vectorRow(L"a"), vectorRow(L"b")}, true},
        {"one value differs", {vectorRow(L"a", 2.0), vectorRow(L"b")}, false},
        {"one name differs", {vectorRow(L"a", 1.0), vectorRow(L"c")}, false},
        {"a name goes", {vectorRow(L"a", 1.0), vectorRow(nullptr)}, false},
        {"a name of another type counts as none", {vectorRow(L"a", 1.0), ParameterMap{{"name", 4}}}, false},
        {"one row fewer", {vectorRow(L"a", 1.0)}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sameVectorRows(shown, c.given, rowDescriptor), c.same) << c.what;
    // No element here has a name or a value to compare, so the equal count of two decides.
    EXPECT_TRUE(sameVectorRows(Rows{1.0, std::string("x")}, Rows{ParameterMap(), 2}, rowDescriptor))
        << "elements that are not maps are rows without name and value";
}

TEST(VectorRows, DescriptorsNamesAndBareValues)
{
    ParameterMap rowDescriptor = row("ignored", "double");
    rowDescriptor["name"] = std::wstring(L"Width");
    std::vector<ParameterMap> descriptors;
    ParameterMap values;
    // The four rows cover a name with a value, neither, an empty name with a value, and an element
    // that is no map. Only the first has a usable name and is joined to the descriptor's; the
    // others show "Width" alone.
    vectorRowDescriptors({vectorRow(L"left", 1.5), vectorRow(nullptr), vectorRow(L"", 3.0), 7}, rowDescriptor,
                         descriptors, values);
    ASSERT_EQ(descriptors.size(), 4u);
    const std::vector<std::wstring> names{L"Width - left", L"Width", L"Width", L"Width"};
    for (size_t i = 0; i < descriptors.size(); ++i)
    {
        // The bind is the row's index as text and replaces the "ignored" of the row descriptor.
        // The same text is the key under which the row's value is stored.
        EXPECT_EQ(boost::any_cast<std::string>(descriptors[i].at("bind")), std::to_string(i));
        EXPECT_EQ(boost::any_cast<std::wstring>(descriptors[i].at("name")), names[i]) << i;
        EXPECT_EQ(boost::any_cast<std::string>(descriptors[i].at("type")), "double");
    }
    // Rows 1 and 3 have no value and get no key, so a missing value stays distinct from an empty
    // one.
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(boost::any_cast<double>(values.at("0")), 1.5);
    EXPECT_EQ(boost::any_cast<double>(values.at("2")), 3.0);

    std::vector<ParameterMap> unnamed;
    vectorRowDescriptors({vectorRow(L"own")}, {}, unnamed, values);
    EXPECT_EQ(boost::any_cast<std::wstring>(unnamed.at(0).at("name")), L"own")
        << "a row descriptor without a name: the row's name alone";

    // The result has one place for each key given, five here, and a key fills the place it names,
    // whatever the order. "01" is not how index 1 is written, and 7 is not below 5, so places 3
    // and 4 stay empty.
    const std::vector<boost::any> bare =
        vectorRowValues({{"0", 1.0}, {"2", 3.0}, {"1", 2.0}, {"01", 9.0}, {"7", 8.0}});
    ASSERT_EQ(bare.size(), 5u);
    EXPECT_EQ(boost::any_cast<double>(bare[0]), 1.0);
    EXPECT_EQ(boost::any_cast<double>(bare[1]), 2.0);
    EXPECT_EQ(boost::any_cast<double>(bare[2]), 3.0);
    EXPECT_TRUE(bare[3].empty() && bare[4].empty()) << "keys that are no index below the count are left out";
}

} // namespace nested_control_rules_test
