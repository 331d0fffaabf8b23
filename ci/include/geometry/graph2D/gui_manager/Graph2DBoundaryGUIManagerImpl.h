/*
 * Assigns boundary-condition ids to the arches of a boundary graph and keeps drawing, morphology
 * and undo stack in step with them. In the assign modes a mouse event picks an arch near the
 * cursor, gathers that arch alone, its strip or its coplanar neighbours, and passes them through
 * changeArch, which writes the id and records the state before and after. The drawing is then
 * refreshed, the record pushed and the notifiers run. An arch with id -1 has no condition. Edits
 * of the condition list arrive through removeBoundaryOnGeometry and swapBoundariesIDOnGeometry.
 */
#pragma once

// Member definitions of ci::geometry::Graph2DBoundaryGUIManager. Included by
// its instantiation unit in lib_gui_manager only.

#include "geometry/graph2D/algorithm/BoundaryStrips.h"
#include "geometry/graph2D/algorithm/CoplanarBoundaryArches.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryGUIManager.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryMorphology.h"
#include "geometry/graph2D/gui_manager/Snap.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <cstddef>
#include <stdexcept>
#include <utility>

namespace ci::geometry
{

namespace boundary_editor_detail
{

// Gives the validator's graph as the concrete type G. The cast yields null both for a missing
// graph and for one of another type, so the two cases raise the same exception.
template <class G>
boost::shared_ptr<G> boundaryGraphOf(const boost::shared_ptr<Graph2DAlgorithmValidator>& validator)
{
    if (!validator)
        throw std::invalid_argument("boundary editor: no boundary graph node was given");
    auto graph = boost::dynamic_pointer_cast<G>(validator->getGraph());
    if (!graph)
        throw std::invalid_argument("boundary editor: the node given holds no boundary graph");
    return graph;
}

// Adapts the strip search to the signature assignCollected expects. The marks are new for each
// call, so earlier assignments do not limit the search; expandBoundaries shares one set across its
// searches instead.
template <class G> void collectStrip(G& graph, typename G::arch_t* start, typename G::arch_list_t& arches)
{
    ArchMarks marks;
    getArchesConnectedByBoundary(graph, start, arches, nullptr, marks);
}

template <class G> void collectCoplanar(G& graph, typename G::arch_t* start, typename G::arch_list_t& arches)
{
    getCoplanarConnectedArches(graph, start, arches);
}

} // namespace boundary_editor_detail

// The base constructor runs first and rejects a null dictionary, then boundaryGraphOf rejects an
// unsuitable validator. Members are initialised in the order of their declaration, so m_graph has
// to be declared before m_renderingData, which is built from it.
template <class G>
Graph2DBoundaryGUIManager<G>::Graph2DBoundaryGUIManager(
    const boost::shared_ptr<ci::UnitsManager>& unitsManager,
    const boost::shared_ptr<Graph2DAlgorithmValidator>& graphValidator,
    const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary,
    const ParameterMap& defaultBoundary, const DescriptorList& boundaryDescriptors,
    const DescriptorList& couplingDescriptors, const DescriptorList& groupingDescriptors, int undoDepth)
    : base_t(unitsManager, dictionary, defaultBoundary, boundaryDescriptors, couplingDescriptors,
             groupingDescriptors),
      m_graphValidator(graphValidator), m_graph(boundary_editor_detail::boundaryGraphOf<G>(graphValidator)),
      m_undoStack(undoDepth), m_renderingData(m_graph, dictionary)
{
    morphology = boost::make_shared<Graph2DBoundaryMorphology<G>>(m_graph);
}

template <class G> void Graph2DBoundaryGUIManager<G>::clear()
{
    base_t::clear();
    m_undoStack.clear();
    m_renderingData.clear();
    resetMorphology();
}

// The morphology is reset as a whole, since this method does not report the restored ids to it
// arch by arch. The notifiers run last and see the restored arches. Redo works the same way.
template <class G> void Graph2DBoundaryGUIManager<G>::undo()
{
    resetMorphology();
    m_undoStack.undo(false);
    notifyGeometryChange();
}

template <class G> void Graph2DBoundaryGUIManager<G>::redo()
{
    resetMorphology();
    m_undoStack.redo(false);
    notifyGeometryChange();
}

template <class G> void Graph2DBoundaryGUIManager<G>::invalidateUI()
{
    base_t::invalidateUI();
    // The records hold plain pointers to arches and copies of their data, which must not be
    // applied to a graph that has changed elsewhere.
    m_undoStack.clear();
}

template <class G>
bool Graph2DBoundaryGUIManager<G>::computeSnappedPosition(const vec2_t& position, const vec2_t& gridPosition,
                                                          vec2_t& snapped, vec2_t& /*marker*/,
                                                          double tolerance, double maxAngle, bool grid,
                                                          bool vertices, bool lines, bool intersections,
                                                          bool /*ortho*/, bool* perpendicular) const
{
    // The cursor position is passed for both of the leading points, so there is no separate start
    // point to snap from. The marker and ortho arguments have no effect here.
    return snap(*m_graph, position, position, gridPosition, vec2_t(0, 0), 0.0, snapped, tolerance, maxAngle,
                grid, vertices, lines, intersections, false, false, perpendicular, nullptr);
}

// Returns true when an assignment was carried out. The eyedropper reports the id it finds through
// its notifier and returns false, because it changes no arch.
template <class G>
bool Graph2DBoundaryGUIManager<G>::OnMouseLeftDown(const vec3_t& position, double tolerance)
{
    const vec2_t p(position.x, position.y);
    switch (currentOperationMode)
    {
    case OperationAssign:
        return assignBoundary(p, tolerance, currentBoundaryID, true);
    case OperationAssignStrip:
        return assignBoundaryStrip(p, tolerance, currentBoundaryID, true);
    case OperationEyedropper:
    {
        // Passing -1 makes findArch prefer an arch that has a condition over an unassigned one
        // within the same tolerance.
        const arch_t* arch = findArch(p, tolerance, -1);
        if (arch != nullptr && arch->boundaryID != -1 && eyedropperNotifier)
            eyedropperNotifier(arch->boundaryID);
        return false;
    }
    default:
        return false;
    }
}

// Extends the single assignment of a click to the coplanar connected arches. If the first click
// has already given the arch the current id, findArch can still return it as the start.
template <class G>
bool Graph2DBoundaryGUIManager<G>::OnMouseLeftDClick(const vec3_t& position, double tolerance)
{
    if (currentOperationMode != OperationAssign)
        return false;
    return assignCoplanarBoundary(vec2_t(position.x, position.y), tolerance, currentBoundaryID, true);
}

// Dragging with the left button down assigns arch after arch. Moving on over an arch that already
// has the current id adds no further record, as assignBoundary returns early for it.
template <class G>
bool Graph2DBoundaryGUIManager<G>::OnMouseMotion(const vec3_t& position, bool leftDown, bool /*rightDown*/,
                                                 double tolerance)
{
    if (currentOperationMode != OperationAssign || !leftDown)
        return false;
    return this->OnMouseLeftDown(position, tolerance);
}

template <class G> void Graph2DBoundaryGUIManager<G>::removeBoundaryOnGeometry(int id)
{
    if (id < 0)
        return;
    // The list was renumbered before this call.
    m_renderingData.invalidateColours();
    std::vector<arch_t*> changed;
    for (arch_t* arch : m_graph->getArches())
    {
        const int old = arch->boundaryID;
        if (old < id)
            continue;
        arch->boundaryID = old - 1;
        morphology->elementChanged(arch->getID(), old, old - 1);
        changed.push_back(arch);
    }
    refreshDrawing(changed);
    // Older records hold ids from before the renumbering; undoing one would bring back numbers
    // that now belong to other conditions.
    m_undoStack.clear();
}

// Sets every arch to -1 in one undoable step. A graph without arches gets neither a record nor a
// notification.
template <class G> void Graph2DBoundaryGUIManager<G>::clearAssignedBoundaries()
{
    const auto& arches = m_graph->getArches();
    if (arches.empty())
        return;
    const auto record = makeRecord();
    record->m_arches.reserve(arches.size());
    record->m_oldArchesData.reserve(arches.size());
    record->m_newArchesData.reserve(arches.size());
    for (arch_t* arch : arches)
    {
        record->m_arches.push_back(arch);
        record->m_oldArchesData.push_back(*arch);
        arch->boundaryID = -1;
        record->m_newArchesData.push_back(*arch);
    }
    refreshDrawing(record->m_arches);
    // The loop bypasses changeArch, so the morphology was not told of the single changes and is
    // reset once for all of them.
    resetMorphology();
    m_undoStack.push(record);
    notifyGeometryChange();
}

// Arches store just the id, so a changed condition alters no arch, but the colours derived from it
// may differ. The cached colours are dropped first, then the arches carrying this id are drawn
// again.
template <class G> void Graph2DBoundaryGUIManager<G>::setBoundary(int id, const ParameterMap& map)
{
    base_t::setBoundary(id, map);
    m_renderingData.invalidateColours();
    if (id < 0)
        return;
    std::vector<arch_t*> drawn;
    for (arch_t* arch : m_graph->getArches())
        if (arch->boundaryID == id)
            drawn.push_back(arch);
    refreshDrawing(drawn);
}

template <class G> void Graph2DBoundaryGUIManager<G>::swapBoundariesIDOnGeometry(int a, int b)
{
    m_renderingData.invalidateColours();
    if (a == b)
        return;
    for (arch_t* arch : m_graph->getArches())
    {
        const int old = arch->boundaryID;
        if (old != a && old != b)
            continue;
        // Both ids are handled in one pass against the old value: with a = 1 and b = 4, an arch on
        // 1 goes to 4 and one on 4 goes to 1. Replacing 1 by 4 and afterwards 4 by 1 would leave
        // all of them on 1.
        arch->boundaryID = old == a ? b : a;
        morphology->elementChanged(arch->getID(), old, arch->boundaryID);
    }
    // Each condition keeps its colour under its new id, so the drawing stays;
    // the records must follow the renumbering, or a redo after moving a
    // condition in the list would assign the other one.
    for (const auto& entry : m_undoStack.getStack())
        if (const auto record = boost::dynamic_pointer_cast<boundary_result_t>(entry))
            record->swapBoundaryIDs(a, b);
}

template <class G> void Graph2DBoundaryGUIManager<G>::startOperation(OperationMode mode)
{
    base_t::startOperation(mode);
    m_operationGUIPositions.clear();
}

// Spreads existing conditions to unassigned exposed arches that share a node with an assigned one,
// and on along their strips. The list order decides conflicts: if an unassigned arch touches id 2
// at position 4 and id 5 at position 9, and no other strip reaches it, it takes 2.
template <class G> bool Graph2DBoundaryGUIManager<G>::expandBoundaries(bool record)
{
    const auto result = makeRecord();
    G& graph = *m_graph;
    const auto& arches = graph.getArches();

    // First which arch takes which id, then the changes: the record's lists
    // are sized once. Nothing is changed while collecting, so an arch already
    // collected still carries -1; the marks, kept for the whole call, stand
    // for the id it will carry (a strip is collected once, and an arch that
    // takes an id here never spreads it further).
    std::vector<char> done(arches.size(), 0);
    ArchMarks marks;
    arch_list_t candidates;
    std::vector<std::pair<arch_t*, int>> changes;
    for (std::size_t k = 0; k < arches.size(); ++k)
    {
        arch_t* arch = arches[k];
        const int id = arch->boundaryID;
        if (id == -1 || done[k] != 0)
            continue;
        candidates.clear();
        for (const auto* node : {arch->getNode1(), arch->getNode2()})
            for (arch_t* other : boundary_strips_detail::archesAt<G>(node))
                if (other != arch && other->boundaryID == -1 && !marks.marked(other) &&
                    isExposedBoundaryArch(graph, other))
                    getArchesConnectedByBoundary(graph, other, candidates, nullptr, marks);
        for (arch_t* candidate : candidates)
        {
            // The flags are indexed by arch ID here and by list position in the outer loop, so an
            // arch's ID must equal its position in getArches().
            const auto index = static_cast<std::size_t>(candidate->getID());
            if (done[index] != 0)
                continue;
            changes.emplace_back(candidate, id);
            done[index] = 1;
        }
        // An arch that has spread its id keeps it: a strip collected later that runs over this
        // arch skips it at the test above.
        done[k] = 1;
    }

    result->m_arches.reserve(changes.size());
    result->m_oldArchesData.reserve(changes.size());
    result->m_newArchesData.reserve(changes.size());
    for (const auto& [arch, id] : changes)
        changeArch(*result, arch, id);
    refreshDrawing(result->m_arches);
    finish(result, record);
    return true;
}

// Copies the material of the first matching cycle in list order. If none matches, the result is
// false and out is left as it was.
template <class G>
bool Graph2DBoundaryGUIManager<G>::findMaterial(const std::wstring& family, const std::wstring& kind,
                                                Material& out) const
{
    for (const cycle_t* cycle : m_graph->getCycles())
    {
        const Material& material = *cycle;
        if (checkMaterial(material, family, kind))
        {
            out = material;
            return true;
        }
    }
    return false;
}

// Looks at the exposed boundary arches found in the square from p - t to p + t. An arch whose id
// differs from the given one wins, so a click near a corner reaches the arch still to be changed:
// with ids 2 and 5 in range and id 2 given, the arch on 5 is returned. If all carry the given id,
// the first is returned; with none in range, null.
template <class G>
typename Graph2DBoundaryGUIManager<G>::arch_t* Graph2DBoundaryGUIManager<G>::findArch(const vec2_t& p,
                                                                                      double t, int id) const
{
    arch_list_t found;
    m_graph->findArches(p - vec2_t(t, t), p + vec2_t(t, t), found, true);
    arch_t* first = nullptr;
    for (arch_t* arch : found)
    {
        if (!isExposedBoundaryArch(*m_graph, arch))
            continue;
        if (arch->boundaryID != id)
            return arch;
        if (first == nullptr)
            first = arch;
    }
    return first;
}

template <class G>
bool Graph2DBoundaryGUIManager<G>::assignBoundary(const vec2_t& p, double t, int id, bool record)
{
    if (!validBoundaryID(id))
        return false;
    arch_t* arch = findArch(p, t, id);
    // Stopping here keeps steps that change nothing off the undo stack.
    if (arch == nullptr || arch->boundaryID == id)
        return false;
    const auto result = makeRecord();
    changeArch(*result, arch, id);
    refreshDrawing(result->m_arches);
    finish(result, record);
    return true;
}

template <class G>
bool Graph2DBoundaryGUIManager<G>::assignBoundaryStrip(const vec2_t& p, double t, int id, bool record)
{
    return assignCollected(p, t, id, record, &boundary_editor_detail::collectStrip<G>);
}

template <class G>
bool Graph2DBoundaryGUIManager<G>::assignCoplanarBoundary(const vec2_t& p, double t, int id, bool record)
{
    return assignCollected(p, t, id, record, &boundary_editor_detail::collectCoplanar<G>);
}

// Common part of the strip and coplanar assignments, which differ in the collect function. Unlike
// assignBoundary it goes on when the start arch already has the id, because other arches in the
// collected group may still carry a different one.
template <class G>
bool Graph2DBoundaryGUIManager<G>::assignCollected(const vec2_t& p, double t, int id, bool record,
                                                   collect_t collect)
{
    if (!validBoundaryID(id))
        return false;
    arch_t* start = findArch(p, t, id);
    if (start == nullptr)
        return false;
    const auto result = makeRecord();
    arch_list_t arches;
    collect(*m_graph, start, arches);
    result->m_arches.reserve(arches.size());
    result->m_oldArchesData.reserve(arches.size());
    result->m_newArchesData.reserve(arches.size());
    for (arch_t* arch : arches)
        changeArch(*result, arch, id);
    refreshDrawing(result->m_arches);
    finish(result, record);
    return true;
}

// The record refers to the manager weakly: the manager owns the undo stack and the stack owns the
// record, so a shared pointer back would keep all of them alive. shared_from_this needs a manager
// held by a shared_ptr, so this cannot be called from the constructor.
template <class G>
boost::shared_ptr<typename Graph2DBoundaryGUIManager<G>::boundary_result_t>
Graph2DBoundaryGUIManager<G>::makeRecord()
{
    return boost::make_shared<boundary_result_t>(
        boundary_result_t::OperationUpdateForward, m_graph,
        boost::weak_ptr<Graph2DBoundaryGUIManager>(this->shared_from_this()));
}

// The three lists of the record run in parallel, with one entry per arch at the same index. The
// arch is copied once before and once after the id is written, so this order must stay; otherwise
// both copies would hold the same id.
template <class G>
void Graph2DBoundaryGUIManager<G>::changeArch(boundary_result_t& record, arch_t* arch, int id)
{
    const int old = arch->boundaryID;
    record.m_arches.push_back(arch);
    record.m_oldArchesData.push_back(*arch);
    arch->boundaryID = id;
    record.m_newArchesData.push_back(*arch);
    morphology->elementChanged(arch->getID(), old, id);
}

template <class G> void Graph2DBoundaryGUIManager<G>::refreshDrawing(const std::vector<arch_t*>& arches) const
{
    // A region's prism does not depend on boundary ids, so only the arches'
    // own rectangles (their colours) need refreshing; while a full rebuild is
    // due, it will draw them anyway.
    if (m_renderingData.isDirty())
        return;
    for (const arch_t* arch : arches)
        m_renderingData.generateArchData(arch);
}

// Without push the change stays in place but cannot be undone; the notifiers run in either case.
// The record is on the stack before they run, so a notifier sees the stack up to date.
template <class G>
void Graph2DBoundaryGUIManager<G>::finish(const boost::shared_ptr<boundary_result_t>& record, bool push)
{
    if (push)
        m_undoStack.push(record);
    notifyGeometryChange();
}

} // namespace ci::geometry
