#pragma once

// The archive form of the label classes: class versions, export keys and the
// reference counters of the Boost 1.32 shared-pointer layout, which older
// project files, label libraries and saved views carry. Every file that
// archives labels, or registers them, includes this header so that all of
// them see the same versions and keys. The members are written by
// LabelArchive.cpp; each class registers its key in its own source file, so
// that the registration is linked in wherever the class is.

#include "ScreenLabelValidator.h"
#include "WorldDimensionLabelValidator.h"
#include "WorldDirectedLabelValidator.h"
#include "WorldLabelValidator.h"
#include "WorldSampleLabelValidator.h"

#include "serialization/shared_ptr.h"

#include <boost/checked_delete.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

namespace Veltrin::label_archive
{

template <class T> using Counter132 = boost_132::detail::sp_counted_base_impl<T*, boost::checked_deleter<T>>;

using LabelValidatorCounter = Counter132<LabelValidator>;
using ScreenLabelValidatorCounter = Counter132<ScreenLabelValidator>;
using WorldLabelValidatorCounter = Counter132<WorldLabelValidator>;
using WorldDirectedLabelValidatorCounter = Counter132<WorldDirectedLabelValidator>;
using WorldDimensionLabelValidatorCounter = Counter132<WorldDimensionLabelValidator>;
using WorldSampleLabelValidatorCounter = Counter132<WorldSampleLabelValidator>;

} // namespace Veltrin::label_archive

BOOST_CLASS_VERSION(Veltrin::LabelValidator, 3)
BOOST_CLASS_VERSION(Veltrin::ScreenLabelValidator, 1)
BOOST_CLASS_VERSION(Veltrin::WorldLabelValidator, 1)
BOOST_CLASS_VERSION(Veltrin::WorldDirectedLabelValidator, 1)
BOOST_CLASS_VERSION(Veltrin::WorldDimensionLabelValidator, 1)
BOOST_CLASS_VERSION(Veltrin::WorldSampleLabelValidator, 2)

BOOST_CLASS_EXPORT_KEY2(Veltrin::LabelValidator, "vel_trin_label_validator")
BOOST_CLASS_EXPORT_KEY2(Veltrin::ScreenLabelValidator, "vel_trin_screen_label_validator")
BOOST_CLASS_EXPORT_KEY2(Veltrin::WorldLabelValidator, "vel_trin_world_label_validator")
BOOST_CLASS_EXPORT_KEY2(Veltrin::WorldDirectedLabelValidator, "vel_trin_world_directed_label_validator")
BOOST_CLASS_EXPORT_KEY2(Veltrin::WorldDimensionLabelValidator, "vel_trin_world_dimension_label_validator")
BOOST_CLASS_EXPORT_KEY2(Veltrin::WorldSampleLabelValidator, "vel_trin_world_sample_label_validator")

BOOST_CLASS_EXPORT_KEY2(Veltrin::label_archive::LabelValidatorCounter, "__shared_ptr_vel_trin_label_validator")
BOOST_CLASS_EXPORT_KEY2(Veltrin::label_archive::ScreenLabelValidatorCounter,
                        "__shared_ptr_vel_trin_screen_label_validator")
BOOST_CLASS_EXPORT_KEY2(Veltrin::label_archive::WorldLabelValidatorCounter,
                        "__shared_ptr_vel_trin_world_label_validator")
BOOST_CLASS_EXPORT_KEY2(Veltrin::label_archive::WorldDirectedLabelValidatorCounter,
                        "__shared_ptr_vel_trin_world_directed_label_validator")
BOOST_CLASS_EXPORT_KEY2(Veltrin::label_archive::WorldDimensionLabelValidatorCounter,
                        "__shared_ptr_vel_trin_world_dimension_label_validator")
BOOST_CLASS_EXPORT_KEY2(Veltrin::label_archive::WorldSampleLabelValidatorCounter,
                        "__shared_ptr_vel_trin_world_sample_label_validator")
