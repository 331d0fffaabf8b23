// Emptying the window for a new project and rebuilding the editors of the
// project, which every new project, load and import goes through.

#include "MainFrame.h"

#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "EdilclimaExchangeFolder.h"
#include "ElementsPanel.h"
#include "GLCanvas.h"
#include "GUIManagersGenerator.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "ProjectData.h"
#include "RichTextReportFrame.h"
#include "SimulationPanel.h"
#include "TaskManager.h"
#include "ViewsFrame.h"

#include "parameter/Parameters.h"

#include <wx/aui/auibook.h>
#include <wx/stattext.h>

namespace Veltrin
{

namespace
{

// Restores the window's verbose flag however the scope is left.
class VerboseOff
{
public:
    explicit VerboseOff(MainFrame& frame) : m_frame(frame), m_bWasVerbose(frame.getVerbose())
    {
        m_frame.setVerbose(false);
    }
    ~VerboseOff() { m_frame.setVerbose(m_bWasVerbose); }
    VerboseOff(const VerboseOff&) = delete;
    VerboseOff& operator=(const VerboseOff&) = delete;

private:
    MainFrame& m_frame;
    bool m_bWasVerbose;
};

} // namespace

void MainFrame::clearProject(bool defaultBoundaries)
{
    const VerboseOff quiet(*this);

    std::string uComputation;
    if (const ci::ParameterMap* simulation = ci::pparam("simulation", m_settings->m_parameters))
        ci::get_param("default_u_computation", *simulation, uComputation);

    // No task may still validate the nodes that the clear replaces.
    if (m_taskManager)
        m_taskManager->clear();
    m_project->clear(true, defaultBoundaries, uComputation);
    if (m_reportFrame)
        m_reportFrame->clear();

    generateProjectManagers(true, false);
    stopOperations(true);

    m_strProjectFile.clear();
    // The emptied project starts with the toggles as the user left them: they decide what a run
    // computes (the mould feature its condensation and mould runs), which must not change behind
    // the user's back. Before the Lines page is shown: a tab's rebuilt controls can take the focus,
    // and with it the notebook's page.
    for (TabPanel* panel : m_tabPanels)
        panel->reapplyFeatures();
    const int linesPage = clearCanvasAndShowLines();
    updateControls(-1);
    m_linesPanel->setNeutralDirections();

    updateProjectTitle(false);
    resetScriptEditor();
    updateReportTags();

    destroyGlazingSystemFrame();
    m_project->makeUndirty();
    if (linesPage >= 0 && selectedPage() != linesPage)
        m_mainNotebook->SetSelection(static_cast<std::size_t>(linesPage));
    // The exchange files of the project just left go with it.
    clearEdilclimaExportFiles();
    setStatusText(2, wxEmptyString);
}

int MainFrame::clearCanvasAndShowLines()
{
    if (m_glCanvas)
        m_glCanvas->clear();
    const int linesPage = pagePosition(ID_LINES_PANEL);
    if (linesPage >= 0)
        m_mainNotebook->SetSelection(static_cast<std::size_t>(linesPage));
    return linesPage;
}

void MainFrame::generateProjectManagers(bool resetIndices, bool keepIndices)
{
    if (resetIndices && !keepIndices)
        for (TabPanel* panel : m_tabPanels)
        {
            panel->m_iCurrentConstructionLines = 0;
            panel->m_iCurrentElementsGroup = 0;
            panel->m_iCurrentAreas = 0;
            panel->m_iCurrentBoundary = 0;
        }

    generateGUIManagers(
        m_project, m_unitsManager, m_reportFrame ? m_reportFrame->getReportTagFactory() : nullptr,
        m_linesPanel->getConstructionLinesManagers(), m_elementsPanel->getElementsGroupsManagers(),
        m_areasPanel->getAreasManagers(), m_boundaryPanel->getBoundaryManagers(),
        m_simulationPanel->getSimulationManagers(), m_labelManagers, resetIndices);

    const boost::shared_ptr<LabelGUIManager> labelManager = getCurrentLabelManager();
    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator> globalParameters =
        getCurrentGlobalParametersValidator();
    m_linesPanel->updateGUIManager();
    m_elementsPanel->updateGUIManager();
    m_areasPanel->updateGUIManager();
    m_boundaryPanel->updateGUIManager();
    m_simulationPanel->updateGUIManager();
    if (m_glCanvas)
        m_glCanvas->setGlobalParameters(globalParameters);
    if (labelManager)
    {
        if (m_glCanvas)
            m_glCanvas->setLabelManager(labelManager);
        if (m_labelToolFrame)
            m_labelToolFrame->setLabelManager(labelManager);
        if (m_viewsFrame)
        {
            m_viewsFrame->setLabelManager(labelManager);
            // A new or opened document: the selected view was one of the previous document's.
            if (resetIndices && !keepIndices)
                m_viewsFrame->forgetSelectedView();
        }
        m_simulationPanel->setLabelManager(labelManager);
    }
    connectParamsPanels();
    updateLabels();
}

} // namespace Veltrin
