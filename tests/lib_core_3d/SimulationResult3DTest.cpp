// The 3D result: interpolation of node temperatures by one polynomial per
// tetrahedron, derivatives and corner flows, and its archive. Expected values
// are the fields the nodes were sampled from.

#include "Analysis3DTestSupport.h"
#include "Archive3DTestSupport.h"

#include "heat_conduction_3d/SimulationResultArchive.h"

#include "fem/part_runner.h"
#include "fem/polynomial_coefficients.h"
#include "heat_conduction_3d/SimulationDataThreads.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>

namespace
{

using namespace ci::test3d;

// Each call returns a new material, while tetrahedra given the same pointer share one. The scalar
// x passed to material() is not enough for a direction-dependent material: the isotropic flag has
// to be cleared for the three components to count separately, as the flow checks with 2, 3 and 5
// rely on.
boost::shared_ptr<Material> anisotropic(double x, double y, double z)
{
    auto m = boost::make_shared<Material>(material(L"Wood", x));
    m->m_bIsotropic = false;
    m->m_conductivity = V3(x, y, z);
    return m;
}

// Corner 0 is the origin and the other corners lie one unit along x, y and z. The linear
// coefficients are therefore plain differences of node temperatures, and local offsets equal
// global coordinates.
const std::vector<V3> unitCorners = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

class SimulationResult3DTest : public ::testing::Test
{
protected:
    // Runs before each test, because the coefficients come from linear systems solved with the
    // math library.
    void SetUp() override { loadMathLibrary(); }
};

TEST_F(SimulationResult3DTest, LinearTetrahedronGivesDifferencesAndEqualCornerFlows)
{
    const SimulationMesh mesh = makeTetMesh(unitCorners, {{{0, 1, 2, 3}, anisotropic(2.0, 3.0, 5.0)}}, 1, {});
    Result result(1, 0.0, {10.0, 12.5, 9.0, 17.0}, false);
    result.init(mesh.positions, mesh.triangles, mesh.volumes);
    ASSERT_TRUE(result.flowsReady());
    // Constant term first, then the slopes along x, y and z: 10, 12.5 - 10 = 2.5, 9 - 10 = -1 and
    // 17 - 10 = 7.
    const std::vector<double> expected = {10.0, 2.5, -1.0, 7.0};
    ASSERT_EQ(result.coefficients.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(result.coefficients[k], expected[k], 1e-13) << k;
    ASSERT_EQ(result.corner_flows.size(), 4u);
    // A linear polynomial has one gradient, so the four corners must agree. The flow is
    // conductivity times gradient without a minus sign: (2 · 2.5, 3 · -1, 5 · 7) = (5, -3, 35).
    for (const V3& flow : result.corner_flows)
    {
        EXPECT_NEAR(flow.x, 2.0 * 2.5, 1e-12);
        EXPECT_NEAR(flow.y, 3.0 * -1.0, 1e-12);
        EXPECT_NEAR(flow.z, 5.0 * 7.0, 1e-12);
    }
}

TEST_F(SimulationResult3DTest, QuadraticTetrahedronReproducesQuadratic)
{
    const SimulationMesh mesh = makeTetMesh(unitCorners, {{{0, 1, 2, 3}, anisotropic(1.0, 1.0, 1.0)}}, 2, {});
    std::vector<double> t;
    // At order 2 the positions also hold the mid-edge nodes, so the field is sampled at all ten: 1
    // where x = 0, 1.25 at x = 0.5 and 2 at corner 1.
    for (const V3& p : mesh.positions)
        t.push_back(1.0 + p.x * p.x);
    Result result(2, 0.0, t, false);
    result.init(mesh.positions, mesh.triangles, mesh.volumes);
    // Index 4 is the x² term, after the constant and the x, y and z terms. The remaining entries
    // must vanish, since the field 1 + x² lies in the space of the quadratic polynomial.
    const std::vector<double> expected = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    ASSERT_EQ(result.coefficients.size(), 10u);
    for (int k = 0; k < 10; ++k)
        EXPECT_NEAR(result.coefficients[k], expected[k], 1e-12) << k;
    // The derivative of a quadratic is linear and takes four coefficients per tetrahedron. Here
    // ∂T/∂x = 2x, hence 0 for the constant and 2 for x.
    const std::vector<double> dx = {0, 2, 0, 0};
    ASSERT_EQ(result.dx_coefficients.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(result.dx_coefficients[k], dx[k], 1e-12) << k;
    // The flow at corner 1 (x = 1): λ ∂T/∂x = 2.
    EXPECT_NEAR(result.corner_flows[1].x, 2.0, 1e-12);
    EXPECT_NEAR(result.corner_flows[0].x, 0.0, 1e-12);
}

TEST_F(SimulationResult3DTest, StatesOfTheDerivedArrays)
{
    const SimulationMesh mesh = makeTetMesh(unitCorners, {{{0, 1, 2, 3}, anisotropic(1.0, 1.0, 1.0)}}, 1, {});
    // Three temperatures for four nodes, on purpose. Until coefficients exist, sampling answers 0
    // instead of reading the empty array.
    Result result(1, 0.0, {1.0, 2.0, 3.0}, false);
    EXPECT_EQ(result.sampleTemperature(0, V3(0, 0, 0), V3(0.2, 0.2, 0.2)), 0.0);

    // Node 3 has no temperature: the list grows with 0 °C.
    result.initCoefficients(mesh.positions, mesh.triangles, mesh.volumes);
    ASSERT_EQ(result.temperatures.size(), 4u);
    EXPECT_EQ(result.temperatures[3], 0.0);
    // The added node counts as 0 °C, so the z slope is 0 - 1 = -1. The other coefficients are 1, 2
    // - 1 = 1 and 3 - 1 = 2.
    EXPECT_NEAR(result.coefficients[3], -1.0, 1e-13);
    // initCoefficients stops before the derivatives' flows, so the two readiness states have to be
    // asked separately.
    EXPECT_FALSE(result.flowsReady());
    EXPECT_TRUE(result.corner_flows.empty());

    // init after initCoefficients builds the flows from those coefficients.
    result.init(mesh.positions, mesh.triangles, mesh.volumes);
    ASSERT_TRUE(result.flowsReady());
    ASSERT_EQ(result.corner_flows.size(), 4u);
    EXPECT_NEAR(result.corner_flows[2].z, -1.0, 1e-13);

    // A second init computes nothing.
    result.temperatures = {5.0, 5.0, 5.0, 5.0};
    // The uniform 5 °C would give an x slope of 0 if anything were recomputed. The slope stays 1,
    // so a caller who changes the temperatures of a ready result still samples the old field: 1 +
    // 0.5 · 1 + 0.5 · 2 = 2.5.
    result.init(mesh.positions, mesh.triangles, mesh.volumes);
    EXPECT_NEAR(result.coefficients[1], 1.0, 1e-13);
    EXPECT_NEAR(result.sampleTemperature(0, V3(0, 0, 0), V3(0.5, 0.5, 0)), 2.5, 1e-13);

    // The minimal form gives up the flows and derivative coefficients but keeps the polynomials,
    // so sampling still gives 2.5. clear() below drops the temperatures and the polynomials as
    // well.
    result.makeMinimal();
    EXPECT_FALSE(result.flowsReady());
    EXPECT_TRUE(result.corner_flows.empty() && result.dz_coefficients.empty());
    EXPECT_NEAR(result.sampleTemperature(0, V3(0, 0, 0), V3(0.5, 0.5, 0)), 2.5, 1e-13);
    result.clear();
    EXPECT_FALSE(result.coefficientsReady());
    EXPECT_TRUE(result.temperatures.empty() && result.coefficients.empty());

    // Another order has no polynomial.
    Result cubic(3, 0.0, {1.0, 2.0, 3.0, 4.0}, false);
    cubic.init(mesh.positions, mesh.triangles, mesh.volumes);
    EXPECT_FALSE(cubic.coefficientsReady());
    EXPECT_EQ(cubic.sampleTemperature(0, V3(0, 0, 0), V3(0.2, 0.2, 0.2)), 0.0);
}

TEST_F(SimulationResult3DTest, FlatTetrahedronAloneGetsZeros)
{
    // A cube's six tetrahedra around its diagonal, and a seventh whose
    // corners lie on the face z = 0.
    std::vector<V3> points;
    // The bits of i are the coordinates: bit 0 is x, bit 1 is y and bit 2 is z, so point 5 is (1,
    // 0, 1) and points 0 and 7 end the diagonal.
    for (int i = 0; i < 8; ++i)
        points.push_back(V3(i & 1, (i >> 1) & 1, (i >> 2) & 1));
    points.push_back(V3(0.5, 0.5, 0.0));
    const auto m = anisotropic(1.0, 1.0, 1.0);
    std::vector<TetSpec> tets = {{{0, 1, 3, 7}, m}, {{0, 3, 2, 7}, m}, {{0, 2, 6, 7}, m},
                                 {{0, 6, 4, 7}, m}, {{0, 4, 5, 7}, m}, {{0, 5, 1, 7}, m}};
    // Placed at index 3, between valid tetrahedra, so that the checks also catch a singular system
    // that disturbs the coefficients stored before or after its own block.
    tets.insert(tets.begin() + 3, TetSpec{{0, 1, 3, 8}, m});
    const Field field = [](const V3& p) { return 3.0 + p.x - 2.0 * p.y + 0.5 * p.z; };
    for (int order : {1, 2})
    {
        const SimulationMesh mesh = makeTetMesh(points, tets, order, {});
        std::vector<double> t;
        for (const V3& p : mesh.positions)
            t.push_back(field(p));
        Result result(order, 0.0, t, false);
        result.init(mesh.positions, mesh.triangles, mesh.volumes);
        const int n = result.getNumC();
        for (std::size_t k = 0; k < tets.size(); ++k)
        {
            // Coefficients lie in one flat array with n entries per tetrahedron, 4 at order 1 and
            // 10 at order 2.
            const double* c = result.coefficients.data() + k * n;
            if (k == 3)
            {
                // Corners 0, 1, 3 and 8 all have z = 0, so the volume is zero and no unique
                // polynomial exists. Exact zeros are expected, hence no tolerance.
                for (int i = 0; i < n; ++i)
                    EXPECT_EQ(c[i], 0.0) << "order " << order;
                continue;
            }
            // Each polynomial is written in offsets from its tetrahedron's first corner, so the
            // constant term is the field there. The slopes are those of the field itself: 1, -2
            // and 0.5.
            const V3& origin = points[tets[k].corners[0]];
            EXPECT_NEAR(c[0], field(origin), 1e-12) << k;
            EXPECT_NEAR(c[1], 1.0, 1e-11) << k;
            EXPECT_NEAR(c[2], -2.0, 1e-11) << k;
            EXPECT_NEAR(c[3], 0.5, 1e-11) << k;
        }
    }
}

// The coefficients are solved tetrahedron by tetrahedron on the machine's
// threads: they must be those of the math library's batched solve bit for
// bit, and the corner flows those of each tetrahedron's own material, on a
// mesh of two anisotropic materials large enough to use several threads.
TEST_F(SimulationResult3DTest, SetUpOnThreadsEqualsTheLibraryBatch)
{
    Material inner = material(L"Inner", 1.0);
    inner.m_conductivity = V3(0.7, 1.3, 2.1);
    Material outer = material(L"Outer", 1.0);
    outer.m_conductivity = V3(0.04, 0.05, 0.09);
    for (const int order : {1, 2})
    {
        const auto data =
            meshBoxes(BoxStack(1.0, 1.0, {0.0, 0.5, 1.0}, {inner, outer}), makeSolver({}), order);
        // One value per tetrahedron of the starting mesh. At a volume of 1/6000 the unit cube
        // holds 6000 tetrahedra, which fits the minimum of 5000 demanded below.
        data->refine(std::vector<double>(data->getMesh()->volumes.size(), 1.0 / 6000.0), noAnalysis(),
                     1000000);
        const SimulationMesh& mesh = *data->getMesh();
        ASSERT_GT(mesh.volumes.size(), 5000u);
        // Neither polynomial order can represent this field exactly, so the coefficients are not
        // round numbers that different ways of solving would hit alike.
        const auto result =
            resultOf(*data, [](const V3& p) { return std::exp(p.x) * p.y + std::cos(2.0 * p.z) * p.x; });
        std::vector<int> nodes;
        for (const auto& volume : mesh.volumes)
        {
            // Corner k is the first node of the tetrahedron's k-th face. The order matters: the
            // first corner becomes the polynomial's origin, and another order would change the
            // rounding that the comparison checks.
            for (int k = 0; k < 4; ++k)
                nodes.push_back(
                    mesh.triangles[static_cast<std::size_t>(volume.indices[static_cast<std::size_t>(k)])]
                        .node_indices[0]);
            // The six mid-edge nodes follow the four corners, giving ten entries per tetrahedron,
            // the stride n used below.
            if (order == 2)
                nodes.insert(nodes.end(), volume.data.second_order_nodes.begin(),
                             volume.data.second_order_nodes.end());
        }
        std::vector<double> batch;
        if (order == 1)
            sim::fem::compute_polynomial_coefficients_local<1>(mesh.positions, result->temperatures, nodes,
                                                               batch);
        else
            sim::fem::compute_polynomial_coefficients_local<2>(mesh.positions, result->temperatures, nodes,
                                                               batch);
        EXPECT_EQ(result->coefficients, batch) << "order " << order;
        const std::size_t numDC = static_cast<std::size_t>(result->getNumDC());
        for (std::size_t t = 0; t < mesh.volumes.size(); ++t)
        {
            V3 lambda;
            // Taken from this tetrahedron's own record, so flows computed with a neighbour's
            // material show up at the interface between the layers.
            mesh.volumes[t].data.material->getConductivity(lambda, 10.0);
            const std::size_t n = order == 1 ? 4 : 10;
            const V3& origin = mesh.positions[static_cast<std::size_t>(nodes[t * n])];
            for (std::size_t k = 0; k < 4; ++k)
            {
                V3 flow;
                result->computeFlow(&result->dx_coefficients[t * numDC], &result->dy_coefficients[t * numDC],
                                    &result->dz_coefficients[t * numDC], origin, lambda,
                                    mesh.positions[static_cast<std::size_t>(nodes[t * n + k])], flow);
                // Flows are kept per tetrahedron and corner, four each at both orders, and not per
                // node: a node shared by two materials has a different flow in each.
                const V3& kept = result->corner_flows[4 * t + k];
                ASSERT_TRUE(flow.x == kept.x && flow.y == kept.y && flow.z == kept.z)
                    << "order " << order << " tetrahedron " << t << " corner " << k;
            }
        }
    }
}

// The time steps of one mesh find its tetrahedra's nodes once, with the
// linear interpolation systems factored, and hand them to every step's
// result: each field must get the coefficients and corner flows of a set-up
// that factors its own systems, bit for bit, on one thread and on several.
TEST_F(SimulationResult3DTest, NodesFoundOnceServeEveryFieldOfTheirMesh)
{
    Material inner = material(L"Inner", 1.0);
    inner.m_conductivity = V3(0.7, 1.3, 2.1);
    Material outer = material(L"Outer", 1.0);
    outer.m_conductivity = V3(0.04, 0.05, 0.09);
    const auto data = meshBoxes(BoxStack(1.0, 1.0, {0.0, 0.5, 1.0}, {inner, outer}), makeSolver({}), 1);
    data->refine(std::vector<double>(data->getMesh()->volumes.size(), 1.0 / 6000.0), noAnalysis(), 1000000);
    const SimulationMesh& mesh = *data->getMesh();
    ASSERT_GT(mesh.volumes.size(), 5000u);
    // Two fields use the same found nodes, so a set-up that altered the shared factors would spoil
    // the second one.
    const std::vector<std::function<double(const V3&)>> fields = {
        [](const V3& p) { return std::exp(p.x) * p.y + std::cos(2.0 * p.z) * p.x; },
        [](const V3& p) { return 20.0 - 15.0 * p.z * p.z + p.x * p.y; }};
    const sim::fem::part_runner serial;
    const sim::fem::part_runner team = ci::heat_conduction_3d::teamRunner(mesh.volumes.size(), 0);
    for (const sim::fem::part_runner* runner : {&serial, &team})
    {
        const Result::TetrahedronNodes found =
            Result::tetrahedronNodes(mesh.positions, mesh.triangles, mesh.volumes, 1, *runner);
        ASSERT_TRUE(found.factors);
        // Only the copy loses its factors. Both results then get the same nodes and the same
        // runner, and differ solely in who factors the systems.
        Result::TetrahedronNodes unfactored = found;
        unfactored.factors.reset();
        for (const auto& field : fields)
        {
            std::vector<double> temperatures;
            for (const V3& p : mesh.positions)
                temperatures.push_back(field(p));
            Result kept(1, 0.0, temperatures, false);
            kept.init(mesh.positions, mesh.triangles, mesh.volumes, found, *runner);
            Result own(1, 0.0, temperatures, false);
            own.init(mesh.positions, mesh.triangles, mesh.volumes, unfactored, *runner);
            // Without this check two results that both failed to initialise would compare equal as
            // empty arrays.
            ASSERT_TRUE(kept.flowsReady() && own.flowsReady());
            EXPECT_EQ(kept.coefficients, own.coefficients);
            EXPECT_EQ(kept.dx_coefficients, own.dx_coefficients);
            ASSERT_EQ(kept.corner_flows.size(), own.corner_flows.size());
            for (std::size_t k = 0; k < kept.corner_flows.size(); ++k)
                ASSERT_TRUE(kept.corner_flows[k].x == own.corner_flows[k].x &&
                            kept.corner_flows[k].y == own.corner_flows[k].y &&
                            kept.corner_flows[k].z == own.corner_flows[k].z)
                    << k;
        }
    }
    // Factors are made for the linear systems only; at order 2 the nodes come without them.
    EXPECT_FALSE(Result::tetrahedronNodes(mesh.positions, mesh.triangles, mesh.volumes, 2, serial).factors);
}

TEST_F(SimulationResult3DTest, ArchiveKeepsTemperaturesInSinglePrecision)
{
    const SimulationMesh mesh = makeTetMesh(unitCorners, {{{0, 1, 2, 3}, anisotropic(1.0, 1.0, 1.0)}}, 1, {});
    // 10.1, 12.3 and 9.7 have no exact single-precision form, so a round trip through float
    // visibly changes them. The error 0.25 set below is exact in both precisions and says nothing
    // about how errors are stored.
    Result result(1, 3600.0, {10.1, 12.3, 9.7, 1e-9}, false);
    result.init(mesh.positions, mesh.triangles, mesh.volumes);
    result.errors = {0.25};
    Result loaded;
    // Initialised before the load, so that anything derived here must be gone afterwards: derived
    // arrays do not belong to the temperatures just read.
    loaded.init(mesh.positions, mesh.triangles, mesh.volumes);
    loadRecord(saveRecord(result), loaded);
    EXPECT_EQ(loaded.degree, 1);
    EXPECT_EQ(loaded.time, 3600.0);
    ASSERT_EQ(loaded.temperatures.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(loaded.temperatures[k], static_cast<double>(static_cast<float>(result.temperatures[k])));
    EXPECT_EQ(loaded.errors, result.errors);
    EXPECT_FALSE(loaded.flowsReady() || loaded.coefficientsReady());
    EXPECT_TRUE(loaded.coefficients.empty() && loaded.corner_flows.empty());
    loaded.initCoefficients(mesh.positions, mesh.triangles, mesh.volumes);
    // Point (1, 0, 0) is corner 1, so the sample is the stored 12.3. Between 8 and 16 a float is
    // off by at most about 4.8e-7, within the 1e-6 allowed.
    EXPECT_NEAR(loaded.sampleTemperature(0, V3(0, 0, 0), V3(1, 0, 0)), 12.3, 1e-6);
}

// A result archive of class version 1: the members of today's version and the
// coefficients' offset after them (a vec3 record: its tracking byte, its
// version and three doubles).
std::string versionOneArchive(const Result& result, const V3& offset)
{
    std::string bytes = withTopVersion(saveRecord(result), 1, 2);
    // The appended record is 1 + 4 + 3 · 8 = 29 bytes, written in the machine's own byte order. It
    // must come last, behind the members both versions share.
    bytes.push_back('\0');
    const std::uint32_t version = 0;
    bytes.append(reinterpret_cast<const char*>(&version), 4);
    for (const double v : {offset.x, offset.y, offset.z})
        bytes.append(reinterpret_cast<const char*>(&v), 8);
    return bytes;
}

TEST_F(SimulationResult3DTest, ArchiveVersions)
{
    // Two temperatures are enough although the order is 2, since loading involves no mesh and does
    // not compare the count with one.
    const Result stored(2, 60.0, {1.5, 2.5}, false);
    Result loaded;
    EXPECT_EQ(loadError(versionOneArchive(stored, V3(1, 2, 3)), loaded), "");
    EXPECT_EQ(loaded.degree, 2);
    EXPECT_EQ(loaded.temperatures, (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(loaded.time, 60.0);

    const std::string current = saveRecord(stored);
    // The same target takes both refused loads. Its own time, degree and temperatures must
    // survive, so a record has to be checked before anything is assigned.
    Result target(1, 7.0, {3.0}, false);
    EXPECT_EQ(loadError(withTopVersion(current, 3, 2), target), "Obsolete software");
    EXPECT_EQ(target.time, 7.0);

    // Saving accepts order 3 and loading refuses it, with a message different from that for a
    // version that is too new.
    Result cubic(3, 0.0, {1.0}, false);
    EXPECT_EQ(loadError(saveRecord(cubic), target), "Unsupported file format");
    EXPECT_EQ(target.degree, 1);
    EXPECT_EQ(target.temperatures, std::vector<double>{3.0});
}

} // namespace
