#pragma once

// Groups mesh elements by their nodes, in any order, through sorting: each
// element becomes an item holding its sorted node tuple packed into one
// integer beside its own index, and a least-significant-digit radix sort over
// the bits the node indices really use brings equal tuples together in index
// order. Every pass reads and writes the items in sequence, where a hash
// table over millions of tuples waits on memory at almost every lookup.
// Included by the topology builders only.

#include "geometry/graph_extrusion/NodeSetIndex.h"
#include "numeric/ParallelChunks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

namespace ci::geometry
{

// A sorted tuple of up to three node indices of `bits` bits each, packed in
// the low bits of high:low, and the element it belongs to.
struct NodeSetItem
{
    std::uint64_t low = 0;
    std::uint32_t high = 0;
    std::uint32_t index = 0;
};

// The chunk size by which a pass over `count` items runs on the program's
// threads: one chunk per usable processor, none below a size worth a thread
// (a result of `count` or more: one chunk, on the calling thread).
inline std::size_t parallelGrain(std::size_t count)
{
    const std::size_t workers = torvi::usableProcessors();
    const std::size_t grain = (count + workers - 1) / std::max<std::size_t>(1, workers);
    return std::max(grain, std::size_t(1) << 15);
}

// The bits that hold every value up to `largest` (at least 1).
inline unsigned indexBits(std::size_t largest)
{
    unsigned bits = 1;
    while (bits < 64 && (largest >> bits) != 0)
        ++bits;
    return bits;
}

// The node set {nodes...} (non-negative indices below 2^bits) packed into
// one integer, the smallest node in the highest place.
template <std::size_t N> unsigned __int128 packNodeSet(const std::array<int, N>& nodes, unsigned bits)
{
    const auto sorted = std::apply([](auto... n) { return NodeSetIndex<N>::key(n...); }, nodes);
    unsigned __int128 packed = 0;
    for (const int n : sorted)
        packed = (packed << bits) | static_cast<std::uint32_t>(n);
    return packed;
}

template <std::size_t N>
NodeSetItem nodeSetItem(const std::array<int, N>& nodes, unsigned bits, std::uint32_t index)
{
    const unsigned __int128 packed = packNodeSet(nodes, bits);
    NodeSetItem item;
    item.low = static_cast<std::uint64_t>(packed);
    item.high = static_cast<std::uint32_t>(packed >> 64);
    item.index = index;
    return item;
}

inline unsigned __int128 packedNodes(const NodeSetItem& item)
{
    return (static_cast<unsigned __int128>(item.high) << 64) | item.low;
}

namespace node_set_detail
{

// Digits of up to 11 bits: 2048 buckets keep every pass's write positions in
// the cache. Keys have at most 128 bits.
constexpr unsigned kMaxDigitBits = 11;
constexpr unsigned kMaxPasses = (128 + kMaxDigitBits - 1) / kMaxDigitBits;

struct RadixDigits
{
    unsigned passes = 0;
    std::size_t buckets = 0;
    std::array<unsigned, kMaxPasses> shifts{};
    std::array<std::size_t, kMaxPasses> masks{};

    RadixDigits(unsigned from, unsigned bits)
    {
        passes = (bits + kMaxDigitBits - 1) / kMaxDigitBits;
        const unsigned width = (bits + passes - 1) / passes;
        buckets = std::size_t(1) << width;
        for (unsigned p = 0; p < passes; ++p)
        {
            shifts[p] = from + p * width;
            // The last digit may be narrower.
            masks[p] = (std::size_t(1) << std::min(width, bits - p * width)) - 1;
        }
    }

    template <class K> std::size_t digit(const K& key, unsigned pass) const
    {
        return static_cast<std::size_t>(key >> shifts[pass]) & masks[pass];
    }
};

// The items' order kept on one thread: every pass's counts from one read.
template <class Item, class Key>
void radixSortSerial(std::vector<Item>& items, std::vector<Item>& scratch, const RadixDigits& digits,
                     const Key& key)
{
    const std::size_t buckets = digits.buckets;
    std::vector<std::size_t> counts(digits.passes * buckets, 0);
    for (const Item& item : items)
    {
        const auto k = key(item);
        for (unsigned p = 0; p < digits.passes; ++p)
            ++counts[p * buckets + digits.digit(k, p)];
    }
    scratch.resize(items.size());
    for (unsigned p = 0; p < digits.passes; ++p)
    {
        std::size_t* next = counts.data() + p * buckets;
        // A digit all items share leaves their order as it is.
        if (std::find(next, next + buckets, items.size()) != next + buckets)
            continue;
        std::size_t start = 0;
        for (std::size_t b = 0; b < buckets; ++b)
        {
            const std::size_t count = next[b];
            next[b] = start;
            start += count;
        }
        const unsigned shift = digits.shifts[p];
        const std::size_t mask = digits.masks[p];
        for (const Item& item : items)
            scratch[next[static_cast<std::size_t>(key(item) >> shift) & mask]++] = item;
        items.swap(scratch);
    }
}

// The same order by chunks on the program's threads: every chunk counts its
// digits and writes its items behind those of the chunks before it, bucket by
// bucket, which keeps the sort stable on any number of threads.
template <class Item, class Key>
void radixSortInChunks(std::vector<Item>& items, std::vector<Item>& scratch, const RadixDigits& digits,
                       const Key& key, std::size_t grain)
{
    const std::size_t n = items.size();
    const std::size_t buckets = digits.buckets;
    const std::size_t chunks = (n + grain - 1) / grain;
    // counts[(chunk * passes + pass) * buckets + digit], of the items' order
    // before the first pass; a later pass counts again.
    std::vector<std::size_t> counts(chunks * digits.passes * buckets, 0);
    ci::numeric::forEachChunk(n, grain,
                              [&](unsigned, std::size_t begin, std::size_t end)
                              {
                                  std::size_t* own =
                                      counts.data() + (begin / grain) * digits.passes * buckets;
                                  for (std::size_t i = begin; i < end; ++i)
                                  {
                                      const auto k = key(items[i]);
                                      for (unsigned p = 0; p < digits.passes; ++p)
                                          ++own[p * buckets + digits.digit(k, p)];
                                  }
                              });
    // Whether all items share a pass's digit, from counts of any order.
    std::array<bool, kMaxPasses> shared{};
    std::vector<std::size_t> total(buckets);
    for (unsigned p = 0; p < digits.passes; ++p)
    {
        std::fill(total.begin(), total.end(), 0);
        for (std::size_t c = 0; c < chunks; ++c)
            for (std::size_t b = 0; b < buckets; ++b)
                total[b] += counts[(c * digits.passes + p) * buckets + b];
        shared[p] = std::find(total.begin(), total.end(), n) != total.end();
    }
    std::vector<std::size_t> next(chunks * buckets);
    scratch.resize(n);
    bool counted = true;
    for (unsigned p = 0; p < digits.passes; ++p)
    {
        // A digit all items share leaves their order as it is (and the
        // counts of the passes after it valid).
        if (shared[p])
            continue;
        if (!counted)
            ci::numeric::forEachChunk(n, grain,
                                      [&](unsigned, std::size_t begin, std::size_t end)
                                      {
                                          std::size_t* own =
                                              counts.data() + ((begin / grain) * digits.passes + p) * buckets;
                                          std::fill(own, own + buckets, 0);
                                          for (std::size_t i = begin; i < end; ++i)
                                              ++own[digits.digit(key(items[i]), p)];
                                      });
        std::size_t start = 0;
        for (std::size_t b = 0; b < buckets; ++b)
            for (std::size_t c = 0; c < chunks; ++c)
            {
                next[c * buckets + b] = start;
                start += counts[(c * digits.passes + p) * buckets + b];
            }
        ci::numeric::forEachChunk(
            n, grain,
            [&](unsigned, std::size_t begin, std::size_t end)
            {
                std::size_t* own = next.data() + (begin / grain) * buckets;
                const unsigned shift = digits.shifts[p];
                const std::size_t mask = digits.masks[p];
                for (std::size_t i = begin; i < end; ++i)
                    scratch[own[static_cast<std::size_t>(key(items[i]) >> shift) & mask]++] = items[i];
            });
        items.swap(scratch);
        counted = false;
    }
}

} // namespace node_set_detail

// Sorts `items` by bits [from, from + bits) of key(item), keeping the order
// of items with equal such bits. `scratch` is working storage, kept by the
// caller so that several sorts share one allocation. Large inputs are sorted
// by chunks on the program's threads, with the same result.
template <class Item, class Key>
void radixSort(std::vector<Item>& items, std::vector<Item>& scratch, unsigned from, unsigned bits,
               const Key& key)
{
    if (items.size() < 2 || bits == 0)
        return;
    const node_set_detail::RadixDigits digits(from, bits);
    const std::size_t grain = parallelGrain(items.size());
    if (grain >= items.size())
        node_set_detail::radixSortSerial(items, scratch, digits, key);
    else
        node_set_detail::radixSortInChunks(items, scratch, digits, key, grain);
}

// Sorts `items` by their node sets of `bits` packed bits, those with equal
// sets keeping their order.
inline void sortNodeSetItems(std::vector<NodeSetItem>& items, std::vector<NodeSetItem>& scratch,
                             unsigned bits)
{
    radixSort(items, scratch, 0, bits, [](const NodeSetItem& item) { return packedNodes(item); });
}

// Calls group(begin, end) for every run of items with equal key(item) in
// sorted `items` that begins in [from, to), the first at `from`.
template <class Item, class Key, class Group>
void forEachGroupBeginningIn(const std::vector<Item>& items, const Key& key, const Group& group,
                             std::size_t from, std::size_t to)
{
    std::size_t begin = from;
    while (begin < to)
    {
        const auto first = key(items[begin]);
        std::size_t end = begin + 1;
        while (end < items.size() && key(items[end]) == first)
            ++end;
        group(begin, end);
        begin = end;
    }
}

// Calls group(begin, end) for every run of items with equal key(item) in
// sorted `items`.
template <class Item, class Key, class Group>
void forEachGroup(const std::vector<Item>& items, const Key& key, const Group& group)
{
    forEachGroupBeginningIn(items, key, group, 0, items.size());
}

// forEachGroup by chunks on the program's threads: group(begin, end) is
// called for every run as above, for different runs at once and in any
// order. A run belongs to the chunk where it begins.
template <class Item, class Key, class Group>
void forEachGroupInChunks(const std::vector<Item>& items, const Key& key, const Group& group)
{
    ci::numeric::forEachChunk(items.size(), parallelGrain(items.size()),
                              [&](unsigned, std::size_t from, std::size_t to)
                              {
                                  std::size_t begin = from;
                                  if (begin > 0)
                                  {
                                      const auto before = key(items[begin - 1]);
                                      while (begin < to && key(items[begin]) == before)
                                          ++begin;
                                  }
                                  forEachGroupBeginningIn(items, key, group, begin, to);
                              });
}

} // namespace ci::geometry
