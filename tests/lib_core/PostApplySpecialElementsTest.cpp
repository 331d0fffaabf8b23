// The evaluation of one elements group after a steady run: which groups and
// configurations publish anything, the output entry and descriptor of a
// group, the tags and binds of its elements, the analyses each element asks
// for and the records handed back to the driver.
//
// The run is a meshed plane wall (brick and insulation, boundary 0 inside,
// boundary 1 outside) cut by section elements across it; the Glaser analyses
// read a heated room and monthly outside air from a boundary solver of their
// own.

#include "PostApplySpecialElementsTestSupport.h"

#include "parameter/ParameterComparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include <set>
#include <string>
#include <vector>

namespace post_apply_special_elements_test
{
using namespace post_apply_test_support;

// Gathers the keys into a std::set, so one EXPECT_EQ against an expected set reports absent and
// extra entries alike, and the order in which the map iterates plays no part.
std::set<std::string> keysOf(const ParameterMap& map)
{
    std::set<std::string> keys;
    for (const auto& [key, value] : map)
        keys.insert(key);
    return keys;
}

// Returns a reference into the descriptor passed in, not a copy, so it is valid only as long as
// that descriptor; the tests therefore keep the GroupRun in a local variable. An absent key or a
// value of another type throws, which fails the test instead of passing for an empty list.
const DescriptorList& elementDescriptorsOf(const ParameterMap& groupDescriptor)
{
    return boost::any_cast<const DescriptorList&>(groupDescriptor.at("parameter_map"));
}

// Unlike keysOf, this keeps the order of the list and its duplicates, because the tests also check
// in which order elements and analyses appear. A descriptor without a "bind" of type std::string
// throws.
std::vector<std::string> bindsOf(const DescriptorList& descriptors)
{
    std::vector<std::string> binds;
    for (const ParameterMap& d : descriptors)
        binds.push_back(boost::any_cast<std::string>(d.at("bind")));
    return binds;
}

// Reads narrow text only: boost::any_cast needs the exact stored type, so the "name" entries,
// which are std::wstring, are cast directly in the tests instead of going through here.
std::string textOf(const ParameterMap& map, const char* key)
{
    return boost::any_cast<std::string>(map.at(key));
}

// Returns a reference to the nested map, so calls can be chained to walk from the outputs to the
// group, the element and its analysis, for example "elements_1", then "element_0". The result
// lives only as long as the outermost map.
const ParameterMap& mapOf(const ParameterMap& map, const char* key)
{
    return boost::any_cast<const ParameterMap&>(map.at(key));
}

// Builds a fresh element and group for each case, so nothing a run stores in a group can carry
// over into the next case.
TEST(PostApplySpecialElementsTest, OnlySectionElementAndPanelGroupsInConfigurationsOneToThreePublish)
{
    const Fixture fixture;
    struct Case
    {
        const char* kind;
        int configuration;
        bool publishes;
    };
    // The configurations -1, 0 and 4 lie just outside the accepted range 1 to 3. The bridge areas
    // and the unknown kind are run with a configuration that publishes for section elements, so
    // there the kind alone decides the outcome.
    const std::vector<Case> cases{
        {kBridgeAreas, 1, false},
        {kBridgeAreas, 2, false},
        {kSectionElements, 0, false},
        {kSectionElements, 4, false},
        {kSectionElements, -1, false},
        {kPanel, 0, false},
        {kPanel, 4, false},
        {"__unknown_kind__", 1, false},
        {kSectionElements, 1, true},
        {kSectionElements, 2, true},
        {kSectionElements, 3, true},
        {kPanel, 1, true},
        {kPanel, 3, true},
    };
    for (const Case& c : cases)
    {
        auto element = wallElement(L"Wall", "default");
        // An active analysis makes a publishing run hand back one record. Without it the record
        // count would be 0 for every case, and the check on results could not tell the two
        // outcomes apart.
        activate(*element, "temperature_analysis");
        const auto group = groupOf(c.kind, {element});
        const GroupRun run = fixture.run(group, c.configuration);
        // The answer is expected to be true in the cases that publish nothing too: a group that is
        // passed over does not count as a failed one.
        EXPECT_TRUE(run.answer) << c.kind << " " << c.configuration;
        EXPECT_EQ(run.outputs.size(), c.publishes ? 1u : 0u) << c.kind << " " << c.configuration;
        EXPECT_EQ(run.descriptors.size(), c.publishes ? 1u : 0u) << c.kind << " " << c.configuration;
        EXPECT_EQ(run.results.size(), c.publishes ? 1u : 0u) << c.kind << " " << c.configuration;
    }
}

TEST(PostApplySpecialElementsTest, GroupWithoutElementMapIsEvaluatedAsSectionElements)
{
    const Fixture fixture;
    const auto group = groupOf(kSectionElements, {wallElement(L"Wall", "default")});
    // Removes the whole "element" entry, not just one value in it; configuration 1 must still
    // publish the group under its usual key.
    group->getParameterMap().erase("element");
    const GroupRun run = fixture.run(group, 1);
    EXPECT_EQ(keysOf(run.outputs), (std::set<std::string>{"elements_1"}));
}

// With no list and no request for automatic elements, the run must write an empty list into the
// group's own parameters and publish nothing, even in configuration 1, where a panel with an
// element does publish.
TEST(PostApplySpecialElementsTest, PanelWithoutListOrAutomaticElementsStoresAnEmptyList)
{
    const Fixture fixture;
    struct Case
    {
        const char* what;
        std::function<void(ParameterMap&)> setAuto;
    };
    const std::vector<Case> cases{
        {"auto_generate false", [](ParameterMap& element) { element["auto_generate"] = false; }},
        // The group descriptors default it to true, but a group that never
        // stored it has not asked for automatic elements.
        {"auto_generate missing", [](ParameterMap& element) { element.erase("auto_generate"); }},
    };
    for (const Case& c : cases)
    {
        const auto group = groupOf(kPanel, {});
        ParameterMap& parameters = group->getParameterMap();
        // The list is removed first, so that finding "section_elements" afterwards proves that the
        // run stored it.
        parameters.erase("section_elements");
        // Casts to a reference, so the case edits the map held by the group itself; a cast by
        // value would change a copy and leave the group as it was.
        c.setAuto(boost::any_cast<ParameterMap&>(parameters.at("element")));
        const GroupRun run = fixture.run(group, 1);
        EXPECT_TRUE(run.answer) << c.what;
        ASSERT_EQ(parameters.count("section_elements"), 1u) << c.what;
        EXPECT_TRUE(boost::any_cast<const hc::SectionElementList&>(parameters.at("section_elements")).empty())
            << c.what;
        EXPECT_TRUE(run.outputs.empty()) << c.what;
        EXPECT_TRUE(run.descriptors.empty()) << c.what;
    }
}

TEST(PostApplySpecialElementsTest, AutomaticPanelElementsReplaceTheGroupsList)
{
    // The wall has no insulation-panel material: the automatic elements are
    // a single unnamed frame element along the whole wall.
    const Fixture fixture;
    const auto group = groupOf(kPanel, {wallElement(L"Placed by hand", "default")});
    ParameterMap& parameters = group->getParameterMap();
    boost::any_cast<ParameterMap&>(parameters.at("element"))["auto_generate"] = true;
    // The pointer is copied out of the list, because the run in configuration 1 replaces the
    // list's content and a reference into it could then dangle.
    const hc::SectionElementPtr previous =
        boost::any_cast<const hc::SectionElementList&>(parameters.at("section_elements")).front();
    // Both passes use the same group, and 0 has to come first: it must find the hand-placed
    // element still in the list, which the pass with 1 then replaces.
    for (int configuration : {0, 1})
    {
        const GroupRun run = fixture.run(group, configuration);
        // Looked up again after every run, since the run may have put a new list under this key.
        const auto& stored =
            boost::any_cast<const hc::SectionElementList&>(parameters.at("section_elements"));
        ASSERT_EQ(stored.size(), 1u) << configuration;
        if (configuration == 0)
        {
            EXPECT_EQ(stored.front(), previous) << "configuration 0 evaluates nothing";
            EXPECT_TRUE(run.outputs.empty());
            continue;
        }
        EXPECT_NE(stored.front(), previous);
        EXPECT_EQ(boost::any_cast<std::string>(stored.front()->m_parameterMap.at("type")), "10077_frame");
        ASSERT_EQ(run.descriptors.size(), 1u);
        const DescriptorList& elements = elementDescriptorsOf(run.descriptors[0]);
        ASSERT_EQ(elements.size(), 1u);
        // The tag follows from the type checked above: a "10077_frame" element is tagged with "f"
        // and the first of its type gets number 0. The bind comes from the list index instead,
        // hence "element_0".
        EXPECT_EQ(textOf(elements[0], "__tag__"), "f0");
        EXPECT_EQ(keysOf(mapOf(run.outputs, "elements_1")), (std::set<std::string>{"element_0"}));
    }
}

// The counterpart of the panel case: for section elements the run must not add an empty list, so
// the group's parameters stay as they were.
TEST(PostApplySpecialElementsTest, SectionElementGroupWithoutListStaysWithoutOne)
{
    const Fixture fixture;
    const auto group = groupOf(kSectionElements, {});
    group->getParameterMap().erase("section_elements");
    const GroupRun run = fixture.run(group, 1);
    EXPECT_EQ(group->getParameterMap().count("section_elements"), 0u);
    EXPECT_TRUE(run.outputs.empty());
    EXPECT_TRUE(run.descriptors.empty());
}

TEST(PostApplySpecialElementsTest, TagsCountPerTypeAndBindsFollowTheListIndex)
{
    const Fixture fixture;
    // Three types, with "default" occurring both first and last, so that numbering by type and
    // numbering by list position give different results.
    const auto group = groupOf(kSectionElements,
                               {wallElement(L"A", "default"), wallElement(L"B", "10077_frame"),
                                wallElement(L"C", "10077_insulation_glazing"), wallElement(L"D", "default")});
    for (int groupIndex : {0, 1})
    {
        // Every group counts from 0 again.
        const GroupRun run = fixture.run(group, 1, "flows", groupIndex, 2);
        const std::string key = "elements_" + std::to_string(groupIndex + 1);
        ASSERT_EQ(run.descriptors.size(), 1u);
        const DescriptorList& elements = elementDescriptorsOf(run.descriptors[0]);
        ASSERT_EQ(elements.size(), 4u);
        std::vector<std::string> tags;
        for (const ParameterMap& d : elements)
            tags.push_back(textOf(d, "__tag__"));
        // Each type has its own counter. A is the first default element (e0), B the first frame
        // (f0), C the first glazing insulation (p0), and D the second default one, so it is e1
        // although its list index is 3.
        EXPECT_EQ(tags, (std::vector<std::string>{"e0", "f0", "p0", "e1"}));
        // The binds ignore the type and use the list index, which also names the entries in the
        // group's output, so descriptor and value meet under the same key: D is "e1" by tag but
        // "element_3" by bind.
        EXPECT_EQ(bindsOf(elements),
                  (std::vector<std::string>{"element_0", "element_1", "element_2", "element_3"}));
        EXPECT_EQ(keysOf(mapOf(run.outputs, key.c_str())),
                  (std::set<std::string>{"element_0", "element_1", "element_2", "element_3"}));
    }
}

TEST(PostApplySpecialElementsTest, ElementDescriptorsCarryTheElementsOwnNames)
{
    const Fixture fixture;
    const auto group = groupOf(
        kSectionElements, {wallElement(L"First wall", "default"), wallElement(L"Second wall", "default")});
    const GroupRun run = fixture.run(group, 1);
    ASSERT_EQ(run.descriptors.size(), 1u);
    const DescriptorList& elements = elementDescriptorsOf(run.descriptors[0]);
    ASSERT_EQ(elements.size(), 2u);
    // The descriptor builder names every element alike.
    const ParameterMap built =
        hc::getBridgeSectionElementOutDescriptors(wallElement(L"x", "default"), true, false);
    // Guards the checks below: if the builder itself produced this name, they would pass even
    // though the evaluation had not put the element's own name in.
    ASSERT_NE(boost::any_cast<std::wstring>(built.at("name")), L"Second wall");
    EXPECT_EQ(boost::any_cast<std::wstring>(elements[0].at("name")), L"First wall");
    EXPECT_EQ(boost::any_cast<std::wstring>(elements[1].at("name")), L"Second wall");
    EXPECT_EQ(textOf(elements[1], "bind"), "element_1");
}

TEST(PostApplySpecialElementsTest, GroupKeyAndDescriptor)
{
    const Fixture fixture;
    // The expected name is taken from the translation table at run time, so the test does not
    // depend on the language in use.
    const std::wstring elements = ci::Translation::getTranslation("Elements");
    struct Case
    {
        int index;
        int count;
        std::string key;
        std::wstring name;
    };
    // The key always carries index + 1, while the name gets a number only if there is more than
    // one group. Index 0 of 1 gives "elements_1" with the plain name; index 1 of 2 gives
    // "elements_2" and the name with " 2" appended.
    const std::vector<Case> cases{
        {0, 1, "elements_1", elements},
        {0, 2, "elements_1", elements + L" 1"},
        {1, 2, "elements_2", elements + L" 2"},
        {2, 3, "elements_3", elements + L" 3"},
    };
    for (const Case& c : cases)
    {
        const auto group = groupOf(kSectionElements, {wallElement(L"Wall", "default")});
        // The outputs start with an unrelated entry, which must survive, and with a string under
        // the key the group is about to write. As mapOf throws on a string, a leftover stale value
        // cannot go unnoticed.
        ParameterMap outputs{{"kept", 1}, {c.key, std::string("stale")}};
        const GroupRun run = fixture.run(group, 3, "flows", c.index, c.count, outputs);
        EXPECT_EQ(keysOf(run.outputs), (std::set<std::string>{"kept", c.key})) << c.key;
        EXPECT_NO_THROW(mapOf(run.outputs, c.key.c_str())) << "the stale entry is replaced";
        ASSERT_EQ(run.descriptors.size(), 1u);
        const ParameterMap& d = run.descriptors[0];
        // The complete set of entries is compared, so an additional entry in the group descriptor
        // fails here as well as an absent one.
        EXPECT_EQ(keysOf(d), (std::set<std::string>{"name", "bind", "__descriptor_name__", "type", "__tag__",
                                                    "parameter_map_style", "parameter_map"}));
        EXPECT_EQ(boost::any_cast<std::wstring>(d.at("name")), c.name);
        EXPECT_EQ(textOf(d, "bind"), c.key);
        EXPECT_EQ(textOf(d, "__descriptor_name__"), "__" + c.key + "__");
        EXPECT_EQ(textOf(d, "type"), "parameter_map");
        EXPECT_EQ(textOf(d, "__tag__"), c.key);
        EXPECT_EQ(textOf(d, "parameter_map_style"), "tabbed");
    }
}

TEST(PostApplySpecialElementsTest, DescriptorsAreAppendedAfterTheCallersOwn)
{
    const Fixture fixture;
    const auto group = groupOf(kSectionElements, {wallElement(L"Wall", "default")});
    ParameterMap outputs;
    DescriptorList descriptors{ParameterMap{{"bind", std::string("earlier")}}};
    std::vector<boost::shared_ptr<hc::SectionElementResultsInput>> results;
    // Uses call instead of run to hand in its own descriptor list, which already holds an entry.
    // The order kept by bindsOf then shows that the group's descriptor is added behind it and does
    // not replace it.
    fixture.call(group, 1, "flows", 0, 1, outputs, descriptors, results);
    EXPECT_EQ(bindsOf(descriptors), (std::vector<std::string>{"earlier", "elements_1"}));
}

TEST(PostApplySpecialElementsTest, GlaserAnalysesNeedConfigurationTwoAndTheMouldVariant)
{
    const Fixture fixture;
    struct Case
    {
        const char* type;
        int configuration;
        const char* variant;
        const char* expectedKey; // null: no Glaser entry
        const char* expectedDescriptor;
        std::size_t records;
    };
    // The first three cases meet every condition. The others break one of them: the variant is not
    // the mould one, the configuration is not 2, or the type names no analysis. Only the
    // simulation hands a record to the driver; the monthly and drying analyses keep theirs in the
    // element's output.
    const std::vector<Case> cases{
        {"montly_13788", 2, "mold", "13788_glaser_analysis", "13788_glaser_analysis", 0},
        {"drying_13788", 2, "mold", "13788_drying_glaser_analysis", "13788_drying_glaser_analysis", 0},
        {"simulation", 2, "mold", "simulation_glaser_analysis", "simulation_glaser_analysis", 1},
        {"montly_13788", 2, "dew", nullptr, nullptr, 0},
        {"montly_13788", 2, "flows", nullptr, nullptr, 0},
        {"montly_13788", 1, "mold", nullptr, nullptr, 0},
        {"montly_13788", 3, "mold", nullptr, nullptr, 0},
        {"drying_13788", 1, "mold", nullptr, nullptr, 0},
        {"simulation", 1, "mold", nullptr, nullptr, 0},
        {"simulation", 2, "dew", nullptr, nullptr, 0},
        {"none", 2, "mold", nullptr, nullptr, 0},
        {"unknown", 2, "mold", nullptr, nullptr, 0},
    };
    const std::set<std::string> glaserKeys{"13788_glaser_analysis", "13788_drying_glaser_analysis",
                                           "simulation_glaser_analysis"};
    for (const Case& c : cases)
    {
        const std::string what =
            std::string(c.type) + " " + std::to_string(c.configuration) + " " + c.variant;
        auto element = wallElement(L"Wall", "default");
        // The conversion to std::string matters: boost::any keeps the exact type it is given, and
        // a bare const char* would not be found by a cast to std::string.
        glaserOf(*element)["type"] = std::string(c.type);
        const GroupRun run = fixture.run(groupOf(kSectionElements, {element}), c.configuration, c.variant);
        const ParameterMap& output = mapOf(mapOf(run.outputs, "elements_1"), "element_0");
        // An element's output holds further entries, such as its rows and boundary names, so only
        // the Glaser keys are picked out for the comparison.
        std::set<std::string> found;
        for (const std::string& key : keysOf(output))
            if (glaserKeys.count(key))
                found.insert(key);
        // Comparing sets also catches a second Glaser entry next to the expected one. A null
        // expectedKey becomes the empty set, meaning that no Glaser entry may appear.
        EXPECT_EQ(found, c.expectedKey ? std::set<std::string>{c.expectedKey} : std::set<std::string>{})
            << what;
        const std::vector<std::string> analysisBinds = bindsOf(boost::any_cast<const DescriptorList&>(
            elementDescriptorsOf(run.descriptors[0])[0].at("parameter_map")));
        const bool hasDescriptor =
            c.expectedDescriptor && std::find(analysisBinds.begin(), analysisBinds.end(),
                                              c.expectedDescriptor) != analysisBinds.end();
        EXPECT_EQ(hasDescriptor, c.expectedDescriptor != nullptr) << what;
        EXPECT_EQ(run.results.size(), c.records) << what;
    }
}

TEST(PostApplySpecialElementsTest, MonthlyGlaserResultsComeFromTheGlaserCut)
{
    const Fixture fixture;
    auto element = wallElement(L"Wall", "default");
    glaserOf(*element)["type"] = std::string("montly_13788");
    const GroupRun run = fixture.run(groupOf(kSectionElements, {element}), 2, "mold");
    const ParameterMap& output = mapOf(mapOf(run.outputs, "elements_1"), "element_0");
    const ParameterMap& glaser = mapOf(output, "13788_glaser_analysis");
    // The cast names the exact pointer type stored in the entry; a pointer to a base class of the
    // record would not match and would throw.
    const auto record = boost::any_cast<boost::shared_ptr<hc::SectionElementResultsInputGlaser13788>>(
        glaser.at("show_results"));
    ASSERT_TRUE(record);
    // One value for each month of the year; the drying case without a layer at the centre leaves
    // this list empty.
    EXPECT_EQ(record->humidity_content.size(), 12u) << "the monthly method ran";
    EXPECT_EQ(record->start_boundary, 0);
    EXPECT_EQ(record->end_boundary, 1);
    // The Glaser cut's surface resistances (fixed at 0.25 and 0.04 for the
    // Glaser method) are the record's, and the rows show both columns.
    ASSERT_FALSE(record->resistances.empty());
    EXPECT_DOUBLE_EQ(record->resistances.front(), kGlaserInside);
    EXPECT_DOUBLE_EQ(record->resistances.back(), kGlaserOutside);
    const auto& rows = boost::any_cast<const std::vector<boost::any>&>(output.at("section"));
    ASSERT_FALSE(rows.empty());
    const auto& first = boost::any_cast<const ParameterMap&>(rows.front());
    // The first row shows the same surface twice: "r" holds the resistance used by the steady run,
    // "r_g" the one fixed for the Glaser method. The record above must hold the second value, not
    // the first.
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(first.at("r")), kRsi);
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(first.at("r_g")), kGlaserInside);
}

TEST(PostApplySpecialElementsTest, DryingAnalysisWithoutLayerAtTheCentreIsInvalid)
{
    const Fixture fixture;
    // Centred in the air before the wall: the cut crosses both layers, but
    // none holds the centre.
    auto element = wallElement(L"Wall", "default", -0.15, 1.2);
    glaserOf(*element)["type"] = std::string("drying_13788");
    const GroupRun run = fixture.run(groupOf(kSectionElements, {element}), 2, "mold");
    const ParameterMap& glaser =
        mapOf(mapOf(mapOf(run.outputs, "elements_1"), "element_0"), "13788_drying_glaser_analysis");
    const auto record = boost::any_cast<boost::shared_ptr<hc::SectionElementResultsInputGlaser13788>>(
        glaser.at("show_results"));
    ASSERT_TRUE(record);
    // Rules out the simpler cause of an invalid result, a cut that hits no material: both layers
    // were found, so it is the position of the centre that makes the input invalid.
    EXPECT_GE(record->materials.size(), 2u) << "the cut found the wall";
    // The entry and its record are still published; the failure is told through result_type, not
    // by leaving the analysis out or by throwing.
    EXPECT_EQ(record->result_type, "invalid_input");
    EXPECT_TRUE(record->humidity_content.empty()) << "not run as a monthly analysis";
}

// A wall element with the Glaser analysis of a simulation and both profiles
// on: every chart an element has in a mould run.
boost::shared_ptr<hc::SectionElement> elementWithEveryChart(const std::wstring& name)
{
    // Creates a new element on every call, so the tests that use it can change theirs without
    // affecting each other.
    auto element = wallElement(name, "default");
    glaserOf(*element)["type"] = std::string("simulation");
    activate(*element, "temperature_analysis");
    activate(*element, "flow_analysis");
    return element;
}

TEST(PostApplySpecialElementsTest, SimulationGlaserRecordComesFirstAndUsesThePlainCut)
{
    const Fixture fixture;
    const auto element = elementWithEveryChart(L"Wall");
    const GroupRun run = fixture.run(groupOf(kSectionElements, {element}), 2, "mold");
    // One record for each of the three charts, in the order simulation, temperature, flow. The
    // size is asserted because the entries are indexed right after.
    ASSERT_EQ(run.results.size(), 3u);
    const auto simulation =
        boost::dynamic_pointer_cast<hc::SectionElementResultsInputGlaserSimulation>(run.results[0]);
    ASSERT_TRUE(simulation);
    EXPECT_TRUE(boost::dynamic_pointer_cast<hc::SectionElementResultsInputSample>(run.results[1]));
    EXPECT_TRUE(boost::dynamic_pointer_cast<hc::SectionElementResultsInputSample>(run.results[2]));

    const ParameterMap& output = mapOf(mapOf(run.outputs, "elements_1"), "element_0");
    const ParameterMap& glaser = mapOf(output, "simulation_glaser_analysis");
    EXPECT_EQ(keysOf(glaser), (std::set<std::string>{"__descriptor_name__", "result", "show_results"}));
    EXPECT_EQ(textOf(glaser, "__descriptor_name__"), "__simulation_glaser_analysis__");
    EXPECT_EQ(boost::any_cast<std::wstring>(glaser.at("result")), simulation->result);
    // Compares pointers, not contents: the output entry and the list handed to the driver must
    // share one and the same record.
    EXPECT_EQ(boost::any_cast<boost::shared_ptr<hc::SectionElementResultsInputGlaserSimulation>>(
                  glaser.at("show_results")),
              simulation);
    // Not a Glaser cut: the record holds the run's surface resistances and
    // neither the rows nor the descriptor show a Glaser column.
    EXPECT_DOUBLE_EQ(simulation->resistances.front(), kRsi);
    // With a Glaser cut, as in the monthly analysis, each first row has an "r_g" value beside "r";
    // here no row may have one.
    for (const boost::any& row : boost::any_cast<const std::vector<boost::any>&>(output.at("section")))
        EXPECT_EQ(boost::any_cast<const ParameterMap&>(row).count("r_g"), 0u);
    const auto& list = boost::any_cast<const DescriptorList&>(
        elementDescriptorsOf(run.descriptors[0])[0].at("parameter_map"));
    for (const ParameterMap& d : list)
    {
        if (textOf(d, "bind") == "section")
        {
            // The full ordered column list is compared, so a Glaser column would be noticed
            // wherever it was inserted.
            EXPECT_EQ(bindsOf(boost::any_cast<const DescriptorList&>(d.at("grid_cols"))),
                      (std::vector<std::string>{"name", "thickness", "r", "sd", "color"}));
        }
    }
    const std::vector<std::string> binds = bindsOf(list);
    // The charts close the element's descriptor list, in the same order as their records in
    // run.results.
    EXPECT_EQ(
        std::vector<std::string>(binds.end() - 3, binds.end()),
        (std::vector<std::string>{"simulation_glaser_analysis", "temperature_analysis", "flow_analysis"}));
}

TEST(PostApplySpecialElementsTest, TemperatureThenFlowRecordsWithTheirResultTypes)
{
    const Fixture fixture;
    auto element = wallElement(L"Wall", "default");
    // Switched on in the reverse of the expected order, so that temperature before flow in the
    // results cannot simply mirror the order of these calls.
    activate(*element, "flow_analysis");
    activate(*element, "temperature_analysis");
    auto inactive = wallElement(L"Idle", "default");
    ParameterMap* temperature = ci::pparam("temperature_analysis", inactive->m_parameterMap);
    ASSERT_TRUE(temperature);
    temperature->erase("active"); // a missing flag counts as off
    // The second way for an analysis to be off: here the whole map is gone, while above only the
    // flag inside it is.
    inactive->m_parameterMap.erase("flow_analysis");
    const GroupRun run = fixture.run(groupOf(kSectionElements, {element, inactive}), 3);
    // Both records belong to the first element; the idle one adds none.
    ASSERT_EQ(run.results.size(), 2u);
    EXPECT_EQ(run.results[0]->result_type, "temperature");
    EXPECT_EQ(run.results[1]->result_type, "flow");

    const ParameterMap& group = mapOf(run.outputs, "elements_1");
    const ParameterMap& output = mapOf(group, "element_0");
    // Pairs each output entry with the position of its record, temperature with 0 and flow with 1,
    // and checks that both places hold the same pointer.
    for (const auto& [key, index] :
         {std::make_pair("temperature_analysis", 0), std::make_pair("flow_analysis", 1)})
    {
        const ParameterMap& analysis = mapOf(output, key);
        EXPECT_EQ(keysOf(analysis), (std::set<std::string>{"show_results"}));
        EXPECT_EQ(boost::any_cast<boost::shared_ptr<hc::SectionElementResultsInputSample>>(
                      analysis.at("show_results")),
                  run.results[static_cast<std::size_t>(index)]);
    }
    const ParameterMap& idle = mapOf(group, "element_1");
    EXPECT_EQ(idle.count("temperature_analysis") + idle.count("flow_analysis"), 0u);

    const auto& list = boost::any_cast<const DescriptorList&>(
        elementDescriptorsOf(run.descriptors[0])[0].at("parameter_map"));
    // Has to stop the test if it fails: size() is unsigned, so size() - 2 on a shorter list would
    // wrap round to a huge index.
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(textOf(list[list.size() - 2], "bind"), "temperature_analysis");
    EXPECT_EQ(textOf(list.back(), "bind"), "flow_analysis");
}

// Every chart button of an element's descriptors carries the element's
// name, which the chart's title shows (its tag for an element without a
// name), and no other descriptor does.
TEST(PostApplySpecialElementsTest, TheChartButtonsOfAnElementCarryItsName)
{
    const Fixture fixture;
    const auto named = elementWithEveryChart(L"Wall");
    // Has no name and only the flow analysis on, so it shows its single chart with the tag in
    // place of the name.
    auto unnamed = wallElement(L"", "default");
    activate(*unnamed, "flow_analysis");
    const GroupRun run = fixture.run(groupOf(kSectionElements, {named, unnamed}), 2, "mold");
    ASSERT_EQ(run.descriptors.size(), 1u);
    const DescriptorList& elements = elementDescriptorsOf(run.descriptors[0]);
    ASSERT_EQ(elements.size(), 2u);

    // (chart buttons named as expected, other descriptors carrying the key)
    const std::function<void(const DescriptorList&, const std::wstring&, int&, int&)> count =
        [&](const DescriptorList& list, const std::wstring& expected, int& charts, int& stray)
    {
        // Visits the list and, through the recursive call further down, every list nested in it.
        // The lambda is held in a std::function because it calls itself by the name count, and an
        // auto variable cannot be used in its own initializer.
        for (const ParameterMap& d : list)
        {
            const auto name = d.find("element_name");
            std::string type;
            ci::get_param("type", d, type);
            if (type == "section_line_result_dlg")
            {
                // On failure this leaves only the current call of the lambda, not the test. The
                // button is then not counted, so the totals compared at the end fail too.
                ASSERT_NE(name, d.end());
                EXPECT_EQ(boost::any_cast<std::wstring>(name->second), expected);
                ++charts;
            }
            else if (name != d.end())
                ++stray;
            // The pointer form of any_cast gives null instead of throwing when "parameter_map"
            // holds something other than a descriptor list, so such an entry is skipped and the
            // search goes on.
            if (const auto rows = d.find("parameter_map"); rows != d.end())
                if (const auto* sub = boost::any_cast<DescriptorList>(&rows->second))
                    count(*sub, expected, charts, stray);
        }
    };
    // The named element has the simulation, temperature and flow charts, hence 3. The unnamed one
    // has only the flow chart, and its tag is "e1" because it is the second default element of the
    // group, after "e0".
    const struct
    {
        std::size_t element;
        std::wstring name;
        int charts;
    } expected[] = {{0, L"Wall", 3}, {1, L"e1", 1}};
    for (const auto& e : expected)
    {
        int charts = 0, stray = 0;
        count(boost::any_cast<const DescriptorList&>(elements[e.element].at("parameter_map")), e.name, charts,
              stray);
        EXPECT_EQ(charts, e.charts) << "the Glaser, temperature and flow charts";
        EXPECT_EQ(stray, 0);
    }
}

TEST(PostApplySpecialElementsTest, ConfigurationTwoLeavesResultRowsAndTransmittanceOut)
{
    const Fixture fixture;
    // The result values that depend on the configuration: each of them must be present for 1 and 3
    // and absent for 2.
    const std::set<std::string> transmittance{"width", "section_width", "r", "u", "length", "l2d", "psi"};
    for (int configuration : {1, 2, 3})
    {
        auto element = wallElement(L"Wall", "default");
        const GroupRun run = fixture.run(groupOf(kSectionElements, {element}), configuration);
        const std::set<std::string> keys = keysOf(mapOf(mapOf(run.outputs, "elements_1"), "element_0"));
        for (const std::string& key : transmittance)
            EXPECT_EQ(keys.count(key), configuration == 2 ? 0u : 1u) << key << " " << configuration;
        // Expected in every configuration, which shows that configuration 2 still fills the
        // element's output and leaves out only the values above.
        EXPECT_EQ(keys.count("start_boundary_name"), 1u);

        const auto& list = boost::any_cast<const DescriptorList&>(
            elementDescriptorsOf(run.descriptors[0])[0].at("parameter_map"));
        // Asks the builder directly for what the evaluation should have used, with the result rows
        // off for configuration 2. No analysis is active on this element, so no chart descriptors
        // are appended and the two lists can be compared as a whole.
        const ParameterMap expected =
            hc::getBridgeSectionElementOutDescriptors(element, configuration != 2, false);
        const auto& expectedList = boost::any_cast<const DescriptorList&>(expected.at("parameter_map"));
        // The binds are compared first because a mismatch then prints the differing names;
        // ci::equal below covers the full content but yields only true or false.
        EXPECT_EQ(bindsOf(list), bindsOf(expectedList)) << configuration;
        EXPECT_TRUE(ci::equal(ci::ParameterMapVector(list), ci::ParameterMapVector(expectedList)))
            << configuration;
        const std::vector<std::string> binds = bindsOf(list);
        // A check that does not rely on the builder: if it ignored its flag, both lists above
        // would still agree, but the count of "u" would be wrong for one of the configurations.
        EXPECT_EQ(std::count(binds.begin(), binds.end(), "u"), configuration == 2 ? 0 : 1) << configuration;
    }
}

TEST(PostApplySpecialElementsTest, MissingPiecesOfTheRunFailWithAnException)
{
    // The evaluation reports nothing itself: what it cannot work with leaves
    // as an exception for the driver, never as a crash.
    const auto group = groupOf(kSectionElements, {wallElement(L"Wall", "default")});
    // Not const, unlike the fixtures of the other tests, because one of its parts is taken away
    // before the run.
    Fixture withoutSolver;
    withoutSolver.solver.reset();
    EXPECT_THROW(withoutSolver.run(group, 1), std::invalid_argument);
    // A second, complete fixture, so that each of the two runs lacks exactly one piece and the
    // exception can be put down to that piece.
    Fixture withoutAnalysis;
    withoutAnalysis.wall.analysis.reset();
    EXPECT_THROW(withoutAnalysis.run(group, 1), std::invalid_argument);
    // Nothing to evaluate needs none of them.
    EXPECT_NO_THROW(withoutSolver.run(groupOf(kSectionElements, {}), 1));
}

} // namespace post_apply_special_elements_test
