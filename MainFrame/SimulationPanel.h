#pragma once

// The Simulation tab, as far as the main window needs it yet: the table of
// the results editors (per section, areas set and boundary set), the current
// one, the simulator and global-parameters nodes of the current section, the
// results panel that the result tools point at, the saved-views editor and
// the scroll position of its column.

#include "GLCanvasUtil.h"
#include "LinesPanel.h"
#include "MainFrameRules.h"
#include "SimulationPanelBase.h"

#include "parameter/ParameterMap.h"

#include <boost/function.hpp>

#include <map>
#include <string>

namespace ci
{
class ParameterMapAlgorithmValidator;
}

namespace TorviKastelworksWidgets
{
class ParamDescriptorGUI;
}

namespace ci::heat_conduction_2d
{
class SimulatorValidator;
template <class T> class SimulationResultGUIManagerBase;
} // namespace ci::heat_conduction_2d

namespace Veltrin
{

class ViewsGUIManager;

class SimulationPanel : public SimulationPanelBase, public TabPanel
{
public:
    using SimulationManagerPtr =
        boost::shared_ptr<ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>>;

    explicit SimulationPanel(wxWindow* parent);

    EditorTable3& getSimulationManagers() { return m_simulationManagers; }
    // Empty when an index is unset or out of range.
    virtual SimulationManagerPtr getCurrentSimulationManager() const;
    boost::shared_ptr<ci::heat_conduction_2d::SimulatorValidator> getCurrentSimulatorValidator() const;
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> getCurrentGlobalParametersValidator() const;
    TorviKastelworksWidgets::TorviParamsPanel* getResultsParamsPanel() const { return m_resultsParamsPanel; }
    TorviKastelworksWidgets::TorviParamsPanel* getParamsPanel() const { return m_simulationParamsPanel; }
    TorviKastelworksWidgets::TorviParamsPanel* getRenderingSettingsParamsPanel() const
    {
        return m_renderingParamsPanel;
    }
    const boost::shared_ptr<ViewsGUIManager>& getViewsManager() const { return m_viewsManager; }
    void setLabelManager(const boost::shared_ptr<LabelGUIManager>& manager) { m_labelManager = manager; }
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
    void cleanContext() {}
    // The end of a simulation run, or the results shown without one: the
    // canvas takes the current results editor and draws it anew, after a
    // successful run in a result view. 4 asks the main window for the
    // Boundary tab; 0 otherwise.
    int simulationTaskEnd(bool success, bool nonZeroPsi, bool justValidated);

    void initAui() override {}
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
    void highlightVisualizationButtons();
    // Selects the entry of `mode` and queues the choice's selection event.
    void selectVisualizationButton(ViewMode mode);
    void updateSimulationGradientControls();
    void updateSimulationGradientValue();
    void initSimulationGradient();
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
    // The results panel's buttons: "width" edits the width of a bridged result.
    void resultsParamsPanelButtonCallback(const std::string& key,
                                          TorviKastelworksWidgets::ParamDescriptorGUI* control);
    // Lambda eq after a run (or a width edit): refreshed from the results and
    // stored in the simulator node, which stays as valid as it was. False,
    // and the node untouched, while there are no results.
    bool updateLambdaEq();
    // Takes the node's lambda eq and, unless `keepValues`, refreshes it from
    // the results; false without results.
    bool updateLambdaEqParameters(bool keepValues);
    // Describes and stores lambda eq in the simulator node without asking for a new run.
    void updateSimulatorLambdaEqParameters();
    virtual void computeSimulatorLambdaEqParameters();
    virtual const ci::DescriptorList& getLamdaEqDescriptors() const;
    // The lambda eq dialog over the current results; nothing without results.
    virtual void showLambdaEqDlg();
    // Shows the lock pressed while the current group is locked.
    void highlightBoxDimensionsLock();

protected:
    void OnSampleSimulation(wxCommandEvent& event) override;
    void OnSampleSimulationUpdateUI(wxUpdateUIEvent& event) override;
    void OnLockBoxDimensions(wxCommandEvent& event) override;
    void OnLockBoxDimensionsUpdateUI(wxUpdateUIEvent& event) override;

private:
    void updateProjectSummary();

    TorviKastelworksWidgets::TorviParamsPanel* m_pElementsGroupsParamsPanel = nullptr;
    boost::function<void()> m_resultsModifiedCallback;
    ci::ParameterMap m_lambdaEqParameters;
    // End of results actions --------------------------------------------

protected:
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
    // A successful run: the canvas shows a result view of the current simulation.
    void presentResults(GLCanvas& canvas, SimulationManagerPtr::element_type& manager);
    // The simulation index is that of a shown simulation.
    bool hasCurrentSimulation() const;
    void setAlphaMode(AlphaMode mode);
    void refreshResultsPanel();
    void refreshSettingsPanels();

    std::map<int, ViewMode> m_choiceToViewMode;
    // A subscript of a mode that is not offered inserts and yields entry 0.
    std::map<ViewMode, int> m_viewModeToChoice;
    EditorTable3 m_simulationManagers;
    boost::shared_ptr<ViewsGUIManager> m_viewsManager;
    boost::shared_ptr<LabelGUIManager> m_labelManager;
    bool m_bPlayAnimation = false;
};

} // namespace Veltrin
