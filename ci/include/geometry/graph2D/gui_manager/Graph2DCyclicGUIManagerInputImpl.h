/*
 * Turns left-button events into edits of the cyclic graph, its rendering data and the undo stack.
 * A press is offered first to the group handles, then to the routine of the current operation
 * mode. Motion replays that press for the tools that work by dragging, feeds the node mover, or
 * pulls the loose end of a path being drawn. Erasing an edge's material or an area by its edge
 * changes the graph first and pushes the record afterwards, so the record describes work already
 * done. A release in the node modes looks at the undo stack to learn whether a move must be
 * validated.
 */
#pragma once

// Mouse handling of ci::geometry::Graph2DCyclicGUIManager: the group handles,
// the press of each tool, dragging, releases and double-clicks. Included by
// the editor's instantiation unit only.

#include "geometry/graph2D/algorithm_validator/Graph2DGroupsCyclesSyncValidator.h"
#include "geometry/graph2D/gui_manager/Graph2DCyclicGUIManager.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace ci::geometry
{

namespace cyclic_input_detail
{

// A margin below 2^-52 counts as none.
inline constexpr double kNoMargin = 2.220446049250313e-16;

// Compares squared lengths, which spares the square root. The test is strict: with a distance of 0
// even two identical points do not count as close.
template <class V> bool closerThan(const V& a, const V& b, double distance)
{
    const V d = a - b;
    return d.dot(d) < distance * distance;
}

} // namespace cyclic_input_detail

template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::OnMouseLeftDown(const vec3_t& position, double tolerance)
{
    this->markPress();
    // Handles win over the tool in each mode, so a press on a handle neither draws, fills nor
    // erases what lies under it.
    if (pressGroupHandle(position, tolerance))
        return true;
    switch (m_operationMode)
    {
    case OperationFill:
        return pressFill(position, tolerance);
    case OperationErase:
    case OperationEraseArchData:
        return pressErase(position, tolerance);
    case OperationModify:
        return pressModify(position, tolerance);
    case OperationEyedropper:
        return pressEyedropper(position, tolerance);
    case OperationMoveNodes:
        return m_moveNodes.OnMouseLeftDown(this->shared_from_this(), m_graphCyclic, position, tolerance);
    case OperationClosedPath:
        return pressClosedPath(position, tolerance);
    case OperationEraseByArch:
        return pressEraseByArch(position, tolerance);
    // Modes without a case of their own, OperationDragNodes among them, are treated like the idle
    // mode.
    default:
        return pressIdle(position, tolerance);
    }
}

template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::OnMouseMotion(const vec3_t& position, bool leftDown,
                                                       bool /*rightDown*/, double tolerance)
{
    switch (m_operationMode)
    {
    case OperationFill:
        // Only segment data is painted by dragging. With other properties a fill needs a separate
        // press for each area.
        if (!traits_t::isSegmentData(m_currentCycleProperties))
            return false;
        [[fallthrough]];
    case OperationErase:
    case OperationEraseArchData:
    case OperationEyedropper:
        // Offered through the virtual press, so that a derived editor's runs.
        return leftDown && this->OnMouseLeftDown(position, tolerance);
    case OperationMoveNodes:
    case OperationDragNodes:
        return m_moveNodes.OnMouseMotion(this->shared_from_this(), m_graphCyclic, position, tolerance);
    case OperationClosedPath:
        // Before the first point there is no loose end to pull. Afterwards the last GUI position
        // follows the cursor whether or not the button is held, while m_operationPositions keeps
        // only the points really pressed.
        if (m_operationStep != 1 || m_operationGUIPositions.empty())
            return false;
        m_operationGUIPositions.back() = vec2_t(position.x, position.y);
        return true;
    default:
        return false;
    }
}

template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::OnMouseLeftUp(const vec3_t& position, double tolerance)
{
    if (m_operationMode != OperationMoveNodes && m_operationMode != OperationDragNodes)
        return false;
    // The stack position counts the steps that can be undone, so the latest one sits just before
    // it: at position 3 it is element 2. Position 0 has no such element and gives a null pointer.
    const auto lastUndoable = [this]() -> boost::shared_ptr<record_base_t>
    {
        const std::size_t at = m_undoStack.getPosition();
        if (at == 0)
            return {};
        return *std::next(m_undoStack.getStack().begin(), static_cast<std::ptrdiff_t>(at - 1));
    };
    // Has to be read before the node mover runs, since the comparison below recognises a new step
    // by its record being a different object.
    const boost::shared_ptr<record_base_t> before = lastUndoable();
    if (!m_moveNodes.OnMouseLeftUp(this->shared_from_this(), m_graphCyclic, position, tolerance))
        return false;
    // Only a release that moved nodes is checked, and only the areas using
    // them: an area that was unsound before (an import, another editor) must
    // not make an unrelated step disappear.
    const boost::shared_ptr<record_base_t> after = lastUndoable();
    if (after && after != before)
    {
        const auto move = boost::dynamic_pointer_cast<operation_result_t>(after);
        if (move && move->getOperationType() == operation_result_t::OperationUpdateForward)
            checkMovedAreas(*move);
    }
    return true;
}

// Validates a move that is already in the graph and on the undo stack. If the node outline of an
// area touching a moved node fails checkClosedPath, the step is undone and SelfIntersection is
// thrown; otherwise nothing changes.
template <class G2D, class GCyc>
void Graph2DCyclicGUIManager<G2D, GCyc>::checkMovedAreas(const operation_result_t& move)
{
    bool moved = false;
    auto state = move.m_oldNodes.begin();
    // The two lists are parallel, the old state at one place belonging to the node at the same
    // place. The comparison is exact, so a node dragged away and dropped on its old position
    // counts as not moved, and one differing node is enough to go on.
    for (auto node = move.m_nodes.begin(); node != move.m_nodes.end() && state != move.m_oldNodes.end();
         ++node, ++state)
    {
        if (!(state->vertex.position == (*node)->position))
        {
            moved = true;
            break;
        }
    }
    if (!moved)
        return;

    std::vector<cycle_t*> users;
    const auto& adjacency = m_graphCyclic->getArchAdjacencyMap();
    // The adjacency map is keyed by arch ID and lists the cycles that use the arch. An arch
    // without an entry borders no area and adds nothing.
    const auto noteUsers = [&adjacency, &users](const arch_t* arch)
    {
        const auto found = adjacency.find(arch->getID());
        if (found == adjacency.end() || found->second == nullptr)
            return;
        for (const auto& entry : *found->second)
            if (entry.first != nullptr)
                users.push_back(entry.first);
    };
    for (const node_t* node : move.m_nodes)
    {
        for (const arch_t* arch : node->getOutArches())
            noteUsers(arch);
        for (const arch_t* arch : node->getInArches())
            noteUsers(arch);
    }
    // An area is collected once for each of its edges that meets a moved node, so one moved corner
    // usually yields it twice. Sorting brings the repeats together, which std::unique needs, and
    // sorting by ID rather than by address keeps the order of the checks repeatable.
    std::sort(users.begin(), users.end(), [](const cycle_t* a, const cycle_t* b) { return a->getID() < b->getID(); });
    users.erase(std::unique(users.begin(), users.end()), users.end());

    for (const cycle_t* cycle : users)
    {
        // The outline takes the first node of each arch in cycle order, so n arches give n points
        // and the closing point is not repeated.
        std::vector<vec2_t> outline;
        outline.reserve(cycle->getArches().size());
        for (const arch_t* arch : cycle->getArches())
            outline.push_back(arch->getNode1()->position);
        if (!checkClosedPath(outline, false))
        {
            // The undo comes before the throw, so the caller that catches the error finds the
            // nodes back in place. The throw also ends the loop, whose remaining areas were
            // collected for the undone state.
            m_undoStack.undo(true);
            invalidateRenderingData();
            throw typename base_t::OperationError(base_t::OperationError::SelfIntersection);
        }
    }
}

template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::OnMouseLeftDClick(const vec3_t& position, double tolerance)
{
    if (m_operationMode != OperationMoveNodes)
        return false;
    return m_moveNodes.OnMouseLeftDClick(this->shared_from_this(), m_graphCyclic, position, tolerance);
}

// Each group has four handles, at the corners of its bounding box widened by 5 percent per side. A
// box from (0, 0) to (100, 40) gets margins 5 and 2, hence handles at (-5, -2), (105, 42), (-5,
// 42) and (105, -2). A press within four tolerances of one toggles the group's visibility; where
// handles of several groups overlap, the lowest group index wins.
template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::pressGroupHandle(const vec3_t& position, double tolerance)
{
    using cyclic_input_detail::closerThan;
    const boost::shared_ptr<sync_validator_t> validator = getSyncValidator();
    if (!validator)
        return false;
    std::vector<typename sync_validator_t::box_t> boxes;
    validator->getBindExtentsByGroup(boxes);
    const vec2_t p(position.x, position.y);
    const double reach = 4.0 * tolerance;
    for (std::size_t group = 0; group < boxes.size(); ++group)
    {
        const vec2_t& low = boxes[group].first;
        const vec2_t& high = boxes[group].second;
        // A group without bound areas has an empty box.
        if (low.x > high.x || low.y > high.y)
            continue;
        double marginX = 0.05 * (high.x - low.x);
        double marginY = 0.05 * (high.y - low.y);
        // A flat box still gets handles apart from its corners' twins.
        const double larger = std::max(marginX, marginY);
        // A box 100 wide and 0 high has margins 5 and 0; the second becomes 0.5, which puts the
        // upper and lower handles 1 apart instead of on the same spot. A box that is a single
        // point keeps both margins at 0.
        if (marginX < cyclic_input_detail::kNoMargin)
            marginX = 0.1 * larger;
        if (marginY < cyclic_input_detail::kNoMargin)
            marginY = 0.1 * larger;
        const vec2_t a(low.x - marginX, low.y - marginY);
        const vec2_t b(high.x + marginX, high.y + marginY);
        if (closerThan(p, a, reach) || closerThan(p, b, reach) || closerThan(p, vec2_t(a.x, b.y), reach) ||
            closerThan(p, vec2_t(b.x, a.y), reach))
        {
            const int id = static_cast<int>(group);
            if (isGroupVisible(id))
                hideGroup(id);
            else
                unhideGroup(id);
            return true;
        }
    }
    return false;
}

// Searches a square of half-width tolerance around the cursor and returns the first arch that
// carries data. Bare arches are passed over, so that the callers can go on to the area beneath
// them. The result is null when none qualifies.
template <class G2D, class GCyc>
typename Graph2DCyclicGUIManager<G2D, GCyc>::arch_t*
Graph2DCyclicGUIManager<G2D, GCyc>::pickArch(const vec3_t& position, double tolerance) const
{
    typename GCyc::arch_list_t found;
    m_graphCyclic->findArches(vec2_t(position.x - tolerance, position.y - tolerance),
                              vec2_t(position.x + tolerance, position.y + tolerance), found, true);
    for (arch_t* arch : found)
        if (traits_t::hasArchData(*arch))
            return arch;
    return nullptr;
}

// The search radius is separate from the tolerance because callers differ: erasing and the
// eyedropper pass a hundredth of the tolerance, modifying passes all of it. Holes are not
// returned. The height test drops areas whose top lies below the cursor: with thickness 3 and
// tolerance 0.1, a z of 3.05 still hits and 3.2 does not.
template <class G2D, class GCyc>
typename Graph2DCyclicGUIManager<G2D, GCyc>::cycle_t*
Graph2DCyclicGUIManager<G2D, GCyc>::pickArea(const vec3_t& position, double radius, double tolerance) const
{
    typename GCyc::cycle_list_t found;
    m_graphCyclic->findCycles(vec2_t(position.x - radius, position.y - radius),
                              vec2_t(position.x + radius, position.y + radius), found, true);
    for (cycle_t* cycle : found)
    {
        if (!cycle->isSubcycle() && traits_t::thickness(*cycle) + tolerance >= position.z)
            return cycle;
    }
    return nullptr;
}

// Edge materials go first, and the area is touched only in OperationErase and only when no edge
// material was cleared. Erasing an area by pressing near such an edge therefore takes one press
// for the material and another for the area.
template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::pressErase(const vec3_t& position, double tolerance)
{
    typename GCyc::arch_list_t found;
    m_graphCyclic->findArches(vec2_t(position.x - tolerance, position.y - tolerance),
                              vec2_t(position.x + tolerance, position.y + tolerance), found, true);
    bool cleared = false;
    for (arch_t* arch : found)
    {
        if (!traits_t::hasArchData(*arch))
            continue;
        // Each cleared arch gets a record of its own, so three arches under the cursor make three
        // undo steps. The old segment must be copied before clearArchData and the new one after
        // it, or both states of the record would be the same.
        const auto record = makeCyclicResult(cyclic_result_t::OperationUpdateForward);
        record->m_arches.push_back(arch);
        record->m_oldArchesData.emplace_back(static_cast<const segment_t&>(*arch));
        traits_t::clearArchData(*arch);
        m_renderingData.eraseData(arch);
        if (cycle_t* own = getArchCycle(arch))
        {
            // The edge of a hole also bounds the area around it, so the parent's rendering data is
            // rebuilt along with the hole's.
            if (own->isSubcycle() && own->getParent() != nullptr)
                m_renderingData.generateCycleData(own->getParent());
            m_renderingData.generateCycleData(own);
        }
        record->m_newArchesData.emplace_back(static_cast<const segment_t&>(*arch));
        m_undoStack.push(record);
        cleared = true;
    }
    if (cleared)
    {
        this->invalidateGraph();
        return true;
    }
    if (m_operationMode != OperationErase)
        return false;

    cycle_t* area = pickArea(position, tolerance / 100.0, tolerance);
    if (area == nullptr)
        return false;
    // The area's edge materials go over to the neighbour's side of each
    // edge, where they are drawn and found the same way.
    for (arch_t* arch : area->getArches())
    {
        if (!traits_t::hasArchData(*arch))
            continue;
        const auto* users = cyclic_fill_detail::usersOf(*m_graphCyclic, arch);
        if (users == nullptr)
            continue;
        for (const auto& [cycle, other] : *users)
        {
            // Material moves only to a different arch that carries none, so a neighbour's own
            // material is not overwritten. If no user qualifies, the arch keeps its data.
            if (other == nullptr || other == arch || traits_t::hasArchData(*other))
                continue;
            // The copy is needed because the source is cleared before the neighbour receives the
            // data.
            const segment_t given(static_cast<const segment_t&>(*arch));
            traits_t::clearArchData(*arch);
            m_renderingData.eraseData(arch);
            traits_t::copyArchData(*other, given);
            if (cycle != nullptr)
            {
                if (cycle->isSubcycle() && cycle->getParent() != nullptr)
                    m_renderingData.generateCycleData(cycle->getParent());
                m_renderingData.generateCycleData(cycle);
            }
            break;
        }
    }
    eraseCycle(area);
    return true;
}

// Selects what the property panel edits. An edge with data takes precedence over the area, and one
// of m_modifyingCycle and m_modifyingArch is set while the other is null. Pressing the current
// target again returns false without notifying.
template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::pressModify(const vec3_t& position, double tolerance)
{
    if (!m_startModifyingCycleNotifier)
        return false;
    if (arch_t* arch = pickArch(position, tolerance))
    {
        if (arch == m_modifyingArch)
            return false;
        // Properties and target are both set before the notifiers run, so a callback that reads
        // the editor sees the new selection.
        m_currentCycleProperties = traits_t::archData(*arch);
        m_modifyingCycle = nullptr;
        m_modifyingArch = arch;
        m_startModifyingCycleNotifier();
        if (m_eyedropperNotifier)
            m_eyedropperNotifier(m_currentCycleProperties);
        return true;
    }
    cycle_t* area = pickArea(position, tolerance, tolerance);
    if (area == nullptr || area == m_modifyingCycle)
        return false;
    m_currentCycleProperties = static_cast<const cycle_data_t&>(*area);
    m_modifyingCycle = area;
    m_modifyingArch = nullptr;
    m_startModifyingCycleNotifier();
    if (m_eyedropperNotifier)
        m_eyedropperNotifier(m_currentCycleProperties);
    return true;
}

template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::pressEyedropper(const vec3_t& position, double tolerance)
{
    cycle_data_t picked;
    if (const arch_t* arch = pickArch(position, tolerance))
        picked = traits_t::archData(*arch);
    else if (const cycle_t* area = pickArea(position, tolerance / 100.0, tolerance))
        picked = static_cast<const cycle_data_t&>(*area);
    else
        return false;
    if (m_eyedropperNotifier)
        m_eyedropperNotifier(picked);
    // Assigned after the notifier, so during the callback the editor still holds the previous
    // properties, and whatever the callback stores there is replaced by the picked data.
    m_currentCycleProperties = picked;
    return true;
}

// Tries the press as a modify press and keeps that mode only if something was hit. The second pass
// through OnMouseLeftDown also repeats markPress and the handle test.
template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::pressIdle(const vec3_t& position, double tolerance)
{
    resetOperation(OperationModify);
    // Through the virtual press, so that a derived editor's override runs.
    if (this->OnMouseLeftDown(position, tolerance))
        return true;
    resetOperation(OperationIdle);
    return false;
}

template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::pressClosedPath(const vec3_t& position, double tolerance)
{
    using cyclic_input_detail::closerThan;
    const vec2_t p(position.x, position.y);
    // The first press stores one fixed point but two GUI positions, the start and the loose end
    // that OnMouseMotion moves.
    if (m_operationStep == 0 || m_operationPositions.empty())
    {
        m_operationPositions.assign(1, p);
        m_operationGUIPositions.assign(2, p);
        m_operationStep = 1;
        return true;
    }
    // Closing is tested before the zero-length check. With a single point stored, first and last
    // are the same, so pressing it again throws ZeroDimensions instead of closing. When
    // addClosedPath refuses, the points are still there after the throw.
    if (m_operationPositions.size() >= 2 && closerThan(p, m_operationPositions.front(), tolerance))
    {
        if (!addClosedPath(m_operationPositions))
            throw typename base_t::OperationError(base_t::OperationError::SelfIntersection);
        m_operationStep = 0;
        m_operationPositions.clear();
        m_operationGUIPositions.clear();
        return true;
    }
    if (closerThan(p, m_operationPositions.back(), tolerance))
        throw typename base_t::OperationError(base_t::OperationError::ZeroDimensions);
    m_operationPositions.push_back(p);
    if (m_operationGUIPositions.empty())
        m_operationGUIPositions.push_back(p);
    else
        m_operationGUIPositions.back() = p;
    // GUI positions form pairs, one per segment. After A the list is A, A; pressing B makes it A,
    // B, B, B, which is the fixed segment A-B and a new one from B whose end follows the cursor.
    m_operationGUIPositions.push_back(p);
    m_operationGUIPositions.push_back(p);
    return true;
}

// Erases the area listed first among the users of the first arch found. Other arches under the
// cursor are not tried, even when that one borders no area.
template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::pressEraseByArch(const vec3_t& position, double tolerance)
{
    typename GCyc::arch_list_t found;
    m_graphCyclic->findArches(vec2_t(position.x - tolerance, position.y - tolerance),
                              vec2_t(position.x + tolerance, position.y + tolerance), found, true);
    if (found.empty())
        return false;
    // An edge that borders no area has nothing to erase.
    const auto* users = cyclic_fill_detail::usersOf(*m_graphCyclic, found.front());
    if (users == nullptr || users->empty() || users->front().first == nullptr)
        return false;
    cycle_t* cycle = users->front().first;

    const std::vector<node_t*> none;
    // Selecting an empty range drops the node selection before the graph changes, so the node
    // mover does not go on holding nodes of the erased area.
    m_moveNodes.selectNodes(this->shared_from_this(), m_graphCyclic, none.begin(), none.end());

    m_graphCyclic->eraseCycle(cycle);
    m_renderingData.eraseData(cycle);
    // The erased cycle is still a valid object, so its holes can be read here and again for the
    // record.
    for (const cycle_t* hole : cycle->getSubcycles())
        m_renderingData.eraseData(hole);
    if (m_modifyingCycle == cycle)
        m_modifyingCycle = nullptr;
    this->invalidateGraph();
    // The area before its holes: adding them back needs the area first.
    const auto record = makeCyclicResult(cyclic_result_t::OperationErase);
    record->m_cycles.push_back(cycle);
    const auto& holes = cycle->getSubcycles();
    record->m_cycles.insert(record->m_cycles.end(), holes.begin(), holes.end());
    m_undoStack.push(record);
    return true;
}

} // namespace ci::geometry
