#pragma once

// The few drawing operations the section-line charts need. The charts draw
// through this surface so that the same code paints the window, fills a
// report picture through a wxDC and, in tests, records what it would draw.

#include <cstddef>
#include <string>
#include <vector>

namespace TorviKastelworksWidgets
{

struct ChartColour
{
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;

    bool operator==(const ChartColour& o) const { return red == o.red && green == o.green && blue == o.blue; }
    bool operator!=(const ChartColour& o) const { return !(*this == o); }
};

namespace chart_colours
{
inline constexpr ChartColour black{0, 0, 0};
inline constexpr ChartColour white{255, 255, 255};
inline constexpr ChartColour plot{220, 220, 220};
inline constexpr ChartColour grey{128, 128, 128};
inline constexpr ChartColour red{255, 0, 0};
inline constexpr ChartColour green{0, 255, 0};
inline constexpr ChartColour blue{0, 0, 255};
inline constexpr ChartColour orange{255, 160, 0};
} // namespace chart_colours

struct ChartPoint
{
    int x = 0;
    int y = 0;
};

class ChartSurface
{
public:
    virtual ~ChartSurface() = default;

    // The point size of the current font: the unit of every chart distance.
    virtual int getFontPointSize() const = 0;
    virtual void getTextExtent(const std::wstring& text, int& width, int& height) const = 0;

    // Pens are solid and one pixel wide; brushes are solid.
    virtual void setPen(const ChartColour& colour) = 0;
    virtual void setTransparentPen() = 0;
    virtual void setBrush(const ChartColour& colour) = 0;
    virtual void setTextForeground(const ChartColour& colour) = 0;

    virtual void drawLine(int x0, int y0, int x1, int y1) = 0;
    // An open polyline through the points; by default drawn as its segments.
    virtual void drawLines(const std::vector<ChartPoint>& points)
    {
        for (std::size_t i = 1; i < points.size(); ++i)
            drawLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    }
    virtual void drawRectangle(int x, int y, int width, int height) = 0;
    virtual void drawText(const std::wstring& text, int x, int y) = 0;
    // Rotated counter-clockwise by `degrees` about the anchor (90: reading upward).
    virtual void drawRotatedText(const std::wstring& text, int x, int y, double degrees) = 0;

    // Pen, brush and text colour kept and put back, innermost first.
    virtual void pushState() = 0;
    virtual void popState() = 0;
};

// Keeps the surface's pen, brush and text colour for the lifetime of the object.
class ChartStateKeeper
{
public:
    explicit ChartStateKeeper(ChartSurface& surface) : m_surface(surface) { m_surface.pushState(); }
    ~ChartStateKeeper() { m_surface.popState(); }
    ChartStateKeeper(const ChartStateKeeper&) = delete;
    ChartStateKeeper& operator=(const ChartStateKeeper&) = delete;

private:
    ChartSurface& m_surface;
};

} // namespace TorviKastelworksWidgets
