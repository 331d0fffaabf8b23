#pragma once

// The bridge between the drawing tool palette of the Elements tab and the
// elements-group editor of the current group: "Move lines and vertices",
// "Create closed path" and "Remove closed path" start the editor's
// closed-path operations, the palette's node tools follow whether the
// elements graph has nodes, and Undo and Redo go to the editor. Every click
// goes on to the tab, which sets the canvas cursor for it.
//
// G is the lines graph and GCyc the elements graph of the editor. Member
// definitions are in torvi_graph2D_closed_paths_bridge_def.h; the one
// instance lives in the application's GUIBridgesInst.cpp. The tab owns the
// bridge; the palette is a child of the tab and outlives it. GUI thread only.

#include "PaletteRules.h"
#include "TorviGraph2DBridge.h"

namespace ci::geometry
{
template <class G, class GCyc> class Graph2DElementsGUIManager;
}

namespace TorviKastelworksWidgets
{

class TorviGraph2DPrimitivesPanel;

// The elements-group editor mode a palette tool starts; -1 for none.
constexpr int closedPathsMode(palette::Tool tool)
{
    switch (tool)
    {
    case palette::Tool::moveLine:
        return 6;
    case palette::Tool::createClosedPath:
        return 8;
    case palette::Tool::removeClosedPath:
        return 9;
    default:
        return -1;
    }
}

template <class G, class GCyc> class TorviGraph2DClosedPathsBridge : public TorviGraph2DBridge<double>
{
public:
    using editor_t = ci::geometry::Graph2DElementsGUIManager<G, GCyc>;

    // Binds the clicks of the four bridged tools the palette has.
    explicit TorviGraph2DClosedPathsBridge(TorviGraph2DPrimitivesPanel* primitivesPanel);
    ~TorviGraph2DClosedPathsBridge() override;

    // Any editor or none; only an elements-group editor enables the
    // palette's node tools.
    void setGraphManager(boost::shared_ptr<GraphManager> manager) override;
    void undo() override;
    void redo() override;
    bool canUndo() const override;
    bool canRedo() const override;

    void OnButtonClicked(wxCommandEvent& event);

private:
    TorviGraph2DPrimitivesPanel* m_primitivesPanel; // not owned
};

} // namespace TorviKastelworksWidgets
