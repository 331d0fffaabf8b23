// The colour legend tag.

#include "GradientReportTag.h"

#include "ReportTagLayout.h"
#include "ViewPictureHost.h"
#include "ViewReportTagUtil.h"

#include "Translation.h"
#include "rendering/OGLText.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <wx/bitmap.h>
#include <wx/richtext/richtextctrl.h>

#include <algorithm>

namespace Veltrin
{

namespace
{

// The legend's end texts measured in the bitmap font at scale 1.
struct EndTexts
{
    float lowWidth = 0.0f;
    float lowHeight = 0.0f;
    float highWidth = 0.0f;
    float highHeight = 0.0f;
};

// Measures at scale 1 whatever scale the label has, so callers multiply the results themselves.
// Both getRenderSize and renderGL go through here, which keeps the reserved width and the drawn
// positions in step.
EndTexts measureEnds(const ReportTagFont& font, const wxString& low, const wxString& high)
{
    EndTexts ends;
    measureReportText(font, low, 1.0, ends.lowWidth, ends.lowHeight);
    measureReportText(font, high, 1.0, ends.highWidth, ends.highHeight);
    return ends;
}

} // namespace

GradientReportTag::GradientReportTag(const std::wstring& parentTag, const std::vector<std::wstring>& parentVariants,
                                     const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                     const std::wstring& displayName, const std::wstring& tagName, int viewMode,
                                     const boost::shared_ptr<ViewPictureHost>& host)
    : HostViewReportTag(parentTag, parentVariants, unitsManager, host, displayName, tagName, viewMode)
{
}

// wxImage shares its pixels by reference count, so Copy gives the new tag pixels of its own.
// m_texture stays 0 from its initializer; with a copied name, clearGL on both objects would delete
// the same texture.
GradientReportTag::GradientReportTag(const GradientReportTag& other)
    : HostViewReportTag(other), m_read(other.m_read), m_bar(other.m_bar.Copy()), m_low(other.m_low),
      m_high(other.m_high)
{
}

GradientReportTag& GradientReportTag::operator=(const GradientReportTag& other)
{
    if (this == &other)
        return *this;
    HostViewReportTag::operator=(other);
    m_texture = 0;
    m_read = other.m_read;
    m_bar = other.m_bar.Copy();
    m_low = other.m_low;
    m_high = other.m_high;
    return *this;
}

GradientReportTag::~GradientReportTag() = default;

int GradientReportTag::parseOptions(const ReportTagOptions& options)
{
    return reportOptionInt(options, L"sim");
}

bool GradientReportTag::getInfo(int simulation, wxImage& bar, wxString& low, wxString& high) const
{
    wxBitmap bitmap;
    wxString lowText;
    wxString highText;
    if (!m_host || !m_host->getGradientInformation(m_viewMode, simulation, bitmap, lowText, highText) ||
        !bitmap.IsOk())
        return false;
    wxImage image = bitmap.ConvertToImage();
    // Normal quality picks nearest pixels and blends nothing, so the bar keeps colours found in
    // the bitmap. Going from 200 to 240 columns repeats one column in five.
    image = image.Scale(200, 16, wxIMAGE_QUALITY_NORMAL);
    image.Rescale(240, 16, wxIMAGE_QUALITY_NORMAL);
    bar = image;
    low = lowText;
    high = highText;
    return true;
}

void GradientReportTag::readLegend(int simulation) const
{
    if (m_read)
        return;
    // Set before the read, so a failed one counts too: the host is not asked again. After a first
    // call for simulation 3, a later call for 7 still shows the legend of 3.
    m_read = true;
    getInfo(simulation, m_bar, m_low, m_high);
}

// Needs a current GL context. Without a valid bar m_texture stays 0, and the next drawing comes
// through here again.
void GradientReportTag::initTexture(int simulation) const
{
    if (m_texture != 0)
        return;
    readLegend(simulation);
    if (!m_bar.IsOk())
        return;
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Level 0 is the one level loaded, while GL's default minifying filter expects mipmaps;
    // without this line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // wxImage packs its RGB rows without padding, 720 bytes for 240 pixels, so GL must not assume
    // aligned row starts.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, m_bar.GetWidth(), m_bar.GetHeight(), 0, GL_RGB, GL_UNSIGNED_BYTE,
                 m_bar.GetData());
}

void GradientReportTag::toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const
{
    if (control == nullptr)
        return;
    const long p = replaceReportTagText(control);
    // Takes the legend from the host rather than from m_bar, so a report does not depend on what
    // readLegend has stored.
    const int written = writeGradient(m_viewMode, parseOptions(options), m_host.get(), control);
    control->SetInsertionPoint(p + written);
}

void GradientReportTag::getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale,
                                      float, float, float& width, float& height) const
{
    readLegend(parseOptions(options));
    const EndTexts ends = measureEnds(font, m_low, m_high);
    // Each text brings a gap of 5 units. With a bar of 240 and texts of 20 and 30 the sum is 300,
    // or 600 at scale 2.
    width = static_cast<float>((getLegendWidth() + ends.lowWidth + 5.0f + ends.highWidth + 5.0f) * scale);
    height = static_cast<float>(
        std::max({ends.lowHeight, ends.highHeight, static_cast<float>(getLegendHeight())}) * scale);
}

void GradientReportTag::renderGL(const ReportTagOptions& options, double, float x, float y, float z,
                                 const ReportTagFont& font, double scale) const
{
    if (!font)
        return;
    const int simulation = parseOptions(options);
    glEnable(GL_TEXTURE_2D);
    initTexture(simulation);
    float total = 0.0f;
    float unusedHeight = 0.0f;
    getRenderSize(options, font, scale, z, 0.0f, total, unusedHeight);

    const EndTexts ends = measureEnds(font, m_low, m_high);
    const float s = static_cast<float>(scale);

    glEnable(GL_BLEND);
    // initTexture may have left the bar's texture bound, so the font's texture is bound again
    // before the glyphs.
    glBindTexture(GL_TEXTURE_2D, font->getTexture());
    glBegin(GL_QUADS);
    font->draw(m_low.ToStdWstring(), x, y + ends.lowHeight * s, s);
    // Right-aligned to the total width. It uses the height of the low text as well, which puts
    // both texts on one line.
    font->draw(m_high.ToStdWstring(), x + total - ends.highWidth * s, y + ends.lowHeight * s, s);
    glEnd();
    glDisable(GL_BLEND);

    const float legendWidth = static_cast<float>(getLegendWidth());
    const float legendHeight = static_cast<float>(getLegendHeight());
    // Centres the bar on the height of the high text: 20 against a bar of 16 gives 2, while 12
    // gives -2 and the bar overhangs on both sides.
    const float o = (ends.highHeight - legendHeight) / 2.0f;
    const float left = x + (ends.lowWidth + 5.0f) * s;
    // Without a legend the bar measures 0 by 0, so the quad covers nothing.
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // The texture is multiplied by the current colour by default; white leaves the legend's
    // colours unchanged.
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(left, y + o * s);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(left + legendWidth * s, y + o * s);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(left + legendWidth * s, y + (o + legendHeight) * s);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(left, y + (o + legendHeight) * s);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

void GradientReportTag::clearGL()
{
    if (m_texture != 0)
        glDeleteTextures(1, &m_texture);
    // A zero name makes the next renderGL build the texture again from m_bar, without another
    // question to the host.
    m_texture = 0;
    ReportTag::clearGL();
}

void GradientReportTag::getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool) const
{
    ci::ParameterMap sim;
    sim["name"] = std::wstring(ci::Translation::getTranslation("Simulation"));
    sim["bind"] = std::string("sim");
    sim["type"] = std::string("int");
    sim["default"] = 0;
    sim["min"] = 0;
    sim["max"] = 100000;
    descriptors = {sim};
}

} // namespace Veltrin
