#pragma once

// The simulation a section element is cut through after a steady run: the
// simulation mesh, whose boundary solver gives the boundary conditions and
// whose segments carry the surface resistances, and the analysis of the same
// step, which gives the surface temperature of a resistance that depends on
// it.
//
// The segments are indexed by arch when the object is made, so make it once
// the mesh is final; afterwards it only reads the mesh and the analysis, which
// must not change while it is in use.

#include "heat_conduction_2d/SectionElementSolver.h"
#include "heat_conduction_2d/simulation_analysis_base_def/SimulationAnalysisBase.h"
#include "heat_conduction_2d/simulation_data_2/SimulationData.h"
#include "math/vec3.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace ci::heat_conduction_2d
{

template <class G> class MeshSectionSimulation final : public SectionSimulation
{
public:
    using mesh_t = SimulationData<G>;
    using analysis_t = SimulationAnalysisBase<double>;

    // Throws std::invalid_argument when the mesh, its boundary solver or the
    // analysis is missing: the cut cannot be made without them.
    MeshSectionSimulation(boost::shared_ptr<const mesh_t> mesh, boost::shared_ptr<const analysis_t> analysis);

    const BoundarySolver& boundarySolver() const override { return *m_mesh->getBoundarySolver(); }

    bool segmentSurfaceResistance(int archId, int boundaryId, const ci::math::vec2<double>& point,
                                  bool glaser, double& resistance) const override;

private:
    boost::shared_ptr<const mesh_t> m_mesh;
    boost::shared_ptr<const analysis_t> m_analysis;
    // Arch id -> the first segment made from that arch alone.
    std::unordered_map<unsigned, std::size_t> m_segmentOfArch;
};

template <class G>
MeshSectionSimulation<G>::MeshSectionSimulation(boost::shared_ptr<const mesh_t> mesh,
                                                boost::shared_ptr<const analysis_t> analysis)
    : m_mesh(std::move(mesh)), m_analysis(std::move(analysis))
{
    if (!m_mesh || !m_mesh->getBoundarySolver())
        throw std::invalid_argument("Section cut: the simulation mesh or its boundary solver is missing");
    if (!m_analysis)
        throw std::invalid_argument("Section cut: the analysis of the simulation step is missing");
    const auto& segments = m_mesh->getSegments();
    for (std::size_t s = 0; s < segments.size(); ++s)
        if (segments[s].arch_ids.size() == 1)
            m_segmentOfArch.emplace(segments[s].arch_ids.front(), s); // the first segment keeps the arch
}

template <class G>
bool MeshSectionSimulation<G>::segmentSurfaceResistance(int archId, int boundaryId,
                                                        const ci::math::vec2<double>& point, bool glaser,
                                                        double& resistance) const
{
    if (archId < 0)
        return false;
    const auto found = m_segmentOfArch.find(static_cast<unsigned>(archId));
    if (found == m_segmentOfArch.end())
        return false;
    const SimulationDataSegment& segment = m_mesh->getSegments()[found->second];
    const double temperature = m_analysis->getTemperatureForSurfaceResistance(
        m_mesh->getBoundarySolver(), boundaryId, ci::math::vec3<double>(point.x, point.y, 0.0));
    resistance = glaser ? m_mesh->getGlaserBoundaryResistance(segment, temperature, point)
                        : m_mesh->getBoundaryResistance(segment, temperature, point);
    return true;
}

} // namespace ci::heat_conduction_2d
