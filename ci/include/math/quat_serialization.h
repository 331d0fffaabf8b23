#pragma once

// Archive form of ci::math::quat: its components as named members in the order
// x, y, z, w, class version 0.

#include "math/quat.h"

#include <boost/serialization/nvp.hpp>

namespace boost::serialization
{

template <class Archive, class T>
void serialize(Archive& ar, ci::math::quat<T>& q, const unsigned int /*version*/)
{
    ar& boost::serialization::make_nvp("x", q.x) & boost::serialization::make_nvp("y", q.y) &
        boost::serialization::make_nvp("z", q.z) & boost::serialization::make_nvp("w", q.w);
}

} // namespace boost::serialization
