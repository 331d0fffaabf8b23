// The Lines tab on real windows: the direction rows over a real
// global-parameters node that counts its writes (each write invalidates
// it), the advanced feature, the Settings dialog of the planar clean-up step
// and the tab's editors; then, inside a real main window, tool clicks on the
// canvas, Delete, "Remove axes" and the window's Undo and Redo.

#include "LinesPanel.h"
#include "LinesDirections.h"

#include "AuiArt.h"
#include "GLCanvas.h"
#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "HeldStep.h"
#include "LinesEditorSupport.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "PSLGAlgorithmValidatorInst.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "Util.h"
#include "ValidatorGraphInst.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Veltrin;
using Tool = TorviKastelworksWidgets::palette::Tool;
using lines_editor_test::Editor;
using lines_editor_test::Vec;

// The global parameters of a simulation, counting the writes.
class CountingNode : public ci::ParameterMapAlgorithmValidator
{
public:
    CountingNode()
        : ParameterMapAlgorithmValidator(
              "global_parameters",
              ci::heat_conduction_2d::ValidatorGraph<double>::getGlobalParamDescriptors())
    {
    }
    using ParameterMapAlgorithmValidator::setParam;
    void setParam(const char* key, const boost::any& value) override
    {
        ++writes;
        ParameterMapAlgorithmValidator::setParam(key, value);
    }
    int stored(const char* key) const
    {
        int value = -99;
        ci::get_param(key, getParameterMap(), value);
        return value;
    }
    int writes = 0;
};

// The tab with its form's rows at hand.
class ProbeLinesPanel : public LinesPanel
{
public:
    using LinesPanel::LinesPanel;
    std::vector<wxBitmapButton*> hints() const
    {
        return {m_flowHintDownButton, m_flowHintUpButton, m_flowHintLeftButton, m_flowHintRightButton};
    }
    std::vector<wxBitmapButton*> cavities() const
    {
        return {m_cavitiesFlowHorizontalButton, m_cavitiesFlowUpwardsButton, m_cavitiesFlowDownwardsButton,
                m_cavitiesFlowAutoButton};
    }
    std::vector<wxBitmapButton*> gravities() const
    {
        return {m_gravityLeftButton, m_gravityRightButton,      m_gravityUpButton,
                m_gravityDownButton, m_gravityIntoScreenButton, m_gravityOutOfScreenButton};
    }
    wxCheckBox* adiabatic() const { return m_autoAdiabaticAreasCheckBox; }
    wxBitmapButton* advancedButton() const { return m_featureAdvancedButton; }
    wxButton* settingsButton() const { return m_settingsButton; }
    bool shown(wxSizer* row) const { return m_mainSizer->IsShown(row); }
    bool shown(wxWindow* window) const { return m_mainSizer->IsShown(window); }
    wxSizer* cavityRow() const { return m_cavitiesFlowSizer; }
    wxSizer* gravityRow() const { return m_gravitySizer; }
    wxStaticText* cavityLabel() const { return m_cavitiesFlowText; }
};

// The positions of the buttons shown chosen.
std::vector<int> chosen(const std::vector<wxBitmapButton*>& row)
{
    std::vector<int> positions;
    for (std::size_t i = 0; i < row.size(); ++i)
        if (isButtonToggled(row[i]))
            positions.push_back(static_cast<int>(i));
    return positions;
}

void click(wxWindow* button) { ci::test::pressButton(*button, false); }

class LinesPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedFolder = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
        frame = new wxFrame(nullptr, wxID_ANY, "Lines tab", wxDefaultPosition, wxSize(400, 900));
        panel = new ProbeLinesPanel(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Bind(wxEVT_BUTTON,
                    [this](wxCommandEvent& event)
                    {
                        ++reachedFrame;
                        event.Skip();
                    });

        TabPanelInitStruct init;
        init.settings = shared.settings;
        init.unitsManager = shared.units;
        init.currentGlobalParametersValidator = [this] { return node; };
        panel->init(init);
        panel->initAui();
        frame->Show();
        ci::test::processPendingEvents();
    }
    void TearDown() override
    {
        test::destroyWindow(frame);
        wxSetWorkingDirectory(m_savedFolder);
    }

    test::SharedObjects shared;
    ci::test::ModalDialogAnswers dialogs;
    boost::shared_ptr<CountingNode> node = boost::make_shared<CountingNode>();
    wxFrame* frame = nullptr;
    ProbeLinesPanel* panel = nullptr;
    int reachedFrame = 0;

private:
    wxString m_savedFolder;
};

namespace keys = directions;

// One step on a row, then what it stores, shows and how often it wrote.
struct Step
{
    int button;      // the button clicked; -1: the scripting call with `value`
    int value;       // for the scripting call
    int stored;      // the value in the node afterwards
    int shownChosen; // the position shown chosen, -1 for none
    int writes;      // writes so far
    bool reachesFrame;
};

std::vector<int> chosenList(int position)
{
    return position < 0 ? std::vector<int>{} : std::vector<int>{position};
}

TEST_F(LinesPanelTest, HintButtonsChooseAnotherAndClearOnTheChosenOne)
{
    const Step steps[] = {
        {1, 0, 1, 1, 1, false},    // choose
        {2, 0, 2, 2, 2, false},    // choose another
        {2, 0, -1, -1, 3, false},  // the chosen one again: none
        {-1, 3, 3, 3, 4, false},   // scripted
        {-1, 3, -1, -1, 5, false}, // scripted with the current value: cleared
        {-1, 9, -1, -1, 5, false}, // no such hint: none, nothing to write
    };
    for (const Step& step : steps)
    {
        reachedFrame = 0;
        if (step.button >= 0)
            click(panel->hints()[step.button]);
        else
            panel->setFlowDirectionHint(step.value);
        EXPECT_EQ(node->stored(keys::kFlowDirectionHint), step.stored);
        EXPECT_EQ(chosen(panel->hints()), chosenList(step.shownChosen));
        EXPECT_EQ(node->writes, step.writes);
        EXPECT_EQ(reachedFrame > 0, step.reachesFrame) << "the hint buttons consume their clicks";
        EXPECT_EQ(panel->getSelectedFlowDirectionButton(),
                  step.shownChosen < 0 ? nullptr : panel->hints()[step.shownChosen]);
    }
}

TEST_F(LinesPanelTest, CavityButtonsKeepARepeatedChoiceAndGravityClearsIt)
{
    ASSERT_EQ(node->stored(keys::kCavitiesDefaultFlowDirection), 3);
    const Step cavitySteps[] = {
        {0, 0, 0, 0, 1, true},
        {0, 0, 0, 0, 1, true}, // the chosen one stays chosen, nothing written
        {3, 0, 3, 3, 2, true},
    };
    for (const Step& step : cavitySteps)
    {
        reachedFrame = 0;
        click(panel->cavities()[step.button]);
        EXPECT_EQ(node->stored(keys::kCavitiesDefaultFlowDirection), step.stored);
        EXPECT_EQ(chosen(panel->cavities()), chosenList(step.shownChosen));
        EXPECT_EQ(node->writes, step.writes);
        EXPECT_EQ(reachedFrame > 0, step.reachesFrame);
    }

    node->writes = 0;
    ASSERT_EQ(node->stored(keys::kGravityDirection), 4);
    const Step gravitySteps[] = {
        {3, 0, 3, 3, 1, true},
        {3, 0, -1, -1, 2, true}, // the chosen one again: none, all plain
        {4, 0, 4, 4, 3, true},
    };
    for (const Step& step : gravitySteps)
    {
        reachedFrame = 0;
        click(panel->gravities()[step.button]);
        EXPECT_EQ(node->stored(keys::kGravityDirection), step.stored);
        EXPECT_EQ(chosen(panel->gravities()), chosenList(step.shownChosen));
        EXPECT_EQ(node->writes, step.writes);
        EXPECT_EQ(reachedFrame > 0, step.reachesFrame);
    }
}

TEST_F(LinesPanelTest, ShowingValidValuesWritesNothingAndAStrayValueIsReplacedOnce)
{
    node->validate();
    ASSERT_TRUE(node->isValid());
    panel->updateControls();
    EXPECT_EQ(node->writes, 0);
    EXPECT_TRUE(node->isValid()) << "showing the tab must not invalidate the pipeline";
    EXPECT_EQ(chosen(panel->hints()), std::vector<int>{});
    EXPECT_EQ(chosen(panel->cavities()), std::vector<int>{3});
    EXPECT_EQ(chosen(panel->gravities()), std::vector<int>{4});

    node->getParameterMap()[keys::kGravityDirection] = 7;
    node->getParameterMap()[keys::kFlowDirectionHint] = 1;
    panel->updateControls();
    EXPECT_EQ(node->stored(keys::kGravityDirection), -1);
    EXPECT_EQ(chosen(panel->gravities()), std::vector<int>{});
    EXPECT_EQ(chosen(panel->hints()), std::vector<int>{1});
    EXPECT_EQ(node->writes, 1);
    panel->updateControls();
    EXPECT_EQ(node->writes, 1);
}

TEST_F(LinesPanelTest, NeutralDirectionsLeaveTheHint)
{
    click(panel->hints()[2]);
    click(panel->gravities()[3]);
    const int writes = node->writes;
    panel->setNeutralDirections();
    EXPECT_EQ(node->stored(keys::kCavitiesDefaultFlowDirection), 0) << "horizontal, not the default 3";
    EXPECT_EQ(node->stored(keys::kGravityDirection), 4);
    EXPECT_EQ(node->stored(keys::kFlowDirectionHint), 2);
    EXPECT_EQ(chosen(panel->hints()), std::vector<int>{2});
    EXPECT_EQ(chosen(panel->cavities()), std::vector<int>{0});
    EXPECT_EQ(chosen(panel->gravities()), std::vector<int>{4});
    EXPECT_EQ(node->writes, writes + 2);
    panel->setNeutralDirections();
    EXPECT_EQ(node->writes, writes + 2);
}

TEST_F(LinesPanelTest, TheAdiabaticBoxIsShownOnlyWhileTheSettingIsOn)
{
    panel->updateControls();
    EXPECT_FALSE(panel->adiabatic()->IsShown());

    node->getParameterMap()[keys::kAdiabaticAreasAutogeneration] = true; // a project loaded with it
    panel->updateControls();
    EXPECT_TRUE(panel->adiabatic()->IsShown());
    EXPECT_TRUE(panel->adiabatic()->GetValue());

    panel->adiabatic()->SetValue(false);
    wxCommandEvent uncheck(wxEVT_CHECKBOX, panel->adiabatic()->GetId());
    uncheck.SetEventObject(panel->adiabatic());
    uncheck.SetInt(0);
    panel->adiabatic()->ProcessWindowEvent(uncheck);
    bool stored = true;
    ci::get_param(keys::kAdiabaticAreasAutogeneration, node->getParameterMap(), stored);
    EXPECT_FALSE(stored);
    EXPECT_TRUE(panel->adiabatic()->IsShown()) << "until the next refresh";
    panel->updateControls();
    EXPECT_FALSE(panel->adiabatic()->IsShown());
}

TEST_F(LinesPanelTest, WithoutANodeOnlyTheHighlightingChanges)
{
    panel->updateControls();
    node.reset();
    EXPECT_NO_THROW(click(panel->hints()[1]));
    EXPECT_NO_THROW(click(panel->gravities()[3]));
    EXPECT_EQ(chosen(panel->hints()), std::vector<int>{1});
    EXPECT_EQ(chosen(panel->gravities()), std::vector<int>{3});
    panel->updateControls();
    EXPECT_EQ(chosen(panel->hints()), std::vector<int>{1}) << "the controls stay as they are";
    EXPECT_EQ(chosen(panel->cavities()), std::vector<int>{3});
}

TEST_F(LinesPanelTest, TheAdvancedFeatureShowsTheCavityRowAndSettingsButNeverHidesGravity)
{
    click(panel->advancedButton());
    ASSERT_TRUE(panel->isFeatureEnabled(FEATURE_ADVANCED));
    click(panel->advancedButton());
    EXPECT_FALSE(panel->isFeatureEnabled(FEATURE_ADVANCED));
    EXPECT_FALSE(panel->shown(panel->cavityRow()));
    EXPECT_FALSE(panel->shown(panel->cavityLabel()));
    EXPECT_FALSE(panel->shown(panel->settingsButton()));
    EXPECT_TRUE(panel->shown(panel->gravityRow()));
    panel->enableFeature(FEATURE_ADVANCED, true);
    EXPECT_TRUE(panel->shown(panel->cavityRow()));
    EXPECT_TRUE(panel->shown(panel->settingsButton()));
}

TEST_F(LinesPanelTest, StopReachesEveryEditorAndThePalette)
{
    auto first = lines_editor_test::makeEditor(lines_editor_test::squares(1));
    auto second = lines_editor_test::makeEditor(lines_editor_test::squares(1));
    panel->getConstructionLinesManagers() = {first, second};
    panel->updateGUIManager();
    first->startOperation(Editor::OperationLine);
    second->startOperation(Editor::OperationRemoveLine);
    wxBitmapButton* lineTool = panel->getGraph2DPrimitivesPanel()->toolButton(Tool::createLine);
    click(lineTool);
    ASSERT_TRUE(isButtonToggled(lineTool));

    panel->stopOperations();
    EXPECT_EQ(first->getCurrentOperationMode(), Editor::OperationIdle);
    EXPECT_EQ(second->getCurrentOperationMode(), Editor::OperationIdle);
    EXPECT_FALSE(isButtonToggled(lineTool));
}

TEST_F(LinesPanelTest, TheEditorsOffsetAsksTheTabAndKeepsTheOriginalsWhenSilenced)
{
    const auto editor = lines_editor_test::makeEditor(lines_editor_test::squares(1));
    panel->getConstructionLinesManagers() = {editor};
    panel->updateGUIManager();
    const auto& ask = editor->getKeepOriginalGeometryCallback();
    ASSERT_TRUE(ask);
    dialogs.answer(wxID_NO);
    EXPECT_FALSE(ask());
    dialogs.answer(wxID_YES);
    EXPECT_TRUE(ask());
    EXPECT_EQ(dialogs.messages().back(), "Do you want to keep the original geometry?");
    panel->m_bVerbose = false;
    EXPECT_TRUE(ask());
    EXPECT_EQ(dialogs.titles().size(), 2u);
}

// The tab inside the main window, with its canvas and the project's editor.
class LinesTabInWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedFolder = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
        frame = test::showNewWindow(shared.newWindow());
        frame->getMainNotebook()->SetSelection(static_cast<std::size_t>(frame->pagePosition(ID_LINES_PANEL)));
        ci::test::processPendingEvents();
        panel = frame->getLinesPanel();
        canvas = frame->getGLCanvas();
        editor = boost::dynamic_pointer_cast<Editor>(panel->getCurrentConstructionLinesManager());
        ASSERT_TRUE(editor);
        ASSERT_EQ(canvas->getViewMode(), 0);
        frame->Bind(wxEVT_BUTTON,
                    [this](wxCommandEvent& event)
                    {
                        reachedWindow.push_back(event.GetId());
                        event.Skip();
                    });
    }
    void TearDown() override
    {
        test::destroyWindow(frame);
        wxSetWorkingDirectory(m_savedFolder);
    }

    wxBitmapButton* tool(Tool t) const { return panel->getGraph2DPrimitivesPanel()->toolButton(t); }
    wxWindow* settingsButton() const
    {
        for (wxWindow* child : panel->GetChildren())
            if (dynamic_cast<wxButton*>(child) && child->GetLabel() == "Settings")
                return child;
        return nullptr;
    }
    bool cursorIs(CursorType type) const
    {
        return getCursor(type).IsOk() && canvas->GetCursor().IsSameAs(getCursor(type));
    }
    void pressKey(int code)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetEventObject(panel);
        panel->ProcessWindowEvent(key);
    }
    // Two lines, the first selected.
    void drawAndSelect()
    {
        editor->selectAll();
        editor->OnDelete();
        ASSERT_TRUE(editor->getGraph()->getNodes().empty());
        lines_editor_test::drawLine(*editor, Vec(0, 0), Vec(1, 0));
        lines_editor_test::drawLine(*editor, Vec(0, 2), Vec(1, 2));
        editor->selectByPositions({Vec(0, 0), Vec(1, 0)}, 0.01);
        ASSERT_EQ(editor->getSelectedNodesPositions().size(), 2u);
    }

    test::SharedObjects shared;
    ci::test::ModalDialogAnswers dialogs;
    MainFrame* frame = nullptr;
    LinesPanel* panel = nullptr;
    GLCanvas* canvas = nullptr;
    boost::shared_ptr<Editor> editor;
    std::vector<int> reachedWindow;

private:
    wxString m_savedFolder;
};

TEST_F(LinesTabInWindowTest, ToolClicksStopTheCanvasAndSetTheirCursorAndReachTheWindow)
{
    const struct
    {
        Tool tool;
        CursorType cursor;
    } cases[] = {
        {Tool::createLine, CURSOR_CREATE},     {Tool::createLayers, CURSOR_CREATE},
        {Tool::duplicateLines, CURSOR_CREATE}, {Tool::createVerticalAxes, CURSOR_CREATE},
        {Tool::removeLine, CURSOR_REMOVE},     {Tool::removeAxes, CURSOR_REMOVE},
        {Tool::moveLine, CURSOR_MOVE},         {Tool::moveAxes, CURSOR_MOVE},
    };
    for (const auto& c : cases)
    {
        canvas->enableRuler(true);
        reachedWindow.clear();
        // "Create new layers" asks for the layers first.
        if (c.tool == Tool::createLayers)
            dialogs.answer(wxID_CANCEL);
        click(tool(c.tool));
        EXPECT_EQ(dialogs.pending(), 0u) << static_cast<int>(c.tool);
        EXPECT_EQ(canvas->getRuler(), 0) << "the canvas stopped its own operation";
        EXPECT_TRUE(cursorIs(c.cursor)) << static_cast<int>(c.tool);
        EXPECT_EQ(reachedWindow, std::vector<int>{tool(c.tool)->GetId()});
    }

    canvas->enableRuler(true);
    reachedWindow.clear();
    wxCommandEvent idle(wxEVT_BUTTON, 0);
    panel->getGraph2DPrimitivesPanel()->ProcessWindowEvent(idle);
    EXPECT_TRUE(cursorIs(CURSOR_NORMAL));
    EXPECT_EQ(canvas->getRuler(), 1) << "no stop for the idle click";
    EXPECT_EQ(reachedWindow, std::vector<int>{0});
}

TEST_F(LinesTabInWindowTest, DeleteAsksUnderItsKeyAndDeletesTheSelection)
{
    const struct
    {
        bool verbose;
        bool select;
        int viewMode;
        int answer; // 0: no question expected
        bool deleted;
    } cases[] = {
        {true, true, 0, wxID_NO, false},  {true, true, 0, wxID_YES, true},
        {true, false, 0, 0, false},       // nothing selected
        {true, true, 1, 0, false},        // another view
        {false, true, 0, 0, true},        // silenced tab
        {true, true, 0, wxID_HELP, true}, // "Yes, don't show anymore"
        {true, true, 0, 0, true},         // and from then on no question
    };
    for (const auto& c : cases)
    {
        drawAndSelect();
        if (!c.select)
            editor->selectNone();
        canvas->setViewMode(c.viewMode, false);
        panel->m_bVerbose = c.verbose;
        const std::size_t asked = dialogs.messages().size();
        if (c.answer != 0)
            dialogs.answer(c.answer);
        pressKey(WXK_DELETE);
        EXPECT_EQ(dialogs.messages().size(), asked + (c.answer != 0 ? 1 : 0));
        if (c.answer != 0)
        {
            EXPECT_EQ(dialogs.messages().back(), "Do you really want to delete selected vertices and lines?");
        }
        EXPECT_EQ(editor->getGraph()->getNodes().size(), c.deleted ? 2u : 4u);
        EXPECT_EQ(dialogs.pending(), 0u);
    }
    canvas->setViewMode(0, false);
}

TEST_F(LinesTabInWindowTest, RemoveAxesAsksAndRemovesAllAxesOnYes)
{
    editor->addHorizontalConstructionAxis(1.0);
    editor->addVerticalConstructionAxis(2.0);
    dialogs.answer(wxID_NO);
    click(tool(Tool::removeAllAxes));
    EXPECT_TRUE(editor->canModifyConstructionAxes());
    dialogs.answer(wxID_YES);
    click(tool(Tool::removeAllAxes));
    EXPECT_FALSE(editor->canModifyConstructionAxes());
    EXPECT_EQ(dialogs.messages().back(), "Do you really want to delete all construction axes?");
}

TEST_F(LinesTabInWindowTest, WithoutAnEditorDeleteAndRemoveAxesDoNothing)
{
    drawAndSelect();
    panel->getConstructionLinesManagers().clear();
    panel->updateGUIManager();
    pressKey(WXK_DELETE);
    click(tool(Tool::removeAllAxes));
    pressKey(WXK_RETURN);
    EXPECT_TRUE(dialogs.titles().empty());
    EXPECT_EQ(editor->getGraph()->getNodes().size(), 4u);
}

TEST_F(LinesTabInWindowTest, TheWindowsUndoAndRedoActOnTheSectionsEditor)
{
    editor->clear();
    lines_editor_test::drawLine(*editor, Vec(0, 0), Vec(1, 0));
    wxCommandEvent undo(wxEVT_MENU, ID_UNDO);
    frame->ProcessWindowEvent(undo);
    EXPECT_TRUE(editor->getGraph()->getNodes().empty());
    wxCommandEvent redo(wxEVT_MENU, ID_REDO);
    frame->ProcessWindowEvent(redo);
    EXPECT_EQ(editor->getGraph()->getNodes().size(), 2u);
}

TEST_F(LinesTabInWindowTest, SettingsEditTheCleanUpToleranceOnOkOnly)
{
    const auto step = boost::dynamic_pointer_cast<ci::geometry::LinesPSLGAlgorithmValidator>(
        shared.project->getValidatorGraph()->getPSLGValidator(0));
    ASSERT_TRUE(step);
    const double threshold = step->getThreshold();
    const double angular = step->getAngularThreshold();

    std::vector<std::wstring> names;
    const auto answerWith = [&names](int result)
    {
        return [&names, result](wxDialog& dialog)
        {
            auto& params = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg&>(dialog);
            names.clear();
            for (const ci::ParameterMap& descriptor : params.getDescriptors())
            {
                std::wstring name;
                ci::get_param("name", descriptor, name);
                names.push_back(name);
            }
            ci::ParameterMap values = params.getParameters();
            values["threshold"] = 2e-4;
            values["angular_threshold"] = 5e-4;
            params.setParameters(values);
            return result;
        };
    };

    step->makeDirty(false);
    dialogs.answer(answerWith(wxID_CANCEL));
    click(settingsButton());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Threshold", L"Angular threshold"}));
    EXPECT_EQ(step->getThreshold(), threshold);
    EXPECT_EQ(step->getAngularThreshold(), angular);
    EXPECT_FALSE(step->isDirty());

    dialogs.answer(answerWith(wxID_OK));
    click(settingsButton());
    EXPECT_DOUBLE_EQ(step->getThreshold(), 2e-4);
    EXPECT_DOUBLE_EQ(step->getAngularThreshold(), 5e-4);
    EXPECT_TRUE(step->isDirty());
    EXPECT_FALSE(step->isValid());
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(LinesTabInWindowTest, ToolClicksStartTheEditorsOperationThroughTheBridge)
{
    click(tool(Tool::createRectangle));
    EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationRectangle);
}

TEST_F(LinesTabInWindowTest, ThePaletteIsBusyWhileATaskRuns)
{
    TorviKastelworksWidgets::TorviGraph2DPrimitivesPanel* palette = panel->getGraph2DPrimitivesPanel();
    ASSERT_TRUE(palette->m_isBusy);
    EXPECT_FALSE(palette->m_isBusy());
    const auto step = boost::make_shared<test::HeldStep>();
    frame->getTaskManager()->startTask(step, CONSTRUCTION_LINES_TASK_ID, L"Working", 0);
    EXPECT_TRUE(palette->m_isBusy());
    step->released = true;
    frame->waitForTasksEnd();
    for (int i = 0; i < 20 && palette->m_isBusy(); ++i)
        ci::test::processPendingEvents();
    EXPECT_FALSE(palette->m_isBusy());
}

} // namespace
