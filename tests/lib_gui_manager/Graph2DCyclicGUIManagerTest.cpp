// The cyclic editor over real lines and areas graphs: current properties,
// the property setters and their undo steps, background lines, the operation
// state, snapping from an anchor, and the elements-graph instance.

#include "CyclicRenderingSupport.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <list>
#include <string>
#include <vector>

// Named, so that neighbouring test files of the unity build cannot clash with these aliases.
namespace cyclic_gui_manager_test
{
namespace
{

using namespace cyclic_rendering_test;
using ci::geometry::AreasGUIManager;
using ci::geometry::LinesGraph2D;
using Sync = ci::geometry::AreasGroupsCyclesSyncValidator;
using Cycle = Areas::Cycle;
using Arch = Areas::Arch;

// Builds small region graphs, changes them through a cyclic editor or through hand-made records,
// and reads the cycles and edges back to see what each step left. Section supplies the graphs, the
// validator, the editor and a count of change notifications for the areas tests. Records refer to
// cycles and edges by pointer, so the tests compare pointers as well as values after undo and
// redo. The snapping tests fill the operation positions first, because computeSnappedPosition
// takes its path from there. The last test repeats the property steps on an elements graph.
Material namedMaterial(const std::wstring& name, double conductivity, double thickness)
{
    Material m;
    m.m_strName = name;
    // The same value goes into all three components, so a test may read whichever it likes: one
    // below checks x on the left square and y on the right.
    m.m_conductivity = ci::math::vec3<double>(conductivity, conductivity, conductivity);
    m.m_dThickness = thickness;
    return m;
}

// Two squares side by side in the areas graph, a few lines in the lines graph.
struct Section
{
    boost::shared_ptr<LinesGraph2D> lines = boost::make_shared<LinesGraph2D>(Vec(64, 64), true, true);
    boost::shared_ptr<Areas> areas = emptyGraph<Areas>();
    // The fixture's own hold on the validator. The expired case resets this pointer while the
    // editor lives on, to see what a record does once the validator is gone.
    boost::shared_ptr<Sync> sync = boost::make_shared<Sync>("groups_cycles_sync");
    // Both cycles belong to the areas graph. Tests go on using these pointers after an erase and
    // its undo, so undo has to bring back the same objects, not equal copies.
    Cycle* left = nullptr;
    Cycle* right = nullptr;
    boost::shared_ptr<AreasGUIManager> editor;
    int notified = 0;

    explicit Section(int undoDepth = 40)
    {
        // Both squares are walked counterclockwise and share the edge from (1, 0) to (1, 1).
        left = addRegion(*areas, {Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)});
        right = addRegion(*areas, {Vec(1, 0), Vec(2, 0), Vec(2, 1), Vec(1, 1)});
        // The cast limits the assignment to the material part of the cycle, so its edges and
        // subcycles stay as addRegion left them.
        static_cast<Material&>(*left) = namedMaterial(L"Concrete", 2.0, 0.2);
        static_cast<Material&>(*right) = namedMaterial(L"Brick", 0.8, 0.2);
        // The editor comes after the regions and their materials, so the setup is neither recorded
        // nor counted as a change.
        editor = boost::make_shared<AreasGUIManager>(nullptr, lines, areas, sync, undoDepth);
        // The lambda captures this, so a Section has to stay where it was built: a copy would
        // share the editor, which would still count into the first object.
        editor->addGraphChangeNotifier([this] { ++notified; });
    }
    // Tells how many records the stack holds, not how many can be undone. Tests that care about
    // the position in the history ask canUndo and canRedo.
    std::size_t records() const { return editor->getUndoStack().getStack().size(); }
};

// An equal material is silent and a different one notifies once. A record appears only when three
// things meet: mode 4, apply set, and a cycle or an edge picked. Each of the other rows takes one
// of these away or repeats the material.
TEST(Graph2DCyclicGUIManagerTest, CurrentPropertiesTable)
{
    struct Case
    {
        const char* name;
        // Kept as a number and cast when the operation starts.
        int mode;
        bool modifyCycle;
        bool modifyArch;
        bool apply;
        bool equal;
        // Counted from the reset just before the tested call, not from the start of the row.
        int notifications;
        std::size_t records;
    };
    const std::vector<Case> cases = {
        {"equal in modify mode", 4, true, false, true, true, 0, 0},
        {"idle mode", 0, true, false, true, false, 1, 0},
        {"modify mode without apply", 4, true, false, false, false, 1, 0},
        {"modify mode, area", 4, true, false, true, false, 1, 1},
        {"modify mode, edge", 4, false, true, true, false, 1, 1},
        {"modify mode, nothing picked", 4, false, false, true, false, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Section s;
        // Needed in each row, because the edge's material is read below even when the area is
        // picked.
        Arch* edge = archFromTo(*s.left, Vec(0, 0), Vec(1, 0));
        ASSERT_NE(edge, nullptr);
        const Material start = namedMaterial(L"Insulation", 0.035, 0.1);
        // Apply is off, so this sets the value that the equal row is compared with and leaves no
        // record behind.
        s.editor->setCurrentCycleProperties(start, false);
        // The mode has to come before the picks. Starting an operation drops the picked cycle, so
        // a pick made earlier would be lost.
        s.editor->startOperation(static_cast<AreasGUIManager::OperationMode>(c.mode));
        if (c.modifyCycle)
            s.editor->setModifyingCycle(s.left);
        if (c.modifyArch)
            s.editor->setModifyingArch(edge);
        // The seed material above differs from what the editor held and has already notified, so
        // the count restarts here.
        s.notified = 0;

        Material next = c.equal ? start : namedMaterial(L"Wood", 0.13, 0.05);
        // An edge gets a material of the segment type. The equal row picks no edge, so this change
        // of type cannot spoil its equality.
        if (c.modifyArch)
            next.m_type = Material::StandardSegment;
        s.editor->setCurrentCycleProperties(next, c.apply);

        EXPECT_EQ(s.notified, c.notifications);
        EXPECT_EQ(s.records(), c.records);
        // The current properties take the new value in each row, also where nothing reaches the
        // graph.
        EXPECT_TRUE(s.editor->getCurrentCycleProperties() == next);
        // One record plus a picked cycle means the area changed. The idle row also picks the cycle
        // but expects 0 records, so its name stays Concrete.
        const bool areaChanged = c.records == 1 && c.modifyCycle;
        EXPECT_EQ(s.left->m_strName, areaChanged ? L"Wood" : L"Concrete");
        const bool edgeChanged = c.records == 1 && c.modifyArch;
        // The edge starts without a material of its own, so a pointer that is set is proof of the
        // change.
        EXPECT_EQ(static_cast<bool>(edge->material), edgeChanged);
        if (c.records == 1)
        {
            s.editor->undo();
            EXPECT_EQ(s.left->m_strName, L"Concrete");
            // Undo takes the edge back to having no material at all, not to an empty one.
            EXPECT_FALSE(edge->material);
            EXPECT_TRUE(s.editor->canRedo());
            s.editor->redo();
            EXPECT_EQ(s.left->m_strName, areaChanged ? L"Wood" : L"Concrete");
            EXPECT_EQ(static_cast<bool>(edge->material), edgeChanged);
            if (edgeChanged)
            {
                EXPECT_EQ(edge->material->m_strName, L"Wood");
            }
        }
    }
}

// The map names one key, so each cycle must keep its own remaining values: conductivity 2.0 on the
// left and 0.8 on the right. Copying one whole material over both cycles would lose that
// difference.
TEST(Graph2DCyclicGUIManagerTest, ParameterMapRenamesAndKeepsTheRest)
{
    Section s;
    static_cast<Material&>(*s.left).m_color = ci::math::vec4<float>(0.1f, 0.2f, 0.3f, 1.0f);
    // boost::any remembers the exact type it was given. A bare literal would be stored as a
    // character pointer and could not be read back as a std::wstring.
    const std::map<std::string, boost::any> parameters = {{"name", std::wstring(L"Renamed")}};
    s.editor->setCyclesProperties(std::list<Cycle*>{s.left, s.right}, parameters);

    // Two cycles in one call make one record, so a single undo gives both their old names.
    ASSERT_EQ(s.records(), 1u);
    EXPECT_EQ(s.notified, 1);
    EXPECT_EQ(s.left->m_strName, L"Renamed");
    EXPECT_EQ(s.right->m_strName, L"Renamed");
    EXPECT_DOUBLE_EQ(s.left->m_conductivity.x, 2.0);
    EXPECT_DOUBLE_EQ(s.right->m_conductivity.y, 0.8);
    EXPECT_DOUBLE_EQ(s.left->m_dThickness, 0.2);
    EXPECT_FLOAT_EQ(s.left->m_color.z, 0.3f);
    // The lookup gives an index, or -1 for a cycle without drawing data, so this says the renamed
    // cycle still has its entry.
    EXPECT_GE(s.editor->getRenderingDataManager().findCycleData(s.left), 0);

    s.editor->undo();
    EXPECT_EQ(s.left->m_strName, L"Concrete");
    EXPECT_EQ(s.right->m_strName, L"Brick");
    s.editor->redo();
    EXPECT_EQ(s.right->m_strName, L"Renamed");
}

TEST(Graph2DCyclicGUIManagerTest, EdgeParametersSkipEdgesWithoutMaterial)
{
    Section s;
    Arch* bottom = archFromTo(*s.left, Vec(0, 0), Vec(1, 0));
    Arch* top = archFromTo(*s.left, Vec(1, 1), Vec(0, 1));
    ASSERT_TRUE(bottom && top);
    bottom->material = edgeMaterial(0.01);
    bottom->material->m_strName = L"Foil";
    // A second owner keeps the old object alive, so that its content can be read after the change
    // and its address compared after undo.
    const boost::shared_ptr<Material> before = bottom->material;

    s.editor->setArchesProperties(std::list<Arch*>{bottom, top},
                                  std::map<std::string, boost::any>{{"name", std::wstring(L"Membrane")}});
    EXPECT_EQ(bottom->material->m_strName, L"Membrane");
    // The name was the only key, so the thickness of 0.01 must have been carried over into the new
    // material object.
    EXPECT_DOUBLE_EQ(bottom->material->m_dThickness, 0.01);
    EXPECT_EQ(before->m_strName, L"Foil") << "the old material object is left for undo";
    EXPECT_FALSE(top->material);
    s.editor->undo();
    // Compares pointers: undo hands back the very object the edge had before, not a copy with
    // equal values.
    EXPECT_EQ(bottom->material, before);
}

// Covers both forms of both setters. With nothing to change they neither notify nor record;
// otherwise a tool with no target would leave a blank step in the history.
TEST(Graph2DCyclicGUIManagerTest, EmptyListsDoNothing)
{
    Section s;
    s.editor->setCyclesProperties(std::list<Cycle*>{}, Material());
    s.editor->setCyclesProperties(std::list<Cycle*>{}, std::map<std::string, boost::any>{});
    s.editor->setArchesProperties(std::list<Arch*>{}, Material());
    s.editor->setArchesProperties(std::list<Arch*>{}, std::map<std::string, boost::any>{});
    EXPECT_EQ(s.notified, 0);
    EXPECT_EQ(s.records(), 0u);
}

TEST(Graph2DCyclicGUIManagerTest, BackgroundGraphs)
{
    Section s;
    auto first = boost::make_shared<LinesGraph2D>(Vec(64, 64), true, true);
    auto second = boost::make_shared<LinesGraph2D>(Vec(64, 64), true, true);
    const auto line = [](LinesGraph2D& g, Vec a, Vec b) {
        g.addArch(g.addNode(a, true, 1e-9), g.addNode(b, true, 1e-9));
    };
    line(*first, Vec(0, 0), Vec(3, 0));
    line(*second, Vec(5, 5), Vec(5, 9));
    s.editor->addBackgroundGraph(first);
    s.editor->addBackgroundGraph(second);
    // The same graph again: it must not be listed twice, or its lines would appear twice in the
    // positions below.
    s.editor->addBackgroundGraph(first);
    EXPECT_EQ(s.editor->getBackgroundGraphs().size(), 2u);
    // Two end points for each line, with the graphs in the order they were first added.
    const std::vector<Vec> expected = {Vec(0, 0), Vec(3, 0), Vec(5, 5), Vec(5, 9)};
    EXPECT_EQ(s.editor->getBGGLinesPositions(), expected);

    s.editor->clear();
    // Clearing the editor leaves the background alone; removeAllBackgroundGraphs is the call that
    // drops the graphs together with their lines.
    EXPECT_EQ(s.editor->getBackgroundGraphs().size(), 2u);
    EXPECT_EQ(s.editor->getBGGLinesPositions(), expected);

    s.editor->removeAllBackgroundGraphs();
    EXPECT_TRUE(s.editor->getBackgroundGraphs().empty());
    EXPECT_TRUE(s.editor->getBGGLinesPositions().empty());
}

TEST(Graph2DCyclicGUIManagerTest, OperationStateAndHistory)
{
    Section s;
    const Material current = namedMaterial(L"Current", 1.0, 0.1);
    // No operation is running, so this sets the current material without a record, even though
    // apply is true.
    s.editor->setCurrentCycleProperties(current, true);
    // Gives the history one step, so the checks after each change of mode have something to lose.
    s.editor->setCyclesProperties(std::list<Cycle*>{s.left}, namedMaterial(L"Steel", 50, 0.01));
    ASSERT_TRUE(s.editor->canUndo());

    s.editor->startOperation(AreasGUIManager::OperationModify);
    s.editor->setModifyingCycle(s.left);
    EXPECT_EQ(s.editor->getSelection(), s.left);
    s.editor->startOperation(AreasGUIManager::OperationModify);
    EXPECT_EQ(s.editor->getSelection(), nullptr) << "a new pick is needed";
    EXPECT_TRUE(s.editor->canUndo());
    s.editor->setModifyingCycle(s.left);
    s.editor->stopOperations();
    EXPECT_EQ(s.editor->getCurrentOperationMode(), AreasGUIManager::OperationIdle);
    EXPECT_EQ(s.editor->getSelection(), nullptr);
    EXPECT_TRUE(s.editor->canUndo());

    // Unlike starting or stopping an operation, this drops the history in both directions.
    s.editor->invalidateUI();
    EXPECT_FALSE(s.editor->canUndo());
    EXPECT_FALSE(s.editor->canRedo());

    // A new step, since the history was just emptied and clear needs something to remove.
    s.editor->setCyclesProperties(std::list<Cycle*>{s.right}, namedMaterial(L"Steel", 50, 0.01));
    s.editor->startOperation(AreasGUIManager::OperationFill);
    s.editor->clear();
    EXPECT_EQ(s.editor->getCurrentOperationMode(), AreasGUIManager::OperationIdle);
    EXPECT_FALSE(s.editor->canUndo());
    // The current material outlives clear, and setting properties on listed cycles did not replace
    // it either.
    EXPECT_TRUE(s.editor->getCurrentCycleProperties() == current);
}

// With no depth the change still reaches the graph but leaves no record, and undo on the empty
// stack does nothing.
TEST(Graph2DCyclicGUIManagerTest, UndoDepthZeroDropsRecords)
{
    Section s(0);
    s.editor->setCyclesProperties(std::list<Cycle*>{s.left}, namedMaterial(L"Steel", 50, 0.01));
    EXPECT_EQ(s.left->m_strName, L"Steel");
    EXPECT_EQ(s.records(), 0u);
    EXPECT_FALSE(s.editor->canUndo());
    s.editor->undo();
    EXPECT_EQ(s.left->m_strName, L"Steel");
}

TEST(Graph2DCyclicGUIManagerTest, EditorNotOwnedBySharedPointer)
{
    Section s;
    // Built on the stack, so no shared pointer owns it. Boost throws bad_weak_ptr when such an
    // object is asked for a shared pointer to itself.
    AreasGUIManager loose(nullptr, s.lines, s.areas, s.sync, 40);
    loose.startOperation(AreasGUIManager::OperationModify);
    loose.setModifyingCycle(s.left);
    const Material m = namedMaterial(L"Wood", 0.13, 0.05);
    EXPECT_THROW(loose.setCurrentCycleProperties(m, true), boost::bad_weak_ptr);
    // The new current material is stored before the exception, while the cycle is still untouched
    // when it is thrown.
    EXPECT_TRUE(loose.getCurrentCycleProperties() == m);
    EXPECT_EQ(s.left->m_strName, L"Concrete");
}

// Records applied on real graphs.

TEST(Graph2DCyclicOperationResultTest, AddAndEraseRestoreTheSameCycles)
{
    Section s;
    // Lies wholly inside the left square and becomes its subcycle, so the erase and its undo have
    // a nesting to preserve.
    Cycle* hole = addRegion(*s.areas, {Vec(0.25, 0.25), Vec(0.75, 0.25), Vec(0.75, 0.75), Vec(0.25, 0.75)});
    ASSERT_NE(hole, nullptr);
    s.areas->addSubcycles(s.left, {hole});
    auto& data = s.editor->getRenderingDataManager();
    data.getCyclesData();
    ASSERT_GE(data.findCycleData(s.left), 0);

    // The record is filled by hand, applied by the caller and then handed to the stack, after
    // which undo and redo drive it.
    auto record = s.editor->makeCyclicResult(AreasGUIManager::cyclic_result_t::OperationErase);
    record->m_cycles.push_back(s.left);
    s.editor->startOperation(AreasGUIManager::OperationModify);
    // Picks the cycle about to be erased. The pick must go with it, or the editor would keep
    // pointing at a cycle that is no longer in the graph.
    s.editor->setModifyingCycle(s.left);
    record->apply();
    s.editor->recordOperation(record);
    EXPECT_FALSE(s.areas->hasCycle(s.left));
    EXPECT_EQ(data.findCycleData(s.left), -1);
    EXPECT_EQ(s.editor->getModifyingCycle(), nullptr);

    // The other square is picked this time: undo drops the pick even though that cycle is not the
    // one being restored.
    s.editor->setModifyingCycle(s.right);
    s.editor->undo();
    EXPECT_TRUE(s.areas->hasCycle(s.left));
    // The same hole object is back under the same parent, so the nesting is restored along with
    // the cycle.
    EXPECT_EQ(s.left->getSubcycles(), std::list<Cycle*>{hole});
    EXPECT_GE(data.findCycleData(s.left), 0);
    EXPECT_EQ(s.editor->getModifyingCycle(), nullptr);

    s.editor->setModifyingCycle(s.right);
    s.editor->redo();
    EXPECT_FALSE(s.areas->hasCycle(s.left));
    EXPECT_EQ(s.editor->getModifyingCycle(), nullptr);
}

TEST(Graph2DCyclicOperationResultTest, ArchesTakePrecedenceOverCycles)
{
    Section s;
    Arch* edge = archFromTo(*s.left, Vec(0, 0), Vec(1, 0));
    auto record = s.editor->makeCyclicResult(AreasGUIManager::cyclic_result_t::OperationUpdateForward);
    record->m_arches.push_back(edge);
    record->m_oldArchesData.emplace_back(*edge);
    // Copies the data part of the edge and changes only the material, so old and new data differ
    // in that one pointer.
    auto withMaterial = static_cast<Areas::segment_type>(*edge);
    withMaterial.material = edgeMaterial(0.02);
    record->m_newArchesData.push_back(withMaterial);
    // The cycle part is filled in completely, so only the presence of edges can explain why the
    // cycle keeps its name.
    record->m_cycles.push_back(s.left);
    record->m_oldCyclesData.push_back(*s.left);
    record->m_newCyclesData.push_back(namedMaterial(L"Never", 1, 1));
    record->apply();
    EXPECT_EQ(edge->material, withMaterial.material);
    EXPECT_EQ(s.left->m_strName, L"Concrete");
    EXPECT_GE(s.editor->getRenderingDataManager().findArchData(edge), 0);
}

// Undo and redo put the restored material into the current properties and pass it to the
// eyedropper notifier. That must not count as a new edit, or each undo would add a record and cut
// off the redo.
TEST(Graph2DCyclicOperationResultTest, ModifyingCycleFollowsUndoWithoutNewRecords)
{
    Section s;
    std::vector<std::wstring> shown;
    s.editor->setEyedropperNotifier([&shown](const Material& m) { shown.push_back(m.m_strName); });
    s.editor->startOperation(AreasGUIManager::OperationModify);
    s.editor->setModifyingCycle(s.left);
    s.editor->setCurrentCycleProperties(namedMaterial(L"First", 1, 0.2), true);
    s.editor->setCurrentCycleProperties(namedMaterial(L"Second", 2, 0.2), true);
    ASSERT_EQ(s.records(), 2u);
    // The oldest record, kept so the end of the test can tell that it is still the same object.
    const auto firstRecord = s.editor->getUndoStack().getStack().front();

    s.editor->undo();
    EXPECT_EQ(s.left->m_strName, L"First");
    EXPECT_EQ(s.editor->getCurrentCycleProperties().m_strName, L"First");
    s.editor->undo();
    EXPECT_EQ(s.left->m_strName, L"Concrete");
    EXPECT_EQ(s.editor->getCurrentCycleProperties().m_strName, L"Concrete");
    s.editor->redo();
    EXPECT_EQ(s.editor->getCurrentCycleProperties().m_strName, L"First");
    s.editor->redo();
    EXPECT_EQ(s.left->m_strName, L"Second");
    EXPECT_EQ(s.editor->getCurrentCycleProperties().m_strName, L"Second");

    // Four calls for two undos and two redos; the two setter calls before them did not reach the
    // notifier.
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"First", L"Concrete", L"First", L"Second"}));
    EXPECT_EQ(s.records(), 2u);
    EXPECT_EQ(s.editor->getUndoStack().getStack().front(), firstRecord);
    EXPECT_FALSE(s.editor->canRedo());
    EXPECT_TRUE(s.editor->canUndo());
}

TEST(Graph2DCyclicOperationResultTest, ValidatorsRestoredOnlyWhenCountsMatch)
{
    // Makes a validator state with one bind. The group number marks its side: 7 for the old state,
    // 9 for the new one.
    const auto snapshot = [](int group) {
        auto copy = boost::make_shared<Sync>("snapshot");
        ci::geometry::AreasGroupCycleBind bind;
        bind.group_id = group;
        bind.cycle_id = 0;
        copy->addBind(bind);
        return copy;
    };
    struct Case
    {
        const char* name;
        // The editor has one validator, so a record with 1 snapshot matches it, while 0 or 2
        // cannot be paired and must leave it as it is.
        int snapshots;
        bool expire;
        bool restored;
    };
    for (const Case& c : std::vector<Case>{{"matching", 1, false, true},
                                           {"too many", 2, false, false},
                                           {"none", 0, false, false},
                                           {"expired", 1, true, false}})
    {
        SCOPED_TRACE(c.name);
        Section s;
        auto record = s.editor->makeCyclicResult(AreasGUIManager::cyclic_result_t::OperationUpdateForward);
        for (int i = 0; i < c.snapshots; ++i)
        {
            record->m_oldSyncValidators.push_back(snapshot(7));
            record->m_newSyncValidators.push_back(snapshot(9));
        }
        if (c.expire)
            s.sync.reset();
        ASSERT_NO_THROW(record->apply());
        // The pointer is null from here on in this row, so there are no binds to read; not
        // throwing was the whole check.
        if (c.expire)
            continue;
        // The validator starts without binds, so a single bind can only have come from the
        // snapshot.
        ASSERT_EQ(s.sync->getBinds().size(), c.restored ? 1u : 0u);
        if (c.restored)
        {
            EXPECT_EQ(s.sync->getBinds()[0].group_id, 9);
            // Turns the record round, so the next apply takes the old snapshot and the group goes
            // from 9 back to 7.
            record->invert();
            record->apply();
            EXPECT_EQ(s.sync->getBinds()[0].group_id, 7);
        }
    }
}

TEST(Graph2DCyclicOperationResultTest, SelectionKindsAreNoOps)
{
    Section s;
    auto record = s.editor->makeCyclicResult(AreasGUIManager::cyclic_result_t::OperationSelectionForward);
    // Listed so that there is something to act on; the kind of the record alone must keep it from
    // being touched.
    record->m_cycles.push_back(s.left);
    record->apply();
    EXPECT_TRUE(s.areas->hasCycle(s.left));
    EXPECT_EQ(s.notified, 1) << "every apply tells the graph's observers first";
}

// Snapping.

TEST(Graph2DCyclicGUIManagerSnapTest, EarlierVertexOfAClosedPath)
{
    Section s;
    // A reference to the editor's own path, so assigning to it stands in for three clicks.
    auto& points = s.editor->getMutableOperationPositions();
    points = {Vec(5, 5), Vec(9, 5), Vec(9, 9)};
    Vec snapped(5.03, 5.02);
    Vec marker = snapped;
    // The pointer is about 0.036 from the first vertex, below both 0.1 and 0.2, so position and
    // marker both land on it.
    EXPECT_TRUE(s.editor->computeSnappedPosition(Vec(5.03, 5.02), Vec(5.03, 5.02), snapped, marker, 0.1, 0.2,
                                                 false, true, true, true, false, nullptr));
    EXPECT_EQ(snapped, Vec(5, 5));
    EXPECT_EQ(marker, Vec(5, 5));

    // Beyond the tolerance nothing snaps; the marker is the pointer.
    snapped = marker = Vec(5.2, 5.2);
    // Now the first vertex is about 0.28 away, more than either distance passed in.
    EXPECT_FALSE(s.editor->computeSnappedPosition(Vec(5.2, 5.2), Vec(5.2, 5.2), snapped, marker, 0.1, 0.2, false,
                                                  true, true, true, false, nullptr));
    EXPECT_EQ(marker, Vec(5.2, 5.2));
}

TEST(Graph2DCyclicGUIManagerSnapTest, AxisModeHoldsTheGridPositionOnTheDirection)
{
    struct Case
    {
        const char* name;
        AreasGUIManager::AxisMode mode;
        Vec expected;
    };
    // The last vertex (9, 9) is the anchor, and the grid point lies (4, 6) from it. Keeping x
    // gives (4, 0) and so (13, 9); keeping y gives (0, 6) and so (9, 15).
    for (const Case& c : std::vector<Case>{{"x", AreasGUIManager::AxisX, Vec(13, 9)},
                                           {"y", AreasGUIManager::AxisY, Vec(9, 15)}})
    {
        SCOPED_TRACE(c.name);
        Section s;
        s.editor->getMutableOperationPositions() = {Vec(5, 5), Vec(9, 5), Vec(9, 9)};
        s.editor->setAxisMode(c.mode);
        const Vec pointer(12.8, 14.7);
        const Vec grid(13, 15);
        Vec snapped = pointer;
        Vec marker = pointer;
        EXPECT_TRUE(s.editor->computeSnappedPosition(pointer, grid, snapped, marker, 0.1, 0.2, false, true, true,
                                                     true, false, nullptr));
        EXPECT_EQ(snapped, c.expected);
        // The marker stays on the grid point even though the position was moved onto the axis.
        EXPECT_EQ(marker, grid);
    }
}

TEST(Graph2DCyclicGUIManagerSnapTest, GraphNodesWinOverPathVertices)
{
    Section s;
    // This vertex is only 0.03 from the pointer in x but 0.99 below it, while the corner at (1, 1)
    // is about 0.022 away. The corner must supply both coordinates, so x becomes 1 and not 1.05.
    s.editor->getMutableOperationPositions() = {Vec(1.05, 0.0)};
    Vec snapped(1.02, 0.99);
    Vec marker = snapped;
    EXPECT_TRUE(s.editor->computeSnappedPosition(Vec(1.02, 0.99), Vec(1.02, 0.99), snapped, marker, 0.1, 0.2, false,
                                                 true, false, false, false, nullptr));
    EXPECT_EQ(snapped, Vec(1, 1)) << "the areas graph's corner";
}

// The elements-graph instance.

TEST(Graph2DCyclicGUIManagerTest, ElementsEditorSetsDataAsOneStep)
{
    using ci::geometry::ElementsCyclicGUIManager;
    auto lines = boost::make_shared<LinesGraph2D>(Vec(64, 64), true, true);
    auto elements = emptyGraph<Elements>();
    auto* cycle = addRegion(*elements, {Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)});
    ASSERT_NE(cycle, nullptr);
    // An empty weak pointer: this editor works with no validator at all.
    auto editor = boost::make_shared<ElementsCyclicGUIManager>(
        nullptr, lines, elements, boost::weak_ptr<ElementsCyclicGUIManager::sync_validator_t>(), 40);
    ci::heat_conduction_2d::Element element;
    element.type = static_cast<ci::heat_conduction_2d::Element::Type>(3);
    editor->setCyclesProperties(std::list<Elements::Cycle*>{cycle}, element);
    EXPECT_EQ(cycle->type, element.type);
    EXPECT_EQ(editor->getUndoStack().getStack().size(), 1u);
    editor->undo();
    EXPECT_EQ(cycle->type, ci::heat_conduction_2d::Element::DefaultElement);
    editor->redo();
    EXPECT_EQ(cycle->type, element.type);

    // Element edges carry no data: the edge setters record but change nothing.
    editor->setArchesProperties(std::list<Elements::Arch*>{cycle->getArches().front()}, element);
    EXPECT_EQ(editor->getUndoStack().getStack().size(), 2u);
}

} // namespace
} // namespace cyclic_gui_manager_test
