#include "SectionCutInst.h"

#include "SimulationDataInst.h"

namespace ci::geometry
{

template void getSection<BoundaryGraph2D>(const BoundaryGraph2D&, const BoundaryGraph2D::vec2_t&,
                                          const BoundaryGraph2D::vec2_t&, double,
                                          std::vector<const BoundaryGraph2D::Cycle*>&,
                                          std::vector<const BoundaryGraph2D::Arch*>&, std::vector<double>&,
                                          std::vector<std::pair<double, double>>&);

} // namespace ci::geometry

namespace ci::heat_conduction_2d
{

template class MeshSectionSimulation<ci::geometry::BoundaryGraph2D>;

template bool getSectionArchInfo<ci::geometry::BoundaryGraph2D::Arch>(
    const SectionSimulation&, const ci::geometry::BoundaryGraph2D::Arch&, bool, int&,
    const ci::math::vec2<double>&, double&, double&, double&, Material&, std::wstring&, std::wstring&);

template void getSectionInfo<ci::geometry::BoundaryGraph2D::Cycle, ci::geometry::BoundaryGraph2D::Arch>(
    const SectionSimulation&, const ci::math::vec2<double>&, const ci::math::vec2<double>&,
    const std::vector<const ci::geometry::BoundaryGraph2D::Cycle*>&,
    const std::vector<const ci::geometry::BoundaryGraph2D::Arch*>&, const std::vector<double>&,
    const std::vector<std::pair<double, double>>&, int, bool, int&, int&, std::vector<double>&,
    std::vector<std::pair<double, double>>&, std::vector<double>&, std::vector<double>&,
    std::vector<Material>&, std::vector<std::wstring>&, double&);

template void solveSectionElement<ci::geometry::BoundaryGraph2D>(
    const boost::shared_ptr<SectionElement>&, const SectionSimulation&, const ci::geometry::BoundaryGraph2D&,
    bool, double&, int&, int&, std::vector<std::wstring>&, std::vector<double>&,
    std::vector<std::pair<double, double>>&, std::vector<double>&, std::vector<double>&,
    std::vector<Material>&, int&);

template void solveSectionElement<double>(const boost::shared_ptr<SectionElement>&, double,
                                          std::vector<double>&, double&);

void solveSectionElement(
    const boost::shared_ptr<SectionElement>& element,
    const boost::shared_ptr<const SimulationData<ci::geometry::BoundaryGraph2D>>& simulationData,
    const boost::shared_ptr<const SimulationAnalysisBase<double>>& analysis,
    const ci::geometry::BoundaryGraph2D& graph, bool glaser, double& totalResistance, int& firstId,
    int& lastId, std::vector<std::wstring>& names, std::vector<double>& thickness,
    std::vector<std::pair<double, double>>& interval, std::vector<double>& resistance,
    std::vector<double>& mu, std::vector<Material>& materials, int& dryingLayer)
{
    const MeshSectionSimulation2D simulation(simulationData, analysis);
    solveSectionElement(element, simulation, graph, glaser, totalResistance, firstId, lastId, names,
                        thickness, interval, resistance, mu, materials, dryingLayer);
}

} // namespace ci::heat_conduction_2d
