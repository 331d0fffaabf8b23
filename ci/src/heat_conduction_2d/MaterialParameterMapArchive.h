#pragma once

// The member "additional_parameters" of a material's archive: a parameter map
// whose values travel through the value serializer.

#include "parameter/ParameterMap.h"

namespace boost::archive
{
class binary_oarchive;
class binary_iarchive;
} // namespace boost::archive

namespace ci::serialization
{
class CheckedBinaryIArchive;
} // namespace ci::serialization

namespace ci::heat_conduction_2d
{

void saveMaterialParameterMap(boost::archive::binary_oarchive& ar, const ParameterMap& map);
void loadMaterialParameterMap(boost::archive::binary_iarchive& ar, ParameterMap& map);
void loadMaterialParameterMap(ci::serialization::CheckedBinaryIArchive& ar, ParameterMap& map);

} // namespace ci::heat_conduction_2d
