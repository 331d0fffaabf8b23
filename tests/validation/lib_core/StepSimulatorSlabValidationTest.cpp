// A slab of thickness 2L at 0 °C whose air on both faces steps to 10 °C at time 0, solved by a
// steady start and a series of time steps: the temperatures at the surfaces and the mid-plane must
// follow the classical series solution of the plane wall with convection (Carslaw and Jaeger,
// Conduction of Heat in Solids, §3.11; Incropera, Fundamentals of Heat and Mass Transfer, eq. 5.42):
//   θ/θi = Σ Cn exp(−ζn² Fo) cos(ζn x/L), ζn tan ζn = Bi, Cn = 4 sin ζn / (2 ζn + sin 2 ζn),
// with Bi = L / (λ Rs) of the surface resistance Rs and Fo = α t / L², within 2 % of the step.

#include "../../lib_core/StepSimulatorFixtures.h"
#include "../SlabSeriesSolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace step_simulator_slab_validation
{
using namespace step_simulator_fixtures;
using Mesh = step_simulator_fixtures::Mesh;
using Material = step_simulator_fixtures::Material;

using slab_series_solution::seriesRatio;

template <class Simulator> void checkSlab(int layers)
{
    const double halfThickness = 0.1, lambda = 1.0, rhoC = 1.0e6, rs = 0.1, step = 10.0;
    const double alpha = lambda / rhoC, bi = halfThickness / (lambda * rs);
    Material m = solid(lambda);
    m.m_dVolumetricMass = 1000.0;
    m.m_dSpecificThermalCapacity = rhoC / 1000.0;
    auto solver = makeSolver({{"environment_air", rs, 0.0}});
    Wall wall(equalLayers(layers, 2 * halfThickness, m), 0.05, 0, 0, solver);

    Simulator simulator;
    Progress progress;
    auto previous = std::make_unique<Storage>();
    ASSERT_TRUE(simulator.simulate(steadyInput(wall.mesh, progress), previous->output));
    constantProperty(solver, 0, 0).value = step;

    const double dt = 25.0;
    const double checks[] = {0.1, 0.25, 0.5, 1.0}; // Fourier numbers
    double time = 0.0;
    for (const double fo : checks)
    {
        const double until = fo * halfThickness * halfThickness / alpha;
        while (time < until - 1e-9)
        {
            auto next = std::make_unique<Storage>();
            next->timeStep = dt;
            ASSERT_TRUE(simulator.simulate(timeStepInput(wall.mesh, *previous, progress), next->output));
            previous = std::move(next);
            time += dt;
        }
        SCOPED_TRACE(testing::Message() << "Fo " << fo);
        const auto& positions = wall.mesh->getPositions();
        const auto& t = previous->result->temperatures;
        for (std::size_t i = 0; i < positions.size(); ++i)
        {
            const double x = positions[i].x;
            const bool surface = x == 0.0 || std::fabs(x - 2 * halfThickness) < 1e-12;
            const bool middle = std::fabs(x - halfThickness) < 1e-12;
            if (!surface && !middle)
                continue;
            const double expected = step * (1 - seriesRatio((x - halfThickness) / halfThickness, fo, bi));
            EXPECT_NEAR(t[i], expected, 0.02 * step) << "x " << x;
        }
    }
}

TEST(StepSimulatorSlabValidationTest, StepResponseFollowsTheSeriesSolution)
{
    checkSlab<Linear>(40);
    checkSlab<Quadratic>(20);
}

} // namespace step_simulator_slab_validation
