// Which triangle a point query answers when several triangles hold the point: on shared edges and
// vertices, near them within the tolerance, and where a radiation-only cavity meets solids. The answer
// is the first solid hit in the point index's visiting order (cells depth first in child order, each
// cell's triangles in the order of its id-hashed set), else the last cavity hit; only cells whose box
// widened by the tolerance holds the point are visited. A brute-force search over every triangle in
// that order must agree with the indexed query, and the answers must stay those the query path gave
// before it was tuned for speed (a digest recorded from it), so that no speed-up moves a result.

#include "SimulationMeshFixtures.h"
#include "geometry/KDTreeImpl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace simulation_data_point_order_test
{
using namespace simulation_mesh_fixtures;

// Cells of 1 cm with four nodes per side, neighbours sharing their edge nodes; meshed without added
// points into thin fans whose boxes overlap. Two cells are radiation-only cavities.
boost::shared_ptr<Graph> fanGrid(int columns, int rows)
{
    auto graph = newGraph();
    const double size = 0.01;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
        {
            const double x0 = i * size, y0 = j * size;
            std::list<Vec> points;
            for (int k = 0; k < 4; ++k)
                points.emplace_back(x0 + size * k / 4.0, y0);
            for (int k = 0; k < 4; ++k)
                points.emplace_back(x0 + size, y0 + size * k / 4.0);
            for (int k = 0; k < 4; ++k)
                points.emplace_back(x0 + size - size * k / 4.0, y0 + size);
            for (int k = 0; k < 4; ++k)
                points.emplace_back(x0, y0 + size - size * k / 4.0);
            const bool cavity = (i == 3 && j == 2) || (i == 7 && j == 6);
            region(*graph, points, cavity ? radiationOnlyCavity() : material(Material::Standard));
        }
    return graph;
}

// Vertices, edge points (shared edges), centroids, points within and just beyond the tolerances
// around vertices, and random points over and around the grid.
std::vector<Vec> queryPoints(const Mesh& mesh, double width, double height)
{
    const auto& q = mesh.getPositions();
    std::vector<Vec> points;
    for (const Vec& v : q)
    {
        points.push_back(v);
        for (const double d : {5e-7, -5e-7, 9e-6, -9e-6, 1.1e-5, 5e-4})
        {
            points.emplace_back(v.x + d, v.y);
            points.emplace_back(v.x, v.y - d);
            points.emplace_back(v.x + d, v.y + d);
        }
    }
    for (const auto& t : mesh.getTriangles())
    {
        const Vec a = q[t.index_0], b = q[t.index_1], c = q[t.index_2];
        points.push_back((a + b + c) / 3.0);
        for (const auto& [u, v] : {std::pair<Vec, Vec>{a, b}, {b, c}, {c, a}})
        {
            points.push_back((u + v) * 0.5);
            points.push_back(u + (v - u) / 3.0);
        }
    }
    std::mt19937 random(17);
    std::uniform_real_distribution<double> x(-0.002, width + 0.002), y(-0.002, height + 0.002);
    for (int i = 0; i < 10000; ++i)
        points.emplace_back(x(random), y(random));
    return points;
}

// The first solid hit in the index's visiting order, else the last cavity hit, found by testing every
// triangle whose cell reaches the point.
struct BruteForce
{
    const Mesh& mesh;
    std::vector<const Mesh::triangle_t*> order;
    std::vector<const Mesh::quadtree_t::Node*> cells;

    explicit BruteForce(const Mesh& m) : mesh(m)
    {
        const auto tree = mesh.getTriangleQuadtree();
        std::vector<const Mesh::quadtree_t::Node*> pending{tree->getRoot()};
        while (!pending.empty())
        {
            const auto* cell = pending.back();
            pending.pop_back();
            for (const auto* t : cell->elements)
            {
                order.push_back(t);
                cells.push_back(cell);
            }
            for (auto it = cell->children.rbegin(); it != cell->children.rend(); ++it)
                pending.push_back(it->get());
        }
    }

    unsigned find(const Vec& p, double tolerance) const
    {
        const auto& q = mesh.getPositions();
        unsigned lastCavity = Mesh::kNone;
        for (std::size_t i = 0; i < order.size(); ++i)
        {
            const auto* t = order[i];
            const auto* cell = cells[i];
            if (!(cell->min.x - tolerance <= p.x && p.x <= cell->max.x + tolerance &&
                  cell->min.y - tolerance <= p.y && p.y <= cell->max.y + tolerance))
                continue;
            if (!t->hitTest(p.x, p.y, q[t->index_0], q[t->index_1], q[t->index_2], tolerance))
                continue;
            if (mesh.getCycles()[t->cycle_id].m_strName != L"cavity")
                return t->id;
            lastCavity = t->id;
        }
        return lastCavity;
    }
};

std::uint64_t mix(std::uint64_t digest, unsigned value)
{
    // FNV-1a over the four bytes of the value.
    for (int k = 0; k < 4; ++k)
    {
        digest ^= (value >> (8 * k)) & 0xffu;
        digest *= 1099511628211ull;
    }
    return digest;
}

TEST(SimulationDataPointOrderTest, QueriesPickTheSameTriangleAsABruteForceSearchInVisitingOrder)
{
    const int columns = 12, rows = 10;
    Mesh mesh = build(fanGrid(columns, rows));
    ASSERT_EQ(mesh.getTriangles().size(), 14u * columns * rows);
    mesh.generateTriangleQuadtree();
    const BruteForce brute(mesh);
    ASSERT_EQ(brute.order.size(), mesh.getTriangles().size());
    for (std::size_t i = 0; i < brute.order.size(); ++i)
        ASSERT_EQ(
            mesh.getTriangleQuadtree()->getElementNodes().at(const_cast<Mesh::triangle_t*>(brute.order[i])),
            brute.cells[i]);
    const std::vector<Vec> points = queryPoints(mesh, columns * 0.01, rows * 0.01);

    std::uint64_t digest = 14695981039346656037ull;
    std::size_t cavityAnswers = 0, misses = 0;
    for (const double tolerance : {0.0, 1e-6, 1e-5, 1e-3})
        for (const Vec& p : points)
        {
            const unsigned t = mesh.getTriangleID(p, tolerance);
            ASSERT_EQ(t, brute.find(p, tolerance)) << p.x << " " << p.y << " tolerance " << tolerance;
            digest = mix(digest, t);
            digest = mix(digest, mesh.getSegmentID(p, tolerance));
            if (t == Mesh::kNone)
                ++misses;
            else if (mesh.getCycles()[mesh.getTriangles()[t].cycle_id].m_strName == L"cavity")
                ++cavityAnswers;
        }
    // Both outcomes occur, so the digest covers the cavity rule and the misses.
    EXPECT_GT(cavityAnswers, 0u);
    EXPECT_GT(misses, 0u);
    EXPECT_EQ(digest, 5235249050116083104ull)
        << "the answers differ from those recorded before the query path was tuned";
}

// The queries keep whether each triangle lies in a radiation-only cavity beside the index: a region's
// material changed after the index was built (by baking the run's heat transmission into a cavity,
// or by replacing it) must change the answer on the edge it shares with a solid.
TEST(SimulationDataPointOrderTest, MaterialChangesAfterIndexingReachTheCavityRule)
{
    const Vec onSharedEdge(1.0, 0.5);
    const auto cycleAt = [](Mesh& mesh, const Vec& p)
    {
        const unsigned t = mesh.getTriangleID(p, 1e-4);
        return t == Mesh::kNone ? -1 : static_cast<int>(mesh.getTriangles()[t].cycle_id);
    };

    // A cavity of the run's default heat transmission becomes radiation-only when the run's
    // transmission is baked in, after the index is built in the constructor.
    Material runDefault = radiationOnlyCavity();
    runDefault.m_cavityHeatTransmission = Material::HeatTransmissionDefault;
    // Without the rule (convection too) the first hit answers, whichever region it lies in; both
    // meshes, indexed at once or at the first query, answer alike.
    for (const auto transmission : {Material::Radiation, Material::ConvectionRadiation})
    {
        auto graph = newGraph();
        region(*graph, rect(0, 0, 1, 1), runDefault);
        Graph::Cycle* solid = region(*graph, rect(1, 0, 2, 1), material(Material::Standard));
        Mesh atOnce(graph, nullptr, Material::FlowHorizontal, transmission, true);
        Mesh lazily(graph, nullptr, Material::FlowHorizontal, transmission, false);
        EXPECT_EQ(cycleAt(atOnce, onSharedEdge), cycleAt(lazily, onSharedEdge))
            << "transmission " << transmission;
        if (transmission == Material::Radiation)
        {
            EXPECT_EQ(cycleAt(atOnce, onSharedEdge), solid->getID());
        }
    }

    // Two solids: the first hit answers; once it turns into a radiation-only cavity, the other solid
    // answers, and the cavity again once the other solid is a cavity too.
    auto graph = newGraph();
    Graph::Cycle* left = region(*graph, rect(0, 0, 1, 1), material(Material::Standard, L"left"));
    Graph::Cycle* right = region(*graph, rect(1, 0, 2, 1), material(Material::Standard, L"right"));
    Mesh mesh = build(graph);
    const int first = cycleAt(mesh, onSharedEdge);
    ASSERT_TRUE(first == left->getID() || first == right->getID());
    const int second = first == left->getID() ? right->getID() : left->getID();
    mesh.updateCycleMaterial(first, radiationOnlyCavity());
    EXPECT_EQ(cycleAt(mesh, onSharedEdge), second);
    mesh.updateCycleMaterial(second, radiationOnlyCavity());
    const int cavity = cycleAt(mesh, onSharedEdge);
    EXPECT_TRUE(cavity == first || cavity == second);
    mesh.updateCycleMaterial(first, material(Material::Standard));
    EXPECT_EQ(cycleAt(mesh, onSharedEdge), first);
}

} // namespace simulation_data_point_order_test
