#pragma once

// The bounding box of the points of a range, for sizing a quadtree over them.

#include <algorithm>
#include <limits>

namespace ci::geometry
{

// False for an empty range (lo and hi untouched). position(element) gives a
// point with x and y.
template <class It, class Position, class V>
bool pointExtents(It first, It last, Position position, V& lo, V& hi)
{
    if (first == last)
        return false;
    using T = decltype(lo.x);
    V low{std::numeric_limits<T>::max(), std::numeric_limits<T>::max()};
    V high{std::numeric_limits<T>::lowest(), std::numeric_limits<T>::lowest()};
    for (; first != last; ++first)
    {
        const auto& p = position(*first);
        low.x = std::min(low.x, p.x);
        low.y = std::min(low.y, p.y);
        high.x = std::max(high.x, p.x);
        high.y = std::max(high.y, p.y);
    }
    lo = low;
    hi = high;
    return true;
}

} // namespace ci::geometry
