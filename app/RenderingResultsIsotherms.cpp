// The isotherm lines and their temperature labels, and the text of a
// temperature.
#include <GL/glew.h>

#include "RenderingResults.h"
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
        const int style = i < data.styles.size() ? static_cast<int>(data.styles[i]) : 0;
        const double factor = i < data.widths.size() ? static_cast<double>(data.widths[i]) : 1.0;
        const bool dashed = style == 1 || style == 2;
        const LineStippleRestore pattern(2, style == 2 ? 0xAFAF : 0xAAAA);
        stipple.set(dashed);
        glLineWidth(static_cast<float>(scaledWidth(text) * factor));
        for (std::size_t j = 0; j < data.points[i].size(); ++j)
        {
            const auto& points = data.points[i][j];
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

void formatTemperature(const RenderingObjects& objects, TextData& text, double temperature, std::wstring& out)
{
    out = ci::formatLengthText(temperature, objects.unitsManager.get(), celsius, text.temperatureFormat);
}

template <class IsothermsData>
void renderIsotherms(const RenderingObjects& objects, TextData& text, const IsothermsData& data, bool labels)
{
    if (data.points.empty())
        return;
    const StateRestore depth(GL_DEPTH_TEST, false);
    drawIsothermLines(text, data);
    if (!labels || !objects.camera)
        return;

    const Camera2DGUIManager& camera = *objects.camera;
    Vec2 boxMin;
    Vec2 boxMax;
    camera.screenToWorld(Vec2(0.0, text.screenHeight), boxMin, false, 0.0, false);
    camera.screenToWorld(Vec2(text.screenWidth, 0.0), boxMax, false, 0.0, false);
    const bool view3D = camera.isInterpolatedView3D();

    const TextDataFontSelector font(text, data.labels.fontId);
    const int boxHeight = data.labels.background ? -1 : 0;
    const double offset = static_cast<double>(data.labels.distance);
    std::wstring label;
    for (std::size_t i = 0; i < data.labelAnchors.size() && i < data.points.size(); ++i)
        for (std::size_t j = 0; j < data.labelAnchors[i].size() && j < data.points[i].size(); ++j)
        {
            const auto& strip = data.points[i][j];
            if (strip.empty())
                continue;
            const std::size_t n = strip.size();
            const Vec2 firstDirection =
                n > 1 ? screenDirection(toScreen(camera, strip[0]), toScreen(camera, strip[1])) : Vec2();
            const Vec2 lastDirection =
                n > 1 ? screenDirection(toScreen(camera, strip[n - 2]), toScreen(camera, strip[n - 1]))
                      : Vec2();
            const auto& anchors = data.labelAnchors[i][j];
            for (std::size_t k = 0; k < anchors.size(); ++k)
            {
                label = ci::formatLengthText(static_cast<double>(anchors[k].first),
                                             objects.unitsManager.get(), celsius, text.isothermFormat);
                float w = 0.0f;
                float h = 0.0f;
                getStringExtent(label, text, w, h);
                Vec2 anchor = isothermLabelAnchor(toScreen(camera, anchors[k].second), firstDirection,
                                                  lastDirection, k == 0, w, text.textScale, offset);
                const bool boxed = boxHeight != 0;
                bool visible = checkLabelVisibility(writtenBox(anchor, w, h, text.textScale, boxed), text);
                if (!visible && !view3D)
                {
                    // The end lies off screen (or is taken): a point of the
                    // strip inside the window carries the label instead.
                    Vec3 inside;
                    if (data.findContainedPoint(static_cast<int>(i), static_cast<int>(j), boxMin, boxMax,
                                                anchors[k].second, inside))
                    {
                        // Fitted by the box the label covers, so that all of
                        // it stays inside the window.
                        const LabelBox cover = writtenBox(Vec2(), w, h, text.textScale, boxed);
                        anchor = containedLabelAnchor(toScreen(camera, inside), cover.width, cover.height,
                                                      text.screenWidth, text.screenHeight);
                        visible = checkLabelVisibility(writtenBox(anchor, w, h, text.textScale, boxed), text);
                    }
                }
                if (visible)
                    glWriteString(
                        ci::math::vec2<float>(static_cast<float>(anchor.x), static_cast<float>(anchor.y)),
                        data.labels.color, label, text, boxHeight, data.labels.backgroundColor, -1);
            }
        }
}

template void renderIsotherms<ci::heat_conduction_2d::SimulationIsothermsSubRenderingData<double>>(
    const RenderingObjects&, TextData&,
    const ci::heat_conduction_2d::SimulationIsothermsSubRenderingData<double>&, bool);
template void renderIsotherms<ci::heat_conduction_3d::SimulationIsothermsSubRenderingData<double>>(
    const RenderingObjects&, TextData&,
    const ci::heat_conduction_3d::SimulationIsothermsSubRenderingData<double>&, bool);

} // namespace Veltrin
