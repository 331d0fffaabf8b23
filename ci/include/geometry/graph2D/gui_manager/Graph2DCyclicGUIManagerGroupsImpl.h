#pragma once

// Erasing areas and hiding and showing the areas of a node group, of
// ci::geometry::Graph2DCyclicGUIManager. Included by the editor's
// instantiation unit only.
//
// Hiding parks, in the groups-cycles validator's binds, a point inside each
// area of the group (the centroid of one of its top triangles), its material
// and copies of its arches, and takes the areas out of the graph; showing
// fills the regions again from those points. An area without any such point
// (its outline cannot be triangulated) is left in the graph and its bind
// stays visible, so nothing is parked that could not be shown again.

#include "geometry/graph2D/algorithm/AreaFloodFill.h"
#include "geometry/graph2D/algorithm_validator/Graph2DGroupsCyclesSyncValidator.h"
#include "geometry/graph2D/gui_manager/Graph2DCyclicGUIManager.h"

#include <boost/function.hpp>
#include <boost/make_shared.hpp>

#include <list>
#include <map>
#include <vector>

namespace ci::geometry
{

template <class G2D, class GCyc>
boost::shared_ptr<typename Graph2DCyclicGUIManager<G2D, GCyc>::cyclic_result_t>
Graph2DCyclicGUIManager<G2D, GCyc>::eraseCycleUtil(cycle_t* cycle)
{
    m_graphCyclic->eraseCycle(cycle);
    m_renderingData.eraseData(cycle);
    for (const cycle_t* hole : cycle->getSubcycles())
        m_renderingData.eraseData(hole);
    if (m_modifyingCycle == cycle)
        m_modifyingCycle = nullptr;
    this->invalidateGraph();
    const auto record = makeCyclicResult(cyclic_result_t::OperationErase);
    record->m_cycles.push_back(cycle);
    const auto& holes = cycle->getSubcycles();
    record->m_cycles.insert(record->m_cycles.end(), holes.begin(), holes.end());
    return record;
}

template <class G2D, class GCyc> void Graph2DCyclicGUIManager<G2D, GCyc>::eraseCycle(cycle_t* cycle)
{
    const auto batch = makeCyclicResult(cyclic_result_t::OperationBatch);
    if (const boost::shared_ptr<sync_validator_t> validator = getSyncValidator())
    {
        const auto validatorRecord = makeCyclicResult(cyclic_result_t::OperationUpdateForward);
        validatorRecord->m_oldSyncValidators.push_back(boost::make_shared<sync_validator_t>(*validator));
        validator->eraseCycle(cycle->getID(), cycle->getUniqueID(), true);
        validator->invalidate();
        validatorRecord->m_newSyncValidators.push_back(boost::make_shared<sync_validator_t>(*validator));
        batch->addChild(validatorRecord);
    }
    batch->addChild(eraseCycleUtil(cycle));
    m_undoStack.push(batch);
}

template <class G2D, class GCyc> void Graph2DCyclicGUIManager<G2D, GCyc>::eraseAllCycles()
{
    m_graphCyclic->eraseAllCycles();
    m_undoStack.clear();
    // Both would name areas and edges that are no longer in the graph.
    m_modifyingCycle = nullptr;
    m_modifyingArch = nullptr;
    m_constructionRenderingData.clear();
    m_constructionRenderingData.invalidate();
    m_renderingData.clear();
    this->invalidateGraph();
}

template <class G2D, class GCyc> bool Graph2DCyclicGUIManager<G2D, GCyc>::isGroupVisible(int group) const
{
    const boost::shared_ptr<sync_validator_t> validator = getSyncValidator();
    return validator && validator->isGroupVisible(group);
}

template <class G2D, class GCyc> void Graph2DCyclicGUIManager<G2D, GCyc>::hideGroup(int group)
{
    const boost::shared_ptr<sync_validator_t> validator = getSyncValidator();
    if (!validator)
        return;
    std::list<int> bound;
    validator->getBindedCycles(group, bound);
    const auto batch = makeCyclicResult(cyclic_result_t::OperationBatch);
    const auto validatorRecord = makeCyclicResult(cyclic_result_t::OperationUpdateForward);
    validatorRecord->m_oldSyncValidators.push_back(boost::make_shared<sync_validator_t>(*validator));

    // The parked points are the centroids of the areas' top triangles: after
    // an undo or an outside change they may be stale until the drawing data
    // is rebuilt.
    m_renderingData.generate();

    std::map<int, std::list<vec2_t>> points;
    std::map<int, cycle_data_t> properties;
    std::map<int, std::vector<segment_t>> arches;
    for (const int uniqueId : bound)
    {
        cycle_t* cycle = nullptr;
        for (cycle_t* candidate : m_graphCyclic->getCycles())
        {
            if (candidate != nullptr && candidate->getUniqueID() == uniqueId)
            {
                cycle = candidate;
                break;
            }
        }
        // Without a point inside, the area could never be shown again: it stays.
        if (cycle == nullptr || cycle->getContainedPoints().empty())
            continue;
        points[uniqueId] = cycle->getContainedPoints();
        properties[uniqueId] = static_cast<const cycle_data_t&>(*cycle);
        std::vector<segment_t>& copies = arches[uniqueId];
        copies.reserve(cycle->getArches().size());
        for (const arch_t* arch : cycle->getArches())
            copies.emplace_back(static_cast<const segment_t&>(*arch));
        batch->addChild(eraseCycleUtil(cycle));
    }
    validator->hideGroup(group, points, properties, arches);
    this->invalidateGraph();
    validator->invalidate();
    validatorRecord->m_newSyncValidators.push_back(boost::make_shared<sync_validator_t>(*validator));
    batch->addChild(validatorRecord);
    m_undoStack.push(batch);
}

template <class G2D, class GCyc> void Graph2DCyclicGUIManager<G2D, GCyc>::unhideGroup(int group)
{
    const boost::shared_ptr<sync_validator_t> validator = getSyncValidator();
    if (!validator)
        return;
    const auto batch = makeCyclicResult(cyclic_result_t::OperationBatch);
    const auto validatorRecord = makeCyclicResult(cyclic_result_t::OperationUpdateForward);
    validatorRecord->m_oldSyncValidators.push_back(boost::make_shared<sync_validator_t>(*validator));
    std::list<int> bound;
    validator->getBindedCycles(group, bound);
    for (const int uniqueId : bound)
    {
        typename sync_validator_t::bind_t bind;
        validator->getBindByCycle(uniqueId, bind);
        if (!bind.isHidden())
            continue;
        validator->eraseCycle(-1, uniqueId, true);

        std::vector<segment_t> saved;
        const boost::function1<void, cycle_set_t&> erased = [this, &batch, &saved](cycle_set_t& cycles)
        { fillAreasErasedCyclesCallback(cycles, batch, saved); };
        cycle_t* created = ci::geometry::floodFill(*m_graph, *m_graphCyclic, bind.hidden_contained_points.front(),
                                                   bind.cycle_properties, erased);
        // A region that no longer closes cannot be shown; its bind is gone,
        // and undo brings it back hidden.
        if (created == nullptr)
            continue;
        validator->newCycle(created->getID(), created->getUniqueID(), -1, true);
        boost::shared_ptr<cyclic_result_t> refill;
        refillArches(bind.arches, created, refill);
        m_renderingData.generateCycleData(created);
        const auto added = makeCyclicResult(cyclic_result_t::OperationAdd);
        added->m_cycles.push_back(created);
        const auto& holes = created->getSubcycles();
        added->m_cycles.insert(added->m_cycles.end(), holes.begin(), holes.end());
        batch->addChild(added);
        if (refill)
            batch->addChild(refill);
    }
    this->invalidateGraph();
    validator->invalidate();
    validatorRecord->m_newSyncValidators.push_back(boost::make_shared<sync_validator_t>(*validator));
    batch->addChild(validatorRecord);
    m_undoStack.push(batch);
}

} // namespace ci::geometry
