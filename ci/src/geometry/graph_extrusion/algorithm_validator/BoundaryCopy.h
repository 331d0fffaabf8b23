#pragma once

// Carrying boundary ids from one boundary mesh to another by geometry: the
// boundary-triangle test, the sample points of a triangle in a point octree,
// and the vote of the octree's points on a triangle.
//
// A point is on a triangle when it lies in the triangle's node box grown by
// tol = 1e-4 x the box diagonal (0 for a box of squared diagonal below 2^-52)
// and within tol of the triangle's plane. A triangle without area has no
// plane: every point of its box counts.

#include "geometry/KDTree.h"
#include "geometry/graph_extrusion/Mesh.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_3d/PointToTriangleDistance.h"
#include "math/Vec3KDTreeWrapper.h"
#include "math/vec3.h"

#include <boost/pool/object_pool.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <list>
#include <utility>
#include <vector>

namespace ci::geometry
{

using SamplePoint = ci::math::Vec3KDTreeWrapper<double>;
using SampleOctree = KDTree<SamplePoint, ci::math::vec3<double>, 3>;
using SamplePool = boost::object_pool<SamplePoint>;

namespace boundary_copy_detail
{

constexpr double kNearlyZero = 2.220446049250313e-16;

template <class Mesh> struct TriangleBox
{
    ci::math::vec3<double> min;
    ci::math::vec3<double> max;
    double tolerance = 0.0;
};

template <class Mesh, class Triangle> TriangleBox<Mesh> queryBox(const Triangle& triangle, const Mesh& mesh)
{
    TriangleBox<Mesh> box;
    box.min = box.max = mesh.positions[static_cast<std::size_t>(triangle.node_indices.front())];
    for (const int n : triangle.node_indices)
    {
        const ci::math::vec3<double>& p = mesh.positions[static_cast<std::size_t>(n)];
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
    const ci::math::vec3<double> diagonal = box.max - box.min;
    const double squared = diagonal.dot(diagonal);
    box.tolerance = squared < kNearlyZero ? 0.0 : 1e-4 * std::sqrt(squared);
    const ci::math::vec3<double> grow(box.tolerance, box.tolerance, box.tolerance);
    box.min = box.min - grow;
    box.max = box.max + grow;
    return box;
}

// The points of a point index in the closed box.
template <class Record>
void findInBox(const KDTree<Record, ci::math::vec3<double>, 3>& octree, const ci::math::vec3<double>& min,
               const ci::math::vec3<double>& max, std::list<Record*>& found)
{
    if (octree.getRoot() != nullptr)
        octree.findElements(octree.getRoot(), min, max, found);
}

template <class Index, class Record>
void findInBox(const Index& index, const ci::math::vec3<double>& min, const ci::math::vec3<double>& max,
               std::list<Record*>& found)
{
    index.findElements(min, max, found);
}

// The index's points on the triangle (box and plane distance).
template <class Octree, class Record, class Mesh, class Triangle>
void pointsOnTriangle(const Triangle& triangle, const Mesh& mesh, const Octree& octree,
                      std::list<Record*>& found)
{
    found.clear();
    const TriangleBox<Mesh> box = queryBox(triangle, mesh);
    findInBox(octree, box.min, box.max, found);
    const auto& p = mesh.positions;
    const auto& n = triangle.node_indices;
    found.remove_if(
        [&](const Record* point)
        {
            const double d = ci::heat_conduction_3d::computePointToTriangleDistance(
                p[static_cast<std::size_t>(n[0])], p[static_cast<std::size_t>(n[1])],
                p[static_cast<std::size_t>(n[2])], point->position);
            // NaN (no plane) rejects nothing.
            return std::abs(d) > box.tolerance;
        });
}

} // namespace boundary_copy_detail

// False for a face listed twice (another triangle shares all three of its
// edges: the inner face between two volumes) and for a face of an adiabatic,
// fixed-temperature or transparent volume. A triangle without edge indices
// skips the first test.
template <class TriangleData, class VolumeData>
bool isTriangleBoundary(const MeshTriangle<TriangleData>& triangle, int index,
                        const std::vector<MeshEdge>& edges,
                        const std::vector<MeshVolume<VolumeData>>& volumes)
{
    // How often `other` is listed on the triangle's edges. Counted in place
    // rather than collected: the test runs for every triangle of every
    // drawing and edit, and an edge lists only a few triangles.
    const auto listings = [&](int other)
    {
        int count = 0;
        for (const int e : triangle.edge_indices)
            if (e >= 0)
                count +=
                    static_cast<int>(std::count(edges[static_cast<std::size_t>(e)].triangles.begin(),
                                                edges[static_cast<std::size_t>(e)].triangles.end(), other));
        return count;
    };
    for (const int e : triangle.edge_indices)
    {
        if (e < 0)
            continue;
        for (const int other : edges[static_cast<std::size_t>(e)].triangles)
            if (other != index && listings(other) > 2)
                return false;
    }
    using Material = ci::heat_conduction_2d::Material;
    for (const int v : triangle.volume_indices)
    {
        const auto type = volumes[static_cast<std::size_t>(v)].data.m_type;
        if (type == Material::Adiabatic || type == Material::FixedTemperature ||
            type == Material::Transparent)
            return false;
    }
    return true;
}

// Calls add(position, payload) for the centroid c and, for each node p,
// 0.9 p + 0.1 c. With `boundaryIDs` the payload is the triangle's boundary id
// and an unassigned triangle adds nothing; otherwise the payload is `index`.
template <class Mesh, class Add>
void forEachSamplePoint(const typename Mesh::triangle_t& triangle, int index, const Mesh& mesh,
                        bool boundaryIDs, Add&& add)
{
    const int payload = boundaryIDs ? triangle.data.boundary_id : index;
    if (boundaryIDs && payload == -1)
        return;
    const auto& p = mesh.positions;
    const auto& n = triangle.node_indices;
    const ci::math::vec3<double> c = (p[static_cast<std::size_t>(n[0])] + p[static_cast<std::size_t>(n[1])] +
                                      p[static_cast<std::size_t>(n[2])]) /
                                     3.0;
    add(c, payload);
    for (int k = 0; k < 3; ++k)
        add(p[static_cast<std::size_t>(n[k])] * 0.9 + c * 0.1, payload);
}

// Adds the triangle's sample points (forEachSamplePoint) to the octree.
// Refusals of the octree are ignored.
template <class Octree, class Record, class Mesh>
void addTriangleToOctree(const typename Mesh::triangle_t& triangle, int index,
                         const boost::shared_ptr<Mesh>& mesh, boost::object_pool<Record>& pool,
                         Octree& octree, bool boundaryIDs)
{
    forEachSamplePoint(triangle, index, *mesh, boundaryIDs,
                       [&](const ci::math::vec3<double>& position, int payload)
                       {
                           Record* record = pool.construct();
                           record->position = position;
                           record->value = payload;
                           octree.addElement(record);
                       });
}

// The payload most of the octree's points on the triangle carry (the smallest
// on a tie); -1 without votes and for a triangle that fails the
// boundary-triangle test in its own mesh.
template <class Octree, class Record, class Mesh>
int findTriangleIntData(const typename Mesh::triangle_t& triangle, int index,
                        const boost::shared_ptr<Mesh>& mesh, const Octree& octree)
{
    if (!isTriangleBoundary(triangle, index, mesh->edges, mesh->volumes))
        return -1;
    std::list<Record*> found;
    boundary_copy_detail::pointsOnTriangle(triangle, *mesh, octree, found);
    std::vector<int> votes;
    for (const Record* point : found)
    {
        if (point->value < 0)
            continue;
        const std::size_t slot = static_cast<std::size_t>(point->value);
        if (slot >= votes.size())
            votes.resize(slot + 1, 0);
        ++votes[slot];
    }
    int winner = -1;
    for (std::size_t id = 0; id < votes.size(); ++id)
        if (votes[id] > 0 && (winner < 0 || votes[id] > votes[static_cast<std::size_t>(winner)]))
            winner = static_cast<int>(id);
    return winner;
}

} // namespace ci::geometry
