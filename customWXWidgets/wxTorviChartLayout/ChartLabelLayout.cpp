#include "wxTorviChartLayout/ChartLabelLayout.h"

#include <algorithm>
#include <numeric>

namespace TorviKastelworksWidgets
{

bool ChartBox::overlaps(const ChartBox& other) const
{
    if (width <= 0 || height <= 0 || other.width <= 0 || other.height <= 0)
        return false;
    return x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom();
}

bool ChartBox::inside(const ChartBox& frame) const
{
    return x >= frame.x && y >= frame.y && right() <= frame.right() && bottom() <= frame.bottom();
}

namespace
{

ChartBox intersection(const ChartBox& a, const ChartBox& b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.right(), b.right());
    const int bottom = std::min(a.bottom(), b.bottom());
    return ChartBox{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

} // namespace

std::vector<ChartLabelPlacement> placeChartLabels(const std::vector<ChartLabelRequest>& requests,
                                                  const ChartBox& frame, const std::vector<ChartBox>& taken)
{
    std::vector<std::size_t> order(requests.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b)
                     { return requests[a].importance > requests[b].importance; });

    std::vector<ChartBox> occupied = taken;
    std::vector<ChartLabelPlacement> placements(requests.size());
    for (const std::size_t index : order)
    {
        const ChartLabelRequest& request = requests[index];
        const ChartBox own = request.within ? intersection(frame, *request.within) : frame;
        const std::vector<ChartBox>& places = request.places;
        for (std::size_t p = 0; p < places.size(); ++p)
        {
            ChartBox box = places[p];
            // A place that reaches past a side is moved along its row into the frame.
            if (box.width <= own.width)
                box.x = std::clamp(box.x, own.x, own.right() - box.width);
            if (!box.inside(own))
                continue;
            if (std::any_of(occupied.begin(), occupied.end(),
                            [&](const ChartBox& other) { return box.overlaps(other); }))
                continue;
            placements[index].place = static_cast<int>(p);
            placements[index].box = box;
            occupied.push_back(box);
            break;
        }
    }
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
