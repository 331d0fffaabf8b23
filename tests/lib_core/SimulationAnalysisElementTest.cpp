// The element analysers of the 2D analysis: triangle and segment temperatures, the condensation scan
// and the flow through a segment. Results are set from known fields; expected values are hand
// computations of those fields.

#include "SimulationAnalysisFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace simulation_analysis_element_test
{
using namespace simulation_analysis_fixtures;
using Graph = simulation_analysis_fixtures::Graph;
using Mesh = simulation_analysis_fixtures::Mesh;
using Vec = simulation_analysis_fixtures::Vec;
using Material = simulation_analysis_fixtures::Material;
using Analysis = simulation_analysis_fixtures::Analysis;

// The largest finite double, which an untouched record holds in its minimum fields.
constexpr double kLargest = 1.7976931348623157e308;

// Without a solver the mesh has no boundary conditions, which is what the tests of plain
// temperatures and interior sides need.
boost::shared_ptr<Mesh> meshOf(const boost::shared_ptr<Graph>& graph, const boost::shared_ptr<Solver>& solver = {})
{
    return boost::make_shared<Mesh>(build(graph, Material::FlowHorizontal, Material::ConvectionRadiation, false, solver));
}

TEST(SimulationAnalysisElementTest, LinearTriangleTemperatures)
{
    auto graph = newGraph();
    region(*graph, {Vec(0, 0), Vec(1, 0), Vec(0, 1)}, material(Material::Standard));
    const auto mesh = meshOf(graph);
    // The corners get 10, 20 and 30. A linear field has its extremes at corners, and its mean is
    // the mean of the corners, 20.
    const auto result = linearResult(*mesh, [](const Vec& p) { return 10 + 10 * p.x + 20 * p.y; });
    // The analysis itself holds no results; the triangle method takes mesh and result as arguments
    // and needs nothing else from it.
    const Analysis analysis(Vec(1, 0));
    double min = 0, max = 0, average = 0;
    analysis.analyseTriangleT(0, *mesh, *result, min, max, average);
    EXPECT_DOUBLE_EQ(min, 10);
    EXPECT_DOUBLE_EQ(max, 30);
    EXPECT_DOUBLE_EQ(average, 20);
}

// T = c0 + c1·x + c2·y + c3·x² + c4·x·y + c5·y² on the triangle (0,0) (1,0) (0,1), offset (0, 0).
TEST(SimulationAnalysisElementTest, QuadraticTriangleExtremesAndSevenPointMean)
{
    struct Case
    {
        const char* name;
        double cx, cy; // T = (x − cx)² + (y − cy)² + 1
        double min;
        Vec minAt;
    };
    // In the second case the stationary point (0.5, 0) lies on an edge and does not count as
    // inside, so the corners decide: 1.25, 1.25 and 2.25. In the third they are 9, 6 and 6. On a
    // tie the first corner is reported.
    const Case cases[] = {
        {"minimum inside", 0.25, 0.25, 1.0, Vec(0.25, 0.25)},
        {"stationary point on an edge", 0.5, 0.0, 1.25, Vec(0, 0)},
        {"stationary point outside", 2.0, 2.0, 6.0, Vec(1, 0)},
    };
    const Vec p0(0, 0), p1(1, 0), p2(0, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto T = [&](const Vec& p) { return (p.x - c.cx) * (p.x - c.cx) + (p.y - c.cy) * (p.y - c.cy) + 1; };
        // The squares multiplied out: the constant is cx² + cy² + 1 and the linear terms are -2·cx
        // and -2·cy. For the centre (0.25, 0.25) this gives 1.125, -0.5, -0.5, 1, 0, 1.
        const double coefficients[6] = {c.cx * c.cx + c.cy * c.cy + 1, -2 * c.cx, -2 * c.cy, 1, 0, 1};
        // The derivatives are stored as constant, x factor and y factor. For the first case dT/dx
        // = -0.5 + 2x, which is zero at x = 0.25. They must match the coefficients, since the
        // stationary point is found from them.
        const double dx[3] = {coefficients[1], 2, 0};
        const double dy[3] = {coefficients[2], 0, 2};
        double min = 0, max = 0, average = 0;
        Vec minAt, maxAt;
        hc::analyseQuadraticTriangleT(T(p0), T(p1), T(p2), p0, p1, p2, coefficients, dx, dy, Vec(0, 0), min, minAt, max,
                                      maxAt, average);
        EXPECT_NEAR(min, c.min, 1e-12);
        EXPECT_NEAR(minAt.x, c.minAt.x, 1e-12);
        EXPECT_NEAR(minAt.y, c.minAt.y, 1e-12);
        // The field opens upwards in all directions, so its largest value on a triangle is at a
        // corner.
        EXPECT_DOUBLE_EQ(max, std::max({T(p0), T(p1), T(p2)}));
        const Vec g(1.0 / 3, 1.0 / 3);
        // Corners, centroid and the points halfway between them count equally. This is a sampled
        // mean, not the integral over the triangle, so an exact integral would not match it.
        const double seven =
            (T(p0) + T(p1) + T(p2) + T(g) + T((p0 + g) * 0.5) + T((p1 + g) * 0.5) + T((p2 + g) * 0.5)) / 7;
        EXPECT_NEAR(average, seven, 1e-12);
    }
}

TEST(SimulationAnalysisElementTest, SegmentMeansInBothOrders)
{
    auto graph = newGraph();
    region(*graph, rect(0, 0, 1, 0.5), material(Material::Standard));
    const auto mesh = meshOf(graph);
    // Along the bottom side the field is 2.25 at both ends and dips to 2 in the middle, which only
    // the quadratic result can see.
    const auto field = [](const Vec& p) { return (p.x - 0.5) * (p.x - 0.5) + p.y + 2; };
    const int s = segmentBetween(*mesh, Vec(0, 0), Vec(1, 0));
    // A missing segment is reported as -1, which would become a huge index in the casts below.
    ASSERT_GE(s, 0);

    const auto linear = analyse(mesh, linearResult(*mesh, field));
    const auto& r1 = linear->getSegmentAnalysis()[std::size_t(s)];
    // The linear result knows only the two ends, both 2.25, so the dip between them is lost.
    EXPECT_DOUBLE_EQ(r1.av_t, 2.25);
    EXPECT_EQ(r1.aux_t, r1.av_t);
    EXPECT_DOUBLE_EQ(r1.dimension, 1.0);

    const auto quadratic = analyse(mesh, quadraticResult(*mesh, field));
    const auto& r2 = quadratic->getSegmentAnalysis()[std::size_t(s)];
    // The integral of (x − 0.5)² over [0, 1] is 2 · 0.5³ / 3 = 1/12.
    EXPECT_NEAR(r2.av_t, 2 + 1.0 / 12, 1e-12) << "exact mean of (x − 0.5)² + 2 over [0, 1]";
    EXPECT_NEAR(r2.min_t, 2.0, 1e-12) << "interior minimum along the segment";
    EXPECT_NEAR(r2.min_t_position.x, 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(r2.max_t, 2.25);
    EXPECT_EQ(r2.aux_t, r2.av_t);
}

// A short boundary segment (0, 0)–(length, 0) with a temperature linear in x from t0 to t1.
const hc::PrimitiveAnalysis& scan(boost::shared_ptr<Analysis>& keep, double length, double t0, double t1, double dew,
                                  double mould, const Vec** startOut = nullptr)
{
    auto graph = newGraph();
    const Graph::Cycle* cycle = region(*graph, rect(0, 0, length, length), material(Material::Standard));
    // All four sides get boundary 0, which is the single entry of the solver made below.
    setBoundary(cycle, 0);
    BoundarySetting setting;
    setting.dew = dew;
    setting.mould = mould;
    const auto mesh = meshOf(graph, makeSolver({setting}));
    // The field depends on x only and reaches t1 at x = length, so the length must not be zero.
    keep = analyse(mesh, linearResult(*mesh, [&](const Vec& p) { return t0 + (t1 - t0) * p.x / length; }));
    const int s = segmentBetween(*mesh, Vec(0, 0), Vec(length, 0));
    EXPECT_GE(s, 0);
    (void)startOut;
    // The reference points into the analysis held by keep. It becomes invalid when the caller
    // releases keep or reuses it for another scan.
    return keep->getSegmentAnalysis()[std::size_t(s)];
}

TEST(SimulationAnalysisElementTest, CondensationClassification)
{
    struct Case
    {
        const char* name;
        double t0, t1, dew, mould;
        double dewLength, mouldLength;
        // A segment may run in either direction, so the test sorts the two factors before
        // comparing them.
        std::pair<double, double> factors; // sorted
    };
    const double L = 0.0004; // one piece
    // The factor is (mould − T) / (mould − dew), limited to 1. With thresholds 5 and 12, T = 10
    // gives 2/7, T = 11 gives 1/7 and T = 4 gives 1. Equal thresholds would divide by zero, so the
    // factor is 1 there. In the last case an end at exactly 12 leaves the piece uncritical,
    // although the other end is at 10.
    const Case cases[] = {
        {"below the dew threshold at one end", 10, 4, 5, 12, L, 0, {2.0 / 7, 1}},
        {"mould only", 10, 11, 5, 12, 0, L, {1.0 / 7, 2.0 / 7}},
        {"equal thresholds", 10, 11, 12, 12, L, 0, {1, 1}},
        {"one end at the mould threshold", 12, 10, 5, 12, 0, 0, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Declared before the reference r and inside the loop, so the analysis outlives the checks
        // on its record.
        boost::shared_ptr<Analysis> keep;
        const auto& r = scan(keep, L, c.t0, c.t1, c.dew, c.mould);
        EXPECT_NEAR(r.dew_length, c.dewLength, 1e-15);
        EXPECT_NEAR(r.mold_length, c.mouldLength, 1e-15);
        EXPECT_NEAR(r.condensation_length, c.dewLength + c.mouldLength, 1e-15);
        const bool critical = c.dewLength + c.mouldLength > 0;
        // Pieces, factors and regions are three lists with a common index, so their sizes must
        // agree, and an uncritical segment leaves all of them empty.
        ASSERT_EQ(r.condensation_segments.size(), critical ? 1u : 0u);
        ASSERT_EQ(r.condensation_factors.size(), r.condensation_segments.size());
        ASSERT_EQ(r.condensation_cycles.size(), r.condensation_segments.size());
        if (critical)
        {
            const auto f = r.condensation_factors[0];
            EXPECT_NEAR(std::min(f.first, f.second), c.factors.first, 1e-12);
            EXPECT_NEAR(std::max(f.first, f.second), c.factors.second, 1e-12);
            EXPECT_EQ(r.condensation_cycles[0], 0);
        }
    }
}

TEST(SimulationAnalysisElementTest, CondensationPiecesCountTheirOwnLength)
{
    boost::shared_ptr<Analysis> keep;
    // A constant 10 lies between the thresholds 5 and 12, so the whole length counts as mould. It
    // is scanned in pieces of 0.0005, 0.0005 and 0.0002.
    const auto& r = scan(keep, 0.0012, 10, 10, 5, 12);
    EXPECT_NEAR(r.mold_length, 0.0012, 1e-15) << "not 0.0015: the last piece is 0.0002 long";
    EXPECT_NEAR(r.condensation_length, 0.0012, 1e-15);
    EXPECT_EQ(r.dew_length, 0.0);
    ASSERT_EQ(r.condensation_segments.size(), 3u);
    const auto& last = r.condensation_segments.back();
    // The direction of the segment is not fixed, so the last piece may finish at either end.
    const bool endsAtEnd = (last.second == Vec(0.0012, 0) || last.second == Vec(0, 0));
    EXPECT_TRUE(endsAtEnd) << last.second.x;
    EXPECT_NEAR(std::fabs(last.second.x - last.first.x), 0.0002, 1e-15);
    EXPECT_EQ(keep->getGlobalAnalysis().condensation_segments.size(), 4u * 3u) << "four sides, three pieces each";
    // The global record and the record of the boundary both sum the four sides, 4 · 0.0012 =
    // 0.0048.
    EXPECT_NEAR(keep->getGlobalAnalysis().mold_length, 4 * 0.0012, 1e-14);
    EXPECT_NEAR(keep->getBoundaryAnalysis()[0].mold_length, 4 * 0.0012, 1e-14);
}

// Environment air at 20 °C, Rs 0.25, node temperatures 18 and 16 along the bottom side.
TEST(SimulationAnalysisElementTest, FilmFlowOfEnvironmentAir)
{
    for (const int order : {1, 2})
        for (const double imposed : {0.0, 2.0})
        {
            SCOPED_TRACE(order);
            SCOPED_TRACE(imposed);
            auto graph = newGraph();
            setBoundary(region(*graph, rect(0, 0, 1, 1), material(Material::Standard)), 0);
            BoundarySetting setting;
            setting.flow = imposed;
            const auto mesh = meshOf(graph, makeSolver({setting}));
            // The field is linear, so both orders have the same mean of 17 on the bottom side and
            // must give the same flow.
            const auto field = [](const Vec& p) { return 18 - 2 * p.x; };
            const auto analysis = analyse(mesh, order == 1 ? linearResult(*mesh, field) : quadraticResult(*mesh, field));
            const auto& r = analysis->getSegmentAnalysis()[std::size_t(segmentBetween(*mesh, Vec(0, 0), Vec(1, 0)))];
            // The flow through the film is (20 − 17) / 0.25 = 12 over a length of 1.
            EXPECT_NEAR(r.conductive_q, 12.0, 1e-9);
            // An imposed flow reduces the net value, here from 12 to 10, but leaves the conductive
            // part as it is.
            EXPECT_NEAR(r.q, 12.0 - imposed, 1e-9);
            EXPECT_NEAR(r.positive_q, 12.0 - imposed, 1e-9);
        }
}

// T = x across the shared side x = 1 of two squares.
TEST(SimulationAnalysisElementTest, InteriorAndCavitySideWeights)
{
    struct Case
    {
        const char* name;
        Material right;
        double avFlow, q;
    };
    Material solid = material(Material::Standard);
    solid.m_conductivity = ci::math::vec3<double>(1, 1, 1);
    Material dense = solid;
    dense.m_conductivity = ci::math::vec3<double>(3, 3, 3);
    Material cavity = material(Material::Cavity);
    cavity.m_conductivity = ci::math::vec3<double>(2, 2, 2);
    // For the two solids the mean is (1 · 0.5 − 3 · 0.5) / 1 = -1, weighted by area, while q adds
    // up both sides, 1 − 3 = -2. Next to a cavity only one side counts, so both values are -2.
    const Case cases[] = {
        // Both triangles at the side: into the left one +1, into the right one −3, each of area 0.5.
        {"two solids", dense, -1.0, -2.0},
        // Only the cavity side: −2 into the cavity.
        {"solid and cavity", cavity, -2.0, -2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto graph = newGraph();
        region(*graph, rect(0, 0, 1, 1), solid);
        region(*graph, rect(1, 0, 2, 1), c.right);
        const auto mesh = meshOf(graph);
        for (const int order : {1, 2})
        {
            SCOPED_TRACE(order);
            const auto field = [](const Vec& p) { return p.x; };
            const auto analysis =
                analyse(mesh, order == 1 ? linearResult(*mesh, field) : quadraticResult(*mesh, field));
            const auto& r = analysis->getSegmentAnalysis()[std::size_t(segmentBetween(*mesh, Vec(1, 0), Vec(1, 1)))];
            // The table holds for linear results, and for the cavity in both orders. Two solids in
            // quadratic order are integrated differently and have their own expectation below.
            if (order == 1 || c.right.m_type == Material::Cavity)
            {
                EXPECT_NEAR(r.av_flow, c.avFlow, 1e-9);
                EXPECT_NEAR(r.q, c.q, 1e-9);
            }
            else
            {
                // In quadratic order the flow is integrated with the conductivity of the region that
                // analyses the segment (the left one): +1 and −1.
                EXPECT_NEAR(r.q, 0.0, 1e-9);
            }
        }
    }
}

TEST(SimulationAnalysisElementTest, TransparentSideAddsNothing)
{
    auto graph = newGraph();
    setBoundary(region(*graph, rect(0, 0, 1, 1), material(Material::Standard)), 0);
    const auto mesh = meshOf(graph, makeSolver({BoundarySetting{}}));
    const auto result = linearResult(*mesh, [](const Vec& p) { return 18 - 2 * p.x; });
    const auto analysis = analyse(mesh, result);
    // A fresh record is passed straight to the flow method, so each value checked below is either
    // initial or written by this one call.
    hc::PrimitiveAnalysis r;
    const int s = segmentBetween(*mesh, Vec(0, 0), Vec(1, 0));
    // The field has a slope and the side has a boundary condition, so a solid would produce a flow
    // here. Only the transparent material suppresses it.
    analysis->analyseSegmentFlow(material(Material::Transparent), mesh->getSegments()[std::size_t(s)], *mesh, *result,
                                 nullptr, r);
    EXPECT_EQ(r.q, 0.0);
    EXPECT_EQ(r.conductive_q, 0.0);
    EXPECT_EQ(r.positive_q, 0.0);
    EXPECT_EQ(r.min_flow, kLargest);
    EXPECT_EQ(r.av_flow, 0.0) << "no weight: no division by zero";
    EXPECT_FALSE(std::isnan(r.v_av_flow.x));
}

TEST(SimulationAnalysisElementTest, RegionsBeforeAnyResultAndWithoutTriangles)
{
    auto graph = newGraph();
    region(*graph, rect(0, 0, 1, 1), material(Material::Standard));
    const auto mesh = meshOf(graph);
    // Before any result the region methods answer with fixed temperatures 5, 15 and 10 and with
    // the direction given to the constructor.
    const Analysis first(Vec(0, 1));
    double min = 0, max = 0, average = 0;
    first.analyseCycleT(mesh->getCycles()[0], *mesh, min, max, average);
    EXPECT_EQ(min, 5);
    EXPECT_EQ(max, 15);
    EXPECT_EQ(average, 10);
    Vec direction;
    first.analyseCycleFlow(mesh->getCycles()[0], *mesh, direction);
    EXPECT_EQ(direction, Vec(0, 1));

    for (const int order : {1, 2})
    {
        Analysis later(Vec(0, 1));
        // Setting the order by hand switches off the fallback, so the region without triangles is
        // really evaluated.
        later.order = order;
        // The method must overwrite this value with zero. Leaving it alone, or dividing by a zero
        // area, would be noticed.
        direction = Vec(9, 9);
        later.analyseCycleFlow(hc::SimulationDataCycle(), *mesh, direction);
        EXPECT_EQ(direction, Vec(0, 0)) << order;
    }
    EXPECT_EQ(first.computeRadiativeRMS(), 0.0);
    EXPECT_EQ(first.getMaskedBoundaryAnalysis().size(), 0u);
}

} // namespace simulation_analysis_element_test
