#pragma once

// Archive form of InterpolationCurveBuilder and its keys (class version 0):
// the builder as "keys", "weighted", "pre_infinity", "post_infinity"; each key
// as "time", "value", "in_tangent_type", "out_tangent_type", "in_angle",
// "in_weight", "out_angle", "out_weight".

#include "numeric/InterpolationCurveBuilder.h"
#include "serialization/checked_load.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>

namespace ci::numeric
{

template <class T>
template <class Archive>
void InterpolationCurveBuilder<T>::key_t::serialize(Archive& ar, const unsigned int /*version*/)
{
    using boost::serialization::make_nvp;
    // clang-format off
    ar & make_nvp("time", time);
    ar & make_nvp("value", value);
    ar & make_nvp("in_tangent_type", in_tangent_type);
    ar & make_nvp("out_tangent_type", out_tangent_type);
    ar & make_nvp("in_angle", in_angle);
    ar & make_nvp("in_weight", in_weight);
    ar & make_nvp("out_angle", out_angle);
    ar & make_nvp("out_weight", out_weight);
    // clang-format on
}

template <class T>
template <class Archive>
void InterpolationCurveBuilder<T>::serialize(Archive& ar, const unsigned int /*version*/)
{
    using boost::serialization::make_nvp;
    // A damaged key count must not size the key list before the keys arrive.
    if constexpr (Archive::is_loading::value)
        ci::serialization::loadCheckedVector(ar, "keys", keys);
    else
        ar << make_nvp("keys", keys);
    // clang-format off
    ar & make_nvp("weighted", weighted);
    ar & make_nvp("pre_infinity", pre_infinity);
    ar & make_nvp("post_infinity", post_infinity);
    // clang-format on
}

} // namespace ci::numeric
