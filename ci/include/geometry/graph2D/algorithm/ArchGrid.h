#pragma once

// A uniform bucket grid over the arches of a graph, for the many box queries
// of one clean-up operation. The graph's own quadtree keeps an arch in the
// smallest cell that holds both of its ends, so on drawings whose lines run
// along round coordinates about half of the arches sit in upper cells that
// every query walks; queries then cost O(√n) each. The grid files each arch
// under the cells its segment passes, so a query touches only its own cells.
//
// Candidates are those whose current geometry meets the query box (as the
// quadtree's semi-contained query gives them), returned in arch-id order. An
// arch whose geometry changed is filed again with `refile`; entries left
// under its old cells are filtered out by the geometric test. Arch ids must
// stay fixed while the grid is in use (no arch erased or added).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ci::geometry
{

template <class Graph> class ArchGrid
{
public:
    using Arch = typename Graph::Arch;
    using vec2_t = typename Graph::vec2_t;

    ArchGrid(const Graph& graph, double margin) : margin_(margin)
    {
        const auto& arches = graph.getArches();
        stamps_.assign(arches.size(), 0);
        if (arches.empty())
            return;
        lo_ = vec2_t(arches.front()->v1.x, arches.front()->v1.y);
        hi_ = lo_;
        for (const Arch* arch : arches)
            for (const vec2_t& p : {arch->v1, arch->v2})
            {
                lo_.x = std::min(lo_.x, p.x);
                lo_.y = std::min(lo_.y, p.y);
                hi_.x = std::max(hi_.x, p.x);
                hi_.y = std::max(hi_.y, p.y);
            }
        // About one arch per cell, at most 4 cells per arch.
        const double width = hi_.x - lo_.x;
        const double height = hi_.y - lo_.y;
        const double n = static_cast<double>(arches.size());
        double cell = std::sqrt(std::max(width * height, 0.0) / n);
        cell = std::max({cell, std::max(width, height) / (4 * n), margin_, 1e-300});
        columns_ = clampCount(width / cell);
        rows_ = clampCount(height / cell);
        cellWidth_ = width > 0 ? width / columns_ : 1;
        cellHeight_ = height > 0 ? height / rows_ : 1;
        cells_.resize(static_cast<std::size_t>(columns_) * rows_);
        for (Arch* arch : arches)
            refile(arch);
    }

    // Files the arch under the cells its current segment (grown by the
    // margin) passes.
    void refile(Arch* arch)
    {
        if (cells_.empty())
            return;
        const vec2_t& a = arch->v1;
        const vec2_t& b = arch->v2;
        const int rowFirst = row(std::min(a.y, b.y) - margin_);
        const int rowLast = row(std::max(a.y, b.y) + margin_);
        for (int r = rowFirst; r <= rowLast; ++r)
        {
            // The part of the segment within this row's band, grown by the margin.
            const double bandLo = lo_.y + r * cellHeight_ - margin_;
            const double bandHi = lo_.y + (r + 1) * cellHeight_ + margin_;
            double xMin = std::min(a.x, b.x);
            double xMax = std::max(a.x, b.x);
            const double dy = b.y - a.y;
            if (std::abs(dy) > 0 && r != rowFirst && r != rowLast)
            {
                const double t0 = std::clamp((bandLo - a.y) / dy, 0.0, 1.0);
                const double t1 = std::clamp((bandHi - a.y) / dy, 0.0, 1.0);
                const double x0 = a.x + (b.x - a.x) * t0;
                const double x1 = a.x + (b.x - a.x) * t1;
                xMin = std::min(x0, x1);
                xMax = std::max(x0, x1);
            }
            const int columnFirst = column(xMin - margin_);
            const int columnLast = column(xMax + margin_);
            for (int c = columnFirst; c <= columnLast; ++c)
                cells_[static_cast<std::size_t>(r) * columns_ + c].push_back(arch);
        }
    }

    // Appends the arches whose segment meets the box, in arch-id order.
    void find(const vec2_t& min, const vec2_t& max, std::vector<Arch*>& out)
    {
        out.clear();
        if (cells_.empty())
            return;
        ++stamp_;
        const int columnFirst = column(min.x);
        const int columnLast = column(max.x);
        for (int r = row(min.y), rowLast = row(max.y); r <= rowLast; ++r)
            for (int c = columnFirst; c <= columnLast; ++c)
                for (Arch* arch : cells_[static_cast<std::size_t>(r) * columns_ + c])
                {
                    std::uint32_t& seen = stamps_[static_cast<std::size_t>(arch->getID())];
                    if (seen == stamp_)
                        continue;
                    seen = stamp_;
                    if (arch->semiContained(min, max))
                        out.push_back(arch);
                }
        std::sort(out.begin(), out.end(), [](const Arch* x, const Arch* y) { return x->getID() < y->getID(); });
    }

private:
    static int clampCount(double cells)
    {
        if (!(cells >= 1))
            return 1;
        return static_cast<int>(std::min(cells, 1e6));
    }
    // Positions outside the grid go to its border cells, so that arches and
    // queries that moved past the first extents still meet.
    int column(double x) const
    {
        const double c = std::floor((x - lo_.x) / cellWidth_);
        return static_cast<int>(std::clamp(std::isnan(c) ? 0.0 : c, 0.0, static_cast<double>(columns_ - 1)));
    }
    int row(double y) const
    {
        const double r = std::floor((y - lo_.y) / cellHeight_);
        return static_cast<int>(std::clamp(std::isnan(r) ? 0.0 : r, 0.0, static_cast<double>(rows_ - 1)));
    }

    double margin_;
    vec2_t lo_{};
    vec2_t hi_{};
    int columns_ = 0;
    int rows_ = 0;
    double cellWidth_ = 1;
    double cellHeight_ = 1;
    std::vector<std::vector<Arch*>> cells_;
    std::vector<std::uint32_t> stamps_;
    std::uint32_t stamp_ = 0;
};

} // namespace ci::geometry
