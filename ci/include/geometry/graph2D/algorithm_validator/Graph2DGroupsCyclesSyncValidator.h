#pragma once

// Keeps each region of a cyclic graph (areas or elements) bound to the
// innermost node group of the lines graph that encloses it, so that regions
// follow the groups users move, hide and show.
//
// A bind lives in a slot of a table; freed slots are reused last-freed first
// and two ordered indexes (by group, by cycle unique id) name the live slots.
// `validate` computes, per cycle of the cyclic graph, the displacement of its
// group's centre since the last synchronisation ("cycles_shift"), which the
// region fill applies before rebuilding the regions.
//
// Wiring: input "lines" is the graph-holding node of the lines graph; output
// "pslg_fill" is the region fill, whose output "areas" holds the cyclic graph.
//
// Member definitions are in Graph2DGroupsCyclesSyncValidatorImpl.h, the archive
// form in Graph2DGroupsCyclesSyncValidatorSerialization.h; the instantiations
// in use live in lib_algorithm.

#include "algorithm_validator/AlgorithmValidator.h"
#include "geometry/graph2D/Graph2DGroup.h"
#include "math/vec2.h"

#include <boost/function.hpp>
#include <boost/serialization/access.hpp>
#include <boost/shared_ptr.hpp>

#include <cfloat>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ci::geometry
{

// One region's attachment to a group. The arch copies keep the segment data
// of the cycle's arches (their materials and boundaries) while it is hidden.
template <class GLines, class GCyclic> class GroupCycleBind
{
public:
    using vec2_t = ci::math::vec2<double>;
    using cycle_data_t = typename GCyclic::base_cycle_t;
    using segment_t = typename GCyclic::segment_type;

    int group_id = -1;
    int cycle_id = -1;
    vec2_t min{DBL_MAX, DBL_MAX};
    vec2_t max{-DBL_MAX, -DBL_MAX};
    std::list<vec2_t> hidden_contained_points;
    cycle_data_t cycle_properties{};
    std::vector<segment_t> arches;

    // Hidden exactly when contained points are kept.
    bool isHidden() const { return !hidden_contained_points.empty(); }
    void hide(const std::list<vec2_t>& points, const cycle_data_t& properties, const std::vector<segment_t>& archCopies)
    {
        hidden_contained_points = points;
        cycle_properties = properties;
        arches = archCopies;
    }

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

template <class GLines, class GCyclic> class Graph2DGroupsCyclesSyncValidator : public AlgorithmValidator
{
public:
    using bind_t = GroupCycleBind<GLines, GCyclic>;
    using vec2_t = ci::math::vec2<double>;
    using cycle_data_t = typename bind_t::cycle_data_t;
    using segment_t = typename bind_t::segment_t;
    using box_t = std::pair<vec2_t, vec2_t>;

    static constexpr double kTolerance = 1e-5;

    Graph2DGroupsCyclesSyncValidator();
    explicit Graph2DGroupsCyclesSyncValidator(const std::string& name);
    // Copies the base part, the binds, indexes, free slots, shifts and the
    // operation-starting callback.
    Graph2DGroupsCyclesSyncValidator(const Graph2DGroupsCyclesSyncValidator& other);
    // Copies the binds, indexes, free slots, tolerance and shifts only: the
    // name, flags, connections and callback of this node stay (undo restores
    // a node by assigning a snapshot to it).
    Graph2DGroupsCyclesSyncValidator& operator=(const Graph2DGroupsCyclesSyncValidator& other);
    ~Graph2DGroupsCyclesSyncValidator() override;

    void clear() override;
    bool validate() override;
    int getRequiredSteps() const override { return valid ? 0 : 1; }

    // Throw boost::bad_weak_ptr when the node is not wired.
    boost::shared_ptr<GLines> getLinesGraph() const;
    boost::shared_ptr<GCyclic> getAreasGraph() const;

    // Editing. None of them invalidates the node.
    void newGroup(int groupId);
    void newCycle(int cycleId, int uniqueId, int groupId, bool notify);
    void addBind(const bind_t& bind);
    void eraseGroup(int groupId);
    int eraseCycle(int cycleId, int uniqueId, bool notify);
    void shiftBindByGroup(int groupId, const vec2_t& displacement);
    bool setBindByCycle(int uniqueId, const bind_t& bind);
    void hideGroup(int groupId, const std::map<int, std::list<vec2_t>>& points,
                   const std::map<int, cycle_data_t>& properties,
                   const std::map<int, std::vector<segment_t>>& arches);
    void hideCycle(int uniqueId, const std::list<vec2_t>& points, const cycle_data_t& properties,
                   const std::vector<segment_t>& arches);
    void unhideGroup(int groupId);
    void unhideCycle(int uniqueId);

    // Queries.
    bool getBindByCycle(int uniqueId, bind_t& out) const;
    bool isGroupBinded(int groupId) const;
    bool isGroupVisible(int groupId) const;
    // Appends the group's bound unique ids in ascending order.
    void getBindedCycles(int groupId, std::list<int>& out) const;
    // Indexed by group id; entries of groups without binds hold an empty box.
    void getBindExtentsByGroup(std::vector<box_t>& out) const;
    const std::vector<vec2_t>& getCyclesShift() const { return cycles_shift; }
    bool getShiftByCycle(int uniqueId, vec2_t& displacement, int* slot,
                         boost::shared_ptr<Graph2DGroup>* group) const;
    bool getShiftByCycle(int uniqueId, vec2_t& displacement) const
    {
        return getShiftByCycle(uniqueId, displacement, nullptr, nullptr);
    }

    void setOperationStartingCallback(boost::function<void()> callback) { operationStarting = std::move(callback); }

    // Read access for checks and tests.
    const std::vector<bind_t>& getBinds() const { return binds; }
    const std::map<int, std::map<int, int>>& getGroupToBindMap() const { return group_to_bind_map; }
    const std::map<int, int>& getCycleToBindMap() const { return cycle_to_bind_map; }
    const std::list<int>& getAvailableBindSlots() const { return available_bind_slots; }
    // True when both indexes and the free list describe the slot table
    // consistently (every live slot named once by each index under its own
    // unique id and group, free slots named by none, no empty inner map).
    bool checkConsistency() const;

private:
    friend class boost::serialization::access;
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    void notifyStarting() const
    {
        if (operationStarting)
            operationStarting();
    }
    // Removes the bind in the slot from both indexes and frees the slot.
    void releaseSlot(int slot);

    std::vector<bind_t> binds;
    std::map<int, std::map<int, int>> group_to_bind_map;
    std::map<int, int> cycle_to_bind_map;
    std::list<int> available_bind_slots;
    double tolerance = kTolerance;
    std::vector<vec2_t> cycles_shift;
    boost::function<void()> operationStarting;
};

} // namespace ci::geometry
