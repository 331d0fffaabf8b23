#pragma once

// The application's document window. It holds the running program together:
// the project, the settings, units and climatic data, the task manager, the
// canvas, the tab pages and the child windows. The window is constructed
// with the shared objects and built by `init` (MainFrameInitializer); it
// keeps its commands consistent with the tab shown and locks itself while a
// task or a script runs; clearing the project rebuilds every editor.
//
// GUI thread only. Task threads and scripts reach it through queued
// `SimulatorEvent`s.

#include "EditorTables.h"
#include "GlazingWriteBackRules.h"
#include "MainFrameBase.h"
#include "MainFrameRules.h"
#include "ViewLayout.h"
#include "math/vec2.h"
#include "wx_utility/gui/FileDialogFolders.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <wx/aui/framemanager.h>
#include <wx/cmndata.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class wxHtmlHelpController;
class wxHtmlLinkEvent;
class wxTimer;
class wxTimerEvent;
class wxChildFocusEvent;
class wxAuiNotebookEvent;

namespace ci
{
class AlgorithmValidator;
class ParameterMapAlgorithmValidator;
class UnitsManager;
} // namespace ci

namespace ci::heat_conduction_2d
{
class ClimaticCountry;
class SimulatorValidator;
} // namespace ci::heat_conduction_2d

namespace TorviKastelworksWidgets
{
class TorviParamsPanel;
}

namespace ScriptEditor
{
class ScriptEditorMainFrame;
}

namespace Veltrin
{

class ApplicationServices;
class AreasPanel;
class BridgeGeneratorInput;
class BoundaryPanel;
class ElementsPanel;
class GLCanvas;
class LinesPanel;
class LabelToolFrame;
class LoadProjectValidator;
class MessageFrame;
class ProjectData;
class PythonConsoleFrame;
class RichTextReportFrame;
class Settings;
class SimulationPanel;
class SimulationTimePanel;
class SimulatorEvent;
class TabPanel;
class TaskManager;
class ViewsFrame;
class ViewSettings;
class LabelValidator;
enum class UnsavedAnswer; // MainFrameSaveRules.h

namespace event_rules
{
enum class FrameKey;
enum class SnapButton;
struct MenuShortcut;
}

class MainFrame : public MainFrameBase, public ViewLayout
{
    friend class MainFrameInitializer;

public:
    using ClimaticCountries = boost::shared_ptr<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>;

    // `application` outlives the window.
    MainFrame(wxWindow* parent, const boost::shared_ptr<ProjectData>& project,
              const boost::shared_ptr<Settings>& settings,
              const boost::shared_ptr<ci::UnitsManager>& unitsManager,
              const ClimaticCountries& climaticCountries, const wxString& appFolder,
              const wxString& userFolder, ApplicationServices& application);
    ~MainFrame() override;
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    // Builds every control and performs the start-up load.
    virtual void init(const wxString& inputFile, const wxString& customOption1);
    virtual void setVerbose(bool verbose);
    bool getVerbose() const { return m_bVerbose; }
    // The application's event filter, which sees every event first
    // (MainFrameEvents.cpp): -1 lets the event be processed normally, 1 marks
    // it processed. Keys and wheel turns go to the canvas under the pointer,
    // Ctrl+Z and Ctrl+Y to the shown label tool, and while a task runs only
    // the stop button takes a click.
    int filterEvent(wxEvent& event);

    // Empties the document and the window; never asks anything.
    virtual void clearProject(bool defaultBoundaries);
    // The thermal-bridge generator: asks about unsaved changes, then shows
    // the generator on `input` (the project's stored one when empty). The
    // open project stays as it is until the generator's OK, which replaces it
    // by the detail, fitted in view with the editors rebuilt around it; its
    // Cancel leaves the project exactly as it was. After Yes to the question
    // the generator comes up also when the save did not happen.
    virtual void generateBridgeGUI(const BridgeGeneratorInput& input);
    // The same without the question (an import asked it before it read the file).
    void openBridgeGenerator(const BridgeGeneratorInput& input);
    // Rebuilds every editor of the document and hands them to the tabs, the
    // canvas and the child windows; with resetIndices and not keepIndices the
    // tabs start again at 0.
    virtual void generateProjectManagers(bool resetIndices, bool keepIndices);
    virtual void updateControls(int page);
    virtual void stopOperations(bool panelsOnly);
    virtual void handleTaskEndEvent(SimulatorEvent& event);
    virtual void loadProjectSuccess();
    virtual bool enable3DTool(int page) const;
    // Moves, rotates, scales or mirrors the current section in place (the
    // "transformation" map of the transformation dialog). There is no undo:
    // the lines editor is emptied and the section's elements editors forget
    // their histories; the running operations stop.
    virtual void transformProject(const ci::ParameterMap& transformation);
    // Merges the 2D project at `path` into the current section, placed by
    // `transformation`, with the parts `options` choose. False when the file
    // was not read (nothing changed) or, synchronous, when the merge failed.
    // Otherwise the lines are copied at once and the rest merges in the
    // "Merging project" task, held until the user leaves the Lines page when
    // `runDelayedTaskFirst`; undoing the copy drops that task.
    virtual bool merge(const wxString& path, const ci::ParameterMap& transformation,
                       const ci::ParameterMap& options, bool runDelayedTaskFirst, bool synchronous);
    virtual boost::shared_ptr<LabelGUIManager> getCurrentLabelManager() const;
    virtual BridgePtr getCurrentBridge() const;
    virtual boost::shared_ptr<ci::ParameterMapAlgorithmValidator> getCurrentGlobalParametersValidator() const;
    virtual boost::shared_ptr<ci::AlgorithmValidator> getCurrentUsedMaterialsValidator() const;
    virtual void handleButtonClickedEvent(wxCommandEvent& event);

    // The lock: 2 a task starts, 1 it ended, 6 a script starts, 5 it ended.
    void enableForTask(int flags);
    // -1: the selected page.
    void enableToolsAndMenus(int page);
    // Loads every tab's features 0 to 3 from the project.
    void enableFeatures();
    // A tab switched a feature: the Glaser toggle is the same on every tab.
    virtual void tabFeatureEnabled(int tabWindowId, int feature, bool enabled);

    // The layout a saved view brings back: expanded viewport and the Simulation tab's scroll.
    void initViewSettings(ViewSettings& settings) const override;
    void applyViewSettings(const ViewSettings& settings) override;
    bool isViewportExpanded() const;
    void expandViewport(bool expand);
    bool Layout() override;
    // A highlighted menu entry's help text (a recent file's full path) in the first field of the
    // status row while the menu is open; the field's own text comes back when it closes.
    void DoGiveHelp(const wxString& text, bool show) override;
    // One of the three fields of the status row (0 to 2) set to `text`, and the row laid out again,
    // so that each field is as wide as its text needs and none runs under the snap buttons.
    void setStatusText(int field, const wxString& text);

    ScriptEditor::ScriptEditorMainFrame* scriptEditor() const { return m_scriptEditor; }
    void resetScriptEditor();
    // The script editor's text of `key`, as UTF-8; `source` is left as it was
    // without an editor page for the key.
    void getScriptSource(const std::string& key, std::string& source) const;
    void waitForTasksEnd() const;
    // The canvas's label selection changed; `showTool` (a double click on a
    // label) brings the label tool up at the left of the screen. Nothing
    // while a saved view is applied for a moment (printing).
    void labelSelectionChanged(const std::set<boost::shared_ptr<LabelValidator>>& labels, bool showTool);
    // The label tool edited a label's parameters.
    void labelParamsChanged(const boost::shared_ptr<LabelValidator>& label);
    // Marks every label node of the project invalid, in every section, areas
    // set and boundary; the labels read their values again when next drawn.
    void invalidateLabels();
    // Shows the current simulation's settings and rendering settings on the
    // Simulation tab, and its boundary-detection parameters on the Areas tab,
    // and routes every edit of those panels back into its node. Without a
    // current simulation, or when its dictionary lacks either settings node,
    // nothing is connected and the panels are left empty.
    void connectParamsPanels();
    // Gives every label of the current label editor the units and the report tags.
    void updateLabels();
    void mainNotebookLayoutModified();
    // Widens the pane of the tabs to its widest page's content, or narrows it
    // back to its minimum.
    void fitLeftPaneToPages();
    // The same once the current event is handled, however often it is asked for meanwhile.
    void requestLeftPaneFit();
    void simulationResultsModified();
    virtual void freezeGUI(int) {}
    virtual void thawGUI(int) {}

    // The path of the first section element with a Glaser analysis; false,
    // and `path` untouched, without one or without a current simulation.
    bool getGlaserBindPath(BindPath& path) const;

    int getCurrentConstructionLines() const;
    int getCurrentElementsGroup() const;
    int getCurrentAreas() const;
    int getCurrentBoundary() const;
    void setCurrentConstructionLines(int index);
    void setCurrentElementsGroup(int index);
    void setCurrentAreas(int index);
    void setCurrentBoundary(int index);
    EditorPtr getCurrentConstructionLinesManager() const;
    EditorPtr getCurrentAreasManager() const;
    EditorPtr getCurrentBoundaryManager() const;
    boost::shared_ptr<ci::heat_conduction_2d::SimulatorValidator> getCurrentSimulatorValidator() const;

    // Adds a tab page to the list (not owned: the notebook owns the page).
    void addTabPanel(TabPanel* panel);
    const std::vector<TabPanel*>& getTabPanels() const { return m_tabPanels; }
    // The notebook position of the page with `windowId`; -1 without one.
    int pagePosition(int windowId) const;
    PagePositions pagePositions() const;
    int selectedPage() const;

    const boost::shared_ptr<ProjectData>& getProject() const { return m_project; }
    const boost::shared_ptr<Settings>& getSettings() const { return m_settings; }
    const boost::shared_ptr<ci::UnitsManager>& getUnitsManager() const { return m_unitsManager; }
    const boost::shared_ptr<TaskManager>& getTaskManager() const { return m_taskManager; }
    ApplicationServices& getApplication() const { return m_application; }
    const ClimaticCountries& getClimaticCountries() const { return m_climaticCountries; }
    GLCanvas* getGLCanvas() const { return m_glCanvas; }
    wxAuiNotebook* getMainNotebook() const { return m_mainNotebook; }
    LinesPanel* getLinesPanel() const { return m_linesPanel; }
    ElementsPanel* getElementsPanel() const { return m_elementsPanel; }
    AreasPanel* getAreasPanel() const { return m_areasPanel; }
    BoundaryPanel* getBoundaryPanel() const { return m_boundaryPanel; }
    SimulationPanel* getSimulationPanel() const { return m_simulationPanel; }
    LabelToolFrame* getLabelToolFrame() const { return m_labelToolFrame; }
    ViewsFrame* getViewsFrame() const { return m_viewsFrame; }

    // Writes every library the user edits (materials, boundaries, labels,
    // views) to its file, as the end of the program does; with `tellUser` the
    // label and view libraries say a failed write in a box (the error log has
    // every failure).
    void saveLibraries(bool tellUser);

    RichTextReportFrame* getReportFrame() const { return m_reportFrame; }
    PythonConsoleFrame* getPythonConsole() const { return m_pythonConsole; }
    const wxString& getProjectFile() const { return m_strProjectFile; }
    bool isLoading() const { return m_bLoading; }
    bool hasScriptHold() const { return m_bScriptHold; }
    // Whether the canvas draws the project: off while a task or script holds the window.
    bool isCanvasDrawing() const;

    // --- Notebook stages and task ends (MainFrameStages.cpp, MainFrameTaskEnd.cpp) ---
    // Starts the stage task of the page at notebook position `page`; nothing
    // for Lines, for a page without a stage or without its node.
    virtual void startTaskForPageChange(int page);
    // The end of a stage: the stage's view on success, the tab at `page`
    // (the one before the stage) on failure.
    void notebookTaskEnd(SimulatorEvent& event, int page, int viewMode);
    // The end of a simulation, or the results already there; `page` -1: the
    // selected page.
    void notebookSimulationTaskEnd(SimulatorEvent& event, int page);
    // False when the user declined to have unassigned boundaries set; the
    // Boundary tab is then selected.
    bool checkUnassignedBoundaryPaths();
    // Drops the results of the current simulation and the scripts' names.
    void cleanSimulationData();
    // False when the re-simulation warning is shown in the third status label.
    bool resimulationWarningCheck();
    // After an undo or a redo: the project back at its saved state takes the
    // saved state's current steps and results again.
    void editsTakenBack();
    // Any thread: the warning is shown by the GUI thread, while verbose.
    void showWarningDlg(const std::wstring& text, const std::string& key);
    // Set by the scripting layer before it enters the Simulation tab to simulate.
    void setForceSimulation(bool force) { m_bForceSimulation = force; }
    bool isForceSimulation() const { return m_bForceSimulation; }

protected:
    void OnMainNotebookPageChanging(wxAuiNotebookEvent& event);
    void OnMainNotebookPageChanged(wxAuiNotebookEvent& event);
    void OnStopTask(wxCommandEvent& event) override;
    // Runs a batch script file in the script console; `commandLine` for the
    // file named on the command line, which runs headless.
    virtual void runScriptFile(const wxString& path, bool commandLine);
    // Opens the recent file of the File menu entry (ids 5051 to 5059) after
    // the unsaved-changes question; an entry that fails to load leaves the list.
    void OnMRUFile(wxCommandEvent& event);
    // File > "New", "Open...", "Open backup...", the three saves and "Exit",
    // and the close handler (MainFrameOpen.cpp, MainFrameSave.cpp, MainFrameClose.cpp).
    // Edit > "Generate bridge..." and the "Bridge generator" tool.
    void OnGenerateBridgeMenuItem(wxCommandEvent& event) override;
    void OnNewMenuItem(wxCommandEvent& event) override;
    void OnOpenMenuItem(wxCommandEvent& event) override;
    void OnOpenBackupMenuItem(wxCommandEvent& event) override;
    void OnSaveMenuItem(wxCommandEvent& event) override;
    void OnSaveAsMenuItem(wxCommandEvent& event) override;
    void OnSaveCompactAsMenuItem(wxCommandEvent& event) override;
    void OnExitMenuItem(wxCommandEvent& event) override;
    // File > "Import..." and the tool "Import a drawing", after the
    // unsaved-changes question; File > "Export..." of the current section's
    // construction lines as DXF (MainFrameImportExport.cpp).
    void OnImportMenuItem(wxCommandEvent& event) override;
    void OnExportMenuItem(wxCommandEvent& event) override;
    // File > "Merge..." (the file, the merge options, the placement) and
    // "Run batch script...", the chosen ".py" file to the script console
    // (MainFrameMergeCommand.cpp).
    void OnMergeMenuItem(wxCommandEvent& event) override;
    void OnBatchScriptMenuItem(wxCommandEvent& event) override;
    // Edit > "Transform...", "Select by material..." and "Simplify..."
    // (MainFrameEditCommands.cpp).
    void OnTransformMenuItem(wxCommandEvent& event) override;
    void OnSelectByMaterialMenuItem(wxCommandEvent& event) override;
    void OnSimplifyMenuItem(wxCommandEvent& event) override;
    void OnClose(wxCloseEvent& event) override;
    // A link of a help page: web pages, application folders and the documents
    // the help window cannot show go to the browser; the help window follows
    // every other link itself (MainFrameHelpCommands.cpp).
    void OnHtmlHelpLink(wxHtmlLinkEvent& event);
    // Asks, then queues resetSettingsToDefaults.
    void OnResetSettings(wxCommandEvent& event) override;
    // The Boundary tab's unassigned paths.
    virtual bool hasUnassignedBoundaryPaths() const;
    // The settings node of the current simulation; null without a current
    // simulation manager or when the node is gone.
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> currentSimulationSettings() const;
    // --- end of notebook stages and task ends ---

    // One backup cycle of the timer: nothing for a clean project or with
    // "auto_backup" off; else the tasks end first and backupProject writes.
    virtual void autoBackupTimer();
    // The window title follows the project (its name, for a template the
    // template's title, and the version that saved it); the report tags
    // come with the report-tag commands.
    virtual void updateProjectTitle(bool asTemplate);

    // File > Print: the report of the project's template, or of a built-in
    // template (MainFrameReport.cpp).
    void OnPrintReportMenuItem(wxCommandEvent& event) override;
    void OnPrintReportViewsMenuItem(wxCommandEvent& event) override;
    void OnPrintAreasMenuItem(wxCommandEvent& event) override;
    void OnPrintBoundaryMenuItem(wxCommandEvent& event) override;
    void OnPrintIsothermsMenuItem(wxCommandEvent& event) override;
    void OnPrintViewportMenuItem(wxCommandEvent& event) override;

public:
    // Rebuilds the report tags from the current simulation, the project's
    // settings and the application settings; nothing without a current
    // simulation or a tag factory.
    virtual void updateReportTags();
    // Shows the wait window and queues the report of the built-in template
    // `name` (the project's template when empty).
    void showPrintReportWithGUI(const wxString& name);
    void showPrintReportVoid(const wxString& path) { showPrintReport(path); }
    // Shows the report window over the disabled main window; false when it
    // is already shown or the template cannot be loaded.
    bool showPrintReport(const wxString& path);

protected:
    // Undo and Redo act on the editor of the shown tab through its bridge,
    // else on the label editor while the label tool is shown.
    void OnUndoMenuItem(wxCommandEvent& event) override;
    void OnRedoMenuItem(wxCommandEvent& event) override;
    void OnUndoUpdateUI(wxUpdateUIEvent& event) override;
    void OnRedoUpdateUI(wxUpdateUIEvent& event) override;
    void OnStopTaskUpdateUI(wxUpdateUIEvent& event) override;
    void OnDeselectViewUpdateUI(wxUpdateUIEvent& event) override;
    void OnShowFlowAreasResult(wxCommandEvent& event) override;
    void OnShowFlowBoundariesResult(wxCommandEvent& event) override;
    void OnShowCondensationBoundariesResult(wxCommandEvent& event) override;
    void OnShowLFactors(wxCommandEvent& event) override;
    void OnShowGFactors(wxCommandEvent& event) override;
    void OnShowGlaserResult(wxCommandEvent& event) override;
    void OnViewLambdaEqMenuItem(wxCommandEvent& event) override;
    // View > "Settings" and View > "Project settings" (MainFrameSettingsDialogs.cpp).
    void OnViewSettingsMenuItem(wxCommandEvent& event) override;
    void OnViewUserSettingsMenuItem(wxCommandEvent& event) override;
    // A hidden label tool is shown and refreshed, a minimised one restored.
    void OnViewLabelToolMenuItem(wxCommandEvent& event) override;
    void OnViewViewslMenuItem(wxCommandEvent& event) override;
    void OnViewViewISO15099GlazingSystem(wxCommandEvent& event) override;
    void OnSimulatorEvent(SimulatorEvent& event);
    // A field's notice of a typed value it replaced, shown in the status
    // bar's message slot; a withdrawn notice leaves it when it still shows.
    void OnFieldNotice(wxCommandEvent& event);
    void OnButtonClicked(wxCommandEvent& event);
    void OnChildFocusLock(wxChildFocusEvent& event);
    void OnBackupTimer(wxTimerEvent& event);

    wxString m_strProjectFile;
    wxString m_strTemplateFile;
    std::vector<wxString> m_templateReports;
    boost::shared_ptr<ProjectData> m_project;
    LabelEditorTable m_labelManagers;
    boost::shared_ptr<Settings> m_settings;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    ClimaticCountries m_climaticCountries;
    wxString m_strAppFolder;
    wxString m_strUserFolder;
    ApplicationServices& m_application;
    wxString m_strTitle;
    boost::shared_ptr<TaskManager> m_taskManager;
    LabelToolFrame* m_labelToolFrame = nullptr;
    ViewsFrame* m_viewsFrame = nullptr;
    RichTextReportFrame* m_reportFrame = nullptr;
    MessageFrame* m_messageFrame = nullptr;
    wxWindow* m_glazingSystemFrame = nullptr;
    // The areas set the glazing window was made for; its system goes back there only.
    GlazingOrigin m_glazingOrigin;
    boost::shared_ptr<wxHtmlHelpController> m_helpController;
    ScriptEditor::ScriptEditorMainFrame* m_scriptEditor = nullptr;
    PythonConsoleFrame* m_pythonConsole = nullptr;
    bool m_bForceSimulation = false;
    int m_iLastPage = 0;
    bool m_bPageChanging = false;
    bool m_bSkipTaskEnd = false;
    bool m_bVerbose = true;
    GLCanvas* m_glCanvas = nullptr;
    bool m_bScriptHold = false;
    bool m_bLoading = true;
    bool m_bConnectingPanels = false;
    // Raised while a panel's edit is written into its node: the refresh the
    // node's notifiers cause must not reconnect the panel whose callback runs.
    bool m_bApplyingPanelEdit = false;
    // The rendering node and results editor the notifiers were installed for,
    // and the token the notifiers check, which expires with the window.
    boost::weak_ptr<ci::AlgorithmValidator> m_wiredRenderingNode;
    boost::weak_ptr<const void> m_wiredResultsEditor;
    boost::shared_ptr<const void> m_panelsWiringLifetime;
    bool m_bSaving = false;
    wxAuiPaneInfo m_savedLeftPane;
    bool m_bLeftPaneFitQueued = false;
    // The widest the tabs other than Simulation asked for in this session.
    int m_iWidestOtherPage = 0;
    int m_iBackupTimerId;
    // The last field notice the status bar shows.
    wxString m_strFieldNotice;
    // The first status field's text while a menu entry's help text stands in it.
    wxString m_strStatusBeforeMenuHelp;
    bool m_bShowingMenuHelp = false;
    boost::shared_ptr<wxTimer> m_backupTimer;
    bool m_bAskSaveSettings = false;
    LinesPanel* m_linesPanel = nullptr;
    ElementsPanel* m_elementsPanel = nullptr;
    AreasPanel* m_areasPanel = nullptr;
    BoundaryPanel* m_boundaryPanel = nullptr;
    SimulationPanel* m_simulationPanel = nullptr;
    SimulationTimePanel* m_simulationTimePanel = nullptr;
    std::vector<TabPanel*> m_tabPanels;
    wxPageSetupDialogData m_pageSetupData;
    bool m_bBackupPending = false;
    // Set once a failed backup was told, until a backup succeeds again: the
    // timer would otherwise ask the same question every few minutes.
    mutable bool m_bBackupFailureTold = false;
    wxString m_strStartupOption;
    // Whether the canvas may draw: cleared while the window is locked.

private:
    // The world positions of the nodes selected in the current lines editor.
    std::vector<ci::math::vec2<double>> selectedNodePositions() const;
    // The window id of the selected page; wxID_NONE without one.
    int selectedPageId() const;
    void showResultTable(int commandId);
    LockSteps lockSteps();
    // ---- Saving, backups and the unsaved-changes question ----
public:
    // Writes the document to `path` (mode 0 whole, 1 without the simulation
    // results, which the project keeps); true when the file was written. A
    // failed write changes neither the path, the title, the recent files, the
    // modified state nor the stored program version, and says so, with the
    // file and the reason, while verbose.
    virtual bool saveProject(const wxString& path, int mode);
    // The save dialog, then saveProject; the path and the recent-files entry
    // follow a successful write only. False when cancelled or not written.
    bool saveProjectAs(int mode);
    // File > "Save": into the project's own file when that file holds
    // projects of this window's kind, else "Save as"; true when written.
    virtual bool saveToProjectFile();
    virtual wxString getSaveFileExtension() const;
    virtual wxString getSaveLongFileExtension() const;
    wxString getOpenLongFileExtension(bool only2D) const;
    // The open dialog; true with the chosen path. Empty `folder`: a dialog of
    // projects; else one of backups, which starts in `folder` while it exists.
    bool showOpenDialog(wxCommandEvent& event, wxString& path, bool only2D, const wxString& folder);
    // A file of `kind` (ci::wx::file_kind) used without a file dialog: its
    // folder is where the next dialog of that kind starts.
    void rememberDialogFolder(const std::string& kind, const wxString& chosenFile);
    void getBackupFolder(wxString& folder) const;
    // Writes the next backup file (the project keeps its path, title and
    // modified state); false when it could not be written, which a verbose
    // window says once, with the file and the reason, until a backup works again.
    bool backupProject() const;
    void tellBackupFailure(const wxString& path, const wxString& reason) const;
    // Asks to save a modified project; false means the command stops and the
    // project stays as it is (Cancel, or Yes without a successful save).
    bool checkModifiedProject();
    // The question alone, asked only of a modified project while verbose
    // (empty otherwise); Yes saves into the project's file (saveToProjectFile).
    std::optional<UnsavedAnswer> askAboutUnsavedChanges();
    // The glazing window's system into the areas set it was made for, and its
    // database path into the settings; nothing without the window.
    void updateISO1099GlazingSystemParams();

protected:
    // The steps every save of the project to `path` shares: the glazing
    // window's system taken in, no second save while one runs, no task thread
    // changing the graph, `confirm` asked (when given; false writes nothing),
    // the program's version stamped into the report tags and `write` run. When
    // it fails or throws (logged as `what` failed), the tags are given back
    // and, while verbose, the error box shows. True when written.
    bool writeProjectFile(const wxString& path, const std::string& what, const std::function<bool()>& confirm,
                          const std::function<bool()>& write);

private:
    // Closing's part of the settings: the window's own flags into the running
    // settings, then "settings.bin" written or kept as the user chose.
    void storeSettingsOnClose();

    // ---- Opening projects, start-up checks, title and settings ----
public:
    // A file named at start-up: its road follows the extension; the
    // start-up option may name the Edilclima exchange file.
    virtual void loadProjectStartup(const wxString& path);
    // The clear before importing a drawing: the template chosen last again
    // when there is one, else an empty project.
    void clearProjectDXF(bool defaultBoundaries);
    // Imports `path` (empty: the import's file dialog asks) into the current
    // section, then hands `edilclimaPath` over when it is not empty.
    void importIntoProject(const wxString& path, const wxString& edilclimaPath);
    // The template chooser of the New command and the start-up: a chosen
    // template loads as a new, untitled project; "Load project" opens the
    // Open dialog; closing it without a template loads the default template.
    // The chooser's "Show this at startup" goes into the settings.
    virtual void loadTemplate();
    // The settings' template file loaded as a project whose path is emptied
    // afterwards, without the parts the "template" group switches off;
    // false without a template file or when it does not load.
    virtual bool loadDefaultTemplate(bool clear);
    // Loads the template chosen last (m_strTemplateFile) as a template and
    // leaves the document clean.
    void loadLastTemplate();
    // 2D project files merge into a 3D document; everything else loads.
    bool loadProject3DCheck(const wxString& path, bool clear, bool asTemplate);
    // Reads `path` as the project, then shows it; a file that cannot be read
    // leaves the open project, its path, the title and the recent files as
    // they were. `clear` also empties the window's own side once read.
    bool loadProject(const wxString& path, bool clear, bool asTemplate);
    // Reads `path` into `project` by its project type: true when read (or,
    // run as task, when the loading task started).
    bool loadProject(const wxString& path, const boost::shared_ptr<ProjectData>& project, bool runAsTask);
    // What every merge into the current section ends with, on the task's end
    // as on the open road: the merged drawing redrawn in the lines editor and
    // the Areas and Boundary tabs, the canvas refreshed and fitted.
    void projectMergeEnded();
    // Whether to look for updates, kept in "lastRun.bin" of the user folder.
    virtual void startupChecks();
    // Pushes the settings into every part of the window; `previous` is the
    // settings map before the change (empty at start-up).
    virtual void applySettings(const ci::ParameterMap& previous);
    // The deferred actions after the Reset-settings and Settings commands.
    // The reset refills the one settings object with the defaults, so that
    // every holder of it sees them, and applies them against the map before;
    // the other applies the settings against `previous`, the map taken
    // before the settings dialog changed them. Both refresh the canvas.
    void resetSettingsToDefaults();
    void applyChangedSettings(const ci::ParameterMap& previous);
    // Queues applyChangedSettings(previous) after the current event.
    void queueChangedSettings(const ci::ParameterMap& previous);
    void initHelp();
    void getDocFolder(wxString& folder) const;
    void generateVersionString(wxString& version) const;
    const wxString& getEdilclimaPath() const { return m_strEdilclimaPath; }
    bool settingsTakenFromProject() const { return m_bAskSaveSettings; }
    wxHtmlHelpController* getHelpController() const { return m_helpController.get(); }

protected:
    // The 3D window holds the 3D document, into which 2D files merge.
    virtual bool holds3DDocument() const { return false; }
    // The application's update check with the "updates" group.
    virtual void checkUpdates();
    // Help > "Documentation...", "Check updates..." and File > "Save system
    // information..." (MainFrameHelpCommands.cpp); the View menu's script
    // editor, Python console, used materials and used boundaries
    // (MainFrameToolWindows.cpp).
    void OnDocumentationMenuItem(wxCommandEvent& event) override;
    void OnCheckUpdates(wxCommandEvent& event) override;
    void OnSaveSystemInformationMenuItem(wxCommandEvent& event) override;
    void OnViewScriptEditorMenuItem(wxCommandEvent& event) override;
    void OnViewPythonConsoleMenuItem(wxCommandEvent& event) override;
    void OnViewUsedMaterialsMenuItem(wxCommandEvent& event) override;
    void OnViewUsedBoundariesMenuItem(wxCommandEvent& event) override;
    // The desktop's browser on `address`; every help link that leaves the help window goes here.
    virtual void openInBrowser(const wxString& address);

private:
    // The merge road of opening: `path` read once into a scratch document,
    // then (project cleared when asked) merged into the open project, which
    // then carries the file's path and a clean state. A file that fails
    // leaves the open project, its path, title and recent files as they were.
    bool mergeProjectFile(const wxString& path, bool clear, bool asTemplate);
    // The project-level read; `reason` says why it failed, and `reported`
    // whether the reader has already said so itself.
    bool readProjectFile(const wxString& path, const boost::shared_ptr<ProjectData>& project, bool runAsTask,
                         wxString& reason, bool& reported);
    // A first-generation file of `projectType` into `project`'s current
    // section (section 0 of another document); its failure box is its own.
    bool readFirstGenerationFile(const wxString& path, const boost::shared_ptr<ProjectData>& project,
                                 int projectType, bool runAsTask);
    // The thermal-bridge generator on an imported Edilclima detail, without
    // the unsaved-changes question the import has already asked.
    void openImportedBridge(const BridgeGeneratorInput& input);
    // The window's side of a clear, for a document that was just read.
    void clearWindowForLoadedProject();
    // Shared by both clears: the canvas emptied and the Lines page shown;
    // answers the Lines page's position (-1: none). The tabs' feature toggles
    // are no part of it: a new project keeps them, a loaded one brings its own.
    int clearCanvasAndShowLines();
    void destroyGlazingSystemFrame();
    // "Can't open file. Operation aborted.", the file and the reason, while verbose.
    void showLoadFailure(const wxString& path, const wxString& reason) const;
    // A first-generation project file (recognised by the document).
    bool isFirstGenerationFile(const wxString& path) const;
    // A first-generation project read into a document of its own and, when
    // that worked, made the content of a new untitled project; a refused file
    // leaves the open project as it was.
    bool importFirstGenerationProject(const wxString& path);
    // Asks, then takes the project's "localization", "grid_and_axis", "snap"
    // and "color" groups; the settings are applied after the current event.
    void takeSettingsFromProject();
    void connectReportWindow();
    // The panel shows the node's map; its edits go to the node.
    void connectParamsPanel(TorviKastelworksWidgets::TorviParamsPanel* panel,
                            const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& node);
    void paramsPanelChangedCallback(TorviKastelworksWidgets::TorviParamsPanel* panel,
                                    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& node);
    void installRenderingNotifiers(ci::ParameterMapAlgorithmValidator& rendering);
    // A saved view is applied for a moment (printing, view pictures).
    bool isViewTemporarilyApplied() const;

    // Whether the load that ends in loadProjectSuccess opened a template.
    bool m_bLoadAsTemplate = false;
    // Names the open project's file to the program's file dialogs.
    std::unique_ptr<ci::wx::FileDialogFolders::ProjectRegistration> m_dialogFoldersProject;
    // The load running as a task and its file, for the reason of a failure at its end.
    boost::shared_ptr<LoadProjectValidator> m_loadingStep;
    wxString m_strLoadingFile;
    // The import running as a task: its file and why its step refused it.
    std::wstring m_strImportFile;
    boost::function<std::string()> m_importFailure;
    // Remembers the import the task manager starts, for the failure at its end.
    void importStarted(const std::wstring& file, const boost::function<std::string()>& failure);
    // The end of a DXF import whose lines are in the section (the command
    // selected every line before them): exactly the imported lines selected,
    // the operations stopped and the drawing fitted in the 2D lines view;
    // then, while verbose, the warning that names the hatch layers (UTF-8)
    // left with the default material, when there are any.
    void showImportedDrawing(const std::vector<std::string>& defaultMaterialLayers);
    // The section's construction lines shown as an import leaves them: the
    // operations stopped, the 2D lines view fitted to the drawing, the canvas
    // focused.
    void showConstructionLines();
    wxString m_strEdilclimaPath;
    // ---- end of opening projects ----

    // ---- Keys, wheel, snap buttons and view tools (MainFrameEvents.cpp, MainFrameViewTools.cpp) ----
protected:
    // The deepest window under the mouse pointer; null over none. The
    // toolkit's look-up asks the display server, so tests state it instead.
    virtual wxWindow* windowAtPointer() const;

    void OnKeyDown(wxKeyEvent& event) override;
    void OnMouseWheel(wxMouseEvent& event) override;
    void OnZoomInMenuItem(wxCommandEvent& event) override;
    void OnZoomOutMenuItem(wxCommandEvent& event) override;
    void OnZoomRectMenuItem(wxCommandEvent& event) override;
    void OnZoomExtentMenuItem(wxCommandEvent& event) override;
    void On3DView(wxCommandEvent& event) override;
    void On3DViewUpdateUI(wxUpdateUIEvent& event) override;
    void OnSelectionThresholdSmall(wxCommandEvent& event) override;
    void OnSelectionThresholdBig(wxCommandEvent& event) override;
    void OnRuler(wxCommandEvent& event) override;
    void OnRulerUpdateUI(wxUpdateUIEvent& event) override;
    void OnDeselectView(wxCommandEvent& event) override;
    void OnMaximizeViewport(wxCommandEvent& event) override;
    void OnSnapGridButton(wxCommandEvent& event) override;
    void OnSnapGridButtonUpdateUI(wxUpdateUIEvent& event) override;
    void OnSnapAxesButton(wxCommandEvent& event) override;
    void OnSnapAxesButtonUpdateUI(wxUpdateUIEvent& event) override;
    void OnSnapVerticesButton(wxCommandEvent& event) override;
    void OnSnapVerticesButtonUpdateUI(wxUpdateUIEvent& event) override;

private:
    // Escape and the keys the window hands to the Lines and Simulation
    // pages; `fromFilter` when the key went to another control.
    void handleFrameKey(wxKeyEvent& event, bool fromFilter);
    // Ctrl+Shift+E and Ctrl+Shift+B, wherever in the window (or its script
    // console) they were pressed.
    void applyWindowShortcut(event_rules::FrameKey key);
    int filterKeyDown(wxKeyEvent& event);
    // A shortcut of the menus pressed in a list of the window: its command, before the list's
    // own key bindings take the key.
    void OnMenuShortcutInList(wxKeyEvent& event);
    // The shortcuts of the menu bar's items, the toolkit's stock ones (Ctrl+Q for Exit) included.
    std::vector<event_rules::MenuShortcut> menuShortcuts() const;
    int filterMouseWheel(wxMouseEvent& event);
    int filterLeftDown(wxMouseEvent& event);
    // Hands an event the filter took to `target` in place; the guard keeps
    // the filter from deciding on it a second time.
    void deliverFiltered(wxEvent& event, wxWindow& target);
    void closeReportChildren();
    void toggleSnapButton(event_rules::SnapButton button, wxCommandEvent& event);
    void updateSnapButton(event_rules::SnapButton button, wxBitmapButton* control);

    // The event being handed on by the filter, and the key down the filter
    // already gave the window's key handling: neither is handled twice.
    const wxEvent* m_pFilteredEvent = nullptr;
    const wxEvent* m_pRoutedKey = nullptr;
    // ---- end of keys, wheel, snap buttons and view tools ----
};

} // namespace Veltrin
