#pragma once

// The automatic adiabatic step of the 2D pipeline over the lines graph,
// instantiated once in Graph2DAutoAdiabaticAlgorithmValidatorInst.cpp.

#include "Graph2DInst.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAutoAdiabaticAlgorithmValidator.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

namespace ci::geometry
{

using LinesGraph2DAutoAdiabaticAlgorithmValidator = Graph2DAutoAdiabaticAlgorithmValidator<LinesGraph2D>;

extern template class Graph2DAutoAdiabaticAlgorithmValidator<LinesGraph2D>;

} // namespace ci::geometry

BOOST_CLASS_VERSION(ci::geometry::LinesGraph2DAutoAdiabaticAlgorithmValidator, 1)
BOOST_CLASS_EXPORT_KEY2(ci::geometry::LinesGraph2DAutoAdiabaticAlgorithmValidator, "graph2D_auto_adiabatic_validator_t")
