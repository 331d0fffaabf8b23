#pragma once

// Groups mesh elements by their nodes, in any order, through sorting: each
// element becomes an item holding its sorted node tuple packed into one
// integer beside its own index, and a least-significant-digit radix sort over
// the bits the node indices really use brings equal tuples together in index
// order. Every pass reads and writes the items in sequence, where a hash
// table over millions of tuples waits on memory at almost every lookup.
// Included by the topology builders only.

#include "geometry/graph_extrusion/NodeSetIndex.h"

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

// Sorts `items` by bits [from, from + bits) of key(item), keeping the order
// of items with equal such bits. `scratch` is working storage, kept by the
// caller so that several sorts share one allocation.
template <class Item, class Key>
void radixSort(std::vector<Item>& items, std::vector<Item>& scratch, unsigned from, unsigned bits,
               const Key& key)
{
    if (items.size() < 2 || bits == 0)
        return;
    // Digits of up to 11 bits: 2048 buckets keep every pass's write
    // positions in the cache. Keys have at most 128 bits.
    constexpr unsigned maxDigitBits = 11;
    constexpr unsigned maxPasses = (128 + maxDigitBits - 1) / maxDigitBits;
    const unsigned passes = (bits + maxDigitBits - 1) / maxDigitBits;
    const unsigned width = (bits + passes - 1) / passes;
    const std::size_t buckets = std::size_t(1) << width;
    std::array<unsigned, maxPasses> shifts{};
    std::array<std::size_t, maxPasses> masks{};
    for (unsigned p = 0; p < passes; ++p)
    {
        shifts[p] = from + p * width;
        // The last digit may be narrower.
        masks[p] = (std::size_t(1) << std::min(width, bits - p * width)) - 1;
    }
    // Every pass's counts from one read of the items.
    std::vector<std::size_t> counts(passes * buckets, 0);
    for (const Item& item : items)
    {
        const auto k = key(item);
        for (unsigned p = 0; p < passes; ++p)
            ++counts[p * buckets + (static_cast<std::size_t>(k >> shifts[p]) & masks[p])];
    }
    scratch.resize(items.size());
    for (unsigned p = 0; p < passes; ++p)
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
        const unsigned shift = shifts[p];
        const std::size_t mask = masks[p];
        for (const Item& item : items)
            scratch[next[static_cast<std::size_t>(key(item) >> shift) & mask]++] = item;
        items.swap(scratch);
    }
}

// Sorts `items` by their node sets of `bits` packed bits, those with equal
// sets keeping their order.
inline void sortNodeSetItems(std::vector<NodeSetItem>& items, std::vector<NodeSetItem>& scratch,
                             unsigned bits)
{
    radixSort(items, scratch, 0, bits, [](const NodeSetItem& item) { return packedNodes(item); });
}

// Calls group(begin, end) for every run of items with equal key(item) in
// sorted `items`.
template <class Item, class Key, class Group>
void forEachGroup(const std::vector<Item>& items, const Key& key, const Group& group)
{
    std::size_t begin = 0;
    while (begin < items.size())
    {
        const auto first = key(items[begin]);
        std::size_t end = begin + 1;
        while (end < items.size() && key(items[end]) == first)
            ++end;
        group(begin, end);
        begin = end;
    }
}

} // namespace ci::geometry
