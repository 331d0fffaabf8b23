// The chart drawn with OpenGL and the bitmap font, for the report view.

#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControl.h"

#include "rendering/OGLText.h"

#include <GL/glew.h>

#include <algorithm>
#include <optional>

namespace TorviKastelworksWidgets
{

namespace plot_gl_detail
{

using Control = PlotDescriptorGUIControl;
using Pre = PlotDescriptorGUIControlPrecomputation;
using Font = ci::rendering::OGLText<wchar_t>;

// Drops the alpha: glColor3f sets it to 1, so a colour of alpha 0.5 is drawn here at full
// strength.
void color(const ci::math::vec4<float>& c)
{
    glColor3f(c.x, c.y, c.z);
}

// The zero lines inside the plot and the tick marks, in black.
void drawAxes(const Pre& pre)
{
    const wxRect& plot = pre.m_plotRect;
    glColor3f(0.0f, 0.0f, 0.0f);
    glBegin(GL_LINES);
    // The last argument selects the layout with y growing upwards, the one renderGL requests from
    // precompute. With an ordinate from 10 to 20, zero maps one plot height below plot.y, and the
    // range check then leaves the line out.
    const int y0 = Control::toPixel(Control::toScreenY(0.0, plot, pre.m_offset.y, pre.m_scale.y, true));
    if (plot.y <= y0 && y0 <= plot.y + plot.height - 1)
    {
        glVertex2i(plot.x, y0);
        glVertex2i(plot.x + plot.width, y0);
    }
    const int x0 = Control::toPixel(Control::toScreenX(0.0, plot, pre.m_offset.x, pre.m_scale.x));
    if (plot.x <= x0 && x0 <= plot.x + plot.width - 1)
    {
        glVertex2i(x0, plot.y + 1);
        glVertex2i(x0, plot.y + plot.height - 2);
    }
    // computeAxes appends two points per mark, so i and i + 1 are its two ends. Comparing i + 1
    // with the size also covers an empty list, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < pre.m_tickMarks.size(); i += 2)
    {
        glVertex2i(pre.m_tickMarks[i].x, pre.m_tickMarks[i].y);
        glVertex2i(pre.m_tickMarks[i + 1].x, pre.m_tickMarks[i + 1].y);
    }
    glEnd();
}

// The reference lines of the x and y axis legends with their alpha, one line per entry.
void drawReferenceLines(const PlotDescriptorGUIControlInput& input, const Pre& pre)
{
    std::vector<GLint> vertices;
    std::vector<GLfloat> colours;
    for (std::size_t i = 0; i < input.m_axisLegends.size(); ++i)
    {
        // computeValues gives no end points to entries of another axis number, so they must not
        // add vertices here.
        if (input.m_axisLegends[i].m_axis != 0 && input.m_axisLegends[i].m_axis != 1)
            continue;
        // Entry i owns elements 2i and 2i + 1 of both arrays; entry 3 reads 6 and 7.
        for (std::size_t k = 2 * i; k < 2 * i + 2; ++k)
        {
            vertices.push_back(pre.m_referencePoints[k].x);
            vertices.push_back(pre.m_referencePoints[k].y);
            const auto& c = pre.m_referenceColors[k];
            colours.insert(colours.end(), {c.x, c.y, c.z, c.w});
        }
    }
    if (vertices.empty())
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // Stride 0 means tightly packed elements. GL reads both vectors during glDrawArrays, so they
    // must stay unchanged until then, and no buffer may be bound to GL_ARRAY_BUFFER, or the
    // addresses would count as offsets into it.
    glVertexPointer(2, GL_INT, 0, vertices.data());
    glColorPointer(4, GL_FLOAT, 0, colours.data());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size() / 2));
    // Left enabled, the colour array would make the next glDrawArrays, in drawCurves, read through
    // a pointer into the vector freed on return.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Each curve as a line strip in its colour.
void drawCurves(const PlotDescriptorGUIControlInput& input, const Pre& pre)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    // Stops at the shorter list, since the layout may come from the cache and not from this input.
    for (std::size_t c = 0; c < input.m_curves.size() && c < pre.m_curvePoints.size(); ++c)
    {
        const std::vector<wxPoint>& points = pre.m_curvePoints[c];
        if (points.empty())
            continue;
        // The points are copied into plain pairs of GLint, the layout that glVertexPointer is told
        // to expect.
        std::vector<GLint> strip;
        strip.reserve(2 * points.size());
        for (const wxPoint& p : points)
            strip.insert(strip.end(), {p.x, p.y});
        color(input.m_curves[c].m_color);
        glVertexPointer(2, GL_INT, 0, strip.data());
        glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(points.size()));
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

// The single values as points of 2 pixels.
void drawValuePoints(const PlotDescriptorGUIControlInput& input, const Pre& pre)
{
    // The point size cannot be changed between glBegin and glEnd, so it is set before and put back
    // to 1 after the batch.
    glPointSize(2.0f);
    glBegin(GL_POINTS);
    for (std::size_t i = 0; i < input.m_values.size() && i < pre.m_valuePositions.size(); ++i)
    {
        // m_valueVisible is not consulted: a value whose text was dropped for lack of room still
        // shows its point.
        color(input.m_values[i].m_color);
        glVertex2i(pre.m_valuePositions[i].x, pre.m_valuePositions[i].y);
    }
    glEnd();
    glPointSize(1.0f);
}

// The legend's colour dots, one row of `step` pixels per entry, as large as the font.
void drawLegendDots(const PlotDescriptorGUIControlInput& input, const wxRect& legend, int fp, int step)
{
    // A size of 0 is an error in GL, and fp can be 0: font height 1 at scale 0.5 truncates to 0.
    glPointSize(static_cast<GLfloat>(std::max(1, fp)));
    glBegin(GL_POINTS);
    for (std::size_t k = 0; k < input.m_legends.size(); ++k)
    {
        color(input.m_legends[k].m_color);
        // Rows count down from the legend's upper edge, which is y + height here. With fp 16 and
        // step 24 the dots lie 24, 48, 72 pixels below it.
        glVertex2i(legend.x + step, legend.y + legend.height - step - static_cast<int>(k) * step);
    }
    glEnd();
    glPointSize(1.0f);
}

// The marker line at `markerX` when it falls inside the plot; its pixel column, or nothing.
std::optional<int> drawMarkerLine(const Pre& pre, double markerX)
{
    const wxRect& plot = pre.m_plotRect;
    const int mx = Control::toPixel(Control::toScreenX(markerX, plot, pre.m_offset.x, pre.m_scale.x));
    // Keeps the line off the plot's borders: for x 100 and width 200 the columns 102 to 297 are
    // accepted.
    if (!(plot.x + 1 < mx && mx < plot.x + plot.width - 2))
        return std::nullopt;
    glLineWidth(2.0f);
    glColor3f(0.0f, 0.0f, 0.0f);
    glBegin(GL_LINES);
    glVertex2i(mx, plot.y);
    glVertex2i(mx, plot.y + plot.height - 1);
    glEnd();
    glLineWidth(1.0f);
    return mx;
}

// The texts of a mapped chart: the axis texts, the reference lines' values and the single values.
void writeMappedTexts(const PlotDescriptorGUIControlInput& input, const Control::UnitsManagerPtr& unitsManager,
                      const Font& font, const Pre& pre, float s)
{
    // The write functions run inside the GL_QUADS batch opened by renderGL. Colour changes are
    // allowed there; binding a texture or starting another batch is not.
    glColor3f(0.0f, 0.0f, 0.0f);
    for (const PlotPlacedText& text : pre.m_axisTexts)
        font.draw(text.text.ToStdWstring(), static_cast<float>(text.position.x),
                  static_cast<float>(text.position.y), s);
    // Visibility and label height have one element per entry, the points two, hence the index 2 *
    // i for the line's first end.
    for (std::size_t i = 0; i < input.m_axisLegends.size() && i < pre.m_referenceVisible.size(); ++i)
        if (pre.m_referenceVisible[i])
        {
            color(input.m_axisLegends[i].m_color);
            font.draw(input.m_axisLegends[i].getValue(unitsManager),
                      static_cast<float>(pre.m_referencePoints[2 * i].x),
                      static_cast<float>(pre.m_referenceLabelY[i]), s);
        }
    for (std::size_t i = 0; i < input.m_values.size() && i < pre.m_valueVisible.size(); ++i)
        if (pre.m_valueVisible[i])
        {
            color(input.m_values[i].m_color);
            font.draw(pre.m_valueTexts[i].ToStdWstring(), static_cast<float>(pre.m_valuePositions[i].x),
                      static_cast<float>(pre.m_valuePositions[i].y), s);
        }
}

// The legend's entries beside their dots.
void writeLegendTexts(const PlotDescriptorGUIControlInput& input, const Font& font, const wxRect& legend, int fp,
                      int step, float s)
{
    for (std::size_t k = 0; k < input.m_legends.size(); ++k)
    {
        color(input.m_legends[k].m_color);
        // With fp 16 the text starts at x 48, right of the dot centred at x 24, and its y is 16
        // pixels above the dot's centre.
        font.draw(input.m_legends[k].m_value, static_cast<float>(legend.x + 3 * fp),
                  static_cast<float>(legend.y + legend.height - fp / 2 - static_cast<int>(k) * step), s);
    }
}

// The curves' values where the marker line crosses them, below each crossing.
void writeMarkerSamples(const Control::InputPtr& input, const Control::UnitsManagerPtr& unitsManager,
                        const Font& font, const Pre& pre, int mx, double markerX, float s)
{
    // sample fills both lists in step: values[i] is the reading in data units, points[i] its place
    // on the screen.
    Control::Points values;
    Control::Points points;
    Control::sample(input, static_cast<float>(mx), static_cast<float>(markerX), pre.m_plotRect, pre.m_offset,
                    pre.m_scale, values, points, true);
    glColor3f(0.0f, 0.0f, 0.0f);
    for (std::size_t i = 0; i < values.size(); ++i)
        font.draw(plotSampleText(*input, unitsManager, values[i].y), points[i].x,
                  points[i].y + static_cast<float>(3 * (input->m_iFontHeight / 2)), s);
}

} // namespace plot_gl_detail

void PlotDescriptorGUIControl::getTextExtentGL(const ci::rendering::OGLText<wchar_t>& font,
                                               const wxString& text, int& width, int& height, double scale)
{
    // The same factor goes to font.draw as its scale, so the boxes measured for the layout match
    // the drawn text, apart from the truncation to whole pixels.
    const auto extent = font.measure(text.ToStdWstring());
    width = toPixel(extent.width * scale);
    height = toPixel(extent.height * scale);
}

// Lays the chart out, or takes the cached layout, then draws shapes first and texts second. It
// needs a current GL context. The cache is not compared with `input` or `rect`, so its owner has
// to renew it when either changes.
void PlotDescriptorGUIControl::renderGL(
    const wxRect& rect, const InputPtr& input, const UnitsManagerPtr& unitsManager,
    const ci::rendering::OGLText<wchar_t>& font, double markerX,
    const boost::shared_ptr<PlotDescriptorGUIControlPrecomputation>& cache, double scale)
{
    using namespace plot_gl_detail;
    if (!input)
        return;
    PlotDescriptorGUIControlPrecomputation fresh;
    // The cache holds a layout of scale 1 only; any other scale is laid out anew and not stored.
    const bool useCache = cache && scale == 1.0 && cache->m_bComputed;
    if (!useCache)
    {
        // precompute returns at once on a result already marked computed, so it fills the new
        // object, which is then copied to the cache.
        precompute(
            input, unitsManager, rect,
            [&font, scale](const wxString& text, int& w, int& h)
            { getTextExtentGL(font, text, w, h, scale); },
            true, fresh, scale);
        if (cache && scale == 1.0)
            *cache = fresh;
    }
    const PlotDescriptorGUIControlPrecomputation& pre = useCache ? *cache : fresh;
    const wxRect& legend = pre.m_legendRect;
    const bool mapped = pre.hasMapping();
    const int fp = toPixel(input->m_iFontHeight * scale);
    // Must stay the row height used by computeRects, three times the halved font height, or the
    // rows would not fit the legend's rectangle. The halving truncates: fp 15 gives 21.
    const int step = 3 * (fp / 2);

    // Without a mapping no data coordinate has a pixel, and the chart shrinks to its title and
    // legend.
    if (mapped)
    {
        drawAxes(pre);
        drawReferenceLines(*input, pre);
        drawCurves(*input, pre);
        drawValuePoints(*input, pre);
    }
    drawLegendDots(*input, legend, fp, step);
    const std::optional<int> marker = mapped ? drawMarkerLine(pre, markerX) : std::nullopt;

    // Every text in one batch of the font's quads.
    const auto s = static_cast<float>(scale);
    // Blending, texturing and the texture binding have to be in place before glBegin, which admits
    // none of these calls until glEnd.
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, font.getTexture());
    glBegin(GL_QUADS);
    glColor3f(0.0f, 0.0f, 0.0f);
    for (const PlotPlacedText& line : pre.m_titleLines)
        font.draw(line.text.ToStdWstring(), static_cast<float>(line.position.x),
                  static_cast<float>(line.position.y), s);
    if (mapped)
        writeMappedTexts(*input, unitsManager, font, pre, s);
    writeLegendTexts(*input, font, legend, fp, step, s);
    // Set only for a mapped chart with the marker inside the plot, so the readout works on finite
    // offsets.
    if (marker)
        writeMarkerSamples(input, unitsManager, font, pre, *marker, markerX, s);
    glEnd();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

} // namespace TorviKastelworksWidgets
