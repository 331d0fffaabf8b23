// The main window's rules without a window: the per-tab enable table, the
// lock's call sequences, the result-table paths, the Glaser search and the
// update-UI rules.

#include "MainFrameRules.h"
#include "EditorTables.h"
#include "MainFrameIds.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

using namespace Veltrin;

// Lines 0, Elements 1, Areas 2, the 3D structure tab 3, Boundary 4, Simulation 5.
const PagePositions pages3D{0, 2, 4, 5};

// A results map holding every path of the list, with an empty map at its end.
ci::ParameterMap resultsWith(const std::vector<BindPath>& paths)
{
    ci::ParameterMap results;
    // Each path must hold at least one part, because path.back() on an empty vector is undefined.
    // The Glaser tool's resultTablePath() is empty, so it must not be passed here.
    for (const BindPath& path : paths)
    {
        ci::ParameterMap* map = &results;
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
        {
            // operator[] creates an empty any on the first visit, and only then is a new map put
            // in. Paths with a common start therefore share their maps: "areas/list" and
            // "boundary/tf_analysis" both end up under the same "simulation_1/advanced_results"
            // instead of the later one wiping the earlier.
            boost::any& next = (*map)[path[i]];
            if (next.empty())
                next = ci::ParameterMap();
            // The pointer form of any_cast points at the map stored inside the any, not at a copy,
            // so what the next round writes lands in results.
            map = boost::any_cast<ci::ParameterMap>(&next);
        }
        (*map)[path.back()] = ci::ParameterMap();
    }
    return results;
}

// The tests read the returned map with operator[], so a command missing from the table reads as
// disabled, just like one listed as disabled. A check for false cannot tell the two apart; the
// count of commands in the first test guards against a dropped entry.
std::map<int, bool> asMap(const EnableTable& table)
{
    std::map<int, bool> states;
    for (const CommandState& command : table.commands)
        states[command.id] = command.enabled;
    return states;
}

// Runs the table once per page with every result path present and the Glaser flag set, so a
// disabled result tool can only be the page's doing. Pages 1 and 3 have no position of their own
// in pages3D and must still get the right states from their place between the others.
TEST(MainFrameEnableTableTest, CommandsFollowThePageShown)
{
    const ci::ParameterMap all =
        resultsWith({resultTablePath(ID_SHOW_FLOW_AREAS), resultTablePath(ID_SHOW_FLOW_BOUNDARIES),
                     resultTablePath(ID_SHOW_CONDENSATION_BOUNDARIES), resultTablePath(ID_SHOW_L_FACTORS),
                     resultTablePath(ID_SHOW_G_FACTORS)});
    // The expected states per page: 1016-1018, 1023, 1024, 1025, 1026-1028, result tools.
    struct Row
    {
        int page;
        // The last flag stands for three things that change together on the Simulation tab: the
        // lambda, label tool and views commands, the result tools, and, inverted, the request to
        // close the simulation windows.
        bool linesOnly, usedMaterials, glazing, usedBoundaries, simulation;
    };
    const Row rows[] = {
        {0, true, false, false, false, false},  // Lines
        {1, false, false, false, false, false}, // Elements
        {2, false, true, true, false, false},   // Areas
        {3, false, true, false, false, false},  // the 3D structure tab
        {4, false, true, false, true, false},   // Boundary
        {5, false, true, false, true, true},    // Simulation
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.page);
        // The fourth argument decides ID_3D_VIEW alone among the states checked here; the rows
        // make it true from the Areas tab on.
        const EnableTable table = computeEnableTable(row.page, pages3D, row.page >= 2, &all, true);
        std::map<int, bool> states = asMap(table);
        // 16 is the sum of the groups checked below: the 3D view, three commands of the Lines tab,
        // three views of materials, glazing and boundaries, three simulation views and six result
        // tools.
        EXPECT_EQ(table.commands.size(), 16u);
        EXPECT_EQ(table.commands.front().id, ID_3D_VIEW);
        EXPECT_EQ(states[ID_3D_VIEW], row.page >= 2);
        for (int id : {ID_TRANSFORM, ID_SELECT_BY_MATERIAL, ID_SIMPLIFY})
            EXPECT_EQ(states[id], row.linesOnly) << id;
        EXPECT_EQ(states[ID_VIEW_USED_MATERIALS], row.usedMaterials);
        EXPECT_EQ(states[ID_VIEW_GLAZING_SYSTEM], row.glazing);
        EXPECT_EQ(states[ID_VIEW_USED_BOUNDARIES], row.usedBoundaries);
        for (int id : {ID_VIEW_LAMBDA_EQ, ID_VIEW_LABEL_TOOL, ID_VIEW_VIEWS})
            EXPECT_EQ(states[id], row.simulation) << id;
        // Every result is there: the tools follow the tab alone.
        for (int id = ID_SHOW_FLOW_AREAS; id <= ID_SHOW_GLASER_RESULT; ++id)
            EXPECT_EQ(states[id], row.simulation) << id;
        EXPECT_EQ(table.closeSimulationWindows, !row.simulation);
    }
}

// Puts one path at a time into the results and expects exactly its own tool to light up, so two
// tools with swapped paths would show. The g factors tool is the exception with two rows, since
// either its own path or the fallback enables it.
TEST(MainFrameEnableTableTest, EachResultToolNeedsItsOwnPath)
{
    struct Row
    {
        const char* name;
        std::vector<BindPath> present;
        std::vector<int> enabled;
    };
    const Row rows[] = {
        {"none", {}, {}},
        {"areas list", {resultTablePath(ID_SHOW_FLOW_AREAS)}, {ID_SHOW_FLOW_AREAS}},
        {"flow analysis", {resultTablePath(ID_SHOW_FLOW_BOUNDARIES)}, {ID_SHOW_FLOW_BOUNDARIES}},
        {"condensation analysis",
         {resultTablePath(ID_SHOW_CONDENSATION_BOUNDARIES)},
         {ID_SHOW_CONDENSATION_BOUNDARIES}},
        {"L factors", {resultTablePath(ID_SHOW_L_FACTORS)}, {ID_SHOW_L_FACTORS}},
        {"g factors of simulation 2", {resultTablePath(ID_SHOW_G_FACTORS)}, {ID_SHOW_G_FACTORS}},
        {"g factors of simulation 3", {gFactorsFallbackPath()}, {ID_SHOW_G_FACTORS}},
        // The condensation table of simulation 1 is not the one of simulation 2.
        {"wrong simulation", {{"simulation_1", "advanced_results", "boundary", "g_table"}}, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const ci::ParameterMap results = resultsWith(row.present);
        std::map<int, bool> states = asMap(computeEnableTable(5, pages3D, true, &results, false));
        // Stops before the Glaser tool, which is not looked up by a path: its state comes from the
        // last argument of computeEnableTable(), here false.
        for (int id = ID_SHOW_FLOW_AREAS; id <= ID_SHOW_G_FACTORS; ++id)
        {
            const bool expected = std::find(row.enabled.begin(), row.enabled.end(), id) != row.enabled.end();
            EXPECT_EQ(states[id], expected) << id;
        }
        // The results map plays no part in this: with the flag false the Glaser tool stays off
        // whatever the row put in.
        EXPECT_FALSE(states[ID_SHOW_GLASER_RESULT]);
        // Before the Simulation tab nothing is looked up.
        std::map<int, bool> before = asMap(computeEnableTable(4, pages3D, true, &results, true));
        // On page 4 even the Glaser tool is off although its flag is true, so the page is a
        // condition on top of both the paths and the flag.
        for (int id = ID_SHOW_FLOW_AREAS; id <= ID_SHOW_GLASER_RESULT; ++id)
            EXPECT_FALSE(before[id]) << id;
    }
    // A null results map is allowed and counts as holding no path, while the Glaser tool still
    // follows its flag.
    std::map<int, bool> noMap = asMap(computeEnableTable(5, pages3D, true, nullptr, true));
    EXPECT_FALSE(noMap[ID_SHOW_FLOW_AREAS]);
    EXPECT_TRUE(noMap[ID_SHOW_GLASER_RESULT]);
}

TEST(MainFrameResultPathsTest, SixToolsSixPaths)
{
    const BindPath expected[] = {
        {"simulation_1", "advanced_results", "areas", "list"},
        {"simulation_1", "advanced_results", "boundary", "tf_analysis"},
        {"simulation_2", "advanced_results", "boundary", "tf_analysis"},
        {"simulation_1", "advanced_results", "boundary", "l_table"},
        {"simulation_2", "advanced_results", "boundary", "g_table"},
    };
    // Indexing by the distance from ID_SHOW_FLOW_AREAS needs the tool ids to be consecutive and in
    // the order of the list. A new id between them would shift the rows and run past the end of
    // the array.
    for (int id = ID_SHOW_FLOW_AREAS; id <= ID_SHOW_G_FACTORS; ++id)
        EXPECT_EQ(resultTablePath(id), expected[id - ID_SHOW_FLOW_AREAS]) << id;
    EXPECT_EQ(gFactorsFallbackPath(), (BindPath{"simulation_3", "advanced_results", "boundary", "g_table"}));
    // The Glaser tool has no fixed path, because the element holding its analysis varies;
    // findGlaserBindPath() searches for it.
    EXPECT_TRUE(resultTablePath(ID_SHOW_GLASER_RESULT).empty());
}

// The callback's answer steers the function: true means the table was shown and ends the search.
// With false, the g factors tool goes on to simulation 3, while the other tools give up after one
// question.
TEST(MainFrameResultPathsTest, OnlyTheGFactorToolAsksTwice)
{
    for (const bool shown : {false, true})
        for (int id = ID_SHOW_FLOW_AREAS; id <= ID_SHOW_G_FACTORS; ++id)
        {
            std::vector<BindPath> asked;
            showResultTable(id,
                            [&](const BindPath& path)
                            {
                                asked.push_back(path);
                                return shown;
                            });
            std::vector<BindPath> expected{resultTablePath(id)};
            if (id == ID_SHOW_G_FACTORS && !shown)
                expected.push_back(gFactorsFallbackPath());
            EXPECT_EQ(asked, expected) << id << shown;
        }
}

// A simulator map with section elements under "simulation_N/advanced_results/elements_1".
ci::ParameterMap simulatorWith(const std::map<std::string, std::map<std::string, boost::any>>& bySimulation)
{
    ci::ParameterMap simulator;
    for (const auto& [simulation, elements] : bySimulation)
    {
        // Built from the inside out, because storing a map in a boost::any copies it: elements
        // added to advanced after it is stored would not reach the simulator.
        ci::ParameterMap advanced;
        advanced["elements_1"] = ci::ParameterMap(elements.begin(), elements.end());
        ci::ParameterMap results;
        results["advanced_results"] = advanced;
        simulator[simulation] = results;
    }
    return simulator;
}

// The search takes the first match in two orders: simulation 2 before simulation 3, then the
// element keys as strings. "10" comes before "2" because '1' sorts before '2', so the numeric
// order of the elements does not count.
TEST(MainFrameGlaserSearchTest, FirstElementWithAnAnalysis)
{
    // The analyses are empty maps on purpose: the presence of the key is enough for a match, its
    // content is not looked at.
    const ci::ParameterMap glaser{{"13788_glaser_analysis", ci::ParameterMap()}};
    const ci::ParameterMap drying{{"13788_drying_glaser_analysis", ci::ParameterMap()}};
    const ci::ParameterMap other{{"u_value", 1.0}};
    struct Row
    {
        const char* name;
        ci::ParameterMap simulator;
        bool found;
        BindPath path;
    };
    const Row rows[] = {
        {"byte order: 10 before 2",
         simulatorWith({{"simulation_2", {{"2", glaser}, {"10", glaser}}}}),
         true,
         {"simulation_2", "advanced_results", "elements_1", "10"}},
        {"drying only counts",
         simulatorWith({{"simulation_2", {{"1", other}, {"5", drying}}}}),
         true,
         {"simulation_2", "advanced_results", "elements_1", "5"}},
        {"simulation 2 over simulation 3",
         simulatorWith({{"simulation_3", {{"0", glaser}}}, {"simulation_2", {{"9", glaser}}}}),
         true,
         {"simulation_2", "advanced_results", "elements_1", "9"}},
        {"simulation 3 when 2 has none",
         simulatorWith({{"simulation_3", {{"4", glaser}}}, {"simulation_2", {{"1", other}}}}),
         true,
         {"simulation_3", "advanced_results", "elements_1", "4"}},
        {"entries that are not maps are skipped",
         simulatorWith({{"simulation_2", {{"0", std::string("13788_glaser_analysis")}, {"7", glaser}}}}),
         true,
         {"simulation_2", "advanced_results", "elements_1", "7"}},
        {"none found", simulatorWith({{"simulation_2", {{"1", other}}}}), false, {"untouched"}},
        {"no results", ci::ParameterMap(), false, {"untouched"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A path that the search could not produce itself, so the rows without a match prove that
        // the output is left as it was when the function returns false.
        BindPath path{"untouched"};
        EXPECT_EQ(findGlaserBindPath(row.simulator, path), row.found);
        EXPECT_EQ(path, row.path);
    }
}

// Records the lock's steps as text.
struct LockRecorder
{
    std::vector<std::string> calls;
    // The callbacks hold a pointer to this recorder, so it must outlive the returned steps. They
    // are filled in by position and have to keep the member order of LockSteps.
    LockSteps steps()
    {
        return LockSteps{
            [this](bool on) { calls.push_back(on ? "draw" : "no draw"); },
            [this] { calls.push_back("table"); },
            [this](bool on) { calls.push_back(on ? "enable" : "disable"); },
            [this] { calls.push_back("time off"); },
            [this] { calls.push_back("backup"); },
        };
    }
};

// Feeds a series of flags through one shared hold and pending state, as successive calls would. In
// the rows 2 locks, 1 unlocks, 6 locks with a hold and 5 ends the hold. For {6, 1, 2, 5} the inner
// 1 and 2 only switch drawing on and off; the controls stay disabled until 5 refreshes the table
// and enables them.
TEST(MainFrameLockTest, CallSequences)
{
    using Calls = std::vector<std::string>;
    struct Row
    {
        const char* name;
        std::vector<int> flags;
        bool backupPending;
        Calls expected;
        bool holdAfter;
    };
    const Row rows[] = {
        {"a task: 2 then 1", {2, 1}, false, {"no draw", "disable", "time off", "draw", "enable"}, false},
        {"a script with a task inside: 6, 1, 2, 5",
         {6, 1, 2, 5},
         false,
         {"no draw", "disable", "time off", "draw", "no draw", "draw", "table", "enable"},
         false},
        {"the hold alone", {6}, false, {"no draw", "disable", "time off"}, true},
        {"a pending backup runs once at the next enabling",
         {2, 1, 2, 1},
         true,
         {"no draw", "disable", "time off", "draw", "enable", "backup", "no draw", "disable", "time off",
          "draw", "enable"},
         false},
        {"a pending backup waits for the hold to end",
         {6, 1, 5},
         true,
         {"no draw", "disable", "time off", "draw", "draw", "table", "enable", "backup"},
         false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LockRecorder recorder;
        // Both variables live across the calls of a row, since applyEnableForTask() changes them:
        // the hold outlasts a nested unlock, and the pending flag is cleared once the backup has
        // run, which is why the second 2, 1 pair brings no further backup.
        bool hold = false;
        bool pending = row.backupPending;
        for (int flags : row.flags)
            applyEnableForTask(flags, hold, pending, recorder.steps());
        EXPECT_EQ(recorder.calls, row.expected);
        EXPECT_EQ(hold, row.holdAfter);
        EXPECT_FALSE(pending);
    }
}

TEST(MainFrameUpdateUITest, StopUndoAndRedo)
{
    EXPECT_TRUE(stopCommandEnabled(true, false));
    EXPECT_FALSE(stopCommandEnabled(true, true));
    EXPECT_FALSE(stopCommandEnabled(false, false));

    struct Row
    {
        bool running, labelToolShown, labelCan, bridgeCan, expected;
    };
    // The rows fit one rule: no task running, and either the bridge can, or the label tool is
    // shown and its editor can. The third and fifth rows pin down that the label editor needs both
    // of its conditions.
    const Row rows[] = {
        {true, true, true, true, false},    // a task runs
        {false, true, true, false, true},   // the label editor while the label tool is shown
        {false, false, true, false, false}, // a hidden label tool does not count
        {false, false, false, true, true},  // the bridge of the shown tab
        {false, true, false, true, true},   // the label editor cannot: the bridge decides
        {false, false, false, false, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(undoRedoCommandEnabled(row.running, row.labelToolShown, row.labelCan, row.bridgeCan),
                  row.expected)
            << row.running << row.labelToolShown << row.labelCan << row.bridgeCan;
}

TEST(EditorTablesTest, EntriesOutsideTheTableAreEmpty)
{
    using Table = std::vector<std::vector<std::vector<boost::shared_ptr<int>>>>;
    const auto entry = boost::make_shared<int>(7);
    // The first index has two entries, the second of them empty; the only inner row holds a null
    // and then the entry. This gives each index its own way of running out.
    const Table table{{{nullptr, entry}}, {}};
    EXPECT_EQ(entryAt(table, 0, 0, 1), entry);
    // Each index is tried below zero and past its end, and {1, 0, 0} goes into the empty second
    // part. Negative values need their own check, as they turn into huge numbers when converted to
    // an unsigned index.
    const int outside[][3] = {{-1, 0, 1}, {0, -1, 1}, {0, 0, -1}, {2, 0, 0}, {0, 1, 0}, {0, 0, 2}, {1, 0, 0}};
    for (const auto& indices : outside)
        EXPECT_FALSE(entryAt(table, indices[0], indices[1], indices[2]))
            << indices[0] << indices[1] << indices[2];
    // This place is inside the table but holds null, so a caller gets the same empty answer as for
    // an index outside.
    EXPECT_FALSE(entryAt(table, 0, 0, 0));
}

// The pane of tabs: the other tabs keep the widest width they asked for, the Simulation tab's
// results count only while they are shown; the pane lies between its minimum and three fifths of
// the window (on a narrow window the minimum is the most).
TEST(LeftPaneWidthTest, AChartWidensThePaneOnlyWhileItIsShown)
{
    const struct
    {
        const char* what;
        // The rows fit this sum: measured minus widestNow is the space around the tabs, to which
        // the larger of kept and results is added. For the dynamic run that is 624 - 622 + 622 =
        // 624; for the tab grown narrower 430 - 428 + 443 = 445.
        int measured, widestNow, kept, results, frame;
        int width;
    } rows[] = {
        {"the tabs alone", 445, 443, 443, 300, 1600, 445},
        {"a dynamic run's chart", 624, 622, 443, 622, 1600, 624},
        {"the chart gone", 445, 443, 443, 360, 1600, 445},
        {"a tab grown narrower keeps its width", 430, 428, 443, 360, 1600, 445},
        {"a chart wider than three fifths of the window", 1004, 1002, 443, 1002, 1280, 768},
        {"a narrow window: no wider than the minimum", 445, 443, 443, 300, 600, 430},
        {"nothing asked for: the minimum", 100, 98, 0, 0, 1600, 430},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The 430 is the pane's minimum, and it wins over the upper limit. A frame of 1280 caps
        // the content of 1004 at 768, but for a frame of 600 three fifths are only 360, so the
        // result is 430.
        EXPECT_EQ(leftPaneWidth(paneContentWidth(row.measured, row.widestNow, row.kept, row.results), row.frame,
                                430),
                  row.width);
    }
}

} // namespace
