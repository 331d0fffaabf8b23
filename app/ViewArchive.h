#pragma once

// The class version and export keys of saved views, for every file that
// archives them: the project document and the view library store their views
// through shared pointers, also in the shared-pointer layout of Boost 1.32
// that older files carry.

#include "View.h"

#include "serialization/shared_ptr.h"

#include <boost/checked_delete.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

namespace Veltrin::view_archive
{
inline constexpr unsigned int viewVersion = 8;
using ViewCounter = boost_132::detail::sp_counted_base_impl<View*, boost::checked_deleter<View>>;
} // namespace Veltrin::view_archive

BOOST_CLASS_VERSION(Veltrin::View, 8)
BOOST_CLASS_EXPORT_KEY2(Veltrin::View, "vel_trin_view")
BOOST_CLASS_EXPORT_KEY2(Veltrin::view_archive::ViewCounter, "__shared_ptr_vel_trin_view")
