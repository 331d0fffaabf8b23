// The end of a simulation task as one function of the end state, without a
// display: the boxes with their texts and keys, the view left on the canvas,
// the cause marked in the drawing, the visualisation choice, the simulation
// selected, the views playback and the return code.

#include "SimulationTaskEndRules.h"

#include "parameter/ParameterMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Veltrin;

// The literals here are compared whole with the texts in the plan, so rewording a box in the rules
// needs the same rewording here, down to the spaces at the joins of the literal pieces.
const std::string boxLocked =
    "Box dimensions generation is locked. Please check that the dimensions are correctly detected.";
const std::string precision = "Results depend on simulation precision used. Please check simulation settings "
                              "and documentation about it.";
// The line breaks inside this text belong to a single entry of the box's lines. The describe
// helper keeps them as they are, so they must not be mistaken for the " / " that separates
// entries.
const std::string psi =
    "There is at least one section element with non-zero psi value.\nThis value has been "
    "subtracted to total psi value and is probably\nnot what you wanted when you selected "
    "10077-2 insulation panel mode.";
const std::string uniform =
    "During the simulation period all boundary temperatures have the same value. Please "
    "double check boundary conditions.";
// The driver's texts of warnings 2 and 3.
const std::string notConverged = "The solver did not converge within the iteration limit: results may be "
                                 "inaccurate.";
const std::string radiosity = "The radiation exchange of a cavity or boundary group could not be solved; its "
                              "radiative flows were set to zero.";

// A box as "title|key|text", its heading and lines joined by " / ".
std::string describe(const TaskEndBox& box)
{
    // The heading may be null, and building a std::string from a null pointer is undefined, so
    // null becomes an empty text here.
    std::string text = box.heading ? box.heading : "";
    // The separator is added only once something stands before it. Heading "H" with lines a and b
    // gives "H / a / b"; without a heading the same lines give "a / b".
    for (const std::string& line : box.lines)
        text += (text.empty() ? "" : " / ") + line;
    // A box without a key leaves its middle field empty, which is why many expected values below
    // contain "||". For example, title "Warning" and line "x" give "Warning||x".
    return std::string(box.title) + "|" + box.key + "|" + text;
}

// Turning the whole list into strings lets one comparison check number, order and content of the
// boxes, and a mismatch prints readable text.
std::vector<std::string> describe(const std::vector<TaskEndBox>& boxes)
{
    std::vector<std::string> out;
    for (const TaskEndBox& box : boxes)
        out.push_back(describe(box));
    return out;
}

// The base state for the success tests: a valid result that was just computed, seen from view 4,
// the last mode that still switches to the temperatures. Verbosity is left at its default, and the
// tests rely on that default being on, since they expect boxes without setting it.
SimulationEndState succeeded()
{
    SimulationEndState state;
    state.validated = true;
    state.justValidated = true;
    state.viewMode = 4;
    return state;
}

TEST(SimulationTaskEndRulesTest, ASuccessfulRunShowsItsWarningsByRecomputationVerbosityAndQuality)
{
    const auto withQuality = [](const char* quality)
    {
        SimulationEndState state = succeeded();
        state.quality = quality;
        return state;
    };
    // The state is taken by value, so a row changes only its own copy and no setting leaks into
    // the next row.
    const auto modified = [](SimulationEndState state, auto change)
    {
        change(state);
        return state;
    };
    const std::string precisionBox = "Warning|simulation_precision|" + precision;
    const std::string lockedBox = "Warning|box_dim_locked|" + boxLocked;
    const std::string psiBox = "Warning|non_zero_psi_10077_insulation|" + psi;
    // The three warnings are expected in one box, in the order of their codes, and not as three
    // boxes. The box has no key, unlike the three before it.
    const std::string warnings = "Warning||" + uniform + " / " + notConverged + " / " + radiosity;
    // Raises every source of a success box used in this table at once, so the rows built on it
    // show which ones recomputation and verbosity suppress. Code 1 has no line in the driver's
    // text: only the texts of 2 and 3 are given there, and the rules must supply the one for 1
    // themselves.
    const auto everything = [](SimulationEndState& s)
    {
        s.boxDimensionsLocked = true;
        s.quality = "low";
        s.nonZeroPsiAnd10077InsulationPanel = true;
        s.lastWarnings = {1, 2, 3};
        s.lastWarningsText = notConverged + "\n" + radiosity;
    };
    // Each row holds a trace name, the end state and the exact list of boxes expected. An empty
    // list means that nothing may be shown.
    const struct
    {
        const char* name;
        SimulationEndState state;
        std::vector<std::string> boxes;
    } rows[] = {
        {"quality low", withQuality("low"), {precisionBox}},
        {"quality medium", withQuality("medium"), {precisionBox}},
        {"quality high", withQuality("high"), {}},
        {"quality not exactly medium", withQuality("Medium"), {}},
        {"quality missing", succeeded(), {}},
        {"everything, recomputed",
         modified(succeeded(), everything),
         {lockedBox, precisionBox, psiBox, warnings}},
        // Results that were already valid: only the run's own warnings.
        {"everything, not recomputed",
         modified(succeeded(), [&](SimulationEndState& s) { everything(s), s.justValidated = false; }),
         {warnings}},
        {"everything, quiet",
         modified(succeeded(), [&](SimulationEndState& s) { everything(s), s.verbose = false; }),
         {}},
        {"a generated box is no lock",
         modified(succeeded(), [](SimulationEndState& s) { s.boxDimensionsLocked = false; }),
         {}},
        {"warning 2 alone shows the driver's text",
         modified(succeeded(),
                  [](SimulationEndState& s)
                  {
                      s.lastWarnings = {2};
                      s.lastWarningsText = notConverged;
                  }),
         {"Warning||" + notConverged}},
        {"warning 3 before 1",
         modified(succeeded(),
                  [](SimulationEndState& s)
                  {
                      // The codes are deliberately out of numerical order: the texts must follow
                      // the order of this list, so the driver's text for 3 comes first and the
                      // built-in one for 1 second.
                      s.lastWarnings = {3, 1};
                      s.lastWarningsText = radiosity;
                  }),
         {"Warning||" + radiosity + " / " + uniform}},
        {"warning 4, radiation not settled, shows the driver's text",
         modified(succeeded(),
                  [](SimulationEndState& s)
                  {
                      // This text matches none of the constants above, so it can reach the box
                      // only by being taken from the driver's text.
                      s.lastWarnings = {4};
                      s.lastWarningsText = "The radiation exchange did not settle";
                  }),
         {"Warning||The radiation exchange did not settle"}},
        {"an unknown code has no text",
         modified(succeeded(), [](SimulationEndState& s) { s.lastWarnings = {7}; }),
         {}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const SimulationTaskEndPlan plan = planSimulationTaskEnd(row.state);
        EXPECT_EQ(describe(plan.boxes), row.boxes);
        for (const TaskEndBox& box : plan.boxes)
        {
            // Key and kind must agree in both directions: an optional box carries a key and a box
            // of another kind has none. The precision box has the key simulation_precision, while
            // the box of the run's warnings has an empty one.
            EXPECT_EQ(box.kind == TaskEndBox::Kind::Optional, !box.key.empty());
            EXPECT_TRUE(box.translate);
        }
        // Whatever is shown, the results are presented the same way; only new
        // results take lambda eq into the node.
        EXPECT_TRUE(plan.succeeded);
        EXPECT_FALSE(plan.failure);
        // The quiet rows still expect true here and the row that was not recomputed expects false,
        // so this flag follows the computation and not the boxes.
        EXPECT_EQ(plan.resultsComputed, row.state.justValidated);
        EXPECT_EQ(plan.choice, ChoiceEnabling::Enable);
        EXPECT_EQ(plan.viewMode, std::optional<int>(5));
        EXPECT_EQ(plan.selection, SimulationSelection::First);
        EXPECT_EQ(plan.underline, UnderlinedCause::None);
        EXPECT_EQ(plan.returnCode, -1);
    }
}

TEST(SimulationTaskEndRulesTest, SectionLinesThatCrossNothingAreToldOnceAfterTheRun)
{
    // The warnings the section elements of the runs left, each once, in the order of the runs
    // and elements; other entries are not looked into.
    const std::wstring wall = L"The section line \"Wall\" does not cross the section";
    // The non-ASCII letter checks the conversion from wide text: it must come out as the two UTF-8
    // bytes c3 a9 in the result below.
    const std::wstring pillar = L"The section line \"Pillar é\" does not cross the section";
    // The warning is stored as a std::wstring next to an ordinary number, so the collector has to
    // pick it out by its key.
    const auto element = [](const std::wstring& warning)
    { return ci::ParameterMap{{"u", 0.5}, {"warning", warning}}; };
    const auto run = [](const ci::ParameterMap& groups)
    { return ci::ParameterMap{{"advanced_results", groups}}; };
    // The wall's warning occurs in both runs and must be reported once. The entries around it are
    // there to be skipped: an element without a warning, a plain number where a run has a map, and
    // a map shaped like a run under a key that does not name one. That leaves two texts, wall and
    // then pillar.
    const ci::ParameterMap outputs{
        {"simulation_1",
         run({{"elements_1", ci::ParameterMap{{"element_0", element(wall)},
                                                {"element_1", ci::ParameterMap{{"u", 0.3}}},
                                                {"element_2", element(pillar)}}}})},
        // The condensation run cuts the same lines again.
        {"simulation_2", run({{"elements_1", ci::ParameterMap{{"element_0", element(wall)}}}})},
        {"lf2d", 1.0},
        {"other", run({{"elements_1", ci::ParameterMap{{"element_0", element(L"not a run")}}}})},
    };
    const std::vector<std::string> found = sectionLineWarnings(outputs);
    // A fatal check, because the next lines index into the list and would read past its end if it
    // were shorter.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], "The section line \"Wall\" does not cross the section");
    EXPECT_EQ(found[1], "The section line \"Pillar \xc3\xa9\" does not cross the section");
    EXPECT_TRUE(sectionLineWarnings({}).empty());

    // Shown after the run's own warnings, as they stand (already in the interface language).
    SimulationEndState state = succeeded();
    // Code 1 needs no driver text, so it yields the first box by itself and the section lines must
    // land in a second one.
    state.lastWarnings = {1};
    state.sectionLineWarnings = found;
    const SimulationTaskEndPlan plan = planSimulationTaskEnd(state);
    ASSERT_EQ(plan.boxes.size(), 2u);
    EXPECT_EQ(describe(plan.boxes[1]), "Warning||" + found[0] + " / " + found[1]);
    EXPECT_FALSE(plan.boxes[1].translate);
    EXPECT_TRUE(plan.boxes[0].translate);
    state.verbose = false;
    EXPECT_TRUE(planSimulationTaskEnd(state).boxes.empty());

    // The same results shown again (a change of tab back to them): the run's own warnings only.
    state.verbose = true;
    // Only the flag for new results changes, and the section line box disappears although its
    // texts are still in the state, while the box for code 1 remains.
    state.justValidated = false;
    EXPECT_EQ(describe(planSimulationTaskEnd(state).boxes), std::vector<std::string>{"Warning||" + uniform});
}

TEST(SimulationTaskEndRulesTest, AnalysesLeftOutAreToldOnceAfterTheRunThatLeftThemOut)
{
    // The reasons already hold UTF-8 bytes and must reach the box unchanged.
    const std::string dew = "The surface condensation analysis cannot be computed: \xc3\xa9";
    const std::string mold = "The mould analysis cannot be computed: \xc3\xa9";
    SimulationEndState state = succeeded();
    // The left-out analyses and the section lines are set together to fix their order: the
    // analyses come first, each group in a box of its own.
    state.leftOutAnalyses = {dew, mold};
    state.sectionLineWarnings = {"The section line \"Wall\" does not cross the section"};
    const std::string leftOutBox =
        std::string("Warning||") + leftOutAnalysesHeading + " / " + dew + " / " + mold;

    SimulationTaskEndPlan plan = planSimulationTaskEnd(state);
    // The list is wrapped in parentheses because the preprocessor would otherwise split the
    // macro's arguments at the comma inside the braces. The check is fatal since both boxes are
    // indexed below.
    ASSERT_EQ(describe(plan.boxes),
              (std::vector<std::string>{leftOutBox, "Warning||" + state.sectionLineWarnings[0]}));
    // The heading is the system's own text; the reasons come translated from the driver.
    EXPECT_EQ(leftOutAnalysesHeading,
              std::string("The heat flows, U and psi values need no humidity and were computed. Left out of "
                          "this run:"));
    EXPECT_FALSE(plan.boxes[0].translate);
    EXPECT_TRUE(plan.boxes[0].paragraphs);
    EXPECT_FALSE(plan.boxes[1].paragraphs);
    EXPECT_EQ(plan.boxes[0].kind, TaskEndBox::Kind::Plain);
    EXPECT_TRUE(plan.succeeded);

    state.justValidated = false;
    EXPECT_TRUE(planSimulationTaskEnd(state).boxes.empty()) << "a change of tab tells it no second time";
    // Set back to true so that the next expectation depends on verbosity alone.
    state.justValidated = true;
    state.verbose = false;
    EXPECT_TRUE(planSimulationTaskEnd(state).boxes.empty());
}

TEST(SimulationTaskEndRulesTest, ASuccessFromAModellingViewOpensTheTemperaturesAndAResultViewStays)
{
    // The range crosses the limit between modes 4 and 5. Mode 4 leads to view 5 with the first
    // simulation, whereas mode 5 already counts as a result view and is left alone.
    for (int mode = 0; mode < 15; ++mode)
    {
        SCOPED_TRACE(mode);
        SimulationEndState state = succeeded();
        state.viewMode = mode;
        const SimulationTaskEndPlan plan = planSimulationTaskEnd(state);
        if (mode <= 4)
        {
            EXPECT_EQ(plan.viewMode, std::optional<int>(5));
            EXPECT_EQ(plan.selection, SimulationSelection::First);
        }
        else
        {
            // An empty optional means that the plan asks for no change of view, which differs from
            // naming the current mode again.
            EXPECT_FALSE(plan.viewMode);
            EXPECT_EQ(plan.selection, SimulationSelection::KeepOrFirst);
        }
    }
}

TEST(SimulationTaskEndRulesTest, AFailedRunSaysWhyAndMarksTheCauseByItsLastError)
{
    // The fallback is expected only where neither the driver nor the run gives a text.
    const char* unknown = "Unknown error; simulation cannot be performed.";
    // The run's own reason: the refusal to start a model without its environments, or a
    // script's error.
    const char* refusal = "The section needs at least two environments (groups of boundary conditions) for "
                          "its heat flows; it has 0. Assign the conditions on the Boundary tab.";
    // This sentence contains the driver's own reason, so the rows that use it can tell which of
    // the two texts was chosen.
    const char* wrapped = "The flows simulation of section 0 failed: Nothing to simulate";
    // For codes 4, 5, 6 and 0 the driver's text wins, then the run's, then the fallback. Error 5
    // with "Nothing to simulate" and the longer sentence shows the short one. Texts passed through
    // are not translated, whereas the fixed sentences and the fallback are.
    const struct
    {
        int error;
        const char* text;    // the driver's
        const char* failure; // the run's
        std::string box;     // shown while verbose
        bool translated;
        ChoiceEnabling choice;
        // Empty where the view has to stay as it is. Codes 1 and 2 lead to view 10, where their
        // cause is marked, and a stop leads to view 5.
        std::optional<int> viewMode;
        UnderlinedCause underline;
        // Only code 4 returns something other than -1, and it does so whatever text accompanies
        // it.
        int returnCode;
    } rows[] = {
        {1, "", "",
         "There are elements with zero conductivity (shown in red); simulation cannot be performed.", true,
         ChoiceEnabling::Disable, 10, UnderlinedCause::ZeroConductivityAreas, -1},
        {2, "", "", "There are segments with zero emissivity (shown in red); simulation cannot be performed.",
         true, ChoiceEnabling::Disable, 10, UnderlinedCause::ZeroEmissivityArches, -1},
        {3, "", "", "Simulation stopped by the user.", true, ChoiceEnabling::Disable, 5,
         UnderlinedCause::None, -1},
        // A stop keeps its own words over those of the script it ended.
        {3, "", "The flows simulation of section 0 failed: Simulation failed",
         "Simulation stopped by the user.", true, ChoiceEnabling::Disable, 5, UnderlinedCause::None, -1},
        {4, "Base boundary not found: Floor", "", "Base boundary not found: Floor", false,
         ChoiceEnabling::Keep, std::nullopt, UnderlinedCause::None, 4},
        // An empty text never gives an empty box; the code still asks for the Boundary tab.
        {4, "", "", unknown, true, ChoiceEnabling::Keep, std::nullopt, UnderlinedCause::None, 4},
        {4, "", "Base boundary not found", "Base boundary not found", false, ChoiceEnabling::Keep,
         std::nullopt, UnderlinedCause::None, 4},
        {5, "Nothing to simulate", "", "Nothing to simulate", false, ChoiceEnabling::Keep, std::nullopt,
         UnderlinedCause::None, -1},
        // The driver's reason before the script's sentence around it.
        {5, "Nothing to simulate", wrapped, "Nothing to simulate", false, ChoiceEnabling::Keep, std::nullopt,
         UnderlinedCause::None, -1},
        {5, "", "", unknown, true, ChoiceEnabling::Keep, std::nullopt, UnderlinedCause::None, -1},
        {5, "", wrapped, wrapped, false, ChoiceEnabling::Keep, std::nullopt, UnderlinedCause::None, -1},
        {6, "Température", "", "Température", false, ChoiceEnabling::Keep, std::nullopt,
         UnderlinedCause::None, -1},
        {6, "", "", unknown, true, ChoiceEnabling::Keep, std::nullopt, UnderlinedCause::None, -1},
        {0, "", "", unknown, true, ChoiceEnabling::Keep, std::nullopt, UnderlinedCause::None, -1},
        {0, "A script failed", "", "A script failed", false, ChoiceEnabling::Keep, std::nullopt,
         UnderlinedCause::None, -1},
        // A run refused before it started, or ended by its script, says so: never "Unknown error".
        {0, "", refusal, refusal, false, ChoiceEnabling::Keep, std::nullopt, UnderlinedCause::None, -1},
        {0, "", "Température inconnue", "Température inconnue", false, ChoiceEnabling::Keep, std::nullopt,
         UnderlinedCause::None, -1},
    };
    for (const auto& row : rows)
        for (const bool verbose : {true, false})
        {
            SCOPED_TRACE(testing::Message()
                         << row.error << " '" << row.text << "' '" << row.failure << "' verbose " << verbose);
            SimulationEndState state;
            state.validated = false;
            // Left true on purpose while the run is not valid: the plan must still report that no
            // results were computed, so this flag alone is not enough.
            state.justValidated = true;
            state.verbose = verbose;
            state.lastError = row.error;
            state.lastErrorText = row.text;
            state.failureText = row.failure;
            // Neither warnings nor the play mark count for a failed run.
            state.lastWarnings = {1};
            state.playAnimation = true;
            state.quality = "low";
            const SimulationTaskEndPlan plan = planSimulationTaskEnd(state);
            if (verbose)
            {
                // A fatal failure here leaves the whole test function, so the rows after a failing
                // one are not checked in that run.
                ASSERT_EQ(plan.boxes.size(), 1u);
                EXPECT_EQ(describe(plan.boxes[0]), "Error||" + row.box);
                EXPECT_EQ(plan.boxes[0].kind, TaskEndBox::Kind::Plain);
                EXPECT_EQ(plan.boxes[0].translate, row.translated);
            }
            else
                EXPECT_TRUE(plan.boxes.empty());
            // The failure's words stay for a script's simulate whether or not a box shows them.
            ASSERT_TRUE(plan.failure);
            // Reading through the failure is allowed only after the fatal check before it. The
            // content must equal that of the box, including in the quiet pass where no box exists.
            EXPECT_EQ(describe(*plan.failure), "Error||" + row.box);
            EXPECT_FALSE(plan.succeeded);
            EXPECT_FALSE(plan.resultsComputed);
            EXPECT_EQ(plan.choice, row.choice);
            EXPECT_EQ(plan.viewMode, row.viewMode);
            EXPECT_EQ(plan.underline, row.underline);
            // After a failure there may be no simulation to select, so the selection differs from
            // the one expected after a success.
            EXPECT_EQ(plan.selection, SimulationSelection::FirstOrNone);
            EXPECT_FALSE(plan.playViews);
            EXPECT_EQ(plan.returnCode, row.returnCode);
        }
}

TEST(SimulationTaskEndRulesTest, AFailureWhileAnotherTabIsShownLeavesItsDrawingAsItWas)
{
    // The script editor's Run from the Areas tab: the tab's drawing keeps its
    // view, and no cause is marked in it; the box still says why.
    for (const int error : {1, 2, 3, 5})
    {
        SCOPED_TRACE(error);
        SimulationEndState state;
        state.validated = false;
        state.tabShown = false;
        state.viewMode = 2;
        state.lastError = error;
        const SimulationTaskEndPlan plan = planSimulationTaskEnd(state);
        EXPECT_FALSE(plan.viewMode);
        EXPECT_EQ(plan.underline, UnderlinedCause::None);
        ASSERT_EQ(plan.boxes.size(), 1u);
        EXPECT_TRUE(plan.failure);
        // The same state with the tab shown is the counter-check: codes 1, 2 and 3 now give a
        // view, so it was the hidden tab that held it back. Code 5 gives none in either case.
        state.tabShown = true;
        EXPECT_EQ(planSimulationTaskEnd(state).viewMode.has_value(), error != 5);
    }
}

TEST(SimulationTaskEndRulesTest, TheViewsPlayAfterASuccessWhileTheMarkIsRaisedRecomputedOrNot)
{
    for (const bool mark : {false, true})
        for (const bool recomputed : {false, true})
            for (const bool verbose : {false, true})
            {
                SimulationEndState state = succeeded();
                state.playAnimation = mark;
                state.justValidated = recomputed;
                state.verbose = verbose;
                // The mark is the only one of the three flags that may decide. On a failure the
                // message prints them as digits, so 101 means mark raised, not recomputed and
                // verbose.
                EXPECT_EQ(planSimulationTaskEnd(state).playViews, mark) << mark << recomputed << verbose;
            }
}

} // namespace
