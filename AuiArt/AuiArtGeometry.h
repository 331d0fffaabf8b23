#pragma once

#include <wx/defs.h>
#include <wx/gdicmn.h>

#include <array>

namespace Veltrin
{

// The corner radius of the art's rounded rectangles.
constexpr double artCornerRadius = 1.5;

// Where the art providers draw, as plain rules: integer arithmetic, divisions
// truncating, as the drawing code uses them.

// The outline of a notebook tab from its left edge x, top y, width w and the
// bottom of the tab row: a rectangle whose two top corners are cut by a pixel.
std::array<wxPoint, 6> tabOutline(int x, int y, int w, int bottom);

// The left edge of a tab's caption: centred in the tab, or in the part left
// of the close button when one is shown (closeWidth > 0).
int tabTextX(int x, int w, int closeWidth, int textWidth);
// The top of the caption: centred on half the bottom of the tab row.
int tabTextY(int bottom, int textHeight);
// The width of a tab that shows its whole caption: the caption's width, the
// padding of the toolkit's tabs (the tab's height + 5) and the close button.
int tabWidthForCaption(int captionWidth, int tabHeight, int closeWidth);
// The close button's rectangle inside the tab (x, y, w, h).
wxRect tabCloseButtonRect(int x, int y, int w, int h, int closeWidth);

// A tool-bar separator inside its item rectangle: a one-pixel bar across
// three quarters of the bar's thickness.
wxRect toolBarSeparatorRect(const wxRect& rect, bool verticalToolBar);

// The mark of a checked check box: the box inset by a quarter of its width.
wxRect checkBoxMarkRect(const wxRect& box);

// The splitter sash: a bar of `sashSize` pixels across the whole window.
wxRect splitterSashRect(const wxSize& window, int position, wxOrientation orientation, int sashSize);

} // namespace Veltrin
