#pragma once

// Whether a closed triangulated surface meets itself: two of its triangles
// have a point in common beyond the corners and sides they share (crossing,
// touching, folded onto each other or listed twice), or a triangle has no
// area. TetGen cannot mesh such a surface.

#include "math/vec3.h"

#include <array>
#include <vector>

namespace ci::heat_conduction_3d
{

// `triangles` hold indices into `positions`. Exact predicates.
bool surfaceSelfIntersects(const std::vector<ci::math::vec3<double>>& positions,
                           const std::vector<std::array<int, 3>>& triangles);

} // namespace ci::heat_conduction_3d
