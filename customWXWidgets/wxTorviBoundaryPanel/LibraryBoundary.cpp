/*
 * Holds a boundary as a parameter map, fills it from one line of separated text and stores it in
 * binary archives. Name, temperature and resistance have no members of their own: they are read
 * and written in the map by key. The end of the code registers the class, so that archives can
 * restore it through a pointer.
 */
#include "wxTorviBoundaryPanel/LibraryBoundary.h"

#include "CsvFields.h"
#include "NumberText.h"
#include "StringUtils.h"
#include "any_serialization/AnySerialization.h"
#include "parameter/Parameters.h"

#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

#include <algorithm>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_free.hpp>
#include <cmath>

#include <istream>
#include <stdexcept>
#include <vector>

namespace TorviKastelworksWidgets
{

void LibraryBoundary::setParameterMap(const ci::ParameterMap& map)
{
    // The argument may be the reference that getParameterMap returned, in which case there is
    // nothing to copy.
    if (&map != &m_parameterMap)
        m_parameterMap = map;
}

const std::wstring& LibraryBoundary::getName() const
{
    // Cleared first so that the name of an earlier call does not remain when the map has none. The
    // buffer is shared by all calls on the object, even though the method is const.
    m_strName.clear();
    ci::get_param("name", m_parameterMap, m_strName);
    return m_strName;
}

void LibraryBoundary::setName(const std::wstring& name)
{
    ci::set_param("name", m_parameterMap, name);
}

bool LibraryBoundary::loadFromCsv(std::istream& in)
{
    std::string record;
    if (!ci::csv::readRecord(in, record))
        return false;
    const std::vector<std::string> fields = ci::csv::splitRecord(record, ci::csv::detectSeparator(record));
    if (fields.empty())
        return false;
    std::wstring name;
    ci::UTF8ToStdString(fields[0], name);
    // A non-empty field that converts to nothing is taken as invalid UTF-8, while a field that is
    // really empty is accepted as an empty name.
    if (name.empty() && !fields[0].empty())
        return false;
    // The numbers first: a refused line changes nothing.
    float values[2] = {0.0f, 0.0f};
    // Columns after the third are ignored. A line "Wall;20;0.13" puts 20 into values[0] and 0.13
    // into values[1].
    for (std::size_t column = 1; column < std::min<std::size_t>(fields.size(), 3); ++column)
    {
        std::string reason;
        const auto value = ci::csv::readNumber(fields[column], reason);
        // A boundary takes single precision: beyond it, the number is as good as infinite.
        if (value && !std::isfinite(static_cast<float>(*value)))
            reason = ci::quotedNumberText(fields[column]) + " is not a finite number (too large)";
        // The message counts columns from 1, so a bad temperature, at index 1, is reported as
        // column 2.
        if (!value || !std::isfinite(static_cast<float>(*value)))
            throw ci::NumberTextError("column " + std::to_string(column + 1) + ": " + reason);
        values[column - 1] = static_cast<float>(*value);
    }
    ci::set_param("name", m_parameterMap, name);
    if (fields.size() > 1)
        ci::set_param("air_temperature", m_parameterMap, values[0]);
    if (fields.size() > 2)
        ci::set_param("surface_resistance", m_parameterMap, values[1]);
    // A line with just a name has stored that name by now, yet returns false.
    return fields.size() > 1;
}

template <class Archive> void LibraryBoundary::serialize(Archive& ar, unsigned int version)
{
    if constexpr (Archive::is_loading::value)
    {
        // Versions 0 and 1 load; a higher one is refused before anything is read into the map.
        if (version > 1)
            throw std::runtime_error("Obsolete software");
    }
    ar& boost::serialization::make_nvp("parameterMap", m_parameterMap);
}

// The template body is visible only here, so an archive type without a line in this list fails to
// link.
template void LibraryBoundary::serialize(boost::archive::binary_oarchive&, unsigned int);
template void LibraryBoundary::serialize(boost::archive::binary_iarchive&, unsigned int);
template void LibraryBoundary::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace TorviKastelworksWidgets

// Must follow the archive headers, since the export registers the class with the archive types
// known at this point.
BOOST_CLASS_EXPORT_IMPLEMENT(TorviKastelworksWidgets::LibraryBoundary)

namespace
{
// Records of the shared-pointer layout of Boost 1.32 name their count record
// "__shared_ptr_" followed by the export key.
using LibraryBoundarySharedCount132 =
    boost_132::detail::sp_counted_base_impl<TorviKastelworksWidgets::LibraryBoundary*,
                                            boost::checked_deleter<TorviKastelworksWidgets::LibraryBoundary>>;
} // namespace

// Loading finds the class by this text, so changing it would make records that carry it
// unreadable.
BOOST_CLASS_EXPORT_GUID(LibraryBoundarySharedCount132, "__shared_ptr_tiw_library_boundary")
