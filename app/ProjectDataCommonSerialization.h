#pragma once

// The archive body of the project document (class version 11), shared with
// the 3D document, and the members it stores in order: "validatorGraph",
// "imageLibrary", "views", "views_params", the dimension boxes (read only, up
// to version 6), "summry", "generateBoxDimensions" (read only, versions 2 to
// 6), "scripts" (wide texts in versions 3 to 5), "application_settings" (from
// 4), "report_params" (from 5), "feature_params" (from 10),
// "bridge_generator_input" (from 8) and "user_params" (from 11).
// Instantiated in ProjectDataCommonSerialization.cpp for Boost's binary
// archives and the checked input archive.

#include "ProjectData.h"
#include "ViewArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

namespace ci::serialization
{
class CheckedBinaryIArchive;
}

namespace Veltrin
{

// The class version every document writes and the newest one read.
constexpr unsigned int projectDataVersion = 11;

} // namespace Veltrin
