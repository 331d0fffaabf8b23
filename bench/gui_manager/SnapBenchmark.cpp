// Snapping on every pointer motion: computeSnappedPosition of the
// construction-line editor over a lines graph of 50,000 arches plus two snap
// graphs of 50,000 arches each, with every snap switch on (grid alignment
// included), construction axes, and a line being drawn from an anchor with
// the dominant-axis mode held, so that each graph is snapped twice (free,
// then along the held direction). Side by side in the same run with the
// floor: the graph's bare findClosestNode on the same positions over the same
// three graphs.
//
// The drawings: unit squares two units apart on a 125 x 100 grid (12,500
// squares, 50,000 arches), the snap graphs the same grid shifted by (0.5,
// 0.5) and (1.25, 0.75), so that their lines cross the editor's. 10,000
// pointer positions drawn uniformly over the drawing (fixed seed).
//
// Run: snap_bench [tolerance] (default 0.1 world units, a close view; the
// canvas passes twice its pick distance in pixels). Each position is timed in
// three runs after a warm-up. Printed: the mean, the 99th and 99.9th
// percentiles and the worst of all timed calls, and the worst position taking
// the best of its three runs: on a loaded machine a call can be preempted for
// milliseconds, which the best of three leaves out while a position that is
// slow by itself stays slow in every run. Then the ratio of the means.

#include "Graph2DGUIManagerInst.h"
#include "LinesBenchGrid.h"
#include "geometry/ConstructionAxes.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{

using Lines = ci::geometry::LinesGraph2D;
using Editor = ci::geometry::LinesGUIManager;
using Axes = ci::geometry::ConstructionAxes<double>;
using Vec = Lines::vec2_t;

using lines_bench::kColumns;
using lines_bench::kRows;

using lines_bench::millis;
using lines_bench::squares;
using lines_bench::Stats;
using lines_bench::statsOf;

void print(const char* label, const Stats& s)
{
    std::printf("  %-28s mean %7.4f ms  p99 %7.4f  p99.9 %7.4f  worst %7.4f  worst position (best of runs) "
                "%7.4f ms\n",
                label, s.mean, s.p99, s.p999, s.worst, s.worstBestOfRuns);
}

// Keeps the optimiser from dropping work whose result is not otherwise used.
volatile double sink = 0;

} // namespace

int main(int argc, char** argv)
{
    const double tolerance = argc > 1 ? std::atof(argv[1]) : 0.1;
    if (!(tolerance > 0))
    {
        std::fprintf(stderr, "usage: snap_bench [tolerance > 0]\n");
        return 1;
    }
    const auto lines = squares(Vec(0, 0));
    const auto snapA = squares(Vec(0.5, 0.5));
    const auto snapB = squares(Vec(1.25, 0.75));
    auto axes = boost::make_shared<Axes>();
    auto editor = boost::make_shared<Editor>(boost::shared_ptr<ci::UnitsManager>(), lines, axes,
                                             Editor::sync_validators_t(), 40, 120, 0.0001, true);
    for (int i = 0; i < 50; ++i)
    {
        editor->addHorizontalConstructionAxis(4.0 * i + 0.3);
        editor->addVerticalConstructionAxis(5.0 * i + 0.7);
    }
    editor->addSnapGraph(snapA);
    editor->addSnapGraph(snapB);
    // A line from (125, 100) being drawn, the dominant axis held.
    editor->startOperation(Editor::OperationLine);
    editor->setOperationState(Editor::OperationLine, 1);
    editor->getMutableOperationPositions().push_back(Vec(125, 100));
    editor->setAxisMode(Editor::AxisDominant);

    std::mt19937 random(74);
    std::uniform_real_distribution<double> x(0, 2.0 * kColumns);
    std::uniform_real_distribution<double> y(0, 2.0 * kRows);
    std::vector<Vec> positions(10000);
    for (Vec& p : positions)
        p = Vec(x(random), y(random));
    const double gridStep = 0.25;

    // One warm-up pass over both, then the timed runs.
    constexpr int kRuns = 3;
    std::vector<std::vector<double>> snapping(kRuns);
    std::vector<std::vector<double>> closest(kRuns);
    int snappedCount = 0;
    for (int pass = -1; pass < kRuns; ++pass)
    {
        std::vector<double>& snapTimes = snapping[static_cast<std::size_t>(std::max(pass, 0))];
        std::vector<double>& closestTimes = closest[static_cast<std::size_t>(std::max(pass, 0))];
        snapTimes.clear();
        closestTimes.clear();
        snappedCount = 0;
        for (const Vec& p : positions)
        {
            const Vec grid(std::round(p.x / gridStep) * gridStep, std::round(p.y / gridStep) * gridStep);
            Vec snapped = p;
            Vec marker = p;
            bool perpendicular = false;
            auto start = std::chrono::steady_clock::now();
            const bool hit =
                editor->computeSnappedPosition(p, grid, snapped, marker, tolerance, 0.20000000298023224, true,
                                               true, true, true, true, &perpendicular);
            snapTimes.push_back(millis(std::chrono::steady_clock::now() - start));
            snappedCount += hit ? 1 : 0;
            sink = sink + snapped.x + marker.y;

            start = std::chrono::steady_clock::now();
            const auto* a = lines->findClosestNode(p, tolerance);
            const auto* b = snapA->findClosestNode(p, tolerance);
            const auto* c = snapB->findClosestNode(p, tolerance);
            closestTimes.push_back(millis(std::chrono::steady_clock::now() - start));
            sink = sink + (a != nullptr ? 1 : 0) + (b != nullptr ? 1 : 0) + (c != nullptr ? 1 : 0);
        }
    }
    const Stats s = statsOf(snapping);
    const Stats f = statsOf(closest);
    std::printf("3 graphs x %zu arches, %zu pointer positions, tolerance %g, %d snapped or held\n",
                lines->getArches().size(), positions.size(), tolerance, snappedCount);
    print("computeSnappedPosition", s);
    print("findClosestNode x 3 (floor)", f);
    std::printf("  ratio of the means           %.2f  (target: mean below 0.1 ms, no call above 1 ms)\n",
                s.mean / f.mean);
    return 0;
}
