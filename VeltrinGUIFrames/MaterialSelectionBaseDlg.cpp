#include "MaterialSelectionBaseDlg.h"

#include "FormBinding.h"
#include "FormDialogButtons.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace Veltrin
{

MaterialSelectionBaseDlg::MaterialSelectionBaseDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                                   const wxPoint& pos, const wxSize& size, long style)
    : m_mgr(nullptr, wxAUI_MGR_DEFAULT)
{
    wxDialog::Create(parent, id, title, pos, size, style);
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    m_mgr.SetManagedWindow(this);

    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_mgr.AddPane(m_panel, wxAuiPaneInfo().CenterPane());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_materialListBox = new wxListBox(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                      wxLB_MULTIPLE | wxBORDER_STATIC);
    sizer->Add(m_materialListBox, 1, wxEXPAND | wxALL, 5);
    const FormDialogButtons buttons = newOkCancelButtons(m_panel);
    m_buttonSizer = buttons.sizer;
    m_buttonSizerOK = buttons.ok;
    m_buttonSizerCancel = buttons.cancel;
    sizer->Add(m_buttonSizer, 0, wxALIGN_CENTER | wxALL, 5);

    m_panel->SetSizer(sizer);
    m_panel->Layout();
    sizer->Fit(m_panel);
    m_mgr.Update();

    bindFormHandler(true, *m_buttonSizerOK, wxEVT_BUTTON, &MaterialSelectionBaseDlg::OnOK, this);
}

MaterialSelectionBaseDlg::~MaterialSelectionBaseDlg()
{
    const bool removed =
        bindFormHandler(false, *m_buttonSizerOK, wxEVT_BUTTON, &MaterialSelectionBaseDlg::OnOK, this);
    wxASSERT_MSG(removed, "the material selection form left its handler connected");
    wxUnusedVar(removed);
    m_mgr.UnInit();
}

} // namespace Veltrin
