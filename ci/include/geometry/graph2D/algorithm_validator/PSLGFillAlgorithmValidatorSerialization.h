#pragma once

// Archive form of PSLGFillAlgorithmValidator: "validator" only; the cycles
// post-processor, the stop request and the refill options are not stored.

#include "geometry/graph2D/algorithm_validator/PSLGFillAlgorithmValidator.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>

#include <stdexcept>

namespace ci::geometry
{

template <class GLines, class GCyclic>
template <class Archive>
void PSLGFillAlgorithmValidator<GLines, GCyclic>::serialize(Archive& ar, const unsigned int version)
{
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    if constexpr (Archive::is_loading::value)
    {
        // Read apart and taken over whole: a refused record changes nothing.
        PSLGFillAlgorithmValidator loaded;
        ar >> boost::serialization::make_nvp("validator",
                                             boost::serialization::base_object<AlgorithmValidator>(loaded));
        takeOverStoredPart(loaded);
    }
    else
    {
        ar << boost::serialization::make_nvp("validator",
                                             boost::serialization::base_object<AlgorithmValidator>(*this));
    }
}

} // namespace ci::geometry
