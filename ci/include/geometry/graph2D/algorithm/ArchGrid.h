#pragma once

// A uniform bucket grid over the arches of a graph, for the many box queries
// of one clean-up operation. The graph's own quadtree keeps an arch in the
// smallest cell that holds both of its ends, so on drawings whose lines run
// along round coordinates about half of the arches sit in upper cells that
// every query walks; queries then cost O(√n) each. The grid files each arch
// under the cells its segment passes, so a query touches only its own cells.
//
// Candidates are those whose current geometry meets the query box (as the
// quadtree's semi-contained query gives them), returned in arch-id order.
// Arch ids must stay fixed while the grid is in use (no arch erased or added).
//
// Each arch is filed under the cells its segment passes, grown by twice the
// reach the grid is made for. An arch whose geometry changed is offered with
// `refile`: while neither end has moved more than the reach (in x and in y)
// from where it was filed, its segment still lies within the cells it is filed
// under and nothing is done, which spares the many small moves of arch welding;
// otherwise it is filed again and its older entries go stale.
//
// The first filing is packed into one array (cells as ranges of it) and
// later filings are chained from a per-cell head, so neither building nor
// refiling allocates per cell. Each entry keeps the arch's box as filed (in
// single precision, rounded outwards) and the arch's filing count at the
// time, so that a query rejects most entries without touching the arch: an
// entry whose count is behind is stale, and the box of a current one, grown by
// the reach, holds the arch's segment. The per-arch state a query reads (the
// filing count and the last query that met the arch) shares one slot, so a
// candidate costs one look-up besides the arch itself.

#include "geometry/graph2D/algorithm/GridLayout.h"
#include "numeric/ParallelChunks.h"
#include "numeric/Prefetch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace ci::geometry
{

template <class Graph> class ArchGrid
{
public:
    using Arch = typename Graph::Arch;
    using vec2_t = typename Graph::vec2_t;

    ArchGrid(const Graph& graph, double reach) : reach_(reach), margin_(2 * reach)
    {
        const auto& arches = graph.getArches();
        states_.assign(arches.size(), State{});
        filedEnds_.resize(arches.size());
        if (arches.empty())
            return;
        vec2_t lo(arches.front()->v1.x, arches.front()->v1.y);
        vec2_t hi = lo;
        for (const Arch* arch : arches)
            for (const vec2_t* p : {&arch->v1, &arch->v2})
            {
                lo.x = std::min(lo.x, p->x);
                lo.y = std::min(lo.y, p->y);
                hi.x = std::max(hi.x, p->x);
                hi.y = std::max(hi.y, p->y);
            }
        // About one arch per cell, at most 4 cells per arch.
        layout_ = GridLayout<vec2_t>(lo, hi, arches.size(), reach_);
        const std::size_t cells = layout_.cellCount();
        // Each arch's cells and entry are worked out once, for blocks of
        // arches at once (on several threads for a large graph), then counted
        // per cell and filled in, in arch order.
        constexpr std::size_t kBlock = 2048;
        struct Block
        {
            std::vector<std::size_t> cells;
            // Where each arch's cells end in `cells`.
            std::vector<std::size_t> ends;
            std::vector<Entry> entries;
        };
        std::vector<Block> blocks((arches.size() + kBlock - 1) / kBlock);
        ci::numeric::forEachChunk(arches.size(), kBlock,
                                  [&](unsigned, std::size_t begin, std::size_t end)
                                  {
                                      Block& block = blocks[begin / kBlock];
                                      block.cells.reserve(4 * (end - begin));
                                      block.ends.reserve(end - begin);
                                      block.entries.reserve(end - begin);
                                      for (std::size_t i = begin; i < end; ++i)
                                      {
                                          forEachCell(arches[i], [&block](std::size_t cell)
                                                      { block.cells.push_back(cell); });
                                          block.ends.push_back(block.cells.size());
                                          block.entries.push_back(entryOf(arches[i]));
                                      }
                                  });
        firsts_.assign(cells + 1, 0);
        for (const Block& block : blocks)
            for (const std::size_t cell : block.cells)
                ++firsts_[cell + 1];
        for (std::size_t c = 0; c < cells; ++c)
            firsts_[c + 1] += firsts_[c];
        packed_.resize(firsts_[cells]);
        std::vector<std::size_t> fill(firsts_.begin(), firsts_.end() - 1);
        for (const Block& block : blocks)
        {
            std::size_t listed = 0;
            for (std::size_t k = 0; k < block.entries.size(); ++k)
                for (; listed < block.ends[k]; ++listed)
                    packed_[fill[block.cells[listed]]++] = block.entries[k];
        }
        heads_.assign(cells, -1);
    }

    // The cells the grid files arches under.
    const GridLayout<vec2_t>& layout() const { return layout_; }

    // Files the arch again if its segment may have left the cells it is filed
    // under.
    void refile(Arch* arch)
    {
        if (heads_.empty() || !movedAway(arch))
            return;
        ++states_[static_cast<std::size_t>(arch->getID())].filing;
        const Entry entry = entryOf(arch);
        forEachCell(arch,
                    [this, &entry](std::size_t cell)
                    {
                        chained_.push_back({entry, heads_[cell]});
                        heads_[cell] = static_cast<std::ptrdiff_t>(chained_.size()) - 1;
                    });
    }

    // Replaces `out` with the arches whose segment meets the box, in arch-id
    // order.
    void find(const vec2_t& min, const vec2_t& max, std::vector<Arch*>& out)
    {
        find(min, max, out, [](std::size_t) { return false; });
    }

    // The same, leaving out the arches whose id skip(id) accepts; they are
    // left out before their geometry is read.
    template <class Skip>
    void find(const vec2_t& min, const vec2_t& max, std::vector<Arch*>& out, Skip&& skip)
    {
        out.clear();
        if (heads_.empty())
            return;
        ++stamp_;
        // First the entries that pass on what the grid stores; the arches are
        // only fetched then, all at once, for the exact test.
        const auto consider = [&](const Entry& entry)
        {
            if (!storedBoxMeets(entry, min, max) || skip(static_cast<std::size_t>(entry.id)))
                return;
            State& state = states_[entry.id];
            if (state.filing != entry.filing || state.stamp == stamp_)
                return;
            state.stamp = stamp_;
            ci::numeric::prefetch(entry.arch);
            out.push_back(entry.arch);
        };
        forEachEntry(min, max, consider);
        out.erase(std::remove_if(out.begin(), out.end(),
                                 [&min, &max](const Arch* arch) { return !arch->semiContained(min, max); }),
                  out.end());
        std::sort(out.begin(), out.end(),
                  [](const Arch* x, const Arch* y) { return x->getID() < y->getID(); });
    }

    // The same answer as find, for queries from several threads at once while
    // the grid and the arches stay unchanged: duplicates are removed by
    // sorting rather than with the shared query stamps. `scratch` is the
    // caller's working list.
    template <class Skip>
    void findConcurrent(const vec2_t& min, const vec2_t& max, std::vector<Arch*>& out,
                        std::vector<std::pair<std::uint32_t, Arch*>>& scratch, Skip&& skip) const
    {
        out.clear();
        scratch.clear();
        if (heads_.empty())
            return;
        const auto consider = [&](const Entry& entry)
        {
            if (!storedBoxMeets(entry, min, max) || skip(static_cast<std::size_t>(entry.id)) ||
                states_[entry.id].filing != entry.filing)
                return;
            scratch.emplace_back(entry.id, entry.arch);
        };
        forEachEntry(min, max, consider);
        std::sort(scratch.begin(), scratch.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        scratch.erase(std::unique(scratch.begin(), scratch.end(),
                                  [](const auto& x, const auto& y) { return x.first == y.first; }),
                      scratch.end());
        for (const auto& [id, arch] : scratch)
            if (arch->semiContained(min, max))
                out.push_back(arch);
    }

private:
    struct Entry
    {
        Arch* arch;
        std::uint32_t id;
        std::uint32_t filing;
        float minX;
        float minY;
        float maxX;
        float maxY;
    };
    struct State
    {
        std::uint32_t filing = 0;
        std::uint32_t stamp = 0;
    };
    struct Chained
    {
        Entry entry;
        std::ptrdiff_t next;
    };

    // The box test that opens the exact one: the entry's stored box, grown by
    // the moves the arch may have made since it was filed, meets the box.
    bool storedBoxMeets(const Entry& entry, const vec2_t& min, const vec2_t& max) const
    {
        return !(entry.minX - reach_ > max.x || min.x > entry.maxX + reach_ || entry.minY - reach_ > max.y ||
                 min.y > entry.maxY + reach_);
    }

    // Calls f on every entry, current or stale, filed under the cells the box
    // covers.
    template <class F> void forEachEntry(const vec2_t& min, const vec2_t& max, F&& f) const
    {
        layout_.anyCell(min, max,
                        [&](std::size_t cell)
                        {
                            for (std::size_t i = firsts_[cell], end = firsts_[cell + 1]; i < end; ++i)
                                f(packed_[i]);
                            for (std::ptrdiff_t i = heads_[cell]; i >= 0;
                                 i = chained_[static_cast<std::size_t>(i)].next)
                                f(chained_[static_cast<std::size_t>(i)].entry);
                            return false;
                        });
    }

    bool movedAway(const Arch* arch) const
    {
        const auto& [first, second] = filedEnds_[static_cast<std::size_t>(arch->getID())];
        const auto near = [this](const vec2_t& p, const vec2_t& q)
        { return std::abs(p.x - q.x) <= reach_ && std::abs(p.y - q.y) <= reach_; };
        return !((near(arch->v1, first) && near(arch->v2, second)) ||
                 (near(arch->v1, second) && near(arch->v2, first)));
    }

    Entry entryOf(Arch* arch)
    {
        const auto id = static_cast<std::uint32_t>(arch->getID());
        filedEnds_[id] = {arch->v1, arch->v2};
        return {arch,
                id,
                states_[id].filing,
                below(std::min(arch->v1.x, arch->v2.x)),
                below(std::min(arch->v1.y, arch->v2.y)),
                above(std::max(arch->v1.x, arch->v2.x)),
                above(std::max(arch->v1.y, arch->v2.y))};
    }

    // The nearest float at or below (above) x, so that the stored box still
    // holds the segment; beyond the float range the box is unbounded. A NaN
    // stays NaN and fails every comparison, as it does in the exact test.
    static float below(double x)
    {
        constexpr double kLargest = std::numeric_limits<float>::max();
        if (x >= kLargest)
            return std::numeric_limits<float>::max();
        if (x < -kLargest)
            return -std::numeric_limits<float>::infinity();
        const auto f = static_cast<float>(x);
        return !(static_cast<double>(f) > x) ? f : std::nextafter(f, -std::numeric_limits<float>::infinity());
    }
    static float above(double x)
    {
        constexpr double kLargest = std::numeric_limits<float>::max();
        if (x <= -kLargest)
            return -std::numeric_limits<float>::max();
        if (x > kLargest)
            return std::numeric_limits<float>::infinity();
        const auto f = static_cast<float>(x);
        return !(static_cast<double>(f) < x) ? f : std::nextafter(f, std::numeric_limits<float>::infinity());
    }

    // Calls f(cell) for each cell the segment, grown by the margin, passes.
    template <class F> void forEachCell(const Arch* arch, F&& f) const
    {
        const vec2_t& a = arch->v1;
        const vec2_t& b = arch->v2;
        const int rowFirst = layout_.row(std::min(a.y, b.y) - margin_);
        const int rowLast = layout_.row(std::max(a.y, b.y) + margin_);
        for (int r = rowFirst; r <= rowLast; ++r)
        {
            // The part of the segment within this row's band, grown by the margin.
            double xMin = std::min(a.x, b.x);
            double xMax = std::max(a.x, b.x);
            const double dy = b.y - a.y;
            if (std::abs(dy) > 0 && r != rowFirst && r != rowLast)
            {
                const double bandLo = layout_.rowBottom(r) - margin_;
                const double bandHi = layout_.rowTop(r) + margin_;
                const double t0 = std::clamp((bandLo - a.y) / dy, 0.0, 1.0);
                const double t1 = std::clamp((bandHi - a.y) / dy, 0.0, 1.0);
                const double x0 = a.x + (b.x - a.x) * t0;
                const double x1 = a.x + (b.x - a.x) * t1;
                xMin = std::min(x0, x1);
                xMax = std::max(x0, x1);
            }
            const int columnFirst = layout_.column(xMin - margin_);
            const int columnLast = layout_.column(xMax + margin_);
            for (int c = columnFirst; c <= columnLast; ++c)
                f(layout_.cell(c, r));
        }
    }

    double reach_;
    double margin_;
    GridLayout<vec2_t> layout_;
    // Cell c's first filings are packed_[firsts_[c]] to packed_[firsts_[c + 1]).
    std::vector<std::size_t> firsts_;
    std::vector<Entry> packed_;
    // Later filings: chains through chained_ from heads_[c] (−1 ends a chain).
    std::vector<std::ptrdiff_t> heads_;
    std::vector<Chained> chained_;
    // Per arch id: how often it was filed again, and the last query that met it.
    std::vector<State> states_;
    // Per arch id: its end points when it was last filed.
    std::vector<std::pair<vec2_t, vec2_t>> filedEnds_;
    std::uint32_t stamp_ = 0;
};

} // namespace ci::geometry
