#pragma once

#include <set>

class wxAuiToolBar;
class wxBitmap;
class wxColour;
class wxImage;

namespace ci::wx
{

// Flat recolouring of tool-bar icons. A colour that is not valid (a default
// wxColour) means "not given". The functions work in place, keep the alpha
// plane as it is and report nothing.

// Replaces red, green and blue of every pixel whose channels each differ from
// `matchColour` by less than `tolerance`; without a valid match colour, of every
// pixel.
void filterImageConstantColor(wxImage& image, const wxColour& newColour, const wxColour& matchColour,
                              int tolerance);

// The same for a bitmap, with a tolerance of 3; the bitmap is replaced by the
// recoloured one and keeps its alpha channel. An invalid bitmap is left.
void filterBitmapConstantColor(wxBitmap& bitmap, const wxColour& newColour, const wxColour& matchColour);

// Blends `strokeColour` into each opaque pixel by a quarter per fully
// transparent pixel within `width` (a square of side 2 * width + 1, clipped to
// the image), up to the whole colour at four. Nothing happens for a width below
// 1 or an image without alpha.
void filterImageStrokeInside(wxImage& image, const wxColour& strokeColour, int width);

// Paints a tool's image in `toolColour` and its disabled image in
// `disabledColour`, or halfway to white when that is not given; the image alone
// gets the inner stroke when `strokeColour` is given. Invalid images are left.
void filterToolImagesConstantColor(wxImage& image, wxImage& disabledImage, const wxColour& toolColour,
                                   const wxColour& disabledColour, const wxColour& strokeColour,
                                   int strokeWidth);

// Recolours the normal and disabled bitmaps of every tool of `toolBar` except
// separators, controls and the tools in `skippedIds`; a tool without a disabled
// bitmap gets one made from its normal bitmap. The tool bar is neither realised
// nor refreshed.
void filterToolsConstantColor(wxAuiToolBar* toolBar, const wxColour& toolColour,
                              const wxColour& disabledColour, const wxColour& strokeColour, int strokeWidth,
                              const std::set<int>& skippedIds);

} // namespace ci::wx
