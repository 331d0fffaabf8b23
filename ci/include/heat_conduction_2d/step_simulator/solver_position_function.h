#pragma once

#include <boost/function.hpp>

#include <utility>

namespace ci::heat_conduction_2d
{

// A material or boundary property as a function of the position inside one
// element (area coordinates of a triangle, xi of a segment). Each call asks the
// held function and returns its answer; nothing is kept, so one element may be
// evaluated from several threads at once when the held function allows it.
// Calling an empty function throws boost::bad_function_call.
template <class Shape, class T> struct solver_position_function
{
    using domain_type = typename Shape::domain_type;
    using function_type = boost::function<T(const domain_type&)>;

    solver_position_function() = default;
    solver_position_function(function_type f) : function(std::move(f)) {} // NOLINT: wraps its function

    // GCC copies a small aggregate returned in registers (a pair of doubles)
    // through the stack with one vector load that cannot take the two scalar
    // stores before it: a store-forwarding stall on every evaluation, which
    // cost the assembly about a third of its time. Without the straight-line
    // vectoriser here the result is passed on as it comes.
#if defined(__GNUC__) && !defined(__clang__)
    __attribute__((optimize("no-tree-slp-vectorize")))
#endif
    T operator()(const domain_type& p) const
    {
        return function(p);
    }

    function_type function;
};

} // namespace ci::heat_conduction_2d
