// The analysis pass over a whole mesh, the flow correction, the hand-over of segment records to a
// refined mesh and the model checks.

#include "SimulationAnalysisFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace simulation_analysis_pass_test
{
using namespace simulation_analysis_fixtures;
using Graph = simulation_analysis_fixtures::Graph;
using Mesh = simulation_analysis_fixtures::Mesh;
using Vec = simulation_analysis_fixtures::Vec;
using Material = simulation_analysis_fixtures::Material;
using Analysis = simulation_analysis_fixtures::Analysis;

// The start value of the minimum fields; a record that still holds it has never been filled.
constexpr double kLargest = 1.7976931348623157e308;

// The solver is optional: without one no boundary records arise, and outer sides count as
// adiabatic unless their region is left out of the analysis.
boost::shared_ptr<Mesh> meshOf(const boost::shared_ptr<Graph>& graph, const boost::shared_ptr<Solver>& solver = {})
{
    return boost::make_shared<Mesh>(build(graph, Material::FlowHorizontal, Material::ConvectionRadiation, false, solver));
}

Material conducting(double k, Material::Type type = Material::Standard)
{
    Material m = material(type);
    m.m_conductivity = ci::math::vec3<double>(k, k, k);
    return m;
}

TEST(SimulationAnalysisPassTest, SegmentsBetweenAdiabaticAndFixedTemperatureRegionsAreNeverAnalysed)
{
    auto graph = newGraph();
    region(*graph, rect(0, 0, 1, 1), material(Material::Adiabatic));
    region(*graph, rect(1, 0, 2, 1), material(Material::FixedTemperature));
    const auto mesh = meshOf(graph);
    const auto analysis = analyse(mesh, linearResult(*mesh, [](const Vec& p) { return p.x; }));
    // Without this check the loop below would also pass for an analysis that never ran, since its
    // records would be just as empty.
    ASSERT_TRUE(analysis->inited());
    for (const auto& r : analysis->getSegmentAnalysis())
        EXPECT_EQ(r.min_t, kLargest);
    // The outer sides have no condition either, yet they add no length here, because both regions
    // are excluded.
    EXPECT_EQ(analysis->getAdiabaticAnalysis().dimension, 0.0);
}

TEST(SimulationAnalysisPassTest, OuterSegmentsWithoutConditionAreAdiabaticInnerOnesNowhere)
{
    auto graph = newGraph();
    region(*graph, rect(0, 0, 1, 1), conducting(1));
    region(*graph, rect(1, 0, 3, 1), conducting(2));
    const auto mesh = meshOf(graph);
    const auto analysis = analyse(mesh, linearResult(*mesh, [](const Vec& p) { return p.x; }));
    // The outline measures 2 · (3 + 1) = 8. Counting the shared side would give 9.
    EXPECT_NEAR(analysis->getAdiabaticAnalysis().dimension, 8.0, 1e-12) << "outer perimeter, not the shared side";
    EXPECT_EQ(analysis->getNumBoundaryAnalysis(), 0);
    // Area-weighted mean of T = x over [0, 3] × [0, 1].
    EXPECT_NEAR(analysis->getGlobalAnalysis().av_t, 1.5, 1e-12);
    // For regions and the whole model the dimension is an area. The mean above follows from it: (1
    // · 0.5 + 2 · 2) / 3 = 1.5.
    EXPECT_NEAR(analysis->getGlobalAnalysis().dimension, 3.0, 1e-12);
    EXPECT_EQ(analysis->getGlobalAnalysis().min_t, 0.0);
    EXPECT_EQ(analysis->getGlobalAnalysis().max_t, 3.0);
    const auto& regions = analysis->getCycleAnalysis();
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_NEAR(regions[1].dimension, 2.0, 1e-12);
    EXPECT_NEAR(regions[1].av_t, 2.0, 1e-12);
    // The vector is scaled to length 1, so the conductivity 2 of this region does not appear in
    // it. It points towards rising temperature.
    EXPECT_NEAR(regions[1].v_av_flow.x, 1.0, 1e-12) << "normalised direction";
    EXPECT_EQ(regions[1].min_t, 1.0);
    EXPECT_EQ(regions[1].max_t, 3.0);
}

TEST(SimulationAnalysisPassTest, MaskedBoundaryRecords)
{
    auto graph = newGraph();
    Material masked = conducting(1);
    // Boundary records are also kept per mask of the adjoining region. A single masked region
    // makes the masked part equal to the whole boundary.
    masked.m_uiMask = 3;
    setBoundary(region(*graph, rect(0, 0, 1, 1), masked), 0);
    const auto mesh = meshOf(graph, makeSolver({BoundarySetting{}}));
    const auto analysis = analyse(mesh, linearResult(*mesh, [](const Vec& p) { return 18 - 2 * p.x; }));
    ASSERT_EQ(analysis->getNumBoundaryAnalysis(), 1);
    std::vector<unsigned> masks;
    analysis->getMaskedBoundaryAnalysisMasks(0, masks);
    EXPECT_EQ(masks, std::vector<unsigned>{3});
    const auto& whole = analysis->getBoundaryAnalysis()[0];
    const auto& part = analysis->getMaskedBoundaryAnalysisBase(0, 3);
    // For a boundary the dimension is a length, here the four sides of the unit square.
    EXPECT_NEAR(whole.dimension, 4.0, 1e-12);
    EXPECT_EQ(part.dimension, whole.dimension);
    EXPECT_EQ(part.q, whole.q);
    // A mask that does not occur yields an untouched record instead of an error, so callers can
    // recognise it by its minimum.
    EXPECT_EQ(analysis->getMaskedBoundaryAnalysisBase(0, 5).min_t, kLargest);
    EXPECT_NEAR(analysis->getGlobalAnalysis().q, whole.q, 1e-12);
    // Each side: (20 − mean) / 0.25; means 17, 16, 17, 18.
    EXPECT_NEAR(whole.q, (3 + 4 + 3 + 2) / 0.25, 1e-9);
}

TEST(SimulationAnalysisPassTest, CancellingFlowVectorsGiveNoGlobalFlow)
{
    auto graph = newGraph();
    region(*graph, rect(0, 0, 1, 1), conducting(1));
    region(*graph, rect(1, 0, 2, 1), conducting(1));
    const auto mesh = meshOf(graph);
    // The slope is -1 in the left square and +1 in the right one. The triangles match in size and
    // number, so their vectors add up to exactly zero, which also must not be normalised.
    const auto analysis = analyse(mesh, linearResult(*mesh, [](const Vec& p) { return std::fabs(p.x - 1); }));
    EXPECT_EQ(analysis->getGlobalAnalysis().av_flow, 0.0);

    const auto oneWay = analyse(mesh, linearResult(*mesh, [](const Vec& p) { return 2 * p.x; }));
    // Each square has two triangles and each triangle vector has length 2, so the sum is 4 · 2 =
    // 8. It is not divided by the area.
    EXPECT_NEAR(oneWay->getGlobalAnalysis().av_flow, 4 * 2.0, 1e-12) << "length of the summed triangle vectors";
    EXPECT_NEAR(oneWay->getGlobalAnalysis().v_av_flow.x, 1.0, 1e-12);
}

TEST(SimulationAnalysisPassTest, FixQSharesTheCorrectionBySign)
{
    auto graph = newGraph();
    const Graph::Cycle* cycle = region(*graph, {Vec(0, 0), Vec(1, 0), Vec(0, 1)}, conducting(1));
    int id = 0;
    // Each side gets its own boundary. The order of the sides does not matter, as the test later
    // looks up its values through the boundary ID of each segment.
    for (auto* arch : cycle->getArches())
        arch->boundaryID = id++;
    const auto mesh = meshOf(graph, makeSolver({BoundarySetting{}, BoundarySetting{}, BoundarySetting{}}));
    // The surface is as warm as the air at 20, so no flow arises by itself, and the flows are
    // entered by hand below.
    auto analysis = analyse(mesh, linearResult(*mesh, [](const Vec&) { return 20.0; }));
    ASSERT_EQ(mesh->getSegments().size(), 3u);
    const double positive[3] = {60, 40, 0};
    const double negative[3] = {0, 0, -100};
    auto& segments = analysis->segment_analysis;
    // The boundary records are emptied first because combine adds to what is already there.
    for (auto& b : analysis->boundary_analysis)
        b = hc::PrimitiveAnalysis();
    for (std::size_t s = 0; s < 3; ++s)
    {
        const int b = mesh->getSegments()[s].boundary_id;
        segments[s].positive_q = positive[b];
        segments[s].negative_q = negative[b];
        // The net flow has to equal the sum of both parts, since the correction works on the
        // parts.
        segments[s].q = positive[b] + negative[b];
        analysis->boundary_analysis[std::size_t(b)].combine(segments[s]);
    }
    // The positive flows total 100 and take -10 by share: 60 loses 6 and 40 loses 4. The negative
    // flow of -100 takes the whole +10 and becomes -90.
    analysis->fixQ(-10, 10, mesh);
    const double expected[3] = {54, 36, -90};
    for (std::size_t s = 0; s < 3; ++s)
    {
        const int b = mesh->getSegments()[s].boundary_id;
        EXPECT_NEAR(segments[s].q, expected[b], 1e-12) << b;
        EXPECT_NEAR(analysis->getBoundaryAnalysis()[std::size_t(b)].q, expected[b], 1e-12) << b;
    }
    EXPECT_NEAR(segments[0].positive_q + segments[1].positive_q + segments[2].positive_q, 90, 1e-12);
    // After the correction the model is balanced: 54 + 36 − 90 = 0.
    EXPECT_NEAR(analysis->getGlobalAnalysis().q, 0.0, 1e-12);

    // A sign without any flow keeps its segments as they are: no share of a zero total.
    for (auto& r : segments)
        r.negative_q = 0;
    for (auto& b : analysis->boundary_analysis)
        b.negative_q = 0;
    // The negative total is now 0, so a share of the 5 would be 0 / 0. The correction is dropped
    // instead of spreading NaN.
    analysis->fixQ(0, 5, mesh);
    for (std::size_t s = 0; s < 3; ++s)
    {
        EXPECT_EQ(segments[s].negative_q, 0.0);
        // The third segment still had q = -90 before this call, so the equality also shows that
        // the net flow is rebuilt from its two parts.
        EXPECT_EQ(segments[s].q, segments[s].positive_q);
    }
    EXPECT_FALSE(std::isnan(analysis->getGlobalAnalysis().q));
}

TEST(SimulationAnalysisPassTest, SubdividedSegmentsCarryTheOldRecord)
{
    Analysis analysis(Vec(1, 0));
    analysis.segment_analysis.resize(6);
    // The flow serves as a label: each record carries its old index, so its origin can be
    // recognised after the move.
    for (std::size_t s = 0; s < 6; ++s)
        analysis.segment_analysis[s].q = double(s);
    // For each old segment the map lists the new indices with their lengths. An empty list means
    // that nothing is moved.
    std::vector<std::vector<std::pair<int, double>>> map(6);
    for (int s = 0; s < 4; ++s)
        map[std::size_t(s)] = {{s, 0.5}};
    // Segment 4 is split in two: one half keeps index 4, the other goes to 9. The list must grow
    // to 10 records for that, and both halves take the old values with their own lengths.
    map[4] = {{4, 0.01}, {9, 0.02}};
    analysis.subdivideSegmentAnalysis(map);
    const auto& r = analysis.getSegmentAnalysis();
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[4].q, 4.0);
    EXPECT_EQ(r[9].q, 4.0);
    EXPECT_EQ(r[4].dimension, 0.01);
    EXPECT_EQ(r[9].dimension, 0.02);
    EXPECT_EQ(r[5].q, 5.0) << "unmapped records stay";
    // Index 7 lies between the old end and the new index 9 and no segment maps to it, so it must
    // not contain leftovers.
    EXPECT_EQ(r[7].min_t, kLargest) << "new records are initial";
}

TEST(SimulationAnalysisPassTest, ZeroConductivityAndEmissivityChecks)
{
    Graph graph;
    // Tiny values count as zero too, so the check works with a threshold and not with an exact
    // comparison.
    Material thin = conducting(0.0000005);
    const Graph::Cycle* solid = region(graph, rect(0, 0, 1, 1), thin);
    // A cavity with zero conductivity is not reported, and the expected set below therefore
    // contains the solid alone.
    region(graph, rect(2, 0, 3, 1), conducting(0, Material::Cavity));
    Material dull = conducting(1);
    dull.m_dEmissivity = 0;
    const Graph::Cycle* black = region(graph, rect(4, 0, 5, 1), dull);
    const Analysis analysis(Vec(1, 0));
    std::set<int> ids;
    EXPECT_TRUE(analysis.getZeroConductivityCycles(graph, ids));
    EXPECT_EQ(ids, std::set<int>{solid->getID()});
    std::set<int> arches;
    EXPECT_TRUE(analysis.getZeroEmissivityArches(graph, arches));
    std::set<int> expected;
    // A region without emissivity is reported through its sides, so all sides of its outline are
    // expected.
    for (const auto* arch : black->getArches())
        expected.insert(arch->getID());
    EXPECT_EQ(arches, expected);

    Graph fine;
    region(fine, rect(0, 0, 1, 1), conducting(1));
    std::set<int> none;
    // The return value tells whether anything was found, so a model without such regions gives
    // false in both checks.
    EXPECT_FALSE(analysis.getZeroConductivityCycles(fine, none));
    EXPECT_FALSE(analysis.getZeroEmissivityArches(fine, none));
}

TEST(SimulationAnalysisPassTest, MinimalAndClearedAnalyses)
{
    auto graph = newGraph();
    setBoundary(region(*graph, rect(0, 0, 1, 1), conducting(1)), 0);
    const auto mesh = meshOf(graph, makeSolver({BoundarySetting{}}));
    auto analysis = analyse(mesh, linearResult(*mesh, [](const Vec& p) { return p.x; }));
    // Triangles count with their own slim records, every other list with full records.
    std::size_t records = analysis->getSegmentAnalysis().size() + analysis->getBoundaryAnalysis().size() +
                          analysis->getCycleAnalysis().size();
    // The masked records are nested, one group per boundary, so the groups have to be added up one
    // by one.
    for (const auto& masks : analysis->getMaskedBoundaryAnalysis())
        records += masks.size();
    EXPECT_EQ(analysis->computeUsedMemory(), sizeof(Analysis) + records * sizeof(hc::PrimitiveAnalysis) +
                                                 mesh->getTriangles().size() * sizeof(hc::TriangleAnalysis));
    ASSERT_EQ(analysis->getTriangleAnalysis().size(), mesh->getTriangles().size());
    // The reduced analysis drops the segment records and no longer counts as initialised, but the
    // boundary results stay readable.
    analysis->makeMinimal();
    EXPECT_FALSE(analysis->inited());
    EXPECT_TRUE(analysis->getSegmentAnalysis().empty());
    EXPECT_EQ(analysis->getNumBoundaryAnalysis(), 1);
    analysis->clear();
    EXPECT_EQ(analysis->getNumBoundaryAnalysis(), 0);
    EXPECT_FALSE(analysis->getGlobalAnalysis().inited());
    // Clearing removes the results but not the step number.
    EXPECT_EQ(analysis->step, 1);

    // An empty mesh leaves a fresh analysis as it is.
    const auto empty = boost::make_shared<Mesh>(false);
    const auto none = analyse(empty, boost::make_shared<Result>());
    EXPECT_FALSE(none->inited());
    // Order 0 is the state before any result, so such an analysis behaves like one made from a
    // direction alone.
    EXPECT_EQ(none->getOrder(), 0);
}

} // namespace simulation_analysis_pass_test
