/*
 * Decides, without touching a window, what the main window shows and permits: the commands enabled
 * on a notebook page, the result tables to open, the lock around tasks and scripts, and the width
 * of the tab pane. The enable table and the opening of a result table draw on the same bind paths,
 * so a command is enabled by testing the very table it will later ask for. State stays with the
 * caller: the lock changes two flags passed by reference and acts through callbacks, and the other
 * functions work from their arguments and constant paths.
 */
#include "MainFrameRules.h"

#include "MainFrameIds.h"

#include "parameter/ParameterTraversal.h"

#include <algorithm>

namespace Veltrin
{

namespace
{

BindPath advanced(const char* simulation, const char* group, const char* table)
{
    return {simulation, "advanced_results", group, table};
}

bool holds(const ci::ParameterMap* results, const BindPath& path)
{
    return results && ci::hasParameter(*results, path);
}

} // namespace

// Most rules are thresholds on the page position, so the pages must stand in the order areas,
// boundary, simulation. With the default positions, page 3 enables the used materials and used
// boundaries, leaves the glazing system off because that needs exactly page 2, and asks for the
// simulation windows to close because 3 is below 4.
EnableTable computeEnableTable(int page, const PagePositions& pages, bool enable3DTool,
                               const ci::ParameterMap* results, bool glaserFound)
{
    const bool lines = page == pages.lines;
    const bool fromAreas = page >= pages.areas;
    const bool fromBoundary = page >= pages.boundary;
    const bool fromSimulation = page >= pages.simulation;
    const ci::ParameterMap* shown = fromSimulation ? results : nullptr;
    const auto result = [&](int id) { return fromSimulation && holds(shown, resultTablePath(id)); };

    EnableTable table;
    table.commands = {
        {ID_3D_VIEW, enable3DTool},
        {ID_TRANSFORM, lines},
        {ID_SELECT_BY_MATERIAL, lines},
        {ID_SIMPLIFY, lines},
        {ID_VIEW_LAMBDA_EQ, fromSimulation},
        {ID_VIEW_USED_MATERIALS, fromAreas},
        {ID_VIEW_GLAZING_SYSTEM, page == pages.areas},
        {ID_VIEW_USED_BOUNDARIES, fromBoundary},
        {ID_VIEW_LABEL_TOOL, fromSimulation},
        {ID_VIEW_VIEWS, fromSimulation},
        {ID_SHOW_FLOW_AREAS, result(ID_SHOW_FLOW_AREAS)},
        {ID_SHOW_FLOW_BOUNDARIES, result(ID_SHOW_FLOW_BOUNDARIES)},
        {ID_SHOW_CONDENSATION_BOUNDARIES, result(ID_SHOW_CONDENSATION_BOUNDARIES)},
        {ID_SHOW_L_FACTORS, result(ID_SHOW_L_FACTORS)},
        {ID_SHOW_G_FACTORS,
         result(ID_SHOW_G_FACTORS) || (fromSimulation && holds(shown, gFactorsFallbackPath()))},
        {ID_SHOW_GLASER_RESULT, fromSimulation && glaserFound},
    };
    table.closeSimulationWindows = !fromSimulation;
    return table;
}

// The paths are function-local statics, so the returned reference stays valid after the call and
// may be kept.
const BindPath& resultTablePath(int commandId)
{
    static const BindPath none;
    static const BindPath areas = advanced("simulation_1", "areas", "list");
    static const BindPath flow = advanced("simulation_1", "boundary", "tf_analysis");
    static const BindPath condensation = advanced("simulation_2", "boundary", "tf_analysis");
    static const BindPath lFactors = advanced("simulation_1", "boundary", "l_table");
    static const BindPath gFactors = advanced("simulation_2", "boundary", "g_table");
    switch (commandId)
    {
    case ID_SHOW_FLOW_AREAS:
        return areas;
    case ID_SHOW_FLOW_BOUNDARIES:
        return flow;
    case ID_SHOW_CONDENSATION_BOUNDARIES:
        return condensation;
    case ID_SHOW_L_FACTORS:
        return lFactors;
    case ID_SHOW_G_FACTORS:
        return gFactors;
    default:
        return none;
    }
}

const BindPath& gFactorsFallbackPath()
{
    static const BindPath path = advanced("simulation_3", "boundary", "g_table");
    return path;
}

void showResultTable(int commandId, const boost::function<bool(const BindPath&)>& show)
{
    // A path that is not there opens nothing and is not reported.
    if (!show(resultTablePath(commandId)) && commandId == ID_SHOW_G_FACTORS)
        show(gFactorsFallbackPath());
}

bool findGlaserBindPath(const ci::ParameterMap& simulatorParameters, BindPath& path)
{
    static const BindPath candidates[] = {{"simulation_2", "advanced_results", "elements_1"},
                                          {"simulation_3", "advanced_results", "elements_1"}};
    for (const BindPath& candidate : candidates)
    {
        // The first candidate may exist and still hold no analysis; the search then goes on to the
        // second.
        const ci::ParameterMap* elements = ci::getSubParameterMap(&simulatorParameters, candidate);
        if (!elements)
            continue;
        // std::map orders std::string keys as unsigned bytes: "10" before "2".
        for (const auto& [key, value] : *elements)
        {
            // The pointer form of any_cast gives null for a value of another type instead of
            // throwing, so plain values among the elements are passed over.
            const auto* element = boost::any_cast<ci::ParameterMap>(&value);
            if (element &&
                (element->count("13788_glaser_analysis") || element->count("13788_drying_glaser_analysis")))
            {
                path = candidate;
                path.push_back(key);
                return true;
            }
        }
    }
    return false;
}

// A script run goes 6, then 5. The 6 sets the hold and disables the windows; a task's 3 in between
// reaches only the canvas and returns; the 5 clears the hold, restores tools and menus, then
// enables the windows and runs a pending backup.
void applyEnableForTask(int flags, bool& scriptHold, bool& backupPending, const LockSteps& steps)
{
    const bool enable = (flags & ENABLE_FLAG) != 0;
    const bool script = (flags & SCRIPT_FLAG) != 0;
    steps.setCanvasDrawing(enable);
    if (scriptHold)
    {
        if (!(enable && script))
            return;
        scriptHold = false;
        steps.enableToolsAndMenus();
    }
    else if (script && !enable)
        scriptHold = true;

    steps.enableWindows(enable);
    if (!enable)
    {
        steps.disableTimeControls();
        return;
    }
    if (backupPending)
    {
        // Cleared before the backup runs, so that a nested call made during it does not start a
        // second one.
        backupPending = false;
        steps.runBackup();
    }
}

bool stopCommandEnabled(bool hasStoppableTasks, bool scriptHold)
{
    return hasStoppableTasks && !scriptHold;
}

bool undoRedoCommandEnabled(bool hasRunningTasks, bool labelToolShown, bool labelEditorCan, bool bridgeCan)
{
    if (hasRunningTasks)
        return false;
    if (labelToolShown && labelEditorCan)
        return true;
    return bridgeCan;
}

int paneContentWidth(int measured, int widestPageNow, int keptPages, int resultsPage)
{
    // With 400 measured, 300 for the widest page, 350 kept and 280 for the results, the 100 that
    // is not page content stays and the width is 450.
    return measured - widestPageNow + std::max(keptPages, resultsPage);
}

int leftPaneWidth(int contentWidth, int frameWidth, int minimum)
{
    // The upper bound is raised to `minimum` because std::clamp needs its bounds in order. A frame
    // of 400 gives 240, so with a minimum of 300 both bounds are 300; a frame of 1000 allows up to
    // 600.
    const int widest = std::max(minimum, frameWidth * 3 / 5);
    return std::clamp(contentWidth, minimum, widest);
}

} // namespace Veltrin
