#pragma once

// The indexed 3D mesh of the 3D model: positions, triangles that reference
// positions by index and carry per-triangle data, closed volumes that list
// their bounding triangles and carry per-volume data, and the derived edge and
// node adjacency that initMeshTopology rebuilds on demand.
//
// All indices are signed 32-bit integers into the lists of the same mesh; -1
// means none. The front side of a triangle follows the right-hand rule over
// its first three nodes. Topology (MeshTopology.h) and archives
// (MeshSerialization.h) are defined apart and instantiated in lib_core_3d.

#include <boost/serialization/access.hpp>

#include <cstddef>
#include <functional>
#include <set>
#include <vector>

namespace ci::geometry
{

// The records declare their moves: a virtual destructor alone would make
// every growth of a list copy its elements. The templates move without
// throwing when their data does.

struct MeshNode
{
    MeshNode() = default;
    MeshNode(const MeshNode&) = default;
    MeshNode(MeshNode&&) noexcept = default;
    MeshNode& operator=(const MeshNode&) = default;
    MeshNode& operator=(MeshNode&&) noexcept = default;
    virtual ~MeshNode() = default;

    std::vector<int> edge_indices;
    std::vector<int> triangle_indices;
    std::vector<int> volume_indices;

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

struct MeshEdge
{
    MeshEdge() = default;
    MeshEdge(const MeshEdge&) = default;
    MeshEdge(MeshEdge&&) noexcept = default;
    MeshEdge& operator=(const MeshEdge&) = default;
    MeshEdge& operator=(MeshEdge&&) noexcept = default;
    virtual ~MeshEdge() = default;

    void addTriangle(int triangle, bool orientation)
    {
        triangles.push_back(triangle);
        triangles_orientation.push_back(orientation);
    }

    int node_1 = -1;
    int node_2 = -1;
    std::vector<int> triangles;
    // Parallel to `triangles`: true when that triangle runs from node_1 to node_2.
    std::vector<bool> triangles_orientation;

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

template <class TriangleData> struct MeshTriangle
{
    MeshTriangle() = default;
    MeshTriangle(const MeshTriangle&) = default;
    MeshTriangle(MeshTriangle&&) = default;
    MeshTriangle& operator=(const MeshTriangle&) = default;
    MeshTriangle& operator=(MeshTriangle&&) = default;
    virtual ~MeshTriangle() = default;

    TriangleData data{};
    // Edge i joins node i and node (i + 1) mod n.
    std::vector<int> edge_indices{-1, -1, -1};
    std::vector<int> node_indices{-1, -1, -1};
    // One volume for an outer face, two for a face between two volumes.
    std::vector<int> volume_indices;

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

template <class VolumeData> struct MeshVolume
{
    MeshVolume() = default;
    MeshVolume(const MeshVolume&) = default;
    MeshVolume(MeshVolume&&) = default;
    MeshVolume& operator=(const MeshVolume&) = default;
    MeshVolume& operator=(MeshVolume&&) = default;
    virtual ~MeshVolume() = default;

    void init(const VolumeData& newData, const std::vector<int>& newIndices)
    {
        data = newData;
        indices = newIndices;
    }

    VolumeData data{};
    // The triangles that bound the volume.
    std::vector<int> indices;

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

template <class Position, class TriangleData, class VolumeData> struct Mesh
{
    using position_t = Position;
    using triangle_t = MeshTriangle<TriangleData>;
    using volume_t = MeshVolume<VolumeData>;

    Mesh() = default;
    Mesh(const Mesh&) = default;
    Mesh(Mesh&&) = default;
    Mesh& operator=(const Mesh&) = default;
    Mesh& operator=(Mesh&&) = default;
    virtual ~Mesh() = default;

    std::vector<Position> positions;
    std::vector<triangle_t> triangles;
    std::vector<volume_t> volumes;
    // Derived by initMeshTopology.
    std::vector<MeshEdge> edges;
    std::vector<MeshNode> nodes;

    // Whether every stored index names an element of its list (see
    // meshIndicesValid in MeshSerialization.h); archives refuse a mesh that
    // fails it, so that topology, drawing and simulation can trust them.
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

// Rebuilds edges and nodes of the triangle list and every triangle's
// edge_indices; empties every triangle's volume_indices. Edges are numbered
// by first use and take the direction of the first triangle that used them.
template <class TriangleData>
void initMeshTopology(std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                      std::vector<MeshNode>& nodes);

// The above, then the triangle-to-volume links (two triangles over the same
// three nodes share one volume list) and each node's distinct volumes.
template <class TriangleData, class VolumeData>
void initMeshTopology(std::vector<MeshVolume<VolumeData>>& volumes,
                      std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                      std::vector<MeshNode>& nodes);

// The above without the edge records, for callers that only need the
// numbering: `edges` ends empty (storage released), while every triangle's
// and node's edge indices name the edges initMeshTopology would make.
template <class TriangleData, class VolumeData>
void initMeshTopologyWithoutEdges(std::vector<MeshVolume<VolumeData>>& volumes,
                                  std::vector<MeshTriangle<TriangleData>>& triangles,
                                  std::vector<MeshEdge>& edges, std::vector<MeshNode>& nodes);

// The above with the triangles' edge lists released as well: only the node
// records number the edges.
template <class TriangleData, class VolumeData>
void initMeshTopologyWithoutEdgeLists(std::vector<MeshVolume<VolumeData>>& volumes,
                                      std::vector<MeshTriangle<TriangleData>>& triangles,
                                      std::vector<MeshEdge>& edges, std::vector<MeshNode>& nodes);

// Releases the derived topology (storage included): every triangle's
// edge_indices, its volume_indices unless `keepVolumeIndices`, the edges and
// the nodes.
template <class TriangleData>
void cleanupMeshTopology(std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                         std::vector<MeshNode>& nodes, bool keepVolumeIndices);
// The same, the triangles in ranges run by `runParts(parts, body)` (each part
// body(worker, part) on one thread; the parts touch different triangles), and
// `alsoRelease(triangle)`, when given, called on each triangle for what else
// it drops.
using MeshPartBody = std::function<void(unsigned worker, std::size_t part)>;
using MeshRunParts = std::function<void(std::size_t parts, const MeshPartBody& body)>;
template <class TriangleData>
void cleanupMeshTopology(std::vector<MeshTriangle<TriangleData>>& triangles, std::vector<MeshEdge>& edges,
                         std::vector<MeshNode>& nodes, bool keepVolumeIndices, const MeshRunParts& runParts,
                         const std::function<void(MeshTriangle<TriangleData>&)>& alsoRelease);

// Inserts into `result` the triangles found in both ordered sets.
void getEdgeTriangles(const std::set<int>& trianglesOfNodeA, const std::set<int>& trianglesOfNodeB,
                      std::set<int>& result);

} // namespace ci::geometry
