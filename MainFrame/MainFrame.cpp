#include "MainFrame.h"

#include "ApplicationServices.h"
#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "ElementsPanel.h"
#include "FormResources.h"
#include "FrameIds.h"
#include "GLCanvas.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "MainFrameInitializer.h"
#include "MainFrameRules.h"
#include "ProjectData.h"
#include "PythonConsoleFrame.h"
#include "RichTextReportFrame.h"
#include "ScriptEditorMainFrame.h"
#include "SimulationPanel.h"
#include "SimulationTimePanel.h"
#include "TaskManager.h"
#include "ValidatorGraphInst.h"
#include "ViewSettings.h"
#include "ViewsFrame.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DBridge.h"

#include "StringUtils.h"
#include "Translation.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/html/helpctrl.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/menuitem.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include <functional>
#include <limits>

namespace Veltrin
{

namespace
{

void forEachWindowBelow(wxWindow& root, const std::function<void(wxWindow&)>& visit)
{
    for (wxWindow* child : root.GetChildren())
    {
        visit(*child);
        forEachWindowBelow(*child, visit);
    }
}

} // namespace

MainFrame::MainFrame(wxWindow* parent, const boost::shared_ptr<ProjectData>& project,
                     const boost::shared_ptr<Settings>& settings,
                     const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                     const ClimaticCountries& climaticCountries, const wxString& appFolder,
                     const wxString& userFolder, ApplicationServices& application)
    : MainFrameBase(parent, wxID_ANY, wxString(ci::Translation::getTranslation("Veltrin Suite")),
                    wxDefaultPosition, wxSize(999, 616),
                    wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE | wxTAB_TRAVERSAL),
      m_project(project), m_settings(settings), m_unitsManager(unitsManager),
      m_climaticCountries(climaticCountries), m_strAppFolder(appFolder), m_strUserFolder(userFolder),
      m_application(application), m_iBackupTimerId(ID_BACKUP_TIMER)
{
    // The item keeps a copy of the entry (as its label's accelerator text).
    const struct
    {
        wxMenuItem* item;
        int flags;
        int key;
    } accelerators[] = {
        {m_newMenuItem, wxACCEL_CTRL, 'N'},
        {m_openMenuItem, wxACCEL_CTRL, 'O'},
        {m_batchScriptMenuItem, wxACCEL_CTRL | wxACCEL_SHIFT, 'O'},
        {m_saveMenuItem, wxACCEL_CTRL, 'S'},
        {m_saveAsMenuItem, wxACCEL_CTRL | wxACCEL_SHIFT, 'S'},
    };
    for (const auto& accelerator : accelerators)
    {
        wxAcceleratorEntry entry(accelerator.flags, accelerator.key, accelerator.item->GetId());
        accelerator.item->SetAccel(&entry);
    }
    Bind(wxEVT_CHAR_HOOK, &MainFrame::OnMenuShortcutInList, this);
}

MainFrame::~MainFrame()
{
    m_application.mainFrameDestroying(*this);
    // Its callbacks reach into this window, which the toolkit's focus loss
    // during the destruction below would call.
    if (m_simulationTimePanel)
        m_simulationTimePanel->detach();
    if (m_helpController && m_helpController->GetFrame())
        m_helpController->GetFrame()->Close(false);
    if (m_labelToolFrame)
        m_labelToolFrame->Close(false);
    if (m_viewsFrame)
        m_viewsFrame->Close(false);
    if (m_backupTimer)
        m_backupTimer->Stop();
    // The recent-files list outlives the window and must not keep its menu.
    if (m_fileMenu)
        m_application.getFileHistory().RemoveMenu(m_fileMenu);
    // The task threads report to this window: they end before it goes.
    if (m_taskManager)
        m_taskManager->clear();
}

void MainFrame::init(const wxString& inputFile, const wxString& customOption1)
{
    MainFrameInitializer(*this).init(inputFile, customOption1);
}

void MainFrame::setVerbose(bool verbose)
{
    m_bVerbose = verbose;
    for (TabPanel* panel : m_tabPanels)
        panel->m_bVerbose = verbose;
}

void MainFrame::initViewSettings(ViewSettings& settings) const
{
    settings.m_bViewportExpanded = isViewportExpanded();
    settings.m_fLeftPanelScroll = m_simulationPanel ? m_simulationPanel->getScrolledStartY() : 0.0f;
}

void MainFrame::applyViewSettings(const ViewSettings& settings)
{
    expandViewport(settings.m_bViewportExpanded);
    if (m_simulationPanel)
        m_simulationPanel->setScrolledStartY(settings.m_fLeftPanelScroll);
}

bool MainFrame::isViewportExpanded() const
{
    return !const_cast<wxAuiManager&>(m_mgr).GetPane(m_leftPanel).IsOk();
}

void MainFrame::expandViewport(bool expand)
{
    m_savedLeftPane.min_size.x = m_leftPanel->GetMinWidth();
    wxAuiPaneInfo& pane = m_mgr.GetPane(m_leftPanel);
    if (expand)
    {
        if (!pane.IsOk())
            return;
        m_savedLeftPane = pane;
        m_mgr.DetachPane(m_leftPanel);
        m_leftPanel->Hide();
    }
    else
    {
        if (pane.IsOk())
            return;
        m_leftPanel->Show();
        m_mgr.InsertPane(m_leftPanel, m_savedLeftPane, wxAUI_INSERT_PANE);
    }
    m_mgr.Update();
}

bool MainFrame::Layout()
{
    const int width = GetSize().GetWidth();
    m_statusPanel->SetMinSize(wxSize(width, -1));
    m_auiToolBar->SetMinSize(wxSize(width, m_auiToolBar->GetSize().GetHeight()));
    return MainFrameBase::Layout();
}

void MainFrame::setStatusText(int field, const wxString& text)
{
    wxStaticText* const fields[] = {m_statusText0, m_statusText1, m_statusText2};
    if (field < 0 || field > 2 || fields[field]->GetLabel() == text)
        return;
    fields[field]->SetLabel(text);
    m_statusPanel->Layout();
}

void MainFrame::DoGiveHelp(const wxString& text, bool show)
{
    if (show)
    {
        if (!m_bShowingMenuHelp)
            m_strStatusBeforeMenuHelp = m_statusText0->GetLabel();
        m_bShowingMenuHelp = true;
        m_statusText0->SetLabelText(text);
        m_statusPanel->Layout();
    }
    else if (m_bShowingMenuHelp)
    {
        m_bShowingMenuHelp = false;
        setStatusText(0, m_strStatusBeforeMenuHelp);
    }
}

void MainFrame::resetScriptEditor()
{
    if (!m_scriptEditor)
        return;
    if (m_scriptEditor->IsShown())
        m_scriptEditor->Hide();
    m_scriptEditor->deleteAllTabs();
    for (const auto& [key, text] : m_project->getScripts())
    {
        // The document keeps its scripts as UTF-8, whatever the locale.
        std::wstring source;
        ci::UTF8ToWString(text, source);
        m_scriptEditor->addTab(key, std::wstring(), std::wstring());
        m_scriptEditor->setSource(key, source);
    }
}

void MainFrame::getScriptSource(const std::string& key, std::string& source) const
{
    if (!m_scriptEditor || m_scriptEditor->findPageWithSourceName(key) < 0)
        return;
    std::wstring text;
    m_scriptEditor->getSource(key, text);
    ci::WStringToUTF8(text, source);
}

void MainFrame::waitForTasksEnd() const
{
    if (m_taskManager)
        m_taskManager->waitForTasksEnd();
}

void MainFrame::OnViewLabelToolMenuItem(wxCommandEvent&)
{
    if (!m_labelToolFrame)
        return;
    if (!m_labelToolFrame->IsShown())
    {
        // Beside the pane of tabs, level with its top, over the drawing it labels.
        m_labelToolFrame->showAt(ci::wx::besidePaneLevelWith(*m_mainNotebook, m_labelToolFrame->GetSize()));
        m_labelToolFrame->updateControls();
    }
    else if (m_labelToolFrame->IsIconized())
        m_labelToolFrame->Iconize(false);
    m_labelToolFrame->Raise();
}

void MainFrame::OnViewViewslMenuItem(wxCommandEvent&)
{
    if (!m_viewsFrame)
        return;
    if (!m_viewsFrame->IsShown())
    {
        // Beside the pane of tabs, its bottom on the pane's.
        m_viewsFrame->showAt(
            ci::wx::besideControl(*m_mainNotebook, ci::wx::paneRect(*m_mainNotebook), m_viewsFrame->GetSize()));
        m_viewsFrame->Layout();
        m_viewsFrame->updateControls(true);
    }
    else if (m_viewsFrame->IsIconized())
        m_viewsFrame->Iconize(false);
    m_viewsFrame->Raise();
}

void MainFrame::runScriptFile(const wxString& path, bool commandLine)
{
    if (m_pythonConsole)
        m_pythonConsole->runScript(path, commandLine);
}

void MainFrame::OnResetSettings(wxCommandEvent&)
{
    if (m_bVerbose && wxMessageBox(translated("Do you really want to reset settings to default?"),
                                   translated("Warning"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    CallAfter([this] { resetSettingsToDefaults(); });
}

void MainFrame::mainNotebookLayoutModified()
{
    if (m_bLoading)
        return;
    m_elementsPanel->Layout();
    m_elementsPanel->Refresh();
    m_areasPanel->SetVirtualSize(m_areasPanel->GetBestVirtualSize());
    m_areasPanel->Layout();
    m_areasPanel->Refresh();
    m_boundaryPanel->SetVirtualSize(m_boundaryPanel->GetBestVirtualSize());
    m_boundaryPanel->Layout();
    // The Simulation page scrolls inside, in its column: it is laid out at
    // the best size of what it shows now, never at the pane's width of this
    // moment (its best virtual size), which the fit below may narrow: the
    // page would keep that width beyond the pane's edge. Rows shown or hidden
    // since the last layout have not told their parents.
    forEachWindowBelow(*m_simulationPanel, [](wxWindow& window) { window.InvalidateBestSize(); });
    m_simulationPanel->InvalidateBestSize();
    m_simulationPanel->SetVirtualSize(m_simulationPanel->GetBestSize());
    m_simulationPanel->Layout();
    fitLeftPaneToPages();
}

void MainFrame::requestLeftPaneFit()
{
    if (m_bLeftPaneFitQueued)
        return;
    m_bLeftPaneFitQueued = true;
    CallAfter(
        [this]
        {
            m_bLeftPaneFitQueued = false;
            fitLeftPaneToPages();
        });
}

void MainFrame::fitLeftPaneToPages()
{
    wxAuiPaneInfo& pane = m_mgr.GetPane(m_leftPanel);
    if (!pane.IsOk())
        return; // the viewport is expanded: the pane comes back at its saved width
    // Rows shown or hidden since the last layout have not told their
    // parents: every cached best size below the notebook is stale.
    forEachWindowBelow(*m_mainNotebook, [](wxWindow& window) { window.InvalidateBestSize(); });
    m_mainNotebook->InvalidateBestSize();
    // The tabs other than Simulation keep the widest width they asked for in
    // the session (their rows come and go with the features, their scroll
    // bars with their height); the Simulation tab takes the width of the
    // results it shows now, so that a pane widened for a chart narrows again
    // once the chart has gone. The pane's own best size cannot tell: it
    // never falls below the minimum that the last fit gave it.
    int otherPages = 0;
    int resultsPage = 0;
    for (std::size_t i = 0; i < m_mainNotebook->GetPageCount(); ++i)
    {
        wxWindow* page = m_mainNotebook->GetPage(i);
        const int asked = page->GetBestSize().x;
        if (page == m_simulationPanel)
            resultsPage = asked;
        else
            otherPages = std::max(otherPages, asked);
    }
    m_iWidestOtherPage = std::max(m_iWidestOtherPage, otherPages);
    wxSizer* sizer = m_leftPanel->GetSizer();
    const int measured = sizer != nullptr ? m_leftPanel->ClientToWindowSize(sizer->GetMinSize()).x
                                          : m_leftPanel->GetBestSize().x;
    const int content = paneContentWidth(measured, std::max(otherPages, resultsPage), m_iWidestOtherPage,
                                         resultsPage);
    const int width = leftPaneWidth(content, GetClientSize().x, leftPaneMinimumWidth);
    if (pane.min_size.x == width)
        return;
    pane.MinSize(wxSize(width, -1));
    m_savedLeftPane.min_size.x = width;
    m_mgr.Update();
}

void MainFrame::simulationResultsModified()
{
    updateControls(-1);
    updateReportTags();
}

void MainFrame::handleButtonClickedEvent(wxCommandEvent&) {}

void MainFrame::OnButtonClicked(wxCommandEvent& event)
{
    handleButtonClickedEvent(event);
}

void MainFrame::OnChildFocusLock(wxChildFocusEvent&)
{
    // Not skipped: the Simulation page's column must not scroll to the
    // control that takes the focus.
}

// Current indices and editors ----------------------------------------------

int MainFrame::getCurrentConstructionLines() const
{
    return m_linesPanel->m_iCurrentConstructionLines;
}

int MainFrame::getCurrentElementsGroup() const
{
    return m_elementsPanel->m_iCurrentElementsGroup;
}

int MainFrame::getCurrentAreas() const
{
    return m_areasPanel->m_iCurrentAreas;
}

int MainFrame::getCurrentBoundary() const
{
    return m_boundaryPanel->m_iCurrentBoundary;
}

void MainFrame::setCurrentConstructionLines(int index)
{
    for (TabPanel* panel : {static_cast<TabPanel*>(m_linesPanel), static_cast<TabPanel*>(m_elementsPanel),
                            static_cast<TabPanel*>(m_areasPanel), static_cast<TabPanel*>(m_boundaryPanel),
                            static_cast<TabPanel*>(m_simulationPanel)})
        panel->m_iCurrentConstructionLines = index;
}

void MainFrame::setCurrentElementsGroup(int index)
{
    for (TabPanel* panel :
         {static_cast<TabPanel*>(m_elementsPanel), static_cast<TabPanel*>(m_simulationPanel)})
        panel->m_iCurrentElementsGroup = index;
}

void MainFrame::setCurrentAreas(int index)
{
    for (TabPanel* panel :
         {static_cast<TabPanel*>(m_areasPanel), static_cast<TabPanel*>(m_elementsPanel),
          static_cast<TabPanel*>(m_boundaryPanel), static_cast<TabPanel*>(m_simulationPanel)})
        panel->m_iCurrentAreas = index;
}

void MainFrame::setCurrentBoundary(int index)
{
    for (TabPanel* panel : {static_cast<TabPanel*>(m_elementsPanel), static_cast<TabPanel*>(m_boundaryPanel),
                            static_cast<TabPanel*>(m_simulationPanel)})
        panel->m_iCurrentBoundary = index;
}

EditorPtr MainFrame::getCurrentConstructionLinesManager() const
{
    return m_linesPanel->getCurrentConstructionLinesManager();
}

EditorPtr MainFrame::getCurrentAreasManager() const
{
    return m_areasPanel->getCurrentAreasManager();
}

EditorPtr MainFrame::getCurrentBoundaryManager() const
{
    return m_boundaryPanel->getCurrentBoundaryManager();
}

boost::shared_ptr<ci::heat_conduction_2d::SimulatorValidator> MainFrame::getCurrentSimulatorValidator() const
{
    return m_simulationPanel->getCurrentSimulatorValidator();
}

boost::shared_ptr<ci::ParameterMapAlgorithmValidator> MainFrame::getCurrentGlobalParametersValidator() const
{
    return m_simulationPanel->getCurrentGlobalParametersValidator();
}

boost::shared_ptr<ci::AlgorithmValidator> MainFrame::getCurrentUsedMaterialsValidator() const
{
    return m_project->getValidatorGraph()->getUsedMaterialsValidator(
        m_linesPanel->m_iCurrentConstructionLines, m_areasPanel->m_iCurrentAreas);
}

boost::shared_ptr<LabelGUIManager> MainFrame::getCurrentLabelManager() const
{
    return entryAt(m_labelManagers, m_linesPanel->m_iCurrentConstructionLines, m_areasPanel->m_iCurrentAreas,
                   m_boundaryPanel->m_iCurrentBoundary);
}

BridgePtr MainFrame::getCurrentBridge() const
{
    switch (selectedPageId())
    {
    case ID_LINES_PANEL:
        return m_linesPanel->getGraph2DPrimitivesBridge();
    case ID_ELEMENTS_PANEL:
        return m_elementsPanel->getElementsGroupsBridge();
    case ID_AREAS_PANEL:
        return m_areasPanel->getConstructionMaterialsBridge();
    case ID_BOUNDARY_PANEL:
        return m_boundaryPanel->getBoundaryBridge();
    default:
        return {};
    }
}

namespace
{

// Undo (or redo) of the shown tab's editor through its bridge; else of the
// label editor, whose window performs it, while the label tool is shown.
template <class BridgeStep, class LabelCan>
void undoOrRedo(const MainFrame& frame, const BridgePtr& bridge, wxWindow* labelTool, int labelCommand,
                const wxCommandEvent& event, BridgeStep bridgeStep, LabelCan labelCan)
{
    if (bridge)
    {
        bridgeStep(*bridge);
        if (GLCanvas* canvas = frame.getGLCanvas())
            canvas->Refresh();
        return;
    }
    if (!labelTool || !labelTool->IsShown())
        return;
    const auto labelEditor = frame.getCurrentLabelManager();
    if (!labelEditor || !labelCan(*labelEditor))
        return;
    wxCommandEvent command(event);
    command.SetId(labelCommand);
    labelTool->GetEventHandler()->ProcessEvent(command);
}

} // namespace

void MainFrame::OnUndoMenuItem(wxCommandEvent& event)
{
    undoOrRedo(
        *this, getCurrentBridge(), m_labelToolFrame, ID_LABEL_UNDO, event,
        [](auto& bridge) { bridge.undo(); }, [](const auto& editor) { return editor.canUndo(); });
    editsTakenBack();
}

void MainFrame::OnRedoMenuItem(wxCommandEvent& event)
{
    undoOrRedo(
        *this, getCurrentBridge(), m_labelToolFrame, ID_LABEL_REDO, event,
        [](auto& bridge) { bridge.redo(); }, [](const auto& editor) { return editor.canRedo(); });
    editsTakenBack();
}

void MainFrame::editsTakenBack()
{
    // Back at the saved state before anything was computed: its steps and
    // results are current again, and the re-simulation warning goes.
    if (m_project->backToSavedState())
        resimulationWarningCheck();
}

// Pages ---------------------------------------------------------------------

void MainFrame::addTabPanel(TabPanel* panel)
{
    if (panel)
        m_tabPanels.push_back(panel);
}

int MainFrame::pagePosition(int windowId) const
{
    for (std::size_t page = 0; page < m_mainNotebook->GetPageCount(); ++page)
        if (m_mainNotebook->GetPage(page)->GetId() == windowId)
            return static_cast<int>(page);
    return -1;
}

PagePositions MainFrame::pagePositions() const
{
    // A page that is missing compares after every page.
    const auto position = [this](int id)
    {
        const int found = pagePosition(id);
        return found < 0 ? std::numeric_limits<int>::max() : found;
    };
    PagePositions pages;
    pages.lines = position(ID_LINES_PANEL);
    pages.areas = position(ID_AREAS_PANEL);
    pages.boundary = position(ID_BOUNDARY_PANEL);
    pages.simulation = position(ID_SIMULATION_PANEL);
    return pages;
}

int MainFrame::selectedPage() const
{
    return m_mainNotebook->GetSelection();
}

int MainFrame::selectedPageId() const
{
    const int page = m_mainNotebook->GetSelection();
    return page < 0 ? wxID_NONE : m_mainNotebook->GetPage(static_cast<std::size_t>(page))->GetId();
}

} // namespace Veltrin
