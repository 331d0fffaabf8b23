#pragma once

// The rules of the Simulation tab that need no window: which result views
// the visualisation choice offers, the maps between its entries and the view
// modes, the snap of the legend threshold to whole temperature steps and the
// quantity the legend shows for a view.

#include "GLCanvasUtil.h"
#include "parameter/ParameterMap.h"

#include <boost/optional.hpp>

#include <map>
#include <vector>

namespace Veltrin
{

struct VisualizationEntry
{
    const char* text; // English; translated where it is shown
    ViewMode mode;
};

// The entries of the choice in order. The condensation and mould view is
// offered before any results editor exists and when the current one holds
// two or more simulations (a single steady run has no condensation run).
std::vector<VisualizationEntry> visualizationEntries(bool hasManager, int numSimulations);
bool offersCondensation(bool hasManager, int numSimulations);

struct VisualizationChoiceMaps
{
    // Keys 0 to n - 1 for the n entries.
    std::map<int, ViewMode> choiceToViewMode;
    std::map<ViewMode, int> viewModeToChoice;
};
VisualizationChoiceMaps visualizationChoiceMaps(const std::vector<VisualizationEntry>& entries);

// The threshold step used when the setting "simulation_alpha_step_t" is missing.
constexpr float defaultAlphaStepT = 0.1f;

// The canvas alpha value of the legend slider at `position` in [minimum,
// maximum]. Inside the range and in the temperature views (5, 6 and 14) it is
// placed so that the threshold temperature tmin + v (tmax - tmin) lies on a
// whole multiple of `step` degrees, computed in single precision and
// truncated toward zero; a step at or below the single-precision epsilon or
// a range at or below the double-precision epsilon leaves it unsnapped.
float gradientSliderAlpha(int position, int minimum, int maximum, int viewMode, double tmin, double tmax,
                          float step);

struct GradientQuantity
{
    const wchar_t* unit; // the stored unit the units manager converts from
    const char* format;  // printf form of the value
};
// The legend's quantity of the view; none for views without a colour scale.
boost::optional<GradientQuantity> gradientQuantity(int viewMode);

// The only label layer a change of visualisation leaves visible, from the
// project's views settings "hide_labels_vc" (true when missing) and
// "never_hide_label_layer" (0 when missing); none when hiding is off or a
// report page is shown.
boost::optional<int> labelLayerKeptOnViewChange(const ci::ParameterMap& viewsParams, bool reportShown);

// Shows (enable) or hides the surface-condensation and mould outputs of the
// simulation settings' steady ("flows") and dynamic ("transient") entries and
// switches them on or off with it: "compute_dew" (steady only) and
// "compute_mold", or "compute_condensation" where that is the mould key, and
// the dynamic "mold_x" with them. The descriptors are edited in place and the
// values in `parameters`; an entry whose flags already agree is left alone.
// True when anything changed.
bool applyMouldFeature(ci::DescriptorList& descriptors, ci::ParameterMap& parameters, bool enable);

} // namespace Veltrin
