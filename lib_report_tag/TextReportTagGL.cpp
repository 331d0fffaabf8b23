// Measuring and drawing the text tag with the bitmap font inside a label.

#include "TextReportTag.h"

#include "rendering/OGLText.h"

#include <GL/gl.h>

#include <wx/string.h>

#include <algorithm>

namespace Veltrin
{

void TextReportTag::getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale,
                                  float /*a*/, float /*b*/, float& width, float& height) const
{
    width = 0.0f;
    height = 0.0f;
    if (!font)
        return;
    wxString text;
    getText(text, options);

    const double base = 1.5 * static_cast<double>(font->getSize());
    double blockWidth = 0.0;
    double blockHeight = base;
    double lineWidth = 0.0;
    double lineHeight = base;
    for (const wxUniChar c : text)
    {
        const wchar_t code = static_cast<wchar_t>(c.GetValue());
        if (code == L'\n')
        {
            blockHeight += lineHeight;
            lineWidth = 0.0;
            lineHeight = base;
            continue;
        }
        const auto* cell = font->findCharacter(code);
        if (cell == nullptr)
            continue;
        lineWidth += static_cast<double>(cell->width);
        blockWidth = std::max(blockWidth, lineWidth);
        const double cellHeight = static_cast<double>(cell->height);
        blockHeight = std::max(blockHeight, cellHeight);
        lineHeight = std::max(lineHeight, cellHeight);
    }
    width = static_cast<float>(blockWidth * scale);
    height = static_cast<float>(blockHeight * scale);
}

void TextReportTag::renderGL(const ReportTagOptions& options, double /*currentTime*/, float x, float y,
                             float z, const ReportTagFont& font, double scale) const
{
    if (!font)
        return;
    wxString text;
    getText(text, options);
    float width = 0.0f;
    float height = 0.0f;
    getRenderSize(options, font, scale, z, 0.0f, width, height);

    // The font hangs its lines below the pen; starting a block height above
    // (x, y) makes (x, y) the block's lower-left corner. Colour and blend
    // function are the caller's.
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, font->getTexture());
    glBegin(GL_QUADS);
    font->draw(text.ToStdWstring(), x, y + height, static_cast<float>(scale));
    glEnd();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

} // namespace Veltrin
