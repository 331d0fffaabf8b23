#pragma once

// The one event through which work that runs away from the GUI code reaches the
// main window: task threads report start, progress and end, scripts deliver
// printed text and errors, and a few GUI parts defer work to the main window's
// event loop with it.
//
// Senders allocate the event, fill its public fields and hand it to the main
// window's `QueueEvent`, which takes ownership and may be called from any
// thread; after that the sender never touches the event again. Copies carry
// deep copies of the texts, so no string storage is shared between the thread
// that built an event and the GUI thread that handles it.

#include <wx/event.h>
#include <wx/string.h>

namespace Veltrin
{

class SimulatorEvent : public wxCommandEvent
{
public:
    // What the event asks of the main window. Codes 4 to 6 are neither sent
    // nor handled.
    enum Command : int
    {
        SIMULATION_END = 0,  // built in place by the main window; result
        TOOL_RESET = 1,      // switches off the active tool, then as CURSOR_RESET
        CURSOR_RESET = 2,    // the canvas cursor goes back to the default one
        STATUS_LABEL = 3,    // value: status label 0, 1 or 2; text: its new label
        TASK_STARTED = 7,    // value: task id
        TASK_ENDED = 8,      // value: task id; result: the chain's validation result
        RUN_SCRIPT_FILE = 9, // text: path of a script file to run
        SHOW_WARNING = 10,   // text: the warning; key text: its settings key
        TASK_PROGRESS = 11,  // value: percent; text: progress message
        SCRIPT_OUTPUT = 12,  // text: printed text; event object: the text control
        RESIMULATION_CHECK = 13,
        SCRIPT_ERROR = 14, // text: the error text
    };

    // Both texts empty, value 0, result false.
    SimulatorEvent(Command command, wxEventType eventType, int winId);
    // Copies the base and every field; the texts are deep copies.
    SimulatorEvent(const SimulatorEvent& other);
    SimulatorEvent& operator=(const SimulatorEvent&) = delete;

    wxEvent* Clone() const override;

    Command m_command;
    wxString m_strText;
    // Used by SHOW_WARNING only.
    wxString m_strKeyText;
    int m_iValue = 0;
    bool m_bResult = false;
};

// The event type of every `SimulatorEvent`; the main window binds it for any
// window id. The window id of the events sent is 0.
wxDECLARE_EVENT(SIMULATOR_EVT, SimulatorEvent);

// Builds an event of `SIMULATOR_EVT` with the given fields and queues it on
// `target`, which takes ownership; a null target drops it. Safe on any thread.
void queueSimulatorEvent(wxEvtHandler* target, SimulatorEvent::Command command, int value, bool result,
                         const wxString& text);

} // namespace Veltrin
