#pragma once

#include "BenchModel.h"
#include "StepSimulators3DInst.h"

#include <functional>
#include <vector>

namespace fem_bench
{

using Linear3D = ci::heat_conduction_3d::LinearStepSimulatorSolver<double>;
using Quadratic3D = ci::heat_conduction_3d::QuadraticStepSimulatorSolver<double>;

// A structured tetrahedral mesh over the grid planes xs x ys x zs: each cell
// cut into the six tetrahedra around its main diagonal, corners numbered plane
// by plane and, for quadratic elements, the edge middles after them in the
// order the tetrahedra create them.
struct Grid3D
{
    std::vector<double> xs, ys, zs;
};

Grid3D uniform_grid_3d(int cells, double size);
// Cells shrinking geometrically towards (0, 0, 0), the first `ratio` times
// smaller than the last, in every direction.
Grid3D graded_grid_3d(int cells, double size, double ratio);

// lambda(x, y, z) at the cell centres; the low x side fixed, the high x side
// fixed or convective as `sides` says. `evaluations`, when given, counts every
// call of a conductivity function.
template <class Traits>
Model<Traits> make_model_3d(const Grid3D& grid, const std::function<double(double, double, double)>& lambda,
                            double rho_c, const BoundarySides& sides, long* evaluations = nullptr);

inline long tetrahedron_count(long cells) { return 6 * cells * cells * cells; }

} // namespace fem_bench
