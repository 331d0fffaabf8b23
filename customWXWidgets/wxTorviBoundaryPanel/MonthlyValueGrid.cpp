#include "wxTorviBoundaryPanel/MonthlyValueGrid.h"

#include "wxTorviConstructionMaterials2/FieldNumberText.h"

#include <wx/grid.h>

#include <algorithm>

namespace TorviKastelworksWidgets::monthly_grid
{

namespace
{

int rowsOf(const wxGrid& grid, std::size_t valueCount)
{
    return static_cast<int>(
        std::min<std::size_t>(valueCount, static_cast<std::size_t>(grid.GetNumberRows())));
}

} // namespace

void showValues(wxGrid& grid, const std::vector<float>& values, const Conversion& toDisplay,
                const char* format)
{
    const int rows = rowsOf(grid, values.size());
    for (int i = 0; i < rows; ++i)
    {
        const double value = static_cast<double>(values[static_cast<std::size_t>(i)]);
        grid.SetCellValue(i, 0, formatFieldNumber(format, toDisplay ? toDisplay(value) : value));
    }
}

void readValues(wxGrid& grid, std::vector<float>& values, const Conversion& fromDisplay)
{
    // A cell still being edited counts with what it shows.
    if (grid.IsCellEditControlEnabled())
        grid.SaveEditControlValue();
    const int rows = rowsOf(grid, values.size());
    for (int i = 0; i < rows; ++i)
    {
        const double typed = parseFieldNumber(grid.GetCellValue(i, 0)).value_or(0.0);
        values[static_cast<std::size_t>(i)] = static_cast<float>(fromDisplay ? fromDisplay(typed) : typed);
    }
}

void copyAll(wxGrid& grid, std::size_t valueCount)
{
    const int cursor = grid.GetGridCursorRow();
    if (cursor < 0)
        return;
    if (grid.IsCellEditControlEnabled())
        grid.SaveEditControlValue();
    const wxString text = grid.GetCellValue(cursor, 0);
    const int rows = rowsOf(grid, valueCount);
    for (int i = 0; i < rows; ++i)
        grid.SetCellValue(i, 0, text);
}

} // namespace TorviKastelworksWidgets::monthly_grid
