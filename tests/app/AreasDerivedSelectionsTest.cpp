// The selections derived from the filled areas of a section, on a project's
// validator graph built in code: the material names in use, closed paths of
// an elements group copied from the areas of chosen materials, and the
// construction-line vertices on their outlines.

#include "ConstructionLinesAreasOperations.h"
#include "ProjectDataTestSupport.h"

#include "CyclicRenderingSupport.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/UsedMaterialsAlgorithmValidatorBase.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <list>
#include <string>
#include <vector>

namespace areas_derived_selections_test
{
namespace
{

using namespace Veltrin;
using ci::geometry::AreasGraph2D;
using ci::geometry::ElementsGraph2D;
using ci::geometry::ElementsGUIManager;
using ci::geometry::LinesGraph2D;
using ci::geometry::LinesGUIManager;
using Material = ci::heat_conduction_2d::Material;
using Vec = ci::math::vec2<double>;
using Names = std::vector<std::wstring>;

// A standard material is listed under its name with its conductivity, as
// the material library shows it.
const std::wstring kConcrete = L"Concrete (2.000)";
const std::wstring kLowerConcrete = L"concrete (2.000)";
const std::wstring kBrick = L"Brick (0.800)";

// One section whose areas are, in cycle order: "Concrete", "concrete", a
// "Brick", another "Brick" of the same conductivity but another density, and
// a second area of the first "Brick" bounded by two arches (a straight one and
// its curved return).
class AreasDerivedSelectionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document->clear(true, false, std::string());
        ASSERT_TRUE(usedMaterials());
        usedMaterials()->validate();
        const auto place = [this](const std::list<Vec>& corners, const wchar_t* name, double conductivity,
                                  double density = 1.0)
        {
            auto* cycle = areas()->addCycle(corners, nullptr);
            ASSERT_NE(cycle, nullptr);
            Material& material = *cycle;
            material = Material();
            material.m_strName = name;
            material.m_conductivity = {conductivity, conductivity, conductivity};
            material.m_dVolumetricMass = density;
        };
        place(square(0), L"Concrete", 2.0);
        place(square(2), L"concrete", 2.0);
        place(square(4), L"Brick", 0.8);
        place(square(6), L"Brick", 0.8, 1800.0);
        twoArchArea = areas()->addCycle(std::list<Vec>{Vec(8, 0), Vec(9, 1)}, nullptr);
        if (twoArchArea != nullptr)
        {
            Material& material = *twoArchArea;
            material = Material();
            material.m_strName = L"Brick";
            material.m_conductivity = {0.8, 0.8, 0.8};
        }
        usedMaterials()->invalidate();
        elementsEditor = boost::make_shared<ElementsGUIManager>(
            nullptr, boost::make_shared<LinesGraph2D>(Vec(16, 16), true, true),
            cyclic_rendering_test::emptyGraph<ElementsGraph2D>(), 40);
    }

    static std::list<Vec> square(double x) { return {Vec(x, 0), Vec(x + 1, 0), Vec(x + 1, 1), Vec(x, 1)}; }
    boost::shared_ptr<AreasGraph2D> areas() const
    {
        return boost::dynamic_pointer_cast<AreasGraph2D>(
            boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
                graph->getAreasValidator(0, 0))
                ->getGraph());
    }
    boost::shared_ptr<ci::heat_conduction_2d::UsedMaterialsAlgorithmValidatorBase> usedMaterials() const
    {
        return boost::dynamic_pointer_cast<ci::heat_conduction_2d::UsedMaterialsAlgorithmValidatorBase>(
            graph->getUsedMaterialsValidator(0, 0));
    }
    std::size_t undoSteps() const { return elementsEditor->getUndoStack().getStack().size(); }
    // The outlines of the editor's closed paths, in cycle order.
    std::vector<std::vector<Vec>> closedPaths() const
    {
        std::vector<std::vector<Vec>> paths;
        for (const auto* cycle : elementsEditor->getGraphCyclic()->getCycles())
        {
            paths.emplace_back();
            for (const auto* arch : cycle->getArches())
                paths.back().push_back(arch->v1);
        }
        return paths;
    }

    boost::shared_ptr<ProjectData> document = test::makeDocument();
    boost::shared_ptr<ci::heat_conduction_2d::ValidatorGraph<double>> graph = document->getValidatorGraph();
    boost::shared_ptr<ElementsGUIManager> elementsEditor;
    AreasGraph2D::Cycle* twoArchArea = nullptr;
};

TEST_F(AreasDerivedSelectionsTest, NamesFollowTheUsedMaterialsOrderAndAreAppended)
{
    Names names{L"kept"};
    getAreasMaterialNames(graph, 0, 0, names);
    Names expected{L"kept"};
    for (const Material& material : usedMaterials()->getUsedMaterials())
        expected.push_back(material.getName());
    EXPECT_EQ(names, expected);
    // Two different materials of one name give it twice; names differing in case are two names.
    EXPECT_EQ(std::count(names.begin(), names.end(), kBrick), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), kConcrete), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), kLowerConcrete), 1);
    EXPECT_EQ(names.size(), 5u);

    // Nothing for a section that does not exist.
    Names none;
    getAreasMaterialNames(graph, 7, 0, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(AreasDerivedSelectionsTest, ImportAddsOnePathPerMatchingAreaInCycleOrder)
{
    ASSERT_EQ(undoSteps(), 0u);
    const int added = importClosedPathsFromAreas(graph, 0, 0, elementsEditor, {kBrick});
    const auto paths = closedPaths();
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(added, static_cast<int>(paths.size()));
    EXPECT_EQ(undoSteps(), paths.size());
    // Both squares of "Brick", in cycle order, then possibly the two-point path
    // when the editor accepts one.
    const auto xs = [](const std::vector<Vec>& path)
    {
        double low = path.front().x;
        for (const Vec& p : path)
            low = std::min(low, p.x);
        return low;
    };
    EXPECT_EQ(paths[0].size(), 4u);
    EXPECT_DOUBLE_EQ(xs(paths[0]), 4.0);
    EXPECT_EQ(paths[1].size(), 4u);
    EXPECT_DOUBLE_EQ(xs(paths[1]), 6.0);
    EXPECT_LE(paths.size(), twoArchArea != nullptr ? 3u : 2u);
}

TEST_F(AreasDerivedSelectionsTest, TheTwoArchAreaIsOfferedAsATwoPointPath)
{
    if (twoArchArea == nullptr)
        GTEST_SKIP() << "the areas graph refuses a two-arch area";
    ASSERT_EQ(twoArchArea->getArches().size(), 2u);
    // What the import hands to the editor: one point per arch, its start.
    const auto outlines = getAreasOutlines(graph, 0, 0, {kBrick});
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_EQ(outlines[2],
              (std::vector<Vec>{twoArchArea->getArches().front()->v1, twoArchArea->getArches().back()->v1}));
    EXPECT_NE(outlines[2][0], outlines[2][1]);
}

TEST_F(AreasDerivedSelectionsTest, NamesMatchExactlyAndNoMatchRecordsNothing)
{
    const struct
    {
        Names names;
        std::size_t paths;
    } cases[] = {
        {{kLowerConcrete}, 1u},
        {{kConcrete}, 1u},
        {{kConcrete, kLowerConcrete}, 2u},
        {{L"CONCRETE (2.000)"}, 0u},
        {{L"Concrete"}, 0u},
        {{L"Glass", L"Wood"}, 0u},
        {{}, 0u},
    };
    for (const auto& c : cases)
    {
        const auto editor = boost::make_shared<ElementsGUIManager>(
            nullptr, boost::make_shared<LinesGraph2D>(Vec(16, 16), true, true),
            cyclic_rendering_test::emptyGraph<ElementsGraph2D>(), 40);
        EXPECT_EQ(importClosedPathsFromAreas(graph, 0, 0, editor, c.names), static_cast<int>(c.paths));
        EXPECT_EQ(editor->getGraphCyclic()->getCycles().size(), c.paths);
        EXPECT_EQ(editor->getUndoStack().getStack().size(), c.paths);
    }
    // The outline of "concrete" is the second square.
    const auto editor = boost::make_shared<ElementsGUIManager>(
        nullptr, boost::make_shared<LinesGraph2D>(Vec(16, 16), true, true),
        cyclic_rendering_test::emptyGraph<ElementsGraph2D>(), 40);
    importClosedPathsFromAreas(graph, 0, 0, editor, {kLowerConcrete});
    ASSERT_EQ(editor->getGraphCyclic()->getCycles().size(), 1u);
    for (const auto* arch : editor->getGraphCyclic()->getCycles().front()->getArches())
        EXPECT_TRUE(arch->v1.x == 2.0 || arch->v1.x == 3.0) << arch->v1.x;

    // No editor: nothing, and no failure.
    EXPECT_EQ(importClosedPathsFromAreas(graph, 0, 0, nullptr, {kBrick}), 0);
}

TEST_F(AreasDerivedSelectionsTest, VerticesOnTheOutlinesBecomeOneUndoableSelection)
{
    // Construction lines with nodes on the "Concrete" square, one 5e-5 off a
    // corner, one just past the tolerance and one far away.
    const auto lines = boost::make_shared<LinesGraph2D>(Vec(16, 16), true, true);
    const std::vector<Vec> nodes{Vec(0, 0), Vec(1, 0),         Vec(1, 1.00005),
                                 Vec(0, 1), Vec(0.5, 0.00011), Vec(5, 5)};
    for (std::size_t i = 0; i + 1 < nodes.size(); i += 2)
        lines->addArch(lines->addNode(nodes[i], false, 0), lines->addNode(nodes[i + 1], false, 0));
    const auto editor = boost::make_shared<LinesGUIManager>(
        nullptr, lines, nullptr, LinesGUIManager::sync_validators_t(), 10, 32, 1e-4, false);

    selectVerticesFromAreas(graph, 0, 0, editor, {L"Concrete"});
    EXPECT_TRUE(editor->getSelectedNodesPositions().empty());
    EXPECT_FALSE(editor->canUndo());

    selectVerticesFromAreas(graph, 0, 0, editor, {kConcrete});
    std::vector<Vec> selected = editor->getSelectedNodesPositions();
    const auto before = [](const Vec& a, const Vec& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    std::sort(selected.begin(), selected.end(), before);
    const std::vector<Vec> expected{Vec(0, 0), Vec(0, 1), Vec(1, 0), Vec(1, 1.00005)};
    EXPECT_EQ(selected, expected);
    ASSERT_TRUE(editor->canUndo());
    editor->undo();
    EXPECT_TRUE(editor->getSelectedNodesPositions().empty());
}

} // namespace
} // namespace areas_derived_selections_test
