// The snap marker, the grid unit, the 3D axis letters and the ruler.
#include <GL/glew.h>

#include "RenderingOverlays.h"

#include "RenderingArrays.h"
#include "RenderingText.h"

#include "Camera2DGUIManager.h"
#include "CheckedFormat.h"
#include "geometry/graph2D/gui_manager/Graph2DGUIManagerBase.h"
#include "units_manager/UnitsManager.h"

#include <cmath>

namespace Veltrin
{

namespace
{

using Vec2 = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;

void drawPoint(const Vec3& p, const ci::math::vec4<float>& color, double size)
{
    glPointSize(static_cast<float>(size));
    drawPoints(std::vector<Vec3>{p}, color);
}

ci::math::vec2<float> toFloat(double x, double y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace

std::wstring rulerText(double length, const boost::shared_ptr<ci::UnitsManager>& units,
                       const std::wstring& unit, const std::wstring& format)
{
    const double shown = units ? units->get(length, unit) : length;
    return ci::formatChecked(format, shown, L"%.2f") + (units ? units->getCurrentUnit(unit) : unit);
}

void renderSnap(const RenderingSettings& settings, const RenderingObjects& objects, const Vec3& p,
                bool gridPoint, bool cross)
{
    if (!settings.snapActive || !settings.mouseInside)
        return;
    const PointSizeRestore size;
    if (gridPoint)
        drawPoint(p, settings.inactiveGridColor, 3.0 * settings.pointSize);
    drawPoint(p, settings.contrastColor, 2.0 * settings.pointSize);
    if (cross && objects.camera)
    {
        const double c = objects.camera->screenToWorld(4.0 * settings.pointSize);
        drawLines(std::vector<Vec3>{Vec3(p.x - c, p.y, p.z), Vec3(p.x + c, p.y, p.z), Vec3(p.x, p.y - c, p.z),
                                    Vec3(p.x, p.y + c, p.z)},
                  settings.contrastColor);
    }
}

void renderUnit(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text)
{
    if (!objects.camera || !settings.gridVisible)
        return;
    const bool current3D = objects.camera->getCurrentView()->is3D;
    if (current3D && settings.viewInterpolation == 1.0)
        return;
    const auto& textColor = objects.interpolation.textColor;
    setColor(settings.gridActive || current3D ? textColor : settings.inactiveGridColor);
    Vec2 end;
    objects.camera->drawUnitGL(settings.gridZoomMultiplier, &end);
    std::wstring label;
    formatLength(settings.gridSize * settings.gridZoomMultiplier, objects.unitsManager, text.lengthUnit,
                 text.lengthFormat, label);
    Vec2 s;
    objects.camera->worldToScreen(end, s);
    const float h = getStringExtentY(label, text);
    glWriteString(toFloat(s.x, s.y - (h + 5.0)), textColor, label, text);
}

void render3DAxis(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text)
{
    if (!objects.camera)
        return;
    std::vector<Vec3> ends;
    objects.camera->draw3DAxisGL(1.0, ends);
    const wchar_t* letters[] = {L"X", L"Y", L"Z"};
    for (std::size_t i = 0; i < ends.size() && i < 3; ++i)
        glWriteString(toFloat(ends[i].x + 2.0, ends[i].y - 5.0), settings.textColor, letters[i], text);
}

void renderRuler(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                 const EditorPtr& editor, const Vec3& snapped, const Vec3& start, const Vec3& mouse)
{
    Vec3 d = mouse - start;
    if (editor)
        editor->applyAxisMode(d);
    const Vec3 end = start + d;
    const double length = std::sqrt(d.dot(d));
    const Vec3 t(-0.05 * d.y, 0.05 * d.x, 0.05 * d.z);

    std::vector<Vec3> lines = {start, end};
    const bool view3D = objects.camera && objects.camera->isInterpolatedView3D();
    if (!view3D)
        lines.insert(lines.end(), {end - t, end + t});
    drawLines(lines, settings.contrastColor);

    if (objects.camera)
    {
        Vec3 s;
        objects.camera->worldToScreen((start + end) / 2.0, s);
        glWriteString(toFloat(s.x, s.y), {1, 1, 1, 1},
                      rulerText(length, objects.unitsManager, text.lengthUnit, text.lengthFormat), text, -1);
    }

    if (settings.snapActive && settings.mouseInside)
    {
        const PointSizeRestore size;
        drawPoint(snapped, settings.backgroundColor, 1.5 * settings.pointSize);
    }
}

} // namespace Veltrin
