#pragma once

// The reference counter of the simulation settings node in the shared-pointer
// layout of Boost 1.32, registered under "__shared_ptr_" followed by the
// node's export key only so that projects in that layout still load; new
// archives never contain it. Every file that names the key includes this
// header, so that all of them see the same registration.

#include "heat_conduction_2d/algorithm_validator/SimulationSettingsValidator.h"
#include "serialization/shared_ptr.h"

#include <boost/checked_delete.hpp>
#include <boost/serialization/export.hpp>

namespace ci::heat_conduction_2d
{
using SimulationSettingsValidatorSharedCount132 =
    boost_132::detail::sp_counted_base_impl<SimulationSettingsValidator*,
                                            boost::checked_deleter<SimulationSettingsValidator>>;
} // namespace ci::heat_conduction_2d

BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_2d::SimulationSettingsValidatorSharedCount132,
                        "__shared_ptr_ci_hc2d_simulation_settings_validator")
