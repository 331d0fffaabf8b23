#include "TorviTextWindowBase.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace TorviKastelworksWidgets
{

TorviTextWindowBase::TorviTextWindowBase(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                                         const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, "frame")
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_textCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_DONTWRAP, wxDefaultValidator, "text");
    sizer->Add(m_textCtrl, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
    Layout();
    Bind(wxEVT_CLOSE_WINDOW, &TorviTextWindowBase::OnClose, this);
}

TorviTextWindowBase::~TorviTextWindowBase()
{
    Unbind(wxEVT_CLOSE_WINDOW, &TorviTextWindowBase::OnClose, this);
}

void TorviTextWindowBase::OnClose(wxCloseEvent& event)
{
    event.Skip();
}

} // namespace TorviKastelworksWidgets
