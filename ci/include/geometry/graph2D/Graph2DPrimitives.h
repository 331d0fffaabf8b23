#pragma once

// Free graph-building functions that work on any lines graph, make no edit
// record and know nothing of an editor.

#include <list>

namespace ci::geometry
{

// Adds (or, with `snap`, finds within `tolerance`) a node at a and at b and the
// arch from the first to the second; appends both nodes (also when they
// existed) and the arch to the lists when given. When a node or the arch
// cannot be added, the nodes this call created are erased again.
template <class Graph>
void addLine(Graph& graph, const typename Graph::vec2_t& a, const typename Graph::vec2_t& b,
             typename Graph::node_list_t* nodes, typename Graph::arch_list_t* arches, bool snap,
             typename Graph::value_type tolerance)
{
    bool existedA = false;
    auto* nodeA = graph.addNode(a, snap, tolerance, &existedA);
    if (nodeA == nullptr)
        return;
    bool existedB = false;
    auto* nodeB = graph.addNode(b, snap, tolerance, &existedB);
    if (nodeB == nullptr)
    {
        if (!existedA)
            graph.eraseNodes({nodeA}, false, nullptr);
        return;
    }
    auto* arch = graph.addArch(nodeA, nodeB);
    if (arch == nullptr)
    {
        typename Graph::node_list_t created;
        if (!existedA)
            created.push_back(nodeA);
        if (!existedB && nodeB != nodeA)
            created.push_back(nodeB);
        if (!created.empty())
            graph.eraseNodes(created, false, nullptr);
        return;
    }
    if (nodes != nullptr)
    {
        nodes->push_back(nodeA);
        nodes->push_back(nodeB);
    }
    if (arches != nullptr)
        arches->push_back(arch);
}

} // namespace ci::geometry
