// A two-material plane wall between two environment-air boundaries, solved by the step simulators:
// the heat flow through each face must be H·ΔT / (Rsi + Σd/λ + Rse) (the one-dimensional steady
// solution of EN ISO 6946, clause 6), and every node, middle nodes included, must carry the exact
// temperature of that solution, which is linear in each layer and so lies in both element spaces.

#include "../../lib_core/StepSimulatorFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace step_simulator_plane_wall_validation
{
using namespace step_simulator_fixtures;
using Mesh = step_simulator_fixtures::Mesh;
using Material = step_simulator_fixtures::Material;
using Vec = step_simulator_fixtures::Vec;

TEST(StepSimulatorPlaneWallValidationTest, FlowsAndTemperaturesMatchTheOneDimensionalSolution)
{
    const double d1 = 0.2, k1 = 0.8, d2 = 0.1, k2 = 0.04, H = 1.5;
    const double rsi = 0.13, rse = 0.04, ti = 20.0, te = -5.0;
    const double rTotal = rsi + d1 / k1 + d2 / k2 + rse;
    const double flux = (ti - te) / rTotal;
    const double tsi = ti - flux * rsi;
    const double t12 = tsi - flux * d1 / k1;
    const auto exact = [&](double x) { return x <= d1 ? tsi - flux * x / k1 : t12 - flux * (x - d1) / k2; };

    Wall wall({{d1, solid(k1, L"masonry")}, {d2, solid(k2, L"insulation")}}, H, 0, 1,
              makeSolver({{"environment_air", rsi, ti}, {"environment_air", rse, te}}));
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(order);
        StepRun run;
        ASSERT_TRUE(run.steady(order, steadyInput(wall.mesh, run.progress, 1e-10)));
        EXPECT_TRUE(run.simulator->getWarnings().empty());

        const auto& analysis = dynamic_cast<const Analysis&>(*run.storage.analysis);
        ASSERT_EQ(analysis.getNumBoundaryAnalysis(), 2);
        const double expected = H * (ti - te) / rTotal;
        EXPECT_NEAR(analysis.getBoundaryAnalysis()[0].q, expected, 1e-6 * expected);
        EXPECT_NEAR(-analysis.getBoundaryAnalysis()[1].q, expected, 1e-6 * expected);

        const auto& result = run.storage.typedResult();
        const auto& positions = wall.mesh->getPositions();
        for (std::size_t i = 0; i < positions.size(); ++i)
            EXPECT_NEAR(run.temperatures()[i], exact(positions[i].x), 1e-8) << "node " << i;
        if (order == 1)
            continue;
        // The step and the result number the middle nodes alike: each carries the temperature of its
        // own edge midpoint, which the triangle's polynomial gives there too.
        for (const auto& triangle : wall.mesh->getTriangles())
            for (int e = 0; e < 3; ++e)
            {
                const Vec middle =
                    (positions[triangle.corner(e)] + positions[triangle.corner((e + 1) % 3)]) * 0.5;
                const unsigned node = result.getTrianglesExtraNodes()[triangle.id][std::size_t(e)];
                EXPECT_NEAR(run.temperatures()[node], exact(middle.x), 1e-8) << "triangle " << triangle.id;
                EXPECT_NEAR(result.sampleTemperature(triangle.id, middle), exact(middle.x), 1e-8);
            }
    }
}

} // namespace step_simulator_plane_wall_validation
