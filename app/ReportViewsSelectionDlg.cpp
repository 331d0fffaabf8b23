#include "ReportViewsSelectionDlg.h"

#include "AuiArt.h"
#include "View.h"
#include "ViewsGUIManager.h"

#include "Translation.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/ParamsDlgSupport.h"

#include <wx/button.h>

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Veltrin
{

ReportViewsSelectionDlg::ReportViewsSelectionDlg(wxWindow* parent, const boost::shared_ptr<ViewsGUIManager>& views)
    : ReportViewsSelectionBaseDlg(parent, wxID_ANY, wxString(ci::Translation::getTranslation("Report Views Selection")),
                                  wxDefaultPosition, wxSize(256, 235), wxDEFAULT_DIALOG_STYLE)
{
    if (views)
    {
        const ViewsGUIManager::Views& list = views->getViews();
        for (int i = 0; i < static_cast<int>(list.size()); ++i)
        {
            if (!list[i] || !list[i]->report())
                continue;
            std::wstring name;
            list[i]->m_viewSettings.getName(name);
            const int row = static_cast<int>(m_viewsListBox->GetCount());
            m_viewsListBox->Append(wxString(name));
            m_rowViews[row] = i;
            m_viewsListBox->SetSelection(row);
        }
    }
    if (m_viewsListBox->IsEmpty())
        showThatNoViewIsSaved();
    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(static_cast<wxWindow*>(this));
    layout->initWindowChildren(this);
    TorviKastelworksWidgets::keepTitleReadable(*this);
}

void ReportViewsSelectionDlg::showThatNoViewIsSaved()
{
    // Nothing to choose or confirm: the dialog says where views are made and offers only to close.
    m_viewsListBox->Hide();
    m_selectAllButton->Hide();
    m_selectNoneButton->Hide();
    m_buttonSizerOK->Hide();
    m_buttonSizerCancel->SetLabel(wxString(ci::Translation::getTranslation("Close")));
    m_buttonSizerCancel->SetDefault();
    m_noViewsText =
        new wxStaticText(this, wxID_ANY,
                         wxString(ci::Translation::getTranslation(
                             "No view is saved for the report. Views are made in View > \"Views\" on "
                             "the Simulation tab after a simulation; a view's \"Report\" page with "
                             "\"Active\" on puts it in the report.")),
                         wxDefaultPosition, wxDefaultSize, 0, "noViewsText");
    constexpr int textWidth = 360;
    m_noViewsText->Wrap(textWidth);
    GetSizer()->Insert(0, m_noViewsText, 1, wxEXPAND | wxALL, 10);
    GetSizer()->SetSizeHints(this);
    Layout();
}

ReportViewsSelectionDlg::~ReportViewsSelectionDlg() = default;

std::vector<int> ReportViewsSelectionDlg::getSelectedReportViewsIDs() const
{
    std::vector<int> ids;
    const int rows = static_cast<int>(m_viewsListBox->GetCount());
    for (int row = 0; row < rows; ++row)
    {
        const auto entry = m_rowViews.find(row);
        if (m_viewsListBox->IsSelected(row) && entry != m_rowViews.end())
            ids.push_back(entry->second);
    }
    return ids;
}

void ReportViewsSelectionDlg::OnSelectAll(wxCommandEvent&)
{
    const int rows = static_cast<int>(m_viewsListBox->GetCount());
    for (int row = 0; row < rows; ++row)
        m_viewsListBox->SetSelection(row);
}

void ReportViewsSelectionDlg::OnSelectNone(wxCommandEvent&)
{
    m_viewsListBox->SetSelection(wxNOT_FOUND);
}

} // namespace Veltrin
