// Grouping and ungrouping construction lines on a real construction-line
// editor whose groups-cycles validator is wired as in the model pipeline:
// the grouping rules, the group tree each command leaves, undo and redo of
// tree, validators and selection (one areas set and two), the refusal to
// dissolve a group whose areas are hidden, and a grouping followed by an
// erase that renumbers the grouped nodes.

#include "AreaFillSection.h"
#include "Graph2DGUIManagerInst.h"

#include "geometry/ConstructionAxes.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace area_fill_test;
using Editor = ci::geometry::LinesGUIManager;
using Group = ci::geometry::Graph2DGroup;
using Bind = ci::geometry::AreasGroupCycleBind;

// The tree as text, children in id order: "id[nodes]{children}".
std::string describe(const Group& group)
{
    std::ostringstream out;
    out << group.getID() << '[';
    bool first = true;
    for (const int node : group.getNodes())
    {
        out << (first ? "" : ",") << node;
        first = false;
    }
    out << "]{";
    std::vector<Group::ptr> children = group.getChildren();
    std::sort(children.begin(), children.end(),
              [](const Group::ptr& a, const Group::ptr& b) { return a->getID() < b->getID(); });
    for (std::size_t i = 0; i < children.size(); ++i)
        out << (i == 0 ? "" : ",") << describe(*children[i]);
    out << '}';
    return out.str();
}

using P = std::pair<double, double>;

// The tree with each node named by its position, children in id order:
// erasing renumbers nodes, their positions stay.
std::string describeByPosition(const Group& group, const Lines& graph)
{
    std::vector<P> points;
    std::vector<int> unknown;
    for (const int node : group.getNodes())
    {
        if (node >= 0 && static_cast<std::size_t>(node) < graph.getNodes().size())
            points.emplace_back(graph.getNodes()[static_cast<std::size_t>(node)]->position.x,
                                graph.getNodes()[static_cast<std::size_t>(node)]->position.y);
        else
            unknown.push_back(node);
    }
    std::sort(points.begin(), points.end());
    std::ostringstream out;
    out << group.getID() << '[';
    for (const P& p : points)
        out << '(' << p.first << ',' << p.second << ')';
    for (const int node : unknown)
        out << "(no node " << node << ')';
    out << "]{";
    std::vector<Group::ptr> children = group.getChildren();
    std::sort(children.begin(), children.end(),
              [](const Group::ptr& a, const Group::ptr& b) { return a->getID() < b->getID(); });
    for (const Group::ptr& child : children)
        out << describeByPosition(*child, graph);
    out << '}';
    return out.str();
}

// Everything a validator's copy carries: the slot table with hidden points
// and kept properties, both indexes, the free slots and the shifts.
std::string describe(const Sync& validator)
{
    std::ostringstream out;
    for (std::size_t slot = 0; slot < validator.getBinds().size(); ++slot)
    {
        const Bind& bind = validator.getBinds()[slot];
        out << slot << ": group " << bind.group_id << " cycle " << bind.cycle_id << " box " << bind.min.x
            << ',' << bind.min.y << ' ' << bind.max.x << ',' << bind.max.y << " hidden";
        for (const Vec& p : bind.hidden_contained_points)
            out << ' ' << p.x << ',' << p.y;
        out << " kept '";
        for (const wchar_t c : bind.cycle_properties.m_strName)
            out << static_cast<char>(c);
        out << "' arches " << bind.arches.size() << '\n';
    }
    out << "by group:";
    for (const auto& [group, cycles] : validator.getGroupToBindMap())
        for (const auto& [cycle, slot] : cycles)
            out << ' ' << group << '/' << cycle << '@' << slot;
    out << "\nby cycle:";
    for (const auto& [cycle, slot] : validator.getCycleToBindMap())
        out << ' ' << cycle << '@' << slot;
    out << "\nfree:";
    for (const int slot : validator.getAvailableBindSlots())
        out << ' ' << slot;
    out << "\nshifts:";
    for (const Vec& shift : validator.getCyclesShift())
        out << ' ' << shift.x << ',' << shift.y;
    return out.str();
}

// An area of `areas` bound in `validator` as the fill tool binds it: to the
// smallest group around it, or to none.
int boundArea(Areas& areas, Sync& validator, const std::list<Vec>& outline, const Material& material)
{
    Areas::Cycle* cycle = areas.addCycle(outline, nullptr);
    EXPECT_NE(cycle, nullptr);
    if (cycle == nullptr)
        return -1;
    static_cast<Material&>(*cycle) = material;
    validator.newCycle(cycle->getID(), cycle->getUniqueID(), -1, false);
    return cycle->getUniqueID();
}

std::list<Vec> box(double x0, double y0, double x1, double y1)
{
    return {Vec(x0, y0), Vec(x1, y0), Vec(x1, y1), Vec(x0, y1)};
}

// Unit squares side by side, square k with nodes 4k..4k+3 at x = 2k, and the
// construction-line editor of the section with its validator.
// A further areas set over the same lines, wired as the model pipeline wires
// each set: its own validator, region fill and areas graph.
struct AreaSet
{
    boost::shared_ptr<Areas> areas = emptyGraph<Areas>();
    boost::shared_ptr<Sync> sync;
    boost::shared_ptr<Holder> fillNode = boost::make_shared<Holder>("pslg_fill", areas);
    boost::shared_ptr<Holder> areasNode = boost::make_shared<Holder>("areas", areas);

    AreaSet(const boost::shared_ptr<Holder>& linesNode, int index)
        : sync(boost::make_shared<Sync>("groups_cycles_sync_" + std::to_string(index)))
    {
        // The lines node names each of its outputs once.
        ci::AlgorithmValidator::connect(linesNode, sync, "lines", sync->getName());
        ci::AlgorithmValidator::connect(sync, fillNode, "groups_cycles_sync", "pslg_fill");
        ci::AlgorithmValidator::connect(fillNode, areasNode, "pslg_fill", "areas");
    }
};

struct GroupingSection : FillSection
{
    std::vector<std::unique_ptr<AreaSet>> moreSets;
    boost::shared_ptr<Editor> lines_editor;
    int linesChanges = 0;

    explicit GroupingSection(int squares, int areaSets = 1)
    {
        for (int k = 0; k < squares; ++k)
            polygon({Vec(2.0 * k, 0), Vec(2.0 * k + 1, 0), Vec(2.0 * k + 1, 1), Vec(2.0 * k, 1)});
        Editor::sync_validators_t validators{sync};
        for (int k = 1; k < areaSets; ++k)
        {
            moreSets.push_back(std::make_unique<AreaSet>(linesNode, k));
            validators.push_back(moreSets.back()->sync);
        }
        for (const auto& validator : validators)
            validator->clear(); // wired and up to date
        lines_editor = boost::make_shared<Editor>(
            nullptr, lines, boost::make_shared<ci::geometry::ConstructionAxes<double>>(), validators, 40, 120,
            1e-4, true);
        lines_editor->addGraphChangeNotifier([this] { ++linesChanges; });
    }

    ci::geometry::Graph2DGroupsManager& groups() const { return *lines->getGroupsManager(); }
    std::string tree() const { return describe(*groups().getRootGroup()); }
    // A group of the nodes made in the current group, as a loaded project has it.
    int preGroup(const std::list<int>& nodes)
    {
        int id = -1;
        EXPECT_TRUE(groups().group(nodes, Vec(0, 0), Vec(1, 1), id));
        return id;
    }
    void select(const std::vector<int>& ids)
    {
        lines_editor->clearNodeSelection(false);
        std::vector<Lines::node_t*> nodes;
        for (const int id : ids)
            nodes.push_back(lines->getNodes().at(static_cast<std::size_t>(id)));
        lines_editor->addNodesToSelection(nodes);
    }
    std::vector<int> selected() const
    {
        std::vector<int> ids = lines_editor->getNodeSelection().getSelectedIDs();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::size_t steps() const { return lines_editor->getUndoStack().getStack().size(); }
    std::string treeByPosition() const { return describeByPosition(*groups().getRootGroup(), *lines); }
    std::vector<int> idsAt(const std::vector<Vec>& points) const
    {
        std::vector<int> ids;
        for (const Vec& p : points)
        {
            const auto* node = lines->findClosestNode(p, 1e-9);
            EXPECT_NE(node, nullptr) << p.x << ',' << p.y;
            if (node != nullptr)
                ids.push_back(node->getID());
        }
        return ids;
    }
    std::vector<P> selectedPositions() const
    {
        std::vector<P> out;
        for (const auto* node : lines_editor->getNodeSelection().getSelectedNodes())
            out.emplace_back(node->position.x, node->position.y);
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Counts the copies of the validator whose operation-starting callback it
// is: copying a validator copies its callback.
struct CopyCounter
{
    std::shared_ptr<int> copies = std::make_shared<int>(0);
    CopyCounter() = default;
    CopyCounter(const CopyCounter& other) : copies(other.copies) { ++*copies; }
    CopyCounter& operator=(const CopyCounter&) = default;
    void operator()() const {}
};

const std::list<int> kSquare0{0, 1, 2, 3};
const std::list<int> kSquare1{4, 5, 6, 7};
const std::list<int> kSquare2{8, 9, 10, 11};

TEST(LinesGroupingTest, GroupFollowsTheGroupRules)
{
    const struct
    {
        const char* name;
        int squares;
        std::vector<std::list<int>> before; // made in the root, in order
        int enter;                          // group made current; -1 the root
        std::vector<int> selection;
        bool can;
        std::string after;
    } cases[] = {
        {"a line in the root", 1, {}, -1, {0, 1}, true, "-1[2,3]{0[0,1]{}}"},
        {"one node", 1, {}, -1, {0}, false, "-1[0,1,2,3]{}"},
        {"nodes of one child group", 2, {kSquare0}, -1, {0, 1}, false, "-1[4,5,6,7]{0[0,1,2,3]{}}"},
        {"two of three child groups",
         3,
         {kSquare0, kSquare1, kSquare2},
         -1,
         {0, 4},
         true,
         "-1[]{2[8,9,10,11]{},3[]{0[0,1,2,3]{},1[4,5,6,7]{}}}"},
        {"both of two child groups",
         2,
         {kSquare0, kSquare1},
         -1,
         {0, 4},
         false,
         "-1[]{0[0,1,2,3]{},1[4,5,6,7]{}}"},
        {"a child group and a node of the root",
         2,
         {kSquare0},
         -1,
         {0, 4},
         true,
         "-1[5,6,7]{1[4]{0[0,1,2,3]{}}}"},
        {"all of a current group without children",
         2,
         {kSquare0},
         0,
         {0, 1, 2, 3},
         false,
         "-1[4,5,6,7]{0[0,1,2,3]{}}"},
        {"part of a current group", 2, {kSquare0}, 0, {0, 1}, true, "-1[4,5,6,7]{0[2,3]{1[0,1]{}}}"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GroupingSection s(c.squares);
        for (const auto& nodes : c.before)
            s.preGroup(nodes);
        if (c.enter >= 0)
            s.groups().makeGroupCurrent(c.enter);
        s.select(c.selection);
        EXPECT_EQ(s.lines_editor->canGroup(), c.can);
        s.lines_editor->group();
        EXPECT_EQ(s.tree(), c.after);
        EXPECT_EQ(s.steps(), c.can ? 1u : 0u);
        EXPECT_EQ(s.selected().size(), c.can ? 0u : c.selection.size()) << "a refusal keeps the selection";
        EXPECT_EQ(s.lines_editor->getCurrentOperationMode(), Editor::OperationIdle);
    }
}

TEST(LinesGroupingTest, ANewGroupSpansItsNodesAndTakesTheSmallestFreeIdentifier)
{
    GroupingSection s(3);
    s.preGroup(kSquare0);
    s.preGroup(kSquare1);
    s.preGroup(kSquare2);
    ASSERT_TRUE(s.groups().ungroup(1)); // identifiers 0 and 2 in use
    s.select({5, 6});                   // (3, 0) and (3, 1)
    s.lines_editor->group();
    const Group::ptr made = s.groups().getGroup(1);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getNodes(), (std::set<int>{5, 6}));
    EXPECT_EQ(made->getMin(), Vec(3, 0));
    EXPECT_EQ(made->getMax(), Vec(3, 1));
    EXPECT_EQ(made->getParent(), s.groups().getRootGroup());
}

TEST(LinesGroupingTest, GroupingReachesTheValidatorAndUndoRedoRestoreTreeValidatorAndSelection)
{
    GroupingSection s(3);
    s.preGroup(kSquare0);
    s.preGroup(kSquare1);
    s.preGroup(kSquare2);
    // An area inside square 0, bound to no group yet.
    ASSERT_NE(s.areas->addCycle(std::list<Vec>{Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, nullptr),
              nullptr);
    const std::string before = s.tree();
    s.select({0, 6}); // a corner of square 0 and one of square 1: the box holds the area
    ASSERT_TRUE(s.sync->isValid());

    s.lines_editor->group();
    const std::string after = s.tree();
    EXPECT_EQ(after, "-1[]{2[8,9,10,11]{},3[]{0[0,1,2,3]{},1[4,5,6,7]{}}}");
    EXPECT_TRUE(s.sync->isGroupBinded(3)) << "the validator learnt of group 3";
    EXPECT_FALSE(s.sync->isValid());
    EXPECT_EQ(s.linesChanges, 1);

    s.lines_editor->undo();
    EXPECT_EQ(s.tree(), before);
    EXPECT_EQ(s.selected(), (std::vector<int>{0, 6}));
    EXPECT_FALSE(s.sync->isGroupBinded(3)) << "the validator as it was before";

    s.lines_editor->redo();
    EXPECT_EQ(s.tree(), after);
    EXPECT_TRUE(s.sync->isGroupBinded(3));
}

TEST(LinesGroupingTest, UngroupDissolvesTheOutermostGroupsBelowTheCurrentOne)
{
    const struct
    {
        const char* name;
        int enter;
        std::vector<int> selection;
        bool can;
        std::string after;
    } cases[] = {
        // Group 3 holds groups 0 and 1; group 2 is square 2; square 3 is in the root.
        {"a nested group's node", -1, {0}, true, "-1[12,13,14,15]{0[0,1,2,3]{},1[4,5,6,7]{},2[8,9,10,11]{}}"},
        {"nodes of two groups", -1, {0, 8}, true, "-1[8,9,10,11,12,13,14,15]{0[0,1,2,3]{},1[4,5,6,7]{}}"},
        {"a node of the root only",
         -1,
         {12},
         false,
         "-1[12,13,14,15]{2[8,9,10,11]{},3[]{0[0,1,2,3]{},1[4,5,6,7]{}}}"},
        {"inside the outer group", 3, {0}, true, "-1[12,13,14,15]{2[8,9,10,11]{},3[0,1,2,3]{1[4,5,6,7]{}}}"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GroupingSection s(4);
        s.preGroup(kSquare0);
        s.preGroup(kSquare1);
        s.preGroup(kSquare2);
        s.preGroup({0, 4}); // group 3 around groups 0 and 1
        if (c.enter >= 0)
            s.groups().makeGroupCurrent(c.enter);
        const std::string before = s.tree();
        s.select(c.selection);
        EXPECT_EQ(s.lines_editor->canUngroup(), c.can);

        EXPECT_TRUE(s.lines_editor->ungroup());
        EXPECT_EQ(s.tree(), c.after);
        EXPECT_TRUE(s.selected().empty());
        EXPECT_EQ(s.steps(), 1u) << "also a step that changes nothing";

        s.lines_editor->undo();
        EXPECT_EQ(s.tree(), before);
        EXPECT_EQ(s.selected(), c.selection);
        EXPECT_EQ(s.groups().getCurrentGroup()->getID(), c.enter);
    }
}

TEST(LinesGroupingTest, UngroupRefusesGroupsWhoseAreasAreAllHidden)
{
    GroupingSection s(2);
    s.preGroup(kSquare0);
    Bind bind;
    bind.group_id = 0;
    bind.cycle_id = 41;
    bind.hidden_contained_points = {Vec(0.5, 0.5)};
    s.sync->addBind(bind);
    s.select({0});

    EXPECT_FALSE(s.lines_editor->ungroup());
    EXPECT_EQ(s.tree(), "-1[4,5,6,7]{0[0,1,2,3]{}}");
    EXPECT_EQ(s.selected(), std::vector<int>{0});
    EXPECT_EQ(s.steps(), 0u);
    EXPECT_TRUE(s.sync->isGroupBinded(0));
    EXPECT_TRUE(s.sync->isValid());

    // One visible area is enough: the group goes and so do its binds, and
    // undo brings both back.
    bind.cycle_id = 42;
    bind.hidden_contained_points.clear();
    s.sync->addBind(bind);
    EXPECT_TRUE(s.lines_editor->ungroup());
    EXPECT_EQ(s.tree(), "-1[0,1,2,3,4,5,6,7]{}");
    EXPECT_FALSE(s.sync->isGroupBinded(0));
    EXPECT_FALSE(s.sync->isValid());
    s.lines_editor->undo();
    EXPECT_EQ(s.tree(), "-1[4,5,6,7]{0[0,1,2,3]{}}");
    EXPECT_TRUE(s.sync->isGroupBinded(0));
}

TEST(LinesGroupingTest, InsideABatchTheCommandsActButRecordNothing)
{
    GroupingSection s(2);
    s.lines_editor->beginBatchUndo();
    s.select({0, 1});
    s.lines_editor->group();
    s.select({0});
    EXPECT_TRUE(s.lines_editor->ungroup());
    s.lines_editor->endBatchUndo();
    EXPECT_EQ(s.steps(), 1u) << "the batch alone";
    EXPECT_EQ(s.tree(), "-1[0,1,2,3,4,5,6,7]{}");
}

TEST(LinesGroupingTest, AnEditorNotOwnedBySharedPointerFailsBeforeTheTreeChanges)
{
    GroupingSection s(1);
    Editor loose(nullptr, s.lines, boost::make_shared<ci::geometry::ConstructionAxes<double>>(),
                 Editor::sync_validators_t{s.sync}, 40, 120, 1e-4, true);
    std::vector<Lines::node_t*> nodes{s.lines->getNodes()[0], s.lines->getNodes()[1]};
    loose.addNodesToSelection(nodes);
    EXPECT_THROW(loose.group(), boost::bad_weak_ptr);
    EXPECT_EQ(s.tree(), "-1[0,1,2,3]{}");
    EXPECT_EQ(loose.getNodeSelection().getSelectedIDs().size(), 2u);
}

TEST(LinesGroupingTest, UndoGivesEveryAreasSetItsValidatorBackInFull)
{
    // Squares 0 and 1 grouped (groups 0 and 1), square 2 in the root. Set one:
    // an area in each square. Set two: square 0 in two halves, the left one
    // hidden, and an area in square 2.
    const struct
    {
        const char* name;
        std::vector<int> selection;
        bool group; // else ungroup
    } cases[] = {
        // A new group around group 0 and two corners of square 2 takes square
        // 2's areas in both sets.
        {"group", {0, 8, 10}, true},
        // Dissolving group 0 drops its binds in both sets, the hidden one too.
        {"ungroup", {1}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GroupingSection s(3, 2);
        Sync& first = *s.sync;
        AreaSet& other = *s.moreSets[0];
        Sync& second = *other.sync;
        s.preGroup(kSquare0);
        s.preGroup(kSquare1);
        boundArea(*s.areas, first, box(0, 0, 1, 1), named(L"brick"));
        boundArea(*s.areas, first, box(2, 0, 3, 1), named(L"wood"));
        boundArea(*s.areas, first, box(4, 0, 5, 1), named(L"stone"));
        const int hidden = boundArea(*other.areas, second, box(0, 0, 0.5, 1), named(L"cork"));
        boundArea(*other.areas, second, box(0.5, 0, 1, 1), named(L"glass"));
        boundArea(*other.areas, second, box(4, 0, 5, 1), named(L"steel"));
        second.hideCycle(hidden, {Vec(0.25, 0.5)}, named(L"cork"), {});
        ASSERT_TRUE(second.isGroupBinded(0));
        ASSERT_TRUE(second.isGroupVisible(0)) << "one of its two areas shows";

        const std::string tree = s.tree();
        const std::string firstBefore = describe(first);
        const std::string secondBefore = describe(second);
        s.select(c.selection);
        if (c.group)
            s.lines_editor->group();
        else
            EXPECT_TRUE(s.lines_editor->ungroup());
        ASSERT_NE(s.tree(), tree);
        const std::string firstAfter = describe(first);
        const std::string secondAfter = describe(second);
        EXPECT_NE(firstAfter, firstBefore);
        EXPECT_NE(secondAfter, secondBefore);

        s.lines_editor->undo();
        EXPECT_EQ(s.tree(), tree);
        EXPECT_EQ(describe(first), firstBefore);
        EXPECT_EQ(describe(second), secondBefore);
        Bind kept;
        ASSERT_TRUE(second.getBindByCycle(hidden, kept));
        EXPECT_EQ(kept.hidden_contained_points, (std::list<Vec>{Vec(0.25, 0.5)}));
        EXPECT_TRUE(first.checkConsistency());
        EXPECT_TRUE(second.checkConsistency());

        s.lines_editor->redo();
        EXPECT_EQ(describe(first), firstAfter);
        EXPECT_EQ(describe(second), secondAfter);
    }
}

TEST(LinesGroupingTest, InsideABatchNoValidatorIsCopiedAfterTheChange)
{
    for (const bool batch : {false, true})
    {
        SCOPED_TRACE(batch ? "in a batch" : "alone");
        GroupingSection s(2, 2);
        std::vector<CopyCounter> counters(2);
        s.sync->setOperationStartingCallback(counters[0]);
        s.moreSets[0]->sync->setOperationStartingCallback(counters[1]);
        const auto copies = [&counters]
        {
            std::vector<int> out;
            for (CopyCounter& counter : counters)
                out.push_back(std::exchange(*counter.copies, 0));
            return out;
        };
        copies(); // those of setting the callbacks
        // The copy before is taken while the change may still fail; the copy
        // after only for the undo step.
        const std::vector<int> expected(2, batch ? 1 : 2);
        if (batch)
            s.lines_editor->beginBatchUndo();
        s.select({0, 1});
        s.lines_editor->group();
        EXPECT_EQ(copies(), expected) << "group";
        s.select({0});
        EXPECT_TRUE(s.lines_editor->ungroup());
        EXPECT_EQ(copies(), expected) << "ungroup";
        if (batch)
            s.lines_editor->endBatchUndo();
        EXPECT_EQ(s.tree(), "-1[0,1,2,3,4,5,6,7]{}");
    }
}

TEST(LinesGroupingTest, AGroupingComesBackWithTheUndoOfAnEraseThatRenumbersItsNodes)
{
    // A free line whose ends, nodes 0 and 1, are grouped with the squares
    // below them: erasing it takes a node of each group out and gives their
    // identifiers to the last two nodes, the corners of the third square.
    GroupingSection s(0);
    s.line(Vec(0.5, 3), Vec(2.5, 3));
    s.polygon({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)});
    s.polygon({Vec(2, 0), Vec(3, 0), Vec(3, 1), Vec(2, 1)});
    const std::vector<Vec> third{Vec(4, 0), Vec(5, 0), Vec(5, 1), Vec(4, 1)};
    s.polygon(third);
    boundArea(*s.areas, *s.sync, box(0, 0, 1, 1), named(L"brick"));
    boundArea(*s.areas, *s.sync, box(4, 0, 5, 1), named(L"stone"));
    s.select({0, 2, 3, 4, 5});
    s.lines_editor->group();
    s.select({1, 6, 7, 8, 9});
    s.lines_editor->group();
    const std::string grouped = s.treeByPosition();
    ASSERT_EQ(grouped,
              "-1[(4,0)(4,1)(5,0)(5,1)]{0[(0,0)(0,1)(0.5,3)(1,0)(1,1)]{}1[(2,0)(2,1)(2.5,3)(3,0)(3,1)]{}}");
    const std::string validator = describe(*s.sync);
    ASSERT_EQ(s.steps(), 2u);

    ASSERT_TRUE(s.lines_editor->eraseLines(Vec(1.5, 3), 0.1, true));
    EXPECT_EQ(s.lines->getNodes().size(), 12u);
    EXPECT_EQ(s.treeByPosition(),
              "-1[(4,0)(4,1)(5,0)(5,1)]{0[(0,0)(0,1)(1,0)(1,1)]{}1[(2,0)(2,1)(3,0)(3,1)]{}}");
    EXPECT_EQ(s.steps(), 1u) << "the erase alone: the groupings named the old identifiers";

    s.lines_editor->undo();
    EXPECT_EQ(s.treeByPosition(), grouped) << "every node back in its group";
    EXPECT_FALSE(s.lines_editor->canUndo()) << "the groupings can no longer be undone";
    EXPECT_EQ(describe(*s.sync), validator);

    // A grouping now names the nodes as they are numbered after the undo.
    const std::vector<int> ids = s.idsAt(third);
    ASSERT_NE(std::vector<int>(ids.begin(), ids.end()), (std::vector<int>{10, 11, 12, 13}))
        << "the third square was renumbered";
    s.select(ids);
    ASSERT_TRUE(s.lines_editor->canGroup());
    s.lines_editor->group();
    const std::string regrouped = s.treeByPosition();
    EXPECT_EQ(regrouped, "-1[]{0[(0,0)(0,1)(0.5,3)(1,0)(1,1)]{}1[(2,0)(2,1)(2.5,3)(3,0)(3,1)]{}"
                         "2[(4,0)(4,1)(5,0)(5,1)]{}}");
    EXPECT_TRUE(s.sync->isGroupBinded(2)) << "the third square's area";

    s.lines_editor->undo();
    EXPECT_EQ(s.treeByPosition(), grouped);
    EXPECT_EQ(s.selectedPositions(), (std::vector<P>{{4, 0}, {4, 1}, {5, 0}, {5, 1}}));
    EXPECT_EQ(describe(*s.sync), validator);
    s.lines_editor->redo();
    EXPECT_EQ(s.treeByPosition(), regrouped);
    EXPECT_TRUE(s.sync->isGroupBinded(2));
}

} // namespace
