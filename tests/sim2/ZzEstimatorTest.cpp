// The Zienkiewicz-Zhu estimator on patches built in code, against energies and least-squares planes
// worked out by hand, and its size ratios against the formula's values.
#include "TestModel.h"

#include "fem/energy_norm.h"
#include "fem/error_estimator.h"
#include "fem/polynomial_coefficients.h"
#include "torviIPP.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using sim2_test::Linear;
using sim2_test::Point;
using sim2_test::pt;
using sim2_test::Quadratic;
using Corners = std::array<Point, 3>;

template <class Traits, unsigned P>
using Zz =
    sim::fem::error_estimator::zz<double, Point, typename Traits::value_t,
                                  typename Traits::domain_group_variant_t,
                                  sim::fem::heat_conduction::energy_norm_evaluator<double, Point>,
                                  sim::fem::heat_conduction::error_energy_norm_evaluator<double, Point>, P>;
using Zz1 = Zz<Linear, 1>;
using Zz2 = Zz<Quadratic, 2>;

// One group of conducting triangles with the isotropic conductivity `lambda`.
template <class Traits>
typename Traits::domain_group_variant_t makeGroup(const std::vector<Corners>& triangles, double lambda)
{
    typename Traits::domain_group1_t group;
    const typename Traits::lambda_t l(lambda, lambda);
    const typename Traits::conduction_function_t conduction(
        [l](const typename Traits::triangle_shape_t::domain_type&) { return l; });
    const typename Traits::storage_function_t storage(
        [capacity = 0.0](const typename Traits::triangle_shape_t::domain_type&) { return capacity; });
    const unsigned nodes[6] = {};
    for (const Corners& c : triangles)
        group.elements.emplace_back(nodes, c[0], c[1], c[2], conduction, storage);
    return group;
}

Zz1::gradient_t constantGradient(double gx, double gy)
{
    Zz1::gradient_t g;
    g[0].coefficients[0] = gx;
    g[1].coefficients[0] = gy;
    return g;
}

// Linear gradient components c0 + c1 x + c2 y.
Zz2::gradient_t linearGradient(const std::array<double, 3>& x, const std::array<double, 3>& y)
{
    Zz2::gradient_t g;
    for (unsigned k = 0; k < 3; ++k)
    {
        g[0].coefficients[k] = x[k];
        g[1].coefficients[k] = y[k];
    }
    return g;
}

Zz1::patch_t patchOf(std::initializer_list<unsigned> elements)
{
    Zz1::patch_t patch;
    for (const unsigned e : elements)
        patch.elements.emplace_back(0u, e);
    return patch;
}

// The square (-1, -1)-(1, 1) cut into four triangles of area 1 around its centre; centroids at
// (0, -2/3), (2/3, 0), (0, 2/3), (-2/3, 0).
std::vector<Corners> fourAroundCentre()
{
    return {Corners{pt(0, 0), pt(-1, -1), pt(1, -1)}, Corners{pt(0, 0), pt(1, -1), pt(1, 1)},
            Corners{pt(0, 0), pt(1, 1), pt(-1, 1)}, Corners{pt(0, 0), pt(-1, 1), pt(-1, -1)}};
}

// Six triangles around (cx, cy), corners on a circle of radius r.
std::vector<Corners> hexagon(double cx, double cy, double r)
{
    std::vector<Corners> out;
    const double pi = 3.14159265358979323846;
    for (int k = 0; k < 6; ++k)
    {
        const double a0 = pi / 3.0 * k + 0.1;
        const double a1 = pi / 3.0 * (k + 1) + 0.1;
        out.push_back(Corners{pt(cx, cy), pt(cx + r * std::cos(a0), cy + r * std::sin(a0)),
                              pt(cx + r * std::cos(a1), cy + r * std::sin(a1))});
    }
    return out;
}

class ZzEstimatorTest : public ::testing::Test
{
public:
    static void SetUpTestSuite() { torviIPPLoad(); }
};

double computed(const Zz1::estimates_t& e, std::size_t j, std::size_t k)
{
    return boost::get<0>(e[j][k]);
}
double smoothed(const Zz1::estimates_t& e, std::size_t j, std::size_t k)
{
    return boost::get<1>(e[j][k]);
}
double error(const Zz1::estimates_t& e, std::size_t j, std::size_t k)
{
    return boost::get<2>(e[j][k]);
}

TEST_F(ZzEstimatorTest, SuperconvergentPointsAreTheEdgeMiddlesOppositeEachCorner)
{
    using Shape = Quadratic::triangle_shape_t;
    for (unsigned n = 0; n < 3; ++n)
        for (unsigned k = 0; k < 3; ++k)
            EXPECT_EQ(Shape::sp_point(n)[k], k == n ? 0.0 : 0.5) << n << " " << k;
}

TEST_F(ZzEstimatorTest, PatchOfThreeLinearTrianglesHasNoErrorEnergy)
{
    // Three samples for three coefficients: the plane passes through every element gradient.
    const std::vector<Corners> triangles{Corners{pt(0, 0), pt(1, 0), pt(0.2, 0.9)},
                                         Corners{pt(0, 0), pt(0.2, 0.9), pt(-1, 0.3)},
                                         Corners{pt(0, 0), pt(-1, 0.3), pt(-0.1, -1)}};
    const std::vector<Linear::domain_group_variant_t> groups{makeGroup<Linear>(triangles, 1.5)};
    const Zz1::gradient_table_t gradients{
        {constantGradient(3, -1), constantGradient(-2, 4), constantGradient(7, 0.5)}};
    Zz1::estimates_t estimates;
    Zz1().estimate(groups, gradients, {patchOf({0, 1, 2})}, 0.0, estimates);
    ASSERT_EQ(estimates.size(), 1u);
    ASSERT_EQ(estimates[0].size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
    {
        EXPECT_NEAR(error(estimates, 0, k), 0.0, 1e-12 * computed(estimates, 0, k)) << k;
        EXPECT_NEAR(smoothed(estimates, 0, k), computed(estimates, 0, k), 1e-12 * computed(estimates, 0, k))
            << k;
    }
}

TEST_F(ZzEstimatorTest, FourTrianglePatchMatchesTheHandFittedPlane)
{
    // x gradients 1, 2, 5, 0 at the centroids (0, -h), (h, 0), (0, h), (-h, 0), h = 2/3: the
    // least-squares plane is 2 + 1.5 x + 3 y, i.e. 0, 3, 4, 1 there; residuals 1, -1, 1, -1. With
    // lambda 2 and areas 1 the energies are 2 g^2.
    const std::vector<Linear::domain_group_variant_t> groups{makeGroup<Linear>(fourAroundCentre(), 2.0)};
    const Zz1::gradient_table_t gradients{
        {constantGradient(1, 0), constantGradient(2, 0), constantGradient(5, 0), constantGradient(0, 0)}};
    Zz1::estimates_t estimates;
    Zz1().estimate(groups, gradients, {patchOf({0, 1, 2, 3})}, 0.0, estimates);
    const double expectedComputed[] = {2, 8, 50, 0};
    const double expectedSmoothed[] = {0, 18, 32, 2};
    for (std::size_t k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(computed(estimates, 0, k), expectedComputed[k], 1e-12) << k;
        EXPECT_NEAR(smoothed(estimates, 0, k), expectedSmoothed[k], 1e-12) << k;
        EXPECT_NEAR(error(estimates, 0, k), 2.0, 1e-12) << k;
    }
}

TEST_F(ZzEstimatorTest, SingularPatchGetsZeroGradientWhileOthersKeepTheirs)
{
    // Patch 1: three triangles in a row, centroids on the line y = 1/3: the plane is not determined.
    std::vector<Corners> triangles = fourAroundCentre();
    for (int i = 0; i < 3; ++i)
        triangles.push_back(Corners{pt(10 + i, 0), pt(11 + i, 0), pt(10 + i, 1)});
    const std::vector<Linear::domain_group_variant_t> groups{makeGroup<Linear>(triangles, 2.0)};
    const Zz1::gradient_table_t gradients{
        {constantGradient(1, 0), constantGradient(2, 0), constantGradient(5, 0), constantGradient(0, 0),
         constantGradient(1, 1), constantGradient(2, -1), constantGradient(3, 0)}};
    Zz1::estimates_t estimates;
    // The singular patch first and last, so that both a failing batch and its neighbours are exercised.
    Zz1().estimate(groups, gradients, {patchOf({4, 5, 6}), patchOf({0, 1, 2, 3}), patchOf({4, 5, 6})}, 0.0,
                   estimates);
    ASSERT_EQ(estimates.size(), 3u);
    for (const std::size_t j : {0u, 2u})
        for (std::size_t k = 0; k < 3; ++k)
        {
            EXPECT_EQ(smoothed(estimates, j, k), 0.0);
            EXPECT_GT(computed(estimates, j, k), 0.0);
            EXPECT_DOUBLE_EQ(error(estimates, j, k), computed(estimates, j, k));
        }
    const double expectedSmoothed[] = {0, 18, 32, 2};
    for (std::size_t k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(smoothed(estimates, 1, k), expectedSmoothed[k], 1e-12) << k;
        EXPECT_NEAR(error(estimates, 1, k), 2.0, 1e-12) << k;
    }
}

TEST_F(ZzEstimatorTest, ElementInTwoPatchesIsMeasuredAgainstEach)
{
    // Element 1 (x gradient 2) lies in the four-triangle patch (plane value 3 at its centroid) and in a
    // patch of three (exact plane): two estimates with different error energies.
    std::vector<Corners> triangles = fourAroundCentre();
    triangles.push_back(Corners{pt(1, -1), pt(3, 0), pt(1, 1)});
    triangles.push_back(Corners{pt(1, -1), pt(2, -3), pt(3, 0)});
    const std::vector<Linear::domain_group_variant_t> groups{makeGroup<Linear>(triangles, 2.0)};
    const Zz1::gradient_table_t gradients{{constantGradient(1, 0), constantGradient(2, 0),
                                           constantGradient(5, 0), constantGradient(0, 0),
                                           constantGradient(4, 1), constantGradient(-1, 2)}};
    Zz1::estimates_t estimates;
    Zz1().estimate(groups, gradients, {patchOf({0, 1, 2, 3}), patchOf({1, 4, 5})}, 0.0, estimates);
    ASSERT_EQ(estimates.size(), 2u);
    ASSERT_EQ(estimates[1].size(), 3u);
    EXPECT_NEAR(error(estimates, 0, 1), 2.0, 1e-12);
    EXPECT_NEAR(error(estimates, 1, 0), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(computed(estimates, 0, 1), computed(estimates, 1, 0));
}

TEST_F(ZzEstimatorTest, QuadraticPatchRecoversALinearGradientExactly)
{
    // T = 3x^2 - 2xy + y^2 + x: grad T = (1 + 6x - 2y, -2x + 2y), linear, so the quadratic fit through
    // the edge middles reproduces it and the three-point rule integrates lambda |grad T|^2 exactly.
    // A patch far from the origin and a ten-thousandth of a metre wide tests the same in small.
    struct Place
    {
        double cx, cy, r;
    };
    for (const Place place : {Place{0.2, -0.1, 1.0}, Place{5.0, 3.0, 1e-4}})
    {
        const std::vector<Corners> triangles = hexagon(place.cx, place.cy, place.r);
        const std::vector<Quadratic::domain_group_variant_t> groups{makeGroup<Quadratic>(triangles, 0.8)};
        Zz2::gradient_table_t gradients(1);
        // In coordinates relative to the patch centre, so that the field is the same in both places.
        const double ox = place.cx, oy = place.cy, s = place.r;
        for (std::size_t e = 0; e < triangles.size(); ++e)
            gradients[0].push_back(linearGradient({(1 - 6 * ox / s + 2 * oy / s), 6 / s, -2 / s},
                                                  {(2 * ox / s - 2 * oy / s), -2 / s, 2 / s}));
        Zz2::estimates_t estimates;
        Zz2::patch_t patch;
        for (unsigned e = 0; e < 6; ++e)
            patch.elements.emplace_back(0u, e);
        Zz2().estimate(groups, gradients, {patch}, 0.0, estimates);
        for (std::size_t k = 0; k < 6; ++k)
        {
            const double c = boost::get<0>(estimates[0][k]);
            EXPECT_GT(c, 0.0);
            EXPECT_NEAR(boost::get<1>(estimates[0][k]), c, 1e-9 * c) << place.r << " " << k;
            EXPECT_NEAR(boost::get<2>(estimates[0][k]), 0.0, 1e-9 * c) << place.r << " " << k;
        }
    }
}

TEST_F(ZzEstimatorTest, EnergyOfALinearGradientOverTheUnitTriangle)
{
    // g = (2x, 0) with lambda 1 over (0,0), (1,0), (0,1): the integral of 4 x^2 is 4 / 12.
    const std::vector<Quadratic::domain_group_variant_t> groups{
        makeGroup<Quadratic>({Corners{pt(0, 0), pt(1, 0), pt(0, 1)}}, 1.0)};
    const Zz2::gradient_table_t gradients{{linearGradient({0, 2, 0}, {0, 0, 0})}};
    Zz2::estimates_t estimates;
    Zz2::patch_t patch;
    patch.elements.emplace_back(0u, 0u);
    Zz2().estimate(groups, gradients, {patch}, 0.0, estimates);
    EXPECT_NEAR(boost::get<0>(estimates[0][0]), 1.0 / 3.0, 1e-14);
}

TEST_F(ZzEstimatorTest, EmptyConductionFunctionThrows)
{
    Linear::domain_group1_t group;
    const unsigned nodes[3] = {};
    group.elements.emplace_back(nodes, pt(0, 0), pt(1, 0), pt(0, 1), Linear::conduction_function_t(),
                                Linear::storage_function_t());
    const std::vector<Linear::domain_group_variant_t> groups{group};
    Zz1::estimates_t estimates;
    EXPECT_THROW(Zz1().estimate(groups, {{constantGradient(1, 0)}}, {patchOf({0})}, 0.0, estimates),
                 boost::bad_function_call);
}

// Size ratios from given energies: each patch lists (computed energy, error energy) per element.
struct SizeCase
{
    std::string name;
    double target;
    std::vector<std::vector<std::pair<double, double>>> patches;
    std::vector<std::vector<double>> order1;
    std::vector<std::vector<double>> order2;
};

template <class Estimator> typename Estimator::sizes_t sizesOf(const SizeCase& c)
{
    std::vector<typename Estimator::patch_t> patches(c.patches.size());
    typename Estimator::estimates_t estimates(c.patches.size());
    for (std::size_t j = 0; j < c.patches.size(); ++j)
        for (const auto& [h, e] : c.patches[j])
        {
            patches[j].elements.emplace_back(0u, static_cast<unsigned>(patches[j].elements.size()));
            estimates[j].emplace_back(h, 0.0, e);
        }
    typename Estimator::sizes_t sizes;
    Estimator().compute_size(patches, c.target, estimates, sizes);
    return sizes;
}

TEST_F(ZzEstimatorTest, SizeRatiosFollowTheRelativeErrorOfEachPair)
{
    // Permissible error e = target * sqrt((sum of error + sum of computed energies) / pairs); xi = error
    // energy / e; ratio 1 / max(xi, 0.01) (order 1) or its square root (order 2).
    // Two patches sharing an element: four pairs, sums 3 and 8, e = sqrt(11 / 4); xi = 1 / e for the
    // first three pairs and 0 for the last.
    const double sharedE = std::sqrt(11.0 / 4.0);
    const std::vector<SizeCase> cases{
        {"xi 4", 0.25, {{{12, 4}}}, {{0.25}}, {{0.5}}},
        {"xi 0.001", 1.0, {{{0.999, 0.001}}}, {{100}}, {{10}}},
        {"xi 1", 0.5, {{{3, 1}}}, {{1}}, {{1}}},
        {"zero target", 0.0, {{{1, 1}, {1, 0}}}, {{0, 100}}, {{0, 10}}},
        {"zero energies", 0.1, {{{0, 0}, {0, 0}}}, {{100, 100}}, {{10, 10}}},
        {"element in two patches counts twice",
         1.0,
         {{{1, 1}, {1, 1}}, {{1, 1}, {5, 0}}},
         {{sharedE, sharedE}, {sharedE, 100}},
         {{std::sqrt(sharedE), std::sqrt(sharedE)}, {std::sqrt(sharedE), 10}}},
    };
    for (const SizeCase& c : cases)
    {
        const auto s1 = sizesOf<Zz1>(c);
        const auto s2 = sizesOf<Zz2>(c);
        ASSERT_EQ(s1.size(), c.order1.size()) << c.name;
        for (std::size_t j = 0; j < c.order1.size(); ++j)
        {
            ASSERT_EQ(s1[j].size(), c.order1[j].size()) << c.name;
            for (std::size_t k = 0; k < c.order1[j].size(); ++k)
            {
                EXPECT_NEAR(s1[j][k], c.order1[j][k], 1e-12 * std::max(1.0, c.order1[j][k])) << c.name;
                EXPECT_NEAR(s2[j][k], c.order2[j][k], 1e-12 * std::max(1.0, c.order2[j][k])) << c.name;
            }
        }
    }
}

TEST_F(ZzEstimatorTest, LeastSquaresFitSolvesEveryPatchOfALargeBatch)
{
    // More patches than one library batch holds, one singular among them: only that one is zero.
    const std::size_t patches = sim::fem::detail::lu_batch_workspace::largest_batch(3) + 5;
    std::vector<Point> points;
    std::vector<double> values;
    std::vector<unsigned> counts;
    const std::size_t singular = patches - 3;
    for (std::size_t i = 0; i < patches; ++i)
    {
        const double a = 0.5 + static_cast<double>(i % 7), b = -1.0 + static_cast<double>(i % 3);
        const Point p[4] = {pt(0, 0), pt(1, 0), pt(0, 1), pt(1, 1)};
        for (unsigned k = 0; k < 4; ++k)
        {
            const Point q = i == singular ? pt(k, 2.0 * k) : p[k];
            points.push_back(q);
            values.push_back(1.0 + a * q[0] + b * q[1]);
        }
        counts.push_back(4);
    }
    std::vector<double> coefficients;
    EXPECT_EQ(sim::fem::compute_polynomial_least_squares_fit<1>(points, values, counts, coefficients), 1u);
    ASSERT_EQ(coefficients.size(), 3 * patches);
    for (std::size_t i = 0; i < patches; ++i)
    {
        const double a = 0.5 + static_cast<double>(i % 7), b = -1.0 + static_cast<double>(i % 3);
        const double expected[3] = {i == singular ? 0.0 : 1.0, i == singular ? 0.0 : a,
                                    i == singular ? 0.0 : b};
        for (unsigned k = 0; k < 3; ++k)
            ASSERT_NEAR(coefficients[3 * i + k], expected[k], 1e-10) << i;
    }
}

TEST_F(ZzEstimatorTest, LeastSquaresFitRefusesCountsThatDoNotMatchTheSamples)
{
    std::vector<double> coefficients{1.0};
    EXPECT_THROW(sim::fem::compute_polynomial_least_squares_fit<2>(
                     std::vector<Point>(5), std::vector<double>(5), std::vector<unsigned>{6}, coefficients),
                 std::invalid_argument);
}

// Interpolation systems factored once for their nodes serve every field on
// them: a linear field is reproduced exactly (constant term the value at the
// group's first node, then the gradient), far from the origin, across more
// groups than one library call holds; groups of coplanar nodes get zeros in
// every field without spoiling the others, and the one-call form gives the
// same bits.
TEST_F(ZzEstimatorTest, InterpolationFactoredOnceSolvesEveryFieldOnItsNodes)
{
    struct P3
    {
        double x, y, z;
    };
    const std::size_t groups = sim::fem::detail::lu_batch_workspace::largest_batch(4) + 3;
    const std::size_t flat[2] = {5, groups - 4}; // the second ends the first library call
    std::vector<P3> positions;
    std::vector<int> indices;
    for (std::size_t g = 0; g < groups; ++g)
    {
        const double o = 1000.0 + 0.01 * static_cast<double>(g % 101);
        const double h = 0.01 * (1.0 + static_cast<double>(g % 5));
        const bool coplanar = g == flat[0] || g == flat[1];
        const P3 corners[4] = {
            {o, o, o}, {o + h, o, o}, {o, o + h, o}, {o + h, o + 2.0 * h, coplanar ? o : o + h}};
        for (const P3& c : corners)
        {
            indices.push_back(static_cast<int>(positions.size()));
            positions.push_back(c);
        }
    }
    const sim::fem::polynomial_interpolation<1> interpolation(positions, indices);
    EXPECT_EQ(interpolation.groups(), groups);
    EXPECT_EQ(interpolation.singular(), 2u);
    const double gradients[2][3] = {{2.0, -1.0, 0.5}, {0.25, 4.0, -2.0}};
    const double constants[2] = {3.0, -1.0};
    for (int f = 0; f < 2; ++f)
    {
        std::vector<double> values;
        for (const P3& p : positions)
            values.push_back(constants[f] + gradients[f][0] * p.x + gradients[f][1] * p.y +
                             gradients[f][2] * p.z);
        std::vector<double> coefficients;
        EXPECT_EQ(interpolation.coefficients(values, coefficients), 2u) << "field " << f;
        ASSERT_EQ(coefficients.size(), 4 * groups);
        for (std::size_t g = 0; g < groups; ++g)
        {
            const double* c = coefficients.data() + 4 * g;
            if (g == flat[0] || g == flat[1])
            {
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(c[k], 0.0) << "field " << f << " group " << g;
                continue;
            }
            ASSERT_NEAR(c[0], values[4 * g], 1e-9) << "field " << f << " group " << g;
            for (int k = 0; k < 3; ++k)
                ASSERT_NEAR(c[1 + k], gradients[f][k], 1e-7) << "field " << f << " group " << g;
        }
        std::vector<double> once;
        EXPECT_EQ(sim::fem::compute_polynomial_coefficients_local<1>(positions, values, indices, once), 2u);
        EXPECT_EQ(once, coefficients) << "field " << f;
    }
    std::vector<double> none{1.0};
    EXPECT_EQ(sim::fem::polynomial_interpolation<1>().coefficients({}, none), 0u);
    EXPECT_TRUE(none.empty());
}

} // namespace
