#pragma once

// The validator graph of a 2D project, instantiated once in ValidatorGraphInst.cpp.

#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

namespace ci::serialization
{
class CheckedBinaryIArchive;
}

namespace ci::heat_conduction_2d
{

using ValidatorGraph2D = ValidatorGraph<double>;

extern template class ValidatorGraph<double>;
extern template void ValidatorGraph2D::save(boost::archive::binary_oarchive&, unsigned int) const;
extern template void ValidatorGraph2D::load(boost::archive::binary_iarchive&, unsigned int);
extern template void ValidatorGraph2D::load(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::heat_conduction_2d
