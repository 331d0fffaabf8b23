/*
 * Declares a chart surface that draws on a borrowed wxDC and keeps a stack of saved drawing
 * states.
 */
#pragma once

#include "wxTorviSectionLinesDlg2/ChartSurface.h"

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/pen.h>

#include <vector>

class wxDC;

namespace TorviKastelworksWidgets
{

// The chart surface over a device context: a window's paint DC or a report's
// memory DC.
class DCChartSurface : public ChartSurface
{
public:
    explicit DCChartSurface(wxDC& dc) : m_dc(dc) {}

    int getFontPointSize() const override;
    void getTextExtent(const std::wstring& text, int& width, int& height) const override;
    void setPen(const ChartColour& colour) override;
    void setTransparentPen() override;
    void setBrush(const ChartColour& colour) override;
    void setTextForeground(const ChartColour& colour) override;
    void drawLine(int x0, int y0, int x1, int y1) override;
    void drawLines(const std::vector<ChartPoint>& points) override;
    void drawRectangle(int x, int y, int width, int height) override;
    void drawText(const std::wstring& text, int x, int y) override;
    void drawRotatedText(const std::wstring& text, int x, int y, double degrees) override;
    void pushState() override;
    void popState() override;

private:
    // What one pushState saves: copies of the wx objects, so later changes to the device context
    // do not affect them.
    struct State
    {
        wxPen pen;
        wxBrush brush;
        wxColour text;
    };

    // Not owned: the device context has to outlive this surface.
    wxDC& m_dc;
    // The last element is the innermost state, so nested ChartStateKeeper objects restore in
    // reverse order of their creation.
    std::vector<State> m_states;
};

} // namespace TorviKastelworksWidgets
