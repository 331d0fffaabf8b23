/*
 * Keeps units that include this header from instantiating the listed templates again, which saves
 * compile time and leaves the bodies to one object file. An extern line promises that a definition
 * with the same signature exists elsewhere; if its counterpart is removed or its parameters
 * change, the build fails at link time and not at the declaration.
 */
#pragma once

// The 3D meshes, with their topology builders and archives instantiated once
// in MeshInst.cpp.

#include "heat_conduction_3d/MeshTypes.h"

namespace ci::geometry
{

// Payload types are spelled out in full, since a using-declaration in a header would put those
// names into ci::geometry for each unit that includes it.
extern template void initMeshTopology(std::vector<MeshTriangle<ci::heat_conduction_3d::BoundaryTriangle>>&,
                                      std::vector<MeshEdge>&, std::vector<MeshNode>&);
extern template void initMeshTopology(std::vector<MeshTriangle<ci::heat_conduction_3d::SimulationTriangle>>&,
                                      std::vector<MeshEdge>&, std::vector<MeshNode>&);
extern template void initMeshTopology(std::vector<MeshTriangle<void*>>&, std::vector<MeshEdge>&,
                                      std::vector<MeshNode>&);
// With volumes the builder takes one more vector in front, so overload resolution tells the volume
// and surface forms apart by argument count.
extern template void initMeshTopology(std::vector<MeshVolume<ci::heat_conduction_2d::Material>>&,
                                      std::vector<MeshTriangle<ci::heat_conduction_3d::BoundaryTriangle>>&,
                                      std::vector<MeshEdge>&, std::vector<MeshNode>&);
extern template void initMeshTopology(std::vector<MeshVolume<ci::heat_conduction_3d::SimulationVolume>>&,
                                      std::vector<MeshTriangle<ci::heat_conduction_3d::SimulationTriangle>>&,
                                      std::vector<MeshEdge>&, std::vector<MeshNode>&);
// The two variants below are declared for the simulation mesh's types alone, not for the Material
// volumes.
extern template void
initMeshTopologyWithoutEdges(std::vector<MeshVolume<ci::heat_conduction_3d::SimulationVolume>>&,
                             std::vector<MeshTriangle<ci::heat_conduction_3d::SimulationTriangle>>&,
                             std::vector<MeshEdge>&, std::vector<MeshNode>&);
extern template void
initMeshTopologyWithoutEdgeLists(std::vector<MeshVolume<ci::heat_conduction_3d::SimulationVolume>>&,
                                 std::vector<MeshTriangle<ci::heat_conduction_3d::SimulationTriangle>>&,
                                 std::vector<MeshEdge>&, std::vector<MeshNode>&);
extern template void cleanupMeshTopology(std::vector<MeshTriangle<ci::heat_conduction_3d::BoundaryTriangle>>&,
                                         std::vector<MeshEdge>&, std::vector<MeshNode>&, bool);
extern template void
cleanupMeshTopology(std::vector<MeshTriangle<ci::heat_conduction_3d::SimulationTriangle>>&,
                    std::vector<MeshEdge>&, std::vector<MeshNode>&, bool);
extern template void cleanupMeshTopology(std::vector<MeshTriangle<void*>>&, std::vector<MeshEdge>&,
                                         std::vector<MeshNode>&, bool);

} // namespace ci::geometry
