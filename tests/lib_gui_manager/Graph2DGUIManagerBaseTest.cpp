// The shared state of every editor: axis constraints in 2D and 3D, the
// length text, the graph-change notifiers and the press timing.

#include "NullEditor.h"

#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace gui_manager_test
{

using Base = ci::geometry::Graph2DGUIManagerBase<double>;
using V2 = Base::vec2_t;
using V3 = Base::vec3_t;

// Feeds displacements, lengths, callbacks and clock steps to a bare editor and compares what comes
// back. In the axis tables a displacement is changed in place by applyAxisMode, and the returned
// flag tells whether the mode constrains at all. The 2D rows run through both the member and the
// static form, which must agree. For the notifiers and the press timing the order of calls
// matters: what was registered, suspended or pressed beforehand decides the result.
struct Axis2DCase
{
    const char* name;
    // A plain number, so that a row can also hold 7, a mode unknown to the editor.
    int mode;
    V2 in;
    V2 out;
    // The return value, which is not the same as a changed vector: a zero displacement in mode 4
    // comes out as it went in, yet the mode applies.
    bool applies;
};

TEST(Graph2DGUIManagerBaseTest, AxisModeIn2D)
{
    // In mode 4, (1.0, 0.81) has y/x 0.19 below 1 and becomes diagonal, while 0.79 is 0.21 below
    // and x wins. (1.0, 1.24) misses by y/x, but x/y is about 0.806 and lets it in; at 1.26 it is
    // about 0.794, so y wins.
    const Axis2DCase cases[] = {
        {"x only", 1, V2(3, 4), V2(3, 0), true},
        {"y only", 2, V2(3, 4), V2(0, 4), true},
        {"free", 0, V2(3, 4), V2(3, 4), false},
        {"z has no meaning in 2D", 3, V2(3, 4), V2(3, 4), false},
        {"unknown mode", 7, V2(3, 4), V2(3, 4), false},
        // The diagonal window: either ratio of the components within 0.2 of 1.
        {"near diagonal", 4, V2(1.0, 0.9), V2(1.0, 1.0), true},
        {"near diagonal downwards", 4, V2(1.0, -0.9), V2(1.0, -1.0), true},
        {"inside the window by y/x", 4, V2(1.0, 0.81), V2(1.0, 1.0), true},
        {"outside the window", 4, V2(1.0, 0.79), V2(1.0, 0.0), true},
        {"inside the window by x/y only", 4, V2(1.0, 1.24), V2(1.0, 1.0), true},
        {"outside both ratios", 4, V2(1.0, 1.26), V2(0.0, 1.26), true},
        {"x dominant", 4, V2(1.0, 0.5), V2(1.0, 0.0), true},
        {"y dominant, leftwards", 4, V2(-0.5, 2.0), V2(0.0, 2.0), true},
        // Components at or below 2^-52 never make a diagonal.
        {"zero x", 4, V2(0.0, 0.3), V2(0.0, 0.3), true},
        {"both below the guard", 4, V2(2e-16, 2e-16), V2(0.0, 2e-16), true},
        {"both above the guard", 4, V2(3e-16, -3e-16), V2(3e-16, -3e-16), true},
        {"zero displacement", 4, V2(0.0, 0.0), V2(0.0, 0.0), true},
        // Exact diagonals keep x and take its magnitude with the sign of y.
        {"exact diagonal", 4, V2(2.0, 2.0), V2(2.0, 2.0), true},
        {"exact diagonal, second quadrant", 4, V2(-2.0, 2.0), V2(-2.0, 2.0), true},
        {"exact diagonal, fourth quadrant", 4, V2(2.0, -2.0), V2(2.0, -2.0), true},
    };
    NullEditor editor;
    for (const Axis2DCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        editor.setAxisMode(static_cast<Base::AxisMode>(c.mode));
        V2 member = c.in;
        EXPECT_EQ(editor.applyAxisMode(member), c.applies);
        EXPECT_EQ(member, c.out);
        // A second copy of the input, because the member call has already changed the first in
        // place.
        V2 classWide = c.in;
        EXPECT_EQ(Base::applyAxisMode(static_cast<Base::AxisMode>(c.mode), classWide), c.applies);
        EXPECT_EQ(classWide, c.out);
    }
}

struct Axis3DCase
{
    const char* name;
    int mode;
    V3 in;
    V3 out;
    bool applies;
};

TEST(Graph2DGUIManagerBaseTest, AxisModeIn3D)
{
    // There is no diagonal in 3D: mode 4 keeps the component of largest magnitude and clears the
    // other two. A tie goes to the earlier one, so (1, 1, 0.5) keeps x and (1, 2, 2) keeps y. In
    // 2D, equal components below the guard keep y instead.
    const Axis3DCase cases[] = {
        {"x only", 1, V3(1, 2, 3), V3(1, 0, 0), true},
        {"y only", 2, V3(1, 2, 3), V3(0, 2, 0), true},
        {"z only", 3, V3(1, 2, 3), V3(0, 0, 3), true},
        {"free", 0, V3(1, 2, 3), V3(1, 2, 3), false},
        {"tie of x and y keeps x", 4, V3(1, 1, 0.5), V3(1, 0, 0), true},
        {"y dominant", 4, V3(1, -2, 0.5), V3(0, -2, 0), true},
        {"z ties the largest: not dominant", 4, V3(1, 2, 2), V3(0, 2, 0), true},
        {"z dominant", 4, V3(1, 2, -3), V3(0, 0, -3), true},
        {"x dominant", 4, V3(-3, 1, 2), V3(-3, 0, 0), true},
    };
    NullEditor editor;
    for (const Axis3DCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        editor.setAxisMode(static_cast<Base::AxisMode>(c.mode));
        V3 v = c.in;
        EXPECT_EQ(editor.applyAxisMode(v), c.applies);
        EXPECT_EQ(v.x, c.out.x);
        EXPECT_EQ(v.y, c.out.y);
        EXPECT_EQ(v.z, c.out.z);
    }
}

TEST(Graph2DGUIManagerBaseTest, ClearResetsTheSelectionModeAndOverlayButNotTheAxisMode)
{
    NullEditor editor;
    // These values differ from what clear leaves, so a field it skipped would show.
    editor.setSelectionMode(Base::SelectionRemove);
    editor.setAxisMode(Base::AxisDominant);
    editor.setOverlay(L"10.00 mm", L"Pick the second point");
    editor.clear();
    EXPECT_EQ(editor.getSelectionMode(), Base::SelectionReplace);
    EXPECT_EQ(editor.getAxisMode(), Base::AxisDominant);
    EXPECT_TRUE(editor.getOperationGUILabels().empty());
    EXPECT_TRUE(editor.getOperationGUIStatusText().empty());
}

// 1 in. is 25.4 mm exactly, so 12.3456 m is 486.047... in.
TEST(Graph2DGUIManagerBaseTest, FormatLengthConvertsWithTheUnitsManagerOfTheEditor)
{
    struct Case
    {
        const char* unitSet; // null: no units manager
        double value;
        const wchar_t* text;
    };
    // Without a units manager the number is only rounded and given the mm suffix, so 12.3456
    // becomes 12.35. With SI it is read as metres: 12.3456 times 1000 is 12345.60 mm.
    const Case cases[] = {
        {nullptr, 12.3456, L"12.35 mm"}, {nullptr, 0.0, L"0.00 mm"},   {"SI", 12.3456, L"12345.60 mm"},
        {"US", 12.3456, L"486.05 in."},  {"US2", 0.0254, L"1.00 in."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.unitSet != nullptr ? c.unitSet : "none");
        boost::shared_ptr<ci::UnitsManager> units;
        if (c.unitSet != nullptr)
        {
            units = boost::make_shared<ci::UnitsManager>();
            // Widens the name character by character, which is enough for the plain ASCII names in
            // the table.
            units->setCurrentUnitsSet(
                std::wstring(c.unitSet, c.unitSet + std::char_traits<char>::length(c.unitSet)));
        }
        NullEditor editor(units);
        // Starts with text in it, because formatLength must replace the content and not append to
        // it.
        std::wstring text = L"previous text";
        editor.formatLength(c.value, text);
        EXPECT_EQ(text, c.text);
    }
}

TEST(Graph2DGUIManagerBaseTest, NotifiersRunInOrderAndNotWhileSuspended)
{
    NullEditor editor;
    std::vector<int> calls;
    editor.addGraphChangeNotifier([&calls] { calls.push_back(1); });
    editor.addGraphChangeNotifier(Base::notifier_t()); // ignored, never called
    editor.addGraphChangeNotifier([&calls] { calls.push_back(2); });

    editor.invalidateGraph();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    editor.suspendGraphInvalidation(true);
    editor.invalidateGraph();
    editor.invalidateGraph();
    editor.suspendGraphInvalidation(false);
    EXPECT_EQ(calls.size(), 2u); // nothing sent for the suspended edits, not even afterwards
    editor.invalidateGraph();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2}));

    editor.clearGraphChangeNotifiers();
    editor.invalidateGraph();
    EXPECT_EQ(calls.size(), 4u);
}

TEST(Graph2DGUIManagerBaseTest, ANotifierMayRebindTheNotifiersWhileTheyRun)
{
    NullEditor editor;
    std::vector<int> calls;
    editor.addGraphChangeNotifier(
        [&]
        {
            calls.push_back(1);
            // Empties the list this very notifier is called from. The running round must therefore
            // not depend on that list, or the closure would be destroyed while it runs and the
            // second notifier would be skipped.
            editor.clearGraphChangeNotifiers();
            editor.addGraphChangeNotifier([&calls] { calls.push_back(3); });
        });
    editor.addGraphChangeNotifier([&calls] { calls.push_back(2); });
    editor.invalidateGraph();
    EXPECT_EQ(calls, (std::vector<int>{1, 2})); // those registered when the change happened
    calls.clear();
    editor.invalidateGraph();
    EXPECT_EQ(calls, (std::vector<int>{3}));
}

TEST(Graph2DGUIManagerBaseTest, AReleaseCompletesADragOnlyAfterTheClickDelay)
{
    using std::chrono::milliseconds;
    NullEditor editor;
    auto clock = boost::make_shared<ci::geometry::ManualEditorClock>();
    editor.setClock(clock);
    EXPECT_FALSE(editor.clickDelayElapsed()); // no press handled yet
    // Without a press there is nothing to measure from, so no amount of time makes the delay count
    // as elapsed.
    clock->advance(milliseconds(5000));
    EXPECT_FALSE(editor.clickDelayElapsed());

    editor.markPress();
    // Stops one step short of the limit; the next millisecond makes exactly 200, which already
    // counts as elapsed.
    clock->advance(milliseconds(199));
    EXPECT_FALSE(editor.clickDelayElapsed());
    clock->advance(milliseconds(1));
    EXPECT_TRUE(editor.clickDelayElapsed());

    editor.markPress(); // the next press starts the count again
    EXPECT_FALSE(editor.clickDelayElapsed());

    // A null clock puts the editor back on the steady clock. Its reading is checked by enclosing
    // it between two readings taken here.
    editor.setClock(boost::shared_ptr<const ci::geometry::EditorClock>());
    const auto before = std::chrono::steady_clock::now();
    const auto read = editor.getClock().now();
    EXPECT_LE(before, read);
    EXPECT_LE(read, std::chrono::steady_clock::now());
}

} // namespace gui_manager_test
