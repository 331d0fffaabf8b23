#pragma once

// Round trips through Boost binary archives held in memory.

#include "any_serialization/AnySerialization.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

#include <sstream>
#include <string>

namespace ci::test
{

template <class T> std::string saveToBytes(const T& object, unsigned int flags = 0)
{
    std::ostringstream stream(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(stream, flags);
        archive << object;
    }
    return stream.str();
}

// Reads through Boost's own binary archive or through the checked archive
// that project files are read with.
template <class Archive = boost::archive::binary_iarchive, class T>
void loadFromBytes(const std::string& bytes, T& object, unsigned int flags = 0)
{
    std::istringstream stream(bytes, std::ios::binary);
    Archive archive(stream, flags);
    archive >> object;
}

// Replaces the 4-byte little-endian class version that follows a class's
// first tracking byte, `offset` bytes after the end of `marker` in `bytes`.
inline std::string withVersionAt(std::string bytes, const std::string& marker, std::size_t offset,
                                 unsigned char version)
{
    const std::size_t at = bytes.find(marker);
    if (at == std::string::npos)
        return std::string();
    bytes.at(at + marker.size() + offset) = static_cast<char>(version);
    return bytes;
}

} // namespace ci::test
