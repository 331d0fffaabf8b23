// Measuring and drawing the text tag with the bitmap font inside a label.

#include "TextReportTag.h"

#include "ReportTagLayout.h"

#include "rendering/OGLText.h"

#include <GL/gl.h>

#include <wx/string.h>

#include <algorithm>

namespace Veltrin
{

void TextReportTag::getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale,
                                  float /*a*/, float /*b*/, float& width, float& height) const
{
    wxString text;
    getText(text, options);
    measureReportText(font, text, scale, width, height);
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
