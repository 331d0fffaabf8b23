/*
 * Defines the group evaluation as a body that returns true at once and leaves its arguments
 * untouched.
 */
#pragma once

// Definition of postApplySpecialElements, included only by its lib_core
// instantiation unit.

#include "heat_conduction_2d/special_elements/PostApplySpecialElements.h"

namespace ci::heat_conduction_2d
{

// ValidatorGraphT appears only inside nested types of ElementsGroupGraphs, from which C++ cannot
// deduce it, so callers must name it explicitly. The parameters are unnamed because the body reads
// none of them.
template <class ValidatorGraphT, class SimulationDataT, class AnalysisT>
bool postApplySpecialElements(const boost::shared_ptr<SimulationDataT>&, const boost::shared_ptr<AnalysisT>&,
                              const typename ElementsGroupGraphs<ValidatorGraphT>::BoundaryGraphPtr&,
                              const typename ElementsGroupGraphs<ValidatorGraphT>::ElementsGraphPtr&, int,
                              const std::string&, int, int, const boost::shared_ptr<BoundarySolver>&,
                              const boost::shared_ptr<ci::image::ImageLibrary>&, int, Material::FlowDirection,
                              ParameterMap&, DescriptorList&,
                              std::vector<boost::shared_ptr<SectionElementResultsInput>>&)
{
    return true;
}

} // namespace ci::heat_conduction_2d
