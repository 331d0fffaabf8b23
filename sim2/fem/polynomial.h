#pragma once

#include "base/mat.h"

#include <boost/array.hpp>

#include <cstddef>

namespace sim::fem
{

// A polynomial of degree D (0, 1 or 2) in the two or three coordinates of the
// point type V, its coefficients in the order 1, x, y, x^2, x y, y^2 (plane) or
// 1, x, y, z, x^2, y^2, z^2, x y, x z, y z (space). The coordinates are measured
// from `origin` in units of `scale`; the defaults (0) and 1 give the mesh's own
// coordinates. A fit over a small patch far from the origin keeps its normal
// equations well conditioned only in coordinates of the patch's own size, so
// the error estimator's smoothed gradients carry their patch's centre and size.
template <class T, class V, unsigned D> struct polynomial
{
    static_assert(D <= 2, "polynomials of degree 0, 1 or 2");
    static constexpr unsigned dimension = V::rows;
    static_assert(dimension == 2 || dimension == 3, "polynomials in two or three coordinates");
    static constexpr unsigned degree = D;
    static constexpr unsigned size = dimension == 2 ? (D + 1) * (D + 2) / 2 : (D + 1) * (D + 2) * (D + 3) / 6;

    // The monomials of degree up to D at the local coordinates u, in
    // coefficient order.
    static void basis(const T* u, T* out)
    {
        out[0] = T(1);
        if constexpr (D >= 1)
            for (unsigned c = 0; c < dimension; ++c)
                out[1 + c] = u[c];
        if constexpr (D >= 2)
        {
            if constexpr (dimension == 2)
            {
                out[3] = u[0] * u[0];
                out[4] = u[0] * u[1];
                out[5] = u[1] * u[1];
            }
            else
            {
                out[4] = u[0] * u[0];
                out[5] = u[1] * u[1];
                out[6] = u[2] * u[2];
                out[7] = u[0] * u[1];
                out[8] = u[0] * u[2];
                out[9] = u[1] * u[2];
            }
        }
    }

    // The local coordinates of a point.
    void local(const V& x, T* u) const
    {
        for (unsigned c = 0; c < dimension; ++c)
            u[c] = (x[c] - origin[c]) / scale;
    }

    T operator()(const V& x) const
    {
        T u[dimension];
        local(x, u);
        T phi[size];
        basis(u, phi);
        T sum = T(0);
        for (unsigned k = 0; k < size; ++k)
            sum += coefficients[k] * phi[k];
        return sum;
    }

    boost::array<T, size> coefficients{};
    V origin{};
    T scale = T(1);
};

// The point at barycentric coordinates L of a straight-sided element (a
// triangle or tetrahedron, also of second order): the sum of L_k P_k over its
// corners, summed corner after corner.
template <class V, class Shape, class L> V position_at(const Shape& s, const L& l)
{
    V x;
    for (unsigned c = 0; c < V::rows; ++c)
    {
        double sum = l[0] * s.point(0)[c];
        for (unsigned k = 1; k < Shape::corner_count; ++k)
            sum += l[k] * s.point(k)[c];
        x[c] = sum;
    }
    return x;
}

// N polynomials of one element as a vector field over the element, evaluated at
// barycentric coordinates L: the polynomials at X = sum of L_k P_k over the
// element's corners P_k (straight-sided triangles and tetrahedra, also of
// second order). Holds the element and the polynomials by reference: it lives
// for one element evaluation.
template <class Element, class Polynomial, unsigned N> class element_polynomial_vector_function
{
public:
    using point_type = typename Element::point_type;
    using polynomials_type = boost::array<Polynomial, N>;
    using value_type = sim::mat<double, N, 1>;

    element_polynomial_vector_function(const Element& element, const polynomials_type& polynomials)
        : m_element(&element), m_polynomials(&polynomials)
    {
    }

    template <class L> value_type operator()(const L& l) const
    {
        const point_type x = position_at<point_type>(m_element->shape, l);
        value_type value;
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
