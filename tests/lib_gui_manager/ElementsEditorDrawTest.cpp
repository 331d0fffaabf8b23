// The section-element editor drawing, picking, removing and editing section
// elements, played as event scripts with the test clock and recording
// callbacks in place of the Elements tab.

#include "ElementsEditorSection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace elements_editor_test
{

// Each script runs on a fresh editor with the new-element tool started. The first press takes a
// point and moves the step to 1; a release completes the stroke only when it comes long enough
// after that press and far enough from it. The step then falls back to 0 while the tool keeps
// running, ready for another stroke.
TEST(ElementsEditorDrawTest, NewElementScripts)
{
    struct Case
    {
        const char* name;
        std::vector<Event> script;
        std::vector<Answer> answers;
        bool accept;
        bool created;
        // 1 while a first point waits for its second, 0 once the stroke has ended, whether an
        // element was added or the tab refused it.
        std::int32_t stepAfter;
    };
    // The waiting time counts from the first press. In the second script the release at 450
    // follows its own press by only 50 and still completes the element, while a release at 199
    // after a lone press at 0 does not. That second press is answered as ignored; the release
    // after it does the work.
    const std::vector<Case> cases = {
        {"a quick click takes the first point only",
         {press(0, 0, 0), release(100, 0, 0)},
         {Answer::handled(), Answer::ignored()},
         true,
         false,
         1},
        {"a later click far away completes it",
         {press(0, 0, 0), release(50, 0, 0), move(300, 2, 0), press(400, 2, 0), release(450, 2, 0)},
         {Answer::handled(), Answer::ignored(), Answer::handled(), Answer::ignored(), Answer::handled()},
         true,
         true,
         0},
        {"a drag completes it",
         {press(0, 0, 0), move(100, 1, 0), release(300, 2, 0)},
         {Answer::handled(), Answer::handled(), Answer::handled()},
         true,
         true,
         0},
        {"a release too soon after the first press waits",
         {press(0, 0, 0), release(199, 2, 0)},
         {Answer::handled(), Answer::ignored()},
         true,
         false,
         1},
        {"a second press on the first point is refused",
         {press(0, 0, 0), release(50, 0, 0), press(400, 0.05, 0)},
         {Answer::handled(), Answer::ignored(), Answer::refused(1)},
         true,
         false,
         1},
        {"a release within ten tolerances does nothing",
         {press(0, 0, 0), release(300, 0.5, 0)},
         {Answer::handled(), Answer::ignored()},
         true,
         false,
         1},
        {"a refusal adds nothing",
         {press(0, 0, 0), release(300, 2, 0)},
         {Answer::handled(), Answer::handled()},
         false,
         false,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ElementsSection s;
        s.accept = c.accept;
        s.editor->startOperation(ElementsGUIManager::OperationNewSectionElement);
        // Whole answer lists are compared, so a missing or surplus answer fails as well as a wrong
        // one.
        EXPECT_EQ(s.player.play(c.script), c.answers);
        EXPECT_EQ(s.editor->getCurrentOperationMode(), ElementsGUIManager::OperationNewSectionElement);
        EXPECT_EQ(s.editor->getCurrentOperationStep(), c.stepAfter);
        // An assertion, not an expectation, because the checks further down read the first entry
        // of this list.
        ASSERT_EQ(s.list().size(), c.created ? 1u : 0u);
        EXPECT_EQ(s.records(), c.created ? 1u : 0u);
        if (c.stepAfter == 0)
        {
            // A finished stroke leaves no point behind, also after a refusal, so the next press
            // begins a new stroke.
            EXPECT_TRUE(s.editor->getOperationPositions().empty());
            EXPECT_TRUE(s.editor->getOperationGUIPositions().empty());
        }
        if (c.stepAfter == 1)
        {
            ASSERT_EQ(s.editor->getOperationPositions().size(), 1u);
            EXPECT_TRUE(near(s.editor->getOperationPositions()[0], Vec(0, 0)));
        }
        if (!c.created)
            continue;
        // The tab edited the default options of a new element.
        ASSERT_EQ(s.edits.size(), 1u);
        // The flag is true for an element that is about to be added; an edit of an existing
        // element reports false, as ModifyingElements checks.
        EXPECT_TRUE(s.edits[0].second);
        // The tab receives the complete default option set, as many entries as a
        // default-constructed Section holds, not just the options that differ.
        EXPECT_EQ(s.edits[0].first.size(), Section().m_parameterMap.size());
        const Section& e = *s.list()[0];
        EXPECT_TRUE(near(e.m_v1[0], Vec(0, 0)));
        EXPECT_TRUE(near(e.m_v2[0], Vec(2, 0)));
        // Without a modifier key the width is half the length of the stroke: (0, 0) to (2, 0)
        // gives 1.
        EXPECT_DOUBLE_EQ(e.m_width, 1.0);
        // The second length a third of the way from the centre (1, 0) to each end.
        EXPECT_TRUE(near(e.m_v1[1], Vec(2.0 / 3.0, 0)));
        EXPECT_TRUE(near(e.m_v2[1], Vec(4.0 / 3.0, 0)));
        EXPECT_EQ(s.lastRecord()->getOperationType(), Kind::OperationAdd);
        // Only a lower bound: this test doesn't fix how often the notifier runs for one added
        // element.
        EXPECT_GE(s.notified, 1);
        // One undo must remove the element completely and one redo bring it back, so the add has
        // to be a single step in the history.
        s.editor->undo();
        EXPECT_TRUE(s.list().empty());
        s.editor->redo();
        EXPECT_EQ(s.list().size(), 1u);
    }
}

// With Ctrl held the stroke gives the width instead of the length. The length then runs through
// the middle of the stroke, at right angles to it and twice as long. Without the key the stroke is
// the length itself.
TEST(ElementsEditorDrawTest, StrokeAcrossAndDiagonalElements)
{
    struct Case
    {
        const char* name;
        Vec from, to;
        unsigned held;
        Vec v1, v2;
        double width;
    };
    const double r = std::sqrt(2.0);
    // First case: the stroke (0, 0) to (2, 0) has its middle at (1, 0) and gives width 2, so the
    // length is 4 and reaches from (1, 2) to (1, -2). V1 to V2 is the stroke direction turned
    // clockwise, which fixes the end that becomes V1. On the diagonal the stroke length is r and
    // the width r / 2.
    const std::vector<Case> cases = {
        {"across a horizontal stroke", Vec(0, 0), Vec(2, 0), Ctrl, Vec(1, 2), Vec(1, -2), 2.0},
        {"across a vertical stroke", Vec(0, 0), Vec(0, 3), Ctrl, Vec(-3, 1.5), Vec(3, 1.5), 3.0},
        {"along a diagonal", Vec(0, 0), Vec(1, 1), NoKey, Vec(0, 0), Vec(1, 1), r / 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ElementsSection s;
        s.editor->startOperation(ElementsGUIManager::OperationNewSectionElement);
        // The key is held on both events, and the release at 300 is late enough to complete the
        // stroke without a second click.
        s.player.play({press(0, c.from.x, c.from.y, c.held), release(300, c.to.x, c.to.y, c.held)});
        ASSERT_EQ(s.list().size(), 1u);
        const Section& e = *s.list()[0];
        EXPECT_TRUE(near(e.m_v1[0], c.v1)) << e.m_v1[0].x << " " << e.m_v1[0].y;
        EXPECT_TRUE(near(e.m_v2[0], c.v2)) << e.m_v2[0].x << " " << e.m_v2[0].y;
        EXPECT_NEAR(e.m_width, c.width, 1e-12);
        Vec centre;
        e.getCenter(centre);
        // (V1 + 2 * centre) / 3 is the point a third of the way from the centre to V1. For the
        // diagonal that is (1/3, 1/3), from V1 (0, 0) and centre (0.5, 0.5). The rule holds for
        // the final ends, so also for a length that was turned by Ctrl.
        EXPECT_TRUE(near(e.m_v1[1], (e.m_v1[0] + centre * 2.0) / 3.0, 1e-12));
        EXPECT_TRUE(near(e.m_v2[1], (e.m_v2[0] + centre * 2.0) / 3.0, 1e-12));
    }
}

// A press on an empty spot with no tool running starts the new-element tool, provided that both
// switches are on. With either one off the press is left to others and nobody is told of a new
// tool.
TEST(ElementsEditorDrawTest, IdlePressStartsTheNewElementTool)
{
    struct Case
    {
        const char* name;
        bool autoAdd;
        bool enabled;
        Answer answer;
        int mode;
        std::vector<int> started;
    };
    const std::vector<Case> cases = {
        {"auto-add on", true, true, Answer::handled(), ElementsGUIManager::OperationNewSectionElement, {11}},
        {"auto-add off", false, true, Answer::ignored(), ElementsGUIManager::OperationIdle, {}},
        {"elements off", true, false, Answer::ignored(), ElementsGUIManager::OperationIdle, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ElementsSection s;
        // Both switches are set in every case, so the expected result doesn't lean on their
        // defaults.
        s.editor->enableSectionElementsAutoAdd(c.autoAdd);
        s.editor->enableSectionElements(c.enabled);
        EXPECT_EQ(s.player.play(press(0, 5, 5)), c.answer);
        EXPECT_EQ(s.editor->getCurrentOperationMode(), c.mode);
        EXPECT_EQ(s.started, c.started);
        // The press took no point: the next one draws.
        EXPECT_TRUE(s.editor->getOperationPositions().empty());
        EXPECT_EQ(s.editor->getCurrentOperationStep(), 0);
        if (c.mode == ElementsGUIManager::OperationNewSectionElement)
        {
            // The drawing starts with this second press. If the earlier one at (5, 5) had been
            // kept as a first point, the stroke would not begin at (0, 0).
            s.player.play({press(300, 0, 0), release(600, 3, 0)});
            EXPECT_EQ(s.list().size(), 1u);
        }
    }
}

// Without the callback no options can be confirmed, so the editor treats it like a refusal: the
// stroke ends and its events count as handled, but no element and no undo record appear.
TEST(ElementsEditorDrawTest, WithoutModifyCallbackNothingIsAddedOrEdited)
{
    // The false argument leaves the modify callback out; the other tests use the default.
    ElementsSection s(false);
    s.editor->startOperation(ElementsGUIManager::OperationNewSectionElement);
    EXPECT_EQ(s.player.play({press(0, 0, 0), release(300, 2, 0)}),
              (std::vector<Answer>{Answer::handled(), Answer::handled()}));
    EXPECT_TRUE(s.list().empty());
    EXPECT_EQ(s.records(), 0u);
    EXPECT_TRUE(s.editor->getOperationPositions().empty());

    // Adding from code needs no confirmation, so it works here and supplies an element for the
    // edit below.
    const SectionPtr e = s.add(Vec(0, 0), Vec(4, 0));
    const Options before = e->m_parameterMap;
    // The direct call reports the refusal in its result, while the click further down reports only
    // that the press was used.
    EXPECT_FALSE(s.editor->modifySectionElement(e, true, false));
    s.editor->startOperation(ElementsGUIManager::OperationModifySectionElement);
    // The pick succeeds, the edit is refused: the press is still handled.
    EXPECT_EQ(s.player.play(press(1000, 2, 0)), Answer::handled());
    EXPECT_EQ(s.records(), 1u) << "only the programmatic add";
    EXPECT_EQ(e->m_parameterMap.size(), before.size());
}

// Checks which handle a position picks, and that options which switch off the length or the width
// take the matching handles away while the centre of a length-only element stays.
TEST(ElementsEditorDrawTest, PickOrder)
{
    // An element from (0, 0) to (4, 0) with width 2: centre (2, 0), V3 (2, 1),
    // V4 (2, -1), length handle (1, 0), width handle (2, 0.5). Tolerance and
    // offsets are exact binary fractions, so that "at the tolerance" is exact.
    const double tol = 0.25;
    struct Case
    {
        const char* name;
        Options options;
        Vec at;
        bool picked;
        // 0 is the centre, 1 and 2 the ends V1 and V2, 3 and 4 the corners V3 and V4, 5 the length
        // handle, 6 the width handle, and -1 means no handle.
        int handle;
        // Tells the first length (0) from the second (1) for the end points; the handles that
        // belong to neither length report -1.
        int index;
    };
    // Turning off auto_u makes needsWidth() false, and turning off affect_heat_flow makes
    // needsLength() false. The guards in the loop confirm this before picking is tested.
    const Options lengthOnly = {{"auto_u", false}};
    const Options widthOnly = {{"affect_heat_flow", false}};
    const Options doubled = {{"double_length", true}, {"double_length_d", 0.5}};
    // At (0, 0.25) the distance to V1 equals the tolerance and nothing is picked, while 0.125 is
    // close enough. The second length is stored on the axis from (4/3, 0) to (8/3, 0) but picked
    // where it is shown, 0.5 higher.
    const std::vector<Case> cases = {
        {"V1", {}, Vec(0, 0.125), true, 1, 0},
        {"V2", {}, Vec(4, 0), true, 2, 0},
        {"V3", {}, Vec(2.125, 1), true, 3, -1},
        {"V4", {}, Vec(2, -1), true, 4, -1},
        {"centre", {}, Vec(2, 0), true, 0, -1},
        {"length handle", {}, Vec(1, 0), true, 5, -1},
        {"width handle", {}, Vec(2, 0.5), true, 6, -1},
        {"the tolerance is strict", {}, Vec(0, 0.25), false, -1, -1},
        {"second length V1", doubled, Vec(4.0 / 3.0, 0.5), true, 1, 1},
        {"second length V2", doubled, Vec(8.0 / 3.0, 0.5), true, 2, 1},
        {"length only: no corners", lengthOnly, Vec(2, 1), false, -1, -1},
        {"length only: no width handle", lengthOnly, Vec(2, 0.5), false, -1, -1},
        {"length only: centre", lengthOnly, Vec(2, 0), true, 0, -1},
        {"width only: no end points", widthOnly, Vec(0, 0), false, -1, -1},
        {"width only: no length handle", widthOnly, Vec(1, 0), false, -1, -1},
        {"width only: corners", widthOnly, Vec(2, 1), true, 3, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ElementsSection s;
        // Hides the option set of the same name inside the loop. It decides whether real second
        // points are passed; two equal points stand for no second length.
        const bool doubled = c.options.count("double_length") != 0;
        const SectionPtr e = s.editor->addSectionElement(Vec(0, 0), Vec(4, 0), 0, 2, 0, c.options,
                                                         doubled ? Vec(4.0 / 3.0, 0) : Vec(0, 0),
                                                         doubled ? Vec(8.0 / 3.0, 0) : Vec(0, 0));
        // The two option keys occur in these cases only with the value false, so testing for their
        // presence is enough.
        ASSERT_EQ(e->needsWidth(), c.options.count("auto_u") == 0);
        ASSERT_EQ(e->needsLength(), c.options.count("affect_heat_flow") == 0);
        // 7 is not an expected result, so an output that the call leaves unwritten is noticed. A
        // miss must set all three to -1.
        int element = 7, handle = 7, index = 7;
        EXPECT_EQ(s.editor->getSelection(Vec3(c.at.x, c.at.y, 0), tol, element, handle, index), c.picked);
        EXPECT_EQ(element, c.picked ? 0 : -1);
        EXPECT_EQ(handle, c.handle);
        EXPECT_EQ(index, c.index);
    }
}

// When several elements lie within reach the earlier one in the list wins, and the hint supplies
// an element where the pointer finds none.
TEST(ElementsEditorDrawTest, EarlierElementsAndTheHint)
{
    ElementsSection s;
    int element = 0, handle = 0, index = 0;
    // The hint is an index into the list, so 0 refers to nothing while the list is empty and the
    // pick has to fail.
    s.editor->setSelectionHint(0);
    EXPECT_FALSE(s.editor->getSelection(Vec3(1, 1, 0), kTol, element, handle, index)) << "empty list";
    EXPECT_EQ(element, -1);

    s.add(Vec(0, 0), Vec(4, 0));
    s.add(Vec(0.01, 0), Vec(0, 4));
    s.add(Vec(10, 10), Vec(14, 10));
    // The second element's V1 at (0.01, 0) is nearer to the pointer than the first one's at (0,
    // 0), 0.01 against 0.02. List order decides, not distance.
    EXPECT_TRUE(s.editor->getSelection(Vec3(0.02, 0, 0), kTol, element, handle, index));
    EXPECT_EQ(element, 0) << "the earlier of two V1 points within reach";
    EXPECT_EQ(handle, 1);

    s.editor->setSelectionHint(2);
    // Far from every element the hint alone gives the result: element 2 with handle -1, so callers
    // can tell it from a pick on a handle.
    EXPECT_TRUE(s.editor->getSelection(Vec3(30, 30, 0), kTol, element, handle, index));
    EXPECT_EQ(element, 2);
    EXPECT_EQ(handle, -1);
    // Three elements make 2 the last valid index; 3 is just past the end.
    s.editor->setSelectionHint(3);
    EXPECT_FALSE(s.editor->getSelection(Vec3(30, 30, 0), kTol, element, handle, index)) << "outside the list";

    // A label pick alone starts no drag.
    s.editor->setSelectionHint(2);
    s.editor->startOperation(ElementsGUIManager::OperationMoveSectionElement);
    EXPECT_EQ(s.player.play(press(0, 30, 30)), Answer::ignored());
    EXPECT_EQ(s.editor->getCurrentOperationStep(), 0);
}

// Removing by click, its undo and redo, and the change of tool when the list runs empty.
TEST(ElementsEditorDrawTest, RemovingElements)
{
    ElementsSection s;
    const SectionPtr a = s.add(Vec(0, 0), Vec(4, 0));
    const SectionPtr b = s.add(Vec(0, 5), Vec(4, 5));
    s.editor->startOperation(ElementsGUIManager::OperationRemoveSectionElement);
    // Counted after the two adds, which leave records of their own.
    const std::size_t records = s.records();
    EXPECT_EQ(s.player.play(press(0, 30, 30)), Answer::ignored()) << "nothing under the pointer";

    const int notified = s.notified;
    // (0, 0) is V1 of the first element, so that one goes and the other stays.
    EXPECT_EQ(s.player.play(press(100, 0, 0)), Answer::handled());
    EXPECT_EQ(s.list(), (ci::heat_conduction_2d::SectionElementList{b}));
    EXPECT_EQ(s.records(), records + 1);
    EXPECT_EQ(s.lastRecord()->getOperationType(), Kind::OperationErase);
    EXPECT_EQ(s.notified, notified + 1);
    // As long as elements remain the tool keeps running, so several can be removed in a row, and
    // no tool change is announced.
    EXPECT_EQ(s.editor->getCurrentOperationMode(), ElementsGUIManager::OperationRemoveSectionElement);
    EXPECT_TRUE(s.started.empty());

    // Undo puts the element back at the end of the list.
    s.editor->undo();
    EXPECT_EQ(s.list(), (ci::heat_conduction_2d::SectionElementList{b, a}));
    // The redo has to find the element by identity, since it now sits at the end of the list and
    // no longer at its old place.
    s.editor->redo();
    EXPECT_EQ(s.list(), (ci::heat_conduction_2d::SectionElementList{b}));

    // Removing the last one returns to the cyclic tools.
    EXPECT_EQ(s.player.play(press(200, 4, 5)), Answer::handled());
    EXPECT_TRUE(s.list().empty());
    EXPECT_EQ(s.editor->getElementsOperationMode(), ElementsGUIManager::OperationCyclic);
    // 10 is the cyclic mode; the tab is told because the editor changed the tool by itself.
    EXPECT_EQ(s.started, (std::vector<int>{10}));

    // Undoing the addition of an element removed meanwhile leaves the list as it is.
    ElementsSection t;
    const SectionPtr c = t.add(Vec(0, 0), Vec(4, 0));
    // This direct removal must leave no erase record: undoing one would put the element back, as
    // shown above, and the final check expects an empty list.
    t.editor->removeSectionElement(c);
    t.editor->undo();
    EXPECT_TRUE(t.list().empty());
}

// The modify tool passes the picked element to the tab and takes over the returned options only
// when the tab accepts.
TEST(ElementsEditorDrawTest, ModifyingElements)
{
    struct Case
    {
        const char* name;
        bool accept;
    };
    for (const Case& c : {Case{"accepted", true}, Case{"refused", false}})
    {
        SCOPED_TRACE(c.name);
        ElementsSection s;
        const SectionPtr e = s.add(Vec(0, 0), Vec(4, 0));
        // Set after the element has been added, so the verdict concerns the edit alone.
        s.accept = c.accept;
        // The options the tab hands back: one changed value, whose default of 0 makes the refused
        // case easy to recognise.
        s.answer = {{"psi", 0.25}};
        s.editor->startOperation(ElementsGUIManager::OperationModifySectionElement);
        const std::size_t records = s.records();
        const int notified = s.notified;
        // A press away from the element asks the tab nothing, so the records counted before it
        // stay valid.
        EXPECT_EQ(s.player.play(press(0, 30, 30)), Answer::ignored());
        EXPECT_TRUE(s.edits.empty());

        EXPECT_EQ(s.player.play(press(100, 2, 0)), Answer::handled());
        ASSERT_EQ(s.edits.size(), 1u);
        EXPECT_FALSE(s.edits[0].second);
        EXPECT_EQ(s.modified, (std::vector<SectionPtr>{e})) << "told also after a refusal";
        double psi = 0;
        ci::get_param("psi", e->m_parameterMap, psi);
        EXPECT_DOUBLE_EQ(psi, c.accept ? 0.25 : 0.0);
        // A refusal leaves neither an undo record nor a notification, although the modified
        // callback has run.
        EXPECT_EQ(s.records(), records + (c.accept ? 1 : 0));
        EXPECT_EQ(s.notified, notified + (c.accept ? 1 : 0));
        if (!c.accept)
            continue;
        // Undo and redo change the options of the same object, so the pointer taken at the start
        // can still be used to read them.
        s.editor->undo();
        ci::get_param("psi", e->m_parameterMap, psi);
        EXPECT_DOUBLE_EQ(psi, 0.0);
        s.editor->redo();
        ci::get_param("psi", e->m_parameterMap, psi);
        EXPECT_DOUBLE_EQ(psi, 0.25);
    }
}

// The double click edits in the cyclic, move and modify modes and returns to the cyclic tools. The
// drawing and remove tools leave it alone and keep running.
TEST(ElementsEditorDrawTest, DoubleClickEditsThePickedElement)
{
    struct Case
    {
        const char* name;
        int mode;
        Vec at;
        bool handled;
        bool edited;
    };
    const std::vector<Case> cases = {
        {"idle, on the element", ElementsGUIManager::OperationCyclic, Vec(2, 0), true, true},
        {"move tool, on the element", ElementsGUIManager::OperationMoveSectionElement, Vec(4, 0), true, true},
        {"modify tool, on the element", ElementsGUIManager::OperationModifySectionElement, Vec(2, 0), true,
         true},
        {"idle, away: the cyclic double click", ElementsGUIManager::OperationCyclic, Vec(30, 30), false,
         false},
        {"new-element tool", ElementsGUIManager::OperationNewSectionElement, Vec(2, 0), false, false},
        {"remove tool", ElementsGUIManager::OperationRemoveSectionElement, Vec(2, 0), false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ElementsSection s;
        s.add(Vec(0, 0), Vec(4, 0));
        s.editor->startOperation(static_cast<Mode>(c.mode));
        EXPECT_EQ(s.player.play(doubleClick(0, c.at.x, c.at.y)),
                  c.handled ? Answer::handled() : Answer::ignored());
        EXPECT_EQ(s.edits.size(), c.edited ? 1u : 0u);
        // These three modes announce the cyclic mode even when nothing was hit, or when it was
        // already the current one. The double click away from the element is thus ignored but
        // still leaves a 10 in the list.
        const bool stops = c.mode == ElementsGUIManager::OperationCyclic ||
                           c.mode == ElementsGUIManager::OperationMoveSectionElement ||
                           c.mode == ElementsGUIManager::OperationModifySectionElement;
        EXPECT_EQ(s.started, stops ? std::vector<int>{10} : std::vector<int>{});
        EXPECT_EQ(s.editor->getElementsOperationMode(), stops ? ElementsGUIManager::OperationCyclic : c.mode);
    }
}

// The element (0, 0) to (8, 0) with a width of 4 across its middle and its second length shown 0.5
// to the left: the handles are the ends (0, 0) and (8, 0), the middle (4, 0), the length handle
// (2, 0), the width corners (4, 2) and (4, -2) and the width handle (4, 1). The modify tool's click
// and the double click take it anywhere along the lines it is drawn with, not only at a handle.
TEST(ElementsEditorDrawTest, TheModifyToolAndTheDoubleClickPickTheElementAnywhereAlongItsLines)
{
    struct Case
    {
        const char* name;
        Vec at;
        bool edited;
    };
    // The hits lie 0.05 off a line and well away from the handles, so picking by handle alone
    // would miss them. The second length is drawn at y = 0.5, which puts (5.5, 0.25) exactly 0.25
    // from both lengths and out of reach.
    const std::vector<Case> cases = {
        {"on the length, between the middle and an end", Vec(6.5, 0.05), true},
        {"on the length, near its start", Vec(0.6, -0.05), true},
        {"on the second length", Vec(5.5, 0.45), true},
        {"on the width line, between the middle and a corner", Vec(4.05, -1.3), true},
        {"beyond the end of the length", Vec(8.3, 0), false},
        {"beyond a width corner", Vec(4, -2.3), false},
        {"between the lines", Vec(6.5, 1.0), false},
        {"between the two lengths, out of reach of both", Vec(5.5, 0.25), false},
    };
    for (const bool doubleClicked : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.name << (doubleClicked ? ", double click" : ", modify tool"));
            ElementsSection s;
            // The second length is passed on the axis, (2, 0) to (6, 0); the option
            // double_length_d moves it 0.5 to the left for drawing and picking.
            s.editor->addSectionElement(Vec(0, 0), Vec(8, 0), 0, 4, 0,
                                        {{"double_length", true}, {"double_length_d", 0.5}}, Vec(2, 0), Vec(6, 0));
            if (!doubleClicked)
                s.editor->startOperation(ElementsGUIManager::OperationModifySectionElement);
            // A double click comes as the toolkit sends it: a press and a release first, which on
            // the element's line must not start a new element (that tool takes no double click).
            const auto script = doubleClicked ? std::vector{press(0, c.at.x, c.at.y), release(50, c.at.x, c.at.y),
                                                            doubleClick(100, c.at.x, c.at.y)}
                                              : std::vector{press(0, c.at.x, c.at.y)};
            const std::vector<Answer> answers = s.player.play(script);
            // For the misses only the number of edits matters; the answer is checked just for
            // hits, where the last event must have been used.
            EXPECT_EQ(s.edits.size(), c.edited ? 1u : 0u);
            if (c.edited)
            {
                EXPECT_EQ(answers.back(), Answer::handled());
            }
        }
}

// Adding from code takes the geometry as given, merges the options into the defaults and makes one
// undo record without calling back.
TEST(ElementsEditorDrawTest, ProgrammaticAdd)
{
    struct Case
    {
        const char* name;
        Vec secondStart, secondEnd;
        double width;
        bool doubled;
        double expectedWidth;
    };
    // A second length exists only if its two points differ, so (1, 1) twice gives a single one. A
    // width of 0 asks for the default, half the length: 2 for a length of 4.
    const std::vector<Case> cases = {
        {"equal second points", Vec(1, 1), Vec(1, 1), 0.5, false, 0.5},
        {"different second points", Vec(1, 0), Vec(3, 0), 0.5, true, 0.5},
        {"zero width", Vec(0, 0), Vec(0, 0), 0.0, false, 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ElementsSection s;
        const Options given = {{"psi", 0.05}, {"fixed_angle", true}};
        const SectionPtr e = s.editor->addSectionElement(Vec(0, 0), Vec(4, 0), 0.25, c.width, -0.125, given,
                                                         c.secondStart, c.secondEnd);
        ASSERT_EQ(s.list(), (ci::heat_conduction_2d::SectionElementList{e}));
        // Starts as the opposite of the expected value, so a lookup that writes nothing can't pass
        // by chance.
        bool doubled = !c.doubled;
        EXPECT_TRUE(ci::get_param("double_length", e->m_parameterMap, doubled));
        EXPECT_EQ(doubled, c.doubled);
        EXPECT_EQ(e->getNumLengths(), c.doubled ? 2 : 1);
        if (c.doubled)
        {
            EXPECT_TRUE(near(e->m_v1[1], c.secondStart));
            EXPECT_TRUE(near(e->m_v2[1], c.secondEnd));
        }
        EXPECT_TRUE(near(e->m_v1[0], Vec(0, 0)));
        EXPECT_TRUE(near(e->m_v2[0], Vec(4, 0)));
        EXPECT_DOUBLE_EQ(e->m_width, c.expectedWidth);
        EXPECT_DOUBLE_EQ(e->m_lengthOffset, 0.25);
        EXPECT_DOUBLE_EQ(e->m_widthOffset, -0.125);
        double psi = 0;
        EXPECT_TRUE(ci::get_param("psi", e->m_parameterMap, psi));
        EXPECT_DOUBLE_EQ(psi, 0.05);
        EXPECT_TRUE(e->fixedAngle());
        // Every other option keeps its default.
        EXPECT_EQ(e->m_parameterMap.size(), Section().m_parameterMap.size());
        EXPECT_EQ(s.records(), 1u);
        EXPECT_EQ(s.lastRecord()->getOperationType(), Kind::OperationAdd);
        // The caller already knows of the element, so neither the notifier nor any other recorded
        // callback may run; only the history grows.
        EXPECT_EQ(s.notified, 0);
        EXPECT_TRUE(s.edits.empty() && s.modified.empty() && s.started.empty());
    }
}

// The elements are not kept in the editor but in the graph's parameter map, under one key that is
// filled on first use.
TEST(ElementsEditorDrawTest, TheListLivesInTheGraphsParameterMap)
{
    ElementsSection s;
    EXPECT_TRUE(s.list().empty());
    EXPECT_EQ(s.elements->getParameterMap().count("section_elements"), 1u) << "stored when missing";
    // A value of another type under the key counts as no list: the editor yields an empty one, and
    // the add below must work from there.
    s.elements->getParameterMap()["section_elements"] = std::string("not a list");
    EXPECT_TRUE(s.editor->getSectionElementsInternal().empty());
    const SectionPtr e = s.add(Vec(0, 0), Vec(1, 0));
    const ci::heat_conduction_2d::SectionElementList* stored = nullptr;
    // Read through the const map, which can't create an entry. The element found there shows that
    // the add reached the stored value and not a copy.
    ASSERT_TRUE(ci::get_param("section_elements", std::as_const(*s.elements).getParameterMap(), stored));
    EXPECT_EQ(*stored, (ci::heat_conduction_2d::SectionElementList{e}));
}

// The psi warning needs both conditions: the insulation panel in the graph, and at least one
// element whose psi is not 0.
TEST(ElementsEditorDrawTest, InsulationPanel)
{
    struct Case
    {
        const char* name;
        bool panel;
        std::vector<double> psi;
        bool warn;
    };
    const std::vector<Case> cases = {
        {"no panel, psi set", false, {0.05, 0.1}, false},
        {"panel, all psi 0", true, {0.0, 0.0}, false},
        {"panel, one psi 0.05", true, {0.0, 0.05}, true},
        {"panel, no elements", true, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ElementsSection s;
        EXPECT_FALSE(s.editor->using10077InsulationPanel());
        // An entry under the key is not enough; its descriptor has to name the insulation panel,
        // so this other descriptor still gives false.
        s.elements->getParameterMap()["element"] =
            Options{{"__descriptor_name__", std::string("__bridge_section_elements__")}};
        EXPECT_FALSE(s.editor->using10077InsulationPanel());
        if (c.panel)
            s.setInsulationPanel();
        EXPECT_EQ(s.editor->using10077InsulationPanel(), c.panel);
        // One element for each psi value, so the case without values tests the panel with an empty
        // list.
        for (double psi : c.psi)
            s.add(Vec(0, 0), Vec(1, 0), 0, Options{{"psi", psi}});
        EXPECT_EQ(s.editor->nonZeroPsiAnd10077InsulationPanel(), c.warn);
    }
}

} // namespace elements_editor_test
