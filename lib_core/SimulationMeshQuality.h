#pragma once

// How a run tells what its meshes missed of the quality asked for: one calculation-log line and the
// "mesh_quality" entry of the run's "Output" map, both naming the section, what was not met and the
// smallest angle reached. A mesh that met everything gives neither.

#include "heat_conduction_2d/simulation_data_2/MeshQuality.h"
#include "parameter/ParameterMap.h"

#include <string>

namespace ci::heat_conduction_2d
{

// The text of the log line (without its line feed), in English: "Section 0: the simulation mesh
// does not meet the quality asked for: ...". Empty for a clean record.
std::string meshQualityText(int section, const MeshQuality& quality);

// The "mesh_quality" map: "section" (int), "angle_relaxed", "area_exceeded" and
// "refinement_stopped" (bool), "angle_asked" and "angle_reached" (double, degrees; with a relaxed
// angle only), "largest_area_ratio" (double; with an exceeded area only) and "message" (the log
// line's text).
ParameterMap meshQualityOutput(int section, const MeshQuality& quality);

// Writes the log line and puts "mesh_quality" into `output` when the record is not clean.
void reportMeshQuality(int section, const MeshQuality& quality, ParameterMap& output);

} // namespace ci::heat_conduction_2d
