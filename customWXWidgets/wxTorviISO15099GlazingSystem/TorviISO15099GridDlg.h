#pragma once

#include "wxTorviISO15099GlazingSystem/TorviISO15099GridBaseDlg.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// A list of window-database records to choose one from: a click on a row
// ends the dialog with OK and that row (a click on a column label with row
// -1); typing in "Search:" selects the first row whose label starts with the
// text, whatever its case.
class TorviISO15099GridDlg : public TorviISO15099GridBaseDlg
{
public:
    TorviISO15099GridDlg(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout);
    ~TorviISO15099GridDlg() override;

    // Replaces the grid's content: one column per header, one row per label
    // with its cells (missing cells stay empty), column widths shared out
    // over the dialog's width, and the title.
    void fill(const std::vector<wxString>& headers, const std::vector<wxString>& labels,
              const std::vector<std::vector<wxString>>& cells, const wxString& title);

    // The row clicked last; -1 before any click and after a click on a
    // column label.
    int getSelectedRow() const { return m_iSelectedRow; }

protected:
    void OnSearchText(wxCommandEvent& event);
    void OnGridCellLeftClick(wxGridEvent& event) override;

private:
    int m_iSelectedRow = -1;
};

} // namespace TorviKastelworksWidgets
