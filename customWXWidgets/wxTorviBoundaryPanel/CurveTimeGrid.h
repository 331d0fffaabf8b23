#pragma once

// The grid of the curve editor as plain functions of the visible window: the
// time unit the key fields show, the vertical ticks with their labels (month
// names, days of the month, hours, minutes or seconds on a time axis in
// seconds; numbers on any other axis) and which value lines get a label.
// Positions are computed in double; the canvas rounds them only to draw.

#include <functional>
#include <string>
#include <vector>

namespace TorviKastelworksWidgets::curve_grid
{

// The unit in which key times are shown for a visible span of seconds, with
// its factor from seconds.
struct TimeDisplay
{
    double factor = 1.0;
    std::wstring unit;
};
TimeDisplay timeDisplayFor(double span);

struct Ticks
{
    std::vector<double> positions;
    std::vector<std::wstring> labels;
    // Labels alternate between the top (p + i even) and the bottom edge.
    int parity = 0;
};

// Ticks of a time axis in seconds over [left, right). `monthStarts` holds the
// 13 month starts of a 365-day year, `monthNames` the 12 names. No ticks from
// a span of 20 years on.
Ticks timeTicks(double left, double right, const std::vector<double>& monthStarts,
                const std::vector<std::wstring>& monthNames);

// Ticks of another axis: `unitLength` is the world length of one shown unit,
// `toShown` converts a world length into the shown unit. At most 30 ticks.
Ticks unitTicks(double left, double right, double unitLength, const std::function<double(double)>& toShown);

// The left edge of a tick's label `textWidth` pixels wide on a canvas `width`
// pixels wide: at its tick, moved inside the canvas where it would reach
// beyond an edge, so that the label shows whole ("December" of a month that
// began left of the view, "January" of the next year at its right edge).
int labelLeft(int tick, int textWidth, int width);

// For value lines at the given client rows, in drawing order: whether each is
// labelled. A label is left out when one already written lies within 10 rows.
std::vector<bool> labelledRows(const std::vector<int>& rows);

// The label of one key value, "%.1f".
std::wstring valueLabel(double shownValue);

} // namespace TorviKastelworksWidgets::curve_grid
