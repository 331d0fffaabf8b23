// A slab of thickness 2L at 0 °C whose air on both faces steps to 10 °C at
// time 0, meshed with tetrahedra and advanced by time steps: the temperatures
// at the surfaces and the mid-plane follow the classical series solution of
// the plane wall with convection (Carslaw and Jaeger, Conduction of Heat in
// Solids, §3.11; Incropera, Fundamentals of Heat and Mass Transfer, eq. 5.42):
//   θ/θi = Σ Cn exp(−ζn² Fo) cos(ζn x/L), ζn tan ζn = Bi,
//   Cn = 4 sin ζn / (2 ζn + sin 2 ζn),
// with Bi = L / (λ Rs) and Fo = α t / L², within 2 % of the step.

#include "../../lib_core_3d/Analysis3DTestSupport.h"
#include "../SlabSeriesSolution.h"

#include "StepSimulators3DInst.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace ci::test3d;

using slab_series_solution::seriesRatio;

template <class Simulator> void checkSlab(int order, int layers)
{
    const double halfThickness = 0.1, lambda = 1.0, rhoC = 1.0e6, rs = 0.1, step = 10.0;
    const double alpha = lambda / rhoC, bi = halfThickness / (lambda * rs);
    Material m = material(L"Slab", lambda);
    m.m_dVolumetricMass = 1000.0;
    m.m_dSpecificThermalCapacity = rhoC / 1000.0;
    std::vector<double> z;
    for (int k = 0; k <= layers; ++k)
        z.push_back(2 * halfThickness * k / layers);
    const auto solver =
        makeSolver({{"environment_air", rs, 0.0}, {"environment_air", rs, 0.0}, {"adiabatic"}});
    const auto data = meshBoxes(BoxStack(0.05, 0.05, z, std::vector<Material>(layers, m)), solver, order);

    Simulator simulator;
    ci::heat_conduction_2d::StepSimulatorInput<double> in;
    in.simulationData = data;
    in.previousSimulationData = data;
    in.maxIterations = 100000;
    in.maxError = 1e-12;
    in.staticForDynamic = true;
    in.progressCallback = [](int) { return true; };
    boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>> result;
    boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysisBase<double>> analysis =
        boost::make_shared<Analysis>();
    std::vector<double> limits;
    double timeStep = 0.0;
    in.previousAnalysis = analysis;
    {
        ci::heat_conduction_2d::StepSimulatorOutput<double> out(result, analysis, limits, timeStep);
        ASSERT_TRUE(simulator.simulate(in, out));
    }
    // The air steps to 10 °C.
    for (int b = 0; b < 2; ++b)
    {
        const auto record = boost::const_pointer_cast<ci::heat_conduction_2d::BoundarySolverPrecomputation>(
            solver->getPrecomputation(b));
        static_cast<constant_boundary_solver::ConstantProperty&>(*record->properties_precomputation[0].second)
            .value = step;
    }

    const double dt = 25.0;
    const double checks[] = {0.1, 0.25, 0.5, 1.0}; // Fourier numbers
    double time = 0.0;
    for (const double fo : checks)
    {
        const double until = fo * halfThickness * halfThickness / alpha;
        while (time < until - 1e-9)
        {
            in.continueSimulation = true;
            in.previousResult = result;
            in.previousAnalysis = analysis;
            timeStep = dt;
            ci::heat_conduction_2d::StepSimulatorOutput<double> out(result, analysis, limits, timeStep);
            ASSERT_TRUE(simulator.simulate(in, out));
            time += dt;
        }
        SCOPED_TRACE(testing::Message() << "order " << order << ", Fo " << fo);
        const auto& positions = data->getMesh()->positions;
        const auto& t = result->temperatures;
        for (std::size_t i = 0; i < positions.size(); ++i)
        {
            const double x = positions[i].z;
            const bool surface = x == 0.0 || std::fabs(x - 2 * halfThickness) < 1e-12;
            const bool middle = std::fabs(x - halfThickness) < 1e-12;
            if (!surface && !middle)
                continue;
            const double expected = step * (1 - seriesRatio((x - halfThickness) / halfThickness, fo, bi));
            EXPECT_NEAR(t[i], expected, 0.02 * step) << "z " << x;
        }
    }
}

TEST(StepSimulator3DSlabValidationTest, StepResponseFollowsTheSeriesSolution)
{
    loadMathLibrary();
    checkSlab<ci::heat_conduction_3d::LinearStepSimulator>(1, 20);
    checkSlab<ci::heat_conduction_3d::QuadraticStepSimulator>(2, 10);
}

} // namespace
