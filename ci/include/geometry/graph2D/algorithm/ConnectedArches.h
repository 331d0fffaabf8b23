#pragma once

// The arches reachable from one arch through shared nodes, breadth first:
// the chain of edges that the cyclic editors pick with one click.

#include "iterator/chain_iterator_range.h"

#include <boost/function.hpp>

#include <deque>
#include <vector>

namespace ci::geometry
{

// Called with the arch the walk began at and a candidate; true to take it.
template <class G>
using ConnectedArchPredicate = boost::function<bool(const typename G::arch_t*, const typename G::arch_t*)>;

// Appends start and every arch the predicate lets the walk reach from it,
// each once, breadth first: from each arch, the arches at its first node and
// then at its second node, those ending at a node before those starting at
// it. An arch refused from one node may still be taken from another.
// An empty predicate throws boost::bad_function_call.
template <class G>
void getConnectedArches(const ConnectedArchPredicate<G>& predicate, typename G::arch_t* start,
                        std::vector<typename G::arch_t*>& arches)
{
    using arch_t = typename G::arch_t;
    using node_t = typename G::node_t;
    using range_t =
        ci::iterator::chain_iterator_range<typename G::arch_set_t::const_iterator, typename G::arch_set_t>;
    if (!predicate)
        throw boost::bad_function_call();

    // Hashed by creation number: the visiting order does not depend on addresses.
    typename G::arch_set_t visited{start};
    std::deque<arch_t*> queue{start};
    while (!queue.empty())
    {
        arch_t* const arch = queue.front();
        queue.pop_front();
        arches.push_back(arch);
        for (const node_t* node : {arch->getNode1(), arch->getNode2()})
        {
            const range_t attached(node->getInArches(), node->getOutArches());
            for (arch_t* candidate : attached)
            {
                if (visited.count(candidate) != 0 || !predicate(start, candidate))
                    continue;
                visited.insert(candidate);
                queue.push_back(candidate);
            }
        }
    }
}

} // namespace ci::geometry
