#pragma once

// The rules of the boundary panel that need no window: which row an
// eyedropper result selects, how a stored colour compares with a picked one,
// the increased-resistance settings as the controls show and send them, and
// how library entries and the current boundary are exchanged.

#include "math/vec3.h"
#include "math/vec4.h"
#include "parameter/ParameterMap.h"

#include <array>
#include <optional>
#include <string>

namespace TorviKastelworksWidgets::boundary_panel
{

// The list row of a boundary id, when the list has it.
std::optional<int> listRow(int id, int rowCount);

// A stored colour component (0 to 1) as a swatch shows it (0 to 255,
// truncated, clamped).
unsigned char swatchComponent(float component);

// True when the picked red, green and blue are exactly the stored ones.
bool sameColour(const ci::math::vec4<float>& stored, const ci::math::vec3<float>& picked);

// The increased-resistance settings in the order of their controls: the four
// check boxes, then the tolerance and the six boundary choices (-1: none).
struct IncreasedResistance
{
    std::array<bool, 4> checks{false, true, true, true};
    std::array<int, 7> choices{2, -1, -1, -1, -1, -1, -1};
};
// The map's settings, with the defaults where a key is missing.
IncreasedResistance increasedResistanceShown(const ci::ParameterMap& map);
// The map with all eleven keys.
ci::ParameterMap increasedResistanceMap(const IncreasedResistance& settings);

// The current boundary's id, when one is current: a map without "id", or
// with a negative one, has none.
std::optional<int> currentBoundaryId(const ci::ParameterMap& boundary);

// Puts a library entry onto the current boundary, which keeps its id; an
// entry in the flat layout of older versions is upgraded to the variant
// layout. False, with nothing changed, when no boundary is current.
bool sendOntoBoundary(const ci::ParameterMap& entry, ci::ParameterMap& boundary);

// The library entry for the current boundary: a copy without the variants'
// "base_boundary_id" where it names no other boundary. False, with `entry`
// unchanged, when a variant takes its settings from another boundary.
bool takeFromBoundary(const ci::ParameterMap& boundary, ci::ParameterMap& entry);

} // namespace TorviKastelworksWidgets::boundary_panel
