#include "wxTorviParamsPanel/TorviParamsDlgBase.h"

#include "wxTorviParamsPanel/ParamsDlgButtons.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

TorviParamsDlgBase::TorviParamsDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    m_pMainSizer = new wxBoxSizer(wxVERTICAL);
    m_pMainSizer->Add(0, 10, 0, wxEXPAND, 0);
    createParamsDlgButtons(this, m_pButtonPanel, m_pButtonSizer, m_pOkButton, m_pCancelButton);
    m_pMainSizer->Add(m_pButtonPanel, 0, wxEXPAND, 5);

    SetSizer(m_pMainSizer);
    Layout();
    m_pMainSizer->Fit(this);
    Centre(wxBOTH);

    m_pOkButton->Bind(wxEVT_BUTTON, &TorviParamsDlgBase::OnOK, this);
}

TorviParamsDlgBase::~TorviParamsDlgBase()
{
    m_pOkButton->Unbind(wxEVT_BUTTON, &TorviParamsDlgBase::OnOK, this);
}

void TorviParamsDlgBase::OnOK(wxCommandEvent& event)
{
    event.Skip();
}

} // namespace TorviKastelworksWidgets
