// Point location in the tetrahedral mesh and the surface resistance of its
// boundary faces.

#include "TetrahedralMeshTestSupport.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <thread>
#include <vector>

namespace
{

using namespace ci::test3d;
using ci::heat_conduction_2d::BoundarySolver;

SimulationData refinedBoxes(const boost::shared_ptr<BoundarySolver>& solver = nullptr)
{
    BoxStack boxes(1.0, 0.8, {0.0, 0.5, 1.25}, {material(L"Concrete", 2.0), material(L"Insulation", 0.04)});
    // Set before the data is built from the mesh; BoundaryResistanceOfFaces expects this value at
    // the top face, which belongs to box 1.
    boxes.mesh->volumes[1].data.m_dEmissivity = 0.3;
    SimulationData data(1, boxes.mesh, solver, Material::FlowNone, Material::HeatTransmissionDefault, 1000.0,
                        false);
    // The list has one entry per volume the mesh has before refinement.
    data.refine(std::vector<double>(data.getMesh()->volumes.size(), 0.0005), noAnalysis(), 6 * 100000);
    return data;
}

// Corner k is the first node of face k, as in corner(). The wrapper keeps a pointer to the mesh's
// positions, so the mesh must outlive it.
ci::geometry::TetOctreeWrapper wrapperOf(const SimulationMesh& mesh, std::size_t t)
{
    ci::geometry::TetOctreeWrapper w;
    w.id = static_cast<int>(t);
    for (std::size_t k = 0; k < 4; ++k)
        w.nodes[k] = mesh.triangles[static_cast<std::size_t>(mesh.volumes[t].indices[k])].node_indices[0];
    w.positions = &mesh.positions;
    return w;
}

// Asks each tetrahedron in turn, without the tree, and so gives the reference for it. A point on a
// shared face, edge or corner yields several ids.
std::set<int> bruteForce(const SimulationMesh& mesh, const V3& p, double tolerance)
{
    std::set<int> hits;
    for (std::size_t t = 0; t < mesh.volumes.size(); ++t)
        if (wrapperOf(mesh, t).contains(p, tolerance))
            hits.insert(static_cast<int>(t));
    return hits;
}

TEST(TetrahedronLookupTest, FacesBoundariesAndFarPoints)
{
    const SimulationData data = refinedBoxes();
    const SimulationMesh& mesh = *data.getMesh();
    ASSERT_GT(mesh.volumes.size(), 1000u);

    // The centroid of a face between two tetrahedra lies in both.
    const auto shared = std::find_if(mesh.triangles.begin(), mesh.triangles.end(),
                                     [](const auto& t) { return t.volume_indices.size() == 2; });
    ASSERT_NE(shared, mesh.triangles.end());
    V3 centroid(0, 0, 0);
    for (const int n : shared->node_indices)
        centroid += mesh.positions[static_cast<std::size_t>(n)] * (1.0 / 3.0);
    const std::set<int> both(shared->volume_indices.begin(), shared->volume_indices.end());
    // Either neighbour is a right answer for the single search, but the list must hold both. The
    // tolerance takes up the rounding of the thirds, which may leave the centroid slightly off the
    // plane.
    EXPECT_EQ(both.count(data.getTetID(centroid, 1e-9)), 1u);
    std::vector<int> ids;
    data.getTetsID(centroid, 1e-9, ids);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), both);

    // Just below the bottom face: found within the tolerance only.
    const V3 below(0.31, 0.27, -0.5e-5);
    const int behind = data.getTetID(below, 1e-5);
    ASSERT_NE(behind, -1);
    EXPECT_EQ(mesh.volumes[static_cast<std::size_t>(behind)].data.original_volume_id, 0);
    EXPECT_EQ(data.getTetID(below, 1e-6), -1);

    // The 42 shows that a search without hits leaves the list as it was: getTetsID() does not
    // clear it, so a caller that reuses a list clears it first.
    ids = {42};
    EXPECT_EQ(data.getTetID(V3(5, 5, 5), 1e-5), -1);
    data.getTetsID(V3(5, 5, 5), 1e-5, ids);
    EXPECT_EQ(ids, std::vector<int>{42});
}

TEST(TetrahedronLookupTest, RandomPointsAgreeWithAScanOverAllTetrahedra)
{
    const SimulationData data = refinedBoxes();
    const SimulationMesh& mesh = *data.getMesh();
    std::mt19937 random(20261219);
    // The points reach 0.1 beyond the mesh on each side. The mesh fills a volume of 1.0 out of 1.2
    // * 1.0 * 1.45 = 1.74, so about 5,700 of the 10,000 points fall inside, and the bound of 4,000
    // below leaves room for chance.
    std::uniform_real_distribution<double> x(-0.1, 1.1), y(-0.1, 0.9), z(-0.1, 1.35);
    int inside = 0;
    for (int i = 0; i < 10000; ++i)
    {
        const V3 p(x(random), y(random), z(random));
        const std::set<int> expected = bruteForce(mesh, p, 1e-9);
        const int found = data.getTetID(p, 1e-9);
        if (expected.empty())
            EXPECT_EQ(found, -1);
        else
            EXPECT_EQ(expected.count(found), 1u);
        std::vector<int> ids;
        data.getTetsID(p, 1e-9, ids);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), expected);
        // The set above would hide a tetrahedron reported twice; the count does not.
        EXPECT_EQ(ids.size(), expected.size());
        inside += expected.empty() ? 0 : 1;
    }
    EXPECT_GT(inside, 4000);
}

// The tree built in two halves (the wrappers on the team, the tree on a
// thread of its own, as a temperature-dependent step builds the previous
// mesh's while it makes its domains), or finished by the first search after
// its first half, answers as the tree built at once.
TEST(TetrahedronLookupTest, TreeBuiltInTwoHalvesAnswersAsTheTreeBuiltAtOnce)
{
    const SimulationData atOnce = refinedBoxes();
    // Both others are copies of one refined mesh, so that tetrahedron ids can be compared
    // directly.
    const SimulationData split(atOnce);
    split.beginTetSearch();
    // Joined at once, so the second half is done before a search begins.
    std::thread([&split] { split.endTetSearch(); }).join();
    const SimulationData searched(atOnce);
    // No endTetSearch() here: the first search in the loop has to finish the tree.
    searched.beginTetSearch();

    std::mt19937 random(20261221);
    std::uniform_real_distribution<double> x(-0.1, 1.1), y(-0.1, 0.9), z(-0.1, 1.35);
    int inside = 0;
    for (int i = 0; i < 2000; ++i)
    {
        const V3 p(x(random), y(random), z(random));
        std::vector<int> expected, ids;
        atOnce.getTetsID(p, 1e-9, expected);
        inside += expected.empty() ? 0 : 1;
        for (const SimulationData* data : {&split, &searched})
        {
            // Stricter than the scan test: where several tetrahedra share a point, the same one
            // must be found, and the lists must agree in order too.
            EXPECT_EQ(data->getTetID(p, 1e-9), atOnce.getTetID(p, 1e-9));
            ids.clear();
            data->getTetsID(p, 1e-9, ids);
            EXPECT_EQ(ids, expected);
        }
    }
    EXPECT_GT(inside, 800);

    // Without a mesh both halves leave the empty tree, which finds nothing.
    const SimulationData empty;
    empty.beginTetSearch();
    empty.endTetSearch();
    EXPECT_EQ(empty.getTetID(V3(0.5, 0.5, 0.5), 1e-9), -1);
}

TEST(TetrahedronLookupTest, BoundaryResistanceOfFaces)
{
    std::vector<ci::ParameterMap> boundaries = {
        {{"surface_resistance", 0.17}},
        {{"surface_resistance_type", std::string("6946_internal")}, {"surface_resistance", 0.13}},
        {{"surface_resistance", 0.04}},
    };
    // The id equals the place in the list, which is also the boundary id the faces carry: 0
    // bottom, 1 top, 2 sides.
    for (std::size_t i = 0; i < boundaries.size(); ++i)
        boundaries[i]["id"] = static_cast<int>(i);
    const auto solver = boost::make_shared<BoundarySolver>(
        ci::ParameterMap{{"gravity_direction", 3}}, boundaries, ci::ParameterMap{{"int_ext_couple", 0}},
        ci::ParameterMap{}, ci::ParameterMap{}, nullptr, BoundarySolver::ConnectedTest(),
        BoundarySolver::UsedTest(), "flows", L"", true);
    SimulationData data = refinedBoxes(solver);
    SimulationMesh& mesh = *data.getMesh();

    const auto topFace = std::find_if(mesh.triangles.begin(), mesh.triangles.end(),
                                      [](const auto& t) { return t.data.boundary_id == 1; });
    ASSERT_NE(topFace, mesh.triangles.end());
    ASSERT_EQ(topFace->volume_indices.size(), 1u);
    // getBoundaryResistance() takes a triangle's index, which is its distance from the start of
    // the list.
    const int top = static_cast<int>(topFace - mesh.triangles.begin());
    const V3 p(0.5, 0.4, 1.25);
    const BoundarySolver::Point3 at(p.x, p.y, p.z);
    const BoundarySolver::Point3 up(0, 0, 1);
    // The insulation's emissivity, not the default.
    const double expected = solver->getSurfaceResistance(1, at, up, 0.3, 15.0);
    // Without this difference the next check would pass with either emissivity and prove nothing.
    EXPECT_NE(expected, solver->getSurfaceResistance(1, at, up, 0.9, 15.0));
    EXPECT_DOUBLE_EQ(data.getBoundaryResistance(top, 15.0, p), expected);

    const auto sideFace = std::find_if(mesh.triangles.begin(), mesh.triangles.end(),
                                       [](const auto& t) { return t.data.boundary_id == 2; });
    ASSERT_NE(sideFace, mesh.triangles.end());
    // Boundary 2 names no resistance type, so its plain value is expected although p lies on the
    // top face.
    EXPECT_DOUBLE_EQ(data.getBoundaryResistance(static_cast<int>(sideFace - mesh.triangles.begin()), 15.0, p),
                     0.04);

    // A face between two tetrahedra has no side to radiate to: the
    // boundary's own value.
    const auto inner = std::find_if(mesh.triangles.begin(), mesh.triangles.end(),
                                    [](const auto& t) { return t.volume_indices.size() == 2; });
    ASSERT_NE(inner, mesh.triangles.end());
    // The inner face is put on boundary 1 by hand. At the top face that boundary's result depends
    // on the emissivity; here, with a volume on both sides, its entered 0.13 is expected. This
    // comes last because it changes the mesh.
    inner->data.boundary_id = 1;
    EXPECT_DOUBLE_EQ(data.getBoundaryResistance(static_cast<int>(inner - mesh.triangles.begin()), 15.0, p),
                     0.13);
}

} // namespace
