/*
 * Turns clicks on four palette tools into operations of a closed-paths editor and forwards undo
 * and redo to the current graph manager. The constructor binds one handler to the ids of those
 * buttons that exist, and the destructor unbinds the same set. A click is mapped from window id to
 * tool, then to an editor mode, which is started. The manager is cast to the editor type at each
 * use, so a null or differently typed manager makes clicks do nothing.
 */
#pragma once

// Member definitions of TorviGraph2DClosedPathsBridge; included only by the
// instantiation unit.

#include "TorviGraph2DClosedPathsBridge.h"
#include "TorviGraph2DPrimitivesPanel.h"

#include "geometry/graph2D/gui_manager/Graph2DElementsGUIManager.h"

#include <boost/pointer_cast.hpp>

#include <wx/bmpbuttn.h>

#include <utility>

namespace TorviKastelworksWidgets
{

namespace closed_paths_bridge_detail
{
constexpr palette::Tool kBridgedTools[] = {palette::Tool::moveLine, palette::Tool::createClosedPath,
                                           palette::Tool::removeClosedPath, palette::Tool::keyboard};
} // namespace closed_paths_bridge_detail

template <class G, class GCyc>
TorviGraph2DClosedPathsBridge<G, GCyc>::TorviGraph2DClosedPathsBridge(
    TorviGraph2DPrimitivesPanel* primitivesPanel)
    : m_primitivesPanel(primitivesPanel)
{
    // OnButtonClicked casts these numbers straight to the editor's enum, so a renumbered enum must
    // stop the build. Removing a closed path is the editor's OperationEraseByArch.
    static_assert(closedPathsMode(palette::Tool::moveLine) == editor_t::OperationMoveNodes &&
                      closedPathsMode(palette::Tool::createClosedPath) == editor_t::OperationClosedPath &&
                      closedPathsMode(palette::Tool::removeClosedPath) == editor_t::OperationEraseByArch,
                  "the bridge's modes differ from the editor's");
    for (const palette::Tool tool : closed_paths_bridge_detail::kBridgedTools)
        if (wxBitmapButton* button = m_primitivesPanel->toolButton(tool))
            m_primitivesPanel->Bind(wxEVT_BUTTON, &TorviGraph2DClosedPathsBridge::OnButtonClicked, this,
                                    button->GetId());
}

template <class G, class GCyc> TorviGraph2DClosedPathsBridge<G, GCyc>::~TorviGraph2DClosedPathsBridge()
{
    // The palette's callbacks may hold the editor; the palette outlives the bridge.
    m_primitivesPanel->setCallbacks({}, {}, {}, {});
    // The handler is bound with a raw this, so each id bound in the constructor has to be unbound
    // while its button still exists.
    for (const palette::Tool tool : closed_paths_bridge_detail::kBridgedTools)
        if (wxBitmapButton* button = m_primitivesPanel->toolButton(tool))
            m_primitivesPanel->Unbind(wxEVT_BUTTON, &TorviGraph2DClosedPathsBridge::OnButtonClicked, this,
                                      button->GetId());
}

template <class G, class GCyc>
void TorviGraph2DClosedPathsBridge<G, GCyc>::setGraphManager(boost::shared_ptr<GraphManager> manager)
{
    TorviGraph2DBridge<double>::setGraphManager(std::move(manager));
    const boost::shared_ptr<editor_t> editor = boost::dynamic_pointer_cast<editor_t>(m_graphManager);
    if (!editor)
    {
        m_primitivesPanel->setCallbacks({}, {}, {}, {});
        return;
    }
    // The lambda shares ownership of the editor, which lives at least until the callbacks are
    // replaced. The three empty callbacks keep the group, ungroup and axes tools disabled.
    m_primitivesPanel->setCallbacks([editor] { return editor->canModifyNodes(); }, {}, {}, {});
}

template <class G, class GCyc> void TorviGraph2DClosedPathsBridge<G, GCyc>::undo()
{
    if (m_graphManager)
        m_graphManager->undo();
}

template <class G, class GCyc> void TorviGraph2DClosedPathsBridge<G, GCyc>::redo()
{
    if (m_graphManager)
        m_graphManager->redo();
}

template <class G, class GCyc> bool TorviGraph2DClosedPathsBridge<G, GCyc>::canUndo() const
{
    return m_graphManager && m_graphManager->canUndo();
}

template <class G, class GCyc> bool TorviGraph2DClosedPathsBridge<G, GCyc>::canRedo() const
{
    return m_graphManager && m_graphManager->canRedo();
}

template <class G, class GCyc>
void TorviGraph2DClosedPathsBridge<G, GCyc>::OnButtonClicked(wxCommandEvent& event)
{
    event.Skip();
    const boost::shared_ptr<editor_t> editor = boost::dynamic_pointer_cast<editor_t>(m_graphManager);
    if (!editor)
        return;
    palette::Tool tool = palette::Tool::keyboard;
    if (!m_primitivesPanel->toolOfId(event.GetId(), tool))
        return;
    const int mode = closedPathsMode(tool);
    // A negative mode means that the tool has no operation to start here.
    if (mode >= 0)
        editor->startOperation(static_cast<typename editor_t::OperationMode>(mode));
}

} // namespace TorviKastelworksWidgets
