/*
 * Places chart labels by translating the requests into the general label layout of ci::geometry
 * and its answers back to whole pixels. The other functions produce the boxes that go in:
 * candidate places around a point, the glyph area of level and upright texts, and the pixels of a
 * line. Box tests and the layout use the same settings, a margin of 0 and coverNothing, so a check
 * made with overlaps agrees with what the layout regards as a conflict.
 */
#include "wxTorviChartLayout/ChartLabelLayout.h"

#include "geometry/LabelBoxLayout.h"

#include <algorithm>
#include <cmath>

namespace TorviKastelworksWidgets
{

namespace
{

using ci::geometry::EmptyLabelBoxes;
using ci::geometry::LabelBox;

// Whole pixels convert to double exactly, so touching edges still compare as equal.
LabelBox labelBoxOf(const ChartBox& box)
{
    return {static_cast<double>(box.x), static_cast<double>(box.y), static_cast<double>(box.width),
            static_cast<double>(box.height)};
}

// Every place, frame and taken box is of whole pixels, and so is every row
// move the rule makes.
ChartBox chartBoxOf(const LabelBox& box)
{
    return {static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
            static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height))};
}

} // namespace

bool ChartBox::overlaps(const ChartBox& other) const
{
    return ci::geometry::labelBoxesConflict(labelBoxOf(*this), labelBoxOf(other), 0.0,
                                            EmptyLabelBoxes::coverNothing);
}

bool ChartBox::inside(const ChartBox& frame) const
{
    return ci::geometry::labelBoxInside(labelBoxOf(*this), labelBoxOf(frame));
}

// Requests, labels and results share one index, so the answer for request i is at position i
// whatever order the labels were served in. The returned place is an index into that request's own
// places.
std::vector<ChartLabelPlacement> placeChartLabels(const std::vector<ChartLabelRequest>& requests,
                                                  const ChartBox& frame, const std::vector<ChartBox>& taken)
{
    std::vector<ci::geometry::LabelRequest> labels(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i)
    {
        ci::geometry::LabelRequest& label = labels[i];
        label.priority = requests[i].importance;
        for (const ChartBox& place : requests[i].places)
            label.candidates.push_back(labelBoxOf(place));
        // Without a frame of its own the label is bound by the chart's frame alone.
        if (requests[i].within)
            label.frame = labelBoxOf(*requests[i].within);
        // A label moves in one way only: along its line if it has one, otherwise along its row
        // into the frame.
        if (const std::optional<ChartLabelLine>& line = requests[i].line)
        {
            ci::geometry::LabelPath path;
            path.points = {{static_cast<double>(line->x0), static_cast<double>(line->y0)},
                           {static_cast<double>(line->x1), static_cast<double>(line->y1)}};
            path.start = static_cast<double>(line->start);
            label.path = std::move(path);
        }
        else
            label.moveRowIntoFrame = true;
    }
    std::vector<LabelBox> kept;
    kept.reserve(taken.size());
    for (const ChartBox& box : taken)
        kept.push_back(labelBoxOf(box));

    const std::vector<ci::geometry::LabelPlacement> placed =
        ci::geometry::layoutLabels(labelBoxOf(frame), labels, kept, 0.0, EmptyLabelBoxes::coverNothing);
    std::vector<ChartLabelPlacement> placements(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (placed[i].placed())
            placements[i] = {placed[i].candidate, chartBoxOf(placed[i].box)};
    return placements;
}

// Gives 8 places plus 6 for each row; zero or fewer rows leave just the 8. For the point (100,
// 50), a 40 x 16 text and a gap of 2, the first place starts at (80, 52), the one above at (80,
// 32), the one to the right at (104, 42) and the one to the left at (56, 42).
std::vector<ChartBox> chartPlacesAround(int x, int y, int width, int height, int gap, int rows)
{
    const int left = x - width / 2;
    std::vector<ChartBox> places{
        {left, y + gap, width, height},
        {left, y - gap - height, width, height},
        {x + gap + 2, y - height / 2, width, height},
        {x - gap - 2 - width, y - height / 2, width, height},
        {x - gap - width, y + gap, width, height},
        {x + gap, y - gap - height, width, height},
        {x + gap, y + gap, width, height},
        {x - gap - width, y - gap - height, width, height},
    };
    for (int k = 1; k <= rows; ++k)
    {
        // Row k starts where the row before it ends. In the example above, the first place covers
        // 52 to 68 and row 1 below starts at 68; above, row 1 starts at 16 and ends at 32.
        const int below = y + gap + k * height;
        const int above = y - gap - (k + 1) * height;
        places.push_back({left, below, width, height});
        places.push_back({left, above, width, height});
        places.push_back({x - gap - width, below, width, height});
        places.push_back({x + gap, above, width, height});
        places.push_back({x + gap, below, width, height});
        places.push_back({x - gap - width, above, width, height});
    }
    return places;
}

namespace
{

// Rows of a text's extent above its tallest glyphs.
int leadingAbove(int height)
{
    // Integer division: a height of 16 gives 2 rows, one below 8 gives none.
    return std::max(0, height / 8);
}

} // namespace

// A 30 x 16 text at (10, 20) with room 2 gives the box (8, 22) of 34 x 14. Only the sides are
// widened, not the top or bottom.
ChartBox chartTextBox(int x, int y, int width, int height, int room)
{
    const int top = leadingAbove(height);
    return ChartBox{x - room, y + top, width + 2 * room, std::max(0, height - top)};
}

ChartBox chartUpwardTextBox(int x, int y, int width, int height, int room)
{
    // Turned a quarter to the left, the extent's top edge faces left.
    const int left = leadingAbove(height);
    // The text runs up from y, so the box starts a text width higher. A 30 x 16 extent at (10,
    // 100) without room gives the box (12, 70) of 14 x 30.
    return ChartBox{x + left, y - width - room, std::max(0, height - left), width + 2 * room};
}

// Undoes the top offset of chartTextBox for the same height: box row 22 and height 16 lead back to
// 20.
int chartTextTop(int boxTop, int height)
{
    return boxTop - leadingAbove(height);
}

std::vector<ChartBox> chartLineBoxes(int x0, int y0, int x1, int y1)
{
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    const int across = std::min(std::abs(dx), std::abs(dy));
    // Level, upright and single-point lines. The 1 is added because both end pixels belong to the
    // line while a box excludes its right and bottom edge.
    if (across == 0)
        return {ChartBox{std::min(x0, x1), std::min(y0, y1), std::abs(dx) + 1, std::abs(dy) + 1}};
    // Pieces at most `step` pixels across the line's lesser direction. Each
    // box holds the pixels rounded from its piece of the exact line and one
    // more on every side, which a smoothed sloping line tints.
    constexpr int step = 3;
    // Rounded up, so that no piece exceeds the step: 10 pixels across make 4 pieces of 2.5.
    const int pieces = (across + step - 1) / step;
    std::vector<ChartBox> boxes;
    boxes.reserve(std::size_t(pieces));
    for (int k = 0; k < pieces; ++k)
    {
        const double from = static_cast<double>(k) / pieces;
        const double to = static_cast<double>(k + 1) / pieces;
        const double ax = x0 + from * dx, bx = x0 + to * dx;
        const double ay = y0 + from * dy, by = y0 + to * dy;
        // Floor and ceil, not a plain cast, so that negative coordinates also round outwards. For
        // the line (0, 0) to (40, 10), the first piece ends at (10, 2.5) and its box runs from
        // (-1, -1) to (11, 4), both included, 13 x 6 in size. Neighbouring boxes overlap, which
        // leaves no gap along the line.
        const int left = static_cast<int>(std::floor(std::min(ax, bx))) - 1;
        const int right = static_cast<int>(std::ceil(std::max(ax, bx))) + 1;
        const int top = static_cast<int>(std::floor(std::min(ay, by))) - 1;
        const int bottom = static_cast<int>(std::ceil(std::max(ay, by))) + 1;
        boxes.push_back(ChartBox{left, top, right - left + 1, bottom - top + 1});
    }
    return boxes;
}

// Compares every pair once, so the time grows with the square of the count. No box or a single one
// counts as disjoint.
bool chartBoxesDisjoint(const std::vector<ChartBox>& boxes)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].overlaps(boxes[j]))
                return false;
    return true;
}

} // namespace TorviKastelworksWidgets
