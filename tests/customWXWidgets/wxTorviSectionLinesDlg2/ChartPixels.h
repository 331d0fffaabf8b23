#pragma once

// Structure checks of a drawn chart against what the recording surface
// predicts for the same record and rectangle (measured in the font the chart
// is drawn in): margins, plot area, bands, curve pixels near their predicted
// rows, and ink in every predicted text's box. Never a whole-image comparison.

#include "RecordingSurface.h"

#include <wx/image.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace section_lines_test
{

using PixelTest = std::function<bool(unsigned char r, unsigned char g, unsigned char b)>;

inline bool reddish(unsigned char r, unsigned char g, unsigned char b)
{
    return r > 150 && r > g + 80 && r > b + 80;
}
inline bool greenish(unsigned char r, unsigned char g, unsigned char b)
{
    return g > 150 && g > r + 80 && g > b + 80;
}
inline bool bluish(unsigned char r, unsigned char g, unsigned char b)
{
    return b > 150 && b > r + 80 && b > g + 80;
}

inline bool pixelIs(const wxImage& image, int x, int y, const ChartColour& colour, int tolerance = 2)
{
    return std::abs(image.GetRed(x, y) - colour.red) <= tolerance &&
           std::abs(image.GetGreen(x, y) - colour.green) <= tolerance &&
           std::abs(image.GetBlue(x, y) - colour.blue) <= tolerance;
}

inline bool darkPixel(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 110;
}

// The black texts of the recording that show no ink inside their predicted
// boxes in the image: each a message, empty when every text is where predicted.
inline std::vector<std::string> missingTextInk(const wxImage& image, const RecordingSurface& recording)
{
    std::vector<std::string> failures;
    for (const RecordedText& text : recording.texts)
    {
        if (text.colour != TorviKastelworksWidgets::chart_colours::black || text.text.empty())
            continue;
        const auto box = recording.boxOf(text);
        bool inked = false;
        for (int y = std::max(0, box.y); y < std::min(image.GetHeight(), box.bottom()) && !inked; ++y)
            for (int x = std::max(0, box.x); x < std::min(image.GetWidth(), box.right()) && !inked; ++x)
                inked = darkPixel(image, x, y);
        if (!inked)
            failures.push_back("no ink of \"" + wxString(text.text).utf8_string() + "\" at (" +
                               std::to_string(box.x) + ", " + std::to_string(box.y) + ")");
    }
    return failures;
}

// Failures found: each line one message; empty when the structure holds.
inline std::vector<std::string> checkStructure(const wxImage& image, const RecordingSurface& recording, int h)
{
    std::vector<std::string> failures;
    const auto fail = [&](const std::string& what, int x, int y)
    { failures.push_back(what + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")"); };
    const auto plot = recording.plotArea();
    if (!plot)
        return {"no plot area predicted"};
    const wxRect graph(plot->x, plot->y, plot->width, plot->height);

    // The 10-pixel margin is white all round.
    for (int x = 0; x < image.GetWidth(); x += 25)
        for (int y : {2, 7, image.GetHeight() - 8, image.GetHeight() - 3})
            if (!pixelIs(image, x, y, TorviKastelworksWidgets::chart_colours::white, 0))
                fail("margin not white", x, y);
    for (int y = 0; y < image.GetHeight(); y += 25)
        for (int x : {2, 7, image.GetWidth() - 8, image.GetWidth() - 3})
            if (!pixelIs(image, x, y, TorviKastelworksWidgets::chart_colours::white, 0))
                fail("margin not white", x, y);

    // The plot area above the bands.
    for (int x : {graph.x + 3, graph.x + graph.width / 2, graph.x + graph.width - 4})
        if (!pixelIs(image, x, graph.y + 3, TorviKastelworksWidgets::chart_colours::plot))
            fail("plot area not (220, 220, 220)", x, graph.y + 3);

    // Each band's colour fills most of its centre column.
    for (const auto& band : recording.rectangles)
    {
        if (band.y != graph.y + 3 * h || band.height != graph.height - 6 * h - 1)
            continue;
        const int cx = band.x + band.width / 2;
        int matching = 0, rows = 0;
        for (int y = band.y + 2; y < band.y + band.height - 2; ++y, ++rows)
            matching += pixelIs(image, cx, y, band.brush) ? 1 : 0;
        if (matching * 2 < rows)
            fail("band colour missing from its centre column", cx, band.y);
    }

    // Curve pixels within two rows of the recorded segments, a quarter of the way
    // along each (half way is the band's centre column, where its name stands).
    const auto curve = [&](const ChartColour& pen, bool (*test)(unsigned char, unsigned char, unsigned char),
                           const char* name)
    {
        for (std::size_t i = 0; i < recording.lines.size(); ++i)
        {
            const RecordedLine& line = recording.lines[i];
            if (line.pen != pen || std::abs(line.x1 - line.x0) < 6)
                continue;
            // A segment that a later one of another colour covers (a saturated
            // partial pressure over the saturation curve) is not visible.
            bool covered = false;
            for (std::size_t j = i + 1; j < recording.lines.size() && !covered; ++j)
            {
                const RecordedLine& later = recording.lines[j];
                covered = later.pen != pen && later.x0 == line.x0 && later.y0 == line.y0 &&
                          later.x1 == line.x1 && later.y1 == line.y1;
            }
            if (covered)
                continue;
            const int x = line.x0 + (line.x1 - line.x0) / 4;
            const double y = line.y0 + double(line.y1 - line.y0) * (x - line.x0) / double(line.x1 - line.x0);
            bool found = false;
            for (int dy = -2; dy <= 2 && !found; ++dy)
            {
                const int row = static_cast<int>(std::lround(y)) + dy;
                found = row >= 0 && row < image.GetHeight() &&
                        test(image.GetRed(x, row), image.GetGreen(x, row), image.GetBlue(x, row));
            }
            if (!found)
                fail(std::string("no ") + name + " pixel near the predicted row", x, static_cast<int>(y));
        }
    };
    curve(TorviKastelworksWidgets::chart_colours::red, &reddish, "red");
    curve(TorviKastelworksWidgets::chart_colours::green, &greenish, "green");
    curve(TorviKastelworksWidgets::chart_colours::blue, &bluish, "blue");

    for (const std::string& missing : missingTextInk(image, recording))
        failures.push_back(missing);
    return failures;
}

inline int nonWhitePixels(const wxImage& image)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!pixelIs(image, x, y, TorviKastelworksWidgets::chart_colours::white, 0))
                ++count;
    return count;
}

} // namespace section_lines_test
