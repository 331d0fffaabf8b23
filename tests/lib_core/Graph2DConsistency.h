#pragma once

// Full consistency check of a planar graph: dense ids, id maps, arch sets,
// segment geometry, quadtree membership and structure (an arch index being
// deferred must be empty), node groups and the cached extents. Returns the
// first violation found, or an empty string.

#include "geometry/KDTreeImpl.h"
#include "geometry/graph2D/Graph2D.h"

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace graph2d_test
{

template <class Tree, class E> std::string checkQuadtree(const Tree* tree, const std::vector<E*>& elements)
{
    using Cell = typename Tree::Node;
    if (tree == nullptr)
        return "missing quadtree";
    if (tree->size() != elements.size())
        return "quadtree holds " + std::to_string(tree->size()) + " elements, the graph " +
               std::to_string(elements.size());
    for (E* e : elements)
    {
        auto found = tree->getElementNodes().find(e);
        if (found == tree->getElementNodes().end())
            return "element of the graph missing from its quadtree";
        const Cell* cell = found->second;
        if (cell->elements.count(e) == 0)
            return "quadtree cell does not store its element";
        if (!kdtreeContained(*e, cell->min, cell->max))
            return "element lies outside its quadtree cell";
    }
    const Cell* root = tree->getRoot();
    if (root == nullptr)
        return elements.empty() ? "" : "quadtree without a root";
    if (root->parent != nullptr)
        return "quadtree root has a parent";
    std::vector<const Cell*> pending{root};
    std::size_t stored = 0;
    while (!pending.empty())
    {
        const Cell* cell = pending.back();
        pending.pop_back();
        int count = static_cast<int>(cell->elements.size());
        stored += cell->elements.size();
        for (const auto& child : cell->children)
        {
            if (child->parent != cell)
                return "quadtree child with a wrong parent";
            count += child->elementCount;
            pending.push_back(child.get());
        }
        if (!cell->children.empty() && cell->children.size() != 4)
            return "quadtree cell with a partial set of children";
        if (!cell->children.empty())
        {
            std::vector<std::pair<typename Tree::vector_type, typename Tree::vector_type>> boxes;
            Cell::computeChildrenExtents(cell->min, cell->max, cell->split, boxes);
            for (std::size_t i = 0; i < boxes.size(); ++i)
            {
                if (!(cell->children[i]->min == boxes[i].first) ||
                    !(cell->children[i]->max == boxes[i].second))
                    return "quadtree child box differs from the tiling of its parent";
            }
        }
        if (count != cell->elementCount)
            return "quadtree count differs from the subtree's content";
    }
    if (stored != elements.size())
        return "quadtree cells store elements that are not in the graph";
    return "";
}

inline std::string checkGroups(const ci::geometry::Graph2DGroupsManager& manager, std::size_t nodeCount)
{
    std::vector<ci::geometry::Graph2DGroup::ptr> groups;
    manager.getGroups(groups);
    std::map<int, int> holders;
    bool currentInTree = false;
    for (const auto& group : groups)
    {
        currentInTree = currentInTree || group == manager.getCurrentGroup();
        for (int id : group->getNodes())
            ++holders[id];
        for (const auto& child : group->getChildren())
        {
            if (child->getParent() != group)
                return "group whose parent link does not name its parent";
        }
    }
    if (!currentInTree)
        return "current group is not in the tree";
    for (const auto& [id, count] : holders)
    {
        if (id < 0 || static_cast<std::size_t>(id) >= nodeCount)
            return "group holds node id " + std::to_string(id) + " of " + std::to_string(nodeCount) +
                   " nodes";
        if (count != 1)
            return "node id " + std::to_string(id) + " is held by " + std::to_string(count) + " groups";
    }
    if (holders.size() != nodeCount)
        return "some node ids are in no group";
    return "";
}

// groupsComplete: every node id must be in exactly one group (true when the
// graph managed its groups from the start).
template <class G> std::string checkGraphConsistency(const G& graph, bool groupsComplete = true)
{
    const auto& nodes = graph.getNodes();
    const auto& arches = graph.getArches();
    if (!graph.isInited())
        return nodes.empty() && arches.empty() ? "" : "uninited graph with content";

    if (graph.getNodeIDMap().size() != nodes.size())
        return "node id map size differs from the node count";
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        const auto* node = nodes[i];
        if (node == nullptr || node->getID() != static_cast<int>(i))
            return "node " + std::to_string(i) + " has the id " +
                   (node ? std::to_string(node->getID()) : "null");
        auto found = graph.getNodeIDMap().find(const_cast<typename G::node_t*>(node));
        if (found == graph.getNodeIDMap().end() || found->second != static_cast<int>(i))
            return "node id map disagrees for node " + std::to_string(i);
    }
    if (graph.getArchIDMap().size() != arches.size())
        return "arch id map size differs from the arch count";
    std::size_t inTotal = 0;
    std::size_t outTotal = 0;
    std::set<std::pair<const void*, const void*>> directions;
    for (std::size_t i = 0; i < arches.size(); ++i)
    {
        const auto* arch = arches[i];
        if (arch == nullptr || arch->getID() != static_cast<int>(i))
            return "arch " + std::to_string(i) + " has a wrong id";
        auto found = graph.getArchIDMap().find(const_cast<typename G::arch_t*>(arch));
        if (found == graph.getArchIDMap().end() || found->second != static_cast<int>(i))
            return "arch id map disagrees for arch " + std::to_string(i);
        if (!graph.hasNode(arch->getNode1()) || !graph.hasNode(arch->getNode2()))
            return "arch " + std::to_string(i) + " has an end node that is not in the graph";
        auto* self = const_cast<typename G::arch_t*>(arch);
        if (arch->getNode1()->getOutArches().count(self) == 0 ||
            arch->getNode2()->getInArches().count(self) == 0)
            return "arch " + std::to_string(i) + " is missing from its nodes' arch sets";
        if (!(arch->v1 == arch->getNode1()->position) || !(arch->v2 == arch->getNode2()->position))
            return "arch " + std::to_string(i) + " geometry does not follow its nodes";
        if (!directions.insert({arch->getNode1(), arch->getNode2()}).second && !graph.getAllowArchesOverlap())
            return "two arches run between the same nodes in the same direction";
    }
    for (const auto* node : nodes)
    {
        for (const auto* arch : node->getInArches())
        {
            if (!graph.hasArch(arch) || arch->getNode2() != node)
                return "node in-set lists an arch that does not end at it";
        }
        for (const auto* arch : node->getOutArches())
        {
            if (!graph.hasArch(arch) || arch->getNode1() != node)
                return "node out-set lists an arch that does not start at it";
        }
        inTotal += node->getInArches().size();
        outTotal += node->getOutArches().size();
    }
    if (inTotal != arches.size() || outTotal != arches.size())
        return "arch sets hold more arches than the graph";

    std::string problem = checkQuadtree(graph.getNodeQuadtree(), nodes);
    if (!problem.empty())
        return "node " + problem;
    if (graph.isArchIndexDeferred())
    {
        // Edits while deferred leave the arch index empty until it is rebuilt.
        if (graph.getArchQuadtree() == nullptr || !graph.getArchQuadtree()->empty())
            return "deferred arch index is not empty";
    }
    else
    {
        problem = checkQuadtree(graph.getArchQuadtree(), arches);
        if (!problem.empty())
            return "arch " + problem;
    }

    if (graph.isManagingGroups() && groupsComplete)
    {
        problem = checkGroups(*graph.getGroupsManager(), nodes.size());
        if (!problem.empty())
            return problem;
    }

    typename G::vec2_t min;
    typename G::vec2_t max;
    graph.getExtents(min, max, true);
    for (const auto* node : nodes)
    {
        const auto& p = node->position;
        if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y)
            return "cached extents do not contain every node";
    }
    return "";
}

// Everything a graph's content is made of, by handle: positions of the nodes
// and the end nodes of the arches. Equal snapshots mean the same objects with
// the same links (ids aside).
template <class G> struct GraphSnapshot
{
    std::map<const void*, std::pair<double, double>> nodes;
    std::map<const void*, std::pair<const void*, const void*>> arches;

    explicit GraphSnapshot(const G& graph)
    {
        for (const auto* node : graph.getNodes())
            nodes[node] = {node->position.x, node->position.y};
        for (const auto* arch : graph.getArches())
            arches[arch] = {arch->getNode1(), arch->getNode2()};
    }
    bool operator==(const GraphSnapshot& other) const
    {
        return nodes == other.nodes && arches == other.arches;
    }
};

} // namespace graph2d_test
