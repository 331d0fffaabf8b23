#pragma once

// ".ogf" font files written byte by byte for the font tests, independently of
// the reader: every field little-endian, the name as a string record (count
// with the terminator, 4 bytes per character, UTF-32).

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace ci::test
{

struct OgfTestCell
{
    std::int32_t version = 1;
    std::uint32_t code = 0;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
};

struct OgfTestFont
{
    std::int32_t fileVersion = 1;
    std::int32_t headerVersion = 1;
    std::int32_t fontVersion = 1;
    std::int32_t size = 12;
    std::int32_t metrics[4] = {9, -3, 14, 11};
    std::uint8_t style = 2;
    std::wstring name = L"Test Sans \u03b8";
    std::vector<OgfTestCell> cells;
    // Stored in place of the number of cells when set.
    std::optional<std::int32_t> storedCount;
    std::int32_t width = 4;
    std::int32_t height = 2;
    // The texel block as stored; by default width x height pairs numbered
    // (luminance 2 i, alpha 255 - i for texel i).
    std::optional<std::string> texels;

    std::string defaultTexels() const
    {
        std::string block;
        const long long count = static_cast<long long>(width) * height;
        for (long long i = 0; i < count; ++i)
        {
            block.push_back(static_cast<char>(static_cast<unsigned char>(2 * i)));
            block.push_back(static_cast<char>(static_cast<unsigned char>(255 - i)));
        }
        return block;
    }

    std::string bytes() const
    {
        std::string out;
        putInt(out, static_cast<std::uint32_t>(fileVersion));
        putInt(out, static_cast<std::uint32_t>(headerVersion));
        putInt(out, static_cast<std::uint32_t>(fontVersion));
        putInt(out, static_cast<std::uint32_t>(size));
        for (const std::int32_t metric : metrics)
            putInt(out, static_cast<std::uint32_t>(metric));
        out.push_back(static_cast<char>(style));
        putInt(out, static_cast<std::uint32_t>(name.size() + 1));
        putInt(out, 4);
        for (const wchar_t c : name)
            putInt(out, static_cast<std::uint32_t>(c));
        putInt(out, 0);
        putInt(out, static_cast<std::uint32_t>(storedCount ? *storedCount
                                                           : static_cast<std::int32_t>(cells.size())));
        for (const OgfTestCell& cell : cells)
        {
            putInt(out, static_cast<std::uint32_t>(cell.version));
            putInt(out, cell.code);
            for (const float value :
                 {cell.xOffset, cell.yOffset, cell.width, cell.height, cell.u0, cell.v0, cell.u1, cell.v1})
                putFloat(out, value);
        }
        putInt(out, static_cast<std::uint32_t>(width));
        putInt(out, static_cast<std::uint32_t>(height));
        out += texels ? *texels : defaultTexels();
        return out;
    }

    static void putInt(std::string& out, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
    static void putFloat(std::string& out, float value)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        putInt(out, bits);
    }
};

// Four cells: 'A', 'D', then 'B' twice (the second wins), so that the code
// range 65 .. 68 lacks 'C'. Texture 4 x 2.
inline OgfTestFont sampleOgfFont()
{
    OgfTestFont font;
    font.cells = {
        {1, 'A', 0.5f, -0.5f, 5.0f, 8.0f, 0.0f, 0.0f, 0.25f, 0.5f},
        {0, 'D', 0.0f, 0.0f, 6.0f, 9.0f, 0.25f, 0.0f, 0.5f, 0.5f},
        {1, 'B', 0.0f, 0.0f, 1.0f, 1.0f, 0.5f, 0.0f, 0.75f, 0.5f},
        {1, 'B', 0.0f, 0.0f, 7.0f, 10.0f, 0.75f, 0.5f, 1.0f, 1.0f},
    };
    return font;
}

} // namespace ci::test
