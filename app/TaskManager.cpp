#include "TaskManager.h"

#include "ProcessLog.h"
#include "SimulatorEvent.h"
#include "Translation.h"
#include "algorithm_validator/AlgorithmValidator.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <wx/log.h>

#include <exception>
#include <ostream>

namespace Veltrin
{

namespace
{

// Mutes the toolkit's log for as long as it lives: waiting for a thread logs
// nothing the user could act on. The toolkit's switch is the global one on
// the GUI thread and the calling thread's own elsewhere.
class ToolkitLogMute
{
public:
    ToolkitLogMute() : m_bWasEnabled(wxLog::EnableLogging(false)) {}
    ~ToolkitLogMute() { wxLog::EnableLogging(m_bWasEnabled); }
    ToolkitLogMute(const ToolkitLogMute&) = delete;
    ToolkitLogMute& operator=(const ToolkitLogMute&) = delete;

private:
    bool m_bWasEnabled;
};

} // namespace

TaskManager::TaskManager(wxEvtHandler* target, const EnableForTask& enableForTask)
    : m_target(target), m_enableForTask(enableForTask)
{
}

TaskManager::~TaskManager()
{
    stopAndJoinAll();
}

void TaskManager::startTask(const boost::shared_ptr<ci::AlgorithmValidator>& chain, int taskId,
                            const std::wstring& startMessage, int flags)
{
    if (flags & WAIT_FOR_TASKS)
    {
        for (const auto& thread : m_threads)
            if (thread->IsAlive())
                thread->Wait();
    }
    // Finished threads leave the list; waiting for them joins the system thread.
    for (auto it = m_threads.end(); it != m_threads.begin();)
    {
        --it;
        if (!(*it)->IsAlive())
        {
            (*it)->Wait();
            it = m_threads.erase(it);
        }
    }

    if (chain->isHierarichyValid())
    {
        queueSimulatorEvent(m_target, SimulatorEvent::TASK_ENDED, taskId, true, wxString());
        return;
    }

    const auto thread = boost::make_shared<TaskThread>(chain, taskId, m_target, startMessage);

    if (m_delayedTask)
    {
        if ((flags & DELAY_TASK) && m_bDelayedEnabled)
        {
            const auto delayed = m_delayedTask;
            m_delayedTask.reset();
            runTaskThread(delayed);
            waitForTasksEnd();
        }
        if (m_delayedTask && m_bDelayedEnabled)
        {
            // The new task waits for the target's end handling; it reports no
            // progress, its chain being bound to no notifier.
            m_pendingTask = thread;
            const auto delayed = m_delayedTask;
            m_delayedTask.reset();
            runTaskThread(delayed);
            return;
        }
    }

    try
    {
        // A chain keeps its notifier after a task that was dropped unstarted
        // goes, and a pending task runs its chain without binding it anew:
        // the notifier must not keep or call a thread that is gone.
        const boost::weak_ptr<TaskThread> weak = thread;
        chain->setStepNotifier(
            [weak](int steps, const std::wstring& message)
            {
                if (const auto owner = weak.lock())
                    owner->stepsPerformed(steps, message);
            });
    }
    catch (const std::exception& e)
    {
        // A chain with an expired input refuses the notifier; it could not be
        // validated either.
        errorLog() << "Task " << taskId << " was not started: " << e.what() << std::endl;
        reportUnstarted(taskId);
        return;
    }

    if (flags & DELAY_TASK)
    {
        m_delayedTask = thread;
        m_bDelayedEnabled = true;
    }
    else
    {
        runTaskThread(thread);
    }
}

void TaskManager::waitForTasksEnd() const
{
    const ToolkitLogMute mute;
    for (const auto& thread : m_threads)
        if (thread->IsAlive())
            thread->Wait();
}

void TaskManager::clear()
{
    stopAndJoinAll();
    m_pendingTask.reset();
    m_delayedTask.reset();
}

void TaskManager::removeDelayedTasks()
{
    m_delayedTask.reset();
}

void TaskManager::runTaskThread(const boost::shared_ptr<TaskThread>& thread)
{
    if (m_enableForTask)
        m_enableForTask(2);
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR)
    {
        // The target stays disabled until it sees the task end.
        errorLog() << "Task " << thread->getTaskId()
                   << " could not start: the system refused a new thread. Close other programs and try again."
                   << std::endl;
        reportUnstarted(thread->getTaskId());
        return;
    }
    m_threads.push_back(thread);
}

bool TaskManager::hasStoppableTasks() const
{
    for (const auto& thread : m_threads)
        if (thread->IsAlive() && thread->isStoppable())
            return true;
    return false;
}

void TaskManager::stopTasks()
{
    for (const auto& thread : m_threads)
        thread->stop();
}

bool TaskManager::hasRunningTasks() const
{
    for (const auto& thread : m_threads)
        if (thread->IsAlive() || thread->IsRunning())
            return true;
    return false;
}

bool TaskManager::flushPendingTasks()
{
    if (!m_pendingTask)
        return false;
    waitForTasksEnd();
    const auto pending = m_pendingTask;
    m_pendingTask.reset();
    runTaskThread(pending);
    waitForTasksEnd();
    return true;
}

bool TaskManager::flushDelayedTasks()
{
    if (!m_delayedTask)
        return false;
    waitForTasksEnd();
    const auto delayed = m_delayedTask;
    m_delayedTask.reset();
    if (m_bDelayedEnabled)
    {
        runTaskThread(delayed);
        waitForTasksEnd();
    }
    return true;
}

bool TaskManager::flushTasks()
{
    return flushPendingTasks() || flushDelayedTasks();
}

void TaskManager::applyOperationResultToDelayedTasks(int applied, int enabling, int disabling)
{
    if (!m_delayedTask)
        return;
    if (applied == enabling)
        m_bDelayedEnabled = true;
    else if (applied == disabling)
        m_bDelayedEnabled = false;
}

void TaskManager::joinAll() const
{
    const ToolkitLogMute mute;
    for (const auto& thread : m_threads)
        thread->Wait();
}

void TaskManager::stopAndJoinAll()
{
    for (const auto& thread : m_threads)
        if (thread->IsAlive())
            thread->stop();
    joinAll();
    m_threads.clear();
}

void TaskManager::reportUnstarted(int taskId) const
{
    queueSimulatorEvent(m_target, SimulatorEvent::TASK_ENDED, taskId, false, wxString());
    queueSimulatorEvent(m_target, SimulatorEvent::TASK_PROGRESS, 100, false,
                        wxString(ci::Translation::getTranslation("Done")));
}

} // namespace Veltrin
