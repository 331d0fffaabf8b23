// The area editor erasing areas (one area with undo, every area at once) and
// hiding and showing the areas of a node group, over real lines, areas and a
// wired groups-cycles validator.

#include "AreaFillSection.h"
#include "geometry/graph2D/Graph2DGroupsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace area_fill_test
{

// A node group over the construction nodes at two opposite corners.
inline int makeGroup(FillSection& s, const Vec& min, const Vec& max)
{
    auto& manager = *s.lines->getGroupsManager();
    // Puts the current group back to -1, the value these tests use for no group, so that a second
    // call starts from the same state as the first.
    manager.makeGroupCurrent(-1);
    // The corners already have nodes from the drawn polygon; with the 1e-9 tolerance the call is
    // used to get at those nodes for their ids.
    const auto* a = s.lines->addNode(min, true, 1e-9);
    const auto* b = s.lines->addNode(max, true, 1e-9);
    int id = -1;
    EXPECT_TRUE(manager.group({a->getID(), b->getID()}, min, max, id));
    return id;
}

// The arch of `cycle` from a to b, either way round.
inline Arch* sideOfArea(const Cycle* cycle, const Vec& a, const Vec& b)
{
    // Both directions are accepted because holes and their neighbours run the same side in
    // opposite orders. The result is null when the area has no such side.
    for (Arch* arch : cycle->getArches())
    {
        const Vec& p = arch->getNode1()->position;
        const Vec& q = arch->getNode2()->position;
        if ((p == a && q == b) || (p == b && q == a))
            return arch;
    }
    return nullptr;
}

// The segment material on the edge from a to b, on either side; empty when none.
inline std::wstring edgeMaterialName(const FillSection& s, const Vec& a, const Vec& b)
{
    // A side without material does not end the search: the edge may exist once per neighbouring
    // area, with the material on only one of the copies.
    for (const Cycle* cycle : s.areas->getCycles())
        if (const Arch* arch = sideOfArea(cycle, a, b); arch != nullptr && arch->material)
            return arch->material->m_strName;
    return L"";
}

inline std::vector<std::wstring> sortedAreaNames(const FillSection& s)
{
    // Hiding, showing and undoing may change the order of the areas, so the tests compare sorted
    // names. Duplicates are kept and still count.
    std::vector<std::wstring> names = s.names();
    std::sort(names.begin(), names.end());
    return names;
}

// A 10 x 10 square with two rings inside: the square's area has two holes,
// each ring its own area. The bottom edge of the square carries a layer.
struct TwoHoles
{
    FillSection s;
    // Null until fill() has run; the constructor draws lines but creates no area.
    Cycle* outer = nullptr;
    explicit TwoHoles(bool withValidator = true) : s(withValidator)
    {
        s.polygon({Vec(0, 0), Vec(10, 0), Vec(10, 10), Vec(0, 10)});
        s.polygon({Vec(1, 1), Vec(3, 1), Vec(3, 3), Vec(1, 3)});
        s.polygon({Vec(6, 6), Vec(8, 6), Vec(8, 8), Vec(6, 8)});
    }
    void fill()
    {
        EXPECT_TRUE(s.press(Vec(2, 2), named(L"Ring A")));
        EXPECT_TRUE(s.press(Vec(7, 7), named(L"Ring B")));
        // The point (5,1) is inside the square and outside both rings, so this fill gives the area
        // with the two holes.
        EXPECT_TRUE(s.press(Vec(5, 1), named(L"Brick")));
        outer = areaNamed(s, L"Brick");
        // A fatal check in a helper leaves only the helper; the calling test goes on.
        ASSERT_NE(outer, nullptr);
        EXPECT_EQ(outer->getSubcycles().size(), 2u);
        s.editor->setArchesProperties({sideOfArea(outer, Vec(0, 0), Vec(10, 0))}, segment(L"Layer"));
    }
};

TEST(AreaEraseTest, AnAreaWithTwoHolesIsErasedAndRestoredInOneStep)
{
    for (const bool withValidator : {true, false})
    {
        SCOPED_TRACE(withValidator ? "with validator" : "without validator");
        TwoHoles t(withValidator);
        t.fill();
        FillSection& s = t.s;
        Cycle* outer = t.outer;
        // A copy of the list, so it can be compared with the holes found after the undo.
        const std::list<Cycle*> holes = outer->getSubcycles();
        const std::size_t before = s.records();
        if (withValidator)
        {
            ASSERT_TRUE(s.bound(outer));
        }

        s.editor->eraseCycle(outer);
        // Of five areas only the two rings remain: the two holes go together with the area they
        // belong to.
        EXPECT_EQ(sortedAreaNames(s), (std::vector<std::wstring>{L"Ring A", L"Ring B"}));
        EXPECT_EQ(s.editor->getRenderingDataManager().findCycleData(outer), -1);
        EXPECT_EQ(s.records(), before + 1);
        // With a validator its update (2) comes before the erase (1) in the batch; without one the
        // erase is the only child.
        EXPECT_EQ(childKinds(*s.lastRecord()), withValidator ? (std::vector<int>{2, 1}) : (std::vector<int>{1}));
        EXPECT_EQ(s.lastRecord()->getChildren().back()->getOperationType(), Kind::OperationErase);
        if (withValidator)
        {
            EXPECT_FALSE(s.bound(outer));
        }

        s.editor->undo();
        ASSERT_NE(areaNamed(s, L"Brick"), nullptr);
        // Compares pointers: undo must put back the same object, because other records and the
        // holes refer to it.
        EXPECT_EQ(areaNamed(s, L"Brick"), outer) << "the very same area comes back";
        EXPECT_EQ(outer->getSubcycles(), holes);
        EXPECT_EQ(s.names().size(), 5u) << "area, two holes, two rings";
        EXPECT_EQ(edgeMaterialName(s, Vec(0, 0), Vec(10, 0)), L"Layer");
        // Undo leaves the drawing data out of date, so it is rebuilt before the area is looked up
        // in it.
        s.editor->getRenderingDataManager().generate();
        EXPECT_GE(s.editor->getRenderingDataManager().findCycleData(outer), 0);
        if (withValidator)
        {
            EXPECT_TRUE(s.bound(outer)) << "undo gives the validator its bookkeeping back";
        }

        s.editor->redo();
        EXPECT_EQ(areaNamed(s, L"Brick"), nullptr);
        // The outline is still there: a fill at the same point builds it again.
        ASSERT_TRUE(s.press(Vec(5, 1), named(L"Concrete")));
        const Cycle* again = areaNamed(s, L"Concrete");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->getSubcycles().size(), 2u);
        EXPECT_EQ(again->getArches().size(), outer->getArches().size());
    }
}

TEST(AreaEraseTest, EraseAllCyclesLeavesNothingToUndoAndNoModifyingItem)
{
    TwoHoles t;
    t.fill();
    FillSection& s = t.s;
    s.editor->startOperation(AreasGUIManager::OperationModify);
    // The area and the edge being modified are set first, so the null checks below prove that the
    // erase drops them; otherwise they would refer to areas that are gone.
    s.editor->setModifyingCycle(t.outer);
    s.editor->setModifyingArch(sideOfArea(t.outer, Vec(0, 0), Vec(10, 0)));
    const int notified = s.notified;

    s.editor->eraseAllCycles();
    // Accepts an empty list as well as one whose entries are all null; in either case no area is
    // left.
    EXPECT_TRUE(s.areas->getCycles().empty() ||
                std::all_of(s.areas->getCycles().begin(), s.areas->getCycles().end(),
                            [](const Cycle* c) { return c == nullptr; }));
    // Erasing everything is not a step of its own: the earlier history goes too, in both
    // directions.
    EXPECT_FALSE(s.editor->canUndo());
    EXPECT_FALSE(s.editor->canRedo());
    EXPECT_EQ(s.editor->getModifyingCycle(), nullptr);
    EXPECT_EQ(s.editor->getModifyingArch(), nullptr);
    EXPECT_EQ(s.editor->getSelection(), nullptr);
    EXPECT_TRUE(s.editor->getRenderingDataManager().getCyclesData().empty());
    EXPECT_GT(s.notified, notified);
    EXPECT_EQ(s.editor->getCurrentOperationMode(), AreasGUIManager::OperationModify) << "the tool stays";
}

// A square with a ring, both areas in one group, and a second group far
// away without areas.
struct GroupedSquare
{
    FillSection s;
    int group = -1;
    int empty = -1;
    GroupedSquare()
    {
        s.polygon({Vec(0, 0), Vec(10, 0), Vec(10, 10), Vec(0, 10)});
        s.polygon({Vec(3, 3), Vec(6, 3), Vec(6, 6), Vec(3, 6)});
        s.polygon({Vec(20, 0), Vec(22, 0), Vec(22, 2), Vec(20, 2)});
        // The groups are made before the fills, so that each new area can be bound to the group
        // around it.
        group = makeGroup(s, Vec(0, 0), Vec(10, 10));
        empty = makeGroup(s, Vec(20, 0), Vec(22, 2));
        EXPECT_TRUE(s.press(Vec(4, 4), named(L"Insulation")));
        EXPECT_TRUE(s.press(Vec(1, 1), named(L"Brick")));
        Cycle* outer = areaNamed(s, L"Brick");
        s.editor->setArchesProperties({sideOfArea(outer, Vec(0, 0), Vec(10, 0))}, segment(L"Layer"));
        // Guards the starting point: if the fills had not been bound to the group, the hiding
        // tests would have nothing to hide.
        EXPECT_TRUE(s.editor->isGroupVisible(group));
    }
    void expectShown(const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(s.editor->isGroupVisible(group));
        // The third name is that of the hole, which keeps the default material because no fill
        // ever gave it one.
        EXPECT_EQ(sortedAreaNames(s), (std::vector<std::wstring>{L"Brick", L"Insulation", L"Material"}))
            << "the square, the ring's area and the square's hole";
        const Cycle* outer = areaNamed(s, L"Brick");
        ASSERT_NE(outer, nullptr);
        EXPECT_EQ(outer->getSubcycles().size(), 1u);
        EXPECT_EQ(edgeMaterialName(s, Vec(0, 0), Vec(10, 0)), L"Layer");
    }
    void expectHidden(const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_FALSE(s.editor->isGroupVisible(group));
        // The hole must be gone as well, and the far square never had an area, so no names at all
        // may remain.
        EXPECT_TRUE(s.names().empty());
    }
};

TEST(AreaGroupsTest, HidingAndShowingAGroupWithHolesAndUndo)
{
    GroupedSquare g;
    FillSection& s = g.s;
    // Remembers the ids of the original areas, to tell restored areas from newly made ones.
    std::vector<int> uniqueIds;
    for (const Cycle* c : s.areas->getCycles())
        uniqueIds.push_back(c->getUniqueID());

    const std::size_t before = s.records();
    s.editor->hideGroup(g.group);
    g.expectHidden("hidden");
    EXPECT_EQ(s.records(), before + 1);
    // Three areas vanish with two erase records, since the hole goes along with "Brick".
    EXPECT_EQ(childKinds(*s.lastRecord()), (std::vector<int>{1, 1, 2})) << "two areas, then the validator";
    EXPECT_TRUE(s.editor->getRenderingDataManager().getCyclesData().empty());

    s.editor->unhideGroup(g.group);
    g.expectShown("shown");
    // Showing builds the areas anew, so pointers and ids from before the hiding no longer apply;
    // the checks therefore look areas up by name.
    for (const Cycle* c : s.areas->getCycles())
        EXPECT_EQ(std::count(uniqueIds.begin(), uniqueIds.end(), c->getUniqueID()), 0) << "new areas";
    EXPECT_EQ(s.records(), before + 2);

    s.editor->undo();
    g.expectHidden("show undone");
    // The second undo takes back the hiding itself. Hide and show are one step each, so two undos
    // lead back to the start.
    s.editor->undo();
    g.expectShown("hide undone");
    s.editor->redo();
    g.expectHidden("hide redone");
}

TEST(AreaGroupsTest, AGroupWithoutAreasAndTheNoValidatorCase)
{
    GroupedSquare g;
    FillSection& s = g.s;
    // A group with no area bound to it counts as not visible, even though nothing was hidden.
    EXPECT_FALSE(s.editor->isGroupVisible(g.empty));
    const std::size_t before = s.records();
    s.editor->hideGroup(g.empty);
    EXPECT_EQ(s.records(), before + 1);
    // There is nothing to erase, so the step holds only the validator's update.
    EXPECT_EQ(childKinds(*s.lastRecord()), (std::vector<int>{2}));
    EXPECT_FALSE(s.editor->isGroupVisible(g.empty));
    // The three areas of the other group must stay untouched.
    EXPECT_EQ(s.names().size(), 3u);
    // Not visible, so a corner click shows it: one step again, nothing changes.
    s.editor->unhideGroup(g.empty);
    EXPECT_EQ(s.records(), before + 2);
    EXPECT_FALSE(s.editor->isGroupVisible(g.empty));
    EXPECT_EQ(s.names().size(), 3u);

    // Without a validator nothing can be hidden.
    FillSection bare(false);
    bare.editor->hideGroup(0);
    bare.editor->unhideGroup(0);
    EXPECT_FALSE(bare.editor->isGroupVisible(0));
    EXPECT_EQ(bare.records(), 0u);
}

TEST(AreaGroupsTest, ShowingOverARegionFilledMeanwhileErasesThatArea)
{
    GroupedSquare g;
    FillSection& s = g.s;
    s.editor->hideGroup(g.group);
    // Once hidden, the region counts as free, and the fill creates a new area where "Brick" was.
    ASSERT_TRUE(s.press(Vec(1, 1), named(L"Concrete")));
    ASSERT_NE(areaNamed(s, L"Concrete"), nullptr);

    s.editor->unhideGroup(g.group);
    g.expectShown("shown over the new area");
    EXPECT_EQ(areaNamed(s, L"Concrete"), nullptr);
    const std::vector<int> kinds = childKinds(*s.lastRecord());
    // Only "Concrete" has to give way. Its erase shares the step with the restored areas, so one
    // undo reverses both.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 1), 1) << "one erase record, in the same step";
    EXPECT_EQ(kinds.back(), 2);

    s.editor->undo();
    EXPECT_NE(areaNamed(s, L"Concrete"), nullptr);
    EXPECT_EQ(areaNamed(s, L"Brick"), nullptr);
    // The area filled meanwhile is bound to the group and visible again.
    EXPECT_TRUE(s.editor->isGroupVisible(g.group));
}

TEST(AreaGroupsTest, HidingRightAfterAnUndoParksFreshPointsAndKeepsUntriangulableAreas)
{
    GroupedSquare g;
    FillSection& s = g.s;
    // An area whose outline crosses itself, bound to the group: it has no
    // point inside and could never be shown again.
    Cycle* bowTie = s.area({Vec(7, 7), Vec(9, 9), Vec(9, 7), Vec(7, 9)}, named(L"Bow tie"));
    ASSERT_NE(bowTie, nullptr);
    ci::geometry::AreasGroupCycleBind bind;
    ASSERT_TRUE(s.sync->getBindByCycle(bowTie->getUniqueID(), bind));
    // The area lies within the group's corners (0,0) and (10,10), so it is bound like the others
    // and the hiding has to deal with it.
    ASSERT_EQ(bind.group_id, g.group);

    s.editor->hideGroup(g.group);
    s.editor->undo(); // the drawing data is now out of date
    // The second hiding needs a point inside each area to find it again later. After the undo
    // those points must come from rebuilt drawing data, not from what the first hiding left.
    s.editor->hideGroup(g.group);
    EXPECT_EQ(s.names(), (std::vector<std::wstring>{L"Bow tie"}));
    EXPECT_TRUE(s.editor->isGroupVisible(g.group)) << "the bow tie's bind holds no point: it stays visible";
    ASSERT_TRUE(s.sync->getBindByCycle(bowTie->getUniqueID(), bind));
    // An area that stays in the graph must not be marked hidden, or the bookkeeping and the graph
    // would disagree.
    EXPECT_FALSE(bind.isHidden());

    // The group already counts as visible because of the bow tie, yet the two hidden areas must
    // still come back, along with the layer on the bottom edge.
    s.editor->unhideGroup(g.group);
    EXPECT_NE(areaNamed(s, L"Brick"), nullptr);
    EXPECT_NE(areaNamed(s, L"Insulation"), nullptr);
    EXPECT_EQ(edgeMaterialName(s, Vec(0, 0), Vec(10, 0)), L"Layer");
}

} // namespace area_fill_test
