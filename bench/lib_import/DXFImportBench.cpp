// The DXF import of a generated drawing of 10,000 entities in the mix of the
// librecad-data corpus (about 94 % LINE, the rest ARC, CIRCLE, ELLIPSE,
// LWPOLYLINE and HATCH) and of the corpus's largest file, through validate()
// of the import node into an empty lines graph with the callers' settings,
// beside a plain tokenizer reading the same file through the same stream type
// (a line at a time, codes as integers, coordinates as doubles, nothing
// kept). Best of several runs each. The stages are timed as the import runs
// them, one after the other in the same runs and in the same memory state
// (every graph and intermediate result newly allocated): reading with
// tessellation (reading alone is timed apart to split the two), the range
// checks, the weld of the end points, the graph's batch insertion, the arch
// index and the clean-up; what is left of validate() is printed as well, and
// the memory one import leaves in the graph with the time that first touching
// as much fresh memory takes on this machine. The import's other path (one by
// one, then weldNodes), which it takes when the drawing meets lines the graph
// holds, is timed beside it.

#include "DXFDrawing.h"

#include "geometry/graph2D/ImportDXFGraph2DImpl.h"
#include "geometry/graph2D/algorithm/WeldSegmentEnds.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <memory>
#include <random>
#include <sys/mman.h>
#include <vector>

namespace
{

using namespace dxf_test;
using Clock = std::chrono::steady_clock;

constexpr double kScale = 0.001, kLengthStep = 0.0002, kAngleStep = 0.05, kWeld = 0.0002;

double best(const std::function<void()>& run, int repeats = 7)
{
    double fastest = 1e300;
    for (int k = 0; k < repeats; ++k)
    {
        const auto start = Clock::now();
        run();
        fastest = std::min(fastest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return fastest;
}

std::string generated(int entities)
{
    std::mt19937 random(10000);
    std::uniform_real_distribution<double> at(0, 10000), size(5, 200), unit(0, 1);
    std::string body;
    for (int k = 0; k < entities; ++k)
    {
        const double x = at(random), y = at(random), r = size(random), u = unit(random);
        if (u < 0.94)
            body += line(x, y, x + r, y + r * (unit(random) - 0.5));
        else if (u < 0.955)
            body += arc(x, y, r, 360 * unit(random), 360 * unit(random));
        else if (u < 0.97)
            body += circle(x, y, r);
        else if (u < 0.98)
            body +=
                groups({{0, "ELLIPSE"}, {10, num(x)}, {20, num(y)}, {11, num(r)}, {21, "0"}, {40, "0.5"}});
        else if (u < 0.99)
            body += lwpolyline({Vec(x, y), Vec(x + r, y), Vec(x + r, y + r)}, {0, 0.4}, true);
        else
            body += hatch("Brick", {edgePath(square(x, y, r))});
    }
    return drawing(body);
}

// Bytes the heap hands out at the moment (small blocks and mapped ones).
std::size_t heldBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Milliseconds to write the first byte of every page of `bytes` of memory
// fresh from the system: what the import's graph pays for its memory alone,
// however few instructions it spends on it. Best of several runs.
double firstTouch(std::size_t bytes)
{
    const std::size_t page = 4096;
    return best(
        [bytes, page]
        {
            void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (memory == MAP_FAILED)
                return;
            auto* bytesOf = static_cast<volatile char*>(memory);
            for (std::size_t i = 0; i < bytes; i += page)
                bytesOf[i] = 1;
            munmap(memory, bytes);
        });
}

// Reads codes and values and parses the numbers, keeping nothing.
double tokenize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string code, value;
    double sum = 0;
    while (std::getline(in, code) && std::getline(in, value))
    {
        int c = 0;
        const char* p = code.data();
        while (p != code.data() + code.size() && *p == ' ')
            ++p;
        std::from_chars(p, code.data() + code.size(), c);
        if ((c >= 10 && c < 60) || (c >= 210 && c <= 230))
        {
            double v = 0;
            std::from_chars(value.data(), value.data() + value.size(), v);
            sum += v;
        }
    }
    return sum;
}

// The reader over a policy that keeps LINE segments and drops every curve.
struct ReadOnlyPolicy : Policy
{
    void arc(const vec3_t&, double, double, double, const vec3_t&, double, bool) {}
    void arc(const vec3_t& c, double r, double s, double e, const vec3_t& x, double t, bool ccw,
             std::vector<vec3_t>& points) const
    {
        Policy::arc(c, r, s, e, x, t, ccw, points);
    }
    void circle(const vec3_t&, double, const vec3_t&, double) {}
    void ellipse(const vec3_t&, const vec3_t&, double, double, double, const vec3_t&, double) {}
    void polyline(const std::vector<Vec>&, const std::vector<double>&, const vec3_t&, double, std::uint16_t,
                  std::uint16_t, const std::string&, int)
    {
    }
};

template <class P> std::size_t readWith(const std::string& path, P& policy)
{
    policy.m_dScaleFactor = kScale;
    policy.m_dLengthStep = kLengthStep;
    policy.m_dAngleStep = kAngleStep;
    policy.m_dWeldTolerance = kWeld;
    io::dxf_io<P, char> reader(policy);
    std::ifstream in(path, std::ios::binary);
    reader.read(in);
    return policy.m_segments.size();
}

// Keeps the fastest of the stage that ran since `from` in `into`, and starts
// the next stage's clock.
void lap(Clock::time_point& from, double& into)
{
    const auto now = Clock::now();
    into = std::min(into, std::chrono::duration<double, std::milli>(now - from).count());
    from = now;
}

// The import's own sequence with a clock between its stages, in the memory
// state validate() meets: every graph and every intermediate result is new
// and stays allocated until the end, as in the timed validate() runs.
struct Stages
{
    double read = 1e300, checks = 1e300, endWeld = 1e300, insertion = 1e300, archIndex = 1e300,
           cleanUp = 1e300;
    double sum() const { return read + checks + endWeld + insertion + archIndex + cleanUp; }
};

Stages stagesAsImported(const std::string& path,
                        std::vector<boost::shared_ptr<ci::geometry::LinesGraph2D>>& kept, std::size_t& nodes,
                        std::size_t& arches, std::size_t& segmentCount, int repeats = 7)
{
    Stages fastest;
    for (int k = 0; k < repeats; ++k)
    {
        kept.push_back(emptyLines());
        auto& graph = *kept.back();
        auto t = Clock::now();
        {
            auto policy = std::make_unique<Policy>();
            segmentCount = readWith(path, *policy);
            lap(t, fastest.read);
            auto fills = policy->fills();
            if (!ci::geometry::importDXF_detail::allWithinGraph<ci::geometry::LinesGraph2D>(
                    policy->m_segments, fills))
                std::fprintf(stderr, "%s lies beyond the drawing area\n", path.c_str());
            lap(t, fastest.checks);
            auto welded = std::make_unique<ci::geometry::WeldedSegments<ci::geometry::LinesGraph2D>>();
            graph.deferArchIndex();
            if (!ci::geometry::importDXF_detail::batchInsertable(graph) ||
                !ci::geometry::weldSegmentEnds(graph, policy->m_segments, kWeld, *welded))
                std::fprintf(stderr, "the end-point weld of %s declined\n", path.c_str());
            lap(t, fastest.endWeld);
            if (!graph.addBatch(welded->nodes, welded->arches, welded->merged))
                std::fprintf(stderr, "the graph refused the batch of %s\n", path.c_str());
            lap(t, fastest.insertion);
            graph.rebuildArchIndex();
            lap(t, fastest.archIndex);
            nodes = welded->nodes.size();
            arches = welded->arches.size();
            // What the import leaves behind: the reader's segments and the weld's arrays.
            welded.reset();
            policy.reset();
        }
        lap(t, fastest.cleanUp);
    }
    return fastest;
}

// The import's other path, which it takes when the end-point weld declines
// (the drawing meets lines the graph holds): the segments one by one, then
// weldNodes over the whole graph, then the arch index. Same memory state.
struct OneByOne
{
    double insertion = 1e300, weld = 1e300, archIndex = 1e300;
    double sum() const { return insertion + weld + archIndex; }
};

OneByOne oneByOneAsImported(const std::string& path,
                            std::vector<boost::shared_ptr<ci::geometry::LinesGraph2D>>& kept,
                            std::size_t& nodes, std::size_t& arches, int repeats = 5)
{
    OneByOne fastest;
    for (int k = 0; k < repeats; ++k)
    {
        Policy policy;
        readWith(path, policy);
        kept.push_back(emptyLines());
        auto& graph = *kept.back();
        graph.deferArchIndex();
        auto t = Clock::now();
        if (!ci::geometry::importDXF_detail::insertOneByOne(graph, policy.m_segments))
            std::fprintf(stderr, "the graph refused a point of %s\n", path.c_str());
        lap(t, fastest.insertion);
        ci::geometry::weldNodes(graph, kWeld);
        lap(t, fastest.weld);
        graph.rebuildArchIndex();
        lap(t, fastest.archIndex);
        nodes = graph.getNodes().size();
        arches = graph.getArches().size();
    }
    return fastest;
}

void report(const char* name, const std::string& path)
{
    volatile double sink = 0;
    const double tokenizer = best([&] { sink = sink + tokenize(path); });
    // The imported graphs live on (in the program the section keeps them):
    // freeing them is not part of the import.
    std::vector<boost::shared_ptr<ci::geometry::LinesGraph2D>> kept;
    const double emptyGraph = best([&] { kept.push_back(emptyLines()); });
    const double whole = best(
        [&]
        {
            kept.push_back(emptyLines());
            ci::geometry::DXFImportAlgorithmValidator2D node(
                "dxf_import", std::wstring(path.begin(), path.end()), kept.back(), kScale, kLengthStep,
                kAngleStep, false, kWeld);
            if (!node.validate())
                std::fprintf(stderr, "the import of %s failed\n", path.c_str());
        });
    std::size_t nodes = 0, arches = 0, segments = 0;
    const Stages stages = stagesAsImported(path, kept, nodes, arches, segments);
    // Reading alone splits the read stage into reading and tessellation.
    const double readOnly = best(
        [&]
        {
            ReadOnlyPolicy p;
            sink = sink + readWith(path, p);
        });
    const double readAndTessellate = best(
        [&]
        {
            Policy p;
            sink = sink + readWith(path, p);
        });
    const double tessellation = std::max(0.0, readAndTessellate - readOnly);
    const double rest = whole - emptyGraph - stages.sum();
    std::size_t slowNodes = 0, slowArches = 0;
    const OneByOne slow = oneByOneAsImported(path, kept, slowNodes, slowArches);
    // The memory one import leaves in the graph, measured last so that the
    // timed runs above meet the memory state they always met.
    const std::size_t heldBefore = heldBytes();
    kept.push_back(emptyLines());
    ci::geometry::DXFImportAlgorithmValidator2D measured("dxf_import", std::wstring(path.begin(), path.end()),
                                                         kept.back(), kScale, kLengthStep, kAngleStep, false,
                                                         kWeld);
    measured.validate();
    const std::size_t heldAfter = heldBytes();
    const std::size_t graphBytes = heldAfter - std::min(heldAfter, heldBefore);
    const double touch = firstTouch(std::max<std::size_t>(graphBytes, 4096));
    std::printf("%s: %zu segments, %zu nodes and %zu arches after the weld\n", name, segments, nodes, arches);
    std::printf("  tokenizer            %9.2f ms\n", tokenizer);
    std::printf("  import (validate)    %9.2f ms   ratio %.2f (target 3)\n", whole, whole / tokenizer);
    std::printf("    empty graph        %9.2f ms   (made in the timed run)\n", emptyGraph);
    std::printf("    read               %9.2f ms   ratio %.2f (of which tessellation %.2f ms)\n", stages.read,
                stages.read / tokenizer, tessellation);
    std::printf("    checks             %9.2f ms\n", stages.checks);
    std::printf("    end-point weld     %9.2f ms\n", stages.endWeld);
    std::printf("    batch insertion    %9.2f ms\n", stages.insertion);
    std::printf("    arch index         %9.2f ms\n", stages.archIndex);
    std::printf("    clean-up           %9.2f ms   (the reader's segments and the weld's arrays freed)\n",
                stages.cleanUp);
    std::printf("    rest of validate() %9.2f ms   (%.0f %% of the whole; the stages are the best of each)\n",
                rest, 100 * rest / whole);
    std::printf("  graph memory %7.1f MB (%.0f bytes per node and arch); its first touch alone %.2f ms, "
                "ratio %.2f\n",
                graphBytes / 1048576.0, static_cast<double>(graphBytes) / static_cast<double>(nodes + arches),
                touch, touch / tokenizer);
    std::printf("  the lines graph's own insertion and weld: %.0f %% of the stages\n",
                100 * (stages.endWeld + stages.insertion + stages.archIndex) / stages.sum());
    std::printf("  one by one (the import's other path): %zu nodes and %zu arches%s\n", slowNodes, slowArches,
                slowNodes == nodes && slowArches == arches ? "" : " (NOT those of the batch)");
    std::printf("    insertion          %9.2f ms\n", slow.insertion);
    std::printf("    weldNodes          %9.2f ms\n", slow.weld);
    std::printf("    arch index         %9.2f ms\n", slow.archIndex);
    std::printf("    with the read      %9.2f ms   ratio %.2f\n", stages.read + slow.sum(),
                (stages.read + slow.sum()) / tokenizer);
}

} // namespace

int main()
{
    const TempFile file(generated(10000));
    report("generated drawing of 10,000 entities", file.path());
    const std::string a0h = "/usr/share/librecad/library/sheets/A0H.dxf";
    if (std::ifstream(a0h).good())
        report("sheets/A0H.dxf", a0h);
    else
        std::printf("sheets/A0H.dxf: install Debian's librecad-data\n");
    return 0;
}
