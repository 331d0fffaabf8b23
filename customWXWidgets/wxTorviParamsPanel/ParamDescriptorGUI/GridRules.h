#pragma once

// The rules of the read-only result tables, kept apart from the window: what
// a cell shows, the order a header click gives, the header's text and height,
// the minimum size of a filled table and how the stretching table shares its
// width among its columns. None of these needs a display.

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <utility>
#include <vector>

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

// What one cell of a table shows: a text, or for a "color" column no text and
// a background.
struct GridCell
{
    wxString text;
    bool hasColour = false;
    wxColour colour;
};

// The cell of `row` in `column` (a column descriptor with "type", "bind",
// "format", "unit", "default", "choices"); the units manager may be null.
GridCell gridCell(const ci::ParameterMap& row, const ci::ParameterMap& column,
                  const boost::shared_ptr<ci::UnitsManager>& unitsManager);

// A header: the first blank of `name` becomes a line break; a non-empty unit
// follows on a line of its own between square brackets.
wxString gridHeaderText(const std::wstring& name, const std::wstring& unit);
int gridHeaderLines(const wxString& header);

// The order of the sort column: cells whose whole text is a number come first
// and compare as numbers, the other cells follow and compare as texts. This is
// a strict weak order on any mix of cells.
bool gridCellLess(const wxString& a, const wxString& b);
// (row index, cell text) pairs in that order, ascending and descending.
bool columnSortingFunctionAscending(const std::pair<int, wxString>& a, const std::pair<int, wxString>& b);
bool columnSortingFunctionDescending(const std::pair<int, wxString>& a, const std::pair<int, wxString>& b);
// The table rows in the order they are shown: entry k is the row shown k-th.
// Rows whose cells compare equal keep the table's order.
std::vector<int> gridRowOrder(const std::vector<wxString>& columnTexts, bool ascending);

// Tallest header the table shows: above 500 pixels it scrolls.
constexpr int gridMaxMinHeight = 500;
// Room for the vertical scroll bar of a table that scrolls.
constexpr int gridScrollBarAllowance = 28;

// The minimum size of a filled table whose auto-sized columns add up to
// `columnsWidth` and rows to `rowsHeight`; `current` when either is 0.
wxSize gridMinSize(int columnsWidth, int rowsHeight, int labelHeight, int rowLabelWidth,
                   const wxSize& current);

// The widths the stretching table gives its columns for `available` pixels:
// in proportion to each column's share (its width or minimal width, the
// larger), the last column taking what remains, none below `minimalWidth`.
std::vector<int> flexColumnWidths(const std::vector<int>& shares, int available, int minimalWidth);

} // namespace TorviKastelworksWidgets
