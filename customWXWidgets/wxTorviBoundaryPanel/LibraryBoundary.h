#pragma once

// One entry of the boundary library: a boundary condition in its parameter map
// form, as a project holds it (every key, its "id" included) or, when read from
// a library text line, in the flat form of older versions (name, air
// temperature and surface resistance only), which is upgraded when the entry is
// sent onto a boundary. The archive form is in LibraryBoundary.cpp.

#include "parameter/ParameterMap.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

#include <iosfwd>
#include <string>

namespace TorviKastelworksWidgets
{

class LibraryBoundary
{
public:
    LibraryBoundary() = default;
    LibraryBoundary(const LibraryBoundary&) = default;
    LibraryBoundary(LibraryBoundary&&) = default;
    LibraryBoundary& operator=(const LibraryBoundary&) = default;
    LibraryBoundary& operator=(LibraryBoundary&&) = default;
    virtual ~LibraryBoundary() = default;

    const ci::ParameterMap& getParameterMap() const { return m_parameterMap; }
    void setParameterMap(const ci::ParameterMap& map);

    // The map's "name" (empty without one); the reference holds until the
    // next call.
    const std::wstring& getName() const;
    void setName(const std::wstring& name);

    // Reads one library text line into the item: name, air temperature (°C)
    // and surface resistance (m²K/W), separated by ';' or ','. True when the
    // line held a temperature or a resistance; the keys of absent columns keep
    // what the item held. A line whose name is not UTF-8 changes nothing; one
    // whose temperature or resistance is text that is not a number changes
    // nothing and throws ci::NumberTextError naming the column and the text.
    bool loadFromCsv(std::istream& in);
    // Boundaries have no text form of their own to export.
    bool saveToCsv(std::ostream& /*out*/) const { return false; }

    template <class Archive> void serialize(Archive& ar, unsigned int version);

private:
    ci::ParameterMap m_parameterMap;
    mutable std::wstring m_strName;
};

} // namespace TorviKastelworksWidgets

BOOST_CLASS_VERSION(TorviKastelworksWidgets::LibraryBoundary, 1)
BOOST_CLASS_EXPORT_KEY2(TorviKastelworksWidgets::LibraryBoundary, "tiw_library_boundary")
