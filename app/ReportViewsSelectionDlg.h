#pragma once

// The choice of the saved views to print: the views with an active report
// page, all selected at first; without one, a sentence saying where views are
// made, and only Close. The dialog reads the saved-views manager only while it
// is built.

#include "ReportViewsSelectionBaseDlg.h"

#include <boost/shared_ptr.hpp>

class wxStaticText;

#include <map>
#include <vector>

namespace Veltrin
{

class ViewsGUIManager;

class ReportViewsSelectionDlg : public ReportViewsSelectionBaseDlg
{
public:
    ReportViewsSelectionDlg(wxWindow* parent, const boost::shared_ptr<ViewsGUIManager>& views);
    ~ReportViewsSelectionDlg() override;

    // The view indexes of the selected rows, in row order.
    std::vector<int> getSelectedReportViewsIDs() const;

    // For the tests, which select rows as a user does.
    wxListBox* getViewsList() const { return m_viewsListBox; }
    // Null while views are listed.
    wxStaticText* getNoViewsText() const { return m_noViewsText; }

protected:
    void OnSelectAll(wxCommandEvent& event) override;
    void OnSelectNone(wxCommandEvent& event) override;

private:
    void showThatNoViewIsSaved();

    wxStaticText* m_noViewsText = nullptr;
    // List row -> index of the view in the manager's list.
    std::map<int, int> m_rowViews;
};

} // namespace Veltrin
