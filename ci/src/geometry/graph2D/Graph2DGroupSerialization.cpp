#include "geometry/graph2D/Graph2DGroupSerialization.h"

namespace ci::geometry
{

template void Graph2DGroup::serialize(boost::archive::binary_oarchive&, const unsigned int);
template void Graph2DGroup::serialize(boost::archive::binary_iarchive&, const unsigned int);
template void Graph2DGroup::serialize(ci::serialization::CheckedBinaryIArchive&, const unsigned int);
template void Graph2DGroupsManager::serialize(boost::archive::binary_oarchive&, const unsigned int);
template void Graph2DGroupsManager::serialize(boost::archive::binary_iarchive&, const unsigned int);
template void Graph2DGroupsManager::serialize(ci::serialization::CheckedBinaryIArchive&, const unsigned int);

} // namespace ci::geometry
