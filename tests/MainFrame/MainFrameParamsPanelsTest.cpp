// The main window's wiring of the settings panels to their nodes, the labels
// following the project, and Undo and Redo reaching the label tool: which
// node a panel shows and which labels are invalidated as tables over plain
// nodes; the rest on the real window over the driver tests' plane wall, with
// the real panels, nodes, label editor, label tool and report-tag factory.

#include "MainFrame.h"

#include "AreasPanel.h"
#include "FrameIds.h"
#include "GLCanvas.h"
#include "GuiTestEnvironment.h"
#include "wx_utility/gui/WindowPlacement.h"
#include "KeyboardInput.h"
#include "LabelGUIManager.h"
#include "LabelInvalidation.h"
#include "LabelToolFrame.h"
#include "LabelValidator.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ParamsPanelWiring.h"
#include "RichTextReportFrame.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "TaskManager.h"
#include "ValidatorGraphInst.h"
#include "ViewsGUIManager.h"
#include "python/PythonContext.h"

#include "../validation/lib_core/DriverProjectFixture.h"

#include "AnySerializationTypes.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace Veltrin;
using ci::AlgorithmValidator;
using ci::DictionaryAlgorithmValidator;
using ci::ParameterMapAlgorithmValidator;
using TorviKastelworksWidgets::TorviParamsPanel;
using NodePtr = boost::shared_ptr<AlgorithmValidator>;

// ---- Which node each panel shows ---------------------------------------

TEST(SettingsPanelNodesTest, EachPanelFindsItsNodeAndAMissingOrForeignEntryStaysEmpty)
{
    const auto parameters = [] { return boost::make_shared<ParameterMapAlgorithmValidator>(); };
    const struct
    {
        const char* name;
        bool boundary;      // a parameter node filed as ("algorithm_parameters", "pslg_boundary")
        bool simulation;    // ... as ("algorithm_parameters", "simulation")
        bool rendering;     // ... as ("settings", "rendering")
        bool foreignRender; // a node without parameters filed as the rendering settings
        bool complete;
    } cases[] = {
        {"all three", true, true, true, false, true},
        {"no boundary detection step", false, true, true, false, true},
        {"no rendering settings", true, true, false, false, false},
        {"no simulation settings", true, false, true, false, false},
        {"rendering settings of another kind", true, true, false, true, false},
        {"empty dictionary", false, false, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto dictionary = boost::make_shared<DictionaryAlgorithmValidator>();
        const auto boundary = parameters();
        const auto simulation = parameters();
        const auto rendering = parameters();
        if (c.boundary)
            dictionary->connect(boundary, "algorithm_parameters", "pslg_boundary");
        if (c.simulation)
            dictionary->connect(simulation, "algorithm_parameters", "simulation");
        if (c.rendering)
            dictionary->connect(rendering, "settings", "rendering");
        if (c.foreignRender)
            dictionary->connect(boost::make_shared<DictionaryAlgorithmValidator>(), "settings", "rendering");
        // A node filed under another slot is not a panel's.
        dictionary->connect(parameters(), "settings", "simulation");

        const SettingsPanelNodes nodes = settingsPanelNodes(dictionary.get());
        EXPECT_EQ(nodes.boundaryAlgorithm, c.boundary ? boundary : nullptr);
        EXPECT_EQ(nodes.simulation, c.simulation ? simulation : nullptr);
        EXPECT_EQ(nodes.rendering, c.rendering ? rendering : nullptr);
        EXPECT_EQ(nodes.complete(), c.complete);
    }
    EXPECT_FALSE(settingsPanelNodes(nullptr).complete());
}

// ---- Every label of the project ------------------------------------------

// Two sections of two areas sets of two boundaries each, every boundary with
// a dictionary of two labels and one boundary condition.
class SectionsGraph : public ci::heat_conduction_2d::ValidatorGraph<double>
{
public:
    SectionsGraph()
    {
        constructionLinesValidators.resize(2);
        for (auto& section : m_dictionaries)
            for (auto& areas : section)
                for (auto& dictionary : areas)
                {
                    dictionary = boost::make_shared<DictionaryAlgorithmValidator>();
                    for (int i = 0; i < 2; ++i)
                        dictionary->connect(boost::make_shared<ParameterMapAlgorithmValidator>(), "labels");
                    dictionary->connect(boost::make_shared<ParameterMapAlgorithmValidator>(), "boundaries");
                }
    }
    int getNumAreasValidators(int) const override { return 2; }
    int getNumBoundaryValidators(int, int) const override { return 2; }
    NodePtr getDictionaryValidator(int section, int areas, int boundary) const override
    {
        return m_dictionaries.at(section).at(areas).at(boundary);
    }

    std::vector<NodePtr> nodes(const std::string& group) const
    {
        std::vector<NodePtr> found;
        for (const auto& section : m_dictionaries)
            for (const auto& areas : section)
                for (const auto& dictionary : areas)
                    for (const auto& entry : dictionary->getValidators(group))
                        found.push_back(entry.second.lock());
        return found;
    }

private:
    std::array<std::array<std::array<boost::shared_ptr<DictionaryAlgorithmValidator>, 2>, 2>, 2> m_dictionaries;
};

TEST(LabelInvalidationTest, EveryLabelOfEverySectionAreasSetAndBoundaryIsInvalidated)
{
    SectionsGraph graph;
    const std::vector<NodePtr> labels = graph.nodes("labels");
    ASSERT_EQ(labels.size(), 16u);
    for (const NodePtr& node : graph.nodes("labels"))
        node->AlgorithmValidator::validate();
    for (const NodePtr& node : graph.nodes("boundaries"))
        node->AlgorithmValidator::validate();

    invalidateProjectLabels(graph);

    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_FALSE(labels[i]->isValid()) << "label " << i;
    for (const NodePtr& node : graph.nodes("boundaries"))
        EXPECT_TRUE(node->isValid()) << "a boundary condition is no label";
}

// ---- The real window -----------------------------------------------------

// The rendering settings with their notifiers in reach.
class InspectedRenderingSettings : public ci::heat_conduction_2d::RenderingSettingsValidator
{
public:
    using RenderingSettingsValidator::RenderingSettingsValidator;
    const std::vector<ValidationNotifier>& notifiers() const { return validationNotifiers; }
};

// The window with its refreshes counted, and what the labels and results
// looked like at each.
class RecordingFrame : public MainFrame
{
public:
    explicit RecordingFrame(test::SharedObjects& shared)
        : MainFrame(nullptr, shared.project, shared.settings, shared.units, shared.countries,
                    VELTRIN_RESOURCE_DIR, wxEmptyString, shared.application)
    {
    }
    void updateControls(int page) override
    {
        ++m_updates;
        if (m_onUpdate)
            m_onUpdate();
        MainFrame::updateControls(page);
    }
    int m_updates = 0;
    std::function<void()> m_onUpdate;
};

class MainFrameParamsPanelsTest : public ::testing::Test
{
protected:
    using Results = ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>;

    void SetUp() override
    {
        addAnySerializationTypes();
        PythonContext::init();
        frame = test::showNewWindow(new RecordingFrame(shared));
        driver_project::DriverProject editors;
        editors.graph = shared.project->getValidatorGraph();
        wall.build(editors);
        frame->generateProjectManagers(true, true);
        shared.settings->m_parameters["simulation"] = ci::ParameterMap{{"auto_on_simulation_tab", true}};
        simulation = frame->getSimulationPanel();
    }

    void TearDown() override
    {
        settle();
        test::destroyWindow(frame);
    }

    void settle()
    {
        for (int i = 0; i < 2000; ++i)
        {
            frame->waitForTasksEnd();
            ci::test::processPendingEvents();
            if (!frame->getTaskManager()->hasRunningTasks() && frame->getMainNotebook()->IsEnabled())
                return;
        }
        ADD_FAILURE() << "the tasks did not end";
    }

    void showPage(int id)
    {
        frame->getMainNotebook()->SetSelection(frame->pagePosition(id));
        settle();
    }

    boost::shared_ptr<Results> results() const
    {
        return boost::dynamic_pointer_cast<Results>(simulation->getCurrentSimulationManager());
    }
    const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionary() const
    {
        return results()->getDictionary();
    }
    SettingsPanelNodes nodes() const { return settingsPanelNodes(dictionary().get()); }

    // The rendering settings replaced by an inspectable copy, wired anew.
    boost::shared_ptr<InspectedRenderingSettings> inspectRenderingSettings()
    {
        const auto current = nodes().rendering;
        auto inspected = boost::make_shared<InspectedRenderingSettings>("rendering_settings");
        inspected->setDescriptors(current->getDescriptors());
        inspected->setParameterMap(current->getParameterMap(), false);
        inspected->AlgorithmValidator::validate();
        dictionary()->connect(inspected, "settings", "rendering");
        frame->connectParamsPanels();
        return inspected;
    }

    // The field of `path` in `panel`, brought on screen.
    wxTextCtrl* field(TorviParamsPanel& panel, const std::vector<std::string>& path)
    {
        panel.showParameter(path);
        ci::test::processPendingEvents();
        return dynamic_cast<wxTextCtrl*>(panel.getParameterMainWidget(path));
    }

    void type(wxTextCtrl& text, const wxString& typed)
    {
        text.SetFocus();
        text.SelectAll();
        ci::test::typeInto(text, typed);
        ci::test::processPendingEvents();
    }

    static std::set<const void*> controlsOf(const TorviParamsPanel& panel)
    {
        std::set<const void*> controls;
        for (const auto& [bind, control] : panel.getControls())
            controls.insert(control.get());
        return controls;
    }

    boost::shared_ptr<LabelValidator> newLabel(bool pushUndo)
    {
        return frame->getCurrentLabelManager()->createLabel("__screen__", pushUndo);
    }

    // The results' rendering data: dropping it puts fresh items for every
    // simulation.
    std::pair<std::size_t, const void*> renderingData() const
    {
        const auto& cache = results()->getCache();
        return {cache.size(), cache.empty() || cache.front().empty() ? nullptr : cache.front().front().get()};
    }

    test::SharedObjects shared;
    ci::test::ModalDialogAnswers dialogs;
    driver_project::PlaneWall wall;
    RecordingFrame* frame = nullptr;
    SimulationPanel* simulation = nullptr;
    int m_paints = 0;
    int m_labelValidations = 0;
};

const std::vector<std::string> sequenceWidth{"isotherms", "sequence", "width"};

double sequenceWidthOf(const ParameterMapAlgorithmValidator& node)
{
    const ci::ParameterMap& map = node.getParameterMap();
    return ci::dparam("width", *ci::pparam("sequence", *ci::pparam("isotherms", map)));
}

TEST_F(MainFrameParamsPanelsTest, ConnectingShowsTheNodesAndRebuildsOnlyForOtherDescriptors)
{
    const SettingsPanelNodes shown = nodes();
    ASSERT_TRUE(shown.complete());
    ASSERT_TRUE(shown.boundaryAlgorithm);
    const struct
    {
        const char* name;
        TorviParamsPanel* panel;
        boost::shared_ptr<ParameterMapAlgorithmValidator> node;
    } panels[] = {
        {"rendering settings", simulation->getRenderingSettingsParamsPanel(), shown.rendering},
        {"simulation settings", simulation->getParamsPanel(), shown.simulation},
        {"boundary detection", frame->getAreasPanel()->getBoundaryAlgorithmParamsPanel(), shown.boundaryAlgorithm},
    };
    for (const auto& p : panels)
    {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(p.panel);
        EXPECT_TRUE(ci::equal(p.panel->getDescriptors(), p.node->getDescriptors()));
        EXPECT_TRUE(ci::equal(p.panel->getParameters(false), p.node->getParameterMap(), p.node->getDescriptors(),
                              false));
    }

    // A value changed in the node: the same controls take it, and the node
    // is neither written nor invalidated by connecting.
    const auto rendering = shown.rendering;
    TorviParamsPanel& panel = *simulation->getRenderingSettingsParamsPanel();
    const std::set<const void*> before = controlsOf(panel);
    ci::ParameterMap changed = rendering->getParameterMap();
    (*ci::pparam("sequence", *ci::pparam("isotherms", changed)))["width"] = 3.0;
    rendering->setParameterMap(changed, false);
    rendering->AlgorithmValidator::validate();
    const int updates = frame->m_updates;
    frame->connectParamsPanels();
    EXPECT_EQ(controlsOf(panel), before) << "the controls are kept";
    EXPECT_DOUBLE_EQ(ci::dparam("width", *ci::pparam("sequence", *ci::pparam("isotherms", panel.getParameters(false)))),
                     3.0);
    EXPECT_TRUE(ci::sameParameterMaps(rendering->getParameterMap(), changed));
    EXPECT_TRUE(rendering->isValid());
    EXPECT_EQ(frame->m_updates, updates) << "no notifier ran";

    // Another descriptor list: the panel is built anew for it.
    ci::DescriptorList fewer(rendering->getDescriptors().begin(), rendering->getDescriptors().begin() + 1);
    rendering->setDescriptors(fewer);
    frame->connectParamsPanels();
    EXPECT_TRUE(ci::equal(panel.getDescriptors(), fewer));
    EXPECT_NE(controlsOf(panel), before);
}

TEST_F(MainFrameParamsPanelsTest, ARenderingEditRunsTheFourNotifiersInOrderAlsoAfterFiveRebuilds)
{
    // Simulated, so that the results have rendering data to drop.
    showPage(ID_BOUNDARY_PANEL);
    showPage(ID_SIMULATION_PANEL);
    const auto inspected = inspectRenderingSettings();
    EXPECT_EQ(inspected->notifiers().size(), 4u);
    for (int i = 0; i < 5; ++i)
        frame->generateProjectManagers(false, true);
    EXPECT_EQ(inspected->notifiers().size(), 4u) << "the first notifier replaces the earlier ones";

    // One notifier at a time: the results' rendering data, the controls, the
    // labels, the canvas.
    const auto label = newLabel(false);
    label->AlgorithmValidator::validate();
    // Counted in the fixture: the canvas outlives this body.
    int& paints = m_paints;
    GLCanvas* canvas = frame->getGLCanvas();
    canvas->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) { ++m_paints, event.Skip(); });
    ASSERT_GT(results()->getNumSimulations(), 0);
    const auto data = renderingData();
    const int updates = frame->m_updates;
    ci::test::processPendingEvents();
    paints = 0;

    inspected->notifiers()[0]();
    EXPECT_NE(renderingData(), data) << "rendering data dropped";
    EXPECT_EQ(frame->m_updates, updates);
    EXPECT_TRUE(label->isValid());
    inspected->notifiers()[1]();
    EXPECT_EQ(frame->m_updates, updates + 1) << "controls refreshed";
    EXPECT_TRUE(label->isValid());
    inspected->notifiers()[2]();
    EXPECT_FALSE(label->isValid()) << "labels invalidated";
    ci::test::processPendingEvents();
    const int paintsBefore = paints;
    canvas->Update();
    EXPECT_EQ(paints, paintsBefore) << "nothing left to paint";
    inspected->notifiers()[3]();
    canvas->Update();
    EXPECT_GT(paints, paintsBefore) << "canvas repainted";

    // A width typed into the panel: validated through the same four.
    label->AlgorithmValidator::validate();
    // The canvas may draw the label, and so validate it, before the test looks
    // (and after it, while the window closes: counted in the fixture).
    int& labelValidations = m_labelValidations;
    label->addValidationNotifier([this] { ++m_labelValidations; });
    const auto dataBefore = renderingData();
    bool dataDroppedFirst = false;
    bool labelValidAtUpdate = false;
    frame->m_onUpdate = [&]
    {
        dataDroppedFirst = renderingData() != dataBefore;
        labelValidAtUpdate = label->isValid();
    };
    simulation->showRenderingSettings(true);
    ci::test::processPendingEvents();
    const int updatesBefore = frame->m_updates;
    wxTextCtrl* width = field(*simulation->getRenderingSettingsParamsPanel(), sequenceWidth);
    ASSERT_TRUE(width);
    type(*width, "3\r");
    frame->m_onUpdate = nullptr;
    EXPECT_DOUBLE_EQ(sequenceWidthOf(*inspected), 3.0);
    EXPECT_TRUE(inspected->isValid());
    EXPECT_EQ(frame->m_updates, updatesBefore + 1);
    EXPECT_TRUE(dataDroppedFirst);
    EXPECT_TRUE(labelValidAtUpdate) << "the labels come after the controls";
    EXPECT_TRUE(!label->isValid() || labelValidations > 0) << "the labels invalidated";
    EXPECT_EQ(inspected->notifiers().size(), 4u) << "the refresh did not rewire during the edit";

    // The same value again leaves the node as it is: compared, not replaced.
    const int updatesAfter = frame->m_updates;
    type(*width, "3\r");
    EXPECT_EQ(frame->m_updates, updatesAfter);

    // A refresh that validates the node again, as the views window does when
    // it drops a saved view, is not refreshed once more.
    int nested = 0;
    frame->m_onUpdate = [&]
    {
        if (++nested > 3)
            return; // the test's own stop: without it a loop would never end
        inspected->invalidate();
        inspected->validate();
    };
    const int updatesNested = frame->m_updates;
    inspected->invalidate();
    inspected->validate();
    frame->m_onUpdate = nullptr;
    EXPECT_EQ(frame->m_updates, updatesNested + 1);
    EXPECT_TRUE(inspected->isValid());
}

// A simulation settings edit is stored and waits for the next run, which validates the node as
// the settings it simulated: until then the node stays invalid, which the re-simulation warning
// reads. An edit that leaves the values as they are leaves the node as the run left it.
TEST_F(MainFrameParamsPanelsTest, ASimulationSettingsEditIsStoredForTheNextRun)
{
    showPage(ID_SIMULATION_PANEL);
    const auto node = nodes().simulation;
    TorviParamsPanel& panel = *simulation->getParamsPanel();
    const auto defaultWidth = [&]
    { return ci::dparam("default_width", *ci::pparam("flows", node->getParameterMap())); };
    wxTextCtrl* text = field(panel, {"flows", "default_width"});
    ASSERT_TRUE(text);
    const double before = defaultWidth();
    ASSERT_GT(before, 0.0);
    type(*text, "250\r");
    EXPECT_NE(defaultWidth(), before);
    EXPECT_TRUE(ci::equal(node->getParameterMap(), panel.getParameters(false), node->getDescriptors(), false));
    EXPECT_FALSE(node->isValid());

    // Below the field's range: its own rules hold it at the limit.
    node->validate();
    type(*text, "-5\r");
    EXPECT_EQ(defaultWidth(), 0.0);
    EXPECT_FALSE(node->isValid());

    node->validate();
    type(*text, "0\r");
    EXPECT_EQ(defaultWidth(), 0.0);
    EXPECT_TRUE(node->isValid());
}

TEST_F(MainFrameParamsPanelsTest, MissingNodesLeaveTheirPanelsEmptyWithoutThrowing)
{
    TorviParamsPanel* boundaryPanel = frame->getAreasPanel()->getBoundaryAlgorithmParamsPanel();
    const SettingsPanelNodes shown = nodes();
    ASSERT_FALSE(boundaryPanel->getDescriptors().empty());

    // No boundary detection step: only that panel goes empty.
    dictionary()->disconnect("algorithm_parameters", "pslg_boundary");
    EXPECT_NO_THROW(frame->connectParamsPanels());
    EXPECT_TRUE(boundaryPanel->getDescriptors().empty());
    EXPECT_FALSE(simulation->getParamsPanel()->getDescriptors().empty());
    dictionary()->connect(shown.boundaryAlgorithm, "algorithm_parameters", "pslg_boundary");
    frame->connectParamsPanels();
    EXPECT_FALSE(boundaryPanel->getDescriptors().empty());

    // No rendering settings, or no simulation settings: nothing is connected.
    for (const auto& [key, subKey, node] :
         {std::make_tuple("settings", "rendering", NodePtr(shown.rendering)),
          std::make_tuple("algorithm_parameters", "simulation", NodePtr(shown.simulation))})
    {
        SCOPED_TRACE(subKey);
        dictionary()->disconnect(key, subKey);
        EXPECT_NO_THROW(frame->connectParamsPanels());
        for (TorviParamsPanel* panel : {boundaryPanel, simulation->getParamsPanel(),
                                        simulation->getRenderingSettingsParamsPanel()})
            EXPECT_TRUE(panel->getDescriptors().empty());
        dictionary()->connect(node, key, subKey);
        frame->connectParamsPanels();
        EXPECT_FALSE(simulation->getRenderingSettingsParamsPanel()->getDescriptors().empty());
    }
}

TEST_F(MainFrameParamsPanelsTest, TheLabelsTakeTheUnitsAndTagsAndTheTagsTellTheLabelTool)
{
    const auto label = newLabel(false);
    label->setUnitsManager(nullptr);
    label->setReportTagFactory({});
    frame->updateLabels();
    EXPECT_EQ(label->getUnitsManager(), shared.units);
    EXPECT_EQ(label->getReportTagFactory().lock(), frame->getReportFrame()->getReportTagFactory());

    // An open tag browser lists the old vocabulary: the new tags drop it.
    showPage(ID_SIMULATION_PANEL);
    LabelToolFrame& tool = *frame->getLabelToolFrame();
    tool.Show();
    const auto editor = frame->getCurrentLabelManager();
    editor->setSelectionSet(LabelGUIManager::Selection{label}, false);
    tool.updateControls();
    auto* text = dynamic_cast<wxTextCtrl*>(tool.getParamsPanel()->getParameterMainWidget({"label", "text"}));
    ASSERT_TRUE(text);
    wxChildFocusEvent focus(text);
    tool.getParamsPanel()->GetEventHandler()->ProcessEvent(focus);
    text->SetInsertionPointEnd();
    wxCommandEvent insertTag(wxEVT_TOOL, ID_LABEL_INSERT_TAG);
    insertTag.SetEventObject(tool.getToolBar());
    tool.GetEventHandler()->ProcessEvent(insertTag);
    ci::test::processPendingEvents();
    ASSERT_TRUE(tool.getTagBrowser());
    frame->updateReportTags();
    ci::test::processPendingEvents();
    EXPECT_FALSE(tool.getTagBrowser());
}

TEST_F(MainFrameParamsPanelsTest, TheLabelToolFollowsTheSelectionUnlessAViewIsPushed)
{
    showPage(ID_SIMULATION_PANEL);
    LabelToolFrame& tool = *frame->getLabelToolFrame();
    const auto views = simulation->getViewsManager();
    ASSERT_TRUE(views);
    tool.Hide();
    tool.Move(300, 300);

    // A view applied for a moment: neither refreshed nor shown.
    ASSERT_TRUE(views->pushView());
    frame->labelSelectionChanged({}, true);
    EXPECT_FALSE(tool.IsShown());
    views->popView();

    // Hidden and not asked to show: left alone.
    frame->labelSelectionChanged({}, false);
    EXPECT_FALSE(tool.IsShown());

    // Asked to show: beside the pane of tabs, never over it, level with its top; refreshed.
    newLabel(false);
    frame->labelSelectionChanged({}, true);
    ci::test::processPendingEvents();
    EXPECT_TRUE(tool.IsShown());
    const wxRect pane = ci::wx::paneRect(*frame->getMainNotebook());
    const wxRect area = ci::wx::workAreaOf(*frame);
    EXPECT_FALSE(tool.GetRect().Intersects(pane));
    EXPECT_TRUE(area.Contains(tool.GetRect()));
    // Level with the pane's top where it fits below it, else pulled up onto the display.
    if (tool.GetSize().y <= area.GetBottom() + 1 - pane.y)
    {
        EXPECT_EQ(tool.GetPosition().y, pane.y);
    }
    EXPECT_EQ(tool.getLabelsListBox()->GetCount(), 1u);

    // Shown: a selection change refreshes its list.
    newLabel(false);
    frame->labelSelectionChanged({}, false);
    EXPECT_EQ(tool.getLabelsListBox()->GetCount(), 2u);

    // Minimised: restored.
    tool.Iconize(true);
    ci::test::processPendingEvents();
    if (tool.IsIconized())
    {
        frame->labelSelectionChanged({}, true);
        ci::test::processPendingEvents();
        EXPECT_FALSE(tool.IsIconized());
    }
}

TEST_F(MainFrameParamsPanelsTest, UndoAndRedoReachTheLabelToolOnlyWhenItIsShownWithSomethingToUndo)
{
    LabelToolFrame& tool = *frame->getLabelToolFrame();
    // Held by the handler too: the tool outlives this body.
    const auto commands = std::make_shared<std::vector<int>>();
    std::vector<int>& received = *commands;
    tool.Bind(wxEVT_MENU,
              [commands](wxCommandEvent& event)
              {
                  commands->push_back(event.GetId());
                  event.Skip();
              });
    const auto send = [&](int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    };
    const struct
    {
        const char* name;
        int page;
        bool toolShown;
        bool somethingToUndo;
        std::vector<int> expected; // for Undo, then Redo
    } cases[] = {
        {"Simulation tab, tool shown, an edit to undo", ID_SIMULATION_PANEL, true, true,
         {ID_LABEL_UNDO, ID_LABEL_REDO}},
        {"Simulation tab, tool hidden", ID_SIMULATION_PANEL, false, true, {}},
        {"Simulation tab, nothing to undo", ID_SIMULATION_PANEL, true, false, {}},
        {"Lines tab: its bridge takes it", ID_LINES_PANEL, true, true, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        frame->generateProjectManagers(false, true);
        showPage(c.page);
        const auto editor = frame->getCurrentLabelManager();
        ASSERT_TRUE(editor);
        if (c.somethingToUndo)
            editor->createLabel("__screen__", true);
        const std::size_t labels = editor->getLabels().size();
        tool.Show(c.toolShown);
        received.clear();

        send(ID_UNDO);
        const bool undone = editor->getLabels().size() + 1 == labels;
        if (!c.expected.empty())
            send(ID_REDO);
        EXPECT_EQ(received, c.expected);
        EXPECT_EQ(undone, !c.expected.empty());
        if (!c.expected.empty())
        {
            EXPECT_EQ(editor->getLabels().size(), labels) << "redone";
        }
        editor->removeAllLabels(false);
    }
    tool.Hide();
}

} // namespace
