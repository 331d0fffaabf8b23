#pragma once

// Finds mesh elements by their nodes, in any order: an open-addressing hash
// table over sorted node tuples (sides by their two nodes, triangles by their
// three), so that matching the faces and edges of millions of tetrahedra
// stays linear and needs one array instead of a node per entry.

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
    void prefetch(const Key& key) const { __builtin_prefetch(&m_slots[hash(key) & m_mask]); }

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

    // The slot holding `key`, or the empty one where it would go.
    std::size_t locate(const Key& key) const
    {
        std::size_t s = hash(key) & m_mask;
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
};

using NodePairIndex = NodeSetIndex<2>;
using NodeTripleIndex = NodeSetIndex<3>;

} // namespace ci::geometry
