#pragma once

// The archive body of the project document, shared with the 3D document.
// Instantiated in ProjectDataCommonSerialization.cpp for Boost's binary
// archives and the checked input archive.

#include "ProjectData.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

namespace ci::serialization
{
class CheckedBinaryIArchive;
}
