// The isotherm lines and their temperature labels, each standing on its own
// isotherm, and the text of a temperature.
#include <GL/glew.h>

#include "RenderingResults.h"

#include "FrameLabels.h"
#include "RenderingResultsGL.h"
#include "RenderingResultsRules.h"
#include "RenderingText.h"

#include "SimulationIsothermsSubRenderingData.h"
#include "units_manager/LengthText.h"

#include <cmath>

namespace Veltrin
{

namespace
{

using namespace results_gl;
using Color = ci::math::vec4<float>;
using Vec2 = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;

// Draws the isotherms as coloured line strips and prepares a text for each of their label anchors.
// renderIsotherms draws the lines first; if labels are wanted and there is a camera, it projects
// each labelled strip to the screen and builds one placement request per anchor from it. The
// requests go together to handLabels, and a callback writes each text once its box is known. The
// callbacks therefore hold copies of the text, offset and colours, not references to locals that
// are gone by then.
const wchar_t* const celsius = L"°C";

Vec2 toScreen(const Camera2DGUIManager& camera, const Vec3& world)
{
    Vec3 pixel;
    camera.worldToScreen(world, pixel);
    return {pixel.x, pixel.y};
}

template <class Data> void drawIsothermLines(const TextData& text, const Data& data)
{
    const ClientStateRestore colors(GL_COLOR_ARRAY, true);
    const LineWidthRestore width;
    const StateRestore stipple(GL_LINE_STIPPLE, glIsEnabled(GL_LINE_STIPPLE) == GL_TRUE);
    for (std::size_t i = 0; i < data.points.size(); ++i)
    {
        // Styles and widths may be shorter than the points: an isotherm without an entry is drawn
        // solid and at the plain scaled width.
        const int style = i < data.styles.size() ? static_cast<int>(data.styles[i]) : 0;
        const double factor = i < data.widths.size() ? static_cast<double>(data.widths[i]) : 1.0;
        const bool dashed = style == 1 || style == 2;
        // Read from the lowest bit, 0xAFAF repeats five on, one off, one on, one off, a dash and a
        // dot; 0xAAAA alternates single bits. On a solid line the pattern has no effect, as
        // stippling is off.
        const LineStippleRestore pattern(2, style == 2 ? 0xAFAF : 0xAAAA);
        stipple.set(dashed);
        glLineWidth(static_cast<float>(scaledWidth(text) * factor));
        for (std::size_t j = 0; j < data.points[i].size(); ++j)
        {
            const auto& points = data.points[i][j];
            // glDrawArrays reads one colour for each point straight from client memory, so a strip
            // with too few colours is left out.
            if (points.empty() || i >= data.colors.size() || j >= data.colors[i].size() ||
                data.colors[i][j].size() < points.size())
                continue;
            glColorPointer(4, GL_FLOAT, 0, data.colors[i][j].data());
            glVertexPointer(3, GL_DOUBLE, 0, points.data());
            glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(points.size()));
        }
    }
}

} // namespace

// Isotherm labels do not come through here: they use isothermFormat, so a change to this format
// does not reach them.
void formatTemperature(const RenderingObjects& objects, TextData& text, double temperature, std::wstring& out)
{
    out = ci::formatLengthText(temperature, objects.unitsManager.get(), celsius, text.temperatureFormat);
}

template <class IsothermsData>
void renderIsotherms(const RenderingObjects& objects, TextData& text, const IsothermsData& data, bool labels)
{
    if (data.points.empty())
        return;
    // The lines lie on the map's own surface; without the depth test they cannot flicker against
    // it or vanish behind it.
    const StateRestore depth(GL_DEPTH_TEST, false);
    drawIsothermLines(text, data);
    if (!labels || !objects.camera)
        return;

    const Camera2DGUIManager& camera = *objects.camera;
    const TextDataFontSelector font(text, data.labels.fontId);
    const bool boxed = data.labels.background;
    const double inset = text.textScale * static_cast<double>(data.labels.distance);

    // Every value of the frame laid out together on its own isotherm: the
    // first of each strip before the others, so that every strip has its
    // value before any has a second one.
    std::vector<ci::geometry::LabelRequest> requests;
    std::vector<std::wstring> texts;
    // Each text's top-left corner from the corner of the box it covers.
    std::vector<Vec2> textOffsets;
    std::vector<ci::geometry::LabelPoint> line;
    // Anchors and points share the indices i and j, so an anchor is used only where its strip
    // exists.
    for (std::size_t i = 0; i < data.labelAnchors.size() && i < data.points.size(); ++i)
        for (std::size_t j = 0; j < data.labelAnchors[i].size() && j < data.points[i].size(); ++j)
        {
            const auto& anchors = data.labelAnchors[i][j];
            const auto& strip = data.points[i][j];
            if (strip.empty() || anchors.empty())
                continue;
            line.clear();
            line.reserve(strip.size());
            for (const Vec3& point : strip)
            {
                const Vec2 s = toScreen(camera, point);
                line.push_back({s.x, s.y});
            }
            for (std::size_t k = 0; k < anchors.size(); ++k)
            {
                std::wstring label =
                    ci::formatLengthText(static_cast<double>(anchors[k].first), objects.unitsManager.get(),
                                         celsius, text.isothermFormat);
                float w = 0.0f;
                float h = 0.0f;
                getStringExtent(label, text, w, h);
                const LabelBox cover = writtenBox(Vec2(), w, h, text.textScale, boxed);
                // The line is copied into each request because the strip's next anchor needs it
                // again. The flag k > 0 matters only when both ends are equally near the anchor,
                // as on a closed strip: the first value then starts from the front, later ones
                // from the back.
                requests.push_back(isothermLabelRequest(line, toScreen(camera, anchors[k].second), k > 0, w,
                                                        h, cover, inset, k == 0 ? 1 : 0));
                texts.push_back(std::move(label));
                // The cover is measured with the text at the origin, so its corner is negated: a
                // box starting at x = -3 puts the text 3 to the right of the box's left edge.
                textOffsets.emplace_back(-cover.x, -cover.y);
            }
        }

    FrameLabels placing;
    const auto color = data.labels.color;
    const auto boxColor = data.labels.backgroundColor;
    // The three vectors run in step, one entry per label. The request is moved out and is spent
    // after this, while the text is copied into the callback.
    for (std::size_t n = 0; n < requests.size(); ++n)
        placing.add(LabelKind::isothermValue, std::move(requests[n]), text, texts[n],
                    [label = texts[n], offset = textOffsets[n], color, boxColor, boxed](
                        TextData& frameText, const ci::geometry::LabelPlacement& placed)
                    {
                        // A label that found no place is left out.
                        if (placed.placed())
                            glWriteString(ci::math::vec2<float>(static_cast<float>(placed.box.x + offset.x),
                                                                static_cast<float>(placed.box.y + offset.y)),
                                          color, label, frameText, boxed ? -1 : 0, boxColor, -1);
                    });
    handLabels(text, std::move(placing));
}

// The template's body is visible in this source file only, so another data type needs its own
// instantiation here.
template void renderIsotherms<ci::heat_conduction_2d::SimulationIsothermsSubRenderingData<double>>(
    const RenderingObjects&, TextData&,
    const ci::heat_conduction_2d::SimulationIsothermsSubRenderingData<double>&, bool);
template void renderIsotherms<ci::heat_conduction_3d::SimulationIsothermsSubRenderingData<double>>(
    const RenderingObjects&, TextData&,
    const ci::heat_conduction_3d::SimulationIsothermsSubRenderingData<double>&, bool);

} // namespace Veltrin
