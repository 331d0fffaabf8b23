/*
 * Holds the compiled bodies of the mesh topology builders, the topology clean-up and the mesh
 * archives for the element types of the 3D simulation. The topology and serialization headers are
 * included here because an explicit instantiation needs the template's definition in view. Units
 * that include MeshInst.h link to these bodies, so a new payload type needs a line here and a
 * matching extern line there.
 */
#include "MeshInst.h"

#include "geometry/graph_extrusion/MeshSerialization.h"
#include "geometry/graph_extrusion/MeshTopology.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "serialization/shared_ptr.h"

namespace ci::geometry
{

using ci::heat_conduction_2d::Material;
using ci::heat_conduction_3d::BoundaryTriangle;
using ci::heat_conduction_3d::SimulationTriangle;
using ci::heat_conduction_3d::SimulationVolume;

// Surface-only form: triangles, edges and nodes without volumes. It exists for both triangle
// payloads and for the plain void* payload.
template void initMeshTopology(std::vector<MeshTriangle<BoundaryTriangle>>&, std::vector<MeshEdge>&,
                               std::vector<MeshNode>&);
template void initMeshTopology(std::vector<MeshTriangle<SimulationTriangle>>&, std::vector<MeshEdge>&,
                               std::vector<MeshNode>&);
template void initMeshTopology(std::vector<MeshTriangle<void*>>&, std::vector<MeshEdge>&,
                               std::vector<MeshNode>&);
// In the volume forms the payloads come in fixed pairs: Material volumes go with BoundaryTriangle
// faces, SimulationVolume with SimulationTriangle. Another pairing would have no body here.
template void initMeshTopology(std::vector<MeshVolume<Material>>&,
                               std::vector<MeshTriangle<BoundaryTriangle>>&, std::vector<MeshEdge>&,
                               std::vector<MeshNode>&);
template void initMeshTopology(std::vector<MeshVolume<SimulationVolume>>&,
                               std::vector<MeshTriangle<SimulationTriangle>>&, std::vector<MeshEdge>&,
                               std::vector<MeshNode>&);
template void initMeshTopologyWithoutEdges(std::vector<MeshVolume<SimulationVolume>>&,
                                           std::vector<MeshTriangle<SimulationTriangle>>&,
                                           std::vector<MeshEdge>&, std::vector<MeshNode>&);
template void initMeshTopologyWithoutEdgeLists(std::vector<MeshVolume<SimulationVolume>>&,
                                               std::vector<MeshTriangle<SimulationTriangle>>&,
                                               std::vector<MeshEdge>&, std::vector<MeshNode>&);
template void cleanupMeshTopology(std::vector<MeshTriangle<BoundaryTriangle>>&, std::vector<MeshEdge>&,
                                  std::vector<MeshNode>&, bool);
template void cleanupMeshTopology(std::vector<MeshTriangle<SimulationTriangle>>&, std::vector<MeshEdge>&,
                                  std::vector<MeshNode>&, bool);
template void cleanupMeshTopology(std::vector<MeshTriangle<void*>>&, std::vector<MeshEdge>&,
                                  std::vector<MeshNode>&, bool);
// These overloads also take run parts and a callback on a mutable triangle. The callback is a
// std::function, so one compiled body serves whatever callable the caller passes.
template void cleanupMeshTopology(std::vector<MeshTriangle<BoundaryTriangle>>&, std::vector<MeshEdge>&,
                                  std::vector<MeshNode>&, bool, const MeshRunParts&,
                                  const std::function<void(MeshTriangle<BoundaryTriangle>&)>&);
template void cleanupMeshTopology(std::vector<MeshTriangle<SimulationTriangle>>&, std::vector<MeshEdge>&,
                                  std::vector<MeshNode>&, bool, const MeshRunParts&,
                                  const std::function<void(MeshTriangle<SimulationTriangle>&)>&);

// One writer and two readers per mesh type. All three go through the same serialize template, so
// the order of fields written and read stays in step. The last line of the macro carries its own
// semicolon, which is why the uses below have none.
#define VELTRIN_INSTANTIATE_MESH_ARCHIVE(MeshType)                                                           \
    template void MeshType::serialize(boost::archive::binary_oarchive&, unsigned int);                       \
    template void MeshType::serialize(boost::archive::binary_iarchive&, unsigned int);                       \
    template void MeshType::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

VELTRIN_INSTANTIATE_MESH_ARCHIVE(ci::heat_conduction_3d::BoundaryMesh)
VELTRIN_INSTANTIATE_MESH_ARCHIVE(ci::heat_conduction_3d::SimulationMesh)

#undef VELTRIN_INSTANTIATE_MESH_ARCHIVE

} // namespace ci::geometry
