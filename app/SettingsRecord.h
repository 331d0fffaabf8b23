#pragma once

// Two texts that every settings body carries after its map. Nothing in the
// program reads them; they are loaded with the settings and written back as
// they were loaded. Class version 1 stores two narrow strings; a record of
// version 0 holds two wide strings, which are read as UTF-8.

#include <boost/serialization/version.hpp>

#include <string>

namespace Veltrin
{

struct SettingsRecord
{
    std::string m_first;
    std::string m_second;

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

inline bool operator==(const SettingsRecord& a, const SettingsRecord& b)
{
    return a.m_first == b.m_first && a.m_second == b.m_second;
}

} // namespace Veltrin

BOOST_CLASS_VERSION(Veltrin::SettingsRecord, 1)
