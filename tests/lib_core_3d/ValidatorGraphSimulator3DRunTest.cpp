// Runs of the 3D driver on a small extruded wall, through the main simulator
// node as the simulation script calls it: the outputs of a run at quality
// "low", discarded results, the failures with their codes, and a dynamic
// series that keeps its state through a failed call.

#include "../validation/lib_core_3d/Driver3DProjectFixture.h"

#include "MeshInst.h"
#include "geometry/graph_extrusion/MeshSerialization.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "heat_conduction_2d/RunEnvironments.h"
#include "heat_conduction_3d/MeshTypes.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "heat_conduction_3d/step_simulator/StepSimulator.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_oarchive.hpp>

#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace driver_project_3d;
using ci::heat_conduction_3d::SimulationAnalysis;
using ci::heat_conduction_3d::SimulationData;
using ci::heat_conduction_3d::SimulationResult;

// The wall of the 2D tests, 1 m deep, at quality "low".
struct LowWall
{
    // Builds the wall first and then changes only the quality; the settings are taken by
    // reference, so the assignment goes into the project.
    LowWall()
    {
        buildExtrudedWall(project, wall, 1.0);
        ci::ParameterMap& settings = project.simulationSettings();
        settings["quality"] = std::string("low");
    }
    Driver3DProject project;
    // Filled in by buildExtrudedWall. Tests read the air temperatures from it instead of repeating
    // them.
    PlaneWall wall;
};

// A progress callback that lets the bar be announced and refuses every report of a step.
bool refuseStepReports(int total, int, const std::wstring&)
{
    // Returning true asks the run to stop. The announcement comes with a total of -1 and is let
    // through, so the run gets as far as its first real report.
    return total != -1;
}

// Expects each descriptor to carry a "bind" of type std::string; a descriptor without one throws
// and does not count as a miss. An empty list gives false.
bool hasBind(const ci::DescriptorList& descriptors, const std::string& bind)
{
    for (const auto& descriptor : descriptors)
        if (boost::any_cast<std::string>(descriptor.at("bind")) == bind)
            return true;
    return false;
}

TEST(ValidatorGraphSimulator3DRunTest, ALowQualityRunPublishesTheOutputsOfOneStep)
{
    LowWall low;
    ASSERT_TRUE(low.project.simulate()) << low.project.lastRun().lastErrorString;
    const auto& run = low.project.lastRun();
    const ci::ParameterMap& out = run.output;
    // The casts fix the types of the published values as well as the values: a count published as
    // double instead of int would throw here.
    EXPECT_TRUE(boost::any_cast<bool>(out.at("3d_simulation")));
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(out.at("flow_error_10211C2")), 1.0) << "one step";
    EXPECT_GT(boost::any_cast<int>(out.at("tetrahedrons")), 0);
    EXPECT_TRUE(boost::any_cast<boost::shared_ptr<SimulationData>>(out.at("simulation_data")));
    EXPECT_TRUE(boost::any_cast<boost::shared_ptr<SimulationResult>>(out.at("simulation_result")));
    EXPECT_TRUE(boost::any_cast<boost::shared_ptr<SimulationAnalysis>>(out.at("simulation_analysis")));
    EXPECT_EQ(boost::any_cast<std::string>(out.at("boundary_variant")), "flows");
    // Neither the value nor its descriptor may be there after this successful run. A refused run,
    // tested below, does keep the descriptor.
    EXPECT_EQ(out.count("radiative_error_15099"), 0u);
    EXPECT_FALSE(hasBind(run.outputDescriptors, "radiative_error_15099"));
    EXPECT_TRUE(hasBind(run.outputDescriptors, "tetrahedrons"));
    // The level table of the graph's hook comes last.
    EXPECT_EQ(boost::any_cast<std::string>(
                  low.project.graph->getSimulatorValidator()->getDescriptors().back().at("bind")),
              "graph_extrusion");

    const auto& advanced = boost::any_cast<const ci::ParameterMap&>(out.at("advanced_results"));
    EXPECT_EQ(advanced.count("static_and_dynamic_global_analysis"), 1u);
    EXPECT_EQ(advanced.count("boundary"), 1u);
    const auto& volumes = boost::any_cast<const ci::ParameterMap&>(advanced.at("volumes"));
    const auto& list = boost::any_cast<const std::vector<ci::ParameterMap>&>(volumes.at("list"));
    ASSERT_EQ(list.size(), 3u);
    // The ids count from one in list order, so entry 0 has id 1 and entry 2 has id 3.
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(boost::any_cast<int>(list[i].at("id")), static_cast<int>(i + 1));
    EXPECT_EQ(boost::any_cast<const std::vector<ci::ParameterMap>&>(volumes.at("materials_list")).size(), 3u);
}

TEST(ValidatorGraphSimulator3DRunTest, MaterialsAreListedOnceWithTheirPenetrationDepths)
{
    Driver3DProject project;
    // Two rectangles side by side, from x = 0 to 0.1 and from 0.1 to 0.2, are filled with the same
    // material below: two volumes, but one material to list.
    project.drawRectangle(0, 0, 0, 0.1, 1);
    project.drawRectangle(0, 0.1, 0, 0.2, 1);
    // λ 1, ρ 2000, c 1000: δ = √(86400 s · λ / (π ρ c)) = 0.1173 m (ISO 13786, one-day period).
    const Material block = solidMaterial(L"Block", 1.0, 2000.0, 1000.0);
    project.fill(0, Vec(0.05, 0.5), block);
    project.fill(0, Vec(0.15, 0.5), block);
    const int inside = project.environmentAir(L"In", 20.0, 0.13);
    const int outside = project.environmentAir(L"Out", 0.0, 0.04);
    const int cut = project.adiabatic(L"Cut");
    project.setStack({{0, 1.0}});
    project.assignFaces(
        [&](const Vec3& c, const Vec3&) {
            // Faces are told apart by the x coordinate of their centre: 0 is inside, 0.2 outside,
            // the rest cut planes. The small tolerance allows for rounding in the computed
            // centres.
            return std::fabs(c.x) < 1e-9 ? inside : std::fabs(c.x - 0.2) < 1e-9 ? outside : cut;
        });
    project.simulationSettings()["quality"] = std::string("low");
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastErrorString;
    const auto& advanced =
        boost::any_cast<const ci::ParameterMap&>(project.lastRun().output.at("advanced_results"));
    const auto& volumes = boost::any_cast<const ci::ParameterMap&>(advanced.at("volumes"));
    EXPECT_EQ(boost::any_cast<const std::vector<ci::ParameterMap>&>(volumes.at("list")).size(), 2u);
    const auto& materials =
        boost::any_cast<const std::vector<ci::ParameterMap>&>(volumes.at("materials_list"));
    ASSERT_EQ(materials.size(), 1u);
    // The unrounded depth is about 0.11726, so the tolerance is half a unit of the last digit of
    // the expected value.
    EXPECT_NEAR(boost::any_cast<double>(materials[0].at("p_x")), 0.1173, 5e-5);
}

TEST(ValidatorGraphSimulator3DRunTest, DiscardedResultsLeaveTheOutputsAlone)
{
    LowWall low;
    // Replaces what the script does in a run, so the key is passed with the simulate call itself.
    low.project.script->body = [](ScriptSession& session) {
        return session.simulate({{"discard_results", true}});
    };
    // Discarding the results is not a failure: the call still succeeds, and only the publishing is
    // left out.
    ASSERT_TRUE(low.project.simulate());
    EXPECT_TRUE(low.project.script->runs.back().output.empty());
    EXPECT_TRUE(low.project.script->runs.back().outputDescriptors.empty());
}

TEST(ValidatorGraphSimulator3DRunTest, FailuresEndTheRunWithTheirCodes)
{
    {
        SCOPED_TRACE("unknown simulator type");
        LowWall low;
        // The type name is the only thing wrong here. The message has to repeat it, so that the
        // user can see which setting was refused.
        low.project.useAdvancedSettings("cubic", 1, 1);
        EXPECT_FALSE(low.project.simulate());
        EXPECT_EQ(low.project.lastRun().lastError, 5);
        EXPECT_NE(low.project.lastRun().lastErrorString.find("cubic"), std::string::npos);
    }
    {
        SCOPED_TRACE("a dynamic call without a steady run");
        LowWall low;
        low.project.script->runKeys = {{"dynamic", true}};
        // A time step starts from the state that an earlier steady call keeps, as in the series
        // test below. This project has none, so the call must fail with a text.
        EXPECT_FALSE(low.project.simulate({{"dynamic", true}}));
        EXPECT_EQ(low.project.lastRun().lastError, 5);
        EXPECT_FALSE(low.project.lastRun().lastErrorString.empty());
    }
    {
        SCOPED_TRACE("a refused progress report");
        LowWall low;
        low.project.script->body = [](ScriptSession& session)
        {
            // Set on the session before it simulates, so the very first report of a step is
            // refused.
            session.progress = refuseStepReports;
            return session.simulate({});
        };
        EXPECT_FALSE(low.project.simulate());
        EXPECT_EQ(low.project.lastRun().lastError, 3);
        EXPECT_TRUE(low.project.lastRun().output.empty());
        EXPECT_TRUE(hasBind(low.project.lastRun().outputDescriptors, "radiative_error_15099"))
            << "a failed run still gets its descriptors";
    }
    {
        SCOPED_TRACE("a volume that conducts no heat");
        Driver3DProject project;
        project.drawRectangle(0, 0, 0, 0.2, 1);
        // The second argument is the conductivity. Zero is refused with a code of its own, and the
        // driver names the elements concerned, here the only one, with index 0.
        project.fill(0, Vec(0.1, 0.5), solidMaterial(L"Nothing", 0.0));
        const int air = project.environmentAir(L"In", 20.0, 0.13);
        project.setStack({{0, 1.0}});
        project.assignFaces([air](const Vec3&, const Vec3&) { return air; });
        project.simulationSettings()["quality"] = std::string("low");
        EXPECT_FALSE(project.simulate());
        EXPECT_EQ(project.lastRun().lastError, 1);
        EXPECT_EQ(project.driver->getZeroConductivityElements(), std::set<int>{0});
    }
    {
        SCOPED_TRACE("a flow with no imposed temperature");
        Driver3DProject project;
        project.drawRectangle(0, 0, 0, 0.2, 1);
        project.fill(0, Vec(0.1, 0.5), solidMaterial(L"Block", 1.0));
        // Heat enters at x = 0 and all other faces are adiabatic. With no temperature given
        // anywhere, the steady field is fixed only up to a constant, so there is no solution to
        // return.
        const int flow = project.addBoundaryCondition(
            L"Heat flow", "flow_rate", {{"flow_rate", 10.0}, {"flow_rate_type", std::string("fixed")}});
        const int cut = project.adiabatic(L"Cut");
        project.setStack({{0, 1.0}});
        project.assignFaces([&](const Vec3& c, const Vec3&) { return std::fabs(c.x) < 1e-9 ? flow : cut; });
        project.simulationSettings()["quality"] = std::string("low");
        EXPECT_FALSE(project.simulate());
        EXPECT_EQ(project.lastRun().lastError, 5);
        EXPECT_EQ(project.lastRun().lastErrorString,
                  ci::heat_conduction_3d::StepSimulator::kNoSteadySolution);
    }
}

// The environments of a run of the model as the scripted task counts them before it starts: the
// boundary solver's groups of the conditions on the faces of the boundary copy step's mesh. The
// wall's two airs are two; faces without conditions (as the mesh comes after the stack is made)
// or only adiabatic ones give none, and the task's refusal then speaks of the model; before the
// copy step made its mesh nothing can be counted. Counting meshes nothing and keeps nothing.
TEST(ValidatorGraphSimulator3DRunTest, TheEnvironmentsAreCountedOnTheModelsFacesWithoutMeshing)
{
    // Fetches the conditions through the driver and passes them on. The results to tell apart are
    // -1 when there is no mesh to count on and 0 when the mesh has no environments.
    const auto count = [](Driver3DProject& project)
    {
        std::vector<ci::ParameterMap> conditions;
        project.driver->getBoundaryConditions(0, 0, 0, conditions);
        return project.driver->countEnvironments(
            0, 0, 0, conditions,
            {{"global_parameters", ci::ParameterMap()}, {"boundary_variant", std::string("flows")}});
    };
    {
        LowWall low;
        // The project was built but not simulated, so the count must come from the faces alone.
        EXPECT_EQ(count(low.project), 2);
        EXPECT_FALSE(low.project.driver->getKeptData()) << "nothing was meshed";
        EXPECT_EQ(low.project.driver->getLastError(), 0);
    }
    // The same kind of wall with its conditions created but not assigned to any face; assignment
    // is the step whose absence is tested.
    const auto bareWall = [](Driver3DProject& project, PlaneWall& wall)
    {
        project.drawRectangle(0, 0, 0, wall.thickness(), wall.height);
        project.fill(0, Vec(0.1, 0.5), solidMaterial(L"Block", 1.0));
        wall.inside = project.environmentAir(L"Internal", wall.insideAir, wall.rsi);
        wall.outside = project.environmentAir(L"External", wall.outsideAir, wall.rse);
        wall.cut = project.adiabatic(L"Cut");
        project.setStack({{0, 1.0}});
    };
    {
        Driver3DProject project;
        PlaneWall wall;
        bareWall(project, wall);
        EXPECT_EQ(count(project), -1) << "no mesh yet";
        // Validating the copy step makes its mesh, which turns the answer from -1 into 0 although
        // no condition has been assigned yet.
        ASSERT_TRUE(project.copyNode()->validate());
        ASSERT_TRUE(project.copyNode()->hasUnassignedBoundaries());
        EXPECT_EQ(count(project), 0);
        // The scripted task's refusal names the model, not a section.
        EXPECT_EQ(ci::heat_conduction_2d::runStartRefusal(*project.driver, {}),
                  "The model needs at least two environments (groups of boundary conditions) for its heat "
                  "flows; it has 0. Assign the conditions on the Boundary tab.");
        // Now every face has a condition, but an adiabatic one exchanges no heat with an
        // environment, so the count stays 0.
        project.assignFaces([&wall](const Vec3&, const Vec3&) { return wall.cut; });
        EXPECT_EQ(count(project), 0);
        EXPECT_FALSE(project.driver->getKeptData());
    }
}

TEST(ValidatorGraphSimulator3DRunTest, ADynamicSeriesKeepsItsStateThroughAFailedCall)
{
    LowWall low;
    auto& project = low.project;
    project.script->body = [](ScriptSession& session)
    {
        // The steady call has to come first: it leaves the state from which the first time step
        // starts.
        if (!session.simulate({{"static_for_dynamic", true}}))
            return false;
        for (int step = 0; step < 2; ++step)
            if (!session.simulate({{"dynamic", true}, {"dynamic_time_step", 3600.0}}))
                return false;
        // A call whose progress is refused fails; the series goes on after it.
        session.progress = refuseStepReports;
        // The result is dropped on purpose. This call is expected to fail, and returning here
        // would end the series before the step that shows it can go on.
        session.simulate({{"dynamic", true}, {"dynamic_time_step", 3600.0}});
        // An empty callback takes the refusal away; otherwise the last step would fail as well.
        session.progress = ci::i_task_t::ProgressCallback();
        return session.simulate({{"dynamic", true}, {"dynamic_time_step", 3600.0}});
    };
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastErrorString;
    const auto& runs = project.script->runs;
    // One steady call, two steps, the refused one and the one after it. Index 3 is therefore the
    // failure and index 4 the step that follows it.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_FALSE(runs[3].simulated);
    EXPECT_EQ(runs[3].lastError, 3);
    EXPECT_TRUE(runs[4].simulated) << runs[4].lastErrorString;
    const auto& advanced = boost::any_cast<const ci::ParameterMap&>(runs[1].output.at("advanced_results"));
    EXPECT_EQ(advanced.count("volumes"), 0u) << "a time step lists no volumes";
    // What is published and what the driver keeps are two different objects: the published one is
    // cut down, while the kept one must stay complete for sampling and for the next step.
    const auto published =
        boost::any_cast<boost::shared_ptr<SimulationResult>>(runs[4].output.at("simulation_result"));
    EXPECT_TRUE(published->corner_flows.empty()) << "the published result is minimal";
    EXPECT_FALSE(project.driver->getKeptResult()->corner_flows.empty()) << "the kept copy is whole";
    EXPECT_FALSE(project.driver->getKeptAnalysis()->getPrevAnalysis()) << "the kept copy looks back no step";
    // Sampling still answers from the kept state: the room face lies between the two air temperatures.
    const double surface = project.driver->sampleTemperature(0.0, 0.5, 0.5);
    EXPECT_GT(surface, low.wall.outsideAir);
    EXPECT_LT(surface, low.wall.insideAir);
    // Without the third coordinate the call does not name a point of the model; it answers 0, even
    // though a kept state exists.
    EXPECT_DOUBLE_EQ(project.driver->sampleTemperature(0.0, 0.5), 0.0);
}

// A step simulator whose steps fail as a real one may: out of memory, or an error of the solver.
class FailingStep : public ci::heat_conduction_3d::LinearStepSimulator
{
public:
    // The fault normally throws, so the return is reached only if it comes back. It must be set
    // before a run, since calling an empty std::function throws an exception of its own.
    bool simulate(const input_t&, output_t&) override
    {
        fault();
        return false;
    }
    std::function<void()> fault;
};

class FailingDriver : public Driver3D
{
public:
    using Driver3D::Driver3D;
    // Both known type names give the same failing step, whatever order the settings choose. Other
    // names go to the base class, so their handling does not change.
    boost::shared_ptr<ci::heat_conduction_2d::StepSimulatorBase<double>>
    createStepSimulator(const std::string& type) const override
    {
        return type == "linear" || type == "quadratic" ? step : Driver3D::createStepSimulator(type);
    }
    // Public and created with the driver, so a test can set the fault before the run asks for the
    // step.
    boost::shared_ptr<FailingStep> step = boost::make_shared<FailingStep>();
};

TEST(ValidatorGraphSimulator3DRunTest, MemoryAndSolverFailuresEndTheRunWithCodeSix)
{
    const std::string prefix = Driver3D::kSimulateFailedText;
    // The first two rows differ in the exception's type but must give the same text. The third
    // shows that any other message is passed on behind the prefix.
    const struct
    {
        const char* name;
        std::function<void()> fault;
        std::string text;
    } cases[] = {
        {"std::bad_alloc", [] { throw std::bad_alloc(); }, prefix + " out of memory"},
        {"the solvers' report", [] { throw std::runtime_error("out of memory"); }, prefix + " out of memory"},
        {"another solver error", [] { throw std::runtime_error("Cg failed"); }, prefix + " Cg failed"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto driver = boost::make_shared<FailingDriver>(
            boost::make_shared<const ci::heat_conduction_2d::ClimaticCountryList>());
        // The driver has to have its fault before the project runs; the project then uses this
        // driver instead of one of its own.
        driver->step->fault = c.fault;
        Driver3DProject project(driver);
        PlaneWall wall;
        buildExtrudedWall(project, wall, 1.0);
        project.simulationSettings()["quality"] = std::string("low");
        EXPECT_FALSE(project.simulate());
        EXPECT_EQ(project.lastRun().lastError, 6);
        EXPECT_EQ(project.lastRun().lastErrorString, c.text);
        EXPECT_TRUE(project.lastRun().output.empty());
        // After such a failure nothing half finished may be kept, or a later time step or sample
        // would start from it.
        EXPECT_FALSE(project.driver->getKeptData());
    }
}

// Bytes serve as the comparison because they cover whatever the mesh stores, without a list of
// fields that would need upkeep. The inner scope finishes the archive before the string is read.
std::string archiveOf(const BoundaryMesh& mesh)
{
    std::ostringstream stream(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(stream, boost::archive::no_header);
        archive << mesh;
    }
    return stream.str();
}

TEST(ValidatorGraphSimulator3DRunTest, ARunLeavesTheUsersModelAsItWas)
{
    // A wall with an air cavity, whose equivalent conductivity each run computes.
    Driver3DProject project;
    // Brick from 0 to 0.1, cavity from 0.1 to 0.15, brick from 0.15 to 0.25. The fill points below
    // lie in the middle of each layer.
    project.drawRectangle(0, 0, 0, 0.1, 1);
    project.drawRectangle(0, 0.1, 0, 0.15, 1);
    project.drawRectangle(0, 0.15, 0, 0.25, 1);
    // The cavity starts with a conductivity of 1.0. A run that wrote its computed value back into
    // the user's material would change the archive and be noticed.
    Material cavity = solidMaterial(L"Air cavity", 1.0);
    cavity.m_type = Material::Cavity;
    cavity.m_cavityType = Material::Cavity10077Unventilated;
    project.fill(0, Vec(0.05, 0.5), solidMaterial(L"Brick", 0.8));
    project.fill(0, Vec(0.125, 0.5), cavity);
    project.fill(0, Vec(0.2, 0.5), solidMaterial(L"Brick", 0.8));
    const int inside = project.environmentAir(L"In", 20.0, 0.13);
    const int outside = project.environmentAir(L"Out", 0.0, 0.04);
    const int cut = project.adiabatic(L"Cut");
    project.setStack({{0, 1.0}});
    project.assignFaces(
        [&](const Vec3& c, const Vec3&) {
            return std::fabs(c.x) < 1e-9 ? inside : std::fabs(c.x - 0.25) < 1e-9 ? outside : cut;
        });
    project.useAdvancedSettings("linear", 2, 2);
    // Taken after the faces are assigned and right before the run, so any difference afterwards
    // comes from the run.
    const std::string before = archiveOf(*project.copyNode()->mesh);
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastErrorString;
    // The run has to work on data of its own; the mesh of the copy step belongs to the user's
    // model and must be the same to the byte.
    EXPECT_EQ(archiveOf(*project.copyNode()->mesh), before);
}

} // namespace
