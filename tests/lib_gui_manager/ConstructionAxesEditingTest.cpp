// Construction axes edited through the construction-line editor: adding,
// removing at a click, moving and shifting, removing all, each as one undo
// step; indices kept dense and consistent with the maps; selected axes that
// an undo made stale; an editor without axes; and the edited axes saved with
// the validator graph and read back.

#include "LinesEditorSupport.h"

#include "../lib_core/ValidatorGraphTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace lines_editor_test
{

using AxisMap = Axes::AxisMap;

// The editor holds the same axes object as the fixture, so a case can edit through the editor or
// directly on the axes and see the result from both sides.
struct AxesFixture
{
    // Has to stay declared before editor: members are initialised in declaration order, and the
    // editor's initialiser reads this pointer.
    boost::shared_ptr<Axes> axes = boost::make_shared<Axes>();
    boost::shared_ptr<ProbeEditor> editor = makeEditor(squares(1), axes);

    std::size_t steps() const { return editor->getUndoStack().getStack().size(); }
    void addH(std::initializer_list<double> ys)
    {
        // Each axis is its own undo step, so after addH({1.0, 2.0}) one undo takes back only 2.0.
        // Indices follow the order of the list, not the size of the coordinates.
        for (double y : ys)
            editor->addHorizontalConstructionAxis(y);
    }
};

// The name goes into the failure trace. The function does its own checks on a fixture that no
// other case has touched.
struct AxesCase
{
    const char* name;
    std::function<void(AxesFixture&)> run;
};

TEST(ConstructionAxesEditingTest, EditsKeepIndicesDenseAndEachChangeIsOneUndoStep)
{
    const std::vector<AxesCase> cases = {
        {"two axes at one coordinate go together; the one above is renumbered",
         [](AxesFixture& f)
         {
             f.addH({0.5, 0.5, 0.7});
             // The map leads from a coordinate to the indices that h_axis_vec has at it, so two
             // axes at 0.5 share one key.
             EXPECT_EQ(f.axes->h_axis_map, (AxisMap{{0.5, {0, 1}}, {0.7, {2}}}));
             // The window 0.4 to 0.6 takes the key 0.5 with both its indices. The axis at 0.7
             // drops from index 2 to 0, and its map entry has to follow.
             EXPECT_TRUE(f.axes->removeAxis(Axes::Horizontal, 0.5, 0.1));
             EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{0.7}));
             EXPECT_EQ(f.axes->h_axis_map, (AxisMap{{0.7, {0}}}));
         }},
        {"only the lowest coordinate in the window goes",
         [](AxesFixture& f)
         {
             f.addH({1.0, 1.3, 1.05});
             // The window 0.94 to 1.14 holds both 1.0 and 1.05. The lower one goes although 1.05
             // is nearer to the click. With index 0 gone, 1.3 moves from 1 to 0 and 1.05 from 2 to
             // 1.
             EXPECT_TRUE(f.axes->removeAxis(Axes::Horizontal, 1.04, 0.1));
             EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{1.3, 1.05}));
             EXPECT_EQ(f.axes->h_axis_map, (AxisMap{{1.05, {1}}, {1.3, {0}}}));
         }},
        {"the window is half-open: a click records nothing",
         [](AxesFixture& f)
         {
             f.addH({1.5});
             f.editor->clearUndoStack();
             // The window is [1.0, 1.5), which leaves out the axis at its upper end. 1.25 and 0.25
             // are exact in binary, so the sum is exactly 1.5 and rounding cannot decide the
             // result.
             EXPECT_FALSE(f.editor->removeConstructionAxesAt(Vec(100, 1.25), 0.25));
             EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{1.5}));
             EXPECT_EQ(f.steps(), 0u);
         }},
        {"a move onto another axis shares its key; moving away frees only its own index",
         [](AxesFixture& f)
         {
             f.addH({1.0, 2.0, 3.0});
             // Index 2 leaves 3.0, whose key disappears as it has no index left, and joins index 0
             // under 1.0.
             EXPECT_TRUE(f.axes->updateAxis(Axes::Horizontal, 2, 1.0));
             EXPECT_EQ(f.axes->h_axis_map, (AxisMap{{1.0, {0, 2}}, {2.0, {1}}}));
             // Only index 0 may leave the key 1.0. Dropping the whole key here would lose index 2,
             // which is still at that coordinate.
             EXPECT_TRUE(f.axes->updateAxis(Axes::Horizontal, 0, 4.0));
             EXPECT_EQ(f.axes->h_axis_map, (AxisMap{{1.0, {2}}, {2.0, {1}}, {4.0, {0}}}));
             // A move changes the value in its slot and never the order, so the other axes keep
             // their indices.
             EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{4.0, 2.0, 1.0}));
         }},
        {"a click at a crossing removes both axes in one step; undo restores their indices",
         [](AxesFixture& f)
         {
             // The two axes at 2.0 have indices 0 and 2 with 5.0 between them, so an undo that
             // merely appended the removed axes would give a different order.
             f.addH({2.0, 5.0, 2.0});
             f.editor->addVerticalConstructionAxis(3.0);
             f.editor->addVerticalConstructionAxis(7.0);
             const Axes before = *f.axes;
             f.editor->startOperation(Editor::OperationRemoveAxis);
             // Read after startOperation, so that the difference below belongs to the removal
             // alone.
             const std::size_t steps = f.steps();
             // Horizontal axes are matched by y and vertical ones by x: y from 1.85 to 2.05 takes
             // both axes at 2.0, x from 2.95 to 3.15 takes the one at 3.0.
             EXPECT_TRUE(f.editor->removeConstructionAxesAt(Vec(3.05, 1.95), 0.1));
             EXPECT_EQ(f.steps(), steps + 1);
             EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{5.0}));
             EXPECT_EQ(f.axes->v_axis_vec, (std::vector<double>{7.0}));
             f.editor->undo();
             EXPECT_EQ(f.axes->h_axis_vec, before.h_axis_vec);
             EXPECT_EQ(f.axes->h_axis_map, before.h_axis_map);
             EXPECT_EQ(f.axes->v_axis_vec, before.v_axis_vec);
             EXPECT_EQ(f.axes->v_axis_map, before.v_axis_map);
             f.editor->redo();
             EXPECT_EQ(f.axes->v_axis_map, (AxisMap{{7.0, {0}}}));
         }},
        {"removing all axes of an empty object is still one step",
         [](AxesFixture& f)
         {
             // There is nothing to remove, yet the call records a step and sets the dirty flag.
             // The undo below uses up that only step.
             f.editor->removeAllConstructionAxes();
             EXPECT_EQ(f.steps(), 1u);
             EXPECT_TRUE(f.axes->isDirty());
             f.editor->undo();
             EXPECT_FALSE(f.editor->canUndo());
         }},
        {"removing all axes and undoing it",
         [](AxesFixture& f)
         {
             f.addH({1.0, 2.0});
             f.editor->addVerticalConstructionAxis(3.0);
             f.editor->removeAllConstructionAxes();
             EXPECT_FALSE(f.editor->canModifyConstructionAxes());
             f.editor->undo();
             EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{1.0, 2.0}));
             EXPECT_EQ(f.axes->v_axis_vec, (std::vector<double>{3.0}));
         }},
        {"moving picked axes is one step; shifting by a typed distance too",
         [](AxesFixture& f)
         {
             f.addH({1.0, 2.0});
             f.editor->addVerticalConstructionAxis(3.0);
             // Picks the vertical axis 0 (x from 2.92 to 3.12) and the horizontal axis 1 (y from
             // 1.91 to 2.11). The move below works on this selection.
             EXPECT_TRUE(f.editor->startOperationMoveAxes(Vec3(3.02, 2.01, 0), 0.1));
             f.editor->startOperation(Editor::OperationMoveAxes);
             const std::size_t steps = f.steps();
             // The point is the new place, not a distance: the vertical axis takes its x, 6.0, and
             // the horizontal one its y, 8.0.
             EXPECT_TRUE(f.editor->moveSelectedConstructionAxes(Vec(6.0, 8.0)));
             EXPECT_EQ(f.steps(), steps + 1);
             EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{1.0, 8.0}));
             EXPECT_EQ(f.axes->v_axis_vec, (std::vector<double>{6.0}));
             EXPECT_EQ(f.editor->getCurrentOperationStep(), 0);
             // Here the number is a distance: 1.0 - 0.5 gives 0.5.
             f.editor->shiftHorizontalConstructionAxis(0, -0.5);
             EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{0.5, 8.0}));
             EXPECT_EQ(f.editor->getSelectedHAxis(), -1);
             EXPECT_EQ(f.steps(), steps + 2);
             f.editor->shiftVerticalConstructionAxis(0, 1.0);
             EXPECT_EQ(f.axes->v_axis_vec, (std::vector<double>{7.0}));
             // The three undos take back the vertical shift, the horizontal shift and the move of
             // both axes, in that order.
             f.editor->undo();
             f.editor->undo();
             f.editor->undo();
             EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{1.0, 2.0}));
             EXPECT_EQ(f.axes->v_axis_vec, (std::vector<double>{3.0}));
         }},
        {"the hit test takes the first axis of the lowest coordinate in the window",
         [](AxesFixture& f)
         {
             f.addH({1.05, 1.0, 1.0});
             // The window 0.94 to 1.14 holds 1.05 (index 0) and 1.0 (indices 1 and 2). The lowest
             // coordinate wins first, then its lowest index, which gives 1.
             EXPECT_TRUE(f.editor->startOperationMoveAxes(Vec3(50, 1.04, 0), 0.1));
             EXPECT_EQ(f.editor->getSelectedHAxis(), 1);
             EXPECT_EQ(f.editor->getSelectedVAxis(), -1);
             EXPECT_FALSE(f.editor->startOperationMoveAxes(Vec3(50, 0.8, 0), 0.2)) << "[0.6, 1.0) misses";
             // A miss also clears the earlier selection, so a later move cannot act on an axis
             // picked before.
             EXPECT_EQ(f.editor->getSelectedHAxis(), -1);
         }},
        {"the dirty flag after undo says the axes differ from what was saved",
         [](AxesFixture& f)
         {
             f.axes->setDirty(false); // as loaded
             f.editor->addHorizontalConstructionAxis(1.0);
             EXPECT_TRUE(f.axes->isDirty());
             f.axes->setDirty(false); // the project was saved with the axis
             // The state before the add was clean when it was current, but the save came after it.
             // Undo therefore has to set the flag and not bring back the old value.
             f.editor->undo();
             EXPECT_TRUE(f.axes->h_axis_vec.empty());
             EXPECT_TRUE(f.axes->isDirty());
             f.axes->setDirty(false); // saved without it
             f.editor->redo();
             EXPECT_TRUE(f.axes->isDirty());
         }},
        {"after an undo a selected axis that no longer exists is dropped",
         [](AxesFixture& f)
         {
             f.addH({1.0, 2.0});
             // Adding an axis selects it. The undo below removes index 1, so keeping the selection
             // would leave an index past the end of the list.
             EXPECT_EQ(f.editor->getSelectedHAxis(), 1);
             f.editor->undo();
             EXPECT_EQ(f.editor->getSelectedHAxis(), -1);
             f.editor->addVerticalConstructionAxis(4.0);
             EXPECT_EQ(f.editor->getSelectedVAxis(), 0);
             f.editor->removeAllConstructionAxes();
             EXPECT_EQ(f.editor->getSelectedVAxis(), -1);
         }},
        {"a pending move whose axes an undo removed ends without a record",
         [](AxesFixture& f)
         {
             f.addH({1.0, 2.0});
             EXPECT_TRUE(f.editor->startOperationMoveAxes(Vec3(0, 2.0, 0), 0.1));
             f.editor->startOperation(Editor::OperationMoveAxes);
             // Puts the tool in the middle of a move, with a step and positions of its own, so
             // that the checks at the end can see them being reset.
             f.editor->setToolState(1, {Vec(0, 2)}, {Vec(0, 2), Vec(1, 2)});
             f.editor->undo(); // the axis at 2.0 goes
             const std::size_t steps = f.steps();
             EXPECT_FALSE(f.editor->moveSelectedConstructionAxes(Vec(0, 5.0)));
             EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{1.0}));
             EXPECT_EQ(f.steps(), steps);
             EXPECT_TRUE(f.editor->canRedo()) << "no record was pushed over the redoable step";
             EXPECT_EQ(f.editor->getCurrentOperationStep(), 0);
             EXPECT_TRUE(f.editor->getOperationPositions().empty());
         }},
        {"indices that name no axis change nothing",
         [](AxesFixture& f)
         {
             f.addH({1.0});
             f.editor->clearUndoStack();
             // With one horizontal axis, 1 is the first index past the end. The vertical list is
             // empty, so there even 0 names no axis.
             EXPECT_FALSE(f.axes->updateAxis(Axes::Horizontal, 1, 5.0));
             EXPECT_FALSE(f.axes->updateAxis(Axes::Vertical, 0, 5.0));
             EXPECT_FALSE(f.axes->updateAxis(Axes::Horizontal, -1, 5.0));
             f.editor->shiftHorizontalConstructionAxis(3, 1.0);
             f.editor->shiftVerticalConstructionAxis(-1, 1.0);
             EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{1.0}));
             EXPECT_EQ(f.steps(), 0u);
         }},
        {"coordinates that are not finite are refused",
         [](AxesFixture& f)
         {
             const double nan = std::numeric_limits<double>::quiet_NaN();
             const double inf = std::numeric_limits<double>::infinity();
             // NaN compares false with every number, so as a key it would break the ordering that
             // a sorted map relies on.
             f.editor->addHorizontalConstructionAxis(nan);
             f.editor->addVerticalConstructionAxis(inf);
             EXPECT_FALSE(f.editor->canModifyConstructionAxes());
             EXPECT_EQ(f.steps(), 0u);
             f.addH({1.0});
             // The distance is added to a finite 1.0, but the sum is infinite, so the shift is
             // refused as well and the only step is still the one from addH.
             f.editor->shiftHorizontalConstructionAxis(0, inf);
             EXPECT_FALSE(f.axes->removeAxis(Axes::Horizontal, nan, 0.1));
             EXPECT_FALSE(f.axes->removeAxis(Axes::Horizontal, 1.0, nan));
             EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{1.0}));
             EXPECT_EQ(f.steps(), 1u);
         }},
        {"a change inside a batch is made but in no step",
         [](AxesFixture& f)
         {
             f.editor->beginBatchUndo();
             f.addH({1.0});
             f.editor->endBatchUndo();
             // The undo finds no step for the add, so the axis stays.
             f.editor->undo();
             EXPECT_EQ(f.axes->h_axis_vec, (std::vector<double>{1.0}));
         }},
    };
    for (const AxesCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so undo steps, selection and dirty flag do not carry over.
        AxesFixture fixture;
        c.run(fixture);
        // Checked after every case, so a new case gets the comparison of lists and maps without
        // asking for it.
        EXPECT_TRUE(fixture.axes->isConsistent());
    }
}

TEST(ConstructionAxesEditingTest, AnEditorWithoutAxesShowsNoneAndRecordsNothing)
{
    // With a null axes pointer every call has to return quietly: edits do nothing, queries give
    // false, an empty list or -1.
    const auto editor = makeEditor(squares(1), boost::shared_ptr<Axes>());
    editor->addHorizontalConstructionAxis(1.0);
    editor->addVerticalConstructionAxis(2.0);
    editor->shiftHorizontalConstructionAxis(0, 1.0);
    editor->shiftVerticalConstructionAxis(0, 1.0);
    editor->removeAllConstructionAxes();
    EXPECT_FALSE(editor->removeConstructionAxesAt(Vec(2.0, 1.0), 0.1));
    EXPECT_FALSE(editor->startOperationMoveAxes(Vec3(2.0, 1.0, 0), 0.1));
    EXPECT_FALSE(editor->moveSelectedConstructionAxes(Vec(2.0, 1.0)));
    EXPECT_TRUE(editor->getHorizontalConstructionAxes().empty());
    EXPECT_TRUE(editor->getVerticalConstructionAxes().empty());
    EXPECT_FALSE(editor->canModifyConstructionAxes());
    EXPECT_EQ(editor->getSelectedHAxis(), -1);
    EXPECT_EQ(editor->getSelectedVAxis(), -1);
    EXPECT_FALSE(editor->canUndo());
}

class ConstructionAxesSavedTest : public ::testing::Test
{
protected:
    // GoogleTest runs this once, before the first test of the suite, so the serializer is ready
    // before anything is saved or loaded.
    static void SetUpTestSuite() { validator_graph_test::initValueSerializer(); }
};

TEST_F(ConstructionAxesSavedTest, AxesEditedInTheEditorAreSavedAndReadBackEqual)
{
    const validator_graph_test::Project project;
    const auto source = project.graph();
    const auto axes = source->getConstructionAxes(0);
    ASSERT_TRUE(axes);
    // The editor works on the graph's own axes object, not on a copy, which is why its edits make
    // the graph dirty and end up in the saved bytes.
    const auto editor = makeEditor(squares(1), axes);
    editor->addHorizontalConstructionAxis(0.5);
    editor->addHorizontalConstructionAxis(0.5);
    editor->addHorizontalConstructionAxis(0.7);
    editor->addVerticalConstructionAxis(-1.0);
    editor->addVerticalConstructionAxis(2.0);
    // The window is only 0.01 to each side: it picks the vertical axis 1 at 2.0 and the horizontal
    // axis 2 at 0.7.
    ASSERT_TRUE(editor->startOperationMoveAxes(Vec3(2.0, 0.7, 0), 0.01));
    editor->startOperation(Editor::OperationMoveAxes);
    editor->moveSelectedConstructionAxes(Vec(-1.0, 0.5)); // both onto existing keys
    // After the move all three horizontal axes are at 0.5, inside 0.35 to 0.55, so all go. No
    // vertical axis is near x = 40, so both stay at -1.0.
    editor->removeConstructionAxesAt(Vec(40.0, 0.45), 0.1);
    editor->addHorizontalConstructionAxis(3.0);
    editor->undo();
    EXPECT_TRUE(source->isDirty());
    // A copy by value, taken before saving, to compare the loaded axes with.
    const Axes edited = *axes;
    ASSERT_TRUE(edited.isConsistent());
    ASSERT_TRUE(edited.h_axis_vec.empty());
    ASSERT_EQ(edited.v_axis_map, (AxisMap{{-1.0, {0, 1}}}));

    const std::string bytes = validator_graph_test::saveGraph(*source);
    EXPECT_FALSE(axes->isDirty());
    // A second project, so that the axes compared below come from the bytes and not from the
    // edited object.
    validator_graph_test::Project readerProject;
    const auto reader = readerProject.graph();
    validator_graph_test::loadGraph(bytes, *reader);
    const auto loaded = reader->getConstructionAxes(0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->h_axis_vec, edited.h_axis_vec);
    EXPECT_EQ(loaded->v_axis_vec, edited.v_axis_vec);
    // The maps are compared as well as the lists: both have to agree after loading, including the
    // two indices that share the key -1.0.
    EXPECT_EQ(loaded->h_axis_map, edited.h_axis_map);
    EXPECT_EQ(loaded->v_axis_map, edited.v_axis_map);
    EXPECT_FALSE(loaded->isDirty());
}

} // namespace lines_editor_test
