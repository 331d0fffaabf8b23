#pragma once

// What the construction-line benches share: the grid of unit squares they
// snap and draw over, and the statistics of timings per pointer position.

#include "Graph2DGUIManagerInst.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace lines_bench
{

using Lines = ci::geometry::LinesGraph2D;
using Vec = Lines::vec2_t;

constexpr int kColumns = 125;
constexpr int kRows = 100; // 12,500 squares, 50,000 arches

// kColumns x kRows unit squares two units apart, the first with its corner at `offset`.
inline boost::shared_ptr<Lines> squares(const Vec& offset = Vec(0, 0))
{
    auto graph = boost::make_shared<Lines>(Vec(300, 300), true, true);
    for (int row = 0; row < kRows; ++row)
    {
        for (int column = 0; column < kColumns; ++column)
        {
            const Vec corner = offset + Vec(2.0 * column, 2.0 * row);
            Lines::node_t* nodes[4] = {
                graph->addNode(corner, false, 0), graph->addNode(corner + Vec(1, 0), false, 0),
                graph->addNode(corner + Vec(1, 1), false, 0), graph->addNode(corner + Vec(0, 1), false, 0)};
            for (int i = 0; i < 4; ++i)
                graph->addArch(nodes[i], nodes[(i + 1) % 4]);
        }
    }
    return graph;
}

inline double millis(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Milliseconds over every run and position; the worst position takes its best run.
struct Stats
{
    double mean;
    double p99;
    double p999;
    double worst;
    double worstBestOfRuns;
};

// times[run][position]
inline Stats statsOf(const std::vector<std::vector<double>>& times)
{
    std::vector<double> all;
    std::vector<double> best(times.front().size(), 1e300);
    for (const std::vector<double>& run : times)
    {
        all.insert(all.end(), run.begin(), run.end());
        for (std::size_t i = 0; i < run.size(); ++i)
            best[i] = std::min(best[i], run[i]);
    }
    double sum = 0;
    for (double time : all)
        sum += time;
    std::sort(all.begin(), all.end());
    return Stats{sum / static_cast<double>(all.size()), all[all.size() * 99 / 100],
                 all[all.size() * 999 / 1000], all.back(), *std::max_element(best.begin(), best.end())};
}

} // namespace lines_bench
