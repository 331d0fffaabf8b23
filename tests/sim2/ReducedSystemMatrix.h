#pragma once

#include "TetTestModel.h"

#include <Eigen/Sparse>

#include <vector>

// What the tests of the reduced systems share: the cube's fixed sides and the full symmetric
// matrix of a reduced system for Eigen's direct solve.
namespace sim2_test
{

// Side 0 of a cube mesh fixed at 0, the opposite side 3 at a temperature that varies along z.
inline Fixed fixed_opposite_sides(const TetMesh& mesh, unsigned n)
{
    Fixed fixed;
    std::vector<bool> seen(n, false);
    for (std::size_t b = 0; b < mesh.boundary.size(); ++b)
        if (mesh.side[b] == 0 || mesh.side[b] == 3)
            for (unsigned node : mesh.boundary[b])
                if (!seen[node])
                {
                    seen[node] = true;
                    fixed.emplace_back(node, mesh.side[b] == 0 ? 0.0 : 10.0 + mesh.points[node][2]);
                }
    return fixed;
}

// Both triangles of a reduced system's one-based upper triangle.
template <class System> Eigen::SparseMatrix<double> full_matrix(const System& system)
{
    const int n = system.order;
    std::vector<Eigen::Triplet<double>> triplets;
    for (int i = 0; i < n; ++i)
        for (int k = system.row_pointers[i] - 1; k < system.row_pointers[i + 1] - 1; ++k)
        {
            const int j = system.columns[k] - 1;
            triplets.emplace_back(i, j, system.values[k]);
            if (j != i)
                triplets.emplace_back(j, i, system.values[k]);
        }
    Eigen::SparseMatrix<double> a(n, n);
    a.setFromTriplets(triplets.begin(), triplets.end());
    return a;
}

} // namespace sim2_test
