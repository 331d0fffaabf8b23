#include "BoundaryPanel.h"

#include "GLCanvas.h"
#include "MainFrameIds.h"

#include "Graph2DGUIManagerBaseInst.h"

namespace Veltrin
{

BoundaryPanel::BoundaryPanel(wxWindow* parent)
    : BoundaryPanelBase(parent, ID_BOUNDARY_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      TabPanel(ID_BOUNDARY_PANEL)
{
}

EditorPtr BoundaryPanel::getCurrentBoundaryManager() const
{
    return entryAt(m_boundaryManagers, m_iCurrentConstructionLines, m_iCurrentAreas, m_iCurrentBoundary);
}

void BoundaryPanel::updateGUIManager()
{
    if (m_initStruct.glCanvas)
        m_initStruct.glCanvas->setBoundaryEditor(getCurrentBoundaryManager());
}

void BoundaryPanel::stopOperations()
{
    if (const EditorPtr editor = getCurrentBoundaryManager())
        editor->stopOperations();
}

} // namespace Veltrin
