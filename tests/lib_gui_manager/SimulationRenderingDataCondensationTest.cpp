// The condensation and mould ribbons, the error map and the points of minimum surface temperature,
// from analyses and error lists set by hand on small meshes.

#include "../lib_core/SimulationAnalysisFixtures.h"
#include "ResultRenderingFixtures.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace rendering_data_condensation_test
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
using P3 = ci::math::vec3<float>;

// Two regions side by side, 0.3 m and 0.5 m thick, and a first-order result.
struct Strip
{
    Section section;
    boost::shared_ptr<Result> result;
    boost::shared_ptr<Analysis> analysis = emptyAnalysis();
    ManagerSetup setup;
    Manager manager;

    Strip()
    {
        section.add(rect(0, 0, 1, 1), material(1, 1, 0.3)).add(rect(1, 0, 2, 1), material(1, 1, 0.5)).build();
        result = section.result(1, [](const Vec& p) { return p.x; });
    }
    double thickness(int region) const { return section.mesh->getCycles()[std::size_t(region)].m_dThickness; }
    void segment(const Vec& a, const Vec& b, double fa, double fb, int region)
    {
        auto& g = analysis->global_analysis;
        g.condensation_segments.emplace_back(a, b);
        g.condensation_factors.emplace_back(fa, fb);
        g.condensation_cycles.push_back(region);
    }
    std::int64_t generate(Base::DataType type)
    {
        initManager(manager, section, result, analysis, setup);
        std::int64_t m = 0;
        manager.getData(type, m, true, false);
        return m;
    }
};

Colour mix(double x, const Colour& dew, const Colour& mould)
{
    return Colour(float(x * dew.x + (1 - x) * mould.x), float(x * dew.y + (1 - x) * mould.y),
                  float(x * dew.z + (1 - x) * mould.z), float(x * dew.w + (1 - x) * mould.w));
}

void expectPoint(const P3& p, double x, double y, double z)
{
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
    EXPECT_NEAR(p.z, z, 1e-6);
}

TEST(SimulationRenderingDataCondensationTest, SegmentsMeetingInOppositeOrdersFormOneRibbon)
{
    Strip s;
    ASSERT_EQ(s.section.mesh->getCycles().size(), 2u);
    const int thin = s.thickness(0) == 0.3 ? 0 : 1;
    const int thick = 1 - thin;
    // A -> B beside the thin region, C -> B beside the thick one; a piece too short to draw; a piece
    // beside no region.
    s.segment(Vec(0, 0), Vec(1, 0), 1.0, 0.5, thin);
    s.segment(Vec(2, 0), Vec(1, 0), 0.0, 0.5, thick);
    s.segment(Vec(5, 5), Vec(5.00001, 5), 1.0, 1.0, thin);
    const std::int64_t m = s.generate(Base::CONDENSATION);

    const auto& data = *s.manager.condensationData;
    ASSERT_FALSE(data.dirty);
    ASSERT_EQ(data.stripPositions.size(), 1u);
    ASSERT_EQ(data.stripColors.size(), 1u);
    ASSERT_EQ(data.stripIndices.size(), 1u);
    const auto& p = data.stripPositions[0];
    const auto& c = data.stripColors[0];
    ASSERT_EQ(p.size(), 8u);
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(data.stripIndices[0], (std::vector<int>{0, 1, 5}));

    // The strip runs A -> B -> C or C -> B -> A; both quads stand on the base line at their own height.
    const bool fromA = p[0].x == 0.0f;
    const double h0 = fromA ? 0.3 : 0.5;
    const double h1 = fromA ? 0.5 : 0.3;
    const double x0 = fromA ? 0 : 2, x2 = fromA ? 2 : 0;
    expectPoint(p[0], x0, 0, 0);
    expectPoint(p[1], 1, 0, 0);
    expectPoint(p[2], 1, 0, h0);
    expectPoint(p[3], x0, 0, h0);
    expectPoint(p[4], 1, 0, 0);
    expectPoint(p[5], x2, 0, 0);
    expectPoint(p[6], x2, 0, h1);
    expectPoint(p[7], 1, 0, h1);

    // Factor 1 is the dew colour, 0 the mould colour, in between a mix.
    const Colour dew = s.setup.condensation.dewColor, mould = s.setup.condensation.moldColor;
    const Colour atEnd0 = fromA ? dew : mould, atEnd2 = fromA ? mould : dew, atB = mix(0.5, dew, mould);
    for (int i : {0, 3})
        expectSameColour(c[i], atEnd0);
    for (int i : {1, 2, 4, 7})
        expectSameColour(c[i], atB);
    for (int i : {5, 6})
        expectSameColour(c[i], atEnd2);

    EXPECT_EQ(m, std::int64_t(data.getUsedMemory() - sizeof(data)));
    EXPECT_EQ(m, std::int64_t((sizeof(p) + 8 * sizeof(P3)) + (sizeof(c) + 8 * sizeof(Colour))));
}

TEST(SimulationRenderingDataCondensationTest, RibbonHeightsFromTheRegionAndNoneOutsideTheMesh)
{
    Strip s;
    // Three pieces in a row: beside region 0, beside none (-1), beside a region the mesh lacks.
    s.segment(Vec(0, 0), Vec(0.5, 0), 0.2, 0.2, 0);
    s.segment(Vec(0.5, 0), Vec(1.0, 0), 0.2, 0.2, -1);
    s.segment(Vec(1.0, 0), Vec(1.5, 0), 0.2, 0.2, 7);
    s.generate(Base::CONDENSATION);
    const auto& data = *s.manager.condensationData;
    ASSERT_EQ(data.stripPositions.size(), 1u);
    EXPECT_EQ(data.stripIndices[0], (std::vector<int>{0, 1, 5, 9}));
    const auto& p = data.stripPositions[0];
    ASSERT_EQ(p.size(), 12u);
    EXPECT_NEAR(p[2].z, s.thickness(0), 1e-6);
    for (int i : {6, 7, 10, 11})
        EXPECT_EQ(p[i].z, 0.0f) << "vertex " << i;

    // The analysis of another mesh: lists that no longer run in step draw only what they cover.
    Strip t;
    t.segment(Vec(0, 0), Vec(0.5, 0), 0.2, 0.2, 0);
    t.analysis->global_analysis.condensation_segments.emplace_back(Vec(0.5, 0), Vec(1, 0));
    t.analysis->global_analysis.condensation_cycles.clear();
    t.generate(Base::CONDENSATION);
    ASSERT_EQ(t.manager.condensationData->stripPositions.size(), 1u);
    ASSERT_EQ(t.manager.condensationData->stripPositions[0].size(), 4u);
    EXPECT_EQ(t.manager.condensationData->stripPositions[0][2].z, 0.0f);

    // Nothing to show: clean and empty.
    Strip none;
    none.generate(Base::CONDENSATION);
    EXPECT_FALSE(none.manager.condensationData->dirty);
    EXPECT_TRUE(none.manager.condensationData->stripPositions.empty());
}

TEST(SimulationRenderingDataErrorTest, OneFlatColourPerTriangle)
{
    Strip s;
    const auto& mesh = *s.section.mesh;
    const std::size_t n = mesh.getTriangles().size();
    ASSERT_GE(n, 2u);
    auto withErrors = boost::make_shared<Result>(*s.result);
    for (std::size_t t = 0; t < n; ++t)
        withErrors->errors.push_back(1.0 + double(t));
    s.result = withErrors;
    s.generate(Base::ERROR);
    const auto& data = *s.manager.errorData;
    ASSERT_FALSE(data.dirty);
    EXPECT_EQ(data.gradientMin, 1.0);
    EXPECT_EQ(data.gradientMax, double(n));
    EXPECT_DOUBLE_EQ(data.gradientInvRange, 1.0 / double(n - 1));
    EXPECT_EQ(data.valueMin, 1.0);
    EXPECT_EQ(data.valueMax, double(n));
    EXPECT_EQ(data.valueInvRange, 0.0);
    EXPECT_EQ(data.graphsHeight, 0.0);
    ASSERT_EQ(data.positions.size(), 3 * n);
    ASSERT_EQ(data.indices.size(), 3 * n);
    for (std::size_t t = 0; t < n; ++t)
        for (int j = 0; j < 3; ++j)
        {
            const std::size_t k = 3 * t + j;
            const Vec& p = mesh.getPositions()[mesh.getTriangles()[t].corner(j)];
            expectPoint(data.positions[k], p.x, p.y, 0.0);
            expectSameColour(data.colors[k], temperatureColour(double(t) / double(n - 1)));
            EXPECT_EQ(data.indices[k], k);
        }
}

TEST(SimulationRenderingDataErrorTest, MissingAndSurplusErrorValues)
{
    Strip s;
    s.generate(Base::ERROR);
    const auto& none = *s.manager.errorData;
    EXPECT_FALSE(none.dirty);
    EXPECT_TRUE(none.positions.empty() && none.colors.empty() && none.indices.empty());
    EXPECT_EQ(none.gradientMin, DBL_MAX);
    EXPECT_EQ(none.gradientMax, -DBL_MAX);
    EXPECT_EQ(none.gradientInvRange, 0.0);

    // More values than triangles (a list read against another mesh): the triangles only.
    const std::size_t n = s.section.mesh->getTriangles().size();
    auto surplus = boost::make_shared<Result>(*s.result);
    surplus->errors.assign(n, 2.0);
    surplus->errors.push_back(1000.0);
    s.result = surplus;
    s.generate(Base::ERROR);
    const auto& data = *s.manager.errorData;
    EXPECT_EQ(data.positions.size(), 3 * n);
    EXPECT_EQ(data.gradientMax, 2.0);
    expectSameColour(data.colors[0], Colour(0, 0, 1, 1));
}

TEST(SimulationRenderingDataMinTemperatureTest, AdiabaticBoundariesHaveNoPointAndNoDuplicates)
{
    namespace af = simulation_analysis_fixtures;
    af::BoundarySetting adiabatic;
    adiabatic.type = "adiabatic";
    const auto solver = af::makeSolver({adiabatic, af::BoundarySetting()});
    Section section;
    section.add(rect(0, 0, 1, 1), material(1, 1)).build(solver);
    auto analysis = emptyAnalysis();
    // Three boundary records: adiabatic, air, and one the solver does not know.
    analysis->boundary_analysis.resize(3);
    for (int b = 0; b < 3; ++b)
    {
        analysis->boundary_analysis[b].min_t = 10.0 + b;
        analysis->boundary_analysis[b].min_t_position = Vec(0.1 * b, 0.2 * b);
    }
    Manager manager;
    initManager(manager, section, section.result(1, [](const Vec& p) { return p.x; }), analysis,
                ManagerSetup());

    const auto& points = manager.getMinTemperaturePoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].first.x, 0.1);
    EXPECT_EQ(points[0].first.y, 0.2);
    EXPECT_EQ(points[0].first.z, 0.0);
    EXPECT_EQ(points[0].second, 11.0);
    EXPECT_EQ(points[1].second, 12.0);
    EXPECT_EQ(manager.getMinTemperaturePoints().size(), 2u) << "a second call adds nothing";
    manager.clear();
    EXPECT_TRUE(manager.minTemperaturePointList.empty());

    Manager withoutAnalysis;
    EXPECT_TRUE(withoutAnalysis.getMinTemperaturePoints().empty());
}

} // namespace
} // namespace rendering_data_condensation_test
