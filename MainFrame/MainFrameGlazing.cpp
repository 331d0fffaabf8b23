// View > "ISO 15099 glazing system": the calculator window, made on first use
// from the current areas set's stored glazing system and shown again after.

#include "MainFrame.h"

#include "AreasPanel.h"
#include "AuiArt.h"
#include "ProjectData.h"
#include "Settings.h"
#include "ValidatorGraphInst.h"
#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/ISO15099GlazingSystem.h"
#include "parameter/Parameters.h"
#include "wxTorviISO15099GlazingSystem/TorviISO15099GlazingSystemFrame.h"

#include <boost/pointer_cast.hpp>

namespace Veltrin
{

namespace main_frame_glazing_detail
{

using GlazingSystemPtr = boost::shared_ptr<ci::heat_conduction_2d::ISO15099GlazingSystem>;

// The system stored with the areas set; empty when there is none or the
// entry holds another type.
GlazingSystemPtr storedGlazingSystem(const ProjectData& project, int section, int areas)
{
    GlazingSystemPtr system;
    const auto& graph = project.getValidatorGraph();
    if (!graph)
        return system;
    const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        graph->getAreasValidator(section, areas));
    if (node && node->getGraph())
        ci::get_param("iso_15099_glazing_system", node->getGraph()->getParameterMap(), system);
    return system;
}

std::wstring glazingDatabasePath(const Settings& settings)
{
    std::wstring path;
    if (const ci::ParameterMap* gui = ci::pparam("gui", settings.m_parameters))
        ci::get_param("iso_15099_glazing_database", *gui, path);
    return path;
}

} // namespace main_frame_glazing_detail

void MainFrame::OnViewViewISO15099GlazingSystem(wxCommandEvent& event)
{
    using namespace main_frame_glazing_detail;
    if (!m_glazingSystemFrame)
    {
        const GlazingSystemPtr system =
            m_project ? storedGlazingSystem(*m_project, getCurrentConstructionLines(), getCurrentAreas())
                      : GlazingSystemPtr();
        AreasPanel* areas = m_areasPanel;
        m_glazingSystemFrame = new TorviKastelworksWidgets::TorviISO15099GlazingSystemFrame(
            this, system, m_unitsManager, AuiArt::getGraphicLayout(),
            m_settings ? glazingDatabasePath(*m_settings) : std::wstring(),
            [areas](const ci::heat_conduction_2d::Material& material) { areas->setFillMaterial(material); });
    }
    if (!m_glazingSystemFrame->IsShown())
        m_glazingSystemFrame->Show();
    event.Skip();
}

} // namespace Veltrin
