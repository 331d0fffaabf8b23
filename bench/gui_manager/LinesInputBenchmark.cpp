// Pointer motions of the construction-line editor as the canvas handles
// them: snap the pointer (computeSnappedPosition with every snap switch on),
// hand it to OnMouseMotion, read back the preview and the labels the canvas
// draws. Two tools: a line being dragged from an anchor (preview segment,
// length label and status text), and a mesh of 1,000 lines being placed
// (mode 7: the whole mesh previewed at the pointer). Side by side in the same
// run with the floor: computeSnappedPosition alone on the same positions.
//
// The drawing: unit squares two units apart on a 125 x 100 grid (12,500
// squares, 50,000 arches) with 50 construction axes of each kind. 10,000
// pointer positions drawn uniformly over the drawing (fixed seed). Each
// position is timed in three runs after a warm-up; printed are the mean, the
// 99th percentile, and the worst position taking the best of its runs (a
// call preempted on a loaded machine is left out that way, a position slow by
// itself is not). Then the ratio of the means to the floor.
//
// Run: lines_input_bench [tolerance] (default 0.1 world units).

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
using Vec3 = Editor::vec3_t;

using lines_bench::kColumns;
using lines_bench::kRows;
constexpr int kMeshLines = 1000;
constexpr int kRuns = 3;

using lines_bench::millis;
using lines_bench::squares;
using lines_bench::Stats;
using lines_bench::statsOf;

void print(const char* label, const Stats& s)
{
    std::printf("  %-34s mean %7.4f ms  p99 %7.4f ms  worst position (best of runs) %7.4f ms\n", label,
                s.mean, s.p99, s.worstBestOfRuns);
}

// Keeps the optimiser from dropping work whose result is not otherwise used.
volatile double sink = 0;

struct Timings
{
    std::vector<std::vector<double>> motion = std::vector<std::vector<double>>(kRuns);
    std::vector<std::vector<double>> snapOnly = std::vector<std::vector<double>>(kRuns);
};

// The canvas's path for one motion, and the snap alone, on every position.
Timings replay(Editor& editor, const std::vector<Vec>& positions, double tolerance)
{
    const double gridStep = 0.25;
    const auto snap = [&](const Vec& p)
    {
        const Vec grid(std::round(p.x / gridStep) * gridStep, std::round(p.y / gridStep) * gridStep);
        Vec snapped = p;
        Vec marker = p;
        bool perpendicular = false;
        editor.computeSnappedPosition(p, grid, snapped, marker, tolerance, 0.20000000298023224, true, true,
                                      true, true, true, &perpendicular);
        return snapped;
    };
    Timings timings;
    for (int pass = -1; pass < kRuns; ++pass)
    {
        std::vector<double>& motionTimes = timings.motion[static_cast<std::size_t>(std::max(pass, 0))];
        std::vector<double>& snapTimes = timings.snapOnly[static_cast<std::size_t>(std::max(pass, 0))];
        motionTimes.clear();
        snapTimes.clear();
        for (const Vec& p : positions)
        {
            auto start = std::chrono::steady_clock::now();
            const Vec snapped = snap(p);
            editor.OnMouseMotion(Vec3(snapped.x, snapped.y, 0), true, false, tolerance);
            const auto& preview = editor.getOperationGUIPositions();
            const auto& labels = editor.getOperationGUILabels();
            motionTimes.push_back(millis(std::chrono::steady_clock::now() - start));
            sink = sink + (preview.empty() ? 0.0 : preview.back().x) + static_cast<double>(labels.size());

            start = std::chrono::steady_clock::now();
            const Vec alone = snap(p);
            snapTimes.push_back(millis(std::chrono::steady_clock::now() - start));
            sink = sink + alone.y;
        }
    }
    return timings;
}

void report(const char* tool, const Timings& timings)
{
    const Stats motion = statsOf(timings.motion);
    const Stats floor = statsOf(timings.snapOnly);
    std::printf("%s\n", tool);
    print("snap + OnMouseMotion + read-back", motion);
    print("computeSnappedPosition alone", floor);
    std::printf("  ratio of the means                 %.2f  (target: mean below 1 ms per motion)\n",
                motion.mean / floor.mean);
}

} // namespace

int main(int argc, char** argv)
{
    const double tolerance = argc > 1 ? std::atof(argv[1]) : 0.1;
    if (!(tolerance > 0))
    {
        std::fprintf(stderr, "usage: lines_input_bench [tolerance > 0]\n");
        return 1;
    }
    const auto lines = squares();
    auto axes = boost::make_shared<Axes>();
    auto editor = boost::make_shared<Editor>(boost::shared_ptr<ci::UnitsManager>(), lines, axes,
                                             Editor::sync_validators_t(), 40, 120, 0.0001, true);
    for (int i = 0; i < 50; ++i)
    {
        editor->addHorizontalConstructionAxis(4.0 * i + 0.3);
        editor->addVerticalConstructionAxis(5.0 * i + 0.7);
    }
    editor->setScreenExtremities(Vec(0, 0), Vec(2.0 * kColumns, 2.0 * kRows));

    std::mt19937 random(76);
    std::uniform_real_distribution<double> x(0, 2.0 * kColumns);
    std::uniform_real_distribution<double> y(0, 2.0 * kRows);
    std::vector<Vec> positions(10000);
    for (Vec& p : positions)
        p = Vec(x(random), y(random));
    std::printf("%zu arches, %zu pointer motions per run, %d runs, tolerance %g\n", lines->getArches().size(),
                positions.size(), kRuns, tolerance);

    // A line dragged from the middle of the drawing: the press as the
    // canvas delivers it.
    editor->startOperation(Editor::OperationLine);
    editor->OnMouseLeftDown(Vec3(125.5, 100.5, 0), tolerance);
    report("line drag (mode 3, step 1)", replay(*editor, positions, tolerance));

    // A zig-zag of 1,000 lines being placed.
    std::vector<Vec> meshPoints;
    std::vector<int> meshIndices;
    for (int i = 0; i <= kMeshLines; ++i)
        meshPoints.emplace_back(0.01 * i, (i % 2) * 0.02);
    for (int i = 0; i < kMeshLines; ++i)
    {
        meshIndices.push_back(i);
        meshIndices.push_back(i + 1);
    }
    editor->addMesh(meshPoints, meshIndices);
    report("mesh placement (mode 7, 1,000 lines)", replay(*editor, positions, tolerance));
    return 0;
}
