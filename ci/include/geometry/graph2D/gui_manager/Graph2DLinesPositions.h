#pragma once

// The arches of a 2D graph as the flat point lists the canvas draws as line
// segments: two points per arch, its first node's position and then its
// second node's, in the order of the graph's arch table.

#include "geometry/graph2D/Graph2DGroup.h"

#include <cstddef>
#include <vector>

namespace ci::rendering
{

// With `replace` the list is resized to exactly two points per arch and
// overwritten from the start; otherwise the pairs are appended after the
// points it already holds.
template <class G>
void getGraph2DLinesPositions(const G& graph, std::vector<typename G::vec2_t>& positions, bool replace)
{
    const auto& arches = graph.getArches();
    const std::size_t start = replace ? 0 : positions.size();
    positions.resize(start + 2 * arches.size());
    typename G::vec2_t* out = positions.data() + start;
    for (const auto* arch : arches)
    {
        *out++ = arch->getNode1()->position;
        *out++ = arch->getNode2()->position;
    }
}

namespace lines_positions_detail
{

enum class ActiveNodes
{
    None,
    All,
    Some, // those marked in the mask
};

// Which nodes are in the active group of the graph (its current node group
// and that group's descendants): the same nodes as
// Graph2D::isNodeInActiveGroup, without searching the group tree for each
// node. The groups hold each node id at most once (the groups manager keeps
// it so and archives are checked for it), so when the sets of the active
// tree hold as many ids as the graph has nodes every node is active, and
// when they hold none none is; only a partial tree has its ids marked.
template <class G> ActiveNodes findActiveNodes(const G& graph, std::vector<char>& mask)
{
    const std::size_t nodeCount = graph.getNodes().size();
    std::vector<const ci::geometry::Graph2DGroup*> tree{graph.getGroupsManager()->getCurrentGroup().get()};
    std::size_t held = 0;
    for (std::size_t i = 0; i < tree.size(); ++i)
    {
        held += tree[i]->getNodes().size();
        for (const auto& child : tree[i]->getChildren())
            tree.push_back(child.get());
    }
    if (held == 0)
        return ActiveNodes::None;
    if (held == nodeCount)
        return ActiveNodes::All;
    mask.assign(nodeCount, 0);
    for (const ci::geometry::Graph2DGroup* group : tree)
    {
        for (const int id : group->getNodes())
        {
            if (id >= 0 && static_cast<std::size_t>(id) < nodeCount)
                mask[static_cast<std::size_t>(id)] = 1;
        }
    }
    return ActiveNodes::Some;
}

// Appends each arch's pair to `active` or `inactive` (emptied first) and,
// when `lines` is given, also writes it at the arch's slot there (the caller
// sized it to two points per arch): one walk of the arches for both lists.
template <class G>
void splitLinesPositions(const G& graph, typename G::vec2_t* lines, std::vector<typename G::vec2_t>& active,
                         std::vector<typename G::vec2_t>& inactive)
{
    const auto& arches = graph.getArches();
    active.clear();
    inactive.clear();
    active.reserve(2 * arches.size());
    inactive.reserve(2 * arches.size());

    std::vector<char> mask;
    const ActiveNodes which = findActiveNodes(graph, mask);
    const auto isActive = [which, &mask](const auto* arch)
    {
        if (which != ActiveNodes::Some)
            return which == ActiveNodes::All;
        const std::size_t id1 = static_cast<std::size_t>(arch->getNode1()->getID());
        const std::size_t id2 = static_cast<std::size_t>(arch->getNode2()->getID());
        return (id1 < mask.size() && mask[id1] != 0) || (id2 < mask.size() && mask[id2] != 0);
    };
    for (const auto* arch : arches)
    {
        const typename G::vec2_t& a = arch->getNode1()->position;
        const typename G::vec2_t& b = arch->getNode2()->position;
        std::vector<typename G::vec2_t>& out = isActive(arch) ? active : inactive;
        out.push_back(a);
        out.push_back(b);
        if (lines != nullptr)
        {
            *lines++ = a;
            *lines++ = b;
        }
    }
}

} // namespace lines_positions_detail

// Splits the pairs by the active group of the graph (its current node group
// and that group's descendants): an arch with either node in it goes to
// `active`, every other arch to `inactive`. Both lists are emptied first.
template <class G>
void getGraph2DLinesPositions(const G& graph, std::vector<typename G::vec2_t>& active,
                              std::vector<typename G::vec2_t>& inactive)
{
    lines_positions_detail::splitLinesPositions(graph, nullptr, active, inactive);
}

} // namespace ci::rendering
