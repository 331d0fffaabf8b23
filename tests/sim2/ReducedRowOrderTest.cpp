// The steady solver numbers the reduced rows by the nodes' position along the model's longest
// axis: the reduction in that order holds the same system renumbered (the same loads bit for bit,
// every entry in its renumbered place, rows ascending with the diagonal first), brings a shuffled
// mesh's rows near the diagonal, and the solve returns every node's temperature in the caller's
// numbering, equal to Eigen's direct solve of the plainly reduced system. The order and the
// ordered reduction give the same bits on 1, 3 and 8 threads. The transient solver numbers its rows
// in the same order and its time steps give the same bits on any thread count.
#include "MathLibrary.h"
#include "ReducedSystemMatrix.h"
#include "TestThreads.h"
#include "TetTestModel.h"
#include "linear_solver/unknown_ordering.h"

#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace reduced_row_order_test
{

using namespace sim2_test;
using sim::linear_solver::unknown_ordering;

template <class Traits> using Steady = ci::heat_conduction_3d::steady_solver_t<Traits>;
template <class Traits> using Transient = ci::heat_conduction_3d::transient_solver_t<Traits>;

class ReducedRowOrderTest : public ::testing::Test
{
public:
    static void SetUpTestSuite() { load_math_library(); }
};

// A jittered cube of tetrahedra numbered in a shuffled order, as a mesher numbers its nodes, with
// one more node that no element holds (no equation); one side fixed at 0, the opposite side at a
// temperature that varies along z.
template <class Traits> struct ShuffledCube
{
    TetMesh mesh;
    unsigned n = 0;
    Fixed fixed;

    explicit ShuffledCube(int cells)
        : mesh(make_cube_mesh(cells, pt3(0, 0, 0), 1.0, is_quadratic_3d<Traits>, 41, 0.3, true)),
          n(static_cast<unsigned>(mesh.points.size()) + 1), fixed(fixed_opposite_sides(mesh, n))
    {
    }
    auto model() const { return make_tet_model<Traits>(mesh, TetProperties()); }
};

// The entries of a reduced system, keyed (row, column) zero-based.
template <class System> std::map<std::pair<long long, long long>, double> entriesOf(const System& s)
{
    std::map<std::pair<long long, long long>, double> entries;
    for (int i = 0; i < s.order; ++i)
        for (int k = s.row_pointers[i] - 1; k < s.row_pointers[i + 1] - 1; ++k)
            entries[{i, s.columns[k] - 1}] = s.values[k];
    return entries;
}

template <class Traits> void checkOrderedReduction(int cells, bool scattered)
{
    const ShuffledCube<Traits> cube(cells);
    auto model = cube.model();
    const std::vector<unsigned> order = Steady<Traits>::band_order(cube.n, model.domain);
    {
        std::vector<unsigned> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (unsigned i = 0; i < cube.n; ++i)
            ASSERT_EQ(sorted[i], i) << "not a permutation";
    }
    const auto assembled = Steady<Traits>::assemble_compressed(cube.n, model.domain, model.boundary, false);
    const auto plain = Steady<Traits>::reduce(assembled, cube.fixed);
    const auto ordered = Steady<Traits>::reduce(assembled, cube.fixed, order);

    ASSERT_EQ(ordered.order, plain.order);
    ASSERT_EQ(ordered.nnz(), plain.nnz());
    // Roles: the same fixed nodes and nodes without equation; the equations a permutation.
    std::vector<long long> to_ordered(static_cast<std::size_t>(plain.order), -1);
    for (unsigned i = 0; i < cube.n; ++i)
    {
        ASSERT_EQ(plain.role[i] >= 0, ordered.role[i] >= 0) << "node " << i;
        if (plain.role[i] < 0)
        {
            EXPECT_EQ(ordered.role[i], plain.role[i]) << "node " << i;
            continue;
        }
        ASSERT_EQ(to_ordered[static_cast<std::size_t>(plain.role[i])], -1);
        to_ordered[static_cast<std::size_t>(plain.role[i])] = ordered.role[i];
        // The load of each equation, bit for bit.
        EXPECT_EQ(ordered.rhs[ordered.role[i]], plain.rhs[plain.role[i]]) << "node " << i;
    }
    EXPECT_LT(plain.role[cube.n - 1], 0) << "the node of no element has no equation";

    // Rows ascending, the diagonal first.
    for (int r = 0; r < ordered.order; ++r)
    {
        const int begin = ordered.row_pointers[r] - 1, end = ordered.row_pointers[r + 1] - 1;
        ASSERT_LT(begin, end) << "row " << r;
        EXPECT_EQ(ordered.columns[begin] - 1, r) << "row " << r;
        for (int k = begin; k + 1 < end; ++k)
            ASSERT_LT(ordered.columns[k], ordered.columns[k + 1]) << "row " << r;
    }
    // Every entry in its renumbered place, nothing lost or made up.
    auto renumbered = entriesOf(ordered);
    for (const auto& [at, value] : entriesOf(plain))
    {
        const long long a = to_ordered[static_cast<std::size_t>(at.first)];
        const long long b = to_ordered[static_cast<std::size_t>(at.second)];
        const auto found = renumbered.find({std::min(a, b), std::max(a, b)});
        ASSERT_NE(found, renumbered.end()) << "entry " << at.first << ", " << at.second << " lost";
        EXPECT_EQ(found->second, value);
        renumbered.erase(found);
    }
    EXPECT_TRUE(renumbered.empty()) << renumbered.size() << " entries made up";

    if (!scattered)
        return;
    // The shuffle scatters the rows; the order brings them near the diagonal.
    const double before =
        unknown_ordering::mean_reach(plain.order, plain.row_pointers.data(), plain.columns.data());
    const double after =
        unknown_ordering::mean_reach(ordered.order, ordered.row_pointers.data(), ordered.columns.data());
    EXPECT_LT(after, 0.5 * before);
}

TEST_F(ReducedRowOrderTest, OrderedReductionHoldsTheSameSystemRenumbered)
{
    {
        SCOPED_TRACE("linear");
        checkOrderedReduction<Linear3D>(6, true);
    }
    {
        SCOPED_TRACE("quadratic");
        // Mid-edge nodes numbered edge by edge after the corners: already
        // close to their neighbours on so small a mesh.
        checkOrderedReduction<Quadratic3D>(4, false);
    }
}

// Two reduced systems hold the same bits: order, rows, columns, values, loads and roles.
template <class System> void expectSameBits(const System& actual, const System& expected)
{
    ASSERT_EQ(actual.order, expected.order);
    ASSERT_EQ(actual.nnz(), expected.nnz());
    EXPECT_EQ(actual.role, expected.role);
    for (int r = 0; r <= expected.order; ++r)
        ASSERT_EQ(actual.row_pointers[r], expected.row_pointers[r]) << "row " << r;
    int wrong = 0;
    for (int k = 0; k < expected.nnz(); ++k)
        if (actual.columns[k] != expected.columns[k] ||
            std::memcmp(&actual.values[k], &expected.values[k], sizeof(double)) != 0)
            ++wrong;
    EXPECT_EQ(wrong, 0) << "entries differing";
    for (int r = 0; r < expected.order; ++r)
        if (std::memcmp(&actual.rhs[r], &expected.rhs[r], sizeof(double)) != 0)
            ++wrong;
    EXPECT_EQ(wrong, 0) << "entries and loads differing";
}

// The order and the ordered reduction on threads, against the calling thread alone. The ranges of
// rows are small here (8 threads take 32 of them), so most rows receive entries from later ranges;
// one fixed node is listed twice, with different values.
template <class Traits> void checkOnThreads(int cells)
{
    ShuffledCube<Traits> cube(cells);
    cube.fixed.push_back({cube.fixed.front().first, cube.fixed.front().second + 1.0});
    auto model = cube.model();
    const std::vector<unsigned> order = Steady<Traits>::band_order(cube.n, model.domain);
    const auto assembled = Steady<Traits>::assemble_compressed(cube.n, model.domain, model.boundary, false);
    const auto serial = Steady<Traits>::reduce(assembled, cube.fixed, order);
    {
        // The duplicated fixed node keeps the loads of the plain reduction.
        const auto plain = Steady<Traits>::reduce(assembled, cube.fixed);
        std::vector<double> plain_loads, ordered_loads;
        for (unsigned i = 0; i < cube.n; ++i)
            if (plain.role[i] >= 0)
            {
                plain_loads.push_back(plain.rhs[plain.role[i]]);
                ordered_loads.push_back(serial.rhs[serial.role[i]]);
            }
        EXPECT_EQ(ordered_loads, plain_loads);
    }
    for (const unsigned workers : {1u, 3u, 8u})
    {
        SCOPED_TRACE(testing::Message() << workers << " threads");
        EXPECT_EQ(Steady<Traits>::band_order(cube.n, model.domain, threads(workers)), order);
        expectSameBits(Steady<Traits>::reduce(assembled, cube.fixed, order, threads(workers)), serial);
    }
}

TEST_F(ReducedRowOrderTest, OrderAndOrderedReductionAreTheSameOnAnyThreadCount)
{
    {
        SCOPED_TRACE("linear");
        checkOnThreads<Linear3D>(8);
    }
    {
        SCOPED_TRACE("quadratic");
        checkOnThreads<Quadratic3D>(5);
    }
}

// The transient solver's rows: the nodes with an equation in the grid order, built the same on
// 1, 3 and 8 threads, and time steps (temperatures in the caller's numbering) with the same bits.
template <class Traits> void checkTransientOnThreads(int cells)
{
    const ShuffledCube<Traits> cube(cells);
    TetProperties properties;
    properties.rho_c = [](const Point3& c) { return 1e6 * (1.0 + c[0]); };
    const auto model = make_tet_model<Traits>(cube.mesh, properties);
    std::vector<unsigned> expected_nodes;
    for (const unsigned i : Steady<Traits>::band_order(cube.n, model.domain))
        if (i + 1 < cube.n) // the last node, of no element, has no equation
            expected_nodes.push_back(i);
    std::vector<double> start(cube.n);
    for (unsigned i = 0; i < cube.n; ++i)
        start[i] = std::sin(0.37 * i);
    std::vector<double> first_step;
    for (const unsigned workers : {1u, 3u, 8u})
    {
        SCOPED_TRACE(testing::Message() << workers << " threads");
        Transient<Traits> solver(cube.n, model.domain, model.boundary, 0.0, threads(workers));
        EXPECT_EQ(solver.nodes(), expected_nodes);
        std::vector<double> next(cube.n, -1.0);
        ASSERT_EQ(solver.time_step(100.0, model.domain, model.boundary, start, cube.fixed, next, 2.0 / 3.0,
                                   10000, [](double r, int, int) { return r < 1e-7; }),
                  0);
        EXPECT_EQ(next[cube.n - 1], 0.0) << "the node of no element";
        if (first_step.empty())
            first_step = next;
        else
            EXPECT_EQ(std::memcmp(next.data(), first_step.data(), next.size() * sizeof(double)), 0);
    }
}

TEST_F(ReducedRowOrderTest, TransientRowsInTheGridOrderOnAnyThreadCount)
{
    {
        SCOPED_TRACE("linear");
        checkTransientOnThreads<Linear3D>(7);
    }
    {
        SCOPED_TRACE("quadratic");
        checkTransientOnThreads<Quadratic3D>(4);
    }
}

template <class Traits> void checkSolveInCallersOrder(int cells)
{
    const ShuffledCube<Traits> cube(cells);
    // The expected temperatures: Eigen's direct solve of the system in the nodes' own numbering.
    Eigen::VectorXd expected;
    std::vector<long long> role;
    double tolerance = 0.0;
    {
        auto model = cube.model();
        const auto assembled =
            Steady<Traits>::assemble_compressed(cube.n, model.domain, model.boundary, false);
        const auto plain = Steady<Traits>::reduce(assembled, cube.fixed);
        const Eigen::SparseMatrix<double> a = full_matrix(plain);
        const Eigen::Map<const Eigen::VectorXd> b(plain.rhs.data(), plain.order);
        expected = Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>>(a).solve(b);
        role = plain.role;
        tolerance = 1e-11 * b.norm();
    }

    auto model = cube.model();
    std::vector<double> solution(cube.n, -1.0);
    const int status = Steady<Traits>().solve(
        cube.n, model.domain, model.boundary, cube.fixed, solution, 10000,
        [&](double r, int, int) { return r < tolerance; }, true);
    ASSERT_EQ(status, 0);
    const double scale = expected.cwiseAbs().maxCoeff();
    for (unsigned i = 0; i < cube.n; ++i)
    {
        if (role[i] >= 0)
        {
            EXPECT_NEAR(solution[i], expected[role[i]], 1e-8 * scale) << "node " << i;
        }
    }
    for (const auto& [node, value] : cube.fixed)
        EXPECT_EQ(solution[node], value) << "fixed node " << node;
    EXPECT_EQ(solution[cube.n - 1], 0.0) << "the node of no element";
}

TEST_F(ReducedRowOrderTest, SolveGivesTheTemperaturesInTheCallersOrder)
{
    {
        SCOPED_TRACE("linear");
        checkSolveInCallersOrder<Linear3D>(6);
    }
    {
        SCOPED_TRACE("quadratic");
        checkSolveInCallersOrder<Quadratic3D>(3);
    }
}

} // namespace reduced_row_order_test
