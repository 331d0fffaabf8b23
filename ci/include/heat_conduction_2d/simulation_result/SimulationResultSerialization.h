#pragma once

// Archive form of SimulationResult: the degree, the node temperatures in single precision, the error
// indicators, the time, the radiative-cavities flag, the coefficients offset and the middle-node lists
// (version 7); coefficients, derivatives and flows are rebuilt from the temperatures after loading.
// Versions 0 and 1 stored the ready result instead and load ready for sampling.
//
// The unknown-temperature marker (the largest double) has no single-precision value: it is written as
// +infinity, which is what converting it gives on IEEE hardware, and +infinity reads back as the marker.
//
// A loaded result is read into a fresh object, checked and only then taken over: a damaged archive
// leaves the receiving result as it was. Included by the instantiation unit in lib_core.

#include "heat_conduction_2d/simulation_result/SimulationResult.h"
#include "math/vec2_serialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/checked_load.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/vector.hpp>

#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace ci::heat_conduction_2d
{

namespace simulation_result_detail
{
inline float toStoredTemperature(double value)
{
    if (value > static_cast<double>(FLT_MAX))
        return std::numeric_limits<float>::infinity();
    if (value < -static_cast<double>(FLT_MAX))
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

inline double fromStoredTemperature(float value)
{
    if (value == std::numeric_limits<float>::infinity())
        return std::numeric_limits<double>::max();
    return static_cast<double>(value);
}
} // namespace simulation_result_detail

template <class T>
template <class Archive>
void SimulationResult<T>::serialize(Archive& ar, unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

template <class T>
template <class Archive>
void SimulationResult<T>::save(Archive& ar, unsigned int version) const
{
    using boost::serialization::make_nvp;
    if (version > simulation_result_archive::resultVersion)
        throw std::runtime_error("Obsolete software");
    // A stored result is written from its store alone, which never changes, so that a save may run
    // while the window releases or rebuilds the result's arrays.
    std::vector<T> fromStore;
    if (stored_temperatures)
        stored_temperatures->read(fromStore);
    const std::vector<T>& temperatures = stored_temperatures ? fromStore : this->temperatures;
    const TriangleMiddleNodes& middleNodes =
        stored_temperatures ? stored_temperatures->middleNodes() : triangles_extra_nodes;
    std::vector<float> stored;
    stored.reserve(temperatures.size());
    for (const T value : temperatures)
        stored.push_back(simulation_result_detail::toStoredTemperature(static_cast<double>(value)));
    ar << make_nvp("degree", this->degree);
    ar << make_nvp("temperatures", stored);
    ar << make_nvp("errors", this->errors);
    ar << make_nvp("time", this->time);
    ar << make_nvp("radiative_cavities", this->radiative_cavities);
    ar << make_nvp("coefficients_offset", coefficients_offset);
    // Stored as the list of lists it always was.
    const std::vector<std::vector<unsigned>> lists = middleNodes.toLists();
    ar << make_nvp("triangles_extra_nodes", lists);
}

template <class T> template <class Archive> void SimulationResult<T>::load(Archive& ar, unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > simulation_result_archive::resultVersion)
        throw std::runtime_error("Obsolete software");
    SimulationResult loaded(*this);
    loaded.clear();
    if (version <= 1)
    {
        std::vector<T> requiredAreas;
        ar >> make_nvp("temperatures", loaded.temperatures);
        ar >> make_nvp("flows", loaded.flows);
        ar >> make_nvp("coefficients", loaded.coefficients);
        ar >> make_nvp("dx_coefficients", loaded.dx_coefficients);
        ar >> make_nvp("dy_coefficients", loaded.dy_coefficients);
        ar >> make_nvp("errors", loaded.errors);
        ar >> make_nvp("required_areas", requiredAreas);
        if (!loaded.temperatures.empty())
        {
            const std::size_t ratio = loaded.coefficients.size() / loaded.temperatures.size();
            if (ratio == 3)
                loaded.degree = 1;
            else if (ratio == 6)
                loaded.degree = 2;
        }
        loaded.coefficients_offset = vec2_t(0, 0);
        loaded.initialized = true;
        loaded.coefficients_initialized = true;
    }
    else
    {
        ar >> make_nvp("degree", loaded.degree);
        if (version <= 3)
        {
            ar >> make_nvp("temperatures", loaded.temperatures);
        }
        else
        {
            std::vector<float> stored;
            ar >> make_nvp("temperatures", stored);
            loaded.temperatures.reserve(stored.size());
            for (const float value : stored)
                loaded.temperatures.push_back(
                    static_cast<T>(simulation_result_detail::fromStoredTemperature(value)));
        }
        ar >> make_nvp("errors", loaded.errors);
        if (version >= 3)
            ar >> make_nvp("time", loaded.time);
        if (version >= 5)
            ar >> make_nvp("radiative_cavities", loaded.radiative_cavities);
        if (version >= 6)
            ar >> make_nvp("coefficients_offset", loaded.coefficients_offset);
        if (version >= 7)
        {
            std::vector<std::vector<unsigned>> lists;
            ar >> make_nvp("triangles_extra_nodes", lists);
            if (!loaded.triangles_extra_nodes.assignLists(lists))
                ci::serialization::throwUnsupportedFileFormat();
        }
    }
    takeOver(loaded);
}

template <class T> void SimulationResult<T>::takeOver(SimulationResult& loaded)
{
    const std::size_t nodes = loaded.temperatures.size();
    for (std::size_t t = 0; t < loaded.triangles_extra_nodes.size(); ++t)
        for (const unsigned n : loaded.triangles_extra_nodes[t])
            if (n >= nodes)
                ci::serialization::throwUnsupportedFileFormat();
    if (loaded.initialized)
    {
        // A stored ready result is sampled as stored: its arrays must fit one another.
        const std::size_t m = static_cast<std::size_t>(loaded.getNumCoefficientsPerTriangle());
        const std::size_t md = static_cast<std::size_t>(loaded.getNumDCoefficientsPerTriangle());
        if (m != 0 && (loaded.coefficients.size() % m != 0 ||
                       loaded.dx_coefficients.size() != loaded.coefficients.size() / m * md ||
                       loaded.dy_coefficients.size() != loaded.dx_coefficients.size()))
            ci::serialization::throwUnsupportedFileFormat();
    }
    *this = std::move(loaded);
}

} // namespace ci::heat_conduction_2d
