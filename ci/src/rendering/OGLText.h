#pragma once

// A bitmap font drawn with OpenGL: the tables of an ".ogf" file
// (OGLTextTable) and the GL texture of its glyphs. Drawing emits one textured
// quad per character inside the caller's glBegin(GL_QUADS) / glEnd pair, with
// the font's texture bound, 2D texturing and blending enabled and the colour
// set by the caller.
//
// The texture belongs to the GL context that was current at init: the object
// deletes it only when init runs again; its owner deletes it (getTexture) while
// that context still exists, before the object goes.

#include "font/OGLTextTable.h"

#include <string>

namespace ci::rendering
{

template <class CharT> class OGLText : public OGLTextTable<CharT>
{
public:
    // Bit 0 of init's flags: linear filtering with a mipmap chain; clear:
    // nearest filtering, level 0 only.
    static constexpr unsigned int mipmapFlag = 1;

    OGLText() = default;
    OGLText(const OGLText&) = delete;
    OGLText& operator=(const OGLText&) = delete;
    virtual ~OGLText() = default;

    // Loads the font file at `path` and uploads its texture into the current
    // context, replacing the previous texture. Status 1 on success, otherwise
    // that of OGLTextTable::load; after a failure the font has no characters
    // and no texture and draws nothing.
    virtual int init(const std::wstring& path, unsigned int flags);

    // Emits the quads of `text` (see OGLTextTable::emitQuads); always true.
    bool draw(const std::basic_string<CharT>& text, float x, float y, float scale) const;

    // The GL name of the glyph texture; 0 when there is none.
    unsigned int getTexture() const { return m_texture; }

private:
    void deleteTexture();
    void uploadTexture(const std::vector<unsigned char>& texels, unsigned int flags);

    unsigned int m_texture = 0;
};

extern template class OGLText<wchar_t>;

} // namespace ci::rendering
