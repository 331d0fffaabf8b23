/*
 * Turns the parameter groups "color" and "width" into the colours, line widths and number formats
 * used for drawing, and supplies the fonts and stipple patterns. Reading works in two steps: plain
 * values are copied over their current ones, then colours that depend on others are worked out, so
 * the order inside the reader matters. Font changes are scoped by an object that remembers the
 * previous font, and the stipples are built once and shared by reference. The shader set exists
 * from construction, but its programs are loaded only by the separate GL initialisation.
 */
#include "RenderingContext.h"

#include "GLShaders.h"
#include "parameter/Parameters.h"
#include "rendering/OGLText.h"

#include <algorithm>
#include <cmath>

namespace Veltrin
{

namespace
{

using Color = RenderingSettings::Color;

void readColor(const ci::ParameterMap& group, const char* key, Color& out)
{
    ci::get_param(key, group, out);
}

// "%.<n>f" for a digit count from settings, kept to 0..15.
std::wstring decimalFormat(int figures)
{
    // 3 gives "%.3f", 20 gives "%.15f" and -1 gives "%.0f".
    const int n = std::clamp(figures, 0, TextData::maxDecimalFigures);
    return L"%." + std::to_wstring(n) + L"f";
}

} // namespace

void RenderingSettings::readColorsAndWidths(const ci::ParameterMap& settings)
{
    const ci::ParameterMap* colors = nullptr;
    if (ci::get_param("color", settings, colors))
    {
        readColor(*colors, "construction_lines", constructionLinesColor);
        readColor(*colors, "residual_lines", residualLinesColor);
        readColor(*colors, "inactive_construction_lines", inactiveConstructionLinesColor);
        readColor(*colors, "construction_axes", constructionAxesColor);
        readColor(*colors, "elements", elementsColor);
        readColor(*colors, "elements_second", elementsSecondColor);
        readColor(*colors, "background", backgroundColor);
        readColor(*colors, "grid", gridColor);
        readColor(*colors, "inactive_grid", inactiveGridColor);
        readColor(*colors, "axis", axisColor);
    }
    // Derived colours come after the reads and outside the group check, so they follow the
    // background now in force even when the group is missing.
    fadedConstructionLinesColor = midColor(constructionLinesColor, backgroundColor);
    contrastColor = contrastOf(backgroundColor);
    highlightColor = Color(255.0f, 0.0f, 0.0f, 0.0f);

    // Reset first, so that a width absent from these settings does not keep the value of an
    // earlier read.
    constructionLinesWidth = 1.0f;
    residualLinesWidth = 1.0f;
    const ci::ParameterMap* widths = nullptr;
    if (ci::get_param("width", settings, widths))
    {
        ci::get_param("construction_lines", *widths, constructionLinesWidth);
        ci::get_param("residual_lines", *widths, residualLinesWidth);
    }
}

Color RenderingSettings::contrastOf(const Color& background)
{
    const Color inverse(1.0f - background.x, 1.0f - background.y, 1.0f - background.z, 1.0f);
    // A background of (0.45, 0.5, 0.55) inverts to (0.55, 0.5, 0.45) and yields black; (0.2, 0.5,
    // 0.5) has one component far from the middle and yields (0.8, 0.5, 0.5).
    const auto nearHalf = [](float c) { return std::fabs(c - 0.5f) < 0.1f; };
    if (nearHalf(inverse.x) && nearHalf(inverse.y) && nearHalf(inverse.z))
        return Color(0.0f, 0.0f, 0.0f, 1.0f);
    return inverse;
}

Color RenderingSettings::midColor(const Color& a, const Color& b)
{
    return Color((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.z + b.z) / 2.0f, (a.w + b.w) / 2.0f);
}

RenderingObjects::RenderingObjects()
    : shaders(new GLShaders()), isothermLabels3D(new IsothermLabels3DState())
{
}

bool RenderingObjects::initGL(const wxString& resourceFolder)
{
    return shaders->initGL(resourceFolder);
}

void TextData::setSettings(const ci::ParameterMap& settings)
{
    const ci::ParameterMap* widths = nullptr;
    if (!ci::get_param("width", settings, widths))
        return;
    const auto read = [widths](const char* key)
    {
        // Declared per call, so a missing key gives 2 and not the count of the key read before it.
        int figures = 2;
        ci::get_param(key, *widths, figures);
        return decimalFormat(figures);
    };
    lengthFormat = read("dim_d_fig");
    sectionElementFormat = read("sec_ele_d_fig");
    temperatureFormat = read("temp_d_fig");
    isothermFormat = read("isotherms_d_fig");
}

FontPtr TextData::getFont(int id) const
{
    if (fonts.empty())
        return FontPtr();
    if (id < 0 || static_cast<std::size_t>(id) >= fonts.size())
        id = 0;
    return fonts[static_cast<std::size_t>(id)];
}

TextDataFontSelector::TextDataFontSelector(TextData& data, int fontId)
    : textData(&data), previousFont(data.font)
{
    // Without loaded fonts this sets a null font for the selector's lifetime. The selector keeps a
    // pointer, so the TextData must outlive it.
    textData->font = textData->getFont(fontId);
}

TextDataFontSelector::~TextDataFontSelector()
{
    textData->font = previousFont;
}

const PolygonStipple& getPolygonHalfTone()
{
    static const PolygonStipple tone = []
    {
        PolygonStipple bytes{};
        for (std::size_t row = 0; row < 32; ++row)
            for (std::size_t b = 0; b < 4; ++b)
                bytes[row * 4 + b] = (row % 2 == 0) ? 0xAA : 0x55;
        return bytes;
    }();
    return tone;
}

const PolygonStipple& getPolygonSnapGraphTone()
{
    static const PolygonStipple tone = []
    {
        PolygonStipple bytes{};
        for (std::size_t row = 0; row < 32; row += 4)
            for (std::size_t b = 0; b < 4; ++b)
                bytes[row * 4 + b] = 0x88;
        return bytes;
    }();
    return tone;
}

} // namespace Veltrin
