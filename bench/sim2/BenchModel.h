#pragma once

#include "FemSolversInst.h"

#include <functional>
#include <utility>
#include <vector>

namespace fem_bench
{

using Linear = ci::heat_conduction_2d::LinearStepSimulatorSolver<double>;
using Quadratic = ci::heat_conduction_2d::QuadraticStepSimulatorSolver<double>;
using Fixed = std::vector<std::pair<unsigned, double>>;

// A structured triangle mesh over the grid lines xs x ys (each cell cut by the
// same diagonal), its nodes numbered row by row and, for quadratic elements,
// the edge middles after them in the order the triangles create them.
struct Grid
{
    std::vector<double> xs, ys;
};

Grid uniform_grid(int cells_x, int cells_y, double width, double height);
// `cells` lines' positions over [0, length], cell k of size s0 q^k with
// q^(cells - 1) = ratio.
std::vector<double> graded_lines(int cells, double length, double ratio);
// Cells shrinking geometrically towards (0, 0), the first cell `ratio` times
// smaller than the last, in both directions.
Grid graded_grid(int cells_x, int cells_y, double width, double height, double ratio);

struct BoundarySides
{
    double left_temperature = 0.0;  // fixed at x = xs.front()
    double right_temperature = 1.0; // fixed at x = xs.back(), unless convection is set
    bool right_convection = false;  // h, Ta at x = xs.back() instead
    double h = 8.0, ta = 20.0;
};

template <class Traits> struct Model
{
    std::vector<typename Traits::domain_group_variant_t> domain;
    std::vector<typename Traits::boundary_group_variant_t> boundary;
    Fixed fixed;
    unsigned nodes = 0;
};

// lambda(x, y) and rho_c(x, y) at the centroids. `evaluations`, when given,
// counts every call of a conductivity function.
template <class Traits>
Model<Traits> make_model(const Grid& grid, const std::function<double(double, double)>& lambda, double rho_c,
                         const BoundarySides& sides, long* evaluations = nullptr);

// The solvers of a model order, 2D or 3D: the traits' own aliases take the
// traits of either.
template <class Traits> using steady_t = ci::heat_conduction_2d::steady_solver_t<Traits>;
template <class Traits> using transient_t = ci::heat_conduction_2d::transient_solver_t<Traits>;

// Nodes of a mesh of the given order over `cells_x` x `cells_y` cells.
inline unsigned long node_count(long cells_x, long cells_y, bool quadratic)
{
    return quadratic ? (2 * cells_x + 1) * (2 * cells_y + 1) : (cells_x + 1) * (cells_y + 1);
}

} // namespace fem_bench
