// Section stack rendering data at about 100,000 triangles, side by side with
// its references in one run:
//  - generation (placement, triangulation through the level matrices and both
//    octrees) against the plain areas rendering data of the same section
//    graphs generated alone;
//  - 100,000 snapping queries (vertex, then side) against a brute-force scan
//    of the same points and sides (timed on a sample of the queries, scaled).
// Run: build/bench/section_stack/section_stack_bench

#include "GraphExtrusionStack.h"

#include "geometry/graph_extrusion/gui_manager/GraphExtrusionRenderingDataManager.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

namespace
{

using namespace extrusion_test;
using Data = ci::geometry::GraphExtrusionRenderingDataManager;
using Segment = ci::geometry::GraphExtrusionRenderingDataSegment3D;
using Seconds = std::chrono::duration<double>;

// With 40 x 40 squares of 12 triangles each, five sections make 5 x 1600 x 12 = 96,000 triangles.
// The upper end of the query range in z follows this number as well.
constexpr int kSections = 5;
constexpr int kGrid = 40; // squares per side: 1600 regions of 12 triangles per section

// Squares of side 0.8 stand at a pitch of 1, so a gap of 0.2 keeps neighbours from sharing a
// corner or a side and each square stays a region of its own.
boost::shared_ptr<Areas> gridGraph(int section)
{
    auto graph = boost::make_shared<Areas>(Vec(64, 64), true);
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j)
        {
            // Each section is shifted a little further in x, so that equal squares of two sections
            // do not coincide in plan: the first square spans 0 to 0.8 in section 0 and 0.2 to 1.0
            // in section 4.
            const double x = i + 0.05 * section;
            const double y = j;
            auto* cycle = graph->addCycle(
                std::list<Vec>{Vec(x, y), Vec(x + 0.8, y), Vec(x + 0.8, y + 0.8), Vec(x, y + 0.8)}, nullptr);
            cycle->m_color = Color(1, 0, 0, 1);
            cycle->m_dThickness = 1.0;
        }
    return graph;
}

// Runs the work once and returns wall-clock seconds; there is no warm-up and no median, so a
// single disturbance shows in the result.
template <class F> double timed(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

double length(const ci::math::vec3<double>& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

int main()
{
    Stack stack;
    std::vector<boost::shared_ptr<Areas>> graphs;
    for (int s = 0; s < kSections; ++s)
    {
        graphs.push_back(gridGraph(s));
        stack.addGraph(graphs.back());
        stack.addSection(s);
    }
    const auto step = stack.step;
    Data data([step](Data::graphs_t& out) { step->getGraphs(out); }, stack.input, false);

    // Reference: the areas rendering data of the same graphs, each alone.
    std::size_t referenceTriangles = 0;
    // The time covers building and destroying each manager and the walk that counts its triangles.
    // The count of the stack's own triangles, in contrast, is made after its timing.
    const double reference = timed(
        [&]
        {
            for (const auto& graph : graphs)
            {
                ci::geometry::CyclicRenderingDataManager<Areas> plain(graph);
                for (const auto& cycle : plain.getCyclesData())
                    referenceTriangles += cycle.indices.size() / 3;
            }
        });
    // Has to run before the layers are read below, since the brute-force lists are taken from what
    // it generates.
    const double generation = timed([&] { data.generate(); });

    // The drawn points and sides, for the brute force.
    std::vector<ci::math::vec3<double>> points;
    // Every triangle adds its three sides, so a side shared by two triangles is listed twice, as
    // the diagonal of a square split in two.
    std::vector<Segment> sides;
    for (const auto& level : data.getLayers())
        if (level.areas)
            for (const auto& cycle : level.areas->getCyclesData())
            {
                points.insert(points.end(), cycle.positions.begin(), cycle.positions.end());
                // Written as t + 2 < size, because size - 2 would wrap around for an empty
                // unsigned size. Six indices give t = 0 and 3.
                for (std::size_t t = 0; t + 2 < cycle.indices.size(); t += 3)
                {
                    const auto& p = cycle.positions;
                    // The indices count from the start of this cycle's positions, not from the
                    // start of the joined list of points.
                    const auto a = static_cast<std::size_t>(cycle.indices[t]);
                    const auto b = static_cast<std::size_t>(cycle.indices[t + 1]);
                    const auto c = static_cast<std::size_t>(cycle.indices[t + 2]);
                    sides.emplace_back(p[a], p[b]);
                    sides.emplace_back(p[b], p[c]);
                    sides.emplace_back(p[c], p[a]);
                }
            }

    // The fixed seed repeats the same queries in every run, so that runs can be compared.
    std::mt19937 random(7);
    // The range reaches one unit beyond the 40 units of the grid on both sides, so some queries
    // find nothing and the cost of a miss is measured too.
    std::uniform_real_distribution<double> xy(-1.0, kGrid + 1.0);
    std::uniform_real_distribution<double> z(-0.5, kSections + 0.5);
    constexpr int kQueries = 100000;
    constexpr double kTolerance = 0.05;
    std::vector<ci::math::vec3<double>> queries;
    for (int q = 0; q < kQueries; ++q)
        queries.emplace_back(xy(random), xy(random), z(random));

    // The first side query builds the hit index of the sides.
    const double firstQuery = timed(
        [&]
        {
            ci::math::vec3<double> found;
            data.findSegment(queries.front(), kTolerance, found);
        });
    int hits = 0;
    const double octree = timed(
        [&]
        {
            for (const auto& p : queries)
            {
                ci::math::vec3<double> found;
                // The side search runs only where no vertex was found, so a vertex wins over a
                // side; a query adds at most one hit.
                hits += data.findVertex(p, kTolerance, found) || data.findSegment(p, kTolerance, found);
            }
        });

    // The sample is the first 200 queries. Its hits compare with those of the octrees as a share,
    // not as a count.
    constexpr int kBruteSample = 200;
    int bruteHits = 0;
    const double brute = timed(
        [&]
        {
            for (int q = 0; q < kBruteSample; ++q)
            {
                const auto& p = queries[static_cast<std::size_t>(q)];
                // A negative value means nothing found yet, which no distance can be.
                double best = -1.0;
                // The test per axis comes first and spares most points the square root. It accepts
                // a box, not a sphere: a point off by 0.05 on all three axes passes at a distance
                // of about 0.087.
                for (const auto& v : points)
                    if (std::abs(v.x - p.x) <= kTolerance && std::abs(v.y - p.y) <= kTolerance &&
                        std::abs(v.z - p.z) <= kTolerance && (best < 0 || length(v - p) < best))
                        best = length(v - p);
                // Sides are scanned only after the vertices failed, the same precedence as in the
                // octree queries.
                if (best < 0)
                    for (const auto& s : sides)
                        if (s.hitTest(p, kTolerance))
                        {
                            const double d = s.lineDistance(p);
                            if (best < 0 || d < best)
                                best = d;
                        }
                bruteHits += best >= 0;
            }
        });
    const double brutePerQuery = brute / kBruteSample;
    const double octreePerQuery = octree / kQueries;

    std::size_t triangles = 0;
    for (const auto& level : data.getLayers())
        if (level.areas)
            for (const auto& cycle : level.areas->getCyclesData())
                triangles += cycle.indices.size() / 3;
    std::printf("triangles: %zu (reference %zu), points %zu, sides %zu\n", triangles, referenceTriangles,
                data.getPointCount(), data.getSegmentCount());
    std::printf("generation: %.3f s, areas rendering data alone: %.3f s, ratio %.2f (target <= 2)\n",
                generation, reference, generation / reference);
    std::printf("snapping: %.2f us per query (%d of %d found), brute force %.0f us per query (%d of %d), "
                "speed-up %.0f (target >= 50)\n",
                octreePerQuery * 1e6, hits, kQueries, brutePerQuery * 1e6, bruteHits, kBruteSample,
                brutePerQuery / octreePerQuery);
    std::printf("first side query (builds the side index): %.3f s\n", firstQuery);
    return 0;
}
