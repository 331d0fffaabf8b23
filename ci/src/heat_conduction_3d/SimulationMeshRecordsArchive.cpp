// Archive forms of the boundary-mesh and simulation-mesh records.

#include "heat_conduction_3d/SimulationMeshRecords.h"

#include "serialization/CheckedBinaryIArchive.h"

#include "heat_conduction_2d/MaterialSerialization.h"
#include "serialization/checked_load.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>

#include <stdexcept>

namespace ci::heat_conduction_3d
{

namespace
{

// Saves and loads the mesh records and checks their second-order node lists. Each serialize first
// rejects versions above 1, then passes its fields in a fixed order; binary archives store no
// field names, so that order is the format. The index check needs the number of positions, which a
// record does not know, and is therefore a separate call.
void checkVersion(unsigned int version)
{
    if (version > 1)
        throw std::runtime_error("Obsolete software");
}

// An empty list is valid, since linear elements have no mid-edge nodes. With expected 3 and 10
// positions, {4, 9, 0} passes, while {4, 9} fails on its size and {4, 9, 10} on its last index.
bool nodesValid(const std::vector<int>& nodes, std::size_t expected, std::size_t positionCount)
{
    if (!nodes.empty() && nodes.size() != expected)
        return false;
    for (const int n : nodes)
        if (n < 0 || static_cast<std::size_t>(n) >= positionCount)
            return false;
    return true;
}

} // namespace

bool meshDataIndicesValid(const SimulationTriangle& data, std::size_t positionCount)
{
    return nodesValid(data.second_order_nodes, 3, positionCount);
}

bool meshDataIndicesValid(const SimulationVolume& data, std::size_t positionCount)
{
    return nodesValid(data.second_order_nodes, 6, positionCount);
}

template <class Archive> void BoundaryTriangle::serialize(Archive& ar, const unsigned int version)
{
    checkVersion(version);
    ar & boost::serialization::make_nvp("boundary_id", boundary_id);
}

template <class Archive> void SimulationTriangle::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    checkVersion(version);
    ar & make_nvp("boundary", boost::serialization::base_object<BoundaryTriangle>(*this));
    // The choice must be made at compile time: a loading archive has no operator<<, so the saving
    // branch has to be discarded for it.
    if constexpr (Archive::is_loading::value)
        serialization::loadCheckedVector(ar, "second_order_nodes", second_order_nodes);
    else
        ar << make_nvp("second_order_nodes", second_order_nodes);
}

template <class Archive> void SimulationVolume::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    checkVersion(version);
    ar & make_nvp("material", material);
    if constexpr (Archive::is_loading::value)
        serialization::loadCheckedVector(ar, "second_order_nodes", second_order_nodes);
    else
        ar << make_nvp("second_order_nodes", second_order_nodes);
    // Both ids are read back unchecked; meshDataIndicesValid looks at the node lists only.
    ar & make_nvp("original_volume_id", original_volume_id);
    ar & make_nvp("parent_volume_id", parent_volume_id);
}

// The serialize bodies are visible only in this source, so an archive type not listed here would
// fail to link.
#define VELTRIN_INSTANTIATE_RECORD(Record)                                                                          \
    template void Record::serialize(boost::archive::binary_oarchive&, unsigned int);                               \
    template void Record::serialize(boost::archive::binary_iarchive&, unsigned int);                               \
    template void Record::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

// Must follow the definitions above, because an explicit instantiation needs the template's body.
VELTRIN_INSTANTIATE_RECORD(BoundaryTriangle)
VELTRIN_INSTANTIATE_RECORD(SimulationTriangle)
VELTRIN_INSTANTIATE_RECORD(SimulationVolume)

#undef VELTRIN_INSTANTIATE_RECORD

} // namespace ci::heat_conduction_3d
