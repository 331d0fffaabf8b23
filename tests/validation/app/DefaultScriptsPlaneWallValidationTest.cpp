// A plane wall of three layers between two environment-air boundaries, saved as a project file and
// simulated headless through the program's default scripts. Expected values from the
// one-dimensional steady solution of EN ISO 6946, clause 6: the thermal transmittance
// U = 1 / (Rsi + Σd/λ + Rse), with the surface resistances of EN ISO 6946 table 7 for horizontal
// heat flow (Rsi 0.13, Rse 0.04 m²K/W). The thermal coupling coefficient of EN ISO 10211 between
// the two environments of a wall of height H is then L = U·H: the flows run's L2D, its
// "lf2d" and the single coupling of its L table.

#include "../../app/DefaultScriptsTestSupport.h"
#include "../../app/PlaneWallDocument.h"

#include "SimulationDataInst.h"
#include "SimulationResultInst.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltrin::test
{
namespace
{

std::string textOf(const ci::ParameterMap& map, const char* key)
{
    std::string text;
    ci::get_param(key, map, text);
    return text;
}

TEST(DefaultScriptsPlaneWallValidationTest, TheFlowsRunIsTheFirstSimulationWithItsDescriptor)
{
    driver_project::PlaneWall wall;
    const auto document = newDefaultScriptsDocument();
    buildPlaneWall(*document, wall);
    const DefaultScriptsRun run = runDefaultScripts(*document);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    const ci::ParameterMap* flows = run.simulation(1);
    ASSERT_TRUE(flows);
    EXPECT_EQ(textOf(*flows, "boundary_variant"), "flows");
    EXPECT_EQ(textOf(*flows, "__descriptor_name__"), "__simulation_1__");
    EXPECT_FALSE(run.simulation(0));
    EXPECT_EQ(run.outputs.count("script_data"), 0u) << "the results script consumes its scratch data";

    const ci::ParameterMap* descriptor = run.descriptor("simulation_1");
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(textOf(*descriptor, "type"), "parameter_map");
    EXPECT_EQ(textOf(*descriptor, "__descriptor_name__"), "__simulation_1__");
    EXPECT_EQ(textOf(*descriptor, "__tag__"), "flow_s");
    EXPECT_EQ(textOf(*descriptor, "name"), "Flows");
}

} // namespace
} // namespace Veltrin::test
