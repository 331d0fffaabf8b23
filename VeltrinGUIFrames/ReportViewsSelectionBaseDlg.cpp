#include "ReportViewsSelectionBaseDlg.h"

#include "FormBinding.h"
#include "FormDialogButtons.h"
#include "FormResources.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

namespace Veltrin
{

ReportViewsSelectionBaseDlg::ReportViewsSelectionBaseDlg(wxWindow* parent, wxWindowID id,
                                                         const wxString& title, const wxPoint& pos,
                                                         const wxSize& size, long style)
{
    wxDialog::Create(parent, id, title, pos, size, style);
    SetSizeHints(wxDefaultSize, wxDefaultSize);

    auto* rootSizer = new wxBoxSizer(wxVERTICAL);
    m_viewsListBox = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                   wxLB_EXTENDED | wxBORDER_STATIC);
    rootSizer->Add(m_viewsListBox, 1, wxEXPAND | wxTOP | wxRIGHT | wxLEFT, 5);

    auto* selectionSizer = new wxBoxSizer(wxVERTICAL);
    m_selectAllButton =
        new wxButton(this, wxID_ANY, translated("Select All"), wxDefaultPosition, wxDefaultSize, 0);
    selectionSizer->Add(m_selectAllButton, 1, wxEXPAND, 5);
    m_selectNoneButton =
        new wxButton(this, wxID_ANY, translated("Select None"), wxDefaultPosition, wxDefaultSize, 0);
    selectionSizer->Add(m_selectNoneButton, 1, wxEXPAND | wxTOP, 2);
    rootSizer->Add(selectionSizer, 0, wxEXPAND | wxBOTTOM | wxRIGHT | wxLEFT, 5);

    const FormDialogButtons buttons = newOkCancelButtons(this);
    m_buttonSizer = buttons.sizer;
    m_buttonSizerOK = buttons.ok;
    m_buttonSizerCancel = buttons.cancel;
    rootSizer->Add(m_buttonSizer, 0, wxALIGN_CENTER | wxALL, 5);

    // Laid out but not fitted: the dialog keeps the size it was created with.
    SetSizer(rootSizer);
    Layout();

    connectHandlers(true);
}

ReportViewsSelectionBaseDlg::~ReportViewsSelectionBaseDlg()
{
    const int removed = connectHandlers(false);
    wxASSERT_MSG(removed == handlerCount, "the report views selection form left handlers connected");
    wxUnusedVar(removed);
}

int ReportViewsSelectionBaseDlg::connectHandlers(bool connect)
{
    int count = 0;
    count += bindFormHandler(connect, *m_selectAllButton, wxEVT_BUTTON,
                             &ReportViewsSelectionBaseDlg::OnSelectAll, this);
    count += bindFormHandler(connect, *m_selectNoneButton, wxEVT_BUTTON,
                             &ReportViewsSelectionBaseDlg::OnSelectNone, this);
    return count;
}

} // namespace Veltrin
