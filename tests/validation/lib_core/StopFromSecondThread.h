#pragma once

// The Simulation tab's stop button as a test presses it: the project's task
// thread validates the main simulator node and waits at the run's first
// progress report until the GUI thread has called the node's stop(). Works
// with any project fixture whose script runs a `ScriptSession` (2D and 3D).

#include "DriverProjectFixture.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace driver_project
{

struct StoppedRun
{
    bool advanced = false; // the run reached its first progress report
    bool validated = true; // what the node's validate() answered
};

template <class Project> StoppedRun stopFromSecondThread(Project& project)
{
    const auto node = project.graph->getSimulatorValidator();
    std::mutex mutex;
    std::condition_variable changed;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    project.script->body = [&](ScriptSession& session)
    {
        const auto taskProgress = session.progress;
        session.progress = [&, taskProgress](int total, int done, const std::wstring& text)
        {
            if (total == -1)
            {
                std::unique_lock<std::mutex> lock(mutex);
                running = true;
                changed.notify_all();
                changed.wait(lock, [&] { return stopped; });
            }
            return taskProgress(total, done, text);
        };
        return session.simulate({});
    };

    StoppedRun run;
    std::thread taskThread(
        [&]
        {
            run.validated = node->validate();
            const std::lock_guard<std::mutex> lock(mutex);
            finished = true;
            changed.notify_all();
        });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return running || finished; });
        node->stop();
        stopped = true;
        changed.notify_all();
    }
    taskThread.join();
    run.advanced = running;
    return run;
}

} // namespace driver_project
