/*
 * Turns a value and a range into the bar length and percentage text of a gauge, both starting from
 * gaugeFraction, which is not limited itself, so each limits its own result.
 */
#include "GaugeGeometry.h"


#include <algorithm>
#include <climits>
#include <cmath>

namespace TorviKastelworksWidgets
{

float gaugeFraction(int value, int range)
{
    if (range <= 0)
        return 0.0f;
    return static_cast<float>(value) / static_cast<float>(range);
}

int gaugeBarLength(int width, int value, int range)
{
    if (width <= 0)
        return 0;
    // Rounded and limited as a double before the cast, so a large share cannot overflow int. Width
    // 5 at 1 of 2 gives 2.5, then floor(3.0) = 3.
    const double length = std::floor(static_cast<double>(width * gaugeFraction(value, range)) + 0.5);
    return static_cast<int>(std::clamp(length, 0.0, static_cast<double>(width)));
}

wxString gaugePercentText(int value, int range)
{
    if (range <= 0)
        return wxString();
    // In float, as the share itself: 42 / 100 shows as 42, not 41.
    const double percent = gaugeFraction(value, range) * 100.0f;
    // Limited before truncation: a value far below 0 never overflows.
    const int shown = static_cast<int>(std::clamp(percent, static_cast<double>(INT_MIN), 100.0));
    return wxString::Format("%i%%", shown);
}

bool gaugeShowsText(int value, int range, const wxSize& text, int barLength, int clientHeight)
{
    return range > 0 && gaugeFraction(value, range) < 1.0f && text.x <= barLength && text.y <= clientHeight;
}

} // namespace TorviKastelworksWidgets
