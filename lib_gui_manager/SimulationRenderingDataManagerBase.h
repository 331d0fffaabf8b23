#pragma once

// The rendering-data manager of a simulation result: it turns one solved simulation (or one step of
// a dynamic one) into the arrays the canvas draws, one record per DataType, each built lazily on its
// first request, and reports by how much each build changed the memory the records use, so that the
// results editor can keep many steps within a memory limit. It keeps the display settings that shape
// the arrays. This base holds the settings, the records, the lazy access and the two colour ramps
// (which the canvas's gradient textures and legends sample as well); the 2D and 3D managers derive
// from it and implement the generators. No GL here: the managers only fill arrays.

#include "SimulationIsothermsSubRenderingData.h"
#include "SimulationRenderingDataSettings.h"
#include "SimulationSubRenderingData.h"
#include "math/vec3.h"
#include "math/vec4.h"
#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

template <class T> class SimulationRenderingDataManagerBase
{
public:
    enum DataType : int
    {
        TRIANGULATION = 0,
        TEMPERATURE = 1,
        ISOTHERMS = 2,
        FLOW = 3,
        FLOW_DIRECTION = 4,
        CONDENSATION = 5,
        CONDENSATION_ISOTHERMS = 6,
        ERROR = 7,
    };

    using LabelsSettings = SimulationRenderingDataLabelsSettings<T>;
    using Settings = SimulationRenderingDataSettings<T>;
    using IsothermSettings = SimulationRenderingDataIsothermSettings<T>;
    using CondensationSettings = SimulationRenderingDataCondensationSettings<T>;
    using SubRenderingData = SimulationSubRenderingData<T>;
    using CondensationData = SimulationCondensationSubRenderingData<T>;
    using IsothermsData = SimulationIsothermsSubRenderingData<T>;
    // Temperature at a point; the int is the caller's index (one per isotherm worker).
    using TemperatureSampler = boost::function<T(const ci::math::vec3<T>&, int)>;
    using MinTemperaturePoint = std::pair<ci::math::vec3<T>, T>;

    // Default settings and eight new, dirty records.
    SimulationRenderingDataManagerBase();
    // Settings, isotherm lists and sampler copied; each record a fresh copy of the source's. The two
    // parameter maps and the minimum-temperature points are not copied.
    SimulationRenderingDataManagerBase(const SimulationRenderingDataManagerBase& other);
    // As the copy, into fresh records; the parameter maps and points stay this manager's own.
    SimulationRenderingDataManagerBase& operator=(const SimulationRenderingDataManagerBase& other);
    virtual ~SimulationRenderingDataManagerBase() = default;

    // Clears the eight records (dirty and empty) and the minimum-temperature points. Settings and
    // simulation pointers stay.
    virtual void clear();

    // The record of `type` (cast to its DataType's record type), rebuilt when `generate` holds, the
    // manager can generate, and the record is dirty or `force` is set. `usedMemory` receives the signed
    // change in the used memory of every record rebuilt: an isotherm request also builds a dirty
    // temperature record first and refreshes both isotherm records. A type outside 0 to 7 gives null.
    boost::shared_ptr<SimulationSubRenderingDataBase<T>> getData(DataType type, std::int64_t& usedMemory,
                                                                 bool generate, bool force);

    virtual bool canGenerateData() const { return false; }
    virtual void generateTriangulationData() const {}
    virtual void generateTemperatureData() const {}
    // Refreshes both isotherm records; `force` asks for a quick preview on the coarse grid that leaves
    // them dirty.
    virtual void generateIsothermsData(bool /*force*/) const {}
    virtual void generateFlowData() const {}
    virtual void generateFlowDirectionData() const {}
    virtual void generateCondensationData() const {}
    virtual void generateErrorData() const {}
    // Fills the minimum-temperature points once between two clear() calls.
    virtual void generateMinTemperaturePoints() const {}

    // clear(), then takes the settings (the temperature, isotherm and condensation labels go into
    // their records) and the sampler.
    void init(const ParameterMap& globalAnalysisParameters, const ParameterMap& renderingParameters,
              const Settings& temperatureSettings, const Settings& flowSettings,
              const std::vector<IsothermSettings>& isothermSettings,
              const CondensationSettings& condensationSettings,
              const std::vector<IsothermSettings>& condensationIsothermSettings,
              TemperatureSampler temperatureSampler);

    // Points of minimum surface temperature with their temperatures, generated on the first call.
    const std::vector<MinTemperaturePoint>& getMinTemperaturePoints() const;

    // The temperature ramp: blue at 0, cyan at 0.25, (0, 1, 0.5) at 0.42,
    // green at 0.5, (0.5, 1, 0) at 0.58, yellow at 0.75, red at 1; alpha 1.
    // Not clamped: below 0 the first piece and from 0.75 up (NaN included)
    // the last piece extend.
    static void getTemperatureGradientColor(double x, ci::math::vec4<float>& color);
    // The flow ramp: blue at 0, cyan at 0.2, green at 0.4, yellow at 0.6, red
    // at 0.8, magenta at 1; alpha x, so the value doubles as an alpha-test
    // key. Not clamped, like the temperature ramp.
    static void getFlowGradientColor(double x, ci::math::vec4<float>& color);
    // 1 / (max - min) when the range exceeds the double machine epsilon, else 0.
    static T inverseRange(T min, T max);

    // "min_t", "max_t", "min_flux", "max_flux" of the simulation's global analysis.
    ParameterMap globalAnalysisParameters;
    // The simulation's rendering-settings map.
    ParameterMap renderingParameters;
    Settings temperatureSettings;
    Settings flowSettings;
    std::vector<IsothermSettings> isothermSettings;
    CondensationSettings condensationSettings;
    std::vector<IsothermSettings> condensationIsothermSettings;
    TemperatureSampler temperatureSampler;

    // Never null; only their contents change. Not shared between managers.
    boost::shared_ptr<SubRenderingData> triangulationData;
    boost::shared_ptr<SubRenderingData> temperatureData;
    boost::shared_ptr<IsothermsData> isothermsData;
    boost::shared_ptr<SubRenderingData> flowData;
    boost::shared_ptr<SubRenderingData> flowDirectionData;
    boost::shared_ptr<CondensationData> condensationData;
    boost::shared_ptr<IsothermsData> condensationIsothermsData;
    boost::shared_ptr<SubRenderingData> errorData;

    // Written by the const generator.
    mutable std::vector<MinTemperaturePoint> minTemperaturePointList;

protected:
    // The record of a type; null outside 0 to 7.
    boost::shared_ptr<SimulationSubRenderingDataBase<T>> record(int type) const;
    // Replaces each record by a copy of the source's.
    void copyRecords(const SimulationRenderingDataManagerBase& other);
};

extern template class SimulationRenderingDataManagerBase<double>;

} // namespace ci::heat_conduction_2d
