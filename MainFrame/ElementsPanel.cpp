#include "ElementsPanel.h"

#include "GLCanvas.h"
#include "MainFrameIds.h"

#include "Graph2DGUIManagerBaseInst.h"

namespace Veltrin
{

ElementsPanel::ElementsPanel(wxWindow* parent)
    : ElementsPanelBase(parent, ID_ELEMENTS_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      TabPanel(ID_ELEMENTS_PANEL)
{
}

EditorPtr ElementsPanel::getCurrentElementsGroupsManager() const
{
    return entryAt(m_elementsGroupsManagers, m_iCurrentConstructionLines, m_iCurrentElementsGroup);
}

void ElementsPanel::updateGUIManager()
{
    if (m_initStruct.glCanvas)
        m_initStruct.glCanvas->setElementsGroupsEditor(getCurrentElementsGroupsManager());
}

void ElementsPanel::stopOperations()
{
    if (const EditorPtr editor = getCurrentElementsGroupsManager())
        editor->stopOperations();
}

} // namespace Veltrin
