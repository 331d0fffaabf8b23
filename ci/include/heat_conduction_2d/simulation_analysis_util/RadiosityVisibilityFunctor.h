#pragma once

// How much one radiosity surface sees of another, as a number in [0, 1], answered from a table of all
// pairs that worker threads fill when the functor is built. A surface is the arch it lies on (null for
// the open surroundings) and a point on it, the midpoint of its mesh segment.
//
// Threads: during the precomputation each row of the cache (entries [x][y] with x < y) is claimed by
// exactly one worker through an atomic cursor and written only by it; the workers read only the graph
// and the surfaces, and the cache is sized before they start and never reallocated. After they are
// joined the functor is used from one thread; no lock.

#include "ProcessLog.h"
#include "geometry/graph2D/Segment2D.h"
#include "geometry/graph2D/algorithm/ArchIntersectsGraph.h"
#include "heat_conduction_2d/Material.h"
#include "torvi/ProcessorCount.h"

#include <boost/function.hpp>
#include <boost/thread/thread.hpp>

#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

template <class G> class RadiosityVisibilityFunctor
{
public:
    using arch_t = typename G::arch_t;
    using vec2_t = typename G::vec2_t;
    using surface_t = std::pair<const arch_t*, vec2_t>;
    using row_range_t = std::pair<int, int>;
    // Starts one worker running `body`; throws boost::thread_resource_error when it cannot.
    using thread_starter_t =
        boost::function<std::unique_ptr<boost::thread>(const boost::function<void()>& body)>;

    // Blocking arches are found with this tolerance: only crossings inside both segments count.
    static constexpr double kTolerance = -0.00001;
    // Rays towards the open surroundings: their count and length (m).
    static constexpr int kOpenRays = 50;
    static constexpr double kOpenRayLength = 0.5;

    // Keeps `graph` (which must outlive the functor and stay unchanged) and a copy of the surfaces,
    // then precomputes every pair on `threads` workers (0: one per hardware thread). A worker that
    // cannot be started is logged; the workers already running finish and the pairs left are computed
    // on first use.
    RadiosityVisibilityFunctor(const G& graph, const std::vector<surface_t>& surfaces, bool noArchExchange,
                               Material::CavityHeatTransmission transmission, unsigned threads = 0,
                               const thread_starter_t& starter = thread_starter_t())
        : m_graph(&graph), m_surfaces(surfaces),
          m_cache(surfaces.size(), std::vector<double>(surfaces.size(), -1.0)),
          m_noArchExchange(noArchExchange), m_transmission(transmission),
          m_skip([this](const arch_t* arch) { return skipIntersectionArch(arch); })
    {
        precompute(threads != 0 ? threads : torvi::usableProcessors(), starter);
    }

    RadiosityVisibilityFunctor(const RadiosityVisibilityFunctor&) = delete;
    RadiosityVisibilityFunctor& operator=(const RadiosityVisibilityFunctor&) = delete;

    // The visibility of surfaces i and j, the same in both orders; 0 for i == j.
    double operator()(int i, int j) const
    {
        const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
        if (m_cache[ui][uj] >= 0)
            return m_cache[ui][uj];
        if (m_cache[uj][ui] >= 0)
            return m_cache[uj][ui];
        if (i == j)
            return 0.0;
        ++m_lazyComputations;
        return compute(i, j);
    }

    // Whether sight passes through the arch: an arch inside a radiative cavity, of a transparent region
    // or of a hole of one.
    bool skipIntersectionArch(const arch_t* arch) const
    {
        const auto& adjacency = m_graph->getArchAdjacencyMap();
        const auto entry = adjacency.find(arch->getID());
        if (entry == adjacency.end() || entry->second == nullptr)
            return true; // no region on either side: nothing solid
        int cavities = 0;
        bool allTransparent = true;
        for (const auto& side : *entry->second)
        {
            const auto* cycle = side.first;
            if (cycle->getParent() != nullptr &&
                static_cast<const Material&>(*cycle->getParent()).m_type == Material::Transparent)
                return true;
            const Material& m = *cycle;
            if (m.isRadiativeCavity(m_transmission))
                ++cavities;
            if (m.m_type != Material::Transparent)
                allTransparent = false;
        }
        return cavities == 2 || allTransparent;
    }

    // The row ranges the workers take for n surfaces on h hardware threads: each but the last takes
    // rows until it holds at least (n(n-1)/2) / (h+1) pairs, the last the rest. Empty when the table
    // is too small to be worth threads (fewer than 200 ordered pairs or a quota below 10) or h < 2.
    static std::vector<row_range_t> rowRanges(int n, unsigned h)
    {
        std::vector<row_range_t> ranges;
        if (h < 2 || n < 2)
            return ranges;
        const int pairs = n * (n - 1);
        const int quota = (pairs / 2) / static_cast<int>(h + 1);
        if (quota < 10 || pairs < 200)
            return ranges;
        int row = 0;
        for (unsigned t = 0; t + 1 < h; ++t)
        {
            const int first = row;
            int count = 0;
            while (row < n && count < quota)
                count += n - 1 - row++;
            ranges.emplace_back(first, row);
        }
        ranges.emplace_back(row, n);
        return ranges;
    }

    // The rows given to the workers (empty when nothing was precomputed).
    const std::vector<row_range_t>& getRowRanges() const { return m_ranges; }
    // Pairs computed on first use rather than taken from the table.
    std::size_t lazyComputations() const { return m_lazyComputations; }
    // A worker could not be started: the table was left partly to first use.
    bool threadStartFailed() const { return m_threadStartFailed; }
    // Bytes held by the table.
    std::size_t cacheMemory() const
    {
        return m_cache.capacity() * sizeof(std::vector<double>) +
               (m_cache.empty() ? 0 : m_cache.size() * m_cache.front().capacity() * sizeof(double));
    }
    std::size_t size() const { return m_surfaces.size(); }

private:
    using segment_t = ci::geometry::Segment2D<double, vec2_t>;

    void precompute(unsigned h, const thread_starter_t& starter)
    {
        m_ranges = rowRanges(static_cast<int>(m_surfaces.size()), h);
        if (m_ranges.empty())
            return;
        // Each worker takes the rows of its own range first, one at a time; when they are done it
        // takes rows left in the other ranges, the last (largest) first. A row is claimed once, so
        // every entry is written by one thread, and a worker held up by other load on the machine
        // never holds the table up.
        std::unique_ptr<RowCursor[]> cursors(new RowCursor[m_ranges.size()]);
        for (std::size_t r = 0; r < m_ranges.size(); ++r)
        {
            cursors[r].next.store(m_ranges[r].first);
            cursors[r].end = m_ranges[r].second;
        }
        const std::size_t count = m_ranges.size();
        RowCursor* const shared = cursors.get();
        std::vector<std::unique_ptr<boost::thread>> workers;
        workers.reserve(count);
        try
        {
            for (std::size_t t = 0; t < count; ++t)
            {
                const boost::function<void()> body = [this, shared, count, t]
                {
                    precomputeRows(shared[t]);
                    for (std::size_t other = count; other-- > 0;)
                        if (other != t)
                            precomputeRows(shared[other]);
                };
                workers.push_back(starter ? starter(body) : std::make_unique<boost::thread>(body));
            }
        }
        catch (const boost::thread_resource_error& e)
        {
            m_threadStartFailed = true;
            errorLog()
                << "Radiosity visibility: worker " << workers.size() + 1 << " of " << count
                << " could not be started (" << e.what()
                << "); the workers already running take its rows, and pairs left are computed when first "
                   "needed.\n";
        }
        for (auto& worker : workers)
            if (worker && worker->joinable())
                worker->join();
    }

    // Where the next unclaimed row of one range is; a cache line each.
    struct alignas(64) RowCursor
    {
        std::atomic<int> next{0};
        int end = 0;
    };

    void precomputeRows(RowCursor& cursor)
    {
        for (int x = cursor.next.fetch_add(1); x < cursor.end; x = cursor.next.fetch_add(1))
            precomputeFunc(x, x + 1);
    }

    void precomputeFunc(int first, int last)
    {
        const int n = static_cast<int>(m_surfaces.size());
        for (int x = first; x < last; ++x)
            for (int y = x + 1; y < n; ++y)
                compute(x, y);
    }

    // Computes the pair and stores it in [i][j] (except the answers that are not cached).
    double compute(int i, int j) const
    {
        const surface_t& a = m_surfaces[static_cast<std::size_t>(i)];
        const surface_t& b = m_surfaces[static_cast<std::size_t>(j)];
        double& entry = m_cache[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        if (a.first != nullptr && b.first != nullptr)
        {
            const std::array<const arch_t*, 4> excluded = {a.first, twinOf(a.first), b.first,
                                                           twinOf(b.first)};
            const segment_t ray(a.second, b.second);
            entry = ci::geometry::archIntersectsGraph<G>(ray, nullptr, nullptr, *m_graph, excluded,
                                                         kTolerance, m_skip)
                        ? 0.0
                        : 1.0;
            return entry;
        }
        if (m_noArchExchange)
            return 0.0;
        const surface_t& real = a.first != nullptr ? a : b;
        const vec2_t t = real.first->dir;
        const vec2_t r(t.y, -t.x);
        const std::array<const arch_t*, 1> excluded = {real.first};
        int free = 0;
        for (int k = 0; k < kOpenRays; ++k)
        {
            const double u = (k + 0.5) / kOpenRays;
            const double theta = std::asin(2 * u - 1);
            const vec2_t end = real.second + (r * std::cos(theta) + t * std::sin(theta)) * kOpenRayLength;
            if (!ci::geometry::archIntersectsGraph<G>(segment_t(real.second, end), nullptr, nullptr, *m_graph,
                                                      excluded, kTolerance,
                                                      ci::geometry::ArchSkipPredicate<G>()))
                ++free;
        }
        entry = static_cast<double>(free) / kOpenRays;
        return entry;
    }

    // The arch of the same edge seen from the neighbouring region, null when there is none.
    const arch_t* twinOf(const arch_t* arch) const
    {
        const auto& adjacency = m_graph->getArchAdjacencyMap();
        const auto entry = adjacency.find(arch->getID());
        if (entry == adjacency.end() || entry->second == nullptr)
            return nullptr;
        for (const auto& side : *entry->second)
            if (side.second != arch)
                return side.second;
        return nullptr;
    }

    const G* m_graph;
    std::vector<surface_t> m_surfaces;
    // -1: not computed. Filled by the workers, then by first use on the caller's thread.
    mutable std::vector<std::vector<double>> m_cache;
    bool m_noArchExchange;
    Material::CavityHeatTransmission m_transmission;
    ci::geometry::ArchSkipPredicate<G> m_skip;
    std::vector<row_range_t> m_ranges;
    mutable std::size_t m_lazyComputations = 0;
    bool m_threadStartFailed = false;
};

} // namespace ci::heat_conduction_2d
