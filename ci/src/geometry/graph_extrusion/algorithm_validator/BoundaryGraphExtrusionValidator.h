#pragma once

// The step that turns the stacked sections of a 3D project into the closed
// boundary mesh: every area of every level (a section after subdivision)
// becomes one volume, bounded by the level's bottom and top faces and by the
// vertical walls along its arches. Faces between two volumes are listed once
// per volume, with opposite vertex orders.
//
// Inputs: the section stack node under the bind "graph_extrusion" and, without
// bind names, the last boundary step of every section in section order.
//
// Each plane of the stack is triangulated in the section plane: the first and
// the last plane region by region (a cap), every inner plane as the overlay of
// the two level graphs that meet there (an interface). The level code then
// places the planes in space, finds which plane points lie on each arch and
// zips the walls. Triangulation lives in BoundaryGraphExtrusionTriangulation.cpp,
// levels in BoundaryGraphExtrusionLevel.cpp.
//
// Volumes come level by level and, within a level, in the level graph's cycle
// order; wall triangles of a level come in arch-id order, so an unchanged stack
// gives the same mesh, element for element, on every run.

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_3d/MeshTypes.h"
#include "math/matrix4x4.h"
#include "math/vec2.h"
#include "math/vec3.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ci::geometry
{

class Graph2DBase;
class GraphExtrusion;

class BoundaryGraphExtrusionValidator : public ParameterMapAlgorithmValidator
{
public:
    using Mesh = ci::heat_conduction_3d::BoundaryMesh;
    using Vec2 = ci::math::vec2<double>;
    using Vec3 = ci::math::vec3<double>;
    // Per plane triangle: the area of the level below the plane that holds it
    // and the area of the level above (a cycle of the level graph; null: none).
    using PlaneUsage = std::vector<std::pair<void*, void*>>;

    // The plane points found on one arch of a level graph, on its bottom and
    // on its top plane. Both directions of a boundary between two areas share
    // the record of the arch matched first.
    struct ArchRecord
    {
        const void* arch = nullptr;
        std::set<int> bottom;
        std::set<int> top;
        // The arch has no entry in the graph's adjacency map: no walls can be
        // built along it.
        bool unlisted = false;
    };
    // Keyed by arch id.
    using ArchRecords = std::map<int, ArchRecord>;

    BoundaryGraphExtrusionValidator();
    explicit BoundaryGraphExtrusionValidator(const std::string& name);
    // The base node only: the target keeps its mesh and message.
    BoundaryGraphExtrusionValidator& operator=(const BoundaryGraphExtrusionValidator& other);
    ~BoundaryGraphExtrusionValidator() override;

    // Does nothing: the mesh, the message and the flags stay.
    void clear() override;
    // Rebuilds the mesh when the node is invalid. False, with the mesh as it
    // was, when an input fails, two levels cannot be overlaid, a plane cannot
    // be triangulated (a calculation-log line says which) or a level is broken
    // (errorMessage says where).
    bool validate() override;

    // Appends the graph of every input that holds one, in input order.
    void getGraphs(std::vector<boost::shared_ptr<Graph2DBase>>& graphs) const;

    // A cap: every top-level cycle of the boundary graph with its holes, one
    // at a time; `owners` gets the cycle of each triangle. Corners are node
    // ids; `points` receives every node position in node order. False, with
    // `failure` saying why, when the triangulator refuses a region.
    bool generateTriangulation(const boost::shared_ptr<const Graph2DBase>& graph, std::vector<Vec2>& points,
                               std::vector<int>& triangles, std::vector<void*>& owners, bool counterClockwise,
                               std::string* failure = nullptr) const;
    // An interface: all arches of the graph at once, without holes, so every
    // enclosed area is covered.
    bool generateFullTriangulation(const boost::shared_ptr<const Graph2DBase>& graph,
                                   std::vector<Vec2>& points, std::vector<int>& triangles,
                                   bool counterClockwise, std::string* failure = nullptr) const;

    // Which area of `lower` and of `upper` (either may be null) holds the
    // centroid of each plane triangle.
    void computeGraphsUsage(const boost::shared_ptr<const Graph2DBase>& lower,
                            const boost::shared_ptr<const Graph2DBase>& upper,
                            const std::vector<Vec2>& positions, const std::vector<int>& triangles,
                            PlaneUsage& usage) const;
    // One level: its faces and walls appended to the output lists. False after
    // a geometry error, which errorMessage then describes.
    bool generateLevel(const boost::shared_ptr<const GraphExtrusion>& extrusion, int index,
                       const std::vector<Vec2>& bottomPositions, const std::vector<int>& bottomTriangles,
                       const PlaneUsage& bottomUsage, const std::vector<Vec2>& topPositions,
                       const std::vector<int>& topTriangles, const PlaneUsage& topUsage,
                       std::vector<Vec3>& outPositions, std::vector<int>& outTriangles,
                       std::vector<void*>& outOwners) const;
    // One plane of a level: emitted when it is the bottom plane or the top of
    // the last level, and matched against the level's arches in any case.
    void generateLevelHorizontal(const boost::shared_ptr<const GraphExtrusion>& extrusion, int index,
                                 const std::vector<Vec2>& positions, const std::vector<int>& triangles,
                                 const PlaneUsage& usage, bool isBottom, ArchRecords& records,
                                 std::vector<Vec3>& outPositions, std::vector<int>& outTriangles,
                                 std::vector<void*>& outOwners) const;

    // The result; never null and never replaced. The boundary copy step reads
    // it and then releases its topology.
    boost::shared_ptr<Mesh> mesh;
    // UTF-8 text of the last geometry error; empty when there is none. Not
    // stored.
    mutable std::string errorMessage;

private:
    friend class boost::serialization::access;
    // Members "validator" (the parameter-map base) and "mesh".
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    void setGeometryError(int index, const Vec2& start, const Vec2& end) const;
};

// A copy of `graph` (which must be a G) moved in its plane by `matrix`.
template <class G>
boost::shared_ptr<Graph2DBase> transformGraph(const boost::shared_ptr<const Graph2DBase>& graph,
                                              const ci::math::matrix4x4<double>& matrix);

} // namespace ci::geometry

BOOST_CLASS_VERSION(ci::geometry::BoundaryGraphExtrusionValidator, 1)
BOOST_CLASS_EXPORT_KEY2(ci::geometry::BoundaryGraphExtrusionValidator,
                        "ci_geometry_boundary_graph_extrusion_validator")
