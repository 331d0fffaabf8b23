#pragma once

// The reference counter of the rendering settings node in the shared-pointer
// layout of Boost 1.32, registered under "__shared_ptr_" followed by the
// node's export key only so that projects in that layout still load; new
// archives never contain it. Every file that names the key includes this
// header, so that all of them see the same registration.

#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "serialization/shared_ptr.h"

#include <boost/checked_delete.hpp>
#include <boost/serialization/export.hpp>

namespace ci::heat_conduction_2d
{
using RenderingSettingsValidatorSharedCount132 =
    boost_132::detail::sp_counted_base_impl<RenderingSettingsValidator*,
                                            boost::checked_deleter<RenderingSettingsValidator>>;
} // namespace ci::heat_conduction_2d

BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_2d::RenderingSettingsValidatorSharedCount132,
                        "__shared_ptr_ci_hc2d_rendering_settings_validator")
