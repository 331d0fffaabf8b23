// The standard-view picture: options, the picture through the display host,
// its rich-text form and its texture inside drawing labels.

#include "StandardViewReportTag.h"

#include "ReportTagLayout.h"
#include "ViewPictureHost.h"
#include "ViewReportTagUtil.h"

#include "Translation.h"
#include "parameter/Descriptors.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <wx/image.h>
#include <wx/richtext/richtextctrl.h>

#include <algorithm>

#ifndef GL_GENERATE_MIPMAP
// Some platforms' gl.h stops at OpenGL 1.1, while these two tokens came with 1.4; renderGL uses
// both to have the mipmaps built on upload.
#define GL_GENERATE_MIPMAP 0x8191
#endif
#ifndef GL_GENERATE_MIPMAP_HINT
#define GL_GENERATE_MIPMAP_HINT 0x8192
#endif

namespace Veltrin
{

namespace
{

// Keeps the low eight bits of each character, so the result has one byte per character. Text up to
// U+00FF survives; anything above loses its high bits, for example U+0141 becomes 0x41, "A".
std::string lowBytes(const std::wstring& text)
{
    std::string out;
    for (const wchar_t c : text)
        out.push_back(static_cast<char>(static_cast<unsigned char>(c & 0xFF)));
    return out;
}

// The "section" and "minimal_zoom" options, which the record does not hold.
void readSectionOptions(const ReportTagOptions& options, const ViewPictureHost& host, int& section,
                        bool& minimalZoom)
{
    // The outputs get their defaults first: the host's current section and minimal zoom on. An
    // absent option, or a section that does not parse, therefore leaves a usable request. The
    // inner max keeps the upper bound from dropping below 0, which std::clamp requires. For
    // minimal_zoom only the exact text "yes" means on.
    const int sections = host.getNumSections();
    section = host.getCurrentSection();
    minimalZoom = true;
    for (const auto& [key, value] : options)
    {
        int number = 0;
        if (key == L"section" && parseReportOptionInt(value, number))
            section = std::clamp(number, 0, std::max(0, sections));
        else if (key == L"minimal_zoom")
            minimalZoom = value == L"yes";
    }
}

} // namespace

// m_cachedOptions is never null: every constructor and the assignment allocate a record, because
// renderGL dereferences it without a test.
StandardViewReportTag::StandardViewReportTag() : m_cachedOptions(boost::make_shared<ViewReportTagOptions>()) {}

StandardViewReportTag::StandardViewReportTag(const std::wstring& parentTag,
                                             const std::vector<std::wstring>& parentVariants,
                                             const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                             const boost::shared_ptr<ViewPictureHost>& host,
                                             const std::wstring& displayName, const std::wstring& tagName,
                                             int viewMode, int simulation)
    : HostViewReportTag(parentTag, parentVariants, unitsManager, host, displayName, tagName, viewMode),
      m_simulation(simulation), m_cachedOptions(boost::make_shared<ViewReportTagOptions>())
{
}

// Sharing the record would let one tag's drawing mark the options as current while the other's
// texture still shows the old ones. Sharing the texture name would let one tag delete a texture
// the other still draws.
StandardViewReportTag::StandardViewReportTag(const StandardViewReportTag& other)
    : HostViewReportTag(other), m_simulation(other.m_simulation),
      m_cachedOptions(boost::make_shared<ViewReportTagOptions>())
{
}

StandardViewReportTag& StandardViewReportTag::operator=(const StandardViewReportTag& other)
{
    if (this == &other)
        return *this;
    HostViewReportTag::operator=(other);
    m_simulation = other.m_simulation;
    // The texture belongs to this tag's context; the owner released it with
    // clearGL, or it stays with the GL objects the context drops.
    m_texture = 0;
    // A new record, not the other tag's, so that the two tags keep comparing their options
    // independently.
    m_cachedOptions = boost::make_shared<ViewReportTagOptions>();
    // Zero means not measured yet. Until getRenderSize runs again, renderGL asks for a 0 by 0
    // picture, which getScreenshot turns into the record's own size.
    m_renderWidth = 0.0;
    m_renderHeight = 0.0;
    return *this;
}

StandardViewReportTag::~StandardViewReportTag() = default;

ViewReportTagOptions StandardViewReportTag::parse(const ReportTagOptions& options, int simulation) const
{
    ViewReportTagOptions record;
    record.sim = simulation;
    parseViewReportTagOptions(options, m_host.get(), record);
    return record;
}

// The count returned here is added to the caret in toRichText, so an override has to report
// exactly the positions it wrote.
int StandardViewReportTag::writeLegend(const ViewReportTagOptions& record, wxRichTextCtrl* control) const
{
    return writeGradient(m_viewMode, record.sim, m_host.get(), control);
}

// The buffer pointer is cleared before any test, so a caller can run delete[] on it even after a
// refusal. The null test on the host comes first because the other two call through it.
bool StandardViewReportTag::pictureHostReady(unsigned char** pixels) const
{
    if (pixels)
        *pixels = nullptr;
    return m_host && m_host->hasViews() && !m_host->isPictureBusy();
}

// Expects a ready host and a request whose view mode, simulation, section and zoom are already
// set; fills in the text scale, labels and size itself. The order matters: the size is fitted
// first, since it may lower the super-sampling that both the text scale and the border thickness
// depend on.
bool StandardViewReportTag::takeFramedPicture(const ViewReportTagOptions& record, ViewPictureRequest& request,
                                              int wantedWidth, int wantedHeight, unsigned char** pixels,
                                              wxImage& image, int& width, int& height, int* factor) const
{
    int maxWidth = 0;
    int maxHeight = 0;
    m_host->getScreenshotMaxResolution(maxWidth, maxHeight);
    const PictureSize size =
        fitPictureSize(wantedWidth, wantedHeight, record.super_sampling, maxWidth, maxHeight);

    request.textScale = size.superSampling;
    request.labels = record.labels;
    request.width = size.width;
    request.height = size.height;
    // Exactly one target is passed: the raw buffer when the caller gave one, otherwise the image.
    if (!m_host->takePicture(request, pixels, pixels ? nullptr : &image))
        return false;
    // The border grows with the picture so that it keeps its width once shown at the tag's size: a
    // border of 2 at factor 3 is drawn 6 pixels thick.
    const int thickness = size.superSampling * record.border;
    if (pixels)
        drawBorder(*pixels, size.width, size.height, thickness);
    else
        drawBorder(image, thickness);
    // Written only after success, so that a failed attempt leaves the caller's wanted sizes in
    // place.
    width = size.width;
    height = size.height;
    if (factor)
        *factor = size.superSampling;
    return true;
}

bool StandardViewReportTag::getScreenshot(const ReportTagOptions& options, const ViewReportTagOptions& record,
                                          unsigned char** pixels, wxImage& image, int& width, int& height,
                                          int* factor) const
{
    // Must come first: the code below dereferences m_host.
    if (!pictureHostReady(pixels))
        return false;
    ViewPictureRequest request;
    request.viewMode = m_viewMode;
    request.simulation = record.sim;
    readSectionOptions(options, *m_host, request.section, request.minimalZoom);
    request.zoom = record.zoom;
    // width and height are both input and output here. The wanted sizes go in as values, so
    // writing the results through the references cannot disturb them.
    return takeFramedPicture(record, request, width > 0 ? width : record.width,
                             height > 0 ? height : record.height, pixels, image, width, height, factor);
}

// Replaces the tag text, takes the picture into a wxImage, writes it and then, if asked for, the
// legend, and finally places the caret behind both. A picture 1800 pixels wide taken at factor 3
// is written with a width of 600.
void StandardViewReportTag::toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const
{
    if (control == nullptr)
        return;
    const long p = replaceReportTagText(control);

    const ViewReportTagOptions record = parse(options, m_simulation);
    wxImage image;
    int width = 0;
    int height = 0;
    int factor = 1;
    // A picture that could not be taken leaves the report as it was.
    if (!getScreenshot(options, record, nullptr, image, width, height, &factor) || !image.IsOk())
        return;
    // Pictures of the model are large and mostly flat colour: the fastest
    // compression level costs little in size and most of the encoding time.
    image.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 1);
    wxRichTextAttr spacing;
    spacing.SetParagraphSpacingAfter(record.super_sampling);
    // Rendered `factor` times larger for sharpness, shown at the tag's size.
    writeReportPicture(control, image, width / factor, spacing);
    // A picture takes one position in the rich text. With the tag at 40 and a legend of 12
    // positions, the caret ends at 40 + 1 + 12 = 53.
    long caret = p + 1;
    if (record.gradient)
        caret += writeLegend(record, control);
    control->SetInsertionPoint(caret);
}

// The incoming width and height act as minimums. The result is also stored without the scale for
// renderGL, so this has to run before drawing. Example: a record width of 300 at scale 0.5 gives
// 150; an incoming 200 wins, and 200 / 0.5 = 400 is stored.
void StandardViewReportTag::getRenderSize(const ReportTagOptions& options, const ReportTagFont&, double scale,
                                          float, float, float& width, float& height) const
{
    const ViewReportTagOptions record = parse(options, 0);
    width = std::max(static_cast<float>(record.width * scale), width);
    height = std::max(static_cast<float>(record.height * scale), height);
    // A zero scale would divide by zero; the stored 0 makes getScreenshot use the record's size.
    m_renderWidth = scale != 0.0 ? width / scale : 0.0;
    m_renderHeight = scale != 0.0 ? height / scale : 0.0;
}

// Needs the tag's GL context to be current. The picture is taken only when the options differ from
// the cached ones or no texture exists; otherwise the existing texture is drawn again.
void StandardViewReportTag::renderGL(const ReportTagOptions& options, double, float x, float y, float,
                                     const ReportTagFont&, double scale) const
{
    const ViewReportTagOptions record = parse(options, m_simulation);
    const bool same = *m_cachedOptions == record;
    if (!same || m_texture == 0)
    {
        if (m_texture != 0)
            deleteTexture();
        unsigned char* pixels = nullptr;
        wxImage unused;
        int width = static_cast<int>(m_renderWidth);
        int height = static_cast<int>(m_renderHeight);
        // On success width and height hold the real pixel size, super-sampling included, which the
        // upload below needs.
        if (getScreenshot(options, record, &pixels, unused, width, height, nullptr) && pixels)
        {
            glEnable(GL_TEXTURE_2D);
            glGenTextures(1, &m_texture);
            glBindTexture(GL_TEXTURE_2D, m_texture);
            // Has to be set before glTexImage2D, as it is the upload of level 0 that builds the
            // smaller levels. Without them the mipmap filter below would leave the texture
            // incomplete and it would not be applied.
            glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
            glHint(GL_GENERATE_MIPMAP_HINT, GL_FASTEST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            glTexImage2D(GL_TEXTURE_2D, 0, 4, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        }
        // The upload has copied the pixels, so the buffer can go; after a failure the pointer is
        // null and this does nothing. The options are cached even then, but m_texture is still 0,
        // so the next drawing tries again.
        delete[] pixels;
        *m_cachedOptions = record;
    }
    if (m_texture == 0)
        return;

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    // The texture is multiplied by the current colour in GL's default mode; white leaves the
    // picture unchanged.
    glColor3f(1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // The quad uses the measured size, not the pixel size of the texture, so a super-sampled
    // picture is scaled down by the filter.
    const float w = static_cast<float>(m_renderWidth * scale);
    const float h = static_cast<float>(m_renderHeight * scale);
    glBegin(GL_QUADS);
    // The buffer's rows start at the bottom, as GL expects, so coordinate 0 belongs at y and no
    // flip is needed.
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x, y);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x + w, y);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x + w, y + h);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x, y + h);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

// Const because renderGL calls it, hence the mutable texture field. Resetting the name to 0 is
// what makes renderGL take a new picture.
void StandardViewReportTag::deleteTexture() const
{
    if (m_texture != 0)
        glDeleteTextures(1, &m_texture);
    m_texture = 0;
}

void StandardViewReportTag::clearGL()
{
    deleteTexture();
    ReportTag::clearGL();
}

// Dropping the texture is enough: the next renderGL finds none and takes the picture again even
// with unchanged options.
void StandardViewReportTag::invalidateGL()
{
    clearGL();
}

void StandardViewReportTag::getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool forReport) const
{
    getViewReportTagOptionsDescriptors(descriptors, m_host.get(), forReport);
    const ci::ParameterMapVector list(descriptors);
    ci::eraseDescriptorByBind("zoom_ex", list, std::string());
    ci::eraseDescriptorByBind("ratio", list, std::string());
    ci::eraseDescriptorByBind("align", list, std::string());

    ci::ParameterMap zoom;
    zoom["name"] = std::wstring(ci::Translation::getTranslation("Zoom"));
    zoom["bind"] = std::string("zoom");
    zoom["type"] = std::string("double");
    zoom["default"] = 1.05;
    zoom["min"] = 1.0;
    zoom["max"] = 100.0;
    descriptors.push_back(zoom);

    // The default shown for the simulation becomes the one this tag was made for.
    for (ci::ParameterMap& d : descriptors)
        if (ci::descriptorText(d, "bind") == "sim" && m_host)
            d["default"] = lowBytes(m_host->getSimulationTag(m_simulation));

    // With fewer than two sections, or no host, there is nothing to choose and the option is left
    // out.
    const int sections = m_host ? m_host->getNumSections() : 0;
    if (sections >= 2)
    {
        ci::ChoiceList choices{{std::wstring(ci::Translation::getTranslation("Current")), "current"}};
        // The key is the section's index, which readSectionOptions parses back; the name is for
        // display only. Three sections give the keys "current", "0", "1" and "2".
        for (int i = 0; i < sections; ++i)
            choices.emplace_back(m_host->getSectionName(i), std::to_string(i));
        ci::ParameterMap section;
        section["name"] = std::wstring(ci::Translation::getTranslation("Section"));
        section["bind"] = std::string("section");
        section["type"] = std::string("choice");
        section["default"] = std::string("current");
        section["choices"] = choices;
        descriptors.push_back(section);
    }

    ci::ParameterMap minimalZoom;
    minimalZoom["name"] =
        std::wstring(ci::Translation::getTranslation("Skip adiabatic/ins. panel when zooming"));
    minimalZoom["bind"] = std::string("minimal_zoom");
    minimalZoom["type"] = std::string("choice");
    // Agrees with readSectionOptions, which also assumes minimal zoom when the option is absent.
    minimalZoom["default"] = std::string("yes");
    minimalZoom["choices"] = ci::ChoiceList{
        {std::wstring(ci::Translation::getTranslation("Yes")), "yes"},
        {std::wstring(ci::Translation::getTranslation("No")), "no"}};
    descriptors.push_back(minimalZoom);
}

} // namespace Veltrin
