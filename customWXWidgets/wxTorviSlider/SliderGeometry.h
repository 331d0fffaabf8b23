#pragma once

// Geometry of the horizontal slider, apart from any window: where the thumb
// stands for a value, which value a position means, what a click does.

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <array>

namespace TorviKastelworksWidgets
{

struct SliderLayout
{
    int width = 0;          // client width
    int height = 0;         // client height
    wxSize thumb{10, 10};   // x along the slider, y across it
    int spinSize = 0;       // length of each arrow area; 0: no arrows
    int minValue = 0;
    int maxValue = 0;
};

// Pixels the thumb's low edge can travel: width - thumb.x - 1 - 2 spinSize.
// A slider too narrow for its thumb and arrows has none (0 or less).
int sliderUsableLength(const SliderLayout& layout);
// width - thumb.x - 2 spinSize.
int sliderScreenExtents(const SliderLayout& layout);
// The x of the thumb's low edge for `value`, from spinSize to spinSize plus
// the usable length. Without a usable length or a range (maximum equal to
// minimum), the low end.
int sliderValueToScreen(const SliderLayout& layout, int value);
// The value whose thumb's low edge stands at x, truncated towards zero and
// limited to the range; the minimum without a usable length or a range.
int sliderScreenToValue(const SliderLayout& layout, int x);
// The thumb rectangle for `value`, centred across the slider, relative to the
// client-area origin.
wxRect sliderThumbRect(const SliderLayout& layout, int value, const wxPoint& origin = wxPoint(0, 0));

// What the mouse is over while inside the slider.
enum class SliderPart
{
    none,
    thumb,
    lowArrow,
    highArrow
};
SliderPart sliderHoveredPart(const SliderLayout& layout, int value, int mouseX, bool dragging);

// Whether a release at y counts as a click: within the band across the
// middle as thick as the largest of thumb length, thumb height and arrow size.
bool sliderReleaseInBand(const SliderLayout& layout, int y);
// The value after a click (press at pressX, release in the band): an arrow
// steps by spinStep within the range, the track jumps to the pressed point.
int sliderClickValue(const SliderLayout& layout, int value, int pressX, int spinStep);

// The thumb colour lightened by 60 in each channel, capped at 255: the look of
// a hovered thumb or arrow.
wxColour sliderLightColour(const wxColour& colour);

// Outlines, relative to the client-area origin.
std::array<wxPoint, 5> sliderPointerThumb(const wxRect& thumb);
std::array<wxPoint, 3> sliderLowArrow(const SliderLayout& layout);
std::array<wxPoint, 3> sliderHighArrow(const SliderLayout& layout);

} // namespace TorviKastelworksWidgets
