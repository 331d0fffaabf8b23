#pragma once

// A periodic wall run headless through the program's default scripts with
// the thermal lag on, and the lag's record of the run.

#include "DefaultScriptsTestSupport.h"
#include "PeriodicWallDocument.h"

#include "heat_conduction_2d/DynamicLagResults.h"
#include "parameter/Parameters.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Veltrin::test
{

// Runs the wall with the thermal lag on and the Dynamic-tab options given.
inline DefaultScriptsRun runLag(PeriodicWall& wall,
                                const std::vector<std::pair<std::string, boost::any>>& options = {})
{
    const auto document = newDefaultScriptsDocument();
    wall.build(*document);
    setDynamicOption(*document, "compute_lag", true);
    for (const auto& [key, value] : options)
        setDynamicOption(*document, key, value);
    return runDefaultScripts(*document);
}

// The run's periodic record; null where it has none.
inline boost::shared_ptr<ci::heat_conduction_2d::DynamicLagResults> lagResults(const DefaultScriptsRun& run)
{
    boost::shared_ptr<ci::heat_conduction_2d::DynamicLagResults> results;
    ci::get_param("dynamic_lag", run.outputs, results);
    return results;
}

} // namespace Veltrin::test
