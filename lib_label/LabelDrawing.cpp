// Drawing a label with OpenGL in window pixels: background (colour or
// picture), border, selection outline and size handles, the text or table
// with the bitmap font, and the embedded report tags.

#include "LabelTextMeasure.h"
#include "LabelValidator.h"

#include "ReportTag.h"
#include "ReportTagFactory.h"
#include "parameter/Parameters.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <wx/image.h>

#include <vector>

namespace Veltrin
{

namespace label_drawing_detail
{

using vec2 = ci::math::vec2<float>;
using vec4 = ci::math::vec4<float>;

constexpr float selectionLineWidth = 3.0f;
constexpr float handlePointSize = 8.0f;

// Falls back to opaque white when the parameter is not set.
vec4 colour(const ci::ParameterMap& params, const char* key)
{
    vec4 value(1.0f, 1.0f, 1.0f, 1.0f);
    ci::get_param(key, params, value);
    return value;
}

// Starts at the corner with the smallest x and y. The current polygon mode decides whether it
// comes out filled, as for the background, or as an outline, as for the border.
void quad(const vec2& at, const vec2& size)
{
    glBegin(GL_QUADS);
    glVertex2f(at.x, at.y);
    glVertex2f(at.x + size.x, at.y);
    glVertex2f(at.x + size.x, at.y + size.y);
    glVertex2f(at.x, at.y + size.y);
    glEnd();
}

// The blend function and texture binding are the canvas's: drawing with its
// own puts them back.
class BlendAndTextureScope
{
public:
    // Saves the state and switches to ordinary alpha blending. The enable switches for blending
    // and texturing are not covered, so code inside the scope turns those on and off itself.
    BlendAndTextureScope()
    {
        glGetIntegerv(GL_BLEND_SRC_RGB, &m_source);
        glGetIntegerv(GL_BLEND_DST_RGB, &m_destination);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_texture);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    ~BlendAndTextureScope()
    {
        glBlendFunc(static_cast<GLenum>(m_source), static_cast<GLenum>(m_destination));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(m_texture));
    }
    // A copy would put the same state back a second time, possibly after later code had changed
    // it.
    BlendAndTextureScope(const BlendAndTextureScope&) = delete;
    BlendAndTextureScope& operator=(const BlendAndTextureScope&) = delete;

private:
    GLint m_source = GL_ONE;
    GLint m_destination = GL_ZERO;
    GLint m_texture = 0;
};

// Uploads the picture as a mipmapped texture repeated in both directions.
unsigned int createTexture(const wxImage& image)
{
    // The binding and the unpack alignment are global GL state, so both are saved here and put
    // back before returning.
    GLint binding = 0;
    GLint unpack = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    glEnable(GL_TEXTURE_2D);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // wxImage rows follow each other without padding. With the usual alignment of 4, an RGB row 5
    // pixels wide would be read as 16 bytes instead of 15, and the picture would come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const unsigned char* rgb = image.GetData();
    if (image.HasAlpha())
    {
        const unsigned char* alpha = image.GetAlpha();
        // wxImage keeps alpha in a separate plane, so colour and alpha are interleaved here. Pixel
        // 2 takes rgb[6] to rgb[8] and alpha[2], and fills rgba[8] to rgba[11]. The casts come
        // before the multiplication so that it is not done in int.
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                        4);
        for (std::size_t i = 0, n = rgba.size() / 4; i < n; ++i)
        {
            rgba[4 * i] = rgb[3 * i];
            rgba[4 * i + 1] = rgb[3 * i + 1];
            rgba[4 * i + 2] = rgb[3 * i + 2];
            rgba[4 * i + 3] = alpha[i];
        }
        // Builds the smaller levels that the minifying filter above needs, and rescales sizes that
        // are not powers of two. Drawing is not affected by that, since texture coordinates run
        // from 0 to 1.
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    else
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    glDisable(GL_TEXTURE_2D);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(binding));
    // The caller owns the texture name; drawTextDecorationGL keeps it in m_backgroundTexture.
    return texture;
}

} // namespace label_drawing_detail

// When beginDrawGL returns false, endDrawGL is skipped. That is right because beginDrawGL changes
// GL state after its last early return.
void LabelValidator::drawGL(const Fonts& fonts, const LabelScreenSettings& screen, bool selected,
                            const ci::math::vec4<float>& highlight, bool cameraAnimating) const
{
    const ci::ParameterMap& params = getLabelParams();
    if (!beginDrawGL(params, fonts, screen, selected, highlight, cameraAnimating))
        return;
    drawBodyGL(params, fonts, screen, selected, highlight);
    endDrawGL(selected);
}

bool LabelValidator::beginDrawGL(const ci::ParameterMap& params, const Fonts& fonts,
                                 const LabelScreenSettings& screen, bool selected,
                                 const ci::math::vec4<float>& highlight, bool cameraAnimating) const
{
    using namespace label_drawing_detail;
    // Recorded even if the label turns out to be hidden, because this comes before the visibility
    // tests.
    m_lastViewportWidth = screen.m_width;
    m_lastViewportHeight = screen.m_height;
    m_viewportRecorded = true;
    // Brings m_layoutCache up to date for drawBodyGL and for the text comparison below, so it must
    // stay ahead of both.
    validateLayoutCache(params, getOGLText(fonts, params), screen);
    bool showInterpolating = true;
    ci::get_param("show_view_interpolation", params, showInterpolating);
    if (!showInterpolating && cameraAnimating)
        return false;
    std::wstring hiddenText;
    if (ci::get_param("text_not_condition", params, hiddenText) && hiddenText == m_layoutCache.text)
        return false;

    // Without the depth test the label is drawn over the scene whatever depth is already there;
    // endDrawGL turns the test on again.
    glDisable(GL_DEPTH_TEST);
    if (selected)
    {
        glLineWidth(selectionLineWidth);
        glEnable(GL_LINE_STIPPLE);
        glColor4f(highlight.x, highlight.y, highlight.z, 1.0f);
    }
    else
    {
        const vec4 border = colour(params, "border_color");
        glColor4f(border.x, border.y, border.z, 1.0f);
    }
    return true;
}

// Relies on the layout cache that beginDrawGL has just refreshed. The decoration is drawn first so
// that the text lies on top.
void LabelValidator::drawBodyGL(const ci::ParameterMap& params, const Fonts& fonts,
                                const LabelScreenSettings& /*screen*/, bool selected,
                                const ci::math::vec4<float>& highlight) const
{
    using namespace label_drawing_detail;
    const LabelLayoutCache& cache = m_layoutCache;
    const Font font = getOGLText(fonts, params);
    drawTextDecorationGL(params, selected, highlight, cache.boxPosition, cache.boxSize);
    // The last argument is false because the decoration has already been drawn; true would paint
    // the background and border twice.
    drawTextGL(params, font, selected, highlight, cache.text, cache.scale, cache.textPosition, cache.textSize,
               cache.boxPosition, cache.boxSize, false);
    // Tags, options and positions are matched by index. If the positions do not fit the tags, none
    // is drawn; tagOptions must likewise have an entry for each tag.
    if (cache.tags.empty() || cache.itemPositions.size() != cache.tags.size())
        return;
    // The label does not keep the factory alive. Once it is gone, the text is still drawn but the
    // tags are left out.
    const boost::shared_ptr<ReportTagFactory> factory = m_reportTagFactory.lock();
    if (!factory)
        return;
    const vec4 foreground = colour(params, "foreground_color");
    for (std::size_t i = 0; i < cache.tags.size(); ++i)
    {
        // Set again for each tag, so that a colour left behind by one tag does not carry over to
        // the next.
        glColor4f(foreground.x, foreground.y, foreground.z, foreground.w);
        factory->renderGL(cache.tags[i], cache.tagOptions[i], cache.itemPositions[i].x,
                          cache.itemPositions[i].y + cache.textSize.y, static_cast<float>(cache.padding),
                          font, cache.scale);
    }
}

// Belongs after a beginDrawGL that returned true, with the same selected value. It sets fixed
// values and does not restore what the caller had.
void LabelValidator::endDrawGL(bool selected) const
{
    if (selected)
    {
        glDisable(GL_LINE_STIPPLE);
        glLineWidth(1.0f);
    }
    glEnable(GL_DEPTH_TEST);
}

void LabelValidator::drawTextDecorationGL(const ci::ParameterMap& params, bool selected,
                                          const ci::math::vec4<float>& highlight,
                                          const ci::math::vec2<float>& box,
                                          const ci::math::vec2<float>& size) const
{
    using namespace label_drawing_detail;
    const bool backgroundActive = ci::bparam("background_active", params);
    const vec4 background = colour(params, "background_color");
    const bool borderActive = ci::bparam("border_active", params);
    const vec4 border = colour(params, "border_color");

    if (backgroundActive)
    {
        std::wstring picture;
        ci::get_param("background_image", params, picture);
        // The picture is loaded at the first draw that needs it, then kept. While
        // m_backgroundTexture is not 0 the parameter is not consulted for loading, so a new
        // picture appears once that member is back at 0.
        if (!picture.empty() && m_backgroundTexture == 0)
        {
            parseText(picture);
            wxImage image;
            // A picture that does not load is tried again at the next draw.
            if (loadImage(picture, image, true))
                m_backgroundTexture = createTexture(image);
        }
        if (m_backgroundTexture != 0)
        {
            const BlendAndTextureScope scope;
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, m_backgroundTexture);
            glEnable(GL_BLEND);
            // Under GL's default texture mode the texture is multiplied by the current colour;
            // white leaves the picture unchanged.
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            glBegin(GL_QUADS);
            // The first row of image data lies along the box.y edge, which is the lower one, since
            // table rows are laid out downwards from box.y + size.y. The rows must therefore
            // arrive bottom first for an upright picture.
            glTexCoord2f(0.0f, 0.0f);
            glVertex2f(box.x, box.y);
            glTexCoord2f(1.0f, 0.0f);
            glVertex2f(box.x + size.x, box.y);
            glTexCoord2f(1.0f, 1.0f);
            glVertex2f(box.x + size.x, box.y + size.y);
            glTexCoord2f(0.0f, 1.0f);
            glVertex2f(box.x, box.y + size.y);
            glEnd();
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_BLEND);
        }
        else
        {
            glColor4f(background.x, background.y, background.z, background.w);
            quad(box, size);
        }
    }

    // From here on quad draws outlines. Fill mode has to be back before the text is drawn, or the
    // glyph quads would show as frames.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor4f(border.x, border.y, border.z, 1.0f);
    if (borderActive)
        quad(box, size);
    if (selected)
    {
        glLineWidth(selectionLineWidth);
        glEnable(GL_LINE_STIPPLE);
        glColor4f(highlight.x, highlight.y, highlight.z, 1.0f);
        quad(box, size);
        // Stippling and the wide line end here, so the table lines that drawTextGL adds later are
        // solid and thin even on a selected label.
        glDisable(GL_LINE_STIPPLE);
        glLineWidth(1.0f);
        bool autoWidth = true;
        bool autoHeight = true;
        hasAutoSize(params, &autoWidth, &autoHeight);
        // Handles appear when at least one direction has a size set by hand; a label that sizes
        // itself both ways has none.
        if (!autoWidth || !autoHeight)
        {
            std::vector<vec2> handles;
            getSizeScreenPoints(box, size, handles, autoWidth, autoHeight, false);
            glPointSize(handlePointSize);
            glBegin(GL_POINTS);
            for (const vec2& handle : handles)
                glVertex2f(handle.x, handle.y);
            glEnd();
            glPointSize(1.0f);
        }
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void LabelValidator::drawTextGL(const ci::ParameterMap& params, const Font& font, bool selected,
                                const ci::math::vec4<float>& highlight, const std::wstring& text,
                                double scale, const ci::math::vec2<float>& textPosition,
                                const ci::math::vec2<float>& textSize, const ci::math::vec2<float>& box,
                                const ci::math::vec2<float>& size, bool decorate) const
{
    using namespace label_drawing_detail;
    if (decorate)
        drawTextDecorationGL(params, selected, highlight, box, size);
    // Comes after the decoration, so an empty label still shows its background and border.
    if (text.empty() || !font)
        return;
    const vec4 foreground = colour(params, "foreground_color");
    const bool table = ci::bparam("grid", params);
    // The table branch takes cells, widths and offsets from the cache and ignores the text
    // argument, so the cache must belong to the label state being drawn.
    const LabelLayoutCache& cache = m_layoutCache;
    const auto s = static_cast<float>(scale);
    const auto p = static_cast<float>(cache.padding);
    {
        const BlendAndTextureScope scope;
        glEnable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, font->getTexture());
        // All text goes into one batch, so font->draw is called between glBegin and glEnd, where
        // GL accepts little more than vertex, colour and texture coordinate calls.
        glBegin(GL_QUADS);
        glColor4f(foreground.x, foreground.y, foreground.z, foreground.w);
        if (!table || cache.gridCells.empty())
            font->draw(text, textPosition.x, textPosition.y + textSize.y, s);
        else
        {
            float y = 0.0f;
            for (std::size_t r = 0; r < cache.gridCells.size(); ++r)
            {
                float x = 0.0f;
                // Missing offsets, widths and heights count as 0, so arrays shorter than the cells
                // are not read past their end.
                const float offset = r < cache.rowOffsets.size() ? cache.rowOffsets[r] : 0.0f;
                for (std::size_t c = 0; c < cache.gridCells[r].size(); ++c)
                {
                    // Rows run downwards from the top edge. With box.y 100, size.y 50, padding 2,
                    // a first row 20 high and no offsets, row 0 is drawn at 148 and row 1 at 100 +
                    // 50 - (2 + 22) = 126.
                    font->draw(cache.gridCells[r][c], box.x + x + p, box.y + size.y - (p + y + offset), s);
                    if (c < cache.columnWidths.size())
                        x += cache.columnWidths[c];
                    if (c == 0)
                        x += p;
                }
                if (r < cache.rowHeights.size())
                    y += cache.rowHeights[r];
                if (r == 0)
                    y += p;
            }
        }
        // Must come before the scope closes, because restoring the blend function and the texture
        // is not allowed inside glBegin.
        glEnd();
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
    }

    if (table && !cache.gridCells.empty() && ci::bparam("border_active", params))
    {
        const vec4 border = colour(params, "border_color");
        glColor3f(border.x, border.y, border.z);
        glBegin(GL_LINES);
        float x = textPosition.x;
        // Lines go between columns, so three columns give two lines. Writing k + 1 < size() also
        // copes with an empty array, where size() - 1 would wrap round to a huge number.
        for (std::size_t k = 0; k + 1 < cache.columnWidths.size(); ++k)
        {
            x += cache.columnWidths[k];
            glVertex2f(x, box.y);
            glVertex2f(x, box.y + size.y);
        }
        // Starts one padding below the top edge. In the example above the first line falls at 150
        // - 2 - 20 = 128, one padding above the text of row 1.
        float y = box.y + size.y - p;
        for (std::size_t k = 0; k + 1 < cache.rowHeights.size(); ++k)
        {
            y -= cache.rowHeights[k];
            glVertex2f(box.x, y);
            glVertex2f(box.x + size.x, y);
        }
        glEnd();
    }
}

} // namespace Veltrin
