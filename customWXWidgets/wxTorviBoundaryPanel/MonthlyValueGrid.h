#pragma once

// The grid of the monthly dialogs: values shown in their display unit and
// read back from whatever was typed, and "Copy All".

#include <boost/function.hpp>

#include <wx/colour.h>
#include <wx/string.h>

#include "wxTorviFieldNotice/FieldNotice.h"

#include <vector>

class wxGrid;

namespace TorviKastelworksWidgets::monthly_grid
{

// Converts between a stored value and the value shown.
using Conversion = boost::function<double(double)>;

// Row i shows toDisplay(value i) with `format`, for the values that have a
// row (the first 12); later entries are neither shown nor touched.
void showValues(wxGrid& grid, const std::vector<float>& values, const Conversion& toDisplay,
                const char* format);

// Value i becomes fromDisplay of the number at the start of row i's text, 0
// when it holds none, for the values that have a row.
void readValues(wxGrid& grid, std::vector<float>& values, const Conversion& fromDisplay);

// The text of the cursor's cell, unchanged, into the rows of the values;
// nothing without a cursor.
void copyAll(wxGrid& grid, std::size_t valueCount);

// Checks every cell the user edits as it is left: a text that does not read
// whole as a number shows at once what readValues stores for it (0 without a
// number, the number at its start otherwise), a number beyond `limits` (in
// the unit the cells show) the limit it crossed, with `format`, and the cell is marked with its notice,
// naming the row's month and the `unit` shown; a number read whole and
// within the limits clears the mark. The check lives as long as the grid.
void checkEditedCells(wxGrid& grid, const char* format, const wxString& unit, const wxColour& warning,
                      const NumberLimits& limits = {});

} // namespace TorviKastelworksWidgets::monthly_grid
