#pragma once

// Where a chart's labels go so that none covers another: the label layout
// rule (ci/src/geometry/LabelBoxLayout.h) on boxes of whole pixels. Each
// label offers places in the order it prefers them (a shortened text is a
// place of its own), the labels are served by importance, and each takes the
// first of its places that lies inside the frame (moved along its row into
// the frame when it reaches past a side, never slid further, or moved along
// a line it belongs to) and covers no box taken before it; a label with no
// such place is left out. A box of no pixels covers nothing. The curves and
// axes of a chart take part as the boxes of their pixels (chartLineBoxes),
// so that no label is written across them. Plain geometry, no drawing.

#include <optional>
#include <utility>
#include <vector>

namespace TorviKastelworksWidgets
{

// A box of whole pixels: x from `x` to `x + width`, y likewise (right and
// bottom edges excluded, so boxes that only touch do not overlap).
struct ChartBox
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool overlaps(const ChartBox& other) const;
    bool inside(const ChartBox& frame) const;
};

// A straight line a label moves along, and only along, to its nearest free
// place (a layer's name up and down its band, a peak's time up and down its
// marker): the label's places stand where they are given when the line's
// point is `start` pixels from (x0, y0), and move with that point.
struct ChartLabelLine
{
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int start = 0;
};

struct ChartLabelRequest
{
    ChartLabelRequest(std::vector<ChartBox> places_ = {}, int importance_ = 0,
                      std::optional<ChartBox> within_ = std::nullopt,
                      std::optional<ChartLabelLine> line_ = std::nullopt)
        : places(std::move(places_)), importance(importance_), within(within_), line(line_)
    {
    }

    std::vector<ChartBox> places; // in the order the label prefers them
    int importance = 0;           // higher is served first; equal ones in request order
    // A frame of the label's own inside the chart's (a value label stays in
    // the plot area, off the axis values around it).
    std::optional<ChartBox> within;
    // With a line, the places move along it instead of along their rows.
    std::optional<ChartLabelLine> line;
};

// The place each request took, -1 when it is left out.
struct ChartLabelPlacement
{
    int place = -1;
    ChartBox box;

    bool shown() const { return place >= 0; }
};

// `taken` holds boxes already drawn that no label may cover (axis texts, the
// legend, buttons).
std::vector<ChartLabelPlacement> placeChartLabels(const std::vector<ChartLabelRequest>& requests,
                                                  const ChartBox& frame,
                                                  const std::vector<ChartBox>& taken = {});

// The places of a `width` x `height` text labelling the point (x, y), best
// first: centred just below it, centred just above it, right of it, left of
// it, then the four corners around it (below left and above right stay clear
// of a curve falling through the point, the other two of a rising one), then
// the same below and above it, centred and at the corners, at growing
// distances of one text height, up to `rows` rows away.
std::vector<ChartBox> chartPlacesAround(int x, int y, int width, int height, int gap = 2, int rows = 8);

// The box of a text drawn with its top-left corner at (x, y) and the extent
// `width` x `height`: the rows its glyphs take, which is the extent less the
// leading above the tallest glyphs (an eighth of the height), widened by
// `room` pixels on either side.
ChartBox chartTextBox(int x, int y, int width, int height, int room = 0);
// The same for a text drawn reading upward from (x, y), the bottom-left
// corner of its extent: its glyphs' columns, `room` pixels longer at either end.
ChartBox chartUpwardTextBox(int x, int y, int width, int height, int room = 0);
// The top of a text's extent whose box (of chartTextBox) starts at row `boxTop`.
int chartTextTop(int boxTop, int height);

// Boxes that hold every pixel of a one-pixel line from (x0, y0) to (x1, y1),
// both ends included: one box for a level or an upright line, otherwise a
// staircase of boxes at most a few pixels across, so that a sloping curve
// keeps labels off its own pixels only, not off the box around it.
std::vector<ChartBox> chartLineBoxes(int x0, int y0, int x1, int y1);

// Whether no two of the boxes overlap.
bool chartBoxesDisjoint(const std::vector<ChartBox>& boxes);

} // namespace TorviKastelworksWidgets
