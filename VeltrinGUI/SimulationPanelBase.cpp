/*
 * Builds the Simulation tab form: a fixed top with title, section choice and separator, and below
 * it a scrolled body holding the legend, the results and the rendering settings. The build steps
 * run in display order, each appending to the shared m_scrolledSizer and parenting its controls to
 * m_scrolledWindow. The finished body is then set beside its scroll bar and the handlers are
 * connected. The destructor takes the same connections off again and checks their number.
 */
#include "SimulationPanelBase.h"

#include "FormBinding.h"
#include "FormParts.h"
#include "FormResources.h"
#include "SimulationGradientBitmap.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"
#include "wxTorviSlider/TorviSlider.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

namespace Veltrin
{

namespace
{

// Shared by the gradient tools, the visualization buttons and the rendering toggle, so that they
// all appear without a border.
constexpr long buttonStyle = wxBU_AUTODRAW | wxBORDER_NONE;

} // namespace

// The title, choice and separator are children of the form itself and stay in place; everything
// made after the scrolled window belongs to it and scrolls. Only the body row has proportion 1, so
// it alone takes up a change in the form's height.
SimulationPanelBase::SimulationPanelBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                         long style)
    : wxPanel(parent, id, pos, size, style, "panel")
{
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    buildTitleBar(mainSizer);
    m_sectionsComboBox = formparts::choice(this, true);
    mainSizer->Add(m_sectionsComboBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    m_separatorPanel = formparts::separator(this);
    mainSizer->Add(m_separatorPanel, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);

    // Laid out over its whole height: the results pages, the settings and
    // the rendering panel keep their heights and scroll in a low window.
    m_scrolledWindow = formparts::scrolledArea(this, true);
    // Must exist, like m_scrolledWindow, before the first build step below, because each of them
    // appends to it. The order of the calls is the order of the sections from top to bottom.
    m_scrolledSizer = new wxBoxSizer(wxVERTICAL);
    m_scrolledSizer->Add(0, 20, 0, wxEXPAND, 5);
    buildLegend();
    buildResultsHeader();
    m_resultsParamsPanel = formparts::paramsPanel(m_scrolledWindow, 10, 0, 0, 2, 0);
    m_scrolledSizer->Add(m_resultsParamsPanel, 0, wxEXPAND, 5);
    m_scrolledSizer->Add(0, 10, 0, wxEXPAND, 5);
    m_simulationParamsPanel = formparts::paramsPanel(m_scrolledWindow, 10, 0, 0, 2, 0);
    m_scrolledSizer->Add(m_simulationParamsPanel, 0, wxEXPAND | wxBOTTOM, 5);
    buildRenderingHeader();
    // A separate item after its header, so that hiding the panel keeps the
    // header with "Default" and the toggle.
    m_renderingParamsPanel = formparts::paramsPanel(m_scrolledWindow, 10, 0, 1, 2, 0, wxSize(-1, -1));
    m_scrolledSizer->Add(m_renderingParamsPanel, 0, wxEXPAND, 5);
    // Runs once every section is in the sizer, and before the body is placed in its row, so that
    // the row is measured with the complete content.
    formparts::layOutAndFit(m_scrolledWindow, m_scrolledSizer);

    mainSizer->Add(formparts::scrolledBodyRow(this, m_scrolledWindow, &m_scrollBar), 1, wxEXPAND, 5);
    formparts::layOutAndFit(this, mainSizer);
    // Needs every control created above, since connectHandlers dereferences them.
    connectHandlers(true);
}

// The controls are still alive here, as the window base class destroys its children later. The
// assertion compares the number of removed connections with the constant, so a change to the
// handler list that leaves handlerCount alone shows up when the form closes.
SimulationPanelBase::~SimulationPanelBase()
{
    const int removed = connectHandlers(false);
    wxASSERT_MSG(removed == handlerCount, "the Simulation tab form left handlers connected");
    wxUnusedVar(removed);
}

// A window's layout places its direct children but does not arrange what is inside them. Rows
// shown or hidden in the scrolled window would keep their old places if its size stayed the same,
// so it is laid out explicitly. The null check covers a call made before that window is created,
// and the result is the form's own.
bool SimulationPanelBase::Layout()
{
    const bool laidOut = wxPanel::Layout();
    if (m_scrolledWindow != nullptr)
        m_scrolledWindow->Layout();
    return laidOut;
}

void SimulationPanelBase::buildTitleBar(wxBoxSizer* mainSizer)
{
    m_titlePanel = formparts::titleBar(this);
    auto* titleSizer = new wxBoxSizer(wxVERTICAL);
    m_titleText = formparts::titleText(m_titlePanel, "Simulation", 0);
    titleSizer->Add(m_titleText, 0, wxALIGN_CENTER, 5);
    formparts::layOutAndFit(m_titlePanel, titleSizer);
    mainSizer->Add(m_titlePanel, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
}

// The rows of the legend are stacked in a sizer of their own: colour bar, slider, tools and
// visualization buttons. Since that column is added centred and not expanded, it stays as wide as
// its widest row, and the bar stretches to that width.
void SimulationPanelBase::buildLegend()
{
    wxWindow* area = m_scrolledWindow;
    auto* legend = new wxBoxSizer(wxVERTICAL);
    // Starts without a colour scale. The width of 300 leaves room for the minimum and maximum
    // beside the bar; the height is left to the control.
    m_gradientBitmap = new SimulationGradientBitmap(area, wxID_ANY, wxNullBitmap, wxDefaultPosition,
                                                    wxSize(300, -1), 0, "staticBitmap");
    legend->Add(m_gradientBitmap, 0, wxEXPAND, 5);
    // Centred under the bar: in a column 300 wide, a slider of 210 leaves 45 pixels on either
    // side.
    m_gradientSlider = new TorviKastelworksWidgets::TorviSlider(area, wxID_ANY, 0, 0, 100, wxDefaultPosition,
                                                                wxSize(210, 30), wxSL_HORIZONTAL,
                                                                wxDefaultValidator, "slider");
    legend->Add(m_gradientSlider, 0, wxALIGN_CENTER, 5);

    m_gradientToolsSizer = new wxBoxSizer(wxHORIZONTAL);
    // Takes the member pointer by reference, so the call both stores the new button and appends it
    // to the row. The calls therefore fix the order from left to right, and the choice has to be
    // added between the third and the fourth of them.
    auto tool = [&](wxBitmapButton*& button, const char* bitmap, const char* tooltip)
    {
        button = formparts::bitmapButton(area, bitmap, tooltip, buttonStyle);
        m_gradientToolsSizer->Add(button, 0, wxTOP | wxBOTTOM, 5);
    };
    tool(m_gradientAlphaLessButton, "Icons/VeltrinGradientAlphaLess.png", nullptr);
    tool(m_gradientAlphaEqualButton, "Icons/VeltrinGradientAlphaEqual.png", nullptr);
    tool(m_gradientAlphaMoreButton, "Icons/VeltrinGradientAlphaMore.png", nullptr);
    m_visualizationComboBox = formparts::choice(area, true);
    // The only item of the row with proportion 1: it takes the width that the five buttons leave.
    m_gradientToolsSizer->Add(m_visualizationComboBox, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    tool(m_sampleButton, "Icons/VeltrinSimulationSample.png", nullptr);
    tool(m_lockBoxDimensionsButton, "Icons/VeltrinBoxDimensionsLock.png", "Toggle box dimensions lock");
    legend->Add(m_gradientToolsSizer, 0, wxEXPAND, 5);

    // One entry for each visualization button, in order from left to right. The entries are const,
    // but the member each one points to is still written by the loop. A new visualization needs an
    // entry here, a member to hold its button and a line in connectHandlers, which would otherwise
    // leave the button without effect.
    const struct
    {
        wxBitmapButton** button;
        const char* bitmap;
        const char* tooltip;
    } visualizations[] = {
        {&m_visTemperatureButton, "Icons/VeltrinVisTemperature.png", "Temperature visualization"},
        {&m_visIsothermsButton, "Icons/VeltrinVisIsotherms.png", "Isotherms visualization"},
        {&m_visFlowButton, "Icons/VeltrinVisFlow.png", "Flow visualization"},
        {&m_visFlowDirButton, "Icons/VeltrinVisFlowDir.png", "Flow direction visualization"},
        {&m_visAreasButton, "Icons/VeltrinVisAreas.png", "Areas visualization"},
        {&m_visDewMoldButton, "Icons/VeltrinVisDewMold.png", "Surface condensation/mold visualization"},
        {&m_visBoundaryButton, "Icons/VeltrinVisBoundary.png", "Boundary visualization"},
    };
    m_visualizationSizer = new wxBoxSizer(wxHORIZONTAL);
    for (const auto& entry : visualizations)
    {
        *entry.button = formparts::bitmapButton(area, entry.bitmap, entry.tooltip, buttonStyle);
        m_visualizationSizer->Add(*entry.button, 0, 0, 5);
    }
    legend->Add(m_visualizationSizer, 0, wxALIGN_CENTER, 5);

    m_scrolledSizer->Add(legend, 0, wxALIGN_CENTER, 5);
    m_scrolledSizer->Add(0, 10, 0, wxEXPAND, 5);
}

// Returns a strip that is still open: the caller appends its controls to the returned sizer, then
// lays the strip out and adds it to the scrolled area. The two stretching spacers centre the title
// in the width those controls leave. With a strip of 300, a title of 80 and a control of 100, each
// spacer gets 60, so the title is centred at 100 and not at 150.
wxPanel* SimulationPanelBase::headerStrip(wxStaticText*& text, const char* title, wxBoxSizer*& sizer)
{
    auto* header = new wxPanel(m_scrolledWindow, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    header->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT));
    sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(0, 0, 1, wxEXPAND, 5);
    text = formparts::label(header, title);
    sizer->Add(text, 0, wxALIGN_CENTER, 5);
    sizer->Add(0, 0, 1, wxEXPAND, 5);
    return header;
}

void SimulationPanelBase::buildResultsHeader()
{
    wxBoxSizer* sizer = nullptr;
    m_resultsHeaderPanel = headerStrip(m_resultsHeaderText, "Results", sizer);
    // The button sits in a small panel of its own, which keeps a margin of one pixel around it.
    // The panel is its parent and so has to be created first.
    m_simulateButtonPanel =
        new wxPanel(m_resultsHeaderPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* holderSizer = new wxBoxSizer(wxVERTICAL);
    m_simulateButton =
        new wxButton(m_simulateButtonPanel, wxID_ANY, translated("Simulate"), wxDefaultPosition,
                     wxDefaultSize, wxBORDER_SIMPLE, wxDefaultValidator, "button");
    m_simulateButton->SetToolTip(translated("Update simulation"));
    holderSizer->Add(m_simulateButton, 0, wxALL, 1);
    // The inner panel is fitted before the strip around it, whose size depends on it.
    formparts::layOutAndFit(m_simulateButtonPanel, holderSizer);
    sizer->Add(m_simulateButtonPanel, 0, 0, 5);
    formparts::layOutAndFit(m_resultsHeaderPanel, sizer);
    m_scrolledSizer->Add(m_resultsHeaderPanel, 0, wxEXPAND, 5);
}

// Both buttons follow the strip's second spacer and so end up at its right edge. The toggle
// expands to the strip's height, while "Default" keeps its own.
void SimulationPanelBase::buildRenderingHeader()
{
    wxBoxSizer* sizer = nullptr;
    m_renderingHeaderPanel = headerStrip(m_renderingHeaderText, "Rendering settings", sizer);
    m_defaultRenderingButton =
        new wxButton(m_renderingHeaderPanel, wxID_ANY, translated("Default"), wxDefaultPosition,
                     wxSize(100, -1), wxBU_EXACTFIT, wxDefaultValidator, "button");
    sizer->Add(m_defaultRenderingButton, 0, 0, 5);
    m_toggleRenderingButton =
        formparts::bitmapButton(m_renderingHeaderPanel, "Icons/tiw_g2dpp_basic.png", nullptr, buttonStyle);
    sizer->Add(m_toggleRenderingButton, 0, wxEXPAND, 5);
    formparts::layOutAndFit(m_renderingHeaderPanel, sizer);
    m_scrolledSizer->Add(m_renderingHeaderPanel, 0, wxEXPAND, 5);
}

// The flag chooses between connecting and disconnecting, and the list is the same for both. It
// makes 18 connections; the sample and lock buttons have two each, one for the click and one for
// the update-UI event.
int SimulationPanelBase::connectHandlers(bool connect)
{
    using Base = SimulationPanelBase;
    FormConnections<Base> c(connect, this);
    // Bound to the form itself. Key events do not propagate from a child control to its parent, so
    // keys pressed while a child has the focus do not arrive here by themselves.
    c.add(*this, wxEVT_KEY_DOWN, &Base::OnKeyDown);
    c.button(*m_gradientAlphaLessButton, &Base::OnSimulationGradientAlphaLess);
    c.button(*m_gradientAlphaEqualButton, &Base::OnSimulationGradientAlphaEqual);
    c.button(*m_gradientAlphaMoreButton, &Base::OnSimulationGradientAlphaMore);
    c.button(*m_sampleButton, &Base::OnSampleSimulation);
    c.updateUI(*m_sampleButton, &Base::OnSampleSimulationUpdateUI);
    c.button(*m_lockBoxDimensionsButton, &Base::OnLockBoxDimensions);
    c.updateUI(*m_lockBoxDimensionsButton, &Base::OnLockBoxDimensionsUpdateUI);
    c.button(*m_visTemperatureButton, &Base::OnVisualizationTemperature);
    c.button(*m_visIsothermsButton, &Base::OnVisualizationIsotherms);
    c.button(*m_visFlowButton, &Base::OnVisualizationFlow);
    c.button(*m_visFlowDirButton, &Base::OnVisualizationFlowDir);
    c.button(*m_visAreasButton, &Base::OnVisualizationAreas);
    c.button(*m_visDewMoldButton, &Base::OnVisualizationDewMold);
    c.button(*m_visBoundaryButton, &Base::OnVisualizationBoundary);
    c.button(*m_simulateButton, &Base::OnUpdateSimulation);
    c.button(*m_defaultRenderingButton, &Base::OnDefaultRenderingSettings);
    c.button(*m_toggleRenderingButton, &Base::OnToggleRenderingSettings);
    // The destructor compares this number with handlerCount, so both have to change together.
    return c.count();
}

} // namespace Veltrin
