#pragma once

// The selected nodes of a graph editor, with their positions for drawing and
// the two callbacks through which other parts of the program follow the
// selection and its moves: the selection half of the node mover
// (Graph2DMoveNodesGUIManager), which adds the mouse handling and the move.
//
// Nodes are held by pointer in a set hashed by their creation number
// (Graph2D::ElementHash): the order of the positions, which follows the
// set, is the same on every run. The positions are rebuilt after every
// change of the selection; after nodes move, the owner calls
// rebuildPositions.
//
// The callbacks are never called while empty.

#include "geometry/graph2D/gui_manager/Graph2DOperationResultRoot.h"
#include "math/vec2.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::geometry
{

template <class G> class Graph2DNodeSelection
{
public:
    using node_t = typename G::node_t;
    using node_set_t = typename G::node_set_t;
    using vec2_t = ci::math::vec2<double>;
    // Called with the displacement at the start of every move of the selection.
    using shift_callback_t = boost::function<void(const vec2_t&)>;
    // Called after the selection was changed or emptied.
    using selection_callback_t = boost::function<void()>;

    void setCallbacks(const shift_callback_t& shift, const selection_callback_t& selection)
    {
        m_shiftCallback = shift;
        m_selectionCallback = selection;
    }
    // The installed callbacks, so that whoever installed them can tell
    // whether they are still its own before taking them off.
    const shift_callback_t& getShiftCallback() const { return m_shiftCallback; }
    const selection_callback_t& getSelectionCallback() const { return m_selectionCallback; }
    void notifyShift(const vec2_t& displacement) const
    {
        if (m_shiftCallback)
            m_shiftCallback(displacement);
    }
    void notifySelectionChanged() const
    {
        if (m_selectionCallback)
            m_selectionCallback();
    }

    const node_set_t& getSelectedNodes() const { return m_selectedNodes; }
    const std::vector<vec2_t>& getSelectedNodesPositions() const { return m_selectedNodesPositions; }
    bool empty() const { return m_selectedNodes.empty(); }
    bool contains(const node_t* node) const
    {
        // The set is keyed by non-const handles; the lookup changes nothing.
        return m_selectedNodes.count(const_cast<node_t*>(node)) != 0;
    }

    // The identifiers of the selected nodes, in the set's order.
    std::vector<int> getSelectedIDs() const
    {
        std::vector<int> ids;
        ids.reserve(m_selectedNodes.size());
        for (const node_t* node : m_selectedNodes)
            ids.push_back(node->getID());
        return ids;
    }

    // Combines the nodes with the selection by the host's selection mode:
    // replace (0), add (1) or remove (2). When that changed something (a
    // replace with nodes or of a selection that was not empty, an add or a
    // remove with nodes) the positions are rebuilt, the selection callback is
    // called and a selection record (kind 4) with the identifiers before and
    // after is returned for the caller to push or drop; otherwise null.
    //
    // E is the host editor: `operation_result_t`, `makeOperationResult(kind)`
    // and `getSelectionMode()`. The graph is the host's.
    template <class E, class It>
    boost::shared_ptr<typename E::operation_result_t>
    selectNodes(const boost::shared_ptr<E>& host, const boost::shared_ptr<G>& /*graph*/, It first, It last)
    {
        using Root = Graph2DOperationResultRoot;
        const boost::shared_ptr<typename E::operation_result_t> record =
            host->makeOperationResult(Root::OperationSelectionForward);
        record->m_oldSelection = getSelectedIDs();
        const bool given = first != last;
        bool changed = false;
        switch (host->getSelectionMode())
        {
        case E::SelectionReplace:
            changed = given || !m_selectedNodes.empty();
            m_selectedNodes.clear();
            m_selectedNodes.insert(first, last);
            break;
        case E::SelectionAdd:
            changed = given;
            m_selectedNodes.insert(first, last);
            break;
        case E::SelectionRemove:
            changed = given;
            for (It it = first; it != last; ++it)
                m_selectedNodes.erase(*it);
            break;
        default:
            break;
        }
        if (!changed)
            return boost::shared_ptr<typename E::operation_result_t>();
        record->m_newSelection = getSelectedIDs();
        rebuildPositions();
        notifySelectionChanged();
        return record;
    }

    // Empties the selection; with notify, the selection callback is called
    // (also when nothing was selected).
    void clear(bool notify)
    {
        m_selectedNodes.clear();
        m_selectedNodesPositions.clear();
        if (notify)
            notifySelectionChanged();
    }

    // Adds the nodes to the selection; no callback.
    template <class It> void insert(It first, It last)
    {
        m_selectedNodes.insert(first, last);
        rebuildPositions();
    }

    // Makes the nodes the selection; no callback.
    void assign(node_set_t nodes)
    {
        m_selectedNodes.swap(nodes);
        rebuildPositions();
    }

    void rebuildPositions()
    {
        m_selectedNodesPositions.resize(m_selectedNodes.size());
        auto position = m_selectedNodesPositions.begin();
        for (const node_t* node : m_selectedNodes)
            *position++ = node->position;
    }

private:
    node_set_t m_selectedNodes;
    std::vector<vec2_t> m_selectedNodesPositions;
    shift_callback_t m_shiftCallback;
    selection_callback_t m_selectionCallback;
};

} // namespace ci::geometry
