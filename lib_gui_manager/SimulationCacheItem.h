#pragma once

// One entry of the results editor's cache: one simulation (or one dynamic step) with its mesh,
// result, analysis and rendering-data manager, and the memory each of them is counted with. The
// results editor binds an item for the step on display, inflates its result and analysis, adds the
// memory every rendering-data build reports, and reduces or clears older items when the total passes
// its limit. Memory changes are signed 64-bit byte counts; no count goes below 0.

#include "SimulationRenderingDataManagerBase.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace ci::heat_conduction_2d
{

template <class T> class SimulationDataBase;
template <class T> class SimulationResultBase;
template <class T> class SimulationAnalysisBase;

template <class T> class SimulationCacheItemBase
{
public:
    SimulationCacheItemBase() = default;
    SimulationCacheItemBase(const SimulationCacheItemBase&) = delete;
    SimulationCacheItemBase& operator=(const SimulationCacheItemBase&) = delete;
    virtual ~SimulationCacheItemBase() = default;

    // Reads the mesh from the simulation's map and the result and the analysis from the step's map;
    // true only when all three are set. What cannot be read is left as it was.
    virtual bool initSimulationPointers(const ParameterMap& stepParameters,
                                        const ParameterMap& simulationParameters) = 0;
    // Brings a result reduced to its minimal form back to full form.
    virtual void initResult() = 0;
    // Analyses the result again, after the analysis was reduced.
    virtual void initAnalysis() = 0;

    // initSimulationPointers; on success also stores the two indices.
    bool init(int simulation, int step, const ParameterMap& stepParameters,
              const ParameterMap& simulationParameters);

    // Inflates the result (analysis) and counts the change of its memory in `delta` and its count.
    void checkResult(std::int64_t& delta);
    void checkAnalysis(std::int64_t& delta);
    // Reduces the result (analysis) to its minimal form when it is counted; `delta` is the change (0
    // or negative).
    void clearResult(std::int64_t& delta);
    void clearAnalysis(std::int64_t& delta);
    // Reduces the result and the analysis, clears the rendering data when any is counted, and
    // releases the three pointers; `delta` is the whole change. The manager and the indices stay.
    void clear(std::int64_t& delta);

    std::int64_t usedMemory() const { return resultMemory + analysisMemory + renderingMemory; }
    bool validRenderingData() const { return static_cast<bool>(data); }

    int simulation = 0;
    // Dynamic step; -1 for the steady result.
    int step = -1;
    boost::shared_ptr<SimulationDataBase<T>> data;
    boost::shared_ptr<SimulationResultBase<T>> result;
    boost::shared_ptr<SimulationAnalysisBase<T>> analysis;
    boost::shared_ptr<SimulationRenderingDataManagerBase<T>> renderingDataManager;
    std::int64_t resultMemory = 0;
    std::int64_t analysisMemory = 0;
    // Kept by the results editor from the changes the manager reports.
    std::int64_t renderingMemory = 0;
};

// The 2D entry, with its own 2D rendering-data manager.
template <class G> class SimulationCacheItem : public SimulationCacheItemBase<double>
{
public:
    SimulationCacheItem();

    bool initSimulationPointers(const ParameterMap& stepParameters,
                                const ParameterMap& simulationParameters) override;
    void initResult() override;
    void initAnalysis() override;
};

extern template class SimulationCacheItemBase<double>;

} // namespace ci::heat_conduction_2d
