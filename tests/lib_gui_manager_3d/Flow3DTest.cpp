// The surface heat flux and the flow arrows of 3D results, on hand-placed tetrahedra with linear
// fields whose fluxes are worked out by hand.

#include "Rendering3DFixtures.h"
#include "SimulationRenderingData3DMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace rendering3d_fixtures;

// Two tetrahedra meeting at node 0 alone: the unit corner one (T = x, flux 1 W/m² for 1 W/mK) and
// one twice its size on the other side (T = 3x, flux 3). All their faces are outer faces.
SimulationMesh sharedNode(const boost::shared_ptr<Material>& first, const boost::shared_ptr<Material>& second)
{
    const std::vector<V3> positions{{0, 0, 0},  {1, 0, 0},  {0, 1, 0}, {0, 0, 1},
                                    {-2, 0, 0}, {0, -2, 0}, {0, 0, -2}};
    return makeTetMesh(positions, {{{0, 1, 2, 3}, first, 0}, {{0, 5, 4, 6}, second, 1}}, 1, nullptr);
}

double kinked(const V3& p)
{
    return p.x >= 0.0 ? p.x : 3.0 * p.x;
}

void expectNear(const F3& actual, const V3& expected, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
    EXPECT_NEAR(actual.z, expected.z, 1e-6);
}

TEST(Flow3D, AreaWeightedMeanAtANodeAndTheDisplayMaximumFromTheSpread)
{
    Scene scene(sharedNode(sharedMaterial(1, 1, 1), sharedMaterial(1, 1, 1)), 1, kinked);
    scene.global["min_flux"] = 0.0;
    scene.global["max_flux"] = 10.4;
    scene.init();
    const Record& data = scene.get(Manager::FLOW);
    ASSERT_FALSE(data.dirty);
    // Nodes 0, 2, 1, 3 of the first tetrahedron's faces, then 4, 5, 6: one vertex per node.
    ASSERT_EQ(data.positions.size(), 7u);
    EXPECT_EQ(data.indices.size(), 24u);
    expectNear(data.positions[0], V3(0, 0, 0), "node 0");
    // Node 0: three faces of 0.5 m² at 1 W/m², three of 2 m² at 3 W/m²: 19.5 / 7.5 = 2.6, which
    // is 0.5 of the scale 0 to (0 + 10.4) / 2, between green and yellow, alpha 0.5.
    EXPECT_NEAR(data.colors[0].x, 0.5f, 1e-5);
    EXPECT_NEAR(data.colors[0].y, 1.0f, 1e-5);
    EXPECT_NEAR(data.colors[0].z, 0.0f, 1e-5);
    EXPECT_NEAR(data.colors[0].w, 0.5f, 1e-5);
    EXPECT_EQ(data.gradientMin, 0.0);
    EXPECT_NEAR(data.gradientInvRange, 1.0 / 5.2, 1e-12);
    EXPECT_NEAR(data.valueInvRange, 1.0 / 10.4, 1e-12);
    // The magnitudes 2.6, 1, 1, 1, 3, 3, 3 spread: the legend's top is their mean + deviation.
    const double values[] = {2.6, 1, 1, 1, 3, 3, 3};
    double mean = 0.0;
    for (const double v : values)
        mean += v / 7.0;
    double variance = 0.0;
    for (const double v : values)
        variance += (v - mean) * (v - mean) / 7.0;
    EXPECT_NEAR(data.gradientMax, mean + std::sqrt(variance), 1e-9);
}

TEST(Flow3D, MaterialsSplitSurfaceVerticesByConductivityInXAndYOnly)
{
    struct Case
    {
        const char* name;
        V3 second;
        std::size_t vertices;
    };
    for (const Case& c : {Case{"same conductivity", V3(1, 1, 1), 7}, Case{"differ in x", V3(2, 1, 1), 8},
                          Case{"differ in y", V3(1, 2, 1), 8}, Case{"differ only in z", V3(1, 1, 5), 7}})
    {
        SCOPED_TRACE(c.name);
        Scene scene(sharedNode(sharedMaterial(1, 1, 1), sharedMaterial(c.second.x, c.second.y, c.second.z)),
                    1, kinked);
        scene.init();
        const Record& data = scene.get(Manager::FLOW);
        EXPECT_EQ(data.positions.size(), c.vertices);
        if (c.vertices == 8)
            expectNear(data.positions[4], V3(0, 0, 0), "node 0 again");
    }
}

TEST(Flow3D, EqualMagnitudesKeepTheMidRangeAsDisplayMaximum)
{
    Scene scene(twoTets({0, 0, 0, 0, 0, 0, 0, 0}), 1, [](const V3& p) { return 2.0 * p.y; });
    scene.global["min_flux"] = 1.0;
    scene.global["max_flux"] = 9.0;
    scene.init();
    EXPECT_EQ(scene.get(Manager::FLOW).gradientMax, 5.0);
    EXPECT_EQ(scene.get(Manager::FLOW_DIRECTION).gradientMax, 5.0);
    // A manual extent replaces the scale.
    scene.manager.flowSettings.autoExtent = false;
    scene.manager.flowSettings.extentMin = 2.0;
    scene.manager.flowSettings.extentMax = 4.0;
    scene.manager.clear();
    const Record& manual = scene.get(Manager::FLOW);
    EXPECT_EQ(manual.gradientMin, 2.0);
    EXPECT_EQ(manual.gradientMax, 4.0);
    // Flux 2 sits at the bottom of 2 to 4: blue, alpha 0.
    EXPECT_NEAR(manual.colors[0].z, 1.0f, 1e-6);
    EXPECT_NEAR(manual.colors[0].w, 0.0f, 1e-6);
}

TEST(FlowArrows3D, VertexCountByTetrahedronCount)
{
    struct Case
    {
        std::size_t tetrahedra;
        int vertices;
    };
    for (const Case& c :
         {Case{1, 6}, Case{500000, 6}, Case{500001, 4}, Case{750000, 4}, Case{750001, 2}, Case{2000000, 2}})
        EXPECT_EQ(Manager::arrowVertexCount(c.tetrahedra), c.vertices) << c.tetrahedra;
}

TEST(FlowArrows3D, SideVectorAgainstYFromAnXComponentOf0Point9)
{
    namespace detail = ci::heat_conduction_3d::rendering3d_detail;
    // d x (0, 1, 0) = (-d.z, 0, d.x); d x (1, 0, 0) = (0, d.z, -d.y).
    const V3 at = detail::arrowSideVector(V3(0.9, std::sqrt(1.0 - 0.81), 0.0));
    EXPECT_EQ(at.x, 0.0);
    EXPECT_EQ(at.y, 0.0);
    EXPECT_NEAR(at.z, 1.0, 1e-12);
    const V3 below = detail::arrowSideVector(V3(0.8999, std::sqrt(1.0 - 0.8999 * 0.8999), 0.0));
    EXPECT_EQ(below.x, 0.0);
    EXPECT_NEAR(below.z, -1.0, 1e-12);
    EXPECT_EQ(detail::arrowSideVector(V3(0, 0, 0)), V3(0, 0, 0));
}

TEST(FlowArrows3D, ShaftThroughTheCentreAndBarbsAtTheEndTheHeatFlowsTo)
{
    // With the result's derivative polynomials, and from its temperature polynomials once a minimal
    // result has released the derivatives.
    for (const bool derivatives : {true, false})
    {
        SCOPED_TRACE(derivatives ? "derivatives kept" : "derivatives released");
        // T = x: q = (1, 0, 0) up the gradient; the heat flows towards -x.
        Scene scene(twoTets({0, 0, 0, 0, 0, 0, 0, 0}), 1, [](const V3& p) { return p.x; });
        if (!derivatives)
        {
            scene.result->dx_coefficients.clear();
            scene.result->dz_coefficients.clear();
        }
        scene.global["min_flux"] = 0.0;
        scene.global["max_flux"] = 2.0;
        scene.init();
        const Record& data = scene.get(Manager::FLOW_DIRECTION);
        ASSERT_FALSE(data.dirty);
        ASSERT_EQ(data.positions.size(), 12u);
        ASSERT_EQ(data.colors.size(), 12u);
        EXPECT_TRUE(data.indices.empty());
        EXPECT_EQ(data.valueInvRange, 0.0);
        const double l = std::cbrt(1.0 / 6.0);
        const V3 c(0.25, 0.25, 0.25);
        const V3 head = c - V3(0.5 * l, 0, 0);
        expectNear(data.positions[0], head, "head");
        expectNear(data.positions[1], c + V3(0.5 * l, 0, 0), "tail");
        expectNear(data.positions[2], head, "first barb start");
        // |d.x| = 1: the side vector is d x (0, 1, 0) = (0, 0, 1).
        expectNear(data.positions[3], head + V3(2, 0, 1) * (0.1 * l), "first barb");
        expectNear(data.positions[4], head, "second barb start");
        expectNear(data.positions[5], head + V3(2, 0, -1) * (0.1 * l), "second barb");
        // The second tetrahedron's arrow around its own centre.
        expectNear(data.positions[7], V3(2.25, 0.25, 0.25) + V3(0.5 * l, 0, 0), "second tail");
        // Flux 1 on the scale 0 to 1: the top of the flow ramp, magenta with alpha 1.
        EXPECT_NEAR(data.colors[0].x, 1.0f, 1e-6);
        EXPECT_NEAR(data.colors[0].z, 1.0f, 1e-6);
        EXPECT_NEAR(data.colors[0].w, 1.0f, 1e-6);
    }
}

TEST(FlowArrows3D, ZeroFluxCollapsesTheArrowAtTheCentre)
{
    Scene scene(twoTets({0, 0, 0, 0, 0, 0, 0, 0}), 1, [](const V3&) { return 7.0; });
    scene.global["min_flux"] = 0.0;
    scene.global["max_flux"] = 2.0;
    scene.init();
    const Record& data = scene.get(Manager::FLOW_DIRECTION);
    ASSERT_EQ(data.positions.size(), 12u);
    for (std::size_t i = 0; i < 6; ++i)
        expectNear(data.positions[i], V3(0.25, 0.25, 0.25), "collapsed");
    EXPECT_NEAR(data.colors[0].z, 1.0f, 1e-6);
    EXPECT_NEAR(data.colors[0].w, 0.0f, 1e-6);
}

} // namespace

namespace
{

using namespace rendering3d_fixtures;

TEST(Flow3D, ANodeWhoseFacesAllHaveZeroAreaShowsZeroFlux)
{
    // The second tetrahedron collapsed onto a line: its faces have no area and no polynomial.
    SimulationMesh mesh = twoTets({0, 0, 0, 0, 0, 0, 0, 0});
    for (int i = 0; i < 4; ++i)
        mesh.positions[static_cast<std::size_t>(4 + i)] = V3(2.0 + i, 0.0, 0.0);
    Scene scene(mesh, 1, [](const V3& p) { return p.y; });
    scene.global["min_flux"] = 0.0;
    scene.global["max_flux"] = 4.0;
    scene.init();
    const Record& data = scene.get(Manager::FLOW);
    ASSERT_EQ(data.colors.size(), 8u);
    // Flux 0 at the bottom of the scale: blue with alpha 0, never NaN.
    for (std::size_t i = 4; i < 8; ++i)
    {
        EXPECT_EQ(data.colors[i].x, 0.0f) << i;
        EXPECT_EQ(data.colors[i].z, 1.0f) << i;
        EXPECT_EQ(data.colors[i].w, 0.0f) << i;
    }
}

} // namespace
