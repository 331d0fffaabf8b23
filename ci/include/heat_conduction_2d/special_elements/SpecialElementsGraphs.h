#pragma once

// The graph types that the elements-group passes of a 2D section work on: the section's boundary
// graph (one material per region) and an elements group's graph (its closed paths are the group's
// elements), held by shared pointer as the validator graph's nodes hold them.

#include "heat_conduction_2d/validator_graph_def/ValidatorGraphTypes.h"

#include <boost/shared_ptr.hpp>

namespace ci::heat_conduction_2d
{

template <class T> struct SpecialElementsGraphs
{
    using BoundaryGraph = typename ValidatorGraphTypes<T>::BoundaryGraph;
    using ElementsGraph = typename ValidatorGraphTypes<T>::ElementsGraph;
    using BoundaryGraphPtr = boost::shared_ptr<BoundaryGraph>;
    using ElementsGraphPtr = boost::shared_ptr<ElementsGraph>;
    using BoundaryCycle = typename BoundaryGraph::cycle_t;
    using ElementsCycle = typename ElementsGraph::cycle_t;
};

} // namespace ci::heat_conduction_2d
