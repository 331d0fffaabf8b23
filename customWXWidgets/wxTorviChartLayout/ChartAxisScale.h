#pragma once

// The scale of a chart axis: the range it spans for the data drawn on it and
// its labelled values at round steps. Plain functions, no drawing.

#include <string>
#include <vector>

namespace TorviKastelworksWidgets
{

struct ChartAxisScale
{
    double low = 0.0;
    double high = 1.0;
    double step = 0.0;
    int decimals = 0;          // of every tick text
    std::vector<double> ticks; // from low to high, both ends included
};

// The range an axis spans for data from `low` to `high`. A flat range (equal
// values, or a spread of at most `flatShare` of the values' magnitude, which
// is rounding noise of a constant) reaches from zero to the data, so that a
// constant is drawn flat on a scale of its own size; all zero spans -1 to 1.
// False when a bound is not finite or `low` exceeds `high`.
bool chartValueRange(double low, double high, double& rangeLow, double& rangeHigh, double flatShare = 1e-3);

// Round ticks over the range: a step of 1, 2, 2.5 or 5 times a power of ten
// giving at most `maxTicks` ticks (at least 2), the ends widened to whole
// steps. False when the range is not finite or not above zero in width.
bool niceChartScale(double low, double high, int maxTicks, ChartAxisScale& scale);

// chartValueRange, then niceChartScale: the scale a value axis shows.
bool chartValueScale(double low, double high, int maxTicks, ChartAxisScale& scale);

// The tick count that leaves at least `spacing` pixels between ticks along
// `length` pixels: between 2 and 11.
int chartTickCount(int length, int spacing);

// A tick's text with the scale's decimals, "-0" written as "0".
std::wstring chartTickText(double value, int decimals);

} // namespace TorviKastelworksWidgets
