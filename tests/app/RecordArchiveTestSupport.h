#pragma once

// Archive bytes of single records for the record tests: saved with Boost's
// binary archive, read with Boost's or the checked archive.

#include "serialization/CheckedBinaryIArchive.h"

#include "AnySerializationTypes.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

#include <sstream>
#include <string>

namespace Veltrin::test
{

inline void registerValueTypes()
{
    static const bool registered = []
    {
        addAnySerializationTypes();
        return true;
    }();
    (void)registered;
}

template <class T> std::string saveRecord(const T& record)
{
    registerValueTypes();
    std::ostringstream stream(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(stream);
        archive << record;
    }
    return stream.str();
}

template <class Archive = ci::serialization::CheckedBinaryIArchive, class T>
void loadRecord(const std::string& bytes, T& record)
{
    registerValueTypes();
    std::istringstream stream(bytes, std::ios::binary);
    Archive archive(stream);
    archive >> record;
}

// Where the class version of the top-level record lies in `bytes`: after
// Boost's archive header (the signature, the library version in 2 bytes, the
// sizes of int, long, float and double in 1 byte each, the byte-order int in
// 4) and the record's tracking flag (1).
inline std::size_t topRecordVersionOffset(const std::string& bytes)
{
    const std::string signature = "serialization::archive";
    return bytes.find(signature) + signature.size() + 2 + 4 + 4 + 1;
}

} // namespace Veltrin::test
