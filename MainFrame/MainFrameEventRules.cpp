/*
 * Decides what happens to keyboard, mouse and command events, and reads and flips the snap
 * buttons' settings, working only on the values passed in and touching no window. The caller
 * gathers the facts, with needsWindowUnderPointer telling it when the window under the pointer can
 * matter, and decideFilter turns them into a result and a target. The later key functions classify
 * a key or match it to a menu command. The snap functions share the caller's parameter map, and
 * toggleSnap builds on snapState.
 */
#include "MainFrameEventRules.h"

#include "parameter/Parameters.h"

#include <wx/accel.h>
#include <wx/defs.h>

namespace Veltrin::event_rules
{

namespace
{

bool isReturn(int keyCode)
{
    return keyCode == WXK_RETURN || keyCode == WXK_NUMPAD_ENTER;
}

// The keys that go to the canvas when the pointer is over it.
bool followsCanvasRule(int keyCode)
{
    return keyCode == WXK_ESCAPE || keyCode == WXK_SHIFT || keyCode == WXK_CONTROL;
}

bool isUndoOrRedoLetter(int keyCode)
{
    return keyCode == 'Z' || keyCode == 'Y' || keyCode == 'z' || keyCode == 'y';
}

FilterDecision canvasRule(const EventFacts& facts)
{
    if (facts.underPointer == WindowKind::canvas)
        return {1, Target::canvas, false};
    return {};
}

// The order matters: Return outside a text control is settled by the pointer alone, while Return
// inside one matches no rule and gets the default decision. Undo and redo letters go to a shown
// label tool wherever the pointer is.
FilterDecision keyDownRule(const EventFacts& facts)
{
    if (isReturn(facts.keyCode) && facts.focused != WindowKind::textControl)
        return canvasRule(facts);
    if (facts.labelToolShown && facts.commandDown && isUndoOrRedoLetter(facts.keyCode))
        return {1, Target::labelTool, false};
    if (followsCanvasRule(facts.keyCode))
        return canvasRule(facts);
    return {};
}

bool readBool(const ci::ParameterMap& group, const char* key)
{
    bool value = false;
    return ci::get_param(key, group, value) && value;
}

} // namespace

// Has to cover the same keys as keyDownRule and the wheel case of decideFilter, which read
// underPointer. Return counts even when a text control has the focus, although the pointer is then
// not consulted.
bool needsWindowUnderPointer(EventKind kind, int keyCode)
{
    if (kind == EventKind::mouseWheel)
        return true;
    return kind == EventKind::keyDown && (isReturn(keyCode) || followsCanvasRule(keyCode));
}

FilterDecision decideFilter(const EventFacts& facts)
{
    switch (facts.kind)
    {
    case EventKind::keyDown:
    {
        FilterDecision decision = keyDownRule(facts);
        // Set whatever the rule chose, so Escape over the canvas goes there and still closes the
        // report's children.
        decision.closeReportChildren = facts.keyCode == WXK_ESCAPE;
        return decision;
    }
    case EventKind::mouseWheel:
        if (facts.underPointer == WindowKind::canvas)
            return {1, Target::canvas, false};
        // Tested after the canvas, so the wheel over the canvas still reaches it while a choice
        // has the focus.
        if (facts.underPointer == WindowKind::choice || facts.focused == WindowKind::choice)
            return {1, Target::none, false};
        return {};
    case EventKind::leftDown:
        // Comes before the keyboard-entry test, so a running task blocks that button too.
        if (facts.taskRunning && !facts.inStopButton)
            return {1, Target::none, false};
        if (facts.inKeyboardEntryButton)
            return {1, Target::keyboardEntry, false};
        return {};
    case EventKind::rightDown:
    case EventKind::command:
        if (facts.taskRunning)
            return {1, Target::none, false};
        return {};
    case EventKind::other:
        break;
    }
    return {};
}

FrameKey frameKey(int keyCode, bool commandDown, bool shiftDown)
{
    if (keyCode == WXK_ESCAPE)
        return FrameKey::escape;
    if (!commandDown || !shiftDown)
        return FrameKey::none;
    if (keyCode == 'E' || keyCode == 'e')
        return FrameKey::enableScriptEditor;
    if (keyCode == 'B' || keyCode == 'b')
        return FrameKey::analysisMode1;
    return FrameKey::none;
}

bool actsAsWindowShortcut(FrameKey key, KeyPlace place)
{
    const bool shortcut = key == FrameKey::enableScriptEditor || key == FrameKey::analysisMode1;
    return shortcut && place != KeyPlace::elsewhere;
}

bool routesToFrameKeys(const FilterDecision& decision, bool keyInMainWindow, bool keyAtFrameOrCanvas)
{
    return decision.result == -1 && keyInMainWindow && !keyAtFrameOrCanvas;
}

bool handsKeyToPage(bool focusTakesTyping, bool focusInsidePage)
{
    return !focusTakesTyping && !focusInsidePage;
}

int shortcutCommand(const std::vector<MenuShortcut>& shortcuts, int keyCode, int modifiers)
{
    int flags = 0;
    if ((modifiers & wxMOD_CONTROL) != 0)
        flags |= wxACCEL_CTRL;
    if ((modifiers & wxMOD_SHIFT) != 0)
        flags |= wxACCEL_SHIFT;
    if ((modifiers & wxMOD_ALT) != 0)
        flags |= wxACCEL_ALT;
    // Shift alone is not enough: a plain or shifted key gets -1 even if the list holds it.
    if ((flags & (wxACCEL_CTRL | wxACCEL_ALT)) == 0)
        return -1;
    const int key = keyCode >= 'a' && keyCode <= 'z' ? keyCode - 'a' + 'A' : keyCode;
    for (const MenuShortcut& shortcut : shortcuts)
    {
        const int shortcutKey = shortcut.keyCode >= 'a' && shortcut.keyCode <= 'z'
                                    ? shortcut.keyCode - 'a' + 'A'
                                    : shortcut.keyCode;
        // Modifiers must match exactly: Ctrl with 's' becomes 'S' (115 - 97 + 65 = 83) and finds
        // Ctrl+S, but not Ctrl+Shift+S. The first match wins.
        if (shortcutKey == key && (shortcut.flags & (wxACCEL_CTRL | wxACCEL_SHIFT | wxACCEL_ALT)) == flags)
            return shortcut.command;
    }
    return -1;
}

// Empty when a needed group is missing; vertices needs only "snap". Grid and axes count as on when
// either snapping or visibility is on.
std::optional<bool> snapState(const ci::ParameterMap& settings, SnapButton button)
{
    const ci::ParameterMap* snap = ci::pparam("snap", settings);
    if (snap == nullptr)
        return std::nullopt;
    if (button == SnapButton::vertices)
        return readBool(*snap, "vertices");
    const ci::ParameterMap* display = ci::pparam("grid_and_axis", settings);
    if (display == nullptr)
        return std::nullopt;
    return button == SnapButton::grid ? readBool(*snap, "grid") || readBool(*display, "grid_visible")
                                      : readBool(*snap, "axes") || readBool(*display, "axis_visible");
}

bool toggleSnap(ci::ParameterMap& settings, SnapButton button)
{
    const std::optional<bool> state = snapState(settings, button);
    if (!state)
        return false;
    // With grid snapping on but the grid hidden, the state reads as on, so the first toggle turns
    // both off and the next turns both on.
    const bool on = !*state;
    // The pointers dereferenced from here on are not null, because snapState gave a value only
    // after finding the groups this button uses.
    ci::ParameterMap& snap = *ci::pparam("snap", settings);
    switch (button)
    {
    case SnapButton::vertices:
        ci::set_param("vertices", snap, on);
        break;
    case SnapButton::grid:
        ci::set_param("grid", snap, on);
        ci::set_param("grid_visible", *ci::pparam("grid_and_axis", settings), on);
        break;
    case SnapButton::axes:
        ci::set_param("axes", snap, on);
        ci::set_param("axis_visible", *ci::pparam("grid_and_axis", settings), on);
        break;
    }
    return true;
}

} // namespace Veltrin::event_rules
