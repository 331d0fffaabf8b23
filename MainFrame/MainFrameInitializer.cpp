#include "MainFrameInitializer.h"

#include "ApplicationServices.h"
#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "CanvasPictureHost.h"
#include "ElementsPanel.h"
#include "FormResources.h"
#include "GLCanvas.h"
#include "LabelToolFrame.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameInitializerRules.h"
#include "MessageFrame.h"
#include "ProjectData.h"
#include "PythonConsoleFrame.h"
#include "ReportTagFactory.h"
#include "RichTextReportFrame.h"
#include "ScriptEditorMainFrame.h"
#include "Settings.h"
#include "SimulationPanel.h"
#include "SimulationTask.h"
#include "SimulationTimePanel.h"
#include "TabPanelInitStruct.h"
#include "TaskManager.h"
#include "ValidatorGraphInst.h"
#include "ViewsFrame.h"
#include "ViewsGUIManager.h"
#include "python/ScriptOutputSink.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviGraphicLayout/NativeRules.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "wx_utility/ClientData.h"

#include <boost/make_shared.hpp>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/timer.h>

namespace Veltrin
{

void MainFrameInitializer::init(const wxString& inputFile, const wxString& customOption1)
{
    MainFrame& frame = *m_pMainFrame;
    frame.SetAutoLayout(true);
    // Nested maps of projects and results keep the keys they were stored with
    // and are only filled where keys are missing.
    TorviKastelworksWidgets::ParameterMapDescriptorGUI::m_bValueCompleteCheck = false;
    const auto factory = boost::make_shared<ReportTagFactory>(frame.m_unitsManager);
    // The reports' "Software: Veltrin <software_version>" line.
    factory->setVersionText(frame.m_application.getVersionText().ToStdWstring());
    frame.m_taskManager =
        boost::make_shared<TaskManager>(&frame, [&frame](int flags) { frame.enableForTask(flags); });
    // Started or stopped by applySettings from the "backup" group.
    frame.m_backupTimer = boost::make_shared<wxTimer>(&frame, frame.m_iBackupTimerId);
    TorviKastelworksWidgets::ParamDescriptorGUI::m_bUseCustomControls = true;

    {
        // Each styled widget would restyle every widget of the screen: the
        // window's styling reaches the toolkit once, when it is built.
        const TorviKastelworksWidgets::native::RuleBatch styling;
        initGLCanvas(factory);
        initChildFrames(factory);
        initPanels(factory);
        initScriptEditor();
        initToolBarAndMenu();
        // Shown before its panes are laid out and the project is first
        // viewed, so that both take the window's real size. Raised too: the
        // toolkit holds a first window's show back until the window manager
        // has told its frame's size, and raising shows it at once.
        frame.Show();
        frame.Raise();
        initAui();
        initLayout();

        frame.m_pageSetupData.SetMarginTopLeft(wxPoint(15, 15));
        frame.m_pageSetupData.SetMarginBottomRight(wxPoint(15, 15));
        frame.m_bLoading = false;
        frame.applySettings(ci::ParameterMap());
        frame.clearProject(true);
        initConnect();
    }
    initStartupLoad(inputFile, customOption1);
}

void MainFrameInitializer::getInitStruct(TabPanelInitStruct& out,
                                         const boost::shared_ptr<ReportTagFactory>& factory) const
{
    MainFrame* frame = m_pMainFrame;
    out = TabPanelInitStruct();
    out.mainFrame = frame;
    out.glCanvas = frame->m_glCanvas;
    out.project = frame->m_project;
    out.validatorGraph = frame->m_project->getValidatorGraph();
    out.settings = frame->m_settings;
    out.unitsManager = frame->m_unitsManager;
    out.taskManager = frame->m_taskManager;
    out.reportTagFactory = factory;
    out.regenerateManagers = [frame] { frame->generateProjectManagers(false, false); };
    out.currentGlobalParametersValidator = [frame] { return frame->getCurrentGlobalParametersValidator(); };
}

void MainFrameInitializer::initGLCanvas(const boost::shared_ptr<ReportTagFactory>& factory)
{
    MainFrame* frame = m_pMainFrame;
    const GLCanvasRequest request = glCanvasRequest(frame->m_settings->getFSAASamples());
    GLCanvas* canvas =
        GLCanvas::create(frame->m_viewportPanel, wxID_ANY, request.flags, request.depthBits, request.samples,
                         wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, wxT("Torvi GL Canvas"));
    frame->m_glCanvas = canvas;
    frame->m_viewportSizer->Insert(0, canvas, 1, wxEXPAND, 5);
    canvas->setProject(frame->m_project);
    canvas->setSettings(frame->m_settings);
    canvas->setUnitsManager(frame->m_unitsManager);
    canvas->setReportTagFactory(factory);
    canvas->setResourceFolder(frame->m_strAppFolder);
    canvas->setClickCallback([frame] { frame->stopOperations(false); });
    canvas->setLabelSelectionCallback(
        [frame](const std::set<boost::shared_ptr<LabelValidator>>& labels, bool changed)
        { frame->labelSelectionChanged(labels, changed); });
}

void MainFrameInitializer::initChildFrames(const boost::shared_ptr<ReportTagFactory>& factory)
{
    MainFrame* frame = m_pMainFrame;

    // The file dialogs of every window start in the open project's folder
    // until one of their kind has been used; a new main window remembers none.
    ci::wx::FileDialogFolders::shared().forgetAll();
    frame->m_dialogFoldersProject = std::make_unique<ci::wx::FileDialogFolders::ProjectRegistration>(
        ci::wx::FileDialogFolders::shared(), [frame] { return frame->m_strProjectFile; });

    frame->m_viewsFrame = new ViewsFrame(frame);
    frame->m_viewsFrame->setGLCanvas(frame->m_glCanvas);
    frame->m_viewsFrame->initAui();

    frame->m_labelToolFrame = new LabelToolFrame(
        frame, factory,
        [frame](const boost::shared_ptr<LabelValidator>& label) { frame->labelParamsChanged(label); },
        [frame] { frame->stopOperations(true); });
    frame->m_viewsFrame->setLabelToolFrame(frame->m_labelToolFrame);
    frame->m_labelToolFrame->setUnitsManager(frame->m_unitsManager);
    frame->m_labelToolFrame->setView(frame->m_glCanvas);
    frame->m_labelToolFrame->initAui();

    // Clearing and loading keep the document object, so the start-up one
    // stays the project the report reads and writes.
    const boost::shared_ptr<ProjectData> project = frame->m_project;
    frame->m_reportFrame = new RichTextReportFrame(
        factory, frame->m_settings,
        [project](ci::ParameterMap& params) { params = project->getReportParams(); },
        [project](const ci::ParameterMap& params) { project->setReportParams(params); }, wxT("report1.xml"),
        frame->m_strAppFolder, frame, translated("Print report"), wxID_ANY, wxDefaultPosition, wxDefaultSize,
        // In front of the main window, which is locked while it is open.
        wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);

    frame->m_messageFrame =
        new MessageFrame(frame, translated("Generating report, please wait..."), translated("Warning"), 0);

    // The document calls the load hook on the GUI thread only: a load made
    // by a task keeps the report's bytes until the task has ended.
    RichTextReportFrame* report = frame->m_reportFrame;
    project->setSaveReportFunction([report](wxOutputStream& stream) { report->saveTemplateWX(stream); });
    project->setLoadReportFunction([report](wxInputStream& stream) { report->loadTemplateWX(stream); });
}

void MainFrameInitializer::createPanels()
{
    MainFrame* frame = m_pMainFrame;
    wxAuiNotebook* notebook = frame->m_mainNotebook;
    frame->m_linesPanel = new LinesPanel(notebook);
    frame->m_elementsPanel = new ElementsPanel(notebook);
    frame->m_areasPanel = new AreasPanel(notebook);
    frame->m_boundaryPanel = new BoundaryPanel(notebook);
    frame->m_simulationPanel = new SimulationPanel(notebook);
}

namespace
{

// Inserts an initialised page with its bitmap and the name the graphic
// layout reloads it from, and lists it with the window's tab panels.
void addTabPage(MainFrame& frame, wxAuiNotebook* notebook, wxWindow* page, TabPanel* tab)
{
    for (const TabPageBitmaps& entry : tabPageBitmaps())
    {
        if (entry.windowId != page->GetId())
            continue;
        const std::size_t index = std::min(entry.insertIndex, notebook->GetPageCount());
        notebook->InsertPage(index, page, wxEmptyString, false, formBitmap(entry.bitmap, wxSize(48, 24)));
        page->SetClientObject(new ci::wx::ClientData(originalBitmapKey, entry.originalBitmap));
        break;
    }
    frame.addTabPanel(tab);
}

} // namespace

void MainFrameInitializer::initPanels(const boost::shared_ptr<ReportTagFactory>& factory)
{
    MainFrame* frame = m_pMainFrame;
    TabPanelInitStruct record;
    getInitStruct(record, factory);
    createPanels();
    wxAuiNotebook* notebook = frame->m_mainNotebook;

    frame->m_linesPanel->init(record);
    addTabPage(*frame, notebook, frame->m_linesPanel, frame->m_linesPanel);

    frame->m_elementsPanel->init(
        record, [frame] { frame->stopOperations(true); },
        [frame]() -> boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
        { return frame->getCurrentSimulatorValidator(); },
        [frame] { frame->simulationResultsModified(); });
    frame->m_elementsPanel->getElementsGroupsParamsPanel()->setLayoutCallback(
        [frame] { frame->mainNotebookLayoutModified(); });
    addTabPage(*frame, notebook, frame->m_elementsPanel, frame->m_elementsPanel);

    frame->m_areasPanel->init(record, frame->m_project->getImageLibrary());
    addTabPage(*frame, notebook, frame->m_areasPanel, frame->m_areasPanel);

    frame->m_boundaryPanel->init(record, frame->m_climaticCountries);
    addTabPage(*frame, notebook, frame->m_boundaryPanel, frame->m_boundaryPanel);

    frame->m_simulationTimePanel = new SimulationTimePanel(frame->m_viewportPanel);
    frame->m_simulationTimePanel->init(frame->m_glCanvas, factory,
                                       [frame]
                                       { return frame->m_simulationPanel->getCurrentSimulationManager(); });
    frame->m_viewportSizer->Add(frame->m_simulationTimePanel, 0, wxEXPAND, 5);

    frame->m_simulationPanel->init(
        record, frame->m_simulationTimePanel, frame->m_elementsPanel->getElementsGroupsParamsPanel(),
        frame->m_labelToolFrame, frame->m_viewsFrame, [frame] { frame->enableToolsAndMenus(-1); },
        [frame] { frame->cleanSimulationData(); }, [frame] { frame->simulationResultsModified(); });
    addTabPage(*frame, notebook, frame->m_simulationPanel, frame->m_simulationPanel);

    const auto layoutModified = [frame] { frame->mainNotebookLayoutModified(); };
    frame->m_areasPanel->getConstructionMaterialsPanel()->m_layoutModifiedCallback = layoutModified;
    for (TorviKastelworksWidgets::TorviParamsPanel* panel :
         {frame->m_areasPanel->getBoundaryAlgorithmParamsPanel(), frame->m_simulationPanel->getParamsPanel(),
          frame->m_simulationPanel->getRenderingSettingsParamsPanel(),
          frame->m_simulationPanel->getResultsParamsPanel()})
        if (panel)
            panel->setLayoutCallback(layoutModified);

    const boost::shared_ptr<ViewsGUIManager>& views = frame->m_simulationPanel->getViewsManager();
    frame->m_viewsFrame->setViewsManager(views);
    factory->setViewsManager(views);
    factory->setViewRootsMaker(makeViewRootsMaker(*factory));
    if (views)
        views->m_changedCallback = [frame] { frame->updateReportTags(); };
}

void MainFrameInitializer::initScriptEditor()
{
    MainFrame* frame = m_pMainFrame;
    // Run in the editor runs the project's simulation, as Simulate does.
    auto* editor = new ScriptEditor::ScriptEditorMainFrame(
        frame, [frame](wxCommandEvent& event) { frame->m_simulationPanel->OnUpdateSimulation(event); },
        frame->m_strAppFolder);
    frame->m_scriptEditor = editor;
    frame->m_project->setScriptSourceFunction([frame](const std::string& name, std::string& source)
                                              { frame->getScriptSource(name, source); });
    // Scripts started from the window print into the editor's output, and
    // their window commands reach this window.
    ScriptOutputTarget target;
    target.sink = textControlSink(frame, editor->m_outputTextCtrl);
    target.mainWindow = frame;
    frame->m_project->setScriptOutputTarget(target);
    frame->resetScriptEditor();
    frame->m_pythonConsole = new PythonConsoleFrame(frame);
}

void MainFrameInitializer::initToolBarAndMenu()
{
    MainFrame* frame = m_pMainFrame;
    wxAuiToolBar* toolBar = frame->m_auiToolBar;
    toolBar->EnableTool(ID_3D_VIEW, false);
    toolBar->ToggleTool(ID_SELECTION_THRESHOLD_SMALL, true);
    for (const int id : {ID_VIEW_USED_MATERIALS, ID_VIEW_USED_BOUNDARIES, ID_VIEW_LAMBDA_EQ})
        frame->m_menubar->Enable(id, false);
    // Enabled later by the window's own key combination.
    frame->m_menubar->Enable(ID_VIEW_SCRIPT_EDITOR, false);
    wxFileHistory& history = frame->m_application.getFileHistory();
    history.UseMenu(frame->m_fileMenu);
    history.AddFilesToMenu(frame->m_fileMenu);
    toolBar->Realize();
    frame->enableToolsAndMenus(0);
}

} // namespace Veltrin
