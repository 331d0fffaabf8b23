#pragma once

// The run-time view of all boundary conditions of one simulation variant.
// So far it holds the alignment of the climatic zones of a boundary map, which
// needs no solver object.

#include "heat_conduction_2d/Climatic.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{

class BoundarySolver
{
public:
    // Finds the climatic zone (variant and key prefix) that was just edited and
    // copies its country, city, town and altitude into every prefix of every
    // variant of `boundary`. True when a key was added or changed.
    static bool syncClimaticData(boost::shared_ptr<const ClimaticCountryList> countries,
                                 ParameterMap& boundary);

    // "flows", "dew", "mold" and "air_temperature", "temperature", "humidity".
    static const std::vector<std::string> m_13788DefaultVariants;
    static const std::vector<std::string> m_climaticPrefixes;
};

} // namespace ci::heat_conduction_2d
