// Refinement of the simulation mesh: every invariant of the mesh holds afterwards, triangles keep
// their region and parent, segment pieces keep their parent's data and tell the analysis, coupled
// segments stay coupled piece by piece, detached nodes stay detached, and what cannot be refined is left
// as it was.

#include "SimulationAnalisysInst.h"
#include "SimulationMeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace simulation_data_refine_test
{
using namespace simulation_mesh_fixtures;
using Analysis = hc::SimulationAnalysis2D;

constexpr double kPi = 3.14159265358979323846;

// An analysis whose segment records tell their segment by `q` (the segment id + 100).
Analysis taggedAnalysis(const Mesh& mesh)
{
    Analysis analysis;
    analysis.segment_analysis.resize(mesh.getSegments().size());
    for (std::size_t s = 0; s < mesh.getSegments().size(); ++s)
        analysis.segment_analysis[s].q = static_cast<double>(s) + 100.0;
    return analysis;
}

// The old segment each new segment came from, read back from the subdivided analysis.
std::vector<unsigned> parentsOf(const Mesh& mesh, const Analysis& analysis)
{
    std::vector<unsigned> parents;
    EXPECT_GE(analysis.segment_analysis.size(), mesh.getSegments().size());
    for (std::size_t s = 0; s < std::min(analysis.segment_analysis.size(), mesh.getSegments().size()); ++s)
        parents.push_back(static_cast<unsigned>(std::lround(analysis.segment_analysis[s].q - 100.0)));
    return parents;
}

double length(const Mesh& mesh, const hc::SimulationDataSegment& s)
{
    const Vec d = mesh.getPositions()[s.index1] - mesh.getPositions()[s.index0];
    return std::sqrt(d.dot(d));
}

double smallestAngle(const Mesh& mesh)
{
    double smallest = 180.0;
    const auto& p = mesh.getPositions();
    for (const auto& t : mesh.getTriangles())
        for (int k = 0; k < 3; ++k)
        {
            const Vec a = p[t.corner(k)], b = p[t.corner((k + 1) % 3)], c = p[t.corner((k + 2) % 3)];
            const Vec u = b - a, v = c - a;
            smallest = std::min(smallest, std::atan2(std::abs(u.cross(v)), u.dot(v)) * 180.0 / kPi);
        }
    return smallest;
}

bool inside(const Mesh& mesh, const Mesh::triangle_t& t, const Vec& q)
{
    const auto& p = mesh.getPositions();
    const Vec a = p[t.index_0], b = p[t.index_1], c = p[t.index_2];
    const double tolerance = -1e-12;
    return (b - a).cross(q - a) >= tolerance && (c - b).cross(q - b) >= tolerance &&
           (a - c).cross(q - c) >= tolerance;
}

// Sound, every triangle inside its parent and of its parent's region, every region's area kept.
void expectRefinedFrom(const Mesh& before, const Mesh& after)
{
    expectSound(after);
    for (const auto& t : after.getTriangles())
    {
        ASSERT_LT(t.original_triangle_id, before.getTriangles().size());
        const auto& parent = before.getTriangles()[t.original_triangle_id];
        EXPECT_EQ(t.cycle_id, parent.cycle_id) << "triangle " << t.id;
        const auto& p = after.getPositions();
        const Vec centroid = (p[t.index_0] + p[t.index_1] + p[t.index_2]) / 3.0;
        EXPECT_TRUE(inside(before, parent, centroid)) << "triangle " << t.id;
    }
    for (std::size_t c = 0; c < before.getCycles().size(); ++c)
        EXPECT_NEAR(totalArea(after, unsigned(c)), totalArea(before, unsigned(c)), 1e-12) << "region " << c;
}

TEST(SimulationDataRefineTest, LargeAreasKeepRegionsAndParents)
{
    auto graph = newGraph();
    region(*graph, rect(0, 0, 1, 0.02), material(Material::Standard, L"thin"));
    region(*graph, rect(0, 0.02, 1, 1), material(Material::Standard, L"thick"));
    region(*graph, {Vec(1, 0), Vec(3, 0.5), Vec(1, 1)}, material(Material::Standard, L"wedge"));
    Mesh mesh = build(graph);
    const Mesh before = mesh;
    Analysis analysis = taggedAnalysis(mesh);
    for (const double area : {DBL_MAX, 1e6})
    {
        Mesh refined = before;
        Analysis a = taggedAnalysis(before);
        refined.refine(std::vector<double>(before.getTriangles().size(), area), a, 1000);
        expectRefinedFrom(before, refined);
        EXPECT_GE(smallestAngle(refined), 20.7) << "the thin layer's slivers are gone";
    }
}

TEST(SimulationDataRefineTest, RefinedTrianglesMeetTheirParentsAreas)
{
    auto graph = newGraph();
    region(*graph, rect(0, 0, 2, 1), material(Material::Standard, L"left"));
    region(*graph, rect(2, 0, 3, 1), material(Material::Standard, L"right"));
    Mesh mesh = build(graph);
    const Mesh before = mesh;
    std::vector<double> areas;
    for (const auto& t : mesh.getTriangles())
        areas.push_back(t.cycle_id == 0 ? 0.01 : 0.2);
    Analysis analysis = taggedAnalysis(mesh);
    mesh.refine(areas, analysis, 100000);
    expectRefinedFrom(before, mesh);
    for (const auto& t : mesh.getTriangles())
        EXPECT_LE(t.area, areas[t.original_triangle_id] * (1 + 1e-9)) << t.id;
}

TEST(SimulationDataRefineTest, BoundarySegmentPiecesKeepTheirParentsData)
{
    // A boundary edge of length 3 next to a region refined finely at one end: its pieces, however many,
    // carry the parent's boundary, materials and arches, run its way, lie in its regions, and the
    // analysis receives them with their lengths. Some areas cut an edge into three or more pieces of
    // unequal lengths (an odd count: not only halvings).
    bool cutUnevenly = false;
    for (const double fine : {0.02, 0.1, 0.3, 0.5, 0.75, 1.0, 1.5, 2.5})
    {
        auto graph = newGraph();
        Graph::Cycle* strip = region(*graph, {Vec(0, 0), Vec(3, 0), Vec(3, 1), Vec(0, 0.2)},
                                     material(Material::Standard, L"strip"));
        region(*graph, {Vec(0, 0.2), Vec(3, 1), Vec(0, 1)}, material(Material::Standard, L"top"));
        setBoundary(strip, 3);
        Mesh mesh = build(graph);
        const Mesh before = mesh;
        std::vector<double> areas;
        for (const auto& t : mesh.getTriangles())
            areas.push_back(t.cycle_id == unsigned(strip->getID()) ? fine : 10.0);
        Analysis analysis = taggedAnalysis(mesh);
        mesh.refine(areas, analysis, 100000);
        expectRefinedFrom(before, mesh);
        const std::vector<unsigned> parents = parentsOf(mesh, analysis);
        ASSERT_EQ(parents.size(), mesh.getSegments().size());

        std::map<unsigned, std::vector<unsigned>> pieces;
        for (unsigned s = 0; s < parents.size(); ++s)
            pieces[parents[s]].push_back(s);
        for (const auto& [old, list] : pieces)
        {
            const auto& parent = before.getSegments()[old];
            double total = 0.0;
            const Vec direction = before.getPositions()[parent.index1] - before.getPositions()[parent.index0];
            for (const unsigned s : list)
            {
                const auto& piece = mesh.getSegments()[s];
                EXPECT_EQ(piece.boundary_id, parent.boundary_id);
                EXPECT_EQ(piece.materials, parent.materials);
                EXPECT_EQ(piece.arch_ids, parent.arch_ids);
                EXPECT_GT(
                    (mesh.getPositions()[piece.index1] - mesh.getPositions()[piece.index0]).dot(direction),
                    0);
                EXPECT_NEAR(analysis.segment_analysis[s].dimension, length(mesh, piece), 1e-12);
                total += length(mesh, piece);
                std::set<unsigned> cyclesOfParent(before.getSegmentCycleSets()[old]);
                EXPECT_EQ(mesh.getSegmentCycleSets()[s], cyclesOfParent);
            }
            EXPECT_NEAR(total, length(before, parent), 1e-12);
            if (parent.boundary_id == 3 && list.size() >= 3 && list.size() % 2 == 1)
                cutUnevenly = true;
        }
    }
    EXPECT_TRUE(cutUnevenly) << "no area cut a boundary edge into an odd number of pieces";
}

TEST(SimulationDataRefineTest, CoupledSegmentsCoupleEveryPieceWithEveryPieceOfTheOtherSide)
{
    // The solid and the cavity share a doubled, coupled edge. Once the analysis has turned the cavity
    // into an equivalent solid, the mesh may be refined: each piece of one side is coupled with each
    // piece of the other, and the two sides never share a node.
    bool cutInTwo = false;
    for (const double area : {0.3, 0.2, 0.1, 0.05})
    {
        auto graph = newGraph();
        region(*graph, rect(0, 0, 1, 1), material(Material::Standard, L"solid"));
        Graph::Cycle* cavity = region(*graph, rect(1, 0, 2, 1), radiationOnlyCavity());
        region(*graph, {Vec(1, 1), Vec(1.5, 2), Vec(0.5, 2)}, material(Material::Standard, L"third"));
        Mesh mesh = build(graph);
        std::vector<unsigned> coupledBefore;
        for (unsigned s = 0; s < mesh.getSegments().size(); ++s)
            if (!mesh.getSegments()[s].coupled_segments.empty())
                coupledBefore.push_back(s);
        ASSERT_EQ(coupledBefore.size(), 2u);
        mesh.updateCycleMaterial(cavity->getID(), material(Material::Standard, L"equivalent"));
        const Mesh before = mesh;
        Analysis analysis = taggedAnalysis(mesh);
        mesh.refine(std::vector<double>(mesh.getTriangles().size(), area), analysis, 100000);
        expectRefinedFrom(before, mesh);
        const std::vector<unsigned> parents = parentsOf(mesh, analysis);
        std::vector<unsigned> side[2];
        for (unsigned s = 0; s < parents.size(); ++s)
            for (int k = 0; k < 2; ++k)
                if (parents[s] == coupledBefore[k])
                    side[k].push_back(s);
        ASSERT_EQ(side[0].size(), side[1].size());
        for (int k = 0; k < 2; ++k)
            for (const unsigned s : side[k])
            {
                auto coupled = mesh.getSegments()[s].coupled_segments;
                std::sort(coupled.begin(), coupled.end());
                EXPECT_EQ(coupled, side[1 - k]) << "piece " << s;
                for (const unsigned other : side[1 - k])
                {
                    const auto& a = mesh.getSegments()[s];
                    const auto& b = mesh.getSegments()[other];
                    EXPECT_TRUE(a.index0 != b.index0 && a.index0 != b.index1 && a.index1 != b.index0 &&
                                a.index1 != b.index1)
                        << "pieces " << s << " and " << other << " share a node";
                }
            }
        // Pieces of other segments stay uncoupled.
        for (unsigned s = 0; s < parents.size(); ++s)
        {
            if (parents[s] != coupledBefore[0] && parents[s] != coupledBefore[1])
            {
                EXPECT_TRUE(mesh.getSegments()[s].coupled_segments.empty()) << s;
            }
        }
        cutInTwo = cutInTwo || side[0].size() == 2;
    }
    EXPECT_TRUE(cutInTwo) << "no area cut the coupled edge into two";
}

TEST(SimulationDataRefineTest, DetachedNodesSurviveAndAreNotSplitAgain)
{
    auto graph = newGraph();
    Graph::Cycle* a = region(*graph, rect(0, 0, 1, 1), material(Material::Standard));
    Graph::Cycle* b = region(*graph, rect(1, 1, 2, 2), material(Material::Standard));
    Mesh mesh = build(graph);
    for (int round = 0; round < 3; ++round)
    {
        const Mesh before = mesh;
        Analysis analysis = taggedAnalysis(mesh);
        std::vector<double> areas;
        for (const auto& t : mesh.getTriangles())
            areas.push_back(t.area / 3.0);
        mesh.refine(areas, analysis, 100000);
        expectRefinedFrom(before, mesh);
        std::vector<unsigned> copies;
        for (unsigned n = 0; n < mesh.getPositions().size(); ++n)
            if (mesh.getPositions()[n] == Vec(1, 1))
                copies.push_back(n);
        ASSERT_EQ(copies.size(), 2u) << "round " << round;
        std::set<unsigned> regions[2];
        for (int k = 0; k < 2; ++k)
            for (const unsigned t : mesh.getNodes()[copies[k]].triangle_indices)
                regions[k].insert(mesh.getTriangles()[t].cycle_id);
        EXPECT_EQ(regions[0].size(), 1u);
        EXPECT_EQ(regions[1].size(), 1u);
        EXPECT_NE(*regions[0].begin(), *regions[1].begin());
        EXPECT_EQ(std::set<unsigned>({*regions[0].begin(), *regions[1].begin()}),
                  std::set<unsigned>({unsigned(a->getID()), unsigned(b->getID())}));
    }
}

// The mesh members a refinement may change, for comparing a mesh before and after.
void expectSameMesh(const Mesh& x, const Mesh& y)
{
    ASSERT_EQ(x.getPositions().size(), y.getPositions().size());
    ASSERT_EQ(x.getTriangles().size(), y.getTriangles().size());
    ASSERT_EQ(x.getSegments().size(), y.getSegments().size());
    for (std::size_t i = 0; i < x.getPositions().size(); ++i)
        EXPECT_EQ(x.getPositions()[i], y.getPositions()[i]);
    for (std::size_t t = 0; t < x.getTriangles().size(); ++t)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(x.getTriangles()[t].corner(k), y.getTriangles()[t].corner(k));
    for (std::size_t s = 0; s < x.getSegments().size(); ++s)
        EXPECT_EQ(x.getSegments()[s].coupled_segments, y.getSegments()[s].coupled_segments);
}

TEST(SimulationDataRefineTest, RadiationOnlyCavityMeshIsLeftAsItIs)
{
    auto graph = newGraph();
    region(*graph, rect(0, 0, 1, 1), material(Material::Standard, L"solid"));
    region(*graph, rect(1, 0, 2, 1), radiationOnlyCavity());
    Mesh mesh = build(graph);
    const Mesh before = mesh;
    Analysis analysis = taggedAnalysis(mesh);
    analysis.segment_analysis.pop_back(); // refinement would have to resize it
    const std::size_t records = analysis.segment_analysis.size();
    mesh.refine(std::vector<double>(mesh.getTriangles().size(), 0.001), analysis, 100000);
    expectSameMesh(before, mesh);
    EXPECT_EQ(analysis.segment_analysis.size(), records);
}

TEST(SimulationDataRefineTest, RefinementTheTriangulatorCannotDoLeavesMeshAndAnalysisAsTheyWere)
{
    auto graph = newGraph();
    region(*graph, rect(0, 0, 1, 1), material(Material::Standard));
    Mesh mesh = build(graph);
    const Mesh before = mesh;
    Analysis analysis = taggedAnalysis(mesh);
    // 10^14 triangles: far more than can be held.
    try
    {
        mesh.refine(std::vector<double>(mesh.getTriangles().size(), 1e-14), analysis, 1000);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("triangles"), std::string::npos) << error.what();
    }
    expectSameMesh(before, mesh);
    ASSERT_EQ(analysis.segment_analysis.size(), before.getSegments().size());
    for (std::size_t s = 0; s < before.getSegments().size(); ++s)
        EXPECT_EQ(analysis.segment_analysis[s].q, double(s) + 100.0);

    EXPECT_THROW(mesh.refine(std::vector<double>(1, 0.1), analysis, 1000), std::invalid_argument);
    expectSameMesh(before, mesh);
}

TEST(SimulationDataRefineTest, RepeatedRefinementKeepsTheQualityAngle)
{
    // Four rounds, each asking for half of every area, on a section with a thin layer and a wedge: the
    // smallest angle never falls below what the triangulator guarantees (it asks for 25°).
    auto graph = newGraph();
    region(*graph, rect(0, 0, 1, 0.01), material(Material::Standard, L"layer"));
    region(*graph, rect(0, 0.01, 1, 0.5), material(Material::Standard, L"wall"));
    region(*graph, {Vec(1, 0), Vec(2, 0), Vec(1, 0.5)}, material(Material::Standard, L"wedge"));
    Mesh mesh = build(graph);
    for (int round = 0; round < 4; ++round)
    {
        const Mesh before = mesh;
        Analysis analysis = taggedAnalysis(mesh);
        std::vector<double> areas;
        for (const auto& t : mesh.getTriangles())
            areas.push_back(t.area / 2.0);
        mesh.refine(areas, analysis, 1000000);
        expectRefinedFrom(before, mesh);
        const double angle = smallestAngle(mesh);
        ::testing::Test::RecordProperty("smallest_angle_round_" + std::to_string(round),
                                        std::to_string(angle));
        EXPECT_GE(angle, 20.7) << "round " << round;
    }
}

// Segment triangles as the definition gives them: every triangle with both ends of the segment as
// corners, in ascending order.
std::vector<unsigned> trianglesWithBothEnds(const Mesh& mesh, const hc::SimulationDataSegment& segment)
{
    std::vector<unsigned> found;
    for (const auto& t : mesh.getTriangles())
    {
        const auto hasCorner = [&t](unsigned n)
        { return t.index_0 == n || t.index_1 == n || t.index_2 == n; };
        if (segment.index0 != segment.index1 && hasCorner(segment.index0) && hasCorner(segment.index1))
            found.push_back(t.id);
    }
    return found;
}

TEST(SimulationDataRefineTest, NeighboursAndSegmentTrianglesMatchTheirDefinitions)
{
    // Refinement takes the neighbours from the triangulator's lists (in its own convention) and finds
    // the triangles of a segment from the segment's ends: on refined meshes with holes, detached
    // corners and coupled edges, they equal the mesh's own neighbour search and a search of every
    // triangle.
    const auto squaresAtACorner = []
    {
        auto graph = newGraph();
        region(*graph, rect(0, 0, 1, 1), material(Material::Standard));
        region(*graph, rect(1, 1, 2, 2), material(Material::Standard));
        return build(graph);
    };
    const auto ringWithIsland = []
    {
        auto graph = newGraph();
        region(*graph, rect(1, 1, 2, 2, false), material(Material::Standard));
        region(*graph, rect(1.2, 1.2, 1.8, 1.8), material(Material::Standard, L"island"));
        Graph::Cycle* hole = region(*graph, rect(0.3, 2.2, 0.6, 2.6, false), material(Material::Standard));
        setBoundary(hole, 3);
        region(*graph, rect(0, 0, 3, 3), material(Material::Standard, L"outer"));
        return build(graph);
    };
    const auto coupledCavity = []
    {
        auto graph = newGraph();
        region(*graph, rect(0, 0, 1, 1), material(Material::Standard, L"solid"));
        Graph::Cycle* cavity = region(*graph, rect(1, 0, 2, 1), radiationOnlyCavity());
        region(*graph, {Vec(1, 1), Vec(1.5, 2), Vec(0.5, 2)}, material(Material::Standard, L"third"));
        Mesh mesh = build(graph);
        mesh.updateCycleMaterial(cavity->getID(), material(Material::Standard, L"equivalent"));
        return mesh;
    };
    const struct
    {
        const char* name;
        std::function<Mesh()> make;
        double areaFactor;
    } cases[] = {
        {"squares touching at a corner", squaresAtACorner, 0.05},
        {"ring with an island and a conditioned hole", ringWithIsland, 0.02},
        {"solid and equivalent cavity with coupled edges", coupledCavity, 0.03},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh mesh = c.make();
        for (int round = 0; round < 3; ++round)
        {
            for (std::size_t s = 0; s < mesh.getSegments().size(); ++s)
                EXPECT_EQ(mesh.getSegments()[s].triangles, trianglesWithBothEnds(mesh, mesh.getSegments()[s]))
                    << "round " << round << ", segment " << s;
            if (round == 2)
                break;
            Analysis analysis = taggedAnalysis(mesh);
            std::vector<double> areas;
            for (const auto& t : mesh.getTriangles())
                areas.push_back(t.area * c.areaFactor * (1.0 + (t.id % 3)));
            mesh.refine(areas, analysis, 1000000);
            expectSound(mesh);

            Mesh searched = mesh;
            searched.generateTrianglesNeighbours();
            ASSERT_EQ(searched.getTriangles().size(), mesh.getTriangles().size());
            for (std::size_t t = 0; t < mesh.getTriangles().size(); ++t)
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(mesh.getTriangles()[t].neighbour(k), searched.getTriangles()[t].neighbour(k))
                        << "round " << round << ", triangle " << t << ", edge " << k;
        }
    }
}

// The mesh's quality record after a refinement says what the triangulator missed: next to a layer a
// millionth of the section thick the 25° asked for cannot be reached, and the record names the
// smallest angle of the refined triangles; where it was reached the record is clean. A freshly
// built mesh (no angle asked) is clean; copies carry the record and clear drops it.
TEST(SimulationDataRefineTest, QualityRecordTellsWhatTheRefinedMeshMisses)
{
    for (const double layer : {1e-6, 0.01})
    {
        SCOPED_TRACE("layer " + std::to_string(layer) + " m");
        auto graph = newGraph();
        region(*graph, rect(0, 0, 1, layer), material(Material::Standard, L"layer"));
        region(*graph, rect(0, layer, 1, 0.5), material(Material::Standard, L"wall"));
        Mesh mesh = build(graph);
        EXPECT_TRUE(mesh.getMeshQuality().clean());
        Analysis analysis = taggedAnalysis(mesh);
        std::vector<double> areas;
        for (const auto& t : mesh.getTriangles())
            areas.push_back(t.area / 2.0);
        mesh.refine(areas, analysis, 1000000);
        const hc::MeshQuality& quality = mesh.getMeshQuality();
        const bool thin = layer < 1e-3;
        EXPECT_EQ(quality.angleRelaxed, thin);
        EXPECT_FALSE(quality.areaExceeded);
        EXPECT_FALSE(quality.refinementStopped);
        if (thin)
        {
            EXPECT_DOUBLE_EQ(quality.angleAsked, 25.0);
            EXPECT_NEAR(quality.angleReached, smallestAngle(mesh), 1e-6);
            EXPECT_LT(quality.angleReached, 25.0);
        }
        const Mesh copy = mesh;
        EXPECT_EQ(copy.getMeshQuality().angleRelaxed, thin);
        mesh.clear();
        EXPECT_TRUE(mesh.getMeshQuality().clean());
    }
}

} // namespace simulation_data_refine_test
