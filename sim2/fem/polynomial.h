#pragma once

#include <boost/array.hpp>

#include <cstddef>

namespace sim::fem
{

// A polynomial of degree D (0, 1 or 2) in two coordinates, its coefficients in
// the order 1, x, y, x^2, x y, y^2. The coordinates are measured from `origin`
// in units of `scale`; the defaults (0, 0) and 1 give the mesh's own
// coordinates. A fit over a small patch far from the origin keeps its normal
// equations well conditioned only in coordinates of the patch's own size, so
// the error estimator's smoothed gradients carry their patch's centre and size.
template <class T, class V, unsigned D> struct polynomial
{
    static_assert(D <= 2, "polynomials of degree 0, 1 or 2");
    static constexpr unsigned degree = D;
    static constexpr unsigned size = (D + 1) * (D + 2) / 2;

    // The monomials of degree up to D at (u, v), in coefficient order.
    static void basis(T u, T v, T* out)
    {
        out[0] = T(1);
        if constexpr (D >= 1)
        {
            out[1] = u;
            out[2] = v;
        }
        if constexpr (D >= 2)
        {
            out[3] = u * u;
            out[4] = u * v;
            out[5] = v * v;
        }
    }

    // The local coordinates (u, v) of a point.
    void local(const V& x, T& u, T& v) const
    {
        u = (x[0] - origin[0]) / scale;
        v = (x[1] - origin[1]) / scale;
    }

    T operator()(const V& x) const
    {
        T u, v;
        local(x, u, v);
        T phi[size];
        basis(u, v, phi);
        T sum = T(0);
        for (unsigned k = 0; k < size; ++k)
            sum += coefficients[k] * phi[k];
        return sum;
    }

    boost::array<T, size> coefficients{};
    V origin{};
    T scale = T(1);
};

// N polynomials of one element as a vector field over the element, evaluated at
// area coordinates L: the polynomials at X = L0 P0 + L1 P1 + L2 P2, P0, P1, P2
// being the element's corners (straight-sided triangles, also with 6 nodes).
// Holds the element and the polynomials by reference: it lives for one element
// evaluation.
template <class Element, class Polynomial, unsigned N> class element_polynomial_vector_function
{
public:
    using point_type = typename Element::point_type;
    using polynomials_type = boost::array<Polynomial, N>;

    element_polynomial_vector_function(const Element& element, const polynomials_type& polynomials)
        : m_element(&element), m_polynomials(&polynomials)
    {
    }

    template <class L> point_type operator()(const L& l) const
    {
        const auto& s = m_element->shape;
        const point_type& p0 = s.point(0);
        const point_type& p1 = s.point(1);
        const point_type& p2 = s.point(2);
        point_type x;
        x[0] = l[0] * p0[0] + l[1] * p1[0] + l[2] * p2[0];
        x[1] = l[0] * p0[1] + l[1] * p1[1] + l[2] * p2[1];
        point_type value;
        for (unsigned k = 0; k < N; ++k)
            value[k] = (*m_polynomials)[k](x);
        return value;
    }

    const Element& element() const { return *m_element; }

private:
    const Element* m_element;
    const polynomials_type* m_polynomials;
};

} // namespace sim::fem
