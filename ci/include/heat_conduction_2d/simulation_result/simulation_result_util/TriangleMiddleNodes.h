#pragma once

// The edge middle nodes of every triangle of a quadratic result, in edge order (index_0-index_1,
// index_1-index_2, index_2-index_0), held flat: three slots and a count per triangle. A result of a
// million triangles would otherwise hold a million small heap lists, whose allocation alone costs
// more than numbering the nodes.
//
// Reads like the list of lists it replaces (`lists[t].size()`, `lists[t][e]`, range-for), and its
// archive form is that list of lists (toLists / assignLists), so stored results do not change.

#include "numeric/LargeArrays.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ci::heat_conduction_2d
{

class TriangleMiddleNodes
{
public:
    // A triangle has three edges, so three middle nodes at most.
    static constexpr std::size_t kMaxPerTriangle = 3;

    // One triangle's middle nodes; valid until the owner changes.
    class List
    {
    public:
        List(const unsigned* nodes, std::size_t size) : m_nodes(nodes), m_size(size) {}
        std::size_t size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        unsigned operator[](std::size_t k) const { return m_nodes[k]; }
        const unsigned* begin() const { return m_nodes; }
        const unsigned* end() const { return m_nodes + m_size; }

    private:
        const unsigned* m_nodes;
        std::size_t m_size;
    };

    std::size_t size() const { return m_counts.size(); }
    bool empty() const { return m_counts.empty(); }
    List operator[](std::size_t triangle) const
    {
        return List(&m_nodes[kMaxPerTriangle * triangle], m_counts[triangle]);
    }

    void clear()
    {
        m_nodes.clear();
        m_counts.clear();
    }
    // Lists for `triangles` triangles; lists beyond the old size are empty.
    void resize(std::size_t triangles)
    {
        m_nodes.resize(kMaxPerTriangle * triangles, 0);
        m_counts.resize(triangles, 0);
    }
    // `triangles` empty lists, reusing the storage.
    void assignEmpty(std::size_t triangles)
    {
        ci::numeric::assignLarge(m_nodes, kMaxPerTriangle * triangles, 0u);
        ci::numeric::assignLarge(m_counts, triangles, std::uint8_t(0));
    }
    // Appends to the list of `triangle` (grown to hold it); a full list stays as it is and answers
    // false: only the first three nodes of a triangle are ever read.
    bool append(std::size_t triangle, unsigned node)
    {
        if (triangle >= m_counts.size())
            resize(triangle + 1);
        std::uint8_t& count = m_counts[triangle];
        if (count == kMaxPerTriangle)
            return false;
        m_nodes[kMaxPerTriangle * triangle + count] = node;
        ++count;
        return true;
    }

    // The archive form: one list per triangle.
    std::vector<std::vector<unsigned>> toLists() const
    {
        std::vector<std::vector<unsigned>> lists(m_counts.size());
        for (std::size_t t = 0; t < m_counts.size(); ++t)
        {
            const List list = (*this)[t];
            lists[t].assign(list.begin(), list.end());
        }
        return lists;
    }
    // Takes over stored lists; false (and nothing changed) when a list holds more than three nodes,
    // which no result ever stored.
    bool assignLists(const std::vector<std::vector<unsigned>>& lists)
    {
        for (const auto& list : lists)
            if (list.size() > kMaxPerTriangle)
                return false;
        assignEmpty(lists.size());
        for (std::size_t t = 0; t < lists.size(); ++t)
            for (const unsigned node : lists[t])
                append(t, node);
        return true;
    }

    friend bool operator==(const TriangleMiddleNodes& a, const TriangleMiddleNodes& b)
    {
        if (a.m_counts != b.m_counts)
            return false;
        for (std::size_t t = 0; t < a.m_counts.size(); ++t)
            for (std::size_t k = 0; k < a.m_counts[t]; ++k)
                if (a.m_nodes[kMaxPerTriangle * t + k] != b.m_nodes[kMaxPerTriangle * t + k])
                    return false;
        return true;
    }
    friend bool operator!=(const TriangleMiddleNodes& a, const TriangleMiddleNodes& b) { return !(a == b); }

    // For the numbering pass, which fills whole lists at once.
    unsigned* slots(std::size_t triangle) { return &m_nodes[kMaxPerTriangle * triangle]; }
    void setCount(std::size_t triangle, std::uint8_t count) { m_counts[triangle] = count; }

    std::size_t usedBytes() const { return m_nodes.size() * sizeof(unsigned) + m_counts.size(); }

private:
    std::vector<unsigned> m_nodes;      // kMaxPerTriangle slots per triangle
    std::vector<std::uint8_t> m_counts; // used slots per triangle
};

} // namespace ci::heat_conduction_2d
