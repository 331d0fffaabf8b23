#pragma once

#include "fem/element.h"

#include <boost/unordered_map.hpp>

#include <cstddef>
#include <utility>
#include <vector>

namespace sim::fem
{

// A global symmetric matrix under assembly: one hash map per row from column
// node to entry, holding the upper triangle with the diagonal, and the number
// of entries created.
template <class Entry> struct row_maps
{
    using row_map_t = boost::unordered_map<unsigned, Entry>;

    explicit row_maps(std::size_t n) : rows(n) {}

    // The entry (row, column), created with its default (zero) value and
    // counted when absent.
    Entry& entry(unsigned row, unsigned column)
    {
        auto inserted = rows[row].emplace(column, Entry());
        if (inserted.second)
            ++entries;
        return inserted.first->second;
    }

    std::vector<row_map_t> rows;
    unsigned entries = 0;
};

namespace detail
{

// Visits the node pairs of every element of a group in the order of the
// assembly: for each local i, the pairs (i, j) whose global column is not below
// the global row, then the load of i.
template <class Group, class PairFn, class LoadFn>
void visit_pairs(const Group& group, PairFn&& on_pair, LoadFn&& on_load)
{
    using element_t = typename Group::element_type;
    for (const element_t& e : group.elements)
    {
        for (unsigned i = 0; i < element_t::node_count; ++i)
        {
            const unsigned gi = e.node(i);
            for (unsigned j = 0; j < element_t::node_count; ++j)
            {
                const unsigned gj = e.node(j);
                if (gj < gi)
                    continue;
                on_pair(e, i, j, gi, gj);
            }
            on_load(e, i, gi);
        }
    }
}

// Adds the load terms of every element of a group into `load`.
template <class Group> void add_loads(const Group& group, std::vector<double>& load)
{
    using element_t = typename Group::element_type;
    for (const element_t& e : group.elements)
        for (unsigned i = 0; i < element_t::node_count; ++i)
        {
            scalar_ref out{&load[e.node(i)]};
            e.add_load(group.integrator, i, out);
        }
}

} // namespace detail

} // namespace sim::fem
