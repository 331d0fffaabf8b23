#pragma once

// The colour ramps of the result views by their definition (blue at 0, red at
// 1 for temperatures; red at 0.8, magenta at 1 for flows), and the check of a
// drawn temperature map against the legend beside it: each sampled point of
// the field must show the ramp's colour at the point's place between the
// legend's ends, so a part of the field beyond the ends of the scale shows up
// as an end colour where the ramp has another.

#include "SimulationGradientBitmap.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace Veltrin::test
{

struct Rgb
{
    double r, g, b;
};
struct Knot
{
    double t;
    Rgb colour;
};

// In 0..255.
inline std::vector<Knot> temperatureRamp()
{
    return {{0, {0, 0, 255}},        {0.25, {0, 255, 255}}, {0.42, {0, 255, 127.5}}, {0.5, {0, 255, 0}},
            {0.58, {127.5, 255, 0}}, {0.75, {255, 255, 0}}, {1, {255, 0, 0}}};
}
inline std::vector<Knot> flowRamp()
{
    return {{0, {0, 0, 255}},     {0.2, {0, 255, 255}}, {0.4, {0, 255, 0}},
            {0.6, {255, 255, 0}}, {0.8, {255, 0, 0}},   {1, {255, 0, 255}}};
}
// The ramp at t, held at its ends outside 0..1.
inline Rgb rampAt(const std::vector<Knot>& ramp, double t)
{
    if (t <= ramp.front().t)
        return ramp.front().colour;
    for (std::size_t i = 1; i < ramp.size(); ++i)
        if (t <= ramp[i].t)
        {
            const Knot& a = ramp[i - 1];
            const Knot& b = ramp[i];
            const double u = (t - a.t) / (b.t - a.t);
            return {a.colour.r + u * (b.colour.r - a.colour.r), a.colour.g + u * (b.colour.g - a.colour.g),
                    a.colour.b + u * (b.colour.b - a.colour.b)};
        }
    return ramp.back().colour;
}

// A point of the field: where the canvas draws it, its temperature and the
// lowest and highest temperature a pixel to either side (where the field is
// steep, the rounding of the point's pixel moves the colour along the ramp).
struct FieldSample
{
    wxPoint pixel;
    double temperature;
    double lowest;
    double highest;
};

struct FieldAgainstLegend
{
    // Samples inside the picture.
    int compared = 0;
    // Samples whose colour is not the ramp's at their place on the legend.
    int offRamp = 0;
    // Samples of the field beyond `stale` (the range an out-of-date legend shows), away from the
    // field's own extremes by a twentieth of its range, that are drawn in the colour of an end of the
    // ramp: a field cut to the ends of a scale it does not fit.
    int clipped = 0;
    std::string firstOffRamp;
};

struct Range
{
    double low;
    double high;
};

// The legend's ends as numbers, as the user reads them; NaN where an end shows none ("-").
inline Range legendRange(const SimulationGradientBitmap& legend)
{
    Range range{std::nan(""), std::nan("")};
    legend.getMinText().ToCDouble(&range.low);
    legend.getMaxText().ToCDouble(&range.high);
    return range;
}

inline int colourDistance(const Rgb& a, int r, int g, int b)
{
    return static_cast<int>(std::lround(std::max({std::abs(a.r - r), std::abs(a.g - g), std::abs(a.b - b)})));
}

// The samples' pixels of `image` against the legend's ends `legend`.
inline FieldAgainstLegend compareWithLegend(const wxImage& image, const std::vector<FieldSample>& samples,
                                            const Range& legend, const Range& stale, int tolerance)
{
    FieldAgainstLegend out;
    const std::vector<Knot> ramp = temperatureRamp();
    double lowest = HUGE_VAL;
    double highest = -HUGE_VAL;
    for (const FieldSample& sample : samples)
    {
        lowest = std::min(lowest, sample.temperature);
        highest = std::max(highest, sample.temperature);
    }
    const double margin = 0.05 * (highest - lowest);
    for (const FieldSample& sample : samples)
    {
        const wxPoint& p = sample.pixel;
        if (!image.IsOk() || p.x < 0 || p.y < 0 || p.x >= image.GetWidth() || p.y >= image.GetHeight())
            continue;
        ++out.compared;
        const int r = image.GetRed(p.x, p.y), g = image.GetGreen(p.x, p.y), b = image.GetBlue(p.x, p.y);
        const auto place = [&legend](double temperature)
        { return legend.high > legend.low ? (temperature - legend.low) / (legend.high - legend.low) : 0.0; };
        const Rgb expected = rampAt(ramp, place(sample.temperature));
        const double from = place(std::min(sample.lowest, sample.temperature));
        const double to = place(std::max(sample.highest, sample.temperature));
        int nearest = colourDistance(expected, r, g, b);
        for (int k = 0; k <= 20; ++k)
            nearest = std::min(nearest, colourDistance(rampAt(ramp, from + k * (to - from) / 20), r, g, b));
        if (nearest > tolerance && out.offRamp++ == 0)
        {
            std::ostringstream text;
            text << sample.temperature << " °C at (" << p.x << ", " << p.y << ") drawn (" << r << ", " << g
                 << ", " << b << "); the legend's " << legend.low << " to " << legend.high << " gives ("
                 << expected.r << ", " << expected.g << ", " << expected.b << ")";
            out.firstOffRamp = text.str();
        }
        const double T = sample.temperature;
        const bool beyond = T < stale.low || T > stale.high;
        const bool inner = T > lowest + margin && T < highest - margin;
        if (beyond && inner &&
            (colourDistance(ramp.front().colour, r, g, b) <= tolerance ||
             colourDistance(ramp.back().colour, r, g, b) <= tolerance))
            ++out.clipped;
    }
    return out;
}

} // namespace Veltrin::test
