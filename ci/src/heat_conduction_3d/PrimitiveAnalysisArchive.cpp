// Archive form of the 3D analysis record (class version 2, export key
// "ci_hc3d_primitive_analysis"). Version 1 has no "condensation_area", which
// then stays 0.

#include "serialization/shared_ptr.h"

#include "heat_conduction_3d/PrimitiveAnalysisArchive.h"

#include "math/vec3_serialization.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>

#include <stdexcept>

namespace ci::heat_conduction_3d
{

namespace
{

// Save and load walk the members in one order.
template <class Archive, class Record> void members(Archive& ar, Record& r, unsigned int version)
{
    using boost::serialization::make_nvp;
    // Binary archives hold the values in this order without their names. Moving or inserting a
    // member would shift everything read after it from existing archives, so a new member belongs
    // at the end, behind its own version test.
    ar& make_nvp("dimension", r.dimension);
    ar& make_nvp("min_t", r.min_t);
    ar& make_nvp("max_t", r.max_t);
    ar& make_nvp("av_t", r.av_t);
    ar& make_nvp("q", r.q);
    ar& make_nvp("positive_q", r.positive_q);
    ar& make_nvp("negative_q", r.negative_q);
    ar& make_nvp("min_flow", r.min_flow);
    ar& make_nvp("max_flow", r.max_flow);
    ar& make_nvp("av_flow", r.av_flow);
    ar& make_nvp("radiative_flow", r.radiative_flow);
    ar& make_nvp("radiative_positive_flow", r.radiative_positive_flow);
    ar& make_nvp("radiative_negative_flow", r.radiative_negative_flow);
    ar& make_nvp("min_t_pos", r.min_t_pos);
    ar& make_nvp("max_t_pos", r.max_t_pos);
    ar& make_nvp("v_av_flow", r.v_av_flow);
    ar& make_nvp("dew_area", r.dew_area);
    ar& make_nvp("mold_area", r.mold_area);
    // A version 1 record ends with mold_area; reading on would take the bytes of whatever follows
    // it.
    if (version >= 2)
        ar& make_nvp("condensation_area", r.condensation_area);
}

} // namespace

template <class Archive> void PrimitiveAnalysis::save(Archive& ar, unsigned int version) const
{
    // When saving, the version is the current class version, 2, so condensation_area is written
    // too.
    members(ar, *this, version);
}

template <class Archive> void PrimitiveAnalysis::load(Archive& ar, unsigned int version)
{
    // Refused before any member is read, since the layout of a later version is not known here.
    if (version > 2)
        throw std::runtime_error("Obsolete software");
    // Reading into a local record means that a read that throws halfway leaves this one as it was.
    PrimitiveAnalysis loaded;
    members(ar, loaded, version);
    *this = loaded;
}

template <class Archive> void PrimitiveAnalysis::serialize(Archive& ar, unsigned int version)
{
    // Calls save for a saving archive and load for a loading one.
    boost::serialization::split_member(ar, *this, version);
}

// The template bodies exist only in this source file, so each archive type in use needs its
// instantiation here.
template void PrimitiveAnalysis::serialize(boost::archive::binary_oarchive&, unsigned int);
template void PrimitiveAnalysis::serialize(boost::archive::binary_iarchive&, unsigned int);
template void PrimitiveAnalysis::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::heat_conduction_3d

namespace
{
using PrimitiveAnalysisSharedCount132 = boost_132::detail::sp_counted_base_impl<
    ci::heat_conduction_3d::PrimitiveAnalysis*,
    boost::checked_deleter<ci::heat_conduction_3d::PrimitiveAnalysis>>;
} // namespace

// The alias is needed because the full type contains a comma, which the macro would take as an
// argument separator. The key text goes into archives as the class name, so changing it would make
// existing ones unreadable.
BOOST_CLASS_EXPORT_KEY2(PrimitiveAnalysisSharedCount132, "__shared_ptr_ci_hc3d_primitive_analysis")
BOOST_CLASS_EXPORT_IMPLEMENT(PrimitiveAnalysisSharedCount132)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_3d::PrimitiveAnalysis)
