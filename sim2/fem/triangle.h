#pragma once

#include "base/mat.h"

#include <algorithm>
#include <cmath>

// Straight-sided triangles: shapes in area coordinates (L0, L1, L2) and their
// quadrature rules. Nodes 0, 1, 2 are the corners; the 6-node triangle adds the
// middles of edges 0-1 (node 3), 1-2 (node 4) and 2-0 (node 5).
namespace sim::fem::triangle
{

// Geometry shared by both orders: corners, area and the (constant) gradients
// of the area coordinates. Corners in the plane (2 x 1) give the gradients in
// x and y, with the orientation's sign folded in; corners in space (3 x 1, the
// boundary triangles of 3D models) give the gradients within the triangle's
// plane, s_k = n x e_k / (2 A) with e_k the edge opposite corner k.
template <class T, class P> class shape_geometry
{
public:
    using domain_type = sim::mat<T, 3, 1>;
    static constexpr unsigned dimension = P::rows;
    static constexpr unsigned corner_count = 3;
    static_assert(dimension == 2 || dimension == 3, "triangles in the plane or in space");

    shape_geometry() = default;

    shape_geometry(const P& p0, const P& p1, const P& p2) : m_p0(p0), m_p1(p1), m_p2(p2)
    {
        if constexpr (dimension == 2)
            init_plane(p0, p1, p2);
        else
            init_space(p0, p1, p2);
    }

    const P& point(unsigned k) const { return k == 0 ? m_p0 : (k == 1 ? m_p1 : m_p2); }
    T area() const { return m_area; }
    T measure() const { return m_area; }
    // Component c of the gradient of L_k.
    T dl(unsigned k, unsigned c) const { return m_grad[dimension * k + c]; }
    // dL_k/dx and dL_k/dy.
    T dl_dx(unsigned k) const { return m_grad[dimension * k]; }
    T dl_dy(unsigned k) const { return m_grad[dimension * k + 1]; }

private:
    void init_plane(const P& p0, const P& p1, const P& p2)
    {
        const T x0 = p0[0], y0 = p0[1], x1 = p1[0], y1 = p1[1], x2 = p2[0], y2 = p2[1];
        const T d = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
        // A triangle of zero area carries no heat: it keeps area and gradients 0
        // so that every term it yields is 0 instead of inf * 0.
        if (d == T(0) || !std::isfinite(d))
            return;
        m_area = std::abs(d) / T(2);
        const T inv = (d < T(0) ? T(-1) : T(1)) * (T(1) / std::abs(d));
        m_grad[0] = (y1 - y2) * inv;
        m_grad[1] = (x2 - x1) * inv;
        m_grad[2] = (y2 - y0) * inv;
        m_grad[3] = (x0 - x2) * inv;
        m_grad[4] = (y0 - y1) * inv;
        m_grad[5] = (x1 - x0) * inv;
    }

    void init_space(const P& p0, const P& p1, const P& p2)
    {
        const P* p[3] = {&p0, &p1, &p2};
        T a[3], b[3];
        for (unsigned c = 0; c < 3; ++c)
        {
            a[c] = p1[c] - p0[c];
            b[c] = p2[c] - p0[c];
        }
        const T n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        const T norm = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // Zero area to rounding, as for tetrahedra: the longest edge's square
        // sets the scale of |n|.
        T longest = T(0);
        for (unsigned k = 0; k < 3; ++k)
        {
            const P& u = *p[(k + 1) % 3];
            const P& v = *p[(k + 2) % 3];
            T sq = T(0);
            for (unsigned c = 0; c < 3; ++c)
                sq += (v[c] - u[c]) * (v[c] - u[c]);
            longest = std::max(longest, sq);
        }
        if (!std::isfinite(norm) || norm == T(0) || !(norm >= T(1e-12) * longest))
            return;
        m_area = norm / T(2);
        const T unit[3] = {n[0] / norm, n[1] / norm, n[2] / norm};
        for (unsigned k = 0; k < 3; ++k)
        {
            // e_k runs from the corner after k to the one after that.
            const P& u = *p[(k + 1) % 3];
            const P& v = *p[(k + 2) % 3];
            const T e[3] = {v[0] - u[0], v[1] - u[1], v[2] - u[2]};
            const T s[3] = {unit[1] * e[2] - unit[2] * e[1], unit[2] * e[0] - unit[0] * e[2],
                            unit[0] * e[1] - unit[1] * e[0]};
            for (unsigned c = 0; c < 3; ++c)
                m_grad[3 * k + c] = s[c] / norm;
        }
    }

    P m_p0, m_p1, m_p2;
    T m_area = T(0);
    T m_grad[3 * dimension] = {};
};

// 3-node triangle: N_k = L_k.
template <class T, class P, class V> class linear_shape : public shape_geometry<T, P>
{
public:
    using base = shape_geometry<T, P>;
    using domain_type = typename base::domain_type;
    using value_type = V;
    static constexpr unsigned node_count = 3;

    using base::base;

    T n(unsigned k, const domain_type& l) const { return l[k]; }
    void gradient(unsigned k, const domain_type&, T& gx, T& gy) const
    {
        gx = this->dl_dx(k);
        gy = this->dl_dy(k);
    }

    // The gradient as a vector of the plane.
    template <class G> void gradient(unsigned k, const domain_type& l, G& g) const
    {
        gradient(k, l, g[0], g[1]);
    }
};

// 6-node triangle: N_k = L_k (2 L_k - 1) at the corners, 4 L_a L_b at the middle
// of edge a-b.
template <class T, class P, class V> class quadratic_shape : public shape_geometry<T, P>
{
public:
    using base = shape_geometry<T, P>;
    using domain_type = typename base::domain_type;
    using value_type = V;
    static constexpr unsigned node_count = 6;

    using base::base;

    T n(unsigned k, const domain_type& l) const
    {
        if (k < 3)
            return l[k] * (T(2) * l[k] - T(1));
        const unsigned a = k - 3, b = (k - 2) % 3;
        return T(4) * l[a] * l[b];
    }

    void gradient(unsigned k, const domain_type& l, T& gx, T& gy) const
    {
        if (k < 3)
        {
            const T f = T(4) * l[k] - T(1);
            gx = f * this->dl_dx(k);
            gy = f * this->dl_dy(k);
            return;
        }
        const unsigned a = k - 3, b = (k - 2) % 3;
        gx = T(4) * (l[b] * this->dl_dx(a) + l[a] * this->dl_dx(b));
        gy = T(4) * (l[b] * this->dl_dy(a) + l[a] * this->dl_dy(b));
    }

    // The gradient as a vector of the plane.
    template <class G> void gradient(unsigned k, const domain_type& l, G& g) const
    {
        gradient(k, l, g[0], g[1]);
    }

    // Area coordinates of superconvergent point n (0, 1 or 2) of the 6-node
    // triangle: the middle of the edge opposite corner n, where the gradient of
    // the quadratic solution is most accurate.
    static constexpr unsigned sp_point_count = 3;
    static const domain_type& sp_point(unsigned n) { return sp_points()[n]; }

private:
    static const domain_type* sp_points()
    {
        static const domain_type points[3] = {domain_type(T(0), T(0.5), T(0.5)),
                                              domain_type(T(0.5), T(0), T(0.5)),
                                              domain_type(T(0.5), T(0.5), T(0))};
        return points;
    }
};

// One point at the centroid, weight 1 (exact for the linear model's terms).
struct first_order_integrator_t
{
    using point_type = sim::mat<double, 3, 1>;

    template <class Term, class Out> void add_integrated(const Term& term, Out& out) const
    {
        static const point_type centroid(1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0);
        term.add_scaled(1.0, centroid, out);
    }
};

// The three edge midpoints, weight 1/3 each (exact for quadratics).
struct second_order_integrator_t
{
    using point_type = sim::mat<double, 3, 1>;

    template <class Term, class Out> void add_integrated(const Term& term, Out& out) const
    {
        static const point_type points[3] = {point_type(0.5, 0.5, 0.0), point_type(0.5, 0.0, 0.5),
                                             point_type(0.0, 0.5, 0.5)};
        for (const point_type& p : points)
            term.add_scaled(1.0 / 3.0, p, out);
    }
};

// The centroid with weight -27/48 and three inner points with 25/48 each
// (exact for cubics). Unlike the rules above it takes a plain integrand, a
// function of the area coordinates, and adds the weighted sum of its values:
// the mean of the integrand over the triangle.
struct third_order_integrator_t
{
    using point_type = sim::mat<double, 3, 1>;

    template <class Integrand, class Out> void add_integrated(const Integrand& f, Out& sum) const
    {
        static const point_type centroid(1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0);
        static const point_type points[3] = {point_type(0.6, 0.2, 0.2), point_type(0.2, 0.6, 0.2),
                                             point_type(0.2, 0.2, 0.6)};
        sum += -27.0 / 48.0 * f(centroid);
        for (const point_type& p : points)
            sum += 25.0 / 48.0 * f(p);
    }
};

} // namespace sim::fem::triangle
