// The main window's event filter and snap buttons without a window: the
// filter's decision over the facts of an event, the frame's own keys, and the
// snap toggles over settings maps.

#include "MainFrameEventRules.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/accel.h>
#include <wx/defs.h>

#include <string>
#include <vector>

namespace
{

using namespace Veltrin::event_rules;

// One line of the filter table: the facts put in and the decision expected back. Each expectation
// prints `what`, because the loop over the rows has no other way to tell which one failed.
struct FilterRow
{
    const char* what;
    EventFacts facts;
    int result;
    Target target;
};

// The focused window comes before the one under the pointer, and both have the same type, so a
// swapped pair still compiles and tests a different case. The task and button facts keep the
// defaults of EventFacts.
EventFacts key(int code, WindowKind focused, WindowKind underPointer, bool ctrl = false, bool labelTool = false)
{
    EventFacts facts;
    facts.kind = EventKind::keyDown;
    facts.keyCode = code;
    facts.commandDown = ctrl;
    facts.focused = focused;
    facts.underPointer = underPointer;
    facts.labelToolShown = labelTool;
    return facts;
}

// Takes the pointer first and the focus second, the reverse of key().
EventFacts wheel(WindowKind underPointer, WindowKind focused)
{
    EventFacts facts;
    facts.kind = EventKind::mouseWheel;
    facts.underPointer = underPointer;
    facts.focused = focused;
    return facts;
}

// Serves clicks, commands and other events alike. The window kinds are left at their defaults, so
// these rows rest on the task and button flags.
EventFacts press(EventKind kind, bool task, bool inStop = false, bool inKeyboard = false)
{
    EventFacts facts;
    facts.kind = kind;
    facts.taskRunning = task;
    facts.inStopButton = inStop;
    facts.inKeyboardEntryButton = inKeyboard;
    return facts;
}

TEST(MainFrameEventFilterRulesTest, EachEventGetsItsResultAndTarget)
{
    using W = WindowKind;
    // Result 1 ends the event in the filter, and -1 lets it go on to its normal receiver. With 1
    // and a target the event is handed to that window; with 1 and Target::none it is dropped.
    // Neighbouring rows mostly differ in one fact: Return over the canvas gives 1 with the focus
    // elsewhere but -1 with a text field focused. The running task outranks the buttons, so the
    // keyboard-entry button yields Target::none then, and Stop alone still gets its click.
    const std::vector<FilterRow> rows = {
        {"wheel over the canvas", wheel(W::canvas, W::textControl), 1, Target::canvas},
        {"wheel over a choice", wheel(W::choice, W::none), 1, Target::none},
        {"wheel with a choice focused", wheel(W::other, W::choice), 1, Target::none},
        {"wheel elsewhere", wheel(W::other, W::textControl), -1, Target::none},
        {"wheel over nothing", wheel(W::none, W::none), -1, Target::none},
        {"Return in a text field over the canvas", key(WXK_RETURN, W::textControl, W::canvas), -1, Target::none},
        {"numpad Enter in a text field", key(WXK_NUMPAD_ENTER, W::textControl, W::canvas), -1, Target::none},
        {"Return over the canvas", key(WXK_RETURN, W::other, W::canvas), 1, Target::canvas},
        {"Return without focus over the canvas", key(WXK_RETURN, W::none, W::canvas), 1, Target::canvas},
        {"numpad Enter over the canvas", key(WXK_NUMPAD_ENTER, W::other, W::canvas), 1, Target::canvas},
        {"Return elsewhere", key(WXK_RETURN, W::other, W::other), -1, Target::none},
        {"Ctrl+Z with the label tool", key('Z', W::textControl, W::other, true, true), 1, Target::labelTool},
        {"Ctrl+Y with the label tool over the canvas", key('Y', W::other, W::canvas, true, true), 1,
         Target::labelTool},
        {"Ctrl+Z without the label tool", key('Z', W::other, W::canvas, true, false), -1, Target::none},
        {"Z alone with the label tool", key('Z', W::other, W::canvas, false, true), -1, Target::none},
        {"Escape over the canvas", key(WXK_ESCAPE, W::textControl, W::canvas), 1, Target::canvas},
        {"Escape elsewhere", key(WXK_ESCAPE, W::other, W::other), -1, Target::none},
        {"Shift over the canvas", key(WXK_SHIFT, W::textControl, W::canvas), 1, Target::canvas},
        {"Control over the canvas", key(WXK_CONTROL, W::other, W::canvas), 1, Target::canvas},
        {"Control elsewhere", key(WXK_CONTROL, W::other, W::choice), -1, Target::none},
        {"another key over the canvas", key('A', W::other, W::canvas), -1, Target::none},
        {"Delete over the canvas", key(WXK_DELETE, W::other, W::canvas), -1, Target::none},
        {"left click during a task", press(EventKind::leftDown, true), 1, Target::none},
        {"left click on Stop during a task", press(EventKind::leftDown, true, true), -1, Target::none},
        {"left click on the keyboard-entry button during a task", press(EventKind::leftDown, true, false, true), 1,
         Target::none},
        {"left click on the keyboard-entry button", press(EventKind::leftDown, false, false, true), 1,
         Target::keyboardEntry},
        {"left click", press(EventKind::leftDown, false), -1, Target::none},
        {"left click on Stop", press(EventKind::leftDown, false, true), -1, Target::none},
        {"right click during a task", press(EventKind::rightDown, true), 1, Target::none},
        {"right click", press(EventKind::rightDown, false), -1, Target::none},
        {"command during a task", press(EventKind::command, true), 1, Target::none},
        {"command", press(EventKind::command, false), -1, Target::none},
        {"any other event during a task", press(EventKind::other, true, false, true), -1, Target::none},
    };
    for (const FilterRow& row : rows)
    {
        const FilterDecision decision = decideFilter(row.facts);
        EXPECT_EQ(decision.result, row.result) << row.what;
        EXPECT_EQ(decision.target, row.target) << row.what;
        // The third part of the decision has no column because it follows from the facts: true for
        // an Escape key down wherever the pointer is, false for the other rows. "Escape elsewhere"
        // therefore expects it together with result -1.
        EXPECT_EQ(decision.closeReportChildren, row.facts.kind == EventKind::keyDown && row.facts.keyCode == WXK_ESCAPE)
            << row.what;
    }
}

// The lookup is a separate question asked before the facts are complete, so its answer has to
// agree with decideFilter(): the key codes that are true here are the ones the table above sends
// to the canvas.
TEST(MainFrameEventFilterRulesTest, OnlyWheelAndCanvasKeysLookUpTheWindowUnderThePointer)
{
    // A wheel turn has no key code, so 0 stands in and must not matter.
    EXPECT_TRUE(needsWindowUnderPointer(EventKind::mouseWheel, 0));
    // The casts give the list one element type; a braced list in a range-for cannot be deduced
    // from mixed ones.
    for (int code : {int(WXK_RETURN), int(WXK_NUMPAD_ENTER), int(WXK_ESCAPE), int(WXK_SHIFT), int(WXK_CONTROL)})
        EXPECT_TRUE(needsWindowUnderPointer(EventKind::keyDown, code)) << code;
    // 'Z' is false although the label tool can take Ctrl+Z, since that choice depends on the tool
    // being shown and not on the pointer.
    for (int code : {int('A'), int('Z'), int(WXK_DELETE), int(WXK_LEFT)})
        EXPECT_FALSE(needsWindowUnderPointer(EventKind::keyDown, code)) << code;
    // Escape would be true for a key down, so passing it here shows that the kind of event is
    // checked as well as the code.
    for (EventKind kind : {EventKind::leftDown, EventKind::rightDown, EventKind::command, EventKind::other})
        EXPECT_FALSE(needsWindowUnderPointer(kind, WXK_ESCAPE));
}

TEST(MainFrameEventFilterRulesTest, FrameKeysAndTheirRoute)
{
    // Escape counts with neither modifier flag set. The letters need both: 'E' and 'B' are each
    // tried with one flag missing, and 'S' with both is still no key of the frame.
    EXPECT_EQ(frameKey(WXK_ESCAPE, false, false), FrameKey::escape);
    EXPECT_EQ(frameKey('E', true, true), FrameKey::enableScriptEditor);
    EXPECT_EQ(frameKey('B', true, true), FrameKey::analysisMode1);
    EXPECT_EQ(frameKey('E', true, false), FrameKey::none);
    EXPECT_EQ(frameKey('B', false, true), FrameKey::none);
    EXPECT_EQ(frameKey('S', true, true), FrameKey::none);

    // A key the filter let through, sent to a control of the main window: the
    // frame's keys run from the filter; the frame and the canvas hand their
    // keys to the frame's handler themselves; another window's keys stay there.
    const FilterDecision through{};
    // In contrast to the default decision above, which has to mean "let through", this one has
    // been taken for the canvas, so the last routing expectation is false even for a control of
    // the main window.
    const FilterDecision taken{1, Target::canvas, false};
    EXPECT_TRUE(routesToFrameKeys(through, true, false));
    // The third argument marks a receiver that passes its keys on to the frame's handler itself;
    // routing those from the filter too would run one shortcut twice.
    EXPECT_FALSE(routesToFrameKeys(through, true, true));
    EXPECT_FALSE(routesToFrameKeys(through, false, false));
    EXPECT_FALSE(routesToFrameKeys(taken, true, false));

    // Typing in a field stays typing; a page sees the keys of its own controls itself.
    EXPECT_TRUE(handsKeyToPage(false, false));
    // Either flag alone is enough to keep the key from the page.
    EXPECT_FALSE(handsKeyToPage(true, false));
    EXPECT_FALSE(handsKeyToPage(false, true));
}

// The flags come as a snap and display pair for the grid, then one for the axes, then the
// vertices; all are bool, so only their order tells them apart. "lines", "grid_size" and "gui"
// belong to no snap button: the grid test reads them after a click to show that a toggle leaves
// the rest of the map in place.
ci::ParameterMap settingsWith(bool grid, bool gridVisible, bool axes, bool axisVisible, bool vertices)
{
    ci::ParameterMap snap;
    ci::set_param("grid", snap, grid);
    ci::set_param("axes", snap, axes);
    ci::set_param("vertices", snap, vertices);
    ci::set_param("lines", snap, true);
    ci::ParameterMap display;
    ci::set_param("grid_visible", display, gridVisible);
    ci::set_param("axis_visible", display, axisVisible);
    ci::set_param("grid_size", display, 0.05f);
    ci::ParameterMap settings;
    ci::set_param("snap", settings, snap);
    ci::set_param("grid_and_axis", settings, display);
    ci::set_param("gui", settings, ci::ParameterMap{{"fsaa", std::string("x4")}});
    return settings;
}

// The group has to be in the map, since the pointer from pparam() is dereferenced here. Tests that
// erase a group read only the one that is left.
bool read(const ci::ParameterMap& settings, const char* group, const char* key)
{
    return ci::bparam(key, *ci::pparam(group, settings));
}

TEST(MainFrameShortcutRulesTest, AKeyIsTheShortcutWithTheSameKeyAndExactlyItsModifiers)
{
    // Commands 10 and 11 share the key S and differ in Shift alone. If it were enough for the
    // item's modifiers to be among those pressed, Ctrl+Shift+S would already match 10. The 'l' of
    // command 13 is lower case so that case is ignored on the menu's side as well as on the key's.
    const std::vector<MenuShortcut> menus = {
        {10, 'S', wxACCEL_CTRL},    {11, 'S', wxACCEL_CTRL | wxACCEL_SHIFT},
        {12, 'Q', wxACCEL_CTRL},    {13, 'l', wxACCEL_CTRL},
        {14, WXK_F5, wxACCEL_CTRL}, {15, 'X', wxACCEL_ALT},
    };
    const struct
    {
        const char* what;
        int keyCode;
        int modifiers;
        int command;
    } rows[] = {
        {"Ctrl+S", 'S', wxMOD_CONTROL, 10},
        {"Ctrl+Shift+S", 'S', wxMOD_CONTROL | wxMOD_SHIFT, 11},
        {"lower-case key", 's', wxMOD_CONTROL, 10},
        {"lower-case shortcut", 'L', wxMOD_CONTROL, 13},
        {"Ctrl+Q", 'Q', wxMOD_CONTROL, 12},
        {"a key code", WXK_F5, wxMOD_CONTROL, 14},
        {"Alt", 'X', wxMOD_ALT, 15},
        {"an extra modifier", 'Q', wxMOD_CONTROL | wxMOD_ALT, -1},
        {"a missing modifier", 'X', wxMOD_NONE, -1},
        {"Shift alone is typing", 'S', wxMOD_SHIFT, -1},
        {"no item", 'W', wxMOD_CONTROL, -1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(shortcutCommand(menus, row.keyCode, row.modifiers), row.command) << row.what;
    // No menu items at all gives the same -1 as a key without a match.
    EXPECT_EQ(shortcutCommand({}, 'S', wxMOD_CONTROL), -1);
}

TEST(MainFrameSnapRulesTest, GridAndAxesSwitchSnapAndDisplayTogether)
{
    struct Row
    {
        bool snap;
        bool visible;
        bool after; // both keys after one click
    };
    // Either flag being on counts as on, so a click switches both keys on only from off and off.
    // From {true, false} the click leaves both false instead of swapping them.
    const Row rows[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (const Row& row : rows)
    {
        // The axes' snap flag starts as the opposite of the grid's, so a toggle that mixed up the
        // two buttons fails in at least one row.
        ci::ParameterMap settings = settingsWith(row.snap, row.visible, !row.snap, row.visible, true);
        ASSERT_TRUE(toggleSnap(settings, SnapButton::grid));
        EXPECT_EQ(read(settings, "snap", "grid"), row.after) << row.snap << row.visible;
        EXPECT_EQ(read(settings, "grid_and_axis", "grid_visible"), row.after) << row.snap << row.visible;
        // After a click both keys agree, so the state shown by the button is simply their common
        // value.
        EXPECT_EQ(snapState(settings, SnapButton::grid), row.after);
        // The other keys of both groups and the rest of the map are kept.
        EXPECT_EQ(read(settings, "snap", "axes"), !row.snap);
        EXPECT_EQ(read(settings, "grid_and_axis", "axis_visible"), row.visible);
        EXPECT_TRUE(read(settings, "snap", "vertices"));
        EXPECT_TRUE(read(settings, "snap", "lines"));
        // Exact float comparison holds because the same literal was stored and nothing computes
        // with it.
        EXPECT_EQ(ci::fparam("grid_size", *ci::pparam("grid_and_axis", settings)), 0.05f);
        EXPECT_NE(ci::pparam("gui", settings), nullptr);

        // The same row with the roles exchanged: the axes now carry the tested pair and the grid
        // is the bystander. Vertices start false this time, so both of their values are seen to
        // survive.
        settings = settingsWith(!row.snap, row.visible, row.snap, row.visible, false);
        ASSERT_TRUE(toggleSnap(settings, SnapButton::axes));
        EXPECT_EQ(read(settings, "snap", "axes"), row.after);
        EXPECT_EQ(read(settings, "grid_and_axis", "axis_visible"), row.after);
        EXPECT_EQ(read(settings, "snap", "grid"), !row.snap);
        EXPECT_EQ(read(settings, "grid_and_axis", "grid_visible"), row.visible);
        EXPECT_FALSE(read(settings, "snap", "vertices"));
    }
}

TEST(MainFrameSnapRulesTest, VerticesToggleAloneAndMissingEntries)
{
    // Grid and axes are each half on, one through its display key and the other through its snap
    // key.
    ci::ParameterMap settings = settingsWith(false, true, true, false, true);
    ASSERT_TRUE(toggleSnap(settings, SnapButton::vertices));
    EXPECT_FALSE(read(settings, "snap", "vertices"));
    EXPECT_EQ(snapState(settings, SnapButton::vertices), false);
    ASSERT_TRUE(toggleSnap(settings, SnapButton::vertices));
    EXPECT_TRUE(read(settings, "snap", "vertices"));
    EXPECT_FALSE(read(settings, "snap", "grid"));
    EXPECT_TRUE(read(settings, "grid_and_axis", "grid_visible"));
    // One key of the pair is enough to report the button as on, whichever of the two it is.
    EXPECT_EQ(snapState(settings, SnapButton::grid), true);
    EXPECT_EQ(snapState(settings, SnapButton::axes), true);

    // Missing keys read as false: one click switches both on.
    ci::ParameterMap sparse;
    // Both groups exist but are empty, which is different from a missing group: the toggle creates
    // the keys and succeeds.
    ci::set_param("snap", sparse, ci::ParameterMap());
    ci::set_param("grid_and_axis", sparse, ci::ParameterMap());
    EXPECT_EQ(snapState(sparse, SnapButton::grid), false);
    ASSERT_TRUE(toggleSnap(sparse, SnapButton::grid));
    EXPECT_TRUE(read(sparse, "snap", "grid"));
    EXPECT_TRUE(read(sparse, "grid_and_axis", "grid_visible"));

    // A missing group changes nothing.
    for (const char* missing : {"snap", "grid_and_axis"})
    {
        // All flags start false, so a click would write true; a half-done toggle would therefore
        // show up as a true key in the group that is left.
        ci::ParameterMap without = settingsWith(false, false, false, false, false);
        without.erase(missing);
        const ci::ParameterMap before = without;
        EXPECT_FALSE(toggleSnap(without, SnapButton::grid)) << missing;
        EXPECT_FALSE(toggleSnap(without, SnapButton::axes)) << missing;
        EXPECT_FALSE(snapState(without, SnapButton::grid)) << missing;
        // The size stays the same only if the failed calls did not add the missing group.
        EXPECT_EQ(without.size(), before.size());
        // Looks up the group that was not erased, to check its content.
        const ci::ParameterMap* kept = ci::pparam(std::string(missing) == "snap" ? "grid_and_axis" : "snap", without);
        ASSERT_NE(kept, nullptr);
        // Two of these keys belong to the other group. As a missing key reads as false, one list
        // serves whichever group was kept.
        for (const char* key : {"grid", "axes", "grid_visible", "axis_visible"})
            EXPECT_FALSE(ci::bparam(key, *kept)) << missing << " " << key;
    }
    ci::ParameterMap noSnap = settingsWith(false, false, false, false, false);
    noSnap.erase("snap");
    EXPECT_FALSE(toggleSnap(noSnap, SnapButton::vertices));
    EXPECT_FALSE(snapState(noSnap, SnapButton::vertices));
    // Vertices needs only its own group.
    ci::ParameterMap noDisplay = settingsWith(false, false, false, false, false);
    // The reverse of the grid and axes case above: vertices have no display flag, so the toggle
    // succeeds without that group.
    noDisplay.erase("grid_and_axis");
    EXPECT_TRUE(toggleSnap(noDisplay, SnapButton::vertices));
    EXPECT_TRUE(read(noDisplay, "snap", "vertices"));
}

} // namespace
