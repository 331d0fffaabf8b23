// Section-element charts: the record, the month and step rules, the framed
// pictures in reports and their textures in drawing labels.

#include "SectionElementResultsReportTag.h"

#include "ReportTagLayout.h"

#include "Translation.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "rendering/OGLText.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <boost/lexical_cast.hpp>
#include <boost/make_shared.hpp>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/richtext/richtextctrl.h>

#include <algorithm>
#include <cmath>

namespace Veltrin
{

namespace
{

using namespace ci::heat_conduction_2d;
using Chart = TorviKastelworksWidgets::TorviSectionLinesResultsControl;

constexpr int monthsPerYear = 12;

// Halves go up for negative values too: -2.5 gives -2, where std::round would give -3.
float roundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}

// Draws one chart into a bitmap of the given pixel size and returns it as a framed image. The
// index is a month counted from 0 or a simulation step, depending on the record.
void createImage(wxImage& image, const wxRichTextAttr& style, SectionElementResultsInput* record,
                 const std::wstring& elementName, const boost::shared_ptr<ci::UnitsManager>& units, int width,
                 int height, int index, GlaserWidthType widthType, GlaserLabelType labelType)
{
    wxBitmap bitmap(width, height);
    {
        wxMemoryDC dc(bitmap);
        if (style.HasFont() && style.GetFont().IsOk())
            dc.SetFont(style.GetFont());
        // A new bitmap has undefined content, so it is painted white before the chart is drawn.
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawRectangle(0, 0, width, height);
        Chart::render(dc, wxRect(0, 0, width, height), record, units, widthType, labelType, index,
                      elementName);
        // The bitmap has to be released by the device context before it is converted.
        dc.SelectObject(wxNullBitmap);
    }
    image = bitmap.ConvertToImage();
    // Framed last, so that the chart cannot paint over the border.
    frameReportPicture(image);
}

} // namespace

// With 25 steps over 86400 seconds, time 43200 gives 24 * 0.5 = 12, the middle step. Times before
// the start give 0, and times past the span give the last step, 24.
int glaserSimulationStep(int steps, double span, double time)
{
    const float roundedSpan = roundHalfUp(static_cast<float>(span));
    // Keeps the division below from dividing by zero; a span of 0.4 already rounds to 0.
    if (roundedSpan == 0.0f || steps <= 0)
        return 0;
    const double product = (steps - 1) * (time / roundedSpan);
    if (!std::isfinite(product))
        return 0;
    const float rounded = roundHalfUp(static_cast<float>(product));
    // A product that is finite as a double can still become infinite as a float.
    if (!std::isfinite(rounded))
        return 0;
    // Limited before the cast, because converting a value outside the int range is undefined.
    const double limited = std::max(0.0, std::min(static_cast<double>(steps - 1), static_cast<double>(rounded)));
    return static_cast<int>(limited);
}

// Only the base is copied. The cache members take their initial values, since two tags holding the
// same texture names would both delete them.
SectionElementResultsReportTag::SectionElementResultsReportTag(const SectionElementResultsReportTag& other)
    : ValueReportTag(other)
{
}

SectionElementResultsReportTag& SectionElementResultsReportTag::operator=(const SectionElementResultsReportTag& other)
{
    // Assigning a tag to itself must not drop its cached textures.
    if (this == &other)
        return *this;
    ValueReportTag::operator=(other);
    resetCache();
    return *this;
}

SectionElementResultsReportTag::~SectionElementResultsReportTag() = default;

// Returns the cache to the state of a new tag. It only forgets the texture names and makes no GL
// call; deleting the textures is the work of deleteGLTextures.
void SectionElementResultsReportTag::resetCache()
{
    // An empty record is enough to force new textures, because renderGL compares it with a record
    // that is never null at that point.
    m_cachedInput.reset();
    m_renderWidth = 0.0f;
    m_renderHeight = 0.0f;
    m_cachedTime = std::numeric_limits<double>::lowest();
    m_cachedMonth = std::numeric_limits<int>::max();
    m_textures.clear();
}

void SectionElementResultsReportTag::getName(std::wstring& name) const
{
    name.clear();
    ci::get_param("name", m_descriptor, name);
}

// any_cast matches the exact stored type and knows nothing of base classes, so each kind of record
// pointer is tried in turn; a new kind needs its own test here. The pointer form returns null on a
// mismatch instead of throwing.
boost::shared_ptr<SectionElementResultsReportTag::Record> SectionElementResultsReportTag::getInput() const
{
    if (const auto* p = boost::any_cast<boost::shared_ptr<SectionElementResultsInput>>(&m_value))
        return *p;
    if (const auto* p = boost::any_cast<boost::shared_ptr<SectionElementResultsInputGlaser13788>>(&m_value))
        return *p;
    if (const auto* p = boost::any_cast<boost::shared_ptr<SectionElementResultsInputGlaserSimulation>>(&m_value))
        return *p;
    if (const auto* p = boost::any_cast<boost::shared_ptr<SectionElementResultsInputSample>>(&m_value))
        return *p;
    return {};
}

int SectionElementResultsReportTag::getMonth(const ReportTagOptions& options)
{
    return reportOptionInt(options, L"month");
}

// As in reportOptionInt, the last readable value for a key wins and unreadable ones are skipped.
void SectionElementResultsReportTag::getSize(const Record& record, const ReportTagOptions& options, int& width,
                                             int& height)
{
    width = record.print_size.x;
    height = record.print_size.y;
    for (const auto& [key, value] : options)
    {
        int number = 0;
        if (key == L"width" && parseReportOptionInt(value, number))
            width = number;
        else if (key == L"height" && parseReportOptionInt(value, number))
            height = number;
    }
    // Limits the record's own size as well as the options: "width=10" gives 32 and "width=5000"
    // gives 2048.
    width = std::clamp(width, 32, 2048);
    height = std::clamp(height, 32, 2048);
}

int SectionElementResultsReportTag::getNumImages(const ReportTagOptions& options) const
{
    const boost::shared_ptr<Record> record = getInput();
    if (!record)
        return 0;
    SectionElementResultsInputGlaser13788* monthly = nullptr;
    // The same condition decides in getPrintImages whether twelve pictures are made. Change both
    // together, because renderGL divides the label's height by this count.
    if (record->query_interface(iid_seri_glaser_13788, &monthly) && monthly && monthly->print_month == -1 &&
        getMonth(options) == 0)
        return monthsPerYear;
    return 1;
}

// Asks the record which kind it is: monthly first, then simulation, and anything else is drawn as
// a single chart. Without a record or with a size that is not positive, the list stays as it was.
void SectionElementResultsReportTag::getPrintImages(std::vector<wxImage>& images, const wxRichTextAttr& style,
                                                    int width, int height, double time, int month) const
{
    const boost::shared_ptr<Record> record = getInput();
    if (!record || width <= 0 || height <= 0)
        return;
    // The run names the element on its chart's descriptor, for the chart's title.
    std::wstring element;
    ci::get_param("element_name", m_descriptor, element);
    const auto add = [&](int index, GlaserWidthType widthType, GlaserLabelType labelType)
    {
        wxImage image;
        createImage(image, style, record.get(), element, m_unitsManager, width, height, index, widthType,
                    labelType);
        images.push_back(image);
    };
    SectionElementResultsInputGlaser13788* monthly = nullptr;
    SectionElementResultsInputGlaserSimulation* stepped = nullptr;
    if (record->query_interface(iid_seri_glaser_13788, &monthly) && monthly)
    {
        if (month == 0 && monthly->print_month == -1)
        {
            for (int i = 0; i < monthsPerYear; ++i)
                add(i, monthly->width_type, monthly->label_type);
        }
        else
            add(month != 0 ? month - 1 : monthly->print_month, monthly->width_type, monthly->label_type);
    }
    else if (record->query_interface(iid_seri_glaser_simulation, &stepped) && stepped)
    {
        // The number of steps is the number of stored temperature entries; the time matters only
        // for this kind of record.
        const int step = glaserSimulationStep(static_cast<int>(stepped->temperatures.size()),
                                              stepped->end_time - stepped->start_time, time);
        add(step, stepped->width_type, stepped->label_type);
    }
    else
        add(0, GlaserWidthDefault, GlaserLabelAccumulatedCondensation);
}

void SectionElementResultsReportTag::toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const
{
    if (control == nullptr)
        return;
    wxRichTextAttr style;
    // Runs before the record is looked up, so a tag without a record still disappears from the
    // report. The style read here gives the charts their font.
    const long p = replaceReportTagText(control, &style);

    const boost::shared_ptr<Record> record = getInput();
    if (!record)
        return;
    const int month = getMonth(options);
    int width = 0;
    int height = 0;
    getSize(*record, options, width, height);
    double time = 0.0;
    for (const auto& [key, value] : options)
    {
        if (key != L"time")
            continue;
        try
        {
            // lexical_cast needs the whole text to be a number, so "5s" throws and the time found
            // so far is kept. It also accepts "nan" and "inf", which glaserSimulationStep turns
            // into step 0.
            time = boost::lexical_cast<double>(value);
        }
        catch (const boost::bad_lexical_cast&)
        {
        }
    }
    std::vector<wxImage> images;
    getPrintImages(images, style, width, height, time, month);
    for (const wxImage& image : images)
        writeReportPicture(control, image, width, wxRichTextAttr());
    // A picture takes up one position in the control, so the caret lands behind the last one:
    // twelve pictures written at 10 leave it at 22.
    control->SetInsertionPoint(p + static_cast<long>(images.size()));
}

// Width and height are input as well as output: they are only ever raised, so the largest need
// among several callers' values is kept. The stored size is what renderGL draws with, so this has
// to run before the first drawing.
void SectionElementResultsReportTag::getRenderSize(const ReportTagOptions& options, const ReportTagFont& font,
                                                   double scale, float, float, float& width, float& height) const
{
    const boost::shared_ptr<Record> record = getInput();
    if (!record)
        return;
    int w = 0;
    int h = 0;
    getSize(*record, options, w, h);
    const int n = getNumImages(options);
    const float fontSize = font ? static_cast<float>(font->getSize()) : 0.0f;
    width = std::max(width, static_cast<float>(w * scale));
    // At least 30 font sizes high: with font size 10, scale 1 and one picture of 350 the height is
    // 350, with a picture of 200 it is 300. Twelve pictures of 350 need 4200.
    height = std::max({height, static_cast<float>(30.0f * fontSize * scale), static_cast<float>(n * h * scale)});
    if (scale != 0.0)
    {
        // Kept without the scale, because renderGL uses these numbers as picture pixels and
        // applies its own scale to the quads.
        m_renderWidth = static_cast<float>(width / scale);
        m_renderHeight = static_cast<float>(height / scale);
    }
}

void SectionElementResultsReportTag::renderGL(const ReportTagOptions& options, double currentTime, float x, float y,
                                              float, const ReportTagFont& font, double scale) const
{
    const boost::shared_ptr<Record> record = getInput();
    const int n = getNumImages(options);
    // Leaves before any GL state is changed and protects the division by n below.
    if (!record || n == 0)
        return;
    const int month = getMonth(options);
    const int w = static_cast<int>(m_renderWidth);
    // The stored height covers the whole stack, so each picture gets its share: 4200 for twelve
    // pictures is 350 each.
    const int h = static_cast<int>(m_renderHeight) / n;

    glEnable(GL_TEXTURE_2D);
    // Drawing the charts and building mipmaps is costly, so it is repeated only for another
    // record, time or month. Records are compared by pointer, not by content.
    if (record != m_cachedInput || currentTime != m_cachedTime || month != m_cachedMonth)
    {
        if (!m_textures.empty())
            glDeleteTextures(static_cast<GLsizei>(m_textures.size()), m_textures.data());
        m_textures.clear();
        const int fontSize = font ? font->getSize() : 0;
        // The integer division comes first, so size 10 gives 6 and size 12 gives 8.
        wxFont chartFont((fontSize / 3) * 2, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                         wxEmptyString, wxFONTENCODING_DEFAULT);
        wxRichTextAttr style;
        if (chartFont.IsOk())
            style.SetFont(chartFont);
        std::vector<wxImage> images;
        getPrintImages(images, style, w, h, currentTime, month);
        for (wxImage& image : images)
        {
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            // wxImage stores its rows without padding. At the default alignment of 4, a row of 501
            // pixels, 1503 bytes, would be read with a shift on each line.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // The minifying filter set above reads mipmaps, so a texture with only its base level
            // would be incomplete and not be drawn.
            gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image.GetWidth(), image.GetHeight(), GL_RGB, GL_UNSIGNED_BYTE,
                              image.GetData());
            m_textures.push_back(name);
        }
        m_cachedInput = record;
        m_cachedTime = currentTime;
        m_cachedMonth = month;
    }

    // By default a texture is multiplied by the current colour; white leaves the chart's colours
    // as they are.
    glColor3f(1.0f, 1.0f, 1.0f);
    const float s = static_cast<float>(scale);
    for (std::size_t i = 0; i < m_textures.size(); ++i)
    {
        // Pictures are stacked towards larger y with the first at y: with h 350 and scale 0.5, the
        // third starts at y + 350.
        const float yi = y + static_cast<float>(i) * h * s;
        glBindTexture(GL_TEXTURE_2D, m_textures[i]);
        glBegin(GL_QUADS);
        // Image data starts with the top row, so texture coordinate 0 is the top of the chart and
        // the lower edge of the quad takes 1.
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(x, yi);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(x + w * s, yi);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(x + w * s, yi + h * s);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(x, yi + h * s);
        glEnd();
    }
    glDisable(GL_TEXTURE_2D);
    const auto& c = m_foregroundColor;
    // Puts the tag's foreground colour back, so that what is drawn next is not white.
    glColor4f(c.x, c.y, c.z, c.w);
}

// Needs the GL context in which the textures were made to be current.
void SectionElementResultsReportTag::deleteGLTextures()
{
    if (!m_textures.empty())
        glDeleteTextures(static_cast<GLsizei>(m_textures.size()), m_textures.data());
    m_textures.clear();
}

void SectionElementResultsReportTag::clearGL()
{
    // The tag's own textures go first; the base step that follows is what deleteGLTextures leaves
    // out.
    deleteGLTextures();
    ReportTag::clearGL();
}

void SectionElementResultsReportTag::getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool) const
{
    const auto translated = [](const char* text)
    { return std::wstring(ci::Translation::getTranslation(text)); };
    const auto intOption = [&](const char* name, const char* bind, int value)
    {
        ci::ParameterMap d;
        d["name"] = translated(name);
        d["bind"] = std::string(bind);
        d["type"] = std::string("int");
        d["default"] = value;
        // The editor starts at 64, while getSize also accepts sizes down to 32 written in the tag
        // text.
        d["min"] = 64;
        d["max"] = 2048;
        return d;
    };
    ci::ParameterMap time;
    time["name"] = translated("Time");
    time["bind"] = std::string("time");
    time["type"] = std::string("double");
    time["default"] = 0.0;
    time["min"] = 0.0;
    time["max"] = 1.0;

    // The position in this array is the option's value, so 0 leaves the choice to the record and 3
    // is March. The order must stay as it is, because getPrintImages subtracts one to get the
    // chart's index.
    static const char* const months[] = {"Default", "January", "February", "March",     "April",   "May",     "June",
                                         "July",    "August",  "September", "October", "November", "December"};
    ci::ChoiceList choices;
    for (int i = 0; i <= monthsPerYear; ++i)
        choices.emplace_back(translated(months[i]), std::to_string(i));
    ci::ParameterMap month;
    month["name"] = translated("Month");
    month["bind"] = std::string("month");
    month["type"] = std::string("choice");
    // A string like the choice values, which are made with std::to_string.
    month["default"] = std::string("0");
    month["choices"] = choices;

    // The option editor starts from the size the chart has without options,
    // the record's print size, so that the size shown is the size drawn and
    // any other size the user sets is written into the tag.
    int width = 500;
    int height = 350;
    if (const boost::shared_ptr<Record> record = getInput())
    {
        width = std::clamp(record->print_size.x, 64, 2048);
        height = std::clamp(record->print_size.y, 64, 2048);
    }
    // The bind names have to match the keys that getSize, getMonth and toRichText look for; an
    // option under another key would be ignored there.
    descriptors = {intOption("Width", "width", width), intOption("Height", "height", height), time, month};
}

} // namespace Veltrin
