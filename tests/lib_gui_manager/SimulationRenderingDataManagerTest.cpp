// The rendering-data manager: lazy access with its memory report, the triangulation and the
// temperature map of a second-order square, settings and labels taken by init, and copies. Expected
// values come from the field itself (a quadratic that second-order elements hold exactly) and from
// the colour ramps.

#include "ResultRenderingFixtures.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

namespace rendering_data_manager_test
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

// The corner values are 10 at (0, 0), 15 at (1, 0), 8 at (0, 1) and 14 at (1, 1). The terms stop
// at x² and xy, so six coefficients per triangle can reproduce the field and the tests may compare
// against it directly.
double field(const Vec& p)
{
    return 10.0 + 4.0 * p.x - 2.0 * p.y + p.x * p.x + p.x * p.y;
}

// The unit square: T from 8 °C at (0, 1) to 15 °C at (1, 0); the scale runs from 8 to 16 °C.
struct SolvedSquare
{
    // The declaration order matters: members are initialised from top to bottom, and result is
    // computed from section. Moving result above section would read an unconstructed object.
    Section section = square();
    boost::shared_ptr<Result> result = section.result(2, field);
    boost::shared_ptr<Analysis> analysis = emptyAnalysis();
    ManagerSetup setup;
    Manager manager;

    SolvedSquare()
    {
        // The range is set in two places, and the tests below tell them apart. The map in
        // setup.global drives the colour scale, while analysis->global_analysis decides which
        // isotherms init keeps. Here both hold 8 to 16, so a test that needs a difference changes
        // one of them and calls initManager again.
        setup.global = globalAnalysis(8.0, 16.0);
        analysis->global_analysis.min_t = 8.0;
        analysis->global_analysis.max_t = 16.0;
        initManager(manager, section, result, analysis, setup);
    }
    // Returns the byte change that getData reports and drops the returned record. The counter
    // starts at 12345, so a getData that left it untouched would fail the checks that expect 0.
    std::int64_t get(Base::DataType type, bool generate, bool force)
    {
        std::int64_t m = 12345;
        manager.getData(type, m, generate, force);
        return m;
    }
};

TEST(SimulationRenderingDataManagerTest, NewManagerHasDefaultsAndDirtyRecords)
{
    const Manager manager;
    EXPECT_TRUE(manager.globalAnalysisParameters.empty());
    EXPECT_TRUE(manager.renderingParameters.empty());
    EXPECT_TRUE(manager.temperatureSettings.autoExtent);
    EXPECT_TRUE(manager.flowSettings.minTemperaturePoints);
    EXPECT_TRUE(manager.isothermSettings.empty() && manager.condensationIsothermSettings.empty());
    EXPECT_FLOAT_EQ(manager.condensationSettings.dewColor.y, 0.8f);
    EXPECT_FALSE(manager.temperatureSampler);
    EXPECT_FALSE(manager.canGenerateData());
    EXPECT_EQ(manager.graphsHeight, 0.0);
    EXPECT_EQ(manager.isothermCellSize, 1.0);
    EXPECT_EQ(manager.quickIsothermCellSize, 1.0);
    // The records have different types, and a braced list in a range-for needs a single element
    // type, hence the casts to the common base, which carries the dirty flag.
    for (const auto& record :
         {boost::static_pointer_cast<hc::SimulationSubRenderingDataBase<double>>(manager.triangulationData),
          boost::static_pointer_cast<hc::SimulationSubRenderingDataBase<double>>(manager.isothermsData),
          boost::static_pointer_cast<hc::SimulationSubRenderingDataBase<double>>(manager.condensationData),
          boost::static_pointer_cast<hc::SimulationSubRenderingDataBase<double>>(manager.errorData)})
    {
        ASSERT_TRUE(record);
        EXPECT_TRUE(record->dirty);
    }
    EXPECT_TRUE(manager.minTemperaturePointList.empty());
}

TEST(SimulationRenderingDataManagerTest, TriangulationHasOnePositionPerNodeAndThreeIndicesPerTriangle)
{
    SolvedSquare s;
    EXPECT_GT(s.get(Base::TRIANGULATION, true, false), 0);
    const auto& data = *s.manager.triangulationData;
    const auto& mesh = *s.section.mesh;
    EXPECT_FALSE(data.dirty);
    ASSERT_EQ(data.positions.size(), mesh.getPositions().size());
    for (std::size_t i = 0; i < data.positions.size(); ++i)
    {
        // Positions are narrowed from double to float, so the expected value goes through the same
        // conversion and can be compared exactly, without a tolerance.
        EXPECT_EQ(data.positions[i].x, float(mesh.getPositions()[i].x));
        EXPECT_EQ(data.positions[i].y, float(mesh.getPositions()[i].y));
        EXPECT_EQ(data.positions[i].z, 0.0f);
    }
    ASSERT_EQ(data.indices.size(), 3 * mesh.getTriangles().size());
    // Here the nodes are shared: an index is the mesh's own node number, and a corner used by
    // several triangles is stored once. The temperature record, by contrast, repeats its corners
    // for each triangle.
    for (std::size_t t = 0; t < mesh.getTriangles().size(); ++t)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(data.indices[3 * t + j], mesh.getTriangles()[t].corner(j));
}

// The edge list for the line drawing: every edge of the mesh once. A triangulated region without holes
// has V + T - 1 edges (Euler's formula V - E + F = 2 with the T triangles and the outside as faces,
// V the triangles' corners).
TEST(SimulationRenderingDataManagerTest, TriangulationListsEveryMeshEdgeOnce)
{
    SolvedSquare s;
    s.get(Base::TRIANGULATION, true, false);
    const auto& edges = s.manager.triangulationData->indices2;
    const auto& mesh = *s.section.mesh;
    std::set<std::pair<unsigned int, unsigned int>> expected;
    std::set<unsigned int> corners;
    for (const auto& t : mesh.getTriangles())
        for (int j = 0; j < 3; ++j)
        {
            corners.insert(t.corner(j));
            // An inner edge is met from both neighbouring triangles, usually in opposite
            // directions. Putting the smaller node number first makes both visits the same pair,
            // so the set keeps one entry.
            const unsigned int a = t.corner(j);
            const unsigned int b = t.corner((j + 1) % 3);
            expected.emplace(std::min(a, b), std::max(a, b));
        }
    // Checks the expected set itself before it is used. For a square cut into two triangles, V = 4
    // and T = 2 give 4 + 2 - 1 = 5 edges: four sides and a diagonal.
    ASSERT_EQ(expected.size(), corners.size() + mesh.getTriangles().size() - 1);
    // The list is flat, with two node numbers per edge. This size check together with the set
    // comparison below rules out duplicates: a repeated edge would keep the length right only if
    // another were missing, and then the sets would differ.
    ASSERT_EQ(edges.size(), 2 * expected.size());
    std::set<std::pair<unsigned int, unsigned int>> listed;
    for (std::size_t i = 0; i < edges.size(); i += 2)
        listed.emplace(edges[i], edges[i + 1]);
    // The pairs are compared as listed, without sorting them, so the record must also store the
    // smaller node number first.
    EXPECT_EQ(listed, expected);
}

TEST(SimulationRenderingDataManagerTest, TemperatureOfASecondOrderSquare)
{
    SolvedSquare s;
    s.get(Base::TEMPERATURE, true, false);
    const auto& data = *s.manager.temperatureData;
    const auto& mesh = *s.section.mesh;
    const std::size_t n = mesh.getTriangles().size();
    ASSERT_FALSE(data.dirty);
    EXPECT_EQ(data.valueMin, 8.0);
    EXPECT_EQ(data.valueMax, 16.0);
    // The inverse of the scale's width: 1 / (16 - 8) = 0.125. Multiplying a temperature's distance
    // from valueMin by it gives the normalised height.
    EXPECT_EQ(data.valueInvRange, 0.125);
    EXPECT_EQ(data.gradientInvRange, 0.125);
    EXPECT_EQ(data.graphsHeight, 0.1);
    // Corners are not shared between triangles. Each vertex carries the polynomial of its own
    // triangle, so a node that touches four triangles appears four times.
    ASSERT_EQ(data.positions.size(), 3 * n);
    ASSERT_EQ(data.colors.size(), 3 * n);
    ASSERT_EQ(data.indices.size(), 3 * n);
    // Six coefficients for each of the three vertices, which makes 18 floats per triangle, with
    // the same six repeated at its three corners.
    ASSERT_EQ(data.coefficients.size(), 3 * n * 6);
    // The polynomials are written in coordinates relative to this offset, so the evaluation below
    // has to subtract it from the vertex position first.
    const Vec offset = s.result->getCoefficientsOffset();
    EXPECT_EQ(data.coefficientsOffset.x, float(offset.x));
    EXPECT_EQ(data.coefficientsOffset.y, float(offset.y));
    EXPECT_EQ(data.coefficientsOffset.z, 0.0f);

    double highest = 0.0;
    for (std::size_t t = 0; t < n; ++t)
        for (int j = 0; j < 3; ++j)
        {
            const std::size_t k = 3 * t + j;
            const Vec p = mesh.getPositions()[mesh.getTriangles()[t].corner(j)];
            // The height is the temperature's place on the 8 to 16 scale: 8 °C at (0, 1) gives 0
            // and 15 °C at (1, 0) gives 7 / 8 = 0.875. The z coordinate holds this value as it is,
            // not multiplied by graphsHeight.
            const double x = (field(p) - 8.0) / 8.0;
            highest = std::max(highest, x);
            EXPECT_EQ(data.positions[k].x, float(p.x));
            EXPECT_EQ(data.positions[k].y, float(p.y));
            EXPECT_NEAR(data.positions[k].z, x, 1e-6);
            expectSameColour(data.colors[k], temperatureColour(x));
            // As no vertex is shared, the index list simply counts 0, 1, 2 and so on up to 3n - 1.
            EXPECT_EQ(data.indices[k], k);
            // The vertex carries its triangle's polynomial: evaluated at the vertex it gives the field.
            const float* c = &data.coefficients[6 * k];
            // The result stores six values per triangle in mesh order, so triangle t starts at 6 *
            // t, while the record's copy for vertex k starts at 6 * k.
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(c[i], float(s.result->coefficients[6 * t + i]));
            const double dx = p.x - offset.x;
            const double dy = p.y - offset.y;
            EXPECT_NEAR(c[0] + c[1] * dx + c[2] * dy + c[3] * dx * dx + c[4] * dx * dy + c[5] * dy * dy,
                        field(p), 1e-4);
        }
    EXPECT_NEAR(data.maxHeight, highest, 1e-12);
    EXPECT_NEAR(highest, 0.875, 1e-12) << "15 °C at (1, 0), the hottest corner";
}

TEST(SimulationRenderingDataManagerTest, TemperatureScalesAndIncompleteResults)
{
    struct Case
    {
        const char* name;
        double minT, maxT;
        bool autoExtent;
        double extentMin, extentMax;
    };
    // The first case has a range of zero width, 12 to 12, where no inverse exists: heights must
    // come out as 0 and colours as the blue end of the ramp. The second ignores the 8 to 16 range
    // and takes the extent from the settings.
    for (const Case c : {Case{"flat field range", 12.0, 12.0, true, 0.0, 0.0},
                         Case{"manual extent", 8.0, 16.0, false, 10.0, 20.0}})
    {
        SolvedSquare s;
        s.setup.global = globalAnalysis(c.minT, c.maxT);
        s.setup.temperature.autoExtent = c.autoExtent;
        s.setup.temperature.extentMin = c.extentMin;
        s.setup.temperature.extentMax = c.extentMax;
        initManager(s.manager, s.section, s.result, s.analysis, s.setup);
        s.get(Base::TEMPERATURE, true, false);
        const auto& data = *s.manager.temperatureData;
        // Without this check an empty record would let the loop below pass without comparing
        // anything.
        ASSERT_FALSE(data.positions.empty()) << c.name;
        for (std::size_t k = 0; k < data.positions.size(); ++k)
        {
            // The point is read back from the float positions, so its field value carries a
            // rounding error; the manual case therefore compares colours with a tolerance of 1e-5.
            const Vec p(data.positions[k].x, data.positions[k].y);
            if (c.autoExtent)
            {
                EXPECT_EQ(data.positions[k].z, 0.0f) << c.name;
                expectSameColour(data.colors[k], Colour(0, 0, 1, 1));
            }
            else
            {
                // With the extent 10 to 20, the corner at 15 °C lands at 0.5, and the one at 8 °C
                // at -0.2, below the start of the scale.
                expectSameColour(data.colors[k], temperatureColour((field(p) - 10.0) / 10.0), 1e-5);
            }
        }
    }

    // Fewer coefficients than triangles: positions and colours, no coefficients.
    {
        SolvedSquare s;
        // The result is copied before it is cut short, because the fixture's own result is shared
        // through a pointer.
        auto shortResult = boost::make_shared<Result>(*s.result);
        shortResult->coefficients.resize(s.section.mesh->getTriangles().size() - 1);
        initManager(s.manager, s.section, shortResult, s.analysis, s.setup);
        s.get(Base::TEMPERATURE, true, false);
        EXPECT_FALSE(s.manager.temperatureData->dirty);
        EXPECT_EQ(s.manager.temperatureData->positions.size(), 3 * s.section.mesh->getTriangles().size());
        EXPECT_TRUE(s.manager.temperatureData->coefficients.empty());
    }
    // A result without temperatures for every corner (read against another mesh): no picture.
    {
        SolvedSquare s;
        auto shortResult = boost::make_shared<Result>(*s.result);
        shortResult->temperatures.resize(1);
        initManager(s.manager, s.section, shortResult, s.analysis, s.setup);
        EXPECT_EQ(s.get(Base::TEMPERATURE, true, false), 0);
        // The record stays dirty after the failed build, so it is not taken for a finished one.
        EXPECT_TRUE(s.manager.temperatureData->dirty);
        EXPECT_TRUE(s.manager.temperatureData->positions.empty());
    }
}

// getData: what it builds and the signed change of memory it reports.
TEST(SimulationRenderingDataManagerTest, GetDataBuildsLazilyAndReportsTheChange)
{
    SolvedSquare s;
    // getUsedMemory includes the size of the record object even when its arrays are empty. That
    // part exists before the first build, so it must be subtracted to get the reported growth.
    const std::int64_t own = sizeof(hc::SimulationSubRenderingData<double>);

    // Not asked to generate: the dirty record comes back empty, 0 bytes.
    EXPECT_EQ(s.get(Base::TEMPERATURE, false, true), 0);
    EXPECT_TRUE(s.manager.temperatureData->dirty);
    EXPECT_TRUE(s.manager.temperatureData->positions.empty());

    // First build: the growth of the record.
    const std::int64_t built = s.get(Base::TEMPERATURE, true, false);
    EXPECT_EQ(built, std::int64_t(s.manager.temperatureData->getUsedMemory()) - own);
    EXPECT_GT(built, 0);

    // Clean: not rebuilt, 0 bytes.
    s.manager.temperatureData->positions[0].z = 99.0f;
    // The value 99 serves as a marker. Real heights in this fixture lie between 0 and 0.875, so
    // finding 99 afterwards proves that the arrays were not written again.
    EXPECT_EQ(s.get(Base::TEMPERATURE, true, false), 0);
    EXPECT_EQ(s.manager.temperatureData->positions[0].z, 99.0f);

    // Forced: rebuilt; the change is what the rebuild added to the record as it stood.
    s.manager.temperatureData->positions.pop_back();
    // One position was removed by hand, so the record stood 12 bytes below its full size and the
    // rebuild reports +12. Measuring from an empty record would report the whole size instead.
    EXPECT_EQ(s.get(Base::TEMPERATURE, true, true), std::int64_t(sizeof(ci::math::vec3<float>)));
    EXPECT_NE(s.manager.temperatureData->positions[0].z, 99.0f);

    // Outside 0 to 7: null and 0.
    for (const int type : {-1, 8})
    {
        std::int64_t m = 77;
        EXPECT_FALSE(s.manager.getData(Base::DataType(type), m, true, true));
        EXPECT_EQ(m, 0);
    }
}

TEST(SimulationRenderingDataManagerTest, IsothermRequestBuildsTheTemperatureRecordFirst)
{
    SolvedSquare s;
    std::int64_t m = 0;
    const auto record = s.manager.getData(Base::ISOTHERMS, m, true, false);
    EXPECT_EQ(record, s.manager.isothermsData);
    EXPECT_FALSE(s.manager.temperatureData->dirty);
    // The request was for isotherms, yet the reported bytes come from the temperature record built
    // on the way. The isotherm records add nothing, since there are no isotherms to store.
    EXPECT_EQ(m, std::int64_t(s.manager.temperatureData->getUsedMemory()) -
                     std::int64_t(sizeof(hc::SimulationSubRenderingData<double>)));
    // One build refreshes both isotherm records; without isotherms they are clean and empty.
    EXPECT_FALSE(s.manager.isothermsData->dirty);
    EXPECT_FALSE(s.manager.condensationIsothermsData->dirty);
    EXPECT_TRUE(s.manager.isothermsData->points.empty());
    EXPECT_TRUE(s.manager.condensationIsothermsData->points.empty());

    // The temperature record is clean now: a second request does not count it again.
    EXPECT_EQ(s.get(Base::CONDENSATION_ISOTHERMS, true, false), 0);
}

TEST(SimulationRenderingDataManagerTest, NothingIsBuiltWithoutDataResultAndAnalysis)
{
    SolvedSquare s;
    struct Case
    {
        bool data, result, analysis;
    };
    for (const Case c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}})
    {
        Manager manager;
        // The pointers are set directly instead of through init, and each case leaves out exactly
        // one of the three, so each one is shown to be required by itself.
        manager.simulationData = c.data ? s.section.mesh : nullptr;
        manager.simulationResult = c.result ? s.result : nullptr;
        manager.simulationAnalysis = c.analysis ? s.analysis : nullptr;
        manager.globalAnalysisParameters = s.setup.global;
        EXPECT_FALSE(manager.canGenerateData());
        for (int type = Base::TRIANGULATION; type <= Base::ERROR; ++type)
        {
            std::int64_t m = 5;
            const auto record = manager.getData(Base::DataType(type), m, true, true);
            // A known type still yields its record when nothing can be built, dirty and with a
            // change of 0. A null pointer is what an unknown type gives.
            ASSERT_TRUE(record);
            EXPECT_TRUE(record->dirty);
            EXPECT_EQ(m, 0);
        }
    }
}

TEST(SimulationRenderingDataManagerTest, InitKeepsIsothermsInRangeAndHandsLabelsToTheRecords)
{
    SolvedSquare s;
    s.analysis->global_analysis.min_t = 0.0;
    s.analysis->global_analysis.max_t = 20.0;
    // Against the analysis range 0 to 20, the values -5 and 25 are dropped, while 0 and 20 are
    // kept: both limits belong to the range. Three of five remain.
    for (double t : {-5.0, 0.0, 10.0, 20.0, 25.0})
    {
        Manager::IsothermSettings i;
        i.temperature = t;
        i.labels.fontId = int(t) + 100;
        s.setup.isotherms.push_back(i);
        // Set after the first push_back, which has already stored its own copy, so the ordinary
        // isotherm keeps kind 0 and the condensation one gets 1.
        i.kind = 1;
        s.setup.condensationIsotherms.push_back(i);
    }
    s.setup.temperature.labels.fontId = 4;
    s.setup.condensation.labels.fontId = 7;
    s.setup.flow.autoExtent = false;
    // Fills the record first, under the settings from the constructor, so that the init below has
    // something to clear.
    s.get(Base::TEMPERATURE, true, false);
    s.manager.minTemperaturePointList.emplace_back();
    initManager(s.manager, s.section, s.result, s.analysis, s.setup);

    EXPECT_TRUE(s.manager.temperatureData->dirty) << "init clears the records";
    EXPECT_TRUE(s.manager.minTemperaturePointList.empty());
    ASSERT_EQ(s.manager.isothermSettings.size(), 3u);
    EXPECT_EQ(s.manager.isothermSettings[0].temperature, 0.0);
    EXPECT_EQ(s.manager.isothermSettings[2].temperature, 20.0);
    ASSERT_EQ(s.manager.condensationIsothermSettings.size(), 3u);
    // Font 100 belongs to the isotherm at 0 °C, the first one kept. The first one given, at -5 °C,
    // has font 95, so the labels must be taken after the filtering.
    EXPECT_EQ(s.manager.isothermsData->labels.fontId, 100);
    EXPECT_EQ(s.manager.condensationIsothermsData->labels.fontId, 100);
    EXPECT_EQ(s.manager.temperatureData->labels.fontId, 4);
    EXPECT_EQ(s.manager.condensationData->labels.fontId, 7);
    EXPECT_EQ(s.manager.flowData->labels.fontId, 0);
    EXPECT_FALSE(s.manager.flowSettings.autoExtent);
    EXPECT_EQ(s.manager.isothermCellSize, 0.01);
    EXPECT_EQ(s.manager.quickIsothermCellSize, 0.02);
    // The parameter map still ends at 16 although an isotherm at 20 °C was kept, which confirms
    // that the filter reads the analysis and not this map.
    EXPECT_EQ(ci::dparam("max_t", s.manager.globalAnalysisParameters), 16.0);
}

TEST(SimulationRenderingDataManagerTest, CopiesOwnSeparateRecords)
{
    SolvedSquare s;
    s.get(Base::TEMPERATURE, true, false);
    s.manager.minTemperaturePointList.emplace_back();

    Manager copy(s.manager);
    EXPECT_NE(copy.temperatureData, s.manager.temperatureData);
    EXPECT_EQ(copy.temperatureData->positions.size(), s.manager.temperatureData->positions.size());
    EXPECT_FALSE(copy.temperatureData->dirty);
    EXPECT_TRUE(copy.globalAnalysisParameters.empty()) << "the parameter maps are not copied";
    EXPECT_TRUE(copy.minTemperaturePointList.empty());
    // The mesh is shared between copy and source, in contrast to the rendering records, which are
    // duplicated.
    EXPECT_EQ(copy.simulationData, s.manager.simulationData);
    copy.clear();
    EXPECT_TRUE(copy.temperatureData->dirty);
    EXPECT_FALSE(s.manager.temperatureData->dirty) << "clearing the copy leaves the source intact";
    EXPECT_FALSE(s.manager.temperatureData->positions.empty());

    Manager assigned;
    // A recognisable range is stored before the assignment: max_t reads 2 afterwards if the
    // target's map survives, and 16 if the source's map replaces it.
    assigned.globalAnalysisParameters = globalAnalysis(1.0, 2.0);
    assigned = s.manager;
    EXPECT_EQ(assigned.simulationData, s.manager.simulationData);
    EXPECT_EQ(assigned.simulationResult, s.manager.simulationResult);
    EXPECT_EQ(assigned.simulationAnalysis, s.manager.simulationAnalysis);
    EXPECT_EQ(assigned.graphsHeight, 0.1);
    EXPECT_EQ(assigned.isothermCellSize, 0.01);
    EXPECT_EQ(ci::dparam("max_t", assigned.globalAnalysisParameters), 2.0)
        << "an assigned manager keeps its maps";
    EXPECT_NE(assigned.temperatureData, s.manager.temperatureData);
    assigned.clear();
    EXPECT_FALSE(s.manager.temperatureData->dirty);
}

} // namespace
} // namespace rendering_data_manager_test
