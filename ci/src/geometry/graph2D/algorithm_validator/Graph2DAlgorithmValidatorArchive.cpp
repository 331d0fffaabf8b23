// Archive form of the graph-holding node and the registration of its export keys.

#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/Graph2DBaseSerialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>

#include <stdexcept>

namespace ci::geometry
{

template <class Archive> void Graph2DAlgorithmValidator::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    if constexpr (Archive::is_loading::value)
    {
        // Read apart and taken over whole: a refused record changes nothing.
        Graph2DAlgorithmValidator loaded;
        ar >> make_nvp("validator", boost::serialization::base_object<AlgorithmValidator>(loaded));
        ar >> make_nvp("graph", loaded.graph);
        takeOverStoredPart(loaded);
        graph.swap(loaded.graph);
    }
    else
    {
        ar << make_nvp("validator", boost::serialization::base_object<AlgorithmValidator>(*this));
        ar << make_nvp("graph", graph);
    }
}

template void Graph2DAlgorithmValidator::serialize(boost::archive::binary_oarchive&, unsigned int);
template void Graph2DAlgorithmValidator::serialize(boost::archive::binary_iarchive&, unsigned int);
template void Graph2DAlgorithmValidator::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::geometry

namespace
{
// Archives in the shared-pointer layout of Boost 1.32 name the node's count
// record "__shared_ptr_" followed by its export key.
using Graph2DAlgorithmValidatorCounter =
    boost_132::detail::sp_counted_base_impl<ci::geometry::Graph2DAlgorithmValidator*,
                                            boost::checked_deleter<ci::geometry::Graph2DAlgorithmValidator>>;
} // namespace

BOOST_CLASS_EXPORT_KEY2(Graph2DAlgorithmValidatorCounter, "__shared_ptr_ci_graph2D_algorithm_validator")
BOOST_CLASS_EXPORT_IMPLEMENT(Graph2DAlgorithmValidatorCounter)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::Graph2DAlgorithmValidator)
