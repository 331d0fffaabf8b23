#pragma once

// The arches of a 2D graph as the flat point lists the canvas draws as line
// segments: two points per arch, its first node's position and then its
// second node's, in the order of the graph's arch table.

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

// Splits the pairs by the active group of the graph (its current node group
// and that group's descendants): an arch with either node in it goes to
// `active`, every other arch to `inactive`. Both lists are emptied first.
template <class G>
void getGraph2DLinesPositions(const G& graph, std::vector<typename G::vec2_t>& active,
                              std::vector<typename G::vec2_t>& inactive)
{
    const auto& arches = graph.getArches();
    active.clear();
    inactive.clear();
    active.reserve(2 * arches.size());
    inactive.reserve(2 * arches.size());

    // Membership of the active group's tree, looked up once per node rather
    // than by searching the group tree for each end of each arch (which
    // costs a walk of the whole tree per lookup). The same nodes as
    // Graph2D::isNodeInActiveGroup.
    const std::size_t nodeCount = graph.getNodes().size();
    std::vector<char> inActiveGroup(nodeCount, 0);
    std::vector<int> activeIds;
    graph.getGroupsManager()->getCurrentGroup()->getTreeNodes(activeIds);
    for (const int id : activeIds)
    {
        if (id >= 0 && static_cast<std::size_t>(id) < nodeCount)
            inActiveGroup[static_cast<std::size_t>(id)] = 1;
    }
    const auto isActive = [&inActiveGroup](const auto* node)
    {
        const int id = node->getID();
        return id >= 0 && static_cast<std::size_t>(id) < inActiveGroup.size() &&
               inActiveGroup[static_cast<std::size_t>(id)] != 0;
    };

    for (const auto* arch : arches)
    {
        std::vector<typename G::vec2_t>& out =
            isActive(arch->getNode1()) || isActive(arch->getNode2()) ? active : inactive;
        out.push_back(arch->getNode1()->position);
        out.push_back(arch->getNode2()->position);
    }
}

} // namespace ci::rendering
