// A dynamic series and a stopped run, end to end through the simulator node.
//
// Dynamic series: the plane wall of three layers is brought to its steady state (a static-for-dynamic
// run), then the outside air temperature steps down and the script calls the driver once per time
// step, as the project's dynamic simulation script does. Each call must make exactly one transient
// step on the cached mesh with the step simulator that solved the steady run, and the heat flow
// through the outside boundary must move monotonically from the old steady value towards the new
// one, H·ΔT′ / (Rsi + Σd/λ + Rse) of EN ISO 6946, clause 6: the solution of the heat equation after
// a step change of a boundary temperature relaxes monotonically to the new steady state (maximum
// principle), and the implicit time steps of the solver keep that property.
//
// Stop: the Simulation tab's stop button calls the simulator node's stop() from the GUI thread while
// the task thread runs; the run must end with the "stopped by the user" code 3 and leave the node
// invalid.

#include "DriverProjectFixture.h"
#include "StopFromSecondThread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace driver_end_to_end_dynamic
{
using namespace driver_project;

TEST(DriverEndToEndDynamicValidationTest, EachCallMakesOneTransientStepTowardsTheNewSteadyState)
{
    DriverProject project;
    PlaneWall wall;
    wall.build(project);
    const double colderOutside = wall.outsideAir - 10.0;
    PlaneWall colder = wall;
    colder.outsideAir = colderOutside;

    const int calls = 24;
    const double timeStep = 6 * 3600.0;
    std::vector<double> insideFlows;
    std::vector<double> outsideFlows;
    const auto recordFlows = [&]
    {
        const auto& boundaries = project.driver->lastBoundaryAnalysis();
        insideFlows.push_back(boundaries[std::size_t(wall.inside)].q);
        outsideFlows.push_back(-boundaries[std::size_t(wall.outside)].q);
    };
    project.script->body = [&](ScriptSession& session)
    {
        if (!session.simulate({{"static_for_dynamic", true}}))
            return false;
        recordFlows();

        // The step change: the script's own copy of the outside condition.
        ParameterMap& outside = session.boundaryConditions[std::size_t(wall.outside)];
        outside["air_temperature"] = colderOutside;
        boost::any_cast<ParameterMap&>(outside["flows"])["air_temperature"] = colderOutside;
        for (int k = 1; k <= calls; ++k)
        {
            // New conditions once; later steps keep the run's boundary solver.
            if (!session.simulate({{"dynamic", true},
                                   {"new_boundary_conditions", k == 1},
                                   {"time", k * timeStep},
                                   {"dynamic_time_step", timeStep},
                                   {"dynamic_sub_steps", 1}}))
                return false;
            recordFlows();
        }
        return true;
    };
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;

    const auto& records = project.driver->records;
    ASSERT_EQ(records.size(), std::size_t(calls + 1));
    ASSERT_EQ(outsideFlows.size(), std::size_t(calls + 1));
    EXPECT_FALSE(records[0].dynamic);
    EXPECT_NEAR(outsideFlows[0], wall.expectedFlow(), 1e-3 * wall.expectedFlow());
    for (int k = 1; k <= calls; ++k)
    {
        SCOPED_TRACE(k);
        const auto& record = records[std::size_t(k)];
        EXPECT_TRUE(record.dynamic);
        // One transient step on the mesh of the previous call: the cached mesh and result, then the new
        // result.
        EXPECT_EQ(record.meshes, 1u);
        EXPECT_EQ(record.results, 2u);
        EXPECT_EQ(record.firstMesh, records[std::size_t(k - 1)].lastMesh);
        EXPECT_EQ(record.stepSimulator, records[0].stepSimulator);
        // What a script keeps of the step is reduced to its global and boundary records and holds
        // no link back: a kept series costs one reduced step per step, not a chain of analyses.
        // (The last analysis of a call is the one its output stores.)
        ASSERT_TRUE(record.lastAnalysis);
        EXPECT_FALSE(record.lastAnalysis->inited());
        EXPECT_FALSE(record.lastAnalysis->getPrevAnalysis());
    }

    const double newSteady = colder.expectedFlow();
    EXPECT_NEAR(insideFlows[0], wall.expectedFlow(), 1e-3 * wall.expectedFlow());
    for (int k = 1; k <= calls; ++k)
    {
        SCOPED_TRACE(k);
        const double before = insideFlows[std::size_t(k - 1)];
        const double now = insideFlows[std::size_t(k)];
        // Strictly closer to the new steady state, and never beyond it.
        EXPECT_GT(now, before);
        EXPECT_LE(now, newSteady * (1 + 1e-6));
    }
    // Six days after the change the wall (time constants of hours to a day) has all but settled.
    const double jump = newSteady - wall.expectedFlow();
    EXPECT_LT(std::fabs(insideFlows.back() - newSteady), 0.01 * jump);
    EXPECT_LT(std::fabs(outsideFlows.back() - newSteady), 0.01 * jump);
}

TEST(DriverEndToEndDynamicValidationTest, StopDuringARunEndsItWithCode3AndLeavesTheNodeInvalid)
{
    DriverProject project;
    PlaneWall wall;
    wall.build(project);
    const StoppedRun run = stopFromSecondThread(project);
    ASSERT_TRUE(run.advanced) << "the run ended without advancing its progress bar";

    EXPECT_FALSE(run.validated);
    EXPECT_FALSE(project.graph->getSimulatorValidator()->isValid());
    ASSERT_EQ(project.script->runs.size(), 1u);
    EXPECT_FALSE(project.lastRun().simulated);
    EXPECT_EQ(project.lastRun().lastError, 3);
    EXPECT_EQ(project.driver->getLastError(), 3);
}

} // namespace driver_end_to_end_dynamic
