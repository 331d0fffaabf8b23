/*
 * Builds the program's main window out of wxWidgets controls and routes their events to virtual
 * handlers of the same class. The constructor runs the builders in turn, has the docking manager
 * lay out the panes in one go and then connects the handlers; the destructor unbinds them and
 * detaches the manager. Menu commands meet their handlers by position: appendItem records the id
 * of an item as it is built, and connectHandlers pairs the n-th id with the n-th entry of the
 * handler table. Many tool bar buttons reuse menu ids, so one binding on the frame serves both.
 */
#include "MainFrameBase.h"

#include "FormBinding.h"
#include "FormResources.h"
#include "FormTools.h"

#include "wxTorviGauge/TorviGauge.h"

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <array>
#include <iterator>

namespace Veltrin
{

namespace
{

// The tool bar, left to right.
const FormTool tools[] = {
    {ID_MAXIMIZE_VIEWPORT, "tool", "Icons/VeltrinMaximizeViewport.png", wxITEM_NORMAL,
     "Maximize/minimize viewport"},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {ID_NEW_PROJECT, "tool", "Icons/VeltrinNewProject.png", wxITEM_NORMAL, "Create new project"},
    {ID_OPEN_PROJECT, "tool", "Icons/VeltrinOpenProject.png", wxITEM_NORMAL, "Open a project"},
    {ID_IMPORT, "tool", "Icons/VeltrinImportProject.png", wxITEM_NORMAL, "Import a drawing"},
    {ID_SAVE_PROJECT, "tool", "Icons/VeltrinSaveProject.png", wxITEM_NORMAL, "Save current project"},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {ID_PRINT_REPORT_VIEWS, "tool", "Icons/VeltrinPrintReport.png", wxITEM_NORMAL, "Print report"},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {ID_ZOOM_IN, "tool", "Icons/VeltrinZoomIn.png", wxITEM_NORMAL, "Zoom in"},
    {ID_ZOOM_OUT, "tool", "Icons/VeltrinZoomOut.png", wxITEM_NORMAL, "Zoom out"},
    {ID_ZOOM_RECT, "tool", "Icons/VeltrinZoomRect.png", wxITEM_NORMAL, "Zoom rectangle"},
    {ID_ZOOM_EXTENT, "tool", "Icons/VeltrinZoomExtent.png", wxITEM_NORMAL, "Zoom extent"},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {ID_UNDO, "tool", "Icons/VeltrinUndo.png", wxITEM_NORMAL, "Undo last action"},
    {ID_REDO, "tool", "Icons/VeltrinRedo.png", wxITEM_NORMAL, "Redo last action"},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {ID_3D_VIEW, "3D", "Icons/Veltrin3DView.png", wxITEM_CHECK, "Toggle 3D view"},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {ID_SELECTION_THRESHOLD_SMALL, "Selection Threshold Small", "Icons/VeltrinSelThresSmall.png",
     wxITEM_RADIO, "Set selection threshold small"},
    {ID_SELECTION_THRESHOLD_BIG, "Selection Threshold Large", "Icons/VeltrinSelThresBig.png", wxITEM_RADIO,
     "Set selection threshold large"},
    {ID_RULER, "tool", "Icons/VeltrinRuler.png", wxITEM_CHECK, "Measure distances"},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {ID_GENERATE_BRIDGE, "Bridge generator", "Icons/VeltrinBridgeGenerator.png", wxITEM_NORMAL,
     "Generate bridge"},
    {ID_VIEW_LABEL_TOOL, "Label tool", "Icons/VeltrinLabel.png", wxITEM_NORMAL, "Open label tool window"},
    {ID_VIEW_VIEWS, "tool", "Icons/VeltrinViews.png", wxITEM_NORMAL, "Open views window"},
    {ID_DESELECT_VIEW, "tool", "Icons/VeltrinViewsDeselect.png", wxITEM_NORMAL, "Deselect all views"},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {ID_SHOW_FLOW_AREAS, "tool", "Icons/VeltrinResFlowAreas.png", wxITEM_NORMAL, "Show areas list"},
    {ID_SHOW_FLOW_BOUNDARIES, "tool", "Icons/VeltrinResFlowBoundary.png", wxITEM_NORMAL,
     "Show flow boundary analysis"},
    {ID_SHOW_CONDENSATION_BOUNDARIES, "tool", "Icons/VeltrinResCondBoundary.png", wxITEM_NORMAL,
     "Show surface condensation boundary analysis"},
    {ID_SHOW_L_FACTORS, "tool", "Icons/VeltrinResL.png", wxITEM_NORMAL, "Show L factors result"},
    {ID_SHOW_G_FACTORS, "tool", "Icons/VeltrinResG.png", wxITEM_NORMAL, "Show g factors result"},
    {ID_SHOW_GLASER_RESULT, "tool", "Icons/VeltrinResGlaser.png", wxITEM_NORMAL, "Show Glaser result"},
};

// A menu label followed by its accelerator, which is not translated.
wxString withAccelerator(const char* english, const char* accelerator)
{
    // wxWidgets takes what follows the tab as the keyboard shortcut: "Undo" with "CTRL+Z" becomes
    // the translated word, a tab and CTRL+Z. Only the label goes through translated(), so the
    // shortcut stays the same whatever the language.
    return translated(english) + "\t" + accelerator;
}

} // namespace

// The handlers of the menu items, in the order the items are built.
const MainFrameBase::CommandHandler MainFrameBase::menuHandlers[] = {
    &MainFrameBase::OnNewMenuItem,
    &MainFrameBase::OnOpenMenuItem,
    &MainFrameBase::OnOpenBackupMenuItem,
    &MainFrameBase::OnSaveMenuItem,
    &MainFrameBase::OnSaveAsMenuItem,
    &MainFrameBase::OnSaveCompactAsMenuItem,
    &MainFrameBase::OnImportMenuItem,
    &MainFrameBase::OnExportMenuItem,
    &MainFrameBase::OnMergeMenuItem,
    &MainFrameBase::OnBatchScriptMenuItem,
    &MainFrameBase::OnSaveSystemInformationMenuItem,
    &MainFrameBase::OnPrintReportViewsMenuItem,
    &MainFrameBase::OnPrintReportMenuItem,
    &MainFrameBase::OnPrintAreasMenuItem,
    &MainFrameBase::OnPrintBoundaryMenuItem,
    &MainFrameBase::OnPrintIsothermsMenuItem,
    &MainFrameBase::OnPrintViewportMenuItem,
    &MainFrameBase::OnResetSettings,
    &MainFrameBase::OnExitMenuItem,
    &MainFrameBase::OnUndoMenuItem,
    &MainFrameBase::OnRedoMenuItem,
    &MainFrameBase::OnGenerateBridgeMenuItem,
    &MainFrameBase::OnTransformMenuItem,
    &MainFrameBase::OnSelectByMaterialMenuItem,
    &MainFrameBase::OnSimplifyMenuItem,
    &MainFrameBase::OnZoomInMenuItem,
    &MainFrameBase::OnZoomOutMenuItem,
    &MainFrameBase::OnZoomRectMenuItem,
    &MainFrameBase::OnZoomExtentMenuItem,
    &MainFrameBase::OnViewUsedMaterialsMenuItem,
    &MainFrameBase::OnViewViewISO15099GlazingSystem,
    &MainFrameBase::OnViewUsedBoundariesMenuItem,
    &MainFrameBase::OnViewLambdaEqMenuItem,
    &MainFrameBase::OnViewLabelToolMenuItem,
    &MainFrameBase::OnViewViewslMenuItem,
    &MainFrameBase::OnViewScriptEditorMenuItem,
    &MainFrameBase::OnViewPythonConsoleMenuItem,
    &MainFrameBase::OnViewSettingsMenuItem,
    &MainFrameBase::OnViewUserSettingsMenuItem,
    &MainFrameBase::OnDocumentationMenuItem,
    &MainFrameBase::OnCheckUpdates,
};

// The handlers are bound as pointers to virtual members, so events that arrive once a derived
// object is fully constructed reach its overrides. The window is built here but not shown.
MainFrameBase::MainFrameBase(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
    static_assert(std::size(menuHandlers) == menuHandlerCount, "one handler per menu command");
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    // The manager has to know its frame before it can arrange panes in it; UnInit() in the
    // destructor undoes this step.
    m_mgr.SetManagedWindow(this);

    buildMenus();
    buildToolBar();
    buildLeftPane();
    buildViewportPane();
    buildStatusPane();

    // AddPane only registers a pane with its settings. Nothing is arranged until Update(), so one
    // call after the last builder places all panes together.
    m_mgr.Update();
    Centre(wxBOTH);

    // Has to come last: it reads the ids collected by buildMenus and dereferences the stop and
    // snap buttons, which are null until buildLeftPane and buildStatusPane have made them.
    connectHandlers(true);
}

// Runs before wxWidgets deletes the child windows in the base class destructors, so the buttons
// that connectHandlers dereferences can still be reached here.
MainFrameBase::~MainFrameBase()
{
    const int removed = connectHandlers(false);
    // Each connection made in the constructor has to be found again. Another number means that a
    // binding was dropped elsewhere, or that the list and handlerCount no longer agree.
    wxASSERT_MSG(removed == handlerCount, "the main window form left handlers connected");
    wxUnusedVar(removed);
    // wxAuiManager hooks itself into the event handling of the frame, so it must let go before the
    // frame is destroyed.
    m_mgr.UnInit();
}

// Builds a plain menu item, hands it to the menu, which owns it from then on, and notes its id.
// Menu commands have to be added through here: an item appended directly would get no slot in
// m_menuItemIds and so no handler from the table.
wxMenuItem* MainFrameBase::appendItem(wxMenu* menu, int id, const wxString& label)
{
    auto* item = new wxMenuItem(menu, id, label, wxEmptyString, wxITEM_NORMAL);
    item->SetHelp(wxEmptyString); // stock items (Exit) would bring a help text of their own
    menu->Append(item);
    // Read back from the item, not taken from the parameter: for wxID_ANY the item picks an id of
    // its own, and binding with wxID_ANY itself would catch menu events of any id.
    m_menuItemIds.push_back(item->GetId());
    return item;
}

// Creates the items in exactly the order of the handler table, since position is the only link
// between the two. A new item here calls for an entry at the same place in menuHandlers and for
// raising menuHandlerCount and handlerCount. Separators and submenu titles do not pass through
// appendItem and take up no position.
void MainFrameBase::buildMenus()
{
    m_menubar = new wxMenuBar(wxCLIP_CHILDREN);
    m_menuItemIds.reserve(menuHandlerCount);

    m_fileMenu = new wxMenu();
    m_newMenuItem = appendItem(m_fileMenu, ID_NEW_PROJECT, translated("New"));
    m_openMenuItem = appendItem(m_fileMenu, ID_OPEN_PROJECT, translated("Open..."));
    appendItem(m_fileMenu, ID_OPEN_BACKUP, translated("Open backup..."));
    m_saveMenuItem = appendItem(m_fileMenu, ID_SAVE_PROJECT, translated("Save"));
    m_saveAsMenuItem = appendItem(m_fileMenu, ID_SAVE_PROJECT_AS, translated("Save as..."));
    appendItem(m_fileMenu, ID_SAVE_COMPACT, translated("Save compact version..."));
    appendItem(m_fileMenu, ID_IMPORT, translated("Import..."));
    appendItem(m_fileMenu, ID_EXPORT, translated("Export..."));
    appendItem(m_fileMenu, ID_MERGE, translated("Merge..."));
    m_batchScriptMenuItem = appendItem(m_fileMenu, ID_BATCH_SCRIPT, translated("Run batch script..."));
    // An item with an automatic id is found again only through its position. This is the eleventh
    // item, index 10, which leads to OnSaveSystemInformationMenuItem.
    appendItem(m_fileMenu, wxID_ANY, translated("Save system information..."));
    m_fileMenu->AppendSeparator();

    // The submenu is filled at this point because its six items hold positions 11 to 16, just
    // before the reset item at 17. Building it earlier or later would shift the handlers of the
    // items around it.
    m_printMenu = new wxMenu();
    appendItem(m_printMenu, ID_PRINT_REPORT_VIEWS, translated("Report views..."));
    appendItem(m_printMenu, ID_PRINT_REPORT, translated("Report..."));
    appendItem(m_printMenu, wxID_ANY, translated("Areas..."));
    appendItem(m_printMenu, wxID_ANY, translated("Boundary..."));
    appendItem(m_printMenu, wxID_ANY, translated("Isotherms..."));
    appendItem(m_printMenu, wxID_ANY, translated("Viewport..."));
    m_fileMenu->AppendSubMenu(m_printMenu, translated("Print"));
    m_fileMenu->AppendSeparator();

    appendItem(m_fileMenu, ID_RESET_SETTINGS, translated("Reset settings to default..."));
    m_fileMenu->AppendSeparator();
    // wxID_EXIT is a stock id that wxWidgets recognises; on macOS the item moves to the
    // application menu.
    appendItem(m_fileMenu, wxID_EXIT, translated("Exit"));
    m_menubar->Append(m_fileMenu, translated("File"));

    m_editMenu = new wxMenu();
    // Undo and redo use the same ids as their tool bar buttons, so item, shortcut and button end
    // in one handler.
    appendItem(m_editMenu, ID_UNDO, withAccelerator("Undo", "CTRL+Z"));
    appendItem(m_editMenu, ID_REDO, withAccelerator("Redo", "CTRL+Y"));
    m_editMenu->AppendSeparator();
    appendItem(m_editMenu, ID_GENERATE_BRIDGE, translated("Generate bridge..."));
    appendItem(m_editMenu, ID_TRANSFORM, translated("Transform..."));
    appendItem(m_editMenu, ID_SELECT_BY_MATERIAL, translated("Select by material..."));
    appendItem(m_editMenu, ID_SIMPLIFY, translated("Simplify..."));
    m_menubar->Append(m_editMenu, translated("Edit"));

    m_viewMenu = new wxMenu();
    appendItem(m_viewMenu, ID_ZOOM_IN, translated("Zoom in"));
    appendItem(m_viewMenu, ID_ZOOM_OUT, translated("Zoom out"));
    appendItem(m_viewMenu, ID_ZOOM_RECT, translated("Zoom rectangle"));
    appendItem(m_viewMenu, ID_ZOOM_EXTENT, translated("Zoom extent"));
    m_viewMenu->AppendSeparator();
    appendItem(m_viewMenu, ID_VIEW_USED_MATERIALS, translated("Used materials"));
    appendItem(m_viewMenu, ID_VIEW_GLAZING_SYSTEM, translated("ISO 15099 glazing system"));
    appendItem(m_viewMenu, ID_VIEW_USED_BOUNDARIES, translated("Used boundaries"));
    appendItem(m_viewMenu, ID_VIEW_LAMBDA_EQ, translated(u8"\u03BBeq")); // a UTF-8 key
    m_viewMenu->AppendSeparator();
    appendItem(m_viewMenu, ID_VIEW_LABEL_TOOL, translated("Label tool"));
    appendItem(m_viewMenu, ID_VIEW_VIEWS, translated("Views"));
    appendItem(m_viewMenu, ID_VIEW_SCRIPT_EDITOR, translated("Script editor"));
    appendItem(m_viewMenu, ID_VIEW_PYTHON_CONSOLE, translated("Python console"));
    m_viewMenu->AppendSeparator();
    // With automatic ids, only the position picks the handler: index 37 goes to
    // OnViewSettingsMenuItem, and "Project settings" at index 38 goes to
    // OnViewUserSettingsMenuItem.
    appendItem(m_viewMenu, wxID_ANY, translated("Settings"));
    appendItem(m_viewMenu, wxID_ANY, translated("Project settings"));
    m_menubar->Append(m_viewMenu, translated("View"));

    m_helpMenu = new wxMenu();
    appendItem(m_helpMenu, wxID_ANY, translated("Documentation..."));
    appendItem(m_helpMenu, wxID_ANY, translated("Check updates..."));
    m_helpMenu->AppendSeparator();
    m_menubar->Append(m_helpMenu, translated("Help"));

    SetMenuBar(m_menubar);
}

// Fills the bar from the tools table. A wxWidgets tool sends the same event type as a menu item,
// so a tool whose id is in a menu needs no click binding of its own; the others are bound one by
// one in connectHandlers.
void MainFrameBase::buildToolBar()
{
    m_auiToolBar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    addFormTools(*m_auiToolBar, tools, std::size(tools), 24);
    // The tool bar, left and status panes share layer 0. Within one layer the top and bottom docks
    // take the full width, and the left pane fits between them.
    m_mgr.AddPane(m_auiToolBar, wxAuiPaneInfo()
                                    .Top()
                                    .CaptionVisible(false)
                                    .PinButton(true)
                                    .PaneBorder(false)
                                    .Dock()
                                    .Resizable(false)
                                    .Floatable(false)
                                    .Layer(0));
}

// Stacks the notebook and the progress row on one panel, because the docking manager handles a
// single window per pane.
void MainFrameBase::buildLeftPane()
{
    m_leftPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE);
    // The dockable flags only limit where a user may drag a pane; Left() and Dock() still place it
    // at the start. The height of -1 in MinSize leaves that direction without a limit.
    m_mgr.AddPane(m_leftPanel, wxAuiPaneInfo()
                                   .Left()
                                   .CaptionVisible(false)
                                   .PinButton(true)
                                   .PaneBorder(false)
                                   .Movable(false)
                                   .Dock()
                                   .Resizable(false)
                                   .DockFixed(false)
                                   .BottomDockable(false)
                                   .TopDockable(false)
                                   .LeftDockable(false)
                                   .RightDockable(false)
                                   .Floatable(false)
                                   .MinSize(wxSize(leftPaneMinimumWidth, -1))
                                   .Layer(0));

    auto* leftSizer = new wxBoxSizer(wxVERTICAL);
    m_mainNotebook = new wxAuiNotebook(m_leftPanel, ID_MAIN_NOTEBOOK, wxDefaultPosition, wxDefaultSize,
                                       wxCLIP_CHILDREN | wxNO_BORDER);
    // Proportion 1 gives the notebook the height that the progress row, added with 0, does not
    // need. The gap of 2 applies to the left edge only.
    leftSizer->Add(m_mainNotebook, 1, wxEXPAND | wxLEFT, 2);

    m_progressPanel = new wxPanel(m_leftPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxCLIP_CHILDREN);
    auto* progressSizer = new wxBoxSizer(wxHORIZONTAL);
    // A fixed spacer 2 wide in front of the gauge. The 5 has no effect because no side is named
    // for the border.
    progressSizer->Add(2, 0, 0, wxEXPAND, 5);
    m_gauge = new TorviKastelworksWidgets::TorviGauge(m_progressPanel, wxID_ANY, 100, wxDefaultPosition,
                                                      wxSize(-1, 16), wxGA_HORIZONTAL);
    progressSizer->Add(m_gauge, 1, wxEXPAND | wxBOTTOM | wxLEFT, 1);
    m_stopButton =
        new wxBitmapButton(m_progressPanel, wxID_ANY, formBitmap("Icons/VeltrinStop.png", wxSize(16, 16)),
                           wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    progressSizer->Add(m_stopButton, 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM | wxRIGHT, 1);
    // The inner panel is fitted before it goes into the left sizer, so that the final fit of the
    // left panel can count its size.
    m_progressPanel->SetSizer(progressSizer);
    m_progressPanel->Layout();
    progressSizer->Fit(m_progressPanel);
    leftSizer->Add(m_progressPanel, 0, wxEXPAND, 5);

    m_leftPanel->SetSizer(leftSizer);
    m_leftPanel->Layout();
    leftSizer->Fit(m_leftPanel);
}

// Sets up the centre pane, which receives the room the docked panes leave. The sizer is attached
// without any item; a window added to m_viewportSizer later needs a Layout() of the panel to get
// its size.
void MainFrameBase::buildViewportPane()
{
    m_viewportPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE);
    m_viewportPanel->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_mgr.AddPane(m_viewportPanel, wxAuiPaneInfo().CenterPane());
    m_viewportSizer = new wxBoxSizer(wxVERTICAL);
    m_viewportPanel->SetSizer(m_viewportSizer);
    m_viewportPanel->Layout();
    m_viewportSizer->Fit(m_viewportPanel);
}

// The labels made here are plain static texts, not the wxStatusBar of a frame, so
// wxFrame::SetStatusText does not write to them.
void MainFrameBase::buildStatusPane()
{
    m_statusPanel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN);
    m_mgr.AddPane(m_statusPanel, wxAuiPaneInfo()
                                     .Bottom()
                                     .CaptionVisible(false)
                                     .CloseButton(false)
                                     .PinButton(true)
                                     .PaneBorder(false)
                                     .Movable(false)
                                     .Dock()
                                     .Resizable(false)
                                     .Floatable(false)
                                     .Layer(0));

    auto* statusSizer = new wxBoxSizer(wxHORIZONTAL);
    // Going over the addresses of the fields lets one loop create the three labels and store each
    // in its own member, from left to right.
    for (wxStaticText** label : {&m_statusText0, &m_statusText1, &m_statusText2})
    {
        *label =
            new wxStaticText(m_statusPanel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0);
        (*label)->Wrap(-1);
        // Equal proportions share the spare width among the labels and push the buttons to the
        // right end.
        statusSizer->Add(*label, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    }

    const struct
    {
        wxBitmapButton** button;
        const char* bitmap;
        const char* tooltip;
    } snapButtons[] = {
        {&m_snapGridButton, "Icons/VeltrinSnapGrid.png", "Toggle grid"},
        {&m_snapAxesButton, "Icons/VeltrinSnapAxes.png", "Toggle axes"},
        {&m_snapVerticesButton, "Icons/VeltrinSnapVertices.png", "Toggle vertices snap"},
    };
    // A wxBitmapButton does not stay pressed, so nothing here shows whether a setting is on. That
    // is left to the update handlers that connectHandlers binds for these buttons.
    for (const auto& snap : snapButtons)
    {
        *snap.button = new wxBitmapButton(m_statusPanel, wxID_ANY, formBitmap(snap.bitmap, wxSize(16, 16)),
                                          wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW | wxBORDER_NONE);
        (*snap.button)->SetToolTip(translated(snap.tooltip));
        statusSizer->Add(*snap.button, 0, 0, 5);
    }

    m_statusPanel->SetSizer(statusSizer);
    m_statusPanel->Layout();
    statusSizer->Fit(m_statusPanel);
}

// One list serves both directions, so what is bound with true is also looked for with false. The
// total is 3 window events, 41 menu commands, 17 further bindings by id and 8 on buttons: 69,
// equal to handlerCount.
int MainFrameBase::connectHandlers(bool connect)
{
    wxEvtHandler& frame = *this;
    int count = 0;
    auto add = [&count](bool done) { count += done ? 1 : 0; };

    add(bindFormHandler(connect, frame, wxEVT_CLOSE_WINDOW, &MainFrameBase::OnClose, this));
    add(bindFormHandler(connect, frame, wxEVT_KEY_DOWN, &MainFrameBase::OnKeyDown, this));
    add(bindFormHandler(connect, frame, wxEVT_MOUSEWHEEL, &MainFrameBase::OnMouseWheel, this));
    // The i-th recorded id goes with the i-th handler: for i = 13 that is the automatic id of
    // "Areas..." and OnPrintAreasMenuItem. The second limit keeps the loop inside the vector; with
    // fewer ids recorded, the remaining handlers stay unbound and the count drops below 69.
    for (int i = 0; i < menuHandlerCount && i < static_cast<int>(m_menuItemIds.size()); ++i)
        add(bindFormHandler(connect, frame, wxEVT_MENU, menuHandlers[i], this, m_menuItemIds[i]));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &MainFrameBase::OnMaximizeViewport, this,
                        ID_MAXIMIZE_VIEWPORT));
    // The undo command itself was bound in the loop. This adds the event with which wxWidgets asks
    // for the state of the menu item and the tool, which share the id.
    add(bindFormHandler(connect, frame, wxEVT_UPDATE_UI, &MainFrameBase::OnUndoUpdateUI, this, ID_UNDO));
    add(bindFormHandler(connect, frame, wxEVT_UPDATE_UI, &MainFrameBase::OnRedoUpdateUI, this, ID_REDO));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &MainFrameBase::On3DView, this, ID_3D_VIEW));
    add(bindFormHandler(connect, frame, wxEVT_UPDATE_UI, &MainFrameBase::On3DViewUpdateUI, this, ID_3D_VIEW));
    // The two radio tools of the table; unlike the check tools for the 3D view and the ruler, they
    // get no update handler here.
    add(bindFormHandler(connect, frame, wxEVT_MENU, &MainFrameBase::OnSelectionThresholdSmall, this,
                        ID_SELECTION_THRESHOLD_SMALL));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &MainFrameBase::OnSelectionThresholdBig, this,
                        ID_SELECTION_THRESHOLD_BIG));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &MainFrameBase::OnRuler, this, ID_RULER));
    add(bindFormHandler(connect, frame, wxEVT_UPDATE_UI, &MainFrameBase::OnRulerUpdateUI, this, ID_RULER));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &MainFrameBase::OnDeselectView, this, ID_DESELECT_VIEW));
    add(bindFormHandler(connect, frame, wxEVT_UPDATE_UI, &MainFrameBase::OnDeselectViewUpdateUI, this,
                        ID_DESELECT_VIEW));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &MainFrameBase::OnShowFlowAreasResult, this,
                        ID_SHOW_FLOW_AREAS));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &MainFrameBase::OnShowFlowBoundariesResult, this,
                        ID_SHOW_FLOW_BOUNDARIES));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &MainFrameBase::OnShowCondensationBoundariesResult, this,
                        ID_SHOW_CONDENSATION_BOUNDARIES));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &MainFrameBase::OnShowLFactors, this, ID_SHOW_L_FACTORS));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &MainFrameBase::OnShowGFactors, this, ID_SHOW_G_FACTORS));
    add(bindFormHandler(connect, frame, wxEVT_MENU, &MainFrameBase::OnShowGlaserResult, this,
                        ID_SHOW_GLASER_RESULT));
    // The stop and snap buttons have automatic ids, so their events are bound on the button itself
    // instead of by id on the frame. The handlers still run on this object.
    add(bindFormHandler(connect, *m_stopButton, wxEVT_BUTTON, &MainFrameBase::OnStopTask, this));
    add(bindFormHandler(connect, *m_stopButton, wxEVT_UPDATE_UI, &MainFrameBase::OnStopTaskUpdateUI, this));
    add(bindFormHandler(connect, *m_snapGridButton, wxEVT_BUTTON, &MainFrameBase::OnSnapGridButton, this));
    add(bindFormHandler(connect, *m_snapGridButton, wxEVT_UPDATE_UI, &MainFrameBase::OnSnapGridButtonUpdateUI,
                        this));
    add(bindFormHandler(connect, *m_snapAxesButton, wxEVT_BUTTON, &MainFrameBase::OnSnapAxesButton, this));
    add(bindFormHandler(connect, *m_snapAxesButton, wxEVT_UPDATE_UI, &MainFrameBase::OnSnapAxesButtonUpdateUI,
                        this));
    add(bindFormHandler(connect, *m_snapVerticesButton, wxEVT_BUTTON, &MainFrameBase::OnSnapVerticesButton,
                        this));
    add(bindFormHandler(connect, *m_snapVerticesButton, wxEVT_UPDATE_UI,
                        &MainFrameBase::OnSnapVerticesButtonUpdateUI, this));
    return count;
}

} // namespace Veltrin
