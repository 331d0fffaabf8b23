// Sampling through the results editor: the values engineers read at the cursor (temperature, heat
// flux, material, surface resistance, fRsi) against hand-computed values, their texts in two unit
// sets, the throttled cursor label, the quick sampler of the isotherm workers, and snapping.

#include "IsothermFixtures.h"
#include "ResultEditorFixtures.h"

#include "geometry/graph2D/gui_manager/EditorClock.h"
#include "heat_conduction_2d/SimulationStepStore.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>

namespace simulation_result_editor_sampling_test
{
namespace
{

using namespace result_editor_fixtures;
using Editor = result_editor_fixtures::Editor;
using Section = result_rendering_fixtures::Section;
using Vec = result_rendering_fixtures::Vec;
using Solved = result_editor_fixtures::Solved;
using BS = hc::BoundarySolver;

// The quick sampler returns this value when it has no temperature. It comes back unchanged, so the
// tests compare it exactly. It is not Editor::Mesh::kNone, which marks a missing triangle or
// segment index further down.
constexpr double kNone = std::numeric_limits<double>::max();

// One triangle (0, 0), (1, 0), (0, 1) of 1 W/mK at 10, 20 and 30 °C: T = 10 + 10 x + 20 y, so the
// centroid reads 20 °C and the flux density everywhere is |(10, 20)| = 22.3607 W/m².
struct OneTriangle
{
    Project project;
    Section section;
    Solved solved;
    boost::shared_ptr<Editor> editor;

    // The order matters: the mesh must be built before the field is solved on it, and the solved
    // result must be in the project before the editor is asked for. Without a units manager the
    // texts come out in °C and W/m².
    explicit OneTriangle(const boost::shared_ptr<ci::UnitsManager>& units = {})
    {
        section.add({Vec(0, 0), Vec(1, 0), Vec(0, 1)}, material(1.0, 1.0));
        section.build();
        // A linear field is reproduced exactly by first-order coefficients, which is why the tests
        // can demand 1e-12 instead of a discretisation tolerance.
        solved = solve(section, 1, [](const Vec& p) { return 10.0 + 10.0 * p.x + 20.0 * p.y; });
        project.add(1, steadyMap(section, solved));
        editor = project.editor(units);
    }
};

// The point has equal weight from the three corners: 10 + 10/3 + 20/3 = 20 °C, the mean of 10, 20
// and 30.
const Vec3 kCentroid(1.0 / 3.0, 1.0 / 3.0, 0.0);

ci::ParameterMap air(int id, double t, double resistance = 0.13)
{
    return {{"id", id},
            {"name", L"B" + std::to_wstring(id)},
            {"type", std::string("environment_air")},
            {"air_temperature", t},
            {"humidity", 0.5},
            {"surface_resistance", resistance}};
}

// With `coupled` set, boundary 0 is the internal and boundary 1 the external side of the one
// couple. Otherwise the couple list is empty and the index is -1, which leaves a boundary without
// a partner for the temperature factor.
boost::shared_ptr<BS> solver(const std::vector<ci::ParameterMap>& boundaries, bool coupled)
{
    std::vector<ci::ParameterMap> couples;
    if (coupled)
        couples.push_back(ci::ParameterMap{{"internal_id", 0}, {"external_id", 1}});
    const ci::ParameterMap coupling{{"couples", couples}, {"int_ext_couple", coupled ? 0 : -1}};
    return boost::make_shared<BS>(ci::ParameterMap(), boundaries, coupling, ci::ParameterMap(),
                                  ci::ParameterMap(), nullptr, BS::ConnectedTest(), BS::UsedTest(), "dew",
                                  L"", true);
}

// A unit square at 17 °C whose left edge is boundary 0 and right edge boundary 1.
struct BoundedSquare
{
    Project project;
    Section section;
    Solved solved;
    boost::shared_ptr<Editor> editor;

    explicit BoundedSquare(const boost::shared_ptr<BS>& boundaries)
    {
        auto* cycle = section.graph->addCycle(rect(0, 0, 1, 1), nullptr);
        section.graph->updateCycle(cycle, material(1.0, 1.0));
        // Only vertical edges pass the test, so the bottom and top keep no boundary and their
        // segments later report -1. Comparing coordinates exactly is fine here because they are
        // the literal 0 and 1 of the rectangle. The ids must be set before build(), since the mesh
        // segments carry them.
        for (auto* arch : cycle->getArches())
            if (arch->v1.x == arch->v2.x)
                arch->boundaryID = arch->v1.x == 0.0 ? 0 : 1;
        section.build(boundaries);
        // A constant 17 °C makes the temperature factor independent of where on the square it is
        // read.
        solved = solve(section, 1, [](const Vec&) { return 17.0; });
        project.add(1, steadyMap(section, solved));
        editor = project.editor();
    }
};

TEST(SimulationResultEditorSamplingTest, TemperatureAndFluxAtThePoint)
{
    OneTriangle si;
    std::wstring text;
    // The sampler returns the SI value and writes the formatted text through the last argument.
    // The two are checked separately because only the text follows the chosen units.
    EXPECT_NEAR(si.editor->sampleTemperature(kCentroid, 0.0, 2, text), 20.0, 1e-12);
    EXPECT_EQ(text, L"20.00 °C");
    EXPECT_NEAR(si.editor->sampleFlow(kCentroid, 0.0, 2, text), std::sqrt(500.0), 1e-12);
    EXPECT_EQ(text, L"22.36 W/m²");
    // A miss gives 0 and a normal looking text, so this call alone cannot tell a miss from a real
    // 0 °C. The test of temperatureAt covers that difference.
    EXPECT_EQ(si.editor->sampleTemperature(Vec3(2.0, 2.0, 0.0), 0.0, 2, text), 0.0) << "outside the mesh";
    EXPECT_EQ(text, L"0.00 °C");

    auto units = boost::make_shared<ci::UnitsManager>();
    // The unit set changes the texts only: 20 x 9/5 + 32 = 68 °F, while the returned number
    // remains 20.
    units->setCurrentUnitsSet(L"US");
    OneTriangle us(units);
    EXPECT_NEAR(us.editor->sampleTemperature(kCentroid, 0.0, 2, text), 20.0, 1e-12) << "the value stays SI";
    EXPECT_EQ(text, L"68.00 °F");
    us.editor->sampleFlow(kCentroid, 0.0, 2, text);
    EXPECT_EQ(text, L"7.09 Btu/(h*ft²)") << "22.3607 W/m² x 0.316998";

    // The decimals are limited at both ends: -1 acts as 0, so 0.7312 rounds to "1", and 40 is cut
    // to 17. An empty unit still leaves the separating space, which is why those texts end in a
    // blank.
    const struct
    {
        double value;
        int decimals;
        const wchar_t* unit;
        const wchar_t* text;
    } rows[] = {{0.7312, 3, L"", L"0.731 "},
                {21.456, 2, L"°C", L"21.46 °C"},
                {0.7312, -1, L"", L"1 "},
                {0.5, 40, L"", L"0.50000000000000000 "}};
    for (const auto& row : rows)
    {
        si.editor->formatSample(row.value, row.decimals, row.unit, text);
        EXPECT_EQ(text, row.text) << row.decimals;
    }
}

// Where the samplers read 0 °C (outside the mesh, without results), temperatureAt gives none, so a
// caller can tell a missing temperature from a temperature of 0 °C.
TEST(SimulationResultEditorSamplingTest, TemperatureAtTellsAPointWithoutATemperature)
{
    OneTriangle si;
    // The expected values follow from 10 + 10 x + 20 y, for example 10 + 5 + 5 = 20 at (0.5,
    // 0.25). The point (0.6, 0.6) lies within the triangle's bounding box but has x + y = 1.2 > 1,
    // so a box test alone would wrongly accept it.
    const struct
    {
        Vec3 point;
        std::optional<double> expected;
    } rows[] = {
        {kCentroid, 20.0},
        {Vec3(0.5, 0.25, 0.0), 20.0},
        {Vec3(0.1, 0.8, 0.0), 10.0 + 1.0 + 16.0},
        {Vec3(2.0, 2.0, 0.0), std::nullopt},
        {Vec3(0.6, 0.6, 0.0), std::nullopt}, // beyond the hypotenuse
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "(" << row.point.x << ", " << row.point.y << ")");
        const std::optional<double> got = si.editor->temperatureAt(row.point);
        // This has to be fatal: the comparison below dereferences both optionals, and the expected
        // one is empty for the misses.
        ASSERT_EQ(got.has_value(), row.expected.has_value());
        if (got)
        {
            EXPECT_NEAR(*got, *row.expected, 1e-12);
        }
    }

    const Project empty;
    EXPECT_FALSE(empty.editor()->temperatureAt(kCentroid)) << "without results";
}

TEST(SimulationResultEditorSamplingTest, AStepWhoseTemperaturesWaitInTheStepStoreSamplesAsBefore)
{
    OneTriangle si;
    const auto store = hc::SimulationStepStore::create(std::string());
    auto& result = *si.solved.result;
    // A copy is taken before the values move to the store, as the result's own vector is what gets
    // compared after the round trip.
    const std::vector<double> temperatures = result.temperatures;
    result.storeTemperatures(store->write(result.temperatures, result.getTrianglesExtraNodes()));
    // Empty coefficients are the precondition of this test. Were they still in memory, the checks
    // below would pass without anything being read back.
    ASSERT_TRUE(result.coefficients.empty());
    // The shown step's polynomial, read back from the store as a step in memory keeps it.
    boost::shared_ptr<Editor::Mesh> mesh;
    boost::shared_ptr<Editor::Result> shown;
    boost::shared_ptr<Editor::BoundaryGraph> graph;
    // This request is what brings the stored step back. The next check shows that it fills the
    // same result object rather than handing out a copy.
    ASSERT_TRUE(si.editor->getSamplingInfo(mesh, shown, graph));
    EXPECT_EQ(shown.get(), &result);
    std::vector<double> coefficients;
    Vec conductivity;
    ASSERT_TRUE(Editor::getSamplingInfo(Vec(kCentroid.x, kCentroid.y), mesh, shown, graph, coefficients,
                                        conductivity));
    ASSERT_EQ(coefficients.size(), 3u);
    EXPECT_NEAR(coefficients[1], 10.0, 1e-12);
    EXPECT_NEAR(coefficients[2], 20.0, 1e-12);
    // The temperatures must come back equal to the last digit, so no tolerance is allowed.
    EXPECT_EQ(result.temperatures, temperatures);
}

TEST(SimulationResultEditorSamplingTest, PolynomialAndBoundarySegmentsAtThePoint)
{
    OneTriangle si;
    std::vector<double> coefficients;
    // Starting from -1 proves that the call wrote the conductivity, since 1.0 cannot be left over.
    Vec conductivity(-1.0, -1.0);
    const Vec centroid(kCentroid.x, kCentroid.y);
    ASSERT_TRUE(Editor::getSamplingInfo(centroid, si.section.mesh, si.solved.result, si.section.graph,
                                        coefficients, conductivity));
    // Three coefficients per triangle are stored as constant, x and y term, so the gradient is
    // read from entries 1 and 2.
    ASSERT_EQ(coefficients.size(), 3u) << "a linear polynomial";
    EXPECT_NEAR(coefficients[1], 10.0, 1e-12) << "dT/dx";
    EXPECT_NEAR(coefficients[2], 20.0, 1e-12) << "dT/dy";
    EXPECT_EQ(conductivity.x, 1.0);
    EXPECT_EQ(conductivity.y, 1.0);
    EXPECT_FALSE(Editor::getSamplingInfo(Vec(2.0, 2.0), si.section.mesh, si.solved.result, si.section.graph,
                                         coefficients, conductivity))
        << "outside the mesh";
    // A null result or a null graph makes the call fail even for a point inside the mesh. Callers
    // must check the return value before using the outputs.
    EXPECT_FALSE(
        Editor::getSamplingInfo(centroid, si.section.mesh, {}, si.section.graph, coefficients, conductivity));
    EXPECT_FALSE(
        Editor::getSamplingInfo(centroid, si.section.mesh, si.solved.result, {}, coefficients, conductivity));

    BoundedSquare square(solver({air(0, 20.0), air(1, 0.0)}, true));
    // Both pointers start empty and are filled by sampleSegment. The returned index is only
    // meaningful for the mesh handed out with it.
    boost::shared_ptr<Editor::Mesh> mesh;
    boost::shared_ptr<hc::SimulationAnalysis2D> analysis;
    const unsigned left = square.editor->sampleSegment(Vec(0.0, 0.5), mesh, analysis, 1e-6);
    ASSERT_TRUE(mesh && analysis) << "the shown simulation's data";
    ASSERT_NE(left, Editor::Mesh::kNone);
    EXPECT_EQ(mesh->getSegments()[left].boundary_id, 0);
    EXPECT_EQ(square.editor->sampleSegment(Vec(2.0, 0.5), mesh, analysis, 1e-6), Editor::Mesh::kNone)
        << "outside the mesh";

    // Every segment around the corner's triangle, a segment joining two of its corners twice.
    std::vector<int> segments;
    // At the corner (0, 0) the left edge with boundary 0 and the bottom edge without one meet, so
    // a single sample has to deliver segments of both kinds. The test looks for the ids instead of
    // counting, as a segment may occur twice.
    square.editor->sampleSegments(Vec(0.0, 0.0), mesh, analysis, 1e-6, segments);
    std::vector<int> boundaries;
    for (const int segment : segments)
        boundaries.push_back(mesh->getSegments()[static_cast<std::size_t>(segment)].boundary_id);
    EXPECT_NE(std::find(boundaries.begin(), boundaries.end(), 0), boundaries.end()) << "the left edge";
    EXPECT_NE(std::find(boundaries.begin(), boundaries.end(), -1), boundaries.end()) << "the bottom edge";
    // The list is emptied first so that segments of the corner cannot be taken for a result of the
    // miss that follows.
    segments.clear();
    square.editor->sampleSegments(Vec(2.0, 0.5), mesh, analysis, 1e-6, segments);
    EXPECT_TRUE(segments.empty());
}

TEST(SimulationResultEditorSamplingTest, TemperatureFactorAgainstTheCoupledBoundary)
{
    BoundedSquare coupled(solver({air(0, 20.0), air(1, 0.0)}, true));
    // The preset text shows whether a call wrote to it. The failing cases below must return 0 and
    // leave the text as it was.
    std::wstring text = L"untouched";
    const Vec3 onLeft(0.0, 0.5, 0.0);
    // (17 - 0) / (20 - 0)
    EXPECT_NEAR(coupled.editor->sampleFRsi(onLeft, 1e-6, 2, text), 0.85, 1e-12);
    EXPECT_EQ(text, L"0.85 ");
    const auto& boundaries = coupled.section.mesh->getBoundarySolver();
    // Here the boundary id is passed in rather than found at the point, so the centroid, which
    // lies on no edge, still gives (17 - 0) / (20 - 0).
    EXPECT_NEAR(coupled.editor->computeFrsi(kCentroid, 0.0, 0, 3, boundaries, text), 0.85, 1e-12);
    EXPECT_EQ(text, L"0.850 ");
    text = L"untouched";
    // Boundary -1 stands for an edge without a boundary and has no air temperatures to compare
    // with.
    EXPECT_EQ(coupled.editor->computeFrsi(kCentroid, 0.0, -1, 2, boundaries, text), 0.0);
    EXPECT_EQ(text, L"untouched");

    // With 5 °C on both sides the denominator is zero. The result must be a plain 0, not an
    // infinity or a NaN.
    BoundedSquare equal(solver({air(0, 5.0), air(1, 5.0)}, true));
    EXPECT_EQ(equal.editor->sampleFRsi(onLeft, 1e-6, 2, text), 0.0);
    EXPECT_EQ(text, L"untouched") << "equal air temperatures";

    BoundedSquare alone(solver({air(0, 20.0)}, false));
    EXPECT_EQ(alone.editor->sampleFRsi(onLeft, 1e-6, 2, text), 0.0) << "a boundary without partner";
    EXPECT_EQ(text, L"untouched");

    EXPECT_NEAR(coupled.editor->sampleSurfaceRes(onLeft, 1e-6, 4, text), 0.13, 1e-12);
    EXPECT_EQ(text, L"0.1300 m²K/W");
}

TEST(SimulationResultEditorSamplingTest, ClicksAndCursorMotion)
{
    OneTriangle si;
    Editor& editor = *si.editor;
    // The test moves this clock by hand, so the throttling of the label does not depend on how
    // fast the machine runs.
    auto clock = boost::make_shared<ci::geometry::ManualEditorClock>();
    editor.setClock(clock);

    // Mode 0 takes no click, whereas modes 1 to 4 accept one on the mesh. A click outside the mesh
    // is refused in every mode.
    for (int mode = 0; mode <= 4; ++mode)
    {
        editor.startOperation(static_cast<Editor::OperationMode>(mode));
        EXPECT_EQ(editor.OnMouseLeftDown(kCentroid, 0.0), mode != 0) << mode;
        EXPECT_FALSE(editor.OnMouseLeftDown(Vec3(3.0, 3.0, 0.0), 0.0)) << mode << " outside the mesh";
    }
    // The material survives the loop although its last click missed the mesh, so a miss does not
    // clear what was sampled before.
    ASSERT_TRUE(editor.lastSampledMaterial());
    EXPECT_EQ(editor.lastSampledMaterial()->m_conductivity.x, 1.0);

    editor.startOperation(Editor::SAMPLE_TEMPERATURE);
    EXPECT_TRUE(editor.OnMouseMotion(kCentroid, false, false, 0.0));
    clock->advance(std::chrono::milliseconds(10));
    // The refused motion leaves the old label in place. Had it been accepted, the text would be
    // 13.00 °C, from 10 + 1 + 2.
    EXPECT_FALSE(editor.OnMouseMotion(Vec3(0.1, 0.1, 0.0), false, false, 0.0)) << "10 ms after the last one";
    ASSERT_EQ(editor.getOperationGUILabels().size(), 1u);
    EXPECT_EQ(editor.getOperationGUILabels()[0].second, L"20.00 °C");
    clock->advance(std::chrono::milliseconds(30));
    editor.startOperation(Editor::SAMPLE_FLOW);
    EXPECT_TRUE(editor.OnMouseMotion(Vec3(0.1, 0.1, 0.0), false, false, 0.0));
    ASSERT_EQ(editor.getOperationGUILabels().size(), 1u);
    // The flux is the same everywhere in the triangle, so it is the label's position that shows
    // the new motion was taken. The single entry shows the old label was replaced, not added to.
    EXPECT_EQ(editor.getOperationGUILabels()[0].first, Vec3(0.1, 0.1, 0.0));
    EXPECT_EQ(editor.getOperationGUILabels()[0].second, L"22.36 W/m²");
    // Time moves on first so that the refusal below comes from the mode and not from the throttle.
    clock->advance(std::chrono::milliseconds(30));
    editor.startOperation(Editor::SAMPLE_MATERIAL);
    EXPECT_FALSE(editor.OnMouseMotion(kCentroid, false, false, 0.0)) << "material is sampled by clicks only";
    editor.stopOperations();
    EXPECT_EQ(editor.getCurrentOperationMode(), Editor::NO_OPERATION);
    EXPECT_TRUE(editor.getOperationGUILabels().empty());
}

TEST(SimulationResultEditorSamplingTest, QuickSampler)
{
    TwoSimulations project;
    Editor& editor = *project.editor;
    EXPECT_EQ(editor.quickSampleTemperature(Vec3(0.5, 0.5, 0), 0), kNone) << "before any sampling starts";
    // Generating the rendering data also sets up the quick sampler for that simulation. Until then
    // it has neither a mesh nor a tolerance to work with.
    ASSERT_TRUE(editor.generateRenderingData(0, -1));
    const double tolerance = editor.getQuickSamplingTolerance();
    EXPECT_GT(tolerance, 0.0);
    EXPECT_NEAR(editor.quickSampleTemperature(Vec3(0.5, 0.5, 0), 0), 5.0, 1e-12);
    // The second argument identifies the caller. A number too high for a cache slot must still
    // give the right value.
    EXPECT_NEAR(editor.quickSampleTemperature(Vec3(1.5, 0.25, 0), 200), 15.0, 1e-12) << "no cache slot";
    EXPECT_EQ(editor.quickSampleTemperature(Vec3(3.0, 0.5, 0), 0), kNone);
    // A request for no simulation leaves the running setup alone, including its tolerance.
    editor.startQuickSampling(0.0, -1, -1);
    EXPECT_EQ(editor.getQuickSamplingTolerance(), tolerance);

    // Shared edges: make the field jump across every edge (each triangle's constant term moves by
    // its index), then sample the middle of an edge after priming the caller with either side.
    auto& c = project.steady.result->coefficients;
    const auto n = static_cast<std::size_t>(project.steady.result->getNumCoefficientsPerTriangle());
    // `n` is the stride between triangles, so `t * n` is the constant term of triangle t.
    // Triangles 3 and 5, for instance, then disagree by 2 °C along a common edge.
    for (std::size_t t = 0; t * n < c.size(); ++t)
        c[t * n] += static_cast<double>(t);
    const auto& triangles = project.section.mesh->getTriangles();
    const auto& positions = project.section.mesh->getPositions();
    // A centroid lies strictly inside its triangle, so sampling there ties the caller to that
    // triangle without ambiguity.
    const auto centroid = [&](std::size_t t)
    {
        const auto& tr = triangles[t];
        const Vec g = (positions[tr.index_0] + positions[tr.index_1] + positions[tr.index_2]) / 3.0;
        return Vec3(g.x, g.y, 0);
    };
    int tested = 0;
    for (std::size_t a = 0; a < triangles.size(); ++a)
        for (std::size_t b = a + 1; b < triangles.size(); ++b)
        {
            const unsigned ia[3] = {triangles[a].index_0, triangles[a].index_1, triangles[a].index_2};
            std::vector<unsigned> shared;
            for (const unsigned v : {triangles[b].index_0, triangles[b].index_1, triangles[b].index_2})
                if (std::find(std::begin(ia), std::end(ia), v) != std::end(ia))
                    shared.push_back(v);
            // Two common corners mean a common edge. With one the triangles merely touch, and an
            // edge midpoint does not exist.
            if (shared.size() != 2)
                continue;
            const Vec m = (positions[shared[0]] + positions[shared[1]]) * 0.5;
            const Vec3 middle(m.x, m.y, 0);
            editor.quickSampleTemperature(centroid(a), 1);
            editor.quickSampleTemperature(centroid(b), 2);
            // Both callers ask for the same point after coming from different sides. As the field
            // jumps by b - a, at least 1, keeping the previous triangle would give two different
            // values. The isotherm workers rely on an answer free of such history.
            const double fromA = editor.quickSampleTemperature(middle, 1);
            const double fromB = editor.quickSampleTemperature(middle, 2);
            EXPECT_EQ(fromA, fromB) << a << " " << b;
            EXPECT_EQ(fromA, editor.quickSampleTemperature(middle, 300)) << a << " " << b;
            ++tested;
        }
    // Without a single pair of neighbours the loop would check nothing and still pass.
    EXPECT_GT(tested, 0);

    // Making the result minimal takes away what the sampler needs. It must notice this on the next
    // call instead of answering from the earlier triangle.
    project.steady.result->makeMinimal();
    EXPECT_EQ(editor.quickSampleTemperature(Vec3(0.5, 0.5, 0), 0), kNone) << "a minimal result";
}

TEST(SimulationResultEditorSamplingTest, IsothermsDoNotDependOnTheWorkerCount)
{
    Section section = grid(3, 1.0);
    // Refinement gives the mesh enough triangles for eight workers to have something to share.
    isotherm_fixtures::refined(section, 0.02);
    const Solved solved = solve(
        section, 2, [](const Vec& p) { return 3.0 * p.x * p.x - 2.0 * p.x * p.y + p.y * p.y + 4.0 * p.y; });
    // The levels are run, isotherm, line and point.
    std::vector<std::vector<std::vector<std::vector<Vec3>>>> runs;
    for (const int workers : {1, 8})
    {
        // Each run gets a project and editor of its own, so the second cannot be served from data
        // the first has cached.
        Project project;
        project.add(1, steadyMap(section, solved));
        project.isotherms("sequence") = {{"count", 12}};
        const auto editor = project.editor();
        editor->setIsothermWorkers(workers);
        runs.push_back(editor->getCurrentIsothermsData(false).points);
    }
    ASSERT_EQ(runs[0].size(), 12u);
    std::size_t points = 0;
    for (const auto& isotherm : runs[0])
        for (const auto& line : isotherm)
            points += line.size();
    EXPECT_GT(points, 100u);
    // The comparison is exact and covers the order of lines and points, so results must be joined
    // in a fixed order, not as workers finish.
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(SimulationResultEditorSamplingTest, SnappingOnTheShownSimulationsGraph)
{
    TwoSimulations project;
    Editor& editor = *project.editor;
    // The preset lies off the drawing, so a match with the corner must come from the call.
    Vec snapped(-1, -1);
    Vec marker;
    // The cursor is about 0.014 m from the corner at (2, 0), well within the distance of 0.05.
    EXPECT_TRUE(editor.computeSnappedPosition(Vec(1.99, 0.01), Vec(1.99, 0.01), snapped, marker, 0.05, 0.1,
                                              false, true, true, true, false, nullptr));
    EXPECT_EQ(snapped, Vec(2.0, 0.0)) << "the corner node";

    Project empty;
    EXPECT_FALSE(empty.editor()->computeSnappedPosition(Vec(0, 0), Vec(0, 0), snapped, marker, 0.05, 0.1,
                                                        false, true, true, true, false, nullptr));
    // The last argument of steadyMap leaves the graph out. Results alone are not enough to snap
    // to.
    const Section bare = square();
    empty.add(1, steadyMap(bare, solve(bare, 1, [](const Vec&) { return 1.0; }), false));
    EXPECT_FALSE(empty.editor()->computeSnappedPosition(Vec(1, 1), Vec(1, 1), snapped, marker, 0.05, 0.1,
                                                        false, true, true, true, false, nullptr))
        << "a simulation without graph";
}

} // namespace
} // namespace simulation_result_editor_sampling_test
