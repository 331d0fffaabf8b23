#include "SimulationPanel.h"

#include "AuiArt.h"
#include "GLCanvas.h"
#include "LabelToolFrame.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "ProjectData.h"
#include "Settings.h"
#include "SimulationGradientBitmap.h"
#include "SimulationPanelRules.h"
#include "SimulationResultGUIManagerBase.h"
#include "SimulationTimePanel.h"
#include "View.h"
#include "ViewsFrame.h"
#include "ViewsGUIManager.h"

#include "FormResources.h"
#include "ProcessLog.h"
#include "Translation.h"
#include "ValidatorGraphInst.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviSlider/TorviSlider.h"
#include "wx_utility/ClientData.h"

#include <boost/make_shared.hpp>

#include <wx/bmpbuttn.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

#include <exception>
#include <utility>

namespace Veltrin
{

namespace
{

wxString tr(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

// Whatever a refresh cannot reach (an expired node) goes to the error log and
// the controls stay as they were: nothing leaves the toolkit's handler.
template <class Step> void guarded(const char* what, Step&& step)
{
    try
    {
        step();
    }
    catch (const std::exception& error)
    {
        errorLog() << "Simulation tab: " << what << " failed: " << error.what() << std::endl;
    }
}

} // namespace

SimulationPanel::SimulationPanel(wxWindow* parent)
    : SimulationPanelBase(parent, ID_SIMULATION_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      TabPanel(ID_SIMULATION_PANEL)
{
    m_visualizationComboBox->Bind(wxEVT_COMBOBOX, &SimulationPanel::OnSimulationVisualizationChoice, this);
    m_gradientSlider->Bind(wxEVT_SCROLL_CHANGED, &SimulationPanel::OnSimulationGradientScroll, this);
    m_gradientSlider->Bind(wxEVT_SCROLL_THUMBTRACK, &SimulationPanel::OnSimulationGradientScroll, this);
    m_resultsParamsPanel->setButtonCallback([this](const std::string& key, auto* control)
                                            { resultsParamsPanelButtonCallback(key, control); });
    updateVisualizationChoices();
}

SimulationPanel::SimulationManagerPtr SimulationPanel::getCurrentSimulationManager() const
{
    return boost::dynamic_pointer_cast<SimulationManagerPtr::element_type>(
        entryAt(m_simulationManagers, m_iCurrentConstructionLines, m_iCurrentAreas, m_iCurrentBoundary));
}

boost::shared_ptr<ci::heat_conduction_2d::SimulatorValidator>
SimulationPanel::getCurrentSimulatorValidator() const
{
    if (const SimulationManagerPtr manager = getCurrentSimulationManager())
        if (manager->getSimulatorValidator())
            return manager->getSimulatorValidator();
    const auto& graph = m_initStruct.validatorGraph;
    return graph ? graph->getSimulatorValidator(m_iCurrentConstructionLines) : nullptr;
}

boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
SimulationPanel::getCurrentGlobalParametersValidator() const
{
    const auto& graph = m_initStruct.validatorGraph;
    if (!graph)
        return {};
    return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        graph->getGlobalParametersValidator(m_iCurrentConstructionLines));
}

bool SimulationPanel::showGlaserResult(const BindPath& path)
{
    return !path.empty() && m_resultsParamsPanel && m_resultsParamsPanel->showParameter(path);
}

float SimulationPanel::getScrolledStartY() const
{
    int x = 0;
    int y = 0;
    m_scrolledWindow->GetViewStart(&x, &y);
    return static_cast<float>(y);
}

void SimulationPanel::setScrolledStartY(float row)
{
    m_scrolledWindow->Scroll(-1, static_cast<int>(row));
}

void SimulationPanel::setLabelManager(const boost::shared_ptr<LabelGUIManager>& manager)
{
    m_labelManager = manager;
    if (m_viewsManager)
        m_viewsManager->setLabelManager(manager);
}

void SimulationPanel::updateGUIManager()
{
    const SimulationManagerPtr manager = getCurrentSimulationManager();
    if (GLCanvas* canvas = m_initStruct.glCanvas)
    {
        canvas->setResultsManager(manager);
        canvas->setCurrentGraphManager();
    }
    if (m_viewsManager)
        m_viewsManager->m_results = manager;
    // The legend is that of these results: none for a new, generated or
    // imported project.
    updateSimulationGradientControls();
}

void SimulationPanel::updateControls()
{
    guarded("refreshing the results panel", [this] { refreshResultsPanel(); });
    updateSimulationGradientControls();
    // The settings panels are the main window's: it routes their edits.
    if (MainFrame* frame = m_initStruct.mainFrame)
        guarded("connecting the settings panels", [frame] { frame->connectParamsPanels(); });
    updateTimePanel(-1);
    highlightBoxDimensionsLock();
    updateVisualizationChoices();
}

void SimulationPanel::updateTimePanel(int step)
{
    if (m_pTimePanel)
        m_pTimePanel->updateControls(step, false);
}

void SimulationPanel::callToolsAndMenus() const
{
    // Unset only before init; a toolkit handler must not throw for it.
    if (m_toolsAndMenusCallback)
        m_toolsAndMenusCallback();
}

void SimulationPanel::refreshResultsPanel()
{
    const auto simulator = getCurrentSimulatorValidator();
    if (!simulator || !m_resultsParamsPanel)
        return;
    const ci::DescriptorList& descriptors = simulator->getDescriptors();
    const ci::ParameterMap& values = simulator->getParameterMap();
    if (ci::equal(m_shownResultDescriptors, descriptors) &&
        ci::equal(m_resultsParamsPanel->getParameters(false), values, descriptors, false))
        return;
    // Results are shown, never edited. The mark is the panel's: the node keeps
    // its descriptors as the run made them, so that showing results changes
    // nothing a save writes.
    m_shownResultDescriptors = descriptors;
    ci::DescriptorList shown = descriptors;
    ci::makeReadOnly(ci::ParameterMapVector(shown));
    m_resultsParamsPanel->setDescriptors(shown, values);
}

void SimulationPanel::showRenderingSettings(bool show)
{
    m_toggleRenderingButton->SetBitmap(
        formBitmap(show ? wxT("Icons/tiw_g2dpp_advanced.png") : wxT("Icons/tiw_g2dpp_basic.png")));
    m_toggleRenderingButton->SetBitmapPosition(wxLEFT);
    m_toggleRenderingButton->SetClientObject(new ci::wx::ClientData(
        "original_bitmap_filename", show ? "tiw_g2dpp_advanced_12x12.png" : "tiw_g2dpp_basic_12x12.png"));
    AuiArt::getGraphicLayout()->initControl(m_toggleRenderingButton, false);
    if (m_renderingParamsPanel->IsShown() != show)
        m_renderingParamsPanel->Show(show);
    Layout();
    Refresh();
}

bool SimulationPanel::getShowRenderingSettings() const
{
    return m_renderingParamsPanel->IsShown();
}

void SimulationPanel::OnToggleRenderingSettings(wxCommandEvent&)
{
    showRenderingSettings(!getShowRenderingSettings());
}

void SimulationPanel::defaultRenderingSettings()
{
    guarded("restoring the rendering settings",
            [this]
            {
                const SimulationManagerPtr manager = getCurrentSimulationManager();
                if (!manager)
                    return;
                const auto rendering =
                    boost::dynamic_pointer_cast<ci::heat_conduction_2d::RenderingSettingsValidator>(
                        manager->getCurrentRenderingSettings());
                if (!rendering)
                    return;
                rendering->resetToStartup();
                rendering->validate();
            });
}

void SimulationPanel::OnDefaultRenderingSettings(wxCommandEvent&)
{
    defaultRenderingSettings();
}

void SimulationPanel::enableFeature(int feature, bool enabled)
{
    TabPanel::enableFeature(feature, enabled);
    if (feature == FEATURE_MOULD)
        guarded("switching the mould outputs",
                [this, enabled]
                {
                    const SimulationManagerPtr manager = getCurrentSimulationManager();
                    if (!manager || !manager->getDictionary())
                        return;
                    const auto settings = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
                        boost::shared_ptr<ci::AlgorithmValidator>(
                            manager->getDictionary()->getValidator("algorithm_parameters", "simulation")));
                    if (!settings)
                        return;
                    ci::ParameterMap values = settings->getParameterMap();
                    if (!applyMouldFeature(settings->getDescriptors(), values, enabled))
                        return;
                    settings->setParameterMap(values, true);
                    if (m_simulationParamsPanel)
                        m_simulationParamsPanel->setDescriptors(settings->getDescriptors(),
                                                                settings->getParameterMap());
                });
    Layout();
    Refresh();
}

bool SimulationPanel::hasCurrentSimulation() const
{
    const SimulationManagerPtr manager = getCurrentSimulationManager();
    if (!manager)
        return false;
    const int index = manager->getCurrentSimulation();
    return index >= 0 && index < manager->getNumSimulations();
}

void SimulationPanel::selectCurrentSimulation(int index)
{
    const SimulationManagerPtr manager = getCurrentSimulationManager();
    if (!manager)
        return;
    if (index != manager->getCurrentSimulation())
        callToolsAndMenus();
    manager->setCurrentSimulation(index, -1);
    if (manager->getNumDynamicSteps(manager->getCurrentSimulation()) > 0)
        manager->setCurrentSimulation(manager->getCurrentSimulation(), 0);
    if (m_initStruct.glCanvas)
        m_initStruct.glCanvas->Refresh();
    updateSimulationGradientControls();
    updateTimePanel(-1);
}

void SimulationPanel::updateVisualizationChoices()
{
    const int selected = m_visualizationComboBox->GetSelection();
    const auto remembered = m_choiceToViewMode.find(selected);
    const ViewMode mode = remembered == m_choiceToViewMode.end() ? ViewTemperature : remembered->second;

    const SimulationManagerPtr manager = getCurrentSimulationManager();
    const int simulations = manager ? manager->getNumSimulations() : 0;
    const std::vector<VisualizationEntry> entries = visualizationEntries(bool(manager), simulations);
    VisualizationChoiceMaps maps = visualizationChoiceMaps(entries);
    m_visualizationComboBox->Clear();
    for (const VisualizationEntry& entry : entries)
        m_visualizationComboBox->Append(tr(entry.text));
    m_choiceToViewMode = std::move(maps.choiceToViewMode);
    m_viewModeToChoice = std::move(maps.viewModeToChoice);

    const bool condensation = offersCondensation(bool(manager), simulations);
    if (m_visDewMoldButton->IsShown() != condensation)
    {
        m_visDewMoldButton->Show(condensation);
        Layout();
    }
    const int entry = visualizationChoiceOf(mode);
    m_visualizationComboBox->SetSelection(entry < 0 ? 0 : entry);
    highlightVisualizationButtons();
}

int SimulationPanel::visualizationChoiceOf(ViewMode mode) const
{
    const auto found = m_viewModeToChoice.find(mode);
    return found == m_viewModeToChoice.end() ? -1 : found->second;
}

void SimulationPanel::highlightVisualizationButtons()
{
    const auto layout = AuiArt::getGraphicLayout();
    const std::pair<wxBitmapButton*, ViewMode> buttons[] = {{m_visTemperatureButton, ViewTemperature},
                                                            {m_visIsothermsButton, ViewIsotherms},
                                                            {m_visFlowButton, ViewFlow},
                                                            {m_visFlowDirButton, ViewFlowDirection},
                                                            {m_visAreasButton, ViewResultAreas},
                                                            {m_visDewMoldButton, ViewCondensation},
                                                            {m_visBoundaryButton, ViewResultBoundary}};
    const int selection = m_visualizationComboBox->GetSelection();
    for (const auto& [button, mode] : buttons)
    {
        const int entry = visualizationChoiceOf(mode);
        layout->highlightButton(entry >= 0 && entry == selection, button);
    }
}

void SimulationPanel::selectVisualizationButton(ViewMode mode)
{
    const int entry = m_viewModeToChoice[mode];
    m_visualizationComboBox->SetSelection(entry);
    auto* event = new wxCommandEvent(wxEVT_COMBOBOX, m_visualizationComboBox->GetId());
    event->SetEventObject(m_visualizationComboBox);
    event->SetInt(entry);
    wxQueueEvent(m_visualizationComboBox, event);
}

void SimulationPanel::OnVisualizationTemperature(wxCommandEvent& event)
{
    selectVisualizationButton(ViewTemperature);
    event.Skip();
}

void SimulationPanel::OnVisualizationIsotherms(wxCommandEvent& event)
{
    selectVisualizationButton(ViewIsotherms);
    event.Skip();
}

void SimulationPanel::OnVisualizationFlow(wxCommandEvent& event)
{
    selectVisualizationButton(ViewFlow);
    event.Skip();
}

void SimulationPanel::OnVisualizationFlowDir(wxCommandEvent& event)
{
    selectVisualizationButton(ViewFlowDirection);
    event.Skip();
}

void SimulationPanel::OnVisualizationAreas(wxCommandEvent& event)
{
    selectVisualizationButton(ViewResultAreas);
    event.Skip();
}

void SimulationPanel::OnVisualizationDewMold(wxCommandEvent& event)
{
    selectVisualizationButton(ViewCondensation);
    event.Skip();
}

void SimulationPanel::OnVisualizationBoundary(wxCommandEvent& event)
{
    selectVisualizationButton(ViewResultBoundary);
    event.Skip();
}

void SimulationPanel::OnSimulationVisualizationChoice(wxCommandEvent&)
{
    const auto chosen = m_choiceToViewMode.find(m_visualizationComboBox->GetSelection());
    if (chosen == m_choiceToViewMode.end())
        return;
    const ViewMode mode = chosen->second;
    const SimulationManagerPtr manager = getCurrentSimulationManager();
    // The condensation view draws the condensation run, which follows the steady one.
    if (mode == ViewCondensation && manager && !manager->isCurrentSimulationCondensation() &&
        manager->getNumSimulations() > 1)
    {
        selectCurrentSimulation(1);
        if (m_resultsParamsPanel)
            m_resultsParamsPanel->setSubpanelsNotebookSelection(1);
    }
    GLCanvas* canvas = m_initStruct.glCanvas;
    if (canvas)
    {
        canvas->setViewMode(mode, true);
        stopOperations();
        canvas->stopOperations();
        canvas->Refresh();
    }
    callToolsAndMenus();
    updateSimulationGradientControls();
    if (canvas && canvas->report() && m_pViewsFrame)
        m_pViewsFrame->deselectAll();
    hideLabelLayers();
    highlightVisualizationButtons();
}

void SimulationPanel::hideLabelLayers()
{
    if (!m_initStruct.project || !m_pLabelToolFrame)
        return;
    const bool report = m_initStruct.glCanvas && m_initStruct.glCanvas->report();
    if (const boost::optional<int> kept =
            labelLayerKeptOnViewChange(m_initStruct.project->getViewsParams(), report))
        m_pLabelToolFrame->clearLayersVisibility(*kept);
}

void SimulationPanel::viewSelectionChanged(const View& view)
{
    if (m_pLabelToolFrame && m_pLabelToolFrame->IsShown())
        m_pLabelToolFrame->updateControls();
    const SimulationManagerPtr manager = getCurrentSimulationManager();
    if (manager && m_resultsParamsPanel && manager->getNumSimulations() > 0 &&
        view.m_viewSettings.m_uiSimulation < static_cast<unsigned>(manager->getNumSimulations()))
        m_resultsParamsPanel->setSubpanelsNotebookSelection(manager->getCurrentSimulation());
    const int entry = m_initStruct.glCanvas
                          ? visualizationChoiceOf(static_cast<ViewMode>(m_initStruct.glCanvas->getViewMode()))
                          : -1;
    m_visualizationComboBox->SetSelection(entry);
    highlightVisualizationButtons();
    updateSimulationGradientControls();
    updateTimePanel(view.m_viewSettings.m_iDynamicStep);
    callToolsAndMenus();
}

void SimulationPanel::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_DELETE && m_pLabelToolFrame)
        m_pLabelToolFrame->removeSelectedLabels();
}

void SimulationPanel::updateSimulationGradientControls()
{
    GLCanvas* canvas = m_initStruct.glCanvas;
    if (!canvas)
        return;
    if (!hasCurrentSimulation())
    {
        // A new, generated or imported project has no results: nothing of
        // the previous one's scale stays.
        m_gradientBitmap->clearLegend();
        wxWindow* const tools[] = {m_gradientSlider, m_gradientAlphaLessButton, m_gradientAlphaEqualButton,
                                   m_gradientAlphaMoreButton};
        for (wxWindow* tool : tools)
            tool->Enable(false);
        return;
    }
    updateSimulationGradientValue();
    initSimulationGradient();
    const int minimum = m_gradientSlider->getMin();
    const int maximum = m_gradientSlider->getMax();
    m_gradientSlider->setValue(minimum + static_cast<int>(canvas->getAlphaValue() * (maximum - minimum)));
    const auto layout = AuiArt::getGraphicLayout();
    const AlphaMode alpha = canvas->getAlphaMode();
    layout->highlightButton(alpha == AlphaLess, m_gradientAlphaLessButton);
    layout->highlightButton(alpha == AlphaEqual, m_gradientAlphaEqualButton);
    layout->highlightButton(alpha == AlphaMore, m_gradientAlphaMoreButton);
}

namespace
{

// The colour-scale ends of the view's result (the temperature data for any
// other view).
template <class Data> void rangeOf(const Data& data, double& low, double& high)
{
    low = data.gradientMin;
    high = data.gradientMax;
}

void legendRange(const SimulationPanel::SimulationManagerPtr::element_type& manager, int mode, double& low,
                 double& high)
{
    if (mode == ViewFlow)
        rangeOf(manager.getCurrentFlowData(), low, high);
    else if (mode == ViewFlowDirection)
        rangeOf(manager.getCurrentFlowDirectionData(), low, high);
    else
        rangeOf(manager.getCurrentTemperatureData(), low, high);
}

} // namespace

void SimulationPanel::updateSimulationGradientValue()
{
    GLCanvas* canvas = m_initStruct.glCanvas;
    const SimulationManagerPtr manager = getCurrentSimulationManager();
    if (!canvas || !hasCurrentSimulation())
        return;
    const int mode = canvas->getViewMode();
    const boost::optional<GradientQuantity> quantity = gradientQuantity(mode);
    wxWindow* const tools[] = {m_gradientSlider, m_gradientAlphaLessButton, m_gradientAlphaEqualButton,
                               m_gradientAlphaMoreButton};
    for (wxWindow* tool : tools)
        tool->Enable(bool(quantity));
    if (!quantity)
    {
        m_gradientBitmap->setValue(wxT("-"));
        return;
    }
    double low = 0;
    double high = 0;
    legendRange(*manager, mode, low, high);
    const double value = low + canvas->getAlphaValue() * (high - low);
    const auto& units = m_initStruct.unitsManager;
    const double shown = units ? units->get(value, quantity->unit) : value;
    const wxString label = units ? wxString(units->getCurrentUnit(quantity->unit)) : wxString(quantity->unit);
    m_gradientBitmap->setValue(wxString::Format(quantity->format, shown) + wxT(" ") + label);
}

void SimulationPanel::initSimulationGradient()
{
    const GLCanvas* canvas = m_initStruct.glCanvas;
    if (!canvas)
        return;
    const wxWindowUpdateLocker frozen(this);
    wxBitmap bitmap;
    wxString low;
    wxString high;
    if (!canvas->getGradientInformation(bitmap, low, high))
    {
        m_gradientBitmap->setMin(wxT("-"));
        m_gradientBitmap->setMax(wxT("-"));
        return;
    }
    m_gradientBitmap->SetBitmap(bitmap);
    m_gradientBitmap->setMin(low);
    m_gradientBitmap->setMax(high);
    const int fontSize = TorviKastelworksWidgets::TorviGraphicLayout::getFontSize(this);
    m_gradientBitmap->SetMinSize(wxSize(bitmap.GetWidth() + 6 * fontSize, fontSize));
    m_gradientSlider->SetMinSize(
        wxSize(bitmap.GetWidth() + 3 * m_gradientSlider->spinControlSize(), fontSize));
    m_scrolledWindow->Layout();
}

void SimulationPanel::updateSimulationGradientRange()
{
    const GLCanvas* canvas = m_initStruct.glCanvas;
    if (!canvas || !hasCurrentSimulation())
        return;
    updateSimulationGradientValue();
    wxBitmap bitmap;
    wxString low;
    wxString high;
    if (!canvas->getGradientInformation(bitmap, low, high))
        return;
    m_gradientBitmap->setMin(low);
    m_gradientBitmap->setMax(high);
}

void SimulationPanel::OnSimulationGradientScroll(wxScrollEvent& event)
{
    event.Skip();
    GLCanvas* canvas = m_initStruct.glCanvas;
    const SimulationManagerPtr manager = getCurrentSimulationManager();
    if (!canvas || !manager)
        return;
    double tmin = 0;
    double tmax = 0;
    rangeOf(manager->getCurrentTemperatureData(), tmin, tmax);
    float step = defaultAlphaStepT;
    if (m_initStruct.settings)
        if (const ci::ParameterMap* simulation =
                ci::pparam("simulation", std::as_const(m_initStruct.settings->m_parameters)))
            ci::get_param("simulation_alpha_step_t", *simulation, step);
    canvas->setAlphaValue(gradientSliderAlpha(m_gradientSlider->getValue(), m_gradientSlider->getMin(),
                                              m_gradientSlider->getMax(), canvas->getViewMode(), tmin, tmax,
                                              step),
                          false);
    canvas->Refresh();
    updateSimulationGradientValue();
}

void SimulationPanel::setAlphaMode(AlphaMode mode)
{
    if (GLCanvas* canvas = m_initStruct.glCanvas)
    {
        canvas->setAlphaMode(mode);
        canvas->Refresh();
    }
    updateSimulationGradientControls();
}

void SimulationPanel::OnSimulationGradientAlphaLess(wxCommandEvent&)
{
    setAlphaMode(AlphaLess);
}

void SimulationPanel::OnSimulationGradientAlphaEqual(wxCommandEvent&)
{
    setAlphaMode(AlphaEqual);
}

void SimulationPanel::OnSimulationGradientAlphaMore(wxCommandEvent&)
{
    setAlphaMode(AlphaMore);
}

void SimulationPanel::stopOperations()
{
    if (const SimulationManagerPtr manager = getCurrentSimulationManager())
        manager->stopOperations();
}

} // namespace Veltrin
