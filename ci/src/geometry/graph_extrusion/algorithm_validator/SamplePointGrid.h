#pragma once

// A flat uniform grid over the sample points of the boundary copy: the
// points are kept by cell in one array, so a mesh of a million triangles
// costs two arrays instead of a hash entry per point. A box query answers
// every point whose coordinates all lie in the closed box, exactly the set a
// point octree that accepted every point would answer (in another order).

#include "math/Vec3KDTreeWrapper.h"
#include "math/vec3.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <list>
#include <vector>

namespace ci::geometry
{

class SamplePointGrid
{
public:
    using Point = ci::math::Vec3KDTreeWrapper<double>;
    using Vec3 = ci::math::vec3<double>;

    // Takes over the points (all coordinates finite); about two per cell.
    explicit SamplePointGrid(std::vector<Point> points)
    {
        if (points.empty())
            return;
        lo = hi = points.front().position;
        for (const Point& p : points)
        {
            lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y), std::min(lo.z, p.position.z)};
            hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y), std::max(hi.z, p.position.z)};
        }
        const Vec3 extent = hi - lo;
        const double largest = std::max({extent.x, extent.y, extent.z});
        // Cells per axis in proportion to the extent, about points / 2 cells in all.
        const double target = std::cbrt(static_cast<double>(points.size()) / 2.0);
        const auto cellsAlong = [&](double e)
        {
            if (!(largest > 0.0))
                return 1;
            return std::clamp(static_cast<int>(std::ceil(target * e / largest)), 1, 1024);
        };
        count[0] = cellsAlong(extent.x);
        count[1] = cellsAlong(extent.y);
        count[2] = cellsAlong(extent.z);
        scale[0] = extent.x > 0.0 ? count[0] / extent.x : 0.0;
        scale[1] = extent.y > 0.0 ? count[1] / extent.y : 0.0;
        scale[2] = extent.z > 0.0 ? count[2] / extent.z : 0.0;

        const std::size_t cells = static_cast<std::size_t>(count[0]) * count[1] * count[2];
        first.assign(cells + 1, 0);
        std::vector<std::size_t> cellOf(points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const Vec3& p = points[i].position;
            cellOf[i] = cellIndex(cellAlong(0, p.x), cellAlong(1, p.y), cellAlong(2, p.z));
            ++first[cellOf[i] + 1];
        }
        for (std::size_t c = 0; c < cells; ++c)
            first[c + 1] += first[c];
        stored.resize(points.size());
        std::vector<std::size_t> next(first.begin(), first.end() - 1);
        for (std::size_t i = 0; i < points.size(); ++i)
            stored[next[cellOf[i]]++] = points[i];
    }

    bool empty() const { return stored.empty(); }

    // Appends the points in the closed box [min, max].
    void findElements(const Vec3& min, const Vec3& max, std::list<Point*>& out) const
    {
        if (stored.empty() || !(min.x <= max.x && min.y <= max.y && min.z <= max.z))
            return;
        const int x0 = cellAlong(0, min.x), x1 = cellAlong(0, max.x);
        const int y0 = cellAlong(1, min.y), y1 = cellAlong(1, max.y);
        const int z0 = cellAlong(2, min.z), z1 = cellAlong(2, max.z);
        for (int z = z0; z <= z1; ++z)
            for (int y = y0; y <= y1; ++y)
            {
                const std::size_t begin = first[cellIndex(x0, y, z)];
                const std::size_t end = first[cellIndex(x1, y, z) + 1];
                for (std::size_t i = begin; i < end; ++i)
                    if (kdtreeContained(stored[i], min, max))
                        out.push_back(const_cast<Point*>(&stored[i]));
            }
    }

private:
    // Monotone in v, so a point in a closed box lies in the cells between
    // those of the box's corners.
    int cellAlong(int axis, double v) const
    {
        const double origin = axis == 0 ? lo.x : axis == 1 ? lo.y : lo.z;
        const double c = std::floor((v - origin) * scale[axis]);
        if (!(c > 0.0))
            return 0;
        return c >= count[axis] - 1 ? count[axis] - 1 : static_cast<int>(c);
    }
    std::size_t cellIndex(int x, int y, int z) const
    {
        return (static_cast<std::size_t>(z) * count[1] + static_cast<std::size_t>(y)) * count[0] +
               static_cast<std::size_t>(x);
    }

    Vec3 lo{};
    Vec3 hi{};
    int count[3] = {1, 1, 1};
    double scale[3] = {0.0, 0.0, 0.0};
    // Cell c holds stored[first[c], first[c + 1]); cells run x fastest.
    std::vector<std::size_t> first;
    std::vector<Point> stored;
};

} // namespace ci::geometry
