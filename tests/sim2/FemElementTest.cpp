/*
 * Checks finite element terms at two levels: single elements are asked for stiffness, storage and
 * load entries directly, and whole element groups are run through the steady solver's assembler
 * into a matrix and a load vector. Material functions that ignore position, together with simple
 * geometry, keep the expected numbers short enough to work out by hand. The helpers are templates
 * over the traits, so linear and quadratic elements take the same path. No system is solved and
 * the tests share no state, so they can run in any order.
 */
#include "TestModel.h"

#include <gtest/gtest.h>

#include <cmath>

// Element-local terms checked against hand computations: the unit right
// triangle (area 1/2, gradients of the area coordinates (-1,-1), (1,0), (0,1)),
// the linear convection segment (k_ij = L h / 4 with the midpoint rule,
// f_i = -L h Ta / 2) and the 3-node segment's shape values at the Gauss points
// (1 -+ 1/sqrt(3)) / 2, which give the loads L q / 6 at the ends and 2 L q / 3
// in the middle.
namespace
{

using namespace sim2_test;
using Value = Linear::value_t;

// Wraps a conductivity with components lx and ly as a function of position that ignores its
// argument, which makes the integrand independent of where the integration points lie.
template <class Traits>
typename Traits::conduction_function_t constant_lambda(double lx, double ly)
{
    // Captured by value below, because the returned function is called long after this local is
    // gone.
    const typename Traits::lambda_t l(lx, ly);
    return typename Traits::conduction_function_t([l](const auto&) { return l; });
}

// The storage counterpart of constant_lambda; tests that look at conduction alone pass 0 here.
template <class Traits>
typename Traits::storage_function_t constant_storage(double c)
{
    return typename Traits::storage_function_t([c](const auto&) { return c; });
}

// Upper-triangle row maps of a single group, assembled by the steady solver's
// visitor, as a dense matrix (lower part left 0) and a load vector.
template <class Traits, class Group>
std::pair<Eigen::MatrixXd, Eigen::VectorXd> assemble_steady(const Group& group, unsigned n, unsigned* entries)
{
    using Solver = ci::heat_conduction_2d::steady_solver_t<Traits>;
    // n must exceed the largest global node number in the group, not just match the count of
    // nodes: nodes 7, 3, 5 need n = 8.
    typename Solver::matrix_t k(n);
    std::vector<double> f(n, 0.0);
    // The assembler is given pointers to k and f, so both must outlive the call that fills them.
    const typename Solver::assembler_t assembler(&k, &f);
    assembler(group);
    Eigen::MatrixXd dense = Eigen::MatrixXd::Zero(n, n);
    for (unsigned r = 0; r < n; ++r)
        for (const auto& e : k.rows[r])
        {
            // EXPECT rather than ASSERT, since gtest's fatal assertions return without a value and
            // do not compile in a function with a result.
            EXPECT_GE(e.first, r) << "an entry below the diagonal";
            dense(r, e.first) = e.second[0];
        }
    // Counts created entries, including those whose value is 0, which the dense copy cannot tell
    // from absent ones. Callers that do not need the count pass nullptr.
    if (entries)
        *entries = k.entries;
    // The Map only views f, but the pair holds a VectorXd, so the values are copied before f is
    // destroyed.
    return {dense, Eigen::Map<Eigen::VectorXd>(f.data(), n)};
}

TEST(FemElementTest, UnitRightTriangleShapeAndConduction)
{
    // Counter-clockwise, then with corners 1 and 2 exchanged (clockwise): the
    // conduction matrix follows the exchange of rows and columns.
    struct Case
    {
        const char* name;
        Point p[3];
        int permutation[3]; // local node -> node of the counter-clockwise triangle
    };
    const Case cases[] = {
        {"counter-clockwise", {pt(0, 0), pt(1, 0), pt(0, 1)}, {0, 1, 2}},
        {"clockwise", {pt(0, 0), pt(0, 1), pt(1, 0)}, {0, 2, 1}},
    };
    // Each entry is area times the dot product of two gradients: k01 = 0.5 * ((-1)(1) + (-1)(0)) =
    // -0.5, and k12 = 0 because those gradients are perpendicular.
    const double k_ccw[3][3] = {{1, -0.5, -0.5}, {-0.5, 0.5, 0}, {-0.5, 0, 0.5}};
    const double grad_ccw[3][2] = {{-1, -1}, {1, 0}, {0, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const unsigned nodes[3] = {0, 1, 2};
        const Linear::domain_element1_t e(nodes, c.p[0], c.p[1], c.p[2], constant_lambda<Linear>(1, 1),
                                          constant_storage<Linear>(0));
        // Expected positive for both orientations, although the signed area of the clockwise
        // corners is -0.5.
        EXPECT_DOUBLE_EQ(e.shape.area(), 0.5);
        for (unsigned i = 0; i < 3; ++i)
        {
            // In the clockwise case local node 1 lies at (0,1), so it must show the gradient of
            // counter-clockwise node 2, which is (0,1).
            EXPECT_DOUBLE_EQ(e.shape.dl_dx(i), grad_ccw[c.permutation[i]][0]);
            EXPECT_DOUBLE_EQ(e.shape.dl_dy(i), grad_ccw[c.permutation[i]][1]);
            for (unsigned j = 0; j < 3; ++j)
            {
                Value kij;
                e.add_stiffness(Linear::triangle_integrator_t(), i, j, kij);
                EXPECT_NEAR(kij[0], k_ccw[c.permutation[i]][c.permutation[j]], 1e-15) << i << "," << j;
            }
        }
    }
}

TEST(FemElementTest, AssemblerKeepsUpperEntriesForDecreasingNodes)
{
    // Global nodes 7, 3, 5 on the unit right triangle: every pair lands above
    // the diagonal, the lower pairs being met again in the other order.
    Linear::domain_group1_t group;
    const unsigned nodes[3] = {7, 3, 5};
    group.elements.emplace_back(nodes, pt(0, 0), pt(1, 0), pt(0, 1), constant_lambda<Linear>(1, 1),
                                constant_storage<Linear>(0));
    unsigned entries = 0;
    const auto [k, f] = assemble_steady<Linear>(group, 8, &entries);
    // Three diagonal entries and three pairs. The pair (3,5) counts although its conduction is 0.
    EXPECT_EQ(entries, 6u);
    EXPECT_DOUBLE_EQ(k(7, 7), 1.0);
    EXPECT_DOUBLE_EQ(k(3, 3), 0.5);
    EXPECT_DOUBLE_EQ(k(5, 5), 0.5);
    // Local pair (0,1) is global (7,3) and is stored as (3,7). Adding both orders of the pair
    // would give -1 here.
    EXPECT_DOUBLE_EQ(k(3, 7), -0.5);
    EXPECT_DOUBLE_EQ(k(5, 7), -0.5);
    EXPECT_DOUBLE_EQ(k(3, 5), 0.0);
    EXPECT_EQ(f.norm(), 0.0);
}

TEST(FemElementTest, BoundarySegmentTerms)
{
    {
        SCOPED_TRACE("linear convection, L = 2, h = 5, Ta = 20");
        Linear::boundary_group2_t group;
        const unsigned nodes[2] = {0, 1};
        group.elements.emplace_back(nodes, pt(1, 1), pt(1, 3),
                                    Linear::convection_t(Linear::h_function_t([](const auto&) { return 5.0; }),
                                                         Linear::Ta_function_t([](const auto&) { return 20.0; })));
        unsigned entries = 0;
        const auto [k, f] = assemble_steady<Linear>(group, 2, &entries);
        EXPECT_EQ(entries, 3u);
        // Both shape values are 1/2 at the midpoint, so 2 * 5 / 4 = 2.5 for every pair. Exact
        // integration would give L h / 3 on the diagonal and L h / 6 beside it, so equal entries
        // pin the rule.
        EXPECT_DOUBLE_EQ(k(0, 0), 2.5);
        EXPECT_DOUBLE_EQ(k(0, 1), 2.5);
        EXPECT_DOUBLE_EQ(k(1, 1), 2.5);
        EXPECT_DOUBLE_EQ(f[0], -100.0);
        EXPECT_DOUBLE_EQ(f[1], -100.0);
    }
    {
        SCOPED_TRACE("zero flow creates its entries and adds nothing");
        Linear::boundary_group1_t group;
        Linear::boundary_element1_t b;
        b.shape.set(pt(0, 0), pt(3, 4));
        b.contribution.q = 0.0;
        // Decreasing numbers again: the entries are (2,2), (2,4) and (4,4), hence a size of 5
        // below.
        b.nodes = {4, 2};
        group.elements.push_back(b);
        EXPECT_DOUBLE_EQ(b.shape.length(), 5.0);
        unsigned entries = 0;
        const auto [k, f] = assemble_steady<Linear>(group, 5, &entries);
        EXPECT_EQ(entries, 3u);
        EXPECT_EQ(k.norm(), 0.0);
        EXPECT_EQ(f.norm(), 0.0);
    }
    {
        SCOPED_TRACE("quadratic flow, L = 5, q = 3");
        Quadratic::boundary_group1_t group;
        Quadratic::boundary_element1_t b;
        b.shape.set(pt(0, 0), pt(3, 4));
        b.contribution.q = 3.0;
        b.nodes = {0, 1, 2};
        group.elements.push_back(b);
        const auto [k, f] = assemble_steady<Quadratic>(group, 3, nullptr);
        // The loads are 2.5, 2.5 and 10, which add up to the total flow L q = 15.
        EXPECT_NEAR(f[0], 5.0 * 3.0 / 6.0, 1e-13);
        EXPECT_NEAR(f[1], 5.0 * 3.0 / 6.0, 1e-13);
        EXPECT_NEAR(f[2], 2.0 * 5.0 * 3.0 / 3.0, 1e-13);
    }
}

TEST(FemElementTest, QuadraticSegmentShapeAtGaussPoints)
{
    const Quadratic::segment_shape_t s(pt(0, 0), pt(1, 0));
    const double g = 0.5 - 0.5 / std::sqrt(3.0);
    const double expected[3] = {(1 - g) * (1 - 2 * g), g * (2 * g - 1), 4 * g * (1 - g)};
    const Quadratic::segment_shape_t::domain_type first(0.211324865405187), second(0.788675134594813);
    for (unsigned k = 0; k < 3; ++k)
    {
        EXPECT_NEAR(s.n(k, first), expected[k], 1e-14);
        // The second point mirrors the first about the middle, so the end functions swap (k = 0
        // reads function 1) and the middle one keeps its value.
        EXPECT_NEAR(s.n(k == 2 ? 2 : 1 - k, second), expected[k], 1e-14);
    }
    // Plain decimals check the expected formulas themselves; the three values add up to 1.
    EXPECT_NEAR(expected[0], 0.4553418, 1e-7);
    EXPECT_NEAR(expected[1], -0.1220085, 1e-7);
    EXPECT_NEAR(expected[2], 0.6666667, 1e-7);
}

TEST(FemElementTest, LinearTriangleStorageAndGeneration)
{
    // One-point rule: every capacity entry is A rho_c / 9, every load A g / 3.
    // Quadratic triangle with the edge-midpoint rule: generation lands on the
    // middle nodes only (A g / 3 each), the corners get no capacity.
    const unsigned nodes[6] = {0, 1, 2, 3, 4, 5};
    // Six node numbers serve both elements; the linear one has three nodes.
    const Linear::domain_element2_t linear(nodes, pt(0, 0), pt(2, 0), pt(0, 3), constant_lambda<Linear>(1, 1),
                                           Linear::generation_t(sim::fem::constant_function<double>(4.0)),
                                           constant_storage<Linear>(9.0));
    const Quadratic::domain_element2_t quadratic(
        nodes, pt(0, 0), pt(2, 0), pt(0, 3), constant_lambda<Quadratic>(1, 1),
        Quadratic::generation_t(sim::fem::constant_function<double>(4.0)), constant_storage<Quadratic>(9.0));
    const double area = 3.0;
    for (unsigned i = 0; i < 3; ++i)
    {
        Value f;
        linear.add_load(Linear::triangle_integrator_t(), i, f);
        // 3 * 4 / 3 = 4 for each corner.
        EXPECT_DOUBLE_EQ(f[0], area * 4.0 / 3.0);
        for (unsigned j = 0; j < 3; ++j)
        {
            Value c;
            linear.add_storage(Linear::triangle_integrator_t(), i, j, c);
            // With all shape values 1/3 at the single point, diagonal and off-diagonal entries are
            // alike: 3 * 9 / 9 = 3.
            EXPECT_DOUBLE_EQ(c[0], area * 9.0 / 9.0);
        }
    }
    for (unsigned i = 0; i < 6; ++i)
    {
        Value f, c;
        quadratic.add_load(Quadratic::triangle_integrator_t(), i, f);
        quadratic.add_storage(Quadratic::triangle_integrator_t(), i, i, c);
        EXPECT_NEAR(f[0], i < 3 ? 0.0 : area * 4.0 / 3.0, 1e-14) << i;
        if (i < 3)
        {
            // A corner function l (2l - 1) vanishes at l = 0 and l = 1/2, the values it meets at
            // edge midpoints. Both are exact in binary, so the comparison needs no tolerance.
            EXPECT_EQ(c[0], 0.0) << i;
        }
    }
}

TEST(FemElementTest, DegenerateElementsContributeNothing)
{
    // Collinear corners and a segment of zero length: every term is a finite 0.
    const unsigned nodes[6] = {0, 1, 2, 3, 4, 5};
    // Conductivity, generation and storage are all nonzero, so a zero term can come only from the
    // geometry.
    const Quadratic::domain_element2_t flat(nodes, pt(0, 0), pt(1, 1), pt(2, 2), constant_lambda<Quadratic>(1, 1),
                                            Quadratic::generation_t(sim::fem::constant_function<double>(1.0)),
                                            constant_storage<Quadratic>(1.0));
    EXPECT_EQ(flat.shape.area(), 0.0);
    for (unsigned i = 0; i < 6; ++i)
        for (unsigned j = 0; j < 6; ++j)
        {
            Value k, c, f;
            flat.add_stiffness(Quadratic::triangle_integrator_t(), i, j, k);
            flat.add_storage(Quadratic::triangle_integrator_t(), i, j, c);
            flat.add_load(Quadratic::triangle_integrator_t(), i, f);
            // Gradients of area coordinates divide by twice the area, so a flat triangle invites
            // 0/0. EXPECT_EQ catches that too, as NaN equals nothing.
            EXPECT_EQ(k[0], 0.0);
            EXPECT_EQ(c[0], 0.0);
            EXPECT_EQ(f[0], 0.0);
        }
    const Linear::boundary_element2_t point(nodes, pt(1, 1), pt(1, 1),
                                            Linear::convection_t(Linear::h_function_t([](const auto&) { return 5.0; }),
                                                                 Linear::Ta_function_t([](const auto&) { return 20.0; })));
    Value k, f;
    point.add_stiffness(Linear::segment_integrator_t(), 0, 1, k);
    point.add_load(Linear::segment_integrator_t(), 0, f);
    EXPECT_EQ(k[0], 0.0);
    EXPECT_EQ(f[0], 0.0);
}

TEST(FemElementTest, EmptyPositionFunctionThrows)
{
    const unsigned nodes[3] = {0, 1, 2};
    // Built outside EXPECT_THROW: an element must accept an empty conduction function, and the
    // exception is due only when the stiffness evaluates it.
    const Linear::domain_element1_t e(nodes, pt(0, 0), pt(1, 0), pt(0, 1), Linear::conduction_function_t(),
                                      constant_storage<Linear>(0));
    Value k;
    EXPECT_THROW(e.add_stiffness(Linear::triangle_integrator_t(), 0, 0, k), boost::bad_function_call);
}

} // namespace
