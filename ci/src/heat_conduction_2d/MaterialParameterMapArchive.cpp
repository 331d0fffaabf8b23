#include "heat_conduction_2d/MaterialParameterMapArchive.h"

#include "any_serialization/AnySerialization.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

namespace ci::heat_conduction_2d
{

void saveMaterialParameterMap(boost::archive::binary_oarchive& ar, const ParameterMap& map)
{
    ar << boost::serialization::make_nvp("additional_parameters", map);
}

void loadMaterialParameterMap(boost::archive::binary_iarchive& ar, ParameterMap& map)
{
    ar >> boost::serialization::make_nvp("additional_parameters", map);
}

void loadMaterialParameterMap(ci::serialization::CheckedBinaryIArchive& ar, ParameterMap& map)
{
    ar >> boost::serialization::make_nvp("additional_parameters", map);
}

} // namespace ci::heat_conduction_2d
