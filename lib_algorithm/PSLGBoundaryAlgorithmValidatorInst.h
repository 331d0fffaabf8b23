#pragma once

// Boundary detection from the areas graph to the boundary graph,
// instantiated once in PSLGBoundaryAlgorithmValidatorInst.cpp.

#include "Graph2DBoundaryInst.h"
#include "geometry/graph2D/algorithm_validator/PSLGBoundaryAlgorithmValidator.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

namespace ci::geometry
{

using BoundaryPSLGAlgorithmValidator = PSLGBoundaryAlgorithmValidator<AreasGraph2D, BoundaryGraph2D>;

extern template class PSLGBoundaryAlgorithmValidator<AreasGraph2D, BoundaryGraph2D>;

} // namespace ci::geometry

BOOST_CLASS_VERSION(ci::geometry::BoundaryPSLGAlgorithmValidator, 1)
BOOST_CLASS_EXPORT_KEY2(ci::geometry::BoundaryPSLGAlgorithmValidator, "pslg_boundary_validator_t")
