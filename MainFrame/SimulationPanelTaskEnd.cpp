// The two ends of a simulation run on the Simulation tab: the Simulate
// button, which starts the run of the current section as a task, and the
// task end, which presents the results or the cause of the failure.

#include "SimulationPanel.h"

#include "ApplicationVersion.h"
#include "FormResources.h"
#include "GLCanvas.h"
#include "MainFrame.h"
#include "MessageDlg.h"
#include "ProjectData.h"
#include "SimulationContext.h"
#include "SimulationResultGUIManagerBase.h"
#include "SimulationTaskEndRules.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "ValidatorGraphSimulatorInst.h"
#include "ViewsFrame.h"

#include "ProcessLog.h"
#include "Translation.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/LeftOutAnalysis.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <wx/msgdlg.h>

#include <exception>
#include <map>
#include <string>

namespace Veltrin
{

namespace
{

// Joins the parts of a box into one text. The separator is put in only once there is text, so a
// box without a heading starts directly with its first line. With a heading, two lines and
// `paragraphs` set, the result is heading, blank line, first line, blank line, second line.
wxString boxText(const TaskEndBox& box)
{
    wxString text = box.heading ? translated(box.heading) : wxString();
    for (const std::string& line : box.lines)
    {
        if (!text.empty())
            text += box.paragraphs ? wxT("\n\n") : wxT("\n");
        // Only lines marked for translation go through the catalogue. Texts that come finished
        // from the driver or the results are converted from UTF-8 as they are.
        text += box.translate ? translated(line.c_str()) : wxString::FromUTF8(line.data(), line.size());
    }
    return text;
}

// The simulation settings node of a section's boundary set; null when the dictionary has none.
boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
simulationSettingsNode(const ci::heat_conduction_2d::ValidatorGraph<double>& graph, int section, int areas,
                       int boundary)
{
    const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        graph.getDictionaryValidator(section, areas, boundary));
    if (!dictionary)
        return {};
    // The node is held weakly by its dictionary, so it is locked here. A node that is gone, or of
    // another type, comes out as null like a missing one.
    return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        dictionary->getValidator("algorithm_parameters", "simulation").lock());
}

// "quality" of the simulation settings; none when any step of the way is missing.
std::optional<std::string> simulationQuality(const ci::ParameterMapAlgorithmValidator* settings)
{
    const ci::ParameterMap* simulation =
        settings ? ci::pparam("simulation_settings", settings->getParameterMap()) : nullptr;
    std::string quality;
    if (!simulation || !ci::get_param("quality", *simulation, quality))
        return std::nullopt;
    return quality;
}

} // namespace

// Drops the old results, marks the simulator for recomputation and hands it to the task manager.
// The selection made before the run waits in m_chosenResult until simulationTaskEnd has used and
// reset it.
void SimulationPanel::OnUpdateSimulation(wxCommandEvent& event)
{
    // Skipped first, so that other handlers get the event even when one of the returns below is
    // taken.
    event.Skip();
    MainFrame* frame = m_initStruct.mainFrame;
    if (!frame || !m_initStruct.taskManager || !getCurrentSimulationManager())
        return;
    try
    {
        if (ViewsFrame* views = frame->getViewsFrame())
            views->pause();
        // Holding the pointer keeps the old manager alive while its selection is read; that has to
        // happen before cleanSimulationData.
        const SimulationManagerPtr before = getCurrentSimulationManager();
        // The results are dropped before the run: the choice comes back on the new ones.
        const ChosenResult chosen{before->getCurrentSimulation(), before->getCurrentDynamicStep()};
        frame->cleanSimulationData();
        if (GLCanvas* canvas = m_initStruct.glCanvas)
            canvas->stopOperations();
        // The current manager is asked for again after the cleaning instead of reusing `before`,
        // and its null check is made anew, because the one at the top says nothing about the state
        // by now.
        const SimulationManagerPtr manager = getCurrentSimulationManager();
        const auto simulator = manager ? manager->getSimulatorValidator() : nullptr;
        if (!simulator)
            return;
        // A new run over the same inputs edits nothing.
        simulator->requestRecomputation();
        // The run takes the settings as they are now: they count as simulated.
        if (const auto& graph = m_initStruct.validatorGraph)
            if (const auto settings = simulationSettingsNode(*graph, m_iCurrentConstructionLines,
                                                             m_iCurrentAreas, m_iCurrentBoundary))
                settings->validate();
        // The task runs the scripts as the editor shows them now.
        if (m_initStruct.project)
            m_initStruct.project->refreshScripts();
        // Stored after the last early return, so a click that starts nothing leaves no selection
        // behind, and before startTask, so it is in place whenever the task ends.
        m_chosenResult = chosen;
        m_initStruct.taskManager->startTask(
            simulator, SIMULATION_TASK_ID, ci::Translation::getTranslation("Performing simulation algorithm"),
            TaskManager::WAIT_FOR_TASKS);
    }
    catch (const std::exception& error)
    {
        // Without a started run, the stored selection would otherwise be applied to the results of
        // some later task.
        m_chosenResult.reset();
        errorLog() << "Simulation tab: starting the simulation failed: " << error.what() << std::endl;
    }
}

// Collects in one value everything planSimulationTaskEnd decides on, so that the planning needs no
// window, project or driver. Each source may be missing; its fields then keep the defaults of
// SimulationEndState.
SimulationEndState SimulationPanel::simulationEndState(bool validated, bool nonZeroPsiAnd10077InsulationPanel,
                                                       bool justValidated) const
{
    SimulationEndState state;
    state.validated = validated;
    state.justValidated = justValidated;
    state.verbose = m_bVerbose;
    state.nonZeroPsiAnd10077InsulationPanel = nonZeroPsiAnd10077InsulationPanel;
    state.playAnimation = m_bPlayAnimation;
    if (const GLCanvas* canvas = m_initStruct.glCanvas)
        state.viewMode = canvas->getViewMode();
    if (const MainFrame* frame = m_initStruct.mainFrame)
        state.tabShown = frame->selectedPage() == frame->pagePosition(GetId());
    if (const auto& project = m_initStruct.project)
    {
        // Locked means that the group can be toggled and its dimensions are not generated, the
        // same condition as in boxLockHighlighted.
        state.boxDimensionsLocked =
            project->canToggleBoxDimensionsLock(m_iCurrentConstructionLines, m_iCurrentElementsGroup) &&
            !project->getGenerateBoxDimensions(m_iCurrentConstructionLines, m_iCurrentElementsGroup);
        if (const auto context = currentSimulationContext())
            if (const auto& driver = context->getSimulator())
            {
                state.lastError = driver->getLastError();
                state.lastErrorText = driver->getLastErrorString();
                state.lastWarnings.assign(driver->getLastWarnings().begin(), driver->getLastWarnings().end());
                state.lastWarningsText = driver->getLastWarningsString();
            }
    }
    if (const auto simulator = getCurrentSimulatorValidator())
    {
        // The output map is searched for warnings only after a validated run; a failed one
        // contributes its failure text instead.
        if (validated)
        {
            state.sectionLineWarnings = sectionLineWarnings(simulator->getParameterMap());
            for (const auto& leftOut : ci::heat_conduction_2d::leftOutAnalyses(simulator->getParameterMap()))
                state.leftOutAnalyses.push_back(leftOut.reason);
        }
        else
            state.failureText = simulator->getFailure();
    }
    if (const auto& graph = m_initStruct.validatorGraph)
        state.quality = simulationQuality(
            simulationSettingsNode(*graph, m_iCurrentConstructionLines, m_iCurrentAreas, m_iCurrentBoundary)
                .get());
    return state;
}

// Runs in three steps: gather the state, plan, present. Returns the plan's code, or -1 when an
// exception comes before there is a plan. The clean-up after the try block is done on success and
// after a caught exception alike.
int SimulationPanel::simulationTaskEnd(bool validated, bool nonZeroPsiAnd10077InsulationPanel,
                                       bool justValidated)
{
    int result = -1;
    try
    {
        // The driver's end state is read before the context drops it.
        const SimulationEndState state =
            simulationEndState(validated, nonZeroPsiAnd10077InsulationPanel, justValidated);
        const SimulationTaskEndPlan plan = planSimulationTaskEnd(state);
        // The code and the failure text are stored before anything is presented, so an exception
        // from the widgets does not lose them. The text is kept even when no box is shown, and a
        // success empties it.
        result = plan.returnCode;
        m_strLastFailure = plan.failure ? boxText(*plan.failure) : wxString();
        presentTaskEnd(plan);
    }
    catch (const std::exception& error)
    {
        errorLog() << "Simulation tab: presenting the end of the simulation failed: " << error.what()
                   << std::endl;
    }
    // These resets must follow presentTaskEnd, which still uses the chosen result and reads the
    // elements to mark from the driver in the context. Clearing m_bPlayAnimation makes the request
    // to play count for one task end only.
    m_chosenResult.reset();
    m_bPlayAnimation = false;
    cleanContext();
    return result;
}

// Carries out the plan without deciding anything about the outcome itself. The order matters: the
// canvas gets its manager first, the selection is settled before the view and the lists follow it,
// and the modal boxes come near the end.
void SimulationPanel::presentTaskEnd(const SimulationTaskEndPlan& plan)
{
    const SimulationManagerPtr manager = getCurrentSimulationManager();
    GLCanvas* canvas = m_initStruct.glCanvas;
    if (canvas)
    {
        canvas->setResultsManager(manager);
        // The marks of an earlier failure go with it.
        canvas->setUnderlinedElements({});
        canvas->setUnderlinedArches({});
    }
    if (manager)
    {
        manager->invalidateRenderingData();
        selectResultAfterEnd(plan.selection, *manager);
    }
    // A success always enables the choice of view. After a failure only Disable acts; with Keep
    // neither branch applies and the box stays as it was.
    if (plan.succeeded)
    {
        // A run that computed its results refreshes the equivalent conductivity; an end that
        // merely shows existing results displays the stored one.
        if (plan.resultsComputed)
            updateLambdaEq();
        else
            showStoredLambdaEq();
        m_visualizationComboBox->Enable();
    }
    else if (plan.choice == ChoiceEnabling::Disable)
        m_visualizationComboBox->Disable();

    if (plan.viewMode)
    {
        // A view without an entry of its own, reported as a negative number, selects entry 0.
        m_visualizationComboBox->SetSelection(std::max(0, visualizationChoiceOf(ViewMode(*plan.viewMode))));
        highlightVisualizationButtons();
        if (canvas)
            canvas->setViewMode(*plan.viewMode, true);
    }
    // The driver is still reachable here because simulationTaskEnd clears the context only after
    // presenting.
    if (canvas && plan.underline != UnderlinedCause::None)
        if (const auto context = currentSimulationContext())
            if (const auto& driver = context->getSimulator())
            {
                if (plan.underline == UnderlinedCause::ZeroConductivityAreas)
                    canvas->setUnderlinedElements(driver->getZeroConductivityElements());
                else
                    canvas->setUnderlinedArches(driver->getZeroEmissivityArches());
            }

    if (plan.succeeded && manager)
    {
        // Both values are read before selectCurrentSimulation, which is given no step. If the
        // manager stands at simulation 1, step 12, simulation 1 is selected in the tab and step 12
        // is then set again; a step of 0 or below is not restored.
        const int step = manager->getCurrentDynamicStep();
        const int simulation = manager->getCurrentSimulation();
        selectCurrentSimulation(simulation);
        // The step chosen before Simulate stays where the new results have it.
        if (m_chosenResult && step > 0)
            manager->setCurrentSimulation(simulation, step);
        if (m_resultsParamsPanel)
            m_resultsParamsPanel->setSubpanelsNotebookSelection(manager->getCurrentSimulation());
        updateProjectSummary();
    }
    if (canvas)
        canvas->Refresh();

    // The boxes are modal and hold up this function, so the canvas is refreshed before them, and
    // the animation starts once they are closed.
    showTaskEndBoxes(plan.boxes);
    if (plan.playViews)
        playViews();
}

// Applies the planned selection to the manager. First goes to simulation 0; FirstOrNone does so
// only if there is one and otherwise sets -1, so that a failed run without results has nothing
// selected.
void SimulationPanel::selectResultAfterEnd(SimulationSelection selection,
                                           SimulationManagerPtr::element_type& manager)
{
    switch (selection)
    {
    case SimulationSelection::First:
        manager.setCurrentSimulation(0, -1);
        break;
    case SimulationSelection::KeepOrFirst:
        // The old choice is tried first, then the manager is asked where it stands. If it still
        // reports a negative simulation, or there was no choice, simulation 0 is taken.
        if (m_chosenResult && m_chosenResult->simulation >= 0)
            manager.setCurrentSimulation(m_chosenResult->simulation, m_chosenResult->step);
        if (manager.getCurrentSimulation() < 0)
            manager.setCurrentSimulation(0, -1);
        break;
    case SimulationSelection::FirstOrNone:
        manager.setCurrentSimulation(manager.getNumSimulations() > 0 ? 0 : -1, -1);
        break;
    }
}

// Shows the boxes one after the other in the order of the plan; each has to be closed before the
// next appears.
void SimulationPanel::showTaskEndBoxes(const std::vector<TaskEndBox>& boxes)
{
    for (const TaskEndBox& box : boxes)
    {
        const wxString text = boxText(box);
        // The translated title is for display only. The test for an error below uses the
        // untranslated one and so works in every language.
        const wxString title = translated(box.title);
        if (box.kind == TaskEndBox::Kind::Optional)
        {
            // The dialog is built before it is known whether it will be shown, since it is the one
            // that answers, for this key, whether the user has turned the warning off.
            MessageDlg warning(this, text, title, m_initStruct.settings, box.key, wxOK);
            if (!warning.dontShowAnymore())
                warning.ShowModal();
        }
        // A failure's box stands on its own: the window behind may be locked by the next task.
        else if (std::string(box.title) == "Error")
            wxMessageBox(text, title, wxOK | wxCENTRE, nullptr);
        else
            wxMessageBox(text, title, wxOK, this);
    }
}

// Starts the animation from the views window, the counterpart of the pause in OnUpdateSimulation.
// The window is positioned only when it is hidden, so one that is already open stays where the
// user put it.
void SimulationPanel::playViews()
{
    ViewsFrame* views = m_initStruct.mainFrame ? m_initStruct.mainFrame->getViewsFrame() : nullptr;
    if (!views)
        return;
    // Beside the tab, its bottom on the tab's.
    if (!views->IsShown())
        views->showAt(ci::wx::besideControl(*this, ci::wx::paneRect(*this), views->GetSize()));
    views->play();
}

// Must come last at a task end: simulationEndState and presentTaskEnd both read the driver through
// this context.
void SimulationPanel::cleanContext()
{
    if (const auto context = currentSimulationContext())
        context->clear();
}

// Null without a project, which is why each caller tests the result before using it.
boost::shared_ptr<SimulationContext> SimulationPanel::currentSimulationContext() const
{
    return m_initStruct.project ? m_initStruct.project->getSimulationContext() : nullptr;
}

// Writes fresh system information into the project's summary; presentTaskEnd calls it after a
// success that has a manager.
void SimulationPanel::updateProjectSummary()
{
    if (!m_initStruct.project)
        return;
    std::map<std::string, std::string> information;
    TorviKastelworksWidgets::systemInformation(TorviKastelworksWidgets::ApplicationVersion{}, nullptr,
                                               information);
    m_initStruct.project->updateSummary(information);
}

} // namespace Veltrin
