#pragma once

#include <wx/dialog.h>

class wxButton;
class wxListBox;
class wxStdDialogButtonSizer;

namespace Veltrin
{

// The layout of the report views selection: the list of saved views, the
// "Select All" and "Select None" buttons, and OK and Cancel. The dialog keeps
// the size it is created with (its sizer is laid out, not fitted).
class ReportViewsSelectionBaseDlg : public wxDialog
{
public:
    // How many handlers the form connects.
    static constexpr int handlerCount = 2;

    ReportViewsSelectionBaseDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                const wxSize& size, long style);
    ~ReportViewsSelectionBaseDlg() override;
    ReportViewsSelectionBaseDlg(const ReportViewsSelectionBaseDlg&) = delete;
    ReportViewsSelectionBaseDlg& operator=(const ReportViewsSelectionBaseDlg&) = delete;

protected:
    wxListBox* m_viewsListBox = nullptr;
    wxButton* m_selectAllButton = nullptr;
    wxButton* m_selectNoneButton = nullptr;
    wxStdDialogButtonSizer* m_buttonSizer = nullptr;
    wxButton* m_buttonSizerOK = nullptr;
    wxButton* m_buttonSizerCancel = nullptr;

    virtual void OnSelectAll(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSelectNone(wxCommandEvent& event) { event.Skip(); }

private:
    int connectHandlers(bool connect);
};

} // namespace Veltrin
