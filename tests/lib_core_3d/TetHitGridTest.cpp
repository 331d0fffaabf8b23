// The grid that answers most searches of the tetrahedron octree: its answers
// must be the octree's first hits, bit for bit, also for points on faces,
// edges and corners shared by several tetrahedra and for points outside.

#include "TetrahedralMeshTestSupport.h"

#include "fem/part_runner.h"
#include "heat_conduction_3d/SimulationDataTetGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace
{

using namespace ci::test3d;
using ci::heat_conduction_3d::TetHitGrid;

constexpr double kTolerance = 1e-5;

SimulationData refinedBoxes()
{
    BoxStack boxes(1.0, 0.8, {0.0, 0.5, 1.25}, {material(L"Concrete", 2.0), material(L"Insulation", 0.04)});
    SimulationData data(1, boxes.mesh, nullptr, Material::FlowNone, Material::HeatTransmissionDefault, 1000.0,
                        false);
    data.refine(std::vector<double>(data.getMesh()->volumes.size(), 0.0005), noAnalysis(), 6 * 100000);
    return data;
}

std::vector<ci::geometry::TetOctreeWrapper> wrappersOf(const SimulationMesh& mesh)
{
    std::vector<ci::geometry::TetOctreeWrapper> wrappers(mesh.volumes.size());
    for (std::size_t t = 0; t < wrappers.size(); ++t)
    {
        wrappers[t].id = static_cast<int>(t);
        for (std::size_t k = 0; k < 4; ++k)
            wrappers[t].nodes[k] =
                mesh.triangles[static_cast<std::size_t>(mesh.volumes[t].indices[k])].node_indices[0];
        wrappers[t].positions = &mesh.positions;
    }
    return wrappers;
}

// Points inside, outside and near the mesh, and on its faces, edges and
// corners, each also moved off its place by a little less and a little more
// than the tolerance.
std::vector<V3> probePoints(const SimulationMesh& mesh)
{
    std::vector<V3> points;
    std::mt19937 random(20261220);
    std::uniform_real_distribution<double> x(-0.05, 1.05), y(-0.05, 0.85), z(-0.05, 1.3);
    for (int i = 0; i < 4000; ++i)
        points.emplace_back(x(random), y(random), z(random));
    std::uniform_int_distribution<std::size_t> triangle(0, mesh.triangles.size() - 1);
    std::uniform_real_distribution<double> offset(-2.0 * kTolerance, 2.0 * kTolerance);
    for (int i = 0; i < 1500; ++i)
    {
        const auto& nodes = mesh.triangles[triangle(random)].node_indices;
        const V3& a = mesh.positions[static_cast<std::size_t>(nodes[0])];
        const V3& b = mesh.positions[static_cast<std::size_t>(nodes[1])];
        const V3& c = mesh.positions[static_cast<std::size_t>(nodes[2])];
        const V3 shift(offset(random), offset(random), offset(random));
        points.push_back((a + b + c) * (1.0 / 3.0)); // a face
        points.push_back((a + b) * 0.5);             // an edge
        points.push_back(a);                         // a corner
        points.push_back((a + b + c) * (1.0 / 3.0) + shift);
        points.push_back(a + shift);
    }
    // Across the bottom face, inside and beyond the tolerance.
    for (const double dz : {-0.5e-5, -0.99e-5, -1.01e-5, -2e-5, 0.0, 0.5e-5})
        for (int i = 0; i < 50; ++i)
            points.emplace_back(0.02 * i, 0.013 * i, dz);
    return points;
}

TEST(TetHitGridTest, AnswersAreTheOctreesFirstHitsOnFacesEdgesCornersAndOutside)
{
    const SimulationData data = refinedBoxes();
    const SimulationMesh& mesh = *data.getMesh();
    ASSERT_GT(mesh.volumes.size(), 1000u);
    const std::vector<V3> points = probePoints(mesh);

    // The octree's answers first, without the grid.
    std::vector<int> tree;
    for (const V3& p : points)
        tree.push_back(data.getTetID(p, kTolerance));
    data.prepareTetGrid(kTolerance);
    int shared = 0;
    int outside = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        ASSERT_EQ(data.getTetID(points[i], kTolerance), tree[i]) << "point " << i;
        const auto* found = data.findTet(points[i], kTolerance);
        ASSERT_EQ(found == nullptr ? -1 : found->id, tree[i]);
        std::vector<int> hits;
        data.getTetsID(points[i], kTolerance, hits);
        shared += hits.size() > 1 ? 1 : 0;
        outside += hits.empty() ? 1 : 0;
    }
    // The probes did reach points several tetrahedra share, and points outside.
    EXPECT_GT(shared, 3000);
    EXPECT_GT(outside, 500);
    // Another tolerance is the octree's alone.
    EXPECT_EQ(data.getTetID(V3(0.3, 0.2, -0.5e-5), 1e-6), -1);
    EXPECT_NE(data.getTetID(V3(0.3, 0.2, -0.5e-5), 1e-5), -1);
}

// A step makes the grid on its team while another thread builds the tree;
// the search takes that grid, with the tree's answers.
TEST(TetHitGridTest, AGridMadeWhileTheTreeIsBuiltIsTakenWithTheTreesAnswers)
{
    const SimulationData reference = refinedBoxes();
    const SimulationData data = refinedBoxes();
    const std::vector<V3> points = probePoints(*data.getMesh());
    data.beginTetSearch();
    std::thread tree([&] { data.endTetSearch(); });
    const auto grid = data.makeTetGrid(kTolerance);
    tree.join();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(data.prepareTetGrid(kTolerance, grid));
    for (std::size_t i = 0; i < points.size(); ++i)
        ASSERT_EQ(data.getTetID(points[i], kTolerance), reference.getTetID(points[i], kTolerance))
            << "point " << i;
    // A grid of another tolerance is not taken: one is built for this one.
    EXPECT_TRUE(data.prepareTetGrid(2 * kTolerance, grid));
    for (std::size_t i = 0; i < points.size(); i += 7)
        ASSERT_EQ(data.getTetID(points[i], 2 * kTolerance), reference.getTetID(points[i], 2 * kTolerance))
            << "point " << i;
}

TEST(TetHitGridTest, OneOnlyWhereOneTetrahedronIsHitAndTheRestLeftToTheOctree)
{
    const SimulationData data = refinedBoxes();
    const SimulationMesh& mesh = *data.getMesh();
    const auto wrappers = wrappersOf(mesh);
    for (const bool threads : {false, true})
    {
        sim::fem::part_runner runner;
        if (threads)
        {
            runner.workers = 4;
            runner.run = [](std::size_t parts, const sim::fem::part_runner::body_t& body)
            {
                // Parts in reverse, so that the cells fill in another order.
                for (std::size_t part = parts; part-- > 0;)
                    body(0, part);
            };
        }
        const TetHitGrid grid(wrappers, kTolerance, runner);
        int one = 0;
        int inside = 0;
        for (const V3& p : probePoints(mesh))
        {
            std::set<int> hit;
            for (const auto& w : wrappers)
            {
                ci::math::vec3<double> min;
                ci::math::vec3<double> max;
                kdtreeBounds(w, min, max);
                if (w.hits(p, min, max, kTolerance))
                    hit.insert(w.id);
            }
            int tet = -2;
            switch (grid.find(p, tet))
            {
            case TetHitGrid::Answer::None:
                EXPECT_TRUE(hit.empty());
                break;
            case TetHitGrid::Answer::One:
                ASSERT_EQ(hit.size(), 1u);
                EXPECT_EQ(*hit.begin(), tet);
                ++one;
                break;
            case TetHitGrid::Answer::Several:
                EXPECT_GT(hit.size(), 1u);
                break;
            }
            inside += hit.size() == 1 ? 1 : 0;
        }
        // Every point hit once is answered without the octree.
        EXPECT_EQ(one, inside);
        EXPECT_GT(one, 3000);
        int tet = -2;
        EXPECT_EQ(grid.find(V3(5, 5, 5), tet), TetHitGrid::Answer::None);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        EXPECT_EQ(grid.find(V3(nan, 0.2, 0.2), tet), TetHitGrid::Answer::Several);
        EXPECT_EQ(grid.find(V3(0.2, std::numeric_limits<double>::infinity(), 0.2), tet),
                  TetHitGrid::Answer::Several);
    }
}

TEST(TetHitGridTest, AMeshWithANonFiniteCornerLeavesEverySearchToTheOctree)
{
    const SimulationData data = refinedBoxes();
    SimulationMesh mesh = *data.getMesh();
    const V3 inside(0.3, 0.2, 0.2);
    mesh.positions.back().x = std::numeric_limits<double>::quiet_NaN();
    const auto wrappers = wrappersOf(mesh);
    const TetHitGrid grid(wrappers, kTolerance, sim::fem::part_runner());
    int tet = -2;
    EXPECT_EQ(grid.find(inside, tet), TetHitGrid::Answer::Several);
    EXPECT_EQ(grid.find(V3(5, 5, 5), tet), TetHitGrid::Answer::Several);

    const std::vector<ci::geometry::TetOctreeWrapper> none;
    const TetHitGrid empty(none, kTolerance, sim::fem::part_runner());
    EXPECT_EQ(empty.find(V3(0.5, 0.5, 0.5), tet), TetHitGrid::Answer::Several);
}

} // namespace
