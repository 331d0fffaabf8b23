// The environments of a run, counted by the 2D driver before anything is
// meshed (tests/validation/lib_core/DriverProjectFixture.h builds the plane
// wall as the editors do): the boundary solver's groups of the conditions on
// the section's edges, adiabatic ones in none, air at one temperature in one
// group; and the refusal a run with fewer than two gives, in words that say
// what to do.

#include "../validation/lib_core/DriverProjectFixture.h"

#include "Translation.h"
#include "heat_conduction_2d/RunEnvironments.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace run_environments
{
using namespace driver_project;
using ci::heat_conduction_2d::runStartRefusal;
using ci::heat_conduction_2d::tooFewEnvironmentsText;

// The refusal of a run of one section, or with `subject` "model" of a 3D model.
std::string refusal(int found, const std::string& subject = "section")
{
    return "The " + subject +
           " needs at least two environments (groups of boundary conditions) for its heat flows; it has " +
           std::to_string(found) + ". Assign the conditions on the Boundary tab.";
}

// The section's conditions and the input of the default script's first run, counted as the
// scripted task counts them once the node's inputs are valid.
int countOf(DriverProject& project, int section = 0)
{
    EXPECT_TRUE(project.graph->getIncreasedResistanceBoundaryValidator(0, 0, 0)->validate());
    std::vector<ParameterMap> conditions;
    project.driver->getBoundaryConditions(0, 0, 0, conditions);
    return project.driver->countEnvironments(
        section, 0, 0, conditions,
        {{"global_parameters", ParameterMap()}, {"boundary_variant", std::string("flows")}});
}

TEST(RunEnvironmentsTest, TheDriverCountsTheSolversGroupsOfTheConditionsOnTheEdges)
{
    const struct
    {
        const char* name;
        std::function<void(DriverProject&, PlaneWall&)> build;
        int environments;
    } rows[] = {
        {"room and outside air", [](DriverProject& p, PlaneWall& w) { w.build(p); }, 2},
        // Air at one temperature on both faces is one environment.
        {"both faces at the room's temperature",
         [](DriverProject& p, PlaneWall& w)
         {
             w.outsideAir = w.insideAir;
             w.build(p);
         },
         1},
        {"the outside face adiabatic",
         [](DriverProject& p, PlaneWall& w)
         {
             w.build(p);
             p.assign(Vec(w.thickness(), 0), Vec(w.thickness(), w.height), w.cut);
         },
         1},
        {"every edge adiabatic",
         [](DriverProject& p, PlaneWall& w)
         {
             w.build(p);
             p.assign(Vec(0, 0), Vec(0, w.height), w.cut);
             p.assign(Vec(w.thickness(), 0), Vec(w.thickness(), w.height), w.cut);
         },
         0},
        // A fixed temperature is an environment of its own, whatever its value.
        {"the outside face at a fixed temperature",
         [](DriverProject& p, PlaneWall& w)
         {
             w.build(p);
             p.assign(Vec(w.thickness(), 0), Vec(w.thickness(), w.height),
                      p.fixedTemperature(L"Surface", 20.0));
         },
         2},
        // Conditions on no edge do not count.
        {"a third air condition on no edge",
         [](DriverProject& p, PlaneWall& w)
         {
             w.build(p);
             p.environmentAir(L"Attic", 5.0, 0.1);
         },
         2},
        // Three environments without a main couple: the solver refuses the configuration, which
        // the run itself reports before it meshes; the count cannot tell.
        {"three environments without a main couple",
         [](DriverProject& p, PlaneWall& w)
         {
             w.build(p);
             p.assign(Vec(0, 0), Vec(w.thickness(), 0), p.environmentAir(L"Ground", 10.0, 0.1));
         },
         -1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        DriverProject project;
        PlaneWall wall;
        row.build(project, wall);
        EXPECT_EQ(countOf(project), row.environments);
        // Counting is no run: no step, no error, and the run that follows sees the model afresh.
        EXPECT_TRUE(project.driver->records.empty());
        EXPECT_EQ(project.driver->getLastError(), 0);
        EXPECT_EQ(project.driver->getLastErrorString(), "");
    }
}

// Nothing to count: an index that addresses nothing, a section with nothing drawn (its run says
// "Nothing to simulate" itself), a boundary graph the steps have not made for the current model.
TEST(RunEnvironmentsTest, WhatCannotBeCountedAnswersMinusOne)
{
    DriverProject project;
    PlaneWall wall;
    wall.build(project);
    EXPECT_EQ(countOf(project, 1), -1);
    EXPECT_EQ(countOf(project, -1), -1);

    DriverProject empty;
    EXPECT_EQ(countOf(empty), -1);

    project.assign(Vec(0, 0), Vec(0, wall.height), wall.cut);
    std::vector<ParameterMap> conditions;
    project.driver->getBoundaryConditions(0, 0, 0, conditions);
    EXPECT_EQ(project.driver->countEnvironments(0, 0, 0, conditions, {}), -1) << "an edit not validated yet";
}

// The refusal of the scripted task: the section of the node's input, its global parameters and
// the flows variant, as the default script's first run; nothing for a model it can run or cannot
// count. A run after the count gives the wall's flow.
TEST(RunEnvironmentsTest, ARunWithoutTwoEnvironmentsIsRefusedWithWhatToDo)
{
    {
        DriverProject project;
        PlaneWall wall;
        wall.build(project);
        ASSERT_TRUE(project.graph->getIncreasedResistanceBoundaryValidator(0, 0, 0)->validate());
        EXPECT_EQ(runStartRefusal(*project.driver, {{"default_geometry_id", 0}}), "");
        EXPECT_EQ(runStartRefusal(*project.driver, {{"default_geometry_id", 3}}), "") << "nothing to count";
        ASSERT_TRUE(project.simulate()) << project.lastRun().lastErrorString;
    }
    {
        DriverProject project;
        PlaneWall wall;
        wall.outsideAir = wall.insideAir;
        wall.build(project);
        ASSERT_TRUE(project.graph->getIncreasedResistanceBoundaryValidator(0, 0, 0)->validate());
        EXPECT_EQ(runStartRefusal(*project.driver, {}), refusal(1));
    }
}

// The refusal names what the run simulates: the section of a 2D run, the model of a 3D one.
TEST(RunEnvironmentsTest, TheRefusalSaysHowManyItFoundAndWhatToDo)
{
    EXPECT_EQ(tooFewEnvironmentsText(0), refusal(0));
    EXPECT_EQ(tooFewEnvironmentsText(1), refusal(1));
    EXPECT_EQ(tooFewEnvironmentsText(0, true), refusal(0, "model"));
    EXPECT_EQ(tooFewEnvironmentsText(1, true), refusal(1, "model"));
    for (const int enough : {-1, 2, 3})
        for (const bool model3D : {false, true})
            EXPECT_EQ(tooFewEnvironmentsText(enough, model3D), "") << enough;

    // Looked up in the interface language, the number put where that text has it.
    ci::Translation::setTranslatorC(
        [](const char* english, std::wstring& out)
        {
            out = std::string(english) == ci::heat_conduction_2d::kTooFewEnvironmentsText
                      ? L"Il faut deux ambiances ; il y en a %d."
                      : std::wstring(english, english + std::char_traits<char>::length(english));
        });
    const std::string translated = tooFewEnvironmentsText(1);
    ci::Translation::setTranslatorC({});
    EXPECT_EQ(translated, "Il faut deux ambiances ; il y en a 1.");
}

} // namespace run_environments
