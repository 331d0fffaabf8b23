// The step simulator's state table and its stop function, which links the conjugate gradient to the
// driver's progress reporting.

#include "StepSimulatorFixtures.h"

#include <boost/function/function_base.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

namespace step_simulator_base_test
{
using namespace step_simulator_fixtures;
using Mesh = step_simulator_fixtures::Mesh;
using Material = step_simulator_fixtures::Material;
using Stop = hc::StepSimulatorStopFunction<LinearTraits, hc::StepSimulator2D>;

// A 0.2 m wall between 20 °C and 0 °C air.
struct SmallWall
{
    boost::shared_ptr<Solver> solver =
        makeSolver({{"environment_air", 0.13, 20.0}, {"environment_air", 0.04, 0.0}});
    Wall wall{equalLayers(2, 0.2, solid(1.0)), 1.0, 0, 1, solver};
};

TEST(StepSimulatorStateTest, StepsMoveThroughTheStateTable)
{
    SmallWall s;
    Probe<Linear> simulator;
    EXPECT_EQ(simulator.getState(), Base::StateNone);
    Progress progress;

    // A time step before any steady step: false, nothing written.
    {
        Storage storage;
        storage.timeStep = 12.5;
        storage.requiredAreas = {3.0};
        Input input = steadyInput(s.wall.mesh, progress);
        input.continueSimulation = true;
        EXPECT_FALSE(simulator.simulate(input, storage.output));
        EXPECT_FALSE(storage.result);
        EXPECT_FALSE(storage.analysis);
        EXPECT_EQ(storage.timeStep, 12.5);
        EXPECT_EQ(storage.requiredAreas, std::vector<double>{3.0});
        EXPECT_EQ(simulator.getState(), Base::StateNone);
        EXPECT_TRUE(simulator.getWarnings().empty());
    }

    Storage steady;
    ASSERT_TRUE(simulator.simulate(steadyInput(s.wall.mesh, progress), steady.output));
    EXPECT_EQ(simulator.getState(), Base::StateSteady);
    EXPECT_TRUE(steady.result && steady.analysis);
    EXPECT_FALSE(simulator.m_domainGroups.empty());
    EXPECT_TRUE(simulator.m_solverState.empty());
    EXPECT_LE(simulator.getWarnings().size(), 1u);

    // The first time step builds the transient solver, the second reuses it (its clock goes on).
    Storage first;
    first.timeStep = 60.0;
    ASSERT_TRUE(simulator.simulate(timeStepInput(s.wall.mesh, steady, progress), first.output));
    EXPECT_EQ(simulator.getState(), Base::StateTransient);
    const auto* solver = simulator.transientSolver<LinearTraits>();
    ASSERT_NE(solver, nullptr);
    EXPECT_DOUBLE_EQ(simulator.transientClock<LinearTraits>(), 60.0);
    Storage second;
    second.timeStep = 60.0;
    ASSERT_TRUE(simulator.simulate(timeStepInput(s.wall.mesh, first, progress), second.output));
    EXPECT_EQ(simulator.transientSolver<LinearTraits>(), solver);
    EXPECT_DOUBLE_EQ(simulator.transientClock<LinearTraits>(), 120.0);

    // A steady step drops the solver; the next time step builds a new one.
    Storage again;
    ASSERT_TRUE(simulator.simulate(steadyInput(s.wall.mesh, progress), again.output));
    EXPECT_EQ(simulator.getState(), Base::StateSteady);
    EXPECT_TRUE(simulator.m_solverState.empty());
    Storage third;
    third.timeStep = 60.0;
    ASSERT_TRUE(simulator.simulate(timeStepInput(s.wall.mesh, again, progress), third.output));
    EXPECT_DOUBLE_EQ(simulator.transientClock<LinearTraits>(), 60.0);

    // clear returns to state 0 and keeps the progress callback.
    simulator.clear();
    EXPECT_EQ(simulator.getState(), Base::StateNone);
    EXPECT_TRUE(simulator.m_domainGroups.empty());
    EXPECT_TRUE(simulator.m_solverState.empty());
    EXPECT_FALSE(simulator.getProgressCallback().empty());
}

TEST(StepSimulatorStateTest, DestroyedThroughTheBase)
{
    // The driver may hold its simulators as the base: the destructor is virtual.
    static_assert(std::has_virtual_destructor<Base>::value, "the base needs a virtual destructor");
    std::unique_ptr<Base> simulator = std::make_unique<Linear>();
    SmallWall s;
    Progress progress;
    Storage storage;
    EXPECT_TRUE(simulator->simulate(steadyInput(s.wall.mesh, progress), storage.output));
    simulator.reset();
}

struct PercentCase
{
    int iteration;
    int limit;
    int percent;
};

TEST(StepSimulatorStopFunctionTest, ReportsTheShareOfTheIterationLimit)
{
    const PercentCase cases[] = {
        {5, 10, 50},   {0, 10, 0},    {1, 3, 33},
        {10, 10, 100}, {15, 10, 100}, {7, 0, 0},
        {0, 0, 0},     {3, -4, 0},    {std::numeric_limits<int>::max(), 1, 100},
    };
    for (const PercentCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.iteration << " of " << c.limit);
        Probe<Linear> simulator;
        Progress progress;
        simulator.setProgressCallback(progress.callback());
        const Stop stop(1e-6, &simulator);
        EXPECT_FALSE(stop(1.0, c.iteration, c.limit));
        EXPECT_EQ(progress.reports, std::vector<int>{c.percent});
    }
}

struct StopCase
{
    const char* name;
    double residual;
    int iteration;
    bool answer;
    bool stops;
    std::vector<int> reports;
};

TEST(StepSimulatorStopFunctionTest, EndsAtTheToleranceOrAStopRequestWithAFinalReport)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const StopCase cases[] = {
        {"iterate on", 1.0, 4, true, false, {40}},
        {"below the tolerance at 40 %", 1e-9, 4, true, true, {40, 100}},
        {"below the tolerance at 100 %", 1e-9, 10, true, true, {100}},
        {"stop request", 1.0, 2, false, true, {20, 100}},
        {"stop request at 100 %", 1.0, 10, false, true, {100}},
        {"a NaN residual is never below the tolerance", nan, 3, true, false, {30}},
        {"equal to the tolerance is not below it", 1e-6, 3, true, false, {30}},
    };
    for (const StopCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Probe<Linear> simulator;
        Progress progress;
        progress.answer = c.answer;
        simulator.setProgressCallback(progress.callback());
        const Stop stop(1e-6, &simulator);
        EXPECT_EQ(stop(c.residual, c.iteration, 10), c.stops);
        EXPECT_EQ(progress.reports, c.reports);
    }
}

// A stop function of tolerance 1e-6 over a simulator whose progress callback answers `answer`.
struct StopRig
{
    explicit StopRig(bool answer) : stop(1e-6, &simulator)
    {
        progress.answer = answer;
        simulator.setProgressCallback(progress.callback());
    }
    Probe<Linear> simulator;
    Progress progress;
    const Stop stop;
};

TEST(StepSimulatorStopFunctionTest, ConfirmationOfAnEndReportsNothing)
{
    // (recurrence residual, then true residual of the same iteration, progress answer) -> whether
    // the confirmation ends the solve; the reports are those of the first ask only.
    struct Case
    {
        const char* name;
        double recurrence, confirmed;
        bool answer;
        bool ends;
    };
    const Case cases[] = {
        {"true residual below the tolerance", 1e-9, 2e-9, true, true},
        {"true residual drifted above it", 1e-9, 5e-6, true, false},
        {"stop request, whatever the residual", 1.0, 1.0, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StopRig rig(c.answer);
        EXPECT_TRUE(rig.stop(c.recurrence, 4, 10));
        EXPECT_EQ(rig.stop(c.confirmed, 4, 10), c.ends);
        EXPECT_EQ(rig.progress.reports, (std::vector<int>{40, 100}));
    }
    // After a refused confirmation the next iteration is an ordinary ask again.
    StopRig rig(true);
    EXPECT_TRUE(rig.stop(1e-9, 4, 10));
    EXPECT_FALSE(rig.stop(5e-6, 4, 10));
    EXPECT_FALSE(rig.stop(2e-6, 5, 10));
    EXPECT_TRUE(rig.stop(1e-9, 6, 10));
    EXPECT_TRUE(rig.stop(1e-9, 6, 10));
    EXPECT_EQ(rig.progress.reports, (std::vector<int>{40, 100, 50, 60, 100}));
}

TEST(StepSimulatorStopFunctionTest, AnEmptyCallbackThrows)
{
    Probe<Linear> simulator;
    const Stop stop(1e-6, &simulator);
    EXPECT_THROW(stop(1.0, 1, 10), boost::bad_function_call);
}

} // namespace step_simulator_base_test
