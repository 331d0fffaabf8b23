// Boundary paths, boundary preservation and the cavity regions made from
// closures, on small hand-built boundary graphs. Expected areas are those of
// the rectangles drawn.

#include "CavityCyclesInst.h"
#include "ClosureTestGraphs.h"
#include "ProcessLog.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <list>
#include <set>
#include <vector>

namespace cavity_cycles_test
{

using closure_test::addGroovedBlock;
using closure_test::addRegion;
using closure_test::Cycle;
using closure_test::Graph;
using closure_test::Material;
using closure_test::materialOfType;
using closure_test::Path;
using closure_test::pathOf;
using closure_test::Vec;
using ci::geometry::BoundaryPathClosure;
using Rule = ci::geometry::CyclicHolesISOAlgorithm;

std::vector<Material> cavityMaterials()
{
    Material unventilated = materialOfType(Material::Cavity);
    unventilated.m_strName = L"unventilated";
    Material slightly = materialOfType(Material::Cavity);
    slightly.m_strName = L"slightly ventilated";
    return {unventilated, slightly};
}

// Runs the closure steps of one path as boundary detection does.
std::vector<Cycle*> makeCavities(Graph& graph, const Path& path, bool hole, Rule rule,
                                 std::list<BoundaryPathClosure>& closures)
{
    ci::geometry::getPathClosures(graph, path, hole, closures, 0.3, rule, 0.0001, 1);
    ci::geometry::BoundaryClosureArchMap map;
    ci::geometry::generateArchesClosureMap<Graph>(closures, path, map);
    ci::geometry::cutClosureArches<Graph>(graph, path, map);
    std::vector<Cycle*> cycles;
    const auto materials = cavityMaterials();
    ci::geometry::generateClosureCycles<Graph>(graph, closures, cycles, materials);
    if (hole)
        ci::geometry::generateInternalCycles<Graph>(graph, path, closures, cycles, materials[0]);
    return cycles;
}

TEST(BoundaryPathsTest, OuterOutlineAndHoleInAscendingArchOrder)
{
    Graph graph;
    Cycle* outer = addRegion(graph, {{0, 0}, {40, 0}, {40, 20}, {0, 20}});
    Cycle* hole = addRegion(graph, {{5, 5}, {5, 15}, {35, 15}, {35, 5}});
    graph.addSubcycles(outer, {hole});
    // A glass pane standing free: its arches make no path.
    addRegion(graph, {{50, 0}, {52, 0}, {52, 20}, {50, 20}}, Material::Transparent);
    ci::geometry::BoundaryPathList<Graph> paths;
    ci::geometry::getBoundaryPaths(graph, paths);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_TRUE(paths[0].second);
    EXPECT_EQ(paths[0].first, pathOf(outer));
    EXPECT_FALSE(paths[1].second);
    EXPECT_EQ(paths[1].first, pathOf(hole));
    EXPECT_NEAR(ci::geometry::getCycleArea(*outer), 0.04 * 0.02 - 0.03 * 0.01, 1e-15);
    EXPECT_NEAR(ci::geometry::getCycleArea(*hole), -0.03 * 0.01, 1e-15);
}

TEST(BoundaryPathsTest, OutlineInsideAVoidIsDropped)
{
    Graph graph;
    Cycle* outer = addRegion(graph, {{0, 0}, {40, 0}, {40, 20}, {0, 20}});
    Cycle* hole = addRegion(graph, {{5, 5}, {5, 15}, {35, 15}, {35, 5}});
    graph.addSubcycles(outer, {hole});
    addRegion(graph, {{10, 8}, {12, 8}, {12, 10}, {10, 10}});
    ci::geometry::BoundaryPathList<Graph> paths;
    ci::geometry::getBoundaryPaths(graph, paths);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].first, pathOf(outer));
    EXPECT_EQ(paths[1].first, pathOf(hole));
}

TEST(PreserveBoundaryTest, TransfersOntoOverlappingArchesOnly)
{
    Graph source;
    Cycle* s = addRegion(source, {{0, 0}, {40, 0}, {40, 20}, {0, 20}});
    pathOf(s)[0]->boundaryID = 7; // the bottom
    pathOf(s)[1]->boundaryID = 3; // the right side

    Graph target;
    Cycle* t = addRegion(target, {{0, 0}, {20, 0}, {40, 0}, {40, 20}, {0, 20}});
    const Path arches = pathOf(t);
    arches[1]->boundaryID = 9;
    // Touching the source bottom only at its end: the right side of a block beside it.
    Cycle* beside = addRegion(target, {{40, -10}, {60, -10}, {60, 0}, {40, 0}});
    ci::geometry::preserveBoundary(source, target, 0.0001, true);
    EXPECT_EQ(arches[0]->boundaryID, 7);
    EXPECT_EQ(arches[1]->boundaryID, 9) << "only unassigned arches change";
    EXPECT_EQ(arches[2]->boundaryID, 3);
    EXPECT_EQ(arches[3]->boundaryID, -1);
    for (const auto* arch : beside->getArches())
        EXPECT_NE(arch->boundaryID, 3) << "an arch meeting the source only at an end point";
    ci::geometry::preserveBoundary(source, target, 0.0001, false);
    EXPECT_EQ(arches[1]->boundaryID, 7);
}

TEST(PreserveBoundaryTest, RegionsOfSpecialMaterialsKeepTheirIds)
{
    Graph source;
    Cycle* s = addRegion(source, {{0, 0}, {40, 0}, {40, 20}, {0, 20}});
    for (auto* arch : s->getArches())
        arch->boundaryID = 4;
    for (Material::Type type : {Material::Adiabatic, Material::FixedTemperature, Material::Transparent})
    {
        Graph target;
        Cycle* t = addRegion(target, {{0, 0}, {40, 0}, {40, 20}, {0, 20}}, type);
        ci::geometry::preserveBoundary(source, target, 0.0001, true);
        for (const auto* arch : t->getArches())
            EXPECT_EQ(arch->boundaryID, -1) << "material type " << type;
    }
    // Between a pane and a solid, the edge is a transparent edge: transferred.
    Graph target;
    Cycle* solid = addRegion(target, {{0, 0}, {40, 0}, {40, 20}, {0, 20}});
    addRegion(target, {{40, 0}, {45, 0}, {45, 20}, {40, 20}}, Material::Transparent);
    ci::geometry::preserveBoundary(source, target, 0.0001, true);
    EXPECT_EQ(pathOf(solid)[1]->boundaryID, 4);
}

TEST(CavityCyclesTest, GrooveBecomesOneCavityWithTheMaterialOfItsType)
{
    struct Case
    {
        double width;
        Rule rule;
        int cavityType;
        const wchar_t* material;
    };
    const Case cases[] = {
        {1.5, Rule::ISO10077_2, Material::Cavity10077Unventilated, L"unventilated"},
        {5, Rule::ISO10077_2, Material::Cavity10077SlightlyVentilated, L"slightly ventilated"},
        {1.5, Rule::ISO10077_2Radiosity, Material::Cavity10077Radiosity, L"unventilated"},
        {1.5, Rule::ISO6946, Material::Cavity6946Unventilated, L"unventilated"},
        {1.5, Rule::ISO15099, Material::Cavity15099Unventilated, L"unventilated"},
        {5, Rule::ISO15099, Material::Cavity15099SlightlyVentilated, L"slightly ventilated"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        Graph graph;
        const Cycle* block = addGroovedBlock(graph, c.width, 8);
        const std::size_t nodesBefore = graph.getNodes().size();
        std::list<BoundaryPathClosure> closures;
        const auto cycles = makeCavities(graph, pathOf(block), false, c.rule, closures);
        ASSERT_EQ(cycles.size(), 1u);
        EXPECT_EQ(graph.getNodes().size(), nodesBefore) << "closures at arch ends cut nothing";
        EXPECT_NEAR(ci::geometry::getCycleArea(*cycles[0]), c.width * 8 * 1e-6, 1e-12);
        EXPECT_EQ(cycles[0]->m_type, Material::Cavity);
        EXPECT_EQ(cycles[0]->m_cavityType, c.cavityType);
        EXPECT_EQ(cycles[0]->m_strName, c.material);
        ASSERT_EQ(closures.size(), 1u);
        EXPECT_EQ(closures.front().startNode, pathOf(block)[3]->getNode1());
        EXPECT_EQ(closures.front().endNode, pathOf(block)[5]->getNode2());
    }
}

TEST(CavityCyclesTest, OpeningMakesNoCycleAndMissingMaterialMakesNone)
{
    Graph graph;
    const Cycle* block = addGroovedBlock(graph, 5, 8);
    std::list<BoundaryPathClosure> closures;
    EXPECT_TRUE(makeCavities(graph, pathOf(block), false, Rule::ISO10077_2Radiosity, closures).empty())
        << "type 5 is an opening";
    ASSERT_EQ(closures.size(), 1u);
    EXPECT_EQ(closures.front().type, 5);

    Graph other;
    const Cycle* second = addGroovedBlock(other, 5, 8);
    const Path path = pathOf(second);
    std::list<BoundaryPathClosure> found;
    ci::geometry::getPathClosures(other, path, false, found, 0.3, Rule::ISO10077_2, 0.0001, 1);
    ci::geometry::BoundaryClosureArchMap map;
    ci::geometry::generateArchesClosureMap<Graph>(found, path, map);
    ci::geometry::cutClosureArches<Graph>(other, path, map);
    std::vector<Cycle*> cycles;
    const std::vector<Material> onlyUnventilated{cavityMaterials()[0]};
    ci::geometry::generateClosureCycles<Graph>(other, found, cycles, onlyUnventilated);
    EXPECT_TRUE(cycles.empty()) << "type 4 needs the second material";
}

TEST(CavityCyclesTest, ClosuresSharingAPointShareOneCutAndPiecesOwnTheirMaterial)
{
    Graph graph;
    const Cycle* block = addRegion(graph, {{0, 0}, {50, 0}, {50, 20}, {0, 20}});
    const Path path = pathOf(block);
    const auto segmentMaterial = boost::make_shared<Material>(materialOfType(Material::RsbSegment10077));
    path[0]->material = segmentMaterial;
    std::list<BoundaryPathClosure> closures(3);
    auto it = closures.begin();
    // Two closures end 10 mm along the bottom, one 30 mm along it, one at its start.
    it->startArch = 2, it->startPosition = 0.01, it->endArch = 0, it->endPosition = 0.01;
    ++it;
    it->startArch = 2, it->startPosition = 0.02, it->endArch = 0, it->endPosition = 0.01;
    ++it;
    it->startArch = 0, it->startPosition = 0.0, it->endArch = 0 + 1, it->endPosition = 0.005;
    BoundaryPathClosure last;
    last.startArch = 0, last.startPosition = 0.03, last.endArch = 2, last.endPosition = 0.04;
    closures.push_back(last);
    const std::size_t nodesBefore = graph.getNodes().size();
    ci::geometry::BoundaryClosureArchMap map;
    ci::geometry::generateArchesClosureMap<Graph>(closures, path, map);
    ci::geometry::cutClosureArches<Graph>(graph, path, map);

    const auto first = closures.begin();
    const auto second = std::next(first);
    const auto third = std::next(second);
    EXPECT_EQ(first->endNode, second->endNode) << "one cut, one node";
    EXPECT_EQ(third->startNode, path[0]->getNode1()) << "an end at an arch end takes its node";
    // Bottom cut at 10 and 30 mm, top at 10, 20 and 40 mm along it, right side at 5 mm.
    EXPECT_EQ(graph.getNodes().size(), nodesBefore + 6);
    EXPECT_NEAR(first->endNode->position.x, 0.01, 1e-12);
    EXPECT_NEAR(closures.back().startNode->position.x, 0.03, 1e-12);

    std::set<const Material*> pieces;
    int bottomPieces = 0;
    for (const auto* arch : block->getArches())
        if (arch->material != nullptr)
        {
            ++bottomPieces;
            pieces.insert(arch->material.get());
            EXPECT_EQ(arch->material->m_type, Material::RsbSegment10077);
        }
    EXPECT_EQ(bottomPieces, 3);
    EXPECT_EQ(pieces.size(), 3u) << "every piece carries its own copy";
}

TEST(CavityCyclesTest, NestedClosureGivesTwoCavities)
{
    // An 8 mm groove 10 mm deep with a 1.5 mm groove 4 mm deep in its bottom.
    Graph graph;
    const Cycle* block = addRegion(graph, {{0, 0}, {50, 0}, {50, 20}, {30, 20}, {30, 10}, {25, 10}, {25, 6},
                                           {23.5, 6}, {23.5, 10}, {22, 10}, {22, 20}, {0, 20}});
    std::list<BoundaryPathClosure> closures;
    const auto cycles = makeCavities(graph, pathOf(block), false, Rule::ISO10077_2, closures);
    ASSERT_EQ(closures.size(), 1u);
    ASSERT_EQ(closures.front().children.size(), 1u);
    EXPECT_EQ(closures.front().type, 4);
    EXPECT_EQ(closures.front().children.front().type, 0);
    ASSERT_EQ(cycles.size(), 2u);
    EXPECT_NEAR(ci::geometry::getCycleArea(*cycles[0]), 8 * 10 * 1e-6, 1e-12) << "around the child's mouth";
    EXPECT_EQ(cycles[0]->m_cavityType, Material::Cavity10077SlightlyVentilated);
    EXPECT_NEAR(ci::geometry::getCycleArea(*cycles[1]), 1.5 * 4 * 1e-6, 1e-12);
    EXPECT_EQ(cycles[1]->m_cavityType, Material::Cavity10077Unventilated);
}

TEST(CavityCyclesTest, HoleWithoutClosuresBecomesOneCavity)
{
    Graph graph;
    Cycle* outer = addRegion(graph, {{0, 0}, {40, 0}, {40, 20}, {0, 20}});
    Cycle* hole = addRegion(graph, {{5, 5}, {5, 15}, {35, 15}, {35, 5}});
    graph.addSubcycles(outer, {hole});
    std::list<BoundaryPathClosure> closures;
    const auto cycles = makeCavities(graph, pathOf(hole), true, Rule::ISO10077_2, closures);
    EXPECT_TRUE(closures.empty());
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_NEAR(ci::geometry::getCycleArea(*cycles[0]), 30 * 10 * 1e-6, 1e-12);
    EXPECT_EQ(cycles[0]->m_strName, L"unventilated");
    EXPECT_EQ(cycles[0]->m_cavityType, Material().m_cavityType) << "the void keeps the material's cavity type";
}

TEST(CavityCyclesTest, HoleNeckSplitsTheVoidIntoTwoCavities)
{
    Graph graph;
    Cycle* outer = addRegion(graph, {{0, 0}, {40, 0}, {40, 20}, {0, 20}});
    Cycle* hole = addRegion(graph, {{5, 5}, {5, 15}, {19, 15}, {20, 10.75}, {21, 15}, {35, 15}, {35, 5}, {21, 5},
                                    {20, 9.25}, {19, 5}});
    graph.addSubcycles(outer, {hole});
    std::list<BoundaryPathClosure> closures;
    const auto cycles = makeCavities(graph, pathOf(hole), true, Rule::ISO10077_2, closures);
    ASSERT_EQ(closures.size(), 1u);
    ASSERT_EQ(cycles.size(), 2u);
    const double total = ci::geometry::getCycleArea(*cycles[0]) + ci::geometry::getCycleArea(*cycles[1]);
    EXPECT_NEAR(total, std::abs(ci::geometry::getCycleArea(*hole)), 1e-12) << "the two chambers fill the void";
}

TEST(CavityCyclesTest, WalksOnBrokenGraphsAreAbandoned)
{
    Graph graph;
    auto* a = graph.addNode(Vec(0, 0), false, 0);
    auto* b = graph.addNode(Vec(0.01, 0), false, 0);
    std::list<BoundaryPathClosure> closures(1);
    closures.front().type = 0;
    closures.front().startNode = a;
    closures.front().endNode = b;
    std::vector<Cycle*> cycles;
    const std::size_t logBefore = calculationLogText().size();
    ci::geometry::generateClosureCycles<Graph>(graph, closures, cycles, cavityMaterials());
    EXPECT_TRUE(cycles.empty());
    EXPECT_TRUE(graph.getCycles().empty());
    EXPECT_NE(calculationLogText().find("cavity dropped", logBefore), std::string::npos);

    // A closure along a dangling chain: the walk runs back along it and
    // encloses no area.
    Graph chain;
    Cycle* block = addRegion(chain, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const Path path = pathOf(block);
    closures.front().startNode = path[0]->getNode2();
    closures.front().endNode = path[0]->getNode1();
    const std::size_t cyclesBefore = chain.getCycles().size();
    ci::geometry::generateClosureCycles<Graph>(chain, closures, cycles, cavityMaterials());
    EXPECT_TRUE(cycles.empty());
    EXPECT_EQ(chain.getCycles().size(), cyclesBefore);
}

} // namespace cavity_cycles_test
