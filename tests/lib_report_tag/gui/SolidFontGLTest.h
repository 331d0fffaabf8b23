#pragma once

// The fixture of the report-tag GL tests: a bitmap font written by the test
// (glyph cells over a 4 x 4 texture, opaque white throughout), loaded on the
// shared GL canvas's context; its texture is released after each test, which
// must leave no GL error behind.

#include <GL/glew.h>

#include "ReportTag.h"

#include "font/OgfTestFont.h"
#include "rendering/OGLText.h"
#include "support/ScratchFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace report_tag_test
{

class SolidFontGLTest : public ::testing::Test
{
protected:
    // Writes the font of `size` with `cells` and loads it into m_font.
    void loadFont(int size, std::vector<ci::test::OgfTestCell> cells)
    {
        ci::test::OgfTestFont written;
        written.size = size;
        written.width = 4;
        written.height = 4;
        written.texels = std::string(4 * 4 * 2, '\xff');
        written.cells = std::move(cells);
        const ci::test::ScratchFolder folder;
        ci::test::writeFileBytes(folder / "test.ogf", written.bytes());
        m_font = boost::make_shared<ci::rendering::OGLText<wchar_t>>();
        ASSERT_EQ(m_font->init((folder / "test.ogf").wstring(), 0), 1);
    }
    void TearDown() override
    {
        const GLuint texture = m_font->getTexture();
        glDeleteTextures(1, &texture);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    Veltrin::ReportTagFont m_font;
};

} // namespace report_tag_test
