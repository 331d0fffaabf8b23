#include "wxTorviParamsPanel/TorviParamsScrolledDlgBase.h"

#include "wxTorviParamsPanel/ParamsDlgButtons.h"

#include "wxTorviScrollBar/TorviScrollBar.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

TorviParamsScrolledDlgBase::TorviParamsScrolledDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                                       const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    m_pMainSizer = new wxBoxSizer(wxVERTICAL);
    m_pMainSizer->Add(0, 10, 0, wxEXPAND, 0);

    auto* content = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pScrolledArea = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           wxVSCROLL | wxHSCROLL, "panel");
    m_pScrolledArea->SetScrollRate(5, 5);
    auto* areaSizer = new wxBoxSizer(wxVERTICAL);
    areaSizer->Add(0, 0, 1, wxEXPAND, 0);
    areaSizer->Add(0, 0, 1, wxEXPAND, 0);
    m_pScrolledArea->SetSizer(areaSizer);
    row->Add(m_pScrolledArea, 1, wxEXPAND | wxALL, 5);
    m_pVerticalScrollBar = new TorviScrollBar(this, TorviScrollBar::Vertical, m_pScrolledArea, true, wxID_ANY,
                                              wxDefaultPosition, wxSize(8, -1), 0, "scrollBar");
    row->Add(m_pVerticalScrollBar, 0, wxEXPAND | wxLEFT | wxRIGHT, 1);
    content->Add(row, 1, wxEXPAND, 5);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(5, 0, 0, 0, 0);
    m_pHorizontalScrollBar = new TorviScrollBar(this, TorviScrollBar::Horizontal, m_pScrolledArea, true,
                                                wxID_ANY, wxDefaultPosition, wxSize(-1, 8), 0, "scrollBar");
    bottom->Add(m_pHorizontalScrollBar, 5, wxALIGN_BOTTOM, 0);
    bottom->Add(15, 0, 0, 0, 0);
    content->Add(bottom, 0, wxEXPAND, 5);
    m_pMainSizer->Add(content, 1, wxEXPAND, 5);

    createParamsDlgButtons(this, m_pButtonPanel, m_pButtonSizer, m_pOkButton, m_pCancelButton);
    m_pMainSizer->Add(m_pButtonPanel, 0, wxEXPAND, 5);

    SetSizer(m_pMainSizer);
    Layout();
    m_pMainSizer->Fit(this);
    Centre(wxBOTH);

    m_pOkButton->Bind(wxEVT_BUTTON, &TorviParamsScrolledDlgBase::OnOK, this);
}

TorviParamsScrolledDlgBase::~TorviParamsScrolledDlgBase()
{
    m_pOkButton->Unbind(wxEVT_BUTTON, &TorviParamsScrolledDlgBase::OnOK, this);
}

void TorviParamsScrolledDlgBase::OnOK(wxCommandEvent& event)
{
    event.Skip();
}

} // namespace TorviKastelworksWidgets
