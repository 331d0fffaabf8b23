#pragma once

#include "FemSolversInst.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>

#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace sim2_test
{

using Linear = ci::heat_conduction_2d::LinearStepSimulatorSolver<double>;
using Quadratic = ci::heat_conduction_2d::QuadraticStepSimulatorSolver<double>;
using Point = Linear::point_t;
using Fixed = std::vector<std::pair<unsigned, double>>;

// A triangle mesh with its boundary edges; corners are nodes 0..corner_count-1
// and, for the quadratic model, edge middles follow in creation order.
struct Mesh
{
    std::vector<Point> points;                 // every node, middles included
    std::vector<std::vector<unsigned>> triangles; // 3 or 6 nodes, counter-clockwise corners
    std::vector<std::vector<unsigned>> boundary;  // 2 or 3 nodes, ends then middle
    std::size_t corner_count = 0;
};

// A structured nx x ny grid of cells on [x0, x1] x [y0, y1], each cell cut by a
// random diagonal; inner points moved by up to `jitter` of a cell, corner nodes
// numbered in a shuffled order. Quadratic meshes get a middle node per edge.
Mesh make_mesh(int nx, int ny, double x0, double x1, double y0, double y1, bool quadratic, unsigned seed,
               double jitter = 0.3, bool shuffle = true);

// Material and boundary data of a test model.
struct Properties
{
    std::function<std::pair<double, double>(const Point& centroid)> lambda = [](const Point&)
    { return std::make_pair(1.0, 1.0); };
    std::function<double(const Point& centroid)> rho_c = [](const Point&) { return 0.0; };
    std::function<double(const Point& centroid)> generation; // empty: elements without generation
    // For every boundary edge (by index): convection (h, Ta), or an imposed flow q, or nothing.
    std::function<bool(std::size_t edge, double& h, double& ta)> convection;
    std::function<bool(std::size_t edge, double& q)> flow;
};

template <class Traits>
struct Model
{
    std::vector<typename Traits::domain_group_variant_t> domain;
    std::vector<typename Traits::boundary_group_variant_t> boundary;
};

template <class Traits>
Model<Traits> make_model(const Mesh& mesh, const Properties& properties);

// The full (both triangles) matrices and load of a model, assembled element
// by element into Eigen.
struct Assembled
{
    Eigen::SparseMatrix<double> k, c;
    Eigen::VectorXd f;
};

template <class Traits>
Assembled assemble_reference(std::size_t n, const Model<Traits>& model);

// Solves K T = -f with the fixed values eliminated, by a sparse direct solve.
Eigen::VectorXd steady_reference(const Assembled& a, const Fixed& fixed);

inline Point pt(double x, double y) { return Point(x, y); }

// Stops a solve once the true residual is at most `tolerance`.
inline sim::linear_solver::cg_stop_callback_t below(double tolerance)
{
    return [tolerance](double r, int, int) { return r <= tolerance; };
}

} // namespace sim2_test
