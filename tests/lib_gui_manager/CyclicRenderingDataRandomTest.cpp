// Randomized areas (fixed seed, bounded sizes): star-shaped areas with holes
// drawn in either direction, islands filling some holes, neighbours sharing
// an edge, and edge materials on random twins. Every index must address its
// arrays, the top faces must cover exactly the areas without their holes,
// every contained point must lie inside its area and outside its holes, each
// material edge must be drawn once; after random edits kept current region by
// region, the data must equal a full rebuild.

#include "CyclicRenderingSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

namespace cyclic_rendering_test
{
namespace
{

using Manager = ci::geometry::CyclicRenderingDataManager<Areas>;
using Cycle = Areas::Cycle;
using Arch = Areas::Arch;

struct Cell
{
    Cycle* area = nullptr;
    Cycle* hole = nullptr;
    Cycle* island = nullptr;
    Cycle* neighbour = nullptr;
};

class RandomAreas
{
public:
    explicit RandomAreas(unsigned seed) : m_random(seed)
    {
        for (int c = 0; c < kCells; ++c)
            m_cells.push_back(makeCell(Vec(10.0 * (c % 8), 10.0 * (c / 8))));
    }

    boost::shared_ptr<Areas> graph = emptyGraph<Areas>();

    std::vector<Cell>& cells() { return m_cells; }
    std::mt19937& random() { return m_random; }

    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_random); }
    int integer(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_random); }
    bool chance(double p) { return uniform(0, 1) < p; }

    // A material on the arch or on a random twin of its edge, or none.
    void paintEdgeRandomly(const Arch* arch)
    {
        const auto& users = *graph->getArchAdjacencyMap().at(arch->getID());
        for (const auto& user : users)
            user.second->material.reset();
        if (!chance(0.3))
            return;
        auto it = users.begin();
        std::advance(it, integer(0, static_cast<int>(users.size()) - 1));
        it->second->material = edgeMaterial(
            chance(0.5) ? 0.0 : uniform(0.01, 0.1),
            {float(uniform(0, 1)), float(uniform(0, 1)), float(uniform(0, 1)), 1}, uniform(0.2, 1));
    }

private:
    static constexpr int kCells = 40;

    // Star-shaped around `centre`: sorted angles, radii in [rMin, rMax].
    std::list<Vec> star(const Vec& centre, int corners, double rMin, double rMax, bool counterClockwise)
    {
        std::vector<double> angles;
        for (int k = 0; k < corners; ++k)
            angles.push_back(2.0 * 3.141592653589793 * (k + uniform(0.0, 0.6)) / corners);
        std::list<Vec> points;
        for (const double a : angles)
        {
            const double r = uniform(rMin, rMax);
            points.emplace_back(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
        }
        if (!counterClockwise)
            points.reverse();
        return points;
    }

    Cell makeCell(const Vec& centre)
    {
        Cell cell;
        const bool withHole = chance(0.5);
        std::list<Vec> holePoints;
        if (withHole)
        {
            holePoints = star(centre, integer(3, 12), 0.5, 2.5, chance(0.5));
            cell.hole = addRegion(*graph, holePoints);
        }
        cell.area = addRegion(*graph, star(centre, integer(5, 40), 3.0, 4.5, true));
        cell.area->m_dThickness = uniform(0.0, 0.5);
        if (withHole)
        {
            graph->addSubcycles(cell.area, {cell.hole});
            cell.hole->m_dThickness = uniform(0.0, 0.5);
            if (chance(0.5))
            {
                // The island runs counter-clockwise over the hole's nodes.
                std::list<Vec> islandPoints = holePoints;
                if (signedArea(std::vector<Vec>(islandPoints.begin(), islandPoints.end())) < 0)
                    islandPoints.reverse();
                cell.island = addRegion(*graph, islandPoints);
                cell.island->m_dThickness = uniform(0.0, 0.5);
            }
        }
        if (chance(0.5))
        {
            // A triangle outside one side of the area, sharing that side.
            std::vector<Arch*> sides(cell.area->getArches().begin(), cell.area->getArches().end());
            const Arch* side =
                sides[static_cast<std::size_t>(integer(0, static_cast<int>(sides.size()) - 1))];
            const Vec a = side->getNode1()->position;
            const Vec b = side->getNode2()->position;
            const Vec middle = (a + b) * 0.5;
            const Vec apex = centre + (middle - centre) * 1.1;
            cell.neighbour = addRegion(*graph, {b, a, apex});
            cell.neighbour->m_dThickness = uniform(0.0, 0.5);
        }
        for (const Cycle* cycle : {cell.area, cell.hole, cell.island, cell.neighbour})
            if (cycle != nullptr)
                for (const Arch* arch : cycle->getArches())
                    paintEdgeRandomly(arch);
        return cell;
    }

    std::mt19937 m_random;
    std::vector<Cell> m_cells;
};

void expectSound(Manager& manager, RandomAreas& shapes)
{
    const auto& all = manager.getCyclesData();
    std::size_t topLevel = 0;
    for (const Cycle* cycle : shapes.graph->getCycles())
        if (cycle->getParent() == nullptr)
            ++topLevel;
    ASSERT_EQ(all.size(), topLevel);

    for (std::size_t i = 0; i < all.size(); ++i)
    {
        const auto& d = all[i];
        ASSERT_NE(d.cycle, nullptr);
        ASSERT_EQ(manager.findCycleData(d.cycle), static_cast<int>(i));
        for (const int index : d.indices)
            ASSERT_TRUE(index >= 0 && static_cast<std::size_t>(index) < d.positions.size());
        ASSERT_EQ(d.normals.size(), d.positions.size());
        ASSERT_EQ(d.textureCoordinates.size(), d.positions.size());
        ASSERT_EQ(d.faceIndexCount % 3, 0);
        ASSERT_EQ(d.outline.size(), d.cycle->getArches().size() + 1);

        const std::vector<Vec> outer = polygonOf(*d.cycle);
        double expectedArea = std::abs(signedArea(outer));
        std::vector<std::vector<Vec>> holes;
        for (const Cycle* hole : d.cycle->getSubcycles())
        {
            holes.push_back(polygonOf(*hole));
            expectedArea -= std::abs(signedArea(holes.back()));
        }
        double covered = 0;
        for (int t = 0; t < d.faceIndexCount; t += 3)
            covered += triangleArea(d.positions[d.indices[t]], d.positions[d.indices[t + 1]],
                                    d.positions[d.indices[t + 2]]);
        EXPECT_NEAR(covered, expectedArea, 1e-9) << "region " << d.cycle->getID();

        const auto& contained = d.cycle->getContainedPoints();
        EXPECT_EQ(contained.size(), static_cast<std::size_t>(d.faceIndexCount / 3));
        for (const Vec& p : contained)
        {
            EXPECT_TRUE(insidePolygon(outer, p)) << "region " << d.cycle->getID();
            for (const auto& hole : holes)
                EXPECT_FALSE(insidePolygon(hole, p)) << "region " << d.cycle->getID() << " seeds its hole";
        }
    }

    // One rectangle per edge with a material on any of its twins, under that twin.
    std::set<const Arch*> painted;
    for (const Cycle* cycle : shapes.graph->getCycles())
        for (const Arch* arch : cycle->getArches())
            if (arch->hasProperties())
                painted.insert(manager.getArchWithProperties(arch));
    const auto& edges = manager.getArchesData();
    const auto& edgeArches = manager.getArchesDataArches();
    ASSERT_EQ(edges.size(), edgeArches.size());
    EXPECT_EQ(std::set<const Arch*>(edgeArches.begin(), edgeArches.end()), painted);
    EXPECT_EQ(edges.size(), painted.size());
    for (std::size_t i = 0; i < edges.size(); ++i)
    {
        ASSERT_EQ(manager.findArchData(edgeArches[i]), static_cast<int>(i));
        ASSERT_EQ(edges[i].positions.size(), 5u);
        EXPECT_EQ(edges[i].positions.front(), edges[i].positions.back());
        EXPECT_EQ(edges[i].colors.size(), 5u);
    }
}

// The data an incremental update left equals what a full rebuild makes.
void expectEqualToRebuild(Manager& kept, RandomAreas& shapes)
{
    Manager fresh(shapes.graph);
    const auto& rebuilt = fresh.getCyclesData();
    const auto& current = kept.getCyclesData();
    ASSERT_EQ(current.size(), rebuilt.size());
    for (const auto& d : rebuilt)
    {
        const int at = kept.findCycleData(d.cycle);
        ASSERT_GE(at, 0);
        const auto& k = current[static_cast<std::size_t>(at)];
        EXPECT_EQ(k.positions, d.positions) << "region " << d.cycle->getID();
        EXPECT_EQ(k.normals, d.normals);
        EXPECT_EQ(k.indices, d.indices);
        EXPECT_EQ(k.faceIndexCount, d.faceIndexCount);
    }
    const auto& keptArches = kept.getArchesDataArches();
    const auto& freshArches = fresh.getArchesDataArches();
    EXPECT_EQ(std::set<const Arch*>(keptArches.begin(), keptArches.end()),
              std::set<const Arch*>(freshArches.begin(), freshArches.end()));
    for (std::size_t i = 0; i < freshArches.size(); ++i)
    {
        const int at = kept.findArchData(freshArches[i]);
        ASSERT_GE(at, 0);
        EXPECT_EQ(kept.getArchesData()[static_cast<std::size_t>(at)].positions,
                  fresh.getArchesData()[i].positions);
        EXPECT_EQ(kept.getArchesData()[static_cast<std::size_t>(at)].colors, fresh.getArchesData()[i].colors);
    }
}

TEST(CyclicRenderingDataRandomTest, RandomAreasWithHolesAndEdgeMaterials)
{
    for (const unsigned seed : {20261218u, 77u, 4242u})
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        RandomAreas shapes(seed);
        Manager manager(shapes.graph);
        expectSound(manager, shapes);

        // Edits as the editors make them, each followed by the update they call.
        for (int step = 0; step < 60; ++step)
        {
            Cell& cell = shapes.cells()[static_cast<std::size_t>(
                shapes.integer(0, static_cast<int>(shapes.cells().size()) - 1))];
            switch (shapes.integer(0, 2))
            {
            case 0: // another thickness for an area
                cell.area->m_dThickness = shapes.uniform(0.0, 0.5);
                manager.generateCycleData(cell.area);
                if (cell.neighbour)
                    manager.generateCycleData(cell.neighbour);
                if (cell.island)
                    manager.generateCycleData(cell.island);
                break;
            case 1: // an edge material set, moved or removed
            {
                std::vector<const Arch*> arches(cell.area->getArches().begin(), cell.area->getArches().end());
                if (cell.hole)
                    arches.insert(arches.end(), cell.hole->getArches().begin(), cell.hole->getArches().end());
                const Arch* arch =
                    arches[static_cast<std::size_t>(shapes.integer(0, static_cast<int>(arches.size()) - 1))];
                shapes.paintEdgeRandomly(arch);
                // The editor refreshes the edge through the arch it clicked,
                // then the regions along it (their walls).
                manager.generateArchData(arch);
                for (const auto& user : *shapes.graph->getArchAdjacencyMap().at(arch->getID()))
                {
                    const Cycle* region = user.first->getParent() ? user.first->getParent() : user.first;
                    manager.generateCycleData(region);
                }
                break;
            }
            default: // the neighbour erased
                if (cell.neighbour)
                {
                    manager.eraseData(cell.neighbour);
                    shapes.graph->eraseCycle(cell.neighbour);
                    cell.neighbour = nullptr;
                    manager.generateCycleData(cell.area);
                }
                break;
            }
        }
        expectSound(manager, shapes);
        expectEqualToRebuild(manager, shapes);
    }
}

} // namespace
} // namespace cyclic_rendering_test
