// The boundary morphology kept up to date while one id is assigned to a strip
// of 10,000 arches, arch by arch, as the boundary editor does (set the arch's
// id, then elementChanged), on a validated morphology of a boundary graph of
// about 100,000 arches; side by side in the same run with one full
// computation of the same graph (reset and validate), which is what every
// question after an undo, a redo or a reset costs.
//
// The graph is a lattice of 251 x 200 nodes joined by horizontal and vertical
// arches (99,949 arches), each carrying one of ten ids or none; the strip is a
// connected serpentine path through the lattice. Before each repetition the
// strip's ids are put back and the morphology is computed in full, untimed.
//
// Run: boundary_morphology_bench [repeats] (default 21). Prints the median and
// best time of each and the ratio of the medians.

#include "Graph2DBoundaryGUIManagerInst.h"
#include "../common/Timing.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{

using Graph = ci::geometry::BoundaryGraph2D;
using Morphology = ci::geometry::BoundaryMorphology2D;
using Arch = Graph::arch_t;
using bench::Clock;
using bench::milliseconds;
using bench::median;

constexpr int kColumns = 251;
constexpr int kRows = 200;
constexpr std::size_t kStripLength = 10000;
constexpr int kStripID = 4;

struct Lattice
{
    boost::shared_ptr<Graph> graph = boost::make_shared<Graph>();
    std::vector<Arch*> strip;
};

Lattice buildLattice()
{
    Lattice lattice;
    Graph& graph = *lattice.graph;
    std::vector<Graph::node_t*> nodes;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            nodes.push_back(graph.addNode(Graph::vec2_t(c, r), false, 0.0));
    const auto at = [&](int c, int r) { return nodes[static_cast<std::size_t>(r * kColumns + c)]; };

    // Rows of horizontal arches; the serpentine strip runs along row r from
    // left to right when r is even, back when it is odd, and climbs to the
    // next row at the row's end.
    std::vector<std::vector<Arch*>> horizontal(kRows), vertical(kRows);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c + 1 < kColumns; ++c)
            horizontal[static_cast<std::size_t>(r)].push_back(graph.addArch(at(c, r), at(c + 1, r)));
    for (int r = 0; r + 1 < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            vertical[static_cast<std::size_t>(r)].push_back(graph.addArch(at(c, r), at(c, r + 1)));

    for (int r = 0; r < kRows && lattice.strip.size() < kStripLength; ++r)
    {
        std::vector<Arch*> row = horizontal[static_cast<std::size_t>(r)];
        if (r % 2 == 1)
            std::reverse(row.begin(), row.end());
        for (Arch* arch : row)
            if (lattice.strip.size() < kStripLength)
                lattice.strip.push_back(arch);
        if (lattice.strip.size() < kStripLength && r + 1 < kRows)
            lattice.strip.push_back(vertical[static_cast<std::size_t>(r)][r % 2 == 0 ? kColumns - 1 : 0]);
    }

    std::mt19937 rng(81);
    std::uniform_int_distribution<int> id(-1, 9);
    for (Arch* arch : graph.getArches())
        arch->boundaryID = id(rng);
    return lattice;
}

bool sameAnswers(Morphology& a, Morphology& b)
{
    for (int i = -1; i <= 11; ++i)
    {
        if (a.getUsageCount(i) != b.getUsageCount(i))
            return false;
        for (int j = -1; j <= 11; ++j)
            if (a.getNeighbourCount(i, j) != b.getNeighbourCount(i, j))
                return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    Lattice lattice = buildLattice();
    std::vector<int> original;
    for (const Arch* arch : lattice.strip)
        original.push_back(arch->boundaryID);

    Morphology morphology(lattice.graph);
    std::vector<double> stripTimes, fullTimes;
    bool consistent = true;
    long changes = 0;
    for (int k = 0; k < repeats; ++k)
    {
        for (std::size_t i = 0; i < lattice.strip.size(); ++i)
            lattice.strip[i]->boundaryID = original[i];
        morphology.reset();
        morphology.validate();

        const Clock::time_point stripStart = Clock::now();
        for (Arch* arch : lattice.strip)
        {
            const int old = arch->boundaryID;
            arch->boundaryID = kStripID;
            changes += morphology.elementChanged(arch->getID(), old, kStripID) ? 1 : 0;
        }
        stripTimes.push_back(milliseconds(Clock::now() - stripStart));

        Morphology fresh(lattice.graph);
        const Clock::time_point fullStart = Clock::now();
        fresh.validate();
        fullTimes.push_back(milliseconds(Clock::now() - fullStart));
        consistent = consistent && sameAnswers(morphology, fresh);
    }

    const double stripMedian = median(stripTimes);
    const double fullMedian = median(fullTimes);
    std::printf("graph: %zu arches; strip: %zu arches; %d repeats\n", lattice.graph->getArches().size(),
                lattice.strip.size(), repeats);
    std::printf("strip, incremental : median %8.3f ms  best %8.3f ms  (%.3f us per arch)\n", stripMedian,
                *std::min_element(stripTimes.begin(), stripTimes.end()),
                1000.0 * stripMedian / static_cast<double>(lattice.strip.size()));
    std::printf("full computation   : median %8.3f ms  best %8.3f ms\n", fullMedian,
                *std::min_element(fullTimes.begin(), fullTimes.end()));
    std::printf("ratio strip / full : %.3f (target for the strip: below 50 ms)\n", stripMedian / fullMedian);
    std::printf("changes reported: %ld; tables equal a full computation: %s\n", changes / repeats,
                consistent ? "yes" : "NO");
    return consistent ? 0 : 1;
}
