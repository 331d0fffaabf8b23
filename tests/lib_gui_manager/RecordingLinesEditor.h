#pragma once

// A minimal editor of a lines graph for the edit-record tests: the state the
// records restore (node selection with its stored positions, selection-
// cleared callback, sync validators, construction axes), an undo stack, and
// counters of what the records called. It has no tools; tests change the
// graph themselves and fill the records as an editor would.

#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "Graph2DOperationResultInst.h"
#include "NullEditor.h"
#include "geometry/ConstructionAxes.h"
#include "geometry/graph2D/gui_manager/Graph2DOperationResult.h"
#include "undo_stack/UndoStack.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace gui_manager_test
{

using Lines = ci::geometry::LinesGraph2D;
using Node = Lines::node_t;
using Arch = Lines::arch_t;
using Vec = Lines::vec2_t;
using Sync = ci::geometry::AreasGroupsCyclesSyncValidator;
using Axes = ci::geometry::ConstructionAxes<double>;

class RecordingLinesEditor : public NullEditor, public boost::enable_shared_from_this<RecordingLinesEditor>
{
public:
    using sync_validator_t = Sync;
    using Record = ci::geometry::Graph2DOperationResult<Lines, RecordingLinesEditor>;
    using Kind = Record::OperationType;

    RecordingLinesEditor(const boost::shared_ptr<Lines>& graph, int undoDepth,
                         std::vector<boost::shared_ptr<Sync>> validators = {},
                         boost::shared_ptr<Axes> axes = boost::shared_ptr<Axes>())
        : m_graph(graph), m_validators(std::move(validators)), m_axes(std::move(axes)), m_undoStack(undoDepth)
    {
        addGraphChangeNotifier([this] { ++m_graphChanges; });
    }

    boost::shared_ptr<Record> makeRecord(Kind kind)
    {
        return boost::make_shared<Record>(kind, m_graph,
                                          boost::weak_ptr<RecordingLinesEditor>(shared_from_this()));
    }
    void push(const boost::shared_ptr<Record>& record) { m_undoStack.push(record); }

    // The node selection, as the records see it.
    void clearNodeSelection(bool notify)
    {
        m_selected.clear();
        m_selectedPositions.clear();
        if (notify && m_selectionCleared)
            m_selectionCleared();
    }
    void addNodesToSelection(const std::vector<Node*>& nodes)
    {
        m_selected.insert(nodes.begin(), nodes.end());
        m_selectedPositions.clear();
        for (const Node* node : m_selected)
            m_selectedPositions.push_back(node->position);
    }
    const std::vector<boost::shared_ptr<Sync>>& getSyncValidators() const { return m_validators; }
    boost::shared_ptr<Axes> getConstructionAxes() const { return m_axes; }

    // Selected node ids (the selection as a user sees it).
    std::vector<int> selectedIDs() const
    {
        std::vector<int> ids;
        for (const Node* node : m_selected)
            ids.push_back(node->getID());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    void select(const std::vector<int>& ids)
    {
        clearNodeSelection(false);
        std::vector<Node*> nodes;
        for (int id : ids)
            nodes.push_back(m_graph->getNodes().at(static_cast<std::size_t>(id)));
        addNodesToSelection(nodes);
    }

    // Editor interface: the undo of an editor.
    void undo() override { m_undoStack.undo(false); }
    void redo() override { m_undoStack.redo(false); }
    bool canUndo() const override { return m_undoStack.canUndo(); }
    bool canRedo() const override { return m_undoStack.canRedo(); }

    boost::shared_ptr<Lines> m_graph;
    std::vector<boost::shared_ptr<Sync>> m_validators;
    boost::shared_ptr<Axes> m_axes;
    ci::UndoStack<ci::geometry::LinesOperationResultBase> m_undoStack;
    Lines::node_set_t m_selected;
    std::vector<Vec> m_selectedPositions;
    boost::function<void()> m_selectionCleared;
    int m_graphChanges = 0;
};

} // namespace gui_manager_test
