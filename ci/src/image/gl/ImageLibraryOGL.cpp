#include "image/gl/ImageLibraryOGL.h"

#include "image/ImageByteCount.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

#include <stdexcept>

namespace ci::image
{

unsigned int ImageLibraryOGL::createTextureID(const bmp_image& image)
{
    GLenum format = 0;
    if (image.getFormat() == bmp_image::FORMAT_RGB)
        format = GL_RGB;
    else if (image.getFormat() == bmp_image::FORMAT_RGBA)
        format = GL_RGBA;
    else
        return 0;
    const int components = bmp_image::format_to_num_components(image.getFormat());
    std::size_t expected = 0;
    // The upload reads width x height pixels of bytes: anything else is not a texture.
    if (image.getType() != bmp_image::TYPE_UNSIGNED_BYTE ||
        !imageByteCount(image.getWidth(), image.getHeight(), components, expected) ||
        expected != image.getBits().size())
        return 0;

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, components, image.getWidth(), image.getHeight(), format,
                      GL_UNSIGNED_BYTE, image.getBits().empty() ? nullptr : image.getBits().data());
    return texture;
}

unsigned int ImageLibraryOGL::getTextureID(int index)
{
    if (!isValidIndex(index))
        return 0;
    const std::size_t i = static_cast<std::size_t>(index);
    if (m_textures.size() <= i)
        m_textures.resize(i + 1, 0);
    if (m_textures[i] != 0)
        return m_textures[i];
    if (!isSlotUsed(index))
        return 0;
    // A failed creation stores 0 and is tried again on the next call.
    m_textures[i] = createTextureID(getImage(index));
    return m_textures[i];
}

void ImageLibraryOGL::deleteTexture(std::size_t index)
{
    if (index < m_textures.size() && m_textures[index] != 0)
    {
        const GLuint texture = m_textures[index];
        glDeleteTextures(1, &texture);
        m_textures[index] = 0;
    }
}

void ImageLibraryOGL::clear()
{
    ImageLibrary::clear();
    for (std::size_t i = 0; i < m_textures.size(); ++i)
        deleteTexture(i);
    m_textures.clear();
}

void ImageLibraryOGL::eraseImage(int index)
{
    if (!isValidIndex(index))
        return;
    ImageLibrary::eraseImage(index);
    deleteTexture(static_cast<std::size_t>(index));
}

template <class Archive> void ImageLibraryOGL::serialize(Archive& ar, const unsigned int version)
{
    if (version > 0)
        throw std::runtime_error("Obsolete software");
    serializeMembers(ar, version);
    // A loaded library starts without textures; the old names are not ours.
    if constexpr (Archive::is_loading::value)
        m_textures.clear();
}

template void ImageLibraryOGL::serialize(boost::archive::binary_oarchive&, const unsigned int);
template void ImageLibraryOGL::serialize(boost::archive::binary_iarchive&, const unsigned int);
template void ImageLibraryOGL::serialize(ci::serialization::CheckedBinaryIArchive&, const unsigned int);

} // namespace ci::image
