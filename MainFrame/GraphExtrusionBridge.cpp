#include "GraphExtrusionBridge.h"

#include "NB3DPanel.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"

#include <boost/weak_ptr.hpp>

#include <cassert>
#include <utility>

namespace Veltrin
{

namespace
{

// A call of `member` on the bridge that does nothing once the bridge is gone.
boost::function<void()> weakCall(const boost::weak_ptr<GraphExtrusionBridge>& bridge,
                                 void (GraphExtrusionBridge::*member)())
{
    return [bridge, member]
    {
        if (const auto locked = bridge.lock())
            ((*locked).*member)();
    };
}

} // namespace

GraphExtrusionBridge::GraphExtrusionBridge(NB3DPanel* tab) : m_tab(tab) {}

GraphExtrusionBridge::~GraphExtrusionBridge() = default;

void GraphExtrusionBridge::setGraphManager(boost::shared_ptr<GraphManager> manager)
{
    TorviGraph2DBridge<double>::setGraphManager(std::move(manager));
    if (!m_graphManager)
        return;
    const auto editor = boost::dynamic_pointer_cast<ci::geometry::GraphExtrusionGUIManager>(m_graphManager);
    assert(editor && "the 3D structure tab drives an extrusion editor");
    if (!editor)
        return;
    const boost::weak_ptr<GraphExtrusionBridge> self = weak_from_this();
    editor->setOperationStartedCallback(weakCall(self, &GraphExtrusionBridge::operationStarted));
    editor->setOperationFinishedCallback(weakCall(self, &GraphExtrusionBridge::operationFinished));
}

void GraphExtrusionBridge::undo()
{
    if (!m_graphManager)
        return;
    m_graphManager->undo();
    m_tab->updateControls();
}

void GraphExtrusionBridge::redo()
{
    if (!m_graphManager)
        return;
    m_graphManager->redo();
    m_tab->updateControls();
}

bool GraphExtrusionBridge::canUndo() const
{
    return m_graphManager && m_graphManager->canUndo();
}

bool GraphExtrusionBridge::canRedo() const
{
    return m_graphManager && m_graphManager->canRedo();
}

void GraphExtrusionBridge::operationStarted()
{
    m_tab->Enable(false);
}

void GraphExtrusionBridge::operationFinished()
{
    m_tab->Enable(true);
    m_tab->updateControls();
}

} // namespace Veltrin
