#pragma once

// Where the text that scripts print and the tracebacks of their errors go.
// A sink receives each piece of written text as UTF-8, in the order written,
// on the thread that runs the script (with the interpreter lock held: a sink
// must not wait for the interpreter).

#include <boost/function.hpp>

#include <string>

class wxEvtHandler;
class wxTextCtrl;

namespace Veltrin
{

using ScriptOutputSink = boost::function<void(const std::string&)>;

// Writes to the process's standard error, so that headless runs and tests
// see what scripts print when no window shows it.
ScriptOutputSink standardErrorSink();

// The GUI's sink: each piece becomes one queued script-text event (command
// 12) for `mainWindow`, whose object is `control`; the main window appends
// the text to that control on the GUI thread. Safe on any thread. Without a
// window or a control the text goes to standard error.
ScriptOutputSink textControlSink(wxEvtHandler* mainWindow, wxTextCtrl* control);

} // namespace Veltrin
