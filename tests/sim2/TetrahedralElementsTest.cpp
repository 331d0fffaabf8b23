// Tetrahedra and boundary triangles in space against independent values: the gradients of the
// barycentric coordinates from the inverse of the corner matrix [1 x y z] (Eigen), the closed
// forms of the one-point rule (K = V sum_d k_d g_id g_jd, C = V c / 16, f = V g / 4, and on a
// triangle K = A h / 9, f = -A h Ta / 3, f = A q / 3), and the exact integral of a quadratic
// over a tetrahedron: int x_a x_b dV = V / 20 (sum_i x_ai x_bi + sum_i x_ai sum_j x_bj), which for
// x^2 gives V / 10 (sum x_i^2 + sum_{i<j} x_i x_j).
#include "TetTestModel.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace tetrahedral_elements_test
{

using namespace sim2_test;
using Corners = std::array<Point3, 4>;

// One tetrahedron with the label that goes into the failure trace. The label also selects: the
// quadratic conductance test skips the case whose name equals "far from the origin", so renaming
// that case would bring it back into that test.
struct TetCase
{
    const char* name;
    Corners corners;
};

// Positive orientation (det > 0) for all but the last, which is listed negatively.
std::vector<TetCase> tetCases()
{
    // The order counts as well as the names: QuadraticShapeFunctionsInterpolate takes element 1,
    // the irregular one, by its index. The sliver has an edge determinant of 1e-3, so a volume of
    // about 1.67e-4 and gradients near 1000, which is why tolerances on gradients scale with the
    // reference values.
    return {{"unit corner", {pt3(0, 0, 0), pt3(1, 0, 0), pt3(0, 1, 0), pt3(0, 0, 1)}},
            {"irregular", {pt3(0.3, -0.2, 1.1), pt3(2.1, 0.4, 0.9), pt3(0.8, 1.7, 1.3), pt3(1.0, 0.6, 2.4)}},
            {"far from the origin",
             {pt3(1000.2, -500.1, 30), pt3(1000.9, -500.0, 30.1), pt3(1000.3, -499.4, 30.2),
              pt3(1000.4, -500.2, 30.8)}},
            {"sliver", {pt3(0, 0, 0), pt3(1, 0, 0), pt3(0, 1, 0), pt3(0.5, 0.5, 1e-3)}},
            {"negative", {pt3(0, 0, 0), pt3(0, 1, 0), pt3(1, 0, 0), pt3(0.2, 0.3, 0.7)}}};
}

// grad L_i from the inverse of [1 x y z] per corner (rows of the inverse), and det of the edges.
struct Independent
{
    // Row i belongs to corner i and column d to the axis x, y or z. These are the true gradients,
    // whichever way the corners are listed.
    Eigen::Matrix<double, 4, 3> gradients;
    // Signed, and six times the volume: 1 for the unit corner, -0.7 for the negative case.
    double det;
};

// Column i of m is corner i, which must map to L_i = 1 and the other coordinates 0, so L = m^-1
// (1, x, y, z). Row i of the inverse is therefore the constant of L_i followed by its three
// derivatives, and the block from column 1 drops the constant. The corners must span a volume or m
// has no inverse; the degenerate cases further down do not come through here.
Independent independent(const Corners& c)
{
    Eigen::Matrix4d m;
    for (int i = 0; i < 4; ++i)
        m.col(i) << 1.0, c[i][0], c[i][1], c[i][2];
    const Eigen::Matrix4d inv = m.inverse();
    // Row r is the edge from corner 0 to corner r + 1, so the sign of the determinant tells the
    // orientation of the listing.
    Eigen::Matrix3d edges;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            edges(r, k) = c[r + 1][k] - c[0][k];
    return {inv.block<4, 3>(0, 1), edges.determinant()};
}

// Builds one tetrahedron with constant conductivity, capacity and generation. The property
// functions receive a barycentric point and ignore it, so the expected entries reduce to closed
// forms whatever points the rule uses.
template <class Traits>
typename Traits::domain_element2_t element(const Corners& c, const Point3& k, double rho_c, double g)
{
    using Domain = typename Traits::tetrahedron_shape_t::domain_type;
    // Each node number equals its local index. Ten of them cover the quadratic shape; the linear
    // one has four nodes.
    const unsigned nodes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    return typename Traits::domain_element2_t(
        nodes, c[0], c[1], c[2], c[3],
        typename Traits::conduction_function_t([k](const Domain&) { return k; }),
        typename Traits::storage_function_t([rho_c](const Domain&) { return rho_c; }),
        typename Traits::generation_t(sim::fem::constant_function<double>(g)));
}

// Reads a single entry through add_stiffness, which works on an output argument. It serves
// tetrahedra and boundary triangles alike. Each call starts from a fresh matrix, so the terms of
// different pairs do not pile up.
template <class E, class I> double stiffness(const E& e, const I& integrator, unsigned i, unsigned j)
{
    sim::mat<double, 1, 1> out;
    e.add_stiffness(integrator, i, j, out);
    return out[0];
}

template <class E, class I> double storage(const E& e, const I& integrator, unsigned i, unsigned j)
{
    sim::mat<double, 1, 1> out;
    e.add_storage(integrator, i, j, out);
    return out[0];
}

// The sign follows K T + f = 0: convection gives a positive K and f = -A h Ta / 3, while a
// positive g or q gives a positive load and so takes heat out.
template <class E, class I> double load(const E& e, const I& integrator, unsigned i)
{
    sim::mat<double, 1, 1> out;
    e.add_load(integrator, i, out);
    return out[0];
}

TEST(TetrahedralElementsTest, LinearTetrahedraAgainstTheCornerMatrix)
{
    // Three different values, so that a mix-up of the axes changes the entries. On the unit corner
    // K_00 = (0.7 + 1.9 + 0.25) / 6 = 0.475 and K_01 = -0.7 / 6.
    const Point3 k(0.7, 1.9, 0.25);
    const double rho_c = 1.8e6, g = -40.0;
    // At the rule's one point all four functions are 1/4. Storage is then V c / 16 for every pair,
    // the diagonal included: 18750 on the unit corner.
    const typename Linear3D::tetrahedron_integrator_t rule;
    for (const TetCase& c : tetCases())
    {
        SCOPED_TRACE(c.name);
        const Independent ref = independent(c.corners);
        const double volume = std::abs(ref.det) / 6.0;
        // For a negative listing the shape's dl is expected with the opposite sign of the true
        // gradient, while its volume stays positive. The conductance holds a product of two
        // gradients, so the sign cancels and the expected entries below leave it out.
        const double sign = ref.det < 0 ? -1.0 : 1.0;
        const auto e = element<Linear3D>(c.corners, k, rho_c, g);
        EXPECT_NEAR(e.shape.volume(), volume, 1e-13 * volume);
        for (unsigned d = 0; d < 3; ++d)
        {
            double sum = 0.0;
            for (unsigned i = 0; i < 4; ++i)
            {
                sum += e.shape.dl(i, d);
                EXPECT_NEAR(e.shape.dl(i, d), sign * ref.gradients(i, d),
                            1e-9 * ref.gradients.cwiseAbs().maxCoeff());
            }
            // The four coordinates add up to 1 everywhere, so their derivatives cancel along each
            // axis.
            EXPECT_NEAR(sum, 0.0, 1e-12 * ref.gradients.cwiseAbs().maxCoeff());
        }
        // An upper bound for the entries, as the factor 2 lies above the largest conductivity,
        // 1.9. Entries left small by cancelling terms are judged against it instead of against
        // themselves.
        const double scale = volume * ref.gradients.squaredNorm() * 2.0;
        for (unsigned i = 0; i < 4; ++i)
        {
            double row = 0.0;
            for (unsigned j = 0; j < 4; ++j)
            {
                double expected = 0.0;
                for (unsigned d = 0; d < 3; ++d)
                    expected += volume * k[d] * ref.gradients(i, d) * ref.gradients(j, d);
                const double kij = stiffness(e, rule, i, j);
                EXPECT_NEAR(kij, expected, 1e-9 * scale) << i << ", " << j;
                row += kij;
                EXPECT_NEAR(storage(e, rule, i, j), volume * rho_c / 16.0, 1e-12 * volume * rho_c);
            }
            // Equal temperatures at all four corners must drive no heat.
            EXPECT_NEAR(row, 0.0, 1e-9 * scale);
            EXPECT_NEAR(load(e, rule, i), volume * g / 4.0, 1e-12 * volume * std::abs(g));
        }
    }
}

// Swapping corners 1 and 2 reverses the orientation; the entries must follow the nodes.
template <class Traits> void checkOrientationDoesNotMatter()
{
    const typename Traits::tetrahedron_integrator_t rule;
    const unsigned count = Traits::tetrahedron_shape_t::node_count;
    // Node k of the swapped listing is node perm[k] of the original (middles follow their edges:
    // 0-1 <-> 0-2, 1-2 stays, 2-0 <-> 1-0, 0-3 stays, 1-3 <-> 2-3).
    const unsigned perm[10] = {0, 2, 1, 3, 6, 5, 4, 7, 9, 8};
    for (const TetCase& c : tetCases())
    {
        SCOPED_TRACE(c.name);
        // The case that is listed negatively becomes a positive one here, so the swap is tried in
        // both directions.
        const Corners swapped{c.corners[0], c.corners[2], c.corners[1], c.corners[3]};
        const auto a = element<Traits>(c.corners, Point3(1.2, 0.4, 3.0), 1e6, 7.0);
        const auto b = element<Traits>(swapped, Point3(1.2, 0.4, 3.0), 1e6, 7.0);
        EXPECT_DOUBLE_EQ(a.shape.volume(), b.shape.volume());
        for (unsigned i = 0; i < count; ++i)
        {
            EXPECT_NEAR(load(b, rule, i), load(a, rule, perm[i]), 1e-12 * std::abs(load(a, rule, perm[i])));
            for (unsigned j = 0; j < count; ++j)
            {
                const double ka = stiffness(a, rule, perm[i], perm[j]);
                // Adding a diagonal entry keeps the bound above zero where the entry itself
                // vanishes: on the unit corner, nodes 1 and 2 of the linear element have
                // perpendicular gradients and a conductance of 0.
                EXPECT_NEAR(stiffness(b, rule, i, j), ka, 1e-9 * (std::abs(ka) + stiffness(a, rule, 0, 0)))
                    << i << ", " << j;
                const double ca = storage(a, rule, perm[i], perm[j]);
                EXPECT_NEAR(storage(b, rule, i, j), ca, 1e-12 * (std::abs(ca) + storage(a, rule, 0, 0)));
            }
        }
    }
}

TEST(TetrahedralElementsTest, OrientationOfTheListingDoesNotMatter)
{
    {
        SCOPED_TRACE("linear");
        checkOrientationDoesNotMatter<Linear3D>();
    }
    {
        SCOPED_TRACE("quadratic");
        checkOrientationDoesNotMatter<Quadratic3D>();
    }
}

TEST(TetrahedralElementsTest, QuadraticShapeFunctionsInterpolate)
{
    using Shape = Quadratic3D::tetrahedron_shape_t;
    using L = Shape::domain_type;
    const TetCase c = tetCases()[1];
    const Shape shape(c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
    // The barycentric coordinates of the ten nodes.
    std::vector<L> nodes;
    for (unsigned k = 0; k < 4; ++k)
    {
        L l;
        l[k] = 1.0;
        nodes.push_back(l);
    }
    // nodes[4 + e] becomes the middle of edges[e]. This must stay the edge order of the shape, or
    // the functions would be checked at the wrong middles.
    const unsigned edges[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
    for (const auto& e : edges)
    {
        L l;
        l[e[0]] = 0.5;
        l[e[1]] = 0.5;
        nodes.push_back(l);
    }
    // Each function is 1 at its own node and 0 at the other nine. In the usual forms, a corner's L
    // (2 L - 1) is 0 at L = 0.5, and a middle's 4 La Lb is 4 * 0.5 * 0.5 = 1.
    for (unsigned node = 0; node < 10; ++node)
        for (unsigned k = 0; k < 10; ++k)
            EXPECT_NEAR(shape.n(k, nodes[node]), node == k ? 1.0 : 0.0, 1e-15) << node << ", " << k;

    std::mt19937 random(3);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int trial = 0; trial < 20; ++trial)
    {
        double w[4], total = 0.0;
        // Dividing by this sum makes the coordinates add up to 1, which a barycentric point needs.
        // The assignment stores each weight while it is being added.
        for (double& x : w)
            total += (x = u(random));
        const L l(w[0] / total, w[1] / total, w[2] / total, w[3] / total);
        double sum = 0.0;
        double gradient_sum[3] = {0, 0, 0};
        for (unsigned k = 0; k < 10; ++k)
        {
            sum += shape.n(k, l);
            double g[3];
            shape.gradient(k, l, g);
            for (unsigned d = 0; d < 3; ++d)
                gradient_sum[d] += g[d];
        }
        // A constant field must come out unchanged at arbitrary points too, not just at the nodes:
        // the functions sum to 1 and, as a result, their gradients to 0.
        EXPECT_NEAR(sum, 1.0, 1e-14);
        for (double g : gradient_sum)
            EXPECT_NEAR(g, 0.0, 1e-12);
    }
}

// T^T K T for T = a x^2 + b y^2 + c z^2 at the ten nodes equals int sum_d k_d (dT/dd)^2 dV
// = 4 (kx a^2 Ix + ky b^2 Iy + kz c^2 Iz), I_d = int d^2 dV: the four-point rule integrates the
// quadratic integrand to the precision of its seven-digit coordinates.
TEST(TetrahedralElementsTest, QuadraticConductanceIntegratesAQuadraticFieldExactly)
{
    const Point3 k(0.8, 2.5, 1.3);
    // The coefficients enter the energy squared, so the negative one adds to it as well. The
    // expected value stays above zero and can scale the tolerance at the end.
    const double coefficient[3] = {1.5, -0.7, 2.0};
    const Quadratic3D::tetrahedron_integrator_t rule;
    for (const TetCase& c : tetCases())
    {
        if (std::string(c.name) == "far from the origin")
            continue; // its x^2 terms would cancel to a few digits
        SCOPED_TRACE(c.name);
        const auto e = element<Quadratic3D>(c.corners, k, 0.0, 0.0);
        const double volume = e.shape.volume();
        std::vector<Point3> nodes(c.corners.begin(), c.corners.end());
        const unsigned edges[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
        for (const auto& ed : edges)
            nodes.push_back(pt3(0.5 * (c.corners[ed[0]][0] + c.corners[ed[1]][0]),
                                0.5 * (c.corners[ed[0]][1] + c.corners[ed[1]][1]),
                                0.5 * (c.corners[ed[0]][2] + c.corners[ed[1]][2])));
        // The nodal values carry the field without loss, because the ten functions span all
        // quadratics.
        std::vector<double> t(10);
        for (unsigned i = 0; i < 10; ++i)
            t[i] = coefficient[0] * nodes[i][0] * nodes[i][0] + coefficient[1] * nodes[i][1] * nodes[i][1] +
                   coefficient[2] * nodes[i][2] * nodes[i][2];
        double energy = 0.0, largest = 0.0;
        for (unsigned i = 0; i < 10; ++i)
        {
            double row = 0.0;
            for (unsigned j = 0; j < 10; ++j)
            {
                const double kij = stiffness(e, rule, i, j);
                energy += t[i] * kij * t[j];
                row += kij;
                largest = std::max(largest, std::abs(kij));
            }
            EXPECT_NEAR(row, 0.0, 1e-12 * largest);
        }
        double expected = 0.0;
        for (unsigned d = 0; d < 3; ++d)
        {
            // I_d from the corner coordinates alone, each pair counted once. On the unit corner it
            // is 1/60 per axis, and expected becomes 4 (0.8 * 2.25 + 2.5 * 0.49 + 1.3 * 4) / 60,
            // about 0.548.
            double squares = 0.0, products = 0.0;
            for (unsigned i = 0; i < 4; ++i)
            {
                squares += c.corners[i][d] * c.corners[i][d];
                for (unsigned j = i + 1; j < 4; ++j)
                    products += c.corners[i][d] * c.corners[j][d];
            }
            expected += 4.0 * k[d] * coefficient[d] * coefficient[d] * volume / 10.0 * (squares + products);
        }
        EXPECT_NEAR(energy, expected, 1e-7 * expected);
    }
}

// A triangle of area 0.5 placed in space by rotations about two axes and a shift.
std::array<Point3, 3> placedTriangle(double alpha, double beta, const Point3& shift)
{
    // Base 1 and height 1 give the area 0.5. The third corner sits at x = 0.3, so no two edges are
    // perpendicular.
    const Point3 flat[3] = {pt3(0, 0, 0), pt3(1, 0, 0), pt3(0.3, 1, 0)};
    std::array<Point3, 3> out;
    for (unsigned i = 0; i < 3; ++i)
    {
        // First the turn by alpha about the x axis, where the flat z is 0, then in the next
        // statement the turn by beta about y and the shift. None of these changes lengths or the
        // area.
        const double x = flat[i][0], y = flat[i][1] * std::cos(alpha), z = flat[i][1] * std::sin(alpha);
        out[i] = pt3(x * std::cos(beta) - z * std::sin(beta) + shift[0], y + shift[1],
                     x * std::sin(beta) + z * std::cos(beta) + shift[2]);
    }
    return out;
}

TEST(TetrahedralElementsTest, SpaceTriangleTermsWhateverItsOrientation)
{
    const double h = 10.0, ta = 20.0, q = -3.5;
    const unsigned nodes[6] = {0, 1, 2, 3, 4, 5};
    const Linear3D::triangle_integrator_t rule;
    // In turn: flat in the x-y plane, upright after a quarter turn, tilted about both axes, and
    // tilted far from the origin, where rounding in the coordinates is largest.
    const struct
    {
        double alpha, beta;
        Point3 shift;
    } placements[] = {{0.0, 0.0, pt3(0, 0, 0)},
                      {1.5707963267948966, 0.0, pt3(2, -1, 3)},
                      {0.4, 2.2, pt3(-50, 7, 0.1)},
                      {3.0, -1.1, pt3(1e3, 1e3, -1e3)}};
    for (const auto& placement : placements)
    {
        const auto p = placedTriangle(placement.alpha, placement.beta, placement.shift);
        const Linear3D::boundary_element2_t convection(
            nodes, p[0], p[1], p[2],
            Linear3D::convection_t(Linear3D::h_function_t([h](const auto&) { return h; }),
                                   Linear3D::Ta_function_t([ta](const auto&) { return ta; })));
        const Linear3D::boundary_element1_t flow(nodes, p[0], p[1], p[2],
                                                 Linear3D::flow_t(sim::fem::constant_function<double>(q)));
        EXPECT_NEAR(convection.shape.area(), 0.5, 1e-12);
        // The surface gradients: tangent to the plane and dual to the edges from corner 0.
        Eigen::Vector3d e1, e2;
        for (unsigned d = 0; d < 3; ++d)
        {
            e1[d] = p[1][d] - p[0][d];
            e2[d] = p[2][d] - p[0][d];
        }
        const Eigen::Vector3d normal = e1.cross(e2);
        for (unsigned i = 0; i < 3; ++i)
        {
            const Eigen::Vector3d s(convection.shape.dl(i, 0), convection.shape.dl(i, 1),
                                    convection.shape.dl(i, 2));
            EXPECT_NEAR(s.dot(normal), 0.0, 1e-9);
            // Along an edge from corner 0 the coordinate L_i changes by its value at the end less
            // its value at the start, so for e1 the three products are -1, 1 and 0.
            EXPECT_NEAR(s.dot(e1), (i == 1 ? 1.0 : 0.0) - (i == 0 ? 1.0 : 0.0), 1e-9);
            EXPECT_NEAR(s.dot(e2), (i == 2 ? 1.0 : 0.0) - (i == 0 ? 1.0 : 0.0), 1e-9);
            for (unsigned j = 0; j < 3; ++j)
                EXPECT_NEAR(stiffness(convection, rule, i, j), 10.0 * 0.5 / 9.0, 1e-12);
            EXPECT_NEAR(load(convection, rule, i), -10.0 * 20.0 * 0.5 / 3.0, 1e-11);
            EXPECT_NEAR(load(flow, rule, i), 0.5 * q / 3.0, 1e-12);
            // An imposed flow does not depend on the temperature, so it must leave the matrix at
            // exactly 0.
            EXPECT_EQ(stiffness(flow, rule, i, 0), 0.0);
        }
    }
}

// The edge-middle rule sees no corner function: a constant flux loads only the middles.
TEST(TetrahedralElementsTest, QuadraticTriangleFlowLoadsOnlyTheEdgeMiddles)
{
    // The placement is arbitrary, as the expected loads depend on the area alone: three middles
    // with 0.5 * 12 / 3 = 2 each make up the whole flow of 6.
    const auto p = placedTriangle(0.9, 0.3, pt3(1, 2, 3));
    const unsigned nodes[6] = {0, 1, 2, 3, 4, 5};
    const double q = 12.0;
    const Quadratic3D::boundary_element1_t flow(nodes, p[0], p[1], p[2],
                                                Quadratic3D::flow_t(sim::fem::constant_function<double>(q)));
    const Quadratic3D::triangle_integrator_t rule;
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(load(flow, rule, i), 0.0);
    for (unsigned i = 3; i < 6; ++i)
        EXPECT_NEAR(load(flow, rule, i), 0.5 * q / 3.0, 1e-12);
}

// Flat to rounding gives no terms (and no infinities); a thin sliver above the bound is an
// ordinary element.
TEST(TetrahedralElementsTest, DegenerateElementsContributeNothing)
{
    // The last two cases bracket the bound for flatness: with a unit base, a height of 1e-14
    // counts as flat and 1e-9 does not.
    const struct
    {
        const char* name;
        Corners corners;
        bool degenerate;
    } cases[] = {
        {"coplanar", {pt3(0, 0, 0), pt3(1, 0, 0), pt3(0, 1, 0), pt3(0.4, 0.4, 0)}, true},
        {"one point", {pt3(2, 2, 2), pt3(2, 2, 2), pt3(2, 2, 2), pt3(2, 2, 2)}, true},
        {"flat to rounding", {pt3(0, 0, 0), pt3(1, 0, 0), pt3(0, 1, 0), pt3(0.3, 0.3, 1e-14)}, true},
        {"thin sliver", {pt3(0, 0, 0), pt3(1, 0, 0), pt3(0, 1, 0), pt3(0.3, 0.3, 1e-9)}, false},
    };
    const Quadratic3D::tetrahedron_integrator_t rule;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto e = element<Quadratic3D>(c.corners, Point3(1, 1, 1), 1e6, 5.0);
        double largest = 0.0;
        for (unsigned i = 0; i < 10; ++i)
        {
            ASSERT_TRUE(std::isfinite(load(e, rule, i)));
            for (unsigned j = 0; j < 10; ++j)
            {
                const double kij = stiffness(e, rule, i, j);
                // This has to come before the maximum: std::max(largest, NaN) returns largest, so
                // a NaN conductance would otherwise vanish from the check.
                ASSERT_TRUE(std::isfinite(kij));
                largest = std::max(largest, std::abs(kij) + std::abs(storage(e, rule, i, j)));
            }
        }
        if (c.degenerate)
        {
            EXPECT_EQ(e.shape.volume(), 0.0);
            EXPECT_EQ(largest, 0.0);
        }
        else
        {
            EXPECT_NEAR(e.shape.volume(), 1e-9 / 6.0, 1e-20);
            EXPECT_GT(largest, 0.0);
        }
    }

    // Three distinct points on one line, the triangle's counterpart of the flat tetrahedron. Its
    // gradients are expected as plain zeros, not as a division by the zero area.
    const unsigned nodes[3] = {0, 1, 2};
    const Linear3D::boundary_element2_t line(
        nodes, pt3(0, 0, 0), pt3(1, 1, 1), pt3(2, 2, 2),
        Linear3D::convection_t(Linear3D::h_function_t([](const auto&) { return 8.0; }),
                               Linear3D::Ta_function_t([](const auto&) { return 20.0; })));
    const Linear3D::triangle_integrator_t triangle_rule;
    EXPECT_EQ(line.shape.area(), 0.0);
    for (unsigned i = 0; i < 3; ++i)
    {
        EXPECT_EQ(load(line, triangle_rule, i), 0.0);
        EXPECT_EQ(stiffness(line, triangle_rule, i, 0), 0.0);
        for (unsigned d = 0; d < 3; ++d)
            EXPECT_EQ(line.shape.dl(i, d), 0.0);
    }
}

} // namespace tetrahedral_elements_test
