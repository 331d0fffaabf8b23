#pragma once

// Little-endian byte access for the first-generation record stream: a reader
// over bytes held in memory that refuses every read past the end and every
// count that the remaining bytes cannot hold, and a writer that collects the
// bytes of one stream.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace ci::heat_conduction_2d::first_generation::ox1_stream
{

// Status codes of the stream format.
constexpr int statusOk = 1;
constexpr int statusCloseFailed = 8;
constexpr int statusNotAProject = 174;
constexpr int statusNewerRecord = 176;
constexpr int statusDamaged = 177;

// Ends the reading of a stream with a status; caught by the project reader.
struct StreamFailure
{
    int status;
};

class ByteReader
{
public:
    ByteReader(const unsigned char* begin, const unsigned char* end) : m_pCursor(begin), m_pEnd(end) {}

    std::size_t remaining() const { return static_cast<std::size_t>(m_pEnd - m_pCursor); }
    const unsigned char* cursor() const { return m_pCursor; }

    void skip(std::size_t bytes)
    {
        need(bytes);
        m_pCursor += bytes;
    }
    std::int32_t int32() { return static_cast<std::int32_t>(uint32()); }
    std::uint32_t uint32()
    {
        need(4);
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(m_pCursor[i]) << (8 * i);
        m_pCursor += 4;
        return value;
    }
    double float64()
    {
        need(8);
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<std::uint64_t>(m_pCursor[i]) << (8 * i);
        m_pCursor += 8;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    float float32()
    {
        const std::uint32_t bits = uint32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    bool byte()
    {
        need(1);
        return *m_pCursor++ != 0;
    }

    // A record's version: a newer one than the reader knows gives 176, a
    // negative one (no writer made it) 177.
    int version(int newest)
    {
        const std::int32_t value = int32();
        if (value > newest)
            throw StreamFailure{statusNewerRecord};
        if (value < 0)
            throw StreamFailure{statusDamaged};
        return value;
    }
    // A list count, refused when negative or when its elements, each at
    // least minimumBytes long, cannot fit in what is left.
    std::size_t count(std::size_t minimumBytes)
    {
        const std::int32_t value = int32();
        if (value < 0 || static_cast<std::size_t>(value) > remaining() / minimumBytes)
            throw StreamFailure{statusDamaged};
        return static_cast<std::size_t>(value);
    }

    // Moves the cursor (string records are read by their own loader).
    void setCursor(const unsigned char* cursor) { m_pCursor = cursor; }

private:
    void need(std::size_t bytes) const
    {
        if (bytes > remaining())
            throw StreamFailure{statusDamaged};
    }

    const unsigned char* m_pCursor;
    const unsigned char* m_pEnd;
};

class ByteWriter
{
public:
    void int32(std::int32_t value) { uint32(static_cast<std::uint32_t>(value)); }
    void uint32(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_strBytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    void float64(double value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 8; ++i)
            m_strBytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    void float32(float value)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        uint32(bits);
    }
    void byte(bool value) { m_strBytes += static_cast<char>(value ? 1 : 0); }
    void zeros(std::size_t count) { m_strBytes.append(count, '\0'); }
    void raw(const std::string& bytes) { m_strBytes += bytes; }
    // A list count; lists longer than an int32 cannot be stored.
    void count(std::size_t value) { int32(static_cast<std::int32_t>(value)); }

    const std::string& bytes() const { return m_strBytes; }

private:
    std::string m_strBytes;
};

} // namespace ci::heat_conduction_2d::first_generation::ox1_stream
