#include "wxTorviConstructionLayersDlg/TorviConstructionLayersDlgBase.h"
#include "wxTorviGraphicLayout/DialogReturn.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/gbsizer.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace TorviKastelworksWidgets
{

namespace layers_layout
{
// Read relative to the working folder, which is the resource folder; a
// missing picture leaves its place empty.
wxBitmap layoutPicture()
{
    const wxString path = "Images/tiw_cld_layout.png";
    if (!wxFileExists(path))
        return wxBitmap();
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_ANY))
        return wxBitmap();
    return wxBitmap(image);
}
} // namespace layers_layout

TorviConstructionLayersDlgBase::TorviConstructionLayersDlgBase(wxWindow* parent, wxWindowID id,
                                                               const wxString& title, const wxPoint& pos,
                                                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    m_pMainSizer = new wxBoxSizer(wxVERTICAL);
    m_pPicture = new wxStaticBitmap(this, wxID_ANY, layers_layout::layoutPicture());
    m_pMainSizer->Add(m_pPicture, 0, wxALL | wxALIGN_CENTER, 5);
    m_pMainSizer->Add(0, 10, 0, wxEXPAND, 5);
    auto* fieldsColumn = new wxBoxSizer(wxVERTICAL);
    m_pFieldsPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    m_pFieldsSizer = new wxGridBagSizer(0, 0);
    m_pFieldsSizer->SetFlexibleDirection(wxBOTH);
    m_pFieldsSizer->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    panelSizer->Add(m_pFieldsSizer, 0, 0, 5);
    m_pFieldsPanel->SetSizer(panelSizer);
    fieldsColumn->Add(m_pFieldsPanel, 1, wxEXPAND | wxALL, 5);
    m_pMainSizer->Add(fieldsColumn, 0, wxALIGN_CENTER, 5);
    m_pMainSizer->Add(0, 10, 0, wxEXPAND, 5);
    m_pButtonSizer = new wxStdDialogButtonSizer();
    m_pOKButton = new wxButton(this, wxID_OK);
    TorviKastelworksWidgets::pressDefaultOnReturn(*this, *m_pOKButton);
    m_pButtonSizer->AddButton(m_pOKButton);
    m_pCancelButton = new wxButton(this, wxID_CANCEL);
    m_pButtonSizer->AddButton(m_pCancelButton);
    m_pButtonSizer->Realize();
    m_pMainSizer->Add(m_pButtonSizer, 0, wxALL | wxALIGN_CENTER, 5);
    SetSizer(m_pMainSizer);
    Layout();
    m_pMainSizer->Fit(this);
}

TorviConstructionLayersDlgBase::~TorviConstructionLayersDlgBase() = default;

} // namespace TorviKastelworksWidgets
