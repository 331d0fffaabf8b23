// The DXF import of a generated drawing of 10,000 entities in the mix of the
// librecad-data corpus (about 94 % LINE, the rest ARC, CIRCLE, ELLIPSE,
// LWPOLYLINE and HATCH) and of the corpus's largest file, through validate()
// of the import node into an empty lines graph with the callers' settings,
// beside a plain tokenizer reading the same file through the same stream type
// (a line at a time, codes as integers, coordinates as doubles, nothing
// kept). Best of several runs each; the stages of the import are timed apart:
// reading alone (curves not tessellated), tessellation, the weld of the end
// points, the graph's batch insertion and the arch index.

#include "DXFDrawing.h"

#include "geometry/graph2D/algorithm/WeldSegmentEnds.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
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

void report(const char* name, const std::string& path)
{
    volatile double sink = 0;
    const double tokenizer = best([&] { sink = sink + tokenize(path); });
    // The imported graphs live on (in the program the section keeps them):
    // freeing them is not part of the import.
    std::vector<boost::shared_ptr<ci::geometry::LinesGraph2D>> kept;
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
    const double read = best(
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
    Policy policy;
    readWith(path, policy);
    const auto& segments = policy.m_segments;
    // As the import inserts: the end points welded in flat arrays, then the
    // welded nodes and arches taken by the graph at once with the arch index
    // deferred, then the arch index built.
    ci::geometry::WeldedSegments<ci::geometry::LinesGraph2D> welded;
    const double endWeld = best(
        [&]
        {
            const auto empty = emptyLines();
            if (!ci::geometry::weldSegmentEnds(*empty, segments, kWeld, welded))
                std::fprintf(stderr, "the end-point weld of %s declined\n", path.c_str());
        });
    const double emptyGraph = best([&] { kept.push_back(emptyLines()); });
    kept.clear();
    const auto insert = [&](ci::geometry::LinesGraph2D& graph)
    {
        graph.deferArchIndex();
        graph.addBatch(welded.nodes, welded.arches, welded.merged);
    };
    const double insertion = best(
                                 [&]
                                 {
                                     kept.push_back(emptyLines());
                                     insert(*kept.back());
                                 }) -
                             emptyGraph;
    kept.clear();
    const double archIndex = best(
                                 [&]
                                 {
                                     kept.push_back(emptyLines());
                                     insert(*kept.back());
                                     kept.back()->rebuildArchIndex();
                                 }) -
                             emptyGraph - insertion;
    kept.clear();
    const double tessellation = std::max(0.0, readAndTessellate - read);
    std::printf("%s: %zu segments, %zu nodes and %zu arches after the weld\n", name, segments.size(),
                welded.nodes.size(), welded.arches.size());
    std::printf("  tokenizer            %9.2f ms\n", tokenizer);
    std::printf("  import (validate)    %9.2f ms   ratio %.2f (target 3)\n", whole, whole / tokenizer);
    std::printf("    read               %9.2f ms   ratio %.2f\n", read, read / tokenizer);
    std::printf("    tessellation       %9.2f ms\n", tessellation);
    std::printf("    end-point weld     %9.2f ms\n", endWeld);
    std::printf("    batch insertion    %9.2f ms\n", insertion);
    std::printf("    arch index         %9.2f ms\n", std::max(0.0, archIndex));
    std::printf("  the lines graph's own insertion and weld: %.0f %% of the stages\n",
                100 * (endWeld + insertion + archIndex) /
                    (readAndTessellate + endWeld + insertion + archIndex));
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
