// Model assembly of a step: which boundaries fix temperatures, which add elements, when the step
// skips the solve (uniform boundary temperatures without imposed flows), and the temperatures at
// which temperature-dependent conductivities are taken. Expected fields are one-dimensional hand
// solutions of the walls built here.

#include "ProcessLog.h"
#include "StepSimulatorFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace step_simulator_assembly_test
{
using namespace step_simulator_fixtures;
using Mesh = step_simulator_fixtures::Mesh;
using Material = step_simulator_fixtures::Material;
using Vec = step_simulator_fixtures::Vec;

// Both faces see air at 20 °C and no flow is imposed, so the step can write the uniform field
// directly. The missing progress reports show that the conjugate gradient never ran.
TEST(StepSimulatorAssemblyTest, EqualAirTemperaturesGiveWarningOneAndNoSolve)
{
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(order);
        // The third and fourth arguments index the solver's boundary list: 0 goes to the face at x
        // = 0 and 1 to the opposite face. A value of -1 leaves a face without a boundary
        // condition.
        Wall wall(equalLayers(2, 0.2, solid(1.0)), 1.0, 0, 1,
                  makeSolver({{"environment_air", 0.13, 20.0}, {"environment_air", 0.04, 20.0}}));
        StepRun run;
        ASSERT_TRUE(run.steady(order, wall.mesh));
        EXPECT_TRUE(hasWarning(*run.simulator, Base::Warning::kUniformTemperature));
        EXPECT_EQ(run.simulator->getWarnings().size(), 1u);
        EXPECT_TRUE(run.progress.reports.empty()) << "nothing was to be solved";
        // Middle nodes included: the result has one temperature per node of its order.
        const std::size_t nodes = wall.mesh->getPositions().size();
        // This checks both directions: the quadratic result must hold more temperatures than the
        // mesh has nodes, and the linear one must not.
        EXPECT_EQ(run.temperatures().size() > nodes, order == 2);
        // Exact equality is fair here because the value is assigned, not iterated towards.
        for (const double t : run.temperatures())
            EXPECT_EQ(t, 20.0);
    }
}

TEST(StepSimulatorAssemblyTest, ModelWithoutBoundaryConditionsIsAtZero)
{
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(order);
        // The solver still lists air at 20 °C, but no face refers to it, so that temperature must
        // not leak into the result. The uniform value falls back to 0.
        Wall wall(equalLayers(2, 0.2, solid(1.0)), 1.0, -1, -1,
                  makeSolver({{"environment_air", 0.13, 20.0}}));
        StepRun run;
        ASSERT_TRUE(run.steady(order, wall.mesh));
        EXPECT_TRUE(hasWarning(*run.simulator, Base::Warning::kUniformTemperature));
        for (const double t : run.temperatures())
            EXPECT_EQ(t, 0.0);
    }
}

// A film of zero resistance would have an infinite coefficient, so such a boundary has to be
// imposed as a temperature instead of being added as an element.
TEST(StepSimulatorAssemblyTest, AirWithoutSurfaceResistanceIsAFixedTemperature)
{
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(order);
        Wall air(equalLayers(3, 0.3, solid(0.7)), 1.0, 0, 1,
                 makeSolver({{"environment_air", 0.0, 20.0}, {"environment_air", 0.04, -5.0}}));
        // The resistance of 0.13 on the fixed temperature must have no effect. If it were used,
        // this wall would differ from the one with air at zero resistance.
        Wall fixed(equalLayers(3, 0.3, solid(0.7)), 1.0, 0, 1,
                   makeSolver({{"fixed_temperature", 0.13, 20.0}, {"environment_air", 0.04, -5.0}}));
        StepRun a, b;
        ASSERT_TRUE(a.steady(order, air.mesh));
        ASSERT_TRUE(b.steady(order, fixed.mesh));
        // The fields are compared bit for bit: both walls must lead to the same system, not merely
        // to similar solutions.
        EXPECT_EQ(a.temperatures(), b.temperatures());
        EXPECT_EQ(a.at(*air.mesh, Vec(0, 0)), 20.0);
    }
}

// The corner (0, 0) ends both the left edge at 20 °C and the bottom edge at 0 °C, so two imposed
// values compete for one node. The test pins down which one wins, for both element orders.
TEST(StepSimulatorAssemblyTest, NodeSharedByTwoFixedTemperaturesKeepsTheFirstInSegmentOrder)
{
    auto graph = newGraph();
    Graph::Cycle* square = region(*graph, rect(0, 0, 1, 1), solid(1.0));
    // The flag picks the axis: true selects the line x = value, false the line y = value. The last
    // argument is the index into the boundary list.
    setBoundaryOnLine(square, true, 0.0, 0);  // left: 20 °C
    setBoundaryOnLine(square, false, 0.0, 1); // bottom: 0 °C
    setBoundaryOnLine(square, true, 1.0, 2);
    auto mesh =
        boost::make_shared<Mesh>(build(graph, Material::FlowHorizontal, Material::ConvectionRadiation, false,
                                       makeSolver({{"fixed_temperature", 0.0, 20.0},
                                                   {"fixed_temperature", 0.0, 0.0},
                                                   {"environment_air", 0.1, 5.0}})));
    // The corner's first segment in segment order decides.
    const auto& positions = mesh->getPositions();
    // Both candidate temperatures are at least 0, so -1 can mark that no segment was found, which
    // the assertion after the loop catches.
    double expected = -1.0;
    // The expected value is read from the mesh because the order of its segments is not fixed by
    // the order of the calls above.
    for (const auto& seg : mesh->getSegments())
    {
        const bool atCorner = positions[seg.index0] == Vec(0, 0) || positions[seg.index1] == Vec(0, 0);
        if (atCorner && seg.boundary_id >= 0)
        {
            expected = seg.boundary_id == 0 ? 20.0 : 0.0;
            break;
        }
    }
    ASSERT_GE(expected, 0.0);
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(order);
        StepRun run;
        ASSERT_TRUE(run.steady(order, mesh));
        EXPECT_EQ(run.at(*mesh, Vec(0, 0)), expected);
        EXPECT_EQ(run.at(*mesh, Vec(0, 1)), 20.0);
        // This corner also ends the right edge with its air at 5 °C. The imposed 0 °C must hold
        // there exactly, not be mixed with the heat exchange through the film.
        EXPECT_EQ(run.at(*mesh, Vec(1, 0)), 0.0);
    }
}

TEST(StepSimulatorAssemblyTest, QuadraticStepFixesMiddleNodesAtTheirOwnPosition)
{
    auto solver = makeSolver({{"fixed_temperature", 0.0, 0.0}, {"environment_air", 0.1, 0.0}});
    // The property replaces the 0 °C listed for boundary 0 with a temperature that depends on
    // height: 10 at y = 0 and 15 at y = 1.
    setProperty(solver, 0, 0,
                boost::make_shared<FieldProperty>([](double, double y) { return 10.0 + 5.0 * y; }));
    Wall wall(equalLayers(1, 0.5, solid(1.0)), 1.0, 0, 1, solver);
    StepRun run;
    ASSERT_TRUE(run.steady(2, wall.mesh));
    EXPECT_EQ(run.at(*wall.mesh, Vec(0, 0)), 10.0);
    EXPECT_EQ(run.at(*wall.mesh, Vec(0, 1)), 15.0);
    // The middle node of the left edge, found through the result's middle-node lists.
    const auto& result = run.storage.typedResult();
    const auto& positions = wall.mesh->getPositions();
    bool found = false;
    for (const auto& triangle : wall.mesh->getTriangles())
        for (int e = 0; e < 3; ++e)
        {
            // Edge e runs from corner e to the next one, and the modulo closes the triangle: edge
            // 2 joins corners 2 and 0. The result's extra nodes are read with the same edge
            // number.
            const Vec a = positions[triangle.corner(e)], b = positions[triangle.corner((e + 1) % 3)];
            if (a.x == 0.0 && b.x == 0.0)
            {
                const unsigned middle = result.getTrianglesExtraNodes()[triangle.id][std::size_t(e)];
                // The value is 10 + 5 · 0.5 = 12.5, which assumes that one element edge spans the
                // full height of the left face. A mesh that split this face would have its middle
                // nodes at other heights.
                EXPECT_EQ(run.temperatures()[middle], 12.5);
                found = true;
            }
        }
    EXPECT_TRUE(found);
}

// The list in braces maps mesh nodes to solver nodes, with -1 for a node the solver does not have.
// With {0, -1, 1}, a segment from mesh node 0 to 2 becomes solver nodes 0 and 1.
TEST(StepSimulatorAssemblyTest, SegmentIndicesNeedSolverNodesAtBothEndsAndAMiddleNode)
{
    Linear simulator;
    hc::SimulationDataSegment seg;
    seg.index0 = 0;
    seg.index1 = 2;
    std::vector<unsigned> out;
    // An empty edge map stands for linear elements, so no middle node is asked for. Once the map
    // has entries, a segment whose edge is not in it is refused.
    hc::MiddleNodeEdgeMap linear;
    EXPECT_TRUE(simulator.getSegmentIndices(seg, {0, -1, 1}, linear, out));
    EXPECT_EQ(out, (std::vector<unsigned>{0, 1}));
    // An end that is no solver node (a node of a left-out cavity): the segment is left out.
    EXPECT_FALSE(simulator.getSegmentIndices(seg, {-1, 0, 1}, linear, out));

    hc::MiddleNodeEdgeMap quadratic;
    // The edge is stored as 2-0 while the segment runs 0-2, so the lookup must not depend on
    // direction. The keys are mesh nodes, not solver nodes: in solver numbers this segment would
    // be 0-1.
    quadratic.emplace(2, 0, 7);
    EXPECT_TRUE(simulator.getSegmentIndices(seg, {0, -1, 1}, quadratic, out));
    // The same output vector served the earlier calls, so the function must replace its content
    // instead of appending to it.
    EXPECT_EQ(out, (std::vector<unsigned>{0, 1, 7}));
    seg.index1 = 1;
    EXPECT_FALSE(simulator.getSegmentIndices(seg, {0, 2, 1}, quadratic, out)) << "no middle node on edge 0-1";
    EXPECT_FALSE(simulator.getSegmentIndices(seg, {0, -1, 1}, quadratic, out));
}

// The shortcut of uniform boundary temperatures never skips an imposed flow, and a steady model
// without any imposed temperature but with a flow has no solution.
struct ShortcutCase
{
    const char* name;
    std::vector<BoundarySetting> boundaries;
    // This also tells whether the progress reports must be empty, since the shortcut runs no
    // solver.
    bool warning;
    // Expected temperature at x (nullptr: the step fails).
    std::function<double(double)> field;
};

TEST(StepSimulatorUniformShortcutTest, ImposedFlowsAreAlwaysSolved)
{
    const double k = 0.8, d = 0.2, rsi = 0.13, rse = 0.04, q = 100.0;
    // Air at 20 °C on both faces, q entering the outside face: u = q Rse / (Rse + Rsi + d / k) leaves
    // through the inside face.
    const double u = q * rse / (rse + rsi + d / k);
    BoundarySetting solar{"environment_air", rse, 20.0};
    solar.flow = q;
    // There is no air on this face to take heat back, so all of q crosses the wall: 20 + 100 ·
    // 0.13 = 33 °C at x = 0 and 58 °C at x = 0.2.
    BoundarySetting flowRate{"flow_rate", 0.0, 0.0};
    flowRate.flow = q;
    // Adiabatic faces impose nothing, so the 20 °C in their settings must not show up and the
    // field is 0. Adding a flow to such a wall leaves the heat no way out, hence no steady state.
    const ShortcutCase cases[] = {
        {"equal air temperatures",
         {{"environment_air", rsi, 20.0}, {"environment_air", rse, 20.0}},
         true,
         [](double) { return 20.0; }},
        {"equal air temperatures and an imposed flow on the outside face",
         {{"environment_air", rsi, 20.0}, solar},
         false,
         [&](double x) { return 20.0 + u * rsi + u * x / k; }},
        {"air inside and an imposed flow rate outside",
         {{"environment_air", rsi, 20.0}, flowRate},
         false,
         [&](double x) { return 20.0 + q * (rsi + x / k); }},
        {"adiabatic faces only",
         {{"adiabatic", 0.0, 20.0}, {"adiabatic", 0.0, 20.0}},
         true,
         [](double) { return 0.0; }},
        {"an imposed flow with adiabatic faces only", {{"adiabatic", 0.0, 20.0}, flowRate}, false, nullptr},
    };
    for (const ShortcutCase& c : cases)
        for (const int order : {1, 2})
        {
            SCOPED_TRACE(testing::Message() << c.name << ", order " << order);
            Wall wall(equalLayers(4, d, solid(k)), 1.0, 0, 1, makeSolver(c.boundaries));
            StepRun run;
            if (!c.field)
            {
                try
                {
                    run.steady(order, wall.mesh);
                    // This is reached when the call returns normally. An exception of a type not
                    // derived from std::runtime_error would pass the handler and fail the test
                    // too.
                    ADD_FAILURE() << "the step did not fail";
                }
                catch (const std::runtime_error& e)
                {
                    EXPECT_EQ(
                        std::string(e.what()),
                        "No boundary condition imposes a temperature: the model has no steady solution.");
                }
                continue;
            }
            ASSERT_TRUE(run.steady(order, wall.mesh));
            EXPECT_EQ(hasWarning(*run.simulator, Base::Warning::kUniformTemperature), c.warning);
            EXPECT_EQ(run.progress.reports.empty(), c.warning);
            const auto& positions = wall.mesh->getPositions();
            // Mesh nodes come first in the result under their own index, so this loop compares
            // corners for both orders and leaves middle nodes aside.
            for (std::size_t i = 0; i < positions.size(); ++i)
            {
                const double expected = c.field(positions[i].x);
                // The tolerance is relative, so for an expected 0 it shrinks to zero and demands
                // an exact match. The adiabatic case can meet that because nothing is solved.
                EXPECT_NEAR(run.temperatures()[i], expected, 1e-6 * std::fabs(expected)) << "node " << i;
            }
        }
}

TEST(StepSimulatorWarningTest, IterationLimitFarTooSmallGivesWarningTwo)
{
    const std::string text =
        "The solver did not converge within the iteration limit: results may be inaccurate. "
        "Raise the maximum number of iterations or check the model.";
    EXPECT_EQ(Base::getWarningText(Base::Warning::kNotConverged), text);
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(order);
        Wall wall(equalLayers(6, 0.3, solid(0.5)), 1.0, 0, 1,
                  makeSolver({{"environment_air", 0.13, 20.0}, {"environment_air", 0.04, -5.0}}));
        StepRun run;
        // The log keeps growing over the run, so its earlier length is needed to cut out what this
        // step added.
        const std::string before = errorLogText();
        // A tolerance of 1e-14 with a limit of one iteration cannot be met on this wall, yet the
        // step must still return true and deliver its result and analysis.
        ASSERT_TRUE(run.steady(order, steadyInput(wall.mesh, run.progress, 1e-14, 1)));
        EXPECT_TRUE(hasWarning(*run.simulator, Base::Warning::kNotConverged));
        EXPECT_FALSE(hasWarning(*run.simulator, Base::Warning::kUniformTemperature));
        const std::string added = errorLogText().substr(before.size());
        EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << added;
        EXPECT_NE(added.find(text), std::string::npos) << added;
        EXPECT_TRUE(run.storage.result && run.storage.analysis);

        // With room to converge the warning is gone.
        ASSERT_TRUE(run.steady(order, wall.mesh));
        // The warnings describe the latest step, so the one from the run before must not remain.
        EXPECT_TRUE(run.simulator->getWarnings().empty());
    }
}

TEST(StepSimulatorPropertyTest, TemperatureDependentConductivityFollowsThePreviousStep)
{
    Material m = solid(1.0);
    Material::CurveBuilder builder;
    // Two keys with linear tangents give k(t) = 1 + t / 100, so a conductivity read back reveals
    // the temperature at which it was taken.
    for (const auto& [t, v] : {std::pair{0.0, 1.0}, std::pair{100.0, 2.0}})
    {
        Material::CurveBuilder::key_t key;
        key.time = t;
        key.value = v;
        key.in_tangent_type = Material::CurveBuilder::TangentLinear;
        key.out_tangent_type = Material::CurveBuilder::TangentLinear;
        builder.addKey(key);
    }
    m.setConductivityCurveBuilderX(builder);
    m.m_bConstantConductivity = false;
    Wall wall({{0.5, m}, {0.5, m}}, 1.0, 0, 1, makeSolver({{"environment_air", 0.13, 20.0}}));
    const auto previousMesh = wall.mesh;
    // A mesh of its own standing for the refined one (its triangles' parents are in previousMesh).
    const auto mesh = boost::make_shared<Mesh>(*previousMesh);
    const auto field = [](const Vec& p) { return 100.0 * p.x; };
    const auto previousResult = linearResult(*previousMesh, field);
    // The three coordinates add up to 1 and are all different, so mixing up the corners would
    // change the sampled point.
    const LinearTraits::triangle_shape_t::domain_type l(0.2, 0.3, 0.5);

    Probe<Linear> simulator;
    // First step: the previous analysis is not inited, every conductivity at 10 °C.
    simulator.prepare(mesh, previousMesh, previousResult, boost::make_shared<Analysis>(Vec(1, 0)));
    // The previous result is passed but must be ignored: 1 + 10 / 100 = 1.1. The arguments 0 and 1
    // are the triangle and its parent in the previous mesh.
    EXPECT_NEAR(simulator.getTriangleConductivity<LinearTraits>(0, 1, l)[0], 1.1, 1e-12);

    // Later steps: the parent's point with the same area coordinates.
    simulator.prepare(mesh, previousMesh, previousResult, analyse(previousMesh, previousResult));
    const auto& parent = previousMesh->getTriangles()[1];
    const auto& p = previousMesh->getPositions();
    const double x = 0.2 * p[parent.index_0].x + 0.3 * p[parent.index_1].x + 0.5 * p[parent.index_2].x;
    EXPECT_NEAR(simulator.getTriangleConductivity<LinearTraits>(0, 1, l)[0], 1.0 + 100.0 * x / 100.0, 1e-12);
    // The second component must follow the temperature as well, although the curve was set through
    // the X setter alone.
    EXPECT_NEAR(simulator.getTriangleConductivity<LinearTraits>(0, 1, l)[1], 1.0 + 100.0 * x / 100.0, 1e-12);

    // On the previous step's own mesh (time steps) a triangle samples itself.
    simulator.prepare(previousMesh, previousMesh, previousResult, analyse(previousMesh, previousResult));
    const auto& self = previousMesh->getTriangles()[0];
    const double xSelf = 0.2 * p[self.index_0].x + 0.3 * p[self.index_1].x + 0.5 * p[self.index_2].x;
    // The parent argument is still 1, but it must be ignored here: the expected point lies in
    // triangle 0.
    EXPECT_NEAR(simulator.getTriangleConductivity<LinearTraits>(0, 1, l)[0], 1.0 + 100.0 * xSelf / 100.0,
                1e-12);
}

} // namespace step_simulator_assembly_test
