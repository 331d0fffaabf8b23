#pragma once

// Archive form of PSLGFillAlgorithmValidator: "validator" only; the cycles
// post-processor, the stop request and the refill options are not stored.

#include "algorithm_validator/AlgorithmValidatorStoredPart.h"
#include "geometry/graph2D/algorithm_validator/PSLGFillAlgorithmValidator.h"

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
    serializeStoredPartOnly(*this, ar);
}

} // namespace ci::geometry
