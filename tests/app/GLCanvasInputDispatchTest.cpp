// The canvas's input rules without a display: the editor calls of every mouse event per view mode
// and editor kind, the held keys, the refused-operation messages, the tolerances, the click
// distance and the status text of the cursor.

#include "GLCanvasInputDispatch.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>

namespace gl_canvas_input_dispatch_test
{
namespace
{

namespace canvas = Veltrin::canvas;
using canvas::InputPosition;
using canvas::InputTarget;
using canvas::MouseAction;

const char* nameOf(InputTarget target)
{
    switch (target)
    {
    case InputTarget::ConstructionLines:
        return "lines";
    case InputTarget::GraphExtrusion:
        return "extrusion";
    case InputTarget::Elements:
        return "elements";
    case InputTarget::Areas:
        return "areas";
    case InputTarget::Boundary:
        return "boundary";
    case InputTarget::BoundaryPick:
        return "pick";
    case InputTarget::Results:
        return "results";
    case InputTarget::Label:
        return "label";
    case InputTarget::None:
        break;
    }
    return "none";
}

// A dispatch as one line: each call as target:position (s snapped, r raw, t see-through) with its
// marks, then the follow-up of a handled event. Marks: + the next call still runs when handled,
// ~ the answer does not count, >label / >elements becomes current, h selection hint, a auto-add
// off, m material dialog, c areas tolerance, 2 the 2D editor only, x axis mode reset, s status
// text, g group hint. Follow-up: R repaint, F release, C capture, A capture when the editor asks.
std::string describe(const canvas::InputDispatch& d)
{
    std::string out;
    for (const canvas::InputStep& s : d.steps)
    {
        if (!out.empty())
            out += ' ';
        out += nameOf(s.target);
        out += ':';
        out += s.position == InputPosition::Snapped ? 's' : s.position == InputPosition::Raw ? 'r' : 't';
        if (!s.endsWhenHandled)
            out += '+';
        if (!s.answerCounts)
            out += '~';
        if (s.selectionHint)
            out += 'h';
        if (s.withoutAutoAdd)
            out += 'a';
        if (s.opensMaterialDialog)
            out += 'm';
        if (s.areasTolerance)
            out += 'c';
        if (s.only2D)
            out += '2';
        if (s.resetsAxisMode)
            out += 'x';
        if (s.showsStatusText)
            out += 's';
        if (s.showsGroupHint)
            out += 'g';
        if (s.becomesCurrent != InputTarget::None)
            out += std::string(">") + nameOf(s.becomesCurrent);
    }
    out += " |";
    if (d.repaint)
        out += 'R';
    if (d.release)
        out += 'F';
    if (d.capture)
        out += 'C';
    if (d.captureWhenEditorAsks)
        out += 'A';
    return out;
}

// Situation flags of a row.
enum : unsigned
{
    E3 = 1u << 0,       // 3D elements editor
    B3 = 1u << 1,       // 3D boundary editor
    R3 = 1u << 2,       // 3D results
    V3 = 1u << 3,       // 3D view
    VALID = 1u << 4,    // the 3D pick gave a position
    OVER = 1u << 5,     // geometry under the cursor
    SNAPPED = 1u << 6,  // the 3D editor snapped
    LEFT = 1u << 7,     // left button held
    BOP1 = 1u << 8,     // 3D boundary operation 1
    INSIDE = 1u << 9,   // cursor inside the viewport
    OP10 = 1u << 10,    // 2D elements operation 10
    DISABLED = 1u << 11 // drawing disabled
};

canvas::InputSituation situation(int mode, unsigned flags)
{
    canvas::InputSituation s;
    s.viewMode = mode;
    s.elements3D = flags & E3;
    s.boundary3D = flags & B3;
    s.results3D = flags & R3;
    s.view3D = flags & V3;
    s.mouse3DValid = flags & VALID;
    s.overGeometry = flags & OVER;
    s.editorSnapped = flags & SNAPPED;
    s.leftDown = flags & LEFT;
    s.boundaryOperation = (flags & BOP1) ? 1 : 0;
    s.mouseInside = flags & INSIDE;
    s.elementsOperation10 = flags & OP10;
    s.drawingEnabled = !(flags & DISABLED);
    return s;
}

TEST(GLCanvasInputDispatchTest, EditorCallsPerEventViewModeAndEditorKind)
{
    const struct
    {
        MouseAction action;
        int mode;
        unsigned flags;
        const char* expected;
    } rows[] = {
        // Left press.
        {MouseAction::LeftDown, 0, 0, "lines:s |RA"},
        {MouseAction::LeftDown, 1, 0, "extrusion:s |R"},
        {MouseAction::LeftDown, 2, 0, "elements:sh |R"},
        {MouseAction::LeftDown, 2, E3, " |R"},
        {MouseAction::LeftDown, 2, E3 | OVER, "elements:sh |R"},
        {MouseAction::LeftDown, 2, E3 | SNAPPED, "elements:sh |R"},
        {MouseAction::LeftDown, 3, 0, "areas:rc |R"},
        {MouseAction::LeftDown, 3, V3 | VALID, "areas:rc areas:t |R"},
        {MouseAction::LeftDown, 3, V3, "areas:t |R"},
        {MouseAction::LeftDown, 4, 0, "boundary:r |R"},
        {MouseAction::LeftDown, 4, B3, "pick:r |R"},
        {MouseAction::LeftDown, 5, 0, "results:rm>label elements:sa2>elements label:s>label |R"},
        {MouseAction::LeftDown, 14, R3, "results:rm>label label:s>label |R"},
        // Left release.
        {MouseAction::LeftUp, 0, 0, "lines:s |RF"},
        {MouseAction::LeftUp, 1, 0, "extrusion:s |RF"},
        {MouseAction::LeftUp, 2, 0, "elements:sx |RF"},
        {MouseAction::LeftUp, 2, E3, " |RF"},
        {MouseAction::LeftUp, 2, E3 | OVER, "elements:sx |RF"},
        {MouseAction::LeftUp, 3, 0, "areas:r~ |RF"},
        {MouseAction::LeftUp, 4, B3, "boundary:r~ |RF"},
        {MouseAction::LeftUp, 7, 0, "label:s elements:s |RF"},
        {MouseAction::LeftUp, 7, OP10, "label:s elements:s~ |RF"},
        // Right press (after the camera declined it).
        {MouseAction::RightDown, 0, 0, "lines:s |RC"},
        {MouseAction::RightDown, 2, E3, "elements:s |RC"},
        {MouseAction::RightDown, 3, 0, "areas:r~ |RC"},
        {MouseAction::RightDown, 4, 0, "boundary:r~ |RC"},
        {MouseAction::RightDown, 9, 0, "label:r elements:r |RC"},
        // Right click.
        {MouseAction::RightUp, 1, 0, "extrusion:s |RF"},
        {MouseAction::RightUp, 3, 0, "areas:r+~ |RF"},
        {MouseAction::RightUp, 4, B3, "boundary:r+~ |RF"},
        {MouseAction::RightUp, 10, 0, "label:s+ elements:s |RF"},
        // Motion.
        {MouseAction::Motion, 0, 0, "lines:ss |R"},
        {MouseAction::Motion, 1, 0, "extrusion:s |R"},
        {MouseAction::Motion, 2, E3, "elements:s |R"},
        {MouseAction::Motion, 3, 0, "areas:r |R"},
        {MouseAction::Motion, 4, 0, "boundary:r |R"},
        {MouseAction::Motion, 4, B3, " |R"},
        {MouseAction::Motion, 4, B3 | LEFT, " |R"},
        {MouseAction::Motion, 4, B3 | LEFT | BOP1, "pick:r |R"},
        {MouseAction::Motion, 5, 0, "label:s+ elements:s |R"},
        {MouseAction::Motion, 5, INSIDE, "results:s label:s+ elements:s |R"},
        {MouseAction::Motion, 5, INSIDE | OP10, "results:s label:s elements:s |R"},
        // Double click.
        {MouseAction::LeftDClick, 0, 0, "lines:sg |RF"},
        {MouseAction::LeftDClick, 1, 0, "extrusion:s |RF"},
        {MouseAction::LeftDClick, 2, E3, "elements:sh |RF"},
        {MouseAction::LeftDClick, 3, 0, "areas:r |RF"},
        {MouseAction::LeftDClick, 4, 0, "boundary:r |RF"},
        {MouseAction::LeftDClick, 12, 0, "label:r |RF"},
        // No editor while a task runs, none outside the view modes.
        {MouseAction::LeftDown, 0, DISABLED, " |"},
        {MouseAction::Motion, 5, DISABLED | INSIDE, " |"},
        {MouseAction::RightUp, 10, DISABLED, " |"},
        {MouseAction::LeftDClick, 2, DISABLED, " |"},
        {MouseAction::LeftDown, 15, 0, " |"},
        {MouseAction::Motion, -1, 0, " |"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(describe(canvas::dispatchMouse(row.action, situation(row.mode, row.flags))), row.expected)
            << "action " << static_cast<int>(row.action) << ", mode " << row.mode << ", flags " << row.flags;
}

TEST(GLCanvasInputDispatchTest, HeldKeys)
{
    using Keys = canvas::HeldKeys;
    const auto keys = [](const char* held, bool editor = true)
    {
        Keys k;
        k.hasCurrentEditor = editor;
        for (const char* c = held; *c != '\0'; ++c)
            switch (*c)
            {
            case 'c':
                k.control = true;
                break;
            case 'a':
                k.alt = true;
                break;
            case 's':
                k.shift = true;
                break;
            case 'X':
                k.x = true;
                break;
            case 'Y':
                k.y = true;
                break;
            case 'Z':
                k.z = true;
                break;
            case 'Q':
                k.q = true;
                break;
            case 'A':
                k.a = true;
                break;
            case 'W':
                k.w = true;
                break;
            }
        return k;
    };
    // Camera keys as reported in order: upper case pressed, lower case released.
    const auto cameraKeys = [](const canvas::HoldKeyModes& m)
    {
        std::string out;
        for (const auto& k : m.cameraKeys)
            out += static_cast<char>(k.pressed ? k.key : k.key - 'A' + 'a');
        return out;
    };
    const struct
    {
        Keys keys;
        int selection;
        int axis;
        bool keepCamera;
        bool control;
        bool shift;
        const char* camera;
        bool consumed;
    } rows[] = {
        {keys(""), 0, 0, false, false, false, "qaw", false},
        {keys("c"), 1, 0, false, true, false, "qaw", false},
        {keys("a"), 2, 0, false, false, false, "qaw", false},
        {keys("s"), 0, 4, false, false, true, "qaw", false},
        // Control with Shift: selection 1, no axis mode, the camera's Shift released.
        {keys("cs"), 1, 0, false, true, false, "qaw", false},
        {keys("as"), 2, 0, false, false, false, "qaw", false},
        // Axis keys leave the camera's modifiers and hold keys as they were.
        {keys("X"), 0, 1, true, false, false, "", true},
        {keys("Y"), 0, 2, true, false, false, "", true},
        {keys("Z"), 0, 3, true, false, false, "", true},
        {keys("XYZ"), 0, 1, true, false, false, "", true},
        {keys("sX"), 0, 4, false, false, true, "qaw", false},
        // Without a current editor the axis keys mean nothing.
        {keys("X", false), 0, 0, false, false, false, "qaw", false},
        {keys("Q"), 0, 0, false, false, false, "Q", true},
        {keys("A"), 0, 0, false, false, false, "qA", true},
        {keys("W"), 0, 0, false, false, false, "qaW", true},
        {keys("AW"), 0, 0, false, false, false, "qA", true},
        {keys("sW"), 0, 4, false, false, true, "qaW", true},
        // With Control or Alt the letters are the window's shortcuts (Ctrl+Q, Ctrl+W, Ctrl+A):
        // no camera key is held and the key goes on to the menus.
        {keys("cQ"), 1, 0, false, true, false, "qaw", false},
        {keys("cA"), 1, 0, false, true, false, "qaw", false},
        {keys("cW"), 1, 0, false, true, false, "qaw", false},
        {keys("aQ"), 2, 0, false, false, false, "qaw", false},
        {keys("aW"), 2, 0, false, false, false, "qaw", false},
        {keys("csA"), 1, 0, false, true, false, "qaw", false},
    };
    int row = 0;
    for (const auto& r : rows)
    {
        const canvas::HoldKeyModes m = canvas::holdKeyModes(r.keys);
        EXPECT_EQ(m.selectionMode, r.selection) << "row " << row;
        EXPECT_EQ(m.axisMode, r.axis) << "row " << row;
        EXPECT_EQ(m.keepCameraModifiers, r.keepCamera) << "row " << row;
        if (!r.keepCamera)
        {
            EXPECT_EQ(m.cameraControl, r.control) << "row " << row;
            EXPECT_EQ(m.cameraShift, r.shift) << "row " << row;
        }
        EXPECT_EQ(cameraKeys(m), r.camera) << "row " << row;
        EXPECT_EQ(m.consumed, r.consumed) << "row " << row;
        ++row;
    }
}

TEST(GLCanvasInputDispatchTest, RefusedOperationMessages)
{
    const std::wstring line = L"Can't create line with zero dimensions. Operation aborted.";
    const std::wstring item = L"Can't create item with zero dimensions. Operation aborted.";
    const std::wstring self = L"Shape must not intersect itself. Operation aborted.";
    const struct
    {
        MouseAction action;
        int mode;
        bool elements3D;
        int code;
        std::wstring expected;
    } rows[] = {
        {MouseAction::LeftDown, 0, false, 1, line},  {MouseAction::LeftDown, 0, false, 2, line},
        {MouseAction::LeftDown, 2, false, 1, item},  {MouseAction::LeftDown, 2, false, 2, self},
        {MouseAction::LeftDown, 2, false, 3, L""},   {MouseAction::LeftDown, 2, true, 1, item},
        {MouseAction::LeftDown, 2, true, 2, L""},    {MouseAction::LeftUp, 2, false, 2, self},
        {MouseAction::LeftUp, 2, false, 1, L""},     {MouseAction::LeftUp, 2, true, 2, L""},
        {MouseAction::LeftUp, 0, false, 1, L""},     {MouseAction::LeftDown, 3, false, 2, L""},
        {MouseAction::LeftDClick, 2, false, 2, L""},
    };
    for (const auto& r : rows)
    {
        const wchar_t* message = canvas::operationErrorMessage(r.action, r.mode, r.elements3D, r.code);
        EXPECT_EQ(message != nullptr ? std::wstring(message) : std::wstring(), r.expected)
            << "mode " << r.mode << " code " << r.code;
    }
}

TEST(GLCanvasInputDispatchTest, TolerancesClickDistanceAndWindowBounds)
{
    EXPECT_DOUBLE_EQ(canvas::pickTolerance(true, 0.25, 7.0, 4.0), 1.0) << "3D: pixel size times radius";
    EXPECT_DOUBLE_EQ(canvas::pickTolerance(false, 0.25, 7.0, 4.0), 7.0) << "2D: the camera's conversion";

    // The areas editor: a hundredth in 2D unless a segment material or operation 0, 3, 4 or 5.
    const struct
    {
        bool view3D;
        int material;
        int operation;
        double expected;
    } areas[] = {{false, 0, 2, 0.02}, {false, 0, 1, 0.02}, {false, 0, 6, 0.02}, {false, 0, 8, 0.02},
                 {false, 0, 0, 2.0},  {false, 0, 3, 2.0},  {false, 0, 4, 2.0},  {false, 0, 5, 2.0},
                 {false, 1, 2, 2.0},  {false, 9, 1, 2.0},  {false, 5, 1, 0.02}, {true, 0, 2, 2.0}};
    for (const auto& a : areas)
        EXPECT_DOUBLE_EQ(canvas::areasTolerance(2.0, a.view3D, a.material, a.operation), a.expected)
            << a.view3D << " material " << a.material << " operation " << a.operation;

    EXPECT_TRUE(canvas::isRightClick(0, 0));
    EXPECT_TRUE(canvas::isRightClick(4, 0));
    EXPECT_TRUE(canvas::isRightClick(3, 3)) << "4.24 pixels";
    EXPECT_FALSE(canvas::isRightClick(5, 0));
    EXPECT_FALSE(canvas::isRightClick(3, 4)) << "exactly 5 pixels";
    EXPECT_FALSE(canvas::isRightClick(-4, -4));

    EXPECT_TRUE(canvas::insideWindow(0, 0, 100, 50));
    EXPECT_TRUE(canvas::insideWindow(100, 50, 100, 50)) << "bounds included";
    EXPECT_FALSE(canvas::insideWindow(101, 10, 100, 50));
    EXPECT_FALSE(canvas::insideWindow(10, -1, 100, 50));
}

TEST(GLCanvasInputDispatchTest, CursorStatusText)
{
    const ci::math::vec3<double> p(1.5, -2.25, 3.0);
    EXPECT_EQ(canvas::cursorStatusText(p, false, nullptr, L"mm", L"%.2f"), L"1.50 mm; -2.25 mm");
    EXPECT_EQ(canvas::cursorStatusText(p, true, nullptr, L"mm", L"%.1f"), L"1.5 mm; -2.2 mm; 3.0 mm");
}

// A 3D view shows a position only where the pointer meets something: the
// model, a snap onto it, or the working plane within the depth on screen.
TEST(GLCanvasInputDispatchTest, CursorReadingOnlyWhereThePointerMeetsTheModelOrItsPlane)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        canvas::CursorReading reading;
        bool shown;
    };
    const Case cases[] = {
        {"2D view, nothing under the pointer", {false, false, false, false, 0.0}, true},
        {"3D view over the model", {true, true, false, false, 0.0}, true},
        {"3D view, snapped onto the model", {true, false, true, false, 0.0}, true},
        {"3D view, the plane in the middle of the depth", {true, false, false, true, 0.2}, true},
        {"3D view, the plane at the near limit", {true, false, false, true, -1.0}, true},
        {"3D view, the plane far behind everything", {true, false, false, true, 3.5e7}, false},
        {"3D view, the plane in front of the near limit", {true, false, false, true, -1.01}, false},
        {"3D view, a ray along the plane", {true, false, false, false, 0.0}, false},
        {"3D view, a depth that is not a number", {true, false, false, true, nan}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(canvas::cursorReadingShown(c.reading), c.shown) << c.what;
}

} // namespace
} // namespace gl_canvas_input_dispatch_test
