// The GL side of the bitmap fonts: the texture that init uploads (read back
// level by level) and the glyphs that draw puts on the screen. Font files are
// written by the tests (tests/ci/font/OgfTestFont.h), except the last test,
// which draws with a font the build generated.

#include "rendering/OGLText.h"

#include "font/OgfTestFont.h"
#include "rendering/GLDrawing.h"
#include "support/ScratchFolder.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using Font = ci::rendering::OGLText<wchar_t>;
using ci::test::OgfTestFont;

GLint textureParameter(GLenum name)
{
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

GLint levelSize(int level, GLenum which)
{
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, which, &value);
    return value;
}

std::string levelZero(int width, int height)
{
    std::string texels(static_cast<std::size_t>(width) * height * 2, '\0');
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return texels;
}

// A font in a scratch file, initialised into the test context.
class FontFile
{
public:
    explicit FontFile(const OgfTestFont& font) { ci::test::writeFileBytes(path(), font.bytes()); }
    std::wstring path() const { return (m_folder / "font.ogf").wstring(); }

private:
    ci::test::ScratchFolder m_folder;
};

class TextureOwner
{
public:
    explicit TextureOwner(const Font& font) : m_font(font) {}
    ~TextureOwner()
    {
        const GLuint name = m_font.getTexture();
        if (name != 0)
            glDeleteTextures(1, &name);
    }
    TextureOwner(const TextureOwner&) = delete;
    TextureOwner& operator=(const TextureOwner&) = delete;

private:
    const Font& m_font;
};

TEST(OGLTextTest, InitUploadsTheTexelsWithTheFiltersOfItsFlags)
{
    struct Case
    {
        int width;
        int height;
        unsigned int flags;
        std::vector<std::pair<int, int>> levels; // sizes of level 0, 1, ...
    };
    const Case cases[] = {
        {4, 2, 0, {{4, 2}}},
        {4, 2, 1, {{4, 2}, {2, 1}, {1, 1}}},
        // Rows of an odd width are packed without padding.
        {3, 5, 0, {{3, 5}}},
        {3, 5, 1, {{3, 5}, {1, 2}, {1, 1}}},
    };
    for (const Case& c : cases)
    {
        OgfTestFont written = ci::test::sampleOgfFont();
        written.width = c.width;
        written.height = c.height;
        const FontFile file(written);
        Font font;
        const TextureOwner owner(font);
        ASSERT_EQ(font.init(file.path(), c.flags), 1);
        ASSERT_NE(font.getTexture(), 0u);
        glBindTexture(GL_TEXTURE_2D, font.getTexture());
        const std::string what =
            std::to_string(c.width) + " x " + std::to_string(c.height) + " flags " + std::to_string(c.flags);

        EXPECT_EQ(levelZero(c.width, c.height), written.defaultTexels()) << what;
        const bool mipmaps = c.flags == 1;
        EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), mipmaps ? GL_LINEAR : GL_NEAREST) << what;
        EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST)
            << what;
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_CLAMP) << what;
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GL_CLAMP) << what;
        for (std::size_t level = 0; level < c.levels.size(); ++level)
        {
            EXPECT_EQ(levelSize(static_cast<int>(level), GL_TEXTURE_WIDTH), c.levels[level].first) << what;
            EXPECT_EQ(levelSize(static_cast<int>(level), GL_TEXTURE_HEIGHT), c.levels[level].second) << what;
            // Requested as "two components", the legacy form GL reports back.
            EXPECT_EQ(levelSize(static_cast<int>(level), GL_TEXTURE_INTERNAL_FORMAT), 2) << what;
        }
        EXPECT_EQ(levelSize(static_cast<int>(c.levels.size()), GL_TEXTURE_WIDTH), 0) << what;
        GLint environment = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &environment);
        EXPECT_EQ(environment, GL_MODULATE) << what;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << what;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// A font whose texels are all opaque white, with one glyph 'A' of 10 x 12
// pixels; drawn in red, every covered pixel is red.
OgfTestFont opaqueFont(int width, int height)
{
    OgfTestFont font;
    font.size = 12;
    font.width = width;
    font.height = height;
    font.texels = std::string(static_cast<std::size_t>(width) * height * 2, '\xff');
    font.cells = {{1, 'A', 0.0f, 0.0f, 10.0f, 12.0f, 0.0f, 0.0f, 0.5f, 0.5f}};
    return font;
}

// Draws `text` at (x, y) in `colour` on a cleared 300 × 240 view and gives
// what the draw returned. With `blended`, each texel's alpha
// mixes the colour into what lies below; without it the texture only
// modulates the colour.
bool drawText(const Font& font, const std::wstring& text, float x, float y,
              const std::array<float, 3>& colour, bool blended)
{
    ci::test::beginFlatDrawing(300, 240);
    glEnable(GL_TEXTURE_2D);
    if (blended)
    {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindTexture(GL_TEXTURE_2D, font.getTexture());
    glColor3f(colour[0], colour[1], colour[2]);
    glBegin(GL_QUADS);
    const bool drawn = font.draw(text, x, y, 1.0f);
    glEnd();
    if (blended)
        glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    return drawn;
}

void drawRed(const Font& font, const std::wstring& text, float x, float y)
{
    EXPECT_TRUE(drawText(font, text, x, y, {1.0f, 0.0f, 0.0f}, false));
}

bool isRed(int x, int y)
{
    const auto pixel = ci::test::readPixel(x, y);
    return pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 0;
}

bool isBlack(int x, int y)
{
    const auto pixel = ci::test::readPixel(x, y);
    return pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0;
}

TEST(OGLTextTest, GlyphsLandWhereThePenIs)
{
    // Power-of-two sides take GLU's mipmap chain, the others GL's own; both
    // must leave a texture that samples.
    for (const auto& [width, height] : {std::pair{4, 4}, std::pair{6, 3}})
    {
        for (const unsigned int flags : {0u, 1u})
        {
            const FontFile file(opaqueFont(width, height));
            Font font;
            const TextureOwner owner(font);
            ASSERT_EQ(font.init(file.path(), flags), 1);
            const std::string what =
                std::to_string(width) + " x " + std::to_string(height) + " flags " + std::to_string(flags);

            // Glyphs at x 20 .. 30 and 30 .. 40, y 48 .. 60; the second line 18 lower.
            drawRed(font, L"AA\nA", 20.0f, 60.0f);
            EXPECT_TRUE(isRed(25, 54)) << what;
            EXPECT_TRUE(isRed(35, 54)) << what;
            EXPECT_TRUE(isBlack(45, 54)) << what;
            EXPECT_TRUE(isBlack(25, 45)) << what;
            EXPECT_TRUE(isRed(25, 36)) << what;
            EXPECT_TRUE(isBlack(35, 36)) << what;
        }
    }
}

// The texel block starts with the row at v = 0, which draw puts at the top of
// a glyph: a texture whose first row is opaque and second clear lights the
// upper half of the glyph only.
TEST(OGLTextTest, TheFirstTexelRowIsTheTopOfAGlyph)
{
    OgfTestFont written = opaqueFont(2, 2);
    written.texels = std::string("\xff\xff\xff\xff\xff\x00\xff\x00", 8);
    written.cells = {{1, 'A', 0.0f, 0.0f, 10.0f, 12.0f, 0.0f, 0.0f, 1.0f, 1.0f}};
    const FontFile file(written);
    Font font;
    const TextureOwner owner(font);
    ASSERT_EQ(font.init(file.path(), 0), 1);

    drawText(font, L"A", 20.0f, 60.0f, {1.0f, 0.0f, 0.0f}, true);
    EXPECT_TRUE(isRed(25, 57));
    EXPECT_TRUE(isBlack(25, 50));
}

TEST(OGLTextTest, AGoodFontWhoseReloadFailsDrawsNothing)
{
    const FontFile good(opaqueFont(4, 4));
    OgfTestFont newer = opaqueFont(4, 4);
    newer.fileVersion = 2;
    const FontFile damaged(newer);
    const ci::test::ScratchFolder empty;

    struct Reload
    {
        std::wstring path;
        int status;
    };
    const Reload reloads[] = {{damaged.path(), 176}, {(empty / "absent.ogf").wstring(), 13}};
    for (const Reload& reload : reloads)
    {
        Font font;
        ASSERT_EQ(font.init(good.path(), 1), 1);
        drawRed(font, L"A", 20.0f, 60.0f);
        ASSERT_TRUE(isRed(25, 54));
        const GLuint previous = font.getTexture();

        EXPECT_EQ(font.init(reload.path, 1), reload.status);
        EXPECT_EQ(font.getTexture(), 0u);
        EXPECT_EQ(glIsTexture(previous), static_cast<GLboolean>(GL_FALSE)) << "the old texture is deleted";
        drawRed(font, L"A", 20.0f, 60.0f);
        EXPECT_TRUE(isBlack(25, 54));
    }
}

TEST(OGLTextTest, AGeneratedFontDrawsText)
{
    Font font;
    const TextureOwner owner(font);
    ASSERT_EQ(font.init(VELTRIN_FONTS_DIR L"/en_US/font1.ogf", 1), 1);
    const ci::rendering::OGLTextTable<wchar_t>::Character* zero = font.findCharacter(L'0');
    ASSERT_NE(zero, nullptr);
    const int lineHeight = static_cast<int>(zero->height);

    drawText(font, L"20.5 \u00b0C \u03c8 \u03bb \u0394\u03b8 m\u00b2 m\u00b3", 10.0f, 200.0f,
             {1.0f, 1.0f, 1.0f}, true);

    std::vector<unsigned char> pixels(300 * 240 * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 300, 240, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 300; ++x)
        {
            if (pixels[(static_cast<std::size_t>(y) * 300 + x) * 4] == 0)
                continue;
            if (x >= 10 && y >= 200 - lineHeight && y < 200)
                ++inside;
            else
                ++outside;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

// The generator writes the top of each cell first: a 'T' of the largest font
// has its widest row of ink in the upper half of its line.
TEST(OGLTextTest, AGeneratedGlyphStandsUpright)
{
    Font font;
    const TextureOwner owner(font);
    ASSERT_EQ(font.init(VELTRIN_FONTS_DIR L"/en_US/font4.ogf", 0), 1);
    const int lineHeight = static_cast<int>(font.findCharacter(L'T')->height);

    drawText(font, L"T", 50.0f, 200.0f, {1.0f, 1.0f, 1.0f}, true);

    int widestRow = -1;
    int widest = 0;
    for (int y = 200 - lineHeight; y < 200; ++y)
    {
        int lit = 0;
        for (int x = 50; x < 50 + lineHeight; ++x)
            lit += ci::test::readPixel(x, y)[0] > 128 ? 1 : 0;
        if (lit > widest)
        {
            widest = lit;
            widestRow = y;
        }
    }
    EXPECT_GT(widest, 5);
    EXPECT_GT(widestRow, 200 - lineHeight / 2) << "the bar of the T is in the upper half (y upwards)";
}

} // namespace
