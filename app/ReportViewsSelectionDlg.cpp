#include "ReportViewsSelectionDlg.h"

#include "AuiArt.h"
#include "View.h"
#include "ViewsGUIManager.h"

#include "Translation.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <wx/listbox.h>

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
    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(static_cast<wxWindow*>(this));
    layout->initWindowChildren(this);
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
