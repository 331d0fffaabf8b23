#pragma once

// Saving and loading single records in memory, as the project file stores them.

#include "math/vec2.h"
#include "parameter/ParameterMap.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/any.hpp>

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ci::test3d
{

template <class T> std::string saveRecord(const T& record)
{
    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out);
        archive << boost::serialization::make_nvp("record", record);
    }
    return out.str();
}

template <class Archive = ci::serialization::CheckedBinaryIArchive, class T>
void loadRecord(const std::string& bytes, T& record)
{
    std::istringstream in(bytes);
    Archive archive(in);
    archive >> boost::serialization::make_nvp("record", record);
}

// Where the class version of the top record lies: after the archive header,
// the record's tracking byte.
inline std::size_t topRecordVersionOffset(const std::string& bytes)
{
    const std::string signature = "serialization::archive";
    return bytes.find(signature) + signature.size() + 2 + 4 + 4 + 1;
}

// The archive with another class version of its top record, which was
// saved with version `saved`.
inline std::string withTopVersion(const std::string& bytes, std::uint32_t version, std::uint32_t saved = 1)
{
    std::string changed = bytes;
    const std::size_t at = topRecordVersionOffset(bytes);
    std::uint32_t stored = 0;
    std::memcpy(&stored, changed.data() + at, 4);
    EXPECT_EQ(stored, saved) << "the version is not where the test looks for it";
    std::memcpy(&changed[at], &version, 4);
    return changed;
}

// The text of the error a load ends with; empty when it loaded.
template <class T> std::string loadError(const std::string& bytes, T& record)
{
    try
    {
        loadRecord(bytes, record);
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return std::string();
}


// Parameter maps of the stack and the descriptors hold these value types.
inline bool sameValue(const boost::any& a, const boost::any& b)
{
    if (a.type() != b.type())
        return false;
    if (const auto* v = boost::any_cast<double>(&a))
        return *v == boost::any_cast<double>(b);
    if (const auto* v = boost::any_cast<int>(&a))
        return *v == boost::any_cast<int>(b);
    if (const auto* v = boost::any_cast<bool>(&a))
        return *v == boost::any_cast<bool>(b);
    if (const auto* v = boost::any_cast<std::string>(&a))
        return *v == boost::any_cast<std::string>(b);
    if (const auto* v = boost::any_cast<std::wstring>(&a))
        return *v == boost::any_cast<std::wstring>(b);
    if (const auto* v = boost::any_cast<ci::math::vec2<int>>(&a))
        return *v == boost::any_cast<ci::math::vec2<int>>(b);
    ADD_FAILURE() << "no comparison for " << a.type().name();
    return false;
}

inline bool sameMap(const ci::ParameterMap& a, const ci::ParameterMap& b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !sameValue(i->second, j->second))
            return false;
    return true;
}

inline bool sameMaps(const std::vector<ci::ParameterMap>& a, const std::vector<ci::ParameterMap>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameMap(a[i], b[i]))
            return false;
    return true;
}

} // namespace ci::test3d
