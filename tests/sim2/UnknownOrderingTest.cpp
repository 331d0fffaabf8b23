// The band numbering of the conjugate gradient: the renumbered triangle holds the same matrix, a
// chain numbered at random comes out with bandwidth 1 (reverse Cuthill-McKee from a peripheral
// start numbers a path end to end), separate components each get a stretch of their own, and a
// solve in the band numbering gives the solution of Eigen's direct solve in the caller's order.
#include "MathLibrary.h"
#include "ReducedSystemMatrix.h"
#include "TetTestModel.h"
#include "linear_solver/cg_jacobi_precon.h"
#include "linear_solver/unknown_ordering.h"

#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

namespace unknown_ordering_test
{

using namespace sim2_test;
using sim::linear_solver::unknown_ordering;

template <class Traits> using Steady = ci::heat_conduction_3d::steady_solver_t<Traits>;

class UnknownOrderingTest : public ::testing::Test
{
public:
    static void SetUpTestSuite() { load_math_library(); }
};

// An upper triangle in one-based compressed rows, columns ascending.
struct Triangle
{
    int n = 0;
    std::vector<int> row_pointers{1};
    std::vector<int> columns;
    std::vector<double> values;

    // From the entries (i, j, value) with i <= j, zero-based.
    static Triangle of(int n, std::map<std::pair<int, int>, double> entries)
    {
        Triangle t;
        t.n = n;
        for (int i = 0; i < n; ++i)
        {
            for (auto it = entries.lower_bound({i, 0}); it != entries.end() && it->first.first == i; ++it)
            {
                t.columns.push_back(it->first.second + 1);
                t.values.push_back(it->second);
            }
            t.row_pointers.push_back(static_cast<int>(t.columns.size()) + 1);
        }
        return t;
    }
};

// The entries of a one-based upper triangle, keyed (row, column) zero-based.
std::map<std::pair<int, int>, double> entriesOf(int n, const int* row_pointers, const int* columns,
                                                const double* values)
{
    std::map<std::pair<int, int>, double> entries;
    for (int i = 0; i < n; ++i)
        for (int k = row_pointers[i] - 1; k < row_pointers[i + 1] - 1; ++k)
            entries[{i, columns[k] - 1}] = values[k];
    return entries;
}

// The renumbered triangle is a valid upper triangle (diagonal first, columns ascending) that holds
// entry (p_i, p_j) = a_ij for every given entry, and nothing else.
void expectSameMatrix(const Triangle& given, const unknown_ordering& ordering)
{
    const int n = given.n;
    const std::vector<int>& p = ordering.positions();
    ASSERT_EQ(ordering.order(), n);
    std::vector<int> sorted = p;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(static_cast<std::size_t>(n));
    std::iota(identity.begin(), identity.end(), 0);
    ASSERT_EQ(sorted, identity) << "not a permutation";

    const int* rows = ordering.row_pointers();
    const int* columns = ordering.columns();
    ASSERT_EQ(rows[0], 1);
    ASSERT_EQ(rows[n] - 1, static_cast<int>(given.values.size()));
    for (int r = 0; r < n; ++r)
        for (int k = rows[r] - 1; k + 1 < rows[r + 1] - 1; ++k)
            ASSERT_LT(columns[k], columns[k + 1]) << "row " << r;

    auto renumbered = entriesOf(n, rows, columns, const_cast<unknown_ordering&>(ordering).values());
    for (const auto& [at, value] :
         entriesOf(n, given.row_pointers.data(), given.columns.data(), given.values.data()))
    {
        const int a = p[static_cast<std::size_t>(at.first)], b = p[static_cast<std::size_t>(at.second)];
        const auto found = renumbered.find({std::min(a, b), std::max(a, b)});
        ASSERT_NE(found, renumbered.end()) << "entry " << at.first << ", " << at.second << " lost";
        EXPECT_EQ(found->second, value);
        renumbered.erase(found);
    }
    EXPECT_TRUE(renumbered.empty()) << renumbered.size() << " entries made up";
}

// The reduced steady system of a jittered cube of tetrahedra whose nodes are numbered in a shuffled
// order (as a mesher numbers them), one side held at fixed temperatures.
template <class Traits> typename Steady<Traits>::reduced_system_t shuffledCubeSystem(int cells)
{
    const TetMesh mesh = make_cube_mesh(cells, pt3(0, 0, 0), 1.0, is_quadratic_3d<Traits>, 41, 0.3, true);
    const unsigned n = static_cast<unsigned>(mesh.points.size());
    auto model = make_tet_model<Traits>(mesh, TetProperties());
    const Fixed fixed = fixed_opposite_sides(mesh, n);
    const auto assembled = Steady<Traits>::assemble_compressed(n, model.domain, model.boundary, false);
    return Steady<Traits>::reduce(assembled, fixed);
}

template <class System> Triangle triangleOf(const System& system)
{
    Triangle t;
    t.n = system.order;
    t.row_pointers.assign(system.row_pointers.data(), system.row_pointers.data() + system.order + 1);
    t.columns.assign(system.columns.data(), system.columns.data() + system.nnz());
    t.values.assign(system.values.data(), system.values.data() + system.nnz());
    return t;
}

template <class Traits> void checkMeshSystem(int cells, bool scattered)
{
    const auto system = shuffledCubeSystem<Traits>(cells);
    const Triangle given = triangleOf(system);
    unknown_ordering ordering;
    ordering.build(given.n, given.values.data(), given.row_pointers.data(), given.columns.data());
    expectSameMatrix(given, ordering);
    if (!scattered)
        return;
    // The shuffle scatters the rows; the band brings them back near the diagonal.
    const double before =
        unknown_ordering::mean_reach(given.n, given.row_pointers.data(), given.columns.data());
    const double after = unknown_ordering::mean_reach(given.n, ordering.row_pointers(), ordering.columns());
    EXPECT_LT(after, 0.5 * before);
}

TEST_F(UnknownOrderingTest, RenumberedTriangleHoldsTheSameMatrix)
{
    {
        SCOPED_TRACE("linear");
        checkMeshSystem<Linear3D>(6, true);
    }
    {
        SCOPED_TRACE("quadratic");
        // Mid-edge nodes numbered edge by edge after the corners: already
        // close to their neighbours on so small a mesh.
        checkMeshSystem<Quadratic3D>(3, false);
    }
}

TEST_F(UnknownOrderingTest, ChainsComeOutEndToEndAndComponentsApart)
{
    // Two chains of 40 and 25 unknowns and one unknown on its own, numbered at random.
    const int n = 66;
    std::vector<int> label(static_cast<std::size_t>(n));
    std::iota(label.begin(), label.end(), 0);
    std::mt19937 random(7);
    std::shuffle(label.begin(), label.end(), random);
    std::map<std::pair<int, int>, double> entries;
    const auto link = [&](int a, int b)
    {
        const int i = label[static_cast<std::size_t>(a)], j = label[static_cast<std::size_t>(b)];
        entries[{std::min(i, j), std::max(i, j)}] = -1.0;
    };
    for (int v = 0; v < n; ++v)
        entries[{label[static_cast<std::size_t>(v)], label[static_cast<std::size_t>(v)]}] = 2.5;
    for (int v = 0; v + 1 < 40; ++v)
        link(v, v + 1);
    for (int v = 40; v + 1 < 65; ++v)
        link(v, v + 1);
    const Triangle given = Triangle::of(n, entries);

    unknown_ordering ordering;
    ordering.build(n, given.values.data(), given.row_pointers.data(), given.columns.data());
    expectSameMatrix(given, ordering);
    const std::vector<int>& p = ordering.positions();
    for (int v = 0; v + 1 < 65; ++v)
    {
        if (v == 39)
            continue;
        EXPECT_EQ(std::abs(p[static_cast<std::size_t>(label[static_cast<std::size_t>(v)])] -
                           p[static_cast<std::size_t>(label[static_cast<std::size_t>(v + 1)])]),
                  1)
            << "link " << v;
    }
    // Each chain holds a stretch of consecutive numbers.
    const auto stretch = [&](int from, int to)
    {
        int low = n, high = -1;
        for (int v = from; v < to; ++v)
        {
            low = std::min(low, p[static_cast<std::size_t>(label[static_cast<std::size_t>(v)])]);
            high = std::max(high, p[static_cast<std::size_t>(label[static_cast<std::size_t>(v)])]);
        }
        return high - low + 1;
    };
    EXPECT_EQ(stretch(0, 40), 40);
    EXPECT_EQ(stretch(40, 65), 25);
}

template <class Traits> void checkBandSolve(int cells)
{
    auto system = shuffledCubeSystem<Traits>(cells);
    const int n = system.order;
    const Eigen::SparseMatrix<double> a = full_matrix(system);
    const Eigen::Map<const Eigen::VectorXd> b(system.rhs.data(), n);
    const Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> direct(a);
    const Eigen::VectorXd expected = direct.solve(b);
    const double tolerance = 1e-11 * b.norm();

    for (const auto numbering :
         {sim::linear_solver::cg_numbering::given, sim::linear_solver::cg_numbering::band})
    {
        SCOPED_TRACE(numbering == sim::linear_solver::cg_numbering::band ? "band" : "given");
        std::vector<double> x(static_cast<std::size_t>(n), -1.0);
        double accepted = -1.0;
        const int status = sim::linear_solver::cg_jacobi_precon(
            n, system.values.data(), system.row_pointers.data(), system.columns.data(), system.rhs.data(),
            x.data(), 10000,
            [&](double r, int, int)
            {
                accepted = r;
                return r < tolerance;
            },
            numbering);
        ASSERT_EQ(status, 0);
        const Eigen::Map<const Eigen::VectorXd> solution(x.data(), n);
        // The true residual in the caller's order is the one the callback accepted, to rounding.
        const double residual = (a * solution - b).norm();
        EXPECT_LT(residual, tolerance * (1.0 + 1e-6));
        EXPECT_NEAR(residual, accepted, 1e-3 * tolerance);
        EXPECT_LE((solution - expected).cwiseAbs().maxCoeff(), 1e-8 * expected.cwiseAbs().maxCoeff());
    }
}

TEST_F(UnknownOrderingTest, BandSolveGivesTheSolutionInTheCallersOrder)
{
    {
        SCOPED_TRACE("linear");
        checkBandSolve<Linear3D>(6);
    }
    {
        SCOPED_TRACE("quadratic");
        checkBandSolve<Quadratic3D>(3);
    }
}

} // namespace unknown_ordering_test
