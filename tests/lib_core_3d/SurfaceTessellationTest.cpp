// Subdividing long edges of the boundary surface and merging volumes of equal
// material.

#include "Archive3DTestSupport.h"
#include "BoundaryMeshTestSupport.h"
#include "TetrahedralMeshTestSupport.h"

#include "heat_conduction_3d/SurfaceTessellation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using namespace ci::test3d;

// Gives the triangle volume 0 unless the caller lists others; two entries, as in {0, 1}, make it a
// face between two volumes.
BoundaryMesh::triangle_t triangle(int a, int b, int c, std::vector<int> volumes = {0})
{
    BoundaryMesh::triangle_t t;
    t.node_indices = {a, b, c};
    t.volume_indices = std::move(volumes);
    return t;
}

// Twice the signed area seen from +z.
double orientedArea(const BoundaryMesh& mesh, const BoundaryMesh::triangle_t& t)
{
    const V3& a = mesh.positions[static_cast<std::size_t>(t.node_indices[0])];
    const V3& b = mesh.positions[static_cast<std::size_t>(t.node_indices[1])];
    const V3& c = mesh.positions[static_cast<std::size_t>(t.node_indices[2])];
    // Positive when the nodes run counter-clockwise seen from +z: for (0,0), (1,0), (1,1) the
    // cross product is 1 * 1 - 0 * 1 = 1, twice the area of 0.5. A half with its winding turned
    // over would give a negative value.
    return (b - a).cross(c - a).z;
}

// Compares the pair in both directions, because two neighbouring triangles of equal orientation
// run along their shared side in opposite ways.
bool hasEdge(const BoundaryMesh& mesh, int v, int w)
{
    for (const auto& t : mesh.triangles)
        for (std::size_t u = 0; u < 3; ++u)
        {
            const int a = t.node_indices[u];
            // The modulus closes the loop, so the third side runs from node 2 back to node 0.
            const int b = t.node_indices[(u + 1) % 3];
            if ((a == v && b == w) || (a == w && b == v))
                return true;
        }
    return false;
}

TEST(SurfaceTessellationTest, ShortEdgesStay)
{
    // The longest edge is the diagonal of the 1.0 by 0.8 faces, sqrt(1.64) = 1.281, just under the
    // limit of 1.3 used below.
    BoxStack boxes = BoxStack(1.0, 0.8, {0.0, 0.5}, {material(L"A", 1.0)});
    // Comparing the saved text of the whole mesh also catches a mere reordering or renumbering,
    // which counts alone would miss.
    const std::string before = saveRecord(*boxes.mesh);
    ci::geometry::tessellate(*boxes.mesh, 1.3, 1000, 6.0, true);
    EXPECT_EQ(saveRecord(*boxes.mesh), before);
}

TEST(SurfaceTessellationTest, SharedEdgeIsSplitInBothTrianglesKeepingOrientation)
{
    BoundaryMesh mesh;
    mesh.positions = {V3(0, 0, 0), V3(1, 0, 0), V3(1, 1, 0), V3(0, 1, 0)};
    mesh.triangles = {triangle(0, 1, 2), triangle(0, 2, 3)};
    // Only the second triangle gets a boundary, so the test can tell which triangle a new half was
    // made from.
    mesh.triangles[1].data.boundary_id = 4;
    mesh.volumes.resize(1);
    mesh.volumes[0].indices = {0, 1};
    // Only the diagonal (1.414) is longer than 1.2.
    ci::geometry::tessellate(mesh, 1.2, 100, 6.0, false);
    // One shared midpoint, not one per triangle; two would leave a crack along the diagonal.
    ASSERT_EQ(mesh.positions.size(), 5u);
    EXPECT_EQ(mesh.positions[4], V3(0.5, 0.5, 0));
    ASSERT_EQ(mesh.triangles.size(), 4u);
    double area = 0.0;
    for (const auto& t : mesh.triangles)
    {
        EXPECT_GT(orientedArea(mesh, t), 0.0);
        // Both triangles are cut from the midpoint to their opposite corner, so each of the four
        // pieces has node 4.
        EXPECT_NE(std::find(t.node_indices.begin(), t.node_indices.end(), 4), t.node_indices.end());
        area += orientedArea(mesh, t) / 2;
    }
    EXPECT_DOUBLE_EQ(area, 1.0);
    EXPECT_FALSE(hasEdge(mesh, 0, 2));
    // The halves keep their boundary and join the volume.
    EXPECT_EQ(mesh.triangles[3].data.boundary_id, 4);
    EXPECT_EQ(mesh.volumes[0].indices, (std::vector<int>{0, 1, 2, 3}));
}

TEST(SurfaceTessellationTest, SliverNeighbourKeepsAnEdge)
{
    BoundaryMesh mesh;
    // Edge 0-1 (length 1) has a sliver on its far side (5.7 degrees at node 2)
    // and a well-shaped triangle on the near side.
    mesh.positions = {V3(0, 0, 0), V3(1, 0, 0), V3(0.5, 10, 0), V3(0.5, -0.8, 0)};
    // The sliver bounds two volumes, so only the near triangle's edges are
    // candidates, and the sliver stays as it is.
    mesh.triangles = {triangle(0, 1, 2, {0, 1}), triangle(1, 0, 3)};
    // The near triangle's other two sides are sqrt(0.89) = 0.943 long, also above 0.5, so the mesh
    // still grows although edge 0-1 has to stay.
    ci::geometry::tessellate(mesh, 0.5, 100, 6.0, true);
    EXPECT_GT(mesh.triangles.size(), 2u);
    EXPECT_TRUE(hasEdge(mesh, 0, 1));
    for (const auto& p : mesh.positions)
        EXPECT_FALSE(p.y == 0.0 && p.x > 0.0 && p.x < 1.0) << "edge 0-1 was split";
    // Without the sliver it is split.
    mesh.positions[2] = V3(0.5, 0.8, 0);
    // The apex angle is now about 64 degrees instead of 5.7, and the list of triangles starts
    // afresh.
    mesh.triangles = {triangle(0, 1, 2, {0, 1}), triangle(1, 0, 3)};
    // Drops the midpoints appended by the first call; the four original nodes keep their indices 0
    // to 3.
    mesh.positions.resize(4);
    ci::geometry::tessellate(mesh, 0.5, 100, 6.0, true);
    EXPECT_FALSE(hasEdge(mesh, 0, 1));
}

TEST(SurfaceTessellationTest, CapEndsThePassAndDegenerateEdgesStay)
{
    BoxStack boxes = BoxStack(2.0, 1.0, {0.0, 1.0}, {material(L"A", 1.0)});
    BoundaryMesh& mesh = *boxes.mesh;
    // Twelve triangles give a cap of 36. Splitting an edge of a closed surface adds two triangles,
    // one on each side, so the count may pass the cap by at most two, to 38.
    const unsigned cap = static_cast<unsigned>(3 * mesh.triangles.size());
    ci::geometry::tessellate(mesh, 0.01, cap, 6.0, true);
    EXPECT_GT(mesh.triangles.size(), cap);
    EXPECT_LE(mesh.triangles.size(), cap + 2);
    // The surface stays closed and encloses the same volume.
    std::string why;
    EXPECT_TRUE(volumeIsClosed(mesh, mesh.volumes[0], why)) << why;
    EXPECT_NEAR(signedVolume(mesh, mesh.volumes[0]), 2.0, 1e-12);

    BoundaryMesh degenerate;
    // The short side of 1e-9 is still a thousand times the limit of 1e-12, so its length against
    // that limit is not what spares it; the two sides of length 1 are split until the cap of 40
    // ends the pass.
    degenerate.positions = {V3(0, 0, 0), V3(1e-9, 0, 0), V3(0, 1, 0)};
    degenerate.triangles = {triangle(0, 1, 2)};
    ci::geometry::tessellate(degenerate, 1e-12, 40, 0.0, false);
    EXPECT_GT(degenerate.triangles.size(), 1u);
    for (const auto& p : degenerate.positions)
        EXPECT_FALSE(p.y == 0.0 && p.x > 0.0 && p.x < 1e-9) << "the degenerate edge was split";
}

TEST(SurfaceTessellationTest, EdgesOnAnInterfaceRimKeepBothVolumesClosed)
{
    BoxStack boxes = BoxStack(1.0, 1.0, {0.0, 0.5, 1.0}, {material(L"A", 1.0), material(L"B", 2.0)});
    BoundaryMesh& mesh = *boxes.mesh;
    ci::geometry::tessellate(mesh, 0.3, static_cast<unsigned>(3 * mesh.triangles.size()), 6.0, true);
    ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    // Each volume's surface covers its box: the faces it lists close it
    // (the interface faces face the upper box).
    for (std::size_t v = 0; v < 2; ++v)
    {
        // Counts how many of the volume's triangles use each side. The smaller node comes first in
        // the key, so the count does not depend on the winding, which on the interface suits only
        // one of the two boxes.
        std::map<std::pair<int, int>, int> undirected;
        for (const int t : mesh.volumes[v].indices)
        {
            const auto& n = mesh.triangles[static_cast<std::size_t>(t)].node_indices;
            for (int k = 0; k < 3; ++k)
                ++undirected[{std::min(n[k], n[(k + 1) % 3]), std::max(n[k], n[(k + 1) % 3])}];
        }
        // A count of one would be a hole, as when a rim edge is split in the side faces but not in
        // the interface.
        for (const auto& e : undirected)
            EXPECT_EQ(e.second, 2) << "volume " << v << " edge " << e.first.first << "-" << e.first.second;
    }
    // And the TetGen meshing fills them exactly.
    SimulationData data(1, boxes.mesh, nullptr, Material::FlowNone, Material::HeatTransmissionDefault, 1000.0,
                        false);
    const auto sums = volumesBySource(*data.getMesh());
    EXPECT_NEAR(sums.at(0), 0.5, 1e-12);
    EXPECT_NEAR(sums.at(1), 0.5, 1e-12);
}

TEST(SurfaceTessellationTest, SimulationDataTessellatesBelowTheDefaultLength)
{
    BoxStack boxes = BoxStack(1.0, 1.0, {0.0, 1.0}, {material(L"A", 1.0)});
    const auto make = [&](double length)
    {
        return SimulationData(1, boxes.mesh, nullptr, Material::FlowNone, Material::HeatTransmissionDefault,
                              length, false);
    };
    EXPECT_EQ(make(1000.0).getBoundaryMesh()->triangles.size(), boxes.mesh->triangles.size());
    // Just below the default length, but far above the longest edge of 1.414, so there is nothing
    // to split.
    EXPECT_EQ(make(999.999).getBoundaryMesh()->triangles.size(), boxes.mesh->triangles.size());
    EXPECT_GT(make(0.4).getBoundaryMesh()->triangles.size(), boxes.mesh->triangles.size());
    // The mesh handed in keeps its triangles after all three constructions, so the split surface
    // belongs to the simulation data alone.
    EXPECT_EQ(boxes.mesh->triangles.size(), 12u);
}

// Each merge of two touching boxes removes the two triangles between them: 32 becomes 30 for one
// merge and 28 for two. Equal boxes separated by a different one share no face and stay apart.
TEST(SurfaceTessellationTest, MergingJoinsTouchingVolumesOfEqualMaterial)
{
    const Material a = material(L"A", 1.0);
    const Material b = material(L"B", 0.5);
    struct Case
    {
        const char* name;
        std::vector<Material> materials;
        std::size_t volumes;
        std::size_t triangles;
    };
    // Three boxes: 8 level triangles and 8 side triangles each.
    const std::vector<Case> cases = {
        {"all different", {a, b, material(L"C", 0.2)}, 3, 32},
        {"equal materials touching through another", {a, b, a}, 3, 32},
        {"a chain of three", {a, a, a}, 1, 28},
        {"two of three", {a, a, b}, 2, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BoxStack boxes(1.0, 1.0, {0.0, 0.25, 0.5, 1.0}, c.materials);
        // A position no triangle uses disappears.
        boxes.mesh->positions.push_back(V3(7, 7, 7));
        ci::geometry::mergeVolumes(boxes.mesh);
        const BoundaryMesh& mesh = *boxes.mesh;
        ASSERT_EQ(mesh.volumes.size(), c.volumes);
        EXPECT_EQ(mesh.triangles.size(), c.triangles);
        // Four levels of four corners. The levels inside a merged volume stay, since the side
        // triangles still use their corners; only the extra position goes.
        EXPECT_EQ(mesh.positions.size(), 16u);
        // Renumbered in order of first use: the first volume's first face.
        EXPECT_EQ(mesh.triangles[0].node_indices, (std::vector<int>{0, 1, 2}));
        EXPECT_TRUE(mesh.volumes[0].data == c.materials[0]);
        for (const auto& t : mesh.triangles)
            EXPECT_TRUE(t.volume_indices.empty());
    }

    BoxStack chain(1.0, 1.0, {0.0, 0.25, 0.5, 1.0}, {a, a, a});
    ci::geometry::mergeVolumes(chain.mesh);
    std::string why;
    EXPECT_TRUE(volumeIsClosed(*chain.mesh, chain.mesh->volumes[0], why)) << why;
    // The three heights 0.25, 0.25 and 0.5 add up to 1.0 over a unit base.
    EXPECT_NEAR(signedVolume(*chain.mesh, chain.mesh->volumes[0]), 1.0, 1e-12);
}

} // namespace
