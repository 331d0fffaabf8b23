#include "image/gl/ImageLibraryOGL.h"

#include "image/ImageArchiveBytes.h"
#include "rendering/GLDrawing.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

// The stored form of an image library without its "readOnly" member.
namespace image_gl_fixtures
{
struct StoredImage
{
    int width = 0, height = 0, format = 0, type = 0;
    std::uint32_t uncompressedSize = 0;
    std::vector<unsigned char> bits;
    template <class A> void serialize(A& ar, unsigned)
    {
        ar& width& height& format& type& uncompressedSize& bits;
    }
};
struct StoredId
{
    int time = 0, size = 0;
    std::string name;
    template <class A> void serialize(A& ar, unsigned) { ar& time& size& name; }
};
struct SlotsOnlyLibrary
{
    std::vector<std::pair<StoredImage, StoredId>> images;
    std::vector<bool> usedSlots;
    template <class A> void serialize(A& ar, unsigned) { ar& images& usedSlots; }
};
} // namespace image_gl_fixtures

BOOST_CLASS_VERSION(image_gl_fixtures::StoredImage, 2)
BOOST_CLASS_VERSION(image_gl_fixtures::StoredId, 2)
BOOST_CLASS_VERSION(image_gl_fixtures::SlotsOnlyLibrary, 0)

namespace
{

using ci::image::bmp_image;
using ci::image::ImageID;
using ci::image::ImageLibraryOGL;

bmp_image uniformImage(bmp_image::Format format, int width, int height, std::vector<unsigned char> pixel)
{
    std::vector<unsigned char> bits;
    for (int i = 0; i < width * height; ++i)
        bits.insert(bits.end(), pixel.begin(), pixel.end());
    bmp_image image;
    image.set(format, bmp_image::TYPE_UNSIGNED_BYTE, width, height, bits.data());
    return image;
}

bool isTexture(unsigned int name)
{
    return name != 0 && glIsTexture(name) == GL_TRUE;
}

TEST(ImageLibraryOGLTest, TexturesAreMadeOnceAndDrawTheImage)
{
    ImageLibraryOGL library;
    const int index = library.addImage(uniformImage(bmp_image::FORMAT_RGB, 16, 16, {200, 100, 50}),
                                       ImageID(1, 2, "brick.png"), false);
    const unsigned int texture = library.getTextureID(index);
    ASSERT_TRUE(isTexture(texture));
    EXPECT_EQ(library.getTextureID(index), texture);

    GLint levels = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 4, GL_TEXTURE_WIDTH, &levels);
    EXPECT_EQ(levels, 1); // 16 x 16 has mipmap levels down to 1 x 1

    ci::test::beginFlatDrawing(32, 32);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0);
    glVertex2d(0, 0);
    glTexCoord2d(1, 0);
    glVertex2d(32, 0);
    glTexCoord2d(1, 1);
    glVertex2d(32, 32);
    glTexCoord2d(0, 1);
    glVertex2d(0, 32);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    const auto pixel = ci::test::readPixel(16, 16);
    EXPECT_NEAR(pixel[0], 200, 1);
    EXPECT_NEAR(pixel[1], 100, 1);
    EXPECT_NEAR(pixel[2], 50, 1);
    library.clear();
}

TEST(ImageLibraryOGLTest, ImagesThatCannotBeTexturesGiveZero)
{
    ImageLibraryOGL library;
    library.addImage(uniformImage(bmp_image::FORMAT_RGBA, 4, 4, {1, 2, 3, 4}), ImageID(1, 1, "a"), false);
    library.addImage(uniformImage(bmp_image::FORMAT_GREY, 4, 4, {9}), ImageID(2, 2, "grey"), false);
    library.addImage(uniformImage(bmp_image::FORMAT_RGB, 4, 4, {9, 9, 9}), ImageID(3, 3, "erased"), false);
    library.eraseImage(2);
    EXPECT_TRUE(isTexture(library.getTextureID(0)));
    EXPECT_EQ(library.getTextureID(1), 0u);
    EXPECT_EQ(library.getTextureID(2), 0u);
    EXPECT_EQ(library.getTextureID(3), 0u);
    EXPECT_EQ(library.getTextureID(-1), 0u);
    EXPECT_EQ(ImageLibraryOGL::createTextureID(bmp_image()), 0u);
    library.clear();
}

TEST(ImageLibraryOGLTest, EraseAndClearDeleteTextures)
{
    ImageLibraryOGL library;
    for (int i = 0; i < 3; ++i)
        library.addImage(uniformImage(bmp_image::FORMAT_RGB, 8, 8, {static_cast<unsigned char>(i), 0, 0}),
                         ImageID(i, i, "t"), false);
    const unsigned int first = library.getTextureID(0);
    const unsigned int second = library.getTextureID(1);
    const unsigned int third = library.getTextureID(2);
    ASSERT_TRUE(isTexture(first) && isTexture(second) && isTexture(third));

    library.eraseImage(1);
    EXPECT_FALSE(isTexture(second));
    EXPECT_EQ(library.getTextureID(1), 0u);
    EXPECT_TRUE(isTexture(first));

    library.clear();
    EXPECT_FALSE(isTexture(first));
    EXPECT_FALSE(isTexture(third));
    EXPECT_TRUE(library.getImages().empty());
    EXPECT_EQ(library.getTextureID(0), 0u);
}

using image_test::loadArchive;
using image_test::saveArchive;

TEST(ImageLibraryOGLTest, ArchiveHasNoReadOnlyMemberAndLoadsWithoutTextures)
{
    ImageLibraryOGL library;
    library.addImage(uniformImage(bmp_image::FORMAT_RGB, 4, 2, {7, 8, 9}), ImageID(5, 6, "a.png"), false);
    library.addImage(uniformImage(bmp_image::FORMAT_RGB, 2, 2, {1, 1, 1}), ImageID(7, 8, "b.png"), false);
    library.eraseImage(0);
    const unsigned int texture = library.getTextureID(1);
    const std::string bytes = saveArchive(library);

    image_gl_fixtures::SlotsOnlyLibrary stored;
    ASSERT_TRUE(loadArchive(bytes, stored)); // nothing follows the slots
    EXPECT_EQ(stored.usedSlots, (std::vector<bool>{false, true}));
    EXPECT_EQ(stored.images[1].second.name, "b.png");

    ImageLibraryOGL loaded;
    ASSERT_TRUE(loadArchive(bytes, loaded));
    EXPECT_FALSE(loaded.isSlotUsed(0));
    EXPECT_EQ(loaded.getImage(1).getBits(), library.getImage(1).getBits());
    const unsigned int reloaded = loaded.getTextureID(1);
    EXPECT_TRUE(isTexture(reloaded));
    EXPECT_NE(reloaded, texture);
    loaded.clear();
    library.clear();
}

TEST(ImageLibraryOGLTest, ReadOnlyLibraryDropsTexturesButKeepsImages)
{
    image_gl_fixtures::SlotsOnlyLibrary stored;
    ImageLibraryOGL source;
    source.addImage(uniformImage(bmp_image::FORMAT_RGB, 2, 2, {3, 3, 3}), ImageID(1, 1, "x"), false);
    ASSERT_TRUE(loadArchive(saveArchive(source), stored));

    ImageLibraryOGL library(true);
    ASSERT_TRUE(loadArchive(saveArchive(stored), library));
    EXPECT_TRUE(library.isReadOnly()); // the version-0 form keeps the constructed flag
    const unsigned int texture = library.getTextureID(0);
    ASSERT_TRUE(isTexture(texture));
    library.eraseImage(0);
    EXPECT_FALSE(isTexture(texture));
    EXPECT_TRUE(library.isSlotUsed(0));
    EXPECT_FALSE(library.getImage(0).empty());
    library.clear();
}

} // namespace
