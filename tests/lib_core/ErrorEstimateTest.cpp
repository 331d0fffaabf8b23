// The error estimate of a step on meshes built from small graphs: which nodes become patch centres,
// which patch each triangle takes its estimate from, the area ratios and the element cap. The patches a
// rule must form are worked out by hand and run through the estimator directly for the expected values.
#include "SimulationMeshFixtures.h"

#include "fem/energy_norm.h"
#include "fem/error_estimator.h"
#include "heat_conduction_2d/step_simulator/ErrorEstimate.h"
#include "heat_conduction_2d/step_simulator/StepSimulatorSolver.h"
#include "torviIPP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{

namespace f = simulation_mesh_fixtures;
namespace hc = ci::heat_conduction_2d;
using f::Vec;
using Linear = hc::LinearStepSimulatorSolver<double>;
using Quadratic = hc::QuadraticStepSimulatorSolver<double>;
using Point = Linear::point_t;
using Field = std::function<Vec(const Vec&)>; // gradient at a point

template <class Traits, unsigned P>
using Zz =
    sim::fem::error_estimator::zz<double, Point, typename Traits::value_t,
                                  typename Traits::domain_group_variant_t,
                                  sim::fem::heat_conduction::energy_norm_evaluator<double, Point>,
                                  sim::fem::heat_conduction::error_energy_norm_evaluator<double, Point>, P>;

// A mesh whose triangles are exactly the given ones: each is a region of its own.
f::Mesh meshOfTriangles(const std::vector<std::array<Vec, 3>>& triangles)
{
    auto graph = f::newGraph();
    for (const auto& t : triangles)
        f::region(*graph, {t[0], t[1], t[2]}, f::material(hc::Material::Standard));
    return f::build(graph);
}

// nx x ny unit squares, each a region of two triangles.
f::Mesh grid(int nx, int ny)
{
    auto graph = f::newGraph();
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            f::region(*graph, f::rect(i, j, i + 1, j + 1), f::material(hc::Material::Standard));
    return f::build(graph);
}

unsigned nodeAt(const f::Mesh& mesh, const Vec& p)
{
    const auto& positions = mesh.getPositions();
    for (std::size_t n = 0; n < positions.size(); ++n)
        if (positions[n].x == p.x && positions[n].y == p.y)
            return static_cast<unsigned>(n);
    ADD_FAILURE() << "no node at " << p.x << ", " << p.y;
    return 0;
}

Vec centroid(const f::Mesh& mesh, unsigned t)
{
    const auto& p = mesh.getPositions();
    const auto& tri = mesh.getTriangles()[t];
    return (p[tri.index_0] + p[tri.index_1] + p[tri.index_2]) / 3.0;
}

// The step's model: triangle t (when `included`) is element t / 2 of group t % 2, conductivity 1.5.
template <class Traits> struct StepModel
{
    std::vector<typename Traits::domain_group_variant_t> groups;
    std::vector<std::pair<int, int>> elementOf;
};

template <class Traits>
StepModel<Traits> modelOf(const f::Mesh& mesh, const std::function<bool(unsigned)>& included = {})
{
    typename Traits::domain_group1_t group[2];
    StepModel<Traits> model;
    const typename Traits::lambda_t lambda(1.5, 1.5);
    const typename Traits::conduction_function_t conduction(
        [lambda](const typename Traits::triangle_shape_t::domain_type&) { return lambda; });
    const typename Traits::storage_function_t storage(
        [capacity = 0.0](const typename Traits::triangle_shape_t::domain_type&) { return capacity; });
    const unsigned nodes[6] = {};
    const auto& p = mesh.getPositions();
    for (const auto& t : mesh.getTriangles())
    {
        if (included && !included(t.id))
        {
            model.elementOf.emplace_back(-1, -1);
            continue;
        }
        auto& g = group[t.id % 2];
        model.elementOf.emplace_back(static_cast<int>(t.id % 2), static_cast<int>(g.elements.size()));
        g.elements.emplace_back(nodes, Point(p[t.index_0].x, p[t.index_0].y),
                                Point(p[t.index_1].x, p[t.index_1].y), Point(p[t.index_2].x, p[t.index_2].y),
                                conduction, storage);
    }
    model.groups = {group[0], group[1]};
    return model;
}

struct Estimate
{
    std::vector<double> errors;
    std::vector<double> areas;
};

// The linear estimate with the gradient of every triangle taken at its centroid.
Estimate estimateLinear(const f::Mesh& mesh, const StepModel<Linear>& model, const Field& field,
                        double maxRatio, int maxElements, double target = 0.1)
{
    std::vector<double> dx, dy;
    for (const auto& t : mesh.getTriangles())
    {
        const Vec g = field(centroid(mesh, t.id));
        dx.push_back(g.x);
        dy.push_back(g.y);
    }
    Estimate out;
    hc::estimateError<f::Graph, Linear>(mesh, dx, dy, model.groups, model.elementOf, 0.0, out.errors,
                                        out.areas, target, maxRatio, maxElements);
    return out;
}

// What the estimator gives when the patches are centred on `centres` in this order: the error ratio
// and size ratio of every triangle from the last patch holding it.
Estimate expectedLinear(const f::Mesh& mesh, const StepModel<Linear>& model, const Field& field,
                        const std::vector<unsigned>& centres, double target = 0.1)
{
    using Estimator = Zz<Linear, 1>;
    Estimator::gradient_table_t gradients(2);
    for (const auto& t : mesh.getTriangles())
    {
        const auto [g, e] = model.elementOf[t.id];
        if (g < 0)
            continue;
        auto& list = gradients[std::size_t(g)];
        list.resize(std::max<std::size_t>(list.size(), std::size_t(e) + 1));
        const Vec v = field(centroid(mesh, t.id));
        list[std::size_t(e)][0].coefficients[0] = v.x;
        list[std::size_t(e)][1].coefficients[0] = v.y;
    }
    std::vector<Estimator::patch_t> patches;
    std::vector<std::pair<std::size_t, std::size_t>> slot(mesh.getTriangles().size(), {SIZE_MAX, 0});
    for (const unsigned n : centres)
    {
        patches.emplace_back();
        for (const unsigned t : mesh.getNodes()[n].triangle_indices)
        {
            slot[t] = {patches.size() - 1, patches.back().elements.size()};
            patches.back().elements.emplace_back(unsigned(model.elementOf[t].first),
                                                 unsigned(model.elementOf[t].second));
        }
    }
    Estimator::estimates_t estimates;
    Estimator::sizes_t sizes;
    Estimator().estimate(model.groups, gradients, patches, 0.0, estimates);
    Estimator().compute_size(patches, target, estimates, sizes);
    Estimate out;
    for (const auto& [j, k] : slot)
    {
        EXPECT_NE(j, SIZE_MAX) << "a triangle in no patch";
        if (j == SIZE_MAX)
            continue;
        out.errors.push_back(boost::get<2>(estimates[j][k]) / boost::get<1>(estimates[j][k]));
        out.areas.push_back(sizes[j][k]); // the size ratio, for the caller to bound
    }
    return out;
}

// A gradient field with curvature, so that patches see different errors.
Vec curved(const Vec& p)
{
    return Vec(p.x * p.x + 0.3 * p.y + 1.0, p.x * p.y - 0.5 * p.y * p.y);
}

Vec uniform(const Vec&)
{
    return Vec(2.0, -1.0);
}

class ErrorEstimateTest : public ::testing::Test
{
public:
    static void SetUpTestSuite() { torviIPPLoad(); }
};

TEST_F(ErrorEstimateTest, SingleTriangleIsInNoPatch)
{
    const f::Mesh mesh = meshOfTriangles({{Vec(0, 0), Vec(2, 0), Vec(0, 3)}});
    const Estimate e = estimateLinear(mesh, modelOf<Linear>(mesh), curved, 0.5, 4);
    ASSERT_EQ(e.errors.size(), 1u);
    EXPECT_EQ(e.errors[0], 0.0);
    EXPECT_DOUBLE_EQ(e.areas[0], 3.0 * 0.25);
}

TEST_F(ErrorEstimateTest, FanAroundAnEdgeNodeFormsItsPatchInTheSecondPass)
{
    // Five triangles around (0, 0) on the edge of the domain: the fullest node is not surrounded, the
    // first pass forms nothing, and the second pass centres one patch there.
    std::vector<std::array<Vec, 3>> fan;
    const double pi = 3.14159265358979323846;
    for (int k = 0; k < 5; ++k)
        fan.push_back({Vec(0, 0), Vec(std::cos(pi * k / 5), std::sin(pi * k / 5)),
                       Vec(std::cos(pi * (k + 1) / 5), std::sin(pi * (k + 1) / 5))});
    const f::Mesh mesh = meshOfTriangles(fan);
    const unsigned centre = nodeAt(mesh, Vec(0, 0));
    EXPECT_FALSE(mesh.isNodeSurrounded(centre));
    const StepModel<Linear> model = modelOf<Linear>(mesh);
    const Estimate got = estimateLinear(mesh, model, curved, 1000, 1000000);
    const Estimate expected = expectedLinear(mesh, model, curved, {centre});
    for (std::size_t t = 0; t < got.errors.size(); ++t)
    {
        EXPECT_GT(expected.errors[t], 0.0);
        EXPECT_NEAR(got.errors[t], expected.errors[t], 1e-12) << t;
        const double area = mesh.getTriangles()[t].area;
        EXPECT_NEAR(got.areas[t], area * std::min(std::max(expected.areas[t], 0.2), 1000.0), 1e-12 * area)
            << t;
    }
}

TEST_F(ErrorEstimateTest, EqualCountsChooseTheHigherNodeAndSharedTrianglesTakeTheLaterPatch)
{
    // Two surrounded nodes A and B with six triangles each, sharing the two triangles on A-B. The one
    // with the higher index becomes a centre in the first pass; the other is skipped there and becomes a
    // centre in the second pass, so the shared triangles take their estimate from its patch.
    const Vec a(0, 0), b(1, 0), u0(-0.5, 1), u1(0.5, 1), u2(1.5, 1), w(-1, 0), e(2, 0), d0(-0.5, -1),
        d1(0.5, -1), d2(1.5, -1);
    const f::Mesh mesh = meshOfTriangles({{a, b, u1},
                                          {a, u1, u0},
                                          {a, u0, w},
                                          {a, w, d0},
                                          {a, d0, d1},
                                          {a, d1, b},
                                          {b, d1, d2},
                                          {b, d2, e},
                                          {b, e, u2},
                                          {b, u2, u1}});
    const unsigned na = nodeAt(mesh, a), nb = nodeAt(mesh, b);
    ASSERT_TRUE(mesh.isNodeSurrounded(na));
    ASSERT_TRUE(mesh.isNodeSurrounded(nb));
    ASSERT_EQ(mesh.getNodes()[na].triangle_indices.size(), 6u);
    ASSERT_EQ(mesh.getNodes()[nb].triangle_indices.size(), 6u);
    const StepModel<Linear> model = modelOf<Linear>(mesh);
    const Estimate got = estimateLinear(mesh, model, curved, 1000, 1000000);
    const Estimate expected = expectedLinear(mesh, model, curved, {std::max(na, nb), std::min(na, nb)});
    const Estimate otherOrder = expectedLinear(mesh, model, curved, {std::min(na, nb), std::max(na, nb)});
    bool ordersDiffer = false;
    for (std::size_t t = 0; t < got.errors.size(); ++t)
    {
        EXPECT_NEAR(got.errors[t], expected.errors[t], 1e-12) << t;
        ordersDiffer = ordersDiffer || std::abs(expected.errors[t] - otherOrder.errors[t]) > 1e-6;
    }
    EXPECT_TRUE(ordersDiffer) << "the field does not tell the two orders apart";
}

TEST_F(ErrorEstimateTest, ElementCapScalesTheAreasOnlyWhenTheWholeCountExceedsIt)
{
    // 800 triangles, each asking for half its area (a uniform field has no error; the ratio limit is
    // 0.5): n = 1600 over a cap of 1000 gives the factor 1.6. With the ratio limit 800 / 1000.9 the
    // count is 1000.9, whose whole part does not exceed the cap: the factor stays 1; at 1001.5 it does.
    const f::Mesh mesh = grid(20, 20);
    ASSERT_EQ(mesh.getTriangles().size(), 800u);
    const StepModel<Linear> model = modelOf<Linear>(mesh);
    struct Case
    {
        double maxRatio;
        double areaFactor;
    };
    for (const Case c : {Case{0.5, 0.8}, Case{800.0 / 1000.9, 800.0 / 1000.9}, Case{800.0 / 1001.5, 0.8}})
    {
        const Estimate e = estimateLinear(mesh, model, uniform, c.maxRatio, 1000);
        for (std::size_t t = 0; t < e.areas.size(); ++t)
        {
            EXPECT_EQ(e.errors[t], 0.0);
            EXPECT_NEAR(e.areas[t], c.areaFactor * mesh.getTriangles()[t].area, 1e-12)
                << c.maxRatio << " " << t;
        }
    }
}

TEST_F(ErrorEstimateTest, ZeroSmoothedEnergyGivesTheErrorRatioZero)
{
    const f::Mesh mesh = grid(3, 3);
    const Estimate e = estimateLinear(
        mesh, modelOf<Linear>(mesh), [](const Vec&) { return Vec(0, 0); }, 1000, 100000);
    for (const double error : e.errors)
        EXPECT_EQ(error, 0.0);
    for (std::size_t t = 0; t < e.areas.size(); ++t)
        EXPECT_NEAR(e.areas[t], 100.0 * mesh.getTriangles()[t].area, 1e-12); // 0 / 0 counts as no error
}

TEST_F(ErrorEstimateTest, LeftOutTrianglesStayOutOfPatchesAndGetTheLargestArea)
{
    // The left-out triangles carry a wild gradient: were they sampled, or did they overwrite element 0 of
    // group 0, the uniform field around them would show an error.
    const f::Mesh mesh = grid(4, 4);
    const auto leftOut = [&](unsigned t)
    {
        const Vec c = centroid(mesh, t);
        return c.x > 1 && c.x < 3 && c.y > 1 && c.y < 3;
    };
    const StepModel<Linear> model = modelOf<Linear>(mesh, [&](unsigned t) { return !leftOut(t); });
    ASSERT_NE(model.elementOf[0].first, -1);
    const Estimate e = estimateLinear(
        mesh, model,
        [&](const Vec& p) { return p.x > 1 && p.x < 3 && p.y > 1 && p.y < 3 ? Vec(1e6, -3e5) : uniform(p); },
        1000, 100000);
    for (std::size_t t = 0; t < e.errors.size(); ++t)
    {
        EXPECT_EQ(e.errors[t], 0.0) << t;
        if (leftOut(unsigned(t)))
            EXPECT_EQ(e.areas[t], DBL_MAX) << t;
        else
            EXPECT_NEAR(e.areas[t], 100.0 * mesh.getTriangles()[t].area, 1e-9) << t;
    }
}

TEST_F(ErrorEstimateTest, QuadraticGradientsAreTakenRelativeToTheCoefficientsOffset)
{
    // A gradient field linear in each half of a grid but with a kink: the estimate depends on the
    // gradients' absolute values, which the result gives relative to its coefficients offset.
    const f::Mesh mesh = grid(4, 3);
    const StepModel<Quadratic> model = modelOf<Quadratic>(mesh);
    const Vec offset(2.5, -1.25);
    const auto gradient = [](const Vec& c)
    {
        // (c0, c1, c2) of each component in absolute coordinates.
        return c.x < 2 ? std::array<double, 6>{1, 0.5, 0.2, -1, 0.1, 0.3}
                       : std::array<double, 6>{3, -0.5, 0.2, 0, 0.4, -0.2};
    };
    std::vector<double> dx, dy;
    Zz<Quadratic, 2>::gradient_table_t absolute(2);
    for (const auto& t : mesh.getTriangles())
    {
        const auto g = gradient(centroid(mesh, t.id));
        dx.insert(dx.end(), {g[0] + g[1] * offset.x + g[2] * offset.y, g[1], g[2]});
        dy.insert(dy.end(), {g[3] + g[4] * offset.x + g[5] * offset.y, g[4], g[5]});
        const auto [group, e] = model.elementOf[t.id];
        auto& list = absolute[std::size_t(group)];
        list.resize(std::max<std::size_t>(list.size(), std::size_t(e) + 1));
        for (unsigned k = 0; k < 3; ++k)
        {
            list[std::size_t(e)][0].coefficients[k] = g[k];
            list[std::size_t(e)][1].coefficients[k] = g[3 + k];
        }
    }
    std::vector<double> errors, areas;
    hc::estimateError<f::Graph, Quadratic>(mesh, dx, dy, model.groups, model.elementOf, 0.0, errors, areas,
                                           0.05, 1000, 1000000, offset);

    // The same patches through the estimator with the absolute gradients: every patch is recomputed
    // here from the first-pass rule on this grid (surrounded nodes by count, highest index first).
    std::vector<std::pair<std::size_t, unsigned>> queue;
    for (std::size_t n = 0; n < mesh.getNodes().size(); ++n)
        queue.emplace_back(mesh.getNodes()[n].triangle_indices.size(), unsigned(n));
    std::sort(queue.rbegin(), queue.rend());
    std::vector<bool> covered(mesh.getTriangles().size(), false);
    std::vector<unsigned> centres;
    for (const auto& [count, n] : queue)
    {
        if (count < 3 || !mesh.isNodeSurrounded(n))
            break;
        const auto& around = mesh.getNodes()[n].triangle_indices;
        if (std::any_of(around.begin(), around.end(), [&](unsigned t) { return covered[t]; }))
            continue;
        centres.push_back(n);
        for (const unsigned t : around)
            covered[t] = true;
    }
    for (const auto& t : mesh.getTriangles())
        if (!covered[t.id])
        {
            unsigned best = t.corner(0);
            for (int k = 1; k < 3; ++k)
                if (mesh.getNodes()[t.corner(k)].triangle_indices.size() >
                    mesh.getNodes()[best].triangle_indices.size())
                    best = t.corner(k);
            centres.push_back(best);
            for (const unsigned u : mesh.getNodes()[best].triangle_indices)
                covered[u] = true;
        }
    using Estimator = Zz<Quadratic, 2>;
    std::vector<Estimator::patch_t> patches;
    std::vector<std::pair<std::size_t, std::size_t>> slot(mesh.getTriangles().size());
    for (const unsigned n : centres)
    {
        patches.emplace_back();
        for (const unsigned t : mesh.getNodes()[n].triangle_indices)
        {
            slot[t] = {patches.size() - 1, patches.back().elements.size()};
            patches.back().elements.emplace_back(unsigned(model.elementOf[t].first),
                                                 unsigned(model.elementOf[t].second));
        }
    }
    Estimator::estimates_t estimates;
    Estimator().estimate(model.groups, absolute, patches, 0.0, estimates);
    bool someError = false;
    for (std::size_t t = 0; t < errors.size(); ++t)
    {
        const auto& est = estimates[slot[t].first][slot[t].second];
        EXPECT_NEAR(errors[t], boost::get<2>(est) / boost::get<1>(est), 1e-10) << t;
        someError = someError || errors[t] > 1e-6;
    }
    EXPECT_TRUE(someError);
}

TEST_F(ErrorEstimateTest, StepChoosesWhenAndHowFarToRefine)
{
    struct Case
    {
        double previousFlowError;
        int step;
        double maxRatio;
    };
    for (const Case c : {Case{0.002, 3, 0.5}, Case{0.0005, 3, 1000}, Case{0.0, 1, 0.5}, Case{0.0005, 1, 0.5},
                         Case{0.001, 2, 1000}, Case{0.0, 0, 0.5}})
        EXPECT_EQ(hc::errorEstimateAreaRatioLimit(c.previousFlowError, c.step), c.maxRatio)
            << c.previousFlowError << " " << c.step;
    EXPECT_TRUE(hc::shouldEstimateError(1, false));
    EXPECT_FALSE(hc::shouldEstimateError(0, false));
    EXPECT_FALSE(hc::shouldEstimateError(-5, false));
    EXPECT_FALSE(hc::shouldEstimateError(1000, true));
}

TEST_F(ErrorEstimateTest, MismatchedListsAreRefused)
{
    const f::Mesh mesh = grid(1, 1);
    StepModel<Linear> model = modelOf<Linear>(mesh);
    std::vector<double> errors, areas;
    const std::vector<double> two(2, 0.0), one(1, 0.0);
    EXPECT_THROW((hc::estimateError<f::Graph, Linear>)(mesh, one, one, model.groups, model.elementOf, 0.0,
                                                       errors, areas, 0.1, 0.5, 100),
                 std::invalid_argument);
    model.elementOf[1].first = 7;
    EXPECT_THROW((hc::estimateError<f::Graph, Linear>)(mesh, two, two, model.groups, model.elementOf, 0.0,
                                                       errors, areas, 0.1, 0.5, 100),
                 std::invalid_argument);
}

} // namespace
