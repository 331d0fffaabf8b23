// The commands of the Simulation tab on the results of a run: the width of a
// bridged result, the equivalent conductivity of the section and its dialog,
// sampling on the canvas and the lock of the automatic box dimensions.

#include "SimulationPanel.h"
#include "ParameterDialogStyle.h"

#include "ApplicationVersion.h"
#include "AuiArt.h"
#include "GLCanvas.h"
#include "LambdaEqDlg.h"
#include "ProjectData.h"
#include "SimulationResultGUIManagerBase.h"
#include "SimulationResultsActionsRules.h"
#include "TaskManager.h"
#include "Util.h"
#include "ValidatorGraphInst.h"

#include "ProcessLog.h"
#include "Translation.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ResultWindowPlacement.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <wx/bmpbuttn.h>
#include <wx/utils.h>

namespace Veltrin
{

using TorviKastelworksWidgets::ParamDescriptorGUI;
using TorviKastelworksWidgets::TorviParamsPanel;

namespace
{

// Null when there is no editor, no dictionary, no such entry or an entry of another type. The
// dictionary gives a weak reference; the returned pointer keeps the settings alive while the
// caller works on them.
boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
simulationSettingsOf(const SimulationPanel::SimulationManagerPtr& manager)
{
    if (!manager || !manager->getDictionary())
        return {};
    return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        manager->getDictionary()->getValidator("algorithm_parameters", "simulation").lock());
}

} // namespace

// Width of a bridged result -------------------------------------------------

void SimulationPanel::resultsParamsPanelButtonCallback(const std::string& key, ParamDescriptorGUI* control)
{
    // Works in two stages: first it finds the output behind the button and asks for the width,
    // then it changes the output, the settings and the panels together. Every early return comes
    // before the stored settings are touched, so a cancelled dialog leaves them as they were.
    if (key != "width" || !control)
        return;
    auto* panel = dynamic_cast<TorviParamsPanel*>(control->getParentPanel());
    TorviParamsPanel* parent = panel ? panel->getParentParamsPanel() : nullptr;
    const auto simulator = getCurrentSimulatorValidator();
    if (!parent || !simulator)
        return;
    // These are the values of the result's own sub-panel. The name in them leads, through the
    // parent panel's values, to the key under which the simulator stores this output.
    ci::ParameterMap shown = panel->getParameters(false);
    std::string descriptorName;
    if (!ci::get_param("__descriptor_name__", shown, descriptorName) || descriptorName.empty())
        return;
    const std::string outputKey = outputKeyOf(parent->getParameters(false), descriptorName);
    // Points into the simulator's own map, so applyBridgeWidth edits the stored output directly.
    // The entry must stay in the map until that call is done, which is after the dialog closes.
    ci::ParameterMap* output =
        outputKey.empty() ? nullptr : ci::pparam(outputKey.c_str(), simulator->getParameterMap());
    if (!output)
        return;

    TorviKastelworksWidgets::TorviParamsDlg dialog(panel, {bridgeWidthDescriptor()}, shown,
                                                   wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN,
                                                   parameterDialogStyle(), wxEmptyString,
                                                   m_initStruct.unitsManager, AuiArt::getGraphicLayout(), {});
    dialog.SetTitle(wxString(ci::Translation::getTranslation("Width")));
    // Beside the panel of the width's button, never over the result it changes.
    wxWindow* button = control->getMainWidget();
    dialog.place(button != nullptr ? TorviKastelworksWidgets::besideOwningPanel(*button, dialog.GetSize())
                                   : ci::wx::besidePaneLevelWith(*panel, dialog.GetSize()));
    if (dialog.ShowModal() != wxID_OK)
        return;
    double width = 0;
    ci::get_param("width", dialog.getParameters(), width);

    // Later runs take the width from the settings: without them nothing is stored.
    const auto settings = simulationSettingsOf(getCurrentSimulationManager());
    if (!settings)
    {
        errorLog()
            << "Simulation tab: the simulation settings of the section are gone; the width was not stored."
            << std::endl;
        return;
    }
    // A working copy: it goes back to the settings only after applyBridgeWidth has accepted the
    // width, so a refusal leaves the stored settings unchanged.
    ci::ParameterMap settingsValues = settings->getParameterMap();
    if (!applyBridgeWidth(width, shown, *output, settingsValues))
        return;
    // The button's control gets the new width first, then the whole sub-panel is reloaded from the
    // values that applyBridgeWidth was given along with the output.
    control->set(width);
    control->changed();
    panel->setParameters(shown);
    // An edited result is saved with the project; it asks for no new run.
    simulator->makeDirty(true);
    settings->setParameterMap(settingsValues, true);
    // Reads the settings back instead of using the working copy, so the panel shows what the
    // validator holds.
    if (m_simulationParamsPanel)
        m_simulationParamsPanel->setParameters(settings->getParameterMap());
    // Comes last because the equivalent conductivity is refreshed from the simulator's map, which
    // must already hold the edited output.
    updateLambdaEq();
}

// Equivalent conductivity ---------------------------------------------------

void SimulationPanel::placeBesideTab(TorviKastelworksWidgets::TorviParamsWindow& window) const
{
    // The window must also be a wxWindow: a cast to a reference throws std::bad_cast when it is
    // not, where a pointer cast would give null.
    window.place(ci::wx::besidePaneLevelWith(*this, dynamic_cast<wxWindow&>(window).GetSize()));
}

// Refreshes the values from the results, then computes and stores them in the simulator's map.
// False means that there was no simulator or nothing to refresh from, and the stored values are
// then untouched.
bool SimulationPanel::updateLambdaEq()
{
    if (!updateLambdaEqParameters(false))
        return false;
    // Recomputed for new results: no edit of the project.
    updateSimulatorLambdaEqParameters(false);
    return true;
}

// Differs from updateLambdaEq in its last step: the values are computed in m_lambdaEqParameters
// but not written to the simulator's map.
bool SimulationPanel::showStoredLambdaEq()
{
    if (!updateLambdaEqParameters(false))
        return false;
    // For the dialog only: the node keeps what the project stores.
    computeSimulatorLambdaEqParameters();
    return true;
}

// The common first step of the dialogs and the recomputation. The dialogs pass true for keepValues
// and the recomputation after a run passes false. Only m_lambdaEqParameters is filled here;
// storing it is left to updateSimulatorLambdaEqParameters.
bool SimulationPanel::updateLambdaEqParameters(bool keepValues)
{
    const auto simulator = getCurrentSimulatorValidator();
    return simulator && refreshLambdaEq(simulator->getParameterMap(), keepValues, m_lambdaEqParameters);
}

void SimulationPanel::updateSimulatorLambdaEqParameters(bool edited)
{
    const auto simulator = getCurrentSimulatorValidator();
    if (!simulator)
        return;
    // The node's own descriptors and map are edited in place, so that a
    // valid node stays valid: a change of lambda eq never asks for a new run.
    addDescriptorOnce(simulator->getDescriptors(), lambdaEqNodeDescriptor(getLamdaEqDescriptors()));
    // Computed before the map is stored, or the project would keep the results of the previous
    // inputs. The call is virtual, as is the one for the descriptors above, so a derived tab
    // supplies its own calculation and matching descriptors.
    computeSimulatorLambdaEqParameters();
    simulator->getParameterMap()["lambda_eq"] = m_lambdaEqParameters;
    if (edited)
        simulator->makeDirty(true);
    updateProjectSummary();
}

void SimulationPanel::computeSimulatorLambdaEqParameters()
{
    LambdaEqDlg::updateLambdaEq(m_lambdaEqParameters, false);
}

const ci::DescriptorList& SimulationPanel::getLamdaEqDescriptors() const
{
    return LambdaEqDlg::getParamDescriptors();
}

void SimulationPanel::showLambdaEqDlg()
{
    // Prepares the dialog's starting values in the member itself. A cancelled dialog therefore
    // leaves the refreshed values there, while the simulator's map stays unchanged.
    if (!updateLambdaEqParameters(true))
        return;
    LambdaEqDlg dialog(this, m_lambdaEqParameters, m_initStruct.unitsManager, false);
    placeBesideTab(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_lambdaEqParameters = dialog.getParameters();
    // The simulator's map is brought up to date before the callback, so that a listener reading
    // the results finds the new values.
    updateSimulatorLambdaEqParameters();
    if (m_resultsModifiedCallback)
        m_resultsModifiedCallback();
}

// Sampling --------------------------------------------------------------------

void SimulationPanel::OnSampleSimulation(wxCommandEvent&)
{
    GLCanvas* canvas = m_initStruct.glCanvas;
    const SimulationManagerPtr manager = getCurrentSimulationManager();
    if (!canvas || !manager)
        return;
    // Whatever the canvas was doing is ended before the editor starts to sample. The kind of
    // sampling depends on the canvas's view mode at this moment; a later change of view does not
    // pass through here.
    canvas->stopOperations();
    manager->startOperation(static_cast<SimulationManagerPtr::element_type::OperationMode>(
        samplingOperation(canvas->getViewMode())));
    canvas->SetFocus();
    canvas->SetCursor(getCursor(CURSOR_EYEDROPPER));
}

void SimulationPanel::OnSampleSimulationUpdateUI(wxUpdateUIEvent& event)
{
    const GLCanvas* canvas = m_initStruct.glCanvas;
    // Looks only at the canvas and its view mode, not at the results editor, which is why
    // OnSampleSimulation tests the editor itself.
    event.Enable(canvas && samplingEnabled(canvas->getViewMode()));
}

// Box-dimension lock ------------------------------------------------------------

void SimulationPanel::OnLockBoxDimensions(wxCommandEvent&)
{
    const auto& project = m_initStruct.project;
    if (!project)
        return;
    const int section = m_iCurrentConstructionLines;
    const int group = m_iCurrentElementsGroup;
    // Flips the flag of the current group in the current section only. This happens before the
    // panel and graph are tested, so the lock changes even when there is no panel to refresh.
    project->setGenerateBoxDimensions(section, group, !project->getGenerateBoxDimensions(section, group));
    highlightBoxDimensionsLock();
    const auto& graph = m_initStruct.validatorGraph;
    if (!m_pElementsGroupsParamsPanel || !graph)
        return;
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        graph->getElementsGroupValidator(section, group));
    // Reloads the group's panel from the graph's own parameters after the flip. Each link is
    // tested because the cast gives null for a validator of another type and the graph may have no
    // parameters.
    if (holder && holder->getGraph() && holder->getGraph()->getParameterMapPtr())
        m_pElementsGroupsParamsPanel->setParameters(*holder->getGraph()->getParameterMapPtr());
}

void SimulationPanel::OnLockBoxDimensionsUpdateUI(wxUpdateUIEvent& event)
{
    const auto& project = m_initStruct.project;
    const auto& tasks = m_initStruct.taskManager;
    // A missing task manager counts as no running tasks. The project is tested first, as the
    // arguments call its methods.
    event.Enable(project && boxLockEnabled(tasks && tasks->hasRunningTasks(),
                                           project->canToggleBoxDimensionsLock(m_iCurrentConstructionLines,
                                                                               m_iCurrentElementsGroup)));
}

void SimulationPanel::highlightBoxDimensionsLock()
{
    const auto& project = m_initStruct.project;
    const int section = m_iCurrentConstructionLines;
    const int group = m_iCurrentElementsGroup;
    // The state is read afresh from the project on each call, so this must be called again after
    // the flag or the current group changes. Without a project the button is not highlighted.
    AuiArt::getGraphicLayout()->highlightButton(
        project && boxLockHighlighted(project->canToggleBoxDimensionsLock(section, group),
                                      project->getGenerateBoxDimensions(section, group)),
        m_lockBoxDimensionsButton);
}

} // namespace Veltrin
