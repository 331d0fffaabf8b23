// The step loop of the driver on small sections: how many meshes, results and analyses a run of n
// steps with m refinement steps makes, which steps refine, the element cap it hands each step, the
// warnings it takes over from the step simulators, the time step of a dynamic call, the failures
// (codes 1, 2, 3 and 5) and the flow error it reports.

#include "ValidatorGraphSimulatorStepsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace validator_graph_simulator_steps_loop_test
{
using namespace validator_graph_simulator_steps_support;
using Mesh = validator_graph_simulator_steps_support::Mesh;
using Analysis = validator_graph_simulator_steps_support::Analysis;

// The list sizes fix the indexing used in these tests: n steps leave n meshes (one when n is 0)
// and n + 1 results and analyses, because entry 0 is the state before the first step. Step k,
// counted from 0, solves on meshes[k] and fills results[k + 1] and analyses[k + 1].
TEST(ValidatorGraphSimulatorStepsLoopTest, MeshesResultsAndAnalysesOfARun)
{
    struct Case
    {
        const char* name;
        int steps;
        int refSteps;
        std::size_t meshes;
        // Index of the last mesh that is a refinement of the one before; later ones are copies.
        std::size_t lastRefined;
    };
    const Case cases[] = {
        {"0 steps", 0, 3, 1, 0},
        {"one step", 1, 1, 1, 0},
        {"three steps, three refinement steps", 3, 3, 3, 2},
        {"eight steps, two refinement steps", 8, 2, 8, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Model model = lShape();
        StepsRun run(c.steps, c.refSteps);
        ASSERT_TRUE(run.run(model)) << run.driver->getLastErrorString();
        EXPECT_EQ(run.driver->getLastError(), 0);
        ASSERT_EQ(run.output.meshes.size(), c.meshes);
        ASSERT_EQ(run.output.results.size(), std::size_t(c.steps) + 1);
        ASSERT_EQ(run.output.analyses.size(), std::size_t(c.steps) + 1);
        EXPECT_EQ(run.output.totalFlows.size(), std::size_t(c.steps));
        // The initial result is empty and the initial analysis has no order.
        EXPECT_TRUE(run.output.results[0]->temperatures.empty());
        EXPECT_EQ(run.output.analyses[0]->getOrder(), 0);
        for (std::size_t k = 1; k < run.output.analyses.size(); ++k)
            EXPECT_EQ(run.output.analyses[k]->getOrder(), 1) << "analysis " << k;
        // Each step's result lies on its own mesh: one temperature per node of a linear mesh.
        for (std::size_t k = 0; k < std::size_t(c.steps); ++k)
            EXPECT_EQ(run.output.results[k + 1]->temperatures.size(),
                      static_cast<const Mesh&>(*run.output.meshes[k]).getPositions().size())
                << "step " << k;
        // With 8 steps and 2 refinement steps, mesh 1 is finer than mesh 0 and meshes 2 to 7 keep
        // its triangle count. The copies are still separate objects, which the pointer comparison
        // demands.
        for (std::size_t k = 1; k < c.meshes; ++k)
        {
            EXPECT_NE(run.output.meshes[k], run.output.meshes[k - 1]) << "each step solves on its own mesh";
            if (k <= c.lastRefined)
                EXPECT_GT(run.triangles(k), run.triangles(k - 1)) << "mesh " << k << " is refined";
            else
                EXPECT_EQ(run.triangles(k), run.triangles(k - 1)) << "mesh " << k << " is a copy";
        }
        // Without a step there is no balance to measure, so the flow error stays at 1. Otherwise
        // the reported figures have to equal those computed again from the last analysis.
        if (c.steps == 0)
            EXPECT_EQ(run.output.flowError, 1.0);
        else
        {
            const Driver& d = *run.driver;
            EXPECT_EQ(run.output.flowError, d.getFlowError(run.output.analyses.back(), model.solver));
            EXPECT_EQ(run.output.totalFlows.back(),
                      d.getFlow10211C2(run.output.analyses.back(), model.solver));
        }
        // One total has no predecessor to compare with, so the change between steps comes out as
        // 1.
        if (c.steps == 1)
        {
            EXPECT_EQ(run.driver->getFlowError10211C2(run.output.totalFlows), 1.0);
        }
        EXPECT_FALSE(run.output.radiative);
        EXPECT_EQ(run.output.radiativeError, 0.0);
    }
}

TEST(ValidatorGraphSimulatorStepsLoopTest, EveryStepEndsWithItsProgressAndAFalseAnswerStops)
{
    // Equal air temperatures on both sides: no solve, so every (-1, 25) is a step's end.
    for (const int stopAt : {0, 1, 2})
    {
        SCOPED_TRACE(testing::Message() << "stop at the end of step " << stopAt);
        StepsRun run(3, 3);
        // 0 stands for no stop, so three step ends are expected; with 1 or 2 the run has to finish
        // after that many.
        run.stopAtStepEnd = stopAt;
        const bool succeeded = run.run(slab(solid(1.0), 20.0, 20.0));
        const int ends = stopAt == 0 ? 3 : stopAt;
        // One (-1, 25) pair per finished step. The whole list is compared, so an additional
        // progress call from a solve would fail the test.
        const std::vector<std::pair<int, int>> stepEnds(std::size_t(ends), {-1, 25});
        EXPECT_EQ(run.progress, stepEnds);
        // The answer takes effect after the step has stored its output: a stop at step 1 leaves 2
        // results, the initial one and that of step 1.
        EXPECT_EQ(run.output.results.size(), std::size_t(ends) + 1) << "the stopped step completes";
        if (stopAt == 0)
        {
            EXPECT_TRUE(succeeded);
            EXPECT_EQ(run.driver->getLastError(), 0);
            continue;
        }
        EXPECT_FALSE(succeeded);
        // A stop requested through the progress answer has its own code and an empty text, unlike
        // the code 5 failures, which explain themselves.
        EXPECT_EQ(run.driver->getLastError(), 3);
        EXPECT_EQ(run.driver->getLastErrorString(), "");
    }
}

TEST(ValidatorGraphSimulatorStepsLoopTest, ElementCapOfEachStep)
{
    const Model model = lShape();
    StepsRun run(3, 3);
    ASSERT_TRUE(run.run(model));
    const Driver& d = *run.driver;
    // Step 0 of a longer run is measured against the initial analysis (order 0).
    EXPECT_EQ(d.getMaxElements(run.output.meshes[0], run.output.analyses[0], 0, run.options), 8000);
    // Step 1 after a linear step: twice the triangles, between 1000 and 16000.
    const std::size_t n = run.triangles(1);
    // For example, 700 triangles give 1400, 300 are raised to 1000 and 9000 are held at 16000. The
    // expected value is built from the actual count, because the triangulator decides how many
    // triangles the mesh has.
    EXPECT_EQ(d.getMaxElements(run.output.meshes[1], run.output.analyses[1], 1, run.options),
              int(std::min<std::size_t>(std::max<std::size_t>(2 * n, 1000), 16000)));
    // A run of one step with more refinement steps uses the refinement steps' cap.
    Options one;
    one.steps = 1;
    one.refSteps = 3;
    // The step index is 0 and the analysis has order 0, as in the first check, yet the bound is
    // 32000 and not 8000, because steps is 1 while refSteps is 3. The triangle count matters here
    // too: 700 give 1400.
    EXPECT_EQ(d.getMaxElements(run.output.meshes[1], run.output.analyses[0], 0, one),
              int(std::max<std::size_t>(std::min<std::size_t>(2 * n, 32000), 1000)));
    // The refinement after step 1 kept to the cap of that step.
    EXPECT_LE(run.triangles(2),
              std::size_t(d.getMaxElements(run.output.meshes[1], run.output.analyses[1], 1, run.options)) *
                  11 / 10);
}

TEST(ValidatorGraphSimulatorStepsLoopTest, UniformTemperatureWarningOncePerRunAndNeverInAStaticForDynamicRun)
{
    for (const bool staticForDynamic : {false, true})
    {
        SCOPED_TRACE(staticForDynamic ? "static for dynamic" : "steady");
        StepsRun run(3, 3);
        run.options.staticForDynamic = staticForDynamic;
        ASSERT_TRUE(run.run(slab(solid(1.0), 20.0, 20.0)));
        // The three steps all meet the same uniform state, but the warning is recorded once; with
        // staticForDynamic it is left out.
        EXPECT_EQ(countWarning(*run.driver, hc::SimulatorWarningUniformTemperature),
                  staticForDynamic ? 0 : 1);
        EXPECT_EQ(run.driver->getLastWarnings().size(), staticForDynamic ? 0u : 1u);
        // This warning is a bare code: it adds no text even when it is in the list.
        EXPECT_EQ(run.driver->getLastWarningsString(), "");
    }
}

TEST(ValidatorGraphSimulatorStepsLoopTest, NotConvergedWarningOncePerRunInEveryRun)
{
    for (const bool staticForDynamic : {false, true})
    {
        SCOPED_TRACE(staticForDynamic ? "static for dynamic" : "steady");
        StepsRun run(3, 3);
        run.options.staticForDynamic = staticForDynamic;
        // One iteration against an error limit of 1e-14 leaves the solver short of convergence.
        // The run still succeeds, because this is a warning and not a failure, and
        // staticForDynamic does not suppress it as it does the uniform temperature warning.
        run.options.maxIterations = 1;
        run.options.maxError = 1e-14;
        ASSERT_TRUE(run.run(lShape()));
        EXPECT_EQ(countWarning(*run.driver, hc::SimulatorWarningNotConverged), 1);
        EXPECT_EQ(run.driver->getLastWarningsString(),
                  hc::StepSimulatorBase<double>::getWarningText(hc::SimulatorWarningNotConverged));
    }
}

TEST(ValidatorGraphSimulatorStepsLoopTest, ZeroConductivityAndZeroEmissivityEndTheRunBeforeAnyStep)
{
    {
        SCOPED_TRACE("zero conductivity");
        const Model model = slab(solid(0.0));
        StepsRun run(3, 3);
        EXPECT_FALSE(run.run(model));
        EXPECT_EQ(run.driver->getLastError(), 1);
        EXPECT_EQ(run.driver->getZeroConductivityElements(),
                  std::set<int>{model.graph->getCycles().front()->getID()});
        // Just the initial entry: the material check ends the run before a step stores a result.
        EXPECT_EQ(run.output.results.size(), 1u);
    }
    {
        SCOPED_TRACE("zero emissivity");
        Material black = solid(1.0);
        black.m_dEmissivity = 0.0;
        const Model model = slab(black);
        StepsRun run(3, 3);
        EXPECT_FALSE(run.run(model));
        EXPECT_EQ(run.driver->getLastError(), 2);
        // Zero conductivity is reported by region, zero emissivity by arch, so the IDs of the
        // region's whole outline are expected here.
        std::set<int> arches;
        for (const auto* arch : model.graph->getCycles().front()->getArches())
            arches.insert(arch->getID());
        EXPECT_EQ(run.driver->getZeroEmissivityArches(), arches);
        EXPECT_TRUE(run.driver->getZeroConductivityElements().empty());
    }
}

TEST(ValidatorGraphSimulatorStepsLoopTest, FailuresThatEndARunWithCode5AndSayWhy)
{
    {
        SCOPED_TRACE("unknown simulator type");
        // Type names are case-sensitive: "linear" is accepted in other tests, "Linear" is not, and
        // the message has to quote the name as given.
        StepsRun run(3, 3, "Linear");
        EXPECT_FALSE(run.run(lShape()));
        EXPECT_EQ(run.driver->getLastError(), 5);
        EXPECT_NE(run.driver->getLastErrorString().find("\"Linear\""), std::string::npos)
            << run.driver->getLastErrorString();
    }
    {
        SCOPED_TRACE("a region the triangulator cannot mesh");
        Model model = slab(solid(1.0));
        // The outline runs along y = 0 from x = 3 to 5 and back, so it encloses no area. The
        // material name is set because the error text has to identify the region by it.
        Graph::Cycle* flat = region(*model.graph, {Vec(3, 0), Vec(4, 0), Vec(5, 0), Vec(4, 0)},
                                    material(Material::Standard, L"Flat"));
        // GTEST_SKIP returns from the whole test body, so this block has to stay last; checks
        // placed after it would be lost when the graph refuses the cycle.
        if (flat == nullptr)
            GTEST_SKIP() << "the graph refuses a cycle without area";
        StepsRun run(3, 3);
        EXPECT_FALSE(run.run(model));
        EXPECT_EQ(run.driver->getLastError(), 5);
        EXPECT_NE(run.driver->getLastErrorString().find("\"Flat\""), std::string::npos)
            << run.driver->getLastErrorString();
        EXPECT_TRUE(run.output.meshes.empty());
    }
}

TEST(ValidatorGraphSimulatorStepsLoopTest, TriangulatorFailuresAreMeshingErrors)
{
    // The driver ends a run on these and on nothing else.
    const Model model = lShape();
    auto mesh = boost::make_shared<Mesh>(model.graph, model.solver, Material::FlowHorizontal,
                                         Material::ConvectionRadiation, false);
    // The field T = x serves merely to obtain an analysis: refine takes one, and analyse needs a
    // result that lies on this mesh.
    const auto result = linearResult(*mesh, [](const Vec& p) { return p.x; });
    auto analysis = analyse(mesh, result);
    // 10^14 triangles: far more than can be held.
    EXPECT_THROW(mesh->refine(std::vector<double>(mesh->getTriangles().size(), 1e-14), *analysis, 1000),
                 hc::MeshingError);
    auto flatGraph = newGraph();
    // If the graph refuses the flat cycle there is nothing to mesh, and the refine check above
    // still counts as the outcome of the test.
    if (region(*flatGraph, {Vec(0, 0), Vec(1, 0), Vec(2, 0), Vec(1, 0)}, material(Material::Standard)) !=
        nullptr)
    {
        EXPECT_THROW(
            Mesh(flatGraph, model.solver, Material::FlowHorizontal, Material::ConvectionRadiation, false),
            hc::MeshingError);
    }
}

TEST(ValidatorGraphSimulatorStepsLoopTest, ATimeStepContinuesTheSteadyStateAndNeverRefines)
{
    const Model model = lShape();
    StepsRun steady(2, 2);
    steady.options.staticForDynamic = true;
    ASSERT_TRUE(steady.run(model));
    // The order matters: keep stores the output of the steady run in the driver, and a time step
    // starts from there. The loop below calls keep after each time step too, so the second call
    // continues from the first.
    steady.driver->keep(steady.output, model.solver);
    const auto cached = steady.driver->cachedMesh;
    const std::size_t triangles = cached->getTriangles().size();

    for (int call = 0; call < 2; ++call)
    {
        SCOPED_TRACE(testing::Message() << "dynamic call " << call);
        StepsRun dynamic(3, 3);
        // The cached state lives in the driver, so a run with a driver of its own would have
        // nothing to continue from.
        dynamic.driver = steady.driver;
        dynamic.options.dynamic = true;
        // A fine error target: a step that estimated and refined would show it.
        dynamic.options.maxTriangleError = 1e-6;
        dynamic.input["dynamic_time_step"] = 3600.0;
        // The sub-steps divide the 3600 of the time step and stay internal: the call still appends
        // a single result.
        dynamic.input["dynamic_sub_steps"] = 2;
        // Each call brings its own boundary solver, which the cached mesh evaluates.
        Model callModel;
        callModel.graph = model.graph;
        callModel.solver = lShape().solver;
        ASSERT_TRUE(dynamic.run(callModel)) << dynamic.driver->getLastErrorString();
        // The 3 steps and 3 refinement steps asked for do not apply: a dynamic call makes one
        // step, which gives one mesh, two results and one total.
        ASSERT_EQ(dynamic.output.meshes.size(), 1u);
        EXPECT_EQ(dynamic.output.meshes[0], cached);
        // The mesh outlives the call, so it has to be switched to the boundary solver of the new
        // call; otherwise it would go on evaluating the conditions of an earlier one.
        EXPECT_EQ(cached->getBoundarySolver(), callModel.solver);
        EXPECT_EQ(cached->getTriangles().size(), triangles);
        ASSERT_EQ(dynamic.output.results.size(), 2u);
        EXPECT_TRUE(dynamic.output.results[1]->errors.empty()) << "no error estimate";
        EXPECT_EQ(dynamic.output.results[1]->temperatures.size(), cached->getPositions().size());
        EXPECT_EQ(dynamic.output.totalFlows.size(), 1u);
        EXPECT_EQ(dynamic.output.dynamicTimeStep, 3600.0);
        EXPECT_EQ(dynamic.stepEndCalls() >= 1, true);
        dynamic.driver->keep(dynamic.output, model.solver);
    }
}

TEST(ValidatorGraphSimulatorStepsLoopTest, ATimeStepWithoutTheSteadyStateOfItsSimulatorFailsWithCode5)
{
    const Model model = lShape();
    {
        SCOPED_TRACE("no run before");
        StepsRun dynamic(3, 3);
        dynamic.options.dynamic = true;
        EXPECT_FALSE(dynamic.run(model));
        EXPECT_EQ(dynamic.driver->getLastError(), 5);
        EXPECT_FALSE(dynamic.driver->getLastErrorString().empty());
        EXPECT_TRUE(dynamic.output.meshes.empty());
    }
    {
        SCOPED_TRACE("the steady state of the other simulator");
        StepsRun steady(2, 2, "quadratic");
        ASSERT_TRUE(steady.run(model));
        steady.driver->keep(steady.output, model.solver);
        StepsRun dynamic(3, 3, "linear");
        // Sharing the driver puts the kept quadratic state within reach, but the linear simulator
        // must refuse to continue from it.
        dynamic.driver = steady.driver;
        dynamic.options.dynamic = true;
        EXPECT_FALSE(dynamic.run(model));
        EXPECT_EQ(dynamic.driver->getLastError(), 5);
        EXPECT_FALSE(dynamic.driver->getLastErrorString().empty());
        EXPECT_EQ(dynamic.output.results.size(), 1u) << "nothing of the step is appended";
    }
    {
        SCOPED_TRACE("the state of a run of 0 steps, after a run on another mesh");
        StepsRun first(2, 2);
        ASSERT_TRUE(first.run(model));
        // A run of 0 steps ends with a mesh and the empty initial result. Once that output is
        // kept, a time step finds a mesh but no temperatures to start from, and the solve that the
        // same driver made earlier must not stand in for them.
        StepsRun none(0, 2);
        none.driver = first.driver;
        ASSERT_TRUE(none.run(model));
        none.driver->keep(none.output, model.solver);
        StepsRun dynamic(3, 3);
        dynamic.driver = first.driver;
        dynamic.options.dynamic = true;
        EXPECT_FALSE(dynamic.run(model));
        EXPECT_EQ(dynamic.driver->getLastError(), 5);
    }
}

TEST(ValidatorGraphSimulatorStepsLoopTest, TheFlowErrorIsTheMeasuredImbalanceOfTheLastStep)
{
    // Linear elements at a re-entrant corner: the boundary flows taken from the element gradients do
    // not balance. One refinement after step 0, then steps 1 to 3 on copies of the refined mesh.
    const Model model = lShape();
    StepsRun run(4, 2);
    ASSERT_TRUE(run.run(model));
    const Analysis& last = run.analysis(4);
    double sum = 0, positive = 0, negative = 0, total = 0;
    for (const auto& record : last.getBoundaryAnalysis())
    {
        sum += record.q;
        positive += record.positive_q;
        negative += record.negative_q;
        total += std::fabs(record.q);
    }
    // Rebuilt by hand from the boundary records: flows of 10 and -9 would give 1 / ((10 + 9) / 2),
    // about 0.105. Subtracting negative, which is zero or below, adds its size.
    const double imbalance = std::fabs(sum) / ((positive - negative) / 2);
    ASSERT_GT(imbalance, 1e-4) << "the model must be out of balance for this test";
    EXPECT_DOUBLE_EQ(run.output.flowError, imbalance);
    EXPECT_DOUBLE_EQ(run.output.totalFlows.back(), total);
    // Nothing rewrote the fourth step's flows: it equals the steps before it on the same mesh.
    const Analysis& second = run.analysis(2);
    ASSERT_EQ(second.getBoundaryAnalysis().size(), last.getBoundaryAnalysis().size());
    for (std::size_t b = 0; b < last.getBoundaryAnalysis().size(); ++b)
    {
        EXPECT_NEAR(last.getBoundaryAnalysis()[b].positive_q, second.getBoundaryAnalysis()[b].positive_q,
                    1e-9 * second.getBoundaryAnalysis()[b].positive_q);
        // negative_q is zero or below, so the minus sign keeps the tolerance from turning
        // negative; a negative tolerance would reject even equal values.
        EXPECT_NEAR(last.getBoundaryAnalysis()[b].negative_q, second.getBoundaryAnalysis()[b].negative_q,
                    -1e-9 * second.getBoundaryAnalysis()[b].negative_q);
    }
    // totalFlows has no entry for the initial state, so index k is step k. Entry 0 was measured on
    // the unrefined mesh and is left out; entry 1 is the reference for entries 2 and 3.
    for (std::size_t k = 2; k < run.output.totalFlows.size(); ++k)
        EXPECT_NEAR(run.output.totalFlows[k], run.output.totalFlows[1], 1e-9 * run.output.totalFlows[1]);
}

} // namespace validator_graph_simulator_steps_loop_test
