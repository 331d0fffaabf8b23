// Detaching of single connections, point queries and boundary queries of the simulation mesh.

#include "SimulationMeshFixtures.h"
#include "geometry/KDTreeImpl.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <set>

namespace simulation_data_queries_test
{
using namespace simulation_mesh_fixtures;
using Graph = simulation_mesh_fixtures::Graph;
using Mesh = simulation_mesh_fixtures::Mesh;
using Vec = simulation_mesh_fixtures::Vec;
using Material = simulation_mesh_fixtures::Material;
using ci::ParameterMap;
using BS = hc::BoundarySolver;

// Returns the lowest node index at p, or kNone when no node sits there. A split node leaves
// several indices at one position, so tests that count copies pass a vector. Matches are appended
// without clearing it, so it has to start empty for its size to be the number of copies.
unsigned nodeAt(const Mesh& mesh, const Vec& p, std::vector<unsigned>* all = nullptr)
{
    unsigned first = Mesh::kNone;
    for (std::size_t n = 0; n < mesh.getPositions().size(); ++n)
        if (mesh.getPositions()[n] == p)
        {
            if (first == Mesh::kNone)
                first = static_cast<unsigned>(n);
            if (all != nullptr)
                all->push_back(static_cast<unsigned>(n));
        }
    return first;
}

// Goes through the region's triangles, so a region that was not meshed gives an empty set. The set
// folds corners shared between triangles: a square of two triangles names six corners but yields
// four nodes.
std::set<unsigned> cornersOf(const Mesh& mesh, unsigned cycle)
{
    std::set<unsigned> corners;
    for (const unsigned t : mesh.getCycles()[cycle].triangle_indices)
        for (int k = 0; k < 3; ++k)
            corners.insert(mesh.getTriangles()[t].corner(k));
    return corners;
}

// A solid and a radiation-only cavity sharing the edge x = 1, and a triangle touching both at (1, 1) only.
struct SolidCavityAndTouchingTriangle
{
    // Members are initialised in the order they are declared, and the three regions below are
    // built into this graph, so it has to stay first.
    boost::shared_ptr<Graph> graph = newGraph();
    Graph::Cycle* solid = region(*graph, rect(0, 0, 1, 1), material(Material::Standard, L"solid"));
    Graph::Cycle* cavity = region(*graph, rect(1, 0, 2, 1), radiationOnlyCavity());
    Graph::Cycle* third = region(*graph, {Vec(1, 1), Vec(1.5, 2), Vec(0.5, 2)}, material(Material::Standard, L"third"));
};

TEST(SimulationDataDetachTest, SquaresTouchingAtACornerSplitTheNode)
{
    auto graph = newGraph();
    Graph::Cycle* a = region(*graph, rect(0, 0, 1, 1), material(Material::Standard));
    Graph::Cycle* b = region(*graph, rect(1, 1, 2, 2), material(Material::Standard));
    const Mesh mesh = build(graph);
    expectSound(mesh);
    std::vector<unsigned> copies;
    nodeAt(mesh, Vec(1, 1), &copies);
    // Four corners per square make 8 positions although the squares have 7 distinct corner points:
    // (1, 1) is stored twice, once for each region.
    ASSERT_EQ(copies.size(), 2u) << "one copy per region, at one position";
    EXPECT_EQ(mesh.getPositions().size(), 8u);
    const auto ca = cornersOf(mesh, static_cast<unsigned>(a->getID()));
    const auto cb = cornersOf(mesh, static_cast<unsigned>(b->getID()));
    // Comparing two booleans with "not equal" acts as an exclusive or. The first two checks say
    // that exactly one copy belongs to a and exactly one to b. The third says that they are
    // different copies, which the first two alone would let pass if both regions used the same
    // one.
    EXPECT_NE(ca.count(copies[0]) != 0, ca.count(copies[1]) != 0);
    EXPECT_NE(cb.count(copies[0]) != 0, cb.count(copies[1]) != 0);
    EXPECT_NE(ca.count(copies[0]) != 0, cb.count(copies[0]) != 0);
    // Each copy keeps the two boundary segments of its own region.
    for (const unsigned n : copies)
        EXPECT_EQ(mesh.getNodes()[n].segment_indices.size(), 2u);
}

TEST(SimulationDataDetachTest, SolidCavityNodeDoublesAndCouplesTheSeparatingSegment)
{
    SolidCavityAndTouchingTriangle f;
    const Mesh mesh = build(f.graph);
    expectSound(mesh);
    std::vector<unsigned> copies;
    nodeAt(mesh, Vec(1, 1), &copies);
    EXPECT_EQ(copies.size(), 3u) << "solid, cavity and the touching triangle each get their own node";

    // The shared edge x = 1 is now two coupled segments.
    std::vector<unsigned> shared;
    // The edge is found by its geometry, in either direction, because its segment indices are not
    // known beforehand. The scan runs upwards, so shared[0] is the lower index. The checks below
    // rely on that when they call it the original and shared[1] the copy.
    for (std::size_t s = 0; s < mesh.getSegments().size(); ++s)
    {
        const auto& seg = mesh.getSegments()[s];
        const Vec p0 = mesh.getPositions()[seg.index0], p1 = mesh.getPositions()[seg.index1];
        if (p0.x == 1 && p1.x == 1 && std::min(p0.y, p1.y) == 0 && std::max(p0.y, p1.y) == 1)
            shared.push_back(static_cast<unsigned>(s));
    }
    ASSERT_EQ(shared.size(), 2u);
    const auto& original = mesh.getSegments()[shared[0]];
    const auto& copy = mesh.getSegments()[shared[1]];
    // The coupling has to be mutual, with exactly one partner on either side. A one-way link would
    // let a query starting from the other segment miss its counterpart.
    EXPECT_EQ(original.coupled_segments, std::vector<unsigned>{shared[1]});
    EXPECT_EQ(copy.coupled_segments, std::vector<unsigned>{shared[0]});
    ASSERT_EQ(original.triangles.size(), 1u);
    ASSERT_EQ(copy.triangles.size(), 1u);
    const auto cavityId = static_cast<unsigned>(f.cavity->getID());
    const auto solidId = static_cast<unsigned>(f.solid->getID());
    EXPECT_EQ(mesh.getTriangles()[copy.triangles[0]].cycle_id, cavityId) << "the cavity side moves to the copy";
    EXPECT_EQ(mesh.getTriangles()[original.triangles[0]].cycle_id, solidId);
    ASSERT_EQ(copy.arch_ids.size(), 1u);
    ASSERT_EQ(original.arch_ids.size(), 1u);
    const auto& adjacency = f.graph->getArchAdjacencyMap();
    // Looks up the region an arch belongs to. The adjacency list under an arch id holds pairs of
    // region and arch, and the pair whose arch carries that very id names the owner. The result -1
    // matches neither region, since both ids are used as indices into the cycles.
    const auto owner = [&](unsigned arch) {
        for (const auto& e : *adjacency.at(static_cast<int>(arch)))
            if (e.second->getID() == static_cast<int>(arch))
                return e.first->getID();
        return -1;
    };
    EXPECT_EQ(owner(copy.arch_ids[0]), static_cast<int>(cavityId));
    EXPECT_EQ(owner(original.arch_ids[0]), static_cast<int>(solidId));
    EXPECT_EQ(copy.materials.size(), 1u);
    EXPECT_EQ(original.materials.size(), 1u);
    // The cavity's own list has to follow the split: the copy appears exactly once and the
    // original no longer. Counting, unlike a plain search, also catches a duplicate entry.
    EXPECT_TRUE(std::count(mesh.getCycles()[cavityId].segment_indices.begin(),
                           mesh.getCycles()[cavityId].segment_indices.end(), shared[1]) == 1);
    EXPECT_TRUE(std::count(mesh.getCycles()[cavityId].segment_indices.begin(),
                           mesh.getCycles()[cavityId].segment_indices.end(), shared[0]) == 0);

    // Which segments stand for which in the simulation.
    std::vector<unsigned> out{99};
    // The 99 put into the list beforehand shows what the call does with old content. Here it is
    // gone afterwards, so the cavity side overwrites the list instead of appending to it.
    EXPECT_EQ(mesh.getUsedSimulationSegmentID(shared[1], out), Mesh::kNone);
    EXPECT_EQ(out, std::vector<unsigned>{shared[0]}) << "the cavity side is replaced by the solid side";
    // The marker is set again because the previous call replaced it. This time it has to survive,
    // which tells an untouched list from one that was cleared.
    out = {99};
    EXPECT_EQ(mesh.getUsedSimulationSegmentID(shared[0], out), shared[0]);
    EXPECT_EQ(out, std::vector<unsigned>{99}) << "a coupled segment answers itself and adds nothing";
    // An uncoupled segment returns itself and also lists itself, whereas the coupled solid side
    // above returns itself and lists nothing. Callers therefore cannot take the list alone as the
    // set of segments to simulate.
    const unsigned plain = mesh.getCycles()[solidId].segment_indices.front();
    out.clear();
    EXPECT_EQ(mesh.getUsedSimulationSegmentID(plain, out), plain);
    EXPECT_EQ(out, std::vector<unsigned>{plain});
}

TEST(SimulationDataDetachTest, NodesThatAreNoSingleConnectionStay)
{
    // An ordinary boundary node and a node on the straight solid-cavity edge.
    SolidCavityAndTouchingTriangle f;
    const Mesh mesh = build(f.graph);
    // The point (1, 0) is the other end of the coupled edge. It keeps a single node, so the two
    // coupled segments meet there in one index and part only at (1, 1).
    for (const Vec& p : {Vec(0, 0), Vec(1, 0), Vec(2, 1), Vec(1.5, 2)})
    {
        std::vector<unsigned> copies;
        nodeAt(mesh, p, &copies);
        EXPECT_EQ(copies.size(), 1u) << p.x << ", " << p.y;
    }
    // A candidate with a single fan: three radiation-only cavities meeting at (1, 1) through shared edges.
    auto graph = newGraph();
    region(*graph, rect(0, 0, 1, 1), radiationOnlyCavity());
    region(*graph, rect(1, 0, 2, 1), radiationOnlyCavity());
    region(*graph, rect(1, 1, 2, 2), radiationOnlyCavity());
    const Mesh cavities = build(graph);
    expectSound(cavities);
    // The three squares form an L around (1, 1), and neighbours are joined through full edges, so
    // the triangles there hang together as one fan. A split would add a position beyond the
    // graph's nodes.
    EXPECT_EQ(cavities.getPositions().size(), graph->getNodes().size());
    for (const auto& s : cavities.getSegments())
        EXPECT_TRUE(s.coupled_segments.empty());
}

TEST(SimulationDataDetachTest, TopologyQueries)
{
    auto graph = newGraph();
    // Four squares close a full ring of triangles around (1, 1). At (1, 0) two squares leave the
    // lower half open, and at (0, 0) one square leaves three quarters open.
    for (const auto& r : {rect(0, 0, 1, 1), rect(1, 0, 2, 1), rect(0, 1, 1, 2), rect(1, 1, 2, 2)})
        region(*graph, r, material(Material::Standard));
    Graph::Cycle* glass = region(*graph, rect(5, 5, 6, 6), material(Material::Transparent));
    const Mesh mesh = build(graph);
    expectSound(mesh);
    EXPECT_TRUE(mesh.isNodeSurrounded(nodeAt(mesh, Vec(1, 1))));
    EXPECT_FALSE(mesh.isNodeSurrounded(nodeAt(mesh, Vec(1, 0))));
    EXPECT_FALSE(mesh.isNodeSurrounded(nodeAt(mesh, Vec(0, 0))));
    // With no triangles around the node there is no open side to find, so the answer is true. A
    // true result therefore does not prove that the node lies inside the mesh.
    EXPECT_TRUE(mesh.isNodeSurrounded(nodeAt(mesh, Vec(5, 5)))) << "a node without triangles";
    (void)glass;
}

// ---------------------------------------------------------------------------

TEST(SimulationDataPointQueryTest, TableOfQueries)
{
    auto graph = newGraph();
    region(*graph, rect(0, 0, 10, 10), material(Material::Standard));
    region(*graph, rect(10, 0, 11, 10), radiationOnlyCavity());
    Mesh mesh = build(graph);
    // Taken before the first query in this test, so that the mesh copied from it further down can
    // be checked for having no index yet.
    const Mesh copySource = mesh;

    // A point on the square's diagonal: in neither triangle with tolerance 0, in both with 1e-4.
    const auto& square = mesh.getCycles()[1].triangle_indices.size() == 2 ? mesh.getCycles()[1] : mesh.getCycles()[0];
    // The diagonal is worked out from the corners the two triangles have in common, which needs
    // exactly two triangles.
    ASSERT_EQ(square.triangle_indices.size(), 2u);
    const auto& t0 = mesh.getTriangles()[square.triangle_indices[0]];
    Vec onDiagonal(0, 0);
    // A corner counts as shared when its node also lists the second triangle. Two shared corners
    // add half their position each, which gives the midpoint: (0, 0) and (10, 10) give (5, 5). The
    // third corner adds nothing.
    for (int k = 0; k < 3; ++k)
        if (std::find(mesh.getNodes()[t0.corner(k)].triangle_indices.begin(),
                      mesh.getNodes()[t0.corner(k)].triangle_indices.end(),
                      square.triangle_indices[1]) != mesh.getNodes()[t0.corner(k)].triangle_indices.end())
            onDiagonal = onDiagonal + mesh.getPositions()[t0.corner(k)] * 0.5;
    EXPECT_EQ(mesh.getTriangleID(onDiagonal, 0.0), Mesh::kNone);
    int hits = 0;
    for (const unsigned t : square.triangle_indices)
    {
        auto triangle = mesh.getTriangles()[t];
        const auto& p = mesh.getPositions();
        hits += triangle.hitTest(onDiagonal.x, onDiagonal.y, p[triangle.index_0], p[triangle.index_1], p[triangle.index_2], 1e-4);
    }
    // Both triangles hold the point at this tolerance, so the query may answer either one. That is
    // why the next check asks just for some triangle and not for a certain id.
    EXPECT_EQ(hits, 2);
    EXPECT_NE(mesh.getTriangleID(onDiagonal, 1e-4), Mesh::kNone);

    // Inside the cavity, within the tolerance of the solid: the solid.
    const unsigned solidOrCavity = mesh.getTriangleID(Vec(10 + 1e-7, 5), 1e-3);
    // The point lies 1e-7 beyond x = 10, so the cavity holds it outright while the solid is
    // reached through the 1e-3 tolerance. The solid has to win all the same.
    ASSERT_NE(solidOrCavity, Mesh::kNone);
    EXPECT_EQ(mesh.getCycles()[mesh.getTriangles()[solidOrCavity].cycle_id].m_type, Material::Standard);
    // Half a metre from the shared edge no solid is within 1e-3, so the cavity hit is what remains
    // to be answered.
    const unsigned deepCavity = mesh.getTriangleID(Vec(10.5, 5), 1e-3);
    ASSERT_NE(deepCavity, Mesh::kNone);
    EXPECT_EQ(mesh.getCycles()[mesh.getTriangles()[deepCavity].cycle_id].m_type, Material::Cavity);

    // The nearest segment even deep inside a large triangle: the bottom edge, 1 m away.
    const unsigned s = mesh.getSegmentID(Vec(2, 1), 1e-5);
    ASSERT_NE(s, Mesh::kNone);
    const auto& seg = mesh.getSegments()[s];
    // From (2, 1) the bottom edge is 1 away and the left edge 2. The tolerance of 1e-5 serves to
    // find the triangle and does not limit the distance to the segment.
    EXPECT_EQ(mesh.getPositions()[seg.index0].y, 0.0);
    EXPECT_EQ(mesh.getPositions()[seg.index1].y, 0.0);
    std::vector<int> all;
    mesh.getSegmentIDs(Vec(2, 1), 1e-5, all);
    EXPECT_NE(std::find(all.begin(), all.end(), static_cast<int>(s)), all.end());
    // Outside the mesh there is no answer, however near or far a segment may be: the search does
    // not fall back to the closest segment overall.
    EXPECT_EQ(mesh.getSegmentID(Vec(20, 20), 1e-5), Mesh::kNone);

    // A copy at other addresses builds its own index on first use and answers the same.
    Mesh copy(copySource, false);
    EXPECT_EQ(copy.getTriangleQuadtree(), nullptr);
    // The grid covers both regions. Points with equal x and y can fall on a diagonal, where two
    // triangles hit, so the copy has to visit its triangles in the same order as the source to
    // agree.
    for (double x = 0.25; x < 11; x += 0.5)
        for (double y = 0.25; y < 10; y += 0.5)
        {
            EXPECT_EQ(copy.getTriangleID(Vec(x, y), 1e-5), mesh.getTriangleID(Vec(x, y), 1e-5));
            EXPECT_EQ(copy.getSegmentID(Vec(x, y), 1e-5), mesh.getSegmentID(Vec(x, y), 1e-5));
        }
    ASSERT_NE(copy.getTriangleQuadtree(), nullptr);
    // After indexing, the triangles have to refer to the copy's own positions. A pointer carried
    // over from the source would read that mesh's coordinates and dangle once it is destroyed.
    for (const auto& t : copy.getTriangles())
        EXPECT_EQ(t.getHitTestPositions(), &copy.getPositions());

    // A mesh without triangles has to answer kNone and leave the list empty, even with a tolerance
    // as wide as 1.
    Mesh empty(false);
    EXPECT_EQ(empty.getTriangleID(Vec(0, 0), 1.0), Mesh::kNone);
    EXPECT_EQ(empty.getSegmentID(Vec(0, 0), 1.0), Mesh::kNone);
    std::vector<int> none;
    empty.getSegmentIDs(Vec(0, 0), 1.0, none);
    EXPECT_TRUE(none.empty());
}

TEST(SimulationDataPointQueryTest, DetailFarFromTheOriginIsIndexed)
{
    // Ten thousand times its own size away from the origin, far beyond what the root can reach by
    // doubling from a start around the origin.
    for (const Vec offset : {Vec(0, 0), Vec(1e4, -3e4), Vec(-2e5, 0)})
    {
        auto graph = newGraph();
        region(*graph, rect(offset.x, offset.y, offset.x + 2, offset.y + 1), material(Material::Standard));
        region(*graph, rect(offset.x + 2, offset.y, offset.x + 3, offset.y + 1), material(Material::Standard, L"n"));
        Mesh mesh = build(graph);
        for (double x = 0.1; x < 3; x += 0.2)
            for (double y = 0.1; y < 1; y += 0.2)
            {
                // The steps pass from x = 1.9 to 2.1, so no sample comes within the tolerance of
                // the shared edge and the expected region is unambiguous. At an offset of 2e5
                // neighbouring doubles are about 3e-11 apart, still far finer than the 1e-5
                // tolerance.
                const Vec p(offset.x + x, offset.y + y);
                const unsigned t = mesh.getTriangleID(p, 1e-5);
                ASSERT_NE(t, Mesh::kNone) << "offset " << offset.x << " point " << x << " " << y;
                auto triangle = mesh.getTriangles()[t];
                const auto& q = mesh.getPositions();
                EXPECT_TRUE(triangle.hitTest(p.x, p.y, q[triangle.index_0], q[triangle.index_1], q[triangle.index_2], 1e-5));
                // The region left or right of the shared edge at x = 2.
                EXPECT_EQ(mesh.getCycles()[triangle.cycle_id].m_strName, x < 2 ? L"m" : L"n");
            }
        EXPECT_EQ(mesh.getTriangleID(Vec(offset.x - 1, offset.y), 1e-5), Mesh::kNone);
        EXPECT_NE(mesh.getSegmentID(Vec(offset.x + 1, offset.y + 1e-6), 1e-5), Mesh::kNone);
    }
}

// ---------------------------------------------------------------------------

boost::shared_ptr<BS> solverOf(std::vector<ParameterMap> boundaries)
{
    for (std::size_t i = 0; i < boundaries.size(); ++i)
    {
        // The id is the position in the list, so a test's boundary_id of 0, 1 or 2 picks the
        // first, second or third map it passed. The maps are changed in the function's own copy of
        // the list.
        boundaries[i]["id"] = static_cast<int>(i);
        boundaries[i]["name"] = std::wstring(L"B") + std::to_wstring(i);
    }
    // Three groups or more need a main couple; 0 with no couple list chooses none.
    return boost::make_shared<BS>(ParameterMap{}, boundaries, ParameterMap{{"int_ext_couple", 0}}, ParameterMap{},
                                  ParameterMap{}, nullptr, BS::ConnectedTest(), BS::UsedTest(), "flows", L"", true);
}

TEST(SimulationDataBoundaryQueryTest, NormalsEmissivitiesResistancesAndFlows)
{
    auto graph = newGraph();
    auto coated = boost::make_shared<Material>(material(Material::Standard, L"coat", 0.3));
    Graph::Cycle* left = region(*graph, rect(0, 0, 1, 1), material(Material::Standard, L"left", 0.9));
    region(*graph, rect(1, 0, 2, 1), material(Material::Standard, L"right", 0.9));
    // The coat goes on all arches of the left region, including the one on the edge shared with
    // the right region, which the emissivity check in the loop below depends on.
    for (auto* arch : left->getArches())
        arch->material = coated;
    const auto solver = solverOf({
        {{"surface_resistance", 0.13}, {"flow_rate", 100.0}, {"flow_rate_type", std::string("detailed_radiation")}},
        {{"surface_resistance", 0.04}, {"flow_rate", 100.0}, {"flow_rate_type", std::string("fixed")}},
        {{"flow_rate", 100.0}, {"flow_rate_type", std::string("blackbody_radiation")}},
    });
    Mesh mesh = build(graph, Material::FlowHorizontal, Material::ConvectionRadiation, false, solver);

    for (const auto& segment : mesh.getSegments())
    {
        // Outward normals: away from the segment's triangle, also when the segment is reversed.
        Vec n;
        mesh.getSegmentNormal(segment, n);
        // A shared segment has two triangles, and outward is then measured from the first in its
        // list.
        const auto& t = mesh.getTriangles()[segment.triangles[0]];
        const Vec centroid = (mesh.getPositions()[t.index_0] + mesh.getPositions()[t.index_1] + mesh.getPositions()[t.index_2]) / 3.0;
        const Vec middle = (mesh.getPositions()[segment.index0] + mesh.getPositions()[segment.index1]) * 0.5;
        EXPECT_GT(n.dot(middle - centroid), 0.0);
        EXPECT_NEAR(n.dot(n), 1.0, 1e-15);
        // Swapping the ends of a copy shows that the normal follows from the triangle and not from
        // the order of the ends, while the coherence test has to flip with that order.
        hc::SimulationDataSegment reversed = segment;
        std::swap(reversed.index0, reversed.index1);
        Vec nr;
        mesh.getSegmentNormal(reversed, nr);
        EXPECT_EQ(nr, n);
        EXPECT_NE(mesh.isSegmentDirectionCoherent(segment, t), mesh.isSegmentDirectionCoherent(reversed, t));
        // The coated left arches beat the regions' 0.9, on the shared edge too.
        const bool touchesLeft = mesh.getPositions()[segment.index0].x < 1 || mesh.getPositions()[segment.index1].x < 1 ||
                                 segment.triangles.size() == 2;
        // The shared edge has both ends at x = 1, so the test for x < 1 misses it and its two
        // triangles give it away. Segments of the right region alone keep 0.9.
        EXPECT_EQ(mesh.getSegmentEmissivity(segment), touchesLeft ? 0.3 : 0.9);
    }

    // A segment put together by hand borrows real ends and triangles from the mesh, so boundary,
    // absorption and radiative flow can be varied without building a mesh for each case.
    hc::SimulationDataSegment s;
    s.triangles = mesh.getSegments()[0].triangles;
    s.index0 = mesh.getSegments()[0].index0;
    s.index1 = mesh.getSegments()[0].index1;
    EXPECT_EQ(mesh.getBoundaryResistance(s, 20.0, Vec(0, 0)), 0.0) << "no boundary";
    s.boundary_id = 0;
    // The resistance was given as a fixed number, so neither the temperature nor the vector
    // argument may change it.
    for (const double theta : {-10.0, 20.0})
        EXPECT_EQ(mesh.getBoundaryResistance(s, theta, Vec(theta, 3.0)), 0.13);
    s.boundary_id = 1;
    EXPECT_EQ(mesh.getBoundaryResistance(s, 0.0, Vec(1, 1)), 0.04);

    s.rad_absorption = 0.6;
    s.boundary_id = 0;
    // The two radiation types are scaled by the absorption, 100 * 0.6 = 60, whereas the fixed type
    // of boundary 1 passes its 100 unscaled. Without a boundary (-1) the flow is 0.
    EXPECT_NEAR(mesh.getBoundaryFlow(s), 60.0, 1e-12);
    s.boundary_id = 2;
    EXPECT_NEAR(mesh.getBoundaryFlow(s), 60.0, 1e-12);
    s.boundary_id = 1;
    EXPECT_NEAR(mesh.getBoundaryFlow(s), 100.0, 1e-12);
    s.boundary_id = -1;
    EXPECT_EQ(mesh.getBoundaryFlow(s), 0.0);
    s.rad_flow = 50.0;
    // The segment's own radiative flow is scaled as well, 50 * 0.6 = 30, and does not need a
    // boundary: boundary_id is still -1 here.
    EXPECT_NEAR(mesh.getSegmentRadiativeFlow(s), 30.0, 1e-12);
}

TEST(SimulationDataBoundaryQueryTest, SegmentWithoutTriangles)
{
    auto graph = newGraph();
    Graph::Cycle* glass = region(*graph, rect(0, 0, 1, 1), material(Material::Transparent, L"glass", 0.84));
    // One of the four arches gets a boundary, and the mesh ends up with exactly one segment. It
    // has no triangle to take a direction or a material from.
    glass->getArches().front()->boundaryID = 0;
    const Mesh mesh = build(graph);
    ASSERT_EQ(mesh.getSegments().size(), 1u);
    const auto& segment = mesh.getSegments()[0];
    Vec d = mesh.getPositions()[segment.index1] - mesh.getPositions()[segment.index0];
    Vec n;
    mesh.getSegmentNormal(segment, n);
    // With no triangle to point away from, the order of the ends decides the side: d = (1, 0)
    // gives (0, -1).
    EXPECT_EQ(n, Vec(d.y, -d.x)) << "the right-hand normal of a unit-length edge";
    EXPECT_EQ(mesh.getSegmentEmissivity(segment), 0.84) << "the region that lists it";
    hc::SimulationDataSegment loose = segment;
    // In an empty mesh no region lists the segment, so the emissivity falls back to 0.9.
    EXPECT_EQ(Mesh(false).getSegmentEmissivity(loose), 0.9);
}

} // namespace simulation_data_queries_test

namespace simulation_data_queries_test
{
// Thin fans of many regions (every region a square with four nodes per side, meshed without added
// points) with a radiation-only cavity among them: the point index with its hit index answers every
// query as the plain cell walk does, on cell borders, shared edges, corners and near them.
TEST(SimulationDataPointQueryTest, HitIndexAnswersAsTheCellWalk)
{
    auto graph = newGraph();
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 5; ++j)
        {
            // Each side stops one step short of its end, because the next side begins with that
            // corner. This gives 16 distinct nodes per square. Quarters are exact in binary, so
            // neighbouring squares produce identical coordinates on their common edge.
            std::list<Vec> points;
            for (int k = 0; k < 4; ++k)
                points.emplace_back(i + k / 4.0, j);
            for (int k = 0; k < 4; ++k)
                points.emplace_back(i + 1, j + k / 4.0);
            for (int k = 0; k < 4; ++k)
                points.emplace_back(i + 1 - k / 4.0, j + 1);
            for (int k = 0; k < 4; ++k)
                points.emplace_back(i, j + 1 - k / 4.0);
            region(*graph, points, i == 2 && j == 2 ? radiationOnlyCavity() : material(Material::Standard));
        }
    Mesh mesh = build(graph);
    mesh.generateTriangleQuadtree();
    const auto tree = mesh.getTriangleQuadtree();
    // Without a hit index the recorded answers would come from the cell walk too, and the
    // comparison would check the walk against itself.
    ASSERT_TRUE(tree->hasHitIndex());

    std::vector<Vec> points;
    // A step of 0.125 lands on the nodes, which lie at quarters, and on points halfway between
    // them; the range also reaches past the grid on all sides.
    for (double x = -0.25; x < 6.5; x += 0.125)
        for (double y = -0.25; y < 5.5; y += 0.125)
            points.emplace_back(x, y);
    for (const Vec& q : mesh.getPositions())
        for (const double d : {0.0, 5e-6, -5e-6, 2e-5})
            points.emplace_back(q.x + d, q.y - d);
    std::vector<const Mesh::quadtree_t::Node*> cells{tree->getRoot()};
    while (!cells.empty())
    {
        const auto* cell = cells.back();
        cells.pop_back();
        for (const double d : {0.0, 9e-6, -9e-6, 1.1e-5})
            for (double s = 0.05; s < 1; s += 0.3)
            {
                // These points lie along the left and upper sides of the cell. At a tolerance of
                // 1e-5, a shift of 9e-6 outwards is still reached by the widened box and 1.1e-5 is
                // not.
                points.emplace_back(cell->min.x + d, cell->min.y + s * (cell->max.y - cell->min.y));
                points.emplace_back(cell->min.x + s * (cell->max.x - cell->min.x), cell->max.y + d);
            }
        for (const auto& c : cell->children)
            cells.push_back(c.get());
    }

    for (const double tolerance : {0.0, 1e-5, 1e-3})
    {
        std::vector<unsigned> triangles, segments;
        std::vector<std::vector<int>> segmentLists(points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            triangles.push_back(mesh.getTriangleID(points[i], tolerance));
            segments.push_back(mesh.getSegmentID(points[i], tolerance));
            mesh.getSegmentIDs(points[i], tolerance, segmentLists[i]);
        }
        // The queries go through this same tree, so from here on they walk the cells, and the
        // answers recorded above serve as the reference.
        tree->dropHitIndex();
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            ASSERT_EQ(mesh.getTriangleID(points[i], tolerance), triangles[i])
                << points[i].x << " " << points[i].y << " tolerance " << tolerance;
            ASSERT_EQ(mesh.getSegmentID(points[i], tolerance), segments[i]);
            std::vector<int> walked;
            mesh.getSegmentIDs(points[i], tolerance, walked);
            // Comparing whole vectors makes the order of the segments count, not just which ones
            // were found.
            ASSERT_EQ(walked, segmentLists[i]);
        }
        // The index has to be back before the next tolerance, or its reference answers would be
        // recorded from the cell walk.
        tree->buildHitIndex();
    }
}
} // namespace simulation_data_queries_test
