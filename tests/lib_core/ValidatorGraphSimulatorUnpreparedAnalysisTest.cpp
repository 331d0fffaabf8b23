// A condensation or mould run that the project's conditions cannot prepare, end to end through the
// simulator node: the plane wall of the driver fixture with one more condition, a room whose
// humidity follows a class of EN ISO 13788 and whose mould air temperature is that of heated houses
// (the internal preset of a new project), which lies on no boundary and is listed after the wall's
// conditions, none of which pairs the wall's two environments on the way. The flows run needs no
// humidity and simulates; the surface-condensation and mould runs fail as before (code 4 with the
// boundary solver's text) and, apart from that, say that their analysis cannot be prepared, which
// the scripts' module turns into Veltrin.AnalysisUnavailable; coupled, the room lets them run.

#include "../validation/lib_core/DriverProjectFixture.h"

#include "heat_conduction_2d/Boundary.h"

#include <gtest/gtest.h>

#include <string>

namespace validator_graph_simulator_unprepared_analysis
{
using namespace driver_project;

const char* const couplingText =
    "Humidity of boundary condition \"Room\" must be coupled with another boundary "
    "condition. Please make sure to add this boundary condition to environment "
    "coupling settings.";

ParameterMap variantRun(const char* variant)
{
    return ParameterMap{{"boundary_variant", std::string(variant)}};
}

// The wall's two environments and cut keep fixed humidities; the room is the last condition.
int addUnusedRoom(DriverProject& project)
{
    const auto dictionary = project.dictionaryNode();
    const int id = static_cast<int>(dictionary->getValidators("boundaries").size());
    dictionary->connect(ci::heat_conduction_2d::Boundary::createDefaultISO13788Internal(id, L"Room", 20.0),
                        "boundaries", "boundary" + std::to_string(id));
    return id;
}

void setCouple(DriverProject& project, int internal, int external)
{
    const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        project.dictionaryNode()->getValidator("algorithm_parameters", "boundary_coupling").lock());
    ASSERT_TRUE(node);
    ParameterMap coupling = node->getParameterMap();
    coupling["couples"] = std::vector<ParameterMap>{{{"internal_id", internal}, {"external_id", external}}};
    node->setParameterMap(coupling, true);
}

TEST(ValidatorGraphSimulatorUnpreparedAnalysisTest, TheCondensationRunsOfAnUncoupledClassCannotBePrepared)
{
    DriverProject project;
    PlaneWall wall;
    wall.build(project);
    const int room = addUnusedRoom(project);

    ASSERT_TRUE(project.simulate(variantRun("flows"))) << project.lastRun().lastErrorString;
    EXPECT_EQ(project.driver->getLastUnpreparedAnalysis(), "");
    EXPECT_NEAR(std::fabs(project.driver->lastBoundaryAnalysis()[std::size_t(wall.inside)].q),
                wall.expectedFlow(), 2e-3 * wall.expectedFlow());

    // The mould preset heats the room by the months of houses, whose air temperature follows the
    // external one: there the temperature is the first value that lacks the external condition.
    const struct
    {
        const char* variant;
        const char* run;
        const char* solverText;
    } runs[] = {
        {"dew", "The surface condensation analysis cannot be computed: the humidity type", couplingText},
        {"mold", "The mould analysis cannot be computed: the air temperature type",
         "Temperature of boundary condition \"Room\" depends on internal/external couple. Please make "
         "sure this has been correctly set."}};
    for (const auto& run : runs)
    {
        SCOPED_TRACE(run.variant);
        EXPECT_FALSE(project.simulate(variantRun(run.variant)));
        EXPECT_EQ(project.driver->getLastError(), 4);
        EXPECT_EQ(project.driver->getLastErrorString(), run.solverText);
        const std::string& unprepared = project.driver->getLastUnpreparedAnalysis();
        EXPECT_EQ(unprepared.rfind(run.run, 0), 0u) << unprepared;
        EXPECT_NE(unprepared.find("\"Room\""), std::string::npos) << unprepared;
        EXPECT_NE(unprepared.find("lies on no boundary of the section"), std::string::npos) << unprepared;
    }

    // The next run starts without the last one's reason.
    ASSERT_TRUE(project.simulate(variantRun("flows")));
    EXPECT_EQ(project.driver->getLastUnpreparedAnalysis(), "");

    // Coupled with the external air, the room has its humidity and both runs go.
    setCouple(project, room, wall.outside);
    for (const char* variant : {"dew", "mold"})
    {
        SCOPED_TRACE(variant);
        EXPECT_TRUE(project.simulate(variantRun(variant))) << project.lastRun().lastErrorString;
        EXPECT_EQ(project.driver->getLastUnpreparedAnalysis(), "");
    }
}

// A class on the flows variant is the user's own choice for the heat-flow run, which nothing may
// leave out: it fails as every other configuration error does, with no analysis to leave out.
TEST(ValidatorGraphSimulatorUnpreparedAnalysisTest, AClassOnTheFlowsVariantFailsTheFlowsRunAsBefore)
{
    DriverProject project;
    PlaneWall wall;
    wall.build(project);
    const int room = addUnusedRoom(project);
    const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        project.dictionaryNode()->getValidator("boundaries", "boundary" + std::to_string(room)).lock());
    ASSERT_TRUE(node);
    ParameterMap map = node->getParameterMap();
    ParameterMap flows = boost::any_cast<ParameterMap>(map["flows"]);
    flows["humidity_type"] = std::string("storages");
    map["flows"] = flows;
    node->setParameterMap(map, true);

    EXPECT_FALSE(project.simulate(variantRun("flows")));
    EXPECT_EQ(project.driver->getLastError(), 4);
    EXPECT_EQ(project.driver->getLastErrorString(), couplingText);
    EXPECT_EQ(project.driver->getLastUnpreparedAnalysis(), "");
}

} // namespace validator_graph_simulator_unprepared_analysis
