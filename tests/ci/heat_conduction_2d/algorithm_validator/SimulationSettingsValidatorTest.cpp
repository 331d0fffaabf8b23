// The simulation settings node: the four tabs as the Simulation panel shows
// them, the map of a new node, the static default quality, and the dynamic
// and 3D layouts.

#include "heat_conduction_2d/algorithm_validator/SimulationSettingsValidator.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace simulation_settings_test
{

using ci::ChoiceList;
using ci::DescriptorList;
using ci::ParameterMap;
using ci::heat_conduction_2d::SimulationSettingsValidator;

// Tests compare this list with ==, so the order of the pairs counts as well as their texts. It
// serves the quality, precision and lag_precision rows alike.
const ChoiceList precision{{L"Low", "low"}, {L"Medium", "medium"}, {L"High", "high"}, {L"Very high", "very_high"}};
// Upper bound of the width options, which have no practical limit but still carry a max entry.
constexpr double largest = std::numeric_limits<double>::max();

// One expected descriptor of a tab; an empty any or a null text means "absent".
struct Row
{
    const char* bind;
    const wchar_t* name;
    const char* type;
    // The stored C++ type matters as much as the value: sameValue compares types first, so an int
    // 1 does not match a double 1.0.
    boost::any def;
    boost::any min;
    boost::any max;
    const wchar_t* format;
    const wchar_t* unit;
    ChoiceList choices;
};

Row flag(const char* bind, const wchar_t* name, bool def)
{
    return {bind, name, "bool", def, {}, {}, nullptr, nullptr, {}};
}

Row option(const char* bind, const wchar_t* name, const char* def, ChoiceList choices)
{
    // The default is wrapped in std::string because a boost::any built from the bare pointer would
    // hold a const char*, which sameValue would reject as another type.
    return {bind, name, "choice", std::string(def), {}, {}, nullptr, nullptr, std::move(choices)};
}

Row integer(const char* bind, const wchar_t* name, int def, int min, int max)
{
    return {bind, name, "int", def, min, max, nullptr, nullptr, {}};
}

Row number(const char* bind, const wchar_t* name, double def, double min, double max, const wchar_t* format,
           const wchar_t* unit)
{
    // Bounds and defaults are later compared with exact ==, so the literals here must convert to
    // the very same doubles as the descriptor's, for example 0.000001 for the minimum of
    // max_error.
    return {bind, name, "double", def, min, max, format, unit, {}};
}

// Quality is a parameter because its default follows a static member that tests change; the two
// flags do not depend on it.
std::vector<Row> basicRows(const char* quality)
{
    return {
        option("quality", L"Quality", quality, precision),
        flag("computer_uf_psi", L"Compute Uf and ψ", true),
        flag("computer_utj_psij", L"Compute Utj and ψj", false),
    };
}

// The first two rows repeat those of basicRows, since both tabs are variants of the same
// simulation_settings map. The 3D test appends its extra rows after these eight, so their order
// matters.
std::vector<Row> advancedRows()
{
    return {
        flag("computer_uf_psi", L"Compute Uf and ψ", true),
        flag("computer_utj_psij", L"Compute Utj and ψj", false),
        option("simulator_type", L"Simulator type", "quadratic", {{L"Linear", "linear"}, {L"Quadratic", "quadratic"}}),
        integer("steps", L"Steps", 3, 1, 100),
        integer("ref_steps", L"Refinement steps", 10, 1, 20),
        integer("max_iterations", L"Max iterations", 10000, 100, 100000),
        number("max_error", L"Max error", 0.0001, 0.000001, 1.0, L"%.6f", nullptr),
        number("max_triangle_error", L"Max subdivisions error", 0.1, 0.01, 100.0, L"%.3f", L"%"),
    };
}

// Keep the four width rows first: the 3D test drops them by position. Ten options plus the
// __descriptor_name__ entry make the 11 entries expected in the flows map.
std::vector<Row> steadyRows()
{
    return {
        flag("auto_width", L"Auto width detection", true),
        number("default_width", L"Def. width (U)", 1.0, 0.0, largest, L"%.3f", L"mm"),
        number("eqi_default_width", L"Def. width (Ueqi)", 1.0, 0.0, largest, L"%.3f", L"mm"),
        number("eqo_default_width", L"Def. width (Ueqo)", 1.0, 0.0, largest, L"%.3f", L"mm"),
        flag("compute_l", L"Compute L factors", true),
        flag("discard_l", L"Discard L factors sim.", true),
        flag("compute_g", L"Compute g factors", false),
        flag("discard_g", L"Discard g factors sim.", true),
        flag("compute_dew", L"Compute surf. cond. sim.", true),
        flag("compute_mold", L"Compute mold sim.", true),
    };
}

// Eleven options, so a filled transient map has 12 entries with its __descriptor_name__. The bind
// compute_dew also occurs among the steady rows, there with the default true.
std::vector<Row> dynamicRows()
{
    return {
        option("precision", L"Precision", "medium", precision),
        flag("compute_flows", L"Compute flows sim.", true),
        flag("compute_condensation", L"Compute mold sim.", false),
        number("mold_x", L"Min. mold duration (X)", 1.0, 0.01, 100.0, L"%.2f", L"h"),
        flag("compute_dew", L"Compute surf. cond. sim.", false),
        flag("compute_lag", L"Compute thermal lag", false),
        flag("discard_lag_simulation", L"Discard lag simulation", true),
        flag("lag_invert_main_in_ex", L"Invert main in/ex couple for lag", false),
        option("lag_precision", L"Thermal lag precision", "medium", precision),
        option("graphs_time_unit", L"Graphs time unit", "automatic",
               {{L"Automatic", "automatic"},
                {L"Second", "second"},
                {L"Minute", "minute"},
                {L"Hour", "hour"},
                {L"6 hours", "6_hours"},
                {L"Day", "day"},
                {L"Month", "month"},
                {L"Year", "year"}}),
        flag("graphs_time_unit_relative", L"Graphs relative time unit", true),
    };
}

// Values of the types the descriptors use, compared by type and value.
::testing::AssertionResult sameValue(const boost::any& actual, const boost::any& expected)
{
    // An empty expected value demands an absent one, so a descriptor with a surplus min or max
    // fails too. The text "present" belongs to the failure branch only, because << binds tighter
    // than ?:.
    if (expected.empty())
        return actual.empty() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "present";
    // Equal types are established here so that the value casts below cannot throw. An absent entry
    // reports the type void and therefore fails here.
    if (actual.type() != expected.type())
        return ::testing::AssertionFailure() << "of type " << actual.type().name();
    // Stays false for a type outside the four handled below, so an unsupported type fails instead
    // of passing unnoticed. Wide texts are such a case, which is why expectRows compares them
    // itself.
    bool same = false;
    // The pointer form of any_cast yields null on a type mismatch, which is what selects the
    // branch.
    if (const auto* b = boost::any_cast<bool>(&expected))
        same = *b == boost::any_cast<bool>(actual);
    else if (const auto* i = boost::any_cast<int>(&expected))
        same = *i == boost::any_cast<int>(actual);
    else if (const auto* d = boost::any_cast<double>(&expected))
        same = *d == boost::any_cast<double>(actual);
    else if (const auto* s = boost::any_cast<std::string>(&expected))
        same = *s == boost::any_cast<std::string>(actual);
    return same ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "another value";
}

// Turns a missing key into an empty any, so callers can test for absence without find or an
// exception. The value is a copy; changing it does not touch the map.
boost::any entry(const ParameterMap& map, const char* key)
{
    const auto it = map.find(key);
    return it == map.end() ? boost::any() : it->second;
}

void expectRows(const ci::ParameterMapVector& tab, const std::vector<Row>& rows)
{
    // Fatal, because the loop indexes the tab by the row count. ASSERT leaves only this function,
    // so the calling test carries on with its next check.
    ASSERT_EQ(tab.size(), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const Row& row = rows[i];
        // Adds the option's bind to every failure message of this iteration.
        SCOPED_TRACE(row.bind);
        const ParameterMap& d = tab[static_cast<int>(i)];
        EXPECT_TRUE(sameValue(entry(d, "bind"), std::string(row.bind)));
        EXPECT_TRUE(sameValue(entry(d, "type"), std::string(row.type)));
        // Guards the next line: without a wide name, at() or any_cast would throw and end the
        // whole test.
        ASSERT_EQ(entry(d, "name").type(), typeid(std::wstring));
        EXPECT_EQ(boost::any_cast<std::wstring>(d.at("name")), row.name);
        EXPECT_TRUE(sameValue(entry(d, "default"), row.def)) << "default";
        EXPECT_TRUE(sameValue(entry(d, "min"), row.min)) << "min";
        EXPECT_TRUE(sameValue(entry(d, "max"), row.max)) << "max";
        const boost::any format = entry(d, "format"), unit = entry(d, "unit");
        // Presence is checked in both directions first. The texts are then compared only when both
        // sides have one, so a missing format is reported once and no cast is made on an empty
        // any.
        EXPECT_EQ(format.empty(), row.format == nullptr);
        EXPECT_EQ(unit.empty(), row.unit == nullptr);
        if (row.format && !format.empty())
        {
            EXPECT_EQ(boost::any_cast<std::wstring>(format), row.format);
        }
        if (row.unit && !unit.empty())
        {
            EXPECT_EQ(boost::any_cast<std::wstring>(unit), row.unit);
        }
        // A row without choices requires the key to be absent, not merely to hold an empty list.
        if (row.choices.empty())
            EXPECT_EQ(d.count("choices"), 0u);
        else
            EXPECT_EQ(boost::any_cast<ChoiceList>(entry(d, "choices")), row.choices);
        // No row expects these two keys, so a descriptor that gained either one would fail here.
        EXPECT_EQ(d.count("visible"), 0u);
        EXPECT_EQ(d.count("read_only"), 0u);
    }
}

// Basic and Advanced have the same name and bind and differ only in typeName and descriptorName. A
// null typeName means that the tab must have no type_name entry.
struct TabHeader
{
    const wchar_t* name;
    const wchar_t* typeName;
    const char* bind;
    const char* descriptorName;
};

void expectTab(const ParameterMap& d, const TabHeader& header, const std::vector<Row>& rows)
{
    // This trace encloses the per-row one of expectRows, so a failure names both the tab and the
    // option.
    SCOPED_TRACE(header.descriptorName);
    EXPECT_EQ(boost::any_cast<std::wstring>(entry(d, "name")), header.name);
    if (header.typeName)
        EXPECT_EQ(boost::any_cast<std::wstring>(entry(d, "type_name")), header.typeName);
    else
        EXPECT_EQ(d.count("type_name"), 0u);
    EXPECT_TRUE(sameValue(entry(d, "bind"), std::string(header.bind)));
    EXPECT_TRUE(sameValue(entry(d, "__descriptor_name__"), std::string(header.descriptorName)));
    EXPECT_TRUE(sameValue(entry(d, "type"), std::string("parameter_map")));
    EXPECT_TRUE(sameValue(entry(d, "parameter_map_style"), std::string("tabbed")));
    expectRows(ci::getParameterSubDefinitions(d), rows);
}

// Reduces a map to its sorted keys, for tests that care which entries exist and not what they
// hold.
std::set<std::string> keysOf(const ParameterMap& map)
{
    std::set<std::string> keys;
    for (const auto& entry : map)
        keys.insert(entry.first);
    return keys;
}

// Returns a reference into the node's own map, so it must not outlive the node or the entry.
// Throwing when the entry is absent fails the test instead of dereferencing null.
const ParameterMap& subMap(const SimulationSettingsValidator& node, const char* key)
{
    const ParameterMap* sub = ci::pparam(key, node.getParameterMap());
    if (!sub)
        throw std::runtime_error(std::string("no sub-map ") + key);
    return *sub;
}

std::string text(const ParameterMap& map, const char* key)
{
    std::string value;
    ci::get_param(key, map, value);
    return value;
}

// Sets the static default for the lifetime of the object.
class DefaultQuality
{
public:
    // The old value is saved in the initializer, before the body overwrites the static. Restoring
    // it in the destructor also covers a test left early by an ASSERT or an exception, and nested
    // objects unwind in reverse order.
    explicit DefaultQuality(const std::string& quality) : saved(SimulationSettingsValidator::m_strDefaultBasicQuality)
    {
        SimulationSettingsValidator::m_strDefaultBasicQuality = quality;
    }
    ~DefaultQuality() { SimulationSettingsValidator::m_strDefaultBasicQuality = saved; }

private:
    std::string saved;
};

TEST(SimulationSettingsValidatorTest, TabsAsThePanelShowsThem)
{
    SimulationSettingsValidator node("simulation_parameters");
    node.dynamicLayout();
    const DescriptorList& tabs = node.getDescriptors();
    // Fatal because the checks below index tabs 0 to 3; the fourth exists only thanks to
    // dynamicLayout above.
    ASSERT_EQ(tabs.size(), 4u);
    expectTab(tabs[0], {L"Simulation settings", L"Basic", "simulation_settings", "__basic__"}, basicRows("high"));
    expectTab(tabs[1], {L"Simulation settings", L"Advanced", "simulation_settings", "__advanced__"}, advancedRows());
    expectTab(tabs[2], {L"Steady", nullptr, "flows", "__flows__"}, steadyRows());
    expectTab(tabs[3], {L"Dynamic", nullptr, "transient", "__transient__"}, dynamicRows());
}

TEST(SimulationSettingsValidatorTest, ANewMapHoldsTheBasicVariantAndTheSteadyDefaults)
{
    const SimulationSettingsValidator node("simulation_parameters");
    EXPECT_EQ(node.getName(), "simulation_parameters");
    EXPECT_FALSE(node.hasDynamicLayout());
    EXPECT_EQ(keysOf(node.getParameterMap()), (std::set<std::string>{"simulation_settings", "flows"}));

    const ParameterMap& settings = subMap(node, "simulation_settings");
    // Two descriptors share this bind, yet the new map is filled from the Basic one alone: no
    // advanced option such as steps may appear.
    EXPECT_EQ(keysOf(settings),
              (std::set<std::string>{"__descriptor_name__", "quality", "computer_uf_psi", "computer_utj_psij"}));
    EXPECT_EQ(text(settings, "__descriptor_name__"), "__basic__");
    EXPECT_EQ(text(settings, "quality"), "high");
    EXPECT_TRUE(ci::bparam("computer_uf_psi", settings));
    EXPECT_FALSE(ci::bparam("computer_utj_psij", settings));

    const ParameterMap& flows = subMap(node, "flows");
    // The ten steady options plus __descriptor_name__.
    EXPECT_EQ(flows.size(), 11u);
    EXPECT_EQ(text(flows, "__descriptor_name__"), "__flows__");
    for (const Row& row : steadyRows())
        EXPECT_TRUE(sameValue(entry(flows, row.bind), row.def)) << row.bind;

    const SimulationSettingsValidator unnamed;
    EXPECT_EQ(unnamed.getName(), "");
    EXPECT_EQ(keysOf(unnamed.getParameterMap()), (std::set<std::string>{"simulation_settings", "flows"}));
}

TEST(SimulationSettingsValidatorTest, TheStaticDefaultQualityReachesNodesBuiltAfterIt)
{
    // Built while the default is still "high", to show that a later change of the static does not
    // reach it.
    const SimulationSettingsValidator older("older");
    {
        const DefaultQuality veryHigh("very_high");
        SimulationSettingsValidator newer("newer");
        EXPECT_EQ(text(subMap(newer, "simulation_settings"), "quality"), "very_high");
        expectRows(ci::getParameterSubDefinitions(newer.getDescriptors()[0]), basicRows("very_high"));

        EXPECT_EQ(text(subMap(older, "simulation_settings"), "quality"), "high");
        expectRows(ci::getParameterSubDefinitions(older.getDescriptors()[0]), basicRows("high"));

        // Replaces the whole sub-map with a single quality, so the rebuild below meets a value
        // that differs from the current default.
        newer.getParameterMap()["simulation_settings"] = ParameterMap{{"quality", std::string("low")}};
        newer.initDescriptors();
        EXPECT_EQ(text(subMap(newer, "simulation_settings"), "quality"), "low") << "a present quality stays";

        // From here the static says "medium", but newer's descriptors were last built under
        // "very_high". That gap lets the next check tell which of the two clear reads.
        const DefaultQuality medium("medium");
        newer.clear();
        EXPECT_EQ(text(subMap(newer, "simulation_settings"), "quality"), "very_high")
            << "clear uses the default the descriptors captured";
        // The rebuild makes the descriptors capture "medium" but would keep the quality already
        // present, so clear is needed to bring the new default into the map.
        newer.initDescriptors();
        newer.clear();
        EXPECT_EQ(text(subMap(newer, "simulation_settings"), "quality"), "medium");
    }
}

TEST(SimulationSettingsValidatorTest, RebuildingKeepsOneDynamicTabAndTheValues)
{
    SimulationSettingsValidator node("simulation_parameters");
    node.dynamicLayout();
    // A reference into the node's map, so the assignment below changes the node itself. "high"
    // differs from the default "medium", which shows whether the value survives the rebuild.
    ParameterMap& transient = *ci::pparam("transient", node.getParameterMap());
    transient["precision"] = std::string("high");
    node.layout3D();

    node.initDescriptors();
    const DescriptorList& tabs = node.getDescriptors();
    ASSERT_EQ(tabs.size(), 4u);
    EXPECT_EQ(ci::getDescriptorByBind("transient", tabs), 3);
    // Ten rows again instead of the six left by the 3D layout; likewise the Advanced tab goes back
    // from eleven to eight.
    EXPECT_EQ(ci::getParameterSubDefinitions(tabs[2]).size(), 10) << "the rebuild drops the 3D changes";
    EXPECT_EQ(ci::getParameterSubDefinitions(tabs[1]).size(), 8);
    EXPECT_EQ(text(subMap(node, "transient"), "precision"), "high");
}

TEST(SimulationSettingsValidatorTest, DynamicLayoutFillsOnlyWhatIsMissing)
{
    SimulationSettingsValidator node("simulation_parameters");
    node.getParameterMap()["transient"] =
        ParameterMap{{"__descriptor_name__", std::string("__transient__")}, {"precision", std::string("high")}};
    node.dynamicLayout();
    EXPECT_TRUE(node.hasDynamicLayout());
    const ParameterMap& transient = subMap(node, "transient");
    // Two entries were seeded, so the layout added the other ten: eleven options plus
    // __descriptor_name__ in total.
    EXPECT_EQ(transient.size(), 12u);
    EXPECT_EQ(text(transient, "precision"), "high");
    EXPECT_EQ(text(transient, "graphs_time_unit"), "automatic");
    EXPECT_FALSE(ci::bparam("compute_dew", transient)) << "independent of the Steady tab's flag";
    EXPECT_TRUE(ci::bparam("compute_dew", subMap(node, "flows")));
}

TEST(SimulationSettingsValidatorTest, LayoutsAppliedTwiceChangeNothingTheSecondTime)
{
    SimulationSettingsValidator node("simulation_parameters");
    node.dynamicLayout();
    node.layout3D();
    // A copy, not a reference, so the sizes compared at the end are those from before the second
    // calls.
    const DescriptorList descriptors = node.getDescriptors();
    const ParameterMap map = node.getParameterMap();
    // A change the second call would undo if it ran again.
    node.getParameterMap().erase("transient");

    node.dynamicLayout();
    node.layout3D();
    EXPECT_EQ(node.getParameterMap().count("transient"), 0u) << "the second dynamic layout leaves the map alone";
    ASSERT_EQ(node.getDescriptors().size(), descriptors.size());
    // A repeated 3D layout would show in these counts, by removing four more steady rows or
    // appending the three advanced ones again.
    for (std::size_t i = 0; i < descriptors.size(); ++i)
        EXPECT_EQ(ci::getParameterSubDefinitions(node.getDescriptors()[i]).size(),
                  ci::getParameterSubDefinitions(descriptors[i]).size());
}

TEST(SimulationSettingsValidatorTest, The3DLayoutChangesTheTabsButNotTheMap)
{
    SimulationSettingsValidator node("simulation_parameters");
    // A partial Advanced map: if the layout filled in defaults, further keys would appear beside
    // steps.
    node.getParameterMap()["simulation_settings"] =
        ParameterMap{{"__descriptor_name__", std::string("__advanced__")}, {"steps", 5}};
    const ParameterMap before = node.getParameterMap();
    node.layout3D();

    const DescriptorList& tabs = node.getDescriptors();
    // Three tabs, as dynamicLayout was not called; the 3D layout adds options to tabs but no tab.
    ASSERT_EQ(tabs.size(), 3u);
    std::vector<Row> steady = steadyRows();
    // Drops the width rows, auto_width to eqo_default_width, leaving six that start at compute_l.
    steady.erase(steady.begin(), steady.begin() + 4);
    expectRows(ci::getParameterSubDefinitions(tabs[2]), steady);
    std::vector<Row> advanced = advancedRows();
    advanced.push_back(
        number("max_surface_segment_length", L"Max surf. segment length", 1000.0, 0.001, 1000.0, L"%.3f", L"m"));
    advanced.push_back(flag("high_quality_mesh", L"High quality mesh", false));
    advanced.push_back(flag("merge_volumes_by_material", L"Merge volumes by material", false));
    expectRows(ci::getParameterSubDefinitions(tabs[1]), advanced);
    expectRows(ci::getParameterSubDefinitions(tabs[0]), basicRows("high"));

    EXPECT_EQ(keysOf(node.getParameterMap()), keysOf(before));
    EXPECT_TRUE(ci::bparam("auto_width", subMap(node, "flows"))) << "removed options keep their values";
    EXPECT_EQ(keysOf(subMap(node, "simulation_settings")), (std::set<std::string>{"__descriptor_name__", "steps"}));
    EXPECT_EQ(ci::iparam("steps", subMap(node, "simulation_settings")), 5);
}

TEST(SimulationSettingsValidatorTest, PrecisionChoicesReplaceWhatTheListHeld)
{
    // Five entries, one more than the precision list, so overwriting in place or appending would
    // leave a visible remainder.
    ChoiceList choices{{L"Other", "other"}, {L"More", "more"}, {L"Still", "still"}, {L"And", "and"}, {L"Five", "5"}};
    SimulationSettingsValidator::getPrecisionChoices(choices);
    EXPECT_EQ(choices, precision);
    ChoiceList empty;
    SimulationSettingsValidator::getPrecisionChoices(empty);
    EXPECT_EQ(empty, precision);
}

} // namespace simulation_settings_test
