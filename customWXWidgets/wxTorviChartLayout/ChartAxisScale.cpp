/*
 * Turns the data range of a chart axis into round tick values and their texts. chartValueRange
 * first widens ranges that have no usable width, then niceChartScale picks the step and moves the
 * ends to whole steps; chartValueScale chains the two. The functions keep no state, and failure is
 * reported by the return value.
 */
#include "wxTorviChartLayout/ChartAxisScale.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace TorviKastelworksWidgets
{

bool chartValueRange(double low, double high, double& rangeLow, double& rangeHigh, double flatShare)
{
    if (!std::isfinite(low) || !std::isfinite(high) || low > high)
        return false;
    const double magnitude = std::max(std::fabs(low), std::fabs(high));
    const double spread = high - low;
    // Handled before the flat test, which would give the range 0 to 0 and leave niceChartScale no
    // width to divide.
    if (magnitude == 0.0)
    {
        rangeLow = -1.0;
        rangeHigh = 1.0;
        return true;
    }
    // With the default share, 1000 to 1000.5 is flat, as 0.5 is not above 1.0005, and becomes 0 to
    // 1000.5. Values of -5 alone become -5 to 0.
    if (!(spread > flatShare * magnitude))
    {
        rangeLow = std::min(0.0, low);
        rangeHigh = std::max(0.0, high);
        return true;
    }
    rangeLow = low;
    rangeHigh = high;
    return true;
}

bool niceChartScale(double low, double high, int maxTicks, ChartAxisScale& scale)
{
    // The difference of two finite bounds can still overflow, hence its own test below.
    const double span = high - low;
    if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(span) || !(span > 0.0))
        return false;
    const int intervals = std::max(1, std::max(2, maxTicks) - 1);
    const double rough = span / intervals;
    // The power of ten at or below the rough step. For 0 to 97 with 6 ticks, rough is 19.4 and
    // power 10; step 10 needs 10 intervals and is passed over, step 20 needs 5 and gives 0 to 100.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    if (!(power > 0.0) || !std::isfinite(power))
        return false;
    static constexpr double factors[] = {1.0, 2.0, 2.5, 5.0, 10.0};
    for (const double factor : factors)
    {
        const double step = factor * power;
        // The small tolerance keeps a bound that lies on a step from gaining an extra interval
        // through rounding: 0.3 / 0.1 comes out just below 3 and would be floored to 2.
        const double first = std::floor(low / step + 1e-9);
        const double last = std::ceil(high / step - 1e-9);
        if (last - first > intervals && factor != 10.0)
            continue;
        scale.step = step;
        scale.low = first * step;
        scale.high = last * step;
        scale.ticks.clear();
        // Each tick is a multiple of the step rather than a running sum, so rounding errors don't
        // pile up.
        for (double k = first; k <= last + 0.5; k += 1.0)
            scale.ticks.push_back(k * step);
        // The fewest decimals that write the step exactly: 2.5 needs one, 0.02 two.
        scale.decimals = 0;
        while (scale.decimals < 12)
        {
            const double shifted = step * std::pow(10.0, scale.decimals);
            if (std::fabs(shifted - std::round(shifted)) < 1e-6 * std::max(1.0, shifted))
                break;
            ++scale.decimals;
        }
        return true;
    }
    return false;
}

bool chartValueScale(double low, double high, int maxTicks, ChartAxisScale& scale)
{
    double rangeLow = 0.0, rangeHigh = 0.0;
    return chartValueRange(low, high, rangeLow, rangeHigh) &&
           niceChartScale(rangeLow, rangeHigh, maxTicks, scale);
}

int chartTickCount(int length, int spacing)
{
    if (length <= 0 || spacing <= 0)
        return 2;
    // One more tick than there are gaps: 300 pixels at a spacing of 40 hold 7 gaps and so 8 ticks.
    return std::clamp(length / spacing + 1, 2, 11);
}

std::wstring chartTickText(double value, int decimals)
{
    wchar_t buffer[64];
    const int written =
        std::swprintf(buffer, sizeof buffer / sizeof buffer[0], L"%.*f", std::clamp(decimals, 0, 12), value);
    // swprintf returns a negative number when the text doesn't fit the buffer; such a value gets
    // no text.
    if (written <= 0)
        return std::wstring();
    std::wstring text(buffer, std::size_t(written));
    // Only signs, zeros and points are left when a small negative value rounds away: -0.04 with
    // one decimal prints as "-0.0" and becomes "0.0".
    if (text[0] == L'-' && text.find_first_not_of(L"-0.") == std::wstring::npos)
        text.erase(0, 1);
    return text;
}

} // namespace TorviKastelworksWidgets
