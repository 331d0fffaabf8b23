/*
 * Moves the simulation mesh and its records between memory and a boost archive, one field after
 * another, so the order and the version tests of the reads must match the bytes that were written.
 * Nodes, triangles, regions and enclosures run one field list for both directions, while segments
 * and the mesh itself split into a saving and a loading branch. Loading the mesh fills a local
 * object, gives the materials its segments point to an owner, and passes the result to takeOver,
 * which checks it, swaps it in and rebuilds the data that is not archived.
 */
#pragma once

// Archive form of the simulation mesh and its records. Saving writes the current class versions;
// loading reads every older version and refuses newer ones with "Obsolete software". A loaded mesh is
// read into a fresh object, checked (every index against the loaded sizes) and only then taken over,
// so a damaged archive fails with "Unsupported file format" and leaves the receiving mesh as it was.
//
// Included by the instantiation unit in lib_core only.

#include "serialization/shared_ptr.h"

#include "heat_conduction_2d/MaterialSerialization.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverSerialization.h"
#include "heat_conduction_2d/simulation_data_2/SimulationData.h"
#include "math/vec2_serialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/checked_load.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/vector.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <unordered_set>

namespace ci::heat_conduction_2d
{

namespace simulation_data_archive
{
// Called before a record's first field is read, because the fields of a newer layout cannot be
// told apart from the bytes that follow.
[[noreturn]] inline void throwObsolete()
{
    throw std::runtime_error("Obsolete software");
}
} // namespace simulation_data_archive

template <class Archive> void SimulationDataNode::serialize(Archive& ar, unsigned int version)
{
    using boost::serialization::make_nvp;
    // Only a load can meet a foreign version; on saving, boost passes the current class version.
    if (Archive::is_loading::value && version > simulation_data_archive::nodeVersion)
        simulation_data_archive::throwObsolete();
    ar& make_nvp("segment_indices", segment_indices);
    ar& make_nvp("triangle_indices", triangle_indices);
}

template <class T>
template <class Archive>
void SimulationDataTriangle<T>::serialize(Archive& ar, unsigned int version)
{
    using boost::serialization::make_nvp;
    if (Archive::is_loading::value)
    {
        if (version > simulation_data_archive::triangleVersion)
            simulation_data_archive::throwObsolete();
        // Archives too old to hold these two fields skip their reads below, so both get a defined
        // value first.
        area = 0;
        original_triangle_id = 0;
    }
    ar& make_nvp("index_0", index_0);
    ar& make_nvp("index_1", index_1);
    ar& make_nvp("index_2", index_2);
    ar& make_nvp("neighbour_0", neighbour_0);
    ar& make_nvp("neighbour_1", neighbour_1);
    ar& make_nvp("neighbour_2", neighbour_2);
    ar& make_nvp("id", id);
    ar& make_nvp("cycle_id", cycle_id);
    // Saving runs with the current version and so passes the same tests. A version 2 archive, for
    // example, delivers the area but leaves original_triangle_id at 0.
    if (version >= 2)
        ar& make_nvp("area", area);
    if (version >= 3)
        ar& make_nvp("original_triangle_id", original_triangle_id);
}

// The loading branch reads the fields in layers and returns where the stored version ends;
// whatever is not reached keeps the default from the reset at its start. Version 1 ends after
// triangles, 2 after arch_ids, 3 after cond_conv_flow, 4 after rad_absorption, 6 after
// coupled_segments. A new field belongs at the end of both branches, behind a new version test.
template <class Archive> void SimulationDataSegment::serialize(Archive& ar, unsigned int version)
{
    using boost::serialization::make_nvp;
    if constexpr (Archive::is_saving::value)
    {
        ar << make_nvp("index0", index0);
        ar << make_nvp("index1", index1);
        ar << make_nvp("materials", materials);
        ar << make_nvp("boundary_id", boundary_id);
        ar << make_nvp("triangles", triangles);
        ar << make_nvp("rad_flow", rad_flow);
        ar << make_nvp("arch_ids", arch_ids);
        ar << make_nvp("cond_conv_flow", cond_conv_flow);
        ar << make_nvp("rad_enclosure_id", rad_enclosure_id);
        ar << make_nvp("rad_absorption", rad_absorption);
        ar << make_nvp("coupled_segments", coupled_segments);
        ar << make_nvp("surface_resistance", surface_resistance);
        ar << make_nvp("air_temperature", air_temperature);
    }
    else
    {
        if (version > simulation_data_archive::segmentVersion)
            simulation_data_archive::throwObsolete();
        *this = SimulationDataSegment();
        ar >> make_nvp("index0", index0);
        ar >> make_nvp("index1", index1);
        // The same bytes as a vector of const pointers; ownership is settled by the mesh's loader.
        std::vector<Material*> loaded;
        ar >> make_nvp("materials", loaded);
        // The member holds pointers to const, so the loaded pointers are copied over one by one.
        // They are still raw and own nothing here.
        materials.assign(loaded.begin(), loaded.end());
        ar >> make_nvp("boundary_id", boundary_id);
        ar >> make_nvp("triangles", triangles);
        if (version < 2)
            return;
        ar >> make_nvp("rad_flow", rad_flow);
        ar >> make_nvp("arch_ids", arch_ids);
        if (version == 2)
            return;
        ar >> make_nvp("cond_conv_flow", cond_conv_flow);
        if (version < 4)
            return;
        ar >> make_nvp("rad_enclosure_id", rad_enclosure_id);
        ar >> make_nvp("rad_absorption", rad_absorption);
        // Version 5 alone carries one more integer at this place. It is read and discarded so that
        // the archive stands at the start of the next record.
        if (version == 5)
        {
            std::int32_t dropped = 0;
            ar >> make_nvp("dropped", dropped);
            return;
        }
        // Version 5 has already returned, so this stops version 4 only.
        if (version < 6)
            return;
        ar >> make_nvp("coupled_segments", coupled_segments);
        if (version == 6)
            return;
        ar >> make_nvp("surface_resistance", surface_resistance);
        ar >> make_nvp("air_temperature", air_temperature);
    }
}

template <class Archive> void SimulationDataCycle::serialize(Archive& ar, unsigned int version)
{
    using boost::serialization::make_nvp;
    if (Archive::is_loading::value)
    {
        if (version > simulation_data_archive::cycleVersion)
            simulation_data_archive::throwObsolete();
        // Version 1 has neither field and version 2 lacks the parent; the region then counts as
        // having no subregions and no parent (-1).
        subcycles_indices.clear();
        parent_cycle = -1;
    }
    // The region is itself a Material and stores that part by value, so this material lives inside
    // the mesh's region list and has no separate owner.
    ar& make_nvp("material", boost::serialization::base_object<Material>(*this));
    ar& make_nvp("triangle_indices", triangle_indices);
    ar& make_nvp("segment_indices", segment_indices);
    if (version >= 2)
        ar& make_nvp("subcycles_indices", subcycles_indices);
    if (version >= 3)
        ar& make_nvp("parent_cycle", parent_cycle);
}

template <class Archive> void SimulationDataRadiantEnclosure::serialize(Archive& ar, unsigned int version)
{
    using boost::serialization::make_nvp;
    if (Archive::is_loading::value)
    {
        if (version > simulation_data_archive::enclosureVersion)
            simulation_data_archive::throwObsolete();
        mode = Default;
    }
    ar& make_nvp("air_t", air_t);
    ar& make_nvp("surf_r", surf_r);
    if (version >= 2)
    {
        // The enum travels as a 32-bit integer, which fixes its size in the archive. On saving,
        // the assignment back restores the value it already had.
        std::int32_t stored = mode;
        ar& make_nvp("mode", stored);
        mode = static_cast<Mode>(stored);
    }
}

template <class G>
template <class Archive>
void SimulationData<G>::serialize(Archive& ar, unsigned int version)
{
    classSerialization(ar, version);
}

template <class G>
template <class Archive>
void SimulationData<G>::classSerialization(Archive& ar, unsigned int version)
{
    using boost::serialization::make_nvp;
    if constexpr (Archive::is_saving::value)
    {
        ar << make_nvp("positions", m_positions);
        ar << make_nvp("cycles", m_cycles);
        ar << make_nvp("triangles", m_triangles);
        ar << make_nvp("segments", m_segments);
        ar << make_nvp("nodes", m_nodes);
        ar << make_nvp("radiant_enclosures", m_radiantEnclosures);
        ar << make_nvp("boundary_solver", boundarySolver);
    }
    else
    {
        if (version > simulation_data_archive::meshVersion)
            simulation_data_archive::throwObsolete();
        SimulationData loaded(false);
        ar >> make_nvp("positions", loaded.m_positions);
        ar >> make_nvp("cycles", loaded.m_cycles);
        ar >> make_nvp("triangles", loaded.m_triangles);
        ar >> make_nvp("segments", loaded.m_segments);
        ar >> make_nvp("nodes", loaded.m_nodes);
        // Version 1 goes straight from the nodes to the boundary solver, so an unconditional read
        // would consume the solver's bytes.
        if (version >= 2)
            ar >> make_nvp("radiant_enclosures", loaded.m_radiantEnclosures);
        ar >> make_nvp("boundary_solver", loaded.boundarySolver);

        // The materials the segments point to: owned with the mesh, shared with whatever else of the
        // archive holds them through a shared pointer. A pointer into a region of this mesh (stored
        // by value) cannot be owned and is no form this program writes.
        std::unordered_set<const void*> regionMaterials;
        // The cast yields the address of the Material part, which is what a segment's pointer
        // would hold. The addresses stay valid because the region list is not resized after this
        // point.
        for (const auto& cycle : loaded.m_cycles)
            regionMaterials.insert(static_cast<const Material*>(&cycle));
        auto holder = boost::make_shared<material_holder_t>();
        std::map<const Material*, boost::shared_ptr<const Material>> owned;
        // The helper belongs to the archive and is the one boost's own shared pointer loading
        // looks up under this id. Going through it gives a material one reference count, however
        // many places load it; a separate count would delete the material twice.
        auto& helper = ar.template get_helper<boost::serialization::shared_ptr_helper<boost::shared_ptr>>(
            boost::serialization::shared_ptr_helper_id);
        for (const auto& segment : loaded.m_segments)
            for (const Material* material : segment.materials)
            {
                // Many segments can name the same material. If segments 0 and 1 both point to it,
                // the first adds it to the holder and the second is skipped here.
                if (material == nullptr || owned.count(material) != 0)
                    continue;
                // An owner for such a pointer would later try to delete an element in the middle
                // of the region list.
                if (regionMaterials.count(material) != 0)
                    ci::serialization::throwUnsupportedFileFormat();
                boost::shared_ptr<Material> shared;
                helper.reset(shared, const_cast<Material*>(material));
                owned.emplace(material, shared);
                holder->push_back(shared);
            }
        // The holder must be in place before takeOver, which swaps it together with the segments
        // whose raw pointers depend on it.
        loaded.m_materialHolder = holder;
        takeOver(loaded);
    }
}

// Checks come first and change nothing; the swaps follow. Afterwards the argument holds the
// previous contents, which go away with the caller's local object.
template <class G> void SimulationData<G>::takeOver(SimulationData& loaded)
{
    const std::size_t nodes = loaded.m_nodes.size();
    const std::size_t triangles = loaded.m_triangles.size();
    const std::size_t segments = loaded.m_segments.size();
    const std::size_t cycles = loaded.m_cycles.size();
    const std::size_t enclosures = loaded.m_radiantEnclosures.size();
    // An empty list passes.
    const auto within = [](const std::vector<unsigned>& list, std::size_t size) {
        return std::all_of(list.begin(), list.end(), [size](unsigned i) { return i < size; });
    };
    // For links where -1 means none. With 3 triangles, -1 to 2 are accepted, while -2 and 3 are
    // refused.
    const auto signedWithin = [](std::int32_t i, std::size_t size) {
        return i == -1 || (i >= 0 && static_cast<std::size_t>(i) < size);
    };
    // Positions and nodes are parallel lists. With equal sizes, a corner checked against the node
    // count is valid for the positions too.
    bool sound = loaded.m_positions.size() == nodes;
    for (const auto& node : loaded.m_nodes)
        sound = sound && within(node.segment_indices, segments) && within(node.triangle_indices, triangles);
    for (const auto& t : loaded.m_triangles)
        sound = sound && t.index_0 < nodes && t.index_1 < nodes && t.index_2 < nodes && t.cycle_id < cycles &&
                signedWithin(t.neighbour_0, triangles) && signedWithin(t.neighbour_1, triangles) &&
                signedWithin(t.neighbour_2, triangles);
    // With no enclosures loaded, only -1 passes as rad_enclosure_id.
    for (const auto& s : loaded.m_segments)
        sound = sound && s.index0 < nodes && s.index1 < nodes && within(s.triangles, triangles) &&
                within(s.coupled_segments, segments) && signedWithin(s.rad_enclosure_id, enclosures);
    for (const auto& c : loaded.m_cycles)
        sound = sound && within(c.triangle_indices, triangles) && within(c.segment_indices, segments) &&
                within(c.subcycles_indices, cycles) && signedWithin(c.parent_cycle, cycles);
    // The last point at which a bad index can be refused with the receiving mesh still untouched.
    if (!sound)
        ci::serialization::throwUnsupportedFileFormat();

    boundarySolver.swap(loaded.boundarySolver);
    m_positions.swap(loaded.m_positions);
    m_cycles.swap(loaded.m_cycles);
    m_triangles.swap(loaded.m_triangles);
    m_segments.swap(loaded.m_segments);
    m_nodes.swap(loaded.m_nodes);
    m_radiantEnclosures.swap(loaded.m_radiantEnclosures);
    m_materialHolder.swap(loaded.m_materialHolder);
    // The graph and the point index belong to the mesh just replaced, and neither is in the
    // archive.
    m_graph.reset();
    m_quadtree.reset();
    // The archive keeps no quality record: what the triangulator missed belongs to the run that made
    // the mesh.
    m_meshQuality = MeshQuality();
    // The segment-to-region data is not archived either, so it is derived here, after the swaps
    // have put the new regions and segments in place.
    initSegmentsCycles();
    // The flag is not swapped: the receiving mesh's own setting decides whether an index is built.
    if (m_bBuildQuadtree)
        generateTriangleQuadtree();
}

} // namespace ci::heat_conduction_2d
