// The edge fill of the area editor (segment materials onto edges) and the
// press and drag of the fill mode; closed paths; the elements-graph
// instance of the same code.

#include "AreaFillSection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace area_edge_fill_test
{

using namespace area_fill_test;

// Gives "-" both for an edge without material and for a null edge, so a lookup that finds nothing
// reads the same as a bare edge and can be compared without a crash.
std::wstring nameOf(const Arch* arch)
{
    return arch != nullptr && arch->material ? arch->material->m_strName : std::wstring(L"-");
}

// Wraps the segment material in its own shared object, the form in which an edge holds its
// material. Each call makes a new object, so two edges set up with the same name still hold
// separate materials.
boost::shared_ptr<Material> layer(const std::wstring& name, double thickness = 0.01)
{
    auto m = boost::make_shared<Material>(segment(name, thickness));
    return m;
}

// Two squares side by side: Left (0,0)-(1,1) and Right (1,0)-(2,1).
struct TwoSquares : FillSection
{
    Cycle* left = nullptr;
    Cycle* right = nullptr;
    TwoSquares()
    {
        // Both outlines run counter-clockwise, so the shared side exists twice: as (1,0) to (1,1)
        // in the left square and as (1,1) to (1,0) in the right one. A material can sit on either
        // of the two.
        left = area({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, named(L"Left"));
        right = area({Vec(1, 0), Vec(2, 0), Vec(2, 1), Vec(1, 1)}, named(L"Right"));
    }
    // The ends are given in the order in which the area runs through them. Tests that do not know
    // the order try both and let nameOf absorb the misses.
    Arch* l(Vec a, Vec b) const { return archFromTo(*left, a, b); }
    Arch* r(Vec a, Vec b) const { return archFromTo(*right, a, b); }
};

TEST(AreaEdgeFillTest, SingleEdgeWithUndo)
{
    TwoSquares s;
    Arch* bottom = s.l(Vec(0, 0), Vec(1, 0));
    auto& data = s.editor->getRenderingDataManager();
    // The drawing data is requested before the press, so the findArchData check further down looks
    // at how the fill carried the edge into data already asked for.
    data.getCyclesData();
    // Building the squares may have notified already; from zero, the count of 1 below belongs to
    // the press alone.
    s.notified = 0;
    ASSERT_TRUE(s.press(Vec(0.5, 0.01), segment(L"Foil")));
    EXPECT_EQ(nameOf(bottom), L"Foil");
    EXPECT_EQ(s.notified, 1);
    // An index of 0 or more means the edge is present in the drawing data.
    EXPECT_GE(data.findArchData(bottom), 0);
    ASSERT_EQ(s.records(), 1u);
    const auto record = s.lastRecord();
    EXPECT_EQ(record->getOperationType(), Kind::OperationUpdateForward);
    EXPECT_EQ(record->m_arches, (std::vector<Arch*>{bottom}));
    // Copied after the press, so the comparison at the end spans the refused press, the undo and
    // the redo.
    const auto binds = s.sync->getCycleToBindMap();

    // The same material again without Control: nothing to do, nothing recorded.
    EXPECT_FALSE(s.press(Vec(0.5, 0.01), segment(L"Foil")));
    EXPECT_EQ(s.records(), 1u);

    // The undo must bring back the state without any material, not an empty material, and the redo
    // must work from the record alone, as no press sets the material again.
    s.editor->undo();
    EXPECT_EQ(nameOf(bottom), L"-");
    s.editor->redo();
    EXPECT_EQ(nameOf(bottom), L"Foil");
    EXPECT_EQ(s.sync->getCycleToBindMap(), binds) << "the edge fill does not touch the validator";
    EXPECT_EQ(s.areas->getCycles().size(), 2u);
}

// The first pass finds an edge with a material, the second any other edge at
// the picked height; the other edge wins.
TEST(AreaEdgeFillTest, TwoPassesAndThePickHeight)
{
    struct Case
    {
        const char* name;
        // Height of the pick. The strip is 0.2 high and the tolerance is 0.1, so its bare edge is
        // reached up to 0.3: at 0.25 it still is, at 0.5 it no longer is.
        double z;
        bool bottomHasCurrent; // the bottom edge already carries the current material
        bool handled;
        const wchar_t* bottom;
        const wchar_t* top;
    };
    // In the first two rows both passes find an edge and the bare top edge wins, so the bottom
    // keeps "Old". At 0.5 only the bottom edge is left, because its own material reaches 0.6; it
    // is then repainted, or refused if it already has the current material.
    const std::vector<Case> cases = {
        {"plan view: the edge without material", 0.0, false, true, L"Old", L"Foil"},
        {"within the tolerance of the area's height", 0.25, false, true, L"Old", L"Foil"},
        {"above the area's height: the edge with the material", 0.5, false, true, L"Foil", L"-"},
        {"above, and it has the material already", 0.5, true, false, L"Foil", L"-"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FillSection s;
        // A strip 0.05 high: both long edges are under the pointer.
        Cycle* strip = s.area({Vec(0, 0), Vec(1, 0), Vec(1, 0.05), Vec(0, 0.05)}, named(L"Strip", 0, 0.2));
        Arch* bottom = archFromTo(*strip, Vec(0, 0), Vec(1, 0));
        Arch* top = archFromTo(*strip, Vec(1, 0.05), Vec(0, 0.05));
        bottom->material = layer(c.bottomHasCurrent ? L"Foil" : L"Old", 0.6);
        // For the refused case the current material is a copy of what the edge carries, so the two
        // agree in every property and not just in name.
        const Material foil = c.bottomHasCurrent ? Material(*bottom->material) : segment(L"Foil", 0.6);
        // The point is midway across the strip, 0.025 from either long edge and well inside the
        // tolerance of 0.1, so distance does not decide between them.
        EXPECT_EQ(s.press(Vec(0.5, 0.025), foil, 0.1, c.z), c.handled);
        EXPECT_EQ(nameOf(bottom), c.bottom);
        EXPECT_EQ(nameOf(top), c.top);
        EXPECT_EQ(s.records(), c.handled ? 1u : 0u);
    }
}

TEST(AreaEdgeFillTest, BorderChainWithControl)
{
    struct Case
    {
        const char* name;
        // Runs on a fresh pair of squares before the press and places the materials that steer or
        // stop the chain.
        std::function<void(TwoSquares&)> setup;
        Vec point;
        // Every edge expected to hold "Foil" after the press. The first entry must be the picked
        // edge, since the check of the record's front edge relies on it.
        std::vector<std::pair<Vec, Vec>> filled; // left-square arches first, by their ends
        std::size_t recorded;
    };
    // The two squares together have six border edges and one shared edge. In the first row the
    // membrane on the right square's top takes one away, which leaves five. In the second only the
    // bottom and left edges hold "Foil", which makes two. The third presses on the shared edge
    // itself, which gives one.
    const std::vector<Case> cases = {
        {"start without material: every border edge without one, not past another material",
         [](TwoSquares& s) { s.r(Vec(2, 1), Vec(1, 1))->material = layer(L"Membrane"); },
         Vec(0.5, 0.01),
         {{Vec(0, 0), Vec(1, 0)},
          {Vec(0, 1), Vec(0, 0)},
          {Vec(1, 0), Vec(2, 0)},
          {Vec(1, 1), Vec(0, 1)},
          {Vec(2, 0), Vec(2, 1)}},
         5},
        {"start already holding the current material: its chain of that material again",
         [](TwoSquares& s)
         {
             // Two neighbouring edges already hold the current material. Without Control such a
             // press would be refused, as SingleEdgeWithUndo shows; with it, the press is handled
             // and records both.
             s.l(Vec(0, 0), Vec(1, 0))->material = layer(L"Foil");
             s.l(Vec(0, 1), Vec(0, 0))->material = layer(L"Foil");
         },
         Vec(0.5, 0.01),
         {{Vec(0, 0), Vec(1, 0)}, {Vec(0, 1), Vec(0, 0)}},
         2},
        {"a shared edge takes the material alone, also with Control",
         [](TwoSquares&) {},
         Vec(1.0, 0.5),
         {{Vec(1, 0), Vec(1, 1)}},
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TwoSquares s;
        c.setup(s);
        // The additive selection mode is how the editor sees Control being held; it must be set
        // before the press.
        s.editor->setSelectionMode(AreasGUIManager::SelectionAdd);
        ASSERT_TRUE(s.press(c.point, segment(L"Foil"), 0.05));
        const auto record = s.lastRecord();
        // A failure here stops the test, because the lines below take the front of the list and
        // index the old data in step with it.
        ASSERT_EQ(record->m_arches.size(), c.recorded);
        // Counts over the edges of both squares, so a shared edge painted on both sides would
        // count twice. Equality with the expected list shows that nothing beyond it was painted.
        std::size_t foil = 0;
        for (Cycle* cycle : {s.left, s.right})
            for (Arch* arch : cycle->getArches())
                foil += nameOf(arch) == L"Foil" ? 1 : 0;
        EXPECT_EQ(foil, c.filled.size());
        for (const auto& [a, b] : c.filled)
        {
            // Either side of the edge, whichever was picked.
            bool found = false;
            // An edge of the list belongs to one square or the other and runs one way, so some of
            // these lookups find nothing; one hit is enough.
            for (Arch* arch : {s.l(a, b), s.l(b, a), s.r(a, b), s.r(b, a)})
                found = found || nameOf(arch) == L"Foil";
            EXPECT_TRUE(found);
        }
        // The picked edge comes first, and every recorded edge has its own material object.
        EXPECT_TRUE(record->m_arches.front()->getNode1()->position == c.filled.front().first ||
                    record->m_arches.front()->getNode2()->position == c.filled.front().first);
        // Compares the pointers, not the contents: with one shared object, a later change to one
        // edge would show on the others too.
        for (std::size_t i = 1; i < record->m_arches.size(); ++i)
            EXPECT_NE(record->m_arches[i]->material, record->m_arches[0]->material);
        s.editor->undo();
        // The old data lies parallel to the edge list, entry i belonging to edge i. Undo must put
        // back the very same material object, or none where the edge was bare.
        for (std::size_t i = 0; i < record->m_arches.size(); ++i)
            EXPECT_EQ(record->m_arches[i]->material, record->m_oldArchesData[i].material);
    }
}

TEST(AreaEdgeFillTest, IgnoredEdges)
{
    // An edge only a transparent area borders is not picked.
    {
        FillSection s;
        s.area({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, named(L"Glass", Material::Transparent));
        EXPECT_FALSE(s.press(Vec(0.5, 0.01), segment(L"Foil")));
        EXPECT_EQ(s.records(), 0u);
        // Next to an opaque area the shared edge is picked.
        s.area({Vec(0, -1), Vec(1, -1), Vec(1, 0), Vec(0, 0)}, named(L"Wall"));
        // The same press that was just refused now succeeds, although the glass area is unchanged:
        // one opaque neighbour is enough.
        EXPECT_TRUE(s.press(Vec(0.5, 0.01), segment(L"Foil")));
        ASSERT_EQ(s.lastRecord()->m_arches.size(), 1u);
        const Arch* picked = s.lastRecord()->m_arches.front();
        EXPECT_EQ(nameOf(picked), L"Foil");
        // Only the shared edge has both ends at y = 0. The other sides of the two squares sum to
        // 1, 2, -1 or -2, so the sum identifies the edge without fixing which area's copy was
        // picked.
        EXPECT_EQ(picked->getNode1()->position.y + picked->getNode2()->position.y, 0.0) << "the shared edge";
    }
    // A hole's edge shared with the area filling the hole belongs to that area.
    {
        FillSection s;
        Cycle* outer = s.area({Vec(0, 0), Vec(6, 0), Vec(6, 6), Vec(0, 6)}, named(L"Outer"));
        // The hole runs clockwise, against the outer outline. Its lower side therefore goes from
        // (4,2) to (2,2), while the inner area has the same side from (2,2) to (4,2), which is why
        // the two lookups below differ in order.
        Cycle* hole = s.areas->addCycle(std::list<Vec>{Vec(2, 2), Vec(2, 4), Vec(4, 4), Vec(4, 2)}, nullptr);
        s.areas->addSubcycles(outer, {hole});
        Cycle* inner = s.area({Vec(2, 2), Vec(4, 2), Vec(4, 4), Vec(2, 4)}, named(L"Inner"));
        // The point is 0.01 above the lower side, inside the inner area. Two copies of that side
        // lie equally close, and the inner area's copy must be the one taken.
        ASSERT_TRUE(s.press(Vec(3, 2.01), segment(L"Foil")));
        const auto record = s.lastRecord();
        ASSERT_EQ(record->m_arches.size(), 1u);
        EXPECT_EQ(record->m_arches.front(), archFromTo(*inner, Vec(2, 2), Vec(4, 2)));
        EXPECT_EQ(nameOf(archFromTo(*hole, Vec(4, 2), Vec(2, 2))), L"-");
    }
    // Nothing under the pointer.
    {
        TwoSquares s;
        // The centre of the left square is 0.5 away from its nearest edges, out of reach of the
        // default tolerance.
        EXPECT_FALSE(s.press(Vec(0.5, 0.5), segment(L"Foil")));
        EXPECT_EQ(s.records(), 0u);
    }
}

// The press of the fill mode dispatches on the type of the current material;
// dragging paints edges only with a segment material.
TEST(AreaEdgeFillTest, PressAndDragOfTheFillMode)
{
    struct Case
    {
        const char* name;
        int type;
        // True when the press should paint an edge and leave the areas alone; false when it should
        // fill the area under the pointer.
        bool edges;
    };
    for (const Case& c : std::vector<Case>{{"standard", Material::Standard, false},
                                           {"transparent", Material::Transparent, false},
                                           {"layer of given resistance", Material::StandardSegment, true},
                                           {"roller-shutter box segment", Material::RsbSegment10077, true}})
    {
        SCOPED_TRACE(c.name);
        TwoSquares s;
        // The fixture only creates areas. Filling an area works from construction lines, so the
        // left outline is drawn as lines too; otherwise the two area rows would have nothing to
        // fill.
        s.polygon({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)});
        const Material current = named(L"Current", c.type, 0.01);
        const auto stamp = s.editor->getLastPressTime();
        EXPECT_TRUE(s.press(Vec(0.5, 0.01), current));
        EXPECT_TRUE(s.editor->getLastPressTime() != stamp) << "a press notes its time";
        Arch* bottom = s.l(Vec(0, 0), Vec(1, 0));
        if (c.edges)
        {
            EXPECT_EQ(nameOf(bottom), L"Current");
            EXPECT_TRUE(s.areas->hasCycle(s.left));
        }
        else
        {
            // A fill replaces an existing area with a new one even where the outline is the same,
            // so the old pointer is no longer in the graph.
            EXPECT_FALSE(s.areas->hasCycle(s.left)) << "the area was filled anew";
        }
        // Taken after the press, so the counts below measure the drag alone.
        const std::size_t records = s.records();
        // Just above the bottom edge of the right square, which the press at (0.5, 0.01) has not
        // touched.
        const Vec3 right(1.5, 0.01, 0);
        EXPECT_FALSE(s.editor->OnMouseMotion(right, false, false, 0.05)) << "no button held";
        // With the button held, a segment material paints the edge and adds one record; an area
        // material leaves both the edge and the history as they were.
        EXPECT_EQ(s.editor->OnMouseMotion(right, true, false, 0.05), c.edges);
        EXPECT_EQ(s.records(), records + (c.edges ? 1 : 0));
        EXPECT_EQ(nameOf(s.r(Vec(1, 0), Vec(2, 0))), c.edges ? L"Current" : L"-");
        // Dragging over an edge that has the material already records nothing.
        EXPECT_FALSE(s.editor->OnMouseMotion(right, true, false, 0.05));
        EXPECT_EQ(s.records(), records + (c.edges ? 1 : 0));
    }

    // Motion in the other modes never fills.
    TwoSquares s;
    s.polygon({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)});
    s.editor->setCurrentCycleProperties(named(L"Current"), false);
    for (int mode : {0, 4, 9, 12})
    {
        // The editor is switched from mode to mode on one fixture, so the record count at the end
        // covers all of these motions as well as the erase press.
        s.editor->startOperation(static_cast<AreasGUIManager::OperationMode>(mode));
        EXPECT_FALSE(s.editor->OnMouseMotion(Vec3(0.5, 0.5, 0), true, false, 0.05));
    }
    s.editor->startOperation(AreasGUIManager::OperationEraseArchData);
    // In the edge-erasing mode a press in the middle of the square has no edge in reach, so it is
    // not handled and leaves no record.
    EXPECT_FALSE(s.editor->OnMouseLeftDown(Vec3(0.5, 0.5, 0), 0.05));
    EXPECT_EQ(s.records(), 0u);
}

TEST(ClosedPathTest, CheckTable)
{
    struct Case
    {
        const char* name;
        std::vector<Vec> path;
        bool shape;   // checkClosedPath(path, false)
        bool addable; // checkClosedPath(path, true)
    };
    // A path that fails as a shape is never addable. The spike turns back at (9,5) and is only
    // 0.001 wide two units on; the bow-tie's sides cross at (6,6); the touching loop has its
    // corner (7,5) on its first side. The moved triangle still shares the side from (0,1) to (0,0)
    // with the existing one: a path is refused when all its edges exist, not when some do.
    const std::vector<Case> cases = {
        {"empty", {}, false, false},
        {"one point", {Vec(5, 5)}, false, false},
        {"two points there and back", {Vec(5, 5), Vec(7, 5)}, false, false},
        {"a side of zero length", {Vec(5, 5), Vec(7, 5), Vec(7, 5), Vec(7, 7)}, false, false},
        {"closing on a repeated first point", {Vec(5, 5), Vec(7, 5), Vec(7, 7), Vec(5, 5)}, false, false},
        {"a spike", {Vec(5, 5), Vec(9, 5), Vec(7, 5.001), Vec(7, 8)}, false, false},
        {"a bow-tie", {Vec(5, 5), Vec(7, 7), Vec(7, 5), Vec(5, 7)}, false, false},
        {"a loop touching itself", {Vec(5, 5), Vec(9, 5), Vec(9, 9), Vec(7, 5), Vec(5, 9)}, false, false},
        {"a triangle over three existing edges", {Vec(0, 0), Vec(1, 0), Vec(0, 1)}, true, false},
        {"the same triangle the other way round", {Vec(0, 0), Vec(0, 1), Vec(1, 0)}, true, false},
        {"that triangle with one side moved", {Vec(0, 0), Vec(1.5, 0), Vec(0, 1)}, true, true},
        {"a square", {Vec(5, 5), Vec(7, 5), Vec(7, 7), Vec(5, 7)}, true, true},
        {"a square drawn clockwise", {Vec(5, 5), Vec(5, 7), Vec(7, 7), Vec(7, 5)}, true, true},
    };
    FillSection s;
    // Supplies the three existing edges that the triangle rows retrace; the shape-only check must
    // ignore them.
    s.area({Vec(0, 0), Vec(1, 0), Vec(0, 1)}, named(L"Triangle"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.editor->checkClosedPath(c.path, false), c.shape);
        EXPECT_EQ(s.editor->checkClosedPath(c.path, true), c.addable);
    }
}

TEST(ClosedPathTest, AddedAsOneUndoStep)
{
    for (const bool clockwise : {false, true})
    {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        FillSection s;
        // The path drawn below lies wholly inside this area, yet adding it must neither cut nor
        // replace the area.
        Cycle* below = s.area({Vec(0, 0), Vec(4, 0), Vec(4, 4), Vec(0, 4)}, named(L"Below"));
        // Set to something other than the default, so that the later comparison shows the new area
        // does not take the current material.
        s.editor->setCurrentCycleProperties(named(L"Current"), false);
        const auto binds = s.sync->getCycleToBindMap();
        s.notified = 0;
        std::vector<Vec> path = {Vec(1, 1), Vec(3, 1), Vec(3, 3), Vec(1, 3)};
        // The same square in the opposite order; the signed area must come out positive for both,
        // so one of the two has to be turned round when stored.
        if (clockwise)
            std::reverse(path.begin(), path.end());
        ASSERT_TRUE(s.editor->addClosedPath(path));
        EXPECT_EQ(s.notified, 1);
        ASSERT_EQ(s.records(), 1u);
        const auto record = s.lastRecord();
        EXPECT_EQ(record->getOperationType(), Kind::OperationAdd);
        ASSERT_EQ(record->m_cycles.size(), 1u);
        Cycle* added = record->m_cycles.front();
        EXPECT_TRUE(s.areas->hasCycle(below)) << "existing areas are left as they are";
        EXPECT_GT(signedArea(polygonOf(*added)), 0) << "stored counter-clockwise";
        EXPECT_TRUE(added->contains(Vec(2, 2), 1e-12));
        // The cast compares only the material part of the area, leaving out its geometry.
        EXPECT_TRUE(static_cast<const Material&>(*added) == Material()) << "the default material";
        EXPECT_EQ(s.sync->getCycleToBindMap(), binds) << "not bound to a group";
        EXPECT_GE(s.editor->getRenderingDataManager().findCycleData(added), 0);

        s.editor->undo();
        EXPECT_FALSE(s.areas->hasCycle(added));
        EXPECT_EQ(s.areas->getCycles().size(), 1u);
        s.editor->redo();
        // Redo must bring back the same area object and not an equal copy, since the record refers
        // to it by pointer.
        EXPECT_TRUE(s.areas->hasCycle(added));

        // Retracing it is refused, and so is a path that crosses itself.
        EXPECT_FALSE(s.editor->addClosedPath(path));
        EXPECT_FALSE(s.editor->addClosedPath({Vec(5, 5), Vec(7, 7), Vec(7, 5), Vec(5, 7)}));
        // Neither refused path may leave a record, so the one successful addition is still the
        // whole history.
        EXPECT_EQ(s.records(), 1u);
    }
}

// The same code on the elements graph, whose edges carry no data.
TEST(ElementsFillTest, FillEdgeFillAndClosedPath)
{
    using ci::geometry::ElementsCyclicGUIManager;
    using Element = ci::heat_conduction_2d::Element;
    auto lines = boost::make_shared<LinesGraph2D>(Vec(16, 16), true, true);
    // Ends that coincide within 1e-9 are meant to become one node; the seven lines then join into
    // two closed squares.
    const auto line = [&lines](Vec a, Vec b)
    { lines->addArch(lines->addNode(a, true, 1e-9), lines->addNode(b, true, 1e-9)); };
    line(Vec(0, 0), Vec(1, 0));
    line(Vec(1, 0), Vec(2, 0));
    line(Vec(2, 0), Vec(2, 1));
    line(Vec(2, 1), Vec(1, 1));
    line(Vec(1, 1), Vec(0, 1));
    line(Vec(0, 1), Vec(0, 0));
    line(Vec(1, 0), Vec(1, 1));
    auto elements = emptyGraph<Elements>();
    // The empty weak pointer means the editor runs without a validator, so no group bookkeeping
    // takes part in the records checked below.
    auto editor = boost::make_shared<ElementsCyclicGUIManager>(
        nullptr, lines, elements, boost::weak_ptr<ElementsCyclicGUIManager::sync_validator_t>(), 40);
    Element element;
    element.type = static_cast<Element::Type>(2);
    editor->setCurrentCycleProperties(element, false);
    editor->startOperation(ElementsCyclicGUIManager::OperationFill);

    ASSERT_TRUE(editor->OnMouseLeftDown(Vec3(0.5, 0.5, 0), 0.05));
    ASSERT_TRUE(editor->OnMouseLeftDown(Vec3(1.5, 0.5, 0), 0.05));
    ASSERT_EQ(elements->getCycles().size(), 2u);
    // The left square was filled first, so it is the front area.
    Elements::Cycle* left = elements->getCycles().front();
    EXPECT_EQ(left->type, element.type);
    // Filling again replaces; the batch has erase, add and the empty refill record.
    ASSERT_TRUE(editor->OnMouseLeftDown(Vec3(0.5, 0.5, 0), 0.05));
    const auto batch = boost::dynamic_pointer_cast<ElementsCyclicGUIManager::cyclic_result_t>(
        editor->getUndoStack().getStack().back());
    std::vector<int> kinds;
    for (const auto& c : batch->getChildren())
        kinds.push_back(c->getOperationType());
    EXPECT_EQ(kinds, (std::vector<int>{1, 0, 2}));
    EXPECT_FALSE(elements->hasCycle(left));
    editor->undo();
    // The undo also puts the original left area back for the edge fills that follow.
    EXPECT_TRUE(elements->hasCycle(left));
    EXPECT_FALSE(editor->OnMouseMotion(Vec3(0.5, 0.0, 0), true, false, 0.05)) << "elements never paint edges";

    // The edge fill: one edge, or the chain of edges bordering one region.
    ASSERT_TRUE(editor->fillArches(Vec3(0.5, 0.01, 0), 0.05, false));
    auto record = boost::dynamic_pointer_cast<ElementsCyclicGUIManager::cyclic_result_t>(
        editor->getUndoStack().getStack().back());
    EXPECT_EQ(record->m_arches.size(), 1u);
    ASSERT_TRUE(editor->fillArches(Vec3(0.5, 0.01, 0), 0.05, true));
    record = boost::dynamic_pointer_cast<ElementsCyclicGUIManager::cyclic_result_t>(
        editor->getUndoStack().getStack().back());
    // The border goes (0,0), (1,0), (2,0), (2,1), (1,1), (0,1) and back. The nodes at (1,0) and
    // (1,1) split the long sides, which makes six edges.
    EXPECT_EQ(record->m_arches.size(), 6u) << "the border, not the shared edge";
    ASSERT_TRUE(editor->fillArches(Vec3(1.0, 0.5, 0), 0.05, true));
    record = boost::dynamic_pointer_cast<ElementsCyclicGUIManager::cyclic_result_t>(
        editor->getUndoStack().getStack().back());
    EXPECT_EQ(record->m_arches.size(), 1u) << "a shared edge alone";

    // A closed path keeps the default element.
    ASSERT_TRUE(editor->addClosedPath({Vec(5, 5), Vec(6, 5), Vec(6, 6)}));
    EXPECT_EQ(elements->getCycles().back()->type, Element::DefaultElement);
    // All three edges exist after the first call, so the same triangle is refused the second time.
    EXPECT_FALSE(editor->addClosedPath({Vec(5, 5), Vec(6, 5), Vec(6, 6)}));
}

} // namespace area_edge_fill_test
