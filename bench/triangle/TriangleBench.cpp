// Times the triangulator against CGAL's mesher called directly on the same input, each case in its own
// child process so that its peak memory is its own. Run: triangle_bench [scale], scale 1 by default
// (about 100,000 and 1,000,000 triangles).
#include "CgalReference.h"
#include "ConstructionDetail.h"
#include "triangle/triangulate.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace triangle_bench
{
namespace
{


struct Measurement
{
    double seconds = 0.0;    // wall-clock time of the call
    double cpuSeconds = 0.0; // processor time of the call: steadier than wall time on a shared machine
    long long triangles = 0;
    double residentBeforeMb = 0.0; // memory held before the timed call (its input, the program)
    double peakMb = 0.0;
};

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double residentMb()
{
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Runs `work` (which returns the number of triangles) in a child process.
Measurement measureOnceInChild(const std::function<long long()>& work)
{
    int channel[2];
    if (pipe(channel) != 0)
        std::exit(1);
    // Freed heap the child inherited would serve its allocations without raising its resident size.
    malloc_trim(0);
    const pid_t child = fork();
    if (child == 0)
    {
        close(channel[0]);
        Measurement m;
        m.residentBeforeMb = residentMb();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = processCpuSeconds();
        m.triangles = work();
        m.cpuSeconds = processCpuSeconds() - cpuStart;
        m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool sent = write(channel[1], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    Measurement m;
    const bool received = read(channel[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
    close(channel[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!received || status != 0)
    {
        std::fprintf(stderr, "A benchmark case failed.\n");
        std::exit(1);
    }
    m.peakMb = usage.ru_maxrss / 1024.0;
    return m;
}

// Other programs share the machine: each case runs several times, alternating with its yardstick, and
// the run with the least processor time counts. Peak memory does not depend on the load; the largest is kept.
constexpr int kRepeats = 5;

void measurePair(const std::function<long long()>& wrapperWork, const std::function<long long()>& cgalWork,
                 Measurement& wrapper, Measurement& cgal)
{
    for (int repeat = 0; repeat < kRepeats; ++repeat)
    {
        const Measurement w = measureOnceInChild(wrapperWork);
        const Measurement c = measureOnceInChild(cgalWork);
        if (repeat == 0 || w.cpuSeconds < wrapper.cpuSeconds)
            wrapper = w;
        if (repeat == 0 || c.cpuSeconds < cgal.cpuSeconds)
            cgal = c;
    }
}

// The area bound as the switch string needs it: digits and a decimal point, no exponent.
std::string areaSwitch(double area)
{
    char text[64];
    std::snprintf(text, sizeof text, "a%.15f", area);
    return text;
}

struct OwnedOutput
{
    Triangle::triangulateio record{};
    ~OwnedOutput()
    {
        delete[] record.pointlist;
        delete[] record.pointmarkerlist;
        delete[] record.trianglelist;
        delete[] record.triangleattributelist;
        delete[] record.neighborlist;
        delete[] record.segmentlist;
        delete[] record.segmentmarkerlist;
    }
};

Triangle::triangulateio detailRecord(ConstructionDetail& detail)
{
    Triangle::triangulateio in{};
    in.pointlist = detail.points.data();
    in.numberofpoints = static_cast<int>(detail.points.size() / 2);
    in.segmentlist = detail.segments.data();
    in.segmentmarkerlist = detail.segmentMarkers.data();
    in.numberofsegments = static_cast<int>(detail.segments.size() / 2);
    in.holelist = detail.holes.data();
    in.numberofholes = static_cast<int>(detail.holes.size() / 2);
    return in;
}

long long triangulateOrDie(const std::string& switches, const Triangle::triangulateio& in, OwnedOutput& out)
{
    Triangle::TriangulateReport report;
    if (!Triangle::triangulate(switches.c_str(), &in, &out.record, nullptr, report))
    {
        std::fprintf(stderr, "%s\n", report.error.c_str());
        std::exit(1);
    }
    return out.record.numberoftriangles;
}

void printRow(const char* label, const Measurement& m)
{
    std::printf("  %-34s %9lld triangles %8.3f s CPU %8.3f s wall %7.0f MB peak %7.0f MB above input\n", label,
                m.triangles, m.cpuSeconds, m.seconds, m.peakMb, m.peakMb - m.residentBeforeMb);
}

void printRatio(const Measurement& wrapper, const Measurement& cgal)
{
    const double perTriangle = (wrapper.cpuSeconds / wrapper.triangles) / (cgal.cpuSeconds / cgal.triangles);
    std::printf("  triangulator / CGAL alone: CPU time %.2fx, CPU time per triangle %.2fx, memory above input %.2fx\n\n",
                wrapper.cpuSeconds / cgal.cpuSeconds, perTriangle,
                (wrapper.peakMb - wrapper.residentBeforeMb) / (cgal.peakMb - cgal.residentBeforeMb));
}

// The area bound that gives about `targetTriangles`: guessed from the area, then corrected once by a
// trial mesh (fine features make coarse meshes denser than the area alone says).
double areaBoundFor(ConstructionDetail& detail, double targetTriangles)
{
    const double guess = detail.area * 1.9 / targetTriangles;
    const Triangle::triangulateio in = detailRecord(detail);
    OwnedOutput trial;
    const long long triangles = triangulateOrDie("zQpq25" + areaSwitch(guess), in, trial);
    return guess * triangles / targetTriangles;
}

void benchmarkMeshing(ConstructionDetail& detail, double targetTriangles)
{
    const double area = areaBoundFor(detail, targetTriangles);
    const std::string switches = "zQpq25" + areaSwitch(area);
    std::printf("Meshing the detail (%zu points, %zu segments, %zu holes) with \"%s\":\n", detail.points.size() / 2,
                detail.segments.size() / 2, detail.holes.size() / 2, switches.c_str());
    const Triangle::triangulateio in = detailRecord(detail);
    Measurement wrapper;
    Measurement cgal;
    measurePair(
        [&] {
            OwnedOutput out;
            return triangulateOrDie(switches, in, out);
        },
        [&] { return meshWithCgalAlone(detail.points, detail.segments, detail.holes, 25.0, area); }, wrapper, cgal);
    printRow("triangulator", wrapper);
    printRow("CGAL alone", cgal);
    printRatio(wrapper, cgal);
}

void benchmarkRefinement(ConstructionDetail& detail, double targetTriangles)
{
    const std::string switches = "zQpq25" + areaSwitch(areaBoundFor(detail, targetTriangles));
    const Triangle::triangulateio detailIn = detailRecord(detail);
    OwnedOutput mesh;
    triangulateOrDie(switches, detailIn, mesh);
    const Triangle::triangulateio& m = mesh.record;

    // Every triangle asks for half its area; two attributes each, as the simulation mesh gives them.
    std::vector<double> attributes;
    std::vector<double> areas;
    std::vector<int> markers;
    double meanArea = 0.0;
    for (int t = 0; t < m.numberoftriangles; ++t)
    {
        const int* c = m.trianglelist + 3 * t;
        const double* p = m.pointlist;
        const double a = 0.5 * ((p[2 * c[1]] - p[2 * c[0]]) * (p[2 * c[2] + 1] - p[2 * c[0] + 1]) -
                                (p[2 * c[1] + 1] - p[2 * c[0] + 1]) * (p[2 * c[2]] - p[2 * c[0]]));
        areas.push_back(0.5 * a);
        attributes.push_back(0.0);
        attributes.push_back(t);
        meanArea += a / m.numberoftriangles;
    }
    for (int s = 0; s < m.numberofsegments; ++s)
        markers.push_back(s + 1);
    Triangle::triangulateio in{};
    in.pointlist = m.pointlist;
    in.numberofpoints = m.numberofpoints;
    in.segmentlist = m.segmentlist;
    in.segmentmarkerlist = markers.data();
    in.numberofsegments = m.numberofsegments;
    in.trianglelist = m.trianglelist;
    in.numberoftriangles = m.numberoftriangles;
    in.numberofcorners = 3;
    in.triangleattributelist = attributes.data();
    in.numberoftriangleattributes = 2;
    in.trianglearealist = areas.data();

    std::printf("Refining the %d-triangle mesh with \"DzQpraq25n\", every triangle asking for half its area:\n",
                m.numberoftriangles);
    // CGAL alone cannot bound each triangle by the area of the one it came from: it gets the same points,
    // segments and holes and half the mean area as one bound.
    const std::vector<double> points(m.pointlist, m.pointlist + 2 * m.numberofpoints);
    const std::vector<int> segments(m.segmentlist, m.segmentlist + 2 * m.numberofsegments);
    Measurement wrapper;
    Measurement cgal;
    measurePair(
        [&] {
            OwnedOutput out;
            return triangulateOrDie("DzQpraq25n", in, out);
        },
        [&] { return meshWithCgalAlone(points, segments, detail.holes, 25.0, 0.5 * meanArea); }, wrapper, cgal);
    printRow("triangulator", wrapper);
    printRow("CGAL alone (half the mean area)", cgal);
    printRatio(wrapper, cgal);
}

// A 1 m square holding two parallel 0.5 m segments `gap` apart, as imported drawings give them.
ConstructionDetail parallelSegmentsInSquare(double gap)
{
    ConstructionDetail d;
    d.points = {0, 0, 1, 0, 1, 1, 0, 1, 0.25, 0.5, 0.75, 0.5, 0.25, 0.5 + gap, 0.75, 0.5 + gap};
    d.segments = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 6, 7};
    d.segmentMarkers = {1, 2, 3, 4, 5, 6};
    d.area = 1.0;
    return d;
}

// A 1 m x 1 µm rectangle.
ConstructionDetail sliver()
{
    ConstructionDetail d;
    d.points = {0, 0, 1, 0, 1, 1e-6, 0, 1e-6};
    d.segments = {0, 1, 1, 2, 2, 3, 3, 0};
    d.segmentMarkers = {1, 2, 3, 4};
    d.area = 1e-6;
    return d;
}

// Awkward inputs must end soon whatever they hold: each is timed (least processor time of the repeats)
// with the report it gave.
void benchmarkAwkwardInputs()
{
    struct Case
    {
        std::string name;
        ConstructionDetail detail;
        const char* switches;
    };
    std::vector<Case> cases;
    for (const double gap : {1e-4, 1e-6, 1e-8})
    {
        char name[64];
        std::snprintf(name, sizeof name, "segments %.0e apart in 1 m", gap);
        for (const char* switches : {"zQpq", "zQpq30"})
            cases.push_back({name, parallelSegmentsInSquare(gap), switches});
    }
    cases.push_back({"1 m x 1 um sliver", sliver(), "zQpq25"});
    std::printf("Awkward inputs:\n");
    for (Case& c : cases)
    {
        const Triangle::triangulateio in = detailRecord(c.detail);
        Measurement best;
        Triangle::TriangulateReport report;
        for (int repeat = 0; repeat < kRepeats; ++repeat)
        {
            const Measurement m = measureOnceInChild([&] {
                OwnedOutput out;
                return triangulateOrDie(c.switches, in, out);
            });
            if (repeat == 0 || m.cpuSeconds < best.cpuSeconds)
                best = m;
        }
        OwnedOutput out;
        Triangle::triangulate(c.switches, &in, &out.record, nullptr, report);
        std::printf("  %-28s %-7s %8lld triangles %7.3f s CPU  smallest angle %6.2f%s%s\n", c.name.c_str(), c.switches,
                    best.triangles, best.cpuSeconds, report.minimumAngle, report.angleRelaxed ? ", relaxed" : "",
                    report.refinementStopped ? ", stopped at budget" : "");
    }
    std::printf("\n");
}

} // namespace
} // namespace triangle_bench

int main(int argc, char** argv)
{
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    triangle_bench::ConstructionDetail detail = triangle_bench::wallFloorJunction();
    triangle_bench::benchmarkMeshing(detail, 100000.0 * scale);
    triangle_bench::benchmarkMeshing(detail, 1000000.0 * scale);
    triangle_bench::benchmarkRefinement(detail, 100000.0 * scale);
    triangle_bench::benchmarkAwkwardInputs();
    return 0;
}
