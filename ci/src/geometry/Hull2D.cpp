#include "geometry/Hull2D.h"

#include <algorithm>
#include <cstddef>

namespace ci::geometry
{

namespace
{

// Positive when c lies left of the line from a to b. In double, so integer
// pixels far apart do not overflow (exact up to 2^26 pixels).
template <class T>
double cross(const ci::math::vec2<T>& a, const ci::math::vec2<T>& b, const ci::math::vec2<T>& c)
{
    const double abx = static_cast<double>(b.x) - static_cast<double>(a.x);
    const double aby = static_cast<double>(b.y) - static_cast<double>(a.y);
    const double acx = static_cast<double>(c.x) - static_cast<double>(a.x);
    const double acy = static_cast<double>(c.y) - static_cast<double>(a.y);
    return abx * acy - aby * acx;
}

} // namespace

template <class T>
void hull2d(const std::vector<ci::math::vec2<T>>& points, std::vector<ci::math::vec2<T>>& hull)
{
    using vec2_t = ci::math::vec2<T>;
    hull.clear();
    std::vector<vec2_t> p = points;
    std::sort(p.begin(), p.end(), point_less<T>);
    // A point given twice would otherwise end up twice where it is the only
    // one of the smallest or largest x.
    p.erase(std::unique(p.begin(), p.end(),
                        [](const vec2_t& a, const vec2_t& b) { return a.x == b.x && a.y == b.y; }),
            p.end());
    const std::size_t n = p.size();
    if (n == 0)
        return;
    if (n == 1)
    {
        hull = {p[0], p[0]};
        return;
    }
    std::size_t imin = 0;
    while (imin + 1 < n && p[imin + 1].x == p[0].x)
        ++imin;
    if (imin == n - 1)
    {
        hull.push_back(p[0]);
        if (p[imin].y != p[0].y)
            hull.push_back(p[imin]);
        hull.push_back(p[0]);
        return;
    }
    std::size_t jmax = n - 1;
    while (jmax > 0 && p[jmax - 1].x == p[n - 1].x)
        --jmax;

    // Lower chain: the points below the line from the leftmost-lowest to the
    // rightmost-lowest point.
    hull.push_back(p[0]);
    for (std::size_t i = imin + 1; i <= jmax; ++i)
    {
        if (i < jmax && cross(p[0], p[jmax], p[i]) >= 0.0)
            continue;
        while (hull.size() >= 2 && cross(hull[hull.size() - 2], hull.back(), p[i]) <= 0.0)
            hull.pop_back();
        hull.push_back(p[i]);
    }
    if (jmax != n - 1)
        hull.push_back(p[n - 1]);
    // Upper chain, back from the rightmost-highest point, which stays.
    const std::size_t start = hull.size();
    for (std::size_t i = jmax; i-- > imin;)
    {
        if (i > imin && cross(p[n - 1], p[imin], p[i]) >= 0.0)
            continue;
        while (hull.size() > start && cross(hull[hull.size() - 2], hull.back(), p[i]) <= 0.0)
            hull.pop_back();
        hull.push_back(p[i]);
    }
    if (imin != 0)
        hull.push_back(p[0]);
}

template void hull2d<double>(const std::vector<ci::math::vec2<double>>&,
                             std::vector<ci::math::vec2<double>>&);
template void hull2d<int>(const std::vector<ci::math::vec2<int>>&, std::vector<ci::math::vec2<int>>&);

} // namespace ci::geometry
