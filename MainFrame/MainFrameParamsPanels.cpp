// The parameter panels of the Simulation and Areas tabs show settings nodes
// of the current simulation's dictionary; an edit in a panel, once its
// control has checked it, is written into the node and validates it, but for
// the simulation settings, which the next run validates.

#include "MainFrame.h"

#include "AreasPanel.h"
#include "GLCanvas.h"
#include "ParamsPanelWiring.h"
#include "ScopedFlag.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "ViewsGUIManager.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "parameter/ParameterComparison.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <boost/make_shared.hpp>

namespace Veltrin
{

namespace
{

using TorviKastelworksWidgets::TorviParamsPanel;

bool sameOwner(const boost::weak_ptr<const void>& a, const boost::weak_ptr<const void>& b)
{
    return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}

// A panel without a node to show: no controls, and edits go nowhere.
void disconnectPanel(TorviParamsPanel* panel)
{
    if (!panel)
        return;
    panel->setParamsChangedCallback({});
    if (!panel->getDescriptors().empty())
        panel->setDescriptors({}, ci::ParameterMap());
}

} // namespace

bool MainFrame::isViewTemporarilyApplied() const
{
    const SimulationPanel* simulation = m_simulationPanel;
    const auto& views = simulation ? simulation->getViewsManager() : boost::shared_ptr<ViewsGUIManager>();
    return views && (views->hasPushedViews() || views->isPrinting() || views->isApplyingView());
}

void MainFrame::connectParamsPanels()
{
    // The refresh that the node's own notifiers cause while an edit is
    // applied leaves the wiring as it is: the panel's callback is running.
    if (m_bApplyingPanelEdit || !m_simulationPanel)
        return;
    const SimulationPanel::SimulationManagerPtr results = m_simulationPanel->getCurrentSimulationManager();
    const SettingsPanelNodes nodes = settingsPanelNodes(results ? results->getDictionary().get() : nullptr);
    TorviParamsPanel* boundaryPanel = m_areasPanel ? m_areasPanel->getBoundaryAlgorithmParamsPanel() : nullptr;
    TorviParamsPanel* simulationPanel = m_simulationPanel->getParamsPanel();
    TorviParamsPanel* renderingPanel = m_simulationPanel->getRenderingSettingsParamsPanel();
    if (!nodes.complete())
    {
        for (TorviParamsPanel* panel : {boundaryPanel, simulationPanel, renderingPanel})
            disconnectPanel(panel);
        return;
    }

    // Installed again only for another node or another results editor, never
    // while the node runs them.
    if (!sameOwner(m_wiredRenderingNode, nodes.rendering) || !sameOwner(m_wiredResultsEditor, results))
    {
        installRenderingNotifiers(*nodes.rendering);
        m_wiredRenderingNode = nodes.rendering;
        m_wiredResultsEditor = results;
    }
    if (nodes.boundaryAlgorithm)
        connectParamsPanel(boundaryPanel, nodes.boundaryAlgorithm);
    else
        disconnectPanel(boundaryPanel);
    connectParamsPanel(simulationPanel, nodes.simulation);
    connectParamsPanel(renderingPanel, nodes.rendering);
}

void MainFrame::installRenderingNotifiers(ci::ParameterMapAlgorithmValidator& rendering)
{
    if (!m_panelsWiringLifetime)
        m_panelsWiringLifetime = boost::make_shared<int>(0);
    // The node belongs to the project, which may outlive the window: the
    // window's notifiers end with it.
    const boost::weak_ptr<const void> alive = m_panelsWiringLifetime;
    const boost::weak_ptr<SimulationPanel::SimulationManagerPtr::element_type> results =
        m_simulationPanel->getCurrentSimulationManager();
    MainFrame* frame = this;
    GLCanvas* canvas = m_glCanvas;
    rendering.setValidationNotifier(
        [results]
        {
            if (const auto editor = results.lock())
                editor->invalidateRenderingData();
        });
    // The refresh can validate the node again (the views window applying or
    // dropping a saved view resets the rendering settings): that inner run
    // does not refresh once more, or the two would call each other forever.
    // The saved-views editor applying or dropping a view, or a view applied
    // for a moment (printing, view pictures), brings its own rendering
    // settings and tells the tab itself: the window's controls are left alone
    // (a refresh of the views window would drop the view being applied).
    const auto refreshing = boost::make_shared<bool>(false);
    rendering.addValidationNotifier(
        [frame, alive, refreshing]
        {
            if (alive.expired() || *refreshing || frame->isViewTemporarilyApplied())
                return;
            const ScopedFlag inRefresh(*refreshing);
            frame->updateControls(-1);
        });
    rendering.addValidationNotifier(
        [frame, alive]
        {
            if (!alive.expired())
                frame->invalidateLabels();
        });
    rendering.addValidationNotifier(
        [canvas, alive]
        {
            if (!alive.expired() && canvas)
                canvas->Refresh(true, nullptr);
        });
}

void MainFrame::connectParamsPanel(TorviParamsPanel* panel,
                                   const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& node)
{
    if (!panel || !node)
        return;
    const ScopedFlag connecting(m_bConnectingPanels);
    const ci::ParameterMapAlgorithmValidator& shown = *node;
    if (ci::equal(ci::ParameterMapVector(panel->getDescriptors()), ci::ParameterMapVector(shown.getDescriptors())))
    {
        // The same controls: only values that differ are put in, so that a
        // field being typed in keeps its caret.
        if (!ci::equal(panel->getParameters(false), shown.getParameterMap(), shown.getDescriptors(), false))
            panel->setParameters(shown.getParameterMap());
    }
    else
        panel->setDescriptors(shown.getDescriptors(), shown.getParameterMap());
    panel->setParamsChangedCallback([this, panel, node] { paramsPanelChangedCallback(panel, node); });
}

void MainFrame::paramsPanelChangedCallback(TorviParamsPanel* panel,
                                           const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& node)
{
    if (m_bConnectingPanels || !panel || !node)
        return;
    const ScopedFlag applying(m_bApplyingPanelEdit);
    node->setDescriptors(panel->getDescriptors());
    node->setParameterMap(panel->getParameters(false), true);
    // The simulation settings feed no step: the next run reads them, and
    // validates them as the settings it simulated. Until then the results are
    // those of other settings, which the re-simulation warning says.
    if (node == currentSimulationSettings())
    {
        resimulationWarningCheck();
        return;
    }
    node->validate();
}

} // namespace Veltrin
