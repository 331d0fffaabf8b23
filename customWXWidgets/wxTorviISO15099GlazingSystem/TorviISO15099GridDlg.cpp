/*
 * Fills the record grid, searches its row labels and ends the dialog with the clicked row. The
 * owner calls fill before showing the dialog modally, then reads the selected row after an OK
 * result. Typing in the search field only highlights and scrolls to a row; the stored choice
 * changes on a click alone.
 */
#include "wxTorviISO15099GlazingSystem/TorviISO15099GridDlg.h"

#include "wxTorviISO15099GlazingSystem/GlazingSystemRules.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/panel.h>

namespace TorviKastelworksWidgets
{

TorviISO15099GridDlg::TorviISO15099GridDlg(wxWindow* parent,
                                           const boost::shared_ptr<TorviGraphicLayout>& layout)
    : TorviISO15099GridBaseDlg(parent, wxID_ANY, wxGetTranslation("Glass List"), wxDefaultPosition,
                               wxSize(823, 421), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // Without a layout the controls keep the toolkit's own look. The base panel is named
    // separately because it is the parent of the search field and the grid.
    if (layout)
    {
        layout->initControl(static_cast<wxWindow*>(this));
        layout->initWindowChildren(this);
        layout->initWindowChildren(m_pBasePanel);
    }
    m_pSearchText->Bind(wxEVT_TEXT, &TorviISO15099GridDlg::OnSearchText, this);
}

TorviISO15099GridDlg::~TorviISO15099GridDlg()
{
    m_pSearchText->Unbind(wxEVT_TEXT, &TorviISO15099GridDlg::OnSearchText, this);
}

void TorviISO15099GridDlg::fill(const std::vector<wxString>& headers, const std::vector<wxString>& labels,
                                const std::vector<std::vector<wxString>>& cells, const wxString& title)
{
    m_pGrid->BeginBatch();
    if (m_pGrid->GetNumberRows() > 0)
        m_pGrid->DeleteRows(0, m_pGrid->GetNumberRows());
    // Columns go as well as rows, so a second call may bring a different number of headers.
    if (m_pGrid->GetNumberCols() > 0)
        m_pGrid->DeleteCols(0, m_pGrid->GetNumberCols());
    m_pGrid->AppendCols(static_cast<int>(headers.size()));
    for (std::size_t c = 0; c < headers.size(); ++c)
        m_pGrid->SetColLabelValue(static_cast<int>(c), headers[c]);
    m_pGrid->AppendRows(static_cast<int>(labels.size()));
    for (std::size_t r = 0; r < labels.size(); ++r)
    {
        m_pGrid->SetRowLabelValue(static_cast<int>(r), labels[r]);
        if (r >= cells.size())
            continue;
        // Cells beyond the last header are dropped, because the grid has no column for them.
        for (std::size_t c = 0; c < cells[r].size() && c < headers.size(); ++c)
            m_pGrid->SetCellValue(static_cast<int>(r), static_cast<int>(c), cells[r][c]);
    }
    m_pGrid->AutoSizeColumns(true);
    std::vector<int> widths;
    int sum = 0;
    for (int c = 0; c < m_pGrid->GetNumberCols(); ++c)
    {
        widths.push_back(m_pGrid->GetColSize(c));
        sum += widths.back();
    }
    // The 10 pixels are the sizer's border of 5 on either side of the grid. With a client width of
    // 800, row labels of 250 and columns summing to 300, 240 pixels are spare.
    const int spare = GetClientSize().x - 10 - m_pGrid->GetRowLabelSize() - sum;
    const std::vector<int> shared = glazing_rules::shareSpareWidth(widths, spare);
    for (std::size_t c = 0; c < shared.size(); ++c)
        m_pGrid->SetColSize(static_cast<int>(c), shared[c]);
    m_pGrid->EndBatch();
    m_pGrid->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
    m_pGrid->Layout();
    SetTitle(title);
}

void TorviISO15099GridDlg::OnSearchText(wxCommandEvent& event)
{
    std::vector<std::wstring> labels;
    for (int r = 0; r < m_pGrid->GetNumberRows(); ++r)
        labels.push_back(m_pGrid->GetRowLabelValue(r).ToStdWstring());
    const int row = glazing_rules::firstLabelStartingWith(labels, m_pSearchText->GetValue().ToStdWstring());
    if (row >= 0)
    {
        // A grid without columns has no cell 0 to scroll to, so the row is then only selected.
        if (m_pGrid->GetNumberCols() > 0)
            m_pGrid->MakeCellVisible(row, 0);
        m_pGrid->SelectRow(row, false);
    }
    event.Skip();
}

void TorviISO15099GridDlg::OnGridCellLeftClick(wxGridEvent& event)
{
    // The row is stored before the modal loop ends, so the caller finds it there as soon as
    // ShowModal returns.
    m_iSelectedRow = event.GetRow();
    if (IsModal())
        EndModal(wxID_OK);
}

} // namespace TorviKastelworksWidgets
