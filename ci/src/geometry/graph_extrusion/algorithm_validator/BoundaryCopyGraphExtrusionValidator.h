#pragma once

// The step that owns the boundary mesh on which users assign boundary
// conditions. Each validation takes the new mesh of the boundary mesh
// extrusion step (input "boundary_graph_extrusion") and carries the ids of its
// own previous mesh over: by index where the triangle count and a triangle's
// area stayed, by the new triangles' sample points lying on old triangles, and
// by a vote of the old sample points on each new triangle. A changed depth,
// subdivision or transformation thus keeps the conditions of the faces that
// survive it. The carry-over helpers are in BoundaryCopy.h.
//
// Threads: validation runs on a task thread, and so does the validation
// notifier (the boundary editor's invalidateUI). The mesh object is shared
// with the editor and the rendering data of the GUI thread, which must neither
// draw the project nor pass editor events while a task runs.

#include "algorithm_validator/AlgorithmValidator.h"
#include "heat_conduction_3d/MeshTypes.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace ci::geometry
{

class BoundaryCopyGraphExtrusionValidator : public AlgorithmValidator
{
public:
    using Mesh = ci::heat_conduction_3d::BoundaryMesh;

    BoundaryCopyGraphExtrusionValidator();
    explicit BoundaryCopyGraphExtrusionValidator(const std::string& name);
    // The base node only: the target keeps its mesh.
    BoundaryCopyGraphExtrusionValidator& operator=(const BoundaryCopyGraphExtrusionValidator& other);
    ~BoundaryCopyGraphExtrusionValidator() override;

    // Does nothing: the mesh and its assignment survive.
    void clear() override;
    bool validate() override;
    int getRequiredSteps() const override { return 1; }

    // Whether a face that takes boundary conditions is still unassigned.
    bool hasUnassignedBoundaries() const;

    // Never null; replaced in content, never as an object.
    boost::shared_ptr<Mesh> mesh;

private:
    friend class boost::serialization::access;
    // Members "validator" (the base) and "mesh".
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::geometry

BOOST_CLASS_VERSION(ci::geometry::BoundaryCopyGraphExtrusionValidator, 1)
BOOST_CLASS_EXPORT_KEY2(ci::geometry::BoundaryCopyGraphExtrusionValidator,
                        "ci_geometry_boundary_copy_graph_extrusion_validator")
