#pragma once

// The bridge of the 3D structure tab: the main window's Undo and Redo reach
// the extrusion editor through it, and it keeps the tab in step with the
// editor. While the editor drags a section the whole tab is disabled; when
// the drag ends, and after every undo or redo, the tab is enabled and
// refreshed.
//
// The tab owns the bridge through a shared pointer; the callbacks it installs
// on an editor hold it weakly and do nothing once it is gone, and an editor
// it no longer drives keeps them. GUI thread only.

#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DBridge.h"

#include <boost/enable_shared_from_this.hpp>

namespace Veltrin
{

class NB3DPanel;

class GraphExtrusionBridge : public TorviKastelworksWidgets::TorviGraph2DBridge<double>,
                             public boost::enable_shared_from_this<GraphExtrusionBridge>
{
public:
    // The tab, not owned, outlives the bridge.
    explicit GraphExtrusionBridge(NB3DPanel* tab);
    ~GraphExtrusionBridge() override;

    // Drives `manager`; an extrusion editor gets the bridge's operation
    // callbacks, an editor of another kind none.
    void setGraphManager(boost::shared_ptr<GraphManager> manager) override;
    void undo() override;
    void redo() override;
    bool canUndo() const override;
    bool canRedo() const override;

    // The editor's operation callbacks.
    void operationStarted();
    void operationFinished();

private:
    NB3DPanel* m_tab;
};

} // namespace Veltrin
