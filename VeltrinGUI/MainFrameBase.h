/*
 * Declares the frame class that holds the controls of the main window, and the virtual handlers
 * that a derived class replaces to give the commands their effect. The private builders run once,
 * from the constructor, and leave their controls in protected fields that a derived class can use
 * as soon as this constructor has returned. The handler table and m_menuItemIds form a pair joined
 * by index, and connectHandlers walks both. Adding a menu command therefore means changing the
 * builder, the table and the two counts together.
 */
#pragma once

#include "MainFrameIds.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

#include <vector>

// Only pointers to these classes appear here, so a declaration is enough. wxAuiManager is held by
// value, which is why its header is included above.
class wxAuiNotebook;
class wxAuiToolBar;
class wxBitmapButton;
class wxBoxSizer;
class wxMenu;
class wxMenuBar;
class wxMenuItem;
class wxPanel;
class wxStaticText;

namespace TorviKastelworksWidgets
{
class TorviGauge;
}

namespace Veltrin
{

// The layout of the main window: menus, tool bar, the docking panes (tool
// bar, the left pane with the stage notebook and the progress row, the
// viewport, the status row) and their controls. Every command and control
// event reaches a virtual handler that only skips the event; the main window
// overrides the handlers, fills the notebook and the viewport and applies the
// colour scheme.
class MainFrameBase : public wxFrame
{
public:
    // The size the main window opens with.
    static wxSize defaultSize() { return wxSize(999, 616); }
    static constexpr long defaultStyle = wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE;
    // The narrowest the pane of the tabs gets; wider when a page needs it.
    static constexpr int leftPaneMinimumWidth = 430;
    // How many handlers the form connects.
    static constexpr int handlerCount = 69;

    MainFrameBase(wxWindow* parent, int id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = defaultSize(),
                  long style = defaultStyle);
    // Unbinds the handlers and detaches m_mgr. A derived class must leave the bindings of this
    // form alone, because the number removed is checked against handlerCount.
    ~MainFrameBase() override;
    // A copy would hold pointers to the controls of another window, and no event would be bound to
    // it.
    MainFrameBase(const MainFrameBase&) = delete;
    MainFrameBase& operator=(const MainFrameBase&) = delete;

protected:
    // The pointers below are filled by the builders and do not own their objects: wxWidgets
    // deletes the menus with the menu bar and the child windows with their parent.
    wxMenuBar* m_menubar = nullptr;
    wxMenu* m_fileMenu = nullptr;
    // Five menu items have a field of their own; the others can be looked up in the menu bar by
    // id.
    wxMenuItem* m_newMenuItem = nullptr;
    wxMenuItem* m_openMenuItem = nullptr;
    wxMenuItem* m_saveMenuItem = nullptr;
    wxMenuItem* m_saveAsMenuItem = nullptr;
    wxMenuItem* m_batchScriptMenuItem = nullptr;
    wxMenu* m_printMenu = nullptr;
    wxMenu* m_editMenu = nullptr;
    wxMenu* m_viewMenu = nullptr;
    wxMenu* m_helpMenu = nullptr;
    wxAuiToolBar* m_auiToolBar = nullptr;
    wxPanel* m_leftPanel = nullptr;
    wxAuiNotebook* m_mainNotebook = nullptr;
    wxPanel* m_progressPanel = nullptr;
    TorviKastelworksWidgets::TorviGauge* m_gauge = nullptr;
    wxBitmapButton* m_stopButton = nullptr;
    wxPanel* m_viewportPanel = nullptr;
    // The sizer of m_viewportPanel, which owns it.
    wxBoxSizer* m_viewportSizer = nullptr;
    wxPanel* m_statusPanel = nullptr;
    wxStaticText* m_statusText0 = nullptr;
    wxStaticText* m_statusText1 = nullptr;
    wxStaticText* m_statusText2 = nullptr;
    wxBitmapButton* m_snapGridButton = nullptr;
    wxBitmapButton* m_snapAxesButton = nullptr;
    wxBitmapButton* m_snapVerticesButton = nullptr;
    // A member is destroyed before the wxFrame part of the object, so the destructor body has to
    // call UnInit() while both still exist.
    wxAuiManager m_mgr;

    // When the event is skipped, wxWidgets goes on to its default close handling, which destroys
    // the frame. An override that does not skip has to destroy the window itself or veto the
    // event.
    virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
    virtual void OnKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnMouseWheel(wxMouseEvent& event) { event.Skip(); }
    // From here to OnCheckUpdates the handlers follow the order of the menu table, but it is the
    // table that decides which item calls which.
    virtual void OnNewMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOpenMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOpenBackupMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveAsMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveCompactAsMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnImportMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnExportMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMergeMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBatchScriptMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveSystemInformationMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPrintReportViewsMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPrintReportMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPrintAreasMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPrintBoundaryMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPrintIsothermsMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPrintViewportMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnResetSettings(wxCommandEvent& event) { event.Skip(); }
    virtual void OnExitMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUndoMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRedoMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnGenerateBridgeMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTransformMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSelectByMaterialMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSimplifyMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnZoomInMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnZoomOutMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnZoomRectMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnZoomExtentMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnViewUsedMaterialsMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnViewViewISO15099GlazingSystem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnViewUsedBoundariesMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnViewLambdaEqMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnViewLabelToolMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnViewViewslMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnViewScriptEditorMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnViewPythonConsoleMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnViewSettingsMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnViewUserSettingsMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDocumentationMenuItem(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCheckUpdates(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMaximizeViewport(wxCommandEvent& event) { event.Skip(); }
    // Update events arrive again and again, in idle time or when a menu opens, so an override
    // should be quick and set the state through the event, with Enable() or Check().
    virtual void OnUndoUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnRedoUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void On3DView(wxCommandEvent& event) { event.Skip(); }
    virtual void On3DViewUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnSelectionThresholdSmall(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSelectionThresholdBig(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRuler(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRulerUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnDeselectView(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDeselectViewUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnShowFlowAreasResult(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShowFlowBoundariesResult(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShowCondensationBoundariesResult(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShowLFactors(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShowGFactors(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShowGlaserResult(wxCommandEvent& event) { event.Skip(); }
    // This handler and those below get their events straight from the buttons of the progress and
    // status rows, not through an id on the frame.
    virtual void OnStopTask(wxCommandEvent& event) { event.Skip(); }
    virtual void OnStopTaskUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnSnapGridButton(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSnapGridButtonUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnSnapAxesButton(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSnapAxesButtonUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnSnapVerticesButton(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSnapVerticesButtonUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }

private:
    using CommandHandler = void (MainFrameBase::*)(wxCommandEvent&);
    // The length of the table and the limit of the binding loop. These 41 commands are included in
    // the 69 of handlerCount.
    static constexpr int menuHandlerCount = 41;
    // The handlers of the menu items, in the order the items are built.
    static const CommandHandler menuHandlers[menuHandlerCount];

    // Must run before connectHandlers, which relies on the ids recorded here.
    void buildMenus();
    // Also adds the id to m_menuItemIds, so the order of the calls matters.
    wxMenuItem* appendItem(wxMenu* menu, int id, const wxString& label);
    void buildToolBar();
    void buildLeftPane();
    void buildViewportPane();
    void buildStatusPane();
    // Binds (or unbinds) the handlers in their declared order; the number of
    // connections made (or removed).
    int connectHandlers(bool connect);

    // The ids of the menu items in the order of their handlers, the
    // automatically assigned ones included.
    std::vector<int> m_menuItemIds;
};

} // namespace Veltrin
