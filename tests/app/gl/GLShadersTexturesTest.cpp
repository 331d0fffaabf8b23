// Gradient slots: creation, uploads keyed by gradient id, and the default
// temperature ramp, read back from OpenGL.

#include "ShaderTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace shader_test
{
namespace
{

using Veltrin::GLShaders;

// Reads level 0 back as four bytes per texel and checks the width on the way. It leaves no 1D
// texture bound, so a test that wants to upload by hand afterwards has to bind its texture again.
std::vector<unsigned char> readTexture(unsigned int texture, int texels)
{
    std::vector<unsigned char> bytes(static_cast<std::size_t>(4 * texels), 0);
    glBindTexture(GL_TEXTURE_1D, texture);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_1D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, texels);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_1D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    glBindTexture(GL_TEXTURE_1D, 0);
    return bytes;
}

// Takes ints so that tests can write plain numbers; they should lie in 0 to 255, as the cast keeps
// only the low eight bits.
std::vector<unsigned char> gradient(std::initializer_list<int> bytes)
{
    std::vector<unsigned char> out;
    for (const int b : bytes)
        out.push_back(static_cast<unsigned char>(b));
    return out;
}

// The ramp as the texture must hold it: texel i the colour of i / 256, each
// channel times 255 truncated.
std::vector<unsigned char> expectedRamp()
{
    std::vector<unsigned char> bytes;
    for (int i = 0; i < 256; ++i)
    {
        ci::math::vec4<float> c;
        ci::heat_conduction_2d::SimulationRenderingDataManagerBase<double>::getTemperatureGradientColor(
            i / 256.0, c);
        // Truncating matters at the last texel: its green is 1/64, and 255/64 = 3.98 becomes 3,
        // where rounding would give 4.
        for (const float v : {c.x, c.y, c.z, c.w})
            bytes.push_back(static_cast<unsigned char>(std::trunc(static_cast<double>(v) * 255.0)));
    }
    return bytes;
}

// The argument is the highest slot index, so 2 makes three slots, and a smaller one later removes
// none. The id -2 differs from the default ramp's -1 and from the gradient ids used here, so a
// first upload is not mistaken for a repeated one.
TEST(GLShadersTexturesTest, SlotsAreCreatedWithIdMinusTwo)
{
    GLShaders shaders;
    shaders.checkTexturesSlots(2);
    ASSERT_EQ(shaders.getGradientTextures().size(), 3u);
    EXPECT_EQ(shaders.getGradientIds(), (std::vector<int>{-2, -2, -2}));
    const std::set<unsigned int> names(shaders.getGradientTextures().begin(),
                                       shaders.getGradientTextures().end());
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(names.count(0u), 0u);
    shaders.checkTexturesSlots(1);
    EXPECT_EQ(shaders.getGradientTextures().size(), 3u);
    // This object never went through initGL, so the test deletes the names itself.
    glDeleteTextures(3, shaders.getGradientTextures().data());
}

TEST(GLShadersTexturesTest, AnIdAlreadyInTheSlotIsNotUploadedAgain)
{
    GLShaders shaders;
    const auto a = gradient({10, 20, 30, 40, 50, 60, 70, 80});
    const auto b = gradient({90, 91, 92, 93, 94, 95, 96, 97});
    const auto behind = gradient({1, 2, 3, 4, 5, 6, 7, 8});
    // The arguments after the bytes are texel count, gradient id and slot. Using slot 1 first also
    // creates slot 0, which stays at -2.
    shaders.setGradientTexture(a.data(), 2, 7, 1);
    ASSERT_EQ(shaders.getGradientIds(), (std::vector<int>{-2, 7}));
    const unsigned int texture = shaders.getGradientTextures()[1];
    EXPECT_EQ(readTexture(texture, 2), a);

    // Texels changed behind the cache stay: the same id uploads nothing.
    glBindTexture(GL_TEXTURE_1D, texture);
    // Goes past setGradientTexture, so the slot still records id 7. If the next call uploaded, b
    // would be read back and not these bytes.
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, behind.data());
    shaders.setGradientTexture(b.data(), 2, 7, 1);
    EXPECT_EQ(readTexture(texture, 2), behind);

    shaders.setGradientTexture(b.data(), 2, 8, 1);
    EXPECT_EQ(readTexture(texture, 2), b);
    EXPECT_EQ(shaders.getGradientIds()[1], 8);

    // Nothing to upload: the slot keeps its gradient and id.
    shaders.setGradientTexture(nullptr, 2, 9, 1);
    shaders.setGradientTexture(a.data(), 0, 9, 1);
    EXPECT_EQ(shaders.getGradientIds()[1], 8);
    EXPECT_EQ(readTexture(texture, 2), b);

    // Pairs up to the shorter list; a byte count that is no whole number of
    // texels is skipped.
    shaders.setGradientTextures({a, gradient({1, 2, 3, 4, 5, 6}), b}, {20, 21});
    // Slot 0 takes a with id 20. Six bytes are one and a half texels, so slot 1 keeps id 8 and its
    // old gradient, and the third gradient has no id and creates no slot.
    EXPECT_EQ(shaders.getGradientIds(), (std::vector<int>{20, 8}));
    EXPECT_EQ(readTexture(shaders.getGradientTextures()[0], 2), a);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteTextures(2, shaders.getGradientTextures().data());
}

TEST(GLShadersTexturesTest, DefaultRampIsUploadedAgainAfterACondensationDrawing)
{
    GLShaders shaders;
    shaders.setDefaultGradientTexture();
    ASSERT_EQ(shaders.getGradientIds(), (std::vector<int>{-1}));
    const unsigned int texture = shaders.getGradientTextures()[0];
    const std::vector<unsigned char> ramp = expectedRamp();
    EXPECT_EQ(readTexture(texture, 256), ramp);

    // Its landmarks, independently of the ramp function.
    const auto texel = [&ramp](int i)
    {
        // Four bytes per texel: texel 64 starts at byte 256. Alpha is left out.
        return std::array<int, 3>{ramp[static_cast<std::size_t>(4 * i)],
                                  ramp[static_cast<std::size_t>(4 * i + 1)],
                                  ramp[static_cast<std::size_t>(4 * i + 2)]};
    };
    // The landmarks lie at the quarters of the ramp, for example 64/256 = 0.25. They would catch
    // an error in the ramp function, which the comparison above shares with its expected bytes.
    EXPECT_EQ(texel(0), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(texel(64), (std::array<int, 3>{0, 255, 255}));
    EXPECT_EQ(texel(128), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(texel(192), (std::array<int, 3>{255, 255, 0}));
    EXPECT_EQ(texel(255), (std::array<int, 3>{255, 3, 0})); // 1 - 4 (255/256 - 0.75) = 1/64

    // A condensation drawing puts its first gradient into slot 0.
    shaders.setGradientTextures({gradient({9, 9, 9, 9})}, {0});
    // The changed id is what makes the restoring work: were it still -1, setDefaultGradientTexture
    // would find its ramp already there and upload nothing.
    EXPECT_EQ(shaders.getGradientIds()[0], 0);
    EXPECT_EQ(readTexture(texture, 1), gradient({9, 9, 9, 9}));
    shaders.setDefaultGradientTexture();
    EXPECT_EQ(shaders.getGradientIds()[0], -1);
    // The same texture name is used throughout while its width goes from 256 to 1 and back, which
    // readTexture checks too.
    EXPECT_EQ(readTexture(texture, 256), ramp);
    glDeleteTextures(1, &texture);
}

} // namespace
} // namespace shader_test
