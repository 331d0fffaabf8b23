// Renders the bitmap fonts of the drawing area (".ogf" files) from TrueType
// fonts with FreeType: four sizes, each regular, bold and italic, covering
// Latin-1, Latin Extended-A, the Greek letters and the signs of the program's
// texts. Run by the build:
//
//   veltrin_font_generator <regular.ttf> <bold.ttf> <italic.ttf> <output folder>...
//
// writes font1.ogf, font1_bold.ogf, font1_italic.ogf, ... font4_italic.ogf
// into every output folder (the same files for every interface language).
//
// Each glyph gets a cell as wide as its advance and as high as the face's
// line (ascender to descender), in a luminance-alpha texture (luminance 255,
// alpha the coverage) whose first row is the top (v = 0). Cells are two texels
// apart so that the mipmap levels of neighbours do not bleed into each other.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

struct FontFile
{
    const char* name;
    int pixelSize;
};

// The order of the canvas's font ids: regular, large, medium, very large.
const FontFile kFontFiles[] = {{"font1", 13}, {"font2", 20}, {"font3", 16}, {"font4", 26}};

struct Style
{
    const char* suffix;
    std::uint8_t code;
};

const Style kStyles[] = {{"", 0}, {"_bold", 1}, {"_italic", 2}};

constexpr int kCellGap = 2;
constexpr std::int32_t kRecordVersion = 1;

std::vector<std::uint32_t> coveredCodes()
{
    std::vector<std::uint32_t> codes;
    const auto range = [&codes](std::uint32_t first, std::uint32_t last)
    {
        for (std::uint32_t c = first; c <= last; ++c)
            codes.push_back(c);
    };
    range(0x20, 0x7E);   // ASCII
    range(0xA0, 0xFF);   // Latin-1: ° ² ³ µ · × ÷ and the accented letters
    range(0x100, 0x17F); // Latin Extended-A
    range(0x391, 0x3A1); // Greek capitals (U+03A2 is unassigned)
    range(0x3A3, 0x3A9);
    range(0x3B1, 0x3C9); // Greek small letters: δ θ λ μ π ψ ...
    for (std::uint32_t c :
         {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x2030u, 0x2032u,
          0x2033u, 0x2070u, 0x2074u, 0x2075u, 0x2076u, 0x2077u, 0x2078u, 0x2079u, 0x20ACu, 0x2122u,
          0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2194u, 0x2202u, 0x2206u, 0x2207u, 0x2211u, 0x2212u,
          0x2218u, 0x221Au, 0x221Eu, 0x2248u, 0x2260u, 0x2264u, 0x2265u})
        codes.push_back(c);
    range(0x2080, 0x2089); // subscript digits
    return codes;
}

struct Glyph
{
    std::uint32_t code = 0;
    int advance = 0;
    int left = 0;
    int top = 0;
    int bitmapWidth = 0;
    int bitmapRows = 0;
    std::vector<unsigned char> coverage;
    int x = 0; // cell position in the texture
    int y = 0;
};

class Library
{
public:
    Library()
    {
        if (FT_Init_FreeType(&m_library) != 0)
            throw std::runtime_error("FreeType could not be initialised");
    }
    ~Library() { FT_Done_FreeType(m_library); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    FT_Library get() const { return m_library; }

private:
    FT_Library m_library = nullptr;
};

class Face
{
public:
    Face(const Library& library, const std::string& path)
    {
        if (FT_New_Face(library.get(), path.c_str(), 0, &m_face) != 0)
            throw std::runtime_error("cannot read the font " + path);
    }
    ~Face() { FT_Done_Face(m_face); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    FT_Face get() const { return m_face; }

private:
    FT_Face m_face = nullptr;
};

std::string codePoint(std::uint32_t code)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

int nextPowerOfTwo(int value)
{
    int p = 1;
    while (p < value)
        p *= 2;
    return p;
}

template <class T> void put(std::ostream& out, T value)
{
    out.write(reinterpret_cast<const char*>(&value), sizeof(T));
}

void putName(std::ostream& out, const std::string& name)
{
    // The string record: character count with the terminator, 4 bytes per
    // character, UTF-32 (the names are ASCII).
    put<std::uint32_t>(out, static_cast<std::uint32_t>(name.size() + 1));
    put<std::uint32_t>(out, 4);
    for (const unsigned char c : name)
        put<std::uint32_t>(out, c);
    put<std::uint32_t>(out, 0);
}

struct RenderedFont
{
    std::string name;
    std::int32_t size = 0;
    std::int32_t ascender = 0;
    std::int32_t descender = 0;
    std::int32_t lineHeight = 0;
    std::int32_t maxAdvance = 0;
    std::uint8_t style = 0;
    std::vector<Glyph> glyphs;
    int textureWidth = 0;
    int textureHeight = 0;
    std::vector<unsigned char> texels; // luminance, alpha
};

RenderedFont render(const Face& face, int pixelSize, std::uint8_t style,
                    const std::vector<std::uint32_t>& codes)
{
    FT_Face f = face.get();
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        throw std::runtime_error("the font cannot be set to " + std::to_string(pixelSize) + " pixels");

    RenderedFont font;
    font.name =
        std::string(f->family_name ? f->family_name : "") + " " + (f->style_name ? f->style_name : "");
    font.size = pixelSize;
    font.style = style;
    font.ascender = static_cast<std::int32_t>((f->size->metrics.ascender + 63) / 64);
    font.descender = static_cast<std::int32_t>(-((-f->size->metrics.descender + 63) / 64));
    font.lineHeight = font.ascender - font.descender;

    for (const std::uint32_t code : codes)
    {
        if (FT_Get_Char_Index(f, code) == 0)
            throw std::runtime_error(font.name + " has no glyph for " + codePoint(code));
        if (FT_Load_Char(f, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
            throw std::runtime_error(font.name + " cannot render " + codePoint(code));
        const FT_GlyphSlot slot = f->glyph;
        Glyph glyph;
        glyph.code = code;
        glyph.advance = std::max(1, static_cast<int>((slot->advance.x + 32) / 64));
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.bitmapWidth = static_cast<int>(slot->bitmap.width);
        glyph.bitmapRows = static_cast<int>(slot->bitmap.rows);
        glyph.coverage.resize(static_cast<std::size_t>(glyph.bitmapWidth) * glyph.bitmapRows);
        for (int row = 0; row < glyph.bitmapRows; ++row)
            std::copy_n(slot->bitmap.buffer + static_cast<std::ptrdiff_t>(row) * slot->bitmap.pitch,
                        glyph.bitmapWidth,
                        glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.bitmapWidth);
        font.maxAdvance = std::max(font.maxAdvance, glyph.advance);
        font.glyphs.push_back(std::move(glyph));
    }

    // Rows of cells; the narrowest square-ish power-of-two texture that holds them.
    for (int width = 64;; width *= 2)
    {
        int x = kCellGap;
        int y = kCellGap;
        for (Glyph& glyph : font.glyphs)
        {
            if (x + glyph.advance + kCellGap > width)
            {
                x = kCellGap;
                y += font.lineHeight + kCellGap;
            }
            glyph.x = x;
            glyph.y = y;
            x += glyph.advance + kCellGap;
        }
        const int height = nextPowerOfTwo(y + font.lineHeight + kCellGap);
        if (height <= width)
        {
            font.textureWidth = width;
            font.textureHeight = height;
            break;
        }
    }

    font.texels.assign(static_cast<std::size_t>(font.textureWidth) * font.textureHeight * 2, 0);
    for (std::size_t i = 0; i < font.texels.size(); i += 2)
        font.texels[i] = 255;
    for (const Glyph& glyph : font.glyphs)
    {
        // The glyph's bitmap inside its cell, clipped to the cell: the origin
        // is at the left of the cell on the baseline.
        for (int row = 0; row < glyph.bitmapRows; ++row)
        {
            const int cellY = font.ascender - glyph.top + row;
            if (cellY < 0 || cellY >= font.lineHeight)
                continue;
            for (int column = 0; column < glyph.bitmapWidth; ++column)
            {
                const int cellX = glyph.left + column;
                if (cellX < 0 || cellX >= glyph.advance)
                    continue;
                const std::size_t texel =
                    static_cast<std::size_t>(glyph.y + cellY) * font.textureWidth + (glyph.x + cellX);
                font.texels[texel * 2 + 1] =
                    glyph.coverage[static_cast<std::size_t>(row) * glyph.bitmapWidth + column];
            }
        }
    }
    return font;
}

void write(const RenderedFont& font, const std::string& path)
{
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            throw std::runtime_error("cannot write " + temporary);
        put<std::int32_t>(out, kRecordVersion); // file
        put<std::int32_t>(out, kRecordVersion); // header
        put<std::int32_t>(out, kRecordVersion); // font
        put<std::int32_t>(out, font.size);
        put<std::int32_t>(out, font.ascender);
        put<std::int32_t>(out, font.descender);
        put<std::int32_t>(out, font.lineHeight);
        put<std::int32_t>(out, font.maxAdvance);
        put<std::uint8_t>(out, font.style);
        putName(out, font.name);
        put<std::int32_t>(out, static_cast<std::int32_t>(font.glyphs.size()));
        const auto w = static_cast<float>(font.textureWidth);
        const auto h = static_cast<float>(font.textureHeight);
        for (const Glyph& glyph : font.glyphs)
        {
            put<std::int32_t>(out, kRecordVersion);
            put<std::uint32_t>(out, glyph.code);
            put<float>(out, 0.0f);
            put<float>(out, 0.0f);
            put<float>(out, static_cast<float>(glyph.advance));
            put<float>(out, static_cast<float>(font.lineHeight));
            put<float>(out, static_cast<float>(glyph.x) / w);
            put<float>(out, static_cast<float>(glyph.y) / h);
            put<float>(out, static_cast<float>(glyph.x + glyph.advance) / w);
            put<float>(out, static_cast<float>(glyph.y + font.lineHeight) / h);
        }
        put<std::int32_t>(out, font.textureWidth);
        put<std::int32_t>(out, font.textureHeight);
        out.write(reinterpret_cast<const char*>(font.texels.data()),
                  static_cast<std::streamsize>(font.texels.size()));
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot replace " + path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
    {
        std::cerr << "usage: " << argv[0] << " <regular.ttf> <bold.ttf> <italic.ttf> <output folder>...\n";
        return 2;
    }
    try
    {
        const Library library;
        const std::vector<std::uint32_t> codes = coveredCodes();
        for (int styleIndex = 0; styleIndex < 3; ++styleIndex)
        {
            const Face face(library, argv[1 + styleIndex]);
            for (const FontFile& file : kFontFiles)
            {
                const RenderedFont font = render(face, file.pixelSize, kStyles[styleIndex].code, codes);
                for (int folder = 4; folder < argc; ++folder)
                    write(font,
                          std::string(argv[folder]) + "/" + file.name + kStyles[styleIndex].suffix + ".ogf");
            }
        }
    }
    catch (const std::exception& failure)
    {
        std::cerr << "veltrin_font_generator: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
