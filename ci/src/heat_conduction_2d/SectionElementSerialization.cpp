// Archive form of a section element and of a list of section elements.
//
// Version 2 stores both lengths as lists of exactly two points; versions 0
// and 1 stored one start and one end point, which become both lengths.

#include "heat_conduction_2d/SectionElement.h"

#include "serialization/CheckedBinaryIArchive.h"
#include "heat_conduction_2d/SectionElementSharedCount.h"

#include "any_serialization/AnySerialization.h"
#include "math/vec2_serialization.h"
#include "serialization/checked_load.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/vector.hpp>

#include <stdexcept>

namespace ci::heat_conduction_2d
{

namespace
{
// The highest layout that load understands; it has to rise together with the class version
// whenever save changes.
constexpr unsigned int sectionElementClassVersion = 2;
} // namespace

template <class Archive> void SectionElement::serialize(Archive& ar, const unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

template <class Archive> void SectionElement::save(Archive& ar, const unsigned int /*version*/) const
{
    using boost::serialization::make_nvp;
    // Writes the version 2 layout whatever the version argument is: whole lists for both lengths.
    // The displaced points are not written.
    ar << make_nvp("v1", m_v1);
    ar << make_nvp("v2", m_v2);
    ar << make_nvp("width", m_width);
    ar << make_nvp("length_offset", m_lengthOffset);
    ar << make_nvp("width_offset", m_widthOffset);
    ar << make_nvp("parameter_map", m_parameterMap);
}

template <class Archive> void SectionElement::load(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    // Checked before any read, so a refused archive leaves the element unchanged.
    if (version > sectionElementClassVersion)
        throw std::runtime_error("Obsolete software");

    if (version >= 2)
    {
        // Every geometric operation relies on two entries per list.
        ci::serialization::loadCheckedPair(ar, "v1", m_v1);
        ci::serialization::loadCheckedPair(ar, "v2", m_v2);
    }
    else
    {
        // Sized first, because the next reads go directly into entry 0. Old points (0, 0) and (5,
        // 0) become {(0, 0), (0, 0)} and {(5, 0), (5, 0)}, so both lengths coincide until the
        // offsets are applied.
        m_v1.resize(2);
        m_v2.resize(2);
        ar >> make_nvp("v1", m_v1[0]);
        ar >> make_nvp("v2", m_v2[0]);
        m_v1[1] = m_v1[0];
        m_v2[1] = m_v2[0];
    }
    ar >> make_nvp("width", m_width);
    ar >> make_nvp("length_offset", m_lengthOffset);
    ar >> make_nvp("width_offset", m_widthOffset);
    // Emptied first so that parameters the element held before cannot mix with the loaded ones.
    m_parameterMap.clear();
    ar >> make_nvp("parameter_map", m_parameterMap);
    // These lists are not in the archive. Two default points each replace whatever belonged to the
    // previous geometry and keep the lists at two entries.
    m_v1Displaced.assign(2, Point());
    m_v2Displaced.assign(2, Point());
}

// The member templates are defined only here, so each archive type in use needs its instantiation.
template void SectionElement::serialize(boost::archive::binary_oarchive&, unsigned int);
template void SectionElement::serialize(boost::archive::binary_iarchive&, unsigned int);
template void SectionElement::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

// One function serves both directions. The constexpr branch matters because the saving call would
// not compile for an input archive, nor the loading call for an output archive. Both must agree on
// the layout that Boost's save_collection writes: the count and item version, then the elements.
template <class Archive> void serialize(Archive& ar, SectionElementList& list, const unsigned int /*version*/)
{
    if constexpr (Archive::is_saving::value)
        boost::serialization::stl::save_collection<Archive, SectionElementList>(ar, list);
    else
        ci::serialization::loadCheckedVectorBody(ar, list);
}

template void serialize(boost::archive::binary_oarchive&, SectionElementList&, unsigned int);
template void serialize(boost::archive::binary_iarchive&, SectionElementList&, unsigned int);
template void serialize(ci::serialization::CheckedBinaryIArchive&, SectionElementList&, unsigned int);

} // namespace ci::heat_conduction_2d

// Ties the classes to their export keys for storage through pointers; it has to follow the archive
// headers included above.
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::SectionElement)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::SectionElementSharedCount132)
