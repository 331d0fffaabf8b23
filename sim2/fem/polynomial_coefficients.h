#pragma once

#include "fem/least_squares_fit.h"
#include "fem/polynomial.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace sim::fem
{

// The point type's coordinates as the polynomial basis reads them: points
// with x, y and z members (the 3D model's vectors).
template <class P> struct point_coordinates
{
    static void local(const P& p, const P& origin, double* u)
    {
        u[0] = p.x - origin.x;
        u[1] = p.y - origin.y;
        u[2] = p.z - origin.z;
    }
};

// The interpolating polynomials of degree D (1 or 2) in space over groups of 4
// or 10 nodes, with the systems factored once for the node positions: group g
// is the nodes indices[n g] .. indices[n g + n - 1], and its coefficients (in
// the basis order of `polynomial`: 1, x, y, z, then x², y², z², xy, xz, yz) are
// those of the polynomial through the node values, in coordinates measured
// from the group's first node. Written from each group's own node keeps the
// systems as well conditioned far from the origin as near it. The systems
// depend on the positions alone, so a mesh whose node values change from one
// time step to the next factors them once and solves each field by back
// substitution; a system that does not determine its polynomial (nodes on one
// plane, say) gets zeros without spoiling the others. The positions are not
// kept: the factors are those of the positions given to the constructor.
template <unsigned D> class polynomial_interpolation
{
public:
    static_assert(D == 1 || D == 2, "interpolation of degree 1 or 2");
    using basis_t = polynomial<double, sim::mat<double, 3, 1>, D>;
    static constexpr unsigned n = basis_t::size;

    polynomial_interpolation() = default;
    // Throws std::logic_error when the math library is not loaded and
    // std::bad_alloc; indices must name positions.
    template <class P>
    polynomial_interpolation(const std::vector<P>& positions, const std::vector<int>& indices)
        : m_indices(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(indices.size() / n * n))
    {
        const std::size_t groups = m_indices.size() / n;
        std::vector<double> matrices(groups * n * n);
        for (std::size_t g = 0; g < groups; ++g)
        {
            const int* nodes = m_indices.data() + g * n;
            const P& origin = positions[static_cast<std::size_t>(nodes[0])];
            double* a = matrices.data() + g * n * n;
            for (unsigned r = 0; r < n; ++r)
            {
                double u[3];
                point_coordinates<P>::local(positions[static_cast<std::size_t>(nodes[r])], origin, u);
                basis_t::basis(u, a + r * n);
            }
        }
        if (groups > 0)
            m_factors = detail::lu_factors(static_cast<int>(n), matrices.data(), groups);
    }

    std::size_t groups() const { return m_indices.size() / n; }
    // The groups whose systems are singular.
    std::size_t singular() const { return m_factors.singular(); }
    std::size_t used_memory() const
    {
        return sizeof(*this) + m_indices.capacity() * sizeof(int) + m_factors.used_memory() -
               sizeof(m_factors);
    }

    // The coefficients of the node values (indexed as the positions), n per
    // group, into `out` (resized). Safe to call from several threads at once.
    // Returns the number of groups left at zero.
    std::size_t coefficients(const std::vector<double>& values, std::vector<double>& out) const
    {
        const std::size_t count = m_indices.size();
        out.assign(count, 0.0);
        if (count == 0)
            return 0;
        std::vector<double> rhs(count);
        for (std::size_t k = 0; k < count; ++k)
            rhs[k] = values[static_cast<std::size_t>(m_indices[k])];
        return m_factors.solve(rhs.data(), out.data());
    }

private:
    std::vector<int> m_indices;
    detail::lu_factors m_factors;
};

// The coefficients of the interpolating polynomials of one set of node values
// (see polynomial_interpolation), the systems factored for this call alone.
// `out` is resized to n per group. Returns the number of groups left at zero.
// Throws std::logic_error when the math library is not loaded; indices must
// name points and values.
template <unsigned D, class P>
std::size_t compute_polynomial_coefficients_local(const std::vector<P>& positions,
                                                  const std::vector<double>& values,
                                                  const std::vector<int>& indices, std::vector<double>& out)
{
    return polynomial_interpolation<D>(positions, indices).coefficients(values, out);
}

} // namespace sim::fem
