#pragma once

#include "base/mat.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

// Straight-sided tetrahedra: shapes in barycentric coordinates (L0, L1, L2, L3)
// and their quadrature rules. Nodes 0 to 3 are the corners; the 10-node
// tetrahedron adds the middles of edges 0-1 (node 4), 1-2 (5), 2-0 (6), 0-3 (7),
// 1-3 (8) and 2-3 (9).
namespace sim::fem::tetrahedron
{

// Geometry shared by both orders: corners, volume and the (constant) gradients
// of the barycentric coordinates, multiplied by the sign of the corner
// determinant so that a tetrahedron listed with either orientation gives the
// same terms.
template <class T, class P> class shape_geometry
{
public:
    using domain_type = sim::mat<T, 4, 1>;
    static constexpr unsigned dimension = 3;
    static constexpr unsigned corner_count = 4;

    shape_geometry() = default;

    shape_geometry(const P& p0, const P& p1, const P& p2, const P& p3) : m_p{p0, p1, p2, p3}
    {
        T e[3][3]; // rows: p1 - p0, p2 - p0, p3 - p0
        for (unsigned r = 0; r < 3; ++r)
            for (unsigned c = 0; c < 3; ++c)
                e[r][c] = m_p[r + 1][c] - p0[c];
        // Cofactors of the edge matrix: column r of its inverse times d.
        T cof[3][3];
        cof[0][0] = e[1][1] * e[2][2] - e[1][2] * e[2][1];
        cof[0][1] = e[1][2] * e[2][0] - e[1][0] * e[2][2];
        cof[0][2] = e[1][0] * e[2][1] - e[1][1] * e[2][0];
        cof[1][0] = e[2][1] * e[0][2] - e[2][2] * e[0][1];
        cof[1][1] = e[2][2] * e[0][0] - e[2][0] * e[0][2];
        cof[1][2] = e[2][0] * e[0][1] - e[2][1] * e[0][0];
        cof[2][0] = e[0][1] * e[1][2] - e[0][2] * e[1][1];
        cof[2][1] = e[0][2] * e[1][0] - e[0][0] * e[1][2];
        cof[2][2] = e[0][0] * e[1][1] - e[0][1] * e[1][0];
        const T d = e[0][0] * cof[0][0] + e[0][1] * cof[0][1] + e[0][2] * cof[0][2];

        // A tetrahedron flat to rounding carries no heat: it keeps volume and
        // gradients 0, so that every term it yields is 0 instead of inf * 0.
        // Slivers of positive volume above the bound are ordinary elements.
        T longest = T(0);
        for (unsigned a = 0; a < 4; ++a)
            for (unsigned b = a + 1; b < 4; ++b)
            {
                const T dx = m_p[b][0] - m_p[a][0], dy = m_p[b][1] - m_p[a][1], dz = m_p[b][2] - m_p[a][2];
                longest = std::max(longest, std::sqrt(dx * dx + dy * dy + dz * dz));
            }
        if (!std::isfinite(d) || !(std::abs(d) >= degenerate_bound * longest * longest * longest) ||
            d == T(0))
            return;

        m_volume = std::abs(d) / T(6);
        // grad L_k for k = 1..3 is cof[k - 1] / d; with the orientation's sign
        // folded in, that is cof[k - 1] / |d|.
        const T inv = T(1) / std::abs(d);
        for (unsigned c = 0; c < 3; ++c)
        {
            m_grad[1][c] = cof[0][c] * inv;
            m_grad[2][c] = cof[1][c] * inv;
            m_grad[3][c] = cof[2][c] * inv;
            m_grad[0][c] = -(m_grad[1][c] + m_grad[2][c] + m_grad[3][c]);
        }
    }

    // |D| below this times the cube of the longest edge counts as zero volume.
    static constexpr T degenerate_bound = T(1e-12);

    const P& point(unsigned k) const { return m_p[k]; }
    T volume() const { return m_volume; }
    T measure() const { return m_volume; }
    // Component c of sign(D) grad L_k.
    T dl(unsigned k, unsigned c) const { return m_grad[k][c]; }

private:
    P m_p[4];
    T m_volume = T(0);
    T m_grad[4][3] = {};
};

// 4-node tetrahedron: N_k = L_k.
template <class T, class P, class V> class linear_shape : public shape_geometry<T, P>
{
public:
    using base = shape_geometry<T, P>;
    using domain_type = typename base::domain_type;
    using value_type = V;
    static constexpr unsigned node_count = 4;

    using base::base;

    T n(unsigned k, const domain_type& l) const { return l[k]; }

    template <class G> void gradient(unsigned k, const domain_type&, G& g) const
    {
        for (unsigned c = 0; c < 3; ++c)
            g[c] = this->dl(k, c);
    }
};

// 10-node tetrahedron: N_k = L_k (2 L_k - 1) at the corners, 4 L_a L_b at the
// middle of edge a-b.
template <class T, class P, class V> class quadratic_shape : public shape_geometry<T, P>
{
public:
    using base = shape_geometry<T, P>;
    using domain_type = typename base::domain_type;
    using value_type = V;
    static constexpr unsigned node_count = 10;

    using base::base;

    // The corners a and b of the edge whose middle is node k (4 to 9).
    static unsigned edge_first(unsigned k) { return edges[k - 4][0]; }
    static unsigned edge_second(unsigned k) { return edges[k - 4][1]; }

    T n(unsigned k, const domain_type& l) const
    {
        if (k < 4)
            return l[k] * (T(2) * l[k] - T(1));
        return T(4) * l[edge_first(k)] * l[edge_second(k)];
    }

    template <class G> void gradient(unsigned k, const domain_type& l, G& g) const
    {
        if (k < 4)
        {
            const T f = T(4) * l[k] - T(1);
            for (unsigned c = 0; c < 3; ++c)
                g[c] = f * this->dl(k, c);
            return;
        }
        const unsigned a = edge_first(k), b = edge_second(k);
        for (unsigned c = 0; c < 3; ++c)
            g[c] = T(4) * (l[a] * this->dl(b, c) + l[b] * this->dl(a, c));
    }

    // The sampling points of the smoothed-gradient recovery: the four points of
    // the second-order rule.
    static constexpr unsigned sp_point_count = 4;
    static const domain_type& sp_point(unsigned n);

private:
    static constexpr unsigned edges[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
};

// The two coordinates of the four-point rule, kept at the seven digits results
// have always been computed with (a + 3 b = 1 in decimal), not (5 +- 3 sqrt 5) / 20.
inline constexpr double rule_a = 0.5854102;
inline constexpr double rule_b = 0.1381966;

namespace detail
{

inline const sim::mat<double, 4, 1>* four_points()
{
    static const sim::mat<double, 4, 1> points[4] = {sim::mat<double, 4, 1>(rule_a, rule_b, rule_b, rule_b),
                                                     sim::mat<double, 4, 1>(rule_b, rule_a, rule_b, rule_b),
                                                     sim::mat<double, 4, 1>(rule_b, rule_b, rule_a, rule_b),
                                                     sim::mat<double, 4, 1>(rule_b, rule_b, rule_b, rule_a)};
    return points;
}

} // namespace detail

template <class T, class P, class V>
const typename quadratic_shape<T, P, V>::domain_type& quadratic_shape<T, P, V>::sp_point(unsigned n)
{
    static_assert(std::is_same<T, double>::value, "the rule's points are doubles");
    return detail::four_points()[n];
}

// One point at the centroid, weight 1 (exact for the linear model's terms).
struct first_order_integrator_t
{
    using point_type = sim::mat<double, 4, 1>;
    // The points the terms are evaluated at, in the order they are summed.
    static constexpr unsigned point_count = 1;
    static const point_type* points()
    {
        static const point_type centroid(0.25, 0.25, 0.25, 0.25);
        return &centroid;
    }

    template <class Term, class Out> void add_integrated(const Term& term, Out& out) const
    {
        term.add_scaled(1.0, points()[0], out);
    }
};

// Four points (a, b, b, b) and their permutations, weight 1/4 each.
struct second_order_integrator_t
{
    using point_type = sim::mat<double, 4, 1>;
    static constexpr unsigned point_count = 4;
    static const point_type* points() { return detail::four_points(); }

    template <class Term, class Out> void add_integrated(const Term& term, Out& out) const
    {
        const point_type* rule = points();
        for (unsigned k = 0; k < point_count; ++k)
            term.add_scaled(0.25, rule[k], out);
    }
};

} // namespace sim::fem::tetrahedron
