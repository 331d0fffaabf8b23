/*
 * Drives a wxGrid as a user would, by sending a mouse press and release to its column header
 * window, and reads a column's cell texts back.
 */
#include "GridInput.h"

#include "GuiTestEnvironment.h"

#include <wx/grid.h>

namespace ci::test
{

void clickColumnHeader(wxGrid& grid, int col)
{
    wxWindow* header = grid.GetGridColLabelWindow();
    int x = 0;
    // Widths 80 and 100 with col 1 give x = 80 + 100 / 2 = 130, the middle of the second header.
    for (int j = 0; j < col; ++j)
        x += grid.GetColSize(j);
    const wxPoint at(x + grid.GetColSize(col) / 2, grid.GetColLabelSize() / 2);
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        event.SetEventObject(header);
        header->GetEventHandler()->ProcessEvent(event);
    }
    processPendingEvents();
}

std::vector<wxString> columnTexts(const wxGrid& grid, int col)
{
    std::vector<wxString> texts;
    for (int k = 0; k < grid.GetNumberRows(); ++k)
        texts.push_back(grid.GetCellValue(k, col));
    return texts;
}

} // namespace ci::test
