#include "ProjectDataCommonSerialization.h"

#include "serialization/CheckedBinaryIArchive.h"

#include <stdexcept>

namespace Veltrin
{

template <class Archive> void ProjectData::serialize(Archive& ar, const unsigned int version)
{
    commonSerialization(ar, version);
}

template <class Archive>
void ProjectData::commonSerialization(Archive& /*ar*/, const unsigned int /*version*/)
{
    throw std::runtime_error("Unsupported file format");
}

void ProjectData::precomputeBoundarySolver(boost::any& /*parent*/, boost::any& /*value*/,
                                           int /*section*/) const
{
}

template void ProjectData::serialize(boost::archive::binary_oarchive&, unsigned int);
template void ProjectData::serialize(boost::archive::binary_iarchive&, unsigned int);
template void ProjectData::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace Veltrin
