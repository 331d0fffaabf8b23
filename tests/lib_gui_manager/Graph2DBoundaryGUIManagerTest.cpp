// The boundary assignment editor on boundary graphs made by the project's
// boundary detection from small drawn sections: which edges a pick reaches,
// single, strip and straight-run assignment, dragging and the eyedropper,
// expanding and clearing, the undo history, the list operations that reach
// the geometry, the morphology kept in step and the saved section.
//
// The wall: brick (0 to 0.3) and insulation (0.3 to 0.4), 1 high, the left
// side drawn in three pieces; far to the right two regions whose bottom
// turns by 5 and 5 degrees, and by 10 degrees at once. The frame: a frame
// with an adiabatic block on its left (a conducting block beyond it), a
// fixed-temperature block below it and a glazing pane on its right; apart, an
// adiabatic region with a conducting core in its hole.

#include "BoundaryEditorSection.h"

#include "any_serialization/AnySerialization.h"
#include "geometry/graph2D/algorithm/BoundaryStrips.h"
#include "parameter/Parameters.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/bind/bind.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace gui_manager_test
{
namespace
{

using ci::heat_conduction_2d::Material;

// Half a millimetre-scale square is enough here: the shortest drawn edge is 0.02 long, so a pick
// at the middle of an edge stays 0.01 away from its ends and reaches that edge alone. Picks placed
// on a node reach both neighbours.
constexpr double kPick = 1e-3;
const double kDegree = std::acos(-1.0) / 180.0;

// The angle is measured from the positive x axis, not from the previous edge. Chained calls with 5
// and then 10 therefore give unit edges at 0, 5 and 10 degrees, a turn of 5 degrees at each
// corner.
Pt turned(const Pt& from, double degrees)
{
    return from + Pt(std::cos(degrees * kDegree), std::sin(degrees * kDegree));
}

// Owns the drawing and the graph built from it. The arch getters look segments up by their end
// points on each call, so a test names an edge by its drawn coordinates and does not depend on the
// order in which the detection numbers the arches.
struct Wall
{
    DrawnSection section;
    boost::shared_ptr<BoundaryGraph> graph;
    // The bent regions' bottom corners.
    Pt p0{5, 0}, p1{6, 0}, p2 = turned(p1, 5), p3 = turned(p2, 10);
    // The default initialisers run in declaration order, so q1 has to stand before q2, which is
    // computed from it; p1, p2 and p3 depend on each other in the same way.
    Pt q0{10, 0}, q1{11, 0}, q2 = turned(q1, 10);

    Wall()
    {
        section.line(Pt(0, 0), Pt(0.3, 0));
        section.line(Pt(0.3, 0), Pt(0.4, 0));
        section.line(Pt(0.4, 0), Pt(0.4, 1));
        section.line(Pt(0.4, 1), Pt(0.3, 1));
        section.line(Pt(0.3, 1), Pt(0, 1));
        // These three lines cut the left side at y = 0.6 and y = 0.3. The pieces are collinear but
        // stay separate arches, which the strip, straight-run and dragging tests depend on.
        section.line(Pt(0, 1), Pt(0, 0.6));
        section.line(Pt(0, 0.6), Pt(0, 0.3));
        section.line(Pt(0, 0.3), Pt(0, 0));
        // This line separates the two regions and is used from both sides, so the graph holds two
        // arches on it, one for each region, and neither is a boundary arch.
        section.line(Pt(0.3, 0), Pt(0.3, 1));
        // The last corners sit at p3.x and at 5, which makes both sides vertical. The run along
        // the bottom then ends at sharp corners and only the small turns between p0 and p3 decide
        // how far it goes.
        section.polygon({p0, p1, p2, p3, Pt(p3.x, 2), Pt(5, 2)});
        section.polygon({q0, q1, q2, Pt(q2.x, 2), Pt(10, 2)});
        // Each fill point has to lie strictly inside its region, and the fills come before the
        // build because the graph takes the region names and materials from them.
        section.fill(Pt(0.1, 0.5), L"brick");
        section.fill(Pt(0.35, 0.5), L"insulation");
        section.fill(Pt(5.5, 1), L"bent");
        section.fill(Pt(10.5, 1), L"turned");
        graph = section.build();
    }

    // Meant for segments that carry exactly one arch, such as the outer sides; the line between
    // brick and insulation carries two. A wrong count is reported as a non-fatal failure, after
    // which the first arch, or null when there is none, is returned.
    BoundaryArch* only(const Pt& a, const Pt& b) const
    {
        const auto found = archesOn(*graph, a, b);
        EXPECT_EQ(found.size(), 1u) << "(" << a.x << ", " << a.y << ")-(" << b.x << ", " << b.y << ")";
        return found.empty() ? nullptr : found.front();
    }
    // The pieces of the left side, bottom to top.
    BoundaryArch* left(int piece) const
    {
        // Valid pieces are 0 to 2, since the piece takes its upper end from the next entry: piece
        // 1 runs from 0.3 to 0.6.
        const double y[] = {0, 0.3, 0.6, 1};
        return only(Pt(0, y[piece]), Pt(0, y[piece + 1]));
    }
    BoundaryArch* right() const { return only(Pt(0.4, 0), Pt(0.4, 1)); }
    // Asks the geometry library for every arch, so the tests compare the editor with the same rule
    // for exposed arches and keep the graph's order.
    std::vector<BoundaryArch*> exposed() const
    {
        std::vector<BoundaryArch*> list;
        for (BoundaryArch* arch : graph->getArches())
            if (ci::geometry::isExposedBoundaryArch(*graph, arch))
                list.push_back(arch);
        return list;
    }
    // The exposed arches of the wall itself (x below 1).
    std::vector<BoundaryArch*> wallRing() const
    {
        std::vector<BoundaryArch*> list;
        // Looking at one node is enough because no arch links the wall, which ends at x = 0.4, to
        // the bent regions, which start at x = 5. What is left are the eight drawn outer edges:
        // two below, one on the right, two above and three on the left.
        for (BoundaryArch* arch : exposed())
            if (arch->getNode1()->position.x < 1)
                list.push_back(arch);
        return list;
    }
};

// Places a conducting frame against each kind of neighbour that decides whether an edge takes a
// condition. Edges between two regions carry an arch for each of them, so tests pick the right one
// through ownedBy by region name.
struct Frame
{
    DrawnSection section;
    boost::shared_ptr<BoundaryGraph> graph;

    Frame()
    {
        // The extra corners at y = 0.02 and y = 0.08 cut the right side so that its middle segment
        // has the same end points as the pane's left side. Both regions then have an arch on
        // exactly that segment.
        section.polygon({Pt(1, 0), Pt(1.1, 0), Pt(1.1, 0.02), Pt(1.1, 0.08), Pt(1.1, 0.1), Pt(1, 0.1)});
        section.polygon({Pt(1.1, 0.02), Pt(1.2, 0.02), Pt(1.2, 0.08), Pt(1.1, 0.08)});
        section.polygon({Pt(0.95, 0), Pt(1, 0), Pt(1, 0.1), Pt(0.95, 0.1)});
        // This conducting block touches the frame nowhere: the adiabatic block from 0.95 to 1 lies
        // between them. Its outer edges could take a condition, so they show whether an expansion
        // leaks past the adiabatic block.
        section.polygon({Pt(0.9, 0), Pt(0.95, 0), Pt(0.95, 0.1), Pt(0.9, 0.1)});
        section.polygon({Pt(1, -0.05), Pt(1.1, -0.05), Pt(1.1, 0), Pt(1, 0)});
        section.polygon({Pt(2, 0), Pt(2.3, 0), Pt(2.3, 0.3), Pt(2, 0.3)});
        // Drawn wholly inside the previous square, so that one becomes a ring with a hole and this
        // one fills the hole.
        section.polygon({Pt(2.1, 0.1), Pt(2.2, 0.1), Pt(2.2, 0.2), Pt(2.1, 0.2)});
        section.fill(Pt(1.05, 0.05), L"frame");
        section.fill(Pt(1.15, 0.05), L"glazing", Material::Transparent);
        section.fill(Pt(0.97, 0.05), L"adiabatic", Material::Adiabatic);
        section.fill(Pt(0.92, 0.05), L"beyond");
        section.fill(Pt(1.05, -0.02), L"fixed", Material::FixedTemperature);
        section.fill(Pt(2.05, 0.05), L"adiabatic ring", Material::Adiabatic);
        section.fill(Pt(2.15, 0.15), L"core");
        graph = section.build();
    }

    // The arch of the segment a-b that the named region lists as its own.
    BoundaryArch* ownedBy(const Pt& a, const Pt& b, const std::wstring& region) const
    {
        for (BoundaryArch* arch : archesOn(*graph, a, b))
        {
            // The adjacency map is keyed by arch id and lists the regions that use the arch. An
            // arch that nobody uses may have no entry or a null one, so both are skipped.
            const auto users = graph->getArchAdjacencyMap().find(arch->getID());
            if (users == graph->getArchAdjacencyMap().end() || users->second == nullptr)
                continue;
            // Both arches of a shared segment can list both regions. Only the entry whose second
            // member is this very arch tells that the region has it as its own, and not as the
            // twin of its own.
            for (const auto& user : *users->second)
                if (user.second == arch && user.first->m_strName == region)
                    return arch;
        }
        ADD_FAILURE() << "no arch of the region on the segment";
        return nullptr;
    }
};

// Counts the geometry-change notifications of an editor.
struct NotificationCounter
{
    int count = 0;
    void operator()() { ++count; }
};

// The notifier holds a copy of the shared pointer, so the counter lives as long as either the
// editor or the test needs it. Tests that call this after their setup count only the operations
// that follow.
boost::shared_ptr<NotificationCounter> countNotifications(BoundaryEditor& editor)
{
    auto counter = boost::make_shared<NotificationCounter>();
    editor.addGeometryChangeNotifier([counter] { (*counter)(); });
    return counter;
}

// Undone steps are counted too: undo moves back through the stack without removing the record, so
// three assignments and one undo still give 3.
std::size_t historySize(const BoundaryEditor& editor)
{
    return editor.getUndoStack().getStack().size();
}

// Needs at least one recorded step, as back() on an empty stack is undefined. The reference cast
// throws std::bad_cast if the newest record is of another kind, which fails the test instead of
// reading a wrong object.
const ci::geometry::BoundaryEditorOperationResult& lastRecord(const BoundaryEditor& editor)
{
    return dynamic_cast<const ci::geometry::BoundaryEditorOperationResult&>(
        *editor.getUndoStack().getStack().back());
}

ci::math::vec3<double> at3(const Pt& p)
{
    return ci::math::vec3<double>(p.x, p.y, 0);
}

// Works on a copy of the condition's parameters and hands the whole map back through setBoundary.
// The other parameters stay as they were, and the change passes through the editor, which has to
// refresh its drawing colours.
void setColour(BoundaryEditor& editor, int id, const Colour& colour)
{
    ci::ParameterMap map = editor.getBoundary(id);
    ci::set_param("color", map, colour);
    editor.setBoundary(id, map);
}

// The colour of the arch's boundary entry; a sentinel when it has none.
Colour drawnColour(BoundaryEditor& editor, const BoundaryArch* arch)
{
    // The data is generated before the lookup, so the index belongs to the present lists. The
    // sentinel has negative components and so differs from every colour the tests use, which keeps
    // a missing entry apart from the white of an unassigned arch.
    auto& data = editor.getRenderingDataManager();
    data.generate();
    const int at = data.findBoundaryArchData(arch);
    if (at < 0)
        return Colour(-1, -1, -1, -1);
    return data.getBoundaryArchesData()[static_cast<std::size_t>(at)].colors.front();
}

// ---------------------------------------------------------------------------
// Which edges take a condition

TEST(Graph2DBoundaryGUIManagerTest, OnlyBoundaryArchesArePicked)
{
    Frame frame;
    // An arch that no region uses.
    auto* n1 = frame.graph->addNode(Pt(3, 0), false, 0);
    // The two nodes lie away from every region and the arch is added by hand after the detection,
    // so no region lists it as a user.
    auto* n2 = frame.graph->addNode(Pt(3.1, 0), false, 0);
    ASSERT_NE(frame.graph->addArch(n1, n2), nullptr);
    const auto editor = frame.section.makeEditor(1);

    struct Case
    {
        const char* edge;
        Pt point;
        bool picked;
    };
    // Taken together the cases give the rule: a conducting region takes a condition where it meets
    // the outside or a transparent region. Adiabatic, fixed-temperature and transparent regions
    // take none on their own outer edges, and an adiabatic neighbour blocks the edge.
    const Case cases[] = {
        {"conducting region and the outside", Pt(1.05, 0.1), true},
        {"conducting and adiabatic", Pt(1, 0.05), false},
        {"conducting and fixed temperature", Pt(1.05, 0), false},
        {"conducting and transparent, through the pane's own arch", Pt(1.1, 0.05), true},
        {"adiabatic and the outside", Pt(0.975, 0), false},
        {"transparent and the outside", Pt(1.2, 0.05), false},
        {"conducting core in the hole of an adiabatic region", Pt(2.15, 0.1), false},
        {"adiabatic region and the outside", Pt(2.15, 0), false},
        {"an arch used by nobody", Pt(3.05, 0), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.edge);
        const std::vector<int> before = allIds(*frame.graph);
        EXPECT_EQ(editor->findArch(c.point, kPick, 0) != nullptr, c.picked);
        EXPECT_EQ(editor->assignBoundary(c.point, kPick, 0, true), c.picked);
        // On a picked edge the single assignment has just given the arch id 0, so the strip call
        // also shows that an arch already carrying the id does not make the strip fail.
        EXPECT_EQ(editor->assignBoundaryStrip(c.point, kPick, 0, true), c.picked);
        if (!c.picked)
        {
            EXPECT_EQ(allIds(*frame.graph), before);
        }
        // Takes back both steps of a picked case, so the next case starts from a graph without
        // ids; the comparison below confirms that undo restored every arch.
        while (editor->canUndo())
            editor->undo();
        EXPECT_EQ(allIds(*frame.graph), before);
    }

    // Of the two arches between frame and pane, the pane's takes the
    // condition; the frame's twin never does.
    BoundaryArch* pane = frame.ownedBy(Pt(1.1, 0.02), Pt(1.1, 0.08), L"glazing");
    BoundaryArch* twin = frame.ownedBy(Pt(1.1, 0.02), Pt(1.1, 0.08), L"frame");
    ASSERT_NE(pane, twin);
    EXPECT_EQ(editor->findArch(Pt(1.1, 0.05), kPick, 0), pane);
    // Asked with id 0 and with the eyedropper's -1, the pick gives the same arch, so the pane's
    // arch does not win merely because of the id that is about to be assigned.
    EXPECT_EQ(editor->findArch(Pt(1.1, 0.05), kPick, -1), pane);
    EXPECT_TRUE(editor->assignBoundary(Pt(1.1, 0.05), kPick, 0, true));
    EXPECT_EQ(pane->boundaryID, 0);
    EXPECT_EQ(twin->boundaryID, -1);
}

// One condition on the frame's upper edge is spread as far as it goes. The run ends at (1, 0.1),
// where the adiabatic block begins, and at (1.1, 0), where the fixed-temperature block begins.
TEST(Graph2DBoundaryGUIManagerTest, ExpandDoesNotCrossAdiabaticOrFixedTemperatureEdges)
{
    Frame frame;
    const auto editor = frame.section.makeEditor(1);
    ASSERT_TRUE(editor->assignBoundary(Pt(1.05, 0.1), kPick, 0, true));
    ASSERT_TRUE(editor->expandBoundaries(true));

    // The frame's exposed run, the pane's arch included, takes the id.
    std::set<BoundaryArch*> expected;
    for (const auto& [a, b] : std::vector<std::pair<Pt, Pt>>{
             {Pt(1.1, 0.1), Pt(1, 0.1)}, {Pt(1.1, 0), Pt(1.1, 0.02)}, {Pt(1.1, 0.08), Pt(1.1, 0.1)}})
        expected.insert(frame.ownedBy(a, b, L"frame"));
    // The pane's arch joins the piece above it to the piece below it. If it did not take part, the
    // lowest piece, from y = 0 to y = 0.02, would stay unassigned.
    expected.insert(frame.ownedBy(Pt(1.1, 0.02), Pt(1.1, 0.08), L"glazing"));
    // Checks all arches, not just the expected four. The frame's twin behind the pane and the
    // outer edges of the conducting block beyond the adiabatic one must still have -1.
    for (BoundaryArch* arch : frame.graph->getArches())
        EXPECT_EQ(arch->boundaryID, expected.count(arch) != 0 ? 0 : -1)
            << "arch " << arch->getID() << " at (" << middle(*arch).x << ", " << middle(*arch).y << ")";
}

// ---------------------------------------------------------------------------
// Assignment

TEST(Graph2DBoundaryGUIManagerTest, ClicksWithTheCurrentCondition)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(3);
    const auto notified = countNotifications(*editor);
    // Boundary ids are no graph edit: the graph-change notifiers stay silent.
    int graphChanges = 0;
    editor->addGraphChangeNotifier([&graphChanges] { ++graphChanges; });
    BoundaryArch* piece = wall.left(1);
    const Pt click = middle(*piece);

    // Mode 1 on an unassigned arch, then again with the id it now carries.
    editor->startOperation(BoundaryEditor::OperationAssign);
    // The current id survives a change of mode: the strip click further down sets no id of its own
    // and still assigns 1.
    editor->setCurrentBoundaryID(1);
    EXPECT_TRUE(editor->OnMouseLeftDown(at3(click), kPick));
    EXPECT_EQ(piece->boundaryID, 1);
    EXPECT_EQ(historySize(*editor), 1u);
    EXPECT_EQ(notified->count, 1);
    // The arch already carries the id, so the press reports nothing done, adds no undo step and
    // sends no notification. Otherwise repeated clicks would fill the history with steps that
    // change nothing.
    EXPECT_FALSE(editor->OnMouseLeftDown(at3(click), kPick));
    EXPECT_EQ(historySize(*editor), 1u);
    EXPECT_EQ(notified->count, 1);

    // Mode 2 on it: the whole strip, also the arch that carried the id.
    editor->startOperation(BoundaryEditor::OperationAssignStrip);
    EXPECT_TRUE(editor->OnMouseLeftDown(at3(click), kPick));
    EXPECT_EQ(historySize(*editor), 2u);
    const auto ring = wall.wallRing();
    const auto& record = lastRecord(*editor);
    // Compared as sets because the order within the strip is left open; only the first place is
    // fixed, for the picked arch.
    EXPECT_EQ(std::set<BoundaryArch*>(record.m_arches.begin(), record.m_arches.end()),
              std::set<BoundaryArch*>(ring.begin(), ring.end()));
    EXPECT_EQ(record.m_arches.front(), piece);
    // The picked arch is recorded although its id stays 1. Its old data must hold 1 and not -1,
    // because undoing the strip has to leave it with the id from the earlier click.
    EXPECT_EQ(record.m_oldArchesData.front().boundaryID, 1);
    EXPECT_EQ(record.m_newArchesData.front().boundaryID, 1);
    for (BoundaryArch* arch : ring)
        EXPECT_EQ(arch->boundaryID, 1);
    EXPECT_EQ(notified->count, 2);

    // Other modes and buttons use no press.
    for (const auto mode : {BoundaryEditor::OperationNone, BoundaryEditor::OperationEyedropper})
    {
        // The eyedropper has no notifier here, and the arch under the cursor carries id 1 by now,
        // so the press returns false even though there is an id to report.
        editor->startOperation(mode);
        EXPECT_FALSE(editor->OnMouseLeftDown(at3(middle(*wall.right())), kPick));
        EXPECT_FALSE(editor->OnMouseLeftDClick(at3(middle(*wall.right())), kPick));
        EXPECT_FALSE(editor->OnMouseMotion(at3(middle(*wall.right())), true, false, kPick));
    }
    EXPECT_FALSE(editor->OnMouseRightDown(at3(click), kPick));
    EXPECT_FALSE(editor->OnMouseLeftUp(at3(click), kPick));
    EXPECT_FALSE(editor->OnDelete());
    EXPECT_EQ(historySize(*editor), 2u);

    // Undo takes the strip back to what each arch carried before it.
    editor->undo();
    // Each arch gets back its own old id, not one common value: the arch clicked first returns to
    // 1 while the right side returns to -1.
    EXPECT_EQ(piece->boundaryID, 1);
    EXPECT_EQ(wall.right()->boundaryID, -1);
    EXPECT_EQ(notified->count, 3);
    editor->undo();
    EXPECT_EQ(piece->boundaryID, -1);
    editor->redo();
    editor->redo();
    for (BoundaryArch* arch : ring)
        EXPECT_EQ(arch->boundaryID, 1);
    // Undo and redo notify like an assignment does: the two presses give 2, the two undos bring
    // the count to 4 and the two redos to 6.
    EXPECT_EQ(notified->count, 6);
    EXPECT_EQ(graphChanges, 0);
}

// When several arches lie in the pick square, one whose id differs from the id asked for goes
// first. Repeated clicks on a shared node can thus reach each of them in turn.
TEST(Graph2DBoundaryGUIManagerTest, APickPrefersAnArchWithAnotherId)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(2);
    // The pick square at the node between two pieces of the left side holds
    // both; clicks there assign one, then the other, then nothing.
    const Pt node(0, 0.3);
    BoundaryArch* first = editor->findArch(node, kPick, 1);
    // Which of the two pieces comes first depends on the order of the graph, so the test accepts
    // either and names the other one from it.
    ASSERT_TRUE(first == wall.left(0) || first == wall.left(1));
    BoundaryArch* second = first == wall.left(0) ? wall.left(1) : wall.left(0);
    EXPECT_TRUE(editor->assignBoundary(node, kPick, 1, true));
    EXPECT_EQ(first->boundaryID, 1);
    EXPECT_EQ(editor->findArch(node, kPick, 1), second);
    EXPECT_TRUE(editor->assignBoundary(node, kPick, 1, true));
    EXPECT_EQ(second->boundaryID, 1);
    EXPECT_EQ(editor->findArch(node, kPick, 1), first) << "all carry the id: the first in the graph's order";
    EXPECT_FALSE(editor->assignBoundary(node, kPick, 1, true));
    // The eyedropper's pick (id -1) prefers an assigned arch.
    EXPECT_TRUE(editor->assignBoundary(middle(*wall.left(2)), kPick, 0, true));
    // Undone, the upper piece is unassigned again while the middle one still carries 1. At the
    // node (0, 0.6) between them, a pick for -1 therefore has to return the middle piece.
    editor->undo();
    EXPECT_EQ(editor->findArch(Pt(0, 0.6), kPick, -1), wall.left(1));
    EXPECT_EQ(historySize(*editor), 3u);
}

TEST(Graph2DBoundaryGUIManagerTest, IdsOutsideTheListChangeNothing)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(3);
    const auto notified = countNotifications(*editor);
    const Pt click = middle(*wall.left(1));
    using Assign = bool (BoundaryEditor::*)(const Pt&, double, int, bool);
    // The three operations have the same signature, so one loop can call each through a member
    // pointer with recording both on and off.
    const std::pair<const char*, Assign> operations[] = {
        {"single", &BoundaryEditor::assignBoundary},
        {"strip", &BoundaryEditor::assignBoundaryStrip},
        {"straight run", &BoundaryEditor::assignCoplanarBoundary}};
    for (const auto& [name, assign] : operations)
        for (int id : {-1, 3, 7, -5})
        {
            EXPECT_FALSE(((*editor).*assign)(click, kPick, id, true)) << name << " " << id;
            EXPECT_FALSE(((*editor).*assign)(click, kPick, id, false)) << name << " " << id;
        }
    for (BoundaryArch* arch : wall.graph->getArches())
        EXPECT_EQ(arch->boundaryID, -1);
    EXPECT_EQ(historySize(*editor), 0u);
    EXPECT_EQ(notified->count, 0);

    // A pick that reaches no boundary arch: nothing either.
    EXPECT_FALSE(editor->assignBoundary(Pt(0.15, 0.5), kPick, 0, true));
    // This point lies on the line between brick and insulation, so arches are there but none takes
    // a condition. The other two points lie inside the brick and in empty space.
    EXPECT_FALSE(editor->assignBoundaryStrip(Pt(0.3, 0.5), kPick, 0, true));
    EXPECT_FALSE(editor->assignCoplanarBoundary(Pt(3, 3), kPick, 0, true));
    EXPECT_EQ(historySize(*editor), 0u);
    EXPECT_EQ(notified->count, 0);
}

TEST(Graph2DBoundaryGUIManagerTest, DoubleClickAssignsTheStraightRun)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(2);
    struct Case
    {
        const char* name;
        std::pair<Pt, Pt> clicked;
        std::vector<std::pair<Pt, Pt>> run;
    };
    // Directions are compared with the clicked arch and not added up from neighbour to neighbour.
    // From the arch at 0 degrees the one at 5 joins and the one at 10 does not; from the arch at 5
    // degrees both others are 5 away, so all three join. The left side ends at its right-angled
    // corners.
    const std::vector<Case> cases = {
        {"a side drawn in three collinear pieces",
         {Pt(0, 0.3), Pt(0, 0.6)},
         {{Pt(0, 0), Pt(0, 0.3)}, {Pt(0, 0.3), Pt(0, 0.6)}, {Pt(0, 0.6), Pt(0, 1)}}},
        {"a 5-degree turn goes on, a second 5 degrees from the clicked arch stops",
         {wall.p0, wall.p1},
         {{wall.p0, wall.p1}, {wall.p1, wall.p2}}},
        {"from the middle arch both neighbours are 5 degrees away",
         {wall.p1, wall.p2},
         {{wall.p0, wall.p1}, {wall.p1, wall.p2}, {wall.p2, wall.p3}}},
        {"a 10-degree turn stops the run", {wall.q0, wall.q1}, {{wall.q0, wall.q1}}},
    };
    editor->startOperation(BoundaryEditor::OperationAssign);
    editor->setCurrentBoundaryID(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Pt click = middle(*wall.only(c.clicked.first, c.clicked.second));
        // The press assigns the arch, the double click that follows its run.
        EXPECT_TRUE(editor->OnMouseLeftDown(at3(click), kPick));
        EXPECT_TRUE(editor->OnMouseLeftDClick(at3(click), kPick));
        // The press and the double click are two separate steps, so taking back the whole gesture
        // needs two undos.
        EXPECT_EQ(historySize(*editor), 2u);
        std::set<BoundaryArch*> expected;
        for (const auto& [a, b] : c.run)
            expected.insert(wall.only(a, b));
        for (BoundaryArch* arch : wall.graph->getArches())
            EXPECT_EQ(arch->boundaryID, expected.count(arch) != 0 ? 1 : -1) << "arch " << arch->getID();
        // The arch assigned by the press is part of the record even though its id does not change:
        // the left side gives 3 entries, not 2.
        EXPECT_EQ(lastRecord(*editor).m_arches.size(), expected.size());
        editor->undo();
        editor->undo();
        // The undos restore the ids and the clear resets the editor between cases. The mode is
        // chosen anew afterwards, but the current id is not, so it has to survive the clear for
        // the next case to assign 1.
        editor->clear();
        editor->startOperation(BoundaryEditor::OperationAssign);
        for (BoundaryArch* arch : wall.graph->getArches())
            ASSERT_EQ(arch->boundaryID, -1);
    }
    // A double click in mode 2 does nothing.
    editor->startOperation(BoundaryEditor::OperationAssignStrip);
    EXPECT_FALSE(editor->OnMouseLeftDClick(at3(middle(*wall.left(0))), kPick));
}

TEST(Graph2DBoundaryGUIManagerTest, DraggingPaintsArchByArchAndTheEyedropperOnlyReports)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(3);
    editor->startOperation(BoundaryEditor::OperationAssign);
    editor->setCurrentBoundaryID(2);
    // Without the first flag a motion paints nothing, even in assign mode with a valid id and an
    // arch under the cursor.
    EXPECT_FALSE(editor->OnMouseMotion(at3(middle(*wall.left(0))), false, false, kPick));
    EXPECT_TRUE(editor->OnMouseLeftDown(at3(middle(*wall.left(0))), kPick));
    EXPECT_TRUE(editor->OnMouseMotion(at3(middle(*wall.left(1))), true, false, kPick));
    // A second motion over the same arch finds the id already there and does nothing. That keeps a
    // drag at one undo step for each painted arch, three in this test, however many motion events
    // arrive.
    EXPECT_FALSE(editor->OnMouseMotion(at3(middle(*wall.left(1))), true, false, kPick));
    EXPECT_TRUE(editor->OnMouseMotion(at3(middle(*wall.left(2))), true, false, kPick));
    EXPECT_EQ(idsOf({wall.left(0), wall.left(1), wall.left(2), wall.right()}),
              (std::vector<int>{2, 2, 2, -1}));
    EXPECT_EQ(historySize(*editor), 3u);

    std::vector<int> reported;
    editor->setEyedropperNotifier([&reported](int id) { reported.push_back(id); });
    editor->startOperation(BoundaryEditor::OperationEyedropper);
    const std::vector<int> before = allIds(*wall.graph);
    EXPECT_FALSE(editor->OnMouseLeftDown(at3(middle(*wall.left(1))), kPick));
    EXPECT_FALSE(editor->OnMouseLeftDown(at3(middle(*wall.right())), kPick));
    EXPECT_FALSE(editor->OnMouseLeftDown(at3(Pt(0.15, 0.5)), kPick));
    // Of the three presses only the one on an arch with a condition reports. The unassigned right
    // side and the point inside the brick send nothing, so the receiver is not given -1.
    EXPECT_EQ(reported, std::vector<int>{2});
    EXPECT_EQ(allIds(*wall.graph), before);
    EXPECT_EQ(historySize(*editor), 3u);
    // Without a notifier the eyedropper still changes nothing.
    editor->setEyedropperNotifier({});
    EXPECT_FALSE(editor->OnMouseLeftDown(at3(middle(*wall.left(1))), kPick));
}

TEST(Graph2DBoundaryGUIManagerTest, AssignmentsWithoutRecordingAreNotUndoable)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(2, 20);
    const auto notified = countNotifications(*editor);
    EXPECT_TRUE(editor->assignBoundary(middle(*wall.right()), 5e-5, 1, false));
    EXPECT_TRUE(editor->assignBoundaryStrip(middle(*wall.left(0)), 5e-5, 0, false));
    // The strip starts at the left side with id 0 and covers the upper left piece too, but the
    // right side keeps the 1 it was given before.
    EXPECT_EQ(wall.right()->boundaryID, 1);
    EXPECT_EQ(wall.left(2)->boundaryID, 0);
    EXPECT_FALSE(editor->canUndo());
    // Recording affects only the undo stack; listeners are told of the change either way.
    EXPECT_EQ(notified->count, 2);
}

// ---------------------------------------------------------------------------
// Expanding, clearing, the history

TEST(Graph2DBoundaryGUIManagerTest, ExpandGivesAnUnassignedRunTheIdOfTheLowerArchIndex)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(3);
    BoundaryArch* lower = wall.left(1);
    BoundaryArch* higher = wall.right();
    // The numbering comes from the detection, so the test finds out which of the two arches has
    // the lower id instead of assuming it.
    if (lower->getID() > higher->getID())
        std::swap(lower, higher);
    // The higher id on the lower index: the index decides, not the id.
    ASSERT_TRUE(editor->assignBoundary(middle(*lower), kPick, 2, true));
    ASSERT_TRUE(editor->assignBoundary(middle(*higher), kPick, 1, true));
    const auto notified = countNotifications(*editor);
    EXPECT_TRUE(editor->expandBoundaries(true));
    EXPECT_EQ(notified->count, 1);
    for (BoundaryArch* arch : wall.graph->getArches())
    {
        // Between the left and the right arch there are two unassigned runs, one over the top and
        // one along the bottom. Each of them touches both ids, and both must take 2 from the lower
        // index. The bent regions have no assigned arch and stay at -1.
        const bool inWall = ci::geometry::isExposedBoundaryArch(*wall.graph, arch) && middle(*arch).x < 1;
        const int expected = arch == higher ? 1 : inWall ? 2 : -1;
        EXPECT_EQ(arch->boundaryID, expected) << "arch " << arch->getID();
    }
    // One undo step takes the whole expansion back.
    EXPECT_EQ(historySize(*editor), 3u);
    editor->undo();
    for (BoundaryArch* arch : wall.graph->getArches())
        EXPECT_EQ(arch->boundaryID, arch == lower ? 2 : arch == higher ? 1 : -1);
}

// Expanding counts as done even when it finds nothing to spread: it returns true and notifies.
// With recording on it also leaves a step, so the next undo takes back that empty step and not an
// earlier operation.
TEST(Graph2DBoundaryGUIManagerTest, ExpandWithoutAssignedArchesRecordsAnEmptyStep)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(1);
    const auto notified = countNotifications(*editor);
    EXPECT_TRUE(editor->expandBoundaries(true));
    EXPECT_EQ(historySize(*editor), 1u);
    EXPECT_TRUE(lastRecord(*editor).m_arches.empty());
    EXPECT_EQ(notified->count, 1);
    EXPECT_TRUE(editor->expandBoundaries(false));
    EXPECT_EQ(historySize(*editor), 1u);
    EXPECT_EQ(notified->count, 2);
    for (BoundaryArch* arch : wall.graph->getArches())
        EXPECT_EQ(arch->boundaryID, -1);
}

TEST(Graph2DBoundaryGUIManagerTest, ClearRecordsEveryArchInOneStep)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(3);
    ASSERT_TRUE(editor->assignBoundaryStrip(middle(*wall.left(0)), kPick, 0, true));
    ASSERT_TRUE(editor->assignBoundary(middle(*wall.right()), kPick, 2, true));
    ASSERT_TRUE(editor->assignBoundary(middle(*wall.only(wall.p0, wall.p1)), kPick, 1, true));
    const std::vector<int> assigned = allIds(*wall.graph);
    const auto notified = countNotifications(*editor);

    editor->clearAssignedBoundaries();
    EXPECT_EQ(notified->count, 1);
    for (BoundaryArch* arch : wall.graph->getArches())
        EXPECT_EQ(arch->boundaryID, -1);
    EXPECT_EQ(historySize(*editor), 4u);
    // The record covers all arches of the graph, including those between regions and those that
    // had no condition, so its size equals the arch count and not the number of assigned arches.
    EXPECT_EQ(lastRecord(*editor).m_arches.size(), wall.graph->getArches().size());
    // The morphology has to follow the clear itself, and the undo below has to bring the used ids
    // back into it.
    EXPECT_FALSE(editor->getBoundaryMorphology()->used(0));

    editor->undo();
    EXPECT_EQ(allIds(*wall.graph), assigned);
    EXPECT_TRUE(editor->getBoundaryMorphology()->used(2));
    editor->redo();
    EXPECT_EQ(allIds(*wall.graph), std::vector<int>(assigned.size(), -1));
    // Cleared again: still recorded.
    editor->clearAssignedBoundaries();
    // Four steps came from the strip, two single assignments and the first clear. The second clear
    // finds only -1 and still adds the fifth.
    EXPECT_EQ(historySize(*editor), 5u);
}

TEST(Graph2DBoundaryGUIManagerTest, ClearOnAGraphWithoutArchesDoesNothing)
{
    DrawnSection empty;
    // Building without any drawn line still creates a boundary graph, just one without arches, so
    // the editor can be made as usual.
    empty.build();
    ASSERT_TRUE(empty.boundaryGraph()->getArches().empty());
    const auto editor = empty.makeEditor(1);
    const auto notified = countNotifications(*editor);
    editor->clearAssignedBoundaries();
    EXPECT_EQ(notified->count, 0);
    EXPECT_FALSE(editor->canUndo());
}

TEST(Graph2DBoundaryGUIManagerTest, TheFortyFirstAssignmentDropsTheOldest)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(2);
    const Pt click = middle(*wall.left(1));
    // The ids alternate because assigning the id an arch already has returns false and records
    // nothing. Step 0 puts 0 over -1, step 1 puts 1 over 0, and step 40 puts 0 again.
    for (int i = 0; i < 41; ++i)
        ASSERT_TRUE(editor->assignBoundary(click, kPick, i % 2, true)) << i;
    EXPECT_EQ(historySize(*editor), 40u);
    // With a limit of 40 the record of step 0 is gone. The undos run from step 40 back to step 1,
    // whose old value is 0.
    for (int i = 0; i < 40; ++i)
        editor->undo();
    EXPECT_FALSE(editor->canUndo());
    // The first assignment (id 0 over none) can no longer be taken back.
    EXPECT_EQ(wall.left(1)->boundaryID, 0);
}

TEST(Graph2DBoundaryGUIManagerTest, RemovingAConditionMovesTheLaterOnesDown)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(5);
    const Colour colours[] = {Colour(1, 0, 0, 1), Colour(0, 1, 0, 1), Colour(0, 0, 1, 1), Colour(1, 1, 0, 1),
                              Colour(0, 1, 1, 1)};
    for (int id = 0; id < 5; ++id)
        setColour(*editor, id, colours[id]);
    const std::vector<BoundaryArch*> arches = {wall.left(0), wall.left(1), wall.left(2), wall.right(),
                                               wall.only(Pt(0.3, 1), Pt(0, 1))};
    for (int id = 0; id < 5; ++id)
        ASSERT_TRUE(editor->assignBoundary(middle(*arches[static_cast<std::size_t>(id)]), kPick, id, true));
    const auto notified = countNotifications(*editor);

    editor->removeBoundary(2);
    // Ids from the removed one upwards drop by one: 2 becomes 1, 3 becomes 2 and 4 becomes 3. The
    // arch of the removed condition thereby takes the condition that stood before it in the list.
    EXPECT_EQ(idsOf(arches), (std::vector<int>{0, 1, 1, 2, 3}));
    // Recorded steps name conditions by number, and after a removal the same numbers mean other
    // conditions, so the history does not survive it.
    EXPECT_FALSE(editor->canUndo());
    EXPECT_EQ(editor->getNumBoundaries(), 4);
    EXPECT_EQ(notified->count, 1);
    // Each arch is drawn in the colour of the condition it now carries.
    const Colour expected[] = {colours[0], colours[1], colours[1], colours[3], colours[4]};
    for (std::size_t i = 0; i < arches.size(); ++i)
        EXPECT_EQ(drawnColour(*editor, arches[i]), expected[i]) << i;
    EXPECT_TRUE(editor->getBoundaryMorphology()->used(3));
    EXPECT_FALSE(editor->getBoundaryMorphology()->used(4));

    // Removing the first: its arches become unassigned.
    editor->removeBoundary(0);
    // The same shift by one applies: 1, 2 and 3 become 0, 1 and 2, and id 0 becomes -1, which
    // means unassigned.
    EXPECT_EQ(idsOf(arches), (std::vector<int>{-1, 0, 0, 1, 2}));
}

TEST(Graph2DBoundaryGUIManagerTest, MovingAConditionInTheListKeepsTheHistoryNamingIt)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(3);
    setColour(*editor, 1, Colour(1, 0, 0, 1));
    setColour(*editor, 2, Colour(0, 0, 1, 1));
    BoundaryArch* arch = wall.right();
    ASSERT_TRUE(editor->assignBoundary(middle(*arch), kPick, 1, true));
    ASSERT_TRUE(editor->assignBoundary(middle(*wall.left(0)), kPick, 2, true));

    // The red condition moves down the list: 1 and 2 exchange ids.
    editor->swapBoundariesID(1, 2);
    EXPECT_EQ(arch->boundaryID, 2);
    EXPECT_EQ(wall.left(0)->boundaryID, 1);
    EXPECT_EQ(drawnColour(*editor, arch), Colour(1, 0, 0, 1));
    EXPECT_EQ(drawnColour(*editor, wall.left(0)), Colour(0, 0, 1, 1));

    editor->undo();
    editor->undo();
    // The old value -1 in the record names no condition, so the swap leaves it alone.
    EXPECT_EQ(arch->boundaryID, -1);
    editor->redo();
    // Redone, the arch has the red condition again, under its new id.
    EXPECT_EQ(arch->boundaryID, 2);
    EXPECT_EQ(drawnColour(*editor, arch), Colour(1, 0, 0, 1));
    editor->redo();
    EXPECT_EQ(wall.left(0)->boundaryID, 1);
}

TEST(Graph2DBoundaryGUIManagerTest, TheMorphologyFollowsEveryOperation)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(4);
    // Builds a morphology from the graph as it stands and uses its answers as the reference. Ids
    // from -1 to 5 cover unassigned arches, the four conditions and two ids past the list, which
    // makes 7 answers on use and 49 on touching.
    const auto fresh = [&wall]
    {
        ci::geometry::BoundaryMorphology2D morphology(wall.graph);
        std::vector<int> answers;
        for (int i = -1; i <= 5; ++i)
        {
            answers.push_back(morphology.used(i));
            for (int j = -1; j <= 5; ++j)
                answers.push_back(morphology.touching(i, j));
        }
        return answers;
    };
    // Asks the editor for its morphology on every call, so the comparison also holds if an
    // operation puts a new object in place of the old one.
    const auto editors = [&editor]
    {
        auto& morphology = *editor->getBoundaryMorphology();
        std::vector<int> answers;
        for (int i = -1; i <= 5; ++i)
        {
            answers.push_back(morphology.used(i));
            for (int j = -1; j <= 5; ++j)
                answers.push_back(morphology.touching(i, j));
        }
        return answers;
    };
    // The order matters, as each step works on the state left by the one before. Undo and redo act
    // on the strip, and the last undo acts on the clear, the first step recorded after the removal
    // emptied the history.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"single", [&] { editor->assignBoundary(middle(*wall.left(1)), kPick, 1, true); }},
        {"single next to it", [&] { editor->assignBoundary(middle(*wall.left(2)), kPick, 2, true); }},
        {"strip", [&] { editor->assignBoundaryStrip(middle(*wall.right()), kPick, 3, true); }},
        {"undo", [&] { editor->undo(); }},
        {"redo", [&] { editor->redo(); }},
        {"straight run", [&] { editor->assignCoplanarBoundary(middle(*wall.left(0)), kPick, 0, true); }},
        {"expand", [&] { editor->expandBoundaries(true); }},
        {"swap", [&] { editor->swapBoundariesID(0, 3); }},
        {"remove", [&] { editor->removeBoundary(1); }},
        {"clear", [&] { editor->clearAssignedBoundaries(); }},
        {"undo the clear", [&] { editor->undo(); }},
    };
    for (const auto& [name, step] : steps)
    {
        step();
        // Compared after each step, so the failure message names the first operation that let the
        // two drift apart.
        EXPECT_EQ(editors(), fresh()) << "after " << name;
    }
}

TEST(Graph2DBoundaryGUIManagerTest, AnEditorNotOwnedBySharedPointerChangesNothing)
{
    Wall wall;
    ci::ParameterMap defaults;
    ci::heat_conduction_2d::Boundary::makeDefault(defaults);
    // Created on the stack, so no shared pointer owns it and asking it for a shared pointer to
    // itself throws boost::bad_weak_ptr.
    BoundaryEditor editor(
        {}, boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(wall.section.boundaryNode()),
        wall.section.project.dictionary(), defaults, {}, {}, {}, 40);
    editor.addBoundary(L"only");
    EXPECT_THROW(editor.assignBoundary(middle(*wall.right()), kPick, 0, true), boost::bad_weak_ptr);
    EXPECT_THROW(editor.assignBoundaryStrip(middle(*wall.right()), kPick, 0, true), boost::bad_weak_ptr);
    EXPECT_THROW(editor.expandBoundaries(true), boost::bad_weak_ptr);
    EXPECT_THROW(editor.clearAssignedBoundaries(), boost::bad_weak_ptr);
    // The exception has to come before the first id is written; otherwise an arch could keep an id
    // that no undo step knows of.
    for (BoundaryArch* arch : wall.graph->getArches())
        EXPECT_EQ(arch->boundaryID, -1);
}

TEST(Graph2DBoundaryGUIManagerTest, RefusesANodeWithoutBoundaryGraph)
{
    Wall wall;
    ci::ParameterMap defaults;
    const auto make = [&](const boost::shared_ptr<ci::AlgorithmValidator>& node)
    {
        return boost::make_shared<BoundaryEditor>(
            boost::shared_ptr<ci::UnitsManager>(),
            boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node),
            wall.section.project.dictionary(), defaults, ci::DescriptorList(), ci::DescriptorList(),
            ci::DescriptorList(), 40);
    };
    // The areas node exists but offers no boundary graph, while the next call passes a null node.
    // The constructor has to refuse both, because the editor has nothing to work on in either
    // case.
    EXPECT_THROW(make(wall.section.graph().getAreasValidator(0, 0)), std::invalid_argument);
    EXPECT_THROW(make({}), std::invalid_argument);
}

// ---------------------------------------------------------------------------
// Other slots

TEST(Graph2DBoundaryGUIManagerTest, FindMaterialAndSnapping)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(1);
    for (auto* cycle : wall.graph->getCycles())
        if (cycle->m_strName == L"insulation")
        {
            // Changes a copy of the region's material and gives it back through updateCycle, so
            // the graph takes part in the change.
            Material data = *cycle;
            ci::set_param("family", data.m_additionalParameters, std::wstring(L"panels"));
            ci::set_param("kind", data.m_additionalParameters, std::wstring(L"mineral wool"));
            wall.graph->updateCycle(cycle, data);
        }
    Material found;
    EXPECT_TRUE(editor->findMaterial(L"panels", L"mineral wool", found));
    EXPECT_EQ(found.m_strName, L"insulation");
    // Family and kind must both match: the family alone is found in the insulation region but does
    // not suffice.
    EXPECT_FALSE(editor->findMaterial(L"panels", L"glass wool", found));
    EXPECT_FALSE(editor->findMaterial(L"", L"", found));

    Pt snapped;
    // A recognisable value that is not near the wall, so the check below shows that the call left
    // the marker untouched.
    Pt marker(7, 7);
    EXPECT_TRUE(editor->computeSnappedPosition(Pt(0.401, 0.999), Pt(0.401, 0.999), snapped, marker, 0.01, 0.1,
                                               false, true, true, true, false, nullptr));
    // The cursor is about 0.0014 away from the wall's corner. The result must be the corner itself
    // and not a point on one of the two sides meeting there.
    EXPECT_EQ(snapped, Pt(0.4, 1));
    EXPECT_EQ(marker, Pt(7, 7));
    EXPECT_TRUE(editor->getOperationGUIPositions().empty());
}

// ---------------------------------------------------------------------------
// Drawing data

TEST(Graph2DBoundaryGUIManagerTest, DrawingDataOfBoundaryAndInteriorArches)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(2);
    auto& data = editor->getRenderingDataManager();
    data.generate();
    // The two twins between brick and insulation.
    const auto interfaces = archesOn(*wall.graph, Pt(0.3, 0), Pt(0.3, 1));
    ASSERT_EQ(interfaces.size(), 2u);
    BoundaryArch* between = interfaces.front();

    // An interior arch has no data, and loses what it had.
    EXPECT_FALSE(data.hasRenderingData(between));
    EXPECT_FALSE(data.generateArchData(between));
    EXPECT_EQ(data.findArchData(between), -1);
    EXPECT_EQ(data.findBoundaryArchData(between), -1);
    // A segment material is what gives an arch between regions an entry in the base lists. Once
    // the material is reset, generating again has to remove that entry, not just return false.
    between->material = boost::make_shared<Material>();
    between->material->m_type = Material::StandardSegment;
    EXPECT_TRUE(data.generateArchData(between));
    EXPECT_GE(data.findArchData(between), 0);
    EXPECT_EQ(data.findBoundaryArchData(between), -1) << "a segment between regions stays in the base lists";
    between->material.reset();
    EXPECT_FALSE(data.generateArchData(between));
    EXPECT_EQ(data.findArchData(between), -1);

    // A boundary arch with a segment material is drawn as a boundary arch only.
    BoundaryArch* right = wall.right();
    right->material = boost::make_shared<Material>();
    right->material->m_type = Material::StandardSegment;
    EXPECT_TRUE(data.generateArchData(right));
    // An arch in both lists would be drawn twice, so being a boundary arch takes precedence over
    // having a segment material.
    EXPECT_EQ(data.findArchData(right), -1);
    EXPECT_GE(data.findBoundaryArchData(right), 0);
    right->material.reset();

    // Unassigned: white. A condition's colour, then its new colour on every arch.
    const Colour white(1, 1, 1, 1);
    EXPECT_EQ(drawnColour(*editor, wall.left(0)), white);
    setColour(*editor, 0, Colour(1, 0, 0, 1));
    ASSERT_TRUE(editor->assignBoundaryStrip(middle(*wall.left(0)), kPick, 0, true));
    ASSERT_TRUE(editor->assignBoundary(middle(*wall.left(1)), kPick, 1, true));
    std::vector<BoundaryArch*> ofZero;
    for (BoundaryArch* arch : wall.graph->getArches())
        if (arch->boundaryID == 0)
            ofZero.push_back(arch);
    // The strip covers the eight outer edges and the middle left piece then went to condition 1,
    // so several arches share id 0. That number is needed to show that a new colour reaches all of
    // them and not just one.
    ASSERT_GE(ofZero.size(), 5u);
    for (BoundaryArch* arch : ofZero)
        EXPECT_EQ(drawnColour(*editor, arch), Colour(1, 0, 0, 1));
    setColour(*editor, 0, Colour(0, 0.5f, 0, 1));
    for (BoundaryArch* arch : ofZero)
        EXPECT_EQ(drawnColour(*editor, arch), Colour(0, 0.5f, 0, 1));
    const Colour defaultColour = drawnColour(*editor, wall.left(1));
    // No colour was set for condition 1, so the test only requires that the arch has an entry and
    // is not drawn in the colour of condition 0.
    EXPECT_NE(defaultColour, Colour(0, 0.5f, 0, 1));
    EXPECT_NE(defaultColour, Colour(-1, -1, -1, -1));

    // Undo redraws the restored arch.
    editor->undo();
    // The strip had given this arch id 0 before, so undo brings back that condition in its present
    // colour and not the white of an unassigned arch.
    EXPECT_EQ(drawnColour(*editor, wall.left(1)), Colour(0, 0.5f, 0, 1));
}

TEST(Graph2DBoundaryGUIManagerTest, ColoursFollowAddedAndClonedConditions)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(1);
    setColour(*editor, 0, Colour(0.25f, 0.5f, 0.75f, 1));
    ASSERT_TRUE(editor->assignBoundary(middle(*wall.left(1)), kPick, 0, true));
    // The colours are read while drawing an assigned arch.
    EXPECT_EQ(drawnColour(*editor, wall.left(1)), Colour(0.25f, 0.5f, 0.75f, 1));

    // Added after the colours were read: no editor slot runs, the count tells.
    const int added = editor->addBoundary(L"added");
    ASSERT_TRUE(editor->assignBoundary(middle(*wall.right()), kPick, added, true));
    Colour addedColour;
    ASSERT_TRUE(ci::get_param("color", editor->getBoundary(added), addedColour));
    // If the new condition were white, an arch drawn as unassigned would pass the next check as
    // well.
    ASSERT_NE(addedColour, Colour(1, 1, 1, 1));
    EXPECT_EQ(drawnColour(*editor, wall.right()), addedColour);

    // The clone gets an id of its own and takes over the colour set on condition 0, not a default
    // one.
    const int clone = editor->cloneBoundary(0);
    ASSERT_TRUE(editor->assignBoundary(middle(*wall.left(0)), kPick, clone, true));
    EXPECT_EQ(drawnColour(*editor, wall.left(0)), Colour(0.25f, 0.5f, 0.75f, 1));
}

TEST(Graph2DBoundaryGUIManagerTest, InvalidatedDataIsRebuiltWithEveryRegionAndBoundaryArch)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(1);
    setColour(*editor, 0, Colour(1, 0, 0, 1));
    ASSERT_TRUE(editor->assignBoundary(middle(*wall.right()), kPick, 0, true));
    auto& data = editor->getRenderingDataManager();
    editor->invalidateRenderingData();
    // Has to be asked before any list is read, because the getter below rebuilds the data and
    // clears the flag.
    EXPECT_TRUE(data.isDirty());

    const auto& arches = data.getBoundaryArchesDataArches();
    EXPECT_FALSE(data.isDirty());
    const auto exposed = wall.exposed();
    EXPECT_EQ(std::set<const BoundaryArch*>(arches.begin(), arches.end()),
              std::set<const BoundaryArch*>(exposed.begin(), exposed.end()));
    // The sets above hide duplicates; comparing the sizes makes sure that no arch has two entries.
    EXPECT_EQ(data.getBoundaryArchesData().size(), exposed.size());
    EXPECT_EQ(data.getCyclesData().size(), wall.graph->getCycles().size());
    EXPECT_TRUE(data.getArchesData().empty());
    // The arch list and the data list run in parallel: entry i of one describes entry i of the
    // other.
    for (std::size_t i = 0; i < arches.size(); ++i)
        EXPECT_EQ(data.getBoundaryArchesData()[i].colors.front(),
                  arches[i] == wall.right() ? Colour(1, 0, 0, 1) : Colour(1, 1, 1, 1));

    // The editor's clear empties it; the next read rebuilds it all.
    editor->clear();
    EXPECT_EQ(data.getBoundaryArchesData().size(), exposed.size());
}

// ---------------------------------------------------------------------------
// The saved section

TEST(Graph2DBoundaryGUIManagerTest, ASavedSectionKeepsEveryArchsId)
{
    Wall wall;
    const auto editor = wall.section.makeEditor(3);
    ASSERT_TRUE(editor->assignCoplanarBoundary(middle(*wall.left(1)), kPick, 0, true));
    ASSERT_TRUE(editor->assignBoundary(middle(*wall.right()), kPick, 2, true));
    ASSERT_TRUE(editor->assignBoundaryStrip(middle(*wall.only(wall.q0, wall.q1)), kPick, 1, true));
    // Fills up the edges still free, so the saved graph holds all three ids as well as the -1 of
    // arches that take no condition.
    ASSERT_TRUE(editor->expandBoundaries(true));

    using Record = std::tuple<double, double, double, double, int>;
    // Describes each arch by its end points and id and sorts the list, so the comparison does not
    // depend on the order of the arches in the loaded graph. The ids stay tied to their places.
    const auto records = [](const BoundaryGraph& graph)
    {
        std::vector<Record> list;
        for (const BoundaryArch* arch : graph.getArches())
            list.emplace_back(arch->getNode1()->position.x, arch->getNode1()->position.y,
                              arch->getNode2()->position.x, arch->getNode2()->position.y, arch->boundaryID);
        std::sort(list.begin(), list.end());
        return list;
    };
    const auto before = records(*wall.graph);
    // Makes sure there is something to lose: two lists with nothing but -1 would be equal even if
    // the ids were not saved.
    ASSERT_TRUE(
        std::any_of(before.begin(), before.end(), [](const Record& r) { return std::get<4>(r) == 1; }));

    // Prepares the serializers of type-erased values for both archive types. This has to happen
    // before the first archive is used, as the graph's parameters may hold such values.
    ci::AnySerializer<boost::archive::binary_oarchive>::init();
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
    std::ostringstream out(std::ios::binary);
    {
        // The inner scope destroys the archive before the stream's text is taken, so all of its
        // output is written by then. The header is left out here and must be left out when reading
        // too, or the reader would take the wrong bytes for it.
        boost::archive::binary_oarchive archive(out, boost::archive::no_header);
        archive << static_cast<const ci::heat_conduction_2d::ValidatorGraph2D&>(wall.section.graph());
    }
    DrawnSection reader;
    std::istringstream in(out.str(), std::ios::binary);
    ci::serialization::CheckedBinaryIArchive archive(in, boost::archive::no_header);
    archive >> reader.graph();
    ASSERT_TRUE(reader.boundaryGraph());
    // The coordinates are compared exactly. That works because a binary archive stores the bytes
    // of a double and does not round it through text.
    EXPECT_EQ(records(*reader.boundaryGraph()), before);
}

} // namespace
} // namespace gui_manager_test
