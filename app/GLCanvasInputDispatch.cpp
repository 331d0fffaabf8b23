/*
 * Turns a snapshot of the canvas's state into an answer that the canvas then carries out, and
 * keeps no state here between calls. Mouse events enter through dispatchMouse, which turns away
 * disabled drawing and out-of-range view modes and then hands over to one function per action.
 * Each of those settles the result modes first and the editing modes after them, and returns an
 * ordered list of editor calls with repaint and capture flags. The order of the steps matters,
 * because a handled step by default keeps the later ones from running. The remaining functions
 * stand apart from the dispatch: they answer for tolerances, click distance, held keys, error
 * messages and the cursor read-out.
 */
#include "GLCanvasInputDispatch.h"

#include "GLCanvasUtil.h"
#include "RenderingText.h"

#include <cmath>
#include <limits>

namespace Veltrin::canvas
{

namespace
{

InputStep step(InputTarget target, InputPosition position)
{
    // All other fields keep the InputStep defaults, so a plain step ends the dispatch when handled
    // and its answer counts. Callers override only what differs from that.
    InputStep s;
    s.target = target;
    s.position = position;
    return s;
}

// The editor of the modes 0 to 4.
InputTarget modeEditor(const InputSituation& s)
{
    // Boundary is returned even when boundary3D is set; leftDown and motion choose BoundaryPick
    // themselves. None stands for a mode without an editor, and callers have to leave such a step
    // out.
    switch (s.viewMode)
    {
    case ViewConstructionLines:
        return InputTarget::ConstructionLines;
    case ViewGraphExtrusion:
        return InputTarget::GraphExtrusion;
    case ViewElementsGroups:
        return InputTarget::Elements;
    case ViewAreas:
        return InputTarget::Areas;
    case ViewBoundary:
        return InputTarget::Boundary;
    default:
        return InputTarget::None;
    }
}

// The 3D elements editor acts only on what lies under the cursor.
bool elementsReachable(const InputSituation& s)
{
    // Always true in 2D. In 3D a false answer makes leftDown and leftUp return their flags with no
    // steps; motion, right clicks and double clicks do not ask this.
    return !s.elements3D || s.overGeometry || s.editorSnapped;
}

InputDispatch leftDown(const InputSituation& s)
{
    InputDispatch d;
    d.repaint = true;
    if (isResultMode(s.viewMode))
    {
        // The results manager is asked first, then the 2D elements editor, then the label editor,
        // and the first one to handle the press ends the chain. A press handled here makes Label
        // the current editor, not Results.
        InputStep results = step(InputTarget::Results, InputPosition::Raw);
        results.opensMaterialDialog = true;
        results.becomesCurrent = InputTarget::Label;
        d.steps.push_back(results);
        // With 3D results the elements step is missing altogether, so a press the results manager
        // leaves unhandled goes straight to the label editor.
        if (!s.results3D)
        {
            InputStep elements = step(InputTarget::Elements, InputPosition::Snapped);
            elements.only2D = true;
            elements.withoutAutoAdd = true;
            elements.becomesCurrent = InputTarget::Elements;
            d.steps.push_back(elements);
        }
        InputStep label = step(InputTarget::Label, InputPosition::Snapped);
        label.becomesCurrent = InputTarget::Label;
        d.steps.push_back(label);
        return d;
    }
    switch (s.viewMode)
    {
    case ViewConstructionLines:
        // A left press never sets the unconditional capture flag; this mode alone leaves the
        // decision to its editor.
        d.captureWhenEditorAsks = true;
        d.steps.push_back(step(InputTarget::ConstructionLines, InputPosition::Snapped));
        break;
    case ViewGraphExtrusion:
        d.steps.push_back(step(InputTarget::GraphExtrusion, InputPosition::Snapped));
        break;
    case ViewElementsGroups:
        if (elementsReachable(s))
        {
            InputStep elements = step(InputTarget::Elements, InputPosition::Snapped);
            elements.selectionHint = true;
            d.steps.push_back(elements);
        }
        break;
    case ViewAreas:
        // In 3D the raw position is used only if the last pick gave one. With a valid pick the
        // list is Raw then SeeThrough, and the second runs only if the first was not handled;
        // without one only SeeThrough remains. In 2D there is just the Raw step.
        if (!s.view3D || s.mouse3DValid)
        {
            InputStep areas = step(InputTarget::Areas, InputPosition::Raw);
            areas.areasTolerance = true;
            d.steps.push_back(areas);
        }
        // The depth buffer does not see translucent areas: look for one under the cursor.
        if (s.view3D)
            d.steps.push_back(step(InputTarget::Areas, InputPosition::SeeThrough));
        break;
    case ViewBoundary:
        if (s.boundary3D)
            d.steps.push_back(step(InputTarget::BoundaryPick, InputPosition::Raw));
        else
            d.steps.push_back(step(InputTarget::Boundary, InputPosition::Raw));
        break;
    default:
        break;
    }
    return d;
}

InputDispatch leftUp(const InputSituation& s)
{
    InputDispatch d;
    d.repaint = true;
    d.release = true;
    if (isResultMode(s.viewMode))
    {
        // Label goes before Elements here, the reverse of a press in a result mode.
        d.steps.push_back(step(InputTarget::Label, InputPosition::Snapped));
        InputStep elements = step(InputTarget::Elements, InputPosition::Snapped);
        // The 2D elements editor in its operation 10 keeps the capture and the picture as they are.
        elements.answerCounts = !s.elementsOperation10;
        d.steps.push_back(elements);
        return d;
    }
    switch (s.viewMode)
    {
    case ViewConstructionLines:
    case ViewGraphExtrusion:
        d.steps.push_back(step(modeEditor(s), InputPosition::Snapped));
        break;
    case ViewElementsGroups:
        if (elementsReachable(s))
        {
            InputStep elements = step(InputTarget::Elements, InputPosition::Snapped);
            elements.resetsAxisMode = true;
            d.steps.push_back(elements);
        }
        break;
    case ViewAreas:
    case ViewBoundary:
    {
        InputStep editor = step(modeEditor(s), InputPosition::Raw);
        // The editor still gets the release, but its answer does not count as handling the event.
        editor.answerCounts = false;
        d.steps.push_back(editor);
        break;
    }
    default:
        break;
    }
    return d;
}

InputDispatch rightDown(const InputSituation& s)
{
    InputDispatch d;
    d.repaint = true;
    // The capture taken here has its counterpart in the release flag of rightUp.
    d.capture = true;
    if (isResultMode(s.viewMode))
    {
        // Raw positions here, whereas rightUp passes snapped ones to the same two editors in a
        // result mode.
        d.steps.push_back(step(InputTarget::Label, InputPosition::Raw));
        d.steps.push_back(step(InputTarget::Elements, InputPosition::Raw));
        return d;
    }
    const InputTarget editor = modeEditor(s);
    if (editor == InputTarget::Areas || editor == InputTarget::Boundary)
    {
        InputStep raw = step(editor, InputPosition::Raw);
        raw.answerCounts = false;
        d.steps.push_back(raw);
    }
    else if (editor != InputTarget::None)
        d.steps.push_back(step(editor, InputPosition::Snapped));
    return d;
}

// The editor calls of a right click (a release near its press).
InputDispatch rightUp(const InputSituation& s)
{
    InputDispatch d;
    d.repaint = true;
    d.release = true;
    if (isResultMode(s.viewMode))
    {
        InputStep label = step(InputTarget::Label, InputPosition::Snapped);
        // Lets the elements editor see the click even after the label editor has handled it.
        label.endsWhenHandled = false;
        d.steps.push_back(label);
        d.steps.push_back(step(InputTarget::Elements, InputPosition::Snapped));
        return d;
    }
    // Only the steps are copied, not the whole dispatch, so the capture flag of the press stays
    // unset while release is set. The areas and boundary steps also bring along answerCounts =
    // false.
    d.steps = rightDown(s).steps;
    for (InputStep& editor : d.steps)
        if (editor.position == InputPosition::Raw)
            editor.endsWhenHandled = false;
    return d;
}

InputDispatch motion(const InputSituation& s)
{
    InputDispatch d;
    d.repaint = true;
    if (isResultMode(s.viewMode))
    {
        // Only the results step depends on the cursor being inside; the label and elements steps
        // below are added either way.
        if (s.mouseInside)
            d.steps.push_back(step(InputTarget::Results, InputPosition::Snapped));
        InputStep label = step(InputTarget::Label, InputPosition::Snapped);
        // In operation 10 a label that handles the motion keeps it from the elements editor;
        // otherwise both editors get it.
        label.endsWhenHandled = s.elementsOperation10;
        d.steps.push_back(label);
        d.steps.push_back(step(InputTarget::Elements, InputPosition::Snapped));
        return d;
    }
    switch (s.viewMode)
    {
    case ViewConstructionLines:
    {
        InputStep lines = step(InputTarget::ConstructionLines, InputPosition::Snapped);
        lines.showsStatusText = true;
        d.steps.push_back(lines);
        break;
    }
    case ViewGraphExtrusion:
    case ViewElementsGroups:
        d.steps.push_back(step(modeEditor(s), InputPosition::Snapped));
        break;
    case ViewAreas:
        d.steps.push_back(step(InputTarget::Areas, InputPosition::Raw));
        break;
    case ViewBoundary:
        // A 3D boundary pick costs a picking frame and a repaint, so motion asks for one only
        // during a left drag in operation 1. Any other 3D motion yields no steps.
        if (!s.boundary3D)
            d.steps.push_back(step(InputTarget::Boundary, InputPosition::Raw));
        else if (s.leftDown && s.boundaryOperation == 1)
            d.steps.push_back(step(InputTarget::BoundaryPick, InputPosition::Raw));
        break;
    default:
        break;
    }
    return d;
}

InputDispatch doubleClick(const InputSituation& s)
{
    InputDispatch d;
    d.repaint = true;
    d.release = true;
    if (isResultMode(s.viewMode))
    {
        d.steps.push_back(step(InputTarget::Label, InputPosition::Raw));
        return d;
    }
    // Built before the mode is looked at, so the target may be None; the check after the switch
    // keeps such a step out of the list.
    InputStep editor = step(modeEditor(s), InputPosition::Snapped);
    switch (s.viewMode)
    {
    case ViewConstructionLines:
        editor.showsGroupHint = true;
        break;
    case ViewElementsGroups:
        editor.selectionHint = true;
        break;
    case ViewAreas:
    case ViewBoundary:
        editor.position = InputPosition::Raw;
        break;
    default:
        break;
    }
    if (editor.target != InputTarget::None)
        d.steps.push_back(editor);
    return d;
}

} // namespace

InputDispatch dispatchMouse(MouseAction action, const InputSituation& situation)
{
    // The simulation writes the section elements on its task thread while drawing is disabled.
    if (!situation.drawingEnabled || situation.viewMode < 0 || situation.viewMode >= viewModeCount)
        return {};
    switch (action)
    {
    case MouseAction::LeftDown:
        return leftDown(situation);
    case MouseAction::LeftUp:
        return leftUp(situation);
    case MouseAction::RightDown:
        return rightDown(situation);
    case MouseAction::RightUp:
        return rightUp(situation);
    case MouseAction::Motion:
        return motion(situation);
    case MouseAction::LeftDClick:
        return doubleClick(situation);
    }
    // Reached only by a value that is none of the enumerators; it gives an empty dispatch without
    // a repaint.
    return {};
}

const wchar_t* operationErrorMessage(MouseAction action, int viewMode, bool elements3D, int code)
{
    constexpr const wchar_t* zeroLine = L"Can't create line with zero dimensions. Operation aborted.";
    constexpr const wchar_t* zeroItem = L"Can't create item with zero dimensions. Operation aborted.";
    // The key is a catalogue key and is kept as it has always been spelt.
    constexpr const wchar_t* selfIntersection = L"Shape must not intersect itself. Operation aborted.";
    if (action == MouseAction::LeftDown)
    {
        // The code is not looked at here: any refused press in this view gives the zero-length
        // message. In the elements view an unlisted code falls through to null.
        if (viewMode == ViewConstructionLines)
            return zeroLine;
        if (viewMode == ViewElementsGroups)
        {
            if (code == 1)
                return zeroItem;
            if (code == 2 && !elements3D)
                return selfIntersection;
        }
    }
    else if (action == MouseAction::LeftUp && viewMode == ViewElementsGroups && !elements3D && code == 2)
        return selfIntersection;
    return nullptr;
}

double pickTolerance(bool view3D, double pixelWorldSize, double radiusInWorld2D, double radius)
{
    // In 3D, a pixel of 0.02 world units and a radius of 5 give 0.1. In 2D the radius arrives
    // already converted, so pixelWorldSize is ignored.
    return view3D ? pixelWorldSize * radius : radiusInWorld2D;
}

double areasTolerance(double tolerance, bool view3D, int materialType, int areaOperation)
{
    if (view3D)
        return tolerance;
    // With a 2D tolerance of 0.5, material type 2 and operation 1 give 0.005, while operation 4 or
    // material type 9 keeps 0.5.
    const bool segmentMaterial = materialType == 1 || materialType == 9;
    const bool wideOperation = areaOperation == 0 || (areaOperation >= 3 && areaOperation <= 5);
    return segmentMaterial || wideOperation ? tolerance : tolerance / 100.0;
}

bool isRightClick(double dx, double dy)
{
    // The limit is exclusive: an offset of (3, 4) is exactly 5 pixels and counts as a drag, (3, 3)
    // is about 4.24 and counts as a click.
    const double square = dx * dx + dy * dy;
    const double distance = square < std::numeric_limits<double>::epsilon() ? 0.0 : std::sqrt(square);
    return distance < 5.0;
}

bool insideWindow(int x, int y, int width, int height)
{
    return x >= 0 && x <= width && y >= 0 && y <= height;
}

HoldKeyModes holdKeyModes(const HeldKeys& keys)
{
    HoldKeyModes m;
    // The modifiers exclude one another in the order Control, Alt, Shift: with Control and Shift
    // both held, only the Control modes are set. X, Y and Z count only when none of the three is
    // held and there is a current editor.
    if (keys.control)
    {
        m.selectionMode = 1;
        m.cameraControl = true;
    }
    else if (keys.alt)
        m.selectionMode = 2;
    else if (keys.shift)
    {
        m.axisMode = 4;
        m.cameraShift = true;
    }
    else if (keys.hasCurrentEditor && (keys.x || keys.y || keys.z))
    {
        // X wins over Y and Y over Z when several are held. The early return leaves cameraKeys
        // empty, so the camera gets no hold-key report in this case.
        m.axisMode = keys.x ? 1 : keys.y ? 2 : 3;
        m.keepCameraModifiers = true;
        m.consumed = true;
        return m;
    }
    // With Control or Alt a letter is a shortcut of the window (Ctrl+Q quits), never a camera key.
    const bool plainLetters = !keys.control && !keys.alt;
    const struct
    {
        unsigned char key;
        bool held;
    } cameraKeys[] = {
        {'Q', plainLetters && keys.q}, {'A', plainLetters && keys.a}, {'W', plainLetters && keys.w}};
    for (const auto& k : cameraKeys)
    {
        // The report is added before the held test, so the held key itself is listed. With A and W
        // held the list is Q released, A pressed, and W is not mentioned.
        m.cameraKeys.push_back({k.key, k.held});
        if (k.held)
        {
            m.consumed = true;
            break;
        }
    }
    return m;
}

bool cursorReadingShown(const CursorReading& reading)
{
    if (!reading.view3D || reading.overGeometry || reading.editorSnapped)
        return true;
    // The depth range runs from -1 to 1 with both ends included, so a plane point at depth 1.2
    // hides the read-out.
    return reading.planeMet && std::isfinite(reading.planeDepth) && std::abs(reading.planeDepth) <= 1.0;
}

std::wstring cursorStatusText(const ci::math::vec3<double>& position, bool with3D,
                              const boost::shared_ptr<ci::UnitsManager>& units, const std::wstring& unit,
                              const std::wstring& format)
{
    std::wstring text;
    std::wstring part;
    // One buffer serves all the coordinates, so each length has to be added to the text before the
    // next call reuses it.
    formatLength(position.x, units, unit, format, part);
    text = part + L"; ";
    formatLength(position.y, units, unit, format, part);
    text += part;
    if (with3D)
    {
        formatLength(position.z, units, unit, format, part);
        text += L"; " + part;
    }
    return text;
}

} // namespace Veltrin::canvas
