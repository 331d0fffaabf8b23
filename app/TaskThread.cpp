#include "TaskThread.h"

#include "ProcessLog.h"
#include "SimulatorEvent.h"
#include "Translation.h"

#include <wx/app.h>
#include <wx/event.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <ostream>

namespace Veltrin
{

TaskThread::TaskThread(const boost::shared_ptr<ci::AlgorithmValidator>& validator, int taskId,
                       wxEvtHandler* target, const std::wstring& startMessage)
    : wxThread(wxTHREAD_JOINABLE), m_validator(validator), m_taskId(taskId), m_target(target),
      m_message(startMessage)
{
}

bool TaskThread::validateChain()
{
    m_bRecount = true;
    struct NotifierReset
    {
        ci::AlgorithmValidator& chain;
        ~NotifierReset()
        {
            // Only a chain whose input expired meanwhile refuses; a destructor
            // must not throw, and the validation reports the broken chain.
            try
            {
                chain.setStepNotifier(ci::AlgorithmValidator::StepNotifier());
            }
            catch (const std::exception& e)
            {
                errorLog() << "The progress display of a task could not be detached from its chain: "
                           << e.what() << std::endl;
            }
        }
    } reset{*m_validator};
    return m_validator->validate();
}

wxThread::ExitCode TaskThread::Entry()
{
    post(SimulatorEvent::TASK_STARTED, m_taskId, false, std::wstring());
    bool result = false;
    // The notifier is detached inside `validateChain`, before the end event
    // leaves: the end handling may bind the same chain to a new task at once.
    try
    {
        result = validateChain();
    }
    catch (const ci::AlgorithmValidator::Error& e)
    {
        errorLog() << "Task " << m_taskId << " failed: a step of its chain is wired wrongly (error " << e.code
                   << ")." << std::endl;
    }
    catch (const std::exception& e)
    {
        errorLog() << "Task " << m_taskId << " failed: " << e.what() << std::endl;
    }
    catch (...)
    {
        errorLog() << "Task " << m_taskId << " failed with an unknown error." << std::endl;
    }
    post(SimulatorEvent::TASK_ENDED, m_taskId, result, std::wstring());
    post(SimulatorEvent::TASK_PROGRESS, 100, false, ci::Translation::getTranslation("Done"));
    return 0;
}

void TaskThread::stepsPerformed(int steps, const std::wstring& message)
{
    if (m_bRecount)
    {
        m_totalSteps = m_validator->getTotalRequiredSteps();
        m_bRecount = false;
    }
    if (steps == 0 && (message.empty() || message == m_message))
        return;
    if (!message.empty())
        m_message = message;
    if (steps < 0)
    {
        m_doneSteps = 0;
        m_totalSteps = steps == INT_MIN ? INT_MAX : -steps;
    }
    else
    {
        m_doneSteps =
            static_cast<int>(std::min<long long>(static_cast<long long>(m_doneSteps) + steps, INT_MAX));
    }

    // Single precision, as the progress display has always computed it; more
    // steps than announced may give more than 100.
    int percent = 0;
    if (m_totalSteps > 0)
    {
        const float exact = static_cast<float>(m_doneSteps) * 100.0f / static_cast<float>(m_totalSteps);
        percent = exact >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(exact);
    }
    post(SimulatorEvent::TASK_PROGRESS, percent, false, m_message);

    // Only a chain validated on the GUI thread can let the GUI breathe here;
    // on a task thread there is nothing to dispatch.
    if (wxThread::IsMain())
        wxYield();
}

bool TaskThread::isStoppable() const
{
    return m_validator->isStoppable();
}

void TaskThread::stop()
{
    m_validator->stop();
}

void TaskThread::post(SimulatorEvent::Command command, int value, bool result, const std::wstring& text) const
{
    queueSimulatorEvent(m_target, command, value, result, wxString(text));
}

} // namespace Veltrin
