#include "heat_conduction_2d/special_elements/PostApplySpecialElementsImpl.h"
#include "SimulationAnalisysInst.h"

namespace ci::heat_conduction_2d
{

template bool
postApplySpecialElements<ValidatorGraph<double>, SimulationData<PostApplyGraphs2D::BoundaryGraph>,
                         SimulationAnalysis<PostApplyGraphs2D::BoundaryGraph>>(
    const boost::shared_ptr<SimulationData<PostApplyGraphs2D::BoundaryGraph>>&,
    const boost::shared_ptr<SimulationAnalysis<PostApplyGraphs2D::BoundaryGraph>>&,
    const PostApplyGraphs2D::BoundaryGraphPtr&, const PostApplyGraphs2D::ElementsGraphPtr&, int,
    const std::string&, int, int, const boost::shared_ptr<BoundarySolver>&,
    const boost::shared_ptr<ci::image::ImageLibrary>&, int, Material::FlowDirection, ParameterMap&,
    DescriptorList&, std::vector<boost::shared_ptr<SectionElementResultsInput>>&);

} // namespace ci::heat_conduction_2d
