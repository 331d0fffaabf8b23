#pragma once

#include <wx/frame.h>

class wxTextCtrl;

namespace TorviKastelworksWidgets
{

// The form of the text window: a frame holding one multi-line text control
// that does not wrap its lines.
class TorviTextWindowBase : public wxFrame
{
public:
    TorviTextWindowBase(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size,
                        long style);
    ~TorviTextWindowBase() override;

    wxTextCtrl* m_textCtrl = nullptr;

protected:
    // Closes the frame; subclasses decide otherwise.
    virtual void OnClose(wxCloseEvent& event);
};

} // namespace TorviKastelworksWidgets
