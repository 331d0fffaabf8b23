#pragma once

// A joinable thread that validates the chain of validator nodes of one task and
// reports to its target, as queued `SimulatorEvent`s, the start of the task,
// its progress as percentages of the chain's steps, its end with the
// validation result and a last progress of 100 % with "Done".
//
// The chain's step notifier is bound to `stepsPerformed` by whoever starts the
// task, before the thread runs; from then on only the thread that validates
// the chain calls into this object, so it holds no lock. The target's
// `QueueEvent` is the only way out of the thread.
//
// The object must outlive its system thread: whoever runs it waits for it
// (`Wait`) before releasing it, also when it has already finished.

#include "SimulatorEvent.h"
#include "algorithm_validator/AlgorithmValidator.h"

#include <boost/shared_ptr.hpp>
#include <wx/thread.h>

#include <string>

namespace Veltrin
{

class TaskThread : public wxThread
{
public:
    // `target` receives the events and is not owned; with a null target the
    // events are dropped. `startMessage` is the progress text until the chain
    // reports another one.
    TaskThread(const boost::shared_ptr<ci::AlgorithmValidator>& validator, int taskId, wxEvtHandler* target,
               const std::wstring& startMessage);

    // Validates the chain and returns its result. The first progress report
    // of the validation takes its total from the chain's required steps; the
    // chain's step notifier is removed afterwards, also when the validation
    // throws. `Entry` runs it on the thread; it may also run on the caller's
    // thread when the object is never started.
    bool validateChain();

    // The step notifier of the chain: a positive count adds that many steps
    // done; a negative count restarts at 0 steps done of a new total, its
    // absolute value; a non-empty message becomes the progress text. A zero
    // count that brings no new text reports nothing; every other call reports
    // steps done * 100 / total, truncated and not clamped (0 while the total
    // is 0).
    void stepsPerformed(int steps, const std::wstring& message);

    bool isStoppable() const;
    void stop();

    int getTaskId() const { return m_taskId; }

protected:
    // Start event, validation, end event, final progress event. A validation
    // that throws is written to the error log and ends the task with false, so
    // the target always receives the end of a task it saw start.
    ExitCode Entry() override;

private:
    void post(SimulatorEvent::Command command, int value, bool result, const std::wstring& text) const;

    boost::shared_ptr<ci::AlgorithmValidator> m_validator;
    int m_taskId;
    wxEvtHandler* m_target;
    int m_totalSteps = 0;
    int m_doneSteps = 0;
    std::wstring m_message;
    // Set when a validation starts: the next report reloads the total.
    bool m_bRecount = false;
};

} // namespace Veltrin
