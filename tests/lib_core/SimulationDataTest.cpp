// Building the simulation mesh from the boundary graph: regions, holes, shared edges, boundary
// conditions, cavities first, baked materials; every fixture is followed by the invariant checker.

#include "SimulationMeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace simulation_data_test
{
using namespace simulation_mesh_fixtures;
using Graph = simulation_mesh_fixtures::Graph;
using Mesh = simulation_mesh_fixtures::Mesh;
using Vec = simulation_mesh_fixtures::Vec;
using Material = simulation_mesh_fixtures::Material;

// Regions are looked up in the mesh by their graph id, so a hole keeps its own entry in the cycles
// even though it has no triangles. Later tests index the cycles the same way.
TEST(SimulationDataTest, SquareWithASquareHoleMeshesTheRingOnly)
{
    auto graph = newGraph();
    Graph::Cycle* hole = region(*graph, rect(0.25, 0.25, 0.75, 0.75, false), material(Material::Standard));
    Graph::Cycle* outer = region(*graph, rect(0, 0, 1, 1), material(Material::Standard, L"outer"));
    graph->addSubcycles(outer, {hole});

    const Mesh mesh = build(graph);
    expectSound(mesh);
    EXPECT_EQ(mesh.getPositions().size(), 8u);
    EXPECT_EQ(mesh.getNodes().size(), 8u);
    // A polygon with one hole and n nodes splits into n + 2 - 2 triangles, here 8. A larger count
    // would mean that the build had added points or meshed the hole.
    EXPECT_EQ(mesh.getTriangles().size(), 8u) << "a ring of 8 nodes without added points";
    const auto o = static_cast<unsigned>(outer->getID());
    const auto h = static_cast<unsigned>(hole->getID());
    // 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(totalArea(mesh, o), 0.75, 1e-12);
    EXPECT_TRUE(mesh.getCycles()[h].triangle_indices.empty());
    EXPECT_EQ(mesh.getCycles()[h].parent_cycle, static_cast<int>(o));
    EXPECT_EQ(mesh.getCycles()[o].parent_cycle, -1);
    EXPECT_EQ(mesh.getCycles()[o].subcycles_indices, std::vector<unsigned>{h});
    // The outer boundary only: hole arches without a condition and without an island give no segment.
    EXPECT_EQ(mesh.getSegments().size(), 4u);
    for (const auto& s : mesh.getSegments())
        EXPECT_EQ(s.triangles.size(), 1u);
    EXPECT_EQ(mesh.getCycles()[o].segment_indices.size(), 4u);
    // A freshly built mesh is its own parent; the ids part ways once a refinement cuts triangles.
    for (const auto& t : mesh.getTriangles())
        EXPECT_EQ(t.id, t.original_triangle_id);
}

TEST(SimulationDataTest, TwoRegionsSharingAnEdgeShareOneSegment)
{
    auto graph = newGraph();
    auto steel = boost::make_shared<Material>(material(Material::Standard, L"edge", 0.3));
    Graph::Cycle* left = region(*graph, rect(0, 0, 1, 1), material(Material::Standard, L"left"));
    Graph::Cycle* right = region(*graph, rect(1, 0, 2, 1), material(Material::Standard, L"right"));
    // The steel goes on every arch of the left square, the shared edge's included, while the right
    // square's arches have none. That difference lets the test tell the two sides of the shared
    // segment apart.
    for (auto* arch : left->getArches())
        arch->material = steel;

    const Mesh mesh = build(graph);
    expectSound(mesh);
    EXPECT_EQ(mesh.getTriangles().size(), 4u);
    // Four edges per square, with the common one counted once: 4 + 4 - 1 = 7.
    EXPECT_EQ(mesh.getSegments().size(), 7u);
    int shared = 0;
    for (std::size_t s = 0; s < mesh.getSegments().size(); ++s)
    {
        const auto& segment = mesh.getSegments()[s];
        if (segment.triangles.size() != 2)
        {
            // An outer segment has one entry for its one side, even where that arch has no
            // material.
            EXPECT_EQ(segment.materials.size(), 1u);
            continue;
        }
        ++shared;
        ASSERT_EQ(segment.materials.size(), 2u);
        ASSERT_EQ(segment.arch_ids.size(), 2u);
        // Both regions bring their own arch for the common edge, and the merged segment keeps both
        // ids rather than picking one.
        EXPECT_NE(segment.arch_ids[0], segment.arch_ids[1]);
        EXPECT_NE(mesh.getTriangles()[segment.triangles[0]].cycle_id, mesh.getTriangles()[segment.triangles[1]].cycle_id);
        EXPECT_EQ(mesh.getSegmentCycleSets()[s],
                  (std::set<unsigned>{static_cast<unsigned>(left->getID()), static_cast<unsigned>(right->getID())}));
        // Each side's own arch material: the left arch's steel and the right arch's none.
        EXPECT_TRUE((segment.materials[0] == steel.get()) != (segment.materials[1] == steel.get()));
    }
    EXPECT_EQ(shared, 1);
}

TEST(SimulationDataTest, IslandInAHoleIsItsOwnRootRegion)
{
    auto graph = newGraph();
    Graph::Cycle* hole = region(*graph, rect(1, 1, 2, 2, false), material(Material::Standard));
    Graph::Cycle* island = region(*graph, rect(1, 1, 2, 2), material(Material::Standard, L"island"));
    Graph::Cycle* outer = region(*graph, rect(0, 0, 3, 3), material(Material::Standard, L"outer"));
    // The island is deliberately not added below the hole or the outer region, which is why its
    // parent is -1 further down.
    graph->addSubcycles(outer, {hole});

    const Mesh mesh = build(graph);
    expectSound(mesh);
    const auto& cycles = mesh.getCycles();
    // The outer region loses the hole's area, 9 - 1 = 8, and the island accounts for the missing 1
    // itself.
    EXPECT_NEAR(totalArea(mesh, static_cast<unsigned>(outer->getID())), 8.0, 1e-12);
    EXPECT_NEAR(totalArea(mesh, static_cast<unsigned>(island->getID())), 1.0, 1e-12);
    EXPECT_EQ(cycles[static_cast<std::size_t>(island->getID())].parent_cycle, -1);
    // The hole lists the island's segments, each between the ring and the island.
    const auto& holeSegments = cycles[static_cast<std::size_t>(hole->getID())].segment_indices;
    EXPECT_EQ(holeSegments.size(), 4u);
    for (const unsigned s : holeSegments)
        EXPECT_EQ(mesh.getSegments()[s].triangles.size(), 2u);
    std::vector<unsigned> ids;
    // The ids are sorted before comparing because their order is not part of what is tested. The
    // hole's own id must not appear: the side in the ring is reported as the outer region.
    mesh.getSegmentCycleIDs(holeSegments.front(), ids);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<unsigned>{static_cast<unsigned>(island->getID()), static_cast<unsigned>(outer->getID())}))
        << "the hole stands for its parent";
}

TEST(SimulationDataTest, ConditionedHoleWithoutIslandGetsOneSidedSegments)
{
    auto graph = newGraph();
    Graph::Cycle* hole = region(*graph, rect(1, 1, 2, 2, false), material(Material::Standard));
    Graph::Cycle* outer = region(*graph, rect(0, 0, 3, 3), material(Material::Standard));
    graph->addSubcycles(outer, {hole});
    // The condition is what makes the difference: without it, a hole with no island gets no
    // segments, and the mesh would have the outer 4 instead of 8.
    setBoundary(hole, 2);

    const Mesh mesh = build(graph);
    expectSound(mesh);
    const auto& holeSegments = mesh.getCycles()[static_cast<std::size_t>(hole->getID())].segment_indices;
    ASSERT_EQ(holeSegments.size(), 4u);
    for (const unsigned s : holeSegments)
    {
        // The ring's triangle is the one neighbour, as nothing is meshed inside the hole.
        EXPECT_EQ(mesh.getSegments()[s].triangles.size(), 1u);
        EXPECT_EQ(mesh.getSegments()[s].boundary_id, 2);
    }
    EXPECT_EQ(mesh.getSegments().size(), 8u);
}

TEST(SimulationDataTest, TransparentRegionGivesOnlyItsConditionedArches)
{
    auto graph = newGraph();
    Graph::Cycle* glass = region(*graph, rect(0, 0, 1, 1), material(Material::Transparent));
    // One arch of four gets a condition, so exactly one segment is expected.
    glass->getArches().front()->boundaryID = 1;

    const Mesh mesh = build(graph);
    expectSound(mesh);
    EXPECT_TRUE(mesh.getTriangles().empty());
    ASSERT_EQ(mesh.getSegments().size(), 1u);
    EXPECT_EQ(mesh.getSegments()[0].boundary_id, 1);
    // A segment may have no triangle at all, so code that reads its first triangle has to check
    // the list before.
    EXPECT_TRUE(mesh.getSegments()[0].triangles.empty());
    EXPECT_EQ(mesh.getCycles()[static_cast<std::size_t>(glass->getID())].segment_indices, std::vector<unsigned>{0u});
}

TEST(SimulationDataTest, AllAdiabaticGraphHasNodesOnly)
{
    auto graph = newGraph();
    region(*graph, rect(0, 0, 1, 1), material(Material::Adiabatic));
    region(*graph, rect(1, 0, 2, 1), material(Material::Adiabatic));

    const Mesh mesh = build(graph);
    expectSound(mesh);
    // Two squares of four corners share two of them, 4 + 4 - 2 = 6. Nodes are made even for
    // regions that get neither triangles nor segments.
    EXPECT_EQ(mesh.getPositions().size(), 6u);
    EXPECT_EQ(mesh.getNodes().size(), 6u);
    EXPECT_TRUE(mesh.getTriangles().empty());
    EXPECT_TRUE(mesh.getSegments().empty());
}

TEST(SimulationDataTest, CavityTrianglesAreNumberedFirstAndMaterialsAreBaked)
{
    auto graph = newGraph();
    Graph::Cycle* solid = region(*graph, rect(0, 0, 1, 1), material(Material::Standard));
    Material air = material(Material::Cavity, L"air");
    Graph::Cycle* cavity = region(*graph, rect(1, 0, 2, 1), air);
    Material own = material(Material::Cavity, L"own");
    // This cavity sets both values itself, so the defaults handed to the build must not replace
    // them; the plain air cavity leaves them open and takes both.
    own.m_flowDirection = Material::FlowDownwards;
    own.m_cavityHeatTransmission = Material::Convection;
    Graph::Cycle* ownCavity = region(*graph, rect(2, 0, 3, 1), own);

    const Mesh mesh = build(graph, Material::FlowUpwards, Material::Radiation);
    expectSound(mesh);
    const auto& cycles = mesh.getCycles();
    const auto& cavityTriangles = cycles[static_cast<std::size_t>(cavity->getID())].triangle_indices;
    const auto& ownTriangles = cycles[static_cast<std::size_t>(ownCavity->getID())].triangle_indices;
    // The solid was added to the graph first, yet its triangles come last, as 4 and 5. Among the
    // cavities the order of adding holds: 0 and 1, then 2 and 3.
    EXPECT_EQ(cavityTriangles, (std::vector<unsigned>{0, 1}));
    EXPECT_EQ(ownTriangles, (std::vector<unsigned>{2, 3}));
    EXPECT_EQ(cycles[static_cast<std::size_t>(solid->getID())].triangle_indices, (std::vector<unsigned>{4, 5}));

    const Material& bakedCavity = cycles[static_cast<std::size_t>(cavity->getID())];
    EXPECT_EQ(bakedCavity.m_flowDirection, Material::FlowUpwards);
    EXPECT_EQ(bakedCavity.m_cavityHeatTransmission, Material::Radiation);
    const Material& bakedOwn = cycles[static_cast<std::size_t>(ownCavity->getID())];
    EXPECT_EQ(bakedOwn.m_flowDirection, Material::FlowDownwards);
    EXPECT_EQ(bakedOwn.m_cavityHeatTransmission, Material::Convection);
    const Material& bakedSolid = cycles[static_cast<std::size_t>(solid->getID())];
    EXPECT_EQ(bakedSolid.m_flowDirection, Material::FlowUpwards);
    // The flow direction is filled in for a solid too, but the heat transmission of cavities is
    // not.
    EXPECT_EQ(bakedSolid.m_cavityHeatTransmission, Material::HeatTransmissionDefault);
    // The graph itself is read only.
    EXPECT_EQ(static_cast<const Material&>(*cavity).m_flowDirection, Material::FlowNone);
}

TEST(SimulationDataTest, ClearKeepsTheRadiantEnclosures)
{
    auto graph = newGraph();
    region(*graph, rect(0, 0, 1, 1), material(Material::Standard));
    // The last argument asks for the triangle index, so that there is one for clear to empty.
    Mesh mesh = build(graph, Material::FlowHorizontal, Material::ConvectionRadiation, true);
    hc::SimulationDataRadiantEnclosure enclosure;
    enclosure.air_t = 21.0;
    mesh.getRadiantEnclosures().push_back(enclosure);
    ASSERT_NE(mesh.getTriangleQuadtree(), nullptr);
    mesh.clear();
    EXPECT_TRUE(mesh.getPositions().empty());
    EXPECT_TRUE(mesh.getTriangles().empty());
    EXPECT_TRUE(mesh.getSegments().empty());
    EXPECT_TRUE(mesh.getCycles().empty());
    ASSERT_EQ(mesh.getRadiantEnclosures().size(), 1u);
    EXPECT_EQ(mesh.getRadiantEnclosures()[0].air_t, 21.0);
    ASSERT_NE(mesh.getTriangleQuadtree(), nullptr);
    // The index object survives without a root, so a non-null tree does not mean there is anything
    // to search.
    EXPECT_EQ(mesh.getTriangleQuadtree()->getRoot(), nullptr);
    // The point lay inside the square before; after clear the lookup answers with no triangle
    // instead of failing.
    EXPECT_EQ(mesh.getTriangleID(Vec(0.5, 0.5), 0.0), Mesh::kNone);
}

TEST(SimulationDataTest, ThinHoleIsCarved)
{
    // Holes far thinner than a tenth of the shortest arch: a sliver that the halved offsets reach, and
    // one so thin that only the hole's own triangulation gives a point inside.
    for (const double height : {2e-3, 1e-6})
    {
        SCOPED_TRACE(height);
        auto graph = newGraph();
        Graph::Cycle* hole = region(*graph, {Vec(0.2, 0.5), Vec(0.5, 0.5 + height), Vec(0.8, 0.5)},
                                    material(Material::Standard));
        Graph::Cycle* outer = region(*graph, rect(0, 0, 1, 1), material(Material::Standard));
        graph->addSubcycles(outer, {hole});
        const Mesh mesh = build(graph);
        expectSound(mesh);
        // The triangle has base 0.6, so its area is 0.3 * height: 6e-4 for the first and 3e-7 for
        // the second. Both are far above the tolerance of 1e-12, so a hole left uncarved would
        // show.
        EXPECT_NEAR(totalArea(mesh, static_cast<unsigned>(outer->getID())), 1.0 - 0.3 * height, 1e-12);
    }
}

TEST(SimulationDataTest, RegionTheTriangulatorCannotMeshFailsNamingIt)
{
    // A region whose nodes span no area.
    auto graph = newGraph();
    // The outline runs along the x axis to 2 and back to 1, so its area is zero.
    Graph::Cycle* flat = region(*graph, {Vec(0, 0), Vec(1, 0), Vec(2, 0), Vec(1, 0)}, material(Material::Standard, L"Flat"));
    if (flat == nullptr)
        GTEST_SKIP() << "the graph refuses a cycle without area";
    try
    {
        build(graph);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        const std::string text = e.what();
        // The message has to carry both the material's name and the region's id, so that the user
        // can find the region in the graph.
        EXPECT_NE(text.find("Flat"), std::string::npos) << text;
        EXPECT_NE(text.find("Region " + std::to_string(flat->getID())), std::string::npos) << text;
    }
}

TEST(SimulationDataTest, CopyIsIndependentAndKeepsItsOwnFlag)
{
    auto graph = newGraph();
    region(*graph, rect(0, 0, 1, 1), material(Material::Standard));
    region(*graph, rect(1, 0, 2, 1), material(Material::Standard));
    const Mesh original = build(graph);
    // The flag is given to the copy, not taken from the source: the copy gets an index of its own
    // while the original stays without one.
    Mesh copy(original, true);
    expectSound(copy);
    EXPECT_TRUE(copy.getBuildQuadtree());
    ASSERT_NE(copy.getTriangleQuadtree(), nullptr);
    EXPECT_EQ(original.getTriangleQuadtree(), nullptr);
    EXPECT_EQ(copy.getTriangles().size(), original.getTriangles().size());
    // The boundary graph is shared by both meshes, not cloned.
    EXPECT_EQ(copy.getBoundaryGraph(), graph);
    // Writing to a segment of the copy must not reach the original, whose flow stays at its
    // initial 0.
    copy.getSegments()[0].rad_flow = 5.0;
    EXPECT_EQ(original.getSegments()[0].rad_flow, 0.0);
}

} // namespace simulation_data_test
