// Archive form of the extrusion record and the registration of its export keys.

#include "geometry/graph_extrusion/GraphExtrusion.h"

#include "serialization/CheckedBinaryIArchive.h"

#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/Graph2DBaseSerialization.h"
#include "math/matrix4x4_serialization.h"
#include "serialization/checked_load.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>

#include <algorithm>
#include <stdexcept>

namespace ci::geometry
{

template <class Archive> void GraphExtrusion::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    if constexpr (Archive::is_loading::value)
    {
        GraphExtrusion loaded;
        serialization::loadCheckedVector(ar, "graphs", loaded.graphs);
        serialization::loadCheckedVector(ar, "transformations", loaded.transformations);
        // The consumers read a graph and two matrices for every section.
        const bool missingGraph = std::any_of(loaded.graphs.begin(), loaded.graphs.end(),
                                              [](const boost::shared_ptr<Graph2DBase>& g) { return !g; });
        if (missingGraph || loaded.transformations.size() != 2 * loaded.graphs.size())
            serialization::throwUnsupportedFileFormat();
        graphs.swap(loaded.graphs);
        transformations.swap(loaded.transformations);
    }
    else
    {
        ar << make_nvp("graphs", graphs);
        ar << make_nvp("transformations", transformations);
    }
}

template void GraphExtrusion::serialize(boost::archive::binary_oarchive&, unsigned int);
template void GraphExtrusion::serialize(boost::archive::binary_iarchive&, unsigned int);
template void GraphExtrusion::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::geometry

namespace
{
using GraphExtrusionSharedCount132 =
    boost_132::detail::sp_counted_base_impl<ci::geometry::GraphExtrusion*,
                                            boost::checked_deleter<ci::geometry::GraphExtrusion>>;
} // namespace

BOOST_CLASS_EXPORT_KEY2(GraphExtrusionSharedCount132, "__shared_ptr_ci_geometry_graph_extrusion")
BOOST_CLASS_EXPORT_IMPLEMENT(GraphExtrusionSharedCount132)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::GraphExtrusion)
