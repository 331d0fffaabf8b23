// The tetrahedral simulation mesh: meshing per volume, refinement, mid-edge
// nodes and the errors of TetGen.

#include "../ci/support/PinnedThread.h"
#include "Archive3DTestSupport.h"
#include "BoundaryMeshTestSupport.h"
#include "TetrahedralMeshTestSupport.h"

#include "heat_conduction_2d/simulation_data_2/MeshingError.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace ci::test3d;
using ci::heat_conduction_2d::MeshingError;

// Builds a simulation run from a boundary mesh with settings shared by the tests; only the order
// varies. Meshing happens inside the constructor, so a volume that cannot be meshed shows up here
// as a thrown MeshingError. The tests then read the tetrahedra through getMesh() or change them
// with refine and the second-order and topology calls.
SimulationData meshOf(const boost::shared_ptr<BoundaryMesh>& boundary, int order = 1)
{
    return SimulationData(order, boundary, nullptr, Material::FlowNone, Material::HeatTransmissionDefault,
                          1000.0, false);
}

BoxStack twoBoxes()
{
    return BoxStack(1.0, 0.8, {0.0, 0.5, 1.25}, {material(L"Concrete", 2.0), material(L"Insulation", 0.04)});
}

// Checks a mesh made from two stacked volumes, where source volume 0 lies below interfaceZ and
// source volume 1 above it. The ASSERT macros leave this helper alone, so a calling test goes on
// after a fatal failure here.
void expectFillsTwoBoxes(const SimulationData& data, const BoundaryMesh& boundary, double lowerVolume,
                         double upperVolume, double interfaceZ)
{
    const SimulationMesh& mesh = *data.getMesh();
    ASSERT_FALSE(mesh.volumes.empty());
    // Sums the tetrahedra by source volume. Two keys mean that both boxes were filled and that no
    // tetrahedron claims a third source.
    const auto sums = volumesBySource(mesh);
    ASSERT_EQ(sums.size(), 2u);
    // The tolerance is relative: for a lower box of 0.4 it is 4e-11. A gap or an overlap would
    // shift the sum, while rounding over many tetrahedra stays within it.
    EXPECT_NEAR(sums.at(0), lowerVolume, 1e-10 * lowerVolume);
    EXPECT_NEAR(sums.at(1), upperVolume, 1e-10 * upperVolume);
    EXPECT_EQ(countNonPositive(mesh), 0);

    // Boundary node n keeps index n.
    ASSERT_GE(mesh.positions.size(), boundary.positions.size());
    // The comparison is exact, since boundary nodes have to be carried over bit for bit. Nodes
    // added by the mesher or as mid-edge nodes may only follow them.
    for (std::size_t n = 0; n < boundary.positions.size(); ++n)
        EXPECT_EQ(mesh.positions[n], boundary.positions[n]) << n;

    // One material object per source volume, a copy of the boundary mesh's.
    std::map<int, const Material*> materials;
    for (const auto& volume : mesh.volumes)
    {
        ASSERT_TRUE(volume.data.material);
        EXPECT_EQ(volume.data.parent_volume_id, -1);
        // emplace leaves an existing entry alone, so known.first holds the pointer first seen for
        // this source volume. A second material object for the same source would differ from it
        // even with equal contents.
        const auto known = materials.emplace(volume.data.original_volume_id, volume.data.material.get());
        EXPECT_EQ(known.first->second, volume.data.material.get());
        EXPECT_TRUE(*volume.data.material ==
                    boundary.volumes[static_cast<std::size_t>(volume.data.original_volume_id)].data);
    }
    EXPECT_NE(materials.at(0), materials.at(1));

    // Interface faces: both copies list both tetrahedra, which lie in
    // different boxes; every face of one side has its reversed twin on the
    // other.
    int interfaceFaces = 0;
    for (const auto& triangle : mesh.triangles)
    {
        const auto& n = triangle.node_indices;
        // Tests the three corners against the plane with a small tolerance, because interfaceZ may
        // be a computed sum such as z0 + 0.3 and need not match the stored coordinate exactly.
        const bool onInterface = std::all_of(
            n.begin(), n.end(),
            [&](int i)
            { return std::abs(mesh.positions[static_cast<std::size_t>(i)].z - interfaceZ) < 1e-12; });
        if (!onInterface)
            continue;
        ++interfaceFaces;
        ASSERT_EQ(triangle.volume_indices.size(), 2u);
        EXPECT_NE(mesh.volumes[static_cast<std::size_t>(triangle.volume_indices[0])].data.original_volume_id,
                  mesh.volumes[static_cast<std::size_t>(triangle.volume_indices[1])].data.original_volume_id);
        EXPECT_EQ(triangle.data.boundary_id, -1);
    }
    // Without this count the loop above would pass on a mesh that has no face in the plane at all.
    EXPECT_GT(interfaceFaces, 0);
    const auto lower = facesInPlane(mesh, 0, interfaceZ);
    const auto upper = facesInPlane(mesh, 1, interfaceZ);
    // Equal counts together with a reversed twin for each lower face make the match one to one.
    // Counts alone would accept two different triangulations of the interface.
    EXPECT_EQ(lower.size(), upper.size());
    for (const auto& f : lower)
        EXPECT_EQ(upper.count(reversed(f)), 1u);
}

TEST(SimulationData3DTest, TwoStackedBoxesAreFilledConformingly)
{
    BoxStack boxes = twoBoxes();
    // The record taken before meshing is compared again after meshing, after refinement and after
    // a second-order run, so a change to any archived member of the caller's mesh is noticed.
    const std::string before = saveRecord(*boxes.mesh);
    SimulationData data = meshOf(boxes.mesh);
    expectFillsTwoBoxes(data, *boxes.mesh, 1.0 * 0.8 * 0.5, 1.0 * 0.8 * 0.75, 0.5);

    // Outer faces carry the boundary of the plane they lie in.
    const SimulationMesh& mesh = *data.getMesh();
    for (const auto& triangle : mesh.triangles)
    {
        // A face with two volumes lies on the inside or on the interface and carries no boundary
        // of the outer surface.
        if (triangle.volume_indices.size() != 1)
            continue;
        const auto& n = triangle.node_indices;
        std::set<double> zs;
        for (const int i : n)
            zs.insert(mesh.positions[static_cast<std::size_t>(i)].z);
        // An outer face whose corners have more than one z lies in a side wall, which has boundary
        // 2. With a single z it is horizontal: boundary 0 at z = 0.0, otherwise boundary 1 for the
        // top at 1.25. A side face cannot have a single z, as its corners would then lie on one
        // line.
        const int expected = zs.size() > 1 ? 2 : (*zs.begin() == 0.0 ? 0 : 1);
        EXPECT_EQ(triangle.data.boundary_id, expected);
    }
    EXPECT_EQ(data.getMin(), V3(0, 0, 0));
    EXPECT_EQ(data.getMax(), V3(1.0, 0.8, 1.25));

    // The caller's mesh is left as it was, and the run keeps its own copy.
    EXPECT_EQ(saveRecord(*boxes.mesh), before);
    EXPECT_NE(data.getBoundaryMesh(), boxes.mesh);
    // refine takes one volume limit per tetrahedron of the mesh it starts from, so the vector is
    // sized from that mesh.
    std::vector<double> limits(mesh.volumes.size(), 0.01);
    SimulationData refined = data;
    refined.refine(limits, noAnalysis(), 600000);
    SimulationData quadratic = meshOf(boxes.mesh, 2);
    EXPECT_EQ(saveRecord(*boxes.mesh), before);
}

TEST(SimulationData3DTest, StackFromTheExtrusionStepsIsFilledConformingly)
{
    auto lower = newGraph();
    addArea(*lower, rectangle(0, 0, 1, 0.5), L"A");
    auto upper = newGraph();
    addArea(*upper, rectangle(0, 0, 1, 0.5), L"B");
    upper->getCycles().front()->m_conductivity = V3(0.04, 0.04, 0.04);
    BoundaryMeshPipeline pipeline({lower, upper});
    pipeline.setStack({StackEntry(0, 0.3), StackEntry(1, 0.7)});
    ASSERT_TRUE(pipeline.copy->validate());
    const BoundaryMesh& boundary = *pipeline.copy->mesh;
    // Both stack entries must arrive as separate volumes, since the helper looks for source ids 0
    // and 1.
    ASSERT_EQ(boundary.volumes.size(), 2u);
    const std::string before = saveRecord(boundary);
    SimulationData data = meshOf(pipeline.copy->mesh, 2);
    // The stack runs along the extrusion axis; find it from the mesh.
    std::vector<double> z;
    for (const auto& p : boundary.positions)
        z.push_back(p.z);
    const double z0 = *std::min_element(z.begin(), z.end());
    // The footprint is 1 by 0.5, so the layers of 0.3 and 0.7 hold 0.15 and 0.35. The run's own
    // boundary copy is passed here, and the order-2 mesh shows that mid-edge nodes do not disturb
    // the boundary node numbers.
    expectFillsTwoBoxes(data, *data.getBoundaryMesh(), 0.5 * 0.3, 0.5 * 0.7, z0 + 0.3);
    EXPECT_EQ(saveRecord(boundary), before);
}

TEST(SimulationData3DTest, EmptyAndUnmeshedModels)
{
    // A boundary mesh without volumes still yields a mesh object, just an empty one, so callers
    // need no null check for this case.
    SimulationData none = meshOf(boost::make_shared<BoundaryMesh>());
    ASSERT_TRUE(none.getMesh());
    EXPECT_TRUE(none.getMesh()->positions.empty());
    // With no positions the box stays inverted, its minimum at DBL_MAX and its maximum at
    // -DBL_MAX. Code that uses the box has to allow for that state.
    EXPECT_EQ(none.getMin().x, DBL_MAX);
    EXPECT_EQ(none.getMax().z, -DBL_MAX);
    EXPECT_EQ(none.getTetID(V3(0, 0, 0), 1e-5), -1);
    // The vector starts with an entry to show that a search without a hit leaves the caller's list
    // as it is, neither clearing it nor adding -1.
    std::vector<int> ids{7};
    none.getTetsID(V3(0, 0, 0), 1e-5, ids);
    EXPECT_EQ(ids, std::vector<int>{7});
    // Zero tetrahedra need zero limits, so the empty list is valid and the refinement leaves the
    // mesh empty.
    none.refine({}, noAnalysis(), 6000);
    EXPECT_TRUE(none.getMesh()->volumes.empty());

    // None of these three material types is filled with tetrahedra, yet the run keeps the boundary
    // positions, and its box still reaches the top at 0.6.
    BoxStack boxes(1.0, 1.0, {0.0, 0.2, 0.4, 0.6},
                   {material(L"Adiabatic", 1.0, Material::Adiabatic),
                    material(L"Fixed", 1.0, Material::FixedTemperature),
                    material(L"Glass", 1.0, Material::Transparent)});
    SimulationData unmeshed = meshOf(boxes.mesh);
    EXPECT_TRUE(unmeshed.getMesh()->volumes.empty());
    EXPECT_EQ(unmeshed.getMesh()->positions, boxes.mesh->positions);
    EXPECT_EQ(unmeshed.getMax(), V3(1.0, 1.0, 0.6));
    EXPECT_EQ(unmeshed.getCavityHeatTransmission(), Material::HeatTransmissionDefault);
    EXPECT_EQ(SimulationData().getCavityHeatTransmission(), Material::HeatTransmissionDefault);
}

// A volume that cannot be meshed must be reported with its material name and its extent, the two
// details by which a user can find it in the model.
TEST(SimulationData3DTest, SelfIntersectingVolumeFailsWithItsMaterialAndBox)
{
    BoxStack boxes(1.0, 1.0, {0.0, 1.0}, {material(L"Brick", 0.8)});
    // A top corner pushed through the bottom face.
    boxes.mesh->positions[6] = V3(0.5, 0.5, -1.0);
    try
    {
        // The result is dropped because the constructor is expected to throw. Only MeshingError is
        // caught; another exception type would leave the test body and fail the test.
        meshOf(boxes.mesh);
        FAIL() << "meshing succeeded";
    }
    catch (const MeshingError& error)
    {
        const std::string text = error.what();
        EXPECT_NE(text.find("Error generating volume with material \"Brick\"."), std::string::npos) << text;
        // The minimum z of -1.0000 comes from the moved corner, which shows that the box is taken
        // from the volume's actual nodes. Coordinates are printed with four decimals.
        EXPECT_NE(text.find("Volume boundaries:\nMin: x = 0.0000m y = 0.0000m z = -1.0000m\n"
                            "Max: x = 1.0000m y = 1.0000m z = 1.0000m"),
                  std::string::npos)
            << text;
    }
}

// One volume of material "Brick" bounded by the surfaces of the unit box and
// of a second box from `lo` to `hi`.
boost::shared_ptr<BoundaryMesh> brickWithSecondBox(const V3& lo, const V3& hi)
{
    BoxStack first(1.0, 1.0, {0.0, 1.0}, {material(L"Brick", 0.8)});
    // The second box is built with its x and y starting at zero but with its final z levels. That
    // is why the loop below shifts x and y by lo and leaves z alone.
    const BoxStack second(hi.x - lo.x, hi.y - lo.y, {lo.z, hi.z}, {material(L"Brick", 0.8)});
    BoundaryMesh& mesh = *first.mesh;
    // Both offsets are the sizes before anything is appended. Read after the loops, they would
    // point past the second box's first node and triangle.
    const int nodeOffset = static_cast<int>(mesh.positions.size());
    const int triangleOffset = static_cast<int>(mesh.triangles.size());
    for (const V3& p : second.mesh->positions)
        mesh.positions.push_back(V3(p.x + lo.x, p.y + lo.y, p.z));
    // Takes a copy of the triangle, so renumbering its nodes leaves the second box unchanged. With
    // an offset of 8, for example, node 3 becomes node 11.
    for (auto triangle : second.mesh->triangles)
    {
        for (int& n : triangle.node_indices)
            n += nodeOffset;
        mesh.triangles.push_back(triangle);
    }
    // The second surface joins the index list of volume 0 and no new volume is added. The mesher
    // therefore sees one volume with two closed surfaces, whose nodes are not merged even where
    // they coincide.
    for (const int t : second.mesh->volumes[0].indices)
        mesh.volumes[0].indices.push_back(t + triangleOffset);
    // The shared pointer keeps the mesh alive after the local BoxStack is gone.
    return first.mesh;
}

// The second box overlaps the first in a cube of side 0.5, then touches its face x = 1 over a
// patch of 0.5 by 0.5, then stands 1.0 away. Touching fails just as crossing does; separate
// surfaces within one volume are accepted.
TEST(SimulationData3DTest, AVolumeWhoseSurfaceCrossesOrTouchesItselfFails)
{
    struct Case
    {
        const char* name;
        V3 lo;
        V3 hi;
        const char* box; // empty: meshed
    };
    // The expected box spans both surfaces. In the touching case x runs to 2.0 from the second
    // box, while y and z run to 1.0 from the first.
    const Case cases[] = {
        {"crossing", V3(0.5, 0.5, 0.5), V3(1.5, 1.5, 1.5),
         "Min: x = 0.0000m y = 0.0000m z = 0.0000m\nMax: x = 1.5000m y = 1.5000m z = 1.5000m"},
        {"touching only", V3(1.0, 0.25, 0.25), V3(2.0, 0.75, 0.75),
         "Min: x = 0.0000m y = 0.0000m z = 0.0000m\nMax: x = 2.0000m y = 1.0000m z = 1.0000m"},
        {"apart", V3(2.0, 0.0, 0.0), V3(3.0, 1.0, 1.0), ""},
    };
    for (const Case& c : cases)
    {
        const auto boundary = brickWithSecondBox(c.lo, c.hi);
        if (*c.box == '\0')
        {
            const SimulationData data = meshOf(boundary);
            // Two unit boxes give 2.0, so both separate parts were filled under the same source id
            // 0.
            EXPECT_NEAR(volumesBySource(*data.getMesh()).at(0), 2.0, 1e-10) << c.name;
            continue;
        }
        try
        {
            meshOf(boundary);
            // ADD_FAILURE records the failure without leaving the function, so the remaining cases
            // still run.
            ADD_FAILURE() << c.name << ": meshing succeeded";
        }
        catch (const MeshingError& error)
        {
            const std::string text = error.what();
            EXPECT_NE(text.find("Error generating volume with material \"Brick\"."), std::string::npos)
                << c.name << ": " << text;
            EXPECT_NE(text.find(std::string("Volume boundaries:\n") + c.box), std::string::npos)
                << c.name << ": " << text;
        }
    }
}

// Refining a copy must leave the source run untouched although the copy starts from the same mesh.
// The refined mesh must still fill both boxes and keep their interface.
TEST(SimulationData3DTest, RefinementMeetsTheLimitsOnACopy)
{
    BoxStack boxes = twoBoxes();
    const SimulationData source = meshOf(boxes.mesh);
    const std::string sourceBytes = saveRecord(*source.getMesh());
    const auto& coarse = *source.getMesh();
    // The largest coarse tetrahedron is kept for comparison, so that a refinement which changes
    // nothing cannot pass.
    double coarseMax = 0.0;
    for (const auto& v : coarse.volumes)
        coarseMax = std::max(coarseMax, signedTetVolume(coarse, v));

    SimulationData refined = source;
    // With 0.4 and 0.6 to fill, a limit of 0.002 needs at least 200 and 300 tetrahedra.
    const double limit = 0.002;
    refined.refine(std::vector<double>(coarse.volumes.size(), limit), noAnalysis(), 6 * 100000);
    const SimulationMesh& fine = *refined.getMesh();
    EXPECT_EQ(saveRecord(*source.getMesh()), sourceBytes);
    EXPECT_GT(fine.volumes.size(), coarse.volumes.size());
    double fineMax = 0.0;
    for (const auto& v : fine.volumes)
        fineMax = std::max(fineMax, signedTetVolume(fine, v));
    // The factor leaves room for rounding in the recomputed volume; a tetrahedron clearly above
    // the limit still fails.
    EXPECT_LE(fineMax, limit * (1 + 1e-9));
    EXPECT_LT(fineMax, coarseMax);
    EXPECT_EQ(countNonPositive(fine), 0);
    const auto sums = volumesBySource(fine);
    ASSERT_EQ(sums.size(), 2u);
    EXPECT_NEAR(sums.at(0), 0.4, 0.4e-10);
    EXPECT_NEAR(sums.at(1), 0.6, 0.6e-10);
    // The interface is kept between the two materials.
    const auto lower = facesInPlane(fine, 0, 0.5);
    const auto upper = facesInPlane(fine, 1, 0.5);
    EXPECT_FALSE(lower.empty());
    for (const auto& f : lower)
        EXPECT_EQ(upper.count(reversed(f)), 1u);
    // A small budget stops early.
    SimulationData capped = source;
    // A limit of 1e-6 on a total volume of 1.0 would take a million tetrahedra, so the budget is
    // what ends this run. 6 * 50 stands for 50 added points, and the check below allows one more.
    capped.refine(std::vector<double>(coarse.volumes.size(), 1e-6), noAnalysis(), 6 * 50);
    EXPECT_LE(capped.getMesh()->positions.size(), coarse.positions.size() + 50 + 1);
}

// Generation and refinement run parts of their work by chunks on the
// program's threads; the mesh, its numbering and its records (the archive,
// material objects shared as before) are those of one thread.
TEST(SimulationData3DTest, ThreadCountsGiveTheSameMesh)
{
    const BoxStack boxes(
        1.0, 0.8, {0.0, 0.3, 0.5, 1.25},
        {material(L"Concrete", 2.0), material(L"Insulation", 0.04), material(L"Brick", 0.8)});
    // Does the whole work anew on each call, generation first and then refinement of a copy, and
    // returns both records. Comparing records covers numbering and shared materials as well as
    // coordinates.
    const auto run = [&]
    {
        const SimulationData coarse = meshOf(boxes.mesh);
        SimulationData fine = coarse;
        // The total volume is 1.0, so a limit of 6e-5 forces more than 16,600 tetrahedra. The
        // check on the single-thread result asks for more than 20,000.
        fine.refine(std::vector<double>(coarse.getMesh()->volumes.size(), 6e-5), noAnalysis(), 6 * 1000000);
        return std::make_pair(saveRecord(coarse), saveRecord(fine));
    };
    std::pair<std::string, std::string> one;
    {
        // The inner block ends the life of this object before the loop below creates others with
        // different thread counts.
        const ci::test::PinnedThread pinned(1);
        ASSERT_TRUE(pinned.ok());
        one = run();
    }
    {
        SimulationData fine;
        // Loads the refined mesh from its record to count the tetrahedra, which spares a further
        // meshing run.
        loadRecord(one.second, fine);
        // Enough tetrahedra for the output to be converted by chunks.
        EXPECT_GT(fine.getMesh()->volumes.size(), 20000u) << fine.getMesh()->volumes.size();
    }
    for (const int threads : {3, 8})
    {
        const ci::test::PinnedThread pinned(threads);
        if (!pinned.ok())
            continue; // fewer CPUs than that here
        const auto many = run();
        // Comparing inside EXPECT_TRUE keeps a failure from printing two complete binary records.
        EXPECT_TRUE(many.first == one.first) << threads << " threads, generation";
        EXPECT_TRUE(many.second == one.second) << threads << " threads, refinement";
    }
}

TEST(SimulationData3DTest, RefinementSwitchesCapTheAddedPoints)
{
    // The number after S is the budget divided by 6 and rounded down: 5 gives 0, 6 gives 1, and
    // 605 gives 100 just as 600 does. A budget below 6 thus allows no added point.
    const std::vector<std::pair<int, const char*>> cases = {{0, "zq4.0QpraS0"},
                                                            {5, "zq4.0QpraS0"},
                                                            {6, "zq4.0QpraS1"},
                                                            {600, "zq4.0QpraS100"},
                                                            {605, "zq4.0QpraS100"}};
    for (const auto& c : cases)
        EXPECT_EQ(SimulationData::refineSwitches(c.first), c.second) << c.first;
}

// Mid-edge nodes of an order-2 mesh, checked against the mesh's own edges.
void expectSecondOrder(const SimulationMesh& mesh, std::size_t corners)
{
    // Maps an edge, stored with its smaller corner first, to its mid-edge node. Tetrahedra that
    // meet at an edge may run along it in opposite directions and must still find the same entry.
    std::map<std::pair<int, int>, int> midOfEdge;
    for (const auto& volume : mesh.volumes)
    {
        ASSERT_EQ(volume.data.second_order_nodes.size(), 6u);
        for (std::size_t e = 0; e < 6; ++e)
        {
            // The table names two local faces, and the first node of each face is the corner
            // meant. The check thus depends on the node order within faces: rotating a face's
            // nodes would select another corner.
            const auto& pair = SimulationData::m_secondOrderNodeTetPairs[e];
            const int a =
                mesh.triangles[static_cast<std::size_t>(volume.indices[static_cast<std::size_t>(pair[0])])]
                    .node_indices[0];
            const int b =
                mesh.triangles[static_cast<std::size_t>(volume.indices[static_cast<std::size_t>(pair[1])])]
                    .node_indices[0];
            const int mid = volume.data.second_order_nodes[e];
            // Mid-edge nodes follow all corner nodes, which is what lets them be cut off the end
            // of the position list later.
            ASSERT_GE(mid, static_cast<int>(corners));
            const auto known = midOfEdge.emplace(std::make_pair(std::min(a, b), std::max(a, b)), mid);
            EXPECT_EQ(known.first->second, mid) << "edge shared by tetrahedra has one node";
            const V3 expected =
                (mesh.positions[static_cast<std::size_t>(a)] + mesh.positions[static_cast<std::size_t>(b)]) *
                0.5;
            EXPECT_EQ(mesh.positions[static_cast<std::size_t>(mid)], expected);
        }
        for (std::size_t j = 0; j < 4; ++j)
        {
            const auto& face =
                mesh.triangles[static_cast<std::size_t>(volume.indices[j])].data.second_order_nodes;
            ASSERT_EQ(face.size(), 3u);
            // The table counts mid-edge nodes from 4, after the four corners, so subtracting 4
            // gives the place in the tetrahedron's list of six. Local node 4 is entry 0 and local
            // node 9 is entry 5.
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_EQ(face[i], volume.data.second_order_nodes[static_cast<std::size_t>(
                                       SimulationData::m_secondOrderNodeTetTriangle[j][i] - 4)]);
        }
    }
    // Exactly one position per distinct edge: a duplicated or unused mid-edge node would make the
    // list longer. A single tetrahedron would have 4 + 6 = 10 positions.
    EXPECT_EQ(mesh.positions.size(), corners + midOfEdge.size());
}

TEST(SimulationData3DTest, MidEdgeNodesAreSharedAndStable)
{
    // The adiabatic box on top is not meshed: its four top positions are used
    // by no tetrahedron and come last among the boundary nodes.
    BoxStack boxes(1.0, 0.8, {0.0, 0.5, 1.25, 1.5},
                   {material(L"Concrete", 2.0), material(L"Insulation", 0.04),
                    material(L"Adiabatic", 1.0, Material::Adiabatic)});
    SimulationData data = meshOf(boxes.mesh, 2);
    SimulationMesh& mesh = *data.getMesh();
    std::size_t corners = 0;
    for (const auto& t : mesh.triangles)
        for (const int n : t.node_indices)
            corners = std::max(corners, static_cast<std::size_t>(n) + 1);
    // The faces alone can give too low a count, because the unmeshed box's top positions belong to
    // no face. Mid-edge nodes start after these too.
    corners = std::max(corners, boxes.mesh->positions.size());
    expectSecondOrder(mesh, corners);
    const auto positions = mesh.positions;
    const auto triangles = saveRecord(mesh);

    // A second call adds nothing.
    data.makeMeshSecondOrder();
    EXPECT_EQ(mesh.positions.size(), positions.size());

    // With false the node records go while the mid-edge nodes stay.
    data.makeMeshMinimal(false);
    EXPECT_EQ(mesh.positions.size(), positions.size());
    EXPECT_TRUE(mesh.nodes.empty());

    // The call above emptied the node records; they are built again so that the next release
    // starts from a complete mesh.
    ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    data.makeMeshMinimal(true);
    // With true the mid-edge positions go as well. The list ends at the corners and still includes
    // the boundary positions that no tetrahedron uses.
    EXPECT_EQ(mesh.positions.size(), corners);
    // Compares the shortened list with the start of the saved one, so the corners must be
    // unchanged and in the same order.
    EXPECT_TRUE(std::equal(mesh.positions.begin(), mesh.positions.end(), positions.begin()));
    for (const auto& v : mesh.volumes)
        EXPECT_TRUE(v.data.second_order_nodes.empty());
    for (const auto& t : mesh.triangles)
        EXPECT_TRUE(t.data.second_order_nodes.empty());

    // A rebuild numbers them as before.
    ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    // Needs the topology from the line above, since edges are found through the node records. With
    // the same topology, the same positions come back in the same order.
    data.makeMeshSecondOrder();
    EXPECT_EQ(mesh.positions, positions);
    data.makeMeshMinimal(false);
    ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    // The mid-edge nodes survived makeMeshMinimal(false), so this call must recognise them even
    // with freshly built topology and must not append a second set.
    data.makeMeshSecondOrder();
    EXPECT_EQ(mesh.positions.size(), positions.size());

    // Order 1 gets none.
    SimulationData linear = meshOf(boxes.mesh, 1);
    const std::string linearBytes = saveRecord(*linear.getMesh());
    // On a linear run the call does nothing, which the comparison of the records confirms for all
    // archived members.
    linear.makeMeshSecondOrder();
    EXPECT_EQ(saveRecord(*linear.getMesh()), linearBytes);
    for (const auto& v : linear.getMesh()->volumes)
        EXPECT_TRUE(v.data.second_order_nodes.empty());
}

// The simulation mesh's faces keep no edge lists, after meshing, refinement
// and every rebuild of the topology; the node records still number the edges
// (the mid-edge nodes are found through them) and equal a full build's. The
// node records alone can be released without a change to the faces, the
// tetrahedra or the positions, and a rebuild after the whole release gives
// the records and the mid-edge numbering back as they were.
TEST(SimulationData3DTest, FacesKeepNoEdgeListsAndTheNodeRecordsGoAlone)
{
    BoxStack boxes = twoBoxes();
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(testing::Message() << "order " << order);
        SimulationData data = meshOf(boxes.mesh, order);
        data.refine(std::vector<double>(data.getMesh()->volumes.size(), 0.002), noAnalysis(), 6 * 100000);
        SimulationMesh& mesh = *data.getMesh();
        // Tests capacity rather than size, so a list that was emptied but still holds its memory
        // counts as a failure. The volume lists have to be present at the same time.
        const auto facesWithoutEdgeLists = [&]
        {
            return std::all_of(mesh.triangles.begin(), mesh.triangles.end(),
                               [](const auto& t)
                               { return t.edge_indices.capacity() == 0 && !t.volume_indices.empty(); });
        };
        // Records the mesh from a copy stripped of nodes and edges. Any difference between two
        // such records therefore lies in the positions, faces or tetrahedra. The mesh is captured
        // by reference, so each call sees its current state.
        const auto withoutNodeRecords = [&]
        {
            SimulationMesh copy = mesh;
            copy.nodes.clear();
            copy.edges.clear();
            return saveRecord(copy);
        };
        EXPECT_TRUE(facesWithoutEdgeLists());
        ASSERT_FALSE(mesh.nodes.empty());
        EXPECT_TRUE(mesh.edges.empty());
        // A full build on a copy serves as the reference and leaves the mesh under test as it is.
        // It is made before the release, so it can be used again after the rebuild.
        SimulationMesh full = mesh;
        ci::geometry::initMeshTopology(full.volumes, full.triangles, full.edges, full.nodes);
        ASSERT_EQ(full.nodes.size(), mesh.nodes.size());
        for (std::size_t n = 0; n < mesh.nodes.size(); ++n)
        {
            // The edge numbers must match the full build even though mesh.edges itself is empty.
            ASSERT_EQ(mesh.nodes[n].edge_indices, full.nodes[n].edge_indices) << n;
            ASSERT_EQ(mesh.nodes[n].triangle_indices, full.nodes[n].triangle_indices) << n;
            ASSERT_EQ(mesh.nodes[n].volume_indices, full.nodes[n].volume_indices) << n;
        }
        for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
            ASSERT_EQ(mesh.triangles[t].volume_indices, full.triangles[t].volume_indices) << t;

        const std::string records = withoutNodeRecords();
        const auto positions = mesh.positions;
        // Releases the memory of the node records, not just their contents, as the zero capacities
        // below require.
        data.releaseNodeRecords();
        EXPECT_EQ(mesh.nodes.capacity(), 0u);
        EXPECT_EQ(mesh.edges.capacity(), 0u);
        EXPECT_EQ(withoutNodeRecords(), records);

        data.makeMeshMinimal(true);
        // Restores what makeMeshMinimal(true) removed. For order 2 that includes the mid-edge
        // nodes, or the comparison of positions below would fail.
        data.rebuildMeshTopology();
        EXPECT_TRUE(facesWithoutEdgeLists());
        EXPECT_EQ(mesh.positions, positions);
        EXPECT_EQ(withoutNodeRecords(), records);
        ASSERT_EQ(mesh.nodes.size(), full.nodes.size());
        for (std::size_t n = 0; n < mesh.nodes.size(); ++n)
            ASSERT_EQ(mesh.nodes[n].volume_indices, full.nodes[n].volume_indices) << n;
    }
}

TEST(SimulationData3DTest, ArchiveKeepsTheMeshOrderAndBox)
{
    BoxStack boxes = twoBoxes();
    const SimulationData data = meshOf(boxes.mesh, 2);
    const std::string bytes = saveRecord(data);
    SimulationData loaded;
    loadRecord(bytes, loaded);
    // Saving the loaded run again must give the same bytes, which covers stored members that have
    // no getter in this test.
    EXPECT_EQ(saveRecord(loaded), bytes);
    EXPECT_EQ(loaded.getMesh()->positions, data.getMesh()->positions);
    EXPECT_EQ(loaded.getOrder(), 2);
    EXPECT_EQ(loaded.getMin(), data.getMin());
    EXPECT_EQ(loaded.getMax(), data.getMax());
    EXPECT_EQ(loaded.getCavityHeatTransmission(), Material::HeatTransmissionDefault);
    // The boundary mesh is not part of the archive, so a loaded run has none.
    EXPECT_FALSE(loaded.getBoundaryMesh());
    EXPECT_EQ(loaded.getTetID(V3(0.5, 0.4, 0.2), 1e-5), data.getTetID(V3(0.5, 0.4, 0.2), 1e-5));
    // The mid-edge nodes of a loaded mesh are renumbered as they were.
    SimulationMesh& mesh = *loaded.getMesh();
    const auto positions = mesh.positions;
    loaded.makeMeshMinimal(true);
    ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    loaded.makeMeshSecondOrder();
    EXPECT_EQ(mesh.positions, positions);

    // Version 1 stored neither the order nor the box: the newer members are
    // not read.
    SimulationData old;
    // The bytes keep their newer content and only the version changes. The order and the box must
    // then stay at their defaults, 0 and the inverted box, while the mesh is still read.
    loadRecord(withTopVersion(bytes, 1, 3), old);
    EXPECT_EQ(old.getOrder(), 0);
    EXPECT_EQ(old.getMin().x, DBL_MAX);
    EXPECT_EQ(old.getMax().x, -DBL_MAX);
    ASSERT_TRUE(old.getMesh());
    EXPECT_EQ(old.getMesh()->volumes.size(), data.getMesh()->volumes.size());

    // The target holds a complete run, so that the last check can show that neither failed load
    // changed it.
    SimulationData target = meshOf(boxes.mesh);
    const std::string before = saveRecord(target);
    EXPECT_EQ(loadError(withTopVersion(bytes, 4, 3), target), "Obsolete software");
    // An order other than 0, 1 or 2.
    std::string forged = bytes;
    // The record ends with the order in 4 bytes followed by the box as six doubles of 8 bytes, so
    // the order starts 52 bytes before the end. A member added at the end of the archive would
    // move it.
    const std::size_t order = bytes.size() - 6 * 8 - 4;
    std::int32_t stored = 0;
    std::memcpy(&stored, forged.data() + order, 4);
    // Confirms that the offset really hits the order written above before the bytes are changed.
    // Otherwise the load could fail for some other reason.
    ASSERT_EQ(stored, 2);
    stored = 3;
    std::memcpy(&forged[order], &stored, 4);
    EXPECT_EQ(loadError(forged, target), "Unsupported file format");
    EXPECT_EQ(saveRecord(target), before);
}

// Writes one boundary volume as a TetGen ".poly" file.
void writePoly(const BoundaryMesh& mesh, std::size_t volume, const std::string& path)
{
    std::ofstream out(path);
    // Seventeen significant digits let a double be read back exactly, so the program works on the
    // same coordinates as the library.
    out.precision(17);
    // The header gives the node count, three dimensions, no attributes and one marker per node.
    // All mesh positions are written, even those this volume does not use, so the face indices
    // need no renumbering.
    out << mesh.positions.size() << " 3 0 1\n";
    for (std::size_t n = 0; n < mesh.positions.size(); ++n)
        out << n << ' ' << mesh.positions[n].x << ' ' << mesh.positions[n].y << ' ' << mesh.positions[n].z
            << ' ' << n + 10 << '\n';
    const auto& faces = mesh.volumes[volume].indices;
    out << faces.size() << " 1\n";
    for (const int t : faces)
    {
        const auto& tri = mesh.triangles[static_cast<std::size_t>(t)];
        // One polygon, no holes and a marker, then a triangle of three nodes. The shift of 10
        // turns a boundary id of -1 into 9.
        out << "1 0 " << tri.data.boundary_id + 10 << "\n3 " << tri.node_indices[0] << ' '
            << tri.node_indices[1] << ' ' << tri.node_indices[2] << '\n';
    }
    // The two zeros close the file with an empty hole list and an empty region list.
    out << "0\n0\n";
}

// Tetrahedron count and total volume of a TetGen output.
std::pair<std::size_t, double> readTetgenOutput(const std::string& stem)
{
    std::ifstream nodes(stem + ".node");
    // Starting from zero matters when a file cannot be opened: the counts stay zero and the result
    // is an empty mesh, which the caller's check for more than zero tetrahedra rejects.
    std::size_t count = 0;
    int dim = 0, attributes = 0, markers = 0;
    nodes >> count >> dim >> attributes >> markers;
    std::vector<V3> points(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        int index = 0;
        nodes >> index >> points[i].x >> points[i].y >> points[i].z;
        double skip = 0;
        // Attributes and markers trail the coordinates on each node line and must be consumed, or
        // the next index would be read from them.
        for (int k = 0; k < attributes + markers; ++k)
            nodes >> skip;
    }
    std::ifstream elements(stem + ".ele");
    std::size_t tets = 0;
    int corners = 0, regions = 0;
    elements >> tets >> corners >> regions;
    double volume = 0.0;
    for (std::size_t t = 0; t < tets; ++t)
    {
        int index = 0;
        std::array<int, 4> c{};
        elements >> index >> c[0] >> c[1] >> c[2] >> c[3];
        const V3 p0 = points[static_cast<std::size_t>(c[0])];
        // A sixth of the triple product of the edges from c[0]. Corners at the origin and at unit
        // distance along x, y and z give 1/6. The sign follows the corner order.
        volume += (points[static_cast<std::size_t>(c[1])] - p0)
                      .cross(points[static_cast<std::size_t>(c[2])] - p0)
                      .dot(points[static_cast<std::size_t>(c[3])] - p0) /
                  6.0;
    }
    return {tets, volume};
}

// Two areas side by side, extruded by 0.4, give volumes of 0.2 and 0.1. Each is meshed separately
// by the command-line program and compared with the tetrahedra of the same source volume in the
// run.
TEST(SimulationData3DTest, TheTetgenProgramAgreesOnEachVolume)
{
    auto lower = newGraph();
    addArea(*lower, rectangle(0, 0, 1, 0.5), L"A");
    addArea(*lower, rectangle(1, 0, 1.5, 0.5), L"B");
    BoundaryMeshPipeline pipeline({lower});
    pipeline.setStack({StackEntry(0, 0.4)});
    ASSERT_TRUE(pipeline.copy->validate());
    SimulationData data = meshOf(pipeline.copy->mesh);
    // Uses the run's own boundary copy, the surfaces its tetrahedra were made from, so both sides
    // start from the same input.
    const BoundaryMesh& boundary = *data.getBoundaryMesh();
    const std::string dir = ::testing::TempDir();
    for (std::size_t v = 0; v < boundary.volumes.size(); ++v)
    {
        const std::string stem = dir + "/i_volume" + std::to_string(v);
        writePoly(boundary, v, stem + ".poly");
        const std::string command =
            std::string(VELTRIN_TETGEN) + " -zQpnnY " + stem + ".poly > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // TetGen adds .1 to the stem of its input for the files it writes, so the input file is
        // not overwritten.
        const auto expected = readTetgenOutput(stem + ".1");
        std::size_t tets = 0;
        double volume = 0.0;
        for (const auto& t : data.getMesh()->volumes)
            if (t.data.original_volume_id == static_cast<int>(v))
            {
                ++tets;
                volume += signedTetVolume(*data.getMesh(), t);
            }
        EXPECT_GT(expected.first, 0u) << v;
        // Equal counts ask for more than an equal total volume, which any complete filling of the
        // same surface would have.
        EXPECT_EQ(tets, expected.first) << v;
        EXPECT_NEAR(volume, expected.second, 1e-12) << v;
    }
}

} // namespace
