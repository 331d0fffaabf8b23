#include "python/ScriptOutputSink.h"

#include "SimulatorEvent.h"

#include <wx/textctrl.h>

#include <cstdio>

namespace Veltrin
{

namespace
{

void writeToStandardError(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

class TextControlSink
{
public:
    TextControlSink(wxEvtHandler* mainWindow, wxTextCtrl* control)
        : m_mainWindow(mainWindow), m_control(control)
    {
    }

    void operator()(const std::string& text) const
    {
        auto* event = new SimulatorEvent(SimulatorEvent::SCRIPT_OUTPUT, SIMULATOR_EVT, 0);
        event->m_strText = wxString::FromUTF8(text.data(), text.size());
        event->SetEventObject(m_control);
        m_mainWindow->QueueEvent(event);
    }

private:
    wxEvtHandler* m_mainWindow;
    wxTextCtrl* m_control;
};

} // namespace

ScriptOutputSink standardErrorSink()
{
    return &writeToStandardError;
}

ScriptOutputSink textControlSink(wxEvtHandler* mainWindow, wxTextCtrl* control)
{
    if (!mainWindow || !control)
        return standardErrorSink();
    return TextControlSink(mainWindow, control);
}

} // namespace Veltrin
