// The canvas's cursor queries: whether the view needs a 3D cursor, the label under a pixel and the
// see-through area under the cursor.

#include "GLCanvas.h"

#include "Camera2DGUIManager.h"
#include "CyclicRenderingDataManagerInst.h"
#include "GLCanvasSnapping.h"
#include "RenderingContext.h"

namespace Veltrin
{

bool GLCanvas::needs3DMousePosition() const
{
    return canvas::needs3DMousePosition(m_viewMode, is3DElementsGroups(), is3DBoundary(), is3DSimulation());
}

int GLCanvas::getLabelScreenInfoID(const ci::math::vec2<int>& pixel) const
{
    return canvas::labelAtPixel(m_textData->labelScreenInfos, pixel);
}

template <class DataManager>
bool GLCanvas::transparentHitTest(DataManager& data, const ci::math::vec2<int>& pixel, vec3& position,
                                  double tolerance) const
{
    std::vector<canvas::SeeThroughArea> areas;
    for (const auto& cycle : data.getCyclesData())
    {
        // A record without its region is drawn opaque and flat.
        canvas::SeeThroughArea area;
        area.outline = &cycle.outline;
        if (cycle.cycle)
        {
            area.opacity = cycle.cycle->m_dOpacity;
            area.thickness = cycle.cycle->m_dThickness;
        }
        areas.push_back(area);
    }
    int index = -1;
    return canvas::transparentHitTest(areas, m_camera->getViewProjectionMatrix(), m_camera->getViewportSize(),
                                      pixel, tolerance, position, index);
}

template bool
GLCanvas::transparentHitTest(ci::geometry::CyclicRenderingDataManager<ci::geometry::AreasGraph2D>&,
                             const ci::math::vec2<int>&, vec3&, double) const;

} // namespace Veltrin
