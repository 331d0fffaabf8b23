// The archive form of the stored closure record, for every archive that
// reads or writes project files.

#include "geometry/graph2D/algorithm/PathClosureSerialization.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

namespace ci::geometry
{

template void PathClosureSimple::serialize(boost::archive::binary_oarchive&, unsigned int);
template void PathClosureSimple::serialize(boost::archive::binary_iarchive&, unsigned int);
template void PathClosureSimple::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::geometry
