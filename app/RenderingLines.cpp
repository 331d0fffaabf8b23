// Construction lines and the guide lines of editor operations.
#include <GL/glew.h>

#include "Rendering.h"
#include "RenderingArrays.h"
#include "RenderingText.h"

#include "Camera2DGUIManager.h"
#include "Graph2DGUIManagerInst.h"

#include <algorithm>

namespace Veltrin
{

namespace
{

using ci::geometry::LinesGUIManager;
using Vec2 = ci::math::vec2<double>;

// Draws the construction lines with their axes, nodes and labels, and offers the dashed guide
// lines that other views use as well. Both renderOperationPositions overloads end in this
// template, which serves 2D and 3D points, reads them in pairs and draws them over the picture by
// switching the depth test off. renderConstructionLines works from back to front: snap
// backgrounds, the editor's own lines, selected nodes, axes, guide lines and finally texts.
template <class V> void renderDashedPairs(const std::vector<V>& points, const ci::math::vec4<float>& color)
{
    if (points.empty())
        return;
    const StateRestore depth(GL_DEPTH_TEST, false);
    const StateRestore stipple(GL_LINE_STIPPLE, true);
    // Each pattern bit covers 2 pixels, so 0xAAAA gives 2 pixels drawn and 2 left out in turn.
    const LineStippleRestore pattern(2, 0xAAAA);
    // The colour's own alpha is replaced by 1, so a faded colour still gives full guide lines.
    drawLines(points, ci::math::vec4<float>(color.x, color.y, color.z, 1.0f));
}

// The construction axes as segments across the visible rectangle: the one at
// `current` goes to `highlighted`, leaving a zero-length segment at the origin.
void axisSegments(const std::vector<double>& values, int current, bool horizontal, const Vec2& lower,
                  const Vec2& upper, std::vector<Vec2>& normal, std::vector<Vec2>& highlighted)
{
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const double v = values[i];
        // The segment spans the visible rectangle in one direction and keeps the axis value in the
        // other. A horizontal axis at 2 in a view from (0, 0) to (10, 5) runs from (0, 2) to (10,
        // 2).
        const Vec2 a = horizontal ? Vec2(lower.x, v) : Vec2(v, lower.y);
        const Vec2 b = horizontal ? Vec2(upper.x, v) : Vec2(v, upper.y);
        // A negative current matches no index, so then all the axes stay normal.
        if (static_cast<int>(i) == current)
        {
            highlighted.push_back(a);
            highlighted.push_back(b);
            // Keeps two points in the normal list for each value, whether it is highlighted or
            // not.
            normal.push_back(Vec2());
            normal.push_back(Vec2());
        }
        else
        {
            normal.push_back(a);
            normal.push_back(b);
        }
    }
}

} // namespace

void renderOperationPositions(const std::vector<ci::math::vec2<double>>& points,
                              const ci::math::vec4<float>& color)
{
    renderDashedPairs(points, color);
}

void renderOperationPositions(const std::vector<ci::math::vec3<double>>& points,
                              const ci::math::vec4<float>& color)
{
    renderDashedPairs(points, color);
}

void renderConstructionLines(const RenderingSettings& settings, const RenderingObjects& objects,
                             TextData& text, const EditorPtr& editor)
{
    // The cast also gives null for a null editor, so one test covers both a missing editor and one
    // of another kind.
    const auto* lines = dynamic_cast<const LinesGUIManager*>(editor.get());
    if (!lines)
        return;
    const StateRestore depth(GL_DEPTH_TEST, false);
    const LineWidthRestore width;
    const PointSizeRestore pointSize;

    auto& data = lines->getRenderingDataManager();
    data.generate();

    // Drawn first, so that with the depth test off the editor's own lines lie over the snap
    // backgrounds.
    for (auto& background : lines->getSnapRenderingDataManagers())
    {
        background.generate();
        drawLines(background.getActiveLinesPositions(), settings.inactiveConstructionLinesColor);
    }

    glLineWidth(settings.constructionLinesWidth);
    glPointSize(static_cast<float>(settings.pointSize));
    // The node points go first: the picture is the same either way (one colour, and blending one
    // colour twice does not depend on the order), and in plain draws on llvmpipe with several
    // rasterizer threads the frame ended sooner with the cheaper lines last.
    const auto& active = data.getActiveLinesPositions();
    drawPoints(active, settings.constructionLinesColor);
    drawLines(active, settings.constructionLinesColor);
    // The configured width is for the active lines alone; inactive lines, groups, axes and guide
    // lines are drawn at width 1.
    glLineWidth(1.0f);

    drawLines(data.getInactiveLinesPositions(), settings.inactiveConstructionLinesColor);
    {
        const StateRestore stipple(GL_LINE_STIPPLE, true);
        // At 2 pixels a bit, 0xAFAF repeats as 10 pixels on, 2 off, 2 on, 2 off: a dash and a dot,
        // which tells groups from the evenly dashed guide lines.
        const LineStippleRestore pattern(2, 0xAFAF);
        drawLines(data.getGroupsPositions(), settings.fadedConstructionLinesColor);
    }

    glPointSize(static_cast<float>(2.0 * settings.pointSize));
    drawPoints(lines->getSelectedNodesPositions(), settings.highlightColor);

    if (objects.camera)
    {
        const auto& rect = objects.camera->getVisibleRect();
        // The rectangle's vertical direction is not relied on: top 8 and bottom -2 give lower.y =
        // -2 and upper.y = 8, and the same numbers swapped give the same result.
        const Vec2 lower(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom));
        const Vec2 upper(std::max(rect.left, rect.right), std::max(rect.top, rect.bottom));
        std::vector<Vec2> axes;
        std::vector<Vec2> current;
        // Both calls append to the same two lists, so a highlighted horizontal and a highlighted
        // vertical axis can be drawn together, after the normal ones and thus over them.
        axisSegments(lines->getHorizontalConstructionAxes(), lines->getSelectedHAxis(), true, lower, upper,
                     axes, current);
        axisSegments(lines->getVerticalConstructionAxes(), lines->getSelectedVAxis(), false, lower, upper,
                     axes, current);
        drawLines(axes, settings.constructionAxesColor);
        drawLines(current, settings.highlightColor);
    }

    renderOperationPositions(lines->getOperationGUIPositions(), settings.highlightColor);

    if (objects.camera)
        for (const auto& label : lines->getOperationGUILabels())
        {
            // Labels are stored in world coordinates but written at window pixels, so they need
            // the camera and are left out without one.
            Vec2 screen;
            objects.camera->worldToScreen(Vec2(label.first.x, label.first.y), screen);
            glWriteString(ci::math::vec2<float>(static_cast<float>(screen.x), static_cast<float>(screen.y)),
                          settings.highlightColor, label.second, text);
        }
}

} // namespace Veltrin
