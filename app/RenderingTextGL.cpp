// glWriteString: GLEW must come first in this unit, which therefore stays out
// of the unity batches.
#include <GL/glew.h>

#include "RenderingText.h"

#include "RenderingArrays.h"

#include "rendering/OGLText.h"

#include <cmath>

namespace Veltrin
{

namespace
{

// Puts the enable state of one capability back when it goes out of scope.
class CapabilityScope
{
public:
    // Reads the state at construction, so the object has to exist before the glEnable it is meant
    // to undo.
    explicit CapabilityScope(GLenum capability)
        : m_capability(capability), m_bWasOn(glIsEnabled(capability) != 0)
    {
    }
    ~CapabilityScope()
    {
        if (m_bWasOn)
            glEnable(m_capability);
        else
            glDisable(m_capability);
    }
    // A copy would put the state back a second time, at the end of its own scope.
    CapabilityScope(const CapabilityScope&) = delete;
    CapabilityScope& operator=(const CapabilityScope&) = delete;

private:
    GLenum m_capability;
    bool m_bWasOn;
};

// Draws one quad twice, filled and then as a grey outline. The y values grow upwards here, so
// bottom is the smaller one.
void drawBox(float x, float top, float bottom, float right, const ci::math::vec4<float>& fill)
{
    // GL reports separate modes for front and back faces, hence two values, and each is put back
    // on its own.
    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    const auto quad = [&]
    {
        glBegin(GL_QUADS);
        glVertex2f(x, bottom);
        glVertex2f(right, bottom);
        glVertex2f(right, top);
        glVertex2f(x, top);
        glEnd();
    };
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColor4f(fill.x, fill.y, fill.z, fill.w);
    quad();
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
    quad();
    glPolygonMode(GL_FRONT, static_cast<GLenum>(polygonMode[0]));
    glPolygonMode(GL_BACK, static_cast<GLenum>(polygonMode[1]));
}

} // namespace

void glWriteString(const ci::math::vec2<float>& p, const ci::math::vec4<float>& color,
                   const std::wstring& text, TextData& textData, int boxHeight,
                   const ci::math::vec4<float>& boxColor, int labelId)
{
    // Tested before anything else, because toPixel takes finite values only and nothing may be
    // recorded or drawn for such a position.
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return;

    float w = 0.0f;
    float h = 0.0f;
    // Plain text without a box or a label id needs no extent, so measuring is skipped.
    if (boxHeight != 0 || labelId != -1)
    {
        // Without a NUL, find returns npos and substr keeps the whole text.
        getStringExtent(text.substr(0, text.find(L'\0')), textData, w, h);
        if (boxHeight == -1)
            boxHeight = textData.textScale > 0.0 ? toPixel(std::floor(h / textData.textScale)) + 2 : 2;
    }
    else
        boxHeight = 0;

    // Recorded in window pixels from the top, before the flip below. It also happens without a
    // font, then with a zero size.
    if (labelId != -1)
        textData.labelScreenInfos.push_back({labelId, toPixel(p.x), toPixel(p.y), toPixel(w), toPixel(h)});

    const PixelProjectionScope projection(0.0, textData.screenWidth, 0.0, textData.screenHeight);
    // The drawing's y axis points up: a screen height of 600 and p.y = 20 give 580.
    const auto screenTop = static_cast<float>(textData.screenHeight) - p.y;
    const auto scale = static_cast<float>(textData.textScale);

    if (boxHeight > 0)
    {
        // Yellow text (1, 1, 0) without a box colour gets an opaque blue box (0, 0, 1).
        const ci::math::vec4<float> fill =
            boxColor.x < 0.0f ? ci::math::vec4<float>(1.0f - color.x, 1.0f - color.y, 1.0f - color.z, 1.0f)
                              : boxColor;
        // The box edges here must agree with writtenBox, which predicts them for the layout.
        const float b = std::floor(w);
        drawBox(p.x - 2.0f, screenTop,
                static_cast<float>(textData.screenHeight) - (scale * static_cast<float>(boxHeight) + p.y),
                p.x + b + 4.0f * scale, fill);
    }

    // A requested box has been drawn by now, even when there is no font for the text.
    const Font* font = textData.font.get();
    if (font == nullptr)
        return;
    // Both scopes precede the glEnable calls and end after the texture is bound back.
    const CapabilityScope blend(GL_BLEND);
    const CapabilityScope texturing(GL_TEXTURE_2D);
    GLint boundTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glColor3f(color.x, color.y, color.z);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, font->getTexture());
    glBegin(GL_QUADS);
    // GL accepts no state queries or texture binds between glBegin and glEnd, so these stand
    // outside the pair.
    font->draw(text, p.x, screenTop, scale);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
}

} // namespace Veltrin
