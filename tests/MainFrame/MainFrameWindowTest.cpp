// The main window built for real under Xvfb with its least tab pages, child
// windows and initializer: construction and destruction, accelerators, the
// viewport, the view settings, the indices, the lock, the enable table, the
// features, the update-UI rules and clearing the project.

#include "MainFrame.h"

#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "ElementsPanel.h"
#include "GLCanvas.h"
#include "GuiTestEnvironment.h"
#include "HeldStep.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "RichTextReportFrame.h"
#include "ScriptEditorMainFrame.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "SimulationTask.h"
#include "SimulationTimePanel.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "ValidatorGraphInst.h"
#include "ViewSettings.h"
#include "ViewsFrame.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviSlider/TorviSlider.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "Settings.h"
#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/ISO15099GlazingSystem.h"
#include "parameter/Parameters.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviISO15099GlazingSystem/TorviISO15099GlazingSystemFrame.h"

#include "algorithm_validator/AlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

#include <wx/textctrl.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Veltrin;

// The window with its protected parts reachable and its hooks recorded.
class RecordingWindow : public MainFrame
{
public:
    // The window gets the same project, settings, units and countries that `shared` holds, so a
    // test can change `shared.project` and watch the window follow. Construction alone does not
    // initialise it; showNewWindow() does that afterwards.
    explicit RecordingWindow(test::SharedObjects& shared)
        : MainFrame(nullptr, shared.project, shared.settings, shared.units, shared.countries,
                    VELTRIN_RESOURCE_DIR, wxEmptyString, shared.application)
    {
    }

    // A missing id starts at zero, and only the handlers overridden below count. Tests compare the
    // whole map, so a key press that fired a second command as well fails too.
    std::map<int, int> commands; // command id -> handler calls
    int backups = 0;
    // Counts title updates since the window was built. A test that wants the updates of one step
    // sets it back to 0 just before that step.
    int titleUpdates = 0;
    // The verbose flag as it stood at the latest title update. The clearing test also expects
    // exactly one update during the clear, so the value it reads belongs to that clear.
    bool verboseDuringClear = true;
    // Stays off while the window is built and initialised; a test turns it on right before the
    // clear that has to fail halfway.
    bool throwFromReportTags = false;

    wxAuiManager& manager() { return m_mgr; }
    wxPanel* statusPanel() const { return m_statusPanel; }
    wxPanel* leftPanel() const { return m_leftPanel; }
    wxAuiToolBar* toolBar() const { return m_auiToolBar; }
    wxMenuBar* menuBar() const { return m_menubar; }
    wxStaticText* statusText2() const { return m_statusText2; }
    // Returned by reference, so that a test can put its own frame in the window's slot and later
    // see whether the window itself emptied it.
    wxWindow*& glazingSystemFrame() { return m_glazingSystemFrame; }
    SimulationTimePanel* timePanel() const { return m_simulationTimePanel; }
    // Asks the update-UI handlers directly instead of waiting for idle time. The event starts as
    // enabled, so a false result can only come from a handler that turned the button off.
    bool stopButtonEnabledByUpdateUI()
    {
        wxUpdateUIEvent event(m_stopButton->GetId());
        event.SetEventObject(m_stopButton);
        event.Enable(true);
        m_stopButton->ProcessWindowEvent(event);
        return event.GetEnabled();
    }
    // Runs the timer's handler at once, without waiting for the interval. Whether
    // autoBackupTimer() follows immediately or later is the handler's decision, which the lock
    // test reads from `backups`.
    void fireBackupTimer()
    {
        wxTimerEvent event(*m_backupTimer);
        OnBackupTimer(event);
    }

protected:
    // Counts only; the base is not called, so no backup is made through this hook.
    void autoBackupTimer() override { ++backups; }
    // The flag is read before the base runs, and the base still sets the title, which the first
    // test checks.
    void updateProjectTitle(bool asTemplate) override
    {
        ++titleUpdates;
        verboseDuringClear = getVerbose();
        MainFrame::updateProjectTitle(asTemplate);
    }
    // The base is not called. This is the point at which clearProject() can be made to throw while
    // it is under way.
    void updateReportTags() override
    {
        if (throwFromReportTags)
            throw std::runtime_error("report tags");
    }
    // The command handlers count and stop there: without a call to the base, New and Open change
    // nothing and Exit leaves the window open for the next shortcut. The key is the id carried by
    // the event, so an item bound to the wrong handler still shows its own id.
    void OnNewMenuItem(wxCommandEvent& event) override { ++commands[event.GetId()]; }
    void OnOpenMenuItem(wxCommandEvent& event) override { ++commands[event.GetId()]; }
    void OnBatchScriptMenuItem(wxCommandEvent& event) override { ++commands[event.GetId()]; }
    void OnSaveMenuItem(wxCommandEvent& event) override { ++commands[event.GetId()]; }
    void OnSaveAsMenuItem(wxCommandEvent& event) override { ++commands[event.GetId()]; }
    void OnExitMenuItem(wxCommandEvent& event) override { ++commands[event.GetId()]; }
    // Records first, then lets the window handle the key as usual, so recording does not change
    // what the key does.
    void OnKeyDown(wxKeyEvent& event) override
    {
        keys.push_back(event.GetKeyCode());
        MainFrame::OnKeyDown(event);
    }

public:
    std::vector<int> keys; // the key downs that reached the window's own key handling
};

// Each test has a fresh set of shared objects and its own initialised, shown window. Changes to
// the project, the indices or the tabs therefore never carry over from one test to the next.
class MainFrameWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // init() runs after the constructor has finished, so its virtual calls reach the overrides
        // of RecordingWindow. Before that they would end in MainFrame.
        frame = test::showNewWindow(new RecordingWindow(shared));
    }

    void TearDown() override
    {
        // The window goes here, before the fixture's members, so the shared objects outlive it. A
        // test may have destroyed it already: the pointer is then null and only pending events are
        // handled.
        test::destroyWindow(frame);
    }

    // Looks the position up from the page's id, so callers do not depend on the page order.
    // SetSelection() sends the page events, so entering a page can start tasks; tests that need a
    // quiet window then call waitForTasksEnd() and handle the pending events.
    void select(int windowId)
    {
        frame->getMainNotebook()->SetSelection(static_cast<std::size_t>(frame->pagePosition(windowId)));
    }

    bool menuEnabled(int id) const { return frame->menuBar()->IsEnabled(id); }

    // Sends the query to the window itself, as wxWidgets would for a menu or tool item. The event
    // starts as not enabled, so the result is true only when a handler enables the command.
    bool updateUIEnabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        return event.GetEnabled();
    }

    // Holds the window's services and project for the whole test. The window keeps using them
    // until TearDown() destroys it.
    test::SharedObjects shared;
    // In place before SetUp() builds the window. Tests that end with an empty titles() expect that
    // no modal dialog came up on the way.
    ci::test::ModalDialogAnswers dialogs;
    RecordingWindow* frame = nullptr;
};

TEST_F(MainFrameWindowTest, BuiltWithItsPagesAndDestroyedWithChildWindowsOpen)
{
    wxAuiNotebook* notebook = frame->getMainNotebook();
    // An assertion that stops the test, because the loop below reads pages 0 to 4 and would use a
    // null page if there were fewer.
    ASSERT_EQ(notebook->GetPageCount(), 5u);
    const int ids[] = {ID_LINES_PANEL, ID_ELEMENTS_PANEL, ID_AREAS_PANEL, ID_BOUNDARY_PANEL,
                       ID_SIMULATION_PANEL};
    for (std::size_t page = 0; page < 5; ++page)
    {
        EXPECT_EQ(notebook->GetPage(page)->GetId(), ids[page]);
        // The notebook and the vector of tab panels must agree in order: the same index gives the
        // same window id in both.
        EXPECT_EQ(frame->getTabPanels()[page]->m_iWindowId, ids[page]);
    }
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_FALSE(frame->isLoading());
    EXPECT_EQ(frame->GetTitle(), wxT("Veltrin Suite"));
    // A start without a file still leaves a usable project: one section, nothing to save, and the
    // nodes for simulation and global parameters already present.
    EXPECT_EQ(frame->getProject()->getNumSections(), 1);
    EXPECT_FALSE(frame->getProject()->isDirty());
    EXPECT_TRUE(frame->getCurrentSimulatorValidator());
    EXPECT_TRUE(frame->getCurrentGlobalParametersValidator());

    // Selected before the child windows are shown, because leaving the Simulation tab hides the
    // label tool and the views windows.
    select(ID_SIMULATION_PANEL);
    frame->getLabelToolFrame()->Show();
    frame->getViewsFrame()->Show();
    frame->getReportFrame()->Show();
    ci::test::processPendingEvents();
    // Destroyed here instead of in TearDown(), so that the check below also covers dialogs raised
    // while the window closes with its children open.
    test::destroyWindow(frame);
    EXPECT_TRUE(dialogs.titles().empty());
}

// Each row is checked twice: the accelerator stored in the menu item, then a real key press that
// has to arrive as that command. A shortcut that is only displayed, or only works, fails one of
// the two.
TEST_F(MainFrameWindowTest, AcceleratorsReachTheirCommands)
{
    const struct
    {
        int id;
        char key;
        int modifiers;
    } rows[] = {
        {ID_NEW_PROJECT, 'N', wxMOD_CONTROL},
        {ID_OPEN_PROJECT, 'O', wxMOD_CONTROL},
        {ID_BATCH_SCRIPT, 'O', wxMOD_CONTROL | wxMOD_SHIFT},
        {ID_SAVE_PROJECT, 'S', wxMOD_CONTROL},
        {ID_SAVE_PROJECT_AS, 'S', wxMOD_CONTROL | wxMOD_SHIFT},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.id);
        wxMenuItem* item = frame->menuBar()->FindItem(row.id);
        ASSERT_TRUE(item);
        // GetAccel() returns a newly allocated entry that belongs to the caller, and null when the
        // item has no shortcut.
        const std::unique_ptr<wxAcceleratorEntry> accelerator(item->GetAccel());
        ASSERT_TRUE(accelerator);
        EXPECT_EQ(accelerator->GetKeyCode(), row.key);
        // Key presses use wxMOD_ flags and accelerators use wxACCEL_ flags, so the row's value is
        // translated. The table has just two combinations: Ctrl alone, and otherwise Ctrl with
        // Shift.
        EXPECT_EQ(accelerator->GetFlags(),
                  row.modifiers == wxMOD_CONTROL ? wxACCEL_CTRL : wxACCEL_CTRL | wxACCEL_SHIFT);
        // Without this, the counts of earlier rows would stay in the map and the comparison with a
        // single entry would fail from the second row on.
        frame->commands.clear();
        ci::test::pressLetter(*frame, row.key, row.modifiers);
        ci::test::processPendingEvents();
        // Two commands share the letter O and two share S. For Ctrl+Shift+O the map must hold
        // ID_BATCH_SCRIPT once and no ID_OPEN_PROJECT, so a lost Shift is noticed.
        EXPECT_EQ(frame->commands, (std::map<int, int>{{row.id, 1}}));
    }
}

// The menu shortcuts that must act whatever has the focus: the command each one sends.
struct ShortcutRow
{
    // The id expected in `commands` after the key press, and the only one allowed there.
    int id;
    char key;
    int modifiers;
};
// Used by both focus tests below. Exit can be in the list because RecordingWindow only counts it.
const ShortcutRow menuShortcuts[] = {
    {wxID_EXIT, 'Q', wxMOD_CONTROL},       {ID_NEW_PROJECT, 'N', wxMOD_CONTROL},
    {ID_OPEN_PROJECT, 'O', wxMOD_CONTROL}, {ID_BATCH_SCRIPT, 'O', wxMOD_CONTROL | wxMOD_SHIFT},
    {ID_SAVE_PROJECT, 'S', wxMOD_CONTROL}, {ID_SAVE_PROJECT_AS, 'S', wxMOD_CONTROL | wxMOD_SHIFT},
};

// The window's shortcuts act whatever has the focus, the drawing included, after the right click
// and the Escape a user gives it: the canvas keeps only the plain letters as its camera keys.
TEST_F(MainFrameWindowTest, AcceleratorsActFromTheDrawing)
{
    GLCanvas& canvas = *frame->getGLCanvas();
    // The middle of the client area, so the click lies inside the canvas whatever size the layout
    // gave it.
    const wxPoint inside(canvas.GetClientSize().x / 2, canvas.GetClientSize().y / 2);
    for (const wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP})
    {
        // The click is handed to the canvas's handler without moving a pointer. The button state
        // is set for the press and clear for the release, as in real mouse events.
        wxMouseEvent click(type);
        click.SetPosition(inside);
        click.m_rightDown = type == wxEVT_RIGHT_DOWN;
        click.SetEventObject(&canvas);
        canvas.GetEventHandler()->ProcessEvent(click);
    }
    ci::test::pressEscape(*frame);
    ci::test::processPendingEvents();
    // The loops below set the focus themselves, so this is the one place that shows the click
    // alone gives it to the canvas and that Escape does not take it away.
    ASSERT_EQ(wxWindow::FindFocus(), &canvas) << "the right click gave the drawing the focus";

    for (const auto& row : menuShortcuts)
    {
        SCOPED_TRACE(std::string(1, row.key) + " with modifiers " + std::to_string(row.modifiers));
        // Set again for each row, so that a row does not depend on where the previous shortcut
        // left the focus.
        canvas.SetFocus();
        frame->commands.clear();
        ci::test::pressLetter(*frame, row.key, row.modifiers);
        ci::test::processPendingEvents();
        EXPECT_EQ(frame->commands, (std::map<int, int>{{row.id, 1}}));
    }
    // Ctrl+W and Ctrl+A have no menu item: from the drawing they go on to the window's own key
    // handling, as every key the drawing does not use, and hold no camera key.
    for (const char letter : {'W', 'A'})
    {
        SCOPED_TRACE(std::string("Ctrl+") + letter);
        canvas.SetFocus();
        // Both records are emptied, because this loop checks two things: the key arrives at the
        // window, and it sends no command.
        frame->keys.clear();
        frame->commands.clear();
        ci::test::pressLetter(*frame, letter, wxMOD_CONTROL);
        ci::test::processPendingEvents();
        // Exactly one key down may arrive, with the letter's code: 87 for W, 65 for A. An empty
        // list would mean that the canvas kept the key, a longer one that it was delivered more
        // than once.
        EXPECT_EQ(frame->keys, std::vector<int>{letter});
        EXPECT_TRUE(frame->commands.empty());
    }
}

// The same shortcuts from a list of a tab page and from a text field: the controls keep their
// own keys, never the window's.
TEST_F(MainFrameWindowTest, AcceleratorsActFromTheControlsOfThePages)
{
    for (const int page : {ID_BOUNDARY_PANEL, ID_AREAS_PANEL})
    {
        // The page has to be on screen first: the search below takes only controls that are shown,
        // and a hidden control cannot hold the focus.
        select(page);
        ci::test::processPendingEvents();
        wxWindow* shown = frame->getMainNotebook()->GetCurrentPage();
        // Takes the first visible list box in depth-first order, or null when the page shows none.
        wxListBox* list = test::findIn<wxListBox>(shown, [](wxListBox& l) { return l.IsShownOnScreen(); });
        wxTextCtrl* field =
            test::findIn<wxTextCtrl>(shown, [](wxTextCtrl& t) { return t.IsShownOnScreen() && t.IsEditable(); });
        // A page may lack one kind of control, but not both. Otherwise the loop below would skip
        // everything and the page would pass untested.
        EXPECT_TRUE(list != nullptr || field != nullptr) << "page " << page;
        for (wxWindow* focus : {static_cast<wxWindow*>(list), static_cast<wxWindow*>(field)})
        {
            if (focus == nullptr)
                continue;
            // Names the control's class and the page, since up to four controls run through the
            // same rows.
            SCOPED_TRACE(wxString(focus->GetClassInfo()->GetClassName()).ToStdString() + " on page " +
                         std::to_string(page));
            for (const auto& row : menuShortcuts)
            {
                SCOPED_TRACE(std::string(1, row.key) + " with modifiers " + std::to_string(row.modifiers));
                // The focus is renewed for each shortcut, as the command before it may have moved
                // it.
                focus->SetFocus();
                frame->commands.clear();
                ci::test::pressLetter(*frame, row.key, row.modifiers);
                ci::test::processPendingEvents();
                EXPECT_EQ(frame->commands, (std::map<int, int>{{row.id, 1}}));
            }
        }
    }
}

TEST_F(MainFrameWindowTest, ViewportMaximiseAndRestore)
{
    wxAuiManager& manager = frame->manager();
    // The perspective string describes the layout of all managed panes, so comparing two strings
    // shows whether any pane changed.
    const wxString normal = manager.SavePerspective();
    EXPECT_FALSE(frame->isViewportExpanded());
    frame->expandViewport(false); // not maximised: nothing changes
    EXPECT_EQ(manager.SavePerspective(), normal);

    frame->expandViewport(true);
    EXPECT_TRUE(frame->isViewportExpanded());
    const wxString maximised = manager.SavePerspective();
    // Expanding twice must change nothing. If the second call remembered the maximised layout as
    // the one to return to, the restore below could not bring the left panel back.
    frame->expandViewport(true);
    EXPECT_EQ(manager.SavePerspective(), maximised);

    EXPECT_FALSE(frame->leftPanel()->IsShown());

    frame->expandViewport(false);
    EXPECT_FALSE(frame->isViewportExpanded());
    // Checks the manager's record of the pane, and further down the panel's own visibility. The
    // two are separate states and both have to come back.
    const wxAuiPaneInfo& restored = manager.GetPane(frame->leftPanel());
    EXPECT_TRUE(restored.IsShown());
    EXPECT_EQ(restored.dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_FALSE(restored.HasCaption());
    EXPECT_TRUE(frame->leftPanel()->IsShown());
}

TEST_F(MainFrameWindowTest, ASavedViewRestoresTheMaximisedStateAndTheScrollPosition)
{
    // The view is saved in one state, the window is then moved to the opposite state, and applying
    // the saved view has to restore both values.
    select(ID_SIMULATION_PANEL);
    wxScrolledWindow* column = nullptr;
    // Looks only at the panel's direct children and keeps the last scrolled window among them.
    for (wxWindow* child : frame->getSimulationPanel()->GetChildren())
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(child))
            column = scrolled;
    ASSERT_TRUE(column);
    // One vertical scroll step is 10 pixels; a horizontal rate of 0 turns sideways scrolling off.
    column->SetScrollRate(0, 10);
    // Results taller than the column: its extent is its content's.
    frame->getSimulationPanel()->getResultsParamsPanel()->SetMinSize(wxSize(-1, 10000));
    // The new minimum height takes effect only with a layout. At 10 pixels a step, 10000 pixels of
    // content give about 1000 steps, so position 7 is well within range and is not cut back.
    frame->getSimulationPanel()->Layout();
    ci::test::processPendingEvents();
    frame->getSimulationPanel()->setScrolledStartY(7.0f);
    frame->expandViewport(true);

    // Filled from the window while it is maximised and scrolled. The changes to the window below
    // do not touch it.
    ViewSettings saved;
    frame->initViewSettings(saved);
    EXPECT_TRUE(saved.m_bViewportExpanded);
    EXPECT_FLOAT_EQ(saved.m_fLeftPanelScroll, 7.0f);

    // Both values are moved away first. Otherwise the final checks would pass even if
    // applyViewSettings() did nothing.
    frame->expandViewport(false);
    frame->getSimulationPanel()->setScrolledStartY(0.0f);
    frame->applyViewSettings(saved);
    EXPECT_TRUE(frame->isViewportExpanded());
    EXPECT_FLOAT_EQ(frame->getSimulationPanel()->getScrolledStartY(), 7.0f);
}

TEST_F(MainFrameWindowTest, LayoutVerboseAndIndices)
{
    frame->SetSize(wxSize(1100, 700));
    frame->Layout();
    // Compared with the window's actual width rather than with 1100, because a window manager may
    // grant another size.
    EXPECT_EQ(frame->statusPanel()->GetMinSize().GetWidth(), frame->GetSize().GetWidth());
    EXPECT_EQ(frame->toolBar()->GetMinSize().GetWidth(), frame->GetSize().GetWidth());

    frame->setVerbose(false);
    for (TabPanel* tab : frame->getTabPanels())
        EXPECT_FALSE(tab->m_bVerbose) << tab->m_iWindowId;
    frame->setVerbose(true);
    for (TabPanel* tab : frame->getTabPanels())
        EXPECT_TRUE(tab->m_bVerbose) << tab->m_iWindowId;

    // The index goes to the Areas tab and to the three others that depend on an areas set. The
    // Lines tab does not use it and keeps 0.
    frame->setCurrentAreas(3);
    EXPECT_EQ(frame->getAreasPanel()->m_iCurrentAreas, 3);
    EXPECT_EQ(frame->getElementsPanel()->m_iCurrentAreas, 3);
    EXPECT_EQ(frame->getBoundaryPanel()->m_iCurrentAreas, 3);
    EXPECT_EQ(frame->getSimulationPanel()->m_iCurrentAreas, 3);
    EXPECT_EQ(frame->getLinesPanel()->m_iCurrentAreas, 0);
    EXPECT_EQ(frame->getCurrentAreas(), 3);

    // One index below the range and one far beyond it: the getters have to answer with null
    // instead of reading outside their lists.
    for (const int index : {-1, 99})
    {
        frame->setCurrentBoundary(index);
        EXPECT_FALSE(frame->getCurrentLabelManager()) << index;
        EXPECT_FALSE(frame->getCurrentBoundaryManager()) << index;
    }
    // Shown without the page events: entering Simulation would run its stages.
    frame->getMainNotebook()->ChangeSelection(
        static_cast<std::size_t>(frame->pagePosition(ID_SIMULATION_PANEL)));
    // The checks below are meant for the Simulation tab, so the test stops if the silent page
    // change did not happen.
    ASSERT_EQ(frame->getMainNotebook()->GetSelection(), frame->pagePosition(ID_SIMULATION_PANEL));
    EXPECT_FALSE(frame->getCurrentBridge());
    // Starts with a recognisable entry, which shows that a false result leaves the caller's path
    // as it was. The boundary index is still 99 from the loop above.
    BindPath path{"untouched"};
    EXPECT_FALSE(frame->getGlaserBindPath(path));
    EXPECT_EQ(path, BindPath{"untouched"});
}

TEST_F(MainFrameWindowTest, TheEnableTableComparesNotebookPositions)
{
    // The 3D window's structure tab sits at position 3, between Areas and Boundary.
    auto* structure = new wxPanel(frame->getMainNotebook(), ID_3D_STRUCTURE_PANEL);
    // The inserted page moves Boundary from position 3 to 4 and Simulation from 4 to 5, and the
    // rows below count in these shifted positions. The notebook owns the page and destroys it.
    frame->getMainNotebook()->InsertPage(3, structure, wxEmptyString);
    struct Row
    {
        int position;
        // The menu items expected to be enabled at that position. `transform` stands for two of
        // them, Transform and Simplify.
        bool transform, usedMaterials, glazing, usedBoundaries, labelTool;
    };
    // Position 2, the Areas tab, has used materials and glazing on and the rest off. The 3D tool
    // is not a column because it follows from the position: off at 0 and 1, on from 2.
    const Row rows[] = {
        {0, true, false, false, false, false}, {1, false, false, false, false, false},
        {2, false, true, true, false, false},  {3, false, true, false, false, false},
        {4, false, true, false, true, false},  {5, false, true, false, true, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.position);
        frame->getMainNotebook()->SetSelection(static_cast<std::size_t>(row.position));
        // Called after the selection, since the result depends on the page that is selected at
        // that moment.
        frame->enableToolsAndMenus(-1);
        EXPECT_EQ(menuEnabled(ID_TRANSFORM), row.transform);
        EXPECT_EQ(menuEnabled(ID_SIMPLIFY), row.transform);
        EXPECT_EQ(menuEnabled(ID_VIEW_USED_MATERIALS), row.usedMaterials);
        EXPECT_EQ(menuEnabled(ID_VIEW_GLAZING_SYSTEM), row.glazing);
        EXPECT_EQ(menuEnabled(ID_VIEW_USED_BOUNDARIES), row.usedBoundaries);
        EXPECT_EQ(menuEnabled(ID_VIEW_LABEL_TOOL), row.labelTool);
        EXPECT_EQ(frame->toolBar()->GetToolEnabled(ID_3D_VIEW), row.position >= 2);
        // Being available and being switched on are separate: moving between pages may enable the
        // 3D tool, but must not press it.
        EXPECT_FALSE(frame->toolBar()->GetToolToggled(ID_3D_VIEW));
        // No simulation has run: no result tool.
        EXPECT_FALSE(frame->toolBar()->GetToolEnabled(ID_SHOW_GLASER_RESULT));
        EXPECT_FALSE(frame->toolBar()->GetToolEnabled(ID_SHOW_FLOW_AREAS));
    }

    // Leaving the Simulation tab closes (hides) the label tool and views windows.
    frame->getLabelToolFrame()->Show();
    frame->getViewsFrame()->Show();
    // The loop ended on position 5, the Simulation tab, so this selection is the step that leaves
    // it.
    frame->getMainNotebook()->SetSelection(0);
    frame->enableToolsAndMenus(-1);
    EXPECT_FALSE(frame->getLabelToolFrame()->IsShown());
    EXPECT_FALSE(frame->getViewsFrame()->IsShown());
}

TEST_F(MainFrameWindowTest, TheLockCoversTheWindowAndHoldsForScripts)
{
    // Every listed part has to be off. `locked` and `unlocked` are separate tests and not
    // opposites, so a window that is only partly locked fails both.
    const auto locked = [this]
    {
        return !frame->getMainNotebook()->IsEnabled() && !frame->toolBar()->IsEnabled() &&
               !frame->getGLCanvas()->IsEnabled() && !frame->getLabelToolFrame()->IsEnabled() &&
               !frame->getViewsFrame()->IsEnabled() && !frame->getReportFrame()->IsEnabled() &&
               !frame->menuBar()->IsEnabledTop(0) && !frame->isCanvasDrawing();
    };
    const auto unlocked = [this]
    {
        return frame->getMainNotebook()->IsEnabled() && frame->toolBar()->IsEnabled() &&
               frame->getGLCanvas()->IsEnabled() && frame->getLabelToolFrame()->IsEnabled() &&
               frame->menuBar()->IsEnabledTop(0) && frame->isCanvasDrawing();
    };
    // The strip's slider and field; its labels keep their texts while locked.
    frame->timePanel()->getSlider()->Enable(true);
    // Slider and field are switched on first, so that finding them off after the lock is the
    // lock's doing.
    frame->timePanel()->getTimeField()->Enable(true);

    // In this test 2 locks the window and 1 unlocks it again, as long as no script holds the lock.
    frame->enableForTask(2);
    EXPECT_TRUE(locked());
    EXPECT_FALSE(frame->timePanel()->getSlider()->IsEnabled());
    EXPECT_FALSE(frame->timePanel()->getTimeField()->IsEditable()); // the field disables as read-only
    frame->enableForTask(1);
    EXPECT_TRUE(unlocked());

    frame->menuBar()->Enable(ID_TRANSFORM, false); // the table puts it back on the Lines tab
    // After 6 a script holds the lock, and a following 1 no longer unlocks the window. Only the 5
    // further down ends the hold, and it unlocks at the same time.
    frame->enableForTask(6);
    EXPECT_TRUE(frame->hasScriptHold());
    frame->fireBackupTimer(); // locked: the backup waits
    EXPECT_EQ(frame->backups, 0);
    frame->enableForTask(1);
    EXPECT_TRUE(!frame->getMainNotebook()->IsEnabled() && !frame->menuBar()->IsEnabledTop(0));
    frame->enableToolsAndMenus(-1); // nothing while held
    // The Lines tab is selected, where the table would enable Transform. That it stays off shows
    // the call did nothing during the hold.
    EXPECT_FALSE(menuEnabled(ID_TRANSFORM));
    frame->enableForTask(2);
    frame->enableForTask(5);
    EXPECT_FALSE(frame->hasScriptHold());
    EXPECT_TRUE(unlocked());
    EXPECT_TRUE(menuEnabled(ID_TRANSFORM));
    // The backup that came due during the lock runs once when the window is unlocked, so the count
    // goes from 0 to 1.
    EXPECT_EQ(frame->backups, 1);
    frame->enableForTask(2);
    frame->enableForTask(1);
    // Another lock and unlock leaves the count at 1: the postponed backup was used up and does not
    // repeat.
    EXPECT_EQ(frame->backups, 1);

    frame->fireBackupTimer(); // unlocked: at once
    EXPECT_EQ(frame->backups, 2);
}

TEST_F(MainFrameWindowTest, TheLockEndsAMouseCaptureThatItsDisabledWindowCouldNotEnd)
{
    // The notebook's tab strip captures the mouse on a press and frees it on
    // the release, which a locked strip never receives.
    wxWindow* tabs = nullptr;
    // The tab strip is a child that the notebook creates for itself, so it is found by its class.
    for (wxWindow* child : frame->getMainNotebook()->GetChildren())
        if (child->IsKindOf(wxCLASSINFO(wxAuiTabCtrl)))
            tabs = child;
    ASSERT_NE(tabs, nullptr);
    tabs->CaptureMouse();
    ASSERT_EQ(wxWindow::GetCapture(), tabs);
    frame->enableForTask(2);
    // The lock has to give the capture back by itself, as the disabled strip gets no release event
    // to do it.
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    frame->enableForTask(1);
    // The next press captures again instead of finding the old capture.
    tabs->CaptureMouse();
    EXPECT_EQ(wxWindow::GetCapture(), tabs);
    // The test ends the capture it started. wxWidgets expects a window to give up the mouse before
    // it is destroyed.
    tabs->ReleaseMouse();
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(MainFrameWindowTest, ARealTaskLocksTheWindowUntilItsEndIsHandled)
{
    // The step is held until `released` is set, so the task cannot end before the checks of the
    // locked state are done.
    const auto step = boost::make_shared<test::HeldStep>();
    frame->getTaskManager()->startTask(step, CONSTRUCTION_LINES_TASK_ID, L"Working", 0);
    // No events have been handled since the start, so the lock has to be set within startTask()
    // itself.
    EXPECT_FALSE(frame->getMainNotebook()->IsEnabled());
    EXPECT_FALSE(frame->isCanvasDrawing());
    EXPECT_FALSE(frame->getGLCanvas()->isDrawingEnabled());
    // The stop button is the exception to the lock: it has to stay usable while a task runs.
    EXPECT_TRUE(frame->stopButtonEnabledByUpdateUI());
    select(ID_LINES_PANEL);
    EXPECT_FALSE(updateUIEnabled(ID_UNDO));
    step->released = true;
    // This waits for the task, but the window is unlocked only when the end is handled as an
    // event, hence the loop below. The loop stops after 20 rounds, so a missing unlock fails the
    // test instead of hanging it.
    frame->waitForTasksEnd();
    for (int i = 0; i < 20 && !frame->getMainNotebook()->IsEnabled(); ++i)
        ci::test::processPendingEvents();
    EXPECT_TRUE(frame->getMainNotebook()->IsEnabled());
    EXPECT_TRUE(frame->isCanvasDrawing());
    EXPECT_TRUE(frame->getGLCanvas()->isDrawingEnabled());
    EXPECT_FALSE(frame->stopButtonEnabledByUpdateUI());
}

TEST_F(MainFrameWindowTest, ScriptsPrintIntoTheScriptEditor)
{
    ASSERT_FALSE(shared.project->getTasks().empty());
    // The target is fetched on the main thread; only its sink is called from the other one.
    const ScriptOutputTarget target = shared.project->getTasks().front()->getOutputTarget();
    EXPECT_EQ(target.mainWindow, frame);
    ASSERT_TRUE(target.sink);
    // The sink is called from a second thread, as a running script would do. The join comes before
    // the events are handled, so the text has been handed over by then and `target` outlives the
    // thread.
    std::thread(
        [&target]
        {
            // The literal is split because C is a hexadecimal digit: written together, the escape
            // before it would take the C in as well.
            target.sink("T = 20 \xc2\xb0"
                        "C\n");
        })
        .join();
    ci::test::processPendingEvents();
    EXPECT_EQ(frame->scriptEditor()->m_outputTextCtrl->GetValue(), wxString::FromUTF8("T = 20 \xc2\xb0"
                                                                                      "C\n"));
}

TEST_F(MainFrameWindowTest, TheSimulationPageStopsChildFocusEvents)
{
    int reachedWindow = 0;
    // Child focus events travel up through the parents, so this counts those that no page stopped.
    // Skip() leaves the window's own handling in place.
    frame->Bind(wxEVT_CHILD_FOCUS,
                [&reachedWindow](wxChildFocusEvent& event)
                {
                    ++reachedWindow;
                    event.Skip();
                });
    for (wxWindow* page : {static_cast<wxWindow*>(frame->getSimulationPanel()),
                           static_cast<wxWindow*>(frame->getAreasPanel())})
    {
        wxWindow* child = page->GetChildren().GetFirst()->GetData();
        wxChildFocusEvent event(child);
        // The event is sent to the page, the child's parent, so the page's handlers see it first
        // and decide whether it goes on to the window.
        child->GetParent()->ProcessWindowEvent(event);
    }
    EXPECT_EQ(reachedWindow, 1); // only the Areas page's event went on
}

TEST_F(MainFrameWindowTest, UpdateUIOfStopUndoRedoAndDeselect)
{
    // No task runs: the stop button is off.
    EXPECT_FALSE(frame->stopButtonEnabledByUpdateUI());
    // Undo, redo and deselect are asked on the Simulation tab first, then undo and deselect on the
    // Lines tab, where the fresh project has nothing to undo or deselect.
    select(ID_SIMULATION_PANEL);
    EXPECT_FALSE(updateUIEnabled(ID_UNDO));
    EXPECT_FALSE(updateUIEnabled(ID_REDO));
    EXPECT_FALSE(updateUIEnabled(ID_DESELECT_VIEW));
    select(ID_LINES_PANEL);
    EXPECT_FALSE(updateUIEnabled(ID_UNDO));
    EXPECT_FALSE(updateUIEnabled(ID_DESELECT_VIEW));
}

TEST_F(MainFrameWindowTest, FeaturesReachEveryTabAndLoadFromTheProject)
{
    // The two features behave differently: Glaser switched on in one tab is on in all five, while
    // dynamic stays with the tab that set it.
    AreasPanel& areas = *frame->getAreasPanel();
    areas.enableFeature(FEATURE_GLASER, true);
    for (TabPanel* tab : frame->getTabPanels())
        EXPECT_TRUE(tab->isFeatureEnabled(FEATURE_GLASER)) << tab->m_iWindowId;
    areas.enableFeature(FEATURE_DYNAMIC, true);
    for (TabPanel* tab : frame->getTabPanels())
        EXPECT_EQ(tab->isFeatureEnabled(FEATURE_DYNAMIC), tab == &areas) << tab->m_iWindowId;

    // The states stored in the project load per tab (the clear at start-up
    // stored every feature off).
    shared.project->enableFeature(ID_BOUNDARY_PANEL, FEATURE_MOULD, true);
    shared.project->enableFeature(ID_LINES_PANEL, FEATURE_ADVANCED, true);
    shared.project->enableFeature(ID_AREAS_PANEL, FEATURE_DYNAMIC, false);
    shared.project->enableFeature(ID_SIMULATION_PANEL, FEATURE_DYNAMIC, true);
    frame->getBoundaryPanel()->enableFeature(FEATURE_ADVANCED, true); // not stored as such below
    shared.project->enableFeature(ID_BOUNDARY_PANEL, FEATURE_ADVANCED, false);
    // Loading has to switch off as well as on. Dynamic was on in Areas and must move to
    // Simulation, and the advanced flag set directly in Boundary must give way to the stored
    // false. Each of these features ends up on in exactly one tab.
    frame->enableFeatures();
    for (TabPanel* tab : frame->getTabPanels())
    {
        SCOPED_TRACE(tab->m_iWindowId);
        EXPECT_TRUE(tab->isFeatureEnabled(FEATURE_GLASER));
        EXPECT_EQ(tab->isFeatureEnabled(FEATURE_MOULD), tab->m_iWindowId == ID_BOUNDARY_PANEL);
        EXPECT_EQ(tab->isFeatureEnabled(FEATURE_ADVANCED), tab->m_iWindowId == ID_LINES_PANEL);
        EXPECT_EQ(tab->isFeatureEnabled(FEATURE_DYNAMIC), tab->m_iWindowId == ID_SIMULATION_PANEL);
    }
}

// View > "ISO 15099 glazing system" makes the window once, from the current
// areas set's stored system and the database setting, and shows it again
// after; a cleared project gets a new window with the default system.
TEST_F(MainFrameWindowTest, TheGlazingWindowStartsFromTheAreasSetsStoredSystem)
{
    using Glazing = TorviKastelworksWidgets::TorviISO15099GlazingSystemFrame;
    auto stored = boost::make_shared<ci::heat_conduction_2d::ISO15099GlazingSystem>();
    // Five thicknesses give five rows in the window's grid. The default system has three, so the
    // row count tells which system the window started from.
    stored->thickness = {0.004, 0.016, 0.004, 0.016, 0.004};
    const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        shared.project->getValidatorGraph()->getAreasValidator(0, 0));
    ASSERT_TRUE(node && node->getGraph());
    // Stored before the menu command is used for the first time, because the window reads the
    // system and the database path when it is made.
    node->getGraph()->getParameterMap()["iso_15099_glazing_system"] = stored;
    (*ci::pparam("gui", shared.settings->m_parameters))["iso_15099_glazing_database"] =
        std::wstring(L"/data/windows.mdb");

    // Entering the tab can start tasks, and a running task locks the window. Waiting and handling
    // the events makes sure the menu item is available.
    select(ID_AREAS_PANEL);
    frame->waitForTasksEnd();
    ci::test::processPendingEvents();
    ASSERT_TRUE(menuEnabled(ID_VIEW_GLAZING_SYSTEM));
    // Sends the command as the menu would and handles the events that follow. It is used three
    // times: to make the window, to show it again and to make a new one.
    const auto choose = [&]
    {
        wxCommandEvent command(wxEVT_MENU, ID_VIEW_GLAZING_SYSTEM);
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
        ci::test::processPendingEvents();
    };
    choose();
    auto* window = dynamic_cast<Glazing*>(frame->glazingSystemFrame());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetParent(), frame);
    EXPECT_EQ(window->getInputGrid()->GetNumberRows(), 5);
    EXPECT_EQ(window->getDatabasePath(), L"/data/windows.mdb");
    // The window edits a copy.
    EXPECT_NE(window->getGlazingSystem(), stored);
    // A different object with equal contents: edits in the window cannot reach the stored system
    // through the shared pointer.
    EXPECT_EQ(window->getGlazingSystem()->thickness, stored->thickness);

    // "Click to fill" on a pane: the Areas tab's material.
    wxGrid& grid = *window->getInputGrid();
    // A click made by hand on row 2, which is the third layer with thickness 0.004, in the fill
    // column.
    wxGridEvent fill(grid.GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &grid, 2, window->getFillColumn());
    grid.ProcessWindowEvent(fill);
    ci::test::processPendingEvents();
    EXPECT_EQ(frame->getAreasPanel()->getConstructionMaterialsPanel()->getMaterial(false).m_strName, L"Glass");

    window->Close();
    ci::test::processPendingEvents();
    choose();
    // The same pointer as before: closing only hid the window, and the command showed it again
    // instead of making a second one.
    EXPECT_EQ(frame->glazingSystemFrame(), window);
    EXPECT_TRUE(window->IsShown());

    frame->clearProject(true);
    ci::test::processPendingEvents();
    // The clear also empties the window's slot, which is why the next command makes a new glazing
    // window.
    EXPECT_FALSE(frame->glazingSystemFrame());
    select(ID_AREAS_PANEL);
    frame->waitForTasksEnd();
    ci::test::processPendingEvents();
    choose();
    auto* fresh = dynamic_cast<Glazing*>(frame->glazingSystemFrame());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getInputGrid()->GetNumberRows(), 3);
}

TEST_F(MainFrameWindowTest, ClearingEmptiesTheWindowQuietly)
{
    // Both starting values are needed. A clear that always ended with verbose on would pass the
    // first round and fail the second.
    for (const bool verbose : {true, false})
    {
        SCOPED_TRACE(verbose);
        frame->setVerbose(verbose);
        // The project gets one elements group more than the single group expected after the clear,
        // so the count below shows a real reset.
        shared.project->getValidatorGraph()->addElementsGroup(0);
        shared.project->makeDirty();
        frame->getBoundaryPanel()->enableFeature(FEATURE_MOULD, true);
        frame->getLinesPanel()->enableFeature(FEATURE_GLASER, true);
        // The weak reference turns null when the frame is destroyed. It tells a destroyed window
        // from one that was merely forgotten by the slot.
        wxWeakRef<wxWindow> glazing(new wxFrame(frame, wxID_ANY, wxT("glazing")));
        frame->glazingSystemFrame() = glazing.get();
        select(ID_SIMULATION_PANEL);
        // Entering the tab simulated the empty section; its events end first.
        frame->waitForTasksEnd();
        ci::test::processPendingEvents();
        frame->statusText2()->SetLabel(wxT("WARNING"));
        // Reset after the tab change, so that only the updates of the clear are counted.
        frame->titleUpdates = 0;
        // Copies of each tab's toggles, taken before the clear and compared tab by tab afterwards.
        std::vector<std::map<int, bool>> toggles;
        for (const TabPanel* tab : frame->getTabPanels())
            toggles.push_back(tab->featureStates());

        frame->clearProject(true);
        ci::test::processPendingEvents();

        EXPECT_EQ(frame->getVerbose(), verbose);
        for (std::size_t i = 0; i < frame->getTabPanels().size(); ++i)
        {
            const TabPanel* tab = frame->getTabPanels()[i];
            EXPECT_EQ(tab->m_bVerbose, verbose);
            EXPECT_EQ(tab->featureStates(), toggles[i]) << tab->m_iWindowId << ": the toggles stay as left";
            // They decide what a run computes: the emptied project holds each one itself (read
            // against the opposite default).
            for (const auto& [feature, on] : toggles[i])
                EXPECT_EQ(shared.project->isFeatureEnabled(tab->m_iWindowId, feature, !on), on)
                    << tab->m_iWindowId << " " << feature;
        }
        // Verbose has to be off while the clear works, even in the round that started with it on,
        // and line up again with `verbose` once it is done.
        EXPECT_FALSE(frame->verboseDuringClear);
        EXPECT_EQ(frame->titleUpdates, 1);
        EXPECT_EQ(shared.project->getNumSections(), 1);
        EXPECT_EQ(shared.project->getValidatorGraph()->getNumElementsGroupValidators(0), 1);
        EXPECT_FALSE(shared.project->isDirty());
        EXPECT_EQ(frame->getMainNotebook()->GetSelection(), frame->pagePosition(ID_LINES_PANEL));
        EXPECT_TRUE(frame->statusText2()->GetLabel().empty());
        EXPECT_FALSE(frame->glazingSystemFrame());
        // A top-level window is destroyed with a delay, so this holds only because the events were
        // handled after the clear.
        EXPECT_FALSE(glazing);
        EXPECT_TRUE(frame->getProjectFile().empty());
    }
    EXPECT_TRUE(dialogs.titles().empty());
}

TEST_F(MainFrameWindowTest, ClearingRestoresTheVerboseFlagWhenAStepThrows)
{
    // The exception leaves clearProject() halfway, after it has turned verbose off. The flag has
    // to be restored on the way out, in the window and in every tab.
    frame->throwFromReportTags = true;
    EXPECT_THROW(frame->clearProject(true), std::runtime_error);
    EXPECT_TRUE(frame->getVerbose());
    for (TabPanel* tab : frame->getTabPanels())
        EXPECT_TRUE(tab->m_bVerbose);
}

TEST_F(MainFrameWindowTest, RebuildingKeepsOrResetsTheIndices)
{
    // Areas, boundary and elements group get values other than 0, so that keeping them and
    // resetting them give different results.
    frame->setCurrentConstructionLines(0);
    frame->setCurrentElementsGroup(2);
    frame->setCurrentAreas(1);
    frame->setCurrentBoundary(1);
    // With true as second argument the rebuild keeps the chosen indices; with false, further down,
    // it sets them back to 0 in every tab.
    frame->generateProjectManagers(true, true);
    EXPECT_EQ(frame->getCurrentElementsGroup(), 2);
    EXPECT_EQ(frame->getCurrentAreas(), 1);
    EXPECT_EQ(frame->getCurrentBoundary(), 1);
    frame->generateProjectManagers(true, false);
    for (TabPanel* tab : frame->getTabPanels())
    {
        SCOPED_TRACE(tab->m_iWindowId);
        EXPECT_EQ(tab->m_iCurrentConstructionLines, 0);
        EXPECT_EQ(tab->m_iCurrentElementsGroup, 0);
        EXPECT_EQ(tab->m_iCurrentAreas, 0);
        EXPECT_EQ(tab->m_iCurrentBoundary, 0);
    }
}

TEST_F(MainFrameWindowTest, TheEditorsReachTheTabsAndAClearReleasesThem)
{
    EditorPtr lines = frame->getCurrentConstructionLinesManager();
    boost::shared_ptr<LabelGUIManager> label = frame->getCurrentLabelManager();
    ASSERT_TRUE(lines);
    ASSERT_TRUE(frame->getCurrentAreasManager());
    ASSERT_TRUE(frame->getCurrentBoundaryManager());
    ASSERT_TRUE(frame->getSimulationPanel()->getCurrentSimulationManager());
    ASSERT_TRUE(label);
    // The label tool, the views window and the Simulation tab share one manager. If one of them
    // held another, it would show the labels of a different boundary.
    EXPECT_EQ(frame->getLabelToolFrame()->getLabelManager(), label);
    EXPECT_EQ(frame->getViewsFrame()->getLabelManager(), label);
    EXPECT_EQ(frame->getSimulationPanel()->getLabelManager(), label);
    // Weak references watch the old editors without keeping them alive. The test's own strong
    // references have to be dropped before the clear, or the editors could not expire.
    const boost::weak_ptr<ci::geometry::Graph2DGUIManagerBase<double>> oldLines = lines;
    const boost::weak_ptr<LabelGUIManager> oldLabel = label;
    lines.reset();
    label.reset();

    frame->clearProject(true);
    ci::test::processPendingEvents();
    // Expired means that no tab, child window or other owner still holds an editor of the cleared
    // project.
    EXPECT_TRUE(oldLines.expired());
    EXPECT_TRUE(oldLabel.expired());
    EXPECT_TRUE(frame->getCurrentLabelManager());
    EXPECT_EQ(frame->getLabelToolFrame()->getLabelManager(), frame->getCurrentLabelManager());
}

TEST_F(MainFrameWindowTest, TheCanvasGetsTheProjectAndTheCurrentGlobalParameters)
{
    GLCanvas* canvas = frame->getGLCanvas();
    EXPECT_EQ(canvas->getProject(), frame->getProject());
    const auto parameters = frame->getCurrentGlobalParametersValidator();
    ASSERT_TRUE(parameters);
    EXPECT_EQ(canvas->getGlobalParameters(), parameters);

    // Every rebuild hands the canvas the node again.
    canvas->setGlobalParameters(nullptr);
    frame->generateProjectManagers(true, true);
    // The canvas was given null just before, so equality shows that the rebuild set the node and
    // that it was not simply left in place.
    EXPECT_EQ(canvas->getGlobalParameters(), parameters);

    // A clear replaces the section, and the canvas holds the new section's node, not the old one.
    frame->clearProject(true);
    ci::test::processPendingEvents();
    const auto current = frame->getCurrentGlobalParametersValidator();
    ASSERT_TRUE(current);
    EXPECT_NE(current, parameters);
    EXPECT_EQ(canvas->getGlobalParameters(), current);
    EXPECT_EQ(canvas->getProject(), frame->getProject());
}

TEST_F(MainFrameWindowTest, TheGlaserToolFollowsTheCurrentSimulation)
{
    // Taken before the results are stored, so that they go into the node of the simulation the
    // window currently shows.
    const auto manager = frame->getSimulationPanel()->getCurrentSimulationManager();
    ASSERT_TRUE(manager && manager->getSimulatorValidator());
    select(ID_SIMULATION_PANEL);
    frame->enableToolsAndMenus(-1);
    EXPECT_FALSE(frame->toolBar()->GetToolEnabled(ID_SHOW_GLASER_RESULT));

    // The results are built from the inside out: element 3 holds the Glaser entry, and the maps
    // around it form the levels of the path. The tool depends on this entry being found, not on a
    // simulation having run.
    ci::ParameterMap element{{"13788_glaser_analysis", ci::ParameterMap()}};
    ci::ParameterMap elements{{"3", element}};
    ci::ParameterMap advanced{{"elements_1", elements}};
    manager->getSimulatorValidator()->getParameterMap()["simulation_3"] =
        ci::ParameterMap{{"advanced_results", advanced}};
    BindPath path;
    EXPECT_TRUE(frame->getGlaserBindPath(path));
    // The path has four keys and ends at the element. The name of the Glaser entry itself is not
    // part of it.
    EXPECT_EQ(path, (BindPath{"simulation_3", "advanced_results", "elements_1", "3"}));
    frame->enableToolsAndMenus(-1);
    EXPECT_TRUE(frame->toolBar()->GetToolEnabled(ID_SHOW_GLASER_RESULT));
    // The results panel holds no such parameter: the tool opens nothing.
    wxCommandEvent click(wxEVT_TOOL, ID_SHOW_GLASER_RESULT);
    frame->ProcessWindowEvent(click);
    EXPECT_TRUE(dialogs.titles().empty());

    // A boundary index without a simulation behind it takes the path away again, although the
    // results are still stored.
    frame->setCurrentBoundary(5);
    EXPECT_FALSE(frame->getGlaserBindPath(path));
}

TEST_F(MainFrameWindowTest, ScriptsKeepTheirCharactersUnderTheCLocale)
{
    // Copied into a string, because a later setlocale() call may overwrite the text that the
    // returned pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // In this locale a conversion that relies on the locale cannot carry the degree sign or the
    // lambda, so the text survives only if UTF-8 is used explicitly.
    std::setlocale(LC_ALL, "C");
    const std::string key = ProjectData::simulationScriptName;
    const std::wstring text = L"# \u00b0C and \u03bb\nprint('\u03bb = 0.5 W/mK')\n";
    // The same text in UTF-8: the degree sign becomes the bytes c2 b0 and the lambda ce bb. The
    // literal is split so that the C is not read as part of the escape before it.
    const std::string utf8 = "# \xc2\xb0"
                             "C and \xce\xbb\nprint('\xce\xbb = 0.5 W/mK')\n";

    ScriptEditor::ScriptEditorMainFrame* editor = frame->scriptEditor();
    ASSERT_TRUE(editor);
    // The script must already have a page in the editor, as setSource() below addresses it by its
    // name.
    ASSERT_GE(editor->findPageWithSourceName(key), 0);
    editor->setSource(key, text);
    std::string source = "untouched";
    frame->getScriptSource(key, source);
    EXPECT_EQ(source, utf8);

    // Into the document and back into the editor.
    shared.project->refreshScripts();
    // The order matters: the project first takes the text from the editor, and the editor is then
    // filled again from the project. The other way round, the new text would be replaced by the
    // old one.
    frame->resetScriptEditor();
    std::wstring back;
    editor->getSource(key, back);
    EXPECT_EQ(back, text);
    std::string stored;
    shared.project->getScript(key, stored);
    // The project itself holds the script as UTF-8 bytes, equal to what getScriptSource()
    // returned.
    EXPECT_EQ(stored, utf8);

    std::string unknown = "untouched";
    frame->getScriptSource("no such script", unknown);
    // An unknown name leaves the caller's string as it was, neither emptied nor filled.
    EXPECT_EQ(unknown, "untouched");
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace
