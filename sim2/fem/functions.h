#pragma once

namespace sim::fem
{

// A property that does not vary over the element: calling it at any point
// gives the held value.
template <class T>
struct constant_function
{
    constant_function() = default;
    constant_function(const T& v) : value(v) {} // NOLINT: a value stands for its constant function

    template <class Point>
    const T& operator()(const Point&) const
    {
        return value;
    }

    T value{};
};

} // namespace sim::fem
