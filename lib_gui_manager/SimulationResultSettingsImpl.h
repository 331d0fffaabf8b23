/*
 * Turns the rendering settings of the current simulation into display records: colour-scale limits
 * and labels, isotherm lines, and the dew-point and mould isotherms of the boundaries.
 * generateRenderingDataInitSettings walks through the nested parameter maps with a default for
 * what is missing and leaves the choice of resolution, levels and boundaries to the functions in
 * result_settings. Its results go out through the reference parameters; the two isotherm vectors
 * are appended to, not emptied.
 */
#pragma once

// The display records of the results editor from the project's rendering settings
// (SimulationResultGUIManagerBase.h).

#include "SimulationResultGUIManagerBase.h"
#include "SimulationResultSettingsRules.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "heat_conduction_2d/primitive_analysis_base_def/PrimitiveAnalysisBase.h"
#include "heat_conduction_2d/simulation_analysis_base_def/SimulationAnalysisBase.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/SimulationDataBase.h"
#include "heat_conduction_2d/simulation_result/SimulationResultBase.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"

#include <tuple>
#include <utility>

namespace ci::heat_conduction_2d
{

namespace result_editor_detail
{

// The sub-map under the key; an empty map when missing.
inline const ParameterMap& subMap(const char* key, const ParameterMap& map)
{
    // Static because a reference to it is returned. A missing map thus needs no test by the
    // caller: without "isotherms", the look-up of "general" inside the empty map gives the empty
    // map again, and each setting falls back to its default.
    static const ParameterMap none;
    const ParameterMap* found = ci::pparam(key, map);
    return found != nullptr ? *found : none;
}

// V comes from the default, so the default also fixes the type that is read. Text needs
// paramOr<std::string>, as a literal alone would make V a char pointer.
template <class V> V paramOr(const char* key, const ParameterMap& map, V value)
{
    ci::get_param(key, map, value);
    return value;
}

} // namespace result_editor_detail

// A missing key leaves the caller's value in place, except for the font: it is stored by name, so
// fontId is overwritten in every case with what getFontID returns for the name read.
template <class T>
void SimulationResultGUIManagerBase<T>::initLabelsSettings(const ParameterMap& map, LabelsSettings& labels)
{
    ci::get_param("labels_color", map, labels.color);
    ci::get_param("labels_bk_color", map, labels.backgroundColor);
    ci::get_param("labels_background", map, labels.background);
    ci::get_param("labels_distance", map, labels.distance);
    std::string font;
    ci::get_param("labels_font", map, font);
    labels.fontId = RenderingSettingsValidator::getFontID(font);
}

// Expects a non-null item, whose result, analysis and data may each be null. The sequence
// isotherms come first in `isotherms`, then the custom ones in map order.
template <class T>
void SimulationResultGUIManagerBase<T>::generateRenderingDataInitSettings(
    const CacheItemPtr& item, const std::string& boundaryVariant, Settings& temperature, Settings& flow,
    std::vector<IsothermSettings>& isotherms, double& isothermResolution, int& isothermQualitySize,
    CondensationSettings& condensation, std::vector<IsothermSettings>& condensationIsotherms) const
{
    using result_editor_detail::paramOr;
    using result_editor_detail::subMap;
    using Colour = ci::math::vec4<float>;

    // The moment at which the solver is asked for the boundary temperatures further down; 0 for an
    // item without a result.
    const double time = item->result ? static_cast<double>(item->result->time) : 0.0;
    // Held to the end of the method, since `settings` and the sub-maps below are references into
    // its parameter map.
    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator> node(getRenderingSettings(currentSimulation));
    const ParameterMap& settings =
        static_cast<const ci::ParameterMapAlgorithmValidator&>(*node).getParameterMap();
    const ParameterMap& t = subMap("temperature", settings);
    const ParameterMap& f = subMap("flow", settings);
    const ParameterMap& isothermsMap = subMap("isotherms", settings);
    const ParameterMap& ig = subMap("general", isothermsMap);
    const ParameterMap& is = subMap("sequence", isothermsMap);
    const ParameterMap& ic = subMap("custom", isothermsMap);
    const ParameterMap& c = subMap("condensation", settings);

    // The first pair is spelled out so that the braced second one takes its type.
    for (auto [record, map] : {std::pair<Settings*, const ParameterMap*>(&temperature, &t), {&flow, &f}})
    {
        ci::get_param("gradient_auto_extent", *map, record->autoExtent);
        ci::get_param("gradient_extent_min", *map, record->extentMin);
        ci::get_param("gradient_extent_max", *map, record->extentMax);
    }
    // The temperature map is asked when the general isotherm map has left the field unset, so a
    // stored false there does not hide a true here.
    ci::get_param("min_temperature_points", ig, temperature.minTemperaturePoints);
    if (!temperature.minTemperaturePoints)
        ci::get_param("min_temperature_points", t, temperature.minTemperaturePoints);
    initLabelsSettings(t, temperature.labels);

    // A missing quality counts as "medium", giving 300 and 512; the fallback of 200 is reached
    // only by a stored name that is not in the table.
    result_settings::applyIsothermQuality(paramOr<std::string>("quality", ig, "medium"), isothermResolution,
                                          isothermQualitySize);
    LabelsSettings isothermLabels;
    initLabelsSettings(ig, isothermLabels);

    if (paramOr("active", is, true))
    {
        // The stored ends apply when the automatic extent is off or there is no analysis to take a
        // range from. With the default count of 10 and a range of 0 to 22, the levels are 2, 4 and
        // so on up to 20.
        double min = paramOr("extent_min", is, 0.0);
        double max = paramOr("extent_max", is, 0.0);
        if (paramOr("auto_extent", is, true) && item->analysis)
        {
            const auto& global = item->analysis->getGlobalAnalysisBase();
            min = static_cast<double>(global.min_t);
            max = static_cast<double>(global.max_t);
        }
        // One record serves as the pattern for the whole sequence; only its temperature changes
        // from one copy to the next.
        IsothermSettings record;
        record.showLabels = paramOr("labels", is, true);
        record.labels = isothermLabels;
        record.color = paramOr("color", is, Colour(0.0f, 0.0f, 0.0f, 0.0f));
        record.width = paramOr("width", is, T(1));
        for (const double level :
             result_settings::sequenceIsothermTemperatures(paramOr("count", is, 10), min, max))
        {
            record.temperature = static_cast<T>(level);
            isotherms.push_back(record);
        }
    }

    for (const auto& [key, value] : ic)
    {
        // The pointer form of any_cast gives null for an entry that is no map, where the reference
        // form would throw; such entries are skipped.
        const auto* custom = boost::any_cast<ParameterMap>(&value);
        if (custom == nullptr || !paramOr("active", *custom, true))
            continue;
        IsothermSettings record;
        record.temperature = paramOr("temperature", *custom, T(0));
        record.showLabels = paramOr("labels", *custom, true);
        record.labels = isothermLabels;
        record.color = paramOr("color", *custom, Colour(0.0f, 0.0f, 0.0f, 1.0f));
        record.width = paramOr("width", *custom, T(1));
        const std::string style = paramOr<std::string>("style", *custom, "solid");
        // An unknown style name ends as a solid line.
        record.style = style == "dot"        ? IsothermSettings::DOT
                       : style == "dot_line" ? IsothermSettings::DOT_LINE
                                             : IsothermSettings::SOLID;
        isotherms.push_back(record);
    }

    result_settings::CondensationChoice choice;
    choice.showDew = paramOr("show_dew_isotherm", c, true);
    choice.showMold = paramOr("show_mold_isotherm", c, true);
    choice.mode = paramOr<std::string>("show_isotherms", c, "every");
    choice.boundaryVariant = boundaryVariant;
    // Colours and labels are filled before the early return below, so the caller gets them even
    // when no condensation isotherm is built.
    ci::get_param("dew_color", c, condensation.dewColor);
    ci::get_param("mold_color", c, condensation.moldColor);
    initLabelsSettings(c, condensation.labels);
    const T width = paramOr("isotherms_width", c, T(1));
    const bool showLabels = paramOr("show_labels", c, true);

    const boost::shared_ptr<BoundarySolver> solver =
        item->data ? item->data->getBoundarySolver() : boost::shared_ptr<BoundarySolver>();
    const int analysed = item->analysis ? item->analysis->getNumBoundaryAnalysis() : 0;
    // The boundary temperatures need the solver, and without an analysed boundary no condensation
    // isotherm is drawn in any mode.
    if (choice.mode == "none" || analysed == 0 || !solver)
        return;
    std::vector<result_settings::BoundaryCondensation> boundaries(solver->boundaryCount());
    for (std::size_t b = 0; b < boundaries.size(); ++b)
    {
        const int i = static_cast<int>(b);
        boundaries[b].dewTemperature = solver->getProperty(i, BoundarySolver::TisMinDew, time);
        boundaries[b].moldTemperature = solver->getProperty(i, BoundarySolver::TisMinMold, time);
        // The solver may know more boundaries than were analysed, so the index is tested before
        // the analysis is asked. With 5 boundaries and 3 analysed, numbers 3 and 4 stay false:
        // "condensation_only" drops them, "every" still considers them.
        boundaries[b].hasDewOrMold =
            i < analysed && item->analysis->getBoundaryAnalysisBase(i).hasDewOrMold();
    }
    std::vector<int> dew;
    std::vector<int> mold;
    result_settings::chooseCondensationIsotherms(choice, boundaries, dew, mold);

    // The isotherm's own colour wins; without one it takes the general dew or mould colour read
    // above.
    const Colour dewColour = paramOr("dew_isotherm_color", c, condensation.dewColor);
    const Colour moldColour = paramOr("mold_isotherm_color", c, condensation.moldColor);
    // Kind 1 marks a dew-point record and kind 2 a mould record. All dew records come before the
    // mould ones, and a boundary in both lists gets two records.
    for (const auto& [list, kind, colour] :
         {std::make_tuple(&dew, 1, dewColour), std::make_tuple(&mold, 2, moldColour)})
        for (const int b : *list)
        {
            IsothermSettings record;
            record.boundary = b;
            const auto& values = boundaries[static_cast<std::size_t>(b)];
            record.temperature = static_cast<T>(kind == 1 ? values.dewTemperature : values.moldTemperature);
            record.showLabels = showLabels;
            record.labels = condensation.labels;
            record.width = width;
            record.kind = kind;
            record.color = colour;
            condensationIsotherms.push_back(record);
        }
}

} // namespace ci::heat_conduction_2d
