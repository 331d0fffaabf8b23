// The six tools that open a table of the simulation's advanced results in the
// results panel of the Simulation tab, and the equivalent conductivity dialog.

#include "MainFrame.h"

#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "TaskManager.h"

#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

namespace Veltrin
{

bool MainFrame::getGlaserBindPath(BindPath& path) const
{
    // While a task runs, the simulator's map is its thread's to write; the task's end asks again.
    if (m_taskManager && m_taskManager->hasRunningTasks())
        return false;
    const SimulationPanel::SimulationManagerPtr manager = m_simulationPanel->getCurrentSimulationManager();
    if (!manager || !manager->getSimulatorValidator())
        return false;
    return findGlaserBindPath(manager->getSimulatorValidator()->getParameterMap(), path);
}

void MainFrame::showResultTable(int commandId)
{
    TorviKastelworksWidgets::TorviParamsPanel* panel = m_simulationPanel->getResultsParamsPanel();
    if (!panel)
        return;
    Veltrin::showResultTable(commandId, [panel](const BindPath& path) { return panel->showParameter(path); });
}

void MainFrame::OnShowFlowAreasResult(wxCommandEvent& event)
{
    showResultTable(ID_SHOW_FLOW_AREAS);
    event.Skip();
}

void MainFrame::OnShowFlowBoundariesResult(wxCommandEvent& event)
{
    showResultTable(ID_SHOW_FLOW_BOUNDARIES);
    event.Skip();
}

void MainFrame::OnShowCondensationBoundariesResult(wxCommandEvent& event)
{
    showResultTable(ID_SHOW_CONDENSATION_BOUNDARIES);
    event.Skip();
}

void MainFrame::OnShowLFactors(wxCommandEvent& event)
{
    showResultTable(ID_SHOW_L_FACTORS);
    event.Skip();
}

void MainFrame::OnShowGFactors(wxCommandEvent& event)
{
    showResultTable(ID_SHOW_G_FACTORS);
    event.Skip();
}

void MainFrame::OnShowGlaserResult(wxCommandEvent& event)
{
    BindPath path;
    getGlaserBindPath(path);
    m_simulationPanel->showGlaserResult(path);
    event.Skip();
}

void MainFrame::OnViewLambdaEqMenuItem(wxCommandEvent& event)
{
    m_simulationPanel->showLambdaEqDlg();
    event.Skip();
}

} // namespace Veltrin
