// The area editor's fill with the current material: a press in the fill mode
// over real lines, areas and a wired groups-cycles validator, each fill
// checked with its undo and redo; the erase callback; the carrying over of
// edge materials; the fill without undo.

#include "AreaFillSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace area_fill_test
{

using CycleSet = std::set<Cycle*>;

// The set is ordered by address, so comparing two of them checks for the same area objects and
// ignores their index order in the graph. A fill that is undone must therefore bring back the very
// objects it erased, not equal copies.
CycleSet cyclesOf(const Areas& graph)
{
    return CycleSet(graph.getCycles().begin(), graph.getCycles().end());
}

// Outer square S with a free ring H inside (S's region has H as its hole), and
// a separate rectangle T.
void drawSquareWithRing(FillSection& s)
{
    // The ring at 2..4 shares no node with the outer square, so the drawing has three regions: the
    // square without the ring's inside, the ring's inside, and the rectangle.
    s.polygon({Vec(0, 0), Vec(6, 0), Vec(6, 6), Vec(0, 6)});
    s.polygon({Vec(2, 2), Vec(4, 2), Vec(4, 4), Vec(2, 4)});
    // The rectangle starts at x = 10 and the square ends at x = 6, which leaves a strip between
    // them that belongs to no region. A later test presses there at (8, 0.5).
    s.polygon({Vec(10, 0), Vec(12, 0), Vec(12, 1), Vec(10, 1)});
}

// Each case gets a fresh section, is filled with one press, and is then undone and redone. The
// graph, the validator's binds and the undo record are compared with snapshots taken before and
// after the press.
TEST(AreaFillTest, RegionFillCasesWithUndoAndRedo)
{
    struct Case
    {
        const char* name;
        // The returned areas must be in the order in which the erase record lists them, because
        // the two are compared element by element.
        std::function<std::vector<Cycle*>(FillSection&)> setup; // the areas expected to be replaced
        Vec point;
        // The numbers are the operation types cast to int: 1 is the erase record, 0 the add
        // record, and 2 stands for both the validator's record and the record of carried-over edge
        // materials. {1, 2, 0, 2} is thus erase, validator, add, edge materials. With nothing
        // replaced only {2, 0} remains.
        std::vector<int> kinds;  // children of the batch record
        std::size_t newHoles;    // holes of the new area
        std::size_t erasedHoles; // holes listed after the replaced areas
    };
    const std::vector<Case> cases = {
        {"inside an area: replaced with its hole, the area in the hole stays",
         [](FillSection& s)
         {
             // The graph then holds three cycles: the outer area, its hole, and the area filling
             // that hole. The press at (1, 1) replaces the first two. The third has no parent, so
             // it is not taken along with the outer area.
             Cycle* outer = s.filled(Vec(1, 1), named(L"Old outer"));
             s.filled(Vec(3, 3), named(L"Old inner"));
             return std::vector<Cycle*>{outer};
         },
         Vec(1, 1),
         {1, 2, 0, 2},
         1,
         1},
        {"inside the hole of an area: that area stays",
         [](FillSection& s)
         {
             // The point (3, 3) lies within the outer outline but in its hole, so the outer area
             // does not cover it and must survive the fill.
             s.filled(Vec(1, 1), named(L"Old outer"));
             return std::vector<Cycle*>{};
         },
         Vec(3, 3),
         {2, 0},
         0,
         0},
        {"an outline along an area's edge replaces it although it misses the point",
         [](FillSection& s)
         {
             // The strip reaches only to y = 0.2 while the press is at y = 0.5. It is replaced
             // because its bottom edge from (10, 0) to (12, 0) lies on the outline of the filled
             // region.
             Cycle* strip = s.area({Vec(10, 0), Vec(12, 0), Vec(12, 0.2), Vec(10, 0.2)}, named(L"Strip"));
             return std::vector<Cycle*>{strip};
         },
         Vec(11, 0.5),
         {1, 2, 0, 2},
         0,
         0},
        {"a region holding an area in its hole: added as hole, the filling area stays",
         [](FillSection& s)
         {
             // Only the ring's inside is filled beforehand. The new area around it gets the ring
             // as a hole cycle of its own, next to the existing area with the same outline.
             s.filled(Vec(3, 3), named(L"Old inner"));
             return std::vector<Cycle*>{};
         },
         Vec(1, 1),
         {2, 0},
         1,
         0},
        {"an empty region", [](FillSection&) { return std::vector<Cycle*>{}; }, Vec(11, 0.5), {2, 0}, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FillSection s;
        drawSquareWithRing(s);
        const std::vector<Cycle*> replaced = c.setup(s);
        auto& data = s.editor->getRenderingDataManager();
        data.getCyclesData();
        const CycleSet before = cyclesOf(*s.areas);
        // Declared with plain auto, this is a copy, so the changes made by the press cannot reach
        // it.
        const auto bindsBefore = s.sync->getCycleToBindMap();
        std::map<Cycle*, std::wstring> materialsBefore;
        for (Cycle* cycle : before)
            materialsBefore[cycle] = cycle->m_strName;
        // The fills made by the setup notify too, so the count restarts here and the check for 1
        // covers the press alone.
        s.notified = 0;

        ASSERT_TRUE(s.press(c.point, named(L"New")));
        EXPECT_EQ(s.notified, 1);
        // The setup fills without undo and leaves the stack empty, so the one record found here is
        // the press's batch.
        ASSERT_EQ(s.records(), 1u);
        const auto batch = s.lastRecord();
        ASSERT_EQ(batch->getOperationType(), Kind::OperationBatch);
        // This has to be an ASSERT: child<N> advances through the children without a bounds check,
        // so the number of children must be known before it is used below.
        ASSERT_EQ(childKinds(*batch), c.kinds);

        // The add record: the new area, then its holes.
        const auto added = lastChildOfKind(*batch, Kind::OperationAdd);
        ASSERT_TRUE(added);
        // With one hole the add record lists two cycles, the new area in front and its hole behind
        // it.
        ASSERT_EQ(added->m_cycles.size(), 1 + c.newHoles);
        Cycle* created = added->m_cycles.front();
        EXPECT_EQ(created->m_strName, L"New");
        EXPECT_TRUE(created->containsCheckSubcycles(c.point, 1e-12));
        // Lists are compared in order, so the record must keep the holes in the same order as the
        // area itself does.
        EXPECT_EQ(std::list<Cycle*>(added->m_cycles.begin() + 1, added->m_cycles.end()),
                  created->getSubcycles());
        EXPECT_TRUE(s.bound(created)) << "the validator learnt of the new area";
        // findCycleData gives an index, or -1 for a cycle it does not have, as the check on
        // replaced areas below shows.
        EXPECT_GE(data.findCycleData(created), 0);

        // With nothing replaced the batch has no erase record and its first child is the
        // validator's, so child<0> may be read as the erase record only inside this branch.
        if (!replaced.empty())
        {
            const auto erased = child<0>(*batch);
            // The size check also protects the next line, where std::equal reads replaced.size()
            // entries from the erase record without looking at its end.
            ASSERT_EQ(erased->m_cycles.size(), replaced.size() + c.erasedHoles);
            EXPECT_TRUE(std::equal(replaced.begin(), replaced.end(), erased->m_cycles.begin()));
            for (Cycle* cycle : replaced)
            {
                // The replaced areas have left the graph but are still read here, for their unique
                // ids and holes. The test relies on the erased objects staying alive while the
                // undo stack has their record.
                EXPECT_FALSE(s.areas->hasCycle(cycle));
                EXPECT_FALSE(s.bound(cycle));
                EXPECT_EQ(data.findCycleData(cycle), -1);
                for (Cycle* hole : cycle->getSubcycles())
                    EXPECT_NE(std::find(erased->m_cycles.begin(), erased->m_cycles.end(), hole),
                              erased->m_cycles.end());
            }
        }
        // Every area that was not replaced is still there.
        for (Cycle* cycle : before)
        {
            // A hole is erased along with its area, so a cycle counts as replaced when either it
            // or its parent is in the list. In the first case that covers the outer area and its
            // hole, but not the area inside the hole.
            const bool wasReplaced =
                std::find(replaced.begin(), replaced.end(), cycle) != replaced.end() ||
                (cycle->getParent() != nullptr &&
                 std::find(replaced.begin(), replaced.end(), cycle->getParent()) != replaced.end());
            EXPECT_EQ(s.areas->hasCycle(cycle), !wasReplaced);
        }
        const CycleSet after = cyclesOf(*s.areas);
        const auto bindsAfter = s.sync->getCycleToBindMap();

        s.editor->undo();
        // Pointer equality is needed here: the records refer to areas by pointer, so undo must put
        // the same objects back.
        EXPECT_EQ(cyclesOf(*s.areas), before);
        EXPECT_EQ(s.sync->getCycleToBindMap(), bindsBefore);
        for (const auto& [cycle, name] : materialsBefore)
            EXPECT_EQ(cycle->m_strName, name);
        // Undo must also attach the holes to their area again. Having them back in the graph as
        // loose cycles would pass the set comparison above but fail here.
        for (Cycle* cycle : replaced)
            EXPECT_EQ(cycle->getSubcycles().size(), c.erasedHoles);
        EXPECT_FALSE(s.areas->hasCycle(created));
        EXPECT_TRUE(s.sync->checkConsistency());

        s.editor->redo();
        // Redo brings back the area created by the press instead of filling again, since a new
        // fill would give a different pointer and fail this comparison.
        EXPECT_EQ(cyclesOf(*s.areas), after);
        EXPECT_EQ(s.sync->getCycleToBindMap(), bindsAfter);
        EXPECT_EQ(created->getSubcycles().size(), c.newHoles);
        // Going back and forth leaves the single record on the stack; redo must not push another
        // one.
        EXPECT_EQ(s.records(), 1u);
    }
}

TEST(AreaFillTest, PointOutsideEveryRegionChangesNothing)
{
    FillSection s;
    drawSquareWithRing(s);
    // An existing area gives the failed presses something they could wrongly erase or unbind.
    s.filled(Vec(1, 1), named(L"Old"));
    const CycleSet before = cyclesOf(*s.areas);
    const auto binds = s.sync->getCycleToBindMap();
    s.notified = 0;
    // The points are far away, left of the square, between the square and the rectangle, and
    // exactly on the square's right edge. The last one shows that a point on a line belongs to no
    // region.
    for (const Vec& p : {Vec(20, 20), Vec(-1, 3), Vec(8, 0.5), Vec(6, 3)})
    {
        EXPECT_FALSE(s.press(p, named(L"New")));
        EXPECT_EQ(s.records(), 0u);
        EXPECT_EQ(cyclesOf(*s.areas), before);
        EXPECT_EQ(s.sync->getCycleToBindMap(), binds);
        EXPECT_EQ(s.notified, 0);

        // The free function is called directly as well, to show that a failed fill returns null
        // and does not call the erase callback even once.
        int calls = 0;
        EXPECT_EQ(ci::geometry::floodFill(*s.lines, *s.areas, p, named(L"New"),
                                          boost::function1<void, Areas::cycle_set_t&>(
                                              [&calls](Areas::cycle_set_t&) { ++calls; })),
                  nullptr);
        EXPECT_EQ(calls, 0);
    }
}

// The callback sees the areas with their holes and arches before the fill
// erases them, and records them in ascending unique-id order.
TEST(AreaFillTest, EraseCallbackRecordsBeforeErasing)
{
    FillSection s;
    // The middle line of two squares was erased from the drawing: one fill
    // over both replaces the two areas.
    s.polygon({Vec(0, 0), Vec(1, 0), Vec(2, 0), Vec(2, 1), Vec(1, 1), Vec(0, 1)});
    // The ring lies in the left half only. The region around (1.5, 0.5) is the whole 2 by 1
    // rectangle, with this ring as its hole.
    s.polygon({Vec(0.3, 0.3), Vec(0.6, 0.3), Vec(0.6, 0.6), Vec(0.3, 0.6)});
    Cycle* left = s.area({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, named(L"Left"));
    Cycle* right = s.area({Vec(1, 0), Vec(2, 0), Vec(2, 1), Vec(1, 1)}, named(L"Right"));
    // The corners run clockwise, the opposite way to the outlines of the two squares.
    Cycle* hole = s.areas->addCycle(
        std::list<Vec>{Vec(0.3, 0.3), Vec(0.3, 0.6), Vec(0.6, 0.6), Vec(0.6, 0.3)}, nullptr);
    ASSERT_NE(hole, nullptr);
    // Once it is a subcycle of the left area, the hole is erased with that area although the
    // callback's set does not name it.
    s.areas->addSubcycles(left, {hole});
    right->getArches().front()->material = edgeMaterial(0.01);
    ASSERT_TRUE(s.bound(left) && s.bound(right));

    // The fill below bypasses the editor's press, so the batch that the callback writes into is
    // made by hand.
    const auto batch = s.editor->makeCyclicResult(Kind::OperationBatch);
    std::vector<Areas::segment_type> saved;
    // A failing ASSERT inside the lambda leaves only the lambda, and the test would go on. The
    // flag is set at the lambda's end and tells the test that the callback ran to completion.
    bool checked = false;
    const boost::function1<void, Areas::cycle_set_t&> callback = [&](Areas::cycle_set_t& erased)
    {
        EXPECT_EQ(erased, (Areas::cycle_set_t{left, right}));
        s.editor->fillAreasErasedCyclesCallback(erased, batch, saved);
        // The callback adds just the erase record, although it also unbinds the areas in the
        // validator. The validator's own record, seen in the batch of a press, is not added here.
        ASSERT_EQ(batch->getChildren().size(), 1u);
        const auto record = child<0>(*batch);
        EXPECT_EQ(record->getOperationType(), Kind::OperationErase);
        // The areas come first in unique-id order and the hole follows after both, not directly
        // after the left area that owns it.
        EXPECT_EQ(record->m_cycles, (std::vector<Cycle*>{left, right, hole}));
        for (Cycle* cycle : record->m_cycles)
            EXPECT_TRUE(s.areas->hasCycle(cycle)) << "still in the graph while recorded";
        EXPECT_FALSE(s.bound(left) || s.bound(right)) << "the validator was told";
        checked = true;
    };
    Cycle* created = ci::geometry::floodFill(*s.lines, *s.areas, Vec(1.5, 0.5), named(L"New"), callback);
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(checked);
    ASSERT_EQ(saved.size(), 8u) << "the arches of the outer areas, not of the hole";
    // Each square has four arches, so entries 0 to 3 are the left area's and 4 to 7 the right
    // area's, in the order of their outlines.
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(saved[i].v1, polygonOf(*left)[i]);
        EXPECT_EQ(saved[4 + i].v1, polygonOf(*right)[i]);
    }
    // Entry 4 is the right area's first arch, the one given a material above. The saved segment
    // shares that material object; a copy is made only when it is carried over.
    EXPECT_EQ(saved[4].material, right->getArches().front()->material);
    EXPECT_FALSE(s.areas->hasCycle(left) || s.areas->hasCycle(right) || s.areas->hasCycle(hole));

    // An empty set records nothing.
    Areas::cycle_set_t none;
    const auto empty = s.editor->makeCyclicResult(Kind::OperationBatch);
    s.editor->fillAreasErasedCyclesCallback(none, empty, saved);
    EXPECT_TRUE(empty->getChildren().empty());
    // The count is still 8, so the callback appends to the saved arches and does not clear what an
    // earlier call left there.
    EXPECT_EQ(saved.size(), 8u);
}

// Carrying edge materials over from the replaced areas to the new outline.
// Left and right squares, their middle line erased from the drawing; a
// neighbour area below the left square stays.
TEST(AreaFillTest, EdgeMaterialsCarryOver)
{
    struct Case
    {
        const char* name;
        // Sets edge materials; returns what the new bottom-left edge should carry ("" for none).
        std::function<std::wstring(FillSection&, Cycle* left, Cycle* right, Cycle* below)> setup;
        std::wstring belowTop; // the neighbour's side of the bottom-left edge afterwards
        std::wstring newTop;   // the new top-right edge
    };
    // Each call makes a new material object, so the pointer comparisons further down can tell the
    // edges apart even where names agree.
    const auto mat = [](const std::wstring& name)
    {
        auto m = edgeMaterial(0.01);
        m->m_strName = name;
        return m;
    };
    const std::vector<Case> cases = {
        {"the replaced area's edge material goes to the same edge",
         [&](FillSection&, Cycle* left, Cycle*, Cycle*)
         {
             // Each side of an edge has its own arch, and the direction selects it. The left area
             // runs counter-clockwise, so its bottom is (0, 0) to (1, 0), while the neighbour
             // below has the same edge from (1, 0) to (0, 0).
             archFromTo(*left, Vec(0, 0), Vec(1, 0))->material = mat(L"Foil");
             return std::wstring(L"Foil");
         },
         L"", L""},
        {"an edge with a material on the other side keeps what it has",
         [&](FillSection&, Cycle* left, Cycle*, Cycle* below)
         {
             // The new area's edge ends up without a material: the Foil is not carried over
             // because the neighbour's side already has the Membrane.
             archFromTo(*left, Vec(0, 0), Vec(1, 0))->material = mat(L"Foil");
             archFromTo(*below, Vec(1, 0), Vec(0, 0))->material = mat(L"Membrane");
             return std::wstring();
         },
         L"Membrane", L""},
        {"two replaced areas: each gives its own edges; the shared edge's materials go with the edge",
         [&](FillSection&, Cycle* left, Cycle* right, Cycle*)
         {
             // The edge at x = 1 is not part of the new outline, so both of its materials vanish
             // with it. The edge from (2, 1) to (1, 1) is part of it and hands its material on.
             archFromTo(*left, Vec(1, 0), Vec(1, 1))->material = mat(L"Left side");
             archFromTo(*right, Vec(1, 1), Vec(1, 0))->material = mat(L"Right side");
             archFromTo(*right, Vec(2, 1), Vec(1, 1))->material = mat(L"Top");
             return std::wstring();
         },
         L"", L"Top"},
        {"two replaced areas on one edge: the first in unique-id order gives it",
         [&](FillSection& s, Cycle* left, Cycle*, Cycle*)
         {
             // This area is created after the left one and so comes later in unique-id order. Its
             // material is set first, which shows that the id decides and not the order of
             // assignment.
             Cycle* over = s.area({Vec(0, 0), Vec(1, 0), Vec(1, 0.5), Vec(0, 0.5)}, named(L"Over"));
             archFromTo(*over, Vec(0, 0), Vec(1, 0))->material = mat(L"Later");
             archFromTo(*left, Vec(0, 0), Vec(1, 0))->material = mat(L"Earlier");
             return std::wstring(L"Earlier");
         },
         L"", L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FillSection s;
        s.polygon({Vec(0, 0), Vec(1, 0), Vec(2, 0), Vec(2, 1), Vec(1, 1), Vec(0, 1)});
        Cycle* left = s.area({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, named(L"Left"));
        Cycle* right = s.area({Vec(1, 0), Vec(2, 0), Vec(2, 1), Vec(1, 1)}, named(L"Right"));
        Cycle* below = s.area({Vec(0, -1), Vec(1, -1), Vec(1, 0), Vec(0, 0)}, named(L"Below"));
        const std::wstring expected = c.setup(s, left, right, below);
        // Taken after the setup has set its materials, and including arches without one. Undo is
        // later checked against these pointers.
        std::map<Arch*, boost::shared_ptr<Material>> materials;
        for (Cycle* cycle : s.areas->getCycles())
            for (Arch* arch : cycle->getArches())
                materials[arch] = arch->material;

        // The point is in the left half above y = 0.5, so it lies outside the extra area of the
        // last case, which spans only the lower half.
        ASSERT_TRUE(s.press(Vec(0.5, 0.75), named(L"New")));
        const auto batch = s.lastRecord();
        ASSERT_EQ(childKinds(*batch), (std::vector<int>{1, 2, 0, 2}));
        Cycle* created = child<2>(*batch)->m_cycles.front();
        EXPECT_FALSE(s.areas->hasCycle(left));
        EXPECT_FALSE(s.areas->hasCycle(right));
        EXPECT_TRUE(s.areas->hasCycle(below));

        Arch* bottomLeft = archFromTo(*created, Vec(0, 0), Vec(1, 0));
        Arch* topRight = archFromTo(*created, Vec(2, 1), Vec(1, 1));
        ASSERT_TRUE(bottomLeft && topRight);
        const auto nameOf = [](const Arch* arch)
        { return arch->material ? arch->material->m_strName : std::wstring(); };
        EXPECT_EQ(nameOf(bottomLeft), expected);
        EXPECT_EQ(nameOf(topRight), c.newTop);
        EXPECT_EQ(nameOf(archFromTo(*below, Vec(1, 0), Vec(0, 0))), c.belowTop);
        for (Arch* arch : created->getArches())
            for (const auto& [old, material] : materials)
                if (arch->material)
                {
                    EXPECT_NE(arch->material, material) << "a copy of its own";
                }
        const auto refill = child<3>(*batch);
        // The record lists just the arches that received a material: one for the Foil, none for
        // the Membrane case, one for the Top. It is present in the batch even when it is empty.
        EXPECT_EQ(refill->m_arches.size(), (expected.empty() ? 0u : 1u) + (c.newTop.empty() ? 0u : 1u));

        s.editor->undo();
        for (const auto& [arch, material] : materials)
            EXPECT_EQ(arch->material, material) << "undo gives every edge its own material object back";
        EXPECT_TRUE(s.areas->hasCycle(left) && s.areas->hasCycle(right));
        s.editor->redo();
        // The arch pointers taken before the undo are used again, so redo must restore the same
        // arches with their carried-over materials.
        EXPECT_EQ(nameOf(bottomLeft), expected);
        EXPECT_EQ(nameOf(topRight), c.newTop);
    }
}

TEST(AreaFillTest, RefillWithNothingSavedLeavesTheRecordReference)
{
    FillSection s;
    Cycle* square = s.area({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, named(L"Square"));
    boost::shared_ptr<Record> record;
    // With nothing saved the reference is left as it was, whether it is null, as here, or already
    // refers to a record, as below.
    s.editor->refillArches({}, square, record);
    EXPECT_FALSE(record);
    const auto kept = s.editor->makeCyclicResult(Kind::OperationAdd);
    record = kept;
    s.editor->refillArches({}, square, record);
    EXPECT_EQ(record, kept);

    // Saved arches without materials: a record, with nothing in it.
    std::vector<Areas::segment_type> saved{
        static_cast<const Areas::segment_type&>(*square->getArches().front())};
    s.editor->refillArches(saved, square, record);
    // The record is an in-out argument: once there are saved arches, it is pointed at a new record
    // and the one passed in is dropped from it.
    ASSERT_NE(record, kept);
    EXPECT_EQ(record->getOperationType(), Kind::OperationUpdateForward);
    EXPECT_TRUE(record->m_arches.empty());
}

// Filling an area with its own material replaces it and records the change.
TEST(AreaFillTest, SameMaterialStillReplaces)
{
    FillSection s;
    s.polygon({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)});
    const Material concrete = named(L"Concrete");
    Cycle* old = s.filled(Vec(0.5, 0.5), concrete);
    ASSERT_TRUE(s.press(Vec(0.5, 0.5), concrete));
    EXPECT_FALSE(s.areas->hasCycle(old));
    ASSERT_EQ(s.areas->getCycles().size(), 1u);
    // A different unique id proves that a new area was made and that the old one was not simply
    // kept. The old area is still readable because the press can be undone.
    EXPECT_NE(s.areas->getCycles().front()->getUniqueID(), old->getUniqueID());
    EXPECT_TRUE(s.editor->canUndo());
}

// Without a live validator the batch holds no validator record.
TEST(AreaFillTest, WithoutValidator)
{
    // The editor gets an empty weak pointer, but the section still has its validator, and filled()
    // binds the old area there directly.
    FillSection s(false);
    s.polygon({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)});
    s.filled(Vec(0.5, 0.5), named(L"Old"));
    const auto binds = s.sync->getCycleToBindMap();
    ASSERT_TRUE(s.press(Vec(0.5, 0.5), named(L"New")));
    EXPECT_EQ(childKinds(*s.lastRecord()), (std::vector<int>{1, 0, 2}));
    // The bind of the replaced area is still in the map, since the editor had no validator to
    // tell.
    EXPECT_EQ(s.sync->getCycleToBindMap(), binds);
}

// The same fill on two copies of one drawing, whose areas lie in memory in
// different orders, records the same areas in the same order.
TEST(AreaFillTest, RecordsDoNotDependOnAddresses)
{
    const auto run = [](bool copy)
    {
        FillSection s;
        // Three squares in a row whose inner lines were erased from the drawing.
        s.polygon({Vec(0, 0), Vec(1, 0), Vec(2, 0), Vec(3, 0), Vec(3, 1), Vec(2, 1), Vec(1, 1), Vec(0, 1)});
        auto source = copy ? emptyGraph<Areas>() : s.areas;
        // This triangle is made first and so takes the lowest unique id, which leaves 1, 2 and 3
        // for the squares.
        Cycle* scrap = source->addCycle(std::list<Vec>{Vec(5, 5), Vec(6, 5), Vec(6, 6)}, nullptr);
        for (int i = 0; i < 3; ++i)
        {
            Cycle* cycle =
                source->addCycle(std::list<Vec>{Vec(i, 0), Vec(i + 1, 0), Vec(i + 1, 1), Vec(i, 1)}, nullptr);
            static_cast<Material&>(*cycle) = named(std::to_wstring(i));
            archFromTo(*cycle, Vec(i, 0), Vec(i + 1, 0))->material = edgeMaterial(0.01);
        }
        // Erasing the first moves the last into its index: the index order is
        // no longer the creation order, and a copy is made in index order.
        source->eraseCycle(scrap);
        // The indices now read 3, 1, 2, and the copy creates its areas in that order while keeping
        // their unique ids. Allocation order, and with it the address order, can then differ
        // between the two runs.
        if (copy)
            *s.areas = *source;
        std::vector<int> addressOrder;
        for (Cycle* cycle : CycleSet(s.areas->getCycles().begin(), s.areas->getCycles().end()))
            addressOrder.push_back(cycle->getUniqueID());
        EXPECT_TRUE(s.press(Vec(0.5, 0.5), named(L"New")));
        const auto erased = child<0>(*s.lastRecord());
        // The edge material record is the last child of the batch.
        const auto refill = boost::dynamic_pointer_cast<Record>(s.lastRecord()->getChildren().back());
        std::vector<int> refilled;
        for (const Arch* arch : refill->m_arches)
            refilled.push_back(static_cast<int>(arch->getNode1()->position.x));
        // Only plain numbers are returned, because the section and its areas are gone once the
        // lambda ends.
        return std::make_tuple(uniqueIds(erased->m_cycles), refilled, addressOrder);
    };
    const auto [original, originalRefill, originalAddresses] = run(false);
    const auto [copied, copiedRefill, copiedAddresses] = run(true);
    EXPECT_EQ(original, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copied, original);
    EXPECT_EQ(copiedRefill, originalRefill);
    EXPECT_EQ(originalRefill, (std::vector<int>{0, 1, 2}));
    // Only meaningful when the copies really differ in memory order.
    if (originalAddresses == copiedAddresses)
        std::printf("note: both copies have the same address order\n");
}

// The fill without undo (merge and import steps).
TEST(AreaFillTest, FillWithoutUndo)
{
    FillSection s;
    drawSquareWithRing(s);
    Cycle* old = s.filled(Vec(1, 1), named(L"Old"));
    archFromTo(*old, Vec(0, 0), Vec(6, 0))->material = edgeMaterial(0.01);
    const auto binds = s.sync->getCycleToBindMap();
    s.notified = 0;
    Cycle* created = nullptr;
    ASSERT_TRUE(s.editor->floodFill(Vec(1, 1), named(L"Imported"), &created));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->m_strName, L"Imported");
    EXPECT_EQ(created->getSubcycles().size(), 1u);
    EXPECT_FALSE(s.areas->hasCycle(old));
    EXPECT_FALSE(archFromTo(*created, Vec(0, 0), Vec(6, 0))->material) << "no carrying over";
    EXPECT_EQ(s.records(), 0u);
    // The map still has the replaced area's bind and none for the new area; a caller that wants
    // the new area bound does it itself, as filled() does.
    EXPECT_EQ(s.sync->getCycleToBindMap(), binds) << "the validator is not told";
    EXPECT_EQ(s.notified, 1);
    EXPECT_GE(s.editor->getRenderingDataManager().findCycleData(created), 0);

    // Starting from a non-null value shows that a failed fill resets the output to null and does
    // not just leave it untouched.
    created = old;
    EXPECT_FALSE(s.editor->floodFill(Vec(30, 30), named(L"Imported"), &created));
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(s.notified, 1);
}

} // namespace area_fill_test
