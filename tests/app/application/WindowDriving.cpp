/*
 * Drives the running program as a user would, with synthesized menu commands, mouse events, key
 * strokes and typed text, and reads the outcome back from panels, validators and canvas. The run
 * wrappers nest: a process, a user and a queue of dialog answers are set up, the program is
 * started, a drive acts on the main window, and the window is closed without saving. A command
 * that opens a modal dialog does not return until the dialog ends, so answers are queued before
 * the command is sent, in the order the dialogs will appear. Drawing steps take world coordinates
 * and convert them with the camera at the moment of the event, so the view has to be at rest
 * before anything is drawn.
 */
#include "WindowDriving.h"
#include "WindowManager.h"

#include "ApplicationTestSupport.h"

#include "../../customWXWidgets/wxTorviParamsPanel/TypeChoiceInput.h"
#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "BridgeGeneratorDlg.h"
#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "GUIBridgesInst.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "MouseInput.h"
#include "ProjectData.h"
#include "RichTextReportFrame.h"
#include "RichTextReportTags.h"
#include "Settings.h"
#include "SimulationPanel.h"
#include "ValidatorGraphInst.h"
#include "VeltrinApp.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviConstructionMaterials2/DefaultMaterials.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/BoolDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "WindowManager.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/scrolwin.h>
#include <wx/aui/auibar.h>
#include <wx/timer.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace veltrin_app_test
{

// The map's own entry is tried before its nested maps, which are then searched depth first; the
// first hit ends the search. With "u" both at the top and inside a nested map, the top one is
// returned. A key that get_param does not deliver as a double on one level does not stop the
// search below it.
bool findNumber(const ci::ParameterMap& map, const std::string& key, double& value)
{
    if (ci::get_param(key.c_str(), map, value))
        return true;
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // plain entries are simply passed over.
    for (const auto& entry : map)
        if (const auto* inner = boost::any_cast<ci::ParameterMap>(&entry.second))
            if (findNumber(*inner, key, value))
                return true;
    return false;
}

// The lookup goes by the visible label, so the label in the menu and the test must agree. A failed
// ASSERT leaves only this function: the caller goes on, without the command having been sent.
void printCommand(Veltrin::MainFrame& frame, const wxString& item)
{
    const int id = frame.GetMenuBar()->FindMenuItem(wxT("File"), item);
    ASSERT_NE(id, wxNOT_FOUND) << item.utf8_string();
    sendCommand(frame, id);
}

// A frame without a menu bar and a menu without the item both give wxNOT_FOUND, so a caller has
// one value to test.
int menuItem(Veltrin::MainFrame& frame, const wxString& menu, const wxString& item)
{
    wxMenuBar* bar = frame.GetMenuBar();
    return bar ? bar->FindMenuItem(menu, item) : wxNOT_FOUND;
}

// The event is handled synchronously, so a handler that shows a modal dialog keeps this call busy
// until the dialog has ended. Unlike command(), this does not run settleTasks, so work the handler
// leaves to the frame's tasks may still be under way on return.
void sendCommand(wxWindow& window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
    ci::test::processPendingEvents();
}

void click(wxWindow& target)
{
    ci::test::pressButton(target);
}

// The tools of a wxAuiToolBar are not windows of their own, so they cannot be pressed like a
// button. The click is aimed at the middle of the tool's rectangle, in the bar's client
// coordinates: x = 40 with width 24 gives 52.
void clickTool(Veltrin::MainFrame& frame, int id)
{
    // The predicate accepts whatever bar is found first below the frame, so the id has to belong
    // to that bar; for an unknown id the rectangle is empty and the next check reports it.
    auto* bar = Veltrin::test::findIn<wxAuiToolBar>(&frame, [](wxAuiToolBar&) { return true; });
    ASSERT_NE(bar, nullptr);
    const wxRect rect = bar->GetToolRect(id);
    ASSERT_FALSE(rect.IsEmpty()) << "tool " << id;
    const wxPoint middle(rect.x + rect.width / 2, rect.y + rect.height / 2);
    // The motion comes before the press, as with a real pointer, so the bar's hover state already
    // refers to this tool when the button goes down.
    ci::test::sendMouse(*bar, wxEVT_MOTION, middle);
    ci::test::sendMouse(*bar, wxEVT_LEFT_DOWN, middle);
    ci::test::sendMouse(*bar, wxEVT_LEFT_UP, middle);
    ci::test::processPendingEvents();
}

// The label must match completely, including a mnemonic ampersand if the button was given one. If
// several buttons share it, the first in the order of windowsBelow is returned; null means none.
wxButton* buttonLabelled(wxWindow& root, const wxString& label)
{
    for (wxButton* button : windowsBelow<wxButton>(root))
        if (button->GetLabel() == label)
            return button;
    return nullptr;
}

wxButton* buttonWithId(wxWindow& root, int id)
{
    for (wxButton* button : windowsBelow<wxButton>(root))
        if (button->GetId() == id)
            return button;
    return nullptr;
}

// The answer runs later, when the dialog is shown, so key and value are captured as copies rather
// than as references to arguments that may be gone by then. A dialog of another kind is cancelled,
// which keeps the command that opened it from hanging.
ci::test::ModalDialogAnswers::Answer tagOptionSet(const std::string& key, const std::string& value)
{
    return [key, value](wxDialog& dialog)
    {
        auto* options = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg*>(&dialog);
        if (!options)
            return int(wxID_CANCEL);
        // The whole set is read, changed in one entry and written back, so the other options keep
        // the values the dialog opened with. An absent key is added.
        ci::ParameterMap values = options->getParameters();
        values[key] = value;
        options->setParameters(values);
        return int(wxID_OK);
    };
}

namespace
{

// The item of the tag browser's tree below `parent` whose text ends with the tag's full name in
// brackets, depth first; an invalid item without one.
wxTreeItemId itemOfTag(wxTreeCtrl& tree, const wxTreeItemId& parent, const wxString& tag)
{
    // The cookie holds the position within one level of the tree. Each recursive call has its own,
    // so descending into a child does not disturb the walk over its siblings.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
         child = tree.GetNextChild(parent, cookie))
    {
        // The leading space and bracket force a match of the full name: for "b.c" the text "Title
        // (b.c)" matches, while "Other (a.b.c)" does not.
        if (tree.GetItemText(child).EndsWith(wxT(" (") + tag + wxT(")")))
            return child;
        const wxTreeItemId below = itemOfTag(tree, child, tag);
        if (below.IsOk())
            return below;
    }
    return wxTreeItemId();
}

// The next dialog, the tag browser, chooses `tag`: its selection inserts it
// and ends the browser.
void chooseInTagBrowser(ci::test::ModalDialogAnswers& dialogs, const wxString& tag)
{
    dialogs.whileShown(
        [tag](wxDialog& dialog)
        {
            auto* browser = dynamic_cast<Veltrin::RichTextReportTagsDlg*>(&dialog);
            ASSERT_NE(browser, nullptr);
            wxTreeCtrl& tree = *browser->getTree();
            const wxTreeItemId item = itemOfTag(tree, tree.GetRootItem(), tag);
            ASSERT_TRUE(item.IsOk()) << tag.utf8_string();
            // Expands the parents and scrolls, so the item is on view before it is selected, as it
            // would be for a user.
            tree.EnsureVisible(item);
            tree.SetFocus();
            tree.SelectItem(item);
            // The selection alone should have ended the modal loop. If it did not, the failure is
            // recorded and the dialog cancelled, since otherwise the insert command would wait in
            // it and block the rest of the test.
            if (dialog.IsModal())
            {
                ADD_FAILURE() << "the browser stayed open";
                dialog.EndModal(wxID_CANCEL);
            }
        });
}

} // namespace

// The menu item is looked up before anything is queued, so a missing item leaves no stale answers
// behind. The queue then follows the order of appearance: first the browser, then the chosen tag's
// options, and only then is the command sent.
void insertTag(Veltrin::RichTextReportFrame& report, ci::test::ModalDialogAnswers& dialogs, const wxString& tag,
               ci::test::ModalDialogAnswers::Answer options)
{
    const int insert = report.GetMenuBar()->FindMenuItem(wxT("Insert"), wxT("Tag..."));
    ASSERT_NE(insert, wxNOT_FOUND);
    chooseInTagBrowser(dialogs, tag);
    dialogs.answer(std::move(options));
    sendCommand(report, insert);
}

// Works as insertTag does, but fills the option fields by typing, so the text passes through the
// fields' own input handling instead of being set as parameters. The map's keys are parameter
// keys, and the fields are visited in key order.
void insertTagTypingOptions(Veltrin::RichTextReportFrame& report, ci::test::ModalDialogAnswers& dialogs,
                            const wxString& tag, const std::map<std::string, wxString>& typed)
{
    const int insert = report.GetMenuBar()->FindMenuItem(wxT("Insert"), wxT("Tag..."));
    ASSERT_NE(insert, wxNOT_FOUND);
    chooseInTagBrowser(dialogs, tag);
    dialogs.whileShown(
        [typed](wxDialog& shown)
        {
            auto* options = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg*>(&shown);
            // The early return matters here: the cast gave null, and the typing below would use
            // it.
            if (options == nullptr)
            {
                ADD_FAILURE() << "not a tag's options";
                shown.EndModal(wxID_CANCEL);
                return;
            }
            for (const auto& [key, text] : typed)
            {
                // A missing field is reported without leaving the loop, so the remaining fields
                // are still typed and OK is still pressed, which lets the dialog close.
                auto* field = dynamic_cast<wxTextCtrl*>(options->getParameterMainWidget({key}));
                if (field == nullptr)
                    ADD_FAILURE() << "no field " << key;
                else
                    ci::test::typeAndLeave(*field, text);
            }
            ci::test::pressButton(*options->getOkButton());
        });
    sendCommand(report, insert);
}

// Replaces the field's whole text and confirms it with Enter. The key must exist in the panel,
// because at() throws for an unknown one; a control whose main widget is not a text field ends the
// function with a failure.
void typeIntoPanelField(TorviKastelworksWidgets::TorviParamsPanel* panel, const char* key, const wxString& text)
{
    ASSERT_NE(panel, nullptr);
    auto* control = dynamic_cast<wxTextCtrl*>(panel->getControls().at(key)->getMainWidget());
    ASSERT_NE(control, nullptr) << key;
    control->SetFocus();
    control->SetValue(text);
    // SetValue raises a text event but no Enter event, so the Enter with which a user would finish
    // the entry is sent separately.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, control->GetId());
    enter.SetEventObject(control);
    control->ProcessWindowEvent(enter);
    ci::test::processPendingEvents();
}

// The entry is found by its exact text and chosen by its position; with duplicates the first one
// counts. Without a match the box stays as it was and the test is marked as failed.
void pick(TorviKastelworksWidgets::TorviComboBox& box, const wxString& text)
{
    for (unsigned int i = 0; i < box.GetCount(); ++i)
        if (box.GetString(i) == text)
        {
            ci::test::chooseEntry(&box, static_cast<int>(i));
            ci::test::processPendingEvents();
            return;
        }
    ADD_FAILURE() << "no entry " << text.utf8_string();
}

// Beyond handling the event, this runs settleTasks on the frame, so a caller can look at the
// outcome straight afterwards. Use it rather than sendCommand when the command starts work that
// the frame completes later.
void command(Veltrin::MainFrame& frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    frame.ProcessWindowEvent(event);
    ci::test::processPendingEvents();
    Veltrin::test::settleTasks(frame);
}

// SetSelection on a wxAuiNotebook sends the page change events, so the program's own handlers run
// as after a click on the tab.
void choosePage(wxAuiNotebook& notebook, const wxString& title)
{
    for (std::size_t i = 0; i < notebook.GetPageCount(); ++i)
        if (notebook.GetPageText(i) == title)
        {
            notebook.SetSelection(i);
            ci::test::processPendingEvents();
            return;
        }
    ADD_FAILURE() << "no page " << title;
}

// The search is case sensitive, unlike the one in selectCondition. Setting a wxListBox selection
// from code raises no event, so the selection event is sent by hand and carries the index that a
// handler reads with GetInt.
void chooseEntry(wxListBox& list, const wxString& name)
{
    const int index = list.FindString(name, true);
    ASSERT_NE(index, wxNOT_FOUND) << name;
    list.SetSelection(index);
    wxCommandEvent event(wxEVT_LISTBOX, list.GetId());
    event.SetEventObject(&list);
    event.SetInt(index);
    list.ProcessWindowEvent(event);
    ci::test::processPendingEvents();
}

// The id names a panel, not a position: pagePosition translates it, so callers do not depend on
// the order of the tabs. The frame's tasks are settled before return, so the panel can be used at
// once.
void selectPage(Veltrin::MainFrame& frame, int id)
{
    frame.getMainNotebook()->SetSelection(static_cast<std::size_t>(frame.pagePosition(id)));
    Veltrin::test::settleTasks(frame);
}

// Rounds to the nearest pixel instead of cutting off, so 10.6 becomes 11 and not 10. The result
// holds only for the camera as it is now; after a zoom or pan it has to be computed again.
wxPoint pixelOf(Veltrin::GLCanvas& canvas, const Vec2& world)
{
    Vec2 pixel;
    canvas.getCamera()->worldToScreen(world, pixel);
    return wxPoint(static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y)));
}

// Refresh only marks the canvas as needing a repaint and Update carries it out. Several rounds are
// used because events handled after one paint can change the view and call for another; with the
// pauses this takes at least 80 ms.
void paint(Veltrin::GLCanvas& canvas)
{
    for (int i = 0; i < 4; ++i)
    {
        canvas.Refresh(false);
        canvas.Update();
        ci::test::processPendingEvents();
        wxMilliSleep(20);
    }
}

// Repeats painting and reading until two images in a row are identical, which takes at least two
// rounds. After 40 rounds, 3.2 seconds or more, the latest image is returned even if it was still
// changing, and it may be invalid if readBack failed.
wxImage paintedUntilSteady(Veltrin::GLCanvas& canvas, const std::function<wxImage()>& readBack)
{
    wxImage before;
    for (int i = 0; i < 40; ++i)
    {
        paint(canvas);
        wxImage now = readBack();
        // Validity and size are tested before the bytes, because std::equal reads as many bytes
        // from the earlier image as the current one has: 3 per pixel, so 15000 for 100 x 50.
        // Transparency is not part of the comparison.
        if (now.IsOk() && before.IsOk() && now.GetSize() == before.GetSize() &&
            std::equal(now.GetData(), now.GetData() + 3 * now.GetWidth() * now.GetHeight(), before.GetData()))
            return now;
        before = now;
    }
    return before;
}

// Both ends are world coordinates. They are converted anew for each event, so a camera that moved
// in between still gets the intended points.
void drag(Veltrin::GLCanvas& canvas, const Vec2& from, const Vec2& to)
{
    ci::test::sendMouse(canvas, wxEVT_MOTION, pixelOf(canvas, from));
    ci::test::sendMouse(canvas, wxEVT_LEFT_DOWN, pixelOf(canvas, from));
    ci::test::processPendingEvents();
    wxMilliSleep(150);
    // The target is reported twice with a pause in between, so a canvas that reacts to movement
    // with some delay has the end point before the button is released.
    ci::test::sendMouse(canvas, wxEVT_MOTION, pixelOf(canvas, to));
    wxMilliSleep(250);
    ci::test::sendMouse(canvas, wxEVT_MOTION, pixelOf(canvas, to));
    ci::test::sendMouse(canvas, wxEVT_LEFT_UP, pixelOf(canvas, to));
    paint(canvas);
}

// Follows the same sequence and pauses as drag, but builds its own events so that the Control key
// can be marked as held from the first motion to the release.
void controlDrag(Veltrin::GLCanvas& canvas, const Vec2& from, const Vec2& to)
{
    const auto send = [&canvas](wxEventType type, const Vec2& at)
    {
        wxMouseEvent event(type);
        event.SetPosition(pixelOf(canvas, at));
        // The button state travels inside the event. The release reports the button as up and the
        // motions report it as held, which is what makes wxMouseEvent treat them as dragging.
        event.m_leftDown = type != wxEVT_LEFT_UP;
        event.m_controlDown = true;
        event.SetEventObject(&canvas);
        canvas.GetEventHandler()->ProcessEvent(event);
    };
    send(wxEVT_MOTION, from);
    send(wxEVT_LEFT_DOWN, from);
    ci::test::processPendingEvents();
    wxMilliSleep(150);
    send(wxEVT_MOTION, to);
    wxMilliSleep(250);
    send(wxEVT_MOTION, to);
    send(wxEVT_LEFT_UP, to);
    paint(canvas);
}

// Press and release follow each other without a pause or a motion between them, so the gesture is
// a click and not a drag. The paint afterwards lets the canvas show the effect before the next
// step.
void clickAt(Veltrin::GLCanvas& canvas, const Vec2& at)
{
    ci::test::sendMouse(canvas, wxEVT_MOTION, pixelOf(canvas, at));
    ci::test::sendMouse(canvas, wxEVT_LEFT_DOWN, pixelOf(canvas, at));
    ci::test::sendMouse(canvas, wxEVT_LEFT_UP, pixelOf(canvas, at));
    paint(canvas);
}

// FindString ignores case by default, so "adiabatic" would find "Adiabatic", but the whole entry
// has to match. The selection event is sent explicitly, since SetSelection raises none.
void selectCondition(wxListBox& list, const wxString& name)
{
    const int index = list.FindString(name);
    ASSERT_NE(index, wxNOT_FOUND) << name.utf8_string();
    list.SetSelection(index);
    wxCommandEvent select(wxEVT_LISTBOX, list.GetId());
    select.SetEventObject(&list);
    select.SetInt(index);
    list.GetEventHandler()->ProcessEvent(select);
    ci::test::processPendingEvents();
}

// Returns a copy of the first condition with that name, so later edits in the panel are not seen
// through it; ask again after a change. Conditions without a "name" are passed over.
std::optional<ci::ParameterMap> condition(Veltrin::MainFrame& frame, const std::wstring& name)
{
    std::vector<ci::ParameterMap> boundaries;
    static_cast<Veltrin::BoundaryBridge&>(*frame.getBoundaryPanel()->getBoundaryBridge())
        .getBoundaries(boundaries);
    for (const ci::ParameterMap& boundary : boundaries)
    {
        std::wstring shown;
        if (ci::get_param("name", boundary, shown) && shown == name)
            return boundary;
    }
    return std::nullopt;
}

// Several such panels can exist at once on different pages. IsShownOnScreen also takes the parents
// into account, so a panel on a hidden page does not count, and null means that no flows panel is
// on view now.
TorviKastelworksWidgets::BoundaryPropertiesPanel* shownFlowsPanel(Veltrin::MainFrame& frame)
{
    using TorviKastelworksWidgets::BoundaryPropertiesPanel;
    return Veltrin::test::findIn<BoundaryPropertiesPanel>(
        &frame,
        [](BoundaryPropertiesPanel& p) { return p.IsShownOnScreen() && p.getVariantKey() == "flows"; });
}

// Opens the boundary page, selects "External" and changes the type of its air temperature. Null is
// returned if the flows panel is not on view, before or after the choice.
TorviKastelworksWidgets::BoundaryPropertiesPanel* externalAirTemperatureAs(Veltrin::MainFrame& frame,
                                                                           const wxString& type)
{
    selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
    const auto controls = frame.getBoundaryPanel()->getBoundaryParamsPanel()->getBridgeControls();
    // EXPECT is used because ASSERT can only stand in functions that return void. The message
    // lists the names that are there, which shows at once whether one was renamed.
    EXPECT_NE(controls.boundaries->FindString("External"), wxNOT_FOUND)
        << wxJoin(controls.boundaries->GetStrings(), ',').utf8_string();
    selectCondition(*controls.boundaries, "External");
    TorviKastelworksWidgets::BoundaryPropertiesPanel* panel = shownFlowsPanel(frame);
    if (panel == nullptr)
        return nullptr;
    pick(*panel->choice("air_temperature_type"), type);
    // The panel is searched again instead of returning the pointer from above, so the caller gets
    // the one on screen after the choice even if the choice replaced it.
    return shownFlowsPanel(frame);
}

// Counts the arches in the line graph of construction 0. A graph of another kind gives 0, but the
// project and its validator graph are used unchecked and must exist.
std::size_t arches(Veltrin::MainFrame& frame)
{
    const auto lines = boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(
        boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            frame.getProject()->getValidatorGraph()->getConstructionLinesValidator(0))
            ->getGraph());
    return lines ? lines->getArches().size() : 0u;
}

// An unsaved project leads to a question before the generator opens, so the No is queued first and
// only when the project is dirty; in the other case it would be taken by the generator's own
// dialog. The cast to a reference throws if another dialog appears in its place.
void openTheBridgeGenerator(Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs,
                            const std::function<void(Veltrin::BridgeGeneratorDlg&)>& inGenerator)
{
    const int generate = menuItem(frame, wxT("Edit"), wxT("Generate bridge..."));
    ASSERT_NE(generate, wxNOT_FOUND);
    if (frame.getProject()->isDirty())
        dialogs.answer(wxID_NO);
    dialogs.whileShown([inGenerator](wxDialog& shown)
                       { inGenerator(dynamic_cast<Veltrin::BridgeGeneratorDlg&>(shown)); });
    command(frame, generate);
}

// Zooms to the box and then paints until the pixel of the watched point stands still, since the
// camera may need several paints to arrive. Later clicks rely on this: a pixel computed during the
// movement would hit another place.
void settleView(Veltrin::GLCanvas& canvas, const Vec2& low, const Vec2& high, const Vec2& watched)
{
    paint(canvas);
    canvas.getCamera()->zoomExtent({low.x, low.y, 0.0}, {high.x, high.y, 0.0}, 1.0, 0.0);
    wxPoint corner = pixelOf(canvas, watched);
    for (int i = 0; i < 100; ++i)
    {
        paint(canvas);
        const wxPoint now = pixelOf(canvas, watched);
        // At least six rounds are made before equality counts, so a camera that has not begun to
        // move is not taken for one that has arrived. After 100 rounds the function returns
        // anyway.
        if (i >= 5 && now == corner)
            break;
        corner = now;
    }
}

// The box leaves 0.2 free on each side of the wall, which spans 0 to 0.3 by 0 to 1.0. The watched
// point is the wall's far corner, which shifts with panning as well as zooming.
void viewWall(Veltrin::GLCanvas& canvas)
{
    settleView(canvas, {-0.2, -0.2}, {0.5, 1.2}, {0.3, 1.0});
}

// Tests the bounding box and not the outline, so a point in the notch of an L-shaped area counts
// as inside. The limits are strict: a point on the edge of the box belongs to no area. Cycles with
// a parent are skipped, so an area nested in another is not returned.
const ci::geometry::AreasGUIManager::cycle_t* areaAround(const ci::geometry::AreasGUIManager& editor,
                                                         const Vec2& at)
{
    for (const auto* cycle : editor.getGraphCyclic()->getCycles())
    {
        if (cycle == nullptr || cycle->getParent() != nullptr)
            continue;
        const auto [low, high] = boxOf(*cycle);
        if (low.x < at.x && at.x < high.x && low.y < at.y && at.y < high.y)
            return cycle;
    }
    return nullptr;
}

// The view is settled before the rectangle is dragged, because drag converts with the current
// camera. The grid size is set to 0.05, of which the wall's measures are whole multiples: 0.2 is 4
// steps, 0.3 is 6 and 1.0 is 20.
void drawWallOutline(Veltrin::VeltrinApp& running)
{
    Veltrin::MainFrame& frame = *running.mainFrame();
    selectPage(frame, Veltrin::ID_LINES_PANEL);
    viewWall(*frame.getGLCanvas());
    (*ci::pparam("grid_and_axis", running.m_settings->m_parameters))["grid_size"] = 0.05f;
    auto* palette = frame.getLinesPanel()->getGraph2DPrimitivesPanel();
    click(*palette->toolButton(TorviKastelworksWidgets::palette::Tool::createRectangle));
    drag(*frame.getGLCanvas(), {0.0, 0.0}, {0.3, 1.0});
}

// The three stages depend on each other: the fill tool needs areas closed by lines, and the
// conditions go on the edges of those areas. The standard layer runs from x = 0 to 0.2 and the
// insulation from 0.2 to 0.3, the thicknesses that wallResistance uses.
void drawTwoLayerWall(Veltrin::VeltrinApp& running, const ci::heat_conduction_2d::Material& standard,
                      const ci::heat_conduction_2d::Material& insulation)
{
    Veltrin::MainFrame& frame = *running.mainFrame();
    Veltrin::GLCanvas& canvas = *frame.getGLCanvas();

    // Lines: the rectangle, then the layer interface.
    drawWallOutline(running);
    auto* palette = frame.getLinesPanel()->getGraph2DPrimitivesPanel();
    click(*palette->toolButton(TorviKastelworksWidgets::palette::Tool::createLine));
    drag(canvas, {0.2, 0.0}, {0.2, 1.0});

    // Areas: one material per layer with the fill tool.
    selectPage(frame, Veltrin::ID_AREAS_PANEL);
    paint(canvas);
    // The material applies to the click that follows, so it has to be set first. The clicks at x =
    // 0.1 and x = 0.25 hit the middle of the two layers, far from the interface at 0.2.
    frame.getAreasPanel()->setFillMaterial(standard);
    ci::test::processPendingEvents();
    clickAt(canvas, {0.1, 0.5});
    frame.getAreasPanel()->setFillMaterial(insulation);
    ci::test::processPendingEvents();
    clickAt(canvas, {0.25, 0.5});

    // Boundary: the default conditions on the outline with the assign tool.
    selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
    paint(canvas);
    const auto controls = frame.getBoundaryPanel()->getBoundaryParamsPanel()->getBridgeControls();
    // The condition is selected before the assign tool is pressed, and the tool is pressed once
    // per condition, after which each click assigns one edge.
    const auto assign = [&](const wxString& name, const std::vector<Vec2>& edges)
    {
        selectCondition(*controls.boundaries, name);
        click(*controls.assign);
        for (const Vec2& at : edges)
            clickAt(canvas, at);
    };
    assign("Internal Environment", {{0.0, 0.5}});
    assign("External Environment", {{0.3, 0.5}});
    // The interface at x = 0.2 divides the edges at y = 0 and y = 1 into two pieces each, so four
    // clicks are needed, each in the middle of its piece: 0.1 for 0 to 0.2 and 0.25 for 0.2 to
    // 0.3.
    assign("Adiabatic", {{0.1, 0.0}, {0.25, 0.0}, {0.1, 1.0}, {0.25, 1.0}});
}

// The answer for the template chooser has to be queued before the program starts. If the start
// fails, the result is -1 and a failure is recorded, so a caller that compares with 0 notices it
// too.
int runFromAnEmptyStart(ci::test::ModalDialogAnswers& dialogs,
                        const std::function<void(Veltrin::VeltrinApp&)>& during)
{
    leaveTheTemplateChooser(dialogs);
    Veltrin::VeltrinApp* app = startApplication({});
    if (app == nullptr)
    {
        ADD_FAILURE() << "the program did not start";
        return -1;
    }
    return runApplication(*app, during);
}

// The frame's tasks are settled before the callback, so it meets a window that has finished
// starting. The callback is held by reference, which is enough because the run has ended when this
// returns.
int runWithTheEmptyStartWindow(ci::test::ModalDialogAnswers& dialogs,
                               const std::function<void(Veltrin::VeltrinApp&, Veltrin::MainFrame&)>& during)
{
    return runFromAnEmptyStart(dialogs,
                               [&during](Veltrin::VeltrinApp& running)
                               {
                                   Veltrin::MainFrame& frame = *running.mainFrame();
                                   Veltrin::test::settleTasks(frame);
                                   during(running, frame);
                               });
}

// The answer is queued only for a dirty project. Without changes no question comes, and the unused
// answer would stay in the queue, which roadTest reports as a failure. Call it last, since later
// edits could make the project dirty after the test.
void closeWithoutSaving(ci::test::ModalDialogAnswers& dialogs, Veltrin::MainFrame& frame)
{
    if (frame.getProject()->isDirty())
        dialogs.answer(wxID_NO);
    ci::test::requestClose(frame);
}

namespace
{

using WindowDrive = std::function<void(Veltrin::VeltrinApp&, Veltrin::MainFrame&)>;
using RoadTestDrive =
    std::function<void(Veltrin::VeltrinApp&, Veltrin::MainFrame&, ci::test::ModalDialogAnswers&)>;

// `drive`, then the window closed without saving; both must outlive the run.
WindowDrive thenClosedWithoutSaving(ci::test::ModalDialogAnswers& dialogs, const WindowDrive& drive)
{
    // A failed ASSERT inside the drive returns from the drive only, so the window is still closed
    // and the run can end instead of waiting for a user.
    return [&dialogs, &drive](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
    {
        drive(running, frame);
        closeWithoutSaving(dialogs, frame);
    };
}

// A road test in a process of its own (inOwnProcess with `resourceFolder`) for a user without
// history: `run` one run of the program for that user with the dialog answers; it must end with 0 and
// use every queued answer.
void roadTest(const std::filesystem::path& resourceFolder,
              const std::function<int(const ScratchUser&, ci::test::ModalDialogAnswers&)>& run)
{
    if (!inOwnProcess(resourceFolder))
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    EXPECT_EQ(run(user, dialogs), 0);
    // An answer left over means that an expected dialog did not appear, which the exit code alone
    // would not show.
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace

int driveTheEmptyStartWindow(ci::test::ModalDialogAnswers& dialogs, const WindowDrive& drive)
{
    // The wrapped drive is a temporary, but it lives until the end of this full expression and
    // thus for the whole run.
    return runWithTheEmptyStartWindow(dialogs, thenClosedWithoutSaving(dialogs, drive));
}

// The drive also receives the answer queue, so it can prepare answers in the middle of the run,
// just before the step that opens a dialog.
void roadTestFromAnEmptyStart(const RoadTestDrive& drive)
{
    roadTest({},
             [&drive](const ScratchUser&, ci::test::ModalDialogAnswers& dialogs)
             {
                 return driveTheEmptyStartWindow(dialogs,
                                                 [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
                                                 { drive(running, frame, dialogs); });
             });
}

// The countries are linked and not copied, so they share their files with the build's resources: a
// test must not write into them. The links point to canonical paths and therefore do not depend on
// the current directory. Creating one throws if the name exists already, so call this once per
// scratch folder.
void addTheShippedCountries(const ScratchResources& resources)
{
    namespace fs = std::filesystem;
    const fs::path data = resources.path() / "Data";
    fs::create_directories(data);
    // All but a country named as the tests' sample, which a user may have added to the resources
    // as the manual shows: the tests decide themselves whether it is there.
    for (const auto& entry : fs::directory_iterator(buildResources() / "Data"))
        if (entry.path().filename() != "Example")
            fs::create_directory_symlink(fs::canonical(entry.path()), data / entry.path().filename());
}

// The shipped countries come first because that step creates the Data folder. It leaves out
// "Example", so the copy meets no link of that name, through which it would write into the shared
// resources.
void addTheExampleCountry(const ScratchResources& resources)
{
    namespace fs = std::filesystem;
    addTheShippedCountries(resources);
    // A copy in the scratch folder: nothing the program writes beside it reaches the sources.
    fs::copy(fs::path(VELTRIN_TEST_DATA_DIR) / "climatic" / "Example", resources.path() / "Data" / "Example",
             fs::copy_options::recursive);
}

// Only names the place; the file is there once copyTheExampleWall has run. Both use this one path,
// so a test can find the project again after the program has saved it.
std::filesystem::path exampleWallCopy(const ScratchUser& user)
{
    return user.home() / "plane-wall.plq";
}

// The program works on this copy, so saving in a test leaves the example project itself unchanged.
// copy_file throws if the target exists, so this works once per scratch user.
std::filesystem::path copyTheExampleWall(const ScratchUser& user)
{
    const std::filesystem::path project = exampleWallCopy(user);
    std::filesystem::copy_file(VELTRIN_EXAMPLE_PROJECT, project);
    return project;
}

// The project's path is passed as a start argument, so no answer for the template chooser is
// queued here, unlike in runFromAnEmptyStart. The result is -1 if the program did not start.
int runWithTheExampleWall(const ScratchUser& user,
                          const std::function<void(Veltrin::VeltrinApp&, Veltrin::MainFrame&)>& during)
{
    Veltrin::VeltrinApp* app = startApplication({copyTheExampleWall(user).string()});
    if (app == nullptr)
    {
        ADD_FAILURE() << "the program did not start on the example wall";
        return -1;
    }
    return runApplication(*app,
                          [&during](Veltrin::VeltrinApp& running)
                          {
                              Veltrin::MainFrame& frame = *running.mainFrame();
                              Veltrin::test::settleTasks(frame);
                              during(running, frame);
                          });
}

int driveTheExampleWall(const ScratchUser& user, ci::test::ModalDialogAnswers& dialogs,
                        const WindowDrive& drive)
{
    return runWithTheExampleWall(user, thenClosedWithoutSaving(dialogs, drive));
}

// The folder is handed on to roadTest, whose process check needs it before the program starts; the
// drive is then run as in roadTestFromAnEmptyStart, with the window closed afterwards.
void roadTestOnTheExampleWall(const RoadTestDrive& drive, const std::filesystem::path& resourceFolder)
{
    roadTest(resourceFolder,
             [&drive](const ScratchUser& user, ci::test::ModalDialogAnswers& dialogs)
             {
                 return driveTheExampleWall(user, dialogs,
                                            [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
                                            { drive(running, frame, dialogs); });
             });
}

// Runs the program twice, in two phases, so the second run can check what the first left behind
// for the user. The callback learns from `first` which one it is in. The folder variable is
// derived from the phase variable: "RUN" gives "RUN_HOME".
void runTwiceFromAnEmptyStart(
    const char* phaseVariable,
    const std::function<void(Veltrin::VeltrinApp&, ci::test::ModalDialogAnswers&, bool first)>& during)
{
    const auto run = [&during](bool first)
    {
        return [&during, first](const std::filesystem::path&)
        {
            // Each phase has a queue of its own, so an answer left from the first run cannot be
            // taken by a dialog of the second.
            ci::test::ModalDialogAnswers dialogs;
            const int result = runFromAnEmptyStart(dialogs,
                                                   [&](Veltrin::VeltrinApp& running)
                                                   {
                                                       during(running, dialogs, first);
                                                       // The No is queued whether or not the project is
                                                       // dirty, unlike in closeWithoutSaving; the answers
                                                       // left over are not counted after this run.
                                                       dialogs.answer(wxID_NO);
                                                       ci::test::requestClose(*running.mainFrame());
                                                   });
            EXPECT_EQ(result, 0);
        };
    };
    const std::string folderVariable = std::string(phaseVariable) + "_HOME";
    runInPhases(phaseVariable, folderVariable.c_str(), {{"1", run(true)}, {"2", run(false)}});
}

// The simulation page is opened first, then the button is found by its label. The frame's tasks
// are settled before return, which lets callers such as simulateDefaultWall read the results
// immediately.
void pressSimulate(Veltrin::MainFrame& frame)
{
    selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
    Veltrin::SimulationPanel& panel = *frame.getSimulationPanel();
    wxButton* simulate =
        Veltrin::test::findIn<wxButton>(&panel, [](wxButton& b) { return b.GetLabel() == "Simulate"; });
    ASSERT_TRUE(simulate);
    wxCommandEvent press(wxEVT_BUTTON, simulate->GetId());
    press.SetEventObject(simulate);
    simulate->ProcessWindowEvent(press);
    Veltrin::test::settleTasks(frame);
}

WallMaterials defaultWallMaterials()
{
    using Material = ci::heat_conduction_2d::Material;
    WallMaterials materials;
    TorviKastelworksWidgets::makeDefaultMaterial(Material::Standard, materials.standard, false);
    TorviKastelworksWidgets::makeDefaultMaterial(Material::Insulation10077, materials.insulation, false);
    return materials;
}

// The conductivity is given per direction; the x component is taken because the drawn wall's
// layers follow each other along x, the direction in which the heat crosses it.
double conductivityAt20(const ci::heat_conduction_2d::Material& material)
{
    ci::math::vec2<double> conductivity;
    material.getConductivity(conductivity, 20.0);
    return conductivity.x;
}

// The surface resistance depends on the surface temperature, which itself depends on the
// resistance, so the value is found by repetition starting from 0.13. The inside air is at 20
// degrees and the difference across the wall is 20. With a total of 2.6 the first round gives a
// surface of 19 degrees, a mean of 292.65 K and a resistance of about 0.1313. The 50 rounds are
// far more than it needs to settle.
double internalSurfaceResistance(double layers)
{
    double rsi = 0.13;
    for (int i = 0; i < 50; ++i)
    {
        const double warm = 20.0 - rsi * 20.0 / (rsi + layers + externalSurfaceResistance);
        // The mean of air and surface temperature is converted to kelvin, because the radiation
        // term below uses its third power with the Stefan-Boltzmann constant.
        const double mean = 0.5 * (20.0 + warm) + 273.15;
        rsi = 1.0 / (2.5 + 0.9 * 4.0 * 5.67e-8 * mean * mean * mean);
    }
    return rsi;
}

// Adds thickness divided by conductivity for both layers and the two surface resistances. The
// order counts: lambda1 belongs to the layer of 0.2 and lambda2 to the one of 0.1. With 2.0 and
// 0.04 the layers give 0.1 + 2.5 = 2.6. Neither conductivity may be zero. The reciprocal of the
// result is the U value.
double wallResistance(double lambda1, double lambda2)
{
    const double layers = 0.2 / lambda1 + 0.1 / lambda2;
    return internalSurfaceResistance(layers) + layers + externalSurfaceResistance;
}

void drawDefaultWall(Veltrin::VeltrinApp& running)
{
    const WallMaterials materials = defaultWallMaterials();
    drawTwoLayerWall(running, materials.standard, materials.insulation);
}

// The validity is read after pressSimulate has settled the tasks, so it describes the finished
// simulation and not one still in progress.
bool drawAndSimulateDefaultWall(Veltrin::VeltrinApp& running)
{
    Veltrin::MainFrame& frame = *running.mainFrame();
    drawDefaultWall(running);
    pressSimulate(frame);
    return frame.getCurrentSimulatorValidator()->isHierarichyValid();
}

// Settles the frame first, so it can be called right after the start. The view is set last, when
// page and results are in place, so that pixels computed afterwards fit the picture on the canvas.
void showSimulatedDefaultWall(Veltrin::VeltrinApp& running)
{
    Veltrin::MainFrame& frame = *running.mainFrame();
    Veltrin::test::settleTasks(frame);
    drawDefaultWall(running);
    pressSimulate(frame);
    selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
    viewWall(*frame.getGLCanvas());
}

// Returns the U value that the program stored for its first simulation, wherever in that map it is
// nested. An empty result, together with a recorded failure, keeps a missing value apart from a
// real zero.
std::optional<double> simulateDefaultWall(Veltrin::VeltrinApp& running)
{
    Veltrin::MainFrame& frame = *running.mainFrame();
    drawDefaultWall(running);
    pressSimulate(frame);
    const auto* run = ci::pparam("simulation_1", frame.getCurrentSimulatorValidator()->getParameterMap());
    double u = 0.0;
    if (run == nullptr || !findNumber(*run, "u", u))
    {
        ADD_FAILURE() << "the simulated wall has no stored U value";
        return std::nullopt;
    }
    return u;
}

// One second is counted as 50 rounds of 20 ms, so 3 seconds are 150 rounds; the time spent on
// events comes on top. The condition is tested in each round and should therefore be quick and
// free of side effects.
bool eventsUntil(const std::function<bool()>& done, int seconds)
{
    for (int i = 0; i < seconds * 50; ++i)
    {
        if (done())
            return true;
        // With true, a call made while another yield is already running returns quietly instead of
        // raising an error.
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    // The last test catches a condition that became true during the final round. It is also the
    // only one when seconds is 0.
    return done();
}

// Waits a fixed half second, 25 rounds of 20 ms, while handling events. It suits effects that come
// back through the window system and offer no condition to wait for; where there is one,
// eventsUntil ends sooner.
void settle()
{
    for (int i = 0; i < 25; ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
}

// The window manager carries out the request some time after the call, so the size is polled. Only
// the width is compared, with 10 pixels of tolerance for borders, and the extra settling lets the
// layout follow.
void maximise(Veltrin::MainFrame& frame)
{
    frame.Maximize();
    EXPECT_TRUE(eventsUntil([&] { return frame.GetSize().x >= workArea().width - 10; }))
        << "the main window did not maximise";
    settle();
}

// Moves and clicks the real pointer, in screen coordinates, so the click goes to whatever window
// is on top there. The pause after the move gives that window time to notice the pointer before
// the press.
void clickAt(const wxPoint& screen)
{
    wxUIActionSimulator input;
    input.MouseMove(screen);
    settle();
    input.MouseClick();
    settle();
}

void clickInto(const wxWindow& window)
{
    const wxRect rect = window.GetScreenRect();
    clickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

// A rectangle at 10, 20 that is 300 wide and 200 high becomes "10, 20 300 x 200".
std::string rectText(const wxRect& rect)
{
    return std::to_string(rect.x) + ", " + std::to_string(rect.y) + " " + std::to_string(rect.width) + " x " +
           std::to_string(rect.height);
}

// The area is that of the first display without the space reserved by panels or docks. It is read
// anew at each call, so it follows a change of the screen size.
wxRect workArea()
{
    return wxDisplay(0U).GetClientArea();
}

// Given in screen coordinates. The client area starts below the menu bar, so its top serves
// expectInsideTheWorkArea as the limit that keeps the menu uncovered.
wxRect mainClient(Veltrin::MainFrame& frame)
{
    return {frame.ClientToScreen(wxPoint(0, 0)), frame.GetClientSize()};
}

// ---- The results panel's pages (the THERM run's road test and the reopened example's) ----

std::vector<wxString> resultPages(Veltrin::MainFrame& frame)
{
    std::vector<wxString> titles;
    wxAuiNotebook* pages =
        frame.getSimulationPanel()->getResultsParamsPanel()->getControlsCreator().getSubPanelsNotebook();
    // The null test is part of the loop condition, so results without a notebook give an empty
    // list, the same as a notebook without pages.
    for (std::size_t i = 0; pages != nullptr && i < pages->GetPageCount(); ++i)
        titles.push_back(pages->GetPageText(i));
    return titles;
}

// ---- Areas of an opened drawing ----

std::pair<Vec2, Vec2> boxOf(const ci::geometry::AreasGUIManager::cycle_t& area)
{
    // The extreme start values make the first node replace both corners. Nodes at (0, 0), (0.2,
    // 0), (0.2, 1) and (0, 1) give the corners (0, 0) and (0.2, 1). An area without arches keeps
    // low above high, so the test in areaAround finds no point inside it.
    Vec2 low(1e300, 1e300);
    Vec2 high(-1e300, -1e300);
    for (const auto* arch : area.getArches())
    {
        const Vec2& p = arch->getNode1()->position;
        low = Vec2(std::min(low.x, p.x), std::min(low.y, p.y));
        high = Vec2(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    return {low, high};
}

// Areas without arches are skipped because their box would be inverted. The result is the middle
// of the bounding box, which lies inside the area if that is convex. If there is no suitable area,
// (0, 0) is returned, which a caller cannot tell from an area centred there.
Vec2 middleOfTheFirstArea(const ci::geometry::AreasGUIManager& editor)
{
    for (const auto* cycle : editor.getGraphCyclic()->getCycles())
        if (cycle != nullptr && cycle->getParent() == nullptr && !cycle->getArches().empty())
        {
            const auto [low, high] = boxOf(*cycle);
            return Vec2((low.x + high.x) / 2.0, (low.y + high.y) / 2.0);
        }
    return Vec2(0.0, 0.0);
}

// --- The dynamic runs' settings, as a user sets them ---

void tick(wxCheckBox& box, bool value)
{
    // Setting the value from code raises no event, so the one a user's click would cause is sent
    // explicitly, with the state as its integer.
    box.SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, box.GetId());
    event.SetEventObject(&box);
    event.SetInt(value ? 1 : 0);
    box.ProcessWindowEvent(event);
    ci::test::processPendingEvents();
}

void switchOnTheDynamicFeatures(Veltrin::MainFrame& frame)
{
    selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
    Veltrin::BoundaryPanel& panel = *frame.getBoundaryPanel();
    // The button toggles, so pressing it with the features already on would switch them off.
    if (panel.isFeatureEnabled(Veltrin::FEATURE_DYNAMIC))
        return;
    // A bitmap button carries no text to search for, so it is recognised by its tooltip.
    wxBitmapButton* toggle = nullptr;
    for (wxBitmapButton* button : windowsBelow<wxBitmapButton>(panel))
        if (button->GetToolTipText() == "Toggle dynamic features")
            toggle = button;
    ASSERT_NE(toggle, nullptr) << "no \"Toggle dynamic features\" button";
    wxCommandEvent event(wxEVT_BUTTON, toggle->GetId());
    event.SetEventObject(toggle);
    toggle->ProcessWindowEvent(event);
    ci::test::processPendingEvents();
    ASSERT_TRUE(panel.isFeatureEnabled(Veltrin::FEATURE_DYNAMIC));
}

// Opens the "Timing" page, switches it to monthly timing and ticks "Active". The page is returned
// for further input, or null as soon as a step has nothing to work on; the EXPECT before it tells
// which step that was.
wxWindow* chooseAnActiveMonthlyTiming(Veltrin::MainFrame& frame)
{
    TorviKastelworksWidgets::TorviBoundaryPanel* boundaries =
        frame.getBoundaryPanel()->getBoundaryParamsPanel();
    EXPECT_NE(boundaries, nullptr);
    if (boundaries == nullptr)
        return nullptr;
    wxWindow* timing = nullptr;
    for (wxAuiNotebook* book : windowsBelow<wxAuiNotebook>(*boundaries))
        for (size_t p = 0; p < book->GetPageCount(); ++p)
            if (book->GetPageText(p) == "Timing")
            {
                book->SetSelection(p);
                timing = book->GetPage(p);
            }
    EXPECT_NE(timing, nullptr) << "no \"Timing\" page";
    if (timing == nullptr)
        return nullptr;
    const auto panels = windowsBelow<TorviKastelworksWidgets::TorviParamsPanel>(*timing);
    // The order of the conditions matters: the first panel and its first type choice are used only
    // once both are known to exist. The alternative is chosen by its internal key and not by the
    // text shown.
    const bool month = !panels.empty() && !panels[0]->getTypeChoices().empty() &&
                       ci::test::chooseAlternative(panels[0]->getTypeChoices().begin()->second.second,
                                                   "__dynamic_timing_month__");
    EXPECT_TRUE(month) << "no \"By month\" timing";
    // Events are handled before the boxes are collected, so controls that the choice creates or
    // replaces are seen in their new state.
    ci::test::processPendingEvents();
    // "Active", the page's first box.
    const std::vector<wxCheckBox*> boxes = windowsBelow<wxCheckBox>(*timing);
    EXPECT_FALSE(boxes.empty()) << "no \"Active\" box";
    if (!month || boxes.empty())
        return nullptr;
    tick(*boxes[0], true);
    return timing;
}

// Follows the settings inwards: the "Dynamic" tab, the "transient" group, its sub-panel and there
// the "compute_lag" row. The box is returned without being ticked. Each stage is checked on its
// own, so a failure names the level at which the path ends.
wxCheckBox* computeThermalLagBox(Veltrin::MainFrame& frame)
{
    TorviKastelworksWidgets::TorviParamsPanel* settings = frame.getSimulationPanel()->getParamsPanel();
    EXPECT_NE(settings, nullptr);
    wxAuiNotebook* tabs = settings ? settings->getControlsCreator().getSubPanelsNotebook() : nullptr;
    EXPECT_NE(tabs, nullptr) << "the settings are tabbed";
    if (tabs == nullptr)
        return nullptr;
    int dynamic = -1;
    for (size_t i = 0; i < tabs->GetPageCount(); ++i)
        if (tabs->GetPageText(i) == "Dynamic")
            dynamic = static_cast<int>(i);
    EXPECT_GE(dynamic, 0) << "no \"Dynamic\" tab";
    if (dynamic < 0)
        return nullptr;
    // The tab is brought to the front first, so the returned box is on the visible page and can
    // take input like any other.
    tabs->SetSelection(static_cast<size_t>(dynamic));
    ci::test::processPendingEvents();
    const auto& controls = settings->getControls();
    // find is used instead of at, so a missing key ends in a readable test failure and not in an
    // exception.
    const auto it = controls.find("transient");
    auto* transient =
        it != controls.end()
            ? dynamic_cast<TorviKastelworksWidgets::ParameterMapDescriptorGUI*>(it->second.get())
            : nullptr;
    EXPECT_TRUE(transient && transient->m_pSubPanel) << "no \"transient\" settings";
    if (!transient || !transient->m_pSubPanel)
        return nullptr;
    const auto& rows = transient->m_pSubPanel->getControls();
    const auto lag = rows.find("compute_lag");
    auto* flag = lag != rows.end()
                     ? dynamic_cast<TorviKastelworksWidgets::BoolDescriptorGUI*>(lag->second.get())
                     : nullptr;
    wxCheckBox* box = flag ? flag->getCheckBox() : nullptr;
    EXPECT_NE(box, nullptr) << "no \"Compute thermal lag\" box";
    return box;
}

// ---- Whole windows on a desktop (openbox) ----

void expectInsideTheWorkArea(Veltrin::MainFrame& frame, const wxTopLevelWindow& window, const std::string& what)
{
    const wxRect shown = ci::test::frameOnScreen(window);
    EXPECT_TRUE(workArea().Contains(shown)) << what << " at " << rectText(shown) << " runs off the work area "
                                            << rectText(workArea());
    EXPECT_GE(shown.y, mainClient(frame).y) << what << " at " << rectText(shown) << " covers the menu bar";
}

// The window may stand clear of the panel or, if it is too wide for the room beside it, cover part
// of it. With the work area ending at 1919 and the panel at 400 there is room for 1519: a window
// of 1500 that overlaps fails, while one of 1600 may overlap, but its right edge must then reach
// at least 1903.
void expectBesideOrWhole(Veltrin::MainFrame& frame, const wxTopLevelWindow& window, const wxRect& panel,
                         const std::string& what)
{
    expectInsideTheWorkArea(frame, window, what);
    const wxRect shown = ci::test::frameOnScreen(window);
    if (!shown.Intersects(panel))
        return;
    EXPECT_GT(shown.width, workArea().GetRight() - panel.GetRight())
        << what << " at " << rectText(shown) << " covers the panel at " << rectText(panel)
        << " though it fits beside it";
    // The window manager's frame may lie a few pixels inside the edge, and a window opened again
    // keeps the left edge it had while its tables may have narrowed a little since.
    constexpr int slack = 16;
    EXPECT_GE(shown.GetRight(), workArea().GetRight() - slack)
        << what << " at " << rectText(shown) << " covers the panel more than its tables need";
    // The cast is needed because windowsBelow takes a non-const root; the windows are only read
    // here. A virtual width above the client width means sideways scrolling, which an overlap
    // should have made unnecessary.
    for (wxScrolledWindow* area : windowsBelow<wxScrolledWindow>(const_cast<wxTopLevelWindow&>(window)))
    {
        if (area->IsShownOnScreen())
        {
            EXPECT_LE(area->GetVirtualSize().x, area->GetClientSize().x)
                << what << " covers the panel and still scrolls sideways";
        }
    }
}

// ---- Double clicks and keys through the X server ----

void doubleClickAt(Veltrin::GLCanvas& canvas, const Vec2& at)
{
    // The pixel is computed once, so both clicks fall on the same spot even if the first one moves
    // the view. wxWidgets reports the second press as a double click event in place of another
    // press, hence the sequence down, up, double click, up.
    const wxPoint pixel = pixelOf(canvas, at);
    ci::test::sendMouse(canvas, wxEVT_MOTION, pixel);
    ci::test::sendMouse(canvas, wxEVT_LEFT_DOWN, pixel);
    ci::test::sendMouse(canvas, wxEVT_LEFT_UP, pixel);
    ci::test::sendMouse(canvas, wxEVT_LEFT_DCLICK, pixel);
    ci::test::sendMouse(canvas, wxEVT_LEFT_UP, pixel);
    paint(canvas);
}

// The key goes to the window that has the focus, so the caller has to place the focus first, for
// instance with clickInto.
void typeKey(int key)
{
    wxUIActionSimulator().Char(key);
    settle();
}

void roadTestOnTheMaximisedExampleWall(int width, int height,
                                       const std::function<void(Veltrin::VeltrinApp&, Veltrin::MainFrame&,
                                                                ci::test::ModalDialogAnswers&)>& drive)
{
    // The size is held by this object, so it is set before the program starts and lasts until the
    // whole road test is over.
    const ScreenSize screen(width, height);
    roadTestOnTheExampleWall(
        [&drive](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            // Maximising relies on a window manager, so one is started and checked first. It lives
            // until the drive returns; the window is closed after that.
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            drive(running, frame, dialogs);
        });
}

} // namespace veltrin_app_test

// Where the program's windows open.
namespace veltrin_app_test
{

// Starts without a file but, unlike runFromAnEmptyStart, queues no answer for the chooser. The
// window is closed once `handled` gives true, so that has to happen at some point: nothing else
// here ends the run.
int runAStartWithoutAFileUntil(const std::function<bool()>& handled)
{
    Veltrin::VeltrinApp* app = startApplication({});
    if (app == nullptr)
    {
        ADD_FAILURE() << "the program did not start";
        return -1;
    }
    // The dialogs' checks handle events while the chooser is shown: the window closes only once
    // they are done.
    wxTimer poll;
    poll.Bind(wxEVT_TIMER,
              [&](wxTimerEvent&)
              {
                  if (!handled())
                      return;
                  // The timer is stopped before the close request, so a later tick cannot ask a
                  // second time while the window is closing.
                  poll.Stop();
                  ci::test::requestClose(*app->mainFrame());
              });
    // The callback only starts the timer and returns, so the program keeps running while the
    // condition is tested every 50 ms. The timer is a local of this function and outlives the run.
    return runApplication(*app, [&](Veltrin::VeltrinApp&) { poll.Start(50); });
}

} // namespace veltrin_app_test
