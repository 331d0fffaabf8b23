#include "heat_conduction_2d/ISO15099GlazingSystem.h"

#include "serialization/CheckedBinaryIArchive.h"

#include "StringUtils.h"
#include "Translation.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <stdexcept>

namespace ci::heat_conduction_2d
{

namespace
{

std::string glazingTranslatedUtf8(const char* englishText)
{
    std::string utf8;
    ci::stdStringToUTF8(ci::Translation::getTranslation(englishText), utf8);
    return utf8;
}

} // namespace

ISO15099GlazingSystem::ISO15099GlazingSystem()
    : name(glazingTranslatedUtf8("Glazing System")), h(1.0),
      gamma(1.5707963705062866), thickness{0.004, 0.012, 0.004}, t_in(21.0), t_ex(-18.0),
      h_ex_c(26.0), e{0.84, 0.84, 0.84, 0.84}, ta{0.0, 0.0}, glass_conductivity{1.0, 1.0},
      glass_name(2, glazingTranslatedUtf8("Glass")), glass_flip{false, false}, gas_type{GasAir},
      gas_mixture{GasMixtureComponents{{GasAir, 1.0}}}
{
}

template <class Archive> void ISO15099GlazingSystem::serialize(Archive& ar, const unsigned int version)
{
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    using boost::serialization::make_nvp;
    ar& make_nvp("name", name);
    ar& make_nvp("h", h);
    ar& make_nvp("gamma", gamma);
    ar& make_nvp("thickness", thickness);
    ar& make_nvp("t_in", t_in);
    ar& make_nvp("t_ex", t_ex);
    ar& make_nvp("h_ex_c", h_ex_c);
    ar& make_nvp("e", e);
    ar& make_nvp("ta", ta);
    ar& make_nvp("glass_conductivity", glass_conductivity);
    ar& make_nvp("glass_name", glass_name);
    ar& make_nvp("glass_flip", glass_flip);
    ar& make_nvp("gas_type", gas_type);
    ar& make_nvp("gas_mixture", gas_mixture);
}

template void ISO15099GlazingSystem::serialize(boost::archive::binary_oarchive&, unsigned int);
template void ISO15099GlazingSystem::serialize(boost::archive::binary_iarchive&, unsigned int);
template void ISO15099GlazingSystem::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::heat_conduction_2d

BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::ISO15099GlazingSystem)

// Glazing systems stored in the shared-pointer layout of Boost 1.32 name their
// count record "__shared_ptr_" followed by the export key.
namespace
{
using GlazingSystemSharedCount132 =
    boost_132::detail::sp_counted_base_impl<ci::heat_conduction_2d::ISO15099GlazingSystem*,
                                            boost::checked_deleter<ci::heat_conduction_2d::ISO15099GlazingSystem>>;
} // namespace

BOOST_CLASS_EXPORT_GUID(GlazingSystemSharedCount132, "__shared_ptr_ci_hc2d_iso_15099_glazing_system")
