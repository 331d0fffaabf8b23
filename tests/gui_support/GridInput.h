#pragma once

#include <vector>

#include <wx/string.h>

class wxGrid;

namespace ci::test
{

// A click on the header of column `col`, as the mouse makes it on the grid's header row.
void clickColumnHeader(wxGrid& grid, int col);
// The texts of column `col`, top to bottom.
std::vector<wxString> columnTexts(const wxGrid& grid, int col);

} // namespace ci::test
