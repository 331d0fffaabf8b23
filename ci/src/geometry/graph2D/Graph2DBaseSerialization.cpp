#include "geometry/graph2D/Graph2DBaseSerialization.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

namespace ci::geometry
{

template void Graph2DBase::serialize(boost::archive::binary_oarchive&, const unsigned int);
template void Graph2DBase::serialize(boost::archive::binary_iarchive&, const unsigned int);
template void Graph2DBase::serialize(ci::serialization::CheckedBinaryIArchive&, const unsigned int);

} // namespace ci::geometry
