#include "MessageFrameBase.h"

#include "FormBinding.h"
#include "FormResources.h"

#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Veltrin
{

MessageFrameBase::MessageFrameBase(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, "frame")
{
    SetSizeHints(wxSize(-1, -1), wxDefaultSize);
    m_mainSizer = new wxBoxSizer(wxVERTICAL);

    m_messagePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
    m_messagePanel->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    m_messageSizer = new wxBoxSizer(wxVERTICAL);
    // Equal stretch above and below keep the message centred however tall
    // the window is made.
    m_messageSizer->Add(0, 20, 1, wxEXPAND, 5);
    m_messageText = new wxStaticText(m_messagePanel, wxID_ANY, translated("-"), wxDefaultPosition,
                                     wxDefaultSize, wxALIGN_CENTRE, "staticText");
    m_messageText->Wrap(-1);
    m_messageSizer->Add(m_messageText, 0, wxEXPAND | wxLEFT | wxRIGHT, 20);
    m_messageSizer->Add(0, 20, 1, wxEXPAND, 5);
    m_buttonSizer = new wxStdDialogButtonSizer();
    m_buttonSizer->Realize();
    m_messageSizer->Add(m_buttonSizer, 0, wxALIGN_CENTER | wxALL, 5);
    m_messagePanel->SetSizer(m_messageSizer);
    m_messagePanel->Layout();
    m_messageSizer->Fit(m_messagePanel);
    m_mainSizer->Add(m_messagePanel, 1, wxEXPAND, 5);

    SetSizer(m_mainSizer);
    Layout();
    m_mainSizer->Fit(this);
    bindFormHandler(true, *this, wxEVT_CLOSE_WINDOW, &MessageFrameBase::OnClose, this);
}

MessageFrameBase::~MessageFrameBase()
{
    const bool removed = bindFormHandler(false, *this, wxEVT_CLOSE_WINDOW, &MessageFrameBase::OnClose, this);
    wxASSERT_MSG(removed, "the message window form left its close handler connected");
    wxUnusedVar(removed);
}

} // namespace Veltrin
