#pragma once

// The two meshes of the 3D model: the boundary mesh of the extruded section
// stack (triangles carry boundary ids, volumes carry materials) and the
// tetrahedral simulation mesh.

#include "geometry/graph_extrusion/Mesh.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_3d/BoundaryTriangle.h"
#include "heat_conduction_3d/SimulationMeshRecords.h"
#include "math/vec3.h"

namespace ci::heat_conduction_3d
{

using BoundaryMesh =
    ci::geometry::Mesh<ci::math::vec3<double>, BoundaryTriangle, ci::heat_conduction_2d::Material>;
using SimulationMesh = ci::geometry::Mesh<ci::math::vec3<double>, SimulationTriangle, SimulationVolume>;

} // namespace ci::heat_conduction_3d
