#pragma once

// Visiting the end nodes of arches, with the marking visitor and the mark
// filter that the hole search selects nodes with.

#include "geometry/graph2D/ReferenceOf.h"
#include "geometry/graph2D/algorithm/GraphPredicates.h"

#include <cstddef>
#include <vector>

namespace ci::geometry
{

// Calls the visitor with node1 and then node2 of every arch, in range order.
// The elements may be arches or pointers to arches.
template <class G, class It> void enumerateNodes(It first, It last, const NodeVisitor<G>& visitor)
{
    for (; first != last; ++first)
    {
        const auto& arch = detail::referenceOf(*first);
        visitor(arch.getNode1());
        visitor(arch.getNode2());
    }
}

template <class G> void enumerateNodes(const typename G::arch_vec_t& arches, const NodeVisitor<G>& visitor)
{
    enumerateNodes<G>(arches.begin(), arches.end(), visitor);
}

// Sets the node's mark (indexed by node id) to value.
template <class G>
void getHolesNodesEnumeration(const typename G::node_t* node, std::vector<int>* marks, int value)
{
    (*marks)[static_cast<std::size_t>(node->getID())] = value;
}

// Accepts the nodes whose mark (indexed by node id) equals the value. The
// marks are owned by the caller and must outlive the filter.
template <class N> class GetHolesNodeFilter
{
public:
    GetHolesNodeFilter(const std::vector<int>* marks_, int value_) : marks(marks_), value(value_) {}

    bool nodeFilter(const N* node) const
    {
        return (*marks)[static_cast<std::size_t>(node->getID())] == value;
    }

private:
    const std::vector<int>* marks;
    int value;
};

} // namespace ci::geometry
