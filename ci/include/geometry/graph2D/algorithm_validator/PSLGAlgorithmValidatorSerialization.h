#pragma once

// Archive form of PSLGAlgorithmValidator: "validator", "threshold",
// "angularThreshold". The preserve-arches flag is not stored. A stored
// threshold that is not a finite non-negative number takes the default.

#include "geometry/graph2D/algorithm_validator/PSLGAlgorithmValidator.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>

#include <cmath>
#include <stdexcept>

namespace ci::geometry
{

template <class GIn, class GOut>
template <class Archive>
void PSLGAlgorithmValidator<GIn, GOut>::serialize(Archive& ar, const unsigned int version)
{
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    ar& boost::serialization::make_nvp("validator", boost::serialization::base_object<AlgorithmValidator>(*this));
    ar& boost::serialization::make_nvp("threshold", threshold);
    ar& boost::serialization::make_nvp("angularThreshold", angularThreshold);
    if (Archive::is_loading::value)
    {
        if (!std::isfinite(threshold) || threshold < 0)
            threshold = kDefaultThreshold;
        if (!std::isfinite(angularThreshold) || angularThreshold < 0)
            angularThreshold = kDefaultAngularThreshold;
    }
}

} // namespace ci::geometry
