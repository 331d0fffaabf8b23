#pragma once

// Archive form of Graph2DBase: the parameter map (values through the value
// serializer), then the class version the record was written with.

#include "any_serialization/AnySerialization.h"
#include "geometry/graph2D/Graph2DArchiveErrors.h"
#include "geometry/graph2D/Graph2DBase.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/version.hpp>

BOOST_CLASS_VERSION(ci::geometry::Graph2DBase, 2)

namespace ci::geometry
{

template <class Archive> void Graph2DBase::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if constexpr (Archive::is_loading::value)
    {
        if (version > 2)
            graph2d_archive::throwObsolete();
        boost::shared_ptr<ParameterMap> loaded;
        ar >> make_nvp("parameterMap", loaded);
        if (!loaded)
            graph2d_archive::throwUnsupported();
        parameterMap = loaded;
        class_version = 0;
        if (version >= 2)
            ar >> make_nvp("class_version", class_version);
    }
    else
    {
        class_version = 2;
        ar << make_nvp("parameterMap", parameterMap);
        ar << make_nvp("class_version", class_version);
    }
}

extern template void Graph2DBase::serialize(boost::archive::binary_oarchive&, const unsigned int);
extern template void Graph2DBase::serialize(boost::archive::binary_iarchive&, const unsigned int);
extern template void Graph2DBase::serialize(ci::serialization::CheckedBinaryIArchive&, const unsigned int);

} // namespace ci::geometry
