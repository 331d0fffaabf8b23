// Archive form of the section stack and the registration of its export keys.

#include "geometry/graph_extrusion/GraphExtrusionInput.h"

#include "serialization/CheckedBinaryIArchive.h"

#include "any_serialization/AnySerialization.h"
#include "serialization/checked_load.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>

#include <stdexcept>

namespace ci::geometry
{

template <class Archive> void GraphExtrusionInput::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    if constexpr (Archive::is_loading::value)
    {
        // Read apart, checked and taken over whole: a refused record changes nothing.
        GraphExtrusionInput loaded;
        serialization::loadCheckedVector(ar, "graphs_params", loaded.graphs_params);
        serialization::loadCheckedVector(ar, "transformations_params", loaded.transformations_params);
        serialization::loadCheckedVector(ar, "graph_ids", loaded.graph_ids);
        // Every setter and the placement index the three lists together.
        if (loaded.graph_ids.size() != loaded.graphs_params.size() ||
            loaded.transformations_params.size() != 2 * loaded.graph_ids.size())
            serialization::throwUnsupportedFileFormat();
        graphs_params.swap(loaded.graphs_params);
        transformations_params.swap(loaded.transformations_params);
        graph_ids.swap(loaded.graph_ids);
    }
    else
    {
        ar << make_nvp("graphs_params", graphs_params);
        ar << make_nvp("transformations_params", transformations_params);
        ar << make_nvp("graph_ids", graph_ids);
    }
}

template void GraphExtrusionInput::serialize(boost::archive::binary_oarchive&, unsigned int);
template void GraphExtrusionInput::serialize(boost::archive::binary_iarchive&, unsigned int);
template void GraphExtrusionInput::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::geometry

namespace
{
// Archives in the shared-pointer layout of Boost 1.32 name the count record
// "__shared_ptr_" followed by the export key.
using GraphExtrusionInputSharedCount132 =
    boost_132::detail::sp_counted_base_impl<ci::geometry::GraphExtrusionInput*,
                                            boost::checked_deleter<ci::geometry::GraphExtrusionInput>>;
} // namespace

BOOST_CLASS_EXPORT_KEY2(GraphExtrusionInputSharedCount132, "__shared_ptr_ci_geometry_graph_extrusion_input")
BOOST_CLASS_EXPORT_IMPLEMENT(GraphExtrusionInputSharedCount132)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::GraphExtrusionInput)
