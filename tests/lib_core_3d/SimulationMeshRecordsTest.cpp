// Records of the tetrahedral simulation mesh: the local numbering, the face
// volume lists of one and two tetrahedra, archive versions and shared materials.

#include "Archive3DTestSupport.h"
#include "MeshInst.h"

#include "geometry/graph_extrusion/MeshNormal.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "serialization/shared_ptr.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <map>
#include <utility>

namespace
{

using ci::heat_conduction_2d::Material;
using ci::heat_conduction_3d::SimulationMesh;
using ci::heat_conduction_3d::SimulationTriangle;
using ci::heat_conduction_3d::SimulationVolume;
using ci::heat_conduction_3d::tetrahedronFaceCorners;
using ci::heat_conduction_3d::tetrahedronFaceMidEdgeNodes;
using ci::heat_conduction_3d::tetrahedronMidEdgeCorners;
using Point = ci::math::vec3<double>;

// Appends one tetrahedron over four corner nodes, its faces in local order.
void addTetrahedron(SimulationMesh& mesh, const int (&corners)[4], const boost::shared_ptr<Material>& material)
{
    std::vector<int> faces;
    // The tetrahedron gets four triangles of its own. A face shared with a neighbour is therefore
    // stored twice, once for each side.
    for (const auto& face : tetrahedronFaceCorners)
    {
        SimulationMesh::triangle_t t;
        t.node_indices = {corners[face[0]], corners[face[1]], corners[face[2]]};
        // The index is read before the triangle is appended, so it names the new one.
        faces.push_back(static_cast<int>(mesh.triangles.size()));
        mesh.triangles.push_back(t);
    }
    SimulationVolume data;
    // Stores the shared pointer itself, so tetrahedra made with the same pointer share one
    // material object.
    data.material = material;
    data.original_volume_id = 0;
    mesh.volumes.emplace_back();
    mesh.volumes.back().init(data, faces);
}

// Quadratic nodes: one per mesh edge at its midpoint, in order of first meeting.
void addSecondOrderNodes(SimulationMesh& mesh)
{
    // Holds the midpoint node of each edge met so far, across all tetrahedra, so neighbours reuse
    // it.
    std::map<std::pair<int, int>, int> midNode;
    for (auto& volume : mesh.volumes)
    {
        const auto& face0 = mesh.triangles[volume.indices[0]].node_indices;
        const auto& face1 = mesh.triangles[volume.indices[1]].node_indices;
        // Recovers the four local corners from two faces. Face 0 lists corners 0, 2, 1, hence the
        // swapped positions 2 and 1, and the second node of face 1 is corner 3.
        const int corner[4] = {face0[0], face0[2], face0[1], face1[1]};
        for (const auto& edge : tetrahedronMidEdgeCorners)
        {
            const int a = corner[edge[0]];
            const int b = corner[edge[1]];
            // std::minmax returns references to a and b, which is why both are named locals that
            // outlive the key. The map stores its own copy of the two numbers.
            const auto key = std::minmax(a, b);
            auto it = midNode.find(key);
            if (it == midNode.end())
            {
                // The new node's number is the list size before the push on the next line;
                // swapping the two would make it one too high.
                it = midNode.emplace(key, static_cast<int>(mesh.positions.size())).first;
                mesh.positions.push_back((mesh.positions[a] + mesh.positions[b]) * 0.5);
            }
            volume.data.second_order_nodes.push_back(it->second);
        }
        // The face table numbers mid-edge nodes from 4 to 9, after the corners, so local - 4
        // selects from the six just stored. This has to run after the edge loop has filled them.
        for (int f = 0; f < 4; ++f)
            for (const int local : tetrahedronFaceMidEdgeNodes[f])
                mesh.triangles[volume.indices[f]].data.second_order_nodes.push_back(
                    volume.data.second_order_nodes[local - 4]);
    }
}

SimulationMesh oneTetrahedron()
{
    SimulationMesh mesh;
    // The corner order 0, 1, 2, 3 is positively oriented with volume 1/6, on which the outward
    // direction of the faces depends.
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    addTetrahedron(mesh, {0, 1, 2, 3}, boost::make_shared<Material>());
    return mesh;
}

TEST(SimulationMeshRecordsTest, OneTetrahedronHasOutwardFacesAndMatchingMidEdgeNodes)
{
    SimulationMesh mesh = oneTetrahedron();
    ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    ASSERT_EQ(mesh.triangles.size(), 4u);
    EXPECT_EQ(mesh.edges.size(), 6u);
    EXPECT_EQ(mesh.nodes.size(), 4u);
    // The centroid lies strictly inside, so a vector from it to any corner of a face points to
    // that face's outer side. A positive product with the normal then means outward.
    const Point centre(0.25, 0.25, 0.25);
    for (const auto& face : mesh.triangles)
    {
        EXPECT_EQ(face.volume_indices, std::vector<int>{0});
        Point n;
        ci::geometry::computeTriangleNormal(face, mesh.positions, n);
        EXPECT_GT(n.dot(mesh.positions[face.node_indices[0]] - centre), 0.0) << "outward";
    }

    addSecondOrderNodes(mesh);
    // Four corners and one node for each of the six edges. An edge counted once per adjacent face
    // would give 16.
    ASSERT_EQ(mesh.positions.size(), 10u);
    for (const auto& face : mesh.triangles)
    {
        ASSERT_EQ(face.data.second_order_nodes.size(), 3u);
        for (int i = 0; i < 3; ++i)
        {
            // Entry i belongs to the side from corner i to the next one, and the remainder closes
            // the triangle from corner 2 back to corner 0.
            const Point mid = (mesh.positions[face.node_indices[i]] + mesh.positions[face.node_indices[(i + 1) % 3]]) * 0.5;
            EXPECT_EQ(mesh.positions[face.data.second_order_nodes[i]], mid) << "side " << i;
        }
    }
}

TEST(SimulationMeshRecordsTest, TwoTetrahedraSharingAFaceKnowBothVolumesThere)
{
    SimulationMesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    const auto material = boost::make_shared<Material>();
    addTetrahedron(mesh, {0, 1, 2, 3}, material);
    // Positively oriented with face 2 (corners 2, 3, 1) on the shared side.
    addTetrahedron(mesh, {1, 2, 3, 4}, material);
    ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    // Two tetrahedra with four faces each; the common face remains as two triangles.
    ASSERT_EQ(mesh.triangles.size(), 8u);
    int shared = 0;
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
    {
        const auto& volumes = mesh.triangles[t].volume_indices;
        if (volumes.size() == 2)
        {
            // Both copies of the shared face list both tetrahedra, in ascending order, so a
            // neighbour can be found from either side.
            EXPECT_EQ(volumes, (std::vector<int>{0, 1})) << "triangle " << t;
            ++shared;
        }
        else
        {
            // Faces were appended in groups of four, so triangles 0 to 3 belong to tetrahedron 0
            // and 4 to 7 to tetrahedron 1.
            EXPECT_EQ(volumes, std::vector<int>{static_cast<int>(t / 4)}) << "triangle " << t;
        }
    }
    EXPECT_EQ(shared, 2);
}

TEST(SimulationMeshRecordsTest, VersionsZeroAndOneReadAlikeAndTwoIsRefused)
{
    SimulationTriangle face;
    face.boundary_id = 3;
    face.second_order_nodes = {4, 5, 6};
    SimulationVolume volume;
    volume.material = boost::make_shared<Material>();
    volume.material->m_strName = L"Concrete";
    volume.second_order_nodes = {1, 2, 3, 4, 5, 6};
    volume.original_volume_id = 2;
    volume.parent_volume_id = -1;

    // Both records are written once and only their version is changed below, so a difference in
    // loading can come from the version alone.
    const std::string faceBytes = ci::test3d::saveRecord(face);
    const std::string volumeBytes = ci::test3d::saveRecord(volume);
    for (const std::uint32_t version : {0u, 1u})
    {
        SimulationTriangle loadedFace;
        ci::test3d::loadRecord(ci::test3d::withTopVersion(faceBytes, version), loadedFace);
        EXPECT_EQ(loadedFace.boundary_id, 3);
        EXPECT_EQ(loadedFace.second_order_nodes, face.second_order_nodes);
        SimulationVolume loadedVolume;
        ci::test3d::loadRecord(ci::test3d::withTopVersion(volumeBytes, version), loadedVolume);
        // Guards the dereference on the next line; a null material ends the test here.
        ASSERT_TRUE(loadedVolume.material);
        EXPECT_EQ(loadedVolume.material->m_strName, L"Concrete");
        EXPECT_EQ(loadedVolume.second_order_nodes, volume.second_order_nodes);
        EXPECT_EQ(loadedVolume.original_volume_id, 2);
        EXPECT_EQ(loadedVolume.parent_volume_id, -1);
    }
    SimulationTriangle face2;
    // The version after the newest one accepted is refused with an error rather than read as if it
    // were known.
    EXPECT_EQ(ci::test3d::loadError(ci::test3d::withTopVersion(faceBytes, 2), face2), "Obsolete software");
    SimulationVolume volume2;
    EXPECT_EQ(ci::test3d::loadError(ci::test3d::withTopVersion(volumeBytes, 2), volume2), "Obsolete software");
}

TEST(SimulationMeshRecordsTest, CopiesShareMaterialsAndArchivesStoreASharedMaterialOnce)
{
    SimulationMesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    const auto material = boost::make_shared<Material>();
    addTetrahedron(mesh, {0, 1, 2, 3}, material);
    addTetrahedron(mesh, {1, 2, 3, 4}, material);
    const SimulationMesh copy(mesh);
    // Copying the mesh copies the pointers, so a change to the material through one mesh is
    // visible in the other.
    EXPECT_EQ(copy.volumes[1].data.material, material);

    // Saved through a shared pointer, so the test covers reading a whole mesh into a null pointer
    // as well as the materials inside it.
    const auto stored = boost::make_shared<SimulationMesh>(mesh);
    boost::shared_ptr<SimulationMesh> loaded;
    ci::test3d::loadRecord(ci::test3d::saveRecord(stored), loaded);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->volumes.size(), 2u);
    // Both tetrahedra must point to one object again after loading, and the check below shows that
    // it is a new one, separate from the original.
    EXPECT_EQ(loaded->volumes[0].data.material, loaded->volumes[1].data.material);
    EXPECT_NE(loaded->volumes[0].data.material, material);

    // Second-order nodes name positions.
    SimulationMesh bad = mesh;
    // The mesh has five positions, numbered 0 to 4, so entry 5 names none. Saving accepts it, and
    // the range check happens on loading.
    bad.volumes[0].data.second_order_nodes = {0, 1, 2, 3, 4, 5};
    SimulationMesh target;
    EXPECT_EQ(ci::test3d::loadError(ci::test3d::saveRecord(bad), target), "Unsupported file format");
}

} // namespace
