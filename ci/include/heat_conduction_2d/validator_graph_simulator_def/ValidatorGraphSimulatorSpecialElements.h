#pragma once

// The elements groups' part of a run after the steps: each group evaluates the result. (The part
// before meshing is in ValidatorGraphSimulatorPreApply.h.)

#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"

#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "parameter/Parameters.h"

#include <boost/pointer_cast.hpp>

#include <string>

namespace ci::heat_conduction_2d
{

template <class T>
bool ValidatorGraphSimulator<T>::performPostSimulationAnalysisConfiguration(
    const SpecialElementsAnalysisInputBase<T>&, const StepsOutput&, const Options& options, ParameterMap&,
    DescriptorList&)
{
    // No group takes part yet (the pre-application let only mode 0 through): a steady run leaves no
    // section-element results; dynamic steps keep those of their steady run.
    if (!options.dynamic)
        sectionResults.clear();
    return true;
}

} // namespace ci::heat_conduction_2d
