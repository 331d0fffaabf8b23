/*
 * Writes a graph of cycles to a Boost archive and rebuilds it from one, on top of the base graph's
 * own record. Pointers travel as positions: save turns arches, cycles and adjacency lists into
 * numbers, and load turns those numbers back into pointers once the objects they name exist. Hole
 * links and list connections are therefore collected first and resolved afterwards. Both
 * directions must handle the same fields in the same order. The soundness check runs last, because
 * it compares cycles, holes and adjacency lists with one another.
 */
#pragma once

// Archive form of the cyclic and boundary graphs: the store's record, then
// every cycle (its data, contained points and unique id, the ids of its arches
// and holes), the adjacency map as (arch id, list id) connections and the
// lists themselves, and the unique id counter. Adjacency list ids exist only in
// the record: lists are numbered as the connections meet them, connections are
// written in arch id order so that a record reads back to the same bytes.
//
// Loading checks every id against the counts read before it and the loaded
// structure as a whole (every cycle and hole a closed chain of its arches);
// a damaged record ends with "Unsupported file format" and an empty graph.
//
// Included by the instantiation units of the graphs (lib_core).

#include "geometry/graph2D/Graph2DBoundary.h"
#include "geometry/graph2D/Graph2DCyclic.h"
#include "geometry/graph2D/Graph2DCyclicImpl.h"
#include "geometry/graph2D/Graph2DSerialization.h"
#include "serialization/checked_load.h"

#include <boost/serialization/list.hpp>

#include <algorithm>
#include <iterator>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace boost::serialization
{
// A partial specialization, because BOOST_CLASS_VERSION can name only one concrete type at a time;
// this one gives record version 2 to the cyclic graph over whatever V, S and C it is instantiated
// with.
template <class V, class S, class C> struct version<ci::geometry::Graph2DCyclic<V, S, C>>
{
    typedef mpl::int_<2> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = version::type::value);
};
} // namespace boost::serialization

// Cycle is nested in a template, so its version is declared per concrete graph. GRAPH is a single
// macro argument: a type with commas in its template list has to be passed through an alias. Use
// it at global scope, since BOOST_CLASS_VERSION opens namespace boost itself.
#define VELTRIN_GRAPH2D_CYCLIC_RECORD_VERSIONS(GRAPH)                                                          \
    VELTRIN_GRAPH2D_RECORD_VERSIONS(GRAPH)                                                                     \
    BOOST_CLASS_VERSION(GRAPH::cycle_t, 2)

namespace ci::geometry
{

// Handles only what a cycle holds by value. Its arches and holes are pointers that need the
// graph's id maps, so the graph's save and load deal with them right after this record.
template <class V, class S, class C>
template <class Archive>
void Graph2DCyclic<V, S, C>::Cycle::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    // Decided at compile time, so an archive that offers only >> or only << never has to compile
    // the other branch.
    if constexpr (Archive::is_loading::value)
    {
        if (version > 2)
            graph2d_archive::throwObsolete();
        ar >> make_nvp("cycle", boost::serialization::base_object<C>(*this));
        ci::serialization::loadCheckedList(ar, "contained_points", containedPoints);
        // Stays -1 when the record is older than version 2 and has no id; the graph's load takes
        // -1 as the sign to generate one.
        uniqueID = -1;
        if (version >= 2)
            ar >> make_nvp("unique_id", uniqueID);
    }
    else
    {
        ar << make_nvp("cycle", boost::serialization::base_object<C>(*this));
        ar << make_nvp("contained_points", containedPoints);
        ar << make_nvp("unique_id", uniqueID);
    }
}

template <class V, class S, class C>
template <class Archive>
void Graph2DCyclic<V, S, C>::serialize(Archive& ar, const unsigned int version)
{
    // Calls save or load according to the archive's direction; when loading, version is the one
    // stored in the record.
    boost::serialization::split_member(ar, *this, version);
}

template <class V, class S, class C>
template <class Archive>
void Graph2DCyclic<V, S, C>::save(Archive& ar, const unsigned int /*version*/) const
{
    using boost::serialization::make_nvp;
    // The const is dropped only to hand the base part to the archive; save changes nothing through
    // it.
    auto& self = const_cast<Graph2DCyclic&>(*this);
    ar << make_nvp("graph2D", boost::serialization::base_object<base_graph_t>(self));

    // The total comes before the first cycle, so that load can check hole ids that point at cycles
    // it has not read yet.
    const int cycleCount = static_cast<int>(cycles.size());
    ar << make_nvp("cycles", cycleCount);
    for (Cycle* cycle : cycles)
    {
        ar << make_nvp("cycle", *cycle);
        const int archCount = static_cast<int>(cycle->arches.size());
        ar << make_nvp("arches", archCount);
        for (Arch* arch : cycle->arches)
        {
            // The lookup throws for an arch missing from the map, so a dangling pointer ends the
            // save instead of being written as some number.
            const int id = this->archIDMap.at(arch);
            ar << make_nvp("archID", id);
        }
        const int holeCount = static_cast<int>(cycle->subcycles.size());
        ar << make_nvp("subcycles", holeCount);
        for (Cycle* hole : cycle->subcycles)
        {
            // The hole may stand later in cycles than its outer cycle, so this id can be a forward
            // reference.
            const int id = cycleIDMap.at(hole);
            ar << make_nvp("subcycleID", id);
        }
    }

    std::vector<std::pair<int, const adjacency_list_t*>> connections(archAdjacencyMap.begin(),
                                                                     archAdjacencyMap.end());
    std::sort(connections.begin(), connections.end(),
              [](const auto& l, const auto& r) { return l.first < r.first; });
    std::unordered_map<const adjacency_list_t*, int> listIDs;
    std::vector<const adjacency_list_t*> lists;
    const int connectionCount = static_cast<int>(connections.size());
    ar << make_nvp("archAdjacencyConnections", connectionCount);
    for (const auto& connection : connections)
    {
        // The emplace succeeds only at the first meeting of a list, which then takes the next
        // number. With arch 0 on list A, arch 1 on B and arch 4 on A, the pairs written are (0,0),
        // (1,1) and (4,0), and lists holds A, B. Equal numbers are what restores the sharing on
        // load.
        auto inserted = listIDs.emplace(connection.second, static_cast<int>(lists.size()));
        if (inserted.second)
            lists.push_back(connection.second);
        ar << make_nvp("archID", connection.first);
        ar << make_nvp("adjacencyID", inserted.first->second);
    }
    const int listCount = static_cast<int>(lists.size());
    ar << make_nvp("archAdjacencies", listCount);
    for (int i = 0; i < listCount; ++i)
    {
        ar << make_nvp("adjacencyID", i);
        const int pairCount = static_cast<int>(lists[static_cast<std::size_t>(i)]->size());
        ar << make_nvp("archAdjacencyPairs", pairCount);
        for (const auto& pair : *lists[static_cast<std::size_t>(i)])
        {
            const int cycleID = cycleIDMap.at(pair.first);
            const int archID = this->archIDMap.at(pair.second);
            ar << make_nvp("cycleID", cycleID);
            ar << make_nvp("archID", archID);
        }
    }
    // Saved so that cycles created after loading go on from the same count instead of repeating
    // ids already handed out.
    ar << make_nvp("next_unique_cycle_id", nextUniqueCycleID);
}

template <class V, class S, class C>
template <class Archive>
void Graph2DCyclic<V, S, C>::load(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 2)
        graph2d_archive::throwObsolete();
    // Everything that can fail runs inside the guard, so a throw at whatever depth leads to
    // releaseAfterFailedLoad rather than leaving a half-filled graph.
    graph2d_archive::guardedLoad([this] { releaseAfterFailedLoad(); }, [&] {
        ar >> make_nvp("graph2D", boost::serialization::base_object<base_graph_t>(*this));
        // Taken after the base graph is read; it is the bound for every arch id below.
        const std::size_t archCount = this->arches.size();

        const int cycleCount = graph2d_archive::readCount(ar, "cycles");
        std::vector<std::vector<std::size_t>> pendingHoles;
        for (int i = 0; i < cycleCount; ++i)
        {
            Cycle* cycle = newCycle();
            ar >> make_nvp("cycle", *cycle);
            if (cycle->uniqueID == -1)
                cycle->uniqueID = generateUniqueCycleID();
            // A cycle's id is its position in cycles, which is why the ids read later can index
            // that vector directly.
            cycle->id = i;
            cycleIDMap.emplace(cycle, i);
            cycles.push_back(cycle);
            const int loopLength = graph2d_archive::readCount(ar, "arches");
            // The order of reading is the order of the chain, and the soundness check depends on
            // it.
            for (int k = 0; k < loopLength; ++k)
                cycle->arches.push_back(this->arches[graph2d_archive::readIndex(ar, "archID", archCount)]);
            const int holeCount = graph2d_archive::readCount(ar, "subcycles");
            pendingHoles.emplace_back();
            // The bound is the announced total, not the number read so far: cycle 0 of 3 may name
            // hole 2 while it is still the only cycle present.
            for (int k = 0; k < holeCount; ++k)
                pendingHoles.back().push_back(
                    graph2d_archive::readIndex(ar, "subcycleID", static_cast<std::size_t>(cycleCount)));
            // A cycle the index refuses would exist but never be found by position, so the whole
            // record is rejected.
            if (!graph2d_detail::insertWithGrowth(*cycleQuadtree, cycle))
                graph2d_archive::throwUnsupported();
        }
        for (std::size_t i = 0; i < pendingHoles.size(); ++i)
        {
            for (std::size_t h : pendingHoles[i])
            {
                // If cycles 0 and 1 both claim hole 2, its parent ends up as 1, and the soundness
                // check then fails on cycle 0, whose hole points elsewhere.
                cycles[i]->subcycles.push_back(cycles[h]);
                cycles[h]->parent = cycles[i];
            }
        }

        std::vector<std::pair<std::size_t, int>> connections;
        const int connectionCount = graph2d_archive::readCount(ar, "archAdjacencyConnections");
        for (int i = 0; i < connectionCount; ++i)
        {
            const std::size_t arch = graph2d_archive::readIndex(ar, "archID", archCount);
            int listID = 0;
            // The lists come later in the record, so this number cannot be checked yet; it is
            // looked up once they are all read.
            ar >> make_nvp("adjacencyID", listID);
            connections.emplace_back(arch, listID);
        }
        std::map<int, adjacency_list_t*> lists;
        const int listCount = graph2d_archive::readCount(ar, "archAdjacencies");
        for (int i = 0; i < listCount; ++i)
        {
            const int listID = static_cast<int>(graph2d_archive::readIndex(ar, "adjacencyID",
                                                                           static_cast<std::size_t>(listCount)));
            // Numbers lie below listCount and may not repeat, so listCount of them cover each
            // number exactly once, in whatever order they come.
            if (lists.count(listID) != 0)
                graph2d_archive::throwUnsupported();
            adjacency_list_t* list = newAdjacencyList();
            lists.emplace(listID, list);
            const int pairCount = graph2d_archive::readCount(ar, "archAdjacencyPairs");
            for (int k = 0; k < pairCount; ++k)
            {
                Cycle* cycle = cycles[graph2d_archive::readIndex(ar, "cycleID", cycles.size())];
                Arch* arch = this->arches[graph2d_archive::readIndex(ar, "archID", archCount)];
                list->emplace_back(cycle, arch);
            }
        }
        for (const auto& connection : connections)
        {
            auto list = lists.find(connection.second);
            if (list == lists.end())
                graph2d_archive::throwUnsupported();
            // Stores the pointer, so arches connected to the same number share one list object
            // again, as they did when saved.
            archAdjacencyMap[static_cast<int>(connection.first)] = list->second;
        }

        // Read when either version is at least 2; otherwise the record holds no counter and
        // nextUniqueCycleID is left as it is.
        if (version >= 2 || this->class_version >= 2)
            ar >> make_nvp("next_unique_cycle_id", nextUniqueCycleID);
        if (!loadedStructureIsSound())
            graph2d_archive::throwUnsupported();
        this->groupsManaged = false;
    });
}

// The first loop checks each cycle and fills owner; the second needs owner complete to check the
// adjacency lists. Keys of archAdjacencyMap are used as indexes into arches without a range test,
// which load has already made through readIndex.
template <class V, class S, class C> bool Graph2DCyclic<V, S, C>::loadedStructureIsSound() const
{
    std::unordered_map<const Arch*, const Cycle*> owner;
    for (const Cycle* cycle : cycles)
    {
        // A cycle, hole or not, is a closed chain: each arch ends where the
        // next begins and the last where the first starts.
        if (cycle->arches.empty())
            return false;
        for (auto it = cycle->arches.begin(); it != cycle->arches.end(); ++it)
        {
            // The last arch wraps round to the first: 1→2, 2→3, 3→1 passes, while 1→2, 2→3 fails
            // at 3 against 1. A cycle of one arch is compared with itself and so must be a loop at
            // one node.
            const auto next = std::next(it) == cycle->arches.end() ? cycle->arches.begin() : std::next(it);
            if ((*it)->getNode2() != (*next)->getNode1())
                return false;
        }
        for (const Arch* arch : cycle->arches)
        {
            // The emplace fails when the arch was seen before, so an arch belongs to one cycle at
            // most and appears in it once.
            if (!owner.emplace(arch, cycle).second)
                return false;
            // The arch's own list must contain exactly one pair of this cycle and this arch. The
            // const_casts only build a value of the list's pair type.
            auto entry = archAdjacencyMap.find(arch->getID());
            if (entry == archAdjacencyMap.end() ||
                std::count(entry->second->begin(), entry->second->end(),
                           std::make_pair(const_cast<Cycle*>(cycle), const_cast<Arch*>(arch))) != 1)
                return false;
        }
        // Nesting is one level deep: a hole has no holes, its parent is no hole, and the parent
        // lists it exactly once. A cycle naming itself as its hole fails too, since its parent
        // then has a parent.
        if (cycle->parent != nullptr &&
            (cycle->parent->parent != nullptr || !cycle->subcycles.empty() ||
             std::count(cycle->parent->subcycles.begin(), cycle->parent->subcycles.end(), cycle) != 1))
            return false;
        // The same link seen from the outer cycle; together the two tests make parent and
        // subcycles agree.
        for (const Cycle* hole : cycle->subcycles)
        {
            if (hole->parent != cycle)
                return false;
        }
    }
    for (const auto& entry : archAdjacencyMap)
    {
        // An arch that no cycle uses must not have an adjacency list.
        const Arch* key = this->arches[static_cast<std::size_t>(entry.first)];
        if (owner.count(key) == 0)
            return false;
        for (const auto& pair : *entry.second)
        {
            const Arch* arch = pair.second;
            // The arches of one list join the same two nodes in either direction: a key 1→2 admits
            // 1→2 and 2→1, but not 2→3.
            const bool sameEdge =
                (arch->getNode1() == key->getNode1() && arch->getNode2() == key->getNode2()) ||
                (arch->getNode1() == key->getNode2() && arch->getNode2() == key->getNode1());
            auto ownerOf = owner.find(arch);
            if (!sameEdge || ownerOf == owner.end() || ownerOf->second != pair.first)
                return false;
            // Compares list pointers, not contents: arches along one edge must share a single list
            // object, so two equal lists are rejected.
            auto other = archAdjacencyMap.find(arch->getID());
            if (other == archAdjacencyMap.end() || other->second != entry.second)
                return false;
        }
    }
    return true;
}

template <class V, class S, class C>
template <class Archive>
void Graph2DBoundary<V, S, C>::serialize(Archive& ar, const unsigned int version)
{
    // The boundary graph adds no fields of its own, so only its version is checked, and only when
    // loading.
    if (Archive::is_loading::value && version > 1)
        graph2d_archive::throwObsolete();
    ar& boost::serialization::make_nvp("graph2DCyclic", boost::serialization::base_object<cyclic_graph_t>(*this));
}

} // namespace ci::geometry
