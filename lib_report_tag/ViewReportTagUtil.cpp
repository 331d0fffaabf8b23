// Options, descriptors, frame and legend of the picture tags.

#include "ViewReportTagUtil.h"

#include "ReportTagLayout.h"
#include "ViewPictureHost.h"

#include "Translation.h"
#include "parameter/Descriptors.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/richtext/richtextctrl.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace Veltrin
{

namespace
{

// Stands in for the canvas's limit on both sides when there is no host. The width and height
// descriptors repeat the same 2048 as a literal.
constexpr int defaultMaxResolution = 2048;

// Accepts a text only if the whole of it is one finite number: "1.5" passes, while "1.5x", "inf"
// and "nan" are refused. On refusal `value` is left alone, so callers can keep their default.
bool parseNumber(const std::wstring& text, double& value)
{
    if (text.empty())
        return false;
    wchar_t* end = nullptr;
    const double parsed = std::wcstod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// The picture side of an option: limited to the canvas, then raised to 64.
int pictureSide(int value, int largest)
{
    // The order matters when the canvas allows less than 64: the result is then 64, above the
    // canvas's limit, and fitPictureSize brings it down later. std::clamp would not do here, since
    // it needs its lower bound not to exceed the upper one.
    return std::max(64, std::min(value, largest));
}

// An unknown word gives back `current`, so a misspelt option changes nothing.
int ratioCode(const std::wstring& value, int current)
{
    if (value == L"report")
        return 1;
    if (value == L"viewport_x")
        return 2;
    if (value == L"viewport_y")
        return 3;
    return current;
}

// The position in this array is the stored align code, so the order has to match the numbering at
// ViewReportTagOptions::align: "left" is found at index 3 and gives 3. The words must also match
// the choices offered by the align descriptor.
const wchar_t* const alignValues[] = {L"center",    L"top",         L"bottom",       L"left",     L"right",
                                      L"top_left", L"bottom_left", L"bottom_right", L"top_right"};

int alignCode(const std::wstring& value, int current)
{
    for (int i = 0; i < static_cast<int>(std::size(alignValues)); ++i)
        if (value == alignValues[i])
            return i;
    return current;
}

std::wstring translated(const char* text)
{
    return std::wstring(ci::Translation::getTranslation(text));
}

// Keeps the low byte of each character, so codes from 0 to 255 come through with their value.
std::string narrow(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (const wchar_t c : text)
        out.push_back(static_cast<char>(static_cast<unsigned char>(c & 0xFF)));
    return out;
}

// `bind` is the option key that parseViewReportTagOptions compares with, so a key has to be
// changed in both places.
ci::ParameterMap intDescriptor(const char* name, const char* bind, int value, int minimum, int maximum)
{
    ci::ParameterMap d;
    d["name"] = translated(name);
    d["bind"] = std::string(bind);
    d["type"] = std::string("int");
    d["default"] = value;
    d["min"] = minimum;
    d["max"] = maximum;
    return d;
}

// `value` is the default and has to be the second member of one of the choices; nothing here
// checks that.
ci::ParameterMap choiceDescriptor(const char* name, const char* bind, const char* value,
                                  const ci::ChoiceList& choices)
{
    ci::ParameterMap d;
    d["name"] = translated(name);
    d["bind"] = std::string(bind);
    d["type"] = std::string("choice");
    d["default"] = std::string(value);
    d["choices"] = choices;
    return d;
}

int writeLegend(const wxBitmap& bitmap, const wxString& low, const wxString& high, wxRichTextCtrl* control)
{
    control->WriteText(wxT("\n\n") + low + wxT(" "));
    control->WriteImage(bitmap, wxBITMAP_TYPE_PNG, wxRichTextAttr());
    control->WriteText(wxT(" ") + high);
    // The 5 stands for two line breaks, two spaces and the image, which takes one position in the
    // control. With "0.0" and "25.4" the result is 3 + 4 + 5 = 12.
    return static_cast<int>(low.length() + high.length()) + 5;
}

} // namespace

// Compares every field, `zoom` exactly; a field added to the struct has to be added here too, or
// records that differ in it count as equal.
bool ViewReportTagOptions::operator==(const ViewReportTagOptions& o) const
{
    return sim == o.sim && width == o.width && height == o.height && super_sampling == o.super_sampling &&
           border == o.border && gradient == o.gradient && zoom_ex == o.zoom_ex && labels == o.labels &&
           zoom == o.zoom && ratio == o.ratio && align == o.align;
}

void parseViewReportTagOptions(const ReportTagOptions& options, const ViewPictureHost* host,
                               ViewReportTagOptions& record)
{
    int maxWidth = defaultMaxResolution;
    int maxHeight = defaultMaxResolution;
    if (host)
        host->getScreenshotMaxResolution(maxWidth, maxHeight);

    // These fields are reset whatever the record held, so a reused record carries over none of
    // their old values. `sim` and `zoom` are not reset and keep what the caller set.
    record.gradient = true;
    record.zoom_ex = false;
    record.labels = true;
    record.width = 500;
    record.height = 350;
    record.super_sampling = 2;
    record.border = 1;
    // A ratio chosen by the caller beforehand stays as the default; only an unset one becomes
    // "report".
    if (record.ratio == 0)
        record.ratio = 1;
    record.align = 0;

    // Keys not listed below are ignored, and each known key writes one field of its own. For the
    // yes/no options any value other than "yes" counts as no.
    for (const auto& [key, value] : options)
    {
        int number = 0;
        // Parsed once for all the whole-number options; where it fails, the field keeps its
        // default.
        const bool isInt = parseReportOptionInt(value, number);
        if (key == L"sim")
        {
            // A text that parses as a number is taken as the simulation's index and is not checked
            // against the number of simulations here. Any other text is looked up as a tag, and an
            // unknown tag keeps the caller's `sim`.
            if (isInt)
                record.sim = number;
            else if (host)
            {
                const int byTag = host->getSimulationByTag(value);
                if (byTag != -1)
                    record.sim = byTag;
            }
        }
        else if (key == L"width")
        {
            if (isInt)
                record.width = pictureSide(number, maxWidth);
        }
        else if (key == L"height")
        {
            if (isInt)
                record.height = pictureSide(number, maxHeight);
        }
        else if (key == L"border")
        {
            // 0 is allowed and means no frame, since drawBorder returns at once for it.
            if (isInt)
                record.border = std::clamp(number, 0, 100);
        }
        else if (key == L"gradient")
            record.gradient = value == L"yes";
        else if (key == L"zoom_ex")
            record.zoom_ex = value == L"yes";
        else if (key == L"labels")
            record.labels = value == L"yes";
        else if (key == L"zoom")
        {
            double zoom = 0.0;
            // Limits the zoom to 1 to 100: 250 becomes 100 and 0.2 becomes 1. Text that is not a
            // number keeps the caller's zoom.
            if (parseNumber(value, zoom))
            {
                if (zoom >= 100.0)
                    zoom = 100.0;
                if (zoom <= 1.0)
                    zoom = 1.0;
                record.zoom = zoom;
            }
        }
        else if (key == L"super_sampling")
        {
            if (isInt)
                record.super_sampling = std::clamp(number, 1, 6);
        }
        else if (key == L"ratio")
            record.ratio = ratioCode(value, record.ratio);
        else if (key == L"align")
            record.align = alignCode(value, record.align);
    }
}

void getViewReportTagOptionsDescriptors(ci::DescriptorList& descriptors, const ViewPictureHost* host,
                                        bool forReport)
{
    const ci::ChoiceList yesNo{{translated("Yes"), "yes"}, {translated("No"), "no"}};

    ci::ChoiceList simulations;
    // Without a host the simulation choice is still listed, with no choices and an empty default.
    const int count = host ? host->getNumSimulations() : 0;
    for (int i = 0; i < count; ++i)
        simulations.emplace_back(host->getSimulationName(i), narrow(host->getSimulationTag(i)));
    ci::ParameterMap sim;
    sim["name"] = translated("Simulation");
    sim["bind"] = std::string("sim");
    sim["type"] = std::string("choice");
    // The first simulation is preselected by its tag, the same text that parseViewReportTagOptions
    // looks up.
    sim["default"] = simulations.empty() ? std::string() : simulations.front().second;
    sim["choices"] = simulations;

    // The assignment replaces whatever the list held. The limits of width and height are fixed
    // here; parseViewReportTagOptions applies the canvas's own limit when the values are read.
    descriptors = {sim,
                   intDescriptor("Width", "width", 500, 64, 2048),
                   intDescriptor("Height", "height", 350, 64, 2048),
                   intDescriptor("Border", "border", 0, 0, 100),
                   choiceDescriptor("Gradient", "gradient", "yes", yesNo),
                   choiceDescriptor("Zoom extent", "zoom_ex", "no", yesNo),
                   choiceDescriptor("Labels", "labels", "yes", yesNo),
                   intDescriptor("Super sampling", "super_sampling", forReport ? 2 : 1, 1, 6),
                   choiceDescriptor("Ratio", "ratio", "viewport_x",
                                    {{L"Report", "report"}, {L"Viewport X", "viewport_x"},
                                     {L"Viewport Y", "viewport_y"}}),
                   choiceDescriptor("Align", "align", "center",
                                    {{L"Center", "center"},
                                     {L"Top", "top"},
                                     {L"Bottom", "bottom"},
                                     {L"Left", "left"},
                                     {L"Right", "right"},
                                     {L"Top left", "top_left"},
                                     {L"Bottom left", "bottom_left"},
                                     {L"Bottom right", "bottom_right"},
                                     {L"Top right", "top_right"}})};
}

void drawBorder(unsigned char* pixels, int width, int height, int thickness)
{
    if (!pixels || thickness <= 0 || width <= 0 || height <= 0)
        return;
    const auto paint = [pixels, width](int x, int y)
    {
        // Four bytes per pixel, row after row: in a picture 500 wide, pixel (3, 2) starts at byte
        // (2 * 500 + 3) * 4 = 4012. Widening y first keeps the product from overflowing int in
        // large pictures.
        unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
        p[0] = p[1] = p[2] = 50;
    };
    // A frame thicker than the picture is cut to its size, so no pixel outside the buffer is
    // touched: thickness 100 on a height of 64 paints all 64 rows.
    const int rows = std::min(thickness, height);
    const int columns = std::min(thickness, width);
    // Rows are painted from both ends, so it makes no difference whether the buffer starts at the
    // bottom or the top. The corners are painted again by the second pass, with the same colour.
    for (int x = 0; x < width; ++x)
        for (int t = 0; t < rows; ++t)
        {
            paint(x, t);
            paint(x, height - 1 - t);
        }
    for (int y = 0; y < height; ++y)
        for (int t = 0; t < columns; ++t)
        {
            paint(t, y);
            paint(width - 1 - t, y);
        }
}

void drawBorder(wxImage& image, int thickness)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    if (!image.IsOk() || thickness <= 0)
        return;
    // The same limits as for the buffer, so that SetRGB is never given a position outside the
    // image.
    const int rows = std::min(thickness, height);
    const int columns = std::min(thickness, width);
    for (int x = 0; x < width; ++x)
        for (int t = 0; t < rows; ++t)
        {
            image.SetRGB(x, t, 50, 50, 50);
            image.SetRGB(x, height - 1 - t, 50, 50, 50);
        }
    for (int y = 0; y < height; ++y)
        for (int t = 0; t < columns; ++t)
        {
            image.SetRGB(t, y, 50, 50, 50);
            image.SetRGB(width - 1 - t, y, 50, 50, 50);
        }
}

int writeGradient(const ViewPictureHost* host, wxRichTextCtrl* control)
{
    wxBitmap bitmap;
    wxString low;
    wxString high;
    // With no legend to show, nothing is written and the count is 0, so the insertion point does
    // not move.
    if (!host || !control || !host->getGradientInformation(bitmap, low, high))
        return 0;
    return writeLegend(bitmap, low, high, control);
}

int writeGradient(int viewMode, int simulation, const ViewPictureHost* host, wxRichTextCtrl* control)
{
    wxBitmap bitmap;
    wxString low;
    wxString high;
    if (!host || !control || !host->getGradientInformation(viewMode, simulation, bitmap, low, high))
        return 0;
    return writeLegend(bitmap, low, high, control);
}

// Lowers one factor shared by both sides, which keeps the aspect. For 500 x 350 at factor 6 and a
// limit of 2048 x 2048, 3000 and 2500 are too wide, and factor 4 gives 2000 x 1400.
PictureSize fitPictureSize(int width, int height, int superSampling, int maxWidth, int maxHeight)
{
    PictureSize size;
    size.superSampling = std::max(1, superSampling);
    const auto fits = [&](int factor)
    {
        // Multiplied as long long because a large side times the factor could overflow int.
        return static_cast<long long>(width) * factor <= maxWidth &&
               static_cast<long long>(height) * factor <= maxHeight;
    };
    while (size.superSampling > 1 && !fits(size.superSampling))
        --size.superSampling;
    // The int product cannot overflow here: the factor is either 1 or one that fits. At factor 1
    // each side is cut on its own, so 3000 x 1000 under 2048 x 2048 becomes 2048 x 1000. A canvas
    // limit of 0 or less counts as 1 pixel.
    size.width = std::min(width * size.superSampling, std::max(1, maxWidth));
    size.height = std::min(height * size.superSampling, std::max(1, maxHeight));
    return size;
}

} // namespace Veltrin
