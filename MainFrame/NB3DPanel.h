#pragma once

// The 3D structure tab, as far as its extrusion bridge needs it yet: it owns
// the bridge, hands it the extrusion editor and is enabled, disabled and
// refreshed by it. GUI thread only.

#include "NB3DPanelBase.h"

#include <boost/shared_ptr.hpp>

namespace ci::geometry
{
template <class T> class Graph2DGUIManagerBase;
}

namespace Veltrin
{

class GraphExtrusionBridge;

class NB3DPanel : public NB3DPanelBase
{
public:
    using GraphManager = ci::geometry::Graph2DGUIManagerBase<double>;

    explicit NB3DPanel(wxWindow* parent, int id = wxID_ANY);
    ~NB3DPanel() override;

    // Creates the tab's extrusion bridge.
    void init();
    // Keeps the extrusion editor and passes it to the bridge.
    void setGraphExtrusionManager(const boost::shared_ptr<GraphManager>& manager);
    const boost::shared_ptr<GraphManager>& getGraphExtrusionManager() const
    {
        return m_graphExtrusionManager;
    }
    const boost::shared_ptr<GraphExtrusionBridge>& getGraphExtrusionBridge() const { return m_bridge; }

    // Refreshes the tab's controls from the project and the editor.
    virtual void updateControls();
    // Enables the tab and ends the editor's running operation.
    virtual void stopOperations();

private:
    boost::shared_ptr<GraphManager> m_graphExtrusionManager;
    boost::shared_ptr<GraphExtrusionBridge> m_bridge;
};

} // namespace Veltrin
