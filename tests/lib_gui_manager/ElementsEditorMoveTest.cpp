// The section-element editor dragging handles with undo, its modes, the snap
// reference and the axis constraint of its tools.

#include "ElementsEditorSection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace elements_editor_test
{

namespace
{

// The element of the move tests: (0, 0) to (4, 0), width 2, both lengths
// (the second one shown 0.5 to the left).
SectionPtr addMoveElement(ElementsSection& s, const Options& extra = Options())
{
    // Entries of extra replace defaults of the same name, so a test can add an option or override
    // one of these two.
    Options options = {{"double_length", true}, {"double_length_d", 0.5}};
    for (const auto& entry : extra)
        options[entry.first] = entry.second;
    // The second length is stored on the axis from (1, 0) to (3, 0); its ends are therefore
    // grabbed at (1, 0.5) and (3, 0.5).
    return s.editor->addSectionElement(Vec(0, 0), Vec(4, 0), 0, 2, 0, options, Vec(1, 0), Vec(3, 0));
}

// What the element would look like after the drag, made with the element's
// own handle operations on a copy.
Section dragged(const Section& e, int handle, int index, const Vec& delta)
{
    Section copy(e);
    switch (handle)
    {
    case 0:
    {
        // Both ends are read before either is set, so each one is moved from its original place.
        // Only the first length is set here; TheCentreHandleTranslates checks with plain numbers
        // that the second one follows.
        const Vec v1 = copy.getV1(0), v2 = copy.getV2(0);
        copy.setV1(v1 + delta, 0);
        copy.setV2(v2 + delta, 0);
        break;
    }
    case 1:
        // Only the end points take the index, because each length has its own pair of them.
        copy.shiftV1(delta, index);
        break;
    case 2:
        copy.shiftV2(delta, index);
        break;
    case 3:
        copy.shiftV3(delta, copy.needsLength());
        break;
    case 4:
        copy.shiftV4(delta, copy.needsLength());
        break;
    case 5:
        copy.shiftLength(delta);
        break;
    case 6:
        copy.shiftWidth(delta);
        break;
    }
    return copy;
}

std::vector<Vec> outline(const Section& e, int index)
{
    // The order is the one the preview uses: both width corners, then the two ends of the length
    // being dragged.
    Vec v3, v4;
    e.getV3(v3);
    e.getV4(v4);
    // Handles that belong to neither length come with index -1 and are outlined with the first
    // length.
    const int i = index < 0 ? 0 : index;
    const Vec v1 = e.getV1(i);
    return {v3, v4, v1, e.getV2(i)};
}

} // namespace

// Grabs every handle in turn from three modes, each time on a fresh editor. The press selects the
// handle and switches to the move tool, a move updates only the preview, and the release changes
// the element with one undo record.
TEST(ElementsEditorMoveTest, DraggingEachHandle)
{
    struct Case
    {
        const char* name;
        Vec grab;
        int handle;
        int index;
    };
    // The positions are those of the element from addMoveElement: centre (2, 0), corners one unit
    // above and below it, and the length and width handles halfway from the centre to V1 and V3.
    const std::vector<Case> cases = {
        {"centre", Vec(2, 0), 0, -1},
        {"V1", Vec(0, 0), 1, 0},
        {"V2", Vec(4, 0), 2, 0},
        {"second V1", Vec(1, 0.5), 1, 1},
        {"second V2", Vec(3, 0.5), 2, 1},
        {"V3", Vec(2, 1), 3, -1},
        {"V4", Vec(2, -1), 4, -1},
        {"length handle", Vec(1, 0), 5, -1},
        {"width handle", Vec(2, 0.5), 6, -1},
    };
    const Vec delta(0.5, 0.75);
    // In the drawing tool too, a press on a handle starts a drag and not a stroke.
    for (int mode : {ElementsGUIManager::OperationCyclic, ElementsGUIManager::OperationNewSectionElement,
                     ElementsGUIManager::OperationMoveSectionElement})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + " from mode " + std::to_string(mode));
            ElementsSection s;
            const SectionPtr e = addMoveElement(s);
            const Section before(*e);
            // Worked out before the drag from a copy, since the element itself is about to change.
            const Section expected = dragged(before, c.handle, c.index, delta);
            s.editor->startOperation(static_cast<Mode>(mode));
            const std::size_t records = s.records();

            ASSERT_EQ(s.player.play(press(0, c.grab.x, c.grab.y)), Answer::handled());
            EXPECT_EQ(s.editor->getSelectedHandle(), c.handle);
            EXPECT_EQ(s.editor->getSelectedHandleIndex(), c.index);
            EXPECT_EQ(s.editor->getElementsOperationMode(), ElementsGUIManager::OperationMoveSectionElement);
            // 13 is the move tool. It is announced also when it was already running, as the last
            // of the three modes shows.
            EXPECT_EQ(s.started, (std::vector<int>{13}));
            EXPECT_EQ(s.editor->getCurrentOperationStep(), 1);

            const Vec to = c.grab + delta;
            EXPECT_EQ(s.player.play(move(100, to.x, to.y)), Answer::handled());
            const std::vector<Vec> preview = s.editor->getOperationGUIPositions();
            const std::vector<Vec> wanted = outline(expected, c.index);
            ASSERT_EQ(preview.size(), wanted.size());
            for (std::size_t i = 0; i < wanted.size(); ++i)
                EXPECT_TRUE(near(preview[i], wanted[i], 1e-12)) << "outline point " << i;
            // The element must stay untouched until the release, because only then is the change
            // recorded for undo.
            EXPECT_TRUE(Shape(*e) == Shape(before)) << "the preview leaves the element alone";

            EXPECT_EQ(s.player.play(release(300, to.x, to.y)), Answer::handled());
            EXPECT_EQ(Shape(*e), Shape(expected));
            EXPECT_EQ(s.records(), records + 1);
            EXPECT_EQ(s.lastRecord()->getOperationType(), Kind::OperationUpdateForward);
            EXPECT_EQ(s.modified, (std::vector<SectionPtr>{e}));
            EXPECT_EQ(s.editor->getCurrentOperationStep(), 0);
            // After the drag the editor stays in the move tool, whichever mode it came from, with
            // no handle held.
            EXPECT_EQ(s.editor->getElementsOperationMode(), ElementsGUIManager::OperationMoveSectionElement);
            EXPECT_TRUE(s.editor->getOperationPositions().empty());

            s.editor->undo();
            EXPECT_EQ(Shape(*e), Shape(before));
            s.editor->redo();
            EXPECT_EQ(Shape(*e), Shape(expected));
        }
    }
}

TEST(ElementsEditorMoveTest, TheCentreHandleTranslates)
{
    ElementsSection s;
    const SectionPtr e = addMoveElement(s);
    s.editor->startOperation(ElementsGUIManager::OperationMoveSectionElement);
    // From (2, 0) to (3, -2) is a shift of (1, -2).
    s.player.play({press(0, 2, 0), release(300, 3, -2)});
    // Independent of the handle operations: every point moved by (1, -2).
    EXPECT_TRUE(near(e->m_v1[0], Vec(1, -2)));
    EXPECT_TRUE(near(e->m_v2[0], Vec(5, -2)));
    EXPECT_TRUE(near(e->m_v1[1], Vec(2, -2)));
    EXPECT_TRUE(near(e->m_v2[1], Vec(4, -2)));
    EXPECT_DOUBLE_EQ(e->m_width, 2.0);
}

// A release too soon after the press doesn't end the drag: the handle stays held and a later
// release completes it. With the insulation panel set the change is recorded but the notifier is
// not called.
TEST(ElementsEditorMoveTest, QuickReleaseKeepsTheHandleAndInsulationPanelSkipsTheNotifiers)
{
    ElementsSection s;
    const SectionPtr e = addMoveElement(s);
    s.setInsulationPanel();
    s.editor->startOperation(ElementsGUIManager::OperationMoveSectionElement);
    const Shape before(*e);
    const int notified = s.notified;
    EXPECT_EQ(s.player.play({press(0, 4, 0), release(150, 5, 0)}),
              (std::vector<Answer>{Answer::handled(), Answer::ignored()}));
    EXPECT_EQ(Shape(*e), before);
    EXPECT_EQ(s.editor->getCurrentOperationStep(), 1) << "the handle is still held";
    // 250 after the press is late enough, while 150 was not. No new press is needed, as the handle
    // is still held.
    EXPECT_EQ(s.player.play(release(250, 5, 0)), Answer::handled());
    EXPECT_TRUE(near(e->m_v2[0], Vec(5, 0)));
    // The add and the one completed drag; the early release left no record.
    EXPECT_EQ(s.records(), 2u);
    EXPECT_EQ(s.notified, notified);
    s.editor->undo();
    EXPECT_EQ(Shape(*e), before);
}

// If the held element vanishes from the list, moves and releases are ignored. The step stays at 1
// and the history keeps only the add.
TEST(ElementsEditorMoveTest, AnElementRemovedBehindTheEditorEndsNothing)
{
    ElementsSection s;
    const SectionPtr e = addMoveElement(s);
    s.editor->startOperation(ElementsGUIManager::OperationMoveSectionElement);
    ASSERT_EQ(s.player.play(press(0, 4, 0)), Answer::handled());
    // This returns the live list, so clearing it removes the element without the editor taking
    // part.
    s.editor->getSectionElementsInternal().clear();
    EXPECT_EQ(s.player.play(move(100, 5, 0)), Answer::ignored());
    EXPECT_EQ(s.player.play(release(300, 5, 0)), Answer::ignored());
    EXPECT_EQ(s.editor->getCurrentOperationStep(), 1);
    EXPECT_EQ(s.records(), 1u);
}

// The editor combines two modes: its own element tool, with 10 for none, and the mode of the
// cyclic manager beneath it. The current mode is the element tool if one runs, otherwise the
// cyclic one.
TEST(ElementsEditorMoveTest, ModesTable)
{
    // Each script of startOperation and stopOperations from a fresh editor.
    struct Case
    {
        const char* name;
        std::vector<int> starts; // -1: stopOperations
        int current;
        int elementMode;
        int cyclicMode;
    };
    // Starting either kind ends the other: {9, 12} leaves the cyclic mode at 0, and {13, 6} sets
    // the element mode back to 10.
    const std::vector<Case> cases = {
        {"fresh", {}, 0, 10, 0},
        {"a cyclic tool", {8}, 8, 10, 8},
        {"an element tool", {11}, 11, 11, 0},
        {"an element tool after a cyclic one", {9, 12}, 12, 12, 0},
        {"a cyclic tool ends an element tool", {13, 6}, 6, 10, 6},
        {"stop", {14, -1}, 0, 10, 0},
        {"stop after a cyclic tool", {8, -1}, 0, 10, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ElementsSection s;
        for (int m : c.starts)
        {
            if (m < 0)
                s.editor->stopOperations();
            else
                s.editor->startOperation(static_cast<Mode>(m));
        }
        EXPECT_EQ(s.editor->getCurrentOperationMode(), c.current);
        EXPECT_EQ(s.editor->getElementsOperationMode(), c.elementMode);
        // The qualified call goes past the editor's own override and reads the mode of the cyclic
        // manager itself.
        EXPECT_EQ(s.editor->ci::geometry::ElementsCyclicGUIManager::getCurrentOperationMode(), c.cyclicMode);
        EXPECT_TRUE(s.started.empty()) << "starting a tool tells nobody";
    }

    // Starting the running element tool again keeps its first point.
    ElementsSection s;
    s.editor->startOperation(ElementsGUIManager::OperationNewSectionElement);
    s.player.play(press(0, 0, 0));
    s.editor->startOperation(ElementsGUIManager::OperationNewSectionElement);
    EXPECT_EQ(s.editor->getCurrentOperationStep(), 1);
    // Another one drops it.
    s.editor->startOperation(ElementsGUIManager::OperationMoveSectionElement);
    EXPECT_EQ(s.editor->getCurrentOperationStep(), 0);
    EXPECT_TRUE(s.editor->getOperationPositions().empty());
}

// Clearing drops the stroke in progress and the undo history, but keeps the running tool and the
// settings. The element list is kept too, as the edit at the end needs it.
TEST(ElementsEditorMoveTest, ClearKeepsToolHintCallbacksAndSwitches)
{
    ElementsSection s;
    s.add(Vec(0, 0), Vec(4, 0));
    s.editor->startOperation(ElementsGUIManager::OperationNewSectionElement);
    // Takes a first point away from the element, so that there is a stroke for clear() to drop.
    s.player.play(press(0, 10, 10));
    s.editor->setSelectionHint(0);
    s.editor->enableSectionElementsAutoAdd(false);
    s.editor->clear();
    EXPECT_EQ(s.editor->getElementsOperationMode(), ElementsGUIManager::OperationNewSectionElement);
    EXPECT_EQ(s.editor->getCurrentOperationStep(), 0);
    EXPECT_TRUE(s.editor->getOperationPositions().empty());
    EXPECT_FALSE(s.editor->canUndo());
    EXPECT_EQ(s.editor->getSelectionHint(), 0);
    EXPECT_FALSE(s.editor->sectionElementsAutoAddEnabled());
    EXPECT_TRUE(s.editor->sectionElementsEnabled());
    // The callbacks are still installed: an edit reaches the tab.
    s.editor->startOperation(ElementsGUIManager::OperationModifySectionElement);
    // Nothing lies at (20, 20), so the hint alone leads to element 0. The modify tool accepts such
    // a pick without a handle, unlike the move tool.
    s.player.play(press(1000, 20, 20));
    EXPECT_EQ(s.edits.size(), 1u) << "picked through the hint";
}

// Dragging an end or corner snaps relative to its opposite one, or to the end's own place when the
// angle is fixed. Drawing snaps relative to the first point. The other handles and tools have no
// anchor.
TEST(ElementsEditorMoveTest, SnapReference)
{
    // With nothing to snap onto, an anchored snap holds the pointer on the
    // dominant axis or diagonal from the anchor (the tools read the free axis
    // mode that way), which shows which anchor was used.
    using Base = ci::geometry::Graph2DGUIManagerBase<double>;
    // For V1 the pointer is at (5, 1): seen from V2 (4, 0) the offset is (1, 1), on the diagonal,
    // but seen from V1 itself it is (5, 1), nearest to the x axis. The two anchors thus give
    // different results.
    const auto fromAnchor = [](const Vec& anchor, const Vec& p)
    {
        Vec w = p - anchor;
        Base::applyAxisMode(Base::AxisDominant, w);
        return anchor + w;
    };
    struct Case
    {
        const char* name;
        int mode;
        Vec grab; // a press there first (none when NaN)
        bool fixedAngle;
        bool snaps;
        Vec anchor;
    };
    const double none = std::nan("");
    const std::vector<Case> cases = {
        {"V1 from V2", 13, Vec(0, 0), false, true, Vec(4, 0)},
        {"V2 from V1", 13, Vec(4, 0), false, true, Vec(0, 0)},
        {"V1 from itself with a fixed angle", 13, Vec(0, 0), true, true, Vec(0, 0)},
        {"V2 from itself with a fixed angle", 13, Vec(4, 0), true, true, Vec(4, 0)},
        {"second V1 from second V2", 13, Vec(1, 0.5), false, true, Vec(3, 0.5)},
        {"V3 from V4", 13, Vec(2, 1), false, true, Vec(2, -1)},
        {"V4 from V3", 13, Vec(2, -1), false, true, Vec(2, 1)},
        {"centre: no anchor", 13, Vec(2, 0), false, false, Vec(0, 0)},
        {"width handle: no anchor", 13, Vec(2, 0.5), false, false, Vec(0, 0)},
        {"move tool, nothing held", 13, Vec(none, none), false, false, Vec(0, 0)},
        {"drawing from the first point", 11, Vec(7, 7), false, true, Vec(7, 7)},
        {"drawing before the first point", 11, Vec(none, none), false, false, Vec(0, 0)},
        {"remove tool", 12, Vec(none, none), false, false, Vec(0, 0)},
        {"modify tool", 14, Vec(none, none), false, false, Vec(0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ElementsSection s;
        addMoveElement(s, Options{{"fixed_angle", c.fixedAngle}});
        s.editor->startOperation(static_cast<Mode>(c.mode));
        // NaN marks the cases without a press. It can't be found by comparing, since NaN is
        // unequal even to itself.
        if (!std::isnan(c.grab.x))
        {
            ASSERT_EQ(s.player.play(press(0, c.grab.x, c.grab.y)), Answer::handled());
        }
        // A NaN grab makes this point NaN as well, and the pointer then falls back to (9, 3).
        const Vec p(c.grab.x + 5.0, c.grab.y + 1.0);
        const Vec pointer = std::isnan(p.x) ? Vec(9, 3) : p;
        // Values that no case can produce, so outputs left unwritten can be recognised.
        Vec snapped(-99, -99), marker(-99, -99);
        bool perpendicular = false;
        const bool result = s.editor->computeSnappedPosition(
            pointer, pointer, snapped, marker, kTol, 0.2, false, false, false, false, false, &perpendicular);
        EXPECT_EQ(result, c.snaps);
        if (c.snaps)
        {
            EXPECT_TRUE(near(snapped, fromAnchor(c.anchor, pointer), 1e-12)) << snapped.x << " " << snapped.y;
        }
        // The tools that do not snap leave the outputs as they were.
        if (c.mode == 12 || c.mode == 14 || (c.mode == 13 && std::isnan(c.grab.x)))
        {
            EXPECT_TRUE(near(snapped, Vec(-99, -99)));
            EXPECT_TRUE(near(marker, Vec(-99, -99)));
        }
    }
}

// Drawing and moving follow the dominant axis when the mode is free, and move freely when the
// dominant axis is chosen. Fixed X and Y stay as they are, and the other tools exchange nothing.
TEST(ElementsEditorMoveTest, AxisModesAreExchangedInTheDrawingAndMoveTools)
{
    using Base = ci::geometry::Graph2DGUIManagerBase<double>;
    struct Case
    {
        int mode;
        bool exchanged;
    };
    const std::vector<Case> cases = {{0, false},  {8, false}, {10, false}, {11, true},
                                     {12, false}, {13, true}, {14, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        ElementsSection s;
        s.editor->startOperation(static_cast<Mode>(c.mode));
        for (Base::AxisMode axis : {Base::AxisFree, Base::AxisX, Base::AxisY, Base::AxisDominant})
        {
            Base::AxisMode applied = axis;
            if (c.exchanged && axis == Base::AxisFree)
                applied = Base::AxisDominant;
            else if (c.exchanged && axis == Base::AxisDominant)
                applied = Base::AxisFree;
            s.editor->setAxisMode(axis);
            // (3, 1) lies off both axes and the diagonals, so the free and the dominant mode give
            // different vectors and a missing exchange shows.
            Vec got(3, 1), want(3, 1);
            // Both the returned value and the changed vector have to match those of the static
            // function called with the exchanged mode.
            EXPECT_EQ(s.editor->applyAxisMode(got), Base::applyAxisMode(applied, want)) << axis;
            EXPECT_TRUE(near(got, want)) << axis;
        }
    }
}

} // namespace elements_editor_test
