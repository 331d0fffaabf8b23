#pragma once

// An edit record of one graph type: the graph it changes and a weak reference
// to the editor that made it. The undo stacks of the graph editors hold their
// records as shared pointers to this class.
//
// The editor is held weakly so that a record never keeps a destroyed
// editor's state alive; applying a record whose editor is gone raises
// boost::bad_weak_ptr before anything changes.

#include "geometry/graph2D/gui_manager/Graph2DGUIManagerBase.h"
#include "geometry/graph2D/gui_manager/Graph2DOperationResultRoot.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace ci::geometry
{

template <class G> class Graph2DOperationResultBase : public Graph2DOperationResultRoot
{
public:
    using graph_t = G;
    using editor_base_t = Graph2DGUIManagerBase<double>;

    Graph2DOperationResultBase(OperationType type, const boost::shared_ptr<G>& graph,
                               const boost::weak_ptr<editor_base_t>& editor)
        : Graph2DOperationResultRoot(type), m_graph(graph), m_editor(editor)
    {
    }

    const boost::shared_ptr<G>& getGraph() const { return m_graph; }
    const boost::weak_ptr<editor_base_t>& getEditor() const { return m_editor; }

protected:
    ~Graph2DOperationResultBase() = default;

    boost::shared_ptr<G> m_graph;
    boost::weak_ptr<editor_base_t> m_editor;
};

} // namespace ci::geometry
