// Whether the cursor snaps, from what the canvas itself knows: the editors present, the camera and
// its animation, printing, the report page and the ruler. The operation modes of the editors are
// read by the input handlers, which decide the same with them.

#include "GLCanvas.h"

#include "Camera2DGUIManager.h"
#include "GLCanvasSnapping.h"
#include "ViewsGUIManager.h"

namespace Veltrin
{

bool GLCanvas::performSnap() const
{
    canvas::SnapState state;
    state.hasLinesEditor = static_cast<bool>(m_linesEditor);
    state.hasLabelEditor = static_cast<bool>(m_labelEditor);
    state.hasResultsManager = static_cast<bool>(m_resultsManager);
    state.cameraAnimating = m_animation->running();
    state.printing = m_viewsManager && m_viewsManager->isPrinting();
    state.cameraOperation = m_camera->getOperationMode() != Camera2DGUIManager::OperationNone;
    state.viewMode = m_viewMode;
    state.reportShown = report();
    state.elements3D = is3DElementsGroups();
    state.rulerOn = m_ruler != 0;
    return canvas::performSnap(state);
}

} // namespace Veltrin
