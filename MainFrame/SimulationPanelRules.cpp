/*
 * Keeps the tab's decisions as free functions that work only on their arguments, so they need
 * neither a window nor a project. The view entries are built first and the index maps are derived
 * from them, so both follow the same order. The mould switch is the one rule here that edits its
 * arguments: it changes descriptors and values together so that an output's visibility and its
 * computation agree.
 */
#include "SimulationPanelRules.h"

#include "GLCanvasGradient.h"

#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

#include <cfloat>
#include <cmath>

namespace Veltrin
{

bool offersCondensation(bool hasManager, int numSimulations)
{
    return !hasManager || numSimulations > 1;
}

std::vector<VisualizationEntry> visualizationEntries(bool hasManager, int numSimulations)
{
    std::vector<VisualizationEntry> entries{{"Temperature", ViewTemperature},
                                            {"Isotherms", ViewIsotherms},
                                            {"Flow rate", ViewFlow},
                                            {"Flow Direction", ViewFlowDirection}};
    if (offersCondensation(hasManager, numSimulations))
        entries.push_back({"Surf. Cond./Mold", ViewCondensation});
    // The entries from here on move with the condensation entry: Subdivision has index 5 with it
    // and 4 without it. Indices must therefore go through the choice maps and not be fixed
    // numbers.
    entries.push_back({"Subdivision", ViewSubdivision});
    entries.push_back({"Areas", ViewResultAreas});
    entries.push_back({"Boundary", ViewResultBoundary});
    entries.push_back({"Areas and Isotherms", ViewAreasIsotherms});
    return entries;
}

VisualizationChoiceMaps visualizationChoiceMaps(const std::vector<VisualizationEntry>& entries)
{
    VisualizationChoiceMaps maps;
    // The map's size before each insertion is the next free index, so the keys follow the order of
    // the entries.
    for (const VisualizationEntry& entry : entries)
        maps.choiceToViewMode.emplace(static_cast<int>(maps.choiceToViewMode.size()), entry.mode);
    for (const auto& [index, mode] : maps.choiceToViewMode)
        maps.viewModeToChoice[mode] = index;
    return maps;
}

float gradientSliderAlpha(int position, int minimum, int maximum, int viewMode, double tmin, double tmax,
                          float step)
{
    float v = static_cast<float>(position) / static_cast<float>(maximum - minimum);
    const bool temperatureView =
        viewMode == ViewTemperature || viewMode == ViewIsotherms || viewMode == ViewAreasIsotherms;
    // The slider's two ends are returned unsnapped, so that rounding to a step cannot move them.
    if (position == minimum || position == maximum || !temperatureView)
        return v;
    const double range = tmax - tmin;
    if (!(step > FLT_EPSILON) || !(range > DBL_EPSILON))
        return v;
    const float q = step / static_cast<float>(range);
    const float p = static_cast<float>(tmin / range);
    // Snaps in units of the range, then shifts by the part of tmin that is no whole step. For 2.5
    // to 22.5 degrees, step 1 and slider 52 of 0 to 100, q is 0.05 and p is 0.125: 0.52 becomes
    // 0.5, the shift is 0.1 - 0.125, and v = 0.475 gives 12 degrees.
    v = std::trunc(v / q) * q + (std::trunc(p / q) * q - p);
    return v;
}

boost::optional<GradientQuantity> gradientQuantity(int viewMode)
{
    const boost::optional<canvas::GradientLegend> legend = canvas::gradientLegend(viewMode);
    if (!legend)
        return boost::none;
    return GradientQuantity{legend->unit, legend->format};
}

boost::optional<int> labelLayerKeptOnViewChange(const ci::ParameterMap& viewsParams, bool reportShown)
{
    bool hide = true;
    int layer = 0;
    ci::get_param("hide_labels_vc", viewsParams, hide);
    ci::get_param("never_hide_label_layer", viewsParams, layer);
    // None and layer 0 are different answers: none means that no labels are hidden, while 0 means
    // that all layers but layer 0 are.
    if (!hide || reportShown)
        return boost::none;
    return layer;
}

namespace
{

ci::ParameterMap* subDescriptor(const ci::ParameterMapVector& members, const char* bind)
{
    const int index = ci::getDescriptorByBind(bind, members);
    return index < 0 ? nullptr : members.getMapPointer(index);
}

bool visibleFlag(const ci::ParameterMap& descriptor)
{
    // A descriptor without the flag counts as visible, so enabling such an entry finds nothing to
    // change.
    bool visible = true;
    ci::get_param("visible", descriptor, visible);
    return visible;
}

} // namespace

bool applyMouldFeature(ci::DescriptorList& descriptors, ci::ParameterMap& parameters, bool enable)
{
    bool changed = false;
    for (const char* entry : {"flows", "transient"})
    {
        const int index = ci::getDescriptorByBind(entry, descriptors);
        if (index < 0)
            continue;
        const bool transient = entry == std::string("transient");
        // The flags are written through pointers taken from this local vector, so the edit relies
        // on it handing out the descriptor's own maps and not copies.
        const ci::ParameterMapVector members = ci::getParameterSubDefinitions(descriptors[index]);
        ci::ParameterMap* dew = subDescriptor(members, "compute_dew");
        const char* mouldKey = "compute_mold";
        ci::ParameterMap* mould = subDescriptor(members, mouldKey);
        if (!mould)
        {
            mouldKey = "compute_condensation";
            mould = subDescriptor(members, mouldKey);
        }
        if (!dew || !mould)
            continue;
        // Both flags must agree to skip the entry; if just one differs, both are written. A second
        // call with the same value thus changes nothing and returns false.
        if (visibleFlag(*dew) == enable && visibleFlag(*mould) == enable)
            continue;
        (*dew)["visible"] = enable;
        (*mould)["visible"] = enable;
        // Starts from the stored values so that the entry's other settings survive the write-back
        // below.
        ci::ParameterMap values;
        if (const ci::ParameterMap* stored = ci::pparam(entry, parameters))
            values = *stored;
        if (!transient)
            values["compute_dew"] = enable;
        values[mouldKey] = enable;
        if (transient)
            if (ci::ParameterMap* moldX = subDescriptor(members, "mold_x"))
                (*moldX)["visible"] = enable;
        parameters[entry] = values;
        changed = true;
    }
    return changed;
}

} // namespace Veltrin
