#pragma once

#include <wx/aui/framemanager.h>
#include <wx/dialog.h>

class wxButton;
class wxListBox;
class wxPanel;
class wxStdDialogButtonSizer;

namespace Veltrin
{

// The layout of the material selection dialog: a list of material names, of
// which several can be selected, above OK and Cancel. OK reaches a virtual
// handler that only skips it, so the dialog ends with wxID_OK by default.
class MaterialSelectionBaseDlg : public wxDialog
{
public:
    MaterialSelectionBaseDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style);
    ~MaterialSelectionBaseDlg() override;
    MaterialSelectionBaseDlg(const MaterialSelectionBaseDlg&) = delete;
    MaterialSelectionBaseDlg& operator=(const MaterialSelectionBaseDlg&) = delete;

protected:
    wxPanel* m_panel = nullptr;
    wxListBox* m_materialListBox = nullptr;
    wxStdDialogButtonSizer* m_buttonSizer = nullptr;
    wxButton* m_buttonSizerOK = nullptr;
    wxButton* m_buttonSizerCancel = nullptr;
    wxAuiManager m_mgr;

    virtual void OnOK(wxCommandEvent& event) { event.Skip(); }
};

} // namespace Veltrin
