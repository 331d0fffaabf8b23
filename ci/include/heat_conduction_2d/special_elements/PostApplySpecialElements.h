#pragma once

// The evaluation of one elements group after a steady run: every section
// element of the group is cut through the simulated boundary graph, its
// values, analyses and descriptors are published under one output entry of
// the group ("elements_N") with one group descriptor, and the result records
// that the driver's post-simulation analysis completes are handed back.
//
// The definition lives in PostApplySpecialElementsImpl.h; lib_core
// instantiates it for the 2D validator graph (PostApplySpecialElementsInst.cpp).

#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/special_elements/SpecialElementsGraphs.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ci::image
{
class ImageLibrary;
}

namespace ci::heat_conduction_2d
{

class BoundarySolver;
class SectionElementResultsInput;
template <class T> class ValidatorGraph;
template <class G> class SimulationData;
template <class G> class SimulationAnalysis;

// The graph types a validator graph hands its elements groups.
template <class ValidatorGraphT> struct ElementsGroupGraphs;

template <class T> struct ElementsGroupGraphs<ValidatorGraph<T>> : SpecialElementsGraphs<T>
{
    using Scalar = T;
};

// Evaluates group `groupIndex` (from 0) in its `configuration`: 1 to 3 for the
// section-element and insulation-panel kinds, 2 adding the Glaser analyses
// when `variant` is "mold"; anything else writes nothing. `groupCount` only
// decides whether the group's name carries its number. Records that need the
// post-simulation analysis are appended to `results`. Always true: failures
// of the cut, the analyses or the automatic box dimensions leave as
// exceptions. An insulation panel's "section_elements" list in the elements
// graph is created when missing and, with "auto_generate", rebuilt.
template <class ValidatorGraphT, class SimulationDataT, class AnalysisT>
bool postApplySpecialElements(
    const boost::shared_ptr<SimulationDataT>& simulationData, const boost::shared_ptr<AnalysisT>& analysis,
    const typename ElementsGroupGraphs<ValidatorGraphT>::BoundaryGraphPtr& boundaryGraph,
    const typename ElementsGroupGraphs<ValidatorGraphT>::ElementsGraphPtr& elementsGraph, int configuration,
    const std::string& variant, int groupIndex, int groupCount,
    const boost::shared_ptr<BoundarySolver>& boundarySolver,
    const boost::shared_ptr<ci::image::ImageLibrary>& imageLibrary, int flowDirectionHint,
    Material::FlowDirection flowDirection, ParameterMap& outputs, DescriptorList& outputDescriptors,
    std::vector<boost::shared_ptr<SectionElementResultsInput>>& results);

using PostApplyGraphs2D = ElementsGroupGraphs<ValidatorGraph<double>>;

extern template bool
postApplySpecialElements<ValidatorGraph<double>, SimulationData<PostApplyGraphs2D::BoundaryGraph>,
                         SimulationAnalysis<PostApplyGraphs2D::BoundaryGraph>>(
    const boost::shared_ptr<SimulationData<PostApplyGraphs2D::BoundaryGraph>>&,
    const boost::shared_ptr<SimulationAnalysis<PostApplyGraphs2D::BoundaryGraph>>&,
    const PostApplyGraphs2D::BoundaryGraphPtr&, const PostApplyGraphs2D::ElementsGraphPtr&, int,
    const std::string&, int, int, const boost::shared_ptr<BoundarySolver>&,
    const boost::shared_ptr<ci::image::ImageLibrary>&, int, Material::FlowDirection, ParameterMap&,
    DescriptorList&, std::vector<boost::shared_ptr<SectionElementResultsInput>>&);

} // namespace ci::heat_conduction_2d
