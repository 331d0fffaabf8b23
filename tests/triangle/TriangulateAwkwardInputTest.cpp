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
    // Whether refinement must stop at its budget of insertions.
    bool stopsAtBudget = false;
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

    // Generous for a shared machine (and ten times more under the sanitizers); the benchmark measures the
    // real times.
#ifdef __SANITIZE_ADDRESS__
    const double limit = 100.0;
#else
    const double limit = 10.0;
#endif
    EXPECT_LT(seconds, limit);
    EXPECT_TRUE(isValidConformingMesh(run, domain.area));
    EXPECT_TRUE(reportIsTruthful(run, requestedAngle(c.switches)));
    EXPECT_EQ(run.report.angleRelaxed, !c.reachesAngle);
    EXPECT_EQ(run.report.refinementStopped, c.stopsAtBudget);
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
                      AwkwardCase{squareWithHundredHoles, "DzQpraq25n", true, true},
                      AwkwardCase{manyNearPairs, "zQpq", false, false, true}));

// Union-find over the output points, joined along every triangle edge and segment piece.
class PointComponents
{
public:
    explicit PointComponents(const Triangle::triangulateio& out) : m_parent(out.numberofpoints)
    {
        std::iota(m_parent.begin(), m_parent.end(), 0);
        for (int t = 0; t < out.numberoftriangles; ++t)
            for (int k = 0; k < 3; ++k)
                join(out.trianglelist[3 * t + k], out.trianglelist[3 * t + (k + 1) % 3]);
        for (int s = 0; s < out.numberofsegments; ++s)
            join(out.segmentlist[2 * s], out.segmentlist[2 * s + 1]);
    }

    int of(int p)
    {
        while (m_parent[p] != p)
            p = m_parent[p] = m_parent[m_parent[p]];
        return p;
    }

private:
    void join(int a, int b) { m_parent[of(a)] = of(b); }

    std::vector<int> m_parent;
};

TEST(TriangulateDetachedEdgeTest, RefinedDetachedEdgeKeepsBothSidesApart)
{
    // Two regions sharing the edge x = 1, meshed, then detached as a mesh detaches a single connection:
    // the right region gets its own copies of the edge's ends, its own copy of the edge (marker 100) and
    // its outline segments moved to the copies. Both directions of the copy are tried.
    for (const bool copyReversed : {false, true})
    {
        SCOPED_TRACE(copyReversed ? "copy runs the other way" : "copy runs the same way");
        Domain domain = twoRegionsSharingEdge();
        TriangulationRun base = runTriangulation("zQp", domain.graph);
        ASSERT_TRUE(base.succeeded) << base.report.error;
        const Triangle::triangulateio& mesh = *base.out;
        PlanarGraph input =
            refinementInput(mesh, domain.region, [&mesh](int t) { return triangleArea(mesh, t) / 20.0; });
        const int bottom = 1; // (1, 0)
        const int top = 4;    // (1, 1)
        const int bottomCopy = input.numberOfPoints();
        const int topCopy = bottomCopy + 1;
        input.points.insert(input.points.end(), {1.0, 0.0, 1.0, 1.0});
        const auto toCopies = [&](std::vector<int>::iterator first, std::vector<int>::iterator last) {
            std::replace(first, last, bottom, bottomCopy);
            std::replace(first, last, top, topCopy);
        };
        for (int t = 0; t < input.numberOfTriangles(); ++t)
            if (input.triangleAttributes[2 * t] == 1.0)
                toCopies(input.triangles.begin() + 3 * t, input.triangles.begin() + 3 * t + 3);
        int sharedMarker = 0;
        for (int s = 0; s < input.numberOfSegments(); ++s)
        {
            const double xMid = 0.5 * (input.points[2 * input.segments[2 * s]] +
                                       input.points[2 * input.segments[2 * s + 1]]);
            if (xMid == 1.0)
                sharedMarker = input.segmentMarkers[s];
            else if (xMid > 1.0)
                toCopies(input.segments.begin() + 2 * s, input.segments.begin() + 2 * s + 2);
        }
        ASSERT_NE(sharedMarker, 0);
        const int copyMarker = 100;
        input.segments.push_back(copyReversed ? topCopy : bottomCopy);
        input.segments.push_back(copyReversed ? bottomCopy : topCopy);
        input.segmentMarkers.push_back(copyMarker);

        TriangulationRun run = runTriangulation("DzQpraq25n", input);
        ASSERT_TRUE(run.succeeded) << run.report.error;
        const Triangle::triangulateio& out = *run.out;
        EXPECT_TRUE(isValidConformingMesh(run, domain.area));
        EXPECT_TRUE(reportIsTruthful(run, 25.0));
        EXPECT_TRUE(neighboursAreConsistent(out));

        // Which regions' triangles use each point.
        std::vector<std::set<int>> regionsAt(out.numberofpoints);
        for (int t = 0; t < out.numberoftriangles; ++t)
            for (int k = 0; k < 3; ++k)
                regionsAt[out.trianglelist[3 * t + k]].insert(static_cast<int>(out.triangleattributelist[2 * t]));
        for (int p = 0; p < out.numberofpoints; ++p)
            EXPECT_LE(regionsAt[p].size(), 1u) << "point " << p << " is used by both sides";
        EXPECT_EQ(regionsAt[bottom], std::set<int>{0});
        EXPECT_EQ(regionsAt[top], std::set<int>{0});
        EXPECT_EQ(regionsAt[bottomCopy], std::set<int>{1});
        EXPECT_EQ(regionsAt[topCopy], std::set<int>{1});

        // No triangle edge or segment piece joins the sides, anywhere along the edge.
        PointComponents components(out);
        std::set<int> left;
        std::set<int> right;
        for (int t = 0; t < out.numberoftriangles; ++t)
            (out.triangleattributelist[2 * t] == 0.0 ? left : right).insert(components.of(out.trianglelist[3 * t]));
        for (const int component : left)
            EXPECT_EQ(right.count(component), 0u) << "the sides are joined";

        // Points added on the edge exist once per side, each carrying its side's segment marker.
        std::map<double, std::vector<int>> addedOnEdge; // y -> points
        for (int p = run.in.numberofpoints; p < out.numberofpoints; ++p)
            if (out.pointlist[2 * p] == 1.0)
                addedOnEdge[out.pointlist[2 * p + 1]].push_back(p);
        EXPECT_GE(addedOnEdge.size(), 3u);
        for (const auto& [y, points] : addedOnEdge)
        {
            ASSERT_EQ(points.size(), 2u) << "at y = " << y;
            std::set<int> sides;
            for (const int p : points)
            {
                ASSERT_EQ(regionsAt[p].size(), 1u) << "point " << p << " at y = " << y;
                const int side = *regionsAt[p].begin();
                sides.insert(side);
                EXPECT_EQ(out.pointmarkerlist[p], side == 0 ? sharedMarker : copyMarker) << "point " << p;
            }
            EXPECT_EQ(sides, (std::set<int>{0, 1})) << "at y = " << y;
        }

        // Each copy of the edge is a chain over its own side's points, as many pieces on both sides.
        int sharedPieces = 0;
        int copyPieces = 0;
        for (int s = 0; s < out.numberofsegments; ++s)
        {
            const int marker = out.segmentmarkerlist[s];
            if (marker != sharedMarker && marker != copyMarker)
                continue;
            (marker == sharedMarker ? sharedPieces : copyPieces) += 1;
            for (const int p : {out.segmentlist[2 * s], out.segmentlist[2 * s + 1]})
                EXPECT_EQ(regionsAt[p], std::set<int>{marker == sharedMarker ? 0 : 1}) << "piece " << s;
        }
        EXPECT_EQ(sharedPieces, copyPieces);
        EXPECT_EQ(sharedPieces, static_cast<int>(addedOnEdge.size()) + 1);
    }
}

} // namespace
} // namespace triangle_test
