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
    using boost::serialization::make_nvp;
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    if constexpr (Archive::is_loading::value)
    {
        // Read apart and taken over whole: a refused record changes nothing.
        PSLGAlgorithmValidator loaded;
        ar >> make_nvp("validator", boost::serialization::base_object<AlgorithmValidator>(loaded));
        ar >> make_nvp("threshold", loaded.threshold);
        ar >> make_nvp("angularThreshold", loaded.angularThreshold);
        takeOverStoredPart(loaded);
        threshold =
            std::isfinite(loaded.threshold) && loaded.threshold >= 0 ? loaded.threshold : kDefaultThreshold;
        angularThreshold = std::isfinite(loaded.angularThreshold) && loaded.angularThreshold >= 0
                               ? loaded.angularThreshold
                               : kDefaultAngularThreshold;
    }
    else
    {
        ar << make_nvp("validator", boost::serialization::base_object<AlgorithmValidator>(*this));
        ar << make_nvp("threshold", threshold);
        ar << make_nvp("angularThreshold", angularThreshold);
    }
}

} // namespace ci::geometry
