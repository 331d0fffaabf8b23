#include "NB3DPanel.h"

#include "GraphExtrusionBridge.h"

#include "Graph2DGUIManagerBaseInst.h"

#include <boost/make_shared.hpp>

namespace Veltrin
{

NB3DPanel::NB3DPanel(wxWindow* parent, int id) : NB3DPanelBase(parent, id) {}

NB3DPanel::~NB3DPanel() = default;

void NB3DPanel::init()
{
    m_bridge = boost::make_shared<GraphExtrusionBridge>(this);
}

void NB3DPanel::setGraphExtrusionManager(const boost::shared_ptr<GraphManager>& manager)
{
    m_graphExtrusionManager = manager;
    if (m_bridge)
        m_bridge->setGraphManager(manager);
}

void NB3DPanel::updateControls() {}

void NB3DPanel::stopOperations()
{
    Enable(true);
    if (m_graphExtrusionManager)
        m_graphExtrusionManager->stopOperations();
}

} // namespace Veltrin
