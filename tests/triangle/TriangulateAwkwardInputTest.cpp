#include "AwkwardDomains.h"
#include "Domains.h"
#include "MeshChecks.h"
#include "TriangulationRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace triangle_test
{
namespace
{

// Every edge has at most one triangle on each side, and an edge with a triangle on one side only lies on
// an output segment: triangles meet edge to edge, with no overlap and no hanging point. Holds for
// domains bounded by segments.
::testing::AssertionResult trianglesMeetEdgeToEdge(const Triangle::triangulateio& out)
{
    std::set<std::pair<int, int>> directed;
    for (int t = 0; t < out.numberoftriangles; ++t)
        for (int k = 0; k < 3; ++k)
            if (!directed.emplace(out.trianglelist[3 * t + k], out.trianglelist[3 * t + (k + 1) % 3]).second)
                return ::testing::AssertionFailure() << "two triangles on one side of an edge of triangle " << t;
    std::set<std::pair<int, int>> segments;
    for (int s = 0; s < out.numberofsegments; ++s)
        segments.insert(std::minmax(out.segmentlist[2 * s], out.segmentlist[2 * s + 1]));
    for (const auto& edge : directed)
        if (directed.count({edge.second, edge.first}) == 0 && segments.count(std::minmax(edge.first, edge.second)) == 0)
            return ::testing::AssertionFailure() << "edge " << edge.first << "-" << edge.second
                                                 << " borders one triangle but lies on no segment";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult isValidConformingMesh(const TriangulationRun& run, double area)
{
    const Triangle::triangulateio& out = *run.out;
    if (out.numberoftriangles == 0)
        return ::testing::AssertionFailure() << "no triangles";
    for (const auto& check : {inputPointsKeptAtTheirIndices(run.in, out), trianglesAreCounterClockwise(out),
                              segmentsAreChainsOfPieces(run.in, out, true), trianglesMeetEdgeToEdge(out)})
        if (!check)
            return check;
    if (std::abs(totalArea(out) - area) > 1e-9 * area)
        return ::testing::AssertionFailure() << "area " << totalArea(out) << " instead of " << area;
    return ::testing::AssertionSuccess();
}

// The largest ratio of an output triangle's area to the area its input triangle allows, found by testing
// every input triangle; 0 when no area applies.
double largestAreaRatio(const Triangle::triangulateio& in, const Triangle::triangulateio& out)
{
    double largest = 0.0;
    for (int t = 0; t < out.numberoftriangles; ++t)
    {
        double x = 0.0;
        double y = 0.0;
        centroid(out, t, x, y);
        const int origin = containingTriangle(in, x, y);
        if (origin >= 0 && in.trianglearealist[origin] > 0.0)
            largest = std::max(largest, triangleArea(out, t) / in.trianglearealist[origin]);
    }
    return largest;
}

// The report says what the mesh is: its smallest angle, whether it reached the angle asked for, whether
// a triangle is larger than allowed, and a warning exactly when a criterion was missed.
::testing::AssertionResult reportIsTruthful(const TriangulationRun& run, double requestedAngle)
{
    const Triangle::TriangulateReport& report = run.report;
    const double angle = smallestAngleDegrees(*run.out);
    if (std::abs(report.minimumAngle - angle) > 1e-6)
        return ::testing::AssertionFailure() << "reported angle " << report.minimumAngle << ", found " << angle;
    if (report.angleRelaxed != (angle < requestedAngle - 1e-9) && std::abs(angle - requestedAngle) > 1e-9)
        return ::testing::AssertionFailure() << "angleRelaxed " << report.angleRelaxed << " with smallest angle "
                                             << angle << " for " << requestedAngle << " asked";
    if (run.in.trianglearealist != nullptr)
    {
        const double ratio = largestAreaRatio(run.in, *run.out);
        if (report.areaExceeded ? !(report.largestAreaRatio > 1.0 && ratio > 1.0 - 1e-9) : ratio > 1.0 + 1e-9)
            return ::testing::AssertionFailure() << "areaExceeded " << report.areaExceeded << " with ratio "
                                                 << report.largestAreaRatio << ", found " << ratio;
    }
    const bool missed = report.angleRelaxed || report.areaExceeded || report.refinementStopped;
    if (missed == report.warning.empty())
        return ::testing::AssertionFailure() << "warning \"" << report.warning << "\" for a mesh that "
                                             << (missed ? "missed a criterion" : "met every criterion");
    return ::testing::AssertionSuccess();
}

struct AwkwardCase
{
    Domain (*domain)();
    const char* switches;
    // Refinement cases mesh the domain with "zQp" first and ask every triangle for a quarter of its area.
    bool refinesPlainMesh;
    // Whether the angle asked for can be reached. Features below a ten-thousandth of the section's size
    // are not resolved: the triangles next to them keep small angles, and the report must say so.
    bool reachesAngle;
};

void PrintTo(const AwkwardCase& c, std::ostream* os) { *os << c.domain().name << " " << c.switches; }

Domain gap1em4() { return parallelSegmentsInSquare(1e-4); }
Domain gap1em6() { return parallelSegmentsInSquare(1e-6); }
Domain gap1em8() { return parallelSegmentsInSquare(1e-8); }

double requestedAngle(const std::string& switches)
{
    const std::size_t q = switches.find('q');
    if (q == std::string::npos)
        return 0.0;
    const double angle = std::atof(switches.c_str() + q + 1);
    return angle > 0.0 ? angle : 20.0;
}

class TriangulateAwkwardInputTest : public ::testing::TestWithParam<AwkwardCase>
{
};

TEST_P(TriangulateAwkwardInputTest, EndsSoonWithAValidMeshAndATruthfulReport)
{
    const AwkwardCase& c = GetParam();
    Domain domain = c.domain();
    PlanarGraph input;
    TriangulationRun plain;
    if (c.refinesPlainMesh)
    {
        plain = runTriangulation("zQp", domain.graph);
        ASSERT_TRUE(plain.succeeded) << plain.report.error;
        const Triangle::triangulateio& mesh = *plain.out;
        input = refinementInput(mesh, domain.region, [&mesh](int t) { return triangleArea(mesh, t) / 4.0; });
    }
    PlanarGraph& graph = c.refinesPlainMesh ? input : domain.graph;

    const auto start = std::chrono::steady_clock::now();
    TriangulationRun run = runTriangulation(c.switches, graph);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(run.succeeded) << run.report.error;
    std::printf("%-30s %-12s %8d triangles %7.3f s, smallest angle %6.2f%s%s%s\n", domain.name.c_str(), c.switches,
                run.out->numberoftriangles, seconds, run.report.minimumAngle,
                run.report.angleRelaxed ? ", angle relaxed" : "", run.report.areaExceeded ? ", area exceeded" : "",
                run.report.refinementStopped ? ", stopped at budget" : "");

    // Generous for a shared machine; the benchmark measures the real times.
    EXPECT_LT(seconds, 10.0);
    EXPECT_TRUE(isValidConformingMesh(run, domain.area));
    EXPECT_TRUE(reportIsTruthful(run, requestedAngle(c.switches)));
    EXPECT_EQ(run.report.angleRelaxed, !c.reachesAngle);
    if (c.reachesAngle)
    {
        EXPECT_FALSE(run.report.refinementStopped);
    }
    if (std::string(c.switches).find('n') != std::string::npos)
    {
        EXPECT_TRUE(neighboursAreConsistent(*run.out));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TriangulateAwkwardInputTest,
    ::testing::Values(AwkwardCase{gap1em4, "zQpq", false, true}, AwkwardCase{gap1em4, "zQpq30", false, true},
                      AwkwardCase{gap1em4, "DzQpraq25n", true, true}, AwkwardCase{gap1em6, "zQpq", false, false},
                      AwkwardCase{gap1em6, "zQpq30", false, false}, AwkwardCase{gap1em6, "DzQpraq25n", true, false},
                      AwkwardCase{gap1em8, "zQpq", false, false}, AwkwardCase{gap1em8, "zQpq30", false, false},
                      AwkwardCase{gap1em8, "DzQpraq25n", true, false}, AwkwardCase{sliver, "zQpq25", false, false},
                      AwkwardCase{segmentEndingNearAnother, "zQpq", false, false},
                      AwkwardCase{segmentEndingNearAnother, "DzQpraq25n", true, false},
                      AwkwardCase{squareWithHundredHoles, "zQpq", false, true},
                      AwkwardCase{squareWithHundredHoles, "DzQpraq25n", true, true}));

} // namespace
} // namespace triangle_test
