#pragma once

// Archive forms of the 3D mesh records (class version 1 each; versions 0 and
// 1 read the same members). Included by the instantiation units only.
//
// A loaded mesh is read into a fresh object, checked and only then taken
// over: every stored index must name an element of its list (see
// meshIndicesValid), so that a damaged file ends in "Unsupported file format"
// and never reaches the topology builders, the drawing or the simulation.
// The triangle and volume data take part in the check through an overload
// `meshDataIndicesValid(data, positionCount)` found next to their type.

#include "geometry/graph_extrusion/Mesh.h"

#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/checked_load.h"

#include "math/vec3_serialization.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/mpl/int.hpp>
#include <boost/mpl/integral_c_tag.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>

#include <stdexcept>

namespace boost::serialization
{

template <class D> struct version<ci::geometry::MeshTriangle<D>>
{
    typedef mpl::int_<1> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = 1);
};

template <class D> struct version<ci::geometry::MeshVolume<D>>
{
    typedef mpl::int_<1> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = 1);
};

template <class P, class T, class V> struct version<ci::geometry::Mesh<P, T, V>>
{
    typedef mpl::int_<1> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = 1);
};

} // namespace boost::serialization

BOOST_CLASS_VERSION(ci::geometry::MeshNode, 1)
BOOST_CLASS_VERSION(ci::geometry::MeshEdge, 1)

namespace ci::geometry
{

namespace mesh_detail
{

inline void checkMeshVersion(unsigned int version)
{
    if (version > 1)
        throw std::runtime_error("Obsolete software");
}

inline bool inRange(int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

inline bool allInRange(const std::vector<int>& indices, std::size_t size)
{
    for (const int i : indices)
        if (!inRange(i, size))
            return false;
    return true;
}

} // namespace mesh_detail

// Data that holds no mesh index; the data types that do have an overload of
// their own next to them.
template <class Data> bool meshDataIndicesValid(const Data& /*data*/, std::size_t /*positionCount*/)
{
    return true;
}

template <class Archive> void MeshNode::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    mesh_detail::checkMeshVersion(version);
    if constexpr (Archive::is_loading::value)
    {
        serialization::loadCheckedVector(ar, "edge_indices", edge_indices);
        serialization::loadCheckedVector(ar, "triangle_indices", triangle_indices);
        serialization::loadCheckedVector(ar, "volume_indices", volume_indices);
    }
    else
    {
        ar << make_nvp("edge_indices", edge_indices);
        ar << make_nvp("triangle_indices", triangle_indices);
        ar << make_nvp("volume_indices", volume_indices);
    }
}

template <class Archive> void MeshEdge::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    mesh_detail::checkMeshVersion(version);
    ar & make_nvp("node_1", node_1);
    ar & make_nvp("node_2", node_2);
    if constexpr (Archive::is_loading::value)
    {
        serialization::loadCheckedVector(ar, "triangles", triangles);
        serialization::loadCheckedFlags(ar, "triangles_orientation", triangles_orientation);
    }
    else
    {
        ar << make_nvp("triangles", triangles);
        ar << make_nvp("triangles_orientation", triangles_orientation);
    }
}

template <class D> template <class Archive> void MeshTriangle<D>::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    mesh_detail::checkMeshVersion(version);
    ar & make_nvp("data", data);
    if constexpr (Archive::is_loading::value)
    {
        serialization::loadCheckedVector(ar, "edge_indices", edge_indices);
        serialization::loadCheckedVector(ar, "node_indices", node_indices);
        serialization::loadCheckedVector(ar, "volume_indices", volume_indices);
    }
    else
    {
        ar << make_nvp("edge_indices", edge_indices);
        ar << make_nvp("node_indices", node_indices);
        ar << make_nvp("volume_indices", volume_indices);
    }
}

template <class D> template <class Archive> void MeshVolume<D>::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    mesh_detail::checkMeshVersion(version);
    ar & make_nvp("data", data);
    if constexpr (Archive::is_loading::value)
        serialization::loadCheckedVector(ar, "indices", indices);
    else
        ar << make_nvp("indices", indices);
}

// Whether every stored index of the mesh names an element of its list:
// triangle nodes (at least three per triangle), edges (or -1 where the
// topology was never built) and volumes; volume triangles; edge nodes,
// triangles and one orientation bit per triangle; node lists (no more nodes
// than positions); and the indices held by the triangle and volume data.
template <class P, class T, class V> bool meshIndicesValid(const Mesh<P, T, V>& mesh)
{
    using mesh_detail::allInRange;
    using mesh_detail::inRange;
    const std::size_t positionCount = mesh.positions.size();
    const std::size_t triangleCount = mesh.triangles.size();
    const std::size_t volumeCount = mesh.volumes.size();
    const std::size_t edgeCount = mesh.edges.size();
    for (const auto& triangle : mesh.triangles)
    {
        if (triangle.node_indices.size() < 3 || !allInRange(triangle.node_indices, positionCount))
            return false;
        if (!triangle.edge_indices.empty() && triangle.edge_indices.size() != triangle.node_indices.size())
            return false;
        for (const int e : triangle.edge_indices)
            if (e != -1 && !inRange(e, edgeCount))
                return false;
        if (!allInRange(triangle.volume_indices, volumeCount) || !meshDataIndicesValid(triangle.data, positionCount))
            return false;
    }
    for (const auto& volume : mesh.volumes)
        if (!allInRange(volume.indices, triangleCount) || !meshDataIndicesValid(volume.data, positionCount))
            return false;
    for (const MeshEdge& edge : mesh.edges)
        if (!inRange(edge.node_1, positionCount) || !inRange(edge.node_2, positionCount) ||
            !allInRange(edge.triangles, triangleCount) || edge.triangles_orientation.size() != edge.triangles.size())
            return false;
    if (mesh.nodes.size() > positionCount)
        return false;
    for (const MeshNode& node : mesh.nodes)
        if (!allInRange(node.edge_indices, edgeCount) || !allInRange(node.triangle_indices, triangleCount) ||
            !allInRange(node.volume_indices, volumeCount))
            return false;
    return true;
}

template <class P, class T, class V>
template <class Archive>
void Mesh<P, T, V>::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    mesh_detail::checkMeshVersion(version);
    if constexpr (Archive::is_loading::value)
    {
        Mesh loaded;
        serialization::loadCheckedVector(ar, "positions", loaded.positions);
        serialization::loadCheckedVector(ar, "triangles", loaded.triangles);
        serialization::loadCheckedVector(ar, "volumes", loaded.volumes);
        serialization::loadCheckedVector(ar, "edges", loaded.edges);
        serialization::loadCheckedVector(ar, "nodes", loaded.nodes);
        if (!meshIndicesValid(loaded))
            serialization::throwUnsupportedFileFormat();
        positions.swap(loaded.positions);
        triangles.swap(loaded.triangles);
        volumes.swap(loaded.volumes);
        edges.swap(loaded.edges);
        nodes.swap(loaded.nodes);
    }
    else
    {
        ar << make_nvp("positions", positions);
        ar << make_nvp("triangles", triangles);
        ar << make_nvp("volumes", volumes);
        ar << make_nvp("edges", edges);
        ar << make_nvp("nodes", nodes);
    }
}

} // namespace ci::geometry
