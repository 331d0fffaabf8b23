// The areas view: the cycles and material edges of the areas editor over its
// lines, with the reference areas of a second editor and the flat view's
// background lines, group outlines and selected outline.
#include <GL/glew.h>

#include "Rendering.h"
#include "RenderingArrays.h"
#include "RenderingDepth.h"

#include "Camera2DGUIManager.h"
#include "CyclicRenderingDataManagerInst.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"

#include <algorithm>

namespace Veltrin
{

namespace
{

using ci::geometry::AreasGUIManager;
using ci::geometry::LinesGUIManager;
using AreasData = ci::geometry::CyclicRenderingDataManager<ci::geometry::AreasGraph2D>;

// Leaves depth handling to its caller, since the 3D view draws these lines ahead of the areas and
// the flat view draws them after. The width holds for this one draw only.
void drawAllLines(const RenderingSettings& settings, const std::vector<ci::math::vec2<double>>& lines)
{
    const LineWidthRestore width;
    glLineWidth(settings.constructionLinesWidth);
    drawLines(lines, settings.constructionLinesColor);
}

} // namespace

void renderAreas(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                 const EditorPtr& areasEditor, const EditorPtr& linesEditor, const EditorPtr& secondEditor)
{
    // A cast of an empty pointer gives null too, so this one test covers both a missing editor and
    // one of another type. The other two editors are optional and are tested where they are used.
    const auto* areas = dynamic_cast<const AreasGUIManager*>(areasEditor.get());
    if (!areas)
        return;
    const auto* lines = dynamic_cast<const LinesGUIManager*>(linesEditor.get());
    const auto* second = dynamic_cast<const AreasGUIManager*>(secondEditor.get());
    // False without a camera, so the 3D branch below can rely on having one.
    const bool view3D = objects.camera && objects.camera->isInterpolatedView3D();

    // Must come before the group outlines at the end, which read the positions from this same data
    // manager.
    if (lines)
        lines->getRenderingDataManager().generate();
    auto& construction = areas->getConstructionRenderingDataManager();
    construction.generate();
    const auto& allLines = construction.getLinesPositions();

    if (view3D)
    {
        // The lines bound the areas' bottom faces: in front of them, whole.
        const EdgesInFront inFront(objects.camera.get());
        drawAllLines(settings, allLines);
    }

    // The reference areas go in before the editor's own. They are passed as opaque, so they get no
    // translucent pass; the stipple alone lets the background show through. Outlines and lighting
    // are on only in the 3D view.
    if (second)
    {
        const StateRestore stipple(GL_POLYGON_STIPPLE, true);
        glPolygonStipple(getPolygonSnapGraphTone().data());
        renderCyclicData<AreasData>(settings, objects, text, second->getRenderingDataManager(), view3D,
                                    settings.constructionLinesColor, true, true, view3D);
    }

    auto& data = areas->getRenderingDataManager();
    renderCyclicData<AreasData>(settings, objects, text, data, view3D, settings.constructionLinesColor, true,
                                false, view3D);

    // In the flat view the lines lie in the plane of the fills, so they are drawn afterwards with
    // the depth test off. The scope ends before the material edges, which are drawn with the
    // caller's depth state again.
    if (!view3D)
    {
        const StateRestore depth(GL_DEPTH_TEST, false);
        drawAllLines(settings, allLines);
    }

    renderCyclicDataArches<AreasData>(objects, text, *areas->getGraphCyclic(), data.getArchesData(),
                                      data.getArchesDataArches(), false);

    if (view3D)
        return;

    // With no depth test for the rest of the function, the drawing order decides what is on top:
    // background lines, then groups, then the selected outline.
    const StateRestore depth(GL_DEPTH_TEST, false);
    const auto& background = areas->getBGGLinesPositions();
    if (!background.empty())
    {
        const StateRestore stipple(GL_LINE_STIPPLE, true);
        const LineWidthRestore width;
        glLineWidth(settings.residualLinesWidth);
        drawLines(background, settings.residualLinesColor);
    }

    if (lines)
    {
        const auto& groups = lines->getRenderingDataManager().getGroupsPositions();
        // The same list is drawn twice, as dashed pairs and then as single points. A list of 5
        // points would give 2 segments but 5 points. The inner block ends the stipple before the
        // points are drawn.
        if (!groups.empty())
        {
            {
                const StateRestore stipple(GL_LINE_STIPPLE, true);
                // Factor 2 stretches each of the 16 pattern bits over two pixels, so the dashes
                // repeat every 32 pixels.
                const LineStippleRestore pattern(2, 0xAFAF);
                drawLines(groups, settings.fadedConstructionLinesColor);
            }
            const PointSizeRestore size;
            // The size follows the text scale: a pointSize of 3 at a scale of 0.5 gives 6 pixels.
            // A negative scale counts as zero.
            glPointSize(static_cast<float>(4.0 * settings.pointSize * std::max(text.textScale, 0.0)));
            drawPoints(groups, settings.highlightColor);
        }
    }

    if (objects.selection)
    {
        const LineWidthRestore width;
        glLineWidth(4.0f);
        // The selection is compared as a bare address and is not dereferenced here, so a selected
        // object of another kind simply matches no cycle.
        for (const auto& cycle : data.getCyclesData())
            if (cycle.cycle && objects.selection == static_cast<const void*>(cycle.cycle) &&
                !cycle.outline.empty())
            {
                glVertexPointer(2, GL_DOUBLE, 0, cycle.outline.data());
                // A strip does not close itself; the outline is closed only if its last point
                // repeats the first.
                glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(cycle.outline.size()));
            }
    }
}

} // namespace Veltrin
