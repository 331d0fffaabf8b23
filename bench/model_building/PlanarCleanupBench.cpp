// Times the planar clean-up step as the pipeline runs it (copy, welds and
// crossings in passes, open paths into the residual) on a jittered grid with
// random strokes and overlaps, beside CGAL's arrangement of the same segments.
// Usage: planar_cleanup_bench [segment counts...] (default 10000 50000); with
// PHASES set in the environment it also reports the wall and processor time of each
// operation in every pass (without the residual graph), with REPEAT=n it
// reports the best of n runs of the clean-up and of CGAL, and SEED=n draws another drawing. The
// checksum column identifies the result (output and residual graphs, in id
// order).

#include "CgalArrangement.h"
#include "PSLGAlgorithmValidatorInst.h"
#include "geometry/graph2D/algorithm/PlanarCleanup.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

namespace
{

using Graph = ci::geometry::LinesGraph2D;
using Vec = Graph::vec2_t;
using Step = ci::geometry::LinesPSLGAlgorithmValidator;
using Holder = ci::geometry::Graph2DAlgorithmValidator;
using Segments = std::vector<std::array<double, 4>>;

// About 80 % grid edges (end points jittered below the threshold), 10 %
// random strokes across several cells, 10 % overlapping copies of grid edges.
Segments makeDrawing(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    const double cell = 0.05;
    const int side = static_cast<int>(std::ceil(std::sqrt(0.8 * static_cast<double>(count) / 2.0)));
    std::uniform_real_distribution<double> jitter(-1e-5, 1e-5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto grid = [&](int i, int j) { return Vec(i * cell + jitter(random), j * cell + jitter(random)); };
    Segments segments;
    for (int i = 0; i < side && segments.size() < 0.8 * count; ++i)
        for (int j = 0; j < side; ++j)
        {
            const Vec a = grid(i, j);
            const Vec b = grid(i + 1, j);
            const Vec c = grid(i, j + 1);
            segments.push_back({a.x, a.y, b.x, b.y});
            segments.push_back({a.x, a.y, c.x, c.y});
        }
    const double extent = side * cell;
    const std::size_t grid_edges = segments.size();
    while (segments.size() < count)
    {
        if (unit(random) < 0.5)
        {
            const double x = unit(random) * extent;
            const double y = unit(random) * extent;
            const double angle = unit(random) * 6.283185307179586;
            const double length = cell * (0.5 + 3 * unit(random));
            segments.push_back({x, y, x + length * std::cos(angle), y + length * std::sin(angle)});
        }
        else
        {
            auto s = segments[static_cast<std::size_t>(random() % grid_edges)];
            const double t = 0.2 + 0.6 * unit(random);
            s[0] += t * (s[2] - s[0]) + jitter(random);
            s[1] += t * (s[3] - s[1]) + jitter(random);
            s[2] += 0.5 * (s[2] - s[0]);
            s[3] += 0.5 * (s[3] - s[1]);
            segments.push_back(s);
        }
    }
    return segments;
}

// FNV-1a over the graph in id order (node positions, arch end node ids, the
// arch sets' walking order), so that a speed change can be checked to leave
// the result bit for bit as it was.
std::uint64_t checksum(const Graph& graph)
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    for (const Graph::Node* node : graph.getNodes())
    {
        mix(&node->position.x, sizeof(double));
        mix(&node->position.y, sizeof(double));
    }
    for (const Graph::Arch* arch : graph.getArches())
    {
        const int ends[2] = {arch->getNode1()->getID(), arch->getNode2()->getID()};
        mix(ends, sizeof(ends));
    }
    // The order in which each node's arch sets are walked, which later steps
    // follow as well.
    for (const Graph::Node* node : graph.getNodes())
    {
        for (const Graph::Arch* arch : node->getInArches())
        {
            const int id = arch->getID();
            mix(&id, sizeof(id));
        }
        for (const Graph::Arch* arch : node->getOutArches())
        {
            const int id = arch->getID();
            mix(&id, sizeof(id));
        }
    }
    return hash;
}

// Processor time besides the wall time: on a machine shared with other jobs
// the wall time also counts the time this process waited for a core.
double cpuSeconds(std::clock_t start, std::clock_t stop)
{
    return static_cast<double>(stop - start) / CLOCKS_PER_SEC;
}

struct CleanUpResult
{
    double seconds = 0;
    double cpuSeconds = 0;
    int passes = 0;
    std::size_t nodes = 0;
    std::size_t arches = 0;
    std::size_t innerCellArches = 0;
    std::size_t rootArches = 0;
    std::uint64_t checksum = 0;
};

// Wall and processor time of each operation in every pass, following the
// step's pass loop with its default thresholds. The processor time sums the
// threads of the parallel searches; on a machine shared with other jobs it is
// also the figure those jobs do not inflate.
void timePhases(const Graph& input)
{
    Graph g(Vec(1, 1), true, true);
    const auto phase = [](const char* what, int pass, auto&& f)
    {
        const std::clock_t t0 = std::clock();
        const auto w0 = std::chrono::steady_clock::now();
        const int r = f();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        std::printf("  pass %2d %-20s %8.3f s (processor %6.3f s)  result %d\n", pass, what, wall,
                    cpuSeconds(t0, std::clock()), r);
        return r;
    };
    const double threshold = Step::kDefaultThreshold;
    phase("copy", 0,
          [&]
          {
              g.deferArchIndex();
              g.assignWithoutGroups(input);
              return 0;
          });
    int nodeWelds = phase("weldNodes", 0, [&] { return ci::geometry::weldNodes(g, 0.1 * threshold); });
    int archWelds = 0;
    int intersections = 0;
    double t = threshold;
    double a = Step::kDefaultAngularThreshold;
    for (int pass = 1; pass <= Step::kMaxPasses; ++pass)
    {
        archWelds =
            phase("weldArches", pass, [&] { return ci::geometry::weldArches(g, 0.75 * t, a, false); });
        if (pass == 1 || archWelds != 0 || nodeWelds != 0 || intersections != 0)
            intersections =
                phase("intersectArches", pass, [&] { return ci::geometry::intersectArches(g, t); });
        if (pass == 1 || archWelds != 0 || intersections != 0 || nodeWelds != 0)
            nodeWelds = phase("weldNodes", pass, [&] { return ci::geometry::weldNodes(g, 1.25 * t); });
        phase("removeIsolatedNodes", pass, [&] { return ci::geometry::removeIsolatedNodes(g); });
        phase("removeOpenPaths", pass, [&] { return ci::geometry::removeOpenPaths<Graph>(g, nullptr); });
        t *= 0.25;
        a *= 0.5;
        if (intersections == 0 && archWelds == 0 && nodeWelds == 0)
            break;
    }
    phase("rebuildArchIndex", 0,
          [&]
          {
              g.rebuildArchIndex();
              return 0;
          });
}

CleanUpResult runCleanUp(const Segments& segments)
{
    const auto input = boost::make_shared<Graph>(Vec(1, 1), true, true);
    for (const auto& s : segments)
    {
        Graph::Node* a = input->addNode(Vec(s[0], s[1]), false, 0);
        Graph::Node* b = input->addNode(Vec(s[2], s[3]), false, 0);
        input->addArch(a, b);
    }
    if (std::getenv("PHASES") != nullptr)
        timePhases(*input);
    const auto output = boost::make_shared<Graph>(Vec(1, 1), true, true);
    const auto residual = boost::make_shared<Graph>(Vec(1, 1), true, true);
    const auto inputNode = boost::make_shared<Holder>("auto_adiabatic_construction_lines", input);
    const auto step = boost::make_shared<Step>("pslg");
    const auto outputNode = boost::make_shared<Holder>("pslg_construction_lines", output);
    const auto residualNode = boost::make_shared<Holder>("pslg_residual", residual);
    ci::AlgorithmValidator::connect(inputNode, step);
    ci::AlgorithmValidator::connect(step, outputNode, "pslg_validator", "pslg_graph");
    ci::AlgorithmValidator::connect(step, residualNode, "pslg_validator", "pslg_residual");
    int steps = 0;
    step->setStepNotifier([&steps](int n, const std::wstring&) { steps += n; });
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    outputNode->validate();
    const std::clock_t cpuStop = std::clock();
    const auto stop = std::chrono::steady_clock::now();
    CleanUpResult result;
    result.seconds = std::chrono::duration<double>(stop - start).count();
    result.cpuSeconds = cpuSeconds(cpuStart, cpuStop);
    result.passes = step->getLastPassCount();
    result.nodes = output->getNodes().size();
    result.arches = output->getArches().size();
    result.checksum = checksum(*output) ^ (checksum(*residual) * 31);
    // Arches kept in the index's cells above the leaves: each box query walks
    // every cell on its path, so these are what the queries pay for.
    const auto* root = input->getArchQuadtree()->getRoot();
    std::size_t inner = 0;
    std::vector<decltype(root)> pending{root};
    while (!pending.empty())
    {
        const auto* cell = pending.back();
        pending.pop_back();
        if (!cell->isLeaf())
            inner += cell->elements.size();
        for (const auto& child : cell->children)
            pending.push_back(child.get());
    }
    result.innerCellArches = inner;
    result.rootArches = root->elements.size();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::size_t> counts{10000, 50000};
    // On a shared machine REPEAT=n takes the best of n runs of each.
    const char* repeatText = std::getenv("REPEAT");
    const int repeats = repeatText != nullptr ? std::max(1, std::atoi(repeatText)) : 1;
    // SEED=n draws another drawing of the same kind (12345 by default).
    const char* seedText = std::getenv("SEED");
    const auto seed =
        static_cast<unsigned>(seedText != nullptr ? std::strtoul(seedText, nullptr, 10) : 12345);
    if (argc > 1)
    {
        counts.clear();
        for (int i = 1; i < argc; ++i)
            counts.push_back(static_cast<std::size_t>(std::strtoul(argv[i], nullptr, 10)));
    }
    std::printf("%10s %10s %10s %7s %10s %10s %10s %10s %10s %10s %12s %10s %16s\n", "segments", "cleanup_s",
                "cleanup_cpu", "passes", "nodes", "arches", "cgal_s", "cgal_cpu", "cgal_v", "cgal_e",
                "inner_cell", "root", "checksum");
    for (const std::size_t count : counts)
    {
        const Segments segments = makeDrawing(count, seed);
        CleanUpResult cleanUp;
        ArrangementSize cgal;
        double cgalSeconds = 0;
        double cgalCpu = 0;
        // The two alternate, so that a busy spell of the machine weighs on both.
        for (int run = 0; run < repeats; ++run)
        {
            const CleanUpResult again = runCleanUp(segments);
            if (run == 0)
                cleanUp = again;
            cleanUp.seconds = std::min(cleanUp.seconds, again.seconds);
            cleanUp.cpuSeconds = std::min(cleanUp.cpuSeconds, again.cpuSeconds);
            const auto start = std::chrono::steady_clock::now();
            const std::clock_t cpuStart = std::clock();
            cgal = buildCgalArrangement(segments);
            const double cpu = cpuSeconds(cpuStart, std::clock());
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            cgalSeconds = run == 0 ? seconds : std::min(cgalSeconds, seconds);
            cgalCpu = run == 0 ? cpu : std::min(cgalCpu, cpu);
        }
        std::printf("%10zu %10.3f %10.3f %7d %10zu %10zu %10.3f %10.3f %10zu %10zu %12zu %10zu %016llx\n",
                    segments.size(), cleanUp.seconds, cleanUp.cpuSeconds, cleanUp.passes, cleanUp.nodes,
                    cleanUp.arches, cgalSeconds, cgalCpu, cgal.vertices, cgal.edges, cleanUp.innerCellArches,
                    cleanUp.rootArches, static_cast<unsigned long long>(cleanUp.checksum));
    }
    return 0;
}
