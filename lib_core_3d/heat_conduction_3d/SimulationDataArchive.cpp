// Archive form of the 3D simulation mesh (class version 3): "boundary_solver",
// "mesh", from version 2 "order", from version 3 "min" and "max". Version 1
// leaves order 0 and an empty box. A loaded mesh is read into a fresh object,
// checked and only then taken over, so a damaged archive ends in
// "Unsupported file format" with the target as it was.

#include "serialization/shared_ptr.h"

#include "heat_conduction_3d/SimulationData.h"

#include "MeshInst.h"

#include "geometry/graph_extrusion/MeshSerialization.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverSerialization.h"
#include "math/vec3_serialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/checked_load.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>

#include <algorithm>
#include <stdexcept>

namespace ci::heat_conduction_3d
{

namespace
{

// The tetrahedral layout every reader relies on: four faces per tetrahedron,
// three corners per face, and mid-edge nodes only after every corner node.
bool tetrahedralLayoutValid(const SimulationMesh& mesh)
{
    int corners = 0;
    for (const auto& triangle : mesh.triangles)
    {
        if (triangle.node_indices.size() != 3)
            return false;
        for (const int n : triangle.node_indices)
            corners = std::max(corners, n + 1);
    }
    const auto afterCorners = [corners](const std::vector<int>& nodes)
    { return std::all_of(nodes.begin(), nodes.end(), [corners](int n) { return n >= corners; }); };
    for (const auto& triangle : mesh.triangles)
        if (!afterCorners(triangle.data.second_order_nodes))
            return false;
    for (const auto& volume : mesh.volumes)
        if (volume.indices.size() != 4 || !afterCorners(volume.data.second_order_nodes))
            return false;
    return true;
}

} // namespace

template <class Archive> void SimulationData::save(Archive& ar, unsigned int /*version*/) const
{
    using boost::serialization::make_nvp;
    ar << make_nvp("boundary_solver", boundarySolver);
    // The edge list goes as soon as the mid-edge nodes exist, while the node
    // records and the faces still name edges: the mesh is stored without its
    // derived topology, which every user rebuilds.
    boost::shared_ptr<SimulationMesh> stored;
    if (m_pMesh)
    {
        stored = boost::make_shared<SimulationMesh>();
        stored->positions = m_pMesh->positions;
        stored->triangles = m_pMesh->triangles;
        stored->volumes = m_pMesh->volumes;
        for (auto& triangle : stored->triangles)
            triangle.edge_indices.assign(triangle.node_indices.size(), -1);
    }
    ar << make_nvp("mesh", stored);
    ar << make_nvp("order", m_iOrder);
    ar << make_nvp("min", m_min);
    ar << make_nvp("max", m_max);
}

template <class Archive> void SimulationData::load(Archive& ar, unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 3)
        throw std::runtime_error("Obsolete software");
    SimulationData loaded;
    ar >> make_nvp("boundary_solver", loaded.boundarySolver);
    ar >> make_nvp("mesh", loaded.m_pMesh);
    if (version >= 2)
        ar >> make_nvp("order", loaded.m_iOrder);
    if (version >= 3)
    {
        ar >> make_nvp("min", loaded.m_min);
        ar >> make_nvp("max", loaded.m_max);
    }
    if (loaded.m_iOrder < 0 || loaded.m_iOrder > 2 ||
        (loaded.m_pMesh && !tetrahedralLayoutValid(*loaded.m_pMesh)))
        ci::serialization::throwUnsupportedFileFormat();
    // The mid-edge nodes follow all corners: they start at the smallest of them.
    if (loaded.m_pMesh)
        for (const auto& volume : loaded.m_pMesh->volumes)
            for (const int node : volume.data.second_order_nodes)
                loaded.m_iCornerCount =
                    loaded.m_iCornerCount < 0 ? node : std::min(loaded.m_iCornerCount, node);

    clear();
    boundarySolver = loaded.boundarySolver;
    m_pMesh = loaded.m_pMesh;
    m_iOrder = loaded.m_iOrder;
    m_min = loaded.m_min;
    m_max = loaded.m_max;
    m_iCornerCount = loaded.m_iCornerCount;
    m_pBoundaryMesh.reset();
}

template <class Archive> void SimulationData::serialize(Archive& ar, unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

template void SimulationData::serialize(boost::archive::binary_oarchive&, unsigned int);
template void SimulationData::serialize(boost::archive::binary_iarchive&, unsigned int);
template void SimulationData::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::heat_conduction_3d
