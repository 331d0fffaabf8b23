#pragma once

// The increased surface resistance step over the boundary graph, and the
// strip and step algorithms it uses, instantiated once in
// BoundaryIncreasedResistanceValidatorInst.cpp.

#include "Graph2DBoundaryInst.h"
#include "geometry/graph2D/algorithm/PathClosureSerialization.h"
#include "geometry/graph2D/algorithm_validator/BoundaryIncreasedResistanceValidator.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

namespace ci::geometry
{

using BoundaryIncreasedResistanceStep = BoundaryIncreasedResistanceValidator<BoundaryGraph2D>;

extern template class BoundaryIncreasedResistanceValidator<BoundaryGraph2D>;

} // namespace ci::geometry

BOOST_CLASS_VERSION(ci::geometry::BoundaryIncreasedResistanceStep, 1)
BOOST_CLASS_EXPORT_KEY2(ci::geometry::BoundaryIncreasedResistanceStep, "boundary_increased_resistance_validator_t")
