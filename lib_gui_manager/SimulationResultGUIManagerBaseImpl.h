/*
 * Reads the simulations and their descriptors out of the simulator validator and keeps track of
 * which simulation and step are shown. Simulations are indexed from 0 in the code but numbered
 * from 1 in the stored keys, so index 0 lives under simulation_1. Step -1 stands for the
 * simulation's own map, while steps from 0 up index its dynamic_steps list. setCurrentSimulation
 * bounds both numbers from above, and the methods for the current simulation start from what it
 * stored. clear drops the cached results; startOperation and stopOperations switch the sampling
 * mode.
 */
#pragma once

// Simulations, selection and operations of the results editor (SimulationResultGUIManagerBase.h).

#include "SimulationResultGUIManagerBase.h"

#include "Graph2DGUIManagerBaseInst.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"

#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include <cstdlib>

namespace ci::heat_conduction_2d
{

namespace result_editor_detail
{

inline constexpr char kSimulationPrefix[] = "simulation_";
// sizeof counts the closing null character, so 1 is taken off to leave the 11 characters that keys
// are compared over.
inline constexpr std::size_t kSimulationPrefixLength = sizeof(kSimulationPrefix) - 1;

// Also true for the bare prefix and for keys with letters after it, so callers check what follows.
// A key shorter than the prefix is compared over its own length and fails to match.
inline bool isSimulationKey(const std::string& key)
{
    return key.compare(0, kSimulationPrefixLength, kSimulationPrefix) == 0;
}

// The descriptors whose "bind" is `bind`, in order.
template <class F> void forEachDescriptorOf(const DescriptorList& descriptors, const std::string& bind, F f)
{
    for (const ParameterMap& descriptor : descriptors)
    {
        std::string b;
        if (ci::get_param("bind", descriptor, b) && b == bind)
            f(descriptor);
    }
}

} // namespace result_editor_detail

template <class T>
SimulationResultGUIManagerBase<T>::SimulationResultGUIManagerBase(
    const boost::shared_ptr<ci::UnitsManager>& unitsManager,
    const boost::shared_ptr<SimulatorValidator>& simulator,
    const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary)
    : base_t(unitsManager), simulatorValidator(simulator), dictionaryValidator(dictionary)
{
}

template <class T> const ParameterMap& SimulationResultGUIManagerBase<T>::simulatorParameters() const
{
    // With no simulator the empty map stands in, so loops over the parameters run zero times and
    // callers need no null check.
    if (!simulatorValidator)
        return emptyParameterMap;
    return static_cast<const SimulatorValidator&>(*simulatorValidator).getParameterMap();
}

template <class T> const DescriptorList& SimulationResultGUIManagerBase<T>::simulatorDescriptors() const
{
    // Static because a reference is returned, and it has to outlive the call.
    static const DescriptorList none;
    return simulatorValidator ? simulatorValidator->getDescriptors() : none;
}

// Counts the map-valued keys with one to three characters after the prefix: simulation_7 and
// simulation_120 can count, simulation_1000 and simulation_data cannot. Whether the characters are
// digits is not tested. Callers use the count as the upper bound of the index, which fits as long
// as the keys run from 1 without gaps.
template <class T> int SimulationResultGUIManagerBase<T>::getNumSimulations() const
{
    int count = 0;
    for (const auto& [key, value] : simulatorParameters())
        if (result_editor_detail::isSimulationKey(key) &&
            key.size() > result_editor_detail::kSimulationPrefixLength &&
            key.size() <= result_editor_detail::kSimulationPrefixLength + 3 &&
            boost::any_cast<ParameterMap>(&value) != nullptr)
            ++count;
    return count;
}

// The result points at the map held in the simulator's parameters, not at a copy, so it is good
// only while that entry stays in place. It is null if the simulation or the step does not exist.
template <class T>
const ParameterMap* SimulationResultGUIManagerBase<T>::getSimulationParams(int simulation, int step) const
{
    const ParameterMap* found = nullptr;
    for (const auto& [key, value] : simulatorParameters())
    {
        const auto* map = boost::any_cast<ParameterMap>(&value);
        if (map == nullptr || !result_editor_detail::isSimulationKey(key) ||
            key.size() == result_editor_detail::kSimulationPrefixLength)
            continue;
        // Numbers are compared by value: index 11 looks for 12 and finds it in simulation_12. The
        // first match in the map's order wins.
        if (std::atoi(key.c_str() + result_editor_detail::kSimulationPrefixLength) == simulation + 1)
        {
            found = map;
            break;
        }
    }
    // Step -1 asks for the simulation itself. A failed search leaves here too, as null, before
    // found is dereferenced below.
    if (found == nullptr || step == -1)
        return found;
    const std::vector<boost::any>* steps = nullptr;
    // The sign is tested before the cast, which would turn a negative step into a huge unsigned
    // number.
    if (!ci::get_param("dynamic_steps", *found, steps) || step < 0 ||
        static_cast<std::size_t>(step) >= steps->size())
        return nullptr;
    // Given a pointer, any_cast yields null instead of throwing when the entry holds something
    // other than a ParameterMap.
    return boost::any_cast<ParameterMap>(&(*steps)[static_cast<std::size_t>(step)]);
}

template <class T> const ParameterMap* SimulationResultGUIManagerBase<T>::getCurrentSimulationParams() const
{
    return getSimulationParams(currentSimulation, currentDynamicStep);
}

template <class T> int SimulationResultGUIManagerBase<T>::getNumDynamicSteps(int simulation) const
{
    const ParameterMap* map = getSimulationParams(simulation, -1);
    const std::vector<boost::any>* steps = nullptr;
    // A missing simulation and one without dynamic_steps both give 0, which setCurrentSimulation
    // turns into step -1.
    if (map == nullptr || !ci::get_param("dynamic_steps", *map, steps))
        return 0;
    return static_cast<int>(steps->size());
}

template <class T>
void SimulationResultGUIManagerBase<T>::getSimulationBind(int simulation, std::string& bind) const
{
    bind = result_editor_detail::kSimulationPrefix + std::to_string(simulation + 1);
}

template <class T>
void SimulationResultGUIManagerBase<T>::descriptorText(int simulation, const char* key,
                                                       std::wstring& text) const
{
    std::string bind;
    getSimulationBind(simulation, bind);
    for (const ParameterMap& descriptor : simulatorDescriptors())
    {
        std::string b;
        // The first descriptor with this bind ends the search, whether or not it has the key. If
        // none matches, text keeps what the caller put in it.
        if (ci::get_param("bind", descriptor, b) && b == bind)
        {
            ci::get_param(key, descriptor, text);
            return;
        }
    }
}

template <class T>
void SimulationResultGUIManagerBase<T>::getSimulationName(int simulation, std::wstring& name) const
{
    descriptorText(simulation, "name", name);
}

template <class T> void SimulationResultGUIManagerBase<T>::getCurrentSimulationName(std::wstring& name) const
{
    getSimulationName(currentSimulation, name);
}

template <class T>
void SimulationResultGUIManagerBase<T>::getSimulationTag(int simulation, std::wstring& tag) const
{
    descriptorText(simulation, "__tag__", tag);
}

template <class T> int SimulationResultGUIManagerBase<T>::getSimulationByTag(const std::wstring& tag) const
{
    const int count = getNumSimulations();
    for (int i = 0; i < count; ++i)
    {
        std::string bind;
        getSimulationBind(i, bind);
        bool match = false;
        result_editor_detail::forEachDescriptorOf(simulatorDescriptors(), bind,
                                                  [&](const ParameterMap& d)
                                                  {
                                                      std::wstring t;
                                                      // The helper visits every matching descriptor and
                                                      // cannot be stopped early, so the result is
                                                      // accumulated; once it is true, the short circuit
                                                      // skips further lookups.
                                                      match = match ||
                                                              (ci::get_param("__tag__", d, t) && t == tag);
                                                  });
        if (match)
            return i;
    }
    return -1;
}

template <class T> bool SimulationResultGUIManagerBase<T>::isSimulationCondensation(int simulation) const
{
    std::string bind;
    getSimulationBind(simulation, bind);
    // One descriptor with any of the four tags is enough, and later ones with the same bind cannot
    // reset the flag.
    bool condensation = false;
    result_editor_detail::forEachDescriptorOf(simulatorDescriptors(), bind,
                                              [&](const ParameterMap& d)
                                              {
                                                  std::string t;
                                                  if (ci::get_param("__tag__", d, t))
                                                      condensation = condensation || t == "cond_s" ||
                                                                     t == "d_cond_s" || t == "dew_s" ||
                                                                     t == "d_dew_s";
                                              });
    return condensation;
}

template <class T> bool SimulationResultGUIManagerBase<T>::isCurrentSimulationCondensation() const
{
    return isSimulationCondensation(currentSimulation);
}

// Places the shown step linearly between the start and end times. From 0 to 3600 with 4 steps,
// step 1 gives 900 and the last step, 3, gives 2700, so the end time itself is not reached.
// Missing data gives 0.0.
template <class T> double SimulationResultGUIManagerBase<T>::getCurrentSimulationTime() const
{
    const ParameterMap* map = getSimulationParams(currentSimulation, -1);
    if (map == nullptr)
        return 0.0;
    double t0 = 0.0;
    double t1 = 0.0;
    const std::vector<boost::any>* steps = nullptr;
    // An empty list is turned away here because its size is the divisor below.
    if (!ci::get_param("dynamic_start_time", *map, t0) || !ci::get_param("dynamic_end_time", *map, t1) ||
        !ci::get_param("dynamic_steps", *map, steps) || steps->empty())
        return 0.0;
    // Step -1 (the static result) reads as one step before the first dynamic one.
    return t0 + (static_cast<double>(currentDynamicStep) / static_cast<double>(steps->size())) * (t1 - t0);
}

// Searches the simulation's own map rather than the shown step's; element 0 is stored as
// elements_1. If any level is missing the empty map is returned, so callers always get a usable
// reference.
template <class T>
const ParameterMap& SimulationResultGUIManagerBase<T>::getCurrentElementsResults(int element) const
{
    const ParameterMap* map = getSimulationParams(currentSimulation, -1);
    const ParameterMap* advanced = map != nullptr ? ci::pparam("advanced_results", *map) : nullptr;
    const ParameterMap* results =
        advanced != nullptr ? ci::pparam(("elements_" + std::to_string(element + 1)).c_str(), *advanced)
                            : nullptr;
    return results != nullptr ? *results : emptyParameterMap;
}

// Only the upper ends are limited: with 4 steps, step 7 becomes 3, and negative values pass
// through. With no simulations, index 0 becomes -1.
template <class T> void SimulationResultGUIManagerBase<T>::setCurrentSimulation(int simulation, int step)
{
    const int count = getNumSimulations();
    currentSimulation = simulation >= count ? count - 1 : simulation;
    // Counted only after the simulation is settled, because the limit for the step belongs to the
    // simulation actually chosen.
    const int steps = getNumDynamicSteps(currentSimulation);
    currentDynamicStep = step > steps - 1 ? steps - 1 : step;
}

// Never returns null: a node that is not a ParameterMapAlgorithmValidator ends in
// boost::bad_weak_ptr. dictionaryValidator must be set before the call.
template <class T>
boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
SimulationResultGUIManagerBase<T>::getRenderingSettings(int /*simulation*/) const
{
    // Every simulation of the project shares its one node.
    const boost::shared_ptr<ci::AlgorithmValidator> node(
        dictionaryValidator->getValidator("settings", "rendering"));
    auto settings = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(node);
    // A node of another kind filed there is as good as none.
    if (!settings)
        throw boost::bad_weak_ptr();
    return settings;
}

template <class T>
boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
SimulationResultGUIManagerBase<T>::getCurrentRenderingSettings() const
{
    return getRenderingSettings(currentSimulation);
}

template <class T> void SimulationResultGUIManagerBase<T>::clear()
{
    base_t::clear();
    operationGUIPositions.clear();
    // clear needs somewhere to report to, but the sum is not used, since usedMemory is set
    // straight to 0 below.
    std::int64_t delta = 0;
    for (auto& row : cache)
        for (auto& item : row)
            if (item)
                item->clear(delta);
    cache.clear();
    usedMemory = 0;
    // The loaded marks go together with loadedResult, so that they do not name a result that is no
    // longer held.
    loadedSimulation = -1;
    loadedStep = -1;
    loadedResult.reset();
}

template <class T> void SimulationResultGUIManagerBase<T>::startOperation(OperationMode mode)
{
    base_t::startOperation();
    operationMode = mode;
    // Labels left by the previous mode would otherwise stay on show until the next accepted mouse
    // move.
    this->m_operationGUILabels.clear();
}

template <class T> void SimulationResultGUIManagerBase<T>::stopOperations()
{
    base_t::startOperation();
    // In this mode OnMouseMotion adds no label and the left button samples nothing.
    operationMode = NO_OPERATION;
    this->m_operationGUILabels.clear();
    operationGUIPositions.clear();
}

} // namespace ci::heat_conduction_2d
