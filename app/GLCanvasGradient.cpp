/*
 * Builds the colour legend of the result views. initSimulationGradient paints one bitmap per
 * colour scale and stores it at the index of its GradientScale value; it has to run before
 * getGradientInformation hands these bitmaps out. For a query, gradientLegend maps the view mode
 * to a scale, a data source, a unit and a number format, and the two ends of that simulation's
 * range are converted and formatted as texts.
 */
#include "GLCanvasGradient.h"

#include "GLCanvas.h"
#include "GLCanvasUtil.h"
#include "SimulationResultGUIManagerBase.h"
#include "Translation.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <wx/image.h>

namespace Veltrin
{

namespace canvas
{

boost::optional<GradientLegend> gradientLegend(int viewMode)
{
    switch (viewMode)
    {
    case ViewTemperature:
    case ViewIsotherms:
        return GradientLegend{TemperatureScale, TemperatureGradientData, L"°C", "%.2f"};
    case ViewFlow:
        return GradientLegend{FlowScale, FlowGradientData, L"W/m²", "%.3f"};
    case ViewFlowDirection:
        return GradientLegend{FlowScale, FlowDirectionGradientData, L"W/m²", "%.3f"};
    default:
        return boost::none;
    }
}

wxImage gradientLegendImage(GradientScale scale, int width, int height)
{
    using Ramps = ci::heat_conduction_2d::SimulationRenderingDataManagerBase<double>;
    // The pixels are left uninitialised here because the loops below write each of them.
    wxImage image(width, height, false);
    for (int column = 0; column < width; ++column)
    {
        const double t = static_cast<double>(column) / width;
        ci::math::vec4<float> colour;
        if (scale == TemperatureScale)
            Ramps::getTemperatureGradientColor(t, colour);
        else
            Ramps::getFlowGradientColor(t, colour);
        // The conversion cuts off the fraction: 0.5 gives 127.5 and is stored as 127. The
        // components are expected within 0 to 1, as a larger value does not fit the byte.
        const auto byte = [](float c) { return static_cast<unsigned char>(static_cast<double>(c) * 255.0); };
        for (int row = 0; row < height; ++row)
            image.SetRGB(column, row, byte(colour.x), byte(colour.y), byte(colour.z));
    }
    return image;
}

} // namespace canvas

void GLCanvas::initSimulationGradient()
{
    // Fixed at construction: a later change of the theme's font size keeps the legend's size.
    const int fontSize = TorviKastelworksWidgets::TorviGraphicLayout::getFontSize(this);
    // A font size of 0 or less falls back to 12, which gives an image 180 wide and 12 high.
    const int height = fontSize > 0 ? fontSize : 12;
    for (int scale = 0; scale < canvas::gradientScaleCount; ++scale)
        m_gradientImages[static_cast<std::size_t>(scale)] = wxBitmap(
            canvas::gradientLegendImage(static_cast<canvas::GradientScale>(scale), 15 * height, height));
}

// On false the three outputs are left as they were, so a caller must check the result before using
// them.
bool GLCanvas::getGradientInformation(int viewMode, int simulation, wxBitmap& bitmap, wxString& low,
                                      wxString& high) const
{
    if (!m_resultsManager || simulation < 0 || simulation >= m_resultsManager->getNumSimulations())
        return false;
    const boost::optional<canvas::GradientLegend> legend = canvas::gradientLegend(viewMode);
    if (!legend)
        return false;
    const ResultsManager& results = *m_resultsManager;
    const auto& data = legend->data == canvas::TemperatureGradientData
                           ? results.getTemperatureData(simulation)
                       : legend->data == canvas::FlowGradientData ? results.getFlowData(simulation)
                                                                  : results.getFlowDirectionData(simulation);
    // Flow units are keyed by their translated name, as the units manager lists them.
    const std::wstring unit = legend->data == canvas::TemperatureGradientData
                                  ? std::wstring(legend->unit)
                                  : ci::Translation::getTranslation(legend->unit);
    const auto text = [&](double value)
    {
        // Without a units manager the stored value is shown unconverted: 20.456 becomes 20.46 with
        // the temperature format.
        const double shown = m_unitsManager ? m_unitsManager->get(value, unit) : value;
        return wxString::Format(legend->format, shown);
    };
    bitmap = m_gradientImages[static_cast<std::size_t>(legend->scale)];
    low = text(data.gradientMin);
    high = text(data.gradientMax);
    return true;
}

bool GLCanvas::getGradientInformation(wxBitmap& bitmap, wxString& low, wxString& high) const
{
    // The manager is checked here as well because its current simulation is asked for before the
    // other overload runs.
    if (!m_resultsManager)
        return false;
    return getGradientInformation(m_viewMode, m_resultsManager->getCurrentSimulation(), bitmap, low, high);
}

} // namespace Veltrin
