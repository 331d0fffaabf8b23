#pragma once

namespace ci::geometry::detail
{

// Lets the graph algorithms take ranges of elements or of pointers to elements.
template <class X> const X& referenceOf(const X& x)
{
    return x;
}

template <class X> const X& referenceOf(X* const& x)
{
    return *x;
}

} // namespace ci::geometry::detail
