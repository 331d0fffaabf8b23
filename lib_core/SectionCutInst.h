#pragma once

// The section-element cut over the boundary graph a simulation runs on,
// instantiated once in SectionCutInst.cpp, and its entry for a finished
// steady step (simulation mesh and analysis).

#include "Graph2DBoundaryInst.h"
#include "heat_conduction_2d/MeshSectionSimulation.h"
#include "heat_conduction_2d/SectionElementSolver.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

namespace ci::geometry
{

extern template void getSection<BoundaryGraph2D>(const BoundaryGraph2D&, const BoundaryGraph2D::vec2_t&,
                                                 const BoundaryGraph2D::vec2_t&, double,
                                                 std::vector<const BoundaryGraph2D::Cycle*>&,
                                                 std::vector<const BoundaryGraph2D::Arch*>&,
                                                 std::vector<double>&,
                                                 std::vector<std::pair<double, double>>&);

} // namespace ci::geometry

namespace ci::heat_conduction_2d
{

using MeshSectionSimulation2D = MeshSectionSimulation<ci::geometry::BoundaryGraph2D>;

extern template class MeshSectionSimulation<ci::geometry::BoundaryGraph2D>;

extern template bool getSectionArchInfo<ci::geometry::BoundaryGraph2D::Arch>(
    const SectionSimulation&, const ci::geometry::BoundaryGraph2D::Arch&, bool, int&,
    const ci::math::vec2<double>&, double&, double&, double&, Material&, std::wstring&, std::wstring&);

extern template void
getSectionInfo<ci::geometry::BoundaryGraph2D::Cycle, ci::geometry::BoundaryGraph2D::Arch>(
    const SectionSimulation&, const ci::math::vec2<double>&, const ci::math::vec2<double>&,
    const std::vector<const ci::geometry::BoundaryGraph2D::Cycle*>&,
    const std::vector<const ci::geometry::BoundaryGraph2D::Arch*>&, const std::vector<double>&,
    const std::vector<std::pair<double, double>>&, int, bool, int&, int&, std::vector<double>&,
    std::vector<std::pair<double, double>>&, std::vector<double>&, std::vector<double>&,
    std::vector<Material>&, std::vector<std::wstring>&, double&);

extern template void solveSectionElement<ci::geometry::BoundaryGraph2D>(
    const boost::shared_ptr<SectionElement>&, const SectionSimulation&, const ci::geometry::BoundaryGraph2D&,
    bool, double&, int&, int&, std::vector<std::wstring>&, std::vector<double>&,
    std::vector<std::pair<double, double>>&, std::vector<double>&, std::vector<double>&,
    std::vector<Material>&, int&);

extern template void solveSectionElement<double>(const boost::shared_ptr<SectionElement>&, double,
                                                 std::vector<double>&, double&);

// The cut of one section element through the boundary graph of a finished
// steady step: surface resistances from the step's mesh segments at the
// analysis' temperatures, else from the boundaries' Glaser surface
// resistances. `glaser` selects the Glaser surface resistances. Throws
// std::invalid_argument when the mesh, its boundary solver or the analysis is
// missing. Each call indexes the mesh's segments once: to cut many elements
// through one step, make one MeshSectionSimulation2D and cut through it.
void solveSectionElement(
    const boost::shared_ptr<SectionElement>& element,
    const boost::shared_ptr<const SimulationData<ci::geometry::BoundaryGraph2D>>& simulationData,
    const boost::shared_ptr<const SimulationAnalysisBase<double>>& analysis,
    const ci::geometry::BoundaryGraph2D& graph, bool glaser, double& totalResistance, int& firstId,
    int& lastId, std::vector<std::wstring>& names, std::vector<double>& thickness,
    std::vector<std::pair<double, double>>& interval, std::vector<double>& resistance,
    std::vector<double>& mu, std::vector<Material>& materials, int& dryingLayer);

} // namespace ci::heat_conduction_2d
