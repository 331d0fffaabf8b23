#pragma once

// The geometric work of the region fill when the lines have changed: which
// old regions of the areas graph must be derived again, how they are spread
// over worker threads, and, for each of them, which new regions of the lines
// graph hold its sample points, each new region found once.
//
// Every old region keeps sample points inside it (moved by the shift of its
// node group). A flood fill of the lines graph from one of them gives the new
// region around it; the region's points are then used up, and the next
// remaining point, if any, leads to another part (the old region was split).
// A point inside a region some record already found is skipped, so that each
// new region is filled once, with the material of the record that reached it
// first.
//
// Threads work in rounds, one point of one record each, separated by six
// barriers; within a round each thread writes only what no other thread reads
// in that phase:
//   B0..B1  take a point from the own record; covered test over every record;
//   B1..B2  flood fill, appended to the own record;
//   B2..B3  cross test against the regions the other threads found this round;
//   B3..B4  discard or use up the own record's points;
//   B4..B5  hand-overs of pending records to idle threads, all made by
//           thread 0 in thread-index order.
// When two threads find one region in the same round, the thread with the
// lowest index keeps it. With these two rules one input and one thread count
// always give the same records, whatever the timing.

#include "geometry/graph2D/algorithm/CycleContainment.h"
#include "geometry/graph2D/algorithm/FloodFill.h"
#include "ProcessLog.h"

#include <boost/thread/barrier.hpp>
#include <boost/thread/mutex.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <list>
#include <ostream>
#include <utility>
#include <vector>

namespace ci::geometry
{

template <class GLines, class GCyclic> class RefillSolver
{
public:
    using vec2_t = typename GCyclic::vec2_t;
    using cycle_t = typename GCyclic::cycle_t;
    using segment_t = typename GCyclic::segment_type;
    using point_list_t = std::list<vec2_t>;
    using segment_path_t = std::vector<segment_t>;

    // Tolerance of the region tests: points on a boundary count as inside.
    static constexpr double kTolerance = std::numeric_limits<double>::epsilon();
    // How far inside a region the middle of a line must lie to divide it.
    static constexpr double kInsideTolerance = 1e-9;
    // Widening of the region boxes, far above kTolerance.
    static constexpr double kBoxMargin = 1e-9;

    // One old region to derive again, with the regions found from it.
    struct CyclesData
    {
        cycle_t* cycle = nullptr;
        // The displacement that moved the sample points (its node group's shift).
        vec2_t shift{0, 0};
        // Sample points still to try.
        point_list_t points;
        // No point left, or handed over to another thread.
        bool done = false;
        // Handed over: the receiving thread's copy is the record that counts.
        bool handedOver = false;
        std::vector<point_list_t> regions;
        std::vector<segment_path_t> regionSegments;
        std::vector<std::list<point_list_t>> holes;
        std::vector<std::vector<segment_path_t>> holeSegments;
        // The box of each outline, widened a little: a cheap first test.
        std::vector<std::pair<vec2_t, vec2_t>> regionBoxes;
    };
    using records_t = std::vector<std::vector<CyclesData>>;

    // The tables every solver of one run shares, one entry per thread.
    struct Tables
    {
        records_t cyclesData;
        // The region found this round: (record index, region index) or (-1, -1).
        std::vector<std::pair<int, int>> current;
        std::vector<int> idle;
        std::vector<int> pending;
        // The record the thread works on this round (kept back from hand-overs).
        std::vector<int> working;

        // Sizes the tables for the records in cyclesData.
        void reset()
        {
            const std::size_t n = cyclesData.size();
            current.assign(n, {-1, -1});
            idle.assign(n, 0);
            working.assign(n, -1);
            pending.assign(n, 0);
            for (std::size_t t = 0; t < n; ++t)
                pending[t] = static_cast<int>(cyclesData[t].size());
        }
    };

    // `barriers` holds six barriers for the thread count and `mutex` one
    // mutex; empty (null) with a single thread.
    RefillSolver(const GLines& lines, Tables& tables, std::vector<boost::barrier*> barriers, boost::mutex* mutex,
                 int index)
        : linesGraph(&lines), tables(&tables), barriers(std::move(barriers)), mutex(mutex), index(index)
    {
    }

    // Classifies the top-level cycles with sample points and spreads the ones
    // to derive again over `threads` lists (given as that many empty lists).
    // A cycle is a candidate when its shift is not zero; dropped (appended to
    // `dropped`) when its box lies wholly outside the lines' extents; kept when
    // all its arches still exist in the lines graph and no line runs inside
    // it; a candidate otherwise.
    // On return the lists and the count are those of the threads that received
    // work. False when there is no candidate.
    static bool buildCyclesData(const GLines& lines, const std::vector<cycle_t*>& cycles,
                                const std::vector<vec2_t>& shifts, records_t& records, int& threads,
                                std::vector<cycle_t*>& dropped);

    // The work of one thread; returns when every thread has finished.
    void solve();

private:
    void wait(int barrier) const
    {
        if (!barriers.empty())
            barriers[static_cast<std::size_t>(barrier)]->wait();
    }
    std::vector<CyclesData>& own() const { return tables->cyclesData[static_cast<std::size_t>(index)]; }
    void markDone(CyclesData& record) const;
    // One round on record k of the own list.
    void round(std::size_t k);
    // The rest of a round once the thread has nothing more to do in it, from
    // barrier `from` on.
    void finishRound(int from) const;
    // Thread 0, between B4 and B5: every hand-over of the round.
    void handOver() const;
    bool covered(const vec2_t& p, std::size_t k) const;
    // The outline contains p and none of the holes does.
    static bool regionContains(const CyclesData& record, std::size_t region, const vec2_t& p);

    const GLines* linesGraph;
    Tables* tables;
    std::vector<boost::barrier*> barriers;
    boost::mutex* mutex;
    int index;
};

template <class GLines, class GCyclic>
bool RefillSolver<GLines, GCyclic>::buildCyclesData(const GLines& lines, const std::vector<cycle_t*>& cycles,
                                                    const std::vector<vec2_t>& shifts, records_t& records,
                                                    int& threads, std::vector<cycle_t*>& dropped)
{
    vec2_t linesMin;
    vec2_t linesMax;
    lines.getExtents(linesMin, linesMax, true);

    std::vector<std::size_t> candidates;
    std::size_t sum = 0;
    for (std::size_t i = 0; i < cycles.size(); ++i)
    {
        const cycle_t* cycle = cycles[i];
        if (cycle == nullptr || cycle->getParent() != nullptr || cycle->getContainedPoints().empty())
            continue;
        const bool shifted = i < shifts.size() && !(shifts[i].x == 0 && shifts[i].y == 0);
        if (!shifted)
        {
            constexpr double big = std::numeric_limits<double>::max();
            vec2_t lo(big, big);
            vec2_t hi(-big, -big);
            for (const auto* arch : cycle->getArches())
            {
                const vec2_t& p = arch->getNode1()->position;
                lo.x = std::min(lo.x, p.x);
                lo.y = std::min(lo.y, p.y);
                hi.x = std::max(hi.x, p.x);
                hi.y = std::max(hi.y, p.y);
            }
            if (lo.x > linesMax.x || lo.y > linesMax.y || linesMin.x > hi.x || linesMin.y > hi.y)
            {
                dropped.push_back(cycles[i]);
                continue;
            }
            // Kept only when no line was drawn inside it either: a chord
            // between two of its corners leaves all its arches in place.
            if (cycleContained(*cycle, lines, true, 0.0) && !linesInsideCycle(*cycle, lines, kInsideTolerance))
                continue;
        }
        candidates.push_back(i);
        sum += cycle->getContainedPoints().size();
    }
    if (candidates.empty() || threads < 1)
        return false;

    const std::size_t count = candidates.size();
    const auto quota = static_cast<std::size_t>(std::ceil(static_cast<float>(sum) / static_cast<float>(threads)));
    const auto perThread =
        static_cast<std::size_t>(std::ceil(static_cast<float>(count) / static_cast<float>(threads)));
    records.resize(static_cast<std::size_t>(threads));
    int used = threads;
    std::size_t k = 0;
    for (int j = 0; j < threads; ++j)
    {
        records[static_cast<std::size_t>(j)].reserve(3 * perThread);
        std::size_t points = 0;
        std::size_t taken = 0;
        while (k < count && !(points >= quota && k + 1 != count))
        {
            const std::size_t target =
                taken <= perThread ? static_cast<std::size_t>(j) : k % static_cast<std::size_t>(j + 1);
            const std::size_t i = candidates[k];
            CyclesData record;
            record.cycle = cycles[i];
            if (i < shifts.size())
                record.shift = shifts[i];
            for (const vec2_t& p : cycles[i]->getContainedPoints())
                record.points.push_back(p + record.shift);
            records[target].push_back(std::move(record));
            points += cycles[i]->getContainedPoints().size();
            ++taken;
            if (k + 1 == count)
                used = j + 1;
            ++k;
        }
    }
    records.resize(static_cast<std::size_t>(used));
    threads = used;
    return true;
}

template <class GLines, class GCyclic>
bool RefillSolver<GLines, GCyclic>::regionContains(const CyclesData& record, std::size_t region, const vec2_t& p)
{
    const auto& [lo, hi] = record.regionBoxes[region];
    if (p.x < lo.x || p.y < lo.y || p.x > hi.x || p.y > hi.y)
        return false;
    const segment_path_t& outline = record.regionSegments[region];
    if (!segment_t::contains(outline.begin(), outline.end(), p, kTolerance, true))
        return false;
    for (const segment_path_t& hole : record.holeSegments[region])
    {
        if (segment_t::contains(hole.begin(), hole.end(), p, kTolerance, false))
            return false;
    }
    return true;
}

template <class GLines, class GCyclic>
bool RefillSolver<GLines, GCyclic>::covered(const vec2_t& p, std::size_t k) const
{
    const records_t& all = tables->cyclesData;
    for (std::size_t u = 0; u < all.size(); ++u)
    {
        for (std::size_t r = 0; r < all[u].size(); ++r)
        {
            const CyclesData& record = all[u][r];
            if (record.handedOver || (static_cast<int>(u) == index && r == k))
                continue;
            for (std::size_t region = 0; region < record.regionSegments.size(); ++region)
            {
                if (regionContains(record, region, p))
                    return true;
            }
        }
    }
    return false;
}

template <class GLines, class GCyclic> void RefillSolver<GLines, GCyclic>::markDone(CyclesData& record) const
{
    const auto t = static_cast<std::size_t>(index);
    if (!record.done)
    {
        record.done = true;
        --tables->pending[t];
    }
    tables->idle[t] = tables->pending[t] == 0 ? 1 : 0;
}

template <class GLines, class GCyclic> void RefillSolver<GLines, GCyclic>::handOver() const
{
    boost::mutex::scoped_lock lock(*mutex);
    records_t& all = tables->cyclesData;
    auto& pending = tables->pending;
    const std::size_t n = all.size();
    for (std::size_t t = 0; t < n; ++t)
    {
        for (std::size_t u = 0; u < n && pending[t] >= 2; ++u)
        {
            if (tables->idle[u] != 1)
                continue;
            std::vector<CyclesData>& giver = all[t];
            std::size_t r = 0;
            while (r < giver.size() && (giver[r].done || static_cast<int>(r) == tables->working[t]))
                ++r;
            if (r == giver.size())
                break;
            CyclesData moved = std::move(giver[r]);
            giver[r] = CyclesData();
            giver[r].cycle = moved.cycle;
            giver[r].done = true;
            giver[r].handedOver = true;
            all[u].push_back(std::move(moved));
            --pending[t];
            ++pending[u];
            tables->idle[u] = 0;
            calculationLog(true) << "cycle from thread " << t << " sent to thread " << u << std::endl;
        }
    }
}

template <class GLines, class GCyclic> void RefillSolver<GLines, GCyclic>::finishRound(int from) const
{
    if (barriers.empty())
        return;
    for (int b = from; b <= 4; ++b)
        wait(b);
    if (index == 0)
        handOver();
    wait(5);
}

template <class GLines, class GCyclic> void RefillSolver<GLines, GCyclic>::round(std::size_t k)
{
    const auto t = static_cast<std::size_t>(index);
    wait(0);
    tables->working[t] = static_cast<int>(k);
    const vec2_t p = own()[k].points.front();
    own()[k].points.pop_front();
    if (own()[k].points.empty())
        markDone(own()[k]);

    if (covered(p, k))
    {
        tables->current[t] = {-1, -1};
        finishRound(1);
        return;
    }

    wait(1);
    {
        CyclesData& record = own()[k];
        record.regions.emplace_back();
        record.holes.emplace_back();
        if (!getFloodFill(*linesGraph, p, record.regions.back(), record.holes.back()))
        {
            record.regions.pop_back();
            record.holes.pop_back();
            tables->current[t] = {-1, -1};
            finishRound(2);
            return;
        }
        record.regionSegments.emplace_back();
        record.regionSegments.back().reserve(record.regions.back().size());
        generateSegmentPath(record.regions.back().begin(), record.regions.back().end(),
                            record.regionSegments.back());
        vec2_t lo = record.regions.back().front();
        vec2_t hi = lo;
        for (const vec2_t& q : record.regions.back())
        {
            lo.x = std::min(lo.x, q.x);
            lo.y = std::min(lo.y, q.y);
            hi.x = std::max(hi.x, q.x);
            hi.y = std::max(hi.y, q.y);
        }
        const vec2_t margin(kBoxMargin, kBoxMargin);
        record.regionBoxes.emplace_back(lo - margin, hi + margin);
        record.holeSegments.emplace_back();
        for (const point_list_t& hole : record.holes.back())
        {
            record.holeSegments.back().emplace_back();
            record.holeSegments.back().back().reserve(hole.size());
            generateSegmentPath(hole.begin(), hole.end(), record.holeSegments.back().back());
        }
        tables->current[t] = {static_cast<int>(k), static_cast<int>(record.regions.size() - 1)};
    }

    if (!barriers.empty())
    {
        wait(2);
        // Same-round tie: a thread of lower index found this region too and keeps it.
        bool lower = false;
        for (std::size_t u = 0; u < t && !lower; ++u)
        {
            const std::pair<int, int> found = tables->current[u];
            if (found.first >= 0)
                lower = regionContains(tables->cyclesData[u][static_cast<std::size_t>(found.first)],
                                       static_cast<std::size_t>(found.second), p);
        }
        wait(3);
        if (lower)
        {
            tables->current[t] = {-1, -1};
            CyclesData& record = own()[k];
            record.regions.pop_back();
            record.regionSegments.pop_back();
            record.holes.pop_back();
            record.holeSegments.pop_back();
            record.regionBoxes.pop_back();
            finishRound(4);
            return;
        }
    }

    CyclesData& record = own()[k];
    const std::size_t region = record.regions.size() - 1;
    for (auto it = record.points.begin(); it != record.points.end();)
    {
        if (regionContains(record, region, *it))
            it = record.points.erase(it);
        else
            ++it;
    }
    if (record.points.empty())
        markDone(record);
    finishRound(4);
}

template <class GLines, class GCyclic> void RefillSolver<GLines, GCyclic>::solve()
{
    const auto t = static_cast<std::size_t>(index);
    const bool parallel = !barriers.empty();
    std::size_t k = 0;
    for (;;)
    {
        if (!parallel && tables->pending[t] <= 0)
            return;
        if (parallel && tables->idle[t] == 1)
        {
            // Idle: keep the barriers company until every thread is idle or a
            // record arrives in a hand-over.
            for (;;)
            {
                const bool allIdle = std::all_of(tables->idle.begin(), tables->idle.end(),
                                                 [](int flag) { return flag == 1; });
                if (allIdle)
                    return;
                tables->current[t] = {-1, -1};
                tables->working[t] = -1;
                finishRound(0);
                if (tables->idle[t] == 0)
                    break;
            }
        }
        // The next record of the pass that is not done, wrapping around.
        const std::size_t size = own().size();
        if (k >= size)
            k = 0;
        std::size_t tried = 0;
        while (tried < size && own()[k].done)
        {
            k = k + 1 < size ? k + 1 : 0;
            ++tried;
        }
        if (tried == size)
            return; // Not reached while the pending counts are right.
        round(k);
        ++k;
    }
}

} // namespace ci::geometry
