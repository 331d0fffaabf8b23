#pragma once

// The screen-space text every label of the drawing area goes through: write
// with an optional box, measure, lay labels out clear of each other, and
// format lengths in the user's units. Positions are window pixels, origin at the top
// left, y downwards.

#include "RenderingContext.h"

#include "math/vec2.h"
#include "math/vec4.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace Veltrin
{

// A pixel coordinate from a finite value: truncated toward zero and saturated
// to the int range. Callers reject non-finite values first.
inline int toPixel(double value)
{
    if (!(value > static_cast<double>(INT_MIN)))
        return INT_MIN;
    if (!(value < static_cast<double>(INT_MAX)))
        return INT_MAX;
    return static_cast<int>(value);
}

// One batch of labels laid out by the label box rule
// (ci/src/geometry/LabelBoxLayout.h): inside the screen, at least `gap` from
// each other and from the labels already in textData.placedLabels, the
// lesser moved or left out. The placed ones are recorded in
// textData.placedLabels, each with its entry of `texts` when that holds one
// text per label. The canvas's drawing steps hand their labels to the
// frame's collector instead (FrameLabels.h), which places them all at once.
std::vector<ci::geometry::LabelPlacement> placeLabels(const std::vector<ci::geometry::LabelRequest>& labels,
                                                      TextData& textData, double gap,
                                                      const std::vector<std::wstring>& texts = {});
// The space kept between labels laid out together: two scaled pixels, so
// that neighbours do not touch.
double labelGap(const TextData& textData);

// What glWriteString covers for text of the given extent at position: the
// text itself, or with a box (box height -1) the box drawn behind it, which
// reaches 2 pixels left of the text, 4 scaled pixels right of it and 2 scaled
// pixels below it.
LabelBox writtenBox(const ci::math::vec2<double>& position, double width, double height, double textScale,
                    bool withBox);

// Text size in pixels at the current font and text scale: one line is 1.5 x
// the font size high or as high as its tallest glyph, each further line adds
// the height of the line before; characters outside the font are skipped and
// measuring stops at a NUL. Zero without a font.
void getStringExtent(const std::wstring& text, const TextData& textData, float& width, float& height);
float getStringExtentX(const std::wstring& text, const TextData& textData);
float getStringExtentY(const std::wstring& text, const TextData& textData);

// Draws text with its top-left corner at position (pixels). A box height of
// -1 puts a box as high as the text behind it (a positive height is given in
// unscaled pixels), filled in boxColor, or in the inverse of the text colour
// when boxColor's red is negative, and outlined in grey. A label id other than
// -1 records where the text landed in textData.labelScreenInfos. The alpha of
// color is not used. A non-finite position draws and records nothing. The
// matrices, blending, texturing, bound texture and polygon mode are as before.
void glWriteString(const ci::math::vec2<float>& position, const ci::math::vec4<float>& color,
                   const std::wstring& text, TextData& textData, int boxHeight = 0,
                   const ci::math::vec4<float>& boxColor = ci::math::vec4<float>(-1.0f, -1.0f, -1.0f, -1.0f),
                   int labelId = -1);

// The displayed text of a length given in `unit`: the value in the display
// unit of the current unit set when a units manager is given, formatted with
// `format` (a refused format falls back to "%.2f"), a blank and the unit name.
void formatLength(double value, const boost::shared_ptr<ci::UnitsManager>& units, const std::wstring& unit,
                  const std::wstring& format, std::wstring& out);

} // namespace Veltrin
