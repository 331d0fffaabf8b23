#include "MainFrameInitializer.h"

#include "ApplicationServices.h"
#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "ElementsPanel.h"
#include "FormResources.h"
#include "GLCanvas.h"
#include "LabelToolFrame.h"
#include "MainFrame.h"
#include "MessageFrame.h"
#include "ProjectData.h"
#include "ReportTagFactory.h"
#include "RichTextReportFrame.h"
#include "ScriptEditorMainFrame.h"
#include "SimulationPanel.h"
#include "SimulationTask.h"
#include "SimulationTimePanel.h"
#include "SimulatorEvent.h"
#include "TaskManager.h"
#include "ViewsFrame.h"
#include "ViewsGUIManager.h"
#include "python/ScriptOutputSink.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/sizer.h>
#include <wx/timer.h>

namespace Veltrin
{

void MainFrameInitializer::init(const wxString& inputFile, const wxString& customOption1)
{
    const auto reportTagFactory = boost::make_shared<ReportTagFactory>(m_frame.m_unitsManager);
    initTaskManager();
    initBackupTimer();
    initGLCanvas(reportTagFactory);
    initChildFrames(reportTagFactory);
    createPanels();
    initPanels(reportTagFactory);
    initScriptEditor();
    // The product's name is shown untranslated in the title.
    m_frame.SetTitle(m_frame.m_application.getDisplayName());
    m_frame.m_strTitle = m_frame.GetTitle();
    m_frame.m_mgr.Update();
    m_frame.m_pageSetupData.SetMarginTopLeft(wxPoint(15, 15));
    m_frame.m_pageSetupData.SetMarginBottomRight(wxPoint(15, 15));
    m_frame.m_bLoading = false;
    m_frame.applySettings(ci::ParameterMap());
    m_frame.clearProject(true);
    bindHandlers();
    initStartupLoad(inputFile, customOption1);
}

void MainFrameInitializer::initTaskManager()
{
    MainFrame& frame = m_frame;
    frame.m_taskManager =
        boost::make_shared<TaskManager>(&frame, [&frame](int flags) { frame.enableForTask(flags); });
}

void MainFrameInitializer::initBackupTimer()
{
    m_frame.m_backupTimer = boost::make_shared<wxTimer>(&m_frame, m_frame.m_iBackupTimerId);
}

void MainFrameInitializer::initGLCanvas(const boost::shared_ptr<ReportTagFactory>& reportTagFactory)
{
    const int samples = m_frame.m_settings->getFSAASamples();
    GLCanvas* canvas =
        GLCanvas::create(m_frame.m_viewportPanel, wxID_ANY, samples > 0 ? 3 : 1, 24, samples,
                         wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, wxT("Torvi GL Canvas"));
    canvas->setProject(m_frame.m_project);
    canvas->setSettings(m_frame.m_settings);
    canvas->setUnitsManager(m_frame.m_unitsManager);
    canvas->setReportTagFactory(reportTagFactory);
    canvas->setResourceFolder(m_frame.m_strAppFolder);
    m_frame.m_viewportSizer->Add(canvas, 1, wxEXPAND);
    m_frame.m_glCanvas = canvas;
}

void MainFrameInitializer::initChildFrames(const boost::shared_ptr<ReportTagFactory>& reportTagFactory)
{
    m_frame.m_labelToolFrame = new LabelToolFrame(&m_frame);
    m_frame.m_viewsFrame = new ViewsFrame(&m_frame);
    m_frame.m_reportFrame = new RichTextReportFrame(&m_frame, reportTagFactory);
    m_frame.m_messageFrame =
        new MessageFrame(&m_frame, translated("Generating report, please wait..."), translated("Warning"), 0);
}

void MainFrameInitializer::createPanels()
{
    wxAuiNotebook* notebook = m_frame.m_mainNotebook;
    m_frame.m_linesPanel = new LinesPanel(notebook);
    m_frame.m_elementsPanel = new ElementsPanel(notebook);
    m_frame.m_areasPanel = new AreasPanel(notebook);
    m_frame.m_boundaryPanel = new BoundaryPanel(notebook);
    m_frame.m_simulationPanel = new SimulationPanel(notebook);
}

void MainFrameInitializer::initPanels(const boost::shared_ptr<ReportTagFactory>& reportTagFactory)
{
    MainFrame& frame = m_frame;
    TabPanelInitStruct record;
    record.mainFrame = &frame;
    record.glCanvas = frame.m_glCanvas;
    record.project = frame.m_project;
    record.validatorGraph = frame.m_project->getValidatorGraph();
    record.settings = frame.m_settings;
    record.unitsManager = frame.m_unitsManager;
    record.taskManager = frame.m_taskManager;
    record.reportTagFactory = reportTagFactory;
    record.regenerateManagers = [&frame] { frame.generateProjectManagers(true, true); };
    record.currentGlobalParametersValidator = [&frame]
    { return frame.getCurrentGlobalParametersValidator(); };

    const struct
    {
        wxWindow* page;
        TabPanel* tab;
        std::size_t index;
        const char* bitmap;
    } pages[] = {
        {frame.m_linesPanel, frame.m_linesPanel, 0, "Icons/VeltrinLinesTab.png"},
        {frame.m_elementsPanel, frame.m_elementsPanel, 1, "Icons/VeltrinElementsTab.png"},
        {frame.m_areasPanel, frame.m_areasPanel, 2, "Icons/VeltrinAreasTab.png"},
        {frame.m_boundaryPanel, frame.m_boundaryPanel, 4, "Icons/VeltrinBoundaryTab.png"},
        {frame.m_simulationPanel, frame.m_simulationPanel, 5, "Icons/VeltrinSimulationTab.png"},
    };
    wxAuiNotebook* notebook = frame.m_mainNotebook;
    for (const auto& page : pages)
    {
        page.tab->init(record);
        const std::size_t index = std::min(page.index, notebook->GetPageCount());
        notebook->InsertPage(index, page.page, wxEmptyString, false, formBitmap(page.bitmap, wxSize(48, 24)));
        frame.addTabPanel(page.tab);
    }
    frame.m_simulationTimePanel = new SimulationTimePanel(frame.m_viewportPanel);
    frame.m_simulationTimePanel->init(frame.m_glCanvas, reportTagFactory,
                                      [&frame]
                                      { return frame.m_simulationPanel->getCurrentSimulationManager(); });
    frame.m_viewportSizer->Add(frame.m_simulationTimePanel, 0, wxEXPAND);
    frame.m_simulationPanel->init(
        record, frame.m_simulationTimePanel, frame.m_elementsPanel->getElementsGroupsParamsPanel(),
        frame.m_labelToolFrame, frame.m_viewsFrame, [&frame] { frame.enableToolsAndMenus(-1); },
        [&frame] { frame.cleanSimulationData(); }, [&frame] { frame.simulationResultsModified(); });
    frame.m_viewsFrame->setViewsManager(frame.m_simulationPanel->getViewsManager());
    reportTagFactory->setViewsManager(frame.m_simulationPanel->getViewsManager());
    frame.m_simulationPanel->getViewsManager()->m_changedCallback = [&frame] { frame.updateReportTags(); };
}

void MainFrameInitializer::initScriptEditor()
{
    MainFrame& frame = m_frame;
    auto* editor = new ScriptEditor::ScriptEditorMainFrame(
        &frame, ScriptEditor::ScriptEditorMainFrame::RunCallback(), frame.m_strAppFolder);
    frame.m_scriptEditor = editor;
    frame.m_project->setScriptSourceFunction([&frame](const std::string& key, std::string& source)
                                             { frame.getScriptSource(key, source); });
    ScriptOutputTarget target;
    target.sink = textControlSink(&frame, editor->m_outputTextCtrl);
    target.mainWindow = &frame;
    frame.m_project->setScriptOutputTarget(target);
    frame.resetScriptEditor();
}

void MainFrameInitializer::bindHandlers()
{
    MainFrame& frame = m_frame;
    frame.Bind(SIMULATOR_EVT, &MainFrame::OnSimulatorEvent, &frame);
    frame.Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &MainFrame::OnMainNotebookPageChanging, &frame);
    frame.Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &MainFrame::OnMainNotebookPageChanged, &frame);
    frame.Bind(wxEVT_BUTTON, &MainFrame::OnButtonClicked, &frame);
    frame.Bind(wxEVT_TIMER, &MainFrame::OnBackupTimer, &frame, frame.m_iBackupTimerId);
    frame.m_simulationPanel->Bind(wxEVT_CHILD_FOCUS, &MainFrame::OnChildFocusLock, &frame);
}

void MainFrameInitializer::initStartupLoad(const wxString& inputFile, const wxString& customOption1)
{
    MainFrame& frame = m_frame;
    const int linesPage = frame.pagePosition(ID_LINES_PANEL);
    if (linesPage >= 0)
        frame.m_mainNotebook->SetSelection(static_cast<std::size_t>(linesPage));
    frame.m_strStartupOption = customOption1;
    frame.connectReportWindow();
    // A batch script runs instead of every other start-up step.
    if (inputFile.Lower().EndsWith(wxT(".py")))
    {
        queueSimulatorEvent(&frame, SimulatorEvent::RUN_SCRIPT_FILE, 0, false, inputFile);
        return;
    }
    // The start-up template comes with the template commands; without a file
    // the window starts with the empty project that clearProject made.
    if (!inputFile.empty())
        frame.CallAfter([&frame, inputFile] { frame.loadProjectStartup(inputFile); });
    frame.CallAfter([&frame] { frame.startupChecks(); });
}

} // namespace Veltrin
