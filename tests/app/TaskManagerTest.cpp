/*
 * Drives TaskManager with small step chains and compares the exact list of events its target
 * receives. Chains run on worker threads, but their events reach the target only when the test
 * delivers them, and handling a task's end is what starts a pending task. So the tests wait for
 * threads first and deliver events second. They also cover the slot for a delayed task, undo and
 * redo, stopping, teardown, and the threads and memory that remain after many runs.
 */
#include "TaskManager.h"
#include "ProcessLog.h"
#include "TaskIds.h"
#include "TaskTestSupport.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/log.h>

#include <chrono>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace task_test;
using Records = std::vector<Record>;
using Veltrin::TaskManager;

// Operation types of the graph edit records: apply the new state, apply the
// old state (its inverse), and an unrelated one.
constexpr int APPLY_NEW = 2;
constexpr int APPLY_OLD = 3;
constexpr int SELECTION = 4;

// A target as the main window is one: it records the events, and its end
// handling flushes the pending task; the manager's "enable for task" calls are
// recorded with the number of validations begun at that moment.
struct Harness
{
    Harness()
    {
        // Without this hook a pending task would stay in its slot, since waiting for the threads
        // alone does not start it. The lambda keeps the address of this Harness, so the object
        // must stay where it was built.
        target.onTaskEnd = [this] { manager.flushPendingTasks(); };
    }

    // Waits for the tasks, then lets the "GUI thread" handle their events.
    Records finish()
    {
        // The order matters: the events are complete only once the thread has ended. Delivering
        // them runs onTaskEnd, so the records returned also hold those of a pending task that was
        // flushed on the way.
        manager.waitForTasksEnd();
        deliverEvents();
        return target.records;
    }

    // Each thread start disabled the target before its validation began.
    void expectDisabledBeforeEachStart() const
    {
        // The i-th start must see exactly i validations begun since the harness was built. With
        // two starts the differences are 0 and 1; a thread launched before its disable call could
        // already show 1 for the first. This works as long as each started task validates its
        // chain once.
        for (std::size_t i = 0; i < enables.size(); ++i)
        {
            EXPECT_EQ(enables[i], 2);
            EXPECT_EQ(startedAtEnable[i] - startedBefore, static_cast<int>(i)) << "start " << i;
        }
    }

    // The counter is shared by all tests in the process, so only the difference from this value
    // means anything. Member order counts too: the target and both vectors are declared before the
    // manager, so they are still alive while the manager's destructor stops its threads.
    const int startedBefore = validationsStarted.load();
    RecordingTarget target;
    std::vector<int> enables;
    std::vector<int> startedAtEnable;
    TaskManager manager{&target, [this](int flags)
                        {
                            enables.push_back(flags);
                            startedAtEnable.push_back(validationsStarted.load());
                        }};
};

TEST(TaskManagerTest, TaskIdsFollowTheMainWindowsTable)
{
    // The numbers themselves are pinned, so inserting an id in the middle of the table fails here.
    // The ids run from 0 to 12, which makes 13.
    EXPECT_EQ(Veltrin::LOAD_PROJECT_TASK_ID, 0);
    EXPECT_EQ(Veltrin::IMPORT_PX1_TASK_ID, 3);
    EXPECT_EQ(Veltrin::SIMULATION_TASK_ID, 7);
    EXPECT_EQ(Veltrin::IMPORT_THERM_TASK_ID, 10);
    EXPECT_EQ(Veltrin::GRAPH_EXTRUSION_TASK_ID, 11);
    EXPECT_EQ(Veltrin::BOUNDARY_COPY_GRAPH_EXTRUSION_TASK_ID, 12);
    EXPECT_EQ(TaskManager::m_iNumTaskIDs, 13);
}

TEST(TaskManagerTest, ChainsSendTheirEventsInOrder)
{
    struct Case
    {
        const char* what;
        std::function<boost::shared_ptr<CountingStep>()> chain;
        Records expected;
        // Compared with the number of disable calls. An already valid chain needs no thread, so it
        // expects 0 and a lone end event with neither a start nor a done.
        std::size_t threadStarts;
        const char* logged;
    };
    // Progress is the share of steps finished: a chain of two reports 50 and 100, a chain of one
    // only 100. A step that returns failure still reports its progress, while one that throws
    // reports none. Both end with false, but just the throwing ones leave a line in the error log.
    const Case cases[] = {
        {"a chain that validates",
         [] { return invalidChain(2); },
         {started(4), progress(50, L"Lines"), progress(100, L"Lines"), ended(4, true), done()},
         1,
         nullptr},
        {"an already valid chain",
         [] { return boost::make_shared<CountingStep>(2); },
         {ended(4, true)},
         0,
         nullptr},
        {"a chain that fails",
         []
         {
             auto chain = invalidChain(1);
             chain->fails = true;
             return chain;
         },
         {started(4), progress(100, L"Lines"), ended(4, false), done()},
         1,
         nullptr},
        {"a chain that throws",
         []
         {
             auto chain = invalidChain(2);
             chain->throws = true;
             return chain;
         },
         {started(4), ended(4, false), done()},
         1,
         "Task 4 failed: step failed"},
        {"a chain that is wired wrongly",
         []
         {
             auto chain = invalidChain(2);
             chain->throwsWiringError = true;
             return chain;
         },
         {started(4), ended(4, false), done()},
         1,
         "Task 4 failed: a step of its chain is wired wrongly (error 1)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Harness h;
        const auto chain = c.chain();
        h.manager.startTask(chain, Veltrin::CONSTRUCTION_LINES_TASK_ID, L"Lines",
                            TaskManager::WAIT_FOR_TASKS);
        EXPECT_EQ(h.finish(), c.expected);
        EXPECT_EQ(h.enables.size(), c.threadStarts);
        h.expectDisabledBeforeEachStart();
        if (c.logged)
        {
            EXPECT_NE(errorLogText().find(c.logged), std::string::npos);
        }

        // The notifier is gone from the chain, also after a throw.
        h.target.records.clear();
        // The chain is run again directly on this thread, without the manager, so a notifier left
        // behind would add records to the cleared list. The throw flags must be reset first, or
        // validate() would throw into the test.
        chain->invalidate();
        chain->throws = chain->throwsWiringError = false;
        chain->validate();
        deliverEvents();
        EXPECT_TRUE(h.target.records.empty());
    }
}

TEST(TaskManagerTest, ADelayedTaskRunsAtTheNextStartAndTheNewOneWaitsAsPending)
{
    Harness h;
    const auto delayed = invalidChain(2);
    const auto normal = invalidChain(2);
    // A delayed start only fills the slot: no thread, no disable call and no event, even after
    // delivery.
    h.manager.startTask(delayed, Veltrin::MERGE_TASK_ID, L"Merging",
                        TaskManager::WAIT_FOR_TASKS | TaskManager::DELAY_TASK);
    deliverEvents();
    EXPECT_TRUE(h.target.records.empty());
    EXPECT_TRUE(h.enables.empty());

    // This start launches the merge thread and puts the fill into the pending slot. Waiting ends
    // the merge thread, but its end event is still undelivered, so the fill has not run yet.
    h.manager.startTask(normal, Veltrin::PSLG_FILL_TASK_ID, L"Filling", TaskManager::WAIT_FOR_TASKS);
    h.manager.waitForTasksEnd();
    EXPECT_EQ(delayed->validations, 1);
    EXPECT_EQ(normal->validations, 0) << "the new task waits for the end handling of the delayed one";

    // The end handling of the merge flushes the pending task, which reports
    // no progress of its own.
    EXPECT_EQ(h.finish(), (Records{started(8), progress(50, L"Merging"), progress(100, L"Merging"),
                                   ended(8, true), done(), started(5), ended(5, true), done()}));
    EXPECT_EQ(normal->validations, 1);
    EXPECT_EQ(h.enables.size(), 2u);
    h.expectDisabledBeforeEachStart();
    // False means that both the pending and the delayed slot are empty.
    EXPECT_FALSE(h.manager.flushTasks());
}

TEST(TaskManagerTest, ASecondDelayedStartRunsTheFirstToItsEnd)
{
    Harness h;
    const auto first = invalidChain(1);
    const auto second = invalidChain(1);
    const int delay = TaskManager::WAIT_FOR_TASKS | TaskManager::DELAY_TASK;
    h.manager.startTask(first, 1, L"One", delay);
    // There is one delayed slot, so the first task must leave it before the second can enter. It
    // runs to its end inside this call, and the second then waits for a flush of its own.
    h.manager.startTask(second, 2, L"Two", delay);
    EXPECT_EQ(first->validations, 1);
    EXPECT_FALSE(h.manager.hasRunningTasks()) << "the first task ended before the second start returned";
    EXPECT_EQ(second->validations, 0);
    EXPECT_EQ(h.finish(), (Records{started(1), progress(100, L"One"), ended(1, true), done()}));

    h.target.records.clear();
    EXPECT_TRUE(h.manager.flushTasks()) << "no pending task, so the delayed one runs";
    EXPECT_EQ(h.finish(), (Records{started(2), progress(100, L"Two"), ended(2, true), done()}));
    EXPECT_FALSE(h.manager.flushDelayedTasks());
    h.expectDisabledBeforeEachStart();
}

TEST(TaskManagerTest, ADelayedStartAfterAnUndoDropsTheDisabledTask)
{
    Harness h;
    const auto undone = invalidChain(1);
    const auto next = invalidChain(1);
    const int delay = TaskManager::WAIT_FOR_TASKS | TaskManager::DELAY_TASK;
    h.manager.startTask(undone, 1, L"One", delay);
    // The arguments are the operation just applied, the type that enables the task and the type
    // that disables it. Here the first equals the third, so the delayed task is disabled but keeps
    // its slot.
    h.manager.applyOperationResultToDelayedTasks(APPLY_OLD, APPLY_NEW, APPLY_OLD);
    // Needing the slot again, this start discards the disabled task instead of running it. The
    // disabled state must not pass on to the new task, or the flush below would drop that one as
    // well.
    h.manager.startTask(next, 2, L"Two", delay);
    EXPECT_TRUE(h.manager.flushDelayedTasks()) << "the new delayed task is enabled again";
    EXPECT_EQ(h.finish(), (Records{started(2), progress(100, L"Two"), ended(2, true), done()}));
    EXPECT_EQ(undone->validations, 0);
    EXPECT_EQ(h.enables.size(), 1u);
    h.expectDisabledBeforeEachStart();
}

TEST(TaskManagerTest, FlushingADisabledDelayedTaskDropsIt)
{
    Harness h;
    const auto chain = invalidChain(1);
    h.manager.startTask(chain, 1, L"One", TaskManager::DELAY_TASK);
    h.manager.applyOperationResultToDelayedTasks(APPLY_OLD, APPLY_NEW, APPLY_OLD);
    // True says that the slot was occupied, not that a thread was started: the disabled task is
    // thrown away without a disable call or an event.
    EXPECT_TRUE(h.manager.flushDelayedTasks());
    EXPECT_TRUE(h.finish().empty());
    EXPECT_EQ(chain->validations, 0);
    EXPECT_TRUE(h.enables.empty());
    EXPECT_FALSE(h.manager.flushDelayedTasks()) << "the slot is empty now";
}

TEST(TaskManagerTest, UndoAndRedoDisableAndEnableTheDelayedTask)
{
    struct Case
    {
        std::vector<int> applied;
        bool runs;
    };
    // The last operation that matches either type decides, and others change nothing. Old then new
    // ends enabled and runs; old then selection stays disabled, so the chain is never validated.
    const Case cases[] = {
        {{}, true},
        {{APPLY_OLD}, false},
        {{APPLY_OLD, APPLY_NEW}, true},
        {{APPLY_NEW, APPLY_OLD}, false},
        {{SELECTION}, true},
        {{APPLY_OLD, SELECTION}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.applied));
        Harness h;
        const auto chain = invalidChain(1);
        h.manager.startTask(chain, Veltrin::MERGE_TASK_ID, L"Merging", TaskManager::DELAY_TASK);
        for (int type : c.applied)
            h.manager.applyOperationResultToDelayedTasks(type, APPLY_NEW, APPLY_OLD);
        // True in every row, since the slot is filled whether or not the task is enabled. Only the
        // validation count tells the cases apart.
        EXPECT_TRUE(h.manager.flushDelayedTasks());
        h.finish();
        EXPECT_EQ(chain->validations, c.runs ? 1 : 0);
    }
}

TEST(TaskManagerTest, APendingTaskDoesNotReportToATaskThatWasDropped)
{
    // The chain keeps the notifier of a delayed task that is dropped unstarted;
    // a later pending task runs that chain without binding it anew.
    Harness h;
    // If the notifier bound for task 1 were still active, progress with the text "Dropped" would
    // appear between started(3) and ended(3). The expected records have nothing there.
    const auto reused = invalidChain(2);
    const auto other = invalidChain(1);
    const int delay = TaskManager::WAIT_FOR_TASKS | TaskManager::DELAY_TASK;
    h.manager.startTask(reused, 1, L"Dropped", delay);
    h.manager.removeDelayedTasks();
    h.manager.startTask(other, 2, L"Two", delay);
    h.manager.startTask(reused, 3, L"Three", TaskManager::WAIT_FOR_TASKS);
    EXPECT_EQ(h.finish(), (Records{started(2), progress(100, L"Two"), ended(2, true), done(), started(3),
                                   ended(3, true), done()}));
    EXPECT_EQ(reused->validations, 1);
}

TEST(TaskManagerTest, StopTasksEndsARunningStoppableChainWithFalse)
{
    Harness h;
    const auto chain = boost::make_shared<SlowStep>(true);
    h.manager.startTask(chain, Veltrin::SIMULATION_TASK_ID, L"Simulating", TaskManager::WAIT_FOR_TASKS);
    // The stop request must meet a step that is already validating, so the test waits until the
    // step has been entered. A stopped chain then ends with false, just as a failed one does.
    ASSERT_TRUE(waitUntil([&] { return chain->entered.load(); }));
    EXPECT_TRUE(h.manager.hasRunningTasks());
    EXPECT_TRUE(h.manager.hasStoppableTasks());
    h.manager.stopTasks();
    EXPECT_EQ(h.finish(), (Records{started(7), ended(7, false), done()}));
    EXPECT_FALSE(h.manager.hasRunningTasks());
    EXPECT_FALSE(h.manager.hasStoppableTasks());
}

TEST(TaskManagerTest, AChainThatCannotStopIsNotStoppable)
{
    Harness h;
    const auto chain = boost::make_shared<SlowStep>(false);
    h.manager.startTask(chain, 6, L"Boundary", TaskManager::WAIT_FOR_TASKS);
    ASSERT_TRUE(waitUntil([&] { return chain->entered.load(); }));
    EXPECT_TRUE(h.manager.hasRunningTasks());
    EXPECT_FALSE(h.manager.hasStoppableTasks());
    h.manager.stopTasks();
    EXPECT_TRUE(h.manager.hasRunningTasks()) << "the request is ignored";
    // Since the stop request had no effect, the step has to be released by hand before finish()
    // waits for its thread. It ends with true, which shows that it was not cut short.
    chain->released = true;
    EXPECT_EQ(h.finish(), (Records{started(6), ended(6, true), done()}));
}

TEST(TaskManagerTest, AnEmptyManagerHasNothingToStopOrFlush)
{
    // With no thread and both slots empty, stopping, waiting and clearing must return at once, and
    // each flush reports that it found nothing.
    Harness h;
    h.manager.stopTasks();
    EXPECT_FALSE(h.manager.hasStoppableTasks());
    EXPECT_FALSE(h.manager.hasRunningTasks());
    EXPECT_FALSE(h.manager.flushPendingTasks());
    EXPECT_FALSE(h.manager.flushDelayedTasks());
    EXPECT_FALSE(h.manager.flushTasks());
    h.manager.waitForTasksEnd();
    h.manager.clear();
    EXPECT_TRUE(h.finish().empty());
}

TEST(TaskManagerTest, DestroyingOrClearingTheManagerStopsARunningChainAndWaitsForIt)
{
    for (const bool destroy : {true, false})
    {
        SCOPED_TRACE(destroy ? "destroy" : "clear");
        // Declared before the manager, so it outlives it: the end events of the stopped chain are
        // delivered after the manager is gone.
        RecordingTarget target;
        auto manager = std::make_unique<TaskManager>(&target, TaskManager::EnableForTask());
        const auto slow = boost::make_shared<SlowStep>(true);
        const auto held = invalidChain(1);
        manager->startTask(slow, Veltrin::SIMULATION_TASK_ID, L"Simulating", TaskManager::WAIT_FOR_TASKS);
        // Started without the wait bit, so the call returns while the slow chain is still running.
        // This leaves one running and one delayed task for the teardown to deal with.
        manager->startTask(held, Veltrin::MERGE_TASK_ID, L"Merging", TaskManager::DELAY_TASK);
        ASSERT_TRUE(waitUntil([&] { return slow->entered.load(); }));

        const auto before = std::chrono::steady_clock::now();
        // Either way must ask the running step to stop and then wait for its thread. The time
        // limit catches a teardown that waits without the request taking effect, and the delayed
        // task must be discarded rather than run.
        if (destroy)
            manager.reset();
        else
            manager->clear();
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
        EXPECT_TRUE(slow->stopRequested);
        deliverEvents();
        EXPECT_EQ(target.records, (Records{started(7), ended(7, false), done()}));
        if (manager)
        {
            EXPECT_FALSE(manager->hasRunningTasks());
            EXPECT_FALSE(manager->flushTasks()) << "the delayed slot was emptied";
        }
        EXPECT_EQ(held->validations, 0);
    }
}

TEST(TaskManagerTest, WaitingLeavesTheToolkitLogSwitchAsItWas)
{
    for (const bool enabled : {true, false})
    {
        SCOPED_TRACE(enabled);
        // EnableLogging returns the previous setting, which is put back at the end of each round
        // so that later tests are not affected.
        const bool before = wxLog::EnableLogging(enabled);
        {
            // The inner scope destroys the manager before the last check, so its destructor is
            // covered along with waiting, flushing and clearing.
            Harness h;
            h.manager.startTask(invalidChain(1), 1, L"One", TaskManager::DELAY_TASK);
            h.manager.startTask(invalidChain(1), 2, L"Two", TaskManager::WAIT_FOR_TASKS);
            h.finish(); // waits, and flushes the pending task in the end handling
            EXPECT_EQ(wxLog::IsEnabled(), enabled);
            h.manager.startTask(invalidChain(1), 3, L"Three", TaskManager::DELAY_TASK);
            EXPECT_TRUE(h.manager.flushDelayedTasks());
            h.manager.clear();
            EXPECT_EQ(wxLog::IsEnabled(), enabled);
        }
        EXPECT_EQ(wxLog::IsEnabled(), enabled) << "after the manager went";
        wxLog::EnableLogging(before);
    }
}

TEST(TaskManagerTest, AThreadThatCannotStartStillEndsItsTask)
{
    // A thread object runs once; starting it again fails as a refused system
    // thread does, and the target must still see the task end.
    Harness h;
    // This first run bypasses the manager, so it makes no disable call; the single 2 in enables
    // comes from the attempt below. That attempt adds ended(5, false) and done() but no start
    // event, because the thread body never runs a second time.
    const auto thread = boost::make_shared<Veltrin::TaskThread>(invalidChain(1), 5, &h.target, L"Fill");
    ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    thread->Wait();
    h.manager.runTaskThread(thread);
    EXPECT_FALSE(h.manager.hasRunningTasks());
    EXPECT_EQ(h.finish(), (Records{started(5), ended(5, true), done(), ended(5, false), done()}));
    EXPECT_EQ(h.enables, std::vector<int>{2});
    EXPECT_NE(errorLogText().find("Task 5 could not start"), std::string::npos);
}

TEST(TaskManagerTest, ANullTargetDropsTheEvents)
{
    // Both ways of sending events are tried without a target: from a thread, and directly for a
    // chain that is already valid. The first chain must still be validated once, and the
    // default-constructed callback must cause no trouble.
    TaskManager manager(nullptr, TaskManager::EnableForTask());
    const auto chain = invalidChain(2);
    manager.startTask(chain, 0, L"Loading", TaskManager::WAIT_FOR_TASKS);
    manager.startTask(boost::make_shared<CountingStep>(1), 0, L"Valid", TaskManager::WAIT_FOR_TASKS);
    manager.waitForTasksEnd();
    EXPECT_EQ(chain->validations, 1);
}

// On Linux this directory has one entry per thread of the process. The names "." and ".." are
// skipped, and a directory that cannot be opened counts as 0.
int threadsOfProcess()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/task"))
    {
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                ++count;
        closedir(dir);
    }
    return count;
}

// Reads the first word of each line and skips the rest until the key matches; a line such as
// "VmSize: 123456 kB" gives 123456. Without that line the result is 0.
long long virtualSizeKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key)
    {
        if (key == "VmSize:")
        {
            long long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

TEST(TaskManagerTest, ThousandsOfShortTasksLeaveNoThreadBehind)
{
    Harness h;
    // Both baselines are taken before the first start, so threads and memory that the process
    // already had do not count against the manager. The final limit is 1 GiB: a thousand leaked
    // stacks of 2 MiB each would map 2,048,000 KiB, well over the allowed 1,048,576.
    const int threadsBefore = threadsOfProcess();
    const long long sizeBefore = virtualSizeKiB();
    const int tasks = 1000;
    for (int i = 0; i < tasks; ++i)
    {
        // Without the wait bit, each start finds the previous thread finished
        // but not yet waited for.
        h.manager.startTask(invalidChain(1), i % 13, L"", 0);
        // Polls instead of calling waitForTasksEnd(), which would collect the finished thread and
        // leave the next start nothing to clean up.
        while (h.manager.hasRunningTasks())
            std::this_thread::yield();
    }
    const Records records = h.finish();
    ASSERT_EQ(records.size(), 4u * tasks);
    // Each task leaves four records: start, progress, end and done, so the end is at offset 2. For
    // i = 14 that is record 58, with id 14 % 13 = 1. The size check above must be an ASSERT, since
    // a shorter list would be read past its end.
    for (int i = 0; i < tasks; ++i)
        EXPECT_EQ(records[4 * i + 2], ended(i % 13, true));
    EXPECT_EQ(h.enables.size(), static_cast<std::size_t>(tasks));
    h.expectDisabledBeforeEachStart();

    // A thread that has ended its task may still be on its way out of the
    // system for a moment after it was waited for; one left behind stays.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (threadsOfProcess() > threadsBefore && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_LE(threadsOfProcess(), threadsBefore);
    // A system thread that nobody joins keeps its stack mapped (megabytes
    // each): a thousand of them would show here.
    EXPECT_LT(virtualSizeKiB() - sizeBefore, 1024LL * 1024) << "KiB more mapped";
}

} // namespace
