// The U factor of the inside surface of a three-layer plane wall between two environment-air
// boundaries, from the heat flows of the step simulators: it must be the thermal transmittance of
// EN ISO 6946, clause 6 (one-dimensional steady conduction), U = 1 / (Rsi + Σ d/λ + Rse), within
// 0.1 %, with linear and with quadratic elements. The wall's top and bottom edges are adiabatic, so
// the flow is one-dimensional and the "auto" reference length is the wall's height.

#include "../../lib_core/StepSimulatorFixtures.h"
#include "SimulationUFactors.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>

namespace u_factor_plane_wall_validation
{
using namespace step_simulator_fixtures;

TEST(UFactorPlaneWallValidationTest, InsideSurfaceGivesTheTransmittanceOfTheLayers)
{
    // Plaster, masonry, insulation (EN ISO 6946 style build-up); Rsi 0.13, Rse 0.04 m²K/W.
    const double d1 = 0.015, k1 = 0.7, d2 = 0.25, k2 = 0.8, d3 = 0.08, k3 = 0.035, height = 1.2;
    const double rsi = 0.13, rse = 0.04, ti = 20.0, te = 0.0;
    const double u = 1.0 / (rsi + d1 / k1 + d2 / k2 + d3 / k3 + rse);

    BoundarySetting inside{"environment_air", rsi, ti};
    inside.flows = {{"u_factor_surface", 7}};
    const auto solver = makeSolver({inside, {"environment_air", rse, te}});
    solver->setTests(Solver::ConnectedTest(), [](int) { return true; });
    Wall wall({{d1, solid(k1, L"plaster")}, {d2, solid(k2, L"masonry")}, {d3, solid(k3, L"insulation")}},
              height, 0, 1, solver);
    const ci::ParameterMap globals{
        {"flow_direction_hint", 3},
        {"u_factors",
         ci::ParameterMap{
             {"u_factors",
              ci::ParameterMap{{"wall", ci::ParameterMap{{"id", 7}, {"mode", std::string("auto")}}}}}}}};
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(order);
        StepRun run;
        ASSERT_TRUE(run.steady(order, steadyInput(wall.mesh, run.progress, 1e-10)));
        ci::ParameterMap output;
        ci::DescriptorList descriptors;
        hc::computeUFactors(*wall.graph, *wall.mesh, dynamic_cast<const Analysis&>(*run.storage.analysis),
                            globals, output, descriptors);
        const ci::ParameterMap* factors = ci::pparam("u_factors", output);
        ASSERT_NE(factors, nullptr);
        const ci::ParameterMap* entry = ci::pparam("u_factor_0", *factors);
        ASSERT_NE(entry, nullptr);
        EXPECT_NEAR(ci::dparam("length", *entry), height, 1e-12);
        EXPECT_NEAR(ci::dparam("factor", *entry), u, 1e-3 * u);
        EXPECT_NEAR(ci::dparam("l2d", *entry), u * height, 1e-3 * u * height);
        // A single surface without group: the group's U is the surface's.
        EXPECT_NEAR(ci::dparam("_f", *factors), ci::dparam("factor", *entry), 1e-12);
    }
}

} // namespace u_factor_plane_wall_validation
