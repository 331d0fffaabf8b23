/*
 * Serves drawable records from a cache with one row per simulation, where item 0 is the static
 * result and item k is dynamic step k - 1. A request checks the indices, loads the step's result
 * if needed, lets the item's manager build, and books the change in bytes on the item and on the
 * total. Before another step's result is loaded, the one loaded last is reduced to its minimal
 * form. When a build leaves the total above a limit, items of dynamic steps are cleared, those of
 * other simulations first. These methods are const, yet they change the cache and its counters.
 */
#pragma once

// The cache of the results editor and its data requests (SimulationResultGUIManagerBase.h).

#include "SimulationResultGUIManagerBase.h"
#include "SimulationResultSettingsRules.h"

#include "heat_conduction_2d/primitive_analysis_base_def/PrimitiveAnalysisBase.h"
#include "heat_conduction_2d/simulation_analysis_base_def/SimulationAnalysisBase.h"
#include "heat_conduction_2d/simulation_result/SimulationResultBase.h"
#include "parameter/Parameters.h"

#include <algorithm>

namespace ci::heat_conduction_2d
{

template <class T> void SimulationResultGUIManagerBase<T>::addUsedMemory(std::int64_t delta) const
{
    // The total is unsigned, so a decrease larger than the total is cut to 0 and does not wrap:
    // 100 bytes and a delta of -150 leave 0.
    if (delta < 0 && static_cast<std::uint64_t>(-delta) > usedMemory)
        usedMemory = 0;
    else
        usedMemory = static_cast<std::uint64_t>(static_cast<std::int64_t>(usedMemory) + delta);
}

template <class T> void SimulationResultGUIManagerBase<T>::invalidateRenderingData() const
{
    std::int64_t delta = 0;
    for (auto& row : cache)
        for (auto& item : row)
            if (item)
                item->clear(delta);
    // The deltas of the cleared items are not booked, because every item is replaced below and the
    // count restarts from zero.
    usedMemory = 0;
    const int simulations = getNumSimulations();
    cache.resize(static_cast<std::size_t>(simulations));
    for (int i = 0; i < simulations; ++i)
    {
        auto& row = cache[static_cast<std::size_t>(i)];
        // The extra item is the static result: a simulation with 24 steps gets 25 items, and step
        // s sits at index s + 1.
        row.resize(static_cast<std::size_t>(getNumDynamicSteps(i)) + 1);
        for (auto& item : row)
            item = createCacheItem();
    }
}

template <class T>
bool SimulationResultGUIManagerBase<T>::generateRenderingData(int simulation, int step) const
{
    // An index past the end, as on the first request to an empty cache, lays out the whole cache
    // anew and drops what was built. Row lengths date from the last such rebuild, so added steps
    // are accepted only after invalidateRenderingData().
    if (simulation >= static_cast<int>(cache.size()))
        invalidateRenderingData();
    if (simulation < 0 || step < -1 || simulation >= static_cast<int>(cache.size()))
        return false;
    return step + 1 < static_cast<int>(cache[static_cast<std::size_t>(simulation)].size());
}

template <class T>
bool SimulationResultGUIManagerBase<T>::generateRenderingDataInitCacheItem(int simulation, int step,
                                                                           const CacheItemPtr& item,
                                                                           ParameterMap& globalAnalysis,
                                                                           std::string& boundaryVariant) const
{
    const ParameterMap* stepMap = getSimulationParams(simulation, step);
    if (stepMap == nullptr)
        return false;
    // The global analysis and the boundary variant are read from the simulation's own map, reached
    // as step -1; for the static result both pointers are the same map.
    const ParameterMap* simulationMap = step == -1 ? stepMap : getSimulationParams(simulation, -1);
    if (simulationMap == nullptr)
        return false;
    item->init(simulation, step, *stepMap, *simulationMap);
    if (!item->result)
        return false;
    // Either level may be absent; globalAnalysis then keeps what the caller put in it, until a
    // step's own range is applied below.
    if (const ParameterMap* advanced = ci::pparam("advanced_results", *simulationMap))
        if (const ParameterMap* global = ci::pparam("static_and_dynamic_global_analysis", *advanced))
            globalAnalysis = *global;
    // The simulation's map holds the analysis of a series' static start; a step is drawn over its own
    // range, so that a field colder or warmer than that start is not cut to the ends of the scale.
    if (step >= 0 && item->analysis)
    {
        const auto& own = item->analysis->getGlobalAnalysisBase();
        result_settings::takeStepExtremes({static_cast<double>(own.min_t), static_cast<double>(own.max_t),
                                           static_cast<double>(own.min_flow),
                                           static_cast<double>(own.max_flow)},
                                          globalAnalysis);
    }
    ci::get_param("boundary_variant", *simulationMap, boundaryVariant);
    if (item->renderingDataManager)
        item->renderingDataManager->clear();
    return true;
}

template <class T> void SimulationResultGUIManagerBase<T>::unloadOtherResult(int simulation, int step) const
{
    if (simulation == loadedSimulation && step == loadedStep)
        return;
    if (loadedResult)
    {
        // The change is negative when the result shrinks: going from 8 MB to 1 MB books -7 MB on
        // the total and on the item, which leaves 1 MB to take off at its release.
        const auto before = static_cast<std::int64_t>(loadedResult->computeUsedMemory());
        loadedResult->makeMinimal();
        const std::int64_t change = static_cast<std::int64_t>(loadedResult->computeUsedMemory()) - before;
        addUsedMemory(change);
        // The item that counts the result counts the change as well, so that releasing it later does
        // not take the same bytes off twice.
        if (loadedSimulation >= 0 && loadedSimulation < static_cast<int>(cache.size()))
        {
            const auto& row = cache[static_cast<std::size_t>(loadedSimulation)];
            const auto index = static_cast<std::size_t>(loadedStep + 1);
            // The item may have been recreated or given another result since the load, so its
            // count is corrected only while it still holds this very object.
            if (index < row.size() && row[index] && row[index]->result == loadedResult)
                row[index]->resultMemory = std::max<std::int64_t>(0, row[index]->resultMemory + change);
        }
    }
    // Set before the new result is loaded; the caller must store loadedResult once checkResult()
    // has run.
    loadedSimulation = simulation;
    loadedStep = step;
}

template <class T>
template <class R>
const R& SimulationResultGUIManagerBase<T>::getData(DataType type, const R& emptyRecord, int simulation,
                                                    int step, bool loadResult, bool force) const
{
    if (!generateRenderingData(simulation, step))
        return emptyRecord;
    const CacheItemPtr& item =
        cache[static_cast<std::size_t>(simulation)][static_cast<std::size_t>(step + 1)];
    if (!item || !item->renderingDataManager)
        return emptyRecord;
    ManagerBase& manager = *item->renderingDataManager;
    std::int64_t delta = 0;
    // Generation is off here: the call only fetches the record to see whether it is dirty, so that
    // the result can be loaded before the build that reads it.
    const auto existing = manager.getData(type, delta, false, false);
    if (!existing)
        return emptyRecord;

    // A clean record over a minimal result (the step was shown before, then another one) still needs
    // the result: the samplers and the isotherms read it.
    const bool resultMinimal = loadResult && item->result && !item->result->initialized;
    if (existing->dirty || resultMinimal)
    {
        if (loadResult)
        {
            // The earlier result is reduced before this one is loaded, which avoids holding two
            // full results at once. loadedResult is taken last, so it is the object the item ends
            // up with.
            unloadOtherResult(simulation, step);
            item->checkResult(delta);
            addUsedMemory(delta);
            loadedResult = item->result;
        }
        if (type == ManagerBase::ISOTHERMS || type == ManagerBase::CONDENSATION_ISOTHERMS)
            startQuickSampling(T(0), simulation, step);
    }

    delta = 0;
    const auto record = manager.getData(type, delta, true, force);
    if (delta != 0)
    {
        item->renderingMemory = std::max<std::int64_t>(0, item->renderingMemory + delta);
        addUsedMemory(delta);
        // The item just built is named so that it is spared, because the reference returned below
        // points into it.
        checkCache(simulation, step);
    }
    // Asking for a type with the wrong record class yields the empty record, since the pointer
    // cast gives null.
    const R* typed = dynamic_cast<const R*>(record.get());
    return typed != nullptr ? *typed : emptyRecord;
}

template <class T> bool SimulationResultGUIManagerBase<T>::checkCache(int simulation, int step) const
{
    if (usedMemory <= kReleaseAboveBytes)
        return true;
    std::vector<int> rows;
    for (int i = 0; i < static_cast<int>(cache.size()); ++i)
        if (i != simulation)
            rows.push_back(i);
    // The requested simulation goes last, so other simulations lose their steps first: with three
    // simulations and 1 requested the order is 0, 2, 1.
    if (simulation >= 0 && simulation < static_cast<int>(cache.size()))
        rows.push_back(simulation);
    for (const int i : rows)
    {
        const auto& row = cache[static_cast<std::size_t>(i)];
        // Item 0, the static result, stays.
        for (std::size_t k = 1; k < row.size(); ++k)
        {
            // Items are offset by one from steps, so step 4 spares item 5.
            if (i == simulation && static_cast<int>(k) == step + 1)
                continue;
            if (!row[k])
                continue;
            std::int64_t delta = 0;
            row[k]->clear(delta);
            addUsedMemory(delta);
            if (usedMemory < kReleaseBelowBytes)
                break;
        }
    }
    return true;
}

template <class T>
const typename SimulationResultGUIManagerBase<T>::SubRenderingData&
SimulationResultGUIManagerBase<T>::getCurrentTriangulationData() const
{
    // The triangulation comes from the static item whichever step is shown, and no result is
    // loaded for it, so a step's full result stays in place.
    return getData(ManagerBase::TRIANGULATION, emptySubRenderingData, currentSimulation, -1, false, false);
}

template <class T>
const typename SimulationResultGUIManagerBase<T>::SubRenderingData&
SimulationResultGUIManagerBase<T>::getTemperatureData(int simulation) const
{
    // The current step is applied to whichever simulation is asked for; one with fewer steps fails
    // the index check and gives the empty record.
    return getData(ManagerBase::TEMPERATURE, emptySubRenderingData, simulation, currentDynamicStep, true,
                   false);
}

template <class T>
const typename SimulationResultGUIManagerBase<T>::SubRenderingData&
SimulationResultGUIManagerBase<T>::getCurrentTemperatureData() const
{
    return getTemperatureData(currentSimulation);
}

template <class T>
const typename SimulationResultGUIManagerBase<T>::IsothermsData&
SimulationResultGUIManagerBase<T>::getCurrentIsothermsData(bool force) const
{
    return getData(ManagerBase::ISOTHERMS, emptyIsothermsData, currentSimulation, currentDynamicStep, true,
                   force);
}

template <class T>
const typename SimulationResultGUIManagerBase<T>::SubRenderingData&
SimulationResultGUIManagerBase<T>::getFlowData(int simulation) const
{
    return getData(ManagerBase::FLOW, emptySubRenderingData, simulation, currentDynamicStep, true, false);
}

template <class T>
const typename SimulationResultGUIManagerBase<T>::SubRenderingData&
SimulationResultGUIManagerBase<T>::getCurrentFlowData() const
{
    return getFlowData(currentSimulation);
}

template <class T>
const typename SimulationResultGUIManagerBase<T>::SubRenderingData&
SimulationResultGUIManagerBase<T>::getFlowDirectionData(int simulation) const
{
    return getData(ManagerBase::FLOW_DIRECTION, emptySubRenderingData, simulation, currentDynamicStep, true,
                   false);
}

template <class T>
const typename SimulationResultGUIManagerBase<T>::SubRenderingData&
SimulationResultGUIManagerBase<T>::getCurrentFlowDirectionData() const
{
    return getFlowDirectionData(currentSimulation);
}

template <class T>
const typename SimulationResultGUIManagerBase<T>::CondensationData&
SimulationResultGUIManagerBase<T>::getCurrentCondensationData() const
{
    return getData(ManagerBase::CONDENSATION, emptyCondensationData, currentSimulation, currentDynamicStep,
                   true, false);
}

template <class T>
const typename SimulationResultGUIManagerBase<T>::IsothermsData&
SimulationResultGUIManagerBase<T>::getCurrentCondensationIsothermsData(bool force) const
{
    // One build refreshes this record and that of getCurrentIsothermsData(), so after a full build
    // of either the other need not be built again.
    return getData(ManagerBase::CONDENSATION_ISOTHERMS, emptyIsothermsData, currentSimulation,
                   currentDynamicStep, true, force);
}

template <class T>
const typename SimulationResultGUIManagerBase<T>::SubRenderingData&
SimulationResultGUIManagerBase<T>::getCurrentErrorData() const
{
    // This also reads the static item, but with its result loaded, so a dynamic step's full result
    // may be reduced to make room.
    return getData(ManagerBase::ERROR, emptySubRenderingData, currentSimulation, -1, true, false);
}

template <class T>
const std::vector<typename SimulationResultGUIManagerBase<T>::MinTemperaturePoint>&
SimulationResultGUIManagerBase<T>::getCurrentMinTemperaturePoints() const
{
    const auto manager = getRenderingDataManager(currentSimulation, currentDynamicStep);
    // The points bypass getData() and are not counted in usedMemory. The reference outlives the
    // local pointer because the cache item holds the manager as well.
    return manager ? manager->getMinTemperaturePoints() : emptyMinTemperaturePoints;
}

template <class T>
boost::shared_ptr<typename SimulationResultGUIManagerBase<T>::ManagerBase>
SimulationResultGUIManagerBase<T>::getRenderingDataManager(int simulation, int step) const
{
    // No record is built here; at most the cache is laid out anew. Callers must expect a null
    // pointer for indices outside it.
    if (!generateRenderingData(simulation, step))
        return {};
    const CacheItemPtr& item =
        cache[static_cast<std::size_t>(simulation)][static_cast<std::size_t>(step + 1)];
    return item ? item->renderingDataManager : boost::shared_ptr<ManagerBase>();
}

} // namespace ci::heat_conduction_2d
