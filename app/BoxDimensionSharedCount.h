#pragma once

// The reference counter of box dimensions in the shared-pointer layout of
// Boost 1.32, registered only so that older project files that hold boxes
// through shared pointers still load; new archives never contain it. Every
// file that names the key includes this header.

#include "BoxDimension.h"

#include "serialization/shared_ptr.h"

#include <boost/checked_delete.hpp>
#include <boost/serialization/export.hpp>

namespace Veltrin
{
using BoxDimensionSharedCount132 =
    boost_132::detail::sp_counted_base_impl<BoxDimension*, boost::checked_deleter<BoxDimension>>;
} // namespace Veltrin

BOOST_CLASS_EXPORT_KEY2(Veltrin::BoxDimensionSharedCount132, "__shared_ptr_vel_trin_box_dimension")
