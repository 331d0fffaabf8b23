#pragma once

// Shared pieces of the drawing tests: a one-glyph bitmap font, a framebuffer
// object seen through the real canvas camera over a world square, with colour
// probes at world points, and the frames of a real canvas read back.

#include "ShaderTestSupport.h"

#include "Camera2DGUIManager.h"
#include "FramePainting.h"
#include "GuiTestEnvironment.h"
#include "RenderingContext.h"
#include "font/OgfTestFont.h"
#include "rendering/OGLText.h"
#include "support/ScratchFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/utils.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace rendering_test
{

using shader_test::Rgba;

// Size 10, one opaque white glyph 'A' of 6 x 8 pixels; null when it did not load.
inline Veltrin::FontPtr oneGlyphFont()
{
    ci::test::OgfTestFont written;
    written.size = 10;
    written.width = 4;
    written.height = 4;
    written.texels = std::string(4 * 4 * 2, '\xff');
    written.cells = {{1, 'A', 0.0f, 0.0f, 6.0f, 8.0f, 0.0f, 0.0f, 1.0f, 1.0f}};
    const ci::test::ScratchFolder folder;
    ci::test::writeFileBytes(folder / "test.ogf", written.bytes());
    auto font = boost::make_shared<Veltrin::Font>();
    return font->init((folder / "test.ogf").wstring(), 0) == 1 ? font : Veltrin::FontPtr();
}

// The first font the program ships, as the result drawing tests label with;
// null when it did not load.
inline Veltrin::FontPtr shippedFont()
{
    auto font = boost::make_shared<Veltrin::Font>();
    const std::string path = std::string(VELTRIN_FONTS_DIR) + "/en_US/font1.ogf";
    return font->init(std::wstring(path.begin(), path.end()), 0) == 1 ? font : Veltrin::FontPtr();
}

// Text in `font` alone at `scale` on a square target of `side` pixels.
inline void useFont(Veltrin::TextData& text, const Veltrin::FontPtr& font, double scale, int side)
{
    text.font = font;
    text.fonts = {font};
    text.textScale = scale;
    text.screenWidth = side;
    text.screenHeight = side;
}

// The rendering objects that the tests of one suite share: made once per
// suite on the tests' GL context, with the shaders of the default resources.
template <class Suite> class RenderingObjectsSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_objects = new Veltrin::RenderingObjects();
        s_ready = s_objects->initGL(VELTRIN_DEFAULT_RESOURCES);
    }
    static void TearDownTestSuite()
    {
        delete s_objects;
        s_objects = nullptr;
    }

    static inline Veltrin::RenderingObjects* s_objects = nullptr;
    static inline bool s_ready = false;
};

inline bool near(const Rgba& a, const Rgba& b, int tolerance = 3)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

// A colour for failure messages: "r,g,b".
inline std::string show(const Rgba& c)
{
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
}

// side x side pixels showing the world square [0, 10] x [0, 10] through the
// canvas camera; begin() clears to white and loads the camera's matrices,
// end() puts them back and unbinds the 2D texture.
class WorldTarget
{
public:
    using Vec = ci::math::vec2<double>;
    using Vec3 = ci::math::vec3<double>;

    explicit WorldTarget(int side)
        : m_side(side), m_target(side, side),
          m_camera(boost::make_shared<Veltrin::Camera2DGUIManager>(2, 1.2, 0.01f, 170, 0.005))
    {
        m_camera->setViewportSize({side, side});
        m_camera->zoomExtent(Vec3(0, 0, 0), Vec3(10, 10, 0), 1.0, 0.0);
    }
    bool complete() const { return m_target.complete(); }
    const boost::shared_ptr<Veltrin::Camera2DGUIManager>& camera() const { return m_camera; }
    void clear(float r = 1, float g = 1, float b = 1) { m_target.clear(r, g, b, 1); }
    // sceneTop: the height of the scene's box over the square (a 3D view
    // places its near and far planes around the box).
    void begin(double sceneTop = 0.0)
    {
        clear();
        m_camera->startGL(1.0, Vec3(5, 5, 0), Vec3(0, 0, 0), Vec3(10, 10, sceneTop), false);
    }
    void end()
    {
        m_camera->endGL();
        glMatrixMode(GL_MODELVIEW);
        // Loading a font or making a texture binds it; the next test starts unbound.
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    void read() { m_target.read(); }
    // How a drawing test starts: the plain state of the shader tests,
    // one-pixel lines and points, then begin().
    void beginPlain()
    {
        shader_test::plainState();
        glLineWidth(1.0f);
        glPointSize(1.0f);
        begin();
    }
    // end(), expecting no GL error left behind by the test.
    void endChecked()
    {
        end();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // The pixel under a world point, and one dx, dy pixels beside it (y up).
    Rgba at(const Vec& world, int dx = 0, int dy = 0) const
    {
        Vec pixel;
        m_camera->worldToScreen(world, pixel);
        return m_target.pixel(static_cast<int>(pixel.x) + dx, m_side - 1 - static_cast<int>(pixel.y) + dy);
    }
    // The pixel under a 3D world point, seen through the camera's current view.
    Rgba at(const Vec3& world) const
    {
        Vec3 pixel;
        m_camera->worldToScreen(world, pixel);
        return m_target.pixel(static_cast<int>(pixel.x), m_side - 1 - static_cast<int>(pixel.y));
    }
    // Whether a one-pixel line of that colour passes within a pixel of the point.
    bool seen(const Vec& world, const Rgba& color, int tolerance = 3) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (near(at(world, dx, dy), color, tolerance))
                    return true;
        return false;
    }
    // A pixel by its column and row (rows from the bottom).
    Rgba pixel(int x, int y) const { return m_target.pixel(x, y); }

private:
    int m_side;
    shader_test::OffscreenTarget m_target;
    boost::shared_ptr<Veltrin::Camera2DGUIManager> m_camera;
};

// The fixture of the result drawing tests: the suite's rendering objects, a
// world target of `Side` x `Side` pixels with its camera, the shipped font
// and the settings a test draws with.
template <class Suite, int Side> class WorldDrawingSuite : public RenderingObjectsSuite<Suite>
{
protected:
    // The start of SetUp: the objects and the target ready, the shipped font
    // at `textScale` and the objects on the target's camera. Call it through
    // ASSERT_NO_FATAL_FAILURE.
    void startDrawing(double textScale)
    {
        ASSERT_TRUE(this->s_ready);
        ASSERT_TRUE(world.complete());
        font = shippedFont();
        ASSERT_TRUE(font);
        useFont(text, font, textScale, Side);
        camera = world.camera();
        objects = *this->s_objects;
        objects.camera = camera;
    }

    WorldTarget world{Side};
    Veltrin::RenderingSettings settings;
    Veltrin::RenderingObjects objects;
    Veltrin::TextData text;
    Veltrin::FontPtr font;
    boost::shared_ptr<Veltrin::Camera2DGUIManager> camera;
};

// A frame read back from a canvas: RGBA rows from the bottom, addressed here
// in window pixels (y down); empty when the canvas took no picture.
struct CanvasPixels
{
    int w = 0;
    int h = 0;
    std::vector<unsigned char> bytes;

    bool empty() const { return bytes.empty(); }
    Rgba at(int x, int y) const
    {
        const std::size_t i =
            (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        return {bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]};
    }
};

// A picture of `canvas` of w x h pixels taken through its screenshot path.
template <class Pixels = CanvasPixels, class Canvas> Pixels canvasShot(Canvas& canvas, int w, int h)
{
    Pixels image;
    unsigned char* pixels = nullptr;
    canvas.getScreenshot(&pixels, w, h);
    if (pixels == nullptr)
        return image;
    const std::unique_ptr<unsigned char[]> owned(pixels);
    image.w = w;
    image.h = h;
    image.bytes.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    return image;
}

using ci::test::paintNewFrame;

} // namespace rendering_test
