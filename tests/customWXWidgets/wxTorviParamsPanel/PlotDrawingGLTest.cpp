// The chart drawn with OpenGL into a framebuffer object of the test canvas's
// context, with a bitmap font written here whose glyphs are solid blocks.

#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControl.h"

#include "font/OgfTestFont.h"
#include "rendering/OGLText.h"
#include "support/ScratchFolder.h"

#include "parameter/ParameterMap.h"

#include <boost/make_shared.hpp>

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <array>

namespace plot_gl_test
{

using namespace TorviKastelworksWidgets;
using AnyVector = std::vector<boost::any>;
using Pixel = std::array<int, 3>;

constexpr int width = 300;
constexpr int height = 240;

// Glyphs for the printable ASCII range, each a 6 x 10 block of opaque white
// texels, so that text shows as blocks in its colour.
ci::test::OgfTestFont blockFont()
{
    ci::test::OgfTestFont font;
    font.size = 10;
    for (std::uint32_t code = 32; code < 127; ++code)
        font.cells.push_back({1, code, 0.0f, 0.0f, 6.0f, 10.0f, 0.0f, 0.0f, 1.0f, 1.0f});
    font.texels = std::string(static_cast<std::size_t>(font.width * font.height * 2), '\xff');
    return font;
}

class Framebuffer
{
public:
    Framebuffer()
    {
        glGenFramebuffers(1, &m_framebuffer);
        glGenRenderbuffers(1, &m_colour);
        glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    }
    ~Framebuffer()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &m_colour);
        glDeleteFramebuffers(1, &m_framebuffer);
    }
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
    bool complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

private:
    GLuint m_framebuffer = 0;
    GLuint m_colour = 0;
};

Pixel pixelAt(int x, int y)
{
    std::array<unsigned char, 4> p{};
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return {p[0], p[1], p[2]};
}

bool nearPixel(const Pixel& p, const Pixel& expected)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - expected[i]) > 3)
            return false;
    return true;
}

bool areaHas(int x0, int y0, int x1, int y1, const Pixel& expected)
{
    for (int y = std::max(0, y0); y <= y1 && y < height; ++y)
        for (int x = std::max(0, x0); x <= x1 && x < width; ++x)
            if (nearPixel(pixelAt(x, y), expected))
                return true;
    return false;
}

AnyVector pt(double x, double y)
{
    return AnyVector{boost::any(x), boost::any(y)};
}

// Data from (-1, -1) to (10, 10): both axis lines cross the plot area.
boost::shared_ptr<PlotDescriptorGUIControlInput> chart()
{
    const ci::ParameterMap map{
        {"font_height", 10},
        {"title", std::string("T")},
        {"curves",
         AnyVector{ci::ParameterMap{{"points", AnyVector{pt(-1, 5), pt(10, 5)}},
                                    {"color", AnyVector{boost::any(0.0), boost::any(0.0), boost::any(1.0)}}},
                   ci::ParameterMap{{"points", AnyVector{pt(-1, -1), pt(10, 10)}},
                                    {"color", std::string("green")}}}},
        {"axis_legends", AnyVector{ci::ParameterMap{{"axis", 1},
                                                    {"axis_value", 8.0},
                                                    {"value", std::string("R")},
                                                    {"color", AnyVector{boost::any(1.0), boost::any(0.0),
                                                                        boost::any(0.0), boost::any(0.5)}}}}},
        {"legends", AnyVector{ci::ParameterMap{{"value", std::string("q")}, {"color", std::string("red")}}}},
    };
    return boost::make_shared<PlotDescriptorGUIControlInput>(boost::any(map));
}

class PlotDrawingGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_framebuffer.complete());
        ci::test::writeFileBytes(m_folder / "block.ogf", blockFont().bytes());
        ASSERT_EQ(m_font.init((m_folder / "block.ogf").wstring(), 0), 1);
    }
    void TearDown() override
    {
        const GLuint texture = m_font.getTexture();
        if (texture != 0)
            glDeleteTextures(1, &texture);
    }

    // White page, pixel projection with y upwards, the caller's blending.
    void draw(double markerX, const boost::shared_ptr<PlotDescriptorGUIControlPrecomputation>& cache,
              double scale = 1.0, wxRect rect = wxRect(0, 0, width, height))
    {
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_MULTISAMPLE);
        glDisable(GL_DITHER);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
        PlotDescriptorGUIControl::renderGL(rect, m_input, {}, m_font, markerX, cache, scale);
    }

    ci::test::ScratchFolder m_folder;
    Framebuffer m_framebuffer;
    ci::rendering::OGLText<wchar_t> m_font;
    boost::shared_ptr<PlotDescriptorGUIControlInput> m_input = chart();
};

TEST_F(PlotDrawingGLTest, DrawsAxesReferencesCurvesLegendMarkerAndReadout)
{
    auto layout = boost::make_shared<PlotDescriptorGUIControlPrecomputation>();
    draw(4.5, layout);
    ASSERT_TRUE(layout->m_bComputed);
    const wxRect& plot = layout->m_plotRect;
    const auto x = [&](double v)
    {
        return PlotDescriptorGUIControl::toPixel(
            PlotDescriptorGUIControl::toScreenX(v, plot, layout->m_offset.x, layout->m_scale.x));
    };
    const auto y = [&](double v)
    {
        return PlotDescriptorGUIControl::toPixel(
            PlotDescriptorGUIControl::toScreenY(v, plot, layout->m_offset.y, layout->m_scale.y, true));
    };

    // Axis lines through the origin, black.
    EXPECT_TRUE(areaHas(x(8.0), y(0.0) - 1, x(8.0), y(0.0) + 1, {0, 0, 0}));
    EXPECT_TRUE(areaHas(x(0.0) - 1, y(2.0), x(0.0) + 1, y(2.0), {0, 0, 0}));
    // The reference line at y 8 in red at half alpha over white.
    EXPECT_TRUE(areaHas(x(7.0), y(8.0) - 1, x(7.0), y(8.0) + 1, {255, 127, 127}) ||
                areaHas(x(7.0), y(8.0) - 1, x(7.0), y(8.0) + 1, {255, 128, 128}));
    // The two curves in their colours.
    EXPECT_TRUE(areaHas(x(2.0), y(5.0) - 1, x(2.0), y(5.0) + 1, {0, 0, 255}));
    EXPECT_TRUE(areaHas(x(7.0) - 1, y(7.0) - 1, x(7.0) + 1, y(7.0) + 1, {0, 255, 0}));
    // The legend swatch, a point of the font height.
    const int fp = 10;
    const int step = 3 * (fp / 2);
    const wxRect& legend = layout->m_legendRect;
    EXPECT_TRUE(nearPixel(pixelAt(legend.x + step, legend.y + legend.height - step), {255, 0, 0}));
    // The marker line, two pixels wide, and the readout text above the curve
    // at y 5 (blocks of the font in black).
    const int mx = x(4.5);
    EXPECT_TRUE(areaHas(mx - 1, y(3.0), mx + 1, y(3.0), {0, 0, 0}));
    EXPECT_TRUE(areaHas(mx + 1, y(5.0) + 6, mx + 10, y(5.0) + 14, {0, 0, 0}));

    // The state is left as documented.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLfloat pointSize = 0.0f;
    GLfloat lineWidth = 0.0f;
    glGetFloatv(GL_POINT_SIZE, &pointSize);
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    EXPECT_EQ(pointSize, 1.0f);
    EXPECT_EQ(lineWidth, 1.0f);

    // A marker outside the plot area draws no line and no readout.
    draw(-5.0, nullptr);
    EXPECT_FALSE(areaHas(mx + 1, y(5.0) + 6, mx + 10, y(5.0) + 14, {0, 0, 0}));
}

TEST_F(PlotDrawingGLTest, TheCacheIsUsedAtScaleOneOnly)
{
    auto cache = boost::make_shared<PlotDescriptorGUIControlPrecomputation>();
    draw(-5.0, cache, 1.0, wxRect(0, 0, width / 2, height / 2));
    const wxRect small = cache->m_fullRect;
    ASSERT_EQ(small.width, width / 2);

    // Another rectangle, same cache: the cached half-size chart is drawn.
    draw(-5.0, cache, 1.0, wxRect(0, 0, width, height));
    EXPECT_FALSE(areaHas(width * 3 / 4, 0, width * 3 / 4, height - 1, {0, 0, 255}));
    EXPECT_EQ(cache->m_fullRect, small);

    // At scale 2 the layout is computed afresh and the cache left alone.
    draw(-5.0, cache, 2.0, wxRect(0, 0, width / 2, height / 2));
    EXPECT_TRUE(areaHas(width * 3 / 4, 0, width * 3 / 4, height - 1, {0, 0, 255}));
    EXPECT_EQ(cache->m_fullRect, small);
}

} // namespace plot_gl_test
