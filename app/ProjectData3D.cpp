// The 3D project document in memory: construction, the section contexts and
// the sections with the saved views that follow them.

#include "ProjectData3D.h"

#include "SimulationContext3D.h"
#include "SimulationTask.h"
#include "View.h"

#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"
#include "image/gl/ImageLibraryOGL.h"

#include <boost/make_shared.hpp>

#include <stdexcept>
#include <string>

namespace Veltrin
{

ProjectData3D::ProjectData3D(ClimaticCountries countries, const Settings& settings,
                             const ProjectDataSettings& dataSettings)
    : ProjectData(countries, settings, dataSettings)
{
    m_simulationContext.reset(new SimulationContext3D(std::move(countries)));
    const ValidatorGraph2D::Tasks tasks(m_tasks.begin(), m_tasks.end());
    // The document outlives its graph, and with it the provider.
    m_validatorGraph.reset(new ValidatorGraph3D(
        m_projectDataSettings.startSize, tasks, m_simulationContext,
        [this](int section) { return getOrCreateSectionSimulationContext(section); }, m_imageLibrary));
    m_simulationContext->setValidatorGraph(m_validatorGraph);
    m_simulationContext->setImageLibrary(m_imageLibrary);
}

ProjectData3D::~ProjectData3D() = default;

ProjectData3D::ValidatorGraph3D& ProjectData3D::getValidatorGraph3D() const
{
    // Every graph this document holds is built here or by createLoadTarget3D.
    return static_cast<ValidatorGraph3D&>(*m_validatorGraph);
}

boost::shared_ptr<ci::i_unknown_t> ProjectData3D::getOrCreateSectionSimulationContext(int section)
{
    if (section < 0)
        throw std::out_of_range("A section's simulation context was asked for section " +
                                std::to_string(section) + "; sections count from 0.");
    while (m_sectionSimulationContexts.size() <= static_cast<std::size_t>(section))
    {
        const auto context =
            boost::make_shared<SimulationContext>(m_simulationContext->getClimaticCountries());
        context->setValidatorGraph(m_validatorGraph);
        context->setImageLibrary(m_imageLibrary);
        m_sectionSimulationContexts.push_back(context);
    }
    return m_sectionSimulationContexts[static_cast<std::size_t>(section)];
}

void ProjectData3D::addSection()
{
    // The index of the 3D model is the number of sections: its views follow it.
    const int model = getNumSections();
    // The graph first: a section it refuses to add moves no view.
    getValidatorGraph3D().addSection();
    for (const ViewPtr& view : m_views)
        if (view && view->m_viewSettings.m_iSection == model)
            ++view->m_viewSettings.m_iSection;
}

bool ProjectData3D::removeSection(int section)
{
    if (!getValidatorGraph3D().removeSection(section))
        return false;
    for (const ViewPtr& view : m_views)
        if (view && view->m_viewSettings.m_iSection > section)
            --view->m_viewSettings.m_iSection;
    return true;
}

} // namespace Veltrin
