// Carrying boundary ids onto each new boundary mesh: by index, by sample
// points and by vote, over boxes whose faces carry one id per outward
// direction, and the helpers on hand-made meshes.

#include "Archive3DTestSupport.h"
#include "BoundaryMeshTestSupport.h"
#include "MeshInst.h"
#include "Vec3KDTreeInst.h"

#include "any_serialization/AnySerializer.h"
#include "geometry/graph_extrusion/MeshSerialization.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopy.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "serialization/shared_ptr.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace ci::test3d;
using ci::geometry::isTriangleBoundary;
using Material = ci::heat_conduction_2d::Material;

// The validator is archived through a base class pointer and its meshes carry type-erased values,
// so the serializers have to be registered before a test saves or loads. This happens once for the
// whole suite.
class BoundaryCopyGraphExtrusionValidatorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // One registration per archive type: saveRecord writes with binary_oarchive, and
        // loadRecord reads with CheckedBinaryIArchive unless told otherwise.
        ci::AnySerializer<boost::archive::binary_oarchive>::init();
        ci::AnySerializer<boost::archive::binary_iarchive>::init();
        ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
    }
};

bool takesConditions(const BoundaryMesh& mesh, std::size_t t)
{
    // `t` must be the triangle's own index in the mesh, and the edges must still be there: without
    // them a face listed twice is not recognised as an inner one.
    return isTriangleBoundary(mesh.triangles[t], static_cast<int>(t), mesh.edges, mesh.volumes);
}

// 0 to 5 for outward normals +x, -x, +y, -y, +z, -z of an axis-aligned box.
int directionID(const BoundaryMesh& mesh, const BoundaryMesh::triangle_t& triangle)
{
    const auto& p = mesh.positions;
    const auto& n = triangle.node_indices;
    // The cross product is not normalised, since only its largest component and that component's
    // sign are used. It points outwards only if the corners are listed that way round.
    const Vec3 normal = (p[static_cast<std::size_t>(n[1])] - p[static_cast<std::size_t>(n[0])])
                            .cross(p[static_cast<std::size_t>(n[2])] - p[static_cast<std::size_t>(n[0])]);
    const double ax = std::abs(normal.x);
    const double ay = std::abs(normal.y);
    const double az = std::abs(normal.z);
    // Ties go to x before y and y before z. A normal of (0, 0, -0.5) fails this test and the next
    // and gives 5; a zero-area triangle would end here with 1.
    if (ax >= ay && ax >= az)
        return normal.x > 0 ? 0 : 1;
    if (ay >= az)
        return normal.y > 0 ? 2 : 3;
    return normal.z > 0 ? 4 : 5;
}

// What a user does in the boundary editor: every face that takes conditions
// gets the id of its direction (or only the directions `only` lists).
void assignByDirection(BoundaryMesh& mesh, const std::vector<int>& only = {})
{
    // Faces that are skipped keep the id they had, so on a freshly validated mesh they stay at -1.
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
    {
        const int id = directionID(mesh, mesh.triangles[t]);
        if (takesConditions(mesh, t) && (only.empty() || std::count(only.begin(), only.end(), id) != 0))
            mesh.triangles[t].data.boundary_id = id;
    }
}

// Every face that takes conditions has `expected(direction)`. Faces that take
// none are not looked at: the carry-over by sample points does not test the
// new face, so an inner face with a sample point in the plane of an old outer
// face (a new interface where the old top was) takes that face's id.
void expectIDs(const BoundaryMesh& mesh, const std::function<int(int)>& expected)
{
    // An empty edge list would make takesConditions skip its duplicate test and let inner faces
    // through, so the check comes before the loop.
    ASSERT_FALSE(mesh.edges.empty()) << "the copy keeps its topology";
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
    {
        if (takesConditions(mesh, t))
        {
            // The expected id follows from the direction of the new face itself, so no pairing of
            // old and new triangles is needed, even when their numbers differ.
            EXPECT_EQ(mesh.triangles[t].data.boundary_id, expected(directionID(mesh, mesh.triangles[t])))
                << "triangle " << t;
        }
    }
}

TEST_F(BoundaryCopyGraphExtrusionValidatorTest, TheFirstValidationLeavesEveryFaceUnassigned)
{
    BoundaryMeshPipeline pipeline({twoAreaSection()});
    pipeline.setStack({{0, 0.3}});
    ASSERT_TRUE(pipeline.copy->validate());
    const BoundaryMesh& mesh = *pipeline.copy->mesh;
    ASSERT_FALSE(mesh.triangles.empty());
    // On a first run there are no earlier ids to carry over, so the copy has to match the
    // extrusion triangle for triangle with every id at -1.
    EXPECT_EQ(mesh.triangles.size(), pipeline.extrusion->mesh->triangles.size());
    expectIDs(mesh, [](int) { return -1; });
    EXPECT_TRUE(pipeline.copy->hasUnassignedBoundaries());
    EXPECT_TRUE(pipeline.extrusion->mesh->edges.empty()) << "the extrusion's topology is released";
    EXPECT_TRUE(pipeline.extrusion->mesh->triangles.front().volume_indices.empty());
}

TEST_F(BoundaryCopyGraphExtrusionValidatorTest, RegeneratedStacksKeepTheAssignedFaces)
{
    // Each case leads to a different way of matching. From 0.3 to 0.306 the wall areas grow by a
    // factor of 1.02, inside the 5 % limit; from 0.3 to 0.45 they grow by 1.5, outside it. A
    // changed subdivision alters the number of wall triangles, so old and new indices no longer
    // pair up.
    const struct
    {
        const char* name;
        std::vector<StackEntry> before;
        std::vector<StackEntry> after;
    } cases[] = {
        // Same triangles, areas within 5 %: by index.
        {"depth changed by 2 %", {{0, 0.3}}, {{0, 0.306}}},
        // Walls 50 % larger: by sample points and by vote.
        {"depth changed by 50 %", {{0, 0.3}}, {{0, 0.45}}},
        {"subdivision from 1 to 2", {{0, 0.3}}, {{0, 0.3, 2}}},
        {"subdivision from 3 to 1", {{0, 0.3, 3}}, {{0, 0.3}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new pipeline per case keeps ids from an earlier case out of the next one.
        BoundaryMeshPipeline pipeline({twoAreaSection()});
        pipeline.setStack(c.before);
        ASSERT_TRUE(pipeline.copy->validate());
        assignByDirection(*pipeline.copy->mesh);
        // Shows that the assignment was complete, so a face left without id after the second
        // validation was lost in the carry-over.
        EXPECT_FALSE(pipeline.copy->hasUnassignedBoundaries());

        pipeline.setStack(c.after);
        ASSERT_TRUE(pipeline.copy->validate());
        expectIDs(*pipeline.copy->mesh, [](int direction) { return direction; });
        EXPECT_FALSE(pipeline.copy->hasUnassignedBoundaries());
    }
}

TEST_F(BoundaryCopyGraphExtrusionValidatorTest, UnassignedFacesPassNothingOn)
{
    BoundaryMeshPipeline pipeline({rectangleSection()});
    pipeline.setStack({{0, 0.3}});
    ASSERT_TRUE(pipeline.copy->validate());
    // Only -z (5) and +x (0) get ids; the other four directions stay at -1.
    assignByDirection(*pipeline.copy->mesh, {5, 0});
    // Depth and subdivision both change, so the ids have to travel by position. Unassigned walls
    // border on assigned ones here and must not pick up their ids.
    pipeline.setStack({{0, 0.5, 2}});
    ASSERT_TRUE(pipeline.copy->validate());
    expectIDs(*pipeline.copy->mesh,
              [](int direction) { return direction == 5 || direction == 0 ? direction : -1; });
    EXPECT_TRUE(pipeline.copy->hasUnassignedBoundaries());
}

TEST_F(BoundaryCopyGraphExtrusionValidatorTest, InnerFacesAndFacesOfAdiabaticVolumesGetNoID)
{
    auto graph = twoAreaSection();
    // The type is changed before the pipeline receives the graph, so the volumes made from area B
    // are adiabatic from the first validation on.
    for (auto* cycle : graph->getCycles())
        if (cycle->m_strName == L"B")
            cycle->m_type = Material::Adiabatic;
    BoundaryMeshPipeline pipeline({graph});
    pipeline.setStack({{0, 0.3}});
    ASSERT_TRUE(pipeline.copy->validate());
    BoundaryMesh& mesh = *pipeline.copy->mesh;
    // Forced ids on every face, those an editor refuses included.
    for (auto& triangle : mesh.triangles)
        triangle.data.boundary_id = 7;

    // No sample point of a new inner face lies in the plane of an old face
    // (0.42 puts none at z = 0 or 0.3), so only the vote could reach them.
    pipeline.setStack({{0, 0.42}});
    // For example, a wall triangle with corners at z = 0, 0 and 0.42 has its centroid at 0.14 and
    // its other sample points at 0.014 and 0.392, none of them in an old top or bottom plane.
    ASSERT_TRUE(pipeline.copy->validate());
    const BoundaryMesh& after = *pipeline.copy->mesh;
    int inner = 0;
    for (std::size_t t = 0; t < after.triangles.size(); ++t)
    {
        const auto& triangle = after.triangles[t];
        // One adiabatic neighbour is enough to mark the face. Outer faces of adiabatic volumes are
        // left out of both checks below.
        bool adiabatic = false;
        for (const int v : triangle.volume_indices)
            adiabatic =
                adiabatic || after.volumes[static_cast<std::size_t>(v)].data.m_type == Material::Adiabatic;
        // Two adjoining volumes mean an inner face. This works only while the copy keeps its
        // topology, since volume_indices is part of it.
        if (triangle.volume_indices.size() == 2)
        {
            ++inner;
            EXPECT_EQ(triangle.data.boundary_id, -1) << "inner face " << t;
        }
        else if (!adiabatic)
        {
            EXPECT_EQ(triangle.data.boundary_id, 7) << "outer face " << t;
        }
    }
    // Each of the two volumes lists its own pair of triangles for the wall, 2 x 2 = 4. The count
    // also shows that the check for inner faces in the loop really ran.
    EXPECT_EQ(inner, 4) << "the wall between the two areas, two triangles per side";
    EXPECT_FALSE(pipeline.copy->hasUnassignedBoundaries()) << "faces that take no conditions are not counted";
}

TEST_F(BoundaryCopyGraphExtrusionValidatorTest, RepeatedValidationsGiveTheSameIDsAndNotifyOnce)
{
    BoundaryMeshPipeline pipeline({islandSection()});
    pipeline.setStack({{0, 0.2, 2}});
    int notified = 0;
    // The lambda refers to the local counter, so it must not be called after the test has ended;
    // the pipeline is local to the test too.
    pipeline.copy->setValidationNotifier([&notified] { ++notified; });
    ASSERT_TRUE(pipeline.copy->validate());
    EXPECT_EQ(notified, 1);
    assignByDirection(*pipeline.copy->mesh);
    // Remembered to show at the end that validation refills the same mesh object and does not
    // replace it, so pointers to it stay good.
    const auto* meshObject = pipeline.copy->mesh.get();

    for (int round = 0; round < 2; ++round)
    {
        // The extrusion step is still valid: its mesh is the one whose
        // topology the last copy released.
        pipeline.copy->invalidate();
        ASSERT_TRUE(pipeline.copy->validate());
        // The first validation made the count 1, so round 0 gives 2 and round 1 gives 3.
        EXPECT_EQ(notified, 2 + round);
        expectIDs(*pipeline.copy->mesh, [](int direction) { return direction; });
        EXPECT_FALSE(pipeline.copy->hasUnassignedBoundaries()) << "inner faces stay out of the count";
    }
    // No invalidate() comes before this call, so it returns true without running again and the
    // count stays at 3.
    EXPECT_TRUE(pipeline.copy->validate());
    EXPECT_EQ(notified, 3) << "a valid node does nothing";
    EXPECT_EQ(pipeline.copy->mesh.get(), meshObject);
    pipeline.copy->clear();
    EXPECT_FALSE(pipeline.copy->mesh->triangles.empty()) << "clear keeps the mesh";
}

TEST_F(BoundaryCopyGraphExtrusionValidatorTest, AFailingInputChangesNothing)
{
    BoundaryMeshPipeline pipeline({chordSection()});
    pipeline.setStack({{0, 0.3}, {0, 0.3}});
    // The node has never been valid, so its mesh starts empty. Finding it still empty shows that a
    // failed input leaves no partial copy behind.
    EXPECT_FALSE(pipeline.copy->validate());
    EXPECT_TRUE(pipeline.copy->mesh->triangles.empty());
    EXPECT_FALSE(pipeline.copy->isValid());
}

TEST_F(BoundaryCopyGraphExtrusionValidatorTest, ArchiveRoundTripsWithItsIDs)
{
    BoundaryMeshPipeline pipeline({rectangleSection()});
    pipeline.setStack({{0, 0.3}});
    ASSERT_TRUE(pipeline.copy->validate());
    assignByDirection(*pipeline.copy->mesh);
    // Saving through the base class pointer makes the archive record the concrete type, and the
    // dynamic_cast below checks that the type comes back.
    const boost::shared_ptr<ci::AlgorithmValidator> node = pipeline.copy;
    boost::shared_ptr<ci::AlgorithmValidator> loaded;
    loadRecord(saveRecord(node), loaded);
    const auto* back = dynamic_cast<const ci::geometry::BoundaryCopyGraphExtrusionValidator*>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getName(), "boundary_copy_graph_extrusion");
    // Comparing the saved bytes covers everything a mesh archives, ids included. EXPECT_TRUE
    // around the comparison keeps binary data out of a failure message.
    EXPECT_TRUE(saveRecord(*back->mesh) == saveRecord(*pipeline.copy->mesh));
    EXPECT_EQ(back->getRequiredSteps(), 1);

    ci::geometry::BoundaryCopyGraphExtrusionValidator target("target");
    // The node is saved as an object here, not through a pointer, because withTopVersion looks for
    // the version at the place it has for a top-level object. Version 2 replaces the saved 1.
    EXPECT_EQ(loadError(withTopVersion(saveRecord(*pipeline.copy), 2), target), "Obsolete software");
    // The load has to fail before it writes any member, so the target keeps its own name.
    EXPECT_EQ(target.getName(), "target");
}

// Hand-made meshes for the helpers: one triangle in z = 0, ids on sample
// points of an octree.
struct PointsOnATriangle
{
    boost::shared_ptr<BoundaryMesh> mesh = boost::make_shared<BoundaryMesh>();
    // The pool owns the records and the octree is given pointers to them. Members are destroyed in
    // reverse order, so declaring the pool first keeps the records alive until the octree is gone.
    ci::geometry::SamplePool pool{32};
    ci::geometry::SampleOctree octree{8, 16, 0, Vec3(2, 2, 2)};

    explicit PointsOnATriangle(const std::vector<Vec3>& corners)
    {
        mesh->positions = corners;
        mesh->triangles.resize(1);
        mesh->triangles[0].node_indices = {0, 1, 2};
        mesh->volumes.resize(1);
        mesh->volumes[0].indices = {0};
        // Runs after triangle and volume are complete, because the topology is derived from their
        // indices.
        ci::geometry::initMeshTopology(mesh->volumes, mesh->triangles, mesh->edges, mesh->nodes);
    }

    // The payload takes the place of a boundary id: it is the value the vote counts.
    void addPoint(const Vec3& p, int payload)
    {
        auto* record = pool.construct();
        record->position = p;
        record->value = payload;
        octree.addElement(record);
    }

    int vote() const
    {
        return ci::geometry::findTriangleIntData<ci::geometry::SampleOctree, ci::geometry::SamplePoint,
                                                 BoundaryMesh>(mesh->triangles[0], 0, mesh, octree);
    }
};

TEST_F(BoundaryCopyGraphExtrusionValidatorTest, TheVoteCountsPointsOnTheTriangleAndTiesGoToTheSmallerID)
{
    const std::vector<Vec3> corners{Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)};
    // In the tie, 7 and 3 have two points each and 3 wins; without the second point of 3, 7 wins
    // by 2 to 1. The plane tolerance is 1e-4 x 1.41421 = 1.41421e-4, which lies between the
    // heights 1.4e-4 and 1.5e-4.
    const struct
    {
        const char* name;
        std::vector<std::pair<Vec3, int>> points;
        int expected;
    } cases[] = {
        {"no points", {}, -1},
        {"tie",
         {{Vec3(0.1, 0.1, 0), 7}, {Vec3(0.2, 0.1, 0), 7}, {Vec3(0.1, 0.2, 0), 3}, {Vec3(0.3, 0.1, 0), 3}},
         3},
        {"majority", {{Vec3(0.1, 0.1, 0), 7}, {Vec3(0.2, 0.1, 0), 7}, {Vec3(0.1, 0.2, 0), 3}}, 7},
        // The tolerance is 1e-4 x the box diagonal (sqrt 2).
        {"within the plane tolerance", {{Vec3(0.1, 0.1, 1.4e-4), 4}}, 4},
        {"off the plane", {{Vec3(0.1, 0.1, 1.5e-4), 4}}, -1},
        // The box decides in the plane: a point beyond the hypotenuse counts.
        {"in the box beyond the hypotenuse", {{Vec3(0.9, 0.9, 0), 2}}, 2},
        {"outside the grown box", {{Vec3(1.001, 0.5, 0), 2}}, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new fixture per case, since points added to the octree would otherwise count in the
        // cases that follow.
        PointsOnATriangle fixture(corners);
        for (const auto& point : c.points)
            fixture.addPoint(point.first, point.second);
        EXPECT_EQ(fixture.vote(), c.expected);
    }

    SCOPED_TRACE("zero-area triangle: no plane, every point of the box counts");
    // The corners lie on one line, so their cross product is zero and gives no plane to measure
    // from. The point below is well off that line but inside the box from 0 to 2.
    PointsOnATriangle degenerate({Vec3(0, 0, 0), Vec3(1, 1, 1), Vec3(2, 2, 2)});
    degenerate.addPoint(Vec3(1.5, 0.2, 1.9), 6);
    EXPECT_EQ(degenerate.vote(), 6);
}

TEST_F(BoundaryCopyGraphExtrusionValidatorTest, SamplePointsAreTheCentroidAndThePointsTowardsEachCorner)
{
    PointsOnATriangle fixture({Vec3(0, 0, 0), Vec3(3, 0, 0), Vec3(0, 3, 0)});
    fixture.mesh->triangles[0].data.boundary_id = 5;
    ci::geometry::SamplePool pool(32);
    ci::geometry::SampleOctree octree(8, 16, 0, Vec3(4, 4, 4));
    // The last argument chooses what the points carry: true stores the boundary id, here 5, and
    // false the index passed in, here 9. The two differ, so the value check in the loop tells them
    // apart.
    ci::geometry::addTriangleToOctree<ci::geometry::SampleOctree, ci::geometry::SamplePoint, BoundaryMesh>(
        fixture.mesh->triangles[0], 9, fixture.mesh, pool, octree, true);
    std::list<ci::geometry::SamplePoint*> found;
    octree.findElements(octree.getRoot(), Vec3(-1, -1, -1), Vec3(4, 4, 4), found);
    std::vector<std::pair<double, double>> xy;
    for (const auto* point : found)
    {
        EXPECT_EQ(point->value, 5);
        xy.emplace_back(point->position.x, point->position.y);
    }
    // Sorting makes the comparison independent of the order in which the octree returns its
    // points.
    std::sort(xy.begin(), xy.end());
    // c = (1, 1); 0.9 p + 0.1 c.
    const std::vector<std::pair<double, double>> expected{{0.1, 0.1}, {0.1, 2.8}, {1, 1}, {2.8, 0.1}};
    ASSERT_EQ(xy.size(), expected.size());
    for (std::size_t i = 0; i < xy.size(); ++i)
    {
        // Neighbouring doubles near 2.8 are about 4.4e-16 apart, so 1e-15 leaves room for two
        // rounding steps.
        EXPECT_NEAR(xy[i].first, expected[i].first, 1e-15);
        EXPECT_NEAR(xy[i].second, expected[i].second, 1e-15);
    }

    // The same octree is used on, so the four points from before stay in it: 4 + 0 for the
    // unassigned triangle, then 4 + 4 = 8 when indices are stored.
    fixture.mesh->triangles[0].data.boundary_id = -1;
    ci::geometry::addTriangleToOctree<ci::geometry::SampleOctree, ci::geometry::SamplePoint, BoundaryMesh>(
        fixture.mesh->triangles[0], 9, fixture.mesh, pool, octree, true);
    EXPECT_EQ(octree.size(), 4u) << "an unassigned triangle adds nothing with ids";
    ci::geometry::addTriangleToOctree<ci::geometry::SampleOctree, ci::geometry::SamplePoint, BoundaryMesh>(
        fixture.mesh->triangles[0], 9, fixture.mesh, pool, octree, false);
    EXPECT_EQ(octree.size(), 8u) << "with indices every triangle adds four";
}

TEST_F(BoundaryCopyGraphExtrusionValidatorTest, TheBoundaryTriangleTestRefusesInnerFacesAndSomeMaterials)
{
    // With a single triangle and a single volume no face is an inner one, so the material type
    // alone decides the answer.
    const struct
    {
        Material::Type type;
        bool takes;
    } materials[] = {
        {Material::Standard, true},     {Material::Adiabatic, false}, {Material::FixedTemperature, false},
        {Material::Transparent, false}, {Material::Cavity, true},     {Material::Gas, true}};
    for (const auto& m : materials)
    {
        PointsOnATriangle fixture({Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)});
        fixture.mesh->volumes[0].data.m_type = m.type;
        EXPECT_EQ(
            isTriangleBoundary(fixture.mesh->triangles[0], 0, fixture.mesh->edges, fixture.mesh->volumes),
            m.takes)
            << "type " << m.type;
    }

    // The same face listed twice, once per volume.
    PointsOnATriangle twice({Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)});
    BoundaryMesh& mesh = *twice.mesh;
    mesh.triangles.resize(2);
    // The corners are reversed because the second volume sees the face from the other side. The
    // duplicate has to be recognised despite the different order.
    mesh.triangles[1].node_indices = {2, 1, 0};
    mesh.volumes.resize(2);
    mesh.volumes[1].indices = {1};
    // The topology made by the fixture knows only one triangle, so it is built again now that both
    // triangles and both volumes are in place.
    ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    EXPECT_FALSE(isTriangleBoundary(mesh.triangles[0], 0, mesh.edges, mesh.volumes));
    EXPECT_FALSE(isTriangleBoundary(mesh.triangles[1], 1, mesh.edges, mesh.volumes));
    // Removing the edges takes away what the duplicate test relies on, and the face refused above
    // is now accepted. Callers therefore have to ask while the topology is present.
    ci::geometry::cleanupMeshTopology(mesh.triangles, mesh.edges, mesh.nodes, false);
    EXPECT_TRUE(isTriangleBoundary(mesh.triangles[0], 0, mesh.edges, mesh.volumes))
        << "without edge indices the duplicate test is skipped";
}

} // namespace
