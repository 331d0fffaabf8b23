// The cyclic side of the section-element editor: closed paths, erasing along
// an edge, node moves, the modify-mode refresh on undo, the tools that have
// nothing to do on the elements graph, and the drawing data of a region.

#include "ElementsEditorSection.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

namespace elements_editor_test
{

namespace
{

using Cycle = Elements::Cycle;
using Element = ci::heat_conduction_2d::Element;
using CyclicRecord = ci::geometry::ElementsCyclicGUIManager::cyclic_result_t;

Element kind(int value)
{
    Element e;
    e.type = static_cast<Element::Type>(value);
    return e;
}

struct CyclicSection : ElementsSection
{
    void line(const Vec& a, const Vec& b)
    {
        lines->addArch(lines->addNode(a, true, 1e-9), lines->addNode(b, true, 1e-9));
    }
    void polygon(const std::vector<Vec>& corners)
    {
        for (std::size_t i = 0; i < corners.size(); ++i)
            line(corners[i], corners[(i + 1) % corners.size()]);
    }
    boost::shared_ptr<CyclicRecord> lastCyclicRecord() const
    {
        const auto& stack = editor->getUndoStack().getStack();
        return stack.empty() ? nullptr : boost::dynamic_pointer_cast<CyclicRecord>(stack.back());
    }
    Elements::node_t* nodeAt(const Vec& p) const
    {
        for (auto* node : elements->getNodes())
            if (node != nullptr && node->position == p)
                return node;
        return nullptr;
    }
};

} // namespace

TEST(ElementsEditorCyclicTest, ClosedPathAddsARegionInOneStep)
{
    CyclicSection s;
    s.editor->startOperation(ElementsGUIManager::OperationClosedPath);
    EXPECT_EQ(s.editor->getElementsOperationMode(), ElementsGUIManager::OperationCyclic);
    const std::vector<Answer> answers =
        s.player.play({press(0, 0, 0), press(100, 4, 0), press(200, 4, 3), press(300, 0.05, 0)});
    EXPECT_EQ(answers, std::vector<Answer>(4, Answer::handled()));
    ASSERT_EQ(s.elements->getCycles().size(), 1u);
    EXPECT_TRUE(static_cast<const Element&>(*s.elements->getCycles().front()) == Element());
    EXPECT_EQ(s.records(), 1u);
    EXPECT_TRUE(s.list().empty()) << "no section element was drawn";
    s.editor->undo();
    EXPECT_TRUE(s.elements->getCycles().empty());
}

TEST(ElementsEditorCyclicTest, EraseByArchWithHoles)
{
    CyclicSection s;
    s.polygon({Vec(0, 0), Vec(10, 0), Vec(10, 10), Vec(0, 10)});
    s.polygon({Vec(3, 3), Vec(6, 3), Vec(6, 6), Vec(3, 6)});
    Cycle* outer = nullptr;
    ASSERT_TRUE(s.editor->floodFill(Vec(1, 1), Element(), &outer));
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->getSubcycles().size(), 1u);
    Cycle* hole = outer->getSubcycles().front();
    s.editor->startOperation(ElementsGUIManager::OperationEraseByArch);
    // A press the cyclic tool leaves would otherwise start a new element.
    s.editor->enableSectionElementsAutoAdd(false);

    EXPECT_EQ(s.player.play(press(0, 30, 30)), Answer::ignored()) << "no edge";
    ASSERT_EQ(s.player.play(press(100, 5, 0)), Answer::handled());
    EXPECT_TRUE(s.elements->getCycles().empty());
    const auto record = s.lastCyclicRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->getOperationType(), CyclicRecord::OperationErase);
    // The outer region first: putting it back brings its holes with it.
    EXPECT_EQ(record->m_cycles, (std::vector<Cycle*>{outer, hole}));
    EXPECT_EQ(s.player.play(press(200, 5, 0)), Answer::ignored()) << "the edge borders no region now";
    EXPECT_EQ(s.records(), 1u);

    s.editor->undo();
    EXPECT_EQ(s.elements->getCycles().size(), 2u);
    EXPECT_EQ(outer->getSubcycles(), (std::list<Cycle*>{hole}));

    // An edge of the hole: the hole alone goes, and comes back into its region.
    ASSERT_EQ(s.player.play(press(300, 4.5, 3)), Answer::handled());
    const auto holeRecord = s.lastCyclicRecord();
    ASSERT_TRUE(holeRecord);
    ASSERT_EQ(holeRecord->m_cycles, (std::vector<Cycle*>{hole}));
    EXPECT_EQ(s.elements->getCycles().size(), 1u);
    EXPECT_TRUE(outer->getSubcycles().empty());
    s.editor->undo();
    EXPECT_EQ(s.elements->getCycles().size(), 2u);
    EXPECT_EQ(outer->getSubcycles(), (std::list<Cycle*>{hole}));
    EXPECT_EQ(hole->getParent(), outer);
}

TEST(ElementsEditorCyclicTest, UndoRefreshesTheCurrentElementOnlyWithoutElementTool)
{
    for (bool elementTool : {false, true})
    {
        SCOPED_TRACE(elementTool ? "while a handle is held" : "no element tool");
        CyclicSection s;
        Cycle* cycle = addRegion(*s.elements, {Vec(0, 0), Vec(4, 0), Vec(4, 3), Vec(0, 3)});
        ASSERT_NE(cycle, nullptr);
        s.add(Vec(10, 0), Vec(14, 0));
        std::vector<int> picked;
        s.editor->setEyedropperNotifier([&picked](const Element& e) { picked.push_back(e.type); });

        s.editor->startOperation(ElementsGUIManager::OperationModify);
        s.editor->setModifyingCycle(cycle);
        s.editor->setCurrentCycleProperties(kind(3), true);
        ASSERT_EQ(cycle->type, 3);
        const std::size_t records = s.records();

        if (elementTool)
        {
            // An idle press on a handle: the cyclic editor's idle press tries
            // its modify tool first, which is left in place.
            s.editor->stopOperations();
            ASSERT_EQ(s.player.play(press(0, 10, 0)), Answer::handled());
            ASSERT_EQ(s.editor->getElementsOperationMode(), ElementsGUIManager::OperationMoveSectionElement);
            ASSERT_EQ(s.editor->ci::geometry::ElementsCyclicGUIManager::getCurrentOperationMode(),
                      ElementsGUIManager::OperationModify);
            s.editor->setModifyingCycle(cycle);
        }
        s.editor->undo();
        EXPECT_EQ(cycle->type, 0);
        EXPECT_EQ(s.records(), records) << "applying a record records nothing";
        EXPECT_EQ(s.editor->getCurrentCycleProperties().type, elementTool ? 3 : 0);
        EXPECT_EQ(picked, elementTool ? std::vector<int>{} : std::vector<int>{0});
        s.editor->redo();
        EXPECT_EQ(cycle->type, 3);
    }
}

TEST(ElementsEditorCyclicTest, NodeMovesAndTheShapeCheck)
{
    struct Case
    {
        const char* name;
        Vec to;
        Answer answer;
        Vec landed;
        std::size_t records;
    };
    const std::vector<Case> cases = {
        {"a sound move is one step", Vec(-1, 5), Answer::handled(), Vec(-1, 5), 1},
        {"a move that makes the outline cross itself is taken back", Vec(6, 2), Answer::refused(2), Vec(0, 4),
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CyclicSection s;
        ASSERT_NE(addRegion(*s.elements, {Vec(0, 0), Vec(4, 0), Vec(4, 4), Vec(0, 4)}), nullptr);
        auto* grabbed = s.nodeAt(Vec(0, 4));
        ASSERT_NE(grabbed, nullptr);
        s.editor->addNodesToSelection({grabbed});
        s.editor->startOperation(ElementsGUIManager::OperationMoveNodes);
        EXPECT_TRUE(s.editor->canModifyNodes());
        const std::size_t before = s.records();
        const std::vector<Answer> answers =
            s.player.play({press(0, 0, 4), move(100, c.to.x, c.to.y), release(400, c.to.x, c.to.y)});
        EXPECT_EQ(answers.back(), c.answer);
        EXPECT_EQ(grabbed->position, c.landed);
        EXPECT_EQ(s.records(), before + c.records);
        EXPECT_FALSE(s.editor->canRedo());
        if (c.records != 0)
        {
            s.editor->undo();
            EXPECT_EQ(grabbed->position, Vec(0, 4));
        }
    }
    CyclicSection empty;
    EXPECT_FALSE(empty.editor->canModifyNodes());
}

TEST(ElementsEditorCyclicTest, ToolsWithNothingToDoOnElements)
{
    CyclicSection s;
    Cycle* cycle = addRegion(*s.elements, {Vec(0, 0), Vec(4, 0), Vec(4, 3), Vec(0, 3)});
    ASSERT_NE(cycle, nullptr);
    s.notified = 0;
    // A press the cyclic tools leave would otherwise start a new element.
    s.editor->enableSectionElementsAutoAdd(false);

    // Element edges carry no data to erase.
    s.editor->startOperation(ElementsGUIManager::OperationEraseArchData);
    EXPECT_EQ(s.player.play(press(0, 2, 0)), Answer::ignored());
    // Without a groups validator no box corner reacts and no group hides.
    s.editor->startOperation(ElementsGUIManager::OperationIdle);
    EXPECT_EQ(s.player.play(press(100, -0.2, -0.15)), Answer::ignored());
    EXPECT_FALSE(s.editor->isGroupVisible(0));
    s.editor->hideGroup(0);
    s.editor->unhideGroup(0);
    EXPECT_EQ(s.elements->getCycles().size(), 1u);
    EXPECT_EQ(s.records(), 0u);
    EXPECT_EQ(s.notified, 0);

    // A parameter map has nothing to change in an element: old and new equal.
    s.editor->setCyclesProperties(std::list<Cycle*>{cycle}, Options{{"name", std::wstring(L"x")}});
    const auto record = s.lastCyclicRecord();
    ASSERT_TRUE(record);
    ASSERT_EQ(record->m_oldCyclesData.size(), 1u);
    EXPECT_TRUE(record->m_oldCyclesData[0] == record->m_newCyclesData[0]);

    // The current element set to its own value tells nobody.
    const int notified = s.notified;
    s.editor->setCurrentCycleProperties(Element(), true);
    EXPECT_EQ(s.notified, notified);
}

TEST(ElementsEditorCyclicTest, RegionDrawingData)
{
    CyclicSection s;
    s.editor->startOperation(ElementsGUIManager::OperationClosedPath);
    s.player.play(
        {press(0, 0, 0), press(100, 4, 0), press(200, 4, 3), press(300, 0, 3), press(400, 0.05, 0)});
    ASSERT_EQ(s.elements->getCycles().size(), 1u);
    auto& data = s.editor->getRenderingDataManager();
    const auto& cycles = data.getCyclesData();
    ASSERT_EQ(cycles.size(), 1u);
    const auto& region = cycles.front();
    EXPECT_EQ(region.faceVertexCount, 4);
    EXPECT_EQ(region.faceIndexCount, 6);
    EXPECT_EQ(region.positions.size(), 4u + 4u + 16u);
    EXPECT_EQ(region.indices.size(), 6u + 6u + 8u * 3u);
    EXPECT_EQ(region.outline.size(), 5u);
    EXPECT_TRUE(near(region.outline.front(), region.outline.back()));
    // The top face covers points inside the rectangle and nothing outside.
    const auto covered = [&region](const Vec& p)
    {
        for (int t = 0; t + 2 < region.faceIndexCount; t += 3)
        {
            std::vector<Vec> triangle;
            for (int k = 0; k < 3; ++k)
            {
                const auto& q = region.positions[static_cast<std::size_t>(region.indices[t + k])];
                triangle.emplace_back(q.x, q.y);
            }
            if (insidePolygon(triangle, p))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(covered(Vec(1, 1)));
    EXPECT_TRUE(covered(Vec(3.5, 2.5)));
    EXPECT_FALSE(covered(Vec(5, 1)));
    EXPECT_TRUE(data.getArchesData().empty());
    for (const auto* arch : s.elements->getCycles().front()->getArches())
        EXPECT_FALSE(data.generateArchData(arch));
    EXPECT_TRUE(data.getArchesData().empty());
}

} // namespace elements_editor_test
