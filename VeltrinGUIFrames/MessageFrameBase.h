#pragma once

#include <wx/frame.h>

class wxBoxSizer;
class wxPanel;
class wxStaticText;
class wxStdDialogButtonSizer;

namespace Veltrin
{

// The layout of the modeless message window: one message centred on a page
// in the system's window colour, kept 20 pixels from the sides, and an empty
// button row for the window built on it. A close request reaches OnClose,
// which only skips it, so the frame is destroyed unless the window built on
// it handles the request.
class MessageFrameBase : public wxFrame
{
public:
    static constexpr long defaultStyle = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX |
                                         wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW |
                                         wxFRAME_NO_TASKBAR | wxTAB_TRAVERSAL;

    MessageFrameBase(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size,
                     long style);
    ~MessageFrameBase() override;
    MessageFrameBase(const MessageFrameBase&) = delete;
    MessageFrameBase& operator=(const MessageFrameBase&) = delete;

protected:
    wxBoxSizer* m_mainSizer = nullptr;
    wxPanel* m_messagePanel = nullptr;
    wxBoxSizer* m_messageSizer = nullptr;
    wxStdDialogButtonSizer* m_buttonSizer = nullptr;
    wxStaticText* m_messageText = nullptr;

    virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
};

} // namespace Veltrin
