/*
 * Holds the manager's shared state together: the running operation, the current material, the
 * caches used for drawing and the undo history. Property changes follow one pattern: copy the old
 * data, change the graph, rebuild the drawing data of what changed, push one record. Caches are
 * only marked as out of date and are rebuilt when needed, as with the background lines. Snapping
 * tries the lines graph, then the areas graph, then the points already placed in the operation,
 * and finally applies the axis the pointer is held on. Records need the manager to be owned by a
 * shared pointer.
 */
#pragma once

// Member definitions of ci::geometry::Graph2DCyclicGUIManager. Included by
// its instantiation unit only.

#include "geometry/graph2D/algorithm_validator/Graph2DGroupsCyclesSyncValidator.h"
#include "geometry/graph2D/gui_manager/Graph2DCyclicGUIManager.h"
#include "geometry/graph2D/gui_manager/Graph2DLinesPositions.h"
#include "geometry/graph2D/gui_manager/Snap.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cmath>

namespace ci::geometry
{

// The validator is held weakly, so the manager does not keep it alive and getSyncValidator can
// return null later on. The list starts with exactly this one entry. The lines graph is const
// here, and the cast only fits it to the type the construction drawing data takes.
template <class G2D, class GCyc>
Graph2DCyclicGUIManager<G2D, GCyc>::Graph2DCyclicGUIManager(
    const boost::shared_ptr<ci::UnitsManager>& unitsManager, const boost::shared_ptr<const G2D>& linesGraph,
    const boost::shared_ptr<GCyc>& graph, const boost::weak_ptr<sync_validator_t>& validator, int undoDepth)
    : base_t(unitsManager), m_graph(linesGraph), m_graphCyclic(graph), m_syncValidators(1, validator),
      m_undoStack(undoDepth), m_constructionRenderingData(boost::const_pointer_cast<G2D>(linesGraph)),
      m_renderingData(graph)
{
}

// Common ground of clear, startOperation and stopOperations: drops the placed points and the
// selection, but keeps the undo history and the current material.
template <class G2D, class GCyc> void Graph2DCyclicGUIManager<G2D, GCyc>::resetOperation(OperationMode mode)
{
    base_t::startOperation();
    m_operationMode = mode;
    m_operationStep = 0;
    m_operationPositions.clear();
    m_operationGUIPositions.clear();
    m_modifyingCycle = nullptr;
    m_modifyingArch = nullptr;
}

// Empties the manager's own state and leaves the areas in the graph. The list of background graphs
// stays too, so their lines are marked to be gathered again on the next read.
template <class G2D, class GCyc> void Graph2DCyclicGUIManager<G2D, GCyc>::clear()
{
    base_t::clear();
    resetOperation(OperationIdle);
    m_undoStack.clear();
    m_moveNodes.clear(true);
    m_constructionRenderingData.clear();
    m_constructionRenderingData.invalidate();
    m_renderingData.clear();
    m_backgroundLinesPositions.clear();
    m_backgroundLinesDirty = true;
}

template <class G2D, class GCyc> void Graph2DCyclicGUIManager<G2D, GCyc>::startOperation(OperationMode mode)
{
    resetOperation(mode);
}

template <class G2D, class GCyc> void Graph2DCyclicGUIManager<G2D, GCyc>::stopOperations()
{
    resetOperation(OperationIdle);
}

// Const because it touches only caches. Nothing is rebuilt here, so several calls in a row cost
// little.
template <class G2D, class GCyc> void Graph2DCyclicGUIManager<G2D, GCyc>::invalidateRenderingData() const
{
    m_backgroundLinesDirty = true;
    m_constructionRenderingData.invalidate();
    m_renderingData.invalidate();
}

// Unlike invalidateRenderingData, this also throws away the undo history, so nothing done before
// the call can be undone.
template <class G2D, class GCyc> void Graph2DCyclicGUIManager<G2D, GCyc>::invalidateUI()
{
    invalidateRenderingData();
    m_undoStack.clear();
}

template <class G2D, class GCyc> void Graph2DCyclicGUIManager<G2D, GCyc>::undo()
{
    m_undoStack.undo(false);
    // Has to follow the undo itself: the records change the graph, and the caches still describe
    // the state before it. The same order holds in redo.
    invalidateRenderingData();
}

template <class G2D, class GCyc> void Graph2DCyclicGUIManager<G2D, GCyc>::redo()
{
    m_undoStack.redo(false);
    invalidateRenderingData();
}

template <class G2D, class GCyc> bool Graph2DCyclicGUIManager<G2D, GCyc>::canUndo() const
{
    return m_undoStack.canUndo();
}

template <class G2D, class GCyc> bool Graph2DCyclicGUIManager<G2D, GCyc>::canRedo() const
{
    return m_undoStack.canRedo();
}

// A selected area takes precedence over a selected edge, and null means neither. The untyped
// pointer does not tell which of the two it is, so it suits comparison rather than access.
template <class G2D, class GCyc> const void* Graph2DCyclicGUIManager<G2D, GCyc>::getSelection() const
{
    if (m_modifyingCycle != nullptr)
        return m_modifyingCycle;
    return m_modifyingArch;
}

template <class G2D, class GCyc>
void Graph2DCyclicGUIManager<G2D, GCyc>::addBackgroundGraph(const boost::shared_ptr<const G2D>& graph)
{
    // Null is ignored, and so is a graph already in the list. Shared pointers compare by address,
    // so two separate graphs with equal content are both kept.
    if (!graph ||
        std::find(m_backgroundGraphs.begin(), m_backgroundGraphs.end(), graph) != m_backgroundGraphs.end())
        return;
    m_backgroundGraphs.push_back(graph);
    m_backgroundLinesDirty = true;
}

template <class G2D, class GCyc> void Graph2DCyclicGUIManager<G2D, GCyc>::removeAllBackgroundGraphs()
{
    m_backgroundGraphs.clear();
    m_backgroundLinesDirty = true;
}

// Rebuilds the lines only when the flag is set, which is why a const method can write to them. The
// reference leads to the cache itself, so its content changes with the next rebuild or clear; copy
// it to keep it.
template <class G2D, class GCyc>
auto Graph2DCyclicGUIManager<G2D, GCyc>::getBGGLinesPositions() const -> const std::vector<vec2_t>&
{
    if (m_backgroundLinesDirty)
    {
        m_backgroundLinesPositions.clear();
        for (const auto& graph : m_backgroundGraphs)
            ci::rendering::getGraph2DLinesPositions(*graph, m_backgroundLinesPositions, false);
        m_backgroundLinesDirty = false;
    }
    return m_backgroundLinesPositions;
}

template <class G2D, class GCyc>
boost::shared_ptr<typename Graph2DCyclicGUIManager<G2D, GCyc>::operation_result_t>
Graph2DCyclicGUIManager<G2D, GCyc>::makeOperationResult(typename operation_result_t::OperationType kind)
{
    // shared_from_this throws when no shared pointer owns the manager, so records cannot be made
    // in the constructor. The record points back weakly, because the manager owns the undo stack
    // that owns the record, and a strong pointer would keep both alive forever.
    return boost::make_shared<operation_result_t>(
        kind, m_graphCyclic, boost::weak_ptr<Graph2DCyclicGUIManager>(this->shared_from_this()));
}

template <class G2D, class GCyc>
boost::shared_ptr<typename Graph2DCyclicGUIManager<G2D, GCyc>::cyclic_result_t>
Graph2DCyclicGUIManager<G2D, GCyc>::makeCyclicResult(typename cyclic_result_t::OperationType kind)
{
    return boost::make_shared<cyclic_result_t>(
        kind, m_graphCyclic, boost::weak_ptr<Graph2DCyclicGUIManager>(this->shared_from_this()));
}

template <class G2D, class GCyc>
void Graph2DCyclicGUIManager<G2D, GCyc>::recordOperation(const boost::shared_ptr<record_base_t>& record)
{
    if (record)
        m_undoStack.push(record);
}

// Returns null when the validator is gone, so every caller has to test the result. Keeping the
// returned pointer for the whole operation stops the validator from vanishing halfway.
template <class G2D, class GCyc>
boost::shared_ptr<typename Graph2DCyclicGUIManager<G2D, GCyc>::sync_validator_t>
Graph2DCyclicGUIManager<G2D, GCyc>::getSyncValidator() const
{
    if (m_syncValidators.empty())
        return {};
    return m_syncValidators.front().lock();
}

// Only takes over the value: unlike setCurrentCycleProperties it never writes to the selected area
// or edge and records nothing.
template <class G2D, class GCyc>
void Graph2DCyclicGUIManager<G2D, GCyc>::refreshCurrentCycleProperties(const cycle_data_t& data)
{
    if (m_currentCycleProperties == data)
        return;
    m_currentCycleProperties = data;
    this->invalidateGraph();
}

template <class G2D, class GCyc>
void Graph2DCyclicGUIManager<G2D, GCyc>::setCurrentCycleProperties(const cycle_data_t& data, bool apply)
{
    if (m_currentCycleProperties == data)
        return;
    // Assigned before any record is made, so the panel's value holds even when
    // recording fails.
    m_currentCycleProperties = data;
    // Outside the modify mode, or without apply, the new value is merely kept for later fills.
    if (m_operationMode == OperationModify && apply)
    {
        if (m_modifyingCycle != nullptr)
        {
            const auto record = makeCyclicResult(cyclic_result_t::OperationUpdateForward);
            record->m_cycles.push_back(m_modifyingCycle);
            // Copied before updateCycle below overwrites the area's data; otherwise the record
            // would hold the new value twice.
            record->m_oldCyclesData.push_back(static_cast<const cycle_data_t&>(*m_modifyingCycle));
            record->m_newCyclesData.push_back(m_currentCycleProperties);
            m_undoStack.push(record);
            m_graphCyclic->updateCycle(m_modifyingCycle, m_currentCycleProperties);
        }
        if (m_modifyingArch != nullptr)
            recordArches(std::list<arch_t*>(1, m_modifyingArch), &m_currentCycleProperties, nullptr);
    }
    this->invalidateGraph();
}

// Gives all the areas the same data under one record, so a single undo takes the whole list back.
// An empty list returns early and leaves no empty step in the history.
template <class G2D, class GCyc>
void Graph2DCyclicGUIManager<G2D, GCyc>::setCyclesProperties(const std::list<cycle_t*>& cycles,
                                                             const cycle_data_t& data)
{
    if (cycles.empty())
        return;
    const auto record = makeCyclicResult(cyclic_result_t::OperationUpdateForward);
    record->m_cycles.reserve(cycles.size());
    for (cycle_t* cycle : cycles)
    {
        record->m_cycles.push_back(cycle);
        record->m_oldCyclesData.push_back(static_cast<const cycle_data_t&>(*cycle));
        record->m_newCyclesData.push_back(data);
        m_graphCyclic->updateCycle(cycle, data);
        m_renderingData.generateCycleData(cycle);
    }
    m_undoStack.push(record);
    this->invalidateGraph();
}

// Merges the parameters into each area's own data, so areas that differ in other respects stay
// different. The overload above overwrites everything instead.
template <class G2D, class GCyc>
void Graph2DCyclicGUIManager<G2D, GCyc>::setCyclesProperties(const std::list<cycle_t*>& cycles,
                                                             const parameter_map_t& parameters)
{
    if (cycles.empty())
        return;
    const auto record = makeCyclicResult(cyclic_result_t::OperationUpdateForward);
    record->m_cycles.reserve(cycles.size());
    for (cycle_t* cycle : cycles)
    {
        // This is a reference into the live area, not a copy. It therefore has to be stored in the
        // record before updateCycle changes the area.
        const cycle_data_t& old = *cycle;
        cycle_data_t data = traits_t::withParameters(old, parameters);
        record->m_cycles.push_back(cycle);
        record->m_oldCyclesData.push_back(old);
        record->m_newCyclesData.push_back(data);
        // The data can be moved away here because the record already took its own copy on the line
        // before.
        m_graphCyclic->updateCycle(cycle, std::move(data));
        m_renderingData.generateCycleData(cycle);
    }
    m_undoStack.push(record);
    this->invalidateGraph();
}

// Works from data when it is given and from parameters otherwise, so parameters must not be null
// when data is. Marking the view as changed is left to the callers.
template <class G2D, class GCyc>
void Graph2DCyclicGUIManager<G2D, GCyc>::recordArches(const std::list<arch_t*>& arches,
                                                      const cycle_data_t* data,
                                                      const parameter_map_t* parameters)
{
    const auto record = makeCyclicResult(cyclic_result_t::OperationUpdateForward);
    for (arch_t* arch : arches)
    {
        // The setters change the edge in place, so the old state is copied first, before it is
        // known whether the edge will change at all.
        typename GCyc::segment_type before(*arch);
        if (data != nullptr)
            traits_t::setArchData(*arch, *data);
        else if (!traits_t::setArchParameters(*arch, *parameters))
            continue;
        record->m_arches.push_back(arch);
        record->m_oldArchesData.push_back(std::move(before));
        if (cycle_t* cycle = getArchCycle(arch))
            m_renderingData.generateCycleData(cycle);
        record->m_newArchesData.emplace_back(*arch);
    }
    m_undoStack.push(record);
}

template <class G2D, class GCyc>
void Graph2DCyclicGUIManager<G2D, GCyc>::setArchesProperties(const std::list<arch_t*>& arches,
                                                             const cycle_data_t& data)
{
    if (arches.empty())
        return;
    recordArches(arches, &data, nullptr);
    this->invalidateGraph();
}

template <class G2D, class GCyc>
void Graph2DCyclicGUIManager<G2D, GCyc>::setArchesProperties(const std::list<arch_t*>& arches,
                                                             const parameter_map_t& parameters)
{
    if (arches.empty())
        return;
    recordArches(arches, nullptr, &parameters);
    this->invalidateGraph();
}

// Finds the area whose outline holds this very edge object. The adjacency map is keyed by edge ID
// and also lists the other regions along the edge, so each outline is searched for the pointer.
// Returns null for a null edge, an unlisted one, or one that no listed region owns.
template <class G2D, class GCyc>
typename Graph2DCyclicGUIManager<G2D, GCyc>::cycle_t*
Graph2DCyclicGUIManager<G2D, GCyc>::getArchCycle(const arch_t* arch) const
{
    if (arch == nullptr)
        return nullptr;
    const auto& adjacency = m_graphCyclic->getArchAdjacencyMap();
    const auto found = adjacency.find(arch->getID());
    if (found == adjacency.end() || found->second == nullptr)
        return nullptr;
    for (const auto& entry : *found->second)
    {
        const auto& own = entry.first->getArches();
        if (std::find(own.begin(), own.end(), arch) != own.end())
            return entry.first;
    }
    return nullptr;
}

template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::computeSnappedPosition(const vec2_t& position,
                                                                const vec2_t& gridPosition, vec2_t& snapped,
                                                                vec2_t& marker, double tolerance,
                                                                double maxAngle, bool grid, bool vertices,
                                                                bool lines, bool intersections, bool ortho,
                                                                bool* perpendicular) const
{
    // The last placed point serves as the anchor. Before the first point there is none, and (0, 0)
    // is only a filler that the false flag makes harmless for the axis step.
    const bool anchored = !m_operationPositions.empty();
    const vec2_t anchor = anchored ? m_operationPositions.back() : vec2_t(0, 0);
    return computeSnappedPosition(position, gridPosition, snapped, marker, tolerance, maxAngle, grid,
                                  vertices, lines, intersections, ortho, perpendicular, anchor, anchored);
}

// With an anchor, a free snap is tried first and its result is then brought onto the allowed axis.
// Only if that finds nothing is the pointer itself constrained and snapped again. False is
// returned only for a pointer that is not held on an axis and has nothing near it.
template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::computeSnappedPosition(
    const vec2_t& position, const vec2_t& gridPosition, vec2_t& snapped, vec2_t& marker, double tolerance,
    double maxAngle, bool grid, bool vertices, bool lines, bool intersections, bool ortho,
    bool* perpendicular, const vec2_t& anchor, bool anchored) const
{
    bool constrained = false;
    vec2_t work = position;
    double length = 0;
    vec2_t direction(0, 0);
    if (anchored)
    {
        // The trial writes to a copy, so a failed attempt leaves the caller's snapped point as it
        // was. Passing false for anchored ends the recursion after one level.
        vec2_t scratch = snapped;
        if (computeSnappedPosition(position, gridPosition, scratch, marker, tolerance, maxAngle, grid,
                                   vertices, lines, intersections, ortho, perpendicular, anchor, false))
        {
            // The marker stays on the spot that was found, while the result moves onto the axis,
            // so the two can differ.
            vec2_t w = scratch - anchor;
            this->applyAxisMode(w);
            snapped = anchor + w;
            return true;
        }
        vec2_t v = position - anchor;
        constrained = this->applyAxisMode(v);
        work = anchor + v;
        // For anchor (1, 1) and an unconstrained pointer at (4, 5), v is (3, 4), the length 5 and
        // the direction (0.6, 0.8). If the pointer sits on the anchor, the direction stays (0, 0)
        // and nothing is divided by a length near zero.
        length = std::sqrt(v.x * v.x + v.y * v.y);
        if (length * length >= 2.220446049250313e-16)
            direction = vec2_t(v.x / length, v.y / length);
        else
            length = 0;
    }

    // The lines graph has priority: the areas graph is asked only when the lines graph is absent
    // or yields nothing.
    const auto snapOn = [&](const vec2_t& p, bool held)
    {
        if (m_graph &&
            snap(*m_graph, p, anchor, gridPosition, direction, length, snapped, tolerance, maxAngle, grid,
                 vertices, lines, intersections, ortho, held, perpendicular, nullptr))
            return true;
        return snap(*m_graphCyclic, p, anchor, gridPosition, direction, length, snapped, tolerance, maxAngle,
                    grid, vertices, lines, intersections, ortho, held, perpendicular, nullptr);
    };

    if (snapOn(work, constrained))
    {
        marker = snapped;
        return true;
    }
    if (!constrained)
    {
        // Points placed in the running operation are compared directly, which lets a path close on
        // its own start. The first one within the tolerance wins, not the nearest.
        for (const vec2_t& q : m_operationPositions)
        {
            const vec2_t d = work - q;
            const double squared = d.x * d.x + d.y * d.y;
            // The first test accepts a pointer exactly on the point even when the tolerance is 0,
            // where the strict second test would fail.
            if (squared < 2.220446049250313e-16 || std::sqrt(squared) < tolerance)
            {
                snapped = q;
                marker = q;
                return true;
            }
        }
        marker = position;
        return false;
    }
    // Held on an axis: the raw pointer snapped freely (else the grid point)
    // marks the spot, and its projection on the allowed direction is the result.
    if (!snapOn(position, false))
        snapped = gridPosition;
    marker = snapped;
    // If the axis mode keeps only x, an anchor (1, 1) and a spot at (4, 5) give w = (3, 4), then
    // (3, 0), and the result (4, 1), while the marker remains at (4, 5).
    vec2_t w = snapped - anchor;
    this->applyAxisMode(w);
    snapped = anchor + w;
    return true;
}

} // namespace ci::geometry
