// The material bracket around one filled area, drawn into a framebuffer
// object: opaque, translucent with and without the blend-colour extension,
// textured from an image library with its repeat and flipped v, and the GL
// state it leaves.

#include "RenderingStateSupport.h"
#include "ShaderTestSupport.h"

#include "GLShaders.h"
#include "RenderingMaterial.h"
#include "heat_conduction_2d/Material.h"
#include "image/bmp_image.h"
#include "image/gl/ImageLibraryOGL.h"
#include "rendering/DeviceInfoOGL.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace
{

using ci::heat_conduction_2d::Material;
using rendering_test::GLStateSnapshot;
using shader_test::OffscreenTarget;
using shader_test::Rgba;

constexpr int side = 64;

const Rgba red{255, 0, 0, 255};
const Rgba blue{0, 0, 255, 255};

class RenderingMaterialTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The device is probed when the shader set is initialised.
        s_withExtension = new Veltrin::RenderingObjects();
        s_ready = s_withExtension->initGL(VELTRIN_DEFAULT_RESOURCES);
    }
    static void TearDownTestSuite()
    {
        delete s_withExtension;
        s_withExtension = nullptr;
    }

    void SetUp() override
    {
        shader_test::plainState();
        glDepthMask(GL_TRUE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        for (const GLenum mode : {GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE})
        {
            glMatrixMode(mode);
            glLoadIdentity();
        }
        glMatrixMode(GL_PROJECTION);
        glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
    }
    void TearDown() override
    {
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    static Veltrin::RenderingObjects& withExtension() { return *s_withExtension; }
    static bool ready() { return s_ready; }

private:
    static inline Veltrin::RenderingObjects* s_withExtension = nullptr;
    static inline bool s_ready = false;
};

// The unit square as a vertex array of two triangles; texture coordinates are
// the world positions.
const std::vector<double> square{0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};

void drawSquare(const Rgba& color)
{
    glColor4ub(static_cast<GLubyte>(color[0]), static_cast<GLubyte>(color[1]), static_cast<GLubyte>(color[2]),
               static_cast<GLubyte>(color[3]));
    glVertexPointer(2, GL_DOUBLE, 0, square.data());
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

// Draws a red area over blue through the bracket and returns the centre pixel.
Rgba bracketedArea(const Veltrin::RenderingObjects& objects, double opacity, bool& translucent)
{
    OffscreenTarget target(side, side);
    EXPECT_TRUE(target.complete());
    target.clear(0.0f, 0.0f, 1.0f, 1.0f);
    Material material;
    material.m_dOpacity = opacity;
    bool textureOn = false;
    const GLStateSnapshot before = GLStateSnapshot::capture();
    Veltrin::preRenderMaterial(objects, material, false, textureOn, translucent, nullptr);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(depthMask == GL_FALSE, translucent && objects.shaders->getDeviceInfo().m_bBlendColor);
    drawSquare(red);
    Veltrin::postRenderMaterial(objects, translucent);
    EXPECT_EQ(GLStateSnapshot::capture(), before);
    EXPECT_FALSE(textureOn);
    target.read();
    return target.pixel(side / 2, side / 2);
}

TEST_F(RenderingMaterialTest, OpaqueAndTranslucentAreas)
{
    ASSERT_TRUE(ready());
    if (!withExtension().shaders->getDeviceInfo().m_bBlendColor)
        GTEST_SKIP() << "the GL device has no GL_EXT_blend_color";

    bool translucent = true;
    EXPECT_TRUE(shader_test::near(bracketedArea(withExtension(), 1.0, translucent), red, 1));
    EXPECT_FALSE(translucent);

    // A quarter of red over three quarters of blue.
    EXPECT_TRUE(shader_test::near(bracketedArea(withExtension(), 0.25, translucent), Rgba{64, 0, 191, 255}, 2,
                                  false));
    EXPECT_TRUE(translucent);
    // A negative opacity blends with 0: the area vanishes.
    EXPECT_TRUE(shader_test::near(bracketedArea(withExtension(), -0.5, translucent), blue, 1, false));

    // Without the extension (a device never probed reports none) a
    // translucent area is drawn opaque.
    const Veltrin::RenderingObjects withoutExtension;
    ASSERT_FALSE(withoutExtension.shaders->getDeviceInfo().m_bBlendColor);
    EXPECT_TRUE(shader_test::near(bracketedArea(withoutExtension, 0.25, translucent), red, 1));
    EXPECT_TRUE(translucent);
}

TEST_F(RenderingMaterialTest, OpacityThresholdAndIgnoredOpacity)
{
    const Veltrin::RenderingObjects objects; // no extension: no GL calls either way
    struct Case
    {
        double opacity;
        bool ignore;
        bool translucent;
    };
    for (const Case& c : {Case{1.0, false, false}, Case{0.9999999999999998, false, false},
                          Case{0.9999999999999997, false, true}, Case{0.5, false, true}, Case{0.5, true, false},
                          Case{2.0, false, false}})
    {
        Material material;
        material.m_dOpacity = c.opacity;
        bool textureOn = false;
        bool translucent = !c.translucent;
        Veltrin::preRenderMaterial(objects, material, c.ignore, textureOn, translucent, nullptr);
        EXPECT_EQ(translucent, c.translucent) << c.opacity << (c.ignore ? " ignored" : "");
    }
}

// An 8 x 8 image in quadrants: bottom rows (0..3) red left, green right; top
// rows (4..7) blue left, white right.
ci::image::bmp_image quadrantImage()
{
    std::vector<unsigned char> rgb;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const bool right = x >= 4;
            const bool upper = y >= 4;
            const Rgba c = !upper ? (right ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255})
                                  : (right ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 255, 255});
            rgb.insert(rgb.end(), {static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]),
                                   static_cast<unsigned char>(c[2])});
        }
    ci::image::bmp_image image;
    image.set(ci::image::bmp_image::FORMAT_RGB, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, 8, 8, rgb.data());
    return image;
}

TEST_F(RenderingMaterialTest, TexturedAreasRepeatFlipAndCarryTheTextureState)
{
    ASSERT_TRUE(ready());
    Veltrin::RenderingObjects objects;
    objects.imageLibrary = boost::make_shared<ci::image::ImageLibraryOGL>();
    const int index = objects.imageLibrary->addImage(quadrantImage(), ci::image::ImageID(1, 192, "quadrants"), true);
    ASSERT_GE(index, 0);

    Material textured;
    textured.m_iTextureID = index;
    textured.m_dTextureSize = 0.5; // two repeats across the unit square
    textured.m_color = ci::math::vec4<float>(1.0f, 1.0f, 1.0f, 1.0f);
    Material plain;
    plain.m_iTextureID = -1;

    OffscreenTarget target(side, side);
    ASSERT_TRUE(target.complete());
    target.clear(0.0f, 0.0f, 0.0f, 1.0f);
    glMatrixMode(GL_TEXTURE);
    const GLStateSnapshot before = GLStateSnapshot::capture();

    bool textureOn = false;
    bool translucent = false;
    Veltrin::preRenderMaterial(objects, textured, false, textureOn, translucent, square.data());
    EXPECT_TRUE(textureOn);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    GLfloat textureMatrix[16];
    glGetFloatv(GL_TEXTURE_MATRIX, textureMatrix);
    EXPECT_FLOAT_EQ(textureMatrix[0], 2.0f);
    EXPECT_FLOAT_EQ(textureMatrix[5], -2.0f);
    EXPECT_FLOAT_EQ(textureMatrix[10], 1.0f);
    drawSquare(Rgba{255, 255, 255, 255});
    target.read();
    Veltrin::postRenderMaterial(objects, translucent);

    // World y in (0, 0.25) maps to v in (0.5, 1) after the flip: the image's
    // upper half (blue, white); y in (0.25, 0.5) to its lower half. Each
    // probe repeats 0.5 further on in x and y.
    const auto at = [&](double x, double y) { return target.pixel(static_cast<int>(x * side), static_cast<int>(y * side)); };
    for (const double dx : {0.0, 0.5})
        for (const double dy : {0.0, 0.5})
        {
            EXPECT_TRUE(shader_test::near(at(0.125 + dx, 0.125 + dy), blue, 2)) << dx << ", " << dy;
            EXPECT_TRUE(shader_test::near(at(0.375 + dx, 0.125 + dy), Rgba{255, 255, 255, 255}, 2)) << dx << ", " << dy;
            EXPECT_TRUE(shader_test::near(at(0.125 + dx, 0.375 + dy), red, 2)) << dx << ", " << dy;
            EXPECT_TRUE(shader_test::near(at(0.375 + dx, 0.375 + dy), Rgba{0, 255, 0, 255}, 2)) << dx << ", " << dy;
        }

    // A second textured area keeps the state; an untextured one switches it
    // off, as does a textured material without coordinates.
    Veltrin::preRenderMaterial(objects, textured, false, textureOn, translucent, square.data());
    EXPECT_TRUE(textureOn);
    Veltrin::preRenderMaterial(objects, plain, false, textureOn, translucent, square.data());
    EXPECT_FALSE(textureOn);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    Veltrin::preRenderMaterial(objects, textured, false, textureOn, translucent, square.data());
    Veltrin::preRenderMaterial(objects, textured, false, textureOn, translucent, nullptr);
    EXPECT_FALSE(textureOn);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    // A size of 0 or less repeats once per world unit.
    textured.m_dTextureSize = 0.0;
    Veltrin::preRenderMaterial(objects, textured, false, textureOn, translucent, square.data());
    glGetFloatv(GL_TEXTURE_MATRIX, textureMatrix);
    EXPECT_FLOAT_EQ(textureMatrix[0], 1.0f);
    EXPECT_FLOAT_EQ(textureMatrix[5], -1.0f);
    Veltrin::preRenderMaterial(objects, plain, false, textureOn, translucent, nullptr);
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(GLStateSnapshot::capture(), before);
    glMatrixMode(GL_MODELVIEW);
}

TEST_F(RenderingMaterialTest, LitMaterial)
{
    Material material;
    material.m_color = ci::math::vec4<float>(0.8f, 0.4f, 0.2f, 0.5f);
    Veltrin::setupRenderMaterial(material);
    struct Case
    {
        GLenum face;
        GLenum what;
        std::array<float, 4> expected;
    };
    for (const Case& c : {Case{GL_FRONT, GL_DIFFUSE, {0.8f, 0.4f, 0.2f, 0.5f}},
                          Case{GL_BACK, GL_DIFFUSE, {0.8f, 0.4f, 0.2f, 0.5f}},
                          Case{GL_FRONT, GL_SPECULAR, {0.3f, 0.3f, 0.3f, 1.0f}},
                          Case{GL_BACK, GL_SPECULAR, {0.3f, 0.3f, 0.3f, 1.0f}},
                          Case{GL_FRONT, GL_AMBIENT, {0.08f, 0.04f, 0.02f, 0.05f}},
                          Case{GL_BACK, GL_AMBIENT, {0.08f, 0.04f, 0.02f, 0.05f}}})
    {
        GLfloat got[4] = {-1, -1, -1, -1};
        glGetMaterialfv(c.face, c.what, got);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], c.expected[static_cast<std::size_t>(i)], 1e-6) << c.face << " " << c.what << " " << i;
    }
}

} // namespace
