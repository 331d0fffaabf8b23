/*
 * Keeps eight records of drawable arrays and rebuilds one when it is requested while dirty,
 * leaving the filling to the virtual generators of a derived manager. init() clears the records
 * and then stores the settings, so what is requested next is built from the new ones. getData()
 * finds the record by type, decides whether to build, and reports the build as a signed change in
 * used bytes. Copying and assigning duplicate the records, so a copy does not write into its
 * source's arrays. The colour ramps and the range helper are static and use none of this state.
 */
#include "SimulationRenderingDataManagerBase.h"

#include <boost/make_shared.hpp>

#include <cfloat>

namespace ci::heat_conduction_2d
{

namespace
{

// Components are worked out in double precision and stored as float.
ci::math::vec4<float> colour(double r, double g, double b, double a)
{
    return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
}

} // namespace

template <class T>
void SimulationRenderingDataManagerBase<T>::getTemperatureGradientColor(double x,
                                                                        ci::math::vec4<float>& color)
{
    // Each of the four middle pieces moves one channel by half, so its divisor is twice its width:
    // 0.34 for 0.17, 0.16 for 0.08. At x = 0.42 the second piece would end at 1 - 0.17 / 0.34 =
    // 0.5, where the third starts. Moving a border without its divisor makes the ramp jump.
    if (x < 0.25)
        color = colour(0.0, 4.0 * x, 1.0, 1.0);
    else if (x < 0.42)
        color = colour(0.0, 1.0, 1.0 - (x - 0.25) / 0.34, 1.0);
    else if (x < 0.5)
        color = colour(0.0, 1.0, 1.0 - ((x - 0.42) / 0.16 + 0.5), 1.0);
    else if (x < 0.58)
        color = colour((x - 0.5) / 0.16, 1.0, 0.0, 1.0);
    else if (x < 0.75)
        color = colour((x - 0.58) / 0.34 + 0.5, 1.0, 0.0, 1.0);
    else
        color = colour(1.0, 1.0 - 4.0 * (x - 0.75), 0.0, 1.0);
}

template <class T>
void SimulationRenderingDataManagerBase<T>::getFlowGradientColor(double x, ci::math::vec4<float>& color)
{
    // Each piece is 0.2 wide and moves one channel over its full span: x = 0.5 gives red 0.5,
    // green 1, blue 0 and alpha 0.5.
    if (x < 0.2)
        color = colour(0.0, x / 0.2, 1.0, x);
    else if (x < 0.4)
        color = colour(0.0, 1.0, 1.0 - (x - 0.2) / 0.2, x);
    else if (x < 0.6)
        color = colour((x - 0.4) / 0.2, 1.0, 0.0, x);
    else if (x < 0.8)
        color = colour(1.0, 1.0 - (x - 0.6) / 0.2, 0.0, x);
    else
        color = colour(1.0, 0.0, (x - 0.8) / 0.2, x);
}

template <class T> T SimulationRenderingDataManagerBase<T>::inverseRange(T min, T max)
{
    const T range = max - min;
    // A flat or reversed range gives 0, so (v - min) times the result is 0 and nothing is divided
    // by zero. For -5 to 20 the factor is 0.04, and v = 10 lands at 0.6.
    return range > DBL_EPSILON ? T(1) / range : T(0);
}

// clear() and init() dereference the record pointers without a test, so all of them are allocated
// here.
template <class T>
SimulationRenderingDataManagerBase<T>::SimulationRenderingDataManagerBase()
    : triangulationData(boost::make_shared<SubRenderingData>()),
      temperatureData(boost::make_shared<SubRenderingData>()),
      isothermsData(boost::make_shared<IsothermsData>()), flowData(boost::make_shared<SubRenderingData>()),
      flowDirectionData(boost::make_shared<SubRenderingData>()),
      condensationData(boost::make_shared<CondensationData>()),
      condensationIsothermsData(boost::make_shared<IsothermsData>()),
      errorData(boost::make_shared<SubRenderingData>())
{
}

template <class T>
SimulationRenderingDataManagerBase<T>::SimulationRenderingDataManagerBase(
    const SimulationRenderingDataManagerBase& other)
    : temperatureSettings(other.temperatureSettings), flowSettings(other.flowSettings),
      isothermSettings(other.isothermSettings), condensationSettings(other.condensationSettings),
      condensationIsothermSettings(other.condensationIsothermSettings),
      temperatureSampler(other.temperatureSampler)
{
    copyRecords(other);
}

template <class T>
SimulationRenderingDataManagerBase<T>&
SimulationRenderingDataManagerBase<T>::operator=(const SimulationRenderingDataManagerBase& other)
{
    // Without this test a self-assignment would replace the records by copies, and a pointer
    // obtained earlier from getData() would no longer follow this manager.
    if (this == &other)
        return *this;
    temperatureSettings = other.temperatureSettings;
    flowSettings = other.flowSettings;
    isothermSettings = other.isothermSettings;
    condensationSettings = other.condensationSettings;
    condensationIsothermSettings = other.condensationIsothermSettings;
    temperatureSampler = other.temperatureSampler;
    copyRecords(other);
    return *this;
}

template <class T>
void SimulationRenderingDataManagerBase<T>::copyRecords(const SimulationRenderingDataManagerBase& other)
{
    triangulationData = boost::make_shared<SubRenderingData>(*other.triangulationData);
    temperatureData = boost::make_shared<SubRenderingData>(*other.temperatureData);
    isothermsData = boost::make_shared<IsothermsData>(*other.isothermsData);
    flowData = boost::make_shared<SubRenderingData>(*other.flowData);
    flowDirectionData = boost::make_shared<SubRenderingData>(*other.flowDirectionData);
    condensationData = boost::make_shared<CondensationData>(*other.condensationData);
    condensationIsothermsData = boost::make_shared<IsothermsData>(*other.condensationIsothermsData);
    errorData = boost::make_shared<SubRenderingData>(*other.errorData);
}

template <class T> void SimulationRenderingDataManagerBase<T>::clear()
{
    // Relies on the DataType values running without a gap from TRIANGULATION to ERROR, each with a
    // case in record(); a value without one would give a null pointer here.
    for (int type = TRIANGULATION; type <= ERROR; ++type)
        record(type)->clear();
    // Swapping with a temporary releases the storage, which clear() on the vector would keep as
    // capacity.
    std::vector<MinTemperaturePoint>().swap(minTemperaturePointList);
}

template <class T>
boost::shared_ptr<SimulationSubRenderingDataBase<T>>
SimulationRenderingDataManagerBase<T>::record(int type) const
{
    switch (type)
    {
    case TRIANGULATION:
        return triangulationData;
    case TEMPERATURE:
        return temperatureData;
    case ISOTHERMS:
        return isothermsData;
    case FLOW:
        return flowData;
    case FLOW_DIRECTION:
        return flowDirectionData;
    case CONDENSATION:
        return condensationData;
    case CONDENSATION_ISOTHERMS:
        return condensationIsothermsData;
    case ERROR:
        return errorData;
    default:
        return {};
    }
}

namespace
{

// The signed change of a record's used memory across a build.
template <class R, class Build> std::int64_t memoryChange(const R& record, Build build)
{
    // The sizes are made signed before subtracting because a rebuild can shrink the record: 1000
    // bytes down to 400 must give -600, not a wrapped unsigned value.
    const auto before = static_cast<std::int64_t>(record.getUsedMemory());
    build();
    return static_cast<std::int64_t>(record.getUsedMemory()) - before;
}

} // namespace

template <class T>
boost::shared_ptr<SimulationSubRenderingDataBase<T>>
SimulationRenderingDataManagerBase<T>::getData(DataType type, std::int64_t& usedMemory, bool generate,
                                               bool force)
{
    // Set before the first return, so the caller reads 0 when nothing is built.
    usedMemory = 0;
    boost::shared_ptr<SimulationSubRenderingDataBase<T>> data = record(type);
    if (!data)
        return data;
    // When the manager cannot generate, the record is still returned as it is, so a non-null
    // pointer does not mean that its arrays are filled.
    if (!generate || !(data->dirty || force) || !canGenerateData())
        return data;

    switch (type)
    {
    case TRIANGULATION:
        usedMemory += memoryChange(*data, [this] { generateTriangulationData(); });
        break;
    case TEMPERATURE:
        usedMemory += memoryChange(*data, [this] { generateTemperatureData(); });
        break;
    case FLOW:
        usedMemory += memoryChange(*data, [this] { generateFlowData(); });
        break;
    case FLOW_DIRECTION:
        usedMemory += memoryChange(*data, [this] { generateFlowDirectionData(); });
        break;
    case CONDENSATION:
        usedMemory += memoryChange(*data, [this] { generateCondensationData(); });
        break;
    case ERROR:
        usedMemory += memoryChange(*data, [this] { generateErrorData(); });
        break;
    case ISOTHERMS:
    case CONDENSATION_ISOTHERMS:
    {
        // The isotherms take their heights from the temperature record.
        if (temperatureData->dirty)
            usedMemory += memoryChange(*temperatureData, [this] { generateTemperatureData(); });
        // One build refreshes both isotherm records.
        const auto before = static_cast<std::int64_t>(isothermsData->getUsedMemory()) +
                            static_cast<std::int64_t>(condensationIsothermsData->getUsedMemory());
        // Both sizes are measured as one sum because either request refills both records: 300 and
        // 100 bytes becoming 500 and 50 report +150. The force flag acts only here; a clean
        // temperature record is not rebuilt for it.
        generateIsothermsData(force);
        usedMemory += static_cast<std::int64_t>(isothermsData->getUsedMemory()) +
                      static_cast<std::int64_t>(condensationIsothermsData->getUsedMemory()) - before;
        break;
    }
    }
    return data;
}

template <class T>
void SimulationRenderingDataManagerBase<T>::init(const ParameterMap& globalAnalysis,
                                                 const ParameterMap& rendering, const Settings& temperature,
                                                 const Settings& flow,
                                                 const std::vector<IsothermSettings>& isotherms,
                                                 const CondensationSettings& condensation,
                                                 const std::vector<IsothermSettings>& condensationIsotherms,
                                                 TemperatureSampler sampler)
{
    clear();
    // The caller may hand this manager's own maps back in; the address test avoids assigning a map
    // to itself.
    if (&globalAnalysis != &globalAnalysisParameters)
        globalAnalysisParameters = globalAnalysis;
    if (&rendering != &renderingParameters)
        renderingParameters = rendering;
    temperatureSettings = temperature;
    temperatureData->labels = temperatureSettings.labels;
    flowSettings = flow;
    isothermSettings = isotherms;
    // A record carries one set of labels, so the first isotherm's stand for the whole list.
    // front() on an empty vector is undefined, hence the test.
    if (!isothermSettings.empty())
        isothermsData->labels = isothermSettings.front().labels;
    condensationSettings = condensation;
    condensationData->labels = condensationSettings.labels;
    condensationIsothermSettings = condensationIsotherms;
    if (!condensationIsothermSettings.empty())
        condensationIsothermsData->labels = condensationIsothermSettings.front().labels;
    temperatureSampler = std::move(sampler);
}

template <class T>
const std::vector<typename SimulationRenderingDataManagerBase<T>::MinTemperaturePoint>&
SimulationRenderingDataManagerBase<T>::getMinTemperaturePoints() const
{
    // The generator runs on each access and decides itself whether work is left. The reference is
    // to the member list, so the next clear() or init() empties what the caller holds.
    generateMinTemperaturePoints();
    return minTemperaturePointList;
}

// The header declares this instantiation extern while the definitions live here, so another value
// type needs its own line.
template class SimulationRenderingDataManagerBase<double>;

} // namespace ci::heat_conduction_2d
