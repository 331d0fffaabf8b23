#pragma once

// Radiation exchange between the flat grey diffuse surfaces of one 2D enclosure by the radiosity
// method: view factors by Hottel's crossed strings weighted by the surfaces' mutual visibility, one
// dense LU solve of the radiosity equations, and each surface's net radiative flow (W per metre of
// depth; positive when the surface loses heat).

#include "linear_solver/math_buffer.h"
#include "torviMKL.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <vector>

namespace sim::rad
{

// Stefan-Boltzmann constant, W/(m²·K⁴).
inline constexpr double stefan_boltzmann = 5.670373e-8;

// T: number type; P: 2D point with x, y; V: visibility, called as vis(b, a) for surface b seeing
// surface a, giving a value in [0, 1] that is the same for (a, b).
template <class T, class P, class V> class solver
{
public:
    // `rest_to_surroundings`: see view_factors. An open system (one that sees its surroundings) sets
    // it; a closed one, whose surroundings are invisible, does not.
    explicit solver(bool rest_to_surroundings = false) : m_rest_to_surroundings(rest_to_surroundings) {}

    struct surface_t
    {
        P center;
        // Unit normal towards the side the surface radiates into; (0, 0) for the surroundings.
        P normal;
        // Length in metres; 0 for the surroundings.
        T length;
        T emissivity;
    };

    // Fills F (column-major, n × n: entry a·n + b) with the view factor from surface b to surface a,
    // the layout of the radiosity matrix built from it. Surfaces of
    // zero length (the surroundings) take the visibility itself; two real surfaces exchange only when
    // each lies in front of the other, and then without a visibility query otherwise.
    //
    // With `rest_to_surroundings`, a surface's view that ends on none of the system's surfaces (open
    // sky, or a surface that takes no part in the exchange) goes to the surroundings: the view factor
    // from each real surface to the one surroundings surface is 1 minus its view factors to the real
    // ones (never below 0), so that every surface's view factors sum to 1 and no radiation leaves the
    // system unaccounted for.
    static void view_factors(const std::vector<surface_t>& s, const V& vis, std::vector<T>& F,
                             bool rest_to_surroundings = false)
    {
        const std::size_t n = s.size();
        F.assign(n * n, T(0));
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < n; ++b)
            {
                if (b == a)
                    continue;
                T& f = F[a * n + b];
                if (s[b].length == 0 || s[a].length == 0)
                {
                    f = vis(int(b), int(a));
                    continue;
                }
                const T dx = s[a].center.x - s[b].center.x, dy = s[a].center.y - s[b].center.y;
                const T d = std::sqrt(dx * dx + dy * dy);
                if (!(d > 0))
                    continue;
                const T mx = dx / d, my = dy / d;
                if (!(s[b].normal.x * mx + s[b].normal.y * my > 0) ||
                    !(s[a].normal.x * mx + s[a].normal.y * my < 0))
                    continue;
                const T v = vis(int(b), int(a));
                if (v == 0)
                    continue;
                T a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y;
                end_points(s[a], a1x, a1y, a2x, a2y);
                end_points(s[b], b1x, b1y, b2x, b2y);
                f = v *
                    (std::hypot(a1x - b1x, a1y - b1y) + std::hypot(a2x - b2x, a2y - b2y) -
                     std::hypot(a2x - b1x, a2y - b1y) - std::hypot(a1x - b2x, a1y - b2y)) /
                    (2 * s[b].length);
            }
        if (rest_to_surroundings)
            give_rest_to_surroundings(s, F);
    }

    // Net flows q (resized to the surfaces) of surfaces at temperatures T (K). Returns false when the
    // dense solve reports failure: the line "Matrix inversion error!" then goes to standard output and
    // every q is 0, so that an unsolved system never passes for a solved one.
    bool solve(const std::vector<surface_t>& s, const std::vector<T>& temperatures, const V& vis,
               std::vector<T>& q) const
    {
        const std::size_t n = s.size();
        q.assign(n, T(0));
        if (n == 0)
            return true;
        std::vector<T> F;
        view_factors(s, vis, F, m_rest_to_surroundings);

        linear_solver::math_buffer<double> A(n * n), J(n);
        linear_solver::math_buffer<int> pivots(n);
        std::vector<T> emitted(n);
        for (std::size_t k = 0; k < n; ++k)
        {
            emitted[k] = stefan_boltzmann * std::pow(temperatures[k], 4);
            J[k] = s[k].emissivity * emitted[k];
        }
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < n; ++b)
                A[a * n + b] = b == a ? 1.0 : -(1 - s[b].emissivity) * F[a * n + b];

        const int order = int(n), rhs = 1;
        int info = 0;
        dgesv(&order, &rhs, A.data(), &order, pivots.data(), J.data(), &order, &info);
        if (info != 0)
        {
            std::cout << "Matrix inversion error!" << std::endl;
            return false;
        }

        for (std::size_t i = 0; i < n; ++i)
        {
            const T e = s[i].emissivity;
            if (e < 1 - DBL_EPSILON)
                q[i] = (emitted[i] - J[i]) * s[i].length * e / (1 - e);
            else
            {
                T absorbed = 0;
                for (std::size_t j = 0; j < n; ++j)
                    if (j != i)
                        absorbed += F[j * n + i] * e * J[j];
                q[i] = s[i].length * (e * emitted[i] - absorbed);
            }
        }
        return true;
    }

private:
    // Applies the rule of view_factors when the system holds exactly one surroundings surface.
    static void give_rest_to_surroundings(const std::vector<surface_t>& s, std::vector<T>& F)
    {
        const std::size_t n = s.size();
        std::size_t surroundings = n;
        for (std::size_t k = 0; k < n; ++k)
            if (s[k].length == 0)
            {
                if (surroundings != n)
                    return;
                surroundings = k;
            }
        if (surroundings == n)
            return;
        for (std::size_t b = 0; b < n; ++b)
        {
            if (b == surroundings)
                continue;
            T seen = 0;
            for (std::size_t a = 0; a < n; ++a)
                if (a != b && a != surroundings)
                    seen += F[a * n + b];
            F[surroundings * n + b] = std::max(T(0), T(1) - seen);
        }
    }

    bool m_rest_to_surroundings = false;

    // The two ends of a surface: centre ± (L/2)·(n.y, −n.x).
    static void end_points(const surface_t& s, T& x1, T& y1, T& x2, T& y2)
    {
        const T h = s.length / 2;
        x1 = s.center.x + h * s.normal.y;
        y1 = s.center.y - h * s.normal.x;
        x2 = s.center.x - h * s.normal.y;
        y2 = s.center.y + h * s.normal.x;
    }
};

} // namespace sim::rad
