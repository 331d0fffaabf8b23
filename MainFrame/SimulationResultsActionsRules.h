#pragma once

// The rules behind the commands of the Simulation tab's results that need no
// window: the equivalent conductivity of a section (its formula and its
// refresh from the results of a run), the width of a bridged result, and
// which sampling and box-dimension lock states the tab's buttons show.

#include "parameter/ParameterMap.h"

#include <limits>
#include <string>

namespace Veltrin
{

// Below it a transmittance, an area, a resistance or a width counts as zero.
constexpr double resultsEpsilon = std::numeric_limits<double>::epsilon();

// The equivalent conductivity of a homogeneous layer with the transmittance
// of the section, in place: RT = 1/U, Rt = RT - Rsi - Rse, lambda = s/Rt.
// In 3D, U = l3d / a is computed and stored first. Inputs that are missing or
// not doubles read as U 0, Rsi 0.13, Rse 0.04 (EN ISO 6946 horizontal flow)
// and s 0; U, Rt and a at or below the epsilon give 0 for what they divide.
// Only "RT", "Rt" and "lambda" (and "u" in 3D) are written.
void computeLambdaEq(ci::ParameterMap& values, bool threeD);

// Takes the node's stored "lambda_eq" (when there is one) into `lambdaEq`
// and, unless `keepValues` or the map's "auto_update" is false, refreshes
// "u" from "simulation_1" and "Rsi" and "Rse" from the warmest and the
// coldest boundary of its "advanced_results" / "boundary" / "boundaries"
// (the first of equal ones; temperatures and resistances equal to the
// largest double mean none). The "simulation_1" map of `outputs`, or null
// (and `lambdaEq` untouched) when the outputs hold none.
const ci::ParameterMap* refreshLambdaEq(const ci::ParameterMap& outputs, bool keepValues,
                                        ci::ParameterMap& lambdaEq);

// The hidden descriptor under which the simulator node describes its
// "lambda_eq" map, over the dialog's descriptor list.
ci::ParameterMap lambdaEqNodeDescriptor(const ci::DescriptorList& lambdaEqDescriptors);
// Appends the descriptor unless one with its "bind" is there; true when appended.
bool addDescriptorOnce(ci::DescriptorList& descriptors, const ci::ParameterMap& descriptor);

// The one field of the width dialog.
ci::ParameterMap bridgeWidthDescriptor();

// The key of the first nested map of `parameters` whose "__descriptor_name__"
// is `descriptorName`; empty when none is.
std::string outputKeyOf(const ci::ParameterMap& parameters, const std::string& descriptorName);

// The settings key of a bridge's default width: "<bridge_areas_id>_default_width",
// or "default_width" for a result that names no bridge.
std::string bridgeDefaultWidthKey(const ci::ParameterMap& result);

// A width typed for a bridged result: stores it and u = l2d_bridged / width
// (or l2d / width for a result without "l2d_bridged") in the shown result
// and in the node's output map, and in the "flows" settings the width of the
// bridge with "auto_width" off, so that later runs use it. Nothing is stored
// for a width below the epsilon; false then.
bool applyBridgeWidth(double width, ci::ParameterMap& shownResult, ci::ParameterMap& output,
                      ci::ParameterMap& simulationSettings);

// The sampling operation the results editor starts in a view: 1 temperature
// (temperature and isotherm views), 2 flow, 3 surface resistance (result
// boundary), 4 the material otherwise.
int samplingOperation(int viewMode);
// Sampling has values to show in the temperature, isotherm and flow views.
bool samplingEnabled(int viewMode);

// The lock is shown pressed while the group can be locked and its box
// dimensions are not generated.
bool boxLockHighlighted(bool canToggle, bool generated);
bool boxLockEnabled(bool tasksRunning, bool canToggle);

} // namespace Veltrin
