#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControlInput.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControlPrecomputation.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/window.h>

#include <map>
#include <string>
#include <vector>

class wxDC;
class wxMouseEvent;
class wxPaintEvent;

namespace ci
{
class UnitsManager;
namespace rendering
{
template <class CharT> class OGLText;
}
} // namespace ci

namespace TorviKastelworksWidgets
{

// A small XY chart of one plot description in a parameter panel, with the
// readout of every curve under the mouse. An expandable window also draws an
// expand arrow (top right), which opens the chart enlarged in a dialog, and
// an "Export" button (top left), which writes the curves to a CSV file.
//
// The static members are the chart's layout and drawing; the layout and the
// readout need no window and are used by the reports too.
class PlotDescriptorGUIControl : public wxWindow
{
public:
    // Width and height of a text.
    using TextMeasure = boost::function<void(const wxString&, int&, int&)>;
    // Left x to top y to width of the labels accepted so far.
    using LabelOccupancy = std::map<int, std::map<int, int>>;
    using InputPtr = boost::shared_ptr<PlotDescriptorGUIControlInput>;
    using UnitsManagerPtr = boost::shared_ptr<ci::UnitsManager>;
    using Points = std::vector<ci::math::vec2<float>>;

    PlotDescriptorGUIControl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                             long style, const wxString& name);
    ~PlotDescriptorGUIControl() override;

    // Shows another description and clears the readout; the caller refreshes.
    void setInput(const InputPtr& input);
    const InputPtr& getInput() const { return m_pInput; }

    static void getExpandArrowInfo(const wxRect& client, int& size, int& centreX, int& centreY);
    // The Export button: with a device context the label is measured and the
    // size kept for the clicks that follow; without one the kept size.
    void getExportButtonInfo(wxDC* dc, wxString& label, wxPoint& position, wxSize& size, int& margin) const;
    // Writes the curves as CSV; false, with an existing file left as it was,
    // when the file cannot be written. Shows no message.
    bool writeCSV(const wxString& path) const;
    // writeCSV, and an error message when it fails.
    void saveToCSV(const wxString& path) const;

    const std::vector<ci::math::vec2<float>>& getSampleValues() const { return m_sampleValues; }
    const std::vector<ci::math::vec2<float>>& getSamplePoints() const { return m_samplePoints; }

    // Layout and drawing. With `cornerButtons` the title keeps clear of the
    // Export button and the expand arrow that the window draws in its corners.
    static void precompute(const InputPtr& input, const UnitsManagerPtr& unitsManager, const wxRect& rect,
                           const TextMeasure& measure, bool flipped,
                           PlotDescriptorGUIControlPrecomputation& result, double scale,
                           bool cornerButtons = false);
    static void render(wxDC* dc, const wxRect& rect, const InputPtr& input,
                       const UnitsManagerPtr& unitsManager,
                       const boost::shared_ptr<PlotDescriptorGUIControlPrecomputation>& result,
                       bool cornerButtons = false);
    // Draws in the current OpenGL context, with a pixel projection whose y
    // grows upwards; `markerX` is the world x of the marker line and readout.
    static void renderGL(const wxRect& rect, const InputPtr& input, const UnitsManagerPtr& unitsManager,
                         const ci::rendering::OGLText<wchar_t>& font, double markerX,
                         const boost::shared_ptr<PlotDescriptorGUIControlPrecomputation>& cache,
                         double scale);
    static void getTextExtent(wxDC* dc, const wxString& text, int& width, int& height);
    static void getTextExtentGL(const ci::rendering::OGLText<wchar_t>& font, const wxString& text, int& width,
                                int& height, double scale);
    static void sample(const InputPtr& input, float screenX, float worldX, const wxRect& rect,
                       const ci::math::vec2<float>& offset, const ci::math::vec2<float>& scale,
                       Points& values, Points& points, bool flipped);

    static void computeRects(const InputPtr& input, const wxRect& full, wxRect& plot, wxRect& legend,
                             bool flipped, double scale);
    static void computeOffsetAndScale(const InputPtr& input, ci::math::vec2<float>& offset,
                                      ci::math::vec2<float>& scale);
    static void computeCurvePoints(const InputPtr& input, const wxRect& plot,
                                   const ci::math::vec2<float>& offset, const ci::math::vec2<float>& scale,
                                   bool flipped, std::vector<std::vector<wxPoint>>& curvePoints);
    static void computeValues(const InputPtr& input, const UnitsManagerPtr& unitsManager,
                              LabelOccupancy& occupancy, const TextMeasure& measure,
                              PlotDescriptorGUIControlPrecomputation& result, bool flipped);
    // The title's lines (between the corner buttons when there are any), the
    // plot area lowered under a second line.
    static void computeTitle(const InputPtr& input, const TextMeasure& measure,
                             PlotDescriptorGUIControlPrecomputation& result, bool flipped,
                             bool cornerButtons);
    // The axes' values and units left of and below the plot area, which
    // shrinks to make room for them.
    static void computeAxes(const InputPtr& input, const UnitsManagerPtr& unitsManager,
                            const TextMeasure& measure, PlotDescriptorGUIControlPrecomputation& result,
                            bool flipped);
    static bool checkValueVisibility(const wxPoint& position, const wxSize& size, int maxWidth,
                                     LabelOccupancy& occupancy);

    static double toScreenX(double x, const wxRect& rect, double offset, double scale);
    static double toScreenY(double y, const wxRect& rect, double offset, double scale, bool flipped);
    static double toWorldX(double screenX, const wxRect& rect, double offset, double scale);
    static double toWorldY(double screenY, const wxRect& rect, double offset, double scale);
    // A mapped coordinate as a pixel: truncated toward zero, NaN as 0 and
    // values beyond the int range at its ends.
    static int toPixel(double coordinate);

    // Set by the creator before the first description is shown.
    UnitsManagerPtr m_pUnitsManager;
    // Enables the expand arrow and the Export button.
    bool m_bExpandable = false;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouseLeftDown(wxMouseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);

    InputPtr m_pInput;
    std::vector<ci::math::vec2<float>> m_sampleValues;
    std::vector<ci::math::vec2<float>> m_samplePoints;
    wxRect m_plotRect;
    ci::math::vec2<float> m_offset;
    ci::math::vec2<float> m_scale;
    mutable wxSize m_exportTextSize;
};

} // namespace TorviKastelworksWidgets
