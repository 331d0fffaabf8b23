#pragma once

// Runs chains of validator nodes off the GUI thread, one `TaskThread` per
// started chain, and holds two single-task slots beside the threads that run:
// a pending task, which waits until the target's end handling flushes it, and
// a delayed task, which waits for a later start or flush and which undo and
// redo of the operation that created it can disable and enable again.
//
// The target is injected, so the manager needs no window:
//   - an event handler that receives every `SimulatorEvent` of the tasks
//     through its thread-safe `QueueEvent`; when it handles the end of a task
//     (TASK_ENDED) it enables its controls again and calls
//     `flushPendingTasks`;
//   - an "enable for task" function, called with 2 on the GUI thread before
//     every thread starts, which disables the target's interactive parts.
//
// The manager is used only on the GUI thread and has no lock; task threads
// never touch its list or slots. Every thread it started is joined before its
// object goes, so no system thread outlives the manager.

#include "TaskThread.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Veltrin
{

class TaskManager
{
public:
    using EnableForTask = boost::function<void(int flags)>;

    // Bits of the flags of `startTask`.
    enum StartFlags : int
    {
        WAIT_FOR_TASKS = 1, // wait first for every thread that is alive
        DELAY_TASK = 2,     // hold the task in the delayed slot
    };

    // The number of task ids the main windows use (0 to 12, see TaskIds.h).
    static constexpr int m_iNumTaskIDs = 13;

    TaskManager(wxEvtHandler* target, const EnableForTask& enableForTask);
    // Stops the stoppable chains that still run and waits for every thread.
    ~TaskManager();
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    // Validates the chain ending at `chain` on a new thread, reporting to the
    // target under `taskId`, with `startMessage` as the first progress text.
    // A chain that is already valid only gets its end event (result true).
    void startTask(const boost::shared_ptr<ci::AlgorithmValidator>& chain, int taskId,
                   const std::wstring& startMessage, int flags);
    // Waits for every thread that is alive, with the toolkit's log muted.
    void waitForTasksEnd() const;
    // Stops the stoppable chains that still run, waits for every thread and
    // empties the list and both slots.
    void clear();
    void removeDelayedTasks();
    // Disables the target for the task and starts `thread`, which joins the list.
    void runTaskThread(const boost::shared_ptr<TaskThread>& thread);
    // True when a thread is alive whose chain can be stopped.
    bool hasStoppableTasks() const;
    // Asks the chain of every listed thread, alive or not, to stop.
    void stopTasks();
    bool hasRunningTasks() const;
    // Runs the pending task and waits for its end; false when there is none.
    bool flushPendingTasks();
    // Runs the delayed task when it is enabled, else drops it; waits for its
    // end; false when there is none.
    bool flushDelayedTasks();
    // The pending task if there is one, else the delayed one.
    bool flushTasks();
    // The undo record of the operation that delayed a task reports each apply
    // here: `applied` equal to `enabling` enables the delayed task, equal to
    // `disabling` disables it; other types, or no delayed task, change nothing.
    // The types are the graph edit records' operation types.
    void applyOperationResultToDelayedTasks(int applied, int enabling, int disabling);

private:
    // Waits for every listed thread, alive or finished, so each system
    // thread is joined.
    void joinAll() const;
    // Stops the live stoppable chains, joins every thread, empties the list.
    void stopAndJoinAll();
    // Tells the target that a task ended with false without running.
    void reportUnstarted(int taskId) const;

    wxEvtHandler* m_target;
    EnableForTask m_enableForTask;
    std::vector<boost::shared_ptr<TaskThread>> m_threads;
    boost::shared_ptr<TaskThread> m_pendingTask;
    boost::shared_ptr<TaskThread> m_delayedTask;
    bool m_bDelayedEnabled = true;
};

} // namespace Veltrin
