#pragma once

// Erasing, splitting and joining lines, and offsetting a selection of lines,
// members of ci::geometry::Graph2DGUIManager. Included by the instantiation
// unit through Graph2DGUIManagerImpl.h.
//
// Erasing nodes renumbers the graph (the last node takes each freed
// identifier) and its undo puts the erased nodes back at the end, so after
// the undo the identifiers differ from those before the erase. Records made
// earlier name nodes by identifier (groups copies, selections), so an erase
// that takes nodes out of a graph with groups drops the history first (also
// when the erase itself is not recorded), and the erase's own groups copy
// and remembered selection are rewritten, node by node, to the identifiers
// the nodes will have once the erase is undone.

#include "geometry/graph2D/gui_manager/Graph2DGUIManager.h"
#include "geometry/graph2D/gui_manager/MeshOffset.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace ci::geometry
{

namespace erase_detail
{
// Lines within about 2.56 degrees of parallel or anti-parallel.
inline constexpr double kCollinear = 0.999;

template <class Arch, class Node> Node* farEnd(Arch* arch, const Node* node)
{
    return arch->getNode1() == node ? arch->getNode2() : arch->getNode1();
}

template <class Arch> bool collinear(const Arch* a, const Arch* b)
{
    return std::abs(a->dir.x * b->dir.x + a->dir.y * b->dir.y) >= kCollinear;
}

// Renames the ids in the groups by the map (old id -> new id); ids out of
// the map stay. Goes through ids no node has, so that no rename meets an
// id still waiting for its own.
inline void renameNodeIDs(Graph2DGroupsManager& groups, const std::vector<std::pair<int, int>>& renames,
                          int unusedBase)
{
    for (std::size_t i = 0; i < renames.size(); ++i)
        groups.changeNodeID(renames[i].first, unusedBase + static_cast<int>(i));
    for (std::size_t i = 0; i < renames.size(); ++i)
        groups.changeNodeID(unusedBase + static_cast<int>(i), renames[i].second);
}
} // namespace erase_detail

template <class G, class G2>
void Graph2DGUIManager<G, G2>::fixRenumberingErase(operation_result_t* selection, operation_result_t& groups,
                                                   const typename G::node_list_t& erased,
                                                   const std::vector<node_t*>& nodesBefore, bool hadGroups)
{
    if (erased.empty())
        return;
    if (hadGroups && !batchingUndo())
        m_undoStack.clear();
    // Where each node will be once the erase is undone: survivors keep the
    // identifier the erase gave them, the erased ones come back at the end
    // in the order of the record.
    const int count = static_cast<int>(m_graph->getNodes().size());
    std::unordered_map<const node_t*, int> returning;
    int k = 0;
    for (const node_t* node : erased)
        returning.emplace(node, count + k++);
    std::vector<std::pair<int, int>> renames;
    std::vector<int> idAfterUndo(nodesBefore.size());
    for (std::size_t id = 0; id < nodesBefore.size(); ++id)
    {
        const node_t* node = nodesBefore[id];
        const auto back = returning.find(node);
        const int target = back != returning.end() ? back->second : node->getID();
        idAfterUndo[id] = target;
        if (target != static_cast<int>(id))
            renames.emplace_back(static_cast<int>(id), target);
    }
    if (hadGroups && groups.m_oldGroupsManager && !renames.empty())
        erase_detail::renameNodeIDs(*groups.m_oldGroupsManager, renames,
                                    static_cast<int>(nodesBefore.size()) + 1);
    if (selection != nullptr)
    {
        for (int& id : selection->m_oldSelection)
        {
            if (id >= 0 && static_cast<std::size_t>(id) < idAfterUndo.size())
                id = idAfterUndo[static_cast<std::size_t>(id)];
        }
    }
}

template <class G, class G2>
void Graph2DGUIManager<G, G2>::getSelectedArches(typename G::arch_list_t& list) const
{
    std::vector<typename G::arch_t*> found;
    for (node_t* node : m_moveNodes.getSelectedNodes())
    {
        for (auto* arch : node->getOutArches())
        {
            if (m_moveNodes.contains(arch->getNode2()))
                found.push_back(arch);
        }
    }
    // Identifier order, so that the same selection gives the same mesh (and
    // a typed offset the same side) on every run.
    std::sort(found.begin(), found.end(), [](const auto* l, const auto* r) { return l->getID() < r->getID(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    list.insert(list.end(), found.begin(), found.end());
}

template <class G, class G2>
boost::shared_ptr<typename Graph2DGUIManager<G, G2>::operation_result_t>
Graph2DGUIManager<G, G2>::eraseArchesRecorded(const typename G::arch_list_t& arches)
{
    const boost::shared_ptr<operation_result_t> record = makeOperationResult(operation_result_t::OperationBatch);
    addUpdateSelectionOperation(record, true);
    const auto selection = boost::static_pointer_cast<operation_result_t>(record->getChildren().back());
    const boost::shared_ptr<operation_result_t> groups =
        makeOperationResult(operation_result_t::OperationUpdateForward);
    const auto& manager = m_graph->getGroupsManager();
    const bool hadGroups = !manager->empty();
    groups->m_oldGroupsManager = boost::make_shared<Graph2DGroupsManager>(*manager);
    const std::vector<node_t*> nodesBefore = m_graph->getNodes();
    const boost::shared_ptr<operation_result_t> erased = makeOperationResult(operation_result_t::OperationErase);
    erased->m_arches = arches;
    m_graph->eraseArches(erased->m_arches, true, &erased->m_nodes);
    groups->m_newGroupsManager = boost::make_shared<Graph2DGroupsManager>(*manager);
    fixRenumberingErase(selection.get(), *groups, erased->m_nodes, nodesBefore, hadGroups);
    record->addChild(groups);
    record->addChild(erased);
    this->invalidateGraph();
    invalidateRenderingData();
    return record;
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::eraseLines(const vec2_t& p, double t, bool record)
{
    typename G::arch_list_t crossing;
    m_graph->findArches(p - vec2_t(t, t), p + vec2_t(t, t), crossing, true);
    const auto hit =
        std::find_if(crossing.begin(), crossing.end(), [&](const auto* arch) { return arch->hitTest(p, t); });
    if (hit == crossing.end())
        return false;
    const boost::shared_ptr<operation_result_t> step = eraseArchesRecorded({*hit});
    if (record)
        recordOperation(step);
    return true;
}

template <class G, class G2>
boost::shared_ptr<typename Graph2DGUIManager<G, G2>::operation_result_t>
Graph2DGUIManager<G, G2>::eraseSelectedLines()
{
    typename G::arch_list_t selected;
    getSelectedArches(selected);
    return eraseArchesRecorded(selected);
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::eraseSelectedNodes()
{
    if (m_moveNodes.getSelectedNodes().empty())
        return false;
    const boost::shared_ptr<operation_result_t> record = makeOperationResult(operation_result_t::OperationBatch);
    const boost::shared_ptr<operation_result_t> groups =
        makeOperationResult(operation_result_t::OperationUpdateForward);
    const auto& manager = m_graph->getGroupsManager();
    const bool hadGroups = !manager->empty();
    groups->m_oldGroupsManager = boost::make_shared<Graph2DGroupsManager>(*manager);
    const std::vector<node_t*> nodesBefore = m_graph->getNodes();
    typename G::node_list_t selected(m_moveNodes.getSelectedNodes().begin(), m_moveNodes.getSelectedNodes().end());
    selected.sort([](const node_t* l, const node_t* r) { return l->getID() < r->getID(); });
    const boost::shared_ptr<operation_result_t> erased = makeOperationResult(operation_result_t::OperationErase);
    // The nodes go before the selection is emptied: it holds their pointers.
    m_moveNodes.clear(false);
    m_graph->eraseNodes(selected, true, &erased->m_nodes);
    groups->m_newGroupsManager = boost::make_shared<Graph2DGroupsManager>(*manager);
    fixRenumberingErase(nullptr, *groups, erased->m_nodes, nodesBefore, hadGroups);
    record->addChild(groups);
    record->addChild(erased);
    recordOperation(record);
    this->invalidateGraph();
    invalidateRenderingData();
    m_moveNodes.clear(true);
    return true;
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::cutLines(const vec2_t& p, double t)
{
    return m_selectionMode == SelectionAdd ? joinLines(p, t) : splitLine(p, t);
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::splitLine(const vec2_t& p, double t)
{
    typename G::arch_list_t crossing;
    m_graph->findArches(p - vec2_t(t, t), p + vec2_t(t, t), crossing, true);
    typename G::arch_t* line = nullptr;
    double along = 0;
    for (auto* arch : crossing)
    {
        if (!arch->hitTest(p, t))
            continue;
        const double s = arch->dir.x * (p.x - arch->v1.x) + arch->dir.y * (p.y - arch->v1.y);
        if (t < s && s < arch->length - t)
        {
            line = arch;
            along = s;
            break;
        }
    }
    if (line == nullptr)
        return false;
    const vec2_t split = line->v1 + line->dir * along;
    node_t* start = line->getNode1();
    node_t* end = line->getNode2();

    const boost::shared_ptr<operation_result_t> record = makeOperationResult(operation_result_t::OperationBatch);
    addUpdateSelectionOperation(record, true);
    const boost::shared_ptr<operation_result_t> groups =
        makeOperationResult(operation_result_t::OperationUpdateForward);
    groups->m_oldGroupsManager = boost::make_shared<Graph2DGroupsManager>(*m_graph->getGroupsManager());
    record->addChild(groups);
    const boost::shared_ptr<operation_result_t> erased = makeOperationResult(operation_result_t::OperationErase);
    erased->m_arches.push_back(line);
    m_graph->eraseArches(erased->m_arches, false, nullptr);
    record->addChild(erased);
    const boost::shared_ptr<operation_result_t> added = makeOperationResult(operation_result_t::OperationAdd);
    if (node_t* middle = m_graph->addNode(split, false, 0.0))
    {
        added->m_nodes.push_back(middle);
        if (auto* first = m_graph->addArch(start, middle))
            added->m_arches.push_back(first);
        if (auto* second = m_graph->addArch(middle, end))
            added->m_arches.push_back(second);
    }
    record->addChild(added);
    groups->m_newGroupsManager = boost::make_shared<Graph2DGroupsManager>(*m_graph->getGroupsManager());
    this->invalidateGraph();
    invalidateRenderingData();
    recordOperation(record);
    return true;
}

template <class G, class G2> bool Graph2DGUIManager<G, G2>::joinLines(const vec2_t& p, double t)
{
    using arch_t = typename G::arch_t;
    typename G::node_list_t found;
    m_graph->findNodes(p - vec2_t(t, t), p + vec2_t(t, t), found, true);
    const auto linesOf = [](const node_t* node)
    {
        std::vector<arch_t*> lines(node->getInArches().begin(), node->getInArches().end());
        lines.insert(lines.end(), node->getOutArches().begin(), node->getOutArches().end());
        return lines;
    };
    arch_t* lineA = nullptr;
    arch_t* lineB = nullptr;
    node_t* farA = nullptr;
    node_t* farB = nullptr;
    // A node passed through by two collinear lines.
    for (node_t* node : found)
    {
        const std::vector<arch_t*> lines = linesOf(node);
        if (lines.size() != 2)
            continue;
        if (!erase_detail::collinear(lines[0], lines[1]))
            continue;
        // Of the ordered pairs the later one, (second, first), is taken.
        node_t* a = erase_detail::farEnd(lines[1], node);
        node_t* b = erase_detail::farEnd(lines[0], node);
        if (a == b)
            continue;
        lineA = lines[1];
        lineB = lines[0];
        farA = a;
        farB = b;
        break;
    }
    // Else two dangling ends of collinear lines; the last pair found wins.
    if (lineA == nullptr)
    {
        for (node_t* r : found)
        {
            const std::vector<arch_t*> rLines = linesOf(r);
            if (rLines.size() != 1)
                continue;
            for (node_t* s : found)
            {
                const std::vector<arch_t*> sLines = linesOf(s);
                if (sLines.size() != 1 || sLines[0] == rLines[0] || !erase_detail::collinear(rLines[0], sLines[0]))
                    continue;
                node_t* a = erase_detail::farEnd(rLines[0], r);
                node_t* b = erase_detail::farEnd(sLines[0], s);
                if (a == b)
                    continue;
                lineA = rLines[0];
                lineB = sLines[0];
                farA = a;
                farB = b;
                break;
            }
        }
    }
    if (lineA == nullptr)
        return false;

    const boost::shared_ptr<operation_result_t> record = makeOperationResult(operation_result_t::OperationBatch);
    addUpdateSelectionOperation(record, true);
    const boost::shared_ptr<operation_result_t> groups =
        makeOperationResult(operation_result_t::OperationUpdateForward);
    groups->m_oldGroupsManager = boost::make_shared<Graph2DGroupsManager>(*m_graph->getGroupsManager());
    record->addChild(groups);
    const boost::shared_ptr<operation_result_t> added = makeOperationResult(operation_result_t::OperationAdd);
    // A line already there is returned by the graph, not made: undo must
    // leave it alone.
    bool existing = false;
    for (const arch_t* out : farA->getOutArches())
        existing = existing || out->getNode2() == farB;
    arch_t* joined = m_graph->addArch(farA, farB);
    if (joined != nullptr && !existing)
        added->m_arches.push_back(joined);
    record->addChild(added);
    const boost::shared_ptr<operation_result_t> erased = makeOperationResult(operation_result_t::OperationErase);
    erased->m_arches = {lineA, lineB};
    m_graph->eraseArches(erased->m_arches, false, nullptr);
    record->addChild(erased);
    groups->m_newGroupsManager = boost::make_shared<Graph2DGroupsManager>(*m_graph->getGroupsManager());
    this->invalidateGraph();
    invalidateRenderingData();
    recordOperation(record);
    return true;
}

template <class G, class G2>
void Graph2DGUIManager<G, G2>::generateOffset(const std::vector<vec2_t>& points, const std::vector<int>& indices,
                                              double distance, std::vector<vec2_t>& outPoints,
                                              std::vector<int>& outIndices) const
{
    mesh_offset::offsetMesh(points, indices, distance, outPoints, outIndices);
}

template <class G, class G2>
double Graph2DGUIManager<G, G2>::computeOffset(const vec2_t& anchor, const vec2_t& cursor, double) const
{
    const vec2_t d = cursor - anchor;
    const double square = d.x * d.x + d.y * d.y;
    const double distance = square < mesh_offset::kZeroSquare ? 0.0 : std::sqrt(square);
    if (m_pickedMeshPoint < 0 || static_cast<std::size_t>(m_pickedMeshPoint) >= m_meshPoints.size())
        return distance;
    const auto errorOf = [&](double signedDistance)
    {
        std::vector<vec2_t> points;
        std::vector<int> indices;
        generateOffset(m_meshPoints, m_meshIndices, signedDistance, points, indices);
        const vec2_t e = cursor - points[static_cast<std::size_t>(m_pickedMeshPoint)];
        const double s = e.x * e.x + e.y * e.y;
        return s < mesh_offset::kZeroSquare ? 0.0 : std::sqrt(s);
    };
    return errorOf(-distance) < errorOf(distance) ? -distance : distance;
}

template <class G, class G2>
void Graph2DGUIManager<G, G2>::offsetLinesImmediate(const std::vector<vec2_t>& points,
                                                    const std::vector<int>& indices, double distance)
{
    std::vector<vec2_t> offsetPoints;
    std::vector<int> offsetIndices;
    generateOffset(points, indices, distance, offsetPoints, offsetIndices);
    const boost::shared_ptr<operation_result_t> record = makeOperationResult(operation_result_t::OperationBatch);
    const bool keep = m_keepOriginalGeometryCallback && m_keepOriginalGeometryCallback();
    if (!keep)
    {
        const boost::shared_ptr<operation_result_t> erased = eraseSelectedLines();
        for (const auto& child : erased->getChildren())
            record->addChild(child);
    }
    const boost::shared_ptr<operation_result_t> added = addMeshImmediateInternal(offsetPoints, offsetIndices, true);
    for (const auto& child : added->getChildren())
        record->addChild(child);
    recordOperation(record);
}

} // namespace ci::geometry
