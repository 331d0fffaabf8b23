// The binary caches of a climatic country: little-endian 32-bit integers and
// floats, strings as string records.
//
// Caches are outside input. Every count and record version is checked against
// what the stream can still hold before anything is read or allocated, and a
// cache that does not end exactly after its last record is refused, so a
// damaged cache is never taken for data.

#include "heat_conduction_2d/Climatic.h"

#include "StringFile.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>
#include <utility>

namespace ci::heat_conduction_2d
{

namespace
{

constexpr std::int32_t cacheFileVersion = 0;
constexpr std::int32_t cityRecordVersion = 2;
constexpr std::int32_t townRecordVersion = 1;

// Smallest records: an empty string record takes 12 bytes.
constexpr std::uint64_t minStringBytes = 12;
constexpr std::uint64_t minCityRecordBytes = 4 + 2 * minStringBytes + 4 + 4 + 24 * 4;
constexpr std::uint64_t minTownRecordBytes = 4 + 3 * minStringBytes + 4 + 4 + 4;

void writeInt(std::ostream& stream, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    const std::array<char, 4> bytes{static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                                    static_cast<char>((bits >> 16) & 0xFF), static_cast<char>((bits >> 24) & 0xFF)};
    stream.write(bytes.data(), 4);
}

void writeFloat(std::ostream& stream, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    writeInt(stream, static_cast<std::int32_t>(bits));
}

bool readInt(std::istream& stream, std::int32_t& value)
{
    std::array<unsigned char, 4> bytes{};
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), 4))
        return false;
    const std::uint32_t bits = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                               (static_cast<std::uint32_t>(bytes[2]) << 16) |
                               (static_cast<std::uint32_t>(bytes[3]) << 24);
    value = static_cast<std::int32_t>(bits);
    return true;
}

bool readFloat(std::istream& stream, float& value)
{
    std::int32_t bits = 0;
    if (!readInt(stream, bits))
        return false;
    std::memcpy(&value, &bits, 4);
    return true;
}

bool readFloats(std::istream& stream, std::array<float, 12>& values)
{
    for (float& value : values)
        if (!readFloat(stream, value))
            return false;
    return true;
}

bool refuse(std::istream& stream)
{
    stream.setstate(std::ios::failbit);
    return false;
}

// Bytes between the read position and the end; 0 when it cannot be told.
std::uint64_t bytesLeft(std::istream& stream)
{
    const std::istream::pos_type here = stream.tellg();
    if (here == std::istream::pos_type(-1))
        return 0;
    stream.seekg(0, std::ios::end);
    const std::istream::pos_type end = stream.tellg();
    stream.seekg(here);
    if (end == std::istream::pos_type(-1) || end < here)
        return 0;
    return static_cast<std::uint64_t>(end - here);
}

// A count that the rest of the stream can hold, at `recordBytes` per record at least.
bool readCount(std::istream& stream, std::uint64_t recordBytes, std::size_t& count)
{
    std::int32_t value = 0;
    if (!readInt(stream, value) || value < 0 || static_cast<std::uint64_t>(value) * recordBytes > bytesLeft(stream))
        return refuse(stream);
    count = static_cast<std::size_t>(value);
    return true;
}

bool atEnd(std::istream& stream)
{
    return stream.peek() == std::istream::traits_type::eof();
}

} // namespace

bool ClimaticCity::saveBinary(std::ostream& stream) const
{
    writeInt(stream, cityRecordVersion);
    saveStringToFile(m_strName, stream);
    saveStringToFile(m_strID, stream);
    writeInt(stream, m_iGradientZone);
    writeFloat(stream, m_fAltitude);
    for (const float t : m_fT)
        writeFloat(stream, t);
    for (const float pv : m_fPv)
        writeFloat(stream, pv);
    writeFloat(stream, m_fGradient);
    writeFloat(stream, m_fWinterProjectT);
    return static_cast<bool>(stream);
}

bool ClimaticCity::loadBinary(std::istream& stream)
{
    ClimaticCity city;
    std::int32_t version = 0;
    if (!readInt(stream, version) || version < 0 || version > cityRecordVersion)
        return refuse(stream);
    if (!loadStringFromFile(city.m_strName, stream) || !loadStringFromFile(city.m_strID, stream) ||
        !readInt(stream, city.m_iGradientZone) || !readFloat(stream, city.m_fAltitude) ||
        !readFloats(stream, city.m_fT) || !readFloats(stream, city.m_fPv))
        return refuse(stream);
    if (version >= 1 && !readFloat(stream, city.m_fGradient))
        return refuse(stream);
    if (version >= 2 && !readFloat(stream, city.m_fWinterProjectT))
        return refuse(stream);
    *this = std::move(city);
    return true;
}

bool ClimaticTown::saveBinary(std::ostream& stream) const
{
    writeInt(stream, townRecordVersion);
    saveStringToFile(m_strLabel, stream);
    saveStringToFile(m_strName, stream);
    saveStringToFile(m_strCityID, stream);
    writeInt(stream, m_iColumn6);
    writeFloat(stream, m_fColumn5);
    writeFloat(stream, m_fAltitude);
    writeInt(stream, m_iCode);
    return static_cast<bool>(stream);
}

bool ClimaticTown::loadBinary(std::istream& stream)
{
    ClimaticTown town;
    std::int32_t version = 0;
    if (!readInt(stream, version) || version < 0 || version > townRecordVersion)
        return refuse(stream);
    if (!loadStringFromFile(town.m_strLabel, stream) || !loadStringFromFile(town.m_strName, stream) ||
        !loadStringFromFile(town.m_strCityID, stream) || !readInt(stream, town.m_iColumn6) ||
        !readFloat(stream, town.m_fColumn5) || !readFloat(stream, town.m_fAltitude))
        return refuse(stream);
    if (version >= 1 && !readInt(stream, town.m_iCode))
        return refuse(stream);
    *this = std::move(town);
    return true;
}

bool ClimaticCountry::saveBinary(std::ostream& cities, std::ostream& towns) const
{
    if (m_cities.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) ||
        m_towns.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return false;
    writeInt(cities, cacheFileVersion);
    writeInt(cities, static_cast<std::int32_t>(m_cities.size()));
    for (const ClimaticCity& city : m_cities)
        city.saveBinary(cities);
    writeInt(towns, cacheFileVersion);
    writeInt(cities, static_cast<std::int32_t>(m_towns.size()));
    for (const ClimaticTown& town : m_towns)
        town.saveBinary(towns);
    return cities && towns;
}

bool ClimaticCountry::loadBinary(std::istream& cities, std::istream& towns)
{
    // Only version 0 exists; another one is a cache this program cannot read.
    std::int32_t version = -1;
    std::size_t cityCount = 0;
    if (!readInt(cities, version) || version != cacheFileVersion ||
        !readCount(cities, minCityRecordBytes, cityCount))
        return false;
    std::vector<ClimaticCity> newCities(cityCount);
    for (ClimaticCity& city : newCities)
        if (!city.loadBinary(cities))
            return false;

    std::size_t townCount = 0;
    if (!readInt(towns, version) || version != cacheFileVersion || !readCount(cities, 0, townCount) ||
        !atEnd(cities) || static_cast<std::uint64_t>(townCount) * minTownRecordBytes > bytesLeft(towns))
        return false;
    std::vector<ClimaticTown> newTowns(townCount);
    for (ClimaticTown& town : newTowns)
        if (!town.loadBinary(towns))
            return false;
    if (!atEnd(towns))
        return false;

    m_cities = std::move(newCities);
    m_towns = std::move(newTowns);
    initMaps();
    return true;
}

} // namespace ci::heat_conduction_2d
