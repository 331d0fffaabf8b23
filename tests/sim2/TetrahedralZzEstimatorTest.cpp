// The Zienkiewicz-Zhu estimator on tetrahedral patches built in code: fields the smoothed
// gradient can represent have no error energy (a linear field for degree 1, a quadratic one for
// degree 2); the energy of a constant gradient g over a tetrahedron of volume V is k |g|^2 V; the
// size ratio is (E_e / e)^(-1/p), e = target sqrt((sum E_e + sum E_h) / N); and a patch keeps its
// energies when moved far from the origin or shrunk, the energies then scaling with the volume.
#include "TetTestModel.h"

#include "torviIPP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace tetrahedral_zz_estimator_test
{

using namespace sim2_test;
using Corners = std::array<Point3, 4>;
using Zz1 = ci::heat_conduction_3d::error_estimator_t<Linear3D>;
using Zz2 = ci::heat_conduction_3d::error_estimator_t<Quadratic3D>;

class TetrahedralZzEstimatorTest : public ::testing::Test
{
public:
    static void SetUpTestSuite() { torviIPPLoad(); }
};

template <class Traits>
typename Traits::domain_group_variant_t makeGroup(const std::vector<Corners>& tetrahedra, double lambda)
{
    typename Traits::domain_group1_t group;
    const typename Traits::lambda_t l(lambda, lambda, lambda);
    const typename Traits::conduction_function_t conduction([l](const auto&) { return l; });
    const typename Traits::storage_function_t storage([capacity = 0.0](const auto&) { return capacity; });
    const unsigned nodes[10] = {};
    for (const Corners& c : tetrahedra)
        group.elements.emplace_back(nodes, c[0], c[1], c[2], c[3], conduction, storage);
    return group;
}

// The tetrahedra of the jittered cube mesh around its most connected inner node, placed by
// x -> origin + scale * x.
std::vector<Corners> patchAroundAnInnerNode(const Point3& origin, double scale)
{
    const TetMesh mesh = make_cube_mesh(2, pt3(0, 0, 0), 2.0, false, 12, 0.2, false);
    // Node (1, 1, 1) of the 3 x 3 x 3 grid, numbered without shuffling.
    const unsigned centre = 13;
    std::vector<Corners> out;
    for (const auto& t : mesh.tetrahedra)
        if (std::find(t.begin(), t.end(), centre) != t.end())
        {
            Corners c;
            for (unsigned k = 0; k < 4; ++k)
                for (unsigned d = 0; d < 3; ++d)
                    c[k][d] = origin[d] + scale * mesh.points[t[k]][d];
            out.push_back(c);
        }
    return out;
}

template <class Zz> typename Zz::patch_t wholeGroup(std::size_t count)
{
    typename Zz::patch_t patch;
    for (unsigned e = 0; e < count; ++e)
        patch.elements.emplace_back(0u, e);
    return patch;
}

template <class Estimates> double computed(const Estimates& e, std::size_t j, std::size_t k)
{
    return boost::get<0>(e[j][k]);
}
template <class Estimates> double smoothed(const Estimates& e, std::size_t j, std::size_t k)
{
    return boost::get<1>(e[j][k]);
}
template <class Estimates> double error(const Estimates& e, std::size_t j, std::size_t k)
{
    return boost::get<2>(e[j][k]);
}

Zz1::gradient_t constantGradient(double gx, double gy, double gz)
{
    Zz1::gradient_t g;
    g[0].coefficients[0] = gx;
    g[1].coefficients[0] = gy;
    g[2].coefficients[0] = gz;
    return g;
}

TEST_F(TetrahedralZzEstimatorTest, LinearFieldHasNoErrorEnergy)
{
    const std::vector<Corners> tetrahedra = patchAroundAnInnerNode(pt3(0, 0, 0), 1.0);
    ASSERT_GE(tetrahedra.size(), 4u);
    const std::vector<Linear3D::domain_group_variant_t> groups{makeGroup<Linear3D>(tetrahedra, 1.7)};
    const Zz1::gradient_table_t gradients{
        std::vector<Zz1::gradient_t>(tetrahedra.size(), constantGradient(1.5, -2.0, 0.5))};
    Zz1::estimates_t estimates;
    Zz1().estimate(groups, gradients, {wholeGroup<Zz1>(tetrahedra.size())}, 0.0, estimates);
    ASSERT_EQ(estimates.size(), 1u);
    ASSERT_EQ(estimates[0].size(), tetrahedra.size());
    for (std::size_t k = 0; k < tetrahedra.size(); ++k)
    {
        const double c = computed(estimates, 0, k);
        EXPECT_GT(c, 0.0);
        EXPECT_NEAR(smoothed(estimates, 0, k), c, 1e-10 * c) << k;
        EXPECT_NEAR(error(estimates, 0, k), 0.0, 1e-10 * c) << k;
    }
}

// T = x^2 - 2 y^2 + z^2 + 3 x y - x z + 2 y z + x: the gradient is linear and the smoothed
// quadratic gradient reproduces it exactly.
Zz2::gradient_t quadraticFieldGradient()
{
    Zz2::gradient_t g;
    g[0].coefficients = {1.0, 2.0, 3.0, -1.0};
    g[1].coefficients = {0.0, 3.0, -4.0, 2.0};
    g[2].coefficients = {0.0, -1.0, 2.0, 2.0};
    return g;
}

TEST_F(TetrahedralZzEstimatorTest, QuadraticFieldHasNoErrorEnergy)
{
    const std::vector<Corners> tetrahedra = patchAroundAnInnerNode(pt3(0, 0, 0), 1.0);
    const std::vector<Quadratic3D::domain_group_variant_t> groups{makeGroup<Quadratic3D>(tetrahedra, 0.8)};
    const Zz2::gradient_table_t gradients{
        std::vector<Zz2::gradient_t>(tetrahedra.size(), quadraticFieldGradient())};
    Zz2::estimates_t estimates;
    Zz2().estimate(groups, gradients, {wholeGroup<Zz2>(tetrahedra.size())}, 0.0, estimates);
    for (std::size_t k = 0; k < tetrahedra.size(); ++k)
    {
        const double c = computed(estimates, 0, k);
        EXPECT_GT(c, 0.0);
        EXPECT_NEAR(smoothed(estimates, 0, k), c, 1e-9 * c) << k;
        EXPECT_NEAR(error(estimates, 0, k), 0.0, 1e-9 * c) << k;
    }
}

TEST_F(TetrahedralZzEstimatorTest, EnergyOfAConstantGradientIsConductivityTimesVolume)
{
    const Corners c{pt3(0.3, -0.2, 1.1), pt3(2.1, 0.4, 0.9), pt3(0.8, 1.7, 1.3), pt3(1.0, 0.6, 2.4)};
    const double k = 2.5;
    const std::vector<Linear3D::domain_group_variant_t> groups{makeGroup<Linear3D>({c}, k)};
    const double volume = boost::get<Linear3D::domain_group1_t>(groups[0]).elements[0].shape.volume();
    const Zz1::gradient_table_t gradients{{constantGradient(1.0, 0.0, 0.0)}};
    Zz1::estimates_t estimates;
    Zz1().estimate(groups, gradients, {wholeGroup<Zz1>(1)}, 0.0, estimates);
    EXPECT_NEAR(computed(estimates, 0, 0), k * volume, 1e-14 * k * volume);
}

TEST_F(TetrahedralZzEstimatorTest, SizeRatios)
{
    // One entry with E_e = E_h = 8 and target 0.5: e = 0.5 sqrt(16) = 2, E_e / e = 4.
    const std::vector<Zz1::patch_t> one{wholeGroup<Zz1>(1)};
    Zz1::estimates_t estimates{{Zz1::estimate_t(8.0, 3.0, 8.0)}};
    Zz1::sizes_t sizes;
    Zz1().compute_size(one, 0.5, estimates, sizes);
    EXPECT_DOUBLE_EQ(sizes[0][0], 0.25);
    Zz2::sizes_t sizes2;
    Zz2().compute_size(one, 0.5, estimates, sizes2);
    EXPECT_DOUBLE_EQ(sizes2[0][0], 0.5);

    // No error anywhere: the ratio's floor of 0.01 gives the largest sizes, also for 0 / 0.
    const std::vector<Zz1::patch_t> two{wholeGroup<Zz1>(2)};
    for (const double computedEnergy : {5.0, 0.0})
    {
        Zz1::estimates_t none{{Zz1::estimate_t(computedEnergy, computedEnergy, 0.0),
                               Zz1::estimate_t(computedEnergy, 0.0, 0.0)}};
        Zz1().compute_size(two, 0.5, none, sizes);
        Zz2().compute_size(two, 0.5, none, sizes2);
        for (std::size_t k = 0; k < 2; ++k)
        {
            EXPECT_DOUBLE_EQ(sizes[0][k], 100.0);
            EXPECT_DOUBLE_EQ(sizes2[0][k], 10.0);
        }
    }
}

// Four tetrahedra side by side along x and y: their centroids share one z, so the plane of
// degree 1 is not determined.
// Four equal tetrahedra side by side in one layer: their centroids lie in one
// plane, which leaves a fit of degree 1 over them undetermined.
std::vector<Corners> coplanarLayer()
{
    const Corners base{pt3(0, 0, 0), pt3(1, 0, 0), pt3(0, 1, 0), pt3(0.2, 0.3, 1)};
    std::vector<Corners> layer;
    for (const auto& shift : {pt3(0, 0, 0), pt3(2, 0, 0), pt3(0, 2, 0), pt3(2, 2.5, 0)})
    {
        Corners c = base;
        for (auto& p : c)
            for (unsigned d = 0; d < 3; ++d)
                p[d] += shift[d];
        layer.push_back(c);
    }
    return layer;
}

TEST_F(TetrahedralZzEstimatorTest, CoplanarCentroidsGiveAZeroSmoothedGradientToTheirPatchOnly)
{
    const std::vector<Corners> layer = coplanarLayer();
    const std::vector<Corners> good = patchAroundAnInnerNode(pt3(5, 5, 5), 1.0);
    const std::vector<Linear3D::domain_group_variant_t> groups{makeGroup<Linear3D>(layer, 2.0),
                                                               makeGroup<Linear3D>(good, 2.0)};
    Zz1::gradient_table_t gradients(2);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> u(-3.0, 3.0);
    for (std::size_t e = 0; e < layer.size(); ++e)
        gradients[0].push_back(constantGradient(u(random), u(random), u(random)));
    for (std::size_t e = 0; e < good.size(); ++e)
        gradients[1].push_back(constantGradient(1.0, 2.0, 3.0));
    Zz1::patch_t goodPatch;
    for (unsigned e = 0; e < good.size(); ++e)
        goodPatch.elements.emplace_back(1u, e);

    Zz1::estimates_t singular, regular;
    Zz1().estimate(groups, gradients, {wholeGroup<Zz1>(layer.size())}, 0.0, singular);
    Zz1().estimate(groups, gradients, {goodPatch}, 0.0, regular);
    for (std::size_t k = 0; k < layer.size(); ++k)
    {
        EXPECT_EQ(smoothed(singular, 0, k), 0.0);
        EXPECT_GT(computed(singular, 0, k), 0.0);
        EXPECT_DOUBLE_EQ(error(singular, 0, k), computed(singular, 0, k));
    }
    for (std::size_t k = 0; k < good.size(); ++k)
    {
        EXPECT_NEAR(error(regular, 0, k), 0.0, 1e-10 * computed(regular, 0, k));
        EXPECT_NEAR(smoothed(regular, 0, k), computed(regular, 0, k), 1e-10 * computed(regular, 0, k));
    }
}

// The same irregular gradients on the patch at the origin, 1000 m away and shrunk to a tenth of a
// millimetre: gradients of degree 1 (p = 2) follow the patch, g(x) = g0 + B (x - origin) / scale,
// so every energy divided by scale^3 stays.
template <class Zz, class Traits>
void checkPlacement(
    const std::function<typename Zz::gradient_t(std::size_t, const Point3&, double)>& gradient)
{
    struct Place
    {
        Point3 origin;
        double scale;
    };
    const Place places[] = {{pt3(0, 0, 0), 1.0}, {pt3(1000, -1000, 1000), 1.0}, {pt3(0.3, 0.2, -0.1), 1e-4}};
    std::vector<double> reference;
    for (const Place& place : places)
    {
        const std::vector<Corners> tetrahedra = patchAroundAnInnerNode(place.origin, place.scale);
        const std::vector<typename Traits::domain_group_variant_t> groups{makeGroup<Traits>(tetrahedra, 1.3)};
        typename Zz::gradient_table_t gradients(1);
        for (std::size_t e = 0; e < tetrahedra.size(); ++e)
            gradients[0].push_back(gradient(e, place.origin, place.scale));
        typename Zz::estimates_t estimates;
        Zz().estimate(groups, gradients, {wholeGroup<Zz>(tetrahedra.size())}, 0.0, estimates);
        const double volume = place.scale * place.scale * place.scale;
        std::vector<double> energies;
        for (std::size_t k = 0; k < tetrahedra.size(); ++k)
            for (double v : {computed(estimates, 0, k), smoothed(estimates, 0, k), error(estimates, 0, k)})
                energies.push_back(v / volume);
        if (reference.empty())
        {
            reference = energies;
            continue;
        }
        for (std::size_t i = 0; i < energies.size(); ++i)
            EXPECT_NEAR(energies[i], reference[i], 1e-9 * std::abs(reference[i]) + 1e-12) << i;
    }
}

TEST_F(TetrahedralZzEstimatorTest, EnergiesDoNotDependOnWhereOrHowSmallThePatchIs)
{
    {
        SCOPED_TRACE("degree 1");
        checkPlacement<Zz1, Linear3D>(
            [](std::size_t e, const Point3&, double)
            { return constantGradient(std::sin(1.0 + e), std::cos(2.0 * e), 0.5 + 0.1 * e); });
    }
    {
        SCOPED_TRACE("degree 2");
        checkPlacement<Zz2, Quadratic3D>(
            [](std::size_t e, const Point3& origin, double scale)
            {
                Zz2::gradient_t g;
                for (unsigned c = 0; c < 3; ++c)
                {
                    // g_c(x) = a + sum_d b_d (x_d - origin_d) / scale, irregular per element.
                    double b[3];
                    double a = std::sin(0.3 * e + c);
                    for (unsigned d = 0; d < 3; ++d)
                    {
                        b[d] = std::cos(0.7 * e + 1.3 * c + d);
                        a -= b[d] * origin[d] / scale;
                        g[c].coefficients[1 + d] = b[d] / scale;
                    }
                    g[c].coefficients[0] = a;
                }
                return g;
            });
    }
}

// Many patches in one call (more than the estimator samples and fits at a time,
// with a singular patch among them) give every patch the energies it gets
// alone, bit for bit.
TEST_F(TetrahedralZzEstimatorTest, ManyPatchesGiveTheEnergiesOfOnePatchPerCall)
{
    const std::vector<Corners> layer = coplanarLayer();
    const std::vector<Corners> good = patchAroundAnInnerNode(pt3(-3, 2, 7), 0.5);
    const std::vector<Linear3D::domain_group_variant_t> groups{makeGroup<Linear3D>(layer, 2.0),
                                                               makeGroup<Linear3D>(good, 0.7)};
    Zz1::gradient_table_t gradients(2);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> u(-3.0, 3.0);
    for (std::size_t e = 0; e < layer.size(); ++e)
        gradients[0].push_back(constantGradient(u(random), u(random), u(random)));
    for (std::size_t e = 0; e < good.size(); ++e)
        gradients[1].push_back(constantGradient(u(random), u(random), u(random)));

    // Patches of 8 to 16 consecutive tetrahedra of the good group (wrapping
    // round), and the coplanar layer as patch 90.
    std::vector<Zz1::patch_t> patches(200);
    for (std::size_t j = 0; j < patches.size(); ++j)
    {
        if (j == 90)
        {
            patches[j] = wholeGroup<Zz1>(layer.size());
            continue;
        }
        const std::size_t count = 8 + j % 9;
        for (std::size_t k = 0; k < count; ++k)
            patches[j].elements.emplace_back(1u, static_cast<unsigned>((j + k) % good.size()));
    }
    Zz1::estimates_t all;
    Zz1().estimate(groups, gradients, patches, 0.0, all);
    ASSERT_EQ(all.size(), patches.size());
    EXPECT_EQ(smoothed(all, 90, 0), 0.0);
    for (std::size_t j = 0; j < patches.size(); ++j)
    {
        Zz1::estimates_t alone;
        Zz1().estimate(groups, gradients, {patches[j]}, 0.0, alone);
        ASSERT_EQ(all[j].size(), patches[j].elements.size()) << "patch " << j;
        for (std::size_t k = 0; k < patches[j].elements.size(); ++k)
        {
            EXPECT_EQ(computed(all, j, k), computed(alone, 0, k)) << "patch " << j << " element " << k;
            EXPECT_EQ(smoothed(all, j, k), smoothed(alone, 0, k)) << "patch " << j << " element " << k;
            EXPECT_EQ(error(all, j, k), error(alone, 0, k)) << "patch " << j << " element " << k;
        }
    }
}

} // namespace tetrahedral_zz_estimator_test
