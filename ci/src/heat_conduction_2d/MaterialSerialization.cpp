#include "heat_conduction_2d/MaterialSerialization.h"

// Records written with the shared-pointer layout of Boost 1.32 name their
// count record "__shared_ptr_" followed by the export key.
#include "serialization/shared_ptr.h"

#include <boost/serialization/export.hpp>

namespace ci::heat_conduction_2d
{

template void Material::serialize(boost::archive::binary_oarchive&, const unsigned int);
template void Material::serialize(boost::archive::binary_iarchive&, const unsigned int);
template void Material::serialize(ci::serialization::CheckedBinaryIArchive&, const unsigned int);

} // namespace ci::heat_conduction_2d

BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::Material)

namespace
{
using MaterialSharedCount132 =
    boost_132::detail::sp_counted_base_impl<ci::heat_conduction_2d::Material*,
                                            boost::checked_deleter<ci::heat_conduction_2d::Material>>;
} // namespace

BOOST_CLASS_EXPORT_GUID(MaterialSharedCount132, "__shared_ptr_ci_heat_conduction_2d_material")
