#pragma once

// Where the generator's preview puts a detail in its window: margins, the
// rectangle the drawing is fitted into, the world extent, the dimension
// points, the scale and the offsets. Plain integer and double arithmetic
// without a window, so that every rule of the picture is checked headless.

#include "BridgeGeneratorOutput.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ci
{
class UnitsManager;
}

namespace Veltrin
{

// A rectangle in window pixels (y downwards).
struct PreviewRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
};

struct PreviewPixel
{
    int x = 0;
    int y = 0;
};

struct BridgeGeneratorPreviewLayout
{
    using Point = BridgeGeneratorOutput::Point;

    // Space the warning line takes above the drawing.
    static constexpr int warningBand = 40;
    // Below this squared diagonal a detail has no room for dimension ticks.
    static constexpr double tinyDiagonal2 = 2.220446049250313e-16;

    int marginX = 0;
    int marginY = 0;
    PreviewRect fit;
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    // Half the length of a dimension tick, in metres.
    double tick = 0.0;
    // Six points per dimension label: start tick, dimension line, end tick.
    std::vector<Point> dimensionPoints;
    double scale = 1.0;
    int offsetX = 0;
    int offsetY = 0;

    // The layout of `output` (which has lines) in a client area of
    // width x height pixels. A detail without extent in one direction is
    // scaled by the other; one without any extent at scale 1.
    static BridgeGeneratorPreviewLayout compute(const BridgeGeneratorOutput& output, int width, int height);
};

// A world length in pixels: truncated toward zero, and held well inside the
// int range (so that offsets may still be added) when the product is too
// large or not a number.
int previewPixel(double value);

// World (y upwards) to window (y downwards) with the mapping of the layout.
PreviewPixel previewWorldToScreen(const BridgeGeneratorOutput::Point& point, double scale, int offsetX, int offsetY,
                                  int clientHeight);

// Left end of the warning line: centred over the fit rectangle.
int previewWarningX(const PreviewRect& fit, int warningWidth);
// Top of the warning line.
int previewWarningY(int clientHeight);
// The "FIX" button 5 pixels right of the warning line, reaching 5 pixels
// above and below the text.
PreviewRect previewFixRect(int warningX, int warningWidth, int fixWidth, int fixHeight, int clientHeight);

// A text of the picture: where it is anchored (a label's point, a
// dimension's centre) and its measured size.
struct PreviewText
{
    PreviewPixel at;
    int width = 0;
    int height = 0;
};

struct PreviewSegment
{
    PreviewPixel a;
    PreviewPixel b;
};

// Where a text is drawn (its top-left corner), or that it is left out.
struct PreviewTextPlace
{
    bool shown = false;
    int x = 0;
    int y = 0;
};

struct PreviewTextLayout
{
    // Space kept between any two texts, and between a text and the warning line or the "FIX" button.
    static constexpr int gap = 3;

    // One entry per label of the output, then one per dimension.
    std::vector<PreviewTextPlace> labels;
    std::vector<PreviewTextPlace> dimensions;

    // The texts of a picture of width x height pixels, none over another
    // nor over the boxes of `taken` (the warning line and its button), all
    // inside the window. Labels (layer numbers and environment letters) are
    // centred on their points and go first; one that would cover an earlier
    // one slides by up to half its height, or is left out. A dimension text
    // ends at its centre, above and to the left of it, or else takes the
    // first free place of: above right, below left, below right, centred
    // above, centred below; places that cross no line of `drawing` (the
    // detail's segments, in pixels) are tried before those that do, so that
    // the text stands beside the detail rather than over its layers. Each
    // place may slide by up to half the text's height and a quarter of its
    // width; with no free place the text is left out.
    static PreviewTextLayout compute(const std::vector<PreviewText>& labels,
                                     const std::vector<PreviewText>& dimensions, int width, int height,
                                     const std::vector<PreviewRect>& taken,
                                     const std::vector<PreviewSegment>& drawing = {});
};

// True when the segment from a to b passes through the rectangle (edges
// included).
bool previewSegmentCrosses(const PreviewSegment& segment, const PreviewRect& rect);

// A dimension's text: the length (metres) in the current unit of "mm" with
// one decimal, then that unit, as "1500.0 mm".
std::wstring previewDimensionText(const ci::UnitsManager& units, double length);

// The entries of `lines` that outline area `area`: the first one and how
// many, two per corner. False when the area has no outline record or the
// record reaches past the end of `lines`.
bool previewAreaOutline(const BridgeGeneratorOutput& output, std::size_t area, std::size_t& firstLine,
                        std::size_t& lineCount);

} // namespace Veltrin
