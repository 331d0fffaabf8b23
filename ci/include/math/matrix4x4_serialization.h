#pragma once

// Archive form of ci::math::matrix4x4: its sixteen values in storage order as
// the members "11", "12", ..., "44" (index k named by the digits k / 4 + 1 and
// k % 4 + 1).

#include "math/matrix4x4.h"

#include <boost/serialization/nvp.hpp>

namespace boost::serialization
{

template <class Archive, class T>
void serialize(Archive& ar, ci::math::matrix4x4<T>& matrix, const unsigned int /*version*/)
{
    static constexpr const char* names[16] = {"11", "12", "13", "14", "21", "22", "23", "24",
                                              "31", "32", "33", "34", "41", "42", "43", "44"};
    for (int k = 0; k < 16; ++k)
        ar & boost::serialization::make_nvp(names[k], matrix.m[k]);
}

} // namespace boost::serialization
