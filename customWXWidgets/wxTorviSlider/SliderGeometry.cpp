#include "SliderGeometry.h"

#include <algorithm>

namespace TorviKastelworksWidgets
{

namespace
{

bool hasTravel(const SliderLayout& layout)
{
    return sliderUsableLength(layout) > 0 && layout.maxValue != layout.minValue;
}

} // namespace

int sliderUsableLength(const SliderLayout& layout)
{
    return layout.width - layout.thumb.x - 1 - 2 * layout.spinSize;
}

int sliderScreenExtents(const SliderLayout& layout)
{
    return layout.width - layout.thumb.x - 2 * layout.spinSize;
}

int sliderValueToScreen(const SliderLayout& layout, int value)
{
    if (!hasTravel(layout))
        return layout.spinSize;
    const double usable = sliderUsableLength(layout);
    const double span = static_cast<double>(layout.maxValue) - layout.minValue;
    const double position = usable * (static_cast<double>(value) - layout.minValue) / span;
    // Limited before truncation: a value outside the range never overflows.
    return layout.spinSize + static_cast<int>(std::clamp(position, 0.0, usable));
}

int sliderScreenToValue(const SliderLayout& layout, int x)
{
    if (!hasTravel(layout))
        return layout.minValue;
    const double usable = sliderUsableLength(layout);
    const double span = static_cast<double>(layout.maxValue) - layout.minValue;
    const double value = layout.minValue + span * (static_cast<double>(x) - layout.spinSize) / usable;
    const double low = std::min(layout.minValue, layout.maxValue);
    const double high = std::max(layout.minValue, layout.maxValue);
    return static_cast<int>(std::clamp(value, low, high));
}

wxRect sliderThumbRect(const SliderLayout& layout, int value, const wxPoint& origin)
{
    return wxRect(origin.x + sliderValueToScreen(layout, value),
                  origin.y + layout.height / 2 - layout.thumb.y / 2, layout.thumb.x, layout.thumb.y);
}

SliderPart sliderHoveredPart(const SliderLayout& layout, int value, int mouseX, bool dragging)
{
    const wxRect thumb = sliderThumbRect(layout, value);
    if (dragging || (mouseX > thumb.x && mouseX < thumb.x + thumb.width))
        return SliderPart::thumb;
    if (mouseX < layout.spinSize)
        return SliderPart::lowArrow;
    if (mouseX > layout.width - layout.spinSize)
        return SliderPart::highArrow;
    return SliderPart::none;
}

bool sliderReleaseInBand(const SliderLayout& layout, int y)
{
    const int band = std::max({layout.thumb.x, layout.thumb.y, layout.spinSize});
    const int margin = (layout.height - band) / 2;
    return y >= margin && y <= layout.height - margin;
}

int sliderClickValue(const SliderLayout& layout, int value, int pressX, int spinStep)
{
    // Stepped in double: a step next to the integer limits never overflows.
    if (pressX < layout.spinSize)
        return static_cast<int>(
            std::max(static_cast<double>(value) - spinStep, static_cast<double>(layout.minValue)));
    if (pressX <= layout.width - layout.spinSize)
        return sliderScreenToValue(layout, pressX);
    return static_cast<int>(std::min(static_cast<double>(value) + spinStep, static_cast<double>(layout.maxValue)));
}

wxColour sliderLightColour(const wxColour& colour)
{
    const auto lighten = [](unsigned char channel) { return static_cast<unsigned char>(std::min(channel + 60, 255)); };
    return wxColour(lighten(colour.Red()), lighten(colour.Green()), lighten(colour.Blue()));
}

std::array<wxPoint, 5> sliderPointerThumb(const wxRect& thumb)
{
    const int x = thumb.x;
    const int y = thumb.y;
    const int w = thumb.width;
    const int h = thumb.height;
    const int shoulder = y + h - 1 - 2 * (h / 3);
    return {wxPoint(x, y + h - 1), wxPoint(x + w, y + h - 1), wxPoint(x + w, shoulder), wxPoint(x + w / 2, y),
            wxPoint(x, shoulder)};
}

std::array<wxPoint, 3> sliderLowArrow(const SliderLayout& layout)
{
    const int s = layout.spinSize;
    const int k = (layout.height - s) / 2;
    return {wxPoint(0, k + s / 2), wxPoint(s - 2, k), wxPoint(s - 2, k + s)};
}

std::array<wxPoint, 3> sliderHighArrow(const SliderLayout& layout)
{
    const int s = layout.spinSize;
    const int w = layout.width;
    const int k = (layout.height - s) / 2;
    return {wxPoint(w - 2, k + s / 2), wxPoint(w + 1 - s, k), wxPoint(w + 1 - s, k + s)};
}

} // namespace TorviKastelworksWidgets
