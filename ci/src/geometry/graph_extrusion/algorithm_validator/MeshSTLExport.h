#pragma once

// STL export of the 3D boundary mesh: the triangles with their facet normals,
// in metres, as text or, for a file name ending in a lower-case 'b' (".stlb"),
// as binary STL. Boundary ids, volumes and materials are not written.

#include "heat_conduction_3d/MeshTypes.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ci::geometry
{

// Writes the file through a temporary file in the same folder, renamed over
// the target only when complete. False for an empty name, a file that cannot
// be written (an existing target is then left as it was) or a malformed mesh.
bool saveToSTL(const boost::shared_ptr<const ci::heat_conduction_3d::BoundaryMesh>& mesh,
               const std::wstring& fileName);

} // namespace ci::geometry
