/*
 * Turns the state at the end of a simulation task into a plan of what to select, draw, mark and
 * tell, without touching a window. planSimulationTaskEnd is the way in: it hands the state to the
 * success or the failure branch, and both fill the same plan, which SimulationPanel then carries
 * out. The order in which boxes are added is the order in which the user sees them. Of the two
 * text collectors, sectionLineWarnings already runs while the panel gathers the state, whereas
 * runWarningLines runs during planning.
 */
#include "SimulationTaskEndRules.h"

#include "GLCanvasUtil.h"

#include "StringUtils.h"
#include "parameter/Parameters.h"

#include <boost/any.hpp>

#include <algorithm>
#include <sstream>

namespace Veltrin
{

const char* const unknownSimulationErrorText = "Unknown error; simulation cannot be performed.";
const char* const leftOutAnalysesHeading =
    "The heat flows, U and psi values need no humidity and were computed. Left out of this run:";

namespace
{

const char* const uniformTemperatureText =
    "During the simulation period all boundary temperatures have the same "
    "value. Please double check boundary conditions.";

// The key goes to MessageDlg with the box, so that each of these warnings can be turned off
// separately.
TaskEndBox optionalWarning(const char* text, const char* key)
{
    TaskEndBox box;
    box.kind = TaskEndBox::Kind::Optional;
    box.lines = {text};
    box.key = key;
    return box;
}

// The title is more than a caption: showTaskEndBoxes recognises errors by this exact text and
// opens them without a parent window. `translate` is true for the fixed texts here and false for
// those received from the driver or the run.
TaskEndBox errorBox(std::string text, bool translate)
{
    TaskEndBox box;
    box.title = "Error";
    box.lines = {std::move(text)};
    box.translate = translate;
    return box;
}

// The selection and view are planned for every success, boxes only in verbose mode. Within those,
// the driver's warnings appear for any success, while the model checks and the results' own
// remarks need a run that was computed just now.
void planSuccess(const SimulationEndState& state, SimulationTaskEndPlan& plan)
{
    plan.succeeded = true;
    plan.resultsComputed = state.justValidated;
    plan.choice = ChoiceEnabling::Enable;
    // A view that already shows results is kept along with the earlier selection; from another
    // view the plan switches to temperature and the first simulation.
    if (canvas::isResultMode(state.viewMode))
        plan.selection = SimulationSelection::KeepOrFirst;
    else
    {
        plan.viewMode = ViewTemperature;
        plan.selection = SimulationSelection::First;
    }
    if (!state.verbose)
        return;
    // The checks of the model itself only concern a model that was computed now.
    if (state.justValidated)
    {
        if (state.boxDimensionsLocked)
            plan.boxes.push_back(optionalWarning("Box dimensions generation is locked. Please check that the "
                                                 "dimensions are correctly detected.",
                                                 "box_dim_locked"));
        // Settings without a quality give no warning.
        if (state.quality && (*state.quality == "low" || *state.quality == "medium"))
            plan.boxes.push_back(optionalWarning("Results depend on simulation precision used. Please check "
                                                 "simulation settings and documentation about it.",
                                                 "simulation_precision"));
        if (state.nonZeroPsiAnd10077InsulationPanel)
            plan.boxes.push_back(optionalWarning(
                "There is at least one section element with non-zero psi value.\nThis value has "
                "been subtracted to total psi value and is probably\nnot what you wanted when "
                "you selected 10077-2 insulation panel mode.",
                "non_zero_psi_10077_insulation"));
    }
    TaskEndBox warnings;
    warnings.lines = runWarningLines(state.lastWarnings, state.lastWarningsText);
    if (!warnings.lines.empty())
        plan.boxes.push_back(std::move(warnings));
    // What the results say of themselves is told by the run that made them: the end of a task
    // that only showed them again (a change of tab) tells it no second time.
    if (!state.justValidated)
        return;
    if (!state.leftOutAnalyses.empty())
    {
        TaskEndBox leftOut;
        leftOut.heading = leftOutAnalysesHeading;
        leftOut.lines = state.leftOutAnalyses;
        leftOut.translate = false;
        leftOut.paragraphs = true;
        plan.boxes.push_back(std::move(leftOut));
    }
    if (!state.sectionLineWarnings.empty())
    {
        TaskEndBox lines;
        lines.lines = state.sectionLineWarnings;
        lines.translate = false;
        plan.boxes.push_back(std::move(lines));
    }
}

// The maps of `map` whose keys begin with `prefix`, in key order.
std::vector<const ci::ParameterMap*> mapsWithPrefix(const ci::ParameterMap& map, const std::string& prefix)
{
    // The pointers refer into `map` and must not outlive it. Matching keys whose value is not a
    // map are skipped, and "element_" does not match a key such as "elements_1".
    std::vector<const ci::ParameterMap*> found;
    for (const auto& [key, value] : map)
        if (key.compare(0, prefix.size(), prefix) == 0)
            if (const auto* nested = boost::any_cast<ci::ParameterMap>(&value))
                found.push_back(nested);
    return found;
}

// Codes 1 to 3 have their own text and view; all others, 4 included, share the default branch,
// which leaves the view and the choice alone.
void planFailure(const SimulationEndState& state, SimulationTaskEndPlan& plan)
{
    plan.selection = SimulationSelection::FirstOrNone;
    std::optional<TaskEndBox> box;
    switch (state.lastError)
    {
    case 1:
        box = errorBox(
            "There are elements with zero conductivity (shown in red); simulation cannot be performed.",
            true);
        plan.choice = ChoiceEnabling::Disable;
        plan.viewMode = ViewResultAreas;
        plan.underline = UnderlinedCause::ZeroConductivityAreas;
        break;
    case 2:
        box = errorBox(
            "There are segments with zero emissivity (shown in red); simulation cannot be performed.", true);
        plan.choice = ChoiceEnabling::Disable;
        plan.viewMode = ViewResultAreas;
        plan.underline = UnderlinedCause::ZeroEmissivityArches;
        break;
    case 3:
        box = errorBox("Simulation stopped by the user.", true);
        plan.choice = ChoiceEnabling::Disable;
        plan.viewMode = ViewTemperature;
        break;
    default:
        // The driver's reason first, then the run's own (a refusal to start, a script's error);
        // only a failure without either says it knows none, and no box is ever empty.
        if (!state.lastErrorText.empty())
            box = errorBox(state.lastErrorText, false);
        else if (!state.failureText.empty())
            box = errorBox(state.failureText, false);
        else
            box = errorBox(unknownSimulationErrorText, true);
        plan.choice = ChoiceEnabling::Keep;
        break;
    }
    // Has to follow the switch, since it takes back what the cases planned for the drawing. The
    // error box and the disabling of the choice remain.
    if (!state.tabShown)
    {
        // The drawing of the tab shown is not the results': it stays as it was.
        plan.viewMode.reset();
        plan.underline = UnderlinedCause::None;
    }
    // The one error that is also passed on as a return code; its text comes from the default
    // branch.
    if (state.lastError == 4)
        plan.returnCode = 4;
    // Copied before the box is moved from below, and set outside verbose mode too, so that the
    // panel can keep the text without showing it.
    plan.failure = box;
    if (state.verbose)
        plan.boxes.push_back(std::move(*box));
}

} // namespace

// Walks the warning codes and the driver's text lines in step. Codes 2 to 4 each use up one line,
// even an empty one, while 1 has a fixed text and uses none. Codes 2, 1, 4 with the lines "A" and
// "B" give "A", the uniform temperature text and "B".
std::vector<std::string> runWarningLines(const std::vector<int>& warnings, const std::string& driverTexts)
{
    std::istringstream texts(driverTexts);
    std::vector<std::string> lines;
    for (const int warning : warnings)
    {
        if (warning == 1)
            lines.emplace_back(uniformTemperatureText);
        // The driver keeps a text, one a line, for each of these.
        else if (warning >= 2 && warning <= 4)
        {
            std::string text;
            if (std::getline(texts, text) && !text.empty())
                lines.push_back(std::move(text));
        }
    }
    return lines;
}

// Collects warnings from paths such as simulation_1, advanced_results, elements_1, element_3. The
// same text from several elements or runs is listed once, at the place where it was first met.
std::vector<std::string> sectionLineWarnings(const ci::ParameterMap& outputs)
{
    std::vector<std::string> warnings;
    for (const ci::ParameterMap* run : mapsWithPrefix(outputs, "simulation_"))
    {
        const ci::ParameterMap* advanced = ci::pparam("advanced_results", *run);
        if (!advanced)
            continue;
        for (const ci::ParameterMap* group : mapsWithPrefix(*advanced, "elements_"))
            for (const ci::ParameterMap* element : mapsWithPrefix(*group, "element_"))
            {
                std::wstring warning;
                if (!ci::get_param("warning", *element, warning) || warning.empty())
                    continue;
                std::string text;
                ci::WStringToUTF8(warning, text);
                if (std::find(warnings.begin(), warnings.end(), text) == warnings.end())
                    warnings.push_back(std::move(text));
            }
    }
    return warnings;
}

SimulationTaskEndPlan planSimulationTaskEnd(const SimulationEndState& state)
{
    SimulationTaskEndPlan plan;
    if (state.validated)
        planSuccess(state, plan);
    else
        planFailure(state, plan);
    // A failed run never plays, even if the animation was asked for.
    plan.playViews = state.validated && state.playAnimation;
    return plan;
}

} // namespace Veltrin
