#include "wxTorviParamsPanel/TorviParamsScrolledDlgBase.h"

#include "wxTorviScrollBar/TorviScrollBar.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

TorviParamsScrolledDlgBase::TorviParamsScrolledDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                                       const wxPoint& pos, const wxSize& size, long style)
    : ParamsDlgFormBase(parent, id, title, pos, size, style)
{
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

    addButtonRow();
}

} // namespace TorviKastelworksWidgets
