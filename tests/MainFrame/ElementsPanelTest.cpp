// The Elements tab: its rules as tables, then the tab in the real main
// window under Xvfb on the editors the window generates, with the tab's
// three callbacks replaced by spies and the events reaching its parent
// counted; the material selection dialog; and the frame results after a
// change on a simulated window section with an insulation-panel group.

#include "ElementsPanel.h"
#include "ElementsPanelRules.h"
#include "GLCanvas.h"
#include "GLCanvasUtil.h"
#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "MaterialSelectionDlg.h"
#include "ModalDialogAnswers.h"
#include "SimulatorEvent.h"
#include "Util.h"
#include "ValidatorGraphInst.h"

#include "Graph2DElementsGUIManagerInst.h"
#include "LinesPanel.h"
#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DBridge.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/listbox.h>

#include <string>
#include <vector>

namespace elements_panel_test
{
namespace
{

using namespace Veltrin;
using namespace Veltrin::elements_tab;
using ci::ParameterMap;
using ci::geometry::ElementsGUIManager;
using TorviKastelworksWidgets::palette::Tool;
using Vec = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;

// The rule functions are plain lookups checked row by row, without a window. The numbers 11 to 14
// are the operation modes that the window tests below read back from the editor, so a changed
// number has to change in both places.
TEST(ElementsPanelRulesTest, ToolsCursorsAndModeReports)
{
    const struct
    {
        SectionElementTool tool;
        CursorType cursor;
        int mode;
        // Whether the tool's click travels on to the parent windows. Create is the only row that
        // keeps it. The main window test counts the same rule: no click arrives after create,
        // three after the other tools.
        bool passOn;
    } tools[] = {
        {SectionElementTool::create, CURSOR_CREATE, 11, false},
        {SectionElementTool::remove, CURSOR_REMOVE, 12, true},
        {SectionElementTool::move, CURSOR_MOVE, 13, true},
        {SectionElementTool::modify, CURSOR_MODIFY, 14, true},
    };
    for (const auto& c : tools)
    {
        const SectionElementToolSpec tool = sectionElementToolSpec(c.tool);
        EXPECT_EQ(tool.cursor, c.cursor);
        EXPECT_EQ(tool.editorMode, c.mode);
        EXPECT_EQ(tool.passOn, c.passOn);
    }
    const struct
    {
        Tool tool;
        // A plain int instead of CursorType, because -1 stands for a palette tool that brings no
        // cursor of its own, as with keyboard and createLine.
        int cursor;
    } palette[] = {
        {Tool::createClosedPath, CURSOR_CREATE},
        {Tool::removeClosedPath, CURSOR_REMOVE},
        {Tool::moveLine, CURSOR_MOVE},
        {Tool::keyboard, -1},
        {Tool::createLine, -1},
    };
    for (const auto& c : palette)
        EXPECT_EQ(paletteToolCursor(c.tool), c.cursor) << static_cast<int>(c.tool);
    // The opposite direction: here the editor reports a mode and the tab reacts. 13 and 11 switch
    // to the move and create tools, 10 stops, and the remaining rows must cause no reaction,
    // including 12 and 14, although these are modes the tab starts itself.
    const struct
    {
        int mode;
        ModeReaction reaction;
    } reports[] = {
        {13, ModeReaction::moveTool}, {11, ModeReaction::createTool}, {10, ModeReaction::stop},
        {12, ModeReaction::none},     {14, ModeReaction::none},       {8, ModeReaction::none},
    };
    for (const auto& c : reports)
        EXPECT_EQ(modeReaction(c.mode), c.reaction) << c.mode;
}

TEST(ElementsPanelRulesTest, GroupAfterRemovalAndAdvancedControls)
{
    const struct
    {
        // `removed` is the index before the removal, `remaining` the count after it. The selection
        // steps back by one, and from index 0 it goes to the last group left: removing 1 with 2
        // left gives 0, removing 0 with 2 left gives 1. With nothing left the result is -1,
        // meaning no group.
        int removed, remaining, expected;
    } removals[] = {
        {0, 2, 1}, {2, 2, 1}, {1, 2, 0}, {0, 0, -1}, {0, 1, 0}, {3, 3, 2},
    };
    for (const auto& c : removals)
        EXPECT_EQ(groupAfterRemoval(c.removed, c.remaining), c.expected)
            << c.removed << " of " << c.remaining + 1;
    const struct
    {
        // The rows show the controls only with the feature on and a selection other than the last
        // entry. Selection 1 of 2 is the last one and hides them. An empty list gives -1 against a
        // last index of -1 and hides them too, while -1 of 3 is not the last and shows them.
        bool advanced;
        int selection, count;
        bool shown;
    } shows[] = {
        {true, 0, 2, true},   {true, 1, 2, false}, {true, -1, 0, false},
        {false, 0, 2, false}, {true, -1, 3, true},
    };
    for (const auto& c : shows)
        EXPECT_EQ(advancedControlsShown(c.advanced, c.selection, c.count), c.shown)
            << c.advanced << ' ' << c.selection << '/' << c.count;
}

// Tells whether the descriptor bound to `bind` is switched off. The first match decides, and a
// descriptor without a readable "visible" entry counts as shown.
bool hidden(const ci::DescriptorList& descriptors, const std::string& bind)
{
    for (const ParameterMap& descriptor : descriptors)
    {
        // Both are declared inside the loop, so a descriptor that lacks a key cannot inherit the
        // value read from the one before it.
        std::string b;
        bool visible = true;
        if (ci::get_param("bind", descriptor, b) && b == bind)
            return ci::get_param("visible", descriptor, visible) && !visible;
    }
    // An unknown bind is reported as a failure of its own. Returning false alone would let an
    // EXPECT_FALSE(hidden(...)) pass on a misspelled or renamed key.
    ADD_FAILURE() << "no descriptor bound to " << bind;
    return false;
}

TEST(ElementsPanelRulesTest, SectionElementDialogHidesAndRestoresBinds)
{
    // The first argument is the advanced feature, the second the Glaser feature. Advanced off
    // hides 11 binds even with Glaser on; with advanced on, only "glaser_analysis" can still be
    // hidden, and only while Glaser is off.
    const std::vector<std::string> basic = hiddenSectionElementBinds(false, true);
    EXPECT_EQ(basic.size(), 11u);
    EXPECT_EQ(hiddenSectionElementBinds(true, true), std::vector<std::string>());
    EXPECT_EQ(hiddenSectionElementBinds(true, false), std::vector<std::string>{"glaser_analysis"});

    // Uses the descriptors of the real section element, so the bind names in the rules are checked
    // against the names the element actually declares.
    ci::DescriptorList descriptors = ci::heat_conduction_2d::SectionElement::getParamDescriptors();
    hideDescriptors(descriptors, hiddenSectionElementBinds(false, false));
    for (const char* bind : {"type", "u", "psi", "auto_u", "temperature_analysis", "glaser_analysis"})
        EXPECT_TRUE(hidden(descriptors, bind)) << bind;
    EXPECT_FALSE(hidden(descriptors, "name"));

    // The dialog changed psi and lost u; both come back, the shown name stays edited.
    const ParameterMap original{{"name", std::wstring(L"a")}, {"psi", 0.25}, {"u", 1.5}};
    ParameterMap edited{{"name", std::wstring(L"b")}, {"psi", 9.0}};
    // For the listed binds the original wins over the edited map: psi goes from 9.0 back to 0.25
    // and the missing u returns as 1.5. "auto_u" is listed but was not in the original either, so
    // it has to stay absent instead of appearing as an empty entry.
    restoreHiddenBinds(edited, original, {"psi", "u", "auto_u"});
    EXPECT_EQ(boost::any_cast<double>(edited.at("psi")), 0.25);
    EXPECT_EQ(boost::any_cast<double>(edited.at("u")), 1.5);
    EXPECT_EQ(boost::any_cast<std::wstring>(edited.at("name")), L"b");
    EXPECT_EQ(edited.count("auto_u"), 0u);
}

TEST(ElementsPanelRulesTest, GlaserTypeOnlyForANewElementWithTheFeature)
{
    // The default needs both conditions. An existing element keeps "none" even with the feature
    // on, so opening its dialog does not change its analysis type.
    const struct
    {
        bool glaser, isNew;
        const char* expected;
    } cases[] = {
        {true, true, "montly_13788"},
        {true, false, "none"},
        {false, true, "none"},
        {false, false, "none"},
    };
    for (const auto& c : cases)
    {
        // The type sits one level down, in a parameter map stored as the value of
        // "glaser_analysis". The result is therefore read back through two casts.
        ParameterMap map{{"glaser_analysis", ParameterMap{{"type", std::string("none")}}}};
        applyGlaserDefault(map, c.glaser, c.isNew);
        EXPECT_EQ(
            boost::any_cast<std::string>(boost::any_cast<ParameterMap>(map.at("glaser_analysis")).at("type")),
            c.expected)
            << c.glaser << c.isNew;
    }
    // With both conditions met but no "glaser_analysis" entry, nothing may be added: the map keeps
    // its single key.
    ParameterMap without{{"name", std::wstring(L"x")}};
    applyGlaserDefault(without, true, true);
    EXPECT_EQ(without.size(), 1u);
}

TEST(ElementsPanelRulesTest, FrameResultsKeys)
{
    // The number of panels decides the keys. None or one writes the plain "dp", with 0.0 for none;
    // from two on, each thickness gets a numbered key counted from 0 and the plain "dp" is not
    // written.
    const struct
    {
        std::vector<double> dp;
        std::vector<std::pair<std::string, double>> expected;
        std::vector<std::string> absent;
    } cases[] = {
        {{}, {{"dp", 0.0}}, {"dp 0"}},
        {{0.024}, {{"dp", 0.024}}, {"dp 0"}},
        {{0.024, 0.03}, {{"dp 0", 0.024}, {"dp 1", 0.03}, {"dp", -7.0}}, {"dp 2"}},
        {{1, 2, 3}, {{"dp 0", 1}, {"dp 1", 2}, {"dp 2", 3}, {"dp", -7.0}}, {}},
    };
    for (const auto& c : cases)
    {
        // -7.0 marks a "dp" from before the call. It must be replaced in the first two rows and
        // survive in the rows with two and three panels. "lf2d" stands for a result already in the
        // map, which writing the frame results must not disturb.
        ParameterMap outputs{{"dp", -7.0}, {"lf2d", 0.5}};
        FrameResults results;
        results.uf = 1.25;
        results.utj = 2.5;
        results.bf = 0.1;
        results.bp = 0.2;
        results.psi = 0.04;
        results.psij = 0.06;
        results.dp = c.dp;
        writeFrameResults(outputs, results);
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(boost::any_cast<double>(outputs.at(key)), value) << key << " of " << c.dp.size();
        for (const std::string& key : c.absent)
            EXPECT_EQ(outputs.count(key), 0u) << key;
        // These values are independent of the panel count, so they are checked again for each row.
        // Every number differs from the others, which makes a swapped pair of keys visible.
        const std::pair<const char*, double> fixed[] = {{"uf", 1.25}, {"utj", 2.5},  {"bf", 0.1},
                                                        {"bp", 0.2},  {"psi", 0.04}, {"psij", 0.06},
                                                        {"lf2d", 0.5}};
        for (const auto& [key, value] : fixed)
            EXPECT_EQ(boost::any_cast<double>(outputs.at(key)), value) << key;
    }
}

// The material selection dialog answered from its own modal loop.
class MaterialSelectionDlgTest : public ::testing::Test
{
protected:
    // The dialogs are local objects that are gone when a test body ends, so their parent can be
    // destroyed here.
    void TearDown() override
    {
        test::destroyWindow(host);
    }
    // Selects the given rows, then presses `button`.
    std::vector<std::wstring> run(const std::vector<std::wstring>& names, std::vector<int> rows, int button,
                                  int* result = nullptr)
    {
        MaterialSelectionDlg dialog(host, names);
        // The answer has to be registered before ShowModal, which does not return until the dialog
        // closes. Rows and button are captured by value for the callback.
        answers.whileShown(
            [rows, button](wxDialog& shown)
            {
                auto* list = dynamic_cast<wxListBox*>(wxWindow::FindWindowById(wxID_ANY, &shown));
                // The list box is not a direct child of the dialog but sits one level deeper,
                // hence the two nested loops.
                for (wxWindow* child : shown.GetChildren())
                    for (wxWindow* inner : child->GetChildren())
                        if (auto* box = dynamic_cast<wxListBox*>(inner))
                            list = box;
                ASSERT_NE(list, nullptr);
                // In a wxListBox with multiple selection, SetSelection adds a row and keeps those
                // already selected, so the rows build up one after the other.
                for (const int row : rows)
                    list->SetSelection(row);
                // The click is made by hand and processed by the button. As a command event it
                // then propagates up to the dialog, whose handling of OK or Cancel ends the modal
                // loop.
                wxCommandEvent click(wxEVT_BUTTON, button);
                click.SetEventObject(shown.FindWindow(button));
                shown.FindWindow(button)->ProcessWindowEvent(click);
            });
        const int returned = dialog.ShowModal();
        if (result)
            *result = returned;
        // The names are copied out of the dialog before it goes out of scope at the end of this
        // function.
        return dialog.m_selectedNames;
    }

    wxFrame* host = new wxFrame(nullptr, wxID_ANY, "host");
    ci::test::ModalDialogAnswers answers;
};

TEST_F(MaterialSelectionDlgTest, SelectionInListOrderWithDuplicates)
{
    // Rows are picked by position, not by name: rows 2 and 0 both read "Brick" and both come back.
    // Equal names cannot show the order, so the a, b, c case below does: selecting 2 and then 0
    // yields a before c.
    const std::vector<std::wstring> names{L"Brick", L"Concrete", L"Brick"};
    int result = 0;
    EXPECT_EQ(run(names, {2, 0}, wxID_OK, &result), (std::vector<std::wstring>{L"Brick", L"Brick"}));
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(run({L"a", L"b", L"c"}, {2, 0}, wxID_OK), (std::vector<std::wstring>{L"a", L"c"}));
    // OK with nothing selected and Cancel with two rows selected both leave the names empty. Only
    // the returned id tells the two apart.
    EXPECT_TRUE(run({L"a", L"b"}, {}, wxID_OK, &result).empty());
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(run({L"a", L"b"}, {0, 1}, wxID_CANCEL, &result).empty());
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(MaterialSelectionDlgTest, ListsNamesInOrderAndIsTwentyByFifteenLetters)
{
    MaterialSelectionDlg dialog(host, {L"Zinc", L"Brick", L"Zinc"});
    wxListBox* list = nullptr;
    for (wxWindow* child : dialog.GetChildren())
        for (wxWindow* inner : child->GetChildren())
            if (auto* box = dynamic_cast<wxListBox*>(inner))
                list = box;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetString(0), "Zinc");
    EXPECT_EQ(list->GetString(1), "Brick");
    EXPECT_EQ(list->GetString(2), "Zinc");
    EXPECT_TRUE(list->HasMultipleSelection());
    // Both sides are multiples of the text height, the width included. A height of 16 pixels, for
    // example, gives a dialog of 320 by 240.
    const int letter = dialog.GetTextExtent("X").GetHeight();
    EXPECT_EQ(dialog.GetSize(), wxSize(20 * letter, 15 * letter));
    EXPECT_EQ(dialog.GetTitle(), "Material selection");

    // Constructed and never shown: an empty list of names is accepted, and the selection is empty
    // before any modal loop has run.
    MaterialSelectionDlg empty(host, {});
    EXPECT_TRUE(empty.m_selectedNames.empty());
}

// The tab in the main window, on the editors the window generated for its
// empty project, with spies in place of the window's callbacks.
class ElementsPanelTest : public ::testing::Test
{
protected:
    // The order matters: the resource folder first, then the window, then the tab's second init
    // with the spies, and only then the page, the view mode and updateGUIManager. The update
    // therefore already runs against the spies, and its queued events are drained before the test
    // starts.
    void SetUp() override
    {
        previousFolder = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
        frame = test::showNewWindow(shared.newWindow());
        tab = frame->getElementsPanel();
        ASSERT_TRUE(tab->getElementsGroupsBridge());
        TabPanelInitStruct record;
        record.mainFrame = frame;
        record.glCanvas = frame->getGLCanvas();
        record.project = shared.project;
        record.validatorGraph = shared.project->getValidatorGraph();
        record.unitsManager = shared.units;
        record.settings = shared.settings;
        // Unlike the three callbacks passed to init below, this one still leads to the real
        // window, so the editors are regenerated as in normal use.
        record.regenerateManagers = [this] { frame->generateProjectManagers(true, true); };
        tab->init(
            record, [this] { ++stops; },
            [this]() -> boost::shared_ptr<ci::ParameterMapAlgorithmValidator> { return simulator; },
            [this] { ++resultsModified; });
        // With this off, removing a group asks no question. Left on, a removal would open a modal
        // dialog that most of these tests have no answer for.
        tab->m_bVerbose = false;
        tab->GetParent()->Bind(SIMULATOR_EVT,
                               [this](SimulatorEvent& event)
                               {
                                   if (event.m_command == SimulatorEvent::RESIMULATION_CHECK)
                                       ++checks;
                               });
        frame->getMainNotebook()->SetSelection(
            static_cast<std::size_t>(frame->pagePosition(ID_ELEMENTS_PANEL)));
        frame->getGLCanvas()->setViewMode(ViewElementsGroups, false);
        tab->updateGUIManager();
        ci::test::processPendingEvents();
    }
    void TearDown() override
    {
        // The window goes first, while the resource folder is still the working directory, and the
        // previous folder is restored afterwards for the tests that follow.
        test::destroyWindow(frame);
        wxSetWorkingDirectory(previousFolder);
    }

    // Null when the tab has no current group, since casting an empty pointer gives an empty
    // pointer.
    boost::shared_ptr<ElementsGUIManager> editor() const
    {
        return boost::dynamic_pointer_cast<ElementsGUIManager>(tab->getCurrentElementsManager());
    }
    // Finds a control by its type and exact tool tip among the tab's direct children. A changed
    // tip text therefore fails here. The null result comes with a recorded failure, and callers
    // that keep the pointer should still assert it.
    template <class T> T* child(const char* toolTip) const
    {
        for (wxWindow* window : tab->GetChildren())
            if (auto* typed = dynamic_cast<T*>(window); typed && typed->GetToolTipText() == toolTip)
                return typed;
        ADD_FAILURE() << "no control " << toolTip;
        return nullptr;
    }
    // Asks the tab's update handler directly instead of waiting for wxWidgets to send the event in
    // idle time. The event starts out enabled, so false means the handler switched it off, while
    // true also results when the handler leaves the event alone.
    bool enabledByUpdateUI(wxWindow* button)
    {
        wxUpdateUIEvent event(button->GetId());
        event.SetEventObject(button);
        event.Enable(true);
        tab->OnSetSectionElementUpdateUI(event);
        return event.GetEnabled();
    }
    void click(wxWindow* button) { ci::test::pressButton(*button, false); }
    bool cursorIs(CursorType type) const
    {
        // IsSameAs compares the shared data of the two cursors, so two cursors that both failed to
        // load would count as equal. The IsOk test in front rules that out.
        return getCursor(type).IsOk() && frame->getGLCanvas()->GetCursor().IsSameAs(getCursor(type));
    }
    int groups() const { return shared.project->getValidatorGraph()->getNumElementsGroupValidators(0); }
    wxChoice* groupChoice() const
    {
        for (wxWindow* window : tab->GetChildren())
            if (auto* choice = dynamic_cast<wxChoice*>(window))
                return choice;
        return nullptr;
    }

    test::SharedObjects shared;
    MainFrame* frame = nullptr;
    ElementsPanel* tab = nullptr;
    wxString previousFolder;
    // Stays null in all tests of this fixture. The tab fetches it through the lambda at call time,
    // so a test could set it after SetUp.
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> simulator;
    // The counters run from init on, and SetUp itself may already have raised them. Tests that
    // look at `stops` therefore compare with a value taken just before the step.
    int stops = 0, resultsModified = 0, checks = 0;
};

TEST_F(ElementsPanelTest, AGroupWithoutElementsStartsTheCreateTool)
{
    const auto groupEditor = editor();
    ASSERT_TRUE(groupEditor);
    ASSERT_TRUE(groupEditor->getSectionElements().empty());
    // updateControls chooses the tool from the number of elements: none starts create, mode 11,
    // and one or more starts move, mode 13. It is called again after the element is added so that
    // the choice is made anew.
    tab->updateControls();
    auto* create = child<wxBitmapButton>("Create new section element");
    auto* remove = child<wxBitmapButton>("Remove section element");
    auto* move = child<wxBitmapButton>("Move section element");
    auto* modify = child<wxBitmapButton>("Modify section element");
    ASSERT_TRUE(create && remove && move && modify);
    EXPECT_TRUE(isButtonToggled(create));
    EXPECT_FALSE(isButtonToggled(move));
    EXPECT_EQ(groupEditor->getElementsOperationMode(), 11);
    EXPECT_TRUE(cursorIs(CURSOR_CREATE));
    for (wxWindow* button :
         {static_cast<wxWindow*>(remove), static_cast<wxWindow*>(move), static_cast<wxWindow*>(modify)})
        EXPECT_FALSE(enabledByUpdateUI(button));

    // With an element, the move tool and the three buttons.
    groupEditor->addSectionElement(Vec(0, 0), Vec(1, 0), 0.0, 0.2, 0.0, ParameterMap(), Vec(0, 0), Vec(0, 0));
    tab->updateControls();
    EXPECT_TRUE(isButtonToggled(move));
    EXPECT_FALSE(isButtonToggled(create));
    EXPECT_EQ(groupEditor->getElementsOperationMode(), 13);
    EXPECT_TRUE(cursorIs(CURSOR_MOVE));
    EXPECT_TRUE(enabledByUpdateUI(remove));

    // Removing the last element in remove mode reports mode 10 and stops the window.
    click(remove);
    EXPECT_TRUE(isButtonToggled(remove));
    EXPECT_EQ(groupEditor->getElementsOperationMode(), 12);
    // Taken after the click on the remove tool, so that only the stop caused by the removal itself
    // is counted.
    const int before = stops;
    // The element runs from (0, 0) to (1, 0), so x = 0.5 hits the middle of it. Press and release
    // are both sent, as a real click would do.
    groupEditor->OnMouseLeftDown(Vec3(0.5, 0, 0), 0.1);
    groupEditor->OnMouseLeftUp(Vec3(0.5, 0, 0), 0.1);
    EXPECT_TRUE(groupEditor->getSectionElements().empty());
    EXPECT_EQ(stops, before + 1);
}

TEST_F(ElementsPanelTest, WhereToolClicksGoAndWhatThePaletteStarts)
{
    int reaching = 0;
    // Bound at the frame, above the tab, so it sees only clicks the tab let through. Skip keeps
    // the window's own button handlers working.
    frame->Bind(wxEVT_BUTTON,
                [&reaching](wxCommandEvent& event)
                {
                    ++reaching;
                    event.Skip();
                });
    // "new" keeps its click, the other three pass it on.
    click(child<wxBitmapButton>("Create new section element"));
    EXPECT_EQ(reaching, 0);
    for (const char* tip : {"Remove section element", "Move section element", "Modify section element"})
        click(child<wxBitmapButton>(tip));
    EXPECT_EQ(reaching, 3);

    auto* palette = tab->getElementsGroupsPanel();
    // The palette starts the path and line modes of the same editor, 6, 8 and 9, which are
    // distinct from the 11 to 14 of the tab's own tools. All of these clicks go on to the window.
    const struct
    {
        Tool tool;
        int mode;
        CursorType cursor;
    } tools[] = {
        {Tool::moveLine, 6, CURSOR_MOVE},
        {Tool::createClosedPath, 8, CURSOR_CREATE},
        {Tool::removeClosedPath, 9, CURSOR_REMOVE},
    };
    for (const auto& c : tools)
    {
        wxBitmapButton* button = palette->toolButton(c.tool);
        ASSERT_NE(button, nullptr);
        reaching = 0;
        click(button);
        EXPECT_EQ(editor()->getCurrentOperationMode(), c.mode);
        EXPECT_TRUE(cursorIs(c.cursor));
        EXPECT_EQ(reaching, 1);
    }
    // Checked only if the palette offers the button. Keyboard has no cursor in the rules table and
    // must leave the running mode as it is, yet its click still reaches the window.
    if (wxBitmapButton* keyboard = palette->toolButton(Tool::keyboard))
    {
        const auto mode = editor()->getCurrentOperationMode();
        keyboard->Enable();
        reaching = 0;
        click(keyboard);
        EXPECT_EQ(editor()->getCurrentOperationMode(), mode);
        EXPECT_EQ(reaching, 1);
    }

    // The palette's node tools follow the editor; with another editor, or
    // none, they are off and a click starts nothing but still reaches the window.
    EXPECT_TRUE(palette->m_canModifyNodes);
    // Puts the editor into mode 13 first, so that a palette click wrongly starting mode 8 or 9 on
    // it would show in the checks below.
    editor()->startOperation(ElementsGUIManager::OperationMoveSectionElement);
    const BridgePtr bridge = tab->getElementsGroupsBridge();
    bridge->setGraphManager(frame->getLinesPanel()->getCurrentConstructionLinesManager());
    EXPECT_FALSE(palette->m_canModifyNodes);
    reaching = 0;
    click(palette->toolButton(Tool::createClosedPath));
    EXPECT_EQ(editor()->getCurrentOperationMode(), 13);
    EXPECT_EQ(reaching, 1);
    bridge->setGraphManager(nullptr);
    EXPECT_FALSE(palette->m_canModifyNodes || palette->m_canGroup || palette->m_canUngroup ||
                 palette->m_canModifyAxes);
    EXPECT_FALSE(bridge->canUndo());
    EXPECT_FALSE(bridge->canRedo());
    // With no editor behind the bridge, undo has to be a call without effect.
    bridge->undo();
    click(palette->toolButton(Tool::removeClosedPath));
    // The counter was last reset before the click made with the other editor, so the two clicks
    // add up to 2.
    EXPECT_EQ(reaching, 2);
    EXPECT_EQ(editor()->getCurrentOperationMode(), 13);
}

TEST_F(ElementsPanelTest, SectionElementDialogKeepsHiddenValues)
{
    ci::test::ModalDialogAnswers answers;
    const ParameterMap glaserNone{{"type", std::string("none")}};
    ParameterMap map{
        {"name", std::wstring(L"S1")}, {"psi", 0.25}, {"u", 1.5}, {"glaser_analysis", glaserNone}};
    // With both features off, psi, u and the Glaser settings are all hidden, which is the case
    // where the dialog's result must not be taken over unchecked.
    tab->enableFeature(FEATURE_ADVANCED, false);
    tab->enableFeature(FEATURE_GLASER, false);
    answers.answer(
        [](wxDialog& shown)
        {
            auto& dialog = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg&>(shown);
            EXPECT_EQ(dialog.GetTitle(), "Section Element");
            EXPECT_TRUE(hidden(dialog.getDescriptors(), "psi"));
            EXPECT_TRUE(hidden(dialog.getDescriptors(), "u"));
            EXPECT_TRUE(hidden(dialog.getDescriptors(), "glaser_analysis"));
            // Stands in for a dialog that alters or loses values the user never saw: psi is
            // changed, u is dropped and the Glaser type is replaced. Only the name is a visible
            // edit.
            ParameterMap changed = dialog.getParameters();
            changed["psi"] = 4.0;
            changed.erase("u");
            changed["glaser_analysis"] = ParameterMap{{"type", std::string("simulation")}};
            changed["name"] = std::wstring(L"renamed");
            dialog.setParameters(changed);
            return wxID_OK;
        });
    ASSERT_TRUE(tab->modifySectionElement(map, true));
    // The hidden values come from the map as it was before the dialog. The Glaser type stays
    // "none" although the element is new, because the feature is off.
    EXPECT_EQ(boost::any_cast<double>(map.at("psi")), 0.25);
    EXPECT_EQ(boost::any_cast<double>(map.at("u")), 1.5);
    EXPECT_EQ(
        boost::any_cast<std::string>(boost::any_cast<ParameterMap>(map.at("glaser_analysis")).at("type")),
        "none");
    EXPECT_EQ(boost::any_cast<std::wstring>(map.at("name")), L"renamed");

    // Glaser on: a new element is offered the monthly analysis, an existing one keeps its type.
    tab->enableFeature(FEATURE_GLASER, true);
    // Shared by both dialogs below and filled with the type found on opening, before any edit. The
    // second run has to overwrite "montly_13788" with "none" to pass.
    std::string offered;
    const auto inspect = [&offered](wxDialog& shown)
    {
        auto& dialog = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg&>(shown);
        EXPECT_FALSE(hidden(dialog.getDescriptors(), "glaser_analysis"));
        ci::get_param("type", boost::any_cast<ParameterMap>(dialog.getParameters().at("glaser_analysis")),
                      offered);
        return wxID_OK;
    };
    ParameterMap created{{"name", std::wstring(L"S2")}, {"glaser_analysis", glaserNone}};
    answers.answer(inspect);
    ASSERT_TRUE(tab->modifySectionElement(created, true));
    EXPECT_EQ(offered, "montly_13788");
    ParameterMap existing{{"name", std::wstring(L"S3")}, {"glaser_analysis", glaserNone}};
    answers.answer(inspect);
    ASSERT_TRUE(tab->modifySectionElement(existing, false));
    EXPECT_EQ(offered, "none");

    // Cancel: false, the map as it was.
    ParameterMap untouched{{"name", std::wstring(L"S4")}, {"psi", 0.5}};
    answers.answer(wxID_CANCEL);
    EXPECT_FALSE(tab->modifySectionElement(untouched, false));
    EXPECT_EQ(boost::any_cast<double>(untouched.at("psi")), 0.5);
    // No answer is left over, so the cancelled call really did open its dialog.
    EXPECT_EQ(answers.pending(), 0u);
}

TEST_F(ElementsPanelTest, GroupsAreListedAddedAndRemoved)
{
    ASSERT_EQ(groups(), 1);
    wxChoice* choice = groupChoice();
    ASSERT_NE(choice, nullptr);
    wxCommandEvent none;
    tab->OnAddElementsGroup(none);
    tab->OnAddElementsGroup(none);
    ASSERT_EQ(groups(), 3);
    // A new group becomes the current one: after two additions to the first group, that is index
    // 2.
    EXPECT_EQ(tab->m_iCurrentElementsGroup, 2);
    ASSERT_EQ(choice->GetCount(), 3u);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(choice->GetString(i), wxString::Format("Elements group %u", i + 1));
    EXPECT_EQ(choice->GetSelection(), 2);
    EXPECT_TRUE(editor());

    // Removing group 0 of three selects the last of the remaining two; removing group 2 of three selects 1.
    tab->m_iCurrentElementsGroup = 0;
    tab->OnRemoveElementsGroup(none);
    EXPECT_EQ(groups(), 2);
    EXPECT_EQ(tab->m_iCurrentElementsGroup, 1);
    // The added group is index 2 of three and current, so removing it steps back to 1. The earlier
    // removal of index 0 also ended at 1, but by going to the last group.
    tab->OnAddElementsGroup(none);
    tab->OnRemoveElementsGroup(none);
    EXPECT_EQ(tab->m_iCurrentElementsGroup, 1);
    EXPECT_EQ(choice->GetSelection(), 1);

    // The question, when the tab may ask: No keeps the group.
    {
        // The answers object lives only in this block, and the flag is reset at its end so that
        // the removals further down run without a question again.
        ci::test::ModalDialogAnswers answers;
        tab->m_bVerbose = true;
        answers.answer(wxID_NO);
        tab->OnRemoveElementsGroup(none);
        EXPECT_EQ(groups(), 2);
        ASSERT_EQ(answers.messages().size(), 1u);
        EXPECT_EQ(answers.messages()[0], "Do you really want to remove selected elements group?");
        tab->m_bVerbose = false;
    }

    // Choosing a group connects its editor.
    choice->SetSelection(0);
    // SetSelection on a wxChoice sends no event, so the handler is called by hand with an event
    // carrying the control's id.
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    const int stopsBefore = stops;
    tab->OnElementsGroupChoice(chosen);
    EXPECT_EQ(tab->m_iCurrentElementsGroup, 0);
    EXPECT_EQ(stops, stopsBefore + 1);

    // Without a group the tools are off and do nothing; the removed group's
    // editor no longer takes Undo.
    tab->OnRemoveElementsGroup(none);
    ASSERT_TRUE(editor());
    // Gives the editor something to undo. Without this step, the check after the removal would
    // hold even if the bridge were still connected to the old editor.
    editor()->addSectionElement(Vec(0, 0), Vec(1, 0), 0.0, 0.2, 0.0, ParameterMap(), Vec(0, 0), Vec(0, 0));
    ASSERT_TRUE(tab->getElementsGroupsBridge()->canUndo());
    tab->OnRemoveElementsGroup(none);
    EXPECT_FALSE(tab->getElementsGroupsBridge()->canUndo());
    EXPECT_EQ(groups(), 0);
    // -1 is the "no group" value of groupAfterRemoval for index 0 with nothing remaining.
    EXPECT_EQ(tab->m_iCurrentElementsGroup, -1);
    EXPECT_FALSE(tab->getCurrentElementsManager());
    EXPECT_FALSE(tab->getElementsGroupsPanel()->IsEnabled());
    EXPECT_FALSE(child<wxBitmapButton>("Create new section element")->IsEnabled());
    EXPECT_FALSE(child<wxButton>("Import closed paths from areas")->IsEnabled());
    // From here on each call runs without a current group and must return without effect, apart
    // from the check that modifiedSectionElement asks for. No dialog answers are set up, so the
    // import must not open its selection dialog either.
    click(child<wxBitmapButton>("Move section element"));
    tab->OnImportClosedPathFromAreas(none);
    tab->OnRemoveElementsGroup(none);
    tab->modifiedSectionElement(nullptr);
    EXPECT_FALSE(tab->nonZeroPsiAnd10077InsulationPanel());
    ci::test::processPendingEvents();
    // The event is queued, so it is counted only after the pending events have run. The single
    // count covers the whole test: adding, choosing and removing groups asked for no check.
    EXPECT_EQ(checks, 1);
}

TEST_F(ElementsPanelTest, AdvancedFeatureShowsThePaletteAtASection)
{
    // A lambda called on the spot finds the first combo box among the children. Its last return
    // needs the cast, because all returns must deduce the same pointer type.
    auto* sections = [this]
    {
        for (wxWindow* window : tab->GetChildren())
            if (auto* combo = dynamic_cast<TorviKastelworksWidgets::TorviComboBox*>(window))
                return combo;
        return static_cast<TorviKastelworksWidgets::TorviComboBox*>(nullptr);
    }();
    ASSERT_NE(sections, nullptr);
    auto* import = child<wxButton>("Import closed paths from areas");
    // The palette, the import button and the parameter panel have to switch together, so each
    // query compares all three and returns the common state.
    const auto shown = [&]
    {
        const bool palette = tab->getElementsGroupsPanel()->IsShown();
        EXPECT_EQ(import->IsShown(), palette);
        EXPECT_EQ(tab->getElementsGroupsParamsPanel()->IsShown(), palette);
        return palette;
    };
    // The 2D window's choice is empty.
    tab->enableFeature(FEATURE_ADVANCED, true);
    // An empty choice has selection -1 and count 0, which the rules table treats as being at the
    // last entry, so the controls stay hidden despite the feature.
    EXPECT_FALSE(shown());
    // As the 3D window fills it: its sections, the 3D model last.
    sections->Append("Section 1");
    sections->Append("Section 2");
    sections->Append("3D model");
    sections->SetSelection(1);
    // Selecting an entry from code does not notify the tab, so setting the feature again makes it
    // evaluate the controls for the new selection.
    tab->enableFeature(FEATURE_ADVANCED, true);
    EXPECT_TRUE(shown());
    sections->SetSelection(2);
    tab->enableFeature(FEATURE_ADVANCED, true);
    EXPECT_FALSE(shown());
    // Back on a section, where the controls would be shown, so that the switched-off feature is
    // the only reason left for hiding them.
    sections->SetSelection(0);
    tab->enableFeature(FEATURE_ADVANCED, false);
    EXPECT_FALSE(shown());
}

TEST_F(ElementsPanelTest, ImportCancelledOrEmptyChangesNothing)
{
    ci::test::ModalDialogAnswers answers;
    const auto groupEditor = editor();
    ASSERT_TRUE(groupEditor);
    // The depth of the undo stack serves as the mark: an import that changed nothing must not
    // leave an empty undo step behind either.
    const std::size_t steps = groupEditor->getUndoStack().getStack().size();
    wxCommandEvent none;
    answers.answer(wxID_CANCEL);
    tab->OnImportClosedPathFromAreas(none);
    // OK is pressed without selecting a row, so the import receives an empty list of materials and
    // has to treat it like a cancel.
    answers.answer(wxID_OK);
    tab->OnImportClosedPathFromAreas(none);
    EXPECT_EQ(answers.pending(), 0u);
    // Shows that the dialog opened both times. Otherwise the unchanged editor would prove nothing,
    // as an import that returned early would pass as well.
    ASSERT_EQ(answers.titles().size(), 2u);
    EXPECT_EQ(answers.titles()[0], "Material selection");
    EXPECT_EQ(groupEditor->getUndoStack().getStack().size(), steps);
    EXPECT_TRUE(groupEditor->getGraphCyclic()->getCycles().empty());
}

} // namespace
} // namespace elements_panel_test
