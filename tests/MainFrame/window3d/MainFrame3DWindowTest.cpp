// The 3D window under Xvfb over a 3D document, built as the application
// builds it: its six tabs, the section controls kept in step by the user's
// choices on every tab, adding, removing and renaming sections, the View
// menu's standard views and level items, the tasks of the 3D tabs and the
// Areas, Boundary and Elements tabs on a section and on the whole model.

#include "MainFrame3DFixture.h"

#include "AnySerializationTypes3D.h"
#include "AreasPanel3D.h"
#include "BoundaryPanel3D.h"
#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "ConstructionMaterialsBridgeInst.h"
#include "ElementsPanel3D.h"
#include "GLCanvas.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "GraphExtrusionBridge.h"
#include "GuiTestEnvironment.h"
#include "LinesPanel3D.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NB3DPanel.h"
#include "ProjectData3D.h"
#include "SimulationPanel3D.h"
#include "SimulatorEvent.h"
#include "TaskIds.h"
#include "ValidatorGraphInst.h"
#include "View.h"
#include "ViewMode.h"
#include "ViewsFrame.h"
#include "ViewsGUIManager.h"

#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionGUIManager.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionValidator.h"
#include "geometry/graph_extrusion/gui_manager/ElementsGraphExtrusionGUIManager.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_3d/SectionElement.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"
#include "parameter/Parameters.h"
#include "support/ScratchFolder.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/BoolDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace Veltrin;
using Combo = TorviKastelworksWidgets::TorviComboBox;

// Adds short accessors to the shared fixture. Each asks the frame again on every call, so a test
// can go on using them after sections were added, removed or loaded.
class MainFrame3DWindowTest : public test::MainFrame3DFixture
{
protected:
    // Picks the tool bar by the tool it holds, so the lookup doesn't depend on how many bars the
    // frame has or on their order.
    wxAuiToolBar* toolBar() const
    {
        return test::findIn<wxAuiToolBar>(frame, [](wxAuiToolBar& bar)
                                          { return bar.FindTool(ID_3D_VIEW) != nullptr; });
    }
    // This list holds section names without a "3D" item, so its item number is the section number.
    // It doubles as the field in which a section is renamed.
    Combo* lines() const { return frame->getLinesPanel3D()->getSectionsComboBox(); }
    // Item 0 is "None", so section n is item n + 1 here and in the Areas snap list.
    Combo* linesSnap() const { return frame->getLinesPanel3D()->getSnapSectionChoice(); }
    // Names first, then "3D" as the last item. The item of the whole model therefore moves with
    // the number of sections: 1 for one section, 3 for three.
    Combo* elements() const { return frame->getElementsPanel3D()->getSectionChoice(); }
    Combo* areas() const { return frame->getAreasPanel3D()->getSectionChoice(); }
    Combo* areasSnap() const { return frame->getAreasPanel3D()->getSnapSectionChoice(); }
    Combo* boundary() const { return frame->getBoundaryPanel3D()->getSectionChoice(); }
    Combo* simulation() const { return frame->getSimulationPanel3D()->getSectionChoice(); }

    // Section, Lines snap, Elements, Areas, Areas snap, Boundary, Simulation.
    std::vector<int> selections() const
    {
        // With three sections, {1, 0, 3, 1, 0, 3, 3} reads as section 1 current, both snaps on
        // "None", and Elements, Boundary and Simulation on "3D".
        return {lines()->GetSelection(),     linesSnap()->GetSelection(), elements()->GetSelection(),
                areas()->GetSelection(),     areasSnap()->GetSelection(), boundary()->GetSelection(),
                simulation()->GetSelection()};
    }
    bool isCamera3D() const
    {
        // The canvas may have no current view; that counts as not being in 3D.
        const CameraView* view = frame->getGLCanvas()->getCamera()->getCurrentView();
        return view && view->is3D;
    }
    std::wstring storedName(int section) const
    {
        // Reads the name from the document's parameters and not from a list, because the lists
        // also show default names that were never stored. For such a section the result is an
        // empty string.
        const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            document->getValidatorGraph()->getConstructionLinesValidator(section));
        std::wstring name;
        ci::get_param("section_name", holder->getGraph()->getParameterMap(), name);
        return name;
    }
    bool menuEnabled(int id)
    {
        // Menu items get their state from update events. Sending them here makes the answer belong
        // to the present tab and selection instead of the last idle pass. An id with no item
        // counts as disabled.
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
        return item && item->IsEnabled();
    }

};

TEST_F(MainFrame3DWindowTest, SixTabsWithTheStructureTabFourth)
{
    wxAuiNotebook* notebook = frame->getMainNotebook();
    ASSERT_EQ(notebook->GetPageCount(), 6u);
    // The expected tab order from left to right. Code that goes by position, such as the panel
    // list checked below, relies on it.
    const int ids[] = {ID_LINES_PANEL,        ID_ELEMENTS_PANEL, ID_AREAS_PANEL,
                       ID_3D_STRUCTURE_PANEL, ID_BOUNDARY_PANEL, ID_SIMULATION_PANEL};
    for (std::size_t page = 0; page < 6; ++page)
        EXPECT_EQ(notebook->GetPage(page)->GetId(), ids[page]) << page;
    ASSERT_EQ(frame->getTabPanels().size(), 6u);
    // The panel list runs parallel to the notebook pages, so index 3 must be the 3D Structure tab.
    EXPECT_EQ(frame->getTabPanels()[3], static_cast<TabPanel*>(frame->get3DPanel()));
    // A new project has one section: its name, then "3D".
    ASSERT_EQ(elements()->GetCount(), 2u);
    EXPECT_EQ(elements()->GetString(1), "3D");
    EXPECT_EQ(boundary()->GetString(1), "3D");
    EXPECT_EQ(simulation()->GetString(1), "3D");
    EXPECT_EQ(linesSnap()->GetString(0), "None");
}

TEST_F(MainFrame3DWindowTest, AChoiceOnOneTabMovesTheOthers)
{
    withSections(3);
    ASSERT_EQ(boundary()->GetCount(), 4u);
    choose(lines(), 1);
    EXPECT_EQ(frame->getCurrentConstructionLines(), 1);

    // With three sections item 3 is "3D". Section 1 stays current for the Lines and Areas tabs,
    // which have to show one section, while the other two lists follow to "3D".
    choose(boundary(), 3);
    EXPECT_EQ(selections(), (std::vector<int>{1, 0, 3, 1, 0, 3, 3}));
    EXPECT_TRUE(toolBar()->GetToolEnabled(ID_3D_VIEW));

    // Turns the 3D view on directly, so that the next choice has a view to leave. Otherwise the
    // two checks for the 2D camera and the released tool could pass without anything having
    // happened.
    frame->getGLCanvas()->enable3DView(true, false);
    choose(elements(), 2);
    EXPECT_EQ(selections(), (std::vector<int>{2, 0, 2, 2, 0, 2, 2}));
    EXPECT_EQ(frame->getCurrentConstructionLines(), 2);
    EXPECT_FALSE(isCamera3D());
    EXPECT_FALSE(toolBar()->GetToolToggled(ID_3D_VIEW));

    // The Lines snap on the section chosen next goes back to "None".
    linesSnap()->SetSelection(2);
    // Snap item 2 is section 1, the very section chosen here. A section can't be its own snap.
    choose(lines(), 1);
    EXPECT_EQ(linesSnap()->GetSelection(), 0);
}

TEST_F(MainFrame3DWindowTest, AddingAndRemovingSections)
{
    withSections(2);
    // Both snaps start on section 0, so the zeros expected after the addition show a real reset.
    linesSnap()->SetSelection(1);
    areasSnap()->SetSelection(1);
    // The document gets the section first and the window is told afterwards, since the window
    // rebuilds its lists for the sections the document then has. The removal below keeps the same
    // order.
    document->addSection();
    frame->sectionAdded();
    EXPECT_EQ(frame->getCurrentConstructionLines(), 2);
    // The added section, number 2, becomes the current one on every tab, and both snaps go back to
    // "None".
    EXPECT_EQ(selections(), (std::vector<int>{2, 0, 2, 2, 0, 2, 2}));
    EXPECT_EQ(lines()->GetCount(), 3u);

    const auto structure = frame->get3DPanel()->getGraphExtrusionManager();
    ASSERT_TRUE(document->removeSection(2));
    // The argument is the number the section had before it was removed. It was the current one, so
    // the new last section, 1, takes its place.
    frame->sectionRemoved(2);
    EXPECT_EQ(frame->getCurrentConstructionLines(), 1);
    EXPECT_EQ(lines()->GetCount(), 2u);
    EXPECT_EQ(elements()->GetCount(), 3u);
    // The structure editor has to exist after the removal too, and it starts with an empty undo
    // history: no undo step may lead back to a model that still had the section.
    ASSERT_TRUE(frame->get3DPanel()->getGraphExtrusionManager());
    EXPECT_FALSE(frame->get3DPanel()->getGraphExtrusionManager()->canUndo());
}

TEST_F(MainFrame3DWindowTest, RenamingInTheLinesComboBox)
{
    withSections(2);
    // Clicking in and out stores nothing, also for a default name.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    // A hand-made event names no sender by itself; handlers that ask for the event object would
    // otherwise get none.
    click.SetEventObject(lines());
    lines()->GetEventHandler()->ProcessEvent(click);
    // The loss of focus is sent as an event and not caused by moving the real focus, which under
    // Xvfb depends on the window manager.
    wxFocusEvent leave(wxEVT_KILL_FOCUS, lines()->GetId());
    leave.SetEventObject(lines());
    lines()->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(storedName(0), L"");

    // ChangeValue, unlike SetValue, sends no text event. Whatever gets stored is therefore due to
    // the Enter that follows.
    lines()->getTextCtrl()->ChangeValue("Wall");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, lines()->GetId());
    enter.SetEventObject(lines());
    lines()->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(storedName(0), L"Wall");
    EXPECT_EQ(boundary()->GetString(0), "Wall");
    // Item 1 and not 0, because "None" comes first in a snap list. The new name has to reach the
    // lists of the other tabs as well.
    EXPECT_EQ(areasSnap()->GetString(1), "Wall");

    // Typed, then straight to another tab: the name is kept.
    lines()->getTextCtrl()->ChangeValue("Roof");
    // Neither Enter nor a focus event is sent here, so the tab change itself has to store the
    // pending text.
    showPage(ID_AREAS_PANEL);
    EXPECT_EQ(storedName(0), L"Roof");
}

TEST_F(MainFrame3DWindowTest, StandardViewsOnlyInA3DViewAndLevelItemsOnTheStructureTab)
{
    const std::vector<int>& views = frame->getStandardViewIds();
    ASSERT_EQ(views.size(), 6u);
    // Same order as the view numbers in the key rule's table: L is view 0 and M is view 5. The
    // menu's keys and the key rule must agree.
    const wxString keys[] = {"L", "R", "F", "B", "T", "M"};
    for (std::size_t i = 0; i < views.size(); ++i)
    {
        wxMenuItem* item = frame->GetMenuBar()->FindItem(views[i]);
        ASSERT_TRUE(item);
        // GetAccel returns a new object that the caller owns, hence the delete at the end of the
        // loop.
        const wxAcceleratorEntry* accelerator = item->GetAccel();
        ASSERT_TRUE(accelerator);
        EXPECT_EQ(accelerator->GetFlags(), wxACCEL_CTRL);
        EXPECT_EQ(wxString(wxUniChar(accelerator->GetKeyCode())), keys[i]);
        delete accelerator;
    }
    // A new project opens on a section in 2D, where the standard views have no meaning. Entering
    // the structure tab below runs its extrusion task, which switches the camera.
    EXPECT_FALSE(menuEnabled(views[0]));
    showPage(ID_3D_STRUCTURE_PANEL);
    EXPECT_TRUE(isCamera3D()) << "the extrusion task ends in the 3D view";
    EXPECT_TRUE(menuEnabled(views[0]));
    EXPECT_FALSE(menuEnabled(frame->getHideSectionsId())) << "no level selected";
    EXPECT_FALSE(menuEnabled(frame->getShowSectionsId())) << "no level hidden";
}

// What one field of the 3D Structure tab's level panels shows: its text (a check
// box: "1" or ""), and whether it takes input.
struct LevelField
{
    // The parameter name the control is tied to, such as "extrusion" or "tx".
    std::string bind;
    wxString text;
    // False by default, so a field that was not found looks empty and disabled and can't satisfy a
    // check for a shown value.
    bool enabled = false;
};

// Goes through the level's own panel, then the start and the end transformation. Controls that are
// neither text fields nor check boxes are left out of the result.
std::vector<LevelField> levelFields(const NB3DPanel& tab)
{
    std::vector<LevelField> fields;
    for (TorviKastelworksWidgets::TorviParamsPanel* panel :
         {tab.getSectionParamsPanel(), tab.getStartTransformationPanel(), tab.getEndTransformationPanel()})
        for (const auto& [bind, control] : panel->getControls())
        {
            if (auto* text = dynamic_cast<wxTextCtrl*>(control->getMainWidget()))
                // A themed field that takes no input turns read-only, not grey.
                fields.push_back({bind, text->GetValue(), text->IsEnabled() && text->IsEditable()});
            else if (auto* box = dynamic_cast<TorviKastelworksWidgets::BoolDescriptorGUI*>(control.get()))
                fields.push_back(
                    {bind, box->getCheckBox()->GetValue() ? "1" : "", box->getCheckBox()->IsEnabled()});
        }
    return fields;
}

// With no level selected the level's fields are empty and take no input: a
// value there (the last level's, or the defaults' "100.00" of a new level's
// extrusion) would read as some level's. Selecting a level shows its values
// again, deselecting empties them.
TEST_F(MainFrame3DWindowTest, TheLevelFieldsAreEmptyAndDisabledWhileNoLevelIsSelected)
{
    withSections(1);
    showPage(ID_3D_STRUCTURE_PANEL);
    NB3DPanel& tab = *frame->get3DPanel();
    const auto expectEmpty = [&tab](const char* when)
    {
        const std::vector<LevelField> fields = levelFields(tab);
        // The loop below would pass on an empty list. This lower bound makes sure that the fields
        // were really found.
        EXPECT_GE(fields.size(), 14u) << when << ": the level's and both transformations' fields";
        for (const LevelField& field : fields)
        {
            EXPECT_EQ(field.text, wxString()) << when << ": " << field.bind;
            EXPECT_FALSE(field.enabled) << when << ": " << field.bind;
        }
    };
    expectEmpty("a new project");

    wxCommandEvent press(wxEVT_BUTTON);
    // The handler is called directly; it takes the event just for its signature here, and the same
    // event serves the Deselect call further down.
    tab.OnAdd3DStructureSection(press);
    // Adding a level may start tasks. The fields are read after these have ended, so the values
    // are the final ones.
    settleTasks();
    std::vector<LevelField> fields = levelFields(tab);
    // Holds fields by reference, so after fields is read again below it answers from the new
    // values. Where two panels share a name, the first in the order of levelFields wins, the start
    // transformation before the end one.
    const auto value = [&fields](const std::string& bind)
    {
        for (const LevelField& field : fields)
            if (field.bind == bind)
                return field;
        return LevelField{};
    };
    EXPECT_EQ(value("extrusion").text, "100.00") << "the new level's depth in mm";
    EXPECT_EQ(value("subs").text, "1");
    EXPECT_EQ(value("visible").text, "1");
    EXPECT_EQ(value("tx").text, "0.00") << "never -0.00";
    for (const LevelField& field : fields)
        EXPECT_TRUE(field.enabled) << field.bind;

    tab.OnDeselectAll3DStructure(press);
    expectEmpty("after Deselect");

    // wx list boxes send no event for a selection made by code, so the event of a user's click is
    // sent by hand afterwards. Without it the panel would not learn of the selected level.
    tab.setListBoxSingleSelection(0);
    wxCommandEvent listed(wxEVT_LISTBOX, tab.getSectionsListBox()->GetId());
    listed.SetEventObject(tab.getSectionsListBox());
    tab.getSectionsListBox()->ProcessWindowEvent(listed);
    fields = levelFields(tab);
    EXPECT_EQ(value("extrusion").text, "100.00");
    EXPECT_TRUE(value("extrusion").enabled);
    EXPECT_TRUE(tab.getParameterRefusal().empty()) << "showing and emptying the fields refuses nothing";
}

} // namespace

namespace
{

// The shown button with `tip` (the 2D and 3D rows share their tooltips).
wxBitmapButton* buttonWithTip(wxWindow* window, const wxString& tip)
{
    return test::findIn<wxBitmapButton>(window,
                                        [&tip](wxBitmapButton& button) {
                                            return button.IsShownOnScreen() && button.GetToolTipText() == tip;
                                        });
}

// Asks the control's update handler directly instead of reading the control's present state, which
// changes just when wx sends such events. If no handler sets a state, the control counts as
// enabled, as wx leaves it alone.
bool enabledByUpdateUI(wxWindow* control)
{
    wxUpdateUIEvent event(control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
    return !event.GetSetEnabled() || event.GetEnabled();
}

TEST_F(MainFrame3DWindowTest, TheBoundaryTabOnTheWholeModel)
{
    withSections(2);
    BoundaryPanel3D* tab = frame->getBoundaryPanel3D();
    // The check boxes are looked up by label in the whole tab, also while hidden; the test needs
    // them before they are shown.
    wxCheckBox* showMaterials =
        test::findIn<wxCheckBox>(tab, [](wxCheckBox& box) { return box.GetLabel() == "Show materials"; });
    wxCheckBox* hideAssigned =
        test::findIn<wxCheckBox>(tab, [](wxCheckBox& box) { return box.GetLabel() == "Hide assigned"; });
    ASSERT_TRUE(showMaterials && hideAssigned);

    showPage(ID_BOUNDARY_PANEL);
    // The tab opens on a section although it can show the whole model. Both check boxes belong to
    // the model, so they are off until "3D" is chosen.
    EXPECT_FALSE(tab->isIn3D());
    EXPECT_FALSE(showMaterials->IsShown());
    EXPECT_FALSE(enabledByUpdateUI(showMaterials)) << "disabled on a section";
    EXPECT_FALSE(enabledByUpdateUI(hideAssigned));

    // With two sections the items are 0, 1 and "3D" at 2. Choosing it on the shown tab starts the
    // boundary copy.
    choose(boundary(), 2);
    EXPECT_TRUE(tab->isIn3D());
    EXPECT_TRUE(showMaterials->IsShown());
    EXPECT_TRUE(hideAssigned->IsShown());
    EXPECT_TRUE(enabledByUpdateUI(showMaterials));
    EXPECT_TRUE(isCamera3D()) << "the boundary copy ends in the 3D view of the model";
    // The bridge now drives the 3D boundary editor.
    EXPECT_EQ(frame->getGLCanvas()->getCurrentGraphManager(),
              EditorPtr(tab->getBoundaryGraphExtrusionManager()));
    EXPECT_FALSE(tab->hasUnassignedBoundaryPaths()) << "an empty model has no unassigned face";

    // Going back to a section must undo the switch, not just the first way into 3D.
    choose(boundary(), 1);
    EXPECT_FALSE(tab->isIn3D());
    EXPECT_FALSE(showMaterials->IsShown());
}

TEST_F(MainFrame3DWindowTest, TheElementsTabOnTheWholeModel)
{
    withSections(2);
    ElementsPanel3D* tab = frame->getElementsPanel3D();
    // The tab is opened before the choice, so the choice acts on the page in front and starts its
    // task at once.
    showPage(ID_ELEMENTS_PANEL);
    choose(elements(), 2);
    ASSERT_TRUE(tab->isIn3D());
    EXPECT_TRUE(isCamera3D()) << "the extrusion task ends in the 3D view";
    const auto editor = tab->getElementsGraphExtrusionManager();
    ASSERT_TRUE(editor);
    // The canvas hands out the general editor type, so the tab's editor is converted to it; the
    // check is that both are the same object.
    EXPECT_EQ(frame->getGLCanvas()->getCurrentGraphManager(), EditorPtr(editor));

    // Looked up after the switch to 3D: both rows carry the same tooltips, and buttonWithTip takes
    // the one visible on the screen.
    wxBitmapButton* linear = buttonWithTip(tab, "Create new linear section element");
    wxBitmapButton* area = buttonWithTip(tab, "Create new area section element");
    wxBitmapButton* remove = buttonWithTip(tab, "Remove section element");
    ASSERT_TRUE(linear && area && remove);
    EXPECT_TRUE(linear->IsShownOnScreen());
    EXPECT_TRUE(enabledByUpdateUI(linear));
    // Removing needs an element to act on, while creating one is possible in an empty model.
    EXPECT_FALSE(enabledByUpdateUI(remove)) << "no 3D section element yet";

    // Pressing one operation leaves only it lit and starts its mode.
    wxCommandEvent press(wxEVT_BUTTON, linear->GetId());
    press.SetEventObject(linear);
    linear->GetEventHandler()->ProcessEvent(press);
    wxCommandEvent pressArea(wxEVT_BUTTON, area->GetId());
    pressArea.SetEventObject(area);
    area->GetEventHandler()->ProcessEvent(pressArea);
    // The later press wins: the mode is that of the area button. The colours compared next tell
    // the lit button from the other, so the linear one must have gone dark.
    EXPECT_EQ(editor->getOperationMode(), ci::geometry::ElementsGraphExtrusionGUIManager::OperationNewArea);
    EXPECT_NE(linear->GetBackgroundColour(), area->GetBackgroundColour());

    // The group controls change nothing in 3D.
    const int groups = frame->getCurrentElementsGroup();
    wxCommandEvent group(wxEVT_BUTTON);
    // The handler is called directly, past any disabled button, to show that it leaves the current
    // group alone in 3D.
    tab->OnAddElementsGroup(group);
    EXPECT_EQ(frame->getCurrentElementsGroup(), groups);

    // Back on a section, the canvas gets that section's editors.
    choose(elements(), 1);
    // The 3D editor must not stay on the canvas once a section is shown, or clicks would go on
    // changing the model.
    EXPECT_EQ(frame->getGLCanvas()->getCurrentGraphManager(), tab->getCurrentElementsManager());
}

TEST_F(MainFrame3DWindowTest, TheStructureTabTaskAndAFailedStep)
{
    showPage(ID_3D_STRUCTURE_PANEL);
    EXPECT_EQ(frame->getGLCanvas()->getViewMode(), ViewGraphExtrusion);
    EXPECT_TRUE(isCamera3D());
    // The frame's current bridge decides which editor gets the input, so it has to change together
    // with the view mode and the camera.
    EXPECT_EQ(frame->getCurrentBridge(), BridgePtr(frame->get3DPanel()->getGraphExtrusionBridge()));
}

} // namespace

namespace
{

TEST_F(MainFrame3DWindowTest, AFailedStepReturnsToTheTabBeforeItWithTheBoundaryStepsText)
{
    // Starts on the Boundary tab, so that the way back to the structure tab is a visible change of
    // page.
    showPage(ID_BOUNDARY_PANEL);
    // The document gives out the general graph type. The boundary step exists in the 3D graph,
    // hence the casts down to it.
    const auto graph = boost::dynamic_pointer_cast<ci::heat_conduction_3d::ValidatorGraph<double>>(
        document->getValidatorGraph());
    const auto boundary = boost::dynamic_pointer_cast<ci::geometry::BoundaryGraphExtrusionValidator>(
        graph->getBoundaryExtrusionValidator());
    ASSERT_TRUE(boundary);
    // The text a failing boundary step would leave behind is set by hand, so the test needs no
    // model that really fails.
    boundary->errorMessage = "Two levels overlap";

    // An end event is made up instead of running the task: m_iValue carries the task id and
    // m_bResult false says that it failed.
    SimulatorEvent copyEnd(SimulatorEvent::TASK_ENDED, SIMULATOR_EVT, 0);
    copyEnd.m_iValue = BOUNDARY_COPY_GRAPH_EXTRUSION_TASK_ID;
    copyEnd.m_bResult = false;
    // Entering the tab may already have shown a message, so the checks count from here.
    const std::size_t shown = dialogs.messages().size();
    // The answer is queued before the event, because the message box is modal and would otherwise
    // wait for a user.
    dialogs.answer(wxID_OK);
    frame->handleTaskEndEvent(copyEnd);
    ci::test::processPendingEvents();
    EXPECT_EQ(frame->getMainNotebook()->GetSelection(), frame->pagePosition(ID_3D_STRUCTURE_PANEL));
    ASSERT_EQ(dialogs.messages().size(), shown + 1);
    EXPECT_EQ(dialogs.messages().back(), "Two levels overlap");

    // The same route without a text: the tab still changes, from 3D Structure back to Areas, but
    // no box may appear.
    boundary->errorMessage.clear();
    SimulatorEvent extrusionEnd(SimulatorEvent::TASK_ENDED, SIMULATOR_EVT, 0);
    extrusionEnd.m_iValue = GRAPH_EXTRUSION_TASK_ID;
    extrusionEnd.m_bResult = false;
    frame->handleTaskEndEvent(extrusionEnd);
    ci::test::processPendingEvents();
    EXPECT_EQ(frame->getMainNotebook()->GetSelection(), frame->pagePosition(ID_AREAS_PANEL));
    EXPECT_EQ(dialogs.messages().size(), shown + 1) << "no box without a text";
}

TEST_F(MainFrame3DWindowTest, OpeningShowsStoredResultsWithoutARunAndA2DProjectInFull)
{
    const wxString folder = wxFileName::CreateTempFileName("veltrin3d");
    // CreateTempFileName makes a file. It is removed so that its unique name can serve for a
    // folder.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const std::wstring withResults = (folder + "/solved.plz").ToStdWstring();
    {
        auto source =
            boost::make_shared<ProjectData3D>(shared.countries, *shared.settings, ProjectDataSettings());
        source->clear(true, false, std::string());
        // The cleared project already has one section, so this makes two, the number expected
        // after loading.
        source->addSection();
        ci::ParameterMap results;
        // A made-up result that the model did not compute. If opening started a simulation, its
        // outcome would replace this number and the check for 12.5 would fail.
        results["total_flow"] = 12.5;
        source->getValidatorGraph()->getSimulatorValidator()->setParameterMap(results, false);
        ASSERT_TRUE(source->save(withResults, 0));
    }
    ASSERT_TRUE(frame->loadProject(wxString(withResults), true, false));
    settleTasks();
    EXPECT_EQ(document->getNumSections(), 2);
    // Two sections put "3D" at item 2. Stored results belong to the whole model, so the tab opens
    // on it.
    EXPECT_EQ(simulation()->GetSelection(), 2) << "the Simulation tab on \"3D\"";
    // Starts at 0, so a value missing from the opened file fails the check as well.
    double flow = 0.0;
    ci::get_param("total_flow", document->getValidatorGraph()->getSimulatorValidator()->getParameterMap(),
                  flow);
    EXPECT_EQ(flow, 12.5) << "no simulation ran over the stored results";

    // A 2D project opens in full, as one section with its drawing.
    const std::wstring plane = (folder + "/wall.plq").ToStdWstring();
    {
        auto source2D =
            boost::make_shared<ProjectData>(shared.countries, *shared.settings, ProjectDataSettings());
        source2D->clear(true, false, std::string());
        const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            source2D->getValidatorGraph()->getConstructionLinesValidator(0));
        holder->getGraph()->getParameterMap()["section_name"] = std::wstring(L"Wall");
        std::set<ci::AlgorithmValidator*> done;
        test::markValidUpstream(source2D->getValidatorGraph()->getSimulatorValidator(), done);
        ASSERT_TRUE(source2D->save(plane, 0));
    }
    // Goes through loadProject3DCheck, the entry that takes a 2D file too; the 3D file above went
    // straight to loadProject.
    ASSERT_TRUE(frame->loadProject3DCheck(wxString(plane), true, false));
    settleTasks();
    EXPECT_EQ(document->getNumSections(), 1);
    EXPECT_EQ(lines()->GetString(0), "Wall");
    // The project keeps the path of the 2D file although the window now holds it as a 3D document.
    EXPECT_EQ(frame->getProjectFile(), wxString(plane));
    // The project before stood on "3D"; this one starts on its section.
    EXPECT_EQ(simulation()->GetSelection(), 0);
    // With a section shown, the current simulator must be that section's own and not the one of
    // the whole model, which was current for the project before.
    EXPECT_EQ(frame->getCurrentSimulatorValidator(),
              boost::dynamic_pointer_cast<ci::heat_conduction_3d::ValidatorGraph<double>>(
                  document->getValidatorGraph())
                  ->getSectionSimulatorValidator(0));
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

TEST_F(MainFrame3DWindowTest, TheAreasTabSnapAndTheOtherSectionsEditors)
{
    withSections(2);
    showPage(ID_AREAS_PANEL);
    AreasPanel3D* tab = frame->getAreasPanel3D();
    auto& bridge = static_cast<ConstructionMaterialsBridge&>(*tab->getConstructionMaterialsBridge());
    // Section 0 is current, so of the two sections just the other one's editor is connected to the
    // bridge, the one at [1][0].
    ASSERT_EQ(bridge.getConnectedGraphManagers().size(), 1u);
    EXPECT_EQ(bridge.getConnectedGraphManagers().front(), tab->getAreasManagers()[1][0]);

    // The current section as its own snap goes back to "None".
    choose(areas(), 1);
    // Item 2 of the snap list is section 1, which was just made current.
    areasSnap()->SetSelection(2);
    wxCommandEvent own(wxEVT_COMBOBOX, areasSnap()->GetId());
    own.SetEventObject(areasSnap());
    tab->OnAreasSnapSectionChoice(own);
    EXPECT_EQ(areasSnap()->GetSelection(), 0);

    // Another section as snap has its areas filled.
    const auto fill = document->getValidatorGraph()->getPSLGFillValidator(0, 0);
    // The fill is made invalid first; finding it valid at the end then proves that the choice of
    // the snap ran it.
    fill->invalidate();
    // Item 1 is section 0, another section than the current one, so this snap is allowed and
    // stays.
    areasSnap()->SetSelection(1);
    tab->OnAreasSnapSectionChoice(own);
    settleTasks();
    EXPECT_TRUE(fill->isValid());
}

} // namespace

namespace
{

TEST_F(MainFrame3DWindowTest, TheSectionElementDialogAndTheEditorsOwnModeChanges)
{
    withSections(2);
    ElementsPanel3D* tab = frame->getElementsPanel3D();
    showPage(ID_ELEMENTS_PANEL);
    choose(elements(), 2);
    const auto editor = tab->getElementsGraphExtrusionManager();
    ASSERT_TRUE(editor);

    const auto element = boost::make_shared<ci::heat_conduction_3d::SectionElementLinear>();
    element->getParameterMap()["name"] = std::wstring(L"Joint");
    // The dialog might add default parameters to the element while it is open. Counting them
    // before shows whether Cancel leaves any behind.
    const std::size_t entries = element->getParameterMap().size();
    dialogs.answer(wxID_CANCEL);
    // The return value tells the caller whether the user accepted: false for Cancel, true for OK
    // below.
    EXPECT_FALSE(tab->modifySectionElement(element));
    EXPECT_EQ(element->getParameterMap().size(), entries) << "Cancel leaves the element";
    std::wstring name;
    ci::get_param("name", element->getParameterMap(), name);
    EXPECT_EQ(name, L"Joint");
    ASSERT_EQ(dialogs.titles().back(), "Section Element");
    dialogs.answer(wxID_OK);
    EXPECT_TRUE(tab->modifySectionElement(element));

    // The editor grabbed an element by itself: Move lights up alone; the
    // operation ended (a double click): nothing stays lit.
    wxBitmapButton* move = buttonWithTip(tab, "Move section element");
    wxBitmapButton* linear = buttonWithTip(tab, "Create new linear section element");
    ASSERT_TRUE(move && linear);
    // The colour of an unlit button, taken before any operation starts, serves as the reference
    // for all later comparisons.
    const wxColour plain = linear->GetBackgroundColour();
    // The editor changes its mode by itself here and the tab is told afterwards. This is the
    // reverse of a button press, so the tab has to read the mode from the editor to light the
    // right button.
    editor->startOperation(ci::geometry::ElementsGraphExtrusionGUIManager::OperationMove);
    tab->sectionElementOperationStarted();
    EXPECT_NE(move->GetBackgroundColour(), plain);
    EXPECT_EQ(linear->GetBackgroundColour(), plain);
    editor->startOperation(ci::geometry::ElementsGraphExtrusionGUIManager::OperationNone);
    tab->sectionElementOperationStarted();
    EXPECT_EQ(move->GetBackgroundColour(), plain);
}

} // namespace

namespace
{

TEST_F(MainFrame3DWindowTest, SavingToA2DFileWritesTheShownSectionAfterAWarningAndKeepsThePath)
{
    withSections(2);
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        document->getValidatorGraph()->getConstructionLinesValidator(1));
    // Only the second section has lines: a 2 m long one.
    const auto sectionLines = boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(holder->getGraph());
    ASSERT_TRUE(sectionLines);
    ci::geometry::addLine(*sectionLines, ci::math::vec2<double>(0.0, 0.0), ci::math::vec2<double>(2.0, 0.0),
                          nullptr, nullptr, true, 1e-9);
    // The lines were added behind the editor's back, so the step is marked as out of date by hand.
    holder->invalidate();
    // A 2D file can hold one section, and it is the shown one that gets written. Choosing section
    // 1 makes the result differ from an export of the empty section 0.
    choose(lines(), 1);
    ASSERT_EQ(lines()->GetSelection(), 1);

    const wxString folder = wxFileName::CreateTempFileName("veltrin3dsave");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString model = folder + "/model.plz";
    // Saving as a 3D project first gives the window a path, which the 2D save below must not
    // replace.
    ASSERT_TRUE(frame->saveProject(model, 0));
    EXPECT_EQ(frame->getProjectFile(), model);
    EXPECT_EQ(frame->getSaveFileExtension(), ".plz");

    const wxString section = folder + "/section.plq";
    dialogs.answer(wxID_NO);
    EXPECT_FALSE(frame->saveProject(section, 0));
    // One dialog in the whole test so far: the 3D save asked nothing, and the 2D save asked once.
    ASSERT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(dialogs.titles().back(), "Warning");
    EXPECT_FALSE(wxFileExists(section)) << "No writes nothing";

    dialogs.answer(wxID_YES);
    EXPECT_TRUE(frame->saveProject(section, 0));
    EXPECT_EQ(frame->getProjectFile(), model) << "the path stays the 3D project's";
    EXPECT_TRUE(frame->GetTitle().EndsWith(" - model.plz")) << frame->GetTitle();

    // The file is a 2D project of the section shown on the Lines tab.
    auto opened = boost::make_shared<ProjectData>(shared.countries, *shared.settings, ProjectDataSettings());
    // An impossible type, so the check below passes just if getProjectType really read one from
    // the file.
    int type = -1;
    opened->getProjectType(section.ToStdWstring(), type);
    EXPECT_EQ(type, ProjectData::ProjectTypePQ2);
    // load is told the type found above instead of working it out again.
    opened->load(section.ToStdWstring(), type, 0);
    const auto openedLines = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        opened->getValidatorGraph()->getConstructionLinesValidator(0));
    const auto openedGraph = boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(openedLines->getGraph());
    ASSERT_TRUE(openedGraph);
    // Finds the node farthest to the right. The line runs from x = 0 to x = 2, so 2.0 and two
    // nodes identify section 1; the empty section 0 would give no nodes and 0.
    double right = 0.0;
    for (const auto* node : openedGraph->getNodes())
        right = std::max(right, node->position.x);
    EXPECT_EQ(openedGraph->getNodes().size(), 2u) << "the second section's line";
    EXPECT_NEAR(right, 2.0, 1e-9);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// File > "Save" of a project opened from a 2D file writes it back there, as a
// save of the whole project and without the one-component warning, while it
// is one section; with a second one it asks for a 3D project file instead and
// leaves the 2D file as it was.
TEST_F(MainFrame3DWindowTest, SaveWritesAProjectOpenedFromA2DFileBackIntoItWhileItIsOneSection)
{
    const wxString folder = wxFileName::CreateTempFileName("veltrin3dplq");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString plane = folder + "/wall.plq";
    {
        auto source2D =
            boost::make_shared<ProjectData>(shared.countries, *shared.settings, ProjectDataSettings());
        source2D->clear(true, false, std::string());
        ASSERT_TRUE(source2D->save(plane.ToStdWstring(), 0));
    }
    ASSERT_TRUE(frame->loadProject3DCheck(plane, true, false));
    settleTasks();
    ASSERT_EQ(frame->getProjectFile(), plane);
    // Returns the map entry itself, so it can be assigned to. It is looked up anew on every call,
    // which keeps it right after a load has replaced the document's content.
    const auto sectionName = [this]() -> boost::any&
    {
        return boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
                   document->getValidatorGraph()->getConstructionLinesValidator(0))
            ->getGraph()
            ->getParameterMap()["section_name"];
    };
    const auto save = [this]
    {
        // Save is triggered through the menu command, because choosing between writing back and
        // asking for a file is part of that path. Calling saveProject with a path would skip it.
        wxCommandEvent event(wxEVT_MENU, ID_SAVE_PROJECT);
        frame->GetEventHandler()->ProcessEvent(event);
        ci::test::processPendingEvents();
    };

    sectionName() = std::wstring(L"Saved back");
    // Writing into the parameter map doesn't mark the document as changed, so this is done by
    // hand; the check that saving clears the mark needs it.
    document->makeDirty();
    save();
    EXPECT_TRUE(dialogs.titles().empty()) << "neither a file dialog nor a warning";
    EXPECT_FALSE(document->isDirty());
    EXPECT_EQ(frame->getProjectFile(), plane);
    // Opened again, the file holds the edit.
    ASSERT_TRUE(frame->loadProject3DCheck(plane, true, false));
    settleTasks();
    EXPECT_EQ(lines()->GetString(0), "Saved back");

    // The file's bytes after the first save. Comparing them at the end shows that the save with
    // two sections didn't touch the 2D file.
    const std::string saved = ci::test::readFileBytes(std::filesystem::path(plane.ToStdWstring()));
    withSections(2);
    document->makeDirty();
    const wxString model = folder + "/model.plz";
    // The answer to the file dialog is queued in advance, as the dialog is modal.
    dialogs.chooseFile(model);
    save();
    // The first save opened no dialog, so a count of one means a file dialog alone, with no
    // one-component warning beside it.
    ASSERT_EQ(dialogs.titles().size(), 1u) << "the save dialog";
    // From now on the project belongs to the 3D file, so a further Save goes there.
    EXPECT_EQ(frame->getProjectFile(), model);
    EXPECT_FALSE(document->isDirty());
    EXPECT_EQ(ci::test::readFileBytes(std::filesystem::path(plane.ToStdWstring())), saved);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

} // namespace

TEST_F(MainFrame3DWindowTest, AProjectWithoutSectionsOffersOnlyTheWholeModel)
{
    // A cleared document without its first section, as no file and no user
    // step leaves it but the window must still show.
    document->clear(false, true, "standard");
    ASSERT_EQ(document->getNumSections(), 0);
    // The document was changed without the window's knowledge, so the lists are rebuilt by an
    // explicit call.
    frame->update3DSectionsList();
    // The three lists that end in "3D". With no section that item is number 0 of 1, which the
    // rules still count as the whole model.
    for (Combo* choice : {elements(), boundary(), simulation()})
    {
        ASSERT_EQ(choice->GetCount(), 1u);
        EXPECT_EQ(choice->GetString(0), "3D");
    }
}

TEST_F(MainFrame3DWindowTest, ASectionChosenByASavedViewKeepsItSelectedAndAUsersChoiceDoesNot)
{
    withSections(2);
    const auto views = frame->getSimulationPanel()->getViewsManager();
    ASSERT_TRUE(views);
    ASSERT_TRUE(frame->getViewsFrame());
    const int view = views->addView(-1);
    // The view belongs to section 1 while section 0 is current, so applying it has to move every
    // tab. The id from addView serves as the index into the list of views here.
    views->getViews()[static_cast<std::size_t>(view)]->m_viewSettings.m_iSection = 1;
    // The saved-views window lists the views of every section.
    ci::ParameterMap listing = document->getViewsParams();
    // The parameters are edited in a local copy, so they are handed back to the document before
    // the window is refreshed.
    listing["view_sel_components_only"] = false;
    document->setViewsParams(listing);
    ViewsFrame& viewsFrame = *frame->getViewsFrame();
    viewsFrame.updateControls(false);
    // A click on the view's row in the saved-views window.
    wxListBox* list = test::findIn<wxListBox>(&viewsFrame, [](wxListBox&) { return true; });
    ASSERT_TRUE(list);
    // The row in the list is not the view's id, as the list may be filtered or sorted, so it is
    // asked for. A negative row would mean that the view isn't listed.
    const int row = viewsFrame.viewIDToIdx(view);
    ASSERT_GE(row, 0);
    list->DeselectAll();
    list->SetSelection(row);
    wxCommandEvent click(wxEVT_LISTBOX, list->GetId());
    click.SetEventObject(list);
    // The row also travels inside the event, where wx handlers read the selection from; setting it
    // in the list alone is not enough.
    click.SetInt(row);
    list->ProcessWindowEvent(click);
    settleTasks();

    // The saved view's section is applied through the Simulation tab (id 0).
    EXPECT_EQ(frame->getCurrentConstructionLines(), 1);
    EXPECT_EQ(selections()[0], 1);
    // Applying the view changes the section through the same controls a user would use. That
    // change must not be taken for the user's own, or the view would lose its selection at once.
    EXPECT_EQ(frame->getViewsFrame()->getSelectionViewIdx(), view) << "the view stays selected";

    // The same kind of change, now made by the user: the picture no longer matches the saved view,
    // so no view stays selected and the index becomes -1.
    choose(elements(), 0);
    EXPECT_EQ(frame->getCurrentConstructionLines(), 0);
    EXPECT_EQ(frame->getViewsFrame()->getSelectionViewIdx(), -1) << "the user's choice leaves the view";
}
