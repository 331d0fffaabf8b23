#include "AreasPanel.h"

#include "GLCanvas.h"
#include "MainFrameIds.h"

#include "Graph2DGUIManagerBaseInst.h"

namespace Veltrin
{

AreasPanel::AreasPanel(wxWindow* parent)
    : AreasPanelBase(parent, ID_AREAS_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      TabPanel(ID_AREAS_PANEL)
{
}

EditorPtr AreasPanel::getCurrentAreasManager() const
{
    return entryAt(m_areasManagers, m_iCurrentConstructionLines, m_iCurrentAreas);
}

void AreasPanel::updateGUIManager()
{
    if (m_initStruct.glCanvas)
        m_initStruct.glCanvas->setAreasEditor(getCurrentAreasManager());
}

void AreasPanel::stopOperations()
{
    if (const EditorPtr editor = getCurrentAreasManager())
        editor->stopOperations();
}

} // namespace Veltrin
