#include "wxTorviConstructionMaterialsPanel/CurveGridRules.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace TorviKastelworksWidgets::curve_grid
{

Range visibleRange(const sp_editor::View& view)
{
    return {-0.5f / view.scaleX - view.offsetX, 0.5f / view.scaleX - view.offsetX,
            -0.5f / view.scaleY - view.offsetY, 0.5f / view.scaleY - view.offsetY};
}

std::vector<float> lineCoordinates(const std::vector<double>& selected, float low, float high)
{
    std::vector<float> lines;
    for (const double coordinate : selected)
        lines.push_back(float(coordinate));
    const float span = high - low;
    for (const float fraction : {0.25f, 0.5f, 0.75f})
        lines.push_back(low + fraction * span);
    return lines;
}

std::vector<bool> writtenTimeLabels(const std::vector<int>& columns, const std::vector<int>& widths)
{
    std::vector<bool> written;
    std::set<int> used;
    for (std::size_t i = 0; i < columns.size(); ++i)
    {
        const int cx = columns[i];
        const int w = i < widths.size() ? widths[i] : 0;
        const auto next = used.lower_bound(cx - 10);
        const bool overlaps = next != used.end() && cx + w >= *next;
        written.push_back(!overlaps);
        if (!overlaps)
            used.insert(cx);
    }
    return written;
}

std::vector<bool> writtenValueLabels(const std::vector<int>& rows)
{
    std::vector<bool> written;
    std::vector<int> used;
    for (const int cy : rows)
    {
        const bool near =
            std::any_of(used.begin(), used.end(), [cy](int row) { return std::abs(row - cy) <= 10; });
        written.push_back(!near);
        if (!near)
            used.push_back(cy);
    }
    return written;
}

} // namespace TorviKastelworksWidgets::curve_grid
