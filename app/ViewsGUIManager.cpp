#include "ViewsGUIManager.h"

#include "GLCanvas.h"
#include "ProjectData.h"
#include "SimulationResultGUIManagerBase.h"
#include "View.h"
#include "ViewSettings.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Veltrin
{

namespace
{

const std::vector<boost::shared_ptr<View>> noViews;

} // namespace

int appliedDynamicStep(const ViewSettings& settings, int steps)
{
    if (settings.m_iDynamicStep < 0)
        return -1;
    // The fraction is single precision: s / n times n falls just short of s for
    // about one pair in twenty, so a thousandth of a step is allowed before truncating.
    constexpr double stepTolerance = 1e-3;
    return static_cast<int>(std::floor(static_cast<double>(settings.getRationalDynamicStep()) * steps + stepTolerance));
}

ViewsGUIManager::ViewsGUIManager(const boost::shared_ptr<ProjectData>& project,
                                 const boost::shared_ptr<Settings>& settings, MainFrame* mainFrame,
                                 GLCanvas* canvas, ViewAppliedCallback viewApplied)
    : m_project(project), m_settings(settings), m_mainFrame(mainFrame), m_canvas(canvas),
      m_viewAppliedCallback(std::move(viewApplied))
{
}

const std::vector<boost::shared_ptr<View>>& ViewsGUIManager::getViews() const
{
    return m_project ? m_project->getViews() : noViews;
}

boost::shared_ptr<View> ViewsGUIManager::getSelectedView() const
{
    const auto& views = getViews();
    if (m_selectedView < 0 || m_selectedView >= static_cast<int>(views.size()))
        return {};
    return views[static_cast<std::size_t>(m_selectedView)];
}

int ViewsGUIManager::getSelectionViewID() const
{
    const boost::shared_ptr<View> view = getSelectedView();
    return view ? view->m_iID : -1;
}

void ViewsGUIManager::selectView(int index, bool immediate, bool offscreen)
{
    const auto& views = getViews();
    if (index >= 0 && index < static_cast<int>(views.size()))
    {
        m_selectedView = index;
        // A copy: the callbacks may change the list.
        const View view = *views[static_cast<std::size_t>(index)];
        setView(view, immediate, offscreen, true);
        return;
    }
    if (m_selectedView >= 0 && m_results && m_results->getDictionary())
        if (const auto rendering =
                boost::dynamic_pointer_cast<ci::heat_conduction_2d::RenderingSettingsValidator>(
                    m_results->getCurrentRenderingSettings()))
        {
            rendering->resetToStartup();
            rendering->validate();
        }
    m_selectedView = -1;
    if (m_canvas)
        m_canvas->Refresh();
}

void ViewsGUIManager::setView(const View& view, bool /*immediate*/, bool offscreen, bool notify)
{
    const ViewSettings& settings = view.m_viewSettings;
    if (m_canvas)
    {
        m_canvas->setViewMode(settings.m_viewMode, false);
        m_canvas->setAlphaValue(settings.m_fAlphaValue, false);
        m_canvas->setAlphaMode(settings.m_alphaMode);
    }
    const int simulation = static_cast<int>(settings.m_uiSimulation);
    if (m_results && settings.m_uiSimulation < static_cast<unsigned>(std::max(0, m_results->getNumSimulations())))
        m_results->setCurrentSimulation(simulation,
                                        appliedDynamicStep(settings, m_results->getNumDynamicSteps(simulation)));
    if (offscreen)
    {
        if (m_results)
            m_results->invalidateRenderingData();
        return;
    }
    if (notify && m_viewAppliedCallback)
        m_viewAppliedCallback(view);
    if (m_canvas)
        m_canvas->Refresh();
}

} // namespace Veltrin
