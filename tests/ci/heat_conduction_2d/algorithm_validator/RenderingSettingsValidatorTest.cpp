// The rendering settings node: the descriptor table and the defaults of a new
// node, completion of older maps, the 3D layout, resets, font ids and the
// archive with damaged records.

#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidatorSharedCount.h"

#include "algorithm_validator/AlgorithmValidatorSharedCounts.h"
#include "algorithm_validator/TestArchive.h"
#include "serialization/CheckedBinaryIArchive.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "math/vec4.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rendering_settings_test
{

using ci::ChoiceList;
using ci::DescriptorList;
using ci::ParameterMap;
using ci::heat_conduction_2d::RenderingSettingsValidator;
using Colour = ci::math::vec4<float>;

// Serves descriptor rows and stored settings alike, since both are ParameterMap.
std::string textOf(const ParameterMap& map, const char* key)
{
    return ci::descriptorText(map, key);
}

// A missing key or a value of another type is recorded as a failure that names the key, and the
// test goes on. An ASSERT macro could not be used here, because it needs a function that returns
// void.
std::wstring wtext(const ParameterMap& map, const char* key)
{
    std::wstring text;
    EXPECT_TRUE(ci::get_param(key, map, text)) << key;
    return text;
}

// A stored bool; `absent` when the key is missing or holds no bool.
bool flagOf(const ParameterMap& map, const char* key, bool absent)
{
    const auto it = map.find(key);
    // The pointer form of any_cast gives null for another type instead of throwing, so a missing
    // key and a wrong type both end in `absent`. Callers pass the opposite of what they expect:
    // EXPECT_FALSE(flagOf(row, "default", true)) then fails on a missing key too, where passing
    // false would hide it.
    const bool* value = it == map.end() ? nullptr : boost::any_cast<bool>(&it->second);
    return value ? *value : absent;
}

// Exact comparison of maps and descriptor lists through their archive form.
template <class T> std::string bytesOf(const T& value)
{
    // The map values are boost::any, which has no equality operator, so two maps cannot be
    // compared directly. Equal bytes mean the same keys, types and values.
    return ci::test::saveToBytes(value);
}

// Returns a reference into `map`, so the result must not outlive it. When the group is missing,
// the failure is recorded and the shared empty map is returned, which lets the caller's next
// lookup run without a null pointer.
const ParameterMap& sub(const ParameterMap& map, const std::string& key)
{
    const ParameterMap* found = ci::pparam(key.c_str(), map);
    EXPECT_NE(found, nullptr) << key;
    return found ? *found : ci::emptyParameterMap;
}

// The rows of the group reached by `path`.
std::vector<ParameterMap> rowsOf(const DescriptorList& list, const std::vector<std::string>& path)
{
    // An empty path has to give the top-level rows: GroupsAndRowCounts uses one to find the row of
    // a top-level group.
    const ci::ParameterMapVector rows = ci::getSubDescriptorsByBindPath(ci::ParameterMapVector(list), path, "");
    // Returned by value, so the rows stay valid after the local vector is gone.
    return static_cast<const std::vector<ParameterMap>&>(rows);
}

// Keeps the order of the rows, so comparing the result with a literal list checks the order of the
// table as well as its contents.
std::vector<std::string> bindsOf(const std::vector<ParameterMap>& rows)
{
    std::vector<std::string> binds;
    for (const ParameterMap& row : rows)
        binds.push_back(textOf(row, "bind"));
    return binds;
}

// The result refers into `rows`. When `rows` is a temporary, as in rowOf(rowsOf(...), "x"), the
// reference dies at the end of the statement, so callers either use it at once, copy it into a
// ParameterMap, or give the vector a name first.
const ParameterMap& rowOf(const std::vector<ParameterMap>& rows, const std::string& bind)
{
    // A negative index means that no row has this bind. It must be tested before the cast below,
    // which would turn -1 into a huge index.
    const int at = ci::getDescriptorByBind(bind, rows);
    EXPECT_GE(at, 0) << bind;
    return at < 0 ? ci::emptyParameterMap : rows[static_cast<std::size_t>(at)];
}

// A choice is a pair of the shown label and the stored key. This keeps the keys, in list order, so
// tests can compare the options without depending on the labels.
std::vector<std::string> choiceKeys(const ParameterMap& descriptor)
{
    ChoiceList choices;
    ci::getDescriptorChoices(descriptor, choices);
    std::vector<std::string> keys;
    for (const auto& choice : choices)
        keys.push_back(choice.second);
    return keys;
}

// Walks the descriptor tree by bind path. The counts are of direct children: "isotherms" has 3
// rows (general, sequence, custom), although those three hold 15, 8 and 1 rows of their own.
TEST(RenderingSettingsValidatorTest, GroupsAndRowCounts)
{
    const RenderingSettingsValidator node("rendering_settings");
    const DescriptorList& list = node.getDescriptors();
    EXPECT_EQ(bindsOf(list),
              (std::vector<std::string>{"general", "areas", "temperature", "flow", "isotherms", "condensation"}));
    struct Group
    {
        // Binds from the root down to the group; the last one is the bind of the group itself.
        std::vector<std::string> path;
        std::size_t rows;
        const char* descriptorName;
        const wchar_t* name;
    };
    for (const Group& g : {Group{{"general"}, 5, "__general__", L"General"}, Group{{"areas"}, 8, "__areas__", L"Areas"},
                           Group{{"temperature"}, 13, "__temperature__", L"Temp."},
                           Group{{"flow"}, 8, "__flow__", L"Flow"},
                           Group{{"isotherms"}, 3, "__isotherms__", L"Isotherms"},
                           Group{{"isotherms", "general"}, 15, "__general__", L"General"},
                           Group{{"isotherms", "sequence"}, 8, "__sequence__", L"Sequence"},
                           Group{{"isotherms", "custom"}, 1, "__custom__", L"Custom"},
                           Group{{"isotherms", "custom", "custom"}, 6, "__custom_isotherm__", L"Custom isotherm"},
                           Group{{"condensation"}, 15, "__condensation__", L"Cond./Mold"}})
    {
        SCOPED_TRACE(g.path.back());
        EXPECT_EQ(rowsOf(list, g.path).size(), g.rows);
        // Dropping the last bind leads to the list that holds the group's own row. {"isotherms",
        // "custom", "custom"} becomes {"isotherms", "custom"}, where the row "custom" is looked
        // up; {"general"} becomes an empty path, the top level.
        std::vector<std::string> parent(g.path.begin(), g.path.end() - 1);
        const ParameterMap group = rowOf(rowsOf(list, parent), g.path.back());
        EXPECT_EQ(textOf(group, "__descriptor_name__"), g.descriptorName);
        EXPECT_EQ(wtext(group, "name"), g.name);
        EXPECT_EQ(textOf(group, "parameter_map_style"), "tabbed");
        EXPECT_EQ(group.size(), 6u) << "exactly the keys of a group";
    }
    // The outer "custom" differs from its neighbours in type. Its single child row describes one
    // custom isotherm, and a new node stores none, as NewNodeDefaults checks.
    EXPECT_EQ(textOf(rowOf(rowsOf(list, {"isotherms"}), "custom"), "type"), "multi_map");
}

// Picks rows from different groups, so that names, types, limits, formats, units and choices are
// each checked at least once through the public table.
TEST(RenderingSettingsValidatorTest, RowsCarryTheirTypesRangesAndUnits)
{
    const RenderingSettingsValidator node;
    const DescriptorList& list = node.getDescriptors();

    const ParameterMap height = rowOf(rowsOf(list, {"general"}), "graphs_height");
    EXPECT_EQ(wtext(height, "name"), L"Graphs height");
    EXPECT_EQ(textOf(height, "type"), "double");
    EXPECT_EQ(ci::dparam("min", height), 0.0);
    EXPECT_EQ(ci::dparam("max", height), 10000.0);
    EXPECT_EQ(wtext(height, "unit"), L"m");
    EXPECT_EQ(height.count("format"), 0u);
    // A key occurs at most once in a map, so the sum is zero just when both keys are absent.
    EXPECT_EQ(height.count("read_only") + height.count("visible"), 0u);

    // The degree sign and the superscript two are written as universal character names, so the
    // expected text does not depend on the encoding of this source file.
    EXPECT_EQ(wtext(rowOf(rowsOf(list, {"temperature"}), "gradient_extent_min"), "unit"), L"\u00b0C");
    EXPECT_EQ(wtext(rowOf(rowsOf(list, {"flow"}), "gradient_extent_max"), "unit"), L"W/m\u00b2");

    const ParameterMap distance = rowOf(rowsOf(list, {"isotherms", "general"}), "labels_distance");
    EXPECT_EQ(wtext(distance, "format"), L"%.1f");
    EXPECT_EQ(wtext(distance, "unit"), L"px");
    // The lower limit is negative here, unlike that of the graphs height, so a distance below zero
    // is a valid setting.
    EXPECT_EQ(ci::dparam("min", distance), -100.0);

    const ParameterMap count = rowOf(rowsOf(list, {"isotherms", "sequence"}), "count");
    EXPECT_EQ(textOf(count, "type"), "int");
    // The limits of an int row are read with iparam, those of a double row with dparam: the limits
    // have the same type as the value they bound.
    EXPECT_EQ(ci::iparam("min", count), 2);
    EXPECT_EQ(ci::iparam("max", count), 50);
    EXPECT_EQ(wtext(rowOf(rowsOf(list, {"isotherms", "sequence"}), "width"), "name"), L"Widths");
    EXPECT_EQ(wtext(rowOf(rowsOf(list, {"isotherms", "sequence"}), "extent_max"), "format"), L"%.3f");

    EXPECT_EQ(choiceKeys(rowOf(rowsOf(list, {"isotherms", "general"}), "quality")),
              (std::vector<std::string>{"low", "medium", "high", "very_high"}));
    EXPECT_EQ(choiceKeys(rowOf(rowsOf(list, {"isotherms", "custom", "custom"}), "style")),
              (std::vector<std::string>{"solid", "dot", "dot_line"}));
    EXPECT_EQ(choiceKeys(rowOf(rowsOf(list, {"condensation"}), "show_isotherms")),
              (std::vector<std::string>{"every", "condensation_only", "simulation_dependent", "none"}));

    // This row offers the same fonts as the labels font but has a name of its own, so just the
    // choice keys are compared. The "labels_font" row of the areas must equal the public
    // descriptor in full.
    const ParameterMap font = rowOf(rowsOf(list, {"general"}), "section_elements_font");
    EXPECT_EQ(wtext(font, "name"), L"Section elements font");
    EXPECT_EQ(choiceKeys(font), choiceKeys(RenderingSettingsValidator::getLabelsFontDescriptor()));
    EXPECT_EQ(bytesOf(rowOf(rowsOf(list, {"areas"}), "labels_font")),
              bytesOf(RenderingSettingsValidator::getLabelsFontDescriptor()));
    EXPECT_EQ(bytesOf(rowOf(rowsOf(list, {"areas"}), "labels_color")),
              bytesOf(rowOf(rowsOf(list, {"condensation"}), "labels_color")))
        << "shared rows are equal copies";
}

// Checks the font choices that users see and the numbers they map to. The two orders differ:
// "medium" is at position 3 of the choices but has id 6, while id 3 belongs to "large". An id
// therefore cannot be taken from the position in the list.
TEST(RenderingSettingsValidatorTest, LabelsFontDescriptorAndFontIds)
{
    const ParameterMap font = RenderingSettingsValidator::getLabelsFontDescriptor();
    EXPECT_EQ(wtext(font, "name"), L"Labels font");
    EXPECT_EQ(textOf(font, "bind"), "labels_font");
    EXPECT_EQ(textOf(font, "type"), "choice");
    EXPECT_EQ(textOf(font, "default"), "regular");
    ChoiceList choices;
    ci::getDescriptorChoices(font, choices);
    // Has to be fatal, because the checks below index up to element 11.
    ASSERT_EQ(choices.size(), 12u);
    EXPECT_EQ(choices[3], (std::pair<std::wstring, std::string>(L"Medium", "medium")));
    EXPECT_EQ(choices[11], (std::pair<std::wstring, std::string>(L"Very large italic", "very_large_italic")));

    struct Case
    {
        const char* key;
        int id;
    };
    // The ids come in blocks of three per size, starting at 0, 3, 6 and 9, with bold one and
    // italic two above the start: large_bold is 3 + 1 = 4 and medium_italic is 6 + 2 = 8. An
    // empty, unknown or differently capitalised key gives 0, the id of "regular", so a result of 0
    // does not tell whether the key was known.
    for (const Case& c : {Case{"regular", 0}, Case{"regular_italic", 2}, Case{"large", 3}, Case{"large_bold", 4},
                          Case{"medium", 6}, Case{"medium_italic", 8}, Case{"very_large", 9},
                          Case{"very_large_italic", 11}, Case{"", 0}, Case{"huge", 0}, Case{"Medium", 0}})
        EXPECT_EQ(RenderingSettingsValidator::getFontID(c.key), c.id) << c.key;
}

// The constructor alone has to fill the map; no initDescriptors call comes before these checks.
TEST(RenderingSettingsValidatorTest, NewNodeDefaults)
{
    const RenderingSettingsValidator node("rendering_settings");
    const ParameterMap& map = node.getParameterMap();
    const ParameterMap& isotherms = sub(map, "isotherms");
    EXPECT_EQ(ci::iparam("count", sub(isotherms, "sequence")), 9);
    EXPECT_EQ(ci::dparam("extent_max", sub(isotherms, "sequence")), 20.0);
    EXPECT_EQ(textOf(sub(isotherms, "general"), "quality"), "medium");
    EXPECT_EQ(textOf(sub(map, "condensation"), "show_isotherms"), "none");
    EXPECT_EQ(ci::dparam("subdivision_opacity", sub(map, "general")), 1.0);
    EXPECT_EQ(ci::dparam("gradient_extent_max", sub(map, "temperature")), 0.1);
    // Defaults belong to a group, not to a key. "show_section_elements" starts on for temperature
    // and off for flow, and "min_temperature_points" starts on for condensation and off for
    // isotherms, so shared rows cannot simply share one default.
    EXPECT_TRUE(ci::bparam("show_section_elements", sub(map, "temperature")));
    EXPECT_FALSE(ci::bparam("show_section_elements", sub(map, "flow")));
    EXPECT_FALSE(ci::bparam("show_triangulation_in_3d", sub(isotherms, "general")));
    EXPECT_TRUE(ci::bparam("min_temperature_points", sub(map, "condensation")));
    EXPECT_FALSE(ci::bparam("min_temperature_points", sub(isotherms, "general")));
    // any_cast throws unless the stored type is exactly vec4<float>, and at() throws on a missing
    // key, so this line fixes the stored type of a colour along with its value.
    EXPECT_EQ(boost::any_cast<Colour>(sub(map, "condensation").at("dew_isotherm_color")), Colour(0.0f, 0.4f, 0.4f, 1.0f));
    EXPECT_EQ(textOf(sub(map, "general"), "section_elements_font"), "regular");

    // Builds the expected name from the bind: "flow" gives "__flow__".
    for (const char* group : {"general", "areas", "temperature", "flow", "isotherms", "condensation"})
        EXPECT_EQ(textOf(sub(map, group), "__descriptor_name__"), std::string("__") + group + "__");
    EXPECT_EQ(textOf(sub(isotherms, "sequence"), "__descriptor_name__"), "__sequence__");
    const ParameterMap& custom = sub(isotherms, "custom");
    EXPECT_EQ(custom.size(), 1u) << "no custom isotherm yet, only the group's name";
    EXPECT_EQ(textOf(custom, "__descriptor_name__"), "__custom__");

    // The start-up copy is already filled by construction, not first by a load or a save.
    EXPECT_EQ(node.getStartupParameterMap().size(), map.size());
    EXPECT_FALSE(node.has3DLayout());
    EXPECT_EQ(node.getRequiredSteps(), 0);
}

// Imitates a map from an older project: one group with a single key, the other groups missing.
// Completion has to work at both levels, adding keys inside a group that exists and adding whole
// groups that do not.
TEST(RenderingSettingsValidatorTest, InitDescriptorsKeepsValuesAndAddsTheRest)
{
    RenderingSettingsValidator node;
    const RenderingSettingsValidator fresh;
    ParameterMap& map = node.getParameterMap();
    map.clear();
    // `map` refers to the node's own map, so this edits the node. The value is the opposite of the
    // default, so an overwrite during completion would show.
    map["areas"] = ParameterMap{{"show_labels", false}};
    const DescriptorList before = node.getDescriptors();
    node.initDescriptors();
    EXPECT_FALSE(ci::bparam("show_labels", sub(map, "areas")));
    EXPECT_TRUE(ci::bparam("show_with_boundary", sub(map, "areas")));
    // Equal sizes show that the group gained the keys it lacked and nothing beyond them.
    EXPECT_EQ(sub(map, "areas").size(), sub(fresh.getParameterMap(), "areas").size());
    EXPECT_EQ(map.size(), fresh.getParameterMap().size());
    EXPECT_EQ(bytesOf(sub(map, "isotherms")), bytesOf(sub(fresh.getParameterMap(), "isotherms")));

    // The copy is needed because `map` follows the node: without it the second call would be
    // compared with itself.
    const ParameterMap after = map;
    node.initDescriptors();
    EXPECT_EQ(bytesOf(node.getDescriptors()), bytesOf(before)) << "a second call builds the same table";
    EXPECT_EQ(bytesOf(map), bytesOf(after));
    EXPECT_TRUE(node.isValid()) << "completing the map does not invalidate";
}

// Follows the change from the 2D to the 3D table and checks that the stored values change later,
// with clear(), and not with the layout.
TEST(RenderingSettingsValidatorTest, Layout3DTrimsTheTableOnce)
{
    RenderingSettingsValidator node("rendering_settings");
    // 0.7 differs from the 2D default of 1.0 and from the 3D default of 0.2, so a reset to either
    // of them during the layout would be noticed.
    ci::pparam("general", node.getParameterMap())->at("subdivision_opacity") = 0.7;
    const ParameterMap storedBefore = node.getParameterMap();
    node.layout3D();
    ASSERT_TRUE(node.has3DLayout());
    const DescriptorList& list = node.getDescriptors();

    const std::vector<ParameterMap> condensation = rowsOf(list, {"condensation"});
    EXPECT_EQ(bindsOf(condensation),
              (std::vector<std::string>{"dew_color", "mold_color", "show_isotherms", "min_temperature_points",
                                        "show_cavities", "show_section_elements"}));
    // A reference is enough here, because `condensation` is a named vector that lives to the end
    // of the test.
    const ParameterMap& colours = rowOf(condensation, "show_isotherms");
    EXPECT_EQ(wtext(colours, "name"), L"Show colors");
    // The 2D row has a fourth choice, "condensation_only", which the 3D table drops along with
    // renaming the row.
    EXPECT_EQ(choiceKeys(colours), (std::vector<std::string>{"every", "simulation_dependent", "none"}));

    const std::vector<ParameterMap> areas = rowsOf(list, {"areas"});
    // The 8 rows of the 2D table plus "x_ray" at the end. Fatal, because back() on an empty vector
    // is undefined.
    ASSERT_EQ(areas.size(), 9u);
    EXPECT_EQ(textOf(areas.back(), "bind"), "x_ray");
    EXPECT_EQ(wtext(areas.back(), "name"), L"X-ray");
    EXPECT_EQ(textOf(areas.back(), "type"), "bool");
    EXPECT_FALSE(flagOf(areas.back(), "default", true));

    // The other groups shrink. Compared with the 2D table, the sequence goes from 8 rows to 7, the
    // general isotherm rows from 15 to 10, a custom isotherm from 6 to 4, "general" from 5 to 3,
    // temperature from 13 to 12, flow from 8 to 7 and condensation from 15 to 6.
    EXPECT_EQ(rowsOf(list, {"isotherms", "sequence"}).size(), 7u);
    EXPECT_EQ(bindsOf(rowsOf(list, {"isotherms", "general"})).size(), 10u);
    EXPECT_EQ(bindsOf(rowsOf(list, {"isotherms", "custom", "custom"})),
              (std::vector<std::string>{"active", "temperature", "labels", "color"}));
    EXPECT_EQ(bindsOf(rowsOf(list, {"general"})),
              (std::vector<std::string>{"triangulation_color", "subdivision_opacity", "section_elements_font"}));
    // The default in the row is now 0.2, while the stored value is still the 0.7 set above.
    EXPECT_EQ(ci::dparam("default", rowOf(rowsOf(list, {"general"}), "subdivision_opacity")), 0.2);
    EXPECT_EQ(rowsOf(list, {"temperature"}).size(), 12u);
    EXPECT_EQ(rowsOf(list, {"flow"}).size(), 7u);

    EXPECT_EQ(bytesOf(node.getParameterMap()), bytesOf(storedBefore)) << "the stored values are untouched";
    // The table now has an "x_ray" row without a stored value; the value appears with the clear()
    // further down.
    EXPECT_EQ(sub(node.getParameterMap(), "areas").count("x_ray"), 0u);

    // `list` refers to the node's live table, so the state after the first layout has to be copied
    // before the second one.
    const DescriptorList once = list;
    node.layout3D();
    EXPECT_EQ(bytesOf(node.getDescriptors()), bytesOf(once)) << "a second layout changes nothing";

    // The inherited clear() resets to the defaults of the 3D table.
    node.clear();
    const ParameterMap& map = node.getParameterMap();
    EXPECT_FALSE(flagOf(sub(map, "areas"), "x_ray", true));
    EXPECT_EQ(ci::dparam("subdivision_opacity", sub(map, "general")), 0.2);
    // The reset replaces the group instead of merging into it: a key whose row exists in the 2D
    // table alone is gone afterwards.
    EXPECT_EQ(sub(map, "general").count("graphs_height"), 0u);
}

// Separates the two forms of makeDefault: with true the present values are kept, with false the
// map is replaced. Both leave the node invalid, and so does resetToStartup.
TEST(RenderingSettingsValidatorTest, MakeDefaultAndResetToStartup)
{
    RenderingSettingsValidator node("rendering_settings");
    const ParameterMap defaults = node.getParameterMap();
    ParameterMap& map = node.getParameterMap();
    ci::pparam("areas", map)->at("show_labels") = false;
    // A key that no descriptor names, used to see whether the map is kept or replaced.
    map["stray"] = 1;

    // The qualified call runs the base version, which leaves the settings alone; an unqualified
    // clear() would put the defaults back and undo the edits above. It makes the node valid first,
    // so that the later isValid() check measures makeDefault.
    node.AlgorithmValidator::clear();
    node.makeDefault(true);
    EXPECT_FALSE(flagOf(sub(map, "areas"), "show_labels", true)) << "keep: edited values stay";
    EXPECT_EQ(map.count("stray"), 1u);
    EXPECT_FALSE(node.isValid());

    node.makeDefault(false);
    // Comparing the whole map also proves that "stray" is gone and "show_labels" is back.
    EXPECT_EQ(bytesOf(node.getParameterMap()), bytesOf(defaults)) << "exactly the defaults";

    ci::pparam("flow", map)->at("transparency") = true;
    // Makes the node valid and clean again, so that the flags checked below come from
    // resetToStartup alone.
    node.AlgorithmValidator::clear();
    node.resetToStartup();
    EXPECT_EQ(bytesOf(node.getParameterMap()), bytesOf(defaults));
    EXPECT_FALSE(node.isValid());
    EXPECT_FALSE(node.isDirty()) << "only the node itself is marked";

    // makeDefault(false) rebuilds the table, and the 3D layout has to survive that. The value goes
    // from 0.9 to 0.2, the 3D default; 1.0 would mean that the defaults came from the 2D table.
    RenderingSettingsValidator threeD;
    threeD.layout3D();
    ci::pparam("general", threeD.getParameterMap())->at("subdivision_opacity") = 0.9;
    threeD.makeDefault(false);
    EXPECT_EQ(rowsOf(threeD.getDescriptors(), {"areas"}).size(), 9u) << "the rebuilt table is 3D again";
    EXPECT_EQ(ci::dparam("subdivision_opacity", sub(threeD.getParameterMap(), "general")), 0.2);
    EXPECT_FALSE(flagOf(sub(threeD.getParameterMap(), "areas"), "x_ray", true));
}

// ---------------------------------------------------------------------------
// Archive

using NodePtr = boost::shared_ptr<ci::AlgorithmValidator>;
// Leaves out Boost's archive header, so the bytes start with the record under test. Writing and
// reading must use the same flag.
constexpr unsigned int noHeader = boost::archive::no_header;

// One archive with three things to watch: an edited value that must survive, a missing key and a
// missing group that must be filled in, and a 3D layout that must not come back with the file.
TEST(RenderingSettingsValidatorTest, ArchiveKeepsValuesAndCompletesOlderMaps)
{
    auto node = boost::make_shared<RenderingSettingsValidator>("rendering_settings");
    ParameterMap& map = node->getParameterMap();
    ci::pparam("areas", map)->at("show_labels") = false;
    // A file written before these settings existed.
    ci::pparam("areas", map)->erase("show_with_boundary");
    map.erase("flow");
    node->layout3D();
    // Saved through a base-class pointer, which makes Boost write the registered key of the class.
    // The version tests find their byte with the help of this key.
    const std::string bytes = ci::test::saveToBytes(NodePtr(node), noHeader);
    ASSERT_NE(bytes.find("ci_hc2d_rendering_settings_validator"), std::string::npos);
    EXPECT_EQ(bytesOf(node->getStartupParameterMap()), bytesOf(map)) << "saving refreshes the start-up copy";

    NodePtr plain, checked;
    ci::test::loadFromBytes(bytes, plain, noHeader);
    // The same bytes go through the checked archive too, and both results have to pass the same
    // checks.
    ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, checked, noHeader);
    for (const NodePtr& loadedNode : {plain, checked})
    {
        const auto loaded = boost::dynamic_pointer_cast<RenderingSettingsValidator>(loadedNode);
        // The cast gives null if the archive restored another kind of node.
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->getName(), "rendering_settings");
        EXPECT_FALSE(loaded->has3DLayout()) << "the owner applies the 3D layout again";
        EXPECT_EQ(rowsOf(loaded->getDescriptors(), {"areas"}).size(), 8u) << "the built-in 2D table";
        const ParameterMap& settings = loaded->getParameterMap();
        EXPECT_FALSE(flagOf(sub(settings, "areas"), "show_labels", true));
        EXPECT_TRUE(flagOf(sub(settings, "areas"), "show_with_boundary", false)) << "gained with its default";
        // The 8 rows of the flow group plus its "__descriptor_name__" make 9 keys.
        EXPECT_EQ(sub(settings, "flow").size(), 9u);
        const ParameterMap& startup = loaded->getStartupParameterMap();
        EXPECT_EQ(startup.count("flow"), 0u) << "the start-up copy is the file's settings";
        EXPECT_EQ(sub(startup, "areas").count("show_with_boundary"), 0u);
    }
}

// Changes the stored class version in otherwise intact bytes, so the version is the sole reason
// for a refusal.
TEST(RenderingSettingsValidatorTest, ArchiveOfANewerVersionIsRefused)
{
    const std::string bytes =
        ci::test::saveToBytes(NodePtr(boost::make_shared<RenderingSettingsValidator>("rendering_settings")), noHeader);
    const std::string key = "ci_hc2d_rendering_settings_validator";
    // Writing version 1 over the version byte must change nothing. This proves that the helper
    // hits the right byte and that the class is saved as version 1; otherwise the refusal below
    // could come from damage elsewhere in the record.
    ASSERT_EQ(ci::test::withVersionAt(bytes, key, 1, 1), bytes) << "the version byte is where the layout says";
    for (const bool checkedArchive : {false, true})
    {
        NodePtr loaded;
        try
        {
            const std::string newer = ci::test::withVersionAt(bytes, key, 1, 2);
            if (checkedArchive)
                ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(newer, loaded, noHeader);
            else
                ci::test::loadFromBytes(newer, loaded, noHeader);
            // Reached when the load does not throw. FAIL returns from the test, so the handler
            // below does not see it.
            FAIL() << "version 2 must be refused";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Obsolete software");
        }
    }
}

// Loads shortened and altered copies of one record into a node that already has contents. Either
// the load is refused and the node keeps its whole state, or it succeeds and the node has the
// built-in table.
TEST(RenderingSettingsValidatorTest, DamagedRecordsLeaveTheNodeAsItWas)
{
    RenderingSettingsValidator source("rendering_settings");
    // A small record: one group of settings and a short table.
    source.getParameterMap() = ParameterMap{{"areas", ParameterMap{{"show_labels", false}}}};
    // A single row, unlike the built-in table, so an accepted load that took the table from the
    // file would not show the 8 area rows expected below.
    source.getDescriptors() = {ParameterMap{{"bind", std::string("areas")}, {"type", std::string("parameter_map")}}};
    const std::string bytes = ci::test::saveToBytes(source, noHeader);

    // The target differs from the source and from a new node, by an edited value and by the 3D
    // table, so a load that was applied halfway would show in the comparison.
    const auto makeTarget = [] {
        auto target = boost::make_shared<RenderingSettingsValidator>("target");
        ci::pparam("flow", target->getParameterMap())->at("transparency") = true;
        target->layout3D();
        return target;
    };
    // The layout is added to the bytes as a separate mark, because a load from such bytes does not
    // bring it back.
    const auto stateOf = [](const RenderingSettingsValidator& node) {
        return bytesOf(node.getDescriptors()) + ci::test::saveToBytes(node, noHeader) +
               (node.isValid() ? "v" : "i") + (node.has3DLayout() ? "3" : "2");
    };
    // Returns true if the load threw and false if it went through. Exceptions of other kinds are
    // not caught here, so they fail the test.
    const auto refused = [&](const std::string& damaged, bool checkedArchive) {
        const auto target = makeTarget();
        const std::string before = stateOf(*target);
        try
        {
            if (checkedArchive)
                ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(damaged, *target, noHeader);
            else
                ci::test::loadFromBytes(damaged, *target, noHeader);
        }
        catch (const std::runtime_error& e)
        {
            const std::string what = e.what();
            // rfind with position 0 can match just at the start, which makes this a test for a
            // prefix; the rest of the message may vary.
            EXPECT_TRUE(what == "Obsolete software" || what.rfind("Unsupported file format", 0) == 0) << what;
            EXPECT_EQ(stateOf(*target), before);
            return true;
        }
        catch (const boost::archive::archive_exception&)
        {
            EXPECT_EQ(stateOf(*target), before);
            return true;
        }
        // Some altered records are still readable, for example when the change hits a stored
        // value. Then the values may be anything, but the table must be the 2D one, with 8 area
        // rows instead of the 9 the target had.
        EXPECT_EQ(rowsOf(target->getDescriptors(), {"areas"}).size(), 8u) << "a loaded node has the built-in table";
        return false;
    };
    // Starts with empty input and stops one byte short of the full record, so none of these copies
    // is complete and both archives must refuse each of them.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE("cut at " + std::to_string(length));
        EXPECT_TRUE(refused(bytes.substr(0, length), false));
        EXPECT_TRUE(refused(bytes.substr(0, length), true));
    }
    for (std::size_t at = 0; at < bytes.size(); ++at)
        for (int bit = 0; bit < 8; ++bit)
        {
            SCOPED_TRACE("bit " + std::to_string(bit) + " of byte " + std::to_string(at));
            std::string flipped = bytes;
            // Flips one bit: a byte of 5 with bit 1 flipped is 5 ^ 2 = 7. The XOR is done in int,
            // hence the cast back.
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            // The result is ignored on purpose, since a flipped bit may leave a readable record.
            // The checks are inside the lambda.
            refused(flipped, true);
        }
}

} // namespace rendering_settings_test
