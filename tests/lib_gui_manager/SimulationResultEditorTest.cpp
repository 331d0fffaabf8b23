// The results editor over a simulator node built in code: how simulations are found, named and
// tagged, what is shown, the settings records made from the rendering settings, and the cache of
// rendering data with its memory limit.

#include "ResultEditorFixtures.h"
#include "SimulationResultSettingsRules.h"

#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace simulation_result_editor_test
{
namespace
{

using namespace result_editor_fixtures;
using Editor = result_editor_fixtures::Editor;
using Section = result_rendering_fixtures::Section;
using Vec = result_rendering_fixtures::Vec;
using Result = result_rendering_fixtures::Result;
using Solved = result_editor_fixtures::Solved;
namespace rules = hc::result_settings;

// The number in a key is one above the editor's index, so project entry 1 is simulation 0 and
// entry 10 is simulation 9. Lookup by index and the count follow different rules, and the test
// pins both.
TEST(SimulationResultEditorTest, SimulationsAreFoundByTheirNumberedKeys)
{
    Project project;
    const Section section = square();
    const Solved solved = solve(section, 1, [](const Vec& p) { return p.x; });
    project.add(1, steadyMap(section, solved), L"First", L"cond_s");
    project.add(2, steadyMap(section, solved), L"Second", L"dew_s");
    project.add(3, std::string("not a map"), L"Third", L"d_dew_s");
    project.add(10, steadyMap(section, solved), L"Tenth", L"d_cond_s");
    project.add(1000, steadyMap(section, solved), L"Thousandth", L"x");
    // The record for simulation index 1 sits under "elements_2" in the map of simulation_1. The
    // pointer cast below edits the project's own map; a cast by value would change a copy.
    ci::ParameterMap elements{{"elements_2", ci::ParameterMap{{"u", 1.5}}}};
    (*boost::any_cast<ci::ParameterMap>(
        &project.simulator->getParameterMap()["simulation_1"]))["advanced_results"] = elements;
    const auto editor = project.editor();

    // The count is a number of usable entries, not the highest index plus one. Index 9 is
    // therefore valid for lookups although only 3 simulations are counted.
    EXPECT_EQ(editor->getNumSimulations(), 3) << "1, 2 and 10; not the text under 3 nor the four-digit key";
    // Keys sort as simulation_1, simulation_10, simulation_1000, simulation_2, simulation_3.
    EXPECT_EQ(editor->getSimulationParams(0, -1),
              boost::any_cast<ci::ParameterMap>(&project.simulator->getParameterMap()["simulation_1"]));
    EXPECT_NE(editor->getSimulationParams(1, -1), nullptr);
    EXPECT_EQ(editor->getSimulationParams(2, -1), nullptr) << "simulation_3 holds no map";
    EXPECT_NE(editor->getSimulationParams(9, -1), nullptr);
    EXPECT_EQ(editor->getSimulationParams(0, 0), nullptr) << "a steady simulation has no steps";

    // Names and tags are found even where the entry is no map (index 2) or is not counted (index
    // 999). For index 4, which has no entry, the output strings must stay as passed in.
    const struct
    {
        int simulation;
        const wchar_t* name;
        const wchar_t* tag;
        bool condensation;
    } rows[] = {{0, L"First", L"cond_s", true},    {1, L"Second", L"dew_s", true},
                {2, L"Third", L"d_dew_s", true},   {9, L"Tenth", L"d_cond_s", true},
                {999, L"Thousandth", L"x", false}, {4, L"unchanged", L"unchanged", false}};
    for (const auto& row : rows)
    {
        std::wstring name = L"unchanged";
        std::wstring tag = L"unchanged";
        editor->getSimulationName(row.simulation, name);
        editor->getSimulationTag(row.simulation, tag);
        EXPECT_EQ(name, row.name) << row.simulation;
        EXPECT_EQ(tag, row.tag) << row.simulation;
        EXPECT_EQ(editor->isSimulationCondensation(row.simulation), row.condensation) << row.simulation;
    }
    // The search by tag covers indices 0 to count - 1 only, so it can miss a simulation whose tag
    // the getter above does return.
    EXPECT_EQ(editor->getSimulationByTag(L"dew_s"), 1);
    EXPECT_EQ(editor->getSimulationByTag(L"cond_s"), 0);
    EXPECT_EQ(editor->getSimulationByTag(L"d_cond_s"), -1) << "simulation 9 lies beyond the count of 3";
    EXPECT_EQ(editor->getSimulationByTag(L"unknown"), -1);
    EXPECT_EQ(editor->getSimulationByTag(L"COND_S"), -1) << "tags compare exactly";

    // Indices 0 and 2 have no "elements_1" or "elements_3" record and get an empty map, not an
    // error.
    EXPECT_EQ(ci::dparam("u", editor->getCurrentElementsResults(1)), 1.5);
    EXPECT_TRUE(editor->getCurrentElementsResults(0).empty());
    EXPECT_TRUE(editor->getCurrentElementsResults(2).empty());
}

TEST(SimulationResultEditorTest, SelectionAndTime)
{
    TwoSimulations project(24);
    Editor& editor = *project.editor;
    // Too high a simulation or step is moved to the last one: simulation 5 becomes 1, and step 40
    // of 24 becomes 23. A steady simulation turns any step into -1. The time is step x 3600 s, so
    // the static start of the series lies at -3600 s, while the steady one reports 0.
    const struct
    {
        int simulation, step;
        int shownSimulation, shownStep;
        double time;
    } rows[] = {
        {5, 3, 1, 3, 3 * 3600.0}, {1, 40, 1, 23, 23 * 3600.0}, {0, 0, 0, -1, 0.0},
        {1, 1, 1, 1, 3600.0},     {1, -1, 1, -1, -3600.0},     {1, 0, 1, 0, 0.0},
    };
    // The rows run on one editor in turn, so a step left over from the row before would show up,
    // as in the change from step 23 to the steady simulation.
    for (const auto& row : rows)
    {
        editor.setCurrentSimulation(row.simulation, row.step);
        EXPECT_EQ(editor.getCurrentSimulation(), row.shownSimulation) << row.simulation << " " << row.step;
        EXPECT_EQ(editor.getCurrentDynamicStep(), row.shownStep) << row.simulation << " " << row.step;
        EXPECT_DOUBLE_EQ(editor.getCurrentSimulationTime(), row.time) << row.simulation << " " << row.step;
    }

    Project empty;
    const auto none = empty.editor();
    // Without simulations there is nothing to move the selection to, so it becomes -1. The getters
    // must then return empty data instead of failing.
    none->setCurrentSimulation(0, -1);
    EXPECT_EQ(none->getCurrentSimulation(), -1);
    EXPECT_EQ(none->getCurrentDynamicStep(), -1);
    EXPECT_EQ(none->getCurrentSimulationParams(), nullptr);
    EXPECT_EQ(none->getCurrentSimulationTime(), 0.0);
    EXPECT_TRUE(none->getCurrentTemperatureData().positions.empty());
    EXPECT_TRUE(none->getCurrentIsothermsData(false).points.empty());
    // The getter returns a reference, so even without a simulation it must lead to an object that
    // persists between calls.
    EXPECT_EQ(&none->getCurrentCyclicRenderingDataManager(), &none->getCurrentCyclicRenderingDataManager());
    EXPECT_FALSE(none->getCurrentGraph());
    std::wstring name = L"kept";
    none->getCurrentSimulationName(name);
    EXPECT_EQ(name, L"kept");
}

TEST(SimulationResultEditorTest, QualityAndSequenceRules)
{
    const struct
    {
        const char* quality;
        double resolution;
        int size;
    } qualities[] = {{"low", 150, 256},         {"medium", 300, 512}, {"high", 600, 1024},
                     {"very_high", 1200, 2048}, {"ultra", 200, 77},   {"", 200, 77}};
    for (const auto& q : qualities)
    {
        // The presets reveal what an unknown quality does: the resolution is set to 200, whereas
        // the size keeps the caller's 77.
        double resolution = -1;
        int size = 77;
        rules::applyIsothermQuality(q.quality, resolution, size);
        EXPECT_EQ(resolution, q.resolution) << q.quality;
        EXPECT_EQ(size, q.size) << q.quality;
    }

    // The range is split into count + 1 equal parts and its ends are left out: 20 / 4 = 5 gives 5,
    // 10 and 15.
    EXPECT_EQ(rules::sequenceIsothermTemperatures(3, 0.0, 20.0), (std::vector<double>{5.0, 10.0, 15.0}));
    // The count comes from stored settings, so it is capped at 1000 to bound the work and memory.
    // Zero and negative counts give no isotherms.
    EXPECT_EQ(rules::sequenceIsothermTemperatures(INT_MAX, 0.0, 1.0).size(), 1000u);
    EXPECT_TRUE(rules::sequenceIsothermTemperatures(-3, 0.0, 1.0).empty());
    EXPECT_TRUE(rules::sequenceIsothermTemperatures(0, 0.0, 1.0).empty());
}

TEST(SimulationResultEditorTest, AStepsOwnExtremesReplaceOnlyFiniteRanges)
{
    constexpr double largest = std::numeric_limits<double>::max();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // A pair is taken only when both numbers are finite and the minimum does not exceed the
    // maximum. Temperature and flux are judged apart, so NaN temperatures still let the flux 3 to
    // 4 through. The range of an analysis without records is finite but inverted, and is refused
    // for that reason.
    const struct
    {
        const char* what;
        rules::StepExtremes step;
        double minT, maxT, minFlux, maxFlux;
    } rows[] = {
        {"both taken", {-0.72, 19.5, 2.0, 30.0}, -0.72, 19.5, 2.0, 30.0},
        {"a flat field is a range", {7.0, 7.0, 0.0, 0.0}, 7.0, 7.0, 0.0, 0.0},
        {"an analysis without records", {largest, -largest, largest, -largest}, 4.71, 19.33, 1.0, 9.0},
        {"temperatures not a number", {nan, 20.0, 3.0, 4.0}, 4.71, 19.33, 3.0, 4.0},
        {"an unbounded flux", {0.0, 1.0, 0.0, inf}, 0.0, 1.0, 1.0, 9.0},
        {"minimum above maximum", {5.0, 4.0, 2.0, 1.0}, 4.71, 19.33, 1.0, 9.0},
    };
    for (const auto& row : rows)
    {
        // Each row starts from a fresh map, as the call changes it in place and one row's values
        // would otherwise leak into the next.
        ci::ParameterMap global = globalAnalysis(4.71, 19.33, 1.0, 9.0);
        global["Q"] = 12.5;
        rules::takeStepExtremes(row.step, global);
        EXPECT_EQ(ci::dparam("min_t", global), row.minT) << row.what;
        EXPECT_EQ(ci::dparam("max_t", global), row.maxT) << row.what;
        EXPECT_EQ(ci::dparam("min_flux", global), row.minFlux) << row.what;
        EXPECT_EQ(ci::dparam("max_flux", global), row.maxFlux) << row.what;
        EXPECT_EQ(ci::dparam("Q", global), 12.5) << row.what << ": the other entries stay";
    }
    // With no earlier range to replace, the entries are created.
    ci::ParameterMap none;
    rules::takeStepExtremes({1.0, 2.0, 3.0, 4.0}, none);
    EXPECT_EQ(ci::dparam("max_t", none), 2.0) << "a simulation without a global analysis";
}

// A series as the dynamic scripts store it: the simulation's map holds the static start's result
// and its global analysis (4.71 to 19.33 °C); the steps (T = a_k x + b_k on 2 m of 1 W/mK, so a flux
// of a_k W/m²) hold only their result and analysis, colder and warmer than that start.
struct Series
{
    struct StepField
    {
        double slope;
        double offset;
    };
    // Over x from 0 to 2 the steps span -0.72 to 19.28, 12 to 22 and 30 to 34 °C. The last lies
    // wholly above the start's 19.33, so drawing it over the start's range would be plainly
    // visible.
    static constexpr StepField fields[] = {{10.0, -0.72}, {5.0, 12.0}, {2.0, 30.0}};

    Project project;
    // The declaration order is needed: members are initialised from top to bottom, and `start` is
    // solved on `section`.
    Section section = wide();
    Solved start = solve(section, 1, [](const Vec& p) { return 7.31 * p.x + 4.71; });
    std::vector<Solved> steps;
    boost::shared_ptr<Editor> editor;

    Series()
    {
        for (const StepField& f : fields)
            steps.push_back(solve(section, 1, [f](const Vec& p) { return f.slope * p.x + f.offset; }));
        // The steps are put into the map without a global analysis. It is added to the
        // simulation's map alone, so a step's own range can only come from its analysis.
        ci::ParameterMap map = dynamicMap(section, start, steps, 0.0, 3 * 2.6e6);
        map["advanced_results"] =
            ci::ParameterMap{{"static_and_dynamic_global_analysis", globalAnalysis(4.71, 19.33, 7.31, 7.31)}};
        project.add(1, map, L"Series", L"d_s");
        editor = project.editor();
    }
};

TEST(SimulationResultEditorTest, ADynamicStepIsDrawnOverItsOwnRange)
{
    Series series;
    Editor& editor = *series.editor;
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE("step " + std::to_string(k));
        // For step 1 the checks below expect 12 as minimum and 12 + 2 x 5 = 22 as maximum.
        const Series::StepField f = Series::fields[k];
        editor.setCurrentSimulation(0, k);
        const auto& temperature = editor.getCurrentTemperatureData();
        ASSERT_FALSE(temperature.positions.empty());
        EXPECT_NEAR(temperature.gradientMin, f.offset, 1e-9);
        EXPECT_NEAR(temperature.gradientMax, f.offset + 2.0 * f.slope, 1e-9);
        EXPECT_NEAR(temperature.valueMin, f.offset, 1e-9)
            << "the relief of the step starts at its own minimum";
        const auto& flow = editor.getCurrentFlowData();
        // With 1 W/mK the flux equals the slope everywhere, so minimum and maximum coincide. Such
        // a flat range has to be accepted, not replaced by the simulation's.
        EXPECT_NEAR(flow.valueMin, f.slope, 1e-9);
        EXPECT_NEAR(flow.valueMax, f.slope, 1e-9);
        // The isotherm sequence already spans the step: both come from the same record now.
        const auto manager = editor.getRenderingDataManager(0, k);
        ASSERT_TRUE(manager);
        ASSERT_FALSE(manager->isothermSettings.empty());
        // Sequence isotherms leave out both ends of the range, hence the strict comparisons.
        // Levels taken from another step's range would fall outside.
        EXPECT_GT(manager->isothermSettings.front().temperature, temperature.gradientMin);
        EXPECT_LT(manager->isothermSettings.back().temperature, temperature.gradientMax);
    }
    // Step -1 must return to the global analysis, which also shows that the steps drawn before did
    // not overwrite the shared record.
    editor.setCurrentSimulation(0, -1);
    EXPECT_NEAR(editor.getCurrentTemperatureData().gradientMin, 4.71, 1e-12) << "the static start";
    EXPECT_NEAR(editor.getCurrentTemperatureData().gradientMax, 19.33, 1e-12);
}

TEST(SimulationResultEditorTest, AFixedExtentHoldsThroughTheSteps)
{
    Series series;
    // The settings are changed after the editor was made but before its first request, because
    // they are read when the rendering data is generated.
    series.project.settings("temperature") = {
        {"gradient_auto_extent", false}, {"gradient_extent_min", 0.0}, {"gradient_extent_max", 25.0}};
    series.project.settings("flow") = {
        {"gradient_auto_extent", false}, {"gradient_extent_min", 1.0}, {"gradient_extent_max", 6.0}};
    Editor& editor = *series.editor;
    // The static start is included as -1. Step 2 reaches 34 °C, yet its scale must still end at
    // 25, so the step's own extremes may not override a fixed extent.
    for (const int k : {-1, 0, 1, 2})
    {
        editor.setCurrentSimulation(0, k);
        const auto& temperature = editor.getCurrentTemperatureData();
        EXPECT_EQ(temperature.gradientMin, 0.0) << k;
        EXPECT_EQ(temperature.gradientMax, 25.0) << k;
        const auto& flow = editor.getCurrentFlowData();
        EXPECT_EQ(flow.gradientMin, 1.0) << k;
        EXPECT_EQ(flow.gradientMax, 6.0) << k;
    }
}

TEST(SimulationResultEditorTest, AStepWithoutAnalysedRecordsKeepsTheSimulationsRange)
{
    Series series;
    // As a project of an old archive holds it: an analysis that stored no records.
    const auto empty = boost::make_shared<Analysis>(Vec(1, 0));
    // The pointer and the reference casts reach into the project's own data. Casting to values
    // would put the empty analysis into a copy and leave the step unchanged.
    ci::ParameterMap& map = *ci::pparam("simulation_1", series.project.simulator->getParameterMap());
    auto& steps = boost::any_cast<std::vector<boost::any>&>(map["dynamic_steps"]);
    boost::any_cast<ci::ParameterMap&>(steps[1])["simulation_analysis"] = empty;
    // Step 1 would span 12 to 22 °C by its own records. Without them it falls back to the 4.71 to
    // 19.33 of the simulation's global analysis.
    series.editor->setCurrentSimulation(0, 1);
    const auto& temperature = series.editor->getCurrentTemperatureData();
    ASSERT_FALSE(temperature.positions.empty());
    EXPECT_EQ(temperature.gradientMin, 4.71);
    EXPECT_EQ(temperature.gradientMax, 19.33);
}

TEST(SimulationResultEditorTest, CondensationIsothermChoice)
{
    // Boundary 0: dew 12, mould 15, reports condensation; 1: dew 8, mould 8; 2: outside the range;
    // 3: dew 5, mould 9, no condensation.
    const std::vector<rules::BoundaryCondensation> boundaries = {
        {12.0, 15.0, true}, {8.0, 8.0, true}, {-20000.0, 20000.0, true}, {5.0, 9.0, false}};
    // Boundary 2 never appears, and boundary 1 is missing from every mould list, even where no dew
    // isotherms are drawn. Boundary 3 drops out only under "condensation_only". In
    // "simulation_dependent" the variant picks one of the two kinds, and the show flags then
    // remove a kind altogether.
    const struct
    {
        const char* mode;
        const char* variant;
        bool showDew, showMold;
        std::vector<int> dew, mold;
    } rows[] = {
        {"every", "dew", true, true, {0, 1, 3}, {0, 3}},
        {"none", "dew", true, true, {}, {}},
        {"condensation_only", "dew", true, true, {0, 1}, {0}},
        {"simulation_dependent", "mold", true, true, {}, {0, 3}},
        {"simulation_dependent", "dew", true, true, {0, 1, 3}, {}},
        {"every", "dew", false, true, {}, {0, 3}},
        {"every", "dew", true, false, {0, 1, 3}, {}},
    };
    for (const auto& row : rows)
    {
        rules::CondensationChoice choice;
        choice.mode = row.mode;
        choice.boundaryVariant = row.variant;
        choice.showDew = row.showDew;
        choice.showMold = row.showMold;
        // The leftover 99 shows that both lists are replaced, not appended to, also when nothing
        // is chosen.
        std::vector<int> dew{99};
        std::vector<int> mold{99};
        rules::chooseCondensationIsotherms(choice, boundaries, dew, mold);
        EXPECT_EQ(dew, row.dew) << row.mode << " " << row.variant << row.showDew << row.showMold;
        EXPECT_EQ(mold, row.mold) << row.mode << " " << row.variant << row.showDew << row.showMold;
    }
}

// The records made for the steady simulation's item.
struct Records
{
    Editor::Settings temperature;
    Editor::Settings flow;
    std::vector<Editor::IsothermSettings> isotherms;
    std::vector<Editor::IsothermSettings> condensationIsotherms;
    Editor::CondensationSettings condensation;
    // Resolution and size go in as starting values and are changed by the quality setting: "high"
    // turns 200 and 512 into 600 and 1024.
    double resolution = 200.0;
    int size = 512;

    // The item is created outside the cache, so building the records leaves the editor's cached
    // data alone. A steady simulation has no separate step map, so the same map is passed twice.
    Records(const Editor& editor, int simulation = 0)
    {
        auto item = editor.createCacheItem();
        const ci::ParameterMap* map = editor.getSimulationParams(simulation, -1);
        // The check is non-fatal because a fatal one returns a value-less `return`, which a
        // constructor does not allow. The null test comes first so that the map is not
        // dereferenced when missing.
        EXPECT_TRUE(map != nullptr && item->init(simulation, -1, *map, *map));
        editor.generateRenderingDataInitSettings(item, "dew", temperature, flow, isotherms, resolution, size,
                                                 condensation, condensationIsotherms);
    }
};

TEST(SimulationResultEditorTest, SettingsRecordsFromTheRenderingSettings)
{
    TwoSimulations project;
    // The settings the fixture brings along are removed, so each value checked below is either
    // written here or a default.
    project.project.rendering->getParameterMap().clear();
    project.project.isotherms("general") = {{"quality", std::string("high")},
                                            {"labels_font", std::string("large_bold")}};
    project.project.isotherms("sequence") = {
        {"count", 3}, {"color", ci::math::vec4<float>(1, 0, 0, 1)}, {"width", 2.0}};
    // The custom entries are taken in key order, so "a" at 3 °C comes before "b" at 7.5 although
    // it is written later. The inactive "c" and the text under "d" are skipped. The whole number 3
    // is accepted where the others are floating point.
    project.project.isotherms("custom") = {
        {"b", ci::ParameterMap{{"temperature", 7.5}, {"style", std::string("dot")}}},
        {"a", ci::ParameterMap{{"temperature", 3}, {"style", std::string("dot_line")}, {"labels", false}}},
        {"c", ci::ParameterMap{{"temperature", 9.0}, {"active", false}}},
        {"d", std::string("not a map")},
    };
    // An unknown font name falls back to font 0 and does not disturb the other settings of the
    // group.
    project.project.settings("temperature") = {{"gradient_auto_extent", false},
                                               {"gradient_extent_min", -5.0},
                                               {"gradient_extent_max", 25.0},
                                               {"labels_font", std::string("nonsense")}};
    // Setting an extent does not switch off the automatic one. The value is kept in the record
    // while autoExtent stays true.
    project.project.settings("flow") = {{"gradient_extent_max", 40.0}};

    const Records r(*project.editor);
    EXPECT_FALSE(r.temperature.autoExtent);
    EXPECT_EQ(r.temperature.extentMin, -5.0);
    EXPECT_EQ(r.temperature.extentMax, 25.0);
    EXPECT_EQ(r.temperature.labels.fontId, 0);
    EXPECT_TRUE(r.flow.autoExtent);
    EXPECT_EQ(r.flow.extentMax, 40.0);
    EXPECT_EQ(r.resolution, 600.0);
    EXPECT_EQ(r.size, 1024);

    ASSERT_EQ(r.isotherms.size(), 5u) << "three of the sequence over 0 to 20 °C, then the active custom ones";
    const double expected[] = {5.0, 10.0, 15.0, 3.0, 7.5};
    const Editor::IsothermSettings::Style styles[] = {
        Editor::IsothermSettings::SOLID, Editor::IsothermSettings::SOLID, Editor::IsothermSettings::SOLID,
        Editor::IsothermSettings::DOT_LINE, Editor::IsothermSettings::DOT};
    for (std::size_t k = 0; k < 5; ++k)
    {
        EXPECT_NEAR(r.isotherms[k].temperature, expected[k], 1e-12) << k;
        EXPECT_EQ(r.isotherms[k].style, styles[k]) << k;
        // The font from the general group applies to sequence and custom isotherms alike.
        EXPECT_EQ(r.isotherms[k].labels.fontId, 4) << k;
    }
    EXPECT_EQ(r.isotherms[0].width, 2.0);
    EXPECT_EQ(r.isotherms[0].color.x, 1.0f);
    EXPECT_EQ(r.isotherms[3].color.w, 1.0f) << "custom colour default";
    EXPECT_FALSE(r.isotherms[3].showLabels);
    EXPECT_TRUE(r.condensationIsotherms.empty()) << "a mesh without boundary solver";

    const struct
    {
        int count;
        std::size_t made;
    } counts[] = {{INT_MAX, 1000}, {-3, 0}};
    for (const auto& c : counts)
    {
        project.project.isotherms("sequence") = {{"count", c.count}};
        // The custom entries are removed so that the number of records reflects the sequence
        // alone.
        project.project.isotherms("custom").clear();
        EXPECT_EQ(Records(*project.editor).isotherms.size(), c.made) << c.count;
    }

    // The editor does not keep the settings node alive. Once the dictionary link and the test's
    // own pointer are gone, the node is destroyed and locking the weak pointer throws.
    project.project.dictionary->disconnect("settings", "rendering");
    project.project.rendering.reset();
    EXPECT_THROW(Records(*project.editor), boost::bad_weak_ptr);
}

TEST(SimulationResultEditorTest, RequestsGenerateOnceAndLoadTheShownStep)
{
    TwoSimulations project;
    Editor& editor = *project.editor;
    EXPECT_TRUE(editor.getCache().empty());
    const auto& first = editor.getCurrentTemperatureData();
    ASSERT_EQ(editor.getCache().size(), 2u) << "the first request builds the cache";
    // Item 0 of a row is the static result and item k + 1 is step k, so four steps make five
    // items.
    EXPECT_EQ(editor.getCache()[1].size(), 5u);
    EXPECT_FALSE(first.positions.empty());
    const std::uint64_t used = editor.getUsedMemory();
    EXPECT_GT(used, 0u);
    // The same address shows that the second request returned the cached object, and the unchanged
    // memory count that nothing was loaded beside it.
    const auto& second = editor.getCurrentTemperatureData();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(editor.getUsedMemory(), used) << "the second request neither loads nor generates";

    // An index past the last row yields empty data and must not make the cache grow.
    EXPECT_TRUE(editor.getTemperatureData(2).positions.empty()) << "a simulation beyond the rows";
    EXPECT_EQ(editor.getCache().size(), 2u);

    // Step 2 -> 3 -> 2: the result of the step left is made minimal, that of the step shown loaded.
    editor.setCurrentSimulation(1, 2);
    const Vec3 p(0.5, 0.5, 0.0);
    // At x = 0.5 step k reads 100 k + 5, so each value tells which step's result was sampled.
    EXPECT_NEAR(editor.sampleTemperature(p, 0.0), 205.0, 1e-9);
    editor.setCurrentSimulation(1, 3);
    EXPECT_NEAR(editor.sampleTemperature(p, 0.0), 305.0, 1e-9);
    // At most one of these two steps stays ready for sampling. Leaving a step must make its result
    // minimal, or walking through a long series would hold all of them in memory.
    EXPECT_FALSE(project.steps[2].result->initialized);
    EXPECT_TRUE(project.steps[3].result->initialized);
    EXPECT_EQ(editor.getLoadedSimulation(), 1);
    EXPECT_EQ(editor.getLoadedStep(), 3);
    // Going back is a case of its own: the drawing of step 2 is already cached, so nothing is
    // generated, but its result was made minimal and has to be loaded again.
    editor.setCurrentSimulation(1, 2);
    EXPECT_NEAR(editor.sampleTemperature(p, 0.0), 205.0, 1e-9)
        << "a step drawn before loads its result again";
    EXPECT_TRUE(project.steps[2].result->initialized);
    EXPECT_FALSE(project.steps[3].result->initialized);

    EXPECT_FALSE(editor.canUndo());
    EXPECT_FALSE(editor.canRedo());
    // Undo has no history here and must leave the selection as it is.
    editor.undo();
    EXPECT_EQ(editor.getCurrentDynamicStep(), 2);

    // Clearing drops the cache, the memory count and the loaded step together, because they
    // describe the same data. The selection is the user's choice and is kept.
    editor.clear();
    EXPECT_TRUE(editor.getCache().empty());
    EXPECT_EQ(editor.getUsedMemory(), 0u);
    EXPECT_EQ(editor.getLoadedSimulation(), -1);
    EXPECT_EQ(editor.getCurrentSimulation(), 1) << "the selection stays";
}

// A result that counts `bytes` while it is ready for sampling.
class SizedResult : public Result
{
public:
    // The base copy carries the real field, so the result can be drawn and sampled normally. Only
    // the size it reports is made up, which tests the limit without allocating 160 MB.
    SizedResult(const Result& result, std::size_t bytes) : Result(result), m_bytes(bytes) {}
    std::size_t computeUsedMemory() const override { return initialized ? m_bytes : 0; }

private:
    std::size_t m_bytes;
};

TEST(SimulationResultEditorTest, MemoryPastTheLimitReleasesOtherRowsFirst)
{
    for (const std::size_t bytes : {std::size_t(100000000), std::size_t(160000000)})
    {
        Project project;
        const Section section = wide();
        const Solved plain = solve(section, 1, [](const Vec& p) { return p.x; });
        // Stored minimal, as a run stores its dynamic steps.
        auto sized = [&](std::size_t size)
        {
            Solved s = plain;
            s.result = boost::make_shared<SizedResult>(*plain.result, size);
            s.result->makeMinimal();
            return s;
        };
        // Only the last step gets the chosen size. The others report 1000 bytes, so the total is
        // decided by a single step.
        auto steps = [&](int n, std::size_t lastBytes)
        {
            std::vector<Solved> list;
            for (int k = 0; k < n; ++k)
                list.push_back(sized(k + 1 == n ? lastBytes : 1000));
            return list;
        };
        // Simulation 0 has steps 0 to 7, step 7 of the chosen size; simulation 1 steps 0 to 2.
        project.add(1, dynamicMap(section, sized(1000), steps(8, bytes), 0, 1));
        project.add(2, dynamicMap(section, sized(1000), steps(3, 1000), 0, 1));
        const auto editor = project.editor();

        // The row of simulation 1 is filled first, static item included, so there is something to
        // release when simulation 0 later needs the memory.
        for (const int step : {-1, 0, 1, 2})
        {
            editor->setCurrentSimulation(1, step);
            EXPECT_FALSE(editor->getCurrentTemperatureData().positions.empty());
        }
        editor->setCurrentSimulation(0, -1);
        editor->getCurrentTemperatureData();
        // Drawing this step loads the large result, and that request is where the limit may be
        // passed.
        editor->setCurrentSimulation(0, 7);
        ASSERT_FALSE(editor->getCurrentTemperatureData().positions.empty());

        const auto& cache = editor->getCache();
        // The expectation is derived from the editor's own limit, so the same checks serve a size
        // that passes it and one that does not.
        const bool released = bytes > Editor::kReleaseAboveBytes;
        // Items 1 to 3 are steps 0 to 2 of the simulation not shown. They are given up together
        // when the limit is passed and kept otherwise.
        for (std::size_t k = 1; k <= 3; ++k)
            EXPECT_EQ(cache[1][k]->validRenderingData(), !released) << bytes << " step " << k - 1;
        EXPECT_TRUE(cache[0][0]->validRenderingData()) << "static items stay";
        EXPECT_TRUE(cache[1][0]->validRenderingData()) << "static items stay";
        // Item 8 is step 7, the one being requested. Releasing it would hand the caller empty
        // data.
        EXPECT_TRUE(cache[0][8]->validRenderingData()) << "the requesting item stays";
        EXPECT_FALSE(editor->getCurrentTemperatureData().positions.empty());
        // The large result is loaded and counts in full. The upper bound leaves 10 MB for the
        // drawings and would be broken if released data were still counted.
        EXPECT_GE(editor->getUsedMemory(), bytes);
        EXPECT_LT(editor->getUsedMemory(), bytes + 10000000) << "the results of the steps left are minimal";
    }
}

TEST(SimulationResultEditorTest, GraphHeightAndIsothermCells)
{
    TwoSimulations project;
    const Section noGraph = square();
    const Solved solved = solve(noGraph, 1, [](const Vec& p) { return p.x; });
    project.project.add(3, steadyMap(noGraph, solved, false));
    project.project.settings("general") = {{"graphs_height", 0.4}};
    project.project.isotherms("general") = {{"quality", std::string("medium")}};
    Editor& editor = *project.editor;

    // The cast yields null for a manager of another type, so the check after it guards the field
    // accesses.
    const auto manager = boost::dynamic_pointer_cast<hc::SimulationRenderingDataManager2D>(
        editor.getRenderingDataManager(0, -1));
    ASSERT_TRUE(manager);
    // The setting asks for 0.4, but the height is limited by the drawing: 1 m / 4 = 0.25.
    EXPECT_DOUBLE_EQ(manager->graphsHeight, 0.25) << "a quarter of the smaller side of 2 m x 1 m";
    // The cell size is the larger side divided by the resolution of the quality: 2 m / 300 for
    // "medium". The quick sampling tolerance below is a hundredth of that cell, about 0.000067 m.
    EXPECT_DOUBLE_EQ(manager->isothermCellSize, 2.0 / 300.0);
    EXPECT_DOUBLE_EQ(manager->quickIsothermCellSize, 0.02);
    EXPECT_DOUBLE_EQ(editor.getQuickSamplingTolerance(), 0.01 * 2.0 / 300.0);

    const auto step = boost::dynamic_pointer_cast<hc::SimulationRenderingDataManager2D>(
        editor.getRenderingDataManager(1, 0));
    ASSERT_TRUE(step);
    EXPECT_DOUBLE_EQ(step->isothermCellSize, 2.0 / 300.0) << "the same graph asked again";
    EXPECT_DOUBLE_EQ(step->graphsHeight, 0.25);

    // Without a graph the cell sizes fall back to 1.0, so nothing is divided by or scaled from a
    // missing extent.
    const auto bare = boost::dynamic_pointer_cast<hc::SimulationRenderingDataManager2D>(
        editor.getRenderingDataManager(2, -1));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->graphsHeight, 0.4) << "no extents to scale from: the stored height stays";
    EXPECT_EQ(bare->isothermCellSize, 1.0);
    EXPECT_EQ(bare->quickIsothermCellSize, 1.0);
    // Switching to the simulation without a graph and back shows that these managers follow the
    // selection and do not hold on to the graph shown before.
    editor.setCurrentSimulation(2, -1);
    EXPECT_EQ(editor.getCurrentCyclicRenderingDataManager().getGraph(), nullptr);
    editor.setCurrentSimulation(0, -1);
    EXPECT_EQ(editor.getCurrentCyclicRenderingDataManager().getGraph(), project.section.graph);
    EXPECT_EQ(editor.getCurrentBoundaryRenderingDataManager().getGraph(), project.section.graph);
}

} // namespace
} // namespace simulation_result_editor_test
