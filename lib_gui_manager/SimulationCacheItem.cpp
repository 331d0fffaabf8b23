#include "SimulationCacheItemInst.h"

#include "ProcessLog.h"
#include "SimulationAnalisysInst.h"
#include "SimulationDataInst.h"
#include "SimulationRenderingDataManagerInst.h"
#include "SimulationResultInst.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace ci::heat_conduction_2d
{

namespace
{

// Adds a change to a count that never goes below 0.
void addClamped(std::int64_t& count, std::int64_t delta)
{
    count = std::max<std::int64_t>(0, count + delta);
}

// The change of an object's used memory across an operation on it.
template <class O, class Operation> std::int64_t changeOf(const O& object, Operation operation)
{
    const auto before = static_cast<std::int64_t>(object.computeUsedMemory());
    operation();
    return static_cast<std::int64_t>(object.computeUsedMemory()) - before;
}

} // namespace

template <class T>
bool SimulationCacheItemBase<T>::init(int simulationIndex, int stepIndex, const ParameterMap& stepParameters,
                                      const ParameterMap& simulationParameters)
{
    if (!initSimulationPointers(stepParameters, simulationParameters))
        return false;
    simulation = simulationIndex;
    step = stepIndex;
    return true;
}

template <class T> void SimulationCacheItemBase<T>::checkResult(std::int64_t& delta)
{
    delta = 0;
    if (!result)
        return;
    delta = changeOf(*result, [this] { initResult(); });
    addClamped(resultMemory, delta);
}

template <class T> void SimulationCacheItemBase<T>::checkAnalysis(std::int64_t& delta)
{
    delta = 0;
    if (!analysis)
        return;
    delta = changeOf(*analysis, [this] { initAnalysis(); });
    addClamped(analysisMemory, delta);
}

template <class T> void SimulationCacheItemBase<T>::clearResult(std::int64_t& delta)
{
    delta = 0;
    if (resultMemory == 0 || !result)
        return;
    delta = changeOf(*result, [this] { result->makeMinimal(); });
    addClamped(resultMemory, delta);
}

template <class T> void SimulationCacheItemBase<T>::clearAnalysis(std::int64_t& delta)
{
    delta = 0;
    if (analysisMemory == 0 || !analysis)
        return;
    delta = changeOf(*analysis, [this] { analysis->makeMinimal(); });
    addClamped(analysisMemory, delta);
}

template <class T> void SimulationCacheItemBase<T>::clear(std::int64_t& delta)
{
    std::int64_t resultDelta = 0;
    std::int64_t analysisDelta = 0;
    clearResult(resultDelta);
    clearAnalysis(analysisDelta);
    delta = resultDelta + analysisDelta - renderingMemory;
    if (renderingMemory != 0)
    {
        if (renderingDataManager)
            renderingDataManager->clear();
        renderingMemory = 0;
    }
    data.reset();
    result.reset();
    analysis.reset();
}

template class SimulationCacheItemBase<double>;

template <class G> SimulationCacheItem<G>::SimulationCacheItem()
{
    renderingDataManager = boost::make_shared<SimulationRenderingDataManager<G>>();
}

template <class G>
bool SimulationCacheItem<G>::initSimulationPointers(const ParameterMap& stepParameters,
                                                    const ParameterMap& simulationParameters)
{
    ci::get_param<SimulationData<G>>("simulation_data", simulationParameters, data);
    ci::get_param<SimulationResult<double>>("simulation_result", stepParameters, result);
    ci::get_param<SimulationAnalysis<G>>("simulation_analysis", stepParameters, analysis);
    return data && result && analysis;
}

template <class G> void SimulationCacheItem<G>::initResult()
{
    auto* mesh = dynamic_cast<const SimulationData<G>*>(data.get());
    auto* full = dynamic_cast<SimulationResult<double>*>(result.get());
    if (mesh == nullptr || full == nullptr)
        return;
    // init recomputes the coefficients when they are missing (initCoefficients) and then rebuilds the
    // derivative coefficients and flows that the minimal form dropped; coefficients alone would leave
    // the result marked uninitialised, which the samplers refuse.
    // A kept step of a long series reads its temperatures back from the series' file here; a step
    // that cannot be read is drawn as missing rather than ending the program.
    try
    {
        full->init(mesh->getPositions(), mesh->getTriangles(), mesh->getCycles(), {});
    }
    catch (const std::exception& error)
    {
        errorLog() << error.what() << std::endl;
    }
}

template <class G> void SimulationCacheItem<G>::initAnalysis()
{
    if (analysis)
        analysis->init(data, result, analysis->getPrevAnalysis());
}

template class SimulationCacheItem<ci::geometry::BoundaryGraph2D>;

} // namespace ci::heat_conduction_2d
