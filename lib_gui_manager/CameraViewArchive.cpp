// Instantiation of the camera view's archive form for the program's archives.

#include "CameraViewSerialization.h"

#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

namespace Veltrin
{

template void CameraView::serialize(boost::archive::binary_oarchive&, unsigned int);
template void CameraView::serialize(boost::archive::binary_iarchive&, unsigned int);
template void CameraView::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace Veltrin
