#pragma once

// Test nodes for task chains and an event handler that records the task
// events it receives, as a main window would receive them.

#include "SimulatorEvent.h"
#include "algorithm_validator/AlgorithmValidator.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace task_test
{

// Recomputations begun by the test nodes, on any thread.
inline std::atomic<int> validationsStarted{0};

// A step that announces `steps` while invalid and reports them one by one
// when it recomputes; it can fail, throw a runtime error or report a wiring
// fault instead.
class CountingStep : public ci::AlgorithmValidator
{
public:
    explicit CountingStep(int requiredSteps) : steps(requiredSteps) {}

    bool validate() override
    {
        if (!validateInputs(false))
            return false;
        if (valid)
            return true;
        ++validationsStarted;
        ++validations;
        if (throws)
            throw std::runtime_error("step failed");
        if (throwsWiringError)
            throw Error(1);
        for (int i = 0; i < steps; ++i)
            notifySteps(1, std::wstring());
        if (fails)
            return false;
        return AlgorithmValidator::validate();
    }
    int getRequiredSteps() const override { return valid ? 0 : steps; }
    bool isStoppable() const override { return true; }
    void stop() override { stopped = true; }

    bool throws = false;
    bool throwsWiringError = false;
    bool fails = false;
    std::atomic<bool> stopped{false};
    std::atomic<int> validations{0};

private:
    int steps;
};

// A step that computes until it is stopped (when stoppable) or released, and
// gives up after 30 s so that a broken test cannot hang.
class SlowStep : public ci::AlgorithmValidator
{
public:
    explicit SlowStep(bool stoppable) : m_bStoppable(stoppable) { invalidate(); }

    bool validate() override
    {
        if (!validateInputs(false))
            return false;
        if (valid)
            return true;
        ++validationsStarted;
        entered = true;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!stopRequested && !released && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!released)
            return false;
        return AlgorithmValidator::validate();
    }
    int getRequiredSteps() const override { return valid ? 0 : 1; }
    bool isStoppable() const override { return m_bStoppable; }
    void stop() override
    {
        if (m_bStoppable)
            stopRequested = true;
    }

    std::atomic<bool> entered{false};
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> released{false};

private:
    const bool m_bStoppable;
};

inline boost::shared_ptr<CountingStep> invalidChain(int steps)
{
    auto chain = boost::make_shared<CountingStep>(steps);
    chain->invalidate();
    return chain;
}

// One received event, reduced to the fields the tasks fill.
struct Record
{
    int command;
    int value;
    bool result;
    std::wstring text;

    bool operator==(const Record& other) const
    {
        return command == other.command && value == other.value && result == other.result &&
               text == other.text;
    }
};

inline void PrintTo(const Record& r, std::ostream* os)
{
    *os << "{" << r.command << ", " << r.value << ", " << (r.result ? "true" : "false") << ", \""
        << wxString(r.text).ToUTF8().data() << "\"}";
}

inline Record started(int taskId)
{
    return {Veltrin::SimulatorEvent::TASK_STARTED, taskId, false, L""};
}
inline Record ended(int taskId, bool result)
{
    return {Veltrin::SimulatorEvent::TASK_ENDED, taskId, result, L""};
}
inline Record progress(int percent, const std::wstring& text)
{
    return {Veltrin::SimulatorEvent::TASK_PROGRESS, percent, false, text};
}
inline Record done()
{
    return progress(100, L"Done");
}

// Receives task events the way the main window does, through its queue, and
// keeps them in the order it handles them.
class RecordingTarget : public wxEvtHandler
{
public:
    RecordingTarget() { Bind(Veltrin::SIMULATOR_EVT, &RecordingTarget::onEvent, this); }

    std::vector<Record> records;
    // Called for each end event after it has been recorded.
    std::function<void()> onTaskEnd;

private:
    void onEvent(Veltrin::SimulatorEvent& event)
    {
        records.push_back({event.m_command, event.m_iValue, event.m_bResult, event.m_strText.ToStdWstring()});
        if (event.m_command == Veltrin::SimulatorEvent::TASK_ENDED && onTaskEnd)
            onTaskEnd();
    }
};

// Handles every queued event, as the GUI thread's event loop would. (The
// test program runs a console application, not the `wxApp` of `wxTheApp`.)
inline void deliverEvents()
{
    wxAppConsole::GetInstance()->ProcessPendingEvents();
}

// Polls `condition` for up to 10 s.
inline bool waitUntil(const std::function<bool()>& condition)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace task_test
