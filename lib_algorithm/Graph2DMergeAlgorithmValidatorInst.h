#pragma once

// The merge step of the 2D pipeline over (lines graph, elements graph, lines
// graph), instantiated once in Graph2DMergeAlgorithmValidatorInst.cpp.

#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "geometry/graph2D/algorithm_validator/Graph2DMergeAlgorithmValidator.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

namespace ci::geometry
{

using LinesGraph2DMergeAlgorithmValidator = Graph2DMergeAlgorithmValidator<LinesGraph2D, ElementsGraph2D, LinesGraph2D>;

extern template class Graph2DMergeAlgorithmValidator<LinesGraph2D, ElementsGraph2D, LinesGraph2D>;

} // namespace ci::geometry

BOOST_CLASS_VERSION(ci::geometry::LinesGraph2DMergeAlgorithmValidator, 1)
BOOST_CLASS_EXPORT_KEY2(ci::geometry::LinesGraph2DMergeAlgorithmValidator, "graph2D_merge_validator_t")
