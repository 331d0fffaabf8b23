// The elements view: element groups and their section elements over the
// lines.
#include <GL/glew.h>

#include "Rendering.h"
#include "RenderingArrays.h"
#include "RenderingSectionElements.h"

#include "CyclicRenderingDataManagerInst.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"

namespace Veltrin
{

// Draws the elements view in one of three ways. The 3D renderer is asked first and, if it accepts
// the editor, the frame is done. Otherwise a 2D elements editor gets its construction lines, cycle
// outlines, section elements, selected nodes and guide lines in that order, and with depth testing
// off each step covers the ones before it. With neither kind of editor, the residual lines of the
// lines editor are drawn alone.
void renderElementsGroups(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                          const EditorPtr& elementsEditor, const EditorPtr& linesEditor)
{
    // Asked before the depth test is switched off, since the 3D path relies on depth testing.
    // Passing false for simulation makes it draw the model too.
    if (renderElementsGroups3D(settings, objects, text, elementsEditor, false))
        return;
    const StateRestore depth(GL_DEPTH_TEST, false);
    const LineWidthRestore width;
    const PointSizeRestore pointSize;

    const auto* elements = dynamic_cast<const ci::geometry::ElementsGUIManager*>(elementsEditor.get());
    if (!elements)
    {
        if (const auto* lines = dynamic_cast<const ci::geometry::LinesGUIManager*>(linesEditor.get()))
        {
            auto& data = lines->getRenderingDataManager();
            data.generate();
            drawLines(data.getLinesPositions(), settings.residualLinesColor);
        }
        return;
    }

    auto& construction = elements->getConstructionRenderingDataManager();
    construction.generate();
    drawLines(construction.getLinesPositions(), settings.residualLinesColor);

    setColor(settings.elementsColor);
    glLineWidth(2.0f);
    for (const auto& cycle : elements->getRenderingDataManager().getCyclesData())
        if (!cycle.outline.empty())
        {
            // GL reads the outline through this pointer during the draw call below. A strip does
            // not close itself: 5 points give 4 segments.
            glVertexPointer(2, GL_DOUBLE, 0, cycle.outline.data());
            glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(cycle.outline.size()));
        }
    glPointSize(static_cast<float>(settings.pointSize * text.textScale));
    glLineWidth(1.0f);

    renderSectionElements(settings, objects, text, elementsEditor, ci::ParameterMap(), true,
                          ci::math::vec4<float>(1, 1, 1, 1), ci::math::vec4<float>(0, 0, 0, 1), true);

    // Not multiplied by the text scale, unlike the size set before the section elements.
    glPointSize(static_cast<float>(2.0 * settings.pointSize));
    drawPoints(elements->getSelectedNodesPositions(), settings.highlightColor);
    glLineWidth(2.0f);
    renderOperationPositions(elements->getOperationGUIPositions(), settings.constructionLinesColor);
}

} // namespace Veltrin
