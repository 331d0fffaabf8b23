#pragma once

#include <type_traits>

namespace sim::fem
{

// A property that does not vary over the element: calling it at any point
// gives the held value.
template <class T> struct constant_function
{
    constant_function() = default;
    constant_function(const T& v) : value(v) {} // NOLINT: a value stands for its constant function

    template <class Point> const T& operator()(const Point&) const { return value; }

    T value{};
};

template <class F> struct is_constant_function : std::false_type
{
};
template <class T> struct is_constant_function<constant_function<T>> : std::true_type
{
};

// Whether f is a constant function of value zero (0 or -0, not NaN).
template <class F> bool is_zero_function(const F& f)
{
    if constexpr (is_constant_function<F>::value)
        return f.value == 0;
    else
        return false;
}

} // namespace sim::fem
