// The canvas's cursor queries: whether the view needs a 3D cursor, the label under a pixel and the
// see-through area under the cursor.

#include "GLCanvas.h"

#include "CyclicRenderingDataManagerInst.h"
#include "GLCanvasHitTest.h"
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
    return canvas::seeThroughAreaAt(data, *m_camera, pixel, position, tolerance);
}

template bool
GLCanvas::transparentHitTest(ci::geometry::CyclicRenderingDataManager<ci::geometry::AreasGraph2D>&,
                             const ci::math::vec2<int>&, vec3&, double) const;

} // namespace Veltrin
