/*
 * Samples values at the cursor and turns them into label text. OnMouseMotion picks the sampler for
 * the current operation mode, the sampler fills the text through formatSample, and the text
 * replaces the labels on show. computeFrsi derives the temperature factor from a sampled
 * temperature and two boundary temperatures, and getSamplingInfoSimulationParams makes sure the
 * shown step is loaded before its maps are handed out.
 */
#pragma once

// Sample texts, the temperature factor and the sampling at the cursor of the results editor
// (SimulationResultGUIManagerBase.h).

#include "SimulationResultGUIManagerBase.h"

#include "Translation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "units_manager/UnitsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace ci::heat_conduction_2d
{

template <class T>
void SimulationResultGUIManagerBase<T>::formatSample(T value, int decimals, const std::wstring& unit,
                                                     std::wstring& text) const
{
    std::wstring shownUnit = unit;
    double shown = static_cast<double>(value);
    // Without a units manager the number and unit are shown as given. Only the local copy is
    // converted, so callers go on returning the unconverted value.
    if (const auto& units = this->getUnitsManager())
    {
        shownUnit = units->getCurrentUnit(unit);
        shown = units->get(shown, unit);
    }
    // The count comes from sample labels stored in projects; a double carries 17 significant digits.
    std::wostringstream out;
    // The classic locale keeps a point as the decimal mark and adds no digit grouping, whatever
    // the global locale is.
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(std::clamp(decimals, 0, 17));
    out << shown;
    text = out.str() + L" " +
           (shownUnit.empty() ? shownUnit : ci::Translation::getTranslation(shownUnit.c_str()));
}

template <class T>
T SimulationResultGUIManagerBase<T>::sampleSurfaceRes(const vec3_t& point, T tolerance, int decimals,
                                                      std::wstring& text) const
{
    const T r = sampleSurfaceRes(point, tolerance);
    formatSample(r, decimals, L"m²K/W", text);
    return r;
}

template <class T>
T SimulationResultGUIManagerBase<T>::computeFrsi(const vec3_t& point, T tolerance, int boundary, int decimals,
                                                 const boost::shared_ptr<BoundarySolver>& solver,
                                                 std::wstring& text) const
{
    // Each early return gives 0 and leaves text alone: no boundary, no solver, no partner, or two
    // equal temperatures.
    if (boundary == -1 || !solver)
        return T(0);
    const int partner = solver->getExternalPartner(boundary, BoundarySolver::Temperature);
    if (partner == -1)
        return T(0);
    const T surface = sampleTemperature(point, tolerance);
    const BoundarySolver::Point3 at(static_cast<double>(point.x), static_cast<double>(point.y),
                                    static_cast<double>(point.z));
    const T inside = static_cast<T>(solver->getProperty(boundary, BoundarySolver::Temperature, at));
    const T outside = static_cast<T>(solver->getProperty(partner, BoundarySolver::Temperature, at));
    // The difference is the divisor below, so boundaries at practically the same temperature have
    // no factor.
    if (std::abs(inside - outside) < std::numeric_limits<double>::epsilon())
        return T(0);
    // The surface's position between the two temperatures: 15 on the surface with 20 inside and -5
    // outside gives 20 / 25 = 0.8. It is 1 at the inside temperature and 0 at the outside one.
    const T f = (surface - outside) / (inside - outside);
    formatSample(f, decimals, std::wstring(), text);
    return f;
}

template <class T>
bool SimulationResultGUIManagerBase<T>::getSamplingInfoSimulationParams(const ParameterMap*& simulation,
                                                                        const ParameterMap*& step) const
{
    // Loads the shown step's result.
    getCurrentTemperatureData();
    simulation = getSimulationParams(currentSimulation, -1);
    // Looked up after the load, so that the step's map is read in its loaded state.
    step = getCurrentSimulationParams();
    return simulation != nullptr && step != nullptr;
}

template <class T>
bool SimulationResultGUIManagerBase<T>::OnMouseMotion(const vec3_t& position, bool /*leftDown*/,
                                                      bool /*rightDown*/, T tolerance)
{
    const auto now = this->getClock().now();
    // Moves that follow too soon are dropped and the present label stays. The time is stored only
    // for accepted moves, so a steady stream of events still gets through once per interval.
    if (lastMotionTime && now - *lastMotionTime < std::chrono::milliseconds(kMotionIntervalMs))
        return false;
    lastMotionTime = now;
    std::wstring text;
    switch (operationMode)
    {
    case SAMPLE_TEMPERATURE:
        sampleTemperature(position, tolerance, 2, text);
        break;
    case SAMPLE_FLOW:
        sampleFlow(position, tolerance, 2, text);
        break;
    case SAMPLE_SURFACE_RESISTANCE:
        sampleSurfaceRes(position, tolerance, 4, text);
        break;
    default:
        return false;
    }
    this->m_operationGUILabels.assign(1, typename base_t::label_t(position, text));
    return true;
}

} // namespace ci::heat_conduction_2d
