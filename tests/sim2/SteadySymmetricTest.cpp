#include "MathLibrary.h"
#include "MathSpies.h"
#include "ReducedSystemCheck.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

// The steady solver against independent solutions: an Eigen direct solve of
// the same element equations with the fixed nodes eliminated; patch tests
// (a linear field, and a quadratic field with its uniform generation
// g = 2 lambda_x a + 2 lambda_y c for T = a x^2 + b x y + c y^2, are exact for
// the elements that can represent them); and 1D conduction through layers,
// T(x) = T0 + q * sum(d_i / lambda_i), q = (Ta - T0) / (sum(d_i / lambda_i) + 1/h).
namespace
{

using namespace sim2_test;

template <class Traits> using Steady = ci::heat_conduction_2d::steady_solver_t<Traits>;

class SteadySymmetricTest : public ::testing::Test
{
public:
    static void SetUpTestSuite() { load_math_library(); }
};

// Irregular model with anisotropic layered conductivity, generation,
// convection on the bottom and right edges and an imposed flow on the top.
Properties irregular_properties(int nx, int ny)
{
    Properties p;
    p.lambda = [](const Point& c) { return std::make_pair(0.5 + c[0], 2.0 - 0.5 * c[1]); };
    p.generation = [](const Point& c) { return c[0] > 0.5 ? -30.0 : (c[1] > 0.5 ? 10.0 : 0.0); };
    p.convection = [nx, ny](std::size_t e, double& h, double& ta)
    {
        if (e >= static_cast<std::size_t>(nx + ny))
            return false;
        h = e < static_cast<std::size_t>(nx) ? 7.7 : 25.0;
        ta = e < static_cast<std::size_t>(nx) ? 20.0 : -10.0;
        return true;
    };
    p.flow = [nx, ny](std::size_t e, double& q)
    {
        q = 4.0;
        return e < static_cast<std::size_t>(2 * nx + ny);
    };
    return p;
}

std::vector<unsigned> nodes_where(const Mesh& mesh, const std::function<bool(const Point&)>& test)
{
    std::vector<unsigned> nodes;
    for (unsigned i = 0; i < mesh.points.size(); ++i)
        if (test(mesh.points[i]))
            nodes.push_back(i);
    return nodes;
}

double max_difference(const std::vector<double>& a, const Eigen::VectorXd& b)
{
    double d = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        d = std::max(d, std::abs(a[i] - b[static_cast<Eigen::Index>(i)]));
    return d;
}

template <class Traits> void check_against_direct_solve(bool quadratic)
{
    const int nx = quadratic ? 9 : 16, ny = quadratic ? 7 : 13;
    const Mesh mesh = make_mesh(nx, ny, 0.0, 1.0, 0.0, 0.8, quadratic, 11);
    const auto properties = irregular_properties(nx, ny);
    const unsigned n = static_cast<unsigned>(mesh.points.size());
    ASSERT_GT(n, 200u);

    // Left edge fixed at a varying temperature; find a fixed node coupled to
    // free nodes numbered both below and above it.
    Fixed left;
    for (unsigned node : nodes_where(mesh, [](const Point& p) { return p[0] == 0.0; }))
        left.emplace_back(node, 5.0 + 10.0 * mesh.points[node][1]);
    bool coupled_both_ways = false;
    for (const auto& [node, value] : left)
    {
        bool below = false, above = false;
        for (const auto& t : mesh.triangles)
            if (std::find(t.begin(), t.end(), node) != t.end())
                for (unsigned other : t)
                    if (mesh.points[other][0] > 0.0)
                        (other < node ? below : above) = true;
        coupled_both_ways = coupled_both_ways || (below && above);
    }
    ASSERT_TRUE(coupled_both_ways);
    Fixed shuffled = left;
    std::mt19937 random(5);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    std::sort(left.begin(), left.end());
    Fixed all;
    for (unsigned i = 0; i < n; ++i)
        all.emplace_back(n - 1 - i, 0.25 * i);

    struct Case
    {
        const char* name;
        const Fixed* fixed;
    };
    const Fixed none;
    const Case cases[] = {{"no fixed node", &none},
                          {"left edge fixed, sorted", &left},
                          {"left edge fixed, shuffled", &shuffled},
                          {"every node fixed", &all}};
    std::vector<double> sorted_solution;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto model = make_model<Traits>(mesh, properties);
        const Eigen::VectorXd expected = steady_reference(assemble_reference(n, model), *c.fixed);
        std::vector<double> t(n, -999.0);
        const int result =
            Steady<Traits>().solve(n, model.domain, model.boundary, *c.fixed, t, 10000, below(1e-11), false);
        EXPECT_EQ(result, 0);
        EXPECT_LE(max_difference(t, expected), 1e-8 * expected.cwiseAbs().maxCoeff());
        if (c.fixed == &all)
        {
            for (const auto& [node, value] : all)
                EXPECT_EQ(t[node], value);
        }
        if (c.fixed == &left)
            sorted_solution = t;
        if (c.fixed == &shuffled)
        {
            EXPECT_EQ(t, sorted_solution) << "the order of the fixed nodes changed the result";
        }
    }
}

TEST_F(SteadySymmetricTest, LinearModelEqualsDirectSolve)
{
    check_against_direct_solve<Linear>(false);
}
TEST_F(SteadySymmetricTest, QuadraticModelEqualsDirectSolve)
{
    check_against_direct_solve<Quadratic>(true);
}

TEST_F(SteadySymmetricTest, CompressedRowsAndReleaseFlag)
{
    const int nx = 8, ny = 6;
    const Mesh mesh = make_mesh(nx, ny, 0.0, 1.0, 0.0, 1.0, true, 3);
    const unsigned n = static_cast<unsigned>(mesh.points.size());
    auto model = make_model<Quadratic>(mesh, irregular_properties(nx, ny));
    const auto reference = assemble_reference(n, model);
    Fixed fixed;
    for (unsigned node : nodes_where(mesh, [](const Point& p) { return p[1] == 1.0; }))
        fixed.emplace_back(node, 12.0);
    std::vector<bool> is_fixed(n, false);
    for (const auto& f : fixed)
        is_fixed[f.first] = true;
    // Upper entries among free nodes, from the reference pattern.
    int expected_nnz = 0;
    for (int col = 0; col < reference.k.outerSize(); ++col)
        for (Eigen::SparseMatrix<double>::InnerIterator it(reference.k, col); it; ++it)
            if (it.row() <= it.col() && !is_fixed[it.row()] && !is_fixed[it.col()])
                ++expected_nnz;

    const std::size_t domain_groups = model.domain.size(), boundary_groups = model.boundary.size();
    std::vector<double> first(n), second(n), released(n);
    {
        CsrSpy spy;
        Steady<Quadratic>().solve(n, model.domain, model.boundary, fixed, first, 10000, below(1e-10), false);
        ASSERT_EQ(CsrSpy::order, static_cast<int>(n - fixed.size()));
        EXPECT_EQ(CsrSpy::row_pointers.back(), expected_nnz + 1);
        for (int r = 0; r < CsrSpy::order; ++r)
        {
            const int begin = CsrSpy::row_pointers[r] - 1, end = CsrSpy::row_pointers[r + 1] - 1;
            ASSERT_LT(begin, end);
            EXPECT_EQ(CsrSpy::columns[begin], r + 1) << "row " << r << " does not start with its diagonal";
            for (int p = begin + 1; p < end; ++p)
                EXPECT_LT(CsrSpy::columns[p - 1], CsrSpy::columns[p]);
        }
    }
    EXPECT_EQ(model.domain.size(), domain_groups);
    EXPECT_EQ(model.boundary.size(), boundary_groups);
    Steady<Quadratic>().solve(n, model.domain, model.boundary, fixed, second, 10000, below(1e-10), false);
    EXPECT_EQ(first, second);
    Steady<Quadratic>().solve(n, model.domain, model.boundary, fixed, released, 10000, below(1e-10), true);
    EXPECT_TRUE(model.domain.empty());
    EXPECT_TRUE(model.boundary.empty());
    EXPECT_EQ(first, released);
}

template <class Traits> void check_patch(bool quadratic, bool quadratic_field)
{
    const int nx = 7, ny = 6;
    const Mesh mesh = make_mesh(nx, ny, -1.0, 2.0, 0.5, 2.0, quadratic, 21, 0.35);
    const unsigned n = static_cast<unsigned>(mesh.points.size());
    const double lx = 2.0, ly = 0.5;
    // T = 3 + 2x - y, or T = x^2 - 0.7 x y + 1.5 y^2 + x.
    const auto field = [quadratic_field](const Point& p)
    {
        const double x = p[0], y = p[1];
        return quadratic_field ? x * x - 0.7 * x * y + 1.5 * y * y + x : 3.0 + 2.0 * x - y;
    };
    Properties properties;
    properties.lambda = [lx, ly](const Point&) { return std::make_pair(lx, ly); };
    if (quadratic_field)
        properties.generation = [lx, ly](const Point&) { return 2.0 * lx * 1.0 + 2.0 * ly * 1.5; };
    auto model = make_model<Traits>(mesh, properties);
    Fixed fixed;
    for (const auto& edge : mesh.boundary)
        for (unsigned node : edge)
            if (std::none_of(fixed.begin(), fixed.end(), [node](const auto& f) { return f.first == node; }))
                fixed.emplace_back(node, field(mesh.points[node]));
    std::vector<double> t(n);
    EXPECT_EQ(Steady<Traits>().solve(n, model.domain, model.boundary, fixed, t, 10000, below(1e-12), false),
              0);
    for (unsigned i = 0; i < n; ++i)
        EXPECT_NEAR(t[i], field(mesh.points[i]), 1e-10) << "node " << i;
}

TEST_F(SteadySymmetricTest, PatchTests)
{
    {
        SCOPED_TRACE("linear elements, linear field");
        check_patch<Linear>(false, false);
    }
    {
        SCOPED_TRACE("quadratic elements, linear field");
        check_patch<Quadratic>(true, false);
    }
    {
        SCOPED_TRACE("quadratic elements, quadratic field with generation");
        check_patch<Quadratic>(true, true);
    }
}

// Three layers across x (d = 0.1 each), left face at 0 °C; the right face
// either exchanges heat with 20 °C air (h = 5) or gives off a flow q = 10.
template <class Traits> void check_layers(bool quadratic, bool convection)
{
    const int nx = 15, ny = 3;
    const Mesh mesh = make_mesh(nx, ny, 0.0, 0.3, 0.0, 0.1, quadratic, 7, 0.0);
    const unsigned n = static_cast<unsigned>(mesh.points.size());
    const double lambda[3] = {0.5, 2.0, 0.04};
    const auto layer = [](double x) { return std::min(2, static_cast<int>(x / 0.1)); };
    Properties p;
    p.lambda = [&](const Point& c)
    {
        const double l = lambda[layer(c[0])];
        return std::make_pair(l, l);
    };
    const auto right_edge = [](std::size_t e) { return e >= nx && e < nx + ny; };
    if (convection)
        p.convection = [&](std::size_t e, double& h, double& ta)
        {
            h = 5.0;
            ta = 20.0;
            return right_edge(e);
        };
    else
        p.flow = [&](std::size_t e, double& q)
        {
            q = 10.0;
            return right_edge(e);
        };
    auto model = make_model<Traits>(mesh, p);
    Fixed fixed;
    for (unsigned node : nodes_where(mesh, [](const Point& q) { return q[0] == 0.0; }))
        fixed.emplace_back(node, 0.0);
    // Thermal resistance from the left face to x.
    const auto resistance = [&](double x)
    {
        double r = 0.0;
        for (int k = 0; k < 3; ++k)
            r += std::clamp(x - 0.1 * k, 0.0, 0.1) / lambda[k];
        return r;
    };
    const double q = convection ? 20.0 / (resistance(0.3) + 1.0 / 5.0) : -10.0;
    std::vector<double> t(n);
    EXPECT_EQ(Steady<Traits>().solve(n, model.domain, model.boundary, fixed, t, 10000, below(1e-12), false),
              0);
    for (unsigned i = 0; i < n; ++i)
        EXPECT_NEAR(t[i], q * resistance(mesh.points[i][0]), 1e-9) << "x = " << mesh.points[i][0];
}

TEST_F(SteadySymmetricTest, ConductionThroughLayers)
{
    for (const bool convection : {true, false})
    {
        SCOPED_TRACE(convection ? "convection" : "imposed flow");
        check_layers<Linear>(false, convection);
        check_layers<Quadratic>(true, convection);
    }
}

// Adds to a model two nodes joined only by a boundary segment with a flow, and
// an adiabatic (lambda = 0) triangle between a model node and two more new ones.
template <class Traits>
void add_unconducting_nodes(Model<Traits>& model, const Mesh& mesh, unsigned n, unsigned touched)
{
    typename Traits::boundary_group1_t flows;
    typename Traits::boundary_element1_t b;
    b.shape.set(pt(5, 5), pt(6, 5));
    b.contribution.q = 7.0;
    b.nodes = {n, n + 1};
    flows.elements.push_back(b);
    model.boundary.push_back(flows);
    typename Traits::domain_group1_t adiabatic;
    const unsigned nodes[3] = {touched, n + 2, n + 3};
    const typename Traits::lambda_t zero(0.0, 0.0);
    adiabatic.elements.emplace_back(
        nodes, mesh.points[touched], pt(7, 7), pt(6, 8),
        typename Traits::conduction_function_t([zero](const auto&) { return zero; }),
        typename Traits::storage_function_t([](const auto&) { return 0.0; }));
    model.domain.push_back(adiabatic);
}

// The solver assembles into a compressed pattern; the row-map assembly is the
// plain form of the same sums. Both must give the same reduced system bit for
// bit, fixed nodes before and after free ones and nodes without conductance
// included.
template <class Traits>
void expect_compressed_equals_row_maps(Model<Traits> model, unsigned n, const Fixed& fixed)
{
    using Solver = Steady<Traits>;
    typename Solver::matrix_t k(n);
    std::vector<double> f(n, 0.0);
    Solver::assemble(k, f, model.domain, model.boundary, false);
    const auto expected = Solver::reduce(k, f, fixed);
    const auto assembled = Solver::assemble_compressed(n, model.domain, model.boundary, false);
    // Exact: the same terms summed in the same order.
    expect_same_reduced_system(Solver::reduce(assembled, fixed), expected);
}

TEST_F(SteadySymmetricTest, CompressedAssemblyEqualsRowMapsBitForBit)
{
    const int nx = 9, ny = 7;
    for (const bool quadratic : {false, true})
    {
        SCOPED_TRACE(quadratic ? "quadratic" : "linear");
        const Mesh mesh = make_mesh(nx, ny, 0.0, 1.0, 0.0, 1.0, quadratic, 5);
        const unsigned n = static_cast<unsigned>(mesh.points.size());
        // Fixed nodes on the top edge and along a vertical line inside, so that
        // fixed rows couple to free nodes numbered both before and after them.
        Fixed fixed;
        for (unsigned node : nodes_where(mesh, [](const Point& p) { return p[1] == 1.0; }))
            fixed.emplace_back(node, 12.0 + 0.1 * node);
        for (unsigned node : nodes_where(mesh, [](const Point& p) { return p[0] > 0.49 && p[0] < 0.51; }))
            if (std::none_of(fixed.begin(), fixed.end(), [node](const auto& f) { return f.first == node; }))
                fixed.emplace_back(node, -3.0 - 0.01 * node);
        std::reverse(fixed.begin(), fixed.end());
        if (quadratic)
            expect_compressed_equals_row_maps<Quadratic>(
                make_model<Quadratic>(mesh, irregular_properties(nx, ny)), n, fixed);
        else
        {
            auto model = make_model<Linear>(mesh, irregular_properties(nx, ny));
            add_unconducting_nodes(model, mesh, n, 5);
            expect_compressed_equals_row_maps<Linear>(model, n + 4, fixed);
        }
    }
}

TEST_F(SteadySymmetricTest, NodesWithoutConductanceAreLeftOut)
{
    const int nx = 10, ny = 8;
    const Mesh mesh = make_mesh(nx, ny, 0.0, 1.0, 0.0, 1.0, false, 17);
    const unsigned n = static_cast<unsigned>(mesh.points.size());
    const auto properties = irregular_properties(nx, ny);
    Fixed fixed{{mesh.boundary.back()[0], 3.0}};
    auto plain = make_model<Linear>(mesh, properties);
    std::vector<double> expected(n);
    Steady<Linear>().solve(n, plain.domain, plain.boundary, fixed, expected, 10000, below(1e-11), false);

    auto extended = make_model<Linear>(mesh, properties);
    add_unconducting_nodes(extended, mesh, n, 5);
    std::vector<double> t(n + 4, -1.0);
    testing::internal::CaptureStdout();
    const int result = Steady<Linear>().solve(n + 4, extended.domain, extended.boundary, fixed, t, 10000,
                                              below(1e-11), false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(result, 0);
    for (unsigned i = 0; i < n; ++i)
        EXPECT_NEAR(t[i], expected[i], 1e-12 * std::abs(expected[i]) + 1e-12);
    for (unsigned i = n; i < n + 4; ++i)
        EXPECT_EQ(t[i], 0.0);
}

TEST_F(SteadySymmetricTest, FailedSolveIsReported)
{
    const int nx = 10, ny = 8;
    const Mesh mesh = make_mesh(nx, ny, 0.0, 1.0, 0.0, 1.0, false, 2);
    const unsigned n = static_cast<unsigned>(mesh.points.size());
    auto model = make_model<Linear>(mesh, irregular_properties(nx, ny));
    std::vector<double> t(n);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Steady<Linear>().solve(n, model.domain, model.boundary, {}, t, 2, {}, false), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cg failed-1\n");
}

// Counts the stop tests of the conjugate gradient, each of which costs the
// library the true residual of an iterate; without a stop test it forms none.
struct ResidualSpy
{
    static inline torvi::DcgJacobiFn* original = nullptr;
    static inline torvi::DcgStopFn* original_stop = nullptr;
    static inline int calls = 0;
    static int count(void* context, double residual, int iterations)
    {
        ++calls;
        return original_stop(context, residual, iterations);
    }
    static int solve(const int* n, const double* values, const int* rows, const int* cols, const double* b,
                     double* x, const int* limit, torvi::DcgStopFn* stop, void* context, double* work,
                     double* residual, int* iterations)
    {
        original_stop = stop;
        return original(n, values, rows, cols, b, x, limit, stop ? &count : nullptr, context, work, residual,
                        iterations);
    }
    ResidualSpy()
    {
        original = dcg_jacobi;
        calls = 0;
        dcg_jacobi = &solve;
    }
    ~ResidualSpy() { dcg_jacobi = original; }
};

TEST_F(SteadySymmetricTest, EmptyCallbackSkipsTheStopTests)
{
    // Without a callback nothing can stop the solve but the library: the same
    // iterates as with a callback that never stops, without computing the true
    // residuals nobody reads.
    const int nx = 10, ny = 8;
    const Mesh mesh = make_mesh(nx, ny, 0.0, 1.0, 0.0, 1.0, false, 2);
    const unsigned n = static_cast<unsigned>(mesh.points.size());
    const Fixed fixed{{mesh.boundary.back()[0], 3.0}};
    std::vector<double> never_stopped(n), without_callback(n);
    int tests_never_stopped = 0, tests_without_callback = 0;
    for (const bool with_callback : {true, false})
    {
        auto model = make_model<Linear>(mesh, irregular_properties(nx, ny));
        const ResidualSpy spy;
        testing::internal::CaptureStdout();
        const int result = Steady<Linear>().solve(
            n, model.domain, model.boundary, fixed, with_callback ? never_stopped : without_callback, 30,
            with_callback ? [](double, int, int) { return false; } : Steady<Linear>::stop_callback_t(),
            false);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cg failed-1\n");
        EXPECT_EQ(result, 1);
        (with_callback ? tests_never_stopped : tests_without_callback) = ResidualSpy::calls;
    }
    EXPECT_EQ(without_callback, never_stopped);
    EXPECT_EQ(tests_never_stopped, 30);
    EXPECT_EQ(tests_without_callback, 0);
}

TEST_F(SteadySymmetricTest, FailuresReleaseTheirArrays)
{
    const int nx = 6, ny = 5;
    const Mesh mesh = make_mesh(nx, ny, 0.0, 1.0, 0.0, 1.0, false, 9);
    const unsigned n = static_cast<unsigned>(mesh.points.size());
    auto model = make_model<Linear>(mesh, irregular_properties(nx, ny));
    std::vector<double> t(n);
    // Five arrays of the solver, two of the conjugate gradient.
    for (int refused = 0; refused < 7; ++refused)
    {
        SCOPED_TRACE(refused);
        AllocationSpy spy(refused);
        try
        {
            Steady<Linear>().solve(n, model.domain, model.boundary, {}, t, 100, below(1e-9), false);
            ADD_FAILURE() << "no exception";
        }
        catch (const char* text)
        {
            EXPECT_STREQ(text, "out of memory");
        }
        EXPECT_EQ(AllocationSpy::frees, refused);
    }
    {
        SCOPED_TRACE("the stop callback throws");
        AllocationSpy spy(-1);
        EXPECT_THROW(Steady<Linear>().solve(
                         n, model.domain, model.boundary, {}, t, 100,
                         [](double, int, int) -> bool { throw std::bad_alloc(); }, false),
                     std::bad_alloc);
        EXPECT_EQ(AllocationSpy::frees, AllocationSpy::allocations);
    }
    {
        SCOPED_TRACE("a property function throws during assembly");
        auto broken = make_model<Linear>(mesh, irregular_properties(nx, ny));
        boost::get<Linear::domain_group1_t>(broken.domain[0]).elements[3].c0.lambda.function = {};
        AllocationSpy spy(-1);
        EXPECT_THROW(
            Steady<Linear>().solve(n, broken.domain, broken.boundary, {}, t, 100, below(1e-9), false),
            boost::bad_function_call);
        EXPECT_EQ(AllocationSpy::allocations, 0);
    }
}

} // namespace
