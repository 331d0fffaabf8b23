#pragma once

// The class version and export keys of ordered labels, for every file that
// archives them.

#include "OrderedLabel.h"

#include "serialization/shared_ptr.h"

#include <boost/checked_delete.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

namespace Veltrin::label_archive
{
using OrderedLabelCounter =
    boost_132::detail::sp_counted_base_impl<OrderedLabel*, boost::checked_deleter<OrderedLabel>>;
} // namespace Veltrin::label_archive

BOOST_CLASS_VERSION(Veltrin::OrderedLabel, 1)
BOOST_CLASS_EXPORT_KEY2(Veltrin::OrderedLabel, "vel_trin_ordered_label")
BOOST_CLASS_EXPORT_KEY2(Veltrin::label_archive::OrderedLabelCounter, "__shared_ptr_vel_trin_ordered_label")
