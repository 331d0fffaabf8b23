// The initializer's theming, layout and binding steps and the start-up load.

#include "MainFrameInitializer.h"

#include "ApplicationServices.h"
#include "AreasPanel.h"
#include "AuiArt.h"
#include "BoundaryPanel.h"
#include "ElementsPanel.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameInitializerRules.h"
#include "Settings.h"
#include "SimulationPanel.h"
#include "SimulationTimePanel.h"
#include "SimulatorEvent.h"
#include "wxTorviFieldNotice/FieldNotice.h"
#include "wxTorviGauge/TorviGauge.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "parameter/Parameters.h"
#include "wx_utility/ClientData.h"

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/html/htmlwin.h>
#include <wx/panel.h>

namespace Veltrin
{

namespace
{

// A "gui" setting that is missing, or not a bool, reads as false.
bool startupGuiFlag(const Settings& settings, const char* key)
{
    bool value = false;
    if (const ci::ParameterMap* gui = ci::pparam("gui", settings.m_parameters))
        ci::get_param(key, *gui, value);
    return value;
}

} // namespace

void MainFrameInitializer::initAui()
{
    MainFrame* frame = m_pMainFrame;
    const auto layout = AuiArt::getGraphicLayout();
    AuiArt::initManager(&frame->m_mgr);
    AuiArt::initControl(frame);

    auto* toolBitmapNames = new ci::wx::ClientData();
    for (const ToolBitmap& tool : toolBitmaps())
        toolBitmapNames->setValue(originalBitmapKey, tool.toolId, tool.originalBitmap);
    frame->m_auiToolBar->SetClientObject(toolBitmapNames);
    layout->initControl(frame->m_auiToolBar);
    frame->m_auiToolBar->Realize();
    layout->initControl(frame->m_mainNotebook);
    frame->m_leftPanel->SetBackgroundColour(AuiArt::getSashColor());

    const SnapButtonBitmaps& snap = snapButtonBitmaps();
    frame->m_snapGridButton->SetClientObject(new ci::wx::ClientData(originalBitmapKey, snap.grid));
    frame->m_snapAxesButton->SetClientObject(new ci::wx::ClientData(originalBitmapKey, snap.axes));
    frame->m_snapVerticesButton->SetClientObject(new ci::wx::ClientData(originalBitmapKey, snap.vertices));

    layout->initControl(static_cast<wxWindow*>(frame->m_statusPanel));
    layout->initWindowChildren(frame->m_statusPanel);
    layout->initControl(frame->m_stopButton, true);

    frame->m_progressPanel->SetBackgroundColour(AuiArt::getSashColor());
    frame->m_gauge->SetBackgroundColour(AuiArt::getBackgroundColor());
    frame->m_gauge->setGaugeColor(AuiArt::getSashColor());
    frame->m_gauge->showPercentage(true);

    frame->m_linesPanel->initAui();
    frame->m_elementsPanel->initAui();
    frame->m_areasPanel->initAui();
    frame->m_boundaryPanel->initAui();
    frame->m_simulationPanel->initAui();
    frame->m_simulationTimePanel->initAui();
}

void MainFrameInitializer::initLayout()
{
    MainFrame* frame = m_pMainFrame;
    // The product's name is shown untranslated in the title.
    frame->SetTitle(frame->m_application.getDisplayName());
    frame->m_linesPanel->versionLayout();
    frame->m_elementsPanel->versionLayout();
    frame->m_areasPanel->versionLayout();
    frame->m_boundaryPanel->versionLayout();
    frame->m_simulationPanel->versionLayout();
    frame->m_strTitle = frame->GetTitle();

    // Written back by the window when it closes.
    const Settings& settings = *frame->m_settings;
    frame->m_linesPanel->getGraph2DPrimitivesPanel()->setAdvanced(
        startupGuiFlag(settings, "advanced_construction_lines"));
    frame->m_simulationPanel->showRenderingSettings(startupGuiFlag(settings, "show_rendering_settings"));
    frame->fitLeftPaneToPages();
    frame->m_mgr.Update();
}

void MainFrameInitializer::initConnect()
{
    MainFrame* frame = m_pMainFrame;
    const int firstRecentFile = frame->m_application.getFileHistory().GetBaseId();
    frame->Bind(wxEVT_MENU, &MainFrame::OnMRUFile, frame, firstRecentFile, firstRecentFile + 8);
    frame->Bind(SIMULATOR_EVT, &MainFrame::OnSimulatorEvent, frame);
    // Fields deep in the panels and dialogs tell the status bar of the typed
    // values they replaced.
    frame->Bind(TorviKastelworksWidgets::wxEVT_COMMAND_FIELD_NOTICE, &MainFrame::OnFieldNotice, frame);
    frame->Bind(wxEVT_BUTTON, &MainFrame::OnButtonClicked, frame);
    frame->Bind(wxEVT_HTML_LINK_CLICKED, &MainFrame::OnHtmlHelpLink, frame);
    frame->m_simulationPanel->Bind(wxEVT_CHILD_FOCUS, &MainFrame::OnChildFocusLock, frame);
    wxAuiNotebook* notebook = frame->m_mainNotebook;
    notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &MainFrame::OnMainNotebookPageChanged, frame,
                   notebook->GetId());
    notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &MainFrame::OnMainNotebookPageChanging, frame,
                   notebook->GetId());
    // Only the backup timer's events: a timer that a later part gives the
    // window must not start a backup.
    frame->Bind(wxEVT_TIMER, &MainFrame::OnBackupTimer, frame, frame->m_iBackupTimerId);
}

void MainFrameInitializer::unbindNotebookPageHandlers()
{
    MainFrame* frame = m_pMainFrame;
    wxAuiNotebook* notebook = frame->m_mainNotebook;
    notebook->Unbind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &MainFrame::OnMainNotebookPageChanged, frame,
                     notebook->GetId());
    notebook->Unbind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &MainFrame::OnMainNotebookPageChanging, frame,
                     notebook->GetId());
}

void MainFrameInitializer::initStartupLoad(const wxString& inputFile, const wxString& customOption1)
{
    MainFrame* frame = m_pMainFrame;
    if (frame->m_mainNotebook->GetPageCount() > 0)
    {
        const int lines = frame->pagePosition(ID_LINES_PANEL);
        frame->m_mainNotebook->SetSelection(static_cast<std::size_t>(lines < 0 ? 0 : lines));
    }
    frame->m_strStartupOption = customOption1;

    switch (startupLoad(inputFile, startupGuiFlag(*frame->m_settings, "startup_template_selection")))
    {
    case StartupLoad::BatchScript:
        // The path travels as the event's text and reaches the console as a
        // file name; nothing else is scheduled.
        queueSimulatorEvent(frame, SimulatorEvent::RUN_SCRIPT_FILE, 0, false, inputFile);
        return;
    case StartupLoad::ProjectFile:
        frame->CallAfter([frame, inputFile] { frame->loadProjectStartup(inputFile); });
        break;
    case StartupLoad::TemplateChooser:
        frame->CallAfter([frame] { frame->loadTemplate(); });
        break;
    case StartupLoad::DefaultTemplate:
        frame->loadDefaultTemplate(false);
        break;
    }
    frame->CallAfter([frame] { frame->startupChecks(); });
}

} // namespace Veltrin
