/*
 * Runs the two-dimensional transient solver on small generated meshes and compares its
 * temperatures with references computed apart from it. One set of properties feeds the model; the
 * solver is built from that model, and assemble_reference turns the same model into sparse
 * matrices for a direct solve. Each step reads one temperature vector and writes another, and
 * tests of several steps swap the two, while the solver itself carries the clock and the matrices
 * it keeps between steps. Further tests pin what surrounds the numbers: how often the material
 * functions are called, what is printed, which arrays are freed after a failure and when the clock
 * moves.
 */
#include "MathLibrary.h"
#include "MathSpies.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

// The transient solver against a theta step computed with Eigen on the same
// element matrices,
//   (C + theta dt K) T1 = (C - (1 - theta) dt K) T0 - dt ((1 - theta) f0 + theta f1),
// and against the analytic decay of the first cosine mode of an insulated slab,
//   T(x, t) = exp(-pi^2 a t / L^2) cos(pi x / L), a = lambda / (rho c).
namespace
{

using namespace sim2_test;

template <class Traits>
using Transient = ci::heat_conduction_2d::transient_solver_t<Traits>;

class TransientSymmetricImplicitTest : public ::testing::Test
{
public:
    static void SetUpTestSuite() { load_math_library(); }
};

// Everything varies over the unit square, so a mix-up of axes or edges changes the result:
// conductivity runs from 0.8 to 1.8 along x and from 1.5 down to 1.0 along y, and capacity from
// rho_c to 2 rho_c. With rho_c = 0 the capacity vanishes everywhere. The lambdas capture by value
// because they outlive this call.
Properties transient_properties(int nx, int ny, double rho_c)
{
    Properties p;
    p.lambda = [](const Point& c) { return std::make_pair(0.8 + c[0], 1.5 - 0.5 * c[1]); };
    p.rho_c = [rho_c](const Point& c) { return rho_c * (1.0 + c[0] * c[1]); };
    p.generation = [](const Point& c) { return c[1] > 0.6 ? 40.0 : 0.0; };
    p.convection = [nx](std::size_t e, double& h, double& ta)
    {
        // The values are written for every edge and the result selects the edges that have the
        // condition. With nx = 10 and ny = 9, edges 0 to 9 exchange heat by convection, edges 10
        // to 18 carry the flow, and the rest have neither.
        h = 8.0;
        ta = e % 2 ? 20.0 : 5.0;
        return e < static_cast<std::size_t>(nx);
    };
    p.flow = [nx, ny](std::size_t e, double& q)
    {
        q = -15.0;
        return e >= static_cast<std::size_t>(nx) && e < static_cast<std::size_t>(nx + ny);
    };
    return p;
}

// The generator is seeded anew on each call, so two calls with the same n give the same
// temperatures and tests can compare solvers from equal starts.
std::vector<double> start_temperatures(std::size_t n)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> t(0.0, 25.0);
    std::vector<double> values(n);
    for (double& v : values)
        v = t(random);
    return values;
}

// Solves for all nodes without any fixed temperature; callers put those in afterwards. With theta
// = 1 the conductance drops out of the explicit part and the right-hand side is C t0 - dt f. The
// right-hand side is handed out because callers scale the solver's stopping tolerance by its norm,
// so right_hand_side must not be null.
Eigen::VectorXd theta_step(const Assembled& a, const Eigen::VectorXd& t0, double dt, double theta,
                           Eigen::VectorXd* right_hand_side)
{
    const Eigen::SparseMatrix<double> lhs = a.c + theta * dt * a.k;
    const Eigen::SparseMatrix<double> explicit_part = a.c - (1.0 - theta) * dt * a.k;
    const Eigen::VectorXd rhs = explicit_part * t0 - dt * a.f; // f0 = f1: the loads do not vary in time
    *right_hand_side = rhs;
    Eigen::SparseLU<Eigen::SparseMatrix<double>> lu(lhs);
    return lu.solve(rhs);
}

template <class Traits>
void check_one_step(bool quadratic)
{
    const int nx = quadratic ? 6 : 10, ny = quadratic ? 5 : 9;
    const Mesh mesh = make_mesh(nx, ny, 0.0, 1.0, 0.0, 1.0, quadratic, 31);
    const std::size_t n = mesh.points.size();
    auto model = make_model<Traits>(mesh, transient_properties(nx, ny, 1000.0));
    const Assembled a = assemble_reference(n, model);
    const std::vector<double> t0 = start_temperatures(n);
    // Two nodes on different parts of the boundary; edge nx + 2 lies among the edges with a
    // prescribed flow, since ny is greater than 2 in both cases.
    Fixed fixed{{mesh.boundary.back()[0], 50.0}, {mesh.boundary[nx + 2][1], -5.0}};

    Transient<Traits> solver(n, model.domain, model.boundary, 0.0);
    std::vector<double> t1(n);
    const double dt = 120.0, theta = 2.0 / 3.0;
    Eigen::VectorXd rhs;
    Eigen::VectorXd expected = theta_step(a, Eigen::Map<const Eigen::VectorXd>(t0.data(), n), dt, theta, &rhs);
    // The residual limit is far tighter than the 1e-8 allowed below, so the comparison measures
    // the assembled system and not the iteration. It needs rhs, which theta_step has to fill
    // first.
    EXPECT_EQ(solver.time_step(dt, model.domain, model.boundary, t0, fixed, t1, theta, 10000,
                               below(1e-13 * rhs.norm())),
              0);
    // The direct solve knew nothing of the fixed temperatures, and the free nodes are still
    // expected to match it. The test therefore demands that a step writes the fixed values over
    // the solution and does not let them act on neighbouring nodes within that step.
    for (const auto& [node, value] : fixed)
        expected[node] = value;
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_NEAR(t1[i], expected[i], 1e-8 * expected.cwiseAbs().maxCoeff()) << i;
    // Exact equality holds because these values are copied, not solved for.
    for (const auto& [node, value] : fixed)
        EXPECT_EQ(t1[node], value);
    EXPECT_DOUBLE_EQ(solver.time(), dt);
}

TEST_F(TransientSymmetricImplicitTest, OneStepEqualsDirectThetaStep)
{
    {
        SCOPED_TRACE("linear");
        check_one_step<Linear>(false);
    }
    {
        SCOPED_TRACE("quadratic");
        check_one_step<Quadratic>(true);
    }
}

// The step's system values stay from one step to the next while theta dt is
// the same; every change of dt or theta must reach the solve.
TEST_F(TransientSymmetricImplicitTest, StepsOfChangingLengthAndThetaEachEqualADirectThetaStep)
{
    const int nx = 8, ny = 7;
    const Mesh mesh = make_mesh(nx, ny, 0.0, 1.0, 0.0, 1.0, false, 17);
    const std::size_t n = mesh.points.size();
    auto model = make_model<Linear>(mesh, transient_properties(nx, ny, 1000.0));
    const Assembled a = assemble_reference(n, model);
    Transient<Linear> solver(n, model.domain, model.boundary, 0.0);
    std::vector<double> t = start_temperatures(n), next(n);
    // The products theta dt are 80, 80, 40, 0, 60, 60, 60, 60. The second step may reuse the
    // system of the first. The steps {60, 1} and {120, 0.5} share the product 60 but differ in (1
    // - theta) dt, 0 against 60, so a solver that kept the explicit part along with the system
    // would fail here.
    const struct
    {
        double dt, theta;
    } steps[] = {{120.0, 2.0 / 3.0}, {120.0, 2.0 / 3.0}, {60.0, 2.0 / 3.0}, {0.0, 2.0 / 3.0},
                 {60.0, 1.0},        {120.0, 0.5},       {60.0, 1.0},       {60.0, 1.0}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "dt " << step.dt << ", theta " << step.theta);
        Eigen::VectorXd rhs;
        // A step of length zero must return its start, so theta_step is skipped and rhs stays
        // empty with norm 0; the lower bound of 1.0 below then keeps the tolerance above zero. The
        // expected vector is a copy and does not follow the later swap.
        const Eigen::VectorXd expected =
            step.dt > 0.0 ? theta_step(a, Eigen::Map<const Eigen::VectorXd>(t.data(), n), step.dt, step.theta, &rhs)
                          : Eigen::Map<const Eigen::VectorXd>(t.data(), n);
        EXPECT_EQ(solver.time_step(step.dt, model.domain, model.boundary, t, {}, next, step.theta, 10000,
                                   below(1e-13 * std::max(rhs.norm(), 1.0))),
                  0);
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_NEAR(next[i], expected[i], 1e-8 * expected.cwiseAbs().maxCoeff()) << i;
        // The next step starts from the solver's own result, and so does its reference, so errors
        // do not add up over the sequence.
        t.swap(next);
    }
}

// With C = 0 and theta = 1 the step reduces to dt K T1 = -dt f. The start temperatures and dt
// cancel out, which leaves the steady solution whatever t0 holds.
TEST_F(TransientSymmetricImplicitTest, NoCapacityWithImplicitEulerIsTheSteadySystem)
{
    const int nx = 9, ny = 7;
    const Mesh mesh = make_mesh(nx, ny, 0.0, 1.0, 0.0, 1.0, true, 8);
    const std::size_t n = mesh.points.size();
    auto model = make_model<Quadratic>(mesh, transient_properties(nx, ny, 0.0));
    const Assembled a = assemble_reference(n, model);
    const Eigen::VectorXd expected = steady_reference(a, {});
    Transient<Quadratic> solver(n, model.domain, model.boundary, 0.0);
    std::vector<double> t0 = start_temperatures(n), t1(n);
    const double dt = 3600.0;
    // The right-hand side is dt f here, so the tolerance carries the factor dt as well.
    EXPECT_EQ(solver.time_step(dt, model.domain, model.boundary, t0, {}, t1, 1.0, 10000, below(1e-12 * dt * a.f.norm())),
              0);
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_NEAR(t1[i], expected[i], 1e-8 * expected.cwiseAbs().maxCoeff());
}

// A step with dt of zero or less copies the start temperatures, sets the fixed ones, prints
// nothing, reports 0 and leaves the clock alone. Steps with a length add up: 450 + 450 = 900.
TEST_F(TransientSymmetricImplicitTest, ClockAndStepsWithoutLength)
{
    const int nx = 5, ny = 4;
    const Mesh mesh = make_mesh(nx, ny, 0.0, 1.0, 0.0, 1.0, true, 4);
    const std::size_t n = mesh.points.size();
    auto model = make_model<Quadratic>(mesh, transient_properties(nx, ny, 1e6));
    Transient<Quadratic> solver(n, model.domain, model.boundary, 0.0);
    const std::vector<double> t0 = start_temperatures(n);
    const Fixed fixed{{3, 99.0}};
    for (const double dt : {0.0, -10.0})
    {
        SCOPED_TRACE(dt);
        // Filled with -1, a value outside the start range of 0 to 25, so that an entry the step
        // fails to write shows up.
        std::vector<double> t1(n, -1.0);
        testing::internal::CaptureStdout();
        EXPECT_EQ(solver.time_step(dt, model.domain, model.boundary, t0, fixed, t1, 2.0 / 3.0, 10000, {}), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_EQ(t1[i], i == 3 ? 99.0 : t0[i]);
        EXPECT_EQ(solver.time(), 0.0);
    }
    std::vector<double> half(n), full(n);
    solver.time_step(450.0, model.domain, model.boundary, t0, fixed, half, 2.0 / 3.0, 10000, below(1e-9));
    solver.time_step(450.0, model.domain, model.boundary, half, fixed, full, 2.0 / 3.0, 10000, below(1e-9));
    EXPECT_DOUBLE_EQ(solver.time(), 900.0);
    EXPECT_EQ(full[3], 99.0);
}

// The material functions of every element are wrapped in counters before the solver is built. The
// constructor may evaluate them, but later steps may not, although they are handed the same model
// again.
TEST_F(TransientSymmetricImplicitTest, ConductanceAndCapacityAreAssembledOnce)
{
    const int nx = 6, ny = 5;
    const Mesh mesh = make_mesh(nx, ny, 0.0, 1.0, 0.0, 1.0, false, 6);
    const std::size_t n = mesh.points.size();
    auto model = make_model<Linear>(mesh, transient_properties(nx, ny, 1e3));
    int conductivity_calls = 0, capacity_calls = 0;
    for (auto& group : model.domain)
        boost::apply_visitor(
            [&](auto& g)
            {
                for (auto& e : g.elements)
                {
                    // The original function is copied first and captured by value; the wrapper
                    // would otherwise call itself once it is stored in its place.
                    auto lambda = e.c0.lambda.function;
                    e.c0.lambda.function = [lambda, &conductivity_calls](const auto& p)
                    {
                        ++conductivity_calls;
                        return lambda(p);
                    };
                    // The visitor is instantiated for each element type of the variant, and the
                    // capacity sits in c1 or c2 depending on that type. Only if constexpr keeps
                    // the missing member from being compiled, and the auto& return type makes the
                    // wrapper land in the element and not in a copy.
                    auto& storage = [&]() -> auto& {
                        if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Linear::domain_element1_t>)
                            return e.c1.rho_c;
                        else
                            return e.c2.rho_c;
                    }();
                    auto rho_c = storage.function;
                    storage.function = [rho_c, &capacity_calls](const auto& p)
                    {
                        ++capacity_calls;
                        return rho_c(p);
                    };
                }
            },
            group);
    Transient<Linear> solver(n, model.domain, model.boundary, 0.0);
    // Snapshots taken after construction and before the first step, so any later evaluation shows
    // as a difference.
    const int assembled_conductivity = conductivity_calls, assembled_capacity = capacity_calls;
    // One evaluation per upper pair (6 of 9) and triangle with the one-point rule.
    EXPECT_EQ(assembled_conductivity, 6 * static_cast<int>(mesh.triangles.size()));
    EXPECT_EQ(assembled_capacity, 6 * static_cast<int>(mesh.triangles.size()));
    std::vector<double> t = start_temperatures(n), next(n);
    for (int step = 0; step < 3; ++step)
    {
        solver.time_step(60.0, model.domain, model.boundary, t, {}, next, 2.0 / 3.0, 10000, below(1e-9));
        t.swap(next);
    }
    EXPECT_EQ(conductivity_calls, assembled_conductivity);
    EXPECT_EQ(capacity_calls, assembled_capacity);
}

// Largest difference to the analytic cosine mode after 50 Crank-Nicolson steps
// (theta = 1/2, dt = 0.002), relative to the mode's amplitude.
template <class Traits>
double cosine_mode_error(int nx, bool quadratic)
{
    const double pi = std::acos(-1.0);
    // A thin strip is enough, because the mode does not vary with y.
    const Mesh mesh = make_mesh(nx, 2, 0.0, 1.0, 0.0, 0.1, quadratic, 13, 0.0);
    const std::size_t n = mesh.points.size();
    // Only the capacity is set. The decay rate used below relies on the defaults giving unit
    // conductivity and no heat through the boundary.
    Properties p;
    p.rho_c = [](const Point&) { return 1.0; };
    auto model = make_model<Traits>(mesh, p);
    Transient<Traits> solver(n, model.domain, model.boundary, 0.0);
    std::vector<double> t(n), next(n);
    for (std::size_t i = 0; i < n; ++i)
        t[i] = std::cos(pi * mesh.points[i][0]);
    for (int step = 0; step < 50; ++step)
    {
        EXPECT_EQ(solver.time_step(0.002, model.domain, model.boundary, t, {}, next, 0.5, 10000, below(1e-14)), 0);
        t.swap(next);
    }
    // The clock stands at 50 * 0.002 = 0.1, so the amplitude has fallen to exp(-0.987), about
    // 0.37. Dividing by it makes the error relative to what is left of the mode.
    const double decay = std::exp(-pi * pi * solver.time());
    double error = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        error = std::max(error, std::abs(t[i] - decay * std::cos(pi * mesh.points[i][0])));
    return error / decay;
}

TEST_F(TransientSymmetricImplicitTest, CosineModeDecaysExponentially)
{
    // Slab of length 1, insulated all round, lambda = 1, rho c = 1. Linear
    // elements take their capacity at the centroid (every entry A rho c / 9),
    // which on meshes with mixed diagonals makes the error of first order in
    // the element size: about 2e-3 with 40 cells, halving with the cells. The
    // quadratic elements leave only the time error of Crank-Nicolson,
    // 50 (pi^2 dt)^3 / 12 = 3e-5 of the amplitude.
    const double linear_coarse = cosine_mode_error<Linear>(20, false);
    const double linear_fine = cosine_mode_error<Linear>(40, false);
    EXPECT_LT(linear_fine, 3e-3);
    // An error of first order halves from 20 to 40 cells, a ratio near 2; 1.8 leaves some room.
    EXPECT_GT(linear_coarse / linear_fine, 1.8);
    EXPECT_LT(cosine_mode_error<Quadratic>(20, true), 5e-5);
}

// Adds an edge whose two nodes belong to no triangle. It brings a load but neither conductance nor
// capacity, so its equations would read 0 * T = load and could not be solved. The solver has to
// drop such nodes from the system and still give the others the temperatures of the plain model.
TEST_F(TransientSymmetricImplicitTest, NodesWithoutConductanceAreLeftOut)
{
    const int nx = 8, ny = 6;
    const Mesh mesh = make_mesh(nx, ny, 0.0, 1.0, 0.0, 1.0, false, 19);
    const std::size_t n = mesh.points.size();
    const auto properties = transient_properties(nx, ny, 1e3);
    auto plain = make_model<Linear>(mesh, properties);
    auto extended = make_model<Linear>(mesh, properties);
    {
        Linear::boundary_group1_t flows;
        Linear::boundary_element1_t b;
        b.shape.set(pt(5, 5), pt(6, 5));
        b.contribution.q = 7.0;
        b.nodes = {static_cast<unsigned>(n), static_cast<unsigned>(n + 1)};
        flows.elements.push_back(b);
        extended.boundary.push_back(flows);
    }
    const std::vector<double> t0 = start_temperatures(n);
    // The result starts at -1 and the two extra nodes start at 3 and 4, so the zeros expected at
    // the end can come only from the step writing them.
    std::vector<double> expected(n), t0_extended(t0), t1(n + 2, -1.0);
    t0_extended.push_back(3.0);
    t0_extended.push_back(4.0);
    Transient<Linear> reference(n, plain.domain, plain.boundary, 0.0);
    reference.time_step(100.0, plain.domain, plain.boundary, t0, {}, expected, 2.0 / 3.0, 10000, below(1e-10));
    Transient<Linear> solver(n + 2, extended.domain, extended.boundary, 0.0);
    // The order counts the unknowns of the reduced system, not the n + 2 nodes passed in.
    EXPECT_EQ(solver.order(), n);
    testing::internal::CaptureStdout();
    EXPECT_EQ(solver.time_step(100.0, extended.domain, extended.boundary, t0_extended, {}, t1, 2.0 / 3.0, 10000,
                               below(1e-10)),
              0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_NEAR(t1[i], expected[i], 1e-12 * std::abs(expected[i]) + 1e-12);
    EXPECT_EQ(t1[n], 0.0);
    EXPECT_EQ(t1[n + 1], 0.0);
}

// One iteration is not enough to converge. The step then returns 1 and prints its message without
// throwing, and the clock still advances, unlike after an exception.
TEST_F(TransientSymmetricImplicitTest, FailedSolveIsReported)
{
    const int nx = 8, ny = 6;
    const Mesh mesh = make_mesh(nx, ny, 0.0, 1.0, 0.0, 1.0, false, 23);
    const std::size_t n = mesh.points.size();
    auto model = make_model<Linear>(mesh, transient_properties(nx, ny, 1e3));
    Transient<Linear> solver(n, model.domain, model.boundary, 0.0);
    const std::vector<double> t0 = start_temperatures(n);
    std::vector<double> t1(n);
    testing::internal::CaptureStdout();
    EXPECT_EQ(solver.time_step(100.0, model.domain, model.boundary, t0, {}, t1, 2.0 / 3.0, 1, {}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cg failed-1\n");
    EXPECT_DOUBLE_EQ(solver.time(), 100.0);
}

// Refuses one allocation after another and checks that exactly the arrays obtained before it are
// freed: with refused = 2, two succeeded and two must be released. A constructor that throws never
// gets its own destructor run, so it cannot leave the cleanup to that. Adding or removing an array
// means changing the loop bounds.
TEST_F(TransientSymmetricImplicitTest, FailuresReleaseTheirArrays)
{
    const int nx = 5, ny = 4;
    const Mesh mesh = make_mesh(nx, ny, 0.0, 1.0, 0.0, 1.0, false, 27);
    const std::size_t n = mesh.points.size();
    auto model = make_model<Linear>(mesh, transient_properties(nx, ny, 1e3));
    // Six arrays of the constructor.
    for (int refused = 0; refused < 6; ++refused)
    {
        SCOPED_TRACE(refused);
        AllocationSpy spy(refused);
        try
        {
            Transient<Linear> solver(n, model.domain, model.boundary, 0.0);
            ADD_FAILURE() << "no exception";
        }
        catch (const char* text)
        {
            EXPECT_STREQ(text, "out of memory");
        }
        EXPECT_EQ(AllocationSpy::frees, refused);
    }
    // Built without a spy in place, so its own arrays do not enter the counts of the steps below.
    Transient<Linear> solver(n, model.domain, model.boundary, 0.0);
    const std::vector<double> t0 = start_temperatures(n);
    std::vector<double> t1(n);
    // Three arrays of the step, two of the conjugate gradient.
    for (int refused = 0; refused < 5; ++refused)
    {
        SCOPED_TRACE(refused);
        AllocationSpy spy(refused);
        try
        {
            solver.time_step(60.0, model.domain, model.boundary, t0, {}, t1, 2.0 / 3.0, 100, below(1e-9));
            ADD_FAILURE() << "no exception";
        }
        catch (const char* text)
        {
            EXPECT_STREQ(text, "out of memory");
        }
        EXPECT_EQ(AllocationSpy::frees, refused);
        EXPECT_EQ(solver.time(), 0.0) << "a failed step leaves the clock";
    }
    {
        SCOPED_TRACE("the stop callback throws");
        // Nothing is refused this time. The exception comes from the callback in the middle of the
        // iteration, when the work arrays already exist, so frees are compared with the
        // allocations actually made.
        AllocationSpy spy(-1);
        EXPECT_THROW(solver.time_step(60.0, model.domain, model.boundary, t0, {}, t1, 2.0 / 3.0, 100,
                                      [](double, int, int) -> bool { throw std::runtime_error("stopped"); }),
                     std::runtime_error);
        EXPECT_EQ(AllocationSpy::frees, AllocationSpy::allocations);
    }
    // The solver still steps normally afterwards.
    EXPECT_EQ(solver.time_step(60.0, model.domain, model.boundary, t0, {}, t1, 2.0 / 3.0, 10000, below(1e-9)), 0);
    // Exactly one step length: neither the refused steps nor the one stopped by the callback moved
    // the clock.
    EXPECT_DOUBLE_EQ(solver.time(), 60.0);
}

} // namespace
