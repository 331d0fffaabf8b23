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
        if (requests[i].within)
            label.frame = labelBoxOf(*requests[i].within);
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

std::vector<ChartBox> chartPlacesAround(int x, int y, int width, int height, int gap, int rows)
{
    const int left = x - width / 2;
    std::vector<ChartBox> places{
        {left, y + gap, width, height},
        {left, y - gap - height, width, height},
        {x + gap + 2, y - height / 2, width, height},
        {x - gap - 2 - width, y - height / 2, width, height},
    };
    for (int k = 1; k <= rows; ++k)
    {
        places.push_back({left, y + gap + k * height, width, height});
        places.push_back({left, y - gap - (k + 1) * height, width, height});
    }
    return places;
}

namespace
{

// Rows of a text's extent above its tallest glyphs.
int leadingAbove(int height)
{
    return std::max(0, height / 8);
}

} // namespace

ChartBox chartTextBox(int x, int y, int width, int height, int room)
{
    const int top = leadingAbove(height);
    return ChartBox{x - room, y + top, width + 2 * room, std::max(0, height - top)};
}

ChartBox chartUpwardTextBox(int x, int y, int width, int height, int room)
{
    // Turned a quarter to the left, the extent's top edge faces left.
    const int left = leadingAbove(height);
    return ChartBox{x + left, y - width - room, std::max(0, height - left), width + 2 * room};
}

int chartTextTop(int boxTop, int height)
{
    return boxTop - leadingAbove(height);
}

bool chartBoxesDisjoint(const std::vector<ChartBox>& boxes)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].overlaps(boxes[j]))
                return false;
    return true;
}

} // namespace TorviKastelworksWidgets
