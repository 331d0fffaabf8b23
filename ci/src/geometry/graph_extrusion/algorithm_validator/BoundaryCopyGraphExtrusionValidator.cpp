// The boundary copy step: one validation, the unassigned-face query and the
// archive form.

#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopyGraphExtrusionValidator.h"

#include "serialization/CheckedBinaryIArchive.h"

#include "MeshInst.h"
#include "Vec3KDTreeInst.h"
#include "geometry/graph_extrusion/MeshSerialization.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopy.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionValidator.h"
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

namespace ci::geometry
{

namespace
{

using Mesh = BoundaryCopyGraphExtrusionValidator::Mesh;
using Vec3 = ci::math::vec3<double>;

// Compared with the squared length of a cross product, not with an area: a triangle counts as
// degenerate below an area of about 7.5e-9.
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
        // The longest extent serves all three axes: a mesh of 4 x 2 x 0 gets a cube of side 4, so
        // even a flat mesh has a cell with volume.
        side = std::max({max.x - min.x, max.y - min.y, max.z - min.z});
    }
    // The negated comparison also catches a NaN side. An empty mesh, or one whose points all
    // coincide, gets a unit cell.
    if (!(side > 0.0) || !std::isfinite(side))
        side = 1.0;
    auto octree = std::make_unique<SampleOctree>(8, kOctreeLeafCapacity, 0, Vec3(side, side, side));
    octree->reserve(4 * mesh.triangles.size());
    return octree;
}

// Half the length of the cross product of two edges: legs of 3 and 4 give 12, hence 6. Degenerate
// triangles give exactly 0.0, which lets validate() test with == before it divides. Node indices
// are used unchecked, so they must name existing positions.
double area(const Mesh& mesh, const Mesh::triangle_t& triangle)
{
    const auto& p = mesh.positions;
    const auto& n = triangle.node_indices;
    const Vec3 a = p[static_cast<std::size_t>(n[0])];
    const Vec3 cross = (p[static_cast<std::size_t>(n[1])] - a).cross(p[static_cast<std::size_t>(n[2])] - a);
    const double squared = cross.dot(cross);
    return squared < kNearlyZero ? 0.0 : 0.5 * std::sqrt(squared);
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

// Reads the edges and volumes as they are, without rebuilding them. After validate() they are
// present, because the mesh is copied before the source's topology is released.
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

// Precedence differs from the order of the passes: an id found through new sample points overrides
// one carried by index, and the vote only fills what both left open. The old mesh must be sampled
// and compared before the content of `mesh` is overwritten.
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
    // A second pointer to the object behind `mesh`, not a snapshot: once `*mesh` is assigned
    // below, oldMesh shows the new content too.
    const boost::shared_ptr<Mesh> oldMesh = mesh;
    ensureTopology(*newMesh);
    ensureTopology(*oldMesh);

    // Declared before the octrees and hence destroyed after them, as the octrees refer to points
    // drawn from these pools.
    SamplePool oldPool(kPoolBlock);
    SamplePool newPool(kPoolBlock);
    const std::unique_ptr<SampleOctree> oldOctree = makeOctree(*oldMesh);
    const std::unique_ptr<SampleOctree> newOctree = makeOctree(*newMesh);
    for (std::size_t i = 0; i < oldMesh->triangles.size(); ++i)
        addTriangleToOctree<SampleOctree, SamplePoint, Mesh>(oldMesh->triangles[i], static_cast<int>(i),
                                                             oldMesh, oldPool, *oldOctree, true);
    // Here a sample point's value is the index of its new triangle, used below as a position in
    // `carried`. The old mesh's points feed the vote on boundary ids instead.
    for (std::size_t i = 0; i < newMesh->triangles.size(); ++i)
        addTriangleToOctree<SampleOctree, SamplePoint, Mesh>(newMesh->triangles[i], static_cast<int>(i),
                                                             newMesh, newPool, *newOctree, false);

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
            // An old area of 2.0 against a new 2.05 gives 0.976 and carries the id; against 2.2 it
            // gives 0.909 and does not. An old id of -1 just leaves the slot empty.
            if (0.95 < ratio && ratio < 1.05)
                carried[i] = before.data.boundary_id;
        }

    std::list<SamplePoint*> found;
    for (const Mesh::triangle_t& before : oldMesh->triangles)
    {
        // Exactly one volume marks an outer face. Skipping -1 keeps an unassigned old triangle
        // from erasing an id that the index pass carried.
        if (before.volume_indices.size() != 1 || before.data.boundary_id == -1)
            continue;
        boundary_copy_detail::pointsOnTriangle(before, *oldMesh, *newOctree, found);
        // One sample point is enough to claim its triangle, and the last claim wins: if old
        // triangles with ids 2 and then 4 both hold points of new triangle 7, carried[7] ends as
        // 4.
        for (const SamplePoint* point : found)
            carried[static_cast<std::size_t>(point->value)] = before.data.boundary_id;
    }

    *mesh = *newMesh;
    // Must follow the copy: `mesh` keeps its topology, while the source's mesh gives its own up
    // until ensureTopology() restores it on a later run.
    cleanupMeshTopology(newMesh->triangles, newMesh->edges, newMesh->nodes, false);

    for (std::size_t i = 0; i < mesh->triangles.size(); ++i)
    {
        Mesh::triangle_t& triangle = mesh->triangles[i];
        if (carried[i] != -1)
        {
            triangle.data.boundary_id = carried[i];
            continue;
        }
        // The old octree was filled before the overwrite, so it still votes for the old assignment
        // although `mesh` now holds the new triangles. A vote of -1 leaves the id that came with
        // the new mesh.
        const int vote = findTriangleIntData<SampleOctree, SamplePoint, Mesh>(triangle, static_cast<int>(i),
                                                                              mesh, *oldOctree);
        if (vote != -1)
            triangle.data.boundary_id = vote;
    }
    return AlgorithmValidator::validate();
}

template <class Archive>
void BoundaryCopyGraphExtrusionValidator::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    // Versions 0 and 1 are read the same way; a higher one is refused before any member is read.
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    if constexpr (Archive::is_loading::value)
    {
        // Read apart and taken over whole: a refused record changes nothing.
        BoundaryCopyGraphExtrusionValidator loaded;
        ar >> make_nvp("validator", boost::serialization::base_object<AlgorithmValidator>(loaded));
        serialization::loadRequiredPointer(ar, "mesh", loaded.mesh);
        takeOverStoredPart(loaded);
        // Comes after every read that can throw. Whoever holds the former pointer keeps the former
        // mesh object.
        mesh.swap(loaded.mesh);
    }
    else
    {
        // Binary archives store no member names, so base first and mesh second is the format; the
        // loading branch must keep the same order.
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

// The string identifies the class inside archives; records written under it would not load under
// another one.
BOOST_CLASS_EXPORT_KEY2(BoundaryCopyGraphExtrusionValidatorSharedCount132,
                        "__shared_ptr_ci_geometry_boundary_copy_graph_extrusion_validator")
BOOST_CLASS_EXPORT_IMPLEMENT(BoundaryCopyGraphExtrusionValidatorSharedCount132)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::BoundaryCopyGraphExtrusionValidator)
