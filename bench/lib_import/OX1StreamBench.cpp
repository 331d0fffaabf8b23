// Times loading first-generation project streams of about 5 and 10 MB from
// disk (the reader's real path: one FILE*, every record checked, the vertex
// and triangle trees built), beside reading the same bytes with fread alone.
// Targets: under 1 s for 10 MB, and the 10 MB load within 2.2 times the
// 5 MB one. Usage: ox1_stream_bench [megabytes...] (default 5 10).

#include "FirstGenerationInst.h"
#include "LoadTiming.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace ci::heat_conduction_2d::first_generation;

// A drawing of construction lines and a simulated mesh over a k x k grid of
// nodes: about 180 k^2 bytes in the file.
void fill(ProjectDataD& project, int k)
{
    // Vertices are appended with i outermost, so vertex (i, j) has index i * k + j; the lines
    // below and the simulation nodes rely on that order.
    auto& lines = project.constructionLines;
    const double step = 1.0 / k;
    for (int i = 0; i < k; ++i)
        for (int j = 0; j < k; ++j)
        {
            ConstructionLinesD::Vertex vertex;
            vertex.position = vertex.referencePosition = Point(i * step, j * step);
            lines.vertices.push_back(vertex);
        }
    // Lines join only neighbours in j, giving k * (k - 1) of them; a vertex at either end of a row
    // lists one line, an inner vertex two.
    for (int i = 0; i < k; ++i)
        for (int j = 0; j + 1 < k; ++j)
        {
            ConstructionLinesD::Line line;
            line.vertex1 = i * k + j;
            line.vertex2 = i * k + j + 1;
            line.init(lines.vertices[line.vertex1].position, lines.vertices[line.vertex2].position);
            // The list's size before the push_back below is the index this line will get, so both
            // vertices must be registered before the line is appended.
            lines.vertices[line.vertex1].lineIds.push_back(static_cast<int>(lines.lines.size()));
            lines.vertices[line.vertex2].lineIds.push_back(static_cast<int>(lines.lines.size()));
            lines.lines.push_back(line);
        }

    auto& simulation = project.simulationData;
    for (int i = 0; i < k; ++i)
        for (int j = 0; j < k; ++j)
        {
            simulation.nodes.emplace_back(i * step, j * step);
            // Values stay parallel to the nodes, one for each; 20.0 comes first so that i / k is
            // not cut to zero by integer division.
            simulation.nodeValues.push_back(20.0 * i / k);
        }
    // Each grid cell is split along its diagonal into two triangles of the same winding. With k =
    // 3, the cell at (0, 0) has n = 0 and right = 3, giving {0, 3, 4} and {0, 4, 1}.
    for (int i = 0; i + 1 < k; ++i)
        for (int j = 0; j + 1 < k; ++j)
        {
            const auto n = static_cast<std::uint32_t>(i * k + j);
            const auto right = n + static_cast<std::uint32_t>(k);
            SimulationDataD::Triangle a;
            a.nodes = {n, right, right + 1};
            SimulationDataD::Triangle b;
            b.nodes = {n, right + 1, n + 1};
            simulation.triangles.push_back(a);
            simulation.triangles.push_back(b);
            // One flow per triangle, in the order the triangles were pushed.
            simulation.triangleFlows.emplace_back(0.1, 0);
            simulation.triangleFlows.emplace_back(0, 0.1);
        }
}

std::string writeFile(int megabytes)
{
    // Inverts the size estimate and rounds down: 5 MB gives k = 166 and 10 MB gives k = 235, so
    // the byte count reported later is the one read back, not the one asked for.
    const int k = static_cast<int>(std::sqrt(megabytes * 1e6 / 180.0));
    ProjectDataD project;
    fill(project, k);
    const std::string path = "/tmp/ox1_stream_bench_" + std::to_string(megabytes) + ".ox1";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    project.saveToFile(file);
    std::fclose(file);
    return path;
}

using load_timing::seconds;
using load_timing::Timing;

Timing time(const std::string& path)
{
    Timing best;
    for (int run = 0; run < 5; ++run)
    {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        auto start = std::chrono::steady_clock::now();
        std::vector<char> raw(1 << 16);
        long bytes = 0;
        for (std::size_t got; (got = std::fread(raw.data(), 1, raw.size(), file)) > 0;)
            bytes += static_cast<long>(got);
        // The plain read comes first on the same stream, so the load that follows normally finds
        // the file in the system's cache.
        best.read = std::min(best.read, seconds(start));
        best.bytes = bytes;
        // The read loop ended at end of file; rewinding returns to the first byte and clears that
        // state, which the load needs.
        std::rewind(file);

        // A fresh project for every run, built before the clock restarts, so neither its
        // construction nor its later destruction counts as load time.
        auto project = std::make_unique<ProjectDataD>();
        start = std::chrono::steady_clock::now();
        const int status = project->loadFromFile(file);
        best.load = std::min(best.load, seconds(start));
        if (status != 1)
        {
            std::fprintf(stderr, "load failed with %d\n", status);
            std::exit(1);
        }
        std::fclose(file);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {5, 10};
    std::vector<Timing> timings;
    std::printf("%10s %12s %12s %12s\n", "bytes", "load (s)", "fread (s)", "load/fread");
    for (const int megabytes : sizes)
    {
        const std::string path = writeFile(megabytes);
        const Timing t = time(path);
        timings.push_back(t);
        std::printf("%10ld %12.4f %12.4f %12.1f\n", t.bytes, t.load, t.read, t.load / t.read);
        std::remove(path.c_str());
    }
    // Compares the last size given with the first and ignores those between. For 5 and 10 the
    // bytes ratio is about (235 / 166)^2 = 2.0, and a load ratio near it means time grows linearly
    // with size.
    if (timings.size() >= 2)
        std::printf("load time ratio %d MB / %d MB: %.2f (bytes ratio %.2f)\n", sizes.back(), sizes.front(),
                    timings.back().load / timings.front().load,
                    double(timings.back().bytes) / double(timings.front().bytes));
    return 0;
}
