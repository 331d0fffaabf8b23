#pragma once

// The grid of the monthly dialogs: values shown in their display unit and
// read back from whatever was typed, and "Copy All".

#include <boost/function.hpp>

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

} // namespace TorviKastelworksWidgets::monthly_grid
