#include "heat_conduction_2d/DynamicLagResults.h"

#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>

#include <stdexcept>

namespace ci::heat_conduction_2d
{

DynamicLagSubResults::DynamicLagSubResults() = default;
DynamicLagSubResults::~DynamicLagSubResults() = default;

template <class Archive> void DynamicLagSubResults::serialize(Archive& ar, const unsigned int version)
{
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    ar& boost::serialization::make_nvp("z_modulus", z_modulus);
    ar& boost::serialization::make_nvp("z_argument", z_argument);
    ar& boost::serialization::make_nvp("in_t_max", in_t_max);
    ar& boost::serialization::make_nvp("in_t_max_time", in_t_max_time);
    ar& boost::serialization::make_nvp("in_qr_max", in_qr_max);
    ar& boost::serialization::make_nvp("in_qr_max_time", in_qr_max_time);
    ar& boost::serialization::make_nvp("ex_t_max", ex_t_max);
    ar& boost::serialization::make_nvp("ex_t_max_time", ex_t_max_time);
    ar& boost::serialization::make_nvp("ex_qr_min", ex_qr_min);
    ar& boost::serialization::make_nvp("ex_qr_min_time", ex_qr_min_time);
    ar& boost::serialization::make_nvp("in_t_samples", in_t_samples);
    ar& boost::serialization::make_nvp("ex_t_samples", ex_t_samples);
    ar& boost::serialization::make_nvp("in_qr_samples", in_qr_samples);
    ar& boost::serialization::make_nvp("ex_qr_samples", ex_qr_samples);
}

DynamicLagResults::DynamicLagResults() = default;
DynamicLagResults::~DynamicLagResults() = default;

template <class Archive> void DynamicLagResults::serialize(Archive& ar, const unsigned int version)
{
    if (version > 2)
        throw std::runtime_error("Obsolete software");
    ar& boost::serialization::make_nvp("dynamic_u_modulus", dynamic_u_modulus);
    ar& boost::serialization::make_nvp("dynamic_u_time_shift", dynamic_u_time_shift);
    ar& boost::serialization::make_nvp("dynamic_u_attenuation", dynamic_u_attenuation);
    ar& boost::serialization::make_nvp("y_11_modulus", y_11_modulus);
    ar& boost::serialization::make_nvp("y_11_argument", y_11_argument);
    ar& boost::serialization::make_nvp("y_22_modulus", y_22_modulus);
    ar& boost::serialization::make_nvp("y_22_argument", y_22_argument);
    ar& boost::serialization::make_nvp("k_1", k_1);
    ar& boost::serialization::make_nvp("k_2", k_2);
    ar& boost::serialization::make_nvp("period_length", period_length);
    ar& boost::serialization::make_nvp("sub_results", sub_results);
}

template void DynamicLagSubResults::serialize(boost::archive::binary_oarchive&, unsigned int);
template void DynamicLagSubResults::serialize(boost::archive::binary_iarchive&, unsigned int);
template void DynamicLagSubResults::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);
template void DynamicLagResults::serialize(boost::archive::binary_oarchive&, unsigned int);
template void DynamicLagResults::serialize(boost::archive::binary_iarchive&, unsigned int);
template void DynamicLagResults::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::heat_conduction_2d

BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::DynamicLagResults)
