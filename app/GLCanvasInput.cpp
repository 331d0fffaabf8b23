// The canvas's mouse and keyboard handlers: they track the cursor, offer each event to the camera
// and then to the editors the dispatch rules name, capture and release the mouse, repaint and send
// the cursor coordinates and the editors' texts to the status bar.

#include "GLCanvas.h"

#include "Camera2DGUIManager.h"
#include "GLCanvasHitTest.h"
#include "GLCanvasInputDispatch.h"
#include "GLCanvasSnapping.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "LabelGUIManager.h"
#include "ProjectData.h"
#include "RenderingContext.h"
#include "Settings.h"
#include "SimulationResultGUIManagerBase.h"
#include "SimulatorEvent.h"
#include "Translation.h"
#include "ViewsGUIManager.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionGUIManager.h"
#include "geometry/graph_extrusion/gui_manager/ElementsGraphExtrusionGUIManager.h"
#include "heat_conduction_2d/Material.h"
#include "image/gl/ImageLibraryOGL.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <climits>

namespace Veltrin
{

namespace
{

namespace geo = ci::geometry;
using canvas::InputPosition;
using canvas::InputTarget;
using canvas::MouseAction;
using vec2d = ci::math::vec2<double>;
using vec2i = ci::math::vec2<int>;
using vec3d = ci::math::vec3<double>;

// The toolkit reports held letters and the space bar only on its X11 backend; elsewhere only the
// modifiers are asked and the canvas's own key tracking answers for the rest.
bool toolkitKeyState(int keyCode)
{
    // A letter or the space bar outside X11 is answered with false before the toolkit is asked, so
    // there such a key counts as held only through m_trackedKeys.
    const bool modifier = keyCode == WXK_CONTROL || keyCode == WXK_ALT || keyCode == WXK_SHIFT;
    if (!modifier && wxGetDisplayInfo().type != wxDisplayX11)
        return false;
    return wxGetKeyState(static_cast<wxKeyCode>(keyCode));
}

// The keys whose holding the canvas follows itself.
bool trackedKey(int keyCode)
{
    switch (keyCode)
    {
    // Only keys listed here enter m_trackedKeys. A new hold key that updateKeyboardHoldState asks
    // for must be added, or it is not seen as held where the toolkit does not report it.
    case WXK_SPACE:
    case 'Q':
    case 'A':
    case 'W':
    case 'X':
    case 'Y':
    case 'Z':
        return true;
    default:
        return false;
    }
}

canvas::SnapSettings snapSettingsOf(const ci::ParameterMap& settings)
{
    canvas::SnapSettings s;
    if (const ci::ParameterMap* snap = ci::pparam("snap", settings))
    {
        ci::get_param("grid", *snap, s.grid);
        ci::get_param("axes", *snap, s.axes);
        ci::get_param("vertices", *snap, s.vertices);
        ci::get_param("lines", *snap, s.lines);
        ci::get_param("intersections", *snap, s.intersections);
        ci::get_param("ortho", *snap, s.ortho);
    }
    if (const ci::ParameterMap* grid = ci::pparam("grid_and_axis", settings))
    {
        float size = 0.0f;
        double sizeDouble = 0.0;
        if (ci::get_param("grid_size", *grid, size))
            s.gridSize = size;
        else if (ci::get_param("grid_size", *grid, sizeDouble))
            s.gridSize = sizeDouble;
    }
    return s;
}

// Turns the action into the matching editor call and passes on the editor's answer, true when it
// handled the event. Motion also needs the buttons held, which come from the event itself.
bool callEditor(GLCanvas::Editor& editor, MouseAction action, const GLCanvas::vec3& position,
                double tolerance, const wxMouseEvent& event)
{
    switch (action)
    {
    case MouseAction::LeftDown:
        return editor.OnMouseLeftDown(position, tolerance);
    case MouseAction::LeftUp:
        return editor.OnMouseLeftUp(position, tolerance);
    case MouseAction::RightDown:
        return editor.OnMouseRightDown(position, tolerance);
    case MouseAction::RightUp:
        return editor.OnMouseRightUp(position, tolerance);
    case MouseAction::Motion:
        return editor.OnMouseMotion(position, event.LeftIsDown(), event.RightIsDown(), tolerance);
    case MouseAction::LeftDClick:
        return editor.OnMouseLeftDClick(position, tolerance);
    }
    return false;
}

// The 2D elements editor adds no section element while a result view hands it a press.
class SectionElementsAutoAddOff
{
public:
    // Switches the automatic adding off for the lifetime of this object and on again in the
    // destructor, so it returns even when the editor call throws. A null editor makes the object
    // do nothing. The destructor switches on without looking at the earlier state, so such objects
    // must not be nested.
    explicit SectionElementsAutoAddOff(geo::ElementsGUIManager* editor) : m_editor(editor)
    {
        if (m_editor != nullptr)
            m_editor->enableSectionElementsAutoAdd(false);
    }
    ~SectionElementsAutoAddOff()
    {
        if (m_editor != nullptr)
            m_editor->enableSectionElementsAutoAdd(true);
    }
    SectionElementsAutoAddOff(const SectionElementsAutoAddOff&) = delete;
    SectionElementsAutoAddOff& operator=(const SectionElementsAutoAddOff&) = delete;

private:
    geo::ElementsGUIManager* m_editor;
};

} // namespace

// What the editor calls of one event came to.
struct GLCanvas::InputOutcome
{
    // An editor whose answer counts handled the event.
    bool handled = false;
    // A handled call ended the dispatch.
    bool finished = false;
    // The status text of the editor that handled a motion, where the view shows it.
    wxString statusText;
    // What follows a handled event.
    bool repaint = false;
    bool release = false;
    bool capture = false;
};

void GLCanvas::bindInput()
{
    Bind(wxEVT_LEFT_DOWN, &GLCanvas::OnMouseLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &GLCanvas::OnMouseRightDown, this);
    Bind(wxEVT_LEFT_UP, &GLCanvas::OnMouseLeftUp, this);
    Bind(wxEVT_RIGHT_UP, &GLCanvas::OnMouseRightUp, this);
    Bind(wxEVT_MOTION, &GLCanvas::OnMouseMotion, this);
    Bind(wxEVT_LEFT_DCLICK, &GLCanvas::OnMouseLeftDClick, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &GLCanvas::OnMouseCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &GLCanvas::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &GLCanvas::OnKeyUp, this);
    Bind(wxEVT_MOUSEWHEEL, &GLCanvas::OnMouseWheel, this);
    Bind(wxEVT_LEAVE_WINDOW, &GLCanvas::OnLeaveWindow, this);
    Bind(wxEVT_KILL_FOCUS, &GLCanvas::OnKillFocus, this);
}

// --- keys held ---

bool GLCanvas::keyHeld(int keyCode) const
{
    // The canvas's own tracking wins, since it knows the key from the events even where the
    // toolkit cannot tell. m_keyStateSource, when set, takes the place of the toolkit query.
    if (trackedKey(keyCode) && m_trackedKeys.count(keyCode) != 0)
        return true;
    return m_keyStateSource ? m_keyStateSource(keyCode) : toolkitKeyState(keyCode);
}

// Called from the key handlers before the hold state is updated, so that the press or release is
// already counted.
void GLCanvas::trackKey(int keyCode, bool down)
{
    if (!trackedKey(keyCode))
        return;
    if (down)
        m_trackedKeys.insert(keyCode);
    else
        m_trackedKeys.erase(keyCode);
}

void GLCanvas::OnKillFocus(wxFocusEvent& event)
{
    // A key released while another window has the focus sends no key-up here.
    m_trackedKeys.clear();
    event.Skip();
}

// Brings the grid colour, the current editor and the camera in line with the keys held now. The
// button, motion and wheel handlers run it before they dispatch, because a modifier may have
// changed while the canvas received no key event. The result tells whether the keys were used up
// as hold keys; OnKeyDown relies on it.
bool GLCanvas::updateKeyboardHoldState(const wxKeyboardState& state)
{
    const bool spaceNotHeld = !keyHeld(WXK_SPACE);
    // The frame draws the grid in its inactive colour while the space bar is held in a flat view,
    // so a change needs a repaint.
    if (spaceNotHeld != m_spaceNotHeld)
    {
        m_spaceNotHeld = spaceNotHeld;
        Refresh(false);
    }
    canvas::HeldKeys keys;
    keys.control = keyHeld(WXK_CONTROL) || state.ControlDown();
    keys.alt = keyHeld(WXK_ALT) || state.AltDown();
    keys.shift = keyHeld(WXK_SHIFT) || state.ShiftDown();
    keys.x = keyHeld('X');
    keys.y = keyHeld('Y');
    keys.z = keyHeld('Z');
    keys.q = keyHeld('Q');
    keys.a = keyHeld('A');
    keys.w = keyHeld('W');
    keys.hasCurrentEditor = static_cast<bool>(m_currentEditor);
    const canvas::HoldKeyModes modes = canvas::holdKeyModes(keys);
    if (m_currentEditor && m_drawingEnabled)
    {
        m_currentEditor->setSelectionMode(static_cast<Editor::SelectionMode>(modes.selectionMode));
        m_currentEditor->setAxisMode(static_cast<Editor::AxisMode>(modes.axisMode));
    }
    // With keepCameraModifiers the camera retains the control and shift state it had, while the
    // keys listed in cameraKeys are passed on regardless.
    if (!modes.keepCameraModifiers)
    {
        m_camera->setControlKeyPressed(modes.cameraControl);
        m_camera->setShiftKeyPressed(modes.cameraShift);
    }
    for (const auto& key : modes.cameraKeys)
        m_camera->setKeyPressed(key.key, key.pressed);
    return modes.consumed;
}

void GLCanvas::resetAxisMode()
{
    if (m_currentEditor && m_drawingEnabled)
        m_currentEditor->setAxisMode(Editor::AxisFree);
}

// --- cursor ---

bool GLCanvas::performSnap() const
{
    if (!m_drawingEnabled)
        return false;
    canvas::SnapState s;
    s.hasLinesEditor = static_cast<bool>(m_linesEditor);
    s.hasLabelEditor = static_cast<bool>(m_labelEditor);
    s.hasResultsManager = static_cast<bool>(m_resultsManager);
    s.cameraAnimating = m_animation->running();
    s.printing = m_viewsManager && m_viewsManager->isPrinting();
    s.cameraOperation = m_camera->getOperationMode() != Camera2DGUIManager::OperationNone;
    s.viewMode = m_viewMode;
    s.reportShown = report();
    if (const auto* lines = dynamic_cast<const geo::LinesGUIManager*>(m_linesEditor.get()))
    {
        s.linesOperation = lines->getCurrentOperationMode();
        s.linesStep = lines->getCurrentOperationStep();
    }
    if (const auto* labels = dynamic_cast<const LabelGUIManager*>(m_labelEditor.get()))
        s.labelStep = labels->getOperationStep();
    // One editor slot holds either the 3D or the 2D elements editor, so the class found here also
    // decides elements3D.
    if (const auto* elements3D = dynamic_cast<const geo::GraphExtrusionGUIManager*>(m_elementsEditor.get()))
    {
        s.elements3D = true;
        s.elementsOperation = elements3D->getOperationMode();
        s.elementsStep = elements3D->getOperationStep();
    }
    else if (const auto* elements = dynamic_cast<const geo::ElementsGUIManager*>(m_elementsEditor.get()))
    {
        s.elementsOperation = elements->getCurrentOperationMode();
        s.elementsStep = elements->getCurrentOperationStep();
    }
    if (const auto* extrusion = dynamic_cast<const geo::GraphExtrusionGUIManager*>(m_extrusionEditor.get()))
        s.extrusionOperation = extrusion->getOperationMode();
    s.rulerOn = m_ruler > 0;
    return canvas::performSnap(s);
}

// Computes the cursor position for the event in stages: the camera takes the motion, the raw point
// is chosen from the page or the scene, and snapping may then move it. The results for the editors
// are left in m_mousePosition, m_snapMarkPosition, m_gridSnapped and m_editorSnapped, so this must
// run before dispatchInput where a fresh position is needed. The snap output means that a repaint
// is due, also when only the camera moved.
void GLCanvas::updateMousePosition(wxMouseEvent& event, vec2d& position, bool& snap, bool& cameraBusy,
                                   bool& report)
{
    const vec2i pixel(event.GetX(), event.GetY());
    const vec2i& viewport = m_camera->getViewportSize();
    m_mouseInside = pixel.x >= 0 && pixel.x < viewport.x && pixel.y >= 0 && pixel.y < viewport.y;
    snap = performSnap();
    cameraBusy = false;
    const bool want3D = m_camera->isInterpolatedView3D() || needs3DMousePosition();
    if (!m_animation->running())
    {
        // The depth buffer is read only where a 3D position is wanted; a flat view needs no GL.
        bool operation = false;
        // When a 3D position is wanted but the GL context cannot be used, the motion still goes to
        // the camera through the path without depth reading.
        if (want3D && m_usable && m_bGLInitialized && setContextCurrent())
            operation = m_camera->OnMouseMotion(pixel, m_pickRadius, true);
        else
            operation = m_camera->processMouseMotion(pixel, {1.0f, 1.0f, 1.0f, 1.0f}, false);
        if (operation)
            snap = cameraBusy = true;
    }
    if (m_currentEditor && m_drawingEnabled)
    {
        vec3 direction;
        m_camera->getCameraDirection(direction);
        m_currentEditor->setCameraDirection(direction);
        if (m_resultsManager)
            m_resultsManager->setCameraDirection(direction);
    }
    report = this->report();
    const vec3& raw = m_camera->getMouseWorld3D();
    if (report)
    {
        // A report page lies flat in the view plane: the cursor is where the pixel falls on it.
        m_camera->screenToWorld(vec2d(pixel.x, pixel.y), position, false, 1.0, false);
        m_mousePosition = vec3(position.x, position.y, 0.0);
    }
    else
    {
        position = vec2d(raw.x, raw.y);
        m_mousePosition = raw;
    }
    // These are the values of an unsnapped cursor. They are set before the early return so that no
    // mark or flag of an earlier event survives.
    m_snapMarkPosition = m_mousePosition;
    m_gridSnapped = m_editorSnapped = false;
    // The camera has handled the motion since the first query, and its operation is part of the
    // answer, so the question is put again.
    if (!performSnap())
        return;

    const canvas::SnapSettings settings =
        m_settings ? snapSettingsOf(m_settings->m_parameters) : canvas::SnapSettings();
    canvas::CursorSnap cursor;
    cursor.mouse = cursor.mark = m_mousePosition;
    // The extrusion editor does the snapping in its own view mode and in 3D results off the report
    // page; the elements editor does it in the 3D elements mode. Every other case takes the flat
    // path below.
    const bool extrusionSnaps = m_viewMode == ViewGraphExtrusion || (is3DSimulation() && !report);
    if (extrusionSnaps || (m_viewMode == ViewElementsGroups && is3DElementsGroups()))
    {
        const auto* editor = dynamic_cast<const geo::GraphExtrusionGUIManager*>(
            extrusionSnaps ? m_extrusionEditor.get() : m_elementsEditor.get());
        if (m_currentEditor)
            canvas::snap3DEditorCursor(*m_camera, editor, raw, settings, m_spaceNotHeld, cursor);
    }
    else
    {
        // The report grid is the one the last frame laid over the page; the report path reads no depth.
        canvas::ReportGrid grid;
        if (report)
            if (const auto* labels = dynamic_cast<const LabelGUIManager*>(m_labelEditor.get()))
            {
                const LabelScreenSettings& screen = labels->getLabelScreenSettings();
                grid.pageMin = screen.m_pageMin;
                grid.pageMax = screen.m_pageMax;
                grid.divisions = screen.m_reportGridDivisions;
            }
        const bool view3D = m_camera->isInterpolatedView3D();
        // A report page or a flat view can snap without GL; only a 3D view needs the context.
        // Without it the cursor keeps the unsnapped start values.
        if (report || !view3D || (m_usable && m_bGLInitialized && setContextCurrent()))
            canvas::snapFlatCursor(*m_camera, m_currentEditor.get(), vec2d(pixel.x, pixel.y), position,
                                   settings, m_spaceNotHeld, report ? &grid : nullptr, view3D, cursor);
    }
    m_mousePosition = cursor.mouse;
    m_snapMarkPosition = cursor.mark;
    m_gridSnapped = cursor.gridSnapped;
    m_editorSnapped = cursor.editorSnapped;
}

// Decides whether a left button event is processed. Outside the window it is accepted only while
// the line editor of the construction-lines mode asks for the capture; otherwise the capture is
// given up and the event is passed on.
bool GLCanvas::checkMousePosition(wxMouseEvent& event)
{
    const wxSize size = GetSize();
    if (canvas::insideWindow(event.GetX(), event.GetY(), size.x, size.y))
        return true;
    if (m_viewMode == ViewConstructionLines && m_drawingEnabled)
        if (const auto* lines = dynamic_cast<const geo::LinesGUIManager*>(m_linesEditor.get()))
            if (lines->needMouseCapture())
                return true;
    if (HasCapture())
        ReleaseMouse();
    event.Skip();
    return false;
}

double GLCanvas::inputTolerance() const
{
    return canvas::pickTolerance(m_camera->isInterpolatedView3D(), m_camera->m_pixelWorldSize,
                                 m_camera->screenToWorld(m_pickRadius), m_pickRadius);
}

// --- dispatch ---

GLCanvas::Editor* GLCanvas::inputEditor(int target) const
{
    // BoundaryPick shares the boundary editor, so the pick step is skipped like the others when
    // that editor is absent. A null result means there is nothing to call for the target.
    switch (static_cast<InputTarget>(target))
    {
    case InputTarget::ConstructionLines:
        return m_linesEditor.get();
    case InputTarget::GraphExtrusion:
        return m_extrusionEditor.get();
    case InputTarget::Elements:
        return m_elementsEditor.get();
    case InputTarget::Areas:
        return m_areasEditor.get();
    case InputTarget::Boundary:
    case InputTarget::BoundaryPick:
        return m_boundaryEditor.get();
    case InputTarget::Results:
        return m_resultsManager.get();
    case InputTarget::Label:
        return m_labelEditor.get();
    case InputTarget::None:
        break;
    }
    return nullptr;
}

// Collects the state of the canvas into an InputSituation, lets canvas::dispatchMouse turn it into
// a list of steps and runs them in order until one ends the dispatch. Each step names an editor,
// the position it gets and what follows when it answers true. The caller acts on the returned
// flags: finished means a counted answer stopped the loop, handled that at least one counted
// answer was true. An operation error clears both.
GLCanvas::InputOutcome GLCanvas::dispatchInput(int actionCode, const wxMouseEvent& event)
{
    const auto action = static_cast<MouseAction>(actionCode);
    auto* elements2D = dynamic_cast<geo::ElementsGUIManager*>(m_elementsEditor.get());
    canvas::InputSituation situation;
    situation.viewMode = m_viewMode;
    situation.elements3D = is3DElementsGroups();
    situation.boundary3D = is3DBoundary();
    situation.results3D = is3DSimulation();
    situation.view3D = m_camera->isInterpolatedView3D();
    situation.mouse3DValid = m_camera->m_mouse3DValid;
    situation.drawingEnabled = m_drawingEnabled;
    situation.overGeometry = m_camera->m_mouseOverGeometry;
    situation.editorSnapped = m_editorSnapped;
    situation.leftDown = event.LeftIsDown();
    if (const auto* boundary3D =
            dynamic_cast<const geo::BoundaryGraphExtrusionGUIManager*>(m_boundaryEditor.get()))
        situation.boundaryOperation = boundary3D->getCurrentOperationMode();
    situation.mouseInside = m_mouseInside;
    situation.elementsOperation10 = elements2D != nullptr && elements2D->getCurrentOperationMode() == 10;
    const canvas::InputDispatch dispatch = canvas::dispatchMouse(action, situation);

    InputOutcome outcome;
    outcome.repaint = dispatch.repaint;
    outcome.release = dispatch.release;
    outcome.capture = dispatch.capture;
    const vec2i pixel(event.GetX(), event.GetY());
    const vec3& raw = m_camera->getMouseWorld3D();
    const double tolerance = inputTolerance();
    for (const canvas::InputStep& step : dispatch.steps)
    {
        Editor* editor = inputEditor(static_cast<int>(step.target));
        // With a 3D elements editor elements2D is null, so a step meant for 2D alone is skipped
        // for any editor found.
        if (editor == nullptr || (step.only2D && editor != elements2D))
            continue;
        // The pick is not carried out here: the request is noted, a repaint is asked for and the
        // remaining steps are dropped. The step itself sets neither handled nor finished.
        if (step.target == InputTarget::BoundaryPick)
        {
            m_pickRequest = true;
            Refresh(false);
            break;
        }
        vec3 position = step.position == InputPosition::Snapped ? m_mousePosition : raw;
        double stepTolerance = tolerance;
        if (step.areasTolerance)
            if (const auto* areas = dynamic_cast<const geo::AreasGUIManager*>(editor))
                stepTolerance = canvas::areasTolerance(tolerance, situation.view3D,
                                                       areas->getCurrentCycleProperties().m_type,
                                                       areas->getCurrentOperationMode());
        if (step.position == InputPosition::SeeThrough)
        {
            auto* areas = dynamic_cast<geo::AreasGUIManager*>(editor);
            if (areas == nullptr ||
                !transparentHitTest(areas->getRenderingDataManager(), pixel, position, tolerance))
                continue;
        }
        if (step.selectionHint)
        {
            const int hint = getLabelScreenInfoID(pixel);
            if (elements2D != nullptr)
                elements2D->setSelectionHint(hint);
            else if (auto* elements3D = dynamic_cast<geo::ElementsGraphExtrusionGUIManager*>(editor))
                elements3D->setSelectionHint(hint);
        }
        const geo::LinesGUIManager* lines = dynamic_cast<const geo::LinesGUIManager*>(editor);
        // The address is only compared after the call, to notice that the editor has changed to
        // another group; it is never dereferenced.
        const void* groupBefore = nullptr;
        if (step.showsGroupHint && lines != nullptr && lines->getGraph())
            groupBefore = lines->getGraph()->getGroupsManager()->getCurrentGroup().get();
        bool answer = false;
        try
        {
            // Lives only inside the try block, so the automatic adding is on again before a
            // message box opens in the handler below.
            const SectionElementsAutoAddOff autoAddOff(step.withoutAutoAdd ? elements2D : nullptr);
            answer = callEditor(*editor, action, position, stepTolerance, event);
        }
        catch (const Editor::OperationError& error)
        {
            // A null message means the error is dropped silently; either way the dispatch ends as
            // not handled, even when an earlier step had succeeded.
            if (const wchar_t* message =
                    canvas::operationErrorMessage(action, m_viewMode, situation.elements3D, error.getCode()))
                wxMessageBox(ci::Translation::getTranslation(message),
                             ci::Translation::getTranslation(L"Error"), wxOK, this);
            outcome.handled = outcome.finished = false;
            return outcome;
        }
        if (!answer)
            continue;
        // Any target other than the label makes the elements editor the current one, so a new kind
        // of target needs its own case here.
        if (step.becomesCurrent != InputTarget::None)
            m_currentEditor = step.becomesCurrent == InputTarget::Label ? m_labelEditor : m_elementsEditor;
        if (step.resetsAxisMode)
            resetAxisMode();
        if (step.showsStatusText)
            outcome.statusText = editor->getOperationGUIStatusText();
        if (step.showsGroupHint && lines != nullptr && lines->getGraph() &&
            lines->getGraph()->getGroupsManager()->getCurrentGroup().get() != groupBefore)
            queueStatus(2, ci::Translation::getTranslation(L"Press ESC to return to normal editing mode"));
        if (step.opensMaterialDialog && m_resultsManager && m_resultsManager->lastSampledMaterial())
            openMaterialDialog(pixel);
        // The answer of such a step can stop the loop but never reaches the caller, who sees the
        // event as handled only if another step counted.
        if (!step.answerCounts)
        {
            if (step.endsWhenHandled)
                break;
            continue;
        }
        outcome.handled = true;
        if (step.endsWhenHandled)
        {
            outcome.finished = true;
            break;
        }
    }
    // The capture keeps the motion events coming when the cursor leaves the window; HasCapture
    // guards against taking it a second time.
    if (outcome.handled && dispatch.captureWhenEditorAsks)
    {
        const auto* lines = dynamic_cast<const geo::LinesGUIManager*>(m_linesEditor.get());
        if (lines != nullptr && lines->needMouseCapture() && !HasCapture())
            CaptureMouse();
    }
    return outcome;
}

void GLCanvas::finishInput(bool repaint, bool release)
{
    if (release && HasCapture())
        ReleaseMouse();
    if (repaint)
        Refresh(false);
}

void GLCanvas::queueStatus(int field, const wxString& text)
{
    queueSimulatorEvent(GetParent(), SimulatorEvent::STATUS_LABEL, field, false, text);
}

// --- buttons ---

void GLCanvas::OnMouseLeftDown(wxMouseEvent& event)
{
    // The order matters: keys first, then the cursor, then the ruler, the camera and the editors.
    // A press that checkMousePosition turns down ends here.
    if (!checkMousePosition(event))
        return;
    updateKeyboardHoldState(event);
    SetFocus();
    vec2d position;
    bool snap = false;
    bool cameraBusy = false;
    bool report = false;
    updateMousePosition(event, position, snap, cameraBusy, report);
    // With the ruler on, a press only sets its start point; state 2 makes the frame draw the
    // ruler, and neither the camera nor an editor sees the press.
    if (m_ruler > 0)
    {
        m_ruler = 2;
        m_rulerStart = m_mousePosition;
        return;
    }
    // The camera has the first claim, except while its animation runs. The editors are asked only
    // when it declines.
    const bool cameraTook = !m_animation->running() && m_camera->OnMouseLeftDown();
    if (!cameraTook && !dispatchInput(static_cast<int>(MouseAction::LeftDown), event).handled)
        return;
    m_lastPress = vec2d(event.GetX(), event.GetY());
    Refresh(false);
}

void GLCanvas::OnMouseLeftUp(wxMouseEvent& event)
{
    if (!checkMousePosition(event))
        return;
    updateKeyboardHoldState(event);
    SetFocus();
    if (!m_animation->running() && m_camera->OnMouseLeftUp())
        return finishInput(true, true);
    const InputOutcome outcome = dispatchInput(static_cast<int>(MouseAction::LeftUp), event);
    // Only a dispatch that was ended by an editor repaints and releases the mouse; a counted
    // answer that let the loop run on does neither.
    if (outcome.finished)
        finishInput(outcome.repaint, outcome.release);
}

void GLCanvas::OnMouseRightDown(wxMouseEvent& event)
{
    if (event.LeftIsDown())
        return;
    updateKeyboardHoldState(event);
    SetFocus();
    // These two defaults hold for an operation the camera takes itself; a press taken by an editor
    // follows the dispatch flags instead.
    bool capture = true;
    bool repaint = true;
    if (m_animation->running() || !m_camera->OnMouseRightDown())
    {
        const InputOutcome outcome = dispatchInput(static_cast<int>(MouseAction::RightDown), event);
        if (!outcome.handled)
            return;
        capture = outcome.capture;
        repaint = outcome.repaint;
    }
    // OnMouseRightUp measures the distance from this point to tell a click from a drag.
    m_lastPress = vec2d(event.GetX(), event.GetY());
    if (capture && !HasCapture())
        CaptureMouse();
    if (repaint)
        Refresh(false);
}

void GLCanvas::OnMouseRightUp(wxMouseEvent& event)
{
    updateKeyboardHoldState(event);
    SetFocus();
    bool handled = m_camera->OnMouseRightUp();
    if (m_camera->getOperationMode() == Camera2DGUIManager::OperationZoomRectangle && m_clickCallback)
        m_clickCallback();
    // After a drag no editor gets the release; the camera's own result alone decides about repaint
    // and capture.
    if (!canvas::isRightClick(event.GetX() - m_lastPress.x, event.GetY() - m_lastPress.y))
        return handled ? finishInput(true, true) : void();
    const InputOutcome outcome = dispatchInput(static_cast<int>(MouseAction::RightUp), event);
    if (outcome.finished)
        return finishInput(outcome.repaint, outcome.release);
    handled = handled || outcome.handled;
    // A right click ends a running measurement but leaves the ruler on: state 2 returns to 1, and
    // the next left press sets it to 2 again.
    if (m_ruler == 2)
        m_ruler = 1;
    else if (m_clickCallback)
        m_clickCallback();
    if (handled)
        finishInput(true, true);
}

void GLCanvas::OnMouseMotion(wxMouseEvent& event)
{
    updateKeyboardHoldState(event);
    vec2d position;
    bool snap = false;
    bool cameraBusy = false;
    bool report = false;
    updateMousePosition(event, position, snap, cameraBusy, report);
    // Snapping can move the mark with each motion, so it asks for a repaint even when no editor
    // handles the event.
    bool repaint = snap;
    wxString status;
    if (!cameraBusy)
    {
        const InputOutcome outcome = dispatchInput(static_cast<int>(MouseAction::Motion), event);
        repaint = repaint || outcome.handled;
        status = outcome.statusText;
    }
    if (repaint)
        Refresh(false);
    canvas::CursorReading reading;
    reading.view3D = m_camera->isInterpolatedView3D();
    reading.overGeometry = m_camera->m_mouseOverGeometry;
    reading.editorSnapped = m_editorSnapped;
    reading.planeMet = m_camera->m_mouse3DValid;
    // The depth matters only where the cursor misses the geometry and meets the plane instead; in
    // the other cases planeDepth keeps its default.
    if (reading.view3D && reading.planeMet && !reading.overGeometry)
    {
        vec3d onScreen;
        m_camera->worldToScreen(m_camera->getMouseWorld3D(), onScreen);
        reading.planeDepth = onScreen.z;
    }
    // An empty text is sent when the reading is not to be shown, so the old coordinates do not
    // stay in the status bar. Field 1 is likewise rewritten on each motion.
    queueStatus(0, canvas::cursorReadingShown(reading)
                       ? wxString(canvas::cursorStatusText(m_mousePosition, needs3DMousePosition(),
                                                           m_unitsManager, m_textData->lengthUnit,
                                                           m_textData->lengthFormat))
                       : wxString());
    queueStatus(1, status);
}

void GLCanvas::OnMouseLeftDClick(wxMouseEvent& event)
{
    updateKeyboardHoldState(event);
    const InputOutcome outcome = dispatchInput(static_cast<int>(MouseAction::LeftDClick), event);
    if (outcome.handled)
        finishInput(outcome.repaint, outcome.release);
}

void GLCanvas::OnMouseWheel(wxMouseEvent& event)
{
    updateKeyboardHoldState(event);
    if (!m_camera->OnMouseWheel(event.GetWheelRotation(), event.GetWheelDelta()))
        return;
    // The wheel step has changed the view under a resting cursor, so the motion handler runs again
    // for position, snapping and coordinates.
    OnMouseMotion(event);
    Refresh(false);
}

void GLCanvas::OnLeaveWindow(wxMouseEvent&)
{
    m_mouseInside = false;
    Refresh(false);
}

void GLCanvas::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    // The default state carries no modifiers, yet the key query may still report them; that is why
    // the camera's control and shift are cleared afterwards.
    updateKeyboardHoldState(wxKeyboardState());
    // The button release may not arrive once the capture is lost, so the camera's operation and
    // the axis locks are ended here.
    m_camera->startOperation(Camera2DGUIManager::OperationNone);
    if (m_drawingEnabled)
        for (const EditorPtr& editor : {m_linesEditor, m_elementsEditor})
            if (editor)
                editor->setAxisMode(Editor::AxisFree);
    m_camera->setControlKeyPressed(false);
    m_camera->setShiftKeyPressed(false);
    Refresh(false);
}

// --- keys ---

void GLCanvas::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    trackKey(key, true);
    // Keys used up as hold keys stop here without Skip, so the parent windows do not see them.
    if (updateKeyboardHoldState(event))
        return;
    if (m_currentEditor && m_drawingEnabled)
    {
        if (key == WXK_ESCAPE && m_currentEditor->OnEscapeKey())
        {
            queueStatus(2, wxString());
            Refresh(false);
            return;
        }
        if (key == WXK_LEFT || key == WXK_UP || key == WXK_RIGHT || key == WXK_DOWN)
        {
            // One key step equals one pixel at the current zoom, so the shift has to be set before
            // the key is handed on.
            m_currentEditor->setUnitShift(m_camera->screenToWorld(1.0));
            bool handled = false;
            switch (key)
            {
            case WXK_LEFT:
                handled = m_currentEditor->OnLeftKey();
                break;
            case WXK_UP:
                handled = m_currentEditor->OnUpKey();
                break;
            case WXK_RIGHT:
                handled = m_currentEditor->OnRightKey();
                break;
            default:
                handled = m_currentEditor->OnDownKey();
                break;
            }
            if (handled)
                Refresh(false);
            // Up and Down also reach the parent windows (they scroll the panels' lists).
            if (handled && (key == WXK_LEFT || key == WXK_RIGHT))
                return;
        }
    }
    // Key events do not travel up to parent windows by themselves in wxWidgets; the raised level
    // together with Skip lets them.
    event.ResumePropagation(INT_MAX);
    event.Skip();
}

void GLCanvas::OnKeyUp(wxKeyEvent& event)
{
    trackKey(event.GetKeyCode(), false);
    updateKeyboardHoldState(event);
    event.Skip();
}

// --- the material dialog of a result view ---

void GLCanvas::openMaterialDialog(const vec2i& pixel)
{
    namespace TKW = TorviKastelworksWidgets;
    // The caller has to make sure that there is a results manager with a sampled material, as
    // dispatchInput does before the call.
    const ci::heat_conduction_2d::Material& material = *m_resultsManager->lastSampledMaterial();
    int flow = 0;
    if (m_globalParameters &&
        !ci::get_param("cavities_default_flow_direction", m_globalParameters->getParameterMap(), flow))
        flow = 0;
    ci::ParameterMap values;
    // The parameter is shifted up by one to reach the enum, so 0 becomes the enum value 1; 0 is
    // also used when the setting is missing.
    const auto direction = static_cast<ci::heat_conduction_2d::Material::FlowDirection>(flow + 1);
    if (m_project && m_project->getImageLibrary())
        material.convertToParameterMap(values, *m_project->getImageLibrary(), direction);
    else
        material.convertToParameterMap(values, ci::image::ImageLibrary(), direction);
    // The dialog only displays the material: each descriptor is made read-only before the dialog
    // is built from the list.
    ci::DescriptorList descriptors = ci::heat_conduction_2d::Material::getDescriptors();
    for (ci::ParameterMap& descriptor : descriptors)
        ci::makeReadOnly(descriptor);

    // At most one dialog is kept; the old one has to go before the pointer is overwritten below.
    closeParamsDialog();
    TKW::ParamDescriptorGUIStyle style;
    style.orientation = 0;
    style.subPanelsMode = 0;
    style.navigationTree = 0;
    style.border = 1;
    style.subPanelsBorder = 5;
    style.centerHorizontal = style.centerVertical = style.fixedWidthTabs = style.resetMapOnTypeChoice = true;
    m_paramsDlg = new TKW::TorviParamsDlg(this, descriptors, values, wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN,
                                          style, wxEmptyString, m_unitsManager, m_graphicLayout,
                                          TKW::ParamDescriptorGUI::ButtonCallback());
    m_paramsDlg->SetTitle(ci::Translation::getTranslation(L"Material"));
    // Beside the point it describes, never over it, inside the screen below the menu bar.
    const wxRect point(ClientToScreen(wxPoint(pixel.x, pixel.y)), wxSize(1, 1));
    m_paramsDlg->place(ci::wx::besidePanelRect(ci::wx::workAreaOf(*this), ci::wx::rootClientRect(*this), {point},
                                               point, m_paramsDlg->GetSize()));
    m_paramsDlg->Show();
}

void GLCanvas::closeParamsDialog()
{
    // Destroyed, not hidden: a modeless dialog that is only closed stays in memory.
    if (m_paramsDlg != nullptr)
        m_paramsDlg->Destroy();
    // Cleared at once so that a second call does nothing and the pointer is not used after the
    // window is gone.
    m_paramsDlg = nullptr;
}

} // namespace Veltrin
