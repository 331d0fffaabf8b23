#pragma once

// The rules of the main window that need no window: which command each tab
// enables, the lock kept while a task or a script runs, the bind paths of the
// result tables and the search for a Glaser analysis. The window applies
// them; the tests check them as tables.

#include "parameter/ParameterMap.h"

#include <boost/function.hpp>

#include <string>
#include <vector>

namespace Veltrin
{

using BindPath = std::vector<std::string>;

// The current notebook positions of the pages the enable table compares; the
// 3D window's structure tab may sit among them, so positions, not ids, are
// compared.
struct PagePositions
{
    int lines = 0;
    int areas = 2;
    int boundary = 3;
    int simulation = 4;
};

struct CommandState
{
    int id;
    bool enabled;
};

// What the enable table decides for a page: the commands in the order they
// are set, and whether the windows of the Simulation tab must close.
struct EnableTable
{
    std::vector<CommandState> commands;
    bool closeSimulationWindows = false;
};

// The enable table of `page`. `results` is the map shown by the results panel
// and `glaserFound` whether it holds a Glaser analysis; both are read only
// from the Simulation tab on (a null map holds nothing).
EnableTable computeEnableTable(int page, const PagePositions& pages, bool enable3DTool,
                               const ci::ParameterMap* results, bool glaserFound);

// The bind path of the table that a result tool opens (1037 to 1041); empty
// for any other id. The g-factor tool (1041) falls back on the second path.
const BindPath& resultTablePath(int commandId);
const BindPath& gFactorsFallbackPath();
// Asks `show` to bring the table of a result tool forward; the g-factor tool
// asks again with its second path when the first cannot be shown.
void showResultTable(int commandId, const boost::function<bool(const BindPath&)>& show);

// The first section element, in byte-wise key order, that carries a Glaser or
// a drying-only Glaser analysis, under "simulation_2" before "simulation_3";
// `path` is left as it was when there is none.
bool findGlaserBindPath(const ci::ParameterMap& simulatorParameters, BindPath& path);

// The steps of the window's lock. The window supplies them; the tests record
// them.
struct LockSteps
{
    boost::function<void(bool)> setCanvasDrawing;
    boost::function<void()> enableToolsAndMenus;
    boost::function<void(bool)> enableWindows;
    boost::function<void()> disableTimeControls;
    boost::function<void()> runBackup;
};

// Flags of enableForTask: bit 0 enables (else disables), bit 1 is set by the
// task manager, bit 2 by a script run. 6 takes the script hold, only 5 lifts
// it; every other call made while it is held changes nothing but the
// canvas's drawing.
enum EnableForTaskFlags : int
{
    ENABLE_FLAG = 1,
    TASK_FLAG = 2,
    SCRIPT_FLAG = 4,
};

// One enableForTask call over the window's hold and pending backup.
void applyEnableForTask(int flags, bool& scriptHold, bool& backupPending, const LockSteps& steps);

// Update-UI rules of the stop, undo and redo commands. `labelEditorCan` and
// `bridgeCan` are the undo (or redo) tests of the current label editor and
// of the shown tab's bridge, false when there is none.
bool stopCommandEnabled(bool hasStoppableTasks, bool scriptHold);
bool undoRedoCommandEnabled(bool hasRunningTasks, bool labelToolShown, bool labelEditorCan, bool bridgeCan);

// The width of the pane of the tabs: its pages' widest content, at least
// `minimum` and, while the frame is wide enough, at most three fifths of the
// frame's width, which leaves the drawing area the rest.
int leftPaneWidth(int contentWidth, int frameWidth, int minimum);

// The width of the pane's content: `measured` (what its sizer asks for now,
// with the widest page at `widestPageNow`) with the pages' part replaced by
// the wider of `keptPages` (what the other tabs kept) and `resultsPage` (what
// the Simulation tab asks for now).
int paneContentWidth(int measured, int widestPageNow, int keptPages, int resultsPage);

} // namespace Veltrin
