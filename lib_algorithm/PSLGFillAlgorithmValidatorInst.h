#pragma once

// The region fill step of the 2D pipeline, over the lines graph and the areas
// graph, and the free region fill over the areas and the elements graph,
// instantiated once in PSLGFillAlgorithmValidatorInst.cpp.

#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "geometry/graph2D/algorithm/AreaFloodFill.h"
#include "geometry/graph2D/algorithm_validator/PSLGFillAlgorithmValidator.h"

#include <boost/function.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

namespace ci::geometry
{

using AreasPSLGFillAlgorithmValidator = PSLGFillAlgorithmValidator<LinesGraph2D, AreasGraph2D>;

extern template class PSLGFillAlgorithmValidator<LinesGraph2D, AreasGraph2D>;

extern template AreasGraph2D::cycle_t* floodFill(const LinesGraph2D&, AreasGraph2D&, const AreasGraph2D::vec2_t&,
                                                 const AreasGraph2D::base_cycle_t&,
                                                 const boost::function1<void, AreasGraph2D::cycle_set_t&>&);
extern template ElementsGraph2D::cycle_t* floodFill(const LinesGraph2D&, ElementsGraph2D&,
                                                    const ElementsGraph2D::vec2_t&,
                                                    const ElementsGraph2D::base_cycle_t&,
                                                    const boost::function1<void, ElementsGraph2D::cycle_set_t&>&);

} // namespace ci::geometry

BOOST_CLASS_VERSION(ci::geometry::AreasPSLGFillAlgorithmValidator, 1)
BOOST_CLASS_EXPORT_KEY2(ci::geometry::AreasPSLGFillAlgorithmValidator, "pslg_fill_validator_t")
