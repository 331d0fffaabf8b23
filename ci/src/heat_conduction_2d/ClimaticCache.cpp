// The binary caches of a climatic country: little-endian 32-bit integers and
// floats, strings as string records.
//
// Caches are outside input. They are decoded from their bytes in memory: every
// count and record version is checked against what the bytes can still hold
// before anything is read or allocated, and a cache that does not end exactly
// after its last record is refused, so a damaged cache is never taken for data.

#include "heat_conduction_2d/Climatic.h"

#include "StringFile.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <istream>
#include <iterator>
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

// A read position in the bytes of a cache.
struct CacheCursor
{
    const char* at;
    const char* end;

    std::uint64_t left() const { return static_cast<std::uint64_t>(end - at); }

    bool readInt(std::int32_t& value)
    {
        if (left() < 4)
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(at);
        value = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
        at += 4;
        return true;
    }

    // Every float of a cache is a value: one that is not finite is refused.
    bool readFloat(float& value)
    {
        std::int32_t bits = 0;
        if (!readInt(bits))
            return false;
        float read = 0.0f;
        std::memcpy(&read, &bits, 4);
        if (!std::isfinite(read))
            return false;
        value = read;
        return true;
    }

    bool readString(std::wstring& text) { return loadStringFromBuffer(text, at, end); }

    // A count that the rest of the bytes can hold, at `recordBytes` per record at least.
    bool readCount(std::uint64_t recordBytes, std::size_t& count)
    {
        std::int32_t value = 0;
        if (!readInt(value) || value < 0 || static_cast<std::uint64_t>(value) * recordBytes > left())
            return false;
        count = static_cast<std::size_t>(value);
        return true;
    }
};

bool loadCityRecord(CacheCursor& cursor, ClimaticCity& city)
{
    std::int32_t version = 0;
    if (!cursor.readInt(version) || version < 0 || version > cityRecordVersion)
        return false;
    if (!cursor.readString(city.m_strName) || !cursor.readString(city.m_strID) ||
        !cursor.readInt(city.m_iGradientZone) || !cursor.readFloat(city.m_fAltitude))
        return false;
    for (float& t : city.m_fT)
        if (!cursor.readFloat(t))
            return false;
    for (float& pv : city.m_fPv)
        if (!cursor.readFloat(pv))
            return false;
    if (version >= 1 && !cursor.readFloat(city.m_fGradient))
        return false;
    return version < 2 || cursor.readFloat(city.m_fWinterProjectT);
}

bool loadTownRecord(CacheCursor& cursor, ClimaticTown& town)
{
    std::int32_t version = 0;
    if (!cursor.readInt(version) || version < 0 || version > townRecordVersion)
        return false;
    if (!cursor.readString(town.m_strLabel) || !cursor.readString(town.m_strName) ||
        !cursor.readString(town.m_strCityID) || !cursor.readInt(town.m_iColumn6) ||
        !cursor.readFloat(town.m_fColumn5) || !cursor.readFloat(town.m_fAltitude))
        return false;
    return version < 1 || cursor.readInt(town.m_iCode);
}

// The bytes from the read position of `stream` to its end.
std::string restOf(std::istream& stream)
{
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Reads one record of type Record from a stream through its in-memory
// decoder, leaving the stream just after the record (or failed).
template <class Record>
bool loadRecordFromStream(std::istream& stream, Record& record, bool (*decode)(CacheCursor&, Record&))
{
    const std::istream::pos_type start = stream.tellg();
    const std::string bytes = restOf(stream);
    CacheCursor cursor{bytes.data(), bytes.data() + bytes.size()};
    Record loaded;
    if (start == std::istream::pos_type(-1) || !decode(cursor, loaded))
    {
        stream.setstate(std::ios::failbit);
        return false;
    }
    stream.clear();
    stream.seekg(start + static_cast<std::streamoff>(cursor.at - bytes.data()));
    record = std::move(loaded);
    return true;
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
    return loadRecordFromStream<ClimaticCity>(stream, *this, &loadCityRecord);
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
    return loadRecordFromStream<ClimaticTown>(stream, *this, &loadTownRecord);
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
    return loadBinary(restOf(cities), restOf(towns));
}

bool ClimaticCountry::loadBinary(const std::string& cityBytes, const std::string& townBytes)
{
    CacheCursor cities{cityBytes.data(), cityBytes.data() + cityBytes.size()};
    CacheCursor towns{townBytes.data(), townBytes.data() + townBytes.size()};

    // Only version 0 exists; another one is a cache this program cannot read.
    std::int32_t version = -1;
    std::size_t cityCount = 0;
    if (!cities.readInt(version) || version != cacheFileVersion ||
        !cities.readCount(minCityRecordBytes, cityCount))
        return false;
    std::vector<ClimaticCity> newCities(cityCount);
    for (ClimaticCity& city : newCities)
        if (!loadCityRecord(cities, city))
            return false;

    std::size_t townCount = 0;
    if (!towns.readInt(version) || version != cacheFileVersion || !cities.readCount(0, townCount) ||
        cities.left() != 0 || static_cast<std::uint64_t>(townCount) * minTownRecordBytes > towns.left())
        return false;
    std::vector<ClimaticTown> newTowns(townCount);
    for (ClimaticTown& town : newTowns)
        if (!loadTownRecord(towns, town))
            return false;
    if (towns.left() != 0)
        return false;

    m_cities = std::move(newCities);
    m_towns = std::move(newTowns);
    initMaps();
    return true;
}

} // namespace ci::heat_conduction_2d
