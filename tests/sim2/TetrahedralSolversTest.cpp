// The steady and transient solvers over tetrahedra against independent solutions: the linear
// field between two faces of a cube held at 0 and 10 degrees (T = 10 x); patch tests (a linear
// field, and the quadratic field T = a x^2 + b y^2 + c z^2 + d x y + e x z + f y z with its
// uniform generation g = 2 (kx a + ky b + kz c), reproduced by the elements that can represent
// them); an Eigen direct solve of the same element equations with the fixed nodes eliminated;
// and one theta step computed with Eigen on the assembled matrices,
//   (C + theta dt K) T1 = (C - (1 - theta) dt K) T0 - dt (theta f1 + (1 - theta) f0).
#include "MathLibrary.h"
#include "MathSpies.h"
#include "ReducedSystemCheck.h"
#include "TestThreads.h"
#include "TetTestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <type_traits>

namespace tetrahedral_solvers_test
{

using namespace sim2_test;

// Both solvers take the element traits as parameter, so each check below is written once and run
// with linear and quadratic elements.
template <class Traits> using Steady = ci::heat_conduction_3d::steady_solver_t<Traits>;
template <class Traits> using Transient = ci::heat_conduction_3d::transient_solver_t<Traits>;

// Loads the math library once, before the first test of the suite. Tests that solve a system
// belong to this fixture; the slab test below only cuts index arrays and is a plain TEST.
class TetrahedralSolversTest : public ::testing::Test
{
public:
    static void SetUpTestSuite() { load_math_library(); }
};

// Every node of the boundary triangles on the given sides, once, with its value.
Fixed fixedOnSides(const TetMesh& mesh, std::initializer_list<int> sides,
                   const std::function<double(const Point3&)>& value)
{
    // Neighbouring triangles share nodes, and a node on an edge of the box lies on two sides.
    // Marking them keeps each node single, which the count n - fixed.size() in the compressed-row
    // test depends on. The result is in the order of first meeting, not sorted by node.
    std::vector<bool> seen(mesh.points.size(), false);
    Fixed fixed;
    for (std::size_t b = 0; b < mesh.boundary.size(); ++b)
        if (std::find(sides.begin(), sides.end(), mesh.side[b]) != sides.end())
            for (unsigned node : mesh.boundary[b])
                if (!seen[node])
                {
                    seen[node] = true;
                    fixed.emplace_back(node, value(mesh.points[node]));
                }
    return fixed;
}

// Cubes per axis. Quadratic elements get fewer because their edge middles add nodes. Callers
// subtract up to 2, so a value below 3 would leave the theta-step mesh without a single cube.
template <class Traits> int cubeSize()
{
    return is_quadratic_3d<Traits> ? 3 : 5;
}

template <class Traits> void checkCubeBetweenTwoTemperatures()
{
    const TetMesh mesh = make_cube_mesh(cubeSize<Traits>(), pt3(0, 0, 0), 1.0, is_quadratic_3d<Traits>, 4);
    const unsigned n = static_cast<unsigned>(mesh.points.size());
    auto model = make_tet_model<Traits>(mesh, TetProperties());
    // The exact comparison with 0.0 relies on the nodes of the low side keeping x = 0 exactly,
    // which the jitter permits because it moves inner points only. Other nodes in the list lie on
    // side 1 and get 10.
    const Fixed fixed = fixedOnSides(mesh, {0, 1}, [](const Point3& p) { return p[0] == 0.0 ? 0.0 : 10.0; });
    std::vector<double> t(n);
    // The solve must report 0. The last argument lets it release the element groups, which this
    // check does not need afterwards.
    EXPECT_EQ(Steady<Traits>().solve(n, model.domain, model.boundary, fixed, t, 10000, below(1e-12), true),
              0);
    // Both element types represent a linear field exactly, so the irregular inner nodes must not
    // show in the result.
    for (unsigned i = 0; i < n; ++i)
        EXPECT_NEAR(t[i], 10.0 * mesh.points[i][0], 1e-9) << "node " << i;
}

TEST_F(TetrahedralSolversTest, CubeBetweenTwoTemperaturesHasTheLinearField)
{
    {
        SCOPED_TRACE("linear");
        checkCubeBetweenTwoTemperatures<Linear3D>();
    }
    {
        SCOPED_TRACE("quadratic");
        checkCubeBetweenTwoTemperatures<Quadratic3D>();
    }
}

template <class Traits> void checkPatch(bool quadraticField)
{
    // The box runs from -1 to 1, 0.5 to 2.5 and 2 to 4, so the three axes have different ranges
    // and an exchange of coordinates cannot go unnoticed.
    const TetMesh mesh =
        make_cube_mesh(cubeSize<Traits>() - 1, pt3(-1.0, 0.5, 2.0), 2.0, is_quadratic_3d<Traits>, 9, 0.3);
    const unsigned n = static_cast<unsigned>(mesh.points.size());
    const Point3 k(2.0, 0.5, 1.25);
    const auto field = [quadraticField](const Point3& p)
    {
        const double x = p[0], y = p[1], z = p[2];
        return quadraticField
                   ? x * x - 0.5 * y * y + 1.5 * z * z + 0.7 * x * y - 0.3 * x * z + 0.2 * y * z + x
                   : 3.0 + 2.0 * x - y + 0.5 * z;
    };
    TetProperties properties;
    properties.lambda = [k](const Point3&) { return k; };
    // The constant generation that balances the field, div(k grad T) = g: here 2 (2 * 1 - 0.5 *
    // 0.5 + 1.25 * 1.5) = 7.25. The mixed terms and the extra x drop out, as the conductivity has
    // no off-diagonal part. Changing a square's coefficient in the field means changing it here
    // too.
    if (quadraticField)
        properties.generation = [k](const Point3&) { return 2.0 * (k[0] * 1.0 - k[1] * 0.5 + k[2] * 1.5); };
    auto model = make_tet_model<Traits>(mesh, properties);
    // The whole surface is held, so only inner nodes are solved for. With linear elements and 4
    // cubes per axis these are 3 * 3 * 3 = 27.
    const Fixed fixed = fixedOnSides(mesh, {0, 1, 2, 3, 4, 5}, field);
    std::vector<double> t(n);
    EXPECT_EQ(Steady<Traits>().solve(n, model.domain, model.boundary, fixed, t, 10000, below(1e-12), false),
              0);
    // The generation's rule carries seven-digit coordinates: a few 1e-8 of the field.
    const double tolerance = quadraticField ? 1e-7 : 1e-10;
    // The factor 10 stands for the size of the field, so the allowed errors are 1e-6 for the
    // quadratic field and 1e-9 for the linear one.
    for (unsigned i = 0; i < n; ++i)
        EXPECT_NEAR(t[i], field(mesh.points[i]), tolerance * 10.0) << "node " << i;
}

// Linear elements are not given the quadratic field, since they cannot represent it and would miss
// it by the discretisation error.
TEST_F(TetrahedralSolversTest, PatchTestsOnAnIrregularCube)
{
    {
        SCOPED_TRACE("linear elements, linear field");
        checkPatch<Linear3D>(false);
    }
    {
        SCOPED_TRACE("quadratic elements, linear field");
        checkPatch<Quadratic3D>(false);
    }
    {
        SCOPED_TRACE("quadratic elements, quadratic field");
        checkPatch<Quadratic3D>(true);
    }
}

// The largest absolute error over the nodes of a, or 0 when a is empty; b must have at least as
// many entries. Callers scale their bound by the largest expected temperature.
double maxDifference(const std::vector<double>& a, const Eigen::VectorXd& b)
{
    double d = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        d = std::max(d, std::abs(a[i] - b[static_cast<Eigen::Index>(i)]));
    return d;
}

template <class Traits> void checkAgainstDirectSolve()
{
    const TetMesh mesh =
        make_cube_mesh(cubeSize<Traits>() - 1, pt3(0, 0, 0), 1.0, is_quadratic_3d<Traits>, 17);
    const unsigned n = static_cast<unsigned>(mesh.points.size());
    Fixed top = fixedOnSides(mesh, {3}, [](const Point3& p) { return 5.0 + 10.0 * p[0] * p[2]; });
    // Pairs compare by node number first, so this orders by node. The list from fixedOnSides
    // follows the boundary triangles and the shuffled corner numbers.
    std::sort(top.begin(), top.end());
    Fixed shuffled = top;
    std::mt19937 random(5);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    Fixed all;
    // Every node in descending order, so the list is complete but unsorted. Node m gets 0.25 (n -
    // 1 - m): the first entry is node n - 1 with 0, the last is node 0.
    for (unsigned i = 0; i < n; ++i)
        all.emplace_back(n - 1 - i, 0.25 * i);

    const Fixed none;
    // Without a fixed node the system still has one solution, because the convection sides tie the
    // temperature to the surroundings. With every node fixed nothing is left to solve. The sorted
    // case must come before the shuffled one, which is compared with its result.
    const struct
    {
        const char* name;
        const Fixed* fixed;
    } cases[] = {{"no fixed node", &none},
                 {"one side fixed, sorted", &top},
                 {"one side fixed, shuffled", &shuffled},
                 {"every node fixed", &all}};
    std::vector<double> sorted;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto model = make_tet_model<Traits>(mesh, irregularProperties());
        const Eigen::VectorXd expected = steady_reference(assemble_reference(n, model), *c.fixed);
        // A start value far from the solution, so that a node the solver fails to write stands
        // out.
        std::vector<double> t(n, -999.0);
        // The stopping bound scales with the norm of the expected solution, and the groups are
        // kept.
        Steady<Traits>().solve(n, model.domain, model.boundary, *c.fixed, t, 100000,
                               below(1e-13 * expected.norm()), false);
        EXPECT_LE(maxDifference(t, expected), 1e-8 * expected.cwiseAbs().maxCoeff());
        if (c.fixed == &all)
        {
            // Fixed values must come back bit for bit, since they are given and not computed.
            for (const auto& [node, value] : all)
                EXPECT_EQ(t[node], value);
        }
        if (c.fixed == &top)
            sorted = t;
        if (c.fixed == &shuffled)
        {
            // Equality of the bits, not closeness: the solver has to bring the fixed nodes into
            // one order before anything is summed or numbered.
            EXPECT_EQ(t, sorted) << "the order of the fixed nodes changed the result";
        }
    }
}

TEST_F(TetrahedralSolversTest, SteadySolveEqualsDirectSolve)
{
    {
        SCOPED_TRACE("linear");
        checkAgainstDirectSolve<Linear3D>();
    }
    {
        SCOPED_TRACE("quadratic");
        checkAgainstDirectSolve<Quadratic3D>();
    }
}

TEST_F(TetrahedralSolversTest, CompressedRowsAndReleaseFlag)
{
    const TetMesh mesh = make_cube_mesh(2, pt3(0, 0, 0), 1.0, true, 23);
    const unsigned n = static_cast<unsigned>(mesh.points.size());
    auto model = make_tet_model<Quadratic3D>(mesh, irregularProperties());
    const Fixed fixed = fixedOnSides(mesh, {1}, [](const Point3&) { return 12.0; });
    {
        CsrSpy spy;
        std::vector<double> t(n);
        Steady<Quadratic3D>().solve(n, model.domain, model.boundary, fixed, t, 10000, below(1e-10), true);
        // The fixed nodes are eliminated, so the matrix handed to the library holds free nodes
        // only.
        ASSERT_EQ(CsrSpy::order, static_cast<int>(n - fixed.size()));
        const int nnz = static_cast<int>(CsrSpy::columns.size());
        // Row pointers and columns count from 1, so the closing pointer is one past the number of
        // entries. The loop below subtracts 1 to index the vectors.
        EXPECT_EQ(CsrSpy::row_pointers.back(), nnz + 1);
        for (int r = 0; r < CsrSpy::order; ++r)
        {
            const int begin = CsrSpy::row_pointers[r] - 1, end = CsrSpy::row_pointers[r + 1] - 1;
            ASSERT_LT(begin, end);
            // A symmetric matrix stored as its upper half: each row opens with its diagonal and
            // the columns then rise strictly, which also excludes duplicates. An empty row would
            // already have failed the assertion before this.
            EXPECT_EQ(CsrSpy::columns[begin], r + 1) << "row " << r << " does not start with its diagonal";
            for (int p = begin + 1; p < end; ++p)
                EXPECT_LT(CsrSpy::columns[p - 1], CsrSpy::columns[p]);
        }
    }
    // Passing true as the last argument of the solve emptied both groups.
    EXPECT_TRUE(model.domain.empty());
    EXPECT_TRUE(model.boundary.empty());
    std::vector<double> t(n);
    // A second solve on the emptied model must cope with having no element at all. Its
    // temperatures are not looked at, only that the model stays empty.
    Steady<Quadratic3D>().solve(n, model.domain, model.boundary, fixed, t, 10000, below(1e-10), true);
    EXPECT_TRUE(model.domain.empty());
    EXPECT_TRUE(model.boundary.empty());
}

// An adiabatic triangle (flow 0) away from any tetrahedron still creates its entries, at 0.
TEST_F(TetrahedralSolversTest, ZeroFlowCreatesEntriesAndAddsNothing)
{
    // The two node sets do not overlap, so rows 4 to 6 can get entries from the triangle alone.
    const unsigned nodes[4] = {0, 1, 2, 3}, far[3] = {4, 5, 6};
    Linear3D::domain_group1_t tetrahedra;
    tetrahedra.elements.emplace_back(
        nodes, pt3(0, 0, 0), pt3(1, 0, 0), pt3(0, 1, 0), pt3(0, 0, 1),
        Linear3D::conduction_function_t([k = pt3(1, 1, 1)](const auto&) { return k; }),
        Linear3D::storage_function_t([capacity = 0.0](const auto&) { return capacity; }));
    Linear3D::boundary_group1_t adiabatic;
    adiabatic.elements.emplace_back(far, pt3(5, 0, 0), pt3(6, 0, 0), pt3(5, 1, 0),
                                    Linear3D::flow_t(sim::fem::constant_function<double>(0.0)));
    std::vector<Linear3D::domain_group_variant_t> domain{tetrahedra};
    std::vector<Linear3D::boundary_group_variant_t> boundary{adiabatic};
    const auto assembled = Steady<Linear3D>::assemble_compressed(7, domain, boundary, false);
    for (unsigned row : {4u, 5u, 6u})
    {
        // Upper half only: row 4 holds columns 4, 5 and 6, row 5 two entries and row 6 just its
        // diagonal, which is 7 - row.
        ASSERT_EQ(assembled.row_starts[row + 1] - assembled.row_starts[row], 7 - row) << row;
        for (unsigned q = assembled.row_starts[row]; q < assembled.row_starts[row + 1]; ++q)
            EXPECT_EQ(assembled.values[q][0], 0.0);
        EXPECT_EQ(assembled.load[row], 0.0);
    }
}

std::vector<double> startTemperatures(std::size_t n)
{
    // The fixed seed gives the same field for the same n, uneven from node to node, so conductance
    // and capacity both take part in a step.
    std::mt19937 random(42);
    std::uniform_real_distribution<double> t(0.0, 25.0);
    std::vector<double> values(n);
    for (double& v : values)
        v = t(random);
    return values;
}

// One theta step with constant loads (f0 = f1 = f) solved by Eigen.
Eigen::VectorXd thetaStep(const Assembled& a, const Eigen::VectorXd& t0, double dt, double theta)
{
    // With equal loads at both ends, theta f + (1 - theta) f is f, so a single dt * f remains on
    // the right. No node is held here; the caller writes the fixed values over the result.
    const Eigen::SparseMatrix<double> lhs = a.c + theta * dt * a.k;
    const Eigen::SparseMatrix<double> explicitPart = a.c - (1.0 - theta) * dt * a.k;
    Eigen::SparseLU<Eigen::SparseMatrix<double>> lu(lhs);
    return lu.solve(explicitPart * t0 - dt * a.f);
}

template <class Traits> void checkThetaSteps()
{
    // Subtracting 2 leaves 3 cubes per axis for linear elements and a single cube for quadratic
    // ones.
    const TetMesh mesh =
        make_cube_mesh(cubeSize<Traits>() - 2, pt3(0, 0, 0), 1.0, is_quadratic_3d<Traits>, 31);
    const std::size_t n = mesh.points.size();
    auto model = make_tet_model<Traits>(mesh, irregularProperties(1e6));
    const Assembled a = assemble_reference(n, model);
    const Fixed fixed{{mesh.boundary.back()[0], 50.0}, {mesh.boundary[3][1], -5.0}};
    // Constructed once and used for all steps, so the later steps also show that a new step length
    // or theta does not work with leftovers of the earlier system.
    Transient<Traits> solver(n, model.domain, model.boundary, 0.0);
    std::vector<double> t = startTemperatures(n), next(n);
    // Crank-Nicolson-like 2/3 as the program steps, then backward Euler.
    const struct
    {
        double dt, theta;
    } steps[] = {{10.0, 2.0 / 3.0}, {20.0, 1.0}, {30.0, 2.0 / 3.0}};
    for (const auto& step : steps)
    {
        // Starts from the solver's own previous result, so each step is checked by itself and
        // errors do not add up from step to step.
        Eigen::VectorXd expected =
            thetaStep(a, Eigen::Map<const Eigen::VectorXd>(t.data(), n), step.dt, step.theta);
        solver.time_step(step.dt, model.domain, model.boundary, t, fixed, next, step.theta, 100000,
                         below(1e-14 * expected.norm()));
        // The step is computed with every node free, and only then are the fixed values written
        // over it. Neighbours therefore feel a fixed value from the next step on, through the
        // start temperatures. Eliminating the nodes in the reference instead would give other
        // results.
        for (const auto& [node, value] : fixed)
            expected[node] = value;
        EXPECT_LE(maxDifference(next, expected), 1e-8 * expected.cwiseAbs().maxCoeff());
        for (const auto& [node, value] : fixed)
            EXPECT_EQ(next[node], value);
        // The next step starts from the field with the fixed values in place; the old start vector
        // is reused as the output.
        t.swap(next);
    }
    // The solver adds up the step lengths from its start time: 0 + 10 + 20 + 30.
    EXPECT_DOUBLE_EQ(solver.time(), 60.0);
}

TEST_F(TetrahedralSolversTest, TimeStepsEqualDirectThetaSteps)
{
    {
        SCOPED_TRACE("linear");
        checkThetaSteps<Linear3D>();
    }
    {
        SCOPED_TRACE("quadratic");
        checkThetaSteps<Quadratic3D>();
    }
}

// The time step's pass over K and C on threads: the same bits as on the
// calling thread, step after step (the system values are rewritten when the
// step length changes). The cube is large enough for the threaded pass.
TEST_F(TetrahedralSolversTest, ThreadedTimeStepsGiveTheSameBits)
{
    // 21 cubes per axis give 22^3 = 10648 corner nodes plus the edge middles. The nodes stay
    // unshuffled, which keeps the rows' reach short enough for slabs.
    const TetMesh mesh = make_cube_mesh(21, pt3(0, 0, 0), 1.0, true, 5, 0.2, false);
    const std::size_t n = mesh.points.size();
    auto model = make_tet_model<Quadratic3D>(mesh, irregularProperties(1e6));
    const Fixed fixed{{mesh.boundary.back()[0], 50.0}, {mesh.boundary[3][1], -5.0}};
    Transient<Quadratic3D> serial(n, model.domain, model.boundary, 0.0);
    Transient<Quadratic3D> threaded(n, model.domain, model.boundary, 0.0, threads(5));
    // Guards the test itself: with fewer than 131072 entries both solvers could take the same
    // serial path, and equal results would prove nothing.
    ASSERT_GE(serial.entry_count(), std::size_t(1) << 17) << "too small for the threaded pass";
    std::vector<double> t = startTemperatures(n), next(n), nextThreaded(n);
    // A fixed number of iterations: the same bits in, the same bits out.
    const auto twentyIterations = [](double, int iteration, int) { return iteration >= 20; };
    // The second step repeats the length of the first, the third changes it; so both the reuse and
    // the rewriting of the system values are compared.
    for (const double dt : {600.0, 600.0, 1800.0})
    {
        serial.time_step(dt, model.domain, model.boundary, t, fixed, next, 2.0 / 3.0, 100000,
                         twentyIterations);
        threaded.time_step(dt, model.domain, model.boundary, t, fixed, nextThreaded, 2.0 / 3.0, 100000,
                           twentyIterations, threads(5));
        ASSERT_EQ(next, nextThreaded) << "dt " << dt;
        // Both solvers continue from the same start vector, which is possible because the two
        // results were just found equal.
        t.swap(next);
    }
}

// Slabs of the threaded pass on hand-made upper patterns: they cover the rows
// in order, each holds at least the asked rows but the last, every row of a
// slab reaches no column past the next slab, and each carry spans the next
// slab's columns that the slab's rows reach.
TEST(TimeStepSlabsTest, SlabsHoldTheirRowsReachAndCarries)
{
    struct Case
    {
        const char* name;
        std::size_t order, minRows;
        // Must not be less than r, as each row holds at least its diagonal.
        std::function<std::size_t(std::size_t)> reach; // last column of row r
        // Whether a cut is expected. If not, both outputs must come back empty, which stands for
        // the serial pass.
        bool threaded;
    };
    // The last two cannot be cut: a first row that reaches column 99 would need the whole matrix
    // inside the first two slabs, and 15 rows are one short of two slabs of 8.
    const Case cases[] = {
        {"narrow band", 100, 8, [](std::size_t r) { return std::min<std::size_t>(r + 3, 99); }, true},
        {"band wider than a slab", 200, 8, [](std::size_t r) { return std::min<std::size_t>(r + 30, 199); },
         true},
        {"band widening", 300, 10, [](std::size_t r) { return std::min<std::size_t>(r + r / 4, 299); }, true},
        {"diagonal only", 64, 16, [](std::size_t r) { return r; }, true},
        {"first row reaches the end", 100, 8, [](std::size_t r) { return r == 0 ? 99 : r; }, false},
        {"fewer rows than two slabs", 15, 8, [](std::size_t r) { return r; }, false},
    };
    for (const Case& c : cases)
    {
        // Only the diagonal and the last column are stored, as the reach of a row is what limits
        // the cut. In the narrow band, row 0 becomes columns 1 and 4, and the next row starts at
        // 3. Where the reach is the row itself, the diagonal stands alone and is not repeated.
        SCOPED_TRACE(c.name);
        // One-based rows of a diagonal and the row's last column.
        std::vector<int> rows{1}, columns;
        for (std::size_t r = 0; r < c.order; ++r)
        {
            columns.push_back(static_cast<int>(r) + 1);
            if (c.reach(r) > r)
                columns.push_back(static_cast<int>(c.reach(r)) + 1);
            rows.push_back(static_cast<int>(columns.size()) + 1);
        }
        std::vector<std::size_t> slabs, carries;
        sim::fem::solver::transient_detail::cut_step_slabs(rows.data(), columns.data(), c.order, c.minRows,
                                                           slabs, carries);
        if (!c.threaded)
        {
            EXPECT_TRUE(slabs.empty());
            EXPECT_TRUE(carries.empty());
            continue;
        }
        // Four bounds mean at least three slabs.
        ASSERT_GE(slabs.size(), 4u);
        // Both vectors hold running bounds: slab s covers rows slabs[s] to slabs[s + 1] - 1, and
        // its carry the positions from carries[s] to carries[s + 1]. The last slab has no carry,
        // hence one entry less.
        ASSERT_EQ(carries.size(), slabs.size() - 1);
        EXPECT_EQ(slabs.front(), 0u);
        EXPECT_EQ(slabs.back(), c.order);
        EXPECT_EQ(carries.front(), 0u);
        for (std::size_t s = 0; s + 1 < slabs.size(); ++s)
        {
            ASSERT_LT(slabs[s], slabs[s + 1]);
            // Leaving here also keeps slabs[s + 2] below within the vector.
            if (s + 2 == slabs.size())
                break; // the last slab: no minimum, no next slab
            EXPECT_GE(slabs[s + 1] - slabs[s], c.minRows) << "slab " << s;
            std::size_t last = 0;
            for (std::size_t r = slabs[s]; r < slabs[s + 1]; ++r)
            {
                last = std::max(last, c.reach(r));
                // Reaching no further than the next slab means that a column receives terms from
                // its own slab and the one before it, and from no other.
                EXPECT_LT(c.reach(r), slabs[s + 2]) << "row " << r;
            }
            // The carry runs from the first column of the next slab to the farthest one reached.
            // In the narrow band a slab of rows 0 to 7 reaches column 10, so its carry holds 10 +
            // 1 - 8 = 3 values; a diagonal matrix needs none.
            EXPECT_EQ(carries[s + 1] - carries[s], last >= slabs[s + 1] ? last + 1 - slabs[s + 1] : 0u)
                << "slab " << s;
        }
    }
}

template <class Traits> void checkSteadyFieldAndEmptyStep()
{
    const TetMesh mesh = make_cube_mesh(2, pt3(0, 0, 0), 1.0, is_quadratic_3d<Traits>, 8);
    const unsigned n = static_cast<unsigned>(mesh.points.size());
    // The capacity plays no part in the steady solve. It is set so that this model and the
    // transient one below are built from the same properties.
    auto steadyModel = make_tet_model<Traits>(mesh, irregularProperties(2e6));
    std::vector<double> steady(n);
    // Tolerances the solves reach (a true residual below its rounding floor
    // would leave the end to chance).
    EXPECT_EQ(Steady<Traits>().solve(n, steadyModel.domain, steadyModel.boundary, {}, steady, 100000,
                                     below(1e-10), false),
              0);

    auto model = make_tet_model<Traits>(mesh, irregularProperties(2e6));
    Transient<Traits> solver(n, model.domain, model.boundary, 0.0);
    std::vector<double> next(n);
    // The steady field satisfies K T + f = 0, so the conductance and load terms of the step cancel
    // for any length and theta, and the field must come back. The bound is looser than the steady
    // solve's, whose own error is part of the start.
    EXPECT_EQ(solver.time_step(3600.0, model.domain, model.boundary, steady, {}, next, 2.0 / 3.0, 100000,
                               below(1e-8)),
              0);
    double largest = 0.0;
    for (double v : steady)
        largest = std::max(largest, std::abs(v));
    for (unsigned i = 0; i < n; ++i)
        EXPECT_NEAR(next[i], steady[i], 1e-8 * largest) << i;

    const std::vector<double> start = startTemperatures(n);
    // With a length of 0 the start must be returned bit for bit. The output still holds the steady
    // field from the step before, so leaving it untouched would fail.
    solver.time_step(0.0, model.domain, model.boundary, start, {}, next, 2.0 / 3.0, 100000, below(1e-13));
    EXPECT_EQ(next, start);
    // Only the first step moved the time; the empty one added nothing.
    EXPECT_DOUBLE_EQ(solver.time(), 3600.0);
}

TEST_F(TetrahedralSolversTest, SteadyFieldIsKeptAndAnEmptyStepChangesNothing)
{
    {
        SCOPED_TRACE("linear");
        checkSteadyFieldAndEmptyStep<Linear3D>();
    }
    {
        SCOPED_TRACE("quadratic");
        checkSteadyFieldAndEmptyStep<Quadratic3D>();
    }
}

TEST_F(TetrahedralSolversTest, ConductanceAndCapacityAreAssembledOnce)
{
    const TetMesh mesh = make_cube_mesh(2, pt3(0, 0, 0), 1.0, false, 6);
    const std::size_t n = mesh.points.size();
    auto model = make_tet_model<Linear3D>(mesh, irregularProperties(1e6));
    // Captured by reference in the property functions of the model, so these counters have to live
    // as long as those functions can be called.
    int conductivityCalls = 0, capacityCalls = 0;
    std::size_t tetrahedra = 0;
    for (auto& group : model.domain)
        boost::apply_visitor(
            [&](auto& g)
            {
                for (auto& e : g.elements)
                {
                    ++tetrahedra;
                    // The original function is copied out first and kept by value in the wrapper;
                    // a wrapper that called the member itself would call itself without end.
                    auto lambda = e.c0.lambda.function;
                    e.c0.lambda.function = [lambda, &conductivityCalls](const auto& p)
                    {
                        ++conductivityCalls;
                        return lambda(p);
                    };
                    auto rho_c = e.c1.rho_c.function;
                    e.c1.rho_c.function = [rho_c, &capacityCalls](const auto& p)
                    {
                        ++capacityCalls;
                        return rho_c(p);
                    };
                }
            },
            group);
    // The constructor does the assembly of both matrices, so the counts are complete before the
    // first step.
    Transient<Linear3D> solver(n, model.domain, model.boundary, 0.0);
    // One evaluation per upper pair (10 of 16) and tetrahedron with the one-point rule.
    EXPECT_EQ(conductivityCalls, 10 * static_cast<int>(tetrahedra));
    EXPECT_EQ(capacityCalls, 10 * static_cast<int>(tetrahedra));
    std::vector<double> t = startTemperatures(n), next(n);
    for (int step = 0; step < 3; ++step)
    {
        solver.time_step(60.0, model.domain, model.boundary, t, {}, next, 2.0 / 3.0, 10000, below(1e-9));
        t.swap(next);
    }
    // Three steps later the counts are unchanged: time_step works from the stored matrices and
    // does not evaluate the properties again.
    EXPECT_EQ(conductivityCalls, 10 * static_cast<int>(tetrahedra));
    EXPECT_EQ(capacityCalls, 10 * static_cast<int>(tetrahedra));
}

// The steady assembly adds all pairs of a tetrahedron in one pass, its
// conductivity evaluated once per quadrature point: on an irregular mesh with a
// conductivity that varies inside each tetrahedron and convection on two
// sides, the reduced system equals that of the pair-by-pair row-map assembly
// bit for bit, with one evaluation per tetrahedron and point instead of one
// per pair and point.
template <class Traits> void checkBlockAssemblyEqualsPairAssembly()
{
    using Solver = Steady<Traits>;
    const bool quadratic = is_quadratic_3d<Traits>;
    const TetMesh mesh = make_cube_mesh(quadratic ? 2 : 3, pt3(0.3, -0.2, 0.1), 1.3, quadratic, 41);
    const unsigned n = static_cast<unsigned>(mesh.points.size());
    TetProperties properties = irregularProperties();
    // Replaces the convection of the irregular properties. The assignments also run for the other
    // sides, but the returned false tells that those have no convection.
    properties.convection = [](std::size_t, int side, double& h, double& ta)
    {
        h = side == 0 ? 7.7 : 25.0;
        ta = side == 0 ? 20.0 : -5.0;
        return side == 0 || side == 3;
    };
    auto model = make_tet_model<Traits>(mesh, properties);
    int calls = 0;
    std::size_t tetrahedra = 0;
    for (auto& group : model.domain)
        boost::apply_visitor(
            [&](auto& g)
            {
                for (auto& e : g.elements)
                {
                    // Cycles through seven values from 0.5 to 1.1, so elements listed one after
                    // the other differ and a block added with its neighbour's conductivity would
                    // show. The increment also counts the elements.
                    const double base = 0.5 + 0.1 * static_cast<double>(tetrahedra++ % 7);
                    e.c0.lambda.function = [base, &calls](const auto& l)
                    {
                        ++calls;
                        // Depends on the barycentric position, so the four points of the quadratic
                        // rule see different values and a conductivity taken at the wrong point
                        // changes the sums. At the centroid it is 1.25 base, 1.9375 base and base
                        // + 1/12.
                        return pt3(base * (1.0 + l[0]), base * (2.0 - l[1] * l[2]), base + l[3] / 3.0);
                    };
                }
            },
            group);
    const Fixed fixed = fixedOnSides(mesh, {4}, [](const Point3& p) { return 3.0 + p[0] - 2.0 * p[1]; });

    typename Solver::matrix_t k(n);
    std::vector<double> f(n, 0.0);
    // The reference, pair by pair. It must keep the element groups, as the same model is assembled
    // again below.
    Solver::assemble(k, f, model.domain, model.boundary, false);
    const auto expected = Solver::reduce(k, f, fixed);
    // The reference assembly called the same functions, so its calls are dropped before counting.
    calls = 0;
    const auto assembled = Solver::assemble_compressed(n, model.domain, model.boundary, false);
    const int points = quadratic ? 4 : 1;
    // A quadratic tetrahedron has 55 upper pairs, so an evaluation per pair and point would give
    // 220 calls instead of these 4.
    EXPECT_EQ(calls, points * static_cast<int>(tetrahedra));
    expect_same_reduced_system(Solver::reduce(assembled, fixed), expected);
}

TEST_F(TetrahedralSolversTest, BlockAssemblyEqualsPairAssemblyBitForBit)
{
    {
        SCOPED_TRACE("linear");
        checkBlockAssemblyEqualsPairAssembly<Linear3D>();
    }
    {
        SCOPED_TRACE("quadratic");
        checkBlockAssemblyEqualsPairAssembly<Quadratic3D>();
    }
}

} // namespace tetrahedral_solvers_test
