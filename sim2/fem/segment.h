/*
 * Keeps a straight segment's two ends with its length, evaluates linear or quadratic node
 * functions on it, and integrates terms over xi. The shape classes inherit the geometry and add
 * their node functions; the integrators use neither, handing each point and weight to the term's
 * add_scaled along with the caller's output. Their weights sum to 1, so the rules themselves apply
 * no segment length.
 */
#pragma once

#include "base/mat.h"

#include <cmath>

// Straight boundary segments in the coordinate xi (0 at P0, 1 at P1) and their
// quadrature rules. Nodes 0 and 1 are the ends; the 3-node segment adds the
// middle (xi = 1/2) as node 2.
namespace sim::fem::segment
{

template <class T, class P>
class shape_geometry
{
public:
    using domain_type = sim::mat<T, 1, 1>;

    shape_geometry() = default;

    shape_geometry(const P& p0, const P& p1) : m_p0(p0), m_p1(p1), m_length(length_of(p0, p1)) {}

    static T length_of(const P& p0, const P& p1)
    {
        const T dx = p1[0] - p0[0], dy = p1[1] - p0[1];
        return std::sqrt(dx * dx + dy * dy);
    }

    // For elements filled member by member.
    void set(const P& p0, const P& p1)
    {
        m_p0 = p0;
        m_p1 = p1;
        // The length is cached, so it must follow every change of the ends; a default-built
        // segment reports 0 until this runs.
        m_length = length_of(p0, p1);
    }

    // Every k but 0 yields P1, so asking for middle node 2 does not give the midpoint.
    const P& point(unsigned k) const { return k == 0 ? m_p0 : m_p1; }
    T length() const { return m_length; }
    T measure() const { return m_length; }

private:
    P m_p0, m_p1;
    T m_length = T(0);
};

template <class T, class P, class V>
class linear_shape : public shape_geometry<T, P>
{
public:
    using domain_type = typename shape_geometry<T, P>::domain_type;
    using value_type = V;
    static constexpr unsigned node_count = 2;

    using shape_geometry<T, P>::shape_geometry;

    T n(unsigned k, const domain_type& xi) const { return k == 0 ? T(1) - xi[0] : xi[0]; }
};

template <class T, class P, class V>
class quadratic_shape : public shape_geometry<T, P>
{
public:
    using domain_type = typename shape_geometry<T, P>::domain_type;
    using value_type = V;
    static constexpr unsigned node_count = 3;

    using shape_geometry<T, P>::shape_geometry;

    // The three values sum to 1 at every xi: at 0.25 they are 0.375, -0.125 and 0.75, so an end
    // node's value can be negative.
    T n(unsigned k, const domain_type& p) const
    {
        const T xi = p[0];
        switch (k)
        {
        case 0:
            return (T(1) - xi) * (T(1) - T(2) * xi);
        case 1:
            return xi * (T(2) * xi - T(1));
        default:
            return T(4) * xi * (T(1) - xi);
        }
    }
};

// Midpoint rule, weight 1.
struct first_order_integrator_t
{
    using point_type = sim::mat<double, 1, 1>;

    template <class Term, class Out>
    void add_integrated(const Term& term, Out& out) const
    {
        static const point_type middle(0.5);
        term.add_scaled(1.0, middle, out);
    }
};

// Two-point Gauss-Legendre rule on [0, 1], weight 1/2 each.
struct second_order_integrator_t
{
    using point_type = sim::mat<double, 1, 1>;

    template <class Term, class Out>
    void add_integrated(const Term& term, Out& out) const
    {
        // The points are 1/2 -+ 1/(2 sqrt 3), exact up to cubics: xi^2 gives 0.5 (0.04466 +
        // 0.62201) = 1/3, where the midpoint rule gives 1/4.
        static const point_type points[2] = {point_type(0.211324865405187), point_type(0.788675134594813)};
        for (const point_type& p : points)
            term.add_scaled(0.5, p, out);
    }
};

} // namespace sim::fem::segment
