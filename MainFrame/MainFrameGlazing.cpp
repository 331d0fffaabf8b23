// View > "ISO 15099 glazing system": the calculator window, made on first use
// from the current areas set's stored glazing system and shown again after.
// Its system goes back to the set it was made for before the unsaved-changes
// question and before every save; the window goes with the project.

#include "MainFrame.h"

#include "AreasPanel.h"
#include "AuiArt.h"
#include "GlazingWriteBackRules.h"
#include "ProjectData.h"
#include "Settings.h"
#include "ValidatorGraphInst.h"
#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/ISO15099GlazingSystem.h"
#include "parameter/Parameters.h"
#include "wxTorviISO15099GlazingSystem/TorviISO15099GlazingSystemFrame.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

namespace Veltrin
{

namespace main_frame_glazing_detail
{

using GlazingSystemPtr = boost::shared_ptr<ci::heat_conduction_2d::ISO15099GlazingSystem>;
using ValidatorGraph2D = ProjectData::ValidatorGraph2D;

constexpr const char* kGlazingSystemKey = "iso_15099_glazing_system";
constexpr const char* kGlazingDatabaseKey = "iso_15099_glazing_database";

// The parameter map of the areas set's graph; null when the set has none.
ci::ParameterMap* areasParameters(const ValidatorGraph2D& graph, int section, int areas)
{
    const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        graph.getAreasValidator(section, areas));
    return node && node->getGraph() ? &node->getGraph()->getParameterMap() : nullptr;
}

// The system stored with the areas set; empty when there is none or the
// entry holds another type.
GlazingSystemPtr storedGlazingSystem(const ValidatorGraph2D& graph, int section, int areas)
{
    GlazingSystemPtr system;
    if (const ci::ParameterMap* parameters = areasParameters(graph, section, areas))
        ci::get_param(kGlazingSystemKey, *parameters, system);
    return system;
}

AreasSetsView areasSetsOf(const ValidatorGraph2D& graph)
{
    return AreasSetsView{[&graph] { return graph.getNumConstructionLinesValidators(); },
                         [&graph](int section) { return graph.getNumAreasValidators(section); },
                         [&graph](int section, int areas)
                         { return graph.getAreasValidator(section, areas); }};
}

// A copy of `edited` stored with the set the window was made for, when that
// set still exists and the copy changes what it holds; the project is then
// modified. The window goes on editing its own system.
void writeBackGlazingSystem(ProjectData& project, const GlazingOrigin& origin,
                            const ci::heat_conduction_2d::ISO15099GlazingSystem& edited)
{
    const boost::shared_ptr<ValidatorGraph2D>& graph = project.getValidatorGraph();
    if (!graph)
        return;
    const std::optional<AreasSetIndex> target = glazingWriteBackTarget(origin, areasSetsOf(*graph));
    if (!target)
        return;
    ci::ParameterMap* parameters = areasParameters(*graph, target->section, target->areas);
    if (!parameters)
        return;
    GlazingSystemPtr stored;
    ci::get_param(kGlazingSystemKey, *parameters, stored);
    if (!glazingSystemChanges(stored.get(), edited))
        return;
    ci::set_param(kGlazingSystemKey, *parameters,
                  boost::make_shared<ci::heat_conduction_2d::ISO15099GlazingSystem>(edited));
    project.makeDirty();
}

std::wstring glazingDatabasePath(const Settings& settings)
{
    std::wstring path;
    if (const ci::ParameterMap* gui = ci::pparam("gui", settings.m_parameters))
        ci::get_param(kGlazingDatabaseKey, *gui, path);
    return path;
}

void storeGlazingDatabasePath(Settings& settings, const std::wstring& path)
{
    ci::ParameterMap parameters = settings.m_parameters;
    ci::ParameterMap gui;
    ci::get_param("gui", parameters, gui);
    ci::set_param(kGlazingDatabaseKey, gui, path);
    ci::set_param("gui", parameters, gui);
    settings.m_parameters = parameters;
}

} // namespace main_frame_glazing_detail

void MainFrame::OnViewViewISO15099GlazingSystem(wxCommandEvent& event)
{
    using namespace main_frame_glazing_detail;
    if (!m_glazingSystemFrame)
    {
        const int section = getCurrentConstructionLines();
        const int areas = getCurrentAreas();
        const boost::shared_ptr<ValidatorGraph2D> graph =
            m_project ? m_project->getValidatorGraph() : boost::shared_ptr<ValidatorGraph2D>();
        m_glazingOrigin = GlazingOrigin{section, areas,
                                        graph ? graph->getAreasValidator(section, areas)
                                              : boost::shared_ptr<ci::AlgorithmValidator>()};
        const GlazingSystemPtr system =
            graph ? storedGlazingSystem(*graph, section, areas) : GlazingSystemPtr();
        AreasPanel* areasPanel = m_areasPanel;
        m_glazingSystemFrame = new TorviKastelworksWidgets::TorviISO15099GlazingSystemFrame(
            this, system, m_unitsManager, AuiArt::getGraphicLayout(),
            m_settings ? glazingDatabasePath(*m_settings) : std::wstring(),
            [areasPanel](const ci::heat_conduction_2d::Material& material)
            { areasPanel->setFillMaterial(material); });
    }
    // Beside the Areas tab, level with its top, over the drawing its materials fill.
    auto* glazing = dynamic_cast<TorviKastelworksWidgets::TorviISO15099GlazingSystemFrame*>(m_glazingSystemFrame);
    if (glazing != nullptr && !glazing->IsShown())
        glazing->showAt(ci::wx::besidePaneLevelWith(*m_mainNotebook, glazing->GetSize()));
    event.Skip();
}

void MainFrame::updateISO1099GlazingSystemParams()
{
    using namespace main_frame_glazing_detail;
    const auto* window =
        dynamic_cast<const TorviKastelworksWidgets::TorviISO15099GlazingSystemFrame*>(m_glazingSystemFrame);
    if (!window)
        return;
    if (m_project && window->getGlazingSystem())
        writeBackGlazingSystem(*m_project, m_glazingOrigin, *window->getGlazingSystem());
    if (m_settings)
        storeGlazingDatabasePath(*m_settings, window->getDatabasePath());
}

void MainFrame::destroyGlazingSystemFrame()
{
    m_glazingOrigin = GlazingOrigin();
    if (!m_glazingSystemFrame)
        return;
    m_glazingSystemFrame->Close(true);
    m_glazingSystemFrame->Destroy();
    m_glazingSystemFrame = nullptr;
}

} // namespace Veltrin
