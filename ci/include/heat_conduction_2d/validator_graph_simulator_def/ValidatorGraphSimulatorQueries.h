#pragma once

// The script information queries of the driver.
// Placeholder bodies: every query answers empty until they are built.

#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

namespace ci::heat_conduction_2d
{

template <class T> void ValidatorGraphSimulator<T>::getGeometryInfo(ParameterMapList& out) const
{
    out.clear();
}

template <class T> void ValidatorGraphSimulator<T>::getSpecialElementsInfo(int, ParameterMapList& out) const
{
    out.clear();
}

template <class T> void ValidatorGraphSimulator<T>::getFillInfo(int, ParameterMapList& out) const
{
    out.clear();
}

template <class T> void ValidatorGraphSimulator<T>::getBoundaryInfo(int, int, ParameterMapList& out) const
{
    out.clear();
}

template <class T>
void ValidatorGraphSimulator<T>::getBoundaryConditions(int, int, int, ParameterMapList& out) const
{
    out.clear();
}

template <class T>
void ValidatorGraphSimulator<T>::getBoundaryConditions(const boost::shared_ptr<DictionaryAlgorithmValidator>&,
                                                       ParameterMapList& out) const
{
    out.clear();
}

template <class T>
void ValidatorGraphSimulator<T>::getSimulationSettings(int section, int fill, int boundary,
                                                       ParameterMap& out) const
{
    getSettings(section, fill, boundary, "simulation", out);
}

template <class T>
void ValidatorGraphSimulator<T>::getSettings(int, int, int, const std::string&, ParameterMap& out) const
{
    out.clear();
}

template <class T> void ValidatorGraphSimulator<T>::getBoundaryTiming(int, int, int, ParameterMap& out) const
{
    out.clear();
}

} // namespace ci::heat_conduction_2d
