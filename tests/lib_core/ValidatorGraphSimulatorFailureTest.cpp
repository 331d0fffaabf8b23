// Runs that fail inside their steps, end to end through the simulator node as the task thread
// validates it (tests/validation/lib_core/DriverProjectFixture.h): whatever a step raises, the node's
// validation answers false without throwing, the driver reports code 5 with the reason, and the
// state of the last good run stays for sampling and for the next run.
//
// The block whose right edge gets a fixed temperature is checked against its one-dimensional hand
// solution T(x) = T0 + q·(1 m − x)/λ: with adiabatic cuts above and below, the heat q·1 m entering on
// the left must leave through the right edge, and a linear field is represented exactly by both
// element orders.

#include "../validation/lib_core/DriverProjectFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace validator_graph_simulator_failure
{
using namespace driver_project;

const char* const noSteadySolution =
    "No boundary condition imposes a temperature: the model has no steady solution.";
const char* const outOfMemory =
    "Not enough memory for this model: use a coarser quality setting or a smaller section.";
const char* const nothingToSimulate = "Nothing to simulate: the section has no area filled with a material.";

// The simulator node's validation, which must never throw: false when it did.
bool validateWithoutThrowing(DriverProject& project, const ParameterMap& runKeys = {})
{
    bool simulated = false;
    EXPECT_NO_THROW(simulated = project.simulate(runKeys));
    return simulated;
}

TEST(ValidatorGraphSimulatorFailureTest,
     AFlowWithoutAnImposedTemperatureFailsWithItsReasonThenAFixedEdgeSolves)
{
    DriverProject project;
    FluxBlock block;
    block.build(project);

    EXPECT_FALSE(validateWithoutThrowing(project));
    ASSERT_FALSE(project.script->runs.empty());
    EXPECT_FALSE(project.lastRun().simulated);
    EXPECT_EQ(project.lastRun().lastError, 5);
    EXPECT_EQ(project.lastRun().lastErrorString, noSteadySolution);
    EXPECT_TRUE(project.lastRun().output.empty());
    EXPECT_EQ(project.driver->getLastError(), 5);
    EXPECT_EQ(project.driver->getLastErrorString(), noSteadySolution);
    EXPECT_FALSE(project.graph->getSimulatorValidator()->isValid());
    EXPECT_EQ(project.driver->sampleTemperature(0.5, 0.5), 0.0) << "no state was kept";

    // The same driver solves the block once its opposite edge has a temperature.
    block.fixOpposite(project);
    ASSERT_TRUE(validateWithoutThrowing(project))
        << project.lastRun().lastError << ' ' << project.lastRun().lastErrorString;
    EXPECT_EQ(project.driver->getLastError(), 0);
    EXPECT_EQ(project.driver->getLastErrorString(), "");
    // Exact up to where the conjugate gradient stops: 1e-4 K on the block's 20 K, 1e-5 of the flow.
    for (const double x : {0.0, 0.25, 0.5, 0.9, 1.0})
    {
        SCOPED_TRACE(x);
        const double inside = std::min(std::max(x, 1e-9), 1.0 - 1e-9);
        EXPECT_NEAR(project.driver->sampleTemperature(inside, 0.5), block.expectedTemperature(x), 1e-4);
    }
    const auto& boundaries = project.driver->lastBoundaryAnalysis();
    const double flow = block.flowRate * 1.0;
    EXPECT_NEAR(std::fabs(boundaries[std::size_t(block.fixed)].q), flow, 1e-5 * flow);
    EXPECT_NEAR(boundaries[std::size_t(block.fixed)].q + boundaries[std::size_t(block.flow)].q, 0.0,
                1e-5 * flow);
}

// A step simulator that runs out of memory (the test seam on the driver's step creation) fails the run
// with the memory reason; the next run of the same driver succeeds.
TEST(ValidatorGraphSimulatorFailureTest, AStepOutOfMemoryFailsTheRunAndTheNextRunSucceeds)
{
    DriverProject project;
    PlaneWall wall;
    wall.build(project);
    bool exhausted = true;
    project.driver->setStepFault(
        [&exhausted](int)
        {
            if (exhausted)
                throw std::bad_alloc();
        });

    EXPECT_FALSE(validateWithoutThrowing(project));
    EXPECT_EQ(project.lastRun().lastError, 5);
    EXPECT_EQ(project.lastRun().lastErrorString, outOfMemory);
    EXPECT_TRUE(project.lastRun().output.empty());

    exhausted = false;
    ASSERT_TRUE(validateWithoutThrowing(project))
        << project.lastRun().lastError << ' ' << project.lastRun().lastErrorString;
    EXPECT_EQ(project.driver->getLastError(), 0);
    const auto& boundaries = project.driver->lastBoundaryAnalysis();
    EXPECT_NEAR(boundaries[std::size_t(wall.inside)].q, wall.expectedFlow(), 1e-3 * wall.expectedFlow());
}

// A dynamic series whose third time step throws: the script's call raises with the reason, the
// driver keeps the second step as the last good state, and a series that goes on from it gives what
// a series that never failed gives.
TEST(ValidatorGraphSimulatorFailureTest, ADynamicSeriesWhoseThirdStepThrowsKeepsTwoGoodSteps)
{
    const double timeStep = 6 * 3600.0;
    const auto timeStepKeys = [timeStep](int k)
    {
        return ParameterMap{{"dynamic", true},
                            {"new_boundary_conditions", k == 1},
                            {"time", k * timeStep},
                            {"dynamic_time_step", timeStep},
                            {"dynamic_sub_steps", 1}};
    };
    const Vec probe(0.3, 0.5);
    struct Series
    {
        DriverProject project;
        PlaneWall wall;
        std::vector<double> insideFlows;
        std::vector<double> probeTemperatures;
        bool failThirdStep = false;
        int timeSteps = 0;
    };

    // The step change of the outside air, then time steps; with `failThirdStep` the third time step
    // raises, and the script calls it once more.
    const auto runSeries = [&](Series& series)
    {
        series.wall.build(series.project);
        series.project.driver->setStepFault(
            [&series](int)
            {
                if (series.failThirdStep && series.timeSteps == 3)
                {
                    series.failThirdStep = false;
                    throw std::runtime_error("The transient solver failed (test).");
                }
            });
        const auto record = [&series, &probe]
        {
            series.insideFlows.push_back(
                series.project.driver->lastBoundaryAnalysis()[std::size_t(series.wall.inside)].q);
            series.probeTemperatures.push_back(series.project.driver->sampleTemperature(probe.x, probe.y));
        };
        series.project.script->body = [&](ScriptSession& session)
        {
            if (!session.simulate({{"static_for_dynamic", true}}))
                return false;
            record();
            ParameterMap& outside = session.boundaryConditions[std::size_t(series.wall.outside)];
            const double colder = series.wall.outsideAir - 10.0;
            outside["air_temperature"] = colder;
            boost::any_cast<ParameterMap&>(outside["flows"])["air_temperature"] = colder;
            for (int k = 1; k <= 3; ++k)
            {
                series.timeSteps = k;
                if (session.simulate(timeStepKeys(k)))
                {
                    record();
                    continue;
                }
                // The failed step left the second one: the script samples it and calls again.
                series.probeTemperatures.push_back(
                    series.project.driver->sampleTemperature(probe.x, probe.y));
                if (!session.simulate(timeStepKeys(k)))
                    return false;
                record();
            }
            return true;
        };
        return validateWithoutThrowing(series.project);
    };

    Series reference;
    ASSERT_TRUE(runSeries(reference)) << reference.project.lastRun().lastErrorString;
    ASSERT_EQ(reference.insideFlows.size(), 4u);

    Series failing;
    failing.failThirdStep = true;
    ASSERT_TRUE(runSeries(failing)) << failing.project.lastRun().lastErrorString;
    const auto& runs = failing.project.script->runs;
    ASSERT_EQ(runs.size(), 5u) << "the steady start, two good steps, the failed one and its repetition";
    for (const std::size_t good : {0u, 1u, 2u, 4u})
        EXPECT_TRUE(runs[good].simulated) << good;
    EXPECT_FALSE(runs[3].simulated);
    EXPECT_EQ(runs[3].lastError, 5);
    EXPECT_EQ(runs[3].lastErrorString, "The transient solver failed (test).");
    EXPECT_TRUE(runs[3].output.empty());

    // After the failure the driver answers from the second step.
    ASSERT_EQ(failing.probeTemperatures.size(), 5u);
    EXPECT_EQ(failing.probeTemperatures[3], failing.probeTemperatures[2]);
    EXPECT_NE(failing.probeTemperatures[2], failing.probeTemperatures[1]) << "the steps do move the field";

    // The series goes on from the second step as if nothing had failed.
    ASSERT_EQ(failing.insideFlows.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_NEAR(failing.insideFlows[k], reference.insideFlows[k],
                    1e-9 * std::fabs(reference.insideFlows[k]));
    }
    EXPECT_NEAR(failing.probeTemperatures[4], reference.probeTemperatures[3], 1e-9);
}

// A section with no area filled with a material has no field to compute: a failed run with its reason,
// not a successful run with empty results.
TEST(ValidatorGraphSimulatorFailureTest, ASectionWithNothingToSimulateFailsWithItsReason)
{
    struct Case
    {
        const char* name;
        void (*draw)(DriverProject&);
    };
    const Case cases[] = {
        {"nothing drawn", [](DriverProject&) {}},
        {"lines without a filled area",
         [](DriverProject& project)
         {
             project.drawRectangle(0, 0, 1, 1);
             project.drawLine(Vec(0.5, 0), Vec(0.5, 1));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DriverProject project;
        c.draw(project);
        EXPECT_FALSE(validateWithoutThrowing(project));
        ASSERT_FALSE(project.script->runs.empty());
        EXPECT_EQ(project.lastRun().lastError, 5);
        EXPECT_EQ(project.lastRun().lastErrorString, nothingToSimulate);
        EXPECT_TRUE(project.lastRun().output.empty());
    }
}

} // namespace validator_graph_simulator_failure
