// The Simulation tab's rules without a display: the views the choice offers
// and its maps, the threshold snap (expected values worked by hand from the
// snap's definition: the threshold tmin + v (tmax - tmin) on whole steps) and
// the legend's quantity per view.

#include "SimulationPanelRules.h"

#include <boost/optional/optional_io.hpp>

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace
{

using namespace Veltrin;

std::vector<int> modesOf(const std::vector<VisualizationEntry>& entries)
{
    std::vector<int> modes;
    for (const VisualizationEntry& entry : entries)
        modes.push_back(entry.mode);
    return modes;
}

TEST(SimulationPanelRulesTest, TheCondensationViewIsOfferedWithoutResultsOrWithTwoOrMoreSimulations)
{
    const std::vector<int> all{5, 6, 7, 8, 9, 12, 10, 11, 14};
    const std::vector<int> steady{5, 6, 7, 8, 12, 10, 11, 14};
    const struct
    {
        bool hasManager;
        int simulations;
        std::vector<int> modes;
    } rows[] = {{false, 0, all}, {true, 0, steady}, {true, 1, steady}, {true, 2, all}, {true, 5, all}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.hasManager) + " " + std::to_string(row.simulations));
        const auto entries = visualizationEntries(row.hasManager, row.simulations);
        EXPECT_EQ(modesOf(entries), row.modes);
        EXPECT_EQ(offersCondensation(row.hasManager, row.simulations), row.modes.size() == all.size());
    }
    const auto entries = visualizationEntries(true, 2);
    EXPECT_STREQ(entries[4].text, "Surf. Cond./Mold");
    EXPECT_STREQ(entries.back().text, "Areas and Isotherms");
}

TEST(SimulationPanelRulesTest, TheChoiceMapsAreInverseWithEntriesNumberedInOrder)
{
    auto maps = visualizationChoiceMaps(visualizationEntries(true, 1));
    ASSERT_EQ(maps.choiceToViewMode.size(), 8u);
    ASSERT_EQ(maps.viewModeToChoice.size(), 8u);
    int expected = 0;
    for (const auto& [index, mode] : maps.choiceToViewMode)
    {
        EXPECT_EQ(index, expected++);
        EXPECT_EQ(maps.viewModeToChoice.at(mode), index);
    }
    EXPECT_EQ(maps.viewModeToChoice.at(ViewSubdivision), 4);
    // The subscript the task end uses gives entry 0 for a view not offered.
    EXPECT_EQ(maps.viewModeToChoice.count(ViewCondensation), 0u);
    EXPECT_EQ(maps.viewModeToChoice[ViewCondensation], 0);
}

TEST(SimulationPanelRulesTest, TheThresholdLandsOnWholeStepsOnlyInsideTheRangeOfTemperatureViews)
{
    const struct
    {
        const char* name;
        int position;
        int mode;
        double tmin, tmax;
        float step;
        float alpha;
    } rows[] = {
        {"step 1 over 0..20: 6 degC", 33, ViewTemperature, 0, 20, 1.0f, 0.3f},
        {"step 0.5 over -10..20: -0.5 degC", 33, ViewTemperature, -10, 20, 0.5f, 0.31666667f},
        {"isotherms snap too", 33, ViewIsotherms, 0, 20, 1.0f, 0.3f},
        {"areas and isotherms snap too", 33, ViewAreasIsotherms, 0, 20, 1.0f, 0.3f},
        {"the default step", 33, ViewTemperature, 0, 20, defaultAlphaStepT, 0.33f},
        {"minimum", 0, ViewTemperature, -10, 20, 0.5f, 0.0f},
        {"maximum", 100, ViewTemperature, -10, 20, 0.5f, 1.0f},
        {"flow", 33, ViewFlow, 0, 20, 1.0f, 0.33f},
        {"flow direction", 33, ViewFlowDirection, 0, 20, 1.0f, 0.33f},
        {"step at epsilon", 33, ViewTemperature, 0, 20, FLT_EPSILON, 0.33f},
        {"step zero", 33, ViewTemperature, 0, 20, 0.0f, 0.33f},
        {"empty range", 33, ViewTemperature, 20, 20, 1.0f, 0.33f},
        {"range at epsilon", 33, ViewTemperature, 0, DBL_EPSILON, 1.0f, 0.33f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const float alpha = gradientSliderAlpha(row.position, 0, 100, row.mode, row.tmin, row.tmax, row.step);
        EXPECT_NEAR(alpha, row.alpha, 2e-6f);
    }
    EXPECT_EQ(gradientSliderAlpha(0, 0, 100, ViewTemperature, 0, 20, 1.0f), 0.0f);
    EXPECT_EQ(gradientSliderAlpha(100, 0, 100, ViewTemperature, 0, 20, 1.0f), 1.0f);
    // The threshold temperatures the two examples promise.
    EXPECT_NEAR(0 + gradientSliderAlpha(33, 0, 100, ViewTemperature, 0, 20, 1.0f) * 20, 6.0, 1e-5);
    EXPECT_NEAR(-10 + gradientSliderAlpha(33, 0, 100, ViewTemperature, -10, 20, 0.5f) * 30, -0.5, 1e-5);
}

TEST(SimulationPanelRulesTest, OnlyTheTemperatureAndFlowViewsHaveALegendQuantity)
{
    for (int mode = 0; mode < viewModeCount; ++mode)
    {
        SCOPED_TRACE(mode);
        const auto quantity = gradientQuantity(mode);
        ASSERT_EQ(bool(quantity), mode >= ViewTemperature && mode <= ViewFlowDirection);
        if (!quantity)
            continue;
        const bool temperature = mode <= ViewIsotherms;
        EXPECT_EQ(std::wstring(quantity->unit), temperature ? L"°C" : L"W/m²");
        EXPECT_STREQ(quantity->format, temperature ? "%.2f" : "%.3f");
    }
}

TEST(SimulationPanelRulesTest, AChangeOfViewKeepsOnlyTheNeverHiddenLabelLayerUnlessAReportPageIsShown)
{
    const struct
    {
        ci::ParameterMap views;
        bool report;
        boost::optional<int> kept;
    } cases[] = {
        {{}, false, 0},
        {{{"never_hide_label_layer", 3}}, false, 3},
        {{{"hide_labels_vc", true}, {"never_hide_label_layer", 2}}, false, 2},
        {{{"hide_labels_vc", false}, {"never_hide_label_layer", 2}}, false, boost::none},
        {{}, true, boost::none},
        {{{"hide_labels_vc", true}}, true, boost::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labelLayerKeptOnViewChange(c.views, c.report), c.kept)
            << "case " << (&c - cases) << ": report " << c.report;
}

ci::ParameterMap member(const char* bind)
{
    return ci::ParameterMap{{"bind", std::string(bind)}, {"type", std::string("bool")}};
}

// The steady and dynamic tabs as the simulation settings describe them, and
// an entry that has no condensation output.
ci::DescriptorList mouldDescriptors()
{
    const auto tab = [](const char* bind, std::vector<ci::ParameterMap> members)
    {
        return ci::ParameterMap{
            {"bind", std::string(bind)}, {"type", std::string("parameter_map")}, {"parameter_map", members}};
    };
    return {tab("flows", {member("compute_l"), member("compute_dew"), member("compute_mold")}),
            tab("transient", {member("compute_condensation"), member("mold_x"), member("compute_dew")}),
            tab("advanced", {member("compute_mold")})};
}

bool visible(const ci::DescriptorList& descriptors, const std::vector<std::string>& path)
{
    const ci::ParameterMap* descriptor = ci::getDescriptorByBindPath(descriptors, path, std::string());
    EXPECT_TRUE(descriptor) << path.back();
    bool shown = true;
    if (descriptor)
        ci::get_param("visible", *descriptor, shown);
    return shown;
}

bool value(const ci::ParameterMap& parameters, const char* entry, const char* key, bool fallback)
{
    const ci::ParameterMap* map = ci::pparam(entry, parameters);
    bool on = fallback;
    if (map)
        ci::get_param(key, *map, on);
    return on;
}

TEST(SimulationPanelRulesTest, TheMouldFeatureShowsAndSwitchesTheCondensationOutputsOfBothTabs)
{
    ci::DescriptorList descriptors = mouldDescriptors();
    ci::ParameterMap parameters{{"flows", ci::ParameterMap{{"compute_l", true}}}, {"other", 4}};

    // Visible from the start: enabling changes nothing.
    EXPECT_FALSE(applyMouldFeature(descriptors, parameters, true));
    EXPECT_FALSE(ci::pparam("transient", parameters));

    ASSERT_TRUE(applyMouldFeature(descriptors, parameters, false));
    const struct
    {
        std::vector<std::string> path;
    } hidden[] = {{{"flows", "compute_dew"}},
                  {{"flows", "compute_mold"}},
                  {{"transient", "compute_condensation"}},
                  {{"transient", "compute_dew"}},
                  {{"transient", "mold_x"}}};
    for (const auto& row : hidden)
        EXPECT_FALSE(visible(descriptors, row.path)) << row.path.back();
    EXPECT_TRUE(visible(descriptors, {"flows", "compute_l"}));
    EXPECT_TRUE(visible(descriptors, {"advanced", "compute_mold"}));
    EXPECT_FALSE(value(parameters, "flows", "compute_dew", true));
    EXPECT_FALSE(value(parameters, "flows", "compute_mold", true));
    EXPECT_TRUE(value(parameters, "flows", "compute_l", false)); // the rest of the entry kept
    EXPECT_FALSE(value(parameters, "transient", "compute_condensation", true));
    // The dynamic tab's own surface-condensation switch is the user's.
    EXPECT_FALSE(ci::pparam("transient", parameters)->count("compute_dew"));
    EXPECT_EQ(ci::pparam("advanced", parameters), nullptr);
    EXPECT_EQ(boost::any_cast<int>(parameters.at("other")), 4);

    // Hidden already: nothing to do; shown again, both switched on.
    EXPECT_FALSE(applyMouldFeature(descriptors, parameters, false));
    ASSERT_TRUE(applyMouldFeature(descriptors, parameters, true));
    EXPECT_TRUE(visible(descriptors, {"transient", "mold_x"}));
    EXPECT_TRUE(value(parameters, "flows", "compute_dew", false));
    EXPECT_TRUE(value(parameters, "transient", "compute_condensation", false));

    // One flag out of step is enough for the entry to be set again.
    ci::DescriptorList partly = mouldDescriptors();
    (*ci::getParameterSubDefinitions(partly[0]).getMapPointer(1))["visible"] = false;
    ci::ParameterMap values;
    EXPECT_TRUE(applyMouldFeature(partly, values, true));
    EXPECT_TRUE(visible(partly, {"flows", "compute_dew"}));
    EXPECT_FALSE(ci::pparam("transient", values)); // already shown there
}

} // namespace
