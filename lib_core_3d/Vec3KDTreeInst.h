#pragma once

// The point octree of the boundary copy, instantiated once in
// Vec3KDTreeInst.cpp.

#include "geometry/KDTree.h"
#include "math/Vec3KDTreeWrapper.h"

namespace ci::geometry
{

extern template class KDTree<ci::math::Vec3KDTreeWrapper<double>, ci::math::vec3<double>, 3>;

} // namespace ci::geometry
