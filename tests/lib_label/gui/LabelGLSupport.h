#pragma once

// The drawing fixtures of the label GL tests: a framebuffer object of
// 320 x 240 set up as the canvas sets up its label pass (window pixels, origin
// bottom-left), read back and probed by pixel; the test fonts with their
// textures; and the GL state every label drawing must leave behind.

#include <GL/glew.h>

#include "DrawingStateCheck.h"
#include "FramebufferTarget.h"
#include "LabelLayoutSupport.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <filesystem>

namespace label_gl_test
{

using namespace label_layout_test;
using Rgb = std::array<int, 3>;

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 240;

// The target of the label pass, with the canvas's state around the labels.
class Framebuffer : public ci::test::FramebufferTarget
{
public:
    Framebuffer() : FramebufferTarget(kWidth, kHeight)
    {
        glEnable(GL_DEPTH_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glLineStipple(1, 0x0F0F);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    Rgb at(int x, int y) const { return rgb(x, y); }
    bool is(int x, int y, const Rgb& c) const
    {
        const Rgb p = at(x, y);
        for (int k = 0; k < 3; ++k)
            if (std::abs(p[static_cast<std::size_t>(k)] - c[static_cast<std::size_t>(k)]) > 40)
                return false;
        return true;
    }
    using FramebufferTarget::count;
    // Pixels of colour `c` inside [x0, x1) x [y0, y1) and outside it.
    std::array<int, 2> count(const Rgb& c, int x0, int y0, int x1, int y1) const
    {
        return count([&](int x, int y) { return is(x, y, c); }, x0, y0, x1, y1);
    }
};

inline const Rgb kRed{255, 0, 0};
inline const Rgb kGreen{0, 255, 0};
inline const Rgb kBlue{0, 0, 255};
inline const Rgb kYellow{255, 255, 0};
inline const Rgb kMagenta{255, 0, 255};
inline const Rgb kBlack{0, 0, 0};
inline const ci::math::vec4<float> kSelection(1.0f, 1.0f, 0.0f, 0.5f);

// The solid test font with its texture, for exact glyph blocks.
inline Font solidFont()
{
    const ci::test::ScratchFolder folder;
    ci::test::writeFileBytes(folder / "solid.ogf", testFontFile().bytes());
    auto font = boost::make_shared<ci::rendering::OGLText<wchar_t>>();
    return font->init((folder / "solid.ogf").wstring(), 0) == 1 ? font : Font();
}

// The program's regular bitmap font, as generated at build time.
inline Font programFont()
{
    auto font = boost::make_shared<ci::rendering::OGLText<wchar_t>>();
    const std::wstring path = std::filesystem::path(VELTRIN_FONTS_DIR "/en_US/font1.ogf").wstring();
    return font->init(path, ci::rendering::OGLText<wchar_t>::mipmapFlag) == 1 ? font : Font();
}

inline void deleteFontTexture(const Font& font)
{
    if (!font)
        return;
    const GLuint texture = font->getTexture();
    glDeleteTextures(1, &texture);
}

// The state drawGL promises, against the canvas's state before it.
inline void expectStateAfterDrawing(const rendering_test::DrawingState& before, const char* what)
{
    const rendering_test::DrawingState after = rendering_test::DrawingState::capture();
    EXPECT_EQ(after, before) << what;
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << what;
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE)) << what;
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << what;
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << what;
    GLfloat width = 0;
    GLfloat point = 0;
    GLint mode[2] = {0, 0};
    glGetFloatv(GL_LINE_WIDTH, &width);
    glGetFloatv(GL_POINT_SIZE, &point);
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(width, 1.0f) << what;
    EXPECT_EQ(point, 1.0f) << what;
    EXPECT_EQ(mode[0], GL_FILL) << what;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << what;
}

} // namespace label_gl_test
