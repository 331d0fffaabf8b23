// The simulation result: linear and quadratic polynomials per triangle, middle-node numbering, flows,
// isotherm crossings and the minimal form. Expected values are hand computations of the polynomials
// (plane through three points, quadratic fields reproduced exactly by 6-node interpolation).

#include "SimulationMeshFixtures.h"
#include "SimulationResultInst.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/MiddleNodes.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/PolynomialCoefficients.h"
#include "torviIPP.h"

#include "../ci/support/PinnedThread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <utility>

namespace simulation_result_test
{
using namespace simulation_mesh_fixtures;
using Graph = simulation_mesh_fixtures::Graph;
using Mesh = simulation_mesh_fixtures::Mesh;
using Vec = simulation_mesh_fixtures::Vec;
using Material = simulation_mesh_fixtures::Material;
using Result = hc::SimulationResult<double>;

// The largest finite double marks a node that has no temperature; init turns such an entry into 0,
// as the tests below check.
constexpr double kMarker = 1.7976931348623157e308;

// A failed load that throws a C string counts as "not available", so callers can skip or carry on.
// An exception of another type still passes through.
bool loadMathLibrary()
{
    try
    {
        return torviIPPLoad();
    }
    catch (const char*)
    {
        return false;
    }
}

// All six terms have different nonzero factors, so swapped or lost coefficients show up. The
// expected arrays below repeat these factors in the order 1, x, y, x², xy, y² and must change
// together with this formula.
double field(const Vec& p)
{
    return 1.0 + 2.0 * p.x - 3.0 * p.y + 0.5 * p.x * p.x + 4.0 * p.x * p.y - 1.5 * p.y * p.y;
}

// The temperatures a quadratic step hands over: mesh nodes, then middle nodes in creation order.
std::vector<double> quadraticTemperatures(const Mesh& mesh, bool skip, std::vector<Vec>* pointsOut = nullptr)
{
    // The list starts with the mesh nodes so that middle nodes are appended behind them; a node's
    // number is then also the index of its temperature.
    std::vector<Vec> points = mesh.getPositions();
    std::vector<int> nodeMap;
    hc::MiddleNodeEdgeMap edges;
    std::vector<std::vector<unsigned>> extra;
    hc::generateMiddleNodes(2, mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), nodeMap, edges,
                            points, extra, skip);
    // The pass over the whole mesh may leave the outer list shorter than the number of triangles,
    // and the loop below indexes it by triangle id.
    extra.resize(mesh.getTriangles().size());
    // Only triangles with an empty list are visited, since a second call for the same triangle
    // would append its nodes again. The shared edge map makes an edge that already has a middle
    // node keep its number.
    for (const auto& t : mesh.getTriangles())
        if (extra[t.id].empty())
            hc::generateMiddleNodes(2, mesh.getPositions(), t, nodeMap, edges, points, extra);
    // Sampled only now, when both passes have finished adding points, so there is exactly one
    // value per point.
    std::vector<double> temperatures;
    for (const Vec& p : points)
        temperatures.push_back(field(p));
    if (pointsOut != nullptr)
        *pointsOut = points;
    return temperatures;
}

hc::SimulationDataCycle cycleOf(const Material& m, std::vector<unsigned> triangles)
{
    hc::SimulationDataCycle c;
    c.material() = m;
    c.triangle_indices = std::move(triangles);
    return c;
}

// The plane through 10, 20 and 30 at the three nodes is T = 10 + 10x + 20y, from which all numbers
// below follow.
TEST(SimulationResultTest, OneLinearTriangle)
{
    const std::vector<Vec> nodes{Vec(0, 0), Vec(1, 0), Vec(0, 1)};
    hc::SimulationDataTriangle<double> t;
    t.index_0 = 0;
    t.index_1 = 1;
    t.index_2 = 2;
    Material m;
    m.m_bIsotropic = false;
    // The first two values scale the x and y parts of the gradient separately; their being
    // different shows up a mix-up of the axes.
    m.m_conductivity = {0.5, 2.0, 1.0};
    const std::vector<hc::SimulationDataCycle> cycles{cycleOf(m, {0})};

    Result r(1, 0.0, {10, 20, 30}, false);
    // This computes the polynomials alone. Sampling needs the full init further down and gives 0
    // until then.
    r.initCoefficients(nodes, {t}, cycles, {});
    EXPECT_NEAR(r.getCoefficientsOffset().x, 1.0 / 3.0, 1e-15);
    EXPECT_NEAR(r.getCoefficientsOffset().y, 1.0 / 3.0, 1e-15);
    ASSERT_EQ(r.coefficients.size(), 3u);
    // The polynomial is taken relative to the offset, so its constant term is the temperature
    // there: 10 + 10/3 + 20/3 = 20. The two slopes are unaffected by the shift.
    EXPECT_NEAR(r.coefficients[0], 20.0, 1e-12);
    EXPECT_NEAR(r.coefficients[1], 10.0, 1e-12);
    EXPECT_NEAR(r.coefficients[2], 20.0, 1e-12);
    EXPECT_EQ(r.sampleTemperature(0, Vec(1.0 / 3, 1.0 / 3)), 0.0) << "not sampled before init";

    r.init(nodes, {t}, cycles, {});
    EXPECT_NEAR(r.sampleTemperature(0, Vec(1.0 / 3, 1.0 / 3)), 20.0, 1e-12);
    EXPECT_NEAR(r.sampleTemperature(0, Vec(1, 0)), 20.0, 1e-12);
    ASSERT_EQ(r.getFlows().size(), 3u);
    // The gradient (10, 20) is constant over a linear triangle, so the flow is the same at all
    // three entries: 10 * 0.5 = 5 and 20 * 2 = 40, with the sign of the gradient.
    for (const Vec& flow : r.getFlows())
    {
        EXPECT_NEAR(flow.x, 10 * 0.5, 1e-12);
        EXPECT_NEAR(flow.y, 20 * 2.0, 1e-12);
    }
    // 15 does lie between the ends of edge 0 (10 and 20), yet no point is returned, because the
    // search works on quadratic results only.
    Vec point;
    for (int edge = 0; edge < 3; ++edge)
        EXPECT_FALSE(r.getSegmentPointWithTemperature(nodes, t, 15.0, edge, point)) << "a linear result";
}

// Covers both ways a temperature can be lacking: the marker at node 1 and a list too short to
// reach node 2.
TEST(SimulationResultTest, UnknownVertexBecomesZero)
{
    const std::vector<Vec> nodes{Vec(0, 0), Vec(1, 0), Vec(0, 1)};
    hc::SimulationDataTriangle<double> t;
    t.index_0 = 0;
    t.index_1 = 1;
    t.index_2 = 2;
    Result r(1, 0.0, {10, kMarker}, false); // node 2 has no temperature at all
    r.init(nodes, {t}, {cycleOf(Material(), {0})}, {});
    // init writes the zeros back into the list and lengthens it to one entry per node, so the
    // plane becomes T = 10 - 10x - 10y.
    EXPECT_EQ(r.temperatures, (std::vector<double>{10, 0, 0}));
    EXPECT_NEAR(r.sampleTemperature(0, Vec(1, 0)), 0.0, 1e-12);
    EXPECT_NEAR(r.sampleTemperature(0, Vec(0, 0)), 10.0, 1e-12);
}

TEST(SimulationResultTest, QuadraticFieldComesBackExactly)
{
    // The pass without the library has to come first, as nothing in this test unloads it again.
    // The load is not even tried in that pass, and a skip in the second one comes after the first
    // has made its checks.
    for (const bool library : {false, true})
    {
        SCOPED_TRACE(library ? "math library" : "elimination here");
        if (library && !loadMathLibrary())
            GTEST_SKIP() << "the math library is not available";
        auto graph = newGraph();
        region(*graph, rect(0, 0, 1, 1), material(Material::Standard));
        region(*graph, rect(1, 0, 2, 1), material(Material::Standard));
        // The extra vertex (1, 1) on the straight lower side meets the corner shared by the two
        // squares, so the regions join node to node.
        region(*graph, {Vec(0, 1), Vec(1, 1), Vec(2, 1), Vec(1, 2.5)}, material(Material::Standard));
        const Mesh mesh = build(graph);

        std::vector<Vec> points;
        Result r(2, 0.0, quadraticTemperatures(mesh, false, &points), false);
        r.init(mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), {});
        // One middle node per distinct edge.
        std::set<std::pair<unsigned, unsigned>> edges;
        // Ordering the two ends makes an edge the same pair from either of its triangles. minmax
        // returns references, so the pair is stored within the same statement.
        for (const auto& t : mesh.getTriangles())
            for (int k = 0; k < 3; ++k)
                edges.insert(std::minmax(t.corner(k), t.corner((k + 1) % 3)));
        EXPECT_EQ(r.temperatures.size(), mesh.getPositions().size() + edges.size());
        for (const auto& t : mesh.getTriangles())
        {
            const Vec a = mesh.getPositions()[t.index_0], b = mesh.getPositions()[t.index_1],
                      c = mesh.getPositions()[t.index_2];
            // The pairs are the weights of b and c, and a gets the rest. Each pair sums to less
            // than 1, so the points lie inside the triangle and away from the six nodes used for
            // the fit.
            for (const auto& w :
                 {std::make_tuple(1.0 / 3, 1.0 / 3), std::make_tuple(0.6, 0.1), std::make_tuple(0.05, 0.9)})
            {
                const Vec p = a + (b - a) * std::get<0>(w) + (c - a) * std::get<1>(w);
                EXPECT_NEAR(r.sampleTemperature(t.id, p), field(p), 1e-10) << "triangle " << t.id;
            }
            ASSERT_EQ(r.getTrianglesExtraNodes()[t.id].size(), 3u);
            // Middle node of edge k lies halfway along it.
            for (int k = 0; k < 3; ++k)
            {
                // The sum does not depend on the order of the ends, so a shared edge compares
                // equal whichever triangle created its node.
                const Vec mid =
                    (mesh.getPositions()[t.corner(k)] + mesh.getPositions()[t.corner((k + 1) % 3)]) * 0.5;
                const Vec stored = points[r.getTrianglesExtraNodes()[t.id][static_cast<std::size_t>(k)]];
                EXPECT_EQ(stored, mid);
            }
        }
    }
}

TEST(SimulationResultTest, SingularGroupsGetZerosOthersAreSolved)
{
    for (const bool library : {false, true})
    {
        SCOPED_TRACE(library ? "math library" : "elimination here");
        if (library && !loadMathLibrary())
            GTEST_SKIP() << "the math library is not available";
        // Six-node order: the three corners, then the middles of edges 0-1, 1-2 and 2-0.
        const std::vector<Vec> points{Vec(0, 0),   Vec(1, 0),     Vec(0, 1),
                                      Vec(0.5, 0), Vec(0.5, 0.5), Vec(0, 0.5)};
        std::vector<double> values;
        for (const Vec& p : points)
            values.push_back(field(p));
        // Three groups of six. The second repeats nodes 0, 1 and 3, which all lie on y = 0, so its
        // equations have no unique solution; the third shows that the groups after it are still
        // solved.
        const std::vector<unsigned> indices{0, 1, 2, 3, 4, 5, 0, 1, 3, 0, 1, 3, 0, 1, 2, 3, 4, 5};
        // Filled with -1 so that an entry the solver leaves untouched cannot pass for a written
        // zero.
        std::vector<double> out(18, -1.0);
        // With a zero shift the results are the factors of field itself.
        sim::fem::computeQuadraticCoefficientsBatched(points, values, indices, out.data(), Vec(0, 0));
        const double expected[6] = {1.0, 2.0, -3.0, 0.5, 4.0, -1.5};
        for (int k = 0; k < 6; ++k)
        {
            EXPECT_NEAR(out[static_cast<std::size_t>(k)], expected[k], 1e-12);
            EXPECT_EQ(out[6 + static_cast<std::size_t>(k)], 0.0);
            EXPECT_NEAR(out[12 + static_cast<std::size_t>(k)], expected[k], 1e-12);
        }
    }
}

// More groups than one batch of the math library, on one processor: each
// batch is solved in the participant's buffers of one batch (a single worker
// was once handed every group at once, which overran them).
TEST(SimulationResultTest, ManyGroupsOnOneProcessorAreSolvedBatchByBatch)
{
    if (!loadMathLibrary())
        GTEST_SKIP() << "the math library is not available";
    const std::vector<Vec> points{Vec(0, 0), Vec(1, 0), Vec(0, 1), Vec(0.5, 0), Vec(0.5, 0.5), Vec(0, 0.5)};
    std::vector<double> values;
    for (const Vec& p : points)
        values.push_back(field(p));
    const std::size_t groups = 3000;
    std::vector<unsigned> indices;
    // All groups use the same six nodes, so one expected array serves for every group, and a group
    // solved wrongly or left out stands out by its number.
    for (std::size_t g = 0; g < groups; ++g)
        for (unsigned k = 0; k < 6; ++k)
            indices.push_back(k);
    std::vector<double> out(6 * groups, -1.0);
    {
        // The block ends the life of the pin before the checks. Without a working pin the solve
        // could be spread over several workers and would not test the case at hand, hence the
        // assertion.
        const ci::test::PinnedThread pinned(1);
        ASSERT_TRUE(pinned.ok()) << "the test could not restrict its own thread to one CPU";
        sim::fem::computeQuadraticCoefficientsBatched(points, values, indices, out.data(), Vec(0, 0));
    }
    const double expected[6] = {1.0, 2.0, -3.0, 0.5, 4.0, -1.5};
    // The assertion stops at the first wrong group instead of reporting thousands of them.
    for (std::size_t g = 0; g < groups; ++g)
        for (std::size_t k = 0; k < 6; ++k)
            ASSERT_NEAR(out[6 * g + k], expected[k], 1e-12) << "group " << g;
}

// Two unit squares share the edge x = 1, and each is split into two triangles.
TEST(SimulationResultTest, SkipFlagNumbersCavityMiddleNodesLast)
{
    auto graph = newGraph();
    Graph::Cycle* solid = region(*graph, rect(0, 0, 1, 1), material(Material::Standard));
    Graph::Cycle* cavity = region(*graph, rect(1, 0, 2, 1), radiationOnlyCavity());
    const Mesh mesh = build(graph);
    const auto nodes = static_cast<unsigned>(mesh.getPositions().size());

    // The helper and the result must get the same flag; otherwise the temperatures would be listed
    // in another order than the middle nodes.
    Result r(2, 0.0, quadraticTemperatures(mesh, true), true);
    r.init(mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), {});
    const auto& extra = r.getTrianglesExtraNodes();
    unsigned solidMax = 0;
    std::set<unsigned> solidNodes;
    for (const unsigned t : mesh.getCycles()[static_cast<std::size_t>(solid->getID())].triangle_indices)
        for (const unsigned n : extra[t])
        {
            solidMax = std::max(solidMax, n);
            solidNodes.insert(n);
        }
    EXPECT_EQ(solidNodes.size(), 5u); // 4 outer edges and the diagonal
    EXPECT_EQ(*solidNodes.begin(), nodes) << "the solid's middle nodes come first";
    int sharedEdges = 0;
    // The two cavity triangles are visited with six entries in total. The cavity's diagonal
    // appears twice, but the shared edge belongs to only one of them and so is counted once.
    for (const unsigned t : mesh.getCycles()[static_cast<std::size_t>(cavity->getID())].triangle_indices)
        for (const unsigned n : extra[t])
        {
            if (solidNodes.count(n) != 0)
                ++sharedEdges;
            else
                EXPECT_GT(n, solidMax);
        }
    EXPECT_EQ(sharedEdges, 1) << "the shared edge keeps the solid's number";
    // Without the flag the cavity (numbered first) takes the first numbers.
    Result plain(2, 0.0, quadraticTemperatures(mesh, false), false);
    plain.initCoefficients(mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), {});
    EXPECT_EQ(plain.getTrianglesExtraNodes()[0][0], nodes);
}

// Triangle a has the edges 0-1, 1-2 and 2-0, and triangle b has 2-1, 1-3 and 3-2.
TEST(SimulationResultTest, MiddleNodeNumbersAndPlaces)
{
    hc::SimulationDataTriangle<double> a, b;
    a.index_0 = 0, a.index_1 = 1, a.index_2 = 2, a.id = 0;
    b.index_0 = 2, b.index_1 = 1, b.index_2 = 3, b.id = 1;
    hc::MiddleNodeEdgeMap edges;
    std::vector<std::vector<unsigned>> extra;
    // The return value is the number of newly created nodes, which the caller adds to the next
    // free number: 10 + 3 = 13 for b, then 13 + 2 = 15.
    EXPECT_EQ(hc::generateMiddleNodesIndices(2, a, edges, 10, extra), 3u);
    EXPECT_EQ(extra[0], (std::vector<unsigned>{10, 11, 12}));
    EXPECT_EQ(hc::generateMiddleNodesIndices(2, b, edges, 13, extra), 2u) << "edge 1-2 is found reversed";
    EXPECT_EQ(extra[1], (std::vector<unsigned>{11, 13, 14}));
    EXPECT_EQ(hc::generateMiddleNodesIndices(2, a, edges, 15, extra), 0u) << "every edge known";
    // Known edges create no numbers, but their existing ones are appended once more, which gives 3
    // + 3 entries. A triangle must therefore be passed only once to keep a list of three.
    EXPECT_EQ(extra[0].size(), 6u);
    EXPECT_EQ(hc::generateMiddleNodesIndices(1, a, edges, 15, extra), 0u);

    // With a node map, a node without a point (-1) takes its position from the mesh nodes.
    const std::vector<Vec> nodes{Vec(0, 0), Vec(2, 0), Vec(0, 2)};
    // These points are deliberately far from the mesh nodes, so each result reveals which list it
    // came from.
    std::vector<Vec> points{Vec(10, 10), Vec(12, 10)};
    std::vector<int> nodeMap{0, 1, -1};
    hc::MiddleNodeEdgeMap fresh;
    std::vector<std::vector<unsigned>> lists;
    hc::generateMiddleNodes(2, nodes, a, nodeMap, fresh, points, lists);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[2], Vec(11, 10)) << "both ends mapped: from the point list";
    // Both ends are read from the mesh nodes once one is unmapped: (2, 0) and (0, 2) give (1, 1).
    // Mixing in the mapped point (12, 10) would give (6, 6).
    EXPECT_EQ(points[3], Vec(1, 1)) << "an unmapped end: from the mesh nodes";
    EXPECT_EQ(points[4], Vec(0, 1));
    // Each new middle node adds an entry to the map that holds its index in the point list; the -1
    // of the unmapped node stays.
    EXPECT_EQ(nodeMap, (std::vector<int>{0, 1, -1, 2, 3, 4}));
    EXPECT_EQ(lists[0], (std::vector<unsigned>{2, 3, 4}));
}

TEST(SimulationResultTest, CrossingsTakeThePlusRootAndNeedACurvedEdge)
{
    const std::vector<Vec> nodes{Vec(0, 0), Vec(1, 0), Vec(0, 1)};
    hc::SimulationDataTriangle<double> t;
    t.index_0 = 0;
    t.index_1 = 1;
    t.index_2 = 2;
    // T = (x - 0.5)²: along edge 0 it equals 0.04 at x = 0.3 and x = 0.7; along edge 2 (x = 0) it is
    // constant, along edge 1 it varies.
    Result r(2, 0.0, {}, false);
    const auto f = [](const Vec& p) { return (p.x - 0.5) * (p.x - 0.5); };
    // Given in six-node order, corners before middles: 0.25, 0.25, 0.25, 0, 0, 0.25.
    r.temperatures = {f(nodes[0]),    f(nodes[1]),      f(nodes[2]),
                      f(Vec(0.5, 0)), f(Vec(0.5, 0.5)), f(Vec(0, 0.5))};
    r.init(nodes, {t}, {cycleOf(Material(), {0})}, {});
    Vec p;
    ASSERT_TRUE(r.getSegmentPointWithTemperature(nodes, t, 0.04, 0, p));
    EXPECT_NEAR(p.x, 0.7, 1e-12);
    EXPECT_NEAR(p.y, 0.0, 1e-12);
    // The whole edge has the temperature asked for, 0.25, and still yields no point: without a
    // quadratic term there is no root to take.
    EXPECT_FALSE(r.getSegmentPointWithTemperature(nodes, t, 0.25, 2, p))
        << "linear (constant) along the edge";
    // With s running from (1, 0) to (0, 1), x = 1 - s, so the roots are s = 0.25 and s = 0.75. The
    // plus root 0.75 gives the point (0.25, 0.75).
    ASSERT_TRUE(r.getSegmentPointWithTemperature(nodes, t, 0.0625, 1, p));
    EXPECT_NEAR(p.x, 0.25, 1e-12); // (x - 0.5)² = 1/16 on the edge from (1, 0) to (0, 1): x = 0.25 or 0.75
    EXPECT_NEAR(p.y, 0.75, 1e-12);
    // The equation has real roots, 0.5 ± √5, but both lie outside the edge, where x runs from 0 to
    // 1.
    EXPECT_FALSE(r.getSegmentPointWithTemperature(nodes, t, 5.0, 0, p)) << "never reached";
}

TEST(SimulationResultTest, FlatMiddleNodeListsHoldThreePerTriangle)
{
    hc::TriangleMiddleNodes lists;
    // Triangles 0 and 1 come into being with empty lists, as only the highest index is named.
    EXPECT_TRUE(lists.append(2, 7)) << "grows to hold triangle 2";
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_TRUE(lists[0].empty());
    EXPECT_TRUE(lists.append(2, 8));
    EXPECT_TRUE(lists.append(2, 9));
    EXPECT_FALSE(lists.append(2, 10)) << "a triangle has three edges";
    EXPECT_EQ(lists.toLists(), (std::vector<std::vector<unsigned>>{{}, {}, {7, 8, 9}}));

    hc::TriangleMiddleNodes reread;
    ASSERT_TRUE(reread.assignLists(lists.toLists()));
    EXPECT_EQ(reread, lists);
    // The second list has four entries; it makes the whole call fail, although the first list
    // alone would fit.
    EXPECT_FALSE(reread.assignLists({{1}, {1, 2, 3, 4}}));
    EXPECT_EQ(reread, lists) << "a refused list of lists changes nothing";
}

// init numbers the middle nodes as the quadratic step does (whole-mesh pass, then the triangles left
// without nodes) and gives every triangle the coefficients that solving its six nodes alone gives, bit
// for bit; the nodes without a temperature become 0.
TEST(SimulationResultTest, InitMatchesTheStepNumberingAndTheFitOfEachTriangle)
{
    // No skip here: the result and the reference call the same solver, so the comparison holds
    // with the library or without it.
    const bool library = loadMathLibrary();
    auto graph = newGraph();
    region(*graph, rect(0, 0, 1, 1), material(Material::Standard));
    region(*graph, rect(1, 0, 2, 1), radiationOnlyCavity());
    region(*graph, {Vec(0, 1), Vec(1, 1), Vec(2, 1), Vec(1, 2.5)}, material(Material::Standard));
    const Mesh mesh = build(graph);
    for (const bool skip : {false, true})
    {
        SCOPED_TRACE(skip ? "cavity numbered last" : "triangle order");
        std::vector<Vec> points;
        std::vector<double> temperatures = quadraticTemperatures(mesh, skip, &points);
        // One node gets the marker and another loses its entry, while points keeps the full count
        // to compare with later.
        temperatures[1] = kMarker;
        temperatures.pop_back(); // the last middle node has no temperature at all
        Result r(2, 0.0, temperatures, skip);
        r.init(mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), {});

        // The reference numbering is built from scratch with fresh maps, so nothing is taken over
        // from the result under test.
        std::vector<int> nodeMap;
        hc::MiddleNodeEdgeMap edges;
        std::vector<Vec> stepPoints = mesh.getPositions();
        std::vector<std::vector<unsigned>> stepLists;
        hc::generateMiddleNodes(2, mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), nodeMap, edges,
                                stepPoints, stepLists, skip);
        stepLists.resize(mesh.getTriangles().size());
        for (const auto& t : mesh.getTriangles())
            if (stepLists[t.id].empty())
                hc::generateMiddleNodes(2, mesh.getPositions(), t, nodeMap, edges, stepPoints, stepLists);
        EXPECT_EQ(r.getTrianglesExtraNodes().toLists(), stepLists);
        ASSERT_EQ(r.temperatures.size(), points.size());
        EXPECT_EQ(r.temperatures[1], 0.0);
        EXPECT_EQ(r.temperatures.back(), 0.0);

        // Six numbers per triangle, corners then middle nodes, in mesh order; the coefficients of
        // the result are laid out in the same sequence.
        std::vector<unsigned> groups;
        for (const auto& t : mesh.getTriangles())
        {
            groups.insert(groups.end(), {t.index_0, t.index_1, t.index_2});
            groups.insert(groups.end(), stepLists[t.id].begin(), stepLists[t.id].end());
        }
        std::vector<double> expected(r.coefficients.size(), -1.0);
        const Vec offset = r.getCoefficientsOffset();
        // The solver's last argument is added to the points, while the result reports the offset
        // that is subtracted, hence the minus signs. The temperatures are read after init, so the
        // replaced zeros enter the reference too.
        sim::fem::computeQuadraticCoefficientsBatched(stepPoints, r.temperatures, groups, expected.data(),
                                                      Vec(-offset.x, -offset.y));
        // Compared without a tolerance, so both sides need the same points, shift and order of
        // operations.
        EXPECT_EQ(r.coefficients, expected) << (library ? "math library" : "elimination here");
    }
}

// The minimal form keeps temperatures, coefficients and time, and drops what init can derive
// again.
TEST(SimulationResultTest, MakeMinimalThenInitRebuildsDerivativesOnly)
{
    const std::vector<Vec> nodes{Vec(0, 0), Vec(1, 0), Vec(0, 1)};
    hc::SimulationDataTriangle<double> t;
    t.index_0 = 0;
    t.index_1 = 1;
    t.index_2 = 2;
    const std::vector<hc::SimulationDataCycle> cycles{cycleOf(Material(), {0})};
    Result r(1, 3600.0, {10, 20, 30}, false);
    r.errors = {0.5};
    r.init(nodes, {t}, cycles, {});
    // The true slope in x is 10, so a recomputation would be noticed.
    r.coefficients[1] = 100.0; // a mark: init must not recompute the coefficients
    r.makeMinimal();
    EXPECT_FALSE(r.initialized);
    EXPECT_TRUE(r.coefficients_initialized);
    EXPECT_TRUE(r.errors.empty());
    EXPECT_TRUE(r.getFlows().empty());
    EXPECT_TRUE(r.dx_coefficients.empty());
    // The coefficients are still there, but sampling depends on the initialized flag and gives 0.
    EXPECT_EQ(r.sampleTemperature(0, Vec(0, 0)), 0.0);
    r.init(nodes, {t}, cycles, {});
    EXPECT_EQ(r.coefficients[1], 100.0);
    // A linear triangle has a single x derivative, the marked slope itself. The flow of 50 that
    // follows from it proves that the flows were rebuilt from the kept coefficients.
    EXPECT_EQ(r.dx_coefficients, std::vector<double>{100.0});
    EXPECT_NEAR(r.getFlows()[0].x, 100.0 * 0.5, 1e-12);
    EXPECT_EQ(r.time, 3600.0);

    // Unlike makeMinimal, this also drops the coefficients and their flag, so a later init would
    // have to start from new temperatures.
    r.clear();
    EXPECT_EQ(r.time, 0.0);
    EXPECT_TRUE(r.temperatures.empty());
    EXPECT_TRUE(r.coefficients.empty());
    EXPECT_FALSE(r.coefficients_initialized);
    EXPECT_EQ(r.degree, 1);
    // An empty result owns no list storage, so only the object itself is counted.
    EXPECT_EQ(Result().computeUsedMemory(), sizeof(Result));
}

} // namespace simulation_result_test
