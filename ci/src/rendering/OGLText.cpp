#include "rendering/OGLText.h"

#include "rendering/DeviceInfoOGL.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <vector>

namespace ci::rendering
{

namespace
{

bool isPowerOfTwoSide(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

// Texel rows of a font are packed (two bytes per texel, no row padding); GL's
// default unpack alignment of 4 would read past the end of every odd-width
// row. Restores the previous alignment when it goes.
class PackedRowsUnpack
{
public:
    PackedRowsUnpack()
    {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &m_previous);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~PackedRowsUnpack() { glPixelStorei(GL_UNPACK_ALIGNMENT, m_previous); }
    PackedRowsUnpack(const PackedRowsUnpack&) = delete;
    PackedRowsUnpack& operator=(const PackedRowsUnpack&) = delete;

private:
    GLint m_previous = 4;
};

} // namespace

template <class CharT> int OGLText<CharT>::init(const std::wstring& path, unsigned int flags)
{
    deleteTexture();
    std::vector<unsigned char> texels;
    const int status = this->load(path, texels);
    if (status != 1)
        return status;
    uploadTexture(texels, flags);
    return 1;
}

template <class CharT>
bool OGLText<CharT>::draw(const std::basic_string<CharT>& text, float x, float y, float scale) const
{
    this->emitQuads(text, x, y, scale,
                    [](float u, float v, float px, float py)
                    {
                        glTexCoord2f(u, v);
                        glVertex2f(px, py);
                    });
    return true;
}

template <class CharT> void OGLText<CharT>::deleteTexture()
{
    if (m_texture != 0)
    {
        const GLuint name = m_texture;
        glDeleteTextures(1, &name);
        m_texture = 0;
    }
}

template <class CharT>
void OGLText<CharT>::uploadTexture(const std::vector<unsigned char>& texels, unsigned int flags)
{
    const GLsizei width = this->getHeader().textureWidth;
    const GLsizei height = this->getHeader().textureHeight;
    const bool mipmaps = (flags & mipmapFlag) != 0;

    GLuint name = 0;
    glGenTextures(1, &name);
    m_texture = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mipmaps ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);

    const PackedRowsUnpack packedRows;
    // GLU scales a texture whose sides are not powers of two to one that is
    // before it builds the chain; level 0 of the font's own size would then
    // not fit the levels below it and the texture would not sample at all.
    // Such a texture gets its chain from level 0 by GL itself.
    const bool gluChain = mipmaps && isPowerOfTwoSide(width) && isPowerOfTwoSide(height);
    if (gluChain)
        gluBuild2DMipmaps(GL_TEXTURE_2D, 2, width, height, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                          texels.data());
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexImage2D(GL_TEXTURE_2D, 0, 2, width, height, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, texels.data());
    if (mipmaps && !gluChain)
    {
        if (glGenerateMipmap != nullptr)
            glGenerateMipmap(GL_TEXTURE_2D);
        else
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    checkGLError();
}

template class OGLText<wchar_t>;

} // namespace ci::rendering
