#pragma once

// Values through Boost binary archives held in memory, and the byte forms of
// the Boost 1.74 binary archive (library version 18) from which expected
// archives are written by hand: lengths and counts are 8-byte little-endian
// integers, class versions 4-byte ones, and the first object of a class stored
// by value is preceded by its class information (tracking flag, 1 byte, and
// class version).

#include "any_serialization/AnySerialization.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

namespace ci::test
{

template <class T> std::string saveBytes(const T& object, unsigned int flags = boost::archive::no_header)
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
void loadBytes(const std::string& bytes, T& object, unsigned int flags = boost::archive::no_header)
{
    std::istringstream stream(bytes, std::ios::binary);
    Archive archive(stream, flags);
    archive >> object;
}

template <class T> std::string rawBytes(const T& value)
{
    std::string bytes(sizeof(T), '\0');
    std::memcpy(&bytes[0], &value, sizeof(T));
    return bytes;
}

inline std::string u32(std::uint32_t v)
{
    return rawBytes(v);
}

inline std::string u64(std::uint64_t v)
{
    return rawBytes(v);
}

// A std::string: its length, then its bytes.
inline std::string text(const std::string& s)
{
    return u64(s.size()) + s;
}

// Class information of an untracked class: tracking flag 0, then the version.
inline std::string classInfo(std::uint32_t version)
{
    return std::string(1, '\0') + u32(version);
}

// A boost::any stored as the first object of an archive: its class
// information, then the type name.
inline std::string anyStart(const std::string& typeName)
{
    return classInfo(0) + text(typeName);
}

// The type name stored by the first boost::any of an archive that holds a
// bare value; empty when the bytes are too short.
inline std::string storedTypeName(const std::string& bytes)
{
    if (bytes.size() < 13)
        return std::string();
    std::uint64_t length = 0;
    std::memcpy(&length, bytes.data() + 5, 8);
    return length > bytes.size() - 13 ? std::string() : bytes.substr(13, length);
}

} // namespace ci::test
