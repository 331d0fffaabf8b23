// The editors of the whole 3D model on a 3D project document built in code:
// which notifiers each step keeps after one and after many rebuilds, that a
// released editor is never reached (also from another thread), that the
// steps refresh the right editors and that a boundary edit in 3D asks for a
// new 3D simulation; and a sample label on a solved 3D model.

#include "GUIManagersGenerator3D.h"
#include "LabelGUIManager.h"
#include "ProjectData3DTestSupport.h"
#include "gl/Solved3DBlock.h"

#include "WorldSampleLabelValidator.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopyGraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionGUIManager.h"
#include "geometry/graph_extrusion/gui_manager/ElementsGraphExtrusionGUIManager.h"
#include "geometry/graph_extrusion/gui_manager/GraphExtrusionRenderingDataManager.h"
#include "units_manager/UnitsManager.h"

#include <gtest/gtest.h>

#include <boost/weak_ptr.hpp>

#include <cstdio>
#include <stdexcept>
#include <thread>

namespace generator_3d_test
{
namespace
{

using namespace Veltrin;
using namespace Veltrin::project_3d_test;
using Structure = ci::geometry::GraphExtrusionGUIManager;
using SectionElements = ci::geometry::ElementsGraphExtrusionGUIManager;
using Boundaries3D = ci::geometry::BoundaryGraphExtrusionGUIManager;

// The five editors of one rebuild, made in the 3D main window's order.
struct Editors3D
{
    GUIManager3DPtr results;
    boost::shared_ptr<LabelGUIManager> labels;
    GUIManager3DPtr elements;
    GUIManager3DPtr structure;
    GUIManager3DPtr boundaries;

    // The call order matters. The section elements must come before the structure, because
    // generating the elements leaves a single notifier on the extrusion step, while generating the
    // structure adds its own to it. Each call assigns over the old pointer, which is how a second
    // generate() releases the editors of the first.
    void generate(const boost::shared_ptr<ProjectData3D>& project)
    {
        const auto units = boost::make_shared<ci::UnitsManager>();
        generateGUIManagers3D(project, units, nullptr, results, labels);
        generateElementsGraphExtrusionManager(project, units, elements);
        generateGraphExtrusionManager(project, units, structure);
        generateBoundaryGraphExtrusionManager(project, units, boundaries);
    }
};

// Watches one set of editors without owning it, so taking a snapshot does not keep an editor
// alive. A snapshot of a default Editors3D holds empty pointers, and those count as expired too.
struct Weak3D
{
    explicit Weak3D(const Editors3D& e)
        : results(e.results), labels(e.labels), elements(e.elements), structure(e.structure),
          boundaries(e.boundaries)
    {
    }
    bool allExpired() const
    {
        return results.expired() && labels.expired() && elements.expired() && structure.expired() &&
               boundaries.expired();
    }
    boost::weak_ptr<GUIManager3DPtr::element_type> results;
    boost::weak_ptr<LabelGUIManager> labels;
    boost::weak_ptr<GUIManager3DPtr::element_type> elements;
    boost::weak_ptr<GUIManager3DPtr::element_type> structure;
    boost::weak_ptr<GUIManager3DPtr::element_type> boundaries;
};

boost::shared_ptr<ProjectData3D> twoLevelProject()
{
    auto project = newDocument3D(2);
    drawRectangle(*project, 0, 0, 0, 1, 1);
    drawRectangle(*project, 1, 0, 0, 2, 1);
    auto& levels = stack(*project);
    // Tops the stack up to one level per section: an empty stack gets (0, 0) and then (1, 1), and
    // one that already has two levels is left alone. The loop ends only because each insertion
    // makes the stack longer.
    while (levels.size() < 2)
        levels.insertGraphID(levels.size(), levels.size());
    return project;
}

// The base step only: runs the node's validation notifiers as a recompute does.
void recompute(ci::AlgorithmValidator& step)
{
    step.invalidate();
    // The qualified name switches off virtual dispatch, so whatever override a step has is not run
    // and the simulator becomes valid without a solver run.
    step.ci::AlgorithmValidator::validate();
}

TEST(GUIManagersGenerator3DTest, EachStepKeepsExactlyTheNotifiersOfTheNewestEditors)
{
    const auto project = twoLevelProject();
    const auto& graph = project->getValidatorGraph3D();
    const auto simulator = graph.getSimulatorValidator();
    const auto extrusion = graph.getExtrusionValidator();
    const auto copy = graph.getBoundaryCopyExtrusionValidator();

    Editors3D editors;
    // Both rounds share one project and one set of editors, so the counts are read after 1 and
    // after 1 + 10 = 11 generations. A notifier added without replacing its forerunner would show
    // up as a larger second reading.
    for (const int rebuilds : {1, 10})
    {
        for (int i = 0; i < rebuilds; ++i)
        {
            // Has to be taken before generate(), which overwrites the old pointers. In the very
            // first pass there are no editors yet and the check holds trivially; from the second
            // pass on it watches real ones.
            const Weak3D previous(editors);
            editors.generate(project);
            EXPECT_TRUE(previous.allExpired()) << "no notifier keeps a released editor alive";
        }
        // Two on the simulator for the results and the labels, two on the extrusion for the
        // section elements and the structure, one on the boundary copy for the boundaries.
        EXPECT_EQ(simulator->getNumValidationNotifiers(), 2u) << rebuilds;
        EXPECT_EQ(extrusion->getNumValidationNotifiers(), 2u) << rebuilds;
        EXPECT_EQ(copy->getNumValidationNotifiers(), 1u) << rebuilds;
    }
    EXPECT_TRUE(boost::dynamic_pointer_cast<Structure>(editors.structure));
    EXPECT_TRUE(boost::dynamic_pointer_cast<SectionElements>(editors.elements));
    // Both editors are held through the same base pointer type, so swapping them would still
    // compile; the negative cast catches that.
    EXPECT_FALSE(boost::dynamic_pointer_cast<SectionElements>(editors.structure));
    EXPECT_TRUE(boost::dynamic_pointer_cast<Boundaries3D>(editors.boundaries));
    EXPECT_EQ(editors.labels->getSimulationManager(), editors.results);
    EXPECT_TRUE(editors.labels->is3DLayout()) << "labels on the whole model are laid out in 3D";
    EXPECT_EQ(editors.labels->getUndoDepth(), 40);

    // Generated in the wrong order, the structure editor's notifier is replaced.
    const auto units = boost::make_shared<ci::UnitsManager>();
    generateGraphExtrusionManager(project, units, editors.structure);
    generateElementsGraphExtrusionManager(project, units, editors.elements);
    EXPECT_EQ(extrusion->getNumValidationNotifiers(), 1u);
}

TEST(GUIManagersGenerator3DTest, ARecomputedExtrusionRefreshesBothEditorsAndReleasedOnesAreNeverReached)
{
    const auto project = twoLevelProject();
    const auto& graph = project->getValidatorGraph3D();
    Editors3D editors;
    editors.generate(project);
    // These typed copies own the editors as well, so they have to be reset together with the set
    // before anything can expire.
    auto structure = boost::dynamic_pointer_cast<Structure>(editors.structure);
    auto elements = boost::dynamic_pointer_cast<SectionElements>(editors.elements);
    ASSERT_TRUE(structure && elements);
    structure->getRenderingDataManager()->generate();
    elements->getRenderingDataManager()->generate();
    ASSERT_FALSE(structure->getRenderingDataManager()->isDirty());
    ASSERT_FALSE(elements->getRenderingDataManager()->isDirty());
    // An edit leaves a step to undo; a recompute of the stack starts a new history.
    structure->setGraphParams(0, stack(*project).getGraphParams(0));
    // The parameters written are the level's own, and even that leaves an undo step. Without one,
    // the canUndo() check after the recompute would prove nothing.
    ASSERT_TRUE(structure->canUndo());

    recompute(*graph.getExtrusionValidator());
    EXPECT_TRUE(structure->getRenderingDataManager()->isDirty());
    EXPECT_TRUE(elements->getRenderingDataManager()->isDirty());
    EXPECT_FALSE(structure->canUndo());

    // The window lets its editors go while a task still holds the steps: a
    // validation on the task's thread then calls nothing.
    const Weak3D released(editors);
    editors = Editors3D();
    structure.reset();
    elements.reset();
    ASSERT_TRUE(released.allExpired());
    // The lambda refers to the graph by reference, so the thread must be joined while the project
    // is still in scope.
    std::thread task(
        [&graph]
        {
            recompute(*graph.getSimulatorValidator());
            recompute(*graph.getExtrusionValidator());
            recompute(*graph.getBoundaryCopyExtrusionValidator());
        });
    task.join();
    // The notifiers of released editors stay registered with the step. They own nothing and do
    // nothing when run, so the count is still 2 although no editor is left.
    EXPECT_EQ(graph.getSimulatorValidator()->getNumValidationNotifiers(), 2u);
}

TEST(GUIManagersGenerator3DTest, ABoundaryEditedIn3DLeavesThe3DSimulationOutOfDate)
{
    const auto project = twoLevelProject();
    const auto& graph = project->getValidatorGraph3D();
    Editors3D editors;
    editors.generate(project);
    const auto boundaries = boost::dynamic_pointer_cast<Boundaries3D>(editors.boundaries);
    ASSERT_TRUE(boundaries);

    const auto simulator = graph.getSimulatorValidator();
    // Made valid first, because a simulator that was already invalid would pass the final check
    // without the edit having done anything.
    recompute(*simulator);
    ASSERT_TRUE(simulator->isValid());
    boundaries->clearAssignedBoundaries();
    EXPECT_FALSE(simulator->isValid()) << "the next simulation must run again";
}

TEST(GUIManagersGenerator3DTest, AProjectWithoutThe3DGraphIsRefusedAndThePointersStay)
{
    const auto flat = project_file_test::newDocument();
    const auto units = boost::make_shared<ci::UnitsManager>();
    GUIManager3DPtr results;
    boost::shared_ptr<LabelGUIManager> labels;
    EXPECT_THROW(generateGUIManagers3D(flat, units, nullptr, results, labels), std::invalid_argument);
    GUIManager3DPtr structure;
    EXPECT_THROW(generateGraphExtrusionManager(flat, units, structure), std::invalid_argument);
    // The same pointer goes through two generators, so each of them must throw before it assigns
    // anything.
    EXPECT_THROW(generateBoundaryGraphExtrusionManager(flat, units, structure), std::invalid_argument);
    EXPECT_FALSE(results || labels || structure);
}

// A sample label on the whole model shows the temperature of the solved
// field there: T(x) = 20 - q (0.13 + x), q = 25 / 0.47 W/m².
TEST(GUIManagersGenerator3DTest, ASampleLabelOnASolvedModelShowsTheTemperatureThere)
{
    results_3d_test::Solved3DBlock block;
    ASSERT_TRUE(block.solved) << block.error;
    // A separate document with one level. Nothing is solved in it: its simulator is only handed
    // the finished output of the block's last run.
    const auto project = newDocument3D(1);
    Editors3D editors;
    editors.generate(project);
    const auto simulator = project->getValidatorGraph3D().getSimulatorValidator();
    // The key must be the same string as the descriptor's "bind" entry below, which ties the named
    // simulation to this output.
    simulator->getParameterMap()["simulation_1"] = block.project.lastRun().output;
    simulator->getDescriptors().push_back(
        ci::ParameterMap{{"bind", std::string("simulation_1")}, {"name", std::wstring(L"Winter")}});
    const auto results =
        boost::dynamic_pointer_cast<ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>>(
            editors.results);
    ASSERT_TRUE(results);
    // The editors were generated before the output was put into the map, so the results editor is
    // told that its rendering data is out of date before a simulation is selected.
    results->invalidateRenderingData();
    results->setCurrentSimulation(0, -1);

    // With q = 53.19 the expected values are 20 - 53.19 * 0.13 = 13.09 at x = 0, 5.11 at x = 0.15
    // and -2.87 at x = 0.3, so the sign is covered as well.
    for (const double x : {0.0, 0.15, 0.3})
    {
        const auto label = boost::dynamic_pointer_cast<WorldSampleLabelValidator>(
            editors.labels->createLabel("__world_sample__", false));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getSimulationManager(), editors.results);
        label->setLabelParam("text", std::wstring());
        label->setLabelParam("sample_type", std::string("temperature"));
        // On the adiabatic face y = 0, half-way down the level.
        label->setLabelParam("point_position_0", ci::math::vec3<float>(static_cast<float>(x), 0.0f, 0.5f));
        ASSERT_TRUE(label->validate()) << x;
        const std::wstring text = label->getSampleText();
        double shown = 0.0;
        // Reads the number at the start of the text and stops at the first character that does not
        // belong to it, so a unit behind it does no harm. A result other than 1 means there was no
        // number, and shown would still be 0.0.
        ASSERT_EQ(std::swscanf(text.c_str(), L"%lf", &shown), 1) << x;
        EXPECT_NEAR(shown, results_3d_test::Solved3DBlock::temperature(x), 0.02) << x;
    }
}

} // namespace
} // namespace generator_3d_test
