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

void writeCacheInt(std::ostream& stream, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    const std::array<char, 4> bytes{static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                                    static_cast<char>((bits >> 16) & 0xFF),
                                    static_cast<char>((bits >> 24) & 0xFF)};
    stream.write(bytes.data(), 4);
}

void writeCacheFloat(std::ostream& stream, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    writeCacheInt(stream, static_cast<std::int32_t>(bits));
}

bool readCacheInt(std::istream& stream, std::int32_t& value)
{
    std::array<unsigned char, 4> bytes{};
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), 4))
        return false;
    const std::uint32_t bits =
        static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
        (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    value = static_cast<std::int32_t>(bits);
    return true;
}

// The fixed-width part of a record, read at once and decoded word by word.
template <std::size_t Words> class CacheWordBlock
{
public:
    bool read(std::istream& stream, std::size_t words)
    {
        return static_cast<bool>(
            stream.read(reinterpret_cast<char*>(m_bytes.data()), static_cast<std::streamsize>(4 * words)));
    }
    std::int32_t intAt(std::size_t i) const
    {
        const unsigned char* p = m_bytes.data() + 4 * i;
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
    }
    float floatAt(std::size_t i) const
    {
        const std::int32_t bits = intAt(i);
        float value = 0.0f;
        std::memcpy(&value, &bits, 4);
        return value;
    }

private:
    std::array<unsigned char, 4 * Words> m_bytes{};
};

bool refuseCache(std::istream& stream)
{
    stream.setstate(std::ios::failbit);
    return false;
}

// Bytes between the read position and the end; 0 when it cannot be told.
std::uint64_t cacheBytesLeft(std::istream& stream)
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
bool readCacheCount(std::istream& stream, std::uint64_t recordBytes, std::size_t& count)
{
    std::int32_t value = 0;
    if (!readCacheInt(stream, value) || value < 0 ||
        static_cast<std::uint64_t>(value) * recordBytes > cacheBytesLeft(stream))
        return refuseCache(stream);
    count = static_cast<std::size_t>(value);
    return true;
}

bool cacheAtEnd(std::istream& stream)
{
    return stream.peek() == std::istream::traits_type::eof();
}

} // namespace

bool ClimaticCity::saveBinary(std::ostream& stream) const
{
    writeCacheInt(stream, cityRecordVersion);
    saveStringToFile(m_strName, stream);
    saveStringToFile(m_strID, stream);
    writeCacheInt(stream, m_iGradientZone);
    writeCacheFloat(stream, m_fAltitude);
    for (const float t : m_fT)
        writeCacheFloat(stream, t);
    for (const float pv : m_fPv)
        writeCacheFloat(stream, pv);
    writeCacheFloat(stream, m_fGradient);
    writeCacheFloat(stream, m_fWinterProjectT);
    return static_cast<bool>(stream);
}

bool ClimaticCity::loadBinary(std::istream& stream)
{
    ClimaticCity city;
    std::int32_t version = 0;
    if (!readCacheInt(stream, version) || version < 0 || version > cityRecordVersion)
        return refuseCache(stream);
    // Zone, altitude, 12 temperatures, 12 pressures, then the gradient (version 1)
    // and the winter design temperature (version 2).
    CacheWordBlock<28> block;
    if (!loadStringFromFile(city.m_strName, stream) || !loadStringFromFile(city.m_strID, stream) ||
        !block.read(stream, 26 + static_cast<std::size_t>(version)))
        return refuseCache(stream);
    city.m_iGradientZone = block.intAt(0);
    city.m_fAltitude = block.floatAt(1);
    for (std::size_t m = 0; m < 12; ++m)
    {
        city.m_fT[m] = block.floatAt(2 + m);
        city.m_fPv[m] = block.floatAt(14 + m);
    }
    if (version >= 1)
        city.m_fGradient = block.floatAt(26);
    if (version >= 2)
        city.m_fWinterProjectT = block.floatAt(27);
    *this = std::move(city);
    return true;
}

bool ClimaticTown::saveBinary(std::ostream& stream) const
{
    writeCacheInt(stream, townRecordVersion);
    saveStringToFile(m_strLabel, stream);
    saveStringToFile(m_strName, stream);
    saveStringToFile(m_strCityID, stream);
    writeCacheInt(stream, m_iColumn6);
    writeCacheFloat(stream, m_fColumn5);
    writeCacheFloat(stream, m_fAltitude);
    writeCacheInt(stream, m_iCode);
    return static_cast<bool>(stream);
}

bool ClimaticTown::loadBinary(std::istream& stream)
{
    ClimaticTown town;
    std::int32_t version = 0;
    if (!readCacheInt(stream, version) || version < 0 || version > townRecordVersion)
        return refuseCache(stream);
    // Column 6, column 5, altitude and, from version 1, the town code.
    CacheWordBlock<4> block;
    if (!loadStringFromFile(town.m_strLabel, stream) || !loadStringFromFile(town.m_strName, stream) ||
        !loadStringFromFile(town.m_strCityID, stream) ||
        !block.read(stream, 3 + static_cast<std::size_t>(version)))
        return refuseCache(stream);
    town.m_iColumn6 = block.intAt(0);
    town.m_fColumn5 = block.floatAt(1);
    town.m_fAltitude = block.floatAt(2);
    if (version >= 1)
        town.m_iCode = block.intAt(3);
    *this = std::move(town);
    return true;
}

bool ClimaticCountry::saveBinary(std::ostream& cities, std::ostream& towns) const
{
    if (m_cities.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) ||
        m_towns.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return false;
    writeCacheInt(cities, cacheFileVersion);
    writeCacheInt(cities, static_cast<std::int32_t>(m_cities.size()));
    for (const ClimaticCity& city : m_cities)
        city.saveBinary(cities);
    writeCacheInt(towns, cacheFileVersion);
    writeCacheInt(cities, static_cast<std::int32_t>(m_towns.size()));
    for (const ClimaticTown& town : m_towns)
        town.saveBinary(towns);
    return cities && towns;
}

bool ClimaticCountry::loadBinary(std::istream& cities, std::istream& towns)
{
    // Only version 0 exists; another one is a cache this program cannot read.
    std::int32_t version = -1;
    std::size_t cityCount = 0;
    if (!readCacheInt(cities, version) || version != cacheFileVersion ||
        !readCacheCount(cities, minCityRecordBytes, cityCount))
        return false;
    std::vector<ClimaticCity> newCities(cityCount);
    for (ClimaticCity& city : newCities)
        if (!city.loadBinary(cities))
            return false;

    std::size_t townCount = 0;
    if (!readCacheInt(towns, version) || version != cacheFileVersion ||
        !readCacheCount(cities, 0, townCount) || !cacheAtEnd(cities) ||
        static_cast<std::uint64_t>(townCount) * minTownRecordBytes > cacheBytesLeft(towns))
        return false;
    std::vector<ClimaticTown> newTowns(townCount);
    for (ClimaticTown& town : newTowns)
        if (!town.loadBinary(towns))
            return false;
    if (!cacheAtEnd(towns))
        return false;

    m_cities = std::move(newCities);
    m_towns = std::move(newTowns);
    initMaps();
    return true;
}

} // namespace ci::heat_conduction_2d
