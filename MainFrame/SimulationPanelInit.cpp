// The Simulation tab's start-up: its links to the main window, the saved-views
// manager, the theme and the application settings it follows.

#include "SimulationPanel.h"

#include "AuiArt.h"
#include "GLCanvas.h"
#include "MainFrame.h"
#include "SimulationTimePanel.h"
#include "ViewsGUIManager.h"

#include "heat_conduction_2d/algorithm_validator/SimulationSettingsValidator.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"
#include "wx_utility/ClientData.h"

#include <boost/make_shared.hpp>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <utility>

namespace Veltrin
{

void SimulationPanel::init(const TabPanelInitStruct& initStruct, SimulationTimePanel* timePanel,
                           TorviKastelworksWidgets::TorviParamsPanel* elementsGroupsParamsPanel,
                           LabelToolFrame* labelToolFrame, ViewsFrame* viewsFrame, Callback toolsAndMenus,
                           Callback cleanSimulationData, Callback resultsModified)
{
    TabPanel::init(initStruct);
    m_pTimePanel = timePanel;
    if (timePanel)
        timePanel->setStepChangedCallback(
            [tab = wxWeakRef<SimulationPanel>(this)]
            {
                if (tab)
                    tab->updateSimulationGradientRange();
            });
    m_pElementsGroupsParamsPanel = elementsGroupsParamsPanel;
    m_pLabelToolFrame = labelToolFrame;
    m_pViewsFrame = viewsFrame;
    m_toolsAndMenusCallback = std::move(toolsAndMenus);
    m_cleanSimulationDataCallback = std::move(cleanSimulationData);
    m_resultsModifiedCallback = std::move(resultsModified);

    m_viewsManager = boost::make_shared<ViewsGUIManager>(
        initStruct.project, initStruct.settings, initStruct.mainFrame, initStruct.glCanvas,
        [this](const View& view) { viewSelectionChanged(view); });
    m_viewsManager->m_results = getCurrentSimulationManager();
    if (initStruct.glCanvas)
        initStruct.glCanvas->setViewsManager(m_viewsManager);

    updateVisualizationChoices();
    // The results panel has one page per simulation, in order.
    m_resultsParamsPanel->setSubPanelsPageChangedCallback([this](int page)
                                                          { selectCurrentSimulation(page); });
}

void SimulationPanel::initAui()
{
    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(static_cast<wxWindow*>(this));
    // Colours set on the tab do not reach the section choices on GTK; themed
    // here, they keep the tab's colours while the 2D window leaves them empty.
    layout->initControl(m_sectionsComboBox);
    // The column's bar in the theme's colours: it shows that the column scrolls.
    layout->initControl(m_scrollBar);
    for (TorviKastelworksWidgets::TorviParamsPanel* panel :
         {m_simulationParamsPanel, m_renderingParamsPanel, m_resultsParamsPanel})
        panel->setGraphicLayout(layout);
    m_titlePanel->SetBackgroundColour(AuiArt::getToolBarBgColor());
    // The results and rendering header strips carry the form's system colour:
    // the theme gives them the title's strip and a readable text.
    for (wxPanel* header : {m_resultsHeaderPanel, m_renderingHeaderPanel})
        header->SetBackgroundColour(AuiArt::getToolBarBgColor());
    for (wxStaticText* text : {m_resultsHeaderText, m_renderingHeaderText})
        text->SetForegroundColour(AuiArt::getLabelForegroundColor());
    layout->initControl(m_defaultRenderingButton);
    m_simulateButtonPanel->SetBackgroundColour(AuiArt::getSelectionColor());
    m_visualizationComboBox->SetMinSize(wxSize(200, -1));
    layout->initControl(m_visualizationComboBox);
    layout->initControl(m_simulateButton);

    // The theme reloads each icon from its file at the display's scale.
    const struct
    {
        wxBitmapButton* button;
        const char* source;
    } buttons[] = {
        {m_gradientAlphaLessButton, "VeltrinGradientAlphaLess_24x24.png"},
        {m_gradientAlphaEqualButton, "VeltrinGradientAlphaEqual_24x24.png"},
        {m_gradientAlphaMoreButton, "VeltrinGradientAlphaMore_24x24.png"},
        {m_sampleButton, "VeltrinSimulationSample_24x24.png"},
        {m_lockBoxDimensionsButton, "VeltrinBoxDimensionsLock_24x24.png"},
        {m_visTemperatureButton, "VeltrinVisTemperature_24x24.png"},
        {m_visIsothermsButton, "VeltrinVisIsotherms_24x24.png"},
        {m_visFlowButton, "VeltrinVisFlow_24x24.png"},
        {m_visFlowDirButton, "VeltrinVisFlowDir_24x24.png"},
        {m_visAreasButton, "VeltrinVisAreas_24x24.png"},
        {m_visBoundaryButton, "VeltrinVisBoundary_24x24.png"},
        // The condensation button keeps the form's icon.
        {m_visDewMoldButton, nullptr},
    };
    for (const auto& entry : buttons)
    {
        if (entry.source)
            entry.button->SetClientObject(new ci::wx::ClientData("original_bitmap_filename", entry.source));
        layout->initControl(entry.button, false);
    }
    layout->initControl(m_toggleRenderingButton, false);
}

void SimulationPanel::applySettings(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                    const std::string& defaultQuality)
{
    ci::heat_conduction_2d::SimulationSettingsValidator::m_strDefaultBasicQuality = defaultQuality;
    for (TorviKastelworksWidgets::TorviParamsPanel* panel :
         {m_simulationParamsPanel, m_renderingParamsPanel, m_resultsParamsPanel})
        panel->setUnitsManager(unitsManager);
    // The legend's values and unit follow the units at once.
    updateSimulationGradientControls();
}

} // namespace Veltrin
