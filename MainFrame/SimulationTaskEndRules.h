#pragma once

// What the Simulation tab does when a simulation task ends, as one function
// of the end state: the boxes it shows, the view it leaves on the canvas, the
// cause it marks in the drawing, the simulation it selects and what it asks
// of the main window. No window is needed to decide any of it.

#include "parameter/ParameterMap.h"

#include <optional>
#include <string>
#include <vector>

namespace Veltrin
{

// The driver's and the tab's state when the end event arrives.
struct SimulationEndState
{
    bool validated = false;     // the simulator node validated
    bool justValidated = false; // the node was recomputed by this task
    bool verbose = true;
    // The elements group uses the insulation panel and holds a section element with non-zero psi.
    bool nonZeroPsiAnd10077InsulationPanel = false;
    // The group can lock its box dimensions and does not generate them itself.
    bool boxDimensionsLocked = false;
    bool playAnimation = false;
    // The Simulation tab is the page shown: the script editor's Run simulates
    // from any tab, and a failure there leaves that tab's drawing as it was.
    bool tabShown = true;
    int viewMode = 0;                   // the canvas's view mode before the end
    std::optional<std::string> quality; // "simulation_settings" / "quality"; none when missing
    int lastError = 0;
    std::string lastErrorText; // UTF-8, may be empty
    // Why the run itself failed, as the simulator node's failing task said it (UTF-8, shown as it
    // came): its refusal to start a model without two environments, or the error its script
    // raised. May be empty.
    std::string failureText;
    std::vector<int> lastWarnings;
    // The driver's own texts of the warnings that carry one (2 and 3), one a line in their order.
    std::string lastWarningsText;
    // The section elements' warnings of the runs (UTF-8, in the interface language already).
    std::vector<std::string> sectionLineWarnings;
    // Why each analysis that the run left out could not be prepared (UTF-8, in the interface
    // language already), in the order of the runs.
    std::vector<std::string> leftOutAnalyses;
};

struct TaskEndBox
{
    enum class Kind
    {
        Plain,    // a plain message box
        Optional, // a warning the user can silence under `key`
    };
    Kind kind = Kind::Plain;
    const char* title = "Warning"; // English
    // The system's own first line (English, looked up in the translations); none when null.
    const char* heading = nullptr;
    // The lines of the text, joined by line breaks where shown.
    std::vector<std::string> lines;
    // Each line a paragraph of its own, set apart from the one before by an empty line.
    bool paragraphs = false;
    // The lines are the system's own texts (looked up in the translations);
    // false for the driver's error text, shown as it came.
    bool translate = true;
    std::string key;
};

enum class ChoiceEnabling
{
    Enable,
    Disable,
    Keep,
};

enum class UnderlinedCause
{
    None,
    ZeroConductivityAreas,
    ZeroEmissivityArches,
};

enum class SimulationSelection
{
    // Simulation 0 with no dynamic step.
    First,
    // The chosen simulation stays (or the one chosen before Simulate comes
    // back on the new results); simulation 0 when none is chosen.
    KeepOrFirst,
    // Simulation 0 when the results hold one, else none.
    FirstOrNone,
};

struct SimulationTaskEndPlan
{
    bool succeeded = false; // refresh λeq, the results and the project summary
    // The results were computed by this task: λeq is stored with them. Results
    // only shown again are left as the project stores them.
    bool resultsComputed = false;
    std::vector<TaskEndBox> boxes;
    // The failure's error box, also when the window is not verbose and shows
    // none (a script's simulate says it); none after a success.
    std::optional<TaskEndBox> failure;
    ChoiceEnabling choice = ChoiceEnabling::Enable;
    // The canvas view (and the visualisation entry) to switch to; none keeps the view.
    std::optional<int> viewMode;
    UnderlinedCause underline = UnderlinedCause::None;
    SimulationSelection selection = SimulationSelection::First;
    bool playViews = false;
    // 4 asks the main window for the Boundary tab; -1 otherwise.
    int returnCode = -1;
};

// The text shown for a failure that neither the driver nor the run gave a reason for.
extern const char* const unknownSimulationErrorText;
// The first line of the box that lists the analyses a run left out.
extern const char* const leftOutAnalysesHeading;

SimulationTaskEndPlan planSimulationTaskEnd(const SimulationEndState& state);

// The lines of the run-warnings box: the fixed text of warning 1 and the
// driver's texts of the others, in the order of the warnings.
std::vector<std::string> runWarningLines(const std::vector<int>& warnings, const std::string& driverTexts);

// The warnings that the section elements of the runs of a simulator node's
// outputs left ("simulation_N" / "advanced_results" / "elements_M" /
// "element_K" / "warning"), each once, in the order of the runs and elements.
std::vector<std::string> sectionLineWarnings(const ci::ParameterMap& outputs);

} // namespace Veltrin
