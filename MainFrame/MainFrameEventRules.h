#pragma once

// The rules of the main window's event filter and of its snap buttons, as
// plain functions over the facts of an event or a settings map. The window
// gathers the facts and carries the decisions out; the tests check the rules
// as tables.

#include "parameter/ParameterMap.h"

#include <optional>
#include <vector>

namespace Veltrin::event_rules
{

// What the filter tells apart; every other event is `other`.
enum class EventKind
{
    other,
    keyDown,
    mouseWheel,
    leftDown,
    rightDown,
    command, // a menu item or a tool of a tool bar
};

// What a window is, as far as the filter cares.
enum class WindowKind
{
    none,
    canvas,
    textControl,
    choice,
    other,
};

// Where the filter sends an event it takes.
enum class Target
{
    none,
    canvas,
    labelTool,
    keyboardEntry, // the Lines page's typed entry
};

struct EventFacts
{
    EventKind kind = EventKind::other;
    // Key down only.
    int keyCode = 0;
    bool commandDown = false; // Ctrl, or the Command key on macOS
    WindowKind focused = WindowKind::none;
    // Filled only where `needsWindowUnderPointer` says so.
    WindowKind underPointer = WindowKind::none;
    bool taskRunning = false;
    // Left button down only: the press lies inside the button's screen rectangle.
    bool inStopButton = false;
    bool inKeyboardEntryButton = false; // and the button is enabled and shown
    bool labelToolShown = false;
};

// -1 lets the event go on as usual, 1 marks it processed: nothing else sees it.
struct FilterDecision
{
    int result = -1;
    Target target = Target::none;
    // Escape: the report window's frames close before anything else.
    bool closeReportChildren = false;
};

// Whether deciding on the event needs the window under the pointer: only a
// wheel turn and the keys that follow the canvas rule do (the look-up needs
// the display server).
bool needsWindowUnderPointer(EventKind kind, int keyCode);

FilterDecision decideFilter(const EventFacts& facts);

// The keys of the main window itself.
enum class FrameKey
{
    none,
    enableScriptEditor, // Ctrl+Shift+E
    analysisMode1,      // Ctrl+Shift+B
    escape,
};

FrameKey frameKey(int keyCode, bool commandDown, bool shiftDown);

// Where a key down was sent, as far as the window's own shortcuts care.
enum class KeyPlace
{
    mainWindow, // any window of the main window: a control, the canvas, the frame itself
    console,    // the script console, whose commands drive the main window
    elsewhere,
};

// Whether a key acts as one of the window's own shortcuts (Ctrl+Shift+E,
// Ctrl+Shift+B), from the filter, wherever it was sent: anywhere in the main
// window, the canvas and the frame included (whose keys do not always come
// up to the frame), and in the script console. Escape is not one of them.
bool actsAsWindowShortcut(FrameKey key, KeyPlace place);

// Whether a key down the filter lets through should also reach the main
// window's key handling from the filter: a key sent to a control of the main
// window (`keyInMainWindow`) other than the window itself and the canvas,
// whose keys reach the window's handler on their own.
bool routesToFrameKeys(const FilterDecision& decision, bool keyInMainWindow, bool keyAtFrameOrCanvas);

// Whether the main window hands a key from the filter to a page's key
// handler: never while a field that takes typing has the focus (Delete or an
// arrow key there edits the field, not the drawing), nor when the focus is
// inside that page (the page sees the key itself).
bool handsKeyToPage(bool focusTakesTyping, bool focusInsidePage);

// --- the menus' shortcuts ---

// One shortcut of a menu item: its command, its key (an upper-case letter or a wx key code) and
// its accelerator flags (wxACCEL_CTRL, wxACCEL_SHIFT, wxACCEL_ALT).
struct MenuShortcut
{
    int command = 0;
    int keyCode = 0;
    int flags = 0;
};

// The command whose shortcut a key down is: the same key, letters in either case, with exactly
// the item's modifiers (Ctrl+S is not Ctrl+Shift+S); -1 for none. A plain key is no shortcut.
int shortcutCommand(const std::vector<MenuShortcut>& shortcuts, int keyCode, int modifiers);

// --- the snap buttons of the status row ---

enum class SnapButton
{
    grid,
    axes,
    vertices,
};

// The switched-on state of a button: the snap key, or (grid and axes) the
// display key of "grid_and_axis"; a missing key reads as false. Nothing when
// a group the button reads is missing.
std::optional<bool> snapState(const ci::ParameterMap& settings, SnapButton button);

// One click: grid and axes switch snap and display on together when both
// were off and off together otherwise; vertices toggles its snap key alone.
// Every other entry is kept. False, with nothing changed, when a group the
// button writes is missing.
bool toggleSnap(ci::ParameterMap& settings, SnapButton button);

} // namespace Veltrin::event_rules
