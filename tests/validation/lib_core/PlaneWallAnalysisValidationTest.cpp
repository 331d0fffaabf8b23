// A two-layer plane wall between two environment-air boundaries, its mesh temperatures set from the
// exact one-dimensional solution: the heat flow through each boundary must be H·ΔT / (Rsi + Σd/λ + Rse).

#include "../../lib_core/SimulationAnalysisFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plane_wall_analysis_validation
{
using namespace simulation_analysis_fixtures;
using Graph = simulation_analysis_fixtures::Graph;
using Mesh = simulation_analysis_fixtures::Mesh;
using Vec = simulation_analysis_fixtures::Vec;
using Material = simulation_analysis_fixtures::Material;
using Analysis = simulation_analysis_fixtures::Analysis;

TEST(PlaneWallAnalysisValidationTest, BoundaryFlowsMatchTheOneDimensionalSolution)
{
    const double d1 = 0.2, k1 = 0.8, d2 = 0.1, k2 = 0.04, H = 1.5;
    const double rsi = 0.13, rse = 0.04, ti = 20.0, te = -5.0;
    const double rTotal = rsi + d1 / k1 + d2 / k2 + rse;
    const double flux = (ti - te) / rTotal;
    // Surface and interface temperatures of the exact solution.
    const double tsi = ti - flux * rsi;
    const double t12 = tsi - flux * d1 / k1;
    const auto exact = [&](const Vec& p) {
        return p.x <= d1 ? tsi - flux * p.x / k1 : t12 - flux * (p.x - d1) / k2;
    };

    auto graph = newGraph();
    Material layer1 = material(Material::Standard);
    layer1.m_conductivity = ci::math::vec3<double>(k1, k1, k1);
    Material layer2 = material(Material::Standard);
    layer2.m_conductivity = ci::math::vec3<double>(k2, k2, k2);
    const Graph::Cycle* c1 = region(*graph, rect(0, 0, d1, H), layer1);
    const Graph::Cycle* c2 = region(*graph, rect(d1, 0, d1 + d2, H), layer2);
    for (const auto& [cycle, x, boundary] : {std::make_tuple(c1, 0.0, 0), std::make_tuple(c2, d1 + d2, 1)})
        for (auto* arch : cycle->getArches())
            if (std::fabs(arch->v1.x - x) < 1e-12 && std::fabs(arch->v2.x - x) < 1e-12)
                arch->boundaryID = boundary;
    BoundarySetting inside;
    inside.air = ti;
    inside.surfaceResistance = rsi;
    BoundarySetting outside;
    outside.air = te;
    outside.surfaceResistance = rse;
    const auto mesh = boost::make_shared<Mesh>(
        build(graph, Material::FlowHorizontal, Material::ConvectionRadiation, false, makeSolver({inside, outside})));

    for (const int order : {1, 2})
    {
        SCOPED_TRACE(order);
        const auto result = order == 1 ? linearResult(*mesh, exact) : quadraticResult(*mesh, exact);
        const auto analysis = analyse(mesh, result);
        ASSERT_EQ(analysis->getNumBoundaryAnalysis(), 2);
        const double expected = H * (ti - te) / rTotal;
        const auto& in = analysis->getBoundaryAnalysis()[0];
        const auto& out = analysis->getBoundaryAnalysis()[1];
        EXPECT_NEAR(in.q, expected, 1e-9 * expected);
        EXPECT_NEAR(-out.q, expected, 1e-9 * expected);
        EXPECT_NEAR(in.av_t, tsi, 1e-9);
        EXPECT_NEAR(in.dimension, H, 1e-12);
        EXPECT_NEAR(analysis->getGlobalAnalysis().q, 0.0, 1e-9 * expected);
    }
}

} // namespace plane_wall_analysis_validation
