#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"

#include "wxTorviGraphicLayout/DialogEscape.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviGraphicLayout/DialogReturn.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

TorviConstructionMaterialsBase::TorviConstructionMaterialsBase(wxWindow* parent, int id,
                                                               const wxString& title, const wxPoint& pos,
                                                               const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_pBrowser = new TorviConstructionMaterialsWidget(this);
    sizer->Add(m_pBrowser, 1, wxEXPAND | wxALL, 5);
    SetSizer(sizer);
    Layout();
    sizer->Fit(this);
    Bind(wxEVT_CLOSE_WINDOW, &TorviConstructionMaterialsBase::OnClose, this);
}

TorviConstructionMaterialsBase::~TorviConstructionMaterialsBase()
{
    Unbind(wxEVT_CLOSE_WINDOW, &TorviConstructionMaterialsBase::OnClose, this);
}

void TorviConstructionMaterialsBase::OnClose(wxCloseEvent& event)
{
    event.Skip();
}

TorviConstructionMaterials::TorviConstructionMaterials(
    wxWindow* parent, const wxString& applicationFolder, const wxString& dataFolder,
    const wxString& userDataFolder, const MaterialImageLibraries& imageLibraries,
    const boost::shared_ptr<TorviGraphicLayout>& layout,
    TorviConstructionMaterialsWidget::MaterialCallback materialChanged,
    TorviConstructionMaterialsWidget::GetMaterialCallback getMaterial,
    TorviConstructionMaterialsWidget::GetMaterialsCallback getAllMaterials)
    : TorviConstructionMaterialsBase(parent, -1, wxGetTranslation("Material Library"), wxDefaultPosition,
                                     wxDefaultSize,
                                     wxDEFAULT_FRAME_STYLE | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR |
                                         wxFRAME_FLOAT_ON_PARENT | wxTAB_TRAVERSAL)
{
    m_pBrowser->init(applicationFolder, dataFolder, userDataFolder, imageLibraries, layout,
                     std::move(materialChanged), std::move(getMaterial), std::move(getAllMaterials));
    closeOnEscape(*this);
}

void TorviConstructionMaterials::OnClose(wxCloseEvent& /*event*/)
{
    Hide();
}

void TorviConstructionMaterials::showAt(const wxRect& first)
{
    m_placement.placeForShow(first);
    Show();
}

TorviConstructionMaterialsDlgBase::TorviConstructionMaterialsDlgBase(wxWindow* parent, int id,
                                                                     const wxString& title,
                                                                     const wxPoint& pos, const wxSize& size,
                                                                     long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_pBrowser = new TorviConstructionMaterialsWidget(this);
    sizer->Add(m_pBrowser, 1, wxEXPAND | wxALL, 5);
    m_pButtonPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    m_pButtonSizer = new wxStdDialogButtonSizer();
    m_pOKButton = new wxButton(m_pButtonPanel, wxID_OK);
    TorviKastelworksWidgets::pressDefaultOnReturn(*this, *m_pOKButton);
    m_pButtonSizer->AddButton(m_pOKButton);
    m_pButtonSizer->Realize();
    panelSizer->Add(m_pButtonSizer, 0, wxALL | wxALIGN_CENTER, 5);
    m_pButtonPanel->SetSizer(panelSizer);
    sizer->Add(m_pButtonPanel, 0, wxEXPAND | wxALL, 5);
    SetSizer(sizer);
    Layout();
    sizer->Fit(this);
}

TorviConstructionMaterialsDlg::TorviConstructionMaterialsDlg(wxWindow* parent,
                                                             const TorviConstructionMaterialsWidget* browser)
    : TorviConstructionMaterialsDlgBase(parent, -1, wxGetTranslation("Material Library"), wxDefaultPosition,
                                        wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    m_pBrowser->init(browser);
}

void TorviConstructionMaterialsDlg::setGraphicLayout(const boost::shared_ptr<TorviGraphicLayout>& layout)
{
    if (!layout)
        return;
    layout->initControl(static_cast<wxWindow*>(this));
    layout->initWindowChildren(this);
    layout->initWindowChildren(m_pButtonPanel);
}

} // namespace TorviKastelworksWidgets
