// A plane wall of two layers between two air boundaries with the surface
// resistances of EN ISO 6946 (Table 7: Rsi = 0.13 m²K/W for horizontal heat
// flow, Rse = 0.04 m²K/W), meshed with tetrahedra: the heat flow through each
// air face is the one-dimensional A·ΔT / (Rsi + Σ d/λ + Rse) (EN ISO 6946,
// clause 6.7), which linear and quadratic elements reproduce exactly.

#include "../../lib_core_3d/Analysis3DTestSupport.h"

#include "StepSimulators3DInst.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace ci::test3d;

TEST(StepSimulator3DPlaneWallValidationTest, AirFaceFlowsMatchTheThermalResistance)
{
    loadMathLibrary();
    const double rsi = 0.13, rse = 0.04, inside = 20.0, outside = -5.0;
    const double d1 = 0.2, lambda1 = 0.8, d2 = 0.1, lambda2 = 0.04;
    const double width = 1.2, height = 0.9;
    const double q = width * height * (inside - outside) / (rsi + d1 / lambda1 + d2 / lambda2 + rse);
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(testing::Message() << "order " << order);
        const auto data = meshBoxes(BoxStack(width, height, {0.0, d1, d1 + d2},
                                             {material(L"Brick", lambda1), material(L"Insulation", lambda2)}),
                                    makeSolver({{"environment_air", rsi, inside},
                                                {"environment_air", rse, outside},
                                                {"adiabatic", 0.0, 0.0}}),
                                    order);
        boost::shared_ptr<ci::heat_conduction_3d::StepSimulator> simulator;
        if (order == 1)
            simulator = boost::make_shared<ci::heat_conduction_3d::LinearStepSimulator>();
        else
            simulator = boost::make_shared<ci::heat_conduction_3d::QuadraticStepSimulator>();
        ci::heat_conduction_2d::StepSimulatorInput<double> in;
        in.simulationData = data;
        in.previousSimulationData = data;
        in.previousAnalysis = boost::make_shared<Analysis>();
        in.maxIterations = 100000;
        in.maxError = 1e-10;
        in.progressCallback = [](int) { return true; };
        boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>> result;
        boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysisBase<double>> analysis;
        std::vector<double> limits;
        double timeStep = 0.0;
        ci::heat_conduction_2d::StepSimulatorOutput<double> out(result, analysis, limits, timeStep);
        ASSERT_TRUE(simulator->simulate(in, out));
        EXPECT_TRUE(simulator->getWarnings().empty());
        const auto& a = static_cast<const Analysis&>(*analysis);
        EXPECT_NEAR(a.boundary_analysis[0].q, q, 1e-6 * q);
        EXPECT_NEAR(a.boundary_analysis[1].q, -q, 1e-6 * q);
        EXPECT_NEAR(a.boundary_analysis[2].q, 0.0, 1e-6 * q);
    }
}

} // namespace
