#pragma once

// A value written with Boost's binary archive into bytes, and read back from bytes through the
// checked archive (or another one), for the archive tests.

#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <sstream>
#include <string>

namespace archive_bytes
{
template <class T> std::string save(const T& value)
{
    std::ostringstream out(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(out);
        archive << boost::serialization::make_nvp("value", value);
    }
    return out.str();
}

template <class T, class Archive = ci::serialization::CheckedBinaryIArchive>
void load(const std::string& bytes, T& value)
{
    std::istringstream in(bytes, std::ios::binary);
    Archive archive(in);
    archive >> boost::serialization::make_nvp("value", value);
}
} // namespace archive_bytes
