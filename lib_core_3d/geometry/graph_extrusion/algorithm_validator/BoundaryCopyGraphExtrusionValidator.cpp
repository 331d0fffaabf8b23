// The boundary copy step: one validation, the unassigned-face query and the
// archive form.

#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopyGraphExtrusionValidator.h"

#include "serialization/CheckedBinaryIArchive.h"

#include "MeshInst.h"
#include "Vec3KDTreeInst.h"
#include "geometry/graph_extrusion/MeshSerialization.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopy.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/SamplePointGrid.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "serialization/required_pointer.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>
#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ci::geometry
{

namespace
{

using Mesh = BoundaryCopyGraphExtrusionValidator::Mesh;
using Vec3 = ci::math::vec3<double>;

constexpr double kNearlyZero = 2.220446049250313e-16;
// Records of the point pools are allocated in blocks of this many.
constexpr int kPoolBlock = 32;
constexpr int kOctreeLeafCapacity = 16;

// A mesh whose topology was released is given it back, so that the
// boundary-triangle test sees inner faces and volumes.
void ensureTopology(Mesh& mesh)
{
    if (!mesh.triangles.empty() && mesh.edges.empty())
        initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
}

// A root cell as large as the mesh, so the octree never has to refuse one of
// its points.
std::unique_ptr<SampleOctree> makeOctree(const Mesh& mesh)
{
    double side = 0.0;
    if (!mesh.positions.empty())
    {
        Vec3 min = mesh.positions.front();
        Vec3 max = min;
        for (const Vec3& p : mesh.positions)
        {
            min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
        }
        side = std::max({max.x - min.x, max.y - min.y, max.z - min.z});
    }
    if (!(side > 0.0) || !std::isfinite(side))
        side = 1.0;
    auto octree = std::make_unique<SampleOctree>(8, kOctreeLeafCapacity, 0, Vec3(side, side, side));
    octree->reserve(4 * mesh.triangles.size());
    return octree;
}

std::vector<SamplePoint> samplePoints(const Mesh& mesh, bool boundaryIDs)
{
    std::vector<SamplePoint> points;
    points.reserve(4 * mesh.triangles.size());
    for (std::size_t i = 0; i < mesh.triangles.size(); ++i)
        forEachSamplePoint(mesh.triangles[i], static_cast<int>(i), mesh, boundaryIDs,
                           [&](const Vec3& position, int payload)
                           {
                               SamplePoint& point = points.emplace_back();
                               point.position = position;
                               point.value = payload;
                           });
    return points;
}

// True when the octree of makeOctree would take every one of the points, in
// any order: all are finite, the first lies in the root cell the octree
// places for it, and all lie well inside the box that two doublings of that
// cell reach. Every later root contains the first one and reaches at least
// as far in two doublings, so no insertion can run out of growth steps.
bool octreeTakesAll(const Mesh& mesh, std::vector<SamplePoint>& points)
{
    if (points.empty())
        return true;
    const std::unique_ptr<SampleOctree> probe = makeOctree(mesh);
    if (probe->addElement(&points.front()) != SampleOctree::kSuccess)
        return false;
    const Vec3 rootMin = probe->getRoot()->min;
    const Vec3 rootMax = probe->getRoot()->max;
    if (!kdtreeContained(points.front(), rootMin, rootMax))
        return false;
    // Two doublings (upwards, then downwards) reach [min - 2e, max + e]; an
    // eighth of e is kept clear of that border against rounding.
    const Vec3 e = rootMax - rootMin;
    const Vec3 reachMin = rootMin - e * (2.0 - 0.125);
    const Vec3 reachMax = rootMax + e * (1.0 - 0.125);
    return std::all_of(points.begin(), points.end(),
                       [&](const SamplePoint& p)
                       {
                           const Vec3& q = p.position;
                           return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                                  kdtreeContained(p, reachMin, reachMax);
                       });
}

double area(const Mesh& mesh, const Mesh::triangle_t& triangle)
{
    const auto& p = mesh.positions;
    const auto& n = triangle.node_indices;
    const Vec3 a = p[static_cast<std::size_t>(n[0])];
    const Vec3 cross = (p[static_cast<std::size_t>(n[1])] - a).cross(p[static_cast<std::size_t>(n[2])] - a);
    const double squared = cross.dot(cross);
    return squared < kNearlyZero ? 0.0 : 0.5 * std::sqrt(squared);
}

// Completes `carried` (by new triangle): the ids of the old triangles that
// hold new sample points, then, where none was carried, the vote of the old
// sample points. Both indexes answer the points in a box.
template <class NewIndex, class OldIndex>
void carryBoundaryIds(const boost::shared_ptr<Mesh>& oldMesh, const boost::shared_ptr<Mesh>& newMesh,
                      const NewIndex& newIndex, const OldIndex& oldIndex, std::vector<int>& carried)
{
    std::list<SamplePoint*> found;
    for (const Mesh::triangle_t& before : oldMesh->triangles)
    {
        if (before.volume_indices.size() != 1 || before.data.boundary_id == -1)
            continue;
        boundary_copy_detail::pointsOnTriangle(before, *oldMesh, newIndex, found);
        for (const SamplePoint* point : found)
            carried[static_cast<std::size_t>(point->value)] = before.data.boundary_id;
    }
    for (std::size_t i = 0; i < carried.size(); ++i)
        if (carried[i] == -1)
            carried[i] = findTriangleIntData<OldIndex, SamplePoint, Mesh>(
                newMesh->triangles[i], static_cast<int>(i), newMesh, oldIndex);
}

} // namespace

BoundaryCopyGraphExtrusionValidator::BoundaryCopyGraphExtrusionValidator() : mesh(boost::make_shared<Mesh>())
{
}

BoundaryCopyGraphExtrusionValidator::BoundaryCopyGraphExtrusionValidator(const std::string& name)
    : AlgorithmValidator(name), mesh(boost::make_shared<Mesh>())
{
}

BoundaryCopyGraphExtrusionValidator&
BoundaryCopyGraphExtrusionValidator::operator=(const BoundaryCopyGraphExtrusionValidator& other)
{
    if (this != &other)
        AlgorithmValidator::operator=(other);
    return *this;
}

BoundaryCopyGraphExtrusionValidator::~BoundaryCopyGraphExtrusionValidator() = default;

void BoundaryCopyGraphExtrusionValidator::clear() {}

bool BoundaryCopyGraphExtrusionValidator::hasUnassignedBoundaries() const
{
    for (std::size_t i = 0; i < mesh->triangles.size(); ++i)
    {
        const Mesh::triangle_t& triangle = mesh->triangles[i];
        if (triangle.data.boundary_id == -1 &&
            isTriangleBoundary(triangle, static_cast<int>(i), mesh->edges, mesh->volumes))
            return true;
    }
    return false;
}

bool BoundaryCopyGraphExtrusionValidator::validate()
{
    if (!validateInputs(false))
        return false;
    if (valid)
        return true;

    const boost::shared_ptr<AlgorithmValidator> sourceNode(getInValidator("boundary_graph_extrusion"));
    const auto source = boost::dynamic_pointer_cast<BoundaryGraphExtrusionValidator>(sourceNode);
    if (!source)
        throw Error(1);
    const boost::shared_ptr<Mesh> newMesh = source->mesh;
    const boost::shared_ptr<Mesh> oldMesh = mesh;
    ensureTopology(*newMesh);
    ensureTopology(*oldMesh);

    std::vector<int> carried(newMesh->triangles.size(), -1);
    if (oldMesh->triangles.size() == newMesh->triangles.size())
        for (std::size_t i = 0; i < carried.size(); ++i)
        {
            const Mesh::triangle_t& before = oldMesh->triangles[i];
            const Mesh::triangle_t& after = newMesh->triangles[i];
            const int index = static_cast<int>(i);
            if (!isTriangleBoundary(before, index, oldMesh->edges, oldMesh->volumes) ||
                !isTriangleBoundary(after, index, newMesh->edges, newMesh->volumes))
                continue;
            const double newArea = area(*newMesh, after);
            if (newArea == 0.0)
                continue;
            const double ratio = area(*oldMesh, before) / newArea;
            if (0.95 < ratio && ratio < 1.05)
                carried[i] = before.data.boundary_id;
        }

    std::vector<SamplePoint> oldPoints = samplePoints(*oldMesh, true);
    std::vector<SamplePoint> newPoints = samplePoints(*newMesh, false);
    if (octreeTakesAll(*oldMesh, oldPoints) && octreeTakesAll(*newMesh, newPoints))
    {
        // Both octrees would hold every point: a flat grid answers the same
        // point sets at a cost linear in the points.
        const SamplePointGrid oldIndex(std::move(oldPoints));
        const SamplePointGrid newIndex(std::move(newPoints));
        carryBoundaryIds(oldMesh, newMesh, newIndex, oldIndex, carried);
    }
    else
    {
        SamplePool oldPool(kPoolBlock);
        SamplePool newPool(kPoolBlock);
        const std::unique_ptr<SampleOctree> oldOctree = makeOctree(*oldMesh);
        const std::unique_ptr<SampleOctree> newOctree = makeOctree(*newMesh);
        for (std::size_t i = 0; i < oldMesh->triangles.size(); ++i)
            addTriangleToOctree<SampleOctree, SamplePoint, Mesh>(oldMesh->triangles[i], static_cast<int>(i),
                                                                 oldMesh, oldPool, *oldOctree, true);
        for (std::size_t i = 0; i < newMesh->triangles.size(); ++i)
            addTriangleToOctree<SampleOctree, SamplePoint, Mesh>(newMesh->triangles[i], static_cast<int>(i),
                                                                 newMesh, newPool, *newOctree, false);
        carryBoundaryIds(oldMesh, newMesh, *newOctree, *oldOctree, carried);
    }

    *mesh = *newMesh;
    cleanupMeshTopology(newMesh->triangles, newMesh->edges, newMesh->nodes, false);

    for (std::size_t i = 0; i < mesh->triangles.size(); ++i)
        if (carried[i] != -1)
            mesh->triangles[i].data.boundary_id = carried[i];
    return AlgorithmValidator::validate();
}

template <class Archive>
void BoundaryCopyGraphExtrusionValidator::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    if constexpr (Archive::is_loading::value)
    {
        // Read apart and taken over whole: a refused record changes nothing.
        BoundaryCopyGraphExtrusionValidator loaded;
        ar >> make_nvp("validator", boost::serialization::base_object<AlgorithmValidator>(loaded));
        serialization::loadRequiredPointer(ar, "mesh", loaded.mesh);
        takeOverStoredPart(loaded);
        mesh.swap(loaded.mesh);
    }
    else
    {
        ar << make_nvp("validator", boost::serialization::base_object<AlgorithmValidator>(*this));
        ar << make_nvp("mesh", mesh);
    }
}

template void BoundaryCopyGraphExtrusionValidator::serialize(boost::archive::binary_oarchive&, unsigned int);
template void BoundaryCopyGraphExtrusionValidator::serialize(boost::archive::binary_iarchive&, unsigned int);
template void BoundaryCopyGraphExtrusionValidator::serialize(ci::serialization::CheckedBinaryIArchive&,
                                                             unsigned int);

} // namespace ci::geometry

namespace
{
using BoundaryCopyGraphExtrusionValidatorSharedCount132 = boost_132::detail::sp_counted_base_impl<
    ci::geometry::BoundaryCopyGraphExtrusionValidator*,
    boost::checked_deleter<ci::geometry::BoundaryCopyGraphExtrusionValidator>>;
} // namespace

BOOST_CLASS_EXPORT_KEY2(BoundaryCopyGraphExtrusionValidatorSharedCount132,
                        "__shared_ptr_ci_geometry_boundary_copy_graph_extrusion_validator")
BOOST_CLASS_EXPORT_IMPLEMENT(BoundaryCopyGraphExtrusionValidatorSharedCount132)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::BoundaryCopyGraphExtrusionValidator)
