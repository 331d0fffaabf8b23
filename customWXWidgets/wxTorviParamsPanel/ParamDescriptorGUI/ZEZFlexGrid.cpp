/*
 * Stretches the columns of a wxGrid on each size event: the widths their contents need serve as
 * shares, and flexColumnWidths divides the available width by them.
 */
#include "wxTorviParamsPanel/ParamDescriptorGUI/ZEZFlexGrid.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/GridRules.h"

#include <wx/sizer.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace TorviKastelworksWidgets
{

ZEZFlexGrid::ZEZFlexGrid(wxWindow* parent)
    : wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grid")
{
    Bind(wxEVT_SIZE, &ZEZFlexGrid::OnSize, this);
}

void ZEZFlexGrid::OnSize(wxSizeEvent& event)
{
    const int columns = GetNumberCols();
    if (columns > 0)
    {
        // Measures afresh each time; otherwise the shares would come from the previously stretched
        // widths instead of the contents.
        AutoSizeColumns(true);
        std::vector<int> shares(static_cast<size_t>(columns));
        for (int j = 0; j < columns; ++j)
            shares[static_cast<size_t>(j)] = std::max(GetColSize(j), GetColMinimalWidth(j));
        int available = event.GetSize().x;
        if (const wxSizer* container = GetContainingSizer())
            available = std::min(available, container->GetSize().x);
        // The row labels take their part of the width first, so only the remainder is divided
        // among the columns.
        available = std::max(available, GetMinSize().x) - GetRowLabelSize();
        // Narrower than its texts need, the table keeps the columns at their texts' widths and
        // scrolls.
        const int needed = std::accumulate(shares.begin(), shares.end(), 0);
        if (available < needed)
        {
            event.Skip();
            return;
        }
        const std::vector<int> widths = flexColumnWidths(shares, available, GetColMinimalAcceptableWidth());
        BeginBatch();
        for (int j = 0; j < columns; ++j)
            SetColSize(j, widths[static_cast<size_t>(j)]);
        EndBatch();
    }
    // Skipped on both paths so that wxGrid's own size handling still runs.
    event.Skip();
}

} // namespace TorviKastelworksWidgets
