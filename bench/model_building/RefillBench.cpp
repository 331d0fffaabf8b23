// Times the refill of an areas graph of 1,000 regions (a 40 x 25 grid of
// cells) with 100 sample points each, after one line change (a stroke
// splitting one cell) and after a group move (the whole drawing moved), at
// 1, 2, 4 and 8 workers, beside a serial fill of every region from scratch
// with the region search.
// Usage: refill_bench [repetitions] (default 5; the best time is reported).
// The worker counts take turns within each repetition, so that a change in
// the machine's load during the run weighs on all of them alike. With PHASES
// set in the environment each refill also prints the times of its phases and
// the threads it used, from the calculation log.

#include "PSLGFillAlgorithmValidatorInst.h"
#include "ProcessLog.h"
#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm/Refill.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Lines = ci::geometry::LinesGraph2D;
using Areas = ci::geometry::AreasGraph2D;
using Vec = Lines::vec2_t;
using Material = ci::heat_conduction_2d::Material;

constexpr int kColumns = 40;
constexpr int kRows = 25;

void drawGrid(Lines& lines, Vec offset, bool splitOne)
{
    lines.clear();
    lines.init(Vec(1, 1), false, true);
    for (int i = 0; i <= kColumns; ++i)
        for (int j = 0; j < kRows; ++j)
            ci::geometry::addLine(lines, offset + Vec(i, j), offset + Vec(i, j + 1), nullptr, nullptr, true, 1e-9);
    for (int j = 0; j <= kRows; ++j)
        for (int i = 0; i < kColumns; ++i)
            ci::geometry::addLine(lines, offset + Vec(i, j), offset + Vec(i + 1, j), nullptr, nullptr, true, 1e-9);
    if (splitOne)
    {
        // A diagonal through cell (10, 10), from corner to corner.
        ci::geometry::addLine(lines, offset + Vec(10, 10), offset + Vec(11, 11), nullptr, nullptr, true, 1e-9);
    }
}

std::list<Vec> samplePoints(int i, int j)
{
    std::list<Vec> points;
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b)
            points.emplace_back(i + 0.05 + 0.1 * a, j + 0.05 + 0.1 * b);
    return points;
}

void fillAll(const Lines& lines, Areas& areas, Vec offset, bool withPoints)
{
    const boost::function1<void, Areas::cycle_set_t&> none;
    for (int i = 0; i < kColumns; ++i)
        for (int j = 0; j < kRows; ++j)
        {
            Material material;
            material.m_strName = L"m" + std::to_wstring((i + j) % 7);
            Areas::cycle_t* cycle = ci::geometry::floodFill(lines, areas, offset + Vec(i + 0.5, j + 0.5), material, none);
            if (cycle != nullptr && withPoints)
                cycle->setContainedPoints(samplePoints(i, j));
        }
}

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Time of one refill on a fresh copy of the scene.
double timeRefill(bool move, int workers, std::size_t& cycles)
{
    Lines lines(Vec(1, 1), true, true);
    Areas areas(Vec(1, 1), true);
    drawGrid(lines, Vec(0, 0), false);
    fillAll(lines, areas, Vec(0, 0), true);
    std::vector<Vec> shifts;
    if (move)
    {
        drawGrid(lines, Vec(0.5, 0), false);
        shifts.assign(areas.getCycles().size(), Vec(0.5, 0));
    }
    else
        drawGrid(lines, Vec(0, 0), true);
    ci::geometry::RefillOptions options;
    options.workers = workers;
    const std::size_t logged = calculationLogText().size();
    const double time =
        seconds([&] { ci::geometry::refill(lines, areas, shifts, {}, {}, {}, {}, 10, options); });
    cycles = areas.getCycles().size();
    if (std::getenv("PHASES") != nullptr)
    {
        std::printf("  %s, %d workers:", move ? "group move" : "one-line change", workers);
        std::istringstream log(calculationLogText().substr(logged));
        for (std::string line; std::getline(log, line);)
            if (line.find("time") != std::string::npos || line.find("Parallelism") != std::string::npos)
                std::printf(" [%s]", line.c_str());
        std::printf("\n");
    }
    return time;
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    double scratch = 1e300;
    for (int r = 0; r < repetitions; ++r)
    {
        Lines lines(Vec(1, 1), true, true);
        drawGrid(lines, Vec(0, 0), true);
        Areas areas(Vec(1, 1), true);
        scratch = std::min(scratch, seconds([&] { fillAll(lines, areas, Vec(0, 0), false); }));
    }
    std::printf("serial fill of %d regions from scratch: %.4f s\n", kColumns * kRows, scratch);

    const std::vector<int> workerCounts{1, 2, 4, 8};
    for (const bool move : {false, true})
    {
        std::vector<double> best(workerCounts.size(), 1e300);
        std::vector<std::size_t> cycles(workerCounts.size(), 0);
        for (int r = 0; r < repetitions; ++r)
            for (std::size_t w = 0; w < workerCounts.size(); ++w)
                best[w] = std::min(best[w], timeRefill(move, workerCounts[w], cycles[w]));
        const double one = best.front();
        for (std::size_t w = 0; w < workerCounts.size(); ++w)
        {
            const int workers = workerCounts[w];
            const double t = best[w];
            std::printf(
                "%-16s workers %d: %.4f s (%zu regions after; %.1fx faster than from scratch; %.2fx of 1 "
                "worker)\n",
                move ? "group move" : "one-line change", workers, t, cycles[w], scratch / t, t / one);
        }
    }
    return 0;
}
