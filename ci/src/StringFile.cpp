#include "StringFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>

namespace ci
{

namespace
{

constexpr wchar_t replacementCharacter = 0xFFFD;

void appendLE32(std::string& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string encodeRecord(const std::wstring& text)
{
    std::string bytes;
    bytes.reserve(8 + 4 * (text.size() + 1));
    appendLE32(bytes, static_cast<std::uint32_t>(text.size() + 1));
    appendLE32(bytes, 4);
    for (const wchar_t c : text)
        appendLE32(bytes, static_cast<std::uint32_t>(c));
    appendLE32(bytes, 0);
    return bytes;
}

std::uint32_t readLE(const unsigned char* p, std::uint32_t size)
{
    std::uint32_t value = 0;
    for (std::uint32_t i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return value;
}

bool isScalarValue(std::uint32_t c)
{
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// Decodes `count` units of `size` bytes up to the first NUL.
std::wstring decodeUnits(const unsigned char* data, std::uint32_t count, std::uint32_t size)
{
    std::wstring text;
    text.reserve(count);
    if (size == 4)
    {
        // UTF-32, the size every record is written with.
        for (std::uint32_t i = 0; i < count; ++i, data += 4)
        {
            const std::uint32_t unit = static_cast<std::uint32_t>(data[0]) |
                                       (static_cast<std::uint32_t>(data[1]) << 8) |
                                       (static_cast<std::uint32_t>(data[2]) << 16) |
                                       (static_cast<std::uint32_t>(data[3]) << 24);
            if (unit == 0)
                break;
            text += isScalarValue(unit) ? static_cast<wchar_t>(unit) : replacementCharacter;
        }
        return text;
    }
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const std::uint32_t unit = readLE(data + static_cast<std::size_t>(i) * size, size);
        if (unit == 0)
            break;
        if (size != 2)
        {
            text += isScalarValue(unit) ? static_cast<wchar_t>(unit) : replacementCharacter;
            continue;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count)
        {
            const std::uint32_t low = readLE(data + static_cast<std::size_t>(i + 1) * 2, 2);
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                text += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        text += (unit >= 0xD800 && unit <= 0xDFFF) ? replacementCharacter : static_cast<wchar_t>(unit);
    }
    return text;
}

bool headerAcceptable(std::uint32_t count, std::uint32_t size)
{
    return count <= maxStringRecordCount && size >= 1 && size <= 4;
}

// Bytes left in a seekable stream; the maximum when it cannot be told.
std::uint64_t remainingBytes(std::istream& stream)
{
    const std::istream::pos_type here = stream.tellg();
    if (here == std::istream::pos_type(-1))
        return std::numeric_limits<std::uint64_t>::max();
    stream.seekg(0, std::ios::end);
    const std::istream::pos_type end = stream.tellg();
    stream.seekg(here);
    if (end == std::istream::pos_type(-1) || end < here)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(end - here);
}

std::uint64_t remainingBytes(std::FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return std::numeric_limits<std::uint64_t>::max();
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    if (end < here)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(end - here);
}

bool readWord(std::istream& stream, std::uint32_t& value)
{
    std::array<unsigned char, 4> bytes{};
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), 4))
        return false;
    value = readLE(bytes.data(), 4);
    return true;
}

bool readWord(std::FILE* file, std::uint32_t& value)
{
    std::array<unsigned char, 4> bytes{};
    if (std::fread(bytes.data(), 1, 4, file) != 4)
        return false;
    value = readLE(bytes.data(), 4);
    return true;
}

void markFailed(std::istream& stream)
{
    stream.setstate(std::ios::failbit);
}

void markFailed(std::FILE*)
{
}

bool readBytes(std::istream& stream, unsigned char* data, std::size_t n)
{
    return static_cast<bool>(stream.read(reinterpret_cast<char*>(data), static_cast<std::streamsize>(n)));
}

bool readBytes(std::FILE* file, unsigned char* data, std::size_t n)
{
    return std::fread(data, 1, n, file) == n;
}

template <class Source> bool loadRecord(std::wstring& text, Source& source)
{
    std::uint32_t count = 0;
    std::uint32_t size = 0;
    if (!readWord(source, count) || !readWord(source, size))
        return false;
    if (count == 0)
        return false;
    const std::uint64_t bytes = static_cast<std::uint64_t>(count) * size;
    if (!headerAcceptable(count, size) || bytes > remainingBytes(source))
    {
        markFailed(source);
        return false;
    }
    std::string buffer(static_cast<std::size_t>(bytes), '\0');
    auto* data = reinterpret_cast<unsigned char*>(buffer.data());
    if (!readBytes(source, data, buffer.size()))
        return false;
    text = decodeUnits(data, count, size);
    return true;
}

} // namespace

bool saveStringToFile(const std::wstring& text, std::FILE* file)
{
    const std::string bytes = encodeRecord(text);
    return file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool saveStringToFile(const std::wstring& text, std::ostream& stream)
{
    const std::string bytes = encodeRecord(text);
    return static_cast<bool>(stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
}

bool loadStringFromFile(std::wstring& text, std::FILE* file)
{
    return file && loadRecord(text, file);
}

bool loadStringFromFile(std::wstring& text, std::istream& stream)
{
    return loadRecord(text, stream);
}

bool loadStringFromBuffer(std::wstring& text, const char*& cursor, const char* end)
{
    if (!cursor || !end || end < cursor || end - cursor < 8)
        return false;
    const auto* header = reinterpret_cast<const unsigned char*>(cursor);
    const std::uint32_t count = readLE(header, 4);
    const std::uint32_t size = readLE(header + 4, 4);
    if (count == 0 || !headerAcceptable(count, size))
        return false;
    const std::uint64_t bytes = static_cast<std::uint64_t>(count) * size;
    if (bytes > static_cast<std::uint64_t>(end - cursor) - 8)
        return false;
    text = decodeUnits(header + 8, count, size);
    cursor += 8 + static_cast<std::ptrdiff_t>(bytes);
    return true;
}

bool saveStringGridToFile(const StringGrid& grid, std::ostream& stream)
{
    std::string header;
    appendLE32(header, static_cast<std::uint32_t>(grid.size()));
    stream.write(header.data(), 4);
    for (const auto& row : grid)
    {
        header.clear();
        appendLE32(header, static_cast<std::uint32_t>(row.size()));
        stream.write(header.data(), 4);
        for (const auto& cell : row)
            saveStringToFile(cell, stream);
    }
    return static_cast<bool>(stream);
}

bool loadStringGridFromFile(StringGrid& grid, std::istream& stream)
{
    // Every row takes at least its 4-byte cell count, every cell at least the
    // 12 bytes of an empty record.
    constexpr std::uint64_t minRowBytes = 4;
    constexpr std::uint64_t minCellBytes = 12;

    std::uint32_t rows = 0;
    if (!readWord(stream, rows))
        return false;
    if (rows > maxStringGridCount || rows * minRowBytes > remainingBytes(stream))
    {
        markFailed(stream);
        return false;
    }
    grid.resize(rows);
    for (auto& row : grid)
    {
        std::uint32_t cells = 0;
        if (!readWord(stream, cells))
            return false;
        if (cells > maxStringGridCount || cells * minCellBytes > remainingBytes(stream))
        {
            markFailed(stream);
            return false;
        }
        row.resize(cells);
        for (auto& cell : row)
            if (!loadStringFromFile(cell, stream))
                return false;
    }
    return true;
}

} // namespace ci
