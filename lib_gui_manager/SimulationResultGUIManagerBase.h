#pragma once

// The results editor: what the canvas talks to while the Simulation tab is shown. It lists the
// simulations of the section's simulator node (their names, report tags and parameter maps), keeps
// the shown simulation and dynamic step, turns the project's rendering settings into the display
// records, hands out the rendering data of the shown step from a cache that prepares steps on demand
// and releases other steps when the memory passes a limit, and samples values at the cursor.
//
// This base is shared by the 2D editor (SimulationResultGUIManager.h) and the 3D one; they supply
// the cache items, the samplers and the preparation of a step.
//
// Definitions: SimulationResultGUIManagerBaseImpl.h (simulations, selection, operations),
// SimulationResultCacheImpl.h (the cache and the data requests), SimulationResultSettingsImpl.h (the
// settings records), SimulationResultSampleTextImpl.h (sample texts, fRsi, cursor sampling);
// instantiated for double in SimulationResultGUIManagerBaseInst.cpp.

#include "SimulationCacheItem.h"
#include "SimulationRenderingDataManagerBase.h"
#include "geometry/graph2D/gui_manager/Graph2DGUIManagerBase.h"
#include "parameter/ParameterMap.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ci
{
class DictionaryAlgorithmValidator;
class ParameterMapAlgorithmValidator;
} // namespace ci

namespace ci::heat_conduction_2d
{

class BoundarySolver;
class Material;
class SimulatorValidator;

template <class T> class SimulationResultGUIManagerBase : public ci::geometry::Graph2DGUIManagerBase<T>
{
public:
    using base_t = ci::geometry::Graph2DGUIManagerBase<T>;
    using vec2_t = typename base_t::vec2_t;
    using vec3_t = typename base_t::vec3_t;
    using ManagerBase = SimulationRenderingDataManagerBase<T>;
    using DataType = typename ManagerBase::DataType;
    using LabelsSettings = typename ManagerBase::LabelsSettings;
    using Settings = typename ManagerBase::Settings;
    using IsothermSettings = typename ManagerBase::IsothermSettings;
    using CondensationSettings = typename ManagerBase::CondensationSettings;
    using SubRenderingData = typename ManagerBase::SubRenderingData;
    using IsothermsData = typename ManagerBase::IsothermsData;
    using CondensationData = typename ManagerBase::CondensationData;
    using MinTemperaturePoint = typename ManagerBase::MinTemperaturePoint;
    using CacheItem = SimulationCacheItemBase<T>;
    using CacheItemPtr = boost::shared_ptr<CacheItem>;
    using Cache = std::vector<std::vector<CacheItemPtr>>;

    enum OperationMode : int
    {
        NO_OPERATION = 0,
        SAMPLE_TEMPERATURE = 1,
        SAMPLE_FLOW = 2,
        SAMPLE_SURFACE_RESISTANCE = 3,
        SAMPLE_MATERIAL = 4,
    };

    // Step items are released once the cache holds more than this many bytes, row by row, until it
    // holds less than the lower figure.
    static constexpr std::uint64_t kReleaseAboveBytes = 150000000;
    static constexpr std::uint64_t kReleaseBelowBytes = 75000000;
    // Least time between two handled cursor motions.
    static constexpr int kMotionIntervalMs = 30;

    SimulationResultGUIManagerBase(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                   const boost::shared_ptr<SimulatorValidator>& simulator,
                                   const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary);

    // --- simulations of the simulator node ---
    int getNumSimulations() const;
    // The simulation's map (step -1) or the map of its dynamic step; null when missing.
    const ParameterMap* getSimulationParams(int simulation, int step) const;
    const ParameterMap* getCurrentSimulationParams() const;
    int getNumDynamicSteps(int simulation) const;
    void getSimulationBind(int simulation, std::string& bind) const;
    // Name and tag from the simulation's descriptor; unchanged when it has none.
    void getSimulationName(int simulation, std::wstring& name) const;
    void getCurrentSimulationName(std::wstring& name) const;
    void getSimulationTag(int simulation, std::wstring& tag) const;
    // The first simulation whose descriptor carries the tag; -1 when none does.
    int getSimulationByTag(const std::wstring& tag) const;
    // Its descriptor tags it as a condensation or dew-point simulation.
    bool isSimulationCondensation(int simulation) const;
    bool isCurrentSimulationCondensation() const;
    // Seconds; 0 for a steady simulation.
    double getCurrentSimulationTime() const;
    // The results of section element `element` of the shown simulation; an empty map when missing.
    const ParameterMap& getCurrentElementsResults(int element) const;
    const boost::shared_ptr<SimulatorValidator>& getSimulatorValidator() const { return simulatorValidator; }
    const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& getDictionary() const
    {
        return dictionaryValidator;
    }

    // --- what is shown ---
    // Clamped to the last simulation and its last step; a steady simulation shows step -1.
    void setCurrentSimulation(int simulation, int step);
    int getCurrentSimulation() const { return currentSimulation; }
    int getCurrentDynamicStep() const { return currentDynamicStep; }

    // --- rendering settings ---
    // The project's one rendering-settings node, whatever the simulation; boost::bad_weak_ptr when
    // the dictionary no longer holds it.
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> getRenderingSettings(int simulation) const;
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> getCurrentRenderingSettings() const;
    static void initLabelsSettings(const ParameterMap& map, LabelsSettings& labels);
    // Fills the records for the item's result; the caller passes them at their defaults.
    void generateRenderingDataInitSettings(const CacheItemPtr& item, const std::string& boundaryVariant,
                                           Settings& temperature, Settings& flow,
                                           std::vector<IsothermSettings>& isotherms,
                                           double& isothermResolution, int& isothermQualitySize,
                                           CondensationSettings& condensation,
                                           std::vector<IsothermSettings>& condensationIsotherms) const;

    // --- editor interface ---
    void clear() override;
    void stopOperations() override;
    void startOperation(OperationMode mode);
    OperationMode getCurrentOperationMode() const { return operationMode; }
    const void* getSelection() const override { return nullptr; }
    const std::vector<vec2_t>& getOperationGUIPositions() const override { return operationGUIPositions; }
    // Drops every cached item and puts fresh ones for the present simulations.
    void invalidateRenderingData() const override;
    bool OnMouseMotion(const vec3_t& position, bool leftDown, bool rightDown, T tolerance) override;

    // The editor shows the results of a 3D model (its samplers take 3D points on its surface).
    virtual bool isResults3D() const { return false; }

    // --- samplers (the 2D and 3D editors) ---
    virtual T sampleTemperature(const vec3_t& point, T tolerance) const = 0;
    virtual T sampleTemperature(const vec3_t& point, T tolerance, int decimals, std::wstring& text) const = 0;
    virtual T sampleFlow(const vec3_t& point, T tolerance) const = 0;
    virtual T sampleFlow(const vec3_t& point, T tolerance, int decimals, std::wstring& text) const = 0;
    virtual bool sampleMaterial(const vec3_t& point, T tolerance, Material& material) = 0;
    virtual T sampleSurfaceRes(const vec3_t& point, T tolerance) const = 0;
    virtual T sampleFRsi(const vec3_t& point, T tolerance, int decimals, std::wstring& text) const = 0;
    virtual void startQuickSampling(T tolerance, int simulation, int step) const = 0;
    // True when the item of (simulation, step) exists; the editors prepare it as well.
    virtual bool generateRenderingData(int simulation, int step) const;
    virtual CacheItemPtr createCacheItem() const = 0;

    T sampleSurfaceRes(const vec3_t& point, T tolerance, int decimals, std::wstring& text) const;
    // The value in the current unit set with `decimals` decimals (0 to 17), a blank and the unit.
    void formatSample(T value, int decimals, const std::wstring& unit, std::wstring& text) const;
    // The temperature factor of the surface of `boundary` at the point against its external partner;
    // 0 (text untouched) without partner or when the two air temperatures are equal.
    T computeFrsi(const vec3_t& point, T tolerance, int boundary, int decimals,
                  const boost::shared_ptr<BoundarySolver>& solver, std::wstring& text) const;
    // Loads the shown step's result and points at its simulation and step maps (for step -1 both
    // the simulation's map); false when either is missing.
    bool getSamplingInfoSimulationParams(const ParameterMap*& simulation, const ParameterMap*& step) const;
    const boost::shared_ptr<Material>& lastSampledMaterial() const { return lastMaterial; }

    // --- rendering data of the shown step (never null: empty records when nothing is found) ---
    const SubRenderingData& getCurrentTriangulationData() const;
    const SubRenderingData& getTemperatureData(int simulation) const;
    const SubRenderingData& getCurrentTemperatureData() const;
    const IsothermsData& getCurrentIsothermsData(bool force) const;
    const SubRenderingData& getFlowData(int simulation) const;
    const SubRenderingData& getCurrentFlowData() const;
    const SubRenderingData& getFlowDirectionData(int simulation) const;
    const SubRenderingData& getCurrentFlowDirectionData() const;
    const CondensationData& getCurrentCondensationData() const;
    const IsothermsData& getCurrentCondensationIsothermsData(bool force) const;
    const SubRenderingData& getCurrentErrorData() const;
    const std::vector<MinTemperaturePoint>& getCurrentMinTemperaturePoints() const;
    boost::shared_ptr<ManagerBase> getRenderingDataManager(int simulation, int step) const;

    // --- the cache ---
    // Binds the item to its maps and reads the global analysis and the boundary variant. The global
    // analysis is the simulation's; a dynamic step's own temperature and heat-flux ranges replace
    // its ranges (result_settings::takeStepExtremes). Without the simulation's map it keeps what the
    // caller put there.
    bool generateRenderingDataInitCacheItem(int simulation, int step, const CacheItemPtr& item,
                                            ParameterMap& globalAnalysis, std::string& boundaryVariant) const;
    // Releases step items of other rows first, then of the requesting one, once the memory passes
    // the limit; never a static item nor the item of (simulation, step). Always true.
    bool checkCache(int simulation, int step) const;
    std::uint64_t getUsedMemory() const { return usedMemory; }
    const Cache& getCache() const { return cache; }
    int getLoadedSimulation() const { return loadedSimulation; }
    int getLoadedStep() const { return loadedStep; }

protected:
    ~SimulationResultGUIManagerBase() = default;

    // Adds a signed change to the used memory, never below 0.
    void addUsedMemory(std::int64_t delta) const;

    // The cache behind the const getters: filled on demand, released by checkCache.
    mutable Cache cache;
    mutable boost::shared_ptr<SimulationResultBase<T>> loadedResult;
    mutable int loadedSimulation = -1;
    mutable int loadedStep = -1;
    mutable std::uint64_t usedMemory = 0;

    SubRenderingData emptySubRenderingData;
    IsothermsData emptyIsothermsData;
    CondensationData emptyCondensationData;
    std::vector<MinTemperaturePoint> emptyMinTemperaturePoints;
    boost::shared_ptr<SimulatorValidator> simulatorValidator;
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionaryValidator;
    int currentSimulation = 0;
    int currentDynamicStep = -1;
    OperationMode operationMode = NO_OPERATION;
    std::vector<vec2_t> operationGUIPositions;
    ParameterMap emptyParameterMap;
    boost::shared_ptr<Material> lastMaterial;
    boost::optional<ci::geometry::EditorClock::time_point> lastMotionTime;

private:
    // A data request: prepares the item, loads its result when the record needs it, generates the
    // record and accounts the memory it took.
    template <class R>
    const R& getData(DataType type, const R& emptyRecord, int simulation, int step, bool loadResult,
                     bool force) const;
    // Makes the result loaded last minimal, when another (simulation, step) is asked for.
    void unloadOtherResult(int simulation, int step) const;
    const ParameterMap& simulatorParameters() const;
    // The text under `key` of the simulation's first descriptor; unchanged when it has none.
    void descriptorText(int simulation, const char* key, std::wstring& text) const;
    const DescriptorList& simulatorDescriptors() const;
};

extern template class SimulationResultGUIManagerBase<double>;

} // namespace ci::heat_conduction_2d
