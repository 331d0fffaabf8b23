#include "wxTorviBoundaryPanel/SurroundingEnvironmentDlg.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"

#include "wxTorviGraphicLayout/DialogEscape.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <wx/grid.h>
#include <wx/sizer.h>

#include <cwchar>

namespace TorviKastelworksWidgets
{

namespace
{

// Descriptions (translated) and Ft,k of the unheated spaces of UNI/TS 11300.
// The factors are texts, read as numbers only when picked.
const struct
{
    const char* description;
    const char* factor;
} spaces[] = {
    {"Non air-conditioned - with an external wall", "0.40"},
    {"Non air-conditioned - without external fixtures and at least two external walls", "0.50"},
    {"Non air-conditioned - with external fixtures and at least two external walls (ex. garages)", "0.60"},
    {"Non air-conditioned - with three external walls (ex. external stairwells)", "0.80"},
    {"Basement or lower ground floor - without windows or external fixtures", "0.50"},
    {"Basement or lower ground floor - with windows or external fixtures", "0.80"},
    {"Attic - airy", "1.00"},
    {"Attic - non-insulated roof", "0.90"},
    {"Attic - insulated roof", "0.70"},
    {"Internal circulation areas", "0.0"},
    {"Freely ventilated internal circulation areas", "1.0"},
};

} // namespace

SurroundingEnvironmentDlg::SurroundingEnvironmentDlg(wxWindow* parent,
                                                     const boost::shared_ptr<TorviGraphicLayout>& layout)
    : SurroundingEnvironmentDlgBase(parent, wxID_ANY, boundary_forms::translated("TS 11300 Table"),
                                    wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    m_grid->SetRowLabelSize(0);
    for (const auto& space : spaces)
    {
        m_grid->AppendRows(1);
        const int row = m_grid->GetNumberRows() - 1;
        m_grid->SetCellValue(row, 0, boundary_forms::translated(space.description));
        m_grid->SetCellValue(row, 1, space.factor);
    }
    for (int column = 0; column < 2; ++column)
    {
        m_grid->AutoSizeColumn(column, true);
        m_grid->SetColMinimalWidth(column, m_grid->GetColSize(column));
    }
    if (layout)
    {
        layout->initControl(static_cast<wxWindow*>(this));
        layout->initWindowChildren(this);
    }
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
    // Escape leaves without a pick, as the close box does.
    closeOnEscape(*this);
    m_bReady = true;
}

void SurroundingEnvironmentDlg::OnGridSelectCell(wxGridEvent& event)
{
    event.Skip();
    if (!m_bReady)
        return;
    const wxString text = m_grid->GetCellValue(event.GetRow(), 1);
    // The factor texts are the program's own, always with a decimal point.
    double value = 0.0;
    if (!text.empty() && text.ToCDouble(&value))
        m_fFactor = static_cast<float>(value);
    // Closing inside the grid's own handler would pull the grid from under
    // it; a second selection before the queued call runs ends nothing more.
    CallAfter(
        [this]
        {
            if (IsModal())
                EndModal(wxID_OK);
        });
}

} // namespace TorviKastelworksWidgets
