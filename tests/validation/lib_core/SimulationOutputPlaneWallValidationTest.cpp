// End to end: a project's three-layer plane wall, simulated by its script through the driver, reports
// in "Output" the U factor of its inside surface. It must be the thermal transmittance of EN ISO 6946,
// clause 6 (one-dimensional steady conduction between two environments),
// U = 1 / (Rsi + Σ d/λ + Rse), within 0.1 %, with linear and with quadratic elements. The wall's top
// and bottom edges carry no condition (adiabatic cuts), so the flow is one-dimensional, and the
// "auto" reference length of the inside face is the wall's height.

// The fixture reads the lines graph type without including it.
#include "Graph2DInst.h"

#include "DriverProjectFixture.h"

#include <gtest/gtest.h>

namespace simulation_output_plane_wall_validation
{
using namespace driver_project;

// The project's U-factor surface "wall" (id 0, measured automatically) and the inside condition
// that belongs to it.
void declareInsideSurface(DriverProject& project, int inside)
{
    const auto global = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        project.graph->getGlobalParametersValidator(0));
    ASSERT_NE(global, nullptr);
    ParameterMap globals = global->getParameterMap();
    globals["u_factors"] =
        ParameterMap{{"u_factors", ParameterMap{{"wall", ParameterMap{{"name", std::wstring(L"wall")},
                                                                      {"id", 0},
                                                                      {"mode", std::string("auto")},
                                                                      {"group", std::string("Walls")}}}}}};
    global->setParameterMap(globals, false);

    const auto condition = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        project.dictionaryNode()->getValidator("boundaries", "boundary" + std::to_string(inside)).lock());
    ASSERT_NE(condition, nullptr);
    // The surface is a property of the condition's variant, as the boundary panel edits it.
    ParameterMap map = condition->getParameterMap();
    ParameterMap flows = boost::any_cast<ParameterMap>(map["flows"]);
    flows["u_factor_surface"] = 0;
    map["flows"] = flows;
    map["u_factor_surface"] = 0;
    condition->setParameterMap(map, false);
}

TEST(SimulationOutputPlaneWallValidationTest, InsideSurfaceUFactorThroughTheOutput)
{
    for (const char* order : {"linear", "quadratic"})
    {
        SCOPED_TRACE(order);
        DriverProject project;
        PlaneWall wall;
        wall.build(project);
        declareInsideSurface(project, wall.inside);
        project.useAdvancedSettings(order);
        ASSERT_TRUE(project.simulate());
        const ParameterMap& output = project.lastRun().output;

        double r = wall.rsi + wall.rse;
        for (const auto& layer : wall.layers)
            r += layer.thickness / layer.conductivity;
        const double u = 1.0 / r;

        const ParameterMap* factors = ci::pparam("u_factors", output);
        ASSERT_NE(factors, nullptr);
        const ParameterMap* entry = ci::pparam("u_factor_0", *factors);
        ASSERT_NE(entry, nullptr);
        EXPECT_NEAR(ci::dparam("length", *entry), wall.height, 1e-12);
        EXPECT_NEAR(ci::dparam("factor", *entry), u, 1e-3 * u);
        EXPECT_NEAR(ci::dparam("l2d", *entry), u * wall.height, 1e-3 * u * wall.height);
        EXPECT_NEAR(ci::dparam("walls_f", *factors), u, 1e-3 * u);

        // The popup that shows them follows the base list.
        ASSERT_FALSE(project.lastRun().outputDescriptors.empty());
        std::string bind;
        ci::get_param("bind", project.lastRun().outputDescriptors.back(), bind);
        EXPECT_EQ(bind, "u_factors");
        // The width for Uav is the wall's height across the horizontal flow.
        EXPECT_NEAR(ci::dparam("width", output), wall.height, 1e-12);
    }
}

} // namespace simulation_output_plane_wall_validation
