/*
 * Turns the visible window of a curve into tick positions, label texts and an alternation parity,
 * keeping no state between calls. For a time axis, the length of the span selects ticks by month,
 * day, hour, minute or second, against the same limits from which the shown time unit is chosen.
 * Other axes get a step fitted to the span and to the length of one shown unit. A window or unit
 * length that cannot be used gives empty ticks instead of an error.
 */
#include "wxTorviBoundaryPanel/CurveTimeGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace TorviKastelworksWidgets::curve_grid
{

namespace time_grid_detail
{

constexpr double day = 86400.0;
// Upper spans, in seconds, of the regimes: 2 minutes, 2 hours, 2 days and 30 days.
constexpr double secondsSpan = 120.0;
constexpr double minutesSpan = 7200.0;
constexpr double hoursSpan = 172800.0;
constexpr double daysSpan = 2592000.0;
// Every regime stays far below this; it only guards against a window the
// float view cannot resolve.
constexpr std::size_t tickLimit = 1000;

std::wstring integerText(long long value)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"%lld", value);
    return text;
}

// Ticks at first + k step, k = 0, 1, ... while below right, labelled with
// counter + k step / unit.
void evenTicks(Ticks& ticks, double first, double step, double right, long long counterStep)
{
    // Multiplying k by the step, instead of adding the step up, keeps rounding errors from growing
    // along the axis.
    for (std::size_t k = 0; k < tickLimit; ++k)
    {
        const double tick = first + static_cast<double>(k) * step;
        if (!(tick < right))
            break;
        ticks.positions.push_back(tick);
        // The count starts at the first tick, so hour ticks that start at midnight read 0, 1, 2
        // and run on past 23 in a window that reaches into the next day.
        ticks.labels.push_back(integerText(static_cast<long long>(k) * counterStep));
    }
}

} // namespace time_grid_detail

TimeDisplay timeDisplayFor(double span)
{
    using namespace time_grid_detail;
    // The limits belong to the coarser unit: 119 s is shown in seconds, 120 s in minutes.
    if (span < secondsSpan)
        return {1.0, L"s"};
    if (span < minutesSpan)
        return {1.0 / 60.0, L"min"};
    if (span < hoursSpan)
        return {1.0 / 3600.0, L"h"};
    return {1.0 / day, L"d"};
}

Ticks timeTicks(double left, double right, const std::vector<double>& monthStarts,
                const std::vector<std::wstring>& monthNames)
{
    using namespace time_grid_detail;
    Ticks ticks;
    // Entry 12 is the length of the year and also the end of December, which the loops below read
    // as month + 1.
    if (monthStarts.size() < 13 || monthNames.size() < 12)
        return ticks;
    const double year = monthStarts[12];
    const double span = right - left;
    if (!std::isfinite(left) || !std::isfinite(right) || !(span > 0.0) || span >= 20.0 * year)
        return ticks;

    // floor, unlike truncation, also puts a negative time into the year that contains it: one day
    // before 0 gives a position of 364 days, in December.
    double yearStart = std::floor(left / year) * year;
    const double pos = left - yearStart;
    int month = 0;
    for (int j = 0; j < 12; ++j)
        if (monthStarts[j] <= pos)
            month = j;

    if (span > daysSpan)
    {
        ticks.parity = month;
        double tick = yearStart + monthStarts[month];
        // k starts at the current month and wraps by k % 12, while the tick advances by real month
        // lengths. The first tick can lie left of the window, so the running month is labelled
        // too.
        for (std::size_t k = month; k < month + tickLimit && tick < right; ++k)
        {
            const std::size_t m = k % 12;
            ticks.positions.push_back(tick);
            ticks.labels.push_back(monthNames[m]);
            tick += monthStarts[m + 1] - monthStarts[m];
        }
    }
    else if (span > hoursSpan)
    {
        const double monthStart = yearStart + monthStarts[month];
        // With left at 33.5 days, the month starts at day 31, d0 is 2 and the first tick is day
        // 33, labelled 3.
        const long long d0 = static_cast<long long>(std::trunc((left - monthStart) / day));
        // Counting days into the parity keeps a day's label on the same edge while the window
        // scrolls within the month.
        ticks.parity = static_cast<int>(d0) + month;
        const double first = monthStart + static_cast<double>(d0) * day;
        long long dayOfMonth = d0;
        int current = month;
        for (std::size_t k = 0; k < tickLimit; ++k)
        {
            const double tick = first + static_cast<double>(k) * day;
            if (!(tick < right))
                break;
            ticks.positions.push_back(tick);
            std::wstring label = integerText(dayOfMonth + 1);
            if (dayOfMonth == 0)
                label = monthNames[current].substr(0, 2) + L". " + label;
            ticks.labels.push_back(label);

            const double next = tick + day;
            // The margin of 864 s, a hundredth of a day, lets a tick that rounding left just short
            // of the month's end still start the new month.
            if (next - yearStart > monthStarts[current + 1] - 864.0)
            {
                if (++current > 11)
                {
                    current = 0;
                    // monthStarts counts from the start of a year, so the base moves on with
                    // January.
                    yearStart += year;
                }
                dayOfMonth = 0;
            }
            else
                ++dayOfMonth;
        }
    }
    else
    {
        ticks.parity = month;
        if (span > minutesSpan)
            evenTicks(ticks, std::trunc(left / day) * day, 3600.0, right, 1);
        else if (span > secondsSpan)
            evenTicks(ticks, std::trunc(left / 3600.0) * 3600.0, 60.0, right, 1);
        else
            evenTicks(ticks, std::trunc(left / 60.0) * 60.0, 1.0, right, 1);
    }
    return ticks;
}

Ticks unitTicks(double left, double right, double unitLength, const std::function<double(double)>& toShown)
{
    using namespace time_grid_detail;
    Ticks ticks;
    const double span = right - left;
    if (!std::isfinite(span) || !(span > 0.0) || !(unitLength > 0.0) || !std::isfinite(unitLength))
        return ticks;
    // At least about ten steps fit the span, then doubling thins them: a span of 100 with unit
    // length 1 goes from step 1 to 2 to 4, which leaves 25.
    double step = std::min(span / 10.0, unitLength);
    while (span / step > 30.0)
        step *= 2.0;
    const double first = std::trunc(left / step) * step;
    const double labelStart = toShown(first);
    // Adding converted steps matches toShown at the later ticks only if it is a pure factor
    // without an offset.
    const double labelStep = toShown(step);
    for (std::size_t k = 0; k < tickLimit; ++k)
    {
        const double tick = first + static_cast<double>(k) * step;
        if (!(tick < right))
            break;
        wchar_t text[64];
        std::swprintf(text, 64, L"%.2f", labelStart + static_cast<double>(k) * labelStep);
        ticks.positions.push_back(tick);
        ticks.labels.push_back(text);
    }
    if (!ticks.positions.empty())
        ticks.parity = static_cast<int>(std::trunc(first / step));
    return ticks;
}

std::vector<bool> labelledRows(const std::vector<int>& rows)
{
    std::vector<bool> labelled;
    std::vector<int> written;
    labelled.reserve(rows.size());
    for (const int row : rows)
    {
        // Only written labels block others: of rows 100, 108 and 115, the last is labelled because
        // 108 was left out.
        const bool near = std::any_of(written.begin(), written.end(),
                                      [row](int other) { return row - 10 <= other && other <= row + 10; });
        labelled.push_back(!near);
        if (!near)
            written.push_back(row);
    }
    return labelled;
}

std::wstring valueLabel(double shownValue)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%.1f", shownValue);
    return text;
}

int labelLeft(int tick, int textWidth, int width)
{
    // The outer max wins, so a text wider than the canvas starts at 0 and is cut on the right.
    return std::max(0, std::min(tick, width - textWidth));
}

} // namespace TorviKastelworksWidgets::curve_grid
