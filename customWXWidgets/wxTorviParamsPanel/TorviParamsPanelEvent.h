#pragma once

#include <wx/event.h>

namespace TorviKastelworksWidgets
{

// Raised by nested controls; parameter panels let it travel on to the
// enclosing panels. A control may also queue one to itself to act later, once
// the toolkit has finished the change at hand.
class TorviParamsPanelEvent : public wxCommandEvent
{
public:
    // What the event asks for.
    enum Command
    {
        noCommand = 0,
        // The control that queued the event to itself reports its value now.
        deferredChange = 1
    };

    explicit TorviParamsPanelEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
    // Like every command event it propagates without limit.
    TorviParamsPanelEvent(int command, wxEventType type, int id) : wxCommandEvent(type, id), m_iCommand(command) {}
    wxEvent* Clone() const override { return new TorviParamsPanelEvent(*this); }

    int getCommand() const { return m_iCommand; }

private:
    int m_iCommand = noCommand;
};

wxDECLARE_EVENT(TORVI_PARAMS_PANEL_EVT, TorviParamsPanelEvent);

} // namespace TorviKastelworksWidgets
