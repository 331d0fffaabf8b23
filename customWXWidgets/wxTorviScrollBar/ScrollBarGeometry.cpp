#include "ScrollBarGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace TorviKastelworksWidgets
{

ScrollThumb scrollBarThumb(int virtualExtent, int targetExtent, int trackLength, int viewStart, int pixelsPerUnit)
{
    ScrollThumb thumb;
    const long long range = static_cast<long long>(virtualExtent) - targetExtent;
    if (range < 1)
        return thumb;
    const long long length = std::max<long long>(scrollBarMinimumThumb, trackLength - range);
    const long long travel = trackLength - length;
    if (travel <= 0)
    {
        thumb.end = std::max(trackLength, 1) - 1;
        return thumb;
    }
    thumb.scale = static_cast<double>(range) / static_cast<double>(travel);
    thumb.scrollable = pixelsPerUnit > 0;
    const double start = static_cast<double>(viewStart) * std::max(pixelsPerUnit, 0) / thumb.scale;
    thumb.start = static_cast<int>(std::clamp(start, 0.0, static_cast<double>(INT_MAX / 2)));
    thumb.end = static_cast<int>(std::min<long long>(trackLength, thumb.start + length) - 1);
    return thumb;
}

int scrollBarShiftedStart(int delta, int base, int length, int limit)
{
    long long start = std::max<long long>(0, static_cast<long long>(base) + delta);
    if (start + length > limit)
        start = static_cast<long long>(limit) - length;
    return static_cast<int>(start);
}

std::optional<int> scrollBarViewStart(const ScrollThumb& thumb, int thumbStart, int pixelsPerUnit)
{
    if (!thumb.scrollable || pixelsPerUnit <= 0)
        return std::nullopt;
    const double exact = static_cast<double>(thumbStart) / pixelsPerUnit * thumb.scale;
    // Rounding noise of the scale must not add a unit to a whole number.
    const double units = std::ceil(exact - 1e-9 * std::max(1.0, std::abs(exact)));
    return static_cast<int>(std::clamp(units, 0.0, static_cast<double>(INT_MAX)));
}

} // namespace TorviKastelworksWidgets
