// Time steps: sub-steps, reuse of the transient solver and of the steady step's domain elements.

#include "StepSimulatorFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace step_simulator_time_step_test
{
using namespace step_simulator_fixtures;
using Mesh = step_simulator_fixtures::Mesh;
using Material = step_simulator_fixtures::Material;

// A 0.2 m slab (λ 1 W/mK, ρc 1 MJ/m³K) whose air is 0 °C on both sides until the outside air
// steps to 10 °C after the steady start.
struct Slab
{
    boost::shared_ptr<Solver> solver =
        makeSolver({{"environment_air", 0.1, 0.0}, {"environment_air", 0.1, 0.0}});
    Wall wall{equalLayers(10, 0.2, heavy()), 1.0, 0, 1, solver};

    static Material heavy()
    {
        Material m = solid(1.0);
        m.m_dVolumetricMass = 1000.0;
        m.m_dSpecificThermalCapacity = 1000.0;
        return m;
    }
};

template <class Simulator> struct Series
{
    Slab slab;
    Probe<Simulator> simulator;
    Progress progress;
    std::vector<std::unique_ptr<Storage>> steps;

    Series()
    {
        steps.push_back(std::make_unique<Storage>());
        EXPECT_TRUE(simulator.simulate(steadyInput(slab.wall.mesh, progress), steps.back()->output));
        constantProperty(slab.solver, 1, 0).value = 10.0;
    }
    // One time step of `seconds` in `subSteps` sub-steps.
    const std::vector<double>& advance(double seconds, int subSteps)
    {
        const Storage& previous = *steps.back();
        steps.push_back(std::make_unique<Storage>());
        steps.back()->timeStep = seconds;
        progress.reports.clear();
        EXPECT_TRUE(simulator.simulate(timeStepInput(slab.wall.mesh, previous, progress, subSteps),
                                       steps.back()->output));
        return steps.back()->result->temperatures;
    }
};

template <class Simulator, class Traits> void checkSubSteps()
{
    Series<Simulator> split;
    const std::vector<double> a = split.advance(3600.0, 4);
    // Four solves, each ending with a final report of 100.
    EXPECT_EQ(std::count(split.progress.reports.begin(), split.progress.reports.end(), 100), 4);
    EXPECT_DOUBLE_EQ(split.simulator.template transientClock<Traits>(), 3600.0);

    Series<Simulator> quarters;
    std::vector<double> b;
    for (int k = 0; k < 4; ++k)
        b = quarters.advance(900.0, 1);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], 1e-9) << "node " << i;

    Series<Simulator> whole;
    const std::vector<double> c = whole.advance(3600.0, 1);
    double difference = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference = std::max(difference, std::fabs(a[i] - c[i]));
    EXPECT_GT(difference, 1e-3) << "one step of 3600 s is not four of 900 s";

    // No sub-step at all counts as one.
    Series<Simulator> none;
    const std::vector<double> d = none.advance(3600.0, 0);
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(d[i], c[i], 1e-12) << "node " << i;
    EXPECT_GT(*std::max_element(d.begin(), d.end()), 1.0);
}

TEST(StepSimulatorTimeStepTest, SubStepsStartFromThePreviousSubStep)
{
    checkSubSteps<Linear, LinearTraits>();
    checkSubSteps<Quadratic, QuadraticTraits>();
}

TEST(StepSimulatorTimeStepTest, SteadyStartSuggestsATimeStepFromTheCapacityAlone)
{
    // h = (0.02 + 1 + 0.02 + 1 + 0 + 0) / 6 for every triangle of a 0.02 m × 1 m layer cut along a
    // diagonal, and the suggestion is 2 c h² / (3 λ): the density does not enter.
    Slab slab;
    StepRun run;
    ASSERT_TRUE(run.steady(1, slab.wall.mesh));
    const double h = (0.02 + 1.0 + 0.02 + 1.0) / 6.0;
    EXPECT_NEAR(run.storage.timeStep, 2.0 * 1000.0 * h * h / 3.0, 1e-9);
}

} // namespace step_simulator_time_step_test
