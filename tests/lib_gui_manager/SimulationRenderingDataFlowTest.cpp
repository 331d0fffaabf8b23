// The heat-flux map and the flow arrows. Expected magnitudes are worked out here from each
// triangle's three corner temperatures (the plane through them, first-order elements) and the
// region's conductivity; the scale rules are the documented ones (two thirds of the flux range, the
// mean plus one deviation as the shown top when the magnitudes spread).

#include "ResultRenderingFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace rendering_data_flow_test
{
namespace
{

using namespace result_rendering_fixtures;
// Named here so that a name of another test in the same unity batch cannot make them ambiguous.
using Manager = result_rendering_fixtures::Manager;
using Mesh = result_rendering_fixtures::Mesh;
using Result = result_rendering_fixtures::Result;
using Analysis = result_rendering_fixtures::Analysis;
using Vec = result_rendering_fixtures::Vec;
using Colour = result_rendering_fixtures::Colour;
using Field = result_rendering_fixtures::Field;
using Section = result_rendering_fixtures::Section;
using ManagerSetup = result_rendering_fixtures::ManagerSetup;
using Base = hc::SimulationRenderingDataManagerBase<double>;

// Gradient of the plane through three points with values.
Vec planeGradient(const Vec& a, const Vec& b, const Vec& c, double ta, double tb, double tc)
{
    // Twice the signed triangle area. Corner order does not matter, because the sign cancels
    // against the numerators, but the corners must not lie on one line or this is zero. Corners
    // (0,0), (1,0), (0,1) with values 0, 3, 4 give det 1 and the gradient (3, 4).
    const double det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    const double gx = ((tb - ta) * (c.y - a.y) - (tc - ta) * (b.y - a.y)) / det;
    const double gy = ((b.x - a.x) * (tc - ta) - (c.x - a.x) * (tb - ta)) / det;
    return Vec(gx, gy);
}

// Per mesh node, the area-weighted mean of |λ∇T| over the triangles around it (one material).
std::vector<double> expectedNodeMagnitudes(const Mesh& mesh, const Field& field, double lambda)
{
    const auto& p = mesh.getPositions();
    std::vector<double> weighted(p.size(), 0.0), area(p.size(), 0.0);
    for (const auto& t : mesh.getTriangles())
    {
        const Vec g = planeGradient(p[t.index_0], p[t.index_1], p[t.index_2], field(p[t.index_0]),
                                    field(p[t.index_1]), field(p[t.index_2]));
        // Taken as an absolute value, so the weight stays positive whichever way round the
        // triangle is listed.
        const double a = 0.5 * std::abs((p[t.index_1] - p[t.index_0]).cross(p[t.index_2] - p[t.index_0]));
        for (int k = 0; k < 3; ++k)
        {
            // The magnitude is taken per triangle and then averaged; averaging the vectors first
            // would let opposing directions cancel. Areas 0.5 and 0.25 with magnitudes 2 and 4
            // give (1 + 1) / 0.75, about 2.67.
            weighted[t.corner(k)] += a * lambda * std::hypot(g.x, g.y);
            area[t.corner(k)] += a;
        }
    }
    // Relies on every node belonging to at least one triangle; a loose node would give 0 / 0 and a
    // NaN expectation.
    for (std::size_t i = 0; i < p.size(); ++i)
        weighted[i] /= area[i];
    return weighted;
}

// One section with its result, settings and manager. A test changes setup or result first and then
// calls generate(), which hands the current values to the manager.
struct FlowCase
{
    Section section;
    boost::shared_ptr<Result> result;
    ManagerSetup setup;
    Manager manager;

    FlowCase(Section s, int degree, const Field& field) : section(std::move(s))
    {
        // Reads the member, since the parameter s has already been moved from.
        result = section.result(degree, field);
    }
    void generate(Base::DataType type)
    {
        // Runs on every call, so changes made to setup or result between two calls take effect.
        initManager(manager, section, result, emptyAnalysis(), setup);
        std::int64_t m = 0;
        manager.getData(type, m, true, false);
    }
};

// Its gradient is (y + 3, x), which varies over the square, so the triangles get different
// magnitudes and the statistical top comes into play.
const Field kSaddle = [](const Vec& p) { return p.x * p.y + 3.0 * p.x; };

TEST(SimulationRenderingDataFlowTest, OneMaterialHasOneVertexPerNodeWithAreaWeightedMeans)
{
    struct Case
    {
        const char* name;
        Section section;
    };
    // The three meshes differ in how triangles meet at a node: a lone square, squares sharing a
    // centre node, and a ring with an inner boundary as well as an outer one.
    for (Case& k : std::vector<Case>{{"square", square(2.0)},
                                     {"2 x 2 squares", grid(2, 2.0)},
                                     {"3 x 3 squares round a hole", grid(3, 2.0, true)}})
    {
        const Field f = [](const Vec& p) { return p.x * p.y + 3.0 * p.x - 0.5 * p.y * p.y; };
        FlowCase c(k.section, 1, f);
        // A scale of 0 to 1: the flow ramp's alpha is then the vertex value itself.
        c.setup.flow.autoExtent = false;
        c.setup.flow.extentMin = 0.0;
        c.setup.flow.extentMax = 1.0;
        // The flux range 0 to 10 sets only the height scale, hence the 1 / 10 expected in
        // valueInvRange below; the colours follow the fixed extent 0 to 1.
        c.setup.global = globalAnalysis(0, 0, 0.0, 10.0);
        c.generate(Base::FLOW);

        const auto& data = *c.manager.flowData;
        const Mesh& mesh = *c.section.mesh;
        ASSERT_FALSE(data.dirty) << k.name;
        ASSERT_EQ(data.positions.size(), mesh.getPositions().size()) << k.name;
        ASSERT_EQ(data.indices.size(), 3 * mesh.getTriangles().size()) << k.name;
        ASSERT_EQ(data.colors.size(), data.positions.size()) << k.name;
        EXPECT_EQ(data.valueInvRange, 0.1);
        EXPECT_EQ(data.graphsHeight, 0.1);

        const std::vector<double> expected = expectedNodeMagnitudes(mesh, f, 2.0);
        std::set<unsigned> used;
        for (std::size_t t = 0; t < mesh.getTriangles().size(); ++t)
            for (int j = 0; j < 3; ++j)
            {
                const unsigned node = mesh.getTriangles()[t].corner(j);
                // Vertices are reached through the index list, so the test does not depend on the
                // order in which they are stored.
                const unsigned vertex = data.indices[3 * t + j];
                used.insert(vertex);
                ASSERT_LT(vertex, data.positions.size());
                EXPECT_EQ(data.positions[vertex].x, float(mesh.getPositions()[node].x));
                EXPECT_EQ(data.positions[vertex].y, float(mesh.getPositions()[node].y));
                EXPECT_NEAR(data.colors[vertex].w, expected[node], 1e-5) << k.name << ", node " << node;
                // Magnitudes here go well above 1, so this comparison also needs the ramp to
                // continue past its end without clamping.
                expectSameColour(data.colors[vertex], flowColour(expected[node]), 1e-5);
            }
        // Together with the size check above, this proves that no stored vertex is left unused by
        // the triangles.
        EXPECT_EQ(used.size(), data.positions.size()) << k.name;
    }
}

// Second-order elements hold a quadratic field exactly: every triangle round a node sees the same
// gradient there, so each vertex value is λ|∇T| of the field at its node.
TEST(SimulationRenderingDataFlowTest, SecondOrderValuesAreTheFieldGradientAtTheNodes)
{
    FlowCase c(grid(2, 0.5), 2, [](const Vec& p) { return p.x * p.x - 3.0 * p.x * p.y + 2.0 * p.y + 10.0; });
    c.setup.flow.autoExtent = false;
    c.setup.flow.extentMin = 0.0;
    c.setup.flow.extentMax = 1.0;
    c.generate(Base::FLOW);
    const auto& data = *c.manager.flowData;
    const Mesh& mesh = *c.section.mesh;
    // Only the corner nodes become vertices; the middle nodes of the second-order result add none.
    ASSERT_EQ(data.positions.size(), mesh.getPositions().size());
    for (std::size_t t = 0; t < mesh.getTriangles().size(); ++t)
        for (int j = 0; j < 3; ++j)
        {
            const Vec p = mesh.getPositions()[mesh.getTriangles()[t].corner(j)];
            // The field's gradient is (2x - 3y, 2 - 3x), times the conductivity 0.5. At (1, 1)
            // that is 0.5 * hypot(-1, -1), about 0.707.
            const double expected = 0.5 * std::hypot(2.0 * p.x - 3.0 * p.y, -3.0 * p.x + 2.0);
            EXPECT_NEAR(data.colors[data.indices[3 * t + j]].w, expected, 1e-5) << p.x << ", " << p.y;
        }
}

TEST(SimulationRenderingDataFlowTest, InterfaceNodesSplitOnlyWhereTheConductivityChanges)
{
    // With 3.0 the flux jumps from 5 to 15 across x = 1, so a shared vertex could not carry both
    // values. With 1.0 both regions match and their nodes must stay shared.
    for (const double right : {3.0, 1.0})
    {
        Section s;
        s.add(rect(0, 0, 1, 1), material(1.0, 1.0)).add(rect(1, 0, 2, 1), material(right, right)).build();
        FlowCase c(s, 1, [](const Vec& p) { return 20.0 - 5.0 * p.x; });
        c.generate(Base::FLOW);
        std::size_t interface = 0;
        // The exact comparison works because the interface is built from corners at precisely x =
        // 1.
        for (const Vec& p : c.section.mesh->getPositions())
            interface += p.x == 1.0 ? 1 : 0;
        ASSERT_GE(interface, 2u);
        const std::size_t nodes = c.section.mesh->getPositions().size();
        EXPECT_EQ(c.manager.flowData->positions.size(), right != 1.0 ? nodes + interface : nodes)
            << "right-hand conductivity " << right;
    }
}

TEST(SimulationRenderingDataFlowTest, AutomaticScaleAndTheStatisticalTop)
{
    // A linear field: every magnitude equal, the scale keeps two thirds of the flux range.
    {
        // The gradient is (3, 4), so every magnitude is 5. The automatic top is (2 * 11 + 2) / 3 =
        // 8, which makes the colour range 6, while heights use the full range 11 - 2 = 9.
        FlowCase c(square(1.0), 1, [](const Vec& p) { return 3.0 * p.x + 4.0 * p.y; });
        c.setup.global = globalAnalysis(0, 0, 2.0, 11.0);
        c.generate(Base::FLOW);
        const auto& data = *c.manager.flowData;
        EXPECT_EQ(data.gradientMin, 2.0);
        EXPECT_EQ(data.gradientMax, 8.0);
        EXPECT_DOUBLE_EQ(data.gradientInvRange, 1.0 / 6.0);
        EXPECT_DOUBLE_EQ(data.valueInvRange, 1.0 / 9.0);
        for (std::size_t v = 0; v < data.positions.size(); ++v)
        {
            EXPECT_NEAR(data.positions[v].z, (5.0 - 2.0) / 9.0, 1e-6);
            expectSameColour(data.colors[v], flowColour((5.0 - 2.0) / 6.0), 1e-5);
        }
    }
    // A spread: the shown top becomes mean + deviation of the vertex values; the colours keep 2..8.
    {
        FlowCase c(square(2.0), 1, kSaddle);
        c.setup.global = globalAnalysis(0, 0, 2.0, 11.0);
        c.generate(Base::FLOW);
        const auto& data = *c.manager.flowData;
        const std::vector<double> expected = expectedNodeMagnitudes(*c.section.mesh, kSaddle, 2.0);
        // A plain mean over vertices, not weighted by area. Using one value per node is right only
        // because a single material gives one vertex per node.
        double mean = 0.0;
        for (double v : expected)
            mean += v;
        mean /= double(expected.size());
        double variance = 0.0;
        for (double v : expected)
            variance += (v - mean) * (v - mean);
        variance /= double(expected.size());
        // Guards the premise: with equal magnitudes the top would stay at 8 and the next check
        // would test the wrong rule.
        ASSERT_GT(variance, 1e-6);
        EXPECT_NEAR(data.gradientMax, mean + std::sqrt(variance), 1e-9);
        // The inverse range still belongs to 2..8, so it is not the reciprocal of gradientMax -
        // gradientMin in this case.
        EXPECT_DOUBLE_EQ(data.gradientInvRange, 1.0 / 6.0);
        const Mesh& mesh = *c.section.mesh;
        for (std::size_t t = 0; t < mesh.getTriangles().size(); ++t)
            for (int j = 0; j < 3; ++j)
            {
                const unsigned node = mesh.getTriangles()[t].corner(j);
                expectSameColour(data.colors[data.indices[3 * t + j]],
                                 flowColour((expected[node] - 2.0) / 6.0), 1e-5);
            }
    }
}

TEST(SimulationRenderingDataFlowTest, ArrowsPointWhereTheHeatGoes)
{
    // T rises along x: heat flows towards -x, the pointed end lies on the low-x side.
    FlowCase c(square(1.0), 1, [](const Vec& p) { return 5.0 * p.x; });
    c.setup.global = globalAnalysis(0, 0, 0.0, 7.5);
    c.generate(Base::FLOW_DIRECTION);
    const auto& data = *c.manager.flowDirectionData;
    const Mesh& mesh = *c.section.mesh;
    ASSERT_FALSE(data.dirty);
    // Six vertices per triangle, read as three point pairs without an index list: 0-1 is the
    // shaft, 2-3 and 4-5 are the barbs, both starting at the tip.
    ASSERT_EQ(data.positions.size(), 6 * mesh.getTriangles().size());
    ASSERT_EQ(data.colors.size(), data.positions.size());
    EXPECT_TRUE(data.indices.empty());
    EXPECT_EQ(data.graphsHeight, 0.0);
    EXPECT_EQ(data.valueInvRange, 0.0);
    EXPECT_EQ(data.gradientMax, 5.0) << "(2 * 7.5 + 0) / 3; equal magnitudes keep it";

    const double barb = std::atan(0.5);
    for (std::size_t t = 0; t < mesh.getTriangles().size(); ++t)
    {
        const auto& tri = mesh.getTriangles()[t];
        const auto& p = mesh.getPositions();
        const Vec g = (p[tri.index_0] + p[tri.index_1] + p[tri.index_2]) / 3.0;
        // The shaft is as long as the square root of the triangle's area, so arrows scale with the
        // mesh. An area of 0.25 gives a shaft of 0.5, reaching 0.25 either side of the centroid.
        const double s = std::sqrt(tri.area);
        const auto at = [&](int n) { return Vec(data.positions[6 * t + n].x, data.positions[6 * t + n].y); };
        for (int n = 0; n < 6; ++n)
            EXPECT_EQ(data.positions[6 * t + n].z, 0.0f);
        EXPECT_NEAR(at(0).x, g.x - s / 2, 1e-6) << "the tip on the low-x side";
        EXPECT_NEAR(at(0).y, g.y, 1e-6);
        EXPECT_NEAR(at(1).x, g.x + s / 2, 1e-6);
        EXPECT_EQ(at(2), at(0));
        EXPECT_EQ(at(4), at(0));
        for (int n : {3, 5})
        {
            const Vec d = at(n) - at(0);
            // This length at the angle atan(0.5) means a barb runs 0.2 s back along the shaft and
            // 0.1 s sideways.
            EXPECT_NEAR(std::hypot(d.x, d.y), 0.3 * s * std::sqrt(5.0) / 3.0, 1e-6);
            EXPECT_NEAR(std::abs(std::atan2(d.y, d.x)), barb, 1e-5);
        }
        EXPECT_LT((at(3) - at(0)).y * (at(5) - at(0)).y, 0.0) << "one barb either side";
        // The magnitude equals the top of the scale, so the arrows take the colour at the ramp's
        // end.
        for (int n = 0; n < 6; ++n)
            expectSameColour(data.colors[6 * t + n], flowColour(5.0 / 5.0), 1e-5);
    }
}

TEST(SimulationRenderingDataFlowTest, ArrowsWithoutFlowCollapseToTheCentre)
{
    // A constant field has no gradient and therefore no direction to normalise; the positions must
    // still be finite, with all six points on the centroid.
    FlowCase c(square(1.0), 1, [](const Vec&) { return 7.0; });
    c.setup.global = globalAnalysis(0, 0, 1.0, 4.0);
    c.generate(Base::FLOW_DIRECTION);
    const auto& data = *c.manager.flowDirectionData;
    const Mesh& mesh = *c.section.mesh;
    for (std::size_t t = 0; t < mesh.getTriangles().size(); ++t)
    {
        const auto& tri = mesh.getTriangles()[t];
        const auto& p = mesh.getPositions();
        const Vec g = (p[tri.index_0] + p[tri.index_1] + p[tri.index_2]) / 3.0;
        for (int n = 0; n < 6; ++n)
        {
            EXPECT_NEAR(data.positions[6 * t + n].x, g.x, 1e-6);
            EXPECT_NEAR(data.positions[6 * t + n].y, g.y, 1e-6);
            // (0 - min) * inverse range, min 1 and top (2 * 4 + 1) / 3 = 3.
            expectSameColour(data.colors[6 * t + n], flowColour((0.0 - 1.0) / 2.0), 1e-6);
        }
    }
}

TEST(SimulationRenderingDataFlowTest, FlowNeedsCoefficients)
{
    FlowCase c(square(1.0), 1, [](const Vec& p) { return p.x; });
    // Clears the coefficients on a copy, so the result object first built for this case keeps its
    // own.
    c.result = boost::make_shared<Result>(*c.result);
    c.result->coefficients.clear();
    c.generate(Base::FLOW);
    c.generate(Base::FLOW_DIRECTION);
    // The dirty flag still set shows that neither record was built.
    EXPECT_TRUE(c.manager.flowData->dirty);
    EXPECT_TRUE(c.manager.flowDirectionData->dirty);
}

} // namespace
} // namespace rendering_data_flow_test
