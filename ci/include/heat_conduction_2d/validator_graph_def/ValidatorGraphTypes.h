#pragma once

// The graph documents and step classes that a validator graph over T wires.

#include "geometry/graph2D/Graph2D.h"
#include "geometry/graph2D/Graph2DBoundary.h"
#include "geometry/graph2D/Graph2DCyclic.h"
#include "geometry/graph2D/Segment2D.h"
#include "geometry/graph2D/algorithm_validator/BoundaryIncreasedResistanceValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAutoAdiabaticAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DGroupsCyclesSyncValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DMergeAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/PSLGAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/PSLGBoundaryAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/PSLGFillAlgorithmValidator.h"
#include "heat_conduction_2d/AreaSegment.h"
#include "heat_conduction_2d/BaseVertex.h"
#include "heat_conduction_2d/BoundarySegment.h"
#include "heat_conduction_2d/Element.h"
#include "heat_conduction_2d/ElementSegment.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/algorithm_validator/UsedMaterialsAlgorithmValidator.h"
#include "math/vec2.h"

namespace ci::heat_conduction_2d
{

template <class T> struct ValidatorGraphTypes
{
    using Vec = ci::math::vec2<T>;
    using Vertex = BaseVertex<Vec>;
    using LinesGraph = ci::geometry::Graph2D<Vertex, ci::geometry::Segment2D<T, Vec>>;
    using ElementsGraph = ci::geometry::Graph2DCyclic<Vertex, ElementSegment<T, Vec>, Element>;
    using AreasGraph = ci::geometry::Graph2DCyclic<Vertex, AreaSegment<T, Vec>, Material>;
    using BoundaryGraph = ci::geometry::Graph2DBoundary<Vertex, BoundarySegment<T, Vec>, Material>;

    using Merge = ci::geometry::Graph2DMergeAlgorithmValidator<LinesGraph, ElementsGraph, LinesGraph>;
    using AutoAdiabatic = ci::geometry::Graph2DAutoAdiabaticAlgorithmValidator<LinesGraph>;
    using PSLG = ci::geometry::PSLGAlgorithmValidator<LinesGraph, LinesGraph>;
    using Fill = ci::geometry::PSLGFillAlgorithmValidator<LinesGraph, AreasGraph>;
    using GroupsCyclesSync = ci::geometry::Graph2DGroupsCyclesSyncValidator<LinesGraph, AreasGraph>;
    using PSLGBoundary = ci::geometry::PSLGBoundaryAlgorithmValidator<AreasGraph, BoundaryGraph>;
    using IncreasedResistance = ci::geometry::BoundaryIncreasedResistanceValidator<BoundaryGraph>;
    using UsedMaterials = UsedMaterialsAlgorithmValidator<AreasGraph>;
};

} // namespace ci::heat_conduction_2d
