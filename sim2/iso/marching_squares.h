#pragma once

// Isolines of a sampled scalar field on a regular grid (marching squares).
//
// The field is sampled on an nx × ny grid spanning the box p0 .. p1; every cell whose four samples
// straddle a level gives one or two straight segments, their ends interpolated linearly on the cell
// edges. A corner equal to the level counts as not below it, so every crossing edge joins a corner
// below and one not below and the interpolation never divides by zero. The two saddle cases are always
// paired the same way (no centre sample), and a cell with a corner at the largest double (a point
// without a value) gives nothing.
//
// The grid is sampled and scanned row by row, keeping two rows of samples: a grid of hundreds of
// millions of samples needs no more memory than two of its rows. Sample coordinates are accumulated
// by repeated addition (x += dx, y += dy), the segments of a level come in cell order (rows bottom up,
// columns left to right), so the same box and counts give the same segments bit for bit.

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace sim::iso
{

// V: the value type; P: a point with members x and y and a constructor P(x, y); F: callable as
// V f(const P&).
template <class V, class P, class F> class marching_squares
{
public:
    using segment_t = std::pair<P, P>;
    using segments_t = std::vector<std::vector<segment_t>>;

    // Samples f on the grid and appends the segments of level k to out[k]. out is resized to the
    // number of levels first (existing entries stay, surplus ones are dropped). nx or ny below 2 gives
    // no cells and f is not called.
    void doit(const P& p0, const P& p1, int nx, int ny, const F& f, const std::vector<V>& levels,
              segments_t& out) const
    {
        const V dx = nx > 0 ? (p1.x - p0.x) / static_cast<V>(nx - 1) : V(0);
        const V dy = ny > 0 ? (p1.y - p0.y) / static_cast<V>(ny - 1) : V(0);
        out.resize(levels.size());
        if (nx < 2 || ny < 2)
            return;

        const auto columns = static_cast<std::size_t>(nx);
        std::vector<V> lower(columns);
        std::vector<V> upper(columns);
        V y = p0.y;
        sampleRow(p0.x, y, dx, f, lower);
        for (int j = 0; j + 1 < ny; ++j)
        {
            const V rowY = y;
            y += dy;
            sampleRow(p0.x, y, dx, f, upper);
            scanRow(p0.x, rowY, dx, dy, lower, upper, levels, out);
            lower.swap(upper);
        }
    }

private:
    static constexpr V kNoValue = std::numeric_limits<V>::max();

    static void sampleRow(V x0, V y, V dx, const F& f, std::vector<V>& row)
    {
        V x = x0;
        for (V& value : row)
        {
            value = f(P(x, y));
            x += dx;
        }
    }

    static void scanRow(V x0, V y, V dx, V dy, const std::vector<V>& lower, const std::vector<V>& upper,
                        const std::vector<V>& levels, segments_t& out)
    {
        V x = x0;
        for (std::size_t i = 0; i + 1 < lower.size(); ++i, x += dx)
        {
            const V bl = lower[i];
            const V br = lower[i + 1];
            const V tl = upper[i];
            const V tr = upper[i + 1];
            if (bl == kNoValue || br == kNoValue || tl == kNoValue || tr == kNoValue)
                continue;
            for (std::size_t k = 0; k < levels.size(); ++k)
                addCell(x, y, dx, dy, bl, br, tl, tr, levels[k], out[k]);
        }
    }

    static void addCell(V x, V y, V dx, V dy, V bl, V br, V tl, V tr, V level, std::vector<segment_t>& out)
    {
        const int index =
            (tl < level ? 1 : 0) + (tr < level ? 2 : 0) + (br < level ? 4 : 0) + (bl < level ? 8 : 0);
        if (index == 0 || index == 15)
            return;
        const auto left = [&] { return P(x, y + dy * (level - bl) / (tl - bl)); };
        const auto bottom = [&] { return P(x + dx * (level - bl) / (br - bl), y); };
        const auto top = [&] { return P(x + dx * (level - tl) / (tr - tl), y + dy); };
        const auto right = [&] { return P(x + dx, y + dy * (level - br) / (tr - br)); };
        switch (index)
        {
        case 1:
        case 14:
            out.emplace_back(left(), top());
            break;
        case 2:
            out.emplace_back(right(), top());
            break;
        case 3:
        case 12:
            out.emplace_back(left(), right());
            break;
        case 4:
        case 11:
            out.emplace_back(bottom(), right());
            break;
        case 5:
            out.emplace_back(left(), bottom());
            out.emplace_back(top(), right());
            break;
        case 6:
        case 9:
            out.emplace_back(bottom(), top());
            break;
        case 7:
        case 8:
            out.emplace_back(left(), bottom());
            break;
        case 10:
            out.emplace_back(left(), top());
            out.emplace_back(bottom(), right());
            break;
        case 13:
            out.emplace_back(top(), right());
            break;
        default:
            break;
        }
    }
};

} // namespace sim::iso
