#pragma once

// The Simulation tab: the table of the results editors (per section, areas
// set and boundary set) and the current one, the saved-views manager, the
// visualisation choice with its buttons, the colour legend with its threshold
// and transparency, and the panels of the simulation settings, the rendering
// settings and the results.

#include "GLCanvasUtil.h"
#include "LinesPanel.h"
#include "MainFrameRules.h"
#include "SimulationPanelBase.h"
#include "SimulationTaskEndRules.h"
#include "parameter/ParameterMap.h"

#include <boost/function.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ci
{
class ParameterMapAlgorithmValidator;
class UnitsManager;
} // namespace ci

namespace TorviKastelworksWidgets
{
class ParamDescriptorGUI;
class TorviParamsWindow;
}

namespace ci::heat_conduction_2d
{
class SimulatorValidator;
template <class T> class SimulationResultGUIManagerBase;
} // namespace ci::heat_conduction_2d

namespace Veltrin
{

class SimulationContext;

class LabelToolFrame;
class SimulationTimePanel;
class View;
class ViewsFrame;
class ViewsGUIManager;

class SimulationPanel : public SimulationPanelBase, public TabPanel
{
    // The script editor's Run is the Simulate command.
    friend class MainFrameInitializer;

public:
    using SimulationManagerPtr =
        boost::shared_ptr<ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>>;

    using Callback = boost::function<void()>;

    explicit SimulationPanel(wxWindow* parent);

    using TabPanel::init;
    // Once, by the main window: the windows the tab drives (none owned) and
    // what it calls back: the main window's tools and menus refresh, its
    // clean-up of the simulation data and its results-modified handling. It
    // creates the saved-views manager and gives it to the canvas.
    virtual void init(const TabPanelInitStruct& initStruct, SimulationTimePanel* timePanel,
                      TorviKastelworksWidgets::TorviParamsPanel* elementsGroupsParamsPanel,
                      LabelToolFrame* labelToolFrame, ViewsFrame* viewsFrame, Callback toolsAndMenus,
                      Callback cleanSimulationData, Callback resultsModified);
    // The default quality of new simulation settings, and the units the
    // three panels show values in.
    void applySettings(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                       const std::string& defaultQuality);

    EditorTable3& getSimulationManagers() { return m_simulationManagers; }
    // Empty when an index is unset or out of range.
    virtual SimulationManagerPtr getCurrentSimulationManager() const;
    // The simulator step of the current results editor; without one, the
    // current section's.
    boost::shared_ptr<ci::heat_conduction_2d::SimulatorValidator> getCurrentSimulatorValidator() const;
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> getCurrentGlobalParametersValidator() const;
    TorviKastelworksWidgets::TorviParamsPanel* getResultsParamsPanel() const { return m_resultsParamsPanel; }
    TorviKastelworksWidgets::TorviParamsPanel* getParamsPanel() const { return m_simulationParamsPanel; }
    TorviKastelworksWidgets::TorviParamsPanel* getRenderingSettingsParamsPanel() const
    {
        return m_renderingParamsPanel;
    }
    const boost::shared_ptr<ViewsGUIManager>& getViewsManager() const { return m_viewsManager; }
    // Also the saved-views manager's label editor.
    void setLabelManager(const boost::shared_ptr<LabelGUIManager>& manager);
    const boost::shared_ptr<LabelGUIManager>& getLabelManager() const { return m_labelManager; }
    // Brings the result at `path` forward in the results panel; an empty
    // path shows nothing.
    bool showGlaserResult(const BindPath& path);
    // The first visible row of the scrolled column.
    float getScrolledStartY() const;
    void setScrolledStartY(float row);
    // Raised when a loaded project asks to play its views at start; the
    // end of the simulation task plays them and lowers it.
    void setPlayAnimation(bool play) { m_bPlayAnimation = play; }
    bool getPlayAnimation() const { return m_bPlayAnimation; }

    void initAui() override;
    void versionLayout() override {}
    // Brings the results, settings and rendering panels, the legend and
    // the visualisation choice in step with the current results editor.
    void updateControls() override;
    void updateGUIManager() override;
    void stopOperations() override;
    // Shows or hides the rendering settings; the toggle's icon tells which.
    void showRenderingSettings(bool show);
    bool getShowRenderingSettings() const;
    // The rendering settings of the section back at their start-up values.
    void defaultRenderingSettings();
    // The mould feature also shows or hides the condensation and mould
    // outputs of the simulation settings.
    void enableFeature(int feature, bool enabled) override;

    // Shows simulation `index` of the current results editor (its first
    // dynamic step when it has any).
    void selectCurrentSimulation(int index);
    // Rebuilds the choice for the current results editor, keeping the
    // selected view where it is still offered.
    void updateVisualizationChoices();
    // The views manager has applied a saved view: the tab's controls follow it.
    void viewSelectionChanged(const View& view);
    void highlightVisualizationButtons();
    // Selects the entry of `mode` and queues the choice's selection event.
    void selectVisualizationButton(ViewMode mode);
    void updateSimulationGradientControls();
    void updateSimulationGradientValue();
    void initSimulationGradient();
    // The legend's ends and threshold value for the dynamic step now shown, whose own range the
    // colour map spans unless the rendering settings fix it; the column is not laid out again.
    void updateSimulationGradientRange();
    // The entry of `mode` in the visualisation choice; -1 when not offered.
    int visualizationChoiceOf(ViewMode mode) const;

    // Results actions: the width of a bridged result, the equivalent
    // conductivity (lambda eq) of the section, sampling and the box-dimension
    // lock --------------------------------------------------------------
    // The Elements tab's elements-group panel, which shows the lock's state; not owned.
    void setElementsGroupsParamsPanel(TorviKastelworksWidgets::TorviParamsPanel* panel)
    {
        m_pElementsGroupsParamsPanel = panel;
    }
    // Run after the lambda eq dialog has been confirmed (report tags, labels and controls).
    void setResultsModifiedCallback(const boost::function<void()>& callback)
    {
        m_resultsModifiedCallback = callback;
    }
    const Callback& getResultsModifiedCallback() const { return m_resultsModifiedCallback; }
    // The results panel's buttons: "width" edits the width of a bridged result.
    void resultsParamsPanelButtonCallback(const std::string& key,
                                          TorviKastelworksWidgets::ParamDescriptorGUI* control);
    // Lambda eq after a run (or a width edit): refreshed from the results and
    // stored in the simulator node, which stays as valid as it was. False,
    // and the node untouched, while there are no results.
    bool updateLambdaEq();
    // Lambda eq of stored results being shown: refreshed for the dialog and
    // left out of the node, so that showing results changes no project.
    // False while there are no results.
    bool showStoredLambdaEq();
    // Takes the node's lambda eq and, unless `keepValues`, refreshes it from
    // the results, into the dialog's values only; false without results.
    bool updateLambdaEqParameters(bool keepValues);
    // Describes and stores lambda eq in the simulator node without asking for a new run.
    // `edited`: the user changed the parameters (the project then counts as
    // modified); a refresh for the results shown is no edit.
    void updateSimulatorLambdaEqParameters(bool edited = true);
    virtual void computeSimulatorLambdaEqParameters();
    virtual const ci::DescriptorList& getLamdaEqDescriptors() const;
    // The lambda eq dialog over the current results; nothing without results.
    virtual void showLambdaEqDlg();
    // Shows the lock pressed while the current group is locked.
    void highlightBoxDimensionsLock();
    // Places a dialog of the tab's results beside the tab, level with its top.
    void placeBesideTab(TorviKastelworksWidgets::TorviParamsWindow& window) const;

protected:
    void OnSampleSimulation(wxCommandEvent& event) override;
    void OnSampleSimulationUpdateUI(wxUpdateUIEvent& event) override;
    void OnLockBoxDimensions(wxCommandEvent& event) override;
    void OnLockBoxDimensionsUpdateUI(wxUpdateUIEvent& event) override;

protected:
    // The values of the lambda eq dialog, as the simulator step stores them.
    ci::ParameterMap m_lambdaEqParameters;
    // The simulator's descriptors the results panel shows, as the node holds
    // them (the panel holds them marked read-only).
    ci::DescriptorList m_shownResultDescriptors;
    // End of results actions --------------------------------------------

protected:
    // Delete removes the selected labels; other keys do nothing here.
    void OnKeyDown(wxKeyEvent& event) override;
    void OnSimulationGradientAlphaLess(wxCommandEvent& event) override;
    void OnSimulationGradientAlphaEqual(wxCommandEvent& event) override;
    void OnSimulationGradientAlphaMore(wxCommandEvent& event) override;
    void OnVisualizationTemperature(wxCommandEvent& event) override;
    void OnVisualizationIsotherms(wxCommandEvent& event) override;
    void OnVisualizationFlow(wxCommandEvent& event) override;
    void OnVisualizationFlowDir(wxCommandEvent& event) override;
    void OnVisualizationAreas(wxCommandEvent& event) override;
    void OnVisualizationDewMold(wxCommandEvent& event) override;
    void OnVisualizationBoundary(wxCommandEvent& event) override;
    void OnDefaultRenderingSettings(wxCommandEvent& event) override;
    void OnToggleRenderingSettings(wxCommandEvent& event) override;
    void OnSimulationVisualizationChoice(wxCommandEvent& event);
    void OnSimulationGradientScroll(wxScrollEvent& event);

private:
    // The simulation index is that of a shown simulation.
    bool hasCurrentSimulation() const;
    void setAlphaMode(AlphaMode mode);
    void refreshResultsPanel();
    // The label layers a change of visualisation leaves visible.
    void hideLabelLayers();
    void callToolsAndMenus() const;
    void updateTimePanel(int step);

    std::map<int, ViewMode> m_choiceToViewMode;
    // A subscript of a mode that is not offered inserts and yields entry 0.
    std::map<ViewMode, int> m_viewModeToChoice;
    EditorTable3 m_simulationManagers;
    boost::shared_ptr<ViewsGUIManager> m_viewsManager;
    boost::shared_ptr<LabelGUIManager> m_labelManager;
    bool m_bPlayAnimation = false;
    SimulationTimePanel* m_pTimePanel = nullptr;                                       // not owned
    TorviKastelworksWidgets::TorviParamsPanel* m_pElementsGroupsParamsPanel = nullptr; // not owned
    LabelToolFrame* m_pLabelToolFrame = nullptr;                                       // not owned
    ViewsFrame* m_pViewsFrame = nullptr;                                               // not owned
    Callback m_toolsAndMenusCallback;
    Callback m_cleanSimulationDataCallback;
    Callback m_resultsModifiedCallback;

    // Simulation run and task end
public:
    // The end of the simulation task (or the results shown without one):
    // presents the results or the cause of the failure, then clears the play
    // mark and the simulation context. 4 asks the main window for the
    // Boundary tab (the boundary conditions could not be solved); -1 otherwise.
    int simulationTaskEnd(bool validated, bool nonZeroPsiAnd10077InsulationPanel, bool justValidated);
    // Drops the simulation driver's state of the last run.
    void cleanContext();
    // The simulation context whose driver ran the shown simulation: the
    // project's own; a 3D project's sections run in contexts of their own.
    virtual boost::shared_ptr<SimulationContext> currentSimulationContext() const;
    // The project's summary values from the current results.
    void updateProjectSummary();
    // Why the last simulation that ended here failed, as its error box words
    // it (also when the window is not verbose and shows none); empty after one
    // that succeeded and after forgetLastFailure.
    const wxString& getLastFailure() const { return m_strLastFailure; }
    void forgetLastFailure() { m_strLastFailure.clear(); }

protected:
    // Simulate: runs the current section's simulation as a task; no check of its own.
    void OnUpdateSimulation(wxCommandEvent& event) override;

private:
    struct ChosenResult
    {
        int simulation;
        int step;
    };
    SimulationEndState simulationEndState(bool validated, bool nonZeroPsiAnd10077InsulationPanel,
                                          bool justValidated) const;
    void presentTaskEnd(const SimulationTaskEndPlan& plan);
    void selectResultAfterEnd(SimulationSelection selection, SimulationManagerPtr::element_type& manager);
    void showTaskEndBoxes(const std::vector<TaskEndBox>& boxes);
    // Shows the views window beside the tab when hidden, and plays the saved views.
    void playViews();

    // The result shown when Simulate was pressed, until the task ends.
    std::optional<ChosenResult> m_chosenResult;
    wxString m_strLastFailure;
};

} // namespace Veltrin
