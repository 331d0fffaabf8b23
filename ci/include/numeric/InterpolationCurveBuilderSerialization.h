#pragma once

// Archive form of InterpolationCurveBuilder and its keys (class version 0):
// the builder as "keys", "weighted", "pre_infinity", "post_infinity"; each key
// as "time", "value", "in_tangent_type", "out_tangent_type", "in_angle",
// "in_weight", "out_angle", "out_weight". A stored key that is not finite or
// out of time order is refused with "Unsupported file format": the program
// always writes its keys sorted, and a curve sampled from unsorted keys gives
// wrong values.

#include "numeric/InterpolationCurveBuilder.h"
#include "serialization/checked_load.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>

#include <cmath>
#include <utility>
#include <vector>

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

namespace curve_archive
{
// Keys as the program writes them: every number finite, times in
// non-decreasing order.
template <class Key> bool keysAreSound(const std::vector<Key>& keys)
{
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        const Key& key = keys[i];
        for (double number : {static_cast<double>(key.time), static_cast<double>(key.value),
                              static_cast<double>(key.in_angle), static_cast<double>(key.in_weight),
                              static_cast<double>(key.out_angle), static_cast<double>(key.out_weight)})
        {
            if (!std::isfinite(number))
                return false;
        }
        if (i > 0 && key.time < keys[i - 1].time)
            return false;
    }
    return true;
}
} // namespace curve_archive

template <class T>
template <class Archive>
void InterpolationCurveBuilder<T>::serialize(Archive& ar, const unsigned int /*version*/)
{
    using boost::serialization::make_nvp;
    if constexpr (Archive::is_loading::value)
    {
        // Read into a copy: a refused record leaves the builder as it was.
        // A damaged key count must not size the key list before the keys arrive.
        InterpolationCurveBuilder loaded;
        ci::serialization::loadCheckedVector(ar, "keys", loaded.keys);
        ar >> make_nvp("weighted", loaded.weighted);
        ar >> make_nvp("pre_infinity", loaded.pre_infinity);
        ar >> make_nvp("post_infinity", loaded.post_infinity);
        if (!curve_archive::keysAreSound(loaded.keys))
            ci::serialization::throwUnsupportedFileFormat();
        *this = std::move(loaded);
    }
    else
    {
        ar << make_nvp("keys", keys);
        ar << make_nvp("weighted", weighted);
        ar << make_nvp("pre_infinity", pre_infinity);
        ar << make_nvp("post_infinity", post_infinity);
    }
}

} // namespace ci::numeric
