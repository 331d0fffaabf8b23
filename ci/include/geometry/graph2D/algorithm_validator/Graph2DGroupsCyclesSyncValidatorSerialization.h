#pragma once

// Archive form of Graph2DGroupsCyclesSyncValidator (class version 1):
// "validator" (the base), "binds", "group_to_bind_map", "cycle_to_bind_map",
// "available_bind_slots", "cycles_shift"; of GroupCycleBind (class version 3):
// "group_id", "cycle_id", "min", "max", "hidden_contained_points", from
// version 2 "cycle_properties", from version 3 "arches". The tolerance and the
// callback are not stored.
//
// Loading treats the record as outside input: the whole record, the base part
// (name, links) included, is read into a scratch node and taken over only when
// the slot table, both indexes and the free list agree (every slot inside the
// table, each live slot named once by each index under its own unique id and
// group, no free slot named by an index); otherwise "Unsupported file format"
// and the node stays as it was.

#include "geometry/graph2D/Segment2DSerialization.h"
#include "geometry/graph2D/algorithm_validator/Graph2DGroupsCyclesSyncValidator.h"
#include "math/vec2_serialization.h"
#include "serialization/checked_load.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/vector.hpp>

#include <new>
#include <stdexcept>

namespace ci::geometry
{

template <class GL, class GC>
template <class Archive>
void GroupCycleBind<GL, GC>::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 3)
        throw std::runtime_error("Obsolete software");
    ar& make_nvp("group_id", group_id);
    ar& make_nvp("cycle_id", cycle_id);
    ar& make_nvp("min", min);
    ar& make_nvp("max", max);
    if constexpr (Archive::is_loading::value)
    {
        ci::serialization::loadCheckedList(ar, "hidden_contained_points", hidden_contained_points);
        cycle_properties = cycle_data_t{};
        if (version >= 2)
            ar >> make_nvp("cycle_properties", cycle_properties);
        arches.clear();
        if (version >= 3)
            ci::serialization::loadCheckedVector(ar, "arches", arches);
    }
    else
    {
        ar << make_nvp("hidden_contained_points", hidden_contained_points);
        ar << make_nvp("cycle_properties", cycle_properties);
        ar << make_nvp("arches", arches);
    }
}

template <class GL, class GC>
template <class Archive>
void Graph2DGroupsCyclesSyncValidator<GL, GC>::serialize(Archive& ar, const unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

template <class GL, class GC>
template <class Archive>
void Graph2DGroupsCyclesSyncValidator<GL, GC>::save(Archive& ar, const unsigned int version) const
{
    using boost::serialization::make_nvp;
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    ar << make_nvp("validator", boost::serialization::base_object<AlgorithmValidator>(*this));
    ar << make_nvp("binds", binds);
    ar << make_nvp("group_to_bind_map", group_to_bind_map);
    ar << make_nvp("cycle_to_bind_map", cycle_to_bind_map);
    ar << make_nvp("available_bind_slots", available_bind_slots);
    ar << make_nvp("cycles_shift", cycles_shift);
}

template <class GL, class GC>
template <class Archive>
void Graph2DGroupsCyclesSyncValidator<GL, GC>::load(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    // Read into a scratch node, the base part included, checked before anything is taken over.
    Graph2DGroupsCyclesSyncValidator loaded;
    try
    {
        ar >> make_nvp("validator", boost::serialization::base_object<AlgorithmValidator>(loaded));
        ci::serialization::loadCheckedVector(ar, "binds", loaded.binds);
        ar >> make_nvp("group_to_bind_map", loaded.group_to_bind_map);
        ar >> make_nvp("cycle_to_bind_map", loaded.cycle_to_bind_map);
        ci::serialization::loadCheckedList(ar, "available_bind_slots", loaded.available_bind_slots);
        ci::serialization::loadCheckedVector(ar, "cycles_shift", loaded.cycles_shift);
    }
    catch (const std::bad_alloc&)
    {
        ci::serialization::throwUnsupportedFileFormat();
    }
    catch (const std::length_error&)
    {
        ci::serialization::throwUnsupportedFileFormat();
    }
    if (!loaded.checkConsistency())
        ci::serialization::throwUnsupportedFileFormat();
    takeOverStoredPart(loaded);
    binds.swap(loaded.binds);
    group_to_bind_map.swap(loaded.group_to_bind_map);
    cycle_to_bind_map.swap(loaded.cycle_to_bind_map);
    available_bind_slots.swap(loaded.available_bind_slots);
    cycles_shift.swap(loaded.cycles_shift);
    tolerance = kTolerance;
    operationStarting.clear();
}

} // namespace ci::geometry
