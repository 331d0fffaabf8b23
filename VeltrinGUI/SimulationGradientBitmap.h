#pragma once

// The colour legend of the Simulation tab: the colour scale of the shown
// result framed in grey, its minimum and maximum centred in the margins beside
// the bar and the value at the threshold slider centred above it. The control
// paints all of it itself (a generic static bitmap: the toolkit's native one
// draws its picture without paint events).

#include <wx/generic/statbmpg.h>

class wxPaintEvent;

namespace Veltrin
{

// Where the legend's parts go, in pixels from the client area's left edge;
// every half is an integer division truncated toward zero.
struct GradientLegendLayout
{
    // The bitmap and its frame.
    int bitmapX = 0;
    int valueX = 0;
    int minX = 0;
    int maxX = 0;
};

// The layout in a client area `clientWidth` wide for a bitmap and texts of
// the given widths (a missing bitmap has width 0): the bitmap centred, the
// value centred over the whole control and the minimum and maximum each
// centred in the middle of its margin.
GradientLegendLayout gradientLegendLayout(int clientWidth, int bitmapWidth, int valueWidth, int minWidth,
                                          int maxWidth);

class SimulationGradientBitmap : public wxGenericStaticBitmap
{
public:
    static const wxColour frameColour;

    SimulationGradientBitmap(wxWindow* parent, int id, const wxBitmap& bitmap, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name);
    SimulationGradientBitmap(const SimulationGradientBitmap&) = delete;
    SimulationGradientBitmap& operator=(const SimulationGradientBitmap&) = delete;

    // Each stores its text and repaints the whole legend.
    void setValue(const wxString& text);
    void setMin(const wxString& text);
    void setMax(const wxString& text);

    // No result shown: no colour scale, "-" for each value; the legend keeps its size.
    void clearLegend();
    bool hasScale() const { return m_bitmapBundle.IsOk(); }

    const wxString& getMinText() const { return m_minText; }
    const wxString& getValueText() const { return m_valueText; }
    const wxString& getMaxText() const { return m_maxText; }

    // Takes the bitmap's height and keeps the legend's width: the margins
    // beside the bar hold the minimum and maximum.
    void SetBitmap(const wxBitmapBundle& bitmap) override;

protected:
    // The bitmap with its frame, which lies one pixel beyond its right and bottom edges.
    wxSize DoGetBestSize() const override;

private:
    void onPaint(wxPaintEvent& event);
    void setText(wxString& stored, const wxString& text);

    wxString m_valueText;
    wxString m_minText;
    wxString m_maxText;
};

} // namespace Veltrin
