#pragma once

// The planar clean-up step of the 2D pipeline, over the lines graph on both
// sides, instantiated once in PSLGAlgorithmValidatorInst.cpp.

#include "Graph2DInst.h"
#include "geometry/graph2D/algorithm_validator/PSLGAlgorithmValidator.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

namespace ci::geometry
{

using LinesPSLGAlgorithmValidator = PSLGAlgorithmValidator<LinesGraph2D, LinesGraph2D>;

extern template class PSLGAlgorithmValidator<LinesGraph2D, LinesGraph2D>;

} // namespace ci::geometry

BOOST_CLASS_VERSION(ci::geometry::LinesPSLGAlgorithmValidator, 1)
BOOST_CLASS_EXPORT_KEY2(ci::geometry::LinesPSLGAlgorithmValidator, "pslg_validator_t")
