#pragma once

#include <wx/event.h>

namespace TorviKastelworksWidgets
{

// Raised by nested controls; parameter panels let it travel on to the
// enclosing panels.
class TorviParamsPanelEvent : public wxCommandEvent
{
public:
    explicit TorviParamsPanelEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
    wxEvent* Clone() const override { return new TorviParamsPanelEvent(*this); }
};

wxDECLARE_EVENT(TORVI_PARAMS_PANEL_EVT, TorviParamsPanelEvent);

} // namespace TorviKastelworksWidgets
