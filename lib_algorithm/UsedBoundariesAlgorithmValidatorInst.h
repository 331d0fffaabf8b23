#pragma once

// The used-boundaries table over the boundary graph, instantiated once in
// UsedBoundariesAlgorithmValidatorInst.cpp.

#include "Graph2DBoundaryInst.h"
#include "heat_conduction_2d/algorithm_validator/UsedBoundariesAlgorithmValidator.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

namespace ci::heat_conduction_2d
{

using BoundaryUsedBoundariesAlgorithmValidator = UsedBoundariesAlgorithmValidator<ci::geometry::BoundaryGraph2D>;

extern template class UsedBoundariesAlgorithmValidator<ci::geometry::BoundaryGraph2D>;

} // namespace ci::heat_conduction_2d

BOOST_CLASS_VERSION(ci::heat_conduction_2d::BoundaryUsedBoundariesAlgorithmValidator, 1)
BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_2d::BoundaryUsedBoundariesAlgorithmValidator, "used_boundaries_validator_t")
