// The frame results the Elements tab recomputes after a section element
// changed, on a simulated window section with an EN ISO 10077-2
// insulation-panel group: a frame 70 mm deep and 100 mm high under a 24 mm
// glazing drawn as the group's panel, heat flowing from the room (20 °C,
// Rsi 0.13) to the outside (0 °C, Rse 0.04). The expected Uf is the
// standard's (L2D - Up * bp) / bf with Up of the panel from its resistances
// (1 / (Rsi + d / 0.035 + Rse)); L2D is the run's own heat flow over ΔT.

#include "ElementsPanel.h"
#include "GuiTestEnvironment.h"
#include "SimulatorEvent.h"
#include "TabPanelInitStruct.h"

#include "Graph2DElementsGUIManagerInst.h"
#include "InsulationPanelWindowFixture.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

namespace elements_panel_frame_results_test
{
namespace
{

using namespace special_elements_project;
using ci::geometry::ElementsGUIManager;

class ElementsPanelFrameResultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.build(project);
        useGroupModes(project, {1});
        ASSERT_TRUE(project.simulate()) << project.lastRun().lastError;

        host = new wxFrame(nullptr, wxID_ANY, "host");
        tab = new Veltrin::ElementsPanel(host);
        host->Bind(Veltrin::SIMULATOR_EVT,
                   [this](Veltrin::SimulatorEvent& event)
                   {
                       if (event.m_command == Veltrin::SimulatorEvent::RESIMULATION_CHECK)
                           ++checks;
                   });
        Veltrin::TabPanelInitStruct record;
        record.validatorGraph = project.graph;
        tab->init(
            record, [] {},
            [this]() -> boost::shared_ptr<ci::ParameterMapAlgorithmValidator> { return simulator; },
            [this] { ++resultsModified; });
        editor = boost::make_shared<ElementsGUIManager>(
            nullptr, documentOf<LinesGraph2D>(project.graph->getConstructionLinesValidator(0)),
            elementsGraph(project), 40);
        tab->getElementsGroupsManagers() = {{editor}};
        simulator = project.graph->getSimulatorValidator();
        ASSERT_TRUE(simulator->isValid());
    }
    void TearDown() override
    {
        if (host)
            host->Destroy();
        ci::test::processPendingEvents();
    }

    // The results as the simulator node holds them after the run.
    void storeResults(bool withL2D)
    {
        const ParameterMap& output = project.lastRun().output;
        boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysis2D> analysis;
        ASSERT_TRUE(ci::get_param("simulation_analysis", output, analysis) && analysis);
        l2d = analysis->getBoundaryAnalysis().at(std::size_t(window.inside)).q / 20.0;
        ParameterMap results{{"simulation_1", output}, {"dp", -1.0}};
        if (withL2D)
            results["lf2d"] = l2d;
        // Written in place: the node stays valid, as after a run.
        simulator->getParameterMap() = results;
        ASSERT_TRUE(simulator->isValid());
    }
    double value(const char* key) const
    {
        double v = 0;
        EXPECT_TRUE(ci::get_param(key, simulator->getParameterMap(), v)) << key;
        return v;
    }

    DriverProject project;
    WindowSection window;
    double l2d = 0;
    wxFrame* host = nullptr;
    Veltrin::ElementsPanel* tab = nullptr;
    boost::shared_ptr<ElementsGUIManager> editor;
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> simulator;
    int resultsModified = 0, checks = 0;
};

TEST_F(ElementsPanelFrameResultsTest, ChangedElementRecomputesUfIntoTheValidNode)
{
    storeResults(true);
    ASSERT_EQ(editor->getSectionElements().size(), 2u);
    tab->modifiedSectionElement(editor->getSectionElements().front());
    // Queued, not sent: the main window's check runs after the handler.
    EXPECT_EQ(checks, 0);
    ci::test::processPendingEvents();
    EXPECT_EQ(checks, 1);

    EXPECT_TRUE(simulator->isValid());
    EXPECT_EQ(resultsModified, 1);
    const double bp = kGlassTop - kFrameHeight, dp = kGlassTo - kGlassFrom;
    const double up = 1.0 / (0.13 + dp / 0.035 + 0.04);
    EXPECT_NEAR(value("bf"), kFrameHeight, 1e-9);
    EXPECT_NEAR(value("bp"), bp, 1e-9);
    EXPECT_NEAR(value("uf"), (l2d - up * bp) / kFrameHeight, 1e-9);
    // One panel: its thickness under the plain key.
    EXPECT_NEAR(value("dp"), dp, 1e-9);
    EXPECT_EQ(simulator->getParameterMap().count("dp 0"), 0u);
    for (const char* key : {"utj", "psi", "psij"})
        EXPECT_EQ(simulator->getParameterMap().count(key), 1u) << key;
}

TEST_F(ElementsPanelFrameResultsTest, MissingResultsLeaveTheOutputsAlone)
{
    storeResults(false);
    const std::size_t keys = simulator->getParameterMap().size();
    tab->modifiedSectionElement(nullptr);
    EXPECT_EQ(simulator->getParameterMap().size(), keys);
    EXPECT_EQ(value("dp"), -1.0);
    EXPECT_EQ(simulator->getParameterMap().count("uf"), 0u);
    EXPECT_EQ(resultsModified, 0);
    EXPECT_TRUE(simulator->isValid());

    // No simulator node: nothing computed, the check still asked for.
    simulator.reset();
    tab->modifiedSectionElement(nullptr);
    ci::test::processPendingEvents();
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(resultsModified, 0);
}

} // namespace
} // namespace elements_panel_frame_results_test
