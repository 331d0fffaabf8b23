// The isotherm records of the 2D rendering-data manager, filled from one extraction for both lists,
// and the label-placement query of the record.

#include "IsothermFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace isotherms_rendering_data_test
{
using namespace isotherm_fixtures;
using Base = hc::SimulationRenderingDataManagerBase<double>;
using Record = hc::SimulationIsothermsSubRenderingData<double>;
using Settings = Manager::IsothermSettings;

Settings isotherm(double t, float red, double width, Settings::Style style, bool labels = true)
{
    Settings s;
    s.temperature = t;
    s.color = Colour(red, 0.5f, 0.25f, 1.0f);
    s.width = width;
    s.style = style;
    s.showLabels = labels;
    return s;
}

// T = 10 x on [0, 2] x [0, 1], second order; the scale and the analysis run from 0 to 40 °C.
struct SolvedWall
{
    Section section;
    boost::shared_ptr<Result> result;
    boost::shared_ptr<Analysis> analysis = emptyAnalysis();
    Manager manager;
    double cell = 0.02;
    double quickCell = 0.2;

    SolvedWall()
    {
        section.add(rect(0, 0, 2, 1), material(1, 1)).build();
        refined(section, 0.01);
        result = section.result(2, [](const Vec& p) { return 10.0 * p.x + 0.5 * p.y * p.y; });
        analysis->global_analysis.min_t = 0.0;
        analysis->global_analysis.max_t = 40.0;
    }
    void init(const std::vector<Settings>& ordinary, const std::vector<Settings>& condensation,
              const Sampler& sampler)
    {
        manager.init(section.mesh, result, analysis, globalAnalysis(0.0, 40.0), 0.1, ci::ParameterMap{},
                     Manager::Settings(), Manager::Settings(), cell, quickCell, ordinary,
                     Manager::CondensationSettings(), condensation, sampler);
    }
    void request(Base::DataType type, bool force)
    {
        std::int64_t memory = 0;
        manager.getData(type, memory, true, force);
    }
};

void expectIsotherm(const Record& record, std::size_t i, const Settings& s)
{
    EXPECT_EQ(record.widths[i], s.width);
    EXPECT_EQ(record.styles[i], s.style);
    const double z = (s.temperature - 0.0) / 40.0;
    for (std::size_t p = 0; p < record.points[i].size(); ++p)
    {
        const auto& line = record.points[i][p];
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(record.colors[i][p].size(), line.size());
        for (std::size_t j = 0; j < line.size(); ++j)
        {
            EXPECT_DOUBLE_EQ(line[j].z, z);
            expectSameColour(record.colors[i][p][j], s.color, 0.0);
        }
        const auto& anchors = record.labelAnchors[i][p];
        if (!s.showLabels)
        {
            EXPECT_TRUE(anchors.empty());
            continue;
        }
        ASSERT_EQ(anchors.size(), 2u);
        EXPECT_EQ(anchors[0].first, s.temperature);
        EXPECT_EQ(anchors[0].second, line.front());
        EXPECT_EQ(anchors[1].first, s.temperature);
        EXPECT_EQ(anchors[1].second, line.back());
    }
}

TEST(IsothermRenderingDataTest, BothListsAreFilledFromOneExtractionInListOrder)
{
    SolvedWall w;
    // 30 °C lies within the analysis's range but above every temperature of the field.
    const std::vector<Settings> ordinary = {isotherm(4.0, 0.1f, 1.0, Settings::SOLID),
                                            isotherm(30.0, 0.2f, 2.0, Settings::DOT),
                                            isotherm(12.5, 0.3f, 3.0, Settings::DOT_LINE, false)};
    const std::vector<Settings> condensation = {isotherm(15.0, 0.4f, 1.5, Settings::DOT),
                                                isotherm(4.0, 0.5f, 2.5, Settings::SOLID)};
    w.init(ordinary, condensation, samplerFor(w.section, w.result, w.cell));
    w.request(Base::CONDENSATION_ISOTHERMS, false);

    const Record& a = *w.manager.isothermsData;
    const Record& b = *w.manager.condensationIsothermsData;
    ASSERT_EQ(a.points.size(), 3u);
    ASSERT_EQ(b.points.size(), 2u);
    for (const Record* r : {&a, &b})
    {
        EXPECT_FALSE(r->dirty);
        EXPECT_EQ(r->valueMin, w.manager.temperatureData->valueMin);
        EXPECT_EQ(r->valueMax, w.manager.temperatureData->valueMax);
        EXPECT_EQ(r->valueInvRange, w.manager.temperatureData->valueInvRange);
        EXPECT_EQ(r->graphsHeight, w.manager.temperatureData->graphsHeight);
    }
    for (std::size_t i = 0; i < ordinary.size(); ++i)
        expectIsotherm(a, i, ordinary[i]);
    for (std::size_t i = 0; i < condensation.size(); ++i)
        expectIsotherm(b, i, condensation[i]);
    EXPECT_FALSE(a.points[0].empty());
    EXPECT_TRUE(a.points[1].empty());
    EXPECT_FALSE(a.points[2].empty());
    EXPECT_FALSE(b.points[0].empty());
    // The same temperature in both lists: the same polylines.
    ASSERT_EQ(a.points[0].size(), b.points[1].size());
    for (std::size_t p = 0; p < a.points[0].size(); ++p)
        EXPECT_EQ(a.points[0][p], b.points[1][p]);
}

TEST(IsothermRenderingDataTest, NothingToExtractKeepsOneEmptyEntryPerIsotherm)
{
    SolvedWall w;
    w.init({isotherm(30.0, 0.2f, 2.0, Settings::DOT)}, {isotherm(35.0, 0.2f, 2.0, Settings::DOT)},
           samplerFor(w.section, w.result, w.cell));
    w.request(Base::ISOTHERMS, false);
    for (const Record* r : {w.manager.isothermsData.get(), w.manager.condensationIsothermsData.get()})
    {
        ASSERT_EQ(r->points.size(), 1u);
        EXPECT_TRUE(r->points[0].empty());
        EXPECT_EQ(r->widths[0], 0.0);
        EXPECT_EQ(r->styles[0], Settings::SOLID);
        EXPECT_FALSE(r->dirty);
    }
}

TEST(IsothermRenderingDataTest, TheTriangleIndexIsBuiltBeforeTheWorkersStart)
{
    SolvedWall w;
    ASSERT_FALSE(w.section.mesh->getTriangleQuadtree());
    const auto mesh = w.section.mesh;
    const auto missing = std::make_shared<std::atomic<int>>(0);
    IsothermTestSampler inner(mesh, w.result, 0.01 * w.cell);
    const Sampler sampler = [mesh, missing, inner](const ci::math::vec3<double>& p, int caller)
    {
        if (!mesh->getTriangleQuadtree())
            ++*missing;
        return inner(p, caller);
    };
    w.init({isotherm(4.0, 0.1f, 1.0, Settings::SOLID)}, {}, sampler);
    w.request(Base::ISOTHERMS, false);
    EXPECT_EQ(missing->load(), 0);
    EXPECT_FALSE(w.manager.isothermsData->points[0].empty());
}

TEST(IsothermRenderingDataTest, AForcedBuildIsACoarsePreviewThatStaysDirty)
{
    SolvedWall w;
    const auto calls = std::make_shared<std::atomic<long>>(0);
    const Sampler counted =
        [calls, inner = samplerFor(w.section, w.result, w.cell)](const ci::math::vec3<double>& p, int caller)
    {
        ++*calls;
        return inner(p, caller);
    };
    w.init({isotherm(4.0, 0.1f, 1.0, Settings::SOLID)}, {isotherm(9.0, 0.1f, 1.0, Settings::SOLID)}, counted);

    w.request(Base::ISOTHERMS, true);
    const long coarse = calls->load();
    EXPECT_GT(coarse, 0);
    EXPECT_TRUE(w.manager.isothermsData->dirty);
    EXPECT_TRUE(w.manager.condensationIsothermsData->dirty);
    EXPECT_FALSE(w.manager.isothermsData->points[0].empty());

    // The next ordinary request rebuilds on the fine cell, ten times finer, with many more samples.
    w.request(Base::CONDENSATION_ISOTHERMS, false);
    const long fine = calls->load() - coarse;
    EXPECT_GT(fine, 10 * coarse);
    EXPECT_FALSE(w.manager.isothermsData->dirty);
    EXPECT_FALSE(w.manager.condensationIsothermsData->dirty);

    // Clean now: a further request builds nothing.
    w.request(Base::ISOTHERMS, false);
    EXPECT_EQ(calls->load(), coarse + fine);
}

} // namespace isotherms_rendering_data_test
