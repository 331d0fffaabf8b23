/*
 * Moves monthly values between a list and the first column of a grid, converting units on the way,
 * and checks what the user types. The list stays in its stored unit and the cells hold formatted
 * text in the display unit, so a cell edit reaches the list only through readValues. An empty
 * conversion means that both units are the same.
 */
#include "wxTorviBoundaryPanel/MonthlyValueGrid.h"

#include "wxTorviFieldNotice/FieldNumberText.h"
#include "wxTorviFieldNotice/FieldMark.h"
#include "wxTorviFieldNotice/FieldNotice.h"

#include <wx/grid.h>

#include <algorithm>
#include <memory>

namespace TorviKastelworksWidgets::monthly_grid
{

namespace
{

// The smaller of the two counts, so neither a short list nor a short grid is indexed beyond its
// end.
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
        // The number is parsed in the display unit and converted afterwards, so an empty cell
        // stores fromDisplay(0), which need not be 0 in the stored unit.
        const double typed = parseFieldNumber(grid.GetCellValue(i, 0)).value_or(0.0);
        values[static_cast<std::size_t>(i)] = static_cast<float>(fromDisplay ? fromDisplay(typed) : typed);
    }
}

void copyAll(wxGrid& grid, std::size_t valueCount)
{
    const int cursor = grid.GetGridCursorRow();
    if (cursor < 0)
        return;
    // Saved before the text is fetched, so that copying from a cell still being edited spreads
    // what it shows.
    if (grid.IsCellEditControlEnabled())
        grid.SaveEditControlValue();
    const wxString text = grid.GetCellValue(cursor, 0);
    const int rows = rowsOf(grid, valueCount);
    for (int i = 0; i < rows; ++i)
        grid.SetCellValue(i, 0, text);
}

void checkEditedCells(wxGrid& grid, const char* format, const wxString& unit, const wxColour& warning,
                      const NumberLimits& limits)
{
    // Held by the handler, which the grid destroys with itself.
    auto mark = std::make_shared<GridCellMark>();
    forgetGridOnDestroy(grid, mark);
    // The handler outlives this call, so it keeps its own copy of the format instead of the
    // caller's pointer.
    const wxString cellFormat = wxString::FromUTF8(format);
    grid.Bind(wxEVT_GRID_CELL_CHANGED,
              [&grid, mark, cellFormat, unit, warning, limits](wxGridEvent& event)
              {
                  event.Skip();
                  const int row = event.GetRow();
                  const int col = event.GetCol();
                  const wxString typed = grid.GetCellValue(row, col);
                  // A text without a number stores 0, as readValues reads it.
                  const HeldNumber held = holdTyped(typed, limits, unit, 0.0);
                  if (held.asTyped)
                  {
                      // There is one mark for the whole grid; a good number in another cell must
                      // not remove the notice of this one.
                      if (mark->row() == row && mark->col() == col)
                          mark->clear();
                      return;
                  }
                  FieldNotice notice;
                  notice.kind = held.kind;
                  const double shownValue = held.value;
                  const wxString shown = formatFieldNumber(cellFormat, shownValue);
                  // SetCellValue sends no cell-changed event, so the handler does not trigger
                  // itself.
                  grid.SetCellValue(row, col, shown);
                  // Trim changes the string in place, hence the copy; the two calls strip the
                  // right and then the left end.
                  notice.typed = wxString(typed).Trim(true).Trim(false);
                  notice.name = grid.GetRowLabelValue(row);
                  notice.value = noticeQuantity(shown, unit);
                  // A number beyond a limit has been replaced by that limit, so one text serves
                  // for both: 120 against a maximum of 100 is shown as 100.00 and reported with
                  // the same figure.
                  notice.limit = notice.value;
                  mark->show(grid, row, col, fieldNoticeText(notice), warning);
              });
}

} // namespace TorviKastelworksWidgets::monthly_grid
