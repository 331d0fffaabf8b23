// The boundary mesh extrusion step: the sequence of one validation, the
// assembly of the mesh and its archive form.

#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionValidator.h"

#include "serialization/CheckedBinaryIArchive.h"

#include "Graph2DBoundaryInst.h"
#include "Graph2DTransformInst.h"
#include "MeshInst.h"
#include "ProcessLog.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusion.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionPlacement.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "geometry/graph_extrusion/MeshSerialization.h"
#include "geometry/graph_extrusion/algorithm_validator/MergePslg.h"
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

#include <ostream>
#include <stdexcept>
#include <unordered_map>

namespace ci::geometry
{

namespace
{

// The clean-up settings of an interface: the threshold is the double just
// above 2e-7, and arches meeting at a node are never welded.
constexpr double kMergeThreshold = 2.0000000000000002e-7;
constexpr double kMergeAngularThreshold = 1e-4;
constexpr bool kMergeKeepsAdjacentArches = true;

// The triangulation of one horizontal plane of the stack. Plane k closes the level below it and
// opens the one above, so n levels have n + 1 planes.
struct Plane
{
    std::vector<ci::math::vec2<double>> positions;
    std::vector<int> triangles;
    // One pair per triangle: first the cycle of the level below, then the cycle of the level
    // above, null where there is none.
    BoundaryGraphExtrusionValidator::PlaneUsage usage;
};

// Levels are counted from 1 in the message: with 5 levels, plane 2 is reported as lying between
// levels 2 and 3.
void logUntriangulatedPlane(int plane, int levels, const std::string& why)
{
    std::ostream& log = calculationLog();
    log << "Boundary mesh extrusion: plane " << plane;
    if (plane == 0)
        log << " (bottom of level 1)";
    else if (plane == levels)
        log << " (top of level " << levels << ")";
    else
        log << " (between levels " << plane << " and " << plane + 1 << ")";
    log << " could not be triangulated: " << why << '\n';
}

} // namespace

// Returns a transformed copy typed as G. A null graph fails the cast just as one of another type
// does, and throws.
template <class G>
boost::shared_ptr<Graph2DBase> transformGraph(const boost::shared_ptr<const Graph2DBase>& graph,
                                              const ci::math::matrix4x4<double>& matrix)
{
    const auto* source = dynamic_cast<const G*>(graph.get());
    if (source == nullptr)
        throw std::invalid_argument("transformGraph: the graph is not of the expected type");
    // transform works in place, so it gets a copy and the const source keeps its coordinates.
    const auto copy = boost::make_shared<G>(*source);
    transform(*copy, matrix);
    return copy;
}

// The template's body is visible only in this source file, so each graph type used elsewhere needs
// an explicit instantiation here.
template boost::shared_ptr<Graph2DBase>
transformGraph<BoundaryGraph2D>(const boost::shared_ptr<const Graph2DBase>&,
                                const ci::math::matrix4x4<double>&);
// The areas graphs of the sections, placed for the section stack's drawing.
template boost::shared_ptr<Graph2DBase>
transformGraph<AreasGraph2D>(const boost::shared_ptr<const Graph2DBase>&, const ci::math::matrix4x4<double>&);

BoundaryGraphExtrusionValidator::BoundaryGraphExtrusionValidator() : mesh(boost::make_shared<Mesh>()) {}

BoundaryGraphExtrusionValidator::BoundaryGraphExtrusionValidator(const std::string& name)
    : ParameterMapAlgorithmValidator(name, DescriptorList()), mesh(boost::make_shared<Mesh>())
{
}

// Only the base part is assigned. The mesh is not taken from other: this object goes on pointing
// at its own.
BoundaryGraphExtrusionValidator&
BoundaryGraphExtrusionValidator::operator=(const BoundaryGraphExtrusionValidator& other)
{
    if (this != &other)
        ParameterMapAlgorithmValidator::operator=(other);
    return *this;
}

BoundaryGraphExtrusionValidator::~BoundaryGraphExtrusionValidator() = default;

void BoundaryGraphExtrusionValidator::clear() {}

// Appends the graphs in the order of the inputs, passing over inputs that hold none, such as the
// extrusion stack.
void BoundaryGraphExtrusionValidator::getGraphs(std::vector<boost::shared_ptr<Graph2DBase>>& graphs) const
{
    for (const boost::weak_ptr<AlgorithmValidator>& in : inValidators)
    {
        // Constructing from an expired weak pointer throws boost::bad_weak_ptr, so node is not
        // null because of a lost input.
        const boost::shared_ptr<AlgorithmValidator> node(in);
        if (const auto* holder = dynamic_cast<const Graph2DAlgorithmValidator*>(node.get()))
            graphs.push_back(holder->getGraph());
    }
}

// Triangulates each plane, joins neighbouring planes into levels, then groups the triangles into
// volumes. Everything is built in locals first, so a false return leaves the mesh contents as they
// were.
bool BoundaryGraphExtrusionValidator::validate()
{
    errorMessage.clear();
    if (!validateInputs(false))
        return false;
    // Asked only after the inputs have passed; a result that is still valid is kept without being
    // rebuilt.
    if (isValid())
        return true;

    const boost::shared_ptr<AlgorithmValidator> stackNode(getInValidator("graph_extrusion"));
    const auto stack = boost::dynamic_pointer_cast<GraphExtrusionValidator>(stackNode);
    // A missing stack, or an input of another type under that name, is thrown as an error rather
    // than returned as false.
    if (!stack)
        throw Error(1);
    std::vector<boost::shared_ptr<Graph2DBase>> graphs;
    getGraphs(graphs);

    const boost::shared_ptr<GraphExtrusionInput> subdivided =
        stack->getGraphExtrusionInput()->generateSubdivided();
    const auto extrusion = boost::make_shared<GraphExtrusion>();
    // The callback fixes the graph type: the unchecked casts of the levels below rely on each one
    // being a BoundaryGraph2D.
    if (!generateGraphExtrusion(graphs, subdivided, extrusion, &transformGraph<BoundaryGraph2D>))
    {
        calculationLog() << "Boundary mesh extrusion: a section of the stack names no section graph\n";
        return false;
    }
    const std::vector<boost::shared_ptr<Graph2DBase>>& levels = extrusion->getGraphs();
    const int n = static_cast<int>(levels.size());

    // Three levels give planes 0 to 3. An empty stack must give no plane at all, since plane 0
    // would already read levels[0]; the mesh then ends up empty.
    std::vector<Plane> planes(n > 0 ? static_cast<std::size_t>(n + 1) : 0u);
    std::string why;
    for (int k = 0; k < static_cast<int>(planes.size()); ++k)
    {
        Plane& plane = planes[static_cast<std::size_t>(k)];
        // The two outermost planes touch a single level, so its cycles can be triangulated
        // directly and each triangle knows its owner at once.
        if (k == 0 || k == n)
        {
            std::vector<void*> owners;
            if (!generateTriangulation(levels[static_cast<std::size_t>(k == 0 ? 0 : n - 1)], plane.positions,
                                       plane.triangles, owners, true, &why))
            {
                logUntriangulatedPlane(k, n, why);
                return false;
            }
            plane.usage.reserve(owners.size());
            // The bottom plane has its area above it and the top plane below it, so the owner goes
            // into the second or the first place.
            for (void* owner : owners)
                plane.usage.emplace_back(k == 0 ? nullptr : owner, k == 0 ? owner : nullptr);
            continue;
        }
        // Plane k lies between levels[k - 1] and levels[k]; k is neither 0 nor n here, so both
        // exist.
        const auto lower =
            boost::static_pointer_cast<BoundaryGraph2D>(levels[static_cast<std::size_t>(k - 1)]);
        const auto upper = boost::static_pointer_cast<BoundaryGraph2D>(levels[static_cast<std::size_t>(k)]);
        boost::shared_ptr<BoundaryGraph2D> merged;
        if (!mergePslg(lower, upper, merged, kMergeThreshold, kMergeAngularThreshold,
                       kMergeKeepsAdjacentArches))
            return false;
        // Nothing to triangulate: the plane keeps its empty vectors, which generateLevel then
        // receives.
        if (merged->empty())
            continue;
        if (!generateFullTriangulation(merged, plane.positions, plane.triangles, true, &why))
        {
            logUntriangulatedPlane(k, n, why);
            return false;
        }
        // The merged triangles carry no owner, so their usage is worked out from the two original
        // graphs. Its cycle pointers must come from these levels, as the volume slots below are
        // keyed by them.
        computeGraphsUsage(lower, upper, plane.positions, plane.triangles, plane.usage);
    }

    std::vector<Vec3> positions;
    std::vector<int> corners;
    std::vector<void*> owners;
    // Level i spans planes i and i + 1, so an inner plane serves twice, as the top of one level
    // and the bottom of the next. Both levels thus meet in the same triangulation.
    for (int i = 0; i < n; ++i)
    {
        const Plane& bottom = planes[static_cast<std::size_t>(i)];
        const Plane& top = planes[static_cast<std::size_t>(i + 1)];
        if (!generateLevel(extrusion, i, bottom.positions, bottom.triangles, bottom.usage, top.positions,
                           top.triangles, top.usage, positions, corners, owners))
            return false;
    }

    // owners has one entry per triangle and corners three: triangle 2 takes corners 6, 7 and 8.
    std::vector<Mesh::triangle_t> triangles(owners.size());
    for (std::size_t t = 0; t < triangles.size(); ++t)
        triangles[t].node_indices = {corners[3 * t], corners[3 * t + 1], corners[3 * t + 2]};

    // One volume slot per area, level by level in cycle order; slots that own
    // no triangle make no volume.
    std::unordered_map<const void*, std::size_t> slotOf;
    std::vector<const BoundaryGraph2D::Cycle*> areas;
    for (const auto& level : levels)
        for (const BoundaryGraph2D::Cycle* cycle : static_cast<const BoundaryGraph2D&>(*level).getCycles())
            if (!cycle->isSubcycle())
            {
                // The slot is the size before the push, so the first area gets 0 and areas[slot]
                // leads back to the cycle.
                slotOf.emplace(cycle, areas.size());
                areas.push_back(cycle);
            }
    std::vector<std::vector<int>> owned(areas.size());
    // Owners are matched by cycle address. One that is not an outer cycle of these levels makes
    // at() throw std::out_of_range instead of landing in a wrong volume.
    for (std::size_t t = 0; t < owners.size(); ++t)
        owned[slotOf.at(owners[t])].push_back(static_cast<int>(t));
    std::vector<Mesh::volume_t> volumes;
    for (std::size_t a = 0; a < areas.size(); ++a)
        if (!owned[a].empty())
        {
            volumes.emplace_back();
            // The area itself serves as the material of its volume.
            volumes.back().init(static_cast<const ci::heat_conduction_2d::Material&>(*areas[a]), owned[a]);
        }

    // The contents are swapped, not the pointer, so whoever shares this mesh object sees the new
    // result. No step that can return false on a bad plane or level comes after this.
    mesh->positions.swap(positions);
    mesh->triangles.swap(triangles);
    mesh->volumes.swap(volumes);
    // Has to follow the swaps, because it works on the mesh's new volumes and triangles.
    initMeshTopology(mesh->volumes, mesh->triangles, mesh->edges, mesh->nodes);
    return AlgorithmValidator::validate();
}

// Loading and saving must name the same parts in the same order: the base part, then the mesh.
template <class Archive>
void BoundaryGraphExtrusionValidator::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    // Versions 0 and 1 are read alike; a higher one is refused before anything is read.
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    if constexpr (Archive::is_loading::value)
    {
        // Read apart and taken over whole: a refused record changes nothing.
        BoundaryGraphExtrusionValidator loaded;
        ar >>
            make_nvp("validator", boost::serialization::base_object<ParameterMapAlgorithmValidator>(loaded));
        serialization::loadRequiredPointer(ar, "mesh", loaded.mesh);
        takeOverStoredPart(loaded);
        parameter_map.swap(loaded.parameter_map);
        // Here the pointer itself is exchanged, unlike in validate: holders of the former mesh
        // keep the old one.
        mesh.swap(loaded.mesh);
        errorMessage.clear();
    }
    else
    {
        ar << make_nvp("validator", boost::serialization::base_object<ParameterMapAlgorithmValidator>(*this));
        ar << make_nvp("mesh", mesh);
    }
}

// The body of serialize lives in this source file, so each archive type needs its instantiation
// here. The checked archive is for loading only.
template void BoundaryGraphExtrusionValidator::serialize(boost::archive::binary_oarchive&, unsigned int);
template void BoundaryGraphExtrusionValidator::serialize(boost::archive::binary_iarchive&, unsigned int);
template void BoundaryGraphExtrusionValidator::serialize(ci::serialization::CheckedBinaryIArchive&,
                                                         unsigned int);

} // namespace ci::geometry

namespace
{
using BoundaryGraphExtrusionValidatorSharedCount132 = boost_132::detail::sp_counted_base_impl<
    ci::geometry::BoundaryGraphExtrusionValidator*,
    boost::checked_deleter<ci::geometry::BoundaryGraphExtrusionValidator>>;
} // namespace

// Registers the counter type of the older boost_132 shared pointer format under a fixed name. The
// name is stored in archives, so changing it would make existing ones unreadable.
BOOST_CLASS_EXPORT_KEY2(BoundaryGraphExtrusionValidatorSharedCount132,
                        "__shared_ptr_ci_geometry_boundary_graph_extrusion_validator")
BOOST_CLASS_EXPORT_IMPLEMENT(BoundaryGraphExtrusionValidatorSharedCount132)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::BoundaryGraphExtrusionValidator)
