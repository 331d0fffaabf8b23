#pragma once

// The end of the program by SIGTERM or SIGHUP, as a logout, a shut-down or a
// closed terminal send them. The signal itself only wakes the event loop: the
// toolkit's handler notes the signal and writes a byte to its wake-up pipe,
// both async-signal-safe. The loop then calls `beforeEnd` on the GUI thread,
// where the program writes what an exit would have written, and `end` ends
// the process, by default through the signal's own default action, so that
// the sender sees the end it asked for. A signal that the program was started
// with ignored (nohup) stays ignored.
//
// GUI thread only. The toolkit calls back a plain function, so one object at
// a time holds the signals; a second one takes none.

#include <boost/function.hpp>

#include <array>
#include <csignal>

class wxAppConsole;

namespace Veltrin
{

class TerminationSignals
{
public:
    using Handler = boost::function<void(int signal)>;

    static constexpr std::array<int, 2> handled{SIGTERM, SIGHUP};

    TerminationSignals(wxAppConsole& app, Handler beforeEnd, Handler end = &endByDefaultAction);
    // The signals taken go back to their default actions.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Whether `signal` is taken by this object.
    bool holds(int signal) const;

    // Ends the process by the signal's default action, as if it had not been
    // caught.
    static void endByDefaultAction(int signal);

private:
    static void onSignal(int signal);

    wxAppConsole& m_app;
    Handler m_beforeEnd;
    Handler m_end;
    std::array<bool, handled.size()> m_held{};
};

} // namespace Veltrin
