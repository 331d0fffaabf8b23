#pragma once

#include "StepSimulators3DInst.h"
#include "TestModel.h"

#include <functional>
#include <vector>

namespace sim2_test
{

using Linear3D = ci::heat_conduction_3d::LinearStepSimulatorSolver<double>;
using Quadratic3D = ci::heat_conduction_3d::QuadraticStepSimulatorSolver<double>;
using Point3 = Linear3D::point_t;

inline Point3 pt3(double x, double y, double z)
{
    return Point3(x, y, z);
}

// A tetrahedral mesh of a box with its boundary triangles. Corners are nodes
// 0..corner_count-1; quadratic meshes add one middle node per edge, the
// tetrahedron's in the order 0-1, 1-2, 2-0, 0-3, 1-3, 2-3 and the boundary
// triangle's in the order 0-1, 1-2, 2-0.
struct TetMesh
{
    std::vector<Point3> points;
    std::vector<std::vector<unsigned>> tetrahedra; // 4 or 10 nodes
    std::vector<std::vector<unsigned>> boundary;   // 3 or 6 nodes
    // The side of the box each boundary triangle lies on: 0 and 1 the low and
    // high x side, 2 and 3 y, 4 and 5 z.
    std::vector<int> side;
    std::size_t corner_count = 0;
};

// An n x n x n grid of cubes filling [origin, origin + size]^3, each cube cut
// into the six tetrahedra around its main diagonal (half of them listed with a
// negative orientation); inner points moved by up to `jitter` of a cell,
// corner nodes numbered in a shuffled order.
TetMesh make_cube_mesh(int n, const Point3& origin, double size, bool quadratic, unsigned seed,
                       double jitter = 0.25, bool shuffle = true);

struct TetProperties
{
    std::function<Point3(const Point3& centroid)> lambda = [](const Point3&) { return pt3(1.0, 1.0, 1.0); };
    std::function<double(const Point3& centroid)> rho_c = [](const Point3&) { return 0.0; };
    std::function<double(const Point3& centroid)> generation; // empty: elements without generation
    // For every boundary triangle (by index and side): convection (h, Ta), an
    // imposed flow q, or nothing.
    std::function<bool(std::size_t triangle, int side, double& h, double& ta)> convection;
    std::function<bool(std::size_t triangle, int side, double& q)> flow;
};

template <class Traits> Model<Traits> make_tet_model(const TetMesh& mesh, const TetProperties& properties);

// Layered anisotropic conductivity, generation in one corner, convection on two
// sides, an imposed flow on a third.
TetProperties irregularProperties(double rho_c = 0.0);

template <class Traits> constexpr bool is_quadratic_3d = Traits::tetrahedron_shape_t::node_count == 10;

} // namespace sim2_test
