#include "wxTorviConstructionMaterialsPanel/TCMPCurveEditorBaseDlg.h"

#include "wxTorviConstructionMaterialsPanel/TCMPCurveEditorMainPanel.h"
#include "wxTorviGraphicLayout/DialogReturn.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

TCMPCurveEditorBaseDlg::TCMPCurveEditorBaseDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                               const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pValueUnitLabel = new wxStaticText(this, wxID_ANY, "-");
    row->Add(m_pValueUnitLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pMainPanel = new TCMPCurveEditorMainPanel(this, 0);
    row->Add(m_pMainPanel, 1, wxEXPAND | wxALL, 5);
    main->Add(row, 1, wxEXPAND, 0);
    m_pTimeUnitLabel = new wxStaticText(this, wxID_ANY, "-");
    main->Add(m_pTimeUnitLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_pButtonPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    m_pButtonSizer = new wxStdDialogButtonSizer();
    m_pOKButton = new wxButton(m_pButtonPanel, wxID_OK);
    TorviKastelworksWidgets::pressDefaultOnReturn(*this, *m_pOKButton);
    m_pButtonSizer->AddButton(m_pOKButton);
    m_pCancelButton = new wxButton(m_pButtonPanel, wxID_CANCEL);
    m_pButtonSizer->AddButton(m_pCancelButton);
    m_pButtonSizer->Realize();
    buttons->Add(m_pButtonSizer, 0, wxEXPAND | wxALL, 5);
    m_pButtonPanel->SetSizer(buttons);
    m_pButtonPanel->Layout();
    buttons->Fit(m_pButtonPanel);
    main->Add(m_pButtonPanel, 0, wxEXPAND, 0);

    SetSizer(main);
    Layout();
    main->Fit(this);
}

TCMPCurveEditorBaseDlg::~TCMPCurveEditorBaseDlg() = default;

} // namespace TorviKastelworksWidgets
