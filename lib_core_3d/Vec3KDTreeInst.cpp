/*
 * Emits the three-dimensional KDTree over double vectors from its implementation header.
 */
#include "Vec3KDTreeInst.h"

#include "geometry/KDTreeImpl.h"

namespace ci::geometry
{

template class KDTree<ci::math::Vec3KDTreeWrapper<double>, ci::math::vec3<double>, 3>;

} // namespace ci::geometry
