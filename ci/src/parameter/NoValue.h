#pragma once

// The mark of "no value" in the program's numbers: plus or minus the largest
// finite value of the stored type (for int the negative of the largest, not
// the smallest), and NaN for floating types. An analysis that measured nothing
// leaves its extremes at the mark (the minimum temperature of a boundary with
// no length stays at the largest double); the panels, grids and reports show
// such a value as "-" and the runner's JSON writes null.

#include <cmath>
#include <limits>
#include <type_traits>

namespace ci
{

// The mark itself, for a value that was not measured.
template <class T> constexpr T noValue()
{
    return std::numeric_limits<T>::max();
}

template <class T> bool isNoValue(T value)
{
    static_assert(std::is_signed_v<T>, "the mark is the negative of the largest value too");
    if constexpr (std::is_floating_point_v<T>)
        if (std::isnan(value))
            return true;
    return value == std::numeric_limits<T>::max() || value == -std::numeric_limits<T>::max();
}

} // namespace ci
