#include "TerminationSignals.h"

#include "ProcessLog.h"

#include <wx/app.h>

#include <cstdlib>
#include <exception>
#include <ostream>
#include <pthread.h>

namespace Veltrin
{

namespace
{
// The object that holds the signals; set and read on the GUI thread only
// (the toolkit calls onSignal from its event loop, not from the signal).
TerminationSignals* holder = nullptr;

bool ignoredAtStart(int signal)
{
    struct sigaction current = {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void restoreDefaultAction(int signal)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}
} // namespace

TerminationSignals::TerminationSignals(wxAppConsole& app, Handler beforeEnd, Handler end)
    : m_app(app), m_beforeEnd(std::move(beforeEnd)), m_end(std::move(end))
{
    if (holder != nullptr)
        return;
    holder = this;
    for (std::size_t i = 0; i < handled.size(); ++i)
        m_held[i] =
            !ignoredAtStart(handled[i]) && m_app.SetSignalHandler(handled[i], &TerminationSignals::onSignal);
}

TerminationSignals::~TerminationSignals()
{
    if (holder != this)
        return;
    for (std::size_t i = 0; i < handled.size(); ++i)
        if (m_held[i])
        {
            // The toolkit forgets the handler but keeps catching the signal,
            // which would then do nothing: the default action is put back.
            m_app.SetSignalHandler(handled[i], SIG_DFL);
            restoreDefaultAction(handled[i]);
        }
    holder = nullptr;
}

bool TerminationSignals::holds(int signal) const
{
    for (std::size_t i = 0; i < handled.size(); ++i)
        if (handled[i] == signal)
            return m_held[i];
    return false;
}

void TerminationSignals::onSignal(int signal)
{
    TerminationSignals* const current = holder;
    if (current == nullptr)
    {
        endByDefaultAction(signal);
        return;
    }
    try
    {
        if (current->m_beforeEnd)
            current->m_beforeEnd(signal);
    }
    catch (const std::exception& failure)
    {
        errorLog() << "Before the end by signal " << signal << ": " << failure.what() << std::endl;
    }
    catch (...)
    {
        errorLog() << "Before the end by signal " << signal << ": unknown error" << std::endl;
    }
    if (current->m_end)
        current->m_end(signal);
    else
        endByDefaultAction(signal);
}

void TerminationSignals::endByDefaultAction(int signal)
{
    restoreDefaultAction(signal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    // A default action that does not end the process (none of the signals
    // handled here): the end the sender asked for all the same.
    std::_Exit(128 + signal);
}

} // namespace Veltrin
