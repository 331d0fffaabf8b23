#include "wxTorviParamsPanel/ParamsDlgFormBase.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

ParamsDlgFormBase::ParamsDlgFormBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                     const wxSize& size, long style)
    : OkCancelDialogBase(parent, id, title, pos, size, style)
{
    m_pMainSizer = new wxBoxSizer(wxVERTICAL);
    m_pMainSizer->Add(0, 10, 0, wxEXPAND, 0);
}

ParamsDlgFormBase::~ParamsDlgFormBase()
{
    if (m_pOkButton != nullptr)
        m_pOkButton->Unbind(wxEVT_BUTTON, &ParamsDlgFormBase::OnOK, this);
}

void ParamsDlgFormBase::addButtonRow()
{
    m_pButtonPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxCLIP_CHILDREN | wxTAB_TRAVERSAL, "panel");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(0, 10, 0, wxEXPAND, 0);
    makeOkCancelButtons(m_pButtonPanel);
    column->Add(m_pButtonSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(0, 10, 0, wxEXPAND, 0);
    m_pButtonPanel->SetSizer(column);
    m_pButtonPanel->Layout();
    column->Fit(m_pButtonPanel);
    m_pMainSizer->Add(m_pButtonPanel, 0, wxEXPAND, 5);

    SetSizer(m_pMainSizer);
    Layout();
    m_pMainSizer->Fit(this);

    m_pOkButton->Bind(wxEVT_BUTTON, &ParamsDlgFormBase::OnOK, this);
}

void ParamsDlgFormBase::OnOK(wxCommandEvent& event)
{
    event.Skip();
}

} // namespace TorviKastelworksWidgets
