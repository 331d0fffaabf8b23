#pragma once

// The see-through hit test over an areas rendering-data manager, as seen through the camera.

#include "Camera2DGUIManager.h"
#include "GLCanvasSnapping.h"

#include <vector>

namespace Veltrin::canvas
{

// The nearest see-through area of `data` under the pixel in the camera's current view; each
// region's prism has its material's thickness and opacity. A record without its region counts as
// opaque and flat.
template <class DataManager>
bool seeThroughAreaAt(DataManager& data, const Camera2DGUIManager& camera, const ci::math::vec2<int>& pixel,
                      ci::math::vec3<double>& position, double tolerance)
{
    std::vector<SeeThroughArea> areas;
    for (const auto& cycle : data.getCyclesData())
    {
        SeeThroughArea area;
        area.outline = &cycle.outline;
        if (cycle.cycle)
        {
            area.opacity = cycle.cycle->m_dOpacity;
            area.thickness = cycle.cycle->m_dThickness;
        }
        areas.push_back(area);
    }
    int index = -1;
    return transparentHitTest(areas, camera.getViewProjectionMatrix(), camera.getViewportSize(), pixel,
                              tolerance, position, index);
}

} // namespace Veltrin::canvas
