#pragma once

#include <wx/panel.h>

class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxScrolledWindow;
class wxStaticText;
class wxUpdateUIEvent;

namespace TorviKastelworksWidgets
{
class TorviComboBox;
class TorviParamsPanel;
class TorviScrollBar;
class TorviSlider;
} // namespace TorviKastelworksWidgets

namespace Veltrin
{

class SimulationGradientBitmap;

// The layout of the Simulation tab: the title strip, the section choice and
// a scrolled column with the colour legend and its tools, the visualisation
// buttons, the "Results" header with "Simulate", the results, simulation
// settings and rendering settings parameter panels, and the painted scroll
// bar beside the column. Every handler only skips its event; the Simulation
// tab overrides them and connects the choices, the slider and the panels.
class SimulationPanelBase : public wxPanel
{
public:
    static constexpr long defaultStyle = wxTAB_TRAVERSAL;
    // How many handlers the form connects.
    static constexpr int handlerCount = 18;

    SimulationPanelBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    ~SimulationPanelBase() override;
    SimulationPanelBase(const SimulationPanelBase&) = delete;
    SimulationPanelBase& operator=(const SimulationPanelBase&) = delete;

    // Lays out the column's content with the tab: rows shown, hidden or
    // resized inside it leave the column its size, so no resize does it.
    bool Layout() override;

protected:
    wxPanel* m_titlePanel = nullptr;
    wxStaticText* m_titleText = nullptr;
    TorviKastelworksWidgets::TorviComboBox* m_sectionsComboBox = nullptr;
    wxPanel* m_separatorPanel = nullptr;
    wxScrolledWindow* m_scrolledWindow = nullptr;
    wxBoxSizer* m_scrolledSizer = nullptr;
    SimulationGradientBitmap* m_gradientBitmap = nullptr;
    TorviKastelworksWidgets::TorviSlider* m_gradientSlider = nullptr;
    wxBoxSizer* m_gradientToolsSizer = nullptr;
    wxBitmapButton* m_gradientAlphaLessButton = nullptr;
    wxBitmapButton* m_gradientAlphaEqualButton = nullptr;
    wxBitmapButton* m_gradientAlphaMoreButton = nullptr;
    TorviKastelworksWidgets::TorviComboBox* m_visualizationComboBox = nullptr;
    wxBitmapButton* m_sampleButton = nullptr;
    wxBitmapButton* m_lockBoxDimensionsButton = nullptr;
    wxBoxSizer* m_visualizationSizer = nullptr;
    wxBitmapButton* m_visTemperatureButton = nullptr;
    wxBitmapButton* m_visIsothermsButton = nullptr;
    wxBitmapButton* m_visFlowButton = nullptr;
    wxBitmapButton* m_visFlowDirButton = nullptr;
    wxBitmapButton* m_visAreasButton = nullptr;
    wxBitmapButton* m_visDewMoldButton = nullptr;
    wxBitmapButton* m_visBoundaryButton = nullptr;
    wxPanel* m_resultsHeaderPanel = nullptr;
    wxStaticText* m_resultsHeaderText = nullptr;
    wxPanel* m_simulateButtonPanel = nullptr;
    wxButton* m_simulateButton = nullptr;
    TorviKastelworksWidgets::TorviParamsPanel* m_resultsParamsPanel = nullptr;
    TorviKastelworksWidgets::TorviParamsPanel* m_simulationParamsPanel = nullptr;
    wxPanel* m_renderingHeaderPanel = nullptr;
    wxStaticText* m_renderingHeaderText = nullptr;
    wxButton* m_defaultRenderingButton = nullptr;
    wxBitmapButton* m_toggleRenderingButton = nullptr;
    TorviKastelworksWidgets::TorviParamsPanel* m_renderingParamsPanel = nullptr;
    TorviKastelworksWidgets::TorviScrollBar* m_scrollBar = nullptr;

    virtual void OnKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnSimulationGradientAlphaLess(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSimulationGradientAlphaEqual(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSimulationGradientAlphaMore(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSampleSimulation(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSampleSimulationUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnLockBoxDimensions(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLockBoxDimensionsUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnVisualizationTemperature(wxCommandEvent& event) { event.Skip(); }
    virtual void OnVisualizationIsotherms(wxCommandEvent& event) { event.Skip(); }
    virtual void OnVisualizationFlow(wxCommandEvent& event) { event.Skip(); }
    virtual void OnVisualizationFlowDir(wxCommandEvent& event) { event.Skip(); }
    virtual void OnVisualizationAreas(wxCommandEvent& event) { event.Skip(); }
    virtual void OnVisualizationDewMold(wxCommandEvent& event) { event.Skip(); }
    virtual void OnVisualizationBoundary(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateSimulation(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDefaultRenderingSettings(wxCommandEvent& event) { event.Skip(); }
    virtual void OnToggleRenderingSettings(wxCommandEvent& event) { event.Skip(); }

private:
    void buildTitleBar(wxBoxSizer* mainSizer);
    void buildLegend();
    void buildResultsHeader();
    void buildRenderingHeader();
    // A header strip of the scrolled column: its title between two stretch
    // spacers, in the system's light face colour.
    wxPanel* headerStrip(wxStaticText*& text, const char* title, wxBoxSizer*& sizer);
    // Binds (or unbinds) the handlers in their declared order; the number of
    // connections made (or removed).
    int connectHandlers(bool connect);
};

} // namespace Veltrin
