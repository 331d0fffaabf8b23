#pragma once

// Free graph-building functions that work on any lines graph, make no edit
// record and know nothing of an editor.

#include <cstddef>
#include <list>
#include <vector>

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

// Adds (or finds, with `snap`) a node per point and an arch per index pair
// (first -> second). False, with nothing left of this call, when the index
// count is odd, there are fewer than two points, an index lies outside the
// points, or the graph refuses a node or an arch. On success all nodes in
// point order and all arches in pair order are appended to the lists.
template <class Graph>
bool addMesh(Graph& graph, const std::vector<typename Graph::vec2_t>& points, const std::vector<int>& indices,
             typename Graph::node_list_t* nodes, typename Graph::arch_list_t* arches, bool snap,
             typename Graph::value_type tolerance)
{
    if (indices.size() % 2 != 0 || points.size() < 2)
        return false;
    for (const int index : indices)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= points.size())
            return false;
    }
    std::vector<typename Graph::node_t*> made;
    made.reserve(points.size());
    typename Graph::node_list_t created;
    const auto undoCreated = [&graph, &created]()
    {
        if (!created.empty())
            graph.eraseNodes(created, false, nullptr);
    };
    for (const auto& point : points)
    {
        bool existed = false;
        auto* node = graph.addNode(point, snap, tolerance, &existed);
        if (node == nullptr)
        {
            undoCreated();
            return false;
        }
        if (!existed)
            created.push_back(node);
        made.push_back(node);
    }
    typename Graph::arch_list_t madeArches;
    for (std::size_t i = 0; i + 1 < indices.size(); i += 2)
    {
        auto* arch = graph.addArch(made[static_cast<std::size_t>(indices[i])],
                                   made[static_cast<std::size_t>(indices[i + 1])]);
        if (arch == nullptr)
        {
            // The arches made so far go with their new nodes.
            undoCreated();
            return false;
        }
        madeArches.push_back(arch);
    }
    if (nodes != nullptr)
        nodes->insert(nodes->end(), made.begin(), made.end());
    if (arches != nullptr)
        arches->insert(arches->end(), madeArches.begin(), madeArches.end());
    return true;
}

// The axis-aligned rectangle with opposite corners a and b: corner nodes in
// the order a, (b.x, a.y), b, (a.x, b.y) and the arches 1->2, 2->3, 3->4,
// 4->1, appended in that order to the lists when given. The graph must be
// initialised: a corner that cannot be added leaves the rectangle out and
// erases the corners this call created.
template <class Graph>
void addRectangle(Graph& graph, const typename Graph::vec2_t& a, const typename Graph::vec2_t& b,
                  typename Graph::node_list_t* nodes, typename Graph::arch_list_t* arches, bool snap,
                  typename Graph::value_type tolerance)
{
    using vec2_t = typename Graph::vec2_t;
    const std::vector<vec2_t> corners{a, vec2_t(b.x, a.y), b, vec2_t(a.x, b.y)};
    addMesh(graph, corners, std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0}, nodes, arches, snap, tolerance);
}

// The open polyline through the points ((0, 1), (1, 2), ... as a mesh);
// fewer than two points add nothing.
template <class Graph>
void addLineStrip(Graph& graph, const std::vector<typename Graph::vec2_t>& points,
                  typename Graph::node_list_t* nodes, typename Graph::arch_list_t* arches, bool snap,
                  typename Graph::value_type tolerance)
{
    if (points.size() < 2)
        return;
    std::vector<int> indices;
    indices.reserve(2 * (points.size() - 1));
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
    {
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    addMesh(graph, points, indices, nodes, arches, snap, tolerance);
}

} // namespace ci::geometry
