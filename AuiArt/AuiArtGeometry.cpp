/*
 * Computes the positions and sizes that the renderer and the tab and tool-bar arts draw with, from
 * the arguments alone, so a layout rule can be changed here without touching a DC.
 */
#include "AuiArtGeometry.h"

namespace Veltrin
{

std::array<wxPoint, 6> tabOutline(int x, int y, int w, int bottom)
{
    return {wxPoint(x, bottom - 1), wxPoint(x, y + 1),     wxPoint(x + 1, y),
            wxPoint(x + w - 1, y),  wxPoint(x + w, y + 1), wxPoint(x + w, bottom - 1)};
}

int tabTextX(int x, int w, int closeWidth, int textWidth)
{
    // With x = 0, w = 107, a 16-pixel button and 60 pixels of text: 45 - 30 = 15.
    return x + (w - closeWidth) / 2 - textWidth / 2;
}

int tabTextY(int bottom, int textHeight)
{
    return bottom / 2 - textHeight / 2 + 1;
}

int tabWidthForCaption(int captionWidth, int tabHeight, int closeWidth)
{
    return captionWidth + tabHeight + 5 + closeWidth;
}

wxRect tabCloseButtonRect(int x, int y, int w, int h, int closeWidth)
{
    return wxRect(x + w - 1 - closeWidth, y + 1, closeWidth, h - 3);
}

wxRect toolBarSeparatorRect(const wxRect& rect, bool verticalToolBar)
{
    if (verticalToolBar)
        return wxRect(rect.x + rect.width / 2 - 3 * rect.width / 8, rect.y + rect.height / 2,
                      3 * rect.width / 4, 1);
    // A 24 x 24 item gets a bar at x + 12, y + 3, 1 wide and 18 high.
    return wxRect(rect.x + rect.width / 2, rect.y + rect.height / 2 - 3 * rect.height / 8, 1,
                  3 * rect.height / 4);
}

wxRect checkBoxMarkRect(const wxRect& box)
{
    // A box 13 wide is inset by 3, and 13 - 6 leaves a mark 7 wide.
    return wxRect(box.x + box.width / 4, box.y + box.width / 4, box.width - box.width / 2,
                  box.height - box.width / 2);
}

wxRect splitterSashRect(const wxSize& window, int position, wxOrientation orientation, int sashSize)
{
    if (orientation == wxVERTICAL)
        return wxRect(position, 0, sashSize, window.y);
    return wxRect(0, position, window.x, sashSize);
}

} // namespace Veltrin
