/*
 * Replays an edit record on the graph and brings the editor's rendering data, modifying cycle and
 * validators in line with it. The record type picks the branch in apply(); both update directions
 * share update(), which differs only in the set of saved states it reads. The editor is held
 * weakly by the record and locked for the length of a replay.
 */
#pragma once

// Member definitions of ci::geometry::Graph2DCyclicOperationResult. Included
// by the instantiation unit of each cyclic editor.

#include "geometry/graph2D/algorithm_validator/Graph2DGroupsCyclesSyncValidator.h"
#include "geometry/graph2D/gui_manager/Graph2DCyclicOperationResult.h"

#include <boost/pointer_cast.hpp>

#include <cstddef>

namespace ci::geometry
{

template <class G, class M>
Graph2DCyclicOperationResult<G, M>::Graph2DCyclicOperationResult(OperationType type,
                                                                 const boost::shared_ptr<G>& graph,
                                                                 const boost::weak_ptr<M>& editor)
    : base_t(type, graph, editor)
{
}

template <class G, class M> boost::shared_ptr<M> Graph2DCyclicOperationResult<G, M>::lockEditor() const
{
    // The constructor took the editor as an M, so the downcast is exact.
    return boost::static_pointer_cast<M>(boost::shared_ptr<typename base_t::editor_base_t>(this->m_editor));
}

template <class G, class M> void Graph2DCyclicOperationResult<G, M>::apply()
{
    // This shared pointer keeps the editor alive until apply() returns, even if a notifier called
    // on the way releases the last other owner.
    const boost::shared_ptr<M> editor = lockEditor();
    editor->invalidateGraph();
    G& graph = *this->m_graph;
    auto& renderingData = editor->getRenderingDataManager();
    switch (this->getOperationType())
    {
    case base_t::OperationAdd:
        // List order matters: an area has to come before its holes. Each cycle is in the graph
        // before its rendering data is generated.
        for (cycle_t* cycle : m_cycles)
        {
            graph.addCycle(cycle);
            renderingData.generateCycleData(cycle);
        }
        editor->setModifyingCycle(nullptr);
        break;
    case base_t::OperationErase:
        // The reverse order of adding: rendering data goes while the cycles are still in the
        // graph.
        for (cycle_t* cycle : m_cycles)
            renderingData.eraseData(cycle);
        graph.eraseCycles(m_cycles);
        editor->setModifyingCycle(nullptr);
        break;
    case base_t::OperationUpdateForward:
    case base_t::OperationUpdateBackward:
        update(*editor, this->getOperationType() == base_t::OperationUpdateForward);
        break;
    case base_t::OperationBatch:
        this->applyChildren();
        break;
    default:
        break;
    }
}

template <class G, class M> void Graph2DCyclicOperationResult<G, M>::update(M& editor, bool forward)
{
    G& graph = *this->m_graph;
    auto& renderingData = editor.getRenderingDataManager();
    // Listed arches take precedence, and cycle data in the same record is then not read.
    if (!m_arches.empty())
    {
        const std::vector<segment_t>& segments = forward ? m_newArchesData : m_oldArchesData;
        for (std::size_t i = 0; i < m_arches.size() && i < segments.size(); ++i)
        {
            *m_arches[i] = segments[i];
            // Without data of its own the edge's entry goes (or a twin takes it over).
            renderingData.generateArchData(m_arches[i]);
        }
    }
    else
    {
        const std::vector<cycle_data_t>& data = forward ? m_newCyclesData : m_oldCyclesData;
        // Stops at the shorter list, so a cycle without a saved state stays as it is.
        for (std::size_t i = 0; i < m_cycles.size() && i < data.size(); ++i)
        {
            cycle_t* cycle = m_cycles[i];
            graph.updateCycle(cycle, data[i]);
            renderingData.generateCycleData(cycle);
            if (cycle == editor.getModifyingCycle() &&
                editor.getEffectiveOperationMode() == M::OperationModify)
            {
                // The editor's properties are refreshed before the notifier runs, so a callback
                // reading them sees the restored material.
                editor.refreshCurrentCycleProperties(data[i]);
                const auto notifier = editor.getEyedropperNotifier();
                if (notifier)
                    notifier(static_cast<const cycle_data_t&>(*cycle));
            }
        }
    }
    restoreValidators(editor, forward ? m_newSyncValidators : m_oldSyncValidators);
}

template <class G, class M>
void Graph2DCyclicOperationResult<G, M>::restoreValidators(
    const M& editor, const std::vector<boost::shared_ptr<sync_validator_t>>& copies) const
{
    const auto& validators = editor.getSyncValidators();
    // Copies are matched by position, so differing counts restore nothing: two validators and no
    // copies leave both untouched.
    if (validators.empty() || validators.size() != copies.size())
        return;
    for (std::size_t i = 0; i < validators.size(); ++i)
    {
        const boost::shared_ptr<sync_validator_t> validator = validators[i].lock();
        // Assigns into the existing validator, so other holders of that object see the restored
        // state. An expired one is skipped without shifting the rest.
        if (validator && copies[i])
            *validator = *copies[i];
    }
}

} // namespace ci::geometry
