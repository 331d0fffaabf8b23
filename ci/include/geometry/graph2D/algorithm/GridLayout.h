#pragma once

// The cell layout shared by the bucket grids of the clean-up operations: a
// uniform grid over a box, sized for about one element per cell, with every
// position outside the box (or not a number) mapped to the border cells so
// that elements and queries that moved past the first extents still meet.
//
// Cell numbers are monotonic in the coordinate (floating-point subtraction
// and division by a positive number never reverse an order), so a closed box
// query over the cells of its corners sees every element filed at a position
// inside the box.

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ci::geometry
{

template <class Vec> class GridLayout
{
public:
    GridLayout() = default;

    // `lo` and `hi` bound the elements; `count` is their number and
    // `minCell` the smallest useful cell size (a query's reach).
    GridLayout(const Vec& lo, const Vec& hi, std::size_t count, double minCell) : lo_(lo)
    {
        const double width = hi.x - lo.x;
        const double height = hi.y - lo.y;
        const double n = static_cast<double>(std::max<std::size_t>(count, 1));
        double cell = std::sqrt(std::max(width * height, 0.0) / n);
        cell = std::max({cell, std::max(width, height) / (4 * n), minCell, 1e-300});
        columns_ = clampCount(width / cell);
        rows_ = clampCount(height / cell);
        cellWidth_ = width > 0 ? width / columns_ : 1;
        cellHeight_ = height > 0 ? height / rows_ : 1;
    }

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    std::size_t cellCount() const
    {
        return static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    }
    std::size_t cell(int column, int row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }
    int column(double x) const { return clampIndex(std::floor((x - lo_.x) / cellWidth_), columns_); }
    int row(double y) const { return clampIndex(std::floor((y - lo_.y) / cellHeight_), rows_); }
    // Calls f(cell) on the cells of the closed box, row by row, until f
    // returns true; whether it did.
    template <class F> bool anyCell(const Vec& min, const Vec& max, F&& f) const
    {
        const int columnFirst = column(min.x);
        const int columnLast = column(max.x);
        for (int r = row(min.y), rowLast = row(max.y); r <= rowLast; ++r)
            for (int c = columnFirst; c <= columnLast; ++c)
                if (f(cell(c, r)))
                    return true;
        return false;
    }
    // The y range of a row's band.
    double rowBottom(int row) const { return lo_.y + row * cellHeight_; }
    double rowTop(int row) const { return lo_.y + (row + 1) * cellHeight_; }

private:
    static int clampCount(double cells)
    {
        if (!(cells >= 1))
            return 1;
        return static_cast<int>(std::min(cells, 1e6));
    }
    static int clampIndex(double index, int count)
    {
        return static_cast<int>(
            std::clamp(std::isnan(index) ? 0.0 : index, 0.0, static_cast<double>(count - 1)));
    }

    Vec lo_{};
    int columns_ = 1;
    int rows_ = 1;
    double cellWidth_ = 1;
    double cellHeight_ = 1;
};

} // namespace ci::geometry
