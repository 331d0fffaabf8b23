#include "MessageFrame.h"

#include "AuiArt.h"
#include "FormResources.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Veltrin
{

MessageFrame::MessageFrame(wxWindow* parent, const wxString& message, const wxString& caption, int flags)
    : MessageFrameBase(parent, wxID_ANY, translated("Message"), wxDefaultPosition, wxDefaultSize,
                       defaultStyle)
{
    SetTitle(caption);
    m_messageText->SetLabel(message);
    addButtons(flags);
    Layout();
    m_mainSizer->Fit(this);
    theme();
}

void MessageFrame::addButtons(int flags)
{
    if (flags & wxOK)
        m_buttonSizer->AddButton(new wxButton(m_messagePanel, wxID_OK));
    if (flags & wxCANCEL)
        m_buttonSizer->AddButton(new wxButton(m_messagePanel, wxID_CANCEL));
    m_buttonSizer->Realize();
    m_messageSizer->Show(m_buttonSizer, (flags & (wxOK | wxCANCEL)) != 0);
}

void MessageFrame::theme()
{
    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(static_cast<wxWindow*>(this));
    layout->initControl(static_cast<wxWindow*>(m_messagePanel));
    layout->initWindowChildren(this);
    layout->initWindowChildren(m_messagePanel);
}

void MessageFrame::setMessage(const wxString& message)
{
    m_messageText->SetLabel(message);
    m_messagePanel->Layout();
    m_mainSizer->Fit(this);
    Layout();
}

void MessageFrame::OnClose(wxCloseEvent& event)
{
    if (!event.CanVeto())
    {
        event.Skip();
        return;
    }
    event.Veto();
    Hide();
}

} // namespace Veltrin
