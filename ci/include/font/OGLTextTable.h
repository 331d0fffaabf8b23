#pragma once

// The bitmap font of an ".ogf" file without its GL texture: the header with the
// font metrics, the table of character cells, the lookup from character codes
// to cells and the quads that drawing a text emits. The GL side
// (ci::rendering::OGLText, ci_gui) uploads the texels that loading returns and
// sends the quads to GL; string measuring reads the same tables.
//
// File layout (little-endian, no padding): int32 file version, int32 header
// version, int32 font version, int32 size, 4 x int32 metrics, one byte, the
// font name as a string record (ci::saveStringToFile), int32 character count,
// per character 40 bytes (int32 version, uint32 code, float32 x and y offset,
// width, height, u0, v0, u1, v1), int32 texture width and height, then
// width x height luminance-alpha texel pairs, rows in GL upload order.
// Versions 0 and 1 are read; 2 and above are refused.

#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <type_traits>
#include <vector>

namespace ci::rendering
{

// Bounds on what a font file may claim; a file beyond them is refused before
// anything is allocated for it.
inline constexpr std::int32_t maxFontCharacterCount = 65536;
inline constexpr std::uint64_t maxFontCodeRange = 0x110000;
inline constexpr std::int32_t maxFontTextureSide = 16384;
// Bytes of one character record in the file.
inline constexpr std::uint64_t fontCharacterRecordBytes = 40;

template <class CharT> class OGLTextTable
{
public:
    struct Font
    {
        // Status 1, 176 for a font version of 2 or more, 175 when the file
        // ends early or the name record is damaged. Fails without a change.
        int load(std::istream& stream);

        // Size in pixels; lines are 1.5 x size apart.
        std::int32_t size = 10;
        // Kept with the font; drawing and measuring do not read them.
        std::int32_t metrics[4] = {0, 0, 0, 0};
        std::uint8_t style = 0;
        std::wstring name = L"Arial";
    };

    struct Character
    {
        // Status 1, 176 for a character version of 2 or more, 175 when the
        // file ends early. Fails without a change.
        int load(std::istream& stream);

        std::uint32_t code = 0;
        // Kept with the cell; drawing and measuring do not read them.
        float xOffset = 0.0f;
        float yOffset = 0.0f;
        // Advance and height of the cell in pixels at scale 1.
        float width = 0.0f;
        float height = 0.0f;
        // Texture coordinates of the top-left and bottom-right corners.
        float u0 = 0.0f;
        float v0 = 0.0f;
        float u1 = 0.0f;
        float v1 = 0.0f;
    };

    struct Header
    {
        // Everything before the texels. Status 1, 176 for a header, font or
        // character version of 2 or more, 175 for a character count out of
        // bounds or beyond the end of the file, or a file that ends early.
        // Fails without a change.
        int load(std::istream& stream);

        Font font;
        std::vector<Character> characters;
        std::int32_t textureWidth = 0;
        std::int32_t textureHeight = 0;
    };

    // Reads a whole font file, returning its texels (2 bytes each) in
    // `texels`. Status 1 on success; 13 when the file cannot be opened, 176
    // for a file version of 2 or more, 175 for a damaged header, a texture
    // size or code range out of bounds, or missing texels. On any failure the
    // table is empty (no characters, no lookup, first and last code 0) and
    // `texels` is left as it was.
    int load(const std::wstring& path, std::vector<unsigned char>& texels);
    int load(std::istream& stream, std::vector<unsigned char>& texels);

    const Header& getHeader() const { return m_header; }
    std::int32_t getSize() const { return m_header.font.size; }
    // Smallest and largest code of the table; a table without characters has
    // 2147483647 and 0, so that no code lies between them.
    std::uint32_t getFirstCode() const { return m_firstCode; }
    std::uint32_t getLastCode() const { return m_lastCode; }
    // Index into the character table for code - first code; a code listed
    // twice maps to its last occurrence, a code the table lacks to cell 0.
    const std::vector<int>& getLookup() const { return m_lookup; }

    // The cell drawn for `c`; null when `c` lies outside the code range.
    const Character* findCharacter(CharT c) const
    {
        const auto code = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<CharT>>(c));
        if (code < m_firstCode || code > m_lastCode)
            return nullptr;
        const std::size_t index = code - m_firstCode;
        if (index >= m_lookup.size())
            return nullptr;
        return &m_header.characters[static_cast<std::size_t>(m_lookup[index])];
    }

    // The extent of a text at scale 1, in pixels.
    struct Extent
    {
        float width = 0.0f;     // of the widest line
        float height = 0.0f;    // of the lines together
        float lastLine = 0.0f;  // the pen's position at the end of the last line
    };

    // Measures `count` characters of `text` from `begin`, up to its first NUL,
    // by the one rule every layout of drawn text uses: the height starts at
    // one line (1.5 x size) and each line feed adds the height of the line it
    // ends; a glyph taller than the height or its line raises both (so a tall
    // glyph of the first line counts again when a line feed follows). A code
    // outside the range adds nothing. An empty text measures (0, one line).
    Extent measure(const std::basic_string<CharT>& text, std::size_t begin = 0,
                   std::size_t count = std::basic_string<CharT>::npos) const
    {
        const float line = 1.5f * static_cast<float>(m_header.font.size);
        Extent extent;
        extent.height = line;
        float currentLine = line;
        const std::size_t rest = text.size() - std::min(begin, text.size());
        const std::size_t end = count < rest ? begin + count : text.size();
        for (std::size_t i = begin; i < end; ++i)
        {
            const CharT c = text[i];
            if (c == CharT(0))
                break;
            if (c == CharT(10))
            {
                extent.height += currentLine;
                extent.lastLine = 0.0f;
                currentLine = line;
                continue;
            }
            const Character* cell = findCharacter(c);
            if (cell == nullptr)
                continue;
            extent.lastLine += cell->width;
            extent.width = std::max(extent.width, extent.lastLine);
            extent.height = std::max(extent.height, cell->height);
            currentLine = std::max(currentLine, cell->height);
        }
        return extent;
    }

    // The quads of `text` up to its first NUL, in a frame with y upwards in
    // which (x, y) is the top-left corner of the first line: per drawn
    // character emit(u, v, px, py) for the corners top-left, bottom-left,
    // bottom-right and top-right. A line feed returns to x, 1.5 x size x
    // scale lower; a code outside the range is skipped without advancing.
    template <class Emit>
    void emitQuads(const std::basic_string<CharT>& text, float x, float y, float scale, Emit&& emit) const
    {
        const float lineStep = 1.5f * static_cast<float>(m_header.font.size) * scale;
        float penX = x;
        float penY = y;
        for (const CharT c : text)
        {
            if (c == CharT(0))
                break;
            if (c == CharT(10))
            {
                penX = x;
                penY -= lineStep;
                continue;
            }
            const Character* cell = findCharacter(c);
            if (cell == nullptr)
                continue;
            const float w = cell->width * scale;
            const float h = cell->height * scale;
            emit(cell->u0, cell->v0, penX, penY);
            emit(cell->u0, cell->v1, penX, penY - h);
            emit(cell->u1, cell->v1, penX + w, penY - h);
            emit(cell->u1, cell->v0, penX + w, penY);
            penX += w;
        }
    }

protected:
    // Back to a font without characters, as constructed.
    void clearTable();

private:
    Header m_header;
    std::uint32_t m_firstCode = 0;
    std::uint32_t m_lastCode = 0;
    std::vector<int> m_lookup;
};

extern template class OGLTextTable<wchar_t>;

} // namespace ci::rendering
