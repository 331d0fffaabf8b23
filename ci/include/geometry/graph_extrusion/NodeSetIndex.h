#pragma once

// Finds mesh elements by their nodes, in any order: an open-addressing hash
// table over sorted node tuples (sides by their two nodes, triangles by their
// three), so that matching the faces and edges of millions of tetrahedra
// stays linear and needs one array instead of a node per entry.
//
// Given the number of nodes, the table places keys in the order of their
// lowest node (each node owns a run of slots, scattered within it by the
// other nodes): a walk over elements whose nodes were numbered by first use
// then finds its keys in the part of the table it used last, in the cache,
// instead of one random slot of a table far larger than the cache per key.
// The answers do not depend on the placement.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ci::geometry
{

template <std::size_t N> class NodeSetIndex
{
public:
    using Key = std::array<int, N>;

    template <class... Nodes> static Key key(Nodes... nodes)
    {
        static_assert(sizeof...(Nodes) == N, "one index per node");
        Key k{nodes...};
        // At most three entries: a sorting network.
        if constexpr (N >= 2)
            if (k[0] > k[1])
                std::swap(k[0], k[1]);
        if constexpr (N == 3)
        {
            if (k[1] > k[2])
                std::swap(k[1], k[2]);
            if (k[0] > k[1])
                std::swap(k[0], k[1]);
        }
        return k;
    }

    // Sized for about `expected` keys; grows beyond.
    explicit NodeSetIndex(std::size_t expected) { allocate(expected + expected / 2 + 16); }
    // The same, keys placed by their lowest node, of nodes 0 to nodeCount - 1
    // (others are found too, only without the locality).
    NodeSetIndex(std::size_t expected, std::size_t nodeCount) : m_nodeCount(nodeCount)
    {
        allocate(expected + expected / 2 + 16);
    }

    // The value stored under `key`; `value` (not negative) is stored when the
    // key is new.
    int findOrInsert(const Key& key, int value)
    {
        if (2 * (m_count + 1) > m_slots.size())
            grow();
        Slot& slot = m_slots[locate(key)];
        if (slot.value < 0)
        {
            slot.key = key;
            slot.value = value;
            ++m_count;
        }
        return slot.value;
    }

    // Starts loading the slot of `key`: lookups over a table far larger than
    // the cache wait on memory, and a few issued ahead overlap those waits.
    void prefetch(const Key& key) const { __builtin_prefetch(&m_slots[home(key)]); }

    // The value stored under `key`, -1 when there is none.
    int find(const Key& key) const { return m_slots[locate(key)].value; }

private:
    static_assert(N == 2 || N == 3, "sides or triangles");

    struct Slot
    {
        Key key{};
        int value = -1;
    };

    static std::size_t hash(const Key& key)
    {
        std::uint64_t h = 0;
        for (const int n : key)
            h = h * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(n);
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        return static_cast<std::size_t>(h);
    }

    // Compared entry by entry: std::array's operator== calls memcmp, which
    // is not inlined and costs more than the compare itself.
    static bool same(const Key& a, const Key& b)
    {
        bool equal = a[0] == b[0];
        for (std::size_t i = 1; i < N; ++i)
            equal &= a[i] == b[i];
        return equal;
    }

    // Where the search for `key` starts.
    std::size_t home(const Key& key) const
    {
        const std::size_t h = hash(key);
        if (m_slotsPerNode == 0.0)
            return h & m_mask;
        // The lowest node's run, then a place in it from the top bits of the
        // hash (the low ones also pick the run of the node in plain mode).
        const double lowest = key[0] < 0 ? 0.0 : static_cast<double>(key[0]);
        const auto run = static_cast<std::size_t>(lowest * m_slotsPerNode);
        const auto within =
            static_cast<std::size_t>(static_cast<double>(h >> 40) * (m_slotsPerNode / 16777216.0));
        return (run + within) & m_mask;
    }

    // The slot holding `key`, or the empty one where it would go.
    std::size_t locate(const Key& key) const
    {
        std::size_t s = home(key);
        while (m_slots[s].value >= 0 && !same(m_slots[s].key, key))
            s = (s + 1) & m_mask;
        return s;
    }

    void allocate(std::size_t atLeast)
    {
        std::size_t size = 16;
        while (size < atLeast)
            size *= 2;
        m_slots.assign(size, Slot());
        m_mask = size - 1;
        if (m_nodeCount > 0)
            m_slotsPerNode = static_cast<double>(size) / static_cast<double>(m_nodeCount);
    }

    void grow()
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        allocate(2 * old.size());
        for (const Slot& slot : old)
            if (slot.value >= 0)
                m_slots[locate(slot.key)] = slot;
    }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    std::size_t m_count = 0;
    // Node-ordered placement: the node count, and the slots of each node's
    // run (0 for plain hashing).
    std::size_t m_nodeCount = 0;
    double m_slotsPerNode = 0.0;
};

using NodePairIndex = NodeSetIndex<2>;
using NodeTripleIndex = NodeSetIndex<3>;

} // namespace ci::geometry
