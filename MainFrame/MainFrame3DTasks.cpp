// The 3D window's project side: the editors rebuilt with the 3D ones, the
// clear and the load, the refresh of the controls, the pipeline task of the
// tab entered and the ends of the 3D tasks.

#include "MainFrame3D.h"

#include "AreasPanel3D.h"
#include "BoundaryPanel3D.h"
#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "ElementsPanel3D.h"
#include "GLCanvas.h"
#include "GUIManagersGenerator3D.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "LabelGUIManager.h"
#include "LinesPanel3D.h"
#include "MainFrame3DRules.h"
#include "MainFrameIds.h"
#include "NB3DPanel.h"
#include "ProjectData.h"
#include "RichTextReportFrame.h"
#include "ScopedFlag.h"
#include "SimulationPanel3D.h"
#include "SimulationResultGUIManagerBase.h"
#include "SimulatorEvent.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "ValidatorGraphInst.h"

#include "Translation.h"
#include "algorithm_validator/AlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionGUIManager.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionValidator.h"
#include "geometry/graph_extrusion/gui_manager/ElementsGraphExtrusionGUIManager.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"
#include "wxTorviComboBox/TorviComboBox.h"

#include <boost/pointer_cast.hpp>

#include <wx/aui/auibook.h>
#include <wx/msgdlg.h>

namespace Veltrin
{

namespace
{

using Combo = TorviKastelworksWidgets::TorviComboBox;

// Unlike with showsWholeModel, a choice with nothing selected does not count as the whole model
// here.
bool onWholeModel(const Combo* choice)
{
    return frame3d::isOn3DItem(choice->GetSelection(), static_cast<int>(choice->GetCount()));
}

wxString frameText(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

} // namespace

// The choices go back to section 0 before the base class clears, so that a "3D" selection of the
// old project is not carried through. While the window is not shown the controls are left alone.
void MainFrame3D::clearProject(bool defaultBoundaries)
{
    if (IsShown())
        select3DSection(0, 0, 0, 0);
    MainFrame::clearProject(defaultBoundaries);
}

// Rebuilds the 2D and 3D editors for the project and hands the 3D ones to their panels. The
// section choices have to be set before the call, because their selections decide whether the
// Elements, Boundary and Simulation panels are connected for the whole model. The editors
// themselves are generated on every call, whatever the choices hold.
void MainFrame3D::generateProjectManagers(bool resetIndices, bool keepIndices)
{
    SimulationPanel3D* simulation = getSimulationPanel3D();
    generateGUIManagers3D(m_project, m_unitsManager,
                          m_reportFrame ? m_reportFrame->getReportTagFactory() : nullptr,
                          simulation->get3DSimulationManager(), m_3DLabelManager);
    MainFrame::generateProjectManagers(resetIndices, keepIndices);

    bool wholeModel = false;
    for (const Combo* choice : {getElementsPanel3D()->getSectionChoice(),
                                getBoundaryPanel3D()->getSectionChoice(), simulation->getSectionChoice()})
        if (frame3d::showsWholeModel(choice->GetSelection(), static_cast<int>(choice->GetCount())))
        {
            // One choice on its last item, or with nothing selected, is enough for all three
            // panels. With three sections that is index 3 or -1.
            wholeModel = true;
            break;
        }

    // The extrusion step's notifiers: the section-element editor replaces
    // them, the structure editor's is appended after it.
    ElementsPanel3D* elements = getElementsPanel3D();
    EditorPtr elementsEditor;
    generateElementsGraphExtrusionManager(m_project, m_unitsManager, elementsEditor);
    // The generator hands back a general editor pointer; if the cast does not match, the panel's
    // pointer becomes null, which sectionRemoved tests for.
    elements->getElementsGraphExtrusionManager() =
        boost::dynamic_pointer_cast<ci::geometry::ElementsGraphExtrusionGUIManager>(elementsEditor);
    if (wholeModel)
        elements->updateGUIManager3D();

    EditorPtr structure;
    generateGraphExtrusionManager(m_project, m_unitsManager, structure);
    if (m_3DPanel)
    {
        // The structure panel is updated whatever the section choices hold, provided the panel
        // exists.
        m_3DPanel->setGraphExtrusionManager(structure);
        m_3DPanel->updateGUIManager();
    }

    EditorPtr boundaryEditor;
    generateBoundaryGraphExtrusionManager(m_project, m_unitsManager, boundaryEditor);
    getBoundaryPanel3D()->getBoundaryGraphExtrusionManager() =
        boost::dynamic_pointer_cast<ci::geometry::BoundaryGraphExtrusionGUIManager>(boundaryEditor);

    if (wholeModel)
    {
        getBoundaryPanel3D()->updateGUIManager3D();
        simulation->updateGUIManager3D();
        // The canvas and the Simulation panel share one label manager, the one passed to
        // generateGUIManagers3D above.
        if (m_3DLabelManager)
        {
            if (m_glCanvas)
                m_glCanvas->setLabelManager(m_3DLabelManager);
            simulation->setLabelManager(m_3DLabelManager);
        }
    }
}

void MainFrame3D::updateControls(int page)
{
    if (m_bLoading)
        return;
    // The old value is put back at the end instead of false, so that a call made during a page
    // change does not end that state for its caller.
    const bool wasPageChanging = m_bPageChanging;
    m_bPageChanging = true;
    MainFrame::updateControls(page);
    // A negative page means the selected one; if none is selected, p stays negative and neither
    // tab is refreshed.
    const int p = page < 0 ? selectedPage() : page;
    if (p >= 0 && p == pagePosition(ID_LINES_PANEL))
        update3DSectionsList();
    else if (m_3DPanel && p >= 0 && p == pagePosition(ID_3D_STRUCTURE_PANEL))
        m_3DPanel->updateControls();
    m_bPageChanging = wasPageChanging;
}

// Opens the project on its first section, then moves to the whole model if the 3D simulation
// validator holds parameters. Without a result editor, a validator or parameters it stays on the
// first section.
void MainFrame3D::loadProjectSuccess()
{
    // The opened project starts on its first section: the choices of the
    // project before must not put it on "3D".
    select3DSection(0, 0, 0, 0);
    MainFrame::loadProjectSuccess();
    const auto results =
        boost::dynamic_pointer_cast<ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>>(
            getSimulationPanel3D()->get3DSimulationManager());
    const auto simulator = results ? results->getSimulatorValidator() : nullptr;
    if (!simulator || simulator->getParameterMap().empty())
        return;
    // The stored results are shown; the task runs only over a valid step.
    const ScopedFlag selecting(m_bSelectingLoadedResults);
    // The last item is "3D": with three sections the count is 4 and index 3 is chosen. The flag
    // above stays set until this method returns, so OnComboBox can see it during the selection.
    const Combo* choice = getSimulationPanel3D()->getSectionChoice();
    getSimulationPanel3D()->setCurrentSimulationSection(static_cast<int>(choice->GetCount()) - 1);
}

// Starts the pipeline step that the rule picks for the tab. When the extrusion or boundary step
// has no validator, nothing starts, and there is no fallback to the 2D task.
void MainFrame3D::startTaskForPageChange(int page)
{
    // The index is checked before GetPage is called, so a negative or too large page gives
    // wxID_NONE instead of reaching for a missing page.
    const int pageId = page >= 0 && static_cast<std::size_t>(page) < m_mainNotebook->GetPageCount()
                           ? m_mainNotebook->GetPage(static_cast<std::size_t>(page))->GetId()
                           : wxID_NONE;
    const auto graph = boost::dynamic_pointer_cast<ci::heat_conduction_3d::ValidatorGraph<double>>(
        m_project->getValidatorGraph());
    switch (frame3d::pageChangeTask(pageId, onWholeModel(getElementsPanel3D()->getSectionChoice())))
    {
    case frame3d::PageTask::Extrusion:
        if (graph && graph->getExtrusionValidator())
            m_taskManager->startTask(
                boost::static_pointer_cast<ci::AlgorithmValidator>(graph->getExtrusionValidator()),
                GRAPH_EXTRUSION_TASK_ID, ci::Translation::getTranslation("Preparing extrusion"),
                TaskManager::WAIT_FOR_TASKS);
        return;
    case frame3d::PageTask::BoundaryCopy:
        if (graph && graph->getBoundaryCopyExtrusionValidator())
            m_taskManager->startTask(graph->getBoundaryCopyExtrusionValidator(),
                                     BOUNDARY_COPY_GRAPH_EXTRUSION_TASK_ID,
                                     ci::Translation::getTranslation("Performing boundary algorithms"),
                                     TaskManager::WAIT_FOR_TASKS);
        return;
    case frame3d::PageTask::As2D:
        MainFrame::startTaskForPageChange(page);
        return;
    }
}

void MainFrame3D::switchTo3DView()
{
    if (!m_glCanvas || !m_glCanvas->getCamera())
        return;
    // A canvas already in a 3D view is left as it is, which keeps its present camera. A missing
    // view is treated like a 2D one.
    const CameraView* view = m_glCanvas->getCamera()->getCurrentView();
    if (!view || !view->is3D)
        m_glCanvas->enable3DView(true, false);
}

// Also true while nothing is selected, since only the "3D" item itself counts as the whole model.
bool MainFrame3D::boundaryOnSection() const
{
    return !onWholeModel(getBoundaryPanel3D()->getSectionChoice());
}

// Handles the end of a task in a fixed order: the tab and canvas mode of a 3D task first, then the
// base class for every task, then the error text and the switch to the 3D view.
void MainFrame3D::handleTaskEndEvent(SimulatorEvent& event)
{
    const int taskId = event.m_iValue;
    // The shown tab is read before notebookTaskEnd runs, because a failure can lead back to
    // another tab. An extrusion ending on the Elements tab thus gets ViewElementsGroups, on other
    // tabs ViewGraphExtrusion.
    const frame3d::TaskEndRoute route =
        frame3d::taskEndRoute(taskId, selectedPage() == pagePosition(ID_ELEMENTS_PANEL));
    if (route.returnPageId != -1)
        notebookTaskEnd(event, pagePosition(route.returnPageId), route.viewMode);
    MainFrame::handleTaskEndEvent(event);

    if (route.reportsBoundaryError)
    {
        const auto graph = boost::dynamic_pointer_cast<ci::heat_conduction_3d::ValidatorGraph<double>>(
            m_project->getValidatorGraph());
        const auto boundary =
            graph ? boost::dynamic_pointer_cast<ci::geometry::BoundaryGraphExtrusionValidator>(
                        graph->getBoundaryExtrusionValidator())
                  : nullptr;
        // A failed simulation comes here too, so a message held by the boundary validator is shown
        // for it as well. A failure without a message opens no box.
        if (!event.m_bResult && boundary && !boundary->errorMessage.empty())
        {
            // Parented, so that the box cannot open behind the window.
            wxMessageDialog box(this, wxString::FromUTF8(boundary->errorMessage), frameText("Error"),
                                wxOK | wxCENTRE);
            box.ShowModal();
        }
        // Either choice standing on "3D" is enough, and the result of the task is not asked.
        if (onWholeModel(getBoundaryPanel3D()->getSectionChoice()) ||
            onWholeModel(getSimulationPanel3D()->getSectionChoice()))
            switchTo3DView();
    }
    if (taskId == GRAPH_EXTRUSION_TASK_ID)
    {
        switchTo3DView();
        // The tab that shows the stack opens on all of it, also when the
        // camera was in a 3D view already (from the whole model's results).
        if (event.m_bResult && m_glCanvas)
            m_glCanvas->zoomExtent(false, 1.0, true);
    }
}

// Gathers the state of the tabs and leaves the decision to the rule. For example, in the
// ViewBoundary mode with the Boundary choice on a section the tool is off, unless the page is the
// Elements tab standing on "3D".
bool MainFrame3D::enable3DTool(int page) const
{
    frame3d::ToolFacts facts;
    facts.elementsPage = page == pagePosition(ID_ELEMENTS_PANEL);
    facts.elementsIn3D = onWholeModel(getElementsPanel3D()->getSectionChoice());
    facts.base = MainFrame::enable3DTool(page);
    // Without a canvas the mode is 0, the same value ToolFacts starts with.
    facts.viewMode = m_glCanvas ? m_glCanvas->getViewMode() : 0;
    facts.boundaryIn3D = !boundaryOnSection();
    facts.simulationPage = page == pagePosition(ID_SIMULATION_PANEL);
    facts.simulationIn3D = onWholeModel(getSimulationPanel3D()->getSectionChoice());
    return frame3d::enable3DTool(facts);
}

// The name is stored while its section is still current, before the base class deals with the
// change of tab.
void MainFrame3D::OnMainNotebookPageChanging(wxAuiNotebookEvent& event)
{
    // A name typed into the Lines tab's combo box is kept when the user goes
    // straight to another tab.
    sectionNameChanged();
    MainFrame::OnMainNotebookPageChanging(event);
}

void MainFrame3D::OnMainNotebookPageChanged(wxAuiNotebookEvent& event)
{
    MainFrame::OnMainNotebookPageChanged(event);
}

} // namespace Veltrin
