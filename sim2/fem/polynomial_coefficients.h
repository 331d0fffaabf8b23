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

// Interpolating polynomials of degree D (1 or 2) in space over groups of 4 or
// 10 nodes: group g is the nodes indices[n g] .. indices[n g + n - 1], and its
// coefficients (in the basis order of `polynomial`: 1, x, y, z, then x², y²,
// z², xy, xz, yz) are those of the polynomial through the node values, in
// coordinates measured from the group's first node. Written from each group's
// own node keeps the systems as well conditioned far from the origin as near
// it. The systems are solved in batches by the math library's LU; a system
// that does not determine its polynomial (nodes on one plane, say) gets zeros
// without spoiling the others. `out` is resized to n per group. Returns the
// number of such groups. Throws std::logic_error when the math library is not
// loaded and "out of memory" as the solvers do; indices must name points and
// values.
template <unsigned D, class P>
std::size_t compute_polynomial_coefficients_local(const std::vector<P>& positions,
                                                  const std::vector<double>& values,
                                                  const std::vector<int>& indices, std::vector<double>& out)
{
    static_assert(D == 1 || D == 2, "interpolation of degree 1 or 2");
    using basis_t = polynomial<double, sim::mat<double, 3, 1>, D>;
    constexpr unsigned n = basis_t::size;
    const std::size_t groups = indices.size() / n;
    out.assign(groups * n, 0.0);
    if (groups == 0)
        return 0;

    const std::size_t batch =
        std::min(groups, detail::lu_batch_workspace::largest_batch(static_cast<int>(n)));
    detail::lu_batch_workspace workspace(static_cast<int>(n), batch, 1);
    std::size_t failed = 0;
    for (std::size_t first = 0; first < groups; first += batch)
    {
        const std::size_t count = std::min(batch, groups - first);
        for (std::size_t i = 0; i < count; ++i)
        {
            const int* nodes = indices.data() + (first + i) * n;
            const P& origin = positions[static_cast<std::size_t>(nodes[0])];
            double* a = workspace.matrix(i);
            double* b = workspace.rhs(0, i);
            for (unsigned r = 0; r < n; ++r)
            {
                const auto node = static_cast<std::size_t>(nodes[r]);
                double u[3];
                point_coordinates<P>::local(positions[node], origin, u);
                basis_t::basis(u, a + r * n);
                b[r] = values[node];
            }
        }
        double* solution = out.data() + first * n;
        failed += workspace.solve(count, &solution);
    }
    return failed;
}

} // namespace sim::fem
