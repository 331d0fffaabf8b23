// Topology of the indexed 3D mesh: edges, orientations, node lists, the
// coincident-face volume lists, clean-up, normals and the archive.

#include "../ci/support/PinnedThread.h"
#include "Archive3DTestSupport.h"
#include "MeshInst.h"

#include "geometry/graph_extrusion/MeshNormal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{

using ci::geometry::MeshEdge;
using ci::geometry::MeshNode;
using ci::heat_conduction_3d::BoundaryMesh;
using ci::heat_conduction_3d::SimulationMesh;
using Triangle = BoundaryMesh::triangle_t;
using Point = ci::math::vec3<double>;

// Only the nodes and the boundary id are set here; the edge and volume lists keep their defaults
// until a topology builder fills them.
Triangle triangle(int a, int b, int c, int boundary = -1)
{
    Triangle t;
    t.node_indices = {a, b, c};
    t.data.boundary_id = boundary;
    return t;
}

// Wraps the expected orientation flags in a call, so that the commas in a list such as {true,
// false, true} sit inside parentheses and don't split the arguments of the EXPECT_EQ macro.
std::vector<bool> bits(std::initializer_list<bool> values)
{
    return std::vector<bool>(values);
}

// Edge i runs from corner i to corner i + 1, and the last one wraps round. The third edge is
// therefore (2, 0) and not (0, 2): the ends keep the direction of the triangle that created the
// edge and are not sorted. Node edge lists come out in ascending edge number, so node 0 has {0,
// 2}.
TEST(MeshTopologyTest, SingleTriangleGivesThreeEdgesInCornerOrder)
{
    std::vector<Triangle> triangles{triangle(0, 1, 2)};
    std::vector<MeshEdge> edges;
    std::vector<MeshNode> nodes;
    ci::geometry::initMeshTopology(triangles, edges, nodes);

    ASSERT_EQ(edges.size(), 3u);
    const int ends[3][2] = {{0, 1}, {1, 2}, {2, 0}};
    for (int e = 0; e < 3; ++e)
    {
        EXPECT_EQ(edges[e].node_1, ends[e][0]);
        EXPECT_EQ(edges[e].node_2, ends[e][1]);
        EXPECT_EQ(edges[e].triangles, std::vector<int>{0});
        EXPECT_EQ(edges[e].triangles_orientation, bits({true}));
    }
    EXPECT_EQ(triangles[0].edge_indices, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].edge_indices, (std::vector<int>{0, 2}));
    EXPECT_EQ(nodes[1].edge_indices, (std::vector<int>{0, 1}));
    EXPECT_EQ(nodes[2].edge_indices, (std::vector<int>{1, 2}));
    for (const MeshNode& node : nodes)
        EXPECT_EQ(node.triangle_indices, std::vector<int>{0});
}

// An edge is one entry whichever way it is walked, and its direction is that of the first triangle
// using it. Triangle 0 creates edge 1 as 1 to 2, triangle 1 walks it from 2 to 1 and gets false,
// triangle 2 walks it from 1 to 2 and gets true. Three triangles may share an edge.
TEST(MeshTopologyTest, SharedEdgeRecordsEachTrianglesDirection)
{
    std::vector<Triangle> triangles{triangle(0, 1, 2), triangle(2, 1, 3), triangle(1, 2, 4)};
    std::vector<MeshEdge> edges;
    std::vector<MeshNode> nodes;
    ci::geometry::initMeshTopology(triangles, edges, nodes);

    const MeshEdge& shared = edges[1];
    EXPECT_EQ(shared.node_1, 1);
    EXPECT_EQ(shared.node_2, 2);
    EXPECT_EQ(shared.triangles, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(shared.triangles_orientation, bits({true, false, true}));
    EXPECT_EQ(triangles[1].edge_indices[0], 1);
    EXPECT_EQ(triangles[2].edge_indices[0], 1);
    // Nine triangle sides less the two repeated uses of edge 1 leave seven edges.
    EXPECT_EQ(edges.size(), 7u);
}

// This overload gets no positions, so the node list can only be sized from the indices: the
// largest one, 7, gives 8 nodes. Nodes 0 to 4 must exist with empty lists, because nodes are
// looked up by index.
TEST(MeshTopologyTest, NodesAreCreatedUpToTheLargestIndexUsed)
{
    std::vector<Triangle> triangles{triangle(5, 6, 7)};
    std::vector<MeshEdge> edges;
    std::vector<MeshNode> nodes;
    ci::geometry::initMeshTopology(triangles, edges, nodes);
    ASSERT_EQ(nodes.size(), 8u);
    for (int n = 0; n < 5; ++n)
    {
        EXPECT_TRUE(nodes[n].edge_indices.empty());
        EXPECT_TRUE(nodes[n].triangle_indices.empty());
    }
    EXPECT_EQ(nodes[7].triangle_indices, std::vector<int>{0});
}

// Two tetrahedra over a shared interface face, each listing its own copy of it.
BoundaryMesh twoVolumesWithACopiedInterface()
{
    BoundaryMesh mesh;
    // Eight positions, of which nodes 0 to 4 carry the two tetrahedra. The archive test below
    // relies on this count: 8 is its first node index out of range.
    mesh.positions = {{0, 0, 0},  {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                      {0, 0, -1}, {5, 0, 0}, {6, 0, 0}, {5, 1, 0}};
    // The fillers go in first and the real faces then overwrite slots 0 to 5, 10 and 20, which
    // leaves 13 fillers. The gap puts the two copies of the interface far apart in the list, so
    // their match can't come from being neighbours.
    mesh.triangles.assign(21, triangle(5, 6, 7));
    // Volume 0: interface (0, 2, 1) as triangle 10 plus three sides towards 3.
    mesh.triangles[10] = triangle(0, 2, 1);
    mesh.triangles[0] = triangle(0, 1, 3);
    mesh.triangles[1] = triangle(1, 2, 3);
    mesh.triangles[2] = triangle(2, 0, 3);
    // Volume 1: the same interface as triangle 20 plus three sides towards 4.
    mesh.triangles[20] = triangle(0, 1, 2);
    mesh.triangles[3] = triangle(1, 0, 4);
    mesh.triangles[4] = triangle(2, 1, 4);
    mesh.triangles[5] = triangle(0, 2, 4);
    // The other triangles are fillers over nodes 5 to 7 that no volume lists.
    mesh.volumes.resize(2);
    // Each volume names only its own copy of the interface. Nothing in the input links triangle 10
    // with triangle 20 except their equal node sets.
    mesh.volumes[0].indices = {10, 0, 1, 2};
    mesh.volumes[1].indices = {20, 3, 4, 5};
    return mesh;
}

// Volume 0 lists triangle 10 and volume 1 lists triangle 20, yet both triangles must end up with
// {0, 1}, as the copies are matched by their nodes in whatever order. The side faces keep a single
// volume. Node 1 lies on the interface and has both volumes, while the tips 3 and 4 have one each.
TEST(MeshTopologyTest, CoincidentFacesShareTheVolumesOfBothSides)
{
    BoundaryMesh mesh = twoVolumesWithACopiedInterface();
    ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    EXPECT_EQ(mesh.triangles[10].volume_indices, (std::vector<int>{0, 1}));
    EXPECT_EQ(mesh.triangles[20].volume_indices, (std::vector<int>{0, 1}));
    EXPECT_EQ(mesh.triangles[0].volume_indices, std::vector<int>{0});
    EXPECT_EQ(mesh.triangles[3].volume_indices, std::vector<int>{1});
    EXPECT_EQ(mesh.nodes[1].volume_indices, (std::vector<int>{0, 1}));
    EXPECT_EQ(mesh.nodes[3].volume_indices, std::vector<int>{0});
    EXPECT_EQ(mesh.nodes[4].volume_indices, std::vector<int>{1});
}

// A triangle's volume list keeps duplicates, one entry for each listing, whereas a node's volume
// list holds a volume once. Code that reads the length of a triangle's list as a number of
// distinct volumes would be wrong for {0, 0}.
TEST(MeshTopologyTest, AVolumeListingATriangleTwiceIsRecordedTwice)
{
    BoundaryMesh mesh;
    mesh.positions.resize(3);
    mesh.triangles = {triangle(0, 1, 2)};
    mesh.volumes.resize(1);
    mesh.volumes[0].indices = {0, 0};
    ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    EXPECT_EQ(mesh.triangles[0].volume_indices, (std::vector<int>{0, 0}));
    EXPECT_EQ(mesh.nodes[0].volume_indices, std::vector<int>{0});
}

// Pins down an order effect. Triangles are handled in ascending order, and each copy adds its
// volume to the first triangle's list and then takes that list as it is. Triangle 1 adds volume 1
// and takes {0, 1}; triangle 2 adds volume 2 and takes {0, 1, 2}. Triangle 1 isn't revisited, so
// it stays without volume 2.
TEST(MeshTopologyTest, LaterCopiesOfAFaceTakeTheListAsItStoodThen)
{
    BoundaryMesh mesh;
    mesh.positions.resize(3);
    mesh.triangles = {triangle(0, 1, 2), triangle(2, 1, 0), triangle(1, 2, 0)};
    mesh.volumes.resize(3);
    for (int v = 0; v < 3; ++v)
        mesh.volumes[static_cast<std::size_t>(v)].indices = {v};
    ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    EXPECT_EQ(mesh.triangles[0].volume_indices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh.triangles[1].volume_indices, (std::vector<int>{0, 1}));
    EXPECT_EQ(mesh.triangles[2].volume_indices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh.nodes[2].volume_indices, (std::vector<int>{0, 1, 2}));
}

TEST(MeshTopologyTest, TheEdgeFreeBuildNumbersEdgesAsTheFullOne)
{
    // Two tetrahedra over the face (0, 1, 2), each listing its own copy, and
    // node 4 unused.
    ci::heat_conduction_3d::SimulationMesh full;
    full.positions.resize(7);
    const int faces[8][3] = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3},
                             {0, 1, 2}, {1, 0, 5}, {2, 1, 5}, {0, 2, 5}};
    for (const auto& f : faces)
    {
        ci::heat_conduction_3d::SimulationMesh::triangle_t t;
        t.node_indices = {f[0], f[1], f[2]};
        full.triangles.push_back(t);
    }
    full.volumes.resize(2);
    full.volumes[0].indices = {0, 1, 2, 3};
    full.volumes[1].indices = {4, 5, 6, 7};
    // The copy has to be taken before the full build, so that both builders start from the same
    // bare mesh.
    auto edgeFree = full;
    ci::geometry::initMeshTopology(full.volumes, full.triangles, full.edges, full.nodes);
    // Stale entries are put in on purpose: the edge-free builder must drop them and give back
    // their memory, which the capacity check below confirms.
    edgeFree.edges.resize(3);
    ci::geometry::initMeshTopologyWithoutEdges(edgeFree.volumes, edgeFree.triangles, edgeFree.edges,
                                               edgeFree.nodes);

    // Three edges of the common face plus three up to node 3 and three up to node 5.
    EXPECT_EQ(full.edges.size(), 9u);
    EXPECT_TRUE(edgeFree.edges.empty());
    EXPECT_EQ(edgeFree.edges.capacity(), 0u);
    // With the edge list emptied, the saved records can be compared whole. The triangles and nodes
    // of both meshes still hold edge numbers, so equal bytes mean that the edge-free build
    // numbered the edges in the same way although it keeps no list of them.
    full.edges.clear();
    EXPECT_EQ(ci::test3d::saveRecord(edgeFree), ci::test3d::saveRecord(full));
    EXPECT_EQ(edgeFree.triangles[4].volume_indices, (std::vector<int>{0, 1}));
}

// A mesh far larger than one work chunk of the builders: random triangles
// over a few thousand nodes, a quarter of them copies of earlier ones in
// another node order, some with a repeated node and some with four nodes;
// volumes list random triangles. Compared with a plain build by ordered maps.
TEST(MeshTopologyTest, ALargeMeshMatchesAPlainBuild)
{
    // The fixed seed makes runs repeatable. The distribution may draw other values with another
    // standard library, which does no harm, because the expected result is worked out from the
    // mesh actually generated.
    std::mt19937 random(120);
    const int nodeCount = 6000;
    std::uniform_int_distribution<int> anyNode(0, nodeCount - 1);
    BoundaryMesh mesh;
    mesh.positions.resize(static_cast<std::size_t>(nodeCount));
    for (int t = 0; t < 40000; ++t)
    {
        // Of 16 kinds, 0 to 3 copy an earlier triangle, 4 repeats a node, 5 has four nodes and the
        // rest are ordinary. The test for t > 0 keeps the modulo below from dividing by zero; a
        // first triangle of kind 0 to 3 is simply built as an ordinary one.
        const int kind = static_cast<int>(random() % 16);
        if (kind < 4 && t > 0)
        {
            std::vector<int> copy = mesh.triangles[random() % static_cast<unsigned>(t)].node_indices;
            // Rotating (a, b, c) gives (b, c, a), which keeps the orientation. Kind 0 then
            // reverses it to (a, c, b), which flips it, so matching has to work for both
            // directions.
            std::rotate(copy.begin(), copy.begin() + 1, copy.end());
            if (kind == 0)
                std::reverse(copy.begin(), copy.end());
            Triangle tr;
            tr.node_indices = copy;
            mesh.triangles.push_back(tr);
            continue;
        }
        const int a = anyNode(random);
        // The other corners lie 1 to 40 nodes further on, so that triangles near each other often
        // share edges. The sums may pass the end and are wrapped when used: a = 5990 with an
        // offset of 30 gives 6020, which becomes node 20.
        const int b = a + 1 + static_cast<int>(random() % 40);
        const int c = a + 1 + static_cast<int>(random() % 40);
        Triangle tr = triangle(a % nodeCount, b % nodeCount, kind == 4 ? a % nodeCount : c % nodeCount);
        if (kind == 5)
            tr.node_indices.push_back((c + 7) % nodeCount);
        mesh.triangles.push_back(tr);
    }
    const int triangleCount = static_cast<int>(mesh.triangles.size());
    // 48000 random listings over 40000 triangles leave some triangles unlisted and others listed
    // several times, which exercises the rules for zero, one and more listings below.
    mesh.volumes.resize(12000);
    for (auto& v : mesh.volumes)
        for (int k = 0; k < 4; ++k)
            v.indices.push_back(static_cast<int>(random() % static_cast<unsigned>(triangleCount)));

    // The plain build.
    std::map<std::pair<int, int>, int> edgeOf;
    std::vector<std::pair<int, int>> ends;
    std::vector<std::vector<int>> edgeIndices(mesh.triangles.size());
    std::vector<std::vector<int>> nodeTriangles(static_cast<std::size_t>(nodeCount));
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
    {
        const std::vector<int>& n = mesh.triangles[t].node_indices;
        for (std::size_t i = 0; i < n.size(); ++i)
        {
            const int a = n[i];
            const int b = n[(i + 1) % n.size()];
            // The size of ends before the push is the next free number. When the key exists
            // already, emplace leaves it alone and returns the old entry, so the first use decides
            // both the number and the stored direction.
            const auto found = edgeOf.emplace(std::minmax(a, b), static_cast<int>(ends.size()));
            if (found.second)
                ends.emplace_back(a, b);
            edgeIndices[t].push_back(found.first->second);
            // Recorded once per corner: a triangle (a, b, a) appears twice in the list of node a,
            // and the builder must do the same.
            nodeTriangles[static_cast<std::size_t>(a)].push_back(static_cast<int>(t));
        }
    }
    std::vector<std::vector<int>> nodeEdges(static_cast<std::size_t>(nodeCount));
    // Going through the edges in ascending order gives sorted node lists. An edge from a node to
    // itself, which a repeated node produces, is entered twice at that node.
    for (std::size_t e = 0; e < ends.size(); ++e)
    {
        nodeEdges[static_cast<std::size_t>(ends[e].first)].push_back(static_cast<int>(e));
        nodeEdges[static_cast<std::size_t>(ends[e].second)].push_back(static_cast<int>(e));
    }
    std::vector<std::vector<int>> listed(mesh.triangles.size());
    for (std::size_t v = 0; v < mesh.volumes.size(); ++v)
        for (const int t : mesh.volumes[v].indices)
            listed[static_cast<std::size_t>(t)].push_back(static_cast<int>(v));
    // Maps the sorted nodes of a face to the first triangle that has them. Only three-node faces
    // take part; a face with four nodes always counts as its own first, even if it is a copy.
    std::map<std::array<int, 3>, int> firstOfNodes;
    std::vector<int> first(mesh.triangles.size());
    std::vector<std::vector<int>> volumeLists(mesh.triangles.size());
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
    {
        const std::vector<int>& n = mesh.triangles[t].node_indices;
        first[t] = static_cast<int>(t);
        if (n.size() == 3)
        {
            std::array<int, 3> key{n[0], n[1], n[2]};
            std::sort(key.begin(), key.end());
            first[t] = firstOfNodes.emplace(key, static_cast<int>(t)).first->second;
        }
        const std::size_t f = static_cast<std::size_t>(first[t]);
        // A first face starts with all of its own listings, duplicates included. Since a first
        // face has the lower index, its list is ready before a copy needs it.
        if (f == t)
            volumeLists[t] = listed[t];
        else
        {
            // A copy passes on its volume only if it has exactly one listing. If volumes 3 and 7
            // both list the copy, neither reaches the first face, and the copy's own list is
            // replaced by the first face's all the same.
            if (listed[t].size() == 1)
                volumeLists[f].push_back(listed[t][0]);
            volumeLists[t] = volumeLists[f];
        }
    }
    std::vector<std::set<int>> nodeVolumes(static_cast<std::size_t>(nodeCount));
    for (std::size_t v = 0; v < mesh.volumes.size(); ++v)
        for (const int t : mesh.volumes[v].indices)
        {
            const std::size_t ti = static_cast<std::size_t>(t);
            // Nodes follow the same rule as the faces: listings of a first face always count,
            // those of a copy only when there is exactly one. The set sorts the volumes and
            // removes duplicates.
            if (first[ti] == t || listed[ti].size() == 1)
                for (const int n : mesh.triangles[ti].node_indices)
                    nodeVolumes[static_cast<std::size_t>(n)].insert(static_cast<int>(v));
        }

    ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    // ASSERT is used from here on so that the first mismatch ends the test instead of flooding the
    // output with thousands of follow-up failures.
    ASSERT_EQ(mesh.edges.size(), ends.size());
    for (std::size_t e = 0; e < ends.size(); ++e)
        ASSERT_EQ(std::make_pair(mesh.edges[e].node_1, mesh.edges[e].node_2), ends[e]) << "edge " << e;
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
    {
        ASSERT_EQ(mesh.triangles[t].edge_indices, edgeIndices[t]) << "triangle " << t;
        ASSERT_EQ(mesh.triangles[t].volume_indices, volumeLists[t]) << "triangle " << t;
    }
    // The builder sizes its node list by the largest index used, so this also relies on the
    // highest node occurring in some triangle, which 40000 triangles over 6000 nodes make
    // practically certain.
    ASSERT_EQ(mesh.nodes.size(), static_cast<std::size_t>(nodeCount));
    for (std::size_t n = 0; n < mesh.nodes.size(); ++n)
    {
        ASSERT_EQ(mesh.nodes[n].triangle_indices, nodeTriangles[n]) << "node " << n;
        ASSERT_EQ(mesh.nodes[n].edge_indices, nodeEdges[n]) << "node " << n;
        ASSERT_EQ(mesh.nodes[n].volume_indices,
                  std::vector<int>(nodeVolumes[n].begin(), nodeVolumes[n].end()))
            << "node " << n;
    }
}

// A mesh large enough for the topology passes to run by chunks: tetrahedra
// whose four faces follow each other, copies of earlier faces (coincident
// faces, some with three or more copies), quads and faces with a repeated
// node; volumes list their own faces, now and then a face of another or one
// face twice.
template <class MeshType> MeshType largeRandomMesh(std::mt19937& random, int nodeCount, int tetrahedra)
{
    using Face = typename MeshType::triangle_t;
    // Hides the file's helper of the same name, because the face type here depends on the mesh
    // type.
    const auto triangle = [](int a, int b, int c)
    {
        Face t;
        t.node_indices = {a, b, c};
        return t;
    };
    std::uniform_int_distribution<int> anyNode(0, nodeCount - 1);
    const auto near = [&](int a) { return (a + 1 + static_cast<int>(random() % 30)) % nodeCount; };
    MeshType mesh;
    mesh.positions.resize(static_cast<std::size_t>(nodeCount));
    for (int v = 0; v < tetrahedra; ++v)
    {
        // Every pass appends exactly four faces, so the faces of volume v are 4v to 4v + 3.
        const int first = static_cast<int>(mesh.triangles.size());
        // Kind 0 copies earlier faces, 1 repeats a node, 2 makes a face with four nodes, 3 lists a
        // random face, 4 lists one face twice, and 5 to 7 are plain tetrahedra.
        const int kind = static_cast<int>(random() % 8);
        if (kind == 0 && first > 0)
            for (int k = 0; k < 4; ++k)
            {
                // Taken by value, as the push_back below may move the list's storage and would
                // leave a reference dangling.
                Face copy = mesh.triangles[random() % static_cast<unsigned>(first)];
                std::rotate(copy.node_indices.begin(), copy.node_indices.begin() + 1,
                            copy.node_indices.end());
                if (k == 0)
                    std::reverse(copy.node_indices.begin(), copy.node_indices.end());
                mesh.triangles.push_back(copy);
            }
        else
        {
            const int a = anyNode(random);
            const int b = near(a);
            const int c = near(b);
            const int d = near(c);
            // The four faces are wound consistently: each of the six edges is walked once in each
            // direction, for example a to c here and c to a in the last face.
            mesh.triangles.push_back(triangle(a, c, b));
            mesh.triangles.push_back(triangle(b, d, a));
            mesh.triangles.push_back(kind == 1 ? triangle(c, d, c) : triangle(c, d, b));
            mesh.triangles.push_back(triangle(d, c, a));
            if (kind == 2)
                mesh.triangles.back().node_indices.push_back(near(d));
        }
        typename MeshType::volume_t volume;
        for (int k = 0; k < 4; ++k)
            volume.indices.push_back(first + k);
        // The draw covers all faces so far, including the four just added. Unless it happens to
        // hit the replaced face again, that face is left without a listing from its own volume.
        if (kind == 3)
            volume.indices[1] = static_cast<int>(random() % static_cast<unsigned>(first + 4));
        // Face first + 3 is now listed twice and face first + 2 not at all, which is the source of
        // the {v, v} lists counted in the thread test.
        if (kind == 4)
            volume.indices[2] = volume.indices[3];
        mesh.volumes.push_back(volume);
    }
    return mesh;
}

// The topology built by chunks on 3 and 8 threads is the one built on one,
// record by record, with and without the edge list.
TEST(MeshTopologyTest, ThreadCountsGiveTheSameTopology)
{
    std::mt19937 random(125);
    const SimulationMesh source = largeRandomMesh<SimulationMesh>(random, 70000, 70000);
    const auto build = [&](bool withEdges)
    {
        // Each build works on its own copy, since the builders write into the triangles as well as
        // into the edge and node lists.
        SimulationMesh mesh = source;
        if (withEdges)
            ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
        else
            ci::geometry::initMeshTopologyWithoutEdges(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
        return mesh;
    };
    // An ASSERT inside a lambda leaves only the lambda, so after a mismatch the caller goes on to
    // the next comparison. The text passed in tells which run failed.
    const auto expectSame = [](const SimulationMesh& a, const SimulationMesh& b, const std::string& what)
    {
        ASSERT_EQ(a.triangles.size(), b.triangles.size()) << what;
        for (std::size_t t = 0; t < a.triangles.size(); ++t)
        {
            ASSERT_EQ(a.triangles[t].edge_indices, b.triangles[t].edge_indices) << what << ", triangle " << t;
            ASSERT_EQ(a.triangles[t].volume_indices, b.triangles[t].volume_indices)
                << what << ", triangle " << t;
        }
        ASSERT_EQ(a.nodes.size(), b.nodes.size()) << what;
        for (std::size_t n = 0; n < a.nodes.size(); ++n)
        {
            ASSERT_EQ(a.nodes[n].triangle_indices, b.nodes[n].triangle_indices) << what << ", node " << n;
            ASSERT_EQ(a.nodes[n].edge_indices, b.nodes[n].edge_indices) << what << ", node " << n;
            ASSERT_EQ(a.nodes[n].volume_indices, b.nodes[n].volume_indices) << what << ", node " << n;
        }
        ASSERT_EQ(a.edges.size(), b.edges.size()) << what;
        for (std::size_t e = 0; e < a.edges.size(); ++e)
        {
            ASSERT_EQ(std::make_pair(a.edges[e].node_1, a.edges[e].node_2),
                      std::make_pair(b.edges[e].node_1, b.edges[e].node_2))
                << what << ", edge " << e;
            ASSERT_EQ(a.edges[e].triangles, b.edges[e].triangles) << what << ", edge " << e;
            ASSERT_EQ(a.edges[e].triangles_orientation, b.edges[e].triangles_orientation)
                << what << ", edge " << e;
        }
    };
    // Reference results from one thread: entry 0 with the edge list, entry 1 without. They are
    // declared outside the block so that they outlive the pinning object, which is destroyed
    // before the other thread counts are set.
    std::vector<SimulationMesh> one;
    {
        const ci::test::PinnedThread pinned(1);
        ASSERT_TRUE(pinned.ok());
        one = {build(true), build(false)};
    }
    // The mesh has what the chunked passes must get right.
    std::size_t longLists = 0;
    // Guards against an empty comparison. The random mesh must really contain triangles with more
    // than two volumes and triangles listed twice by one volume, the cases that depend on the
    // order in which listings are handled.
    std::size_t repeated = 0;
    for (const auto& triangle : one[0].triangles)
    {
        longLists += triangle.volume_indices.size() > 2 ? 1 : 0;
        repeated +=
            triangle.volume_indices.size() == 2 && triangle.volume_indices[0] == triangle.volume_indices[1]
                ? 1
                : 0;
    }
    EXPECT_GT(longLists, 100u);
    EXPECT_GT(repeated, 100u);
    for (const int threads : {3, 8})
    {
        const ci::test::PinnedThread pinned(threads);
        if (!pinned.ok())
            continue; // fewer CPUs than that here
        expectSame(build(true), one[0], std::to_string(threads) + " threads with edges");
        expectSame(build(false), one[1], std::to_string(threads) + " threads without edges");
    }
}

// Clean-up must return the memory and not just empty the lists, hence the checks on capacity. The
// keep flag governs only the volume lists of the triangles: triangle 10 has {0, 1} before, so 2
// entries or none remain. The node indices are input and survive either way.
TEST(MeshTopologyTest, CleanupReleasesTheDerivedTopology)
{
    for (const bool keep : {true, false})
    {
        BoundaryMesh mesh = twoVolumesWithACopiedInterface();
        ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
        ci::geometry::cleanupMeshTopology(mesh.triangles, mesh.edges, mesh.nodes, keep);
        EXPECT_TRUE(mesh.edges.empty());
        EXPECT_EQ(mesh.edges.capacity(), 0u);
        EXPECT_TRUE(mesh.nodes.empty());
        EXPECT_TRUE(mesh.triangles[10].edge_indices.empty());
        EXPECT_EQ(mesh.triangles[10].edge_indices.capacity(), 0u);
        EXPECT_EQ(mesh.triangles[10].volume_indices.size(), keep ? 2u : 0u);
        EXPECT_EQ(mesh.triangles[10].node_indices, (std::vector<int>{0, 2, 1}));
    }
}

// The form that runs the triangles in parts: every part is run once, and it
// releases what the serial form releases and what it is asked to besides.
TEST(MeshTopologyTest, CleanupInPartsReleasesWhatTheSerialOneDoesAndWhatItIsAskedTo)
{
    for (const bool keep : {true, false})
    {
        BoundaryMesh serial = twoVolumesWithACopiedInterface();
        ci::geometry::initMeshTopology(serial.volumes, serial.triangles, serial.edges, serial.nodes);
        // Copied after the topology is built and before the serial clean-up, so both forms start
        // from equal meshes.
        BoundaryMesh parts = serial;
        ci::geometry::cleanupMeshTopology(serial.triangles, serial.edges, serial.nodes, keep);
        std::vector<std::size_t> run;
        std::size_t asked = 0;
        ci::geometry::cleanupMeshTopology<ci::heat_conduction_3d::BoundaryTriangle>(
            parts.triangles, parts.edges, parts.nodes, keep,
            [&run](std::size_t count, const ci::geometry::MeshPartBody& body)
            {
                for (std::size_t part = count; part-- > 0;)
                {
                    run.push_back(part);
                    body(1u, part);
                }
            },
            [&asked](Triangle& triangle)
            {
                // The extra action clears the node indices, which the serial form leaves alone, so
                // its effect can be told apart from the normal clean-up.
                ++asked;
                triangle.node_indices.clear();
            });
        // The 21 triangles fit in one part, and that part must be run exactly once.
        EXPECT_EQ(run, std::vector<std::size_t>{0u});
        EXPECT_EQ(asked, parts.triangles.size());
        EXPECT_TRUE(parts.edges.empty());
        EXPECT_TRUE(parts.nodes.empty());
        ASSERT_EQ(parts.triangles.size(), serial.triangles.size());
        for (std::size_t t = 0; t < parts.triangles.size(); ++t)
        {
            EXPECT_EQ(parts.triangles[t].edge_indices.capacity(), 0u);
            EXPECT_EQ(parts.triangles[t].volume_indices, serial.triangles[t].volume_indices);
            EXPECT_TRUE(parts.triangles[t].node_indices.empty());
        }
    }
}

// For (0, 1, 2) the sides (2, 0, 0) and (0, 3, 0) have the cross product (0, 0, 6), which is
// scaled to length 1; swapping two corners flips the sign. Nodes 0, 1 and 3 lie on one line, so
// the product is zero and the result must be the zero vector rather than a division by zero. As n
// still holds the previous normal, the zero must really be written.
TEST(MeshTopologyTest, NormalsFollowTheRightHandRuleAndDegenerateIsZero)
{
    const std::vector<Point> positions{{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {4, 0, 0}};
    Point n;
    ci::geometry::computeTriangleNormal(triangle(0, 1, 2), positions, n);
    EXPECT_EQ(n, Point(0, 0, 1));
    ci::geometry::computeTriangleNormal(triangle(0, 2, 1), positions, n);
    EXPECT_EQ(n, Point(0, 0, -1));
    ci::geometry::computeTriangleNormal(triangle(0, 1, 3), positions, n);
    EXPECT_EQ(n, Point(0, 0, 0));
}

// The common triangles 2 and 8 are added to what the result set holds already. The 99 put in
// beforehand must survive, so a caller that wants only the intersection has to pass an empty set.
TEST(MeshTopologyTest, EdgeTrianglesAreTheIntersection)
{
    std::set<int> result{99};
    ci::geometry::getEdgeTriangles({1, 2, 5, 8}, {2, 3, 8}, result);
    EXPECT_EQ(result, (std::set<int>{2, 8, 99}));
}

TEST(MeshTopologyTest, SavedMeshReloadsMemberByMember)
{
    BoundaryMesh mesh = twoVolumesWithACopiedInterface();
    // One boundary id and one volume name are given distinct values, so that a loader which
    // skipped these members and left defaults would be noticed.
    mesh.triangles[0].data.boundary_id = 4;
    mesh.volumes[1].data.m_strName = L"Brick";
    ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    const std::string bytes = ci::test3d::saveRecord(mesh);

    BoundaryMesh loaded;
    ci::test3d::loadRecord(bytes, loaded);
    ASSERT_EQ(loaded.positions.size(), mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        EXPECT_EQ(loaded.positions[i], mesh.positions[i]);
    ASSERT_EQ(loaded.triangles.size(), mesh.triangles.size());
    for (std::size_t i = 0; i < mesh.triangles.size(); ++i)
    {
        EXPECT_EQ(loaded.triangles[i].data.boundary_id, mesh.triangles[i].data.boundary_id);
        EXPECT_EQ(loaded.triangles[i].edge_indices, mesh.triangles[i].edge_indices);
        EXPECT_EQ(loaded.triangles[i].node_indices, mesh.triangles[i].node_indices);
        EXPECT_EQ(loaded.triangles[i].volume_indices, mesh.triangles[i].volume_indices);
    }
    ASSERT_EQ(loaded.volumes.size(), 2u);
    EXPECT_EQ(loaded.volumes[1].indices, mesh.volumes[1].indices);
    EXPECT_TRUE(loaded.volumes[1].data == mesh.volumes[1].data);
    ASSERT_EQ(loaded.edges.size(), mesh.edges.size());
    for (std::size_t i = 0; i < mesh.edges.size(); ++i)
    {
        EXPECT_EQ(loaded.edges[i].node_1, mesh.edges[i].node_1);
        EXPECT_EQ(loaded.edges[i].node_2, mesh.edges[i].node_2);
        EXPECT_EQ(loaded.edges[i].triangles, mesh.edges[i].triangles);
        EXPECT_EQ(loaded.edges[i].triangles_orientation, mesh.edges[i].triangles_orientation);
    }
    ASSERT_EQ(loaded.nodes.size(), mesh.nodes.size());
    for (std::size_t i = 0; i < mesh.nodes.size(); ++i)
    {
        EXPECT_EQ(loaded.nodes[i].edge_indices, mesh.nodes[i].edge_indices);
        EXPECT_EQ(loaded.nodes[i].triangle_indices, mesh.nodes[i].triangle_indices);
        EXPECT_EQ(loaded.nodes[i].volume_indices, mesh.nodes[i].volume_indices);
    }
    // Saving the loaded mesh again must give identical bytes, which also covers saved members not
    // compared one by one above.
    EXPECT_EQ(ci::test3d::saveRecord(loaded), bytes);
    // The changed version number must be refused with a message of its own, different from the one
    // for bad indices in the next test.
    EXPECT_EQ(ci::test3d::loadError(ci::test3d::withTopVersion(bytes, 2), loaded), "Obsolete software");
}

// Each case breaks one link of a valid mesh and expects the load to fail. With 8 positions, 21
// triangles and 2 volumes, the values 8, 21 and 2 are the first ones out of range, so a check that
// is off by one would be caught. Sizes are checked too: a triangle needs more than two nodes, an
// edge as many orientation bits as triangles, and nodes may not outnumber positions.
TEST(MeshTopologyTest, StoredIndicesOutsideTheirListsAreRefused)
{
    BoundaryMesh good = twoVolumesWithACopiedInterface();
    ci::geometry::initMeshTopology(good.volumes, good.triangles, good.edges, good.nodes);
    const std::string goodBytes = ci::test3d::saveRecord(good);

    const struct
    {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*damage)(BoundaryMesh&);
    } cases[] = {
        {"triangle node", [](BoundaryMesh& m) { m.triangles[1].node_indices[2] = 8; }},
        {"negative triangle node", [](BoundaryMesh& m) { m.triangles[1].node_indices[0] = -1; }},
        {"two-node triangle", [](BoundaryMesh& m) { m.triangles[1].node_indices.pop_back(); }},
        {"triangle edge", [](BoundaryMesh& m) { m.triangles[1].edge_indices[1] = 1000; }},
        {"triangle volume", [](BoundaryMesh& m) { m.triangles[1].volume_indices = {2}; }},
        {"volume triangle", [](BoundaryMesh& m) { m.volumes[0].indices.push_back(21); }},
        {"edge node", [](BoundaryMesh& m) { m.edges[0].node_2 = 8; }},
        {"edge triangle", [](BoundaryMesh& m) { m.edges[0].triangles[0] = -3; }},
        {"orientation bits", [](BoundaryMesh& m) { m.edges[0].triangles_orientation.push_back(true); }},
        {"node edge", [](BoundaryMesh& m) { m.nodes[0].edge_indices.push_back(int(m.edges.size())); }},
        {"node triangle", [](BoundaryMesh& m) { m.nodes[0].triangle_indices.push_back(21); }},
        {"node volume", [](BoundaryMesh& m) { m.nodes[0].volume_indices.push_back(2); }},
        {"more nodes than positions", [](BoundaryMesh& m) { m.nodes.resize(9); }},
    };
    for (const auto& c : cases)
    {
        // Damage is done to a fresh copy each time, so a case can't fail because of an earlier
        // one.
        BoundaryMesh damaged = good;
        c.damage(damaged);
        // The target already holds a full mesh, so the byte comparison below shows whether a
        // failed load left anything half replaced.
        BoundaryMesh target = good;
        EXPECT_EQ(ci::test3d::loadError(ci::test3d::saveRecord(damaged), target), "Unsupported file format")
            << c.what;
        EXPECT_EQ(ci::test3d::saveRecord(target), goodBytes) << c.what << ": target unchanged";
    }
    // A mesh saved before its topology was built holds -1 edges: accepted.
    BoundaryMesh fresh = twoVolumesWithACopiedInterface();
    BoundaryMesh loaded;
    // The limits above must not be too strict: -1 passes as a triangle's edge though it is refused
    // as a node, and an empty node list is accepted next to 8 positions.
    EXPECT_EQ(ci::test3d::loadError(ci::test3d::saveRecord(fresh), loaded), "");
}

} // namespace
