#include "ConstructionDetail.h"

#include <algorithm>
#include <map>
#include <utility>

namespace triangle_bench
{
namespace
{

bool inAirCell(double x, double y)
{
    const double columns[3][2] = {{0.05, 0.09}, {0.145, 0.185}, {0.24, 0.28}};
    for (const auto& column : columns)
        if (x > column[0] && x < column[1])
            for (int row = 0; row < 5; ++row)
            {
                const double below = 0.2 + 0.2 * row;
                const double above = 1.7 + 0.2 * row;
                if ((y > below && y < below + 0.1) || (y > above && y < above + 0.1))
                    return true;
            }
    return false;
}

} // namespace

DetailMaterial wallFloorJunctionMaterialAt(double x, double y)
{
    if (y < 0.0 || y > 3.0 || x < -2.5 || x > 0.425)
        return DetailMaterial::Outside;
    if (x < 0.0)
    {
        if (y > 1.285 && y < 1.3)
            return DetailMaterial::Plaster;
        if (y > 1.3 && y < 1.5)
            return DetailMaterial::Concrete;
        if (y > 1.5 && y < 1.52)
            return DetailMaterial::ImpactInsulation;
        if (y > 1.52 && y < 1.521)
            return DetailMaterial::Membrane;
        if (y > 1.521 && y < 1.571)
            return DetailMaterial::Screed;
        return DetailMaterial::Outside;
    }
    if (x < 0.315 && y > 1.3 && y < 1.5)
        return DetailMaterial::Concrete;
    if (x < 0.015)
        return DetailMaterial::Plaster;
    if (x < 0.315)
        return inAirCell(x, y) ? DetailMaterial::Air : DetailMaterial::Masonry;
    if (x < 0.415)
        return DetailMaterial::Insulation;
    return DetailMaterial::Render;
}

ConstructionDetail wallFloorJunction()
{
    std::vector<double> xs = {-2.5, 0.0, 0.015, 0.05, 0.09, 0.145, 0.185, 0.24, 0.28, 0.315, 0.415, 0.425};
    std::vector<double> ys = {0.0, 1.285, 1.3, 1.5, 1.52, 1.521, 1.571, 3.0};
    for (int row = 0; row < 5; ++row)
        for (const double y : {0.2 + 0.2 * row, 0.3 + 0.2 * row, 1.7 + 0.2 * row, 1.8 + 0.2 * row})
            ys.push_back(y);
    std::sort(ys.begin(), ys.end());

    ConstructionDetail detail;
    std::map<std::pair<int, int>, int> pointOf;
    const auto point = [&](int i, int j)
    {
        const auto found = pointOf.find({i, j});
        if (found != pointOf.end())
            return found->second;
        const int index = static_cast<int>(detail.points.size() / 2);
        detail.points.push_back(xs[i]);
        detail.points.push_back(ys[j]);
        pointOf.emplace(std::make_pair(i, j), index);
        return index;
    };
    const int columns = static_cast<int>(xs.size());
    const int rows = static_cast<int>(ys.size());
    // Cell (i, j) spans xs[i]..xs[i + 1], ys[j]..ys[j + 1]; cells beyond the grid are outside.
    const auto cell = [&](int i, int j)
    {
        if (i < 0 || j < 0 || i + 1 >= columns || j + 1 >= rows)
            return DetailMaterial::Outside;
        return wallFloorJunctionMaterialAt(0.5 * (xs[i] + xs[i + 1]), 0.5 * (ys[j] + ys[j + 1]));
    };
    const auto addSegment = [&](int a, int b)
    {
        detail.segments.push_back(a);
        detail.segments.push_back(b);
        detail.segmentMarkers.push_back(static_cast<int>(detail.segmentMarkers.size()) + 1);
    };
    for (int i = -1; i < columns; ++i)
        for (int j = -1; j < rows; ++j)
        {
            const DetailMaterial here = cell(i, j);
            if (here == DetailMaterial::Air)
                detail.holes.insert(detail.holes.end(),
                                    {0.5 * (xs[i] + xs[i + 1]), 0.5 * (ys[j] + ys[j + 1])});
            else if (here != DetailMaterial::Outside)
                detail.area += (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
            // The edge to the right neighbour and the edge to the upper neighbour, where materials change.
            if (i + 1 < columns && j >= 0 && j + 1 < rows && here != cell(i + 1, j))
                addSegment(point(i + 1, j), point(i + 1, j + 1));
            if (j + 1 < rows && i >= 0 && i + 1 < columns && here != cell(i, j + 1))
                addSegment(point(i, j + 1), point(i + 1, j + 1));
        }
    return detail;
}

} // namespace triangle_bench
