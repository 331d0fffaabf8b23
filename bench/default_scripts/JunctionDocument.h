#pragma once

// A project document holding the wall-floor junction of the triangulation benchmark, drawn,
// filled and bounded through the document's own graph as the editors do, and the settings of its
// section as the simulation panels write them.

#include "ProjectData.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <filesystem>
#include <string>

namespace default_scripts_bench
{

// A new document over the default scripts of `resources` (its ScriptEditor folder).
boost::shared_ptr<Veltrin::ProjectData> newDocument(const std::filesystem::path& resources);

// Draws the junction into the document's one section: its regions filled with plaster, hollow
// masonry, insulation, render, concrete, impact insulation, a membrane and screed, its air cells
// as unventilated EN ISO 6946 cavities; an internal (20 °C, Rsi 0.13) and an external (0 °C,
// Rse 0.04) environment and adiabatic cuts. False when a step of the editors fails.
bool drawWallFloorJunction(Veltrin::ProjectData& document);

// One option of a tab of the section's simulation settings ("simulation_settings", "flows",
// "transient").
void setSimulationOption(Veltrin::ProjectData& document, const std::string& tab, const std::string& key,
                         const boost::any& value);

// The Advanced layout with quadratic elements, `steps` steps, `refinementSteps` refinement steps and
// the subdivision error `maxTriangleError` (%) and the stop error `maxError` of the steps.
struct AdvancedLayout
{
    int steps = 3;
    int refinementSteps = 3;
    double maxTriangleError = 0.1;
    double maxError = 1e-4;
};
void useAdvancedLayout(Veltrin::ProjectData& document, const AdvancedLayout& layout);

// An active hourly dynamic timing from hour 0 to hour `hours`, no static offset.
void setHourlyTiming(Veltrin::ProjectData& document, int hours);

} // namespace default_scripts_bench
