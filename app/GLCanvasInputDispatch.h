#pragma once

// The rules of the canvas's mouse and keyboard input that need no window: which editor a mouse
// event reaches in each view mode and in which order, with which position and tolerance, which
// editor then becomes the current one, when the mouse is captured or released and when a repaint
// follows; what the held keys do to the selection and axis modes and to the camera; the messages
// of refused operations; the click distance and the status texts. The canvas gathers the facts
// from its editors and camera and follows what these functions answer.

#include "math/vec3.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ci
{
class UnitsManager;
}

namespace Veltrin::canvas
{

enum class MouseAction
{
    LeftDown,
    LeftUp,
    RightDown,
    RightUp,
    Motion,
    LeftDClick,
};

// The receivers of mouse events besides the camera.
enum class InputTarget
{
    None,
    ConstructionLines,
    GraphExtrusion,
    // The elements-groups editor, 2D or 3D.
    Elements,
    Areas,
    Boundary,
    // The 3D boundary editor picks through a hidden picking frame: the canvas asks the next frame
    // for it and repaints; the editor is not called.
    BoundaryPick,
    Results,
    Label,
};

// Which position an editor gets: the canvas's snapped cursor, the camera's raw tracked position,
// or the point the see-through hit test finds on a translucent area under the cursor (the call is
// left out when it finds none).
enum class InputPosition
{
    Snapped,
    Raw,
    SeeThrough,
};

// One editor call of a dispatch.
struct InputStep
{
    InputTarget target = InputTarget::None;
    InputPosition position = InputPosition::Snapped;
    // A handled call ends the dispatch; otherwise the next step still runs.
    bool endsWhenHandled = true;
    // The answer counts as handled (the areas and boundary editors' answers to a right click do not).
    bool answerCounts = true;
    // The editor that becomes the current graph manager when this call handles the event.
    InputTarget becomesCurrent = InputTarget::None;
    // The label under the cursor is handed to the elements editor as its selection hint first.
    bool selectionHint = false;
    // The 2D elements editor's section-element auto-add is off during the call.
    bool withoutAutoAdd = false;
    // The results manager's handled press opens the material dialog of the sampled material.
    bool opensMaterialDialog = false;
    // In the 2D areas view the tolerance may shrink to a hundredth (areasTolerance).
    bool areasTolerance = false;
    // In a result view only the 2D elements editor is called.
    bool only2D = false;
    // A handled call sets the current graph manager's axis mode to free.
    bool resetsAxisMode = false;
    // Motion in the construction-line view: a handled call shows the editor's status text.
    bool showsStatusText = false;
    // Double click in the construction-line view: entering a group shows how to leave it.
    bool showsGroupHint = false;
};

// What happens around the editor calls of one mouse event.
struct InputDispatch
{
    std::vector<InputStep> steps;
    // A handled event: repaint, release a held mouse capture, capture the mouse.
    bool repaint = false;
    bool release = false;
    bool capture = false;
    // Capture only when the construction-line editor asks for it (needMouseCapture).
    bool captureWhenEditorAsks = false;
};

// The facts of the canvas a dispatch depends on.
struct InputSituation
{
    int viewMode = 0;
    bool elements3D = false;
    bool boundary3D = false;
    bool results3D = false;
    // The camera shows a 3D view; its last 3D pick gave a position.
    bool view3D = false;
    bool mouse3DValid = false;
    // Cleared while a task runs: no editor and no results manager is called then.
    bool drawingEnabled = true;
    // The camera's hit flag and the 3D elements editor's snapping (3D elements view).
    bool overGeometry = false;
    bool editorSnapped = false;
    // Motion: the left button is held; the 3D boundary editor's operation mode.
    bool leftDown = false;
    int boundaryOperation = 0;
    // Motion: the cursor lies inside the viewport.
    bool mouseInside = false;
    // The 2D elements editor exists and its current operation mode is 10.
    bool elementsOperation10 = false;
};

// The editor calls of a mouse event after the camera declined it. Empty while drawing is
// disabled and for a view mode outside 0 to 14.
InputDispatch dispatchMouse(MouseAction action, const InputSituation& situation);

// The message of an editor's refused operation (codes of OperationError), or null when the handler
// ends silently.
const wchar_t* operationErrorMessage(MouseAction action, int viewMode, bool elements3D, int code);

// The pick tolerance in world units: in a 3D view the world size of one pixel at the last pick
// depth times the pick radius, in 2D the radius converted by the camera (screenToWorld(radius)).
double pickTolerance(bool view3D, double pixelWorldSize, double radiusInWorld2D, double radius);

// The tolerance the areas editor gets for a press: a hundredth of the pick tolerance in 2D, except
// for a current segment material (types 1 and 9) and the area operations 0, 3, 4 and 5.
double areasTolerance(double tolerance, bool view3D, int materialType, int areaOperation);

// A right release this far from its press (in pixels) is a click, not the end of a drag.
bool isRightClick(double dx, double dy);

// Whether a mouse event at (x, y) lies in a window of that size, bounds included.
bool insideWindow(int x, int y, int width, int height);

// The keys read at the start of every handler.
struct HeldKeys
{
    bool control = false;
    bool alt = false;
    bool shift = false;
    bool x = false;
    bool y = false;
    bool z = false;
    bool q = false;
    bool a = false;
    bool w = false;
    bool hasCurrentEditor = false;
};

// What the held keys set: the current editor's selection and axis modes, the camera's Control and
// Shift states (unless `keepCameraModifiers`), the camera's hold keys Q, A and W in that order,
// each reported pressed or released until the first one held (`cameraKeys` lists the reports in
// order), and whether the key event is consumed. The hold keys are plain letters only: with
// Control or Alt held all three are released and nothing is consumed, so that Ctrl+Q, Ctrl+W,
// Ctrl+A and the other shortcuts reach the window's menus.
struct HoldKeyModes
{
    int selectionMode = 0;
    int axisMode = 0;
    bool keepCameraModifiers = false;
    bool cameraControl = false;
    bool cameraShift = false;
    struct CameraKey
    {
        unsigned char key = 0;
        bool pressed = false;
    };
    std::vector<CameraKey> cameraKeys;
    bool consumed = false;
};
HoldKeyModes holdKeyModes(const HeldKeys& keys);

// Where the pointer is in a 3D view, for the read-out of its position.
struct CursorReading
{
    // The camera shows a 3D view; in a 2D view the drawing plane is under every pixel.
    bool view3D = false;
    // The pick found the model under the pointer, or an editor snapped the pointer onto it.
    bool overGeometry = false;
    bool editorSnapped = false;
    // The view ray meets the working plane z = 0, and the normalised depth of that point.
    bool planeMet = false;
    double planeDepth = 0.0;
};
// Whether status field 0 shows a position: in a 2D view always; in a 3D view only where the
// pointer meets the model, or meets the working plane inside the depth the view shows (a ray
// nearly along the plane meets it far outside anything drawn).
bool cursorReadingShown(const CursorReading& reading);

// Status field 0: the cursor's x and y as lengths, joined by "; ", with "; " and z when the view
// needs 3D positions.
std::wstring cursorStatusText(const ci::math::vec3<double>& position, bool with3D,
                              const boost::shared_ptr<ci::UnitsManager>& units, const std::wstring& unit,
                              const std::wstring& format);

} // namespace Veltrin::canvas
