/*
 * Maintains a table of binds between regions and node groups, and turns the movement of a group
 * into a displacement for the regions bound to it. Each bind records the box its group had at the
 * last synchronisation; the difference between the centre of that box and the group's present
 * centre is the shift still owed to the region. Validation stores these shifts by cycle index and
 * then records the present boxes. The editing methods keep the slot table, the two indexes and the
 * free list in step, and most of them run the operation-starting callback before they change
 * anything. Graphs are looked up through the wiring at each use, not held by the node.
 */
#pragma once

// Member definitions of Graph2DGroupsCyclesSyncValidator.

#include "algorithm_validator/AlgorithmValidatorIterator.h"
#include "geometry/graph2D/Graph2DGroupsManager.h"
#include "geometry/graph2D/algorithm_validator/Graph2DGroupsCyclesSyncValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include <algorithm>
#include <set>

namespace ci::geometry
{

template <class GL, class GC>
Graph2DGroupsCyclesSyncValidator<GL, GC>::Graph2DGroupsCyclesSyncValidator() = default;

template <class GL, class GC>
Graph2DGroupsCyclesSyncValidator<GL, GC>::Graph2DGroupsCyclesSyncValidator(const std::string& name)
    : AlgorithmValidator(name)
{
}

template <class GL, class GC>
Graph2DGroupsCyclesSyncValidator<GL, GC>::Graph2DGroupsCyclesSyncValidator(const Graph2DGroupsCyclesSyncValidator& other)
    : AlgorithmValidator(other), binds(other.binds), group_to_bind_map(other.group_to_bind_map),
      cycle_to_bind_map(other.cycle_to_bind_map), available_bind_slots(other.available_bind_slots),
      tolerance(other.tolerance), cycles_shift(other.cycles_shift), operationStarting(other.operationStarting)
{
}

template <class GL, class GC>
Graph2DGroupsCyclesSyncValidator<GL, GC>&
Graph2DGroupsCyclesSyncValidator<GL, GC>::operator=(const Graph2DGroupsCyclesSyncValidator& other)
{
    if (this != &other)
    {
        binds = other.binds;
        group_to_bind_map = other.group_to_bind_map;
        cycle_to_bind_map = other.cycle_to_bind_map;
        available_bind_slots = other.available_bind_slots;
        tolerance = other.tolerance;
        cycles_shift = other.cycles_shift;
    }
    return *this;
}

template <class GL, class GC> Graph2DGroupsCyclesSyncValidator<GL, GC>::~Graph2DGroupsCyclesSyncValidator() = default;

template <class GL, class GC> void Graph2DGroupsCyclesSyncValidator<GL, GC>::clear()
{
    // The table, both indexes and the free list refer to each other by slot number, so they are
    // emptied together. The tolerance and the callback are not reset here.
    binds.clear();
    group_to_bind_map.clear();
    cycle_to_bind_map.clear();
    available_bind_slots.clear();
    cycles_shift.clear();
    AlgorithmValidator::clear();
}

template <class GL, class GC> boost::shared_ptr<GL> Graph2DGroupsCyclesSyncValidator<GL, GC>::getLinesGraph() const
{
    // A missing node and a node with the wrong kind of graph are reported differently:
    // bad_weak_ptr for the first, Error(1) for the second.
    const boost::shared_ptr<AlgorithmValidator> input = getInValidator("lines").lock();
    if (!input)
        throw boost::bad_weak_ptr();
    const auto holder = boost::dynamic_pointer_cast<Graph2DAlgorithmValidator>(input);
    const auto graph = holder ? boost::dynamic_pointer_cast<GL>(holder->getGraph()) : boost::shared_ptr<GL>();
    if (!graph)
        throw AlgorithmValidator::Error(1);
    return graph;
}

template <class GL, class GC> boost::shared_ptr<GC> Graph2DGroupsCyclesSyncValidator<GL, GC>::getAreasGraph() const
{
    const boost::shared_ptr<AlgorithmValidator> fill = getOutValidator("pslg_fill");
    if (!fill)
        throw boost::bad_weak_ptr();
    // The areas are not a direct output of this node: the path goes through the fill node to its
    // "areas" child, and a break at either step counts as not wired.
    AlgorithmValidatorIterator it(fill);
    if (!it.child("areas"))
        throw boost::bad_weak_ptr();
    const auto holder = boost::dynamic_pointer_cast<Graph2DAlgorithmValidator>(*it);
    const auto graph = holder ? boost::dynamic_pointer_cast<GC>(holder->getGraph()) : boost::shared_ptr<GC>();
    if (!graph)
        throw AlgorithmValidator::Error(1);
    return graph;
}

// The slot's contents stay in the table and are simply no longer named; a later addBind overwrites
// them. The bind must still hold the group and cycle ids under which it was indexed, because they
// are the keys used to find its entries.
template <class GL, class GC> void Graph2DGroupsCyclesSyncValidator<GL, GC>::releaseSlot(int slot)
{
    const bind_t& bind = binds[static_cast<std::size_t>(slot)];
    const auto group = group_to_bind_map.find(bind.group_id);
    if (group != group_to_bind_map.end())
    {
        // An entry is removed only if it names this very slot, so an entry of the same cycle that
        // points to another slot survives.
        const auto entry = group->second.find(bind.cycle_id);
        if (entry != group->second.end() && entry->second == slot)
            group->second.erase(entry);
        // An empty inner map must not remain: isGroupBinded looks only at whether the group has a
        // key, and checkConsistency rejects empty ones.
        if (group->second.empty())
            group_to_bind_map.erase(group);
    }
    const auto cycle = cycle_to_bind_map.find(bind.cycle_id);
    if (cycle != cycle_to_bind_map.end() && cycle->second == slot)
        cycle_to_bind_map.erase(cycle);
    available_bind_slots.push_back(slot);
}

template <class GL, class GC> void Graph2DGroupsCyclesSyncValidator<GL, GC>::addBind(const bind_t& bind)
{
    // An earlier bind of the same cycle is replaced, so that no slot is left
    // named by one index only.
    const auto earlier = cycle_to_bind_map.find(bind.cycle_id);
    // The slot released here goes to the back of the free list and is taken from there just below,
    // so a replaced bind keeps its slot: cycle 7 in slot 2 frees 2 and gets 2 again.
    if (earlier != cycle_to_bind_map.end())
        releaseSlot(earlier->second);
    int slot = 0;
    if (!available_bind_slots.empty())
    {
        slot = available_bind_slots.back();
        available_bind_slots.pop_back();
        binds[static_cast<std::size_t>(slot)] = bind;
    }
    else
    {
        slot = static_cast<int>(binds.size());
        binds.push_back(bind);
    }
    // Both indexes are written with the same slot, under the ids carried by the bind itself.
    group_to_bind_map[bind.group_id][bind.cycle_id] = slot;
    cycle_to_bind_map[bind.cycle_id] = slot;
}

// Binds a region to the group with the given id, or to the smallest enclosing group when the id is
// -1. If no suitable group is found, the method returns without changing the table, so an earlier
// visible bind of the same region stays.
template <class GL, class GC>
void Graph2DGroupsCyclesSyncValidator<GL, GC>::newCycle(int cycleId, int uniqueId, int groupId, bool notify)
{
    if (notify)
        notifyStarting();
    const auto bound = cycle_to_bind_map.find(uniqueId);
    // A hidden region that comes back keeps its bind, group and recorded box; dropping the
    // contained points is what makes it visible. This path returns before the graphs are looked
    // up.
    if (bound != cycle_to_bind_map.end() && binds[static_cast<std::size_t>(bound->second)].isHidden())
    {
        binds[static_cast<std::size_t>(bound->second)].hidden_contained_points.clear();
        return;
    }
    const boost::shared_ptr<GC> areas = getAreasGraph();
    const boost::shared_ptr<GL> lines = getLinesGraph();
    const auto& cycles = areas->getCycles();
    if (cycleId < 0 || static_cast<std::size_t>(cycleId) >= cycles.size() || cycles[cycleId] == nullptr)
        return;
    // Starting from an inverted box lets the first point set all four limits.
    vec2_t boxMin(DBL_MAX, DBL_MAX);
    vec2_t boxMax(-DBL_MAX, -DBL_MAX);
    for (const auto* arch : cycles[cycleId]->getArches())
    {
        const vec2_t& p = arch->getNode1()->position;
        boxMin.x = std::min(boxMin.x, p.x);
        boxMin.y = std::min(boxMin.y, p.y);
        boxMax.x = std::max(boxMax.x, p.x);
        boxMax.y = std::max(boxMax.y, p.y);
    }
    // The box is shrunk so that a region filling its group exactly still counts as inside despite
    // rounding: with the tolerance 1e-5, a side of 0..1 is tested as 0.00001..0.99999.
    const vec2_t shrunkMin(boxMin.x + tolerance, boxMin.y + tolerance);
    const vec2_t shrunkMax(boxMax.x - tolerance, boxMax.y - tolerance);
    const auto& manager = lines->getGroupsManager();
    if (!manager)
        return;
    boost::shared_ptr<Graph2DGroup> group;
    if (groupId == -1)
        group = manager->findSmallestGroupContaining(shrunkMin, shrunkMax);
    else
    {
        // A group named by the caller is not taken on trust: it must enclose the region too, or no
        // bind is made.
        group = manager->getGroup(groupId);
        if (group && !group->contains(shrunkMin, shrunkMax))
            group.reset();
    }
    if (!group)
        return;
    bind_t bind;
    bind.group_id = group->getID();
    bind.cycle_id = uniqueId;
    // The recorded box is the group's, not the region's. It is the reference for later shifts, so
    // a new bind starts with a shift of zero.
    bind.min = group->getMin();
    bind.max = group->getMax();
    addBind(bind);
}

// Returns the id of the group the region was bound to, or -1 if it had no bind. The cycle index is
// not used; the unique id alone finds the bind.
template <class GL, class GC> int Graph2DGroupsCyclesSyncValidator<GL, GC>::eraseCycle(int, int uniqueId, bool notify)
{
    if (notify)
        notifyStarting();
    const auto bound = cycle_to_bind_map.find(uniqueId);
    if (bound == cycle_to_bind_map.end())
        return -1;
    // Slot and group are read first, because releasing the slot can erase the index entry that the
    // iterator points to.
    const int slot = bound->second;
    const int group = binds[static_cast<std::size_t>(slot)].group_id;
    releaseSlot(slot);
    return group;
}

template <class GL, class GC> void Graph2DGroupsCyclesSyncValidator<GL, GC>::eraseGroup(int groupId)
{
    notifyStarting();
    const auto group = group_to_bind_map.find(groupId);
    if (group == group_to_bind_map.end())
        return;
    // releaseSlot is not used here, since it would erase from the inner map while this loop walks
    // it. The group's whole entry goes after the loop instead.
    for (const auto& [uniqueId, slot] : group->second)
    {
        cycle_to_bind_map.erase(binds[static_cast<std::size_t>(slot)].cycle_id);
        available_bind_slots.push_back(slot);
    }
    group_to_bind_map.erase(group);
}

// Binds to a new group the parentless regions found in its box: unbound ones directly, and bound
// ones when the new group is a tighter fit than the box recorded in their bind.
template <class GL, class GC> void Graph2DGroupsCyclesSyncValidator<GL, GC>::newGroup(int groupId)
{
    notifyStarting();
    const boost::shared_ptr<GL> lines = getLinesGraph();
    const auto& manager = lines->getGroupsManager();
    const boost::shared_ptr<Graph2DGroup> g = manager ? manager->getGroup(groupId) : boost::shared_ptr<Graph2DGroup>();
    if (!g)
        return; // not a group of the tree: nothing to bind
    const double t = tolerance;
    const vec2_t gMin = g->getMin();
    const vec2_t gMax = g->getMax();
    // The box is grown by the tolerance to look for a group around the new one; the search may
    // still return the new group itself, which the test below excludes.
    const boost::shared_ptr<Graph2DGroup> parent =
        manager->findSmallestGroupContaining(vec2_t(gMin.x - t, gMin.y - t), vec2_t(gMax.x + t, gMax.y + t));
    vec2_t searchMin = gMin;
    vec2_t searchMax = gMax;
    if (parent && parent != g)
    {
        const auto entry = group_to_bind_map.find(parent->getID());
        if (entry != group_to_bind_map.end() && !entry->second.empty())
        {
            // If the parent has moved since its binds were recorded, the regions still lie at the
            // old place, so the search box is moved back by the pending shift. With a recorded
            // centre at x = 1 and a present one at x = 3, dx is 2 and a new group at 2.5..3.5 is
            // searched at 0.5..1.5.
            const bind_t& first = binds[static_cast<std::size_t>(entry->second.begin()->second)];
            const double dx = (parent->getMin().x + parent->getMax().x) / 2 - (first.min.x + first.max.x) / 2;
            const double dy = (parent->getMin().y + parent->getMax().y) / 2 - (first.min.y + first.max.y) / 2;
            searchMin = vec2_t(searchMin.x - dx, searchMin.y - dy);
            searchMax = vec2_t(searchMax.x - dx, searchMax.y - dy);
        }
    }
    const boost::shared_ptr<GC> areas = getAreasGraph();
    typename GC::cycle_list_t found;
    areas->findCycles(vec2_t(searchMin.x - t, searchMin.y - t), vec2_t(searchMax.x + t, searchMax.y + t), found, false);
    // Result order of the spatial index may follow addresses: walk by unique id.
    std::vector<const typename GC::Cycle*> ordered(found.begin(), found.end());
    // The order matters because addBind hands out slots as it goes: sorting gives the same slot
    // numbers for the same regions on every run.
    std::sort(ordered.begin(), ordered.end(),
              [](const auto* a, const auto* b) { return a->getUniqueID() < b->getUniqueID(); });
    for (const auto* cycle : ordered)
    {
        if (cycle->getParent() != nullptr)
            continue;
        const int u = cycle->getUniqueID();
        bind_t next;
        next.group_id = groupId;
        next.cycle_id = u;
        // The moved-back box is recorded, not the group's present one, so the pending shift stays
        // owed to the region. In the example above, the centres 3 and 1 still give a shift of 2.
        next.min = searchMin;
        next.max = searchMax;
        const auto bound = cycle_to_bind_map.find(u);
        if (bound == cycle_to_bind_map.end())
        {
            addBind(next);
            continue;
        }
        const int slot = bound->second;
        const bind_t& b = binds[static_cast<std::size_t>(slot)];
        const bool gWithinB = gMin.x >= b.min.x - t && gMin.y >= b.min.y - t && gMax.x <= b.max.x + t &&
                              gMax.y <= b.max.y + t;
        const bool bWithinG = b.min.x >= gMin.x - t && b.min.y >= gMin.y - t && b.max.x <= gMax.x + t &&
                              b.max.y <= gMax.y + t;
        // The new group must fit in the recorded box without also covering it. Against a recorded
        // 0..10, a group at 2..5 takes the region over, while one at 0..10 leaves the bind alone.
        if (!gWithinB || bWithinG)
            continue;
        // The old group's entry must go before the slot is overwritten, because b refers to that
        // slot and its group id would then already be the new one. The index by cycle needs no
        // change, as the slot number stays the same.
        const auto old = group_to_bind_map.find(b.group_id);
        if (old != group_to_bind_map.end())
        {
            old->second.erase(u);
            if (old->second.empty())
                group_to_bind_map.erase(old);
        }
        binds[static_cast<std::size_t>(slot)] = next;
        group_to_bind_map[groupId][u] = slot;
    }
}

// Moves the recorded boxes without moving any region, which takes the displacement out of the
// shift computed later: if the group itself moved by (2, 0) and the same is passed here, the shift
// is unchanged.
template <class GL, class GC>
void Graph2DGroupsCyclesSyncValidator<GL, GC>::shiftBindByGroup(int groupId, const vec2_t& displacement)
{
    notifyStarting();
    const auto group = group_to_bind_map.find(groupId);
    if (group == group_to_bind_map.end())
        return;
    for (const auto& entry : group->second)
    {
        bind_t& bind = binds[static_cast<std::size_t>(entry.second)];
        bind.min = vec2_t(bind.min.x + displacement.x, bind.min.y + displacement.y);
        bind.max = vec2_t(bind.max.x + displacement.x, bind.max.y + displacement.y);
    }
}

// Overwrites the slot without touching the indexes, so the bind passed in must carry the unique id
// and the group id under which the slot is already indexed. An unbound id changes nothing and
// gives false.
template <class GL, class GC>
bool Graph2DGroupsCyclesSyncValidator<GL, GC>::setBindByCycle(int uniqueId, const bind_t& bind)
{
    const auto bound = cycle_to_bind_map.find(uniqueId);
    if (bound == cycle_to_bind_map.end())
        return false;
    binds[static_cast<std::size_t>(bound->second)] = bind;
    return true;
}

template <class GL, class GC>
void Graph2DGroupsCyclesSyncValidator<GL, GC>::hideGroup(int groupId, const std::map<int, std::list<vec2_t>>& points,
                                                        const std::map<int, cycle_data_t>& properties,
                                                        const std::map<int, std::vector<segment_t>>& arches)
{
    notifyStarting();
    const auto group = group_to_bind_map.find(groupId);
    if (group == group_to_bind_map.end())
        return;
    for (const auto& [uniqueId, slot] : group->second)
    {
        const auto p = points.find(uniqueId);
        const auto d = properties.find(uniqueId);
        const auto a = arches.find(uniqueId);
        // A region is hidden only if all three maps have an entry for it; otherwise its bind stays
        // as it was. An empty list of points would not hide it either, since the kept points are
        // what marks a bind as hidden.
        if (p != points.end() && d != properties.end() && a != arches.end())
            binds[static_cast<std::size_t>(slot)].hide(p->second, d->second, a->second);
    }
}

template <class GL, class GC>
void Graph2DGroupsCyclesSyncValidator<GL, GC>::hideCycle(int uniqueId, const std::list<vec2_t>& points,
                                                        const cycle_data_t& properties,
                                                        const std::vector<segment_t>& arches)
{
    notifyStarting();
    const auto bound = cycle_to_bind_map.find(uniqueId);
    // An id without a bind is ignored, though the callback has already run by then.
    if (bound != cycle_to_bind_map.end())
        binds[static_cast<std::size_t>(bound->second)].hide(points, properties, arches);
}

template <class GL, class GC> void Graph2DGroupsCyclesSyncValidator<GL, GC>::unhideGroup(int groupId)
{
    notifyStarting();
    const auto group = group_to_bind_map.find(groupId);
    if (group == group_to_bind_map.end())
        return;
    // Only the points are cleared; the properties and arch copies stay in the bind until it is
    // hidden again or replaced.
    for (const auto& entry : group->second)
        binds[static_cast<std::size_t>(entry.second)].hidden_contained_points.clear();
}

template <class GL, class GC> void Graph2DGroupsCyclesSyncValidator<GL, GC>::unhideCycle(int uniqueId)
{
    notifyStarting();
    const auto bound = cycle_to_bind_map.find(uniqueId);
    if (bound != cycle_to_bind_map.end())
        binds[static_cast<std::size_t>(bound->second)].hidden_contained_points.clear();
}

// Hands out a copy, so changes to it reach the table only through setBindByCycle. The output is
// left untouched when the id has no bind.
template <class GL, class GC>
bool Graph2DGroupsCyclesSyncValidator<GL, GC>::getBindByCycle(int uniqueId, bind_t& out) const
{
    const auto bound = cycle_to_bind_map.find(uniqueId);
    if (bound == cycle_to_bind_map.end())
        return false;
    out = binds[static_cast<std::size_t>(bound->second)];
    return true;
}

template <class GL, class GC> bool Graph2DGroupsCyclesSyncValidator<GL, GC>::isGroupBinded(int groupId) const
{
    return group_to_bind_map.count(groupId) != 0;
}

// One visible region is enough to make the group visible. A group without binds counts as not
// visible.
template <class GL, class GC> bool Graph2DGroupsCyclesSyncValidator<GL, GC>::isGroupVisible(int groupId) const
{
    const auto group = group_to_bind_map.find(groupId);
    if (group == group_to_bind_map.end())
        return false;
    return std::any_of(group->second.begin(), group->second.end(), [this](const auto& entry) {
        return !binds[static_cast<std::size_t>(entry.second)].isHidden();
    });
}

template <class GL, class GC>
void Graph2DGroupsCyclesSyncValidator<GL, GC>::getBindedCycles(int groupId, std::list<int>& out) const
{
    const auto group = group_to_bind_map.find(groupId);
    if (group == group_to_bind_map.end())
        return;
    for (const auto& entry : group->second)
        out.push_back(entry.first);
}

// The result is as long as the highest bound group id plus one: with binds for groups 1 and 3 it
// has four entries, and entries 0 and 2 hold the inverted empty box. Negative ids cannot be an
// index and are skipped.
template <class GL, class GC>
void Graph2DGroupsCyclesSyncValidator<GL, GC>::getBindExtentsByGroup(std::vector<box_t>& out) const
{
    out.clear();
    const box_t empty(vec2_t(DBL_MAX, DBL_MAX), vec2_t(-DBL_MAX, -DBL_MAX));
    for (const auto& [groupId, cycles] : group_to_bind_map)
    {
        if (groupId < 0)
            continue;
        if (static_cast<std::size_t>(groupId) >= out.size())
            out.resize(static_cast<std::size_t>(groupId) + 1, empty);
        if (!cycles.empty())
        {
            // The bind with the lowest unique id stands for the whole group.
            const bind_t& bind = binds[static_cast<std::size_t>(cycles.begin()->second)];
            out[static_cast<std::size_t>(groupId)] = box_t(bind.min, bind.max);
        }
    }
}

// Measures how far the group's centre lies from the centre recorded in the bind, and changes
// nothing in the table. On a false result the displacement, slot and group outputs keep the values
// the caller gave them.
template <class GL, class GC>
bool Graph2DGroupsCyclesSyncValidator<GL, GC>::getShiftByCycle(int uniqueId, vec2_t& displacement, int* slot,
                                                              boost::shared_ptr<Graph2DGroup>* group) const
{
    const auto bound = cycle_to_bind_map.find(uniqueId);
    if (bound == cycle_to_bind_map.end())
        return false;
    const boost::shared_ptr<GL> lines = getLinesGraph();
    const auto& manager = lines->getGroupsManager();
    const bind_t& bind = binds[static_cast<std::size_t>(bound->second)];
    const boost::shared_ptr<Graph2DGroup> g = manager ? manager->getGroup(bind.group_id) : nullptr;
    if (!g)
        return false;
    // Only centres are compared: a side recorded as 0..2 and now at 1..5 gives 3 - 1 = 2, while a
    // group that grows evenly around its centre gives zero.
    displacement = vec2_t((g->getMin().x + g->getMax().x) / 2 - (bind.min.x + bind.max.x) / 2,
                          (g->getMin().y + g->getMax().y) / 2 - (bind.min.y + bind.max.y) / 2);
    // Both extra outputs are optional; null means the caller does not want them.
    if (slot != nullptr)
        *slot = bound->second;
    if (group != nullptr)
        *group = g;
    return true;
}

template <class GL, class GC> bool Graph2DGroupsCyclesSyncValidator<GL, GC>::validate()
{
    if (!validateInputs(false))
        return false;
    if (valid)
        return true;
    const boost::shared_ptr<GC> areas = getAreasGraph();
    const auto& cycles = areas->getCycles();
    // Indexed by position in the cycle list, not by unique id. Empty positions and regions without
    // a bind or a living group keep the zero set here.
    cycles_shift.assign(cycles.size(), vec2_t(0, 0));
    for (std::size_t id = 0; id < cycles.size(); ++id)
    {
        if (cycles[id] == nullptr)
            continue;
        int slot = -1;
        boost::shared_ptr<Graph2DGroup> group;
        if (getShiftByCycle(cycles[id]->getUniqueID(), cycles_shift[id], &slot, &group))
        {
            // Recorded after the shift has been measured, so the same movement is not counted
            // twice: a second run with no further movement gives zero. Binds whose region is not
            // in the cyclic graph are not reached and keep their old box, so their shift goes on
            // adding up.
            binds[static_cast<std::size_t>(slot)].min = group->getMin();
            binds[static_cast<std::size_t>(slot)].max = group->getMax();
        }
    }
    return AlgorithmValidator::validate();
}

template <class GL, class GC> bool Graph2DGroupsCyclesSyncValidator<GL, GC>::checkConsistency() const
{
    const std::size_t size = binds.size();
    // One counter per slot for each structure. The free list is read first because both index
    // checks below depend on it.
    std::vector<int> byCycle(size, 0);
    std::vector<int> byGroup(size, 0);
    std::vector<int> freed(size, 0);
    for (const int slot : available_bind_slots)
    {
        // The range test comes before the counter is indexed, and the post-increment makes a slot
        // listed twice fail on its second visit.
        if (slot < 0 || static_cast<std::size_t>(slot) >= size || freed[slot]++ != 0)
            return false;
    }
    for (const auto& [uniqueId, slot] : cycle_to_bind_map)
    {
        if (slot < 0 || static_cast<std::size_t>(slot) >= size || freed[slot] != 0 || byCycle[slot]++ != 0 ||
            binds[slot].cycle_id != uniqueId)
            return false;
    }
    for (const auto& [groupId, cyclesOfGroup] : group_to_bind_map)
    {
        if (cyclesOfGroup.empty())
            return false;
        for (const auto& [uniqueId, slot] : cyclesOfGroup)
        {
            // Besides being in use and named once, the slot must hold the same unique id and group
            // as the keys that lead to it.
            if (slot < 0 || static_cast<std::size_t>(slot) >= size || freed[slot] != 0 || byGroup[slot]++ != 0 ||
                binds[slot].cycle_id != uniqueId || binds[slot].group_id != groupId)
                return false;
        }
    }
    for (std::size_t slot = 0; slot < size; ++slot)
    {
        // Catches slots that are neither free nor named by both indexes, which the loops above
        // cannot see because they follow only existing entries.
        if (freed[slot] == 0 && (byCycle[slot] != 1 || byGroup[slot] != 1))
            return false;
    }
    return true;
}

} // namespace ci::geometry
