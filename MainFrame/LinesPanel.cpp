#include "LinesPanel.h"

#include "GLCanvas.h"
#include "MainFrameIds.h"

#include "Graph2DGUIManagerBaseInst.h"

namespace Veltrin
{

LinesPanel::LinesPanel(wxWindow* parent)
    : LinesPanelBase(parent, ID_LINES_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      TabPanel(ID_LINES_PANEL)
{
}

EditorPtr LinesPanel::getCurrentConstructionLinesManager() const
{
    return entryAt(m_constructionLinesManagers, m_iCurrentConstructionLines);
}

void LinesPanel::updateGUIManager()
{
    if (m_initStruct.glCanvas)
        m_initStruct.glCanvas->setConstructionLinesEditor(getCurrentConstructionLinesManager());
}

void LinesPanel::stopOperations()
{
    if (const EditorPtr editor = getCurrentConstructionLinesManager())
        editor->stopOperations();
}

} // namespace Veltrin
